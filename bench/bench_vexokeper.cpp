// bench-libs: ledvora_cashbook
// The cash-book listing on a book of 100,000 entries (offscreen):
//   - the listing opened with its first page painted, against the naive way (every entry's
//     seventeen fields read into an item model shown in the same grid);
//   - a page-down in the grid, painted;
//   - "Szűkít" with a "Tartalmazza" memo condition, the view read again;
//   - the print rows of the whole book;
//   - on a book of 400,000 entries, what the preview waits for before its first page shows:
//     the print rows it needs made and the first page laid out (the preview makes and counts
//     the rest while it is open), against the target of half a second; and the whole print
//     laid out after it, page by page with the rows made as they are reached.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

#include "bench/qtapp.h"
#include "cashbook/konyv.h"
#include "cashbook/vexokeper.h"
#include "cashbook/vexokeper_view.h"
#include "bench/adatmappa.h"
#include "bench/kozepertek.h"
#include "platform/report/document.h"
#include "platform/report/layout.h"
#include "platform/table/cursor.h"
#include "shell/exprfunctions.h"
#include "shell/globals.h"
#include "shell/kodlista_view.h"
#include "shell/prompter.h"

using namespace vexo;
using namespace vexo::cashbook;
namespace fs = std::filesystem;

namespace {

constexpr int kTetelek = 100000;

// A year's book in date order with its totals, as the re-sort leaves it: an income and an
// expense entry by turns, memos numbered.
void tetelekkel(const bench::CegKonyv& k, int tetelek) {
    if (auto conf = table::Cursor::open("conf.dbf"); conf && conf->go_top().ok())
        (void)conf->replace({{"sorpero1", Value(Decimal(50))}});
    auto vexo = table::Cursor::open(k.g.hova, table::OpenMode::Exclusive);
    std::mt19937 rnd(11);
    Futo f;
    for (int i = 0; i < tetelek; ++i) {
        Tetel t;
        t.bevet = i % 2 == 0;
        t.penzkod = "P";
        Sor& l = t.sorok[0];
        l.rovat = t.bevet ? "1100" : "5100";
        l.oszlop = t.bevet ? 1 : 3;
        l.afakod = 11;
        l.brutto_beir(Decimal(int64_t(rnd() % 20000)), Decimal(27));
        t.osszesit();
        f.hozzaad(t, true);
        Date datum = *Date::from_ymd(2014, 1 + int(int64_t(i) * 12 / tetelek), 1 + (i % 28));
        table::FieldValues v = sor_mezok(t.sorok);
        auto futo = futo_mezok(f);
        auto osz = oszlop_mezok(oszlop_osszegek(t));
        v.insert(v.end(), futo.begin(), futo.end());
        v.insert(v.end(), osz.begin(), osz.end());
        v.insert(v.end(), {{"sorszam", Value(Decimal(i + 1))}, {"datum", Value(datum)}, {"afaesed", Value(datum)},
                           {"bizszam", Value("SZ-" + std::to_string(i))},
                           {"szoveg", Value("Tétel " + std::to_string(i))}, {"bevet", Value(t.bevet)},
                           {"penzkod", Value(t.penzkod)}, {"nettossz", Value(t.nettossz)},
                           {"afaossz", Value(t.afaossz)}, {"bruttossz", Value(t.bruttossz)}});
        (void)vexo->append(v);
    }
}

const bench::CegKonyv& konyv() {
    static bench::CegKonyv k("LIST", "Lista Kft.");
    static const bool kesz = (tetelekkel(k, kTetelek), true);
    (void)kesz;
    return k;
}

// The listing's model on the book; nullptr (the benchmark skipped) when it does not open.
std::unique_ptr<Vexokeper> lista(benchmark::State& state, shell::Globals& g, shell::Prompter& p) {
    const bench::CegKonyv& k = konyv();
    std::filesystem::current_path(k.data);
    g = k.g;
    auto m = Vexokeper::open(g, p, {}, k.data);
    if (!m) {
        state.SkipWithError(m.error().message.c_str());
        return nullptr;
    }
    return std::move(*m);
}

void festes(QTableView* t) { (void)t->viewport()->grab(); }

void BM_ListingOpenFirstPage(benchmark::State& state) {
    bench::qt_app();
    konyv();
    shell::Globals g;
    shell::ScriptedPrompter p;
    for (auto _ : state) {
        auto m = lista(state, g, p);
        if (!m) break;
        vexokeper w(*m);
        w.resize(1200, 700);
        w.show();
        festes(w.racs());
        benchmark::DoNotOptimize(w.racs()->model()->rowCount());
    }
}
BENCHMARK(BM_ListingOpenFirstPage)->Unit(benchmark::kMillisecond);

void BM_ModelOpen(benchmark::State& state) {
    konyv();
    shell::Globals g;
    shell::ScriptedPrompter p;
    for (auto _ : state) {
        auto m = lista(state, g, p);
        if (!m) break;
        benchmark::DoNotOptimize(m->nezet().sorok());
    }
}
BENCHMARK(BM_ModelOpen)->Unit(benchmark::kMillisecond);

void BM_NaiveOpenFirstPage(benchmark::State& state) {
    bench::qt_app();
    const bench::CegKonyv& k = konyv();
    fs::current_path(k.data);
    for (auto _ : state) {
        auto c = table::Cursor::open(k.g.hova);
        if (!c) {
            state.SkipWithError(c.error().message.c_str());
            break;
        }
        const auto& mezok = Vexokeper::export_mezok();
        auto* model = new QStandardItemModel(0, int(mezok.size()));
        (void)c->go_top();
        while (!c->eof()) {
            QList<QStandardItem*> sor;
            for (auto& m : mezok) sor.append(new QStandardItem(shell::kodlista_cella(*c->get(m))));
            model->appendRow(sor);
            (void)c->skip();
        }
        QTableView view;
        view.setModel(model);
        view.resize(1200, 700);
        view.show();
        festes(&view);
        delete model;
    }
}
BENCHMARK(BM_NaiveOpenFirstPage)->Unit(benchmark::kMillisecond);

void BM_ListingPageDown(benchmark::State& state) {
    bench::qt_app();
    shell::Globals g;
    shell::ScriptedPrompter p;
    auto m = lista(state, g, p);
    if (!m) return;
    vexokeper w(*m);
    w.resize(1200, 700);
    w.show();
    festes(w.racs());
    for (auto _ : state) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(w.racs(), &e);
        festes(w.racs());
        if (w.racs()->currentIndex().row() >= kTetelek - 100) {
            state.PauseTiming();
            w.racs()->setCurrentIndex(w.racs()->model()->index(0, 0));
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ListingPageDown)->Unit(benchmark::kMillisecond);

void BM_SzukitTartalmazza(benchmark::State& state) {
    shell::Globals g;
    shell::ScriptedPrompter p;
    auto m = lista(state, g, p);
    if (!m) return;
    Szukites sz;
    sz.megjegyzes = "999";
    sz.megjegyzes_mod = Egyezes::Tartalmazza;
    for (auto _ : state) {
        if (!m->szukit(sz).ok()) state.SkipWithError("szukit");
        benchmark::DoNotOptimize(m->nezet().sorok());
    }
    state.counters["sorok"] = double(m->nezet().sorok());
}
BENCHMARK(BM_SzukitTartalmazza)->Unit(benchmark::kMillisecond);

void BM_NyomtatasiSorok(benchmark::State& state) {
    shell::Globals g;
    shell::ScriptedPrompter p;
    auto m = lista(state, g, p);
    if (!m) return;
    g.ny = {true, true, true, true};
    for (auto _ : state)
        if (auto st = m->nyomtelok(); !st.ok()) state.SkipWithError(st.error().message.c_str());
}
BENCHMARK(BM_NyomtatasiSorok)->Unit(benchmark::kMillisecond);

// The wait before the preview of a book of 400,000 entries shows its first page: the print rows
// started (Vexokeper::nyomtatasra), the layout opened over them and page 1 laid out, the rows
// made as it reaches them, as the listing's "Nyomtatási kép" does before the window opens.
// "arany" is the wait over the half second aimed at; "egesz" the seconds of every page counted
// after it (what the preview goes on with while it is open).
void BM_ElonezetElsoOldala400000(benchmark::State& state) {
    static bench::CegKonyv k("NAGY", "Nagy Kft.");
    static const bool kesz = (tetelekkel(k, 400000), true);
    (void)kesz;
    std::filesystem::current_path(k.data);
    shell::Globals g = k.g;
    g.ny = {true, true, true, true};
    shell::ScriptedPrompter p;
    auto m = Vexokeper::open(g, p, {}, k.data);
    if (!m) {
        state.SkipWithError(m.error().message.c_str());
        return;
    }
    auto layout = report::load_layout(std::filesystem::path(LEDVORA_SOURCE_DIR) / "data" / "reports", (*m)->minta());
    if (!layout) {
        state.SkipWithError(layout.error().message.c_str());
        return;
    }
    shell::GlobalsSource vars(g);
    report::Context ctx;
    ctx.env.functions = &shell::shell_functions();
    ctx.env.variables = &vars;
    std::vector<double> waits, wholes;
    for (auto _ : state) {
        const auto t = std::chrono::steady_clock::now();
        auto sorok = (*m)->nyomtatasra();
        if (!sorok) {
            state.SkipWithError(sorok.error().message.c_str());
            return;
        }
        report::Context c = ctx;
        c.more_rows = [s = *sorok] { return s->tovabb(); };
        auto pages = report::Pages::open(*layout, (*m)->pekonyv(), c);
        if (!pages || !(*pages)->page(0).ok()) {
            state.SkipWithError("no first page");
            return;
        }
        waits.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count());
        state.PauseTiming();
        const auto w = std::chrono::steady_clock::now();
        if (auto st = (*pages)->count(); !st.ok()) {
            state.SkipWithError(st.error().message.c_str());
            return;
        }
        wholes.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - w).count());
        pages->reset();
        (void)(*m)->nyomtatas_vege();
        state.ResumeTiming();
    }
    state.counters["arany"] = bench::kozepertek(waits) / 0.5;
    state.counters["egesz"] = bench::kozepertek(wholes);
}
BENCHMARK(BM_ElonezetElsoOldala400000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
