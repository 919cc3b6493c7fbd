// The monthly declaration of 2014 over its tables: made from the shipped dictionary, found by
// key or created in the buffers, filled, stored as one unit or discarded, held exclusively.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bev1408_fixture.h"
#include "fixture.h"
#include "taxforms/beraszol08.h"
#include "taxforms/bev1408.h"
#include "taxforms/bev08export.h"
#include "platform/core/codepage.h"
#include "platform/table/unit.h"
#include "shell/impfajl.h"
#include "shell/tests/anykstandin.h"

using namespace vexo;
using namespace vexo::taxforms;
using namespace vexo::taxforms::test;

namespace {

// March's declaration opened on its tables with one edit in each of the three; for a child
// process, the exit code when it could not get so far (2 the tables, 3 the form, 4 the edits).
int harom_szerkesztve(Konyv& k, shell::Prompter& p, std::unique_ptr<Tablak08>& t, std::unique_ptr<Urlap08>& u) {
    auto tablak = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
    if (!tablak.ok()) return 2;
    t = std::move(*tablak);
    auto urlap = Urlap08::nyit(k.ws, *t, k.sz(), 2014, 3, false, p);
    if (!urlap.ok()) return 3;
    u = std::move(*urlap);
    Mezok08 m = u->olvas();
    m.set("f0360da", Decimal(123));
    m.set("f15810", "5");
    m.set("f805d", Decimal(456));
    return u->ir(m).ok() ? 0 : 4;
}

TEST(Bev1408, FiguresOfTheYearFromTheShippedTables) {
    Konyv k;
    Szabaly08 sz = k.sz();
    EXPECT_EQ(sz.minimalber, Decimal(101500));
    EXPECT_EQ(sz.minoszto, Decimal(30));
    EXPECT_EQ(sz.osztalekado, Decimal(16));
    EXPECT_EQ(sz.szocado, Decimal(27));
    ASSERT_EQ(sz.kedvezmenyek.size(), 4u);
    EXPECT_EQ(sz.kedvezmenyek[1].sor, 675);
    EXPECT_EQ(sz.kedvezmenyek[1].fizetendo, D("12.5"));
}

TEST(Bev1408, FirstOpeningCreatesFillsAndKilepesLeavesNothing) {
    Konyv k;
    auto t = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
    ASSERT_TRUE(t.ok()) << t.error().message;
    // Each table has exactly the columns of its own type.
    EXPECT_GE((*t)->tabla(0).field_index("f0360da"), 0);
    EXPECT_LT((*t)->tabla(0).field_index("f0526aa"), 0);
    EXPECT_GE((*t)->tabla(1).field_index("f0526aa"), 0);
    EXPECT_GE((*t)->tabla(2).field_index("f821d"), 0);
    shell::ScriptedPrompter p;
    {
        auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2014, 3, true, p);
        ASSERT_TRUE(u.ok()) << u.error().message;
        EXPECT_TRUE((*u)->bevallas().ujnev());
        for (const auto& s : p.shown) {
            EXPECT_NE(s.title, "Létező nyomtatvány");
            EXPECT_EQ(s.text.find("Nem sikerült kitölteni"), std::string::npos) << s.text;
        }
        const Mezok08 m = (*u)->olvas();
        EXPECT_EQ(m.szoveg("f003a"), "Alfa & Béta Kft.");
        EXPECT_EQ(m.szoveg("f004a"), "8123456789");
        EXPECT_EQ(m.szam("f0360da"), Decimal(200000));
        EXPECT_EQ(m.szam("f0371da"), Decimal(200000));
        EXPECT_EQ(m.szam("f0441ca"), Decimal(54000));
        EXPECT_EQ(m.datum("f016a"), Y(2014, 3, 1));
        EXPECT_EQ(m.datum("f15251"), Y(2014, 3, 31));
        EXPECT_EQ(m.szam("fsorszam"), Decimal(7));
        EXPECT_EQ(m.szam("ho"), Decimal(3));
        EXPECT_EQ(std::string((*u)->felirat()), "1408M - Kiss Anna - március");
        (*u)->elvet();
    }
    t->reset();
    EXPECT_EQ(k.harom(), (std::array<int, 3>{0, 0, 0}));
}

