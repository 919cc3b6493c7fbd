// The START-programme returns K81 of 2005 and 2006: the insured days, the health contribution
// without the relief, the period concerned and the import file of the ticked records.

#include <gtest/gtest.h>

#include <sstream>

#include <fstream>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "shell/tests/widgettest.h"
#include "taxforms/k81.h"
#include "taxforms/k81_view.h"
#include "shell/tests/syscallkill.h"
#include "taxforms/tests/fixture.h"

using namespace vexo;
using namespace vexo::taxforms;
using test::Y;
namespace fs = std::filesystem;

namespace {
std::string kodok(int ev, int ho, char alap, std::initializer_list<std::pair<int, char>> napok = {}) {
    std::string s(31, ' ');
    for (int d = 1; d <= Date::days_in_month(ev, ho); ++d) s[size_t(d - 1)] = alap;
    for (const auto& [d, k] : napok) s[size_t(d - 1)] = k;
    return s;
}
}  // namespace

TEST(K81, InsuredDaysHealthContributionAndPeriod) {
    struct Eset {
        int ev, ho;
        std::string j;
        int napok;
    } esetek[] = {
        {2005, 2, kodok(2005, 2, 'X'), 30},  {2004, 2, kodok(2004, 2, 'X'), 30},
        {2005, 1, kodok(2005, 1, 'X', {{5, 'N'}}), 30}, {2005, 3, kodok(2005, 3, 'X', {{5, 'N'}, {6, 'T'}}), 29},
        {2005, 4, kodok(2005, 4, ' '), 0},   {2005, 2, std::string(31, 'X'), 30},  // no 29-31 February
    };
    for (const Eset& e : esetek) EXPECT_EQ(k81_napok(e.ev, e.ho, e.j), e.napok) << e.ev << "." << e.ho;
    const Decimal eho(150);
    EXPECT_EQ(k81_eho(2005, 30, eho, Decimal(0)).osszeg, Decimal(4500));
    struct Ora {
        int ora;
        long long osszeg;
        const char* kod;
    } orak[] = {{0, 2250, "1644"}, {39, 4388, "1644"}, {40, 4500, "1637"}, {45, 4500, "1637"}};
    for (const Ora& o : orak) {
        const K81Eho r = k81_eho(2006, 30, eho, Decimal(o.ora));
        EXPECT_EQ(r.osszeg, Decimal(o.osszeg)) << o.ora;  // 4500 x 39 / 40 = 4387.5 -> 4388
        EXPECT_EQ(r.kod, o.kod) << o.ora;
    }
    auto [a, b] = k81_idoszak(2005, 3, Y(2005, 3, 10), Y(2005, 3, 20));
    EXPECT_EQ(a, Y(2005, 3, 10));
    EXPECT_EQ(b, Y(2005, 3, 20));
    std::tie(a, b) = k81_idoszak(2005, 3, Date(), Date());  // no dates: the whole month
    EXPECT_EQ(a, Y(2005, 3, 1));
    EXPECT_EQ(b, Y(2005, 3, 31));
    EXPECT_EQ(k81_adoszam("12345678-1-42"), "12345678142");
}

TEST(K81, ImportFileOfTheTickedRecords) {
    K81Munkaltato m;
    m.adoszam = "12345678142";
    m.nev = "Teszt Bt.";
    m.varos = "Győr";
    m.datum = Y(2005, 4, 5);
    K81Sor s;
    s.nev = "Kis Pál";
    s.adoazon = "8000000001";
    s.jelenlet = kodok(2005, 3, 'X');
    s.astart1 = Decimal(50000);
    s.startkez = Y(2005, 3, 10);
    K81Sor ki = s;
    ki.pipa = false;
    const shell::ImpFajl f = k81_fajl(*k81_ev(2005), 3, m, {s, ki}, "Teszt Bt.", Decimal(150));
    const std::string t = f.szovegkent();
    EXPECT_EQ(t.substr(0, t.find("240[1]")),
              "$ny_azon=2005K81\r\n$sorok_száma=30\r\n$d_lapok_száma=1\r\n$d_lap1=2005K81,1\r\n"
              "$info=Teszt Bt. - 2005K81 - Március\r\n");
    for (const char* sor : {"240[1]=12345678142\r\n", "1578[1]=Kis Pál\r\n", "1580[1]=Kis Pál\r\n", "1608[1]=\r\n",
                            "1563[1]=Győr\r\n", "1564[1]=20050405\r\n", "1569[1]=50000\r\n", "1581[1]=4500\r\n",
                            "1602[1]=20050310\r\n", "1603[1]=20050331\r\n"})
        EXPECT_NE(t.find(sor), std::string::npos) << sor;
    EXPECT_EQ(t.find("[2]"), std::string::npos);
    EXPECT_EQ(f.adatsorok(), 25);
    // Nobody ticked: the five header lines alone.
    const shell::ImpFajl u = k81_fajl(*k81_ev(2006), 3, m, {ki}, "Teszt Bt.", Decimal(150));
    EXPECT_EQ(u.adatsorok(), 0);
    EXPECT_NE(u.szovegkent().find("$sorok_száma=5\r\n$d_lapok_száma=1\r\n$d_lap1=2006K81,0"), std::string::npos);
}

