// bench-libs: ledvora_payroll_lists
// The monthly payroll list of books with 1,000 employees and 12 months of payroll records:
//   - opening the list (every record of the year ticked, written only where it changes)
//     against rewriting every tick of the year;
//   - month 12's payslips: the year-to-date leave and sick days counted in one pass and
//     written, and the 2014 payslip layout laid out headless over the month's records with
//     their employee, status and income lines, against a scan of the year per payslip;
//   - a rebuild of the period summary over a template of 40 rows, against twelve passes of the
//     payroll table per row (one per month), each expression compiled for its pass.
#include <benchmark/benchmark.h>


#include <filesystem>

#include "bench/adatmappa.h"
#include "bench/qtapp.h"
#include "payroll/lists/berfelli.h"
#include "payroll/lists/berlista.h"
#include "payroll/lists/osszesito.h"
#include "platform/expr/expr.h"
#include "platform/table/structure.h"
#include "platform/tableexpr/tableexpr.h"
#include "payroll/lists/evek.h"
#include "platform/table/cursor.h"
#include "shell/listak.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/startup.h"
#include "shell/ugyfval.h"

using namespace vexo;
using namespace vexo::payroll::lists;
namespace fs = std::filesystem;

namespace {

constexpr int kDolgozok = 1000;

struct Minta : bench::CegKonyv {
    Minta() : CegKonyv("BERL", "Bérlista Kft.", false) {}
};

const Minta& minta() {
    bench::qt_app();
    static const Minta m = [] {
        Minta m;
        auto a = table::Cursor::open(m.g.ktar + "/alkalm.dbf", table::OpenMode::Exclusive);
        auto b = table::Cursor::open(m.g.ktar + "/ber10.dbf", table::OpenMode::Exclusive);
        auto j = table::Cursor::open(m.g.ktar + "/berjov.dbf", table::OpenMode::Exclusive);
        for (int e = 1; e <= kDolgozok; ++e) {
            const std::string nev = "Dolgozó " + std::to_string(100000 + e * 7919 % 1000);
            (void)a->append({{"sorsz", Value(Decimal(e))}, {"nev", Value(nev)},
                             {"torzsszam", Value("T" + std::to_string(e))}, {"alkstat", Value("NA")},
                             {"adoazon", Value("8" + std::to_string(100000000 + e))}});
            for (int ho = 1; ho <= 12; ++ho) {
                (void)b->append({{"sorsz", Value(Decimal(e))}, {"ho", Value(Decimal(ho))}, {"nev", Value(nev)},
                                 {"ledolgnap", Value(Decimal(20))}, {"nemtnap", Value(Decimal(ho % 3))},
                                 {"bszn", Value(Decimal(ho % 2))}, {"bruttober", Value(Decimal(200000 + e))},
                                 {"nyugjar", Value(Decimal(20000))}, {"fizszja", Value(Decimal(32000))},
                                 {"összeslev", Value(Decimal(67000))}, {"kifiz", Value(Decimal(133000 + e))},
                                 {"jelenlet", Value(std::string(30, 'X'))}});
                (void)j->append({{"sorsz", Value(Decimal(e))}, {"ho", Value(Decimal(ho))},
                                 {"jc01", Value("01")}, {"jov01", Value(Decimal(200000 + e))}});
            }
        }
        // A template of 40 rows over the payroll fields.
        (void)table::create_table("berfelbi14.dbf", {{"megnev", 'C', 60}, {"osszesit", 'C', 250}, {"feltetel", 'C', 150}});
        auto t = table::Cursor::open("berfelbi14.dbf");
        const char* mezok[] = {"nyugjar", "fizszja", "bruttober", "kifiz"};
        for (int i = 0; i < 40; ++i)
            (void)t->append({{"megnev", Value("Sor " + std::to_string(i))},
                             {"osszesit", Value(std::string(mezok[i % 4]) + " * " + std::to_string(1 + i % 3))},
                             {"feltetel", Value(i % 2 ? ".T." : "bruttober > 200500")}});
        return m;
    }();
    return m;
}

// The sample's books, their folder the current one.
const Minta& mintaban() {
    const Minta& m = minta();
    fs::current_path(m.data);
    return m;
}

void BM_BerlistaNyitas(benchmark::State& state) {
    const Minta& m = mintaban();
    shell::ScriptedPrompter p;
    for (auto _ : state) {
        auto b = Berlista::nyit(m.g, p);
        if (!b) state.SkipWithError("nyit");
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_BerlistaNyitas)->Unit(benchmark::kMillisecond);

// Every tick of the year written again, as the list's opening is worded.
void BM_BerlistaNyitasMindenPipa(benchmark::State& state) {
    const Minta& m = mintaban();
    for (auto _ : state) {
        auto c = table::Cursor::open(m.g.ktar + "/ber10.dbf", table::OpenMode::Shared);
        (void)c->go_top();
        while (!c->eof()) {
            (void)c->set("nyomtat", Value(true));
            (void)c->skip();
        }
    }
}
BENCHMARK(BM_BerlistaNyitasMindenPipa)->Unit(benchmark::kMillisecond);

// The list `L` opened on the sample's books, from their folder; nothing when it refuses (the
// benchmark skipped).
template <typename L>
std::unique_ptr<L> nyitva(benchmark::State& state, shell::ScriptedPrompter& p) {
    auto b = L::nyit(mintaban().g, p);
    if (!b) {
        state.SkipWithError("nyit");
        return nullptr;
    }
    return std::move(*b);
}

void BM_BerjegyzekDecember(benchmark::State& state) {
    const Minta& m = minta();
    shell::ScriptedPrompter p;
    auto b = nyitva<Berlista>(state, p);
    if (!b) return;
    b->honap_be(12);
    size_t lapok = 0;
    for (auto _ : state) {
        // Counts written afresh each round.
        {
            auto c = table::Cursor::open(m.g.ktar + "/ber10.dbf", table::OpenMode::Shared);
            (void)c->go_top();
            while (!c->eof()) {
                if (c->get("ho")->as_decimal() == Decimal(12)) (void)c->set("onemtnap", Value(Decimal(0)));
                (void)c->skip();
            }
        }
        auto n = b->evkozi_napok();
        if (!n) state.SkipWithError("napok");
        Berlista::Nyomtatas ny;
        ny.nyomtatvany = "bertik14";
        ny.listacime = kBerjegyzekCim;
        ny.berjegyzek = true;
        auto st = b->nyomtat(ny, [&](const std::string&, table::Cursor& rows, const shell::ListVariables& v,
                                        const shell::Aliases& a) -> Status {
            auto d = shell::list_document(fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports", "bertik14", rows, v, a, m.g);
            if (!d) return d.error();
            lapok = d->pages.size();
            return {};
        });
        if (!st.ok()) state.SkipWithError(st.error().message.c_str());
    }
    state.counters["lapok"] = double(lapok);
}
BENCHMARK(BM_BerjegyzekDecember)->Unit(benchmark::kMillisecond);

// The year-to-date days as worded: for every payslip of the month a scan of the year's records.
void BM_BerjegyzekEvesLetapogatas(benchmark::State& state) {
    const Minta& m = mintaban();
    for (auto _ : state) {
        auto c = table::Cursor::open(m.g.ktar + "/ber10.dbf", table::OpenMode::Shared);
        auto d = c->again();
        (void)c->go_top();
        while (!c->eof()) {
            if (c->get("ho")->as_decimal() == Decimal(12)) {
                Decimal sorsz = c->get("sorsz")->as_decimal(), sz, bsz;
                (void)d->go_top();
                while (!d->eof()) {
                    if (d->get("sorsz")->as_decimal() == sorsz && d->get("ho")->as_decimal() >= Decimal(1)) {
                        sz += d->get("nemtnap")->as_decimal();
                        bsz += d->get("bszn")->as_decimal();
                    }
                    (void)d->skip();
                }
                (void)c->replace({{"onemtnap", Value(sz)}, {"obsz", Value(bsz)}});
            }
            (void)c->skip();
        }
    }
}
BENCHMARK(BM_BerjegyzekEvesLetapogatas)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BerfelliEpites(benchmark::State& state) {
    shell::ScriptedPrompter p;
    auto b = nyitva<Berfelli>(state, p);
    if (!b) return;
    b->tol_be(1);
    b->ig_be(12);
    for (auto _ : state)
        if (!b->epit().ok()) state.SkipWithError("epit");
    state.counters["sorok"] = double(b->sorok().size());
}
BENCHMARK(BM_BerfelliEpites)->Unit(benchmark::kMillisecond);

// As the evaluation is worded: for every row and month a pass over the payroll table.
void BM_BerfelliHavontaSoronkent(benchmark::State& state) {
    const Minta& m = mintaban();
    auto sablon = sablon_betolt("berfelbi14.dbf");
    for (auto _ : state) {
        auto c = table::Cursor::open(m.g.ktar + "/ber10.dbf", table::OpenMode::Shared);
        tableexpr::CursorSource src(*c);
        expr::Scope scope;
        scope.set_current(&src);
        for (const Sor& s : *sablon)
            for (int ho = 1; ho <= 12; ++ho) {
                auto e = expr::Expression::compile(s.osszesit, scope);
                auto f = expr::Expression::compile(s.feltetel, scope);
                Decimal sum;
                (void)c->go_top();
                while (!c->eof()) {
                    if (c->get("ho")->as_decimal() == Decimal(ho) && f->evaluate()->logical()) sum += e->evaluate()->as_decimal();
                    (void)c->skip();
                }
                benchmark::DoNotOptimize(sum);
            }
    }
}
BENCHMARK(BM_BerfelliHavontaSoronkent)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
