// Whole months of 2011 and 2012 through their chain, worked by hand from the year's rules at the
// shipped rates. Where the shipped settings leave a value blank (not known for certain), the test
// gives its own and says so: those values are the test's, not the program's.

#include "fixture.h"
#include "platform/years/evtabla.h"

#include <algorithm>

#include "payrollcore/computation/attendance.h"
#include "payrollcore/computation/generation.h"
#include "payrollcore/computation/y1112.h"
#include "payrollcore/loader/tables.h"
#include "platform/table/cursor.h"

namespace payroll_test {
namespace {

// The test's own values of the settings the shipped tables leave blank.
const std::map<std::string, std::vector<std::pair<std::string, int>>>& blanks_filled() {
    static const std::map<std::string, std::vector<std::pair<std::string, int>>> v = {
        {"2011", {{"tbebt", 3}, {"tbebp", 1}, {"ehoszaz", 27}, {"kkbjarsz", 13}, {"euszjnapi", 100},
                  {"euszjhavi", 3000}, {"oehok", 14}}},
        {"2012", {{"nyjfhat", 30000}}},
    };
    return v;
}

// The shipped rules of the year, its blank settings filled with the test's values.
const Rules& rules_of(const std::string& kev) {
    static std::map<std::string, std::unique_ptr<Rules>> loaded;
    auto& slot = loaded[kev];
    if (slot) return *slot;
    DataFolder f("y1112_" + kev);
    f.install("berszabaly");
    const std::string table = kev == "2011" ? "berbea11" : "berbea12";
    f.install(table);
    {
        auto c = table::Cursor::open((f.dir / (table + ".dbf")).string());
        EXPECT_TRUE(c.ok());
        EXPECT_TRUE(c->go_top().ok());
        for (const auto& [field, value] : blanks_filled().at(kev)) EXPECT_TRUE(c->set(field, Value(Decimal(value))).ok());
        EXPECT_TRUE(c->write_back().ok());
    }
    auto r = load_rules(f.dir, vexo::years::evszam(kev));
    EXPECT_TRUE(r.ok()) << r.error().message;
    slot = std::make_unique<Rules>(r.ok() ? *r : Rules{});
    return *slot;
}

// The shipped work calendar of the year.
const WorkCalendar& calendar_of(const std::string& kev) {
    static std::map<std::string, WorkCalendar> loaded;
    auto it = loaded.find(kev);
    if (it != loaded.end()) return it->second;
    DataFolder f("cal_" + kev);
    f.install("napt" + kev);
    auto c = load_calendar(f.dir, vexo::years::evszam(kev));
    EXPECT_TRUE(c.ok()) << c.error().message;
    return loaded.emplace(kev, c.ok() ? *c : WorkCalendar{}).first->second;
}

// An ordinary employee's month: a monthly wage, employed before the year, every day of the month
// by the calendar, the status of an ordinary employee (pension, both health contributions, the
// labour-market contribution, the employer's charges), the normal tax mode.
struct M : TestMonth {
    M(const std::string& kev, int month) : TestMonth(rules_of(kev)) {
        emp.sorsz = 1;
        emp.nev = "Teszt Elek";
        emp.alapber = 200000;
        emp.kifmod = 2;
        emp.mnykod = "0000";
        emp.szjamod = 1;
        emp.belepdat = *Date::from_ymd(2009, 1, 5);
        st.nyugjar = st.ebjar = st.ebjarp = st.mepjarulek = st.tbjar = true;
        ctx.ev = vexo::years::evszam(kev);
        ctx.honapx = month;
        ctx.month_days = Date::days_in_month(ctx.year(), month);
        ctx.calendar = calendar_of(kev).months[size_t(month - 1)];
        titles = {
            {"AB", {.megnev = "Alapbér", .jc = 1}},
            {"JU", {.megnev = "Jutalom", .jc = 2}},
            {"LE", {.megnev = "Letiltás", .jc = 3}},
            {"PJ", {.megnev = "Pénzbeli juttatás", .jc = 4, .szja16 = true}},
            {"TJ", {.megnev = "Természetbeni juttatás", .jc = 5, .szja16 = true}},
            {"TK", {.megnev = "Juttatás 27 % EHO-val", .jc = 5, .szja162 = true}},
            {"MB", {.megnev = "Megbízási díj", .jc = 6}},
        };
        m.ber.sorsz = 1;
        m.ber.ho = month;
        m.ber.mnykod = "0000";
    }
    // A new month as the form opens it: the attendance string, the day counts, the defaults and
    // the whole chain.
    Notices open() { return open_new(emp.alapber); }
};

Decimal D(long long v) { return Decimal(v); }

// ---- 2011 ----

TEST(Month2011, WholeMonthsWorkedByHand) {
    // March 2011: 22 working days and 1 paid holiday by the calendar (the 14th a rest day, the
    // 19th a working Saturday). The test's employer health rates are 3 % and 1 %.
    struct Row {
        const char* what;
        long long wage;
        void (*setup)(M&);
        long long gross, levj, supplement, advance, credit, payable, net, employer;
    };
    const Row rows[] = {
        {"a full month: 22 + 1 days of 200 000 / 23", 200000, [](M&) {},
         // 10 + 4 + 2 + 1.5 % = 35 000; 27 % supplement 54 000; 16 % of 254 000 = 40 640; the
         // credit at its cap 12 100; employer 24 + 3 + 1 + 1 % = 58 000
         200000, 35000, 54000, 40640, 12100, 28540, 136460, 58000},
        {"no credit claimed", 200000, [](M& c) { c.emp.adojov = false; },
         200000, 35000, 54000, 40640, 0, 40640, 124360, 58000},
        {"a small wage: the credit is 16 % of the supplemented base", 50000, [](M&) {},
         // 50 000 × 1.27 = 63 500 → 10 160; credit min(12 100, 10 160, 10 160)
         50000, 8750, 13500, 10160, 10160, 0, 41250, 14500},
        {"income type 999: no supplement, no advance", 200000, [](M& c) { c.emp.ovassz11 = "999"; },
         200000, 35000, 0, 0, 0, 0, 165000, 58000},
        {"tax mode 2: the supplement but no advance", 200000, [](M& c) { c.emp.szjamod = 2; },
         200000, 35000, 54000, 0, 0, 0, 165000, 58000},
        {"two children: 125 000 of the 254 000", 200000, [](M& c) { c.emp.cskosszeg = 125000; },
         // 16 % of 129 000 = 20 640, the credit 12 100
         200000, 35000, 54000, 20640, 12100, 8540, 156460, 58000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        M c("2011", 3);
        c.emp.adojov = true;
        c.emp.alapber = r.wage;
        r.setup(c);
        c.open();
        EXPECT_EQ(c.b().ledolgnap, D(22));
        EXPECT_EQ(c.b().fizunnepn, D(1));
        EXPECT_EQ(c.b().bruttober, D(r.gross));
        EXPECT_EQ(c.m.w.levj, D(r.levj));
        EXPECT_EQ(c.b().adoakieg, D(r.supplement));
        EXPECT_EQ(c.b().szja, D(r.advance));
        EXPECT_EQ(c.b().adojovo, D(r.credit));
        EXPECT_EQ(c.b().fizszja, D(r.payable));
        EXPECT_EQ(c.b().kifiz, D(r.net));
        EXPECT_EQ(c.m.w.mujaro, D(r.employer));
        expect_balanced(c.m, c.emp);
    }
}

TEST(Month2011, PayOfTheDaysFromTheAttendance) {
    // April 2011: 20 working days and Easter Monday. 18 days worked, a day of leave, the
    // holiday, a sick day: pay items of 18, 2 and 1 × 70 % day rates of 210 000 / 21.
    M c("2011", 4);
    c.emp.alapber = 210000;
    c.open();
    std::string a = c.b().jelenlet;
    const size_t first_x = a.find('X'), last_x = a.rfind('X');
    a[first_x] = 'S';
    a[last_x] = 'B';
    c.m.ber.jelenlet = a;
    count_days(c.m.ber, c.ctx.month_days);
    c.run(Step::Szamfejt1);
    EXPECT_EQ(c.b().ledolgnap, D(18));
    EXPECT_EQ(c.b().alapber, D(180000));
    EXPECT_EQ(c.b().fizunnep, D(20000));  // a leave day and the holiday
    EXPECT_EQ(c.b().bsz, D(7000));
    EXPECT_EQ(c.b().bruttober, D(207000));
    expect_balanced(c.m, c.emp);
}

TEST(Month2011, CompanyMemberAndMidMonthEntry) {
    {
        // A member working every day of February: the whole base wage, whatever the calendar.
        M c("2011", 2);
        c.emp.tarsasvall = true;
        c.emp.alapber = 150000;
        c.open();
        EXPECT_EQ(c.ctx.n7, 28);
        EXPECT_EQ(c.b().ledolgnap, D(28));
        EXPECT_EQ(c.b().alapber, D(150000));
    }
    {
        // The same member entering on the 11th of March: 21 days of 150 000 / 30.
        M c("2011", 3);
        c.emp.tarsasvall = true;
        c.emp.alapber = 150000;
        c.emp.belepdat = *Date::from_ymd(2011, 3, 11);
        c.open();
        EXPECT_EQ(c.b().jelenlet.substr(0, 10), std::string(10, ' '));
        EXPECT_EQ(c.b().ledolgnap, D(21));
        EXPECT_EQ(c.b().alapber, D(105000));
    }
    {
        // An employee entering on 2011.03.15: the 15th (the holiday) and the working days after it.
        M c("2011", 3);
        c.emp.belepdat = *Date::from_ymd(2011, 3, 15);
        c.emp.alapber = 230000;
        c.open();
        EXPECT_EQ(c.b().jelenlet.substr(0, 14), std::string(14, ' '));
        EXPECT_EQ(c.b().fizunnepn, D(1));
        EXPECT_EQ(c.b().ledolgnap, D(13));  // the 19th a working Saturday
        EXPECT_EQ(c.b().alapber, D(130000));  // 13 × 10 000
        EXPECT_EQ(c.b().fizunnep, D(10000));
    }
}

TEST(Month2011, IndependentActivity) {
    M c("2011", 3);
    c.emp.ovassz11 = "365";
    c.emp.otjc1 = "MB";
    c.emp.otjm1 = "Megbízási díj";
    c.emp.nyktgmod = 2;  // the register's "10 %" choice, declaration 1
    c.emp.alapber = 100000;
    c.open();
    EXPECT_EQ(c.b().otny1, D(1));
    EXPECT_EQ(c.b().otb1, D(100000));
    EXPECT_EQ(c.b().otk1, D(10000));
    EXPECT_EQ(c.b().otj1, D(90000));
    EXPECT_EQ(c.b().bruttober, D(100000));
    EXPECT_EQ(c.m.w.jara, D(90000));
    EXPECT_EQ(c.b().ovadoalap, D(90000));
    EXPECT_EQ(c.b().alapber, D(0));  // no pay of the days
    EXPECT_TRUE(c.m.w.open.contains("otb1"));
    EXPECT_FALSE(c.m.w.open.contains("otk1"));  // declaration 1 locks the cost
    expect_balanced(c.m, c.emp);

    // A revenue of 12 345 under declaration 1: a cost of 1 235, the income 11 110.
    c.type("otb1", Value(D(12345)));
    EXPECT_EQ(c.b().otk1, D(1235));
    EXPECT_EQ(c.b().otj1, D(11110));
    // A cost above the revenue (declaration 3) is cut to it when the box is left.
    c.m.ber.otny1 = 3;
    c.type("otk1", Value(D(50000)));
    const Outcome o = c.leave_box("otk1");
    EXPECT_TRUE(o.keep_focus);
    EXPECT_TRUE(o.notices.empty());
    EXPECT_EQ(c.b().otk1, D(12345));
    EXPECT_EQ(c.b().otj1, D(0));
    // A declaration of 7 is refused and becomes 0.
    c.m.ber.otny1 = 7;
    const Outcome d = c.leave_box("otny1");
    EXPECT_TRUE(d.keep_focus);
    ASSERT_EQ(d.notices.size(), 1u);
    EXPECT_EQ(d.notices[0].text, "A mezős csak a 0, 1, 2 ill. 3 értéket tartalmazhatja!");
    EXPECT_EQ(c.b().otny1, D(0));
}

TEST(Month2011, CreditWithIndependentActivityIsCappedByTheWagePart) {
    // A wage of 20 000 (March) and a revenue of 100 000 under declaration 1 (a cost of 10 000,
    // an income of 90 000): the tax base 110 000, the credit at most what its wage part gives,
    // (110 000 − 90 000) × 1.27 × 16 % = 4 064, below the cap of 12 100.
    M c("2011", 3);
    c.emp.adojov = true;
    c.emp.alapber = 20000;
    c.open();
    c.m.ber.otjc1 = "MB";
    ASSERT_FALSE(c.leave_box("otjc1").keep_focus);
    c.m.ber.otny1 = 1;
    c.type("otb1", Value(D(100000)));
    EXPECT_EQ(c.b().otj1, D(90000));
    EXPECT_EQ(c.b().ovadoalap, D(110000));
    EXPECT_EQ(c.m.w.jara, D(20000));  // the revenue stays out of the contributions
    EXPECT_EQ(c.b().adojovo, D(4064));
    expect_balanced(c.m, c.emp);
}

TEST(Month2011, StartCardAndJobSeeker) {
    {
        // START card, secondary education, the first reduced period all year: the cap 1.5 × 78 000
        // prorated by the 31 employed days of 31 is 117 000; the employer's bases are what is left.
        M c("2011", 3);
        c.emp.startkar = true;
        c.emp.vegzett = 2;
        c.emp.startkez = *Date::from_ymd(2010, 9, 1);
        c.emp.start1kat = *Date::from_ymd(2011, 8, 31);
        c.emp.start2kat = *Date::from_ymd(2012, 8, 31);
        c.open();
        EXPECT_EQ(c.b().astart0, D(0));
        EXPECT_EQ(c.b().astart1, D(117000));
        EXPECT_EQ(c.b().astart2, D(0));
        EXPECT_EQ(c.b().atbnyj, D(83000));
        EXPECT_EQ(c.b().tbnyj, D(19920));
        EXPECT_EQ(c.b().start1, D(11700));  // 10 %
        EXPECT_EQ(c.m.w.mujaro, D(19920 + 2490 + 830 + 830 + 11700));  // 24, 3, 1, 1 %, START
        expect_balanced(c.m, c.emp);
    }
    {
        // A START card entered on the 17th: the cap is prorated to 15 of 31 days.
        M c("2011", 3);
        c.emp.startkar = true;
        c.emp.belepdat = *Date::from_ymd(2011, 3, 17);
        c.emp.startkez = *Date::from_ymd(2011, 3, 17);
        c.emp.start1kat = *Date::from_ymd(2012, 3, 16);
        c.open();
        EXPECT_EQ(c.b().astart1, D(56613));  // 117 000 × 15 / 31 = 56 612.9
    }
    {
        // A long-term job seeker whose reduction ends on the 15th: 15 days of a 100 000 base.
        M c("2011", 3);
        c.emp.jarkedv = true;
        c.emp.jarkedvdat = *Date::from_ymd(2011, 3, 15);
        c.emp.jarkedvo = 100000;
        c.open();
        EXPECT_EQ(c.b().tmkedva, D(50000));
        EXPECT_EQ(c.b().atbnyj, D(150000));
        EXPECT_EQ(c.b().tbnyj, D(36000));
    }
}

TEST(Month2011, PensionCeilingOfTheYear) {
    // An employee entering on 1 July: 184 days × 21 000 = 3 864 000, less the suspended days.
    M c("2011", 12);
    c.emp.belepdat = *Date::from_ymd(2011, 7, 1);
    c.ctx.earlier.pension_bases = 3800000;
    c.open();
    EXPECT_EQ(c.m.w.nyjfhatx, D(3864000));
    EXPECT_TRUE(c.m.w.pension_capped);
    EXPECT_EQ(c.b().anyugjar, D(64000));
    EXPECT_EQ(c.b().nyugjar, D(6400));
    EXPECT_EQ(c.b().anyugjar3, D(200000));  // the health contributions have no ceiling
    expect_balanced(c.m, c.emp);
    // Four suspended days before and two in the month: 178 days.
    c.ctx.earlier.k_days = 4;
    std::string a = c.b().jelenlet;
    a[5] = a[6] = 'K';
    c.m.ber.jelenlet = a;
    count_days(c.m.ber, c.ctx.month_days);
    c.run(Step::Szamfejt1);
    EXPECT_EQ(c.m.w.nyjfhatx, D(178 * 21000));
    EXPECT_EQ(c.b().anyugjar, D(0));  // already reached
    // Earlier bases that leave room: no cut, the rows in black again.
    c.ctx.earlier.pension_bases = 0;
    c.run(Step::Szamfejt1a);
    EXPECT_FALSE(c.m.w.pension_capped);
    EXPECT_EQ(c.b().anyugjar, c.m.w.jara);
}

TEST(Month2011, AttendanceOfANewMonth) {
    struct Row {
        const char* what;
        int month;
        void (*setup)(M&);
        int first_employed, last_employed;
        char first_code;
    };
    const Row rows[] = {
        {"entry on 2011.03.15", 3, [](M& c) { c.emp.belepdat = *Date::from_ymd(2011, 3, 15); }, 15, 31, 'F'},
        {"exit on 2011.05.20", 5, [](M& c) { c.emp.kilepdat = *Date::from_ymd(2011, 5, 20); }, 1, 20, 'M'},
        {"a member in April: every day X", 4, [](M& c) { c.emp.tarsasvall = true; }, 1, 30, 'X'},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        M c("2011", r.month);
        r.setup(c);
        const std::string a = new_attendance(c.ctx.calendar, c.emp, c.ctx, {});
        ASSERT_EQ(a.size(), 31u);
        for (int d = 1; d <= 31; ++d)
            EXPECT_EQ(a[size_t(d - 1)] != ' ', r.first_employed <= d && d <= r.last_employed) << d;
        EXPECT_EQ(a[size_t(r.first_employed - 1)], r.first_code);
        if (c.emp.tarsasvall) { EXPECT_EQ(a.substr(0, 30), std::string(30, 'X')); }
    }
    // A period from 2011.06.25 to 2011.07.05: June's days 25 to 30, July's 1 to 5.
    for (int month : {6, 7}) {
        M c("2011", month);
        const std::string a = new_attendance(c.ctx.calendar, c.emp, c.ctx,
                                             {{"21", *Date::from_ymd(2011, 6, 25), *Date::from_ymd(2011, 7, 5)}});
        const int from = month == 6 ? 25 : 1, to = month == 6 ? 30 : 5;
        for (int d = 1; d <= c.ctx.month_days; ++d) EXPECT_EQ(a[size_t(d - 1)] == 'K', from <= d && d <= to) << month << "." << d;
    }
}

TEST(Month2011, SuspensionAcrossTheYearsBoundary) {
    // A period from 2010.12.20 to 2011.01.10 makes January's days 1 to 10 'K'.
    M c("2011", 1);
    c.m.ber.jelenlet = new_attendance(c.ctx.calendar, c.emp, c.ctx,
                                      {{"21", *Date::from_ymd(2010, 12, 20), *Date::from_ymd(2011, 1, 10)}});
    EXPECT_EQ(c.b().jelenlet.substr(0, 11), "KKKKKKKKKKX");
}

TEST(Month2011, DisabilityAllowanceAndTheFundReturn) {
    M c("2011", 3);
    c.emp.fogyatek = true;
    c.emp.fogykezd = *Date::from_ymd(2010, 6, 1);
    c.emp.alapber = 200000;
    c.open();
    EXPECT_EQ(c.b().szjacsok, D(3900));
    EXPECT_EQ(c.b().fizszja, D(40640 - 3900));
    // A small advance takes it all.
    c.m.w.alapber = 10000;
    c.run(Step::Szamfejt1);
    EXPECT_EQ(c.b().szja, D(2032));
    EXPECT_EQ(c.b().szjacsok, D(2032));
    EXPECT_EQ(c.b().fizszja, D(0));

    Employee e;
    e.mnykod = "1234";
    e.nyptbatlep = *Date::from_ymd(2011, 6, 1);
    MonthContext may = c.ctx, june = c.ctx;
    may.honapx = 5;
    june.honapx = 6;
    EXPECT_FALSE(y1112::returned_to_state(e, may, c.rules.year));
    EXPECT_TRUE(y1112::returned_to_state(e, june, c.rules.year));
    MonthContext december = c.ctx, november = c.ctx;
    december.honapx = 12;
    november.honapx = 11;
    EXPECT_FALSE(y1112::fund_buttons(e, december, c.rules.year));  // a return date
    e.nyptbatlep = Date();
    EXPECT_TRUE(y1112::fund_buttons(e, december, c.rules.year));
    EXPECT_FALSE(y1112::fund_buttons(e, november, c.rules.year));
}

TEST(Month2011, MovingTheFundFeeKeepsTheTotals) {
    M c("2011", 12);
    c.open();
    c.m.ber.anyugjar2 = 50000;
    c.m.ber.nyugjar2 = 4000;
    const Decimal base = c.b().anyugjar, pension = c.b().nyugjar;
    y1112::fee_into_pension(c.m);
    EXPECT_EQ(c.b().anyugjar, base + D(50000));
    EXPECT_EQ(c.b().nyugjar, pension + D(4000));
    EXPECT_EQ(c.b().nyugjar2, D(0));
    y1112::pension_into_fee(c.m);
    EXPECT_EQ(c.b().nyugjar, D(0));
    EXPECT_EQ(c.b().nyugjar2, pension + D(4000));
    // The next run of the bases puts it back: the fee rate is 0.
    c.run(Step::Szamfejt1a);
    EXPECT_EQ(c.b().nyugjar2, D(0));
    EXPECT_EQ(c.b().nyugjar, pension);
}

TEST(Month2011, DeductionsAndPayout) {
    // A standing deduction of 33 % of the pay after contributions and tax: 33 % of 217 500.
    M c("2011", 3);
    c.emp.alapber = 0;
    c.st = {};
    c.emp.szjamod = 2;
    c.emp.levjc1 = "LE";
    c.emp.levjn1 = "Letiltás";
    c.emp.levsz1 = 33;
    c.emp.kifmod = 1;
    c.open();
    EXPECT_EQ(c.b().lej1, "LE");
    c.m.ber.ej1 = "AB";
    ASSERT_FALSE(c.leave_box("ej1").keep_focus);
    ASSERT_TRUE(c.type("eo1", Value(D(217500))).accepted);
    EXPECT_EQ(c.b().leo1, D(71775));
    EXPECT_EQ(c.b().kifiz, D(217500 - 71775));
    EXPECT_EQ(c.b().kpkifber, c.b().kifiz);  // cash
    // Typing a cash part sets the transfer to the rest; the next closing step restores the split.
    c.type("kpkifber", Value(D(100000)));
    EXPECT_EQ(c.b().atutber, c.b().kifiz - D(100000));
    c.run(Step::Szamfejt4);
    EXPECT_EQ(c.b().atutber, D(0));
    expect_balanced(c.m, c.emp);
}

TEST(Month2011, CodeChecksOfTheIncomeLines) {
    M c("2011", 3);
    c.open();
    const Decimal gross = c.b().bruttober;
    c.m.ber.ej1 = "AB";
    ASSERT_FALSE(c.leave_box("ej1").keep_focus);
    EXPECT_EQ(c.b().ejn1, "Alapbér");
    EXPECT_TRUE(c.m.w.open.contains("eo1"));
    c.type("eo1", Value(D(30000)));
    EXPECT_EQ(c.b().bruttober, gross + D(30000));
    // A non-regular title on a regular line: told, the line cleared and the income again.
    c.m.ber.ej1 = "JU";
    const Outcome o = c.leave_box("ej1");
    EXPECT_TRUE(o.keep_focus);
    ASSERT_FALSE(o.notices.empty());
    EXPECT_EQ(o.notices[0].text, "Ez a jogcím itt nem használható, válasszon másikat!");
    EXPECT_EQ(c.b().ej1, "");
    EXPECT_EQ(c.b().eo1, D(0));
    EXPECT_EQ(c.b().bruttober, gross);
    EXPECT_FALSE(c.m.w.open.contains("eo1"));
}

// ---- 2012 ----

TEST(Month2012, TheSupplementByTheTaxMode) {
    struct Row {
        const char* what;
        int month, mode;
        long long tax_base, non_regular, earlier, earlier_bases, earlier_supplements, fixed;
        long long base, supplement;
    };
    const Row rows[] = {
        // January, 250 000: 3 000 000 projected, 576 000 above the limit, a twelfth of it.
        {"mode 1, January 250 000", 1, 1, 250000, 0, 0, 0, 0, 0, 48000, 12960},
        {"mode 1, January 200 000: 2 400 000 is not above 2 424 000", 1, 1, 200000, 0, 0, 0, 0, 0, 0, 0},
        {"mode 1, January 300 000 of which 100 000 non-regular", 1, 1, 300000, 100000, 0, 0, 0, 0, 76000, 20520},
        {"mode 2, 2 300 000 to date and 200 000", 9, 2, 200000, 0, 2300000, 0, 0, 0, 76000, 20520},
        {"mode 2, 2 200 000 to date and 200 000", 9, 2, 200000, 0, 2200000, 0, 0, 0, 0, 0},
        // After the crossing month only what was not supplemented yet: 276 000 less 76 000.
        {"mode 2, 2 500 000 to date and 200 000", 10, 2, 200000, 0, 2500000, 76000, 20520, 0, 200000, 54000},
        {"mode 3, 100 000", 5, 3, 100000, 0, 0, 0, 0, 0, 100000, 27000},
        {"mode 5, 120 000 up to 50 000", 5, 5, 120000, 0, 0, 0, 0, 50000, 50000, 13500},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        M c("2012", r.month);
        c.emp.szjamod = r.mode;
        c.emp.fixaakieg = r.fixed;
        c.ctx.earlier.tax_base = r.earlier;
        c.ctx.earlier.supplement_bases = r.earlier_bases;
        c.ctx.earlier.supplements = r.earlier_supplements;
        c.emp.alapber = 0;
        c.open();
        c.m.ber.ej1 = "AB";
        ASSERT_FALSE(c.leave_box("ej1").keep_focus);
        c.type("eo1", Value(D(r.tax_base - r.non_regular)));
        if (r.non_regular) {
            c.m.ber.nj1 = "JU";
            ASSERT_FALSE(c.leave_box("nj1").keep_focus);
            c.type("no1", Value(D(r.non_regular)));
        }
        EXPECT_EQ(c.b().ovadoalap, D(r.tax_base));
        EXPECT_EQ(c.b().aaakieg, D(r.base));
        EXPECT_EQ(c.b().adoakieg, D(r.supplement));
        EXPECT_EQ(c.b().ovadoalap2, D(r.tax_base + r.supplement));
        expect_balanced(c.m, c.emp);
    }
}

TEST(Month2012, WholeMonthsWorkedByHand) {
    // January 2012, 22 working days; employee 10 + 4 + 3 + 1.5 %, the social contribution tax 27 %.
    struct Row {
        const char* what;
        long long wage;
        void (*setup)(M&);
        long long levj, supplement, advance, net, szocado;
    };
    const Row rows[] = {
        // 16 % of 262 960 = 42 074
        {"250 000", 250000, [](M&) {}, 46250, 12960, 42074, 161676, 67500},
        {"two children: 125 000 of the 262 960", 250000, [](M& c) { c.emp.cskosszeg = 125000; },
         46250, 12960, 22074, 181676, 67500},
        {"tax mode 4: no tax", 250000, [](M& c) { c.emp.szjamod = 4; }, 46250, 0, 0, 203750, 67500},
        {"income type 999", 250000, [](M& c) { c.emp.ovassz11 = "999"; }, 46250, 0, 0, 203750, 67500},
        {"no employer's charges", 250000, [](M& c) { c.st.tbjar = false; }, 46250, 12960, 42074, 161676, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        M c("2012", 1);
        c.emp.alapber = r.wage;
        r.setup(c);
        c.open();
        EXPECT_EQ(c.b().bruttober, D(r.wage));
        EXPECT_EQ(c.m.w.levj, D(r.levj));
        EXPECT_EQ(c.b().adoakieg, D(r.supplement));
        EXPECT_EQ(c.b().szja, D(r.advance));
        EXPECT_EQ(c.b().kifiz, D(r.net));
        EXPECT_EQ(c.b().szocado, D(r.szocado));
        EXPECT_EQ(c.m.w.mujaro, D(r.szocado));
        EXPECT_EQ(c.b().adojovo, D(0));
        expect_balanced(c.m, c.emp);
    }
}

TEST(Month2012, MinimumBase) {
    // The minimum-wage flag with 10 of 21 working days worked (February 2012): 93 000 / 30 × 10.
    M c("2012", 2);
    c.emp.minjara = true;
    c.emp.alapber = 42000;
    c.open();
    std::string a = c.b().jelenlet;
    int worked = 0;
    for (char& ch : a)
        if (ch == 'X' && ++worked > 10) ch = ' ';
    c.m.ber.jelenlet = a;
    count_days(c.m.ber, c.ctx.month_days);
    c.run(Step::Szamfejt1);
    EXPECT_EQ(c.ctx.n7, 21);
    EXPECT_EQ(c.b().minjara, D(31000));
    EXPECT_EQ(c.b().bruttober, D(20000));  // 10 days of 42 000 / 21
    EXPECT_EQ(c.b().anyugjar, D(31000));
    EXPECT_EQ(c.b().anyugjar3, D(46500));
    EXPECT_EQ(c.b().aemepjar, D(46500));
    EXPECT_EQ(c.b().atbnyj, D(34875));
    // Every working day worked: the whole minimum wage; the guaranteed minimum wins.
    c.emp.gminjara = true;
    c.m.ber.ledolgnap = 21;
    c.run(Step::Szamfejt1a);
    EXPECT_EQ(c.b().minjara, D(108000));
}

TEST(Month2012, NetWagePreservation) {
    struct Row {
        long long base, allowance;
    };
    for (const Row r : {Row{75000, 16125}, Row{100000, 12625}, Row{150000, 5625}, Row{200000, 0}}) {
        SCOPED_TRACE(r.base);
        M c("2012", 3);
        c.emp.szadokedv = true;
        c.emp.alapber = r.base;
        c.open();
        EXPECT_EQ(c.b().amepjar, D(r.base));
        EXPECT_EQ(c.b().mepjar, D(r.allowance));
        EXPECT_FALSE(c.m.w.preservation_info);
        EXPECT_EQ(c.b().szocado, szazalek(D(r.base), D(27)) - D(r.allowance));
    }
    // A month not wholly employed, the base wage 100 000 and the pay less sick pay 50 000.
    M c("2012", 4);
    c.emp.szadokedv = true;
    c.emp.alapber = 100000;
    c.emp.belepdat = *Date::from_ymd(2012, 4, 16);
    c.open();
    ASSERT_TRUE(c.m.w.preservation_info);
    EXPECT_EQ(c.b().amepjar, D(100000));
    EXPECT_EQ(c.m.w.jara - c.b().bsz, c.b().bruttober);
    c.m.ber.alapber = 50000;
    c.m.ber.fizunnep = 0;
    c.run();
    EXPECT_EQ(c.b().mepjar, D(6313));  // 12 625 × 50 000 / 100 000
}

TEST(Month2012, AllowancesAndTheirPayableTax) {
    {
        // Allowances above the tax: 0 for a plain Start card, negative for Start BÓNUSZ.
        for (bool bonus : {false, true}) {
            M c("2012", 3);
            c.open();
            c.m.ber.atbnyj = 0;
            c.m.ber.tbnyj = 20000;
            c.m.ber.start1 = 25000;
            c.emp.startkar = !bonus;
            c.emp.startkarb = bonus;
            c.run(Step::Szamfejt4);
            EXPECT_EQ(c.b().szocado, bonus ? D(-5000) : D(0));
            EXPECT_EQ(c.m.w.mujaro, c.b().szocado);
        }
    }
    {
        // A job seeker whose allowance ends on the 15th, all 15 days employed, a 100 000 base:
        // 50 000 at 27 %; the contribution bases stay at the month's base.
        M c("2012", 3);
        c.emp.jarkedv = true;
        c.emp.jarkedvdat = *Date::from_ymd(2012, 3, 15);
        c.emp.jarkedvo = 100000;
        c.open();
        EXPECT_EQ(c.b().tmkedva, D(50000));
        EXPECT_EQ(c.b().tmkedv, D(13500));
        EXPECT_EQ(c.b().atbnyj, D(200000));
        EXPECT_EQ(c.b().szocado, D(54000 - 13500));
    }
    {
        // Start EXTRA whose first period ends on the 15th of a 31-day month: 15 days at 27 %, the
        // rest at 17 %, of the capped base (2 × 93 000 = 186 000 of a 200 000 month).
        M c("2012", 3);
        c.emp.startkare = true;
        c.emp.startkez = *Date::from_ymd(2011, 3, 16);
        c.emp.start1kat = *Date::from_ymd(2012, 3, 15);
        c.emp.start2kat = *Date::from_ymd(2013, 3, 15);
        c.open();
        EXPECT_EQ(c.b().astart0, D(90000));   // 186 000 × 15 / 31
        EXPECT_EQ(c.b().astart1, D(96000));   // × 16 / 31
        EXPECT_EQ(c.b().start0, D(24300));
        EXPECT_EQ(c.b().start1, D(16320));
        EXPECT_EQ(c.b().szocado, D(54000 - 24300 - 16320));
    }
    {
        // Career bridge, part-time and rehabilitation card for the whole month.
        M c("2012", 3);
        c.emp.karrierhid = c.emp.reszmkedv = c.emp.rehabkar = true;
        for (Date* d : {&c.emp.karkedvtol, &c.emp.rmkedvtol, &c.emp.rbkedvtol}) *d = *Date::from_ymd(2012, 1, 1);
        for (Date* d : {&c.emp.karkedvig, &c.emp.rmkedvig, &c.emp.rbkedvig}) *d = *Date::from_ymd(2012, 12, 31);
        c.open();
        EXPECT_EQ(c.b().akhkedv, D(186000));
        EXPECT_EQ(c.b().khkedv, D(25110));
        EXPECT_EQ(c.b().rmkedv, D(13020));
        EXPECT_EQ(c.b().rbkedv, D(50220));
        EXPECT_EQ(c.b().szocado, D(0));  // 54 000 less 88 350, not below 0
    }
}

TEST(Month2012, BenefitsWithTheirHealthContribution) {
    struct Row {
        const char* code;
        long long amount, base, supplement, tax, eho_base1, eho1, eho_base2, eho2;
    };
    const Row rows[] = {
        {"TK", 10000, 10000, 1900, 1904, 0, 0, 11900, 3213},
        {"TK", 10001, 10001, 1900, 1904, 0, 0, 11901, 3213},
        {"PJ", 10000, 10000, 1900, 1904, 11900, 1190, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        M c("2012", 3);
        c.open();
        const Decimal net = c.b().kifiz, deductions = c.b().osszeslev;
        c.m.ber.naj1 = r.code;
        ASSERT_FALSE(c.leave_box("naj1").keep_focus);
        c.type("nao1", Value(D(r.amount)));
        EXPECT_EQ(c.b().atejado, D(r.base));
        EXPECT_EQ(c.b().aktejado, D(r.supplement));
        EXPECT_EQ(c.b().tejado, D(r.tax));
        EXPECT_EQ(c.b().abkeho, D(r.eho_base1));
        EXPECT_EQ(c.b().bkeho, D(r.eho1));
        EXPECT_EQ(c.b().abkeho2, D(r.eho_base2));
        EXPECT_EQ(c.b().bkeho2, D(r.eho2));
        // A cash benefit is paid with the net pay; the tax and health contribution are not deducted.
        EXPECT_EQ(c.b().kifiz, net + (std::string(r.code) == "PJ" ? D(r.amount) : D(0)));
        EXPECT_EQ(c.b().osszeslev, deductions);
        expect_balanced(c.m, c.emp);
    }
}

TEST(Month2012, RefusedCodesLeaveTheAmountOfAnotherKind) {
    M c("2012", 3);
    c.open();
    c.m.ber.nj1 = "JU";
    ASSERT_FALSE(c.leave_box("nj1").keep_focus);
    c.type("no1", Value(D(40000)));
    // A regular title on the non-regular line: code and name go, the amount stays.
    c.m.ber.nj1 = "AB";
    Outcome o = c.leave_box("nj1");
    EXPECT_TRUE(o.keep_focus);
    EXPECT_EQ(c.b().nj1, "");
    EXPECT_EQ(c.b().no1, D(40000));
    // Leaving the emptied box clears the line.
    o = c.leave_box("nj1");
    EXPECT_FALSE(o.keep_focus);
    EXPECT_EQ(c.b().no1, D(0));
    // An unknown code sets the amount to 0 at once.
    c.m.ber.nj1 = "JU";
    c.leave_box("nj1");
    c.type("no1", Value(D(40000)));
    c.m.ber.nj1 = "ZZ";
    o = c.leave_box("nj1");
    EXPECT_EQ(o.notices.front().text, "Nem létező kód!!");
    EXPECT_EQ(c.b().no1, D(0));
    expect_balanced(c.m, c.emp);
}

TEST(Month2012, DisabilityAllowanceAndTheConvertedAdvance) {
    M c("2012", 3);
    c.emp.fogyatek = true;
    c.emp.alapber = 200000;
    c.open();
    EXPECT_EQ(c.b().szjacsok, D(4650));
    c.m.w.alapber = 14000;  // 16 % of 14 000 = 2 240, no supplement below the limit
    c.run(Step::Szamfejt1);
    EXPECT_EQ(c.b().szjacsok, c.b().szja);
    EXPECT_EQ(c.b().fizszja, D(0));
    // 100 000 of an earlier advance turned into dividend: 16 % paid, the net lower by 84 000.
    const Decimal net = c.b().kifiz;
    c.type("ovoea", Value(D(100000)));
    EXPECT_EQ(c.b().ovoe, D(16000));
    EXPECT_EQ(c.b().kifiz, net - D(84000));
    expect_balanced(c.m, c.emp);
}

TEST(Month2012, StoredMonthTakesItsBaseFromTheStoredFields) {
    // A revenue beside the wage: the tax base includes it, the contribution base does not.
    M c("2012", 3);
    c.st.ehosz = true;
    c.open();
    c.m.ber.otjc1 = "MB";
    c.leave_box("otjc1");
    c.type("otb1", Value(D(50000)));
    const Month stored = c.m;
    ASSERT_EQ(stored.ber.ovadoalap, D(250000));
    ASSERT_EQ(stored.w.jara, D(200000));
    M reopened("2012", 3);
    reopened.st.ehosz = true;
    reopened.m.ber = stored.ber;
    Notices out;
    reopened.rules.year.generation->open_stored(reopened.m, reopened.in(), {}, out);
    EXPECT_EQ(reopened.m.w.jara, D(200000));
    EXPECT_EQ(reopened.m.w.levj, stored.w.levj);
    EXPECT_EQ(reopened.m.w.mujaro, stored.w.mujaro);
    EXPECT_TRUE(reopened.m.w.open.contains("otb1"));
    // A typed base reruns the contributions: the percentage health contribution keeps the
    // month's own base.
    reopened.type("aemepjar", Value(D(190000)));
    EXPECT_EQ(reopened.b().aeuhozz, D(200000));
}

TEST(Month2012, DivisionsByZeroAndMissingTitlesAreToldOncePerOpening) {
    // A calendar month without working days or holidays: the day rate is 0, told once.
    M c("2012", 3);
    c.open();
    c.ctx.n7 = 0;
    c.ctx.n8 = 0;
    Notices first = c.run(Step::Szamfejt1);
    EXPECT_EQ(c.b().alapber, D(0));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(first[0].text.find("nincs munkanap"), std::string::npos) << first[0].text;
    EXPECT_TRUE(c.run(Step::Szamfejt1).empty());
    // No employed day while a Start card is on: the allowance bases are 0, told once.
    M d("2012", 3);
    d.emp.startkar = true;
    d.emp.startkez = *Date::from_ymd(2012, 1, 1);
    d.emp.start1kat = *Date::from_ymd(2012, 12, 31);
    d.open();
    d.m.ber.jelenlet = std::string(31, ' ');
    count_days(d.m.ber, d.ctx.month_days);
    Notices none = d.run(Step::Szamfejt1);
    EXPECT_EQ(d.b().astart1, D(0));
    EXPECT_EQ(std::count_if(none.begin(), none.end(), [](const Notice& n) { return n.text.find("foglalkoztatási nap") != std::string::npos; }), 1);
    EXPECT_TRUE(d.run(Step::Szamfejt1).empty());
    // A benefit title since removed from the table: told once however often the totals run.
    M e("2012", 3);
    e.open();
    e.m.ber.naj1 = "XX";
    e.m.ber.nao1 = 1000;
    Notices told = e.run(Step::Szamfejt4);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, "A jogcímkód (XX) nem szerepel a törzsben!");
    EXPECT_TRUE(e.run(Step::Szamfejt4).empty());
    EXPECT_EQ(e.b().atejado, D(0));
}

TEST(YearRules1112, TheLoaderReadsOnlyWhatTheYearReads) {
    // No family-allowance table, no absence codes: the year loads.
    DataFolder f("loader1112");
    f.install("berszabaly");
    f.install("berbea12");
    // The shipped 2012 settings are complete: the year loads with its pension ceiling.
    auto shipped = load_rules(f.dir, 2012);
    ASSERT_TRUE(shipped.ok()) << shipped.error().message;
    EXPECT_EQ(shipped->settings.nyjfhat, D(21700));
    {
        // A folder whose ceiling was never given: one message names it.
        auto t = shell::load_shipped_table(shipped_dir() / "berbea12.txt");
        ASSERT_TRUE(t.ok()) << t.error().message;
        const int i = t->field_index("nyjfhat");
        ASSERT_GE(i, 0);
        t->rows.at(0).at(size_t(i)) = Value();
        ASSERT_TRUE(shell::write_shipped_table(*t, f.dir / t->file, CodePage::Cp1250).ok());
    }
    auto r = load_rules(f.dir, 2012);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find("2012. évi bérszámfejtési beállítások"), std::string::npos) << r.error().message;
    EXPECT_NE(r.error().message.find("nyjfhat"), std::string::npos) << r.error().message;
    EXPECT_EQ(r.error().message.find("csalk"), std::string::npos);
    EXPECT_EQ(r.error().message.find(kSettingsMenuAdvice), std::string::npos)
        << "the 2012 settings form only shows the ceiling: no advice to fill it there";
    {
        auto c = table::Cursor::open((f.dir / "berbea12.dbf").string());
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c->go_top().ok());
        ASSERT_TRUE(c->set("nyjfhat", Value(D(0))).ok());  // a 0 given is a value
        ASSERT_TRUE(c->write_back().ok());
    }
    EXPECT_TRUE(load_rules(f.dir, 2012).ok());
    // 2011: the shipped blanks are values only some months read (early retirement, the health-service
    // contribution, the health contribution on dividends): the year loads and keeps them as blanks.
    f.install("berbea11");
    auto r11 = load_rules(f.dir, 2011);
    ASSERT_TRUE(r11.ok()) << r11.error().message;
    for (const char* field : {"kkbjarsz", "euszjnapi", "euszjhavi", "oehok"})
        EXPECT_TRUE(r11->blank_settings.contains(field)) << field;
    EXPECT_FALSE(r11->blank_settings.contains("ehoszaz")) << "shipped: 27 %";
    EXPECT_EQ(r11->settings.ehoszaz, D(27));
    EXPECT_EQ(r11->settings_table, "berbea11");
    // A blank value every month reads stops it, named by the caption the caller gives, with the menu.
    {
        auto t = shell::load_shipped_table(shipped_dir() / "berbea11.txt");
        ASSERT_TRUE(t.ok()) << t.error().message;
        t->rows.at(0).at(size_t(t->field_index("tbnyb"))) = Value();
        ASSERT_TRUE(shell::write_shipped_table(*t, f.dir / t->file, CodePage::Cp1250).ok());
    }
    auto b11 = load_rules(f.dir, 2011, nullptr, [](std::string_view field) {
        return field == "tbnyb" ? std::string("Nyugdíjbiztosítási alapba") : std::string();
    });
    ASSERT_FALSE(b11.ok());
    EXPECT_NE(b11.error().message.find("„Nyugdíjbiztosítási alapba”"), std::string::npos) << b11.error().message;
    EXPECT_EQ(b11.error().message.find("kkbjarsz"), std::string::npos) << "a value only some months read is not named";
    EXPECT_NE(b11.error().message.find(kSettingsMenuAdvice), std::string::npos) << "the 2011 settings form takes it";
}

}  // namespace
}  // namespace payroll_test
