// The entry screen on screen: opened on two employees, the search box and the default button
// driven, the F8 right click, closed with Esc.

#include "payroll/entry/berbev_view.h"
#include "payroll/entry/berbhoz_view.h"
#include "payroll/entry/berbevit_view.h"
#include "shell/sajtextbox.h"
#include <QApplication>
#include <QComboBox>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include "fixture.h"
#include "shell/tests/widgettest.h"

using namespace vexo::shell::testing;

namespace vexo::payroll::entry::test {
namespace {

TEST(berbev09, SearchesComputesTheNextMonthAndClosesWithEsc) {
    app();
    Books b("view");
    b.employee(1, "Szabó Éva", {{"tajszam", Value(std::string("123456789"))}});
    b.employee(2, "Kovács Béla");
    b.month(1, 1);
    b.month(1, 2);
    b.registered["berb2014"] = true;
    b.g.alkreszlmutat = true;
    b.g.olmkapcsx = true;
    auto m = b.open();
    ASSERT_TRUE(m);
    {
        berbev form(*m);
        show_active(form);
        EXPECT_EQ(form.windowTitle(), "Béradatok felvitele");
        ASSERT_NE(form.button("olmimport"), nullptr);  // 2014 books, the client's switch set
        EXPECT_EQ(form.button("nypvalt"), nullptr);
        EXPECT_EQ(form.lista()->model()->rowCount(), 2);
        EXPECT_EQ(form.honapok()->rowCount(), 0);  // Kovács Béla first, nothing stored
        EXPECT_FALSE(form.button("modositas")->isEnabled());
        EXPECT_TRUE(form.button("hozott")->isEnabled());

        form.kereses()->setFocus();
        QTest::keyClicks(form.kereses(), "sz");
        EXPECT_EQ(m->alkalmazott().sorsz, 1);
        QTest::keyClicks(form.kereses(), "q");  // no name: the keystroke is taken back
        EXPECT_EQ(form.kereses()->text(), "sz");
        ASSERT_EQ(form.honapok()->rowCount(), 2);
        EXPECT_EQ(form.honapok()->item(1, 1)->text().trimmed(), "300 000");
        EXPECT_NE(form.reszletek()->text().indexOf("123456789"), -1);
        EXPECT_EQ(form.reszletek()->text().indexOf("Szül.név"), -1);  // after a search
        EXPECT_FALSE(form.button("hozott")->isEnabled());

        QTest::keyClick(form.kereses(), Qt::Key_Return);  // "Számfejtés", the default button
        ASSERT_EQ(b.opened.size(), 1u);
        EXPECT_EQ(b.opened[0].nev, "berb2014");
        EXPECT_EQ(b.opened[0].honapx, 3);

        // A right click on "Módosítás" does nothing unless F8 came just before it.
        form.honapok()->setCurrentCell(0, 0);
        QTest::mouseClick(form.button("modositas"), Qt::RightButton);
        EXPECT_EQ(b.opened.size(), 1u);
        QTest::keyClick(form.honapok(), Qt::Key_F8);
        QTest::mouseClick(form.button("modositas"), Qt::RightButton);
        ASSERT_EQ(b.opened.size(), 2u);
        EXPECT_EQ(b.opened[1].honapx, 1);
        EXPECT_EQ(b.opened[1].args[0].as_decimal(), Decimal(3));  // 2014: as the click

        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    }
}

TEST(berbev01, OneColumnNoFiltersAndKilepesCloses) {
    app();
    Books b("view01", 2008);
    b.employee(1, "Teszt Elek");
    auto m = b.open(berbev01());
    ASSERT_TRUE(m);
    berbev form(*m);
    show_active(form);
    EXPECT_EQ(form.lista()->model()->columnCount(), 1);
    EXPECT_EQ(form.torzsszam(), nullptr);
    EXPECT_EQ(form.button("kieso"), nullptr);
    QTest::mouseClick(form.button("szamfejtes"), Qt::LeftButton);
    ASSERT_EQ(b.opened.size(), 1u);
    EXPECT_EQ(b.opened[0].nev, "berb2008");
    QTest::mouseClick(form.button("kilepes"), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
}

TEST(berbhoz10, TypesTheIncomeSeesTheSupplementAndSavesWithItsButtonsKey) {
    app();
    Books b("viewhoz", 2010);
    auto text = shell::load_shipped_table(shipped_dir() / "berszabaly.txt");
    ASSERT_TRUE(text.ok());
    ASSERT_TRUE(shell::write_shipped_table(*text, b.dir / text->file, CodePage::Cp1250).ok());
    b.employee(1, "Teszt Elek");
    b.g.n = 1;
    auto m = Berbhoz::open(2010, 1, Berbhoz::Kornyezet{b.g, b.prompter, b.dir});
    ASSERT_TRUE(m.ok()) << m.error().message;
    berbhoz form(**m);
    show_active(form);
    EXPECT_EQ(form.windowTitle(), "Hozott béradatok felvitele");
    EXPECT_FALSE(form.box("adoakieg")->isEnabled());
    auto* alap = form.box("alapber");
    alap->setFocus();
    alap->selectAll();
    QTest::keyClicks(alap, "1000000");
    EXPECT_EQ(form.box("adoakieg")->text().trimmed(), "270 000");
    EXPECT_EQ(form.box("szjaalap")->text().trimmed(), "1 270 000");
    // Enter goes on to the next box and saves nothing; the save button's key saves.
    QTest::keyClick(alap, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    EXPECT_NE(QApplication::focusWidget(), alap);
    EXPECT_EQ(b.count("ber10", 1, 0), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    vexo::shell::testing::access_key_done(QApplication::focusWidget());  // its button clicked
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(b.count("ber10", 1, 0), 1);
}

TEST(berbe, EditsAMonthSavesItAndGoesBack) {
    app();
    Books b("viewregi", 2000);
    auto text = shell::load_shipped_table(shipped_dir() / "berszabaly.txt");
    ASSERT_TRUE(text.ok());
    ASSERT_TRUE(shell::write_shipped_table(*text, b.dir / text->file, CodePage::Cp1250).ok());
    b.g.set_company_year("ABCD", 2000);
    b.employee(1, "Régi Rezső");
    auto m = Berbevit::open(Berbevit::Kornyezet{b.g, b.prompter, b.dir, {}});
    ASSERT_TRUE(m.ok()) << m.error().message;
    berbevit list(**m);
    show_active(list);
    EXPECT_TRUE(list.button("berfelvitele")->isEnabled());
    {
        berbe form(**m, &list);
        show_active(form);
        EXPECT_EQ(form.windowTitle(), "Béradatok felvitele [Régi Rezső]");
        EXPECT_FALSE(form.box("alapber")->isEnabled());
        form.honap()->setCurrentIndex(1);  // February
        QTest::mouseClick(form.button("ujmodosit"), Qt::LeftButton);
        auto* alap = form.box("alapber");
        ASSERT_TRUE(alap->isEnabled());
        alap->setFocus();
        alap->selectAll();
        QTest::keyClicks(alap, "1000");
        EXPECT_EQ(form.box("kifiz")->text().trimmed(), "875");  // 1 000 less 2 + 6 + 3 + 1.5 per cent
        QTest::mouseClick(form.button("mentes"), Qt::LeftButton);
        EXPECT_FALSE(alap->isEnabled());
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_EQ(b.count("ber", 1, 2), 1);
    QTest::mouseClick(list.button("kilepes"), Qt::LeftButton);
    EXPECT_FALSE(list.isVisible());
}

}  // namespace
}  // namespace vexo::payroll::entry::test
