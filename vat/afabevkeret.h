#pragma once
// The frame of the VAT return forms, without a screen: the yearly members of the family as
// records, the period (the entry of the period list and the two dates), the enabled state of
// the buttons and pages as a state machine, and the client's main-sheet data from `vallalk`.
// The returns from the years up to 1999 to 2014 (afabeva.h) and the recapitulative statements
// build on it: the generations to 2011 differ from 2012-2014 only in the member's values.
//
//     const AfabevEv& ev = *afabev_ev(2014);
//     AfabevAllapot all(ev.aktivalas_nyomtat);
//     AfabevIdoszak p = AfabevIdoszak::valaszt(4, 2014);   // "I. NEGYEDÉV"
//     all.idoszak_valasztas(p.pozicio);
//     ...  all.szamitas_vege(p);  all.gombok().nyomtatas == true
//     auto u = afabev_ugyfel(data_folder, conf_aktazon);   // the client block's values

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cashbook/kata.h"
#include "platform/core/date.h"
#include "platform/core/result.h"
#include "shell/impfajl.h"

namespace vexo::vat {

// The split of a return row by a line's VAT-rate code: the row the line goes into, "" none.
using AfabevSordef = std::string (*)(std::string_view sor, int afakod, int ev);

// One row of a rate split held as data: a line of rate code `kulcsok[i].first` booked to `sor`
// goes into `kulcsok[i].second`; a rate without an entry leaves the line in `sor`.
struct SorHasitas {
    std::string sor;
    std::vector<std::pair<int, std::string>> kulcsok;
};

// The closing rows of a return. D, the VAT of `fizetendo` less that of `levonhato`, goes into
// `egyenleg`, and into `befizetendo` when it is above 0. Otherwise, with U the VAT of the unpaid
// purchase invoices (0 where the member does not compute it), `ki_nem_fizetett` gets -U; when
// D + U is above 0 `elhatarolt` gets |D|, else `visszaigenyelheto` gets |D + U| and
// `elhatarolt` U. A row named "" is not written.
struct AfabevZaras {
    std::string fizetendo, levonhato, egyenleg, befizetendo, visszaigenyelheto;
    std::string ki_nem_fizetett, elhatarolt;
};

// The header fields of the return file: the client block of 2012-2014 (afabev_ugyfelblokk), of
// 2011 (a person by title, family and given names, no community tax number), of 2009-2010 and
// of 2000-2008.
enum class AfabevFejlec { Ev2012, Ev2011, Ev2009, Ev2000 };

// How the return file is handed to the form program: 2012-2014 as landed (ÁNYK, the batch list
// from 2013); 2009-2011 the single-file list written on Yes and given to ÁNYK; 2000-2008 the same
// list, and the user chooses between ABEV2006 (where it runs) and ÁNYK.
enum class AfabevAtadas { Anyk, AnykListaval, Valaszto };

// One yearly member of the return family.
struct AfabevEv {
    std::string nev;                  // the form: "afabeva14"
    int ev = 0;                       // the bookkeeping year that opens it
    int ev_ig = 0;                    // the last year that opens it, 0 when `ev` alone
    std::string sortabla;             // the rows table of the data folder
    std::string rovat_oszlop;         // the return-row column of `rovatok`; "" none (to 1999)
    std::string lap1;                 // caption of page 1: "1465"; the return's code
    std::string nyomtatvany;          // form code of the return file: "1465A", "1265"; "" no export
    std::string partner_nyomtatvany;  // form code of the partner files: "1465M"; "" none
    std::string lista_kod;            // in the list file's name: "_1465_"; "" no list file
    std::string partner_elotag;       // start of a partner file's name: "1368M_"
    std::string export_felirat;       // caption of the export button; "" no export
    int lapok = 3;                    // pages of the page frame; 1: the rows alone
    bool aktivalas_nyomtat = true;    // activating page 1 or 2 enables "Nyomtatás"
    bool tetelesadat() const { return lapok >= 3; }  // itemised partner data and its page

    // The computation's rules besides `rovat_oszlop`: the rate split (`sordef`, or the tables:
    // books of a year before `hasitas_hatar` by `hasitas_elotte`, the others by `hasitas`), the
    // row whose lines go in negated ("" none), the closing rows and the row that receives the
    // purchases from partners under the simplified entrepreneurial tax ("" none).
    AfabevSordef sordef = nullptr;  // none and no tables: every line stays in its code's row
    std::vector<SorHasitas> hasitas;
    int hasitas_hatar = 0;
    std::vector<SorHasitas> hasitas_elotte;
    std::string negalt_sor;
    AfabevZaras zaras;
    std::string eva_sor;
    bool zaras_elotag = false;  // closing and EVA rows found by the start of their number (2012-2014)
    bool afaszum = false;       // the unpaid purchase VAT holds back a negative balance
    // The return up to 1999: every row names its ledger-code ranges and rate code, no
    // ledger-column master, no partners, no export; lines of rate 0 or 4 count only on
    // `mentes_sor`.
    bool tartomanyos = false;
    std::string mentes_sor;

    // The export's values.
    int sorok_szama = 0;  // `$sorok_száma`; 0: from the sheets (2012-2014)
    AfabevFejlec fejlec = AfabevFejlec::Ev2012;
    bool info_es = true;  // the `$info` line writes "&" as "és"
    AfabevAtadas atadas = AfabevAtadas::Anyk;
    std::string kerdes_program = "ÁNYK";  // the program the launch question names
};

// The row a line of rate `afakod` booked to row `sor` goes into, by the member's split, in books
// of the year `ev`; rows compared trimmed and whole ("100" is not "10").
std::string afabev_hasit(const AfabevEv& tag, std::string_view sor, int afakod, int ev);

// The name a return row shows: its own, or, for a row made from the form program's file that
// the user has not named yet, its number ("36. sor").
std::string sor_felirat(std::string_view sorszam, std::string_view sornev);

// The member of the bookkeeping year (2014 ... 2000, 1999 and earlier); none for a year after
// 2014 or none at all (0).
const AfabevEv* afabev_ev(int ev);
// The member of the form's name ("afabeva14").
const AfabevEv* afabev_tag(std::string_view nev);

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
    std::string nev_t, nev_v, nev_k;  // a person's title, family and given names
    std::string kadoszam, bank;
    std::string bankszla;  // as stored, blanks kept
    bool ktjelleg_van = false;  // ktjelleg.dbf exists
};
Result<AfabevUgyfel> afabev_ugyfel(const std::filesystem::path& data_folder, std::string_view aktazon);

// The client block of the return's main sheet, in the order the form program reads it: from 2012
// identity, seat and mailing address, contact, bank, signing place and date, period and its kind,
// the community tax number's mark; the older sets as `fejlec` says.
void afabev_ugyfelblokk(shell::ImpFajl& f, const AfabevUgyfel& u, const AfabevIdoszak& p, const Date& ma,
                        AfabevFejlec fejlec = AfabevFejlec::Ev2012);

}  // namespace vexo::vat