// The person of the main sheet comes from the employee register: name by its parts, social-security
// number, place and date of birth, sex as the sheet codes it (1 man, 2 woman, nothing for a
// register that does not say); the month list then names the declaration.
TEST(Bev1408, ThePersonIsFilledFromTheEmployeeRegister) {
    Konyv k;
    shell::ScriptedPrompter p;
    {
        auto t = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
        ASSERT_TRUE(t.ok()) << t.error().message;
        auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2014, 3, true, p);
        ASSERT_TRUE(u.ok()) << u.error().message;
        for (const auto& s : p.shown) EXPECT_EQ(s.text.find("Nem sikerült kitölteni"), std::string::npos) << s.text;
        const Mezok08 m = (*u)->olvas();
        EXPECT_EQ(m.szoveg("f011av"), "Kiss");
        EXPECT_EQ(m.szoveg("f011ak"), "Anna");
        EXPECT_EQ(m.szoveg("f011a"), "");
        EXPECT_EQ(m.szoveg("f14334"), "123456788");
        EXPECT_EQ(m.szoveg("f014a"), "Szeged");
        EXPECT_EQ(m.datum("f015a"), Y(1980, 5, 17));
        EXPECT_EQ(m.szoveg("f005a"), "2");
        ASSERT_TRUE((*u)->ment().ok());
    }
    for (auto [neme, kod] : {std::pair{1, "1"}, std::pair{0, ""}}) {
        table::Cursor* a = k.ws.cursor("alkalm");
        ASSERT_TRUE(a && a->replace({{"neme", Value(Decimal(neme))}}).ok());
        auto t = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
        ASSERT_TRUE(t.ok());
        auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2014, 3, false, p);
        ASSERT_TRUE(u.ok());
        ASSERT_TRUE((*u)->feltolt().ok());
        EXPECT_EQ((*u)->olvas().szoveg("f005a"), kod) << neme;
        (*u)->elvet();
    }
    auto l = k.lista(p);
    ASSERT_TRUE(l.ok()) << l.error().message;
    ASSERT_TRUE((*l)->set_honap(3).ok());
    const auto sorok = (*l)->bevallasok();
    ASSERT_EQ(sorok.size(), 1u);
    EXPECT_EQ(sorok[0].nev, "Kiss Anna");
}

TEST(Bev1408, SavedDeclarationIsFoundAgainAndNotRefilled) {
    Konyv k;
    shell::ScriptedPrompter p;
    {
        auto t = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
        ASSERT_TRUE(t.ok());
        auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2014, 3, true, p);
        ASSERT_TRUE(u.ok());
        Mezok08 m = (*u)->olvas();
        m.set("f0360da", Decimal(123));
        ASSERT_TRUE((*u)->ir(m).ok());
        ASSERT_TRUE((*u)->ment().ok());
    }
    p.shown.clear();
    auto t = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
    ASSERT_TRUE(t.ok());
    auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2014, 3, true, p);
    ASSERT_TRUE(u.ok());
    EXPECT_FALSE((*u)->bevallas().ujnev());
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].title, "Létező nyomtatvány");
    EXPECT_EQ((*u)->olvas().szam("f0360da"), Decimal(123)) << "nothing is refilled";
    (*u)->elvet();
    // From the month list: no notice.
    p.shown.clear();
    auto l = Urlap08::nyit(k.ws, **t, k.sz(), 2014, 3, false, p);
    ASSERT_TRUE(l.ok());
    EXPECT_TRUE(p.shown.empty());
    (*l)->elvet();
    l->reset();
    u->reset();
    t->reset();
    EXPECT_EQ(k.rekordok("1408m.dbf"), 1) << "a later Kilépés keeps the stored declaration";
}

