#pragma once
// The "NY" export of the main menu (Bér adatszolgáltatás > NY): an import file for the form
// program's empty form "NY" carrying the current client's basic data (tax number, name,
// seat address twice, telephone, contact), then the offer to load it into ÁNYK.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/abevexport.h"
#include "shell/filedialog.h"
#include "shell/globals.h"
#include "shell/impfajl.h"
#include "shell/ugyfval.h"
#include "shell/prompter.h"
#include "shell/workspace.h"

namespace vexo::shell {

// The launcher's settings from conf.dbf of the data folder (`abev_kt`, `abevj_kt`); empty
// paths where the table or a column is missing.
AbevBeallitas abevbeallitas(const std::filesystem::path& adatmappa);

// The name of the street type with the code in ktjelleg.dbf of the data folder, trimmed; "" for
// no such row, nothing when the table is missing.
std::optional<std::string> ktjelleg(const std::filesystem::path& adatmappa, const std::string& kod);

// The client's record (vallalk) as the program reads it, texts trimmed: the fields of the
// selection (`ClientRecord`: identifier, name, tax number, year, flags); the data the "NY" form
// carries besides, `ktjelleg` the name of the seat's street type ("" for a code the street-type
// table lacks, nothing without the table); then the further fields the returns and exports read.
struct NyAdatok : ClientRecord {
    std::string adoazon, nev_t, nev_v, nev_k;
    std::string irsz, varos, cim_ktnev, cim_hsz, cim_ep, cim_lh, cim_em, cim_ajto;
    std::optional<std::string> ktjelleg;
    std::string telefon, kapcsolat;

    std::string email, cim;
    std::string tirsz, tvaros, telephely;  // the site's address
    std::string lanynev, anyjaneve;        // a sole proprietor's birth name and mother's name
    std::string kadoszam, bank;            // the community tax number, the bank's name
    std::string bankszla;                  // as stored, blanks kept: the account lines take fixed parts of it
    std::string cim_ktjell;                // the street type's code
    bool szakkalany = false;  // liable to the vocational training contribution
    std::string koronaktip;   // the 2020 relief's kind, its number in the first two characters
    int koronakti2 = 0;       // the 2021 relief's kind, 0 for none
};

// ---- The client's record, read alike by every export, return and list ----
// A client vallalk.dbf has no record of (deleted by another user, a data folder brought from
// elsewhere) is the NotFound of `ugyfel_hianyzik`, naming the client, wherever it is read: never
// an empty client whose file goes out with the employer's lines empty. A client table or a
// street-type table that cannot be read is an error naming it.

// "Az ügyfél (…) nem található az ügyfelek között." (NotFound); without an identifier, that no
// client is chosen.
Error ugyfel_hianyzik(std::string_view aktazon);

// The client `aktazon` (trimmed) of vallalk.dbf of the data folder, the cursor on its record: the
// one place a client's record is looked up by path.
Result<table::Cursor> ugyfel_rekord(const std::filesystem::path& adatmappa, std::string_view aktazon);

// Puts the cursor of vallalk a workspace holds on the client `aktazon` (trimmed), for the fill
// rules that read `vallalk.` fields; at the end and `ugyfel_hianyzik` when no record has it.
Status ugyfelre_all(table::Cursor& vallalk, std::string_view aktazon);

// The current client of a workspace: the program's in this run, else the `aktazon` of the
// workspace's `conf`.
std::string ugyfel_azonosito(const Workspace& ws);

// The current client's record of a workspace, looked up anew through a cursor of its own on the
// workspace's `vallalk` (so a record another user deleted since the workspace was positioned is
// missing), without the street type's name (nothing): `ugyfel_hianyzik` when the table has no such
// record, an error naming vallalk.dbf when the workspace holds none.
Result<NyAdatok> ugyfel_adatai(const Workspace& ws);
// The same through a cursor of vallalk a form holds of its own, for the client `aktazon`.
Result<NyAdatok> ugyfel_adatai(const table::Cursor& vallalk, std::string_view aktazon);

// The client's record of vallalk.dbf of the data folder, with its street type's name from
// ktjelleg.dbf of the folder ("" for a code no row has, nothing without the table).
Result<NyAdatok> ugyfel_adatok(const std::filesystem::path& adatmappa, std::string_view aktazon);
// The same of the current client (`current_client_id` of the folder).
Result<NyAdatok> ugyfel_adatok(const std::filesystem::path& adatmappa, const Globals& g);

// Where the writers of the form differ: the menu's and the payroll print list's.
struct NyValtozat {
    int sorok_szama = 100;
    // The tax identifier's line (11313) after the tax number's.
    bool adoazon = false;
    // The three name-part lines always, the full name (11315) only for a client without any
    // name part; otherwise the full name alone when the family and given names are empty.
    bool nevreszek_mindig = false;
    // The street-type lines empty when the street-type table is missing (else left out).
    bool kozterulet_mindig = false;
};
// The menu's form.
inline constexpr NyValtozat kNyMenu{};

// The import file "NY" of the client.
ImpFajl ny_fajl(const NyAdatok& a, const NyValtozat& v = kNyMenu);

// Writes the file the user names ("File neve:", offered as the client's identifier and
// "_NY"), from vallalk.dbf and ktjelleg.dbf of the data folder, and asks whether to hand it
// to ÁNYK. Without a client in force (Globals::has_client) it says so and writes nothing. Cancelled when the user cancels the dialog (nothing written, nothing asked); a
// failure is shown and returned, never followed by the question.
Status nyexport(const Globals& g, const std::filesystem::path& adatmappa, FileDialog& dialog, Prompter& prompter);

}  // namespace vexo::shell
