/*
 * Turns the rows of the yearly tables into the fixed-width data files of the 2004 and 2005 returns
 * K30, K32 and K78, and works out a record count from such a file's size. The layouts come first:
 * fajlkeszlet() lists a return's files, each with its record kind and, for sheets and periods, its
 * row stems. The usual path is rekordtablak_keszit() to make the tables, rekordok_olvas() to load
 * one, keszit() to build the files in memory and adatszolg_ir() to put them in the folder. Since
 * keszit() touches no disk, bad data stops the run before the folder changes. Field order and
 * widths are the file format itself, so a change to them must agree with the lengths kept in
 * Fajlok.
 */
#include "taxforms/adatszolg.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "platform/core/codepage.h"
#include "platform/core/syserror.h"
#include "platform/core/wholefile.h"
#include "platform/swap/swap.h"
#include "platform/table/structure.h"
#include "taxforms/bevstr.h"
#include "taxforms/urlaprekord.h"
#include "shell/helpers.h"
#include "shell/impfajl.h"
#include "shell/mappazar.h"

namespace vexo::taxforms::adatszolg {

using shell::text::to_u32;
using shell::text::to_utf8;
using shell::text::trim;

namespace {

Mezo sz(std::string n, int w) { return {std::move(n), w, Kodolas::Szoveg}; }
// Most amounts are 11 digits wide, hence the default; the narrower number fields name their width.
Mezo nu(std::string n, int w = 11) { return {std::move(n), w, Kodolas::Szam}; }
void szamok(std::vector<Mezo>& m, std::initializer_list<const char*> nevek) {
    for (const char* n : nevek) m.push_back(nu(n));
}

// What the files of 2004 and 2005 differ in, one record a year.
struct Fajlok {
    int ev;
    const char* ketjegy;  // "04", "05": the start of the record kinds' labels and of the files' names
    // A length counts the label, the fields and the closing CR LF, and rekord_ir() refuses a
    // record that differs from it. K30 shows how the flags and lengths hang together: 2004 adds 8
    // for the birth date, 2 + 3 * 11 for row f024 and 11 for f050b, 54 in all, and 1256 - 1202 =
    // 54.
    int k30_hossz, k32_hossz, k32_ab_hossz, k32_c_hossz, idoszak_hossz;  // the records' lengths
    bool k30_tobb;  // K30's birth date, row f024 and f050b (2004)
    bool utlevel;   // the passport number in K32's head and in the sheets' heads (2004)
    bool k32_i;     // column "i" of K32's sheets A and B (2005)
    bool k78;       // the return K78 (2005)
};

// Gives nullptr for a year without files, which the public functions turn into an empty list. The
// table is static, so the pointer stays valid after the return.
const Fajlok* fajlok_of(int ev) {
    static const Fajlok v[] = {{2004, "04", 1256, 111, 148, 126, 94, true, true, false, false},
                               {2005, "05", 1202, 100, 138, 115, 83, false, false, true, true}};
    for (const Fajlok& f : v)
        if (f.ev == ev) return &f;
    return nullptr;
}

// The year's record; a year that is neither takes 2005's, as the record kinds' makers below are
// only asked for those two.
const Fajlok& fajlok(int ev) {
    const Fajlok* f = fajlok_of(ev);
    return f ? *f : *fajlok_of(2005);
}

// K30: the 2005 record; 2004 adds the birth date, the `f024` row and `f050b`.
Rekordfajta k30(int ev) {
    const Fajlok& f = fajlok(ev);
    const bool tobb = f.k30_tobb;
    Rekordfajta r{std::string(f.ketjegy) + "K30 ", f.k30_hossz, {}};
    auto& m = r.mezok;
    // The order of the pushes from here on is the order of the columns in the file. A field with
    // an empty name is not looked up in the data: rekord_ir() fills it with a running count.
    m = {sz("fmadoszam", 11), {"", 6, Kodolas::Szamlalo}, sz("fjelleg", 1), sz("femadoszam", 11), sz("fdnev", 30),
         sz("fdadoazon", 11)};
    if (tobb) m.push_back({"fszuldat", 8, Kodolas::DatumPotolt});
    m.push_back(sz("fdallamp", 25));
    szamok(m, {"f001d", "f002b", "f002c", "f002d", "f003b", "f003c", "f003d", "f004d", "f005d", "f006b", "f006c",
               "f006d"});
    m.push_back(nu("f007a", 2));
    szamok(m, {"f007d", "f008b", "f008c", "f008d", "f009b", "f009c", "f009d", "f010d", "f011d", "f012b", "f012c",
               "f012d", "f013d", "f014a", "f014d", "f015a", "f015d", "f016b", "f017b", "f018b", "f019b", "f020b",
               "f020c", "f020d", "f021b", "f021c", "f021d", "f022b", "f022c", "f022d", "f023b", "f023c", "f023d"});
    if (tobb) {
        m.push_back(nu("f024a", 2));
        szamok(m, {"f024b", "f024c", "f024d"});
    }
    szamok(m, {"f025b", "f025c", "f025d", "f026b", "f026c", "f026d", "f027b"});
    m.push_back(sz("f028a", 20));
    szamok(m, {"f028b", "f028c", "f029b", "f029c", "f029d", "f030b", "f031a", "f031b", "f031c", "f031d", "f032a",
               "f032b", "f032c", "f032d", "f033a", "f033b", "f033c", "f033d", "f034a", "f034b", "f034c", "f034d",
               "f035a", "f035b", "f035c", "f035d"});
    m.push_back({"f036b", 8, Kodolas::DatumPotolt});
    m.push_back(nu("f037b"));
    m.push_back(nu("f038b", 2));
    szamok(m, {"f039b", "f040b", "f041b", "f042b", "f043b", "f044b", "f045b", "f046b"});
    m.push_back({"f047b", 1, Kodolas::Kod});
    m.push_back(nu("f048b", 2));
    m.push_back(nu("f049b"));
    if (tobb) m.push_back(nu("f050b"));
    // Gives f051a1, f051a2, f051b1 and so on to f051l2: 24 fields of 4 characters, the two of one
    // letter side by side.
    for (char c = 'a'; c <= 'l'; ++c)
        for (char p : {'1', '2'}) m.push_back({std::string("f051") + c + p, 4, Kodolas::HoNap});
    return r;
}

// The head shared by the main records of K32 and K78: tax number, count, nature, predecessor.
std::vector<Mezo> fo_fej() {
    return {sz("fmadoszam", 11), {"", 6, Kodolas::Szamlalo}, sz("fjelleg", 1), sz("femadoszam", 11)};
}

Rekordfajta k32(int ev) {
    const Fajlok& f = fajlok(ev);
    // The 2005 length adds up as 6 for the label, 29 for the shared head, 30 + 11 for name and
    // number, 2 * 11 for the amounts and 2 for the line end: 100. The passport number makes it 111
    // in 2004.
    Rekordfajta r{std::string(f.ketjegy) + "K32 ", f.k32_hossz, fo_fej()};
    r.mezok.push_back(sz("fdnev", 30));
    r.mezok.push_back(sz("fdadoszam", 11));
    if (f.utlevel) r.mezok.push_back(sz("fdutlevel", 11));
    r.mezok.push_back(nu("f1001a"));
    r.mezok.push_back(nu("f1002a"));
    return r;
}

// The head of every sheet and period record: tax number, the file's count, name, tax
// identifier, (2004: passport), the main count and the row number.
std::vector<Mezo> lap_fej(int ev) {
    std::vector<Mezo> m{sz("fmadoszam", 11), {"", 6, Kodolas::Szamlalo}, sz("fdnev", 30), sz("fdadoszam", 11)};
    if (fajlok(ev).utlevel) m.push_back(sz("fdutlevel", 11));
    m.push_back({"", 6, Kodolas::FoSzamlalo});
    m.push_back({"", 3, Kodolas::Sorszam});
    return m;
}

// Sheets A and B ('A', 'B') or C ('C') of K32.
Rekordfajta k32_lap(int ev, char lap) {
    // The sheet's letter stands between year and return in the label, as in "04AK32", while the
    // main record's label ends in a blank, "04K32 ". Both are six characters long.
    const Fajlok& f = fajlok(ev);
    const bool c = lap == 'C';
    Rekordfajta r{std::string(f.ketjegy) + lap + "K32", c ? f.k32_c_hossz : f.k32_ab_hossz, lap_fej(ev)};
    auto& m = r.mezok;
    // The "#" stands for a row stem. One layout thus serves all rows of a sheet: with the stem
    // "f2001", terv() makes "f2001a" of "#a".
    m.push_back({"#a", 8, Kodolas::Datum});
    m.push_back({"#b", 8, Kodolas::Datum});
    m.push_back(sz("#c", 1));
    m.push_back(nu("#d"));
    m.push_back(nu("#e"));
    if (!c) {
        // Column "i" goes before "f" and "g", and "h" comes last, so the file's order is not that
        // of the letters.
        if (f.k32_i) m.push_back({"#i", 1, Kodolas::Kod});
        m.push_back(nu("#f"));
        m.push_back(nu("#g"));
    }
    m.push_back({"#h", 1, Kodolas::Kod});
    return r;
}

// Sheet D of K32 and the K78 periods: from and to, their first four characters.
Rekordfajta idoszak(int ev, std::string cimke) {
    Rekordfajta r{std::move(cimke), fajlok(ev).idoszak_hossz, lap_fej(ev)};
    // Only four characters of each end are written; mezo_kodol() cuts a longer text to the field's
    // width.
    r.mezok.push_back(sz("#a", 4));
    r.mezok.push_back(sz("#b", 4));
    return r;
}

// The label and the length are fixed because fajlkeszlet() offers this return for 2005 alone. The
// length is 6 + 29 + 71 + 55 + 3 + 2 = 166.
Rekordfajta k78() {
    Rekordfajta r{"05K78 ", 166, fo_fej()};
    r.mezok.push_back(sz("fdnev", 30));
    r.mezok.push_back(sz("fdszulnev", 30));
    r.mezok.push_back(sz("fdadoszam", 11));
    szamok(r.mezok, {"f2001f", "f2002f", "f2003f", "f2004f", "f2005f"});
    r.mezok.push_back(nu("f2006f", 3));
    return r;
}

// Numbers the rows from 1 with two digits: "f50" and 10 give "f5001" to "f5010". The padding
// covers one leading zero, so a row count must stay below 100.
std::vector<std::string> tovek(const char* elotag, int db) {
    std::vector<std::string> v;
    for (int i = 1; i <= db; ++i) v.push_back(elotag + std::string(i < 10 ? "0" : "") + std::to_string(i));
    return v;
}

// Decides whether an end of a row's period is given. A missing field, a null, an empty date and a
// blank text are not; a value of another type counts as soon as it is not null, so a numeric 0 is
// filled.
bool kitoltott(const Value* v) {
    if (!v) return false;
    if (v->type() == ValueType::Date) return !v->date().is_empty();
    if (v->is_text()) return !trim(v->text()).empty();
    return !v->is_null();
}

// The names are matched exactly, so the layouts' lower-case names rely on rekordok_olvas()
// lower-casing the table's. The pointer leads into the record and is good only while that record
// lives.
const Value* keres(const Rekord& r, std::string_view nev) {
    auto it = r.find(nev);
    return it == r.end() ? nullptr : &it->second;
}

std::string szoveg_of(const Value& v) {
    if (v.is_text()) return v.text();
    if (v.is_null()) return {};
    if (v.type() == ValueType::Date) return v.date().dtos();
    if (v.is_numeric()) return shell::estr(v.as_decimal());
    return v.debug_string();
}

// Pads on the left only: "7" in width 3 becomes "007", and a text already longer than w comes back
// whole, so callers check the width first.
std::string nulla(std::string_view s, int w) {
    std::string out;
    if (int(s.size()) < w) out.assign(size_t(w) - s.size(), '0');
    return out + std::string(s);
}

}  // namespace

// The main record's file has to be the first entry, with no row stems: keszit() takes entry 0 as
// the file that gets one line per record and the rest as files of optional rows. An empty list
// means that the year has no such return.
std::vector<Fajlfajta> fajlkeszlet(int ev, Bevallas b) {
    const Fajlok* fk = fajlok_of(ev);
    if (!fk) return {};
    const std::string e = fk->ketjegy;
    switch (b) {
    case Bevallas::K30:
        return {{e + "k30_0", k30(ev), {}}};
    case Bevallas::K32:
        return {{e + "k32_0", k32(ev), {}},
                {e + "k32xa_0", k32_lap(ev, 'A'), tovek("f20", 3)},
                {e + "k32xb_0", k32_lap(ev, 'B'), tovek("f30", 2)},
                {e + "k32xc_0", k32_lap(ev, 'C'), tovek("f40", 2)},
                {e + "k32xd_0", idoszak(ev, e + "DK32"), tovek("f50", 10)}};
    case Bevallas::K78:
        if (!fk->k78) return {};
        return {{"05k78_0", k78(), {}}, {"05k78xa_0", idoszak(ev, "05AK78"), tovek("f50", 10)}};
    }
    return {};
}

std::vector<Rekordfajta> rekordfajtak() {
    std::vector<Rekordfajta> v;
    for (int ev : {2004, 2005})
        for (Bevallas b : {Bevallas::K30, Bevallas::K32, Bevallas::K78})
            for (Fajlfajta& f : fajlkeszlet(ev, b)) v.push_back(std::move(f.rekord));
    return v;
}

namespace {

// The text in code page 852, or an error naming the first character the code page lacks: the
// file is not written with a "?" in its place.
Result<std::string> cp852(const std::u32string& s) {
    // The whole text is tried first; the search character by character runs only after a failure,
    // to name the culprit in the message.
    if (auto b = from_utf8(to_utf8(s), CodePage::Cp852, false)) return *b;
    for (char32_t c : s)
        if (!from_utf8(to_utf8(std::u32string(1, c)), CodePage::Cp852, false))
            return Error(ErrorKind::Invalid, "a(z) \"" + to_utf8(std::u32string(1, c)) +
                                                 "\" karakter nem írható a 852-es kódlapú fájlba; javítsa az adatot");
    return Error(ErrorKind::Invalid, "a szöveg nem írható a 852-es kódlapú fájlba; javítsa az adatot");
}

}  // namespace

// Encodes one value to exactly w bytes or returns an error. Text is cut to fit, but a number or a
// count is never cut, as the lost digits would give a different amount.
Result<std::string> mezo_kodol(const Value& v, int w, Kodolas k) {
    switch (k) {
    case Kodolas::Szoveg: {
        std::u32string s = to_u32(shell::szokozzel(szoveg_of(v)));
        // The cut is made on code points, before the conversion, so that a letter of several UTF-8
        // bytes is neither split nor counted more than once.
        if (int(s.size()) > w) s.resize(size_t(w));
        s.append(size_t(w) - s.size(), U' ');
        auto b = cp852(s);
        if (!b) return b.error();
        std::string out = *b;
        out.resize(size_t(w), ' ');  // one byte a character: a guard only
        return out;
    }
    case Kodolas::Szam: {
        // A text is read as a number, and one that cannot be read, like an empty or null value, is
        // written as 0. Fractions are rounded to a whole number.
        Decimal d = v.is_numeric() ? v.as_decimal()
                                   : Decimal::parse(trim(szoveg_of(v))).value_or(Decimal(0));
        if (!d.is_valid()) d = Decimal(0);
        auto n = d.round(0).to_int64();
        if (!n) return Error(ErrorKind::Overflow, "túl nagy szám");
        const bool neg = *n < 0;
        std::string jegyek = std::to_string(neg ? -*n : *n);
        if (int(jegyek.size()) + (neg ? 1 : 0) > w)
            return Error(ErrorKind::Overflow, "a(z) " + std::to_string(*n) + " érték nem fér el " +
                                                  std::to_string(w) + " jegyen");
        // The minus sign stands right before the digits, after the zeros, and uses one place of
        // the width: -42 in width 6 gives "000-42".
        return std::string(size_t(w) - jegyek.size() - (neg ? 1 : 0), '0') + (neg ? "-" : "") + jegyek;
    }
    case Kodolas::Datum:
    case Kodolas::DatumPotolt: {
        std::string s;
        if (v.type() == ValueType::Date) s = v.date().is_empty() ? "" : v.date().dtos();
        else s = trim(szoveg_of(v));
        // Both date kinds are written alike: no date gives all zeros, anything else is cut or
        // filled with blanks to the width.
        if (s.empty()) return std::string(size_t(w), '0');
        s.resize(size_t(w), ' ');
        return s;
    }
    case Kodolas::Kod: {
        std::u32string s = to_u32(trim(szoveg_of(v)));
        // No code is written as zeros, not as a blank; of a longer code only the first character
        // goes into the file.
        if (s.empty()) return nulla("", w);
        auto b = cp852(s.substr(0, 1));
        if (!b) return b.error();
        std::string out = *b;
        out.resize(size_t(w), ' ');
        return out;
    }
    case Kodolas::HoNap: {
        std::string s = trim(szoveg_of(v));
        if (int(s.size()) > w) s.resize(size_t(w));
        // Filled with zeros on the right, unlike the numbers: "03" becomes "0300", and an empty
        // value "0000".
        s.append(size_t(w) - s.size(), '0');
        auto b = cp852(to_u32(s));
        if (!b) return b.error();
        std::string out = *b;
        out.resize(size_t(w), '0');
        return out;
    }
    case Kodolas::Szamlalo:
    case Kodolas::FoSzamlalo:
    case Kodolas::Sorszam: {
        std::string s = szoveg_of(v);
        if (int(s.size()) > w) return Error(ErrorKind::Overflow, "a sorszám nem fér el " + std::to_string(w) + " jegyen");
        return nulla(s, w);
    }
    }
    return std::string();
}

namespace {

// A record kind made ready for one row stem: each field's name as the records hold it, so that
// writing a record looks its fields up without building a name.
struct Terv {
    // Points into the caller's list of kinds, so that list must outlive the plan and must not grow
    // or move while records are written.
    const Rekordfajta* r = nullptr;
    std::vector<std::string> nevek;  // by field, "" for the counts and the row number
};
Terv terv(const Rekordfajta& r, std::string_view tove) {
    Terv t{&r, {}};
    for (const Mezo& m : r.mezok) {
        std::string nev = m.nev;
        // Names without the "#" stay as they are. A sheet row therefore takes its head, such as
        // fmadoszam, from the same record as its own columns.
        if (!nev.empty() && nev[0] == '#') nev = std::string(tove) + nev.substr(1);
        t.nevek.push_back(std::move(nev));
    }
    return t;
}

// Plain letters without a control character: copied as they are.
bool ascii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x7F || c < 0x20) return false;
    return true;
}

