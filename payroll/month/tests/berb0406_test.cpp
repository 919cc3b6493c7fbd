// The payroll month form of 2006 on real tables: the payroll table `ber` alone, the year's
// settings, brackets, allowances and calendar (the tests' own, in place of the shipped ones),
// the save's questions, the wage box written with the month (two users, two processes, a kill, a
// full disk and a damaged table for every year's form: berb_evek_test.cpp).

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "fixture.h"
#include "honap_evek.h"
#include "payrollcore/computation/attendance.h"
#include "payrollcore/loader/tables.h"
#include "platform/swap/tests/child.h"
#include "platform/table/fields.h"
#include "payroll/month/berb_view.h"
#include "shell/sajtextbox.h"
#include "shell/tests/widgettest.h"

namespace vexo::payroll::test {
namespace {

void year_tables_2006(Books& b, bool gap_in_brackets = false) { year_tables_of(b, "06", gap_in_brackets); }

struct Books2006 : Books {
    explicit Books2006(const std::string& name, bool tables = true) : Books(name, 2006) {
        if (tables) year_tables_2006(*this);
    }
    void employee(int n, const table::FieldValues& extra = {}) {
        table::FieldValues v = {{"szjamod", Value(D(1))},     {"alapber", Value(D(210000))},
                                {"szjaalszaz", Value(D(100))}, {"csalkedv", Value(D(3))},
                                {"fizszab", Value(D(20))},     {"belepdat", Value(*Date::from_ymd(2004, 1, 5))}};
        v.insert(v.end(), extra.begin(), extra.end());
        Books::employee(n, v);
    }
    void store(int n, int month) {
        auto f = open(n, month, 1);
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->mentes());
    }
};

TEST(Berb2006, ANewMonthOnThePayrollTableAndCancelLeavesNothing) {
    Books2006 b("new2006");
    b.employee(1);
    auto f = b.open(1, 3, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->name(), "berb2006");
    EXPECT_EQ(f->caption(), "Béradatok felvitele - március");
    EXPECT_EQ(f->declaration_caption(), "Mentés + 0608");
    EXPECT_FALSE(f->enabled("mentes_nyomtatvany"));  // January to March
    const Month& m = f->month();
    EXPECT_EQ(m.ber.ledolgnap, D(23));  // March 2006 by the test's calendar
    EXPECT_EQ(m.ber.bruttober, D(210000));
    EXPECT_EQ(m.ber.nyugjar, D(17850));  // 8.5 % without a fund
    EXPECT_EQ(f->value("text3").as_decimal(), D(0) + Decimal::from_parts(85, 1));
    EXPECT_EQ(f->value("text4").as_decimal(), D(0));
    EXPECT_FALSE(f->editable("eo1"));       // no title on the line yet
    EXPECT_FALSE(f->editable("minjara"));   // before September
    EXPECT_FALSE(f->editable("atbebt"));
    EXPECT_TRUE(f->editable("atbeb"));
    EXPECT_TRUE(f->editable("alkalm.alapber"));
    f->megsem();
    f.reset();
    EXPECT_EQ(b.count("ber", 1), 0);
}

// The pension ceiling caps the base that is stored (and sent to the pension authority): December
// 2006, 700 000 after a November base of 6 000 000 under 365 × 17 330 = 6 325 450 stores
// `anyugjar` 325 450 for a private fund's member (and the fund's base alike) and for another;
// the contributions follow from it (0.5 % 1 627, the fee's 8 % 26 036; 8.5 % 27 663).
TEST(Berb2006, TheCeilingCapsTheStoredBase) {
    Books2006 b("ceiling2006");
    {
        auto s = table::Cursor::open((b.dir / "berbea06.dbf").string());
        ASSERT_TRUE(s.ok());
        ASSERT_TRUE(s->go_top().ok());
        ASSERT_TRUE(s->set("nyjfhat", Value(D(17330))).ok());
        ASSERT_TRUE(s->write_back().ok());
    }
    for (int n : {1, 2}) {
        SCOPED_TRACE(n == 1 ? "member" : "not a member");
        b.employee(n, {{"alapber", Value(D(6000000))}, {"mnykod", Value(std::string(n == 1 ? "0101" : "0000"))}});
        b.store(n, 11);
        {
            auto a = table::Cursor::open(b.table("alkalm"));
            ASSERT_TRUE(a.ok());
            auto found = a->locate([&](const table::Record& r) { return table::int_of(r, "sorsz") == n; });
            ASSERT_TRUE(found.ok() && *found);
            ASSERT_TRUE(a->replace({{"alapber", Value(D(700000))}}).ok());
        }
        b.store(n, 12);
        EXPECT_EQ(b.stored("ber", n, 12, "anyugjar").as_decimal(), D(325450));
        if (n == 1) {
            EXPECT_EQ(b.stored("ber", n, 12, "nyugjar").as_decimal(), D(1627));
            EXPECT_EQ(b.stored("ber", n, 12, "anyugjar2").as_decimal(), D(325450));
            EXPECT_EQ(b.stored("ber", n, 12, "nyugjar2").as_decimal(), D(26036));
        } else {
            EXPECT_EQ(b.stored("ber", n, 12, "nyugjar").as_decimal(), D(27663));
        }
    }
}

TEST(Berb2006, SavedWithEveryFieldAndChangedInModeTwo) {
    Books2006 b("save2006");
    b.employee(1, {{"kadojov", Value(false)}, {"adojov", Value(true)}});
    {
        auto f = b.open(1, 4, 1);
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->enabled("mentes_nyomtatvany"));
        // "Mentés + 0608" saves as "Mentés" and opens nothing.
        ASSERT_TRUE(f->mentes(true));
        EXPECT_TRUE(b.forms_opened.empty());
    }
    EXPECT_EQ(b.count("ber", 1, 4), 1);
    EXPECT_EQ(b.stored("ber", 1, 4, "bruttober").as_decimal(), D(210000));
    const Decimal total = b.stored("ber", 1, 4, "összeslev").as_decimal();
    EXPECT_EQ(b.stored("ber", 1, 4, "kifiz").as_decimal() + total, D(210000));
    EXPECT_TRUE(b.stored("ber", 1, 4, "adojov").logical());
    // Mode 2: the stored month as it is, no chain; a typed amount reruns from its step.
    auto f = b.open(1, 4, 2);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->value("levj").as_decimal(), f->month().ber.nyugjar + f->month().ber.nyugjar3 + f->month().ber.mvalljar);
    ASSERT_TRUE(f->type("bsz", Value(D(10000))));
    EXPECT_EQ(f->month().ber.bruttober, D(220000));
    ASSERT_TRUE(f->mentes());
    EXPECT_EQ(b.stored("ber", 1, 4, "bruttober").as_decimal(), D(220000));
}

