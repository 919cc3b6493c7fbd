// bench-libs: ledvora_payroll_loader ledvora_shell
// The payroll computation against its targets:
//   - 1,000 employees' months (monthly and hourly wages, company members, START cards,
//     benefits and family allowances) with the rules loaded once, the inputs read from their
//     tables and the results appended to a temporary table: under 1 second;
//   - a keystroke in an income line, which reruns the chain from the bases: median under
//     1 millisecond;
// each against the way of reading the settings, the status and the pay titles from their
// tables at every step of the chain.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench/adatmappa.h"
#include "payrollcore/computation/chain.h"
#include "payrollcore/computation/entries.h"
#include "payrollcore/loader/loader.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "shell/shipped.h"

using namespace vexo;
using namespace vexo::payroll;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kEmployees = 1000;
constexpr const char* kKev = "2014";

using bench::must;

std::vector<table::FieldDef> employee_defs() {
    std::vector<table::FieldDef> d;
#define X(f) d.push_back({#f, 'N', 12, 2});
    VEXO_EMPLOYEE_INTS(X)
    VEXO_EMPLOYEE_NUMBERS(X)
#undef X
#define X(f) d.push_back({#f, 'L'});
    VEXO_EMPLOYEE_FLAGS(X)
#undef X
#define X(f) d.push_back({#f, 'D'});
    VEXO_EMPLOYEE_DATES(X)
#undef X
#define X(f) d.push_back({#f, 'C', 40});
    VEXO_EMPLOYEE_TEXTS(X)
#undef X
    return d;
}

// Every stored field of the payroll record, as the results table holds them.
std::vector<table::FieldDef> ber_defs() {
    std::vector<table::FieldDef> d;
    for (const FieldRef& f : fields())
        if (f.table == FieldRef::Table::Ber)
            d.push_back({std::string(f.name), f.is_flag() ? 'L' : f.is_number() ? 'N' : 'C',
                         f.is_flag() ? 1 : f.is_number() ? 14 : 31, f.is_number() ? 2 : 0});
    return d;
}

Date ymd(int y, int m, int d) { return *Date::from_ymd(y, m, d); }

