#pragma once
// The time-tracking import of the payroll entry screen ("OLM Import"): one month of the listed
// employees' daily codes and hour totals, from the service or from its CSV files, into the
// company-year folder as `olmzorv.dbf` and `olmber.dbf`.
//
// Both kinds are first written into the work folder of a swap of the company-year folder, so
// that two users importing at once never write each other's tables; every row of both is checked
// (the staff number, the month asked, each day's code, each hour total) and a bad row stops the
// import with a message naming the table, the row, the staff number and the field, nothing
// imported. Only when both are good do they replace the earlier copies together, all or none;
// then the settings record gets the time of the import.
//
// The routine's token comes from the installation's setting and the password from the protected
// store; neither is written anywhere, and no trace file is made.

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "online/olm2dbf.h"
#include "platform/core/date.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/prompter.h"

namespace vexo::payroll::entry {

// The staff numbers of the listed employees joined as the service takes them: each trimmed
// number after a "," whenever the text built so far is not empty (A1, "", A3 give "A1,,A3"; "",
// A1, A3 give "A1,A3"). nullopt, with the offending number in `hibas`, when one holds a ",".
std::optional<std::string> azonosito_lista(const std::vector<std::string>& torzsszamok, std::string* hibas = nullptr);

// "2014.03.31 14:05:09"
std::string utfriss_szoveg(const DateTime& t);
// The last-import label: the trimmed time, " (", the month's name, ")"; "" before any import.
std::string utolso_import(const std::string& utfriss, int uthonap);

struct OlmImportKornyezet {
    std::filesystem::path mappa{};  // the data folder (the swap's root, recovered at start-up)
    std::string ktar{};             // the company-year folder below it
    int ev = 0;                     // the books' year
    shell::Prompter& prompter;
    std::set<std::string, std::less<>> kiesokodok{};  // the suspension codes a 'K' day may carry
    // The login (csv false) or CSV dialog on the settings record: false for "Mégsem".
    std::function<bool(bool csv)> parbeszed{};
    // The download routine with its environment; the table goes into `mappa`.
    std::function<bool(const online::Olm2dbfArgs& args, const std::filesystem::path& mappa)> letolt{};
    std::string client_token{};                     // the installation's setting
    std::function<Result<std::string>()> jelszo{};  // the password from the protected store
    // The message window while a kind is fetched (text, topic); "" closes it.
    std::function<void(const std::string& szoveg, const std::string& tema)> uzenet{};
    DateTime most{};
};

// The import of month `uthonap` of the settings record `olmconf` (positioned on it, not buffered)
// for the listed employees' staff numbers. True when both tables were replaced.
bool olm_import(bool csv, table::Cursor& olmconf, const std::vector<std::string>& torzsszamok,
                OlmImportKornyezet& env);

// The settings record's blank record, appended under the append lock when it is still missing.
Status olmconf_rekord(table::Cursor& olmconf);

// Checks every row of a downloaded table of `tipus` ("zorv" or "ber"): "" when all are good.
std::string olm_ellenoriz(table::Cursor& t, std::string_view tipus, int ev, int honap,
                          const std::set<std::string, std::less<>>& kiesokodok);

}  // namespace vexo::payroll::entry
