// The pension windows on the offscreen platform: each is opened, driven by its main key and closed.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

#include "fixture.h"
#include "shell/hordozo.h"
#include "pension/mnypbev_view.h"
#include "pension/mnypflop_view.h"
#include "pension/nyenyi_view.h"
#include "pension/nyplista_view.h"
#include "pension/nypenztk.h"
#include "shell/torzs_view.h"
#include "pension/tagdij0300_view.h"
#include "shell/sajtextbox.h"
#include "shell/filedialog.h"
#include "shell/tests/widgettest.h"

using namespace vexo;
using namespace vexo::pension;
using namespace vexo::pension::test;
using namespace vexo::shell::testing;

namespace {

struct Szamlalo {
    std::vector<std::string> layoutok;
    Mnypbev::Nyomtato nyomtato() {
        return [this](const std::string& l, table::Cursor&, const shell::ListVariables&, const shell::Aliases&) -> Status {
            layoutok.push_back(l);
            return {};
        };
    }
};

// Books of 2006 with one fund and its one member paid in March.
void egy_tag(Konyvek& k) {
    k.beallitas("berbea06", {{"nyj2", D(8)}});
    k.nyp("1111", "Első Pénztár", "11773016-01234567");
    k.alkalm({{"sorsz", D(1)}, {"nev", Value("Ács Anna")}, {"tajszam", Value("123456788")}, {"mnykod", Value("1111")},
              {"nypjc", Value("00")}, {"nypjv06", Value("20")}});
    k.ber("ber.dbf", {{"sorsz", D(1)}, {"ho", D(3)}, {"nev", Value("Ács Anna")}, {"anyugjar2", D(100000)},
                      {"nyugjar2", D(8000)}, {"makiegsz", D(0)}, {"bruttober", D(100000)}});
}

}  // namespace

