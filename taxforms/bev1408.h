#pragma once
// The monthly declaration of 2014 (`1408m`): its three tables, the record of an employee-month,
// the fill and the saving.
//
// Tables (Tablak1408): `1408m.dbf`, `1408m2.dbf` and `1408m3.dbf` of the company-year folder,
// made from the dictionary rows of their exact type when missing (never altered), opened
// exclusively with row buffering: while the month list or a declaration is open, nobody else
// opens them. The month list opens them for its whole run and hands them to the declarations it
// opens; a declaration opened from the payroll opens them itself. A record is found by its key
// (`fsorszam`, `ho`) through a map built in one pass when the tables open.
//
// The declaration (Bevallas1408): the three records of the employee-month, created in the row
// buffers when missing. The values are read into one set (Mezok1408), changed by the fill and
// the sheet rules, written back into the buffers. "Mentés" writes the three as one unit: a
// failed write undoes the ones before it and is reported, the buffers keep the values, the form
// stays open. "Kilépés" reverts all three, new records too: a declaration created at an opening
// that ends with "Kilépés" leaves nothing behind.

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/abevexport.h"
#include "shell/filedialog.h"
#include "shell/lockholder.h"
#include "shell/prompter.h"
#include "shell/workspace.h"
#include "taxforms/bev1408kitolt.h"
#include "taxforms/bev1408lapok.h"
#include "taxforms/bevstr.h"
#include "taxforms/kitoltes.h"

namespace vexo::taxforms {

// What a user refused the tables is told: who holds them, by the holder's lock note, or "más
// felhasználó" when there is no note.
std::string foglalt1408(const std::optional<shell::LockNote>& holder);

class Tablak1408 {
public:
    // The dictionary rows of the three types (prefix "1408M") from the data folder's dictionary;
    // the tables in `ktar` created when missing and opened exclusively, with a lock note in the
    // data folder naming this user and the form (`urlap`) while they are held. Tables held by
    // another user give a Locked error with foglalt1408 naming the holder.
    static Result<std::unique_ptr<Tablak1408>> nyit(const std::filesystem::path& adatmappa,
                                                    const std::filesystem::path& ktar, const char* urlap = "1408m");
    // The same over dictionary rows already read; without a data folder no notes are kept.
    static Result<std::unique_ptr<Tablak1408>> nyit(std::vector<Mezo> mezok, const std::filesystem::path& ktar,
                                                    const std::filesystem::path& adatmappa = {},
                                                    const char* urlap = "1408m");

    table::Cursor& tabla(int i) { return c_[size_t(i)]; }
    const std::vector<Mezo>& mezok() const { return mezok_; }          // every row, dictionary order
    const std::vector<Mezo>& mezok(int i) const { return sajat_[size_t(i)]; }  // the rows of table i

    // The record of a key in table i; nullopt when there is none.
    std::optional<uint32_t> keres(int i, int fsorszam, int ho) const;
    void felvesz(int i, int fsorszam, int ho, uint32_t recno) { kulcs_[size_t(i)][{fsorszam, ho}] = recno; }
    // The keys of the month's main records in table order.
    std::vector<std::pair<int, uint32_t>> honap(int ho) const;

    // The month list's deletion: the records of the key in the third, the second and the main
    // table, each stored at once.
    Status torol(int fsorszam, int ho);

private:
    Tablak1408() = default;
    Status terkep(int i);

    std::vector<table::Cursor> c_;  // the three, in table order
    std::unique_ptr<shell::LockNotes> jegyek_;
    std::vector<Mezo> mezok_;
    std::array<std::vector<Mezo>, 3> sajat_;
    std::array<std::map<std::pair<int, int>, uint32_t>, 3> kulcs_;
};

class Bevallas1408 {
public:
    explicit Bevallas1408(Tablak1408& t) : t_(t) {}

