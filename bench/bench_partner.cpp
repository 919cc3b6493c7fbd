// bench-libs: ledvora_masterdata ledvora_shell
// The partner register and picker on 20,000 partners (names that begin with C, Cs, S, Sz, Z, Zs,
// E and É among others, tax numbers on half of them):
//   - the register opening to its first partner: the model alone, and the whole form shown
//     (offscreen);
//   - a search keystroke (a name or a tax-number prefix): the prefix index against a scan of
//     the list in name order on every keystroke;
//   - a narrowing keystroke of the picker: the prefix index against rebuilding the list from
//     the table with the narrowing as a filter.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <random>

#include "bench/qtapp.h"
#include "bench/adatmappa.h"
#include "masterdata/partbe.h"
#include "masterdata/partbe_view.h"
#include "masterdata/partkiv.h"
#include "platform/core/letters.h"
#include "platform/table/cursor.h"
#include "shell/bovito.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/prompter.h"
#include "shell/startup.h"
#include "shell/torzs_view.h"

using namespace vexo;
using namespace vexo::masterdata;
namespace fs = std::filesystem;

namespace {

constexpr int kPartners = 20000;

const char* const kElso[] = {"Cecília", "Csaba", "Szabó", "Sándor", "Zoltán", "Zsolt", "Éva", "Ede",
                             "Kovács", "Tóth", "Nagy", "Horváth", "Kiss", "Molnár", "Varga", "Farkas"};

std::string name_of(int i) { return std::string(kElso[i % 16]) + " " + std::to_string((i * 7919) % 100000) + " Kft."; }
std::string tax_of(int i) {
    char s[16];
    std::snprintf(s, sizeof s, "%08d-2-41", 10000000 + (i * 104729) % 89999999);
    return s;
}

shell::Globals g;
shell::ScriptedPrompter prompter;

const fs::path& folder() {
    static const fs::path dir = [] {
        const fs::path data = bench::adatmappa("bench_partner");
        fs::create_directory(data / "ABCD2014");
        shell::SchemaPass pass;
        pass.target = data / "ABCD2014";
        pass.dictionary = data / "struct.dbf";
        pass.template_folder = data;
        pass.collation = CollationKind::Hungarian;
        pass.only_table = "PARTNER.DBF";
        if (!shell::schema_pass(pass).ok()) std::abort();
        auto c = table::Cursor::open((data / "ABCD2014" / "partner.dbf").string());
        for (int i = 0; i < kPartners; ++i)
            (void)c->append({{"partazon", Value(Decimal(i + 1))},
                             {"partnev", Value(name_of(i))},
                             {"partadosz", Value(i % 2 ? tax_of(i) : std::string())},
                             {"partvaros", Value("Budapest")}});
        g.set_company_year("ABCD", 2014);
        g.set_year(2014);
        return data;
    }();
    return dir;
}

shell::TorzsKornyezet env() { return shell::TorzsKornyezet{g, prompter, folder(), nullptr, {}, {}, nullptr}; }

// Typed texts as keystrokes come: one to five characters of a random partner's name, and of a
// random tax number.
std::vector<std::string> keystrokes() {
    std::mt19937 rng(42);
    std::vector<std::string> out;
    for (int i = 0; i < 200; ++i) {
        int p = int(rng() % kPartners);
        std::u32string n = shell::text::to_u32(name_of(p));
        for (size_t k = 1; k <= 5; ++k) out.push_back(shell::text::to_utf8(n.substr(0, k)));
        std::string t = tax_of(p | 1);
        for (size_t k = 1; k <= 5; ++k) out.push_back(t.substr(0, k));
    }
    return out;
}

void BM_PartbeOpen(benchmark::State& state) {
    (void)folder();
    for (auto _ : state) {
        Partbe p;
        auto t = p.open(env());
        if (!t) state.SkipWithError(t.error().message.c_str());
        benchmark::DoNotOptimize((*t)->szoveg("partnev"));
    }
}
BENCHMARK(BM_PartbeOpen)->Unit(benchmark::kMillisecond);

void BM_PartbeFormShown(benchmark::State& state) {
    QApplication* app = &bench::qt_app();
    (void)folder();
    for (auto _ : state) {
        Partbe p;
        auto t = p.open(env());
        shell::torzskez form(**t, partbe_nezet(p));
        form.show();
        app->processEvents();  // the first rows are painted
        form.hide();
    }
}
BENCHMARK(BM_PartbeFormShown)->Unit(benchmark::kMillisecond);

void BM_PartbeSearchKeystroke(benchmark::State& state) {
    (void)folder();
    Partbe p;
    auto t = p.open(env());
    auto keys = keystrokes();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize((*t)->keres(keys[i++ % keys.size()]));
}
BENCHMARK(BM_PartbeSearchKeystroke)->Unit(benchmark::kMicrosecond);

// The peer: every keystroke scans the list in name order for the first partner whose name in
// capitals or whose tax number begins with the text.
void BM_PartbeSearchScanInNameOrder(benchmark::State& state) {
    (void)folder();
    Partbe p;
    auto t = p.open(env());
    auto& lista = (*t)->lista();
    auto keys = keystrokes();
    size_t i = 0;
    for (auto _ : state) {
        const std::string key = upper_case(keys[i++ % keys.size()]);
        int found = -1;
        for (int r = 0; r < lista.sorok() && found < 0; ++r) {
            Value n = lista.mezo(r, "partnev"), a = lista.mezo(r, "partadosz");
            if (upper_case(n.text()).starts_with(key) || a.text().starts_with(key)) found = r;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_PartbeSearchScanInNameOrder)->Unit(benchmark::kMicrosecond);

void BM_PartkivNarrowKeystroke(benchmark::State& state) {
    (void)folder();
    g.partkivtip = true;
    auto k = Partkiv::open({g, prompter, folder(), nullptr});
    auto keys = keystrokes();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize((*k)->szoveg(keys[i++ % keys.size()]));
}
BENCHMARK(BM_PartkivNarrowKeystroke)->Unit(benchmark::kMillisecond);

// The peer: every keystroke rebuilds the list from the table in name order with the narrowing
// as its filter.
void BM_PartkivRebuildList(benchmark::State& state) {
    (void)folder();
    auto c = table::Cursor::open((folder() / "ABCD2014" / "partner.dbf").string(), table::OpenMode::Shared);
    (void)c->set_order("partnev");
    auto keys = keystrokes();
    size_t i = 0;
    for (auto _ : state) {
        const std::string key = upper_case(keys[i++ % keys.size()]);
        c->set_filter([&](const table::Record& r) {
            auto n = r.get("partnev");
            auto a = r.get("partadosz");
            return (n && upper_case(n->text()).starts_with(key)) || (a && a->text().starts_with(key));
        });
        std::vector<uint32_t> rows;
        for ((void)c->go_top(); !c->eof(); (void)c->skip()) rows.push_back(c->recno());
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_PartkivRebuildList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
