// Whole months of the one-page generation (2002-2003, and the years to 2001 by their switches),
// worked by hand. The rates, brackets, allowances and calendars are the test's own round figures
// (no year's settings are shipped for these years): they test the rules, not the law.

#include "fixture.h"
#include "platform/years/evtabla.h"

#include "payrollcore/computation/attendance.h"
#include "payrollcore/computation/generation.h"
#include "payrollcore/computation/y0103.h"
#include "payrollcore/computation/y0406.h"

namespace payroll_test {
namespace {

Decimal D(long long v) { return Decimal(v); }

// 21 working days and no holiday in a 31-day month.
constexpr const char* kMonth31 = "XXXXXMMXXXXXMMXXXXXMMXXXXXXMMMM";

Rules rules_of(const std::string& kev) {
    Rules r;
    r.year = *year_rules(vexo::years::evszam(kev));
    Settings& s = r.settings;
    s.nyj1 = 1;
    s.nyj2 = 6;
    s.nyj3 = 4;
    s.mvj = 1;
    s.tbszaz = 29;
    s.bj = 2;
    s.madoi = 3;
    s.bszszaz = 70;
    s.maxbsz = 15;
    s.adojszaz = 18;
    s.aodjmax = 3000;
    s.magannyak = 30;
    s.ehonap = 120;
    s.ehomax = 3450;
    r.figures.pension_reduction = 25;
    r.brackets = {Bracket{D(1), D(650000), D(20), D(0)}, Bracket{D(650001), D(1350000), D(30), D(130000)},
                  Bracket{D(1350001), D(999999999), D(40), D(340000)}};
    r.family = {FamilyRow{D(1), D(3001)}, FamilyRow{D(2), D(3000)}, FamilyRow{D(3), D(4000)}};
    return r;
}

struct M : TestMonth {
    M(const std::string& kev, int month, const char* calendar = kMonth31) : TestMonth(rules_of(kev)) {
        emp.sorsz = 1;
        emp.alapber = 105000;
        emp.mnykod = "0000";
        emp.adojov = true;
        emp.csalkedv = 3;
        emp.belepdat = *Date::from_ymd(1999, 1, 5);
        st.nyugjar = st.ebjar = st.mvj = st.eho = st.madoijar = true;
        ctx.ev = vexo::years::evszam(kev);
        ctx.honapx = month;
        ctx.month_days = 31;
        ctx.calendar = calendar;
    }
    Notices open() { return open_new(emp.alapber); }
    void days(const std::string& a) {
        m.ber.jelenlet = a;
        y0406::count_days(m.ber, ctx.month_days);
    }
};

TEST(Month2002, JanuaryWorkedByHand) {
    M c("2002", 1);
    c.open();
    const Ber& b = c.b();
    EXPECT_EQ(b.bruttober, D(105000));
    EXPECT_EQ(b.szjaalap, D(105000));
    // Without a fund both pension rates in the first: 7 %; 4 % health; 1 % employee.
    EXPECT_EQ(b.nyugjar, D(7350));
    EXPECT_EQ(b.nyugjar2, D(0));
    EXPECT_EQ(b.nyugjar3, D(4200));
    EXPECT_EQ(b.mvalljar, D(1050));
    // Y = 12 × 105 000 = 1 260 000: 130 000 + 610 000 × 30 % = 313 000, a twelfth 26 083.
    EXPECT_EQ(b.szja, D(26083));
    EXPECT_EQ(b.adojovo, D(3000));
    EXPECT_EQ(b.nyj25, D(1838));  // 25 % of 7 350, rounded as a whole
    EXPECT_EQ(b.fizszja, D(26083 - 3000 - 1838));
    EXPECT_EQ(b.kifiz, D(105000 - 12600 - 21245));
    EXPECT_EQ(b.osszeslev, D(12600 + 21245));
    EXPECT_EQ(b.tb, D(30450));
    EXPECT_EQ(b.euhozzn, D(31));
    EXPECT_EQ(b.euhozz, D(3450));
    EXPECT_EQ(b.madjar, D(3150));
}

TEST(Month2002, ProjectionOverTheYear) {
    struct Row {
        const char* what;
        int month;
        long long earlier_gross, earlier_tax, tax;
    };
    const Row rows[] = {
        // First month June: Y = 7 × 105 000 = 735 000 → 130 000 + 85 000 × 30 % = 155 500; / 7.
        {"first month June", 6, 0, 0, 22214},
        // December: Y = E + G; the divisor 1 carries the whole difference.
        {"December", 12, 1155000, 250000, 63000},  // T(1 260 000) = 313 000, less 250 000
        // Month 0 brought in counts in E and T.
        {"pay brought in before January", 1, 400000, 80000, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        M c("2002", r.month);
        c.emp.adojov = false;
        c.ctx.earlier.gross = r.earlier_gross;
        c.ctx.earlier.taxes = r.earlier_tax;
        c.open();
        if (r.month == 1) {
            // Y = 400 000 + 12 × 105 000 = 1 660 000 → 340 000 + 310 000 × 40 % = 464 000;
            // (464 000 − 80 000) / 12 = 32 000.
            EXPECT_EQ(c.b().szja, D(32000));
        } else {
            EXPECT_EQ(c.b().szja, D(r.tax));
        }
    }
}

TEST(Month2002, StatusFlagsAndTheYearsToTwoThousandOne) {
    {
        // A status without flags: the contributions and the EHO days 0, the TB still charged.
        M c("2002", 1);
        c.st = {};
        c.open();
        EXPECT_EQ(c.b().nyugjar, D(0));
        EXPECT_EQ(c.b().mvalljar, D(0));
        EXPECT_EQ(c.b().euhozz, D(0));
        EXPECT_EQ(c.b().madjar, D(0));
        EXPECT_EQ(c.b().tb, D(30450));
        // The accident flag: the TB row at the accident rate.
        c.st.baleseti = true;
        c.run(Step::Szamfejt2);
        EXPECT_EQ(c.b().tb, D(2100));
    }
    {
        // To 2001 every contribution applies whatever the status; no employer contribution; the
        // pension at nyj1 and nyj2 even without a fund; the TB at its own rate.
        M c("2001", 1);
        c.st = {};
        c.st.baleseti = true;
        c.open();
        EXPECT_EQ(c.b().nyugjar, D(1050));
        EXPECT_EQ(c.b().nyugjar2, D(6300));
        EXPECT_EQ(c.b().nyugjar3, D(4200));
        EXPECT_EQ(c.b().madjar, D(0));
        EXPECT_EQ(c.b().tb, D(30450));
        EXPECT_EQ(c.b().euhozz, D(3450));
    }
}

TEST(Month2002, EachDifferenceOfTwoThousandOneBothWays) {
    // Two sick-leave days and two paid certified absences: 2002 pays the I days and exempts the
    // sick pay from the employee contribution; 2001 does neither.
    const std::string days = std::string("BBIIX") + std::string(kMonth31).substr(5);
    M y2("2002", 1), y1("2001", 1);
    for (M* c : {&y2, &y1}) {
        c->open();
        c->days(days);
        c->run(Step::Szamfejt1);
    }
    // 5 000 a day: 17 X days, 2 I days, 2 B days at 70 %.
    EXPECT_EQ(y2.b().alapber, D(85000));
    EXPECT_EQ(y2.b().fizunnep, D(10000));
    EXPECT_EQ(y1.b().fizunnep, D(0));
    EXPECT_EQ(y2.b().bsz, D(7000));
    EXPECT_EQ(y2.b().mvalljar, D(950));  // (102 000 − 7 000) × 1 %
    EXPECT_EQ(y1.b().mvalljar, D(920));   // the whole 92 000
    // An exit on the 20th: 2002 takes the days after it off the EHO days, 2001 does not.
    M e2("2002", 1), e1("2001", 1);
    e2.emp.kilepdat = *Date::from_ymd(2002, 1, 20);
    e1.emp.kilepdat = *Date::from_ymd(2001, 1, 20);
    e2.open();
    e1.open();
    EXPECT_EQ(e2.b().euhozzn, D(20));
    EXPECT_EQ(e2.b().euhozz, D(2400));
    EXPECT_EQ(e1.b().euhozzn, D(31));
    EXPECT_EQ(e1.b().euhozz, D(3450));
    // An empty fund code splits the rates in 2002 too.
    M f("2002", 1);
    f.emp.mnykod = "";
    f.open();
    EXPECT_EQ(f.b().nyugjar, D(1050));
    EXPECT_EQ(f.b().nyugjar2, D(6300));
}

TEST(Month2002, TypedValuesAndLimits) {
    M c("2002", 1);
    c.open();
    // Typed EHO days above the month: cut to it, the full month's amount.
    c.type("euhozzn", Value(D(40)));
    EXPECT_EQ(c.b().euhozzn, D(31));
    EXPECT_EQ(c.b().euhozz, D(3450));
    c.type("euhozzn", Value(D(29)));
    EXPECT_EQ(c.b().euhozz, D(3480));
    // A typed contribution stands; the tax follows.
    c.type("nyugjar", Value(D(1000)));
    EXPECT_EQ(c.b().nyugjar, D(1000));
    EXPECT_EQ(c.b().nyj25, D(250));
    // Reductions never take the payable tax below 0.
    c.type("szjacsok", Value(D(999999)));
    EXPECT_EQ(c.b().fizszja, D(0));
    // A half family allowance of an odd amount, rounded; five children use row 3, capped.
    M h("2002", 1);
    h.emp.csalkedv = 2;
    h.emp.eltszama = 1;
    h.open();
    EXPECT_EQ(h.b().csalkedv, D(1501));
    h.emp.csalkedv = 1;
    h.emp.eltszama = 5;
    h.run(Step::Szamfejt3);
    EXPECT_EQ(h.b().csalkedv, D(20000));
    // A fixed voluntary payment above the gross is cut to it.
    M v("2002", 1);
    v.emp.mnypossz = 500000;
    v.open();
    EXPECT_EQ(v.b().nyugjarm, D(105000));
}

TEST(Month2002, AYearlyBaseAboveTheTableGoesOnAtItsLastRate) {
    // The table's last row ends at 2 000 000: a base above it is taxed on at 40 %, never −1.
    M c("2002", 1);
    c.rules.brackets.back().ig = 2000000;
    c.emp.alapber = 420000;
    c.open();
    // Y = 5 040 000 → 340 000 + 3 690 000 × 40 % = 1 816 000; a twelfth 151 333.
    EXPECT_EQ(c.b().szja, D(151333));
}

}  // namespace
}  // namespace payroll_test
