#pragma once
// The value changes of an asset: the history `teertkez` (its lines, "Új tétel" through
// `tertvalt`, the deletion of the latest line), the value-change dialog `tertvalt`, and the
// dialogs the cash book opens after an entry: `tertval2` (a gross change from the entry) and
// `tertval3` (a sale: the net value written off as depreciation).
//
// Each dialog checks the date and writes under the asset's record lock: the asset and its
// lines are read again once the lock is held, so two users cannot charge the same days twice,
// and an asset another user holds (a register edit, a run) is refused naming who holds it,
// nothing written. Its lines and the re-roll of the asset are written as one unit (tomeges.h),
// so a kill leaves the asset and its lines wholly as before or wholly as after, and a change
// redone after it is not recorded twice. The dialogs work from the asset as its lines give it
// (sorai_szerint, tablak.h): a price changed in the register since the last re-roll proposes
// nothing of its own.
//
// The views are ertekvalt_view.h.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/ecs.h"
#include "assets/tomeges.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/controlsource.h"
#include "shell/globals.h"
#include "shell/lockholder.h"
#include "shell/prompter.h"

namespace vexo::assets {

// The asset tables of a value-change form (`eszkoz` in inventory-number order, `teertek`,
// shared and unbuffered) and the asset it works on.
class Ertekek {
public:
    static Result<std::unique_ptr<Ertekek>> open(const std::filesystem::path& mappa, const shell::Globals& g,
                                                 shell::Prompter& prompter, std::string urlap);
    ~Ertekek();

    // An asset of the drop-down lists.
    struct Elem {
        uint32_t recno = 0;
        std::string leltszam, megnev;
        Decimal netto;
    };
    // Every asset in inventory-number order, its net value as its lines give it.
    Result<std::vector<Elem>> eszkozok();
    // The asset worked on, by record or by number (false when no asset has the number).
    Status valaszt(uint32_t recno);
    Result<bool> valaszt(std::string_view leltszam);
    bool van() const { return recno_ != 0; }

    // The asset as its lines give it and its lines, as read last.
    const Eszkoz& eszkoz() const { return e_; }
    const std::string& megnev() const { return megnev_; }
    const std::vector<Sor>& sorok() const { return sorok_; }
    const Sor* utolso() const { return sorok_.empty() ? nullptr : &sorok_.back(); }
    bool van_sor(Date d) const;
    // "A1 - Laptop": the number and the name without surrounding blanks.
    std::string fejlec() const;
    int ev() const { return ev_; }
    shell::Prompter& prompter() { return prompter_; }

    // Reads the asset and its lines again.
    Status olvas();
    // Locks the asset's row for a write (and reads it again); a row another user holds is told
    // ("Figyelem!") and gives false.
    bool zarol();
    void elenged();
    // Writes what the decision changes (lines added, the latest line deleted) and the re-roll
    // of the asset, its lines and its row together as one unit (tomeges.h), under its lock; then
    // reads the asset again. A failure writes nothing.
    Status valtoztat(const Dontes& d);

private:
    Ertekek(std::filesystem::path mappa, shell::Prompter& prompter, int ev, std::string urlap);

    std::filesystem::path mappa_;
    shell::Prompter& prompter_;
    int ev_;
    std::optional<table::Cursor> eszkoz_c_, teertek_c_;
    shell::LockNotes notes_;
    uint32_t recno_ = 0;
    bool zarolt_ = false;
    Eszkoz e_;
    std::string megnev_;
    std::vector<Sor> sorok_;
};

// `teertkez`: the history of one asset.
class Teertkez {
public:
    explicit Teertkez(Ertekek& e) : e_(e) {}
    Ertekek& ertekek() { return e_; }
    // "Törlés" of the line in row `sor`: only the latest line, one of an earlier year after the
    // question; the asset is re-rolled. True when a line was deleted.
    bool torles(int sor);
    // "Kilépés" and the return of `tertvalt`: the asset re-rolled, the lines read again.
    Status gorget();

private:
    Ertekek& e_;
};

inline constexpr const char* kCsakUtolso = "Csak az utolsó tétel törölhető!";
inline constexpr const char* kElozoEviTorles =
    "Előző évi adatot töröl! Ha ez a tétel már az előző évi könyvelésben is szerepelt, onnan nem fog törlődni! "
    "Folytatja?";
inline constexpr const char* kElszamolja =
    "Ha a bruttó érték változik, el kell számolni az ÉCS-t az előző napig! Elszámolja?";

enum class Fajta {
    Tertvalt,  // the history's dialog: a change typed
    Tertval2,  // a gross change from the cash book
    Tertval3,  // a sale from the cash book
};

// The boxes of a value-change dialog and its buttons.
class Valtozas {
public:
    Valtozas(Ertekek& e, Fajta fajta);
    Fajta fajta() const { return fajta_; }
    Ertekek& ertekek() { return e_; }

    // The boxes, for the view's controls.
    Date datum;
    std::string megnev;
    Decimal brutto, ecs;
    shell::SourcePtr datum_forras() { return datum_; }
    shell::SourcePtr megnev_forras() { return megnev_; }
    shell::SourcePtr brutto_forras() { return brutto_; }
    shell::SourcePtr ecs_forras() { return ecs_; }

    // `tertvalt`'s first values for the asset worked on: the earlier of 31 December and the
    // expected end, no text, 0 and 0.
    void kezdo();
    // `tertval2` and `tertval3`: the entry's date, memo and amount.
    void bejegyzesbol(Date datumy, std::string szovegy, Decimal netto1y);
    // `tertval3`: the chosen asset's net value in "ÉCS elsz.:".
    void eladas_osszeg();

    // "ÉCS elszámolása" (`tertvalt`): the depreciation up to the date proposed in the boxes.
    // False when the focus goes to the date box (no rate, or the date check failed).
    bool javasol();
    // "Tovább": checks and writes. True when the dialog closes; false leaves it open with the
    // focus in the date box (the user was told why).
    bool tovabb();

private:
    // The date check of this dialog; a failure is told and corrects the box.
    bool ellenoriz(const Eszkoz& e, const Sor* utolso);
    void frissit();

    Ertekek& e_;
    Fajta fajta_;
    shell::SourcePtr datum_, megnev_, brutto_, ecs_;
};

}  // namespace vexo::assets
