// Whole months of 2010 through its chain, worked by hand from the year's rules at the shipped rates.
// Where the shipped settings leave a value blank (not found in a source), the test gives its own and
// says so: those values are the test's, not the program's.

#include "fixture.h"

#include "payrollcore/computation/attendance.h"
#include "payrollcore/computation/generation.h"
#include "payrollcore/computation/y0709.h"
#include "payrollcore/computation/y1112.h"
#include "payrollcore/computation/y2010.h"
#include "payrollcore/loader/tables.h"
#include "platform/table/cursor.h"

#include <set>

namespace payroll_test {
namespace {

// The test's own values of the settings berbea10 leaves blank.
const std::vector<std::pair<std::string, int>>& blanks_filled() {
    static const std::vector<std::pair<std::string, int>> v = {
        {"ehoszaz", 27}, {"kkbjarsz", 13}, {"adojszaz", 17}, {"aodjmax", 15100}, {"oak1", 10}, {"oak2", 25},
        {"oeak1", 10},   {"oeak2", 25},    {"ingak", 35},    {"oehok", 14}};
    return v;
}

const Rules& rules_2010() {
    static std::unique_ptr<Rules> slot;
    if (slot) return *slot;
    DataFolder f("y2010");
    for (const char* t : {"berszabaly", "berbea10", "szjas10"}) f.install(t);
    {
        auto c = table::Cursor::open((f.dir / "berbea10.dbf").string());
        EXPECT_TRUE(c.ok());
        EXPECT_TRUE(c->go_top().ok());
        for (const auto& [field, value] : blanks_filled()) EXPECT_TRUE(c->set(field, Value(Decimal(value))).ok());
        EXPECT_TRUE(c->write_back().ok());
    }
    auto r = load_rules(f.dir, 2010);
    EXPECT_TRUE(r.ok()) << r.error().message;
    slot = std::make_unique<Rules>(r.ok() ? *r : Rules{});
    return *slot;
}

const WorkCalendar& calendar_2010() {
    static std::unique_ptr<WorkCalendar> slot;
    if (slot) return *slot;
    DataFolder f("cal_2010");
    f.install("napt2010");
    auto c = load_calendar(f.dir, 2010);
    EXPECT_TRUE(c.ok()) << c.error().message;
    slot = std::make_unique<WorkCalendar>(c.ok() ? *c : WorkCalendar{});
    return *slot;
}

Decimal D(long long v) { return Decimal(v); }

// An ordinary employee of the state pension system: monthly wage, 40 hours, employed before the
// year, the status of an ordinary employee, the general tax mode without a cost declaration, paid
// by transfer.
struct M : TestMonth {
    explicit M(int month, const Rules& r = rules_2010()) : TestMonth(r) {
        emp.sorsz = 1;
        emp.nev = "Teszt Elek";
        emp.alapber = 200000;
        emp.hetiora = 40;
        emp.kifmod = 2;
        emp.mnykod = "0000";
        emp.szjamod = 2;
        emp.nyktgmod = 1;
        emp.ovassz = "361";
        emp.belepdat = *Date::from_ymd(2009, 1, 5);
        st.nyugjar = st.ebjar = st.ebjarp = st.mepjarulek = st.tbjar = true;
        ctx.ev = 2010;
        ctx.honapx = month;
        ctx.month_days = Date::days_in_month(2010, month);
        ctx.calendar = calendar_2010().months[size_t(month - 1)];
        titles = {
            {"AB", {.megnev = "Alapbér", .jc = 1}},
            {"JU", {.megnev = "Jutalom", .jc = 2}},
            {"LE", {.megnev = "Letiltás", .jc = 3}},
            {"PJ", {.megnev = "Pénzbeli juttatás", .jc = 4, .szja25 = true}},
            {"TJ", {.megnev = "Természetbeni juttatás", .jc = 5, .szja25 = true}},
            {"TM", {.megnev = "Adómentes juttatás", .jc = 5}},
        };
        m.ber.sorsz = 1;
        m.ber.ho = month;
    }
    // A new month as the form opens it, the record taking the employee's fund and rates first.
    Notices open() {
        m.ber.mnykod = emp.mnykod;
        m.ber.mvkiegsz = emp.mvkiegsz;
        m.ber.makiegsz = emp.makiegsz;
        return open_new(emp.alapber);
    }
    // A new attendance string, counted and computed as after the attendance dialog.
    Notices attendance(const std::string& s) {
        m.ber.jelenlet = s;
        m.ber.jelenlet.resize(31, ' ');
        count_days(m.ber, ctx.month_days);
        return run_from(Step::Szamfejt1, m, in());
    }
};

// What every month must add up to: the net is the gross with the cash benefits and the separate
// incomes less every deduction, and the payout is the net.
void expect_balanced(const M& t) {
    const Ber& b = t.b();
    EXPECT_EQ(b.kifiz, b.bruttober + b.nao + b.oa1 + b.oa2 + b.oea1 + b.oea2 + b.inga - b.ovoea - b.osszeslev);
    EXPECT_EQ(b.kpkifber + b.atutber, b.kifiz);
}

TEST(Payroll2010, TheCalendarOfAprilHas21WorkingDaysAndEasterMonday) {
    M t(4);
    t.open();
    EXPECT_EQ(t.ctx.n7, 21);
    EXPECT_EQ(t.ctx.n8, 1);
}

// 200 000 a month, 20 days worked, 1 day of leave, 1 paid holiday in a month of 21 working days and
// 1 holiday: the day rate is 200 000 / 22.
TEST(Payroll2010, PayOfTheDaysAddsUpToTheWage) {
    M t(4);
    t.open();
    std::string s = t.b().jelenlet;
    s[s.find('X')] = 'S';
    t.attendance(s);
    EXPECT_EQ(t.b().ledolgnap, D(20));
    EXPECT_EQ(t.b().alapber, D(181818));
    EXPECT_EQ(t.b().fizunnep, D(18182));
    EXPECT_EQ(t.b().bruttober, D(200000));
    expect_balanced(t);
}

// The ordinary month worked through: contributions at 9.5 + 4 + 2 + 1.5 %, the employer's 24 +
// 1.5 + 0.5 + 1 %; the tax by the general method: 12 × 254 000 = 3 048 000 yearly, 17 % of it is
// 518 160, a twelfth 43 180.
TEST(Payroll2010, AnOrdinaryMonthWorkedByHand) {
    M t(4);
    t.open();
    const Ber& b = t.b();
    EXPECT_EQ(b.bruttober, D(200000));
    EXPECT_EQ(b.ovadoalap, D(200000));
    EXPECT_EQ(b.adoakieg, D(54000));
    EXPECT_EQ(b.szjaalap, D(254000));
    EXPECT_EQ(b.nyugjar, D(19000));
    EXPECT_EQ(b.nyugjar2, D(0));
    EXPECT_EQ(b.nyugjar3, D(8000));
    EXPECT_EQ(b.nyugjar3p, D(4000));
    EXPECT_EQ(b.emepjar, D(3000));
    EXPECT_EQ(t.m.w.levj, D(34000));
    EXPECT_EQ(b.tbnyj, D(48000));
    EXPECT_EQ(b.tbebt, D(3000));
    EXPECT_EQ(b.tbebp, D(1000));
    EXPECT_EQ(b.mepjar, D(2000));
    EXPECT_EQ(t.m.w.mujaro, D(54000));
    EXPECT_EQ(b.szja, D(43180));
    EXPECT_EQ(b.fizszja, D(43180));
    EXPECT_EQ(b.kifiz, D(122820));
    EXPECT_EQ(b.atutber, D(122820));
    EXPECT_EQ(b.kpkifber, D(0));
    expect_balanced(t);
}

// The tax modes on one month's SZJA base of 254 000 (ovadoalap 200 000), nothing declared.
TEST(Payroll2010, TheTaxModes) {
    struct Case {
        int mode;
        long long earlier_bases, earlier_taxes;
        int month;
        long long tax;
    } cases[] = {
        {2, 0, 0, 4, 43180},        // the general method
        {9, 0, 0, 4, 43180},        // any other mode is the general one
        {3, 0, 0, 4, 43180},        // 17 % of 254 000
        {3, 4900000, 0, 4, 66280},  // 154 000 above the limit: 49 280 + 17 % of 100 000
        {3, 5100000, 0, 4, 81280},  // all of it above: 32 %
        {4, 0, 0, 4, 81280},        // 32 %
        {5, 0, 0, 4, 0},
        // Cumulative in December: the year's tax less what was withheld, all of it this month.
        // 11 months of 254 000 before: 3 048 000 a year, 518 160 tax, 474 980 withheld.
        {1, 2794000, 474980, 12, 43180},
        // Over-withheld before: never below 0.
        {1, 2794000, 600000, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 1000 + c.month);
        M t(c.month);
        t.emp.szjamod = c.mode;
        t.ctx.earlier.tax_bases = c.earlier_bases;
        t.ctx.earlier.taxes = c.earlier_taxes;
        t.open();
        EXPECT_EQ(t.b().szja, D(c.tax));
        expect_balanced(t);
    }
}

// Mode 3 across 5 000 000 on a month's base of exactly 200 000: 100 000 above at 32 %, 100 000
// below at 17 %.
TEST(Payroll2010, ModeThreeAcrossTheLimit) {
    M t(4);
    t.emp.szjamod = 3;
    t.open();
    t.m.ber.szjaalap = 200000;
    t.ctx.earlier.tax_bases = 4900000;
    t.run(Step::Szamfejt3);
    EXPECT_EQ(t.b().szja, D(49000));
}

// The tax credit: 17 % of the SZJA base, at most 15 100 (the test's values) and at most the tax.
TEST(Payroll2010, TheCreditIsCappedByItsMaximumAndTheTax) {
    M t(4);
    t.emp.alapber = 73500;
    t.emp.adojov = true;
    t.open();
    // 73 500 × 1.27 = 93 345; 12 × 93 345 = 1 120 140 at 17 % is 190 423.8, a twelfth 15 869.
    EXPECT_EQ(t.b().szja, D(15869));
    EXPECT_EQ(t.b().adojovo, D(15100));
    EXPECT_EQ(t.b().fizszja, D(769));
    // A family allowance larger than what is left is cut to it.
    t.emp.cskosszeg = 4000;
    t.run(Step::Szamfejt3);
    EXPECT_EQ(t.b().csalkedv, D(769));
    EXPECT_EQ(t.b().fizszja, D(0));
    expect_balanced(t);
}

// The credit limit is a warning at the save, by the year's tax bases and declared amounts.
TEST(Payroll2010, TheCreditLimitCountsTheTaxBasesAndTheDeclaredAmounts) {
    M t(11);
    t.emp.adojov = true;
    t.open();
    EXPECT_FALSE(y1112::credit_limit_passed(t.m, t.in()));
    t.ctx.earlier.tax_bases = 3188000 - 254000 - 1000;
    t.ctx.earlier.declared = 1000;
    EXPECT_FALSE(y1112::credit_limit_passed(t.m, t.in()));
    t.ctx.earlier.declared = 1001;
    EXPECT_TRUE(y1112::credit_limit_passed(t.m, t.in()));
}

TEST(Payroll2010, DeclarationRowAndCostDeclaration) {
    struct Case {
        const char* ovassz;
        int nyktgmod;
        long long declared_cost;
        long long ovaa, supplement, tax;
        bool told;
    } cases[] = {
        {"368", 1, 0, 200000, 54000, 43180, false},
        {"361", 2, 0, 180000, 48600, 38862, false},
        {"361", 3, 250000, 0, 0, 0, false},
        {"369", 1, 0, 200000, 0, 0, false},
        {"374", 1, 0, 200000, 0, 0, false},
        // An older record's declaration: taken as none, told once with the employee's name.
        {"361", 7, 0, 200000, 54000, 43180, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ovassz) + "/" + std::to_string(c.nyktgmod));
        M t(4);
        t.emp.ovassz = c.ovassz;
        t.emp.nyktgmod = c.nyktgmod;
        t.emp.nyktgossz = c.declared_cost;
        const Notices out = t.open();
        EXPECT_EQ(t.b().ovadoalap, D(c.ovaa));
        EXPECT_EQ(t.b().adoakieg, D(c.supplement));
        EXPECT_EQ(t.m.w.jara, D(c.ovaa));
        EXPECT_EQ(t.b().szja, D(c.tax));
        size_t named = 0;
        for (const Notice& n : out)
            if (n.text.find("Teszt Elek") != std::string::npos) ++named;
        EXPECT_EQ(named, c.told ? 1u : 0u);
        if (c.told) {
            const Notices again = t.run(Step::Szamfejt1a);
            EXPECT_TRUE(again.empty());
        }
        expect_balanced(t);
    }
}

// Cost declaration 2 by hand: ovaa 180 000, A = 228 600; 12 × A = 2 743 200 at 17 % is 466 344,
// a twelfth 38 862.
TEST(Payroll2010, CostDeclarationTwoTaxedOnTheProjectedBase) {
    M t(4);
    t.emp.nyktgmod = 2;
    t.open();
    EXPECT_EQ(t.b().szja, D(38862));
}

TEST(Payroll2010, CompanyMemberCountsThirtieths) {
    {
        M t(2);
        t.emp.tarsasvall = true;
        t.emp.alapber = 300000;
        t.open();
        EXPECT_EQ(t.ctx.n7, 28);
        EXPECT_EQ(t.b().ledolgnap, D(28));
        EXPECT_EQ(t.b().alapber, D(300000));
    }
    {
        M t(3);
        t.emp.tarsasvall = true;
        t.emp.alapber = 300000;
        t.open();
        std::string s(31, 'X');
        s[9] = s[10] = 'K';
        t.attendance(s);
        EXPECT_EQ(t.b().ledolgnap, D(29));
        EXPECT_EQ(t.b().alapber, D(290000));
        expect_balanced(t);
    }
}

// A casual worker is paid by the rate: by the day for pay type 2, as it stands otherwise.
TEST(Payroll2010, CasualWorkerPaidByTheRate) {
    M t(4);
    t.emp.alkmin = "60";
    t.emp.alkmbertip = 2;
    t.emp.alkmber = 5000;
    t.open();
    EXPECT_EQ(t.ctx.n7, 30);
    EXPECT_EQ(std::string(t.b().jelenlet, 0, 30), std::string(30, 'X'));
    EXPECT_EQ(t.b().alapber, D(150000));
    t.attendance("XXXXX");
    EXPECT_EQ(t.b().alapber, D(25000));
    EXPECT_EQ(t.b().fizunnep, D(0));
    EXPECT_EQ(t.b().bsz, D(0));
    t.emp.alkmbertip = 1;
    t.run(Step::Szamfejt1);
    EXPECT_EQ(t.b().alapber, D(5000));
}

// The minimum base: twice the minimum wage (147 000) at 40 hours, scaled by the weekly hours and
// the insured days; the shortfall's contributions are the employer's.
TEST(Payroll2010, MinimumBaseAndItsShortfall) {
    struct Case {
        int hours;
        int entry_day;  // 0: employed before the month
        long long minjara;
    } cases[] = {{40, 0, 147000}, {20, 0, 73500}, {40, 21, 49000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours * 100 + c.entry_day);
        M t(4);
        t.emp.minjara = true;
        t.emp.hetiora = c.hours;
        if (c.entry_day) t.emp.belepdat = *Date::from_ymd(2010, 4, c.entry_day);
        t.open();
        EXPECT_EQ(t.b().minjara, D(c.minjara));
    }
    M t(4);
    t.emp.minjara = true;
    t.emp.alapber = 100000;
    t.open();
    const Ber& b = t.b();
    EXPECT_EQ(b.amnyugjar, D(47000));
    EXPECT_EQ(b.mnyugjar, D(4465));
    EXPECT_EQ(b.mnyugjar3, D(1880));
    EXPECT_EQ(b.mnyugjar3p, D(940));
    EXPECT_EQ(b.memepjar, D(705));
    EXPECT_EQ(b.mlevj, D(7990));
    EXPECT_EQ(b.atbnyj, D(147000));
    EXPECT_EQ(b.tbnyj, D(35280));
    // The employer-paid amounts are not deducted.
    EXPECT_EQ(t.m.w.levj, D(9500 + 4000 + 2000 + 1500));
    expect_balanced(t);
}

// A private-fund member: in September 1.5 % pension and 8 % fee, from October 9.5 % and no fee.
TEST(Payroll2010, FundRatesInSeptemberAndOctober) {
    M sep(9);
    sep.emp.mnykod = "1234";
    sep.open();
    EXPECT_EQ(sep.m.w.pension_box, *Decimal::parse("1.5"));
    EXPECT_EQ(sep.m.w.fee_box, D(8));
    EXPECT_EQ(sep.b().nyugjar, D(3000));
    EXPECT_EQ(sep.b().anyugjar2, D(200000));
    EXPECT_EQ(sep.b().nyugjar2, D(16000));
    M oct(10);
    oct.emp.mnykod = "1234";
    oct.open();
    EXPECT_EQ(oct.m.w.pension_box, *Decimal::parse("9.5"));
    EXPECT_EQ(oct.b().nyugjar, D(19000));
    EXPECT_EQ(oct.b().anyugjar2, D(0));
    EXPECT_EQ(oct.b().nyugjar2, D(0));
}

// Employed from 1 March: 306 insured days, the ceiling 306 × 20 420 = 6 248 520.
TEST(Payroll2010, CeilingFromTheFirstOfMarch) {
    M t(11);
    t.emp.belepdat = *Date::from_ymd(2010, 3, 1);
    t.ctx.earlier.pension_bases = 6200000;
    t.open();
    EXPECT_EQ(t.m.w.nyjfhatx, D(6248520));
    EXPECT_TRUE(t.m.w.pension_capped);
    EXPECT_EQ(t.b().anyugjar, D(48520));
    EXPECT_EQ(t.b().nyugjar, D(4609));
    // Used up: a positive base goes to 0.
    t.ctx.earlier.pension_bases = 6300000;
    t.run(Step::Szamfejt2);
    EXPECT_EQ(t.b().anyugjar, D(0));
    EXPECT_EQ(t.b().nyugjar, D(0));
    expect_balanced(t);
}

// START card, secondary education, the first period over the whole of April: the cap 1.5 × 73 500.
TEST(Payroll2010, StartAndJobSeekerBases) {
    {
        M t(4);
        t.emp.startkar = true;
        t.emp.vegzett = 2;
        t.emp.startkez = *Date::from_ymd(2009, 6, 1);
        t.emp.start1kat = *Date::from_ymd(2010, 5, 31);
        t.emp.start2kat = *Date::from_ymd(2011, 5, 31);
        t.open();
        EXPECT_EQ(t.b().astart1, D(110250));
        EXPECT_EQ(t.b().astart2, D(0));
        EXPECT_EQ(t.b().atbnyj, D(89750));
        EXPECT_EQ(t.b().start1, D(11025));
        expect_balanced(t);
        // Without the START rate (blank in the settings) nothing is charged from it and the month notes
        // the rate as lacking, for the form to name.
        M u(4);
        u.emp = t.emp;
        u.rules.blank_settings = {"start1sz"};
        u.open();
        EXPECT_EQ(u.b().start1, D(0));
        EXPECT_TRUE(lacking_fields(u.m).contains("start1sz"));
        EXPECT_FALSE(lacking_fields(u.m).contains("start2sz")) << "no second-period base: its rate is not needed";
    }
    {
        // START EXTRA whose first period ends on the 10th: 10 days at the extra (no charge), 20 at
        // the first rate; B = min(2 × 73 500, 200 000) = 147 000.
        M t(4);
        t.emp.startkare = true;
        t.emp.startkez = *Date::from_ymd(2009, 6, 1);
        t.emp.start1kat = *Date::from_ymd(2010, 4, 10);
        t.emp.start2kat = *Date::from_ymd(2011, 5, 31);
        t.open();
        EXPECT_EQ(t.b().astart0, D(49000));
        EXPECT_EQ(t.b().astart1, D(98000));
        EXPECT_EQ(t.b().astart2, D(0));
        EXPECT_EQ(t.b().atbnyj, D(53000));
    }
    {
        // A START card holder without an employed day in the month: the bases 0, told once.
        M t(4);
        t.emp.startkar = true;
        t.emp.startkez = *Date::from_ymd(2009, 6, 1);
        t.emp.start1kat = *Date::from_ymd(2010, 5, 31);
        t.open();
        const Notices out = t.attendance("");
        EXPECT_EQ(t.b().astart1, D(0));
        EXPECT_EQ(t.b().astart2, D(0));
        size_t told = 0;
        for (const Notice& n : out) told += n.text.find("foglalkoztatási nap") != std::string::npos;
        EXPECT_EQ(told, 1u);
        EXPECT_TRUE(t.run(Step::Szamfejt1a).empty());
    }
    {
        M t(4);
        t.emp.jarkedv = true;
        t.emp.jarkedvo = 100000;
        t.emp.jarkedvdat = *Date::from_ymd(2010, 4, 15);
        t.open();
        EXPECT_EQ(t.b().tmkedva, D(50000));
        EXPECT_EQ(t.b().atbnyj, D(150000));
    }
}

// The tax on benefits: the employer's fund supplement and the benefits under a taxed title; a
// code the table lacks is told once.
TEST(Payroll2010, FringeBenefitTax) {
    M t(4);
    t.open();
    t.m.ber.naj1 = "PJ";
    EXPECT_TRUE(t.leave_box("naj1").notices.empty());
    t.type("nao1", Value(D(10000)));
    t.m.ber.nnaj1 = "TM";
    t.leave_box("nnaj1");
    t.type("nnao1", Value(D(5000)));
    EXPECT_EQ(t.b().nao, D(10000));
    EXPECT_EQ(t.b().nnao, D(5000));
    EXPECT_EQ(t.b().atejado, D(10000));
    EXPECT_EQ(t.b().tejado, D(2500));
    expect_balanced(t);
    // A cash title on an in-kind line is refused and the line cleared.
    t.m.ber.nnaj2 = "PJ";
    const Outcome o = t.leave_box("nnaj2");
    EXPECT_TRUE(o.keep_focus);
    EXPECT_EQ(t.b().nnaj2, "");
    // A title deleted since: warned once per opening, counting nowhere.
    t.m.ber.naj2 = "XX";
    t.m.ber.nao2 = 7000;
    Notices first = t.run(Step::Szamfejt4);
    Notices second = t.run(Step::Szamfejt4);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(t.b().atejado, D(10000));
}

// A standing deduction whose code is no title: the check's message, and the line holds the
// deduction's amount without a code, counted in the deductions.
TEST(Payroll2010, StandingDeductions) {
    M t(4);
    t.emp.levjc1 = "ZZ";
    t.emp.levo1 = 5000;
    t.emp.levjc2 = "LE";
    t.emp.levjn2 = "Tartásdíj";
    t.emp.levsz2 = 10;
    const Notices out = t.open();
    EXPECT_EQ(t.b().lej1, "");
    EXPECT_EQ(t.b().leo1, D(5000));
    int told = 0;
    for (const Notice& n : out) told += n.text == "Nem létező kód!!";
    EXPECT_EQ(told, 1);
    // 10 % of the pay after contributions and tax: 200 000 − 34 000 − 43 180 = 122 820.
    EXPECT_EQ(t.b().leo2, D(12282));
    EXPECT_EQ(t.b().kifiz, D(122820 - 12282 - 5000));
    expect_balanced(t);
}

// Dividends and rental at their rates (the test's 10, 25, 35 and 14 %).
TEST(Payroll2010, SeparatelyTaxedIncome) {
    M t(4);
    t.open();
    t.type("oa1", Value(D(100000)));
    t.type("ovoea", Value(D(100000)));
    EXPECT_EQ(t.b().oado1, D(10000));
    EXPECT_EQ(t.b().ovoe, D(10000));
    EXPECT_EQ(t.b().kifiz, D(122820));
    t.type("inga", Value(D(1005)));
    EXPECT_EQ(t.b().ingado, D(352));
    t.type("oehoa", Value(D(50000)));
    EXPECT_EQ(t.b().oeho, D(7000));
    EXPECT_EQ(t.m.w.levj, D(41000));
    expect_balanced(t);
}

// A month whose calendar has neither working day nor holiday: the day rate is 0, told once.
TEST(Payroll2010, NoDaysInTheCalendar) {
    M t(4);
    t.ctx.calendar = std::string(30, 'M');
    const Notices first = t.open();
    EXPECT_EQ(t.b().alapber, D(0));
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(t.run(Step::Szamfejt1).empty());
}

// A stored month: the unstored boxes from the stored fields, no step runs.
TEST(Payroll2010, StoredMonthRebuildsTheUnstoredBoxes) {
    M t(9);
    t.emp.mnykod = "1234";
    t.open();
    const Ber stored = t.b();
    M s(9);
    s.m.ber = stored;
    s.m.ber.mnykod = "1234";
    s.m.ber.szja = 1;  // a typed tax stays as stored
    Notices none;
    s.rules.year.generation->open_stored(s.m, s.in(), {}, none);
    EXPECT_EQ(s.m.w.jara, stored.ovadoalap);
    EXPECT_EQ(s.m.w.levj, t.m.w.levj);
    EXPECT_EQ(s.m.w.mujaro, t.m.w.mujaro);
    EXPECT_EQ(s.m.w.fee_box, D(8));
    EXPECT_EQ(s.b().szja, D(1));
}

// A bracket table with a gap stops the loading by name.
TEST(Payroll2010, FaultyBracketTableStopsTheOpening) {
    DataFolder f("y2010_gap");
    for (const char* t : {"berszabaly", "berbea10", "szjas10"}) f.install(t);
    {
        auto c = table::Cursor::open((f.dir / "berbea10.dbf").string());
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c->go_top().ok());
        for (const auto& [field, value] : blanks_filled()) ASSERT_TRUE(c->set(field, Value(Decimal(value))).ok());
        ASSERT_TRUE(c->write_back().ok());
        auto s = table::Cursor::open((f.dir / "szjas10.dbf").string());
        ASSERT_TRUE(s.ok());
        ASSERT_TRUE(s->go_top().ok());
        ASSERT_TRUE(s->skip().ok());
        ASSERT_TRUE(s->set("tol", Value(D(5000010))).ok());
        ASSERT_TRUE(s->write_back().ok());
    }
    auto r = load_rules(f.dir, 2010);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find("szjas10.dbf"), std::string::npos) << r.error().message;
}

