// The payroll month form of 2009 on screen: opened on a new month, its wage typed by keyboard,
// a July line seen, saved with Enter; a second opening closed with Esc leaves no month.

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

#include "fixture0709.h"
#include "payroll/entry/berbev_view.h"
#include "payroll/month/berb_profile.h"
#include "payroll/month/berb_view.h"
#include "payroll/reference/jelenlet_view.h"
#include "payroll/reference/register.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/sajtextbox.h"
#include "shell/tests/widgettest.h"

using namespace vexo::shell::testing;

namespace vexo::payroll::test {
namespace {

TEST(berb2009, TypesTheWageSeesTheJulyLineAndSavesWithEnter) {
    app();
    CaughtWarnings warnings;
    Books09 b("view2009");
    employee09(b, 1);
    auto model = b.open(1, 7, 1, &warnings.prompter);
    ASSERT_TRUE(model);
    {
        berb form(*model);
        show_active(form);
        EXPECT_EQ(form.windowTitle(), "Béradatok felvitele - július");
        ASSERT_EQ(form.pages()->count(), 9);
        EXPECT_EQ(form.pages()->tabText(2), "Nem &adóköt. kif.");
        EXPECT_EQ(form.button("mentes_nyomtatvany")->text(), "M&entés + 0908");
        auto* wage = form.box("alkalm.alapber");
        ASSERT_TRUE(wage && wage->isEnabled());
        wage->setFocus();
        wage->selectAll();
        QTest::keyClicks(wage, "250000");
        EXPECT_EQ(model->month().ber.bruttober, D(250000));
        form.pages()->setCurrentIndex(4);
        EXPECT_EQ(form.box("atbebt2")->text().trimmed(), "143 000");
        EXPECT_TRUE(form.box("atbebt2")->isEnabled());
        QTest::keyClick(&form, Qt::Key_Return);
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(b.stored("ber", 1, 7, "bruttober").as_decimal(), D(250000));
    EXPECT_TRUE(warnings.shown().empty()) << warnings.shown().front().text;
}

TEST(berb2009, EscLeavesNoMonth) {
    app();
    CaughtWarnings warnings;
    Books09 b("view2009esc");
    employee09(b, 1);
    auto model = b.open(1, 3, 1, &warnings.prompter);
    ASSERT_TRUE(model);
    {
        berb form(*model);
        show_active(form);
        EXPECT_FALSE(form.box("atbebt2")->isEnabled());  // before July
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
    EXPECT_EQ(b.count("ber", 1), 0);
}

// "Béradatok felvitele" (`screen`) opens the year's month form on the books' employee 1 for
// January (`seen` looks at it); the wage is typed and "Mentés" pressed: the month and the wage are
// stored, nothing is told.
void saved_from_the_entry_screen(Books& b, const char* screen, const std::function<void(berb&)>& seen) {
    CaughtWarnings warnings;
    shell::Globals& g = shell::globals();
    const shell::Globals kept = g;
    g.aktazon = b.g.aktazon;
    g.set_year(b.g.ev);
    g.ktar = b.g.ktar;
    const fs::path cwd = fs::current_path();
    fs::current_path(b.dir);
    shell::FormRegistry& forms = shell::forms();
    register_month_forms(forms);
    entry::register_entry_forms(forms);
    bool month_opened = false;
    on_modal([&](QWidget* screen_window) {
        EXPECT_EQ(screen_window->windowTitle(), "Béradatok felvitele");
        on_modal([&](QWidget* w) {
            auto* month = dynamic_cast<berb*>(w);
            ASSERT_NE(month, nullptr);
            month_opened = true;
            EXPECT_EQ(month->objectName(), "berb" + QString::fromStdString(b.g.kev));
            seen(*month);
            auto* wage = month->box("alkalm.alapber");
            ASSERT_NE(wage, nullptr);
            wage->setFocus();
            wage->selectAll();
            QTest::keyClicks(wage, "250000");
            QTest::keyClick(wage, Qt::Key_Tab);
            QTest::mouseClick(month->button("mentes"), Qt::LeftButton);
        });
        QTest::keyClick(screen_window, Qt::Key_Return);
        QTest::keyClick(screen_window, Qt::Key_Escape);
    });
    EXPECT_TRUE(forms.open(screen).has_value());
    fs::current_path(cwd);
    g = kept;
    EXPECT_TRUE(month_opened);
    EXPECT_EQ(b.stored("ber", 1, 1, "bruttober").as_decimal(), D(250000));
    auto alkalm = table::Cursor::open(b.table("alkalm"), table::OpenMode::ReadOnly);
    ASSERT_TRUE(alkalm.ok() && alkalm->go_top().ok());
    EXPECT_EQ(alkalm->get("alapber")->as_decimal(), D(250000));
    EXPECT_TRUE(warnings.shown().empty()) << warnings.shown().front().text;
}

// "Béradatok felvitele" of 2009 opens the month form of 2009 on the chosen employee; its wage is
// typed, "Mentés" saves, and the month and the wage are stored.
TEST(berb2009, TheEntryScreenOpensTheMonthAndItSavesWithTheWage) {
    app();
    Books09 b("menu2009");
    employee09(b, 1, {{"nev", Value(std::string("Szabó Éva"))}});
    saved_from_the_entry_screen(b, "berbev09", [](berb& month) {
        EXPECT_EQ(month.windowTitle(), "Béradatok felvitele - január");
    });
}

// 2008 on screen: the attendance page of the year's codes with the leave used before, and the
// year's attendance dialog, which takes a day of unpaid leave ('N', refused from 2009) typed by
// keyboard and counts it on the page.
TEST(berb2008, TheAttendanceDialogOfTheYearAndItsPage) {
    app();
    CaughtWarnings warnings;
    Books0708 b("view2008days", 2008);
    employee09(b, 1, {{"fizszab", Value(D(20))}, {"betegszab", Value(D(15))}});
    store(b, 1, 2);
    register_payroll_forms(shell::forms());
    const std::string kept_kev = shell::globals().kev;
    shell::globals().set_year(b.g.ev);  // the dialog lays out the month of the books' year
    b.g.n = 1;
    b.g.honapx = 3;
    Berb::Kornyezet env = b.env(&warnings.prompter);
    env.hivasok.jelenlet = berb::hivasok(nullptr, berb_profile(2008)->attendance_form).jelenlet;
    auto opened = Berb::open(2008, 1, std::move(env));
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    Berb& model = **opened;
    berb form(model);
    show_active(form);
    EXPECT_EQ(form.box("gyszeddig"), nullptr) << "no leave table of 2009";
    ASSERT_NE(form.box("n9"), nullptr);
    EXPECT_EQ(form.box("n9")->text().trimmed(), "20");
    EXPECT_EQ(form.box("n11")->text().trimmed(), "15");
    EXPECT_EQ(form.box("aszeddig")->text().trimmed(), "0");
    bool opened_dialog = false;
    on_modal([&](QWidget* w) {
        auto* d = dynamic_cast<jelenlet*>(w);
        ASSERT_NE(d, nullptr);
        opened_dialog = true;
        EXPECT_EQ(d->objectName(), "jelenlet");
        int cell = -1;
        for (int i = 0; i < 42; ++i)
            if (d->cell(i)->toolTip() == "2008.03.04") cell = i;  // a Tuesday
        ASSERT_GE(cell, 0);
        d->cell(cell)->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClicks(d->cell(cell), "n");
        QTest::keyClick(d->cell(cell), Qt::Key_Tab);
        EXPECT_EQ(d->cell(cell)->text(), "N");
        QTest::mouseClick(d->mentes(), Qt::LeftButton);
    });
    QTest::mouseClick(form.button("jelenletek"), Qt::LeftButton);
    shell::globals().set_year(years::evszam(kept_kev));
    EXPECT_TRUE(opened_dialog);
    EXPECT_EQ(model.month().ber.fiznszabn, D(1));
    EXPECT_EQ(form.box("fiznszabn")->text().trimmed(), "1");
    EXPECT_TRUE(warnings.shown().empty()) << warnings.shown().front().text;
}

// 2007 by keyboard: the third dividend row gives its tax, the credit's tick unticks the
// supplementary one, a deduction code that does not exist is told and its row stays closed, and
// Enter saves what was typed.
TEST(berb2007, TheYearsRowsByKeyboardAndWrongCodes) {
    app();
    CaughtWarnings warnings;
    Books0708 b("view2007keys", 2007);
    {
        auto c = table::Cursor::open((b.dir / "berbea07.dbf").string());
        ASSERT_TRUE(c.ok() && c->go_top().ok());
        ASSERT_TRUE(c->set("oak3", Value(D(10))).ok());
        ASSERT_TRUE(c->write_back().ok());
    }
    employee09(b, 1, {{"adojov", Value(true)}, {"kadojov", Value(true)}});
    auto model = b.open(1, 4, 1, &warnings.prompter);
    ASSERT_TRUE(model);
    {
        berb form(*model);
        show_active(form);
        EXPECT_EQ(form.button("mentes_nyomtatvany")->text(), "M&entés + 0708");
        EXPECT_FALSE(form.button("mentes_nyomtatvany")->isEnabled());
        form.pages()->setCurrentIndex(6);  // "Külön ad. jöv."
        auto* dividend = form.box("oa3");
        ASSERT_TRUE(dividend && dividend->isEnabled());
        dividend->setFocus();
        dividend->selectAll();
        QTest::keyClicks(dividend, "12345");
        EXPECT_EQ(form.box("oado3")->text().trimmed(), "1 235");
        ASSERT_NE(form.box("oehoa05"), nullptr);
        EXPECT_TRUE(form.box("oehoa05")->isEnabled());

        form.pages()->setCurrentIndex(5);  // "SZJA"
        auto* credit = form.findChild<QCheckBox*>("adojov");
        auto* supplementary = form.findChild<QCheckBox*>("kadojov");
        ASSERT_TRUE(credit && supplementary);
        EXPECT_TRUE(supplementary->isChecked());
        credit->setFocus();
        QTest::keyClick(credit, Qt::Key_Space);
        QApplication::processEvents();
        EXPECT_FALSE(credit->isChecked());
        EXPECT_FALSE(supplementary->isChecked());
        EXPECT_EQ(model->month().ber.kadojovo, D(0));

        form.pages()->setCurrentIndex(7);  // "Letiltás"
        auto* code = form.box("lej1");
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(code->toolTip(), "Jogcím (F2 - kiválaszt)");
        code->setFocus();
        QTest::keyClicks(code, "qq");
        QTest::keyClick(code, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_FALSE(warnings.shown().empty());
        EXPECT_EQ(warnings.shown().back().text, "Nem létező kód!!");
        EXPECT_FALSE(form.box("leo1")->isEnabled());
        warnings.prompter.shown.clear();
        QTest::keyClick(&form, Qt::Key_Return);
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(b.stored("ber", 1, 4, "oado3").as_decimal(), D(1235));
    EXPECT_FALSE(b.stored("ber", 1, 4, "kadojov").logical());
}

// "Béradatok felvitele" of 2007 and 2008 opens the year's month form, which sets the payroll help
// topic; the wage typed, "Mentés" stores the month.
TEST(berb2008, TheEntryScreenOpensTheYearsMonth) {
    app();
    for (int year : {2007, 2008}) {
        SCOPED_TRACE(year);
        Books0708 b("menu" + std::to_string(year), year);
        employee09(b, 1, {{"nev", Value(std::string("Kiss Anna"))}});
        saved_from_the_entry_screen(b, "berbev01", [](berb&) { EXPECT_EQ(shell::globals().hazon, 25); });
    }
}

}  // namespace
}  // namespace vexo::payroll::test