TEST(Berb2006, MissingOrFaultyYearTablesAreNamed) {
    {
        Books2006 b("missing2006", false);
        b.employee(1);
        b.g.n = 1;
        b.g.honapx = 3;
        auto f = Berb::open(2006, 1, b.env());
        ASSERT_FALSE(f.ok());
        EXPECT_NE(f.error().message.find("2006. évi bérszámfejtési beállítások"), std::string::npos) << f.error().message;
    }
    {
        Books2006 b("gap2006", false);
        year_tables_2006(b, true);
        b.employee(1);
        b.g.n = 1;
        b.g.honapx = 3;
        auto f = Berb::open(2006, 1, b.env());
        ASSERT_FALSE(f.ok());
        EXPECT_NE(f.error().message.find("„SZJA sávok”"), std::string::npos) << f.error().message;
    }
}

TEST(Berb2006, SaveQuestionsAndTheSeptemberNotice) {
    Books2006 b("questions2006");
    b.employee(1, {{"kadojov", Value(true)}});
    shell::ScriptedPrompter p;
    p.answers = {false};
    auto f = b.open(1, 9, 1, &p);
    ASSERT_TRUE(f);
    // The settings' 1 % from September is told at the opening.
    EXPECT_TRUE(shown(p, "1,5%-ra változott"));
    EXPECT_EQ(f->declaration_caption(), "Mentés + 06082");
    // 210 000 is above the supplementary credit's monthly limit: "Nem" shows page 2, no save.
    EXPECT_FALSE(f->mentes());
    EXPECT_EQ(f->take_page(), 1);
    EXPECT_EQ(b.count("ber", 1, 9), 0);
}