// The shipped settings leave blank what no source gave. None of the blanks is a value every month
// reads: the year loads, keeping them as the rules' blanks. With a value every month reads blanked
// as well, the opening names that one and none that only some months read.
TEST(Payroll2010, ShippedSettingsNameWhatIsMissing) {
    DataFolder f("y2010_blank");
    for (const char* t : {"berszabaly", "berbea10", "szjas10"}) f.install(t);
    auto shipped = load_settings_record(f.dir, "berbea10");
    ASSERT_TRUE(shipped.ok()) << shipped.error().message;
    auto loaded = load_rules(f.dir, 2010);
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    for (const char* field : {"kkbjarsz", "oak1", "oak2", "oeak1", "oeak2", "ingak", "oehok"})
        EXPECT_EQ(loaded->blank_settings.contains(field), shipped->blank(field)) << field;
    {
        auto t = shell::load_shipped_table(shipped_dir() / "berbea10.txt");
        ASSERT_TRUE(t.ok()) << t.error().message;
        t->rows.at(0).at(size_t(t->field_index("adojszaz"))) = Value();
        ASSERT_TRUE(shell::write_shipped_table(*t, f.dir / t->file, CodePage::Cp1250).ok());
    }
    auto r = load_rules(f.dir, 2010);
    ASSERT_FALSE(r.ok());
    const std::string& message = r.error().message;
    std::set<std::string> words;
    std::string word;
    for (char ch : message + " ") {
        if (ch == ' ' || ch == ',' || ch == '.') {
            if (!word.empty()) words.insert(word);
            word.clear();
        } else {
            word += ch;
        }
    }
    EXPECT_TRUE(words.contains("„adojszaz”")) << message;
    for (const char* field : {"ehoszaz", "kkbjarsz", "aodjmax", "tejadosz", "oak1", "oak2", "oeak1", "oeak2", "ingak",
                              "oehok", "euszjhavi", "minimalber"})
        EXPECT_FALSE(words.contains("„" + std::string(field) + "”")) << field << ": " << message;
}

