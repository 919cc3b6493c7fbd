#pragma once
// The absence fee (távolléti díj) correction: the hourly fee raised by the Sunday, shift and
// night supplements the employee regularly earned in the reference period, the six calendar
// months before the month computed (back into July to December of the previous year), without
// the months that began before the entry. Pure: the month rows in, the sums, ratios and
// corrections out, unrounded. The form `bertavdijkorr` shows it (bertavdijkorr.h) and the
// payroll computation takes the same corrections through `tavdijkorrszam`.
//
// Thresholds are inclusive: one third of the period's Sundays, 30 % of the hours worked. A
// ratio whose denominator is 0 is 0, and so is its correction; without an entry date or, for a
// monthly-paid employee, with an hour divisor of 0, the fee handed in comes back unchanged.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "platform/table/record.h"

namespace vexo::payroll {

// One month row of `tavdijkorr`.
struct TavdijRow {
    std::string evhonap;  // four-digit year and two-digit month
    Decimal oledora, vasarnap, vaspotlek, muszakora, muszakpotl, ejszakora, ejszakpotl;
};
// A record of the correction table `tavdijkorr`: its month trimmed, its hours and supplements.
TavdijRow tavdij_row(const table::Record& r);

// Whether a row belongs to the reference period of month `honapx` of the book year `ev`.
bool beszamit(std::string_view evhonap, int ev, int honapx, Date belepdat);

struct TavdijInput {
    int ev = 0;
    int honapx = 1;
    Date belepdat;
    int szfejtmod = 1;       // 3: hourly wage
    Decimal alapber;         // monthly base pay, or the hourly wage in mode 3
    Decimal havioraoszto;    // the month's hour divisor
    Decimal akttavdijo;      // the month's absence fee as it stands
};

struct TavdijResult {
    bool computed = false;   // false without an entry date
    int months = 0;
    Decimal worked_hours, sundays;
    Decimal sunday_days, shift_hours, night_hours;
    Decimal sunday_supplements, shift_supplements, night_supplements;
    Decimal sunday_ratio, shift_ratio, night_ratio;                  // per cent
    Decimal sunday_correction, shift_correction, night_correction;  // forints per hour
    Decimal base_fee;
    Decimal corrected;       // the fee handed back
    bool sunday_met = false, shift_met = false, night_met = false;  // at or above the threshold
};

TavdijResult tavdij_korrekcio(const std::vector<TavdijRow>& rows, const TavdijInput& in);

// The payroll computation's own correction: the three corrections per hour added (0 without
// an entry date).
Decimal tavdijkorrszam(const std::vector<TavdijRow>& rows, int ev, int honapx, Date belepdat);

}  // namespace vexo::payroll
