// The report writer over a 10,000-row list with one group level: laying it out into pages,
// and laying it out and painting it into a PDF file. Over lists of 100,000 and 400,000 rows
// (2,000 and 8,000 pages): the first page as the preview shows it, the count of the pages, the
// memory the report holds laid out whole and page by page ("held_MB"), and the whole list
// printed into a PDF file the way a print goes (print_report), with the peak private memory it
// takes ("peak_MB"): the same for 2,000 pages and 8,000, as the file is written page by page.
// bench-libs: ledvora_shell

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <strings.h>

#include <QGuiApplication>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "bench/adatmappa.h"
#include "bench/maganmemoria.h"
#include "platform/report/print.h"
#include "platform/table/structure.h"

namespace {

using namespace vexo;

// fel1 and idoszak, which the demonstration layout prints in its title.
class Titles : public expr::RecordSource {
public:
    std::optional<int> find(std::string_view name) const override {
        std::string n(name);
        if (strcasecmp(n.c_str(), "fel1") == 0) return 0;
        if (strcasecmp(n.c_str(), "idoszak") == 0) return 1;
        return std::nullopt;
    }
    Status read(int slot, Value& out) const override {
        out = Value(slot == 0 ? "Példa lista" : "2014.03.01 - 2014.03.31");
        return {};
    }
};

struct Fixture {
    std::filesystem::path dir;
    std::optional<table::Cursor> items;
    Titles titles;
    report::Context ctx;
    report::Layout layout;

    explicit Fixture(int rows = 10000) {
        dir = bench::sajat_mappa("bench_report_" + std::to_string(rows));
        std::string path = (dir / "tetel.dbf").string();
        if (!table::create_table(path, {{"gyujto", 'C', 2}, {"partnev", 'C', 30}, {"bizszam", 'C', 15}, {"datum", 'D'},
                                        {"osszeg", 'N', 12, 0}})
                 .ok())
            std::abort();
        items.emplace(std::move(*table::Cursor::open(path, table::OpenMode::Exclusive)));
        for (int k = 1; k <= rows; ++k)
            if (!items->append({{"gyujto", Value(k <= rows / 2 ? "A1" : "B2")}, {"partnev", Value("Őrhegyi Ödön és Társa Kft.")},
                               {"bizszam", Value("B" + std::to_string(k))}, {"datum", Value(*Date::from_ymd(2014, 3, 1 + k % 28))},
                               {"osszeg", Value(Decimal(k * 1000))}})
                     .ok())
                std::abort();
        ctx.env.variables = &titles;
        ctx.datnyomtat = "2014.03.31 14:05:09";
        layout = std::move(*report::load_layout(std::filesystem::path(LEDVORA_SOURCE_DIR) / "platform" / "report" / "tests" / "layouts", "pelda_lista"));
    }
    ~Fixture() { items->close(); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Made on first use and kept to the end of the process (never destroyed: the engine's own
// statics go before a map made ahead of them would).
Fixture& large(int rows) {
    static auto* made = new std::map<int, std::unique_ptr<Fixture>>;
    auto& f = (*made)[rows];
    if (!f) f = std::make_unique<Fixture>(rows);
    return *f;
}

double heap_mb() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// The old way of the preview and of every print: the whole report laid out before any page shows.
void BM_WholeDocument(benchmark::State& state) {
    Fixture& f = large(int(state.range(0)));
    for (auto _ : state) {
        double before = heap_mb();
        auto doc = report::build_document(f.layout, *f.items, f.ctx);
        if (!doc) state.SkipWithError(doc.error().message.c_str());
        state.counters["held_MB"] = heap_mb() - before;
        state.counters["pages"] = double(doc->pages.size());
    }
}
BENCHMARK(BM_WholeDocument)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the preview waits for before it shows the first page.
void BM_FirstPage(benchmark::State& state) {
    Fixture& f = large(int(state.range(0)));
    for (auto _ : state) {
        auto pages = report::Pages::open(f.layout, *f.items, f.ctx);
        if (!pages) state.SkipWithError(pages.error().message.c_str());
        auto first = (*pages)->page(0);
        if (!first || !*first) state.SkipWithError("no first page");
    }
}
BENCHMARK(BM_FirstPage)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

// The count of every page (the preview's "/ n", a print's range), and what that holds, with
// the last page laid out.
void BM_CountEveryPage(benchmark::State& state) {
    Fixture& f = large(int(state.range(0)));
    for (auto _ : state) {
        double before = heap_mb();
        auto pages = report::Pages::open(f.layout, *f.items, f.ctx);
        if (!pages || !(*pages)->count().ok()) state.SkipWithError("count failed");
        auto last = (*pages)->page((*pages)->counted() - 1);
        if (!last || !*last) state.SkipWithError("no last page");
        state.counters["held_MB"] = heap_mb() - before;
        state.counters["pages"] = double((*pages)->counted());
    }
}
BENCHMARK(BM_CountEveryPage)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole list printed into a PDF file as a print goes (print_report), with the private memory
// it takes at its peak (bench/maganmemoria.h: the program's own pages, not the mapped table).
void BM_PrintToPdf(benchmark::State& state) {
    Fixture& f = large(int(state.range(0)));
    report::PrintJob job;
    job.destination = report::Destination::Pdf;
    job.pdf_path = (f.dir / "nagy.pdf").string();
    const auto layouts = std::filesystem::path(LEDVORA_SOURCE_DIR) / "platform" / "report" / "tests" / "layouts";
    for (auto _ : state) {
        bench::MaganMeres m;
        if (auto st = report::print_report(layouts, "pelda_lista", *f.items, f.ctx, job); !st.ok())
            state.SkipWithError(st.error().message.c_str());
        const auto peak = m.csucs();
        state.counters["peak_MB"] = double(peak.rss) / (1024.0 * 1024.0);
        state.counters["heap_MB"] = double(peak.heap) / (1024.0 * 1024.0);
        state.counters["file_MB"] = double(std::filesystem::file_size(job.pdf_path)) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_PrintToPdf)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LayOut10000Rows(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        auto doc = report::build_document(f.layout, *f.items, f.ctx);
        if (!doc) state.SkipWithError(doc.error().message.c_str());
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_LayOut10000Rows)->Unit(benchmark::kMillisecond);

void BM_Pdf10000Rows(benchmark::State& state) {
    Fixture& f = fixture();
    report::PrintJob job;
    job.destination = report::Destination::Pdf;
    job.pdf_path = (f.dir / "lista.pdf").string();
    for (auto _ : state) {
        auto doc = report::build_document(f.layout, *f.items, f.ctx);
        if (!doc) state.SkipWithError(doc.error().message.c_str());
        else if (auto st = report::output(*doc, job); !st.ok()) state.SkipWithError(st.error().message.c_str());
    }
}
BENCHMARK(BM_Pdf10000Rows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
