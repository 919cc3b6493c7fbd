// The car register's and the car month's writers under attack: a second program on the same month, a program killed
// while it saves, and a disk that fills up during a save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <thread>

#include "benefits/cars/caberb.h"
#include "benefits/cars/caberbea.h"
#include "benefits/cars/catorzs.h"
#include "benefits/cars/honaprekord.h"
#include "cashbook/tests/gyerek.h"
#include "fixture.h"
#include "payroll/tabla.h"
#include "platform/table/structure.h"
#include "shell/helpers.h"

namespace vexo::benefits::cars::testing {
namespace {

using cashbook::testing::gyerek;
using cashbook::testing::var;

class Programok : public Konyvek {
protected:
    std::unique_ptr<Caberb> urlap(int ho, int mod, shell::Prompter& pr) {
        return must(Caberb::open(CaberbArg{dir, konyvek(), 2014, "ABC123", ho, mod}, pr));
    }
    uint32_t rekordok() {
        auto c = must(table::Cursor::open(tabla("caber.dbf"), table::OpenMode::ReadOnly));
        return c.record_count();
    }
};

// A pipe the child writes one byte into once it holds what the parent should meet.
struct Jel {
    int fd[2];
    Jel() { EXPECT_EQ(::pipe(fd), 0); }
    ~Jel() { ::close(fd[0]), ::close(fd[1]); }
    void kuld() const { (void)!::write(fd[1], "x", 1); }
    bool var() const {
        char ch;
        return ::read(fd[0], &ch, 1) == 1;
    }
};

TEST_F(Programok, AMonthHeldByAnotherProgramIsViewOnlyUntilThatProgramDies) {
    auto_("ABC123", "2013.01.01");
    honap("ABC123", 1, 500);
    Jel tart, vege;
    pid_t masik = gyerek([&] {
        shell::ScriptedPrompter p2;
        auto f = urlap(1, 2, p2);
        if (f->mod() != 2 || !p2.shown.empty()) return false;
        tart.kuld();
        vege.var();  // never answered: the parent kills this program holding the month
        return true;
    });
    ASSERT_TRUE(tart.var());
    {
        auto f = urlap(1, 2, p);
        EXPECT_EQ(f->mod(), 3);
        ASSERT_EQ(p.shown.size(), 1u);
        EXPECT_NE(p.shown[0].text.find("szerkeszti"), std::string::npos);
        EXPECT_FALSE(f->mentes());
    }
    ::kill(masik, SIGKILL);
    EXPECT_EQ(var(masik), 128 + SIGKILL);
    p.shown.clear();
    auto f = urlap(1, 2, p);
    EXPECT_EQ(f->mod(), 2) << "a dead program's month is free again";
    EXPECT_TRUE(p.shown.empty());
    f->beir("cadocs9", Decimal(0));
    EXPECT_TRUE(f->mentes());
    EXPECT_EQ(rekordok(), 1u);
}

TEST_F(Programok, TwoProgramsStoringTheSameNewMonthStoreItOnce) {
    auto_("ABC123", "2013.01.01");
    Jel kesz, indul;
    auto ment = [&](long long ado) {
        return gyerek([&, ado] {
            table::set_lock_wait_ms(5000);
            shell::ScriptedPrompter p2;
            auto f = urlap(1, 1, p2);
            p2.shown.clear();  // the missing rate table of the year is named on opening
            f->beir("cado9", Decimal(ado));
            kesz.kuld();
            indul.var();
            const bool tarolta = f->mentes();
            const bool elmondta = !p2.shown.empty() && p2.shown.back().text.find("más felhasználó") != std::string::npos;
            return tarolta != elmondta;
        });
    };
    pid_t a = ment(100), b = ment(200);
    ASSERT_TRUE(kesz.var());
    ASSERT_TRUE(kesz.var());
    indul.kuld();
    indul.kuld();
    EXPECT_EQ(var(a), 0);
    EXPECT_EQ(var(b), 0);
    EXPECT_EQ(honapok("ABC123"), 1) << "one program stored the month, the other was told";
}

TEST_F(Programok, AProgramKilledWhileSavingMonthsLeavesWholeRecords) {
    pid_t r = gyerek([&] {
        shell::ScriptedPrompter p2;
        for (int i = 0;; ++i) {
            const std::string rsz = "K" + std::to_string(i);
            auto h = must(HonapRekord::open(
                tabla("caber.dbf"), [&](const table::Record& rec) { return shell::text::trim(payroll::text_of(rec, "rendszam")) == rsz; },
                dir, "caberb", rsz, true, p2));
            if (!h->ment({{"szja", D(i)}, {"osszeslev", D(i)}}, {{"rendszam", Value(rsz)}, {"ho", D(1 + i % 12)}}))
                return false;
        }
    });
    // Killed once it has saved some months, wherever it then is: a state, not a time.
    for (;;) {
        auto m = table::Cursor::open(tabla("caber.dbf"), table::OpenMode::ReadOnly);
        if (m && m->record_count() >= 3) break;
        std::this_thread::yield();
    }
    ::kill(r, SIGKILL);
    ASSERT_EQ(var(r), 128 + SIGKILL);
    auto c = must(table::Cursor::open(tabla("caber.dbf"), table::OpenMode::ReadOnly));
    const uint32_t n = c.record_count();
    ASSERT_GT(n, 0u) << "the program was killed before it saved anything";
    must(c.go_top());
    for (uint32_t i = 0; i < n; ++i, must(c.skip())) {
        ASSERT_FALSE(c.eof());
        EXPECT_EQ(shell::text::trim(payroll::text_of(c.record(), "rendszam")), "K" + std::to_string(i));
        EXPECT_EQ(payroll::number_of(c.record(), "szja"), Decimal(static_cast<long long>(i)));
    }
    EXPECT_TRUE(c.eof());
    // The next save goes on from there.
    auto_("ABC123", "2013.01.01");
    auto f = urlap(1, 1, p);
    f->beir("cado9", Decimal(700));
    EXPECT_TRUE(f->mentes());
    EXPECT_EQ(rekordok(), n + 1);
}

TEST_F(Programok, AFullDiskDuringAMonthSaveIsToldAndTheTableKept) {
    auto_("ABC123", "2013.01.01");
    honap("ABC123", 1, 500);
    const auto meret = fs::file_size(tabla("caber.dbf"));
    pid_t r = gyerek([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        shell::ScriptedPrompter p2;
        auto f = urlap(2, 1, p2);
        p2.shown.clear();
        f->beir("cado9", Decimal(900));
        struct rlimit l {meret, meret};
        ::setrlimit(RLIMIT_FSIZE, &l);
        const bool tarolta = f->mentes();
        for (auto& s : p2.shown) std::fprintf(stderr, "%s: %s\n", s.title.c_str(), s.text.c_str());
        return !tarolta && p2.shown.size() == 1 && p2.shown[0].ikon == shell::Ikon::Hiba;
    });
    EXPECT_EQ(var(r), 0) << "the failed save is told, once, as an error";
    EXPECT_EQ(fs::file_size(tabla("caber.dbf")), meret);
    EXPECT_EQ(rekordok(), 1u);
    auto f = urlap(2, 1, p);
    p.shown.clear();
    f->beir("cado9", Decimal(900));
    EXPECT_TRUE(f->mentes());
    EXPECT_TRUE(p.shown.empty());
    EXPECT_EQ(honapok("ABC123"), 2);
}


class Nyilvantartas : public Konyvek {
protected:
    std::unique_ptr<shell::Torzs> nyit(shell::Prompter& pr) {
        return must(shell::Torzs::open(catorzskez_leiras(), shell::TorzsKornyezet{g, pr, dir, nullptr, {}, {}, nullptr}));
    }
    int autok(const std::string& rsz) {
        auto c = must(table::Cursor::open(tabla("catorzs.dbf"), table::OpenMode::ReadOnly));
        int n = 0;
        must(c.go_top());
        for (; !c.eof(); must(c.skip())) n += shell::text::trim(payroll::text_of(c.record(), "rendszam")) == rsz;
        return n;
    }
};

TEST_F(Nyilvantartas, TwoProgramsRegisteringOneNumberGetOneCar) {
    Jel kesz, indul;
    auto rogzit = [&](long long ertek) {
        return gyerek([&, ertek] {
            table::set_lock_wait_ms(5000);
            shell::ScriptedPrompter p2;
            auto t = nyit(p2);
            must(t->uj_tetel());
            must(t->set("rendszam", Value("NEW111")));
            must(t->set("beszdat", Value(nap("2014.01.01"))));
            must(t->set("beszertek", D(ertek)));
            kesz.kuld();
            indul.var();
            auto m = t->mentes();
            const bool elutasitva = m.kimenet == shell::Torzs::Kimenet::Megallt && !p2.shown.empty() &&
                                    p2.shown.back().text == kLetezoRendszam;
            for (auto& s : p2.shown) std::fprintf(stderr, "%s: %s\n", s.title.c_str(), s.text.c_str());
            return (m.kimenet == shell::Torzs::Kimenet::Mentve) != elutasitva;
        });
    };
    pid_t a = rogzit(1000000), b = rogzit(2000000);
    ASSERT_TRUE(kesz.var());
    ASSERT_TRUE(kesz.var());
    indul.kuld();
    indul.kuld();
    EXPECT_EQ(var(a), 0);
    EXPECT_EQ(var(b), 0);
    EXPECT_EQ(autok("NEW111"), 1);
}

TEST_F(Nyilvantartas, ACarAnotherProgramEditsIsToldUntilThatProgramDies) {
    auto_("ABC123", "2013.05.05");
    Jel tart, vege;
    pid_t masik = gyerek([&] {
        shell::ScriptedPrompter p2;
        auto t = nyit(p2);
        must(t->elso());
        if (!t->modositas()) return false;
        must(t->set("nev", Value("Másik program")));
        tart.kuld();
        vege.var();  // killed while editing
        return true;
    });
    ASSERT_TRUE(tart.var());
    auto t = nyit(p);
    must(t->elso());
    EXPECT_FALSE(t->modositas());
    ASSERT_FALSE(p.shown.empty());
    EXPECT_NE(p.shown.back().text.find("szerkeszti"), std::string::npos);
    ::kill(masik, SIGKILL);
    EXPECT_EQ(var(masik), 128 + SIGKILL);
    p.shown.clear();
    ASSERT_TRUE(t->modositas());
    must(t->set("nev", Value("Saját")));
    EXPECT_EQ(t->mentes().kimenet, shell::Torzs::Kimenet::Mentve);
    EXPECT_TRUE(p.shown.empty());
    EXPECT_EQ(autok("ABC123"), 1);
}

TEST_F(Nyilvantartas, AFullDiskDuringARegistrationIsToldAndTheRegisterKept) {
    auto_("ABC123", "2013.05.05");
    const auto meret = fs::file_size(tabla("catorzs.dbf"));
    pid_t r = gyerek([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        shell::ScriptedPrompter p2;
        auto t = nyit(p2);
        must(t->uj_tetel());
        must(t->set("rendszam", Value("XYZ999")));
        must(t->set("beszdat", Value(nap("2014.01.01"))));
        must(t->set("beszertek", D(2000000)));
        struct rlimit l {meret, meret};
        ::setrlimit(RLIMIT_FSIZE, &l);
        auto m = t->mentes();
        for (auto& s : p2.shown) std::fprintf(stderr, "%s: %s\n", s.title.c_str(), s.text.c_str());
        return m.kimenet != shell::Torzs::Kimenet::Mentve && !p2.shown.empty() && t->szoveg("rendszam") == "XYZ999";
    });
    EXPECT_EQ(var(r), 0) << "the failed write is told and the new car stays in the form";
    EXPECT_EQ(fs::file_size(tabla("catorzs.dbf")), meret);
    EXPECT_EQ(autok("XYZ999"), 0);
    EXPECT_EQ(autok("ABC123"), 1);
}

// The car settings shared by every client: held by a program that then dies, and written back
// on a disk that fills up.
class Beallitasok : public Konyvek {
protected:
    void SetUp() override {
        Konyvek::SetUp();
        auto c = must(table::Cursor::open("caszja06.dbf"));
        must(c.append({{"tol", D(0)}, {"ig", D(2000000)}, {"kat1", D(10000)}, {"kat2", D(5000)}}));
        std::error_code ec;
        fs::remove("berbea06.dbf", ec);
        must(table::create_table("berbea06.dbf", {{"caehoszaz", 'N', 2, 0}, {"camadjszaz", 'N', 2, 0}}));
        auto b = must(table::Cursor::open("berbea06.dbf"));
        must(b.append({{"caehoszaz", D(25)}, {"camadjszaz", D(29)}}));
    }
    Decimal tarolt(const char* tabla, const char* mezo) {
        auto c = must(table::Cursor::open(tabla, table::OpenMode::ReadOnly));
        must(c.go_top());
        return must(c.get(mezo)).as_decimal();
    }
};

TEST_F(Beallitasok, ThePercentagesHeldByAProgramThatDiesAreFreeAgain) {
    Jel tart, vege;
    pid_t masik = gyerek([&] {
        shell::ScriptedPrompter p2;
        auto f = must(Caberbea::nyit(".", 2008, p2));
        if (!f->szazalek_be("caehoszaz", Decimal(27))) return false;
        tart.kuld();
        vege.var();  // never answered: killed holding the record
        return true;
    });
    ASSERT_TRUE(tart.var());
    auto f = must(Caberbea::nyit(".", 2008, p));
    EXPECT_FALSE(f->szazalek_be("camadjszaz", Decimal(31)));
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_NE(p.shown[0].text.find("caberbea"), std::string::npos) << p.shown[0].text;
    ::kill(masik, SIGKILL);
    EXPECT_EQ(var(masik), 128 + SIGKILL);
    EXPECT_TRUE(f->szazalek_be("camadjszaz", Decimal(31)));
    EXPECT_TRUE(f->mentes());
    EXPECT_EQ(tarolt("berbea06.dbf", "camadjszaz"), Decimal(31));
    EXPECT_EQ(tarolt("berbea06.dbf", "caehoszaz"), Decimal(25)) << "the dead program's change was never written";
}

TEST_F(Beallitasok, AFullDiskDuringTheWriteBackIsToldAndNothingHalfWritten) {
    pid_t r = gyerek([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        shell::ScriptedPrompter p2;
        auto f = must(Caberbea::nyit(".", 2008, p2));
        if (!f->sav_be(0, 2, Decimal(12000)).ok()) return false;
        struct rlimit l {0, 0};
        ::setrlimit(RLIMIT_FSIZE, &l);
        const bool irta = f->mentes();
        for (auto& s : p2.shown) std::fprintf(stderr, "%s: %s\n", s.title.c_str(), s.text.c_str());
        // Not written, told once, the change still there for another try.
        return !irta && p2.shown.size() == 1 && f->sav(0, 2) == Decimal(12000);
    });
    EXPECT_EQ(var(r), 0);
    EXPECT_EQ(tarolt("caszja06.dbf", "kat1"), Decimal(10000));
    auto f = must(Caberbea::nyit(".", 2008, p));
    must(f->sav_be(0, 2, Decimal(12000)));
    EXPECT_TRUE(f->mentes());
    EXPECT_EQ(tarolt("caszja06.dbf", "kat1"), Decimal(12000));
}

}  // namespace
}  // namespace vexo::benefits::cars::testing
