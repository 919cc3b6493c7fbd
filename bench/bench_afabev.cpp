// bench-libs: ledvora_vat
// The VAT return of 2014 on books of 100,000 cash-book entries and 10,000 unpaid invoices
// (2,000 partners, 300 column codes, a rows table of 90 rows):
//   - "Rendezés" for the whole year: the codes, rows and partners loaded once into maps, one
//     pass of the book reader over both tables that also gathers the itemised partner data;
//   - the same sums the way of searching: for every line the column codes from the top, then
//     the rows table from the top for the target row and each further row (the tables held in
//     memory, so this measures the searching alone, not the table reads).
// The return of 2009 on the same books, its unpaid purchase VAT gathered in the same pass, against
// that way of searching with a second pass over the unpaid invoices for the unpaid VAT; and the
// return up to 1999 over 300 ranged rows (every code's first matching row found once) against a
// scan of the rows for every line.
#include <benchmark/benchmark.h>

#include <functional>
#include <random>

#include "bench/konyvek.h"
#include "cashbook/konyv.h"
#include "cashbook/tetel.h"
#include "platform/table/cursor.h"
#include "shell/helpers.h"
#include "vat/afabeva.h"
#include "vat/afalista.h"
#include "vat/osszesito.h"

using namespace vexo;
using namespace vexo::vat;
namespace fs = std::filesystem;

namespace {

constexpr int kTetelek = 100000;
constexpr int kSzamlak = 10000;
constexpr int kPartnerek = 2000;
constexpr int kKodok = 300;
const int kAfakodok[] = {1, 3, 4, 10, 11, 11, 11};
const char* const kAlapsorok[] = {"04", "11", "20", "23", "63", "72", "31"};
const char* const kSorok09[] = {"04", "10", "15", "17", "52", "60", "23"};

struct Minta {
    fs::path data;
    shell::Globals g;
};

std::string kod(int i) { return std::to_string(1000 + i * 30); }

void feltolt(const std::string& path, int db, std::mt19937& rnd, bool konyv) {
    bench::afa_tetelek(path, db, rnd, konyv, {kKodok, 30, {std::begin(kAfakodok), std::end(kAfakodok)}, 10000000, kPartnerek});
}

const Minta& minta() {
    static const Minta m = [] {
        Minta m;
        m.data = bench::konyvek("bench_afabev", m.g);
        std::mt19937 rnd(23);
        {
            auto rovatok = table::Cursor::open("rovatok.dbf");
            for (int i = 0; i < kKodok; ++i)
                (void)rovatok->append({{"rovatszam", Value(kod(i))}, {"rovatnev", Value("Rovat " + std::to_string(i))},
                                       {"oszlop", Value(Decimal(1 + i % 9))}, {"afas", Value(i % 5 != 0)},
                                       {"afabev12", Value(kAlapsorok[i % 7])}, {"afabev09", Value(kSorok09[i % 7])}});
            auto p = table::Cursor::open(m.g.hovap);
            for (int i = 0; i < kPartnerek; ++i)
                (void)p->append({{"partazon", Value(Decimal(i))}, {"partnev", Value("Partner " + std::to_string(i))},
                                 {"partadosz", Value("12345678-2-41")}, {"eva", Value(i % 7 == 0)}});
            // 90 rows, the split rows and the closing rows among them.
            auto s = table::Cursor::open("afab2014.dbf");
            for (int i = 1; i <= 90; ++i) {
                std::string sz = i < 10 ? "0" + std::to_string(i) : std::to_string(i);
                std::string meg = i < 36 ? "36" : (i > 36 && i < 76 ? "76" : "");
                (void)s->append({{"sorszam", Value(sz)}, {"sornev", Value("Sor " + sz)}, {"sorbameg1", Value(meg)},
                                 {"expafa", Value("F" + sz)}});
            }
            // 2009: 101 rows, the split rows and the closing rows among them.
            auto n = table::Cursor::open("afab2009.dbf");
            for (int i = 1; i <= 101; ++i) {
                std::string sz = i < 10 ? "0" + std::to_string(i) : std::to_string(i);
                std::string meg = i < 26 || i > 86 ? "26" : (i > 26 && i < 64 ? "64" : "");
                (void)n->append({{"sorszam", Value(sz)}, {"sornev", Value("Sor " + sz)}, {"sorbameg1", Value(meg)},
                                 {"expafa", Value("F" + sz)}});
            }
            // Up to 1999: 300 rows, each the codes of one column code at any rate, then the totals.
            auto l = table::Cursor::open("afabeval.dbf");
            for (int i = 0; i < kKodok; ++i)
                (void)l->append({{"sorszam", Value(std::to_string(100 + i).substr(0, 3))}, {"rovattol1", Value(kod(i))},
                                 {"rovatig1", Value(kod(i))}, {"afakodok", Value(Decimal(9))}, {"sorbameg1", Value(i % 2 ? "10" : "20")}});
            for (const char* sz : {"07", "10", "20", "27", "28"}) (void)l->append({{"sorszam", Value(sz)}});
        }
        feltolt(m.g.hova, kTetelek, rnd, true);
        feltolt(m.g.hovas, kSzamlak, rnd, false);
        return m;
    }();
    shell::globals() = m.g;
    return m;
}

Afabeva nyit(const Minta& m, const char* kev = "2014") {
    Afabeva::Utak u{m.data, m.g.hova, m.g.hovas, m.g.hovap, m.g.ktar + "/mgnyil.dbf", "BENC", CollationKind::Hungarian};
    auto f = Afabeva::nyit(*afabev_ev(kev), u);
    if (!f) std::abort();
    return std::move(*f);
}

void BM_Afabev_Rendezes(benchmark::State& st) {
    const Minta& m = minta();
    Afabeva f = nyit(m);
    for (auto _ : st) {
        Status s = f.rendezes(AfabevIdoszak::valaszt(17, 2014));
        if (!s.ok()) st.SkipWithError(s.error().message.c_str());
        benchmark::DoNotOptimize(f.eredmeny().data());
    }
    st.counters["partnerek"] = double(f.teteles().partnerek.size());
}
BENCHMARK(BM_Afabev_Rendezes)->Unit(benchmark::kMillisecond)->Iterations(3);

// The rows of a rows table, trimmed, in memory.
std::vector<BevSor> sorok_of(const char* tabla) {
    std::vector<BevSor> sorok;
    auto c = table::Cursor::open(tabla, table::OpenMode::ReadOnly);
    (void)c->go_top();
    while (!c->eof()) {
        BevSor s;
        s.sorszam = shell::text::trim(c->get("sorszam")->text());
        s.sorbameg[0] = shell::text::trim(c->get("sorbameg1")->text());
        auto t = [&](const char* f) { return c->field_index(f) >= 0 ? c->get(f)->text() : std::string(); };
        s.tartomany = {t("rovattol1"), t("rovatig1"), t("rovattol2"), t("rovatig2"), 9};
        sorok.push_back(s);
        (void)c->skip();
    }
    return sorok;
}

// The way of searching: for every line the column codes from the top, then the rows from the
// top for the split target row and each further row.
struct Felulrol {
    struct R {
        std::string kod, sor;
        bool afas;
    };
    std::vector<R> rovatok;
    std::vector<BevSor> sorok;
    std::function<std::string(const std::string&, int)> hasit;

