// The settlement from the invoice list: full and part payments as one table, each book then
// re-sorted; the refusals; a write that fails undoing the ones before it; two processes
// settling one invoice.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <random>
#include <set>

#include "cashbook/rendez.h"
#include "cashbook/szlalike_kiegy.h"
#include "platform/table/structure.h"
#include "platform/table/unit.h"
#include "shell/rendezjel.h"
#include "shell/tests/syscallkill.h"
#include "szlafixture.h"

using namespace vexo;
using namespace vexo::cashbook;
using namespace vexo::cashbook::testing;

namespace {

class ListaKiegyenlites : public SzamlaTeszt {
protected:
    // Settles invoice `r` now; the invoice as it was when the settlement began is read first.
    Result<KiegyenlitesEredmeny> kiegyenlit(uint32_t r, const KiegyenlitesAdat& a) {
        auto sz = must(table::Cursor::open(g.hovas));
        auto kep = szamla_kep(sz, r);
        if (!kep) return kep.error();
        return kiegyenlit(sz, r, *kep, a);
    }
    Result<KiegyenlitesEredmeny> kiegyenlit(table::Cursor& sz, uint32_t r, const std::string& kep, const KiegyenlitesAdat& a) {
        auto vexo = must(table::Cursor::open(g.hova));
        auto ksz = must(table::Cursor::open(g.hovaks));
        auto k = ev_kulcsai(g);
        if (!k) return k.error();
        return kiegyenlites_ir(g.ktar, sz, r, kep, vexo, ksz, a, *k);
    }
    static KiegyenlitesAdat adat(bool resz = false, long long befolyt = 0) {
        KiegyenlitesAdat a;
        a.datum = nap(2014, 4, 2);
        a.bizszam = "PT-9";
        a.penzkod = "B";
        a.afaesed = nap(2014, 4, 2);
        a.reszfizetes = resz;
        a.befolyt = D(befolyt);
        return a;
    }
};

}  // namespace