TEST(Berb2006, LeaveChecksAtTheDayCounts) {
    Books2006 b("leave2006");
    b.employee(1, {{"fizszab", Value(D(2))}});
    b.attendance_back = "SSSXXMMXXXXXMMXXXXXMMXXXXXMMXXX";  // February 2006 from Wednesday the 1st
    shell::ScriptedPrompter p;
    auto f = b.open(1, 2, 1, &p);
    ASSERT_TRUE(f);
    f->jelenletek();
    EXPECT_EQ(f->month().ber.nemtnap, D(3));
    EXPECT_TRUE(shown(p, "A fizetett szabadság lejárt! Ebben a hónapban max. 2 nap vehető igénybe!"));
}

TEST(Berb2006, TheWageBoxIsWrittenWithTheMonth) {
    Books2006 b("wage2006");
    b.employee(1);
    {
        auto f = b.open(1, 3, 1);
        ASSERT_TRUE(f->type("alkalm.alapber", Value(D(230000))));
        EXPECT_EQ(f->month().ber.bruttober, D(230000));
        EXPECT_EQ(base_wage(b), D(210000));  // not before the save
        f->megsem();
    }
    EXPECT_EQ(base_wage(b), D(210000));
    auto f = b.open(1, 3, 1);
    ASSERT_TRUE(f->type("alkalm.alapber", Value(D(230000))));
    ASSERT_TRUE(f->mentes());
    EXPECT_EQ(base_wage(b), D(230000));
}

TEST(Berb2006, PreviousMonthsLinesAndTheCeilingDialog) {
    Books2006 b("previous2006");
    b.employee(1);
    {
        auto f = b.open(1, 3, 1);
        ASSERT_TRUE(f->type("ej1", Value(std::string("AB"))));
        f->leave("ej1");
        ASSERT_TRUE(f->type("eo1", Value(D(5000))));
        ASSERT_TRUE(f->mentes());
    }
    auto f = b.open(1, 4, 1);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->visible("elozo_jov"));
    ASSERT_TRUE(f->enabled("elozo_jov"));
    ASSERT_TRUE(f->press("elozo_jov"));
    EXPECT_EQ(f->month().ber.ej1, "AB");
    EXPECT_EQ(f->month().ber.eo1, D(5000));
    EXPECT_TRUE(f->editable("eo1"));
    EXPECT_EQ(f->month().ber.bruttober, D(215000));
    // "i": the insured days of the year less this month's unjustified day.
    b.attendance_back = "HXXMMXXXXXMMXXXXXMMXXXXXMMXXXX ";
    f->jelenletek();
    ASSERT_TRUE(f->press("c_jarinf"));
    ASSERT_EQ(b.forms_opened.size(), 1u);
    EXPECT_EQ(b.forms_opened[0], "nyjfhat");
    EXPECT_EQ(b.forms_args[0][2].as_decimal(), D(1));
    EXPECT_EQ(f->value("nyjfhatx").as_decimal(), D(364 * 20000));
}

// The one-page form of 2002 and of the years to 2001 on real tables.
TEST(Berb2002, AOnePageMonthIsSavedWithItsEmployerRows) {
    Books b("one2002", 2002);
    year_tables_of(b, "02");
    b.employee(1, {{"szjamod", Value(D(1))}, {"alapber", Value(D(210000))}, {"csalkedv", Value(D(3))},
                   {"fizszab", Value(D(20))}, {"adojov", Value(true)}});
    auto f = b.open(1, 3, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->name(), "berb2002");
    EXPECT_EQ(f->month().ber.bruttober, D(210000));
    EXPECT_EQ(f->month().ber.tb, D(60900));  // 29 %
    EXPECT_TRUE(f->editable("madjar"));
    EXPECT_FALSE(f->editable("alkalm.alapber"));  // the base wage only shows
    ASSERT_TRUE(f->type("kiegfiz", Value(D(10000))));
    EXPECT_EQ(f->month().ber.bruttober, D(220000));
    ASSERT_TRUE(f->mentes());
    EXPECT_EQ(b.stored("ber", 1, 3, "tb").as_decimal(), D(63800));
    EXPECT_EQ(b.stored("ber", 1, 3, "kiegfiz").as_decimal(), D(10000));
    EXPECT_FALSE(b.stored("ber", 1, 3, "nyj25").as_decimal().is_zero());
}

