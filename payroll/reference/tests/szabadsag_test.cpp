// Leave: the periods built from the month strings, what is left after each, the suspension
// periods, the hours of the income lines, the summary of every employee, and the layouts.
#include "payroll/reference/szabadsag.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <tuple>

#include "fixture.h"
#include "payroll/reference/berszabnyilv.h"
#include "payroll/reference/berszabnyilv_view.h"
#include "payroll/reference/berszabossz.h"
#include "payroll/reference/berszabossz_view.h"
#include "platform/report/document.h"
#include "platform/report/layout.h"
#include "shell/exprfunctions.h"
#include "shell/gridmodel.h"
#include "shell/listak.h"
#include "shell/sajtextbox.h"
#include "shell/tests/widgettest.h"

using namespace vexo;
using namespace vexo::payroll;
using namespace vexo::payroll::test;

namespace {

Date ymd(int y, int m, int d) { return *Date::from_ymd(y, m, d); }

// A month string of weekdays X and weekends M, with codes put on the days given.
std::string month(int y, int m, std::map<int, char> put = {}) {
    std::string s;
    for (int d = 1; d <= Date::days_in_month(y, m); ++d) {
        int dow = Date::from_ymd(y, m, d)->dow();
        s += (dow == 1 || dow == 7) ? 'M' : 'X';
    }
    for (auto [d, c] : put) s[size_t(d - 1)] = c;
    return s;
}

LeaveEntitlement twenty() { return {20, 2, 0, 0, 15}; }

}  // namespace

TEST(LeaveRuns, PeriodsAndWhatIsLeft) {
    // S on 30 and 31 January and on 1 February: one period over the month end.
    auto a = leave_runs({{1, month(2014, 1, {{30, 'S'}, {31, 'S'}})}, {2, month(2014, 2, {{3, 'S'}})}}, 2014, twenty());
    ASSERT_EQ(a.size(), 2u) << "1-2 February 2014 are a weekend: the run stops at the rest days";
    auto b = leave_runs({{1, month(2013, 1, {{31, 'S'}})}, {2, month(2013, 2, {{1, 'S'}})}}, 2013, twenty());
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].datumtol, ymd(2013, 1, 31));
    EXPECT_EQ(b[0].datumig, ymd(2013, 2, 1));
    EXPECT_EQ(b[0].napokszama, 2);
    EXPECT_EQ(b[0].maradek, 18);
    EXPECT_EQ(b[0].maxnapok, 20);
    EXPECT_EQ(b[0].megnev, "Alapszabadság");

    // Monday to Friday S, a weekend, Monday S again: two periods of 5 and 1 days.
    auto w = leave_runs({{9, month(2014, 9, {{1, 'S'}, {2, 'S'}, {3, 'S'}, {4, 'S'}, {5, 'S'}, {8, 'S'}})}}, 2014, twenty());
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].napokszama, 5);
    EXPECT_EQ(w[1].napokszama, 1);
    EXPECT_EQ(w[1].maradek, 14);

    // S then G on the next day: two periods, each against its own entitlement.
    auto sg = leave_runs({{9, month(2014, 9, {{1, 'S'}, {2, 'G'}, {3, 'I'}})}}, 2014, twenty());
    ASSERT_EQ(sg.size(), 3u);
    EXPECT_EQ(sg[0].maradek, 19);
    EXPECT_EQ(sg[1].kiesokod, "G");
    EXPECT_EQ(sg[1].maradek, 1);
    EXPECT_EQ(sg[2].kiesokod, "I");
    EXPECT_EQ(sg[2].maradek, 0) << "I has no entitlement";
    EXPECT_EQ(sg[2].maxnapok, 0);

    // 22 days of S against 20: the period with the 22nd day shows -2.
    auto over = leave_runs({{10, std::string(22, 'S')}}, 2014, twenty());
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].maradek, -2);

    // Month 0 adds nothing; February's 29th counts only in a year divisible by 4.
    EXPECT_TRUE(leave_runs({{0, std::string(31, 'S')}}, 2014, twenty()).empty());
    auto leap = leave_runs({{2, std::string(28, 'X') + "SSS"}}, 2012, twenty());
    ASSERT_EQ(leap.size(), 1u);
    EXPECT_EQ(leap[0].datumtol, ymd(2012, 2, 29));
    EXPECT_TRUE(leave_runs({{2, std::string(28, 'X') + "SSS"}}, 2014, twenty()).empty());
}

