#pragma once
// "Fordított ÁFA könyvelése" on screen: the payable and the deductible block, each a ticked
// heading, the dates, the document number (with a spinner for an unpaid invoice), the partner,
// the memo, the desk, the collector and the column code with their pickers (">" or F2), the
// rate and the two amounts; "Csak az ÁFA könyvelése (alap nélkül)", "Mentés" and "Mégsem".
// The model is fordafa.h.
//
//     forms().open("fordafa", {Value(Decimal(recno))});     // the entry just written

#include <QDialog>
#include <array>

#include "vat/fordafa.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vexo::shell {
class datumbev;
class sajtextbox;
}

namespace vexo::vat {

class fordafa : public QDialog {
public:
    fordafa(Fordafa& model, QWidget* parent = nullptr);
    // Opens the screen on record `recno` of the cash book (or, with `szamla`, of the unpaid
    // invoices) of the current books.
    static void run(uint32_t recno, bool szamla, QWidget* parent = nullptr);

    struct Blokk {
        QCheckBox* ki;
        shell::datumbev *datum, *afaesed;
        QLineEdit* bizszam;
        QSpinBox* lepteto;
        QLineEdit *cegkod, *cegnev, *megjegyzes, *penzkod, *gyujto, *rovat;
        QLabel *penznev, *gyujtonev, *rovatnev;
        QComboBox* kulcs;
        shell::sajtextbox *netto, *afa;
    };
    const Blokk& blokk(int b) const { return b_[size_t(b)]; }
    QPushButton* mentes() const { return mentes_; }
    QCheckBox* csakafa() const { return csakafa_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mutat();
    void fokuszal();
    void valaszt(int b, QLineEdit* mezo);
    Fordafa& m_;
    std::array<Blokk, 2> b_{};
    QCheckBox* csakafa_;
    QPushButton *mentes_, *megsem_;
    bool frissul_ = false;
};

}  // namespace vexo::vat
