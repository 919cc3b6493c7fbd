// The employee register of 2014 on a company-year folder of 5,000 employees:
//   - opening to the first employee shown: the register's model (its session, the code tables
//     of the tabs, the list in name order, the rules run on the first employee) and the whole
//     window shown offscreen; target under 200 ms. The naive way beside it: the whole table
//     read and sorted by name on opening;
//   - one keystroke of the search box, the list whole and with the filter on (leavers hidden,
//     simplified employment left out); target under 2 ms, against a scan from the top of the
//     table on every keystroke;
//   - a tab change in the window, the record's controls on the new page painted; target under
//     10 ms, against a tab change that reopens the code tables the page looks up.
// The register of 2010 on a folder of 5,000 employees with FEOR-93 codes beside it: opening
// (model, and window shown) under 200 ms, a search keystroke under 2 ms against a scan from the
// top, and converting every employee's FEOR-93 code to FEOR-08 under 1 s, against the naive
// way that scans the translation key from its top for each employee.
// The folder's tags are built with the Hungarian collation, as a Hungarian installation's are (the
// search box then seeks on the name tag).
// bench-libs: ledvora_payroll_registers
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCollator>
#include <QTabWidget>
#include <algorithm>
#include <filesystem>
#include <random>

#include "bench/qtapp.h"
#include "bench/alkmappa.h"
#include "bench/berkonyvek.h"
#include "payrollcore/codes/jogcim.h"
#include "payroll/registers/alkalmbe.h"
#include "platform/table/cursor.h"
#include "platform/table/table.h"
#include "shell/bovito.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/prompter.h"
#include "shell/shipped.h"

using namespace vexo;
using namespace vexo::payroll;
namespace fs = std::filesystem;

namespace {

constexpr int kEmployees = 5000;

using bench::must;

const char* const kVezetek[] = {"Kovács", "Szabó", "Tóth", "Nagy", "Horváth", "Kiss", "Molnár", "Varga",
                                "Farkas", "Balogh", "Papp", "Takács", "Juhász", "Lakatos", "Mészáros", "Oláh",
                                "Simon", "Rácz", "Fekete", "Szilágyi", "Török", "Fehér", "Balázs", "Gál"};
const char* const kKereszt[] = {"Anna", "Béla", "Csaba", "Dóra", "Éva", "Ferenc", "Gábor", "Hajnalka",
                                "István", "Judit", "Károly", "László", "Mária", "Noémi", "Ottó", "Péter"};

std::string nev_of(int i) {
    return std::string(kVezetek[(i * 7) % 24]) + " " + kKereszt[(i * 13) % 16] + " " + std::to_string(i);
}

// The books of 2014, or of 2010 with the FEOR-93 codes and their translation key.
bench::BerKonyvek konyvek(int ev) {
    bench::BerKonyvek k;
    k.nev = "bench_employees" + std::to_string(ev);
    k.ktar = "ABCD" + std::to_string(ev);
    k.tablak = {"nyp", "nypjck", "nypjbk", "nypjvk08", "alkmin08", "berstat", "szakedv14", "szakedv13",
                "berbea14", "berbea13", "kieso09", "1308jovt", "jogcim2ebf"};
    if (ev == 2010) k.tablak = {"nyp", "nypjck", "nypjbk", "nypjvk08", "alkmin08", "berstat", "berbea10",
                                "xx08jovt", "allampolg", "feor", "jogcim2ebf"};
    k.collation = CollationKind::Hungarian;
    k.master_utan = [](const fs::path& d) { return jogcim_frissites(d); };
    return k;
}

struct Folder : bench::AlkMappa {
    int ev;

    explicit Folder(int kev = 2014) : AlkMappa(konyvek(kev), kev), ev(kev) {
        fill();
        if (ev == 2010) kulcs();
    }

    std::string alkalm() const { return table("alkalm"); }
    std::string feor() const { return (dir / "feor.dbf").string(); }

    // FEOR-93 code of an employee: 500 codes, every hundredth employee without one.
    static std::string feor93_of(int e) { return e % 100 == 0 ? std::string() : std::to_string(5000 + e % 500); }

