// The yearly data-supply lists of 2004 and 2005: the yearly sums of an employee, the record
// tables made from the shipped dictionary, the pages' state, deleting, and the file buttons with
// their target (a removable volume or a folder).

#include <gtest/gtest.h>

#include <fstream>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "shell/hordozo.h"
#include "platform/core/date.h"
#include "shell/formregistry.h"
#include "shell/helpers.h"
#include "taxforms/ber0405urlap.h"
#include "taxforms/beraszol0405.h"
#include "taxforms/beraszol0405_view.h"
#include "taxforms/igazolas.h"
#include "taxforms/igazolas_view.h"
#include "taxforms/register.h"
#include "shell/tests/widgettest.h"
#include "taxforms/tests/beraszol0405_fixture.h"
#include "taxforms/tests/fixture.h"

using namespace vexo;
using namespace vexo::taxforms;
using adatszolg::Rekord;
using test::dolgozo;
using test::Konyv0405;
using test::NincsLemez;
using test::Mappa;
namespace fs = std::filesystem;

namespace {

Rekord honap(int ho, std::initializer_list<std::pair<const char*, long long>> ertekek, bool adojov = false) {
    Rekord r{{"ho", Value(Decimal(ho))}, {"adojov", Value(adojov)}};
    for (const auto& [n, v] : ertekek) r[n] = Value(Decimal(v));
    return r;
}

long long ertek(const Rekord& r, const char* n) {
    auto it = r.find(n);
    return it == r.end() ? -999 : it->second.as_decimal().to_int64().value_or(-998);
}

}  // namespace

TEST(Beraszol0405, YearlySumsOfAnEmployee) {
    const Ev0405& e04 = *ev0405(2004);
    const Ev0405& e05 = *ev0405(2005);
    Dolgozo0405 alap{7, "Kis Pál", "8000000007", "0000", {}, 1};
    Dolgozo0405 tag = alap;
    tag.mnykod = "1234";
    Dolgozo0405 ures_kod = alap;
    ures_kod.mnykod = "";
    const std::vector<Rekord> ho0 = {honap(0, {{"tappenzn", 5}, {"fiznszabn", 2}, {"bruttober", 9000}, {"nyugjar", 80}})};
    const std::vector<Rekord> ev = {honap(0, {{"tappenzn", 5}, {"bruttober", 9000}}),
                                    honap(3, {{"nyugjar", 850}, {"nyugjar2", 80}, {"tappenzn", 1}, {"ktgvalljar", 7}}, true),
                                    honap(1, {{"nyugjar", 850}, {"nyugjar2", 80}, {"bruttober", 100}}, true),
                                    honap(2, {{"nyugjar", 100}, {"nyugjar2", 10}}, true)};
    struct Eset {
        const char* mi;
        const Ev0405& ev;
        const Dolgozo0405& d;
        const std::vector<Rekord>& honapok;
        std::vector<std::pair<const char*, long long>> vart;
    } esetek[] = {
        {"2005: month 0 only adds nothing", e05, alap, ho0,
         {{"tappenzn", 0}, {"fiznszabn", 0}, {"bruttober", 0}, {"nyugjar", 0}, {"mnytag", 0}, {"adojov", 0}}},
        {"2004: month 0's sick-pay and leave days count", e04, alap, ho0,
         {{"tappenzn", 5}, {"fiznszabn", 2}, {"bruttober", 0}, {"nyugjar", 0}, {"mnytag", 0}}},
        {"state pension only: the fee goes with the contribution", e05, alap, ev,
         {{"nyugjar", 1970}, {"nyugjar2", 0}, {"mnytag", 2}, {"adojov", 3}, {"tappenzn", 1}, {"bruttober", 100},
          {"ktgvalljar", 7}}},
        {"a fund member keeps them apart", e05, tag, ev, {{"nyugjar", 1800}, {"nyugjar2", 170}, {"mnytag", 1}}},
        {"an empty fund code is a member too", e05, ures_kod, ev, {{"nyugjar", 1800}, {"nyugjar2", 170}, {"mnytag", 1}}},
        {"2004 sums month 0 days with the others", e04, alap, ev, {{"tappenzn", 6}, {"adojov", 3}}},
    };
    for (const Eset& e : esetek) {
        const Rekord r = osszesit0405(e.ev, e.d, e.honapok);
        for (const auto& [n, v] : e.vart) EXPECT_EQ(ertek(r, n), v) << e.mi << ": " << n;
        EXPECT_EQ(ertek(r, "sorsz"), 7) << e.mi;
        EXPECT_EQ(r.at("nev").text(), "Kis Pál");
    }
    // 2004's work table has no entrepreneur contribution columns.
    EXPECT_EQ(osszesit0405(e04, alap, ev).count("ktgvalljar"), 0u);
}

