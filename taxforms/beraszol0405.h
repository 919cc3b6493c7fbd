#pragma once
// The yearly data-supply list of the 2004 books (`beraszol`) and of the 2005 books
// (`beraszol2005`), "Bér adatszolgáltatás": the employees of the company-year, one page per return
// (K30, K32 and, in 2005, K78) over the return's record table, and the buttons that sum the chosen
// employee's payroll year into the one-record work table `ber1`, delete his record of a page and
// write a page's data-supply files for every employee (adatszolg.h).
//
// One model, the year as data (Ev0405): its pages, record tables and forms, the work table's
// columns and which month-0 fields are summed. The list works in a workspace of its own:
//   ber, alkalm    the payroll and the register of the company-year, read only
//   ber1           the work table (a unique name in the data folder, erased with the list)
//   vallalk, conf  the client (positioned on the current one) and the configuration record
//   berstat        the legal statuses, following alkalm by `alkstat`
//   csalkedv       csalk04.dbf, for the forms' fill expressions
//   k302004, k322004, k782005  the record tables, shared with optimistic buffering
// and the variables thber, thszja (0), utber, hanyadikalk, tvalltag (false) for the forms.
// The window is beraszol0405_view.h; everything here runs headless.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/result.h"
#include "platform/table/dbf.h"
#include "shell/filedialog.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/workspace.h"
#include "taxforms/adatszolg.h"

namespace vexo::shell {
class Adathordozo;
}
namespace vexo::payroll::printlist {
class Kulcsos;
}

namespace vexo::taxforms {

// A year of the list.
struct Ev0405 {
    int ev = 2005;
    std::string nev;                  // "beraszol2005"
    std::vector<std::string> urlapok;  // the record form of each page: "2005k30", "2005k32", "2005k78"
    bool ho0_napok = false;           // 2004: month 0's sick-pay and unpaid-leave days are summed
    bool valljar = false;             // 2005: the contributions of the cost and the deducted ones
};
// 2004 and 2005.
const std::vector<Ev0405>& evek0405();
const Ev0405* ev0405(int ev);

// The columns of the work table of a year, in order.
std::vector<table::FieldDef> ber1_oszlopok0405(int ev);

struct Dolgozo0405 {
    int64_t sorsz = 0;
    std::string nev, adoazon, mnykod;
    Date szulido;
    uint32_t recno = 0;  // in alkalm
};

// `osszesit`, pure: the employee's payroll months (any order; fields by lower-case name, `ho`
// and the tick `adojov` among them) summed into the work record of the year. Month 0 adds
// nothing but, in 2004, its sick-pay and unpaid-leave days; the pension contribution and the
// private-fund fee go together into `nyugjar` (`mnytag` 2) for the fund code "0000", apart
// otherwise (`mnytag` 1); `adojov` counts the months with the tick. Nothing is rounded.
adatszolg::Rekord osszesit0405(const Ev0405& ev, const Dolgozo0405& d, const std::vector<adatszolg::Rekord>& honapok);

// A row of a page's grid.
struct LapSor0405 {
    int64_t fsorszam = 0;
    std::string jelleg, nev, azon;
    uint32_t recno = 0;
};

class Lista0405 {
public:
    // Makes the year's record tables (an older K30 table's tax identifier widened; held by another
    // user: told, widened at a later opening), creates `ber1` and opens the list's tables.
    static Result<std::unique_ptr<Lista0405>> nyit(const Ev0405& ev, const std::filesystem::path& adatmappa,
                                                   const std::filesystem::path& ktar, shell::Globals& g,
                                                   shell::Prompter& prompter);
    ~Lista0405();

    const Ev0405& ev() const { return ev_; }
    const std::vector<Dolgozo0405>& dolgozok() const { return dolgozok_; }
    const std::vector<adatszolg::Rekordtabla>& lapok() const { return lapok_; }
    // The page captions ("2005K30") and file buttons ("2005K30 adatszolgáltatás elkészítése").
    std::string lap_felirat(int lap) const;
    std::string fajl_gomb(int lap) const;

    int lap() const { return lap_; }
    void set_lap(int lap);
    table::Cursor& tabla(int lap) { return *tablak_[size_t(lap)]; }

    // The page's records in stored order (deleted ones hidden).
    std::vector<LapSor0405> sorok(int lap) const;
    // The employee's record on the page: the first whose `fsorszam` is his `sorsz`.
    std::optional<uint32_t> rekord(int lap, int64_t sorsz) const;
    // "Adatok rögzítése" or "Adatok módosítása" on the active page.
    std::string rogzito_felirat(int64_t sorsz) const;

    // `osszesit` into `ber1`, `alkalm` positioned on the employee.
    Status osszesit(const Dolgozo0405& d);
    // The record button up to the opening of the form: the sums, then on the K78 page the
    // question when no entrepreneur contribution was computed. False: the form is not opened.
    Result<bool> elokeszit(const Dolgozo0405& d);
    // "Törlés" on the active page, after its question: every record of the employee, written
    // back at once. Declined: Cancelled.
    Status torol(const Dolgozo0405& d);

    // A page's file button: the target asked (a removable volume or a folder), then the files.
    // Nothing chosen: Cancelled, nothing written.
    Status fajlok(int lap, shell::FileDialog& dialog, shell::Adathordozo& hordozo,
                  const std::vector<std::filesystem::path>& helyek);
    // The page's files written into `cel` and the closing message shown; an error is shown
    // (the failed file named, nothing of the run left) and returned.
    Status fajlok_ide(int lap, const std::filesystem::path& cel);

    shell::Workspace& ws() { return ws_; }
    shell::Globals& g() { return g_; }
    const std::filesystem::path& adatmappa() const { return adatmappa_; }
    shell::Prompter& prompter() { return prompter_; }

private:
    Lista0405(const Ev0405& ev, shell::Globals& g, shell::Prompter& p);

    const Ev0405& ev_;
    shell::Globals& g_;
    shell::Prompter& prompter_;
    shell::Workspace ws_;
    std::filesystem::path adatmappa_, ktar_;
    std::vector<adatszolg::Rekordtabla> lapok_;
    std::vector<table::Cursor*> tablak_;
    std::vector<Dolgozo0405> dolgozok_;
    std::unique_ptr<payroll::printlist::Kulcsos> ber_kulcs_;
    table::Cursor* ber1_ = nullptr;
    std::string ber1_fajl_;
    int lap_ = 0;
    // The notes that this copy has the record tables open.
    std::unique_ptr<shell::LockNotes> jegyzetek_;
};

}  // namespace vexo::taxforms
