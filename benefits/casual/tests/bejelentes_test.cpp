// The registrations: who is offered and ticked, the cell checks, the two import files byte for
// byte, and the export's refusals (nothing ticked, a file that cannot be written) and hand-over.

#include "benefits/casual/bejelentes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <fstream>
#include <sstream>

#include "benefits/casual/bejelentes_view.h"
#include "platform/core/path.h"
#include "platform/report/layout.h"
#include "platform/report/tests/layoutcheck.h"
#include "platform/table/structure.h"
#include "shell/listak.h"
#include "shell/tests/syscallkill.h"
#include "shell/tests/widgettest.h"
#include "fixture.h"

namespace vexo::benefits::casual {
namespace {

Date d(int y, int m, int n) { return *Date::from_ymd(y, m, n); }

BejDolgozo dolgozo(int sorsz, std::string nev, std::string alkmin, int tip, Date belep) {
    BejDolgozo x;
    x.sorsz = sorsz;
    x.nev = std::move(nev);
    x.alkmin = std::move(alkmin);
    x.alkmvtip = tip;
    x.belepdat = belep;
    return x;
}

TEST(CasualRegistration, WhoIsOfferedAndTicked) {
    const std::vector<BejDolgozo> v = {
        dolgozo(1, "Ács", "60", 4, d(2022, 3, 1)),    // plant growing: not on 22T1042E
        dolgozo(2, "Bán", "60", 6, d(2022, 3, 1)),
        dolgozo(3, "Cser", "96", 6, d(2022, 3, 1)),   // another quality: never
        dolgozo(4, "Dér", "60", 7, d(2022, 3, 2)),
        dolgozo(5, "Éder", "60", 3, d(2022, 2, 28)),
        dolgozo(6, "Fa", "60", 5, d(2022, 3, 3)),
        dolgozo(7, "Gál", "60", 6, Date()),           // no entry date: offered unticked
    };
    struct Eset {
        int ablak;
        std::vector<int> kinalt, jelolt;
    } esetek[] = {{1, {2, 4, 5, 6, 7}, {2, 4}}, {0, {2, 4, 5, 6, 7}, {2}}, {2, {2, 4, 5, 6, 7}, {2, 4, 6}}};
    for (const Eset& e : esetek) {
        const auto sorok = bej_feltolt(t1042e_szabaly(), v, d(2022, 3, 1), e.ablak);
        std::vector<int> k, j;
        for (const BejSor& s : sorok) {
            k.push_back(s.sorsz);
            if (s.nyomtat) j.push_back(s.sorsz);
        }
        EXPECT_EQ(k, e.kinalt) << e.ablak;
        EXPECT_EQ(j, e.jelolt) << e.ablak;
        EXPECT_EQ(sorok[0].fogljell, "06");
        EXPECT_EQ(sorok[0].bejjell, "U");
    }
    // 10T1041E: every type of quality 60, ticked on the day and the day after, whatever is asked.
    const std::vector<BejDolgozo> w = {dolgozo(1, "Ács", "60", 4, d(2010, 3, 1)), dolgozo(2, "Bán", "60", 0, d(2010, 3, 2)),
                                       dolgozo(3, "Cser", "60", 6, d(2010, 3, 3))};
    const auto s41 = bej_feltolt(t1041e_szabaly(), w, d(2010, 3, 1), 30);
    ASSERT_EQ(s41.size(), 3u);
    EXPECT_EQ(s41[0].fogljell, "04");
    EXPECT_EQ(s41[1].fogljell, "00");
    EXPECT_TRUE(s41[0].nyomtat);
    EXPECT_TRUE(s41[1].nyomtat);
    EXPECT_FALSE(s41[2].nyomtat);
}

TEST(CasualRegistration, CellChecks) {
    struct Eset {
        const BejSzabaly* sz;
        bool fogl;
        std::string ertek;
        std::string helyette;  // "" when the value stands
    } esetek[] = {
        {&t1042e_szabaly(), false, "M", ""},   {&t1042e_szabaly(), false, "V", "U"},
        {&t1042e_szabaly(), false, "", "U"},   {&t1041e_szabaly(), false, "V", ""},
        {&t1041e_szabaly(), false, "M", "U"},  {&t1042e_szabaly(), true, "07", ""},
        {&t1042e_szabaly(), true, "04", "06"}, {&t1041e_szabaly(), true, "04", ""},
        {&t1041e_szabaly(), true, "07", "06"}, {&t1041e_szabaly(), true, "6", "06"},
    };
    for (const Eset& e : esetek) {
        auto h = e.fogl ? fogljell_ellenoriz(*e.sz, e.ertek) : bejjell_ellenoriz(*e.sz, e.ertek);
        EXPECT_EQ(h ? h->helyette : "", e.helyette) << e.sz->ny_azon << " " << e.ertek;
    }
    EXPECT_EQ(fogljell_ellenoriz(t1042e_szabaly(), "01")->uzenet,
              "Ez a mező csak az alábbi értékeket tartalmazhatja: 03, 05, 06, vagy 07!");
    EXPECT_EQ(bejjell_ellenoriz(t1041e_szabaly(), "X")->uzenet, "Ez a mező csak az alábbi értékeket tartalmazhatja: U/V/T!");
}

TEST(CasualRegistration, T1042EFile) {
    BejDolgozo a = dolgozo(1, "Ács Anna", "60", 6, d(2022, 3, 1));
    a.adoazon = "8123456789";
    a.tajszam = "123456789";
    BejDolgozo b = dolgozo(2, "Bán Béla", "60", 7, Date());
    b.adoazon = "8234567890";
    b.tajszam = "234567891";
    std::vector<BejSor> sorok = bej_feltolt(t1042e_szabaly(), {a, b}, d(2022, 3, 1), 1);
    sorok[0].hetimi = 3;
    sorok[1].nyomtat = true;  // no start date, 0 days
    const BejUgyfel u{"A & B Kft.", "12345678-2-13", "", " Kiss Péter ", "+36 (1) 234-5678"};
    const std::vector<BejDolgozo> dolg = {a, b};
    auto f = bej_fajl(
        t1042e_szabaly(), sorok, u, d(2022, 3, 1), d(2022, 3, 4),
        [&](int s) { return &dolg[size_t(s - 1)]; }, [](const std::string&) { return std::nullopt; });
    const std::string varhato =
        "$ny_azon=22T1042E\r\n"
        "$sorok_száma=102\r\n"
        "$d_lapok_száma=1\r\n"
        "$d_lap1=23Pótlap,2\r\n"
        "$info=A és B Kft. - 22T1042E - 2022.03.04\r\n"
        "3497=12345678213\r\n"
        "3495=\r\n"
        "1913=Kiss Péter\r\n"
        "3454=3612345678\r\n"
        "3155[1]=Ács Anna\r\n3650[1]=8123456789\r\n3257[1]=123456789\r\n3202[1]=U\r\n3646[1]=06\r\n"
        "3647[1]=20220301\r\n3648[1]=3\r\n"
        "3155[2]=Bán Béla\r\n3650[2]=8234567890\r\n3257[2]=234567891\r\n3202[2]=U\r\n3646[2]=07\r\n"
        "3647[2]=\r\n3648[2]=\r\n";
    EXPECT_EQ(f.szovegkent(), varhato);
    auto bajt = f.bajtok();
    ASSERT_TRUE(bajt.ok());
    EXPECT_NE(bajt->find("$sorok_sz\xE1ma=102\r\n"), std::string::npos);  // Windows-1250
    EXPECT_NE(bajt->find("3155[1]=\xC1\x63s Anna"), std::string::npos);
}

TEST(CasualRegistration, T1041EFile) {
    BejDolgozo a = dolgozo(1, "Kiss Anna", "60", 3, d(2010, 3, 1));
    a.adoazon = "8123456789";
    a.tajszam = "123456789";
    a.nev_v = "Kiss";
    a.nev_k = "Anna";
    a.lanynev = "Nagy  Anna  Mária";
    a.anyjaneve = "Szabó Éva Ilona Rozália";
    a.szulhely = "Pécs";
    a.szulido = d(1980, 5, 6);
    a.alkmnap = 5;
    a.alkmido = 8;
    a.alkirsz = "7621";
    a.alkvaros = "Pécs";
    a.alkktnev = "Király";
    a.alkktjell = "12";
    a.alkhsz = "123/A/B-2";
    a.alkep = "ÉpületB";
    a.alklh = "II";
    a.alkem = "fszt.";
    a.alkajto = "12";
    std::vector<BejSor> sorok = bej_feltolt(t1041e_szabaly(), {a}, d(2010, 3, 1), 0);
    ASSERT_TRUE(sorok[0].nyomtat);
    const BejUgyfel u{"A & B Kft.", "12345678-2-13", "8000000000", "", ""};
    auto f = bej_fajl(
        t1041e_szabaly(), sorok, u, d(2010, 3, 1), d(2010, 3, 1), [&](int) { return &a; },
        [](const std::string&) { return std::nullopt; });  // no street-type table
    const std::string varhato =
        "$ny_azon=10T1041E\r\n"
        "$sorok_száma=62\r\n"
        "$d_lapok_száma=1\r\n"
        "$d_lap1=22Pótlap,1\r\n"
        "$info=A és B Kft. - 10T1041E - 2010.03.01\r\n"
        "3496=A & B Kft.\r\n"
        "3497=12345678213\r\n"
        "3495=8000000000\r\n"
        "3501=20100301\r\n"
        "3155[1]=8123456789\r\n3257[1]=123456789\r\n3547[1]=Kiss\r\n3548[1]=Anna\r\n3556[1]=\r\n"
        "3519[1]=Nagy\r\n3520[1]=Anna\r\n3521[1]=Mária\r\n"
        "3268[1]=Szabó\r\n3552[1]=Éva\r\n3558[1]=Ilona\r\n"
        "3171[1]=Pécs\r\n3157[1]=19800506\r\n3202[1]=U\r\n3440[1]=        \r\n"
        "3291[1]=20100301\r\n3311[1]=\r\n3307[1]=\r\n3309[1]=\r\n3442[1]=03\r\n"
        "3302[1]=5\r\n3560[1]=8\r\n3299[1]=\r\n"
        "3487[1]=7621\r\n3488[1]=Pécs\r\n3489[1]=Király\r\n3490[1]=\r\n"
        "3491[1]=123/A/\r\n3492[1]=Épü\r\n3493[1]=II\r\n3567[1]=fsz\r\n3568[1]=12\r\n";
    EXPECT_EQ(f.szovegkent(), varhato);
    // With the street-type table the code's name is written.
    auto g = bej_fajl(
        t1041e_szabaly(), sorok, u, d(2010, 3, 1), d(2010, 3, 1), [&](int) { return &a; },
        [](const std::string& kod) { return std::optional<std::string>(kod == "12" ? "utca" : ""); });
    EXPECT_NE(g.szovegkent().find("3490[1]=utca\r\n"), std::string::npos);
    EXPECT_EQ(bej_fajlnev(t1041e_szabaly(), " X ", d(2010, 3, 1)), "X_10T1041E_20100301");
    EXPECT_EQ(bej_fajlnev(t1042e_szabaly(), "../A", d(2022, 3, 1)), ".._A_22T1042E_20220301");  // stays in the folder
}

// A data folder with the register, the client and the configuration record.
struct Adat {
    Folder f;
    shell::Globals g;
    explicit Adat(const std::string& name) : f("bej_" + name) {
        auto a = table::Cursor::open(f.table("ALKALM.DBF"));
        EXPECT_TRUE(a->append({{"sorsz", Value(2)}, {"nev", Value("Zöld Zoltán")}, {"alkmin", Value("60")},
                               {"alkmvtip", Value(6)}, {"belepdat", Value(d(2022, 3, 1))}, {"adoazon", Value("8234567890")}})
                        .ok());
        EXPECT_TRUE(a->append({{"sorsz", Value(1)}, {"nev", Value("Ács Anna")}, {"alkmin", Value("60")},
                               {"alkmvtip", Value(5)}, {"belepdat", Value(d(2022, 3, 5))}})
                        .ok());
        EXPECT_TRUE(table::create_table((f.dir / "vallalk.dbf").string(),
                                        {{"azonosito", 'C', 4}, {"nev", 'C', 40}, {"adoszam", 'C', 13},
                                         {"adoazon", 'C', 10}, {"kapcsolat", 'C', 30}, {"telefon", 'C', 20}})
                        .ok());
        auto v = table::Cursor::open((f.dir / "vallalk.dbf").string());
        EXPECT_TRUE(v->append({{"azonosito", Value("ELSO")}, {"nev", Value("Első Kft.")}}).ok());
        EXPECT_TRUE(v->append({{"azonosito", Value("ABCD")}, {"nev", Value("A & B Kft.")}, {"adoszam", Value("12345678-2-13")}}).ok());
        EXPECT_TRUE(table::create_table((f.dir / "conf.dbf").string(), {{"aktazon", 'C', 4}}).ok());
        auto c = table::Cursor::open((f.dir / "conf.dbf").string());
        EXPECT_TRUE(c->append({{"aktazon", Value("ABCD")}}).ok());
    }
    std::unique_ptr<Bejelentes> open(const BejSzabaly& sz) {
        auto m = Bejelentes::open(sz, {f.dir, f.dir, f.dir, &g, d(2022, 3, 1)});
        EXPECT_TRUE(m.ok()) << (m.ok() ? "" : m.error().message);
        return m.ok() ? std::move(*m) : nullptr;
    }
    size_t fajlok() {
        size_t n = 0;
        for (auto& e : fs::directory_iterator(f.dir)) n += e.is_regular_file();
        return n;
    }
};

TEST(CasualRegistration, ExportRefusesNothingTickedAndNamesAFileNotWritten) {
    Adat a("export");
    auto m = a.open(t1042e_szabaly());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->ugyfel().nev, "A & B Kft.");  // the client of conf's identifier
    ASSERT_TRUE(m->feltolt(d(2022, 3, 1), 1).ok());
    ASSERT_EQ(m->sorok().size(), 2u);
    EXPECT_EQ(m->sorok()[0].nev, "Ács Anna");  // name order
    EXPECT_EQ(m->munkatabla().record_count(), 2u);