TEST(LeaveRuns, SuspensionsAndHours) {
    std::vector<LeavePeriod> list;
    kiesofeltolt(list, {{"11", ymd(2014, 3, 1), ymd(2014, 3, 10)}, {"99", ymd(2014, 5, 2), ymd(2014, 5, 2)}},
                 {{"11", "Táppénz"}});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].megnev, "Táppénz");
    EXPECT_EQ(list[0].napokszama, 10);
    EXPECT_EQ(list[1].megnev, "") << "a code missing from the code table";
    EXPECT_EQ(list[1].maradek, 0);

    IncomeLines m0, m1;
    m0.ho = 0;
    m0.jc[0] = "FS";
    m0.ora[0] = D("80");
    m1.ho = 3;
    m1.jc[0] = "LM";
    m1.ora[0] = D("100");
    m1.jc[3] = "FS";
    m1.ora[3] = D("16");
    m1.jc[9] = "BS";
    m1.ora[9] = D("7.5");
    auto h = szaboraossz({m0, m1});
    EXPECT_EQ(h.fszkiveveo, D("16")) << "month 0 brings no hours";
    EXPECT_EQ(h.bszkiveveo, D("7.5"));

    auto at = [](const char* code, Date d) {
        LeavePeriod p;
        p.kiesokod = code;
        p.datumtol = p.datumig = d;
        return p;
    };
    std::vector<LeavePeriod> order = {at("S", ymd(2014, 5, 1)), at("B", ymd(2014, 2, 1)), at("S", ymd(2014, 1, 1))};
    sort_leave(order, LeaveOrder::ByCode);
    EXPECT_EQ(order[0].kiesokod, "B");
    EXPECT_EQ(order[1].datumtol, ymd(2014, 5, 1)) << "equal codes keep the order they were added in";
    sort_leave(order, LeaveOrder::ByDate);
    EXPECT_EQ(order[0].datumtol, ymd(2014, 1, 1));
}

namespace {

LeaveEmployee employee(int sorsz, const char* nev, const char* torzsszam, const char* adoazon, int jovtip,
                       Date kilepdat, LeaveEntitlement days, int fizszabo, int betegszabo) {
    LeaveEmployee e;
    // The personal data, then the register's own fields.
    std::tie(e.sorsz, e.nev, e.adoazon, e.kilepdat) = std::tuple(sorsz, nev, adoazon, kilepdat);
    std::tie(e.torzsszam, e.jovtip, e.days, e.fizszabo, e.betegszabo) =
        std::tuple(torzsszam, jovtip, days, fizszabo, betegszabo);
    return e;
}

LeaveData two_relationships() {
    LeaveData d;
    // One person, two legal relationships: each sees only its own records.
    d.employees = {employee(1, "Kiss Anna", "A12", "8123456789", 1, Date(), {20, 0, 0, 0, 15}, 160, 120),
                   employee(2, "Kiss Anna", "123", "8123456789", 1, ymd(2014, 3, 31), {10, 2, 0, 0, 5}, 80, 40),
                   employee(3, "Megbízott", "912", "", 3, Date(), {5, 0, 0, 0, 0}, 0, 0)};
    d.months[1] = {{1, month(2014, 1, {{6, 'S'}})}};
    d.months[2] = {{1, month(2014, 1, {{7, 'G'}})}};
    d.suspensions[1] = {{"11", ymd(2014, 2, 3), ymd(2014, 2, 4)}};
    d.code_names = {{"11", "Táppénz"}};
    d.taken[1] = {22, 3};
    d.taken[2] = {1, 0};
    IncomeLines l;
    l.ho = 1;
    l.jc[0] = "FS";
    l.ora[0] = D("8");
    d.lines[1] = {l};
    return d;
}

}  // namespace

TEST(LeaveRegister, EachRelationshipItsOwnAndTheSuspensionTick) {
    Berszabnyilv r(two_relationships(), 2014);
    ASSERT_EQ(r.employees().size(), 3u);
    EXPECT_EQ(r.selected(), 0);
    ASSERT_EQ(r.list().size(), 2u);  // the leave, then the suspension period
    r.set_suspensions(false);
    EXPECT_EQ(r.list().size(), 1u);
    r.set_suspensions(true);
    EXPECT_EQ(r.list().size(), 2u);
    EXPECT_EQ(r.hours().fszkiveveo, D("8"));
    r.select(1);
    ASSERT_EQ(r.list().size(), 1u);
    EXPECT_EQ(r.list()[0].kiesokod, "G");
    EXPECT_EQ(r.hours().fszkiveveo, D("0"));
    // Printing an empty list prints one empty row, which stays until the next refill.
    r.select(2);
    DataFolder f("leave_print");
    auto rows = r.print_rows(LeaveOrder::ByDate, f.dir);
    ASSERT_TRUE(rows.ok());
    EXPECT_EQ(rows->record_count(), 1u);
    EXPECT_EQ(r.list().size(), 1u);
    r.select(2);
    EXPECT_TRUE(r.list().empty());
}

