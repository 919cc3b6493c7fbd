#pragma once
// "Bolti kiskereskedelmi ÁFA számítása" on screen (the model is boltiafa.h): the column codes
// of the purchases and the sales (bound to `conf`), the revenue, lambda and the tax, the period
// with its dates, the grid of the rates' stocks and purchases, the posting's code, text, date
// and voucher number; "Feltölt", "Számol", "Könyvelés", "Kilépés" (Esc).
//
//     forms().open("boltiafa");

#include <QDialog>
#include <array>

#include "vat/boltiafa.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vexo::shell {
class datumbev;
class KimutatasRacs;
class sajtextbox;
}

namespace vexo::vat {

class boltiafa : public QDialog {
public:
    boltiafa(Boltiafa& model, QWidget* parent = nullptr);
    static void run(QWidget* parent = nullptr);

    QPushButton* feltolt() const { return feltolt_; }
    QPushButton* szamol() const { return szamol_; }
    QPushButton* konyveles() const { return konyveles_; }
    shell::sajtextbox* arbev() const { return arbev_; }
    shell::sajtextbox* fizado() const { return fizado_; }
    QLabel* adoszaz() const { return adoszaz_; }
    QComboBox* idoszak() const { return idoszak_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void idoszak_valaszt(int i);
    void gombok();
    void kod_elhagy(QLineEdit* mezo, int hely);
    void kod_valaszt(QLineEdit* mezo, int hely);
    Boltiafa& m_;
    std::array<QLineEdit*, 9> kodok_{};  // bkb1-4, bke1-4, kfsz1
    shell::sajtextbox *arbev_, *lambda_, *fizado_;
    QLineEdit *megj_, *bizx_;
    QLabel* adoszaz_;
    QComboBox* idoszak_;
    shell::datumbev *dattol_, *datig_, *konyvdat_;
    Date tol_, ig_, datum_;
    shell::KimutatasRacs* racs_;
    QPushButton *feltolt_, *szamol_, *konyveles_, *kilepes_;
    Decimal ado_;
    Decimal arbev_ertek_;  // the revenue as typed or filled in
};

}  // namespace vexo::vat
