#pragma once
// The monthly employer declarations ("xx08") as one frame with a member per year. This header
// holds what a year is: its descriptor (Ev08) and the plain values its two pure modules work on.
//
// A year is data plus two small pure modules:
//   - data: the form code, the three tables, the sheets in tab order (each with its sections,
//     rows and fields), the checks of the code boxes, the zero rules of the import file, the
//     headers of the single and the batch file, the repeatable sheets of the batch, the lines of
//     the employer's sheet, the upkeep of older tables, the tables of the data folder the
//     dictionary's rules read, and the rule figures it needs;
//   - the fill module: the checks before the fill and the year's own steps after the
//     dictionary's rules (Modul08::ellenoriz, kitolt), over Bemenet08;
//   - the sheet-rule module: what a typed or left field recomputes (valtozott, elhagyta).
// The frame (bev08.h, bev08export.h, beraszol08.h and their windows) reads only the descriptor;
// the pieces several years share are in bev08seged.h. ev08() finds a member by its year.
//
// The declaration's fields are kept as one set of values by lower-case field name (Mezok08):
// the three records of an employee-month are read into it, changed by the modules and written
// back.

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payrollcore/computation/person.h"
#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "platform/core/result.h"
#include "platform/core/value.h"
#include "platform/table/dbf.h"
#include "shell/prompter.h"
#include "taxforms/bevstr.h"

namespace vexo::shell {
class ImpFajl;
class LockNotes;
struct MdfHely;
}

namespace vexo::years {
struct Ev;
}

namespace vexo::taxforms {

struct Ceg08A;
struct Honap08A;
class Tablak08;

// ---- the values of one declaration -------------------------------------------------------------

class Mezok08 {
public:
    // Empty text, 0 and the empty date for a field that is not in the set.
    Decimal szam(std::string_view mezo) const;
    std::string szoveg(std::string_view mezo) const;  // trimmed
    Date datum(std::string_view mezo) const;
    const Value* ertek(std::string_view mezo) const;
    bool van(std::string_view mezo) const { return ertek(mezo) != nullptr; }

    void set(std::string_view mezo, Value v);
    void set(std::string_view mezo, const Decimal& d) { set(mezo, Value(d)); }
    void set(std::string_view mezo, Date d) { set(mezo, Value(d)); }
    void set(std::string_view mezo, const char* s) { set(mezo, Value(std::string(s))); }
    void set(std::string_view mezo, const std::string& s) { set(mezo, Value(s)); }

