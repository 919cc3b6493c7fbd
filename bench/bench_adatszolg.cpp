// bench-libs: ledvora_taxforms
// The K32 file set of 2005 for 2,000 employees, every sheet row and all ten periods filled:
//   - ours: the records built in memory by the layout tables, each of the five files written
//     whole;
//   - the peer: the same records with a write to the file per field.
// The yearly sums of one employee (`osszesit`) in a payroll of 2,000 employees x 13 months:
//   - ours: the list's look-up of an employee's months, made once, then his months read;
//   - the peer: the payroll read through for the employee at every press.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "bench/adatmappa.h"
#include "platform/core/date.h"
#include "platform/table/structure.h"
#include "shell/shipped.h"
#include "taxforms/adatszolg.h"
#include "taxforms/beraszol0405.h"
#include "taxforms/olvaso.h"

using namespace vexo;
using namespace vexo::taxforms::adatszolg;
namespace fs = std::filesystem;

namespace {

constexpr int kEmployees = 2000;

const std::vector<Rekord>& rekordok() {
    static const std::vector<Rekord> v = [] {
        std::vector<Rekord> out;
        const Value tol(*Date::from_ymd(2005, 1, 1)), ig(*Date::from_ymd(2005, 12, 31));
        for (int i = 0; i < kEmployees; ++i) {
            Rekord r{{"fmadoszam", "12345678142"}, {"fjelleg", "E"}, {"fdnev", "Árvíztűrő Éva " + std::to_string(i)},
                     {"fdadoszam", "8123456789"}, {"f1001a", Decimal(100000 + i)}, {"f1002a", Decimal(i)}};
            for (const char* s : {"f2001", "f2002", "f2003", "f3001", "f3002", "f4001", "f4002"}) {
                const std::string t(s);
                r[t + "a"] = tol;
                r[t + "b"] = ig;
                r[t + "c"] = "1";
                for (const char* c : {"d", "e", "f", "g"}) r[t + c] = Decimal(1000 + i);
                r[t + "h"] = "2";
                r[t + "i"] = "3";
            }
            for (int p = 1; p <= 10; ++p) {
                const std::string t = "f50" + std::string(p < 10 ? "0" : "") + std::to_string(p);
                r[t + "a"] = "0101";
                r[t + "b"] = "1231";
            }
            out.push_back(std::move(r));
        }
        return out;
    }();
    return v;
}

const fs::path& mappa() {
    static const fs::path d = bench::sajat_mappa("bench_adatszolg");
    return d;
}

void BM_Ours(benchmark::State& st) {
    for (auto _ : st) {
        auto f = keszit(2005, Bevallas::K32, rekordok());
        if (!f || !adatszolg_ir(mappa(), *f).ok()) st.SkipWithError("write failed");
    }
}
BENCHMARK(BM_Ours)->Unit(benchmark::kMillisecond);

// The peer: every field encoded and written to its file on its own.
void BM_PeerWritePerField(benchmark::State& st) {
    const std::vector<Fajlfajta> fajtak = fajlkeszlet(2005, Bevallas::K32);
    for (auto _ : st) {
        std::vector<std::FILE*> fajlok;
        for (const Fajlfajta& f : fajtak) fajlok.push_back(std::fopen((mappa() / ("peer." + f.kiterj)).c_str(), "wb"));
        std::vector<long long> szaml(fajtak.size(), 1);
        auto ir = [](std::FILE* f, const std::string& s) {
            std::fwrite(s.data(), 1, s.size(), f);
            std::fflush(f);
        };
        for (const Rekord& r : rekordok()) {
            for (size_t j = 0; j < fajtak.size(); ++j) {
                const std::vector<std::string> sorok = j == 0 ? std::vector<std::string>{""} : fajtak[j].sorok;
                for (size_t s = 0; s < sorok.size(); ++s) {
                    ir(fajlok[j], fajtak[j].rekord.cimke);
                    for (const Mezo& m : fajtak[j].rekord.mezok) {
                        std::string nev = m.nev;
                        if (!nev.empty() && nev[0] == '#') nev = sorok[s] + nev.substr(1);
                        Value v;
                        if (m.kod == Kodolas::Szamlalo) v = Value(int64_t(szaml[j]));
                        else if (m.kod == Kodolas::FoSzamlalo) v = Value(int64_t(szaml[0]));
                        else if (m.kod == Kodolas::Sorszam) v = Value(int64_t(s + 1));
                        else if (auto it = r.find(nev); it != r.end()) v = it->second;
                        ir(fajlok[j], mezo_kodol(v, m.szel, m.kod).value_or(std::string()));
                    }
                    ir(fajlok[j], "\r\n");
                    if (j > 0) ++szaml[j];
                }
            }
            ++szaml[0];
        }
        for (std::FILE* f : fajlok) std::fclose(f);
    }
}
BENCHMARK(BM_PeerWritePerField)->Unit(benchmark::kMillisecond);

// The books of 2005 with 2,000 employees and their 13 payroll months each.
struct Konyvek {
    fs::path dir = bench::sajat_mappa("bench_osszesit");
    shell::Globals g;
    shell::ScriptedPrompter p;
    std::unique_ptr<vexo::taxforms::Lista0405> lista;
    Konyvek() {
        g.set_year(2005);
        g.ktar = "TESZ2005";
        const fs::path ktar = dir / g.ktar;
        fs::create_directories(ktar);
        auto bevstr = bench::must(shell::load_shipped_table(bench::shipped_tables() / "bevstr.txt"), "bevstr");
        bench::must(shell::write_shipped_table(bevstr, dir / "bevstr.dbf", CodePage::Cp1250), "bevstr");
        bench::must(table::create_table((ktar / "alkalm.dbf").string(),
                                        {{"sorsz", 'N', 10}, {"nev", 'C', 30}, {"adoazon", 'C', 10}, {"szulido", 'D', 8},
                                         {"mnykod", 'C', 4}}),
                    "alkalm");
        std::vector<table::FieldDef> ber = {{"sorsz", 'N', 10}, {"ho", 'N', 2}, {"adojov", 'L', 1}, {"jelenlet", 'C', 31}};
        for (const char* n : {"nyugjar", "nyugjar2", "bruttober", "szja", "tb", "tappenzn", "ledolgnap", "alapber"})
            ber.push_back({n, 'N', 10});
        bench::must(table::create_table((ktar / "ber.dbf").string(), ber), "ber");
        auto a = bench::must(table::Cursor::open((ktar / "alkalm.dbf").string(), table::OpenMode::Exclusive), "alkalm");
        auto b = bench::must(table::Cursor::open((ktar / "ber.dbf").string(), table::OpenMode::Exclusive), "ber");
        for (int i = 1; i <= kEmployees; ++i)
            bench::must(a.append({{"sorsz", Value(Decimal(i))}, {"nev", Value("Dolgozó " + std::to_string(i))},
                                  {"mnykod", Value(i % 2 ? "0000" : "1234")}}),
                        "alkalm");
        // In month order, as the payroll is written month by month.
        for (int ho = 0; ho <= 12; ++ho)
            for (int i = 1; i <= kEmployees; ++i)
                bench::must(b.append({{"sorsz", Value(Decimal(i))}, {"ho", Value(Decimal(ho))}, {"adojov", Value(true)},
                                      {"nyugjar", Value(Decimal(8500))}, {"nyugjar2", Value(Decimal(800))},
                                      {"bruttober", Value(Decimal(100000 + i))}, {"tappenzn", Value(Decimal(1))}}),
                            "ber");
        a.close();
        b.close();
        lista = bench::must(vexo::taxforms::Lista0405::nyit(*vexo::taxforms::ev0405(2005), dir, ktar, g, p), "list");
    }
};
Konyvek& konyvek() {
    static Konyvek k;
    return k;
}

void BM_OsszesitOurs(benchmark::State& st) {
    auto& l = *konyvek().lista;
    size_t i = 0;
    for (auto _ : st) {
        const auto& d = l.dolgozok()[(i += 997) % l.dolgozok().size()];
        if (!l.osszesit(d).ok()) st.SkipWithError("osszesit failed");
    }
}
BENCHMARK(BM_OsszesitOurs)->Unit(benchmark::kMillisecond);

// The peer: the employee's months found by reading the payroll through at each press.
void BM_OsszesitPeerScan(benchmark::State& st) {
    auto& l = *konyvek().lista;
    table::Cursor* ber = l.ws().cursor("ber");
    size_t i = 0;
    for (auto _ : st) {
        const auto& d = l.dolgozok()[(i += 997) % l.dolgozok().size()];
        auto r = vexo::taxforms::rekordok(*ber, "sorsz", Value(Decimal(d.sorsz)),
                                          {"ho", "adojov", "nyugjar", "nyugjar2", "bruttober", "tappenzn"});
        if (!r) st.SkipWithError("scan failed");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_OsszesitPeerScan)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
