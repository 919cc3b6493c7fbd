/*
 * Fills and exports two declaration forms that share one path and differ only in a `BejSzabaly`:
 * accepted codes, columns, texts and the functions that write the cover and the sheets.
 * `Bejelentes::open` reads the employees and the client, and `feltolt` then makes a row for each
 * matching employee. Edits go to `sorok_` and are copied to the work table `m0708_`, where record
 * i + 1 always belongs to `sorok_[i]`. `exportal` writes the ticked rows to an import file and
 * offers to load it. Until `feltolt` has run there are no rows, and edits do nothing.
 */
#include "benefits/casual/bejelentes.h"

#include <algorithm>

#include "benefits/casual/mezo.h"
#include "payrollcore/loader/loader.h"

#include "platform/core/collation.h"
#include "platform/core/path.h"
#include "platform/table/fields.h"
#include "platform/table/structure.h"
#include "shell/helpers.h"
#include "shell/nyexport.h"
#include "shell/ugyfeltabla.h"

namespace vexo::benefits::casual {

namespace fs = std::filesystem;

namespace {

using mezo::egesz;

// Counts characters but cuts by bytes: for "Kő12" and n = 2 it steps 1 byte for "K" and 2 for "ő",
// and returns the first 3 bytes.
std::string eleje(const std::string& s, size_t n) {
    // By characters: the texts are UTF-8 inside the program.
    size_t i = 0, db = 0;
    while (i < s.size() && db < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte of a UTF-8 character gives its length: below 0x80 one byte, below 0xE0
        // two, below 0xF0 three, otherwise four.
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++db;
    }
    // A text that ends inside a character can carry i past its end, so it is limited to the size.
    return s.substr(0, std::min(i, s.size()));
}

// These helpers write one field of sheet i; `lapmezo` makes the field's key from the code and the
// sheet number, which `bej_fajl` counts from 1.
void lapszoveg(shell::ImpFajl& f, const char* kod, int i, std::string_view v) { f.szoveg(shell::lapmezo(kod, i), v); }
void lapazonosito(shell::ImpFajl& f, const char* kod, int i, std::string_view v) { f.azonosito(shell::lapmezo(kod, i), v); }
void lapdatum(shell::ImpFajl& f, const char* kod, int i, const Date& d) { f.datum(shell::lapmezo(kod, i), d); }
void lapszam(shell::ImpFajl& f, const char* kod, int i, int n) { f.osszeg(shell::lapmezo(kod, i), Decimal(n)); }
// A date as yyyymmdd, eight blanks when empty.
void lapnyers_datum(shell::ImpFajl& f, const char* kod, int i, const Date& d) { f.nyers(shell::lapmezo(kod, i), d.dtos()); }

// The width of `hetimi` is the one difference between the two forms' work tables: 3 digits or 1.
// The names must agree with those in `mezoi`.
std::vector<table::FieldDef> m0708_mezok(int hetimi_jegy) {
    return {{"sorsz", 'N', 8},    {"nev", 'C', 40},     {"bejjell", 'C', 1},  {"valtdat", 'D', 8},
            {"mvkezd", 'D', 8},   {"mvveg", 'D', 8},    {"fogljell", 'C', 2}, {"hetimi", 'N', hetimi_jegy},
            {"napimi", 'N', 2},   {"novtorak", 'N', 3}, {"szunkezd", 'D', 8}, {"szunveg", 'D', 8},
            {"nyomtat", 'L', 1}};
}

// Turns a row into named values for `append` and `replace`. A column added here has to be added to
// `m0708_mezok` too, and whole numbers go in as `Decimal` for the numeric columns.
table::FieldValues mezoi(const BejSor& s) {
    return {{"sorsz", Value(Decimal(s.sorsz))},    {"nev", Value(s.nev)},
            {"bejjell", Value(s.bejjell)},          {"valtdat", Value(s.valtdat)},
            {"mvkezd", Value(s.mvkezd)},            {"mvveg", Value(s.mvveg)},
            {"fogljell", Value(s.fogljell)},        {"hetimi", Value(Decimal(s.hetimi))},
            {"napimi", Value(Decimal(s.napimi))},   {"novtorak", Value(Decimal(s.novtorak))},
            {"szunkezd", Value(s.szunkezd)},        {"szunveg", Value(s.szunveg)},
            {"nyomtat", Value(s.nyomtat)}};
}

BejSzabaly t1042e() {
    BejSzabaly sz;
    sz.nev = "10t1042e";
    sz.ny_azon = "22T1042E";
    sz.lap = "23Pótlap";
    sz.hetimi_jegy = 3;
    // Makes `bej_feltolt` use the caller's number of days when ticking rows, in place of the fixed
    // 1.
    sz.ablak = true;
    sz.nyomtatas = true;
    // The same four types as the codes below: `bej_feltolt` pads type 3 to "03", so each row this
    // form offers starts with an accepted code.
    sz.kinal = [](int t) { return t == 3 || t == 5 || t == 6 || t == 7; };
    sz.bejjell_ertekek = "UMT";
    sz.bejjell_uzenet = "Ez a mező csak az alábbi értékeket tartalmazhatja: U/M/T!";
    sz.fogljell_ertekek = {"03", "05", "06", "07"};
    sz.fogljell_uzenet = "Ez a mező csak az alábbi értékeket tartalmazhatja: 03, 05, 06, vagy 07!";
    // Each pair is a heading and a column of the work table; the tick column has no heading.
    sz.oszlopok = {{"", "nyomtat"},         {"Név", "nev"},          {"Bej.jell.", "bejjell"},
                   {"Fogl.jell.", "fogljell"}, {"Fogl.kezd.", "mvkezd"}, {"Nap", "hetimi"}};
    sz.fedlap = [](shell::ImpFajl& f, const BejUgyfel& u, const Date&) {
        f.azonosito("3497", u.adoszam);
        f.azonosito("3495", u.adoazon);
        f.szoveg("1913", u.kapcsolat);
        f.azonosito("3454", u.telefon);
    };
    // The last parameter is left unnamed because no address goes on these sheets; it is there to
    // fit the signature both forms share.
    sz.lapsorok = [](shell::ImpFajl& f, int i, const BejSor& s, const BejDolgozo& d, const std::optional<std::string>&) {
        lapszoveg(f, "3155", i, d.nev);
        lapazonosito(f, "3650", i, d.adoazon);
        lapazonosito(f, "3257", i, d.tajszam);
        lapszoveg(f, "3202", i, s.bejjell);
        lapszoveg(f, "3646", i, s.fogljell);
        lapdatum(f, "3647", i, s.mvkezd);
        lapszam(f, "3648", i, s.hetimi);
    };
    sz.kerdes = "Kívánja az elkészült importfájlt automatikusan betölteni az ÁNYK programba?\r\r";
    sz.kerdes_cim = "Importálás ÁNYK-ba";
    return sz;
}

BejSzabaly t1041e() {
    BejSzabaly sz;
    sz.nev = "10t1041e";
    sz.ny_azon = "10T1041E";
    sz.lap = "22Pótlap";
    sz.hetimi_jegy = 1;
    // Takes employees of every type; the `alkmin` test in `bej_feltolt` still applies.
    sz.kinal = [](int) { return true; };
    sz.bejjell_ertekek = "UVT";
    sz.bejjell_uzenet = "Ez a mező csak az alábbi értékeket tartalmazhatja: U/V/T!";
    sz.fogljell_ertekek = {"01", "02", "03", "04", "05", "06"};
    sz.fogljell_uzenet = "Ez a mező csak az alábbi értékeket tartalmazhatja: 01/02/03/04/05/06!";
    sz.oszlopok = {{"", "nyomtat"},           {"Név", "nev"},           {"Bej.jell.", "bejjell"},
                   {"Vált.dátum", "valtdat"},  {"Fogl.jell.", "fogljell"}, {"Mv.kezdete", "mvkezd"},
                   {"Mv.vége", "mvveg"},       {"nap/hét", "hetimi"},      {"óra/nap", "napimi"},
                   {"Növ.t. órák", "novtorak"}, {"Szün.kezdete", "szunkezd"}, {"Szün.vége", "szunveg"}};
    sz.fedlap = [](shell::ImpFajl& f, const BejUgyfel& u, const Date& bejdat) {
        f.szoveg("3496", u.nev);
        f.azonosito("3497", u.adoszam);
        f.azonosito("3495", u.adoazon);
        f.datum("3501", bejdat);
    };
    sz.lapsorok = [](shell::ImpFajl& f, int i, const BejSor& s, const BejDolgozo& d,
                     const std::optional<std::string>& ktjelleg) {
        using shell::szokereso;
        using shell::text::trim;
        lapazonosito(f, "3155", i, d.adoazon);
        lapazonosito(f, "3257", i, d.tajszam);
        lapszoveg(f, "3547", i, d.nev_v);
        // The name parts are picked by number: two fields are filled from `nev_k`, three each from
        // `lanynev` and `anyjaneve`.
        lapszoveg(f, "3548", i, szokereso(d.nev_k, 1));
        lapszoveg(f, "3556", i, szokereso(d.nev_k, 2));
        lapszoveg(f, "3519", i, szokereso(d.lanynev, 1));
        lapszoveg(f, "3520", i, szokereso(d.lanynev, 2));
        lapszoveg(f, "3521", i, szokereso(d.lanynev, 3));
        lapszoveg(f, "3268", i, szokereso(d.anyjaneve, 1));
        lapszoveg(f, "3552", i, szokereso(d.anyjaneve, 2));
        lapszoveg(f, "3558", i, szokereso(d.anyjaneve, 3));
        lapszoveg(f, "3171", i, d.szulhely);
        // The birth date and `valtdat` go out raw as yyyymmdd, while the other four dates on the
        // sheet go through `datum`; the two helpers are not interchangeable.
        lapnyers_datum(f, "3157", i, d.szulido);
        lapszoveg(f, "3202", i, s.bejjell);
        lapnyers_datum(f, "3440", i, s.valtdat);
        lapdatum(f, "3291", i, s.mvkezd);
        lapdatum(f, "3311", i, s.mvveg);
        lapdatum(f, "3307", i, s.szunkezd);
        lapdatum(f, "3309", i, s.szunveg);
        lapszoveg(f, "3442", i, s.fogljell);
        lapszam(f, "3302", i, s.hetimi);
        lapszam(f, "3560", i, s.napimi);
        lapszam(f, "3299", i, s.novtorak);
        lapszoveg(f, "3487", i, d.alkirsz);
        lapszoveg(f, "3488", i, d.alkvaros);
        lapszoveg(f, "3489", i, d.alkktnev);
        // A missing street-type table arrives as no value and is written as an empty text.
        lapszoveg(f, "3490", i, ktjelleg.value_or(""));
        // Trimmed before cutting, so leading blanks don't use up the limit: 6 characters here, 3
        // for the four fields after it.
        lapszoveg(f, "3491", i, eleje(trim(d.alkhsz), 6));
        lapszoveg(f, "3492", i, eleje(trim(d.alkep), 3));
        lapszoveg(f, "3493", i, eleje(trim(d.alklh), 3));
        lapszoveg(f, "3567", i, eleje(trim(d.alkem), 3));
        lapszoveg(f, "3568", i, eleje(trim(d.alkajto), 3));
    };
    sz.kerdes = "Kívánja az elkészült importfájlt automatikusan betölteni az ABEV programba?\r\r";
    sz.kerdes_cim = "Importálás az ABEV-be";
    // Sends `exportal` to `abevexport_listaval` instead of `abevexport`.
    sz.listafajl = true;
    return sz;
}

}  // namespace

const BejSzabaly& t1042e_szabaly() {
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const BejSzabaly sz = t1042e();
    return sz;
}
const BejSzabaly& t1041e_szabaly() {
    static const BejSzabaly sz = t1041e();
    return sz;
}

// Makes one row for each employee whose `alkmin` is "60" and whose type the form offers, keeping
// the order of `dolgozok`. The rest of the row comes from the employee's record, and only rows
// starting near `bejdat` are ticked.
std::vector<BejSor> bej_feltolt(const BejSzabaly& sz, const std::vector<BejDolgozo>& dolgozok, const Date& bejdat,
                                int ablak) {
    std::vector<BejSor> out;
    const int felso = sz.ablak ? ablak : 1;
    for (const BejDolgozo& d : dolgozok) {
        if (d.alkmin != "60" || !sz.kinal(d.alkmvtip)) continue;
        BejSor s;
        s.sorsz = d.sorsz;
        s.nev = d.nev;
        s.mvkezd = d.belepdat;
        s.mvveg = d.kilepdat;
        // The type becomes a two-digit code, 5 giving "05", the form in which `fogljell_ellenoriz`
        // compares it.
        s.fogljell = shell::strzero(Decimal(d.alkmvtip), 2);
        s.hetimi = d.alkmnap;
        s.napimi = d.alkmido;
        s.novtorak = d.alkomido;
        // With either date empty there is no difference to measure, so the row keeps the tick
        // `BejSor` starts with.
        if (!d.belepdat.is_empty() && !bejdat.is_empty()) {
            // Days from the declaration to the start of work. With `felso` 1 and a declaration on
            // 10 March, a start on the 10th or 11th is ticked (0 and 1), one on the 9th (-1) or
            // 12th (2) is not. Widening before the subtraction lets the result go negative
            // whatever integer type `julian` returns.
            const int64_t kul = int64_t(d.belepdat.julian()) - int64_t(bejdat.julian());
            s.nyomtat = kul >= 0 && kul <= felso;
        }
        out.push_back(std::move(s));
    }
    return out;
}

// Returns nothing when the value is good. The length is tested first, so an empty text is refused
// before `ertek[0]` is read, and "UT" is refused although both letters are allowed. The "U" handed
// back with the message is accepted by both forms.
std::optional<CellaHiba> bejjell_ellenoriz(const BejSzabaly& sz, const std::string& ertek) {
    if (ertek.size() == 1 && sz.bejjell_ertekek.find(ertek[0]) != std::string::npos) return std::nullopt;
    return CellaHiba{sz.bejjell_uzenet, "U"};
}

// Compares the whole text, so "6" is refused where "06" passes. The "06" returned with the message
// is in both forms' lists.
std::optional<CellaHiba> fogljell_ellenoriz(const BejSzabaly& sz, const std::string& ertek) {
    if (std::find(sz.fogljell_ertekek.begin(), sz.fogljell_ertekek.end(), ertek) != sz.fogljell_ertekek.end())
        return std::nullopt;
    return CellaHiba{sz.fogljell_uzenet, "06"};
}

// Builds the import file in memory from the ticked rows: first the sheet count and the client's
// cover, then one sheet per row. Employee and street type are looked up through the two functions
// passed in, so nothing here depends on open tables.
shell::ImpFajl bej_fajl(const BejSzabaly& sz, const std::vector<BejSor>& sorok, const BejUgyfel& u,
                        const Date& bejdat, const Date& ma, const std::function<const BejDolgozo*(int sorsz)>& dolgozo,
                        const std::function<std::optional<std::string>(const std::string& kod)>& ktjelleg) {
    int n = 0;
    // A tick adds 1 and no tick adds 0. The count is needed before any sheet is written, for the
    // constructor and for `d_lap`.
    for (const BejSor& s : sorok) n += s.nyomtat;
    shell::ImpFajl f(sz.ny_azon, 22 + 40 * n);
    f.d_lapok_szama(1);
    f.d_lap(1, sz.lap, n);
    f.info(shell::impinfo(u.nev, {sz.ny_azon, ma.to_string()}));
    sz.fedlap(f, u, bejdat);
    // Stands in for an employee the lookup doesn't find, so the row's own fields are still written
    // and the number of sheets still equals n.
    const BejDolgozo ures;
    int i = 0;
    for (const BejSor& s : sorok) {
        if (!s.nyomtat) continue;
        const BejDolgozo* d = dolgozo(s.sorsz);
        if (!d) d = &ures;
        // The number rises only for ticked rows, so sheets have no gaps: ticks on rows 2 and 5
        // become sheets 1 and 2, and the last number equals n.
        sz.lapsorok(f, ++i, s, *d, ktjelleg(d->alkktjell));
    }
    return f;
}

std::string bej_fajlnev(const BejSzabaly& sz, const std::string& aktazon, const Date& ma) {
    // A character a file name cannot hold, or one that would leave the folder, becomes "_".
    std::string n = shell::impfajlnev({aktazon, sz.ny_azon, ma.dtos()}, "imp");
    // Drops the last four characters, the length of ".imp", because `exportal` passes the
    // extension to the dialog separately.
    return n.substr(0, n.size() - 4);
}

// ---- the form ----

Result<std::unique_ptr<Bejelentes>> Bejelentes::open(const BejSzabaly& sz, const Kornyezet& k) {
    // Reads the employees, sorts them, then reads the client and creates the work table. A failure
    // at any step returns its error, and the unfinished form is freed by the `unique_ptr`.
    std::unique_ptr<Bejelentes> m(new Bejelentes(sz, k));
    auto nyit = [](const fs::path& p) -> Result<table::Cursor> {
        auto c = table::Cursor::open(p.string());
        // Keeps the kind of the error, so callers can still test it, and adds the file's name to
        // the text.
        if (!c) return Error(c.error().kind, "A(z) " + p.filename().string() + " tábla nem nyitható meg: " + c.error().message);
        return c;
    };
    auto a = nyit(k.ktar / "alkalm.dbf");
    if (!a) return a.error();
    VEXO_TRY(a->go_top());
    while (!a->eof()) {
        const table::Record r = a->record();
        BejDolgozo d;
        // Assigns only the `Person` part of `d`; the fields that `BejDolgozo` adds are filled one
        // by one after it.
        static_cast<payroll::Person&>(d) = payroll::person_from(r);
        d.alkmvtip = egesz(r, "alkmvtip");
        d.alkmnap = egesz(r, "alkmnap");
        d.alkmido = egesz(r, "alkmido");
        d.alkomido = egesz(r, "alkomido");
        d.alkirsz = table::trimmed_of(r, "alkirsz");
        d.alkvaros = table::trimmed_of(r, "alkvaros");
        d.alkktnev = table::trimmed_of(r, "alkktnev");
        // The street-type code is a number in the register, a text in the street-type table.
        d.alkktjell = table::trimmed_of(r, "alkktjell");
        // When the text reading is empty the number is used instead, 12 becoming "12". Zero counts
        // as no code and leaves the text empty.
        if (d.alkktjell.empty() && egesz(r, "alkktjell") > 0) d.alkktjell = std::to_string(egesz(r, "alkktjell"));
        d.alkhsz = table::trimmed_of(r, "alkhsz");
        d.alkep = table::trimmed_of(r, "alkep");
        d.alklh = table::trimmed_of(r, "alklh");
        d.alkem = table::trimmed_of(r, "alkem");
        d.alkajto = table::trimmed_of(r, "alkajto");
        m->dolgozok_.push_back(std::move(d));
        VEXO_TRY(a->skip());
    }
    // Sorted by Hungarian rules, since comparing bytes would put "Á" after "Z". The stable sort
    // keeps employees of the same name in table order.
    const Collation& hu = Collation::hungarian();
    std::stable_sort(m->dolgozok_.begin(), m->dolgozok_.end(),
                     [&](const BejDolgozo& x, const BejDolgozo& y) { return hu.compare(x.nev, y.nev) < 0; });

    // The current client: one the client table lacks is named, never registered with empty lines.
    shell::Workspace ws(*k.g);
    VEXO_TRY(shell::ugyfel_tablak(ws, k.adat, *k.g));
    // A missing or empty `conf` is no error: `aktazon_` then keeps its initial value, which is
    // used only in the suggested file name.
    if (table::Cursor* c = ws.cursor("conf"); c && !c->eof()) m->aktazon_ = table::trimmed_of(c->record(), "aktazon");
    auto u = shell::ugyfel_adatai(ws);
    if (!u) return u.error();
    // Copied into the form because the workspace it was read through ends with this function.
    m->ugyfel_ = {u->nev, u->adoszam, u->adoazon, u->kapcsolat, u->telefon};
    auto t = table::create_temp(k.munka.string(), m0708_mezok(sz.hetimi_jegy), {.durable = false});
    if (!t) return Error(t.error().kind, "Az M0708 munkatábla nem hozható létre: " + t.error().message);
    m->m0708_.emplace(std::move(*t));
    return m;
}

// Empties the work table and appends the rows in the order of `sorok_`, which gives row i the
// record number i + 1 that `ir` counts on.
Status Bejelentes::tabla_tolt() {
    table::Cursor& c = *m0708_;
    VEXO_TRY(table::zap(c));
    for (const BejSor& s : sorok_) VEXO_TRY(c.append(mezoi(s)));
    return c.go_top();
}

// Makes the rows afresh from the employees, so ticks and edits made before the call are lost.
Status Bejelentes::feltolt(const Date& bejdat, int ablak) {
    sorok_ = bej_feltolt(sz_, dolgozok_, bejdat, ablak);
    return tabla_tolt();
}

// Records are numbered from 1 and the vector from 0, so `sorok_[0]` is record 1. Callers must have
// checked i, and the cursor is left on the written record.
Status Bejelentes::ir(size_t i) {
    VEXO_TRY(m0708_->go_to(uint32_t(i + 1)));
    return m0708_->replace(mezoi(sorok_[i]));
}

Status Bejelentes::pipa(size_t i, bool be) {
    // An index past the end changes nothing and counts as success.
    if (i >= sorok_.size()) return {};
    sorok_[i].nyomtat = be;
    return ir(i);
}

Status Bejelentes::mind(bool be) {
    for (size_t i = 0; i < sorok_.size(); ++i) VEXO_TRY(pipa(i, be));
    // Each `pipa` moves the cursor to its record, so it is put back to the first one at the end.
    return m0708_->go_top();
}

// Replaces the whole row, so the caller passes a full copy and not just the changed field. The
// codes are not checked here; `bejjell_ellenoriz` and `fogljell_ellenoriz` are separate calls to
// make beforehand.
Status Bejelentes::modosit(size_t i, const BejSor& s) {
    if (i >= sorok_.size()) return {};
    sorok_[i] = s;
    return ir(i);
}

int Bejelentes::kijelolt_db() const {
    int n = 0;
    for (const BejSor& s : sorok_) n += s.nyomtat;
    return n;
}

// Joins the ticked rows with the employees' tax and social security numbers in a new temporary
// table, separate from `m0708_`, which the caller receives by move and owns. An employee who isn't
// found gives empty texts, not an error.
Result<table::Cursor> Bejelentes::nyomtatando() const {
    auto t = table::create_temp(k_.munka.string(),
                                {{"sorszam", 'N', 8}, {"nev", 'C', 40}, {"adoazon", 'C', 10}, {"taj", 'C', 9},
                                 {"bejjell", 'C', 1}, {"fogljell", 'C', 2}, {"mvkezd", 'D', 8},
                                 {"hetimi", 'N', sz_.hetimi_jegy}},
                                {.durable = false});
    if (!t) return t.error();
    for (const BejSor& s : sorok_) {
        if (!s.nyomtat) continue;
        const BejDolgozo* d = nullptr;
        for (const BejDolgozo& x : dolgozok_)
            if (x.sorsz == s.sorsz) d = &x;
        VEXO_TRY(t->append({{"sorszam", Value(Decimal(s.sorsz))},
                            {"nev", Value(d ? d->nev : std::string())},
                            {"adoazon", Value(d ? d->adoazon : std::string())},
                            {"taj", Value(d ? d->tajszam : std::string())},
                            {"bejjell", Value(s.bejjell)},
                            {"fogljell", Value(s.fogljell)},
                            {"mvkezd", Value(s.mvkezd)},
                            {"hetimi", Value(Decimal(s.hetimi))}}));
    }
    // Appending leaves the cursor away from the start, so it is set to the first record for
    // whoever reads the table.
    VEXO_TRY(t->go_top());
    return t;
}

shell::ImpFajl Bejelentes::fajl(const Date& bejdat) const {
    // Looked up once here and not for every sheet.
    const bool van_ktj = exists_nocase((k_.adat / "ktjelleg.dbf").string());
    return bej_fajl(
        sz_, sorok_, ugyfel_, bejdat, k_.ma,
        [&](int sorsz) -> const BejDolgozo* {
            for (const BejDolgozo& d : dolgozok_)
                if (d.sorsz == sorsz) return &d;
            return nullptr;
        },
        [&](const std::string& kod) -> std::optional<std::string> {
            // No value means the street-type table is absent; an empty text means it is there but
            // gave nothing for the code.
            if (!van_ktj) return std::nullopt;
            return shell::ktjelleg(k_.adat, kod).value_or("");
        });
}

// Checks that something is ticked and the client can be read before asking for a file name, so a
// run that can't succeed asks for nothing. Failures in these checks and in writing are both shown
// and returned.
Status Bejelentes::exportal(const Date& bejdat, shell::FileDialog& dialog, shell::Prompter& prompter,
                            const shell::AbevBeallitas& abev) const {
    if (kijelolt_db() == 0) {
        prompter.message(shell::Ikon::Figyelmeztetes, shell::kCimHiba, kNincsExport);
        return Error(ErrorKind::NotFound, kNincsExport);
    }
    // The client still there: one another user deleted since the form opened is named, and
    // nothing is asked or written.
    if (auto u = shell::ugyfel_adatok(k_.adat, *k_.g); !u) {
        prompter.message(shell::Ikon::Hiba, shell::kCimHiba, u.error().message);
        return u.error();
    }
    auto path = dialog.save("File neve:", bej_fajlnev(sz_, aktazon_, k_.ma), "imp");
    // Closing the file dialog or giving no name returns `Cancelled` with no message, and nothing
    // has been written yet.
    if (!path || path->empty()) return Error(ErrorKind::Cancelled, "");
    const std::string p = shell::text::trim(*path);
    if (Status st = fajl(bejdat).ment(p); !st) {
        prompter.message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
        return st;
    }
    // Declining is a success, because the file has already been saved; only loading it into the
    // other program is skipped.
    if (!prompter.question(shell::Ikon::Kerdes, sz_.kerdes_cim, sz_.kerdes, true)) return {};
    return sz_.listafajl ? shell::abevexport_listaval(p, false, abev, prompter)
                         : shell::abevexport(p, false, true, abev, prompter);
}

}  // namespace vexo::benefits::casual
