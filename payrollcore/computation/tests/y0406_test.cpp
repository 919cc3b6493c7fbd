// Whole months of 2006 (and, at the end, of 2004 and 2005) through the paged chain, worked by
// hand. The rates, limits, brackets, allowances and calendar strings below are the test's own
// round figures (no year's settings are shipped for 2004-2006): they test the rules, not the law.

#include "fixture.h"
#include "platform/years/evtabla.h"

#include "payrollcore/computation/attendance.h"
#include "payrollcore/computation/generation.h"
#include "payrollcore/computation/steps.h"
#include "payrollcore/computation/y0406.h"

namespace payroll_test {
namespace {

Decimal D(long long v) { return Decimal(v); }
Decimal P(const char* s) { return *Decimal::parse(s); }

// March 2006 by the test's calendar: 22 working days and the 15th a paid holiday.
constexpr const char* kMarch = "XXXMMXXXXXMMXXXFXMMXXXXXMMXXXXX";
// A 30-day month of 21 working days.
constexpr const char* kThirty = "MMXXXXXMMXXXXXMMXXXXXMMXXXXXMM";
constexpr const char* kFebruary = "XXXMMXXXXXMMXXXXXMMXXXXXMMXX";

Rules rules_2006() {
    Rules r;
    r.year = *year_rules(2006);
    Settings& s = r.settings;
    s.nyj1 = P("0.5");
    s.nyj2 = 8;
    s.nyj3 = 4;
    s.nyj3p = 3;
    s.mvj = 1;
    s.tbeb = 11;
    s.tbebt = 5;
    s.tbebp = 3;
    s.tbnyb = 18;
    s.bj = 2;
    s.euszolgjar = 1;
    s.ehonap = 65;
    s.ehomax = 1950;
    s.ehoszaz = 11;
    s.madoi = 3;
    s.valljar = 4;
    s.nyjfhat = 20000;
    s.bszszaz = 70;
    s.minimalber = 62500;
    s.start1sz = 15;
    s.start2sz = 25;
    s.adojszaz = 18;
    s.aodjmax = 9000;
    s.kaodjmax = 3000;
    s.ajovfh = 1200000;
    s.kajovfh = 1200000;
    s.magannyak = 25;
    s.oak1 = 25;
    s.oehok = 14;
    Figures& f = r.figures;
    f.member_month_days = 30;
    f.start_cap = P("1.5");
    f.start_cap_high = 2;
    f.full_week_hours = 40;
    f.eho_min_hours = 20;
    f.min_base_wages = 2;
    r.brackets = {Bracket{D(1), D(1550000), D(18), D(0)}, Bracket{D(1550001), D(999999999), D(36), D(279000)}};
    r.family = {FamilyRow{D(1), D(3000)}, FamilyRow{D(2), D(4000)}, FamilyRow{D(3), D(10000)}};
    return r;
}

// An ordinary employee of 2006: monthly wage, 40 hours, no private fund, pension, health in kind
// and in cash, employee contribution, employer insurance, flat EHO and employer contribution.
struct M : TestMonth {
    M(int month, const char* calendar, Rules r = rules_2006()) : TestMonth(std::move(r)) {
        emp.sorsz = 1;
        emp.alapber = 230000;
        emp.hetiora = 40;
        emp.kifmod = 2;
        emp.mnykod = "0000";
        emp.szjamod = 1;
        emp.szjaalszaz = 100;
        emp.csalkedv = 3;
        emp.adojov = true;
        emp.belepdat = *Date::from_ymd(2004, 1, 5);
        st.nyugjar = st.ebjar = st.ebjarp = st.mvj = st.tbjar = st.eho = st.madoijar = true;
        ctx.ev = rules.year.year;
        ctx.honapx = month;
        ctx.month_days = Date::days_in_month(rules.year.year, month);
        ctx.calendar = calendar;
        titles = {
            {"AB", {.megnev = "Pótlék", .jc = 1}},
            {"JU", {.megnev = "Jutalom", .jc = 2}},
            {"LE", {.megnev = "Letiltás", .jc = 3}},
            {"PJ", {.megnev = "Pénzbeli", .jc = 4}},
            {"TJ", {.megnev = "Természetbeni", .jc = 5}},
        };
        m.ber.sorsz = 1;
        m.ber.ho = month;
    }
    Notices open() { return open_new(emp.alapber); }
    void days(const std::string& a) {
        m.ber.jelenlet = a;
        y0406::count_days(m.ber, ctx.month_days);
    }
};

TEST(Month2006, OrdinaryMarchWorkedByHand) {
    M c(3, kMarch);
    c.open();
    const Ber& b = c.b();
    // 230 000 / (22 + 1) = 10 000 a day.
    EXPECT_EQ(b.alapber, D(220000));
    EXPECT_EQ(b.fizunnep, D(10000));
    EXPECT_EQ(b.bruttober, D(230000));
    // 8.5 % pension without a fund, 4 % health in kind, 1 % employee contribution; no cash
    // health before September.
    EXPECT_EQ(b.nyugjar, D(19550));
    EXPECT_EQ(b.anyugjar2, D(0));
    EXPECT_EQ(b.nyugjar3, D(9200));
    EXPECT_EQ(b.anyugjar3p, D(0));
    EXPECT_EQ(b.mvalljar, D(2300));
    EXPECT_EQ(c.m.w.levj, D(31050));
    // 11 % + 18 % insurance, 3 % employer contribution, the full month's EHO.
    EXPECT_EQ(b.tbeb, D(25300));
    EXPECT_EQ(b.tbnyj, D(41400));
    EXPECT_EQ(b.atbebt, D(0));
    EXPECT_EQ(b.madjar, D(6900));
    EXPECT_EQ(b.euhozzn, D(31));
    EXPECT_EQ(b.euhozz, D(1950));
    EXPECT_EQ(c.m.w.mujaro, D(75550));
    // Cumulative tax, first month March: P = 2 300 000, T(P) = 279 000 + 750 000 × 36 % =
    // 549 000, a tenth 54 900; the credit at its cap 9 000.
    EXPECT_EQ(b.szja, D(54900));
    EXPECT_EQ(b.adojovo, D(9000));
    EXPECT_EQ(b.fizszja, D(45900));
    EXPECT_EQ(b.kifiz, D(153050));
    EXPECT_EQ(b.osszeslev, D(76950));
    EXPECT_EQ(b.atutber, D(153050));
    EXPECT_EQ(b.kpkifber, D(0));
}

TEST(Month2006, SeptemberSwitchAgainstAugust) {
    // A fund member subject to the minimum base, 105 000 for 21 days; the settings' 1.5 %.
    auto setup = [](M& c) {
        c.emp.alapber = 105000;
        c.emp.mnykod = "1234";
        c.emp.minjara = true;
        c.emp.szjamod = 2;
        c.emp.kadojov = true;
        c.emp.eltszama = 1;
        c.emp.csalkedv = 2;
        c.st.euszolgj = true;
        c.rules.settings.mvj = P("1.5");
    };
    M sep(9, kThirty);
    setup(sep);
    sep.open();
    const Ber& b = sep.b();
    // Twice the minimum wage for 40 hours: 125 000; the shortfall 20 000.
    EXPECT_EQ(b.minjara, D(125000));
    EXPECT_EQ(b.nyugjar, D(525));    // 0.5 %
    EXPECT_EQ(b.nyugjar2, D(8400));  // 8 %
    EXPECT_EQ(b.mnyugjar, D(100));
    EXPECT_EQ(b.mnyugjar2, D(1600));
    EXPECT_EQ(b.mnyugjar3, D(800));
    EXPECT_EQ(b.nyugjar3p, D(3150));
    EXPECT_EQ(b.mnyugjar3p, D(600));
    EXPECT_EQ(b.mvalljar, D(1575));
    EXPECT_EQ(sep.m.w.levj, D(17850));
    EXPECT_EQ(b.mlevj, D(3100));
    // The insurance in kind and in cash on the larger base; the single one stays 0.
    EXPECT_EQ(b.atbebt, D(125000));
    EXPECT_EQ(b.atbebp, D(125000));
    EXPECT_EQ(b.atbnyj, D(125000));
    EXPECT_EQ(b.atbeb, D(0));
    EXPECT_EQ(b.tbeb, D(0));
    EXPECT_EQ(b.euszj, D(1050));
    EXPECT_EQ(sep.m.w.mujaro, D(6250 + 3750 + 22500 + 1050 + 3150 + 1950));
    // Banded: 12 × 105 000 at 18 % over 12 = 18 900; both credits; half of 3 000 for one child.
    EXPECT_EQ(b.szja, D(18900));
    EXPECT_EQ(b.adojovo, D(9000));
    EXPECT_EQ(b.kadojovo, D(3000));
    EXPECT_EQ(b.csalkedv, D(1500));
    EXPECT_EQ(b.fizszja, D(5400));
    EXPECT_EQ(b.kifiz, D(81750));

    M aug(8, kThirty);
    aug.ctx.month_days = 31;  // the same string in a 31-day month: day 31 not employed
    setup(aug);
    aug.rules.settings.mvj = 1;
    aug.open();
    EXPECT_EQ(aug.b().minjara, D(0));
    EXPECT_EQ(aug.b().nyugjar3p, D(0));
    EXPECT_EQ(aug.b().euszj, D(0));
    EXPECT_EQ(aug.b().atbebt, D(0));
    EXPECT_EQ(aug.b().atbebp, D(0));
    EXPECT_EQ(aug.b().atbeb, D(105000));
    EXPECT_EQ(aug.b().mlevj, D(0));
}

TEST(Month2006, CumulativeTaxInDecemberWithPayBroughtIn) {
    M c(12, kThirty);
    c.ctx.month_days = 31;
    c.emp.alapber = 210000;
    c.emp.adojov = false;
    c.ctx.earlier.tax_bases = 2200000;  // months 0 to 11
    c.ctx.earlier.taxes = 400000;
    c.open();
    c.m.ber.no1 = 50000;
    c.run(Step::Szamfejt1a);
    // 210 000 regular: P = 2 410 000, T = 279 000 + 860 000 × 36 % = 588 600; the whole
    // difference 188 600 in December; the bonus adds 50 000 × 36 % = 18 000.
    EXPECT_EQ(c.b().rjo, D(210000));
    EXPECT_EQ(c.b().szja, D(188600 + 18000));
    // Percentage method: 16 % of the base; 0 % no tax.
    c.emp.szjamod = 3;
    c.emp.szjaszaz = 16;
    c.run(Step::Szamfejt3);
    EXPECT_EQ(c.b().szja, D(41600));
    c.emp.szjaszaz = 0;
    c.run(Step::Szamfejt3);
    EXPECT_EQ(c.b().szja, D(0));
    // Half the gross as the base: the bases and the tax follow the half.
    c.emp.szjamod = 2;
    c.emp.szjaalszaz = 50;
    c.run(Step::Szamfejt1a);
    EXPECT_EQ(c.b().szjaalap, D(130000));
    EXPECT_EQ(c.m.w.jara, D(130000));
    EXPECT_EQ(c.b().anyugjar, D(130000));
    // 12 × 105 000 = 1 260 000 → 226 800 / 12 = 18 900; the bonus's half 25 000 at 18 %.
    EXPECT_EQ(c.b().szja, D(18900 + 4500));
}

TEST(Month2006, PensionCeiling) {
    // 365 days × 20 000 = 7 300 000 of base a year; 11 765 of it left, at 8.5 %: 1 000.
    M c(3, kMarch);
    c.ctx.earlier.ceiling_bases = 7300000 - 11765;
    c.open();
    EXPECT_EQ(c.b().nyugjar, D(1000));
    EXPECT_EQ(c.b().anyugjar, D(11765));
    EXPECT_TRUE(c.m.w.pension_capped);
    c.ctx.earlier.ceiling_bases = 8000000;
    c.run(Step::Szamfejt1a);
    EXPECT_EQ(c.b().nyugjar, D(0));
    EXPECT_EQ(c.b().anyugjar, D(0));
    // A typed base gives its amount without the ceiling and takes the red off.
    c.type("anyugjar", Value(D(100000)));
    EXPECT_EQ(c.b().nyugjar, D(8500));
    EXPECT_FALSE(c.m.w.pension_capped);
    // T, N and H days of earlier months and of this one lower the ceiling.
    c.ctx.earlier.tnh_days = 5;
    c.days(std::string(kMarch).replace(0, 1, "N"));
    EXPECT_EQ(y0406::yearly_ceiling(c.m, c.in()), D(359 * 20000));
}

// The ceiling caps the base itself, and the contribution follows from it, for a member of a
// private fund as for another: in December 2006, 700 000 after 6 000 000 of earlier bases under
// a ceiling of 365 × 17 330 = 6 325 450 leaves a base of 325 450 (not one worked back from a
// rounded contribution, 325 400 or 325 447). Member: 0.5 % of it 1 627, and the fund's 8 %
// 26 036 on its own base, capped alike; another: 8.5 % 27 663.
TEST(Month2006, TheCeilingCapsTheBaseItself) {
    constexpr const char* kDecember = "XMMXXXXXMMXXXXXMMXXXXXMMFFXXXMM";
    for (const bool tag : {true, false}) {
        SCOPED_TRACE(tag ? "member" : "not a member");
        Rules r = rules_2006();
        r.settings.nyjfhat = 17330;
        M c(12, kDecember, r);
        c.emp.alapber = 700000;
        if (tag) c.emp.mnykod = "0101";
        c.ctx.earlier.ceiling_bases = 6000000;
        c.ctx.earlier.ceiling_fund_bases = tag ? 6000000 : 0;
        c.ctx.earlier.pension = tag ? 30000 : 510000;
        c.ctx.earlier.fund = tag ? 480000 : 0;
        c.open();
        ASSERT_EQ(c.m.w.nyjfhatx, D(6325450));
        ASSERT_EQ(c.m.w.jara, D(700000));
        EXPECT_EQ(c.b().anyugjar, D(325450));
        EXPECT_TRUE(c.m.w.pension_capped);
        if (tag) {
            EXPECT_EQ(c.b().nyugjar, D(1627));
            EXPECT_EQ(c.b().anyugjar2, D(325450));
            EXPECT_EQ(c.b().nyugjar2, D(26036));
            EXPECT_TRUE(c.m.w.fund_capped);
        } else {
            EXPECT_EQ(c.b().nyugjar, D(27663));
            EXPECT_TRUE(c.b().anyugjar2.is_zero());
        }
    }
}

TEST(Month2006, CompanyMemberDays) {
    {
        M c(2, kFebruary);
        c.emp.tarsasvall = true;
        c.emp.alapber = 150000;
        c.open();
        EXPECT_EQ(c.b().ledolgnap, D(28));
        EXPECT_EQ(c.b().alapber, D(150000));
    }
    {
        M c(3, kMarch);
        c.emp.tarsasvall = true;
        c.emp.alapber = 150000;
        c.open();
        EXPECT_EQ(c.b().alapber, D(150000));
        c.emp.belepdat = *Date::from_ymd(2006, 3, 11);
        c.open();
        EXPECT_EQ(c.b().ledolgnap, D(21));
        EXPECT_EQ(c.b().alapber, D(105000));  // 150 000 / 30 × 21
        // The EHO days leave out the days before the entry.
        EXPECT_EQ(c.b().euhozzn, D(21));
        EXPECT_EQ(c.b().euhozz, D(65 * 21));
    }
}

TEST(Month2006, EhoRule) {
    struct Row {
        int hours;
        long long days, expect_days, amount;
    };
    const Row rows[] = {
        {40, 31, 31, 1950}, {10, 31, 31, 975}, {48, 31, 31, 1950}, {20, 10, 10, 325},
        {40, 10, 10, 650},  {40, 48, 31, 1950},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.hours) + " hours, " + std::to_string(r.days) + " days");
        M c(3, kMarch);
        c.emp.hetiora = r.hours;
        c.open();
        c.type("euhozzn", Value(D(r.days)));
        EXPECT_EQ(c.b().euhozzn, D(r.expect_days));
        EXPECT_EQ(c.b().euhozz, D(r.amount));
    }
    // 2004 charges the full amount whatever the hours.
    M c(3, kMarch);
    c.rules.year.eho_by_hours = false;
    c.rules.year.september_switch = false;
    c.emp.hetiora = 10;
    c.open();
    EXPECT_EQ(c.b().euhozz, D(1950));
    // The percentage EHO replaces the flat one.
    c.st.ehosz = true;
    c.run(Step::Szamfejt2);
    EXPECT_EQ(c.b().euhozz, D(25300));
}

