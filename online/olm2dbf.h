#pragma once
// `olm2dbf`: one month of time-sheet data of a company's employees from the time-tracking
// service (a GET of its report interface) or from a CSV file the service exported, written as
// a new table whose columns the report kind fixes: "zorv" daily codes, "ber" hour totals,
// "spec" coded periods. One record per report line.
//
// The table goes to the session folder (shell/munkamappa.h) under the name given, so that two
// users never write each other's table; the caller copies it where it belongs. It is written
// whole or not at all: every check of the answer comes before the table is touched, and a
// table that fails half-way is erased. Trace files go to the user's trace folder (0600); the
// request trace masks the password and the user name and holds no header.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/result.h"
#include "platform/table/dbf.h"
#include "shell/prompter.h"

namespace vexo::online {

// The routine's fourteen arguments, in the order the callers know them.
struct Olm2dbfArgs {
    std::string client_token;  // 1: request header CLIENT-TOKEN
    std::string torzsszamok;   // 2: staff numbers joined by ","
    Date datum_tol;            // 3: first day of the month
    Date datum_ig;             // 4: last day of the month
    std::string tipus;         // 5: "zorv", "ber" or "spec" (trimmed, any case)
    std::string felhasznalo;   // 6: user name at the service
    std::string jelszo;        // 7: password at the service, plain
    std::string adoszam;       // 8: the company's tax number; dashes are dropped
    bool fejlec = false;       // 9: the first line is a header line and is skipped
    std::string tabla;         // 10: table name without extension
    bool mutat = false;        // 11: progress notices and error messages are shown
    bool ment = false;         // 12: trace files are written
    bool utf8 = false;         // 13: the text is UTF-8
    std::string csv;           // 14: a CSV file to read instead of asking the service
};

// What the routine works with besides its arguments.
struct OlmKornyezet {
    std::string host;                               // the service's host setting
    shell::Prompter* prompter = nullptr;            // where the messages go (with `mutat`)
    std::function<void(const std::string&)> jelez;  // the progress notice; "" takes it away
    std::filesystem::path mappa;                    // where the table goes; empty: the session folder
    std::filesystem::path nyomkovetes;              // trace folder; empty: the user's
    int timeout_ms = 30000;
};

// What the routine works with in the program: the host of `conf` of the data folder (the
// current folder when empty), the messages on screen, the notices in the wait window (its
// message line, when the caller opened one); and the installation's client token from the
// protected store, for argument 1.
struct OlmProgram {
    OlmKornyezet env;
    std::string client_token;
};
Result<OlmProgram> olm_program(const std::filesystem::path& data_folder = {});

// The columns of a report kind (trimmed, any case); empty for an unknown kind.
std::vector<table::FieldDef> olm_oszlopok(std::string_view tipus);

// Runs the routine: true when the table was created and filled, and then `myvalasz` is set.
// On a failure the messages are shown together (with `mutat`) and nothing is created. A line
// that is no report line stops it, named with its line number and, for a field, its number and
// column: over 8192 characters, without ";", a quote left open, a number field that holds no
// number ("nyolc"), a negative one, one with decimals where its column has none, one too wide
// for its column or more than the month can hold (an hour total more than 24 hours a day of the
// month `datum_tol`..`datum_ig` gives, 31 days without them; a count of days more than its
// days; a coded period's hours more than its days' hours), a date that is not one, a file not in
// UTF-8 where UTF-8 is said. Fields are split by the common CSV rule (platform/core/csv.h): a
// ";" inside double quotes is text. A CSV file's failures end with kOlmCsvHiba, the service's
// with kOlmElerheto. A text past kOlmLegnagyobb is refused before it is read; the lines are
// checked and written one at a time, so the memory does not grow with them. A text without a
// data line replaces the earlier table only when the user says so. Control characters of the
// texts are dropped (fit_text).
bool olm2dbf(const Olm2dbfArgs& args, bool& myvalasz, const OlmKornyezet& env);

// The path of a month's CSV file of a kind in `konyvtar` (which ends with its separator):
// "<kind>_<year>-<mm>_<first 8 characters of the trimmed tax number>.csv".
std::string olm_csv_fajl(std::string_view konyvtar, std::string_view tipus, std::string_view kev, int honap,
                         std::string_view adoszam);

// The largest report text read (file or answer): a month of time sheets of a small business is
// a few hundred kilobytes.
inline constexpr size_t kOlmLegnagyobb = size_t(32) << 20;

// Messages of the routine.
inline constexpr const char* kOlmElerheto = "A szolgáltatás elérése nem sikerült!";
inline constexpr const char* kOlmFeldolgozas = "A válasz feldolgozása nem sikerült!";
// The last line of a failed import of a CSV file (a local file: no service was asked).
inline constexpr const char* kOlmCsvHiba = "Az import CSV fájl betöltése nem sikerült, a korábbi adatok megmaradtak.";

}  // namespace vexo::online