namespace {
// A data folder with the client and its 2005 books: two employees, START contributions in March
// (his) and April (hers).
void konyvek(test::Mappa& m) {
    m.tabla("@table conf.dbf\n@fields aktazon C(4)\nTESZ\n");
    m.tabla("@table vallalk.dbf\n@fields azonosito C(4) | nev C(40) | adoszam C(13) | irsz C(4) | varos C(30) | cim C(40) | "
            "tirsz C(4) | tvaros C(30) | telephely C(40)\nTESZ | Teszt Bt. | 12345678-1-42 | 9021 | Győr | Fő u. |  |  | \n");
    m.tabla("@table alkalm.dbf\n@fields sorsz N(10,0) | nev C(30) | lanynev C(30) | adoazon C(10) | szulido D | startkez D | "
            "start2kat D | hetiora N(2,0)\n1 | Zöld Ákos |  | 8111111111 | 19700101 | 20050310 |  | 40\n"
            "2 | Árva Éva |  | 8222222222 |  |  |  | 20\n",
            "TESZ2005");
    m.tabla("@table ber.dbf\n@fields sorsz N(10,0) | ho N(2,0) | nev C(30) | jelenlet C(31) | astart1 N(10,0) | "
            "astart2 N(10,0) | start1 N(10,0) | start2 N(10,0)\n"
            "1 | 3 | Zöld Ákos | XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX | 50000 | 0 | 7500 | 0\n"
            "2 | 3 | Árva Éva | XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX | 0 | 0 | 0 | 0\n"
            "2 | 4 | Árva Éva | XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX | 0 | 10000 | 0 | 1500\n",
            "TESZ2005");
}
}  // namespace

TEST(K81, TheMonthsStartRecordsAndTheMissingSettings) {
    test::Mappa m("adat");
    konyvek(m);
    shell::Globals g;
    g.set_year(2005);
    shell::ScriptedPrompter p;
    auto k = K81::nyit(*k81_ev(2005), m.dir, m.dir / "TESZ2005", g, p);
    ASSERT_TRUE(k.ok()) << k.error().message;
    EXPECT_EQ((*k)->munkaltato().adoszam, "12345678142");
    EXPECT_TRUE((*k)->sorok().empty());  // January has none
    ASSERT_TRUE((*k)->set_honap(3).ok());
    ASSERT_EQ((*k)->sorok().size(), 1u);  // Árva Éva's March bears no START contribution
    EXPECT_EQ((*k)->sorok()[0].nev, "Zöld Ákos");
    EXPECT_TRUE((*k)->sorok()[0].pipa);
    shell::ScriptedFileDialog d;
    d.answers = {(m.dir / "k81.imp").string()};
    EXPECT_FALSE((*k)->exportal(d).ok());  // no 2005 settings: named, nothing asked or written
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].text,
              "Hiányzik az adatkönyvtárból a(z) 2005. évi bérszámfejtési beállítások táblája. Futtassa le az Alapadatok "
              "menü Állományok rendezése menüpontját a törzsadatokra; ha a tábla utána is hiányzik, ennek az évnek a "
              "bérszámfejtése ebben a programváltozatban nem érhető el.");
    EXPECT_TRUE(d.asked.empty());
    // The settings of 2005 as shipped, the daily amount not given yet: named by its caption, nothing written.
    m.tabla("@table berbea05.dbf\n@fields ehonap N(6,0) | miniber N(9,0)\n | 57000\n");
    EXPECT_FALSE((*k)->exportal(d).ok());
    EXPECT_NE(p.shown.back().text.find("„Eü. hozzájárulás (napi)”"), std::string::npos) << p.shown.back().text;
    EXPECT_TRUE(d.asked.empty());
    fs::remove(m.dir / "berbea05.dbf");
    m.tabla("@table berbea05.dbf\n@fields ehonap N(6,0)\n150\n");
    ASSERT_TRUE((*k)->exportal(d).ok());
    ASSERT_EQ(d.asked.size(), 1u);
    EXPECT_EQ(d.asked[0].default_name, "TESZ_k81_Március.imp");
    EXPECT_TRUE(fs::exists(m.dir / "k81.imp"));
    EXPECT_EQ(p.shown.back().text, "Exportálás a megadott fájlba megtörtént!");
}

