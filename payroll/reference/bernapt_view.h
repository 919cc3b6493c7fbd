#pragma once
// "Munkarend" on screen: the twelve month lines under the two rulers of the day numbers, and
// "Módosítás", "Mentés" and "Kilépés" ("Mégsem" while editing). The window has no close box.
//
//     forms().open("bernapt");

#include <QDialog>
#include <array>

#include "payroll/reference/bernapt.h"

class QPushButton;

namespace vexo::shell {
class sajtextbox;
}

namespace vexo::payroll {

class bernapt : public QDialog {
public:
    bernapt(Bernapt& model, shell::Prompter& prompter, QWidget* parent = nullptr);
    static void run(QWidget* parent = nullptr);

    shell::sajtextbox* line(int month) const { return lines_[size_t(month - 1)]; }
    QPushButton* modositas() const { return modositas_; }
    QPushButton* mentes() const { return mentes_; }
    QPushButton* kilepes() const { return kilepes_; }

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void show_state();

    Bernapt& model_;
    shell::Prompter& prompter_;
    bool megsem_ = false;  // "Mégsem" pressed: it drops the typed lines without a question
    std::array<shell::sajtextbox*, 12> lines_{};
    QPushButton* modositas_;
    QPushButton* mentes_;
    QPushButton* kilepes_;
};

}  // namespace vexo::payroll
