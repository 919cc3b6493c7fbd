#pragma once
// The frame of the one-page certificates and data sheets: a dictionary-bound form with a
// one-record form record, opened modally in its caller's table workspace (the print list's),
// with the buttons "Kilépés", "Feltölt" and "Nyomtatás".
//
// Each form is a description (IgazolasLeiras): its caption, dictionary type, report layout,
// screen, the variants of Bind and Fill it uses, the tables it opens beside the caller's, and
// its own fill that runs after the dictionary fill. The model (Igazolas) does, in order:
//   Build  the dictionary rows of the type (prefix match), the form record in the data folder
//          (its name in `tempf2`), both in a workspace of the form's own over the caller's;
//   Bind   the zeroing of empty numbers (the controls are bound by the view, kotes_view.h);
//   Fill   the form's own step before (when it has one), the dictionary fill (unless the form
//          skips it for this fill), then the form's own fill; fields whose rule failed are
//          named in one notice per fill;
//   Print  the record with the form's layout (or each of its layouts in turn), routed by
//          `b2x` / `b3x`, after the form's own question when it has one;
//   Close  the form's tables closed, the form record erased, `tempf2` cleared.
// The caller's tables are only read: the form's own fills read them through second cursors,
// so that the caller's record pointers stay where they were. A form with a source choice
// (the annual data sheets) keeps the chosen item in KeziKitoltes::forras; choosing one refills.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/print.h"
#include "platform/table/cursor.h"
#include "shell/globals.h"
#include "shell/impfajl.h"
#include "shell/filedialog.h"
#include "shell/prompter.h"
#include "shell/workspace.h"
#include "taxforms/bevstr.h"
#include "taxforms/kitoltes.h"
#include "taxforms/kotes.h"

namespace vexo::taxforms {

// ---- the screen, described as data ----------------------------------------------------------

// One thing on a line of the screen.
struct Elem {
    enum class Fajta {
        Mezo,      // the control of a field (its kind follows the field's type)
        Rejtett,   // a field's control that is bound but never shown
        Felirat,   // a caption
        Fejlec,    // a section heading across the line
        Gomb,      // a button (the picker of 2005emma)
        Opciok,    // an option group, captions separated by "|"
        Szakasz,   // alone on a line: the lines below stand in a grid of their own columns
    };
    Fajta fajta = Fajta::Mezo;
    std::string szoveg;  // the caption, or the field's name for Mezo and Rejtett
    std::string nev;     // object name of a caption, button or option group ("" none)
};
inline Elem m(std::string mezo) { return {Elem::Fajta::Mezo, std::move(mezo), {}}; }
inline Elem rejtett(std::string mezo) { return {Elem::Fajta::Rejtett, std::move(mezo), {}}; }
inline Elem t(std::string szoveg, std::string nev = {}) { return {Elem::Fajta::Felirat, std::move(szoveg), std::move(nev)}; }
inline Elem fejlec(std::string szoveg) { return {Elem::Fajta::Fejlec, std::move(szoveg), {}}; }
inline Elem gomb(std::string nev, std::string szoveg) { return {Elem::Fajta::Gomb, std::move(szoveg), std::move(nev)}; }
inline Elem opciok(std::string nev, std::string szoveg) { return {Elem::Fajta::Opciok, std::move(szoveg), std::move(nev)}; }
inline Elem szakasz() { return {Elem::Fajta::Szakasz, {}, {}}; }

// A line: its things from left to right, each in a column of the page's grid.
using Sor = std::vector<Elem>;
// Whether a line is a block break (szakasz() alone): the lines after it take columns of their own.
inline bool blokkhatar(const Sor& s) { return s.size() == 1 && s[0].fajta == Elem::Fajta::Szakasz; }

struct Lap {
    std::string felirat;  // the tab's caption; a screen of one page without a caption has no tabs
    std::vector<Sor> sorok;
    std::string nev;      // the page's object name; "" names it "oldal" and its position from 1
    std::string elso;     // the field that takes the focus when the page is activated ("" none)
};

struct Kepernyo {
    std::vector<Lap> lapok;
};

// ---- the form's own fill ----------------------------------------------------------------------

// What a form keeps across its own fills (the pay titles read once, the look-ups of a table by
// its key); made by the form's first fill.
struct KeziAllapot {
    virtual ~KeziAllapot() = default;
};

// What a form's own fill works with.
struct KeziKitoltes {
    shell::Workspace& ws;       // the caller's tables and the form's own
    table::Cursor& adatlap;     // the form record
    const shell::Globals& g;
    std::filesystem::path adatmappa;  // the data folder (the previous year's books lie there)
    shell::Prompter& prompter;
    const std::vector<Mezo>* sorok = nullptr;  // the dictionary rows of the form's type
    int forras = 0;                            // the item of the source choice, from 1; 0 without one
    std::unique_ptr<KeziAllapot> allapot;      // the form's own, kept while it is open

