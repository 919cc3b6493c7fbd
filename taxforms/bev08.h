#pragma once
// The monthly declaration of a year (`1208m`, `1308m`, `1408m`) over the year's descriptor
// (bev08ev.h): its three tables, the record of an employee-month, the fill and the saving.
//
// Tables (Tablak08): the year's three tables of the company-year folder, made from the
// dictionary rows of their exact type when missing, brought up to date by the year's upkeep
// (columns an older version lacked), opened exclusively with row buffering: while the month list
// or a declaration is open, nobody else opens them. The month list opens them for its whole run
// and hands them to the declarations it opens; a declaration opened from the payroll opens them
// itself. A record is found by its key (`fsorszam`, `ho`) through a map built in one pass when
// the tables open.
//
// The declaration (Bevallas08): the three records of the employee-month, created in the row
// buffers when missing. The values are read into one set (Mezok08), changed by the fill and the
// sheet rules, written back into the buffers. "Mentés" writes the three as one unit: a failed
// write undoes the ones before it and is reported, the buffers keep the values, the form stays
// open. "Kilépés" reverts all three, new records too: a declaration created at an opening that
// ends with "Kilépés" leaves nothing behind.

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "taxforms/atadas08.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/abevexport.h"
#include "shell/filedialog.h"
#include "shell/globals.h"
#include "shell/lockholder.h"
#include "shell/prompter.h"
#include "shell/workspace.h"
#include "taxforms/bev08ev.h"
#include "taxforms/bevstr.h"
#include "taxforms/kitoltes.h"

namespace vexo::taxforms {

// What a user refused the year's tables is told: who holds them, by the holder's lock note, or
// "más felhasználó" when there is no note.
std::string foglalt08(const Ev08& ev, const std::optional<shell::LockNote>& holder);

// The client's split name (a private person's title, family and given name; empty parts for a
// company), for the name columns an older first table gets (Ev08::nev_oszlopok).
struct Nevreszek08 {
    std::string nev_t, nev_v, nev_k;
};
// The current client's (`aktazon`, else `conf.aktazon`) from the data folder's `vallalk`; the
// client's reader's error (naming the client) when it is not found.
Result<Nevreszek08> nevreszek08(const std::filesystem::path& adatmappa, const shell::Globals& g);

class Tablak08 {
public:
    // The dictionary rows of the year's types (prefix ev.kod) from the data folder's dictionary;
    // the tables in `ktar` created when missing, kept up by the year's upkeep, and opened
    // exclusively, with a lock note in the data folder naming this user and the form (`urlap`,
    // by default the year's declaration) while they are held. Tables held by another user give a
    // Locked error with foglalt08 naming the holder.
    // A year with `nev_oszlopok` gives an older first table the client's split name (`ugyfel`;
    // none: the columns wait for an opening that has it).
    static Result<std::unique_ptr<Tablak08>> nyit(const Ev08& ev, const std::filesystem::path& adatmappa,
                                                  const std::filesystem::path& ktar, const char* urlap = nullptr,
                                                  const Nevreszek08* ugyfel = nullptr);
    // The same over dictionary rows already read; without a data folder no notes are kept.
    static Result<std::unique_ptr<Tablak08>> nyit(const Ev08& ev, std::vector<Mezo> mezok,
                                                  const std::filesystem::path& ktar,
                                                  const std::filesystem::path& adatmappa = {},
                                                  const char* urlap = nullptr, const Nevreszek08* ugyfel = nullptr);

    const Ev08& ev() const { return ev_; }
    table::Cursor& tabla(int i) { return c_[size_t(i)]; }
    int tablak() const { return int(c_.size()); }
    const std::vector<Mezo>& mezok() const { return mezok_; }          // every row, dictionary order
    const std::vector<Mezo>& mezok(int i) const { return sajat_[size_t(i)]; }  // the rows of table i

