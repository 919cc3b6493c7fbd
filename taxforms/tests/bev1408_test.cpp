// The monthly declaration of 2014 over its tables: made from the shipped dictionary, found by
// key or created in the buffers, filled, stored as one unit or discarded, held exclusively.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bev1408_fixture.h"
#include "fixture.h"
#include "taxforms/bev1408.h"
#include "taxforms/bev1408export.h"

using namespace vexo;
using namespace vexo::taxforms;
using namespace vexo::taxforms::test;

namespace {

TEST(Bev1408, FiguresOfTheYearFromTheShippedTables) {
    Konyv k;
    Szabaly1408 sz = k.sz();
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
    auto t = Tablak1408::nyit(k.m.dir, k.ktar);
    ASSERT_TRUE(t.ok()) << t.error().message;
    // Each table has exactly the columns of its own type.
    EXPECT_GE((*t)->tabla(0).field_index("f0360da"), 0);
    EXPECT_LT((*t)->tabla(0).field_index("f0526aa"), 0);
    EXPECT_GE((*t)->tabla(1).field_index("f0526aa"), 0);
    EXPECT_GE((*t)->tabla(2).field_index("f821d"), 0);
    shell::ScriptedPrompter p;
    {
        auto u = Urlap1408::nyit(k.ws, **t, k.sz(), 2014, 3, true, p);
        ASSERT_TRUE(u.ok()) << u.error().message;
        EXPECT_TRUE((*u)->bevallas().ujnev());
        for (const auto& s : p.shown) {
            EXPECT_NE(s.title, "Létező nyomtatvány");
            EXPECT_EQ(s.text.find("Nem sikerült kitölteni"), std::string::npos) << s.text;
        }
        const Mezok1408 m = (*u)->olvas();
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
    EXPECT_EQ(k.rekordok("1408m.dbf"), 0);
    EXPECT_EQ(k.rekordok("1408m2.dbf"), 0);
    EXPECT_EQ(k.rekordok("1408m3.dbf"), 0);
}

TEST(Bev1408, SavedDeclarationIsFoundAgainAndNotRefilled) {
    Konyv k;
    shell::ScriptedPrompter p;
    {
        auto t = Tablak1408::nyit(k.m.dir, k.ktar);
        ASSERT_TRUE(t.ok());
        auto u = Urlap1408::nyit(k.ws, **t, k.sz(), 2014, 3, true, p);
        ASSERT_TRUE(u.ok());
        Mezok1408 m = (*u)->olvas();
        m.set("f0360da", Decimal(123));
        ASSERT_TRUE((*u)->ir(m).ok());
        ASSERT_TRUE((*u)->ment().ok());
    }
    p.shown.clear();
    auto t = Tablak1408::nyit(k.m.dir, k.ktar);
    ASSERT_TRUE(t.ok());
    auto u = Urlap1408::nyit(k.ws, **t, k.sz(), 2014, 3, true, p);
    ASSERT_TRUE(u.ok());
    EXPECT_FALSE((*u)->bevallas().ujnev());
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].title, "Létező nyomtatvány");
    EXPECT_EQ((*u)->olvas().szam("f0360da"), Decimal(123)) << "nothing is refilled";
    (*u)->elvet();
    // From the month list: no notice.
    p.shown.clear();
    auto l = Urlap1408::nyit(k.ws, **t, k.sz(), 2014, 3, false, p);
    ASSERT_TRUE(l.ok());
    EXPECT_TRUE(p.shown.empty());
    (*l)->elvet();
    l->reset();
    u->reset();
    t->reset();
    EXPECT_EQ(k.rekordok("1408m.dbf"), 1) << "a later Kilépés keeps the stored declaration";
}

TEST(Bev1408, AnInvalidSerialRefusesTheFillButTheRecordsAreMade) {
    Konyv k;
    ASSERT_TRUE(k.ws.cursor("alkalm")->set("jogvssz", Value("000")).ok());
    auto t = Tablak1408::nyit(k.m.dir, k.ktar);
    ASSERT_TRUE(t.ok());
    shell::ScriptedPrompter p;
    auto u = Urlap1408::nyit(k.ws, **t, k.sz(), 2014, 3, false, p);
    ASSERT_TRUE(u.ok());
    ASSERT_FALSE(p.shown.empty());
    EXPECT_EQ(p.shown[0].title, "Hibás adat");
    EXPECT_EQ((*u)->olvas().szam("f0360da"), Decimal(0));
    ASSERT_TRUE((*u)->ment().ok());
    u->reset();
    t->reset();
    EXPECT_EQ(k.rekordok("1408m3.dbf"), 1);
}

TEST(Bev1408, TablesHeldByAnotherUserAreRefused) {
    Konyv k;
    auto t = Tablak1408::nyit(k.m.dir, k.ktar);
    ASSERT_TRUE(t.ok());
    const pid_t kid = ::fork();
    if (kid == 0) {
        auto masik = Tablak1408::nyit(k.m.dir, k.ktar);
        ::_exit(!masik.ok() && masik.error().kind == ErrorKind::Locked &&
                        masik.error().message == kFoglalt1408
                    ? 0
                    : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kid, &status, 0), kid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A full disk while the third table is written: the first two are undone, nothing stays.
TEST(Bev1408, AFailedWriteUndoesTheOthers) {
    Konyv k;
    { ASSERT_TRUE(Tablak1408::nyit(k.m.dir, k.ktar).ok()); }
    // The third table written is the second companion; the limit lets the others grow.
    const auto meret = fs::file_size(k.ktar / "1408m2.dbf");
    const pid_t kid = ::fork();
    if (kid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit r{meret, meret};
        ::setrlimit(RLIMIT_FSIZE, &r);
        auto t = Tablak1408::nyit(k.m.dir, k.ktar);
        if (!t.ok()) ::_exit(2);
        shell::ScriptedPrompter p;
        auto u = Urlap1408::nyit(k.ws, **t, k.sz(), 2014, 3, false, p);
        if (!u.ok()) ::_exit(3);
        Status st = (*u)->ment();
        ::_exit(st.ok() ? 4 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kid, &status, 0), kid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(k.rekordok("1408m.dbf"), 0);
    EXPECT_EQ(k.rekordok("1408m2.dbf"), 0);
    EXPECT_EQ(k.rekordok("1408m3.dbf"), 0);
}

TEST(Bev1408, DeletionOfTheMonthList) {
    Konyv k;
    auto t = Tablak1408::nyit(k.m.dir, k.ktar);
    ASSERT_TRUE(t.ok());
    shell::ScriptedPrompter p;
    {
        auto u = Urlap1408::nyit(k.ws, **t, k.sz(), 2014, 3, false, p);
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
    auto t = Tablak1408::nyit(k.m.dir, k.ktar);
    ASSERT_TRUE(t.ok());
    shell::ScriptedPrompter p;
    auto u = Urlap1408::nyit(k.ws, **t, k.sz(), 2014, 3, false, p);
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

}  // namespace
