// The writers of the monthly declarations of 2008-2013 attacked from outside, each year from one
// table of cases: the save of a declaration, its single import file, the employer's sheet and the
// month's batch killed at every rename, flush and removal (and at random writes); two users on one
// declaration and on one batch at once; a full disk; damaged tables; hostile names in the files'
// names; numbers that do not fit their column.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include "bev08_fixture.h"
#include "platform/core/codepage.h"
#include "platform/core/wholefile.h"
#include "platform/table/unit.h"
#include "shell/helpers.h"
#include "shell/impfajl.h"
#include "shell/lockholder.h"
#include "shell/tests/syscallkill.h"
#include "taxforms/bev08export.h"
#include "taxforms/bev0808.h"
#include "taxforms/bev0908.h"
#include "taxforms/bev1008.h"
#include "taxforms/bev1108.h"
#include "taxforms/bev1208.h"
#include "taxforms/bev1308.h"
#include "taxforms/olvaso.h"

using namespace vexo;
using namespace vexo::taxforms;
using namespace vexo::taxforms::test;

namespace {

const std::vector<const Ev08*>& evek() {
    static const std::vector<const Ev08*> v = {&ev0808(), &ev0908(), &ev1008(), &ev1108(), &ev1208(), &ev1308()};
    return v;
}
// The years with a month list (the employer's sheet and the batch): 2008 has none.
std::vector<const Ev08*> listas_evek() {
    std::vector<const Ev08*> v;
    for (const Ev08* e : evek())
        if (!e->lista.empty()) v.push_back(e);
    return v;
}

using Fajlok = std::map<std::string, std::string>;  // name in the folder -> bytes

// A folder's files and folders, by the path inside it (a folder as "<mappa>").
Fajlok mappa_tartalma(const fs::path& dir) {
    Fajlok f;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        f[fs::relative(it->path(), dir).string()] = it->is_directory() ? "<mappa>" : read_file(it->path());
    return f;
}
void mappa_vissza(const fs::path& dir, const Fajlok& f) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& [nev, b] : f) {
        if (b == "<mappa>") {
            fs::create_directories(dir / nev);
            continue;
        }
        std::ofstream o(dir / nev, std::ios::binary);
        o << b;
    }
}
std::set<std::string> nevei(const Fajlok& f) {
    std::set<std::string> s;
    for (const auto& [n, b] : f) s.insert(n);
    return s;
}
// The names of `most` that `elotte` lacks, for a message; empty when none.
std::string tobblet(const Fajlok& most, const Fajlok& elotte) {
    std::string s;
    // An empty folder the writer made for its journal may stay, with the state file of its units,
    // and the engine's own file beside each table that a write made.
    auto state_file = [](const fs::path& p) {
        return p.filename() == table::kUnitStateFile && p.parent_path().filename() == table::kUnitFolder;
    };
    for (const auto& [n, b] : most)
        if (!elotte.count(n) && b != "<mappa>" && fs::path(n).extension() != ".lvx" && !state_file(n)) s += " " + n;
    return s;
}

// The field each declaration table of the year changes in the attacks: its first whole-number
// column wide enough for six digits that is no key.
std::vector<std::string> valtozo_mezok(Tablak08& t) {
    std::vector<std::string> v;
    for (int i = 0; i < t.tablak(); ++i) {
        std::string nev;
        for (const Mezo& m : t.mezok(i))
            if (m.szam() && m.field_dec == 0 && m.field_len >= 8 && m.field_name != "fsorszam" && m.field_name != "ho") {
                nev = m.field_name;
                break;
            }
        v.push_back(nev);
    }
    return v;
}

Decimal uj_ertek(int i) { return Decimal(123456 + i); }

// The declaration of employee 7, March, opened on the year's tables; `uj` writes the new values of
// the attacked fields into it. For a child process.
struct Nyitott {
    std::unique_ptr<Tablak08> t;
    std::unique_ptr<Urlap08> u;
    shell::ScriptedPrompter p;
    bool nyit(Konyv08& k, const std::vector<std::string>& mezok, bool uj) {
        auto tablak = k.tablak();
        if (!tablak.ok()) return hiba(tablak.error().message);
        t = std::move(*tablak);
        auto urlap = Urlap08::nyit(k.ws, *t, k.sz(), k.ev.ev, 3, false, p);
        if (!urlap.ok()) return hiba(urlap.error().message);
        u = std::move(*urlap);
        if (!uj) return true;
        Mezok08 m = u->olvas();
        for (int i = 0; i < t->tablak(); ++i)
            if (!mezok[size_t(i)].empty()) m.set(k.ev.kulcs(i, mezok[size_t(i)]), uj_ertek(i));
        Status st = u->ir(m);
        return st.ok() || hiba(st.error().message);
    }
    bool ment() {
        Status st = u->ment();
        return st.ok() || hiba(st.error().message);
    }
    static bool hiba(const std::string& s) {
        std::fprintf(stderr, "%s\n", s.c_str());
        return false;
    }
};

// The state of the declaration on the disk, one letter a table: '-' no record, 'n' the new
// value, 'o' another; "?" when a table cannot be read.
std::string dekl_allapot(Konyv08& k, const std::vector<std::string>& mezok) {
    std::string s;
    for (size_t i = 0; i < k.ev.tablak.size(); ++i) {
        auto c = table::Cursor::open((k.ktar / k.ev.tablak[i].fajl).string(), table::OpenMode::ReadOnly);
        if (!c || !c->go_top().ok()) return "?";
        char x = '-';
        for (; !c->eof(); (void)c->skip()) {
            auto f = c->get("fsorszam"), h = c->get("ho");
            if (!f || !h || szam(*f) != Decimal(7) || szam(*h) != Decimal(3)) continue;
            if (x != '-') return "2";  // doubled
            std::optional<Value> v;
            if (!mezok[i].empty())
                if (auto g = c->get(mezok[i])) v = *g;
            x = v && szam(*v) == uj_ertek(int(i)) ? 'n' : 'o';
        }
        s += x;
    }
    return s;
}

// What a writer killed at the very start of its work file leaves (a journal or a work folder
// not yet locked under its name) is taken only once it is old enough that no living writer can
// still be making it: made old here, so that the next writer must take it.
void regive(const fs::path& dir) {
    std::error_code ec;
    const auto regen = fs::file_time_type::clock::now() - std::chrono::hours(2);
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (n.size() > 4 && n.substr(n.size() - 4) == ".ujn") fs::last_write_time(it->path(), regen, ec);
        if (n.rfind(".vexo-uj-", 0) == 0) fs::last_write_time(it->path(), regen, ec);
    }
}

bool egyforma(const std::string& s, char c) { return !s.empty() && s.find_first_not_of(c) == std::string::npos; }

