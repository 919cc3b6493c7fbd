#pragma once
// `konvert` "Adatok importálása DOS-os programból": the data of the older DOS cash-book
// program taken over: its clients, collectors and ledger column codes into the registers of the
// data folder, and each client's yearly books (cash book, employees, payroll, partners) into
// company-year folders. A taken-over book holds the four tables made from the dictionary's rows
// (the templates `petalon`, `partetal`, `alketal`, `beretal`) and no version record, so the
// schema builder adds the rest the first time the book is chosen.
//
// The DOS tables are read through the table engine, their text in code page 852, the only one
// the DOS program wrote in: a header that names another code page is read so too, and the event
// list says so. Their texts are taken without control characters, and a failure names the
// user's DOS file. Names that come from the DOS data become folder names only
// when they pass the client identifier rule (A-Z, 0-9, 1 to 4 characters); others are skipped
// and logged. Each book, and the master data, is written all or nothing (platform/swap).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "masterdata/bovito.h"

namespace vexo::masterdata {

// A DOS cash-book file name "VEXO<id><yy>.DBF" (any case): the identifier (upper case) and the
// four-digit year ("20" before a <yy> below 50, else "19"); nullopt for another name or an
// identifier that breaks the rule.
struct DosKonyv {
    std::string azonosito;
    int ev = 0;
};
std::optional<DosKonyv> dos_konyv(std::string_view file_name);

class Konvert {
public:
    explicit Konvert(Karbantartas k) : k_(std::move(k)) {}

    // "Kiválaszt": a folder of the DOS program (it holds vallalk.dbf). False when it does not,
    // after the message; the list of its clients otherwise.
    bool mappa(const std::filesystem::path& dos);
    const std::vector<std::string>& ugyfelek() const { return ugyfelek_; }
    bool van_mappa() const { return !dos_.empty(); }

    // "IMPORT": the book of the client at `index` of the list and the year.
    void import(int index, int ev);
    // "Minden könyvelés": every cash-book file of the folder.
    void mind();
    // "Törzsadatok import.": collectors, ledger column codes, clients.
    void torzsadatok();
    // "Kilépés": the global state back to the current client and year, its book's missing
    // tables made; `caption` sets the main window's caption.
    void kilepes(const std::function<void(const std::string&)>& caption);

    const std::vector<std::string>& naplo() const { return naplo_; }
    std::function<void(const std::string&)> naplo_sor;

private:
    struct Konyv {
        std::string azonosito;
        int ev = 0;
        std::string cimke;           // the book's label for the log
        std::filesystem::path vexo;  // the DOS cash-book file
    };
    void log(const std::string& line);
    // One book taken over; false when it failed (said in the log and, unless `csendes`, in a
    // message).
    bool egy_konyv(const Konyv& b, bool csendes);
    Status konyv_csere(const Konyv& b);
    Status torzs_csere();
    std::optional<std::filesystem::path> dos_file(const std::string& name) const;

    Karbantartas k_;
    std::filesystem::path dos_;
    std::vector<std::string> ugyfelek_;
    std::vector<std::string> naplo_;
};

}  // namespace vexo::masterdata