    const std::map<std::string, Value, std::less<>>& osszes() const { return m_; }

private:
    std::map<std::string, Value, std::less<>> m_;
};

// ---- the sheets ---------------------------------------------------------------------------------

struct Sor08 {
    std::string szam;     // the printed row's number ("" for a header line)
    std::string felirat;  // its caption
    std::vector<std::string> mezok;
};
struct Szakasz08 {
    std::string cim;
    std::vector<Sor08> sorok;
};
struct Lap08 {
    std::string oldal;    // the dictionary page (`oldal`), which names the page `p<oldal>`
    std::string felirat;  // the tab's caption ("1408-04")
    std::vector<Szakasz08> szakaszok;
};

// ---- checks of the code and mark boxes ---------------------------------------------------------

struct Ellenorzes08 {
    std::vector<std::string> mezok;     // the boxes it checks
    std::vector<std::string> engedett;  // allowed codes, each compared over its own length
    bool ures_is = true;                // an empty value (blanks only) passes
    std::string uzenet;
    std::string cim = "Hibás adat";     // the message's title and icon
    shell::Ikon ikon = shell::Ikon::Informacio;
    std::string vissza;                 // the value put back into a refused box
    // Where the value put back depends on another box: `vissza_ha` when `ha_mezo` is filled.
    std::string ha_mezo, vissza_ha;
    // The box's rules run on the value as typed before it is refused (the casual worker's pension
    // code of 2008 and 2009: the locked codes after it follow what was typed, the code is emptied).
    bool szabaly_elotte = false;
};
// Whether a value passes: empty as the check says, else beginning with one of the allowed
// codes, case-sensitively.
bool elfogadott(const Ellenorzes08& e, std::string_view ertek);
// The value a refused box gets, over the declaration's values.
std::string visszaadott(const Ellenorzes08& e, const Mezok08& m);

inline constexpr const char* kCimHibasAdat = "Hibás adat";

// ---- the year's figures ------------------------------------------------------------------------

// Read from the year's payroll settings and the program's rule figures when a form opens.
struct Szabaly08 {
    Decimal minimalber;   // monthly minimum wage (settings `minimalber`; without settings `berszabaly` MINBER)
    Decimal minoszto;     // days of the prorated minimum (`berszabaly` MINOSZTO)
    Decimal osztalekado;  // dividend tax, per cent (settings `oak1`; without settings `berszabaly` OSZTADO)
    Decimal szocado;      // social contribution tax, per cent (`berszabaly` SZOCADO)
    Decimal adoalapkieg;  // tax-base supplement, per cent (`berszabaly` ADOAKIEG; 2010 to 2012)
    // 2011: the special tax on income tied to the end of employment and the contributions on its
    // base, per cent (`berszabaly` KULONADO, KULONJAR).
    Decimal kulonado, kulonado_jarulek;
    // 2010: the taxes of the assets withdrawn from an enterprise and of real-estate letting, per
    // cent of their payments (`berszabaly` KIVONTADO, INGATLADO).
    Decimal kivont_ado, ingatlan_ado;
    // The other allowances of the social contribution tax: the allowance row of the sheet, its
    // rate and the rate of its payable-tax row, per cent (`berszabaly` M08KEDV).
    struct Kedvezmeny {
        int sor = 0;  // 674 .. 677; the payable-tax row is 4 rows below
        Decimal arany, fizetendo;
    };
    std::vector<Kedvezmeny> kedvezmenyek;
    // 2009: the weekly hours the relief rows' flat-rate health contribution holds the hours to,
    // the hours from which they count as full time, and the days of a month insured every day
    // (`berszabaly` EHOORAMIN, EHOORAMAX, EHORESZ, EHONAPOK).
    Decimal eho_ora_min, eho_ora_max, eho_teljes, eho_napok;
    // 2008: the dividend taxes of rows 431 and 432, per cent (`berszabaly` OSZTADO431, OSZTADO432).
    Decimal osztalek431, osztalek432;
};

// Rounding to whole forints, half away from zero.
inline Decimal forint(const Decimal& d) { return d.round(0); }

// ---- what the fill reads -----------------------------------------------------------------------
// One set of plain values for every year: a year's module reads the fields it needs; a field the
// tables lack reads as empty.

struct Alkalmazott08 : payroll::Person {
    std::string jogvssz, feor08, feor;
    std::string nykod2012, nykod2013;  // pension-status codes of 2012 and of 2013 on
    std::string nyugdijkod;            // the pensioner code of 2010 and 2011 ("0" not a pensioner)
    std::string ovassz11;              // the income row of the wage ("360", "362", "363")
    std::string ovassz;                // 2010: the row of sheet 1008-04 that takes the income
    int nyktgmod = 0;                  // 2010: the cost declaration (1 none, 2 10 %, 3 declared)
    Date nyptbatlep;                   // 2011: the move from the private fund to the state system
    int szjamod = 0;                   // tax-advance method
    bool tarsasvall = false;
    Decimal hetiora;
    Date starterv, karkedvtol, karkedvig;
    Date rmkedvtol, rmkedvig, jarkedvdat, rbkedvtol, rbkedvig;
    bool gyedmv = false, gyesmv = false;
    Date gyedmvtol, gyedmvig, gyesmvtol, gyesmvig;
    int alkmvtip = 0;
    // 2008 and 2009: the statement that the special tax applies to the whole income; the START,
    // START PLUSZ and START EXTRA cards held; 2008: the absence codes of "T" and "N" days.
    bool kulonadofn = false, startkar = false, startkarp = false, startkare = false;
    std::string tkod, nkod;
};

// The payroll record of the month; `ho` 0 when the month has none (every value then 0).
struct Ber08 {
    int ho = 0;
    std::string jelenlet;
    Decimal anyugjar, amnyugjar, bruttober, ovadoalap;
    Decimal otb1, otk1, otj1, otny1;
    Decimal ovoe, adojovo, aaakieg, szjacsok, astart0, astart1, astart2, khkedv, armkedv, rmkedv;
    Decimal tmkedv, tmkedva, rbkedv, szocado, atbnyj;
    // 2008 and 2009: the special tax, its base and the month's non-regular payment; the START
    // relief bases from July 2009.
    Decimal kulonado, akulonado, kiegfiz, astart12, astart22;
};

// A payroll month of the employee's year (the proportional service time of 2012 and 2013).
struct BerHo08 {
    int ho = 0;
    std::string jelenlet;
    Decimal bruttober, anyugjar, amnyugjar;
};

struct Jovedelemsor {
    std::string jc;  // pay-title code
    Decimal jov, bev, ktg;
    std::string ktgtip;
};

struct Kieso {
    std::string kod;
    Date tol, ig;  // an empty end: the period goes on
};

struct Egyszerusitett {
    int ossznap = 0;
    std::array<Decimal, 31> jov{}, belyeg{};
};

struct Bemenet08 {
    int ev = 2014;
    int ho = 1;          // the declared month, `akthonapx`
    Date dattol, datig;  // `dattol08m`, `datig08m`
    Alkalmazott08 alkalm;
    Ber08 ber;
    std::vector<BerHo08> evi_berek;  // the employee's months 1-12 (read where the year needs them)
    std::array<Jovedelemsor, 12> jovsorok;
    std::map<std::string, std::string, std::less<>> jovtip08;  // pay-title code -> income row
    std::vector<Kieso> kiesok;                                  // the employee's, in table order
    std::optional<Egyszerusitett> alkmv;                        // the employee's month, when stored
    Szabaly08 sz;
    // The daily flat-rate health contribution of the payroll settings open as `berbeall`
    // (`ehonap`); none when no settings are open.
    std::optional<Decimal> ehonap;
};

struct Uzenet08 {
    shell::Ikon ikon = shell::Ikon::Informacio;
    std::string cim, szoveg;
};

struct Kimenet08 {
    std::vector<Uzenet08> uzenetek;
};

// ---- the descriptor of a year ------------------------------------------------------------------

// A declaration table: its alias while open, its file and the exact dictionary type of its
// columns.
struct Tabla08 {
    std::string alias, fajl, tipus;
};

// A line "$d_lap<index>=<form code without its letter><lap>,<count>" of an import file's header:
// the count is 1, or, for a repeatable sheet of the batch, that of the sheet's page (`oldal`).
struct DLap08 {
    int index = 0;
    std::string lap;    // "-08": the sheet "1408-08"
    std::string oldal;  // "" one page; else the page whose sheets the batch counts
};

// A repeatable sheet of the batch: its page and the column of the second table whose filled
// value marks a record as carrying the sheet.
struct Ismetlodo08 {
    std::string oldal, jel;
};

// A zero number written as "0" in the import files: the identifier without its sheet index,
// and when.
struct NullaSzabaly08 {
    std::string kod;
    bool (*feltetel)(const Mezok08&);
};

// Upkeep of a table made by an older version: when table `tabla` has no column `ha_nincs`, the
// columns `oszlopok` that it lacks are added (numbers set to 0 in every record).
struct Potlas08 {
    int tabla = 1;
    std::string ha_nincs;
    std::vector<table::FieldDef> oszlopok;
};

// A table of the data folder the dictionary's rules read, under its alias.
struct EvTabla08 {
    std::string alias, fajl;
};

// The year's modules.
struct Modul08 {
    // The checks before the fill: a notice refuses the fill, nothing changes.
    std::optional<Uzenet08> (*ellenoriz)(const Bemenet08&) = nullptr;
    // The own steps after the dictionary's rules; the notices come out in order.
    Kimenet08 (*kitolt)(Mezok08&, const Bemenet08&) = nullptr;
    // What a typed change (valtozott) or leaving a field (elhagyta) recomputes; whether anything ran.
    bool (*valtozott)(Mezok08&, std::string_view mezo, const Szabaly08&) = nullptr;
    bool (*elhagyta)(Mezok08&, std::string_view mezo, const Szabaly08&) = nullptr;
    // A click into the base of row 445 fills the tax of row 446 at the social contribution tax rate.
    bool sor445 = false;
    // A click into one of the descriptor's `kattinthato` boxes (in place of selecting its
    // content); whether anything ran.
    bool (*kattintott)(Mezok08&, std::string_view mezo, const Szabaly08&) = nullptr;
};

// A mark box that a click fills with its mark when it is empty and empties otherwise.
struct Kapcsolo08 {
    std::string mezo, oldal, jel;
    // Only the empty box and the mark toggle: another value (2009's fund identifier that the fill
    // writes into f020a) stays as it is.
    bool csak_jel = false;
};
// What a click leaves in the box that holds `most` (trimmed); nullopt: the box stays as it is.
std::optional<std::string> kattintas08(const Kapcsolo08& k, std::string_view most);
// A box of a page.
struct Doboz08 {
    std::string mezo, oldal;
};

struct Ev08 {
    int ev = 0;
    std::string kod;    // the form code and the dictionary types' prefix: "1408M"
    std::string rovid;  // "1408": captions, file names, messages
    std::string urlap;  // the declaration form's name: "1408m"
    std::string lista;  // the month list's name: "beraszol1408"; "" none (2008)
    std::string beallitas;  // the payroll settings of the year in the data folder: "berbea14.dbf"; "" none
    std::vector<Tabla08> tablak;
    std::vector<Lap08> lapok;  // in tab order
    std::vector<Ellenorzes08> ellenorzesek;
    std::vector<NullaSzabaly08> nullak;
    // The headers: "$sorok_száma", "$d_lapok_száma" (as the form program has them stored, not
    // always the number of "$d_lap" lines) and the "$d_lap" lines, of the single and the batch file.
    int egyedi_sorok = 600, egyedi_dlapok = 6;
    std::vector<DLap08> egyedi_lapok;
    int koteg_sorok = 20000, koteg_dlapok = 7;
    std::vector<DLap08> koteg_lapok;
    std::vector<Ismetlodo08> ismetlodo;
    bool a_kiva_szakkep = true;  // the employer's sheet has the KIVA mark and the vocational lines
    std::vector<Potlas08> potlas;
    std::vector<EvTabla08> ev_tablai;
    std::vector<std::string> szabalyok;  // the `berszabaly` keys the year cannot go without
    bool evi_berek = false;  // the fill reads the employee's payroll months of the year
    Modul08 modul;

