#pragma once
// The window of the print list "Nyomtatványok" (bernyomt.h): the command table's rows in record
// order, "Név:" with the employee's name, the button by the row's status ("Nyomtatás", "Export
// ABEV-be", disabled) as the default button, "Kilépés" (Esc). A double click runs any row.
//
// Opened by name with the employee's record number in `alkalm.dbf`:
//
//     shell::forms().open("bernyomt", {Value(Decimal(recno))});
//
// The dialog `kovidkijigazol` (the data of the employer's certificate for the curfew) is here too.

#include <QDialog>
#include <memory>

#include "payroll/printlist/bernyomt.h"
#include "shell/ablakelemek.h"

namespace vexo::payroll::printlist {

class bernyomt : public QDialog {
public:
    bernyomt(Bernyomt& model, QWidget* parent = nullptr);

    Bernyomt& model() { return m_; }
    QListWidget* lista() const { return lista_; }
    QPushButton* gomb() const { return gomb_; }
    QPushButton* kilepes() const { return kilepes_; }
    QLineEdit* nev() const { return nev_; }

    // Opens the list for the employee; a list that cannot open is told why.
    static void run(uint32_t alkalm_recno, QWidget* parent = nullptr);
    // The program's forms, dialogs and prints for a list opened over `parent`.
    static Bernyomt::Kornyezet kornyezet(shell::Globals& g, shell::Prompter& p, QWidget* parent);

private:
    void frissit_gomb();

    Bernyomt& m_;
    QListWidget* lista_;
    QLineEdit* nev_;
    QPushButton *gomb_, *kilepes_;
};

// "Munkáltatói igazolás adatai": the place of work, the signer, the remark and the three marks of
// the certificate into the list's covidig_ variables; "Mégsem" sets `megsem`.
class kovidkijigazol : public QDialog {
public:
    kovidkijigazol(Bernyomt& lista, QWidget* parent = nullptr);
    void accept() override;
    void reject() override;

private:
    Bernyomt& l_;
    QLineEdit *mvhely_, *alairo_, *megj_;
    QCheckBox *a_, *b_, *c_;
};

// "bernyomt" by name, and the print list's own operations into the program's registry.
void register_bernyomt(shell::FormRegistry& registry);

}  // namespace vexo::payroll::printlist