TEST(Berb2001, NoEmployerContributionAndEveryContributionApplies) {
    Books b("one2001", 2001);
    year_tables_of(b, "01");
    b.employee(1, {{"alkstat", Value(std::string("SN"))}, {"alapber", Value(D(210000))}});
    auto f = b.open(1, 3, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->name(), "berb2001");
    EXPECT_FALSE(f->editable("madjar"));
    EXPECT_FALSE(f->visible("madjar"));
    // A status without flags pays every contribution: 0.5 % and 8 % pension.
    EXPECT_EQ(f->month().ber.nyugjar, D(1050));
    EXPECT_EQ(f->month().ber.nyugjar2, D(16800));
    EXPECT_EQ(f->month().ber.madjar, D(0));
}

TEST(Berb2001, AYearWhosePayrollIsNotTheBerTableIsNamed) {
    EXPECT_EQ(form_refusal("berb2001", *years::ev(2001)), "");
    EXPECT_EQ(form_refusal("berb2001", *years::ev(1999)), "");
    EXPECT_EQ(form_refusal("berb2002", *years::ev(2003)), "");
    EXPECT_EQ(form_refusal("berb2001", *years::ev(2012)),
              "A(z) berb2001 űrlap a(z) 2012. évi könyvelésben nem használható: az év béradatai a ber10.dbf táblában "
              "vannak.");
    EXPECT_EQ(form_refusal("berb2002", *years::ev(2001)), "A(z) berb2002 űrlap a(z) 2001. évi könyvelésben nem használható.");
}

// ---- 2004-2005 ----

struct Books2004 : Books {
    explicit Books2004(const std::string& name, int year = 2004) : Books(name, year) {
        year_tables_of(*this, year == 2004 ? "04" : "05");
    }
    void employee(int n, const table::FieldValues& extra = {}) {
        table::FieldValues v = {{"szjamod", Value(D(1))},     {"alapber", Value(D(210000))},
                                {"szjaalszaz", Value(D(100))}, {"csalkedv", Value(D(3))},
                                {"fizszab", Value(D(20))},     {"hetiora", Value(D(20))},
                                {"belepdat", Value(*Date::from_ymd(2002, 1, 5))}};
        v.insert(v.end(), extra.begin(), extra.end());
        Books::employee(n, v);
    }
};

TEST(Berb2004, AMonthOnTheShippedCalendarSavedAndChanged) {
    Books2004 b("new2004");
    b.employee(1, {{"mnypszaz", Value(D(2))}, {"adojov", Value(true)}});
    {
        auto f = b.open(1, 3, 1);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->name(), "berb2004");
        EXPECT_EQ(f->caption(), "Béradatok felvitele - március");
        EXPECT_EQ(f->declaration_caption(), "");
        const Ber& m = f->month().ber;
        EXPECT_EQ(m.ledolgnap + m.fizunnepn, Decimal(f->context().n7 + f->context().n8));
        EXPECT_EQ(m.bruttober, D(210000));
        EXPECT_EQ(m.nyugjar, D(17850));  // 8.5 % without a fund
        EXPECT_EQ(m.nyugjarm, D(4200));  // 2 % to the voluntary fund, 30 % of it off the tax
        EXPECT_EQ(m.nyj25, D(1260));
        EXPECT_EQ(m.euhozz, D(1950));  // 2004: the full month whatever the hours
        EXPECT_TRUE(f->editable("atbeb"));
        EXPECT_TRUE(f->editable("nyj25"));
        EXPECT_FALSE(f->editable("atbebt"));
        EXPECT_FALSE(f->editable("astart1"));  // no START card
        EXPECT_TRUE(f->editable("alkalm.alapber"));
        ASSERT_TRUE(f->mentes());
    }
    EXPECT_EQ(b.stored("ber", 1, 3, "nyj25").as_decimal(), D(1260));
    EXPECT_EQ(b.stored("ber", 1, 3, "kifiz").as_decimal() + b.stored("ber", 1, 3, "összeslev").as_decimal(),
              D(210000));
    // Mode 2 shows the stored month; a typed amount reruns from its step.
    auto f = b.open(1, 3, 2);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->month().ber.nyj25, D(1260));
    ASSERT_TRUE(f->type("bsz", Value(D(10000))));
    EXPECT_EQ(f->month().ber.bruttober, D(220000));
    ASSERT_TRUE(f->mentes());
    EXPECT_EQ(b.stored("ber", 1, 3, "bruttober").as_decimal(), D(220000));
    // Mode 3: nothing takes entries.
    auto v = b.open(1, 3, 3);
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->editable("bsz"));
    EXPECT_FALSE(v->editable("nyj25"));
}