    shell::ScriptedPrompter p;
    shell::ScriptedFileDialog dlg;
    ASSERT_TRUE(m->mind(false).ok());
    EXPECT_FALSE(m->exportal(d(2022, 3, 1), dlg, p, {}).ok());
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].text, kNincsExport);
    EXPECT_TRUE(dlg.asked.empty());

    ASSERT_TRUE(m->pipa(1, true).ok());
    const std::string rossz = (a.f.dir / "nincs" / "x.imp").string();
    dlg.answers = {rossz};
    p.shown.clear();
    EXPECT_FALSE(m->exportal(d(2022, 3, 1), dlg, p, {}).ok());
    ASSERT_EQ(dlg.asked.size(), 1u);
    EXPECT_EQ(dlg.asked[0].default_name, "ABCD_22T1042E_20220301");
    ASSERT_EQ(p.shown.size(), 1u);  // told, and nothing asked
    EXPECT_NE(p.shown[0].text.find("x.imp"), std::string::npos) << p.shown[0].text;

    const std::string jo = (a.f.dir / "ABCD_22T1042E_20220301.imp").string();
    dlg.answers = {jo};
    p.shown.clear();
    p.answers = {false};
    EXPECT_TRUE(m->exportal(d(2022, 3, 1), dlg, p, {}).ok());
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].title, "Importálás ÁNYK-ba");
    std::ifstream in(jo, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_NE(ss.str().find("3155[1]=Z\xF6ld Zolt\xE1n\r\n"), std::string::npos);

    auto ny = m->nyomtatando();
    ASSERT_TRUE(ny.ok());
    EXPECT_EQ(ny->record_count(), 1u);
    EXPECT_EQ(ny->get("adoazon")->text().substr(0, 10), "8234567890");
    // The list's layout over it.
    shell::testing::app();
    const fs::path mappa = fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports";
    auto l = report::load_layout(mappa, "10t1042e");
    ASSERT_TRUE(l.ok()) << l.error().message;
    for (const std::string& hiba : report::test::layout_faults(*l)) ADD_FAILURE() << hiba;
    auto doc = shell::list_document(mappa, "10t1042e", *ny, shell::ListVariables({{"idoszak", Value("Bejelentés dátuma: 2022.03.01")}}),
                                    {}, a.g);
    ASSERT_TRUE(doc.ok()) << doc.error().message;
    EXPECT_EQ(doc->pages.size(), 1u);
}

