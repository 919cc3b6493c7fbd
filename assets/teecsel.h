#pragma once
// `teecsel`, "Éves értékcsökkenések elszámolása": the yearly depreciation run for a chosen
// year (one line "ÉCS elszámolása" per asset, day by day), its undo, the year's list of
// depreciation lines with its print (`amortlis`) and export, and the re-roll of every asset.
// The run, the undo and the re-roll of all assets are all or nothing (tomeges.h). The view is
// teecsel_view.h.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "platform/core/result.h"
#include "platform/report/print.h"
#include "platform/table/cursor.h"
#include "shell/filedialog.h"
#include "shell/globals.h"
#include "shell/prompter.h"

namespace vexo::assets {

// A row of the year list: the line with its asset's name.
struct EvlistaSor {
    std::string leltszam;
    Date datum;
    std::string eszkoz;  // the asset's name
    std::string megnev;  // the line's text
    Decimal ecs, netto;
};

inline constexpr int kElsoEv = 1990;

struct Tomeges;
// The work of the run and of the undo of the year `ev` (tomeges.h).
Tomeges futas_munka(int ev);
Tomeges visszavonas_munka(int ev);

class Teecsel {
public:
    struct Kornyezet {
        std::filesystem::path mappa;   // the data folder
        std::filesystem::path mintak;  // the report layouts
        shell::Globals& g;
        shell::Prompter& prompter;
    };
    static Result<std::unique_ptr<Teecsel>> open(Kornyezet env);

    shell::Globals& g() { return env_.g; }
    shell::Prompter& prompter() { return env_.prompter; }
    int ev() const { return ev_; }
    int max_ev() const { return std::max(kElsoEv, konyv_ev_); }
    // The year box: kept between 1990 and the bookkeeping year; the list follows it.
    Status set_ev(int ev);
    const std::vector<EvlistaSor>& lista() const { return lista_; }
    bool visszavonas_utan() const { return visszavonas_utan_; }

    // "ÉCS elszámolása": the run, its result told ("ÉCS elszámolása"). False when it did not
    // run (told why).
    bool futtat();
    // "ÉCS törlése": the undo, its result told ("ÉCS törlése").
    bool visszavon();
    // The right click on "Kilépés": every asset re-rolled; `jelzes` shows the progress.
    bool mind_gorget(const std::function<void(const std::string&)>& jelzes);

    // "Lista nyomtatóra": the year list with the layout `amortlis`.
    Status nyomtat(const report::PrintJob& job);
    Result<table::Cursor> nyomtatasi_masolat();
    // Its right click: the export, offered as "Éves_écs_listája_" and today's date.
    Status exportal(shell::FileDialog& dialog, Date ma);
    Result<table::Cursor> export_masolat();

private:
    explicit Teecsel(Kornyezet env);
    Status lista_olvas();
    Status lista_olvasas();
    // The run or the undo, all or nothing, and its message titled `cim`.
    bool munka(const Tomeges& m, const char* cim, bool visszavonas);

    Kornyezet env_;
    int konyv_ev_ = 0;
    int ev_ = 0;
    bool visszavonas_utan_ = false;
    std::optional<table::Cursor> eszkoz_, teertek_;
    std::vector<EvlistaSor> lista_;
};

}  // namespace vexo::assets
