// The payroll code tables: the suspension checks in their order, the list's writes and
// refusals, the pay-title masters' category rules, factory titles and titles in use, the
// factory refresh, and the pickers' tables and categories.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "payrollcore/codes/berkodkiv.h"
#include "payrollcore/codes/jogcim.h"
#include "payrollcore/codes/kiesoido.h"
#include "platform/table/structure.h"
#include "platform/table/table.h"
#include "shell/bovito.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/shipped.h"

using namespace vexo;
using namespace vexo::payroll;
namespace fs = std::filesystem;

namespace {

Date D(int y, int m, int d) { return *Date::from_ymd(y, m, d); }

struct Folder {
    fs::path dir;
    explicit Folder(const char* n) {
        dir = fs::temp_directory_path() / (std::string("codes_") + n + "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Folder() { fs::remove_all(dir); }
    void ship(const std::string& name) {
        auto t = shell::load_shipped_table(fs::path(LEDVORA_SOURCE_DIR) / "data" / "tables" / (name + ".txt"));
        ASSERT_TRUE(t.ok()) << t.error().message;
        ASSERT_TRUE(shell::write_shipped_table(*t, dir / t->file, CodePage::Cp1250).ok());
    }
    std::string p(const char* f) const { return (dir / f).string(); }
};

// Runs the checks answering `igen`; the questions shown in order.
std::optional<KiesoMezo> check(KiesoIdoszak& p, KiesoDialog d, int honapx, const std::vector<KiesoIdoszak>& masok,
                               bool igen, std::vector<std::string>* kerdesek = nullptr, bool tol_on = true) {
    return kieso_ellenoriz(p, d, tol_on, honapx, 2014, masok,
                           [&](shell::Ikon, const std::string& cim, const std::string& szoveg, bool) {
                               if (kerdesek) kerdesek->push_back(szoveg.substr(0, 40));
                               return igen;
                           });
}

}  // namespace

TEST(Kiesoido, ChecksInTheirOrder) {
    struct Case {
        KiesoIdoszak p;
        KiesoMezo hol;
        const char* javitott_tol;
        const char* javitott_ig;
    } cases[] = {
        {{"", D(2014, 5, 1), D(2014, 5, 2)}, KiesoMezo::Kod, "2014.05.01", "2014.05.02"},
        {{"11", {}, D(2014, 5, 2)}, KiesoMezo::Tol, "", "2014.05.02"},
        {{"11", D(2014, 5, 1), {}}, KiesoMezo::Ig, "2014.05.01", ""},
        {{"11", D(2013, 5, 1), D(2014, 5, 2)}, KiesoMezo::Tol, "2014.01.01", "2014.05.02"},
        {{"11", D(2014, 5, 1), D(2015, 5, 2)}, KiesoMezo::Ig, "2014.05.01", "2014.12.31"},
        {{"11", D(2014, 6, 1), D(2014, 5, 2)}, KiesoMezo::Ig, "2014.06.01", "2014.05.02"},
    };
    for (auto& c : cases) {
        auto hol = check(c.p, KiesoDialog::Uj, 4, {}, true);
        ASSERT_TRUE(hol);
        EXPECT_EQ(*hol, c.hol);
        EXPECT_EQ(c.p.tol.to_string(), c.javitott_tol);
        EXPECT_EQ(c.p.ig.to_string(), c.javitott_ig);
    }
}

TEST(Kiesoido, ComputedMonthsOverlapBeforeContainment) {
    std::vector<std::string> q;
    // honapx 4: March is computed; a new period there asks, a changed unlocked start is refused.
    KiesoIdoszak p{"11", D(2014, 3, 10), D(2014, 3, 20)};
    EXPECT_FALSE(check(p, KiesoDialog::Uj, 4, {}, true, &q));
    EXPECT_EQ(q.size(), 1u);
    EXPECT_EQ(check(p, KiesoDialog::Modositas, 4, {}, true, nullptr, true), KiesoMezo::Tol);
    EXPECT_FALSE(check(p, KiesoDialog::Modositas, 4, {}, true, nullptr, false));
    EXPECT_EQ(check(p, KiesoDialog::Uj, 4, {}, false), KiesoMezo::Tol);
    // honapx 13: every month is computed.
    KiesoIdoszak dec{"11", D(2014, 12, 1), D(2014, 12, 5)};
    q.clear();
    EXPECT_FALSE(check(dec, KiesoDialog::Uj, 13, {}, true, &q));
    EXPECT_EQ(q.size(), 1u);
    EXPECT_TRUE(uj_kezdoertek(13, 2014).tol.is_empty());
    EXPECT_EQ(uj_kezdoertek(4, 2014).tol, D(2014, 4, 1));
    EXPECT_EQ(modositas_zar(p, 4).tol, false);
    EXPECT_EQ(modositas_zar({"11", D(2014, 3, 10), D(2014, 5, 1)}, 4).ig, true);
    // Overlapping one period and containing another: only the overlap is asked.
    std::vector<KiesoIdoszak> masok = {{"11", D(2014, 6, 1), D(2014, 6, 10)}, {"11", D(2014, 5, 5), D(2014, 5, 6)}};
    KiesoIdoszak uj{"11", D(2014, 5, 1), D(2014, 6, 5)};
    q.clear();
    EXPECT_FALSE(check(uj, KiesoDialog::Uj, 1, masok, true, &q));
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].substr(0, 30), std::string("A megadott intervallum átfedé").substr(0, 30));
    // Containment alone.
    q.clear();
    KiesoIdoszak nagy{"11", D(2014, 5, 1), D(2014, 5, 31)};
    EXPECT_EQ(check(nagy, KiesoDialog::Uj, 1, {masok[1]}, false, &q), KiesoMezo::Tol);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NE(q[0].find("egy korábban"), std::string::npos);
}