TEST(Beraszol0405, ShippedDictionaryMakesTablesTheFilesCanBeWrittenFrom) {
    for (int ev : {2004, 2005}) {
        Konyv0405 k(ev);
        auto l = k.nyit();
        ASSERT_TRUE(l);
        for (int lap = 0; lap < int(l->lapok().size()); ++lap) {
            const table::Schema& sch = l->tabla(lap).schema();
            EXPECT_GE(sch.find("fsorszam"), 0);
            for (const adatszolg::Fajlfajta& f : adatszolg::fajlkeszlet(ev, l->lapok()[size_t(lap)].bevallas)) {
                std::vector<std::string> tovek = f.sorok.empty() ? std::vector<std::string>{""} : f.sorok;
                for (const std::string& tove : tovek)
                    for (const adatszolg::Mezo& m : f.rekord.mezok) {
                        if (m.nev.empty()) continue;
                        const std::string nev = m.nev[0] == '#' ? tove + m.nev.substr(1) : m.nev;
                        const int i = sch.find(nev);
                        ASSERT_GE(i, 0) << ev << " " << f.kiterj << " " << nev;
                        const table::Field& fd = sch.field(i);
                        if (m.kod == adatszolg::Kodolas::Szoveg || m.kod == adatszolg::Kodolas::HoNap) {
                            EXPECT_GE(fd.width, m.szel) << nev;
                        }
                        if (m.kod == adatszolg::Kodolas::Szam) { EXPECT_LE(fd.width, m.szel) << nev; }
                    }
            }
        }
    }
}

