// The report windows of the cash book on the offscreen platform: each is opened, computed by
// its main key and closed.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

#include "cashbook/bankilis_view.h"
#include "cashbook/eredmeny_view.h"
#include "cashbook/kigyfuttat_view.h"
#include "cashbook/kigyszerk_view.h"
#include "cashbook/kigyterv_view.h"
#include "cashbook/register.h"
#include "cashbook/rkivonat_view.h"
#include <QButtonGroup>
#include <QListWidget>
#include "platform/report/document.h"
#include "platform/report/layout.h"
#include "shell/datumint.h"
#include "shell/exprfunctions.h"
#include "shell/helpers.h"
#include "shell/listak.h"
#include "shell/sajtextbox.h"
#include "shell/sajprogbar.h"
#include "shell/tests/widgettest.h"
#include "nyomatfixture.h"
#include "urlapfixture.h"

using namespace vexo;
using namespace vexo::cashbook;
using namespace vexo::cashbook::testing;
using namespace vexo::shell::testing;

namespace {

// Each test builds a model, hands it to its window and works the window through its buttons and
// keys, then reads the grid. The windows use the shell's globals, which are shared by the whole
// program, so SetUp fills them again for each test.
class Kimutatasok : public UrlapTeszt {
protected:
    void SetUp() override {
        UrlapTeszt::SetUp();
        app();
        // The windows take the company, year and settings from the shell's globals and not from
        // the fixture, so the fixture's values are copied over before a window is built.
        shell::globals() = g;
    }
    // Reads a cell as the user sees it, with the thousands set apart, so the expected values are
    // texts such as "12 000". Trimming drops any padding around the figure.
    static QString cella(QTableView* t, int r, int c) { return t->model()->index(r, c).data().toString().trimmed(); }
    // Collects the warnings that the windows show. A test that expects one checks it and clears
    // the list, so whatever is left at its end is reported as a failure.
    shell::testing::CaughtWarnings warnings;
};

}  // namespace

TEST_F(Kimutatasok, EredmenyComputesWhenShownAndClosesWithEsc) {
    tetel(nap(2014, 2, 3), true, "P", {sor("1100", 1, 12000, 3240)});
    tetel(nap(2014, 2, 4), false, "P", {sor("5100", 3, 2000, 540)});
    auto m = must(Eredmeny::nyit(g.hova, fs::current_path()));
    cashbook::eredmeny w(m);
    EXPECT_FALSE(w.nyomtatas()->isEnabled());
    show_active(w);
    EXPECT_EQ(shell::globals().hazon, 16);
    // The figures are not ready when the window appears, so the test lets events run until the
    // print button opens. Reading the grid earlier could find it unfilled.
    vexo::shell::testing::wait_until([&] { return w.nyomtatas()->isEnabled(); });
    EXPECT_TRUE(w.nyomtatas()->isEnabled());
    EXPECT_TRUE(w.nyomtatas()->isDefault());
    EXPECT_FALSE(shell::globals().osszhet);
    // Twelve months and a closing row for the year.
    EXPECT_EQ(w.racs()->model()->rowCount(), 13);
    EXPECT_EQ(cella(w.racs(), 1, 1), "12 000");
    // 12 000 - 2 000 = 10 000 in the row of February. The figures are net: the 3240 and 540 of VAT
    // have no part in them.
    EXPECT_EQ(cella(w.racs(), 1, 3), "10 000");
    // The year's row has no running balance of its own, and the grid shows 0 in that column.
    EXPECT_EQ(cella(w.racs(), 12, 4), "0");
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    // While the window is open it keeps its own number in hazon. Closing must put the resting
    // value back, or the number of a closed window would stay in force.
    EXPECT_EQ(shell::globals().hazon, 1);
    for (auto& s : warnings.shown()) ADD_FAILURE() << s.title << ": " << s.text;
}

