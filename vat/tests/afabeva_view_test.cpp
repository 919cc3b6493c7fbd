// The VAT return window of 2012-2014 and the row picker on the offscreen platform, and the three
// print layouts of the return.
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "cashbook/tests/urlapfixture.h"
#include "platform/report/document.h"
#include "platform/report/layout.h"
#include "shell/datumint.h"
#include "shell/exprfunctions.h"
#include "shell/formregistry.h"
#include "shell/kimutatas_view.h"
#include "shell/listak.h"
#include "shell/sajtextbox.h"
#include "shell/tests/widgettest.h"
#include "vat/afabeva_view.h"
#include "vat/afasorkez.h"
#include "shell/torzs_view.h"
#include "vat/bevsorki_view.h"

using namespace vexo;
using namespace vexo::vat;
using namespace vexo::cashbook::testing;
using namespace vexo::shell::testing;

namespace {

class AfabevaAblak : public UrlapTeszt {
protected:
    void SetUp() override {
        UrlapTeszt::SetUp();
        app();
        shell::globals() = g;
        auto r = must(table::Cursor::open("rovatok.dbf"));
        must(r.go_top());
        must(r.replace({{"afabev12", Value("04")}}));  // 1100
        auto c = must(table::Cursor::open("afab2014.dbf"));
        // A return whose totals its rows feed (07 into 36, 63 into 76), so that it can be exported.
        for (const char* s : {"04", "07", "36", "76", "80", "83", "84", "85", "63"}) {
            const std::string sz = s;
            must(c.append({{"sorszam", Value(s)}, {"sornev", Value(std::string("Sor ") + s)},
                           {"sorbameg1", Value(sz == "07" ? "36" : sz == "63" ? "76" : "")}, {"expafa", Value(std::string("F") + s)}}));
        }
    }
    Afabeva nyit() {
        Afabeva::Utak u{".", g.hova, g.hovas, g.hovap, g.ktar + "/mgnyil.dbf", "TESZ", CollationKind::Hungarian};
        return must(Afabeva::nyit(*afabev_ev(2014), u));
    }
    static QString cella(QTableView* t, int r, int c) { return t->model()->index(r, c).data().toString().trimmed(); }
    CaughtWarnings warnings;
};

}  // namespace

TEST_F(AfabevaAblak, RendezesFillsThePagesAndADateChangeWaitsForTheNext) {
    tetel(nap(2014, 1, 10), true, "P", {sor("1100", 1, 10000, 2700, 11)});
    tetel(nap(2014, 1, 20), true, "P", {sor("1100", 1, 8000000, 2160000, 11)}, {{"cegkod", Value(Decimal(1))}});
    auto f = nyit();
    afabeva w(f);
    show_active(w);
    EXPECT_EQ(w.windowTitle(), "ÁFA bevallás");
    EXPECT_EQ(w.pf1()->tabText(0), "1465");
    EXPECT_EQ(w.pf1()->count(), 3);
    EXPECT_EQ(w.exportgomb()->text(), "&Exp. ÁNYK-ba");
    // Page 2's buttons with their access keys Ú, M and T.
    EXPECT_EQ(w.uj()->text() + w.modositas()->text() + w.torles()->text(), "&Új tétel&Módosítás&Törlés");
    EXPECT_TRUE(w.rendezes()->isEnabled());
    EXPECT_FALSE(w.nyomtatas()->isEnabled());
    EXPECT_FALSE(w.exportgomb()->isEnabled());
    EXPECT_FALSE(w.pf1()->isTabEnabled(1));
    EXPECT_FALSE(w.idoszak()->dattol()->isEnabled());
    EXPECT_EQ(cella(w.sorok(), 1, 3), "") << "blank amounts before the first computation";

    QTest::mouseClick(w.rendezes(), Qt::LeftButton);
    EXPECT_FALSE(w.rendezes()->isEnabled());
    EXPECT_TRUE(w.nyomtatas()->isEnabled());
    EXPECT_TRUE(w.exportgomb()->isEnabled());
    EXPECT_TRUE(w.pf1()->isTabEnabled(2));
    EXPECT_EQ(cella(w.sorok(), 1, 3), "2 162 700");
    EXPECT_EQ(w.partnerek()->model()->rowCount(), 1);
    EXPECT_EQ(w.pf1()->tabBar()->tabTextColor(2), QColor(255, 0, 0));

    // Another end date: "Rendezés" again, printing comes back on page 2, the export does not.
    w.idoszak()->combo1()->setCurrentIndex(16);
    EXPECT_TRUE(w.idoszak()->dattol()->isEnabled());
    EXPECT_TRUE(w.rendezes()->isEnabled());
    EXPECT_FALSE(w.nyomtatas()->isEnabled());
    w.pf1()->setCurrentIndex(1);
    EXPECT_TRUE(w.nyomtatas()->isEnabled());
    EXPECT_FALSE(w.exportgomb()->isEnabled());
    EXPECT_FALSE(w.modositas()->isEnabled()) << "no item in the period";
    EXPECT_TRUE(w.uj()->isEnabled());

    // A new item through the item dialog (here a stand-in that saves what it is given).
    shell::forms().add("mgfordfel", [](const std::vector<Value>&) {
        auto& t = shell::globals().mgft;
        t[5] = Value("12345678-1-11");
        t[10] = Value(Decimal(1000));
        t[13] = Value(*Date::from_ymd(2014, 1, 5));
        t[11] = Value(true);
        return Value();
    });
    w.ora = [] { return *Date::from_ymd(2014, 1, 5); };
    QTest::mouseClick(w.rendezes(), Qt::LeftButton);
    QTest::mouseClick(w.uj(), Qt::LeftButton);
    EXPECT_EQ(w.mg()->model()->rowCount(), 1);
    EXPECT_TRUE(w.modositas()->isEnabled());
    w.beszerzes()->setChecked(true);
    EXPECT_EQ(w.mg()->model()->rowCount(), 0);
    EXPECT_FALSE(w.torles()->isEnabled());

    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    for (auto& s : warnings.shown()) ADD_FAILURE() << s.title << ": " << s.text;
}

