/*
 * Turns the rows of the monthly payroll summary and a client record into import files for the tax
 * forms. Both exports check their period first, write the client's data, then look rows up by name
 * through `Sorok` and write the figures in thousands. `kiva` picks the year's sheet function from
 * `kKivaLapok`; the functions for 2020 and 2021 end in the shared `zaro_korona`, while
 * `szakkepzes` works on its own. Figures stay in forints until `ezer` rounds them at the moment of
 * writing, so sums are rounded once. The helpers index month and date arrays without a check of
 * their own and rely on the range checks at the two entry points.
 */
#include "payroll/returns/bevallas.h"

#include <array>

#include "platform/table/cursor.h"
#include "shell/fields.h"
#include "shell/helpers.h"

namespace vexo::payroll::returns {

namespace {

using lists::Sor;
using shell::text::trim;
using table::Cursor;
using table::OpenMode;

// The months of a period: a quarter's three, or all twelve.
std::vector<int> honapok(int idoszak) {
    std::vector<int> h;
    // Quarter 2 runs from 3*2-2 = 4 to 6, quarter 4 from 10 to 12. Period 5 has to be caught
    // first, because the formula would give months 13 to 15.
    if (idoszak == kEgeszEv)
        for (int m = 1; m <= 12; ++m) h.push_back(m);
    else
        for (int m = 3 * idoszak - 2; m <= 3 * idoszak; ++m) h.push_back(m);
    return h;
}

// The shown rows by name.
class Sorok {
public:
    explicit Sorok(const std::vector<Sor>& s) : s_(s) {}
    // Needs the whole trimmed name to match and returns the first such row in list order, or
    // nullptr. The pointer leads into the caller's vector.
    const Sor* pontos(std::string_view nev) const {
        for (const Sor& s : s_)
            if (trim(s.megnev) == nev) return &s;
        return nullptr;
    }
    // Matches a prefix, so several rows can qualify and the order of the list decides which one is
    // taken.
    const Sor* kezdetu(std::string_view nev) const {
        for (const Sor& s : s_)
            if (trim(s.megnev).starts_with(nev)) return &s;
        return nullptr;
    }
    // The row's months summed; 0 for a row not shown.
    Decimal osszeg(std::string_view nev, const std::vector<int>& ho) const {
        Decimal r(0);
        // `h` counts from 0, so January is h[0]; a month outside 1 to 12 must not get this far.
        if (const Sor* s = pontos(nev))
            for (int m : ho) r += s->h[size_t(m - 1)];
        return r;
    }
    Decimal ho(std::string_view nev, int m) const { return osszeg(nev, {m}); }

private:
    // Held by reference: the vector given to the constructor must outlive this object and the row
    // pointers it hands out.
    const std::vector<Sor>& s_;
};

// The unreduced base of the months: the reduced base and the allowances; without the reduced
// base's row, the allowances alone where `csak_kedvezmeny` (the quarters of 2021 and 2022),
// else 0.
Decimal alap(const Sorok& s, const std::vector<int>& ho, bool csak_kedvezmeny) {
    // The test is whether the row is present, not whether its sum is zero. A reduced base of 700
    // 000 with allowances of 300 000 gives 1 000 000; if the allowance row is absent it adds 0.
    if (s.pontos(kKivaCsokkentett)) return s.osszeg(kKivaCsokkentett, ho) + s.osszeg(kKivaKedvezmeny, ho);
    return csak_kedvezmeny ? s.osszeg(kKivaKedvezmeny, ho) : Decimal(0);
}

// Rounds the finished sum: 1 400 and 1 400 added first give 2 800, written as 3, whereas rounding
// each one beforehand would give 2.
void ezerben(shell::ImpFajl& f, std::string_view mezo, const Decimal& n) { f.osszeg(mezo, ezer(n)); }
// A figure the form wants as a plain number: "0" for zero.
void szamkent(shell::ImpFajl& f, std::string_view mezo, const Decimal& n) { f.osszeg(mezo, ezer(n), true); }

// Pads to two digits, since the result is joined into yyyymmdd dates: month 3 becomes "03".
std::string ketjegy(int n) { return shell::strzero(Decimal(n), 2); }

void datumok(shell::ImpFajl& f, int ev, int idoszak) {
    // Indexed by period less one; the fifth entry is the whole year. Period 2 of 2020 gives
    // 20200401 and 20200630, period 5 gives 20200101 and 20201231.
    static const std::array<const char*, 5> tol{"0101", "0401", "0701", "1001", "0101"};
    static const std::array<const char*, 5> ig{"0331", "0630", "0930", "1231", "1231"};
    const std::string e = std::to_string(ev);
    f.szoveg("28776", e + tol[size_t(idoszak - 1)]);
    f.szoveg("28777", e + ig[size_t(idoszak - 1)]);
}

// The quarter's months one by one (2020 and 2021): the bases, then the allowances.
void havonta(shell::ImpFajl& f, const Sorok& s, int idoszak, bool csak_kedvezmeny) {
    // Expects a quarter: with the whole year the list would hold twelve months and the loops below
    // would write just the first three. `zaro_korona` branches away before that can happen.
    const std::vector<int> ho = honapok(idoszak);
    // The field numbers fall by 8 as the months advance, so the quarter's first month goes to the
    // highest number. Keep both arrays in month order.
    const char* alapmezok[3] = {"29720", "29712", "29704"};
    const char* kedvmezok[3] = {"29722", "29714", "29706"};
    for (size_t i = 0; i < 3; ++i) ezerben(f, alapmezok[i], alap(s, {ho[i]}, csak_kedvezmeny));
    for (size_t i = 0; i < 3; ++i) ezerben(f, kedvmezok[i], s.ho(kKivaKedvezmeny, ho[i]));
}

// The year's base and allowances (every year from 2020).
void evente(shell::ImpFajl& f, const Sorok& s) {
    const std::vector<int> ev = honapok(kEgeszEv);
    f.szoveg("29072", "E");
    // With false, a year without the reduced base's row gets a base of 0 even if there are
    // allowances, also in 2021 and 2022.
    ezerben(f, "29493", alap(s, ev, false));
    ezerben(f, "29494", s.osszeg(kKivaKedvezmeny, ev));
}

// The period's dates and the closing group of 2020 and 2021: a quarter month by month, the
// year with the pandemic figures of the year's own rows (the reduced base counts 0 when its
// row is not shown).
void zaro_korona(shell::ImpFajl& f, const Sorok& s, const KivaAdatok& a, std::string_view kedvezmeny,
                 std::string_view csokkentett, bool csak_kedvezmeny) {
    datumok(f, a.ev, a.idoszak);
    if (a.idoszak != kEgeszEv) {
        f.szoveg("29072", "N");
        havonta(f, s, a.idoszak, csak_kedvezmeny);
        return;
    }
    evente(f, s);
    const std::vector<int> ev = honapok(kEgeszEv);
    const Decimal k = s.osszeg(kedvezmeny, ev);
    // The unreduced base is rebuilt by adding the allowances back. Without the reduced row the
    // result is 0 even when `k` is not, unlike the field below, which still carries `k`.
    ezerben(f, "29746", s.pontos(csokkentett) ? s.osszeg(csokkentett, ev) + k : Decimal(0));
    ezerben(f, "29747", k);
}

}  // namespace

// Reads the leading digits of the first two characters: "3 x" and "03" both give 3, hence 'c'. An
// empty text or one starting with a letter leaves 0 and gives nothing, as does "27".
std::optional<char> koronabetu(std::string_view koronaktip) {
    const std::string eleje = trim(koronaktip.substr(0, std::min<size_t>(2, koronaktip.size())));
    int n = 0;
    for (char c : eleje) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > 26) return std::nullopt;
    return char('a' + n - 1);
}

