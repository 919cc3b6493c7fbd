#pragma once
// The employee register's rules as plain values: no tables, no widgets. The register's model
// (alkalmbe.h) reads the record into these structs, calls the rules and writes what they give.
//
//   leave by age and the part of the year worked, sick leave, the paid-leave total;
//   the birth date a personal tax identifier gives; the joined work-place address;
//   the START card deadlines; the family-allowance ceiling; the legal-relationship number;
//   the employment-quality code an income type sets;
//   the save checks of a year as an ordered list (test, message, box, tab, focus, correction);
//   the list filter, the multi-select's tick rule and the time-tracking CSV line.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/decimal.h"

namespace vexo::years {
struct Ev;
}

namespace vexo::payroll::alk {

// ---- leave (days) ----

// The base paid leave of a whole year by the age reached in the year of the books.
int kor_szerinti_szabadsag(int kor);
// Days of a year (365 or 366).
int ev_napjai(int ev);
// a * b / c rounded to a whole number, halves away from zero (c > 0).
int64_t aranyos(int64_t a, int64_t b, int64_t c);

// What a leave computation needs and lacks.
enum class Hiany { Nincs, Szulido, Belepes };
struct SzabadsagEredmeny {
    Hiany hiany = Hiany::Nincs;
    int napok = 0;
};
// The ">" button beside the base leave: by age, pro-rated when the entry or the exit date falls
// into the year of the books `ev`; an exit before the entry gives 0 days, never fewer.
SzabadsagEredmeny alapszabadsag(int ev, Date szulido, Date belepdat, Date kilepdat);
// The offer when the exit date is left: nullopt when nothing is offered (exit in another year,
// casual work "60", no birth date, an exit before the entry); else the pro-rated days (an empty entry counts as 1 January).
std::optional<int> kilepesi_javaslat(int ev, std::string_view alkmin, Date szulido, Date belepdat, Date kilepdat);
// The ">" button beside the sick leave: `maxbsz` pro-rated from an entry date in the year, else 15.
SzabadsagEredmeny betegszabadsag(int ev, Date belepdat, int maxbsz);

// ---- derived values ----

// The birth date a personal tax identifier gives: 1867.01.01 plus the number of its second to
// sixth characters; nullopt when those are not five digits.
std::optional<Date> szuletes_adoazonbol(std::string_view adoazon);

// The display name: title, family and given name, each trimmed, joined by one blank, trimmed.
std::string nev_osszeallit(std::string_view titulus, std::string_view vezeteknev, std::string_view keresztnev);

struct MunkahelyCim {
    std::string kozterulet, jelleg, hsz, ep, lh, em, ajto;  // jelleg: the street type's name
};
// The joined work-place address (postcode and town are not part of it): the street, a blank and
// the street type, then each part given with a blank before it and its suffix. `lepesenkent`
// (the registers of 2010-2012): the text so far is trimmed before each part is added, so an
// empty street or street type leaves no double or leading blank before the house number.
std::string egybecim(const MunkahelyCim& c, bool lepesenkent = false);

// The legal-relationship number when its box is left: "001" for empty or zero, else the number
// with three digits ("7" gives "007"); a text that is no number is kept as typed.
std::string jogviszony_sorszam(std::string_view beirt);

// The employment-quality code that choosing an income type writes (type 5 keeps `jelenlegi`).
std::string jovtip_alkmin(int jovtip, std::string_view jelenlegi);

// The family-allowance ceiling of a month.
int64_t csalad_plafon(int eltszama, int akteltsz);

// The date of the transfer to the state pension system when its box is left (2011): empty, or a
// first day of a month of the year `ev`. A refusal gives the message and what the box then holds
// (another year emptied, another day moved to the first of its month).
struct DatumDontes {
    bool elfogadva = true;
    Date ertek;
    std::string uzenet;
};
DatumDontes atlepes_datum(int ev, Date d);

// ---- START card deadlines ----

enum class Kartya { Nincs, Start, Plusz, Extra, Bonusz };
struct Hataridok {
    Date elso, masodik;  // `masodik` empty for BÓNUSZ
};
// The anniversary of `d` after `ev` years; 29 February gives 1 March in a common year.
Date evfordulo(Date d, int ev);
// The deadlines of a card; nullopt while the validity end is empty (nothing is computed).
// `felsofoku`: education level 3, which shortens the plain card's first rate to nine months.
std::optional<Hataridok> start_hataridok(Kartya kartya, bool felsofoku, Date kezdet, Date vege);

// ---- the year's differences ----

// The generation of a register year: 2010 and later, 2009, 2007-2008, up to 2006.
enum class Generacio { Uj, G2009, G2007, G2006 };
// What deleting an employee does to the rows that point to it.
enum class TorlesMod {
    Kaszkad,  // the payroll months, suspension periods and the rest go with the employee
    BerTilt,  // refused while the employee has any payroll record (month 0 included)
};

struct Evmodul {
    int ev = 0;                // 2014
    std::string urlap;         // "alkalmbe14"
    std::string berbea;        // the payroll settings table of the year
    std::string szakedv;       // the allowance-type table of the year
    bool tavdijkorr = true;    // the absence-fee rows are deleted with an employee
    bool orak = true;          // leave hours shown and computed
    bool szadokedv = false;    // the net-wage preservation allowance (2012, 2013)
    bool csaljkedv = true, gyed_gyes = true, szk10kieg = true, jarnelkul = true;
    // Payroll methods offered, in list order (text, value); none: the year has no such box.
    std::vector<std::pair<std::string, int>> szfejtmodok;
    // The window's title and printout, and the code tables of the year (data folder).
    std::string ablakcim = "Alkalmazotti törzs";
    std::string nyomtatas = "alkalm11";
    std::string jogcim = "jogcim2.dbf", allampolg = "allamp2.dbf", jovt = "1308jovt.dbf";
    // The nationality: its field, input mask and New's default.
    std::string allamp_mezo = "allampk2", allamp_maszk = "!!", allamp_alap = "HU";
    // The income type of the monthly declaration as a field of its own ("" none), its caption
    // and the row New writes.
    std::string jovt_mezo, jovt_felirat, jovt_alap;
    bool feor93 = false;  // the FEOR-93 code kept beside FEOR-08 (picker `feorkiv`)
    // New's pension-status field (its "0") and SZJA method.
    std::string nykod_mezo = "nykod2013";
    int szjamod_alap = 1;
    // The filter combo's items with the kind each lets through (Szuro::szukites), and whether
    // the box hiding leavers exists.
    std::vector<std::pair<std::string, int>> szukitesek = {
        {"Minden alkalmazott", 1},
        {"Egyszerűsített foglalkoztatottakon kívül minden alkalmazott", 2},
        {"Egyszerűsített foglalkoztatott", 3}};
    bool kilepett_jelolo = true;
    // The save checks of 2010-2012 (each step told by its flag); false: those of 2013 and 2014.
    bool regi_mentes = false;
    // The joined work-place address trims the text so far before each part (2010-2012: egybecim).
    bool cim_lepesenkent = false;
    bool kedvezmeny_db = false;    // the discount kinds counted, the exclusive ones alone (2012)
    bool otjc_mentes = false;      // the pay title of self-employment income demanded (2011, 2012)
    bool uj_kedvezmenyek = false;  // career bridge, part-time and rehabilitation card dates (2012)
    // Allowance types that need no period; the period check's message.
    std::vector<std::string> idoszak_nelkul;
    std::string idoszak_uzenet;
    // ---- the tabs of 2010-2012 (the defaults are those of 2013 and 2014) ----
    // The pension-status list of `nykod_mezo` (code, text) in list order; empty: that of 2013.
    std::vector<std::pair<std::string, std::string>> nyugdij_lista;
    // The benefit list "Részesül" (`nyugdijk2`); empty: the year has no such box.
    std::vector<std::pair<std::string, std::string>> reszesul_lista;
    int vegzett_lap = 0;  // the tab of "Végzettség:" (Lap; before 2012 the discount page)
    // The SZJA options in value order (empty: those of 2013 and 2014) and the value computing no
    // tax; `fixaakieg`: option 5 has the amount the tax-base supplement is computed on (2012).
    std::vector<std::string> szja_opciok;
    int szja_nincs = 2;
    bool fixaakieg = false;
    bool adojov = false;      // "Adójóváírás igénybevétele", allowed by the status's `berstat.adojov`
    bool atnjar = false;      // "Adóterhet nem viselő jár. (nyil.alapján):" (2010)
    bool cskedvkod = true;    // the family-allowance claim list and its notice
    bool nyptbatlep = false;  // the date of the transfer to the state pension system (2011)
    // The family allowance per claimed dependant: above two dependants and at most two; the mask
    // of the amount.
    int64_t csal_tobb = 206250, csal_legfeljebb2 = 62500;
    std::string cskosszeg_maszk = "999 999 999";
    // The legal-relationship page: the income type of independent activity ("": the relationship
    // type 4 of 2013 and 2014); `onallo_mindig`: the cost declaration always shown, no pay title (2010).
    std::string onallo_jovt;
    bool onallo_mindig = false;
    std::vector<std::string> ktg_tetelek;  // the cost-declaration items; empty: the four of 2013
    // The income type an employment quality sets (quality, type), and the type quality `41`
    // leaves as it is (2010).
    std::vector<std::pair<std::string, std::string>> minoseg_jovt;
    std::string megtartott_jovt;
    std::vector<std::string> jogv_nincs;  // the page's controls the year lacks
    // Captions of the page's controls the year words otherwise (field, caption).
    std::vector<std::pair<std::string, std::string>> jogv_feliratok;
    // 2010: `minjara` for any employee, `tevjelljov` with it for company members, the other
    // company only without it.
    bool minjara_mindenkinek = false;
    bool csakjar_tipp = true;  // 2011's "Csak járulékfizetés számfejtése" has no tooltip
    // The discount page: the plain card's caption, whether BÓNUSZ exists, the deadline captions
    // (first, second) of EXTRA and of the other cards (empty: those of 2012-2014), and 2010's
    // card tick refused without the entry date.
    std::string start_felirat = "S&tart";
    bool bonusz = true;
    std::vector<std::string> start_felirat_extra, start_felirat_egyeb;
    bool kartya_belepes = false;
    // The deadline captions (first, second) a tick of Start, PLUSZ, EXTRA, BÓNUSZ sets, which stay
    // until the list shows an employee again (they may word the record's captions otherwise);
    // empty: the captions follow the record alone.
    std::vector<std::pair<std::string, std::string>> kartya_feliratok;
    bool diplomas = true;  // a graduate's plain card has the shorter first deadline
    // The job-seeker discount: its caption ("" the year has none), the note on its base, and
    // its tick refused without the entry date.
    std::string jarkedv_felirat;
    bool jarkedv_megjegyzes = false, jarkedv_belepes = false;
    bool megsem_elsore = false;  // "Mégsem" makes the list's first employee current (2010)
    // The code boxes look their code up as far as the entered text reaches (the first row in
    // code order whose code begins with it), not whole: the pension funds, the employment
    // quality, the fund's legal-relationship, title and entry-title codes, the income type (the
    // registers up to 2012).
    bool kod_elotag = false;