TEST(Month2006, StartCard) {
    M c(3, kMarch);
    c.emp.startkar = true;
    c.emp.startkez = *Date::from_ymd(2005, 6, 1);
    c.emp.start1kat = *Date::from_ymd(2006, 5, 31);
    c.emp.start2kat = *Date::from_ymd(2007, 5, 31);
    c.open();
    // The first period covers the whole month: D and d1 become 30, the cap 1.5 × 62 500.
    EXPECT_EQ(c.b().astart1, D(93750));
    EXPECT_EQ(c.b().astart2, D(0));
    EXPECT_EQ(c.b().atbeb, D(230000 - 93750));
    EXPECT_EQ(c.b().amadjar, D(230000 - 93750));
    EXPECT_EQ(c.b().start1, D(14063));  // 15 % of 93 750 = 14 062.5
    // No EHO day inside the card's periods.
    EXPECT_EQ(c.b().euhozzn, D(0));
    // The first period ends on the 16th: 16 and 15 days of a whole month counted as 30, so the
    // second period's days become 14.
    c.emp.start1kat = *Date::from_ymd(2006, 3, 16);
    c.run(Step::Szamfejt1a);
    EXPECT_EQ(c.b().astart1, D(50000));  // 93 750 × 16 / 30
    EXPECT_EQ(c.b().astart2, D(43750));  // × 14 / 30
    // A higher education: twice the minimum wage.
    c.emp.vegzett = 3;
    c.run(Step::Szamfejt1a);
    EXPECT_EQ(c.b().astart1, D(66667));
    EXPECT_EQ(c.b().astart2, D(58333));
    // No day employed: the bases are 0, told once.
    c.days(std::string(31, ' '));
    const Notices first = c.run(Step::Szamfejt1a);
    EXPECT_EQ(c.b().astart1, D(0));
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(c.run(Step::Szamfejt1a).empty());
}