TEST(LeaveSummary, RowsTicksAndCopies) {
    Berszabossz s(two_relationships(), ymd(2014, 4, 1));
    ASSERT_EQ(s.rows().size(), 1u) << "income type other than 1 never listed; one who left yesterday neither";
    EXPECT_EQ(s.rows()[0].fizszab, 20);
    EXPECT_EQ(s.rows()[0].fszkiveve, 22);
    EXPECT_EQ(s.rows()[0].fizszab - s.rows()[0].fszkiveve, -2);
    EXPECT_EQ(s.rows()[0].fszkiveveo, D("8"));
    Berszabossz today(two_relationships(), ymd(2014, 3, 31));
    EXPECT_EQ(today.rows().size(), 2u) << "an exit today is still listed";
    s.feltolt(false);
    ASSERT_EQ(s.rows().size(), 2u);
    s.tick(0, false);
    s.feltolt(false);
    EXPECT_TRUE(s.rows()[0].nyomtat) << "a refill ticks every row again";

    s.filter(" 12 ");  // at the end of A12 and at the start of 123
    EXPECT_TRUE(s.rows()[0].nyomtat);
    EXPECT_TRUE(s.rows()[1].nyomtat);
    s.filter("23");
    EXPECT_FALSE(s.rows()[0].nyomtat);
    EXPECT_TRUE(s.rows()[1].nyomtat);
    s.filter("");
    EXPECT_TRUE(s.rows()[0].nyomtat && s.rows()[1].nyomtat);
    s.filter("A1");
    EXPECT_TRUE(s.rows()[0].nyomtat);
    EXPECT_FALSE(s.rows()[1].nyomtat);

    DataFolder f("leave_copy");
    auto printed = s.copy(true, f.dir);
    ASSERT_TRUE(printed.ok());
    EXPECT_EQ(printed->record_count(), 1u);
    auto exported = s.copy(false, f.dir);
    ASSERT_TRUE(exported.ok());
    EXPECT_EQ(exported->record_count(), 2u) << "the export holds unticked rows too";
    EXPECT_EQ(exported->schema().field_count(), 16);
    std::string name = leave_summary_export_name(" DEMO ");
    EXPECT_EQ(name.substr(0, name.size() - 8), "DEMO_szabadságösszesítő_");
    EXPECT_EQ(name.size() - name.find_last_of('_') - 1, 8u) << "yyyymmdd";
}

TEST(LeaveLayouts, EachLayoutCompilesAgainstItsWorkTable) {
    shell::testing::app();
    DataFolder f("leave_layouts");
    Berszabnyilv r(two_relationships(), 2014);
    Berszabossz s(two_relationships(), ymd(2014, 1, 1));
    auto dir = fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports";
    shell::ListVariables vars({{"kev", Value("2014")}, {"kicsoda", Value("Minta Kft.")}, {"alknev", Value("Kiss Anna")},
                        {"alkadoazon", Value("8123456789")}, {"alktorzssz", Value("A12")},
                        {"fszkiveveo", Value(D("8"))}, {"bszkiveveo", Value(D("0"))}});
    report::Context ctx;
    ctx.env.functions = &shell::shell_functions();
    ctx.env.variables = &vars;
    for (auto [layout, order] : {std::pair{"szabnyilv1", LeaveOrder::ByDate}, std::pair{"szabnyilv2", LeaveOrder::ByCode}}) {
        auto l = report::load_layout(dir, layout);
        ASSERT_TRUE(l.ok()) << l.error().message;
        auto rows = r.print_rows(order, f.dir);
        ASSERT_TRUE(rows.ok());
        auto doc = report::build_document(*l, *rows, ctx);
        EXPECT_TRUE(doc.ok()) << layout << ": " << (doc.ok() ? "" : doc.error().message);
    }
    auto l3 = report::load_layout(dir, "szabnyilv3");
    ASSERT_TRUE(l3.ok()) << l3.error().message;
    auto rows = s.copy(true, f.dir);
    ASSERT_TRUE(rows.ok());
    auto doc = report::build_document(*l3, *rows, ctx);
    EXPECT_TRUE(doc.ok()) << (doc.ok() ? "" : doc.error().message);
}

TEST(berszabnyilv, ChooseAnEmployeeUntickTheSuspensionsSortAndLeave) {
    shell::testing::app();
    shell::testing::CaughtWarnings warnings;
    Berszabnyilv model(two_relationships(), 2014);
    berszabnyilv form(model);
    shell::testing::show_active(form);
    EXPECT_EQ(form.employees()->count(), 3);
    EXPECT_EQ(form.period_rows()->rowCount(), 2);
    EXPECT_TRUE(form.kieso()->isChecked());
    form.kieso()->click();
    EXPECT_EQ(form.period_rows()->rowCount(), 1);
    form.employees()->setCurrentRow(1);
    EXPECT_EQ(form.period_rows()->index(0, 0).data().toString(), "G");
    form.sort_by(LeaveOrder::ByDate);
    EXPECT_TRUE(form.period_rows()->headerData(2, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(warnings.shown().empty());
}

TEST(berszabossz, FilterByStaffNumberAndLeave) {
    shell::testing::app();
    shell::testing::CaughtWarnings warnings;
    Berszabossz model(two_relationships(), ymd(2014, 1, 1));
    berszabossz form(model);
    shell::testing::show_active(form);
    EXPECT_EQ(form.rows()->rowCount(), 2);
    EXPECT_EQ(form.rows()->index(0, 10).data().toString().trimmed(), "-2");
    form.torzsszam()->setFocus();
    QTest::keyClicks(form.torzsszam(), "a1");
    EXPECT_EQ(form.torzsszam()->text(), "A1");
    EXPECT_EQ(form.rows()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(form.rows()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    form.kijelol()->click();
    EXPECT_EQ(form.rows()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    form.kilepes()->click();
    EXPECT_FALSE(form.isVisible());
}
