// The windows of the cash book on the offscreen platform: each is opened, driven by its main
// keys and closed.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "cashbook/mgfordfel_view.h"
#include "cashbook/parbeszedek_view.h"
#include "cashbook/register.h"
#include "cashbook/rendez_view.h"
#include "cashbook/tetelurlap_view.h"
#include "shell/datumbev.h"
#include "shell/rendezjel.h"
#include "shell/sajcheckbox.h"
#include "shell/sajcombobox.h"
#include "shell/sajtextbox.h"
#include "ablakfixture.h"
#include "shell/tests/widgettest.h"
#include "urlapfixture.h"

using namespace vexo;
using namespace vexo::cashbook;
using namespace vexo::cashbook::testing;
using namespace vexo::shell::testing;

namespace {

class Ablakok : public UrlapTeszt {
protected:
    void SetUp() override {
        UrlapTeszt::SetUp();
        app();
    }
    shell::testing::CaughtWarnings warnings;
};

}  // namespace

// Enter in the VAT rate's list moves on to the net amount: the digits typed next are the amount,
// not a search of the rates.
TEST_F(Ablakok, EnterInTheVatRateMovesOnToTheAmount) {
    auto u = konyvbe2();
    cashbook::konyvbe2 w(*u);
    show_active(w);
    beir(w.rovat(1), "1100");
    w.afakod(1)->setFocus();
    ASSERT_TRUE(w.afakod(1)->hasFocus());
    const int kulcs = w.afakod(1)->currentIndex();
    QTest::keyClick(w.afakod(1), Qt::Key_Return);
    EXPECT_TRUE(w.netto(1)->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), "5000");
    EXPECT_EQ(w.afakod(1)->currentIndex(), kulcs);
    EXPECT_EQ(w.netto(1)->text().remove(' '), "5000");
    QTest::keyClick(&w, Qt::Key_Escape);
}

// The net amount is whole forints: a decimal typed into it, by keys, is refused with a message and
// the user stays in the box; it never becomes another amount (the digits joined).
TEST_F(Ablakok, ADecimalTypedIntoTheNetIsRefusedNeverJoined) {
    struct Case {
        const char* typed;
        int stored;  // -1: refused
    };
    const Case cases[] = {{"1 234,5", -1}, {"9,5", -1}, {"1234.5", -1}, {"1234,50", -1},
                          {"-0", 0},       {"1 234", 1234}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        warnings.prompter.shown.clear();
        auto u = konyvbe2();
        cashbook::konyvbe2 w(*u);
        show_active(w);
        beir(w.rovat(1), "1100");
        beir(w.netto(1), QString::fromUtf8(c.typed));
        if (c.stored < 0) {
            ASSERT_FALSE(warnings.shown().empty()) << "refused without a word; stored " << u->netto(1).to_string();
            EXPECT_NE(warnings.shown().back().text.find("egész szám"), std::string::npos) << warnings.shown().back().text;
            EXPECT_EQ(u->netto(1), Decimal(0));
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), w.netto(1)) << "the user stays in the box";
        } else {
            EXPECT_TRUE(warnings.shown().empty()) << warnings.shown().back().text;
            EXPECT_EQ(u->netto(1), Decimal(c.stored));
        }
        w.netto(1)->setText(QString());
        w.hide();
    }
}

// The VAT rates are offered as a Hungarian writes a rate, the per cent sign set off: "27 %",
// "7 % komp.", as every other rate of the program is shown.
TEST_F(Ablakok, TheVatRatesAreOfferedAsHungarianWritesThem) {
    auto u = konyvbe2();
    cashbook::konyvbe2 w(*u);
    show_active(w);
    QStringList rates;
    for (int i = 0; i < w.afakod(1)->count(); ++i) rates << w.afakod(1)->itemText(i);
    EXPECT_TRUE(rates.contains(QStringLiteral("27 %"))) << rates.join('|').toStdString();
    for (const QString& r : rates)
        for (qsizetype k = 1; k < r.size(); ++k) EXPECT_FALSE(r[k] == '%' && r[k - 1].isDigit()) << r.toStdString();
}

