// The query windows on the offscreen platform: the parameterised list, the per-partner summary
// and the balance sheet, each opened, driven by its main key and closed.
#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QPointer>
#include <QTableView>
#include <gtest/gtest.h>

#include "cashbook/afalike2_view.h"
#include "cashbook/feltetel_view.h"
#include "cashbook/merleg_view.h"
#include "cashbook/partnerossz_view.h"
#include "cashbook/register.h"
#include "platform/table/structure.h"
#include "shell/datumint.h"
#include "shell/gridmodel.h"
#include "shell/sajtextbox.h"
#include "shell/tests/widgettest.h"
#include "nyomatfixture.h"
#include "urlapfixture.h"

using namespace vexo;
using namespace vexo::cashbook;
using namespace vexo::cashbook::testing;
using namespace vexo::shell::testing;

namespace {

// The windows take part of their state from shell::globals(), not from an argument, so the
// fixture's g is copied there before any window is built. The warnings member catches the message
// boxes, which would otherwise wait for a user.
class Lekerdezesek : public UrlapTeszt {
protected:
    void SetUp() override {
        UrlapTeszt::SetUp();
        app();
        shell::globals() = g;
    }
    // Reads the text the grid would show, without its alignment blanks, so the checks cover the
    // formatting as well as the value.
    static QString cella(QAbstractItemModel* m, int r, int c) { return m->index(r, c).data().toString().trimmed(); }
    shell::testing::CaughtWarnings warnings;
};

}  // namespace