// The leave used so far: a new month counts the months before it, a changed last month the others,
// a viewed month every stored month of the year, the later ones included.
TEST(Berb2004, LeaveUsedSoFarByTheMode) {
    Books2004 b("leave2004");
    b.employee(1);
    for (int month : {3, 4}) {
        auto f = b.open(1, month, 1);
        ASSERT_TRUE(f);
        std::string days = f->month().ber.jelenlet;
        days.replace(days.find('X'), 2, month == 3 ? "SS" : "SSS");
        b.attendance_back = days;
        f->press("jelenletek");
        EXPECT_EQ(f->month().ber.nemtnap, D(month == 3 ? 2 : 3));
        if (month == 4) { EXPECT_EQ(f->value("aszeddig").as_decimal(), D(2)); }
        ASSERT_TRUE(f->mentes());
    }
    auto changed = b.open(1, 4, 2);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->value("aszeddig").as_decimal(), D(2));
    changed.reset();
    auto viewed = b.open(1, 3, 3);
    ASSERT_TRUE(viewed);
    EXPECT_EQ(viewed->value("aszeddig").as_decimal(), D(5));
}

// The pension-fund payment list views a month of any year in the form of the years to 2001: the
// year's stored month with the reference data of 2002; nothing changes, nothing is written.
TEST(Berb2001, ViewsAMonthOfAnotherYear) {
    Books2006 b("view2001in2006");
    year_tables_of(b, "02");
    b.employee(1);
    b.store(1, 3);
    const Value gross = b.stored("ber", 1, 3, "bruttober");
    b.g.n = 1;
    b.g.honapx = 3;
    auto f = Berb::open_view_2001(*years::ev(b.g.ev), b.env());
    ASSERT_TRUE(f.ok()) << f.error().message;
    Berb& v = **f;
    EXPECT_EQ(v.name(), "berb2001");
    EXPECT_TRUE(v.view());
    EXPECT_EQ(v.month().ber.bruttober, gross.as_decimal());
    EXPECT_EQ(v.context().month_days, 31);
    auto calendar = load_calendar(b.dir, 2002);
    ASSERT_TRUE(calendar.ok());
    EXPECT_EQ(v.context().n7, calendar_counts(calendar->months[2], false).n7);
    EXPECT_FALSE(v.editable("kiegfiz"));
    EXPECT_FALSE(v.type("kiegfiz", Value(D(5000))));
    EXPECT_TRUE(v.mentes());
    f->reset();
    EXPECT_EQ(b.stored("ber", 1, 3, "bruttober"), gross);
    // From 2010 the payroll is not `ber.dbf`: named, nothing opens.
    Books later("view2001in2012", 2012);
    later.g.n = 1;
    later.g.honapx = 3;
    auto refused = Berb::open_view_2001(*years::ev(later.g.ev), later.env());
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().message.find("ber10.dbf"), std::string::npos);
}

TEST(Berb2004, TheFormOpensIn2004And2005Only) {
    EXPECT_EQ(form_refusal("berb2004", *years::ev(2004)), "");
    EXPECT_EQ(form_refusal("berb2004", *years::ev(2005)), "");
    EXPECT_EQ(form_refusal("berb2004", *years::ev(2006)), "A(z) berb2004 űrlap a(z) 2006. évi könyvelésben nem használható.");
    EXPECT_EQ(form_refusal("berb2006", *years::ev(2005)), "A(z) berb2006 űrlap a(z) 2005. évi könyvelésben nem használható.");
    // 2005 scales the EHO by the weekly hours: 20 of 40.
    Books2004 b("eho2005", 2005);
    b.employee(1);
    auto f = b.open(1, 3, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->name(), "berb2004");
    EXPECT_EQ(f->month().ber.euhozz, D(975));
}

TEST(Berb2004, MissingSettingsOfTheYearAreNamed) {
    Books b("missing2004", 2004);
    b.employee(1);
    b.g.n = 1;
    b.g.honapx = 3;
    auto f = Berb::open(2004, 1, b.env());
    ASSERT_FALSE(f.ok());
    EXPECT_NE(f.error().message.find("2004. évi bérszámfejtési beállítások"), std::string::npos) << f.error().message;
}

