#pragma once
// Periods of a bookkeeping year and the month calendar, shared by the period chooser of the
// class library, the period and month dialogs and the calendar dialog.

#include <array>
#include <string>
#include <string_view>

#include "platform/core/date.h"

namespace vexo::shell {

// The 17 periods in list order: the months, each quarter after its third month, and last
// the whole year.
inline constexpr int kPeriodCount = 17;
struct Period {
    Date tol;
    Date ig;
};
// Period `index` (0..16) of `year`: a month from its first to its last day, a quarter from
// the first day of its first month to the last day of its third, the last entry the year.
Period period_of(int index, int year);

// The entries as the period dialog lists them ("január" ... "IV. negyedév", "Teljes év")
// and as the period chooser lists them ("Január" ... "IV. NEGYEDÉV", "Más intervallum").
const std::array<std::string_view, kPeriodCount>& idoszak_entries();
const std::array<std::string_view, kPeriodCount>& datumint_entries();

// The year the periods are built for: the books' year `ev` when there is one (1 to 9999), else
// the year of today.
int period_year(int ev, const Date& today);

// The same day number in the previous (-1) or the next (+1) month, the day taken back to
// the month's last day where the month is shorter (March 31 steps back to February 28).
Date month_step(const Date& d, int direction);

// One page of the month calendar: 42 days in six weeks from Monday, holding the whole month
// of the current date.
class CalendarPage {
public:
    static constexpr int kDays = 42;
    // The page of `current`; an empty date stands for `today`.
    CalendarPage(const Date& current, const Date& today);

    const Date& current() const { return current_; }
    // The date of day button i, 1..42.
    Date day(int i) const { return first_.add_days(i - 1); }
    // Whether button i lies in the month of the current date.
    bool in_month(int i) const { return day(i).month() == current_.month(); }
    // The button of the current date.
    int current_button() const { return current_.julian() - first_.julian() + 1; }
    // "2014. március"
    std::string header() const;

private:
    Date current_;
    Date first_;
};

}  // namespace vexo::shell
