// The payroll month form and the ceiling dialog on screen: opened, their main key driven,
// closed.

#include "payroll/month/berb_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "fixture.h"
#include "payroll/entry/berbev_view.h"
#include "payroll/month/nyjfhat_view.h"
#include "shell/formregistry.h"
#include "taxforms/bev08_view.h"
#include "taxforms/register.h"
#include "shell/globals.h"
#include "shell/sajtextbox.h"
#include "shell/tests/widgettest.h"

using namespace vexo::shell::testing;

namespace vexo::payroll::test {
namespace {

TEST(berb2014, TypesAnAmountSeesTheNetPayFollowAndSavesWithEnter) {
    app();
    CaughtWarnings warnings;
    Books b("view2014");
    b.employee(1);
    auto model = b.open(1, 3, 1, &warnings.prompter);
    ASSERT_TRUE(model);
    {
        berb form(*model);
        show_active(form);
        EXPECT_EQ(form.windowTitle(), "Béradatok felvitele - március");
        ASSERT_EQ(form.pages()->count(), 9);
        EXPECT_EQ(form.pages()->tabText(0), "&Jelenlétek");
        EXPECT_EQ(form.pages()->tabText(8), "K&ifizetett bér");
        EXPECT_EQ(form.pages()->currentIndex(), 0);
        EXPECT_EQ(form.box("ledolgnap")->text().trimmed(), "21");
        EXPECT_FALSE(form.box("ledolgnap")->isEnabled());
        EXPECT_FALSE(form.button("importalas")->isVisible());
        EXPECT_FALSE(form.button("mkeret")->isVisible());
        form.pages()->setCurrentIndex(1);
        auto* jov = form.box("jov01");
        ASSERT_TRUE(jov->isEnabled());
        jov->setFocus();
        jov->selectAll();
        QTest::keyClicks(jov, "310000");
        // Every keystroke has run the chain: the gross and net pay follow the typing.
        EXPECT_EQ(form.box("bruttober")->text().trimmed(), "310 000");
        EXPECT_EQ(model->month().ber.bruttober, D(310000));
        EXPECT_FALSE(form.box("jov03")->isEnabled());  // an empty line takes no amount
        QTest::keyClick(jov, Qt::Key_Tab);
        QTest::mouseClick(form.button("mentes"), Qt::LeftButton);
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(b.stored("berjov", 1, 3, "jov01").as_decimal(), D(310000));
    EXPECT_TRUE(warnings.shown().empty()) << warnings.shown().front().text;
}

// A cash payout typed beyond the net pay: the transfer shows its negative amount (not
// asterisks), and moving on through it asks nothing about a number the user never typed.
TEST(berb2014, ACashPayoutAboveTheNetPayShowsTheNegativeTransfer) {
    app();
    CaughtWarnings warnings;
    Books b("view2014kp");
    b.employee(1);
    auto model = b.open(1, 3, 1, &warnings.prompter);
    ASSERT_TRUE(model);
    berb form(*model);
    show_active(form);
    form.pages()->setCurrentIndex(8);
    auto* kp = form.box("kpkifber");
    kp->setFocus();
    kp->selectAll();
    QTest::keyClicks(kp, "12 345 678");
    QTest::keyClick(kp, Qt::Key_Tab);
    EXPECT_EQ(model->month().ber.kpkifber, D(12345678));
    const QString atut = form.box("atutber")->text();
    EXPECT_FALSE(atut.contains('*')) << atut.toStdString();
    EXPECT_EQ(atut.trimmed().remove(' ').toStdString(),
              (model->month().ber.kifiz - D(12345678)).to_string());
    QTest::keyClick(form.box("atutber"), Qt::Key_Tab);
    EXPECT_TRUE(warnings.shown().empty()) << warnings.shown().front().text;
    QTest::keyClick(&form, Qt::Key_Escape);
}

TEST(berb2013, OpensWithTheYearsControlsAndEscLeavesNoMonth) {
    app();
    CaughtWarnings warnings;
    Books b("view2013", 2013);
    b.employee(1, {{"szfejtmod", Value(D(4))}, {"szadokedv", Value(true)}});
    auto model = b.open(1, 9, 1, &warnings.prompter);
    ASSERT_TRUE(model);
    {
        berb form(*model);
        show_active(form);
        EXPECT_EQ(form.button("mentes_nyomtatvany")->text(), "M&entés + 1308");
        ASSERT_NE(form.button("kompenzacio"), nullptr);
        EXPECT_EQ(form.button("mkeret"), nullptr);
        EXPECT_EQ(form.box("besorber"), nullptr);
        ASSERT_NE(form.box("amepjar"), nullptr);
        form.pages()->setCurrentIndex(1);
        EXPECT_TRUE(form.box("oraoszto")->isVisible());  // the own divisor of mode 4
        EXPECT_FALSE(form.button("ctd")->isVisible());
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
    EXPECT_EQ(b.count("ber10", 1), 0);
    EXPECT_EQ(b.count("berjov", 1), 0);
}

// December 2013 on the year's shipped calendar, by keyboard: the days the decree moved are on
// the first page, an amount typed on the second is saved.
TEST(berb2013, DecemberCountsTheMovedDaysAndSavesATypedAmount) {
    app();
    CaughtWarnings warnings;
    Books b("dec2013", 2013);
    b.employee(1);
    auto model = b.open(1, 12, 1, &warnings.prompter);
    ASSERT_TRUE(model);
    {
        berb form(*model);
        show_active(form);
        EXPECT_EQ(form.windowTitle(), "Béradatok felvitele - december");
        EXPECT_EQ(form.box("ledolgnap")->text().trimmed(), "20");  // 24 and 27 off, Saturdays 7 and 21 worked
        EXPECT_EQ(form.box("fizunnepn")->text().trimmed(), "2");
        form.pages()->setCurrentIndex(1);
        auto* jov = form.box("jov01");
        ASSERT_TRUE(jov->isEnabled());
        jov->setFocus();
        jov->selectAll();
        QTest::keyClicks(jov, "320000");
        QTest::keyClick(jov, Qt::Key_Tab);
        QTest::mouseClick(form.button("mentes"), Qt::LeftButton);
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(b.stored("berjov", 1, 12, "jov01").as_decimal(), D(320000));
    EXPECT_EQ(b.stored("ber10", 1, 12, "ledolgnap").as_decimal(), D(20));
    EXPECT_TRUE(warnings.shown().empty()) << warnings.shown().front().text;
}

// 2012 by keyboard: a title typed into a line opens its amount, the amount follows into the
// gross pay and the payable tax, Enter saves the record alone.
TEST(berb2012, ATitleOpensItsAmountAndEnterSaves) {
    app();
    CaughtWarnings warnings;
    Books b("view2012", 2012);
    b.employee(1, {{"szjamod", Value(D(1))}, {"alapber", Value(D(200000))}});
    auto model = b.open(1, 3, 1, &warnings.prompter);
    ASSERT_TRUE(model);
    {
        berb form(*model);
        show_active(form);
        EXPECT_EQ(form.objectName(), "berb2012");
        ASSERT_EQ(form.pages()->count(), 9);
        EXPECT_EQ(form.button("mentes_nyomtatvany")->text(), "M&entés + 1208");
        EXPECT_EQ(form.button("importalas"), nullptr);
        ASSERT_NE(form.box("alkalm.alapber"), nullptr);
        EXPECT_EQ(form.box("alkalm.alapber")->objectName(), "text2");
        EXPECT_EQ(form.box("alkalm.alapber")->text().trimmed(), "200 000");
        form.pages()->setCurrentIndex(1);
        auto* code = form.box("ej1");
        auto* amount = form.box("eo1");
        ASSERT_TRUE(code && amount);
        EXPECT_FALSE(amount->isEnabled());
        code->setFocus();
        QTest::keyClicks(code, "ab");
        QTest::keyClick(code, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(form.box("ejn1")->text().trimmed(), "Alapbér");
        ASSERT_TRUE(amount->isEnabled());
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, "50000");
        EXPECT_EQ(form.box("bruttober")->text().trimmed(), "250 000");
        // The fixed rates of the employer's page and the allowance rows of a plain employee.
        form.pages()->setCurrentIndex(4);
        EXPECT_EQ(form.box("tbnybsz")->text().trimmed(), "27 %");
        EXPECT_FALSE(form.box("akhkedv")->isEnabled());
        EXPECT_FALSE(form.button("szocadoinf")->isVisible());
        QTest::keyClick(&form, Qt::Key_Return);
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(b.stored("ber10", 1, 3, "eo1").as_decimal(), D(50000));
    EXPECT_EQ(b.count("berjov", 1), 0);
    EXPECT_TRUE(warnings.shown().empty()) << warnings.shown().front().text;
}

// 2011: the tax credit's box on "SZJA", December's fund buttons of a private-fund member, the
// close box leaving no month.
TEST(berb2011, TheCreditBoxAndTheFundButtonsAndTheCloseBoxLeavesNoMonth) {
    app();
    CaughtWarnings warnings;
    Books b("view2011", 2011);
    b.employee(1, {{"szjamod", Value(D(1))}, {"alapber", Value(D(200000))}, {"adojov", Value(true)},
                   {"mnykod", Value(std::string("0123"))}});
    auto model = b.open(1, 12, 1, &warnings.prompter);
    ASSERT_TRUE(model);
    {
        berb form(*model);
        show_active(form);
        EXPECT_EQ(form.button("mentes_nyomtatvany")->text(), "M&entés + 1108");
        form.pages()->setCurrentIndex(5);
        auto* credit = form.findChild<QCheckBox*>("adojov");
        ASSERT_NE(credit, nullptr);
        EXPECT_TRUE(credit->isChecked());
        EXPECT_EQ(form.box("adojovo")->text().trimmed(), "12 100");
        QTest::mouseClick(credit, Qt::LeftButton);
        EXPECT_EQ(model->month().ber.adojovo, D(0));
        form.pages()->setCurrentIndex(3);
        ASSERT_NE(form.button("nyj_tagdij"), nullptr);
        EXPECT_TRUE(form.button("nyj_tagdij")->isVisible());
        QTest::mouseClick(form.button("nyj_tagdij"), Qt::LeftButton);
        EXPECT_EQ(model->month().ber.nyugjar, D(0));
        form.close();
    }
    EXPECT_EQ(b.count("ber10", 1), 0);
}

// 2012 by keyboard with wrong values: a title code that is not in the title table (told, its
// amount stays closed), a wage wider than the employee's column and letters in the wage box
// (the box takes neither), then Esc leaves no month behind.
TEST(berb2012, WrongValuesByKeyboardAreToldOrRefusedInTheirBox) {
    app();
    CaughtWarnings warnings;
    Books b("wrong2012", 2012);
    b.employee(1, {{"szjamod", Value(D(1))}, {"alapber", Value(D(200000))}});
    auto model = b.open(1, 3, 1, &warnings.prompter);
    ASSERT_TRUE(model);
    {
        berb form(*model);
        show_active(form);
        form.pages()->setCurrentIndex(1);
        auto* code = form.box("ej1");
        ASSERT_NE(code, nullptr);
        code->setFocus();
        QTest::keyClicks(code, "zz");
        QTest::keyClick(code, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_FALSE(warnings.shown().empty());
        EXPECT_EQ(warnings.shown().back().text, "Nem létező kód!!");
        EXPECT_FALSE(form.box("eo1")->isEnabled());
        EXPECT_EQ(model->month().ber.bruttober, D(200000));

        form.pages()->setCurrentIndex(0);
        auto* wage = form.box("alkalm.alapber");
        ASSERT_NE(wage, nullptr);
        // The box takes no more digits than the employee's column holds, and no letters.
        wage->setFocus();
        wage->selectAll();
        QTest::keyClicks(wage, "99999999999999");
        QTest::keyClick(wage, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(model->month().w.alapber, D(99999999));
        wage->setFocus();
        wage->selectAll();
        QTest::keyClicks(wage, "abc");
        QTest::keyClick(wage, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(model->month().w.alapber, D(99999999));
        QTest::keyClick(&form, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_NE(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(b.count("ber10", 1), 0);
}

TEST(nyjfhat, ShowsTheCeilingAndClosesWithEnter) {
    app();
    CeilingInput in;
    in.from = *Date::from_ymd(2012, 1, 1);
    in.to = *Date::from_ymd(2012, 12, 31);
    in.pension_so_far = 100;
    in.fund_month = 1;
    in.mnykod = "0000";
    Settings s;
    s.nyjfhat = 10;
    s.nyj1 = 10;
    s.nyj2 = 0;
    nyjfhat d(in, pension_ceiling(in, s));
    show_active(d);
    EXPECT_EQ(d.windowTitle(), "Nyugdíjjárulék felső határa");
    EXPECT_EQ(d.box("napok")->text(), "366");
    EXPECT_EQ(d.box("hatar")->text().trimmed(), "3 660");
    EXPECT_EQ(d.status("pension")->text(), "");
    EXPECT_EQ(d.status("fund")->text(), "TÚLVONÁS!");
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// As a user reaches it: the payroll entry screen of the program's registry ("Béradatok
// felvitele") on 2012 books, Return on the employee ("Számfejtés") opens the year's month form,
// the base wage typed in its box and "Mentés + 1208" save the month and the employee's wage and
// open the employee-month's declaration 1208M on it; Esc leaves the screen.
TEST(berb2012, TheEntryScreenOpensTheMonthAndItSavesWithTheWage) {
    app();
    CaughtWarnings warnings;
    Books b("menu2012", 2012);
    b.employee(1, {{"szjamod", Value(D(1))}, {"alapber", Value(D(200000))}, {"nev", Value(std::string("Szabó Éva"))},
                   {"jogvssz", Value(std::string("001"))}, {"ovassz11", Value(std::string("360"))}});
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
    taxforms::register_taxforms_forms(forms);
    bool month_opened = false, declaration_opened = false;
    on_modal([&](QWidget* screen) {
        EXPECT_EQ(screen->windowTitle(), "Béradatok felvitele");
        on_modal([&](QWidget* w) {
            auto* month = dynamic_cast<berb*>(w);
            ASSERT_NE(month, nullptr);
            month_opened = true;
            EXPECT_EQ(month->objectName(), "berb2012");
            EXPECT_EQ(month->windowTitle(), "Béradatok felvitele - január");
            auto* wage = month->box("alkalm.alapber");
            ASSERT_NE(wage, nullptr);
            wage->setFocus();
            wage->selectAll();
            QTest::keyClicks(wage, "250000");
            QTest::keyClick(wage, Qt::Key_Tab);
            on_modal([&](QWidget* d) {
                auto* sheet = dynamic_cast<taxforms::Ablak08*>(d);
                ASSERT_NE(sheet, nullptr);
                declaration_opened = true;
                EXPECT_EQ(sheet->windowTitle().left(5), "1208M") << sheet->windowTitle().toStdString();
                QTest::mouseClick(sheet->kilepes(), Qt::LeftButton);
            });
            QTest::mouseClick(month->button("mentes_nyomtatvany"), Qt::LeftButton);
        });
        QTest::keyClick(screen, Qt::Key_Return);
        QTest::keyClick(screen, Qt::Key_Escape);
    });
    EXPECT_TRUE(forms.open("berbev09").has_value());
    fs::current_path(cwd);
    g = kept;
    EXPECT_TRUE(month_opened);
    EXPECT_TRUE(declaration_opened);
    EXPECT_EQ(b.stored("ber10", 1, 1, "bruttober").as_decimal(), D(250000));
    auto alkalm = table::Cursor::open(b.table("alkalm"), table::OpenMode::ReadOnly);
    ASSERT_TRUE(alkalm.ok() && alkalm->go_top().ok());
    EXPECT_EQ(alkalm->get("alapber")->as_decimal(), D(250000));
    EXPECT_TRUE(warnings.shown().empty()) << warnings.shown().front().text;
}

// Esc and the close box ask before they drop what was typed into the month, as the registers and
// the settings do: No (the default) keeps the form and the amount, Yes drops it. With nothing
// typed (a new month, or a stored one opened for a change), and by "Mégsem", the form closes
// without a question.
TEST(berb2013, EscAsksBeforeItDropsTheTypedMonth) {
    app();
    CaughtWarnings warnings;
    Books b("esc2013", 2013);
    b.employee(1);
    auto type_amount = [](berb& form, const char* text) {
        form.pages()->setCurrentIndex(1);
        auto* jov = form.box("jov01");
        jov->setFocus(Qt::TabFocusReason);
        jov->selectAll();
        QTest::keyClicks(jov, text);
        QTest::keyClick(jov, Qt::Key_Tab);
    };
    auto esc = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); };
    // December opened in turn, the new month (1) or the stored one (2), with an amount typed into
    // the first income line ("" none); then what is done and seen, and the books after it.
    struct Eset {
        const char* mi;
        int mod;
        const char* beirt;
        std::function<void(berb&, Berb&)> utana;
        std::function<void()> konyvek = [] {};
    };
    const Eset esetek[] = {
        {"nothing typed", 1, "",
         [&](berb& form, Berb&) {
             QTest::keyClick(&form, Qt::Key_Escape);
             EXPECT_EQ(form.result(), QDialog::Rejected) << "nothing typed: closed at once";
             EXPECT_TRUE(warnings.shown().empty());
         }},
        {"typed: No, the close box, Yes", 1, "320000",
         [&](berb& form, Berb& model) {
             esc();  // No, the default
             ASSERT_EQ(warnings.shown().size(), 1u);
             EXPECT_EQ(warnings.shown()[0].text, shell::kElvetiKerdes);
             EXPECT_TRUE(form.isVisible()) << "No keeps the form";
             EXPECT_EQ(model.month().berjov.jov01, D(320000)) << "and the amount typed";
             warnings.prompter.shown.clear();
             form.close();  // the close box asks too
             ASSERT_EQ(warnings.shown().size(), 1u);
             EXPECT_TRUE(form.isVisible());
             warnings.prompter.shown.clear();
             warnings.prompter.answers = {true};
             esc();
             EXPECT_FALSE(form.isVisible());
             EXPECT_EQ(form.result(), QDialog::Rejected);
         },
         [&] { EXPECT_EQ(b.count("berjov", 1), 0) << "nothing was saved"; }},
        {"typed: Mégsem", 1, "320000",
         [&](berb& form, Berb&) {
             QTest::mouseClick(form.button("megsem"), Qt::LeftButton);
             EXPECT_FALSE(form.isVisible()) << "\"Mégsem\" drops at once";
             EXPECT_TRUE(warnings.shown().empty());
         },
         [&] { EXPECT_EQ(b.count("berjov", 1), 0); }},
        {"typed: saved", 1, "320000",
         [&](berb& form, Berb&) {
             QTest::mouseClick(form.button("mentes"), Qt::LeftButton);
             ASSERT_EQ(form.result(), QDialog::Accepted);
         }},
        {"the stored month, nothing typed", 2, "",
         [&](berb& form, Berb&) {
             QTest::keyClick(&form, Qt::Key_Escape);
             EXPECT_FALSE(form.isVisible()) << "nothing typed into the stored month: closed at once";
             EXPECT_TRUE(warnings.shown().empty()) << warnings.shown().front().text;
         }},
        {"the stored month typed: Yes", 2, "330000",
         [&](berb& form, Berb&) {
             esc();
             ASSERT_EQ(warnings.shown().size(), 1u);
             EXPECT_EQ(warnings.shown()[0].text, shell::kElvetiKerdes);
             warnings.prompter.answers = {true};
             esc();
             EXPECT_FALSE(form.isVisible());
         },
         [&] { EXPECT_EQ(b.stored("berjov", 1, 12, "jov01").as_decimal(), D(320000)) << "the change dropped"; }},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.mi);
        warnings.prompter.shown.clear();
        auto model = b.open(1, 12, e.mod, &warnings.prompter);
        ASSERT_TRUE(model);
        berb form(*model);
        show_active(form);
        if (*e.beirt) type_amount(form, e.beirt);
        e.utana(form, *model);
        e.konyvek();
    }
}

}  // namespace
}  // namespace vexo::payroll::test