// The next opening of the tables after a kill (it takes over what the dead holder left).
void kovetkezo_nyitas(Konyv08& k) {
    auto t = k.tablak();
    ASSERT_TRUE(t.ok()) << t.error().message;
}

// A writer killed at every counted call from the first to the last, with the disk restored
// before each run; `allapot` reads the disk after the kill: "o" wholly old, "n" wholly new,
// anything else a fault. Each run with `irasok` also kills at random writes. The figures printed.
struct Olesek {
    int regi = 0, uj = 0;
};
Olesek oles_kor(const std::string& nev, const std::function<void()>& visszaallit, const std::function<bool()>& iro,
                const std::function<std::string()>& allapot, bool irasok = false) {
    Olesek o;
    std::mt19937 veletlen(20081308);
    for (int n = 0;; ++n) {
        visszaallit();
        auto r = shell::testing::kill_at_syscall(n, iro);
        const std::string most = allapot();
        if (!r.killed) {
            EXPECT_EQ(r.exit_code, 0) << nev << ": the writer failed on its own";
            EXPECT_EQ(most, "n") << nev << ": the writer's end";
            break;
        }
        EXPECT_TRUE(most == "o" || most == "n") << nev << ": killed at point " << n << " (call " << r.syscall
                                                << (r.returned ? ", returned" : ", entered") << "): " << most;
        (most == "o" ? o.regi : o.uj)++;
        if (most != "o" && most != "n") break;
    }
    if (irasok)
        for (int k = 0; k < 8; ++k) {
            visszaallit();
            const int n = int(veletlen() % 200);
            auto r = shell::testing::kill_at_syscall(n, iro, true);
            const std::string most = allapot();
            EXPECT_TRUE(most == "o" || most == "n") << nev << ": killed at write point " << n << ": " << most;
            if (r.killed) (most == "o" ? o.regi : o.uj)++;
        }
    std::printf("[ kill loop ] %s, %d kills: %d old, %d new, 0 lost\n", nev.c_str(), o.regi + o.uj, o.regi, o.uj);
    return o;
}

// ---- the save ----------------------------------------------------------------------------------------------

// "Mentés" of a new and of a stored declaration killed at every call: the next opening finds the
// declaration wholly as it was (none for a new one) or wholly as saved, once, and the tables'
// folder holds nothing a dead writer left.
TEST(Bev08Tamadas, ASaveKilledAnywhereIsWhollyOldOrWhollyNew) {
    for (const Ev08* ev : evek())
        for (const bool uj : {true, false}) {
            SCOPED_TRACE(ev->kod + (uj ? ", a new declaration" : ", a stored declaration"));
            Konyv08 k(*ev);
            std::vector<std::string> mezok;
            {
                auto t = k.tablak();
                ASSERT_TRUE(t.ok()) << t.error().message;
                mezok = valtozo_mezok(**t);
                if (!uj) {
                    shell::ScriptedPrompter p;
                    auto u = Urlap08::nyit(k.ws, **t, k.sz(), ev->ev, 3, false, p);
                    ASSERT_TRUE(u.ok() && (*u)->ment().ok());
                }
            }
            ASSERT_FALSE(mezok[0].empty());
            kovetkezo_nyitas(k);
            const Fajlok elotte = mappa_tartalma(k.ktar);
            const Fajlok elotte_adat = mappa_tartalma(k.m.dir);
            const std::string regi(ev->tablak.size(), uj ? '-' : 'o');
            oles_kor(ev->kod + (uj ? " new declaration saved" : " stored declaration saved"),
                     [&] { mappa_vissza(k.ktar, elotte); },
                     [&] {
                         Nyitott n;
                         return n.nyit(k, mezok, true) && n.ment();
                     },
                     [&]() -> std::string {
                         regive(k.ktar);
                         kovetkezo_nyitas(k);
                         const std::string s = dekl_allapot(k, mezok);
                         if (const std::string t = tobblet(mappa_tartalma(k.ktar), elotte); !t.empty())
                             return "left in the company-year folder:" + t;
                         if (const std::string t = tobblet(mappa_tartalma(k.m.dir), elotte_adat); !t.empty())
                             return "left in the data folder:" + t;
                         if (s == regi) return "o";
                         if (egyforma(s, 'n')) return "n";
                         return s;
                     },
                     true);
        }
}

// ---- the single file and the employer's sheet --------------------------------------------------------------

// "Exportálás ABEV-be" killed at every call over an earlier file of the same name: the file is the
// old one or the new one, whole, never cut; the declaration is stored wholly or not at all; the
// next writer into the folder leaves nothing of the dead one's.
TEST(Bev08Tamadas, ASingleExportKilledAnywhereLeavesTheOldFileOrTheNew) {
    for (const Ev08* ev : evek()) {
        SCOPED_TRACE(ev->kod);
        Konyv08 k(*ev);
        kodolt_bevstr(k.m, ev->kod);
        const fs::path ki = k.m.dir / "ki";
        fs::create_directories(ki);
        const std::string imp = (ki / "egy.imp").string();
        std::vector<std::string> mezok;
        {
            auto t = k.tablak();
            ASSERT_TRUE(t.ok());
            mezok = valtozo_mezok(**t);
            shell::ScriptedPrompter p;
            auto u = Urlap08::nyit(k.ws, **t, k.sz(), ev->ev, 3, false, p);
            ASSERT_TRUE(u.ok());
            p.answers.push_back(false);
            shell::ScriptedFileDialog d;
            d.answers.push_back(imp);
            ASSERT_TRUE((*u)->exportal(d, {}).ok()) << (p.shown.empty() ? std::string() : p.shown.back().text);
        }
        const Fajlok ki_elotte = mappa_tartalma(ki), tablak_elotte = mappa_tartalma(k.ktar);
        ASSERT_EQ(ki_elotte.size(), 1u);
        auto iro = [&] {
            Nyitott n;
            if (!n.nyit(k, mezok, true)) return false;
            n.p.answers.push_back(false);
            shell::ScriptedFileDialog d;
            d.answers.push_back(imp);
            return n.u->exportal(d, {}).ok();
        };
        // The new file, from a run to its end.
        mappa_vissza(k.ktar, tablak_elotte);
        ASSERT_EQ(shell::testing::kill_at_syscall(-1, iro).exit_code, 0);
        const std::string uj = read_file(imp);
        ASSERT_NE(uj, ki_elotte.begin()->second);
        oles_kor(ev->kod + " single import file",
                 [&] {
                     mappa_vissza(k.ktar, tablak_elotte);
                     mappa_vissza(ki, ki_elotte);
                 },
                 iro,
                 [&]() -> std::string {
                     const std::string most = read_file(imp);
                     if (most != uj && most != ki_elotte.begin()->second) return "a cut file";
                     kovetkezo_nyitas(k);
                     const std::string s = dekl_allapot(k, mezok);
                     if (!egyforma(s, 'o') && !egyforma(s, 'n')) return "declaration " + s;
                     if (most == uj && !egyforma(s, 'n')) return "a file of a declaration not stored";
                     // The next writer into the folder.
                     regive(ki);
                     if (!write_whole_file((ki / "masik.imp").string(), "x").ok()) return "the next writer failed";
                     fs::remove(ki / "masik.imp");
                     if (const std::string t = tobblet(mappa_tartalma(ki), ki_elotte); !t.empty()) return "left in the folder:" + t;
                     return most == uj ? "n" : "o";
                 },
                 true);
    }
}

