#pragma once
// The window of the car months' monthly list (`caberlist10`, `caberlist`): the month, the lines
// with their ticks, the remark, "Nyomtatás" (a right click exports), "Részletek", "Kijelöl",
// "Töröl", "Kilépés" (also Esc).

#include <QDialog>
#include <memory>

#include "benefits/cars/caberlist.h"
#include "shell/ablakelemek.h"

namespace vexo::benefits::cars {

class caberlist : public QDialog {
public:
    caberlist(std::unique_ptr<Caberlist> model, shell::Prompter& p, Caberlist::Nyomtato nyomtato,
              QWidget* parent = nullptr);
    // Opens the list of the globals' books from the menu and waits.
    static void run(QWidget* parent = nullptr);

    Caberlist& model() { return *model_; }
    QComboBox* honap() const { return honap_; }
    QTableView* racs() const { return racs_; }
    QCheckBox* megjegyzes() const { return megj_; }
    QLineEdit* megjegyzes_szoveg() const { return megjszoveg_; }
    QPushButton* nyomtatas_gomb() const { return nyomtatas_; }
    QPushButton* reszletek_gomb() const { return reszletek_; }
    QPushButton* kijelol_gomb() const { return kijelol_; }
    QPushButton* torol_gomb() const { return torol_; }
    QPushButton* kilepes_gomb() const { return kilepes_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    void mutat();
    void nyomtat();
    void reszletek();
    void megjegyzes_ment();

    std::unique_ptr<Caberlist> model_;
    shell::Prompter& p_;
    Caberlist::Nyomtato nyomtato_;
    QComboBox* honap_;
    QTableView* racs_;
    shell::GridModel* sorok_;
    QCheckBox* megj_;
    QLineEdit* megjszoveg_;
    QPushButton *nyomtatas_, *reszletek_, *kijelol_, *torol_, *kilepes_;
};

void register_caberlist(shell::FormRegistry& registry);

}  // namespace vexo::benefits::cars
