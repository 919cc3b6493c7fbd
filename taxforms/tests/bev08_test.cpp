// The monthly declarations' frame over its members (2012, 2013, 2014): each year's sheets against
// the shipped dictionary, its figures, the steps the years share, the upkeep of older tables, the
// declaration of 2012 and 2013 over their tables, the month lists' own settings, and the tables held
// by one user at a time.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "bev08_fixture.h"
#include "konyvek.h"
#include "platform/swap/tests/child.h"
#include "shell/tests/anykstandin.h"
#include "taxforms/bev08export.h"
#include "taxforms/bev1008.h"
#include "taxforms/bev1208.h"
#include "taxforms/bev1308.h"
#include "taxforms/bev1408.h"
#include "taxforms/olvaso.h"

using namespace vexo;
using namespace vexo::taxforms;
using namespace vexo::taxforms::test;

namespace {

// Every field a year's sheets show has one row of the year in the shipped dictionary, on its page
// and in its table, and every named row stands on a sheet; each table's key stands on one page.
TEST(Bev08, EveryYearsSheetsAgreeWithTheShippedDictionary) {
    Mappa m("d");
    m.szallitott_bevstr();
    auto d = bevstr_megnyit(m.dir);
    ASSERT_TRUE(d.ok());
    for (const Ev08* ev : evek08()) {
        SCOPED_TRACE(ev->kod);
        auto rows = mezok(*d, ev->kod, Egyezes::Elotag);
        ASSERT_TRUE(rows.ok());
        std::map<std::string, const Mezo*> sor;  // "table:field"
        for (const Mezo& r : *rows)
            if (!r.field_name.empty()) {
                const std::string k = std::to_string(ev->tabla_indexe(r.bevtip)) + ":" + r.field_name;
                EXPECT_TRUE(sor.emplace(k, &r).second) << "twice: " << k;
            }
        std::set<std::string> latott;
        std::map<std::string, int> lapja;  // field -> the table its page's fields are in
        for (const Lap08& lap : ev->lapok)
            for (const Szakasz08& sz : lap.szakaszok)
                for (const Sor08& s : sz.sorok)
                    for (const std::string& f : s.mezok) {
                        const Mezo* r = nullptr;
                        for (int t = 0; t < 3 && !r; ++t)
                            if (auto it = sor.find(std::to_string(t) + ":" + f); it != sor.end() &&
                                                                              it->second->oldal == lap.oldal)
                                r = it->second;
                        ASSERT_NE(r, nullptr) << "no dictionary row on page " << lap.oldal << ": " << f;
                        latott.insert(std::to_string(ev->tabla_indexe(r->bevtip)) + ":" + f);
                    }
        EXPECT_EQ(latott.size(), sor.size());
        // Each table's key stands on one page of its own.
        for (size_t t = 0; t < ev->tablak.size(); ++t) EXPECT_EQ(latott.count(std::to_string(t) + ":fsorszam"), 1u) << t;
        // The one identifier shipped: the 0 % obligation of row 929 of 2009.
        for (const Mezo& r : *rows)
            EXPECT_EQ(r.abev, ev->ev == 2009 && r.field_name == "f0929c" ? "17907[1]" : "") << r.field_name;
        for (const Tabla08& t : ev->tablak) {
            auto sajat = mezok(*d, t.tipus, Egyezes::Pontos);
            ASSERT_TRUE(sajat.ok());
            auto cols = oszlopok(*sajat);
            EXPECT_TRUE(cols.ok()) << t.tipus << ": " << (cols.ok() ? "" : cols.error().message);
        }
    }
}

TEST(Bev08, TabOrderOfTheYears) {
    auto tabok = [](const Ev08& ev) {
        std::vector<std::string> v;
        for (const Lap08& l : ev.lapok) v.push_back(l.oldal + " " + l.felirat);
        return v;
    };
    EXPECT_EQ(tabok(ev1208()), (std::vector<std::string>{"1 1208M", "2 1208-04", "3 1208-05", "4 1208-06", "6 1208-08",
                                                         "7 1208-09", "8 1208-11", "9 1208-12", "5 1208-12-01",
                                                         "10 1208-13"}));
    EXPECT_EQ(tabok(ev1308()).size(), 9u);
    EXPECT_EQ(ev1308().tablak[1].fajl, "1308m2.dbf");
    EXPECT_EQ(ev1208().tablak[2].alias, "k0608m3");
    for (int y : {2008, 2009, 2010, 2011, 2012, 2013, 2014}) EXPECT_EQ(ev08(y)->ev, y);
    EXPECT_EQ(ev08(2007), nullptr);
}

// The years' figures from the shipped tables: the minimum wage of the year's settings, the 16 %
// dividend tax, the rule figures; a missing figure names itself.
TEST(Bev08, FiguresOfTheYearsFromTheShippedTables) {
    Konyv08 k12(ev1208());
    Szabaly08 s12 = k12.sz();
    EXPECT_EQ(s12.minimalber, Decimal(93000));
    EXPECT_EQ(s12.minoszto, Decimal(30));
    EXPECT_EQ(s12.osztalekado, Decimal(16));
    EXPECT_EQ(s12.adoalapkieg, Decimal(27));
    Konyv08 k13(ev1308());
    Szabaly08 s13 = k13.sz();
    EXPECT_EQ(s13.minimalber, Decimal(98000));
    EXPECT_EQ(s13.szocado, Decimal(27));
    ASSERT_EQ(s13.kedvezmenyek.size(), 4u);
    EXPECT_EQ(s13.kedvezmenyek[3].sor, 677);
    EXPECT_EQ(s13.kedvezmenyek[3].fizetendo, Decimal(20));
    k12.m.tabla("@table berszabaly.dbf\n@fields ev C(4) | kulcs C(10) | kod C(2) | ertek N(16,4) | maxert N(16,4)\n"
                "2012 | MINOSZTO |  | 30 | \n");
    auto hiba = szabaly08_betolt(ev1208(), k12.m.dir);
    ASSERT_FALSE(hiba.ok());
    EXPECT_EQ(hiba.error().message, "A bérszabályokból (berszabaly.dbf) hiányzik a 2012. év ADOAKIEG sora.");
}

// ---- the steps the years share -----------------------------------------------------------------

TEST(Bev08, SuspensionRowsOfTheMonth) {
    auto napok = [](int ev, int ho, std::vector<Kieso> k) {
        Bemenet08 be;
        be.ev = ev;
        be.ho = ho;
        be.kiesok = std::move(k);
        Mezok08 m;
        m.set("f0527aa", "99");
        mentesido(m, be);
        return m;
    };
    // 15 March - 10 April: the March and April declarations each take their part.
    const std::vector<Kieso> tavasz = {{"24", Y(2012, 3, 15), Y(2012, 4, 10)}};
    Mezok08 marc = napok(2012, 3, tavasz), apr = napok(2012, 4, tavasz);
    EXPECT_EQ(marc.datum("f0526ba"), Y(2012, 3, 15));
    EXPECT_EQ(marc.datum("f0526ca"), Y(2012, 3, 31));
    EXPECT_EQ(apr.datum("f0526ba"), Y(2012, 4, 1));
    EXPECT_EQ(apr.datum("f0526ca"), Y(2012, 4, 10));
    EXPECT_EQ(apr.szoveg("f0527aa"), "") << "the rows after the last are emptied";
    // A period over three years: the declared month of the bookkeeping year only.
    Mezok08 maj = napok(2012, 5, {{"11", Y(2011, 5, 1), Y(2013, 4, 30)}});
    EXPECT_EQ(maj.datum("f0526ba"), Y(2012, 5, 1));
    EXPECT_EQ(maj.datum("f0526ca"), Y(2012, 5, 31));
    // Fourteen periods: thirteen rows, the last one left out.
    std::vector<Kieso> sok;
    for (int i = 1; i <= 14; ++i) sok.push_back({std::to_string(10 + i), Y(2013, 3, i), Y(2013, 3, i)});
    Mezok08 s = napok(2013, 3, sok);
    EXPECT_EQ(s.szoveg("f0538aa"), "23");
    EXPECT_EQ(s.datum("f0538ca"), Y(2013, 3, 13));
}

TEST(Bev08, SimplifiedEmploymentRunsOfPaidDays) {
    Bemenet08 be;
    be.ev = 2012;
    be.ho = 3;
    be.alkalm.alkmvtip = 1;
    Egyszerusitett e;
    e.ossznap = 5;
    for (int d : {1, 2, 3, 5, 31}) {
        e.jov[size_t(d - 1)] = Decimal(100 * d);
        e.belyeg[size_t(d - 1)] = Decimal(10);
    }
    e.belyeg[3] = Decimal(50);  // a charge without pay: no day
    be.alkmv = e;
    Mezok08 m;
    ASSERT_TRUE(egyszerusitett(m, be, "0"));
    const std::vector<std::string> sorok = {m.szoveg("f805a") + " " + m.szoveg("f805b") + "-" + m.szoveg("f805c"),
                                            m.szoveg("f806b") + "-" + m.szoveg("f806c"),
                                            m.szoveg("f807b") + "-" + m.szoveg("f807c"), m.szoveg("f808b")};
    EXPECT_EQ(sorok, (std::vector<std::string>{"01 0301-0303", "0305-0305", "0331-0331", ""}));
    EXPECT_EQ(m.szam("f805d"), Decimal(600));
    EXPECT_EQ(m.szam("f805e"), Decimal(30));
    EXPECT_EQ(m.szam("f821d"), Decimal(4200));
    EXPECT_EQ(m.szam("f821e"), Decimal(50));
    be.alkmv.reset();
    Mezok08 n;
    EXPECT_FALSE(egyszerusitett(n, be, "0"));
    EXPECT_FALSE(n.van("f21944"));
}

TEST(Bev08, ServiceTimeOverMonths) {
    // Half a month's minimum in each of two full months: 59 days × 0.5, rounded up.
    const std::vector<SzolgalatiHo> ketho = {{1, std::string(31, 'M'), Decimal(46500)}, {2, std::string(29, 'M'), Decimal(46500)}};
    EXPECT_EQ(aranyos_napok(ketho, {}, 2012, Decimal(93000), Decimal(30)), Decimal(30));
    EXPECT_EQ(aranyos_napok(ketho, {}, 2012, Decimal(46500), Decimal(30)), std::nullopt) << "the minimum reached";
    EXPECT_EQ(aranyos_napok({}, {}, 2012, Decimal(93000), Decimal(30)), std::nullopt) << "no months";
    // Every day suspended in a period that counts: the days reach the days of employment.
    const std::vector<SzolgalatiHo> k = {{3, std::string(31, 'K'), Decimal(0)}};
    EXPECT_EQ(aranyos_napok(k, {{"12", Y(2012, 3, 1), Date()}}, 2012, Decimal(93000), Decimal(30)), std::nullopt);
}

// ---- the upkeep of older tables -----------------------------------------------------------------

// A `1208m2` of an older version: the columns it lacks are added by name and type, numbers at 0 in
// the stored records; the thirteen columns of sheet 1208-12-01 only when it has no f23981.
TEST(Bev08, TheUpkeepOfOlder1208m2Tables) {
    struct Eset {
        const char* nev;
        std::vector<table::FieldDef> van;
        std::vector<std::string> hozzaad;
    } esetek[] = {
        {"f0659ca without f0664aa",
         {{"fsorszam", 'N', 6, 0}, {"ho", 'N', 2, 0}, {"f0659ca", 'N', 9, 0}},
         {"f0664aa", "f23981", "f23982", "f23983", "f23984", "f23985", "f23986", "f0710aa", "f0710ca", "f0711aa",
          "f0711ca", "f0712aa", "f0712ca", "f0713ca"}},
        {"f23981 present",
         {{"fsorszam", 'N', 6, 0}, {"ho", 'N', 2, 0}, {"f23981", 'D', 8, 0}},
         {"f0659ca", "f0664aa"}},
        {"up to date", {}, {}},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        Konyv08 k(ev1208());
        fs::create_directories(k.ktar);
        if (!e.van.empty()) {
            ASSERT_TRUE(table::create_table((k.ktar / "1208m2.dbf").string(), e.van, {}).ok());
            auto c = table::Cursor::open((k.ktar / "1208m2.dbf").string(), table::OpenMode::Exclusive);
            ASSERT_TRUE(c.ok() && c->append({{"fsorszam", Value(Decimal(7))}, {"ho", Value(Decimal(1))}}).ok());
        } else {
            ASSERT_TRUE(k.tablak().ok());
        }
        auto p = potlas08(ev1208(), k.ktar);
        ASSERT_TRUE(p.ok() || e.van.empty());
        if (e.van.empty()) {
            EXPECT_TRUE(p.ok() && p->empty());
            continue;
        }
        EXPECT_EQ(*p, e.hozzaad);
        {
        auto c = table::Cursor::open((k.ktar / "1208m2.dbf").string(), table::OpenMode::ReadOnly);
        ASSERT_TRUE(c.ok() && c->go_top().ok());
        const table::Schema& s = c->schema();
        for (const std::string& f : e.hozzaad) {
            const int i = c->field_index(f);
            ASSERT_GE(i, 0) << f;
            const table::FieldDef d = s.defs()[size_t(i)];
            const bool datum = f == "f23981" || f == "f23982" || f == "f0710aa" || f == "f0710ca";
            const int szoveg = f == "f23983" || f == "f23984" ? 2 : f == "f23985" ? 6 : f == "f23986" ? 3 : 0;
            EXPECT_EQ(d.type, datum ? 'D' : szoveg ? 'C' : 'N') << f;
            if (szoveg) { EXPECT_EQ(d.width, szoveg) << f; }
            if (d.type == 'N') {
                EXPECT_EQ(d.width, 9) << f;
                auto v = c->get(i);
                ASSERT_TRUE(v.ok());
                EXPECT_TRUE(v->is_numeric() && szam(*v).is_zero()) << f << " in the stored record";
            }
        }
        }
        // Once up to date nothing more is added (a table with f23981 keeps without the other twelve).
        auto ujra = potlas08(ev1208(), k.ktar);
        ASSERT_TRUE(ujra.ok());
        EXPECT_TRUE(ujra->empty());
        EXPECT_TRUE(k.tablak().ok());
    }
}

// A disk that fills while a column is added: the table stays as it was and the message names it.
TEST(Bev08, AFullDiskDuringTheUpkeepLeavesTheTableAsItWas) {
    Konyv08 k(ev1208());
    fs::create_directories(k.ktar);
    const fs::path t = k.ktar / "1208m2.dbf";
    ASSERT_TRUE(table::create_table(t.string(), {{"fsorszam", 'N', 6, 0}, {"ho", 'N', 2, 0}}, {}).ok());
    {
        auto c = table::Cursor::open(t.string(), table::OpenMode::Exclusive);
        ASSERT_TRUE(c.ok());
        for (int i = 1; i <= 200; ++i)
            ASSERT_TRUE(c->append({{"fsorszam", Value(Decimal(i))}, {"ho", Value(Decimal(1))}}).ok());
    }
    const auto meret = fs::file_size(t);
    const pid_t kid = ::fork();
    if (kid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit r{meret, meret};
        ::setrlimit(RLIMIT_FSIZE, &r);
        auto p = potlas08(ev1208(), k.ktar);
        const bool jo = !p.ok() && p.error().message.find("A(z) 1208m2.dbf táblához nem sikerült hozzáadni") == 0;
        ::_exit(jo ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kid, &status, 0), kid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto c = table::Cursor::open(t.string(), table::OpenMode::ReadOnly);
    ASSERT_TRUE(c.ok());
    EXPECT_EQ(c->schema().field_count(), 2);
    EXPECT_EQ(rekordok_szama(t), 200);
}

// The upkeep needs the table alone: held by the month list of another user, nothing is opened and
// the message names the holder.
TEST(Bev08, TheListOfAnotherUserHoldsTheTablesAndTheirUpkeep) {
    Konyv08 k(ev1208());
    shell::ScriptedPrompter p;
    auto l = k.lista(p);
    ASSERT_TRUE(l.ok()) << l.error().message;
    const pid_t kid = ::fork();
    if (kid == 0) {
        auto masik = Tablak08::nyit(ev1208(), k.m.dir, k.ktar);
        const bool jo = !masik.ok() && masik.error().kind == ErrorKind::Locked &&
                        masik.error().message.find("(1208m.dbf, 1208m2.dbf, 1208m3.dbf)") != std::string::npos &&
                        masik.error().message.find("beraszol1208") != std::string::npos;
        // The upkeep cannot even look at them.
        auto potol = potlas08(ev1208(), k.ktar);
        ::_exit(jo && !potol.ok() && potol.error().kind == ErrorKind::Locked ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kid, &status, 0), kid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// ---- the declarations of 2012 and 2013 ------------------------------------------------------------

TEST(Bev08, A2012DeclarationIsMadeFilledStoredAndFoundAgain) {
    Konyv08 k(ev1208());
    shell::ScriptedPrompter p;
    {
        auto t = k.tablak();
        ASSERT_TRUE(t.ok()) << t.error().message;
        auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2012, 3, true, p);
        ASSERT_TRUE(u.ok()) << u.error().message;
        for (const auto& s : p.shown) ADD_FAILURE() << s.title << ": " << s.text;
        const Mezok08 m = (*u)->olvas();
        EXPECT_EQ(m.szoveg("f003a"), "Alfa & Béta Kft.");
        EXPECT_EQ(m.szam("f0360da"), Decimal(200000));
        EXPECT_EQ(m.szam("f0371da"), Decimal(200000));
        EXPECT_EQ(m.szam("f0565ca"), Decimal(200000));
        EXPECT_EQ(m.szam("f0441ca"), Decimal(54000));
        EXPECT_EQ(m.szoveg("f1371aa"), "1");
        EXPECT_EQ(m.datum("f15251"), Y(2012, 3, 31));
        EXPECT_EQ(m.szam("fsorszam"), Decimal(7));
        EXPECT_EQ((*u)->felirat(), "1208M - Kiss Anna - március");
        ASSERT_TRUE((*u)->ment().ok());
    }
    EXPECT_EQ(k.rekordszam(), (std::vector<int>{1, 1, 1}));
    p.shown.clear();
    auto t = k.tablak();
    ASSERT_TRUE(t.ok());
    auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2012, 3, true, p);
    ASSERT_TRUE(u.ok());
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].text, "A munkavállalónak erre a hónapra már volt rögzített 1208M nyomtatványa. Ha szeretné "
                               "aktualizálni, nyomja meg a Feltölt gombot!");
    // "Feltölt" without the income row of the wage: refused, nothing changed.
    ASSERT_TRUE(k.ws.cursor("alkalm")->set("ovassz11", Value("")).ok());
    Mezok08 m = (*u)->olvas();
    m.set("f0360da", Decimal(5));
    ASSERT_TRUE((*u)->ir(m).ok());
    p.shown.clear();
    ASSERT_TRUE((*u)->feltolt().ok());
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].title, "Hibás adat");
    EXPECT_EQ((*u)->olvas().szam("f0360da"), Decimal(5));
    (*u)->elvet();
    k.ws.cursor("alkalm")->revert();
}

