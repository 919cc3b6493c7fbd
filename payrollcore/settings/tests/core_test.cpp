#include "payrollcore/settings/core.h"
#include "platform/years/evtabla.h"

#include <gtest/gtest.h>

using vexo::Decimal;
using namespace vexo::payroll;

namespace {

Decimal D(const char* s) { return Decimal::parse(s).value_or(Decimal::invalid()); }

}  // namespace

TEST(YearTables, EachYearFindsItsTablesAndForms) {
    struct Case {
        const char* kev;
        const char* form;
        const char* status;
        const char* berbeall;
        const char* szjasav;
        const char* szjasav2;
        const char* csalkedv;
        const char* alkmv;
    } cases[] = {
        {"1999", "berbeall", "berstat", "berbea01", "szjas01", "", "csalk01", ""},
        {"2000", "berbeall", "berstat", "berbea01", "szjas01", "", "csalk01", ""},
        {"2003", "berbeall", "berstat", "berbea03", "szjas03", "", "csalk03", ""},
        {"2005", "berbea04", "berstat", "berbea05", "szjas05", "", "csalk05", ""},
        {"2006", "berbea06", "berstat", "berbea06", "szjas06", "", "csalk06", ""},
        {"2008", "berbea07", "berstat", "berbea08", "szjas08", "", "csalk08", ""},
        {"2009", "berbea09", "berstat", "berbea09", "szjas09", "szjas0907", "csalk09", "alkmv09"},
        {"2010", "berbea10", "berstat10", "berbea10", "szjas10", "", "csalk10", "alkmv09"},
        {"2011", "berbea11", "berstat10", "berbea11", "", "", "csalk11", ""},
        {"2012", "berbea12", "berstat10", "berbea12", "", "", "csalk12", ""},
        {"2013", "berbea12", "berstat10", "berbea13", "", "", "csalk12", ""},
        {"2015", "berbea12", "berstat10", "berbea15", "", "", "csalk12", ""},
        {"2016", "berbea12", "berstat10", "berbea16", "", "", "csalk16", ""},
        {"2019", "berbea12", "berstat10", "berbea19", "", "", "csalk19", ""},
        {"2020", "berbea20", "berstat20", "berbea20", "", "", "", ""},
    };
    for (const auto& c : cases) {
        auto t = year_tables(vexo::years::evszam(c.kev));
        ASSERT_TRUE(t.has_value()) << c.kev;
        EXPECT_EQ(t->form, c.form) << c.kev;
        EXPECT_EQ(t->statusform, c.status) << c.kev;
        EXPECT_EQ(t->berbeall, c.berbeall) << c.kev;
        EXPECT_EQ(t->szjasav, c.szjasav) << c.kev;
        EXPECT_EQ(t->szjasav2, c.szjasav2) << c.kev;
        EXPECT_EQ(t->csalkedv, c.csalkedv) << c.kev;
        EXPECT_EQ(t->alkmv, c.alkmv) << c.kev;
    }
    EXPECT_EQ(year_tables(2000)->year, 2000);
    for (const char* bad : {"", "20", "20a4", "20145"}) EXPECT_FALSE(year_tables(vexo::years::evszam(bad)).has_value()) << bad;
}

// Every year from 1990 to 2030 keeps the tables it reads: the settings record of its own year
// (2001's before 2001), the income-tax brackets to 2010 (a second table from July 2009), the
// family allowances to 2019 (one table for 2012-2015), the stamp bands of 2009 and 2010, the
// calendar of 2001 to 2022 (the nearest one outside them).
TEST(YearTables, EveryYearKeepsItsTables) {
    auto yy = [](int y) { return std::to_string(y).substr(2); };
    for (int y = 1990; y <= 2030; ++y) {
        const std::string kev = std::to_string(y);
        const int ty = y < 2001 ? 2001 : y;
        auto t = year_tables(vexo::years::evszam(kev));
        ASSERT_TRUE(t.has_value()) << y;
        EXPECT_EQ(t->year, y);
        EXPECT_EQ(t->berbeall, "berbea" + yy(ty)) << y;
        EXPECT_EQ(t->szjasav, ty <= 2010 ? "szjas" + yy(ty) : "") << y;
        EXPECT_EQ(t->szjasav2, y == 2009 ? "szjas0907" : "") << y;
        EXPECT_EQ(t->csalkedv, ty >= 2012 && ty <= 2015 ? "csalk12" : ty <= 2019 ? "csalk" + yy(ty) : "") << y;
        EXPECT_EQ(t->alkmv, y == 2009 || y == 2010 ? "alkmv09" : "") << y;
        EXPECT_EQ(calendar_table(vexo::years::evszam(kev)), "napt" + std::to_string(ty > 2022 ? 2022 : ty)) << y;
    }
}