TEST(Kiesoido, TheListWritesAtOnceAndRefusesComputedMonths) {
    Folder f("lista");
    // A code table of the test's own.
    ASSERT_TRUE(table::create_table(f.p("kieso09.dbf"), {{"kod", 'C', 2, 0}, {"megnev", 'C', 100, 0}}).ok());
    {
        auto c = table::Cursor::open(f.p("kieso09.dbf"));
        ASSERT_TRUE(c->append({{"kod", Value(std::string("11"))}, {"megnev", Value(std::string("Táppénz"))}}).ok());
    }
    ASSERT_TRUE(table::create_table(f.p("kiesoido.dbf"), {{"azonosito", 'N', 10, 0},
                                                           {"kiesokod", 'C', 2, 0},
                                                           {"kiesdtol", 'D', 8, 0},
                                                           {"kiesdig", 'D', 8, 0}})
                    .ok());
    auto kies = table::Cursor::open(f.p("kiesoido.dbf"));
    auto kod = table::Cursor::open(f.p("kieso09.dbf"), table::OpenMode::ReadOnly);
    ASSERT_TRUE(kies.ok() && kod.ok());
    shell::ScriptedPrompter pr;
    KiesoKornyezet k{*kies, *kod, Decimal(7), "Kiss Anna", 4, 2014, pr};
    Berkieskez l(k);
    EXPECT_FALSE(l.van_idoszak());
    ASSERT_TRUE(l.uj({"11", D(2014, 3, 10), D(2014, 3, 20)}).ok());
    ASSERT_TRUE(l.uj({"71", D(2014, 5, 1), D(2014, 5, 3)}).ok());
    EXPECT_TRUE(l.van_idoszak());
    auto sorok = l.sorok();
    ASSERT_EQ(sorok->size(), 2u);
    // Written at once: another cursor sees them.
    auto other = table::Cursor::open(f.p("kiesoido.dbf"), table::OpenMode::ReadOnly);
    EXPECT_EQ(other->record_count(), 2u);
    EXPECT_FALSE(l.torol((*sorok)[0]));  // March is computed
    EXPECT_EQ(pr.shown.back().text, "Nem törölhet olyan adatokat, amely leszámfejtett hónapot is érint!");
    pr.answers = {true};
    EXPECT_TRUE(l.torol((*sorok)[1]));
    EXPECT_EQ(l.sorok()->size(), 1u);
    EXPECT_EQ(kieso_nev(*kod, " 11 "), std::optional<std::string>("Táppénz"));
    EXPECT_FALSE(kieso_nev(*kod, "1"));
}