// 2010: a field of the third table named like one of the second is stored in its own table: the
// casual-work day of row 788 and the date of row 738 both stand after the store.
TEST(Bev08, A2010DeclarationKeepsItsTwinFieldsApart) {
    Konyv08 k(ev1008());
    shell::ScriptedPrompter p;
    {
        auto t = k.tablak();
        ASSERT_TRUE(t.ok()) << t.error().message;
        auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2010, 3, true, p);
        ASSERT_TRUE(u.ok()) << u.error().message;
        Mezok08 m = (*u)->olvas();
        EXPECT_EQ(m.szam("f0381da"), Decimal(200000)) << "row 361 by ovassz";
        EXPECT_EQ(m.szam("f04162da"), Decimal(254000));
        m.set("f0738aa", Y(2010, 3, 2));
        m.set("k0608m3.f0738aa", "19");
        m.set("k0608m3.f0738ca", "X");
        ASSERT_TRUE((*u)->ir(m).ok());
        ASSERT_TRUE((*u)->ment().ok());
    }
    {
        auto t2 = k.m.open("ABC2010/1008m2.dbf");
        auto t3 = k.m.open("ABC2010/1008m3.dbf");
        ASSERT_TRUE(t2.go_top().ok() && t3.go_top().ok());
        EXPECT_EQ(datum(*t2.get("f0738aa")), Y(2010, 3, 2));
        EXPECT_EQ(szoveg(*t3.get("f0738aa")), "19");
        EXPECT_EQ(szoveg(*t3.get("f0738ca")), "X");
    }
    auto t = k.tablak();
    ASSERT_TRUE(t.ok());
    auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2010, 3, false, p);
    ASSERT_TRUE(u.ok());
    const Mezok08 m = (*u)->olvas();
    EXPECT_EQ(m.datum("f0738aa"), Y(2010, 3, 2));
    EXPECT_EQ(m.szoveg("k0608m3.f0738aa"), "19");
    (*u)->elvet();
}