    // The record of a key in table i; nullopt when there is none.
    std::optional<uint32_t> keres(int i, int fsorszam, int ho) const;
    void felvesz(int i, int fsorszam, int ho, uint32_t recno) { kulcs_[size_t(i)][{fsorszam, ho}] = recno; }
    // The keys of the month's main records in table order.
    std::vector<std::pair<int, uint32_t>> honap(int ho) const;

    // The month list's deletion: the records of the key in the last tables first, then the main
    // table, each stored at once.
    Status torol(int fsorszam, int ho);

private:
    explicit Tablak08(const Ev08& ev) : ev_(ev) {}
    Status terkep(int i);

    const Ev08& ev_;
    std::vector<table::Cursor> c_;  // in table order
    std::unique_ptr<shell::LockNotes> jegyek_;
    std::vector<Mezo> mezok_;
    std::vector<std::vector<Mezo>> sajat_;
    std::vector<std::map<std::pair<int, int>, uint32_t>> kulcs_;
};

// The year's upkeep of an existing table (ev.potlas), under exclusive use: the columns added, in
// order. A table another user holds gives a Locked error and stays as it was.
Result<std::vector<std::string>> potlas08(const Ev08& ev, const std::filesystem::path& ktar);

// The employer's split name columns of an older first table (Ev08::nev_oszlopok), as one
// conversion (atir08): each of f003at C(8), f003av C(30), f003ak C(30) the table lacks is added,
// in that order, with the client's part in every record, and `f003a` emptied in every record
// when a part added is not blank. Whether anything changed.
Result<bool> nevoszlopok08(const Ev08& ev, const std::filesystem::path& ktar, const Nevreszek08& ugyfel);

// A conversion of older tables as one unit (a year's Ev08::atalakit builds on it).
//
// The plan names, for each table to rewrite, the columns it takes at its end and the change of
// each record (its values in the new table's column order, the new columns blank); a table left
// out of the plan stays as it is. atir08 first finishes a conversion of the folder that died, then
// asks the plan over the tables read as they stand: an empty plan is the end (nothing is held).
// Otherwise it holds every table of the set for exclusive use (all or none; a table another user
// has open stops it with a Locked error before anything changed), asks the plan again over the
// held tables, writes each new table once beside the old ones, deleted records with their marks,
// and puts them in place by one swap (platform/swap) in the plan's order: a failure, a full disk
// or a kill at any moment leaves the old set or the new one, never a mix. Whether anything
// changed. `tartva`, when given, is told the tables once they are held (the holder's lock notes).
struct Atiras08 {
    std::string fajl;                    // in the company-year folder
    std::vector<table::FieldDef> uj;     // the columns added, in order
    std::function<void(const table::Schema& uj_schema, std::vector<Value>& rekord)> rekord;  // none: copied
};
using Terv08 = std::function<Result<std::vector<Atiras08>>(std::vector<table::Cursor>& tablak)>;
Result<bool> atir08(const std::filesystem::path& ktar, const std::vector<std::string>& fajlok, const Terv08& terv,
                    const std::function<void(const std::vector<std::string>& utak)>& tartva = {});

class Bevallas08 {
public:
    explicit Bevallas08(Tablak08& t) : t_(t), uj_(size_t(t.tablak()), false) {}

    // Finds the records of the key (the companions, then the main table), appending a blank one
    // with its key in the buffer where missing; the cursors stand on them.
    Status megnyit(int fsorszam, int ho);
    bool ujnev() const;
    bool fo_letezett() const { return !uj_[0]; }
    int fsorszam() const { return fsorszam_; }
    int ho() const { return ho_; }

    // The values of the current records, by the dictionary rows.
    Mezok08 olvas() const;
    // The values into the buffers: only fields of the rows, changed ones.
    Status ir(const Mezok08& m);

