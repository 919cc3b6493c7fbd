// bench-libs: ledvora_vat
// The VAT ledgers on books of 100,000 cash-book entries and 20,000 unpaid invoices (about
// 180,000 lines over 100 column codes and the year's rates):
//   - the yearly VAT summary, one pass of the book reader over both tables, against a set query
//     per month and rate (each a pass over both tables, fields read by name);
//   - the VAT list opened on them (every line unfolded and joined once), against the joins done
//     by a lookup per row per rebuild (the rows table and the partner sought for every row);
//   - a re-sort of the open list by a text column and by an amount.
#include <benchmark/benchmark.h>

#include <map>
#include <random>

#include "bench/konyvek.h"
#include "cashbook/konyv.h"
#include "cashbook/tetel.h"
#include "platform/table/cursor.h"
#include "vat/afalista.h"
#include "vat/osszesito.h"

using namespace vexo;
using namespace vexo::vat;
namespace fs = std::filesystem;

namespace {

constexpr int kTetelek = 100000;
constexpr int kSzamlak = 20000;
const int kKodok[] = {1, 2, 3, 4, 5, 9, 10, 11};

struct Minta {
    fs::path data;
    shell::Globals g;
};

void feltolt(const std::string& path, int db, std::mt19937& rnd, bool konyv) {
    bench::afa_tetelek(path, db, rnd, konyv, {100, 80, {std::begin(kKodok), std::end(kKodok)}, 100000, 500});
}

const Minta& minta() {
    static const Minta m = [] {
        Minta m;
        m.data = bench::konyvek("bench_vat", m.g);
        std::mt19937 rnd(22);
        {
            auto rovatok = table::Cursor::open("rovatok.dbf");
            for (int i = 0; i < 100; ++i)
                (void)rovatok->append({{"rovatszam", Value(std::to_string(1000 + i * 80))},
                                       {"rovatnev", Value("Rovat " + std::to_string(i))},
                                       {"oszlop", Value(Decimal(1 + i % 9))}, {"afas", Value(i % 5 != 0)},
                                       {"afabev12", Value(i % 2 ? "04" : "63")}});
            auto p = table::Cursor::open(m.g.hovap);
            for (int i = 0; i < 500; ++i)
                (void)p->append({{"partazon", Value(Decimal(i))}, {"partnev", Value("Partner " + std::to_string(i))},
                                 {"eva", Value(i % 7 == 0)}});
        }
        feltolt(m.g.hova, kTetelek, rnd, true);
        feltolt(m.g.hovas, kSzamlak, rnd, false);
        return m;
    }();
    return m;
}

void BM_Afaeves2_EgyOlvasas(benchmark::State& st) {
    const Minta& m = minta();
    for (auto _ : st) {
        auto a = Afaeves2::nyit(m.g.hova, m.g.hovas, m.data, 2014);
        if (!a || !a->feltolt().ok()) st.SkipWithError("afaeves2");
        benchmark::DoNotOptimize(a->sorok().size());
    }
}
BENCHMARK(BM_Afaeves2_EgyOlvasas)->Unit(benchmark::kMillisecond)->Iterations(3);

// A set query per month and rate: for each, both tables walked, the fields read by name.
void BM_Afaeves2_LekerdezesHavonta(benchmark::State& st) {
    const Minta& m = minta();
    auto kulcsok = cashbook::evi_kulcsok(m.data, 2014);
    for (auto _ : st) {
        Decimal ossz;
        for (int ho = 1; ho <= 12; ++ho)
            for (const auto& k : *kulcsok) {
                if (k.afakod == 4) continue;
                for (const std::string& p : {m.g.hova, m.g.hovas}) {
                    auto c = table::Cursor::open(p, table::OpenMode::ReadOnly);
                    for ((void)c->go_top(); !c->eof(); (void)c->skip()) {
                        auto d = c->get("afaesed");
                        if (!d || d->type() != ValueType::Date || d->date().month() != ho) continue;
                        for (int s = 1; s <= 6; ++s) {
                            auto kod = c->get("afakod" + std::to_string(s));
                            if (kod && kod->is_numeric() && kod->as_decimal() == Decimal(k.afakod))
                                ossz += c->get("netto" + std::to_string(s))->as_decimal();
                        }
                    }
                }
            }
        benchmark::DoNotOptimize(ossz);
    }
}
BENCHMARK(BM_Afaeves2_LekerdezesHavonta)->Unit(benchmark::kMillisecond)->Iterations(1);

Afalista::Utak utak(const Minta& m) { return {m.g.hova, m.g.hovas, m.g.hovap, m.data, 2014, CollationKind::Hungarian}; }

void BM_Afalista_Nyitas(benchmark::State& st) {
    const Minta& m = minta();
    for (auto _ : st) {
        auto l = Afalista::epit(utak(m));
        if (!l) st.SkipWithError("afalista");
        l->szur(AlistaSzuro::kezdo({}, 2014));
        st.counters["sorok"] = double(l->lista().size());
        benchmark::DoNotOptimize(l->darab());
    }
}
BENCHMARK(BM_Afalista_Nyitas)->Unit(benchmark::kMillisecond)->Iterations(3);

// The joins by a lookup per row: the partner's EVA flag sought in the partner table for every
// row of the view, as a query joining at each rebuild does without an index of its own.
void BM_Afalista_SoronkentiKereses(benchmark::State& st) {
    const Minta& m = minta();
    auto l = Afalista::epit(utak(m));
    l->szur(AlistaSzuro::kezdo({}, 2014));
    for (auto _ : st) {
        auto p = table::Cursor::open(m.g.hovap, table::OpenMode::ReadOnly);
        int eva = 0;
        for (int i = 0; i < l->darab(); ++i) {
            int64_t kod = l->sor(i).cegkod;
            auto r = p->locate([&](const table::Record& rec) {
                Value v;
                return rec.get_into(rec.schema().find("partazon"), v).ok() && v.is_numeric() &&
                       v.as_decimal() == Decimal(kod);
            });
            if (r && *r) eva += p->get("eva")->logical();
        }
        benchmark::DoNotOptimize(eva);
    }
}
BENCHMARK(BM_Afalista_SoronkentiKereses)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Afalista_Rendezes(benchmark::State& st) {
    const Minta& m = minta();
    auto l = Afalista::epit(utak(m));
    l->szur(AlistaSzuro::kezdo({}, 2014));
    int oszlop = 0;
    for (auto _ : st) {
        l->rendez(oszlop++ % 2 ? 12 : 7);
        benchmark::DoNotOptimize(l->darab());
    }
}
BENCHMARK(BM_Afalista_Rendezes)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

BENCHMARK_MAIN();