// 2010 tables of an older version: a first table without f22433a and a third without some of the
// columns of sheet 1008-16 (its number of columns does not decide).
void regi1008(const fs::path& ktar, int tobb = 0) {
    fs::create_directories(ktar);
    ASSERT_TRUE(table::create_table((ktar / "1008m.dbf").string(),
                                    {{"fsorszam", 'N', 6, 0}, {"ho", 'N', 2, 0}, {"f020a", 'C', 10, 0},
                                     {"f0569ca", 'N', 12, 0}, {"f0570aa", 'C', 1, 0}, {"f0570ca", 'N', 12, 0},
                                     {"f0416da", 'N', 12, 0}, {"f04162da", 'N', 12, 0}},
                                    {})
                    .ok());
    auto c = table::Cursor::open((ktar / "1008m.dbf").string(), table::OpenMode::Exclusive);
    ASSERT_TRUE(c.ok());
    auto rekord = [&](int ho, const char* azon, int fee) {
        ASSERT_TRUE(c->append({{"fsorszam", Value(Decimal(7))}, {"ho", Value(Decimal(ho))}, {"f020a", Value(azon)},
                               {"f0569ca", Value(Decimal(5000))}, {"f0570aa", Value("1")},
                               {"f0570ca", Value(Decimal(fee))}, {"f0416da", Value(Decimal(1000))},
                               {"f04162da", Value(Decimal(5))}})
                        .ok());
    };
    rekord(12, "1234", 1000);
    rekord(9, "1234", 1000);
    rekord(1, "", 0);
    for (int i = 0; i < tobb; ++i) rekord(2, "", 0);
    ASSERT_TRUE(table::create_table((ktar / "1008m3.dbf").string(),
                                    {{"fsorszam", 'N', 6, 0}, {"ho", 'N', 2, 0}, {"f821c", 'C', 3, 0}, {"f805a", 'C', 2, 0}},
                                    {})
                    .ok());
    auto h = table::Cursor::open((ktar / "1008m3.dbf").string(), table::OpenMode::Exclusive);
    ASSERT_TRUE(h.ok());
    for (int ho : {11, 9})
        ASSERT_TRUE(h->append({{"fsorszam", Value(Decimal(7))}, {"ho", Value(Decimal(ho))}, {"f821c", Value("249")}}).ok());
}

