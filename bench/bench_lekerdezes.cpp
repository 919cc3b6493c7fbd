// bench-libs: ledvora_cashbook
// The cash-book queries on books of 100,000 entries (one or two lines each, partners among
// 20,000 codes) and 20,000 unpaid invoices, with a partner register of 20,000 partners:
//   - the parameterised list filled with its 13 tags, and a three-line condition applied to it;
//   - the per-partner summary summed through a map and named from the register read once,
//     against the way the summary is worded: each entry's partner row sought by a plain search
//     of the partner work table (run over the first 2,000 entries only, the counter giving the
//     figure for the whole book).
#include <benchmark/benchmark.h>


#include <filesystem>
#include <random>

#include "bench/adatmappa.h"
#include "cashbook/afalike2.h"
#include "cashbook/feltetel.h"
#include "cashbook/konyv.h"
#include "cashbook/partnerossz.h"
#include "platform/table/cursor.h"
#include "shell/globals.h"
#include "shell/kimutatas.h"
#include "shell/prompter.h"
#include "shell/startup.h"
#include "shell/ugyfval.h"

using namespace vexo;
using namespace vexo::cashbook;
namespace fs = std::filesystem;

namespace {

constexpr int kTetelek = 100000;
constexpr int kSzamlak = 20000;
constexpr int kPartnerek = 20000;

struct Minta : bench::CegKonyv {
    Minta() : CegKonyv("LEKE", "Lekérdező Bt.") {}
};

void konyvbe(table::Cursor& c, std::mt19937& rnd, int i, bool szamla) {
    Tetel t;
    t.bevet = rnd() % 2 == 0;
    t.penzkod = "P";
    const int sorok = rnd() % 2 == 0 ? 1 : 2;
    for (int s = 0; s < sorok; ++s) {
        Sor& l = t.sorok[size_t(s)];
        l.rovat = std::to_string(1000 + int(rnd() % 200) * 40);
        l.oszlop = t.bevet ? 1 : 3;
        l.afakod = 11;
        l.brutto_beir(Decimal(int64_t(rnd() % 200000)), Decimal(27));
    }
    t.osszesit();
    table::FieldValues v = sor_mezok(t.sorok);
    Date datum = *Date::from_ymd(2014, 1 + int(rnd() % 12), 1 + int(rnd() % 28));
    const int kod = int(rnd() % (kPartnerek + 1));  // 0: no partner
    v.insert(v.end(), {{"sorszam", Value(Decimal(szamla ? 0 : i + 1))}, {"datum", Value(datum)}, {"telj", Value(datum)},
                       {"afaesed", Value(datum)}, {"bizszam", Value("SZ-" + std::to_string(i))}, {"szoveg", Value("Tétel")},
                       {"cegkod", Value(Decimal(kod))}, {"cegnev", Value("Partner " + std::to_string(kod))},
                       {"bevet", Value(t.bevet)}, {"penzkod", Value(t.penzkod)}, {"nettossz", Value(t.nettossz)},
                       {"afaossz", Value(t.afaossz)}, {"bruttossz", Value(t.bruttossz)}});
    (void)c.append(v);
}

const Minta& minta() {
    static const Minta m = [] {
        Minta m;
        std::mt19937 rnd(21);
        {
            auto vexo = table::Cursor::open(m.g.hova, table::OpenMode::Exclusive);
            for (int i = 0; i < kTetelek; ++i) konyvbe(*vexo, rnd, i, false);
            auto szamlak = table::Cursor::open(m.g.hovas, table::OpenMode::Exclusive);
            for (int i = 0; i < kSzamlak; ++i) konyvbe(*szamlak, rnd, i, true);
            auto partner = table::Cursor::open(m.g.hovap, table::OpenMode::Exclusive);
            for (int i = 1; i <= kPartnerek; ++i)
                (void)partner->append({{"partazon", Value(Decimal(i))}, {"partnev", Value("Partner Kft. " + std::to_string(i))},
                                       {"partadosz", Value("12345678-1-12")}, {"kataspart", Value(i % 3 == 0)}});
        }
        return m;
    }();
    return m;
}

Afalike2Utak utak(const Minta& m) { return {m.g.hova, m.g.hovas, m.data, m.g.ev, CollationKind::Hungarian}; }

void BM_Afalike2Feltoltes(benchmark::State& state) {
    const Minta& m = minta();
    fs::current_path(m.data);
    for (auto _ : state) {
        auto a = Afalike2::nyit(utak(m));
        if (!a || !a->feltolt().ok()) {
            state.SkipWithError("afalike2");
            break;
        }
        state.counters["sorok"] = double(a->lista().record_count());
    }
}
BENCHMARK(BM_Afalike2Feltoltes)->Unit(benchmark::kMillisecond);

// Rovat >= "3000" ÉS Nettó < 0 VAGY Partner = "Partner 1", over the filled list: the condition
// built and every row it passes counted.
void BM_Afalike2Feltetel(benchmark::State& state) {
    const Minta& m = minta();
    fs::current_path(m.data);
    auto a = Afalike2::nyit(utak(m));
    auto mezok = FeltetMezok::olvas(m.data / "feltet.dbf");
    if (!a || !a->feltolt().ok() || !mezok) {
        state.SkipWithError("afalike2");
        return;
    }
    auto hely = [&](const char* mezo) {
        for (int i = 1; i <= mezok->db(); ++i)
            if (mezok->mezo(i).mezo == mezo) return i;
        return 1;
    };
    FeltetelAllapot f;
    f.sorok[0] = {hely("rovat"), 3, "3000", kEs};
    f.sorok[1] = {hely("netto"), 4, "0", kVagy};
    f.sorok[2] = {hely("cegnev"), 1, "Partner 1", kVege};
    for (auto _ : state) {
        auto sz = SorFeltetel::epit(f, *mezok, a->afakodok(), a->lista().schema(), Collation::get(CollationKind::Hungarian));
        if (!sz || !a->szukit(*sz).ok()) {
            state.SkipWithError("szukites");
            break;
        }
        auto o = a->osszesen();
        if (o) state.counters["talalat"] = double(o->db);
    }
}
BENCHMARK(BM_Afalike2Feltetel)->Unit(benchmark::kMillisecond);

void BM_Partnerossz(benchmark::State& state) {
    const Minta& m = minta();
    fs::current_path(m.data);
    auto p = Partnerossz::nyit({m.g.hova, m.g.hovas, m.g.hovap, CollationKind::Hungarian});
    if (!p) {
        state.SkipWithError(p.error().message.c_str());
        return;
    }
    PartnerosszKeres k;
    k.tol = *Date::from_ymd(2014, 1, 1);
    k.ig = *Date::from_ymd(2014, 12, 31);
    for (auto _ : state) {
        if (!p->rendez(k).ok()) {
            state.SkipWithError("rendez");
            break;
        }
        state.counters["partnerek"] = double(p->partnerek().record_count());
    }
}
BENCHMARK(BM_Partnerossz)->Unit(benchmark::kMillisecond);

// The summary as it is worded: for each entry a plain search of the partner work table for its
// code, a row appended when there is none, the row's sums rewritten in place.
void BM_PartnerosszKeresve(benchmark::State& state) {
    const Minta& m = minta();
    fs::current_path(m.data);
    const int n = int(state.range(0));
    for (auto _ : state) {
        auto munka = shell::Munkatabla::letrehoz(tetafapartner_mezok(), {}, 2);
        auto vexo = table::Cursor::open(m.g.hova, table::OpenMode::Shared);
        if (!munka || !vexo) {
            state.SkipWithError("tables");
            break;
        }
        table::Cursor& par = munka->cursor();
        (void)vexo->go_top();
        for (int i = 0; i < n && !vexo->eof(); ++i, (void)vexo->skip()) {
            const Decimal kod = vexo->get("cegkod")->as_decimal();
            if (kod.is_zero()) continue;
            auto hol = par.locate([&](const table::Record& r) {
                auto v = r.get("partkod");
                return v && v->as_decimal() == kod;
            });
            if (!hol || !*hol) (void)par.append({{"partkod", Value(kod)}, {"partnev", *vexo->get("cegnev")}});
            const bool bev = vexo->get("bevet")->logical();
            const char* db = bev ? "fizdb" : "levdb";
            const char* netto = bev ? "fiznetto" : "levnetto";
            (void)par.replace({{db, Value(par.get(db)->as_decimal() + Decimal(1))},
                               {netto, Value(par.get(netto)->as_decimal() + vexo->get("nettossz")->as_decimal())}});
        }
    }
    state.counters["bejegyzesek"] = double(n);
}
BENCHMARK(BM_PartnerosszKeresve)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