TEST_F(Kimutatasok, BankilisListsTheChosenDeskOnRendezesAndClosesWithEsc) {
    tetel(nap(2014, 1, 2), true, "B", {sor("1100", 1, 5000, 0)});
    tetel(nap(2014, 1, 3), true, "P", {sor("1100", 1, 700, 0)});
    tetel(nap(2014, 1, 9), false, "B", {sor("5100", 3, 1200, 0)});
    auto m = must(Bankilis::nyit(g.hova, g.hovape));
    cashbook::bankilis w(m);
    show_active(w);
    EXPECT_EQ(shell::globals().hazon, 20);
    // The dates offered on opening are those of the first and the last entry in the book.
    EXPECT_EQ(w.dattol()->text(), "2014.01.02");
    EXPECT_EQ(w.datig()->text(), "2014.01.09");
    EXPECT_FALSE(w.nyomtatas()->isEnabled());
    EXPECT_TRUE(w.rendezes()->isDefault());
    // The desk is looked up by its name, so the test does not depend on the order of the list.
    // findText gives -1 for a missing name, which is caught before the index is used.
    int bank = w.hely()->findText("Bank");
    ASSERT_GE(bank, 0);
    w.hely()->setCurrentIndex(bank);
    w.rendezes()->click();
    EXPECT_TRUE(w.nyomtatas()->isEnabled());
    EXPECT_EQ(w.halad()->percent_text(), QStringLiteral("100 %")) << "the run done stands at 100 %";
    // The 700 of 3 January belongs to the other desk and must not appear among the bank's two
    // entries.
    ASSERT_EQ(w.racs()->model()->rowCount(), 2);
    EXPECT_EQ(cella(w.racs(), 0, 4), "5 000");
    EXPECT_EQ(cella(w.racs(), 1, 5), "1 200");
    // The running balance after the second entry: 5 000 in, 1 200 out, 3 800 left.
    EXPECT_EQ(cella(w.racs(), 1, 6), "3 800");
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    for (auto& s : warnings.shown()) ADD_FAILURE() << s.title << ": " << s.text;
}

