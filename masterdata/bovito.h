#pragma once
// `bovito` "Állományok rendezése", the table maintenance, and what the other maintenance forms
// (the year carry-over, the DOS import, the backups and restores) share with it.
//
// The maintenance brings the stored tables back into shape: the master pass over the tables of
// the data folder (the schema pass with `structt.dbf`, then the factory pay titles refreshed
// from their shipped copies and the user's own carried into the next generation), and the
// books pass over company-year folders (the schema pass with `struct.dbf`, records that lack
// their key dropped, the absence-fee rows of an older layout repaired, the fix-ups of 2021, the
// version recorded). After a pass the tags of every table of the folder are exactly those the
// dictionary flags, and a table whose header named no code page is marked with the one it is
// read in (1250).
//
// Each folder is done all or nothing (platform/swap): every table of the folder is held for
// exclusive use (all or none; a table another user has open stops the pass before any change,
// named), copied without its index files into the swap's work folder, brought into shape there
// and put in place together. Before the copies are made the folder is marked unfinished (the
// books' `verzio` blanked, the master data's `aktver` in `conf`), so that a run that dies is run
// again at the next start or choice of those books.
//
// The hidden VAT-code correction of books before 2004 maps the codes of the first two lines of
// the cash book and both invoice tables once and marks the books (`afakorr` of dbfver.dbf): a
// second run is refused, since the map applied again would turn a 7 into 5 and then into 3.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"
#include "platform/swap/swap.h"
#include "platform/table/cursor.h"
#include "shell/globals.h"
#include "shell/prompter.h"

namespace vexo::masterdata {

// What the maintenance forms need of the program.
struct Karbantartas {
    shell::Globals& g;
    shell::Prompter& prompter;
    std::filesystem::path adatmappa;                // the data folder
    std::function<void(const std::string&)> wait;   // the wait window; "" takes it away
};

// ---- shared by the maintenance forms ----

// A client identifier that may name a folder: 1 to 4 characters, each A-Z or 0-9.
bool azonosito_szabalyos(std::string_view azonosito);
// A year of four digits.
bool ev_szabalyos(std::string_view ev);

// The tables of a folder (regular files ending in .dbf, any case), sorted by name.
std::vector<std::string> tablak(const std::filesystem::path& folder);

// File names: ASCII letters in upper case ("ALKALM.DBF", as the dictionaries name tables), and
// whether a name ends in an extension (".dbf"), in any case.
std::string nagybetus(std::string_view s);
bool kiterjesztesu(std::string_view name, std::string_view ext);

// Gives a staged table (a file of the swap's work folder) the columns and tags its dictionary
// gives the table of its name: the schema pass for that table alone.
Status szotar_szerint(const Karbantartas& k, const std::filesystem::path& staged, bool master = false);

// Runs `f` on every shown record of the cursor, in its order; the first failure (of a move or
// of `f`) stops it and is given back.
Status minden(table::Cursor& c, const std::function<Status()>& f);

// Recodes numeric codes of the fields in one pass over the cursor's records, each field of a
// record mapped once (a code the map gives is not mapped again). The number of codes changed.
Result<int> kodcsere(table::Cursor& c, const std::vector<std::string>& fields, const std::map<int, int>& map);

// A failure as the maintenance forms say it: what failed, its cause, and that nothing changed
// when the swap did not happen; a swap's work folder is named as the data folder it stands in.
std::string hiba_szoveg(const std::string& mi, const Error& e);

// A run that ended in error, as its user is told: `mi` (what was done: "A visszatöltés") did not
// succeed, and `maradt` (what stayed as it was) holds; or, where the run's swap had put its new
// files in place before it failed (swap::in_place), that it was done but not confirmed.
std::string kudarc_szoveg(const std::string& mi, const Error& e, const std::string& maradt);

// ---- the form ----

struct BovitoBeallitas {
    bool torzsadatok = true;   // "Törzsadatok rendezése"
    bool konyvelesek = true;   // "Könyvelési adatok rendezése"
    enum class Kor { Osszes, Aktualis, Evtol } kor = Kor::Osszes;
    int ev = 0;                // "Könyvelési év:" (choice 3), 0 otherwise
    bool inaktiv = false;      // "Inaktív könyvelések rendezése"
};

// The VAT-code map of the correction: codes of the 2004 list back to the earlier list.
const std::map<int, int>& afakorr_terkep();

class Bovito {
public:
    explicit Bovito(Karbantartas k) : k_(std::move(k)) {}

    // "Rendezés": the passes ticked, then "Rendezés vége!", or what failed.
    void rendezes(const BovitoBeallitas& b);
    // The passes themselves; each failure is in the log too.
    Status torzsek();
    Status egykonyv();
    // Every company-year folder of a known client from the year `tol` on; the number of folders
    // that failed.
    int osszkonyv(int tol, bool inaktiv);
    // The books pass on one folder of the data folder ("ABCD2014") of the year `ev`.
    Status konyvek(const std::string& mappa, int ev);

    // Whether the right click runs the VAT-code correction under these choices.
    bool afakorr_lehet(const BovitoBeallitas& b) const;
    // The right click: the question, the count, the correction.
    void afakorr_inditas();
    Status afakorr();

    const std::vector<std::string>& naplo() const { return naplo_; }
    // Each line as it is added (the view's list).
    std::function<void(const std::string&)> naplo_sor;

private:
    void log(const std::string& line);
    Status torzsek_csere();
    // The folder's tables that another program cut short (their header counts more records than
    // the file holds): each asked about, cut to what its file holds on Yes; on No the run stops,
    // pointing to the restore (of the books, or of the master data with `torzs`), which a repeat
    // of the run cannot replace.
    Status csonkak(const std::filesystem::path& folder, bool torzs);

    Karbantartas k_;
    std::vector<std::string> naplo_;
    int visszatoltendo_ = 0;  // failures of this run that only a restore (or a cut) mends
};

// Refreshes a pay-title table from its shipped copy (both in the data folder, `nev` "jogcim2"):
// every factory row of the copy overwrites the live row of its code or is appended. Nothing
// happens when either is missing.
Status jogcim_frissites(const std::filesystem::path& folder, const std::filesystem::path& ebf_folder,
                        const std::string& nev);
// Carries the user's own pay titles from one generation into the next, once: only while the
// newer table holds none of its own.
Status jogcim_atvitel(const std::filesystem::path& folder, const std::string& regi, const std::string& uj);

}  // namespace vexo::masterdata