    Felulrol(const char* oszlop, const char* tabla, std::function<std::string(const std::string&, int)> h)
        : sorok(sorok_of(tabla)), hasit(std::move(h)) {
        auto c = table::Cursor::open("rovatok.dbf", table::OpenMode::ReadOnly);
        (void)c->go_top();
        while (!c->eof()) {
            rovatok.push_back({c->get("rovatszam")->text(), c->get(oszlop)->text(), c->get("afas")->logical()});
            (void)c->skip();
        }
    }
    Status szamol(const Minta& m, const AfabevIdoszak& ev) {
        for (BevSor& s : sorok) s.adoalap = s.adoosszeg = Decimal(0);
        auto keres = [&](const std::string& sz) -> BevSor* {
            for (BevSor& s : sorok)
                if (s.sorszam == sz) return &s;
            return nullptr;
        };
        return cashbook::konyv_es_szamlak(
            m.g.hova, m.g.hovas,
            [&](const cashbook::Bejegyzes& b) {
                if (!ev.benne(b.afaesed)) return Status{};
                for (const cashbook::Sor& l : b.sorok) {
                    if (l.rovat.empty()) continue;
                    const R* r = nullptr;
                    for (const R& x : rovatok)
                        if (shell::text::trim(x.kod) == l.rovat) {
                            r = &x;
                            break;
                        }
                    if (!r || !r->afas || l.afakod == 0 || (!b.bevet && l.afakod == 4)) continue;
                    std::string cel = hasit(shell::text::trim(r->sor), l.afakod);
                    BevSor* t = cel.empty() ? nullptr : keres(cel);
                    if (!t) continue;
                    t->adoalap += l.netto;
                    t->adoosszeg += l.afa;
                    for (const std::string& tov : t->sorbameg)
                        if (!tov.empty())
                            if (BevSor* u = keres(hasit(tov, l.afakod))) {
                                u->adoalap += l.netto;
                                u->adoosszeg += l.afa;
                            }
                }
                return Status{};
            },
            {}, cashbook::KonyvOlvaso::kSzovegek);
    }
};

// 2014 by searching from the top for every line.
void BM_Afabev_KeresesFelulrol(benchmark::State& st) {
    const Minta& m = minta();
    Felulrol f("afabev12", "afab2014.dbf", [](const std::string& s, int k) { return sordef(s, k, 2014); });
    for (auto _ : st) {
        Status s = f.szamol(m, AfabevIdoszak::valaszt(17, 2014));
        if (!s.ok()) st.SkipWithError(s.error().message.c_str());
        benchmark::DoNotOptimize(f.sorok.data());
    }
}
BENCHMARK(BM_Afabev_KeresesFelulrol)->Unit(benchmark::kMillisecond)->Iterations(1);

// The return of 2009: the same pass, the unpaid purchase VAT gathered on the way.
void BM_Afabev09_Rendezes(benchmark::State& st) {
    const Minta& m = minta();
    Afabeva f = nyit(m, "2009");
    for (auto _ : st) {
        Status s = f.rendezes(AfabevIdoszak::valaszt(17, 2014));
        if (!s.ok()) st.SkipWithError(s.error().message.c_str());
        benchmark::DoNotOptimize(f.eredmeny().data());
    }
    st.counters["afaszum"] = double(*f.afaszum().to_int64());
}
BENCHMARK(BM_Afabev09_Rendezes)->Unit(benchmark::kMillisecond)->Iterations(3);

// 2009 by searching from the top for every line, the split by its table from the top, and a
// second pass over the unpaid invoices for their unpaid VAT.
void BM_Afabev09_KeresesFelulrol(benchmark::State& st) {
    const Minta& m = minta();
    const AfabevEv& ev = *afabev_ev(2009);
    Felulrol f("afabev09", "afab2009.dbf", [&](const std::string& sor, int kod) {
        for (const SorHasitas& h : ev.hasitas)
            if (h.sor == sor)
                for (const auto& [k, c] : h.kulcsok)
                    if (k == kod) return c;
        return sor;
    });
    const AfabevIdoszak ev14 = AfabevIdoszak::valaszt(17, 2014);
    Decimal afaszum;
    for (auto _ : st) {
        Status s = f.szamol(m, ev14);
        afaszum = Decimal(0);
        if (s.ok())
            s = cashbook::konyv_olvas(m.g.hovas, cashbook::KonyvOlvaso::kDatumok, [&](const cashbook::Bejegyzes& b) {
                if (!b.bevet && !b.afaesed.is_empty() && !(ev14.ig < b.afaesed)) afaszum += b.afaossz;
                return Status{};
            });
        if (!s.ok()) st.SkipWithError(s.error().message.c_str());
        benchmark::DoNotOptimize(f.sorok.data());
    }
    st.counters["afaszum"] = double(*afaszum.to_int64());
}
BENCHMARK(BM_Afabev09_KeresesFelulrol)->Unit(benchmark::kMillisecond)->Iterations(1);

// Up to 1999: each code's first matching row found once.
void BM_Afabeval_Rendezes(benchmark::State& st) {
    const Minta& m = minta();
    Afabeva f = nyit(m, "afabeval");
    for (auto _ : st) {
        Status s = f.rendezes(AfabevIdoszak::valaszt(17, 2014));
        if (!s.ok()) st.SkipWithError(s.error().message.c_str());
        benchmark::DoNotOptimize(f.eredmeny().data());
    }
}
BENCHMARK(BM_Afabeval_Rendezes)->Unit(benchmark::kMillisecond)->Iterations(3);

// Up to 1999 scanning the 300 rows for each line.
void BM_Afabeval_SorKereses(benchmark::State& st) {
    const Minta& m = minta();
    std::vector<BevSor> sorok = sorok_of("afabeval.dbf");
    const AfabevIdoszak ev14 = AfabevIdoszak::valaszt(17, 2014);
    auto negy = [](std::string s) {
        s.resize(4, ' ');
        return s;
    };
    for (BevSor& s : sorok)
        for (std::string* t : {&s.tartomany.tol1, &s.tartomany.ig1, &s.tartomany.tol2, &s.tartomany.ig2}) *t = negy(*t);
    for (auto _ : st) {
        for (BevSor& s : sorok) s.adoalap = s.adoosszeg = Decimal(0);
        Status s = cashbook::konyv_es_szamlak(
            m.g.hova, m.g.hovas,
            [&](const cashbook::Bejegyzes& b) {
                if (!ev14.benne(b.afaesed)) return Status{};
                for (int i = 0; i < 2; ++i) {
                    const cashbook::Sor& l = b.sorok[size_t(i)];
                    if (i == 1 && l.rovat.empty()) break;
                    const std::string kod = negy(l.rovat);
                    for (BevSor& r : sorok) {
                        const SorTartomany& t = r.tartomany;
                        if (!((kod >= t.tol1 && kod <= t.ig1) || (kod >= t.tol2 && kod <= t.ig2))) continue;
                        if (t.afakodok != 9 && t.afakodok != l.afakod) continue;
                        if ((l.afakod == 0 || l.afakod == 4) && r.sorszam != "07") break;
                        r.adoalap += l.netto;
                        r.adoosszeg += l.afa;
                        for (BevSor& u : sorok)
                            if (!r.sorbameg[0].empty() && u.sorszam == r.sorbameg[0]) {
                                u.adoalap += l.netto;
                                u.adoosszeg += l.afa;
                                break;
                            }
                        break;
                    }
                }
                return Status{};
            },
            {});
        if (!s.ok()) st.SkipWithError(s.error().message.c_str());
        benchmark::DoNotOptimize(sorok.data());
    }
}
BENCHMARK(BM_Afabeval_SorKereses)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
