#pragma once
// `vexokeper`, "Pénztárkönyv": the cash-book listing. The book of the current client and year
// in record order (which is date order after the re-sort, and which the entry forms and the
// re-sort rely on: the table has no tag), narrowed by the listing's filter; the current entry's
// running totals; new entries, modifications and deletions; the search, the filter, the print
// rows and the export. This model runs headless; vexokeper_view.h shows it.
//
//     auto k = Vexokeper::open(globals(), prompter, {open_konyvbe2, open_konyvmo2});
//     k->szukit(filter_fields);          // the listing's filter, on its cursor
//     k->keres({"bérlet"});              // the next entry whose memo holds it
//     k->torles();                       // the current entry marked deleted, at once
//
// The listing reads the book shared and writes only deletions, each at once (books the user may
// not write open read-only: everything but a modification and a deletion works on them); other users book
// meanwhile, and what they and the forms opened from it wrote shows after each refresh. The
// view (the list's record numbers) is read again after a filter, after the entry form and the
// modification form closed, and after a deletion. The menu runs the re-sort after the listing
// when `modositott` is set (a modification, a deletion) or the re-sort mark stands.

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "cashbook/kereso.h"
#include "cashbook/pekonyv.h"
#include "cashbook/szukito.h"
#include "cashbook/tetel.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/filedialog.h"
#include "shell/globals.h"
#include "shell/kodlista.h"
#include "shell/prompter.h"

namespace vexo::cashbook {

// The forms the listing opens: the window's, or a test's fakes.
struct VexokeperUrlapok {
    std::function<void()> konyvbe2;                                      // "Új tétel"
    std::function<void(const table::Cursor& vexo, uint32_t n)> konyvmo2;  // "Módosítás" of record n
};

// What the sum panel shows of the current entry.
struct Statusz {
    std::array<std::string, kSorok> rovat;  // "Rovatszámok:"
    std::string gyujto, cegnev;
    Decimal penzegyenl, bankegyenl;
    Date afaesed;
    std::array<Decimal, kOszlopok> go{};    // the running totals stored on the entry
    Decimal gafabe, gafavi;

    Decimal bevetelek() const { return go[0] + go[1] + gafabe; }
    Decimal kiadasok() const { return go[2] + go[3] + go[4] + go[5] + gafavi + go[6] + go[7] + go[8]; }
    Decimal eredmeny() const { return go[0] - go[2] - go[3] - go[4] - go[6] - go[7]; }
};

class Vexokeper {
public:
    // Opens the cash book of the globals' company year and the print-row table (in `mappa`, the
    // data folder); sets `hazon` 15, `utdat`, `lehetzarni` and clears `reghiba`.
    static Result<std::unique_ptr<Vexokeper>> open(shell::Globals& g, shell::Prompter& p, VexokeperUrlapok urlapok,
                                                   std::filesystem::path mappa = std::filesystem::current_path());
    // Closes the tables (the print rows are erased) and sets `hazon` back to 1.
    ~Vexokeper();
    Vexokeper(const Vexokeper&) = delete;
    Vexokeper& operator=(const Vexokeper&) = delete;

    shell::Globals& g() { return g_; }
    shell::Prompter& prompter() { return p_; }
    table::Cursor& vexo() { return *vexo_; }
    shell::Kodlista& nezet() { return *nezet_; }
    table::Cursor& pekonyv() { return *pekonyv_; }
    // Rows per page of the printout (`sorpero1`), as stored.
    int sorpero() const { return sorpero_; }

    // ---- the view and its current entry ----
    // The row of the current entry; -1 on an empty view.
    int aktualis() const { return nezet_->aktualis(); }
    Status lep(int sor);
    Status elso();    // Ctrl+Home
    Status utolso();  // Ctrl+End
    // The enabling rule: the view holds at least one entry ("Módosítás", "Törlés", search,
    // print and export enabled).
    bool van_tetel() const { return !nezet_->ures(); }
    // Whether the print panel's year-end closing option is enabled (the view ends with the
    // book's last entry); it is cleared whenever it is disabled. Found when first asked after
    // the view was read (from the book's end: the view is read in parts).
    bool zaras_engedelyezett();
    Statusz statusz() const;
    // Reads the view again (what others wrote); the current entry stays current when it is
    // still in the view.
    Status frissit();

    // ---- the buttons ----
    // "Új tétel": the filter removed, the entry form, then the book's last entry current.
    Status uj_tetel();
    // "Módosítás": asks, opens the modification form on the current entry; false on No.
    bool modositas();
    // "Törlés": asks when `b1x`, marks the current entry deleted and writes it at once; true
    // when it was deleted. A write that meets another user's change is reverted and reported.
    bool torles();

    // ---- the panels ----
    // "Szűkít": the filter of the fields, the year-end closing option, the first entry current.
    Status szukit(const Szukites& sz);
    // "Következő": the match becomes current; "Nincs találat!" is told and nothing moves
    // without one. Asked again on the entry it found, it goes on past it (entry 1 included).
    Result<std::optional<Talalat>> keres(const Keresett& k);
    // The print rows of the view (the list stands on the view's last entry afterwards) and the
    // stamp text.
    Status nyomtelok(const NyomtatasHalad& halad = {});
    // The same for a print that reads its rows as it reaches them: the rows are made as they
    // are asked for (Nyomtatosorok::tovabb, the report's more_rows), and nyomtatas_vege() puts
    // the list on the view's last entry once the print is over. The rows live until then.
    Result<Nyomtatosorok*> nyomtatasra(const NyomtatasHalad& halad = {});
    Status nyomtatas_vege();
    // The layout of this print (asked before 2004).
    std::string minta() { return nyomtatasi_minta(g_.ev, g_.bx[7], p_); }
    // The export of the view's seventeen fields; the current entry stays current.
    Status exportal(shell::FileDialog& dialog);

    // The fields of the export, in the grid's order.
    static const std::vector<std::string>& export_mezok();

private:
    Vexokeper(shell::Globals& g, shell::Prompter& p, VexokeperUrlapok u) : g_(g), p_(p), urlapok_(std::move(u)) {}
    Status utdat_vesz();
    // The number of the view's last entry (0 for an empty view).
    Result<Decimal> utolso_sorszam();
    // The print rows started, the stamp text set.
    Result<std::unique_ptr<Nyomtatosorok>> sorok_kezd(const NyomtatasHalad& halad);
    void zaras_beallit();
    // False, having said why, when the books are read-only; `mit` is what cannot be done.
    bool irhato(const char* mit);

    shell::Globals& g_;
    shell::Prompter& p_;
    VexokeperUrlapok urlapok_;
    std::filesystem::path mappa_;
    std::unique_ptr<table::Cursor> vexo_;
    std::unique_ptr<shell::Kodlista> nezet_;
    std::unique_ptr<table::Cursor> pekonyv_;
    std::unique_ptr<Nyomtatosorok> sorok_;  // of the print under way
    int sorpero_ = 50;
    std::optional<bool> zaras_;
    uint32_t talalt_ = 0;
    std::string csak_olvas_;  // why the books opened read-only ("" when they are writable)  // the record the last search stopped on, until the user moves
};

}  // namespace vexo::cashbook
