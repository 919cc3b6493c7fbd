// bench-libs: ledvora_payroll_reference
// Leave figures on books of 5,000 employees and their twelve months (65,000 payroll records
// with the months 0, 60,000 income-line records):
//   - the leave summary of every employee, ours (each table read once) against a filtered scan
//     of the payroll and income-line tables for each employee, as the summary reads them;
//     the baseline runs over the first 100 employees and its figure is scaled to 5,000;
//   - one refill of the leave register (choosing an employee).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/adatmappa.h"
#include "payroll/reference/berszabnyilv.h"
#include "payroll/reference/berszabossz.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"

using namespace vexo;
using namespace vexo::payroll;
namespace fs = std::filesystem;

namespace {

constexpr int kEmployees = 5000;
constexpr int kBaseline = 100;

std::string two(int i) { return std::string{char('0' + i / 10), char('0' + i % 10)}; }

const fs::path& books() {
    static const fs::path dir = [] {
        const fs::path d = bench::sajat_mappa("bench_leave");
        auto must = [](const Status& s) {
            if (!s.ok()) std::abort();
        };
        must(table::create_table((d / "alkalm.dbf").string(),
                                 {{"sorsz", 'N', 10}, {"nev", 'C', 30}, {"torzsszam", 'C', 12}, {"adoazon", 'C', 10},
                                  {"jovtip", 'N', 2}, {"kilepdat", 'D', 8}, {"alapszab", 'N', 3}, {"gyszab", 'N', 3},
                                  {"tanszab", 'N', 3}, {"rendszab", 'N', 3}, {"betegszab", 'N', 3},
                                  {"fizszabo", 'N', 5}, {"betegszabo", 'N', 3}}));
        std::vector<table::FieldDef> ber = {{"sorsz", 'N', 10}, {"ho", 'N', 2}, {"jelenlet", 'C', 31},
                                            {"nemtnap", 'N', 3}, {"bszn", 'N', 3}};
        must(table::create_table((d / "ber10.dbf").string(), ber));
        std::vector<table::FieldDef> jov = {{"sorsz", 'N', 10}, {"ho", 'N', 2}};
        for (int i = 1; i <= 10; ++i) {
            jov.push_back({"jc" + two(i), 'C', 2});
            jov.push_back({"ora" + two(i), 'N', 6, 2});
        }
        must(table::create_table((d / "berjov.dbf").string(), jov));
        auto a = table::Cursor::open((d / "alkalm.dbf").string(), table::OpenMode::Exclusive);
        auto b = table::Cursor::open((d / "ber10.dbf").string(), table::OpenMode::Exclusive);
        auto j = table::Cursor::open((d / "berjov.dbf").string(), table::OpenMode::Exclusive);
        if (!a || !b || !j) std::abort();
        const std::string month = "XXXXXMMSSXXXXMMXXXXXMMXXBXXMMXX";
        for (int e = 1; e <= kEmployees; ++e) {
            must(a->append({{"sorsz", Value(Decimal(e))}, {"nev", Value("Dolgozó " + std::to_string(e))},
                            {"torzsszam", Value(std::to_string(10000 + e))}, {"jovtip", Value(Decimal(1))},
                            {"alapszab", Value(Decimal(25))}, {"betegszab", Value(Decimal(15))},
                            {"fizszabo", Value(Decimal(200))}, {"betegszabo", Value(Decimal(120))}}));
            for (int m = 0; m <= 12; ++m)
                must(b->append({{"sorsz", Value(Decimal(e))}, {"ho", Value(Decimal(m))}, {"jelenlet", Value(month)},
                                {"nemtnap", Value(Decimal(2))}, {"bszn", Value(Decimal(1))}}));
            for (int m = 1; m <= 12; ++m)
                must(j->append({{"sorsz", Value(Decimal(e))}, {"ho", Value(Decimal(m))}, {"jc01", Value("LM")},
                                {"ora01", Value(Decimal(152))}, {"jc02", Value("FS")}, {"ora02", Value(Decimal(16))},
                                {"jc03", Value("BS")}, {"ora03", Value(Decimal(8))}}));
        }
        return d;
    }();
    return dir;
}

Date today() { return *Date::from_ymd(2014, 6, 30); }

// Ours: every table read once, the rows built from the maps.
void BM_LeaveSummary(benchmark::State& state) {
    const fs::path& d = books();
    for (auto _ : state) {
        auto s = Berszabossz::open(d, d, 2014, today());
        if (!s || (*s)->rows().size() != size_t(kEmployees)) state.SkipWithError("wrong rows");
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_LeaveSummary)->Unit(benchmark::kMillisecond)->Iterations(3);

// The plain way: for each employee a filtered scan of the payroll table and of the income lines.
void BM_LeaveSummaryFilteredScan(benchmark::State& state) {
    const fs::path& d = books();
    for (auto _ : state) {
        auto ber = table::Cursor::open((d / "ber10.dbf").string(), table::OpenMode::ReadOnly);
        auto jov = table::Cursor::open((d / "berjov.dbf").string(), table::OpenMode::ReadOnly);
        if (!ber || !jov) state.SkipWithError("open");
        Decimal total(0);
        for (int e = 1; e <= kBaseline; ++e) {
            Decimal key(e);
            auto mine = [&](const table::Record& r) {
                auto v = r.get("sorsz");
                return v && v->as_decimal() == key;
            };
            ber->set_filter(mine);
            (void)ber->go_top();
            while (!ber->eof()) {
                total += ber->get("nemtnap")->as_decimal();
                (void)ber->skip();
            }
            jov->set_filter(mine);
            (void)jov->go_top();
            while (!jov->eof()) {
                total += jov->get("ora02")->as_decimal();
                (void)jov->skip();
            }
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["employees"] = kBaseline;
}
BENCHMARK(BM_LeaveSummaryFilteredScan)->Unit(benchmark::kMillisecond)->Iterations(1);

// One refill of the leave register: another employee chosen.
void BM_LeaveRegisterRefill(benchmark::State& state) {
    const fs::path& d = books();
    auto r = Berszabnyilv::open(d, d, 2014);
    if (!r) {
        state.SkipWithError("open");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        (*r)->select(i++ % kEmployees);
        benchmark::DoNotOptimize((*r)->list().size());
    }
}
BENCHMARK(BM_LeaveRegisterRefill)->Unit(benchmark::kMicrosecond);

// Opening the leave register (its tables read once).
void BM_LeaveRegisterOpen(benchmark::State& state) {
    const fs::path& d = books();
    for (auto _ : state) {
        auto r = Berszabnyilv::open(d, d, 2014);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_LeaveRegisterOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
