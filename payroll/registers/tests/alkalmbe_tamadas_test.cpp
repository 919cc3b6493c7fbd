// The employee registers of 2006 to 2012 and their FEOR conversion attacked from outside, one
// table of years for every attack: two processes on one employee (the second told who holds it,
// nothing written twice), a writer killed at each write, flush, rename and removal of a save and
// of the conversion (the record as it was or as the save wrote it, once), a full disk and a size
// limit (a Hungarian message naming the table), damaged tables, hostile names and numbers too
// wide for their columns.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fixture.h"
#include "payroll/registers/alkalmbe.h"
#include "platform/table/cursor.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/lockholder.h"
#include "shell/tests/syscallkill.h"

using namespace vexo;
using namespace vexo::payroll;
using namespace vexo::payroll::test;
namespace fs = std::filesystem;

namespace {

struct Ev {
    const alk::Evmodul& (*modul)();
    const char* kev;
    bool feor;  // the FEOR-93 to FEOR-08 conversion (2010, 2011)
};
const alk::Evmodul& ev2006() { return alk::evmodul_2006(2006); }
const Ev kEvek[] = {{ev2006, "2006", false},
                    {alk::evmodul_2007, "2007", false},
                    {alk::evmodul_2008, "2008", false},
                    {alk::evmodul_2009, "2009", false},
                    {alk::evmodul_2010, "2010", true},
                    {alk::evmodul_2011, "2011", true},
                    {alk::evmodul_2012, "2012", false}};

std::unique_ptr<Alkalmbe> nyit(Konyvek& k, const alk::Evmodul& ev, shell::Prompter* p = nullptr) {
    auto a = Alkalmbe::open(ev, k.env(p));
    if (!a.ok()) ADD_FAILURE() << years::szoveg(ev.ev) << ": " << a.error().message;
    return a.ok() ? std::move(*a) : nullptr;
}

// The name as the year's register takes it: one box up to 2008, family and given name after.
void nevet_ir(Alkalmbe& a, const std::string& vezetek, const std::string& kereszt) {
    shell::Torzs& t = a.torzs();
    if (t.mezo("nev_v")) {
        typed(t, "nev_v", Value(vezetek));
        typed(t, "nev_k", Value(kereszt));
    } else {
        typed(t, "nev", Value(vezetek + " " + kereszt));
    }
}

// Saves with Yes to every question of the save (the tax identifier left out and the like).
shell::Torzs::Kimenet ment(Alkalmbe& a) {
    if (auto* p = dynamic_cast<shell::ScriptedPrompter*>(&a.torzs().prompter()))
        for (int i = 0; i < 8; ++i) p->answers.push_back(true);
    auto m = a.torzs().mentes();
    if (auto* p = dynamic_cast<shell::ScriptedPrompter*>(&a.torzs().prompter())) p->answers.clear();
    return m.kimenet;
}

bool uj(Alkalmbe& a, const std::string& vezetek, const std::string& kereszt) {
    if (!a.torzs().uj_tetel().ok()) return false;
    nevet_ir(a, vezetek, kereszt);
    return ment(a) == shell::Torzs::Kimenet::Mentve;
}

// The employees as another program reads the table: name → (records, `beosztas`, `sorsz`s).
struct Sor {
    int db = 0;
    std::string beosztas, feor08;
    std::set<int64_t> sorsz;
};
std::map<std::string, Sor> tarolt(Konyvek& k, std::string* hiba = nullptr) {
    std::map<std::string, Sor> m;
    auto c = table::Cursor::open(k.path(k.g.ktar + "/alkalm.dbf"), table::OpenMode::ReadOnly);
    if (!c.ok()) {
        if (hiba) *hiba = c.error().message;
        return m;
    }
    for ((void)c->go_top(); !c->eof(); (void)c->skip()) {
        if (c->deleted()) continue;
        Sor& s = m[shell::text::trim(shell::field_text(*c, "nev"))];
        ++s.db;
        s.beosztas = shell::text::trim(shell::field_text(*c, "beosztas"));
        if (c->field_index("feor08") >= 0) s.feor08 = shell::text::trim(shell::field_text(*c, "feor08"));
        s.sorsz.insert(shell::field_int(*c, "sorsz"));
    }
    return m;
}

bool mutatott(const shell::ScriptedPrompter& p, const std::string& resz) {
    for (auto& s : p.shown)
        if (s.text.find(resz) != std::string::npos) return true;
    return false;
}
std::string uzenetek(const shell::ScriptedPrompter& p) {
    std::string s;
    for (auto& m : p.shown) s += m.text + "\n";
    return s;
}

}  // namespace