    void fill() {
        auto a = table::Cursor::open(alkalm());
        if (!a) std::exit(1);
        // Every tenth has left (half of them long ago), every twentieth is in simplified
        // employment: the filters have something to hide.
        for (int e = 1; e <= kEmployees; ++e) {
            char tsz[16];
            std::snprintf(tsz, sizeof tsz, "%012d", e);
            const std::string v = kVezetek[(e * 7) % 24], k = kKereszt[(e * 13) % 16];
            table::FieldValues r{{"sorsz", Value(Decimal(e))},
                            {"nev_v", Value(v)},
                            {"nev_k", Value(k + " " + std::to_string(e))},
                            {"nev", Value(nev_of(e))},
                            {"torzsszam", Value(std::string(tsz))},
                            {"belepdat", Value(*Date::from_ymd(2010, 1, 4))},
                            {"szulido", Value(*Date::from_ymd(1960 + e % 40, 1 + e % 12, 1 + e % 28))},
                            {"alkstat", Value(std::string("NA"))},
                            {"jovtip", Value(Decimal(1))},
                            {"alkmin", Value(std::string(e % 20 == 0 ? "60" : "20"))},
                            {"jogvssz", Value(std::string("001"))},
                            {"szfejtmod", Value(Decimal(e % 3 + 1))},
                            {"alapber", Value(Decimal(250000 + e * 100))},
                            {"napiora", Value(Decimal(8))},
                            {"hetiora", Value(Decimal(40))},
                            {"kifmod", Value(Decimal(2))},
                            {"mnykod", Value(std::string("0000"))},
                            {"szakedvtip", Value(std::string("00"))},
                            {"alapszab", Value(Decimal(25))}};
            if (ev == 2010) {
                r.emplace_back("feor", Value(feor93_of(e)));
                r.emplace_back("ovassz", Value(std::string("361")));
            }
            if (e % 10 == 0) r.emplace_back("kilepdat", Value(*Date::from_ymd(e % 20 == 0 ? 2012 : 2014, 6, 30)));
            must(a->append(r), "employee");
        }
    }

    // The translation key: each old code one new code, every tenth old code two, after the
    // shipped FEOR-08 rows.
    void kulcs() {
        auto c = table::Cursor::open(feor());
        if (!c) std::exit(1);
        for (int i = 0; i < 500; ++i) {
            const std::string regi = std::to_string(5000 + i);
            for (int j = 0; j < (i % 10 == 0 ? 2 : 1); ++j)
                must(c->append({{"feor", Value(regi)}, {"munkakor", Value("Régi munkakör " + regi)},
                                {"feor08", Value(std::to_string(6000 + 2 * i + j))},
                                {"munkakor08", Value("Új munkakör " + std::to_string(6000 + 2 * i + j))}}),
                     "feor");
        }
    }
};

Folder& folder() {
    static Folder f;
    return f;
}

Folder& folder10() {
    static Folder f(2010);
    return f;
}

std::unique_ptr<Alkalmbe> nyit() { return bench::alkalmbe_nyit(alk::evmodul_2014(), folder()); }

void BM_OpenModel(benchmark::State& state) { bench::alkalmbe_nyitasok(state, alk::evmodul_2014(), folder()); }
BENCHMARK(BM_OpenModel)->Unit(benchmark::kMillisecond);

// The register of the year opened on `f` and its window shown, once per iteration.
void open_window_shown(benchmark::State& state, const alk::Evmodul& ev, Folder& f) {
    QApplication& qa = bench::qt_app();
    for (auto _ : state) {
        auto a = bench::alkalmbe_nyit(ev, f);
        shell::torzskez form(a->torzs(), alkalmbe_nezet(*a));
        form.show();
        qa.processEvents();  // the list's first rows and the first employee painted
        form.hide();
    }
}

void BM_OpenWindowShown(benchmark::State& state) { open_window_shown(state, alk::evmodul_2014(), folder()); }
BENCHMARK(BM_OpenWindowShown)->Unit(benchmark::kMillisecond);

// The naive opening: every record read and the names sorted in Hungarian order.
void BM_OpenNaiveReadAndSort(benchmark::State& state) {
    folder();
    for (auto _ : state) {
        auto c = table::Cursor::open(folder().alkalm(), table::OpenMode::Shared);
        std::vector<QString> nevek;
        for (must(c->go_top(), "top"); !c->eof(); must(c->skip(1), "skip"))
            if (auto v = c->get("nev"); v && v->is_text()) nevek.push_back(QString::fromStdString(v->text()));
        QCollator coll(QLocale(QLocale::Hungarian, QLocale::Hungary));
        std::sort(nevek.begin(), nevek.end(), [&](const QString& x, const QString& y) { return coll.compare(x, y) < 0; });
        benchmark::DoNotOptimize(nevek.front());
    }
}
BENCHMARK(BM_OpenNaiveReadAndSort)->Unit(benchmark::kMillisecond);

// Typed texts: the first one to six letters of a random employee's name, as keystrokes come.
std::vector<std::string> keystrokes() {
    std::mt19937 rng(42);
    std::vector<std::string> out;
    for (int i = 0; i < 200; ++i) {
        QString n = QString::fromStdString(nev_of(1 + int(rng() % kEmployees)));
        for (int k = 1; k <= 6; ++k) out.push_back(n.left(k).toStdString());
    }
    return out;
}

void keystroke_bench(benchmark::State& state, bool szurt) {
    auto a = nyit();
    if (szurt) {
        a->szuro().kilepettek_elrejtese = true;
        a->szuro().szukites = 2;
        must(a->szures(), "filter");
    }
    auto keys = keystrokes();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(a->torzs().keres(keys[i++ % keys.size()]));
    state.counters["rows"] = a->torzs().lista().sorok();
}

void BM_SearchKeystroke(benchmark::State& state) { keystroke_bench(state, false); }
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMicrosecond);

