// The windows of the lists of the payroll up to 2009 and of the summaries before 2013 on the
// offscreen platform: each is opened, driven by its main key and closed.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QLabel>
#include <gtest/gtest.h>

#include "payroll/lists/berfelli_view.h"
#include "payroll/lists/berlist9_view.h"
#include "payroll/lists/jarulek09_view.h"
#include "payroll/lists/tests/ablakok.h"
#include "platform/table/structure.h"
#include "shell/globals.h"
#include "shell/sajtextbox.h"
#include "shell/tests/widgettest.h"

namespace vexo::payroll::lists {
namespace {

using namespace vexo::shell::testing;
using table::test::must;

class Ablakok09 : public Ablakok {
protected:
    void ber09(int sorsz, int ho, table::FieldValues v = {}) {
        auto c = must(table::Cursor::open(g.ktar + "/ber.dbf"));
        v.emplace_back("sorsz", Value(Decimal(sorsz)));
        v.emplace_back("ho", Value(Decimal(ho)));
        v.emplace_back("nev", Value("Ács Anna"));
        must(c.append(v));
    }
    // A printer that notes the layout and counts the rows.
    Berlista::Nyomtato nyomtato() {
        return [this](const std::string& l, table::Cursor& rows, const shell::ListVariables&, const shell::Aliases&) -> Status {
            nyomtatvany = l;
            sorok = 0;
            VEXO_TRY(rows.go_top());
            while (!rows.eof()) {
                ++sorok;
                VEXO_TRY(rows.skip());
            }
            return {};
        };
    }
    std::string nyomtatvany;
    int sorok = 0;
};

// The 2009 list of July: the payslips of the second half-year, the list, "Kilépés".
TEST_F(Ablakok09, Berlist9PrintsTheMonthChosenBefore) {
    ber09(1, 7);
    ber09(1, 6);
    shell::globals().honapatad = g.honapatad = 7;
    auto m = Berlista::nyit(g, p, Berlista::Fajta::Berlist9);
    ASSERT_TRUE(m.ok()) << m.error().message;
    berlist9 w(std::move(*m), p, nyomtato());
    show_active(w);
    EXPECT_EQ(w.racs()->model()->rowCount(), 1);
    EXPECT_EQ(w.racs()->model()->columnCount(), 10);
    QTest::mouseClick(w.bertikett(), Qt::LeftButton);
    EXPECT_EQ(nyomtatvany, "bertik09r2");
    EXPECT_EQ(sorok, 1);
    QTest::mouseClick(w.berlista(), Qt::LeftButton);
    EXPECT_EQ(nyomtatvany, "berlist09");
    QTest::mouseClick(w.kilepes(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

// The older list: a month chosen, "Nyomtatás" with the layout with margins.
TEST_F(Ablakok09, BerlistaPrintsTheMonth) {
    ber09(1, 2, {{"nemtnap", Value(Decimal(2))}});
    auto m = Berlista::nyit(g, p, Berlista::Fajta::Regi);
    ASSERT_TRUE(m.ok()) << m.error().message;
    berlista w(std::move(*m), p, nyomtato());
    show_active(w);
    EXPECT_EQ(w.racs()->model()->rowCount(), 0) << "January";
    emit w.honap()->activated(1);
    ASSERT_EQ(w.racs()->model()->rowCount(), 1);
    EXPECT_EQ(w.racs()->model()->index(0, 3).data().toString().trimmed(), "2") << "Nem t. n.";
    QTest::mouseClick(w.nyomtatas(), Qt::LeftButton);
    EXPECT_EQ(nyomtatvany, "berlismn");
    QTest::mouseClick(w.kilepes(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

// The month dialog: January hides the question and means paid in full; June, "not paid",
// "Tovább" writes May's amounts with nothing paid; "Mégsem" leaves no month.
TEST_F(Ablakok09, MonthDialogWritesThePreviousMonth) {
    ber09(1, 5, {{"nyugjar", Value(Decimal(700))}});
    ber09(1, 6);
    shell::globals().honapatad = 3;
    shell::globals().befizstatusz = 1;
    {
        honapbekerbertik w(p);
        show_active(w);
        w.honapok()->setCurrentRow(0);
        EXPECT_FALSE(w.opciok()->isVisible());
        w.honapok()->setCurrentRow(5);
        EXPECT_TRUE(w.opciok()->isVisible());
        w.statusz()->button(2)->setChecked(true);
        QTest::mouseClick(w.tovabb(), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(shell::globals().honapatad, 6);
    EXPECT_EQ(shell::globals().befizstatusz, 2);
    EXPECT_EQ(mezo(g.ktar + "/ber.dbf", 2, "enyugjar").as_decimal(), Decimal(700));
    EXPECT_EQ(mezo(g.ktar + "/ber.dbf", 2, "esnyugjar").as_decimal(), Decimal(0));
    honapbekerbertik w(p);
    show_active(w);
    w.reject();
    EXPECT_EQ(shell::globals().honapatad, 0);
}

// The payment dialog: empty until the fill, then the row due; "Tovább" applies; Esc leaves the
// payments unapplied.
TEST_F(Ablakok09, PaymentDialogFillsAndApplies) {
    std::filesystem::remove("berfelbi09.dbf");  // the test's own template in place of the shipped one
    must(table::create_table("berfelbi09.dbf", {{"megnev", 'C', 60}, {"osszesit", 'C', 200}, {"feltetel", 'C', 100},
                                                {"bertikett", 'L', 1}}));
    {
        auto t = must(table::Cursor::open("berfelbi09.dbf"));
        must(t.append({{"megnev", Value("Munkavállalói járulék")}, {"osszesit", Value("MVALLJAR")},
                       {"feltetel", Value(".T.")}, {"bertikett", Value(true)}}));
    }
    ber09(1, 2, {{"mvalljar", Value(Decimal(1000))}});
    ber09(1, 3);
    Uzenetek u;
    auto m = Megfizetes::nyit(g.ktar, 3, "berfelbi09.dbf", "berbea09.dbf", u);
    ASSERT_TRUE(m.ok()) << m.error().message;
    shell::globals().befizstatusz = 3;
    berlistseged w(std::move(*m), u, p);
    show_active(w);
    EXPECT_EQ(w.racs()->model()->rowCount(), 0);
    QTest::mouseClick(w.feltoltes(), Qt::LeftButton);
    ASSERT_EQ(w.racs()->model()->rowCount(), 1);
    EXPECT_TRUE(w.model().szazalek_be(w.model().mutatott()[0], Decimal(40)).ok());
    QTest::mouseClick(w.tovabb(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(shell::globals().befizstatusz, 3);
    EXPECT_EQ(mezo(g.ktar + "/ber.dbf", 2, "ebmvj").as_decimal(), Decimal(400));
}

// Without its template the payment dialog shows no tax type, and says why in its window.
TEST_F(Ablakok09, PaymentDialogWithoutItsTemplateSaysSo) {
    std::filesystem::remove("berfelbi09.dbf");
    ber09(1, 3);
    Uzenetek u;
    auto m = Megfizetes::nyit(g.ktar, 3, "berfelbi09.dbf", "berbea09.dbf", u);
    ASSERT_TRUE(m.ok()) << m.error().message;
    berlistseged w(std::move(*m), u, p);
    show_active(w);
    bool mondja = false;
    for (QLabel* l : w.findChildren<QLabel*>())
        mondja = mondja || (l->isVisible() && l->text().contains("berfelbi09.dbf") && l->text().contains("hiányos"));
    EXPECT_TRUE(mondja);
    QTest::keyClick(&w, Qt::Key_Escape);
}

// Books of a year before 2013 (the payroll table of 2010-2012) with one employee's February
// and the year's template of one row.
void regi_konyvek(shell::Globals& g, std::string ev14, const std::string& kev, const std::string& sablon) {
    g.set_year(years::evszam(kev));
    g.set_company_year("TESZ", years::evszam(kev));
    std::filesystem::create_directories(g.ktar);
    for (const auto& f : std::filesystem::directory_iterator(ev14))
        if (f.path().stem() == "ber10" || f.path().stem() == "alkalm")
            std::filesystem::copy_file(f.path(), g.ktar + "/" + f.path().filename().string());
    shell::globals() = g;
    auto a = must(table::Cursor::open(g.ktar + "/alkalm.dbf"));
    must(a.append({{"sorsz", Value(Decimal(1))}, {"nev", Value("Ács Anna")}}));
    auto b = must(table::Cursor::open(g.ktar + "/ber10.dbf"));
    must(b.append({{"sorsz", Value(Decimal(1))}, {"ho", Value(Decimal(2))}, {"bruttober", Value(Decimal(1000))}}));
    // The test's own template of one row in place of the shipped one.
    table::CreateOptions helyette;
    helyette.overwrite = true;
    must(table::create_table(sablon, {{"megnev", 'C', 60}, {"adonemkod", 'C', 3}, {"osszesit", 'C', 200},
                                      {"feltetel", 'C', 100}}, helyette));
    auto t = must(table::Cursor::open(sablon));
    must(t.append({{"megnev", Value("Bruttó bér")}, {"adonemkod", Value("999")}, {"osszesit", Value("bruttober")},
                   {"feltetel", Value(".T.")}}));
}

// The period summary before 2013: the template alone, no tax-type code, no staff-number filter;
// a period change recomputes it.
TEST_F(Ablakok09, BerfelliBefore2013) {
    regi_konyvek(g, g.ktar, "2012", "berfelbi12.dbf");
    auto m = Berfelli::nyit(g, p);
    ASSERT_TRUE(m.ok()) << m.error().message;
    EXPECT_FALSE(m.value()->uj());
    berfelli_2 w(std::move(*m), p);
    show_active(w);
    EXPECT_EQ(w.objectName(), "berfelli");
    EXPECT_TRUE(w.osszesito()->isColumnHidden(1));
    EXPECT_FALSE(w.findChild<shell::sajtextbox*>()->isEnabled());
    EXPECT_EQ(w.osszesito()->model()->rowCount(), 0) << "January";
    emit w.ig()->activated(1);
    ASSERT_EQ(w.osszesito()->model()->rowCount(), 1);
    EXPECT_EQ(w.osszesito()->model()->index(0, 4).data().toString().remove(' '), "1000");
    QTest::mouseClick(w.kilepes(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

// The monthly summary before 2013: the months of the template's row; its return button is the
// 1212 export, shown from 2012 only.
TEST_F(Ablakok09, Berfel12Before2013) {
    const std::string ev14 = g.ktar;
    for (auto [kev, sablon, latszik] : {std::tuple{"2011", "berfelbi11.dbf", false}, std::tuple{"2012", "berfelbi12.dbf", true}}) {
        regi_konyvek(g, ev14, kev, sablon);
        auto m = Berfelli::nyit(g, p, Berfelli::Fajta::Havi);
        ASSERT_TRUE(m.ok()) << m.error().message;
        berfelli_2 w(std::move(*m), p);
        show_active(w);
        EXPECT_EQ(w.objectName(), "berfel12");
        ASSERT_EQ(w.osszesito()->model()->rowCount(), 1) << kev;
        EXPECT_EQ(w.osszesito()->model()->index(0, 5).data().toString().remove(' '), "1000") << "February";
        EXPECT_EQ(w.kiva()->text(), "&1212 exp.");
        EXPECT_EQ(w.kiva()->isVisible(), latszik) << kev;
        QTest::mouseClick(w.kilepes(), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    }
}

}  // namespace
}  // namespace vexo::payroll::lists