    // ---- the registers up to 2009 (Generacio other than Uj) ----
    Generacio gen = Generacio::Uj;
    // The tab captions in display order (eight up to 2006, nine after); empty: those of 2010.
    std::vector<std::string> lapok;
    std::string alkmin_tabla = "alkmin08.dbf";   // employment-quality codes (data folder)
    std::string nypjvk_tabla = "nypjvk08.dbf";   // legal-relationship codes (company-year folder)
    std::string nypjv_mezo = "nypjv06", nypjv_alap = "20";  // its field and default
    bool nev_egyben = false;   // one name box "Név:" instead of title, family and given name
    bool masolhato = true;     // right click on "Új tétel" copies the current employee
    TorlesMod torles = TorlesMod::Kaszkad;
    bool szjavi = false;       // the mid-year refund of the first half of 2009
    bool nyugdijas = false;    // the "Nyugdíjas" tick shown (2007)
    bool nyugdijkod = true;    // the pension-status list shown
    bool kadojov = false;      // the supplementary tax-credit tick shown
    bool tavol_lap = false;    // the ninth tab of the two absence codes is live (2007-2008)
    std::string tavol_felirat; // its caption ("0708", "0808"; "" disabled)
    bool torles_0608 = true;   // a deletion first asks about the saved data supplies (0608): from 2006
};
const Evmodul& evmodul_2020();
const Evmodul& evmodul_2014();
const Evmodul& evmodul_2013();
const Evmodul& evmodul_2012();
const Evmodul& evmodul_2011();
const Evmodul& evmodul_2010();
const Evmodul& evmodul_2009();
// 2007 and 2008: one module, the year switching the ninth tab, the pensioner tick and the list.
const Evmodul& evmodul_2007();
const Evmodul& evmodul_2008();
// The module the form of 2007-2008 opens on the bookkeeping year `ev`: 2007's in 2007, 2008's
// in any other year.
const Evmodul& evmodul_0708(int ev);
// The register of the books up to 2006, for one year (1990 to 2006).
const Evmodul& evmodul_2006(int ev = 2006);
// The registers the year table's rows name (`years::Ev::torzs`), each with the module of a year it
// serves: a register of one year gives that year's, "alkalmbe07" 2007's in 2007 and 2008's else,
// "alkalmbe" one module for each year up to 2006 (2006's for a later year); a register of a year
// of the year before's payroll generation that has no module of its own gives the year before's
// made the year's (evmodul_utana). The forms are registered from this list, and a year's module
// is found through its row: a register a row names that the list lacks is named by the year
// lists' test.
struct Regiszter {
    std::string_view urlap;
    std::function<const Evmodul&(int ev)> modul;
};
// The module of the year before (`elozo`, of the row `elozo_sor`) as the year `sor`'s: its form the
// row's register, and each table the year before's row named (the settings, the pay titles, the
// citizenships, the income types, the employment qualities, the legal-relationship codes) the
// one the year's row names; the rest (the allowance types among them, which no row names) as the
// year before had it.
Evmodul evmodul_utana(const Evmodul& elozo, const years::Ev& elozo_sor, const years::Ev& sor);
std::span<const Regiszter> regiszterek();
const Regiszter* regiszter(std::string_view urlap);
// The module of a bookkeeping year: its row's register's; nullptr for a year the table does not
// hold or whose register this version does not have.
const Evmodul* evmodul(int ev);
// The family-allowance ceiling of a month by the year's amounts per claimed dependant.
int64_t csalad_plafon(const Evmodul& ev, int eltszama, int akteltsz);
// The income type an employment quality sets; nullopt: the quality sets none, or the current
// type is the one the year keeps.
std::optional<std::string> minoseg_jovt(const Evmodul& ev, std::string_view alkmin, std::string_view jelenlegi);

// ---- the save checks ----

// The values of the employee record that the checks read (and the few they correct).
struct MentesiAdatok {
    bool startkar = false, startkarp = false, startkare = false, startkarb = false, karrierhid = false;
    bool szadokedv = false, jarkedv = false, tarsasvall = false;
    bool reszmkedv = false, rehabkar = false;
    std::string ovassz11;  // the income row: "365" enables the pay title of self-employment income
    int64_t jarkedvo = 0;
    Date jarkedvdat, rmkedvtol, rmkedvig, rbkedvtol, rbkedvig;
    std::string szakedvtip, nev, otjc1, tajszam, adoazon;
    int jovtip = 0, hetiora = 0, napiora = 0;
    Decimal alapber;
    Date m13kedvtol, m13kedvig, startkez, start1kat, start2kat, starterv, karkedvtol, karkedvig;
    Date belepdat, kilepdat, szulido;
};

enum class Doboz {
    Figyelmeztetes,      // exclamation icon, OK: the save stops
    IgenNemFigyelmeztet, // exclamation icon, Yes/No, No the default: No stops, Yes goes on
    IgenNemKerdes,       // question icon, Yes/No, Yes the default: No stops, Yes goes on
    Ajanlat,             // question icon, Yes/No, Yes the default: Yes applies the correction; goes on
};

struct MentesiEllenorzes {
    std::string nev;  // a short name for tests and the reader ("1", "tajszam", ...)
    std::function<bool(const MentesiAdatok&)> hibas;
    std::function<std::string(const MentesiAdatok&)> uzenet;
    Doboz doboz = Doboz::Figyelmeztetes;
    std::string cim;
    int lap = -1;         // the tab made active when it stops; -1 the active one stays
    std::string fokusz;   // the field that receives the focus ("" none)
    // A correction made before the save stops (a Figyelmeztetes) or on Yes (an Ajanlat).
    std::function<void(MentesiAdatok&)> javitas;
};

// The tabs by position.
enum Lap { kSzem1 = 0, kSzem2, kJogviszony, kNypenztar, kLetiltas, kKedv, kSzja, kKifizetes, kEgyszfogl };

// The weekly working time the Labour Code allows at most: the Munka törvénykönyve (2012. évi I.
// törvény) 99. § (2), the scheduled weekly working time at most 48 hours (72 by a written
// agreement for on-call work or the employer's relatives, which the warning lets through).
inline constexpr int kHetiMunkaidoMax = 48;

// The checks of "Mentés" of a year, in their order.
std::vector<MentesiEllenorzes> mentesi_ellenorzesek(const Evmodul& ev);

// Runs the checks: each failing check's box is shown through `valasz` (text, check), which
// answers Yes (true) or No; the first check that stops the save is returned with its
// corrections applied to `a`. nullopt: the record may be written (offers applied).
std::optional<size_t> ellenoriz(const std::vector<MentesiEllenorzes>& lista, MentesiAdatok& a,
                                const std::function<bool(const MentesiEllenorzes&, const std::string&)>& valasz);

// ---- the registers up to 2009 ----

// The tabs of the registers up to 2009 by position.
enum RegiLap { rSzem1 = 0, rSzem2, rCim, rNypenztar, rLetiltas, rKifizetes, rSzja, rKedv, rTavol };

// The basic-leave button up to 2009: by age, pro-rated to the rest of the year from an entry
// date in the year `ev`; the exit date plays no part.
SzabadsagEredmeny alapszabadsag_belepesbol(int ev, Date szulido, Date belepdat);
// The offer when the exit date is left, up to 2009: only for an exit in the year `ev`; an
// empty birth date counts as year 0 (30 days), an empty entry as before 1 January; nullopt for
// no offer (another year, an exit before the entry).
std::optional<int> kilepesi_javaslat_09(int ev, Date szulido, Date belepdat, Date kilepdat);

// The long-term unemployed allowance: its end (entry + 365 days) and its base (the minimum
// wage × 1.3 × weekly hours / 40, whole forints).
Date jarkedv_vege(Date belepdat);
int64_t jarkedv_alap(const Decimal& minimalber, int hetiora);

// Up to 2006 ticking Start proposes its begin: the entry date, or for an entry before
// 2005.10.01 the same day nine months later (the month's last day when it is shorter).
Date startkez_javaslat(Date belepdat);
// Up to 2006 the deadlines run from the entry date: each the earlier of the card's end and the
// day before the first (second) anniversary of the entry; empty when either date is empty.
Hataridok start_hataridok_belepesbol(Date belepdat, Date vege);

// The prefix default-code rule of a code box: an empty entry takes the default; otherwise the
// first row in code order whose trimmed code begins with the trimmed entry accepts it (as
// typed) and gives the notice "kod - megnev"; no such row refuses it and puts the default back.
struct KodSor {
    std::string kod, megnev;
};
struct KodDontes {
    bool elfogadva = true;
    std::string ertek;   // what the box holds afterwards
    std::string jelzes;  // the notice ("" none)
};
KodDontes alapkod(const std::vector<KodSor>& sorok, std::string_view beirt, std::string_view alap);

// The family-allowance share up to 2006: "50%" (2) is refused and "100%" (1) put back.
inline constexpr const char* k50Szazalek =
    "Az 50% már nem választható, csak a korábbi évek kompatibilitása miatt maradt a programban!";
inline bool csalkedv_tiltott(int csalkedv) { return csalkedv == 2; }

// ---- the FEOR-93 to FEOR-08 conversion (2010, 2011) ----

// One row of the translation key `feor`: an old code paired with one new code.
struct FeorPar {
    std::string feor, munkakor, feor08, munkakor08;
};
// True when the key holds any pairing (a row with an old code and a new one): a table of the
// new codes alone converts nothing, and the conversion says so instead of running.
bool feor_kulcs_van(const std::vector<FeorPar>& kulcs);
inline constexpr const char* kFeorKulcsHianyzik =
    "A feor.dbf táblában nincs FEOR-93 - FEOR-08 fordítókulcs, a konvertálás nem végezhető el!";
// The rows of the old code that pair it with a new one (trimmed codes compared whole).
std::vector<const FeorPar*> feor_jeloltek(const std::vector<FeorPar>& kulcs, std::string_view feor93);
// The first row of the old code, paired or not (an old code the key pairs with nothing stands
// in the table with an empty FEOR-08 side); nullptr for a code the table lacks.
const FeorPar* feor93_sora(const std::vector<FeorPar>& kulcs, std::string_view feor93);
// The first row of a new code, for its name; nullptr when no row pairs it.
const FeorPar* feor08_sora(const std::vector<FeorPar>& kulcs, std::string_view feor08);
// What the conversion of one employee says of an old code that the key pairs with nothing: the
// code is valid, the user picks its FEOR-08 code.
std::string feor_par_nelkul(const FeorPar& sor);

// One employee's case in the conversion of all.
enum class FeorEset { Kitoltve, Ures, NincsKulcs, Tobb, Egy };
FeorEset feor_eset(std::string_view feor93, std::string_view feor08, size_t jeloltek);

struct FeorOsszesites {
    int kitoltve = 0, ures = 0, tobb = 0, nincs_kulcs = 0, kesz = 0;
    std::vector<std::string> foglalt;  // employees held by another user: skipped, named
};
// The closing messages, each only when its count is above zero, the converted count always.
std::vector<std::string> feor_uzenetek(const FeorOsszesites& o);

// ---- list filter, multi-select, CSV ----

struct ListaSor {
    std::string nev, torzsszam, alkmin;
    Date kilepdat;
};
struct Szuro {
    bool kilepettek_elrejtese = false;
    // 1 all, 2 all but simplified employment and casual work ("60", "96"), 3 those two,
    // 4 simplified employment ("60") alone, 5 casual work ("96") alone
    int szukites = 1;
    std::string torzsszam;     // contained anywhere ("" no condition)
};
bool lathato(const Szuro& sz, const ListaSor& e, Date ma);

struct Kapcsolok {
    std::string torzsszam;
    bool kilepettek_kihagyasa = true;
    bool egyszerusitett_kihagyasa = true;
};
// The multi-select's tick rule for one employee.
bool jelolt(const Kapcsolok& k, const ListaSor& e, Date ma);

struct CsvAdat {
    std::string torzsszam, nev, beosztas, adoazon;
    int napiora = 0;
    std::string ceg_adoszam, ceg_nev;
    Date belepdat;
};
inline constexpr const char* kCsvFejlec =
    "Törzsszám;Név;Beosztás;Adóazonosító jel;Napi munkaidő;Cég adószáma;Szervezeti egység;Munkaviszony kezdete";
// One line without its line end, a text a spreadsheet would take for a formula written as text
// (platform/core/csv.h); an error text when a value holds ";", CR or LF (the format has no
// quoting), naming the employee.
std::string csv_sor(const CsvAdat& a);
std::optional<std::string> csv_hiba(const CsvAdat& a);
// The proposed file name: aktazon + "_alkalmazottak_export_" + yyyymmdd + ".csv".
std::string csv_fajlnev(std::string_view aktazon, Date ma);

}  // namespace vexo::payroll::alk