TEST_F(AfabevaAblak, Form2012HasTwoPagesAndPrintingWaits) {
    auto c = must(table::Cursor::open("afab2012.dbf"));
    must(c.append({{"sorszam", Value("04")}, {"expalap", Value("A04")}}));
    Afabeva::Utak u{".", g.hova, g.hovas, g.hovap, g.ktar + "/mgnyil.dbf", "TESZ", CollationKind::Hungarian};
    auto f = must(Afabeva::nyit(*afabev_ev(2012), u));
    afabeva w(f);
    show_active(w);
    EXPECT_EQ(w.pf1()->count(), 2);
    EXPECT_EQ(w.pf1()->tabText(0), "1265");
    QTest::mouseClick(w.rendezes(), Qt::LeftButton);
    w.idoszak()->combo1()->setCurrentIndex(2);
    w.pf1()->setCurrentIndex(1);
    w.pf1()->setCurrentIndex(0);
    EXPECT_FALSE(w.nyomtatas()->isEnabled());
    w.close();
    for (auto& s : warnings.shown()) ADD_FAILURE() << s.title << ": " << s.text;
}

TEST_F(AfabevaAblak, RowsNotInstalledAreSaidOnRendezes) {
    {
        auto c = must(table::Cursor::open("afab2014.dbf", table::OpenMode::Exclusive));
        must(table::zap(c));
    }
    auto f = nyit();
    afabeva w(f);
    shell::ScriptedPrompter p;
    w.set_prompter(&p);
    show_active(w);
    QTest::mouseClick(w.rendezes(), Qt::LeftButton);
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_NE(p.shown[0].text.find("nincsenek telepítve"), std::string::npos);
    EXPECT_FALSE(w.nyomtatas()->isEnabled());
    w.close();
}

TEST_F(AfabevaAblak, BevsorkiFindsByPrefixAndUndoesAMiss) {
    auto c = must(table::Cursor::open("afabeval.dbf"));
    for (auto [s, n, k] : {std::tuple{"01", "Egy", true}, {"02", "Kettő", false}, {"12", "Tizenkettő", true}, {"13", "Tizenhárom", true}})
        must(c.append({{"sorszam", Value(s)}, {"sornev", Value(n)}, {"kivalaszt", Value(k)}}));
    c.close();
    auto m = must(Bevsorki::nyit("afabeval.dbf"));
    bevsorki w(m);
    show_active(w);
    ASSERT_EQ(w.lista()->count(), 3) << "rows not offered are not listed";
    EXPECT_EQ(w.lista()->currentRow(), 0);
    QTest::keyClicks(w.kereso(), "1");
    EXPECT_EQ(w.lista()->currentRow(), 1) << "the first row beginning with 1";
    QTest::keyClicks(w.kereso(), "3");
    EXPECT_EQ(w.lista()->currentRow(), 2);
    QTest::keyClicks(w.kereso(), "9");  // no row begins with 139: the 9 is taken back
    EXPECT_EQ(w.kereso()->text(), "13");
    EXPECT_EQ(w.lista()->currentRow(), 2);
    QTest::keyClick(w.kereso(), Qt::Key_Backspace);
    QTest::keyClicks(w.kereso(), "2");
    EXPECT_EQ(w.lista()->currentRow(), 1);
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(shell::globals().n1, "12");
}