// Two pairs of the FEOR key: 9901 to 9111, 9903 to 9131.
void feor_kulcs(Konyvek& k) {
    auto c = table::Cursor::open(k.path("feor.dbf"), table::OpenMode::Exclusive);
    ASSERT_TRUE(c.ok()) << c.error().message;
    for (auto [regi, uj] : {std::pair{"9901", "9111"}, {"9903", "9131"}})
        ASSERT_TRUE(c->append({{"feor", Value(std::string(regi))}, {"munkakor", Value(std::string("Régi"))},
                               {"feor08", Value(std::string(uj))}, {"munkakor08", Value(std::string("Új"))}})
                        .ok());
    ASSERT_TRUE(c->write_back().ok());
}

// ---- the table of years ----

class Evenkent : public ::testing::TestWithParam<Ev> {
protected:
    const alk::Evmodul& ev() const { return GetParam().modul(); }
    std::string kev() const { return GetParam().kev; }
};

std::string ev_neve(const ::testing::TestParamInfo<Ev>& i) { return std::string("ev") + i.param.kev; }

// The books' company-year folder and the lock notes kept, to be put back before each run.
struct Mentett {
    Konyvek& k;
    fs::path hova;
    explicit Mentett(Konyvek& k) : k(k), hova(k.dir.string() + "_mentett") {
        fs::remove_all(hova);
        fs::copy(k.dir / k.g.ktar, hova, fs::copy_options::recursive);
    }
    ~Mentett() { fs::remove_all(hova); }
    void vissza() {
        fs::remove_all(k.dir / k.g.ktar);
        fs::copy(hova, k.dir / k.g.ktar, fs::copy_options::recursive);
        std::error_code ec;
        for (const char* f : {"zarolas.dbf", "zarolas.fpt", "zarolas.lvx"}) fs::remove(k.dir / f, ec);
    }
};

// Runs `ment` killed at each write, flush, rename and removal in turn; `allapot` tells "régi",
// "új" or what is wrong; after a kill that left the old state `ujra` must save in this process.
void minden_ponton(const std::string& nev, Konyvek& k, const std::function<bool()>& ment,
                   const std::function<std::string()>& allapot, const std::function<bool()>& ujra) {
    Mentett m(k);
    int regi = 0, uj = 0;
    for (int n = 0;; ++n) {
        m.vissza();
        auto r = shell::testing::kill_at_syscall(n, ment, true);
        const std::string a = allapot();
        ASSERT_TRUE(a == "régi" || a == "új") << nev << ", killed at point " << n << " (call " << r.syscall
                                              << (r.returned ? ", returned" : ", entered") << "): " << a;
        if (!r.killed) {
            ASSERT_EQ(r.exit_code, 0) << nev << ": the run on its own failed";
            ASSERT_EQ(a, "új") << nev;
            break;
        }
        (a == "régi" ? regi : uj)++;
        // Nothing the killed run left (a lock, a journal, a note) stops the next save.
        if (n % 4 == 0 || a == "régi") ASSERT_TRUE(ujra()) << nev << ": no save after a kill at point " << n;
    }
    std::printf("[ kill loop ] %s, %d kills: %d old, %d new, 0 lost\n", nev.c_str(), regi + uj, regi, uj);
}