namespace {

void ugyfelsorok(shell::ImpFajl& f, const Ugyfel& u) {
    f.azonosito("28741", u.adoszam);
    f.szoveg("28751", u.nev);
    f.azonosito("28775", u.telefon);
    f.szoveg("28774", u.kapcsolat);
}

// The nine address parts in the order of the forms' fields. Callers pair them with field numbers
// by position, and `szakkepzes` relies on the street type being at index 3, so a reordering must
// be carried through there too.
std::vector<std::string> cim(const Ugyfel& u, const std::string& ktjelleg) {
    return {u.irsz, u.varos, u.cim_ktnev, ktjelleg, u.cim_hsz, u.cim_ep, u.cim_lh, u.cim_em, u.cim_ajto};
}

}  // namespace

Result<Ugyfel> ugyfel(const std::filesystem::path& adatmappa, std::string_view azonosito) {
    auto ny = shell::ugyfel_adatok(adatmappa, azonosito);
    if (!ny) return ny.error();
    Ugyfel u;
    // Moves the record into the base part; this fills the whole object because `Ugyfel` adds no
    // fields of its own.
    static_cast<shell::NyAdatok&>(u) = std::move(*ny);
    return u;
}

// For example 12 499 gives 12 and 12 500 gives 13.
Decimal ezer(const Decimal& n) { return (n / Decimal(1000)).round(0); }