TEST_F(AfabevaAblak, BevsorkiResults) {
    auto c = must(table::Cursor::open("afabeval.dbf"));
    must(c.append({{"sorszam", Value("01")}, {"sornev", Value("Egy")}, {"kivalaszt", Value(true)}}));
    c.close();
    {
        auto m = must(Bevsorki::nyit("afabeval.dbf"));
        bevsorki w(m);
        show_active(w);
        EXPECT_EQ(shell::globals().n1, "    ");
        QTest::mouseClick(w.megsem(), Qt::LeftButton);
        EXPECT_EQ(shell::globals().n1, "");
    }
    {
        auto m = must(Bevsorki::nyit("afabeval.dbf"));
        bevsorki w(m);
        show_active(w);
        w.close();  // the close box: four blanks
        EXPECT_EQ(shell::globals().n1, "    ");
    }
}

TEST_F(AfabevaAblak, EachLayoutLaysOutItsRows) {
    tetel(nap(2014, 1, 10), true, "P", {sor("1100", 1, 8000000, 2160000, 11)}, {{"cegkod", Value(Decimal(1))}});
    auto m = must(table::Cursor::open(g.ktar + "/mgnyil.dbf"));
    must(m.append({{"bevkia", Value(true)}, {"bevdatum", Value(nap(2014, 1, 3))}, {"datum", Value(nap(2014, 1, 3))},
                   {"tmegnev", Value("Zab")}, {"netto", Value(Decimal(5000))}}));
    auto f = nyit();
    const AfabevIdoszak jan = AfabevIdoszak::valaszt(1, 2014);
    must(f.rendezes(jan));
    f.mg_szur(jan, true);
    auto dir_ = fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports";
    shell::ListVariables vars({{"idoszak", Value("2014.01.01 - 2014.01.31")}, {"kicsoda", Value("Teszt Kft.")},
                               {"kev", Value("2014")}, {"idoszak2", Value("1465-07")}, {"idoszak3", Value("Nyilatkozat")},
                               {"FOCIM", Value("TÉTELES ÁFA BEVALLÁS")}});
    report::Context ctx;
    ctx.env.functions = &shell::shell_functions();
    ctx.env.variables = &vars;
    auto lay = [&](const char* nev, table::Cursor& c) {
        auto l = report::load_layout(dir_, nev);
        ASSERT_TRUE(l.ok()) << nev << ": " << l.error().message;
        auto doc = report::build_document(*l, c, ctx);
        ASSERT_TRUE(doc.ok()) << nev << ": " << doc.error().message;
        EXPECT_FALSE(doc->pages.empty()) << nev;
    };
    lay("afabeval", f.sorok());
    lay("mgnyil", f.mgnyil());
    lay("tetafabev", *f.partnerek());
}