TEST(CasualRegistration, ADamagedRegisterIsToldByName) {
    Adat a("serult");
    {
        std::ofstream out(resolve_nocase((a.f.dir / "ALKALM.DBF").string()), std::ios::binary | std::ios::trunc);
        out << "nem tabla";
    }
    auto m = Bejelentes::open(t1042e_szabaly(), {a.f.dir, a.f.dir, a.f.dir, &a.g, d(2022, 3, 1)});
    ASSERT_FALSE(m.ok());
    EXPECT_NE(m.error().message.find("alkalm.dbf"), std::string::npos) << m.error().message;
}

TEST(CasualRegistration, T1041EWritesTheListFileBesideOnYes) {
    Adat a("lista");
    auto m = a.open(t1041e_szabaly());
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->feltolt(d(2022, 3, 1), 0).ok());
    shell::ScriptedPrompter p;
    shell::ScriptedFileDialog dlg;
    const std::string imp = (a.f.dir / "X_10T1041E_20220301.IMP").string();
    dlg.answers = {imp};
    p.answers = {true};
    (void)m->exportal(d(2022, 3, 1), dlg, p, {});  // no form program here: its start is refused
    std::ifstream in((a.f.dir / "X_10T1041E_20220301.TXT").string(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), imp);  // the path with its case kept, no line end
}