// A stored main record whose companion is gone: the opening completes it with a blank record and,
// the declaration counting as new, fills all three (the main record's stored values too, unsaved
// until "Mentés").
TEST(Bev1408, AMissingCompanionIsCompletedAndTheWholeDeclarationFilled) {
    Konyv k;
    shell::ScriptedPrompter p;
    {
        auto t = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
        ASSERT_TRUE(t.ok());
        auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2014, 3, false, p);
        ASSERT_TRUE(u.ok());
        Mezok08 m = (*u)->olvas();
        m.set("f0360da", Decimal(123));
        ASSERT_TRUE((*u)->ir(m).ok() && (*u)->ment().ok());
    }
    {
        auto c = table::Cursor::open((k.ktar / "1408m3.dbf").string(), table::OpenMode::Exclusive);
        ASSERT_TRUE(c.ok() && c->go_top().ok() && c->delete_record().ok());
    }
    p.shown.clear();
    auto t = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
    ASSERT_TRUE(t.ok());
    auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2014, 3, true, p);
    ASSERT_TRUE(u.ok());
    EXPECT_TRUE((*u)->bevallas().ujnev());
    ASSERT_FALSE(p.shown.empty());
    EXPECT_EQ(p.shown[0].title, "Létező nyomtatvány");
    const Mezok08 m = (*u)->olvas();
    EXPECT_EQ(m.szam("f0360da"), Decimal(200000)) << "the main record refilled";
    EXPECT_EQ(m.szam("fsorszam"), Decimal(7));
    (*u)->elvet();
    u->reset();
    t->reset();
    EXPECT_EQ(k.harom(), (std::array<int, 3>{1, 1, 0})) << "nothing stored without Mentés";
}

TEST(Bev1408, AnInvalidSerialRefusesTheFillButTheRecordsAreMade) {
    Konyv k;
    ASSERT_TRUE(k.ws.cursor("alkalm")->set("jogvssz", Value("000")).ok());
    auto t = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
    ASSERT_TRUE(t.ok());
    shell::ScriptedPrompter p;
    auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2014, 3, false, p);
    ASSERT_TRUE(u.ok());
    ASSERT_FALSE(p.shown.empty());
    EXPECT_EQ(p.shown[0].title, "Hibás adat");
    EXPECT_EQ((*u)->olvas().szam("f0360da"), Decimal(0));
    ASSERT_TRUE((*u)->ment().ok());
    u->reset();
    t->reset();
    EXPECT_EQ(k.rekordok("1408m3.dbf"), 1);
}

