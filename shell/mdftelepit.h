#pragma once
// Installing the form program's field codes from its field-definition file (mdf.h) into the
// tables the exports read. Each subsystem that writes import files registers at start-up what
// its forms take (`mdf_forras_bejegyez`: the form-field dictionary's types with their printed
// places, the VAT returns' row tables, the company-car grid); the installer reads the file,
// matches, shows the report, lets the user pair what stays unmatched and, once the user accepts,
// writes each form as one unit:
//   - every table of the form is opened shared and table-locked, the codes read again under the
//     lock: a code another user installed since the report is a conflict and nothing is written;
//   - the changed codes (and, for an empty row table, the rows made from the file) are written
//     through table::write_back_all, so a reader that reads under the table lock (mdf_olvas_zarolva)
//     sees the old codes or the new, never a mix; a field the new file does not name loses its
//     code (the form is replaced whole), except that a file of which nothing matched changes nothing;
//   - a form whose codes are already those of the file is not written at all;
//   - the form's lines and the user's pairs are kept in the data folder (`.mdf/<form>.csv`, the
//     file's own lines, then a line ";parok" and one line per pair; a hidden folder, which the
//     maintenance does not take for a client's books), so that a shipped table written anew by a
//     later program version gets them back at start-up (mdf_ujratelepit) and a later file is
//     offered the same pairs where its lines still stand. The kept copy belongs to the unit: it is
//     written whole, ending in a line ";vege", under `.mdf/<form>.<pid>-<n>.uj` before the unit and
//     renamed into place after it, under the folder's lock (a byte-range lock on `.mdf/.zar`, which
//     every computer of a share sees); one a killed installer left is put in place when it is whole
//     and the tables hold its codes, and removed otherwise (mdf_tarolo_rendbe, run before `.mdf/`
//     is read).
//
//     auto urlapok = mdf_urlapok(data_folder);
//     auto e = mdf_egyeztet(*fajl, *urlapok, mdf_tarolt_parok(data_folder));
//     for (auto& r : e->urlapok) if (r.valtozik()) mdf_telepit(data_folder, r, sorai);

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/mdf.h"

namespace vexo::shell {

// The forms one subsystem offers, read from the data folder as its tables stand.
using MdfForras = std::function<Result<std::vector<MdfUrlap>>(const std::filesystem::path& adatmappa)>;
// Registers (or, by the same name, replaces) a subsystem's forms.
void mdf_forras_bejegyez(const std::string& nev, MdfForras forras);
// Every registered subsystem's forms.
Result<std::vector<MdfUrlap>> mdf_urlapok(const std::filesystem::path& adatmappa);

struct MdfTelepitve {
    int kodok = 0;    // codes written
    int sorok = 0;    // return rows made
    int torolt = 0;   // codes the new file does not give, removed
};
// Writes one form's result as one unit (see above); `bajtok` is the file the result came from,
// kept for the form's lines. Nothing is written when the form's codes do not change.
Result<MdfTelepitve> mdf_telepit(const std::filesystem::path& adatmappa, const MdfEredmeny& r, std::string_view bajtok);

// The whole run over a file's bytes: read, match (with the kept pairs), and install every form
// that changes. The text says per form what was written. Used where no report is shown
// (start-up, tests, bench).
Result<std::string> mdf_betolt(const std::filesystem::path& adatmappa, std::string_view bajtok);

// The kept files of the installed forms installed again, after the shipped tables named were
// written anew (start-up): what they restored, or nothing; a kept copy that cannot be installed
// is named in the error after the others are. Runs mdf_tarolo_rendbe first.
Result<std::string> mdf_ujratelepit(const std::filesystem::path& adatmappa, const std::vector<std::string>& irt_tablak);

// Puts `.mdf/` in order after installers killed on the way: their work files go, a kept copy
// waiting under `.uj` is put in place when the tables hold its codes and removed otherwise.
// Nothing is done while another installer holds the folder.
Status mdf_tarolo_rendbe(const std::filesystem::path& adatmappa);

// The printed place of a field as the shipped table `mdfhely.dbf` gives it (data/tables/mdfhely.txt
// tells its columns): the form's code in the file, the field (a dictionary type and name, or a VAT
// return's row table and "<row>/alap" or "<row>/ado"), the sheet and its page, the row, the
// column, the caption, and whether the box is printed at all.
inline constexpr const char* kMdfHelyTabla = "mdfhely.dbf";
struct MdfHely {
    std::string nyomtatvany, bevtip, mezo, lap, oldal, sor, oszlop, felirat;
    bool rejtett = false;
};
Result<std::vector<MdfHely>> mdf_helyek(const std::filesystem::path& adatmappa);
// The same places read from the shipped text (`mdfhely.txt` in the shipped tables' folder,
// shipped.h), for what is built before a data folder is open (a declaration of a year that only
// adds rows to the year before's, bev08ev.h).
Result<std::vector<MdfHely>> mdf_helyek_szallitott(const std::filesystem::path& szallitott_mappa);

// The pairs kept with the installed forms, by form.
MdfParok mdf_tarolt_parok(const std::filesystem::path& adatmappa);

// A kept file split: the field-definition lines (a file mdf_olvas reads) and the pairs.
struct MdfTarolt {
    std::string fajl;
    std::string urlap;  // the form the pairs are of ("" when there are none)
    std::vector<MdfPar> parok;
};
MdfTarolt mdf_tarolt_olvas(std::string_view bajtok);

// The installer's run as the window drives it: a file chosen, read and matched (nothing
// written), its report shown, pairs made by the user, then installed on the user's word.
class MdfBetoltes {
public:
    explicit MdfBetoltes(std::filesystem::path adatmappa) : adatmappa_(std::move(adatmappa)) {}
    // Reads and matches the file, offering the pairs kept from earlier installs; a fault is the
    // message to show and leaves nothing chosen.
    Status fajl(const std::filesystem::path& ut);
    Status bajtok(std::string b);
    const MdfEgyeztetes& egyeztetes() const { return *e_; }
    bool van() const { return e_.has_value(); }
    // Whether any form of the file changes anything; whether nothing of the file matched.
    bool valtozik() const;
    bool semmi() const;
    // Pairs field `cel` of form `urlap` (an index into the result's form) with the line `sor`
    // of the file that no field took, or (sor = nullptr) undoes the field's pair. The match is
    // made again; nothing is written.
    Status parosit(size_t urlap, size_t cel, const MdfSor* sor);
    // Installs every form that changes, each as one unit: the text of what was written. A form
    // that fails stops the run; the forms before it stay installed and are named.
    Result<std::string> telepit();

private:
    Status egyeztet();
    std::filesystem::path adatmappa_;
    std::string bajtok_;
    MdfFajl fajl_;
    std::vector<MdfUrlap> urlapok_;
    MdfParok parok_;
    std::optional<MdfEgyeztetes> e_;
};

// The offer of an export or a computation that found no codes: asks whether to install them now
// and, on yes, opens the installer's form. Whether it was opened.
class Prompter;
bool mdf_felajanl(Prompter& p);

// Runs `olvas` on the table at `ut` while holding its table lock, so that an installation of
// its codes is seen whole or not at all. A table that cannot be opened for writing (a read-only
// program folder) is read without the lock.
Status mdf_olvas_zarolva(const std::filesystem::path& ut, const std::function<Status(table::Cursor&)>& olvas);
// The same over a cursor already open: the lock is taken when the cursor can take one.
Status mdf_olvas_zarolva(table::Cursor& c, const std::function<Status(table::Cursor&)>& olvas);

}  // namespace vexo::shell
