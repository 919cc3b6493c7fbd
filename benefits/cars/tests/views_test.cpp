// The car forms on screen, offscreen: the month register computes a month through its
// computation window; the car register opens, takes "Új tétel" and "Mégsem", and closes.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "benefits/cars/ca0901_view.h"
#include "benefits/cars/ca1201_view.h"
#include "benefits/cars/caberb_view.h"
#include "benefits/cars/caberbea_view.h"
#include "benefits/cars/caberlist_view.h"
#include "benefits/cars/caberbev_view.h"
#include "benefits/cars/catorzs.h"
#include "benefits/cars/telber_view.h"
#include "shell/listak.h"
#include "fixture.h"
#include "shell/gridmodel.h"
#include "shell/sajtextbox.h"
#include "shell/tests/widgettest.h"
#include "shell/torzs_view.h"

namespace vexo::benefits::cars::testing {
namespace {

using namespace vexo::shell::testing;

// Base of every form test here: it adds to the data fixture what widgets need, the application
// object and the global year. A test for another year sets or passes that year itself.
class Ablakok : public Konyvek {
protected:
    void SetUp() override {
        Konyvek::SetUp();
        // Qt allows no widget before a QApplication exists, so this has to run before a test body
        // builds its form.
        app();
        shell::globals().set_company_year("TESZ", 2014);
        shell::globals().set_year(2014);
    }
};

// The path under test is button, modal window, stored record, refreshed register. The register's
// own buttons are checked before and after, because they depend on whether a month is stored.
TEST_F(Ablakok, TheMonthRegisterComputesAMonthThroughItsWindow) {
    CaughtWarnings warnings;
    // A data folder whose rate table of 2012-2022 has lost its rows: the month is typed in.
    {
        // The table file stays where it is and just its records go, so the form meets an existing
        // table without rates. The braces end the cursor's life before the books open their
        // tables.
        auto c = must(table::Cursor::open((dir / "cado2012.dbf").string()));
        for (must(c.go_top()); !c.eof(); must(c.skip())) must(c.delete_record());
    }
    auto_("ABC123", "2014.03.10", {{"kornyvo", D(1)}, {"teljesitm", D(60)}});
    auto m = must(Caberbev::open(konyvek(), 2014));
    caberbev f(m);
    show_active(f);
    // With no month stored there is something to compute but nothing to delete; the delete button
    // turns on further down, once the month has been saved.
    EXPECT_TRUE(f.szamfejtes_gomb()->isEnabled());
    EXPECT_FALSE(f.torles_gomb()->isEnabled());
    // Stays false if the window never opens, so the check after the click covers both the opening
    // and the computed amount.
    bool latta = false;
    // The handler has to be in place before the click: the click returns once the modal window has
    // closed, and nothing after it could type into that window.
    on_modal([&](QWidget* w) {
        auto* c = dynamic_cast<caberb*>(w);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->objectName(), "caberb12");
        shell::sajtextbox* ado = c->box("cado9");
        ASSERT_NE(ado, nullptr);
        ado->setFocus();
        // Selecting the whole text makes the typed digits replace the old amount instead of
        // joining it.
        ado->selectAll();
        QTest::keyClicks(ado, "8800");
        // Tab leaves the box, and processEvents delivers what that queued, so that szja is up to
        // date when it is read below.
        QTest::keyClick(ado, Qt::Key_Tab);
        QApplication::processEvents();
        // The box shows thousands set apart by a space, so 8800 typed is looked for as "8 800";
        // contains() tolerates padding around it.
        latta = c->box("szja")->text().contains("8 800");
        QTest::mouseClick(c->mentes_gomb(), Qt::LeftButton);
    });
    QTest::mouseClick(f.szamfejtes_gomb(), Qt::LeftButton);
    EXPECT_TRUE(latta);
    // Checked twice on purpose: honapok looks at the stored data, the row count at what the
    // register shows after the window has closed.
    EXPECT_EQ(honapok("ABC123"), 1);
    EXPECT_EQ(f.honaplista()->model()->rowCount(), 1);
    EXPECT_TRUE(f.torles_gomb()->isEnabled());
    // The missing rate table was named.
    ASSERT_FALSE(warnings.shown().empty());
    EXPECT_NE(warnings.shown().front().text.find("cado2012.dbf"), std::string::npos);
    QTest::mouseClick(f.kilepes_gomb(), Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
}

// Starting a new item and cancelling it must leave the table as empty as it was; the record count
// is read from the cursor after the form has closed.
TEST_F(Ablakok, TheCarRegisterLeavesNoBlankCarAfterCancel) {
    CaughtWarnings warnings;
    auto t = must(shell::Torzs::open(catorzskez_leiras(), shell::TorzsKornyezet{g, p, dir, nullptr, {}, {}, nullptr}));
    // The form works on *t by reference, so t is declared first and outlives it.
    shell::torzskez f(*t, {});
    show_active(f);
    QTest::mouseClick(f.uj_gomb(), Qt::LeftButton);
    EXPECT_TRUE(f.mentes_gomb()->isEnabled());
    QTest::mouseClick(f.megsem_gomb(), Qt::LeftButton);
    QTest::mouseClick(f.kilepes_gomb(), Qt::LeftButton);
    EXPECT_EQ(t->cursor().record_count(), 0u);
}

// Same path as the car month, but the window is opened by calling nyit(3) for March instead of
// clicking a button.
TEST_F(Ablakok, ThePhoneRegisterStoresAMonthThroughItsWindow) {
    CaughtWarnings warnings;
    auto m = must(Telberbev::open(konyvek(), tel_leiras("telberbev11", 2014)));
    telberbev f(m);
    show_active(f);
    EXPECT_FALSE(f.modositas_gomb()->isEnabled());  // an empty table: only "Adatrögzítés" and "Kilépés"
    // Filled inside the window's handler; if that never runs it stays empty and the comparison
    // with "1 263" fails.
    std::string osszes;
    on_modal([&](QWidget* w) {
        auto* c = dynamic_cast<telberb*>(w);
        ASSERT_NE(c, nullptr);
        shell::sajtextbox* b = c->box("brutto1");
        ASSERT_NE(b, nullptr);
        // The rows' numbers are the hot keys of their name boxes, shown without the "&".
        for (QLabel* l : c->findChildren<QLabel*>())
            if (l->text() == "&1.") EXPECT_EQ(l->buddy(), c->box("megnev1"));
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, "12345");
        QTest::keyClick(b, Qt::Key_Tab);
        QApplication::processEvents();
        osszes = c->box("osszeslev")->text().trimmed().toStdString();
        QTest::mouseClick(c->mentes_gomb(), Qt::LeftButton);
    });
    // Blocks until the handler has clicked the save button, so the register can be checked on the
    // next lines.
    f.nyit(3);
    EXPECT_EQ(osszes, "1 263");
    EXPECT_EQ(f.lista()->model()->rowCount(), 1);
    EXPECT_TRUE(f.modositas_gomb()->isEnabled());
    QTest::mouseClick(f.kilepes_gomb(), Qt::LeftButton);
}

// Runs each layout in the table below against a table with at least one row and expects one page.
// It guards the agreement between the field names in a layout and the columns handed to it.
TEST_F(Ablakok, TheLayoutsLayOutWhatTheirFormsHandThem) {
    auto_("ABC123", "2013.01.01");
    honap("ABC123", 1, 500);
    {
        // One January row each, so that the phone and representation layouts have a line to set.
        // The cursors go out of scope before the loop opens the same files again.
        auto t = must(table::Cursor::open(tabla("telber.dbf")));
        must(t.append({{"ho", D(1)}, {"honev", Value("január")}, {"osszeslev", D(100)}}));
        auto r = must(table::Cursor::open(tabla("repiber.dbf")));
        must(r.append({{"ho", D(1)}, {"honev", Value("január")}, {"osszeslev", D(100)}}));
    }
    // Two rows that differ in their leading flag and in month, one in March and one in April; they
    // feed both the period text and the last layout.
    std::vector<RepiSor> sorok(2);
    sorok[0] = RepiSor{true, nap("2014.03.05"), "5210", "1", "B-1", 7, "Vendéglő Kft.", "Ebéd", Decimal(10000)};
    sorok[1] = RepiSor{false, nap("2014.04.05"), "5211", "2", "B-2", 7, "Vendéglő Kft.", "Ebéd", Decimal(300)};
    const shell::ListVariables v({{"idoszak", Value(repi_idoszak(sorok, 0))}, {"datnyomtat", Value("2014.03.31")}});
    // Pairs a layout's name with the table it prints. An empty path means that the rows come from
    // sorok through repi_nyomtatando instead of a file.
    struct Eset {
        const char* elrendezes;
        std::string tabla;
    } esetek[] = {{"catorzs", tabla("catorzs.dbf")},       {"caberkart10", tabla("caber.dbf")},
                  {"caberkart9", tabla("caber.dbf")},      {"caberkart", tabla("caber.dbf")},
                  {"telberkart11", tabla("telber.dbf")},   {"repiberkart12", tabla("repiber.dbf")},
                  {"telberkart10", tabla("telber.dbf")},   {"telberkart09", tabla("telber.dbf")},
                  {"telberkart", tabla("telber.dbf")},
                  {"telberrepi12", ""}};
    for (const Eset& e : esetek) {
        auto c = e.tabla.empty() ? must(repi_nyomtatando(sorok)) : must(table::Cursor::open(e.tabla));
        auto d = shell::list_document(fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports", e.elrendezes, c, v, {}, g);
        // Fatal, because the next line dereferences d. The first layout that fails ends the test,
        // and its name is in the message.
        ASSERT_TRUE(d.ok()) << e.elrendezes << ": " << d.error().message;
        EXPECT_EQ(d->pages.size(), 1u) << e.elrendezes;
    }
}

TEST_F(Ablakok, TheRepresentationListOpensWithItsPrintButton) {
    std::vector<RepiSor> sorok(1);
    sorok[0] = RepiSor{true, nap("2014.03.05"), "5210", "1", "B-1", 7, "Vendéglő Kft.", "Ebéd", Decimal(10000)};
    // The form is built straight from the rows, with no table behind it, so the one row given is
    // the one row in the grid.
    telberrepi12 f(sorok);
    show_active(f);
    // The ampersand is part of the button's text: Qt takes the letter after it as the access key,
    // here Alt+N.
    EXPECT_EQ(f.nyomtatas_gomb()->text(), "&Nyomtatás");
    EXPECT_EQ(f.racs()->rowCount(), 1);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

// One long session on a single form; the later steps build on the state left by the earlier ones,
// so their order matters.
TEST_F(Ablakok, TheMonthlyListTicksByKeyboardOpensALineAndPrintsItsLayout) {
    CaughtWarnings warnings;
    auto_("ABC123", "2013.01.01", {{"kornyvo", D(1)}, {"teljesitm", D(60)}});
    {
        auto c = must(table::Cursor::open(tabla("caber.dbf")));
        must(c.append({{"rendszam", Value("ABC123")}, {"ho", D(1)}, {"honev", Value("január")}, {"cado9", D(15000)},
                       {"szja", D(15000)}, {"osszeslev", D(15000)}}));
    }
    // No page count can be -1, so this value tells a callback that never ran from a list that was
    // laid out.
    int pages = -1;
    auto m = must(Caberlist::nyit(g, p));
    // The form takes over the model, so m is empty from here on and the state is read through
    // f.model(). The callback stands in for the printer: it lays out the document and keeps the
    // page count.
    caberlist f(std::move(m), p,
                [&](const std::string& l, table::Cursor& rows, const shell::ListVariables& v, const shell::Aliases& a) -> Status {
                    auto d = shell::list_document(fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports", l, rows, v, a, g);
                    if (!d) return d.error();
                    pages = int(d->pages.size());
                    return {};
                });
    show_active(f);
    EXPECT_EQ(f.objectName(), "caberlist10");
    EXPECT_EQ(f.racs()->model()->rowCount(), 1);
    // Clears the tick first, so that the access key that follows has something to change.
    QTest::mouseClick(f.torol_gomb(), Qt::LeftButton);
    EXPECT_FALSE(f.model().sorok()[0].nyomtat);
    QTest::keyClick(&f, Qt::Key_E, Qt::AltModifier);  // "Kijelöl"
    // Waits for the click that the access key sets off; the model is checked right after it.
    vexo::shell::testing::access_key_done(&f);  // its button clicked
    EXPECT_TRUE(f.model().sorok()[0].nyomtat);
    f.megjegyzes()->setChecked(true);
    f.megjegyzes_szoveg()->setText("Átnézve");
    QTest::mouseClick(f.nyomtatas_gomb(), Qt::LeftButton);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(f.model().megjegyzes(), "Átnézve");
    bool latta = false;
    on_modal([&](QWidget* w) {
        auto* c = dynamic_cast<caberb*>(w);
        ASSERT_NE(c, nullptr);
        // Opened from the list, the window is for looking: it is the same form as in data entry,
        // but its save button is disabled.
        latta = c->objectName() == "caberb12" && !c->mentes_gomb()->isEnabled();
        QTest::keyClick(c, Qt::Key_Escape);
    });
    QTest::mouseClick(f.reszletek_gomb(), Qt::LeftButton);
    EXPECT_TRUE(latta);
    // A month without cars: an empty grid, an empty list printed, the details with no amounts.
    f.honap()->setFocus();
    // One step down from January leads to February, for which no row was appended.
    QTest::keyClick(f.honap(), Qt::Key_Down);
    EXPECT_EQ(f.model().honap(), 2);
    EXPECT_EQ(f.racs()->model()->rowCount(), 0);
    // Reset, since the 1 left by the first print would satisfy the check even if the second print
    // never happened.
    pages = -1;
    QTest::mouseClick(f.nyomtatas_gomb(), Qt::LeftButton);
    EXPECT_EQ(pages, 1);
    // Starts as "?" because an empty text is the expected result; without it, a window that never
    // opened would pass.
    std::string ures = "?";
    on_modal([&](QWidget* w) {
        auto* c = dynamic_cast<caberb*>(w);
        ASSERT_NE(c, nullptr);
        ures = c->box("cado9")->text().trimmed().toStdString();
        QTest::keyClick(c, Qt::Key_Escape);
    });
    QTest::mouseClick(f.reszletek_gomb(), Qt::LeftButton);
    EXPECT_EQ(ures, "");
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(Ablakok, TheOlderListsLayOutTheirReports) {
    auto_("ABC123", "2006.01.01");
    {
        // The amounts agree with each other: 10 002 of szja and 2 501 of eho make the 12 503 of
        // osszeslev.
        auto c = must(table::Cursor::open(tabla("caber.dbf")));
        must(c.append({{"rendszam", Value("ABC123")}, {"ho", D(1)}, {"alap", D(3000000)}, {"szja", D(10002)},
                       {"eho", D(2501)}, {"osszeslev", D(12503)}}));
    }
    for (const char* kev : {"2009", "2008"}) {
        // Set before nyit, which gets its year through g and not as an argument. The same stored
        // record is printed for both years.
        g.set_year(years::evszam(kev));
        auto m = must(Caberlist::nyit(g, p));
        int pages = -1;
        must(m->nyomtat(true, "2009.01.31",
                        [&](const std::string& l, table::Cursor& rows, const shell::ListVariables& v,
                            const shell::Aliases& a) -> Status {
                            auto d = shell::list_document(fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports", l, rows, v,
                                                          a, g);
                            if (!d) return d.error();
                            pages = int(d->pages.size());
                            return {};
                        }));
        EXPECT_EQ(pages, 1) << kev;
    }
}

TEST_F(Ablakok, TheSettingsFormEditsABandByKeyboardAndEscapeRevertsIt) {
    CaughtWarnings warnings;
    {
        // A bare file name, resolved in the working directory; the "." handed to nyit below is the
        // same folder.
        auto c = must(table::Cursor::open("caszja06.dbf"));
        must(c.append({{"tol", D(0)}, {"ig", D(2000000)}, {"kat1", D(10000)}, {"kat2", D(5000)}}));
    }
    // One model serves both forms below, which shows that what the first form dropped is gone from
    // the model too and not just from the screen.
    auto m = must(Caberbea::nyit(".", 2008, p));
    {
        caberbea f(*m);
        show_active(f);
        EXPECT_EQ(f.windowTitle(), "Bérszámfejtés beállításai - 2008.");
        // Grid columns count from 0 in the order tol, ig, kat1, kat2, so column 2 is kat1: 10 000
        // becomes 12 000. The model has the new value at once, before any saving.
        EXPECT_TRUE(f.savmodell()->write(0, 2, Value(Decimal(12000))));
        // Read from the model, not the grid: the edit is already there while the form is still
        // open.
        EXPECT_EQ(m->sav(0, 2), Decimal(12000));
        // Esc asks before it drops the band typed: No (the default) keeps it, Yes drops it.
        p.shown.clear();
        QTest::keyClick(&f, Qt::Key_Escape);
        ASSERT_EQ(p.shown.size(), 1u);
        EXPECT_EQ(p.shown[0].text, shell::kElvetiKerdes);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(m->sav(0, 2), Decimal(12000));
        // Queues a Yes for the next question.
        p.answers = {true};
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    }
    EXPECT_EQ(m->sav(0, 2), Decimal(10000));
    caberbea f(*m);
    show_active(f);
    EXPECT_TRUE(f.savmodell()->write(0, 3, Value(Decimal(6000))));
    QTest::keyClick(&f, Qt::Key_M, Qt::AltModifier);
    vexo::shell::testing::access_key_done(&f);  // its button clicked
    EXPECT_FALSE(f.isVisible());
    // Read back through a new cursor, so the value comes from the table that was saved and not
    // from the model's memory.
    auto c = must(table::Cursor::open("caszja06.dbf", table::OpenMode::ReadOnly));
    must(c.go_top());
    EXPECT_EQ(must(c.get("kat2")).as_decimal(), Decimal(6000));
}

TEST_F(Ablakok, ThePhoneMonthOf2009ShowsItsReducedRowsOnlyFromJuly) {
    CaughtWarnings warnings;
    // June and July stand on the two sides of the change; form name and boxes are the same, and
    // just the enabling of atbebt2 differs.
    for (int ho : {6, 7}) {
        auto m = must(Telberb::open(TelberbArg{dir, konyvek(), 2009, ho, false, false}, p));
        telberb f(*m);
        show_active(f);
        EXPECT_EQ(f.objectName(), "telberb09");
        ASSERT_NE(f.box("atbebt2"), nullptr);
        EXPECT_EQ(f.box("atbebt2")->isEnabled(), ho == 7);
        EXPECT_TRUE(f.box("amadjossz")->isEnabled());
        QTest::keyClick(&f, Qt::Key_Escape);
    }
    // A 2007 month gets another form, which has no brutto4 box but does have madj3; a missing box
    // comes back from box() as null.
    auto m = must(Telberb::open(TelberbArg{dir, konyvek(), 2007, 1, false, false}, p));
    telberb f(*m);
    show_active(f);
    EXPECT_EQ(f.objectName(), "telberb06");
    EXPECT_EQ(f.box("brutto4"), nullptr);
    EXPECT_NE(f.box("madj3"), nullptr);
    QTest::keyClick(&f, Qt::Key_Escape);
}

}  // namespace
}  // namespace vexo::benefits::cars::testing

namespace vexo::benefits::cars::testing {

// The quarterly return's grid names its rows (number, month, power band) from the shipped
// template, whose field codes are not shipped: the labels need none.
TEST_F(Ablakok, TheQuarterlyGridNamesItsRowsWithoutTheFieldCodes) {
    // Replaces the 2014 set in SetUp, so that the global year agrees with the year handed to the
    // form.
    shell::globals().set_year(2015);
    ca1201 f(konyvek(), dir, 2015);
    auto* racs = f.findChild<QTableView*>("racs");
    ASSERT_NE(racs, nullptr);
    auto cell = [&](int r, int c) { return racs->model()->index(r, c).data().toString().trimmed().toStdString(); };
    EXPECT_EQ(cell(0, 0), "1.");
    EXPECT_EQ(cell(0, 1), "1. hónap");
    EXPECT_EQ(cell(0, 2), "0-50 kW");
    EXPECT_EQ(cell(11, 2), "120 kW felett");
}

}  // namespace vexo::benefits::cars::testing

namespace vexo::benefits::cars::testing {

// The return of 2010 on screen: its caption, the quarter's month records counted by engine size
// into line 05-07 and summed into lines 01-04; a month box typed reruns the sums, a count box
// typed changes only itself.
TEST_F(Ablakok, TheReturnOf2010CountsItsCarsAndATypedMonthRerunsTheSums) {
    auto_("KIS111", "2009.05.01", {{"motorterf", D(1400)}});
    auto_("NAGY22", "2009.05.01", {{"motorterf", D(2000)}});
    {
        // The two May records make the second quarter: 7 000 + 15 000 = 22 000, less 1 500 of
        // cadocs9, is 20 500. The August record lies outside it and must change neither the counts
        // nor the sums.
        auto c = must(table::Cursor::open(tabla("caber.dbf")));
        must(c.append({{"rendszam", Value("KIS111")}, {"ho", D(5)}, {"cado9", D(7000)}, {"cadocs9", D(1500)}}));
        must(c.append({{"rendszam", Value("NAGY22")}, {"ho", D(5)}, {"cado9", D(15000)}}));
        must(c.append({{"rendszam", Value("KIS111")}, {"ho", D(8)}, {"cado9", D(7000)}}));
    }
    ca0901 f(konyvek(), dir, 2010);
    show_active(f);
    EXPECT_EQ(f.objectName(), "1001");
    EXPECT_EQ(f.windowTitle(), "1001");
    EXPECT_EQ(f.export_gomb()->text(), "&Exportálás ABEV-be");
    // Returns a value, so the non-fatal EXPECT_NE is used: googletest's ASSERT macros work just in
    // functions returning void.
    auto box = [&](const char* nev) {
        auto* b = f.findChild<shell::sajtextbox*>(nev);
        EXPECT_NE(b, nullptr) << nev;
        return b;
    };
    // Removes the thousands spaces, so "22 000" on screen compares as "22000".
    auto szam = [&](const char* nev) { return box(nev)->text().remove(' ').toStdString(); };
    bool figyelmeztet = false;
    for (auto* l : f.findChildren<QLabel*>()) figyelmeztet = figyelmeztet || l->text().startsWith("FIGYELEM!");
    EXPECT_TRUE(figyelmeztet);

    f.idoszak()->setCurrentIndex(1);  // II. quarter: May is its 2nd month
    EXPECT_EQ(f.adatok().q, 2);
    EXPECT_EQ(szam("a06"), "1");
    EXPECT_EQ(szam("c06"), "1");
    EXPECT_EQ(szam("ca2"), "22000");
    EXPECT_EQ(szam("cf2"), "20500");
    EXPECT_EQ(szam("cfoe"), "21");  // 20 500 in thousands, halves away from zero
    // Computed boxes are closed to typing; the month boxes they are summed from are not.
    EXPECT_FALSE(box("cf2")->isEnabled());
    EXPECT_FALSE(box("cao")->isEnabled());

    // Types into a box as a user would: replace the text, leave with Tab, then let the pending
    // events run before anything is checked.
    auto beir = [&](const char* nev, const char* szoveg) {
        shell::sajtextbox* b = box(nev);
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, szoveg);
        QTest::keyClick(b, Qt::Key_Tab);
        QApplication::processEvents();
    };
    // The typed 2 500 takes the place of the 1 500 from the table: 22 000 - 2 500 = 19 500, which
    // is 19.5 thousand and rounds to 20.
    beir("ga2", "2500");
    EXPECT_EQ(f.adatok().gao, Decimal(2500));
    EXPECT_EQ(szam("cf2"), "19500");
    EXPECT_EQ(szam("cfo"), "19500");
    EXPECT_EQ(szam("cfoe"), "20");

    beir("b06", "3");
    EXPECT_EQ(f.adatok().db[1][1], Decimal(3));
    EXPECT_EQ(f.adatok().cfo, Decimal(19500));
}

}  // namespace vexo::benefits::cars::testing
