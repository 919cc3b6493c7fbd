#include "pension/nyenyi.h"

#include <algorithm>

#include "pension/evszabaly.h"
#include "platform/core/codepage.h"
#include "platform/core/whole.h"
#include "shell/helpers.h"
#include "shell/impfajl.h"

namespace vexo::pension::nyenyi {

using shell::text::trim;

namespace {

bool honapban(const Honap& h) { return h.ho >= 1 && h.ho <= 12; }

char nap_kodja(const std::string& jelenlet, int nap) {
    return nap >= 1 && size_t(nap) <= jelenlet.size() ? jelenlet[size_t(nap - 1)] : ' ';
}

// The smallest whole number not below a / b (b above zero), exactly.
Decimal felfele(const Decimal& a, const Decimal& b) {
    Decimal q = (a / b).truncate(0);
    if (q * b < a) q += Decimal(1);
    if ((q - Decimal(1)) * b >= a) q -= Decimal(1);
    return q;
}

// The month's share of the minimum wage: the whole of it for a month all of whose days count,
// else minimalber / 30 × days, rounded half away from zero.
Decimal minimum_resz(const Decimal& minimalber, int napok, int hossz) {
    if (napok == hossz) return minimalber;
    return (minimalber * Decimal(napok) / Decimal(30)).round(0);
}


}  // namespace

bool Ugyfel::egyeni() const { return !trim(adoazon).empty(); }

namespace {

// A month's amount and the sum it goes into.
struct Osszeadando {
    Decimal Osszeg::* osszeg;
    Decimal Honap::* honap;
};
// What both supplies add up; the private fund's contributions count with the state's.
constexpr Osszeadando kOsszegek[] = {
    {&Osszeg::anyugjar, &Honap::anyugjar}, {&Osszeg::anyugjar, &Honap::amnyugjar}, {&Osszeg::kiegfiz, &Honap::kiegfiz},
    {&Osszeg::nyugjar, &Honap::nyugjar},   {&Osszeg::nyugjar, &Honap::mnyugjar},   {&Osszeg::atbnyj, &Honap::atbnyj},
    {&Osszeg::tbnyj, &Honap::tbnyj},       {&Osszeg::astart0, &Honap::astart0},    {&Osszeg::astart1, &Honap::astart1},
    {&Osszeg::start1, &Honap::start1},     {&Osszeg::astart2, &Honap::astart2},    {&Osszeg::start2, &Honap::start2}};
// What the XML adds besides: the second parts of the START contributions and the reliefs.
constexpr Osszeadando kXmlOsszegek[] = {
    {&Osszeg::astart1, &Honap::astart12}, {&Osszeg::start1, &Honap::start12}, {&Osszeg::astart2, &Honap::astart22},
    {&Osszeg::start2, &Honap::start22},   {&Osszeg::tmkedva, &Honap::tmkedva}, {&Osszeg::kkbjara, &Honap::kkbjara},
    {&Osszeg::kkbjar, &Honap::kkbjar}};

}  // namespace

Osszeg osszesit(const Dolgozo& d, Generacio g) {
    Osszeg o;
    const bool allami = trim(d.mnykod) == "0000";
    std::string aktualis;
    for (const Honap& h : d.honapok) {
        if (!honapban(h)) continue;
        for (const Osszeadando& a : kOsszegek) o.*a.osszeg += h.*a.honap;
        if (allami) o.nyugjar += h.nyugjar2 + h.mnyugjar2;
        if (g == Generacio::Xml) {
            for (const Osszeadando& a : kXmlOsszegek) o.*a.osszeg += h.*a.honap;
            const std::string kod = trim(h.mnykod);
            if (!kod.empty()) {
                if (!aktualis.empty() && kod != aktualis) o.penztarvaltas = true;
                aktualis = kod;
            }
        }
    }
    if (g == Generacio::Xml && o.start1.is_zero() && !o.start2.is_zero()) {
        o.astart1 = o.astart2;
        o.start1 = o.start2;
        o.astart2 = o.start2 = Decimal(0);
    }
    return o;
}

int Idoszak::napok() const { return tol.is_empty() || ig.is_empty() || ig < tol ? 0 : ig.julian() - tol.julian() + 1; }

Idoszak biztositasi_idoszak(int ev, const Dolgozo& d) {
    const Date jan1 = *Date::from_ymd(ev, 1, 1), dec31 = *Date::from_ymd(ev, 12, 31);
    const Date be = d.belepdat.is_empty() ? jan1 : d.belepdat;
    const Date ki = d.kilepdat.is_empty() ? dec31 : d.kilepdat;
    return {std::max(be, jan1), std::min(ki, dec31)};
}

namespace {

// The months of the year in turn: each day's code handed to `nap` (the month, the day, the code),
// which says whether the day counts; then `ho` gets the month, its days counted and its length.
template <class Nap, class Ho>
void honaponkent(int ev, const Dolgozo& d, Nap&& nap, Ho&& ho) {
    for (const Honap& h : d.honapok) {
        if (!honapban(h)) continue;
        const int hossz = shell::honaphossz(h.ho, ev);
        int napok = 0;
        for (int n = 1; n <= hossz; ++n)
            if (nap(h, n, nap_kodja(h.jelenlet, n))) ++napok;
        ho(h, napok, hossz);
    }
}

}  // namespace

int aranyos_szoveg(int ev, const Dolgozo& d, const Decimal& minimalber, bool& uzenet) {
    uzenet = false;
    Decimal minimum, brutto;
    int szamolt = 0, tappenz = 0;
    honaponkent(
        ev, d,
        [&](const Honap&, int, char c) {
            if (c == 'T') ++tappenz;
            return c != ' ' && c != 'N' && c != 'T' && c != 'H';
        },
        [&](const Honap& h, int napok, int hossz) {
            minimum += minimum_resz(minimalber, napok, hossz);
            brutto += h.bruttober;
            szamolt += napok;
        });
    const int naptari = biztositasi_idoszak(ev, d).napok();
    int napok = naptari;
    if (minimum > Decimal(0) && brutto < minimum)
        napok = int(whole_of(felfele(Decimal(szamolt) * brutto, minimum)));
    if (napok + tappenz >= naptari) return 0;
    if (d.tarsasvall || trim(d.alkmin) == "46") return 0;
    uzenet = true;
    return napok + tappenz;
}

int aranyos_xml(int ev, const Dolgozo& d, const Decimal& minimalber) {
    if (d.tarsasvall || trim(d.alkmin) == "46") return 0;
    Decimal minimum, kereset;
    int biztositott = 0, mind = 0, szunetelt = 0;
    honaponkent(
        ev, d,
        [&](const Honap& h, int n, char c) {
            if (c == ' ') return false;
            ++mind;
            if (c != 'K') return true;
            auto nap = Date::from_ymd(ev, h.ho, n);
            if (!nap) return false;
            for (const Kieses& k : d.kiesesek) {
                if (k.tol.is_empty() || k.ig.is_empty() || *nap < k.tol || *nap > k.ig) continue;
                const std::string kod = trim(k.kiesokod);
                if (kod == "11" || kod == "12") ++szunetelt;
                break;  // the first period that holds the day decides
            }
            return false;
        },
        [&](const Honap& h, int napok, int hossz) {
            minimum += minimum_resz(minimalber, napok, hossz);
            kereset += std::max(h.bruttober, h.anyugjar + h.amnyugjar);
            biztositott += napok;
        });
    if (minimum <= Decimal(0) || kereset >= minimum) return 0;
    const int napok = int(whole_of(felfele(Decimal(biztositott) * kereset, minimum))) + szunetelt;
    if (napok == 0 || napok >= mind) return 0;
    return napok;
}

std::vector<Futam> futamok(int ev, const Dolgozo& d) {
    std::vector<Futam> out;
    Date elozo;
    char elozo_kod = 0;
    for (const Honap& h : d.honapok) {
        if (!honapban(h)) continue;
        for (int n = 1; n <= 31; ++n) {
            const char c = nap_kodja(h.jelenlet, n);
            if (c != 'N' && c != 'T' && c != 'H') continue;
            auto nap = Date::from_ymd(ev, h.ho, n);
            if (!nap) continue;
            if (!out.empty() && c == elozo_kod && nap->julian() == elozo.julian() + 1) {
                out.back().ig = *nap;
            } else {
                out.push_back({*nap, *nap, c == 'N' ? d.nkod : c == 'T' ? d.tkod : std::string("73")});
            }
            elozo = *nap;
            elozo_kod = c;
        }
    }
    return out;
}

// ---- the text supply ----

struct Szoveg04Kornyezet {
    explicit Szoveg04Kornyezet(const Szoveg04Bemenet& b) : be(b) {}
    const Szoveg04Bemenet& be;
    const Dolgozo* d = nullptr;
    Osszeg o;
    Idoszak per;
    int szolg = 0;
    const Futam* futam = nullptr;
    int darab = 0;
};

namespace {

using K = Szoveg04Kornyezet;

Mezo allando(int pos, std::string s) {
    const int szel = int(shell::text::to_u32(s).size());
    return {pos, szel, Igazitas::Allando, [s](const K&) { return s; }, {}, ""};
}
Mezo szoveg(int pos, int szel, std::function<std::string(const K&)> f) {
    return {pos, szel, Igazitas::Szoveg, std::move(f), {}, ""};
}
Mezo ures(int pos, int szel) { return szoveg(pos, szel, [](const K&) { return std::string(); }); }
Mezo szam(int pos, int szel, const char* nev, std::function<Decimal(const K&)> f) {
    return {pos, szel, Igazitas::Szam, {}, std::move(f), nev};
}
Mezo datum(int pos, std::function<Date(const K&)> f) {
    return {pos, 8, Igazitas::Allando, [f](const K& k) { return f(k).dtos(); }, {}, ""};
}
// A day as month and day (mmdd).
Mezo nap(int pos, std::function<Date(const K&)> f) {
    return {pos, 4, Igazitas::Allando, [f](const K& k) { return f(k).dtos().substr(4, 4); }, {}, ""};
}
Mezo jel(int pos) { return allando(pos, "|"); }

Date tol(const K& k) { return k.per.tol; }
Date ig(const K& k) { return k.per.ig; }

Decimal start_alap(const K& k) { return k.o.astart0 + k.o.astart1 + k.o.astart2; }

}  // namespace

std::vector<Rekord> rekordok(int ev, int megnev_szel) {
    std::vector<Rekord> r;
    r.push_back({"01", {allando(1, "01"), allando(3, std::to_string(ev)), jel(7)}});
    r.push_back({"02",
                 {allando(1, "02"), szoveg(3, 8, [](const K& k) { return trim(k.be.tbtorzs); }),
                  szoveg(11, 11, [](const K& k) { return shell::csakszam(k.be.adoszam); }), ures(22, 10), jel(32)}});
    r.push_back({"04",
                 {allando(1, "04"), szoveg(3, 9, [](const K& k) { return k.d->tajszam; }), ures(12, 6),
                  szoveg(18, 25, [](const K& k) { return k.d->nev; }), ures(43, 15),
                  szoveg(58, 25, [](const K& k) { return trim(k.d->lanynev).empty() ? k.d->nev : k.d->lanynev; }),
                  ures(83, 15), szoveg(98, 40, [](const K& k) { return k.d->anyjaneve; }), ures(138, 15),
                  szoveg(153, 40, [](const K& k) { return k.d->szulhely; }), ures(193, 15),
                  datum(208, [](const K& k) { return k.d->szulido; }),
                  szoveg(216, 1, [](const K& k) { return std::string(k.d->neme == 1 ? "F" : "N"); }),
                  szoveg(217, 3, [](const K& k) { return k.d->allampkod; }), jel(220)}});
    r.push_back({"07", {allando(1, "07"), allando(3, "00001"), szoveg(8, 2, [](const K& k) { return k.d->nypjv06; }),
                        jel(10)}});
    r.push_back({"08", {allando(1, "08"), allando(3, "00001"), szoveg(8, 4, [](const K& k) { return k.d->mnykod; }),
                        datum(12, [](const K& k) { return k.d->nypbelep; }), ures(20, 8), jel(28)}});
    Rekord r09{"09",
               {allando(1, "09"), allando(3, "00001"), nap(8, tol), nap(12, ig),
                szam(16, 3, "arányos szolgálati idő", [](const K& k) { return Decimal(k.szolg); }),
                szam(19, 8, "nyugdíjjárulék-alap", [](const K& k) { return k.o.anyugjar; }), allando(27, "00000000"),
                szam(35, 8, "levont nyugdíjjárulék", [](const K& k) { return k.o.nyugjar; }),
                szam(43, 8, "befizetett nyugdíjjárulék", [](const K& k) { return k.o.nyugjar; })}};
    if (nyenyi_nyugdijbiztositas(ev)) {
        r09.mezok.push_back(szam(51, 10, "nyugdíjbiztosítási járulékalap", [](const K& k) { return k.o.atbnyj; }));
        r09.mezok.push_back(szam(61, 10, "nyugdíjbiztosítási járulék", [](const K& k) { return k.o.tbnyj; }));
        r09.mezok.push_back(jel(71));
    } else {
        r09.mezok.push_back(
            szam(51, 10, "nyugdíjbiztosítási járulékalap", [](const K& k) { return k.o.atbnyj + start_alap(k); }));
        r09.mezok.push_back(szam(61, 10, "nyugdíjbiztosítási járulék",
                                 [](const K& k) { return k.o.tbnyj + k.o.start1 + k.o.start2; }));
        r09.mezok.push_back(szoveg(71, 2, [](const K& k) {
            if (start_alap(k) <= Decimal(0)) return std::string();
            return std::string(k.d->startkar ? "01" : k.d->startkarp ? "05" : "06");
        }));
        r09.mezok.push_back(szam(73, 8, "START kedvezményes járulékalap", [](const K& k) { return k.o.astart0 + k.o.astart1; }));
        r09.mezok.push_back(szam(81, 8, "START kedvezményes járulék", [](const K& k) { return k.o.start1; }));
        r09.mezok.push_back(szam(89, 8, "START kedvezményes járulék", [](const K& k) { return k.o.start1; }));
        r09.mezok.push_back(szam(97, 10, "START második járulékalap", [](const K& k) { return k.o.astart2; }));
        r09.mezok.push_back(szam(107, 8, "START második járulék", [](const K& k) { return k.o.start2; }));
        r09.mezok.push_back(szam(115, 8, "START második járulék", [](const K& k) { return k.o.start2; }));
        r09.mezok.push_back(jel(123));
    }
    r.push_back(std::move(r09));
    r.push_back({"10",
                 {allando(1, "10"), allando(3, "00001"), nap(8, [](const K& k) { return k.futam->tol; }),
                  nap(12, [](const K& k) { return k.futam->ig; }), szoveg(16, 2, [](const K& k) { return k.futam->kod; }),
                  jel(18)}});
    r.push_back({"11",
                 {allando(1, "11"), allando(3, "00001"),
                  szoveg(8, 1, [](const K& k) { return std::string(k.d->hetiora < 35 ? "R" : "T"); }),
                  szam(9, 2, "heti óraszám", [](const K& k) { return Decimal(k.d->hetiora); }), nap(11, tol), nap(15, ig),
                  jel(19)}});
    r.push_back({"12",
                 {allando(1, "12"), allando(3, "00001"), nap(8, tol), nap(12, ig),
                  szoveg(16, 4, [](const K& k) { return k.d->feor; }), szoveg(20, 30, [](const K& k) { return k.d->beosztas; }),
                  ures(50, 30), jel(80)}});
    r.push_back({"15",
                 {allando(1, "15"), allando(3, "00001"), nap(8, tol), nap(12, ig),
                  szoveg(16, 4, [](const K& k) { return teaor08(k.be.ev) ? k.be.ugyfel.teaor08 : k.be.ugyfel.teaor; }),
                  szoveg(20, megnev_szel, [](const K& k) { return k.be.tevekenyseg.value_or(std::string()); }),
                  jel(20 + megnev_szel)}});
    const std::string zaro = nyenyi_zaro(ev);
    r.push_back({zaro,
                 {allando(1, zaro), szoveg(3, 9, [](const K& k) { return k.d->tajszam; }),
                  szam(12, 5, "rekordszám", [](const K& k) { return Decimal(k.darab); }), jel(17)}});
    return r;
}

namespace {

const Rekord& keres(const std::vector<Rekord>& r, std::string_view kod) {
    for (const Rekord& x : r)
        if (x.kod == kod) return x;
    return r.back();
}

// One record: every field exactly its width; then CR LF.
Status ir(const Rekord& r, const K& k, std::u32string& out) {
    for (const Mezo& m : r.mezok) {
        std::u32string s;
        if (m.igazitas == Igazitas::Szam) {
            const Decimal v = m.szam(k).round(0);
            const std::string t = v.to_string();
            if (v.is_negative() || !v.is_valid() || int(t.size()) > m.szel) {
                const std::string ki = k.d ? trim(k.d->nev) + ": " : std::string();
                return Error(ErrorKind::Overflow, ki + "a(z) " + r.kod + " rekord " + m.nev + " mezője (" +
                                                      (v.is_valid() ? t : std::string("?")) +
                                                      ") negatív vagy nem fér el " + std::to_string(m.szel) +
                                                      " helyen. A fájl nem készült el.");
            }
            s = shell::text::to_u32(std::string(size_t(m.szel) - t.size(), '0') + t);
        } else {
            s = shell::text::to_u32(shell::szokozzel(m.szoveg(k)));
            if (m.igazitas == Igazitas::Szoveg) {
                // Trailing blanks of a stored field are the padding; a longer text is cut.
                while (!s.empty() && s.back() == U' ') s.pop_back();
            }
            if (int(s.size()) > m.szel) s.resize(size_t(m.szel));
            s.append(size_t(m.szel) - s.size(), U' ');
        }
        out += s;
    }
    out += U"\r\n";
    return {};
}

}  // namespace

Result<std::string> szoveg04(const Szoveg04Bemenet& be, const Jelzo& j, bool& hianyzo_betu) {
    hianyzo_betu = false;
    const std::vector<Rekord> r = rekordok(be.ev, be.megnev_szel);
    std::u32string out;
    K fej(be);
    VEXO_TRY(ir(keres(r, "01"), fej, out));
    VEXO_TRY(ir(keres(r, "02"), fej, out));
    const std::string zaro = nyenyi_zaro(be.ev);
    for (const Dolgozo* d : be.dolgozok) {
        if (j.varakozas) j.varakozas(trim(d->nev));
        K k(be);
        k.d = d;
        k.o = osszesit(*d, Generacio::Szoveg);
        k.per = biztositasi_idoszak(be.ev, *d);
        bool uzenet = false;
        k.szolg = aranyos_szoveg(be.ev, *d, be.minimalber, uzenet);
        if (uzenet && j.uzenet)
            j.uzenet("Arányos szolgálati idő",
                     trim(d->nev) + " arányos szolgálati ideje: " + std::to_string(k.szolg) + " nap", false);
        const std::vector<Futam> fut = futamok(be.ev, *d);
        const std::string kod = trim(d->mnykod);
        const bool r08 = !kod.empty() && kod != "0000";
        const bool r11 = !d->tarsasvall && trim(d->alkmin) != "41" && trim(d->alkmin) != "46";
        const bool r12 = !trim(d->feor).empty() && trim(d->alkmin) != "46";
        const bool tulajdonos = be.ugyfel.egyeni() && trim(d->adoazon) == trim(be.ugyfel.adoazon);
        const bool r15 = tulajdonos && be.tevekenyseg.has_value();
        // The owner's activity record needs the code's name from the table of its generation:
        // a code the table lacks leaves the record out, and the user is told so.
        if (const std::string teaor = trim(teaor08(be.ev) ? be.ugyfel.teaor08 : be.ugyfel.teaor);
            tulajdonos && !r15 && !teaor.empty() && j.uzenet)
            j.uzenet("NYENYI",
                     trim(d->nev) + ": az ügyfél TEÁOR-kódja (" + shell::szokozzel(teaor) +
                         ") nem szerepel a tevékenységek táblájában (" + (teaor08(be.ev) ? "teaor08.dbf" : "teaor.dbf") +
                         "), ezért a blokkjából kimarad a tevékenység 15-ös rekordja.",
                     true);
        k.darab = 8 - !r08 - !r11 - !r12 - !r15 + int(fut.size());
        VEXO_TRY(ir(keres(r, "04"), k, out));
        VEXO_TRY(ir(keres(r, "07"), k, out));
        if (r08) VEXO_TRY(ir(keres(r, "08"), k, out));
        VEXO_TRY(ir(keres(r, "09"), k, out));
        for (const Futam& f : fut) {
            k.futam = &f;
            VEXO_TRY(ir(keres(r, "10"), k, out));
        }
        if (r11) VEXO_TRY(ir(keres(r, "11"), k, out));
        if (r12) VEXO_TRY(ir(keres(r, "12"), k, out));
        if (r15) VEXO_TRY(ir(keres(r, "15"), k, out));
        VEXO_TRY(ir(keres(r, zaro), k, out));
    }
    const std::string utf8 = shell::text::to_utf8(out);
    if (auto b = from_utf8(utf8, CodePage::Cp852, false)) return *b;
    hianyzo_betu = true;
    return from_utf8(utf8, CodePage::Cp852, true);
}

Result<std::string> fajlnev(std::string_view adoszam, std::string_view kit) {
    const std::string eleje(adoszam.substr(0, std::min<size_t>(8, adoszam.size())));
    if (eleje.size() != 8 || shell::csakszam(eleje) != eleje)
        return Error(ErrorKind::Invalid,
                     "Az ügyfél adószáma hiányzik vagy hibás (az első nyolc karaktere nem nyolc számjegy), ezért a fájl "
                     "neve nem képezhető. Javítsa az adószámot az Ügyfél törzsben!");
    return eleje + "." + std::string(kit);
}

}  // namespace vexo::pension::nyenyi
