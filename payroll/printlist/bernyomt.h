#pragma once
// The payroll print list `bernyomt` ("Nyomtatványok"): opened by the payroll entry screens for one
// employee (the record number in the year's `alkalm.dbf`), it holds the year's tables open in a
// workspace of its own, positioned on the employee, lists the rows of the command table and runs
// the command of the chosen row (muveletek.h).
//
// The workspace, which every form the list opens works in (forms().open(name, {}, &ws())):
//   ber       the year's payroll (ber21 from 2021, ber10 from 2010, ber before), order `ho`
//   alkalm    the employees, order `nev`, on the chosen employee; `berstat` follows it by status
//   ber1      the yearly summary of the employee (osszesit/osszesit.h): a private work table
//             with a unique name in the data folder (`tempf1`), erased when the list closes
//   vallalk   on the current client; conf, bernyomt, nyp, kieso (kieso09), csalkedv (csalk04)
//   berjov, kiesoido (order `kiesokod`), caber, telber, szakkepz of the books
// and the variables thber, thszja, utber (pay values, szabalyok.h), hanyadikalk, tvalltag, jvdarab,
// jvfeltetel, covidig_mvhely, covidig_alairo, covidig_megj, covidig_alaa, covidig_alab,
// covidig_alac, megsem, an and szocadoval. A missing or damaged `ber`, `alkalm`, `berjov`,
// `kiesoido` or command table stops the opening with a message naming the file; the tables the
// books may lack (`caber`, `telber`, `szakkepz`, `csalk04`) are left out, and the rules that read
// them are named by the form's fill notice.
//
// Every table is opened shared and only read; the forms read through cursors of their own, so
// the list's positions stay. Operations that move `alkalm` (the group prints) or refill the
// summary put both back before they return; the list checks it after each command.
//
// The forms, dialogs and prints the list opens come through Kornyezet, so the list runs headless
// in tests; bernyomt_view.h gives the program's.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "payrollcore/employees/alknykij.h"
#include "payroll/printlist/muveletek.h"
#include "payrollcore/loader/osszesito.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/filedialog.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/workspace.h"

namespace vexo::payroll::printlist {

class Bernyomt {
public:
    struct Kornyezet {
        shell::Globals& g;
        shell::Prompter& prompter;
        std::filesystem::path mappa;  // the data folder (the books lie in g.ktar below it)
        Kijeloles& kijeloles;         // the user's own ticks (munkamenet_kijeloles())
        Date ma;
        // Opens a form by name modally in the list's workspace: its result, nullopt when the
        // program has no form of that name. A form that could not print in a group print
        // returns the logical false (having told the user why).
        std::function<std::optional<Value>(const std::string& nev, shell::Workspace& ws)> urlap{};
        std::function<bool(const std::string& nev)> van_urlap{};
        // The employee multi-select over the rows (copies shown when g.kellpeldanyszam): true
        // after "Tovább".
        std::function<bool(const std::vector<AlkSor>& sorok, Kijeloles& kij, shell::Globals& g)> alknykij{};
        // Prints the layout over the rows (standing anywhere; `tabla` is the rows' alias) with the
        // list's tables and variables, to the destination the settings give. Cancelled when the
        // user closed the printer dialog.
        std::function<Status(const std::string& elrendezes, table::Cursor& sorok, std::string_view tabla,
                             Bernyomt& lista)>
            nyomtat{};
        std::function<bool(const std::string& elrendezes)> van_elrendezes{};
        // `kovidkijigazol`: fills the covidig_ variables, sets `megsem` on a cancel.
        std::function<void(Bernyomt& lista)> kovidkijigazol{};
        // The group print's first-document pause.
        std::function<void(int ms)> varj{};
        // The exports' save and folder questions (none: every such question is cancelled).
        std::shared_ptr<shell::FileDialog> fajl{};
        // `honapbeker` over the month in its argument: the chosen month 1 to 12, 0 for "Mégsem".
        std::function<int(int& honapatad)> honapbeker{};
        // `alknykij41`: the multi-select with the registration's record kind and old-FEOR tick;
        // true after "Tovább".
        std::function<bool(const std::vector<AlkSor>& sorok, Kijeloles& kij, shell::Globals& g, T1041Valasztas& v)>
            alknykij41{};
    };

