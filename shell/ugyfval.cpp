/*
 * Turns a choice of client and year into stored settings and globals. choose_client comes first:
 * it sets the global identifier that choose_year reads, and for a client with a stored year it
 * fills the client and the year globals at once. A client without a year gets its year group
 * later, through the env.choose_year callback and choose_year. The identifier check stands in
 * front of the folder names made here from an identifier and a year. Lookups go through one shared
 * helper that leaves the cursor on the record found.
 */
#include "shell/ugyfval.h"

#include "platform/years/evtabla.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/syserror.h"
#include "platform/table/cursor.h"
#include "shell/bovito.h"
#include "shell/fields.h"
#include "shell/helpers.h"

namespace vexo::shell {

using table::Cursor;
using table::OpenMode;

ClientRecord client_of(const Cursor& c) {
    ClientRecord r;
    r.azonosito = field_text(c, "azonosito");
    r.nev = field_text(c, "nev");
    r.adoszam = field_text(c, "adoszam");
    r.konyvev = field_int(c, "konyvev");
    r.inaktiv = field_bool(c, "inaktiv");
    r.afas = field_bool(c, "afas");
    r.mg = field_bool(c, "mg");
    r.puafas = field_bool(c, "puafas");
    r.katas = field_bool(c, "katas");
    r.kivas = field_bool(c, "kivas");
    r.evas = field_bool(c, "evas");
    r.olmkapcs = field_bool(c, "olmkapcs");
    r.koronak = field_bool(c, "koronak");
    r.koronak2 = field_bool(c, "koronak2");
    return r;
}

namespace {

Result<Cursor> open_clients() { return Cursor::open("vallalk.dbf", OpenMode::Shared); }

// Positions the client cursor on the identifier; false when there is no such client.
Result<bool> locate_client(Cursor& c, std::string_view azonosito) {
    // Both sides are trimmed, so "AB" finds a record that stores "AB" padded with blanks; the
    // comparison is otherwise exact, letter case included.
    std::string want = text::trim(azonosito);
    return c.locate([&](const table::Record& r) {
        auto v = r.get("azonosito");
        return v && v->is_text() && text::trim(v->text()) == want;
    });
}

// Stores the chosen client in `conf`. A conf.dbf the user may not write is said once (unless
// start-up said it already); the choice then holds for this run only.
Status store_choice(SelectionEnv& env, const std::string& azonosito) {
    if (env.g.conf_readonly) return {};
    auto conf = Cursor::open("conf.dbf", OpenMode::Shared);
    if (!conf && is_permission_error(conf.error())) {
        env.g.conf_readonly = true;
        env.prompter.message(Ikon::Figyelmeztetes, kCimFigyelem,
                             "A beállítások táblája (conf.dbf) nem írható: " +
                                 error_phrase(conf.error().kind, conf.error().sys_errno) +
                                 ".\nA választott ügyfél csak ebben a futásban marad érvényben.");
        return {};
    }
    // Only a permission error is softened into a run-only choice. Another failure goes back to
    // choose_client, which returns before it sets the client globals.
    if (!conf) return conf.error();
    VEXO_TRY(conf->go_top());
    // An empty `conf` gets its record here, because `aktazon` is written to and read from the
    // first record only.
    if (conf->eof()) VEXO_TRY(conf->append_blank());
    if (auto st = conf->set("aktazon", Value(azonosito)); !st.ok())
        return Error(st.error().kind, "A választott ügyfél nem menthető: " + st.error().message);
    return {};
}

std::string year_text(int year) { return years::szoveg(year); }

}  // namespace

std::string konyveles_megnevezes(const std::filesystem::path& folder) {
    const std::string n = folder.filename().string();
    // Five characters are the least that can hold an identifier of one character and a year of
    // four digits: "ABCD2014" splits into "ABCD" and "2014", while "2014" alone gives "".
    if (n.size() < 5) return {};
    const std::string id = n.substr(0, n.size() - 4), ev = n.substr(n.size() - 4);
    // The identifier check accepts trailing blanks, as a table field has them, but folder names
    // are made from the trimmed identifier; the test of the last character therefore turns away a
    // name such as "AB 2014".
    if (!azonosito_ervenyes(id) || id.back() == ' ' ||
        !std::all_of(ev.begin(), ev.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    return id + " ügyfél " + ev + ". évi könyvelése";
}

bool azonosito_ervenyes(std::string_view azonosito) {
    // Only trailing blanks are dropped from the count: "AB" followed by two blanks leaves n = 2
    // and passes, four blanks leave 0 and fail, and " AB" keeps n = 3 and fails on its first
    // character.
    size_t n = azonosito.size();
    while (n > 0 && azonosito[n - 1] == ' ') --n;
    if (n == 0 || n > 4) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = azonosito[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

std::string hibas_azonosito(std::string_view azonosito) {
    std::string shown;
    // The cast matters where char is signed: the bytes of accented UTF-8 letters are 0x80 and
    // above, would compare as negative, and would each be replaced by a question mark.
    for (char c : azonosito) shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    return "Hibás ügyfélazonosító: \"" + shown +
           "\". Az azonosító 1-4 karakter lehet, csak az angol ABC nagybetűivel és számokkal; ezzel az "
           "azonosítóval könyvelés nem nyitható meg. Javítsa az ügyfél törzsben, vagy válasszon másik ügyfelet!";
}

Result<std::optional<ClientRecord>> find_client(std::string_view azonosito) {
    auto c = open_clients();
    if (!c) return c.error();
    auto found = locate_client(*c, azonosito);
    if (!found) return found.error();
    // A missing client is a successful result with an empty optional; the error side is kept for a
    // table that cannot be opened or searched.
    if (!*found) return std::optional<ClientRecord>();
    return std::optional<ClientRecord>(client_of(*c));
}

std::string current_client_id(const Globals& g, const std::filesystem::path& adatmappa) {
    std::string stored;
    // `conf` is opened only while the global identifier is unset. A table that cannot be opened or
    // is empty raises no error here: `stored` just stays blank.
    if (!g.aktazon)
        if (auto conf = Cursor::open((adatmappa / "conf.dbf").string(), OpenMode::ReadOnly);
            conf && conf->go_top().ok() && !conf->eof())
            stored = field_text(*conf, "aktazon");
    return text::trim(g.current_client(stored));
}

Result<std::vector<ClientRecord>> active_clients() {
    auto c = open_clients();
    if (!c) return c.error();
    if (auto st = c->set_order("nev"); !st.ok()) {
        // Without its tag (an older folder) the list comes in record order.
    }
    std::vector<ClientRecord> list;
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        ClientRecord r = client_of(*c);
        // A record with a blank identifier is left out as well as an inactive one, since
        // choose_client would refuse it.
        if (!r.inaktiv && !r.azonosito.empty()) list.push_back(std::move(r));
        VEXO_TRY(c->skip());
    }
    return list;
}

void set_client_globals(Globals& g, const ClientRecord& c) {
    g.mgx = c.mg;
    g.vszx = true;
    g.afasvall = c.afas;
    g.puafasx = c.puafas;
    g.katasx = c.katas;
    g.kivasx = c.kivas;
    g.evasx = c.evas;
    g.koronakedv = c.koronak;
    g.koronakedv2 = c.koronak2;
    g.kicsoda = c.nev;
    g.ugyfeladoszamx = c.adoszam;
}

void set_year_globals(Globals& g, const ClientRecord& c, int year) {
    g.set_company_year(c.azonosito, year);
    // Needs both the year's `idonyilvantartas` and the client's `olmkapcs`, so a change of year
    // alone can switch it on or off for the same client.
    g.olmkapcsx = years::legkozelebbi(year).idonyilvantartas && c.olmkapcs;
    // Without the year's rate table the names stay empty, and the rate boxes that show them hide.
    auto names = afanevfelt(std::filesystem::current_path(), g.ev);
    g.afanevtomb = names ? *names : std::array<std::string, 12>{};
}

std::string client_caption(const std::string& version, const ClientRecord& c, int year) {
    return "Ledvora " + version + " [" + c.nev + " - " + year_text(year) + "]";
}

// The steps that can fail (check, lookup, storing) all come before the first assignment to the
// client globals, so an error return leaves the previous client in force there. Keep that order
// when adding a step.
Status choose_client(SelectionEnv& env, const std::string& azonosito) {
    if (!azonosito_ervenyes(azonosito)) return Error(ErrorKind::Invalid, hibas_azonosito(azonosito));
    auto client = find_client(azonosito);
    if (!client) return client.error();
    if (!*client) return Error(ErrorKind::NotFound, "Nincs ilyen ügyfél: " + azonosito);
    if (auto st = store_choice(env, (*client)->azonosito); !st.ok()) return st;
    const ClientRecord& c = **client;
    env.g.aktazon = c.azonosito;
    set_client_globals(env.g, c);
    // Year 0 means that none has been chosen yet. The identifier and the client globals are
    // already set at this point because choose_year starts from them; the year globals and the
    // caption are left to it.
    if (c.konyvev == 0) {
        if (env.choose_year) env.choose_year(false);
        return {};
    }
    set_year_globals(env.g, c, c.konyvev);
    if (env.set_caption) env.set_caption(client_caption(env.g.aktprgver, c, c.konyvev));
    return {};
}

int initial_year(const ClientRecord& c, int current_year) { return c.konyvev != 0 ? c.konyvev : current_year; }

Result<bool> choose_year(SelectionEnv& env, int year) {
    if (year < kFirstYear || year > kLastYear)
        return Error(ErrorKind::Invalid, "A könyvelési év " + std::to_string(kFirstYear) + " és " +
                                             std::to_string(kLastYear) + " között lehet!");
    std::string azonosito = env.g.aktazon.value_or("");
    if (text::trim(azonosito).empty()) return Error(ErrorKind::Invalid, kNincsUgyfel);
    if (!azonosito_ervenyes(azonosito)) return Error(ErrorKind::Invalid, hibas_azonosito(azonosito));
    // A relative path, so it lies in the current folder; an identifier stored as "AB" with
    // trailing blanks and the year 2014 give "AB2014".
    std::filesystem::path folder = text::trim(azonosito) + year_text(year);
    std::error_code ec;
    // With `ec` passed, a folder that cannot be examined counts as absent instead of throwing.
    if (!std::filesystem::is_directory(folder, ec)) {
        if (!env.prompter.question(Ikon::Kerdes, "Új könyvelési év",
                                   "A kiválasztott könyvelési év még nincs megnyitva. Szeretné megnyitni?", true))
            return false;
        // The year the user asked for is opened: its folder now, its tables when the books are
        // entered (the schema builder runs for a folder without a version record), without the
        // notice of books that were not found.
        std::filesystem::create_directories(folder, ec);
        if (ec) return os_error(ErrorKind::Io, "A könyvelés mappája (" + folder.string() + ") nem hozható létre", ec.value());
    }
    auto clients = open_clients();
    if (!clients) return clients.error();
    // The cursor has to stay on this record, because the year is written through it below;
    // find_client would hand back only a copy of the fields.
    auto found = locate_client(*clients, azonosito);
    if (!found) return found.error();
    if (!*found) return Error(ErrorKind::NotFound, "Nincs ilyen ügyfél: " + azonosito);
    if (auto st = clients->set("konyvev", Value(Decimal(year))); !st.ok())
        return Error(st.error().kind, "A könyvelési év nem menthető: " + st.error().message);
    // The record is read afresh, so client flags edited since the client was chosen reach the
    // globals together with the new year.
    ClientRecord c = client_of(*clients);
    set_client_globals(env.g, c);
    set_year_globals(env.g, c, year);
    if (env.set_caption) env.set_caption(client_caption(env.g.aktprgver, c, year));
    return true;
}

std::vector<int> konyvelt_evek(const std::filesystem::path& data_folder, std::string_view azonosito) {
    std::vector<int> evek;
    const std::string id = text::trim(azonosito);
    // The identifier becomes part of a folder name below, so one that is not valid yields an empty
    // list without a look at the disk.
    if (!azonosito_ervenyes(id)) return evek;
    std::error_code ec;
    // Both ends are included, which makes 61 folder checks for 1990 to 2050. A check that fails
    // counts as a year without books.
    for (int ev = kFirstYear; ev <= kLastYear; ++ev)
        if (std::filesystem::is_directory(data_folder / (id + year_text(ev)), ec)) evek.push_back(ev);
    return evek;
}

std::string nincs_konyveles(std::string_view nev, std::string_view azonosito, int ev, const std::vector<int>& evek) {
    const std::string n = text::trim(nev), id = text::trim(azonosito);
    // A client without a name, or whose name is the identifier itself, is shown by the identifier
    // alone, which avoids "ABCD (ABCD)".
    std::string s = (n.empty() || n == id ? id : n + " (" + id + ")") + " " + year_text(ev) + ". évi könyvelése nincs meg.";
    if (evek.empty()) return s + " Más évének könyvelése sincs.";
    // EvAjanlo::frissit finds the list of years by the last ": " of the sentence and replaces
    // everything after it with links. The years and the full stop must stay the only text behind
    // that mark.
    s += evek.size() == 1 ? " Könyvelt éve: " : " Könyvelt évei: ";
    for (size_t i = 0; i < evek.size(); ++i) s += (i ? ", " : "") + year_text(evek[i]);
    return s + ".";
}

}  // namespace vexo::shell
