#include "payroll/lists/berfelad.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "cashbook/rendez.h"
#include "payroll/lists/tests/fixture.h"
#include "shell/rendezjel.h"

namespace vexo::payroll::lists {
namespace {

using cashbook::testing::nap;
using table::test::must;

TEST(BerfeladDatum, LastDayOfTheMonthAndTheDocumentNumber) {
    struct Eset {
        int ho, ev;
        Date datum;
    } esetek[] = {{2, 2012, nap(2012, 2, 29)}, {2, 2014, nap(2014, 2, 28)}, {12, 2014, nap(2014, 12, 31)},
                  {4, 2014, nap(2014, 4, 30)}, {1, 2014, nap(2014, 1, 31)}};
    for (const auto& e : esetek) EXPECT_EQ(berfelad_datum(e.ho, e.ev), e.datum) << e.ho << "/" << e.ev;
    EXPECT_EQ(berfelad_bizszam(3, 2014), "BÉR 03/2014");
    EXPECT_EQ(berfelad_bizszam(11, 2014), "BÉR 11/2014");
}

// Opening ticks the whole year (month 0 too) and sums the month's ticked records; an untick,
// "Mindent töröl" and "Mindent kijelöl" are written through and recomputed; a month whose
// amounts add up to zero cannot be booked.
TEST_F(Feladas, TicksTheYearAndSumsTheTickedRecordsOfTheMonth) {
    ber(1, 0, "Ács Anna", 500, 50);
    ber(1, 3, "Ács Anna", 1000, 300);
    ber(2, 3, "Bíró Béla", 2000, 600);
    ber(2, 4, "Bíró Béla", 100, -100);
    auto b = nyit();
    ASSERT_TRUE(b);
    for (uint32_t r = 1; r <= 4; ++r) EXPECT_TRUE(pipa(r)) << r;
    EXPECT_EQ(b->rovat(Berfelad::Koltseg).nev, "Bérköltség");
    EXPECT_TRUE(p.shown.empty());
    EXPECT_TRUE(b->sorok().empty());  // January
    EXPECT_FALSE(b->konyvelheto());

    b->honap_be(3);
    ASSERT_EQ(b->sorok().size(), 2u);
    EXPECT_EQ(b->sorok()[0].nev, "Ács Anna");
    EXPECT_EQ(b->osszeg(Berfelad::Koltseg), Decimal(3000));
    EXPECT_EQ(b->osszeg(Berfelad::Levonas), Decimal(900));
    EXPECT_EQ(b->datum(), nap(2014, 3, 31));
    ASSERT_TRUE(b->datum_be(nap(2014, 3, 15)));
    b->pipa(1, false);
    EXPECT_FALSE(pipa(3));
    EXPECT_EQ(b->osszeg(Berfelad::Koltseg), Decimal(1000));
    EXPECT_EQ(b->datum(), nap(2014, 3, 31)) << "a tick refreshes the date too";
    b->mind(false);
    EXPECT_FALSE(b->konyvelheto());
    EXPECT_FALSE(pipa(2));
    EXPECT_TRUE(pipa(1)) << "other months keep their ticks";
    b->mind(true);
    EXPECT_EQ(b->osszeg(Berfelad::Levonas), Decimal(900));

    b->honap_be(4);
    EXPECT_FALSE(b->konyvelheto()) << "100 and -100";
    EXPECT_FALSE(b->datum_be(nap(2013, 4, 30)));
    EXPECT_EQ(p.shown.back().text, "Hibás dátum! A könyvelési év 2014.01.01-től 2014.12.31-ig tart.");
    EXPECT_EQ(b->datum(), nap(2014, 4, 30));

    // Left without booking: every record stays ticked.
    b.reset();
    for (uint32_t r = 1; r <= 4; ++r) EXPECT_TRUE(pipa(r)) << r;
}

// The two entries: expense first, income second, as the re-sort then gives them their totals;
// the totals written at once are those the re-sort computes.
TEST_F(Feladas, BooksTwoEntriesWithTheTotalsOfTheResort) {
    tetel(nap(2014, 3, 2), true, "P", {cashbook::testing::sor("8882", 1, 10000, 0, 4)});
    must(cashbook::rendezes({g.hova, g.hovape, g.ktar}));
    ber(1, 3, "Ács Anna", 1000, 300);
    ber(2, 3, "Bíró Béla", 2000, 600);
    auto b = nyit();
    b->honap_be(3);
    ASSERT_TRUE(b->konyvel());
    b->lezar();
    ASSERT_EQ(darab(g.hova), 3u);
    struct Mezo {
        const char* nev;
        std::string koltseg, levonas;
    } mezok[] = {{"bizszam", "BÉR 03/2014", "BÉR 03/2014"},
                 {"szoveg", "március havi bérköltség", "március havi levonások"},
                 {"penzkod", "P", "P"},
                 {"rovat1", "8881", "8882"}};
    for (const auto& m : mezok) {
        EXPECT_EQ(szoveg(g.hova, 2, m.nev), m.koltseg) << m.nev;
        EXPECT_EQ(szoveg(g.hova, 3, m.nev), m.levonas) << m.nev;
    }
    EXPECT_FALSE(mezo(g.hova, 2, "bevet").logical());
    EXPECT_TRUE(mezo(g.hova, 3, "bevet").logical());
    EXPECT_EQ(szam(g.hova, 2, "oszlop1"), 4);
    EXPECT_EQ(szam(g.hova, 3, "afakod1"), 4);
    EXPECT_EQ(szam(g.hova, 2, "bruttossz"), 3000);
    EXPECT_EQ(szam(g.hova, 3, "netto1"), 900);
    EXPECT_EQ(mezo(g.hova, 2, "datum").date(), nap(2014, 3, 31));
    EXPECT_TRUE(shell::rendezes_kell(g.ktar));
    // What was booked, for the window to tell.
    for (const char* resz : {"BÉR 03/2014", "2014.03.31", "március havi bérköltség", "3 000 Ft", "8881",
                             "március havi levonások", "900 Ft", "8882"})
        EXPECT_NE(b->konyvelt().find(resz), std::string::npos) << resz << ": " << b->konyvelt();

    const char* futok[] = {"sorszam", "penzegyenl", "go2", "go4", "munkaber", "e_n_k_bev"};
    std::vector<int64_t> elotte;
    for (uint32_t r = 2; r <= 3; ++r)
        for (const char* f : futok) elotte.push_back(szam(g.hova, r, f));
    must(cashbook::rendezes({g.hova, g.hovape, g.ktar}));
    EXPECT_FALSE(shell::rendezes_kell(g.ktar));
    size_t i = 0;
    for (uint32_t r = 2; r <= 3; ++r)
        for (const char* f : futok) EXPECT_EQ(szam(g.hova, r, f), elotte[i++]) << r << " " << f;
    EXPECT_EQ(szam(g.hova, 3, "penzegyenl"), 10000 - 3000 + 900);
}

// A month posted before, by hand ("BÉR 03/2014 javítás") or by this form, asks; No appends
// nothing, Yes appends two more. A re-sort another user blocks leaves the books marked.
TEST_F(Feladas, AMonthPostedBeforeAsksAndABlockedResortKeepsTheMark) {
    tetel(nap(2014, 3, 5), false, "P", {cashbook::testing::sor("8881", 4, 10, 0, 4)},
          {{"bizszam", Value("BÉR 03/2014 javítás")}});
    ber(1, 3, "Ács Anna", 1000, 300);
    auto b = nyit();
    b->honap_be(3);
    p.answers = {false};
    EXPECT_FALSE(b->konyvel());
    EXPECT_EQ(p.shown.back().text, "Ennek a hónapnak már vannak könyvelt béradatai! Folytatja?");
    EXPECT_EQ(darab(g.hova), 1u);
    p.answers = {true};
    ASSERT_TRUE(b->konyvel());
    p.answers = {true};
    ASSERT_TRUE(b->konyvel());
    EXPECT_EQ(darab(g.hova), 5u);

    auto masik = must(table::Cursor::open(g.hova));  // another user in the books
    auto st = cashbook::rendezes({g.hova, g.hovape, g.ktar});
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().message, cashbook::kRendezFoglalt);
    EXPECT_TRUE(shell::rendezes_kell(g.ktar));
    masik.close();
    must(cashbook::rendezes({g.hova, g.hovape, g.ktar}));
    EXPECT_FALSE(shell::rendezes_kell(g.ktar));
    EXPECT_EQ(darab(g.hova), 5u);
}

// Two users post one month at once: B posts while A, past its search, waits for the cash book's
// append lock. A then finds B's entries under the lock and is asked; No leaves B's two entries
// alone, Yes (knowingly) adds two more.
TEST_F(Feladas, AMonthAnotherUserPostsMeanwhileIsFoundUnderTheLockAndAsked) {
    ber(1, 2, "Ács Anna", 1000, 300);
    ber(1, 3, "Ács Anna", 1000, 300);
    table::set_lock_wait_ms(10000);
    const std::string jel = shell::rendezjel_fajl(g.ktar);
    for (bool igen : {false, true}) {
        const int ho = igen ? 3 : 2;
        (void)shell::rendezes_jel_torol(g.ktar);
        const uint32_t elotte = darab(g.hova);
        auto b = nyit();
        b->honap_be(ho);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // User B holds the append lock, waits until A has searched and set the re-sort mark,
            // then posts February.
            auto v = table::Cursor::open(g.hova);
            if (!v || !v->lock_append().ok()) ::_exit(2);
            char c = 'y';
            (void)::write(ready[1], &c, 1);
            while (!std::filesystem::exists(jel)) ::usleep(1000);
            for (bool bevet : {false, true})
                if (!v->append({{"bizszam", Value(berfelad_bizszam(ho, 2014))}, {"bevet", Value(bevet)}}).ok()) ::_exit(3);
            ::_exit(0);
        }
        char c;
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        p.shown.clear();
        p.answers = {igen};
        EXPECT_EQ(b->konyvel(), igen);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_FALSE(p.shown.empty());
        EXPECT_EQ(p.shown.back().text, "Ennek a hónapnak már vannak könyvelt béradatai! Folytatja?");
        EXPECT_EQ(darab(g.hova), elotte + (igen ? 4u : 2u));
        b->lezar();
    }
    table::set_lock_wait_ms(200);
}

