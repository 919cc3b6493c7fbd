#pragma once
// The pay-brought-forward window up to 2010 (berbhoz.h): one box per field of the generation, in
// two columns, the computed ones read-only; "Mentés" and "Mégsem". Every box carries its field's
// name as object name for the tests.

#include <QDialog>
#include <map>
#include <string>

#include "payroll/entry/berbhoz.h"

class QLineEdit;
class QPushButton;

namespace vexo::shell {
class FormRegistry;
class sajtextbox;
}

namespace vexo::payroll::entry {

class berbhoz : public QDialog {
public:
    explicit berbhoz(Berbhoz& model, QWidget* parent = nullptr);
    shell::sajtextbox* box(const std::string& field) const;
    QPushButton* mentes() const { return mentes_; }

    static void run(int year, int mode, QWidget* parent = nullptr);

protected:
    void reject() override;  // "Mégsem", Esc and the close box
    void accept() override;  // "Mentés", Enter

private:
    void mutat(const std::string& kiveve = {});

    Berbhoz& m_;
    std::map<std::string, shell::sajtextbox*, std::less<>> boxes_;
    QPushButton* mentes_;
};

// "berbhoz", "berbhoz04", "berbhoz07", "berbhoz10" by name, with the mode as argument.
void register_berbhoz_forms(shell::FormRegistry& registry);

}  // namespace vexo::payroll::entry