TEST_F(Ablakok, Konyvbe2BooksAnEntryWithTheKeyboardAndLeavesWithEsc) {
    auto u = konyvbe2();
    cashbook::konyvbe2 w(*u);
    show_active(w);
    EXPECT_EQ(w.windowTitle(), "Könyvelés - 1. tétel");
    EXPECT_FALSE(w.ment()->isEnabled());
    EXPECT_FALSE(w.rovat(2)->isEnabled());
    EXPECT_EQ(w.kiegyenlites()->text(), "Kiegy. &számla könyvelése");
    EXPECT_EQ(w.osa()->focusPolicy(), Qt::NoFocus) << "\"OSA\" is no tab stop here";
    beir(w.bizszam(), "SZ-0099");
    QTest::keyClick(w.bizszam(), Qt::Key_F4);
    EXPECT_EQ(w.bizszam()->text(), "SZ-0100");
    beir(w.rovat(1), "1100");
    EXPECT_EQ(w.fajta()->text(), "BEVÉTEL");
    EXPECT_EQ(w.szoveg()->text(), "Árbevétel");
    beir(w.brutto(1), "12700");
    EXPECT_EQ(w.netto(1)->text().remove(' '), "10000");
    EXPECT_TRUE(w.ment()->isEnabled());
    EXPECT_TRUE(w.rovat(2)->isEnabled());
    // A code that is not there: the message, and the box keeps the focus.
    beir(w.rovat(2), "9998");
    ASSERT_FALSE(p.shown.empty());
    EXPECT_EQ(p.shown.back().text, "Nem létező rovatszám!");
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.rovat(2));
    beir(w.rovat(2), "");
    p.shown.clear();
    EXPECT_EQ(w.ment()->text(), "&Mentés/Új tétel");
    w.ment()->click();  // Alt+M; the offscreen platform does not deliver mnemonics
    QApplication::processEvents();
    for (auto& s : p.shown) ADD_FAILURE() << s.title << ": " << s.text;
    EXPECT_EQ(darab(g.hova), 1u);
    EXPECT_EQ(w.windowTitle(), "Könyvelés - 2. tétel");
    EXPECT_EQ(egyenleg("P"), 12700);
    EXPECT_TRUE(w.isVisible()) << "the form waits for the next entry";
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(darab(g.hova), 1u);
}

// The settlement button names the mode: "Kiegy. számla könyvelése" (s) in normal mode, "Új
// számla könyvelése" (Ú) in bold red while an invoice is being settled.
TEST_F(Ablakok, Konyvbe2TheSettlementButtonNamesItsMode) {
    bank("B", "Bank");
    szamla(true, {sor("1100", 1, 1000, 270)});
    auto u = konyvbe2();
    cashbook::konyvbe2 w(*u);
    show_active(w);
    EXPECT_EQ(w.kiegyenlites()->text(), "Kiegy. &számla könyvelése");
    EXPECT_FALSE(w.kiegyenlites()->font().bold());
    u->valtozat().kiegyenlites_be(*u, 1);
    u->ertesit();
    EXPECT_EQ(w.kiegyenlites()->text(), "&Új számla könyvelése");
    EXPECT_TRUE(w.kiegyenlites()->font().bold());
    u->valtozat().kiegyenlites_be(*u, 0);
    u->ertesit();
    EXPECT_EQ(w.kiegyenlites()->text(), "Kiegy. &számla könyvelése");
    for (auto& s : p.shown) ADD_FAILURE() << s.title << ": " << s.text;
}

