#pragma once
// The rules of the payroll entry screens (`berbev09` for books of 2009 to 2020, `berbev01` up to
// 2008), plain values in and out: which employees the list shows, which buttons can be pressed
// for the selected employee, the next month to compute, the refusals, the deletion rule, and
// which form opens in which mode for a year, a button, a month and the employee. The rules that
// differ by year read the year's row of the year table (`years::Ev`), which the screen holds.
//
// The two screens are one frame: `Valtozat` says what the older one leaves out.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payrollcore/computation/person.h"
#include "platform/core/date.h"
#include "platform/core/value.h"
#include "platform/years/evtabla.h"

namespace vexo::payroll::entry {

// What differs between the two screens.
struct Valtozat {
    std::string nev;          // "berbev09" / "berbev01"
    bool szuro = true;        // the list filter's check boxes and the staff-number filter
    bool reszletek = true;    // the details panel
    bool kieso = true;        // "Kieső idő"
    bool fuggo_sorok = true;  // a deleted month takes its income lines, sheet and correction row with it
    bool f8 = true;           // "Módosítás" after F8 by right click
    bool keres_torol = true;  // "Alkalmazott törzs" clears the search box
};
const Valtozat& berbev09();
const Valtozat& berbev01();
// The screen the menu's "Béradatok" opens for the books' year (the 2021 screen is another's).
const Valtozat& valtozat_of(int year);

// The employee fields the rules and the details panel read: the personal data and the few of the
// screen's own.
struct Alkalmazott : Person {
    std::string torzsszam, jogvssz;
    int alkmvtip = 0;
    bool regitbj = false;
};

// One stored payroll record of the employee.
struct Honap {
    int ho = 0;  // 0 = pay brought forward
    std::string honev{};
    uint32_t recno = 0;
    Value bruttober{}, kifiz{};
};

// The list filter's controls.
struct Szuro {
    bool egyszerusitett = false;  // "Egyszerűsített munkavállalók megjelenítése"
    bool kilepettek = false;      // "Kilépettek megjelenítése"
    std::string torzsszam{};      // "Törzsszám:" (as typed)
};

// Whether the employee is listed under the filter; `ma` is today's date (the computer's).
bool listazva(const years::Ev& ev, const Szuro& s, const Alkalmazott& a, Date ma);

// What the selection refresh decides.
struct Allapot {
    bool szamfejtes = false, modositas = false, torles = false, hozott = false, nyomtatvanyok = false,
         kieso = false;
    int maxho = 0;  // the month of the last record, 0 for none
};
// `honapok` in month order; `ures` the list is empty.
Allapot frissites(int year, bool ures, const Alkalmazott& a, const std::vector<Honap>& honapok);

// The month "Számfejtés" and "Kieső idő" hand on.
int kovetkezo_honap(int year, const Alkalmazott& a, const std::vector<Honap>& honapok);

// The refusal of "Számfejtés" for a casual worker (title "Figyelmeztetés!"); nullopt when the
// month may be computed.
std::optional<std::string> szamfejtes_tiltas(const years::Ev& ev, const Alkalmazott& a, int honapx);
inline constexpr const char* kTiltasCim = "Figyelmeztetés!";

// "Mindig csak az utolsó hónap törölhető!" when the selected month cannot be deleted.
bool torles_tiltott(int kivalasztott, int maxho);
inline constexpr const char* kCsakUtolso = "Mindig csak az utolsó hónap törölhető!";

// Whether a deleted month clears the hours of its absence-fee correction row: in books of 2014
// on, for a month 1-12, when the employee has exactly his 18 rows (July of the year before to
// December); with any other number nothing is cleared. The row is the one of the month's
// `evhonap` (year_month of the computation).
bool tavdij_torol(const years::Ev& ev, int month, int sorok);

// A form by name and its mode (1 new, 2 modify, 3 view).
struct Urlap {
    std::string nev;
    int mod = 1;
    friend bool operator==(const Urlap&, const Urlap&) = default;
};

// The computation form of the year for a month of the employee.
std::string szamfejto(const years::Ev& ev, int month, const Alkalmazott& a);
std::string szamfejto(int year, int month, const Alkalmazott& a);  // of the row of `year`
// The pay-brought-forward form of the year.
std::string hozott_urlap(const years::Ev& ev);
// The employee register of the year.
std::string torzs_urlap(const years::Ev& ev);
std::string torzs_urlap(int year);  // of the row of `year`

// "Számfejtés": the computation of the next month, new.
Urlap szamfejtes(const years::Ev& ev, const Alkalmazott& a, int honapx);
// "Hozott bér": the pay brought forward, new.
Urlap hozott_ber(const years::Ev& ev);
// "Módosítás" on the month `ho` of the grid; `f8` the right click after F8 (every month and
// month 0 open to be changed in 2020 books, elsewhere as the click).
Urlap modositas(const years::Ev& ev, const Alkalmazott& a, int ho, int maxho, bool f8 = false);

// The six lines of the details panel; the birth-name line is left out after a search.
std::string reszletek(const Alkalmazott& a, bool keresesbol);

}  // namespace vexo::payroll::entry