TEST(Beraszol0405, PagesRecordsAndDeleting) {
    Konyv0405 k;
    auto l = k.nyit();
    ASSERT_TRUE(l);
    ASSERT_EQ(l->dolgozok().size(), 3u);
    EXPECT_EQ(l->dolgozok()[0].nev, "Árva Éva");  // Hungarian name order
    EXPECT_EQ(l->dolgozok()[2].nev, "Zöld Ákos");
    EXPECT_EQ(l->lap_felirat(2), "2005K78");
    EXPECT_EQ(l->fajl_gomb(1), "2005K32 adatszolgáltatás elkészítése");
    k.rekord("2005k30.dbf", {{"fsorszam", test::N(2)}, {"fdnev", Value("Árva Éva")}});
    const Dolgozo0405& eva = dolgozo(*l, "Árva Éva");
    EXPECT_EQ(l->rogzito_felirat(eva.sorsz), "Adatok módosítása");
    l->set_lap(1);  // K32: no record of hers
    EXPECT_EQ(l->rogzito_felirat(eva.sorsz), "Adatok rögzítése");
    EXPECT_FALSE(l->rekord(1, eva.sorsz));

    // The sums land in ber1 with alkalm on her.
    ASSERT_TRUE(l->osszesit(dolgozo(*l, "Zöld Ákos")).ok());
    table::Cursor* b1 = l->ws().cursor("ber1");
    EXPECT_EQ(b1->get("nyugjar")->as_decimal(), Decimal(1860));
    EXPECT_EQ(b1->get("adojov")->as_decimal(), Decimal(2));
    EXPECT_EQ(l->ws().cursor("alkalm")->get("sorsz")->as_decimal(), Decimal(1));
    EXPECT_EQ(shell::text::trim(l->ws().cursor("vallalk")->get("nev")->text()), "Teszt Bt.");
    ASSERT_TRUE(l->osszesit(eva).ok());
    int lathato = 0;
    ASSERT_TRUE(b1->go_top().ok());
    for (; !b1->eof(); (void)b1->skip()) ++lathato;
    EXPECT_EQ(lathato, 1);  // the work table holds one employee's sums
    ASSERT_TRUE(b1->go_top().ok());
    EXPECT_EQ(b1->get("nyugjar2")->as_decimal(), Decimal(90));

    // The K78 question only when no contribution was computed.
    l->set_lap(2);
    k.p.answers = {false};
    auto nyit = l->elokeszit(dolgozo(*l, "Bak Béla"));
    ASSERT_TRUE(nyit.ok());
    EXPECT_FALSE(*nyit);
    ASSERT_EQ(k.p.shown.size(), 1u);
    EXPECT_EQ(k.p.shown[0].title, "2005K78");
    EXPECT_EQ(k.p.shown[0].text, "Ennek a dolgozónak (Bak Béla) nem lett vállalkozói járulék számfejtve. Folytassuk?");
    EXPECT_TRUE(*l->elokeszit(eva));  // 300 of cost-borne contribution: no question
    EXPECT_EQ(k.p.shown.size(), 1u);

    // Deleting on the K30 page: declined changes nothing; yes removes every record of hers.
    k.rekord("2005k30.dbf", {{"fsorszam", test::N(1)}});
    k.rekord("2005k30.dbf", {{"fsorszam", test::N(2)}});
    l->set_lap(0);
    k.p.answers = {false};
    EXPECT_EQ(l->torol(eva).error().kind, ErrorKind::Cancelled);
    EXPECT_EQ(l->sorok(0).size(), 3u);
    EXPECT_EQ(k.p.shown.back().text, "Biztosan törölni szeretné Árva Éva K30-as nyomtatványát?");
    k.p.answers = {true};
    ASSERT_TRUE(l->torol(eva).ok());
    ASSERT_EQ(l->sorok(0).size(), 1u);
    EXPECT_EQ(l->sorok(0)[0].fsorszam, 1);
    // Written back: another user sees it.
    auto masik = table::Cursor::open((k.ktar() / "2005k30.dbf").string(), table::OpenMode::Shared);
    ASSERT_TRUE(masik.ok());
    auto r = adatszolg::rekordok_olvas(*masik);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->size(), 1u);
}