TEST_F(ListaKiegyenlites, PaymentsAsOneTableEachBookResorted) {
    struct Eset {
        const char* nev;
        std::string kev;
        bool bevet;
        Sor sor;
        bool resz;
        long long befolyt;
        // the entry's VAT and net; whether the invoice is deleted, else its remaining gross, VAT, net
        long long afa, netto;
        bool torolve;
        long long maradek, mafa, mnetto;
    } esetek[] = {
        {"full", "2014", true, sor("1100", 1, 10000, 2700), false, 0, 2700, 10000, true, 0, 0, 0},
        {"part at 27 %", "2014", true, sor("1100", 1, 10000, 2700), true, 5000, 1063, 3937, false, 7700, 1637, 6063},
        {"a part payment of the whole gross leaves the invoice with nothing to pay", "2014", true, sor("1100", 1, 10000, 2700), true, 12700, 2700, 10000, false, 0, 0, 0},
        {"a credit note's amount takes its sign", "2014", false, sor("5100", 3, -10000, -2700), true, 5000, -1063, -3937, false, -7700, -1637, -6063},
        {"VAT paid and left add up to the invoice's", "2014", true, sor("1100", 1, 100, 20, 9), true, 3, 1, 2, false, 117, 19, 98},
        {"a 2021 book's rate table", "2021", true, sor("1100", 1, 10000, 2700), true, 5000, 1063, 3937, false, 7700, 1637, 6063},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        g.set_year(years::evszam(e.kev));
        if (e.kev == "2021") {
            // The 2004-2020 table knows no 27 % from here on, so that only the 2021 table gives it.
            auto regi = must(table::Cursor::open("afak04.dbf"));
            must(table::replace_all(regi, "afaszaz", [](const table::Record&) -> Result<Value> { return Value(D(0)); }));
        }
        {
            for (const std::string& p : {g.hova, g.hovas, g.hovaks}) {
                auto c = must(table::Cursor::open(p, table::OpenMode::Exclusive));
                must(table::zap(c));
            }
        }
        uint32_t r = szamla(g.hovas, e.bevet, {e.sor}, nap(2014, 3, 10), {{"afaesed", Value(nap(2014, 3, 20))}});
        auto k = kiegyenlit(r, adat(e.resz, e.befolyt));
        ASSERT_TRUE(k.ok()) << k.error().message;
        EXPECT_TRUE(shell::rendezes_kell(g.ktar));
        ASSERT_TRUE(rendezes({g.hova, g.hovape, g.ktar}).ok());
        ASSERT_EQ(darab(g.hova), 1u);
        EXPECT_EQ(szam(g.hova, 1, "afa1"), e.afa);
        EXPECT_EQ(szam(g.hova, 1, "netto1"), e.netto);
        EXPECT_EQ(szam(g.hova, 1, "bruttossz"), e.afa + e.netto);
        EXPECT_EQ(szam(g.hova, 1, "sorszam"), 1) << "numbered by the re-sort";
        EXPECT_EQ(szam(g.hova, 1, e.bevet ? "go1" : "go3"), e.netto);
        EXPECT_EQ(szam(g.hova, 1, "bankegyenl"), e.bevet ? e.afa + e.netto : -(e.afa + e.netto));
        EXPECT_EQ(mezo(g.hova, 1, "datum"), Value(nap(2014, 4, 2)));
        EXPECT_EQ(mezo(g.hova, 1, "bizszam").text().substr(0, 4), "PT-9");
        EXPECT_EQ(mezo(g.hova, 1, "telj"), Value(nap(2014, 3, 10)));
        EXPECT_EQ(egyenleg("B"), e.bevet ? e.afa + e.netto : -(e.afa + e.netto));
        EXPECT_EQ(szam(g.hovaks, 1, "afa1"), e.afa);
        EXPECT_EQ(szam(g.hovaks, 1, "bruttossz"), e.afa + e.netto);
        EXPECT_EQ(mezo(g.hovaks, 1, "afaesed"), Value(nap(2014, 4, 2))) << "the settlement date";
        EXPECT_EQ(mezo(g.hovaks, 1, "bizszam").text().substr(0, 5), "SZ-12") << "the invoice's own number";
        if (e.torolve) {
            EXPECT_TRUE(torolt(g.hovas, r));
        } else {
            EXPECT_FALSE(torolt(g.hovas, r));
            EXPECT_EQ(szam(g.hovas, r, "bruttossz"), e.maradek);
            EXPECT_EQ(szam(g.hovas, r, "afa1"), e.mafa);
            EXPECT_EQ(szam(g.hovas, r, "netto1"), e.mnetto);
            EXPECT_EQ(szam(g.hovas, r, "afaossz"), e.mafa);
            EXPECT_EQ(szam(g.hovas, r, "nettossz"), e.mnetto);
        }
    }
}

TEST_F(ListaKiegyenlites, RefusedPartPaymentsWriteNothing) {
    uint32_t egy = szamla(g.hovas, true, {sor("1100", 1, 10000, 2700)}, nap(2014, 3, 10));
    uint32_t ket = szamla(g.hovas, true, {sor("1100", 1, 10000, 2700), sor("1200", 2, 500, 0, 4)}, nap(2014, 3, 10));
    uint32_t res = szamla(g.hovas, true, {sor("1100", 1, 10000, 2700), Sor{}, sor("1200", 2, 500, 0, 4)}, nap(2014, 3, 10));
    struct Eset {
        const char* nev;
        uint32_t r;
        long long befolyt;
    } esetek[] = {{"0", egy, 0}, {"above the gross", egy, 12701}, {"a second line", ket, 100}, {"a gap before line 3", res, 100}};
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        auto k = kiegyenlit(e.r, adat(true, e.befolyt));
        ASSERT_FALSE(k.ok());
        EXPECT_EQ(k.error().kind, ErrorKind::Invalid);
    }
    EXPECT_EQ(darab(g.hova), 0u);
    EXPECT_EQ(darab(g.hovaks), 0u);
    EXPECT_FALSE(shell::rendezes_kell(g.ktar));
    EXPECT_EQ(szam(g.hovas, egy, "bruttossz"), 12700);
    // Each may still be paid in full.
    EXPECT_TRUE(kiegyenlit(ket, adat()).ok());
    EXPECT_TRUE(torolt(g.hovas, ket));
}

