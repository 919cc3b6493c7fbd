#pragma once
// The frame of the VAT return forms, without a screen: the yearly members of the family as
// records, the period (the entry of the period list and the two dates), the enabled state of
// the buttons and pages as a state machine, and the client's main-sheet data from `vallalk`.
// The return of 2012-2014 (afabeva.h) and the recapitulative statements build on it.
//
//     const AfabevEv& ev = *afabev_ev("2014");
//     AfabevAllapot all(ev.aktivalas_nyomtat);
//     AfabevIdoszak p = AfabevIdoszak::valaszt(4, 2014);   // "I. NEGYEDÉV"
//     all.idoszak_valasztas(p.pozicio);
//     ...  all.szamitas_vege(p);  all.gombok().nyomtatas == true
//     auto u = afabev_ugyfel(data_folder, conf_aktazon);   // the client block's values

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "cashbook/kata.h"
#include "platform/core/date.h"
#include "platform/core/result.h"
#include "shell/impfajl.h"

namespace vexo::vat {

// The split of a return row by a line's VAT-rate code: the row the line goes into, "" none.
using AfabevSordef = std::string (*)(std::string_view sor, int afakod, std::string_view kev);

// The closing rows of a return: the VAT of `fizetendo` less that of `levonhato` is the balance
// of the period, written into `egyenleg`, and into `befizetendo` when it is above 0, else as
// its absolute value into `visszaigenyelheto`. Rows are named by the start of their number.
struct AfabevZaras {
    std::string fizetendo, levonhato, egyenleg, befizetendo, visszaigenyelheto;
};

// One yearly member of the return family.
struct AfabevEv {
    std::string nev;                  // the form: "afabeva14"
    std::string kev;                  // the bookkeeping year that opens it
    std::string sortabla;             // the rows table of the data folder
    std::string rovat_oszlop;         // the return-row column of `rovatok`
    std::string lap1;                 // caption of page 1: "1465"
    std::string nyomtatvany;          // form code of the return file: "1465A", "1265"
    std::string partner_nyomtatvany;  // form code of the partner files: "1465M"; "" none
    std::string lista_kod;            // in the list file's name: "_1465_"; "" no list file
    std::string partner_elotag;       // start of a partner file's name: "1368M_"
    std::string export_felirat;       // caption of the export button
    int lapok = 3;                    // pages of the page frame
    bool aktivalas_nyomtat = true;    // activating page 1 or 2 enables "Nyomtatás"
    bool tetelesadat() const { return lapok >= 3; }  // itemised partner data and its page

    // The computation's rules besides `rovat_oszlop`: the rate split, the row whose lines go in
    // negated ("" none), the closing rows and the row that receives the purchases from partners
    // under the simplified entrepreneurial tax ("" none).
    AfabevSordef sordef = nullptr;  // none: every line stays in its code's row
    std::string negalt_sor;
    AfabevZaras zaras;
    std::string eva_sor;
};

// The member of the bookkeeping year ("2014", "2013", "2012") or of the form's name; none for
// another year.
const AfabevEv* afabev_ev(std::string_view kev_vagy_nev);

// The period of a return: the entry of the period list (1-17, as the list orders them:
// months, each quarter after its third month, "Más intervallum" last) and its two dates.
struct AfabevIdoszak {
    int pozicio = 1;
    Date tol, ig;

    // Entry `pozicio` of `ev`: its first and last day; "Más intervallum" starts as the year.
    static AfabevIdoszak valaszt(int pozicio, int ev);
    // The kind of the return period: "N" a quarter, "E" another interval, "H" a month.
    char fajta() const;
    bool ures() const { return tol.is_empty() || ig.is_empty() || ig < tol; }
    // A date of the period, both days included; an empty date lies in none.
    bool benne(const Date& d) const { return !d.is_empty() && !(d < tol) && !(ig < d); }
    // "2014.01.01 - 2014.03.31"
    std::string szoveg() const;
};

// The enabled state of the form's controls.
struct AfabevGombok {
    bool rendezes = true;
    bool nyomtatas = false;
    bool exportal = false;
    bool datumok = false;  // the two date inputs
    bool lapok = false;    // pages 2 and 3
    friend bool operator==(const AfabevGombok&, const AfabevGombok&) = default;
};

// The three states of the form and the events that move between them. Each event changes the
// controls it names and leaves the others as they were.
class AfabevAllapot {
public:
    enum class Fazis { NemSzamolt, Szamolt, Valtozott };

    explicit AfabevAllapot(bool aktivalas_nyomtat = true) : aktivalas_nyomtat_(aktivalas_nyomtat) { nyitas(); }

    // The form opens: only "Rendezés" (and "Kilépés") usable, page 1 alone.
    void nyitas();
    // An entry of the period list chosen (1-17); entry 17 opens the date inputs.
    void idoszak_valasztas(int pozicio);
    // Either date changed (typed, stepped, chosen in the calendar or set by the list).
    void datum_valtozas();
    // A computation of `p` reached its end.
    void szamitas_vege(const AfabevIdoszak& p);
    // Page 1, 2 or 3 brought to the front.
    void lap_aktivalas(int lap);

    const AfabevGombok& gombok() const { return g_; }
    Fazis fazis() const { return fazis_; }
    // The period of the last computation (what pages 1 and 3 and the export hold); none before
    // the first one.
    const std::optional<AfabevIdoszak>& szamolt() const { return szamolt_; }

private:
    void valtozik();
    bool aktivalas_nyomtat_;
    AfabevGombok g_;
    Fazis fazis_ = Fazis::NemSzamolt;
    std::optional<AfabevIdoszak> szamolt_;
};

// The client's data of a return's main sheet, from its `vallalk` record; the street type is
// the name `ktjelleg` of ktjelleg.dbf for the seat's code (empty when no row has it), and is
// left out altogether when the data folder has no such table.
struct AfabevUgyfel {
    cashbook::KataUgyfel alap;  // name, tax numbers, seat, phone, contact
    std::string kadoszam, bank;
    std::string bankszla;  // as stored, blanks kept
    bool ktjelleg_van = false;  // ktjelleg.dbf exists
};
Result<AfabevUgyfel> afabev_ugyfel(const std::filesystem::path& data_folder, std::string_view aktazon);

// The client block of the return's main sheet (identity, seat and mailing address, contact,
// bank, signing place and date, period and its kind, the community tax number's mark), in the
// order the form program reads it.
void afabev_ugyfelblokk(shell::ImpFajl& f, const AfabevUgyfel& u, const AfabevIdoszak& p, const Date& ma);

}  // namespace vexo::vat
