#pragma once
// The depreciation rules of the fixed assets on plain values: no tables, no Qt. Every form of
// the asset register calls them:
//   - the write-off plan from the yearly rate or from the useful life (expected end of
//     write-off, the last day of depreciation);
//   - the period depreciation of an asset up to a charge date, day by day;
//   - the re-roll that derives an asset's gross value, depreciation and net value from its
//     value-change lines, and the lines' running values;
//   - the date check of the value-change dialogs, with the date each step corrects to;
//   - what the yearly run, its undo and the year list do with one asset or line.
//
// Amounts are whole forints in exact decimals (rounded half away from zero where a rule
// rounds); days are calendar days, both ends counted.
//
//     Terv t = terv_kulcsbol(2, Decimal(20), *Date::parse("2014.03.05"));  // 5.00, 2019.03.04
//     Idoszak p = idoszaki_ecs(eszkoz, &sorok.back(), ev_vege(2014));       // 165 389

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/decimal.h"

namespace vexo::assets {

// The texts of the lines the program writes itself.
inline constexpr const char* kBeszerzes = "Beszerzés";
inline constexpr const char* kEcsElszamolasa = "ÉCS elszámolása";

// Asset types (`tipus`).
inline constexpr int kImmaterialis = 1;
inline constexpr int kTargyi = 2;
inline constexpr int kKisErteku = 3;  // small-value: written off in full when put into use

// One value-change line of an asset.
struct Sor {
    Date datum;
    std::string megnev;
    Decimal brutto;   // change of the gross value on that date
    Decimal ecs;      // depreciation charged by the line
    Decimal obrutto;  // gross value after the line (the re-roll sets the three)
    Decimal oecs;     // accumulated depreciation after the line
    Decimal netto;    // net value after the line
    uint32_t recno = 0;  // the line's record: the order of writing among lines of one date
};

// What the rules read of an asset and what the re-roll sets.
struct Eszkoz {
    std::string leltszam;
    int tipus = kTargyi;
    Decimal lekulcs;  // yearly rate, per cent
    Decimal leido;    // useful life, years
    Date uzembedat;   // commissioning date: depreciation runs from this day
    Date nullaradat;  // expected end of write-off (empty: none)
    Date utelszdat;   // the day the net value became zero (empty while it is not)
    Decimal brutto, eddigelsz, idenelsz, netto;
};

// 31 December of the year.
Date ev_vege(int ev);
// The date `evek` years after `d`, same month and day; after a 29 February in a year without
// one, 1 March. Empty when `d` is empty or the year falls outside 1..9999.
Date evekkel(Date d, int evek);
// The later and the earlier of two dates (an empty date is earlier than every date).
inline Date kesobbi(Date a, Date b) { return a < b ? b : a; }
inline Date korabbi(Date a, Date b) { return a < b ? a : b; }

// The write-off plan: useful life, rate, expected end, and for a small-value asset the
// written-off date.
struct Terv {
    Decimal leido;
    Decimal lekulcs;
    Date nullaradat;
    bool teljes = false;  // small-value: written off on the commissioning date
    Date utelszdat;       // that date, when `teljes`
};
// From the rate: type 3 is written off on its commissioning date with rate and life 0; rate 0
// gives life 0 and no end; otherwise life := 100 / rate (two decimals) and the end is the day
// before the date the whole years of the life after commissioning, plus 365 times the fraction
// (two decimals) in days, rounded to whole days. No commissioning date gives no end.
Terv terv_kulcsbol(int tipus, const Decimal& lekulcs, Date uzembedat);
// From the useful life: rate := 100 / life (two decimals), end := the day before the date the
// life rounded to whole years (halves up) after commissioning. Life 0 gives rate 0 and no end;
// type 3 follows terv_kulcsbol.
Terv terv_idobol(int tipus, const Decimal& leido, Date uzembedat);
// Why a plan of an asset of that type commissioned on that date cannot stand, its columns apart:
// a rate with a commissioning date and no expected end (the end falls after the year 9999), or an
// end before the commissioning date (a useful life that rounds to no whole year). nullopt when it
// can.
std::optional<std::string> terv_hiba(const Terv& p, int tipus, Date uzembedat);

// The period depreciation of an asset up to the charge date T, from its latest line.
struct Idoszak {
    bool terhel = false;  // days to charge (K above 0) and an expected end: a charge is due
    Date kezdet;          // S: the later of the latest line's date and the commissioning date
    Date elso;            // F: the first day to charge
    int64_t hatralevo = 0;  // R: days from F to the expected end, both counted
    int64_t napok = 0;      // K: days from F to T, both counted
    Decimal osszeg;         // net value / R * K, whole forints; 0 when nothing is due
};
// `utolso` is the asset's latest line (nullptr: it has none). Nothing is due without an
// expected end, without a first day, or when K or R is 0 or less.
Idoszak idoszaki_ecs(const Eszkoz& e, const Sor* utolso, Date T);

// The re-roll: the lines' running values and the asset's gross value, earlier depreciation
// (charged before 1 January of the bookkeeping year `ev`), the year's depreciation, net
// value and written-off date (the latest line's date when the net value is 0), all from the
// lines in their order. An asset without lines gets 0 everywhere and no written-off date.
void gongyolit(Eszkoz& e, std::vector<Sor>& sorok, int ev);
// Puts the lines in their order: by date, lines of one date in the order written (record
// number; a line not written yet, 0, after the others).
void sorrendbe(std::vector<Sor>& sorok);

// The date check of the value-change dialogs.
inline constexpr const char* kDatumCim = "Nem megfelelő dátum!";
inline constexpr const char* kIdorendHiba = "Csak időrendi sorrendbe lehet felvinni a tételeket!";
inline constexpr const char* kKesobbiEvHiba = "Az adott könyvelési évnél későbbi adatot nem vihet fel!";
inline constexpr const char* kNullaraHiba = "Az eszköz már előbb le fog íródni nullára!";
inline constexpr const char* kLeirasVegeFigyelmeztetes =
    "Amennyiben változott az eszköz használhatóságának ideje, módosítsa a leírás végét!";
inline constexpr const char* kFigyelmeztetesCim = "Figyelmeztetés";
// An empty date box: no date to check or to write.
inline constexpr const char* kUresDatumHiba = "Adja meg a dátumot!";

struct Datell {
    bool rendben = true;
    std::string uzenet;  // the failing step's warning, or the notice of step 4 ("" none)
    std::string cim;     // its title
    Date javitott;       // the corrected date of a failing step
};
// Steps: a date before the latest line's; a date in a year after `ev`; a date after the
// asset's expected end, or its written-off date when that is set and earlier (an asset
// without an expected end fails with every date, corrected to the empty date); then, with
// `negyedik` and a gross change that is not 0, the notice about the end of write-off, passing.
Datell datell(Date D, const Eszkoz& e, const Sor* utolso, int ev, bool negyedik, const Decimal& brutto_valtozas);

// The yearly run for the year `ev`, for one asset.
struct Futas {
    bool figyelembe = false;  // counted as considered: types 1 and 2 with a rate
    bool terhelt = false;     // a line is written (also with the amount 0)
    Date datum;               // T: the earlier of 31 December and the expected end
    Decimal osszeg;
};
Futas futas(const Eszkoz& e, const Sor* utolso, int ev);
// The undo of the year `ev`: whether the asset's latest line is the charge of that run (its
// date, or the commissioning date when later, is the run's charge date in that year, and it
// charges depreciation). Only types 1 and 2.
bool visszavonando(const Eszkoz& e, const Sor* utolso, int ev);
// Whether the undo re-rolls the asset (types 1 and 2).
inline bool visszavonas_gorget(const Eszkoz& e) { return e.tipus == kImmaterialis || e.tipus == kTargyi; }
// The year list: lines of the year that charge depreciation, except those whose charge is their
// gross change (the purchase line of a small-value asset); right after an undo those too.
bool evlistaban(const Sor& s, int ev, bool visszavonas_utan);

}  // namespace vexo::assets