// One field appended to the record: the common cases (a plain-letter text, a whole number, a
// count) directly, every other as mezo_kodol() encodes it.
Status kodol_ide(std::string& out, const Value& v, int w, Kodolas k) {
    // These shortcuts must give the same bytes as mezo_kodol(). Here that holds because the
    // characters ascii() lets through have the same single byte in UTF-8 and in code page 852, so
    // bytes can be counted as characters.
    if (k == Kodolas::Szoveg && v.is_text() && ascii(v.text())) {
        const std::string& t = v.text();
        const size_t n = std::min(t.size(), size_t(w));
        out.append(t, 0, n);
        out.append(size_t(w) - n, ' ');
        return {};
    }
    // A null number leaves n at 0 and fills the field with zeros. A number held as text does not
    // come in here, since mezo_kodol() has to parse it.
    if ((k == Kodolas::Szam && (v.is_numeric() || v.is_null())) || k == Kodolas::Szamlalo ||
        k == Kodolas::FoSzamlalo || k == Kodolas::Sorszam) {
        int64_t n = 0;
        if (v.is_numeric()) {
            auto i = v.as_decimal().round(0).to_int64();
            if (!i) return Error(ErrorKind::Overflow, "túl nagy szám");
            n = *i;
        }
        char buf[24];
        const bool neg = n < 0;
        const auto r = std::to_chars(buf, buf + sizeof buf, neg ? -n : n);
        const size_t hossz = size_t(r.ptr - buf) + (neg ? 1 : 0);
        if (int(hossz) > w) {
            if (k != Kodolas::Szam)
                return Error(ErrorKind::Overflow, "a sorszám nem fér el " + std::to_string(w) + " jegyen");
            return Error(ErrorKind::Overflow, "a(z) " + std::to_string(n) + " érték nem fér el " + std::to_string(w) +
                                                  " jegyen");
        }
        out.append(size_t(w) - hossz, '0');
        if (neg) out += '-';
        out.append(buf, r.ptr);
        return {};
    }
    auto e = mezo_kodol(v, w, k);
    if (!e) return e.error();
    out += *e;
    return {};
}