namespace {

// The sheets of a year's KIVA return: `ev` the whole year, `q` the period, `ho` its months.
using KivaLapok = void (*)(shell::ImpFajl& f, const KivaAdatok& a, const Ugyfel& u, const Sorok& s, bool ev, int q,
                          const std::vector<int>& ho);

void kiva19(shell::ImpFajl& f, const KivaAdatok& a, const Ugyfel& u, const Sorok& s, bool ev, int q,
            const std::vector<int>& ho) {
    // Writes the same address twice, to the consecutive fields 28754 to 28762 and 28765 to 28773.
    // A missing street-type table gives an empty text here, not a skipped line.
    for (int elso : {28754, 28765}) {
        const auto c = cim(u, u.ktjelleg.value_or(""));
        for (size_t i = 0; i < c.size(); ++i) f.szoveg(std::to_string(elso + int(i)), c[i]);
    }
    datumok(f, a.ev, q);
    f.jelolo(ev ? "29073" : "29072", true);
    // `ho` already holds the three or twelve months, so the quarter and the year differ just in
    // their target fields.
    ezerben(f, ev ? "29493" : "29087", alap(s, ho, false));
    ezerben(f, ev ? "29494" : "29145", s.osszeg(kKivaKedvezmeny, ho));
}

void kiva20(shell::ImpFajl& f, const KivaAdatok& a, const Ugyfel& u, const Sorok& s, bool ev, int q,
            const std::vector<int>& ho) {
    f.szoveg("29072", "N");
    // The letter goes out in the first two quarters alone, and its line is left out when the text
    // yields no number from 1 to 26.
    if ((q == 1 || q == 2) && !trim(u.koronaktip).empty())
        if (auto b = koronabetu(u.koronaktip)) f.szoveg("29759", std::string(1, *b));
    if (q == 4 && u.koronakti2 != 0) {
        f.jelolo("29762", true);
        f.osszeg("29763", Decimal(u.koronakti2), true);
    }
    // Zero lines: fields 29753 and 29754 in the first quarter, 29753 to 29758 in the second.
    if (a.koronakedv && (q == 1 || q == 2))
        for (int m = 29753; m <= (q == 1 ? 29754 : 29758); ++m) f.szoveg(std::to_string(m), "0");
    if (a.koronakedv2 && q == 4) {
        szamkent(f, "29755", s.ho(kKorona20Kedvezmeny, 11));
        szamkent(f, "29753", s.ho(kKorona20Kedvezmeny, 12));
        // The month's base before reduction, rebuilt from the allowance and the reduced base; a
        // row not shown adds 0.
        szamkent(f, "29756", s.ho(kKorona20Kedvezmeny, 11) + s.ho(kKorona20Csokkentett, 11));
        szamkent(f, "29754", s.ho(kKorona20Kedvezmeny, 12) + s.ho(kKorona20Csokkentett, 12));
    }
    zaro_korona(f, s, a, kKorona20Kedvezmeny, kKorona20Csokkentett, false);
}

void kiva21(shell::ImpFajl& f, const KivaAdatok& a, const Ugyfel& u, const Sorok& s, bool ev, int q,
            const std::vector<int>& ho) {
    f.szoveg("29072", "N");
    if ((q == 1 || q == 2 || ev) && u.koronakti2 != 0) {
        f.jelolo("29995", true);
        f.osszeg("29996", Decimal(u.koronakti2), true);
    }
    // Each month has a pair of fields, base and allowance. The second quarter fills two pairs,
    // April and May, and leaves 29754 and 29753 unwritten.
    if (a.koronakedv2 && q == 1) {
        szamkent(f, "29758", s.ho(kKorona21Alap, 1));
        szamkent(f, "29756", s.ho(kKorona21Alap, 2));
        szamkent(f, "29754", s.ho(kKorona21Alap, 3));
        szamkent(f, "29757", s.ho(kKorona21Kedvezmeny, 1));
        szamkent(f, "29755", s.ho(kKorona21Kedvezmeny, 2));
        szamkent(f, "29753", s.ho(kKorona21Kedvezmeny, 3));
    } else if (a.koronakedv2 && q == 2) {
        szamkent(f, "29758", s.ho(kKorona21Alap, 4));
        szamkent(f, "29756", s.ho(kKorona21Alap, 5));
        szamkent(f, "29757", s.ho(kKorona21Kedvezmeny, 4));
        szamkent(f, "29755", s.ho(kKorona21Kedvezmeny, 5));
    }
    // The true lets a quarter's month fall back to its allowances when the reduced base's row is
    // absent; the yearly branch does not use it.
    zaro_korona(f, s, a, kKorona21Kedvezmeny, kKorona21Csokkentett, true);
}

// A quarter goes out as one merged sum, in the same two fields as in 2019, not month by month.
void kiva22(shell::ImpFajl& f, const KivaAdatok& a, const Ugyfel& u, const Sorok& s, bool ev, int q,
            const std::vector<int>& ho) {
    datumok(f, a.ev, q);
    if (!ev) {
        f.szoveg("29072", "N");
        ezerben(f, "29087", alap(s, ho, true));
        ezerben(f, "29145", s.osszeg(kKivaKedvezmeny, ho));
    } else {
        evente(f, s);
    }
}

struct KivaLap {
    KivaEv ev;
    KivaLapok lapok;
};

// The years that have a KIVA return, by year.
constexpr KivaLap kKivaLapok[] = {
    {{2019, false}, kiva19},
    {{2020, true}, kiva20},
    {{2021, true}, kiva21},
    {{2022, true}, kiva22},
};

// The pointer leads into the constant table, so it stays valid for the whole run and callers may
// keep it.
const KivaLap* kiva_lap(int ev) {
    for (const KivaLap& l : kKivaLapok)
        if (l.ev.ev == ev) return &l;
    return nullptr;
}

}  // namespace