// The dialog's own start code is accepted even where the folder's code table lacks it; every other
// unknown code is refused, and a code the table holds shows its name.
TEST(Kieso, StartCodeAcceptedWithoutItsRow) {
    Folder f("kieso_alap");
    ASSERT_TRUE(table::create_table(f.p("ures.dbf"), {{"kod", 'C', 2, 0}, {"megnev", 'C', 100, 0}}).ok());
    ASSERT_TRUE(table::create_table(f.p("teli.dbf"), {{"kod", 'C', 2, 0}, {"megnev", 'C', 100, 0}}).ok());
    {
        auto c = table::Cursor::open(f.p("teli.dbf"));
        ASSERT_TRUE(c->append({{"kod", Value(std::string("11"))}, {"megnev", Value(std::string("Saját név"))}}).ok());
        ASSERT_TRUE(c->append({{"kod", Value(std::string("22"))}, {"megnev", Value(std::string("Másik"))}}).ok());
    }
    auto ures = table::Cursor::open(f.p("ures.dbf"), table::OpenMode::ReadOnly);
    auto teli = table::Cursor::open(f.p("teli.dbf"), table::OpenMode::ReadOnly);
    ASSERT_TRUE(ures.ok() && teli.ok());
    EXPECT_EQ(uj_kezdoertek(4, 2014).kod, kKiesoAlapKod);
    struct Case { table::Cursor* tabla; const char* kod; std::optional<std::string> vart; } cases[] = {
        {&*ures, "11", std::string()},   {&*ures, " 11", std::string()}, {&*ures, "12", std::nullopt},
        {&*ures, "1", std::nullopt},     {&*teli, "11", std::string("Saját név")},
        {&*teli, "22", std::string("Másik")}, {&*teli, "33", std::nullopt},
    };
    for (auto& c : cases) EXPECT_EQ(kieso_elfogad(*c.tabla, c.kod), c.vart) << c.kod;
}

