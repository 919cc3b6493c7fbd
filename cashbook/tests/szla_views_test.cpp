// The windows of the unpaid invoices on the offscreen platform: each is opened, driven by its
// main keys and closed.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <gtest/gtest.h>

#include "cashbook/datmegad_view.h"
#include "cashbook/register.h"
#include "cashbook/szlalevexo_view.h"
#include "cashbook/szlalike_view.h"
#include "cashbook/tetelurlap_view.h"
#include "shell/datumbev.h"
#include "shell/sajcheckbox.h"
#include "shell/sajtextbox.h"
#include "ablakfixture.h"
#include "shell/tests/widgettest.h"
#include "szlafixture.h"

using namespace vexo;
using namespace vexo::cashbook;
using namespace vexo::cashbook::testing;
using namespace vexo::shell::testing;

namespace {

class SzlaAblakok : public SzamlaTeszt {
protected:
    void SetUp() override {
        SzamlaTeszt::SetUp();
        app();
        conf({{"abnap08", Value(Decimal(15))}});
        g.bx[6] = true;
    }
    CaughtWarnings warnings;
};

}  // namespace

TEST_F(SzlaAblakok, Szlabev2StoresAnInvoiceWithTheKeyboard) {
    auto u = szlabev2();
    cashbook::szlabev2 w(*u);
    show_active(w);
    EXPECT_EQ(w.windowTitle(), "Könyvelés - 1. tétel");
    EXPECT_EQ(w.ment()->text(), "&Mentés/Új tétel");
    ASSERT_NE(w.osa(), nullptr);
    EXPECT_EQ(w.osa()->focusPolicy() & Qt::TabFocus, Qt::TabFocus) << "\"OSA\" is a tab stop here";
    ASSERT_NE(w.kelt(), nullptr);
    ASSERT_NE(w.puafas(), nullptr);
    EXPECT_TRUE(w.afaesed()->isEnabled());
    beir(w.datum()->datum(), "2014.06.30");
    beir(w.telj()->datum(), "2014.03.10");
    EXPECT_EQ(w.datum()->datum()->text(), "2014.03.10") << "leaving the performance date sets the payment due date";
    beir(w.bizszam(), "V-1");
    beir(w.rovat(1), "1100");
    EXPECT_EQ(w.afaesed()->datum()->text(), "2014.03.25");
    beir(w.brutto(1), "12700");
    w.ment()->click();
    QApplication::processEvents();
    for (auto& s : p.shown) ADD_FAILURE() << s.title << ": " << s.text;
    EXPECT_EQ(darab(g.hovas), 1u);
    EXPECT_EQ(w.windowTitle(), "Könyvelés - 2. tétel");
    EXPECT_EQ(QApplication::focusWidget(), w.kelt()->datum());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(darab(g.hovas), 1u);
}

TEST_F(SzlaAblakok, Szlamod2SavesOnceAndCloses) {
    uint32_t r = szamla(g.hovas, false, {sor("5100", 3, 1000, 270)}, nap(2014, 3, 10));
    auto u = szlamod2(false, r);
    cashbook::szlamod2 w(*u);
    show_active(w);
    EXPECT_EQ(w.windowTitle(), "Kiegyenlítetlen számlák módosítása");
    EXPECT_EQ(w.ment()->text(), "&Mentés");
    EXPECT_EQ(w.osa(), nullptr);
    beir(w.brutto(1), "2540");
    w.ment()->click();
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(szam(g.hovas, r, "netto1"), 2000);
}