void BM_SearchKeystrokeFiltered(benchmark::State& state) { keystroke_bench(state, true); }
BENCHMARK(BM_SearchKeystrokeFiltered)->Unit(benchmark::kMicrosecond);

// The naive keystroke: a scan from the top for the first name that begins with the typed text
// in capitals, the filter applied to each record.
void BM_SearchKeystrokeNaiveScan(benchmark::State& state) {
    folder();
    auto c = table::Cursor::open(folder().alkalm(), table::OpenMode::Shared);
    must(c->set_order("nev"), "order");
    alk::Szuro sz;
    sz.kilepettek_elrejtese = true;
    sz.szukites = 2;
    const Date ma = *Date::from_ymd(2014, 12, 31);
    auto keys = keystrokes();
    size_t i = 0;
    for (auto _ : state) {
        std::string key = QString::fromStdString(keys[i++ % keys.size()]).toUpper().toStdString();
        benchmark::DoNotOptimize(c->locate([&](const table::Record& r) {
            alk::ListaSor e;
            auto text = [&](const char* f) {
                auto v = r.get(f);
                return v && v->is_text() ? v->text() : std::string();
            };
            e.nev = text("nev");
            e.torzsszam = text("torzsszam");
            e.alkmin = text("alkmin");
            if (auto v = r.get("kilepdat"); v && v->type() == ValueType::Date) e.kilepdat = v->date();
            return alk::lathato(sz, e, ma) && QString::fromStdString(e.nev).toUpper().toStdString().starts_with(key);
        }));
    }
}
BENCHMARK(BM_SearchKeystrokeNaiveScan)->Unit(benchmark::kMicrosecond);

// A tab change: the next page of the nine shown and painted (the disabled last one skipped).
void tab_bench(benchmark::State& state, bool ujranyit) {
    QApplication& qa = bench::qt_app();
    auto a = nyit();
    shell::torzskez form(a->torzs(), alkalmbe_nezet(*a));
    form.show();
    qa.processEvents();
    QTabWidget* lapok = form.lapok();
    if (!lapok) std::exit(1);
    int lap = 0;
    const std::vector<std::pair<const char*, const char*>> tablak = {
        {"berstat.dbf", "skod"}, {"nyp.dbf", "sorsz"},      {"nypjck.dbf", "kod"},      {"nypjbk.dbf", "kod"},
        {"alkmin08.dbf", "kod"}, {"jogcim2.dbf", "jckod"}, {"ABCD2014/nypjvk08.dbf", "kod"}};
    for (auto _ : state) {
        do lap = (lap + 1) % lapok->count();
        while (!lapok->isTabEnabled(lap));
        if (ujranyit) {
            // The naive page: its lookup tables opened anew and the record's codes sought in them.
            for (auto& [t, tag] : tablak) {
                auto c = table::Cursor::open((folder().dir / t).string(), table::OpenMode::Shared);
                if (c && tag) (void)c->set_order(tag);
                benchmark::DoNotOptimize(c);
            }
        }
        lapok->setCurrentIndex(lap);
        qa.processEvents();
    }
    form.hide();
}

void BM_TabChange(benchmark::State& state) { tab_bench(state, false); }
BENCHMARK(BM_TabChange)->Unit(benchmark::kMillisecond);

void BM_TabChangeNaiveReopen(benchmark::State& state) { tab_bench(state, true); }
BENCHMARK(BM_TabChangeNaiveReopen)->Unit(benchmark::kMillisecond);

// ---- the register of 2010 ----

std::unique_ptr<Alkalmbe> nyit10() { return bench::alkalmbe_nyit(alk::evmodul_2010(), folder10()); }

