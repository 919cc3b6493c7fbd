// bench-libs: ledvora_taxforms ledvora_shell
// The monthly declarations of a month of 1,000 employees, three declaration records each (the
// shipped dictionary with a form-program identifier on every row), for 2014 in March and for 2013
// in December over a year of payroll (12,000 `ber10` records):
//   - the batch: one file per person, the employer's sheet and the list file.
//       ours: the month list's batch (the companions found through the key map made when the
//       tables open, each record read once, the aggregates of a person in one pass);
//       the plain way: each companion found by a sequential search from the top of its table, and
//       each summed or largest field aggregated by a scan over the person's records (the engine's
//       batch lines per record);
//   - the employer's sheet 1308A of December, with the vocational-training bases of the year:
//       ours: one pass over the payroll with the employee and the status related by key;
//       the plain way: the employee and then the status looked up from the top of their tables
//       for every payroll record.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/adatmappa.h"
#include "bench/bev08konyv.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "shell/impfajl.h"
#include "shell/shipped.h"
#include "taxforms/beraszol08.h"
#include "taxforms/bev1308.h"
#include "taxforms/bev1408.h"
#include "taxforms/export.h"
#include "taxforms/olvaso.h"

using namespace vexo;
using namespace vexo::taxforms;
namespace fs = std::filesystem;

namespace {

constexpr int kDolgozok = 1000;

struct Konyv : bench::Bev08Konyv {
    const Ev08& ev;
    int ho;
    std::vector<Mezo> mezok;
    Konyv(const Ev08& e, int h) : Bev08Konyv("bench_08_" + std::to_string(e.ev), e.ev), ev(e), ho(h) {
        auto t = shell::load_shipped_table(bench::shipped_tables() / "bevstr.txt");
        const int tip = t->field_index("bevtip"), nev = t->field_index("field_name"), old = t->field_index("oldal"),
                  abev = t->field_index("abev");
        for (auto& row : t->rows) {
            const std::string b = row[size_t(tip)].text();
            if (b.rfind(ev.kod, 0) != 0) continue;
            const std::string n = row[size_t(nev)].text(), o = row[size_t(old)].text();
            if (n == "fsorszam" || n == "ho") continue;
            const bool ism = o == "6" || o == "7" || o == "8" || o == "9";
            row[size_t(abev)] = Value("K" + n.substr(1, 9) + (ism ? "[1]" : ""));
        }
        (void)shell::write_shipped_table(*t, dir / "bevstr.dbf", CodePage::Cp1250);
        (void)shell::write_shipped_table(
            *shell::parse_shipped_table("@table berstat.dbf\n@fields skod C(2) | szakkep L\nNA | T\nSN | F\n", "b"),
            dir / "berstat.dbf", CodePage::Cp1250);
        alkalm(kDolgozok, {{"kilepdat", 'D', 8, 0}, {"alkstat", 'C', 2, 0}},
               [](int i, table::FieldValues& v) { v.push_back({"alkstat", Value(i % 2 ? "NA" : "SN")}); });
        (void)table::create_table((ktar / "ber10.dbf").string(),
                                  {{"sorsz", 'N', 6, 0}, {"ho", 'N', 2, 0}, {"tejado", 'N', 12, 0}, {"bkeho", 'N', 12, 0},
                                   {"bkeho2", 'N', 12, 0}, {"abkeho2", 'N', 12, 0}, {"atbnyj", 'N', 12, 0},
                                   {"amvalljar", 'N', 12, 0}},
                                  {});
        {
            table::Cursor b = bench::kizarolag(ktar / "ber10.dbf");
            for (int h = 1; h <= 12; ++h)
                for (int i = 1; i <= kDolgozok; ++i)
                    (void)b.append({{"sorsz", Value(Decimal(i))}, {"ho", Value(Decimal(h))},
                                    {"tejado", Value(Decimal(1000))}, {"abkeho2", Value(Decimal(500))},
                                    {"atbnyj", Value(Decimal(200000 + i))}, {"amvalljar", Value(Decimal(190000))}});
        }
        auto d = bevstr_megnyit(dir);
        mezok = *taxforms::mezok(*d, ev.kod, Egyezes::Elotag);
        { auto tt = Tablak08::nyit(ev, mezok, ktar); }
        bevallasok(ev, kDolgozok, ho, ho, [](size_t i, int s, table::FieldValues& v) {
            if (i == 0) {
                v.push_back({"f0360da", Value(Decimal(200000 + s))});
                v.push_back({"f0371da", Value(Decimal(200000 + s))});
            } else if (i == 1) {
                v.push_back({"f15814", Value("20")});
                v.push_back({"f0573ca", Value(Decimal(200000 + s))});
            } else {
                v.push_back({"f21944", Value("0")});
            }
        });
    }
};

Konyv& konyv(const Ev08& ev) {
    if (ev.ev == 2014) {
        static Konyv k(ev, 3);
        return k;
    }
    static Konyv k(ev, 12);
    return k;
}

void csoportos(benchmark::State& state, const Ev08& ev) {
    Konyv& k = konyv(ev);
    bench::lista_koteg(state, ev, k, k.ho);
}

void csoportos_sorban(benchmark::State& state, const Ev08& ev) {
    Konyv& k = konyv(ev);
    for (auto _ : state)
        bench::sorban_koteg(k, ev, k.mezok, [&](const bench::Harom& cs, const bench::HaromMezoi& sajat) {
            const auto kulcs = bench::tarsa(*cs[0], k.ho);
            std::optional<shell::ImpFajl> f;
            if (!*cs[2]->locate(kulcs) || !*cs[1]->locate(kulcs)) return f;
            f.emplace(ev.kod, 20000);
            Kotegelt kk;
            kk.lapszam = [](std::string_view) { return 1; };
            for (size_t i = 0; i < 3; ++i) {
                kk.szemely = {cs[i]->recno()};
                (void)kotegelt(*f, sajat[i], *cs[i], kk, Nulla::Kihagy);
            }
            return f;
        });
}

void BM_Csoportos1408(benchmark::State& state) { csoportos(state, ev1408()); }
void BM_Csoportos1408_sorban(benchmark::State& state) { csoportos_sorban(state, ev1408()); }
void BM_Csoportos1308(benchmark::State& state) { csoportos(state, ev1308()); }
void BM_Csoportos1308_sorban(benchmark::State& state) { csoportos_sorban(state, ev1308()); }
BENCHMARK(BM_Csoportos1408)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Csoportos1408_sorban)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Csoportos1308)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Csoportos1308_sorban)->Unit(benchmark::kMillisecond);

