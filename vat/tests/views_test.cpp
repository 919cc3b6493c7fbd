// The VAT windows on the offscreen platform: each is opened, driven by its main key and closed;
// and every print layout of the VAT ledgers lays out its rows.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <gtest/gtest.h>

#include "cashbook/tests/urlapfixture.h"
#include "platform/report/document.h"
#include "platform/report/layout.h"
#include "shell/bovito.h"
#include "shell/datumbev.h"
#include "shell/exprfunctions.h"
#include "shell/helpers.h"
#include "shell/listak.h"
#include "shell/tests/widgettest.h"
#include "vat/afalista_view.h"
#include "vat/afasorrend_view.h"
#include "vat/boltiafa_view.h"
#include "shell/sajtextbox.h"
#include "vat/fordafa_view.h"
#include "vat/osszesito_view.h"

using namespace vexo;
using namespace vexo::vat;
using namespace vexo::cashbook::testing;
using namespace vexo::shell::testing;

namespace {

// Common ground for the window tests. Warnings raised by the windows are caught in warnings, and
// most tests end by turning whatever was caught into a failure.
class AfaAblakok : public UrlapTeszt {
protected:
    // The base SetUp comes first, as it prepares g and dir used below. app() comes before any
    // widget, because Qt needs an application object first. g is copied into shell::globals()
    // last, with the rate names already filled in, so later changes to g do not reach the windows.
    void SetUp() override {
        UrlapTeszt::SetUp();
        app();
        g.afanevtomb = must(shell::afanevfelt(dir, 2014));
        shell::globals() = g;
    }
    static QString cella(QTableView* t, int r, int c) { return t->model()->index(r, c).data().toString().trimmed(); }
    shell::testing::CaughtWarnings warnings;
};

}  // namespace