TEST(Bev1408, TablesHeldByAnotherUserAreRefusedNamingTheHolder) {
    Konyv k;
    shell::ScriptedPrompter p;
    auto t = k.lista(p);
    ASSERT_TRUE(t.ok()) << t.error().message;
    const pid_t kid = ::fork();
    if (kid == 0) {
        auto masik = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
        const bool jo = !masik.ok() && masik.error().kind == ErrorKind::Locked &&
                        masik.error().message.find("mert " + shell::login_name() + " (") != std::string::npos &&
                        masik.error().message.find("beraszol1408") != std::string::npos;
        ::_exit(jo ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kid, &status, 0), kid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Without a note the holder is somebody else.
    EXPECT_EQ(foglalt08(ev1408(), std::nullopt),
              "A havi adatszolgáltatás táblái (1408m.dbf, 1408m2.dbf, 1408m3.dbf) most nem nyithatók meg, mert más "
              "felhasználó dolgozik velük (nyitva van nála a havi lista vagy egy nyomtatvány). Próbálja újra később!");
    // Released, the tables open again and the note names nobody.
    t->reset();
    auto ujra = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
    EXPECT_TRUE(ujra.ok());
}

// A holder killed outright lets the tables go; the next holder's note replaces its note, so a
// user refused later is told of the one who holds them now.
TEST(Bev1408, AKilledHoldersNoteGivesWayToTheNextHolders) {
    Konyv k;
    { ASSERT_TRUE(Tablak08::nyit(ev1408(), k.m.dir, k.ktar).ok()); }
    int cso[2];
    ASSERT_EQ(::pipe(cso), 0);
    const pid_t elso = ::fork();
    if (elso == 0) {
        auto t = Tablak08::nyit(ev1408(), k.m.dir, k.ktar, "beraszol1408");
        const char b = t.ok() ? 'k' : 'x';
        (void)!::write(cso[1], &b, 1);
        for (;;) ::pause();
    }
    char b = 0;
    ASSERT_EQ(::read(cso[0], &b, 1), 1);
    ASSERT_EQ(b, 'k');
    ::kill(elso, SIGKILL);
    ASSERT_EQ(::waitpid(elso, nullptr, 0), elso);
    auto t = Tablak08::nyit(ev1408(), k.m.dir, k.ktar, "1408m");
    ASSERT_TRUE(t.ok()) << t.error().message;
    const pid_t masik = ::fork();
    if (masik == 0) {
        auto r = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
        const bool jo = !r.ok() && r.error().message.find(", 1408m,") != std::string::npos &&
                        r.error().message.find("beraszol1408") == std::string::npos;
        ::_exit(jo ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(masik, &status, 0), masik);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A full disk while the third table is written: the first two are undone, nothing stays.
TEST(Bev1408, AFailedWriteUndoesTheOthers) {
    Konyv k;
    { ASSERT_TRUE(Tablak08::nyit(ev1408(), k.m.dir, k.ktar).ok()); }
    // The third table written is the second companion; the limit lets the others grow.
    const auto meret = fs::file_size(k.ktar / "1408m2.dbf");
    const pid_t kid = ::fork();
    if (kid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit r{meret, meret};
        ::setrlimit(RLIMIT_FSIZE, &r);
        auto t = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
        if (!t.ok()) ::_exit(2);
        shell::ScriptedPrompter p;
        auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2014, 3, false, p);
        if (!u.ok()) ::_exit(3);
        Status st = (*u)->ment();
        ::_exit(st.ok() ? 4 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kid, &status, 0), kid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(k.harom(), (std::array<int, 3>{0, 0, 0}));
}

// The same on a stored declaration, then again once there is room: the edits of all three
// tables are still in the form after the failure and the second "Mentés" stores them whole.
TEST(Bev1408, AfterAFailedWriteTheEditsStayAndTheNextWriteStoresThemAll) {
    for (const bool uj : {true, false}) {
        SCOPED_TRACE(uj ? "a new declaration" : "a stored declaration");
        Konyv k;
        shell::ScriptedPrompter p;
        if (!uj) {
            auto t = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
            ASSERT_TRUE(t.ok());
            auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2014, 3, false, p);
            ASSERT_TRUE(u.ok() && (*u)->ment().ok());
        } else {
            ASSERT_TRUE(Tablak08::nyit(ev1408(), k.m.dir, k.ktar).ok());
        }
        // A new declaration's records grow the tables: the main table's fits below the size of the
        // empty second one, whose own does not. A stored one is written in place: the limit at
        // the main table's size lets its record through and stops the companions', which lie
        // further into their larger files.
        const auto meret = fs::file_size(k.ktar / (uj ? "1408m2.dbf" : "1408m.dbf"));
        if (!uj) { ASSERT_GT(fs::file_size(k.ktar / "1408m2.dbf"), meret); }
        const pid_t kid = ::fork();
        if (kid == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            // The soft limit only: it is raised again for the second try.
            rlimit r{meret, RLIM_INFINITY};
            std::unique_ptr<Tablak08> t;
            std::unique_ptr<Urlap08> u;
            if (int hiba = harom_szerkesztve(k, p, t, u)) ::_exit(hiba);
            ::setrlimit(RLIMIT_FSIZE, &r);
            if (u->ment().ok()) ::_exit(5);
            const Mezok08 utana = u->olvas();
            if (utana.szam("f0360da") != Decimal(123) || utana.szoveg("f15810") != "5" ||
                utana.szam("f805d") != Decimal(456))
                ::_exit(6);
            r.rlim_cur = RLIM_INFINITY;
            ::setrlimit(RLIMIT_FSIZE, &r);
            ::_exit(u->ment().ok() ? 0 : 7);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(kid, &status, 0), kid);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(k.harom(), (std::array<int, 3>{1, 1, 1}));
        auto t = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
        ASSERT_TRUE(t.ok());
        auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2014, 3, false, p);
        ASSERT_TRUE(u.ok());
        EXPECT_FALSE((*u)->bevallas().ujnev());
        const Mezok08 m = (*u)->olvas();
        EXPECT_EQ(m.szam("f0360da"), Decimal(123));
        EXPECT_EQ(m.szoveg("f15810"), "5");
        EXPECT_EQ(m.szam("f805d"), Decimal(456));
        (*u)->elvet();
    }
}

// "Mentés" killed between the three tables: the next opening finds the declaration as it was
// in all three (none for a new one) or as saved in all three, never a mix.
TEST(Bev1408, ASaveKilledBetweenTheTablesIsWhollyOldOrWhollyNew) {
    for (const bool uj : {true, false})
        for (size_t lepes : {1, 2}) {
            SCOPED_TRACE(std::string(uj ? "a new declaration" : "a stored declaration") + ", step " +
                         std::to_string(lepes));
            Konyv k;
            shell::ScriptedPrompter p;
            {
                auto t = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
                ASSERT_TRUE(t.ok());
                if (!uj) {
                    auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2014, 3, false, p);
                    ASSERT_TRUE(u.ok() && (*u)->ment().ok());
                }
            }
            const pid_t kid = ::fork();
            if (kid == 0) {
                table::testing::set_unit_step_hook([lepes](size_t at) {
                    if (at == lepes) ::kill(::getpid(), SIGKILL);
                });
                std::unique_ptr<Tablak08> t;
                std::unique_ptr<Urlap08> u;
                if (int hiba = harom_szerkesztve(k, p, t, u)) ::_exit(hiba);
                (void)u->ment();
                ::_exit(5);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(kid, &status, 0), kid);
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(k.harom(), uj ? (std::array<int, 3>{0, 0, 0}) : (std::array<int, 3>{1, 1, 1}));
            if (uj) continue;
            auto t = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
            ASSERT_TRUE(t.ok());
            auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2014, 3, false, p);
            ASSERT_TRUE(u.ok());
            const Mezok08 m = (*u)->olvas();
            EXPECT_NE(m.szam("f0360da"), Decimal(123));
            EXPECT_NE(m.szoveg("f15810"), "5");
            EXPECT_NE(m.szam("f805d"), Decimal(456));
            (*u)->elvet();
        }
}