TEST_F(ListaKiegyenlites, TheEntryMarksADifferingActualPerformanceDate) {
    uint32_t a = szamla(g.hovas, true, {sor("1100", 1, 100, 27)}, nap(2014, 3, 10), {{"t_afadat", Value(nap(2014, 4, 2))}});
    uint32_t b = szamla(g.hovas, true, {sor("1100", 1, 100, 27)}, nap(2014, 3, 10), {{"t_afadat", Value(Date())}});
    uint32_t c = szamla(g.hovas, true, {sor("1100", 1, 100, 27)}, nap(2014, 3, 10));
    for (uint32_t r : {a, b, c}) ASSERT_TRUE(kiegyenlit(r, adat()).ok());
    EXPECT_EQ(mezo(g.hova, 1, "t_afaelter"), Value(false));
    EXPECT_EQ(mezo(g.hova, 2, "t_afaelter"), Value(true)) << "an empty one differs from every date";
    EXPECT_EQ(mezo(g.hova, 3, "t_afaelter"), Value(true));
    EXPECT_EQ(mezo(g.hovaks, 3, "t_afaelter"), Value(false)) << "the settled record keeps the invoice's flag";
}

TEST_F(ListaKiegyenlites, AnInvoiceChangedOrGoneSinceItWasListedIsNotTouched) {
    uint32_t r = szamla(g.hovas, true, {sor("1100", 1, 10000, 2700)}, nap(2014, 3, 10));
    auto sz = must(table::Cursor::open(g.hovas));
    std::string kep = must(szamla_kep(sz, r));
    {
        auto masik = must(table::Cursor::open(g.hovas));
        must(masik.go_to(r));
        must(masik.set("szoveg", Value("Másé")));
    }
    auto k = kiegyenlit(sz, r, kep, adat());
    ASSERT_FALSE(k.ok());
    EXPECT_EQ(k.error().kind, ErrorKind::Conflict);
    kep = must(szamla_kep(sz, r));
    {
        auto masik = must(table::Cursor::open(g.hovas));
        must(masik.go_to(r));
        must(masik.delete_record());
    }
    EXPECT_EQ(kiegyenlit(sz, r, kep, adat()).error().kind, ErrorKind::Conflict);
    // Taken only after it was deleted (paid in full by another user), the record compares
    // equal to itself: a deleted invoice is never paid.
    kep = must(szamla_kep(sz, r));
    EXPECT_EQ(kiegyenlit(sz, r, kep, adat()).error().kind, ErrorKind::Conflict);
    EXPECT_EQ(darab(g.hova), 0u);
    EXPECT_EQ(darab(g.hovaks), 0u);
    EXPECT_FALSE(shell::rendezes_kell(g.ktar));
}

// Another user holds the settled invoices' append lock: the settlement is one unit, so nothing
// of it is written, the entry neither.
TEST_F(ListaKiegyenlites, ALockAnotherUserHoldsWritesNothing) {
    uint32_t r = szamla(g.hovas, true, {sor("1100", 1, 10000, 2700)}, nap(2014, 3, 10));
    auto sz = must(table::Cursor::open(g.hovas));
    std::string kep = must(szamla_kep(sz, r));
    auto masik = must(table::Cursor::open(g.hovaks));
    must(masik.lock_append());
    auto k = kiegyenlit(sz, r, kep, adat());
    ASSERT_FALSE(k.ok());
    EXPECT_EQ(k.error().kind, ErrorKind::Locked);
    masik.unlock_append();
    EXPECT_EQ(darab(g.hova), 0u);
    EXPECT_FALSE(torolt(g.hovas, r));
    EXPECT_EQ(darab(g.hovaks), 0u);
    // Settled again once the lock is gone.
    ASSERT_TRUE(kiegyenlit(sz, r, kep, adat()).ok());
    EXPECT_EQ(darab(g.hova), 1u);
    EXPECT_EQ(darab(g.hovaks), 1u);
    EXPECT_TRUE(torolt(g.hovas, r));
}