    // The mark boxes a click toggles (ev08_alap: "H" of f018a and "X" of f006a2 on the main sheet).
    std::vector<Kapcsolo08> kapcsolok;
    // The boxes whose click runs modul.kattintott.
    std::vector<Doboz08> kattinthato;
    // Boxes bound to their columns but never shown, besides the keys `fsorszam` and `ho`.
    std::vector<std::string> rejtettek;
    // The month list's "Kilépettek elrejtése" (the employees who left before the month hidden).
    bool kilepett_szuro = true;
    // The amounts of the employer's sheet after its dates; nullptr: those of 2012 to 2014 (with
    // the KIVA mark and the vocational lines where `a_kiva_szakkep`).
    void (*a_osszegek)(shell::ImpFajl&, const Ceg08A&, const Honap08A&) = nullptr;
    // The question before the single employer's sheet is handed to the form program.
    std::string a_kerdes_cim = "Importálás ÁNYK-ba";
    std::string a_kerdes = "Kívánja az elkészült importfájlt automatikusan betölteni az ÁNYK programba?\n\n";
    // Whether the handed-over sheet goes through its single-file list beside it (the import file
    // itself otherwise).
    bool a_lista = false;
    // The conversion of tables an older version made, run as one unit when the tables open and
    // before they are held (see Tablak08); nullptr for none. The dictionary rows of the year, the
    // data folder (the year's figures), the company-year folder, and the opener's lock notes (may be
    // null), which name it as the tables' holder once it holds them.
    Status (*atalakit)(const Ev08&, const std::vector<Mezo>&, const std::filesystem::path& adatmappa,
                       const std::filesystem::path& ktar, shell::LockNotes* jegyek) = nullptr;
    // What the month list does at every opening, first thing once it holds the tables (2010:
    // row 409 of every January declaration set again from row 408); nullptr for nothing.
    Status (*lista_nyitaskor)(const Ev08&, Tablak08& tablak, const std::filesystem::path& adatmappa) = nullptr;

