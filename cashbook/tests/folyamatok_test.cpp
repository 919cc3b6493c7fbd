// Two processes on one company year: both book at once, a re-sort refused while the other holds
// the book, a re-sort killed half-way or stopped by a full disk, and an entry's save stopped by
// a full disk or killed between the entry and its desk.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "cashbook/rendez.h"
#include "gyerek.h"
#include "platform/core/path.h"
#include "shell/rendezjel.h"
#include "urlapfixture.h"

using namespace vexo;
using namespace vexo::cashbook;
using namespace vexo::cashbook::testing;

namespace {

class Folyamatok : public UrlapTeszt {
protected:
    // A book of 2 000 entries out of date order.
    void sok_tetel(int darab = 2000) {
        auto c = must(table::Cursor::open(g.hova));
        for (int i = 0; i < darab; ++i)
            must(c.append({{"datum", Value(nap(2014, 12 - i % 12, 1 + i % 28))}, {"bevet", Value(true)}, {"penzkod", Value("P")},
                           {"rovat1", Value("1100")}, {"oszlop1", Value(D(1))}, {"netto1", Value(D(100 + i))},
                           {"nettossz", Value(D(100 + i))}, {"bruttossz", Value(D(100 + i))}}));
    }
};

}  // namespace

TEST_F(Folyamatok, TwoUsersBookAtOnceAndBothEntriesAreKept) {
    auto a = konyvbe2();
    konyvel(*a, "1100", 1000, "P", "A-1");
    pid_t b = gyerek([this] {
        shell::Globals g2 = g;
        shell::ScriptedPrompter p2;
        auto u = konyvbe2_modell(g2, p2, forms.registry);
        if (!u) return false;
        konyvel(**u, "1100", 2000, "P", "B-1");
        (*u)->ment();
        return p2.shown.empty();
    });
    ASSERT_EQ(var(b), 0);
    a->ment();
    EXPECT_TRUE(p.shown.empty());
    a.reset();
    ASSERT_EQ(darab(g.hova), 2u);
    EXPECT_EQ(szam(g.hova, 1, "bruttossz"), 2000);
    EXPECT_EQ(szam(g.hova, 2, "bruttossz"), 1000);
    EXPECT_EQ(szam(g.hova, 2, "sorszam"), 2);
    EXPECT_EQ(szam(g.hova, 2, "penzegyenl"), 3000) << "the later save took the other's entry into its totals";
    EXPECT_EQ(egyenleg("P"), 3000);
    EXPECT_TRUE(shell::rendezes_kell(g.ktar));
    ASSERT_TRUE(rendezes(utak()).ok());
    EXPECT_FALSE(shell::rendezes_kell(g.ktar));
    EXPECT_EQ(szam(g.hova, 2, "penzegyenl"), 3000);
}

TEST_F(Folyamatok, AResortAnotherProcessBlocksChangesNothingAndTheNextEntryStartsFromTheBook) {
    tetel(nap(2014, 1, 5), true, "P", {sor("1100", 1, 1000, 0, 4)}, {{"sorszam", Value(D(1))}, {"penzegyenl", Value(D(1000))}});
    // Appended by a posting, its totals left to the re-sort, the books marked.
    tetel(nap(2014, 1, 6), true, "P", {sor("1100", 1, 2000, 0, 4)});
    must(shell::rendezes_jelol(g.ktar));
    int be[2], ki[2];
    ASSERT_EQ(::pipe(be), 0);
    ASSERT_EQ(::pipe(ki), 0);
    pid_t masik = gyerek([&] {
        auto c = must(table::Cursor::open(g.hova, table::OpenMode::ReadOnly));
        char x = 1;
        if (::write(be[1], &x, 1) != 1) return false;
        return ::read(ki[0], &x, 1) == 1;
    });
    char x;
    ASSERT_EQ(::read(be[0], &x, 1), 1);
    std::string elotte = fajl();
    Status st = rendezes(utak());
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().message, kRendezFoglalt);
    EXPECT_EQ(fajl(), elotte);
    EXPECT_TRUE(shell::rendezes_kell(g.ktar));
    auto u = konyvbe2();
    EXPECT_EQ(u->szam("penzegyenl"), D(3000));
    EXPECT_EQ(u->felirat(), "Könyvelés - 3. tétel");
    ASSERT_EQ(::write(ki[1], &x, 1), 1);
    EXPECT_EQ(var(masik), 0);
}