TEST(Beraszol0405, FileButtonsAndTheirTarget) {
    Konyv0405 k;
    auto l = k.nyit();
    ASSERT_TRUE(l);
    shell::ScriptedFileDialog d;
    shell::MappaHordozo hordozo;
    Mappa cel("cel");

    // An empty record table: told, nothing written.
    k.p.choices = {1};
    d.folders = {cel.dir.string()};
    EXPECT_FALSE(l->fajlok(0, d, hordozo, {}).ok());
    EXPECT_TRUE(fs::is_empty(cel.dir));
    EXPECT_EQ(k.p.shown.back().text, "Nincs rögzített adat, az adatszolgáltatás nem készült el.");

    k.rekord("2005k32.dbf", {{"fsorszam", test::N(2)}, {"fmadoszam", Value("12345678142")}, {"fdnev", Value("Árva Éva")}});
    k.rekord("2005k32.dbf", {{"fsorszam", test::N(1)}, {"fmadoszam", Value("12345678142")}, {"fdnev", Value("Zöld Ákos")}});
    // Cancel at the first question, at the folder choice: nothing written.
    k.p.choices = {2};
    EXPECT_EQ(l->fajlok(1, d, hordozo, {}).error().kind, ErrorKind::Cancelled);
    k.p.choices = {1};
    d.folders = {std::nullopt};
    EXPECT_EQ(l->fajlok(1, d, hordozo, {}).error().kind, ErrorKind::Cancelled);
    EXPECT_TRUE(fs::is_empty(cel.dir));
    // A folder: the five files, every employee's record whoever is chosen.
    k.p.choices = {1};
    d.folders = {cel.dir.string()};
    ASSERT_TRUE(l->fajlok(1, d, hordozo, {}).ok());
    EXPECT_EQ(k.p.shown.back().title, "K32 adatszolgáltatás");
    EXPECT_EQ(k.p.shown.back().text,
              "A fájlok elkészültek, a következő könyvtárban találhatóak:\n\n" + cel.dir.string());
    EXPECT_EQ(fs::file_size(cel.dir / "12345678.05k32_0"), 200u);
    for (const char* f : {"12345678.05k32xa_0", "12345678.05k32xb_0", "12345678.05k32xc_0", "12345678.05k32xd_0"})
        EXPECT_EQ(fs::file_size(cel.dir / f), 0u) << f;
    // The floppy: no disk is told and asked again; a readable one is written.
    NincsLemez nincs;
    k.p.choices = {0, 0, 1};
    EXPECT_EQ(l->fajlok(1, d, nincs, {cel.dir}).error().kind, ErrorKind::Cancelled);
    EXPECT_EQ(k.p.shown[k.p.shown.size() - 2].text, "Hibás floppy, vagy nem rakott be lemezt!");
    Mappa lemez("lemez");
    k.p.choices = {0, 0};
    ASSERT_TRUE(l->fajlok(1, d, hordozo, {lemez.dir}).ok());
    EXPECT_TRUE(fs::exists(lemez.dir / "12345678.05k32_0"));
    // A target that cannot be written: named, nothing of the run left, no success message.
    k.p.shown.clear();
    EXPECT_FALSE(l->fajlok_ide(1, cel.dir / "nincs").ok());
    ASSERT_EQ(k.p.shown.size(), 1u);
    EXPECT_EQ(k.p.shown[0].ikon, shell::Ikon::Hiba);
    EXPECT_NE(k.p.shown[0].text.find("12345678.05k32_0"), std::string::npos);
}

// Every return's record form, filled for an employee from a client with its tax number and saved,
// gives its page's files: named by the tax number's first eight digits, each record carrying its
// eleven digits after the tag (the client's "12345678-2-41" of the fixture).
TEST(Beraszol0405, EveryReturnFilledFromTheClientWritesItsFiles) {
    for (int ev : {2004, 2005}) {
        Konyv0405 k(ev);
        auto l = k.nyit();
        ASSERT_TRUE(l);
        for (int lap = 0; lap < int(l->lapok().size()); ++lap) {
            const adatszolg::Rekordtabla& t = l->lapok()[size_t(lap)];
            SCOPED_TRACE(t.tipus);
            l->set_lap(lap);
            // Árva Éva has an entrepreneur contribution: K78 opens without a question.
            const Dolgozo0405& eva = dolgozo(*l, "Árva Éva");
            auto kell = l->elokeszit(eva);
            ASSERT_TRUE(kell.ok() && *kell);
            const IgazolasLeiras* leiras = ber0405_urlap(ev0405(ev)->urlapok[size_t(lap)]);
            ASSERT_NE(leiras, nullptr);
            {
                auto f = Igazolas::nyit(*leiras, l->ws(), k.g, k.m.dir, k.p);
                ASSERT_TRUE(f.ok()) << f.error().message;
                ASSERT_TRUE((*f)->feltolt().ok());
                ASSERT_TRUE((*f)->kezi().beir("fjelleg", Value("E")).ok());
                ASSERT_TRUE((*f)->kilep(true).ok());
            }
            Mappa cel("cel" + std::to_string(ev) + t.tipus);
            ASSERT_TRUE(l->fajlok_ide(lap, cel.dir).ok()) << (k.p.shown.empty() ? "" : k.p.shown.back().text);
            const adatszolg::Fajlfajta fo = adatszolg::fajlkeszlet(ev, t.bevallas).front();
            const fs::path p = cel.dir / ("12345678." + fo.kiterj);
            ASSERT_TRUE(fs::exists(p)) << p;
            std::ifstream in(p, std::ios::binary);
            std::string rekord(size_t(fo.rekord.hossz), '\0');
            in.read(rekord.data(), std::streamsize(rekord.size()));
            EXPECT_EQ(rekord.substr(6, 11), "12345678241");
        }
    }
}