// The return's file over an earlier one, killed at each rename, flush and removal: the earlier
// file or the new one, whole.
TEST(K81, TheFileKilledAtEachPointIsOldOrNewWhole) {
    test::Mappa m("olo");
    konyvek(m);
    m.tabla("@table berbea05.dbf\n@fields ehonap N(6,0)\n150\n");
    shell::Globals g;
    g.set_year(2005);
    shell::ScriptedPrompter p;
    auto k = K81::nyit(*k81_ev(2005), m.dir, m.dir / "TESZ2005", g, p);
    ASSERT_TRUE(k.ok()) << k.error().message;
    ASSERT_TRUE((*k)->set_honap(3).ok());
    const fs::path cel = m.dir / "k81.imp";
    auto ir = [&] {
        shell::ScriptedFileDialog d;
        d.answers = {cel.string()};
        return (*k)->exportal(d).ok();
    };
    auto olvas = [&] {
        std::ifstream in(cel, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    ASSERT_TRUE(ir());
    const std::string uj = olvas();
    const std::string regi = "egy korábbi fájl";
    int regiek = 0, ujak = 0;
    for (int n = 0;; ++n) {
        {
            std::ofstream o(cel, std::ios::binary | std::ios::trunc);
            o << regi;
        }
        auto r = shell::testing::kill_at_syscall(n, ir);
        const std::string most = olvas();
        ASSERT_TRUE(most == regi || most == uj) << "killed at point " << n;
        if (!r.killed) break;
        (most == regi ? regiek : ujak)++;
    }
    std::printf("[ kill loop ] K81 return, %d kills: %d old, %d new, 0 lost\n", regiek + ujak, regiek, ujak);
}

TEST(K81Window, MonthTicksNatureCheckAndClose) {
    shell::testing::app();
    shell::testing::CaughtWarnings warnings;
    test::Mappa m("adat");
    konyvek(m);
    shell::Globals g;
    g.set_year(2005);
    auto k = K81::nyit(*k81_ev(2006), m.dir, m.dir / "TESZ2005", g, warnings.prompter);
    ASSERT_TRUE(k.ok());
    K81Ablak w(std::move(*k));
    shell::testing::show_active(w);
    EXPECT_EQ(w.windowTitle().toStdString(), "2006K81 adatszolgáltatás");
    EXPECT_FALSE(w.exportalas()->isEnabled());
    w.honap()->setCurrentIndex(3);  // április
    ASSERT_EQ(w.racs()->rowCount(), 1);
    EXPECT_EQ(w.honap()->currentText().toStdString(), "Április");
    EXPECT_EQ(w.racs()->item(0, 3)->text().trimmed().toStdString(), "10 000");  // "999 999 999"
    EXPECT_EQ(w.racs()->item(0, 4)->text().trimmed().toStdString(), "1 500");
    EXPECT_TRUE(w.exportalas()->isEnabled());
    w.racs()->item(0, 0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(w.model().sorok()[0].pipa);
    // A wrong nature is refused and set back to "E".
    QLineEdit* j = w.mezo("jelleg");
    ASSERT_TRUE(j);
    j->setText("X");
    emit j->editingFinished();
    EXPECT_EQ(j->text().toStdString(), "E");
    EXPECT_EQ(w.model().munkaltato().jelleg, "E");
    ASSERT_FALSE(warnings.shown().empty());
    EXPECT_EQ(warnings.shown().back().title, "Hibás adat");
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

// The employer's lines come from the client's record: a client the table no longer holds, a client
// table that is gone or a street-type table that cannot be read is named and the return is not
// opened, so that no file goes out with the employer's lines empty.
TEST(K81, AClientThatCannotBeReadIsNamedAndTheReturnNotOpened) {
    struct Eset {
        const char* mi;
        const char* vallalk;  // nullptr: no client table
        const char* ktjelleg;  // the street-type table's bytes, nullptr: none
        const char* uzenet;
    } esetek[] = {
        {"another client only",
         "@table vallalk.dbf\n@fields azonosito C(4) | nev C(40) | adoszam C(13)\nMAS | Más Kft. | 11111111-1-11\n", nullptr,
         "Az ügyfél (TESZ) nem található az ügyfelek között."},
        {"no client table", nullptr, nullptr, "Az ügyfelek táblája (vallalk.dbf) nem olvasható"},
        {"a damaged street-type table",
         "@table vallalk.dbf\n@fields azonosito C(4) | nev C(40) | adoszam C(13) | cim_ktjell C(2)\nTESZ | Teszt Bt. | "
         "12345678-1-42 | 01\n",
         "nem tábla", "A közterület-jellegek táblája (ktjelleg.dbf) nem olvasható"},
    };
    for (const Eset& e : esetek) {
        test::Mappa m("kliens");
        konyvek(m);
        fs::remove(m.dir / "vallalk.dbf");
        if (e.vallalk) m.tabla(e.vallalk);
        if (e.ktjelleg) std::ofstream(m.dir / "ktjelleg.dbf", std::ios::binary) << e.ktjelleg;
        shell::Globals g;
        g.set_year(2005);
        shell::ScriptedPrompter p;
        auto k = K81::nyit(*k81_ev(2005), m.dir, m.dir / "TESZ2005", g, p);
        ASSERT_FALSE(k.ok()) << e.mi;
        EXPECT_NE(k.error().message.find(e.uzenet), std::string::npos) << e.mi << ": " << k.error().message;
    }
}
