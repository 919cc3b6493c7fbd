// bench-libs: ledvora_taxforms ledvora_shell
// The month list of 2010 opened on declaration tables of an older version: 1,000 employees × 12
// months, 12,000 records in each of the three tables, the first without the conversion's mark
// f22433a and the third without the columns of sheet 1008-16 (the dictionary's "20100401" rows).
// (The tax-type code f821c of sheet 1008-16 is there already, as in a table of the summer.)
//   ours: the list's opening, the conversion included (each table written once beside the old
//       one, the record changes made on the way, both put in place by one swap);
//   the plain way: one table rewrite per added column, then the changes record by record, each
//       record written back on its own.
// Each run starts from a copy of the same old tables (the copy is not timed).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/adatmappa.h"
#include "bench/bev08konyv.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "shell/helpers.h"
#include "shell/shipped.h"
#include "taxforms/beraszol08.h"
#include "taxforms/bev1008.h"
#include "taxforms/olvaso.h"

using namespace vexo;
using namespace vexo::taxforms;
namespace fs = std::filesystem;

namespace {

constexpr int kDolgozok = 1000;
const char* const kTablak[] = {"1008m.dbf", "1008m2.dbf", "1008m3.dbf"};

bool aprilisi(const Mezo& m) {
    return shell::text::trim(m.bevtip) == "1008M3" && shell::text::trim(m.xml1).rfind("20100401", 0) == 0;
}

struct Konyv : bench::Bev08Konyv {
    fs::path minta;
    std::vector<Mezo> mezok;
    Konyv() : Bev08Konyv("bench_1008", 2010), minta(dir / "minta") {
        fs::create_directories(minta);
        for (const char* t : {"bevstr", "berszabaly"}) {
            auto s = bench::must(shell::load_shipped_table(bench::shipped_tables() / (std::string(t) + ".txt")), t);
            bench::must(shell::write_shipped_table(s, dir / (std::string(t) + ".dbf"), CodePage::Cp1250), t);
        }
        alkalm(kDolgozok, {{"kilepdat", 'D', 8, 0}});
        auto d = bench::must(bevstr_megnyit(dir), "bevstr");
        mezok = bench::must(taxforms::mezok(d, "1008M", Egyezes::Elotag), "1008M");
        // The old tables: every column of their type but the conversion's.
        const char* tipusok[] = {"1008M", "1008M2", "1008M3"};
        for (int i = 0; i < 3; ++i) {
            std::vector<table::FieldDef> defs;
            for (const Mezo& m : mezok) {
                if (m.field_name.empty() || shell::text::trim(m.bevtip) != tipusok[i]) continue;
                // A table of the summer of 2010: sheet 1008-16's tax-type code there, its other
                // columns missing.
                if (m.field_name == "f22433a" || (aprilisi(m) && m.field_name != "f821c")) continue;
                defs.push_back({m.field_name, m.field_type, m.field_len, m.field_dec});
            }
            bench::must(table::create_table((minta / kTablak[i]).string(), defs, {}), kTablak[i]);
            table::Cursor c = bench::kizarolag(minta / kTablak[i]);
            for (int h = 1; h <= 12; ++h)
                for (int s = 1; s <= kDolgozok; ++s) {
                    table::FieldValues v = {{"fsorszam", Value(Decimal(s))}, {"ho", Value(Decimal(h))}};
                    if (i == 0) {
                        v.push_back({"f020a", Value(s % 3 ? "1234" : "")});
                        v.push_back({"f0569ca", Value(Decimal(5000))});
                        v.push_back({"f0570aa", Value("1")});
                        v.push_back({"f0570ca", Value(Decimal(1000))});
                        v.push_back({"f0416da", Value(Decimal(100000 + s))});
                        v.push_back({"f0381da", Value(Decimal(200000 + s))});
                    } else if (i == 2) {
                        v.push_back({"f821c", Value("249")});
                    }
                    bench::must(c.append(v), kTablak[i]);
                }
        }
    }
    // The old tables in the company-year folder again.
    void visszaallit() {
        for (const fs::directory_entry& e : fs::directory_iterator(ktar)) {
            const std::string n = e.path().filename().string();
            if (n.rfind("1008m", 0) == 0 || n.rfind(".", 0) == 0) fs::remove_all(e.path());
        }
        for (const char* t : kTablak) fs::copy_file(minta / t, ktar / t, fs::copy_options::overwrite_existing);
    }
};

Konyv& konyv() {
    static Konyv k;
    return k;
}

void BM_Lista1008_atalakitassal(benchmark::State& state) {
    Konyv& k = konyv();
    const shell::Globals g = bench::bev08_globals(2010);
    for (auto _ : state) {
        state.PauseTiming();
        k.visszaallit();
        state.ResumeTiming();
        shell::ScriptedPrompter p;
        auto l = bench::lista_nyit(state, ev1008(), k, g, p, 12);
        if (!l) return;
        benchmark::DoNotOptimize(l->bevallasok().size());
    }
}
BENCHMARK(BM_Lista1008_atalakitassal)->Unit(benchmark::kMillisecond)->Iterations(3);

// The plain way: each missing column added by a rewrite of its own, then every record changed and
// written back one by one.
void BM_Lista1008_oszloponkent(benchmark::State& state) {
    Konyv& k = konyv();
    std::vector<table::FieldDef> aprilis;
    for (const Mezo& m : k.mezok)
        if (aprilisi(m) && m.field_name != "f821c") aprilis.push_back({m.field_name, m.field_type, m.field_len, m.field_dec});
    for (auto _ : state) {
        state.PauseTiming();
        k.visszaallit();
        state.ResumeTiming();
        {
            table::Cursor fo = bench::kizarolag(k.ktar / "1008m.dbf");
            if (!table::add_column(fo, {"f22433a", 'C', 1, 0}, {}).ok()) {
                state.SkipWithError("f22433a");
                return;
            }
            (void)fo.go_top();
            for (; !fo.eof(); (void)fo.skip()) {
                const bool tag = !shell::text::trim(szoveg(*fo.get("f020a"))).empty();
                (void)fo.set("f22433a", Value(tag ? "I" : "N"));
                const Decimal ho = szam(*fo.get("ho"));
                if (ho >= Decimal(10)) {
                    (void)fo.set("f0569ca", Value(szam(*fo.get("f0569ca")) + szam(*fo.get("f0570ca"))));
                    (void)fo.set("f0570aa", Value(""));
                    (void)fo.set("f0570ca", Value(Decimal(0)));
                }
                if (ho == Decimal(1)) (void)fo.set("f04162da", Value(forint(szam(*fo.get("f0416da")) * Decimal(127) / Decimal(100))));
                (void)fo.write_back();
            }
        }
        {
            table::Cursor h = bench::kizarolag(k.ktar / "1008m3.dbf");
            for (const table::FieldDef& d : aprilis)
                if (!table::add_column(h, d, {}).ok()) {
                    state.SkipWithError(d.name.c_str());
                    return;
                }
            (void)h.go_top();
            for (; !h.eof(); (void)h.skip()) {
                if (szam(*h.get("ho")) >= Decimal(10) && shell::text::trim(szoveg(*h.get("f821c"))) == "249") {
                    (void)h.set("f821c", Value("239"));
                    (void)h.write_back();
                }
            }
        }
    }
}
BENCHMARK(BM_Lista1008_oszloponkent)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