TEST_F(Folyamatok, AResortKilledHalfWayLeavesTheOldBook) {
    sok_tetel();
    std::string elotte = fajl();
    int be[2];
    ASSERT_EQ(::pipe(be), 0);
    pid_t r = gyerek([&] {
        (void)rendezes(utak(), [&](int64_t i, int64_t n) {
            if (i != n / 2) return;
            char x = 1;
            (void)::write(be[1], &x, 1);
            ::pause();  // killed here
        });
        return false;
    });
    char x;
    ASSERT_EQ(::read(be[0], &x, 1), 1);
    ::kill(r, SIGKILL);
    EXPECT_EQ(var(r), 128 + SIGKILL);
    EXPECT_EQ(fajl(), elotte);
    EXPECT_TRUE(shell::rendezes_kell(g.ktar)) << "the interrupted run is run again";
    ASSERT_TRUE(rendezes(utak()).ok());
    EXPECT_EQ(szam(g.hova, 1, "sorszam"), 1);
    EXPECT_LE(mezo(g.hova, 1, "datum").date(), mezo(g.hova, 2, "datum").date());
    EXPECT_EQ(mezo(g.hova, 1, "datum").date().month(), 1);
    EXPECT_EQ(mezo(g.hova, 2000, "datum").date().month(), 12);
}

TEST_F(Folyamatok, AFullDiskStopsTheResortWithTheOldBookInPlace) {
    sok_tetel();
    std::string elotte = fajl();
    pid_t r = gyerek([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit l {256 * 1024, 256 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &l);
        Status st = rendezes(utak());
        return !st.ok() && st.error().kind == ErrorKind::Io;
    });
    EXPECT_EQ(var(r), 0) << "the re-sort reports the failed write";
    EXPECT_EQ(fajl(), elotte);
    int maradek = 0;
    for (auto& e : std::filesystem::directory_iterator(g.ktar)) maradek += e.path().extension() == ".tmp";
    EXPECT_EQ(maradek, 0) << "no half-written file is left";
}

TEST_F(Folyamatok, ABookLargeEnoughToBeFlushedAsItIsWrittenSurvivesAKillAndAFullDisk) {
    // Over 32 MB the new book is put on the disk by a thread of its own while it is written: a
    // kill or a full disk then strikes with that thread at work.
    sok_tetel(40000);
    ASSERT_GT(std::filesystem::file_size(g.hova), uint64_t(32) << 20);
    std::string elotte = fajl();
    struct Eset {
        const char* mi;
        bool olni;
    } esetek[] = {{"killed at three quarters", true}, {"the disk full at 20 MB", false}};
    for (const Eset& e : esetek) {
        int be[2];
        ASSERT_EQ(::pipe(be), 0);
        pid_t r = gyerek([&] {
            if (!e.olni) {
                ::signal(SIGXFSZ, SIG_IGN);
                struct rlimit l {20 << 20, 20 << 20};
                ::setrlimit(RLIMIT_FSIZE, &l);
            }
            Status st = rendezes(utak(), [&](int64_t i, int64_t n) {
                if (!e.olni || i != n * 3 / 4) return;
                char x = 1;
                (void)::write(be[1], &x, 1);
                ::pause();  // killed here
            });
            return !st.ok() && st.error().kind == ErrorKind::Io;
        });
        if (e.olni) {
            char x;
            ASSERT_EQ(::read(be[0], &x, 1), 1) << e.mi;
            ::kill(r, SIGKILL);
            EXPECT_EQ(var(r), 128 + SIGKILL) << e.mi;
        } else {
            EXPECT_EQ(var(r), 0) << e.mi << ": the re-sort reports the failed write";
        }
        ::close(be[0]);
        ::close(be[1]);
        EXPECT_EQ(fajl(), elotte) << e.mi;
    }
    ASSERT_TRUE(rendezes(utak()).ok());
    EXPECT_EQ(darab(g.hova), 40000u);
    EXPECT_EQ(szam(g.hova, 40000, "sorszam"), 40000);
    int maradek = 0;
    for (auto& f : std::filesystem::directory_iterator(g.ktar)) maradek += f.path().extension() == ".tmp";
    EXPECT_EQ(maradek, 0) << "no half-written file is left";
}