TEST(Bev1408, DeletionOfTheMonthList) {
    Konyv k;
    auto t = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
    ASSERT_TRUE(t.ok());
    shell::ScriptedPrompter p;
    {
        auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2014, 3, false, p);
        ASSERT_TRUE(u.ok());
        ASSERT_TRUE((*u)->ment().ok());
    }
    EXPECT_EQ((*t)->honap(3).size(), 1u);
    ASSERT_TRUE((*t)->torol(7, 3).ok());
    EXPECT_TRUE((*t)->honap(3).empty());
    EXPECT_FALSE((*t)->keres(2, 7, 3).has_value());
    t->reset();
    EXPECT_EQ(k.rekordok("1408m.dbf"), 0);
}

TEST(Bev1408, ExportWithoutIdentifiersMakesNoFile) {
    Konyv k;
    auto t = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
    ASSERT_TRUE(t.ok());
    shell::ScriptedPrompter p;
    auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2014, 3, false, p);
    ASSERT_TRUE(u.ok());
    p.shown.clear();
    shell::ScriptedFileDialog d;
    d.answers.push_back(k.m.path("x.imp"));
    EXPECT_FALSE((*u)->exportal(d, {}).ok());
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_NE(p.shown[0].text.find("1408-04"), std::string::npos);
    EXPECT_TRUE(d.asked.empty());
    EXPECT_FALSE(fs::exists(k.m.path("x.imp")));
}

