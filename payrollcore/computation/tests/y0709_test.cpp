// Whole months of 2009 through their chain, worked by hand from the year's law at the shipped
// rates (pension 9.5 %, of it 8 % to a private fund, health 4 % + 2 %, employee 1.5 %, employer
// 24 % + 4.5 % + 0.5 % and 3 %, from July the second lines of 143 000 at 1.5 % and 1 %, the
// brackets 18 % / 36 % at 1 700 000, from July at 1 900 000). Where the shipped settings leave a
// value blank (not found in a source), the test gives its own and says so: those values are the
// test's, not the program's. The family allowances of 2009 are not shipped: the test's table.

#include "fixture.h"
#include "platform/years/evtabla.h"

#include <fstream>

#include "payrollcore/computation/attendance.h"
#include "payrollcore/computation/generation.h"
#include "payrollcore/computation/y0709.h"
#include "payrollcore/loader/tables.h"
#include "platform/table/cursor.h"

namespace payroll_test {
namespace {

// A table of the test's own, written into the folder from its text.
void install_text(const DataFolder& f, const std::string& name, const std::string& text) {
    const fs::path src = f.dir / (name + ".txt");
    std::ofstream(src) << text;
    auto t = shell::load_shipped_table(src);
    ASSERT_TRUE(t.ok()) << t.error().message;
    ASSERT_TRUE(shell::write_shipped_table(*t, f.dir / t->file, CodePage::Cp1250).ok());
}

const std::string kFamily09 =
    "@table csalk09.dbf\n@seed\n@fields gysz N(10,0) | cskedv N(10,0)\n1 | 4000\n2 | 4000\n3 | 10000\n";

// The test's own values of the settings the shipped table leaves blank.
const std::vector<std::pair<std::string, int>> kBlanks09 = {
    {"ehonap", 65}, {"ehomax", 1950}, {"ehoszaz", 11}, {"kkbjarsz", 13}, {"adojszaz", 18}, {"aodjmax", 11340}, {"ajovfh", 1250000},
    {"magannyak", 0}};

// A data folder holding the shipped tables of 2009, its blank settings filled with the test's.
void install_2009(const DataFolder& f) {
    f.install("berszabaly");
    f.install("berbea09");
    f.install("szjas09");
    f.install("szjas0907");
    install_text(f, "csalk09", kFamily09);
    auto c = table::Cursor::open((f.dir / "berbea09.dbf").string());
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c->go_top().ok());
    for (const auto& [field, value] : kBlanks09) ASSERT_TRUE(c->set(field, Value(Decimal(value))).ok());
    ASSERT_TRUE(c->write_back().ok());
}

const Rules& rules_2009() {
    static std::unique_ptr<Rules> r;
    if (r) return *r;
    DataFolder f("y0709");
    install_2009(f);
    auto loaded = load_rules(f.dir, 2009);
    EXPECT_TRUE(loaded.ok()) << loaded.error().message;
    r = std::make_unique<Rules>(loaded.ok() ? *loaded : Rules{});
    return *r;
}

const WorkCalendar& calendar_2009() {
    static std::unique_ptr<WorkCalendar> cal;
    if (cal) return *cal;
    DataFolder f("cal09");
    f.install("napt2009");
    auto c = load_calendar(f.dir, 2009);
    EXPECT_TRUE(c.ok()) << c.error().message;
    cal = std::make_unique<WorkCalendar>(c.ok() ? *c : WorkCalendar{});
    return *cal;
}

// An ordinary employee of the state pension system employed before the year, every day of the
// month by the calendar, gross pay as one regular item: pension, both health contributions, the
// employee contribution, the employer's social security and contribution; the banded tax.
struct M : TestMonth {
    explicit M(int month, const std::string& kev = "2009") : TestMonth(rules_2009()) {
        emp.sorsz = 1;
        emp.nev = "Teszt Elek";
        emp.alapber = 0;
        emp.kifmod = 2;
        emp.mnykod = "0000";
        emp.szjamod = 2;
        emp.szjaalszaz = 100;
        emp.hetiora = 40;
        st.nyugjar = st.ebjar = st.ebjarp = st.mvj = st.tbjar = st.madoijar = true;
        ctx.ev = vexo::years::evszam(kev);
        ctx.honapx = month;
        ctx.month_days = Date::days_in_month(ctx.year(), month);
        ctx.calendar = calendar_2009().months[size_t(month - 1)];
        m.ber.sorsz = 1;
        m.ber.ho = month;
        m.ber.mnykod = "0000";
    }
    // A new month as the form opens it, with the base wage `wage` and the attendance of the
    // calendar (or `days` where given).
    Notices open(const Decimal& wage, const std::string& days = "") { return open_new(wage, days); }
    // The month's gross pay as a regular item typed on the income page.
    Notices gross(const Decimal& amount) {
        m.ber.eo1 = amount;
        return run_from(Step::Szamfejt1a, m, in());
    }
    // A code typed into its box (the box's entry, no check yet).
    bool type_code(std::string_view field, const std::string& code) {
        return change(m, in(), field, Value(code)).accepted;
    }
};

Decimal D(long long v) { return Decimal(v); }

void expect_whole(const M& c) {
    expect_balanced(c.m, c.emp);
    const Ber& b = c.b();
    // The deducted and the employer's totals are what the record holds.
    EXPECT_EQ(c.m.w.levj, b.nyugjar + b.nyugjar2 + b.nyugjar3 + b.nyugjar3p + b.mvalljar + b.nyugjarm + b.mvkiego +
                              b.levvalljar + b.levvallj2 + b.oeho + b.oeho05);
}

TEST(Y0709, ShippedTablesLoad) {
    const Rules& r = rules_2009();
    EXPECT_EQ(r.settings.nyjfhat, D(20400));
    EXPECT_EQ(r.figures.july_cap, D(143000));
    ASSERT_EQ(r.brackets.size(), 2u);
    ASSERT_EQ(r.brackets_july.size(), 2u);
    EXPECT_EQ(r.brackets_july[1].plussz, D(342000));
}

// What stops an opening, each named in its one message: a missing family-allowance table, a bracket
// table with a gap. The shipped settings of 2009 give every value every month reads (the flat-rate
// health contribution of its last year included); a blank that only some months read stops no opening
// and is kept for the line that needs it.
TEST(Y0709, OpeningStopsByName) {
    {
        DataFolder f("y0709_blank");
        f.install("berszabaly");
        f.install("berbea09");
        f.install("szjas09");
        f.install("szjas0907");
        install_text(f, "csalk09", kFamily09);
        auto r = load_rules(f.dir, 2009);
        ASSERT_TRUE(r.ok()) << r.error().message;
        EXPECT_EQ(r->settings.ehonap, D(65));
        EXPECT_EQ(r->settings.ehomax, D(1950));
        for (const char* some : {"ehoszaz", "kkbjarsz", "oak1", "magannyak"})
            EXPECT_TRUE(r->blank_settings.contains(some)) << some;
    }
    {
        DataFolder f("y0709_family");
        install_2009(f);
        fs::remove(f.dir / "csalk09.dbf");
        auto r = load_rules(f.dir, 2009);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().message.find("2009. évi családi kedvezmények"), std::string::npos) << r.error().message;
    }
    {
        DataFolder f("y0709_gap");
        install_2009(f);
        install_text(f, "szjas0907",
                     "@table szjas0907.dbf\n@seed\n@fields tol N(10,0) | ig N(10,0) | szazalek N(5,2) | plussz N(10,0)\n"
                     "1 | 1900000 | 18 | 0\n1900101 | 9999999999 | 36 | 342000\n");
        auto r = load_rules(f.dir, 2009);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().message.find("szjas0907"), std::string::npos) << r.error().message;
    }
}