TEST(Jogcim, FactoryRefreshCategoryRulesAndTitlesInUse) {
    Folder f("jogcim");
    f.ship("jogcim2ebf");
    f.ship("1308jovt");
    f.ship("structt");
    shell::SchemaPass master;
    master.target = f.dir;
    master.dictionary = f.dir / "structt.dbf";
    master.master = true;
    ASSERT_TRUE(shell::schema_pass(master).ok());
    {
        auto c = table::Cursor::open(f.p("jogcim2.dbf"));
        ASSERT_TRUE(c->append({{"jckod", Value(std::string("LM"))}, {"megnev", Value(std::string("saját"))}}).ok());
        ASSERT_TRUE(c->append({{"jckod", Value(std::string("L1"))}, {"jc", Value(Decimal(3))}}).ok());
    }
    ASSERT_TRUE(jogcim_frissites(f.dir).ok());
    auto c = table::Cursor::open(f.p("jogcim2.dbf"), table::OpenMode::ReadOnly);
    EXPECT_EQ(c->record_count(), 18u);  // 17 factory titles, LM overwritten, L1 kept
    ASSERT_TRUE(c->go_to(1).ok());
    EXPECT_TRUE(c->get("gyaribeall")->logical());
    EXPECT_EQ(c->get("jc")->as_decimal(), Decimal(1));
    ASSERT_TRUE(jogcim_frissites(f.dir).ok());  // nothing more
    EXPECT_EQ(c->record_count(), 18u);

    // A title an employee of the books of its years carries is in use.
    fs::create_directories(f.dir / "ABCD2014");
    ASSERT_TRUE(table::create_table((f.dir / "ABCD2014" / "alkalm.dbf").string(),
                                    {{"nev", 'C', 30, 0}, {"levjc1", 'C', 2, 0}, {"levjc2", 'C', 2, 0}})
                    .ok());
    auto alk = table::Cursor::open((f.dir / "ABCD2014" / "alkalm.dbf").string());
    ASSERT_TRUE(alk->append({{"nev", Value(std::string("Kiss Anna"))}, {"levjc2", Value(std::string("L1"))}}).ok());
    auto hol = jogcim_hasznalat(f.dir, "L1", 2013, 2016);
    ASSERT_TRUE(hol.ok());
    ASSERT_TRUE(*hol);
    EXPECT_NE((*hol)->find("Kiss Anna"), std::string::npos);
    EXPECT_FALSE(*jogcim_hasznalat(f.dir, "L1", 2017, 2018));
    EXPECT_FALSE(*jogcim_hasznalat(f.dir, "L2", 2013, 2016));

    // The master: defaults, category rules, factory refusals, a deletion of a title in use.
    shell::Globals g;
    g.set_year(2014);
    shell::ScriptedPrompter pr;
    shell::globals().set_year(2014);
    auto t = shell::Torzs::open(jogcim_leiras("berjogc2"), shell::TorzsKornyezet{g, pr, f.dir, nullptr, {}, {}, nullptr});
    ASSERT_TRUE(t.ok()) << t.error().message;
    shell::Torzs& m = **t;
    ASSERT_TRUE(m.uj_tetel().ok());
    EXPECT_EQ(m.szoveg("jovtip08"), "360");
    EXPECT_EQ(m.get("jovszorzo").as_decimal(), Decimal(100));
    auto jc = m.forras("jc");
    ASSERT_TRUE((*jc)->set(Value(Decimal(6))).ok());
    EXPECT_EQ(m.szoveg("jovtip08"), "366");
    EXPECT_FALSE(m.lathato("jovalapja"));
    ASSERT_TRUE((*jc)->set(Value(Decimal(3))).ok());
    EXPECT_EQ(m.szoveg("jovtip08"), "");
    ASSERT_TRUE((*jc)->set(Value(Decimal(5))).ok());
    EXPECT_TRUE(m.logikai("szja16"));
    EXPECT_FALSE(m.logikai("szja162"));
    EXPECT_TRUE(m.engedelyezett("szja16"));
    m.megsem();
    // The first title in code order is a factory title: refused.
    EXPECT_TRUE(m.logikai("gyaribeall"));
    EXPECT_FALSE(m.modositas());
    EXPECT_EQ(pr.shown.back().text, "Alap jogcím, nem módosítható!");
    EXPECT_FALSE(m.torles());
    EXPECT_EQ(pr.shown.back().text, "Alap jogcím, nem törölhető!");
    // L1 is used by Kiss Anna in the 2014 books.
    for (int sor = 0; sor < m.lista().sorok(); ++sor)
        if (m.lista().kod(sor) == "L1") { ASSERT_TRUE(m.lep(sor).ok()); }
    EXPECT_EQ(m.szoveg("jckod"), "L1");
    EXPECT_FALSE(m.torles());
    EXPECT_NE(pr.shown.back().text.find("használatban"), std::string::npos);
}

TEST(Pickers, TablesByYearAndCategories) {
    EXPECT_EQ(jogcim_tabla(2012), "jogcim.dbf");
    EXPECT_EQ(jogcim_tabla(2016), "jogcim2.dbf");
    EXPECT_EQ(jogcim_tabla(2017), "jogcim3.dbf");
    EXPECT_EQ(jogcim_tabla(2019), "jogcim4.dbf");
    EXPECT_EQ(jogcim_torzs(2018), "berjogc3");
    EXPECT_EQ(statusz_torzs(2020), "berstat20");
    EXPECT_EQ(statusz_torzs(2014), "berstat10");
    EXPECT_EQ(statusz_torzs(2009), "berstat");
    EXPECT_EQ(kategoriak(4), kategoriak(5));
    EXPECT_EQ(kategoriak(7), (std::vector<int>{1, 2}));
    shell::globals().ktar = "ABCD2006";
    EXPECT_EQ(berkodkiv("nypjvkiv", 2006).tabla(2006), "ABCD2006/nypjvk06.dbf");
    EXPECT_EQ(berkodkiv("nypjvkiv", 2005).tabla(2005), "ABCD2006/nypjvk.dbf");
    EXPECT_EQ(berkodkiv("alkminkiv", 2007).tabla(2007), "alkmin.dbf");
    auto l = berkodkiv("ajogckiv", 2014, 3);
    ASSERT_EQ(l.gombok.size(), 1u);
    EXPECT_EQ(l.gombok[0].urlap, "berjogc2");
    Folder f("kiv");
    f.ship("jogcim2ebf");
    auto ebf = table::Cursor::open(f.p("jogcim2.ebf"), table::OpenMode::ReadOnly);
    ASSERT_TRUE(ebf->go_top().ok());
    EXPECT_FALSE(l.szuro(ebf->record()));                              // LM is category 1
    EXPECT_TRUE(berkodkiv("ajogckiv", 2014, 7).szuro(ebf->record()));  // 1 or 2
}

