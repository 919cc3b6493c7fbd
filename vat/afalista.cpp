/*
 * Flattens the entries of the cash book and the unpaid invoices into rows held in memory, then
 * filters, sorts, totals, searches and copies them. The builder loads its lookup tables into hash
 * maps first, because the callback that turns each entry into rows joins against them. After that
 * the rows stay put and two index vectors do the work: the filter fills `szurt_`, and `ujrarendez`
 * copies it to `nezet_`, sorts that and sums it. Searching and copying read `nezet_`, which is
 * empty until `szur` has run once. A change of sign through `set_negativ` reaches the totals and
 * the order only at the next rebuild.
 */
#include "vat/afalista.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <unordered_map>

#include "cashbook/kereso.h"
#include "platform/core/letters.h"
#include "platform/core/text.h"
#include "platform/table/structure.h"
#include "platform/years/evtabla.h"
#include "shell/helpers.h"
#include "vat/afaszabaly.h"

namespace vexo::vat {

using table::Cursor;
using table::OpenMode;

namespace {

using shell::text::trim;
// An empty date becomes ten blanks, the width of "2014.01.31", so dates can be compared as plain
// text; a blank sorts before a digit, which puts empty dates first in ascending order.
std::string datum_szoveg(const Date& d) { return d.is_empty() ? std::string(10, ' ') : d.to_string(); }

// The characters (code points) of a UTF-8 text before byte `b`.
int karakterek(std::string_view s, size_t b) {
    int n = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted: "Áfa" is 4 bytes, so b
    // = 4 gives 3. A `b` beyond the end stops at the end of the text.
    for (size_t i = 0; i < b && i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    return n;
}

// What `epit` keeps of a heading: its VAT flag and its return row in the year's column. A missing
// field or one of another type leaves the defaults, false and blank.
struct Rovat {
    bool afas = false;
    std::string bevsor;
};

}  // namespace

std::string sordef(std::string_view r, int k, int ev) {
    std::string row = trim_right(r);
    if (!sor_bontas(ev)) return row;
    // Rate code 0 takes a line off the return, except on row "02", which keeps its number whatever
    // the code.
    if (row != "02" && k == 0) return "";
    struct Par {
        const char* r;
        int k;
        const char* uj;
    };
    // Row and rate code must both match an entry. With splitting in force, "04" with code 3
    // becomes "05" and with code 1 "35".
    static const Par tabla[] = {{"04", 3, "05"},  {"04", 10, "06"}, {"04", 11, "07"}, {"04", 1, "35"},
                                {"11", 3, "12"},  {"11", 10, "13"}, {"11", 11, "14"}, {"11", 1, "33"},
                                {"20", 10, "21"}, {"20", 11, "22"}, {"23", 3, "24"},  {"23", 10, "25"},
                                {"23", 11, "26"}, {"63", 3, "64"},  {"63", 10, "65"}, {"63", 11, "66"},
                                {"63", 1, "75"},  {"72", 8, "73"}};
    for (const Par& p : tabla)
        if (row == p.r && k == p.k) return p.uj;
    // A pair that is not in the table keeps its row: "04" with code 5 stays "04".
    return row;
}

// Returns a pointer into the year's record without copying the text, so it is valid only as long
// as that record's text is.
const char* bevsor_oszlop(int ev) { return years::legkozelebbi(ev).afa_rovat_oszlop.data(); }

const char* bevallas_tabla(int ev) { return years::legkozelebbi(ev).afa_sortabla.data(); }

bool szoveg_egyezik(std::string_view mezo, std::string_view keresett, Egyezes mod) {
    // Only the typed text is trimmed here, so leading blanks in the field still count for the
    // prefix test. An empty `keresett` would match every field as a prefix or a substring, which
    // is why `megfelel` skips blank conditions before calling.
    std::string m = upper_case(mezo), k = upper_case(trim(keresett));
    switch (mod) {
    // A field shorter than the typed text simply compares unequal; position 0 is valid even in an
    // empty string.
    case Egyezes::Eleje: return m.compare(0, k.size(), k) == 0;
    case Egyezes::Teljes: return trim(m) == k;
    case Egyezes::Tartalmazza: return m.find(k) != std::string::npos;
    }
    // Reached only for a value outside the enumerators, which a cast from a combo box index can
    // produce; it matches nothing.
    return false;
}

AlistaSzuro AlistaSzuro::kezdo(const std::array<std::string, 12>& afanevtomb, int ev) {
    AlistaSzuro sz;
    sz.afanevek = afanevtomb;
    // Year 2014 gives 2014.01.01 to 2014.12.31; a year of 0 or less leaves both bounds at their
    // default.
    if (ev > 0) {
        sz.adt = Date::from_ymd(ev, 1, 1).value_or(Date());
        sz.adi = Date::from_ymd(ev, 12, 31).value_or(Date());
    }
    return sz;
}

// All conditions must hold, and the first that fails rejects the row. A blank text, an empty date
// or partner 0 sets no condition.
bool AlistaSzuro::megfelel(const AlistaSor& s) const {
    if (!bev && s.bevet) return false;
    if (!kia && !s.bevet) return false;
    // `sorszam` 0 is the mark `epit` puts on invoice rows, so this test and the next one split the
    // list by source.
    if (!ktet && s.sorszam != 0) return false;
    if (!sztet && s.sorszam == 0) return false;
    // A partner without a known EVA flag counts as not EVA here.
    if (evas && !(s.eva && *s.eva)) return false;
    // Only a name that is present but blank means outside the VAT scope. A row whose rate code was
    // not found has no name at all and passes.
    if (!akk && s.afanev && trim(*s.afanev).empty()) return false;
    // The boxes work by exclusion: a row is dropped only when its name equals that of an unticked
    // box, so a rate without a box is still listed.
    if (s.afanev) {
        std::string nev = trim(*s.afanev);
        for (size_t i = 0; i < 12; ++i)
            if (!afa[i] && !trim(afanevek[i]).empty() && nev == trim(afanevek[i])) return false;
    }
    // Dates as year.month.day text: a blank date fails a from-bound and passes a to-bound.
    if (!kt.is_empty() && s.datum < kt.to_string()) return false;
    // Both bounds are inclusive. Invoice rows have ten blanks in `datum`, so a set `kt` drops them
    // all, while `ki` alone keeps them.
    if (!ki.is_empty() && s.datum > ki.to_string()) return false;
    if (!adt.is_empty() && s.afaesed < adt.to_string()) return false;
    if (!adi.is_empty() && s.afaesed > adi.to_string()) return false;
    if (!trim(mjegy).empty() && !szoveg_egyezik(s.szoveg, mjegy, mc)) return false;
    if (!trim(bsz).empty() && !szoveg_egyezik(s.bizszam, bsz, bc)) return false;
    if (!trim(rszam).empty() && !szoveg_egyezik(s.rovat, rszam, fc)) return false;
    if (!trim(mszam).empty() && !szoveg_egyezik(s.gyujto, mszam, mszc)) return false;
    if (partner != 0 && s.cegkod != partner) return false;
    if (!trim(pnev).empty() && !szoveg_egyezik(s.cegnev, pnev, pc)) return false;
    return true;
}

// Sorting, searching and the search panel share this answer. The switches in `ujrarendez` and
// `keres` send any numeric column they don't name to the gross amount, so a new one needs a case
// in both.
bool numerikus_oszlop(int oszlop) { return oszlop == 1 || oszlop == 5 || oszlop == 12 || oszlop == 13 || oszlop == 14; }

// Any table that fails to open or read ends the build with its error; a partly filled list is
// never returned.
Result<Afalista> Afalista::epit(const Utak& u, const cashbook::Haladas& halad) {
    Afalista l;
    l.ev_ = u.ev;
    l.collation_ = u.collation;
    auto kulcsok = cashbook::evi_kulcsok(u.data, u.ev);
    if (!kulcsok) return kulcsok.error();
    std::unordered_map<int, std::string> nevek;
    // `emplace` keeps the first name when a rate code occurs twice; the other maps below treat
    // duplicate keys the same way.
    for (const auto& k : *kulcsok) nevek.emplace(k.afakod, k.afanev);

    std::unordered_map<std::string, Rovat> rovatok;
    {
        auto c = Cursor::open((u.data / "rovatok.dbf").string(), OpenMode::ReadOnly);
        if (!c) return c.error();
        const char* oszlop = bevsor_oszlop(u.ev);
        // Without the year's column the return rows stay blank, and every line then counts as not
        // on the return.
        bool van = c->field_index(oszlop) >= 0;
        VEXO_TRY(c->go_top());
        while (!c->eof()) {
            auto kod = c->get("rovatszam");
            Rovat r;
            auto a = c->get("afas");
            r.afas = a && a->type() == ValueType::Logical && a->logical();
            if (van) {
                auto b = c->get(oszlop);
                if (b && b->is_text()) r.bevsor = trim_right(b->text());
            }
            // Table texts may be padded with blanks, so the key is trimmed on the right just as
            // the lookup in `sorok` trims it.
            if (kod && kod->is_text()) rovatok.emplace(trim_right(kod->text()), r);
            VEXO_TRY(c->skip());
        }
    }
    std::unordered_map<std::string, std::string> sornevek;
    if (auto p = u.data / bevallas_tabla(u.ev); std::filesystem::exists(p)) {
        auto c = Cursor::open(p.string(), OpenMode::ReadOnly);
        if (!c) return c.error();
        VEXO_TRY(c->go_top());
        while (!c->eof()) {
            auto s = c->get("sorszam");
            auto n = c->get("sornev");
            if (s && s->is_text() && n && n->is_text()) sornevek.emplace(trim(s->text()), trim_right(n->text()));
            VEXO_TRY(c->skip());
        }
    }
    std::unordered_map<int64_t, bool> eva;
    if (!u.hovap.empty() && std::filesystem::exists(u.hovap)) {
        auto c = Cursor::open(u.hovap, OpenMode::ReadOnly);
        if (!c) return c.error();
        // Without an "eva" column the map stays empty and each row's flag stays unset, so the
        // filter for EVA partners lets nothing through.
        if (c->field_index("eva") >= 0) {
            VEXO_TRY(c->go_top());
            while (!c->eof()) {
                auto a = c->get("partazon");
                auto e = c->get("eva");
                if (a && a->is_numeric())
                    eva.emplace(a->as_decimal().to_int64().value_or(0), e && e->type() == ValueType::Logical && e->logical());
                VEXO_TRY(c->skip());
            }
        }
    }

    // Turns one entry into up to `kSorok` rows, repeating the entry's common data on each;
    // `szamla` tells an unpaid invoice from a booked entry.
    auto sorok = [&](const cashbook::Bejegyzes& b, bool szamla) {
        for (int i = 0; i < cashbook::kSorok; ++i) {
            const cashbook::Sor& s = b.sorok[size_t(i)];
            // The heading decides whether a line is in use: without one it gives no row, even if
            // it has amounts.
            if (trim_right(s.rovat).empty()) continue;
            AlistaSor r;
            r.sorszam = szamla ? 0 : b.sorszam;
            r.datum = szamla ? std::string(10, ' ') : datum_szoveg(b.datum);
            r.afaesed = datum_szoveg(b.afaesed);
            r.bizszam = b.bizszam;
            r.cegkod = b.cegkod;
            r.cegnev = b.cegnev;
            r.szoveg = b.szoveg;
            r.penzkod = b.penzkod;
            r.gyujto = b.gyujto;
            r.rovat = s.rovat;
            // An unknown rate code leaves `afanev` unset, which the filter treats differently from
            // a blank name.
            if (auto n = nevek.find(s.afakod); n != nevek.end()) r.afanev = n->second;
            r.netto = s.netto;
            r.afa = s.afa;
            r.brutto = s.netto + s.afa;
            r.bevet = b.bevet;
            r.rovssz = i + 1;
            r.afakod = s.afakod;
            if (auto f = rovatok.find(trim_right(s.rovat)); f != rovatok.end()) {
                r.afas = f->second.afas;
                r.bevsor = f->second.bevsor;
            }
            // A line outside the VAT scope: not VAT-bearing, on an exempt rate.
            if (!r.afas && r.afanev && trim(*r.afanev).rfind("mentes", 0) == 0) r.afanev = std::string();
            // The unsplit row stays in `bevsor`. In a year that splits, "04" with rate code 3
            // gives "05 ", three characters wide like the field it is copied to.
            r.split = pad_right(sordef(r.bevsor, r.afakod, u.ev), 3);
            // The fixed text is for lines whose heading has no return row. A line that lost its
            // row in the split, such as "11" with rate code 0, gets an empty name instead.
            if (trim(r.bevsor).empty()) {
                r.bevsornev = "Nem szerepel a bevallásban";
            } else if (auto n = sornevek.find(trim(r.split)); n != sornevek.end() && !trim(r.split).empty()) {
                r.bevsornev = n->second;
            }
            if (auto e = eva.find(r.cegkod); e != eva.end()) r.eva = e->second;
            l.lista_.push_back(std::move(r));
        }
        // A default Status reports success, which lets the reader go on to the next entry.
        return Status{};
    };
    unsigned reszek = cashbook::KonyvOlvaso::kDatumok | cashbook::KonyvOlvaso::kSzovegek;
    // The cash book goes first, so its rows precede the invoices' wherever the sort finds a tie.
    VEXO_TRY(cashbook::konyv_olvas(u.hova, reszek, [&](const cashbook::Bejegyzes& b) { return sorok(b, false); }, halad));
    if (!u.hovas.empty() && std::filesystem::exists(u.hovas))
        VEXO_TRY(cashbook::konyv_olvas(u.hovas, reszek, [&](const cashbook::Bejegyzes& b) { return sorok(b, true); }, halad));
    return l;
}

void Afalista::szur(const AlistaSzuro& sz) {
    // The filter is kept because `idoszak_szoveg` later words the period from its dates.
    szuro_ = sz;
    // Positions are stored instead of rows; they stay valid because `lista_` does not change after
    // `epit`.
    szurt_.clear();
    for (uint32_t i = 0; i < lista_.size(); ++i)
        if (sz.megfelel(lista_[i])) szurt_.push_back(i);
    ujrarendez();
}

void Afalista::rendez(int oszlop) {
    // From the initial state, column 1 ascending, `rendez(1)` turns to descending, `rendez(6)`
    // then sorts column 6 ascending, and a second `rendez(6)` reverses it.
    if (oszlop == sorrend_) csokkeno_ = !csokkeno_;
    else csokkeno_ = false;
    sorrend_ = oszlop;
    ujrarendez();
}

void Afalista::ujrarendez() {
    // Each rebuild starts from the filtered rows in list order, so ties never depend on the
    // previous sort.
    nezet_ = szurt_;
    const Collation& col = Collation::get(collation_);
    int n = sorrend_;
    // Amounts are sorted as shown: with negative expenses on, an expense of 500 comes before an
    // income of 300 when ascending.
    auto szam = [&](const AlistaSor& s) -> Decimal {
        switch (n) {
        case 1: return Decimal(static_cast<long long>(s.sorszam));
        case 5: return Decimal(static_cast<long long>(s.cegkod));
        case 12: return netto(s);
        case 13: return afa(s);
        default: return brutto(s);
        }
    };
    if (numerikus_oszlop(n)) {
        std::vector<std::pair<Decimal, uint32_t>> k;
        k.reserve(nezet_.size());
        for (uint32_t i : nezet_) k.emplace_back(szam(lista_[i]), i);
        // Descending swaps the operands instead of reversing the result, so equal rows keep list
        // order in both directions.
        std::stable_sort(k.begin(), k.end(), [&](const auto& a, const auto& b) {
            return csokkeno_ ? b.first < a.first : a.first < b.first;
        });
        for (size_t i = 0; i < k.size(); ++i) nezet_[i] = k[i].second;
    } else {
        auto szoveg = [&](const AlistaSor& s) -> std::string_view {
            switch (n) {
            case 2: return s.datum;
            case 3: return s.afaesed;
            case 4: return s.bizszam;
            case 6: return s.cegnev;
            case 7: return s.szoveg;
            case 8: return s.penzkod;
            case 9: return s.gyujto;
            case 10: return s.rovat;
            case 11: return s.afanev ? std::string_view(*s.afanev) : std::string_view();
            default: return s.split;
            }
        };
        // Fixed-width dates already sort correctly byte by byte, so they skip the collation.
        bool datum = n == 2 || n == 3;
        std::vector<std::pair<std::string, uint32_t>> k;
        k.reserve(nezet_.size());
        // The sort key is worked out once per row here, not at every comparison.
        for (uint32_t i : nezet_) k.emplace_back(datum ? std::string(szoveg(lista_[i])) : col.sort_key(szoveg(lista_[i])), i);
        std::stable_sort(k.begin(), k.end(), [&](const auto& a, const auto& b) {
            return csokkeno_ ? b.first < a.first : a.first < b.first;
        });
        for (size_t i = 0; i < k.size(); ++i) nezet_[i] = k[i].second;
    }
    // The sums use the signed amounts, so with negative expenses on they are balances: an income
    // of 300 and an expense of 500 give -200.
    osszeg_ = {};
    osszeg_.darab = int64_t(nezet_.size());
    for (uint32_t i : nezet_) {
        osszeg_.netto += netto(lista_[i]);
        osszeg_.afa += afa(lista_[i]);
        osszeg_.brutto += brutto(lista_[i]);
    }
}

std::optional<AlistaTalalat> Afalista::keres(int aktualis, const AlistaKeresett& k) const {
    // After row 4 the search begins at row 5. It runs to the end of the view and does not wrap
    // round to the top.
    int tol = aktualis <= 0 ? 0 : aktualis + 1;
    if (numerikus_oszlop(k.oszlop)) {
        Decimal ertek = cashbook::szamertek(k.ertek);
        for (int r = tol; r < darab(); ++r) {
            const AlistaSor& s = sor(r);
            Decimal v;
            switch (k.oszlop) {
            case 1: v = Decimal(static_cast<long long>(s.sorszam)); break;
            case 5: v = Decimal(static_cast<long long>(s.cegkod)); break;
            // Amounts are compared with their shown sign, so with negative expenses on an expense
            // of 500 is found by -500.
            case 12: v = netto(s); break;
            case 13: v = afa(s); break;
            default: v = brutto(s); break;
            }
            // A numeric hit has no characters to select, hence -1 and 0.
            if (v == ertek) return AlistaTalalat{r, -1, 0};
        }
        return std::nullopt;
    }
    std::string keresett = trim(k.ertek);
    if (!k.kisnagy) keresett = upper_case(keresett);
    for (int r = tol; r < darab(); ++r) {
        const AlistaSor& s = sor(r);
        std::string_view mezo;
        switch (k.oszlop) {
        case 2: mezo = s.datum; break;
        case 3: mezo = s.afaesed; break;
        case 4: mezo = s.bizszam; break;
        case 6: mezo = s.cegnev; break;
        case 7: mezo = s.szoveg; break;
        case 8: mezo = s.penzkod; break;
        case 9: mezo = s.gyujto; break;
        case 10: mezo = s.rovat; break;
        default: mezo = s.afanev ? std::string_view(*s.afanev) : std::string_view(); break;
        }
        std::string m = k.kisnagy ? std::string(mezo) : upper_case(mezo);
        size_t hol;
        if (k.eleje) {
            // An empty search text is a prefix of everything, so with `eleje` set the first row
            // examined is a hit.
            if (m.compare(0, keresett.size(), keresett) != 0) continue;
            hol = 0;
        } else {
            // `find` would report an empty text at position 0 of every row; without this test any
            // row would match.
            if (keresett.empty()) continue;
            hol = m.find(keresett);
            if (hol == std::string::npos) continue;
        }
        // Byte offsets become character counts: "LISTA" in "ÁFA LISTA" is at byte 5 but at
        // character 4, with length 5.
        return AlistaTalalat{r, karakterek(m, hol), karakterek(keresett, keresett.size())};
    }
    return std::nullopt;
}

std::string Afalista::idoszak_szoveg() const {
    const AlistaSzuro& s = szuro_;
    const std::string eleje = "Dátum szerinti szűkítés: ";
    if (s.kt.is_empty() && s.ki.is_empty() && s.adt.is_empty() && s.adi.is_empty()) return eleje + "Minden tétel";
    if (s.adt.is_empty() && s.adi.is_empty()) return eleje + s.kt.to_string() + " - " + s.ki.to_string();
    // With both ranges set the text names the VAT-due one; booking dates appear only when neither
    // VAT-due date is given.
    return eleje + s.adt.to_string() + " - " + s.adi.to_string();
}

std::vector<table::FieldDef> Afalista::mezok() {
    // The names must agree with the keys in `masolat`. Amounts have no decimals here.
    return {{"sorszam", 'N', 6, 0},  {"datum", 'C', 10},     {"afaesed", 'C', 10},   {"bizszam", 'C', 50},
            {"cegkod", 'N', 6, 0},   {"cegnev", 'C', 60},    {"szoveg", 'C', 60},    {"penzkod", 'C', 1},
            {"gyujto", 'C', 2},      {"rovat", 'C', 4},      {"afanev", 'C', 10},    {"netto", 'N', 14, 0},
            {"afa", 'N', 14, 0},     {"brutto", 'N', 14, 0}, {"bevsor", 'C', 3},     {"afas", 'L', 1},
            {"bevet", 'L', 1},       {"bevsornev", 'C', 120}, {"eva", 'L', 1}};
}

Result<table::Cursor> Afalista::masolat() const {
    auto c = table::create_temp(std::filesystem::current_path().string(), mezok());
    if (!c) return c.error();
    for (uint32_t i : nezet_) {
        const AlistaSor& s = lista_[i];
        // Amounts go out with the sign the view shows, and the field "bevsor" receives the split
        // row. The optional values are flattened: no rate name becomes blank, an unknown EVA flag
        // false.
        table::FieldValues v = {{"sorszam", Value(Decimal(static_cast<long long>(s.sorszam)))},
                                {"datum", Value(s.datum)},
                                {"afaesed", Value(s.afaesed)},
                                {"bizszam", Value(s.bizszam)},
                                {"cegkod", Value(Decimal(static_cast<long long>(s.cegkod)))},
                                {"cegnev", Value(s.cegnev)},
                                {"szoveg", Value(s.szoveg)},
                                {"penzkod", Value(s.penzkod)},
                                {"gyujto", Value(s.gyujto)},
                                {"rovat", Value(s.rovat)},
                                {"afanev", Value(s.afanev.value_or(""))},
                                {"netto", Value(netto(s))},
                                {"afa", Value(afa(s))},
                                {"brutto", Value(brutto(s))},
                                {"bevsor", Value(s.split)},
                                {"afas", Value(s.afas)},
                                {"bevet", Value(s.bevet)},
                                {"bevsornev", Value(s.bevsornev)},
                                {"eva", Value(s.eva.value_or(false))}};
        VEXO_TRY(c->append(v));
    }
    // The copy is handed over standing on its first row, ready to be read in view order.
    VEXO_TRY(c->go_top());
    return c;
}

}  // namespace vexo::vat