// The employer's sheet of December 2013 as the list writes it (its tables opened each time).
void BM_1308A(benchmark::State& state) {
    Konyv& k = konyv(ev1308());
    const shell::Globals g = bench::bev08_globals(2013);
    for (auto _ : state) {
        shell::ScriptedPrompter p;
        auto l = bench::lista_nyit(state, ev1308(), k, g, p, 12);
        if (!l) return;
        auto h = l->honap_a();
        auto c = l->ceg();
        if (!h.ok() || !c.ok() || h->atbnyj.is_zero()) {
            state.SkipWithError("no sums");
            return;
        }
        (void)lap08a(ev1308(), *c, *h).ment((k.ki / "a.imp").string());
    }
}
BENCHMARK(BM_1308A)->Unit(benchmark::kMillisecond);

// The plain way: the employee, then the status, searched from the top for every payroll record.
void BM_1308A_sorban(benchmark::State& state) {
    Konyv& k = konyv(ev1308());
    for (auto _ : state) {
        table::Cursor ber = bench::kizarolag(k.ktar / "ber10.dbf"),
                      alkalm = bench::kizarolag(k.ktar / "alkalm.dbf"),
                      berstat = bench::kizarolag(k.dir / "berstat.dbf");
        Decimal s1, s2;
        (void)ber.go_top();
        for (; !ber.eof(); (void)ber.skip()) {
            const Value sorsz = *ber.get("sorsz");
            if (!*alkalm.locate([&](const table::Record& r) {
                    auto a = r.get("sorsz");
                    return a && a->as_decimal() == sorsz.as_decimal();
                }))
                continue;
            const std::string skod = szoveg(*alkalm.get("alkstat"));
            if (!*berstat.locate([&](const table::Record& r) {
                    auto a = r.get("skod");
                    return a && szoveg(*a) == skod;
                }))
                continue;
            auto szk = berstat.get("szakkep");
            if (!szk || !szk->logical()) continue;
            s1 += szam(*ber.get("atbnyj"));
            s2 += szam(*ber.get("amvalljar"));
        }
        benchmark::DoNotOptimize(s1);
        benchmark::DoNotOptimize(s2);
    }
}
BENCHMARK(BM_1308A_sorban)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