// Every year from 1990 to 2030 keeps the tables and forms its pickers and the pay-title master
// name: the pay titles (a new table and master from 2013, 2017 and 2019), the statuses master
// (from 2010 and 2020), the legal-relationship codes (to 2005, 2006, from 2007), the qualities of
// employment (from 2008), the tax captions of the pay-title masters (2012's EHO of 10 %, 15 %
// from 2016).
TEST(Pickers, EveryYearKeepsItsTablesAndCaptions) {
    auto felirat = [](std::string_view urlap, const char* mezo) {
        for (const auto& m : jogcim_leiras(urlap).mezok)
            if (m.mezo == mezo) return m.felirat;
        return std::string("?");
    };
    const std::string ktar = shell::globals().ktar, kev0 = shell::globals().kev;
    shell::globals().ktar = "ABCD";
    const char* const tablak[] = {"jogcim.dbf", "jogcim2.dbf", "jogcim3.dbf", "jogcim4.dbf"};
    const char* const torzsek[] = {"berjogc", "berjogc2", "berjogc3", "berjogc4"};
    for (int y = 1990; y <= 2030; ++y) {
        const std::string kev = std::to_string(y);
        const int i = y < 2013 ? 0 : y < 2017 ? 1 : y < 2019 ? 2 : 3;
        EXPECT_EQ(jogcim_tabla(years::evszam(kev)), tablak[i]) << y;
        EXPECT_EQ(jogcim_torzs(years::evszam(kev)), torzsek[i]) << y;
        EXPECT_EQ(statusz_torzs(years::evszam(kev)), y < 2010 ? "berstat" : y < 2020 ? "berstat10" : "berstat20") << y;
        auto ajogc = berkodkiv("ajogckiv", years::evszam(kev), 1);
        EXPECT_EQ(ajogc.tabla(years::evszam(kev)), jogcim_tabla(years::evszam(kev))) << y;
        ASSERT_EQ(ajogc.gombok.size(), 1u);
        EXPECT_EQ(ajogc.gombok[0].urlap, jogcim_torzs(years::evszam(kev))) << y;
        auto astat = berkodkiv("astatkiv", years::evszam(kev));
        ASSERT_EQ(astat.gombok.size(), 1u);
        EXPECT_EQ(astat.gombok[0].urlap, statusz_torzs(years::evszam(kev))) << y;
        EXPECT_EQ(berkodkiv("nypjvkiv", years::evszam(kev)).tabla(years::evszam(kev)),
                  y <= 2005 ? "ABCD/nypjvk.dbf" : y == 2006 ? "ABCD/nypjvk06.dbf" : "ABCD/nypjvk08.dbf")
            << y;
        EXPECT_EQ(berkodkiv("alkminkiv", years::evszam(kev)).tabla(years::evszam(kev)), y < 2008 ? "alkmin.dbf" : "alkmin08.dbf") << y;
        shell::globals().set_year(years::evszam(kev));
        EXPECT_EQ(felirat("berjogc", "szja16"), y == 2012 ? "16% SZJA + 10% EHO" : "16% SZJA fizetési kötelezettség")
            << y;
        for (const char* urlap : {"berjogc2", "berjogc3", "berjogc4"}) {
            EXPECT_EQ(felirat(urlap, "szja16"), y >= 2016 ? "15% SZJA + 14% EHO" : "16% SZJA + 14% EHO") << y;
            EXPECT_EQ(felirat(urlap, "szja162"), y >= 2016 ? "15% SZJA + 27% EHO" : "16% SZJA + 27% EHO") << y;
        }
    }
    shell::globals().ktar = ktar;
    shell::globals().set_year(years::evszam(kev0));
}