// The month's batch from the tables: a declaration whose companion is gone is reported and left
// out of its person's file, one without a tax identifier is named and left out, the rest written;
// the list file names the employer's sheet first. Without identifiers in the dictionary nothing
// is written at all.
TEST(Bev1408, BatchOfTheMonthFromTheTables) {
    Konyv k;
    { ASSERT_TRUE(Tablak08::nyit(ev1408(), k.m.dir, k.ktar).ok()); }
    struct D {
        int sorsz;
        const char *adoazon, *csaladi, *utonev;
        bool tarsak;
    };
    const D dekl[] = {{1, "8111111111", "Kovács", "Éva", true},
                      {2, "", "Nagy", "Béla", true},
                      {3, "8333333333", "Aba", "Ödön", false}};
    for (int i = 0; i < 3; ++i) {
        auto c = table::Cursor::open((k.ktar / ev1408().tablak[size_t(i)].fajl).string(), table::OpenMode::Exclusive);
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
            ASSERT_TRUE(c->append(v).ok());
        }
    }
    const fs::path ki = k.m.dir / "ki";
    fs::create_directories(ki);
    {
        shell::ScriptedPrompter p;
        auto l = k.lista(p);
        ASSERT_TRUE(l.ok()) << l.error().message;
        ASSERT_TRUE((*l)->set_honap(3).ok());
        EXPECT_FALSE((*l)->csoportos(ki, {}).ok());
        ASSERT_EQ(p.shown.size(), 1u);
        EXPECT_NE(p.shown[0].text.find("1408-04"), std::string::npos) << p.shown[0].text;
        EXPECT_TRUE(fs::is_empty(ki)) << "an incomplete file is never written";
    }
    kodolt_bevstr(k.m);
    shell::ScriptedPrompter p;
    p.answers.push_back(false);
    auto l = k.lista(p);
    ASSERT_TRUE(l.ok()) << l.error().message;
    ASSERT_TRUE((*l)->set_honap(3).ok());
    ASSERT_TRUE((*l)->csoportos(ki, {}).ok());
    std::vector<std::string> cimek, szovegek;
    for (const auto& s : p.shown) {
        cimek.push_back(s.title);
        szovegek.push_back(s.text);
    }
    ASSERT_EQ(cimek, (std::vector<std::string>{"Hibás nyomtatvány", "Exportálás", "Export", "Importálás az ABEVJAVA-ba"}));
    EXPECT_EQ(szovegek[0],
              "Aba Ödön - március havi 1408-as nyomtatványa hibás! Törölje a nyomtatványt, majd rögzítse újra!");
    EXPECT_NE(szovegek[1].find("\nNagy Béla"), std::string::npos) << szovegek[1];
    EXPECT_NE(szovegek[2].find("megtörtént (2db 1408M és 1db 1408A fájl)"), std::string::npos) << szovegek[2];
    // Persons in name order after the employer's sheet; each file names its person.
    const std::string lista = read_file(ki / "ABC_1408_március.txt");
    const std::vector<std::string> fajlok = {"ABC_1408a_március.imp", "ABC_1408M_Aba Ödön_8333333333_március.imp",
                                             "ABC_1408M_Kovács Éva_8111111111_március.imp"};
    std::string vart;
    for (const auto& f : fajlok) vart += (ki / f).string() + "\r\n";
    auto kodolt = from_utf8(vart, shell::abevlista_kodlap());
    ASSERT_TRUE(kodolt.ok());
    EXPECT_EQ(lista, *kodolt);
    auto utf8 = [](const fs::path& f) { return to_utf8(read_file(f), CodePage::Cp1250).value_or(""); };
    const std::string aba = utf8(ki / fajlok[1]);
    EXPECT_EQ(aba.find("Kf0360da"), std::string::npos) << "the faulty declaration left out of its file";
    EXPECT_NE(aba.find("$info=Alfa és Béta Kft. - Aba Ödön - március"), std::string::npos);
    const std::string kovacs = utf8(ki / fajlok[2]);
    EXPECT_NE(kovacs.find("Kf0360da=100000\r\n"), std::string::npos) << kovacs;
    EXPECT_EQ(kovacs.find("Nagy"), std::string::npos) << "no declaration merged without an identifier";
}

// The single export of a new declaration: stored before the file is written (a later "Kilépés"
// keeps it), the list file beside the import file with the path's case kept, handed to the form
// program's stand-in; the export can be repeated into the same file.
TEST(Bev1408, SingleExportStoresWritesAndHandsTheListOver) {
    Konyv k;
    kodolt_bevstr(k.m);
    shell::testing::StandIn anyk;
    auto t = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
    ASSERT_TRUE(t.ok()) << t.error().message;
    shell::ScriptedPrompter p;
    auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2014, 3, false, p);
    ASSERT_TRUE(u.ok());
    const fs::path mappa = k.m.dir / "Kimenet";
    fs::create_directories(mappa);
    const std::string imp = (mappa / "ABC_1408m_Kiss Anna(8123456789)_Március.imp").string();
    p.shown.clear();
    p.answers.push_back(true);
    shell::ScriptedFileDialog d;
    d.answers.push_back(imp);
    ASSERT_TRUE((*u)->exportal(d, anyk.beallitas()).ok());
    ASSERT_EQ(d.asked.size(), 1u);
    EXPECT_EQ(d.asked[0].default_name, "ABC_1408m_Kiss Anna(8123456789)_március");  // the client in force
    ASSERT_EQ(p.shown.size(), 2u);
    EXPECT_EQ(p.shown[0].text, "Exportálás a megadott fájlba megtörtént!");
    const std::string txt = (mappa / "ABC_1408m_Kiss Anna(8123456789)_Március.TXT").string();
    EXPECT_EQ(read_file(txt), from_utf8(imp, CodePage::Cp1250).value_or("?")) << "the case of the path kept";
    EXPECT_EQ(anyk.record(), QStringList({anyk.folder, QString::fromStdString("cmd:file.import " + txt)}));
    const std::string elso = to_utf8(read_file(imp), CodePage::Cp1250).value_or("");
    EXPECT_EQ(elso.rfind("$ny_azon=1408M\r\n$sorok_száma=600\r\n$d_lapok_száma=6\r\n", 0), 0u) << elso;
    EXPECT_NE(elso.find("$info=Alfa és Béta Kft. - Kiss Anna(8123456789) - március\r\n"), std::string::npos);
    EXPECT_NE(elso.find("Kf0360da=200000\r\n"), std::string::npos);
    // Again, answering No: the same file replaced, nothing handed over.
    p.answers.push_back(false);
    d.answers.push_back(imp);
    ASSERT_TRUE((*u)->exportal(d, anyk.beallitas()).ok());
    EXPECT_EQ(to_utf8(read_file(imp), CodePage::Cp1250).value_or(""), elso);
    (*u)->elvet();
    u->reset();
    t->reset();
    EXPECT_EQ(k.harom(), (std::array<int, 3>{1, 1, 1}));
}

