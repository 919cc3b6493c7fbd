/*
 * Turns the payroll program's .dbf tables into plain structures for the pension returns: the
 * client row, fund and code lists, settings, employees, pay rows and pay months. Functions given a
 * folder open the table themselves, while those given a Cursor work on a table the caller opened,
 * changing its order and position. Plain columns are copied by beolvas through arrays that pair a
 * column name with a member pointer. A table that cannot be opened is reported as an Error with a
 * message for the user, except in conf_szoveg, which answers an empty text; the readers given a
 * Cursor have no error result and end with the rows read so far. dolgozonkent joins three tables
 * by employee number and hands over one employee at a time, and dolgozok collects what it hands
 * over.
 */
#include "pension/konyvek.h"

#include <algorithm>

#include "payrollcore/loader/loader.h"
#include "payroll/reference/berbea.h"
#include "payroll/tabla.h"
#include "platform/core/collation.h"
#include "platform/core/path.h"
#include "shell/helpers.h"
#include "shell/nyexport.h"

namespace vexo::pension {

namespace fs = std::filesystem;
using payroll::bool_of;
using payroll::date_of;
using payroll::int_of;
using payroll::number_of;
using payroll::text_of;
using shell::text::trim;
using table::Cursor;
using table::OpenMode;
using table::Record;
using table::trimmed_of;

namespace {

// A missing table is told apart from one that cannot be opened: the first gives NotFound with the
// folder it was looked for in ("." when the path has none), the second keeps the kind and the text
// of the cursor's error. The file name is matched without regard to case, and the resolved name is
// the one opened.
Result<Cursor> nyit(const fs::path& p, OpenMode mode = OpenMode::Shared) {
    if (!exists_nocase(p.string()))
        return Error(ErrorKind::NotFound, "Hiányzik a(z) " + p.filename().string() + " tábla (" +
                                              (p.parent_path().empty() ? std::string(".") : p.parent_path().string()) +
                                              ").");
    auto c = Cursor::open(resolve_nocase(p.string()), mode);
    if (!c) return Error(c.error().kind, "A(z) " + p.filename().string() + " tábla nem nyitható meg: " + c.error().message);
    return c;
}

// A column read into the member of its value that bears its name.
template <class T, class M>
struct Oszlop {
    const char* nev;
    // M is one type for a whole array of columns, so numbers, texts, dates and marks of the same
    // structure need an array each.
    M T::* m;
};
// The array is taken by reference so that its length N is deduced. The source R is left open:
// `olvas` alone knows how to read a column from it, which lets the same loop serve a table Record
// and the client's field map.
template <class R, class T, class M, size_t N, class Olvas>
void beolvas(const R& r, T& obj, const Oszlop<T, M> (&oszlopok)[N], Olvas olvas) {
    for (const auto& o : oszlopok) obj.*o.m = olvas(r, o.nev);
}
const auto szam = [](const Record& r, const char* nev) { return number_of(r, nev); };
// Texts come as stored here; fields wanted without their padding are read one by one with
// trimmed_of instead.
const auto szoveg = [](const Record& r, const char* nev) { return text_of(r, nev); };
const auto datum = [](const Record& r, const char* nev) { return date_of(r, nev); };
const auto logikai = [](const Record& r, const char* nev) { return bool_of(r, nev); };

}  // namespace

// The name must be given in lower case, since ugyfel() stores the keys that way. A column that is
// missing or holds no text gives an empty string, so the caller cannot tell the two apart.
std::string UgyfelRekord::szoveg(std::string_view mezo) const {
    auto i = mezok.find(std::string(mezo));
    return i != mezok.end() && i->second.is_text() ? trim(i->second.text()) : std::string();
}

// Follows the same rule as szoveg: a missing column or one of another type gives a default Date,
// not an error.
Date UgyfelRekord::datum(std::string_view mezo) const {
    auto i = mezok.find(std::string(mezo));
    return i != mezok.end() && i->second.type() == ValueType::Date ? i->second.date() : Date();
}

// Reads the first row of conf.dbf. A missing table, an empty one, an unknown field and a field
// that is no text all give an empty string, so a caller that must know the reason cannot learn it
// here.
std::string conf_szoveg(const fs::path& mappa, std::string_view mezo) {
    auto c = nyit(mappa / "conf.dbf", OpenMode::ReadOnly);
    if (!c || !c->go_top().ok() || c->eof()) return {};
    auto v = c->get(mezo);
    return v && v->is_text() ? trim(v->text()) : std::string();
}

// Copies the row into a map, so the result stays usable after the cursor is gone.
Result<UgyfelRekord> ugyfel(const fs::path& mappa, const shell::Globals& g) {
    // Looked up by the client's reader, which names a client the table lacks.
    auto c = shell::ugyfel_rekord(mappa, shell::current_client_id(g, mappa));
    if (!c) return c.error();
    UgyfelRekord u;
    const Record r = c->record();
    for (int i = 0; i < c->schema().field_count(); ++i) {
        auto v = r.get(i);
        // Lower-case keys make the lookup independent of how the table spells its column names. A
        // column that cannot be read is left out and later reads as an empty value.
        if (v) u.mezok[shell::text::lower_ascii(c->schema().field(i).name)] = *v;
    }
    return u;
}

// Reads the whole row and drops it, keeping just success or the error of the lookup.
Status ugyfel_van(const fs::path& mappa, const shell::Globals& g) {
    auto u = ugyfel(mappa, g);
    return u ? Status{} : Status(u.error());
}

Result<std::unordered_map<std::string, PenztarAdat>> penztarak(const fs::path& mappa) {
    auto c = nyit(mappa / "nyp.dbf", OpenMode::ReadOnly);
    if (!c) return c.error();
    std::unordered_map<std::string, PenztarAdat> out;
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        const Record r = c->record();
        // emplace does not overwrite: when two rows bear the same number, the one read first
        // stays, whereas penztar_lista lists both.
        out.emplace(trimmed_of(r, "sorsz"), PenztarAdat{trimmed_of(r, "nev"), trimmed_of(r, "bankszla")});
        VEXO_TRY(c->skip());
    }
    return out;
}

