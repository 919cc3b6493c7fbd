// The absence-fee correction: the reference period, the inclusive thresholds, the fee of the
// hourly-paid, and the zero divisors that must not reach the month's fee.
#include "payroll/reference/tavdij.h"

#include <QPushButton>

#include "fixture.h"
#include "payroll/reference/bertavdijkorr.h"
#include "payroll/reference/bertavdijkorr_view.h"
#include "shell/gridmodel.h"
#include "shell/sajtextbox.h"
#include "shell/tests/widgettest.h"

using namespace vexo;
using namespace vexo::payroll;
using namespace vexo::payroll::test;

namespace {

Date ymd(int y, int m, int d) { return *Date::from_ymd(y, m, d); }

// The 18 rows of 2014's books: July to December 2013, then 2014; every month 160 hours.
std::vector<TavdijRow> year_rows() {
    std::vector<TavdijRow> rows;
    for (int i = 0; i < 18; ++i) {
        int y = i < 6 ? 2013 : 2014, m = i < 6 ? i + 7 : i - 5;
        char ym[8];
        std::snprintf(ym, sizeof ym, "%04d%02d", y, m);
        rows.push_back({ym, D("160"), D("0"), D("0"), D("0"), D("0"), D("0"), D("0")});
    }
    return rows;
}

TavdijInput input(int honapx, Date entry = ymd(2010, 1, 1)) {
    TavdijInput in;
    in.ev = 2014;
    in.honapx = honapx;
    in.belepdat = entry;
    in.szfejtmod = 2;
    in.alapber = D("160000");
    in.havioraoszto = D("160");
    in.akttavdijo = D("999");
    return in;
}

}  // namespace

TEST(AbsenceFee, TheReferencePeriod) {
    struct Case { int honapx; Date entry; int months; const char* first; const char* last; } cases[] = {
        {1, ymd(2010, 1, 1), 6, "201307", "201312"},   // January: the previous year's second half
        {7, ymd(2010, 1, 1), 6, "201401", "201406"},
        {9, ymd(2014, 3, 15), 5, "201404", "201408"},  // March began before the entry
        {9, ymd(2014, 3, 1), 6, "201403", "201408"},   // an entry on the 1st counts its month
        {3, ymd(2014, 3, 1), 0, "", ""},               // entered this month: no month of the period
    };
    auto rows = year_rows();
    for (const auto& c : cases) {
        std::vector<std::string> members;
        for (const auto& r : rows)
            if (beszamit(r.evhonap, 2014, c.honapx, c.entry)) members.push_back(r.evhonap);
        ASSERT_EQ(int(members.size()), c.months) << c.honapx;
        if (c.months) {
            EXPECT_EQ(members.front(), c.first);
            EXPECT_EQ(members.back(), c.last);
        }
        EXPECT_EQ(tavdij_korrekcio(rows, input(c.honapx, c.entry)).months, c.months);
    }
    EXPECT_FALSE(beszamit(" 2014", 2014, 9, ymd(2010, 1, 1)));
    EXPECT_EQ(tavdij_korrekcio(rows, input(1)).sundays, D("26"));
}

TEST(AbsenceFee, ThresholdsAreInclusive) {
    auto rows = year_rows();
    // September: March to August 2014, 27 Sundays and 960 hours.
    auto with = [&](int sundays_worked, const char* shift_hours) {
        auto r = rows;
        for (auto& row : r) {
            if (row.evhonap < "201403" || row.evhonap > "201408") continue;
            row.vaspotlek = D("10000");
            row.muszakpotl = D("20000");
        }
        r[8].vasarnap = Decimal(sundays_worked);  // March
        r[9].muszakora = Decimal::parse(shift_hours).value();
        r[0].vasarnap = D("27");          // outside the period: changes nothing
        r[0].vaspotlek = D("1000000");
        return tavdij_korrekcio(r, input(9));
    };
    auto nine = with(9, "288");  // 9 of 27 Sundays; 288 of 960 hours is 30 %
    EXPECT_EQ(nine.sundays, D("27"));
    EXPECT_TRUE(nine.sunday_met);
    EXPECT_EQ(nine.sunday_correction, D("60000") / D("960"));
    EXPECT_TRUE(nine.shift_met);
    EXPECT_EQ(nine.shift_correction, D("120000") / D("960"));
    EXPECT_EQ(nine.shift_ratio, D("30"));
    EXPECT_EQ(nine.base_fee, D("1000"));
    EXPECT_EQ(nine.corrected, D("1000") + D("60000") / D("960") + D("120000") / D("960"));
    auto eight = with(8, "287.9");
    EXPECT_FALSE(eight.sunday_met);
    EXPECT_EQ(eight.sunday_correction, D("0"));
    EXPECT_FALSE(eight.shift_met);
    EXPECT_EQ(eight.corrected, D("1000"));
}