TEST(Month2006, FamilyAllowanceAndCredits) {
    M c(3, kMarch);
    c.emp.eltszama = 5;
    c.emp.csalkedv = 1;
    c.open();
    // Row 3 for five: 10 000 × 5, within the tax left after the credit (45 900).
    EXPECT_EQ(c.b().csalkedv, D(45900));
    c.rules.family[2].cskedv = 3001;
    c.emp.csalkedv = 2;
    c.emp.eltszama = 1;
    c.rules.family[0].cskedv = 3001;
    c.run(Step::Szamfejt3);
    EXPECT_EQ(c.b().csalkedv, D(1501));  // half of 3 001 rounded when formed
    // The supplementary credit alone; unticking the credit unticks it.
    c.type("kadojov", Value(true));
    EXPECT_EQ(c.b().kadojovo, D(3000));
    c.type("adojov", Value(false));
    EXPECT_FALSE(c.b().kadojov);
    EXPECT_EQ(c.b().adojovo, D(0));
    EXPECT_EQ(c.b().kadojovo, D(0));
    // Credits never take the payable tax below 0.
    c.type("szjacsok", Value(D(900000)));
    EXPECT_EQ(c.b().fizszja, D(0));
}

TEST(Month2006, ZeroDivisorsAreToldOnce) {
    M c(3, std::string(31, 'M').c_str());
    const Notices n = c.open();
    EXPECT_EQ(c.b().alapber, D(0));
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].text, detail::kNoDays);
    EXPECT_TRUE(c.run(Step::Szamfejt1).empty());
}