TEST_P(Evenkent, ANewEmployeeAndAnEditKilledAtEachWrite) {
    Konyvek k("tkill" + kev(), kev());
    {
        auto a = nyit(k, ev());
        ASSERT_TRUE(a);
        ASSERT_TRUE(uj(*a, "Régi", "Rozália"));
    }
    // A new employee: in the table once, with a number no other employee has, or not at all.
    auto uj_dolgozo = [&] {
        shell::ScriptedPrompter p;
        auto a = Alkalmbe::open(ev(), k.env(&p));
        return a.ok() && uj(**a, "Új", "Ubul");
    };
    minden_ponton(
        kev() + " new employee", k, uj_dolgozo,
        [&]() -> std::string {
            std::string hiba;
            auto t = tarolt(k, &hiba);
            if (!hiba.empty()) return "the table does not open: " + hiba;
            if (t["Régi Rozália"].db != 1) return "the earlier employee changed";
            const Sor& s = t["Új Ubul"];
            if (s.db == 0) return "régi";
            if (s.db > 1) return "the new employee twice";
            if (s.sorsz == t["Régi Rozália"].sorsz) return "a number given twice";
            return "új";
        },
        [&] {
            shell::ScriptedPrompter p;
            auto a = Alkalmbe::open(ev(), k.env(&p));
            if (!a.ok()) return false;
            const bool ok = uj(**a, "Utána", "Ottó");
            return ok && tarolt(k)["Utána Ottó"].db == 1;
        });
    // An edit: the job title as it was or as the save wrote it.
    const size_t dolgozok = tarolt(k).size();
    auto szerkeszt = [&] {
        shell::ScriptedPrompter p;
        auto a = Alkalmbe::open(ev(), k.env(&p));
        if (!a.ok() || !(*a)->indul("Régi Rozália").ok() || !(*a)->torzs().modositas()) return false;
        typed((*a)->torzs(), "beosztas", Value(std::string("Főkönyvelő")));
        return ment(**a) == shell::Torzs::Kimenet::Mentve;
    };
    minden_ponton(
        kev() + " edited employee", k, szerkeszt,
        [&]() -> std::string {
            std::string hiba;
            auto t = tarolt(k, &hiba);
            if (!hiba.empty()) return "the table does not open: " + hiba;
            if (t.size() != dolgozok || t["Régi Rozália"].db != 1) return "the employees changed";
            const std::string& b = t["Régi Rozália"].beosztas;
            return b.empty() ? "régi" : b == "Főkönyvelő" ? "új" : "a cut record: \"" + b + "\"";
        },
        [&] {
            shell::ScriptedPrompter p;
            auto a = Alkalmbe::open(ev(), k.env(&p));
            if (!a.ok() || !(*a)->indul("Régi Rozália").ok() || !(*a)->torzs().modositas()) return false;
            typed((*a)->torzs(), "beosztas", Value(std::string("Bérszámfejtő")));
            return ment(**a) == shell::Torzs::Kimenet::Mentve && tarolt(k)["Régi Rozália"].beosztas == "Bérszámfejtő";
        });
}

// Deleting an employee with payroll months, suspension periods and simplified-employment days
// (the years that delete them with the employee), killed at each write: the employee with every
// row, or none of them; never the employee gone and its months left, nor the months gone alone.
TEST_P(Evenkent, ADeletionKilledAtEachWriteTakesAllOrNothing) {
    if (ev().torles != alk::TorlesMod::Kaszkad) GTEST_SKIP() << kev() << " refuses to delete an employee with payroll";
    Konyvek k("ttorol" + kev(), kev());
    int64_t sorsz = 0;
    {
        auto a = nyit(k, ev());
        ASSERT_TRUE(a);
        ASSERT_TRUE(uj(*a, "Marad", "Margit"));
        ASSERT_TRUE(uj(*a, "Megy", "Menyhért"));
        sorsz = *tarolt(k)["Megy Menyhért"].sorsz.begin();
    }
    const std::string ber = k.path(k.g.ktar + "/" + (ev().gen == alk::Generacio::Uj ? "ber10.dbf" : "ber.dbf"));
    {
        auto b = table::Cursor::open(ber);
        ASSERT_TRUE(b.ok()) << b.error().message;
        for (int ho : {1, 2}) ASSERT_TRUE(b->append({{"sorsz", Value(Decimal(sorsz))}, {"ho", Value(Decimal(ho))}}).ok());
        ASSERT_TRUE(b->append({{"sorsz", Value(Decimal(sorsz - 1))}, {"ho", Value(Decimal(1))}}).ok());
        auto kies = table::Cursor::open(k.path(k.g.ktar + "/kiesoido.dbf"));
        ASSERT_TRUE(kies.ok()) << kies.error().message;
        ASSERT_TRUE(kies->append({{"azonosito", Value(Decimal(sorsz))}, {"kiesokod", Value(std::string("11"))}}).ok());
        auto mv = table::Cursor::open(k.path(k.g.ktar + "/alkmv.dbf"));
        ASSERT_TRUE(mv.ok()) << mv.error().message;
        ASSERT_TRUE(mv->append({{"azonosito", Value(Decimal(sorsz))}, {"ho", Value(Decimal(3))}}).ok());
    }
    auto db = [&](const std::string& tabla, const char* mezo, int64_t s) {
        auto c = table::Cursor::open(tabla, table::OpenMode::ReadOnly);
        if (!c.ok()) return -1;
        int n = 0;
        for ((void)c->go_top(); !c->eof(); (void)c->skip())
            if (!c->deleted() && shell::field_int(*c, mezo) == s) ++n;
        return n;
    };
    auto torol = [&] {
        shell::ScriptedPrompter p;
        for (int i = 0; i < 8; ++i) p.answers.push_back(true);
        auto a = Alkalmbe::open(ev(), k.env(&p));
        if (!a.ok() || !(*a)->indul("Megy Menyhért").ok()) return false;
        return (*a)->torzs().torles();
    };
    minden_ponton(
        kev() + " deleted employee", k, torol,
        [&]() -> std::string {
            const int alk = db(k.path(k.g.ktar + "/alkalm.dbf"), "sorsz", sorsz);
            const int ho = db(ber, "sorsz", sorsz), kies = db(k.path(k.g.ktar + "/kiesoido.dbf"), "azonosito", sorsz),
                      mv = db(k.path(k.g.ktar + "/alkmv.dbf"), "azonosito", sorsz);
            if (db(ber, "sorsz", sorsz - 1) != 1 || tarolt(k)["Marad Margit"].db != 1) return "another employee's rows changed";
            if (alk == 1 && ho == 2 && kies == 1 && mv == 1) return "régi";
            if (alk == 0 && ho == 0 && kies == 0 && mv == 0) return "új";
            return "employee " + std::to_string(alk) + ", months " + std::to_string(ho) + ", suspensions " +
                   std::to_string(kies) + ", casual days " + std::to_string(mv);
        },
        [&] {
            shell::ScriptedPrompter p;
            auto a = Alkalmbe::open(ev(), k.env(&p));
            return a.ok() && (*a)->indul("Marad Margit").ok() && (*a)->torzs().modositas();
        });
}