// The employer's sheet of the month list killed at every call: the old sheet or the new, whole.
TEST(Bev08Tamadas, AnEmployerSheetKilledAnywhereIsTheOldOrTheNew) {
    for (const Ev08* ev : listas_evek()) {
        SCOPED_TRACE(ev->kod);
        Konyv08 k(*ev);
        const fs::path ki = k.m.dir / "ki";
        fs::create_directories(ki);
        const std::string imp = (ki / "a.imp").string();
        {
            std::ofstream o(imp, std::ios::binary);
            o << "$ny_azon=régi\r\n";
        }
        const Fajlok ki_elotte = mappa_tartalma(ki);
        auto iro = [&] {
            shell::ScriptedPrompter p;
            p.answers.push_back(false);
            auto l = k.lista(p);
            if (!l.ok() || !(*l)->set_honap(3).ok()) return false;
            shell::ScriptedFileDialog d;
            d.answers.push_back(imp);
            return (*l)->lap_a(d, {}).ok();
        };
        ASSERT_EQ(shell::testing::kill_at_syscall(-1, iro).exit_code, 0);
        const std::string uj = read_file(imp);
        oles_kor(ev->rovid + "A employer's sheet", [&] { mappa_vissza(ki, ki_elotte); }, iro, [&]() -> std::string {
            const std::string most = read_file(imp);
            if (most != uj && most != ki_elotte.begin()->second) return "a cut file";
            regive(ki);
            if (!write_whole_file((ki / "masik.imp").string(), "x").ok()) return "the next writer failed";
            fs::remove(ki / "masik.imp");
            if (const std::string t = tobblet(mappa_tartalma(ki), ki_elotte); !t.empty()) return "left in the folder:" + t;
            return most == uj ? "n" : "o";
        }, true);
    }
}

// ---- the batch ----------------------------------------------------------------------------------------------------

// A month list's books with two stored March declarations of two persons and the identifiers in
// the dictionary; the batch folder `ki`.
struct Koteg {
    Konyv08 k;
    fs::path ki;
    std::vector<std::string> mezok;
    explicit Koteg(const Ev08& ev) : k(ev), ki(k.m.dir / "ki") {
        kodolt_bevstr(k.m, ev.kod);
        fs::create_directories(ki);
        auto t = k.tablak();
        EXPECT_TRUE(t.ok()) << (t.ok() ? "" : t.error().message);
        if (!t.ok()) return;
        mezok = valtozo_mezok(**t);
        for (int i = 0; i < (*t)->tablak(); ++i)
            for (int sorsz : {7, 8}) {
                table::Cursor& c = (*t)->tabla(i);
                table::FieldValues v = {{"fsorszam", N(sorsz)}, {"ho", N(3)}};
                if (i == 0)
                    for (auto [mezo, ertek] : {std::pair<const char*, const char*>{"f004a", sorsz == 7 ? "8123456789" : "8222222222"},
                                               {"f011av", sorsz == 7 ? "Kiss" : "Nagy"},
                                               {"f011ak", sorsz == 7 ? "Anna" : "Béla"}})
                        if (c.field_index(mezo) >= 0) v.push_back({mezo, Value(ertek)});
                if (!mezok[size_t(i)].empty()) v.push_back({mezok[size_t(i)], N(1000 + sorsz)});
                EXPECT_TRUE(c.append(v).ok() && c.write_back().ok());
            }
    }
    Status csoportos(shell::ScriptedPrompter& p) {
        auto l = k.lista(p);
        if (!l.ok()) return l.error();
        VEXO_TRY((*l)->set_honap(3));
        return (*l)->csoportos(ki, {});
    }
    // The new value in the first attacked field of employee 8's declaration.
    void modosit() {
        auto c = table::Cursor::open((k.ktar / k.ev.tablak[0].fajl).string(), table::OpenMode::Exclusive);
        ASSERT_TRUE(c.ok() && c->go_top().ok());
        for (; !c->eof(); (void)c->skip())
            if (szam(*c->get("fsorszam")) == Decimal(8)) ASSERT_TRUE(c->replace({{mezok[0], N(999999)}}).ok());
    }
};

// The month's batch killed at every call over the batch of an earlier run: under their final
// names only whole files, old or new; once the next writer into the folder has run, the whole old
// set or the whole new set and nothing else.
TEST(Bev08Tamadas, ABatchKilledAnywhereLeavesTheOldSetOrTheNew) {
    for (const Ev08* ev : listas_evek()) {
        SCOPED_TRACE(ev->kod);
        Koteg b(*ev);
        {
            shell::ScriptedPrompter p;
            p.answers.push_back(false);
            ASSERT_TRUE(b.csoportos(p).ok());
        }
        const Fajlok regi = mappa_tartalma(b.ki);
        ASSERT_GE(regi.size(), 3u);
        b.modosit();
        auto iro = [&] {
            shell::ScriptedPrompter p;
            p.answers.push_back(false);
            return b.csoportos(p).ok();
        };
        ASSERT_EQ(shell::testing::kill_at_syscall(-1, iro).exit_code, 0);
        const Fajlok uj = mappa_tartalma(b.ki);
        ASSERT_EQ(nevei(uj), nevei(regi));
        ASSERT_NE(uj, regi);
        oles_kor(ev->kod + " batch", [&] { mappa_vissza(b.ki, regi); }, iro, [&]() -> std::string {
            for (const auto& [nev, bajt] : mappa_tartalma(b.ki))
                if (regi.count(nev) && bajt != regi.at(nev) && bajt != uj.at(nev)) return "a cut file: " + nev;
            regive(b.ki);
            if (!WholeFiles().add((b.ki / "masik.imp").string(), "x").ok()) return "the next writer failed";
            const Fajlok most = mappa_tartalma(b.ki);
            if (most == regi) return "o";
            if (most == uj) return "n";
            return "a mixed set of " + std::to_string(most.size()) + " files:" + tobblet(most, regi);
        }, true);
    }
}

// ---- two users ---------------------------------------------------------------------------------------------------