TEST(Month2006, CodeChecksAndDeductions) {
    M c(3, kMarch);
    c.open();
    c.m.ber.ej1 = "AB";
    Outcome o = c.leave_box("ej1");
    EXPECT_TRUE(o.notices.empty());
    EXPECT_TRUE(c.m.w.open.contains("eo1"));
    c.type("eo1", Value(D(10000)));
    EXPECT_EQ(c.b().bruttober, D(240000));
    // A code of another category empties the line and its total; the focus stays.
    c.m.ber.ej1 = "JU";
    o = c.leave_box("ej1");
    ASSERT_EQ(o.notices.size(), 1u);
    EXPECT_EQ(o.notices[0].text, "Ez a jogcím itt nem használható, válasszon másikat!");
    EXPECT_TRUE(o.keep_focus);
    EXPECT_EQ(c.b().eo1, D(0));
    EXPECT_EQ(c.b().bruttober, D(230000));
    EXPECT_FALSE(c.m.w.open.contains("eo1"));
    c.m.ber.naj1 = "XX";
    o = c.leave_box("naj1");
    ASSERT_EQ(o.notices.size(), 1u);
    EXPECT_EQ(o.notices[0].text, "Nem létező kód!!");
    // A standing percentage deduction takes its share of the net pay.
    M d(3, kMarch);
    d.emp.levjc1 = "LE";
    d.emp.levjn1 = "Letiltás";
    d.emp.levsz1 = 10;
    d.emp.levkedv1 = "Bíróság";
    d.open();
    EXPECT_EQ(d.b().lejn1, "Letiltás");
    EXPECT_EQ(d.b().leo1, D(15305));  // 10 % of 153 050
    EXPECT_EQ(d.b().kifiz, D(153050 - 15305));
    d.type("leo1", Value(D(1)));
    EXPECT_EQ(d.b().leo1, D(15305));  // the percentage sets it back
    // Separately taxed income at its rate, the entrepreneur's rows exclusive.
    d.type("oa1", Value(D(40000)));
    EXPECT_EQ(d.b().oado1, D(10000));
    EXPECT_EQ(d.b().kifiz, D(153050 - 15305 + 30000));
    d.m.ber.aktgvallj = 5000;
    d.type("alevvallj", Value(D(1000)));
    EXPECT_EQ(d.b().aktgvallj, D(0));
}

