// The employee register of 2009 on a company-year folder of 5,000 employees with six payroll
// months each (30,000 records of `ber`):
//   - opening to the first employee shown: the register's model (its session, the code tables,
//     the list in name order, the rules run on the first employee); target under 200 ms;
//   - the group refund of the first half-year over every employee (scripted answers: each
//     message recorded), every amount written under the employee's lock; target under 2 s. The
//     months are read in one pass over `ber`, grouped by `sorsz`;
//   - beside it, the refund computed the plain way: for each employee and month, a filtered
//     scan of the whole `ber` for the month's record and the prior months' sums. It runs over
//     the first 50 employees only (the whole run would take minutes); multiply by 100 for 5,000.
// bench-libs: ledvora_payroll_registers
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/alkmappa.h"
#include "bench/berkonyvek.h"
#include "payrollcore/codes/jogcim.h"
#include "payroll/registers/alkalmbe.h"
#include "payrollcore/employees/szjavi.h"
#include "payrollcore/loader/tables.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/shipped.h"

using namespace vexo;
using namespace vexo::payroll;
namespace fs = std::filesystem;

namespace {

constexpr int kEmployees = 5000;
constexpr int kPlainEmployees = 50;

using bench::must;

const char* const kVezetek[] = {"Kovács", "Szabó", "Tóth", "Nagy", "Horváth", "Kiss", "Molnár", "Varga",
                                "Farkas", "Balogh", "Papp", "Takács", "Juhász", "Lakatos", "Mészáros", "Oláh"};
const char* const kKereszt[] = {"Anna", "Béla", "Csaba", "Dóra", "Éva", "Ferenc", "Gábor", "Hajnalka"};

void tabla(const fs::path& dir, const std::string& szoveg) {
    auto t = must(shell::parse_shipped_table(szoveg, "bench"), "settings");
    must(shell::write_shipped_table(t, dir / t.file, CodePage::Cp1250), "settings");
}

struct Folder : bench::AlkMappa {
    Folder()
        : AlkMappa({.nev = "bench_employees09",
                    .ktar = "ABCD2009",
                    .tablak = {"nyp", "nypjck", "nypjbk", "nypjvk08", "alkmin08", "berstat", "kieso09", "jogcim2ebf",
                               "allampolg", "feor"},
                    .master_utan = [](const fs::path& d) { return jogcim_frissites(d); }},
                   2009) {
        // Settings of the refund (the bench's own values, not the year's).
        tabla(dir, "@table berbea09.dbf\n@fields minimalber N(9,0) | maxbsz N(2,0) | aodjmax N(9,0) | adojszaz N(5,2) "
                   "| magannyak N(5,2)\n71500 | 15 | 15100 | 18 | 20\n");
        tabla(dir, "@table szjas09.dbf\n@fields tol N(12,0) | ig N(12,0) | szazalek N(5,2) | plussz N(12,0)\n"
                   "1 | 1900000 | 18 | 0\n1900001 | 999999999 | 36 | 342000\n");
        tabla(dir, "@table szjas0907.dbf\n@fields tol N(12,0) | ig N(12,0) | szazalek N(5,2) | plussz N(12,0)\n"
                   "1 | 5000000 | 18 | 0\n5000001 | 999999999 | 36 | 900000\n");
        tabla(dir, "@table csalk09.dbf\n@fields gysz N(10,0) | cskedv N(10,0)\n1 | 4000\n2 | 4000\n3 | 4000\n");
        ber_rjo();
        fill();
    }

    // The regular-income column the refund reads, added to the books' `ber`.
    void ber_rjo() {
        std::vector<table::FieldDef> defs;
        std::vector<table::TagDef> tags;
        {
            auto c = must(table::Cursor::open(table("ber")), "ber");
            if (c.field_index("rjo") >= 0) return;
            defs = c.schema().defs();
            tags = c.tags();
        }
        defs.push_back(table::FieldDef{"rjo", 'N', 12, 0});
        fs::remove(table("ber"));
        fs::remove(fs::path(table("ber")).replace_extension(".cdx"));
        must(table::create_table(table("ber"), defs), "ber");
        auto c = must(table::Cursor::open(table("ber"), table::OpenMode::Exclusive), "ber");
        for (auto& t : tags) must(c.create_tag(t), "ber tag");
    }