    // The fields of table `kettos_tabla` whose names an earlier table of the year has too (2010:
    // the casual-work rows of the third table named like rows of the second): the declaration's
    // values hold them under "<alias>.<name>" (kulcs).
    int kettos_tabla = -1;
    std::vector<std::string> kettos;

    // ---- what the years to 2009 differ in ----
    // The July split of the sheets: the pages of `lapok_jan_jun` are in force from January to
    // June, those of `lapok_jul_dec` from July; the dictionary step empties the others.
    std::vector<std::string> lapok_jan_jun, lapok_jul_dec;
    // The table (index) whose record, created at an opening, makes the declaration new only from
    // July (2009's third table); -1: every created record does.
    int julius_tabla = -1;
    // The "$info" line writes the client's "&" as "és"; 2008 keeps it.
    bool info_es = true;
    // The single export offers the choice of the old form program where it is available (2008).
    bool abev_valaszt = false;
    // An older first table gets the employer's split name columns (f003at, f003av, f003ak) from
    // the client when the tables open, `f003a` emptied where the part added is not blank (2009).
    bool nev_oszlopok = false;
    // The batch writes one file per declaration (2009), not one per tax identifier.
    bool koteg_rekordonkent = false;
    // A zero number of the import files is written as an empty value ("id="), not left out (2009).
    bool nulla_uresen = false;
    // The "$sorok_száma" of the employer's sheet.
    int a_sorok = 100;
    // The payroll months the month list reads (2008 and 2009: the payroll of the books to 2009).
    std::string ber = "ber10.dbf";
    // The main sheet's title boxes (f003at, f011a, f011a2) are pickers of the titles; 2008 has one
    // name box each and no titles.
    bool cimlistak = true;
    // The margin in pixels a box keeps inside the visible part of the form when it gets the focus
    // (0: the text box's own); the boxes in `sajat_margo` (an empty field name: the whole page)
    // keep the text box's own (2009: 200 but the employer's name and numbers, sheet 0908-07 and
    // the casual worker's pension code).
    int margo = 0;
    std::vector<Doboz08> sajat_margo;
    // The pages the dictionary step empties in month `ho`.
    std::vector<std::string> ures_lapok(int ho) const { return ho < 7 ? lapok_jul_dec : lapok_jan_jun; }