// The shipped settings of 2008 and 2007 carry the rates found in a source and leave the rest blank:
// the opening names every blank field every month reads and none of the filled ones; a blank that
// only some months read (the percentage health contribution, the health-service amounts, early
// retirement, the daily flat-rate health contribution of a part month, the START rates) is kept as a
// blank of the rules for the line that needs it.
TEST(Y0709, ShippedSettingsOf2007And2008NameTheirBlanks) {
    const std::string brackets = "@fields tol N(10,0) | ig N(10,0) | szazalek N(5,2) | plussz N(10,0)\n1 | 9999999999 | 18 | 0\n";
    struct Case { const char* kev; const char* table; std::vector<const char*> blank, filled; } cases[] = {
        {"2008", "berbea08", {"ehomax"},
         {"nyjfhat", "adojszaz", "aodjmax", "ajovfh", "ehoszaz", "euszjnapi", "euszjhavi", "kkbjarsz",
          "ehonap" /* read only by a part month */, "start1sz"}},
        {"2007", "berbea07", {"nyjfhat"},
         {"adojszaz", "aodjmax", "ajovfh", "kaodjmax", "kajovfh", "ehonap", "ehomax", "euszolgjar"}},
    };
    for (const auto& c : cases) {
        DataFolder f(std::string("y0708_") + c.kev);
        f.install("berszabaly");
        f.install(c.table);
        const std::string yy = std::string(c.kev).substr(2);
        install_text(f, "szjas" + yy, "@table szjas" + yy + ".dbf\n@seed\n" + brackets);
        install_text(f, "csalk" + yy, "@table csalk" + yy + ".dbf\n@seed\n@fields gysz N(10,0) | cskedv N(10,0)\n1 | 4000\n2 | 4000\n3 | 10000\n");
        auto r = load_rules(f.dir, vexo::years::evszam(c.kev));
        ASSERT_FALSE(r.ok()) << c.kev;
        const std::string& m = r.error().message;
        EXPECT_NE(m.find(vexo::payroll::beallitasok_neve(c.table)), std::string::npos) << m;
        for (const char* b : c.blank) EXPECT_NE(m.find(b), std::string::npos) << c.kev << " " << b << ": " << m;
        for (const char* filled : {"nyj3p", "tbnyb", "tbebt", "tbebp", "madoi", "valljar", "minimalber"})
            EXPECT_EQ(m.find(filled), std::string::npos) << c.kev << " " << filled << ": " << m;
        for (const char* filled : c.filled) EXPECT_EQ(m.find(filled), std::string::npos) << c.kev << " " << filled << ": " << m;
    }
}