std::vector<std::string> oszlop(const fs::path& t, const char* mezo) {
    std::vector<std::string> v;
    auto c = table::Cursor::open(t.string(), table::OpenMode::ReadOnly);
    EXPECT_TRUE(c.ok());
    if (!c) return v;
    const bool elejen = c->go_top().ok();
    EXPECT_TRUE(elejen);
    for (; elejen && !c->eof(); (void)c->skip()) {
        auto x = c->get(mezo);
        v.push_back(!x ? "?" : x->is_numeric() ? szam(*x).to_string(0) : szoveg(*x));
    }
    return v;
}

// The conversion on opening, once: I/N by the fund identifier, the fee of October to December in
// the pension contribution, "249" of those months "239"; the missing columns of sheet 1008-16 by
// name. A second opening changes nothing. Row 409 is the month list's: at every opening of the
// list every January declaration holds its row 408 times 1.27, whatever row 409 held, and the
// other months keep theirs.
TEST(Bev08, The2010TablesAreConvertedOnceAsOneUnit) {
    Konyv08 k(ev1008());
    regi1008(k.ktar);
    {
        auto t = k.tablak();
        ASSERT_TRUE(t.ok()) << t.error().message;
    }
    const fs::path fo = k.ktar / "1008m.dbf", h = k.ktar / "1008m3.dbf";
    EXPECT_EQ(oszlop(fo, "f22433a"), (std::vector<std::string>{"I", "I", "N"}));
    EXPECT_EQ(oszlop(fo, "f0569ca"), (std::vector<std::string>{"6000", "5000", "5000"}));
    EXPECT_EQ(oszlop(fo, "f0570ca"), (std::vector<std::string>{"0", "1000", "0"}));
    EXPECT_EQ(oszlop(fo, "f0570aa"), (std::vector<std::string>{"", "1", "1"}));
    EXPECT_EQ(oszlop(fo, "f04162da"), (std::vector<std::string>{"5", "5", "5"})) << "the declaration's opening leaves row 409";
    EXPECT_EQ(oszlop(h, "f821c"), (std::vector<std::string>{"239", "249"}));
    for (const char* f : {"f805b", "f820e", "f821d", "f21944", "f21947"}) EXPECT_EQ(oszlop(h, f).size(), 2u) << f;
    const auto elotte = fs::last_write_time(h);
    {
        auto t = k.tablak();
        ASSERT_TRUE(t.ok()) << t.error().message;
    }
    EXPECT_EQ(fs::last_write_time(h), elotte) << "nothing to convert, nothing rewritten";
    for (int nyitas = 0; nyitas < 2; ++nyitas) {
        SCOPED_TRACE(nyitas);
        {
            shell::ScriptedPrompter p;
            auto l = k.lista(p);
            ASSERT_TRUE(l.ok()) << l.error().message;
        }
        EXPECT_EQ(oszlop(fo, "f04162da"), (std::vector<std::string>{"5", "5", "1270"}));
        EXPECT_EQ(oszlop(fo, "f0569ca"), (std::vector<std::string>{"6000", "5000", "5000"})) << "converted once";
        // A row 409 typed over is set again at the next opening.
        auto c = table::Cursor::open(fo.string(), table::OpenMode::Exclusive);
        ASSERT_TRUE(c.ok() && c->go_to(3).ok() && c->set("f04162da", Value(Decimal(77))).ok());
    }
}