// A user editing and adding employees without a pause, killed at a random moment: every record
// whole, no employee twice, no number given twice, and the register saves after each kill.
TEST_P(Evenkent, KilledAtRandomWhileSaving) {
    Konyvek k("tvelet" + kev(), kev());
    {
        auto a = nyit(k, ev());
        ASSERT_TRUE(a);
        ASSERT_TRUE(uj(*a, "Régi", "Rozália"));
    }
    std::srand(unsigned(::getpid()));
    int kills = 0;
    for (int kor = 0; kor < 12; ++kor) {
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            shell::ScriptedPrompter p;
            auto a = Alkalmbe::open(ev(), k.env(&p));
            if (!a.ok()) ::_exit(2);
            for (int i = 0;; ++i) {
                if ((*a)->indul("Régi Rozália").ok() && (*a)->torzs().modositas()) {
                    typed((*a)->torzs(), "beosztas", Value(std::string(i % 2 ? "Páratlan" : "Páros")));
                    (void)ment(**a);
                }
                (void)uj(**a, "Kör" + std::to_string(kor), "Dolgozó" + std::to_string(i));
                p.shown.clear();
            }
        }
        ::usleep(useconds_t(200000 + std::rand() % 300000));
        ::kill(pid, SIGKILL);
        int st = 0;
        ::waitpid(pid, &st, 0);
        ++kills;
        std::string hiba;
        auto t = tarolt(k, &hiba);
        ASSERT_TRUE(hiba.empty()) << "round " << kor << ": " << hiba;
        const std::string& b = t["Régi Rozália"].beosztas;
        ASSERT_TRUE(b.empty() || b == "Páros" || b == "Páratlan") << "round " << kor << ": \"" << b << "\"";
        std::set<int64_t> szamok;
        for (auto& [n, s] : t) {
            ASSERT_EQ(s.db, 1) << n << " in round " << kor;
            for (int64_t x : s.sorsz) ASSERT_TRUE(szamok.insert(x).second) << n << ": number " << x << " twice";
        }
        // Nothing the killed copy left stops this user.
        auto a = nyit(k, ev());
        ASSERT_TRUE(a);
        ASSERT_TRUE(a->indul("Régi Rozália").ok());
        ASSERT_TRUE(a->torzs().modositas()) << "round " << kor << ": " << uzenetek(k.prompter);
        typed(a->torzs(), "beosztas", Value(std::string("")));
        ASSERT_EQ(ment(*a), shell::Torzs::Kimenet::Mentve);
    }
    std::printf("[ kill loop ] %s register killed at random, %d kills: 0 lost, 0 doubled, %zu employees\n", kev().c_str(),
                kills, tarolt(k).size());
}

// The conversion of every employee shown, killed at each write: each employee converted or not,
// none torn, none twice; the next run converts the rest.
class FeorEvenkent : public Evenkent {};

