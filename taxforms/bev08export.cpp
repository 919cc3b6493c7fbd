// The import files of the monthly declaration of a year.
#include "taxforms/bev08export.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/core/collation.h"
#include "shell/helpers.h"
#include "shell/mdf.h"
#include "taxforms/export.h"

namespace vexo::taxforms {

namespace {

using shell::text::trim;

// Trims the parts and drops the blank ones before joining, so an empty name part leaves no double
// blank: "dr. ", "" and "Anna" give "dr. Anna".
std::string osszefuz(std::initializer_list<std::string> reszek) {
    std::string s;
    for (const std::string& r : reszek) {
        const std::string t = trim(r);
        if (t.empty()) continue;
        if (!s.empty()) s += ' ';
        s += t;
    }
    return s;
}

Value ertek_of(const Ev08& ev, const Mezok08& m, const Mezo& r) {
    const Value* v = m.ertek(ev.kulcs(ev.tabla_indexe(r.bevtip), r.field_name));
    return v ? *v : Value();
}

}  // namespace

std::string info08(const Ev08& ev, std::string_view cegnev, std::initializer_list<std::string_view> reszek) {
    if (ev.info_es) return shell::impinfo(trim(cegnev), reszek);
    std::string s = trim(cegnev);
    for (std::string_view r : reszek) s += " - " + std::string(r);
    return s;
}

std::vector<std::string> azonosito_nelkuli_lapok(const Ev08& ev, const std::vector<Mezo>& mezok) {
    std::vector<std::string> v;
    for (const Lap08& lap : ev.lapok) {
        bool van = false;
        for (const Mezo& r : mezok)
            if (trim(r.oldal) == lap.oldal && !r.abev.empty()) van = true;
        if (!van) v.push_back(lap.felirat);
    }
    return v;
}

std::string azonosito_hiany(const std::vector<std::string>& lapok) {
    std::string s;
    for (const std::string& l : lapok) s += (s.empty() ? "" : ", ") + l;
    return "A nyomtatvány alábbi lapjainak mezőazonosítói nincsenek telepítve, ezért import fájl nem készül: " + s +
           ". " + shell::mdf_menu_utmutatas();
}

bool nulla_szabaly(const Ev08& ev, const std::string& azonosito, const Mezok08& m) {
    // Rules are listed by bare code, so a bracketed suffix is cut off: "7561[2]" is looked up as
    // "7561". Without "[" find gives npos and the whole identifier stays.
    const std::string kod = azonosito.substr(0, azonosito.find('['));
    // The first rule with the code decides, even when its condition is false; a later rule of the
    // same code is not reached.
    for (const NullaSzabaly08& n : ev.nullak)
        if (kod == n.kod) return n.feltetel(m);
    return false;
}

Result<shell::ImpFajl> egyedi08(const Ev08& ev, const std::vector<Mezo>& mezok, const Mezok08& m, const Egyedi08& a) {
    shell::ImpFajl f(ev.kod, ev.egyedi_sorok);
    f.d_lapok_szama(ev.egyedi_dlapok);
    for (const DLap08& d : ev.egyedi_lapok) f.d_lap(d.index, ev.lapkod(d), 1);
    f.info(info08(ev, a.cegnev, {trim(a.nev) + "(" + trim(a.adoazon) + ")", shell::honap(a.ho)}));
    Sorok s;
    // The lambdas hold references to the arguments, so the Sorok object must not outlive this
    // call; sorok uses it while they still exist.
    s.ertek = [&](const Mezo& r) { return ertek_of(ev, m, r); };
    s.nulla = ev.nulla_uresen ? Nulla::Ures : Nulla::Kihagy;
    s.nulla_is = [&](const Mezo&, const std::string& id) { return nulla_szabaly(ev, id, m); };
    VEXO_TRY(sorok(f, mezok, s));
    return f;
}

std::string egyedi08_nev(const Ev08& ev, const std::string& aktazon, const Egyedi08& a) {
    // A name with "/" or a control character proposes no path outside the folder.
    return shell::fajlnevbe(trim(aktazon) + "_" + ev.urlap + "_" + trim(a.nev) + "(" + trim(a.adoazon) + ")_" +
                            shell::honap(a.ho));
}

// The result is already rounded, so callers add up first: 1400 + 1400 gives 3, while rounding the
// two apart would give 1 + 1.
Decimal ezres08(const Decimal& d) { return (d / Decimal(1000)).round(0); }

shell::ImpFajl lap08a(const Ev08& ev, const Ceg08A& c, const Honap08A& h) {
    const std::string kod = ev.rovid + "A";
    shell::ImpFajl f(kod, ev.a_sorok);
    f.d_lapok_szama(0);
    f.info(shell::impinfo(trim(c.nev), {kod, shell::honap(h.ho)}));
    // A client with neither family nor given name is a company. hianyzo08a makes the same test;
    // the two must agree, or the check would ask for fields this sheet leaves empty.
    const bool ceg = trim(c.nev_v).empty() && trim(c.nev_k).empty();
    f.azonosito("7559", c.adoszam);
    f.azonosito("8965", c.adoazon);
    f.szoveg("7560", ceg ? c.nev : "");
    f.szoveg("6275", ceg ? "" : c.nev_t);
    f.szoveg("14807", ceg ? "" : c.nev_v);
    f.szoveg("14808", ceg ? "" : c.nev_k);
    f.azonosito("7570", c.telefon);
    f.szoveg("7571", c.kapcsolat);
    const std::string cim[9] = {c.irsz, c.varos, c.cim_ktnev, c.ktjelleg, c.cim_hsz, c.cim_ep, c.cim_lh, c.cim_em, c.cim_ajto};
    // The nine address parts take consecutive identifiers, so the order in cim is binding: irsz
    // goes to 7561 and cim_ajto to 7569, then again to 9017 and 9025.
    for (int i = 0; i < 9; ++i) f.szoveg(std::to_string(7561 + i), cim[i]);
    for (int i = 0; i < 9; ++i) f.szoveg(std::to_string(9017 + i), cim[i]);
    f.datum("7572", Date::from_ymd(h.ev, h.ho, 1).value_or(Date()));
    f.datum("7573", Date::from_ymd(h.ev, h.ho, Date::days_in_month(h.ev, h.ho)).value_or(Date()));
    // A year with its own amounts writes them here and returns, so the default lines below are not
    // added on top.
    if (ev.a_osszegek) {
        ev.a_osszegek(f, c, h);
        return f;
    }
    if (ev.a_kiva_szakkep && c.kivas) f.szoveg("24279", "X");
    auto ezer = ezres08;
    // Sixteen percent of abkeho2, rounded to a whole number, moves from 19931 to 19930. With
    // abkeho2 10000 it is 1600; a tejado of 5000 then leaves 3400, written as 3.
    const Decimal abkeho = (h.abkeho2 * Decimal(16) / Decimal(100)).round(0);
    f.osszeg("19930", ezer(h.telber_szja + h.repi_szja + abkeho));
    f.osszeg("19931", ezer(h.tejado - abkeho));
    f.osszeg("23216", ezer(h.bkeho));
    f.osszeg("20713", ezer(h.bkeho2 + h.telber_tbebt + h.repi_eho));
    if (ev.a_kiva_szakkep && !c.evas) {
        f.osszeg("24274", ezer(h.atbnyj));
        f.osszeg("24273", ezer(h.atbnyj - h.amvalljar));
        // The mark goes out only when the two amounts do not add up to zero; it is "2" in December
        // and "1" in other months.
        if (!(h.atbnyj + h.amvalljar).is_zero()) f.szoveg("24232", h.ho == 12 ? "2" : "1");
    }
    return f;
}

std::vector<std::string> hianyzo08a(const Ceg08A& c) {
    std::vector<std::string> v;
    if (shell::csakszam(c.adoszam).empty()) v.push_back("az adózó adószáma (7559)");
    const bool ceg = trim(c.nev_v).empty() && trim(c.nev_k).empty();
    if (ceg) {
        if (trim(c.nev).empty()) v.push_back("az adózó neve (7560)");
    } else {
        if (trim(c.nev_v).empty()) v.push_back("az adózó családi neve (14807)");
        if (trim(c.nev_k).empty()) v.push_back("az adózó utóneve (14808)");
    }
    return v;
}

std::string hiany08a(const Ev08& ev, const std::vector<std::string>& mezok) {
    std::string s;
    // Separator before item i: none for the first, " és " before the last, a comma otherwise, so
    // three items read "a, b és c" and two "a és b".
    for (size_t i = 0; i < mezok.size(); ++i) s += (i == 0 ? "" : i + 1 == mezok.size() ? " és " : ", ") + mezok[i];
    return "A " + ev.rovid + "A lap nem exportálható, mert nincs kitöltve " + s +
           ". Kérem, pótolja az ügyfél adatai között!";
}

std::vector<Szemely08> szemelyek08(const std::vector<Rekord08>& rekordok, std::vector<std::string>& kihagyott,
                                   bool rekordonkent) {
    std::vector<Szemely08> v;
    // Holds indexes into v, not pointers, because push_back may move the persons. The indexes are
    // valid until the sort below.
    std::map<std::string, size_t> hol;
    if (rekordonkent) {
        std::set<std::string> volt;
        for (size_t i = 0; i < rekordok.size(); ++i) {
            const Rekord08& r = rekordok[i];
            Szemely08 sz;
            sz.adoazon = r.m.szoveg("f004a");
            sz.nev = osszefuz({r.m.szoveg("f011a"), r.m.szoveg("f011av"), r.m.szoveg("f011ak")});
            sz.fajlnev_nev = trim(r.m.szoveg("f011a") + r.m.szoveg("f011av"));
            const std::string utonev = r.m.szoveg("f011ak");
            if (!utonev.empty()) sz.fajlnev_nev += (sz.fajlnev_nev.empty() ? "" : " ") + utonev;
            // The comparison ignores ASCII case, and the separator keeps name and identifier from
            // running together. If the third record repeats an earlier pair, its name ends in
            // "_3".
            if (!volt.insert(shell::text::lower_ascii(sz.fajlnev_nev) + "\x1f" + sz.adoazon).second)
                sz.fajlnev_nev += "_" + std::to_string(i + 1);
            // Points into rekordok, so the caller must keep that vector alive and unmodified while
            // the persons are in use.
            sz.rekordok.push_back(&r);
            v.push_back(std::move(sz));
        }
        return v;
    }
    for (const Rekord08& r : rekordok) {
        const std::string azon = r.m.szoveg("f004a");
        const std::string nev = osszefuz({r.m.szoveg("f011a"), r.m.szoveg("f011av"), r.m.szoveg("f011ak")});
        if (azon.empty()) {
            kihagyott.push_back(nev.empty() ? "(" + std::to_string(r.fsorszam) + ". alkalmazott)" : nev);
            continue;
        }
        auto it = hol.find(azon);
        if (it == hol.end()) {
            Szemely08 sz;
            sz.adoazon = azon;
            sz.nev = nev;
            sz.fajlnev_nev = trim(r.m.szoveg("f011a") + r.m.szoveg("f011av"));
            const std::string utonev = r.m.szoveg("f011ak");
            if (!utonev.empty()) sz.fajlnev_nev += (sz.fajlnev_nev.empty() ? "" : " ") + utonev;
            // v.size() is the index the person gets by the push_back on the next line, so the two
            // lines must stay in this order.
            it = hol.emplace(azon, v.size()).first;
            v.push_back(std::move(sz));
        }
        v[it->second].rekordok.push_back(&r);
    }
    // Stable, so persons with equal names keep the order of their first records.
    std::stable_sort(v.begin(), v.end(), [](const Szemely08& a, const Szemely08& b) {
        return Collation::hungarian().compare(a.nev, b.nev) < 0;
    });
    return v;
}

std::string hibas08(const Ev08& ev, const std::string& nev, int ho, bool regi) {
    if (regi)
        return nev + " - " + shell::honap(ho) + " havi " + ev.rovid +
               "-as nyomtatvány korábbi verzióval készült (nem tartalmazza a júliusi változásokat), vagy a nyomtatvány "
               "hibás! Törölje a nyomtatványt, majd rögzítse újra!";
    return nev + " - " + shell::honap(ho) + " havi " + ev.rovid +
           "-as nyomtatványa hibás! Törölje a nyomtatványt, majd rögzítse újra!";
}

Result<shell::ImpFajl> szemely08(const Ev08& ev, const std::vector<Mezo>& mezok, const Szemely08& sz, const std::string& cegnev,
                         int ho, std::vector<std::string>& hibas) {
    // The sheets present, and the person's aggregates, in one pass over the person's records.
    const size_t n = ev.ismetlodo.size();
    // In how many of the person's records each repeatable sheet is present, judged by its jel
    // field being filled. This becomes the sheet count declared below.
    std::vector<int> db(n, 0);
    std::map<std::string, Decimal, std::less<>> osszegek;
    for (const Rekord08* r : sz.rekordok) {
        for (size_t i = 0; i < n; ++i)
            if (!r->m.szoveg(ev.ismetlodo[i].jel).empty()) ++db[i];
        for (const Mezo& m : mezok) {
            if (!m.szam() || (m.xml1 != "S" && m.xml1 != "M")) continue;
            const std::string k = ev.kulcs(ev.tabla_indexe(m.bevtip), m.field_name);
            const Decimal v = r->m.szam(k);
            // The first value seeds the entry instead of zero, which matters for the maxima: -5
            // and -3 give -3, not 0.
            auto [it, uj] = osszegek.emplace(k, v);
            if (uj) continue;
            if (m.xml1 == "S") it->second += v;
            else if (v > it->second) it->second = v;
        }
    }
    auto lapja = [&](std::string_view oldal) -> int {
        for (size_t i = 0; i < n; ++i)
            if (ev.ismetlodo[i].oldal == oldal) return int(i);
        return -1;
    };
    shell::ImpFajl f(ev.kod, ev.koteg_sorok);
    f.d_lapok_szama(ev.koteg_dlapok);
    for (const DLap08& d : ev.koteg_lapok) {
        const int i = d.oldal.empty() ? -1 : lapja(d.oldal);
        // Sheets that do not repeat, and repeatable ones that no record has, are declared once.
        f.d_lap(d.index, ev.lapkod(d), i < 0 ? 1 : std::max(db[size_t(i)], 1));
    }
    f.info(info08(ev, cegnev, {sz.nev, shell::honap(ho)}));
    std::vector<int> szamlalo(n, 0);
    for (const Rekord08* r : sz.rekordok) {
        if (r->hianyos || r->regi) {
            // A record that is both incomplete and old gets the message for an incomplete one.
            hibas.push_back(hibas08(ev, sz.nev, ho, r->regi && !r->hianyos));
            continue;
        }
        // Running sheet number: if records one and three have a sheet, they count it as 1 and 2.
        // It must rise before sorok asks lapszam for the number.
        for (size_t i = 0; i < n; ++i)
            if (!r->m.szoveg(ev.ismetlodo[i].jel).empty()) ++szamlalo[i];
        Sorok s;
        s.uresek = false;
        s.nulla = ev.nulla_uresen ? Nulla::Ures : Nulla::Kihagy;
        // An "S" or "M" number is the person's aggregate, the same in whichever record is being
        // written; other values come from the record itself.
        s.ertek = [&](const Mezo& m) -> Value {
            if (m.szam() && (m.xml1 == "S" || m.xml1 == "M")) {
                auto it = osszegek.find(ev.kulcs(ev.tabla_indexe(m.bevtip), m.field_name));
                return Value(it == osszegek.end() ? Decimal(0) : it->second);
            }
            return ertek_of(ev, r->m, m);
        };
        s.nulla_is = [&](const Mezo&, const std::string& id) { return nulla_szabaly(ev, id, r->m); };
        s.lapszam = [&](std::string_view oldal) {
            const int i = lapja(oldal);
            return i < 0 ? 1 : std::max(szamlalo[size_t(i)], 1);
        };
        VEXO_TRY(sorok(f, mezok, s));
    }
    return f;
}

}  // namespace vexo::taxforms