// "Rendezés" pressed without leaving a typed date (its access key, or a click that takes no
// focus) computes the dates shown; a date that is no date stops it with the box's warning.
TEST_F(AfabevaAblak, RendezesTakesTheDatesShownAndRefusesABadOne) {
    tetel(nap(2014, 1, 10), true, "P", {sor("1100", 1, 10000, 2700, 11)});
    tetel(nap(2014, 1, 20), true, "P", {sor("1100", 1, 20000, 5400, 11)});
    auto f = nyit();
    afabeva w(f);
    shell::ScriptedPrompter p;
    w.set_prompter(&p);
    show_active(w);
    w.idoszak()->combo1()->setCurrentIndex(16);
    w.idoszak()->datig()->setFocus();
    w.idoszak()->datig()->setText("2014.01.15");
    w.rendezes()->click();
    EXPECT_EQ(cella(w.sorok(), 1, 3), "2 700") << "the entry of 01.20 lies after the date shown";
    EXPECT_EQ(w.periodus().ig, nap(2014, 1, 15));
    EXPECT_TRUE(warnings.shown().empty());

    w.idoszak()->datig()->setFocus();
    w.idoszak()->datig()->setText("2014.02.30");
    w.rendezes()->click();
    ASSERT_EQ(warnings.shown().size(), 1u);
    EXPECT_TRUE(w.rendezes()->isEnabled());
    EXPECT_FALSE(w.nyomtatas()->isEnabled());
    EXPECT_FALSE(w.exportgomb()->isEnabled());

    // An empty date is no period: nothing to compute or export.
    for (auto* box : {w.idoszak()->dattol(), w.idoszak()->datig()}) {
        w.idoszak()->dattol()->setText("2014.01.01");
        w.idoszak()->datig()->setText("2014.01.31");
        box->setText("");
        w.rendezes()->click();
        EXPECT_FALSE(w.nyomtatas()->isEnabled());
        EXPECT_FALSE(w.exportgomb()->isEnabled());
    }
    ASSERT_EQ(p.shown.size(), 2u);
    EXPECT_EQ(p.shown[0].text, "Nem adta meg a kezdő dátumot!");
    EXPECT_EQ(p.shown[1].text, "Nem adta meg a végdátumot!");
    w.close();
}

// Another user holding the cash book (a re-sort) stops the computation with a message; the
// form stays as it was and computes once the book is free.
TEST_F(AfabevaAblak, ABookHeldByAnotherUserIsSaidAndNothingIsComputed) {
    tetel(nap(2014, 1, 10), true, "P", {sor("1100", 1, 10000, 2700, 11)});
    auto f = nyit();
    afabeva w(f);
    shell::ScriptedPrompter p;
    w.set_prompter(&p);
    show_active(w);
    {
        auto masik = must(table::Cursor::open(g.hova, table::OpenMode::Exclusive));
        w.rendezes()->click();
    }
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_TRUE(w.rendezes()->isEnabled());
    EXPECT_FALSE(w.nyomtatas()->isEnabled());
    EXPECT_FALSE(w.pf1()->isTabEnabled(1));
    EXPECT_EQ(cella(w.sorok(), 1, 3), "");
    w.rendezes()->click();
    EXPECT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(cella(w.sorok(), 1, 3), "2 700");
    w.close();
    for (auto& s : warnings.shown()) ADD_FAILURE() << s.title << ": " << s.text;
}

// Pages 1 and 3 print the last computation's period, page 2 the period shown.
TEST_F(AfabevaAblak, EachPagePrintsItsOwnPeriod) {
    auto f = nyit();
    afabeva w(f);
    show_active(w);
    w.rendezes()->click();
    w.idoszak()->combo1()->setCurrentIndex(3);  // "I. NEGYEDÉV", not computed
    EXPECT_EQ(w.nyomtatasi_idoszak(1), "2014.01.01 - 2014.01.31");
    EXPECT_EQ(w.nyomtatasi_idoszak(3), "2014.01.01 - 2014.01.31");
    EXPECT_EQ(w.nyomtatasi_idoszak(2), "2014.01.01 - 2014.03.31");
    w.close();
}

// A pasted text that no offered row begins with is taken back to its longest prefix that one
// does, however long it is.
TEST_F(AfabevaAblak, BevsorkiTakesBackALongPastedText) {
    auto c = must(table::Cursor::open("afabeval.dbf"));
    for (const char* s : {"01", "12", "13"}) must(c.append({{"sorszam", Value(s)}, {"kivalaszt", Value(true)}}));
    c.close();
    auto m = must(Bevsorki::nyit("afabeval.dbf"));
    bevsorki w(m);
    show_active(w);
    w.kereso()->setText(QStringLiteral("13") + QString(w.kereso()->maxLength() - 2, QChar('9')));
    EXPECT_EQ(w.kereso()->text(), "13");
    EXPECT_EQ(w.lista()->currentRow(), 2);
    w.kereso()->setText(QString(w.kereso()->maxLength(), QChar('x')));
    EXPECT_EQ(w.kereso()->text(), "");
    EXPECT_EQ(w.lista()->currentRow(), 0);
    w.close();
}