// The codes: an unknown stored code is said in the window (no message before it opens) and
// refuses the booking, as a code whose ledger column has no cash-book column does; a typed code
// is held in `conf` until the booking, "Kilépés" drops it; a `conf` another user holds is
// refused naming the lock.
TEST_F(Feladas, CodesAreCheckedHeldAndDroppedOnLeaving) {
    conf({{"berfelrov", Value("9999")}});
    ber(1, 3, "Ács Anna", 1000, 300);
    auto b = nyit();
    EXPECT_TRUE(p.shown.empty());
    EXPECT_EQ(b->rovat_hiany(Berfelad::Koltseg), std::string(kNemLetezoRovat) + " (9999)");
    EXPECT_EQ(b->rovat_hiany(Berfelad::Levonas), "");
    b->honap_be(3);
    EXPECT_FALSE(b->konyvel());
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].text, kNemLetezoRovat);
    EXPECT_EQ(b->fokusz(), Berfelad::Koltseg);
    EXPECT_FALSE(b->rovat_be(Berfelad::Koltseg, "8883") && b->konyvel()) << "a code without a column";
    EXPECT_EQ(darab(g.hova), 0u);

    EXPECT_FALSE(b->rovat_be(Berfelad::Koltseg, ""));
    ASSERT_TRUE(b->rovat_be(Berfelad::Koltseg, "8881"));
    {
        // Another user's change of `conf` is refused while this form holds it.
        auto c = must(table::Cursor::open("conf.dbf"));
        must(c.set_buffering(table::Buffering::RowPessimistic));
        c.set_lock_wait(0);
        must(c.go_top());
        EXPECT_EQ(c.set("berfelrov", Value("1111")).error().kind, ErrorKind::Locked);
    }
    b->kilep();
    EXPECT_EQ(shell::text::trim(mezo("conf.dbf", 1, "berfelrov").text()), "9999");

    // Held by another user: told, and the stored code stays.
    auto masik = must(table::Cursor::open("conf.dbf"));
    must(masik.set_buffering(table::Buffering::RowPessimistic));
    must(masik.go_top());
    must(masik.set("berlevrov", Value("8882")));
    p.shown.clear();
    EXPECT_TRUE(b->rovat_be(Berfelad::Koltseg, "8881"));
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_NE(p.shown[0].text.find("jelenleg"), std::string::npos) << p.shown[0].text;
    EXPECT_EQ(b->rovat(Berfelad::Koltseg).kod, "9999");
    masik.revert();
    masik.unlock_all();

    ASSERT_TRUE(b->rovat_be(Berfelad::Koltseg, "8881"));
    ASSERT_TRUE(b->konyvel());
    EXPECT_EQ(shell::text::trim(mezo("conf.dbf", 1, "berfelrov").text()), "8881");
    EXPECT_EQ(darab(g.hova), 2u);
}