// ---- 2010 January leavers ----
// January 2010 of an employee who left from 1 to 10 January: the month of 2010 with the
// contributions, settings and credit limit of 2009, worked by hand at the shipped rates of 2009
// (berbea09: pension 9.5 %, health 4 + 2 %, employee contribution 1.5 %, entrepreneur's 4 %,
// employer's 24 + 4.5 + 0.5 % and 3 %, the reduced band of 143 000 at 2.5 / 1.5 / 1 %, the daily
// ceiling 20 400) and the 2010 tax. The settings berbea09 leaves blank get the test's own values.

Decimal P(const char* v) { return *Decimal::parse(v); }

const Rules& leavers_rules() {
    static std::unique_ptr<Rules> slot;
    if (slot) return *slot;
    DataFolder f("y2010_1");
    for (const char* t : {"berszabaly", "berbea09", "szjas10", "szjas0907"}) f.install(t);
    {
        auto c = table::Cursor::open((f.dir / "berbea09.dbf").string());
        EXPECT_TRUE(c.ok());
        EXPECT_TRUE(c->go_top().ok());
        for (const auto& [field, value] : std::initializer_list<std::pair<const char*, int>>{
                 {"ehonap", 195}, {"ehomax", 5850}, {"ehoszaz", 27}, {"kkbjarsz", 13}, {"adojszaz", 18},
                 {"aodjmax", 11340}, {"ajovfh", 3100000}, {"oak1", 10}, {"oak2", 25}, {"oeak1", 10}, {"oeak2", 25},
                 {"ingak", 35}, {"oehok", 14}})
            EXPECT_TRUE(c->set(field, Value(Decimal(value))).ok());
        EXPECT_TRUE(c->write_back().ok());
    }
    auto r = load_rules(f.dir, 2010, &leavers_rules_2010());
    EXPECT_TRUE(r.ok()) << r.error().message;
    slot = std::make_unique<Rules>(r.ok() ? *r : Rules{});
    return *slot;
}

