// The payroll entry screen on books of 5,000 employees and their twelve months (60,000 payroll
// records, interleaved month by month as a year fills them):
//   - opening the screen to the first employee's months (model, and the window offscreen): under
//     300 ms;
//   - a selection (another employee's months and buttons) and a search keystroke: under 5 ms;
//   - the baseline: the same selection as a filter over the whole payroll table read to the
//     end, and the list filter applied by re-reading the employee table with a table filter.
// bench-libs: ledvora_payroll_entry
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>

#include "bench/qtapp.h"
#include "bench/berkonyvek.h"
#include "payroll/entry/berbev.h"
#include "payroll/entry/berbev_view.h"
#include "platform/table/cursor.h"
#include "platform/table/table.h"
#include "shell/bovito.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/shipped.h"

using namespace vexo;
using namespace vexo::payroll::entry;
namespace fs = std::filesystem;

namespace {

constexpr int kEmployees = 5000;

using bench::must;

struct Folder : bench::BerMappa {
    Folder() : BerMappa({.nev = "bench_berbev", .ktar = "ABCD2014", .tablak = {"kieso09"}}, 2014) {
        auto a = table::Cursor::open(table("alkalm"));
        auto b = table::Cursor::open(table("ber10"));
        if (!a || !b) std::exit(1);
        for (int e = 1; e <= kEmployees; ++e)
            must(a->append({{"sorsz", Value(Decimal(e))},
                            {"nev", Value("Dolgozó " + std::to_string(100000 + (e * 7919) % kEmployees))},
                            {"torzsszam", Value(std::to_string(10000 + e))},
                            {"alkmin", Value(std::string(e % 50 == 0 ? "60" : "10"))},
                            {"belepdat", Value(*Date::from_ymd(2010, 1, 4))}}),
                 "employee");
        for (int m = 1; m <= 12; ++m)
            for (int e = 1; e <= kEmployees; ++e)
                must(b->append({{"sorsz", Value(Decimal(e))},
                                {"ho", Value(Decimal(m))},
                                {"honev", Value(std::string("hónap"))},
                                {"bruttober", Value(Decimal(300000))},
                                {"kifiz", Value(Decimal(196500))}}),
                     "month");
    }

    Berbev::Kornyezet env() {
        return Berbev::Kornyezet{g, prompter, dir, *Date::from_ymd(2014, 6, 30), {}, {}, {}};
    }
};

Folder& folder() {
    static Folder f;
    return f;
}

// The records a cursor passes, read from the top to the end as a list re-read would.
int vegig(table::Cursor& c) {
    int n = 0;
    for ((void)c.go_top(); !c.eof(); (void)c.skip()) ++n;
    return n;
}

void open_screen(benchmark::State& state, bool window) {
    Folder& f = folder();
    if (window) bench::qt_app();
    for (auto _ : state) {
        auto m = Berbev::open(berbev09(), f.env());
        if (!m.ok()) {
            state.SkipWithError(m.error().message.c_str());
            return;
        }
        benchmark::DoNotOptimize((*m)->honapok().size());
        if (window) {
            berbev form(**m);
            form.show();
            QApplication::processEvents();
            benchmark::DoNotOptimize(form.isVisible());
        }
    }
}
void BM_OpenToTheFirstEmployeesMonths(benchmark::State& s) { open_screen(s, false); }
void BM_OpenWithWindow(benchmark::State& s) { open_screen(s, true); }

void BM_SelectAnEmployee(benchmark::State& state) {
    auto m = Berbev::open(berbev09(), folder().env());
    if (!m.ok()) return state.SkipWithError(m.error().message.c_str());
    int row = 0;
    for (auto _ : state) {
        row = (row + 997) % (*m)->lista().sorok();
        (*m)->valaszt(row);
        benchmark::DoNotOptimize((*m)->honapok().size());
    }
}

void BM_SearchKeystroke(benchmark::State& state) {
    auto m = Berbev::open(berbev09(), folder().env());
    if (!m.ok()) return state.SkipWithError(m.error().message.c_str());
    const char* texts[] = {"D", "Do", "Dolgozó 1", "Dolgozó 10", "Dolgozó 102", "Dolgozó 1024"};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize((*m)->keres(texts[i]));
        i = (i + 1) % 6;
    }
}

// The baseline of a selection: the payroll table filtered to the employee and read to the end.
void BM_BaselineSelectionByTableFilter(benchmark::State& state) {
    auto b = table::Cursor::open(folder().table("ber10"), table::OpenMode::ReadOnly);
    if (!b.ok()) return state.SkipWithError(b.error().message.c_str());
    (void)b->set_order("ho");
    int e = 1;
    for (auto _ : state) {
        e = (e + 997) % kEmployees + 1;
        const Decimal key(e);
        b->set_filter([&](const table::Record& r) {
            auto v = r.get("sorsz");
            return v && v->as_decimal() == key;
        });
        benchmark::DoNotOptimize(vegig(*b));
    }
}

// The baseline of a filter change: the employee table in name order under a table filter, read
// to the end as a list re-read would.
void BM_BaselineListFilterByTableFilter(benchmark::State& state) {
    auto a = table::Cursor::open(folder().table("alkalm"), table::OpenMode::ReadOnly);
    if (!a.ok()) return state.SkipWithError(a.error().message.c_str());
    (void)a->set_order("nev");
    a->set_filter([](const table::Record& r) {
        auto v = r.get("alkmin");
        return !(v && v->is_text() && v->text() == "60");
    });
    for (auto _ : state) {
        benchmark::DoNotOptimize(vegig(*a));
    }
}

void BM_ListFilterChange(benchmark::State& state) {
    auto m = Berbev::open(berbev09(), folder().env());
    if (!m.ok()) return state.SkipWithError(m.error().message.c_str());
    bool on = false;
    for (auto _ : state) {
        on = !on;
        (*m)->set_szuro({on, false, ""});
        benchmark::DoNotOptimize((*m)->lista().sorok());
    }
}

}  // namespace

BENCHMARK(BM_OpenToTheFirstEmployeesMonths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWithWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAnEmployee)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineSelectionByTableFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFilterChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineListFilterByTableFilter)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
