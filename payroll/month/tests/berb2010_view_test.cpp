// The payroll month form of 2010 on screen: opened, a title typed and its amount, a wrong code
// told, saved by Enter; a second month closed by Esc leaves nothing.

#include "payroll/month/berb_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

#include "fixture0709.h"
#include "payroll/entry/berbev_view.h"
#include "payroll/entry/szabaly.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/sajtextbox.h"
#include "taxforms/bev08_view.h"
#include "taxforms/register.h"
#include "shell/tests/widgettest.h"

using namespace vexo::shell::testing;

namespace vexo::payroll::test {
namespace {

TEST(berb2010, ATitleOpensItsAmountAWrongCodeIsToldAndEnterSaves) {
    app();
    CaughtWarnings warnings;
    Books b("view2010", 2010);
    b.employee(1, {{"szjamod", Value(D(2))}, {"nyktgmod", Value(D(1))}, {"alapber", Value(D(200000))},
                   {"ovassz", Value(std::string("361"))}});
    auto model = b.open(1, 3, 1, &warnings.prompter);
    ASSERT_TRUE(model);
    {
        berb form(*model);
        show_active(form);
        EXPECT_EQ(form.objectName(), "berb2010");
        EXPECT_EQ(form.windowTitle(), "Béradatok felvitele - március");
        ASSERT_EQ(form.pages()->count(), 9);
        EXPECT_EQ(form.button("mentes_nyomtatvany")->text(), "M&entés + 1008");
        EXPECT_EQ(form.box("ledolgnap")->text().trimmed(), "22");
        form.pages()->setCurrentIndex(1);
        auto* code = form.box("nj1");
        auto* amount = form.box("no1");
        ASSERT_TRUE(code && amount);
        EXPECT_FALSE(amount->isEnabled());
        // A regular title on a non-regular line: told, the line stays empty.
        code->setFocus();
        QTest::keyClicks(code, "ab");
        QTest::keyClick(code, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_FALSE(warnings.shown().empty());
        EXPECT_FALSE(amount->isEnabled());
        code->setFocus();
        code->selectAll();
        QTest::keyClicks(code, "ju");
        QTest::keyClick(code, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_TRUE(amount->isEnabled());
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, "50000");
        EXPECT_EQ(form.box("bruttober")->text().trimmed(), "250 000");
        form.pages()->setCurrentIndex(3);
        EXPECT_EQ(form.box("text3")->text().trimmed(), "9,5 %");
        QTest::keyClick(&form, Qt::Key_Return);
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(b.stored("ber10", 1, 3, "no1").as_decimal(), D(50000));
    EXPECT_EQ(b.stored("ber10", 1, 3, "bruttober").as_decimal(), D(250000));
    auto next = b.open(1, 4, 1, &warnings.prompter);
    ASSERT_TRUE(next);
    {
        berb form(*next);
        show_active(form);
        QTest::keyClick(&form, Qt::Key_Escape);
    }
    EXPECT_EQ(b.count("ber10", 1, 4), 0);
}

// By keyboard on the year's own boxes: a declared non-taxed amount typed on "SZJA" gives its tax
// (a twelfth of 17 % of 12 × 50 000) and leaves the month's tax as it was below the upper band;
// letters are not taken; the minimum base is closed to an employee without it.
TEST(berb2010, TheDeclaredAmountByKeyboardAndWrongValues) {
    app();
    CaughtWarnings warnings;
    Books b("keys2010", 2010);
    b.employee(1, {{"szjamod", Value(D(2))}, {"nyktgmod", Value(D(1))}, {"alapber", Value(D(200000))},
                   {"ovassz", Value(std::string("361"))}});
    auto model = b.open(1, 3, 1, &warnings.prompter);
    ASSERT_TRUE(model);
    {
        berb form(*model);
        show_active(form);
        form.pages()->setCurrentIndex(5);
        auto* declared = form.box("nyatnvj");
        ASSERT_NE(declared, nullptr);
        ASSERT_TRUE(declared->isEnabled());
        declared->setFocus();
        declared->selectAll();
        QTest::keyClicks(declared, "50000");
        QTest::keyClick(declared, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(model->month().ber.nyatnvjado, D(8500));
        EXPECT_EQ(form.box("nyatnvjado")->text().trimmed(), "8 500");
        EXPECT_EQ(model->month().ber.szja, D(43180));
        declared->setFocus();
        declared->selectAll();
        QTest::keyClicks(declared, "abc");
        QTest::keyClick(declared, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(model->month().ber.nyatnvj, D(50000));
        form.pages()->setCurrentIndex(3);
        EXPECT_FALSE(form.box("minjara")->isEnabled());
        EXPECT_TRUE(form.box("anyugjar")->isEnabled());
        warnings.prompter.answers = {true};  // "Elveti a módosításokat?"
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
    EXPECT_EQ(b.count("ber10", 1), 0);
    ASSERT_EQ(warnings.shown().size(), 1u);
    EXPECT_EQ(warnings.shown()[0].text, shell::kElvetiKerdes);
}

// As a user reaches it: the entry screen of the registry on 2010 books, Return on the employee
// opens the month of 2010, its wage typed and "Mentés + 1008" save it and open the declaration
// 1008M; on an employee who left on 10 January the screen opens the January leavers' form, with its
// own tabs and the rows of 2009, which saves its month too.
TEST(berb2010, TheEntryScreenOpensTheMonthAndTheJanuaryLeaversForm) {
    app();
    CaughtWarnings warnings;
    Books b("menu2010", 2010);
    tables_2010_leavers(b);
    b.employee(1, {{"szjamod", Value(D(2))}, {"nyktgmod", Value(D(1))}, {"alapber", Value(D(200000))},
                   {"nev", Value(std::string("Szabó Éva"))}, {"ovassz", Value(std::string("361"))},
                   {"jogvssz", Value(std::string("001"))}});
    b.employee(2, {{"szjamod", Value(D(2))}, {"nyktgmod", Value(D(1))}, {"alapber", Value(D(210000))},
                   {"nev", Value(std::string("Vég Ede"))}, {"ovassz", Value(std::string("361"))},
                   {"jogvssz", Value(std::string("001"))}, {"kilepdat", Value(*Date::from_ymd(2010, 1, 10))}});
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
        on_modal([&](QWidget* w) {
            auto* month = dynamic_cast<berb*>(w);
            ASSERT_NE(month, nullptr);
            month_opened = true;
            EXPECT_EQ(month->objectName(), "berb2010");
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
                EXPECT_EQ(sheet->windowTitle().left(5), "1008M") << sheet->windowTitle().toStdString();
                QTest::mouseClick(sheet->kilepes(), Qt::LeftButton);
            });
            QTest::mouseClick(month->button("mentes_nyomtatvany"), Qt::LeftButton);
        });
        QTest::keyClick(screen, Qt::Key_Return);
        QTest::keyClick(screen, Qt::Key_Escape);
    });
    EXPECT_TRUE(forms.open("berbev09").has_value());
    EXPECT_TRUE(month_opened);
    EXPECT_TRUE(declaration_opened);
    EXPECT_EQ(b.stored("ber10", 1, 1, "bruttober").as_decimal(), D(250000));
    // The leaver of the 10th, listed with those who left and found by the screen's search box.
    entry::Alkalmazott leaver;
    leaver.kilepdat = *Date::from_ymd(2010, 1, 10);
    EXPECT_EQ(entry::szamfejto(2010, 1, leaver), "berb2010_1");
    bool leavers_opened = false;
    on_modal([&](QWidget* screen) {
        on_modal([&](QWidget* w) {
            auto* month = dynamic_cast<berb*>(w);
            ASSERT_NE(month, nullptr);
            leavers_opened = true;
            EXPECT_EQ(month->objectName(), "berb2010_1");
            EXPECT_EQ(month->windowTitle(), "Béradatok felvitele - január");
            ASSERT_EQ(month->pages()->count(), 9);
            EXPECT_EQ(month->pages()->tabText(2), "Béren kívüli");
            EXPECT_EQ(month->pages()->tabText(6), "K&ülön ad. jöv.");
            // 210 000 / 21 × 6: 5 days worked and New Year's Day.
            EXPECT_EQ(month->box("bruttober")->text().trimmed(), "60 000");
            month->pages()->setCurrentIndex(3);
            ASSERT_NE(month->box("mvalljar"), nullptr);
            EXPECT_EQ(month->box("mvalljar")->text().trimmed(), "900");
            EXPECT_EQ(month->box("emepjar"), nullptr);
            month->pages()->setCurrentIndex(4);
            ASSERT_NE(month->box("amadjar2"), nullptr);
            EXPECT_EQ(month->box("amadjar2")->text().trimmed(), "60 000");
            QTest::keyClick(month, Qt::Key_Return);
            EXPECT_EQ(month->result(), QDialog::Accepted);
        });
        auto* list = dynamic_cast<entry::berbev*>(screen);
        ASSERT_NE(list, nullptr);
        // The leaver left more than 40 days ago: "Kilépettek megjelenítése" lists them.
        QCheckBox* left = nullptr;
        for (QCheckBox* c : screen->findChildren<QCheckBox*>())
            if (c->text() == QStringLiteral("K&ilépettek megjelenítése")) left = c;
        ASSERT_NE(left, nullptr);
        left->click();
        ASSERT_TRUE(left->isChecked());
        list->kereses()->setFocus();
        QTest::keyClicks(list->kereses(), "v");
        QTest::keyClick(list->kereses(), Qt::Key_Return);
        QTest::keyClick(screen, Qt::Key_Escape);
    });
    EXPECT_TRUE(forms.open("berbev09").has_value());
    EXPECT_TRUE(leavers_opened);
    EXPECT_EQ(b.stored("ber10", 2, 1, "madjar2").as_decimal(), D(600));
    EXPECT_EQ(b.stored("ber10", 2, 1, "mvalljar").as_decimal(), D(900));
    fs::current_path(cwd);
    g = kept;
    EXPECT_TRUE(warnings.shown().empty()) << warnings.shown().front().text;
}

}  // namespace
}  // namespace vexo::payroll::test