    void fill() {
        auto a = must(table::Cursor::open(table("alkalm")), "alkalm");
        auto b = must(table::Cursor::open(table("ber")), "ber");
        for (int e = 1; e <= kEmployees; ++e) {
            const std::string v = kVezetek[(e * 7) % 16], k = kKereszt[(e * 13) % 8] + (" " + std::to_string(e));
            must(a.append({{"sorsz", Value(Decimal(e))},
                           {"nev_v", Value(v)},
                           {"nev_k", Value(k)},
                           {"nev", Value(v + " " + k)},
                           {"belepdat", Value(*Date::from_ymd(2005, 1, 4))},
                           {"alkstat", Value(std::string("NA"))},
                           {"alkmin", Value(std::string("20"))},
                           {"szjamod", Value(Decimal(1 + e % 3))},
                           {"szjaalszaz", Value(Decimal(100))},
                           {"szjaszaz", Value(Decimal(e % 3 == 2 ? 20 : 0))},
                           {"csalkedv07", Value(e % 5 == 0)},
                           {"eltszama", Value(Decimal(e % 4))},
                           {"alapber", Value(Decimal(150000 + e * 10))}}),
                 "employee");
            must(a.write_back(), "employee");
            for (int h = 1; h <= 6; ++h) {
                const int64_t brutto = 150000 + e * 10;
                must(b.append({{"sorsz", Value(Decimal(e))},
                               {"ho", Value(Decimal(h))},
                               {"bruttober", Value(Decimal(brutto))},
                               {"rjo", Value(Decimal(brutto))},
                               {"szjaalap", Value(Decimal(brutto))},
                               {"szja", Value(Decimal(brutto * 18 / 100))},
                               {"adojov", Value(true)},
                               {"mvkiego", Value(Decimal(1000))},
                               {"fizszja", Value(Decimal(brutto * 18 / 100 - 15100 + 300))}}),
                     "month");
            }
            must(b.write_back(), "months");
        }
    }
};

Folder& folder() {
    static Folder f;
    return f;
}

std::unique_ptr<Alkalmbe> nyit() { return bench::alkalmbe_nyit(alk::evmodul_2009(), folder()); }

void BM_Open2009(benchmark::State& state) { bench::alkalmbe_nyitasok(state, alk::evmodul_2009(), folder()); }
BENCHMARK(BM_Open2009)->Unit(benchmark::kMillisecond);

void BM_GroupRefund(benchmark::State& state) {
    folder();
    auto a = nyit();
    int db = 0;
    for (auto _ : state) {
        folder().prompter.shown.clear();
        db = a->szjavi_csoportos();
    }
    state.counters["written"] = db;
}
BENCHMARK(BM_GroupRefund)->Unit(benchmark::kMillisecond)->Iterations(3);

// The plain way: per employee and month, a filtered scan of `ber1` from the top.
void BM_GroupRefundPlainScan50(benchmark::State& state) {
    folder();
    auto a = nyit();
    auto ys = must(load_year_settings(folder().dir, 2009), "settings");
    szjavi::Beallitas b;
    b.aodjmax = ys.number("aodjmax");
    b.adojszaz = ys.number("adojszaz");
    b.magannyak = ys.number("magannyak");
    b.sav = ys.brackets_july;
    b.csalad = ys.family;
    for (auto _ : state) {
        auto alk = must(table::Cursor::open(folder().table("alkalm")), "alkalm");
        auto ber1 = must(table::Cursor::open(folder().table("ber")), "ber");
        int n = 0;
        for (must(alk.go_top(), "top"); !alk.eof() && n < kPlainEmployees; must(alk.skip(), "skip"), ++n) {
            const Decimal sorsz = alk.get("sorsz")->as_decimal();
            szjavi::Dolgozo d;
            d.szjamod = int(alk.get("szjamod")->as_decimal().to_int64().value_or(1));
            d.szjaalszaz = alk.get("szjaalszaz")->as_decimal();
            d.szjaszaz = alk.get("szjaszaz")->as_decimal();
            std::vector<szjavi::BerHo> honapok;
            for (int h = 0; h <= 7; ++h) {
                // The month's record and, for the prior sums, every earlier one: one scan each.
                for (must(ber1.go_top(), "top"); !ber1.eof(); must(ber1.skip(), "skip")) {
                    if (ber1.get("sorsz")->as_decimal() != sorsz) continue;
                    const int ho = int(ber1.get("ho")->as_decimal().to_int64().value_or(-1));
                    if (ho != h) continue;
                    szjavi::BerHo m;
                    m.ho = ho;
                    for (auto [f, p] : {std::pair{"bruttober", &szjavi::BerHo::bruttober}, {"rjo", &szjavi::BerHo::rjo},
                                        {"szjaalap", &szjavi::BerHo::szjaalap}, {"szja", &szjavi::BerHo::szja},
                                        {"mvkiego", &szjavi::BerHo::mvkiego}, {"fizszja", &szjavi::BerHo::fizszja}})
                        m.*p = ber1.get(f)->as_decimal();
                    m.adojov = true;
                    honapok.push_back(m);
                }
            }
            benchmark::DoNotOptimize(szjavi::szjavikiszamit(d, honapok, b).osszeg);
        }
    }
}
BENCHMARK(BM_GroupRefundPlainScan50)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