// A new client has no codes yet: the form opens without a message and asks for them.
TEST_F(Feladas, ANewClientIsAskedForTheCodesInTheWindow) {
    conf({{"berfelrov", Value("")}, {"berlevrov", Value("")}});
    auto b = nyit();
    EXPECT_TRUE(p.shown.empty());
    EXPECT_NE(b->rovat_hiany(Berfelad::Koltseg).find("bérköltség rovatszámát"), std::string::npos);
    EXPECT_NE(b->rovat_hiany(Berfelad::Levonas).find("levonások rovatszámát"), std::string::npos);
    ASSERT_TRUE(b->rovat_be(Berfelad::Koltseg, "8881"));
    EXPECT_EQ(b->rovat_hiany(Berfelad::Koltseg), "");
}

// A payroll record another user holds keeps its stored tick; this form counts its own choice
// and says so once.
TEST_F(Feladas, ARecordAnotherUserHoldsCountsThisFormsTick) {
    ber(1, 3, "Ács Anna", 1000, 300);
    ber(2, 3, "Bíró Béla", 2000, 600);
    auto masik = must(table::Cursor::open(ber_path()));
    must(masik.lock_record(2));
    auto b = nyit();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->zarolt_pipak(), 1);
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_FALSE(pipa(2));
    b->honap_be(3);
    EXPECT_EQ(b->osszeg(Berfelad::Koltseg), Decimal(3000));
    b->mind(false);
    EXPECT_EQ(b->osszeg(Berfelad::Koltseg), Decimal(0));
    EXPECT_EQ(p.shown.size(), 1u) << "told once";
    masik.unlock_all();
    b->mind(true);
    EXPECT_TRUE(pipa(2));
}

}  // namespace
}  // namespace vexo::payroll::lists