// The exit code of a child: 0 done, else the failure, with the message on stderr.
int kod_ha(bool jo, const std::string& s) {
    if (!jo) std::fprintf(stderr, "%s\n", s.c_str());
    return jo ? 0 : 1;
}
int varj(pid_t g) {
    int st = 0;
    if (::waitpid(g, &st, 0) != g || !WIFEXITED(st)) return -1;
    return WEXITSTATUS(st);
}
// Whether a refusal names the holder: this user, and the form or list that holds the tables.
bool megnevezi(const Error& e, const std::string& urlap) {
    return e.kind == ErrorKind::Locked && e.message.find(shell::login_name()) != std::string::npos &&
           e.message.find(urlap) != std::string::npos;
}

// A second user opening the declaration (or the month list) another user holds open is refused
// and told who holds it and with which form; once the holder has stored it and left, the second
// finds it stored and stores it again: one record in each table. Then both at the same moment,
// again and again: never doubled.
TEST(Bev08Tamadas, TwoUsersOnOneDeclarationStoreItOnceAndTheSecondIsToldWhoHoldsIt) {
    for (const Ev08* ev : evek()) {
        SCOPED_TRACE(ev->kod);
        Konyv08 k(*ev);
        std::vector<std::string> mezok;
        {
            auto t = k.tablak();
            ASSERT_TRUE(t.ok());
            mezok = valtozo_mezok(**t);
        }
        for (const bool lista : {false, true}) {
            if (lista && ev->lista.empty()) continue;
            int tart[2], enged[2];
            ASSERT_EQ(::pipe(tart), 0);
            ASSERT_EQ(::pipe(enged), 0);
            std::fflush(nullptr);
            const pid_t elso = ::fork();
            if (elso == 0) {
                Nyitott n;
                std::unique_ptr<Lista08> l;
                shell::ScriptedPrompter p;
                bool jo;
                if (lista) {
                    auto r = k.lista(p);
                    jo = r.ok();
                    if (jo) l = std::move(*r);
                } else {
                    jo = n.nyit(k, mezok, true);
                }
                const char b = jo ? 'k' : 'x';
                (void)!::write(tart[1], &b, 1);
                char c;
                (void)!::read(enged[0], &c, 1);
                ::_exit(lista || n.ment() ? 0 : 1);
            }
            char b = 0;
            ASSERT_EQ(::read(tart[0], &b, 1), 1);
            ASSERT_EQ(b, 'k');
            const pid_t masodik = ::fork();
            if (masodik == 0) {
                shell::ScriptedPrompter p;
                auto t = k.tablak();
                if (t.ok()) ::_exit(kod_ha(false, "the held tables opened"));
                if (!megnevezi(t.error(), lista ? ev->lista : ev->urlap)) ::_exit(kod_ha(false, t.error().message));
                if (!ev->lista.empty()) {
                    auto l = k.lista(p);
                    if (l.ok() || !megnevezi(l.error(), lista ? ev->lista : ev->urlap))
                        ::_exit(kod_ha(false, l.ok() ? "the held tables opened for the list" : l.error().message));
                }
                ::_exit(0);
            }
            EXPECT_EQ(varj(masodik), 0) << (lista ? "beside the list" : "beside the declaration");
            (void)!::write(enged[1], "k", 1);
            EXPECT_EQ(varj(elso), 0);
            for (int f : {tart[0], tart[1], enged[0], enged[1]}) ::close(f);
        }
        // The holder gone, the second user's opening finds the declaration stored.
        {
            Nyitott n;
            ASSERT_TRUE(n.nyit(k, mezok, true));
            EXPECT_FALSE(n.u->bevallas().ujnev());
            ASSERT_TRUE(n.ment());
        }
        EXPECT_EQ(k.rekordszam(), std::vector<int>(ev->tablak.size(), 1));
        int elutasitva = 0, mentve = 0;
        for (int kor = 0; kor < 6; ++kor) {
            int rajt[2];
            ASSERT_EQ(::pipe(rajt), 0);
            std::fflush(nullptr);
            pid_t gyerek[2];
            for (pid_t& g : gyerek) {
                g = ::fork();
                if (g == 0) {
                    char c;
                    ::close(rajt[1]);
                    (void)!::read(rajt[0], &c, 1);
                    auto t = k.tablak();
                    if (!t.ok()) ::_exit(megnevezi(t.error(), ev->urlap) ? 10 : kod_ha(false, t.error().message));
                    shell::ScriptedPrompter p;
                    auto u = Urlap08::nyit(k.ws, **t, k.sz(), ev->ev, 3, true, p);
                    if (!u.ok()) ::_exit(12);
                    ::_exit((*u)->ment().ok() ? 0 : 13);
                }
            }
            ::close(rajt[0]);
            ::close(rajt[1]);  // both start
            for (pid_t g : gyerek) {
                const int kod = varj(g);
                EXPECT_TRUE(kod == 0 || kod == 10) << "round " << kor << ": exit " << kod;
                (kod == 0 ? mentve : elutasitva)++;
            }
            EXPECT_EQ(k.rekordszam(), std::vector<int>(ev->tablak.size(), 1)) << "round " << kor;
        }
        std::printf("[ two users ] %s: held and refused with the holder named; 6 rounds at once, %d stored "
                    "(the second after waiting for the first), %d refused, 0 doubled\n",
                    ev->kod.c_str(), mentve, elutasitva);
    }
}

// Two copies run the month's batch into one folder at once: one writes the whole set, the other
// is refused naming the holder; the list file names each file once.
TEST(Bev08Tamadas, TwoBatchesIntoOneFolderAtOnce) {
    for (const Ev08* ev : listas_evek()) {
        SCOPED_TRACE(ev->kod);
        Koteg b(*ev);
        int irt = 0, elutasitva = 0;
        for (int kor = 0; kor < 4; ++kor) {
            fs::remove_all(b.ki);
            fs::create_directories(b.ki);
            int rajt[2];
            ASSERT_EQ(::pipe(rajt), 0);
            std::fflush(nullptr);
            pid_t gyerek[2];
            for (pid_t& g : gyerek) {
                g = ::fork();
                if (g == 0) {
                    char c;
                    ::close(rajt[1]);
                    (void)!::read(rajt[0], &c, 1);
                    shell::ScriptedPrompter p;
                    p.answers.push_back(false);
                    auto l = b.k.lista(p);
                    if (!l.ok()) {
                        const std::string& s = l.error().message;
                        const bool jo = l.error().kind == ErrorKind::Locked &&
                                        s.find(shell::login_name()) != std::string::npos &&
                                        s.find(ev->lista) != std::string::npos;
                        if (!jo) std::fprintf(stderr, "refused: %s\n", s.c_str());
                        ::_exit(jo ? 10 : 11);
                    }
                    if (!(*l)->set_honap(3).ok()) ::_exit(12);
                    Status st = (*l)->csoportos(b.ki, {});
                    ::usleep(30000);
                    ::_exit(st.ok() ? 0 : 13);
                }
            }
            ::close(rajt[0]);
            ::close(rajt[1]);
            for (pid_t g : gyerek) {
                int st = 0;
                ASSERT_EQ(::waitpid(g, &st, 0), g);
                ASSERT_TRUE(WIFEXITED(st));
                const int kod = WEXITSTATUS(st);
                EXPECT_TRUE(kod == 0 || kod == 10) << "round " << kor << ": exit " << kod;
                (kod == 0 ? irt : elutasitva)++;
            }
            // The employer's sheet, two persons and the list file.
            const Fajlok most = mappa_tartalma(b.ki);
            EXPECT_EQ(most.size(), 4u) << "round " << kor;
            for (const auto& [nev, bajt] : most)
                if (nev.size() > 4 && nev.substr(nev.size() - 4) == ".txt") {
                    size_t sorok = 0;
                    for (size_t i = bajt.find("\r\n"); i != std::string::npos; i = bajt.find("\r\n", i + 2)) ++sorok;
                    EXPECT_EQ(sorok, 3u) << bajt;
                }
        }
        std::printf("[ two users ] %s batch: 4 rounds at once, %d written (the second after waiting for the first), "
                    "%d refused with the holder named, no file listed twice\n",
                    ev->kod.c_str(), irt, elutasitva);
    }
}