// Whole months: gross pay, fund membership, month → each contribution, the tax, the net pay.
TEST(Y0709, WholeMonths) {
    struct Row {
        const char* what;
        int month;
        long long gross;
        const char* fund;
        // employee: pension, fund fee, health in kind, in cash, employee contribution
        long long nyugjar, nyugjar2, nyugjar3, nyugjar3p, mvalljar;
        // employer: pension, health in kind and its July line, in cash, contribution and its July line
        long long tbnyj, tbebt, tbebt2, tbebp, madjar, madjar2;
        long long szja, kifiz;
    };
    const Row rows[] = {
        // June: T(2 400 000) = 306 000 + 700 000 × 36 % = 558 000, a twelfth 46 500.
        {"June, state system", 6, 200000, "0000", 19000, 0, 8000, 4000, 3000, 48000, 9000, 0, 1000, 6000, 0, 46500,
         119500},
        // A private-fund member: 1.5 % to the state, 8 % to the fund.
        {"June, private fund", 6, 200000, "1234", 3000, 16000, 8000, 4000, 3000, 48000, 9000, 0, 1000, 6000, 0, 46500,
         119500},
        // July: 143 000 of the health-in-kind and the contribution bases at 1.5 % and 1 %, the rest
        // at 4.5 % and 3 %; T(2 400 000) on the July table = 342 000 + 500 000 × 36 % = 522 000.
        {"July", 7, 200000, "0000", 19000, 0, 8000, 4000, 3000, 48000, 2565, 2145, 1000, 1710, 1430, 43500, 122500},
        // Below the July cap the whole base is on the second lines; T(1 200 000) = 216 000.
        {"July, 100 000", 7, 100000, "0000", 9500, 0, 4000, 2000, 1500, 24000, 0, 1500, 500, 0, 1000, 18000, 65000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        M c(r.month);
        c.emp.mnykod = r.fund;
        c.open(0);
        c.m.ber.mnykod = r.fund;
        c.gross(D(r.gross));
        const Ber& b = c.b();
        EXPECT_EQ(b.bruttober, D(r.gross));
        EXPECT_EQ(b.nyugjar, D(r.nyugjar));
        EXPECT_EQ(b.nyugjar2, D(r.nyugjar2));
        EXPECT_EQ(b.nyugjar3, D(r.nyugjar3));
        EXPECT_EQ(b.nyugjar3p, D(r.nyugjar3p));
        EXPECT_EQ(b.mvalljar, D(r.mvalljar));
        EXPECT_EQ(b.tbnyj, D(r.tbnyj));
        EXPECT_EQ(b.tbebt, D(r.tbebt));
        EXPECT_EQ(b.tbebt2, D(r.tbebt2));
        EXPECT_EQ(b.tbebp, D(r.tbebp));
        EXPECT_EQ(b.madjar, D(r.madjar));
        EXPECT_EQ(b.madjar2, D(r.madjar2));
        EXPECT_EQ(b.szja, D(r.szja));
        EXPECT_EQ(b.fizszja, D(r.szja));
        EXPECT_EQ(b.kifiz, D(r.kifiz));
        EXPECT_EQ(c.m.w.mujaro, b.tbnyj + b.tbebt + b.tbebt2 + b.tbebp + b.madjar + b.madjar2);
        expect_whole(c);
    }
}

// The pay of the days: 200 000 over 21 working days and a holiday, 20 days worked, one day of
// leave and the holiday; sick leave at the settings' share to July, 70 % from August.
TEST(Y0709, PayOfTheDays) {
    M c(7);
    c.ctx.n7 = 21;
    c.ctx.n8 = 1;
    c.m.w.alapber = 200000;
    c.m.ber.ledolgnap = 20;
    c.m.ber.nemtnap = 1;
    c.m.ber.fizunnepn = 1;
    Notices out;
    y0709::pay(c.m, c.in(), out);
    EXPECT_EQ(c.b().alapber, D(181818));
    EXPECT_EQ(c.b().fizunnep, D(18182));
    EXPECT_EQ(c.b().alapber + c.b().fizunnep, D(200000));
    // Three sick days at 80 % in July and at 70 % in August.
    c.rules.settings.bszszaz = 80;
    c.m.ber.bszn = 3;
    y0709::pay(c.m, c.in(), out);
    EXPECT_EQ(c.b().bsz, D(21818));
    c.ctx.honapx = 8;
    y0709::pay(c.m, c.in(), out);
    EXPECT_EQ(c.b().bsz, D(19091));
    EXPECT_TRUE(out.empty());
}

// August sick leave that goes on from a July ending in sick leave: the days from the 3rd, rest
// days passed over; the save pays them at the settings' share and the rest (here four later
// days) at 70 %.
TEST(Y0709, AugustSplit) {
    struct Row {
        const char* what;
        const char* july_end;
        const char* august;
        int days;
    };
    const Row rows[] = {
        {"July ends in sick leave", "B", "MMBBBBBMMBBBXXXXXMMBBBBXMMXXXXX", 8},
        {"July ends at work", "X", "MMBBBBBMMBBBXXXXXMMBBBBXMMXXXXX", 0},
        {"day 3 not sick", "B", "MMXBBBBMMBBBBXXXXMMBBBBXMMXXXXX", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        M c(8);
        c.rules.settings.bszszaz = 80;
        c.ctx.n7 = 21;
        c.ctx.n8 = 1;
        c.ctx.july_attendance = std::string(30, 'X') + r.july_end;
        c.m.ber.jelenlet = r.august;
        c.m.w.alapber = 200000;
        count_days(c.m.ber, 31);
        Notices out;
        y0709::pay(c.m, c.in(), out);
        EXPECT_EQ(c.m.w.bsznap7, r.days);
        const auto split = y0709::august_split(c.m, c.in(), out);
        ASSERT_EQ(split.has_value(), r.days > 0);
        if (!split) continue;
        EXPECT_EQ(split->july_part, D(58182));
        EXPECT_EQ(split->later_part, D(25455));
        EXPECT_EQ(c.b().bsz, D(83637));
        EXPECT_EQ(c.b().bruttober, c.b().alapber + c.b().fizunnep + D(83637));
    }
}

// A calendar month without working days or holidays gives a daily wage of 0 and one notice.
TEST(Y0709, NoCalendarDays) {
    M c(3);
    c.m.w.alapber = 200000;
    c.m.ber.ledolgnap = 20;
    Notices out;
    y0709::pay(c.m, c.in(), out);
    EXPECT_EQ(c.b().alapber, D(0));
    ASSERT_EQ(out.size(), 1u);
    y0709::pay(c.m, c.in(), out);
    EXPECT_EQ(out.size(), 1u);
}

// A standing deduction whose code is no deduction title: the check's message is shown, the code
// stays out, and the name, amount, percentage and beneficiary come over without it, open.
TEST(Y0709, StandingDeductionChecked) {
    M c(3);
    c.titles = {{"LE", {.megnev = "Letiltás", .jc = 3}}, {"JU", {.megnev = "Jutalom", .jc = 2}}};
    c.emp.levjc1 = "JU";
    c.emp.levjn1 = "Tartásdíj";
    c.emp.levo1 = 5000;
    c.emp.levkedv1 = "Kiss Anna";
    c.emp.levkuld1 = "11111111-22222222";
    c.emp.levjc2 = "LE";
    c.emp.levo2 = 3000;
    const Notices out = c.open(0, std::string(31, 'X'));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].text, "Ez a jogcím itt nem használható, válasszon másikat!");
    EXPECT_TRUE(c.b().lej1.empty());
    EXPECT_EQ(c.b().lejn1, "Tartásdíj");
    EXPECT_EQ(c.b().leo1, D(5000));
    EXPECT_EQ(c.b().levkedv1, "Kiss Anna");
    EXPECT_EQ(c.b().levkuld1, "11111111-22222222");
    EXPECT_TRUE(c.m.w.open.contains("leo1"));
    EXPECT_EQ(c.b().lej2, "LE");
    EXPECT_EQ(c.b().leo2, D(3000));
}