// The employee of M who left on `exit_day` of January 2010 on `wage` a month, with an employee's
// status of 2009 (pension, health, employee and employer contributions). January 2010 has 20
// working days and New Year's Day; to the 10th, 5 days worked and the holiday.
struct Leaver : M {
    Leaver(int exit_day, long long wage) : M(1, leavers_rules()) {
        emp.nev = "Kilépő Kata";
        emp.alapber = wage;
        emp.kilepdat = *Date::from_ymd(2010, 1, exit_day);
        st = {};
        st.nyugjar = st.ebjar = st.ebjarp = st.mvj = st.tbjar = st.madoijar = true;
    }
};

TEST(Leavers2010, TheRulesAreThoseOf2009WithTheTaxOf2010) {
    const Rules& r = leavers_rules();
    EXPECT_EQ(r.settings.minimalber, D(71500));
    EXPECT_EQ(r.settings.nyjfhat, D(20400));
    EXPECT_EQ(r.settings.mvj, P("1.5"));
    EXPECT_EQ(r.figures.july_cap, D(143000));
    EXPECT_EQ(r.figures.july_entrepreneur, P("2.5"));
    EXPECT_EQ(r.figures.sick_pay_share, D(70));
    EXPECT_EQ(r.settings.tejadosz, D(25));
    EXPECT_EQ(r.figures.high_rate, D(32));
    ASSERT_FALSE(r.brackets.empty());
    // The 2009 table of the second half-year is opened and checked, the 2010 table taxes.
    EXPECT_FALSE(r.brackets_july.empty());
    EXPECT_EQ(r.brackets.front().szazalek, D(17));
}