Result<std::vector<KodSor>> penztar_lista(const fs::path& mappa) {
    auto c = nyit(mappa / "nyp.dbf", OpenMode::ReadOnly);
    if (!c) return c.error();
    std::vector<KodSor> out;
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        const Record r = c->record();
        out.push_back({trimmed_of(r, "sorsz"), trimmed_of(r, "nev")});
        VEXO_TRY(c->skip());
    }
    // Codes are compared as texts, so "10" comes before "2". The stable sort keeps rows of equal
    // code in the order they were read.
    std::stable_sort(out.begin(), out.end(), [](const KodSor& a, const KodSor& b) { return a.kod < b.kod; });
    return out;
}

Result<std::vector<KodSor>> kodtabla(const fs::path& tabla) {
    auto c = nyit(tabla, OpenMode::ReadOnly);
    if (!c) return c.error();
    (void)c->set_order("kod");
    std::vector<KodSor> out;
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        const Record r = c->record();
        out.push_back({trimmed_of(r, "kod"), trimmed_of(r, "megnev")});
        VEXO_TRY(c->skip());
    }
    // A table without index tags had no "kod" order to switch to above, so its rows are sorted in
    // memory; one with tags is left in the order the cursor gave.
    if (c->tags().empty())
        std::stable_sort(out.begin(), out.end(), [](const KodSor& a, const KodSor& b) { return a.kod < b.kod; });
    return out;
}