// A full disk halfway through the conversion leaves the old pair, the message names the table.
TEST(Bev08, AFullDiskDuringThe2010ConversionLeavesTheOldTables) {
    Konyv08 k(ev1008());
    regi1008(k.ktar, 3000);
    const fs::path fo = k.ktar / "1008m.dbf";
    const auto meret = fs::file_size(fo);
    const pid_t kid = ::fork();
    if (kid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit r{meret, meret};
        ::setrlimit(RLIMIT_FSIZE, &r);
        auto t = Tablak08::nyit(ev1008(), k.m.dir, k.ktar);
        const bool jo = !t.ok() && t.error().message.find("átalakítása nem sikerült, a táblák változatlanok") !=
                                       std::string::npos;
        ::_exit(jo ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kid, &status, 0), kid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    {
        auto c = table::Cursor::open(fo.string(), table::OpenMode::ReadOnly);
        ASSERT_TRUE(c.ok());
        EXPECT_LT(c->field_index("f22433a"), 0);
    }
    EXPECT_EQ(rekordok_szama(fo), 3003);
    EXPECT_EQ(oszlop(k.ktar / "1008m3.dbf", "f821c"), (std::vector<std::string>{"249", "249"}));
    // The next opening with room converts them.
    auto t = k.tablak();
    ASSERT_TRUE(t.ok()) << t.error().message;
}

// Whether the 2010 pair on disk is wholly old (false) or wholly converted (true); a mix fails.
bool atalakitott1008(const fs::path& ktar) {
    auto fo = table::Cursor::open((ktar / "1008m.dbf").string(), table::OpenMode::ReadOnly);
    auto h = table::Cursor::open((ktar / "1008m3.dbf").string(), table::OpenMode::ReadOnly);
    EXPECT_TRUE(fo.ok() && h.ok());
    if (!fo || !h) return false;
    const bool jel = fo->field_index("f22433a") >= 0;
    const bool uj_oszlop = h->field_index("f805b") >= 0;
    const std::vector<std::string> kod = oszlop(ktar / "1008m3.dbf", "f821c");
    EXPECT_EQ(jel, uj_oszlop) << "the first table and the third converted apart";
    EXPECT_EQ(kod, jel ? (std::vector<std::string>{"239", "249"}) : (std::vector<std::string>{"249", "249"}));
    EXPECT_EQ(oszlop(ktar / "1008m.dbf", "f0569ca"),
              jel ? (std::vector<std::string>{"6000", "5000", "5000"}) : (std::vector<std::string>{"5000", "5000", "5000"}));
    return jel;
}

// A conversion killed at any moment: the next opener finds the old pair or the new one, never a
// mix, and converting it then moves December's fee once (6000, not 7000).
TEST(Bev08, AKilled2010ConversionLeavesTheOldPairOrTheNew) {
    std::set<bool> gyakran;
    for (size_t lepes = 0; lepes < 6; ++lepes) {
        SCOPED_TRACE("killed at step " + std::to_string(lepes));
        Konyv08 k(ev1008());
        regi1008(k.ktar);
        const int ki = swap::test::run_killed_at(lepes, [&] { return Tablak08::nyit(ev1008(), k.m.dir, k.ktar).ok(); });
        ASSERT_TRUE(ki == -1 || ki == 0) << ki;
        ASSERT_TRUE(swap::recover(fs::absolute(k.ktar).lexically_normal()).ok());
        gyakran.insert(atalakitott1008(k.ktar));
        auto t = k.tablak();
        ASSERT_TRUE(t.ok()) << t.error().message;
        t->reset();
        EXPECT_TRUE(atalakitott1008(k.ktar));
    }
    // Killed at random moments of a larger conversion, while staging too.
    for (long us : {2000L, 8000L, 20000L, 60000L}) {
        SCOPED_TRACE("killed after " + std::to_string(us) + " us");
        Konyv08 k(ev1008());
        regi1008(k.ktar, 20000);
        (void)swap::test::run_killed_after(us, [&] { return Tablak08::nyit(ev1008(), k.m.dir, k.ktar).ok(); });
        ASSERT_TRUE(swap::recover(fs::absolute(k.ktar).lexically_normal()).ok());
        auto fo = table::Cursor::open((k.ktar / "1008m.dbf").string(), table::OpenMode::ReadOnly);
        auto h = table::Cursor::open((k.ktar / "1008m3.dbf").string(), table::OpenMode::ReadOnly);
        ASSERT_TRUE(fo.ok() && h.ok());
        EXPECT_EQ(fo->field_index("f22433a") >= 0, h->field_index("f805b") >= 0);
        EXPECT_EQ(fo->record_count(), 20003u);
    }
    EXPECT_TRUE(gyakran.count(true)) << "no kill fell after the journal";
}

// Another user's month list, declaration or conversion holds the 2010 tables: the second user is
// told the tables and the holder, and nothing of his opens or converts.
TEST(Bev08, The2010TablesHeldElsewhereNameTheHolderAndNothingOpens) {
    struct Eset {
        const char* urlap;
        bool atalakitas;  // the holder is halfway through the conversion
    };
    for (const Eset e : {Eset{"beraszol1008", false}, Eset{"1008m", false}, Eset{"beraszol1008", true}}) {
        SCOPED_TRACE(std::string(e.urlap) + (e.atalakitas ? " converting" : ""));
        Konyv08 k(ev1008());
        regi1008(k.ktar);
        if (!e.atalakitas) { ASSERT_TRUE(k.tablak().ok()); }
        int cso[2];
        ASSERT_EQ(::pipe(cso), 0);
        std::fflush(nullptr);
        const pid_t elso = ::fork();
        if (elso == 0) {
            auto jelez = [&] {
                const char b = 'k';
                (void)!::write(cso[1], &b, 1);
                for (;;) ::pause();
            };
            // Stopped once the conversion's journal stands, the old tables still held.
            if (e.atalakitas) swap::testing::set_step_hook([&](size_t at) { if (at == 0) jelez(); });
            auto t = Tablak08::nyit(ev1008(), k.m.dir, k.ktar, e.urlap);
            if (t.ok()) jelez();
            ::_exit(1);
        }
        char b = 0;
        ASSERT_EQ(::read(cso[0], &b, 1), 1);
        ::close(cso[0]);
        ::close(cso[1]);
        shell::ScriptedPrompter p;
        auto l = k.lista(p);
        auto t = k.tablak();
        ::kill(elso, SIGKILL);
        ASSERT_EQ(::waitpid(elso, nullptr, 0), elso);
        for (const Error* hiba : {l.ok() ? nullptr : &l.error(), t.ok() ? nullptr : &t.error()}) {
            ASSERT_NE(hiba, nullptr) << "opened beside the holder";
            EXPECT_EQ(hiba->kind, ErrorKind::Locked);
            EXPECT_NE(hiba->message.find("(1008m.dbf, 1008m2.dbf, 1008m3.dbf)"), std::string::npos) << hiba->message;
            EXPECT_NE(hiba->message.find(std::string(", ") + e.urlap + ","), std::string::npos) << hiba->message;
        }
        if (e.atalakitas) {
            // The refused user converted nothing; the killed holder's journal decides.
            ASSERT_TRUE(swap::recover(fs::absolute(k.ktar).lexically_normal()).ok());
            EXPECT_TRUE(atalakitott1008(k.ktar));
        }
    }
}

TEST(Bev08, A2013DeclarationTakesItsIncomeLinesAndKilepesLeavesNothing) {
    Konyv08 k(ev1308());
    shell::ScriptedPrompter p;
    {
        auto t = k.tablak();
        ASSERT_TRUE(t.ok()) << t.error().message;
        auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2013, 3, false, p);
        ASSERT_TRUE(u.ok()) << u.error().message;
        for (const auto& s : p.shown) ADD_FAILURE() << s.title << ": " << s.text;
        const Mezok08 m = (*u)->olvas();
        EXPECT_EQ(m.szam("f0360da"), Decimal(200000)) << "line 1 by its title's row";
        EXPECT_EQ(m.szam("f0376da"), Decimal(200000));
        EXPECT_EQ((*u)->felirat(), "1308M - Kiss Anna - március");
        (*u)->elvet();
    }
    EXPECT_EQ(k.rekordszam(), (std::vector<int>{0, 0, 0}));
}