// The shipped factory titles are the reserved codes the payroll computation of 2013 and 2014
// puts on income lines 1 to 10 itself, each a named title of category 1 or 2, and nothing else.
TEST(Jogcim, FactoryCopyHoldsTheReservedTitlesOnly) {
    Folder f("ebf");
    f.ship("jogcim2ebf");
    auto ebf = table::Cursor::open(f.p("jogcim2.ebf"), table::OpenMode::ReadOnly);
    ASSERT_TRUE(ebf.ok());
    std::set<std::string> kodok;
    ASSERT_TRUE(ebf->go_top().ok());
    for (; !ebf->eof(); (void)ebf->skip(1)) {
        const std::string kod = shell::text::trim(ebf->get("jckod")->text());
        kodok.insert(kod);
        const int64_t jc = ebf->get("jc")->as_decimal().to_int64().value_or(0);
        EXPECT_TRUE(jc == 1 || jc == 2) << kod;
        EXPECT_FALSE(shell::text::trim(ebf->get("megnev")->text()).empty()) << kod;
        EXPECT_TRUE(ebf->get("gyaribeall")->logical()) << kod;
    }
    EXPECT_EQ(kodok, (std::set<std::string>{"TM", "LM", "FU", "FS", "FT", "BS", "TK", "P1", "P2", "P3", "P4", "TA",
                                            "T1", "T2", "MF", "MP", "AI"}));
}

// The pay-title master of the books before 2013 shows the tax boxes of its year: the 25 % tax
// alone to 2010, the 16 % tax alone in 2011, and in 2012 the 16 % tax with 10 % EHO beside the
// one with 27 % EHO; category 5 ticks the 25 % and the 16 % tax, also where their box is hidden.
TEST(Jogcim, TheOldMasterShowsTheTaxBoxesOfItsYear) {
    Folder f("regi");
    ASSERT_TRUE(table::create_table(f.p("jogcim.dbf"), {{"jckod", 'C', 2, 0},
                                                        {"megnev", 'C', 30, 0},
                                                        {"jc", 'N', 1, 0},
                                                        {"szja25", 'L', 1, 0},
                                                        {"szja16", 'L', 1, 0},
                                                        {"szja162", 'L', 1, 0}})
                    .ok());
    {
        auto c = table::Cursor::open(f.p("jogcim.dbf"), table::OpenMode::Exclusive);
        ASSERT_TRUE(c.ok()) << c.error().message;
        ASSERT_TRUE(c->create_tag({"jckod", "jckod"}).ok());
        ASSERT_TRUE(c->create_tag({"megnev", "megnev"}).ok());
        ASSERT_TRUE(c->append({{"jckod", Value(std::string("AB"))}, {"megnev", Value(std::string("Alapbér"))}, {"jc", Value(Decimal(1))}}).ok());
    }
    struct Eset {
        int ev;
        bool szja25, szja16, szja162;
    } esetek[] = {{2005, true, false, false}, {2010, true, false, false}, {2011, false, true, false}, {2012, false, true, true}};
    const int ev0 = shell::globals().ev;
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.ev);
        shell::Globals g;
        g.set_year(e.ev);
        shell::globals().set_year(e.ev);
        shell::ScriptedPrompter pr;
        auto t = shell::Torzs::open(jogcim_leiras("berjogc"), shell::TorzsKornyezet{g, pr, f.dir, nullptr, {}, {}, nullptr});
        ASSERT_TRUE(t.ok()) << t.error().message;
        shell::Torzs& m = **t;
        EXPECT_EQ(m.lathato("szja25"), e.szja25);
        EXPECT_EQ(m.lathato("szja16"), e.szja16);
        EXPECT_EQ(m.lathato("szja162"), e.szja162);
        ASSERT_TRUE(m.modositas());
        auto jc = m.forras("jc");
        ASSERT_TRUE((*jc)->set(Value(Decimal(5))).ok());
        EXPECT_TRUE(m.logikai("szja25"));
        EXPECT_TRUE(m.logikai("szja16"));
        EXPECT_FALSE(m.logikai("szja162"));
        EXPECT_EQ(m.lathato("szja25"), e.szja25) << "the category changes no box's visibility";
        EXPECT_EQ(m.lathato("szja162"), e.szja162);
        m.megsem();
    }
    shell::globals().set_year(ev0);
}