// Reads one setting from the first row of its table. Each obstacle (no table, not openable, no
// row, no such column, blank value) has a message of its own, and where the user can mend it by
// filling in the settings, the message ends with the menu to go to. `ev` affects just the caption
// shown in the messages.
Result<Decimal> beallitas(const fs::path& mappa, std::string_view tabla, std::string_view mezo, int ev) {
    std::string felirat = payroll::setting_caption(mezo, ev);
    // A column without a caption is named by its column name, so the message never quotes an empty
    // name.
    if (felirat.empty()) felirat = std::string(mezo);
    // The settings named as the user knows them ("a(z) 2005. évi bérszámfejtési beállítások"),
    // never by their table's file.
    const std::string nev = payroll::beallitasok_neve(tabla);
    // The same name for the start of a sentence: "a(z) 2005. évi ..." becomes "A(z) 2005. évi
    // ...".
    std::string Nev = nev;
    if (!Nev.empty() && Nev[0] == 'a') Nev[0] = 'A';
    const std::string beallitas = "a(z) „" + std::string(felirat) + "” beállítás";
    const std::string hol = " Adja meg " + std::string(kBeallitasMenu) + "!";
    const fs::path p = mappa / (std::string(tabla) + ".dbf");
    // The table is checked and opened here rather than through nyit, whose messages name the file.
    if (!exists_nocase(p.string()))
        return Error(ErrorKind::NotFound, "Hiányoznak az adatkönyvtárból " + nev + ", ezért " + beallitas + " nem olvasható." + hol);
    auto c = Cursor::open(resolve_nocase(p.string()), OpenMode::ReadOnly);
    if (!c) return Error(c.error().kind, Nev + " táblája nem nyitható meg, ezért " + beallitas + " nem olvasható.");
    VEXO_TRY(c->go_top());
    if (c->eof()) return Error(ErrorKind::NotFound, Nev + " nincsenek kitöltve, ezért " + beallitas + " nem olvasható." + hol);
    // This must come before the blank test below, which needs a valid column index.
    if (c->field_index(mezo) < 0) return Error(ErrorKind::NotFound, Nev + " táblájából hiányzik " + beallitas + ".");
    // A value not given yet is not read as 0.
    const Record r = c->record();
    if (r.blank(c->field_index(mezo)))
        return Error(ErrorKind::NotFound, Nev + " között nincs kitöltve " + beallitas + " értéke." + hol);
    return number_of(r, mezo);
}

// Tables of the current book lie in the subfolder g.ktar of the data folder, unlike nyp.dbf or
// conf.dbf, which are read from the data folder itself.
Result<Cursor> konyv_tabla(const fs::path& mappa, const shell::Globals& g, std::string_view fajl, OpenMode mode) {
    return nyit(mappa / g.ktar / std::string(fajl), mode);
}

// Leaves the cursor in "nev" order and moved from where the caller had it. If a step fails midway,
// the employees read until then are returned.
std::vector<Alkalmazott> alkalmazottak(Cursor& alkalm) {
    std::vector<Alkalmazott> out;
    (void)alkalm.set_order("nev");
    if (!alkalm.go_top().ok()) return out;
    while (!alkalm.eof()) {
        const Record r = alkalm.record();
        Alkalmazott a;
        // Assigning through the base reference fills just the Person part; the pension fields of
        // Alkalmazott are read separately below.
        static_cast<payroll::Person&>(a) = payroll::person_from(r);
        a.nypbelep = date_of(r, "nypbelep");
        a.mnynev = trimmed_of(r, "mnynev");
        a.nypjc = trimmed_of(r, "nypjc");
        a.nypjv = trimmed_of(r, "nypjv");
        a.nypjv06 = trimmed_of(r, "nypjv06");
        out.push_back(std::move(a));
        if (!alkalm.skip().ok()) break;
    }
    return out;
}

Result<std::vector<Alkalmazott>> konyv_alkalmazottai(const fs::path& mappa, const shell::Globals& g) {
    auto alkalm = konyv_tabla(mappa, g, "alkalm.dbf", OpenMode::ReadOnly);
    if (!alkalm) return alkalm.error();
    return alkalmazottak(*alkalm);
}