TEST_F(AfaAblakok, FordafaSavesBothEntriesWithEnter) {
    auto conf = must(table::Cursor::open("conf.dbf"));
    must(conf.go_top());
    must(conf.replace({{"fordafat1", Value("5400")}, {"fordafai1", Value("5499")}, {"fordafar1", Value("1200")},
                       {"fordafar2", Value("5300")}}));
    tetel(nap(2014, 4, 2), false, "P", {sor("5400", 5, 10000, 0, 4)}, {{"sorszam", Value(Decimal(1))}});
    shell::ScriptedPrompter p;
    auto m = must(Fordafa::nyit({g.hova, 1, g.hova, g.hovape, g.ktar, 2014, false}, p));
    vat::fordafa w(*m);
    show_active(w);
    // 27 % of the booked net of 10 000 is 2 700, shown with a space between the thousands.
    EXPECT_EQ(w.blokk(kFizetendo).afa->text().trimmed(), "2 700");
    EXPECT_FALSE(w.blokk(kFizetendo).lepteto->isEnabled());
    // Enter presses a dialog's default button, so this check stands for the key; the saving itself
    // is set off by a click.
    EXPECT_TRUE(w.mentes()->isDefault());
    QTest::mouseClick(w.mentes(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    // The entry booked above plus the two that saving adds.
    EXPECT_EQ(darab(g.hova), 3u);
    for (auto& s : warnings.shown()) ADD_FAILURE() << s.title << ": " << s.text;
}

// The net typed by keys is the net stored, or it is refused with a message: "1 234,5" is never
// 12 345, a text that is no number never 0.
TEST_F(AfaAblakok, FordafaTakesTheNetAsTypedOrRefusesIt) {
    tetel(nap(2014, 4, 2), false, "P", {sor("5400", 5, 10000, 0, 4)}, {{"sorszam", Value(Decimal(1))}});
    shell::ScriptedPrompter p;
    auto m = must(Fordafa::nyit({g.hova, 1, g.hova, g.hovape, g.ktar, 2014, false}, p));
    vat::fordafa w(*m);
    show_active(w);
    auto* netto = w.blokk(kFizetendo).netto;
    // Types as a user would: enters the field, selects the old text so the keys replace it, and
    // leaves with Tab, which makes the window take or refuse the value. Earlier warnings are
    // cleared first, so the count seen afterwards belongs to this text alone. Events are processed
    // so that focus changes have taken effect before the checks.
    auto type = [&](const char* text) {
        warnings.prompter.shown.clear();
        netto->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        netto->selectAll();
        QTest::keyClicks(netto, QString::fromUtf8(text));
        QTest::keyClick(netto, Qt::Key_Tab);
        QApplication::processEvents();
    };
    type("20 000");
    EXPECT_TRUE(warnings.shown().empty());
    EXPECT_EQ(m->blokk(kFizetendo).netto, Decimal(20000));
    // 20 000 × 27 % = 5 400.
    EXPECT_EQ(w.blokk(kFizetendo).afa->text().trimmed(), "5 400") << "the VAT follows the net";
    // Texts with a fraction, with a comma or a point, with and without a thousands space. Each
    // must give exactly one warning, leave the stored 20 000 alone and bring the focus back to the
    // field.
    for (const char* typed : {"1 234,5", "1234.5", "9,5"}) {
        SCOPED_TRACE(typed);
        type(typed);
        ASSERT_EQ(warnings.shown().size(), 1u);
        EXPECT_EQ(m->blokk(kFizetendo).netto, Decimal(20000)) << "refused, never another number";
        EXPECT_EQ(QApplication::focusWidget(), netto);
    }
    // Leaves an accepted text in the field, so the window is not torn down on a refused one.
    netto->setText(QStringLiteral("20 000"));
}

TEST_F(AfaAblakok, AfaoidoComputesOnRendezesAndClosesWithEsc) {
    tetel(nap(2014, 2, 3), true, "P", {sor("1100", 1, 1000, 270, 11)});
    tetel(nap(2014, 2, 9), false, "P", {sor("5100", 3, 400, 108, 11)});
    auto m = must(Afaoido::nyit(g.hova, g.hovas, dir, 2014));
    vat::afaoido w(m);
    show_active(w);
    // The window records its number in the shared globals, not in the fixture's g.
    EXPECT_EQ(shell::globals().hazon, 17);
    // Printing opens up once the sorting button has computed the rows.
    EXPECT_FALSE(w.nyomtatas()->isEnabled());
    // The starting date offered is that of the earliest entry booked.
    EXPECT_EQ(w.dattol()->datum()->text(), "2014.02.03");
    QTest::mouseClick(w.rendezes(), Qt::LeftButton);
    EXPECT_TRUE(w.nyomtatas()->isEnabled());
    // One row for 27 % and one for the total, as the rates without amounts are hidden.
    ASSERT_EQ(w.racs()->model()->rowCount(), 2);
    // 270 - 108 = 162, the VAT balance of the rate.
    EXPECT_EQ(cella(w.racs(), 0, 5), "162");
    EXPECT_EQ(cella(w.racs(), 1, 0), "ÖSSZESEN");
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    for (auto& s : warnings.shown()) ADD_FAILURE() << s.title << ": " << s.text;
}

TEST_F(AfaAblakok, Afaeves2ShowsTheBlocksAndTheBoxesChooseRows) {
    tetel(nap(2014, 3, 3), true, "P", {sor("1100", 1, 1000, 270, 11)});
    auto m = must(Afaeves2::nyit(g.hova, g.hovas, dir, 2014));
    // Filled before the window is built, as the test reads the row count right after showing it.
    must(m.feltolt());
    vat::afaeves2 w(m);
    show_active(w);
    int minden = w.racs()->model()->rowCount();
    // 3 × 23 = 69 rows: in each block ten pairs of base and VAT, a heading and two totals.
    EXPECT_EQ(minden, 3 * (2 * 10 + 3)) << "ten rates besides the exempt one";
    w.ures()->setChecked(false);
    EXPECT_LT(w.racs()->model()->rowCount(), minden);
    w.alap()->setChecked(false);
    w.afa()->setChecked(false);
    // Unchecking the second box while the first is already off switches the first one back on.
    EXPECT_TRUE(w.alap()->isChecked()) << "never both hidden";
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    for (auto& s : warnings.shown()) ADD_FAILURE() << s.title << ": " << s.text;
}

TEST_F(AfaAblakok, Afaeve04ComputesWhenShownAndSwitchesBlocks) {
    tetel(nap(2014, 3, 3), false, "P", {sor("5100", 3, 1000, 250, 1)});
    auto m = must(AfaevesRegi::nyit(RegiFajta::Afaeve04, g.hova, g.hovas, dir, 2014));
    shell::globals().osszhet = true;
    vat::afaeves w(m, false);
    show_active(w);
    // The test never calls szamol: the window computes on its own after it is shown, and the print
    // button becoming enabled marks the end of that.
    vexo::shell::testing::wait_until([&] { return w.nyomtatas()->isEnabled(); });
    EXPECT_EQ(shell::globals().hazon, 18);
    EXPECT_EQ(w.racs()->model()->rowCount(), 13);
    w.blokk()->setCurrentIndex(1);
    // QComboBox emits activated for a user's choice and not for setCurrentIndex, so the test has
    // to emit it itself.
    emit w.blokk()->activated(1);
    // Row 2 is March, counted from 0, in the expense block just chosen.
    EXPECT_EQ(cella(w.racs(), 2, 1), "1 000");
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    for (auto& s : warnings.shown()) ADD_FAILURE() << s.title << ": " << s.text;
}

TEST_F(AfaAblakok, AfalistaOpensFiltersWithF5AndSearches) {
    tetel(nap(2014, 1, 10), true, "P", {sor("1100", 1, 1000, 270, 11)}, {{"sorszam", Value(Decimal(1))}, {"szoveg", Value("Áru")}});
    tetel(nap(2014, 1, 12), false, "P", {sor("5100", 3, 500, 135, 11)}, {{"sorszam", Value(Decimal(2))}, {"szoveg", Value("Anyag")}});
    auto m = must(Afalista::epit({g.hova, g.hovas, g.hovap, dir, 2014, CollationKind::Hungarian}));
    vat::afalista w(m);
    show_active(w);
    EXPECT_EQ(w.racs()->model()->rowCount(), 2);
    // Expenses appear negative at first. Spaces are removed so that the check does not depend on
    // grouping or padding.
    EXPECT_EQ(cella(w.racs(), 1, 11).remove(' '), "-500");
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_TRUE(w.szukito()->isChecked());
    w.kianeg()->setChecked(false);
    EXPECT_FALSE(w.szukito()->isChecked()) << "the sign option applies the filter and closes it";
    // The same row with the sign option off: 500 instead of -500.
    EXPECT_EQ(cella(w.racs(), 1, 11).remove(' '), "500");
    QTest::keyClick(&w, Qt::Key_F6);
    EXPECT_TRUE(w.kereso()->isChecked());
    // Searches with nothing typed; the "Nincs találat!" message this may bring is let through at
    // the end of the test.
    w.kovetkezo();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    // The options dialog.
    shell::globals().ali = {true, false, false};
    vat::alikerd d;
    show_active(d);
    EXPECT_FALSE(d.kiegy()->isEnabled());
    d.masodik()->setChecked(true);
    EXPECT_TRUE(d.kiegy()->isEnabled());
    // The choice reaches the globals at once, before the dialog is closed.
    EXPECT_TRUE(shell::globals().ali[1]);
    d.kiegy()->setChecked(true);
    d.elso()->setChecked(true);
    d.masodik()->setChecked(true);
    // Going over to the first option and back clears the extra box, so an earlier tick does not
    // return with the second option.
    EXPECT_FALSE(d.kiegy()->isChecked());
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    for (auto& s : warnings.shown())
        if (s.text != "Nincs találat!") ADD_FAILURE() << s.title << ": " << s.text;
}

TEST_F(AfaAblakok, BoltiafaFillsAndComputes) {
    auto conf = must(table::Cursor::open("conf.dbf"));
    must(conf.go_top());
    must(conf.replace({{"bkb1", Value("5100")}, {"bke1", Value("1100")}, {"lambda", Value(Decimal(1))}}));
    tetel(nap(2014, 1, 5), false, "P", {sor("5100", 3, 100000, 27000, 11)});
    // Booked with code 4 and no VAT, so the 254 000 is a gross amount from which the VAT is still
    // to be worked out.
    tetel(nap(2014, 1, 6), true, "P", {sor("1100", 1, 254000, 0, 4)});
    auto m = must(Boltiafa::nyit({g.hova, g.hovas, g.hovape, g.ktar, 2014, dir}));
    vat::boltiafa w(m);
    show_active(w);
    // The buttons open in sequence: filling enables computing, and computing enables booking.
    EXPECT_FALSE(w.szamol()->isEnabled());
    EXPECT_FALSE(w.konyveles()->isEnabled());
    QTest::mouseClick(w.feltolt(), Qt::LeftButton);
    EXPECT_EQ(w.arbev()->text().trimmed(), "254 000");
    EXPECT_TRUE(w.szamol()->isEnabled());
    QTest::mouseClick(w.szamol(), Qt::LeftButton);
    // The VAT contained in a gross amount at 27 %: 254 000 × 27 / 127 = 54 000.
    EXPECT_EQ(w.fizado()->text().trimmed(), "54 000");
    EXPECT_TRUE(w.konyveles()->isEnabled());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    for (auto& s : warnings.shown()) ADD_FAILURE() << s.title << ": " << s.text;
}

TEST_F(AfaAblakok, AfasorrendSavesTheListsOrder) {
    auto m = must(Afasorrend::nyit("afak04.dbf"));
    vat::afasorrend w(m);
    show_active(w);
    ASSERT_GT(w.lista()->count(), 2);
    QString elso = w.lista()->item(0)->text();
    // takeItem hands the item over to the caller, and addItem gives it back to the list. The first
    // name thus moves to the end.
    auto* i = w.lista()->takeItem(0);
    w.lista()->addItem(i);
    QTest::keyClick(&w, Qt::Key_Return);
    // Return saves but leaves the window open; Esc closes it below.
    EXPECT_EQ(w.lista()->item(w.lista()->count() - 1)->text(), elso);
    // Saving also renews the order of the names in the shared globals, not just in the table.
    EXPECT_EQ(shell::globals().afanevtomb[size_t(w.lista()->count() - 1)], shell::ss(elso));
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    // The model lets go of the table before the test opens it again to see what was stored.
    m.bezar();
    auto a = must(table::Cursor::open("afak04.dbf", table::OpenMode::ReadOnly));
    // Records count from 1, so the record count is also the number of the last record, where the
    // moved name must now be.
    must(a.go_to(a.record_count()));
    // Character fields of a DBF are padded with spaces to their width, hence the trim.
    EXPECT_EQ(shell::text::trim(must(a.get("afanev")).text()), shell::ss(elso));
    for (auto& s : warnings.shown()) ADD_FAILURE() << s.title << ": " << s.text;
}

TEST_F(AfaAblakok, EachLayoutLaysOutItsRows) {
    tetel(nap(2014, 5, 2), true, "P", {sor("1100", 1, 1000, 270, 11)}, {{"sorszam", Value(Decimal(1))}});
    tetel(nap(2014, 5, 3), false, "P", {sor("5100", 3, 500, 125, 1)}, {{"sorszam", Value(Decimal(2))}});
    // The layouts are read from the source tree, not from the fixture's dir.
    auto dir_ = fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports";
    shell::ListVariables vars({{"idoszak", Value("2014.01.01 - 2014.12.31")}, {"kicsoda", Value("Teszt Kft.")},
                               {"kev", Value("2014")}, {"ali1", Value(true)}, {"ali2", Value(false)}});
    report::Context ctx;
    ctx.env.functions = &shell::shell_functions();
    // ctx keeps a pointer to vars, so vars has to live as long as documents are built with it.
    ctx.env.variables = &vars;
    // An ASSERT in a lambda leaves just the lambda, so after one bad layout the remaining ones are
    // still tried. The layout's name goes into the message to tell them apart.
    auto lay = [&](const char* nev, table::Cursor& c) {
        auto l = report::load_layout(dir_, nev);
        ASSERT_TRUE(l.ok()) << nev << ": " << l.error().message;
        auto doc = report::build_document(*l, c, ctx);
        ASSERT_TRUE(doc.ok()) << nev << ": " << doc.error().message;
        EXPECT_FALSE(doc->pages.empty()) << nev;
    };
    auto o = must(Afaoido::nyit(g.hova, g.hovas, dir, 2014));
    must(o.futtat(nap(2014, 1, 1), nap(2014, 12, 31)));
    lay("afaoido", o.munka());
    auto e = must(Afaeves2::nyit(g.hova, g.hovas, dir, 2014));
    must(e.feltolt());
    // Switches the working table to its print form, without headings, before either yearly layout
    // reads it.
    e.nyomtatashoz(true);
    lay("afaeveo05", e.munka());
    lay("afaeve05", e.munka());
    for (auto f : {RegiFajta::Afaeves, RegiFajta::Afaeve04}) {
        auto r = must(AfaevesRegi::nyit(f, g.hova, g.hovas, dir, 2014));
        must(r.szamol());
        // Chooses the first block after computing, so both layouts of the pair print the same
        // rows.
        r.blokk(0);
        lay(f == RegiFajta::Afaeves ? "afaeves" : "afaeve04", r.munka());
        lay(f == RegiFajta::Afaeves ? "afaeves2" : "afaeve042", r.munka());
    }
    auto l = must(Afalista::epit({g.hova, g.hovas, g.hovap, dir, 2014, CollationKind::Hungarian}));
    l.szur(AlistaSzuro::kezdo(g.afanevtomb, 2014));
    for (const auto& n : kAlistaNyomtatvanyok) {
        // A new copy of the filtered list for each layout, so nothing done to one cursor carries
        // over to the next.
        auto c = must(l.masolat());
        lay(n.minta, c);
    }
}
