// bench-libs: ledvora_assets
// The yearly depreciation run over 10,000 assets with five value-change lines each, and its
// undo:
//   - ours: every asset row locked first, the lines of all assets read in one pass, the lines
//     written in one buffered write-back and the changed assets in another (tomeges.h);
//   - the plain way: asset after asset, its lines found through the `leltszam` tag, the new
//     line, every line's running values and the asset written unbuffered, each with its own
//     lock.
// Each iteration starts from a fresh copy of the books (the copy is not timed).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "bench/adatmappa.h"
#include "assets/ecs.h"
#include "assets/tablak.h"
#include "assets/teecsel.h"
#include "assets/tomeges.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"

using namespace vexo;
using namespace vexo::assets;
namespace fs = std::filesystem;

namespace {

// The benchmarks of the batch way compare their result with this count, so the books must be built
// in such a way that each asset takes one charge in kEv and gives one back on undo.
constexpr int kEszkozok = 10000;
// The books are built with charges up to the year before this one. The loop in minta ends at 2013
// by a literal, so the two have to be changed together.
constexpr int kEv = 2014;

// The result is dereferenced without a test, so only real calendar dates may be passed.
Date nap(int y, int m, int d) { return *Date::from_ymd(y, m, d); }

// The zero padding makes text order and numeric order agree up to 999999: 42 gives E000042, seven
// characters, which fits the ten of the leltszam field.
std::string szam_of(int i) {
    char s[12];
    std::snprintf(s, sizeof s, "E%06d", i);
    return s;
}

// The books: assets commissioned in 2010-2013 at 10 per cent, each with its purchase line and
// four charges (the last on 31 December 2013 or earlier), as four earlier runs left them.
const fs::path& minta() {
    // A local static initialised by a lambda: the books are built on the first call in the
    // process, and later calls only hand back the path. That first call comes from friss while the
    // timer is paused.
    static const fs::path dir = [] {
        const fs::path d = bench::sajat_mappa("bench_assets") / "minta";
        fs::create_directories(d);
        const std::string e = (d / "eszkoz.dbf").string(), t = (d / "teertek.dbf").string();
        if (!table::create_table(e, {{"leltszam", 'C', 10},
                                     {"megnev", 'C', 50},
                                     {"tipus", 'N', 1},
                                     {"brutto", 'N', 14},
                                     {"eddigelsz", 'N', 14},
                                     {"idenelsz", 'N', 14},
                                     {"netto", 'N', 14},
                                     {"uzembedat", 'D', 8},
                                     {"lekulcs", 'N', 6, 2},
                                     {"leido", 'N', 5, 2},
                                     {"nullaradat", 'D', 8},
                                     {"utelszdat", 'D', 8}})
                 .ok() ||
            !table::create_table(t, {{"leltszam", 'C', 10},
                                     {"datum", 'D', 8},
                                     {"megnev", 'C', 50},
                                     {"brutto", 'N', 14},
                                     {"ecs", 'N', 14},
                                     {"obrutto", 'N', 14},
                                     {"oecs", 'N', 14},
                                     {"netto", 'N', 14}})
                 .ok())
            std::abort();
        // Both cursors are local to the lambda, so they are destroyed before friss copies the
        // folder.
        auto ec = table::Cursor::open(e, table::OpenMode::Exclusive);
        auto tc = table::Cursor::open(t, table::OpenMode::Exclusive);
        for (int i = 0; i < kEszkozok; ++i) {
            Eszkoz a;
            a.leltszam = szam_of(i);
            a.tipus = kTargyi;
            a.lekulcs = Decimal(10);
            // Only the month and the day vary, the year stays 2010. Days stop at 28 so that
            // February is valid too: i = 27 gives 28 April.
            a.uzembedat = nap(2010, 1 + i % 12, 1 + i % 28);
            // Worked out from the type, the rate and the commissioning date, so those three must
            // be set before it.
            a.nullaradat = terv_kulcsbol(a.tipus, a.lekulcs, a.uzembedat).nullaradat;
            // Nothing is charged yet, so net equals gross. The amounts run from 100000 (i = 0) to
            // 1096000 (i = 996) and start over at i = 997.
            a.netto = a.brutto = Decimal(100000 + (i % 997) * 1000);
            std::vector<Sor> sorok;
            Sor b;
            b.datum = a.uzembedat;
            b.megnev = kBeszerzes;
            b.brutto = a.brutto;
            sorok.push_back(b);
            for (int ev = 2010; ev <= 2013; ++ev) {
                // The pointer to the last line is taken anew in each round, because the push_back
                // below may move the vector's elements.
                Futas f = futas(a, &sorok.back(), ev);
                Sor s;
                s.datum = f.datum;
                s.megnev = kEcsElszamolasa;
                s.ecs = f.osszeg;
                sorok.push_back(s);
                // Rolled on to the following year before the next round, since futas works from
                // the asset and its latest line. After the charge of 2010 the values are rolled
                // for 2011.
                gongyolit(a, sorok, ev + 1);
            }
            gongyolit(a, sorok, kEv);
            (void)ec->append({{"leltszam", Value(a.leltszam)}, {"megnev", Value("Eszköz " + a.leltszam)},
                              {"tipus", Value(Decimal(a.tipus))}, {"brutto", Value(a.brutto)},
                              {"eddigelsz", Value(a.eddigelsz)}, {"idenelsz", Value(a.idenelsz)},
                              {"netto", Value(a.netto)}, {"uzembedat", Value(a.uzembedat)},
                              {"lekulcs", Value(a.lekulcs)}, {"nullaradat", Value(a.nullaradat)}});
            for (const Sor& s : sorok)
                (void)tc->append({{"leltszam", Value(a.leltszam)}, {"datum", Value(s.datum)}, {"megnev", Value(s.megnev)},
                                  {"brutto", Value(s.brutto)}, {"ecs", Value(s.ecs)}, {"obrutto", Value(s.obrutto)},
                                  {"oecs", Value(s.oecs)}, {"netto", Value(s.netto)}});
        }
        (void)ec->create_tag({"leltszam", "leltszam", false, CollationKind::Hungarian});
        (void)tc->create_tag({"leltszam", "leltszam", false, CollationKind::Hungarian});
        (void)tc->create_tag({"datum", "datum", false, CollationKind::Machine});
        return d;
    }();
    return dir;
}

// A fresh copy of the books, the same folder every time.
fs::path friss(bool futott) {
    fs::path d = minta().parent_path() / "munka";
    // The folder of the previous iteration has to go first: fs::copy with its default options
    // throws when a target file already exists, and the books would already be changed.
    fs::remove_all(d);
    fs::copy(minta(), d);
    // Both undo benchmarks get their charged year from the batch run, so they start from the same
    // state. The cursors go out of scope before the caller opens its own.
    if (futott) {
        auto e = table::Cursor::open((d / "eszkoz.dbf").string());
        auto t = table::Cursor::open((d / "teertek.dbf").string());
        (void)e->set_order("leltszam");
        (void)tomeges(d, *e, *t, kEv, futas_munka(kEv));
    }
    return d;
}

// ---- the plain way ----

// The lines of an asset found through the tag, in date order, with their record numbers.
std::vector<Sor> tag_sorok(table::Cursor& t, const std::string& szam) {
    // Needs t ordered by leltszam, as futas_egyenkent sets it. An asset without lines gives an
    // empty list.
    std::vector<Sor> out;
    auto found = t.seek(Value(szam));
    for (; found.ok() && *found && !t.eof(); (void)t.skip()) {
        table::Record r = t.record();
        // The tag keeps equal numbers together, so the first different one ends the asset's lines.
        if (kulcs_of(*r.get("leltszam")) != szam) break;
        out.push_back(sor_of(r));
    }
    // The tag orders by asset number alone. The callers take back() as the latest line, so the
    // date order has to be made here.
    sorrendbe(out);
    return out;
}

// The re-roll written at once: every line and the asset, each write locking its record.
void gorget_egyenkent(table::Cursor& e, table::Cursor& t, const std::string& szam) {
    // e must stand on the asset. Asset and lines are read afresh, so a line just appended or
    // deleted is taken into account.
    Eszkoz a = eszkoz_of(e.record());
    std::vector<Sor> sorok = tag_sorok(t, szam);
    gongyolit(a, sorok, kEv);
    // go_to moves t, which is why the lines were collected first. In a run, an asset with five
    // lines gets a sixth: one append, six line writes and one asset write.
    for (const Sor& s : sorok) {
        (void)t.go_to(s.recno);
        (void)t.replace({{"obrutto", Value(s.obrutto)}, {"oecs", Value(s.oecs)}, {"netto", Value(s.netto)}});
    }
    (void)e.replace({{"brutto", Value(a.brutto)}, {"eddigelsz", Value(a.eddigelsz)}, {"idenelsz", Value(a.idenelsz)},
                     {"netto", Value(a.netto)}, {"utelszdat", Value(a.utelszdat)}});
}

// Run and undo share the walk and the re-roll; the flag only chooses between deleting the last
// line and adding a new one.
void futas_egyenkent(const fs::path& d, bool visszavon) {
    auto e = table::Cursor::open((d / "eszkoz.dbf").string());
    auto t = table::Cursor::open((d / "teertek.dbf").string());
    (void)e->set_order("leltszam");
    (void)t->set_order("leltszam");
    for ((void)e->go_top(); !e->eof(); (void)e->skip()) {
        const uint32_t here = e->recno();
        Eszkoz a = eszkoz_of(e->record());
        std::vector<Sor> sorok = tag_sorok(*t, a.leltszam);
        // Points into sorok, so that vector must stay unchanged while the pointer is in use. Null
        // means the asset has no lines.
        const Sor* utolso = sorok.empty() ? nullptr : &sorok.back();
        if (visszavon) {
            // The branch dereferences utolso, so visszavonando may say yes only when there is a
            // last line.
            if (visszavonando(a, utolso, kEv)) {
                (void)t->go_to(utolso->recno);
                (void)t->delete_record();
            }
        } else {
            Futas f = futas(a, utolso, kEv);
            // Leaves out the re-roll as well; the loop's own skip still moves to the next asset.
            if (!f.figyelembe) continue;
            // An asset that is considered but not charged gets no new line, yet its running values
            // are still rolled again below.
            if (f.terhelt) {
                Sor s;
                s.datum = f.datum;
                s.megnev = kEcsElszamolasa;
                s.ecs = f.osszeg;
                (void)t->append(uj_sor_mezoi(a.leltszam, s));
            }
        }
        (void)e->go_to(here);
        // In an undo this runs even for an asset whose last line was not taken back.
        gorget_egyenkent(*e, *t, a.leltszam);
    }
}

// ---- the benchmarks ----

void BM_RunOurs(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        fs::path d = friss(false);
        state.ResumeTiming();
        // Opening the tables counts in the measured time, and so does closing them at the end of
        // the iteration. futas_egyenkent opens its own cursors, so the plain way is measured over
        // the same span.
        auto e = table::Cursor::open((d / "eszkoz.dbf").string());
        auto t = table::Cursor::open((d / "teertek.dbf").string());
        (void)e->set_order("leltszam");
        auto r = tomeges(d, *e, *t, kEv, futas_munka(kEv));
        // A run that fails or charges fewer assets reports an error, so that a quick but
        // incomplete run does not pass as a good time.
        if (!r || r->uj_sorok != kEszkozok) state.SkipWithError("the run did not charge every asset");
    }
}

void BM_UndoOurs(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        fs::path d = friss(true);
        state.ResumeTiming();
        auto e = table::Cursor::open((d / "eszkoz.dbf").string());
        auto t = table::Cursor::open((d / "teertek.dbf").string());
        (void)e->set_order("leltszam");
        auto r = tomeges(d, *e, *t, kEv, visszavonas_munka(kEv));
        // friss(true) has added one line per asset for kEv, so a complete undo deletes exactly
        // kEszkozok lines.
        if (!r || r->torolt_sorok != kEszkozok) state.SkipWithError("the undo did not take every line back");
    }
}

void BM_RunOneByOne(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        fs::path d = friss(false);
        state.ResumeTiming();
        futas_egyenkent(d, false);
    }
}

void BM_UndoOneByOne(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        fs::path d = friss(true);
        state.ResumeTiming();
        futas_egyenkent(d, true);
    }
}

}  // namespace

// The iteration count is fixed, so the library does not repeat the run to reach its minimum time;
// each repetition would also need another untimed copy of the books.
BENCHMARK(BM_RunOurs)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UndoOurs)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RunOneByOne)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UndoOneByOne)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
