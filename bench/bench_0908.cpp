// bench-libs: ledvora_taxforms ledvora_shell
// The 2009 batch of one month: 1,000 declarations, three records each, over tables of a whole
// year (12,000 records a table), one file per declaration, the employer's sheet and the list file.
// The dictionary is the benchmark's own (the names, forty amounts a table, each with an identifier).
//   ours: the month list's batch (the companions found through the key map made when the tables
//       open, each record read once);
//   the plain way: the second and the third record of each declaration searched from the top of
//       their tables.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/adatmappa.h"
#include "bench/bev08konyv.h"
#include "platform/table/cursor.h"
#include "shell/impfajl.h"
#include "shell/shipped.h"
#include "taxforms/beraszol08.h"
#include "taxforms/bev0908.h"
#include "taxforms/export.h"
#include "taxforms/olvaso.h"

using namespace vexo;
using namespace vexo::taxforms;
namespace fs = std::filesystem;

namespace {

constexpr int kDolgozok = 1000;
constexpr int kHonap = 9;

std::string szotar() {
    std::string s =
        "@table bevstr.dbf\n@fields bevtip C(10) | field_name C(10) | field_type C(1) | field_len N(3,0) | "
        "field_dec N(2,0) | oldal C(2) | ml N(3,0) | fm C(10) | im C(30) | ro L | ertek M | abev C(12) | xml1 C(8)\n";
    auto sor = [&](const char* tip, const std::string& nev, const char* t, int len, const char* oldal, bool abev) {
        s += std::string(tip) + " | " + nev + " | " + t + " | " + std::to_string(len) + " | 0 | " + oldal + " |  |  |  |  |  | " +
             (abev ? "K" + nev : std::string()) + " | \n";
    };
    for (const char* tip : {"0908M", "0908M2", "0908M3"}) {
        sor(tip, "fsorszam", "N", 6, "1", false);
        sor(tip, "ho", "N", 2, "1", false);
    }
    sor("0908M", "f004a", "C", 10, "1", true);
    sor("0908M", "f011a", "C", 8, "1", true);
    sor("0908M", "f011av", "C", 30, "1", true);
    sor("0908M", "f011ak", "C", 30, "1", true);
    for (int r = 381; r <= 420; ++r) sor("0908M", "f0" + std::to_string(r) + "da", "N", 12, "2", true);
    for (int r = 550; r <= 589; ++r) sor("0908M2", "f0" + std::to_string(r) + "ca", "N", 12, "7", true);
    for (int r = 801; r <= 840; ++r) sor("0908M3", "f0" + std::to_string(r) + "c", "N", 12, "12", true);
    return s;
}

struct Konyv : bench::Bev08Konyv {
    std::vector<Mezo> mezok;
    Konyv() : Bev08Konyv("bench_0908", 2009, true) {
        bench::must(shell::write_shipped_table(*shell::parse_shipped_table(szotar(), "b"), dir / "bevstr.dbf", CodePage::Cp1250),
                    "bevstr");
        auto szab = bench::must(shell::load_shipped_table(bench::shipped_tables() / "berszabaly.txt"), "berszabaly");
        bench::must(shell::write_shipped_table(szab, dir / "berszabaly.dbf", CodePage::Cp1250), "berszabaly");
        alkalm(kDolgozok);
        auto d = bench::must(bevstr_megnyit(dir), "bevstr");
        mezok = bench::must(taxforms::mezok(d, "0908M", Egyezes::Elotag), "0908M");
        { auto tt = Tablak08::nyit(ev0908(), mezok, ktar); }
        bevallasok(ev0908(), kDolgozok, 1, 12, [](size_t i, int s, table::FieldValues& v) {
            v.push_back({i == 0 ? "f0381da" : i == 1 ? "f0550ca" : "f0801c", Value(Decimal(200000 + s))});
        });
    }
};

Konyv& konyv() {
    static Konyv k;
    return k;
}

void BM_Koteg0908(benchmark::State& state) { bench::lista_koteg(state, ev0908(), konyv(), kHonap); }
BENCHMARK(BM_Koteg0908)->Unit(benchmark::kMillisecond);

void BM_Koteg0908_sorban(benchmark::State& state) {
    Konyv& k = konyv();
    const Ev08& ev = ev0908();
    for (auto _ : state)
        bench::sorban_koteg(k, ev, k.mezok, [&](const bench::Harom& cs, const bench::HaromMezoi& sajat) {
            std::optional<shell::ImpFajl> f;
            if (szam(*cs[0]->get("ho")) != Decimal(kHonap)) return f;
            const auto kulcs = bench::tarsa(*cs[0], kHonap);
            (void)cs[1]->go_top();
            (void)cs[2]->go_top();
            if (!*cs[1]->locate(kulcs) || !*cs[2]->locate(kulcs)) return f;
            f.emplace(ev.kod, ev.koteg_sorok);
            for (size_t i = 0; i < 3; ++i) {
                Sorok so;
                so.nulla = Nulla::Ures;
                so.ertek = [&](const Mezo& m) { return *cs[i]->get(m.field_name); };
                sorok(*f, sajat[i], so);
            }
            return f;
        });
}
BENCHMARK(BM_Koteg0908_sorban)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
