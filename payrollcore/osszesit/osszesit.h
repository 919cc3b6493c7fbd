#pragma once
// The yearly payroll summary `ber1`: one record that holds, for one employee, the year's totals
// of the payroll record fields, as the print list and the forms it opens read them.
//
// Three ways of summing, each a table of rules (summary field, what it takes from which table,
// in which books), never code of its own:
//
//   Mind      `osszesit`: every payroll record of the employee, month 0 (pay brought in) too;
//   Honapok   `osszesithbn`: months 1 to 12 only, with the contribution pairs added together;
//   Igazolas  the annual income certificate's own summing of one legal relationship (months 1 to
//             12, every field of the same name, `kedv25eva` too).
//
// A rule applies when the bookkeeping year `kev` (compared as text) lies in its range. A source
// field the year's payroll table lacks counts 0. The fill through the tables is
// payrollcore/loader/osszesito.h's.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/decimal.h"

namespace vexo::payroll::printlist {

enum class Osszesites { Mind, Honapok, Igazolas };

// The procedure's name as the print list knows it ("osszesit", "osszesithbn", "igazolas").
std::string_view osszesites_neve(Osszesites o);

// A field of the summary: its name, type and width (no decimals).
struct Ber1Mezo {
    std::string_view nev;
    char tipus;
    int hossz;
};
// The fields of the summary, in order (168: `sorsz` to `kedv25eva`, `összeslev` with its ö).
std::span<const Ber1Mezo> ber1_mezoi();
inline constexpr size_t kBer1Mezok = 168;
// A field's position in ber1_mezoi(); -1 when it is not a summary field.
int ber1_mezo(std::string_view nev);

// One rule of a way of summing.
struct Szabaly {
    enum class Mod {
        Osszeg,      // the sum of the source fields
        Hozott,      // `adojov`: month 0 adds its `hozaji`, a month 1 to 12 adds 1 when its flag is on
        Legnagyobb,  // the largest value of the source field over the months
    };
    enum class Tabla { Ber, Berjov };
    std::string mezo;                 // the summary field
    Mod mod = Mod::Osszeg;
    Tabla tabla = Tabla::Ber;
    std::vector<std::string> forras;  // the source fields
    int tol = 0, ig = 0;              // the books from `tol` up to, not including, `ig`; 0 open

    bool ervenyes(int ev) const { return (!tol || ev >= tol) && (!ig || ev < ig); }
};

struct Szabalyok {
    bool ho0 = false;  // month 0 is summed
    std::vector<Szabaly> sorok;
};

// The rule table of a way of summing.
const Szabalyok& szabalyok(Osszesites o);

// The sums of one fill, by position in ber1_mezoi().
using Osszeg = std::array<Decimal, kBer1Mezok>;

// What a fill counts of the employee's payroll records on its way through them.
struct Honapszam {
    int honapok = 0;   // records of months 1 to 12
    int fizetett = 0;  // of them with `bruttober` above 0
    bool ho0 = false;  // a record of month 0 (pay brought in)
    Decimal hozaji;    // the `hozaji` of the first one
};

}  // namespace vexo::payroll::printlist
