// The annual data sheet of 2014 on books of 1,000 employees, each with the payroll months 1 to 12
// and 12 income-lines records of 12 lines (the lines' pay titles among 40 titles), and a
// brought-in sheet for every employee:
//   - ours: the sheet opened once in the print list's tables, then filled for every employee in
//     turn (the source choice 1: the distribution, the dictionary fill, the mark, the brought-in
//     sheet): under 3 s for the 1,000 fills;
//   - the way of a locate per look-up: each fill walks the brought-in sheets for the employee's,
//     walks the income lines for his records and locates each line's pay title from the top of
//     the pay-title table, and walks the payroll for his month 0; the same fields written.
// bench-libs: ledvora_taxforms ledvora_payroll_loader
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "bench/berkonyvek.h"
#include "payrollcore/loader/osszesito.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/prompter.h"
#include "shell/workspace.h"
#include "taxforms/adatlapok.h"
#include "taxforms/igazolas.h"
#include "taxforms/kitoltes.h"
#include "taxforms/olvaso.h"
#include "taxforms/urlaprekord.h"
#include "taxforms/urlapok.h"

using namespace vexo;
using namespace vexo::taxforms;
namespace fs = std::filesystem;

namespace {

constexpr int kEmployees = 1000;
constexpr int kTitles = 40;

using bench::must;

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The income types the titles carry, in turn.
const char* kTypes[] = {"360", "363", "364", "367", "361", "362", "365", "366", "", "999"};

struct Folder : bench::BerMappa {
    std::unique_ptr<shell::Workspace> ws;
    std::optional<table::Cursor> alkalm, ber, ber1, vallalk, conf, berjov;