// One code table comes from the data folder, the other, named by `jvk`, from the current book. The
// first that fails ends the call, so a half-filled pair is never returned.
Result<Kodtablak> kodtablak(const fs::path& mappa, const shell::Globals& g, std::string_view jvk) {
    auto jc = kodtabla(mappa / "nypjck.dbf");
    if (!jc) return jc.error();
    auto jv = kodtabla(mappa / g.ktar / std::string(jvk));
    if (!jv) return jv.error();
    return Kodtablak{std::move(*jc), std::move(*jv)};
}

namespace {

// sorsz, ho and nev are missing here because they are not Decimal; ber_sor reads them itself.
constexpr Oszlop<BerSor, Decimal> kBerSzamok[] = {
    {"bruttober", &BerSor::bruttober}, {"anyugjar2", &BerSor::anyugjar2}, {"amnyugjar2", &BerSor::amnyugjar2},
    {"nyugjar2", &BerSor::nyugjar2},   {"mnyugjar2", &BerSor::mnyugjar2}, {"makiegsz", &BerSor::makiegsz},
    {"makiego", &BerSor::makiego},     {"mvkiegsz", &BerSor::mvkiegsz},   {"mvkiego", &BerSor::mvkiego},
    {"szjaalap", &BerSor::szjaalap}};

BerSor ber_sor(const Record& r) {
    BerSor b;
    b.sorsz = int_of(r, "sorsz");
    b.ho = int_of(r, "ho");
    b.nev = trimmed_of(r, "nev");
    beolvas(r, b, kBerSzamok, szam);
    return b;
}

}  // namespace

// Goes through the table once with no index order set, so the rows of an employee keep the order
// in which they were read.
std::unordered_map<int, std::vector<BerSor>> berek_szemelyenkent(Cursor& ber) {
    std::unordered_map<int, std::vector<BerSor>> out;
    (void)ber.set_order("");
    if (!ber.go_top().ok()) return out;
    while (!ber.eof()) {
        BerSor b = ber_sor(ber.record());
        // std::move is just a cast: b.sorsz is still intact when the key is looked up, and the row
        // moves when push_back runs.
        out[b.sorsz].push_back(std::move(b));
        if (!ber.skip().ok()) break;
    }
    return out;
}

// Rows are made by the same ber_sor as in berek_szemelyenkent, so both give equally filled BerSor
// values.
std::vector<BerSor> honap_berei(Cursor& ber, int honap) {
    return honap_nev_sorrendben<BerSor>(ber, honap, [](const Record& r) { return ber_sor(r); });
}