// Esc on an entry the user typed into asks before it is dropped (the question of the deletion
// warning is asked only for one with amounts, and only while that setting is on); an entry as it
// opened, and the next one after a save, close at once.
TEST_F(Ablakok, EscOnATypedEntryAsksBeforeDroppingIt) {
    g.bx[0] = false;
    {
        auto u = konyvbe2();
        cashbook::konyvbe2 w(*u);
        show_active(w);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible()) << "nothing typed: closed at once";
        EXPECT_TRUE(p.shown.empty());
    }
    for (const bool osszeggel : {false, true}) {
        SCOPED_TRACE(osszeggel);
        p.shown.clear();
        auto u = konyvbe2();
        cashbook::konyvbe2 w(*u);
        show_active(w);
        beir(w.bizszam(), "SZ-7");
        if (osszeggel) {
            beir(w.rovat(1), "1100");
            beir(w.brutto(1), "12700");
        }
        w.bizszam()->setFocus();
        QTest::keyClicks(w.bizszam(), "1");  // typed, not yet left
        const QString gepelt = w.bizszam()->text();
        p.answers = {false};
        QTest::keyClick(w.bizszam(), Qt::Key_Escape);
        ASSERT_FALSE(p.shown.empty());
        EXPECT_EQ(p.shown.back().text, "Elveti a módosításokat?");
        EXPECT_TRUE(w.isVisible()) << "No keeps the entry";
        EXPECT_EQ(w.bizszam()->text().toStdString(), gepelt.toStdString());
        p.answers = {true};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(darab(g.hova), 0u);
    }
    // With the warning on, an entry with amounts asks the warning's own question, once.
    g.bx[0] = true;
    p.shown.clear();
    auto u = konyvbe2();
    cashbook::konyvbe2 w(*u);
    show_active(w);
    beir(w.rovat(1), "1100");
    beir(w.brutto(1), "12700");
    p.answers = {true};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].text, "Biztosan kilép rögzítés nélkül?");
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Ablakok, Konyvmo2SavesOnceAndCloses) {
    tetel(nap(2014, 3, 5), false, "P", {sor("5100", 3, 1000, 270)}, {{"bizszam", Value("SZ-1")}, {"sorszam", Value(Decimal(1))}});
    auto u = konyvmo2(1);
    cashbook::konyvmo2 w(*u);
    show_active(w);
    EXPECT_EQ(w.windowTitle(), "Könyvelési tétel módosítása");
    EXPECT_EQ(w.fajta()->text(), "KIADÁS");
    EXPECT_EQ(w.brutto(1)->text().remove(' '), "1270");
    EXPECT_EQ(w.osa(), nullptr);
    EXPECT_EQ(w.kiegyenlites(), nullptr);
    beir(w.brutto(1), "2540");
    w.ment()->click();
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(szam(g.hova, 1, "netto1"), 2000);
    EXPECT_EQ(szam(g.hova, 1, "anyag_aru"), 2000);
    EXPECT_TRUE(shell::rendezes_kell(g.ktar));
}

TEST_F(Ablakok, RendezRunsAsItOpensAndClosesItself) {
    tetel(nap(2014, 3, 5), true, "P", {sor("1100", 1, 100, 0, 4)});
    tetel(nap(2014, 2, 1), true, "P", {sor("1100", 1, 200, 0, 4)});
    cashbook::rendez w({g.hova, g.hovape, g.ktar}, p);
    w.exec();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(szam(g.hova, 1, "netto1"), 200);
    EXPECT_EQ(szam(g.hova, 2, "penzegyenl"), 300);
    EXPECT_EQ(w.allapot()->text(), "Oszlopok újragöngyölítése...");
    EXPECT_TRUE(p.shown.empty());

    // Another user in the books: the message, nothing changed.
    auto masik = must(table::Cursor::open(g.hova));
    cashbook::rendez b({g.hova, g.hovape, g.ktar}, p);
    b.exec();
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].title, "HIBA");
    EXPECT_EQ(p.shown[0].text, kRendezFoglalt);
}

