#pragma once
// A data folder with the shipped master tables and the books of one year (ABCD2014 or
// ABCD2013) built by the schema pass, an employee or more, and the form opened on them with
// scripted dialogs; erased afterwards.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "payrollcore/codes/jogcim.h"
#include "payroll/month/berb.h"
#include "payroll/month/berb_profile.h"
#include "platform/years/evtabla.h"
#include "platform/table/cursor.h"
#include "platform/table/table.h"
#include "platform/table/unit.h"
#include "shell/tests/evkonyvek.h"

namespace vexo {
inline void PrintTo(const Decimal& d, std::ostream* os) { *os << d.to_string(); }
}  // namespace vexo

namespace vexo::payroll::test {

namespace fs = std::filesystem;

using shell::testing::shipped_dir;

struct Books : shell::testing::EvKonyvek {
    // What the scripted dialogs did.
    std::string attendance_back;      // the string the attendance dialog hands back
    int attendance_calls = 0;
    Allowances attendance_available;
    std::vector<std::string> forms_opened;
    std::vector<std::vector<Value>> forms_args;
    std::string picked = "    ";
    Decimal correction_fee;           // the fee the correction dialog hands back
    int correction_rows = -1;         // the rows the correction dialog saw

    // The folder is built once per year and test process, then copied for each test.
    explicit Books(const std::string& name, int year_ = 2014) : EvKonyvek("berb_" + name, year_, template_folder(year_)) {
        if (year < 2013) titles_1112();
    }

    // The shipped master tables, the suspension codes and the books of the year, built once.
    static const fs::path& template_folder(int year) {
        shell::testing::EvSablon s;
        s.tablak = {"struct", "structt", "berstat", "szakedv14", "szakedv13", "berbea14", "berbea13",
                    "berbea12", "berbea11", "csalk12", "berszabaly", "jogcim2ebf", "napt2014",
                    "napt2013", "napt2012", "napt2011", "kieso09", "bevstr",
                    /* 2010 */ "berbea10", "szjas10", "napt2010"};
        // A year that opens as an earlier year's form has that year's books with its own
        // settings and calendar, as its row names them.
        if (const years::Ev* e = years::ev(year); e && e->berev == year) {
            const BerbProfile* p = berb_profile(*e);
            if (p && p->pages_year && p->pages_year != year)
                for (std::string t : {std::string(e->lista_beallitas), "napt" + std::to_string(year)})
                    if (std::find(s.tablak.begin(), s.tablak.end(), t) == s.tablak.end()) s.tablak.push_back(t);
        }
        s.mester_elott = [](const fs::path& t) {
            fill_blank_settings(t);
            // Suspension codes of the tests' own (the shipped table has none yet).
            auto k = table::Cursor::open((t / "kieso09.dbf").string());
            EXPECT_TRUE(k.ok());
            for (const char* code : {"21", "22", "23"})
                EXPECT_TRUE(k->append({{"kod", Value(std::string(code))}, {"megnev", Value(std::string("Teszt"))}}).ok());
        };
        s.mester_utan = [](const fs::path& t) {
            EXPECT_TRUE(jogcim_frissites(t).ok());
            // The books' client, whom the declarations the month form opens name as the employer.
            auto v = table::Cursor::open((t / "vallalk.dbf").string());
            EXPECT_TRUE(v.ok());
            EXPECT_TRUE(v->append({{"azonosito", Value(std::string("ABCD"))}, {"nev", Value(std::string("Teszt Kft."))},
                                   {"adoszam", Value(std::string("12345676-2-41"))}})
                            .ok());
        };
        return shell::testing::ev_sablon("berb_template", year, s);
    }

    std::string path(const std::string& rel) const { return (dir / rel).string(); }

    // The values the shipped settings of 2010, 2011 and 2012 leave blank, the tests' own (without them
    // the forms of those years do not open).
    static void fill_blank_settings(const fs::path& to) {
        const std::pair<const char*, std::vector<std::pair<const char*, int>>> fills[] = {
            {"berbea11.dbf", {{"tbebt", 3}, {"tbebp", 1}, {"ehoszaz", 27}, {"kkbjarsz", 13}, {"euszjnapi", 100},
                              {"euszjhavi", 3000}, {"oehok", 14}}},
            {"berbea12.dbf", {{"nyjfhat", 30000}}},
            {"berbea10.dbf", {{"ehoszaz", 27}, {"kkbjarsz", 13}, {"start1sz", 10}, {"start2sz", 20}, {"adojszaz", 17},
                              {"aodjmax", 15100}, {"tejadosz", 25}, {"oak1", 10}, {"oak2", 25}, {"oeak1", 10},
                              {"oeak2", 25}, {"ingak", 35}, {"oehok", 14}}},
        };
        for (const auto& [table, values] : fills) {
            auto c = table::Cursor::open((to / table).string());
            ASSERT_TRUE(c.ok());
            ASSERT_TRUE(c->go_top().ok());
            for (const auto& [f, v] : values) ASSERT_TRUE(c->set(f, Value(Decimal(v))).ok());
            ASSERT_TRUE(c->write_back().ok());
        }
    }

