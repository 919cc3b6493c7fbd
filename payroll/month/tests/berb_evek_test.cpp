// The month form's scenarios every year shares, said once over the years' list (honap_evek.h: a
// year a month form, as the year table names them): two users and two processes on one new month,
// two processes on one changed month, a changed month killed while it is saved, a full disk, and a
// damaged table named by the opening. The arithmetic of each year is tested in its own file.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "fixture.h"
#include "honap_evek.h"
#include "platform/swap/tests/child.h"

namespace vexo::payroll::test {
namespace {

class BerbEvek : public ::testing::TestWithParam<int> {
protected:
    const HonapEv& ev() const { return *honap_ev(GetParam()); }
    void SetUp() override {
        if (!honap_ev(GetParam())) GTEST_FAIL() << GetParam() << ": the month form's year has no books in honap_evek.h";
    }
    // The books of the year with its tables and employee 1.
    std::unique_ptr<Books> konyvek(const std::string& nev) const {
        auto b = std::make_unique<Books>(nev + std::to_string(ev().ev), ev().ev);
        if (ev().tablak) ev().tablak(*b);
        b->employee(1, ev().alkalmazott);
        return b;
    }
    std::string bertabla() const { return std::string(years::ev(ev().ev)->bertabla); }
};

std::string ev_neve(const ::testing::TestParamInfo<int>& i) { return "ev" + std::to_string(i.param); }

// Every month form the year table names has its year's books here.
TEST(BerbEvekListaja, EveryMonthFormsYearHasItsBooks) {
    for (int ev : honap_evek()) EXPECT_NE(honap_ev(ev), nullptr) << ev << ": no books in honap_evek.h";
    EXPECT_FALSE(honap_evek().empty());
}

TEST_P(BerbEvek, TwoUsersOnOneNewMonthOneIsTold) {
    auto b = konyvek("ketto");
    auto first = b->open(1, 5, 1);
    shell::ScriptedPrompter other;
    auto second = b->open(1, 5, 1, &other);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->mentes());
    EXPECT_FALSE(second->mentes());
    EXPECT_TRUE(shown(other, "már rögzítette"));
    EXPECT_EQ(b->count(bertabla(), 1, 5), 1);
    if (ev().lepesek == 3) {
        EXPECT_EQ(b->count("berjov", 1, 5), 1);
    }
}

TEST_P(BerbEvek, TwoProcessesSaveOneNewMonthOneIsStored) {
    auto b = konyvek("folyamat_uj");
    auto mine = b->open(1, 5, 1);
    ASSERT_TRUE(mine);
    EXPECT_EQ(in_child([&] {
                  auto theirs = b->open(1, 5, 1);
                  return theirs && theirs->mentes() ? 0 : 1;
              }),
              0);
    EXPECT_FALSE(mine->mentes());
    EXPECT_TRUE(shown(b->prompter, "már rögzítette"));
    EXPECT_EQ(b->count(bertabla(), 1, 5), 1);
}

TEST_P(BerbEvek, TwoProcessesOnOneChangedMonthTheSecondIsRefused) {
    auto b = konyvek("folyamat");
    store(*b, 1, 5);
    auto mine = b->open(1, 5, 2);
    ASSERT_TRUE(mine->type(ev().masik_mezo, Value(ev().masik_elso)));
    EXPECT_EQ(in_child([&] {
                  shell::ScriptedPrompter p;
                  auto theirs = b->open(1, 5, 2, &p);
                  if (!theirs || theirs->type(ev().masik_mezo, Value(ev().masik_masodik))) return 1;
                  return shown(p, "jelenleg") ? 0 : 2;
              }),
              0);
    EXPECT_TRUE(mine->mentes());
    const std::string t = ev().masik_mezo == "jov01" ? std::string("berjov") : bertabla();
    EXPECT_EQ(b->stored(t, 1, 5, ev().masik_mezo).as_decimal(), ev().masik_elso);
}

// A changed month killed while it is saved: at each of the save's unit steps and at random
// moments. Every reopening finds the month of one save, the old or the new, with the rest of
// that save beside it (its gross, the base wage or the income lines), never two records of it.
TEST_P(BerbEvek, AChangedMonthKilledWhileSavedIsWhollyOldOrWhollyNew) {
    auto b = konyvek("olve");
    if (ev().mezo == "kiegfiz") {
        store(*b, 1, 3, {{"kiegfiz", Value(Decimal(10000))}});
    } else {
        store(*b, 1, 3);
    }
    Decimal before = ev().valtozott(*b);
    kill_while_saving(
        swap::test::kill_loops(ev().futasok), ev().lepesek, ev().mag,
        [&](const std::function<void()>& ready) {
            shell::ScriptedPrompter p;
            auto f = b->open(1, 3, 2, &p);
            if (!f || !f->type(ev().mezo, Value(before + D(1000)))) _exit(3);
            ready();
            return f->mentes();
        },
        [&](int i, int step) {
            auto f = b->open(1, 3, 2);  // the opening rolls back a dead process's unit
            EXPECT_TRUE(f) << i;
            const Decimal most = ev().valtozott(*b);
            if (f) {
                EXPECT_EQ(f->source(ev().mezo)->get().as_decimal(), most) << i;
            }
            EXPECT_TRUE(ev().egesz(*b, most)) << "run " << i << ", step " << step << ": a half-written save";
            EXPECT_TRUE(most == before || most == before + D(1000)) << i;
            EXPECT_EQ(b->count(bertabla(), 1, 3), 1);
            const bool kept_old = most == before;
            before = most;
            return kept_old;
        },
        ev().varakozas_us);
    // No journal is left behind: only the folder's state file of the units stays.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(b->dir / b->folder() / table::kUnitFolder, ec)) {
        const std::string name = e.path().filename().string();
        if (name == table::kUnitStateFile) continue;
        ADD_FAILURE() << "left in the journal folder: " << name;
    }
    // Saved once more, whole.
    auto f = b->open(1, 3, 2);
    ASSERT_TRUE(f && f->type(ev().mezo, Value(before + D(5000))));
    ASSERT_TRUE(f->mentes());
    EXPECT_EQ(ev().valtozott(*b), before + D(5000));
    EXPECT_TRUE(ev().egesz(*b, before + D(5000)));
}