TEST_F(Kimutatasok, KigytervMakesAPlanEditsItBesideTheListRunsItAndClosesWithEsc) {
    tetel(nap(2014, 1, 20), true, "P", {sor("1100", 1, 8000, 2160)});
    std::string valasz = "1100";
    forms.add("rovatkiv", [&](const std::vector<Value>&) { return Value(valasz); });
    auto m = must(Kigyterv::nyit(fs::current_path(), CollationKind::Hungarian));
    cashbook::kigyterv w(m, forms.registry);
    show_active(w);
    EXPECT_EQ(shell::globals().hazon, 22);
    EXPECT_FALSE(w.szerkeszt()->isEnabled());
    EXPECT_FALSE(w.vegrehajt()->isEnabled());
    EXPECT_FALSE(w.torles()->isEnabled());
    // "Mégsem" leaves the list as it was.
    w.uj()->click();
    // While a new plan waits for its name the window cannot be left, and the name box is open for
    // typing. "Mentés" or "Mégsem" ends this state.
    EXPECT_FALSE(w.kilepes()->isEnabled());
    EXPECT_FALSE(w.nev()->isReadOnly());
    w.megsem()->click();
    EXPECT_EQ(w.lista()->count(), 0);
    EXPECT_FALSE(w.vegrehajt()->isEnabled());
    // "Új kigyűjtés", a name, "Mentés".
    w.uj()->click();
    w.nev()->setText(QString::fromUtf8("Bevételek"));
    w.mentes()->click();
    ASSERT_EQ(w.lista()->count(), 1);
    EXPECT_TRUE(w.vegrehajt()->isEnabled());
    EXPECT_TRUE(w.nev()->isReadOnly());
    // The editor opens beside the list, which stays usable.
    w.szerkeszt()->click();
    // szerkeszto(0) finds the editor that belongs to the first plan of the list, and gives null
    // when that plan has none open.
    kigyszerk* e = w.szerkeszto(0);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->isModal());
    EXPECT_TRUE(w.isEnabled());
    e->ujsor()->click();
    // Button 7 of the group is the choice that gathers lines of any rate, the same default that
    // uj_sor writes to the row.
    EXPECT_TRUE(e->afak()->button(7)->isChecked());
    auto* tol = e->doboz("rovattol1");
    tol->setFocus();
    // F2 in an account box calls the picker and puts its answer into that box.
    QTest::keyClick(tol, Qt::Key_F2);
    EXPECT_EQ(tol->text(), "1100");
    valasz = "    ";  // a cancelled picker empties the box
    e->doboz("rovatig1")->setFocus();
    QTest::keyClick(e->doboz("rovatig1"), Qt::Key_F2);
    EXPECT_EQ(e->doboz("rovatig1")->text().trimmed(), "");
    valasz = "1999";
    // The other way in: the picker called for a box by the field's name, without the key. The row
    // now runs from 1100 to 1999.
    e->valaszt("rovatig1");
    e->doboz("gyujtoig")->setFocus();
    QTest::keyClicks(e->doboz("gyujtoig"), "ZZ");
    QTest::keyClick(e->doboz("gyujtoig"), Qt::Key_Tab);
    // The plan held by the editor cannot be run meanwhile.
    w.vegrehajt()->click();
    // The attempt to run must end in exactly one warning, and that is cleared below so that the
    // check at the end sees only unexpected ones.
    ASSERT_EQ(warnings.shown().size(), 1u);
    EXPECT_EQ(warnings.shown()[0].text, terv_foglalt("Bevételek"));
    warnings.prompter.shown.clear();
    e->kilepes()->click();
    // Qt deletes a closed window later, from the event loop. No loop runs here, so the pending
    // deletions are sent by hand and the list can be seen to have let go of the editor.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.szerkeszto(0), nullptr);
    // The run: "Január", "Rendezés", then "Nyomtatás" is open and "Rendezés" waits.
    bool futott = false;
    // Set up before the click that opens the run, because that click does not return until the
    // modal window is closed. The checks and the closing Esc must therefore happen in here.
    on_modal([&](QWidget* d) {
        auto* r = dynamic_cast<cashbook::kigyfuttat*>(d);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->windowTitle(), "Kigyűjtés [Bevételek]");
        EXPECT_FALSE(r->nyomtatas()->isEnabled());
        r->rendezes()->click();
        EXPECT_TRUE(r->nyomtatas()->isEnabled());
        EXPECT_FALSE(r->rendezes()->isEnabled());
        EXPECT_EQ(cella(r->racs(), 0, 2), "8 000");
        // 8 000 net and 2 160 VAT make 10 160.
        EXPECT_EQ(cella(r->racs(), 0, 4), "10 160");
        // With another period chosen, the sums on show no longer belong to it, so printing closes
        // and a new run is offered.
        r->idoszak()->combo1()->setCurrentIndex(1);  // "Február"
        EXPECT_FALSE(r->nyomtatas()->isEnabled());
        EXPECT_TRUE(r->rendezes()->isEnabled());
        futott = true;
        QTest::keyClick(r, Qt::Key_Escape);
    });
    w.vegrehajt()->click();
    // An ASSERT inside the callback ends only the callback, and a window that never opened would
    // not call it. The flag catches both.
    EXPECT_TRUE(futott);
    // Deleting with "Figyelmeztetés törléskor" off asks nothing.
    shell::globals().bx[0] = false;
    w.torles()->click();
    EXPECT_EQ(w.lista()->count(), 0);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    for (auto& s : warnings.shown()) ADD_FAILURE() << s.title << ": " << s.text;
}