    // Pay titles of the books before 2013 (the master is shipped empty).
    void titles_1112() {
        auto c = table::Cursor::open((dir / "jogcim.dbf").string());
        ASSERT_TRUE(c.ok());
        const std::tuple<const char*, const char*, int, bool, bool> rows[] = {
            {"AB", "Alapbér", 1, false, false},       {"JU", "Jutalom", 2, false, false},
            {"LE", "Letiltás", 3, false, false},      {"PJ", "Pénzbeli juttatás", 4, true, false},
            {"TK", "Juttatás 27 % EHO-val", 5, false, true}, {"MB", "Megbízási díj", 6, false, false},
        };
        for (const auto& [k, n, jc, s16, s162] : rows)
            ASSERT_TRUE(c->append({{"jckod", Value(std::string(k))}, {"megnev", Value(std::string(n))},
                                   {"jc", Value(Decimal(jc))}, {"szja16", Value(s16)}, {"szja162", Value(s162)},
                                   {"szja25", Value(s16)}})
                            .ok());
    }

    // An employee on a monthly wage of 300 000, full-time, with the status of an ordinary
    // employee, entered before the year; `extra` overrides or adds fields.
    void employee(int sorsz, const table::FieldValues& extra = {}) {
        auto c = table::Cursor::open(table("alkalm"));
        ASSERT_TRUE(c.ok());
        table::FieldValues v = {{"sorsz", Value(Decimal(sorsz))},
                                {"nev", Value("Teszt Elek " + std::to_string(sorsz))},
                                {"torzsszam", Value("T" + std::to_string(sorsz))},
                                {"belepdat", Value(*Date::from_ymd(2010, 1, 1))},
                                {"alkstat", Value(std::string("NA"))},
                                {"jovtip", Value(Decimal(1))},
                                {"szfejtmod", Value(Decimal(1))},
                                {"alapber", Value(Decimal(300000))},
                                {"napiora", Value(Decimal(8))},
                                {"hetiora", Value(Decimal(40))},
                                {"kifmod", Value(Decimal(2))},
                                {"mnykod", Value(std::string("0000"))},
                                {"szakedvtip", Value(std::string("00"))},
                                {"alapszab", Value(Decimal(20))},
                                {"betegszab", Value(Decimal(15))}};
        ASSERT_TRUE(c->append(merged(std::move(v), extra)).ok());
    }

    Berb::Kornyezet env(shell::Prompter* p = nullptr) {
        BerbHivasok h;
        h.jelenlet = [this](const std::string& s, int, int, bool, const Allowances& a) {
            ++attendance_calls;
            attendance_available = a;
            return attendance_back.empty() ? s : attendance_back;
        };
        h.tavdijkorr = [this](table::Cursor& rows, const TavdijEmployee&, int, int, Decimal, Decimal fee) {
            correction_rows = 0;
            (void)rows.go_top();
            while (!rows.eof()) {
                ++correction_rows;
                (void)rows.skip();
            }
            return correction_fee.is_zero() ? fee : correction_fee;
        };
        h.urlap = [this](const std::string& form, const std::vector<Value>& args) {
            forms_opened.push_back(form);
            forms_args.push_back(args);
            return false;
        };
        h.jogcimkiv = [this](int) { return picked; };
        return Berb::Kornyezet{g, p ? *p : prompter, dir, std::move(h)};
    }

    // The form on employee `n`, month `month`, in `mode`.
    std::unique_ptr<Berb> open(int n, int month, int mode, shell::Prompter* p = nullptr) {
        g.n = n;
        g.honapx = month;
        auto b = Berb::open(year, mode, env(p));
        EXPECT_TRUE(b.ok()) << (b.ok() ? "" : b.error().message);
        return b.ok() ? std::move(*b) : nullptr;
    }

