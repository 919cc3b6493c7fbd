#pragma once
// The certificates' own rules that need no table: values in, values out. The fills over the
// caller's tables (kitoltesek.h) and the screens apply them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/decimal.h"

namespace vexo::taxforms {

// ---- social-security certificate: the allowance lines -------------------------------------

// One payroll month's social-contribution-tax allowance.
struct Kedvezmeny {
    std::string kod;   // `szakedvkod`; "00" or empty: none
    std::string nev;   // `szakedvnev`
    Decimal alap, osszeg;  // `armkedv`, `rmkedv`
};
// One allowance line: its type field (code, "-", short name), base and amount.
struct KedvezmenySor {
    std::string tipus;
    Decimal alap, osszeg;
};
// The three allowance lines from the months in month order: the first two lines take one type
// each, in the order the types first occur; the third takes every further type together and
// shows the type of the last such month. The lines start as given (empty after a fill).
void kedvezmenysorok(const std::vector<Kedvezmeny>& honapok, KedvezmenySor (&sorok)[3]);

// ---- unemployment-benefit certificate: the four quarters before the exit --------------------

struct Ablak {
    Date kezdet, veg;  // the first and the last day of the four full quarters
};
// The window of an exit date: the quarter of the date one year earlier (29 February gives
// 28 February) starts it, and it runs twelve months.
Ablak negyedev_ablak(Date kilepdat);

// The month's share of insured days: the days 1..N (N the month's length, February 29 days in a
// year divisible by 4) whose code is neither blank (not employed) nor "K" (insurance
// suspended), divided by N, rounded to two decimals half away from zero.
Decimal honap_resze(std::string_view jelenlet, int ho, int ev);

// ---- employer's certificates --------------------------------------------------------------

// The sentence on the standing deductions of an employee: the amounts and percentages that are
// not zero, joined by " és " ("A munkavállaló nettó bérét 500 Ft összegű levonás terheli.").
std::string levonas_mondat(const Decimal& levo1, const Decimal& levsz1, const Decimal& levo2, const Decimal& levsz2);

// A pension fund's three lines (name; postcode, city and address; bank account), separated by
// a carriage return.
std::string penztar_sorok(std::string_view nev, std::string_view irsz, std::string_view varos, std::string_view cim,
                          std::string_view bankszla);

inline constexpr const char* kNemMagan = "Nem tagja magánnyugdíj pénztárnak";
inline constexpr const char* kNemOnkentes = "Nem tagja önkéntes nyugdíjpénztárnak";

// The thirty debt fields of the termination certificate, enabled while the debt box is ticked,
// and the box's caption.
const std::vector<std::string>& tartozas_mezok();
inline const char* tartozas_felirat(bool van) { return van ? "van" : "nincs"; }

// ---- employment-registration data sheet -----------------------------------------------------

// The name of an education code "0" to "9"; "" for any other.
std::string iskola_nev(std::string_view kod);
// The length of the working time of the weekly hours: "" for 0, "teljes munkaidő" above 35,
// else "részmunkaidő".
std::string munkaido_hossz(const Decimal& hetiora);
// The fields "Munkaviszony vége" empties (the starred ones); the numbers among them become 0.
const std::vector<std::string>& vege_urit();

// ---- registration certificate ---------------------------------------------------------------

// The layout of the registration certificate: the new one for an insurance from 1 July 2020
// or with no start date, the earlier one before.
std::string munigve_elrendezes(Date belepdat);

// ---- health-insurance income certificates ---------------------------------------------------

// The exempt-period reason of an attendance code of the years before 2009 ("T" sick pay, "N"
// unpaid leave, "H" unjustified absence); nullopt for other codes.
std::optional<std::string> tavollet_ok(char kod);
// The monthly regular income of B2: the base of the cash health-insurance contribution and of
// the private-pension-fund fee less the month's non-regular income, not below 0.
Decimal rendszeres_jovedelem(const Decimal& anyugjar3p, const Decimal& anyugjar2, const Decimal& kiegfiz);

inline constexpr const char* kJovedelemigazolas = "Jövedelemigazolás";
inline constexpr const char* kTobbMint12Idoszak =
    "A nyomtatványon csak 12 járulékfizetési kötelezettség alól mentes időtartam szerepelhet.";
inline constexpr const char* kTobbMint12Jovedelem = "A nyomtatványon csak 12 nem rendszeres jövedelem szerepelhet.";

// "f" + column and row (or month) in two digits each: mezonev(5, 7) is "f0507".
std::string mezonev(int oszlop, int sor);

// ---- the rules by the books' year `ev` ----

// A leaver of 1-10 January 2010 gets the certificate of the year before.
bool tbig_elozo_evi(int ev, Date kilepdat);
// The certificate of 2010 (`2010tbig`) in the books of 2011 and later: the layout "tbigazol11",
// the private-fund lines gone, the pension lines captioned anew.
bool tbig_2011_valtozat(int ev);
// The payroll table of a year's books: "BER.DBF" to 2009, "BER10.DBF" to 2020, "BER21.DBF".
const char* ber_tabla(int ev);
// The payroll table of the year before the books of `ev` as the certificates read it: the newer
// ones (`b2`) "BER21.DBF" from the books of 2022, else "BER10.DBF"; the older ones "BER.DBF" up to
// the books of 2010, else "BER10.DBF".
const char* elozo_ber_tabla(int ev, bool b2);
// A year's suspension periods stand in its table `kiesoido` from 2009 (before, in the attendance).
bool kiesoido_tablaban(int ev);

}  // namespace vexo::taxforms
