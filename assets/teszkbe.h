#pragma once
// `teszkbe`, "Tárgyi eszközök kezelése": the fixed-asset register on the generic register.
// `eszkoz` under pessimistic table buffering (an asset being modified or deleted is locked
// from "Módosítás" until "Mentés" or "Mégsem"), its accessories written at once, a
// value-change history per asset (`teertkez`) and the asset card (`tekarton`).
//
// Its rules, run on the buffered row while an asset is new or modified:
//   - gross and net from the unit price and the quantity (a small-value asset is written off
//     at once);
//   - the write-off plan from the rate (when the rate box is left, the commissioning date or
//     the type changes) or, in an asset prefilled from the cash book, from the useful life;
//     life, rate and end are written together, and a change whose plan cannot be stored (a
//     life too long for the table's column, an end past the year 9999 or before the
//     commissioning) is refused: the field gets its earlier value back and keeps the focus;
//   - the partner: a code looked up in `partner`, 0 leaving the name for free text;
//   - "Mentés": the number given, a new asset's number unused (the whole field: trailing blanks
//     do not count, letter case does), then the asset and its purchase line, written as one
//     unit of the engine: both, or neither;
//   - "Törlés": the asset with its accessories and lines, all locked first; rows another user
//     holds stop it before anything is deleted.
//
// From the cash book it opens in the new-asset state, prefilled from the entry just written
// (Elotoltes); the view is teszkbe_view.h.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "assets/ecs.h"
#include "assets/tartozek.h"
#include "platform/report/print.h"
#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "shell/torzs.h"


namespace vexo::assets {

// The entry the cash book has just written.
struct Elotoltes {
    Date datumy;        // booking date: purchase and commissioning date
    Decimal netto1y;    // the first line's net amount: unit price, gross and net value
    std::string szovegy;   // memo: the asset's name
    std::string bizszamy;  // document number
    Decimal cegkody;       // partner code
    std::string cegnevy;   // partner name
};
// From the arguments the cash book opens `teszkbe` with: its flag, then datumy, netto1y,
// szovegy, bizszamy, cegkody, cegnevy. nullopt for a false flag (the menu's opening).
std::optional<Elotoltes> elotoltes_of(const std::vector<Value>& args);

inline constexpr const char* kUresLeltszam = "A leltári számot ki kell tölteni!";
inline constexpr const char* kLetezoLeltszam = "Létező leltári szám, válasszon másikat!";
inline constexpr const char* kHibasAdat = "HIBÁS ADAT!";
inline constexpr const char* kNemLetezoPartner = "Nem létező partner!";

class Teszkbe {
public:
    Teszkbe();
    Teszkbe(const Teszkbe&) = delete;
    Teszkbe& operator=(const Teszkbe&) = delete;

    const shell::TorzsLeiras& leiras() const { return leiras_; }
    // Opens the register with its accessory, line and partner tables.
    Result<std::unique_ptr<shell::Torzs>> open(shell::TorzsKornyezet env);

    // The opening from the cash book: "Új tétel" with the entry's values.
    Status elotolt(shell::Torzs& t, const Elotoltes& e);
    bool elotoltott() const { return elotoltott_; }

    // The accessories of the current asset (the page follows the current asset).
    Tartozekok& tartozekok() { return *tartozekok_; }
    // The view's redraw of the accessory page when another asset became current.
    void set_tartozek_valtozott(std::function<void()> f) { tartozek_valtozott_ = std::move(f); }
    // "Értékváltozások": opens `teertkez` with the current asset's number, then reads the asset
    // again.
    void ertekvaltozasok(shell::Torzs& t);
    // "Karton": the asset card of the current asset, printed as `job` says.
    Status karton(shell::Torzs& t, const report::PrintJob& job);
    // Its print copy: the accessories (resz 1) then the lines (resz 2) of the current asset;
    // the asset itself is the card's alias `eszkoz`.
    Result<table::Cursor> karton_masolat(shell::Torzs& t);
    // F2 in the partner code or ">": the partner picker, its result into the code.
    void partner_valaszt(shell::Torzs& t);

    // Names of the form's own controls in the register's enabling map.
    static constexpr const char* kKarton = "karton_gomb";
    static constexpr const char* kErtekvaltozas = "ertekv_gomb";

private:
    void epit();
    void szabalyok(shell::Torzs& t, std::string_view mezo);
    bool elhagy(shell::Torzs& t, std::string_view mezo);
    void engedelyek(shell::Torzs& t);
    void szamol(shell::Torzs& t);
    // The plan from the rate, or from the useful life; false when it was refused (`mezo` the
    // field whose change asked for it).
    bool nullaraszamol(shell::Torzs& t, std::string_view mezo);
    bool idobol(shell::Torzs& t);
    bool terv_ir(shell::Torzs& t, const Terv& p, const table::FieldValues& f, std::string_view mezo);
    void terv_megjegyez(shell::Torzs& t);
    void partner(shell::Torzs& t);
    Result<bool> letezik(shell::Torzs& t);
    // A new asset's purchase line, in the buffer of `beszerzes_` (nothing for a modification).
    Status beszerzes_sor(shell::Torzs& t);
    void beszerzes_elenged();
    Status torles_fuggok(shell::Torzs& t);
    std::vector<table::Cursor*> torlendok();
    void torles_vege(shell::Torzs& t, bool torolve);
    void hiba(shell::Torzs& t, const Status& st);

    shell::TorzsLeiras leiras_;
    std::unique_ptr<Tartozekok> tartozekok_;
    std::function<void()> tartozek_valtozott_;
    std::optional<table::Cursor> teertek_, partner_, masik_;
    std::optional<table::Cursor> beszerzes_;  // the purchase line of the asset being saved
    bool elotoltott_ = false;
    bool kulcs_nyitva_ = true;  // the rate box: closed in a prefilled asset until step 1 runs
    // What the plan in the buffer was computed from (type, rate, useful life, commissioning
    // date): put back when a change asks for a plan that cannot be stored, so that the row never
    // holds a plan out of step with its rate.
    table::FieldValues terv_bemenet_;
    std::string elutasitott_;   // the field whose change was refused: leaving it keeps the focus
    // The accessories' and lines' cursors holding the asset's rows deleted in their buffers,
    // written with the asset (the frame's `torles_egyutt`).
    std::vector<std::unique_ptr<table::Cursor>> torlendo_;
};

}  // namespace vexo::assets