// The employer sheet's sums from the payroll records: every employee's records of the month;
// the vocational-training bases only of employees whose status carries it, and in December over
// the whole year; the phone and representation months.
TEST(Bev1408, EmployerSheetSumsOfTheMonth) {
    struct {
        Mappa m{"adat"};
        shell::Globals g;
    } k;
    k.m.szallitott_bevstr();
    k.g.set_year(2014);
    k.m.tabla("@table berstat.dbf\n@fields skod C(2) | szakkep L\nNA | T\nSN | F\n");
    k.m.tabla("@table alkalm.dbf\n@fields sorsz N(6,0) | nev C(30) | alkstat C(2) | kilepdat D\n"
              "7 | Kiss Anna | NA | \n8 | Nagy Béla | SN | \n",
              "ABC2014");
    k.m.tabla("@table ber10.dbf\n@fields sorsz N(6,0) | ho N(2,0) | tejado N(12,0) | bkeho N(12,0) | "
              "bkeho2 N(12,0) | abkeho2 N(12,0) | atbnyj N(12,0) | amvalljar N(12,0)\n"
              "7 | 3 | 30000 | 100 | 200 | 1000 | 200000 | 190000\n"
              "8 | 3 | 20000 | 10 | 20 | 500 | 150000 | 150000\n"
              "7 | 5 | 99999 | 9 | 9 | 9 | 210000 | 200000\n",
              "ABC2014");
    k.m.tabla("@table telber.dbf\n@fields ho N(2,0) | szjaossz N(12,0) | tbebt N(12,0)\n3 | 700 | 800\n", "ABC2014");
    shell::ScriptedPrompter p;
    auto l = Lista08::nyit(ev1408(), k.m.dir, k.m.dir / "ABC2014", k.g, p);
    ASSERT_TRUE(l.ok()) << l.error().message;
    ASSERT_TRUE((*l)->set_honap(3).ok());
    auto h = (*l)->honap_a();
    ASSERT_TRUE(h.ok()) << h.error().message;
    EXPECT_EQ(h->tejado, Decimal(50000));
    EXPECT_EQ(h->bkeho, Decimal(110));
    EXPECT_EQ(h->bkeho2, Decimal(220));
    EXPECT_EQ(h->abkeho2, Decimal(1500));
    EXPECT_EQ(h->atbnyj, Decimal(200000)) << "only the status with the vocational-training contribution";
    EXPECT_EQ(h->amvalljar, Decimal(190000));
    EXPECT_EQ(h->telber_szja, Decimal(700));
    EXPECT_EQ(h->telber_tbebt, Decimal(800));
    EXPECT_EQ(h->repi_eho, Decimal(0)) << "no representation table";
    ASSERT_TRUE((*l)->set_honap(12).ok());
    h = (*l)->honap_a();
    ASSERT_TRUE(h.ok());
    EXPECT_EQ(h->tejado, Decimal(0)) << "no payroll in December";
    EXPECT_EQ(h->atbnyj, Decimal(410000)) << "December: the whole year";
    EXPECT_EQ(h->amvalljar, Decimal(390000));
    EXPECT_EQ(h->telber_szja, Decimal(0));
}

