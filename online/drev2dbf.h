#pragma once
// `drev2dbf`: the registry data of a company or sole trader, asked of the company-data
// service by the first eight digits of its tax number, stored as one record of a new table
// named by the caller, in the session folder (shell/munkamappa.h). Result 0: found, the table
// is written; 1: the query failed (nothing written); 2: the service does not know the tax
// number (nothing written). It shows nothing; the callers report 1 and 2.
//
// The answer is read as JSON. Only an object that carries at least one key of the table is
// company data: an error page of a proxy or a server gives 1, not an empty record. A count
// ("bankcount", the proceedings) that is no number (platform/core/csv.h) or is negative, or a
// date that is none, gives 1 with `hiba` naming the key and its value: never read as 0.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/dbf.h"

namespace vexo::online {

struct DrevKornyezet {
    std::string host;                // the service's host setting
    std::string token;               // the access token (a secret)
    std::string dkey = "ZORV";       // the `dkey` header
    std::filesystem::path mappa;     // where the table goes; empty: the session folder
    int timeout_ms = 30000;
};

// The columns of the result table, in order.
const std::vector<table::FieldDef>& drev_oszlopok();
// The name of a legal form by its code; empty for a code the list lacks.
std::string cegforma_nev(int code);

int drev2dbf(std::string_view adoszam, std::string_view prgsn, std::string_view tabla, const DrevKornyezet& env,
             std::string* hiba = nullptr);

// The same with the installation's settings: the host and `dkey` from `conf` of the data
// folder, the access token from the store (both of the current folder when empty).
int drev2dbf(std::string_view adoszam, std::string_view prgsn, std::string_view tabla,
             const std::filesystem::path& data_folder = {}, std::string* hiba = nullptr);

// The captions the callers show on 1 and 2 ("Belvora", exclamation icon); a refused answer's
// `hiba` in place of the first. The form registry's "drev2dbf" gives that text as its result.
inline constexpr const char* kDrevHiba = "A szolgáltatás elérése nem sikerült!";
inline constexpr const char* kDrevNincs = "Nincs találat!";

}  // namespace vexo::online
