// bench-libs: ledvora_masterdata ledvora_shell
// Figures of the data maintenance, on books of 100,000 cash-book entries over five cash desks
// and banks, 20,000 partners, 20,000 unpaid invoices and 200 employees:
//   - the year carry-over with every box ticked (into 2004, so the invoices' VAT codes are
//     mapped too), the re-sort apart, against the two steps done the way first described: each
//     desk's balance by a scan of its own over the previous cash book, and the VAT-code map as
//     one pass over the invoices per code;
//   - the books pass of the table maintenance (copied without index files, schema pass, keyless
//     records dropped, tags built, put in place all or nothing) against the schema run that
//     alters every column and rebuilds every tag.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/adatmappa.h"
#include "bench/alter_every_column.h"
#include "masterdata/atvesz.h"
#include "masterdata/bovito.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "shell/bovito.h"
#include "shell/prompter.h"
#include "shell/startup.h"

using namespace vexo;
namespace fs = std::filesystem;
using table::Cursor;
using table::OpenMode;

namespace {

constexpr const char* kDesks[] = {"P", "B", "C", "D", "E"};

shell::Globals globals_2004() {
    shell::Globals g;
    g.aktprgver = "V22.10";
    g.aktazon = "ABCD";
    g.kicsoda = "Teszt Kft.";
    g.set_year(2004);
    g.set_company_year("ABCD", 2004);
    return g;
}

void books(const std::string& ktar, const std::string& kev) {
    fs::create_directories(ktar);
    shell::CompanyYearRun run;
    run.pass.target = ktar;
    run.pass.dictionary = "struct.dbf";
    run.pass.template_folder = ".";
    run.kev = kev;
    run.program_version = "V22.10";
    if (!shell::bovito(run).ok()) std::abort();
}

template <typename F>
void fill(const std::string& table, int n, F values) {
    auto c = Cursor::open(table, OpenMode::Exclusive);
    if (!c) std::abort();
    for (int i = 0; i < n; ++i)
        if (!c->append(values(i)).ok()) std::abort();
}

// The data folder with the books of 2003 (full) and 2004 (a few entries); made once.
const fs::path& folder() {
    static const fs::path dir = [] {
        const fs::path data = bench::adatmappa("bench_bovito");
        fill("vallalk.dbf", 1, [](int) {
            return table::FieldValues{{"azonosito", Value("ABCD")}, {"nev", Value("Teszt Kft.")},
                                      {"konyvev", Value(Decimal(2004))}};
        });
        books("ABCD2003", "2003");
        books("ABCD2004", "2004");
        fill("ABCD2003/pb.dbf", 4, [](int i) {
            return table::FieldValues{{"penzsz", Value(kDesks[i + 1])}, {"penznev", Value("Bank " + std::to_string(i))}};
        });
        fill("ABCD2003/vexo.dbf", 100000, [](int i) {
            return table::FieldValues{{"sorszam", Value(Decimal(i + 1))},
                                      {"datum", Value(*Date::from_ymd(2003, 1 + i % 12, 1 + i % 28))},
                                      {"bizszam", Value("B" + std::to_string(i))},
                                      {"szoveg", Value("Tétel " + std::to_string(i))},
                                      {"penzkod", Value(kDesks[i % 5])},
                                      {"bevet", Value(i % 3 != 0)},
                                      {"afakod1", Value(Decimal(1 + i % 8))},
                                      {"netto1", Value(Decimal(1000 + i % 977))},
                                      {"bruttossz", Value(Decimal(1270 + i % 977))}};
        });
        fill("ABCD2003/partner.dbf", 20000, [](int i) {
            return table::FieldValues{{"partazon", Value(Decimal(i + 1))}, {"partnev", Value("Partner " + std::to_string(i))},
                                      {"partvaros", Value("Budapest")}};
        });
        fill("ABCD2003/szamlak.dbf", 20000, [](int i) {
            return table::FieldValues{{"bizszam", Value("SZ" + std::to_string(i))},
                                      {"datum", Value(*Date::from_ymd(2003, 1 + i % 12, 1 + i % 28))},
                                      {"afakod1", Value(Decimal(1 + i % 8))}, {"afakod2", Value(Decimal(1 + (i / 8) % 8))},
                                      {"bruttossz", Value(Decimal(5000))}};
        });
        fill("ABCD2003/alkalm.dbf", 200, [](int i) {
            return table::FieldValues{{"sorsz", Value(Decimal(i + 1))}, {"nev", Value("Dolgozó " + std::to_string(i))},
                                      {"szulido", Value(*Date::from_ymd(1950 + i % 40, 1, 1))},
                                      {"napiora", Value(Decimal(8))}};
        });
        fill("ABCD2003/tavdijkorr.dbf", 200 * 18, [](int i) {
            int who = i / 18, k = i % 18, y = k < 12 ? 2003 : 2004, m = k < 12 ? k + 1 : k - 11;
            return table::FieldValues{{"sorsz", Value(Decimal(who + 1))},
                                      {"evhonap", Value(std::to_string(y) + (m < 10 ? "0" : "") + std::to_string(m))},
                                      {"oledora", Value(Decimal(8))}};
        });
        fill("ABCD2003/eszkoz.dbf", 500, [](int i) {
            return table::FieldValues{{"eddigelsz", Value(Decimal(1000 * i))}, {"idenelsz", Value(Decimal(100))}};
        });
        fill("ABCD2003/osaszal.dbf", 1000, [](int i) {
            return table::FieldValues{{"bizszam", Value("O" + std::to_string(i))}, {"konyvelt", Value(i % 2 == 0)}};
        });
        fill("ABCD2004/vexo.dbf", 1000, [](int i) {
            return table::FieldValues{{"datum", Value(*Date::from_ymd(2004, 2, 1))}, {"bizszam", Value("U" + std::to_string(i))}};
        });
        return data;
    }();
    return dir;
}

void BM_CarryOverEveryBox(benchmark::State& state) {
    fs::current_path(folder());
    shell::Globals g = globals_2004();
    shell::ScriptedPrompter p;  // every question answered by its default
    for (auto _ : state) {
        masterdata::Atvesz a(masterdata::Karbantartas{g, p, folder(), {}}, [] { return true; }, *Date::from_ymd(2004, 6, 1));
        if (a.atvetel(masterdata::AtveszValasztas::mind()) != masterdata::Atvesz::Vege::Bezar)
            state.SkipWithError("carry-over failed");
    }
}
BENCHMARK(BM_CarryOverEveryBox)->Unit(benchmark::kMillisecond)->Iterations(3);

// The desks' balances by a scan per desk, and the 2004 map by a pass per code: only these two
// steps, done the way first described.
void BM_BalancesAndMapStepsAsFirstDescribed(benchmark::State& state) {
    fs::current_path(folder());
    for (auto _ : state) {
        auto v = Cursor::open("ABCD2003/vexo.dbf", OpenMode::ReadOnly);
        Decimal total;
        for (const char* desk : kDesks) {
            Decimal sum;
            (void)v->go_top();
            while (!v->eof()) {
                if (v->get("penzkod")->text() == desk) {
                    Decimal b = v->get("bruttossz")->as_decimal();
                    sum = v->get("bevet")->logical() ? sum + b : sum - b;
                }
                (void)v->skip();
            }
            total = total + sum;
        }
        benchmark::DoNotOptimize(total);
        state.PauseTiming();
        auto src = Cursor::open("ABCD2003/szamlak.dbf", OpenMode::ReadOnly);
        (void)table::copy_to(*src, "ABCD2004/szamlak_negyszer.dbf");
        src->close();
        state.ResumeTiming();
        auto s = Cursor::open("ABCD2004/szamlak_negyszer.dbf", OpenMode::Exclusive);
        for (auto [from, to] : {std::pair{5, 7}, {6, 8}, {3, 5}, {2, 6}})
            for (const char* f : {"afakod1", "afakod2"}) {
                auto value = [to = to](const table::Record&) -> Result<Value> { return Value(Decimal(to)); };
                auto where = [f, from = from](const table::Record& r) {
                    auto c = r.get(f);
                    return c && c->is_numeric() && c->as_decimal() == Decimal(from);
                };
                (void)table::replace_all(*s, f, value, where);
            }
    }
    fs::remove("ABCD2004/szamlak_negyszer.dbf");
}
BENCHMARK(BM_BalancesAndMapStepsAsFirstDescribed)->Unit(benchmark::kMillisecond)->Iterations(3);

// The map as the carry-over does it: one pass, each code mapped once.
void BM_MapInOnePass(benchmark::State& state) {
    fs::current_path(folder());
    for (auto _ : state) {
        state.PauseTiming();
        auto src = Cursor::open("ABCD2003/szamlak.dbf", OpenMode::ReadOnly);
        (void)table::copy_to(*src, "ABCD2004/szamlak_egyszer.dbf");
        src->close();
        state.ResumeTiming();
        auto s = Cursor::open("ABCD2004/szamlak_egyszer.dbf", OpenMode::Exclusive);
        if (!masterdata::kodcsere(*s, {"afakod1", "afakod2"}, masterdata::afakod2004())) state.SkipWithError("map failed");
    }
    fs::remove("ABCD2004/szamlak_egyszer.dbf");
}
BENCHMARK(BM_MapInOnePass)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BooksPass(benchmark::State& state) {
    fs::current_path(folder());
    shell::Globals g = globals_2004();
    shell::ScriptedPrompter p;
    for (auto _ : state) {
        masterdata::Bovito b(masterdata::Karbantartas{g, p, folder(), {}});
        if (!b.konyvek("ABCD2003", "2003").ok()) state.SkipWithError("books pass failed");
    }
}
BENCHMARK(BM_BooksPass)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BooksPassAlteringEveryColumn(benchmark::State& state) {
    fs::current_path(folder());
    for (auto _ : state)
        if (!bench::alter_every_column("struct.dbf", folder() / "ABCD2003")) state.SkipWithError("open failed");
}
BENCHMARK(BM_BooksPassAlteringEveryColumn)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
