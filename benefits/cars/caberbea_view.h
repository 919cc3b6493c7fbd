#pragma once
// The window of the company-car settings to January 2009 (`caberbea`): the grid "SZJA sávok",
// the two percentages, "Mentés" and "Mégsem" (also Esc).

#include <QDialog>
#include <memory>
#include <vector>

#include "benefits/cars/caberbea.h"
#include "shell/ablakelemek.h"

namespace vexo::benefits::cars {

class caberbea : public QDialog {
public:
    caberbea(Caberbea& model, QWidget* parent = nullptr);
    // Opens the settings of the globals' bookkeeping year and waits.
    static void run(QWidget* parent = nullptr);

    QTableView* savok() const { return racs_; }
    shell::GridModel* savmodell() const { return modell_; }
    shell::sajtextbox* eho() const { return eho_; }
    shell::sajtextbox* madj() const { return madj_; }
    QPushButton* mentes_gomb() const { return mentes_; }
    QPushButton* megsem_gomb() const { return megsem_; }

protected:
    void reject() override;

private:
    void mentes();
    void frissit();

    Caberbea& model_;
    QTableView* racs_;
    shell::GridModel* modell_;
    shell::sajtextbox *eho_, *madj_;
    std::vector<std::shared_ptr<shell::ControlSource>> forrasok_;
    QPushButton *mentes_, *megsem_;
};

}  // namespace vexo::benefits::cars