// Left on the 5th, 200 000 a month: the days to the 5th are the holiday and 2 worked of a month of
// 20 working days and 1 holiday, 200 000 / 21 a day. Every base lies in the reduced band.
TEST(Leavers2010, ALeaverOfTheFifthInTheReducedBand) {
    Leaver t(5, 200000);
    t.open();
    const Ber& b = t.b();
    EXPECT_EQ(t.ctx.n7, 20);
    EXPECT_EQ(t.ctx.n8, 1);
    EXPECT_EQ(b.ledolgnap, D(2));
    EXPECT_EQ(b.alapber, D(19048));   // 200 000 / 21 × 2
    EXPECT_EQ(b.fizunnep, D(9524));   // 200 000 / 21 × 1
    EXPECT_EQ(b.bruttober, D(28572));
    EXPECT_EQ(b.adoakieg, D(7714));   // 27 % of 28 572
    EXPECT_EQ(b.szjaalap, D(36286));
    // The employee: 9.5 + 4 + 2 + 1.5 % of 28 572, no labour-market contribution.
    EXPECT_EQ(b.nyugjar, D(2714));
    EXPECT_EQ(b.nyugjar3, D(1143));
    EXPECT_EQ(b.nyugjar3p, D(571));
    EXPECT_EQ(b.mvalljar, D(429));
    EXPECT_EQ(b.emepjar, D(0));
    EXPECT_EQ(t.m.w.levj, D(4857));
    // The employer: 24 % pension; the health insurance in kind and the employer's contribution
    // wholly in the band at 1.5 % and 1 %.
    EXPECT_EQ(b.tbnyj, D(6857));
    EXPECT_EQ(b.atbebt, D(0));
    EXPECT_EQ(b.atbebt2, D(28572));
    EXPECT_EQ(b.tbebt2, D(429));
    EXPECT_EQ(b.tbebp, D(143));
    EXPECT_EQ(b.amadjar2, D(28572));
    EXPECT_EQ(b.madjar2, D(286));
    EXPECT_EQ(b.madjar, D(0));
    EXPECT_EQ(b.mepjar, D(0));
    EXPECT_EQ(t.m.w.mujaro, D(7715));
    // 12 × 36 286.44 at 17 %, a twelfth: 6 169.
    EXPECT_EQ(b.szja, D(6169));
    EXPECT_EQ(b.fizszja, D(6169));
    EXPECT_EQ(b.kifiz, D(17546));
    expect_balanced(t);
}