// The payroll table cannot grow (the income lines can: they are written first and undone): the
// new month's save is told, nothing of it is stored, the form keeps what was typed and the month
// it makes of it, and the month is stored once afterwards.
TEST_P(BerbEvek, AFullDiskIsToldAndTheFormStaysOpen) {
    auto b = konyvek("tele");
    for (int n = 2; n <= ev().masok + 1; ++n) {
        b->employee(n, ev().alkalmazott);
        store(*b, n, 3);
    }
    const auto size = std::filesystem::file_size(b->table(bertabla()));
    // Other employees' months make the payroll table larger than the income lines.
    if (ev().lepesek == 3) {
        ASSERT_GT(size, std::filesystem::file_size(b->table("berjov")) + 8192);
    }
    const Decimal typed = ev().mezo == "kiegfiz" ? D(15000) : D(250000);
    auto mine = b->open(1, 3, 1);  // opened before the other process fails
    ASSERT_TRUE(mine);
    EXPECT_EQ(in_child([&] {
                  signal(SIGXFSZ, SIG_IGN);
                  rlimit lim{rlim_t(size), rlim_t(size)};
                  setrlimit(RLIMIT_FSIZE, &lim);
                  shell::ScriptedPrompter p;
                  auto f = b->open(1, 3, 1, &p);
                  if (!f || !f->type(ev().mezo, Value(typed))) return 3;
                  if (f->mentes()) return 1;
                  if (!shown(p, "nem sikerült")) return 2;
                  if (f->source(ev().mezo)->get().as_decimal() != typed) return 4;
                  return f->month().ber.bruttober == ev().brutto(typed) ? 0 : 5;
              }),
              0);
    EXPECT_EQ(b->count(bertabla(), 1, 3), 0);
    if (ev().lepesek == 3) {
        EXPECT_EQ(b->count("berjov", 1, 3), 0);
    }
    EXPECT_EQ(base_wage(*b), ev().alapber);  // the wage went with the month, or not at all
    EXPECT_TRUE(mine->mentes());
    EXPECT_EQ(b->count(bertabla(), 1, 3), 1);
    if (ev().lepesek == 3) {
        EXPECT_EQ(b->count("berjov", 1, 3), 1);
    }
}

// A table the opening reads damaged (another program's bytes): the form does not open, and the
// message names the table.
TEST_P(BerbEvek, ADamagedTableIsNamed) {
    for (const auto& [name, in_books] : ev().serult) {
        auto b = konyvek("serult_" + name + "_");
        {
            const fs::path file = in_books ? fs::path(b->table(name)) : b->dir / (name + ".dbf");
            ASSERT_TRUE(fs::exists(file)) << file;
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << "not a table";
        }
        b->g.n = 1;
        b->g.honapx = 3;
        auto f = Berb::open(ev().ev, 1, b->env());
        ASSERT_FALSE(f.ok()) << name;
        EXPECT_NE(f.error().message.find(name), std::string::npos) << name << ": " << f.error().message;
    }
}

INSTANTIATE_TEST_SUITE_P(Evek, BerbEvek, ::testing::ValuesIn(honap_evek()), ev_neve);

}  // namespace
}  // namespace vexo::payroll::test