TEST(Month2006, SaveQuestionsAtTheLimits) {
    M c(3, kMarch);
    c.emp.kadojov = true;
    c.open();
    // Monthly limit 100 000 (1 200 000 / 12), gross 230 000: the monthly question; the yearly
    // sums at the limit ask nothing, one forint over they ask.
    c.ctx.earlier.gross = 1200000 - 230000;
    auto q = y0406::save_questions(c.m, c.in());
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].page, 2);
    c.ctx.earlier.gross += 1;
    q = y0406::save_questions(c.m, c.in());
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[2].text, "A munkavállaló éves jövedelme meghaladta az adójóváírás jogosultsági határát! Folytassuk?");
    // A cash part above the pay leaves a negative transfer: page 9, the cash box.
    c.ctx.earlier.gross = 0;
    c.m.ber.kadojov = false;
    c.type("kpkifber", Value(D(200000)));
    q = y0406::save_questions(c.m, c.in());
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].page, 9);
    EXPECT_EQ(q[0].focus, "kpkifber");
}

TEST(Month2006, OpeningNoticesAndLeaveChecks) {
    M c(9, kThirty);
    auto n = y0406::mvj_notice(c.in());
    ASSERT_TRUE(n.has_value());
    EXPECT_EQ(n->title, "Beállítási hiba");
    EXPECT_NE(n->text.find("Jelenlegi beállítás: 1,00 %"), std::string::npos);
    c.rules.settings.mvj = P("1.5");
    EXPECT_FALSE(y0406::mvj_notice(c.in()).has_value());
    c.ctx.honapx = 8;
    EXPECT_TRUE(y0406::mvj_notice(c.in()).has_value());
    Ber b;
    b.bszn = 3;
    b.nemtnap = 2;
    EXPECT_TRUE(y0406::leave_checks(b, 3, 2).empty());
    const Notices both = y0406::leave_checks(b, 2, 1);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].text, "A betegszabadság lejárt! Ebben a hónapban max. 2 nap vehető igénybe, a többit írja át táppénzre!");
    EXPECT_EQ(both[1].text, "A fizetett szabadság lejárt! Ebben a hónapban max. 1 nap vehető igénybe!");
}

