// The payroll month form on books of 1,000 employees and their eleven months.
//
// 2012 books (11,000 payroll records, 2,000 suspension periods; the year's form keeps its lines
// on the record):
//   - opening month 12 as a new month (the whole chain) and month 11 to change it: each under
//     200 ms;
//   - a keystroke's rerun from the bases (a typed amount of the income page): under 1 ms;
//   - the same keystroke the way each step would read the year: the employee's stored months
//     scanned, filtered, for the supplement's sums and again for the pension ceiling, at every
//     rerun (ours reads them once, when the month opens).
//
// 2014 books (11,000 payroll and income-line records, 18,000 absence-fee correction rows, 2,000
// suspension periods):
//   - opening month 11 to change it (mode 2) and month 12 as a new month (mode 1, the whole
//     chain included), model and window (offscreen): each under 200 ms;
//   - the reads of an opening, ours (the employee's records through the `sorsz` tags) against
//     filtered scans of the whole tables (`ber1`, `berjov1`, `tavdijkorr`, `kiesoido`
//     filtered to the employee and read to the end, the leave sums over `ber1`).
//
// The opening against the size of the books (BM_2014_OpeningBySize, its own books of 1,250,
// 5,000 and 20,000 employees, the sizes taking turns in the same run): month 11 opened to
// change it, warm (the tables' tags kept by the process from the opening before), right after
// the process's own save of that month ("saved"), and right after another process saved one
// employee's month ("other"); in a run of new months, each employee's month 12 opened new right
// after the process saved the one before as a new record ("new"); and the first opening of a
// process, in a process of its own ("first"). Each 20,000 figure at most 1.3 x the 1,250 one
// (medians).
// bench-libs: ledvora_payroll_month
#include <benchmark/benchmark.h>
#include <time.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "bench/berbmeres.h"
#include "bench/berbmappa.h"
#include "bench/kozepertek.h"
#include "bench/berkonyvek.h"
#include "bench/qtapp.h"
#include "payrollcore/codes/jogcim.h"
#include "payroll/month/berb.h"
#include "payroll/month/berb_view.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "platform/table/table.h"
#include "shell/bovito.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/shipped.h"

using namespace vexo;
using namespace vexo::payroll;
namespace fs = std::filesystem;