    // Finds the three records of the key (second, third, then the main table), appending a blank
    // one with its key in the buffer where missing; the cursors stand on them.
    Status megnyit(int fsorszam, int ho);
    bool ujnev() const { return uj_[0] || uj_[1] || uj_[2]; }
    bool fo_letezett() const { return !uj_[0]; }
    int fsorszam() const { return fsorszam_; }
    int ho() const { return ho_; }

    // The values of the three current records, by the dictionary rows.
    Mezok1408 olvas() const;
    // The values into the buffers: only fields of the rows, changed ones.
    Status ir(const Mezok1408& m);

    // Writes the three as one unit (see above).
    Status ment();
    // Reverts the three buffers, new records included.
    void elvet();

private:
    Tablak1408& t_;
    int fsorszam_ = 0, ho_ = 0;
    std::array<bool, 3> uj_{};
};

// The year's figures of the declaration: the settings of 2014 (`berbea14.dbf`: minimalber,
// oak1) and the program's rule figures (`berszabaly.dbf`, year 2014: MINOSZTO, SZOCADO,
// M08KEDV) of the data folder. A missing figure is an error naming it.
Result<Szabaly1408> szabaly1408_betolt(const std::filesystem::path& adatmappa);

// The plain values the fill reads, from the form's workspace: `alkalm`, `ber` and `berjov` at
// their current records, `jogcim` (every title), `kiesoido` (the employee's periods in table
// order), `alkmv` (the employee's month). A table the workspace lacks reads as empty.
Result<Bemenet1408> bemenet1408(const shell::Workspace& ws, int ev, int ho, const Szabaly1408& sz);

// The form's model: the declaration of the employee on which the workspace's `alkalm` stands,
// in the tables the caller hands over.
class Urlap1408 {
public:
    // Opening in its order: variables, the pension fund, the record found or created, the
    // "Létező nyomtatvány" notice, the period; on a new declaration the fill, then the keys.
    static Result<std::unique_ptr<Urlap1408>> nyit(shell::Workspace& caller, Tablak1408& tablak,
                                                   const Szabaly1408& sz, int ev, int ho, bool berboljott,
                                                   shell::Prompter& prompter);

    // "Feltölt": the check, the dictionary fill (dates cleared too), the own steps; notices in
    // order through the prompter. The buffers take the result.
    Status feltolt();
    // "Mentés + Kilépés" / the export's storing.
    Status ment() { return bev_.ment(); }
    void elvet() { bev_.elvet(); }

    // "Exportálás ABEV-be": the file the user names, the three records stored first, the file
    // written whole, then the offer to load it (the single-file list beside it handed to the
    // launcher). Cancelled: nothing stored or written. Sheets without their identifiers: the
    // message naming them and nothing else.
    Status exportal(shell::FileDialog& dialog, const shell::AbevBeallitas& abev);

    std::string felirat() const;
    Mezok1408 olvas() const { return bev_.olvas(); }
    Status ir(const Mezok1408& m) { return bev_.ir(m); }
    Bevallas1408& bevallas() { return bev_; }
    Tablak1408& tablak() { return t_; }
    shell::Workspace& ws() { return ws_; }
    const Szabaly1408& szabaly() const { return sz_; }
    int ho() const { return ho_; }

private:
    Urlap1408(shell::Workspace& caller, Tablak1408& t, const Szabaly1408& sz, int ev, int ho, shell::Prompter& p);
    Status kulcsok();

    shell::Workspace ws_;
    Tablak1408& t_;
    Szabaly1408 sz_;
    int ev_, ho_;
    shell::Prompter& prompter_;
    Bevallas1408 bev_;
    std::array<std::unique_ptr<Kitolto>, 3> kitolto_;
    Date dattol_, datig_;
};

inline constexpr const char* kLetezo1408 =
    "A munkavállalónak erre a hónapra már volt rögzített 1408M nyomtatványa. Ha szeretné aktualizálni, nyomja meg "
    "a Feltölt gombot!";

}  // namespace vexo::taxforms