    // The stored records of a table (deleted ones left out) whose `key` is n.
    int count(const std::string& name, int n, std::optional<int> month = std::nullopt,
              const std::string& key = "sorsz") const {
        auto c = table::Cursor::open(table(name), table::OpenMode::ReadOnly);
        if (!c.ok()) return -1;
        int k = 0;
        (void)c->go_top();
        while (!c->eof()) {
            auto s = c->get(key);
            auto h = c->get("ho");
            const bool ours = s.ok() && s->as_decimal() == Decimal(n);
            const bool in_month = !month || (h.ok() && h->as_decimal() == Decimal(*month));
            if (ours && in_month) ++k;
            (void)c->skip();
        }
        return k;
    }

    // A field of the stored record of employee n and month `month`.
    Value stored(const std::string& name, int n, int month, const std::string& field) const {
        auto c = table::Cursor::open(table(name), table::OpenMode::ReadOnly);
        if (!c.ok()) return Value();
        (void)c->go_top();
        while (!c->eof()) {
            auto s = c->get("sorsz");
            auto h = c->get("ho");
            if (s.ok() && h.ok() && s->as_decimal() == Decimal(n) && h->as_decimal() == Decimal(month)) {
                auto v = c->get(field);
                return v.ok() ? *v : Value();
            }
            (void)c->skip();
        }
        return Value();
    }
};

inline Decimal D(long long v) { return Decimal(v); }

// A new month of employee n stored through the form, the given boxes typed first.
inline void store(Books& b, int n, int month, const std::vector<std::pair<std::string, Value>>& typed = {}) {
    auto f = b.open(n, month, 1);
    ASSERT_TRUE(f);
    for (const auto& [field, v] : typed) ASSERT_TRUE(f->type(field, v)) << field;
    ASSERT_TRUE(f->mentes());
}

// Starts `child` in a process of its own; wait_child gives its exit code.
inline pid_t in_child_async(const std::function<int()>& child) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) _exit(child());
    return pid;
}
inline int wait_child(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
// Runs `child` in a process of its own; its exit code.
inline int in_child(const std::function<int()>& child) { return wait_child(in_child_async(child)); }

// The base wage of the books' first employee as stored.
inline Decimal base_wage(const Books& b) {
    auto c = table::Cursor::open(b.table("alkalm"), table::OpenMode::ReadOnly);
    (void)c->go_top();
    return c->get("alapber")->as_decimal();
}

inline bool shown(const shell::ScriptedPrompter& p, std::string_view part) {
    for (const auto& s : p.shown)
        if (s.text.find(part) != std::string::npos) return true;
    return false;
}

// Saves a month in a child process `loops` times and kills it: in turn at each of the first
// `unit_steps` steps of the save's unit (platform/table/unit.h), then once at a random moment
// within `max_wait_us` of the child's word that it saves.
// `save` runs in the child: it opens and changes the month and calls `ready()` just before it
// saves, returning whether the save succeeded. `check` runs in the test after each kill (run, the
// step or -1 for a random moment) and returns whether the old save was kept; the loop stops at
// the first run that fails.
inline void kill_while_saving(int loops, int unit_steps, unsigned seed,
                              const std::function<bool(const std::function<void()>& ready)>& save,
                              const std::function<bool(int run, int step)>& check, int max_wait_us = 30000) {
    std::mt19937 rng(seed);
    int old_kept = 0, new_kept = 0;
    for (int i = 0; i < loops; ++i) {
        const int step = i % (unit_steps + 1) < unit_steps ? i % (unit_steps + 1) : -1;
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            ::close(ready[0]);
            if (step >= 0)
                table::testing::set_unit_step_hook([step](size_t at) {
                    if (at == size_t(step)) ::kill(::getpid(), SIGKILL);
                });
            const bool ok = save([&] {
                char c = 'y';
                (void)::write(ready[1], &c, 1);
            });
            _exit(ok ? 0 : 1);
        }
        ::close(ready[1]);
        char c;
        ASSERT_EQ(::read(ready[0], &c, 1), 1) << "the child could not open the month";
        ::close(ready[0]);
        if (step < 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % unsigned(max_wait_us)));
            ::kill(pid, SIGKILL);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (step >= 0) {
            ASSERT_TRUE(WIFSIGNALED(status)) << "not killed at step " << step;
        }
        const bool kept_old = check(i, step);
        if (::testing::Test::HasFailure()) return;  // the first broken run is enough
        (kept_old ? old_kept : new_kept)++;
    }
    // A kill at a unit step keeps the old month; a kill at a random moment lands where the clock
    // puts it (on a loaded machine after the save), so a save of no unit steps requires neither.
    if (unit_steps > 0) EXPECT_GT(old_kept, 0);
    std::printf("[ kill loop ] %d runs: %d kept the old month, %d the new\n", loops, old_kept, new_kept);
}

}  // namespace vexo::payroll::test
