#pragma once
// `teleltcs`, "Leltári szám csere": gives an asset a new inventory number and carries it to
// the asset's accessories and value-change lines (the accessory's own `tleltszam` stays).
//
// The swap checks and writes under the append lock of `eszkoz`, under which the register also
// checks a new asset's number when it writes it, so a number cannot be given twice. It locks
// the asset, its accessories and its lines first and changes nothing while any of them is held
// by another user; then writes them as one unit of the engine (all under the new number or all
// under the old, also across a kill or a full disk). Rows belong to the
// asset by the whole field, as the register ties them. A number longer than the field is
// refused, since a cut number could clash with another.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/controlsource.h"
#include "shell/globals.h"
#include "shell/kodkiv.h"
#include "shell/prompter.h"

namespace vexo::assets {

inline constexpr const char* kCsereCim = "LELTÁRI SZÁM CSERE";

class Teleltcs {
public:
    static Result<std::unique_ptr<Teleltcs>> open(const std::filesystem::path& mappa, const shell::Globals& g,
                                                  shell::Prompter& prompter);

    shell::Kodlista& lista() { return *lista_; }
    table::Cursor& cursor() { return *eszkoz_; }
    // The grid's headers order by number (0) or name (1).
    int sorrend() const { return sorrend_; }
    Status rendez(int sorrend);
    // A row became the current one: its number goes into the box.
    Status lep(int sor);

    // The box "ÚJ LELTÁRI SZÁM:".
    std::string uj_szam;
    shell::SourcePtr uj_forras() { return uj_; }

    // "CSERE": the checks, the question, the swap. True when the number was changed.
    bool csere();

private:
    Teleltcs(std::filesystem::path mappa, shell::Prompter& prompter)
        : mappa_(std::move(mappa)), prompter_(prompter), uj_(shell::variable(uj_szam)) {}
    // Another asset (not the one at `sajat`) whose number, trimmed, is `szam`; its name.
    Result<std::optional<std::string>> foglalt(const std::string& szam, uint32_t sajat);
    bool csere_ir(uint32_t recno, const std::string& regi, const std::string& uj);

    std::filesystem::path mappa_;
    shell::Prompter& prompter_;
    std::unique_ptr<table::Cursor> eszkoz_;
    std::optional<table::Cursor> masik_, tartozek_, teertek_;
    std::unique_ptr<shell::Kodlista> lista_;
    shell::SourcePtr uj_;
    int sorrend_ = 0;
};

}  // namespace vexo::assets
