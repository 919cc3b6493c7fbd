// The annual income certificate on books of 2020 with 500 employees, each with months 1 to 12
// and an income record of ten titled lines a month (6,000 payroll and 6,000 income records), 150
// pay titles, the shipped dictionary; one person holds five legal relationships:
//   - "Feltölt" of the person's five merged relationships: under 100 ms;
//   - 500 certificates filled headless in turn, each opened as a group print opens it (the form
//     record built, the dictionary read and compiled, the fill): under 5 s;
//   - beside each, the baseline of the way of locating the pay title of every line in the
//     pay-title table, and walking the payroll table for each relationship's summary, for the
//     payroll record of each income record and for each month of the allowance table.
// bench-libs: ledvora_taxforms
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/berkonyvek.h"
#include "payrollcore/loader/osszesito.h"
#include "payroll/tabla.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/prompter.h"
#include "shell/workspace.h"
#include "taxforms/m30.h"

using namespace vexo;
using namespace vexo::taxforms;
using namespace vexo::payroll::printlist;
namespace fs = std::filesystem;

namespace {

constexpr int kEmployees = 500;
constexpr int kTitles = 150;
constexpr int kPerson = 5;  // sorsz 1 to 5 are one person's relationships

using bench::must;

std::string kod(int i) { return std::string(1, char('A' + i / 10)) + char('0' + i % 10); }
std::string ketjegy(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

struct Folder : bench::BerMappa {
    std::optional<table::Cursor> alkalm, ber, ber1, berjov, vallalk, conf;
    std::unique_ptr<shell::Workspace> ws;

    Folder() : BerMappa({.nev = "bench_m30", .ktar = "ABCD2020", .tablak = {"bevstr"}}, 2020) {
        {
            auto j = table::Cursor::open((dir / "jogcim4.dbf").string());
            if (!j) must(j.error(), "jogcim4");
            const char* tipus[] = {"360", "363", "364", "361", "366", "999"};
            for (int i = 0; i < kTitles; ++i)
                must(j->append({{"jckod", Value(kod(i))}, {"megnev", Value("Jogcím " + std::to_string(i))},
                                {"jovtip08", Value(tipus[i % 6])}}),
                     "title");
        }
        auto a = table::Cursor::open(table("alkalm"));
        auto b = table::Cursor::open(table("ber10"));
        auto j = table::Cursor::open(table("berjov"));
        auto v = table::Cursor::open((dir / "vallalk.dbf").string());
        if (!a || !b || !j || !v) std::exit(1);
        must(v->append({{"azonosito", Value("ABCD")}, {"nev", Value("Teszt Kft.")}}), "client");
        for (int e = 1; e <= kEmployees; ++e)
            must(a->append({{"sorsz", Value(Decimal(e))},
                            {"nev", Value(e <= kPerson ? std::string("Kiss Anna") : "Dolgozó " + std::to_string(e))},
                            {"adoazon", Value(e <= kPerson ? std::string("8000000001") : std::to_string(8100000000LL + e))},
                            {"csaljkedv", Value(true)}}),
                 "employee");
        for (int m = 1; m <= 12; ++m)
            for (int e = 1; e <= kEmployees; ++e) {
                must(b->append({{"sorsz", Value(Decimal(e))}, {"ho", Value(Decimal(m))}, {"bruttober", Value(Decimal(300000))},
                                {"abkeho2", Value(Decimal(m % 3 == 0 ? 5000 : 0))}, {"ovadoalap", Value(Decimal(300000))},
                                {"amnyugjar", Value(Decimal(30000))}, {"nyugjar", Value(Decimal(30000))}}),
                     "month");
                table::FieldValues jov = {{"sorsz", Value(Decimal(e))}, {"ho", Value(Decimal(m))}};
                for (int l = 1; l <= 10; ++l) {
                    jov.emplace_back("jc" + ketjegy(l), Value(kod((e * 7 + m * 13 + l * 29) % kTitles)));
                    jov.emplace_back("jov" + ketjegy(l), Value(Decimal(10000 + l)));
                }
                must(j->append(jov), "income record");
            }
        g.set_company_year("ABCD", 2020);
        alkalm.emplace(std::move(*a));
        ber.emplace(std::move(*b));
        berjov.emplace(std::move(*j));
        vallalk.emplace(std::move(*v));
        auto c = table::Cursor::open((dir / "conf.dbf").string());
        if (c) conf.emplace(std::move(*c));
        auto s = table::create_temp(dir.string(), ber1_mezok());
        if (!s) must(s.error(), "summary");
        ber1.emplace(std::move(*s));
        must(ber1->append_blank(), "summary record");
        must(vallalk->go_top(), "client");
        ws = std::make_unique<shell::Workspace>(g);
        ws->add("alkalm", *alkalm);
        ws->add("ber", *ber);
        ws->add("ber1", *ber1);
        ws->add("berjov", *berjov);
        ws->add("vallalk", *vallalk);
        if (conf) ws->add("conf", *conf);
        (void)ber->set_order("ho");
    }
    ~Folder() {
        ws.reset();
        ber1.reset();
        fs::remove_all(dir);
    }
    M30::Kornyezet env() {
        M30::Kornyezet e{g, prompter, dir, *Date::from_ymd(2021, 2, 15)};
        e.jogviszonykiv = [](const std::vector<payroll::AlkSor>& sorok, payroll::Kijeloles& kij) {
            for (const auto& s : sorok) kij.jelol(s.sorsz, true);
            return true;
        };
        return e;
    }
};

Folder& folder() {
    static Folder f;
    return f;
}

// The baseline's fill of the relationships: the same reads the way of locating and walking does.
Decimal naiv(Folder& f, const std::vector<int64_t>& rels) {
    static std::optional<table::Cursor> ber, berjov, jogcim;
    if (!ber) {
        ber.emplace(*f.ber->again());
        berjov.emplace(*f.berjov->again());
        jogcim.emplace(*table::Cursor::open((f.dir / "jogcim4.dbf").string()));
    }
    const Terv t = Terv::keszit(Osszesites::Igazolas, 2020, ber->schema(), &berjov->schema());
    Decimal check;
    auto walk = [&](table::Cursor& c, const std::function<bool(const table::Record&)>& f2) {
        for (Status st = c.go_top(); st.ok() && !c.eof(); st = c.skip())
            if (f2(c.record())) return true;
        return false;
    };
    for (int64_t s : rels) {
        Osszeg o{};
        walk(*ber, [&](const table::Record& r) {
            const int ho = payroll::int_of(r, "ho");
            if (payroll::int_of(r, "sorsz") == s && ho >= 1 && ho <= 12) (void)t.ber(r, ho, o);
            return false;
        });
        check += o[size_t(ber1_mezo("bruttober"))];
        walk(*berjov, [&](const table::Record& j) {
            if (payroll::int_of(j, "sorsz") != s) return false;
            const int ho = payroll::int_of(j, "ho");
            walk(*ber, [&](const table::Record& r) {
                if (payroll::int_of(r, "sorsz") != s || payroll::int_of(r, "ho") != ho) return false;
                check += payroll::number_of(r, "abkeho2");
                return true;
            });
            for (int l = 1; l <= 12; ++l) {
                const std::string jc = shell::text::trim(payroll::text_of(j, "jc" + ketjegy(l)));
                if (jc.empty()) continue;
                if (walk(*jogcim, [&](const table::Record& p) { return shell::text::trim(payroll::text_of(p, "jckod")) == jc; }))
                    if (payroll::text_of(jogcim->record(), "jovtip08").rfind("36", 0) == 0)
                        check += payroll::number_of(j, "jov" + ketjegy(l));
            }
            return false;
        });
        for (int m = 1; m <= 12; ++m)
            walk(*ber, [&](const table::Record& r) {
                if (payroll::int_of(r, "sorsz") != s || payroll::int_of(r, "ho") != m) return false;
                check += payroll::number_of(r, "amnyugjar") + payroll::number_of(r, "nyugjar");
                return true;
            });
    }
    return check;
}

void BM_FeltoltFiveRelationships(benchmark::State& state) {
    Folder& f = folder();
    must(f.alkalm->go_to(1), "the person");
    auto m = M30::nyit(*f.ws, f.env());
    if (!m) return state.SkipWithError(m.error().message.c_str());
    for (auto _ : state) {
        f.prompter.answers = {true};  // merge
        if (!(*m)->feltolt().ok()) return state.SkipWithError("fill");
        if ((*m)->jvtomb().size() != kPerson) return state.SkipWithError("not merged");
    }
    benchmark::DoNotOptimize((*m)->rekord().get("f001d"));
}

void BM_BaselineFiveRelationships(benchmark::State& state) {
    Folder& f = folder();
    for (auto _ : state) benchmark::DoNotOptimize(naiv(f, {1, 2, 3, 4, 5}));
}

void BM_FiveHundredCertificates(benchmark::State& state) {
    Folder& f = folder();
    f.g.bercsopnyom = true;
    for (auto _ : state) {
        for (uint32_t e = 1; e <= kEmployees; ++e) {
            must(f.alkalm->go_to(e), "employee");
            auto m = M30::nyit(*f.ws, f.env());
            if (!m) return state.SkipWithError(m.error().message.c_str());
            if (!(*m)->feltolt().ok()) return state.SkipWithError("fill");
        }
    }
    f.g.bercsopnyom = false;
    state.counters["certificates"] = kEmployees;
}

void BM_BaselineFiveHundredCertificates(benchmark::State& state) {
    Folder& f = folder();
    for (auto _ : state) {
        Decimal check;
        for (int64_t e = 1; e <= kEmployees; ++e) check += naiv(f, {e});
        benchmark::DoNotOptimize(check);
    }
    state.counters["certificates"] = kEmployees;
}

}  // namespace

BENCHMARK(BM_FeltoltFiveRelationships)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineFiveRelationships)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiveHundredCertificates)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BaselineFiveHundredCertificates)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