namespace {

using nyenyi::Dolgozo;
using nyenyi::Honap;

constexpr Oszlop<Honap, Decimal> kHonapSzamok[] = {
    {"bruttober", &Honap::bruttober}, {"anyugjar", &Honap::anyugjar}, {"amnyugjar", &Honap::amnyugjar},
    {"nyugjar", &Honap::nyugjar},     {"mnyugjar", &Honap::mnyugjar}, {"nyugjar2", &Honap::nyugjar2},
    {"mnyugjar2", &Honap::mnyugjar2}, {"kiegfiz", &Honap::kiegfiz},   {"atbnyj", &Honap::atbnyj},
    {"tbnyj", &Honap::tbnyj},         {"astart0", &Honap::astart0},   {"astart1", &Honap::astart1},
    {"astart12", &Honap::astart12},   {"astart2", &Honap::astart2},   {"astart22", &Honap::astart22},
    {"start1", &Honap::start1},       {"start12", &Honap::start12},   {"start2", &Honap::start2},
    {"start22", &Honap::start22},     {"tmkedva", &Honap::tmkedva},   {"kkbjara", &Honap::kkbjara},
    {"kkbjar", &Honap::kkbjar}};

Honap honap_of(const Record& r) {
    Honap h;
    h.ho = int_of(r, "ho");
    // Kept as stored, unlike mnykod below, which is trimmed.
    h.jelenlet = text_of(r, "jelenlet");
    h.mnykod = trimmed_of(r, "mnykod");
    beolvas(r, h, kHonapSzamok, szam);
    return h;
}

// The employee's texts as stored (the TAJ number trimmed apart), dates and marks.
constexpr Oszlop<Dolgozo, std::string> kDolgozoSzovegek[] = {
    {"nev", &Dolgozo::nev},           {"lanynev", &Dolgozo::lanynev},     {"anyjaneve", &Dolgozo::anyjaneve},
    {"szulhely", &Dolgozo::szulhely}, {"allampkod", &Dolgozo::allampkod}, {"nypjv06", &Dolgozo::nypjv06},
    {"mnykod", &Dolgozo::mnykod},     {"alkmin", &Dolgozo::alkmin},       {"feor", &Dolgozo::feor},
    {"beosztas", &Dolgozo::beosztas}, {"adoazon", &Dolgozo::adoazon},     {"tkod", &Dolgozo::tkod},
    {"nkod", &Dolgozo::nkod},         {"nev_t", &Dolgozo::nev_t},         {"nev_v", &Dolgozo::nev_v},
    {"nev_k", &Dolgozo::nev_k},       {"korkedvmk", &Dolgozo::korkedvmk}};
constexpr Oszlop<Dolgozo, Date> kDolgozoDatumok[] = {
    {"szulido", &Dolgozo::szulido},   {"nypbelep", &Dolgozo::nypbelep},     {"belepdat", &Dolgozo::belepdat},
    {"kilepdat", &Dolgozo::kilepdat}, {"nyugdijkez", &Dolgozo::nyugdijkez}};
constexpr Oszlop<Dolgozo, bool> kDolgozoJelek[] = {
    {"tarsasvall", &Dolgozo::tarsasvall}, {"startkar", &Dolgozo::startkar}, {"startkarp", &Dolgozo::startkarp},
    {"startkare", &Dolgozo::startkare},   {"jarkedv", &Dolgozo::jarkedv}};

}  // namespace

// Joins the employees with their pay months and their periods in `kiesoido`. Both side tables are
// gone through once beforehand and grouped by employee number, so no search is needed per
// employee. Either pointer may be null; the matching list then stays empty. `f` receives the
// employees in "nev" order and owns what it gets; returning false ends the run.
void dolgozonkent(Cursor& alkalm, Cursor* ber, Cursor* kiesoido, const std::function<bool(nyenyi::Dolgozo&&)>& f) {
    // The payroll's record numbers by employee, in record order; the records are read when
    // their employee's turn comes.
    std::unordered_map<int, std::vector<uint32_t>> honapok;
    if (ber) {
        (void)ber->set_order("");
        if (ber->go_top().ok())
            while (!ber->eof()) {
                // For example, records 1, 2 and 3 of employees 7, 9 and 7 give 7: {1, 3} and 9:
                // {2}. Keeping numbers instead of rows means that the months of just one employee
                // are built at a time.
                honapok[int_of(ber->record(), "sorsz")].push_back(ber->recno());
                if (!ber->skip().ok()) break;
            }
    }
    std::unordered_map<int, std::vector<nyenyi::Kieses>> kiesesek;
    if (kiesoido) {
        (void)kiesoido->set_order("");
        if (kiesoido->go_top().ok())
            while (!kiesoido->eof()) {
                const Record r = kiesoido->record();
                // These rows are kept whole, so their table is not visited again. Their employee
                // number is in the column "azonosito", which is matched with "sorsz" of the
                // employee.
                kiesesek[int_of(r, "azonosito")].push_back(
                    {text_of(r, "kiesokod"), date_of(r, "kiesdtol"), date_of(r, "kiesdig")});
                if (!kiesoido->skip().ok()) break;
            }
    }
    (void)alkalm.set_order("nev");
    if (!alkalm.go_top().ok()) return;
    while (!alkalm.eof()) {
        const Record r = alkalm.record();
        Dolgozo d;
        d.sorsz = int_of(r, "sorsz");
        d.tajszam = trimmed_of(r, "tajszam");
        d.neme = int_of(r, "neme");
        d.hetiora = int_of(r, "hetiora");
        beolvas(r, d, kDolgozoSzovegek, szoveg);
        beolvas(r, d, kDolgozoDatumok, datum);
        beolvas(r, d, kDolgozoJelek, logikai);
        // A second employee of the same number gets no months and periods: the first took them.
        // A record another user deleted since the first pass is left out.
        if (auto h = honapok.find(d.sorsz); h != honapok.end()) {
            // `ber` cannot be null here: honapok gets entries only when it was given. The months
            // follow in the order of the first pass.
            for (uint32_t rec : h->second)
                if (ber->go_to(rec).ok() && !ber->deleted()) d.honapok.push_back(honap_of(ber->record()));
            honapok.erase(h);
        }
        if (auto k = kiesesek.find(d.sorsz); k != kiesesek.end()) {
            d.kiesesek = std::move(k->second);
            kiesesek.erase(k);
        }
        // The employee is moved away, so d must not be used after this call.
        if (!f(std::move(d))) return;
        if (!alkalm.skip().ok()) break;
    }
}