TEST(AbsenceFee, HourlyPayAndZeroDivisors) {
    auto rows = year_rows();
    TavdijInput hourly = input(9);
    hourly.szfejtmod = 3;
    hourly.alapber = D("1250");
    hourly.havioraoszto = D("0");
    EXPECT_EQ(tavdij_korrekcio(rows, hourly).corrected, D("1250")) << "the hourly wage, whatever the divisor";

    TavdijInput no_divisor = input(9);
    no_divisor.havioraoszto = D("0");
    auto r = tavdij_korrekcio(rows, no_divisor);
    EXPECT_EQ(r.corrected, D("999")) << "the fee as it stood";
    EXPECT_TRUE(r.corrected.is_valid());

    // No member month, no hours: every ratio and correction 0.
    auto empty = rows;
    for (auto& row : empty) row.oledora = D("0");
    auto z = tavdij_korrekcio(empty, input(3, ymd(2014, 3, 1)));
    EXPECT_EQ(z.months, 0);
    EXPECT_EQ(z.sunday_ratio, D("0"));
    EXPECT_EQ(z.shift_ratio, D("0"));
    EXPECT_FALSE(z.sunday_met) << "0 of 0 Sundays is no third";
    EXPECT_FALSE(z.shift_met);
    EXPECT_EQ(z.corrected, D("1000"));

    TavdijInput no_entry = input(9, Date());
    auto n = tavdij_korrekcio(rows, no_entry);
    EXPECT_FALSE(n.computed);
    EXPECT_EQ(n.corrected, D("999"));
    EXPECT_EQ(tavdijkorrszam(rows, 2014, 9, Date()), D("0"));
}

TEST(AbsenceFee, TheComputationTakesTheSameCorrections) {
    auto rows = year_rows();
    for (auto& row : rows) {
        row.ejszakora = D("60");
        row.ejszakpotl = D("9600");
    }
    // 60 of 160 hours at night, every month: 37.5 %.
    EXPECT_EQ(tavdijkorrszam(rows, 2014, 7, ymd(2010, 1, 1)), D("57600") / D("960"));
}

TEST(bertavdijkorr, RecomputesOnOpeningEditsARowAndHandsBackTheFee) {
    shell::testing::app();
    shell::testing::CaughtWarnings warnings;
    DataFolder f("tavdij_view");
    std::vector<table::FieldValues> rows;
    for (const auto& r : year_rows())
        rows.push_back({{"sorsz", N("5")}, {"evhonap", Value(r.evhonap)}, {"oledora", N("160")}});
    f.make("tavdijkorr",
           {{"sorsz", 'N', 10}, {"evhonap", 'C', 6}, {"oledora", 'N', 4}, {"vasarnap", 'N', 4}, {"ovasarnap", 'N', 1},
            {"vaspotlek", 'N', 10}, {"muszakora", 'N', 4}, {"muszakpotl", 'N', 10}, {"ejszakora", 'N', 4},
            {"ejszakpotl", 'N', 10}},
           rows);
    auto c = table::Cursor::open(f.path("tavdijkorr"));
    ASSERT_TRUE(c.ok());
    TavdijEmployee e{"Kovács Éva   ", ymd(2010, 1, 1), 2, D("160000")};
    Bertavdijkorr model(*c, e, 2014, 7, D("160"), D("999"));
    EXPECT_EQ(model.period(), "2014. július");
    bertavdijkorr form(model, warnings.prompter);
    shell::testing::show_active(form);
    EXPECT_EQ(form.box("months")->text().trimmed(), "6");
    EXPECT_EQ(form.box("corrected")->text().trimmed(), "1 000,00");
    EXPECT_EQ(form.rows()->index(0, 0).data().toString(), "2013.07.");
    // An edit is written at once; the fee follows at "Frissít".
    EXPECT_TRUE(form.rows()->setData(form.rows()->index(6, 7), QString("16000"), Qt::EditRole));
    EXPECT_TRUE(form.rows()->setData(form.rows()->index(6, 6), QString("300"), Qt::EditRole));
    EXPECT_EQ(f.get("tavdijkorr", 7, "ejszakpotl").as_decimal(), D("16000"));
    form.frissit()->click();
    EXPECT_EQ(model.result().night_correction, D("16000") / D("960"));
    form.vissza()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.fee(), D("1000") + D("16000") / D("960"));
    EXPECT_TRUE(warnings.shown().empty());
}