// A required field of the employer's sheet left empty in the client's data (the tax number, the
// name) stops the 1408A export and the month's batch before anything is asked or written, the
// message naming the field; filled again, the sheet is written.
TEST(Bev1408, TheEmployerSheetWithARequiredFieldEmptyIsNotExported) {
    Konyv k;
    kodolt_bevstr(k.m);
    {
        auto t = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
        ASSERT_TRUE(t.ok());
        shell::ScriptedPrompter p;
        auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2014, 3, false, p);
        ASSERT_TRUE(u.ok() && (*u)->ment().ok());
    }
    struct Eset {
        table::FieldValues ceg;
        const char* mezo;  // the field the message names; "" when the export goes ahead
    } esetek[] = {
        {{{"adoszam", Value("")}}, "az adózó adószáma (7559)"},
        {{{"adoszam", Value("   -  -  ")}}, "az adózó adószáma (7559)"},
        {{{"adoszam", Value("12345678-2-42")}, {"nev", Value("")}}, "az adózó neve (7560)"},
        {{{"nev_v", Value("Kovács")}}, "az adózó utóneve (14808)"},
        {{{"nev_k", Value("Béla")}}, ""},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.mezo);
        {
            auto v = k.m.open("vallalk.dbf");
            ASSERT_TRUE(v.go_top().ok() && v.replace(e.ceg).ok());
        }
        const fs::path ki = k.m.dir / "ki1408a";
        fs::remove_all(ki);
        fs::create_directories(ki);
        shell::ScriptedPrompter p;
        p.answers = {false, false};
        auto l = k.lista(p);
        ASSERT_TRUE(l.ok()) << l.error().message;
        ASSERT_TRUE((*l)->set_honap(3).ok());
        shell::ScriptedFileDialog d;
        d.answers.push_back((ki / "a.imp").string());
        const Status a = (*l)->lap_a(d, {});
        const Status b = (*l)->csoportos(ki, {});
        if (*e.mezo) {
            EXPECT_FALSE(a.ok());
            EXPECT_FALSE(b.ok());
            ASSERT_EQ(p.shown.size(), 2u);
            for (const auto& s : p.shown) {
                EXPECT_NE(s.text.find(e.mezo), std::string::npos) << s.text;
                EXPECT_EQ(s.text.find("megtörtént"), std::string::npos) << s.text;
            }
            EXPECT_TRUE(d.asked.empty()) << "nothing asked";
            EXPECT_TRUE(fs::is_empty(ki)) << "nothing written";
        } else {
            EXPECT_TRUE(a.ok()) << a.error().message;
            EXPECT_TRUE(b.ok()) << b.error().message;
            EXPECT_TRUE(fs::exists(ki / "a.imp"));
            EXPECT_NE(to_utf8(read_file((ki / "a.imp").string()), CodePage::Cp1250).value_or("").find("7559=12345678242\r\n"),
                      std::string::npos);
        }
    }
}

// "Kilépettek elrejtése" in March: those who left before March (or before the year) are hidden,
// those who leave in March or later shown; unticked, everybody.
TEST(Bev1408, TheListHidesThoseWhoLeftBeforeTheMonth) {
    Konyv k;
    {
        auto a = k.m.open("ABC2014/alkalm.dbf");
        const std::pair<const char*, Date> kilepok[] = {{"Február Feri", Y(2014, 2, 28)}, {"Március Marci", Y(2014, 3, 1)},
                                                       {"Tavalyi Teri", Y(2013, 12, 31)}, {"Jövőre Jenő", Y(2015, 1, 31)}};
        int sorsz = 10;
        for (const auto& [nev, kilep] : kilepok)
            ASSERT_TRUE(a.append({{"sorsz", Value(Decimal(sorsz++))}, {"nev", Value(nev)}, {"kilepdat", Value(kilep)}}).ok());
    }
    shell::ScriptedPrompter p;
    auto l = k.lista(p);
    ASSERT_TRUE(l.ok()) << l.error().message;
    ASSERT_TRUE((*l)->set_honap(3).ok());
    auto nevek = [&] {
        std::vector<std::string> v;
        for (const auto& d : (*l)->dolgozok()) v.push_back(d.nev);
        return v;
    };
    EXPECT_EQ(nevek(), (std::vector<std::string>{"Jövőre Jenő", "Kiss Anna", "Március Marci"}));
    (*l)->set_kilepettek_elrejtese(false);
    EXPECT_EQ(nevek().size(), 5u);
    // The chosen month is the list's work value for the declaration's rules.
    EXPECT_EQ((*l)->ws().variable("honapy"), Value(Decimal(3)));
    EXPECT_EQ((*l)->ws().variable("thber"), Value(Decimal(0)));
}

}  // namespace
