#pragma once
// Work on many assets at once, all or nothing: the yearly depreciation run, its undo and the
// re-roll of every asset.
//
// Every asset row the work may write is locked first; a row another user holds (a register
// edit, a value-change dialog, a swap) stops the work before anything is written, naming the
// asset. Under the locks the lines of all assets are read in one pass, each asset's decision
// is taken on its lines (a line to add, the latest line to delete), each asset is re-rolled,
// and what changes is written: the lines in one buffered write-back, then the assets in
// another. When the assets cannot be written the lines are put back as they were and the
// failure is returned. A run killed between the two write-backs leaves lines whose charges
// any later re-roll turns into the assets' right values; a charge's line also keeps a rerun
// from charging the same days again.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/ecs.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"

namespace vexo::assets {

// What the work does with one asset's lines (in their order) before the re-roll.
struct Dontes {
    std::optional<Sor> uj;       // a line to add (date, text, gross change, depreciation)
    bool torol_utolso = false;   // the latest line goes
};

struct Tomeges {
    // Which assets take part: they are locked, decided on and re-rolled (the others are left
    // alone).
    std::function<bool(const Eszkoz&)> resztvevo;
    std::function<Dontes(const Eszkoz&, const std::vector<Sor>&)> dontes;
    // The progress: the asset's number and a line's date, for every line taken.
    std::function<void(const std::string&)> jelzes;
    // Called once the lines are written, before the assets are (a test stops a run there).
    std::function<void()> sorok_utan;
};

struct TomegesEredmeny {
    int resztvevok = 0;   // assets that took part
    int uj_sorok = 0;     // lines added
    int torolt_sorok = 0; // lines deleted
    int irt_eszkozok = 0; // assets whose values changed
    int irt_sorok = 0;    // lines whose running values changed
};

// `eszkoz` and `teertek` are the caller's shared, unbuffered cursors; `eszkoz` is read in its
// current order. `mappa` is the data folder (for the note of who holds a refused lock).
Result<TomegesEredmeny> tomeges(const std::filesystem::path& mappa, table::Cursor& eszkoz, table::Cursor& teertek,
                                int ev, const Tomeges& munka);

}  // namespace vexo::assets