// A code typed into a line's box is checked when the box is left: an unknown one or one of
// another kind is told and its line emptied; an accepted one names the line.
TEST(Y0709, CodeBoxesChecked) {
    M c(3);
    c.titles = {{"AB", {.megnev = "Alapbér", .jc = 1}}, {"JU", {.megnev = "Jutalom", .jc = 2}},
                {"LE", {.megnev = "Letiltás", .jc = 3}}, {"PJ", {.megnev = "Pénzbeli juttatás", .jc = 4}}};
    c.open(0, std::string(31, 'X'));
    struct Row {
        const char* field;
        const char* code;
        bool accepted;
        std::string Ber::*name;
    };
    const Row rows[] = {
        {"ej1", "AB", true, &Ber::ejn1}, {"ej2", "JU", false, &Ber::ejn2}, {"nj1", "JU", true, &Ber::njn1},
        {"nj2", "XX", false, &Ber::njn2}, {"naj1", "PJ", true, &Ber::najn1}, {"naj2", "LE", false, &Ber::najn2},
        {"lej3", "LE", true, &Ber::lejn3}, {"lej2", "AB", false, &Ber::lejn2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.field);
        ASSERT_TRUE(c.type_code(r.field, r.code));
        const Outcome o = payroll::leave(c.m, c.in(), r.field);
        EXPECT_EQ(o.notices.empty(), r.accepted);
        EXPECT_EQ(o.keep_focus, !r.accepted);
        EXPECT_EQ(c.b().*r.name, r.accepted ? c.titles.at(r.code).megnev : "");
    }
    expect_whole(c);
}

// The minimum base: twice the minimum wage for the weekly hours, prorated by the insured days;
// its shortfall below the base is the employer's.
TEST(Y0709, MinimumBase) {
    M c(3);
    c.emp.minjara = true;
    c.emp.hetiora = 20;
    c.open(0, std::string(31, 'X'));
    EXPECT_EQ(c.b().minjara, D(71500));
    c.gross(50000);
    EXPECT_EQ(c.b().anyugjar, D(50000));
    EXPECT_EQ(c.b().amnyugjar, D(21500));
    EXPECT_EQ(c.b().amnyugjar3, D(21500));
    EXPECT_EQ(c.b().atbnyj, D(71500));
    EXPECT_EQ(c.b().mnyugjar, D(2043));  // 21 500 × 9.5 %
    EXPECT_EQ(c.b().mlevj, c.b().mnyugjar + c.b().mnyugjar3 + c.b().mnyugjar3p + c.b().mmvalljar);
    expect_whole(c);
    // 21 insured days of 31 (ten suspended).
    M k(3);
    k.emp.minjara = true;
    k.emp.hetiora = 20;
    k.open(0, std::string(21, 'X') + std::string(10, 'K'));
    EXPECT_EQ(k.b().minjara, D(48435));
    // Without the flag there is no minimum base and no shortfall.
    M off(3);
    off.open(0, std::string(31, 'X'));
    off.gross(50000);
    EXPECT_EQ(off.b().minjara, D(0));
    EXPECT_EQ(off.b().amnyugjar, D(0));
    EXPECT_EQ(off.b().atbnyj, D(50000));
}