TEST_F(SzlaAblakok, DatmegadRefusesThenReturnsTheDate) {
    auto pb = must(table::Cursor::open(g.hovape));
    Kiegyenlitesi k;
    k.datix2 = nap(2014, 5, 20);
    k.bevex = true;
    k.penzkodx = "B";
    k.brutto = Decimal(1000);
    g.rtlehet = false;
    Datmegad m(g, p, forms.registry, pb, k, nap(2014, 5, 10));
    datmegad w(m);
    show_active(w);
    EXPECT_EQ(w.windowTitle(), "Dátum megadása");
    EXPECT_EQ(gomb_feliratok(w), (QStringList{"&Tovább", "&Mégsem"}));
    EXPECT_EQ(w.afaesed()->datum()->text(), "2014.05.10");
    EXPECT_EQ(w.penznev()->text(), "Bank");
    EXPECT_FALSE(w.reszfizetes()->isEnabled());
    EXPECT_FALSE(w.befolyt()->isEnabled());
    beir(w.datum()->datum(), "2015.01.02");
    w.tovabb()->click();
    QApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
    ASSERT_FALSE(p.shown.empty());
    EXPECT_EQ(p.shown.back().text, "Hibás dátum! A könyvelési év 2014.01.01-től 2014.12.31-ig tart.");
    beir(w.datum()->datum(), "2014.05.25");
    EXPECT_EQ(w.afaesed()->datum()->text(), "2014.05.20");
    p.shown.clear();
    w.datum()->datum()->setFocus();
    QTest::keyClick(w.datum()->datum(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(w.isVisible()) << "Enter in a box moves to the next one";
    EXPECT_EQ(QApplication::focusWidget(), w.bizszam());
    QTest::keyClick(w.tovabb(), Qt::Key_Return);
    QApplication::processEvents();
    for (auto& s : p.shown) ADD_FAILURE() << s.title << ": " << s.text;
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(g.datix, nap(2014, 5, 25));
}

TEST_F(SzlaAblakok, SzlalikeNarrowsAsTheUserTypesAndChoosesInPickerMode) {
    szamla(g.hovas, true, {sor("1100", 1, 100, 27)}, nap(2014, 3, 1), {}, "AB-1");
    uint32_t b = szamla(g.hovas, false, {sor("5100", 3, 100, 27)}, nap(2014, 4, 1), {{"cegnev", Value("Béta")}}, "X-2");
    auto l = must(Szamlalista::open(szlalike_leiras(), g, p, {}, true));
    SzamlaListaAblak w(*l);
    show_active(w);
    EXPECT_EQ(w.windowTitle(), "Kiegyenlítetlen számlák listája");
    EXPECT_EQ(w.racs_modell()->rowCount(), 2);
    EXPECT_EQ(w.racs_modell()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "ÁFA esed.");
    EXPECT_EQ(w.racs_modell()->data(w.racs_modell()->index(1, 5), Qt::DisplayRole).toString(), "Béta - Számla");
    EXPECT_EQ(w.racs_modell()->data(w.racs_modell()->index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 128));
    // Every column in view without scrolling, unless the screen is narrower.
    const int kepernyo = w.screen()->availableGeometry().width();
    EXPECT_TRUE(w.racs()->horizontalHeader()->length() <= w.racs()->viewport()->width() || w.width() == kepernyo)
        << w.racs()->horizontalHeader()->length() << " " << w.racs()->viewport()->width() << " " << kepernyo;
    // The text ("Szöveg") takes the spare width, not the gross amount that stands last: the text
    // is whole, and the amount's column no wider than a number's needs.
    QHeaderView* fej = w.racs()->horizontalHeader();
    EXPECT_GE(fej->sectionSize(5), static_cast<QAbstractItemView*>(w.racs())->sizeHintForColumn(5));
    EXPECT_GT(fej->sectionSize(5), fej->sectionSize(9));
    w.szukites()->setFocus();
    QTest::keyClicks(w.szukites(), "x-");
    QApplication::processEvents();
    EXPECT_EQ(w.racs_modell()->rowCount(), 1);
    EXPECT_TRUE(w.konyveles()->isEnabled());
    QTest::keyClick(w.racs(), Qt::Key_Return);
    w.konyveles()->click();
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.eredmeny(), b);
}

TEST_F(SzlaAblakok, Szlalik2ListsTheSettledInvoicesAndLeavesWithEsc) {
    szamla(g.hovaks, true, {sor("1100", 1, 100, 27)}, nap(2014, 3, 1), {{"afaesed", Value(nap(2014, 3, 9))}});
    auto l = must(Szamlalista::open(szlalik2_leiras(), g, p, {}, false));
    SzamlaListaAblak w(*l);
    show_active(w);
    EXPECT_EQ(w.windowTitle(), "Kiegyenlített számlák listája");
    EXPECT_EQ(w.konyveles(), nullptr);
    EXPECT_EQ(w.racs_modell()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "Kiegyenlítve");
    EXPECT_FALSE(w.racs_modell()->flags(w.racs_modell()->index(0, 3)) & Qt::ItemIsEditable);
    EXPECT_EQ(w.datumfajta()->itemText(3), "Kiegyenlítve");
    w.vevo()->click();
    QApplication::processEvents();
    EXPECT_EQ(w.racs_modell()->rowCount(), 0);
    EXPECT_FALSE(w.nyomtatas()->isEnabled());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(SzlaAblakok, SzlalevexoStartsWithoutAFileAndLeavesWithEsc) {
    auto rov = must(table::Cursor::open("rovatok.dbf"));
    must(rov.append({{"rovatszam", Value("1")}, {"rovatnev", Value("Értékesítés árbevétele")}, {"oszlop", Value(Decimal(1))}}));
    auto m = must(Szlalevexo::open(g, p, forms.registry, [this] { return std::optional<std::filesystem::path>(dir); }));
    szlalevexo w(*m);
    show_active(w);
    EXPECT_EQ(w.windowTitle(), "Számlák automatikus lekönyvelése");
    EXPECT_FALSE(w.konyveles()->isEnabled());
    EXPECT_FALSE(w.rovat()->isEnabled());
    EXPECT_EQ(w.rovat()->text(), "1");
    w.kivalaszt()->click();
    QApplication::processEvents();
    ASSERT_FALSE(p.shown.empty());
    EXPECT_EQ(p.shown.back().text, kNincsKszamlak);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST(SzlaRegisztracio, TheInvoiceFormsAreThereByName) {
    shell::FormRegistry r;
    register_cashbook_forms(r);
    for (const char* nev : {"szlabev2", "szlamod2", "szlalike", "szlalik2", "szlalevexo"}) EXPECT_TRUE(r.has(nev)) << nev;
}
