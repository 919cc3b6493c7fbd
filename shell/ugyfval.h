#pragma once
// The client and year selection: which client's books, and which year of them, the whole
// program works on. The rules are here, over the tables; the dialogs (ugyfval_view.h)
// only show them.
//
// Both work in the data folder (the current folder). They create no folders: their callers
// create a missing company-year folder and run the schema builder.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/globals.h"
#include "shell/prompter.h"

namespace vexo::shell {

// The fields of a client record the selection and the globals use, texts trimmed (the first
// part of the client's data the returns read, `NyAdatok`, shell/nyexport.h). A column that an
// older client table lacks reads as blank or false.
struct ClientRecord {
    std::string azonosito;
    std::string nev;
    std::string adoszam;
    int konyvev = 0;
    bool inaktiv = false;
    bool afas = false, mg = false, puafas = false, katas = false, kivas = false, evas = false;
    bool olmkapcs = false, koronak = false, koronak2 = false;
};

// A client identifier as the client register allows it: 1 to 4 letters A-Z or digits 0-9,
// followed by blanks only (as its C(4) field stores it). It names the client's company-year
// folders, so every path that makes a folder name of one, from a table or from the user,
// checks it first.
bool azonosito_ervenyes(std::string_view azonosito);

// A company-year folder as the user knows it: "ABCD ügyfél 2014. évi könyvelése" for the folder
// "ABCD2014" (any path before it); "" for a folder whose name is no identifier and year.
std::string konyveles_megnevezes(const std::filesystem::path& folder);

// The client record the cursor of vallalk stands on; at the end of the table, a blank one.
ClientRecord client_of(const table::Cursor& c);
// The message for an identifier that is not: names it (control characters shown as ?).
std::string hibas_azonosito(std::string_view azonosito);

// The client whose identifier (trimmed) equals `azonosito`; nullopt when there is none.
Result<std::optional<ClientRecord>> find_client(std::string_view azonosito);
// The current client's identifier as readers take it, trimmed: the global when it holds text,
// else `aktazon` of `conf` of the data folder (the current folder unless given).
std::string current_client_id(const Globals& g, const std::filesystem::path& adatmappa = ".");
// The active clients in name order (the tag `nev`).
Result<std::vector<ClientRecord>> active_clients();

// Sets the client group of the globals from a client: the flags and the name.
void set_client_globals(Globals& g, const ClientRecord& c);
// Sets the year group: kev, ktar and every table path, olmkapcsx, and the VAT-rate names.
void set_year_globals(Globals& g, const ClientRecord& c, int year);

// The main window's caption once a client and year are chosen, whichever way they were (start-up,
// client selection, year change, leaving the DOS import): "Ledvora " version " [" name " - "
// year "]", as the caption before a client is "Ledvora " version.
std::string client_caption(const std::string& version, const ClientRecord& c, int year);

// What the selections need of the program around them.
struct SelectionEnv {
    Globals& g;
    Prompter& prompter;
    std::function<void(const std::string&)> set_caption;
    // Opens the year selection (`kevval`) with its argument; the client selection calls it
    // for a client that has no year yet.
    std::function<void(bool can_cancel)> choose_year;
    int current_year = 0;  // the calendar year, for a client without a year
};

// `ugyfval` "Kiválaszt": stores the choice in `conf`, sets the globals (and the caption),
// and for a client without a year opens the year selection that cannot be cancelled. A client
// whose identifier is not one (azonosito_ervenyes) is refused (Invalid) and nothing changes.
Status choose_client(SelectionEnv& env, const std::string& azonosito);

// The year the year selection starts on: the client's year, or the calendar year.
int initial_year(const ClientRecord& c, int current_year);
// `kevval` "Kiválaszt": checks the range, asks before a year whose folder does not exist
// (false: the user said No and the dialog stays open), stores the year in the client
// record and sets the globals and the caption.
Result<bool> choose_year(SelectionEnv& env, int year);

inline constexpr int kFirstYear = 1990;
inline constexpr int kLastYear = 2050;

// The years kFirstYear .. kLastYear whose books the client has in `data_folder` (a company-year
// folder of the identifier and the year), in order.
std::vector<int> konyvelt_evek(const std::filesystem::path& data_folder, std::string_view azonosito);
// What a user is told of a year without books: whose, which year, and the years that have them
// ("Minta Kft. (ABCD) 2026. évi könyvelése nincs meg. Könyvelt évei: 2013, 2014.").
std::string nincs_konyveles(std::string_view nev, std::string_view azonosito, int ev, const std::vector<int>& evek);

}  // namespace vexo::shell