// In books made by the schema pass, as a new user's are: the month list of the year over its own
// tables, the declaration of an employee entered in the register, filled without a failing rule.
TEST(Bev08, TheDeclarationsInBooksMadeByTheSchemaPass) {
    for (const Ev08* ev : {&ev1208(), &ev1308()}) {
        SCOPED_TRACE(ev->kod);
        const std::string kev = std::to_string(ev->ev);
        Konyvek k(kev);
        k.ship(ev->beallitas.substr(0, ev->beallitas.size() - 4));
        for (const char* t : {"berszabaly", "csalk12", "berstat"}) k.ship(t);
        // The client as the client register keeps it (a company: no private person's name); the
        // certificates' workspace lets it go first.
        k.ws.reset();
        k.vallalk.reset();
        fs::remove(k.m.dir / "vallalk.dbf");
        k.m.tabla("@table vallalk.dbf\n@fields azonosito C(4) | nev C(60) | adoszam C(13) | adoazon C(10) | nev_t C(10) | "
                  "nev_v C(30) | nev_k C(30)\nTESZ | Teszt Kft. | 12345678-2-41 |  |  |  | \n");
        k.rekord(kev, "ALKALM.DBF",
                 {{"sorsz", Value(Decimal(3))}, {"nev", Value("Tóth Péter")}, {"adoazon", Value("8222222222")},
                  {"jogvssz", Value("001")}, {"ovassz11", Value("362")}, {"nykod2012", Value("0")},
                  {"belepdat", Value(Y(ev->ev, 1, 1))}, {"mnykod", Value("0000")}});
        k.rekord(kev, "BER10.DBF",
                 {{"sorsz", Value(Decimal(3))}, {"ho", Value(Decimal(3))}, {"jelenlet", Value(std::string(31, 'X'))},
                  {"ovadoalap", Value(Decimal(150000))}, {"anyugjar", Value(Decimal(150000))},
                  {"atbnyj", Value(Decimal(150000))}, {"szocado", Value(Decimal(40500))}});
        shell::ScriptedPrompter p;
        auto l = Lista08::nyit(*ev, k.m.dir, k.m.dir / ("TESZ" + kev), k.g, p);
        ASSERT_TRUE(l.ok()) << l.error().message;
        ASSERT_TRUE((*l)->set_honap(3).ok());
        ASSERT_EQ((*l)->dolgozok().size(), 1u);
        ASSERT_TRUE((*l)->elokeszit((*l)->dolgozok()[0]));
        auto sz = szabaly08_betolt(*ev, k.m.dir);
        ASSERT_TRUE(sz.ok()) << sz.error().message;
        auto u = Urlap08::nyit((*l)->ws(), (*l)->tablak(), *sz, ev->ev, 3, false, p);
        ASSERT_TRUE(u.ok()) << u.error().message;
        for (const auto& s : p.shown) ADD_FAILURE() << s.title << ": " << s.text;
        const Mezok08 m = (*u)->olvas();
        EXPECT_EQ(m.szoveg("f004a"), "8222222222");
        EXPECT_EQ(m.szam("f0441ca"), Decimal(40500));
        EXPECT_EQ(m.szam(ev->ev == 2012 ? "f0362da" : "f0360da"), Decimal(ev->ev == 2012 ? 150000 : 0))
            << "2012: the wage into the employee's row; 2013: by the income lines (none here)";
        ASSERT_TRUE((*u)->ment().ok());
        u->reset();
        EXPECT_EQ((*l)->bevallasok().size(), 1u);
    }
}