    // The table (0, 1, 2) of a dictionary row's type: its exact type, else the first.
    int tabla_indexe(std::string_view bevtip) const;
    // The name of a table's field among the declaration's values (Mezok08).
    std::string kulcs(int tabla, std::string_view mezo) const;
    // The check of a box; nullptr for a box that takes what its mask admits.
    const Ellenorzes08* ellenorzes(std::string_view mezo) const;
    // The sheet code of a "$d_lap" line: "1408" + "-08".
    std::string lapkod(const DLap08& d) const { return rovid + d.lap; }
};

// The members: by the year (nullptr for a year without one), and all of them: those with sheets of
// their own, and for each row of the year table that names a declaration none of them is, the
// member of the year before made the year's (ev08_utana), placed after it.
const Ev08* ev08(int ev);
std::vector<const Ev08*> evek08();

// A year whose declaration only adds rows to the year before's: the year before's member (its
// sheets, checks, zero rules, headers and modules) under the names of the year's row (its form,
// list, code and tables, its settings, pay-title and family-allowance tables where the year
// before's were its row's), with the boxes the places (`helyek`, shell/mdftelepit.h) give the
// year's form code that its sheets lack: a hidden box among the hidden ones, another into the
// row of its printed number on its page where there is one, else as a row of its own (the
// place's number and caption) after the row of the box placed before it, or at the page's end.
Ev08 ev08_utana(const Ev08& elozo, const years::Ev& ev, const std::vector<shell::MdfHely>& helyek);
// The places as shipped, read once for the members made so.
Result<std::vector<shell::MdfHely>> ev08_helyek();

// The descriptor's check of a box (ev.ellenorzes).
inline const Ellenorzes08* ellenorzes08(const Ev08& ev, std::string_view mezo) { return ev.ellenorzes(mezo); }
inline int tabla_indexe(const Ev08& ev, std::string_view bevtip) { return ev.tabla_indexe(bevtip); }

}  // namespace vexo::taxforms
