#pragma once
// The recapitulative statement on screen, one window for every year (the rules are the record
// of afaonyil.h): the kinds (or before 2008 the two directions) as options, the period
// chooser, the grid with its amount open to overtyping, "Rendezés" (Enter), "Nyomtatás" (a
// right click exports the rows shown), the export button to the form program, "Kilépés"
// (Esc); help topic 21.
//
//     forms().open("afaonyil12");

#include <QDialog>
#include <functional>
#include <vector>

#include "shell/kimutatas_view.h"
#include "vat/afabevkeret.h"
#include "vat/afaonyil.h"

class QRadioButton;

namespace vexo::vat {

class afaonyil : public shell::kimutatas {
public:
    afaonyil(Afaonyil& model, QWidget* parent = nullptr);
    static shell::KimutatasLeiras leiras(const OnyilRekord& r);
    // Opens the statement of the record over the books of the client in force.
    static void run(const OnyilRekord& r, QWidget* parent = nullptr);

    QRadioButton* fajta(int i) const { return fajtak_[size_t(i - 1)]; }
    QPushButton* exportgomb() const { return export_; }
    // "Exp. ÁNYK-ba" / "Exp. ABEV-be".
    void exportal_fajlba();
    // Where the export asks and starts through (tests set it; the real dialogs otherwise).
    std::function<OnyilKornyezet()> kornyezet;

private:
    void valaszt(int fajta);
    void nyomtat_sajat();
    // Print and export as the VAT return's states say; "Rendezés" stays enabled throughout.
    void allapotba();
    Afaonyil& m_;
    AfabevAllapot allapot_;
    std::vector<QRadioButton*> fajtak_;
    QPushButton* export_;
};

}  // namespace vexo::vat