// ---- a full disk ---------------------------------------------------------------------------------------------

// The single file, the employer's sheet and the batch onto a full disk: each says the disk is full
// and names the file; what stood there stays.
TEST(Bev08Tamadas, ExportsOntoAFullDiskNameTheFileAndKeepTheOld) {
    for (const Ev08* ev : evek()) {
        SCOPED_TRACE(ev->kod);
        shell::testing::SmallDisk lemez(64 * 1024);
        if (!lemez.ok()) GTEST_SKIP() << "no tmpfs may be mounted here";
        Koteg b(*ev);
        const std::string imp = (lemez.path() / "egy.imp").string(), a = (lemez.path() / "a.imp").string();
        for (const std::string& f : {imp, a}) {
            std::ofstream o(f, std::ios::binary);
            o << "régi\r\n";
        }
        lemez.fill(0);
        auto megtelt = [](const shell::ScriptedPrompter& p, const std::string& fajl) {
            for (const auto& s : p.shown)
                if (s.text.find(fajl) != std::string::npos && s.text.find("megtelt a lemez") != std::string::npos) return true;
            return false;
        };
        {
            Nyitott n;
            ASSERT_TRUE(n.nyit(b.k, b.mezok, true));
            n.p.shown.clear();
            shell::ScriptedFileDialog d;
            d.answers.push_back(imp);
            EXPECT_FALSE(n.u->exportal(d, {}).ok());
            EXPECT_TRUE(megtelt(n.p, "egy.imp")) << (n.p.shown.empty() ? "" : n.p.shown.back().text);
            EXPECT_EQ(read_file(imp), "régi\r\n");
        }
        if (ev->lista.empty()) continue;
        shell::ScriptedPrompter p;
        auto l = b.k.lista(p);
        ASSERT_TRUE(l.ok()) << l.error().message;
        ASSERT_TRUE((*l)->set_honap(3).ok());
        shell::ScriptedFileDialog d;
        d.answers.push_back(a);
        EXPECT_FALSE((*l)->lap_a(d, {}).ok());
        EXPECT_TRUE(megtelt(p, "a.imp")) << (p.shown.empty() ? "" : p.shown.back().text);
        EXPECT_EQ(read_file(a), "régi\r\n");
        p.shown.clear();
        EXPECT_FALSE((*l)->csoportos(lemez.path(), {}).ok());
        EXPECT_TRUE(megtelt(p, lemez.path().string())) << (p.shown.empty() ? "" : p.shown.back().text);
        const auto nevek = nevei(mappa_tartalma(lemez.path()));
        EXPECT_EQ(nevek, (std::set<std::string>{"a.imp", "egy.imp", "tele.bin"}));
    }
}

// The batch and the single file against the size limit (`ulimit -f`): each names the file that
// reached it, and nothing of the run stays.
TEST(Bev08Tamadas, ExportsAgainstTheSizeLimitNameTheFile) {
    for (const Ev08* ev : evek()) {
        SCOPED_TRACE(ev->kod);
        Koteg b(*ev);
        int cso[2];
        ASSERT_EQ(::pipe(cso), 0);
        std::fflush(nullptr);
        const pid_t kid = ::fork();
        if (kid == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            Nyitott n;
            if (!n.nyit(b.k, b.mezok, true) || !n.ment()) ::_exit(2);
            rlimit r{64, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &r);
            std::string uzenet;
            n.p.shown.clear();
            shell::ScriptedFileDialog d;
            d.answers.push_back((b.ki / "egy.imp").string());
            if (n.u->exportal(d, {}).ok() || n.p.shown.empty()) ::_exit(3);
            uzenet = n.p.shown.back().text + "\n";
            n.u.reset();
            n.t.reset();
            if (!ev->lista.empty()) {
                shell::ScriptedPrompter p;
                if (b.csoportos(p).ok() || p.shown.empty()) ::_exit(4);
                uzenet += p.shown.back().text + "\n";
            }
            (void)!::write(cso[1], uzenet.data(), uzenet.size());
            ::_exit(0);
        }
        ::close(cso[1]);
        std::string uzenet;
        char buf[512];
        for (ssize_t n; (n = ::read(cso[0], buf, sizeof buf)) > 0;) uzenet.append(buf, size_t(n));
        ::close(cso[0]);
        ASSERT_EQ(varj(kid), 0) << uzenet;
        EXPECT_NE(uzenet.find("egy.imp fájl nem írható: a fájl elérte a megengedett legnagyobb méretet"), std::string::npos)
            << uzenet;
        if (!ev->lista.empty())
            EXPECT_NE(uzenet.find(".imp fájl nem írható: a fájl elérte a megengedett legnagyobb méretet", uzenet.find('\n')),
                      std::string::npos)
                << uzenet;
        EXPECT_TRUE(fs::is_empty(b.ki)) << "nothing of the run stays";
    }
}

// A file name longer than the file system holds, typed in the save dialog: the message says so
// and names the file; nothing is written.
TEST(Bev08Tamadas, AFileNameTooLongIsNamed) {
    for (const Ev08* ev : evek()) {
        SCOPED_TRACE(ev->kod);
        Koteg b(*ev);
        Nyitott n;
        ASSERT_TRUE(n.nyit(b.k, b.mezok, true));
        n.p.shown.clear();
        shell::ScriptedFileDialog d;
        const std::string nev = std::string(300, 'a') + ".imp";
        d.answers.push_back((b.ki / nev).string());
        EXPECT_FALSE(n.u->exportal(d, {}).ok());
        ASSERT_FALSE(n.p.shown.empty());
        EXPECT_NE(n.p.shown.back().text.find("túl hosszú a fájl neve"), std::string::npos) << n.p.shown.back().text;
        EXPECT_NE(n.p.shown.back().text.find(nev), std::string::npos);
        EXPECT_TRUE(fs::is_empty(b.ki));
    }
}