// The July lines: an exit by 10 July keeps the month on the old rates; from the 11th it splits.
TEST(Y0709, JulyLinesAndLeavers) {
    struct Row {
        int exit_day;
        long long atbebt, atbebt2;
    };
    for (const Row& r : {Row{10, 200000, 0}, Row{11, 57000, 143000}, Row{0, 57000, 143000}}) {
        SCOPED_TRACE(r.exit_day);
        M c(7);
        if (r.exit_day) c.emp.kilepdat = *Date::from_ymd(2009, 7, r.exit_day);
        c.open(0, std::string(31, 'X'));
        c.gross(200000);
        EXPECT_EQ(c.b().atbebt, D(r.atbebt));
        EXPECT_EQ(c.b().atbebt2, D(r.atbebt2));
        EXPECT_EQ(c.b().atbebp, D(200000));
        EXPECT_EQ(c.b().atbnyj, D(200000));
        expect_whole(c);
    }
}

// An entrepreneur's contribution from July: 143 000 at 2.5 %, the rest at 4 %.
TEST(Y0709, EntrepreneurFromJuly) {
    M c(7);
    c.st = {};
    c.st.levvallj = true;
    c.open(0, std::string(31, 'X'));
    c.gross(200000);
    EXPECT_EQ(c.b().alevvallj2, D(143000));
    EXPECT_EQ(c.b().alevvallj, D(57000));
    EXPECT_EQ(c.b().levvallj2, D(3575));
    EXPECT_EQ(c.b().levvalljar, D(2280));
    expect_whole(c);
}

// START: the cap of 1.5 minimum wages, prorated by the employed days; the rest bears the
// ordinary rates; from July the START base moves to the 10 % line.
TEST(Y0709, StartCard) {
    M c(6);
    c.emp.startkar = true;
    c.emp.vegzett = 2;
    c.emp.startkez = *Date::from_ymd(2009, 1, 1);
    c.emp.start1kat = *Date::from_ymd(2009, 12, 31);
    c.emp.start2kat = *Date::from_ymd(2010, 12, 31);
    c.open(0, std::string(30, 'X'));
    c.gross(150000);
    EXPECT_EQ(c.b().astart1, D(107250));
    EXPECT_EQ(c.b().astart2, D(0));
    EXPECT_EQ(c.b().atbebt, D(42750));
    EXPECT_EQ(c.b().start1, D(16088));  // 107 250 × 15 %
    expect_whole(c);
    // Joined on the 16th: 15 employed days of 30.
    M late(6);
    late.emp = c.emp;
    late.emp.belepdat = *Date::from_ymd(2009, 6, 16);
    late.open(0, std::string(15, ' ') + std::string(15, 'X'));
    late.gross(150000);
    EXPECT_EQ(late.b().astart1, D(53625));
    // July: the first-period base goes to its reduced line.
    M july(7);
    july.emp = c.emp;
    july.open(0, std::string(31, 'X'));
    july.gross(150000);
    EXPECT_EQ(july.b().astart12, D(107250));
    EXPECT_EQ(july.b().astart1, D(0));
    EXPECT_EQ(july.b().start12, D(10725));
    // A month without employed days: no START base, and a notice once.
    M none(6);
    none.emp = c.emp;
    none.m.ber.jelenlet = std::string(30, ' ');
    none.m.ber.eo1 = 1000;
    Notices out = run_from(Step::Szamfejt1a, none.m, none.in());
    EXPECT_EQ(none.b().astart1, D(0));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(run_from(Step::Szamfejt1a, none.m, none.in()).empty());
}

// The long-term job seeker's allowance to the 15th of a 30-day month.
TEST(Y0709, JobSeeker) {
    M c(6);
    c.emp.jarkedv = true;
    c.emp.jarkedvo = 92950;
    c.emp.jarkedvdat = *Date::from_ymd(2009, 6, 15);
    c.open(0, std::string(30, 'X'));
    c.gross(150000);
    EXPECT_EQ(c.b().tmkedva, D(46475));
    EXPECT_EQ(c.b().atbnyj, D(150000 - 46475));
    EXPECT_EQ(c.b().amadjar, D(150000 - 46475));
}

// The yearly pension ceiling: an entry on 1 July gives 184 days; a base above the room is cut.
TEST(Y0709, PensionCeiling) {
    M c(12);
    c.emp.belepdat = *Date::from_ymd(2009, 7, 1);
    c.ctx.earlier.pension_bases = D(184LL * 20400 - 100000);
    c.open(0, std::string(31, 'X'));
    c.gross(300000);
    EXPECT_EQ(c.m.w.nyjfhatx, D(184LL * 20400));
    EXPECT_EQ(c.b().anyugjar, D(100000));
    EXPECT_EQ(c.b().nyugjar, D(9500));
    EXPECT_TRUE(c.m.w.pension_capped);
    expect_whole(c);
}