namespace {

const int kEmployees = bench::dolgozok(1000);
constexpr int kMonths = 11;
constexpr int kEmployee = 500;  // the employee opened, in the middle of the tables

using bench::BerbLeiras;
using bench::must;

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The 2014 books: the income lines beside each month and the absence-fee correction rows of the
// employee's months from July 2013.
BerbLeiras leiras(int employees = kEmployees, const char* name = "bench_berb") {
    BerbLeiras l = bench::berb_leiras(
        name, 2014,
        {"berstat", "szakedv14", "berbea14", "csalk12", "berszabaly", "jogcim2ebf", "napt2014", "kieso09"}, employees);
    l.konyvek.master_utan = [](const fs::path& d) { return jogcim_frissites(d); };
    l.belepdat = *Date::from_ymd(2010, 1, 4);
    l.jelenlet = "MMXXXXXMMXXXXXMMXXXXXMMXXXXXMMX";
    l.dolgozo = [](table::FieldValues& v, int e) {
        v.insert(v.end(), {{"torzsszam", Value(std::to_string(10000 + e))}, {"jovtip", Value(Decimal(1))},
                           {"szfejtmod", Value(Decimal(e % 3 + 1))}, {"napiora", Value(Decimal(8))},
                           {"hetiora", Value(Decimal(40))}, {"mnykod", Value(std::string("0000"))},
                           {"szakedvtip", Value(std::string("00"))}, {"alapszab", Value(Decimal(25))},
                           {"betegszab", Value(Decimal(15))}});
    };
    l.honap = [](table::FieldValues& v, int, int) {
        v.insert(v.end(), {{"ledolgnap", Value(Decimal(21))}, {"alapszab", Value(Decimal(1))},
                           {"oraoszto", Value(Decimal(168))}, {"kifiz", Value(Decimal(196500))},
                           {"mnykod", Value(std::string("0000"))}, {"szakedvkod", Value(std::string("00"))}});
    };
    l.tolt_utan = [employees](bench::BerbMappa& f) {
        auto j = table::Cursor::open(f.table("berjov"));
        auto t = table::Cursor::open(f.table("tavdijkorr"));
        if (!j || !t) std::exit(1);
        for (int e = 1; e <= employees; ++e) {
            for (int m = 7; m <= 12; ++m)
                must(t->append({{"sorsz", Value(Decimal(e))}, {"evhonap", Value("2013" + two(m))},
                                {"oledora", Value(Decimal(168))}}),
                     "correction");
            for (int m = 1; m <= 12; ++m)
                must(t->append({{"sorsz", Value(Decimal(e))}, {"evhonap", Value("2014" + two(m))}}), "correction");
        }
        for (int m = 1; m <= kMonths; ++m)
            for (int e = 1; e <= employees; ++e)
                must(j->append({{"sorsz", Value(Decimal(e))}, {"ho", Value(Decimal(m))}, {"besorber", Value(Decimal(300000))},
                                {"jc01", Value(std::string("LM"))}, {"jcn01", Value(std::string("Ledolgozott idő bére"))},
                                {"jovtip01", Value(std::string("RJ"))}, {"ora01", Value(Decimal(168))},
                                {"nap01", Value(Decimal(21))}, {"jov01", Value(Decimal(300000))}}),
                     "lines");
    };
    return l;
}

using Folder = bench::BerbMappa;

Folder& folder() {
    static Folder f(leiras());
    return f;
}

// ---- 2012 ----

BerbLeiras leiras_2012() {
    BerbLeiras l = bench::berb_leiras("bench_berb2012", 2012,
                                      {"berstat", "berbea12", "berszabaly", "napt2012", "kieso09"}, kEmployees);
    l.belepdat = *Date::from_ymd(2010, 1, 4);
    l.jelenlet = "MXXXXXMMXXXXXMMXXXXXMMXXXXXMMXX";
    // The settings the shipped table leaves blank: the benchmark's own.
    l.mappa_utan = [](const fs::path& dir) { bench::beallitasok(dir / "berbea12.dbf", {{"nyjfhat", 30000}}); };
    l.dolgozo = [](table::FieldValues& v, int e) {
        v.insert(v.end(), {{"szjamod", Value(Decimal(e % 3 + 1))}, {"mnykod", Value(std::string("0000"))},
                           {"alapszab", Value(Decimal(25))}, {"betegszab", Value(Decimal(15))}});
    };
    l.honap = [](table::FieldValues& v, int, int) {
        v.insert(v.end(), {{"ledolgnap", Value(Decimal(22))}, {"alapszab", Value(Decimal(1))},
                           {"ovadoalap", Value(Decimal(300000))}, {"aaakieg", Value(Decimal(6000))},
                           {"adoakieg", Value(Decimal(1620))}, {"anyugjar", Value(Decimal(300000))},
                           {"kifiz", Value(Decimal(196500))}, {"mnykod", Value(std::string("0000"))}});
    };
    return l;
}

// A keystroke in the pay of the days: the chain from the bases, as the form runs it; then the
// same keystroke, each step reading the year's stored months again: the employee's records
// filtered out of the whole payroll table for the bases step's sums (the supplement's) and the
// contributions step's (the pension ceiling).
const auto registered2012 = bench::berb_meresek(
    {.leiras = leiras_2012,
     .ev = 2012,
     .dolgozo = kEmployee,
     .csoportok = {{"ovadoalap", "aaakieg", "adoakieg"}, {"anyugjar", "amnyugjar"}}});

void open_form(benchmark::State& state, int month, int mode, bool window) {
    Folder& f = folder();
    if (window) bench::qt_app();
    for (auto _ : state) {
        auto m = bench::berb_nyit(state, f, 2014, month, mode, kEmployee);
        if (!m) return;
        if (window) {
            berb form(*m);
            form.show();
            QApplication::processEvents();
            benchmark::DoNotOptimize(form.isVisible());
        }
        m->megsem();
    }
}

void BM_OpenMonth11Change(benchmark::State& s) { open_form(s, 11, 2, false); }
void BM_OpenMonth11ChangeWithWindow(benchmark::State& s) { open_form(s, 11, 2, true); }
void BM_OpenMonth12New(benchmark::State& s) { open_form(s, 12, 1, false); }
void BM_OpenMonth12NewWithWindow(benchmark::State& s) { open_form(s, 12, 1, true); }

// The reads an opening makes through the tags: the employee's payroll records (the leave sums
// and the latest month), the correction rows and the suspension periods.
void BM_ReadsByTag(benchmark::State& state) {
    Folder& f = folder();
    auto b = table::Cursor::open(f.table("ber10"), table::OpenMode::ReadOnly);
    auto t = table::Cursor::open(f.table("tavdijkorr"), table::OpenMode::ReadOnly);
    must(b->set_order("sorsz"), "tag");
    must(t->set_order("sorsz"), "tag");
    for (auto _ : state) {
        Decimal leave;
        for (table::Cursor* c : {&*b, &*t}) {
            (void)c->seek(Value(Decimal(kEmployee)), table::Match::Exact);
            while (!c->eof() && c->get("sorsz")->as_decimal() == Decimal(kEmployee)) {
                if (c == &*b) leave += c->get("alapszab")->as_decimal();
                (void)c->skip();
            }
        }
        benchmark::DoNotOptimize(leave);
    }
}

// The same reads as filtered scans: each table filtered to the employee and read to its end.
void BM_ReadsByFilter(benchmark::State& state) {
    Folder& f = folder();
    std::vector<table::Cursor> cs;
    for (const char* t : {"ber10", "berjov", "tavdijkorr", "kiesoido"})
        cs.push_back(bench::dolgozo_szurve(f.table(t), kEmployee, std::string(t) == "kiesoido" ? "azonosito" : "sorsz"));
    for (auto _ : state) {
        Decimal leave;
        for (auto& c : cs) {
            (void)c.go_top();
            while (!c.eof()) {
                if (&c == &cs[0]) leave += c.get("alapszab")->as_decimal();
                (void)c.skip();
            }
        }
        // The leave sums read the payroll records once more.
        (void)cs[0].go_top();
        while (!cs[0].eof()) {
            leave += cs[0].get("bszn")->as_decimal();
            (void)cs[0].skip();
        }
        benchmark::DoNotOptimize(leave);
    }
}

double ms_since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

double cpu_ms() {
    timespec t;
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000 + double(t.tv_nsec) / 1e6;
}

// The wall and processor milliseconds of month 11 of the middle employee opened to change it and
// left.
std::pair<double, double> timed_opening(benchmark::State& state, Folder& f, int employee) {
    const auto t = std::chrono::steady_clock::now();
    const double c = cpu_ms();
    auto m = bench::berb_nyit(state, f, 2014, 11, 2, employee);
    if (!m) return {0, 0};
    m->megsem();
    return {ms_since(t), cpu_ms() - c};
}

// Month `month` of the employee opened (mode 1 new, 2 to change it), an amount typed and saved.
bool saved_month(benchmark::State& state, Folder& f, int month, int mode, int employee, int amount) {
    auto m = bench::berb_nyit(state, f, 2014, month, mode, employee);
    if (!m) return false;
    (void)m->type("alapber", Value(Decimal(amount)));
    if (m->mentes()) return true;
    state.SkipWithError("the month was not saved");
    return false;
}

// The first opening of a process: this program started again on the books (`--first-opening
// <folder> <employee>`), which opens month 11 once and writes its milliseconds.
double first_opening(benchmark::State& state, const fs::path& dir, int employee) {
    const std::string cmd = "/proc/" + std::to_string(::getpid()) + "/exe --first-opening '" + dir.string() + "' " +
                            std::to_string(employee);
    FILE* p = ::popen(cmd.c_str(), "r");
    double ms = -1;
    if (p) {
        if (std::fscanf(p, "%lf", &ms) != 1) ms = -1;
        if (::pclose(p) != 0) ms = -1;
    }
    if (ms < 0) state.SkipWithError("the first opening in a process of its own failed");
    return ms;
}

int first_opening_main(const char* dir, int employee) {
    bench::BerMappa f(dir, "ABCD2014", 2014);
    f.g.n = employee;
    f.g.honapx = 11;
    const auto t = std::chrono::steady_clock::now();
    auto m = payroll::Berb::open(2014, 2, payroll::Berb::Kornyezet{f.g, f.prompter, f.dir, {}});
    if (!m.ok()) return 1;
    (*m)->megsem();
    std::printf("%f\n", ms_since(t));
    return 0;
}

// The opening of month 11 against the books' size. The sizes take turns in ten short rounds, so
// that a while of the machine's load (other programs on it slow every opening of that while
// alike) falls on each size alike; the process keeps the tags of a few tables only, so the first
// openings of a size's turn, which build them, are left out of the warm ones and of the run of
// new months. Counters: the medians per size, wall clock ("warm_1250" ...) and processor time
// ("warm_cpu_1250" ...), and the 20,000 figures over the 1,250 ones ("..._ratio").
void BM_2014_OpeningBySize(benchmark::State& state) {
    constexpr int kSizes[] = {1250, 5000, 20000};
    std::map<int, std::unique_ptr<Folder>> books;
    for (int n : kSizes) books[n] = std::make_unique<Folder>(leiras(n, ("bench_berb_" + std::to_string(n)).c_str()));
    std::map<std::string, std::map<int, std::vector<double>>> t;
    for (auto _ : state) {
        for (int round = 0; round < 10; ++round)
            for (int n : kSizes) {
                Folder& f = *books[n];
                const int employee = n / 2;
                for (int i = 0; i < 8; ++i) {
                    const auto [w, c] = timed_opening(state, f, employee);
                    if (i < 2) continue;  // the tags built again after the other sizes' turns
                    t["warm"][n].push_back(w);
                    t["warm_cpu"][n].push_back(c);
                }
                for (int i = 0; i < 4; ++i) {
                    if (!saved_month(state, f, 11, 2, employee, 300000 + round * 10 + i)) return;
                    const auto [w, c] = timed_opening(state, f, employee);
                    t["saved"][n].push_back(w);
                    t["saved_cpu"][n].push_back(c);
                }
                // A run of new months: month 12 of the employees after the middle one, each saved
                // as a new record, the opening of the next one timed.
                for (int i = 0; i < 5; ++i) {
                    const int e = employee + 1 + round * 5 + i;
                    const auto tw = std::chrono::steady_clock::now();
                    const double tc = cpu_ms();
                    auto m = bench::berb_nyit(state, f, 2014, 12, 1, e);
                    if (!m) return;
                    const double w = ms_since(tw), c = cpu_ms() - tc;
                    (void)m->type("alapber", Value(Decimal(310000 + i)));
                    if (!m->mentes()) {
                        state.SkipWithError("the new month was not saved");
                        return;
                    }
                    if (i == 0) continue;  // after the other sizes' turns
                    t["new"][n].push_back(w);
                    t["new_cpu"][n].push_back(c);
                }
                // Another process saves one employee's month 11; this one opens the middle one's.
                for (int i = 0; i < 2; ++i) {
                    std::fflush(nullptr);
                    const pid_t pid = ::fork();
                    if (pid == 0) _exit(saved_month(state, f, 11, 2, employee - 1 - i, 320000 + round * 10 + i) ? 0 : 1);
                    int status = 0;
                    ::waitpid(pid, &status, 0);
                    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                        state.SkipWithError("the other process did not save");
                        return;
                    }
                    const auto [w, c] = timed_opening(state, f, employee);
                    t["other"][n].push_back(w);
                    t["other_cpu"][n].push_back(c);
                }
                t["first"][n].push_back(first_opening(state, f.dir, employee));
            }
    }
    for (auto& [name, by_size] : t) {
        for (int n : kSizes) state.counters[name + "_" + std::to_string(n)] = bench::kozepertek(by_size[n]);
        state.counters[name + "_ratio"] = bench::kozepertek(by_size[20000]) / bench::kozepertek(by_size[1250]);
    }
}

}  // namespace

BENCHMARK(BM_2014_OpeningBySize)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenMonth11Change)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMonth11ChangeWithWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMonth12New)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMonth12NewWithWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadsByTag)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadsByFilter)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--first-opening") == 0) return first_opening_main(argv[2], std::atoi(argv[3]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