// The data folder: the shipped rules, settings and statuses, and the fixture employees with
// their month's records; made once per process.
const fs::path& folder() {
    static const fs::path dir = [] {
        const fs::path d = bench::sajat_mappa("bench_payroll");
        for (const char* t : {"berszabaly", "berbea14", "csalk12", "berstat"}) {
            auto s = must(shell::load_shipped_table(bench::shipped_tables() / (std::string(t) + ".txt")), t);
            must(shell::write_shipped_table(s, d / s.file, CodePage::Cp1250), t);
        }
        must(table::create_table((d / "jogcim2.dbf").string(), {{"jckod", 'C', 2}, {"megnev", 'C', 30}, {"jc", 'N', 1},
                                                                 {"szja16", 'L'}, {"szja162", 'L'}}),
             "jogcim2");
        {
            auto c = must(table::Cursor::open((d / "jogcim2.dbf").string()), "jogcim2");
            for (auto [code, name, jc, t1, t2] : {std::tuple{"LM", "Munkabér", 1, false, false}, {"JU", "Jutalom", 2, false, false},
                                                  {"BT", "Természetbeni juttatás", 5, true, false},
                                                  {"BP", "Pénzbeli juttatás", 4, false, true}, {"LT", "Letiltás", 3, false, false}})
                must(c.append({{"jckod", Value(code)}, {"megnev", Value(name)}, {"jc", Value(jc)}, {"szja16", Value(t1)},
                               {"szja162", Value(t2)}}),
                     "jogcim2");
        }
        auto statuses = must(load_statuses(d), "berstat");
        const std::string status = statuses.front().skod;

        must(table::create_table((d / "alkalm.dbf").string(), employee_defs()), "alkalm");
        must(table::create_table((d / "berin.dbf").string(),
                                 {{"sorsz", 'N', 5}, {"ho", 'N', 2}, {"jelenlet", 'C', 31}, {"ledolgnap", 'N', 2},
                                  {"szakedvkod", 'C', 2}, {"mnykod", 'C', 4}, {"nnaj1", 'C', 2}, {"nnao1", 'N', 10},
                                  {"naj1", 'C', 2}, {"nao1", 'N', 10}, {"npt1", 'C', 1}, {"nnpt1", 'C', 1}, {"lej1", 'C', 2},
                                  {"leo1", 'N', 10}}),
             "berin");
        must(table::create_table((d / "berjov.dbf").string(),
                                 {{"sorsz", 'N', 5}, {"ho", 'N', 2}, {"besorber", 'N', 12}, {"jc01", 'C', 2}, {"jovtip01", 'C', 2},
                                  {"jov01", 'N', 10}, {"jc02", 'C', 2}, {"jovtip02", 'C', 2}, {"jov02", 'N', 10}}),
             "berjov");
        auto alkalm = must(table::Cursor::open((d / "alkalm.dbf").string()), "alkalm");
        auto ber = must(table::Cursor::open((d / "berin.dbf").string()), "berin");
        auto berjov = must(table::Cursor::open((d / "berjov.dbf").string()), "berjov");
        for (int i = 0; i < kEmployees; ++i) {
            const int kind = i % 5;
            const int pay = 101500 + 1375 * (i % 97);
            table::FieldValues e = {{"sorsz", Value(i + 1)},   {"nev", Value("Dolgozó " + std::to_string(i + 1))},
                                    {"alkstat", Value(status)}, {"jovtip", Value(1)},
                                    {"szfejtmod", Value(kind == 1 ? 3 : 1)}, {"alapber", Value(kind == 1 ? 1200 : pay)},
                                    {"napiora", Value(8)},      {"hetiora", Value(40)},
                                    {"kifmod", Value(1 + i % 2)}, {"mnykod", Value("0000")},
                                    {"tarsasvall", Value(kind == 2)}, {"minjara", Value(true)},
                                    {"csaljkedv", Value(kind == 4)}, {"cskosszeg", Value(kind == 4 ? 125000 : 0)},
                                    {"szakedvtip", Value(kind == 3 ? "05" : "00")}};
            if (kind == 3) {
                e.push_back({"startkarp", Value(true)});
                e.push_back({"startkez", Value(ymd(2013, 6, 1))});
                e.push_back({"start1kat", Value(ymd(2014, 3, 15))});
                e.push_back({"start2kat", Value(ymd(2015, 5, 31))});
            }
            must(alkalm.append(e), "alkalm");
            table::FieldValues m = {{"sorsz", Value(i + 1)}, {"ho", Value(3)}, {"jelenlet", Value(std::string(31, 'X'))},
                                    {"ledolgnap", Value(21)}, {"szakedvkod", Value(kind == 3 ? "05" : "00")},
                                    {"mnykod", Value("0000")}};
            if (kind == 4) {
                m.push_back({"nnaj1", Value("BT")});
                m.push_back({"nnao1", Value(10000)});
                m.push_back({"nnpt1", Value("T")});
                m.push_back({"naj1", Value("BP")});
                m.push_back({"nao1", Value(5000)});
                m.push_back({"npt1", Value("P")});
                m.push_back({"lej1", Value("LT")});
                m.push_back({"leo1", Value(15000)});
            }
            must(ber.append(m), "berin");
            const int gross = kind == 1 ? 1200 * 168 : pay;
            must(berjov.append({{"sorsz", Value(i + 1)}, {"ho", Value(3)}, {"besorber", Value(pay)}, {"jc01", Value("LM")},
                                {"jovtip01", Value("RJ")}, {"jov01", Value(gross)}, {"jc02", Value(i % 3 ? "" : "JU")},
                                {"jovtip02", Value(i % 3 ? "" : "NJ")}, {"jov02", Value(i % 3 ? 0 : 20000)}}),
                 "berjov");
        }
        return d;
    }();
    return dir;
}

MonthContext march() {
    MonthContext ctx;
    ctx.kev = kKev;
    ctx.honapx = 3;
    ctx.month_days = 31;
    ctx.n7 = 21;
    return ctx;
}

// What a month is computed from, read from the tables.
struct Opened {
    Rules rules;
    std::vector<LegalStatus> statuses;
    Titles titles;
    std::map<std::string, std::string, std::less<>> type_names;
};

Opened open_inputs(const fs::path& d) {
    return {must(load_rules(d, kKev), "rules"), must(load_statuses(d), "statuses"), must(load_titles(d / "jogcim2.dbf"), "titles"),
            {{"00", ""}, {"05", "Szakképzetlen"}}};
}

// The chain from the bases with the settings, the status and the titles read anew before
// each step.
void run_reading_tables(const fs::path& d, Opened& o, const Employee& emp, const MonthContext& ctx, Month& m) {
    Notices notices;
    for (std::optional<Step> s = Step::Szamfejt1a; s;) {
        o.rules = must(load_rules(d, kKev), "rules");
        o.statuses = must(load_statuses(d), "statuses");
        const StatusFlags st = status_flags(find_status(o.statuses, emp.alkstat));
        o.titles = must(load_titles(d / "jogcim2.dbf"), "titles");
        Inputs again{o.rules, emp, st, ctx, o.titles};
        s = do_step(*s, m, again, notices, Step::Szamfejt1a);
    }
}

