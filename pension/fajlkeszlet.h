#pragma once
// The pension-fund return file set: what the fund reads of an employer's monthly return, on a
// floppy or in a folder. The medium holds one control file "BEVA<yymm>.001" and one folder
// "F<nnnnn>" per employer with its summary file "B<nnnnn>F6.<mmm>" and member file
// "B<nnnnn>T6.<mmm>". Records are fixed-width, code page 1250, each ending in CR LF: texts
// left-aligned and padded with blanks, codes, counts and amounts right-aligned, rates in six
// places with three decimals, dates yyyymmdd (eight blanks when empty).
//
// One byte writer serves both exports of the 2006 return: the one-employer export
// ("Egyedi floppy elkészítése", a medium of its own) and the group dialog `mnypflop`, which adds
// the current employer to a medium that holds others. Nothing is written unless every record
// fits: a number wider than its field, or a return without a period, stops before the first
// byte, naming the member and the field. The files of a run are one set (platform's WholeFiles
// on the medium's root): a new employer folder is made with its two files in a work folder and
// renamed into place whole, the control file by the same list of renames, so that the medium
// holds the old set or the new one; a failure keeps the old and names the file. What a run
// killed on the way left is finished or removed by the next run or check of the medium, never
// taken for a data supply. A run holds the medium for itself (a lock on its root folder), so
// two runs, of this copy or another, never write over each other's employer.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/hordozo.h"
#include "pension/bevallas.h"
#include "platform/core/result.h"

namespace vexo::shell {
class FileDialog;
}  // namespace vexo::shell

namespace vexo::pension {

inline constexpr const char* kBevallasCim = "Magánnyugdíjpénztári tagdíjbevallás";

// What one employer's return hands to the file set: its fund row, the employer row and the
// fund's member rows in stored order.
struct Beadas {
    Penztar p;
    Munkaltato m;
    std::vector<Tag> tagok;
};
// The return of the fund `index` of a return.
Beadas beadas(const Bevallas& b, size_t index);

// The names of an employer's files for a period (yyyymm).
struct Nevek {
    std::string vezerlo;      // "BEVA0603.001"
    std::string mappa;        // "F00002"
    std::string osszesito;    // "B00002F6.mar", on the medium
    std::string tagfajl;      // "B00002T6.mar"
    std::string osszesito_r;  // "B00002f6.mar", as the control record names it
    std::string tagfajl_r;    // "B00002t6.mar", as the summary record names it
};
// nullopt for a period that is no year and month.
std::optional<Nevek> nevek(std::string_view idoszak, int munkaltato);

// The records, each ending in CR LF, in code page 1250. An error names what does not fit.
Result<std::string> vezerlo_rekord(const Beadas& b, int munkaltato);
Result<std::string> osszesito_rekord(const Beadas& b, int munkaltato);
Result<std::string> tag_rekordok(const Beadas& b);
// The member rows of the fund that have a difference record.
int elteresek(const Beadas& b);

// The control record as the medium holds it.
struct Vezerlo {
    std::string idoszak, asz, asztel, penztar_nev, penztar_kod, szlaszam, datum, bevtip;
    int darab = 0;
    std::vector<std::string> nevek;  // the summary files' names, 12 characters each, as written
    std::string sor;                 // the record without its CR LF, bytes as read
};
// Reads a control file's bytes; a record shorter than its fixed part, an employer count that
// is no number or names more employers than the record holds, is an error naming `fajl`.
Result<Vezerlo> vezerlo_olvas(std::string_view bytes, std::string_view fajl);

// What a summary file tells of its employer.
struct OsszesitoAdat {
    std::string azonosito;  // positions 1-12: the kind and the tax number or identifier
    std::string nev;        // 37-136, trimmed
    std::string bytes;      // the record as read (code page 1250)
    int szam = 0;           // the employer's number on the medium
};
Result<OsszesitoAdat> osszesito_olvas(std::string_view bytes, std::string_view fajl);

// The summary page (`mnyossz`, 27 texts) of the employer just written.
std::vector<std::string> osszesito_lap(const Beadas& b, int munkaltato);
// The page of an employer read back from the medium: the control record and its summary record.
std::vector<std::string> osszesito_lap(const Vezerlo& v, const OsszesitoAdat& o, std::string_view osszesito_nev);

// Where the file set goes (shell/hordozo.h): the floppy or a folder.
using shell::HelyKerdes;
using shell::hely_valaszt;

// ---- the one-employer export ----

// Writes the file set of one employer into `gyoker`; refuses a place that already holds this
// period's control file or a folder "F00001" (a Conflict whose message is kMarVan).
Status egyedi_ir(const Beadas& b, const std::filesystem::path& gyoker);
inline constexpr const char* kMarVan =
    "A megadott helyen már található egy adatszolgáltatás! Tegyen be egy üres floppyt/adjon meg egy üres könyvtárat!";

inline constexpr const char* kValtozott =
    "A floppy tartalma az ellenőrzés óta megváltozott: közben egy másik program adatszolgáltatást írt rá. "
    "Ellenőrizze újra a floppyt!";

// The closing message of an export.
std::string kesz_uzenet(const Beadas& b, const std::filesystem::path& hely, bool csoportos);

// ---- the group dialog `mnypflop` ----

// What the medium holds and what can be done with it.
class Csoportos {
public:
    // `ugyfel`: whether the employer is still in the client table (an error naming it otherwise),
    // asked before anything is written; none asks nothing.
    explicit Csoportos(Beadas b, std::function<Status()> ugyfel = {}) : b_(std::move(b)), ugyfel_(std::move(ugyfel)) {}
    const Beadas& beadas() const { return b_; }

    // "Floppy ellenőrzése": reads the medium. An error is the message of the check (title in
    // `cim`); the medium is then unchanged here.
    struct Hiba {
        std::string cim, szoveg;
    };
    std::optional<Hiba> ellenoriz(const std::filesystem::path& gyoker);
    bool ures() const { return !vezerlo_; }  // the medium held no control file of the period
    const std::optional<Vezerlo>& vezerlo() const { return vezerlo_; }
    // The employers on the medium, in their order: name and identifier.
    const std::vector<OsszesitoAdat>& munkaltatok() const { return munkaltatok_; }
    // What the medium's fields show: its control record, or the return's own data on an empty one.
    Vezerlo mutatott() const;

    // "Adatszolgáltatás elkészítése": the checks (the employer still in the client table among
    // them), then the employer's files and the control file.
    // The number of the new employer. A medium whose control file changed since the check (another
    // dialog added its employer meanwhile) is refused with kValtozott, and is to be checked again.
    Result<int> hozzaad();
    // "Összesítőlap utólagos nyomtatása" of the employer at `index` of the list.
    Result<std::vector<std::string>> utolagos(size_t index) const;

private:
    Beadas b_;
    std::function<Status()> ugyfel_;
    std::filesystem::path gyoker_;
    std::optional<Vezerlo> vezerlo_;
    std::optional<std::string> vezerlo_bajtok_;  // the control file as the check read it
    std::vector<OsszesitoAdat> munkaltatok_;
    bool ellenorizve_ = false;
};

}  // namespace vexo::pension
