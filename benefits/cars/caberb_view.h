#pragma once
// The window of a car month's computation (`caberb12`, `caberb09`, `caberb06`): the car and the
// month, the period's boxes, "Mentés" and "Kilépés" (also Esc). No close box.

#include <QDialog>
#include <map>
#include <memory>
#include <vector>
#include <string>

#include "benefits/cars/caberb.h"
#include "shell/ablakelemek.h"

namespace vexo::benefits::cars {

class caberb : public QDialog {
public:
    caberb(Caberb& model, QWidget* parent = nullptr);
    // Opens the computation of the car and month and waits; true when a month was stored. A
    // month that cannot be opened is told and nothing opens.
    static bool run(const CaberbArg& arg, QWidget* parent = nullptr);

    shell::sajtextbox* box(const std::string& mezo) const;
    QPushButton* mentes_gomb() const { return mentes_; }
    QPushButton* kilepes_gomb() const { return kilepes_; }
    bool mentve() const { return mentve_; }

private:
    void mentes();
    void frissit();

    Caberb& model_;
    std::map<std::string, shell::sajtextbox*> boxes_;
    std::vector<std::shared_ptr<shell::ControlSource>> forrasok_;
    QPushButton* mentes_;
    QPushButton* kilepes_;
    bool mentve_ = false;
};

}  // namespace vexo::benefits::cars
