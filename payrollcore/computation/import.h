#pragma once
// The month's attendance and suspension periods from the downloaded time-tracking data: the
// daily codes of the employee's row (`olmzorv`) rebuild the attendance, the days marked 'K'
// become suspension periods, and the hour totals (`olmber`) price the time-based lines on the
// run after the import (ImportHours). The data comes from outside: the whole row is checked
// before anything of it is taken.

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "payrollcore/computation/attendance.h"

namespace vexo::payroll {

// One employee's row of the daily codes: per day its code first, then a 'K' day's suspension
// code.
struct DailyCodes {
    std::string torzsszam;
    std::string idoszak;  // the year's four digits first, the month's two last
    std::array<std::string, 31> nap;
};

// The downloaded staff number stands for the register's: compared on the register's twelve
// characters, trailing blanks aside; an empty number matches nothing.
bool same_staff_number(std::string_view downloaded, std::string_view register_number);
// The row is the employee's month of the bookkeeping year.
bool is_month_of(const DailyCodes& r, std::string_view torzsszam, int ev, int honapx);

// "" when the row can be imported; else what is wrong, naming the staff number and the day's
// field: a code the attendance does not know, a code after the month's last day, a 'K' day
// without a suspension code of the code table (an empty table: without a two-character code).
std::string check_daily_codes(const DailyCodes& r, int month_days, const std::set<std::string, std::less<>>& suspension_codes);
// The hour totals the payroll reads, each by its column of the hours table (`olmber`).
struct HourField {
    const char* name;
    Decimal ImportHours::*value;
};
const std::array<HourField, 12>& hour_fields();
// "" when every hour total is a number, none negative and none more than the month's
// `month_days` days hold (24 hours each); else the message naming the staff number and the field.
std::string check_hours(const ImportHours& h, std::string_view torzsszam, int month_days = 31);

// The new attendance: a blank code a rest day where the employee is employed (blank where the
// current attendance is blank), "P" a rest day, any other code as it is; the days after the
// month's last day blank.
std::string imported_attendance(const DailyCodes& r, std::string_view current, int month_days);

// What the 'K' days do to the employee's periods, day by day: a day a period covers adds
// nothing, a day after a period of the same code ending the day before lengthens it, any other
// day starts a one-day period. `index` is the period's place in `existing`, -1 for a new one;
// each period changed or added is listed once with its final days.
struct PeriodChange {
    int index = -1;
    SuspensionPeriod period;
};
std::vector<PeriodChange> plan_periods(const DailyCodes& r, const MonthContext& ctx,
                                       const std::vector<SuspensionPeriod>& existing);

}  // namespace vexo::payroll