TEST_F(ListaKiegyenlites, TwoProcessesSettlingOneInvoice) {
    uint32_t r = szamla(g.hovas, true, {sor("1100", 1, 10000, 2700)}, nap(2014, 3, 10));
    // Each process reads the invoice as listed and says so; both are then let go at once.
    int cso[2][2], kesz[2];
    ASSERT_EQ(::pipe(kesz), 0);
    pid_t pid[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(::pipe(cso[i]), 0);
        pid[i] = gyerek([&, i] {
            table::set_lock_wait_ms(5000);
            auto sz = must(table::Cursor::open(g.hovas));
            std::string kep = must(szamla_kep(sz, r));
            char c = 'k';
            if (::write(kesz[1], &c, 1) != 1 || ::read(cso[i][0], &c, 1) != 1) return false;
            auto k = kiegyenlit(sz, r, kep, adat(true, 1000 * (i + 1)));
            std::ofstream(dir / ("eredmeny" + std::to_string(i))) << (k ? "ok" : k.error().kind == ErrorKind::Conflict ? "utkozes" : k.error().message);
            return true;
        });
    }
    char c;
    for (int i = 0; i < 2; ++i) ASSERT_EQ(::read(kesz[0], &c, 1), 1);
    for (int i = 0; i < 2; ++i) ASSERT_EQ(::write(cso[i][1], "x", 1), 1);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(var(pid[i]), 0);
    std::multiset<std::string> eredmenyek;
    for (int i = 0; i < 2; ++i) {
        std::ifstream in(dir / ("eredmeny" + std::to_string(i)));
        std::string s;
        std::getline(in, s);
        eredmenyek.insert(s);
    }
    EXPECT_EQ(eredmenyek, (std::multiset<std::string>{"ok", "utkozes"}));
    EXPECT_EQ(darab(g.hova), 1u);
    EXPECT_EQ(darab(g.hovaks), 1u);
    EXPECT_EQ(szam(g.hovas, r, "bruttossz") + szam(g.hovaks, 1, "bruttossz"), 12700) << "one payment";
}

// What a settlement leaves whatever stops it: seen by a reader that opens any one of its three
// tables first (the opening puts back a unit whose run died), either the whole settlement (the
// entry, the settled record and the invoice paid or reduced) or none of it.
class Megszakitott : public ListaKiegyenlites {
protected:
    // 0: nothing of it, 1: the whole settlement (of 4 000 in part, else in full).
    int megnez(uint32_t r, const Allapot& elotte, bool resz, int olvaso) {
        return egeszen_vagy_semmi(r, elotte, resz ? std::optional<long long>(12700 - 4000) : std::nullopt, olvaso);
    }
};

