#pragma once
// The print list's rules that need no table: the pay values it hands to the certificates
// (`thber`, `thszja`, `utber`) and the checks before the statistical return KSH 1405.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/decimal.h"

namespace vexo::payroll::printlist {

// One payroll record of the employee as the pay values read it.
struct HaviBer {
    int ho = 0;
    Decimal bruttober, kiegfiz, fizszja;
};

struct BerErtekek {
    Decimal thber;   // the partial-month pay of the exit month, else 0
    Decimal thszja;  // the income tax paid in that month, else 0
    Decimal utber;   // the pay of the last full month
};

// The pay values from the employee's payroll records (any order) and exit date, in the books of
// `kev`:
//   utber  gross less supplementary pay of the last record in month order (0 without records);
//   an exit in the books' year that is not the last day of its month: thber and thszja from the
//   exit month's record (0 without it); utber from the month before it when that record exists,
//   0 for an exit in January.
BerErtekek ber_ertekek(const std::vector<HaviBer>& honapok, Date kilepdat, int ev);

// What the employee's data say against the KSH 1405 return, in the order the checks run; nullopt
// when the form may open.
struct Ksh1405Adatok {
    int ev = 0;  // the books' year
    std::string alkmin;  // employment-quality code
    Date belepdat, kilepdat;
    bool oktoberi = false;  // the employee has a payroll record of month 10
};
std::optional<std::string> ksh1405_akadaly(const Ksh1405Adatok& a);
inline constexpr const char* kKsh1405Cim = "KSH 1405";

}  // namespace vexo::payroll::printlist
