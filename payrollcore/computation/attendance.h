#pragma once
// The month's attendance: the string of a new month built from the work calendar, the entry
// and exit dates and the suspension periods; the calendar's working days and paid holidays;
// the day counts of the payroll record recounted from the string.
//
// One code a day ("X" worked, "M" rest day, "F" paid public holiday, "S" "G" "T" "E" paid
// leave, "B" sick leave, "I" paid certified absence, "K" insurance suspended), a blank where
// the employee is not employed; the days after the month's last day are blank.

#include <string>
#include <string_view>
#include <vector>

#include "payrollcore/computation/inputs.h"
#include "payrollcore/computation/month.h"
#include "platform/core/date.h"

namespace vexo::payroll {

// One insurance-suspension period of the employee (`kiesoido`), both days included.
struct SuspensionPeriod {
    std::string kiesokod;
    Date kiesdtol, kiesdig;
};

// The attendance string of a new month: the calendar's month, every day "X" for a company
// member, the days before an entry and after an exit of this month blank, and every day of a
// suspension period that is not blank "K".
std::string new_attendance(std::string_view calendar_month, const Employee& emp, const MonthContext& ctx,
                           const std::vector<SuspensionPeriod>& periods, bool every_day = false);

// Whether the year counts every day of the month as worked for the employee: a company member,
// and in 2010 a casual worker ("60") too.
bool every_day_worked(const Employee& emp, const YearRules& year);

// Working days and paid holidays of the month by the calendar (`munkanapok`): for a company
// member the month's days and no holiday.
struct CalendarCounts {
    int n7 = 0;
    int n8 = 0;
};
CalendarCounts calendar_counts(std::string_view calendar_month, bool company_member);

// The day counts and this month's leave of the payroll record from its attendance string
// (`naposszesito`). Days after the month's last day count nowhere.
// With `codes_0708` the codes of 2007-2008, those of count_days_to_2008, and no leave of a kind.
void count_days(Ber& b, int month_days, bool codes_0708 = false);

// The day counts by the codes up to 2008 ('S' paid leave of any kind, 'T' sick pay, 'N' unpaid
// leave, 'H' unjustified absence); the leave of each kind stays as it is.
void count_days_to_2008(Ber& b, int month_days);

// The attendance of a string day by day: its code, or a blank past its end.
inline char day_code(std::string_view s, int day) {
    return day >= 1 && static_cast<size_t>(day) <= s.size() ? s[static_cast<size_t>(day) - 1] : ' ';
}

}  // namespace vexo::payroll