TEST(Beraszol0405, OlderK30TableHeldByAnotherUserIsToldAndWidenedLater) {
    Konyv0405 k(2004);
    fs::create_directories(k.ktar());
    k.m.tabla("@table 2004k30.dbf\n@fields fsorszam N(10,0) | fdnev C(30) | fdadoazon C(10)\n1 | Kis Pál | 8000000001\n",
              "TESZ2004");
    {
        auto tart = table::Cursor::open((k.ktar() / "2004k30.dbf").string(), table::OpenMode::Shared);
        ASSERT_TRUE(tart.ok());
        auto l = k.nyit();
        ASSERT_TRUE(l);
        ASSERT_EQ(k.p.shown.size(), 1u);
        EXPECT_NE(k.p.shown[0].text.find("2004k30.dbf"), std::string::npos);
        // A holder that left no note stays unnamed.
        EXPECT_NE(k.p.shown[0].text.find("táblát más felhasználó használja"), std::string::npos);
        EXPECT_EQ(l->sorok(0).size(), 1u);  // the list works on the table as it is
        tart->close();
        // The list itself noted that it has the table open: a second copy is told who.
        auto masik = k.nyit();
        ASSERT_TRUE(masik);
        ASSERT_EQ(k.p.shown.size(), 2u);
        EXPECT_NE(k.p.shown[1].text.find("táblát jelenleg " + shell::login_name() + " (" + shell::machine_name() +
                                          ", beraszol, "),
                  std::string::npos)
            << k.p.shown[1].text;
    }
    auto l = k.nyit();
    ASSERT_TRUE(l);
    const table::Schema& s = l->tabla(0).schema();
    EXPECT_EQ(s.field(s.find("fdadoazon")).width, 11);
    EXPECT_EQ(l->sorok(0)[0].azon, "8000000001");
}

TEST(Beraszol0405Window, KeysPagesAndAnEmptyRegister) {
    shell::testing::app();
    shell::testing::CaughtWarnings warnings;
    Konyv0405 k;
    auto l = k.nyit();
    ASSERT_TRUE(l);
    k.rekord("2005k30.dbf", {{"fsorszam", test::N(2)}, {"fjelleg", Value("E")}, {"fdnev", Value("Árva Éva")},
                             {"fdadoazon", Value("8222222222")}});
    Ablak0405Lista w(std::move(l), {});
    EXPECT_EQ(w.lapok()->count(), 3);
    EXPECT_EQ(w.lapok()->tabText(0), "2005K30");
    EXPECT_EQ(w.dolgozok()->rowCount(), 3);
    EXPECT_EQ(w.rogzit()->text(), "&Adatok módosítása");  // Árva Éva is first
    EXPECT_TRUE(w.torles()->isEnabled());
    EXPECT_TRUE(w.racs(0)->item(0, 1)->font().bold());
    w.lapok()->setCurrentIndex(1);
    EXPECT_EQ(w.rogzit()->text(), "&Adatok rögzítése");
    EXPECT_FALSE(w.torles()->isEnabled());
    w.dolgozok()->selectRow(2);
    w.lapok()->setCurrentIndex(0);
    EXPECT_FALSE(w.racs(0)->item(0, 1)->font().bold());

    // No employee: record and delete disabled.
    Konyv0405 ures(2005, false);
    auto u = ures.nyit();
    ASSERT_TRUE(u);
    Ablak0405Lista uw(std::move(u), {});
    EXPECT_FALSE(uw.rogzit()->isEnabled());
    EXPECT_FALSE(uw.torles()->isEnabled());
    uw.rogzites();  // nothing to open
}