TEST_F(Lekerdezesek, Afalike2TotalsTheRowsShownAndLeavesWithEsc) {
    // The list has one row for each line of an entry, not for each entry: two from this income,
    // one from the expense and one from the invoice make four.
    tetel(nap(2014, 2, 3), true, "P", {sor("1100", 1, 12000, 3240), sor("1200", 1, 1000, 0, 4)});
    tetel(nap(2014, 2, 4), false, "P", {sor("5100", 3, 2000, 540)});
    szamla(false, {sor("5100", 3, 300, 81)});
    auto m = must(Afalike2::nyit({g.hova, g.hovas, fs::current_path(), g.ev, CollationKind::Hungarian}));
    must(m.feltolt());
    afalike2 w(m, must(FeltetMezok::olvas("feltet.dbf")), fs::current_path());
    show_active(w);
    QTableView* racs = w.racs();
    ASSERT_EQ(racs->model()->rowCount(), 4);
    EXPECT_EQ(cella(racs->model(), 3, 0), "");  // the invoice: no sequence number
    QTest::mouseClick(w.osszesen(), Qt::LeftButton);
    ASSERT_FALSE(warnings.shown().empty());
    EXPECT_EQ(warnings.shown().back().title, "Összesen");
    // Expenses count as negative while the sign switch is on: net 12000 + 1000 - 2000 - 300 =
    // 10700, VAT 3240 - 540 - 81 = 2619, gross 13319.
    EXPECT_EQ(warnings.shown().back().text,
              "Tételek száma:\t4 db\n\nNettó összesen:\t10700,- Ft\nÁFA   összesen:\t2619,- Ft\nBruttó összesen:\t13319,- Ft");
    // The sign switch off: expenses positive.
    w.elojel()->setChecked(false);
    // With the switch off the same rows add up as 12000 + 1000 + 2000 + 300 = 15300.
    QTest::mouseClick(w.osszesen(), Qt::LeftButton);
    EXPECT_NE(warnings.shown().back().text.find("Nettó összesen:\t15300,- Ft"), std::string::npos);
    // A click on "Nettó" orders by it; the heading turns bold.
    racs->horizontalHeader()->sectionClicked(11);
    // The order is by value: as text, 1000 would come before 300. It also follows the switch,
    // since with signs on the lowest net would be -2000.
    EXPECT_EQ(cella(racs->model(), 0, 11), "300");
    EXPECT_TRUE(racs->model()->headerData(11, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    QTest::keyClick(racs, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(shell::globals().hazon, 1);
}

TEST_F(Lekerdezesek, PartnerosszCollectsOnRendezesAndFollowsThePartner) {
    {
        auto p = must(table::Cursor::open(g.hovap));
        // Alfa is marked as KATA and has only income, Béta is not marked and has only an expense.
        // Mode 3 at the end of the test relies on this split.
        must(p.append({{"partazon", Value(Decimal(901))}, {"partnev", Value("Alfa")}, {"kataspart", Value(true)}}));
        must(p.append({{"partazon", Value(Decimal(902))}, {"partnev", Value("Béta")}}));
    }
    tetel(nap(2014, 2, 3), true, "P", {sor("1100", 1, 1000001, 0, 4)}, {{"cegkod", Value(Decimal(901))}, {"bizszam", Value("A1")}});
    tetel(nap(2014, 2, 4), false, "P", {sor("5100", 3, 5000, 0, 4)}, {{"cegkod", Value(Decimal(902))}, {"bizszam", Value("B1")}});
    auto m = must(Partnerossz::nyit({g.hova, g.hovas, g.hovap, CollationKind::Hungarian}));
    // The 2021 given here sets the caption of the export button, while the period chooser goes by
    // the globals' year.
    partnerossz w(m, 2021);
    show_active(w);
    ASSERT_NE(w.k102(), nullptr);
    EXPECT_EQ(w.k102()->text(), QStringLiteral("21K102 &exportálás"));
    EXPECT_FALSE(w.k102()->isEnabled());
    EXPECT_EQ(w.partnerek()->model()->rowCount(), 0);  // empty until the first "Rendezés"
    // The period chooser follows the program's year (2014 here): the whole year at opening.
    EXPECT_EQ(w.idoszak()->period().tol, nap(2014, 1, 1));
    QTest::keyClick(w.partnerek(), Qt::Key_Return);  // Enter presses "Rendezés"
    ASSERT_EQ(w.partnerek()->model()->rowCount(), 2);
    EXPECT_EQ(cella(w.partnerek()->model(), 0, 0), "Alfa");
    EXPECT_EQ(w.partnerek()->model()->index(0, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(cella(w.tetelek()->model(), 0, 0), "A1");
    // Moving the current row in the partner grid refills the entry grid below it, with no new
    // "Rendezés".
    w.partnerek()->setCurrentIndex(w.partnerek()->model()->index(1, 0));
    EXPECT_EQ(cella(w.tetelek()->model(), 0, 0), "B1");
    EXPECT_EQ(w.tetelek()->model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 128));
    // Mode 3: the boxes disabled, the date heading changes, and the K102 export is enabled.
    w.mod()->button(3)->click();
    EXPECT_FALSE(w.konyvelesi()->isEnabled());
    EXPECT_EQ(w.tetelek()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Kiegyenlítés"));
    QTest::mouseClick(w.rendezes(), Qt::LeftButton);
    // The export is enabled by the mode 3 run itself, even though that run yields no partner.
    EXPECT_TRUE(w.k102()->isEnabled());
    EXPECT_FALSE(w.kata()->isEnabled());
    EXPECT_EQ(w.partnerek()->model()->rowCount(), 0);  // Alfa is KATA but has no expense
    QTest::keyClick(w.partnerek(), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Lekerdezesek, MerlegComputesOnACellMoveAndAsksOnLeaving) {
    {
        // The test's own three lines in place of the shipped template's.
        auto z = must(table::Cursor::open("merletal.dbf", table::OpenMode::Exclusive));
        must(table::zap(z));
    }
    {
        auto c = must(table::Cursor::open("merletal.dbf"));
        must(c.append({{"megnev", Value("Pénzeszközök")}}));
        must(c.append({{"megnev", Value("Követelések")}}));
        must(c.append({{"megnev", Value("Összesen")}, {"keplet", Value("1/+01+02")}}));
    }
    shell::ScriptedPrompter kerdes;
    kerdes.answers = {false};  // "Elmentsem a mérleget?" No
    auto m = std::make_unique<Merleg>(must(Merleg::nyit(fs::path(g.hova).parent_path(), fs::current_path())));
    // The window is created with new because WA_DeleteOnClose deletes it when it closes; an object
    // on the stack would be destroyed twice. The QPointer turns null at the deletion and so proves
    // it.
    auto* w = new merleg(std::move(m), nullptr, &kerdes);
    QPointer<merleg> p(w);
    w->setAttribute(Qt::WA_DeleteOnClose);
    show_active(*w);
    EXPECT_FALSE(w->isModal());
    QTableView* racs = w->racs(MerlegLap::Merleg);
    ASSERT_EQ(racs->model()->rowCount(), 3);
    EXPECT_TRUE(racs->model()->index(2, 2).data(Qt::FontRole).value<QFont>().bold());
    // The cell has to be current before the write, because the calculation is started by leaving
    // it. The write goes through the model and no cell editor is opened.
    racs->setCurrentIndex(racs->model()->index(0, 4));
    ASSERT_TRUE(w->modell(MerlegLap::Merleg).write(0, 4, Value(Decimal(700))));
    EXPECT_EQ(cella(racs->model(), 2, 4), "0");  // nothing computed while the cell stays
    racs->setCurrentIndex(racs->model()->index(1, 4));
    EXPECT_EQ(cella(racs->model(), 2, 4), "700");
    QTest::mouseClick(w->feltolt(), Qt::LeftButton);  // no action
    EXPECT_EQ(cella(racs->model(), 2, 4), "700");
    QTest::keyClick(racs, Qt::Key_Escape);
    // No event loop runs in the test, so the deferred deletion is delivered by hand; without this
    // p would still point to the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());
    ASSERT_EQ(kerdes.shown.size(), 1u);
    EXPECT_EQ(kerdes.shown[0].title, "Mérleg mentés");
    EXPECT_EQ(kerdes.shown[0].text, "Elmentsem a mérleget?");
    // Answered No: nothing typed was kept.
    auto ujra = must(Merleg::nyit(fs::path(g.hova).parent_path(), fs::current_path()));
    EXPECT_TRUE(ujra.sorok(MerlegLap::Merleg)[0].targyev.is_zero());
}

// The three layouts of these windows lay out their tables and print their figures.
TEST_F(Lekerdezesek, TheLayoutsPrintTheirRows) {
    {
        auto p = must(table::Cursor::open(g.hovap));
        // The ampersand in the name must reach the printed page as it is, both in a table row and
        // in the heading passed as idoszak2.
        must(p.append({{"partazon", Value(Decimal(901))}, {"partnev", Value("Alfa & Társa")}, {"partadosz", Value("11111111-1-11")}}));
    }
    tetel(nap(2014, 3, 31), true, "P", {sor("1100", 1, 1234567, 333333)},
          {{"cegkod", Value(Decimal(901))}, {"bizszam", Value("SZ-1")}, {"szoveg", Value("Eladás")}});
    tetel(nap(2014, 4, 1), false, "P", {sor("5100", 3, 1000, 270)}, {{"cegkod", Value(Decimal(901))}, {"bizszam", Value("B-2")}});
    auto a = must(Afalike2::nyit({g.hova, g.hovas, fs::current_path(), g.ev, CollationKind::Hungarian}));
    // The rows are filled first and oldalak() is called on them before the list is printed.
    must(a.feltolt());
    must(a.oldalak());
    std::string s = nyomat("paramlis", a.lista(), {{"fejlec", Value("Próba lista")}});
    // The income prints as 1 234 567 + 333 333 = 1 567 900 and the expense with a minus. The last
    // group is their total: 1 234 567 - 1 000 = 1 233 567 net and 1 567 900 - 1 270 = 1 566 630
    // gross.
    nyomatban(s, {"|Próba lista|", "|SZ-1|", "|1 234 567|333 333|1 567 900|", "|-1 000|-270|-1 270|", "|1 233 567|333 063|1 566 630|"});

    auto p = must(Partnerossz::nyit({g.hova, g.hovas, g.hovap, CollationKind::Hungarian}));
    PartnerosszKeres k;
    k.tol = nap(2014, 1, 1);
    k.ig = nap(2014, 12, 31);
    must(p.rendez(k));
    std::vector<std::pair<std::string, Value>> v = {{"focim", Value("PARTNERENKÉNTI ÖSSZESÍTŐ")},
                                                    {"idoszak", Value("2014.01.01-2014.12.31")},
                                                    {"idoszak2", Value("Alfa & Társa (11111111-1-11)")}};
    s = nyomat("tetafapartner", p.partnerek(), v);
    // Here income and expense have columns of their own, each with a count, so the expense prints
    // without a minus, unlike in the list above.
    nyomatban(s, {"|PARTNERENKÉNTI ÖSSZESÍTŐ|", "2014.01.01-2014.12.31", "|Alfa & Társa|11111111-1-11|1|1 234 567|333 333|1 567 900|1|1 000|270|1 270|"});
    s = nyomat("tetafaszamlresz", p.tetelek(), v);
    nyomatban(s, {"|Alfa & Társa (11111111-1-11)|", "|SZ-1|Eladás|2014.03.31|bevétel|1 234 567|", "|B-2|", "|kiadás|1 000|270|1 270|"});
}

// Uses no fixture: registering the forms and looking up their names needs neither books nor a
// window.
TEST(LekerdezesUrlapok, TheMenuBarsAndTheDialogsFindTheirFormsByName) {
    shell::FormRegistry r;
    register_cashbook_forms(r);
    for (const char* nev : {"afalike2", "partnerossz", "merleg", "feltment", "feltbet"}) EXPECT_TRUE(r.has(nev)) << nev;
    EXPECT_TRUE(r.has("partnerossz22")) << "the year 2022 opens the same summary";
}

TEST_F(Lekerdezesek, FeltetelBuildsFromItsLinesAndStoresTheState) {
    tetel(nap(2014, 2, 3), true, "P", {sor("1100", 1, 1000, 270)});
    tetel(nap(2014, 2, 4), false, "P", {sor("5100", 3, 2000, 540)});
    auto m = must(Afalike2::nyit({g.hova, g.hovas, fs::current_path(), g.ev, CollationKind::Hungarian}));
    must(m.feltolt());
    auto mezok = must(FeltetMezok::olvas("feltet.dbf"));
    // The field numbers start at 1, and 1 is also what remains when "rovat" is not found. The
    // ASSERT_GT below therefore catches a missing field as well.
    int rovat = 1;
    for (int i = 1; i <= mezok.db(); ++i)
        if (mezok.mezo(i).mezo == "rovat") rovat = i;
    ASSERT_GT(rovat, 1);
    FeltetelKornyezet k;
    k.data_folder = fs::current_path();
    // The dialog's settings hold plain pointers to mezok and to the schema of m's list, so both
    // objects have to outlive the dialog.
    k.mezok = &mezok;
    k.afakodok = m.afakodok();
    k.lista = &m.lista().schema();
    bool torolve = false;
    k.torles = [&] { torolve = true; };
    feltetel w(k);
    show_active(w);
    EXPECT_FALSE(w.mezo(2)->isEnabled());
    // The kEs and kVege constants count from 1 and the combo box from 0, hence the minus 1; the
    // same holds for the field number.
    w.kapcsolo(1)->setCurrentIndex(kEs - 1);
    EXPECT_TRUE(w.mezo(2)->isEnabled());  // "ÉS" opens the next line
    w.kapcsolo(1)->setCurrentIndex(kVege - 1);
    w.mezo(1)->setCurrentIndex(rovat - 1);
    w.ertek(1)->setFocus();
    QTest::keyClicks(w.ertek(1), "51");
    // The box sets a switch that lives outside the dialog, as exact_switch() shows. It is turned
    // off again because "51" has to match 5100 by its beginning.
    w.pontosan()->setChecked(true);
    EXPECT_TRUE(expr::exact_switch());
    w.pontosan()->setChecked(false);
    QTest::mouseClick(w.torles(), Qt::LeftButton);
    EXPECT_TRUE(torolve);  // the caller's condition lifted at once
    EXPECT_EQ(w.mezo(1)->currentIndex(), 0);
    // "Törlés" put the line back to the first field, so the condition is entered a second time.
    w.mezo(1)->setCurrentIndex(rovat - 1);
    w.ertek(1)->setFocus();
    QTest::keyClicks(w.ertek(1), "51");
    EXPECT_TRUE(w.szukit()->isDefault());
    QTest::mouseClick(w.szukit(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    ASSERT_TRUE(w.eredmeny().has_value());
    // The dialog only builds the condition; the caller applies it to its list.
    must(m.szukit(*w.eredmeny()));
    EXPECT_EQ(must(m.osszesen()).db, 1);  // the 5100 line only
    auto a = must(feltutme_olvas(fs::current_path()));
    // The stored state keeps the field number counted from 1, not the index of the combo box.
    EXPECT_EQ(a.allapot.sorok[0].mezo, rovat);
    EXPECT_EQ(a.allapot.sorok[0].ertek, "51");
}

TEST_F(Lekerdezesek, FeltmentAndFeltbetSaveLoadAndDelete) {
    feltment f;
    show_active(f);
    EXPECT_FALSE(f.tovabb()->isEnabled());
    QTest::keyClicks(f.nev(), "   ");
    EXPECT_FALSE(f.tovabb()->isEnabled());  // blanks only: nothing to save under
    QTest::keyClicks(f.nev(), "Anyag");
    EXPECT_TRUE(f.tovabb()->isEnabled());
    QTest::mouseClick(f.tovabb(), Qt::LeftButton);
    // Blanks alone do not enable the button, but leading blanks before a real name are returned
    // with it, not trimmed.
    EXPECT_EQ(f.eredmeny(), "   Anyag");
    FeltetelAllapot a;
    a.bevkia = 3;
    // The returned number identifies the set. It is needed because a name may be saved twice, and
    // bevkia 3 marks this set for the last check.
    const uint32_t elso = must(feltment_ment(fs::current_path(), "Anyag", a));
    (void)must(feltment_ment(fs::current_path(), "Anyag", FeltetelAllapot::alap()));  // a second set of one name
    (void)must(feltment_ment(fs::current_path(), "Bér", FeltetelAllapot::alap()));
    feltbet b(fs::current_path(), Collation::get(CollationKind::Hungarian));
    show_active(b);
    ASSERT_EQ(b.lista()->count(), 3);
    EXPECT_EQ(b.lista()->item(0)->text(), QStringLiteral("Anyag"));
    EXPECT_EQ(b.lista()->item(2)->text(), QStringLiteral("Bér"));
    b.lista()->setCurrentRow(2);
    QTest::mouseClick(b.torles(), Qt::LeftButton);  // deleted at once, no question
    EXPECT_EQ(b.lista()->count(), 2);
    b.lista()->setCurrentRow(0);
    QTest::mouseClick(b.tovabb(), Qt::LeftButton);
    // The result is the number of the set and not its row or name, so the first of the two "Anyag"
    // sets can be told from the second.
    EXPECT_EQ(b.eredmeny(), elso);
    EXPECT_EQ(must(feltment_olvas(fs::current_path(), elso)).allapot.bevkia, 3);
}
