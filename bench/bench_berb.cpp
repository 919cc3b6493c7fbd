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
// bench-libs: ledvora_payroll_month
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>

#include "bench/berbmeres.h"
#include "bench/berbmappa.h"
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
BerbLeiras leiras() {
    BerbLeiras l = bench::berb_leiras(
        "bench_berb", 2014,
        {"berstat", "szakedv14", "berbea14", "csalk12", "berszabaly", "jogcim2ebf", "napt2014", "kieso09"}, kEmployees);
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
    l.tolt_utan = [](bench::BerbMappa& f) {
        auto j = table::Cursor::open(f.table("berjov"));
        auto t = table::Cursor::open(f.table("tavdijkorr"));
        if (!j || !t) std::exit(1);
        for (int e = 1; e <= kEmployees; ++e) {
            for (int m = 7; m <= 12; ++m)
                must(t->append({{"sorsz", Value(Decimal(e))}, {"evhonap", Value("2013" + two(m))},
                                {"oledora", Value(Decimal(168))}}),
                     "correction");
            for (int m = 1; m <= 12; ++m)
                must(t->append({{"sorsz", Value(Decimal(e))}, {"evhonap", Value("2014" + two(m))}}), "correction");
        }
        for (int m = 1; m <= kMonths; ++m)
            for (int e = 1; e <= kEmployees; ++e)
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

}  // namespace

BENCHMARK(BM_OpenMonth11Change)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMonth11ChangeWithWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMonth12New)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMonth12NewWithWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadsByTag)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadsByFilter)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