// Left on the 10th, 700 000 a month: 5 days worked and the holiday give 200 000, above the band.
// The band takes 143 000 of the health insurance in kind and of the employer's contribution; a job
// seeker's base of 50 000 (150 000 a month for 10 of 30 days) lowers the band to 93 000.
TEST(Leavers2010, AboveTheBandAndTheBandLessTheJobSeekersBase) {
    struct Case {
        bool job_seeker;
        long long relief, band_health, rest_health, band_employer, rest_employer;
    } cases[] = {
        {false, 0, 143000, 57000, 143000, 57000},
        {true, 50000, 93000, 57000, 93000, 57000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job_seeker);
        Leaver t(10, 700000);
        t.emp.jarkedv = c.job_seeker;
        t.emp.jarkedvo = 150000;
        t.emp.jarkedvdat = *Date::from_ymd(2010, 6, 30);
        t.open();
        const Ber& b = t.b();
        EXPECT_EQ(b.bruttober, D(200000));
        EXPECT_EQ(b.tmkedva, D(c.relief));
        EXPECT_EQ(b.atbebt2, D(c.band_health));
        EXPECT_EQ(b.atbebt, D(c.rest_health));
        EXPECT_EQ(b.amadjar2, D(c.band_employer));
        EXPECT_EQ(b.amadjar, D(c.rest_employer));
        EXPECT_EQ(b.tbebt2, szazalek(D(c.band_health), P("1.5")));
        EXPECT_EQ(b.tbebt, szazalek(D(c.rest_health), P("4.5")));
        EXPECT_EQ(b.madjar2, szazalek(D(c.band_employer), D(1)));
        EXPECT_EQ(b.madjar, szazalek(D(c.rest_employer), D(3)));
        // The pension base is not cut: 10 days of 20 400 leave 204 000.
        EXPECT_EQ(t.m.w.nyjfhatx, D(204000));
        EXPECT_EQ(b.anyugjar, D(200000));
        EXPECT_FALSE(t.m.w.pension_capped);
        expect_balanced(t);
    }
}