// A sorting heading orders page 2's list by its field, turns bold alone, and the order outlives
// a refresh.
TEST_F(AfabevaAblak, Page2SortsByAHeadingShownBold) {
    {
        auto m = must(table::Cursor::open(g.ktar + "/mgnyil.dbf"));
        for (auto [biz, teljesites] : {std::pair{"A", nap(2014, 1, 20)}, {"B", nap(2014, 1, 10)}})
            must(m.append({{"bevkia", Value(true)}, {"bizszam", Value(biz)}, {"datum", Value(teljesites)},
                           {"bevdatum", Value(nap(2014, 1, 5))}, {"netto", Value(Decimal(1000))}}));
    }
    auto f = nyit();
    afabeva w(f);
    show_active(w);
    w.rendezes()->click();
    w.pf1()->setCurrentIndex(1);
    ASSERT_EQ(w.mg()->model()->rowCount(), 2);
    EXPECT_EQ(cella(w.mg(), 0, 7), "A") << "record order first";
    emit w.mg()->horizontalHeader()->sectionClicked(2);  // "Teljesítés"
    EXPECT_EQ(cella(w.mg(), 0, 7), "B");
    auto felkover = [&](int c) { return w.mg()->model()->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>().bold(); };
    EXPECT_TRUE(felkover(2));
    EXPECT_FALSE(felkover(0));
    EXPECT_FALSE(felkover(1));
    w.mgnyilfrissit();
    EXPECT_EQ(cella(w.mg(), 0, 7), "B");
    EXPECT_EQ(w.mg()->aktualis(), 0);
    // The list follows the dates as they are typed, before the box is left.
    w.idoszak()->combo1()->setCurrentIndex(16);
    w.idoszak()->datig()->setFocus();
    w.idoszak()->datig()->setText("2014.01.04");
    EXPECT_EQ(w.mg()->model()->rowCount(), 0);
    w.idoszak()->datig()->setText("2014.01.05");
    EXPECT_EQ(w.mg()->model()->rowCount(), 2);
    w.idoszak()->combo1()->setCurrentIndex(0);
    w.rendezes()->click();
    // Sheet 07 of the export takes the items in the order the page shows.
    shell::ScriptedPrompter p;
    p.answers = {false};
    w.set_prompter(&p);
    w.ora = [] { return *Date::from_ymd(2014, 2, 3); };
    fs::create_directory(dir / "ki");
    w.cel_kerdes = [&](const std::string&) { return (dir / "ki" / "").string(); };
    w.exportgomb()->click();
    std::ifstream be(dir / "ki" / "TESZ_afabev_20140203.imp", std::ios::binary);
    const std::string imp((std::istreambuf_iterator<char>(be)), std::istreambuf_iterator<char>());
    EXPECT_NE(imp.find("25725[1]=20140110\r\n"), std::string::npos) << imp;
    EXPECT_NE(imp.find("25731[1]=20140120\r\n"), std::string::npos) << imp;
    w.close();
    for (auto& s : warnings.shown()) ADD_FAILURE() << s.title << ": " << s.text;
}

// The export into a folder that cannot take its files: one message naming the file, no
// success message, no question of the hand-over; a folder cancelled: nothing at all.
TEST_F(AfabevaAblak, AnExportThatCannotWriteSaysSoAndHandsNothingOver) {
    auto f = nyit();
    afabeva w(f);
    shell::ScriptedPrompter p;
    w.set_prompter(&p);
    show_active(w);
    w.ora = [] { return *Date::from_ymd(2014, 2, 3); };
    w.rendezes()->click();
    w.cel_kerdes = [](const std::string&) { return std::string(); };
    w.exportgomb()->click();
    EXPECT_TRUE(p.shown.empty());
    w.cel_kerdes = [&](const std::string&) { return (dir / "nincs" / "").string(); };
    w.exportgomb()->click();
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_NE(p.shown[0].text.find("TESZ_afabev_20140203.imp"), std::string::npos) << p.shown[0].text;
    EXPECT_FALSE(fs::exists(dir / "nincs"));
    w.close();
}

