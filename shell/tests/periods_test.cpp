#include "shell/periods.h"
#include "platform/years/evtabla.h"

#include <gtest/gtest.h>

using namespace vexo;
using namespace vexo::shell;

namespace {

Date d(int y, int m, int day) { return *Date::from_ymd(y, m, day); }

}  // namespace

TEST(Periods, SeventeenPeriodsOfALeapAndACommonYear) {
    struct Case {
        int index;
        const char* name;
        int first_month, last_month, last_day_2012, last_day_2014;
    };
    const Case cases[] = {
        {0, "január", 1, 1, 31, 31},          {1, "február", 2, 2, 29, 28},
        {2, "március", 3, 3, 31, 31},         {3, "I. negyedév", 1, 3, 31, 31},
        {4, "április", 4, 4, 30, 30},         {5, "május", 5, 5, 31, 31},
        {6, "június", 6, 6, 30, 30},          {7, "II. negyedév", 4, 6, 30, 30},
        {8, "július", 7, 7, 31, 31},          {9, "augusztus", 8, 8, 31, 31},
        {10, "szeptember", 9, 9, 30, 30},     {11, "III. negyedév", 7, 9, 30, 30},
        {12, "október", 10, 10, 31, 31},      {13, "november", 11, 11, 30, 30},
        {14, "december", 12, 12, 31, 31},     {15, "IV. negyedév", 10, 12, 31, 31},
        {16, "Teljes év", 1, 12, 31, 31},
    };
    static_assert(std::size(cases) == kPeriodCount);
    for (const auto& c : cases) {
        EXPECT_EQ(idoszak_entries()[c.index], c.name);
        Period p12 = period_of(c.index, 2012), p14 = period_of(c.index, 2014);
        EXPECT_EQ(p12.tol, d(2012, c.first_month, 1)) << c.name;
        EXPECT_EQ(p12.ig, d(2012, c.last_month, c.last_day_2012)) << c.name;
        EXPECT_EQ(p14.tol, d(2014, c.first_month, 1)) << c.name;
        EXPECT_EQ(p14.ig, d(2014, c.last_month, c.last_day_2014)) << c.name;
    }
    EXPECT_EQ(datumint_entries()[1], "Február");
    EXPECT_EQ(datumint_entries()[15], "IV. NEGYEDÉV");
    EXPECT_EQ(datumint_entries()[16], "Más intervallum");
}

TEST(Periods, FebruaryOfACenturyYearEndsOnADayThatExists) {
    EXPECT_EQ(period_of(1, 2100).ig, d(2100, 2, 28));
    EXPECT_EQ(period_of(1, 2000).ig, d(2000, 2, 29));
}

TEST(Periods, YearOfTheBooksOrOfToday) {
    EXPECT_EQ(period_year(2012, d(2020, 5, 5)), 2012);
    EXPECT_EQ(period_year(0, d(2020, 5, 5)), 2020);
    EXPECT_EQ(period_year(-4, d(2020, 5, 5)), 2020);
}

TEST(Calendar, MonthStepsKeepTheDayOrTakeTheMonthsLast) {
    struct Case {
        Date from;
        int direction;
        Date to;
    };
    const Case cases[] = {
        {d(2014, 3, 31), -1, d(2014, 2, 28)}, {d(2012, 3, 31), -1, d(2012, 2, 29)},
        {d(2014, 12, 15), +1, d(2015, 1, 15)}, {d(2014, 1, 31), +1, d(2014, 2, 28)},
        {d(2014, 1, 15), -1, d(2013, 12, 15)}, {d(2014, 5, 31), +1, d(2014, 6, 30)},
        {d(2014, 3, 15), -1, d(2014, 2, 15)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(month_step(c.from, c.direction), c.to) << c.from.to_string() << " " << c.direction;
}

TEST(Calendar, PageOfMarch2014) {
    CalendarPage page(d(2014, 3, 15), d(2020, 1, 1));
    EXPECT_EQ(page.header(), "2014. március");
    EXPECT_EQ(page.day(1), d(2014, 2, 24));  // the Monday before March 1, a Saturday
    EXPECT_FALSE(page.in_month(1));
    EXPECT_EQ(page.day(6), d(2014, 3, 1));
    EXPECT_TRUE(page.in_month(6));
    EXPECT_EQ(page.day(36), d(2014, 3, 31));
    for (int i = 37; i <= 42; ++i) {
        EXPECT_EQ(page.day(i), d(2014, 4, i - 36));
        EXPECT_FALSE(page.in_month(i));
    }
    EXPECT_EQ(page.current_button(), 20);
    for (int i = 1; i <= 42; i += 7) EXPECT_EQ(page.day(i).dow(), 2) << i;  // every row starts on Monday
}

TEST(Calendar, AMonthStartingOnMondayStartsOnTheFirstButton) {
    CalendarPage page(d(2014, 9, 30), Date());
    EXPECT_EQ(page.day(1), d(2014, 9, 1));
    EXPECT_EQ(page.header(), "2014. szeptember");
}

TEST(Calendar, AnEmptyDateStartsOnToday) {
    CalendarPage page(Date(), d(2014, 8, 20));
    EXPECT_EQ(page.current(), d(2014, 8, 20));
}