TEST(Month2006, StatusWithoutRowChargesNothing) {
    M c(3, kMarch);
    c.st = {};
    c.emp.mnypossz = 300000;  // a fixed voluntary payment above the gross is cut to it
    c.open();
    EXPECT_EQ(c.b().nyugjar, D(0));
    EXPECT_EQ(c.b().tbeb, D(0));
    EXPECT_EQ(c.b().euhozz, D(0));
    EXPECT_EQ(c.b().nyugjarm, D(230000));
    EXPECT_EQ(c.b().szja, D(54900));
}

// ---- 2004-2005: the test's own rates of those years ----

Rules rules_of(const char* kev) {
    Rules r;
    r.year = *year_rules(vexo::years::evszam(kev));
    Settings& s = r.settings;
    s.nyj1 = 1;
    s.nyj2 = 8;
    s.nyj3 = 4;
    s.mvj = 1;
    s.tbeb = 11;
    s.tbnyb = 18;
    s.madoi = 3;
    s.valljar = 4;
    s.ehonap = 100;
    s.ehomax = 3000;
    s.ehoszaz = 11;
    s.nyjfhat = 20000;
    s.bszszaz = 70;
    s.maxbsz = 15;
    s.miniber = 50000;
    s.minimalber = 90000;  // 2006's name: these years must not read it
    s.start1sz = 15;
    s.start2sz = 25;
    s.adojszaz = 18;
    s.aodjmax = 9000;
    s.kaodjmax = 3000;
    s.ajovfh = 1200000;
    s.kajovfh = 1000000;
    s.magannyak = 25;
    s.onknyak = 30;
    Figures& f = r.figures;
    f.member_month_days = 30;
    f.start_cap = P("1.5");
    f.start_cap_high = 2;
    f.full_week_hours = 40;
    f.eho_min_hours = 20;
    r.brackets = {Bracket{D(1), D(600000), D(18), D(0)}, Bracket{D(600001), D(1200000), D(26), D(108000)},
                  Bracket{D(1200001), D(999999999), D(38), D(264000)}};
    r.family = {FamilyRow{D(1), D(3000)}, FamilyRow{D(2), D(4000)}, FamilyRow{D(3), D(10000)}};
    return r;
}

// The employee of 2006 with a voluntary fund payment of 2 % and 20 weekly hours, employed since
// 2002, in a month of 2004 or 2005 at the test's own rates of those years.
struct M2004 : M {
    M2004(const char* kev, int month, const char* calendar) : M(month, calendar, rules_of(kev)) {
        emp.hetiora = 20;
        emp.mnypszaz = 2;
        emp.belepdat = *Date::from_ymd(2002, 1, 5);
    }
};