// A whole-chain run over every employee's month; `per_step` reads the settings, the status
// and the titles anew before each step, as the form's tables are read.
void compute_all(benchmark::State& state, bool per_step) {
    const fs::path& d = folder();
    const MonthContext ctx = march();
    for (auto _ : state) {
        Opened o = open_inputs(d);
        auto alkalm = must(table::Cursor::open((d / "alkalm.dbf").string(), table::OpenMode::ReadOnly), "alkalm");
        auto ber = must(table::Cursor::open((d / "berin.dbf").string(), table::OpenMode::ReadOnly), "berin");
        auto berjov = must(table::Cursor::open((d / "berjov.dbf").string(), table::OpenMode::ReadOnly), "berjov");
        auto out = must(table::create_temp(d.string(), ber_defs()), "results");
        must(alkalm.go_top(), "alkalm");
        must(ber.go_top(), "berin");
        must(berjov.go_top(), "berjov");
        int computed = 0;
        while (!alkalm.eof()) {
            const Employee emp = employee_from(alkalm.record());
            Month m;
            const table::Record br = ber.record(), jr = berjov.record();
            month_from(m, &br, &jr);
            const StatusFlags st = status_flags(find_status(o.statuses, emp.alkstat));
            Inputs in{o.rules, emp, st, ctx, o.titles};
            open_stored_month(m, in, o.type_names, false);
            if (!per_step) {
                benchmark::DoNotOptimize(run_from(Step::Szamfejt1a, m, in));
            } else {
                run_reading_tables(d, o, emp, ctx, m);
            }
            must(out.append(record_values(m, FieldRef::Table::Ber, out.schema())), "results");
            ++computed;
            must(alkalm.skip(), "alkalm");
            must(ber.skip(), "berin");
            must(berjov.skip(), "berjov");
        }
        if (computed != kEmployees) state.SkipWithError("not every month was computed");
    }
    state.counters["months"] = kEmployees;
}

void BM_ThousandMonths(benchmark::State& state) { compute_all(state, false); }
BENCHMARK(BM_ThousandMonths)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ThousandMonthsReadingTablesAtEveryStep(benchmark::State& state) { compute_all(state, true); }
BENCHMARK(BM_ThousandMonthsReadingTablesAtEveryStep)->Unit(benchmark::kMillisecond)->Iterations(1);

// A keystroke in the first income line of a START card holder's month with benefits and a
// deduction; the median of many.
void keystrokes(benchmark::State& state, bool per_step) {
    const fs::path& d = folder();
    Opened o = open_inputs(d);
    const MonthContext ctx = march();
    Employee emp;
    emp.jovtip = 1;
    emp.szfejtmod = 1;
    emp.hetiora = 40;
    emp.startkarp = true;
    emp.startkez = ymd(2013, 6, 1);
    emp.start1kat = ymd(2014, 3, 15);
    emp.start2kat = ymd(2015, 5, 31);
    emp.csaljkedv = true;
    emp.cskosszeg = 125000;
    emp.alkstat = o.statuses.front().skod;
    const StatusFlags st = status_flags(o.statuses.front());
    Month m;
    m.ber.jelenlet = std::string(31, 'X');
    m.ber.ledolgnap = 21;
    m.ber.szakedvkod = "05";
    m.ber.nnaj1 = "BT";
    m.ber.nnao1 = 10000;
    m.berjov.jc01 = "LM";
    m.berjov.jovtip01 = "RJ";
    Inputs in{o.rules, emp, st, ctx, o.titles};
    open_stored_month(m, in, o.type_names, false);
    std::vector<double> us;
    int i = 0;
    for (auto _ : state) {
        const auto t = Clock::now();
        m.berjov.jov01 = 250000 + (i++ % 1000);
        if (!per_step) {
            benchmark::DoNotOptimize(change(m, in, "jov01", Value(m.berjov.jov01)));
        } else {
            run_reading_tables(d, o, emp, ctx, m);
        }
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());
    }
    std::nth_element(us.begin(), us.begin() + us.size() / 2, us.end());
    state.counters["median_us"] = us[us.size() / 2];
}

void BM_Keystroke(benchmark::State& state) { keystrokes(state, false); }
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMicrosecond)->Iterations(5000);

void BM_KeystrokeReadingTablesAtEveryStep(benchmark::State& state) { keystrokes(state, true); }
BENCHMARK(BM_KeystrokeReadingTablesAtEveryStep)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