// A run killed at every write, rename, flush and removal of its settlement, in full and in
// part: 0 mixed, and the next settlement works and leaves no journal behind.
TEST_F(Megszakitott, KilledAtEveryCallTheSettlementIsWholeOrNone) {
    for (bool resz : {false, true}) {
        int pontok = 0, regi = 0, uj = 0;
        for (int n = 0;; ++n) {
            SCOPED_TRACE(std::to_string(n) + (resz ? " part payment" : ""));
            uint32_t r = szamla(g.hovas, true, {sor("1100", 1, 10000, 2700)}, nap(2014, 3, 10));
            auto sz = must(table::Cursor::open(g.hovas));
            const std::string kep = must(szamla_kep(sz, r));
            const Allapot elotte = most(r);
            auto k = shell::testing::kill_at_syscall(n, [&] { return bool(kiegyenlit(sz, r, kep, adat(resz, 4000))); }, true);
            const int lett = megnez(r, elotte, resz, n);
            ASSERT_GE(lett, 0);
            if (!k.killed) {
                EXPECT_EQ(k.exit_code, 0);
                EXPECT_EQ(lett, 1);
                break;
            }
            ++pontok;
            (lett ? uj : regi)++;
            // The opening put the unit back and its journal went; a journal killed before its
            // writer locked it goes once it is a minute old.
            regi_friss_naplok(g.ktar);
            {
                auto c = must(table::Cursor::open(g.hova, table::OpenMode::ReadOnly));
            }
            auto m = naplok(g.ktar);
            EXPECT_TRUE(m.empty()) << (m.empty() ? "" : m[0]) << " syscall " << k.syscall;
        }
        EXPECT_GT(pontok, 10);
        std::printf("[ kill points ] settlement%s: %d kills, %d none of it, %d whole, 0 mixed\n", resz ? " in part" : " in full",
                    pontok, regi, uj);
    }
    // The next settlement after the kills works and leaves nothing of its own behind.
    uint32_t r = szamla(g.hovas, true, {sor("1100", 1, 10000, 2700)}, nap(2014, 3, 10));
    ASSERT_TRUE(kiegyenlit(r, adat()).ok());
    EXPECT_TRUE(torolt(g.hovas, r));
    EXPECT_TRUE(naplok(g.ktar).empty());
}

// Killed at random moments, with another process's reader opening the tables afterwards.
TEST_F(Megszakitott, KilledAtRandomTheSettlementIsWholeOrNone) {
    // How long a settlement takes here, in a child as the runs below: the kills fall inside it.
    const auto t0 = std::chrono::steady_clock::now();
    {
        uint32_t r = szamla(g.hovas, true, {sor("1100", 1, 10000, 2700)}, nap(2014, 3, 10));
        ASSERT_EQ(var(gyerek([&] { return bool(kiegyenlit(r, adat())); })), 0);
    }
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
    std::mt19937 rng(79);
    int regi = 0, uj = 0;
    for (int run = 0; run < 30; ++run) {
        const bool resz = run % 2 == 1;
        uint32_t r = szamla(g.hovas, true, {sor("1100", 1, 10000, 2700)}, nap(2014, 3, 10));
        auto sz = must(table::Cursor::open(g.hovas));
        const std::string kep = must(szamla_kep(sz, r));
        const Allapot elotte = most(r);
        pid_t pid = gyerek([&] { return bool(kiegyenlit(sz, r, kep, adat(resz, 4000))); });
        ::usleep(useconds_t(rng() % (2 * us + 500)));
        ::kill(pid, SIGKILL);
        (void)var(pid);
        const int lett = megnez(r, elotte, resz, run);
        ASSERT_GE(lett, 0) << "run " << run;
        (lett ? uj : regi)++;
    }
    std::printf("[ random kills ] settlement: 30 runs, %d none of it, %d whole, 0 mixed\n", regi, uj);
}

// A failure at every write, flush, rename and removal (a full disk, a refusing file system):
// the settlement says so and nothing of it stays, or it is written whole and said to be.
TEST_F(Megszakitott, AFailureAtEveryCallWritesTheWholeOrNothing) {
    int hibak = 0, egyseg_naplo = 0;
    for (int n = 0;; ++n) {
        SCOPED_TRACE(n);
        uint32_t r = szamla(g.hovas, true, {sor("1100", 1, 10000, 2700)}, nap(2014, 3, 10));
        auto sz = must(table::Cursor::open(g.hovas));
        const std::string kep = must(szamla_kep(sz, r));
        const Allapot elotte = most(r);
        auto f = shell::testing::fail_at_syscall(n, ENOSPC, [&] { return bool(kiegyenlit(sz, r, kep, adat(n % 2 == 1, 4000))); },
                                                 true);
        const int lett = megnez(r, elotte, n % 2 == 1, n);
        ASSERT_GE(lett, 0);
        if (!f.failed) break;
        ++hibak;
        egyseg_naplo += egyseg_naplo_maradt(f, lett);
    }
    EXPECT_GT(hibak, 10);
    EXPECT_GT(egyseg_naplo, 0);
    std::printf("[ failed calls ] settlement: %d calls failed, 0 mixed (%d at the removal of the unit's journal)\n", hibak,
                egyseg_naplo);
}

