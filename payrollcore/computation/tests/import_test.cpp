// The time-tracking import: the checks of a downloaded row, the attendance it gives and the
// suspension periods its 'K' days make.

#include "fixture.h"
#include "payrollcore/computation/import.h"

namespace payroll_test {
namespace {

const std::set<std::string, std::less<>> kCodes = {"21", "22", "23"};

DailyCodes row(const std::string& codes, const std::string& suspension = "21") {
    DailyCodes r;
    r.torzsszam = "00012";
    r.idoszak = "2014-03";
    for (size_t i = 0; i < 31; ++i) {
        const char c = i < codes.size() ? codes[i] : ' ';
        r.nap[i] = c == 'K' ? "K" + suspension : std::string(1, c);
    }
    return r;
}

Date d(int month, int day) { return *Date::from_ymd(2014, month, day); }

TEST(Import, TheRowOfTheEmployeesMonth) {
    const DailyCodes r = row("X");
    EXPECT_TRUE(is_month_of(r, "00012", 2014, 3));
    EXPECT_TRUE(is_month_of(r, "00012      ", 2014, 3));
    EXPECT_FALSE(is_month_of(r, "00012", 2014, 4));
    EXPECT_FALSE(is_month_of(r, "00012", 2013, 3));
    EXPECT_FALSE(is_month_of(r, "00013", 2014, 3));
    DailyCodes empty = r;
    empty.torzsszam = "";
    EXPECT_FALSE(is_month_of(empty, "", 2014, 3));
    // The downloaded number is compared on the register's twelve characters.
    DailyCodes longer = r;
    longer.torzsszam = "ABCDEFGHIJKLMNO";
    EXPECT_TRUE(is_month_of(longer, "ABCDEFGHIJKL", 2014, 3));
}

TEST(Import, EveryDayOfTheRowIsCheckedFirst) {
    struct Case {
        const char* what;
        DailyCodes r;
        const char* field;  // named in the message; nullptr: no fault
    };
    DailyCodes bad_k = row("XXK", "99");
    DailyCodes no_k = row("XXK", "");
    DailyCodes late = row(std::string(30, 'X') + "X");
    const Case cases[] = {
        {"the attendance codes, P and blank", row("XMFSGTEBIKP "), nullptr},
        {"an unknown code", row("XXXXQ"), "nap05"},
        {"a lower-case code", row("x"), "nap01"},
        {"K with an unknown code", bad_k, "nap03"},
        {"K without a code", no_k, "nap03"},
        {"a code after the month's end", late, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string m = check_daily_codes(c.r, 31, kCodes);
        if (!c.field) {
            EXPECT_EQ(m, "");
            continue;
        }
        EXPECT_NE(m.find("00012"), std::string::npos) << m;
        EXPECT_NE(m.find(c.field), std::string::npos) << m;
    }
    EXPECT_NE(check_daily_codes(late, 30, kCodes).find("nap31"), std::string::npos);
    // An empty code table takes any code of two characters, but never none.
    EXPECT_EQ(check_daily_codes(bad_k, 31, {}), "");
    EXPECT_NE(check_daily_codes(no_k, 31, {}), "");
    ImportHours h;
    EXPECT_EQ(check_hours(h, "00012"), "");
    h.bsz = -1;
    EXPECT_NE(check_hours(h, "00012").find("bsz"), std::string::npos);
}

TEST(Import, AttendanceFromTheDailyCodes) {
    // Before the entry (blank now) a blank stays blank; while employed it is a rest day; 'P' is
    // a rest day; an 'X' on a blank day is taken; days after the month's end stay blank.
    const std::string current = "   XXXXX" + std::string(23, 'X');
    const std::string got = imported_attendance(row("X  PSBK"), current, 30);
    EXPECT_EQ(got.substr(0, 8), "X  MSBKM");
    EXPECT_EQ(got[30], ' ');
    EXPECT_EQ(got.size(), 31u);
}

TEST(Import, SuspensionPeriodsFromTheKDays) {
    MonthContext ctx;
    ctx.ev = 2014;
    ctx.honapx = 3;
    ctx.month_days = 31;
    // Days 3-5 one code, 6-7 another: two periods.
    DailyCodes r = row("XXKKKKK");
    r.nap[5] = "K22";
    r.nap[6] = "K22";
    auto plan = plan_periods(r, ctx, {});
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].period.kiesdtol, d(3, 3));
    EXPECT_EQ(plan[0].period.kiesdig, d(3, 5));
    EXPECT_EQ(plan[1].period.kiesokod, "22");
    EXPECT_EQ(plan[1].period.kiesdig, d(3, 7));
    // One code over days 3-7: one period.
    EXPECT_EQ(plan_periods(row("XXKKKKK"), ctx, {}).size(), 1u);
    // A day inside a period of any code adds nothing; a second import adds nothing either.
    const std::vector<SuspensionPeriod> covering = {{"23", d(3, 1), d(3, 10)}};
    EXPECT_TRUE(plan_periods(row("XXKKKKK"), ctx, covering).empty());
    // Day 1 lengthens the period of its code that ended on the last day of February.
    const std::vector<SuspensionPeriod> february = {{"22", d(2, 20), d(2, 27)}, {"21", d(2, 20), d(2, 28)}};
    auto longer = plan_periods(row("KK"), ctx, february);
    ASSERT_EQ(longer.size(), 1u);
    EXPECT_EQ(longer[0].index, 1);
    EXPECT_EQ(longer[0].period.kiesdtol, d(2, 20));
    EXPECT_EQ(longer[0].period.kiesdig, d(3, 2));
}

}  // namespace
}  // namespace payroll_test