TEST(Berb2004, SaveQuestionsBringUpTheirPages) {
    Books2004 b("questions2004");
    b.employee(1, {{"kadojov", Value(true)}});
    shell::ScriptedPrompter p;
    p.answers = {false};
    auto f = b.open(1, 3, 1, &p);
    ASSERT_TRUE(f);
    // A negative transfer: "Kifizetett bér" (the seventh page) with the focus on the cash.
    ASSERT_TRUE(f->type("kpkifber", Value(D(999999))));
    EXPECT_FALSE(f->mentes());
    EXPECT_TRUE(shown(p, "negatív"));
    EXPECT_EQ(f->take_page(), 6);
    EXPECT_EQ(f->take_focus(), "kpkifber");
    EXPECT_EQ(b.count("ber", 1, 3), 0);
}

// The window of 2004 by keyboard: seven pages under the day counts, an amount typed into the
// voluntary fund's tax reduction, the net pay following, Esc leaving no month.
TEST(berb2004, SevenPagesUnderTheDayCountsAndEscLeavesNoMonth) {
    using namespace vexo::shell::testing;
    app();
    CaughtWarnings warnings;
    Books2004 b("view2004");
    b.employee(1, {{"mnypszaz", Value(D(2))}});
    auto model = b.open(1, 3, 1, &warnings.prompter);
    ASSERT_TRUE(model);
    {
        berb form(*model);
        show_active(form);
        EXPECT_EQ(form.windowTitle(), "Béradatok felvitele - március");
        ASSERT_EQ(form.pages()->count(), 7);
        EXPECT_EQ(form.pages()->tabText(1), "&Levont adók, járulékok");
        EXPECT_EQ(form.pages()->tabText(6), "K&ifizetett bér");
        EXPECT_EQ(form.button("mentes_nyomtatvany"), nullptr);
        ASSERT_NE(form.box("ledolgnap"), nullptr);  // above the pages
        EXPECT_TRUE(form.box("ledolgnap")->isVisible());
        form.pages()->setCurrentIndex(1);
        auto* reduction = form.box("nyj25");
        ASSERT_TRUE(reduction && reduction->isEnabled());
        const Decimal net = model->month().ber.kifiz;
        reduction->setFocus();
        reduction->selectAll();
        QTest::keyClicks(reduction, "0");
        EXPECT_EQ(model->month().ber.kifiz, net - D(1260));
        // A pension above the year's ceiling (366 days × 20 000 × 8.5 % = 622 200) is cut and
        // shown in red with its base and "i"; back under it, in the plain colour.
        const QColor red(255, 0, 0);
        ASSERT_TRUE(model->type("alapber", Value(D(9000000))));
        QApplication::processEvents();
        EXPECT_EQ(model->month().ber.nyugjar, D(622200));
        EXPECT_EQ(form.box("nyugjar")->palette().color(QPalette::Text), red);
        EXPECT_EQ(form.box("anyugjar")->palette().color(QPalette::Text), red);
        EXPECT_EQ(form.button("c_jarinf")->palette().color(QPalette::ButtonText), red);
        ASSERT_TRUE(model->type("alapber", Value(D(200000))));
        QApplication::processEvents();
        EXPECT_NE(form.box("nyugjar")->palette().color(QPalette::Text), red);
        EXPECT_NE(form.button("c_jarinf")->palette().color(QPalette::ButtonText), red);
        warnings.prompter.answers = {true};  // "Elveti a módosításokat?"
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
    EXPECT_EQ(b.count("ber", 1), 0);
    ASSERT_EQ(warnings.shown().size(), 1u);
    EXPECT_EQ(warnings.shown()[0].text, shell::kElvetiKerdes);
}

// The forms by their names, as the payroll entry screens and the pension-fund list open them:
// "berb2004" on a month of 2004, "berb2001" viewing that stored month in its one page.
TEST(berb2004, OpenedByNameAndViewedByTheFormOfTheYearsTo2001) {
    using namespace vexo::shell::testing;
    app();
    Books2004 b("byname2004");
    year_tables_of(b, "02");
    b.employee(1);
    shell::Globals& g = shell::globals();
    const shell::Globals kept = g;
    g.aktazon = b.g.aktazon;
    g.set_year(b.g.ev);
    g.ktar = b.g.ktar;
    g.n = 1;
    g.honapx = 3;
    const fs::path cwd = fs::current_path();
    fs::current_path(b.dir);
    shell::FormRegistry& forms = shell::forms();
    register_month_forms(forms);
    std::string opened;
    int pages = 0;
    auto expect_month = [&](bool save) {
        on_modal([&, save](QWidget* w) {
            auto* month = dynamic_cast<berb*>(w);
            if (!month) {
                ADD_FAILURE() << "not the month form: " << w->windowTitle().toStdString();
                QTest::keyClick(w, Qt::Key_Return);
                return;
            }
            opened = month->objectName().toStdString();
            pages = month->pages()->count();
            if (save)
                QTest::mouseClick(month->button("mentes"), Qt::LeftButton);
            else
                QTest::keyClick(w, Qt::Key_Escape);
        });
    };
    expect_month(true);
    (void)forms.open("berb2004", {Value(D(1))});
    EXPECT_EQ(opened, "berb2004");
    EXPECT_EQ(pages, 7);
    EXPECT_EQ(b.stored("ber", 1, 3, "bruttober").as_decimal(), D(210000));
    expect_month(false);
    (void)forms.open("berb2001", {Value(D(3))});
    EXPECT_EQ(opened, "berb2001");
    EXPECT_EQ(pages, 1);
    fs::current_path(cwd);
    g = kept;
    EXPECT_EQ(b.stored("ber", 1, 3, "bruttober").as_decimal(), D(210000));
}

// The window of 2006 by keyboard: its nine pages, an amount typed into a line whose title the
// user typed, the net pay following, Enter saving.
TEST(berb2006, ATitleByKeyboardOpensItsAmountAndEnterSaves) {
    using namespace vexo::shell::testing;
    app();
    CaughtWarnings warnings;
    Books2006 b("view2006");
    b.employee(1);
    auto model = b.open(1, 4, 1, &warnings.prompter);
    ASSERT_TRUE(model);
    {
        berb form(*model);
        show_active(form);
        EXPECT_EQ(form.windowTitle(), "Béradatok felvitele - április");
        ASSERT_EQ(form.pages()->count(), 9);
        EXPECT_EQ(form.pages()->tabText(2), "Nem &adóköt. kif.");
        EXPECT_EQ(form.button("mentes_nyomtatvany")->text(), "M&entés + 0608");
        EXPECT_TRUE(form.button("mentes_nyomtatvany")->isEnabled());
        form.pages()->setCurrentIndex(1);
        auto* code = form.box("ej1");
        auto* amount = form.box("eo1");
        ASSERT_TRUE(code && amount);
        EXPECT_FALSE(amount->isEnabled());
        code->setFocus();
        QTest::keyClicks(code, "ab");
        QTest::keyClick(code, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(model->month().ber.ej1, "AB");
        ASSERT_TRUE(amount->isEnabled());
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, "10000");
        EXPECT_EQ(model->month().ber.bruttober, D(220000));
        EXPECT_EQ(form.box("bruttober")->text().trimmed(), "220 000");
        QTest::keyClick(amount, Qt::Key_Tab);
        QTest::keyClick(&form, Qt::Key_Return);
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(b.stored("ber", 1, 4, "eo1").as_decimal(), D(10000));
    EXPECT_TRUE(warnings.shown().empty()) << warnings.shown().front().text;
}

// The one-page window of 2002 by keyboard: one page, an amount typed, Esc leaves no month.
TEST(berb2002, OnePageTypedByKeyboardAndEscLeavesNoMonth) {
    using namespace vexo::shell::testing;
    app();
    CaughtWarnings warnings;
    Books b("view2002", 2002);
    year_tables_of(b, "02");
    b.employee(1, {{"alapber", Value(D(210000))}});
    auto model = b.open(1, 3, 1, &warnings.prompter);
    ASSERT_TRUE(model);
    {
        berb form(*model);
        show_active(form);
        ASSERT_EQ(form.pages()->count(), 1);
        auto* extra = form.box("kiegfiz");
        ASSERT_TRUE(extra && extra->isEnabled());
        EXPECT_FALSE(form.box("alkalm.alapber")->isEnabled());
        extra->setFocus();
        extra->selectAll();
        QTest::keyClicks(extra, "10000");
        EXPECT_EQ(model->month().ber.bruttober, D(220000));
        EXPECT_EQ(form.box("tb")->text().trimmed(), "63 800");
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
    EXPECT_EQ(b.count("ber", 1), 0);
}

}  // namespace
}  // namespace vexo::payroll::test
