#pragma once
// Work on assets and their lines, all or nothing: the yearly depreciation run, its undo, the
// re-roll of every asset, and what a value-change dialog writes for its one asset.
//
// Every asset row the work may write is locked first; a row another user holds (a register
// edit, a value-change dialog, a swap) stops the work before anything is written, naming the
// asset. Under the locks the lines of the assets are read in one pass, each asset's decision
// is taken on the asset as its lines give it (a price changed in the register since the last
// re-roll does not count: the re-roll would take it back) and on its lines (lines to add, the
// latest line to delete), each asset is re-rolled, and what changes, the lines and the assets,
// is written as one unit of the engine (table::write_back_all): a kill, a full disk or a
// power cut leaves every asset and its lines wholly as before or wholly as after, for every
// reader, so a rerun neither charges the same days twice nor skips them.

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
    std::vector<Sor> ujak;       // lines to add (date, text, gross change, depreciation), in order
    bool torol_utolso = false;   // the latest line goes
};

struct Tomeges {
    // Which assets take part: they are locked, decided on and re-rolled (the others are left
    // alone).
    std::function<bool(const Eszkoz&)> resztvevo;
    // The decision on an asset as its lines give it (sorai_szerint), with its lines.
    std::function<Dontes(const Eszkoz&, const std::vector<Sor>&)> dontes;
    // The progress: the asset's number and a line's date, for every line taken.
    std::function<void(const std::string&)> jelzes;
    // Only the asset of this record takes part (a value-change dialog's asset; 0: every asset
    // `resztvevo` admits, in the cursor's order).
    uint32_t csak = 0;
};

struct TomegesEredmeny {
    int resztvevok = 0;   // assets that took part
    int uj_sorok = 0;     // lines added
    int torolt_sorok = 0; // lines deleted
    int irt_eszkozok = 0; // assets whose values changed
    int irt_sorok = 0;    // lines whose running values changed
};

// `eszkoz` and `teertek` are the caller's shared, unbuffered cursors; `eszkoz` is read in its
// current order. `mappa` is the data folder (for the note of who holds a refused lock). The
// cursors are left unbuffered and without locks (a lock the caller held on the asset of `csak`
// included).
Result<TomegesEredmeny> tomeges(const std::filesystem::path& mappa, table::Cursor& eszkoz, table::Cursor& teertek,
                                int ev, const Tomeges& munka);

}  // namespace vexo::assets