// One record of a made-ready kind: the counts and row number fill theirs.
Status rekord_ir(std::string& out, const Terv& t, const Rekord& rek, long long szaml, long long foszaml, int sor,
                 long long rekordsor) {
    const Rekordfajta& r = *t.r;
    // Records are appended to the file's text, so the length check at the end has to measure from
    // this point. After an error a partial record stays in `out`, and the caller must drop the
    // whole text.
    const size_t kezd = out.size();
    out += r.cimke;
    // Stands in for a field the record does not have, so a missing field is written like a null
    // one: blanks for a text, zeros for a number, a date or a code.
    static const Value ures;
    for (size_t i = 0; i < r.mezok.size(); ++i) {
        const Mezo& m = r.mezok[i];
        Value szam;
        const Value* v = &ures;
        switch (m.kod) {
        case Kodolas::Szamlalo: szam = Value(int64_t(szaml)); v = &szam; break;
        case Kodolas::FoSzamlalo: szam = Value(int64_t(foszaml)); v = &szam; break;
        case Kodolas::Sorszam: szam = Value(int64_t(sor)); v = &szam; break;
        default:
            if (const Value* p = keres(rek, t.nevek[i])) v = p;
        }
        Status st = kodol_ide(out, *v, m.szel, m.kod);
        if (!st.ok())
            return Error(st.error().kind, "A(z) " + std::to_string(rekordsor) + ". rekord " + t.nevek[i] + " mezője: " +
                                              st.error().message);
    }
    out += "\r\n";
    // Catches a layout whose widths no longer add up to the stated length. Such a file would shift
    // the columns, and rekordszam() could not count its records.
    if (out.size() - kezd != size_t(r.hossz))
        return Error(ErrorKind::Invalid, "A(z) " + r.cimke + " rekord hossza hibás.");
    return {};
}

}  // namespace

