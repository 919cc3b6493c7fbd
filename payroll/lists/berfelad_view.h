#pragma once
// The window of the payroll posting "Béradatok automatikus könyvelése" over its model
// (berfelad.h): the month, the booking date, the two codes with their names and amounts, the
// month's payroll records with their ticks, "Könyvelés" and "Kilépés". After a booking the
// model's tables are closed and the cash-book re-sort `rendez` runs before the window closes.

#include <QDialog>
#include <memory>

#include "payroll/lists/berfelad.h"
#include "shell/ablakelemek.h"

namespace vexo::payroll::lists {

class berfelad : public QDialog {
public:
    berfelad(std::unique_ptr<Berfelad> model, QWidget* parent = nullptr);
    static void run(QWidget* parent = nullptr);

    Berfelad& model() { return *model_; }
    QComboBox* honap() const { return honap_; }
    shell::datumbev* datum() const { return datum_; }
    shell::sajtextbox* kod(Berfelad::Melyik m) const { return kod_[m]; }
    // The code's name, or what the window asks of it.
    QLabel* nev(Berfelad::Melyik m) const { return nev_[m]; }
    shell::sajtextbox* osszeg(Berfelad::Melyik m) const { return osszeg_[m]; }
    QPushButton* valaszt(Berfelad::Melyik m) const { return valaszt_[m]; }
    QTableView* racs() const { return racs_; }
    QPushButton* konyveles() const { return konyveles_; }
    QPushButton* kilepes() const { return kilepes_; }
    QPushButton* kijelol() const { return kijelol_; }
    QPushButton* torol() const { return torol_; }
    // Whether the booking stored the entries (the re-sort ran after it).
    bool konyvelt() const { return konyvelt_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override;

private:
    void frissit();   // the month refresh and every control after it
    void mutat();     // the controls from the model
    void valaszt_kod(Berfelad::Melyik m);
    void konyvel();

    std::unique_ptr<Berfelad> model_;
    QComboBox* honap_;
    shell::datumbev* datum_;
    shell::sajtextbox* kod_[2];
    QLabel* nev_[2];
    QPushButton* valaszt_[2];
    shell::sajtextbox* osszeg_[2];
    QTableView* racs_;
    shell::GridModel* sorok_;
    QPushButton *kijelol_, *torol_, *konyveles_, *kilepes_;
    // The controls read the model through these; changed() shows what the model holds now.
    std::shared_ptr<shell::ControlSource> datum_src_, kod_src_[2], osszeg_src_[2];
    bool konyvelt_ = false;
};

// Registers `berfelad`.
void register_berfelad(shell::FormRegistry& registry);

}  // namespace vexo::payroll::lists