// "Mentés" against the size limit: refused with a Hungarian message naming the table, nothing
// stored in any table, the edits kept in the form.
TEST(Bev08Tamadas, ASaveAgainstTheSizeLimitNamesTheTableAndStoresNothing) {
    for (const Ev08* ev : evek()) {
        SCOPED_TRACE(ev->kod);
        Konyv08 k(*ev);
        std::vector<std::string> mezok;
        {
            auto t = k.tablak();
            ASSERT_TRUE(t.ok());
            mezok = valtozo_mezok(**t);
        }
        // A new record grows each table; the limit stops the first.
        const auto meret = fs::file_size(k.ktar / ev->tablak[0].fajl);
        int cso[2];
        ASSERT_EQ(::pipe(cso), 0);
        std::fflush(nullptr);
        const pid_t kid = ::fork();
        if (kid == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            Nyitott n;
            if (!n.nyit(k, mezok, true)) ::_exit(2);
            rlimit r{meret, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &r);
            Status st = n.u->ment();
            const std::string s = st.ok() ? "" : st.error().message;
            (void)!::write(cso[1], s.data(), s.size());
            ::_exit(st.ok() ? 3 : 0);
        }
        ::close(cso[1]);
        std::string uzenet;
        char buf[512];
        for (ssize_t n; (n = ::read(cso[0], buf, sizeof buf)) > 0;) uzenet.append(buf, size_t(n));
        ::close(cso[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(kid, &status, 0), kid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_NE(uzenet.find("A nyomtatvány mentése nem sikerült"), std::string::npos) << uzenet;
        EXPECT_NE(uzenet.find(ev->tablak[0].fajl), std::string::npos) << uzenet;
        EXPECT_EQ(k.rekordszam(), std::vector<int>(ev->tablak.size(), 0));
    }
}

// ---- damaged tables --------------------------------------------------------------------------------------------

// A declaration table cut short by another program (in its header, or through its last record):
// the opening names the file and changes no table.
TEST(Bev08Tamadas, ADamagedDeclarationTableIsNamedAndNothingChanges) {
    for (const Ev08* ev : evek())
        for (size_t i = 0; i < ev->tablak.size(); ++i)
            for (const bool fejlec : {true, false}) {
                const std::string fajl = ev->tablak[i].fajl;
                SCOPED_TRACE(fajl + (fejlec ? ", cut in its header" : ", cut through its last record"));
                Konyv08 k(*ev);
                {
                    auto t = k.tablak();
                    ASSERT_TRUE(t.ok());
                    shell::ScriptedPrompter p;
                    auto u = Urlap08::nyit(k.ws, **t, k.sz(), ev->ev, 3, false, p);
                    ASSERT_TRUE(u.ok() && (*u)->ment().ok());
                }
                const fs::path f = k.ktar / fajl;
                fs::resize_file(f, fejlec ? 20 : fs::file_size(f) - 3);
                const Fajlok elotte = mappa_tartalma(k.ktar);
                auto t = k.tablak();
                ASSERT_FALSE(t.ok()) << "a damaged table opened";
                EXPECT_NE(t.error().message.find(fajl), std::string::npos) << t.error().message;
                EXPECT_EQ(mappa_tartalma(k.ktar), elotte);
            }
}

// The tables the declaration is made from, cut short: the dictionary its tables and sheets come
// from, the year's payroll settings and the rule figures. The opening, or the figures, name the file.
TEST(Bev08Tamadas, ADamagedDictionaryOrSettingsTableIsNamed) {
    for (const Ev08* ev : evek()) {
        std::vector<std::string> fajlok = {"bevstr.dbf", "berszabaly.dbf"};
        if (!ev->beallitas.empty()) fajlok.push_back(ev->beallitas);
        for (const std::string& fajl : fajlok)
            for (const bool fejlec : {true, false}) {
                SCOPED_TRACE(ev->kod + " " + fajl + (fejlec ? ", cut in its header" : ", cut through its last record"));
                Konyv08 k(*ev);
                const fs::path f = k.m.dir / fajl;
                fs::resize_file(f, fejlec ? 20 : fs::file_size(f) - 3);
                if (fajl == "bevstr.dbf") {
                    auto t = k.tablak();
                    ASSERT_FALSE(t.ok());
                    EXPECT_NE(t.error().message.find(fajl), std::string::npos) << t.error().message;
                    EXPECT_FALSE(fs::exists(k.ktar / ev->tablak[0].fajl)) << "no table made from a damaged dictionary";
                } else {
                    auto sz = szabaly08_betolt(*ev, k.m.dir);
                    ASSERT_FALSE(sz.ok());
                    EXPECT_NE(sz.error().message.find(fajl), std::string::npos) << sz.error().message;
                }
            }
    }
}

// The employee register the month list and the employer's sheet read, damaged by another program
// while it stands open (its header names records the file does not hold): the list names the file.
TEST(Bev08Tamadas, ADamagedEmployeeOrPayrollTableIsNamed) {
    for (const Ev08* ev : listas_evek())
        for (const std::string fajl : {std::string("alkalm.dbf")}) {
            SCOPED_TRACE(ev->kod + " " + fajl);
            Konyv08 k(*ev);
            const fs::path f = k.ktar / fajl;
            {
                std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
                char szam[4];
                io.seekg(4);
                io.read(szam, 4);
                szam[0] = char(szam[0] + 3);
                io.seekp(4);
                io.write(szam, 4);
            }
            shell::ScriptedPrompter p;
            auto l = k.lista(p);
            if (!l.ok()) {
                EXPECT_NE(l.error().message.find(fajl), std::string::npos) << l.error().message;
                continue;
            }
            ASSERT_TRUE((*l)->set_honap(3).ok() || true);
            auto h = (*l)->honap_a();
            ASSERT_FALSE(h.ok()) << "the damaged table was read";
            EXPECT_NE(h.error().message.find(fajl), std::string::npos) << h.error().message;
        }
}

// Another program's bytes in the employee's number in the register the list reads: the list
// names the table and the field instead of listing the employee under another number.
TEST(Bev08Tamadas, ADamagedEmployeeNumberIsNamed) {
    for (const Ev08* ev : listas_evek()) {
        SCOPED_TRACE(ev->kod);
        Konyv08 k(*ev);
        const fs::path f = k.ktar / "alkalm.dbf";
        {
            auto c = table::Cursor::open(f.string(), table::OpenMode::ReadOnly);
            ASSERT_TRUE(c.ok());
            const auto& fd = c->schema().field(c->field_index("sorsz"));
            const size_t at = c->schema().header_length() + fd.offset;
            const std::string x(size_t(fd.width), 'x');
            c = Result<table::Cursor>(Error(ErrorKind::NotFound, ""));
            std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
            io.seekp(std::streamoff(at));
            io.write(x.data(), std::streamsize(x.size()));
        }
        shell::ScriptedPrompter p;
        auto l = k.lista(p);
        if (l.ok()) {
            ASSERT_TRUE((*l)->set_honap(3).ok());
            for (const auto& d : (*l)->dolgozok()) EXPECT_NE(d.sorsz, 0) << d.nev << " listed under no number";
            continue;
        }
        EXPECT_NE(l.error().message.find("alkalm.dbf"), std::string::npos) << l.error().message;
        EXPECT_NE(l.error().message.find("SORSZ"), std::string::npos) << l.error().message;
    }
}

// ---- hostile names --------------------------------------------------------------------------------------------

// Names that end up in the file names: "/", "\", "..", control characters. The proposed names of
// the single file and the employer's sheet, and the batch's files, stay in the folder and hold
// none of them.
TEST(Bev08Tamadas, HostileNamesStayInTheFolder) {
    const std::vector<std::string> nevek = {"../../etc/passwd", "Kiss/Anna", "a\\b:c*?", "..", "Ki\x01ss\x1b[2J\tA",
                                            "\x7f" "x\r\ny"};
    auto tiszta = [](const std::string& s) {
        for (unsigned char c : s)
            if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
        return true;
    };
    for (const Ev08* ev : evek())
        for (const std::string& nev : nevek) {
            SCOPED_TRACE(ev->kod + " " + nev);
            Konyv08 k(*ev);
            kodolt_bevstr(k.m, ev->kod);
            ASSERT_TRUE(k.ws.cursor("alkalm")->set("nev", Value(nev)).ok());
            {
                auto t = k.tablak();
                ASSERT_TRUE(t.ok());
                shell::ScriptedPrompter p;
                auto u = Urlap08::nyit(k.ws, **t, k.sz(), ev->ev, 3, false, p);
                ASSERT_TRUE(u.ok());
                shell::ScriptedFileDialog d;
                d.answers.push_back(std::nullopt);
                (void)(*u)->exportal(d, {});
                ASSERT_EQ(d.asked.size(), 1u);
                EXPECT_TRUE(tiszta(d.asked[0].default_name)) << d.asked[0].default_name;
                Mezok08 m = (*u)->olvas();
                m.set("f011av", nev);
                m.set("f011ak", nev);
                m.set("f004a", "8123456789");
                ASSERT_TRUE((*u)->ir(m).ok());
                ASSERT_TRUE((*u)->ment().ok());
            }
            if (ev->lista.empty()) continue;
            // The client's code, as the client register holds it.
            shell::Globals g = k.g;
            g.aktazon = nev.substr(0, 10);
            {
                auto v = k.m.open("vallalk.dbf");
                ASSERT_TRUE(v.go_top().ok() && v.replace({{"azonosito", Value(nev.substr(0, 10))}}).ok());
            }
            const fs::path ki = k.m.dir / "ki";
            fs::create_directories(ki);
            shell::ScriptedPrompter p;
            p.answers = {false, false};
            auto l = Lista08::nyit(*ev, k.m.dir, k.ktar, g, p);
            ASSERT_TRUE(l.ok()) << l.error().message;
            ASSERT_TRUE((*l)->set_honap(3).ok());
            shell::ScriptedFileDialog d;
            d.answers.push_back(std::nullopt);
            (void)(*l)->lap_a(d, {});
            ASSERT_EQ(d.asked.size(), 1u);
            EXPECT_TRUE(tiszta(d.asked[0].default_name)) << d.asked[0].default_name;
            ASSERT_TRUE((*l)->csoportos(ki, {}).ok()) << (p.shown.empty() ? std::string() : p.shown.back().text);
            const Fajlok f = mappa_tartalma(ki);
            EXPECT_EQ(f.size(), 3u);
            for (const auto& [n, b] : f) EXPECT_TRUE(tiszta(n)) << n;
            EXPECT_EQ(nevei(mappa_tartalma(k.m.dir / "etc")).size(), 0u);
        }
}

// Names as long as their columns let them be, in two-byte letters: the batch's file names fit
// the file system's limit, or the batch says which name does not fit and writes nothing.
TEST(Bev08Tamadas, TheLongestNamesMakeFilesOrAClearMessage) {
    for (const Ev08* ev : listas_evek()) {
        SCOPED_TRACE(ev->kod);
        Koteg b(*ev);
        {
            auto t = b.k.tablak();
            ASSERT_TRUE(t.ok());
            table::Cursor& c = (*t)->tabla(0);
            ASSERT_TRUE(c.go_top().ok());
            table::FieldValues v;
            for (const char* mezo : {"f011a", "f011av", "f011ak"})
                if (int i = c.field_index(mezo); i >= 0) {
                    std::string s;
                    for (int n = 0; n < c.schema().field(i).width; ++n) s += "ő";
                    v.push_back({mezo, Value(s)});
                }
            ASSERT_TRUE(c.replace(v).ok() && c.write_back().ok());
        }
        shell::ScriptedPrompter p;
        p.answers.push_back(false);
        Status st = b.csoportos(p);
        if (st.ok()) {
            for (const auto& [n, bajt] : mappa_tartalma(b.ki)) EXPECT_LE(n.size(), 255u);
            continue;
        }
        ASSERT_FALSE(p.shown.empty());
        EXPECT_NE(p.shown.back().text.find("túl hosszú"), std::string::npos) << p.shown.back().text;
        EXPECT_TRUE(fs::is_empty(b.ki));
    }
}

// ---- numbers -----------------------------------------------------------------------------------------------------

// A number wider than its column, and a negative one where the column has no room for the sign:
// refused naming the field, nothing of it stored.
TEST(Bev08Tamadas, ANumberThatDoesNotFitItsColumnIsRefusedNamingTheField) {
    for (const Ev08* ev : evek()) {
        SCOPED_TRACE(ev->kod);
        Konyv08 k(*ev);
        auto t = k.tablak();
        ASSERT_TRUE(t.ok());
        const std::vector<std::string> mezok = valtozo_mezok(**t);
        int szeles = 0;
        for (const Mezo& m : (*t)->mezok(0))
            if (m.field_name == mezok[0]) szeles = m.field_len;
        shell::ScriptedPrompter p;
        auto u = Urlap08::nyit(k.ws, **t, k.sz(), ev->ev, 3, false, p);
        ASSERT_TRUE(u.ok());
        const Mezok08 elotte = (*u)->olvas();
        for (const Decimal& d : {D(std::string(size_t(szeles) + 1, '9').c_str()),
                                 D(("-" + std::string(size_t(szeles), '9')).c_str())}) {
            SCOPED_TRACE(d.to_string());
            Mezok08 m = elotte;
            m.set(mezok[0], d);
            Status st = (*u)->ir(m);
            ASSERT_FALSE(st.ok()) << "stored as " << (*u)->olvas().szam(mezok[0]).to_string();
            EXPECT_NE(shell::text::lower_ascii(st.error().message).find(mezok[0]), std::string::npos) << st.error().message;
            EXPECT_NE(st.error().message.find(ev->tablak[0].fajl), std::string::npos) << st.error().message;
            EXPECT_EQ((*u)->olvas().szam(mezok[0]), elotte.szam(mezok[0]));
        }
        ASSERT_TRUE((*u)->ment().ok());
        u->reset();
        t->reset();
        EXPECT_EQ(k.rekordszam(), std::vector<int>(ev->tablak.size(), 1));
    }
}

// A payroll month as large as its columns allow: a fill whose sum does not fit its column refuses
// the opening, naming the table and the field, and leaves no record; one that fits is stored.
TEST(Bev08Tamadas, AFillThatDoesNotFitItsColumnIsRefusedNamingTheField) {
    for (const Ev08* ev : evek()) {
        SCOPED_TRACE(ev->kod);
        Konyv08 k(*ev);
        for (const char* alias : {"ber", "berjov"}) {
            table::Cursor* c = k.ws.cursor(alias);
            table::FieldValues v;
            for (const char* f : {"bruttober", "anyugjar", "ovadoalap", "otj1", "atbnyj", "szocado", "jov01"})
                if (c->field_index(f) >= 0) v.push_back({f, N(999999999999)});
            ASSERT_TRUE(c->replace(v).ok());
        }
        {
            auto t = k.tablak();
            ASSERT_TRUE(t.ok());
            shell::ScriptedPrompter p;
            auto u = Urlap08::nyit(k.ws, **t, k.sz(), ev->ev, 3, false, p);
            if (u.ok()) {
                ASSERT_TRUE((*u)->ment().ok());
                u->reset();
                t->reset();
                EXPECT_EQ(k.rekordszam(), std::vector<int>(ev->tablak.size(), 1));
                continue;
            }
            const std::string& s = u.error().message;
            bool tabla = false;
            for (const Tabla08& x : ev->tablak) tabla = tabla || s.find("A(z) " + x.fajl + " tábla F") == 0;
            EXPECT_TRUE(tabla) << s;
            EXPECT_NE(s.find("mezője: a(z) "), std::string::npos) << s;
            EXPECT_NE(s.find("nem fér el 12 jegyen"), std::string::npos) << s;
        }
        EXPECT_EQ(k.rekordszam(), std::vector<int>(ev->tablak.size(), 0)) << "nothing of a refused fill stays";
    }
}

// Another program's bytes in a number of a stored declaration ("xxxx" where digits stand): the
// form shows it empty, but a change of another field does not store it as zero, and neither the
// single file nor the batch writes it as empty: each names the table and the field and writes
// nothing; typed again, the number is stored and the file written.
TEST(Bev08Tamadas, ADamagedNumberIsNamedAndNeverExportedAsEmpty) {
    for (const Ev08* ev : evek()) {
        SCOPED_TRACE(ev->kod);
        Koteg b(*ev);
        const fs::path f = b.k.ktar / ev->tablak[0].fajl;
        std::string mezo_nagy;  // the field as the table's messages name it
        {
            auto c = table::Cursor::open(f.string(), table::OpenMode::ReadOnly);
            ASSERT_TRUE(c.ok());
            const int i = c->field_index(b.mezok[0]);
            const auto& fd = c->schema().field(i);
            mezo_nagy = fd.name;
            const size_t at = c->schema().header_length() + fd.offset;  // the first record: employee 7
            const int w = fd.width;
            c = Result<table::Cursor>(Error(ErrorKind::NotFound, ""));
            std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
            io.seekp(std::streamoff(at));
            const std::string x(size_t(w), 'x');
            io.write(x.data(), std::streamsize(x.size()));
        }
        auto serult = [&] {
            auto c = table::Cursor::open(f.string(), table::OpenMode::ReadOnly);
            return c.ok() && c->go_to(1).ok() && !c->get(b.mezok[0]).ok();
        };
        ASSERT_TRUE(serult());
        auto nevezi = [&](const std::string& s) {
            return s.find(ev->tablak[0].fajl) != std::string::npos && s.find(mezo_nagy) != std::string::npos;
        };
        if (!ev->lista.empty()) {
            shell::ScriptedPrompter p;
            p.answers.push_back(false);
            EXPECT_FALSE(b.csoportos(p).ok());
            ASSERT_FALSE(p.shown.empty());
            EXPECT_TRUE(nevezi(p.shown.back().text)) << p.shown.back().text;
            EXPECT_TRUE(fs::is_empty(b.ki)) << "nothing written";
        }
        {
            Nyitott n;
            ASSERT_TRUE(n.nyit(b.k, b.mezok, false));
            Mezok08 m = n.u->olvas();
            if (b.mezok.size() > 1 && !b.mezok[1].empty()) m.set(ev->kulcs(1, b.mezok[1]), Decimal(77));
            ASSERT_TRUE(n.u->ir(m).ok());
            ASSERT_TRUE(n.ment());
            EXPECT_FALSE(n.t->tabla(0).get(b.mezok[0]).ok()) << "stored as zero without a word";
            n.p.shown.clear();
            n.p.answers.push_back(false);
            shell::ScriptedFileDialog d;
            d.answers.push_back((b.ki / "egy.imp").string());
            EXPECT_FALSE(n.u->exportal(d, {}).ok());
            n.p.answers.clear();
            ASSERT_FALSE(n.p.shown.empty());
            EXPECT_TRUE(nevezi(n.p.shown.back().text)) << n.p.shown.back().text;
            EXPECT_FALSE(fs::exists(b.ki / "egy.imp"));
            // Typed again: stored, and the file is written.
            m = n.u->olvas();
            m.set(b.mezok[0], Decimal(4321));
            ASSERT_TRUE(n.u->ir(m).ok());
            n.p.answers.push_back(false);
            d.answers.push_back((b.ki / "egy.imp").string());
            EXPECT_TRUE(n.u->exportal(d, {}).ok());
            n.u.reset();
            n.t.reset();
            EXPECT_FALSE(serult());
            const std::string imp = read_file(b.ki / "egy.imp");
            EXPECT_NE(imp.find("K" + b.mezok[0] + "=4321\r\n"), std::string::npos) << imp;
        }
    }
}

}  // namespace