// Page 2 by the keyboard alone, right after "Rendezés" (whose wait window came and went):
// the window still has the keyboard, and "Módosítás" answers its access key.
TEST_F(AfabevaAblak, TheKeyboardStaysInTheWindowAfterRendezes) {
    {
        auto m = must(table::Cursor::open(g.ktar + "/mgnyil.dbf"));
        must(m.append({{"bevkia", Value(true)}, {"bizszam", Value("A")}, {"bevdatum", Value(nap(2014, 1, 5))},
                       {"netto", Value(Decimal(1000))}}));
    }
    shell::forms().add("mgfordfel", [](const std::vector<Value>&) {
        auto& t = shell::globals().mgft;
        t[10] = Value(Decimal(2000));
        t[11] = Value(true);
        return Value();
    });
    auto f = nyit();
    afabeva w(f);
    show_active(w);
    QTest::keyClick(&w, Qt::Key_R, Qt::AltModifier);
    vexo::shell::testing::access_key_done(&w);  // its button clicked
    w.pf1()->setCurrentIndex(1);
    ASSERT_EQ(w.mg()->model()->rowCount(), 1);
    QTest::keyClick(&w, Qt::Key_M, Qt::AltModifier);
    vexo::shell::testing::access_key_done(&w);  // its button clicked
    EXPECT_EQ(cella(w.mg(), 0, 6), "2 000") << "changed through the item dialog";
    // "Törlés" takes T, as "Dátumtól:" takes t; while the date boxes are closed the key is
    // the button's.
    QTest::keyClick(&w, Qt::Key_T, Qt::AltModifier);
    vexo::shell::testing::access_key_done(&w);  // its button clicked
    EXPECT_EQ(w.mg()->model()->rowCount(), 0) << "deleted by its access key";
    w.close();
    for (auto& s : warnings.shown()) ADD_FAILURE() << s.title << ": " << s.text;
}

// Each form to 2011 by the keyboard: the rows alone, "Rendezés" by its access key, the amounts
// shown, the export where there is one, Escape closes. A line of 10 000 + 2 500 at 25 % on the
// code 1100 goes to the row its member's split gives.
TEST_F(AfabevaAblak, EachFormTo2011OpensComputesAndCloses) {
    struct Eset {
        const char* nev;
        const char* sor;  // where the line lands
        bool export_van;
    };
    for (const Eset& e : {Eset{"afabeva11", "07", true}, Eset{"afabeva10", "07", true}, Eset{"afabeva9", "88", true},
                          Eset{"afabeva2", "04", true}, Eset{"afabeval", "01", false}}) {
        SCOPED_TRACE(e.nev);
        const AfabevEv& ev = *afabev_tag(e.nev);
        {
            auto c = must(table::Cursor::open(ev.sortabla));
            for (const char* s : {"01", "04", "07", "88"}) {
                table::FieldValues v = {{"sorszam", Value(s)}, {"sornev", Value(std::string("Sor ") + s)}};
                if (ev.tartomanyos)
                    v.insert(v.end(), {{"rovattol1", Value("1000")}, {"rovatig1", Value("1999")}, {"afakodok", Value(Decimal(9))}});
                else
                    v.push_back({"expafa", Value(std::string("F") + s)});
                must(c.append(v));
            }
            if (!ev.rovat_oszlop.empty()) {
                auto r = must(table::Cursor::open("rovatok.dbf"));
                must(r.go_top());
                must(r.replace({{ev.rovat_oszlop, Value("04")}}));  // 1100
            }
        }
        tetel(nap(2014, 1, 10), true, "P", {sor("1100", 1, 10000, 2500, 1)});
        Afabeva::Utak u{".", g.hova, g.hovas, g.hovap, "", "TESZ", CollationKind::Hungarian};
        auto f = must(Afabeva::nyit(ev, u));
        afabeva w(f);
        show_active(w);
        EXPECT_EQ(w.windowTitle(), "ÁFA bevallás");
        EXPECT_EQ(w.pf1()->count(), 1);
        EXPECT_FALSE(w.pf1()->tabBar()->isVisible()) << "no page frame";
        EXPECT_EQ(w.exportgomb()->isVisible(), e.export_van);
        if (e.export_van) { EXPECT_EQ(w.exportgomb()->text(), "&Exp. ABEV-be"); }
        EXPECT_FALSE(w.nyomtatas()->isEnabled());
        QTest::keyClick(&w, Qt::Key_R, Qt::AltModifier);
        vexo::shell::testing::access_key_done(&w);  // its button clicked
        EXPECT_FALSE(w.rendezes()->isEnabled());
        EXPECT_TRUE(w.nyomtatas()->isEnabled());
        int hol = -1;
        for (int r = 0; r < w.sorok()->model()->rowCount(); ++r)
            if (cella(w.sorok(), r, 0) == e.sor) hol = r;
        ASSERT_GE(hol, 0);
        EXPECT_EQ(cella(w.sorok(), hol, 2), "10 000");
        EXPECT_EQ(cella(w.sorok(), hol, 3), "2 500");
        // Another period waits for "Rendezés" again.
        w.idoszak()->combo1()->setCurrentIndex(3);
        EXPECT_FALSE(w.nyomtatas()->isEnabled());
        EXPECT_FALSE(w.exportgomb()->isEnabled());
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        for (auto& s : warnings.shown()) ADD_FAILURE() << s.title << ": " << s.text;
        // The next form starts from an empty book.
        auto c = must(table::Cursor::open(g.hova, table::OpenMode::Exclusive));
        must(table::zap(c));
    }
}