TEST(Month2004, OrdinaryMarchWorkedByHand) {
    M2004 c("2004", 3, kMarch);
    c.open();
    const Ber& b = c.b();
    // 230 000 / (22 + 1) = 10 000 a day.
    EXPECT_EQ(b.alapber, D(220000));
    EXPECT_EQ(b.fizunnep, D(10000));
    EXPECT_EQ(b.bruttober, D(230000));
    // 9 % pension without a fund, 4 % health, 1 % employee contribution, 2 % voluntary fund.
    EXPECT_EQ(b.nyugjar, D(20700));
    EXPECT_EQ(b.anyugjar2, D(0));
    EXPECT_EQ(b.nyugjar3, D(9200));
    EXPECT_EQ(b.mvalljar, D(2300));
    EXPECT_EQ(b.nyugjarm, D(4600));
    EXPECT_EQ(c.m.w.levj, D(36800));
    // 11 % + 18 % insurance, 3 % employer contribution, the full month's EHO whatever the hours.
    EXPECT_EQ(b.tbeb, D(25300));
    EXPECT_EQ(b.tbnyj, D(41400));
    EXPECT_EQ(b.madjar, D(6900));
    EXPECT_EQ(b.euhozzn, D(31));
    EXPECT_EQ(b.euhozz, D(3000));
    EXPECT_EQ(c.m.w.mujaro, D(76600));
    // Cumulative tax from March: P = 2 300 000, T(P) = 264 000 + 1 100 000 × 38 % = 682 000, a
    // tenth 68 200; the credit at its cap 9 000; 30 % of the fund payment, 1 380, off the tax.
    EXPECT_EQ(b.szja, D(68200));
    EXPECT_EQ(b.adojovo, D(9000));
    EXPECT_EQ(b.nyj25, D(1380));
    EXPECT_EQ(b.fizszja, D(57820));
    EXPECT_EQ(b.kifiz, D(135380));
    EXPECT_EQ(b.osszeslev, D(94620));
    EXPECT_EQ(b.atutber, D(135380));
    // The reduction typed over holds until the tax step runs again.
    ASSERT_TRUE(c.type("nyj25", Value(D(380))).accepted);
    EXPECT_EQ(b.fizszja, D(58820));
    c.run(Step::Szamfejt3);
    EXPECT_EQ(b.nyj25, D(1380));
    // 2006 knows no such reduction.
    M n(3, kMarch, rules_of("2006"));
    n.emp = c.emp;
    n.open();
    EXPECT_EQ(n.b().nyj25, D(0));
    EXPECT_EQ(n.b().fizszja, D(59200));
}

// To 2005 the tax is projected on the gross pay, whatever share of it forms the base, and
// method 3 is rounded once; month 0 counts among the earlier months.
TEST(Month2004, TaxOnTheGross) {
    struct Row {
        const char* what;
        int method, share, month;
        long long earlier_gross, earlier_bases, earlier_tax, tax;
    };
    const Row rows[] = {
        // P = 2 300 000 on the gross (the base would give 1 150 000): as in the ordinary March.
        {"cumulative, half the gross the base", 1, 50, 3, 0, 0, 0, 68200},
        // Banded: T(12 × 230 000 = 2 760 000) / 12 = (264 000 + 1 560 000 × 38 %) / 12 = 71 400.
        {"banded", 2, 50, 3, 0, 0, 0, 71400},
        // December: P = 2 530 000 + 230 000; T = 856 800, less the 700 000 withheld.
        {"December with the earlier gross", 1, 50, 12, 2530000, 1265000, 700000, 156800},
        // 230 003 × 50 % × 33 % = 37 950.495, rounded once (twice would give 37 951).
        {"percentage", 3, 50, 3, 0, 0, 0, 37950},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        M2004 c("2004", r.month, kMarch);
        c.emp.szjamod = r.method;
        c.emp.szjaalszaz = r.share;
        c.emp.szjaszaz = 33;
        c.ctx.earlier.gross = D(r.earlier_gross);
        c.ctx.earlier.tax_bases = D(r.earlier_bases);
        c.ctx.earlier.taxes = D(r.earlier_tax);
        c.open();
        if (r.method == 3) { ASSERT_TRUE(c.type("alapber", Value(D(220003))).accepted); }
        EXPECT_EQ(c.b().szjaalap, D(r.method == 3 ? 115002 : 115000));
        EXPECT_EQ(c.b().szja, D(r.tax));
    }
}

// 2005 scales the flat EHO by the weekly hours held from 20 to 40; 2004 charges it whole.
TEST(Month2004, EhoByTheYear) {
    struct Row {
        const char* kev;
        int hours;
        long long days, expect_days, amount;
    };
    const Row rows[] = {
        {"2004", 10, 31, 31, 3000}, {"2004", 48, 10, 10, 1000}, {"2004", 30, 40, 31, 3000},
        {"2005", 10, 31, 31, 1500}, {"2005", 48, 31, 31, 3000}, {"2005", 30, 31, 31, 2250},
        {"2005", 30, 10, 10, 750},  {"2005", 10, 45, 31, 1500},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.kev) + ", " + std::to_string(r.hours) + " hours, " + std::to_string(r.days) + " days");
        M2004 c(r.kev, 3, kMarch);
        c.emp.hetiora = r.hours;
        c.open();
        ASSERT_TRUE(c.type("euhozzn", Value(D(r.days))).accepted);
        EXPECT_EQ(c.b().euhozzn, D(r.expect_days));
        EXPECT_EQ(c.b().euhozz, D(r.amount));
    }
}