// A settlement held between the commits of its tables: another user's opening leaves its unit
// alone (its writer lives), and the settlement then ends whole.
TEST_F(ListaKiegyenlites, AUnitStillAtWorkIsNotTouched) {
    uint32_t r = szamla(g.hovas, true, {sor("1100", 1, 10000, 2700)}, nap(2014, 3, 10));
    int jel[2], tovabb[2];
    ASSERT_EQ(::pipe(jel), 0);
    ASSERT_EQ(::pipe(tovabb), 0);
    static int s_jel, s_tovabb;
    s_jel = jel[1];
    s_tovabb = tovabb[0];
    pid_t pid = gyerek([&] {
        table::testing::set_unit_step_hook([](size_t lepes) {
            if (lepes != 1) return;
            char c = 'x';
            if (::write(s_jel, &c, 1) != 1 || ::read(s_tovabb, &c, 1) != 1) ::_exit(3);
        });
        return bool(kiegyenlit(r, adat()));
    });
    char c;
    ASSERT_EQ(::read(jel[0], &c, 1), 1);
    EXPECT_EQ(must(table::recover_units(g.ktar)), 0);
    EXPECT_FALSE(naplok(g.ktar).empty()) << "its journal";
    ASSERT_EQ(::write(tovabb[1], "x", 1), 1);
    EXPECT_EQ(var(pid), 0);
    EXPECT_TRUE(naplok(g.ktar).empty());
    EXPECT_EQ(elo(g.hova), 1u);
    EXPECT_EQ(elo(g.hovaks), 1u);
    EXPECT_TRUE(torolt(g.hovas, r));
}

// A settlement journal an earlier version left, damaged: said, not guessed at.
TEST_F(ListaKiegyenlites, ADamagedJournalIsReported) {
    std::ofstream(fs::path(g.ktar) / "kiegy-1-1.lvj") << "kiegyenlites\t1\nszamlak\tszamlak.dbf\t1\t1\tzz\n";
    auto n = kiegyenlitesek_helyreall(g.ktar);
    ASSERT_FALSE(n.ok());
    EXPECT_NE(n.error().message.find("sérült"), std::string::npos);
}

// A journal an earlier version's run left once the invoice was written: the list finishes it.
TEST_F(ListaKiegyenlites, AnEarlierVersionsJournalIsStillFinished) {
    uint32_t r = szamla(g.hovas, true, {sor("1100", 1, 10000, 2700)}, nap(2014, 3, 10));
    regi_kiegyenlites_naplo(r);
    EXPECT_EQ(must(kiegyenlitesek_helyreall(g.ktar)), 1);
    EXPECT_EQ(elo(g.hova), 1u);
    EXPECT_EQ(elo(g.hovaks), 1u);
    EXPECT_TRUE(naplok(g.ktar).empty());
}

// No room for the unit's journal: the settlement says so and writes nothing.
TEST_F(ListaKiegyenlites, AJournalThatCannotBeWrittenStopsTheSettlement) {
    uint32_t r = szamla(g.hovas, true, {sor("1100", 1, 10000, 2700)}, nap(2014, 3, 10));
    pid_t pid = gyerek([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit l{200, 200};
        if (::setrlimit(RLIMIT_FSIZE, &l) != 0) return false;
        auto k = kiegyenlit(r, adat());
        return !k.ok() && k.error().message.find("naplója") != std::string::npos;
    });
    EXPECT_EQ(var(pid), 0);
    EXPECT_TRUE(naplok(g.ktar).empty());
    EXPECT_EQ(darab(g.hova), 0u);
    EXPECT_EQ(darab(g.hovaks), 0u);
    EXPECT_FALSE(torolt(g.hovas, r));
}