    // Writes the records as one unit (see above).
    Status ment();
    // Whether every field of the records can be read: the first one that cannot (another
    // program's bytes where a number stands), named with its table.
    Status olvashato() const;
    // Reverts the buffers, new records included.
    void elvet();

private:
    Tablak08& t_;
    int fsorszam_ = 0, ho_ = 0;
    std::vector<bool> uj_;
};

// The year's figures of the declaration: the year's settings (ev.beallitas: minimalber, oak1)
// and the program's rule figures (`berszabaly.dbf` of the year: MINOSZTO, SZOCADO, ADOAKIEG,
// M08KEDV, KULONADO, KULONJAR, KIVONTADO, INGATLADO; for a year without settings MINBER and
// OSZTADO) of the data folder. A missing figure the year needs is an error naming it.
Result<Szabaly08> szabaly08_betolt(const Ev08& ev, const std::filesystem::path& adatmappa);

// The plain values the fill reads, from the form's workspace: `alkalm`, `ber` and `berjov` at
// their current records, `jogcim` (every title), `kiesoido` (the employee's periods in table
// order), `alkmv` (the employee's month), and where the year needs them the employee's payroll
// months of the year. A table the workspace lacks reads as empty.
Result<Bemenet08> bemenet08(const shell::Workspace& ws, int ev, int ho, const Szabaly08& sz, bool evi_berek = false);

// The declaration's workspace as its caller hands it over (payroll::Atadas08): the employee, the
// payroll month and its income lines at the records named (0: past the last record), the
// suspension periods, the simplified-employment months of the company-year folder, and from the
// data folder the pension funds, the year's own tables (Ev08::ev_tablai), `conf` and `vallalk` on
// the current client. A table that is missing is left out (the fill reads it as empty); one that
// is there but cannot be read is an error naming it. The company-year folder is that of the
// employee's table.
Result<std::filesystem::path> munkaterulet08(shell::Workspace& ws, const Ev08& ev, const payroll::Atadas08& a,
                                             const std::filesystem::path& adatmappa, const shell::Globals& g);

// The form's model: the declaration of the employee on which the workspace's `alkalm` stands,
// in the tables the caller hands over (their descriptor is the year's).
class Urlap08 {
public:
    // Opening in its order: variables, the pension fund, the record found or created, the
    // "Létező nyomtatvány" notice, the period; on a new declaration the fill, then the keys.
    static Result<std::unique_ptr<Urlap08>> nyit(shell::Workspace& caller, Tablak08& tablak, const Szabaly08& sz,
                                                 int ev, int ho, bool berboljott, shell::Prompter& prompter);

    // "Feltölt": the checks, the dictionary fill (dates cleared too), the year's own steps;
    // notices in order through the prompter. The buffers take the result.
    Status feltolt();
    // "Mentés + Kilépés" / the export's storing.
    Status ment() { return bev_.ment(); }
    void elvet() { bev_.elvet(); }

    // "Exportálás ABEV-be": the file the user names, the records stored first, the file written
    // whole, then the offer to load it (the single-file list beside it handed to the launcher).
    // Cancelled: nothing stored or written. Sheets without their identifiers: the message naming
    // them and nothing else.
    Status exportal(shell::FileDialog& dialog, const shell::AbevBeallitas& abev);

    std::string felirat() const;
    Mezok08 olvas() const { return bev_.olvas(); }
    Status ir(const Mezok08& m) { return bev_.ir(m); }
    const Ev08& ev() const { return t_.ev(); }
    Bevallas08& bevallas() { return bev_; }
    Tablak08& tablak() { return t_; }
    shell::Workspace& ws() { return ws_; }
    const Szabaly08& szabaly() const { return sz_; }
    int ho() const { return ho_; }

private:
    Urlap08(shell::Workspace& caller, Tablak08& t, const Szabaly08& sz, int ev, int ho, shell::Prompter& p);
    Status kulcsok();

    shell::Workspace ws_;
    Tablak08& t_;
    Szabaly08 sz_;
    int ev_, ho_;
    shell::Prompter& prompter_;
    Bevallas08 bev_;
    std::vector<std::unique_ptr<Kitolto>> kitolto_;
    Date dattol_, datig_;
};

// The notice of a declaration opened again from the payroll.
std::string letezo08(const Ev08& ev);

}  // namespace vexo::taxforms
