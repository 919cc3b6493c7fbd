#include "payroll/reference/tavdij.h"

#include <cctype>

#include "platform/core/text.h"
#include "platform/table/fields.h"
#include "shell/helpers.h"

namespace vexo::payroll {

namespace {

bool digits(std::string_view s) {
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return !s.empty();
}

// a / b × 100, 0 when b is 0.
Decimal ratio(const Decimal& a, const Decimal& b) { return b.is_zero() ? Decimal(0) : a / b * Decimal(100); }

}  // namespace

bool beszamit(std::string_view evhonap, int ev, int honapx, Date belepdat) {
    std::string s = trim(evhonap);
    if (s.size() != 6 || !digits(s)) return false;
    int y = std::stoi(s.substr(0, 4)), m = std::stoi(s.substr(4, 2));
    if (m < 1 || m > 12) return false;
    int pos = y == ev ? m + 6 : m - 6;
    int current = honapx + 6;
    if (!(pos < current && current - pos <= 6)) return false;
    auto first = Date::from_ymd(y, m, 1);
    return first && !belepdat.is_empty() && belepdat <= *first;
}

TavdijRow tavdij_row(const table::Record& r) {
    using table::number_of;
    return {table::trimmed_of(r, "evhonap"), number_of(r, "oledora"),   number_of(r, "vasarnap"),
            number_of(r, "vaspotlek"),       number_of(r, "muszakora"), number_of(r, "muszakpotl"),
            number_of(r, "ejszakora"),       number_of(r, "ejszakpotl")};
}

TavdijResult tavdij_korrekcio(const std::vector<TavdijRow>& rows, const TavdijInput& in) {
    TavdijResult r;
    r.corrected = in.akttavdijo;
    if (in.belepdat.is_empty()) return r;
    r.computed = true;
    for (const auto& row : rows) {
        if (!beszamit(row.evhonap, in.ev, in.honapx, in.belepdat)) continue;
        ++r.months;
        std::string s = trim(row.evhonap);
        r.worked_hours += row.oledora;
        r.sundays += Decimal(shell::vasarnapperhonap(std::stoi(s.substr(4, 2)), std::stoi(s.substr(0, 4))));
        r.sunday_days += row.vasarnap;
        r.shift_hours += row.muszakora;
        r.night_hours += row.ejszakora;
        r.sunday_supplements += row.vaspotlek;
        r.shift_supplements += row.muszakpotl;
        r.night_supplements += row.ejszakpotl;
    }
    r.sunday_ratio = ratio(r.sunday_days, r.sundays);
    r.shift_ratio = ratio(r.shift_hours, r.worked_hours);
    r.night_ratio = ratio(r.night_hours, r.worked_hours);
    // The thresholds compared exactly: Sundays worked × 3 against the period's Sundays,
    // supplemented hours × 10 against the hours worked × 3.
    r.sunday_met = !r.sundays.is_zero() && r.sunday_days * Decimal(3) >= r.sundays;
    r.shift_met = !r.worked_hours.is_zero() && r.shift_hours * Decimal(10) >= r.worked_hours * Decimal(3);
    r.night_met = !r.worked_hours.is_zero() && r.night_hours * Decimal(10) >= r.worked_hours * Decimal(3);
    // Every correction is spread over the hours worked, the Sunday one too.
    auto per_hour = [&](const Decimal& supplements, bool met) {
        return met && !r.worked_hours.is_zero() ? supplements / r.worked_hours : Decimal(0);
    };
    r.sunday_correction = per_hour(r.sunday_supplements, r.sunday_met);
    r.shift_correction = per_hour(r.shift_supplements, r.shift_met);
    r.night_correction = per_hour(r.night_supplements, r.night_met);
    if (in.szfejtmod == 3) {
        r.base_fee = in.alapber;
    } else if (in.havioraoszto.is_zero()) {
        return r;  // no hour divisor: the fee stands as it was handed in
    } else {
        r.base_fee = in.alapber / in.havioraoszto;
    }
    r.corrected = r.base_fee + r.sunday_correction + r.shift_correction + r.night_correction;
    return r;
}

Decimal tavdijkorrszam(const std::vector<TavdijRow>& rows, int ev, int honapx, Date belepdat) {
    TavdijInput in;
    in.ev = ev;
    in.honapx = honapx;
    in.belepdat = belepdat;
    in.szfejtmod = 3;  // the base fee does not enter the corrections
    TavdijResult r = tavdij_korrekcio(rows, in);
    if (!r.computed) return Decimal(0);
    return r.sunday_correction + r.shift_correction + r.night_correction;
}

}  // namespace vexo::payroll