TEST_P(FeorEvenkent, TheFeorConversionKilledAtEachWrite) {
    Konyvek k("tfeor" + kev(), kev());
    feor_kulcs(k);
    const std::vector<std::pair<std::string, std::string>> dolgozok = {
        {"Alma", "9901"}, {"Barack", "9903"}, {"Citrom", "9901"}, {"Datolya", "9903"}};
    const std::map<std::string, std::string> cel = {{"Alma Teszt", "9111"}, {"Barack Teszt", "9131"},
                                                    {"Citrom Teszt", "9111"}, {"Datolya Teszt", "9131"}};
    {
        auto a = nyit(k, ev());
        ASSERT_TRUE(a);
        for (auto& [n, f] : dolgozok) {
            ASSERT_TRUE(a->torzs().uj_tetel().ok());
            nevet_ir(*a, n, "Teszt");
            typed(a->torzs(), "feor", Value(f));
            ASSERT_EQ(ment(*a), shell::Torzs::Kimenet::Mentve);
        }
    }
    auto konvertal = [&] {
        shell::ScriptedPrompter p;
        auto a = Alkalmbe::open(ev(), k.env(&p));
        if (!a.ok()) return false;
        (*a)->feor_konvertalas(true, nullptr);
        for (auto& [n, s] : tarolt(k))
            if (s.feor08 != cel.at(n)) return false;
        return true;
    };
    Mentett m(k);
    int kills = 0, regi = 0, uj = 0, reszben = 0;
    for (int n = 0;; ++n) {
        m.vissza();
        auto r = shell::testing::kill_at_syscall(n, konvertal, true);
        std::string hiba;
        auto t = tarolt(k, &hiba);
        ASSERT_TRUE(hiba.empty()) << "point " << n << ": " << hiba;
        ASSERT_EQ(t.size(), cel.size()) << "point " << n;
        int kesz = 0;
        for (auto& [nev, s] : t) {
            ASSERT_EQ(s.db, 1) << nev << " at point " << n;
            ASSERT_TRUE(s.feor08.empty() || s.feor08 == cel.at(nev)) << nev << " at point " << n << ": \"" << s.feor08 << "\"";
            kesz += !s.feor08.empty();
        }
        if (!r.killed) {
            ASSERT_EQ(r.exit_code, 0);
            ASSERT_EQ(kesz, int(cel.size()));
            break;
        }
        ++kills;
        (kesz == 0 ? regi : kesz == int(cel.size()) ? uj : reszben)++;
        // The next run converts the rest: no employee is left locked.
        if (n % 3 == 0) {
            shell::ScriptedPrompter p;
            auto a = Alkalmbe::open(ev(), k.env(&p));
            ASSERT_TRUE(a.ok());
            (*a)->feor_konvertalas(true, nullptr);
            for (auto& [nev, s] : tarolt(k)) ASSERT_EQ(s.feor08, cel.at(nev)) << nev << " after a kill at point " << n;
        }
    }
    std::printf("[ kill loop ] %s FEOR conversion of 4, %d kills: %d none, %d some, %d all converted, 0 torn\n",
                kev().c_str(), kills, regi, reszben, uj);
}