// Builds the contents of all files of a return in memory. The first error ends the run with no
// files at all, and its message gives the record's place in the input, counted from 1.
Result<std::vector<Fajl>> keszit(int ev, Bevallas b, const std::vector<Rekord>& rekordok) {
    std::vector<Fajlfajta> fajtak = fajlkeszlet(ev, b);
    if (fajtak.empty()) return Error(ErrorKind::Invalid, "Ebben az évben nincs ilyen adatszolgáltatás.");
    if (rekordok.empty())
        return Error(ErrorKind::NotFound, "Nincs rögzített adat, az adatszolgáltatás nem készült el.");
    std::string adoszam;
    if (const Value* v = keres(rekordok.front(), "fmadoszam")) adoszam = szoveg_of(*v);
    // The tax number's first 8 characters name the files: only digits, so that no name leaves
    // the chosen folder or hides in it.
    const bool szamjegyek = adoszam.size() >= 8 && std::all_of(adoszam.begin(), adoszam.begin() + 8, [](char c) {
                                return c >= '0' && c <= '9';
                            });
    if (!szamjegyek)
        return Error(ErrorKind::Invalid, "Az első rekord munkáltatói adószáma (fmadoszam: \"" +
                                             shell::szokozzel(shell::text::trim(adoszam)) +
                                             "\") nem 8 számjeggyel kezdődik, pedig az első 8 számjegye adja az "
                                             "adatszolgáltatás fájljainak nevét. Javítsa az adószámot! A fájlok nem "
                                             "készültek el.");
    // The file's name is these digits, a dot and the kind's ending: "12345678" and the 2005 K30
    // give "12345678.05k30_0". Only the first record's number is used, though each record writes
    // its own.
    const std::string elotag = adoszam.substr(0, 8) + ".";

    // Each kind made ready once: the main record, and every row stem of a sheet or period file.
    const Terv fo = terv(fajtak[0].rekord, "");
    struct SorTerv {
        std::string tol, ig;  // the fields whose both being filled writes the row
        Terv t;
    };
    std::vector<std::vector<SorTerv>> sorterv(fajtak.size());
    for (size_t j = 1; j < fajtak.size(); ++j)
        for (const std::string& tove : fajtak[j].sorok)
            sorterv[j].push_back({tove + "a", tove + "b", terv(fajtak[j].rekord, tove)});

    std::vector<Fajl> fajlok;
    for (const Fajlfajta& f : fajtak) fajlok.push_back({elotag + f.kiterj, {}});
    fajlok[0].tartalom.reserve(rekordok.size() * size_t(fajtak[0].rekord.hossz));
    // One running count per file, starting at 1 and carried on from record to record.
    std::vector<long long> szaml(fajtak.size(), 1);
    for (size_t i = 0; i < rekordok.size(); ++i) {
        const Rekord& r = rekordok[i];
        // The main record's count is repeated in its sheet and period rows, which ties them to it.
        const long long foszam = szaml[0];
        VEXO_TRY(rekord_ir(fajlok[0].tartalom, fo, r, foszam, foszam, 0, (long long)i + 1));
        for (size_t j = 1; j < fajtak.size(); ++j) {
            for (size_t s = 0; s < sorterv[j].size(); ++s) {
                const SorTerv& st = sorterv[j][s];
                // A row is written only when both ends of its period are filled; one end alone
                // leaves it out, whatever its other columns hold.
                if (!kitoltott(keres(r, st.tol)) || !kitoltott(keres(r, st.ig))) continue;
                // The row number is the row's place on the sheet, not among the rows written. If
                // f2001 and f2003 are filled and f2002 is not, the row numbers are 1 and 3 while
                // the file's count runs on without a gap.
                VEXO_TRY(rekord_ir(fajlok[j].tartalom, st.t, r, szaml[j], foszam, int(s) + 1,
                                   (long long)i + 1));
                ++szaml[j];
            }
        }
        ++szaml[0];
    }
    return fajlok;
}