TEST(CasualRegistrationWindow, FillTickAndCloseLeaveNoWorkTable) {
    shell::testing::app();
    Adat a("window");
    const size_t elotte = a.fajlok();
    {
        auto m = a.open(t1042e_szabaly());
        ASSERT_TRUE(m);
        shell::testing::CaughtWarnings w;
        bejelentes form(*m);
        shell::testing::show_active(form);
        EXPECT_EQ(form.windowTitle(), "22T1042E");
        form.datum()->setText("2022.03.04");
        form.ablak()->setValue(1);
        form.datum()->setFocus();
        QTest::keyClick(form.datum(), Qt::Key_F, Qt::AltModifier);  // Feltöltés (Enter only moves on)
        vexo::shell::testing::access_key_done(form.datum());  // its button clicked
        ASSERT_EQ(form.racs()->rowCount(), 2);
        EXPECT_EQ(form.racs()->item(0, 0)->checkState(), Qt::Checked);    // Ács, 2022.03.05
        EXPECT_EQ(form.racs()->item(1, 0)->checkState(), Qt::Unchecked);  // Zöld, 2022.03.01
        // A wrong type is told and set back.
        form.racs()->item(0, 3)->setText("04");
        ASSERT_FALSE(w.shown().empty());
        EXPECT_EQ(w.shown().back().title, kHibasAdat);
        EXPECT_EQ(m->sorok()[0].fogljell, "06");
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_EQ(a.fajlok(), elotte);
}

}  // namespace
}  // namespace vexo::benefits::casual

