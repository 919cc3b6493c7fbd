// Spreadsheet export: a 100,000-record table to an .xlsx workbook.
// bench-libs: ledvora_shell
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/adatmappa.h"
#include "platform/sheet/sheet.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"

using namespace vexo;
namespace fs = std::filesystem;

namespace {

void BM_Export100000Records(benchmark::State& state) {
    const fs::path dir = bench::sajat_mappa("bench_sheet");
    std::string dbf = (dir / "lista.dbf").string();
    (void)table::create_table(dbf, {{"datum", 'D'}, {"bizszam", 'C', 20}, {"partner", 'C', 40},
                                    {"netto", 'N', 14, 0}, {"afa", 'N', 14, 0}, {"bevet", 'L'}});
    {
        auto c = table::Cursor::open(dbf, table::OpenMode::Exclusive);
        for (int i = 0; i < 100000; ++i)
            (void)c->append({{"datum", Value(*Date::from_ymd(2014, 1 + i % 12, 1 + i % 28))},
                             {"bizszam", Value("SZ-" + std::to_string(i))},
                             {"partner", Value("Árvíztűrő Partner " + std::to_string(i % 500) + " Kft.")},
                             {"netto", Value(Decimal(1000 + i))}, {"afa", Value(Decimal(270 + i % 100))},
                             {"bevet", Value(i % 2 == 0)}});
    }
    for (auto _ : state) {
        auto c = table::Cursor::open(dbf, table::OpenMode::ReadOnly);
        auto out = sheet::write_xlsx(*c, (dir / "lista").string());
        if (!out) state.SkipWithError(out.error().message.c_str());
    }
}
BENCHMARK(BM_Export100000Records)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