// The cumulative method in January is the banded one; in December the year's rest falls into it.
TEST(Y0709, TaxMethods) {
    M banded(1);
    banded.open(0, std::string(31, 'X'));
    banded.gross(200000);
    M cumulative(1);
    cumulative.emp.szjamod = 1;
    cumulative.open(0, std::string(31, 'X'));
    cumulative.gross(200000);
    EXPECT_EQ(cumulative.b().szja, banded.b().szja);
    EXPECT_EQ(banded.b().szja, D(46500));
    // December, eleven months of 100 000 taxed at 18 000 each (1 100 000 of base): the year's
    // base 1 300 000, its tax 234 000 on the July table, 198 000 withheld: 36 000 this month.
    M dec(12);
    dec.emp.szjamod = 1;
    dec.ctx.earlier.tax_bases = D(1100000);
    dec.ctx.earlier.taxes = D(198000);
    dec.open(0, std::string(31, 'X'));
    dec.gross(200000);
    EXPECT_EQ(dec.b().szja, D(36000));
    // The flat method: 200 000 × 20 %.
    M flat(3);
    flat.emp.szjamod = 3;
    flat.emp.szjaszaz = 20;
    flat.open(0, std::string(31, 'X'));
    flat.gross(200000);
    EXPECT_EQ(flat.b().szja, D(40000));
    expect_whole(flat);
}

// The entrepreneur's contribution deducted from the pay and the one the employer bears exclude
// each other as they are typed (July 2009, both rows of each): a deducted base clears both borne
// bases, a deducted amount the first borne amount, a borne amount the first deducted one; a borne
// base clears nothing.
TEST(Y0709, TheEntrepreneursRowsClearEachOther) {
    M c(7);
    c.st.levvallj = true;
    c.st.ktgvallj = true;
    c.open(0, std::string(31, 'X'));
    c.gross(200000);
    auto type = [&](const char* field, long long v) {
        ASSERT_TRUE(change(c.m, c.in(), field, Value(D(v))).accepted) << field;
        expect_whole(c);
    };
    c.m.ber.aktgvallj2 = D(20000);
    type("alevvallj2", 30000);
    EXPECT_EQ(c.b().aktgvallj, D(0));
    EXPECT_EQ(c.b().aktgvallj2, D(0));
    EXPECT_EQ(c.b().ktgvalljar, D(0));
    EXPECT_EQ(c.b().ktgvallj2, D(0));
    type("aktgvallj2", 10000);  // a borne base clears nothing
    const Decimal deducted = c.b().levvalljar;
    EXPECT_FALSE(deducted.is_zero());
    type("ktgvallj2", 777);
    EXPECT_EQ(c.b().levvalljar, D(0));
    EXPECT_FALSE(c.b().levvallj2.is_zero());
    type("levvallj2", 555);
    EXPECT_EQ(c.b().ktgvalljar, D(0));
    EXPECT_EQ(c.b().ktgvallj2, D(777));
    EXPECT_EQ(c.b().levvallj2, D(555));
}

// The special tax on the projected year above 365 × 20 400 = 7 446 000.
TEST(Y0709, SpecialTax) {
    M c(3);
    c.open(0, std::string(31, 'X'));
    c.gross(700000);
    EXPECT_EQ(c.b().akulonado, D(79500));  // (8 400 000 − 7 446 000) / 12
    EXPECT_EQ(c.b().kulonado, D(3180));
    expect_whole(c);
    // Declared on the whole pay.
    M whole(3);
    whole.emp.kulonadofn = true;
    whole.open(0, std::string(31, 'X'));
    whole.gross(200000);
    EXPECT_EQ(whole.b().akulonado, D(200000));
    EXPECT_EQ(whole.b().kulonado, D(8000));
    expect_whole(whole);
    // A typed base gives its tax at once (4 % of 12 345 is 493.8); a typed tax stays as typed, and
    // the tax step replaces both.
    ASSERT_TRUE(change(whole.m, whole.in(), "akulonado", Value(D(12345))).accepted);
    EXPECT_EQ(whole.b().kulonado, D(494));
    expect_whole(whole);
    ASSERT_TRUE(change(whole.m, whole.in(), "kulonado", Value(D(100))).accepted);
    EXPECT_EQ(whole.b().akulonado, D(12345));
    EXPECT_EQ(whole.b().kulonado, D(100));
    whole.gross(200000);
    EXPECT_EQ(whole.b().kulonado, D(8000));
    // Older months whose bases sum below their taxes: told once per opening, and without the
    // version number of an earlier program.
    M old(3);
    old.ctx.earlier.special = D(500);
    const Notices first = old.open(0, std::string(31, 'X'));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].title, "Különadó");
    EXPECT_NE(first[0].text.find("egy korábbi programverzióval"), std::string::npos);
    EXPECT_TRUE(old.gross(100000).empty());
}