// Holds all employees with their months in memory at once; a caller that can deal with them one by
// one can use dolgozonkent instead. Here `ber` is required, while `kiesoido` may still be null.
std::vector<nyenyi::Dolgozo> dolgozok(Cursor& alkalm, Cursor& ber, Cursor* kiesoido) {
    std::vector<nyenyi::Dolgozo> out;
    dolgozonkent(alkalm, &ber, kiesoido, [&out](nyenyi::Dolgozo&& d) {
        out.push_back(std::move(d));
        return true;
    });
    return out;
}


namespace {

// The names must be in lower case, as they are looked up among the keys that ugyfel() stored.
constexpr Oszlop<nyenyi::Ugyfel, std::string> kUgyfelSzovegek[] = {
    {"adoszam", &nyenyi::Ugyfel::adoszam},     {"nev", &nyenyi::Ugyfel::nev},         {"adoazon", &nyenyi::Ugyfel::adoazon},
    {"tbtorzs", &nyenyi::Ugyfel::tbtorzs},     {"teaor", &nyenyi::Ugyfel::teaor},     {"teaor08", &nyenyi::Ugyfel::teaor08},
    {"irsz", &nyenyi::Ugyfel::irsz},           {"varos", &nyenyi::Ugyfel::varos},     {"cim_ktnev", &nyenyi::Ugyfel::cim_ktnev},
    {"cim_hsz", &nyenyi::Ugyfel::cim_hsz},     {"cim_ep", &nyenyi::Ugyfel::cim_ep},   {"cim_lh", &nyenyi::Ugyfel::cim_lh},
    {"cim_em", &nyenyi::Ugyfel::cim_em},       {"cim_ajto", &nyenyi::Ugyfel::cim_ajto}};

}  // namespace

// Works on the copied client row, without touching a table. Columns the client table lacks leave
// their text empty, and the texts come trimmed, since UgyfelRekord::szoveg trims them.
nyenyi::Ugyfel nyenyi_ugyfel(const UgyfelRekord& u) {
    nyenyi::Ugyfel n;
    beolvas(u, n, kUgyfelSzovegek, [](const UgyfelRekord& r, const char* nev) { return r.szoveg(nev); });
    // The kind of public place as stored, or its number.
    auto k = u.mezok.find("cim_ktjell");
    if (k != u.mezok.end()) {
        // A number is written without decimals, so 12 becomes "12"; zero counts as not given and
        // leaves the field as it was.
        if (k->second.is_text()) n.cim_ktjell = trim(k->second.text());
        else if (k->second.is_numeric() && !k->second.as_decimal().is_zero()) n.cim_ktjell = k->second.as_decimal().round(0).to_string();
    }
    n.vallkezd = u.datum("vallkezd");
    return n;
}

}  // namespace vexo::pension