// Without form-program identifiers no file is written, and the message names every sheet.
TEST(Bev08, ExportsWithoutIdentifiersNameTheSheets) {
    for (const Ev08* ev : {&ev1208(), &ev1308()}) {
        SCOPED_TRACE(ev->kod);
        Konyv08 k(*ev);
        auto t = k.tablak();
        ASSERT_TRUE(t.ok());
        shell::ScriptedPrompter p;
        auto u = Urlap08::nyit(k.ws, **t, k.sz(), ev->ev, 3, false, p);
        ASSERT_TRUE(u.ok());
        p.shown.clear();
        shell::ScriptedFileDialog d;
        d.answers.push_back(k.m.path("x.imp"));
        EXPECT_FALSE((*u)->exportal(d, {}).ok());
        ASSERT_EQ(p.shown.size(), 1u);
        for (const Lap08& l : ev->lapok) EXPECT_NE(p.shown[0].text.find(l.felirat), std::string::npos) << l.felirat;
        EXPECT_TRUE(d.asked.empty());
        EXPECT_FALSE(fs::exists(k.m.path("x.imp")));
        (*u)->elvet();
    }
}

// The month lists give the declaration the year's own settings, family allowances and pay titles.
TEST(Bev08, TheMonthListsGiveTheDeclarationTheYearsOwnTables) {
    struct Eset {
        const Ev08* ev;
        long long minimalber;
        bool jogcim;
    } esetek[] = {{&ev1208(), 93000, false}, {&ev1308(), 98000, true}};
    for (const Eset& e : esetek) {
        Konyv08 k(*e.ev);
        shell::ScriptedPrompter p;
        auto l = k.lista(p);
        ASSERT_TRUE(l.ok()) << l.error().message;
        const table::Cursor* b = (*l)->ws().cursor("berbeall");
        ASSERT_NE(b, nullptr) << e.ev->kod;
        EXPECT_EQ(szam(mezoje(b, "minimalber")), Decimal(e.minimalber));
        EXPECT_NE((*l)->ws().cursor("csalkedv"), nullptr);
        EXPECT_EQ((*l)->ws().cursor("jogcim") != nullptr, e.jogcim);
    }
}

// The month's batch of 2012 with identifiers: two legal relationships of one person numbered
// [1] and [2] with the person's total, a declaration whose companion is gone reported, a person
// whose name would leave the folder kept inside it, control characters taken out of the lines.
TEST(Bev08, BatchOf2012FromTheTables) {
    Konyv08 k(ev1208());
    { ASSERT_TRUE(k.tablak().ok()); }
    struct D {
        int sorsz;
        const char *adoazon, *csaladi, *utonev, *fejlec;
        bool tarsak;
    };
    const D dekl[] = {{1, "8111111111", "Kovács", "Éva", "20", true},
                      {2, "8111111111", "Kovács", "Éva", "15", true},
                      {3, "8333333333", "../../Aba", "Ödön\nX", "", false},
                      {4, "8444444444", "Cili", "Béla\r", "", true},
                      {5, "", "Nincs", "Azonosító", "", true}};
    for (size_t i = 0; i < 3; ++i) {
        auto c = table::Cursor::open((k.ktar / ev1208().tablak[i].fajl).string(), table::OpenMode::Exclusive);
        ASSERT_TRUE(c.ok());
        for (const D& d : dekl) {
            if (i == 2 && !d.tarsak) continue;
            table::FieldValues v = {{"fsorszam", Value(Decimal(d.sorsz))}, {"ho", Value(Decimal(3))}};
            if (i == 0) {
                v.push_back({"f004a", Value(d.adoazon)});
                v.push_back({"f011av", Value(d.csaladi)});
                v.push_back({"f011ak", Value(d.utonev)});
                v.push_back({"f0360da", Value(Decimal(100000 * d.sorsz))});
            }
            if (i == 1) v.push_back({"f15814", Value(d.fejlec)});
            ASSERT_TRUE(c->append(v).ok());
        }
    }
    kodolt_bevstr(k.m, "1208M");
    const fs::path ki = k.m.dir / "ki";
    fs::create_directories(ki);
    shell::ScriptedPrompter p;
    p.answers.push_back(true);
    shell::testing::StandIn anyk;
    auto l = k.lista(p);
    ASSERT_TRUE(l.ok()) << l.error().message;
    ASSERT_TRUE((*l)->set_honap(3).ok());
    ASSERT_TRUE((*l)->csoportos(ki, anyk.beallitas()).ok());
    std::vector<std::string> cimek;
    for (const auto& s : p.shown) cimek.push_back(s.title);
    ASSERT_EQ(cimek, (std::vector<std::string>{"Hibás nyomtatvány", "Exportálás", "Export", "Importálás az ABEVJAVA-ba"}));
    EXPECT_NE(p.shown[1].text.find("\nNincs Azonosító"), std::string::npos) << "named and left out, not merged";
    EXPECT_NE(p.shown[2].text.find("megtörtént (3db 1208M és 1db 1208A fájl)"), std::string::npos) << p.shown[2].text;
    // Every file inside the folder, the list naming them, the employer's sheet first.
    std::vector<std::string> fajlok;
    for (const auto& f : fs::directory_iterator(ki)) fajlok.push_back(f.path().filename().string());
    std::sort(fajlok.begin(), fajlok.end());
    EXPECT_EQ(fajlok, (std::vector<std::string>{"ABC_1208M_.._.._Aba Ödön_X_8333333333_március.imp",
                                               "ABC_1208M_Cili Béla__8444444444_március.imp",
                                               "ABC_1208M_Kovács Éva_8111111111_március.imp", "ABC_1208_március.txt",
                                               "ABC_1208a_március.imp"}));
    const std::string lista = to_utf8(read_file(ki / "ABC_1208_március.txt"), shell::abevlista_kodlap()).value_or("");
    EXPECT_EQ(lista.rfind((ki / "ABC_1208a_március.imp").string() + "\r\n", 0), 0u) << lista;
    EXPECT_EQ(anyk.record(), QStringList({anyk.folder, QString::fromStdString(
                                                            "cmd:file.multiimport " + (ki / "ABC_1208_március.txt").string())}));
    auto utf8 = [](const fs::path& f) { return to_utf8(read_file(f), CodePage::Cp1250).value_or(""); };
    const std::string kovacs = utf8(ki / "ABC_1208M_Kovács Éva_8111111111_március.imp");
    EXPECT_NE(kovacs.find("$d_lap1=1208-08,2\r\n"), std::string::npos) << kovacs;
    EXPECT_NE(kovacs.find("Kf15814[1]=20\r\n"), std::string::npos) << kovacs;
    EXPECT_NE(kovacs.find("Kf15814[2]=15\r\n"), std::string::npos);
    EXPECT_NE(kovacs.find("Kf0360da=300000\r\n"), std::string::npos) << "the person's total";
    const std::string aba = utf8(ki / "ABC_1208M_.._.._Aba Ödön_X_8333333333_március.imp");
    EXPECT_EQ(aba.find("Kf0360da"), std::string::npos) << "the faulty declaration left out";
    EXPECT_NE(aba.find("$info=Alfa és Béta Kft. - ../../Aba ÖdönX - március\r\n"), std::string::npos) << aba;
    const std::string cili = utf8(ki / "ABC_1208M_Cili Béla__8444444444_március.imp");
    EXPECT_NE(cili.find("Kf011ak=Béla\r\n"), std::string::npos) << "no carriage return inside a line";
    const std::string a = utf8(ki / "ABC_1208a_március.imp");
    EXPECT_EQ(a.find("24279"), std::string::npos);
    EXPECT_EQ(a.find("24274"), std::string::npos) << "no vocational lines in 2012";
}