// The reducing items in their order: the credit, the family allowance, from July the refund.
TEST(Y0709, ReducingItems) {
    // October: 18 000 due, 12 000 refunded in July to September: 6 000 now.
    M c(10);
    c.emp.vtszja = 18000;
    c.ctx.earlier.refund = D(12000);
    c.open(0, std::string(31, 'X'));
    c.gross(200000);
    EXPECT_EQ(c.b().szjavi09, D(6000));
    EXPECT_EQ(c.b().fizszja, c.b().szja - D(6000));
    expect_whole(c);
    // A credit above the tax takes the whole tax; the family allowance then has nothing left.
    M low(3);
    low.emp.adojov = true;
    low.emp.csalkedv07 = true;
    low.emp.eltszama = 2;
    low.open(0, std::string(31, 'X'));
    low.gross(40000);  // T(480 000) / 12 = 7 200, the credit's share 7 200
    EXPECT_EQ(low.b().szja, D(7200));
    EXPECT_EQ(low.b().adojovo, D(7200));
    EXPECT_EQ(low.b().csalkedv, D(0));
    EXPECT_EQ(low.b().fizszja, D(0));
    // Five dependants: row 3 times five, up to the tax.
    M five(3);
    five.emp.csalkedv07 = true;
    five.emp.eltszama = 5;
    five.open(0, std::string(31, 'X'));
    five.gross(400000);
    EXPECT_EQ(five.b().csalkedv, D(50000));
    expect_whole(five);
}

// The rest of the month: deductions by percentage, the payout, the separate income.
TEST(Y0709, Totals) {
    M c(3);
    c.emp.kifmod = 1;
    c.open(0, std::string(31, 'X'));
    c.m.w.lesz1 = 33;
    c.m.ber.nao1 = 5000;
    c.m.ber.nnao1 = 5000;
    c.m.ber.oa1 = 100000;
    c.m.ber.oado1 = 25000;
    c.m.ber.oeho = 14000;
    c.gross(200000);
    const Decimal n = c.b().bruttober - c.m.w.levj - c.b().fizszja;
    EXPECT_EQ(c.b().leo1, szazalek(n, 33));
    EXPECT_EQ(c.b().kpkifber, c.b().kifiz);
    EXPECT_EQ(c.b().atutber, D(0));
    EXPECT_EQ(c.m.w.npber, D(5000));
    expect_whole(c);
    // A percentage is never taken from a pay below zero (it would raise the payout).
    M neg(3);
    neg.open(0, std::string(31, 'X'));
    neg.m.w.lesz1 = 33;
    neg.m.ber.szjacsok = 0;
    neg.m.ber.nyugjarm = 0;
    neg.emp.mnypossz = 0;
    neg.m.ber.eo1 = 0;
    neg.m.ber.oeho = 50000;
    neg.gross(10000);
    EXPECT_LT(neg.b().bruttober - neg.m.w.levj - neg.b().fizszja, D(0));
    EXPECT_EQ(neg.b().leo1, D(0));
    expect_whole(neg);
}

// ---- 2008 and 2007: the same chain with the years' switches ----

// The rules of 2008 or 2007 for the tests: the shipped rules of 2009 with the year's switches
// and the year's own figures; the settings, brackets and rates of those years are not shipped
// (no source was found), so the 2009 values stand in as the tests' own, and the 2007 health-service
// percentage is the tests' 9.
Rules rules_of(int year) {
    Rules r = rules_2009();
    r.year = *year_rules(year);
    r.brackets_july.clear();
    r.figures.july_cap = r.figures.july_month = r.figures.july_leave_day = 0;
    if (year == 2007) {
        r.figures.service_rate_q1 = 16;
        r.figures.service_rate_later = 9;
        r.figures.dividend_health2 = 4;
        r.settings.euszolgjar = 9;
        r.settings.kaodjmax = 3000;
        r.settings.kajovfh = 1000000;
    }
    return r;
}

struct Y : M {
    Y(int year, int month) : M(month, std::to_string(year)) {
        rules = rules_of(year);
        ctx.ev = year;
        ctx.month_days = Date::days_in_month(year, month);
    }
};

// 2008: no second lines from July, the employee contribution without the sick-leave pay, the
// employer's contribution on the liable income, the days of sick pay, unpaid leave and absence
// taken off the insured days.
TEST(Y0708, TheYearsDifferences) {
    Y c(2008, 7);
    c.ctx.n7 = 23;
    c.ctx.n8 = 0;
    c.m.w.alapber = 230000;
    c.m.ber.jelenlet = std::string(20, 'X') + "BBB" + std::string(8, 'M');
    count_days(c.m.ber, 31, true);
    Notices out;
    y0709::pay(c.m, c.in(), out);
    const Notices chain = run_from(Step::Szamfejt1a, c.m, c.in());
    const Ber& b = c.b();
    EXPECT_EQ(b.alapber, D(200000));
    EXPECT_EQ(b.bsz, D(21000));  // 3 days × 10 000 × 70 %
    EXPECT_EQ(b.atbebt2, D(0));
    EXPECT_EQ(b.amadjar2, D(0));
    EXPECT_EQ(b.atbebt, b.bruttober);
    EXPECT_EQ(b.amvalljar, b.bruttober - b.bsz);
    expect_whole(c);
    // The minimum base lifts the social-security bases, not the employer's contribution.
    Y low(2008, 3);
    low.emp.minjara = true;
    low.open(0, std::string(31, 'X'));
    low.gross(50000);
    EXPECT_EQ(low.b().atbnyj, D(71500 * 2));
    EXPECT_EQ(low.b().amadjar, D(50000));
    EXPECT_EQ(low.b().ammvalljar, D(0));
}