    // The current client's identifier: the global when it holds text, else `conf`'s.
    std::string ugyfel() const;
    // A field of the form record; text without trailing blanks.
    Value mezo(std::string_view nev) const;
    Status beir(std::string_view nev, Value v);
};

// ---- the description ----------------------------------------------------------------------------

// A table the form opens beside the caller's, read only, closed with it.
struct SajatTabla {
    std::string alias;
    std::string fajl;
    bool konyvekben = false;  // in the company-year folder `ktar`, else in the data folder
    // Not empty: the form opens without the table when it cannot be opened, and the user is told
    // so, this text closing the message ("Az adatlap a saját adatokkal készül.").
    std::string hianyaban;
};

struct IgazolasLeiras {
    std::string nev;    // "2014tbig"
    std::string tipus;  // "TBIGAZOL14"
    std::function<std::string(const shell::Globals&)> felirat;
    // The report layout; it may look at the record (munigve) or the year (2010tbig).
    std::function<std::string(const KeziKitoltes&)> elrendezes;
    Kepernyo kepernyo;
    KotesMod kotes;
    KitoltesMod kitoltes;
    bool bezaro_gomb = false;  // the window keeps its close box (= "Kilépés")
    std::vector<SajatTabla> sajat_tablak;
    std::function<Status(KeziKitoltes&)> kezi;  // its own fill after the dictionary fill

    // Options of the forms that need them (the annual data sheets); off by default.
    // The source choice: its items, numbered from 1 (the first chosen at opening; a change refills).
    std::vector<std::string> forrasok;
    std::function<Status(KeziKitoltes&)> elotte;  // its own fill before the dictionary fill
    // Whether a fill runs the dictionary fill (unset: every fill does).
    std::function<bool(const KeziKitoltes&)> szabalyokkal;
    // Several layouts printed one after the other, by the same settings (unset: `elrendezes`).
    std::vector<std::string> elrendezesek;
    // Asked before printing: false prints nothing (it has asked the user).
    std::function<bool(KeziKitoltes&)> nyomtatas_elott;
    bool felkover_ful = false;  // the active page's tab caption in bold
    int max_szelesseg = 0;      // the window's largest width in pixels (0 none)

    // The record variant (the yearly returns of 2004-2005): the form record is the employee's
    // record in the caller's table under this alias, the first whose `fsorszam` is `alkalm.sorsz`,
    // else one appended with that key (and filled at opening). The table is the caller's, under
    // its optimistic buffering of the whole table: "Kilépés" saves or discards, "Nyomtatás" and
    // the export write back first. "" : a one-record form record of the form's own.
    std::string rekordtabla;
    // The field the focus goes to after opening ("" none).
    std::string elso_mezo;
    // After the user left a field and its entry was written: the form's own follow-up step.
    std::function<Status(KeziKitoltes&, std::string_view mezo)> valtozott;
    // A field's check on leaving: the message of a refused value (the focus stays in the field).
    std::function<std::optional<std::string>(std::string_view mezo, const Value& v)> ellenoriz;

    // "Exportálás ABEV-be": the import file's header; unset: the form has no export.
    struct Export {
        std::string fajlnev;                // after the client identifier: "_k30_"
        std::string kod;                    // "2005K30"
        int sorok = 0;                      // "$sorok_száma="
        std::vector<std::string> lapok;     // the sheets "2005K32-A", each one page
        std::string info;                   // after the client's name: " - 2005K30 - "
        bool szemely = true;                // the employee's name closes the file name and the info
        bool nulla = false;                 // a zero number written as "0" (the covers), else empty
    };
    std::optional<Export> abev;
};

// A set of forms' descriptions by name, and the description of a name (nullptr: none of that name).
using IgazolasLeirasok = std::map<std::string, IgazolasLeiras, std::less<>>;
inline const IgazolasLeiras* leirasa(const IgazolasLeirasok& m, std::string_view nev) {
    auto it = m.find(nev);
    return it == m.end() ? nullptr : &it->second;
}

// ---- the model -----------------------------------------------------------------------------------

class Igazolas {
public:
    // Build and Bind's zeroing: the dictionary, the rows of the type, the form record, the
    // form's own tables and the compiled rules. A failure (no dictionary, a form record that
    // cannot be created in the data folder) is a message for the user.
    static Result<std::unique_ptr<Igazolas>> nyit(const IgazolasLeiras& leiras, shell::Workspace& caller,
                                                  shell::Globals& g, const std::filesystem::path& adatmappa,
                                                  shell::Prompter& prompter);
    ~Igazolas();