TEST_F(Kimutatasok, RkivonatRunsShowsTheDetailsThatFollowTheSummaryAndClosesBothWithEsc) {
    // One entry with two lines on different accounts: it counts in both summary rows, while the
    // desk and the partner are those of the entry.
    tetel(nap(2014, 5, 2), false, "B", {sor("5100", 3, 1000, 270), sor("5300", 5, 50, 0)}, {{"cegnev", Value("Alfa Kft.")}});
    tetel(nap(2014, 5, 3), false, "P", {sor("5100", 3, 10, 0)});
    auto m = must(Kivonat::nyit(KivonatFajta::Rovat, {g.hova, g.hovape, fs::current_path(), g.ev, CollationKind::Hungarian}));
    cashbook::rkivonat w(m);
    show_active(w);
    EXPECT_EQ(shell::globals().hazon, 36);
    // The last choice of the list is the one with free dates, so the date boxes can be typed in.
    EXPECT_EQ(w.idoszak()->combo1()->currentIndex(), shell::kPeriodCount - 1);
    EXPECT_FALSE(w.idoszak()->dattol()->isReadOnly());
    EXPECT_FALSE(w.reszletek()->isEnabled());
    EXPECT_TRUE(w.rendezes()->isDefault());
    w.rendezes()->click();
    EXPECT_TRUE(w.nyomtatas()->isEnabled());
    EXPECT_TRUE(w.reszletek()->isEnabled());
    ASSERT_EQ(w.racs()->model()->rowCount(), 2);
    EXPECT_EQ(cella(w.racs(), 0, 0), "5100");
    EXPECT_EQ(cella(w.racs(), 0, 2), "2");
    // Two entries meet in this row: 1000 + 270 and 10, together 1 280.
    EXPECT_EQ(cella(w.racs(), 0, 5), "1 280");
    EXPECT_EQ(shell::globals().idoszak, "2014.01.01 - 2014.12.31");
    // "Részletek >>": the lines of 5100, the desk and partner of the current line.
    w.reszletek()->click();
    ASSERT_TRUE(w.vanablak());
    EXPECT_TRUE(w.ablak()->isVisible());
    EXPECT_EQ(w.reszletek()->text(), "<< R&észletek");
    EXPECT_EQ(w.ablak()->windowTitle(), "5100 - Anyagbeszerzés");
    EXPECT_EQ(w.ablak()->racs()->model()->rowCount(), 2);
    // Desk and partner stand outside the grid of the details and belong to its current line, which
    // is the bank entry of 2 May.
    EXPECT_EQ(w.ablak()->penztar()->text(), "Bank");
    EXPECT_EQ(w.ablak()->partner()->text(), "Alfa Kft.");
    // The frame offers no close button. The window is left by Esc or through the button of the
    // summary, and these keep that button's text in step.
    EXPECT_FALSE(w.ablak()->windowFlags() & Qt::WindowCloseButtonHint);
    // Another summary row: the details follow.
    w.racs()->setCurrentIndex(w.racs()->model()->index(1, 0));
    EXPECT_EQ(w.ablak()->windowTitle(), "5300 - Egyéb ráfordítás");
    EXPECT_EQ(w.ablak()->racs()->model()->rowCount(), 1);
    w.ablak()->rendez();
    // rendez places the details under the summary, so neither covers the other.
    EXPECT_LE(w.geometry().bottom(), w.ablak()->geometry().top());
    // A new run that finds lines shows the lines of the first summary row.
    w.rendezes()->click();
    EXPECT_TRUE(w.ablak()->isVisible());
    EXPECT_EQ(w.ablak()->windowTitle(), "5100 - Anyagbeszerzés");
    EXPECT_EQ(w.ablak()->racs()->model()->rowCount(), 2);
    // A new period disables printing; a run that finds nothing hides the details and says so.
    w.idoszak()->combo1()->setCurrentIndex(0);  // "Január"
    EXPECT_FALSE(w.nyomtatas()->isEnabled());
    // The old figures are still in the grid after a change of period, so their details stay open
    // to view. It is a run without a result that shuts the button.
    EXPECT_TRUE(w.reszletek()->isEnabled());
    w.rendezes()->click();
    EXPECT_FALSE(w.reszletek()->isEnabled());
    EXPECT_FALSE(w.ablak()->isVisible());
    EXPECT_FALSE(w.vanablak());
    // Both entries are from May, so January is empty and the run says so once.
    ASSERT_EQ(warnings.shown().size(), 1u);
    EXPECT_EQ(warnings.shown()[0].title, "Ledvora");
    EXPECT_EQ(warnings.shown()[0].text, kNincsTetel);
    warnings.prompter.shown.clear();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(shell::globals().hazon, 1);
    for (auto& s : warnings.shown()) ADD_FAILURE() << s.title << ": " << s.text;
}