std::vector<Rekordtabla> rekordtablak(int ev) {
    const Fajlok* f = fajlok_of(ev);
    if (!f) return {};
    const std::string e = std::to_string(ev);
    // Both years' K30 and K32 tables are made from the 2004 field lists; only the file names and
    // titles carry the year.
    std::vector<Rekordtabla> v = {{Bevallas::K30, e + "k30.dbf", "k302004", e + "K30"},
                                  {Bevallas::K32, e + "k32.dbf", "k322004", e + "K32"}};
    if (f->k78) v.push_back({Bevallas::K78, e + "k78.dbf", "k782005", e + "K78"});
    return v;
}

Status rekordtablak_keszit(const std::filesystem::path& ktar, table::Cursor& bevstr, int ev,
                           const shell::LockNotes* jegyzetek) {
    // A K30 table another user holds is told after the other tables are made.
    Status foglalt;
    for (const Rekordtabla& t : rekordtablak(ev)) {
        const std::filesystem::path p = ktar / t.fajl;
        // Asked before the table is made, as afterwards an old table could not be told from a new
        // one, and only an old one may need its column changed.
        const bool volt = std::filesystem::exists(p);
        auto sorok = mezok(bevstr, t.tipus, Egyezes::Pontos);
        if (!sorok) return sorok.error();
        if (sorok->empty())
            return Error(ErrorKind::NotFound, "Hiányzik a(z) " + t.tipus + " nyomtatvány mezőszótára (bevstr).");
        auto letrejott = tartos_tabla(p, *sorok, false);
        if (!letrejott) return letrejott.error();
        if (!volt || t.bevallas != Bevallas::K30) continue;
        // The tax identifier of an older K30 table holds eleven characters.
        {
            // A read-only look comes first, so that exclusive use is asked for only when the
            // column has to change. The inner block ends this cursor's life before the table is
            // opened again below.
            auto c = table::Cursor::open(p.string(), table::OpenMode::ReadOnly);
            if (!c) return c.error();
            const int i = c->field_index("fdadoazon");
            if (i >= 0) {
                const table::Field& f = c->schema().field(i);
                if (f.type == 'C' && f.width == 11) continue;
            }
        }
        auto c = table::Cursor::open(p.string(), table::OpenMode::Exclusive);
        if (!c) {
            // Only a lock is put off to the end of the loop; another failure to open ends the run
            // at once.
            if (c.error().kind != ErrorKind::Locked) return c.error();
            const std::vector<shell::LockNote> kik =
                jegyzetek ? jegyzetek->open_holders(p) : std::vector<shell::LockNote>();
            foglalt = Error(ErrorKind::Locked, "A(z) " + t.fajl + " táblát " +
                                                   (kik.empty() ? "más felhasználó" : "jelenleg " + shell::holders_text(kik)) +
                                                   " használja, az adóazonosító mezője most nem bővíthető.");
            continue;
        }
        if (c->field_index("fdadoazon") >= 0) VEXO_TRY(table::alter_column(*c, "fdadoazon", {"fdadoazon", 'C', 11}));
    }
    return foglalt;
}

