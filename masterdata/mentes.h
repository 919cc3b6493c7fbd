#pragma once
// `mentes` "Könyvelés mentése" and `mentesv` "Könyvelés visszatöltése": one client's books of
// one year saved to a backup place as plain tables, and brought back.
//
// The backup copies every table of the company-year folder (with its memo file; index files are
// not copied) into the backup folder "<id><year>" at the place, and writes the place's catalogue
// `kmentvexo.dbf`. A table too large for the room left is cut into record slices by physical
// record number, each slice a complete table of the same name on the next disk. Every disk gets
// a marker file, so a disk of this backup put in again as "the next one" is refused instead of
// being erased.
//
// A disk's backup is written under work names beside the backup the disk holds and put in place
// whole, with its catalogue row and marker, once the disk is complete (platform/swap): a run that
// fails or is killed on a disk leaves that disk's previous backup as it was. So the place needs
// room for both while the backup runs. When a split backup cannot go on to the next disk while
// the disk last completed is still in the drive (a folder as the place is always the same disk),
// that disk's previous backup is put back and the user is told so; disks completed and taken out
// before stay written, and the message says to erase them.
//
// The restore gathers the chosen backup from its disks into the swap's work folder (only regular
// files with plain table names are taken), rebuilds it there with the schema pass (index files
// erased first, the templates that exist, the version record) and replaces the company-year
// folder with it in one step (platform/swap); a client the client table lacks is added in the
// same step. A catalogue row is restored only when its identifier is 1 to 4 characters A-Z or
// 0-9, its year has four digits, and so its folder is a plain folder of the data folder.
//
// What comes from a backup place is read by the rule of platform/core/safefile.h: the backup
// folder is never followed as a link, a table is copied from the very file that was looked at,
// and a link, FIFO or device in a table's name is never read. The restore checks the backup
// whole before anything is replaced: two files whose names differ only in case are refused,
// naming both; every gathered table is read whole (its header, every record, every memo its
// records point at) and a table that cannot be is refused, naming it; a table the restore would
// leave empty is named in a question ("Folytatja?", No by default) with what was left out
// because it is no file: with books in place, each of their tables holding records that the
// backup lacks (with its record count); without books, each table of the dictionary the backup
// lacks. A No replaces nothing.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "masterdata/bovito.h"
#include "platform/core/date.h"
#include "platform/core/safefile.h"
#include "shell/hordozo.h"

namespace vexo::shell {
class FileDialog;
class Prompter;
}  // namespace vexo::shell

namespace vexo::masterdata {

// The catalogue's file name at the place, and the marker of a disk of a backup run.
inline constexpr const char* kKatalogus = "kmentvexo.dbf";
inline constexpr const char* kLemezJel = "kmentvexo.lem";

// A folder of a backup place as the restores read it (platform/core/safefile.h): opened without
// following a link, each entry seen as it lies. `fajlok` are the names of the regular files the
// restore may take (`vesz` says which names), `kihagyott` what stands under such a name but is
// no regular file, each "<name> (<what it is>)". Two names of `fajlok` that differ only in case
// are an error naming both.
struct MentesMappa {
    safe::Fd fd;
    std::string shown;  // the folder as the user knows it
    std::vector<std::string> fajlok;
    std::vector<std::string> kihagyott;

    // The file's full name as the user knows it.
    std::string nev(const std::string& fajl) const { return shown + "/" + fajl; }
    // The regular file of `fajlok` named as `fajl` with the extension `ext` in any case ("" when
    // there is none).
    std::string tarsa(const std::string& fajl, std::string_view ext) const;
    // Copies one of `fajlok` to `cel`, from the very file that was looked at.
    Status masol(const std::string& fajl, const std::filesystem::path& cel) const;
};
Result<MentesMappa> mentes_mappa(const std::filesystem::path& hely, std::string_view mappa,
                                 const std::function<bool(const std::string&)>& vesz);

// The tables of a gathered backup (the staged folder) read whole (table::check_table): the first
// that cannot be read, named as the backup's file `nev(table)`.
Status mentes_ep(const std::filesystem::path& staged, const std::function<std::string(const std::string&)>& nev);

// Whether the place is the data folder or lies below it (compared as whole folder names).
bool adatmappan_belul(const std::filesystem::path& hely, const std::filesystem::path& adatmappa);

// A row of a place's catalogue.
struct MentesSor {
    std::string azonosito;  // as stored, trailing blanks dropped
    std::string nev;
    int diskno = 0;
    bool kovdisk = false;
    std::string konyvev;
    DateTime datum;
};
// The catalogue at the place; NotFound when the place has none.
Result<std::vector<MentesSor>> katalogus(const std::filesystem::path& hely);
// Whether a row may be restored (its folder name made of it is safe).
bool sor_szabalyos(const MentesSor& s);

struct MentesAdat {
    std::string azonosito;  // the client
    int ev = 0;
    std::filesystem::path hely;
};

class Mentes {
public:
    Mentes(Karbantartas k, shell::Adathordozo& hordozo) : k_(std::move(k)), m_(hordozo) {}
    // "Mentés": true when the backup is complete (the form then closes).
    bool mentes(const MentesAdat& a);
    // "Szükséges lemezterület:" and "Rendelkezésre álló lemezterület:", and the call that shows
    // them as soon as they are known.
    int64_t szukseges = 0, rendelkezesre = 0;
    std::function<void()> meretek;
    // The two figures for the books and the place chosen, before any save (the window shows
    // them as it opens and as the choice changes): the books' tables and 50000 bytes (0 when
    // there are no such books), the free room at the place (negative: no disk).
    void becsles(const MentesAdat& a);

private:
    Status futas(const MentesAdat& a, const std::string& nev, bool& kesz);

    Karbantartas k_;
    shell::Adathordozo& m_;
};

class Visszatoltes {
public:
    Visszatoltes(Karbantartas k, shell::Adathordozo& hordozo);
    ~Visszatoltes();
    // The work table `mentes.dbf` held while the form is open (one restore at a time); false
    // after the message when another user's restore holds it.
    bool megnyit();
    // "Keresés": the catalogue of the place into the work table; false when there is none.
    bool kereses(const std::filesystem::path& hely);
    const std::vector<MentesSor>& sorok() const { return sorok_; }
    // "Visszatöltés" of the row at `index`: true when done (the form then closes).
    bool visszatoltes(size_t index);

private:
    Status futas(const MentesSor& sor, bool& kesz, std::string& figyelem);

    Karbantartas k_;
    shell::Adathordozo& m_;
    std::filesystem::path hely_;
    std::vector<MentesSor> sorok_;
    std::unique_ptr<table::Cursor> munka_;
};

}  // namespace vexo::masterdata
