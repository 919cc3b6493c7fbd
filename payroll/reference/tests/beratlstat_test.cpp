// The average statistical headcount: days counted by the codes of the year, the warnings, the
// monthly and yearly averages, the rows that count, and the copies to print and export.
#include "payroll/reference/beratlstat.h"
#include "platform/years/evtabla.h"

#include <QPushButton>
#include <QTableView>

#include "fixture.h"
#include "payroll/reference/beratlstat_view.h"
#include "shell/gridmodel.h"
#include "shell/listak.h"
#include "shell/tests/jobbklikk.h"
#include "shell/tests/widgettest.h"

using namespace vexo;
using namespace vexo::payroll;
using namespace vexo::payroll::test;

namespace {

struct Books {
    DataFolder f;
    std::string payroll;
    explicit Books(const char* name, const char* kev) : f(name), payroll(payroll_table(years::evszam(kev))) {
        f.make("alkalm", {{"sorsz", 'N', 10}, {"nev", 'C', 30}, {"belepdat", 'D', 8}, {"kilepdat", 'D', 8}}, {});
        f.make(payroll, {{"sorsz", 'N', 10}, {"ho", 'N', 2}, {"jelenlet", 'C', 31}}, {});
    }
    void employee(int sorsz, const char* name, Date in = {}, Date out = {}) {
        auto c = table::Cursor::open(f.path("alkalm"));
        ASSERT_TRUE(c.ok() && c->append({{"sorsz", Value(Decimal(sorsz))}, {"nev", Value(name)},
                                         {"belepdat", Value(in)}, {"kilepdat", Value(out)}}).ok());
    }
    void month(int sorsz, int ho, const std::string& jelenlet) {
        auto c = table::Cursor::open(f.path(payroll));
        ASSERT_TRUE(c.ok() && c->append({{"sorsz", Value(Decimal(sorsz))}, {"ho", Value(Decimal(ho))},
                                         {"jelenlet", Value(jelenlet)}}).ok());
    }
    std::unique_ptr<Beratlstat> open(const char* kev) {
        auto b = Beratlstat::open(f.dir, years::evszam(kev), f.dir);
        EXPECT_TRUE(b.ok()) << (b.ok() ? "" : b.error().message);
        return b.ok() ? std::move(*b) : nullptr;
    }
};

Date ymd(int y, int m, int d) { return *Date::from_ymd(y, m, d); }
Decimal num(Beratlstat& b, int row, const char* f) { return b.get(row, f).as_decimal(); }

// A text field without the blanks that pad it.
std::string text(Beratlstat& b, int row, const char* f) {
    std::string s = b.get(row, f).text();
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

}  // namespace

TEST(Headcount, DaysCountedByTheCodesOfTheYear) {
    struct Case { const char* s; int year, month; int days, sick, unpaid, lost; } cases[] = {
        {"XMFSBIGEH?", 2014, 1, 10, 0, 0, 0},   // every code but N and blank, others included
        {"NNN  XX", 2008, 3, 2, 0, 3, 0},
        {"TTTT", 2008, 4, 4, 4, 0, 0},          // sick pay up to 2008
        {"TTTT", 2009, 4, 4, 0, 0, 0},          // study leave from 2009
        {"KKX", 2014, 4, 3, 0, 0, 2},
        {"XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 2012, 2, 29, 0, 0, 0},  // a leap February reads 29
        {"XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 2014, 2, 28, 0, 0, 0},
        {"", 2014, 5, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        DayCount d = count_month_days(c.s, c.year, c.month);
        EXPECT_EQ(d.days, c.days) << c.s << " " << c.year;
        EXPECT_EQ(d.sick_pay, c.sick) << c.s << " " << c.year;
        EXPECT_EQ(d.unpaid, c.unpaid) << c.s;
        EXPECT_EQ(d.lost, c.lost) << c.s;
    }
    EXPECT_EQ(headcount_comment(31, 0, 0), "30 napnál több táppénz! ");
    EXPECT_EQ(headcount_comment(30, 0, 0), "");
    EXPECT_EQ(headcount_comment(31, 1, 0), "30 napnál több táppénz! Fizetés nélküli szabadság!");
    EXPECT_EQ(headcount_comment(0, 0, 31), "30 napnál több kieső idő! ");
    EXPECT_EQ(headcount_comment(31, 2, 31), "30 napnál több kieső idő! ");
}

TEST(Headcount, RowsDatesAndMonthlyAverages) {
    Books b("atl_rows", "2014");
    b.employee(1, "Alma Anna");
    b.employee(2, "Bokor Béla", ymd(2014, 3, 15), ymd(2014, 9, 30));
    b.employee(3, "Csak Hozott");
    b.month(1, 1, std::string(31, 'X'));
    b.month(2, 1, std::string(15, ' ') + std::string(16, 'X'));
    b.month(1, 2, std::string(28, 'X'));
    b.month(3, 0, std::string(31, 'X'));  // pay brought forward only: no row
    auto s = b.open("2014");
    ASSERT_TRUE(s);
    ASSERT_EQ(s->rows(), 3);
    EXPECT_EQ(s->get(0, "nev").text().substr(0, 9), "Alma Anna");
    EXPECT_EQ(s->get(0, "dattol").date(), ymd(2014, 1, 1));
    EXPECT_EQ(s->get(0, "datig").date(), ymd(2014, 12, 31));
    EXPECT_EQ(s->get(1, "dattol").date(), ymd(2014, 3, 15));
    EXPECT_EQ(s->get(1, "datig").date(), ymd(2014, 9, 30));
    EXPECT_TRUE(s->summary(2));
    EXPECT_EQ(text(*s, 2, "nev"), Beratlstat::kSummaryName);
    EXPECT_EQ(num(*s, 2, "nap01"), D("1.5"));  // 47 / 31 = 1.516
    EXPECT_EQ(num(*s, 2, "nap02"), D("1"));    // 28 / 28
    EXPECT_EQ(num(*s, 0, "onap"), D("59"));
    ASSERT_TRUE(s->set(1, "nyomtat", Value(false)).ok());
    EXPECT_EQ(num(*s, 2, "nap01"), D("1"));
    EXPECT_EQ(num(*s, 1, "onap"), D("0")) << "an unticked row counts nothing";
    ASSERT_TRUE(s->set(1, "nyomtat", Value(true)).ok());
    ASSERT_TRUE(s->set(0, "nyomtat", Value(false)).ok());
    EXPECT_EQ(num(*s, 2, "nap01"), D("0.5"));
    // The summary row's tick stays cleared; "Mindent kijelöl" ticks the employee rows.
    ASSERT_TRUE(s->set(2, "nyomtat", Value(true)).ok());
    EXPECT_FALSE(s->get(2, "nyomtat").logical());
    ASSERT_TRUE(s->select_all(true).ok());
    EXPECT_EQ(num(*s, 2, "nap01"), D("1.5"));
    EXPECT_FALSE(s->get(2, "nyomtat").logical());
    ASSERT_TRUE(s->select_all(false).ok());
    EXPECT_EQ(num(*s, 2, "nap01"), D("0"));
    EXPECT_EQ(num(*s, 2, "onap"), D("0"));
}

TEST(Headcount, WarningsByTheYearOfTheBooks) {
    Books old("atl_2008", "2008");
    old.employee(1, "Beteg");
    old.employee(2, "Beteg es fizetes nelkul");
    old.employee(3, "Harminc nap");
    old.month(1, 1, std::string(31, 'T'));
    old.month(2, 1, std::string(31, 'T'));
    old.month(2, 2, "N" + std::string(28, 'X'));
    old.month(3, 1, std::string(30, 'T') + "X");
    auto a = old.open("2008");
    ASSERT_TRUE(a);
    EXPECT_EQ(text(*a, 0, "megjegyzes"), "30 napnál több táppénz!");
    EXPECT_EQ(text(*a, 1, "megjegyzes"), "30 napnál több táppénz! Fizetés nélküli szabadság!");
    EXPECT_EQ(a->get(2, "megjegyzes").text().find_first_not_of(' '), std::string::npos);

    Books now("atl_2014", "2014");
    now.employee(1, "Tanulo");
    now.employee(2, "Szunetelo");
    now.employee(3, "Fizetes nelkul");
    now.month(1, 1, std::string(31, 'T'));
    now.month(2, 1, std::string(31, 'K'));
    now.month(3, 4, std::string(30, 'N'));
    auto b = now.open("2014");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->get(0, "megjegyzes").text().find_first_not_of(' '), std::string::npos) << "study leave warns nothing";
    EXPECT_EQ(num(*b, 0, "nap01"), D("31"));
    EXPECT_EQ(text(*b, 1, "megjegyzes"), "30 napnál több kieső idő!");
    EXPECT_EQ(num(*b, 2, "nap04"), D("0")) << "a month of unpaid leave counts no day";
}

TEST(Headcount, TheYearIsTheRoundedMeanOfTheRoundedMonths) {
    Books b("atl_year", "2014");
    for (int e = 1; e <= 3; ++e) {
        b.employee(e, ("Dolgozo " + std::to_string(e)).c_str());
        b.month(e, 1, std::string(31, 'X'));
    }
    auto s = b.open("2014");
    ASSERT_TRUE(s);
    for (int m = 1; m <= 12; ++m) {
        std::string f = std::string("nap") + char('0' + m / 10) + char('0' + m % 10);
        int days = Date::days_in_month(2014, m);
        for (int r = 0; r < 3; ++r)
            ASSERT_TRUE(s->set(r, f, Value(Decimal(m == 4 && r == 2 ? 15 : days))).ok());
    }
    EXPECT_EQ(num(*s, 3, "nap04"), D("2.5"));
    EXPECT_EQ(num(*s, 3, "nap05"), D("3"));
    EXPECT_EQ(num(*s, 3, "onap"), D("3")) << "35.5 / 12 = 2.958";
    // A value typed into the summary row is replaced at once.
    ASSERT_TRUE(s->set(3, "nap05", Value(Decimal(9))).ok());
    EXPECT_EQ(num(*s, 3, "nap05"), D("3"));
}

TEST(Headcount, PrintTakesTheTickedRowsAndTheSummaryExportTakesAll) {
    Books b("atl_copy", "2014");
    b.employee(1, "Egy");
    b.employee(2, "Ketto");
    b.month(1, 1, "XX");
    b.month(2, 1, "XX");
    auto s = b.open("2014");
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->set(0, "nyomtat", Value(false)).ok());
    auto printed = s->copy(true);
    ASSERT_TRUE(printed.ok());
    EXPECT_EQ(printed->record_count(), 2u);
    auto exported = s->copy(false);
    ASSERT_TRUE(exported.ok());
    EXPECT_EQ(exported->record_count(), 3u);
}

TEST(beratlstat, OpensClearsTheTicksAndCloses) {
    shell::testing::app();
    shell::testing::CaughtWarnings warnings;
    Books b("atl_view", "2014");
    b.employee(1, "Egy");
    b.month(1, 1, std::string(31, 'X'));
    auto s = b.open("2014");
    ASSERT_TRUE(s);
    beratlstat form(*s);
    shell::testing::show_active(form);
    EXPECT_EQ(form.windowTitle(), "Átlagos statisztikai létszám");
    EXPECT_EQ(form.rows()->rowCount(), 2);
    EXPECT_EQ(form.rows()->index(1, 4).data().toString().trimmed(), "1,0");
    form.torol()->click();
    EXPECT_EQ(form.rows()->index(1, 4).data().toString().trimmed(), "0,0");
    form.kijelol()->click();
    EXPECT_EQ(form.rows()->index(1, 4).data().toString().trimmed(), "1,0");
    // A month typed into the grid recomputes the averages.
    EXPECT_TRUE(form.rows()->setData(form.rows()->index(0, 4), QString("62"), Qt::EditRole));
    EXPECT_EQ(form.rows()->index(1, 4).data().toString().trimmed(), "2,0");
    form.kilepes()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(warnings.shown().empty());
}

// A right click on "Nyomtatás" offers the rows to the spreadsheet export under the dated name
// and leaves the window open.
TEST(beratlstat, ARightClickOnPrintOffersTheSpreadsheetExport) {
    shell::testing::app();
    Books b("atl_export", "2013");
    for (int n : {1, 2}) b.employee(n, n == 1 ? "Egy" : "Ketto");
    b.month(2, 3, "XX");
    auto model = b.open("2013");
    ASSERT_TRUE(model);
    shell::testing::CaughtWarnings warnings;
    beratlstat form(*model);
    shell::testing::show_active(form);
    EXPECT_EQ(shell::testing::jobb_klikk_ajanlat(form.nyomtatas()),
              "Mentés másként | Átlagos_stat_létszám_" + shell::dated_name("") + ".xlsx");
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(warnings.shown().empty());
}

// The shipped layout compiles against the work table and lays out the ticked rows.
#include "platform/report/document.h"
#include "platform/report/layout.h"
#include "shell/exprfunctions.h"
#include "shell/globals.h"

TEST(Headcount, TheLayoutPrintsTheWorkTable) {
    shell::testing::app();
    Books b("atl_layout", "2014");
    b.employee(1, "Egy");
    b.month(1, 1, std::string(31, 'X'));
    auto s = b.open("2014");
    ASSERT_TRUE(s);
    auto layout = report::load_layout(fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports", "beratlstat");
    ASSERT_TRUE(layout.ok()) << layout.error().message;
    auto rows = s->copy(true);
    ASSERT_TRUE(rows.ok());
    shell::Globals g;
    g.set_year(2014);
    shell::GlobalsSource vars(g);
    report::Context ctx;
    ctx.env.functions = &shell::shell_functions();
    ctx.env.variables = &vars;
    auto doc = report::build_document(*layout, *rows, ctx);
    ASSERT_TRUE(doc.ok()) << doc.error().message;
}
