// Every shipped work calendar against the rules it is made of: weekdays are working days and
// weekends rest days, the Labour Code's public holidays are paid holidays on a weekday and rest
// days on a weekend, and the working days its decree moved. A calendar shipped for a year this
// test has no decree for fails: no calendar goes out with a swap nobody named.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>

#include "payrollcore/loader/tables.h"
#include "platform/core/date.h"
#include "shell/shipped.h"

using vexo::Date;
namespace fs = std::filesystem;

namespace {

Date ymd(int y, int m, int d) { return *Date::from_ymd(y, m, d); }

// Easter Sunday (Gregorian, anonymous algorithm).
Date easter(int y) {
    int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    int h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    int m = (a + 11 * h + 22 * l) / 451;
    int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return ymd(y, month, day);
}

std::set<Date> holidays(int y) {
    Date e = easter(y);
    std::set<Date> h = {ymd(y, 1, 1),   ymd(y, 3, 15),  e,           e.add_days(1),  ymd(y, 5, 1),
                        e.add_days(49), e.add_days(50), ymd(y, 8, 20), ymd(y, 10, 23), ymd(y, 11, 1),
                        ymd(y, 12, 25), ymd(y, 12, 26)};
    if (y >= 2017) h.insert(e.add_days(-2));  // Good Friday
    return h;
}

struct Swaps {
    std::vector<Date> worked;  // Saturdays made working days
    std::vector<Date> rest;    // weekdays made rest days
};

// The moved working days of each year's decree.
const std::map<int, Swaps>& decrees() {
    static const std::map<int, Swaps> m = {
        {2001, {{ymd(2001, 3, 10), ymd(2001, 4, 28), ymd(2001, 10, 20), ymd(2001, 10, 27), ymd(2001, 12, 22), ymd(2001, 12, 29)},
                {ymd(2001, 3, 16), ymd(2001, 4, 30), ymd(2001, 10, 22), ymd(2001, 11, 2), ymd(2001, 12, 24), ymd(2001, 12, 31)}}},
        {2002, {{ymd(2002, 8, 10), ymd(2002, 12, 28)}, {ymd(2002, 8, 19), ymd(2002, 12, 24)}}},
        {2003, {{ymd(2003, 4, 26), ymd(2003, 10, 18), ymd(2003, 12, 13)},
                {ymd(2003, 5, 2), ymd(2003, 10, 24), ymd(2003, 12, 24)}}},
        {2004, {{ymd(2004, 1, 10), ymd(2004, 12, 18)}, {ymd(2004, 1, 2), ymd(2004, 12, 24)}}},
        {2005, {{ymd(2005, 3, 19), ymd(2005, 11, 5)}, {ymd(2005, 3, 14), ymd(2005, 10, 31)}}},
        {2006, {}},  // no day moved
        {2007, {{ymd(2007, 3, 10), ymd(2007, 4, 21), ymd(2007, 10, 20), ymd(2007, 10, 27), ymd(2007, 12, 22), ymd(2007, 12, 29)},
                {ymd(2007, 3, 16), ymd(2007, 4, 30), ymd(2007, 10, 22), ymd(2007, 11, 2), ymd(2007, 12, 24), ymd(2007, 12, 31)}}},
        {2008, {{ymd(2008, 4, 26), ymd(2008, 10, 18), ymd(2008, 12, 20)},
                {ymd(2008, 5, 2), ymd(2008, 10, 24), ymd(2008, 12, 24)}}},
        // The Saturday worked for 2 January, moved from 10 January to 28 March by the amendment.
        {2009, {{ymd(2009, 3, 28), ymd(2009, 8, 29), ymd(2009, 12, 19)},
                {ymd(2009, 1, 2), ymd(2009, 8, 21), ymd(2009, 12, 24)}}},
        {2010, {{ymd(2010, 12, 11)}, {ymd(2010, 12, 24)}}},
        {2011, {{ymd(2011, 3, 19), ymd(2011, 11, 5)}, {ymd(2011, 3, 14), ymd(2011, 10, 31)}}},
        // The last pair comes from the decree of 2013.
        {2012, {{ymd(2012, 3, 24), ymd(2012, 4, 21), ymd(2012, 10, 27), ymd(2012, 11, 10), ymd(2012, 12, 15), ymd(2012, 12, 1)},
                {ymd(2012, 3, 16), ymd(2012, 4, 30), ymd(2012, 10, 22), ymd(2012, 11, 2), ymd(2012, 12, 24), ymd(2012, 12, 31)}}},
        {2013, {{ymd(2013, 8, 24), ymd(2013, 12, 7), ymd(2013, 12, 21)},
                {ymd(2013, 8, 19), ymd(2013, 12, 24), ymd(2013, 12, 27)}}},
        {2014, {{ymd(2014, 5, 10), ymd(2014, 10, 18), ymd(2014, 12, 13)},
                {ymd(2014, 5, 2), ymd(2014, 10, 24), ymd(2014, 12, 24)}}},
        {2015, {{ymd(2015, 1, 10), ymd(2015, 8, 8), ymd(2015, 12, 12)},
                {ymd(2015, 1, 2), ymd(2015, 8, 21), ymd(2015, 12, 24)}}},
        {2016, {{ymd(2016, 3, 5), ymd(2016, 10, 15)}, {ymd(2016, 3, 14), ymd(2016, 10, 31)}}},
        {2017, {}},  // no day moved
        {2018, {{ymd(2018, 3, 10), ymd(2018, 4, 21), ymd(2018, 10, 13), ymd(2018, 11, 10), ymd(2018, 12, 1), ymd(2018, 12, 15)},
                {ymd(2018, 3, 16), ymd(2018, 4, 30), ymd(2018, 10, 22), ymd(2018, 11, 2), ymd(2018, 12, 24), ymd(2018, 12, 31)}}},
        {2019, {{ymd(2019, 8, 10), ymd(2019, 12, 7), ymd(2019, 12, 14)},
                {ymd(2019, 8, 19), ymd(2019, 12, 24), ymd(2019, 12, 27)}}},
        {2020, {{ymd(2020, 8, 29), ymd(2020, 12, 12)}, {ymd(2020, 8, 21), ymd(2020, 12, 24)}}},
        {2021, {{ymd(2021, 12, 11)}, {ymd(2021, 12, 24)}}},
        {2022, {{ymd(2022, 3, 26), ymd(2022, 10, 15)}, {ymd(2022, 3, 14), ymd(2022, 10, 31)}}},
    };
    return m;
}

char expected(Date d, const std::set<Date>& hol, const Swaps& s) {
    bool weekend = d.dow() == 1 || d.dow() == 7;  // Sunday 1, Saturday 7
    if (hol.count(d)) return weekend ? 'M' : 'F';
    for (Date r : s.rest)
        if (r == d) return 'M';
    for (Date w : s.worked)
        if (w == d) return 'X';
    return weekend ? 'M' : 'X';
}

}  // namespace