TEST_F(Kimutatasok, GkivonatGroupsByCollectorAndItsDetailsNameBoth) {
    tetel(nap(2014, 5, 2), false, "P", {sor("5100", 3, 1000, 270)}, {{"gyujto", Value("A1")}});
    tetel(nap(2014, 5, 3), false, "P", {sor("5100", 3, 10, 0)});
    auto m = must(Kivonat::nyit(KivonatFajta::Gyujto, {g.hova, g.hovape, fs::current_path(), g.ev, CollationKind::Hungarian}));
    cashbook::rkivonat w(m);
    show_active(w);
    EXPECT_EQ(w.windowTitle(), "Gyűjtő / Rovatszám kivonat");
    EXPECT_EQ(shell::globals().hazon, 37);
    w.rendezes()->click();
    // The entry of 3 May has no collector, so it is left out of this summary altogether and a
    // single row remains.
    ASSERT_EQ(w.racs()->model()->rowCount(), 1);
    EXPECT_EQ(cella(w.racs(), 0, 0), "A1");
    // 1000 + 270, written in this column without a gap between the thousands, unlike the grids
    // above.
    EXPECT_EQ(cella(w.racs(), 0, 6), "1270");
    w.reszletek()->click();
    EXPECT_EQ(w.ablak()->windowTitle(), "A1 - Iroda / 5100 - Anyagbeszerzés");
    // Esc in the details closes the details alone and turns the button's text back. The summary
    // needs an Esc of its own.
    QTest::keyClick(w.ablak(), Qt::Key_Escape);  // "Bezárás"
    EXPECT_FALSE(w.ablak()->isVisible());
    EXPECT_EQ(w.reszletek()->text(), "R&észletek >>");
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    for (auto& s : warnings.shown()) ADD_FAILURE() << s.title << ": " << s.text;
}

TEST_F(Kimutatasok, EachLayoutLaysOutItsWorkTable) {
    tetel(nap(2014, 5, 2), false, "P", {sor("5100", 3, 1000, 270)}, {{"gyujto", Value("A1")}, {"sorszam", Value(Decimal(1))}});
    auto dir = fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports";
    // One set of variables serves each of the layouts, and a layout takes from it the names it
    // prints.
    shell::ListVariables vars({{"kinc", Value("Terv")}, {"idoszak", Value("2014.01.01 - 2014.12.31")},
                               {"fel1", Value("5100 - Anyag")}, {"kicsoda", Value("Teszt Kft.")}, {"kev", Value("2014")}});
    report::Context ctx;
    ctx.env.functions = &shell::shell_functions();
    ctx.env.variables = &vars;
    // An ASSERT in the lambda leaves the lambda, not the test, so a faulty layout does not keep
    // the following ones from being tried.
    auto lay = [&](const char* nev, table::Cursor& c) {
        auto l = report::load_layout(dir, nev);
        ASSERT_TRUE(l.ok()) << nev << ": " << l.error().message;
        auto doc = report::build_document(*l, c, ctx);
        ASSERT_TRUE(doc.ok()) << nev << ": " << doc.error().message;
        EXPECT_FALSE(doc->pages.empty()) << nev;
    };
    auto e = must(Eredmeny::nyit(g.hova, fs::current_path()));
    must(e.futtat());
    lay("eredmeny", e.munka());
    auto b = must(Bankilis::nyit(g.hova, g.hovape));
    must(b.futtat(0, nap(2014, 1, 1), nap(2014, 12, 31)));
    lay("bankilis", b.munka());
    for (auto f : {KivonatFajta::Rovat, KivonatFajta::Gyujto}) {
        auto k = must(Kivonat::nyit(f, {g.hova, g.hovape, fs::current_path(), g.ev, CollationKind::Hungarian}));
        // futtat tells whether it found lines, and a kivonat with none would leave the layouts no
        // rows to lay out.
        ASSERT_TRUE(must(k.futtat(nap(2014, 1, 1), nap(2014, 12, 31))));
        lay(f == KivonatFajta::Rovat ? "rkivonat" : "gkivonat", k.osszesito());
        // Both kinds of summary print their details with the same layout, while each has a layout
        // of its own for the summary.
        lay("rovresz", k.tetelek());
    }
    auto t = must(Kigyterv::nyit(fs::current_path(), CollationKind::Hungarian));
    size_t i = must(t.uj("Terv"));
    auto f = must(terv_fajl(t.mappa(), t.tervek()[i]));
    {
        // The editor lives in a block of its own because a plan it holds cannot be opened for a
        // run.
        auto sz = must(Kigyszerk::nyit(f, "Terv"));
        must(sz.uj_sor());
    }
    auto r = must(Kigyfuttat::nyit(f, "Terv", g.hova, 2014, CollationKind::Hungarian));
    // Laid out without a run before it: the plan's rows with their sums still at zero must be
    // printable too.
    lay("kigynyom", r.sorok());
}