void BM_Open2010Model(benchmark::State& state) { bench::alkalmbe_nyitasok(state, alk::evmodul_2010(), folder10()); }
BENCHMARK(BM_Open2010Model)->Unit(benchmark::kMillisecond);

void BM_Open2010WindowShown(benchmark::State& state) { open_window_shown(state, alk::evmodul_2010(), folder10()); }
BENCHMARK(BM_Open2010WindowShown)->Unit(benchmark::kMillisecond);

void BM_Search2010Keystroke(benchmark::State& state) {
    auto a = nyit10();
    auto keys = keystrokes();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(a->torzs().keres(keys[i++ % keys.size()]));
    state.counters["rows"] = a->torzs().lista().sorok();
}
BENCHMARK(BM_Search2010Keystroke)->Unit(benchmark::kMicrosecond);

// The naive keystroke of 2010: the list rebuilt from a scan of the table for every key.
void BM_Search2010KeystrokeNaiveRebuild(benchmark::State& state) {
    folder10();
    auto c = table::Cursor::open(folder10().alkalm(), table::OpenMode::Shared);
    must(c->set_order("nev"), "order");
    auto keys = keystrokes();
    size_t i = 0;
    for (auto _ : state) {
        const std::string key = QString::fromStdString(keys[i++ % keys.size()]).toUpper().toStdString();
        std::vector<uint32_t> lista;
        uint32_t talalt = 0;
        for (must(c->go_top(), "top"); !c->eof(); must(c->skip(1), "skip")) {
            lista.push_back(c->recno());
            auto v = c->get("nev");
            if (!talalt && v && v->is_text() && QString::fromStdString(v->text()).toUpper().toStdString().starts_with(key))
                talalt = c->recno();
        }
        benchmark::DoNotOptimize(talalt);
        benchmark::DoNotOptimize(lista.data());
    }
}
BENCHMARK(BM_Search2010KeystrokeNaiveRebuild)->Unit(benchmark::kMicrosecond);

// Every FEOR-08 code emptied again between two runs (not timed).
void feor08_urit() {
    auto c = table::Cursor::open(folder10().alkalm());
    for (must(c->go_top(), "top"); !c->eof(); must(c->skip(1), "skip")) must(c->set("feor08", Value(std::string())), "clear");
    must(c->write_back(), "write");
}

void BM_Convert2010All(benchmark::State& state) {
    auto a = nyit10();
    int kesz = 0;
    for (auto _ : state) {
        state.PauseTiming();
        feor08_urit();
        must(a->torzs().ujraolvas(), "reread");
        folder10().prompter.shown.clear();
        state.ResumeTiming();
        a->feor_konvertalas(true, [](const std::vector<const alk::FeorPar*>&) { return std::string(); });
    }
    auto c = table::Cursor::open(folder10().alkalm(), table::OpenMode::ReadOnly);
    for (must(c->go_top(), "top"); !c->eof(); must(c->skip(1), "skip"))
        if (auto v = c->get("feor08"); v && v->is_text() && !shell::text::trim(v->text()).empty()) ++kesz;
    state.counters["converted"] = kesz;
}
BENCHMARK(BM_Convert2010All)->Unit(benchmark::kMillisecond);

// The naive conversion: for each employee the translation key scanned from its top, the rows of
// its old code counted, a single one written under the employee's lock.
void BM_Convert2010AllNaiveScan(benchmark::State& state) {
    folder10();
    for (auto _ : state) {
        state.PauseTiming();
        feor08_urit();
        state.ResumeTiming();
        auto alk = table::Cursor::open(folder10().alkalm(), table::OpenMode::Shared);
        auto key = table::Cursor::open(folder10().feor(), table::OpenMode::Shared);
        must(alk->set_order("nev"), "order");
        for (must(alk->go_top(), "top"); !alk->eof(); must(alk->skip(1), "skip")) {
            const std::string regi = shell::text::trim(alk->get("feor")->text());
            if (regi.empty()) continue;
            int db = 0;
            std::string uj;
            for (must(key->go_top(), "key top"); !key->eof(); must(key->skip(1), "key skip"))
                if (shell::text::trim(key->get("feor")->text()) == regi) {
                    ++db;
                    uj = key->get("feor08")->text();
                }
            if (db != 1) continue;
            const uint32_t r = alk->recno();
            must(alk->lock_record(r), "lock");
            must(alk->set("feor08", Value(uj)), "set");
            must(alk->write_back(), "write");
            alk->unlock_record(r);
        }
    }
}
BENCHMARK(BM_Convert2010AllNaiveScan)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