TEST(Beraszol0405, ADamagedTableIsToldByItsName) {
    for (const char* fajl : {"alkalm.dbf", "ber.dbf", "2005k32.dbf", "bevstr.dbf"}) {
        Konyv0405 k;
        { auto l = k.nyit(); }  // the record tables made
        const fs::path p = std::string(fajl) == "bevstr.dbf" ? k.m.dir / fajl : k.ktar() / fajl;
        std::ofstream(p, std::ios::binary | std::ios::trunc) << "nem tabla";
        auto l = Lista0405::nyit(*ev0405(2005), k.m.dir, k.ktar(), k.g, k.p);
        ASSERT_FALSE(l.ok()) << fajl;
        EXPECT_NE(l.error().message.find(fajl), std::string::npos) << fajl << ": " << l.error().message;
    }
}

// The list as the menu opens it, by name in the program's registry, used as a bookkeeper would:
// the K30 form opened from it for the first employee, typed into and saved, then the page's
// file written to a folder.
TEST(Beraszol0405Window, FromTheMenuToTheFiles) {
    shell::testing::app();
    shell::testing::CaughtWarnings warnings;
    Konyv0405 k;
    const shell::Globals mentett = shell::globals();
    const fs::path elotte = fs::current_path();
    fs::current_path(k.m.dir);
    shell::globals().set_year(2005);
    shell::globals().ktar = k.g.ktar;
    shell::globals().aktazon = "TESZ";
    if (!shell::forms().has("2005k30")) register_taxforms_forms(shell::forms());
    Mappa cel("cel");
    bool megnyilt = false;
    shell::testing::on_modal([&](QWidget* d) {
        auto* l = dynamic_cast<Ablak0405Lista*>(d);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->windowTitle().toStdString(), "Bér adatszolgáltatás");
        shell::testing::on_modal([&](QWidget* d2) {
            auto* f = dynamic_cast<IgazolasAblak*>(d2);
            ASSERT_NE(f, nullptr);
            megnyilt = true;
            EXPECT_EQ(f->windowTitle().toStdString(), "K30/2005");
            EXPECT_EQ(f->model().kezi().mezo("fdnev").text(), "Árva Éva");
            auto* box = qobject_cast<QLineEdit*>(f->control("fmadoszam"));
            ASSERT_TRUE(box);
            box->setFocus();
            QTest::keyClicks(box, "12345678142");
            QTest::keyClick(box, Qt::Key_Tab);
            warnings.prompter.answers = {true};  // "Adatok elmenthetőek?"
            QTest::mouseClick(f->kilepes(), Qt::LeftButton);
        }, l);
        QTest::keyClick(l, Qt::Key_A, Qt::AltModifier);  // "&Adatok rögzítése" by its access key
        vexo::shell::testing::access_key_done(l);  // its button clicked
        EXPECT_EQ(l->racs(0)->rowCount(), 1);
        EXPECT_EQ(l->rogzit()->text(), "&Adatok módosítása");
        warnings.prompter.choices = {1};  // a folder, not the floppy
        shell::ScriptedFileDialog fd;
        fd.folders = {cel.dir.string()};
        shell::MappaHordozo hordozo;
        ASSERT_TRUE(l->model().fajlok(0, fd, hordozo, {}).ok());
        QTest::keyClick(l, Qt::Key_Escape);
    });
    shell::forms().open("beraszol2005");
    EXPECT_TRUE(megnyilt);
    EXPECT_EQ(fs::file_size(cel.dir / "12345678.05k30_0"), 1202u);
    shell::globals() = mentett;
    fs::current_path(elotte);
}