TEST(KimutatasUrlapok, TheMenuBarsFindTheirFormsByName) {
    shell::FormRegistry r;
    register_cashbook_forms(r);
    // "rkivonat" and "gkivonat" are two names for one window class, which differs by the
    // KivonatFajta of its model, so both have to be registered.
    for (const char* nev : {"eredmeny", "bankilis", "kigyterv", "rkivonat", "gkivonat"}) EXPECT_TRUE(r.has(nev)) << nev;
}

// What each layout prints: the figures as the grids show them, the period and title texts, and
// the totals the layouts add of their own (a collector's total, the details' total).
TEST_F(Kimutatasok, TheLayoutsPrintTheFiguresOfTheirRows) {
    // A single income in March, large enough to need two gaps in its figures, and dated before the
    // periods used further down.
    tetel(nap(2014, 3, 31), true, "P", {sor("1100", 1, 1234567, 333333)}, {{"bizszam", Value("SZ-1")}, {"szoveg", Value("Eladás")}});
    tetel(nap(2014, 4, 1), false, "P", {sor("5100", 3, 1000, 270), sor("5300", 5, -200, 0)},
          {{"gyujto", Value("A1")}, {"bizszam", Value("B-2")}});
    tetel(nap(2014, 4, 2), false, "P", {sor("5100", 3, 500, 135)}, {{"gyujto", Value("A1")}, {"bizszam", Value("B-3")}});
    auto e = must(Eredmeny::nyit(g.hova, fs::current_path()));
    must(e.futtat());
    std::string s = nyomat("eredmeny", e.munka(), {});
    // April has 1000 - 200 + 500 = 1 300 of expense, the negative line counted in. The running
    // balance falls from 1 234 567 to 1 233 267.
    nyomatban(s, {"Eredménykimutatás", "Teszt Kft. - 2014. év", "|Március|1 234 567|0|1 234 567|1 234 567|",
            "|Április|0|1 300|-1 300|1 233 267|", "|Év összesen|1 234 567|1 300|1 233 267|"});
    EXPECT_EQ(s.find("|Év összesen|1 234 567|1 300|1 233 267|0|"), std::string::npos) << "row 13 prints no cumulative value\n" << s;

    auto b = must(Bankilis::nyit(g.hova, g.hovape));
    must(b.futtat(0, nap(2014, 4, 1), nap(2014, 12, 31)));
    s = nyomat("bankilis", b.munka(), {{"idoszak", Value("Pénztár")}});
    // The balance starts from what came before the period, VAT included: 1 234 567 + 333 333 = 1
    // 567 900. B-2 takes 1270 - 200 = 1 070 and leaves 1 566 830, then B-3 takes 635 and leaves 1
    // 566 195.
    nyomatban(s, {"Pénzforgalmi lista", "Teszt Kft. - Pénztár", "|B-2|", "|1 070|1 566 830|", "|635|1 566 195|"});
    // The March entry has its part in the balance, but being before the period it is not listed.
    EXPECT_EQ(s.find("SZ-1"), std::string::npos) << s;

    auto k = must(Kivonat::nyit(KivonatFajta::Rovat, {g.hova, g.hovape, fs::current_path(), g.ev, CollationKind::Hungarian}));
    ASSERT_TRUE(must(k.futtat(nap(2014, 1, 1), nap(2014, 12, 31))));
    s = nyomat("rkivonat", k.osszesito(), {{"idoszak", Value("2014.01.01 - 2014.12.31")}});
    // Account 5100 adds up both April entries: 1000 + 500 net and 270 + 135 VAT, 1 905 together.
    nyomatban(s, {"Időszak: 2014.01.01 - 2014.12.31", "|1100|Árbevétel|1|1 234 567|333 333|1 567 900|",
            "|5100|Anyagbeszerzés|2|1 500|405|1 905|", "|5300|Egyéb ráfordítás|1|-200|0|-200|"});
    // The details of 5100, with their total.
    auto& t = k.tetelek();
    // The details hold the lines of one summary row at a time. Rows are counted from 1 in the
    // order of the accounts, so 2 is 5100, after 1100.
    must(k.kovet(2));
    s = nyomat("rovresz", t, {{"idoszak", Value("2014.01.01 - 2014.12.31")}, {"fel1", Value("5100 - Anyagbeszerzés")}});
    nyomatban(s, {"5100 - Anyagbeszerzés", "|B-2|", "|B-3|", "|1 000|270|1 270|", "Összesen:|1 500|405|1 905|"});
    EXPECT_EQ(s.find("SZ-1"), std::string::npos) << s;

    auto gk = must(Kivonat::nyit(KivonatFajta::Gyujto, {g.hova, g.hovape, fs::current_path(), g.ev, CollationKind::Hungarian}));
    ASSERT_TRUE(must(gk.futtat(nap(2014, 1, 1), nap(2014, 12, 31))));
    s = nyomat("gkivonat", gk.osszesito(), {{"idoszak", Value("2014.01.01 - 2014.12.31")}});
    // The collector's total is added by the layout from its account rows: 1 500 - 200 = 1 300 net,
    // and 1 905 - 200 = 1 705 in full.
    nyomatban(s, {"A1 - Iroda", "|5100|Anyagbeszerzés|2|1 500|405|1 905|", "|5300|Egyéb ráfordítás|1|-200|0|-200|",
            "Gyűjtő összesen:|1 300|405|1 705|"});
    EXPECT_EQ(s.find("1100"), std::string::npos) << "an entry without a collector\n" << s;

    auto tv = must(Kigyterv::nyit(fs::current_path(), CollationKind::Hungarian));
    size_t i = must(tv.uj("Anyagok"));
    auto f = must(terv_fajl(tv.mappa(), tv.tervek()[i]));
    {
        auto c = must(table::Cursor::open(f.string()));
        // The range takes 5100 and leaves out 5300, and the collector range from A1 to A1 takes
        // just that collector. This gives the 1 500 and 405 printed below.
        must(c.append({{"sorszam", Value(Decimal(1))}, {"sornev", Value("Anyag")}, {"rovattol1", Value("5100")},
                       {"rovatig1", Value("5199")}, {"gyujtotol", Value("A1")}, {"gyujtoig", Value("A1")}, {"afakodok", Value(Decimal(7))}}));
        // No entry has this account, so the row ends with zero sums and shows how the layout
        // prints them.
        must(c.append({{"sorszam", Value(Decimal(2))}, {"sornev", Value("Semmi")}, {"rovattol1", Value("9000")},
                       {"rovatig1", Value("9000")}, {"afakodok", Value(Decimal(7))}}));
    }
    auto r = must(Kigyfuttat::nyit(f, "Anyagok", g.hova, 2014, CollationKind::Hungarian));
    // April alone is gathered, and it holds both of the entries on 5100.
    must(r.futtat(nap(2014, 4, 1), nap(2014, 4, 30)));
    s = nyomat("kigynyom", r.sorok(), {{"kinc", Value("Anyagok")}, {"idoszak", Value("2014.04.01 - 2014.04.30")}});
    nyomatban(s, {"Kigyűjtés: Anyagok", "Időszak: 2014.04.01 - 2014.04.30", "|1|Anyag|1 500|405|1 905|", "|2|Semmi|"});
    EXPECT_EQ(s.find("|2|Semmi|0"), std::string::npos) << "a zero sum prints blank\n" << s;
}