// The days coded H are no absence to 2005: they neither lower the pension ceiling nor the EHO
// days, nor are they counted.
TEST(Month2004, UnjustifiedDaysAreNoAbsence) {
    M2004 c("2004", 3, kMarch);
    c.emp.belepdat = *Date::from_ymd(2004, 3, 1);
    c.rules.settings.nyjfhat = 100;
    c.ctx.earlier.tn_days = 6;
    c.ctx.earlier.tnh_days = 10;
    c.ctx.earlier.ceiling_bases = D(22222);
    std::string a = kMarch;
    a[0] = 'T';
    a[1] = 'T';
    a[2] = 'H';
    c.open();
    c.m.ber.jelenlet = a;
    y0406::count_days_2004(c.m.ber, c.ctx.month_days);
    c.run(Step::Szamfejt1);
    const Ber& b = c.b();
    EXPECT_EQ(b.tappenzn, D(2));
    EXPECT_EQ(b.ignelkuli, D(0));
    // 306 days from 1 March, less 6 earlier and 2 of this month: 29 800 of base, of which
    // 22 222 counted before: 7 578 left, at 9 % 682, the row capped.
    EXPECT_EQ(c.m.w.nyjfhatx, D(29800));
    EXPECT_EQ(b.nyugjar, D(682));
    EXPECT_EQ(b.anyugjar, D(7578));
    EXPECT_TRUE(c.m.w.pension_capped);
    EXPECT_EQ(y0406::ceiling_input(c.m, c.in()).absent_days, 8);
    // 31 days less the two sick-pay days.
    EXPECT_EQ(b.euhozzn, D(29));
    EXPECT_EQ(b.euhozz, D(2900));
    // A typed base reruns the contributions, so the ceiling holds it again.
    ASSERT_TRUE(c.type("anyugjar", Value(D(100000))).accepted);
    EXPECT_EQ(b.nyugjar, D(682));
    EXPECT_EQ(b.anyugjar, D(7578));
}

// The START split on the minimum wage of these years (`miniber`), 2 of them for higher
// education over a 30-day month of insured days.
TEST(Month2004, StartCardOnTheMinimumWage) {
    M2004 c("2004", 4, kThirty);
    c.emp.startkar = true;
    c.emp.vegzett = 3;
    c.emp.startkez = *Date::from_ymd(2004, 1, 1);
    c.emp.start1kat = *Date::from_ymd(2004, 4, 10);
    c.emp.start2kat = *Date::from_ymd(2005, 3, 31);
    c.open();
    const Ber& b = c.b();
    EXPECT_EQ(b.bruttober, D(230000));
    // The cap 100 000 split 10/30 and 20/30.
    EXPECT_EQ(b.astart1, D(33333));
    EXPECT_EQ(b.astart2, D(66667));
    EXPECT_EQ(b.atbeb, D(130000));
    EXPECT_EQ(b.amadjar, D(130000));
    EXPECT_EQ(b.start1, D(5000));
    EXPECT_EQ(b.start2, D(16667));
    // Every day inside the card's periods: no EHO day.
    EXPECT_EQ(b.euhozzn, D(0));
    EXPECT_EQ(b.euhozz, D(0));
}

// The save asks of the two yearly limits (from the deducted-taxes page, the second) and of a
// negative payout (from the seventh), not of 2006's monthly limit.
TEST(Month2004, SaveQuestionsAtTheLimits) {
    M2004 c("2004", 3, kMarch);
    c.emp.kadojov = true;
    c.open();
    c.ctx.earlier.gross = D(1000000 - 230000);
    EXPECT_TRUE(y0406::save_questions(c.m, c.in()).empty());
    c.ctx.earlier.gross += D(1);
    auto q = y0406::save_questions(c.m, c.in());
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].page, 2);
    EXPECT_NE(q[0].text.find("kiegészítő"), std::string::npos);
    c.ctx.earlier.gross = D(1200000 - 230000 + 1);
    ASSERT_TRUE(c.type("kpkifber", Value(D(200000))).accepted);
    q = y0406::save_questions(c.m, c.in());
    ASSERT_EQ(q.size(), 3u);
    EXPECT_NE(q[1].text.find("az adójóváírás"), std::string::npos);
    EXPECT_EQ(q[2].page, 7);
    EXPECT_EQ(q[2].focus, "kpkifber");
}

}  // namespace
}  // namespace payroll_test