TEST_F(Ablakok, MgfordfelChecksThenSaves) {
    g.set_year(2014);
    std::vector<Value> mgft(15);
    mgft[1] = Value(Decimal(2));
    mgft[3] = Value(Decimal(2));  // a partner without a tax number
    mgft[6] = Value(nap(2014, 5, 2));
    mgft[10] = Value(Decimal(50000));
    mgft[12] = Value(Decimal(1));
    mgft[13] = Value(nap(2014, 5, 2));
    auto partner = must(table::Cursor::open(g.hovap));
    must(partner.set_order("partazon"));
    auto termekek = must(mg_termekek());
    ASSERT_EQ(termekek.size(), 9u);
    EXPECT_EQ(termekek[3].megnev, "Napraforgó-mag, törve is");
    Mgfordfel m(mgft, partner, 2014, p, termekek);
    mgfordfel w(m);
    show_active(w);
    EXPECT_EQ(gomb_feliratok(w), (QStringList{"&Mentés", "M&égsem"})) << "Mégsem's é: M is Mentés's";
    EXPECT_FALSE(w.adoszam()->isEnabled()) << "a known partner's number is not typed";
    w.termek()->setCurrentIndex(7);
    emit w.termek()->activated(7);
    EXPECT_EQ(w.vtsz()->text(), "1008 90 10");
    QTest::keyClick(w.mentes(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_FALSE(p.shown.empty());
    EXPECT_EQ(p.shown.back().text, "Az adószám kitöltése kötelező!");
    EXPECT_TRUE(w.isVisible());
    beir(w.partner(), "0");
    beir(w.adoszam(), "12345676242");
    w.mentes()->click();
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(mgft[11], Value(true));
    EXPECT_EQ(mgft[7], Value("Triticale"));
}

TEST_F(Ablakok, PartadoszmegadWritesTheTaxNumber) {
    auto m = must(Partadoszmegad::open(g.hovap, Decimal(2)));
    partadoszmegad w(*m, p);
    show_active(w);
    beir(w.adoszam(), "12345676242");
    w.mentes()->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(mezo(g.hovap, 2, "partadosz").text().substr(0, 13), "12345676-2-42");

    // A wrong check digit is asked about; No keeps the dialog open.
    auto m2 = must(Partadoszmegad::open(g.hovap, Decimal(3)));
    partadoszmegad w2(*m2, p);
    show_active(w2);
    beir(w2.adoszam(), "12345670242");
    p.answers = {false};
    w2.mentes()->click();
    EXPECT_TRUE(w2.isVisible());
    EXPECT_EQ(p.shown.back().title, "ADATHIBA!");
    QTest::keyClick(&w2, Qt::Key_Escape);
    EXPECT_FALSE(w2.isVisible());
}

TEST_F(Ablakok, KorrszamlaadatTakesARowAndOsaszalkivChoosesAnInvoice) {
    std::vector<KorrSor> sorok(1);
    sorok[0].bizszam = "SZ-77";
    sorok[0].kelt = nap(2014, 2, 1);
    sorok[0].t_afadat = nap(2014, 2, 3);
    sorok[0].nettossz = Decimal(1000);
    sorok[0].afaossz = Decimal(270);
    on_modal([](QWidget* d) {
        auto* k = static_cast<korrszamlaadat*>(d);
        k->atvesz(0);
        QTest::keyClick(k->mentes(), Qt::Key_Return);
    });
    auto adat = korrszamlaadat::run(sorok, KorrAdat{});
    ASSERT_TRUE(adat);
    EXPECT_EQ(adat->ebizszam, "SZ-77");
    EXPECT_EQ(adat->etelj, nap(2014, 2, 3));
    EXPECT_EQ(adat->eafa, Decimal(270));

    auto o = must(table::Cursor::open(g.ktar + "/osaszal.dbf"));
    must(o.append({{"bizszam", Value("OSA-1")}, {"netto", Value(Decimal(100))}, {"afa", Value(Decimal(0))}}));
    must(o.go_top());
    on_modal([](QWidget* d) { static_cast<osaszalkiv*>(d)->kivalaszt()->click(); });
    auto v = osaszalkiv::run(o);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->recno, 1u);
    EXPECT_TRUE(v->mentes);
}

TEST(Regisztracio, TheCashBookFormsAreThereByName) {
    shell::FormRegistry r;
    register_cashbook_forms(r);
    for (const char* nev : {"konyvbe2", "konyvmo2", "rendez", "partadoszmegad", "mgfordfel", "mgfordfel15", "mgfordfel17"})
        EXPECT_TRUE(r.has(nev)) << nev;
}