TEST(YearTables, CalendarClampsToTheShippedYears) {
    EXPECT_EQ(calendar_table(1999), "napt2001");
    EXPECT_EQ(calendar_table(2001), "napt2001");
    EXPECT_EQ(calendar_table(2014), "napt2014");
    EXPECT_EQ(calendar_table(2022), "napt2022");
    EXPECT_EQ(calendar_table(2023), "napt2022");
    EXPECT_FALSE(calendar_table(0).has_value());
}

TEST(Szazalek, RoundsHalfAwayFromZero) {
    struct Case { const char* base; const char* rate; const char* out; } cases[] = {
        {"101500", "8.5", "8628"},    // 8 627.5
        {"-101500", "8.5", "-8628"},  // a negative base rounds away from zero too
        {"300000", "10", "30000"},
        {"1", "50", "1"},             // 0.5
        {"1", "49.99", "0"},
        {"0", "27", "0"},
        {"123456", "0", "0"},
        {"99999", "99.99", "99989"},  // 99 989.0001
    };
    for (const auto& c : cases) EXPECT_EQ(szazalek(D(c.base), D(c.rate)), D(c.out)) << c.base << " " << c.rate;
}

TEST(BracketTax, FirstBandThatHoldsTheBase) {
    // Bands as shipped tables write them: each band starts one forint above the last.
    std::vector<Bracket> two = {{D("1"), D("5000000"), D("17"), D("0")},
                                {D("5000001"), D("9999999999"), D("32"), D("850000")}};
    struct Case { const char* base; const char* tax; } cases[] = {
        {"1000000", "170000"},
        {"5000000", "850000"},   // the upper bound belongs to its band
        {"5000001", "850000"},   // 0.32 of one forint rounds away
        {"5000002", "850001"},   // 0.64
        {"6000000", "1170000"},
        {"0", "0"},              // below every band
        {"-5", "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(bracket_tax(two, D(c.base)), D(c.tax)) << c.base;

    // A band starting at 0 counts the base plus one forint: (b - tol + 1) x rate.
    std::vector<Bracket> from_zero = {{D("0"), D("1000"), D("10"), D("0")}};
    EXPECT_EQ(bracket_tax(from_zero, D("999")), D("100"));
    EXPECT_EQ(bracket_tax(from_zero, D("994")), D("100"));  // 99.5
    EXPECT_EQ(bracket_tax(from_zero, D("993")), D("99"));   // 99.4

    // Overlapping rows: the earlier row in table order wins.
    std::vector<Bracket> overlap = {{D("1"), D("200"), D("10"), D("0")}, {D("100"), D("300"), D("50"), D("7")}};
    EXPECT_EQ(bracket_tax(overlap, D("150")), D("15"));
    EXPECT_EQ(bracket_tax(overlap, D("250")), D("83"));  // 151 x 50 % = 75.5 -> 76, + 7
    EXPECT_EQ(bracket_tax({}, D("150")), D("0"));
}

TEST(Szjaszam, UnroundedTaxOfAWholeForintBaseAndTheLastRowGoesOn) {
    // A table that ends short of the bases it meets: the top rate carries on above it.
    std::vector<Bracket> t = {{D("1"), D("1700000"), D("18"), D("0")},
                              {D("1700001"), D("5000000"), D("36"), D("306000")}};
    struct Case { const char* base; const char* tax; } cases[] = {
        {"0", "0"},
        {"-120000", "0"},
        {"1001", "180.18"},            // not rounded
        {"1000.5", "180.18"},          // the base is rounded first: 1001
        {"1000.4", "180"},
        {"1700000", "306000"},         // upper bound in its own row
        {"1700000.6", "306000.36"},    // would fall between the rows unrounded
        {"1700001", "306000.36"},
        {"5000000", "1494000"},
        {"6000000", "1854000"},        // above the last row: 306 000 + 4 300 000 x 36 %
    };
    for (const auto& c : cases) EXPECT_EQ(szjaszam(t, D(c.base)), D(c.tax)) << c.base;
    EXPECT_EQ(szjaszam({}, D("5000")), D("0"));
}

TEST(Szjaszam, FaultyTablesAreNamed) {
    const std::vector<Bracket> sound = {{D("1"), D("100"), D("10"), D("0")}, {D("101"), D("200"), D("20"), D("10")}};
    EXPECT_FALSE(bracket_table_fault(sound, "szjas09").has_value());
    struct Case { std::vector<Bracket> rows; const char* says; } cases[] = {
        {{}, "sorai üresek, egy sáv sincs kitöltve"},
        {{{D("0"), D("100"), D("10"), D("0")}}, "nem 1 forinttól indul"},
        {{{D("1"), D("100"), D("10"), D("0")}, {D("102"), D("200"), D("20"), D("10")}}, "1. és 2. sora között"},
        {{{D("1"), D("100"), D("10"), D("0")}, {D("100"), D("200"), D("20"), D("10")}}, "átfedés"},
        {{{D("1"), D("100"), D("10"), D("0")}, {D("101"), D("50"), D("20"), D("10")}}, "2. sorának felső határa"},
    };
    for (const auto& c : cases) {
        auto fault = bracket_table_fault(c.rows, "szjas09");
        ASSERT_TRUE(fault.has_value()) << c.says;
        EXPECT_NE(fault->find("szjas09"), std::string::npos) << *fault;
        EXPECT_NE(fault->find(c.says), std::string::npos) << *fault;
    }
}

TEST(FamilyAllowance, RowByPositionTimesDependants) {
    std::vector<FamilyRow> rows = {{D("1"), D("62500")}, {D("2"), D("62500")}, {D("3"), D("206250")}};
    struct Case { int n; const char* out; } cases[] = {
        {0, "0"}, {-1, "0"}, {1, "62500"}, {2, "125000"}, {3, "618750"}, {4, "825000"}, {7, "1443750"},
    };
    for (const auto& c : cases) EXPECT_EQ(csalkedv(rows, c.n), D(c.out)) << c.n;
    // The row is picked by its position, not by the number of children it says it is for.
    std::vector<FamilyRow> mislabelled = {{D("3"), D("100")}, {D("1"), D("200")}, {D("2"), D("300")}};
    EXPECT_EQ(csalkedv(mislabelled, 1), D("100"));
    EXPECT_EQ(csalkedv(mislabelled, 5), D("1500"));
    // A table without the row gives nothing.
    EXPECT_EQ(csalkedv({{D("1"), D("100")}}, 2), D("0"));
}

TEST(StampBand, EnclosingBandOrRefused) {
    std::vector<StampBand> bands = {{D("1000"), D("2000"), D("100")},
                                    {D("2001"), D("4000"), D("300")},
                                    {D("4500"), D("6000"), D("500")}};
    struct Case { const char* pay; std::optional<const char*> stamp; } cases[] = {
        {"999", std::nullopt},   // below the first band
        {"1000", "100"},
        {"2000", "100"},         // upper bound inclusive
        {"2001", "300"},
        {"4200", std::nullopt},  // between two bands
        {"6000", "500"},
        {"6001", std::nullopt},  // above the last band
    };
    for (const auto& c : cases) {
        auto got = stamp_value(bands, D(c.pay));
        if (!c.stamp) {
            EXPECT_FALSE(got.has_value()) << c.pay;
        } else {
            ASSERT_TRUE(got.has_value()) << c.pay;
            EXPECT_EQ(*got, D(*c.stamp)) << c.pay;
        }
    }
    EXPECT_FALSE(stamp_value({}, D("1500")).has_value());
}

TEST(YearSettings, MissingFieldReadsAsZero) {
    YearSettings s;
    s.numbers["nyj3p"] = D("1.5");
    s.flags["minvalljar"] = true;
    EXPECT_TRUE(s.has("nyj3p"));
    EXPECT_TRUE(s.has("minvalljar"));
    EXPECT_FALSE(s.has("kkbjarsz"));
    EXPECT_EQ(s.number("nyj3p"), D("1.5"));
    EXPECT_EQ(s.number("kkbjarsz"), D("0"));
    EXPECT_TRUE(s.flag("minvalljar"));
    EXPECT_FALSE(s.flag("nothing"));
}

TEST(MonthDays, CountsWorkdaysAndHolidays) {
    // A holiday, three rest days, then four working weeks.
    const char* may = "FMMMXXXXXMMXXXXXMMXXXXXMMXXXXXM";
    auto m = count_month(may, 31);
    EXPECT_EQ(m.workdays, 20);
    EXPECT_EQ(m.holidays, 1);
    // Only the month's own days count: a February string's 29th position in a common year is ignored.
    EXPECT_EQ(count_month("XXXXXXXXXXXXXXXXXXXXXXXXXXXXX  ", 28).workdays, 28);
    EXPECT_EQ(count_month("XX", 31).workdays, 2);
}