// The export of 1165 from the window: the file where the user chose it, the success message, the
// question naming ÁNYK, and on No no list file.
TEST_F(AfabevaAblak, Form1165ExportsOneFile) {
    {
        auto c = must(table::Cursor::open("afab2011.dbf"));
        must(c.append({{"sorszam", Value("07")}, {"expalap", Value("A07")}, {"expafa", Value("F07")}, {"sorbameg1", Value("36")}}));
        must(c.append({{"sorszam", Value("63")}, {"sorbameg1", Value("76")}}));
        for (const char* z : {"36", "76", "83", "84", "85", "86", "87"})
            must(c.append({{"sorszam", Value(z)}, {"expafa", Value(std::string("F") + z)}}));
        auto r = must(table::Cursor::open("rovatok.dbf"));
        must(r.go_top());
        must(r.replace({{"afabev11", Value("04")}}));
    }
    tetel(nap(2014, 1, 10), true, "P", {sor("1100", 1, 10000, 2500, 1)});
    Afabeva::Utak u{".", g.hova, g.hovas, g.hovap, "", "TESZ", CollationKind::Hungarian};
    auto f = must(Afabeva::nyit(*afabev_ev(2011), u));
    afabeva w(f);
    shell::ScriptedPrompter p;
    p.answers = {false};
    w.set_prompter(&p);
    show_active(w);
    w.ora = [] { return *Date::from_ymd(2014, 2, 3); };
    std::string javaslat;
    w.cel_kerdes = [&](const std::string& j) {
        javaslat = j;
        return (dir / "sajat.imp").string();
    };
    w.rendezes()->click();
    w.exportgomb()->click();
    EXPECT_EQ(javaslat, "TESZ_afabev_20140203.imp");
    std::ifstream be(dir / "sajat.imp", std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(be)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(s.starts_with("$ny_azon=1165\r\n")) << s.substr(0, 40);
    EXPECT_NE(s.find("A07=10\r\nF07=3\r\n"), std::string::npos);
    ASSERT_EQ(p.shown.size(), 2u);
    EXPECT_EQ(p.shown[0].title, "Export");
    EXPECT_EQ(p.shown[1].title, "Importálás az ÁNYK-ba");
    EXPECT_FALSE(fs::exists(dir / "sajat.TXT"));
    w.close();
}

// The row register by keyboard: while a row is modified no two of its controls share an access
// key, so Alt+M saves ("Mentés") instead of only moving the focus to "Megnevezés:".
TEST_F(AfabevaAblak, TheRowRegistersAccessKeysAreOneEach) {
    g.set_year(2014);
    shell::ScriptedPrompter p;
    auto t = must(shell::Torzs::open(afasorkez_leiras(), shell::TorzsKornyezet{g, p, fs::current_path(), nullptr, {}, {}, nullptr}));
    shell::torzskez w(*t, {});
    show_active(w);
    for (const std::string& h : ketszer_foglalt(&w)) ADD_FAILURE() << "browsing: " << h;
    w.modositas_gomb()->click();
    ASSERT_TRUE(t->szerkeszt());
    for (const std::string& h : ketszer_foglalt(&w)) ADD_FAILURE() << "modifying: " << h;
    w.vezerlo("sornev")->setFocus();
    QTest::keyClicks(w.vezerlo("sornev"), "x");
    QTest::keyClick(&w, Qt::Key_M, Qt::AltModifier);
    vexo::shell::testing::access_key_done(&w);  // its button clicked
    EXPECT_FALSE(t->szerkeszt()) << "Alt+M did not save";
    if (t->szerkeszt()) w.megsem_gomb()->click();
}