const KivaEv* kiva_eve(int ev) {
    const KivaLap* l = kiva_lap(ev);
    return l ? &l->ev : nullptr;
}

Result<shell::ImpFajl> kiva(const KivaAdatok& a, const Ugyfel& u, const std::vector<Sor>& sorok) {
    const KivaLap* lap = kiva_lap(a.ev);
    if (!lap) return Error(ErrorKind::Invalid, "A(z) " + std::to_string(a.ev) + ". évnek nincs KIVA bevallása.");
    // This check protects the date arrays and the month indexes used further down, so it must stay
    // ahead of them.
    if (a.idoszak < 1 || a.idoszak > kEgeszEv) return Error(ErrorKind::Invalid, "Érvénytelen bevallási időszak.");
    // The last two digits of the year begin the form's code: 2019 gives "19KIVA".
    const std::string kod = std::to_string(a.ev % 100) + "KIVA";
    const bool ev = a.idoszak == kEgeszEv;
    const int q = a.idoszak;
    const Sorok s(sorok);
    const std::vector<int> ho = honapok(q);

    shell::ImpFajl f(kod, 100);
    f.d_lapok_szama(0);
    f.info(shell::impinfo(u.nev, {kod, std::to_string(q) + ". negyedév"}));
    ugyfelsorok(f, u);

    lap->lapok(f, a, u, s, ev, q, ho);
    return f;
}

Result<shell::ImpFajl> szakkepzes(int ev, int honap, const Ugyfel& u, const std::vector<Sor>& sorok) {
    // Must come before the `h[honap - 1]` lookups below, which do not check the month.
    if (honap < 1 || honap > 12) return Error(ErrorKind::Invalid, "Érvénytelen hónap: " + std::to_string(honap));
    shell::ImpFajl f("1212", 310);
    f.d_lapok_szama(0);
    f.info(shell::impinfo(u.nev, {"1212"}));
    f.azonosito("8", u.adoszam);
    f.azonosito("23314", u.adoazon);
    // Without a separate family and given name the whole name goes into one field; otherwise its
    // parts go into three others and field 16 is not written.
    if (u.nev_v.empty() && u.nev_k.empty()) {
        f.szoveg("16", u.nev);
    } else {
        f.szoveg("23326", u.nev_t);
        f.szoveg("23302", u.nev_v);
        f.szoveg("23328", u.nev_k);
    }
    // The seat, then the mailing address from the same fields; the street type's line only
    // when the street-type table exists.
    const auto c = cim(u, u.ktjelleg.value_or(""));
    const int szekhely[9] = {5, 43, 44, 45, 46, 47, 48, 49, 50};
    const int posta[9] = {23532, 23533, 23525, 23526, 23527, 23528, 23529, 23530, 23531};
    for (const int* mezok : {szekhely, posta})
        for (size_t i = 0; i < c.size(); ++i)
            if (i != 3 || u.ktjelleg) f.szoveg(std::to_string(mezok[i]), c[i]);
    f.azonosito("7", u.telefon);
    f.szoveg("24", u.kapcsolat);

    // December covers the whole year: its period starts on January 1 and another marker field is
    // set, while the end date is still the last day of `honap`.
    const bool december = honap == 12;
    const std::string e = std::to_string(ev), mm = ketjegy(honap);
    if (december) {
        f.szoveg("6146", e + "0101");
        f.jelolo("25225", true);
    } else {
        f.szoveg("6146", e + mm + "01");
        f.jelolo("25210", true);
    }
    f.szoveg("6147", e + mm + ketjegy(shell::honaphossz(honap, ev)));

    const Sorok s(sorok);
    // In December the base is the row's total, in other months that month's figure.
    if (const Sor* a = s.kezdetu(kSzakkepzesAlap)) ezerben(f, "18768", december ? a->osszeg : a->h[size_t(honap - 1)]);
    if (const Sor* o = s.kezdetu(kSzakkepzesOsszeg)) {
        // Stays the month's own amount in December too; the field after it switches to the total.
        ezerben(f, "1091", o->h[size_t(honap - 1)]);
        ezerben(f, "18772", december ? o->osszeg : o->h[size_t(honap - 1)]);
    }
    return f;
}

}  // namespace vexo::payroll::returns
