// bench-libs: ledvora_shell
// The form program's field-definition file of 40,000 lines (ISO-8859-2) installed into a table
// of 40,000 fields (one record each, its code column written), the whole run of the installer:
//   - read: the file's lines checked and decoded;
//   - match: the lines matched to the fields by sheet, row and column;
//   - install: read, match and every code written as one unit under the table lock, two files
//     installed by turns so that every field's code changes each time (under 1 s is the aim);
//   - again: the same file installed again, which writes nothing;
//   - the peer: the same codes written record by record, each locked and written alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/adatmappa.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "shell/fields.h"
#include "shell/mdftelepit.h"

using namespace vexo;
namespace fs = std::filesystem;

namespace {

constexpr int kMezok = 40000;
constexpr int kLapok = 40;  // 1,000 fields a sheet

std::string lap(int i) { return "B-" + std::to_string(i / (kMezok / kLapok)); }
std::string sor(int i) { return std::to_string(i % (kMezok / kLapok) / 4 + 1); }
std::string oszlop(int i) { return std::string(1, char('a' + i % 4)); }

const fs::path& mappa() {
    static const fs::path d = [] {
        const fs::path m = bench::sajat_mappa("bench_mdf");
        const std::string ut = (m / "kodok.dbf").string();
        bench::must(table::create_table(ut, {{"lap", 'C', 10}, {"sor", 'C', 6}, {"oszlop", 'C', 2}, {"abev", 'C', 12}}),
                    "kodok.dbf");
        auto c = bench::must(table::Cursor::open(ut, table::OpenMode::Exclusive), "kodok.dbf");
        for (int i = 0; i < kMezok; ++i)
            bench::must(c.append({{"lap", Value(lap(i))}, {"sor", Value(sor(i))}, {"oszlop", Value(oszlop(i))}}), "append");
        return m;
    }();
    return d;
}

// The bench's form over kodok.dbf, read as a subsystem reads its own.
Result<std::vector<shell::MdfUrlap>> urlapok(const fs::path& adat) {
    shell::MdfUrlap u;
    u.nev = "BENCH";
    u.kodok = {"BENCH"};
    u.celok.reserve(kMezok);
    VEXO_TRY(shell::mdf_olvas_zarolva(adat / "kodok.dbf", [&](table::Cursor& c) -> Status {
        while (!c.eof()) {
            shell::MdfCel x;
            x.lapok = {shell::field_text(c, "lap")};
            x.sor = shell::field_text(c, "sor");
            x.oszlop = shell::field_text(c, "oszlop");
            x.tabla = "kodok.dbf";
            x.recno = c.recno();
            x.mezo = "abev";
            x.jelenlegi = shell::field_text(c, "abev");
            x.leiras = x.lapok.front() + " " + x.sor + x.oszlop;
            u.celok.push_back(std::move(x));
            VEXO_TRY(c.skip());
        }
        return {};
    }));
    return std::vector<shell::MdfUrlap>{std::move(u)};
}

std::string fajl(int elso) {
    std::string s = "Nyomtatv\xE1ny,K\xF3" "d,Ad\xF3" "azon,Adatt\xEDpus,Max_hossz,Lap,Sor,Oszlop,Dinamikus,EAzon\r\n";
    s.reserve(size_t(kMezok) * 48);
    for (int i = 0; i < kMezok; ++i)
        s += "BENCH," + std::to_string(elso + i) + ",,N,15," + lap(i) + "," + sor(i) + "," + oszlop(i) + ",F,0A" +
             std::to_string(i) + "\r\n";
    return s;
}

const std::string& fajl_a() {
    static const std::string s = fajl(100000);
    return s;
}
const std::string& fajl_b() {
    static const std::string s = fajl(500000);
    return s;
}

void BM_Olvas(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(bench::must(shell::mdf_olvas(fajl_a()), "read"));
}
BENCHMARK(BM_Olvas)->Unit(benchmark::kMillisecond);

void BM_Egyeztet(benchmark::State& state) {
    const auto f = bench::must(shell::mdf_olvas(fajl_a()), "read");
    const auto u = bench::must(urlapok(mappa()), "forms");
    for (auto _ : state) benchmark::DoNotOptimize(bench::must(shell::mdf_egyeztet(f, u), "match"));
}
BENCHMARK(BM_Egyeztet)->Unit(benchmark::kMillisecond);

void BM_Telepit(benchmark::State& state) {
    shell::mdf_forras_bejegyez("bench", &urlapok);
    int n = 0;
    for (auto _ : state) bench::must(shell::mdf_betolt(mappa(), n++ % 2 ? fajl_a() : fajl_b()), "install");
    state.counters["sorok"] = kMezok;
}
BENCHMARK(BM_Telepit)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_Ujra(benchmark::State& state) {
    shell::mdf_forras_bejegyez("bench", &urlapok);
    bench::must(shell::mdf_betolt(mappa(), fajl_a()), "install");
    for (auto _ : state) bench::must(shell::mdf_betolt(mappa(), fajl_a()), "install again");
}
BENCHMARK(BM_Ujra)->Unit(benchmark::kMillisecond)->Iterations(4);

// The peer: each code written alone, its record locked for the write.
void BM_Peer_RekordonkentIr(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        auto c = bench::must(table::Cursor::open((mappa() / "kodok.dbf").string()), "open");
        const int elso = n++ % 2 ? 100000 : 500000;
        for (int i = 0; !c.eof(); ++i) {
            bench::must(c.set("abev", Value(std::to_string(elso + i))), "write");
            bench::must(c.skip(), "skip");
        }
    }
}
BENCHMARK(BM_Peer_RekordonkentIr)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