    struct Sor {
        std::string nev;
        int statusz = 0;
        std::string teendo;
    };
    struct Gomb {
        std::string felirat = "Nyomtatás";
        bool enabled = true;
    };

    static Result<std::unique_ptr<Bernyomt>> nyit(Kornyezet env, uint32_t alkalm_recno,
                                                  const Muveletek& m = muveletek());
    ~Bernyomt();
    Bernyomt(const Bernyomt&) = delete;
    Bernyomt& operator=(const Bernyomt&) = delete;

    static constexpr const char* kCim = "Nyomtatványok";

    // ---- the list ----
    const std::vector<Sor>& sorok() const { return sorok_; }
    int sor() const { return sor_; }  // the current row, from 0
    // The user selects a row: it is remembered in `bernyomtsorsz`, the button follows its status.
    void valaszt(int sor);
    const Gomb& gomb() const { return gomb_; }
    // The button (Enter): the current row's command; a disabled button does nothing.
    void futtat();
    // A double click: the row's command, whatever its status.
    void futtat(int sor);
    // A command text as a row holds it.
    void futtat_teendo(std::string_view teendo);
    // The employee's name beside "Név:".
    const std::string& nev() const { return nev_; }

    // ---- for the operations ----
    Kornyezet& env() { return env_; }
    shell::Globals& g() { return env_.g; }
    shell::Prompter& prompter() { return env_.prompter; }
    shell::Workspace& ws() { return *ws_; }
    table::Cursor& alkalm() { return *alkalm_; }
    table::Cursor& ber() { return *ber_; }
    table::Cursor& ber1() { return *ber1_; }
    Osszesito& osszesito() { return *osszesito_; }
    // The chosen employee's record number and `sorsz`.
    uint32_t valasztott() const { return recno_; }
    int64_t valasztott_sorsz() const { return sorsz_; }
    // The `sorsz` of the employee on which `alkalm` stands.
    int64_t sorsz();
    // Fills the summary for the employee on which `alkalm` stands.
    Status osszesit(Osszesites o);
    // `alkalm` back on the chosen employee, and the summary of every month filled for him.
    Status vissza();
    // Opens a form in the list's workspace: the notice when the program has none; nullopt then.
    std::optional<Value> urlap(const std::string& nev);
    bool van_urlap(const std::string& nev) const { return env_.van_urlap && env_.van_urlap(nev); }
    // The notice that the function is missing.
    void nincs_meg();
    // A failure told in a message box.
    void hiba(const Error& e);
    // The list's variables (for layouts) and one of them.
    std::vector<std::pair<std::string, Value>> valtozok() const;
    void set(std::string_view valtozo, Value v) { ws_->set_variable(valtozo, std::move(v)); }
    Value valtozo(std::string_view nev) const;
    // The ber1 file's name (`tempf1`).
    const std::string& ber1_fajl() const { return ber1_fajl_; }

private:
    Bernyomt(Kornyezet env, const Muveletek& m);
    Status megnyit(uint32_t recno);
    Status berertekek();

    Kornyezet env_;
    const Muveletek& m_;
    std::unique_ptr<shell::Workspace> ws_;
    table::Cursor *alkalm_ = nullptr, *ber_ = nullptr, *ber1_ = nullptr;
    std::unique_ptr<Osszesito> osszesito_;
    std::vector<Sor> sorok_;
    int sor_ = 0;
    Gomb gomb_;
    uint32_t recno_ = 0;
    int64_t sorsz_ = 0;
    std::string nev_;
    std::string ber1_fajl_;
};

// The texts the list's operations show.
inline constexpr const char* kNincsKijelolve = "Nem jelölt ki egyetlen tételt sem!";
inline constexpr const char* kNincsElrendezes = "A(z) „%s” nyomtatványkép nincs a programban.";

}  // namespace vexo::payroll::printlist