// The return of 2006: the month chosen shows its fund and members; "0100" prints; Esc closes.
TEST(NyugdijAblakok, Mnypbev06ShowsTheMonthAndPrints) {
    app();
    Konyvek k(2006);
    shell::globals().set_year(2006);
    egy_tag(k);
    Szamlalo sz;
    auto m = Mnypbev::nyit(mnypbev06(), {k.g, k.p, k.dir, nap(2006, 4, 10), sz.nyomtato(), {}, {}});
    ASSERT_TRUE(m) << m.error().message;
    shell::ScriptedFileDialog fajlok;
    shell::MappaHordozo hordozo;
    mnypbev_ablak w(std::move(*m), {&fajlok, &hordozo, {}});
    show_active(w);
    EXPECT_EQ(w.penztarak()->model()->rowCount(), 0);
    w.honap()->setCurrentIndex(2);
    emit w.honap()->activated(2);
    ASSERT_EQ(w.penztarak()->model()->rowCount(), 1);
    EXPECT_EQ(w.tagok()->model()->rowCount(), 1);
    EXPECT_EQ(w.tagok()->model()->index(0, 0).data().toString(), QStringLiteral("Ács Anna"));
    k.p.choices = {1};  // one copy
    QTest::mouseClick(w.gomb("b0100"), Qt::LeftButton);
    ASSERT_EQ(sz.layoutok.size(), 1u);
    EXPECT_EQ(sz.layoutok[0], "20060100");
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

// The payment list of March 2014: the month's payers shown, "Töröl" unticks them, so that
// "Befizetések listája" prints no row; "Kilépés" closes.
TEST(NyugdijAblakok, NyplistaShowsTheMonthAndPrintsTheTicked) {
    app();
    Konyvek k(2014);
    k.nyp("1111", "Első Pénztár");
    k.ber("ber10.dbf", {{"sorsz", D(1)}, {"ho", D(3)}, {"nev", Value("Ács Anna")}, {"mnykod", Value("1111")},
                        {"nyugjar2", D(8000)}, {"makiego", D(1234)}});
    k.ber("ber10.dbf", {{"sorsz", D(2)}, {"ho", D(3)}, {"nev", Value("Bús Béla")}, {"nyugjarm", D(5000)}});
    auto m = Nyplista::nyit(k.g, k.p, k.dir);
    ASSERT_TRUE(m) << m.error().message;
    std::vector<std::pair<std::string, int>> nyomtatva;
    nyplista_ablak w(std::move(*m), k.p,
                     [&](const std::string& l, table::Cursor& c, const shell::ListVariables&, const shell::Aliases&) {
                         nyomtatva.emplace_back(l, int(c.record_count()));
                         return Status();
                     });
    show_active(w);
    EXPECT_EQ(w.racs()->model()->rowCount(), 0);
    w.honap()->setCurrentIndex(2);
    emit w.honap()->activated(2);
    ASSERT_EQ(w.racs()->model()->rowCount(), 2);
    EXPECT_EQ(w.racs()->model()->columnCount(), 10);
    EXPECT_EQ(w.racs()->model()->index(0, 3).data().toString(), QStringLiteral("Első Pénztár"));
    EXPECT_EQ(w.racs()->model()->index(1, 4).data().toString(), QString());  // zero stays empty
    QTest::mouseClick(w.befizetesek(), Qt::LeftButton);
    QTest::mouseClick(w.onkentes(), Qt::LeftButton);
    ASSERT_EQ(nyomtatva.size(), 2u);
    EXPECT_EQ(nyomtatva[0], std::make_pair(std::string("nypbef1"), 1));
    EXPECT_EQ(nyomtatva[1], std::make_pair(std::string("nypbef2"), 1));
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("&Töröl")) QTest::mouseClick(b, Qt::LeftButton);
    QTest::mouseClick(w.befizetesek(), Qt::LeftButton);
    EXPECT_EQ(nyomtatva.back(), std::make_pair(std::string("nypbef1"), 0));
    QTest::mouseClick(w.kilepes(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

// The quarterly return of 2005: quarter II sums April to June; the fund picker's ">" puts its
// code in and looks the fund up; "Nyomtatás" prints once; "Kilépés" closes.
TEST(NyugdijAblakok, Tagdij0300SumsTheQuarterAndPrints) {
    app();
    Konyvek k(2005);
    k.nyp("2222", "Második Pénztár");
    k.alkalm({{"sorsz", D(1)}, {"nev", Value("Egyéni Ernő")}, {"tajszam", Value("123456788")}, {"nypjc", Value("00")},
              {"nypjv", Value("45")}});
    for (int ho : {0, 3, 4, 6})
        k.ber("ber.dbf", {{"sorsz", D(1)}, {"ho", D(ho)}, {"bruttober", D(1000 * (ho + 1))}, {"nyugjar2", D(10)}});
    Szamlalo sz;
    auto t = Tagdij0300::nyit(v20050300(), {k.g, k.p, k.dir, nap(2005, 7, 1), sz.nyomtato(), {}});
    ASSERT_TRUE(t) << t.error().message;
    std::vector<std::string> kert;
    tagdij0300_ablak w(std::move(*t), [&](const std::string& nev) {
        kert.push_back(nev);
        return std::string("2222");
    });
    show_active(w);
    ASSERT_EQ(w.idoszak()->count(), 4);
    w.idoszak()->setCurrentIndex(1);
    emit w.idoszak()->activated(1);
    auto* vallkiv = dynamic_cast<shell::sajtextbox*>(w.mezo("a_vallkiv"));
    ASSERT_NE(vallkiv, nullptr);
    EXPECT_EQ(w.model().get("a_vallkiv").as_decimal(), Decimal(5000 + 7000));
    EXPECT_EQ(w.model().szoveg("id_n_ev"), "02");
    EXPECT_EQ(w.mezo("a_ekho"), nullptr);  // the older return has no such box
    QTest::mouseClick(w.findChild<QPushButton*>("p_kod_valaszt"), Qt::LeftButton);
    EXPECT_EQ(kert, std::vector<std::string>{"nypkiv"});
    EXPECT_EQ(w.model().szoveg("p_nev"), "Második Pénztár");
    QTest::mouseClick(w.nyomtatas(), Qt::LeftButton);
    EXPECT_EQ(sz.layoutok, std::vector<std::string>{"20040300"});
    QTest::mouseClick(w.kilepes(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

// The group dialog over the return's work tables: an unreadable medium is told; an empty one is
// checked, the employer added (its files written, its summary page printed once) and reprinted.
TEST(NyugdijAblakok, MnypflopAddsTheEmployerToAnEmptyMedium) {
    app();
    Konyvek k(2006);
    k.ugyfel({{"adoszam", Value("12345678-2-10")}});
    egy_tag(k);
    Szamlalo sz;
    auto m = Mnypbev::nyit(mnypbev06(), {k.g, k.p, k.dir, nap(2006, 4, 10), sz.nyomtato(), {}, {}});
    ASSERT_TRUE(m) << m.error().message;
    (*m)->honap_be(3);
    (*m)->valaszt(0);
    ASSERT_TRUE((*m)->tablak_frissit().ok());
    auto b = beadas_munkaterbol((*m)->ws());
    ASSERT_TRUE(b) << b.error().message;

    struct Nincs : shell::Adathordozo {
        int64_t szabad(const fs::path&) override { return -1; }
    } nincs;
    shell::MappaHordozo hordozo;
    shell::ScriptedFileDialog fajlok;
    const fs::path lemez = k.dir / "lemez";
    fs::create_directories(lemez);
    {
        mnypflop_ablak w((*m)->ws(), *b, {k.p, fajlok, nincs, sz.nyomtato(), lemez});
        show_active(w);
        QTest::mouseClick(w.ellenorzes(), Qt::LeftButton);
        EXPECT_EQ(k.p.shown.back().text, "Hibás floppy, vagy nem rakott be lemezt!");
        EXPECT_FALSE(w.elkeszites()->isEnabled());
    }
    mnypflop_ablak w((*m)->ws(), *b, {k.p, fajlok, hordozo, sz.nyomtato(), {}});
    show_active(w);
    EXPECT_FALSE(w.ellenorzes()->isEnabled());  // no medium yet
    fajlok.folders = {lemez.string()};
    QTest::mouseClick(w.tallozas(), Qt::LeftButton);
    ASSERT_TRUE(w.ellenorzes()->isEnabled());
    QTest::mouseClick(w.ellenorzes(), Qt::LeftButton);
    EXPECT_TRUE(k.p.shown.back().text.starts_with("ÜRES LEMEZ!"));
    EXPECT_EQ(w.mezo("f_kod")->text(), QStringLiteral("1111"));
    ASSERT_TRUE(w.elkeszites()->isEnabled());
    k.p.choices = {1};  // one copy
    QTest::mouseClick(w.elkeszites(), Qt::LeftButton);
    EXPECT_TRUE(fs::exists(lemez / "BEVA0603.001"));
    EXPECT_TRUE(fs::exists(lemez / "F00001" / "B00001F6.mar"));
    EXPECT_EQ(sz.layoutok, std::vector<std::string>{"mnyossz"});
    EXPECT_TRUE(k.p.shown.back().text.starts_with("A fájlok elkészültek"));
    EXPECT_EQ(w.munkaltatok()->count(), 1);
    EXPECT_FALSE(w.elkeszites()->isEnabled());
    k.p.choices = {0};  // two copies
    QTest::mouseClick(w.utolagos(), Qt::LeftButton);
    EXPECT_EQ(sz.layoutok.size(), 3u);
    QTest::mouseClick(w.kilepes(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

// The text supply of 2007: every employee ticked at opening; "Mindet törli", one ticked in the
// grid, the registration number typed; "Exportálás" writes only that one; Esc closes.
TEST(NyugdijAblakok, Nyenyi04ExportsTheTickedEmployees) {
    app();
    Konyvek k(2007);
    k.ugyfel({{"adoszam", Value("12345678-2-10")}, {"tbtorzs", Value("123456789")}});
    k.beallitas("berbea07", {{"minimalber", D(65500)}});
    k.alkalm({{"sorsz", D(1)}, {"nev", Value("Ádám")}, {"tajszam", Value("123456788")}, {"mnykod", Value("0000")},
              {"hetiora", D(40)}});
    k.alkalm({{"sorsz", D(2)}, {"nev", Value("Béla")}, {"tajszam", Value("111111110")}});
    auto u = NyenyiUrlap::nyit(NyenyiUrlap::Fajta::Szoveg04, {k.g, k.p, k.dir, {}});
    ASSERT_TRUE(u) << u.error().message;
    shell::ScriptedFileDialog fajlok;
    shell::MappaHordozo hordozo;
    nyenyi_ablak w(std::move(*u), {k.p, fajlok, hordozo, {}});
    show_active(w);
    ASSERT_EQ(w.racs()->model()->rowCount(), 2);
    EXPECT_EQ(w.racs()->model()->columnCount(), 3);
    EXPECT_EQ(w.tbtorzs()->text(), QString());  // nine digits: not offered
    EXPECT_EQ(w.adoszam()->text(), QStringLiteral("12345678210"));
    QTest::mouseClick(w.torol(), Qt::LeftButton);
    EXPECT_FALSE(w.model().jelolt(0));
    w.racs()->model()->setData(w.racs()->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(w.model().jelolt(0));
    w.tbtorzs()->setText("1234567");
    fs::create_directories(k.dir / "ki");
    k.p.choices = {1};  // No: a folder
    fajlok.folders = {(k.dir / "ki").string()};
    QTest::mouseClick(w.exportalas(), Qt::LeftButton);
    const std::string s = olvas(k.dir / "ki" / "12345678.TXT");
    EXPECT_NE(s.find("123456788"), std::string::npos);
    EXPECT_EQ(s.find("111111110"), std::string::npos);
    EXPECT_NE(s.find("1234567 12345678210"), std::string::npos);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

// The fund register's name and account boxes take the row's width, not the postcode's column
// above them: the whole account shows.
TEST(Nypenztk, TheNameAndAccountBoxesAreWideEnoughForTheirText) {
    app();
    Konyvek k(2014);
    shell::ScriptedFileDialog f;
    shell::TorzsKornyezet env{k.g, k.p, k.dir, &f, fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports", {}, nullptr};
    auto t = shell::Torzs::open(nypenztk_leiras(), env);
    ASSERT_TRUE(t) << t.error().message;
    shell::torzskez w(**t, {});
    show_active(w);
    auto* nev = qobject_cast<QLineEdit*>(w.vezerlo("nev"));
    auto* szamla = qobject_cast<QLineEdit*>(w.vezerlo("bankszla"));
    auto* irsz = qobject_cast<QLineEdit*>(w.vezerlo("irsz"));
    ASSERT_TRUE(nev && szamla && irsz);
    EXPECT_GE(szamla->width(), szamla->fontMetrics().horizontalAdvance(QString(26, '9')));
    EXPECT_GE(nev->width(), 3 * irsz->width());
}