// A batch that cannot write one of its files stops there: the file named, no success message, no
// list file and nothing handed over.
TEST(Bev08, ABatchThatCannotWriteAFileSaysWhichAndHandsNothingOver) {
    Konyv08 k(ev1308());
    {
        auto t = k.tablak();
        ASSERT_TRUE(t.ok());
        shell::ScriptedPrompter p;
        auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2013, 3, false, p);
        ASSERT_TRUE(u.ok() && (*u)->ment().ok());
    }
    kodolt_bevstr(k.m, "1308M");
    const fs::path ki = k.m.dir / "ki";
    // A folder where the person's file should be.
    fs::create_directories(ki / "ABC_1308M_Kiss Anna_8123456789_március.imp");
    shell::ScriptedPrompter p;
    p.answers.push_back(true);
    shell::testing::StandIn anyk;
    auto l = k.lista(p);
    ASSERT_TRUE(l.ok()) << l.error().message;
    ASSERT_TRUE((*l)->set_honap(3).ok());
    EXPECT_FALSE((*l)->csoportos(ki, anyk.beallitas()).ok());
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].title, "Hiba");
    EXPECT_NE(p.shown[0].text.find("ABC_1308M_Kiss Anna_8123456789_március.imp"), std::string::npos) << p.shown[0].text;
    EXPECT_FALSE(fs::exists(ki / "ABC_1308_március.txt"));
    EXPECT_FALSE(fs::exists(ki / "ABC_1308a_március.imp")) << "no file of the batch is left";
    EXPECT_TRUE(anyk.record().isEmpty());
}

// The single export of 2012: stored before the file is written, the list file beside it with the
// path's case kept, handed to the form program's stand-in as one argument.
TEST(Bev08, The2012SingleExportStoresWritesAndHandsTheListOver) {
    Konyv08 k(ev1208());
    kodolt_bevstr(k.m, "1208M");
    shell::testing::StandIn anyk;
    auto t = k.tablak();
    ASSERT_TRUE(t.ok()) << t.error().message;
    shell::ScriptedPrompter p;
    auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2012, 3, false, p);
    ASSERT_TRUE(u.ok());
    const fs::path mappa = k.m.dir / "Kimenet";
    fs::create_directories(mappa);
    const std::string imp = (mappa / "ABC_1208m_Kiss Anna(8123456789)_Március.imp").string();
    p.shown.clear();
    p.answers.push_back(true);
    shell::ScriptedFileDialog d;
    d.answers.push_back(imp);
    ASSERT_TRUE((*u)->exportal(d, anyk.beallitas()).ok());
    ASSERT_EQ(d.asked.size(), 1u);
    EXPECT_EQ(d.asked[0].default_name, "ABC_1208m_Kiss Anna(8123456789)_március");  // the client in force
    const std::string txt = (mappa / "ABC_1208m_Kiss Anna(8123456789)_Március.TXT").string();
    EXPECT_EQ(read_file(txt), from_utf8(imp, CodePage::Cp1250).value_or("?")) << "the case of the path kept";
    EXPECT_EQ(anyk.record(), QStringList({anyk.folder, QString::fromStdString("cmd:file.import " + txt)}));
    const std::string f = to_utf8(read_file(imp), CodePage::Cp1250).value_or("");
    EXPECT_EQ(f.rfind("$ny_azon=1208M\r\n$sorok_száma=600\r\n$d_lapok_száma=6\r\n$d_lap1=1208-08,1\r\n", 0), 0u) << f;
    EXPECT_NE(f.find("Kf0360da=200000\r\n"), std::string::npos);
    EXPECT_NE(f.find("Kf0548ca[1]=\r\n"), std::string::npos) << "an empty text is written";
    EXPECT_EQ(f.find("Kf0544ba"), std::string::npos) << "a zero number is not";
    (*u)->elvet();
    u->reset();
    t->reset();
    EXPECT_EQ(k.rekordszam(), (std::vector<int>{1, 1, 1})) << "stored before the file was written";
}

}  // namespace