// Loads the whole table into memory, keyed by lower-case field name. One unreadable field fails
// the whole read, so no return is built from part of a table.
Result<std::vector<Rekord>> rekordok_olvas(table::Cursor& c) {
    std::vector<Rekord> v;
    const table::Schema& sch = c.schema();
    std::vector<std::string> nevek;
    for (int i = 0; i < sch.field_count(); ++i) nevek.push_back(shell::text::lower_ascii(sch.field(i).name));
    VEXO_TRY(c.go_top());
    while (!c.eof()) {
        Rekord r;
        for (int i = 0; i < int(nevek.size()); ++i) {
            auto x = c.get(i);
            if (!x) return Error(x.error().kind, "Sérült tábla: " + c.path() + "\n" + x.error().message);
            r.emplace(nevek[size_t(i)], std::move(*x));
        }
        v.push_back(std::move(r));
        VEXO_TRY(c.skip());
    }
    return v;
}

namespace {
Status keszlet_ir(const std::filesystem::path& mappa, const std::vector<Fajl>& fajlok);
}  // namespace

Status adatszolg_ir(const std::filesystem::path& mappa, const std::vector<Fajl>& fajlok) {
    // One run at a time in the folder: two runs renaming their files in turn would leave files
    // of both sets.
    return shell::mappa_zarva(mappa, [&] { return keszlet_ir(mappa, fajlok); });
}

