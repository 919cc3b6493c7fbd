#include "shell/periods.h"

#include <charconv>

#include "shell/helpers.h"

namespace vexo::shell {

namespace {

Date ymd(int y, int m, int d) { return Date::from_ymd(y, m, d).value_or(Date()); }

}  // namespace

const std::array<std::string_view, kPeriodCount>& idoszak_entries() {
    static constexpr std::array<std::string_view, kPeriodCount> e{
        "január",  "február",   "március",    "I. negyedév",   "április", "május",
        "június",  "II. negyedév", "július",  "augusztus",     "szeptember", "III. negyedév",
        "október", "november",  "december",   "IV. negyedév",  "Teljes év"};
    return e;
}

const std::array<std::string_view, kPeriodCount>& datumint_entries() {
    static constexpr std::array<std::string_view, kPeriodCount> e{
        "Január",  "Február",   "Március",    "I. NEGYEDÉV",   "Április", "Május",
        "Június",  "II. NEGYEDÉV", "Július",  "Augusztus",     "Szeptember", "III. NEGYEDÉV",
        "Október", "November",  "December",   "IV. NEGYEDÉV",  "Más intervallum"};
    return e;
}

Period period_of(int index, int year) {
    if (index == kPeriodCount - 1) return {ymd(year, 1, 1), ymd(year, 12, 31)};
    int quarter = index / 4;  // 0..3
    int place = index % 4;    // 0..2 a month of the quarter, 3 the quarter itself
    int first = quarter * 3 + (place == 3 ? 1 : place + 1);
    int last = quarter * 3 + (place == 3 ? 3 : place + 1);
    return {ymd(year, first, 1), ymd(year, last, Date::days_in_month(year, last))};
}

int period_year(int ev, const Date& today) { return ev >= 1 && ev <= 9999 ? ev : today.year(); }

Date month_step(const Date& d, int direction) { return d.add_months(direction < 0 ? -1 : 1); }

CalendarPage::CalendarPage(const Date& current, const Date& today)
    : current_(current.is_empty() ? today : current) {
    Date last_of_previous = current_.add_days(-current_.day());
    // The Sunday on or before it; the page starts on the Monday after.
    first_ = last_of_previous.add_days(2 - last_of_previous.dow());
}

std::string CalendarPage::header() const {
    return std::to_string(current_.year()) + ". " + honap(current_.month());
}

}  // namespace vexo::shell