// The exit on the 10th bounds the yearly ceiling: 10 days of 20 400 (the 2009 daily ceiling), so a
// month's income of 210 000 pays pension on 204 000 only.
TEST(Leavers2010, TheExitOnTheTenthBoundsTheCeiling) {
    Leaver t(10, 735000);
    t.open();
    EXPECT_EQ(t.b().bruttober, D(210000));
    EXPECT_EQ(t.m.w.nyjfhatx, D(204000));
    EXPECT_EQ(t.b().anyugjar, D(204000));
    EXPECT_EQ(t.b().nyugjar, D(19380));  // 9.5 % of 204 000
    EXPECT_TRUE(t.m.w.pension_capped);
    expect_balanced(t);
}

// A company member who deducts the entrepreneur's contribution, 600 000 a month, left on the 10th:
// 10 thirtieths, 200 000. Its first 143 000 at 2.5 % (3 575), the other 57 000 at 4 % (2 280);
// 100 000 lies wholly in the 2.5 % row; with the minimum base on and 150 000 as the minimum base,
// 100 000 of income is charged on 150 000.
TEST(Leavers2010, TheEntrepreneursContributionInTheBandAndAbove) {
    struct Case {
        long long wage;
        bool on_minimum;
        long long typed_minimum, band, rest, band_amount, rest_amount;
    } cases[] = {
        {600000, false, 0, 143000, 57000, 3575, 2280},
        {300000, false, 0, 100000, 0, 2500, 0},
        {300000, true, 150000, 143000, 7000, 3575, 280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wage + c.typed_minimum);
        Leaver t(10, c.wage);
        t.emp.tarsasvall = true;
        t.emp.minjara = c.on_minimum;
        t.st = {};
        t.st.nyugjar = t.st.ebjar = t.st.levvallj = true;
        t.rules.settings.minvalljar = c.on_minimum ? 1 : 0;
        t.open();
        EXPECT_EQ(t.b().ledolgnap, D(10));
        if (c.on_minimum) {
            // Twice the minimum wage in thirtieths: 143 000 / 30 × 10.
            EXPECT_EQ(t.b().minjara, D(47667));
            EXPECT_TRUE(t.type("minjara", Value(D(c.typed_minimum))).accepted);
        }
        const Ber& b = t.b();
        EXPECT_EQ(b.alevvallj2, D(c.band));
        EXPECT_EQ(b.alevvallj, D(c.rest));
        EXPECT_EQ(b.levvallj2, D(c.band_amount));
        EXPECT_EQ(b.levvalljar, D(c.rest_amount));
        EXPECT_EQ(b.aktgvallj, D(0));
        // The deducted contribution is part of what the employee pays.
        EXPECT_EQ(t.m.w.levj, b.nyugjar + b.nyugjar3 + b.levvalljar + b.levvallj2);
        expect_balanced(t);
    }
}