TEST(Y0708, SuspendedDaysOf2008) {
    Y c(2008, 3);
    c.emp.minjara = true;
    c.emp.hetiora = 40;
    // 25 days worked, then sick pay, unpaid leave and absence: six days not insured.
    const Notices out = c.open(0, std::string(25, 'X') + "TTNNHH");
    EXPECT_EQ(c.b().tappenzn, D(2));
    EXPECT_EQ(c.b().fiznszabn, D(2));
    EXPECT_EQ(c.b().ignelkuli, D(2));
    EXPECT_EQ(c.b().minjara, D(115323));  // 143 000 / 31 × 25
    // The ceiling: the year's 366 days less the six.
    EXPECT_EQ(c.m.w.nyjfhatx, D((366LL - 6) * 20400));
}

// 2008 has no suspension periods: a day the frame marked 'K' keeps the calendar's code.
TEST(Y0708, NoSuspendedDaysIn2008) {
    Y c(2008, 3);
    c.ctx.calendar = "MMXXXXXMMXXXXXMMXXXXXMMXXXXXMMX";
    c.open(0, "MMXXKKKMMXXXXXMMXXXXXMMXXXXXMMX");
    EXPECT_EQ(c.b().jelenlet, c.ctx.calendar);
    EXPECT_EQ(c.b().tappenzn, D(0));
}

// START on a month of 30 days (2008): a full 31-day month counts 30 days; a full February too.
TEST(Y0708, StartOnThirtyDays) {
    for (int month : {3, 2}) {
        SCOPED_TRACE(month);
        Y c(2008, month);
        c.emp.startkar = true;
        c.emp.vegzett = 2;
        c.emp.startkez = *Date::from_ymd(2008, 1, 1);
        c.emp.start1kat = *Date::from_ymd(2008, 12, 31);
        c.emp.start2kat = *Date::from_ymd(2009, 12, 31);
        c.open(0, std::string(size_t(c.ctx.month_days), 'X'));
        c.gross(150000);
        EXPECT_EQ(c.b().astart1, D(107250));
        EXPECT_EQ(c.b().astart2, D(0));
    }
}

// 2007: the health-service percentage, no early-retirement contribution, the supplementary credit,
// the rate warnings of the opening and the save's questions in their order.
TEST(Y0708, The2007Form) {
    Y c(2007, 4);
    c.st.euszolgj = true;
    c.st.kkbjar = true;
    c.emp.adojov = true;
    c.emp.kadojov = true;
    const Notices out = c.open(0, std::string(30, 'X'));
    EXPECT_TRUE(out.empty());  // 9 % from April, as set
    c.gross(100000);
    EXPECT_EQ(c.b().aeuszj, D(100000));
    EXPECT_EQ(c.b().euszj, D(9000));
    EXPECT_EQ(c.b().kkbjar, D(0));
    EXPECT_EQ(c.b().kadojovo, D(3000));
    expect_whole(c);
    // The credit's tick cleared clears the supplementary one: both credits become 0.
    {
        Y t = c;
        ASSERT_TRUE(change(t.m, t.in(), "adojov", Value(false)).accepted);
        EXPECT_FALSE(t.b().kadojov);
        EXPECT_EQ(t.b().adojovo, D(0));
        EXPECT_EQ(t.b().kadojovo, D(0));
        expect_whole(t);
        // Ticked again, the supplementary credit stays off until it is ticked itself.
        ASSERT_TRUE(change(t.m, t.in(), "adojov", Value(true)).accepted);
        EXPECT_FALSE(t.b().kadojov);
        EXPECT_EQ(t.b().kadojovo, D(0));
    }
    // March with 9 %: told that it is 16 % until the end of March.
    Y march(2007, 3);
    march.st.euszolgj = true;
    const Notices warned = march.open(0, std::string(31, 'X'));
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_EQ(warned[0].title, "Beállítási hiba");
    EXPECT_NE(warned[0].text.find("16%"), std::string::npos);
    EXPECT_NE(warned[0].text.find("Jelenlegi beállítás: 9,00 %"), std::string::npos) << warned[0].text;
    // The save's questions: the supplementary credit's monthly and yearly limits, then the credit's.
    c.ctx.earlier.credit_income = D(1200000);
    const auto q = y0709::save_questions(c.m, c.in(), false);
    ASSERT_EQ(q.size(), 3u);
    EXPECT_NE(q[0].text.find("havi jogosultsági határát"), std::string::npos);
    EXPECT_NE(q[1].text.find("kiegészítő adójóváírás jogosultsági"), std::string::npos);
    EXPECT_NE(q[2].text.find("az adójóváírás jogosultsági"), std::string::npos);
    // 2008's declaration button asks the credit's question on the gross pay alone.
    Y d(2008, 5);
    d.emp.adojov = true;
    d.open(0, std::string(31, 'X'));
    d.gross(100000);
    d.ctx.earlier.gross = D(1200000);
    d.ctx.earlier.credit_income = D(0);
    EXPECT_EQ(y0709::save_questions(d.m, d.in(), true).size(), 1u);
    EXPECT_TRUE(y0709::save_questions(d.m, d.in(), false).empty());
}

}  // namespace
}  // namespace payroll_test