TEST(ShippedCalendars, EachDayAsItsYearsRulesAndDecreeSay) {
    fs::path dir = fs::path(LEDVORA_SOURCE_DIR) / "data" / "tables";
    int checked = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().stem().string();
        if (name.rfind("napt", 0) != 0 || e.path().extension() != ".txt") continue;
        int year = std::stoi(name.substr(4));
        auto it = decrees().find(year);
        ASSERT_NE(it, decrees().end()) << name << " is shipped without the moved days of its decree in this test";
        // Every moved day is a Saturday made working or a weekday made rest.
        for (Date w : it->second.worked) EXPECT_EQ(w.dow(), 7) << w.to_string();
        for (Date r : it->second.rest) EXPECT_TRUE(r.dow() >= 2 && r.dow() <= 6) << r.to_string();
        auto t = vexo::shell::load_shipped_table(e.path());
        ASSERT_TRUE(t.ok()) << t.error().message;
        ASSERT_EQ(t->rows.size(), 1u) << name;
        ASSERT_EQ(t->fields.size(), 12u) << name;
        EXPECT_EQ(it->second.worked.size(), it->second.rest.size()) << name << ": a Saturday for every rest day";
        auto code = [&](Date d) { return t->rows[0][size_t(d.month() - 1)].text().substr(size_t(d.day() - 1), 1); };
        for (Date w : it->second.worked) EXPECT_EQ(code(w), "X") << name << " " << w.to_string() << " is worked";
        for (Date r : it->second.rest) EXPECT_EQ(code(r), "M") << name << " " << r.to_string() << " is a rest day";
        auto hol = holidays(year);
        for (int m = 1; m <= 12; ++m) {
            std::string s = t->rows[0][size_t(m - 1)].text();
            ASSERT_EQ(int(s.size()), Date::days_in_month(year, m)) << name << " month " << m;
            for (int d = 1; d <= int(s.size()); ++d)
                EXPECT_EQ(s[size_t(d - 1)], expected(ymd(year, m, d), hol, it->second))
                    << name << " " << ymd(year, m, d).to_string();
        }
        ++checked;
    }
    EXPECT_GE(checked, 1);
}

// The payroll reads a month's working days and paid holidays through the calendar reader: for
// every year with a decree here, from a data folder the shipped tables were installed into,
// each month counts as many of each as the weekdays, the holidays and the moved days make.
TEST(ShippedCalendars, MonthCountsThroughTheReader) {
    fs::path dir = fs::temp_directory_path() / ("calendar_counts_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto report = vexo::shell::install_shipped_tables(fs::path(LEDVORA_SOURCE_DIR) / "data" / "tables", dir, vexo::CodePage::Cp1250);
    for (auto& e : report.failed) ADD_FAILURE() << e.message;
    for (const auto& [year, swaps] : decrees()) {
        auto cal = vexo::payroll::load_calendar(dir, year);
        ASSERT_TRUE(cal.ok()) << year << ": " << cal.error().message;
        EXPECT_EQ(cal->table, "napt" + std::to_string(year));
        auto hol = holidays(year);
        for (int m = 1; m <= 12; ++m) {
            int work = 0, paid = 0;
            for (int d = 1; d <= Date::days_in_month(year, m); ++d) {
                char c = expected(ymd(year, m, d), hol, swaps);
                work += c == 'X';
                paid += c == 'F';
            }
            auto got = cal->month_days(m, year);
            EXPECT_EQ(got.workdays, work) << year << "." << m;
            EXPECT_EQ(got.holidays, paid) << year << "." << m;
        }
    }
    // A calendar missing from the data folder is named by the reader.
    fs::remove(dir / "napt2006.dbf");
    auto none = vexo::payroll::load_calendar(dir, 2006);
    ASSERT_FALSE(none.ok());
    EXPECT_NE(none.error().message.find("2006. évi munkarend"), std::string::npos) << none.error().message;
    fs::remove_all(dir);
}
