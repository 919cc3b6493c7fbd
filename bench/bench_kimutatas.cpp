// bench-libs: ledvora_cashbook
// The cash-book reports on a book of 100,000 entries with about 150,000 lines (200 column codes,
// ten collectors and entries without one, dates over the year):
//   - the profit statement, one pass of the book's reader into its 13 rows, against twelve set
//     queries (one pass per month, each field read by name);
//   - the column-code extract, both work tables and their tags, against the way the extract is
//     worded: for every line, the summary row sought in the work table through its tag and
//     rewritten there.
#include <benchmark/benchmark.h>


#include <filesystem>
#include <optional>
#include <random>

#include "bench/adatmappa.h"
#include "cashbook/eredmeny.h"
#include "cashbook/konyv.h"
#include "cashbook/rkivonat.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/startup.h"
#include "shell/ugyfval.h"

using namespace vexo;
using namespace vexo::cashbook;
namespace fs = std::filesystem;

namespace {

constexpr int kTetelek = 100000;

struct Minta : bench::CegKonyv {
    int64_t sorok = 0;
    Minta() : CegKonyv("KIMU", "Kimutató Bt.") {}
};

const Minta& minta() {
    static const Minta m = [] {
        Minta m;
        std::mt19937 rnd(11);
        {
            auto rovatok = table::Cursor::open("rovatok.dbf");
            for (int i = 0; i < 200; ++i)
                (void)rovatok->append({{"rovatszam", Value(std::to_string(1000 + i * 40))},
                                       {"rovatnev", Value("Rovat " + std::to_string(i))},
                                       {"oszlop", Value(Decimal(1 + i % 9))}});
            auto gyujtok = table::Cursor::open("gyujtok.dbf");
            for (int i = 0; i < 10; ++i)
                (void)gyujtok->append({{"gyujtosz", Value("G" + std::to_string(i))}, {"gyujtonev", Value("Gyűjtő " + std::to_string(i))}});
        }
        auto vexo = table::Cursor::open(m.g.hova, table::OpenMode::Exclusive);
        for (int i = 0; i < kTetelek; ++i) {
            Tetel t;
            t.bevet = rnd() % 2 == 0;
            t.penzkod = "P";
            int sorok = rnd() % 2 == 0 ? 1 : 2;
            m.sorok += sorok;
            table::FieldValues v;
            for (int s = 0; s < sorok; ++s) {
                Sor& l = t.sorok[size_t(s)];
                int kod = int(rnd() % 200);
                l.rovat = std::to_string(1000 + kod * 40);
                l.oszlop = 1 + kod % 9;
                l.afakod = 11;
                l.brutto_beir(Decimal(int64_t(rnd() % 200000)), Decimal(27));
            }
            t.osszesit();
            v = sor_mezok(t.sorok);
            Date datum = *Date::from_ymd(2014, 1 + int(rnd() % 12), 1 + int(rnd() % 28));
            int gy = int(rnd() % 11);
            v.insert(v.end(), {{"sorszam", Value(Decimal(i + 1))}, {"datum", Value(datum)}, {"afaesed", Value(datum)},
                               {"bizszam", Value("SZ-" + std::to_string(i))}, {"szoveg", Value("Tétel")},
                               {"cegnev", Value("Partner Kft.")}, {"bevet", Value(t.bevet)}, {"penzkod", Value(t.penzkod)},
                               {"gyujto", Value(gy == 10 ? std::string() : "G" + std::to_string(gy))},
                               {"nettossz", Value(t.nettossz)}, {"afaossz", Value(t.afaossz)},
                               {"bruttossz", Value(t.bruttossz)}});
            (void)vexo->append(v);
        }
        return m;
    }();
    return m;
}

void BM_Eredmeny(benchmark::State& state) {
    const Minta& m = minta();
    fs::current_path(m.data);
    for (auto _ : state) {
        auto e = Eredmeny::nyit(m.g.hova, m.data);
        if (!e || !e->futtat().ok()) state.SkipWithError("eredmeny");
    }
}
BENCHMARK(BM_Eredmeny)->Unit(benchmark::kMillisecond);

// Twelve set queries: one pass of the book per month, every field read by name.
void BM_EredmenyHavonta(benchmark::State& state) {
    const Minta& m = minta();
    fs::current_path(m.data);
    for (auto _ : state) {
        auto c = table::Cursor::open(m.g.hova, table::OpenMode::Shared);
        if (!c) state.SkipWithError("vexo");
        Decimal bev[12], kia[12];
        for (int ho = 1; ho <= 12; ++ho) {
            (void)c->go_top();
            while (!c->eof()) {
                Date d = c->get("datum")->date();
                if (!d.is_empty() && d.month() == ho)
                    for (int i = 1; i <= kSorok; ++i) {
                        int o = int(c->get(sormezo("oszlop", i))->as_decimal().to_int64().value_or(0));
                        Decimal n = c->get(sormezo("netto", i))->as_decimal();
                        if (eredmeny_oldal(o) > 0) bev[ho - 1] += n;
                        else if (eredmeny_oldal(o) < 0) kia[ho - 1] += n;
                    }
                (void)c->skip();
            }
        }
        benchmark::DoNotOptimize(bev);
        benchmark::DoNotOptimize(kia);
    }
}
BENCHMARK(BM_EredmenyHavonta)->Unit(benchmark::kMillisecond);

// The extract's work tables on the book of the benchmarks.
std::optional<Kivonat> kivonat(benchmark::State& state) {
    const Minta& m = minta();
    fs::current_path(m.data);
    auto k = Kivonat::nyit(KivonatFajta::Rovat, {m.g.hova, m.g.hovape, m.data, m.g.kev, CollationKind::Hungarian});
    if (!k) {
        state.SkipWithError(k.error().message.c_str());
        return std::nullopt;
    }
    return std::move(*k);
}

void BM_Rkivonat(benchmark::State& state) {
    auto k = kivonat(state);
    if (!k) return;
    for (auto _ : state) {
        auto r = k->futtat(*Date::from_ymd(2014, 1, 1), *Date::from_ymd(2014, 12, 31));
        if (!r || !*r) {
            state.SkipWithError(r ? "rkivonat: nothing found" : r.error().message.c_str());
            break;
        }
        // The tags as the grid first shows them.
        (void)k->osszesito().set_order("rovatnev");
        (void)k->osszesito().go_top();
        (void)k->tetelek().set_order("datum");
        (void)k->tetelek().go_top();
        (void)k->osszesito().set_order("rovatszam");
        (void)k->tetelek().set_order("");
    }
    state.counters["sorok"] = double(minta().sorok);
}
BENCHMARK(BM_Rkivonat)->Unit(benchmark::kMillisecond);

// The extract as it is worded: every line seeks its summary row through the tag and rewrites it.
void BM_RkivonatKeresve(benchmark::State& state) {
    const Minta& m = minta();
    auto k = kivonat(state);
    if (!k) return;
    for (auto _ : state) {
        table::Cursor& ossz = k->osszesito();
        table::Cursor& tet = k->tetelek();
        (void)ossz.set_order("");
        (void)table::zap(ossz);
        (void)table::zap(tet);
        (void)ossz.set_order("rovatszam");
        auto vexo = table::Cursor::open(m.g.hova, table::OpenMode::Shared);
        (void)vexo->go_top();
        while (!vexo->eof()) {
            for (int i = 1; i <= kSorok; ++i) {
                std::string kod = vexo->get(sormezo("rovat", i))->text();
                if (kod.empty() || kod[0] < '0' || kod[0] > '9') continue;
                Decimal n = vexo->get(sormezo("netto", i))->as_decimal(), a = vexo->get(sormezo("afa", i))->as_decimal();
                if (!*ossz.seek(Value(kod), table::Match::Exact))
                    (void)ossz.append({{"rovatszam", Value(kod)}});
                (void)ossz.replace({{"menny", Value(ossz.get("menny")->as_decimal() + Decimal(1))},
                                    {"netto", Value(ossz.get("netto")->as_decimal() + n)},
                                    {"afa", Value(ossz.get("afa")->as_decimal() + a)},
                                    {"brutto", Value(ossz.get("brutto")->as_decimal() + n + a)}});
                (void)tet.append({{"sorszam", *vexo->get("sorszam")}, {"datum", *vexo->get("datum")},
                                  {"afaesed", *vexo->get("afaesed")}, {"bizszam", *vexo->get("bizszam")},
                                  {"cegnev", *vexo->get("cegnev")}, {"szoveg", *vexo->get("szoveg")},
                                  {"rovat", Value(kod)}, {"netto", Value(n)}, {"afa", Value(a)}, {"brutto", Value(n + a)}});
            }
            (void)vexo->skip();
        }
        (void)ossz.set_order("rovatnev");
        (void)ossz.go_top();
        (void)tet.set_order("datum");
        (void)tet.go_top();
        (void)tet.set_order("");
    }
}
BENCHMARK(BM_RkivonatKeresve)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
