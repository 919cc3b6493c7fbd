#pragma once
// The measures every payroll month benchmark takes, whatever year its books are of: opening a
// month again and again, a keystroke's rerun, and the employee's stored months read by a filtered
// scan the way the form's steps would read them; and a year's books with those measures
// registered under its year (berb_meresek).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/berbmappa.h"
#include "payroll/month/berb.h"
#include "platform/table/cursor.h"

namespace vexo::bench {

// Month `month` of `year` for employee `employee` (mode 1 new, 2 change); a refusal skips the
// benchmark with its message and gives nothing.
template <typename Folder>
std::unique_ptr<payroll::Berb> berb_nyit(benchmark::State& state, Folder& f, int year, int month, int mode,
                                         int employee) {
    f.g.n = employee;
    f.g.honapx = month;
    auto m = payroll::Berb::open(year, mode, f.env());
    if (!m.ok()) {
        state.SkipWithError(m.error().message.c_str());
        return nullptr;
    }
    return std::move(*m);
}

// Opening the month and leaving it unsaved, once per iteration.
template <typename Folder>
void berb_nyitasok(benchmark::State& state, Folder& f, int year, int month, int mode, int employee) {
    for (auto _ : state) {
        auto m = berb_nyit(state, f, year, month, mode, employee);
        if (!m) return;
        m->megsem();
    }
}

// One keystroke in the pay of the days: the chain from the bases reruns.
inline void berb_gepel(payroll::Berb& m, int& typed) {
    benchmark::DoNotOptimize(m.type("alapber", Value(Decimal(200000 + (typed++ % 1000)))));
}

// The keystroke, once per iteration, on month 12 opened new.
template <typename Folder>
void berb_leutesek(benchmark::State& state, Folder& f, int year, int employee) {
    auto m = berb_nyit(state, f, year, 12, 1, employee);
    if (!m) return;
    int typed = 0;
    for (auto _ : state) berb_gepel(*m, typed);
    m->megsem();
}

// A read-only cursor over a payroll table filtered to one employee's records (`key` their number).
inline table::Cursor dolgozo_szurve(const std::string& path, int employee, const char* key = "sorsz") {
    auto c = table::Cursor::open(path, table::OpenMode::ReadOnly);
    if (!c) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), c.error().message.c_str());
        std::exit(1);
    }
    const int field = c->field_index(key);
    c->set_filter([field, employee](const table::Record& r) { return r.get(field)->as_decimal() == Decimal(employee); });
    return std::move(*c);
}

// What a scan adds of a record's field: a number its value; a text the count of the letters of
// `betuk` in it (the attendance's absent days; "" nothing).
inline Decimal mezo_erteke(const table::Cursor& c, const char* field, std::string_view betuk) {
    auto v = c.get(field);
    if (!v) return Decimal();
    if (v->is_numeric()) return v->as_decimal();
    int64_t n = 0;
    if (v->is_text() && !betuk.empty())
        for (char ch : v->text()) n += betuk.find(ch) != std::string_view::npos;
    return Decimal(n);
}

// The keystroke of berb_leutesek, the employee's stored months in `tabla` read again before it by
// a filtered scan per group of fields: the way the form's steps would read the year at every
// rerun (the form reads them once, when the month opens).
template <typename Folder>
void berb_leutesek_szurve(benchmark::State& state, Folder& f, int year, int employee, const char* tabla,
                          const std::vector<std::vector<const char*>>& csoportok, std::string_view betuk = "") {
    auto m = berb_nyit(state, f, year, 12, 1, employee);
    if (!m) return;
    auto ber1 = dolgozo_szurve(f.table(tabla), employee);
    int typed = 0;
    for (auto _ : state) {
        for (const auto& fields : csoportok) {
            Decimal sum;
            (void)ber1.go_top();
            while (!ber1.eof()) {
                for (const char* fld : fields) sum += mezo_erteke(ber1, fld, betuk);
                (void)ber1.skip();
            }
            benchmark::DoNotOptimize(sum);
        }
        berb_gepel(*m, typed);
    }
    m->megsem();
}

// The measures of a year's books, registered as "BM_<ev>_OpenMonth12New",
// "BM_<ev>_OpenMonth11Change" (when `valtoztatas`), "BM_<ev>_KeystrokeFromTheBases" and
// "BM_<ev>_<szures>" (the keystroke after the filtered scans of `tabla`, a scan per group of
// `csoportok`, `betuk` the attendance letters counted); the books are made at the first run.
struct BerbMeresek {
    std::function<BerbLeiras()> leiras;
    int ev = 0;
    int dolgozo = 500;  // the employee opened, in the middle of the tables
    bool valtoztatas = true;
    const char* tabla = "ber10";
    std::vector<std::vector<const char*>> csoportok;
    std::string betuk;
    std::string szures = "KeystrokeScanningPerStep";
};

// Registers the measures; gives the books, for the year's further measures.
inline std::function<BerbMappa&()> berb_meresek(BerbMeresek m) {
    auto konyvek = std::make_shared<std::unique_ptr<BerbMappa>>();
    std::function<BerbMappa&()> mappa = [leiras = std::move(m.leiras), konyvek]() -> BerbMappa& {
        if (!*konyvek) *konyvek = std::make_unique<BerbMappa>(leiras());
        return **konyvek;
    };
    const std::string elo = "BM_" + std::to_string(m.ev) + "_";
    const int ev = m.ev, d = m.dolgozo;
    benchmark::RegisterBenchmark((elo + "OpenMonth12New").c_str(), [=](benchmark::State& s) {
        berb_nyitasok(s, mappa(), ev, 12, 1, d);
    })->Unit(benchmark::kMillisecond);
    if (m.valtoztatas)
        benchmark::RegisterBenchmark((elo + "OpenMonth11Change").c_str(), [=](benchmark::State& s) {
            berb_nyitasok(s, mappa(), ev, 11, 2, d);
        })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((elo + "KeystrokeFromTheBases").c_str(), [=](benchmark::State& s) {
        berb_leutesek(s, mappa(), ev, d);
    })->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
    benchmark::RegisterBenchmark((elo + m.szures).c_str(), [=](benchmark::State& s) {
        berb_leutesek_szurve(s, mappa(), ev, d, m.tabla, m.csoportok, m.betuk);
    })->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
    return mappa;
}

}  // namespace vexo::bench