    Folder() : BerMappa({.nev = "bench_adatlap", .ktar = "ABCD2014", .tablak = {"bevstr"}}, 2014) {
        {
            auto jc = table::Cursor::open((dir / "jogcim2.dbf").string());
            if (!jc) std::exit(1);
            for (int t = 1; t <= kTitles; ++t)
                must(jc->append({{"jckod", Value(two(t))}, {"megnev", Value("Jogcím " + two(t))},
                                 {"jovtip08", Value(kTypes[t % 10])}}),
                     "title");
        }
        auto a = table::Cursor::open(table("alkalm"));
        auto b = table::Cursor::open(table("ber10"));
        auto j = table::Cursor::open(table("berjov"));
        auto h = table::Cursor::open(table("adatlap"));
        if (!a || !b || !j || !h) std::exit(1);
        for (int e = 1; e <= kEmployees; ++e) {
            must(a->append({{"sorsz", Value(Decimal(e))}, {"nev", Value("Dolgozó " + std::to_string(e))},
                            {"alkmin", Value("20")}, {"varos", Value("Budapest")}, {"cim", Value("Fő utca 1.")}}),
                 "employee");
            must(h->append({{"sorszam", Value(Decimal(e))}, {"f01d", Value(Decimal(100000))}, {"f04a", Value(Decimal(2))},
                            {"f21b", Value(Decimal(16000))}, {"f26b", Value(Decimal(16000))}}),
                 "brought-in sheet");
        }
        for (int m = 0; m <= 12; ++m)
            for (int e = 1; e <= kEmployees; ++e) {
                if (m == 0 && e % 2) continue;  // every other employee brought pay
                must(b->append({{"sorsz", Value(Decimal(e))}, {"ho", Value(Decimal(m))},
                                {"bruttober", Value(Decimal(300000 + m))}, {"szja", Value(Decimal(48000))}}),
                     "month");
                if (m == 0) continue;
                table::FieldValues v = {{"sorsz", Value(Decimal(e))}, {"ho", Value(Decimal(m))}};
                for (int l = 1; l <= 12; ++l) {
                    v.push_back({"jc" + two(l), Value(two(1 + (e * 7 + m * 3 + l) % kTitles))});
                    v.push_back({"jov" + two(l), Value(Decimal(1000 * l))});
                    if (l <= 10) v.push_back({"jovtip" + two(l), Value(l % 2 ? "RJ" : "NJ")});
                }
                for (int l = 11; l <= 12; ++l) {
                    v.push_back({"bev" + two(l), Value(Decimal(1500 * l))});
                    v.push_back({"ktg" + two(l), Value(Decimal(500 * l))});
                    v.push_back({"ktgtip" + two(l), Value(std::to_string(l % 3))});
                }
                must(j->append(v), "income lines");
            }
        table::CreateOptions o;
        o.overwrite = true;
        must(table::create_table((dir / "ber1.dbf").string(), payroll::printlist::ber1_mezok(), o), "summary");
        alkalm.emplace(std::move(*a));
        ber.emplace(std::move(*b));
        berjov.emplace(std::move(*j));
        auto s = table::Cursor::open((dir / "ber1.dbf").string());
        auto v = table::Cursor::open((dir / "vallalk.dbf").string());
        auto c = table::Cursor::open((dir / "conf.dbf").string());
        if (!s || !v || !c) std::exit(1);
        ber1.emplace(std::move(*s));
        vallalk.emplace(std::move(*v));
        conf.emplace(std::move(*c));
        must(ber1->append({{"szja", Value(Decimal(576000))}, {"fizszja", Value(Decimal(576000))}}), "summary record");
        must(vallalk->append({{"azonosito", Value("ABCD")}, {"nev", Value("Bench Kft.")}}), "client");
        if (conf->record_count() == 0) must(conf->append({{"aktazon", Value("ABCD")}}), "conf");
        must(conf->go_top(), "conf");
        must(vallalk->go_top(), "client");
        g.set_company_year("ABCD", 2014);
        ws = std::make_unique<shell::Workspace>(g);
        ws->add("alkalm", *alkalm);
        ws->add("ber", *ber);
        ws->add("ber1", *ber1);
        ws->add("vallalk", *vallalk);
        ws->add("conf", *conf);
        ws->add("berjov", *berjov);
    }
    ~Folder() { fs::remove_all(dir); }
};

Folder& folder() {
    static Folder f;
    return f;
}

void BM_EverySheetFilledInTurn(benchmark::State& state) {
    Folder& f = folder();
    auto sheet = Igazolas::nyit(*urlap("adatlap14"), *f.ws, f.g, f.dir, f.prompter);
    if (!sheet) return state.SkipWithError(sheet.error().message.c_str());
    Decimal check;
    for (auto _ : state) {
        for (uint32_t e = 1; e <= kEmployees; ++e) {
            if (!f.alkalm->go_to(e).ok()) return state.SkipWithError("employee");
            if (auto st = (*sheet)->feltolt(); !st.ok()) return state.SkipWithError(st.error().message.c_str());
            check += szam((*sheet)->kezi().mezo("f01d"));
        }
        benchmark::DoNotOptimize(check);
    }
    if (!f.prompter.shown.empty()) state.SkipWithError(f.prompter.shown.front().text.c_str());
    state.counters["fills"] = kEmployees;
    state.counters["f01d"] = check.to_double();
}

// The way of a locate per look-up, with the same dictionary fill and the same fields written.
void BM_LocatePerLookUp(benchmark::State& state) {
    Folder& f = folder();
    auto d = bevstr_megnyit(f.dir);
    if (!d) return state.SkipWithError("dictionary");
    auto rows = mezok(*d, "ADATLAP14", Egyezes::Elotag);
    std::string tempf;
    auto rec = egyrekordos(f.dir, *rows, tempf);
    if (!rec) return state.SkipWithError(rec.error().message.c_str());
    KitoltesMod mod;
    mod.csak_szabalyos = true;
    Kitolto kitolto(*rows, *rec, f.ws->scope(), mod);
    auto hoz = table::Cursor::open(f.table("adatlap"), table::OpenMode::ReadOnly);
    auto jogcim = table::Cursor::open((f.dir / "jogcim2.dbf").string(), table::OpenMode::ReadOnly);
    auto ber = f.ber->again();
    auto berjov = f.berjov->again();
    if (!hoz || !jogcim || !ber || !berjov) return state.SkipWithError("tables");
    auto num = [](const table::Cursor& c, const std::string& n) { return szam(mezoje(&c, n)); };
    auto add = [&](const std::string& field, const Decimal& v) { (void)rec->set(field, Value(num(*rec, field) + v)); };
    Decimal check;
    for (auto _ : state) {
        for (uint32_t e = 1; e <= kEmployees; ++e) {
            (void)f.alkalm->go_to(e);
            const Decimal sorsz(static_cast<long long>(e));
            // The brought-in sheet: a locate from the top.
            bool found = false;
            for (Status st = hoz->go_top(); st.ok() && !hoz->eof(); st = hoz->skip())
                if (num(*hoz, "sorszam") == sorsz) {
                    found = true;
                    break;
                }
            for (const Mezo& m : *rows)
                if (tetelmezo(m.field_name)) (void)rec->set(m.field_name, ures_ertek(m.field_type));
            // The income lines: a scan of the table, a locate of each line's title.
            for (Status st = berjov->go_top(); st.ok() && !berjov->eof(); st = berjov->skip()) {
                if (num(*berjov, "sorsz") != sorsz) continue;
                for (int l = 1; l <= 12; ++l) {
                    const std::string code = szoveg(mezoje(&*berjov, "jc" + two(l)));
                    if (code.empty()) continue;
                    std::string type;
                    bool title = false;
                    for (Status s2 = jogcim->go_top(); s2.ok() && !jogcim->eof(); s2 = jogcim->skip())
                        if (szoveg(mezoje(&*jogcim, "jckod")) == code) {
                            type = szoveg(mezoje(&*jogcim, "jovtip08"));
                            title = true;
                            break;
                        }
                    if (!title) continue;
                    const Decimal jov = num(*berjov, "jov" + two(l));
                    if (l <= 10) {
                        if (type == "360") add("f01d", jov);
                        else if (type == "363") add("f06d", jov);
                        else if (type == "364") add("f07d", jov);
                        else if (type == "367") add("f11d", jov);
                    } else {
                        const char* row = type == "361" ? "f04" : type == "362" ? "f05" : type == "365" ? "f08" : type == "366" ? "f09" : nullptr;
                        if (!row) continue;
                        const std::string r = row;
                        (void)rec->set(r + "a", Value(Decimal::parse(szoveg(mezoje(&*berjov, "ktgtip" + two(l)))).value_or(Decimal(0))));
                        add(r + "b", num(*berjov, "bev" + two(l)));
                        add(r + "c", num(*berjov, "ktg" + two(l)));
                        add(r + "d", jov);
                    }
                }
            }
            (void)kitolto.futtat();
            // The mark: a locate of month 0.
            bool ho0 = false;
            for (Status st = ber->go_top(); st.ok() && !ber->eof(); st = ber->skip())
                if (num(*ber, "sorsz") == sorsz && num(*ber, "ho").is_zero()) {
                    ho0 = true;
                    break;
                }
            (void)rec->set("fkmszj", Value(ho0 ? "X" : ""));
            (void)rec->set("ffeljegy", Value(""));
            if (found)
                for (const Mezo& m : *rows) {
                    if (!tetelmezo(m.field_name)) continue;
                    Value v = mezoje(&*hoz, m.field_name);
                    if (m.szam() && !szam(v).is_zero()) add(m.field_name, szam(v));
                    else if (!m.szam() && v.is_text() && !szoveg(v).empty()) (void)rec->set(m.field_name, v);
                }
            check += num(*rec, "f01d");
        }
        benchmark::DoNotOptimize(check);
    }
    state.counters["fills"] = kEmployees;
    state.counters["f01d"] = check.to_double();
}

}  // namespace

BENCHMARK(BM_EverySheetFilledInTurn)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LocatePerLookUp)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