// Two processes on one employee: the second is told who edits it and cannot edit it; each
// user's change is kept. Two processes adding at once: each employee once, each its own number.
TEST_P(Evenkent, TwoProcessesOnOneEmployee) {
    Konyvek k("tketto" + kev(), kev());
    if (GetParam().feor) feor_kulcs(k);
    {
        auto a = nyit(k, ev());
        ASSERT_TRUE(a);
        ASSERT_TRUE(a->torzs().uj_tetel().ok());
        nevet_ir(*a, "Közös", "Kata");
        if (GetParam().feor) typed(a->torzs(), "feor", Value(std::string("9901")));
        ASSERT_EQ(ment(*a), shell::Torzs::Kimenet::Mentve);
    }
    int kesz[2], tovabb[2];
    ASSERT_EQ(::pipe(kesz), 0);
    ASSERT_EQ(::pipe(tovabb), 0);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        shell::ScriptedPrompter p;
        auto b = Alkalmbe::open(ev(), k.env(&p));
        bool ok = b.ok() && (*b)->indul("Közös Kata").ok() && (*b)->torzs().modositas();
        if (ok) typed((*b)->torzs(), "beosztas", Value(std::string("Raktáros")));
        (void)!::write(kesz[1], ok ? "r" : "h", 1);
        char c;
        (void)!::read(tovabb[0], &c, 1);
        ok = ok && ment(**b) == shell::Torzs::Kimenet::Mentve;
        ::_exit(ok ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(::read(kesz[0], &c, 1), 1);
    ASSERT_EQ(c, 'r');
    auto a = nyit(k, ev());
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->indul("Közös Kata").ok());
    k.prompter.shown.clear();
    EXPECT_FALSE(a->torzs().modositas());
    // Told who holds it: the other copy's user and machine, not just "another user".
    EXPECT_TRUE(mutatott(k.prompter, shell::login_name())) << uzenetek(k.prompter);
    EXPECT_TRUE(mutatott(k.prompter, shell::machine_name())) << uzenetek(k.prompter);
    if (GetParam().feor) {
        // The conversion of all skips it and names its holder.
        k.prompter.shown.clear();
        a->feor_konvertalas(true, nullptr);
        EXPECT_TRUE(mutatott(k.prompter, "Közös Kata (" + shell::login_name())) << uzenetek(k.prompter);
    }
    ASSERT_EQ(::write(tovabb[1], "x", 1), 1);
    int st = 0;
    ::waitpid(pid, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    // Released: this user edits another field; both changes stay.
    ASSERT_TRUE(a->torzs().ujraolvas().ok());
    ASSERT_TRUE(a->indul("Közös Kata").ok());
    ASSERT_TRUE(a->torzs().modositas());
    typed(a->torzs(), "bszlasz", Value(std::string("11111111-22222222")));
    ASSERT_EQ(ment(*a), shell::Torzs::Kimenet::Mentve);
    auto t = tarolt(k);
    EXPECT_EQ(t.size(), 1u);
    EXPECT_EQ(t["Közös Kata"].db, 1);
    EXPECT_EQ(t["Közös Kata"].beosztas, "Raktáros");
    for (int fd : {kesz[0], kesz[1], tovabb[0], tovabb[1]}) ::close(fd);
    a.reset();

    // Two processes adding five employees each at once.
    std::fflush(nullptr);
    pid_t p[2];
    for (int i = 0; i < 2; ++i) {
        p[i] = ::fork();
        if (p[i] == 0) {
            shell::ScriptedPrompter pr;
            auto b = Alkalmbe::open(ev(), k.env(&pr));
            bool ok = b.ok();
            for (int j = 0; ok && j < 5; ++j) ok = uj(**b, i ? "Egyik" : "Másik", "Dolgozó" + std::to_string(j));
            ::_exit(ok ? 0 : 1);
        }
    }
    for (pid_t x : p) {
        ::waitpid(x, &st, 0);
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    }
    t = tarolt(k);
    EXPECT_EQ(t.size(), 11u);
    std::set<int64_t> szamok;
    for (auto& [n, s] : t) {
        EXPECT_EQ(s.db, 1) << n;
        for (int64_t x : s.sorsz) EXPECT_TRUE(szamok.insert(x).second) << n << ": number " << x << " given twice";
    }
}

// No room on the disk and a size limit: the save is refused with a Hungarian message naming the
// table and the cause; nothing is half-written and the register saves once there is room.
TEST_P(Evenkent, AFullDiskAndASizeLimitAreToldWithTheTable) {
    Konyvek k("ttele" + kev(), kev());
    {
        auto a = nyit(k, ev());
        ASSERT_TRUE(a);
        ASSERT_TRUE(uj(*a, "Első", "Elek"));
    }
    // The size limit: the table cannot grow in a child with the limit set.
    int cso[2];
    ASSERT_EQ(::pipe(cso), 0);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(cso[0]);
        shell::ScriptedPrompter p;
        auto b = Alkalmbe::open(ev(), k.env(&p));
        if (!b.ok()) ::_exit(2);
        ::signal(SIGXFSZ, SIG_IGN);
        const rlim_t hatar = rlim_t(fs::file_size(k.path(k.g.ktar + "/alkalm.dbf")));
        struct rlimit r{hatar, hatar};
        ::setrlimit(RLIMIT_FSIZE, &r);
        const bool mentve = uj(**b, "Második", "Mária");
        const std::string s = uzenetek(p);
        (void)!::write(cso[1], s.data(), s.size());
        ::_exit(mentve ? 3 : 0);
    }
    ::close(cso[1]);
    std::string uz;
    char buf[4096];
    for (ssize_t n; (n = ::read(cso[0], buf, sizeof buf)) > 0;) uz.append(buf, size_t(n));
    ::close(cso[0]);
    int st = 0;
    ::waitpid(pid, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "saved past the size limit";
    EXPECT_NE(uz.find("alkalm.dbf"), std::string::npos) << uz;
    EXPECT_NE(uz.find("a fájl elérte a megengedett legnagyobb méretet"), std::string::npos) << uz;
    auto t = tarolt(k);
    EXPECT_EQ(t.size(), 1u);
    EXPECT_EQ(t["Második Mária"].db, 0);

    // A full disk: the books on a small file system with no room left.
    shell::testing::SmallDisk disk(8 << 20);
    if (!disk.ok()) GTEST_SKIP() << "no right to mount a small file system here";
    const fs::path kicsi = disk.path() / "adat";
    fs::copy(k.dir, kicsi, fs::copy_options::recursive);
    disk.fill(0);
    shell::ScriptedPrompter p;
    shell::TorzsKornyezet env{k.g, p, kicsi, &k.fajlok, fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports", {}, nullptr};
    auto b = Alkalmbe::open(ev(), env);
    ASSERT_TRUE(b.ok()) << b.error().message;
    EXPECT_FALSE(uj(**b, "Harmadik", "Hedvig"));
    const std::string s = uzenetek(p);
    EXPECT_NE(s.find("alkalm.dbf"), std::string::npos) << s;
    EXPECT_NE(s.find("megtelt a lemez"), std::string::npos) << s;
    (*b)->torzs().megsem();
    b->reset();
    {
        auto c = table::Cursor::open((kicsi / k.g.ktar / "alkalm.dbf").string(), table::OpenMode::ReadOnly);
        ASSERT_TRUE(c.ok()) << c.error().message;
        EXPECT_EQ(c->record_count(), 1u);
    }
    fs::remove(disk.path() / "tele.bin");
    auto ujra = Alkalmbe::open(ev(), env);
    ASSERT_TRUE(ujra.ok()) << ujra.error().message;
    EXPECT_TRUE(uj(**ujra, "Harmadik", "Hedvig")) << uzenetek(p);
}

// Damaged tables: the employee table cut short by another program, and each code table of the
// register: the register says which table is damaged and opens nothing it cannot read whole,
// and the FEOR conversion names a damaged key table.
TEST_P(Evenkent, ADamagedTableIsNamed) {
    Konyvek k("tsérült" + kev(), kev());
    {
        auto a = nyit(k, ev());
        ASSERT_TRUE(a);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(uj(*a, "Dolgozó", std::to_string(i)));
    }
    const std::string alkalm = k.path(k.g.ktar + "/alkalm.dbf");
    const auto meret = fs::file_size(alkalm);
    fs::resize_file(alkalm, meret - 100);  // the last record cut
    shell::ScriptedPrompter p;
    auto a = Alkalmbe::open(ev(), k.env(&p));
    ASSERT_FALSE(a.ok()) << "a cut employee table opened";
    EXPECT_NE(a.error().message.find("alkalm.dbf"), std::string::npos) << a.error().message;
    EXPECT_NE(a.error().message.find("hibás"), std::string::npos) << a.error().message;
}

// A code table of the register cut short by another program: the register tells it as damaged,
// naming it, instead of working as if the table were not there (a code refused or put back to
// its default without a word).
TEST_P(Evenkent, ADamagedCodeTableIsToldByName) {
    Konyvek k("tkod" + kev(), kev());
    const std::vector<std::string> tablak = {"feor.dbf", ev().alkmin_tabla, ev().jogcim, "berstat.dbf", "nyp.dbf",
                                             k.g.ktar + "/" + ev().nypjvk_tabla};
    for (const std::string& t : tablak) {
        SCOPED_TRACE(t);
        const fs::path ut = k.dir / t;
        ASSERT_TRUE(fs::exists(ut));
        {
            // A table with no record gets one, to be cut.
            auto c = table::Cursor::open(ut.string(), table::OpenMode::Exclusive);
            ASSERT_TRUE(c.ok()) << c.error().message;
            if (c->record_count() == 0) ASSERT_TRUE(c->append({}).ok() && c->write_back().ok());
        }
        std::string egesz;
        {
            std::ifstream in(ut, std::ios::binary);
            egesz.assign(std::istreambuf_iterator<char>(in), {});
        }
        ASSERT_GT(egesz.size(), 32u);
        const size_t fej = size_t(uint8_t(egesz[8])) | size_t(uint8_t(egesz[9])) << 8;
        const size_t rl = size_t(uint8_t(egesz[10])) | size_t(uint8_t(egesz[11])) << 8;
        ASSERT_GT(egesz.size(), fej + rl);
        fs::resize_file(ut, egesz.size() - rl / 2 - 1);  // the last record cut
        shell::ScriptedPrompter p;
        {
            auto a = Alkalmbe::open(ev(), k.env(&p));
            if (a.ok()) {
                EXPECT_TRUE(mutatott(p, fs::path(t).filename().string() + " tábla nem olvasható")) << uzenetek(p);
            } else {
                EXPECT_NE(a.error().message.find(fs::path(t).filename().string()), std::string::npos) << a.error().message;
            }
        }
        std::ofstream(ut, std::ios::binary | std::ios::trunc) << egesz;
        EXPECT_FALSE(mutatott(p, ".dbf.dbf")) << uzenetek(p);
    }
}

INSTANTIATE_TEST_SUITE_P(AlkalmbeTamadas, Evenkent, ::testing::ValuesIn(kEvek), ev_neve);
INSTANTIATE_TEST_SUITE_P(AlkalmbeTamadas, FeorEvenkent, ::testing::Values(kEvek[4], kEvek[5]), ev_neve);

// ---- hostile values ----

// Names with "/", ".." and control characters are kept as typed (they become no path), a name
// wider than its column is told as it is kept, and a number too wide for its column is refused
// naming the table and the column, in every year.
TEST(AlkalmbeTamadas, HostileNamesAndNumbersTooWideForTheirColumns) {
    for (const Ev& e : kEvek) {
        SCOPED_TRACE(e.kev);
        Konyvek k(std::string("tnev") + e.kev, e.kev);
        auto a = nyit(k, e.modul());
        ASSERT_TRUE(a);
        for (const std::string v : {"Per/Jel", "..", "Tab\tVez"}) {
            ASSERT_TRUE(uj(*a, v, "Anna")) << v;
            EXPECT_EQ(tarolt(k)[v + " Anna"].db, 1) << v;
        }
        // A name wider than the name column: kept as far as it goes, and told when the box is left.
        if (a->torzs().mezo("nev_v")) {
            k.prompter.shown.clear();
            ASSERT_TRUE(a->torzs().uj_tetel().ok());
            nevet_ir(*a, "Szentgyörgyi-Kovácsné", "Erzsébet Mária");
            ASSERT_TRUE(a->leiras().hookok.elhagyva(a->torzs(), "nev_k"));
            EXPECT_TRUE(mutatott(k.prompter, "(Szentgyörgyi-Kovácsné Erzsébet Mária) 36 karakter")) << uzenetek(k.prompter);
            EXPECT_TRUE(mutatott(k.prompter, "legfeljebb 30 karakter fér el")) << uzenetek(k.prompter);
            EXPECT_TRUE(mutatott(k.prompter, "így szerepel: Szentgyörgyi-Kovácsné Erzsébe")) << uzenetek(k.prompter);
            ASSERT_EQ(ment(*a), shell::Torzs::Kimenet::Mentve);
            // A name that fits is not told.
            k.prompter.shown.clear();
            ASSERT_TRUE(a->torzs().uj_tetel().ok());
            nevet_ir(*a, "Kiss", "Anna");
            ASSERT_TRUE(a->leiras().hookok.elhagyva(a->torzs(), "nev_k"));
            EXPECT_FALSE(mutatott(k.prompter, "fér el")) << uzenetek(k.prompter);
            ASSERT_EQ(ment(*a), shell::Torzs::Kimenet::Mentve);
        }
        k.prompter.shown.clear();
        ASSERT_TRUE(a->torzs().uj_tetel().ok());
        nevet_ir(*a, "Szám", "Béla");
        auto st = a->torzs().forras("alapber");
        ASSERT_TRUE(st.ok());
        const Value elotte = a->torzs().get("alapber");
        auto r = (*st)->set(Value(Decimal(int64_t(99999999999999LL))));
        ASSERT_FALSE(r.ok()) << "a base wage of 14 digits taken";
        EXPECT_NE(r.error().message.find("alkalm.dbf"), std::string::npos) << r.error().message;
        EXPECT_NE(r.error().message.find("ALAPBER"), std::string::npos) << r.error().message;
        EXPECT_EQ(a->torzs().get("alapber").debug_string(), elotte.debug_string());
        ASSERT_EQ(ment(*a), shell::Torzs::Kimenet::Mentve);
    }
}