    // "Feltölt": the dictionary fill, then the form's own fill; fields whose rule failed are
    // named in one notice. The record is written at the end.
    Status feltolt();
    // "Nyomtatás": the record as it stands with the form's layout.
    Status nyomtat(const report::PrintJob& job, const std::filesystem::path& elrendezesek);
    std::string elrendezes() const;
    // The layouts a print goes through, in order.
    std::vector<std::string> elrendezes_lista() const;
    std::string felirat() const;
    // The record variant: whether the record was appended at this opening.
    bool uj() const { return uj_; }
    bool rekord_valtozat() const { return !leiras_.rekordtabla.empty(); }
    // The record variant's write-back; another user's change meanwhile is a Conflict (nothing
    // overwritten, this user's changes kept pending), and so is another user's record of the same
    // employee stored since this one was appended. Nothing to do for a record of its own.
    Status visszair();
    // "Kilépés": the record variant saves (`ment`) or discards its pending changes; a failed save
    // keeps them and the form open.
    Status kilep(bool ment);
    // "Nyomtatás" of the record variant: written back, then each layout over the employee's
    // record (`csak_o`) or every record of the table, the current record kept.
    Status nyomtat_rekordok(const report::PrintJob& job, const std::filesystem::path& elrendezesek, bool csak_o);
    // "Exportálás ABEV-be": the import file's bytes (the default name beside); an error when the
    // type has no identifier (kNincsAbev).
    struct ExportFajl {
        std::string nev;
        shell::ImpFajl fajl;
    };
    Result<ExportFajl> export_fajl();
    // The button: no identifiers told (and their install offered); the file asked for, the
    // record written back, the file written whole and told. Every failure is told through `p`
    // and returned; Cancelled when the user cancels the dialog.
    Status exportal(shell::FileDialog& d, shell::Prompter& p);

    // The source choice's item (0 without one); choosing another refills the record.
    int forras() const { return kezi_->forras; }
    Status forras_valaszt(int forras);

    const IgazolasLeiras& leiras() const { return leiras_; }
    const std::vector<Mezo>& mezok() const { return mezok_; }
    std::vector<Kotes> kotesi_terv() const;
    table::Cursor& adatlap() { return *adatlap_; }
    shell::Workspace& ws() { return ws_; }
    KeziKitoltes& kezi() { return *kezi_; }

private:
    Igazolas(const IgazolasLeiras& leiras, shell::Workspace& caller, shell::Globals& g,
             const std::filesystem::path& adatmappa, shell::Prompter& prompter);
    Status rekord_keres();
    Status ujra_keres(int64_t sorsz);

    const IgazolasLeiras& leiras_;
    shell::Workspace ws_;
    shell::Globals& g_;
    std::filesystem::path adatmappa_;
    shell::Prompter& prompter_;
    std::vector<Mezo> mezok_;
    table::Cursor* adatlap_ = nullptr;
    bool uj_ = false;
    bool fuggo_uj_ = false;  // the record appended at the opening is not in the table yet
    std::string tempf2_;
    std::unique_ptr<Kitolto> kitolto_;
    std::unique_ptr<KeziKitoltes> kezi_;
};

// The form's alias of its form record in the workspace.
inline constexpr const char* kAdatlap = "adatlap";

// Prints a form record with a layout: the record's fields bare, every other alias of the
// workspace by name (the record's own alias left out), the workspace's variables, and the stamp
// and comment line of the globals.
// The job of the i-th of `n` layouts of one print (from 0): to a PDF file each layout goes to a
// file of its own beside the first ("lap.pdf", "lap_2.pdf"), so that no page overwrites another;
// the dialogs of several in a row say which sheet each is ("1/2. lap").
report::PrintJob sorszamozott(const report::PrintJob& job, size_t i, size_t n);

Status rekord_nyomtat(const shell::Workspace& ws, table::Cursor& rekord, std::string_view rekord_alias,
                      const shell::Globals& g, const std::string& elrendezes, const report::PrintJob& job,
                      const std::filesystem::path& elrendezesek);

}  // namespace vexo::taxforms