TEST_F(Folyamatok, TwoUsersSavingManyEntriesAtOnceGetUniqueNumbersAndLoseNothing) {
    constexpr int kDarab = 20;
    auto konyvelo = [this](const std::string& elotag, long long osszeg) {
        return gyerek([this, elotag, osszeg] {
            table::set_lock_wait_ms(5000);
            shell::Globals g2 = g;
            shell::ScriptedPrompter p2;
            auto u = konyvbe2_modell(g2, p2, forms.registry);
            if (!u) return false;
            for (int i = 0; i < kDarab; ++i) {
                konyvel(**u, "1100", osszeg, "P", elotag + std::to_string(i));
                (*u)->ment();
            }
            for (auto& s : p2.shown) std::fprintf(stderr, "%s: %s\n", s.title.c_str(), s.text.c_str());
            return p2.shown.empty();
        });
    };
    pid_t a = konyvelo("A-", 100), b = konyvelo("B-", 1000);
    EXPECT_EQ(var(a), 0);
    EXPECT_EQ(var(b), 0);
    ASSERT_EQ(darab(g.hova), 2u * kDarab);
    std::set<int64_t> szamok;
    int64_t osszes = 0;
    for (uint32_t r = 1; r <= 2 * kDarab; ++r) {
        szamok.insert(szam(g.hova, r, "sorszam"));
        osszes += szam(g.hova, r, "bruttossz");
    }
    EXPECT_EQ(szamok.size(), 2u * kDarab) << "every entry has its own number";
    EXPECT_EQ(*szamok.begin(), 1);
    EXPECT_EQ(*szamok.rbegin(), 2 * kDarab);
    EXPECT_EQ(osszes, kDarab * 1100);
    EXPECT_EQ(egyenleg("P"), kDarab * 1100);
    ASSERT_TRUE(rendezes(utak()).ok());
    EXPECT_EQ(szam(g.hova, 2 * kDarab, "penzegyenl"), kDarab * 1100);
    EXPECT_EQ(egyenleg("P"), kDarab * 1100);
}

TEST_F(Folyamatok, AFullDiskDuringASaveKeepsTheEntryInTheFormAndTheBookWhole) {
    tetel(nap(2014, 1, 5), true, "P", {sor("1100", 1, 1000, 0, 4)}, {{"sorszam", Value(D(1))}, {"penzegyenl", Value(D(1000))}});
    uintmax_t meret = std::filesystem::file_size(resolve_nocase(g.hova));
    pid_t r = gyerek([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        shell::Globals g2 = g;
        shell::ScriptedPrompter p2;
        auto u = konyvbe2_modell(g2, p2, forms.registry);
        if (!u) return false;
        konyvel(**u, "1100", 500, "P", "T-1");
        struct rlimit l {meret, meret};
        ::setrlimit(RLIMIT_FSIZE, &l);
        (*u)->ment();
        bool jelzett = p2.shown.size() == 1;
        bool maradt = (*u)->brutto(1) == D(500);
        for (auto& s : p2.shown) std::fprintf(stderr, "%s: %s\n", s.title.c_str(), s.text.c_str());
        return jelzett && maradt;
    });
    EXPECT_EQ(var(r), 0) << "the failed write is told and the entry stays in the form";
    EXPECT_EQ(darab(g.hova), 1u);
    EXPECT_EQ(std::filesystem::file_size(resolve_nocase(g.hova)), meret);
    EXPECT_EQ(egyenleg("P"), 0) << "the desk does not move for an entry not stored";
    auto u = konyvbe2();
    EXPECT_EQ(u->felirat(), "Könyvelés - 2. tétel");
    konyvel(*u, "1100", 500, "P", "T-1");
    u->ment();
    EXPECT_TRUE(p.shown.empty());
    u.reset();
    EXPECT_EQ(darab(g.hova), 2u);
    EXPECT_EQ(szam(g.hova, 2, "penzegyenl"), 1500);
}

TEST_F(Folyamatok, ASaveKilledBetweenTheEntryAndItsDeskLeavesTheMarkAndTheResortPutsTheDeskRight) {
    tetel(nap(2014, 1, 5), true, "P", {sor("1100", 1, 1000, 0, 4)}, {{"sorszam", Value(D(1))}, {"penzegyenl", Value(D(1000))}});
    must(rendezes(utak()));
    ASSERT_EQ(egyenleg("P"), 1000);
    pid_t r = gyerek([&] {
        shell::Globals g2 = g;
        shell::ScriptedPrompter p2;
        auto u = konyvbe2_modell(g2, p2, forms.registry);
        if (!u) return false;
        konyvel(**u, "1100", 500, "P", "K-1");
        konyvbe2_mentes_teszt = [] { ::kill(::getpid(), SIGKILL); };
        (*u)->ment();
        return false;
    });
    ASSERT_EQ(var(r), 128 + SIGKILL);
    ASSERT_EQ(darab(g.hova), 2u) << "the entry was written";
    EXPECT_EQ(egyenleg("P"), 1000) << "its desk was not";
    EXPECT_TRUE(shell::rendezes_kell(g.ktar)) << "the re-sort is asked for";
    auto u = konyvbe2();
    EXPECT_EQ(u->felirat(), "Könyvelés - 3. tétel");
    EXPECT_EQ(u->szam("penzegyenl"), D(1500));
    u.reset();
    ASSERT_TRUE(rendezes(utak()).ok());
    EXPECT_EQ(egyenleg("P"), 1500);
    EXPECT_FALSE(shell::rendezes_kell(g.ktar));
    int maradt = 0;
    for (auto& e : std::filesystem::directory_iterator(g.ktar)) maradt += e.path().filename().string().starts_with("mentes-");
    EXPECT_EQ(maradt, 0);
}