// The sick-leave pay is 70 % whatever the settings; a casual worker is valued by the calendar; the
// fringe benefits are taxed at 25 %; the tax goes up to the SZJA base.
TEST(Leavers2010, SickPayCasualWorkerFringeTax) {
    Leaver t(10, 210000);
    t.open();
    // 3 sick-leave days at 10 000 a day (210 000 / 21).
    std::string s = t.b().jelenlet;
    for (int d : {4, 5, 6}) s[size_t(d - 1)] = 'B';
    t.m.ber.jelenlet = s;
    count_days(t.m.ber, 31);
    t.run(Step::Szamfejt1);
    EXPECT_EQ(t.b().bszn, D(3));
    EXPECT_EQ(t.b().bsz, D(21000));

    Leaver casual(10, 210000);
    casual.emp.alkmin = "60";
    casual.open();
    EXPECT_EQ(casual.ctx.n7, 20);
    EXPECT_EQ(casual.b().ledolgnap, D(5));
    EXPECT_EQ(casual.b().alapber, D(50000));

    Leaver fringe(10, 210000);
    fringe.open();
    fringe.m.ber.nnaj1 = "TJ";
    EXPECT_FALSE(fringe.leave_box("nnaj1").keep_focus);
    EXPECT_TRUE(fringe.type("nnao1", Value(D(10001))).accepted);
    EXPECT_EQ(fringe.b().atejado, D(10001));
    EXPECT_EQ(fringe.b().tejado, D(2500));  // 25 % of 10 001, rounded
    expect_balanced(fringe);
}

// A stored month shows the 2009 sums: the employer's total with the band lines, what was deducted
// with the employee and entrepreneur's contributions, and the income as the contribution base.
TEST(Leavers2010, AStoredMonthRebuildsTheTotalsOf2009) {
    Leaver t(10, 700000);
    t.open();
    Month stored;
    stored.ber = t.b();
    stored.ber.szjaalap = 1;  // not the contribution base: the stored income is
    Notices out;
    t.rules.year.generation->open_stored(stored, t.in(), {}, out);
    EXPECT_EQ(stored.w.mujaro, t.m.w.mujaro);
    EXPECT_EQ(stored.w.levj, t.m.w.levj);
    EXPECT_EQ(stored.w.jara, t.b().ovadoalap);
    EXPECT_EQ(stored.w.pension_box, P("9.5"));
}

// The credit's yearly limit of 2009: "Mentés" on the year's income with the declared amounts,
// "Mentés + 1008" on the gross pay alone.
TEST(Leavers2010, TheCreditLimitOf2009) {
    Leaver t(10, 700000);
    t.m.ber.adojov = true;
    t.emp.adojov = true;
    t.open();
    ASSERT_TRUE(t.b().adojov);
    t.m.ber.nyatnvj = 1000;
    t.ctx.earlier.credit_income = 3100000 - 200000 - 1000;
    t.ctx.earlier.gross = 3100000 - 200000;
    EXPECT_TRUE(y0709::save_questions(t.m, t.in(), false).empty());
    EXPECT_TRUE(y0709::save_questions(t.m, t.in(), true).empty());
    t.ctx.earlier.credit_income += 1;
    t.ctx.earlier.gross += 1;
    EXPECT_EQ(y0709::save_questions(t.m, t.in(), false).size(), 1u);
    EXPECT_EQ(y0709::save_questions(t.m, t.in(), true).size(), 1u);
    // The declared amount counts only at "Mentés".
    t.ctx.earlier.gross -= 1;
    EXPECT_TRUE(y0709::save_questions(t.m, t.in(), true).empty());
}

// What a typed value of the 2009 rows does first: the entrepreneur's contribution is deducted or
// borne as a cost, so a typed amount of one side clears the other's, a typed deducted base the cost
// bases; typed flat health contribution days are priced by the day (195 at 40 hours, the test's
// value) until the contribution step runs again and starts them from 0.
TEST(Leavers2010, TypedEntrepreneursAndFlatHealthRows) {
    Leaver t(10, 600000);
    t.emp.tarsasvall = true;
    t.st.levvallj = t.st.ktgvallj = true;
    t.open();
    ASSERT_FALSE(t.b().levvalljar.is_zero());
    ASSERT_FALSE(t.b().ktgvalljar.is_zero());
    EXPECT_TRUE(t.type("levvalljar", Value(D(1000))).accepted);
    EXPECT_EQ(t.b().ktgvalljar, D(0));
    EXPECT_EQ(t.b().levvalljar, D(1000));
    t.run(Step::Szamfejt1a);
    EXPECT_TRUE(t.type("ktgvallj2", Value(D(500))).accepted);
    EXPECT_EQ(t.b().levvalljar, D(0));
    EXPECT_TRUE(t.type("alevvallj", Value(D(50000))).accepted);
    EXPECT_EQ(t.b().aktgvallj, D(0));
    EXPECT_EQ(t.b().aktgvallj2, D(0));
    EXPECT_EQ(t.b().ktgvalljar, D(0));
    EXPECT_EQ(t.b().levvalljar, D(2000));  // 4 % of the typed 50 000

    Leaver e(10, 210000);
    e.open();
    EXPECT_TRUE(e.type("euhozzn", Value(D(5))).accepted);
    EXPECT_EQ(e.b().euhozz, D(975));
    EXPECT_EQ(e.m.w.mujaro, e.b().tbnyj + e.b().tbebt + e.b().tbebt2 + e.b().tbebp + e.b().madjar + e.b().madjar2 + D(975));
    EXPECT_TRUE(e.type("anyugjar3", Value(D(60000))).accepted);
    EXPECT_EQ(e.b().euhozzn, D(0));
    EXPECT_EQ(e.b().euhozz, D(0));
    expect_balanced(e);
}

}  // namespace
}  // namespace payroll_test