namespace vexo::benefits::casual {
namespace {

// The registration file over an earlier one of the same name, killed at each rename, flush and
// removal, and on a full disk: the earlier file or the new one, whole; a failure names the file.
TEST(CasualRegistration, TheFileKilledOrOnAFullDiskIsOldOrNewWhole) {
    for (bool t1041 : {false, true}) {
        Adat a(t1041 ? "olo41" : "olo42");
        auto m = a.open(t1041 ? t1041e_szabaly() : t1042e_szabaly());
        ASSERT_TRUE(m);
        ASSERT_TRUE(m->feltolt(d(2022, 3, 1), t1041 ? 0 : 1).ok());
        ASSERT_TRUE(m->mind(true).ok());
        const fs::path cel = a.f.dir / "bej.imp";
        auto ir = [&](const Date& nap) {
            shell::ScriptedPrompter p;
            p.answers = {false};
            shell::ScriptedFileDialog dlg;
            dlg.answers = {cel.string()};
            return m->exportal(nap, dlg, p, {}).ok();
        };
        auto olvas = [&](const fs::path& f) {
            std::ifstream in(f, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            return ss.str();
        };
        ASSERT_TRUE(m->pipa(1, false).ok());  // the earlier file: one employee fewer
        ASSERT_TRUE(ir(d(2022, 3, 2)));
        const std::string regi = olvas(cel);
        ASSERT_TRUE(m->mind(true).ok());
        ASSERT_TRUE(ir(d(2022, 3, 2)));
        const std::string uj = olvas(cel);
        ASSERT_NE(regi, uj);
        int regiek = 0, ujak = 0;
        for (int n = 0;; ++n) {
            {
                std::ofstream o(cel, std::ios::binary | std::ios::trunc);
                o << regi;
            }
            auto r = shell::testing::kill_at_syscall(n, [&] { return ir(d(2022, 3, 2)); });
            const std::string most = olvas(cel);
            ASSERT_TRUE(most == regi || most == uj) << "killed at point " << n;
            if (!r.killed) break;
            (most == regi ? regiek : ujak)++;
        }
        std::printf("[ kill loop ] %s file, %d kills: %d old, %d new, 0 lost\n", t1041 ? "10T1041E" : "22T1042E",
                    regiek + ujak, regiek, ujak);
        shell::testing::SmallDisk lemez(16 * 1024);
        if (!lemez.ok()) continue;
        const fs::path tele = lemez.path() / "bej.imp";
        {
            std::ofstream o(tele, std::ios::binary);
            o << regi;
        }
        lemez.fill(0);
        shell::ScriptedPrompter p;
        shell::ScriptedFileDialog dlg;
        dlg.answers = {tele.string()};
        EXPECT_FALSE(m->exportal(d(2022, 3, 2), dlg, p, {}).ok());
        ASSERT_FALSE(p.shown.empty());
        EXPECT_NE(p.shown[0].text.find("bej.imp"), std::string::npos) << p.shown[0].text;
        EXPECT_NE(p.shown[0].text.find("megtelt"), std::string::npos) << p.shown[0].text;
        EXPECT_EQ(olvas(tele), regi);
    }
}

}  // namespace
}  // namespace vexo::benefits::casual