namespace {
Status keszlet_ir(const std::filesystem::path& mappa, const std::vector<Fajl>& fajlok) {
    // The set replaces the folder's earlier one all or nothing (platform/swap): every file is
    // written under a work name first and the set is put in place by one journal, which the next
    // run finishes when this one is killed on the way. A failure leaves the earlier set.
    (void)swap::recover(mappa);
    auto s = swap::FileSwap::begin(mappa);
    if (!s)
        return Error(s.error().kind, "Az adatszolgáltatás fájlja nem készült el: " +
                                         (fajlok.empty() ? mappa.string() : fajlok.front().nev) + "\n" +
                                         s.error().message);
    for (const Fajl& f : fajlok) {
        const std::string cel = (mappa / f.nev).string();
        std::error_code ec;
        Status st;
        if (std::filesystem::is_directory(cel, ec))
            st = os_error(ErrorKind::Io, "A(z) " + cel + " fájl nem írható", EISDIR);
        // From here each step runs only if those before it succeeded, so `st` keeps the first
        // error. The contents go to the work name that staged() gives, and put_file() enters the
        // final name into the set.
        auto hova = st.ok() ? s->staged(cel) : Result<std::string>(st.error());
        if (!hova) st = hova.error();
        if (st.ok()) st = write_whole_file(*hova, f.tartalom);
        if (st.ok()) st = s->put_file(cel);
        if (!st.ok())
            return Error(st.error().kind, "Az adatszolgáltatás fájlja nem készült el: " + f.nev + "\n" +
                                              s->for_user(st.error()).message);
    }
    // A failed commit can mean two things, and committed() tells them apart: the new files are in
    // place but the disk did not confirm them, or the earlier ones are still there. The user has
    // to be told which set the folder holds.
    if (Status st = s->commit(); !st.ok())
        return Error(st.error().kind, std::string(s->committed() ? "Az adatszolgáltatás fájljai elkészültek, de a lemez nem igazolta:\n"
                                                                 : "Az adatszolgáltatás fájljai nem készültek el, a mappában a korábbiak maradtak:\n") +
                                          s->for_user(st.error()).message);
    return {};
}
}  // namespace

// Expects a bare file name, as the ending is taken from the first dot on and compared exactly,
// case included. An unknown ending gives -1.
long long rekordszam(std::string_view fajlnev, unsigned long long meret) {
    const size_t p = fajlnev.find('.');
    if (p == std::string_view::npos) return -1;
    const std::string_view kiterj = fajlnev.substr(p + 1);
    for (int ev : {2004, 2005})
        for (Bevallas b : {Bevallas::K30, Bevallas::K32, Bevallas::K78})
            for (const Fajlfajta& f : fajlkeszlet(ev, b))
                if (f.kiterj == kiterj) {
                    // A size that is not a whole number of records gives -1. For
                    // "12345678.05k78_0", 332 bytes are two records of 166, 333 bytes give -1, and
                    // an empty file gives 0.
                    if (meret % (unsigned long long)f.rekord.hossz != 0) return -1;
                    return (long long)(meret / (unsigned long long)f.rekord.hossz);
                }
    return -1;
}

}  // namespace vexo::taxforms::adatszolg
