/*
 * Computes a car's month as a chain of small steps that share one `CaHonap`, each reading what the
 * earlier ones left in it. Three modules list the steps for the three tax periods, and
 * `szamito_urlap` names the one for a month. `szamol` runs a module from its start, while `beirva`
 * stores a typed value and resumes at the step given for that box, so the order of the steps and
 * the step numbers belong together. The remaining functions answer which months may be computed
 * and which forms and tables a year uses.
 */
#include "benefits/cars/caszabaly.h"

#include <algorithm>

namespace vexo::benefits::cars {

namespace {

Decimal ft(const Decimal& d) { return d.round(0); }

// ---- from 2012: the band by power, the column by class group ----
void ado12(const Auto& a, const Adatok& d, int, int, CaHonap& h) {
    // Starting from 0 clears an earlier result, so a power outside the bands gives no tax.
    h.cado9 = Decimal();
    for (const CadoSav& s : d.cado) {
        // Both ends of a band count as inside, and the first match wins.
        if (s.kwtol <= a.teljesitm && a.teljesitm <= s.kwig) {
            // A class group other than 1 to 3, so also group 4, keeps the tax at 0.
            if (a.kornyvo == 1) h.cado9 = s.ko1;
            else if (a.kornyvo == 2) h.cado9 = s.ko2;
            else if (a.kornyvo == 3) h.cado9 = s.ko3;
            break;
        }
    }
}

// ---- February 2009 to 2011: by cylinder capacity ----
void ado09(const Auto& a, const Adatok& d, int, int, CaHonap& h) {
    // An engine exactly at the limit still pays the lower tax.
    h.cado9 = Decimal(a.motorterf) <= d.terf09 ? d.ado09_kicsi : d.ado09_nagy;
}

// The deductible share of the vehicle tax, held within the month's tax.
void levonas(const Auto& a, const Adatok& d, int, int, CaHonap& h) {
    Decimal l = a.gjadolev ? a.gjadoh : Decimal();
    // With a tax of 7000 and a share of 9000, 7000 is deducted and 0 remains payable; without the
    // limit the payable would be -2000.
    if (d.levonas_korlat) l = std::max(Decimal(), std::min(l, h.cado9));
    h.cadocs9 = l;
}

void fizetendo(const Auto&, const Adatok&, int, int, CaHonap& h) {
    // The net tax goes into the old `szja` field as well, so the total is filled in the same field
    // for all periods.
    h.szja = h.cado9 - h.cadocs9;
    h.osszeslev = h.szja;
}

// ---- to January 2009: value band and age, EHO and employer contribution ----
void szjaszamol(const Auto& a, const Adatok& d, int ev, int, CaHonap& h) {
    h.szja = Decimal();
    for (const SzjaSav& s : d.caszja) {
        if (s.tol <= h.alap && h.alap <= s.ig) {
            // Age counts in calendar years: a car bought in 2004 takes `kat1` in 2008 (2004 + 4 is
            // not below 2008) and `kat2` in 2009. Without a purchase date it takes `kat1`.
            const bool regi = !a.beszdat.is_empty() && a.beszdat.year() + 4 < ev;
            h.szja = regi ? s.kat2 : s.kat1;
            break;
        }
    }
}

void ehomadjszamol(const Auto&, const Adatok& d, int ev, int, CaHonap& h) {
    h.eho = ft(h.szja * d.caehoszaz / Decimal(100));
    // January 2009 still uses this computation but has no employer contribution, hence the test of
    // the year.
    h.madoijar = ev <= 2008 ? ft(h.szja * Decimal::from_parts(25, 2) * d.camadjszaz / Decimal(100)) : Decimal();
}

void osszegez(const Auto&, const Adatok&, int, int, CaHonap& h) { h.osszeslev = h.szja + h.eho + h.madoijar; }

Modul m12() {
    Modul m;
    m.urlap = "caberb12";
    // Step 0 sets the tax, 1 the deduction, 2 the payable. Both boxes resume at 2, so a typed tax
    // of 8000 beside a deduction of 3000 gives 5000 and leaves the deduction as it was.
    m.lepesek = {ado12, levonas, fizetendo};
    m.mezok = {{"cado9", 2}, {"cadocs9", 2}};
    m.irt = {"alap", "cado9", "cadocs9", "szja", "osszeslev"};
    return m;
}

Modul m09() {
    Modul m = m12();
    m.urlap = "caberb09";
    // Only the tax step differs. It must stay at index 0, so that the box table copied from `m12`
    // still points at the right steps.
    m.lepesek[0] = ado09;
    return m;
}

Modul m06() {
    Modul m;
    m.urlap = "caberb06";
    // Only a new month takes the purchase value; `beirva` does not call this, so a typed base
    // survives.
    m.kezdet = [](const Auto& a, CaHonap& h) { h.alap = a.beszertek; };
    m.lepesek = {szjaszamol, ehomadjszamol, osszegez};
    // A typed base reruns all steps, a typed tax the contributions and the total, and a typed
    // contribution only the total.
    m.mezok = {{"alap", 0}, {"szja", 1}, {"eho", 2}, {"madoijar", 2}};
    m.irt = {"alap", "szja", "eho", "madoijar", "osszeslev"};
    return m;
}

void futtat(const Modul& m, size_t tol, const Auto& a, const Adatok& d, int ev, int ho, CaHonap& h) {
    for (size_t i = tol; i < m.lepesek.size(); ++i) m.lepesek[i](a, d, ev, ho, h);
}

}  // namespace

// A yearly tax of 10000 gives 833.33, so 833 a month.
Decimal gjadoh_of(const Decimal& gjado) { return ft(gjado / Decimal(12)); }

const std::vector<std::string>& kornyvo_nevek() {
    static const std::vector<std::string> n = {
        "I. 0-4 osztályjelzések", "II. 6-10 osztályjelzések", "III. 5; 14-15 osztályjelzések",
        "IV. 5E; 5N; 5P; 5Z osztályjelzések"};
    return n;
}

std::string osztaly_szoveg(int kornyvo) {
    switch (kornyvo) {
        case 1: return "I. 0-4. osztály";
        case 2: return "II. 6-10. osztály";
        case 3: return "III. 5.,14-15. osztály";
        default: return "Nincs megadva!";
    }
}

// Bought in March 2010, a car starts in April in 2010 and in January in 2011. A December purchase
// rolls over to January of the next year.
std::optional<int> elso_ho(const Auto& a, int ev) {
    if (a.beszdat.is_empty()) return std::nullopt;
    int y = a.beszdat.year(), m = a.beszdat.month() + 1;
    if (m == 13) {
        m = 1;
        ++y;
    }
    return y == ev ? m : 1;
}

// The month of sale may still be computed: for a car sold in May, `utolso` 4 allows May and 5 ends
// the row. A sale in an earlier year allows nothing.
bool szamfejtheto(const Auto& a, int ev, int utolso) {
    if (utolso >= 12) return false;
    if (!a.eladdat.is_empty()) {
        if (a.eladdat.year() == ev && a.eladdat.month() <= utolso) return false;
        if (a.eladdat.year() < ev) return false;
    }
    if (!a.beszdat.is_empty()) {
        // Bought in December, the car has its first month only next year; bought and sold in the
        // same month, it has none at all.
        if (a.beszdat.year() == ev && a.beszdat.month() == 12) return false;
        if (!a.eladdat.is_empty() && a.beszdat.year() == a.eladdat.year() && a.beszdat.month() == a.eladdat.month())
            return false;
    }
    return true;
}

std::string szamito_urlap(int ev, int ho) {
    if (ev >= 2012) return "caberb12";
    if (ev >= 2010 || (ev == 2009 && ho >= 2)) return "caberb09";
    return "caberb06";
}

// The choice goes by year alone, so January 2009 has the 2009 list and card although its
// computation is still `caberb06`.
const CaUrlapok& ca_urlapok(int ev) {
    static const CaUrlapok uj{true, "caberlist10", "caberkart10", "SZJA"};
    static const CaUrlapok valtas{false, "caberlist9", "caberkart9", "Adó(SZJA)"};
    static const CaUrlapok regi{};
    return ev >= 2010 ? uj : ev == 2009 ? valtas : regi;
}

bool gjado_levonas(int ev) { return ev >= 2009; }

// For example, 2014 gives true, "X", true; 2018 gives true, "E", false; 2021 gives false, "E",
// false.
Ca1201Fajl ca1201_fajl(int ev) { return {ev < 2021, ev >= 2016 ? "E" : "X", ev < 2015}; }

std::string cado_tabla(int ev, int ho) { return ev == 2022 && ho >= 7 ? "cado2022.dbf" : "cado2012.dbf"; }

// A name other than the two tested gives the module from 2012.
const Modul& modul(std::string_view urlap) {
    static const Modul a = m12(), b = m09(), c = m06();
    if (urlap == "caberb09") return b;
    if (urlap == "caberb06") return c;
    return a;
}

void szamol(const Modul& m, const Auto& a, const Adatok& d, int ev, int ho, CaHonap& h) {
    // The starting value must be in place first, because the band search of the oldest module
    // reads `alap`.
    if (m.kezdet) m.kezdet(a, h);
    futtat(m, 0, a, d, ev, ho, h);
}

void beirva(const Modul& m, std::string_view mezo, const Decimal& ertek, const Auto& a, const Adatok& d, int ev,
            int ho, CaHonap& h) {
    // A field that is no box of this module is ignored and the month stays unchanged: `szja` can
    // be typed in `caberb06` but not in `caberb12`.
    for (const auto& [nev, lepes] : m.mezok) {
        if (nev != mezo) continue;
        set_mezo(h, mezo, ertek);
        futtat(m, lepes, a, d, ev, ho, h);
        return;
    }
}

// An unknown name reads as 0, just like an empty amount; only `set_mezo` tells the two apart. A
// new field has to be added to both.
Decimal mezo_erteke(const CaHonap& h, std::string_view mezo) {
    if (mezo == "alap") return h.alap;
    if (mezo == "szja") return h.szja;
    if (mezo == "eho") return h.eho;
    if (mezo == "madoijar") return h.madoijar;
    if (mezo == "osszeslev") return h.osszeslev;
    if (mezo == "cado9") return h.cado9;
    if (mezo == "cadocs9") return h.cadocs9;
    return Decimal();
}

bool set_mezo(CaHonap& h, std::string_view mezo, const Decimal& v) {
    Decimal* p = mezo == "alap"        ? &h.alap
                 : mezo == "szja"      ? &h.szja
                 : mezo == "eho"       ? &h.eho
                 : mezo == "madoijar"  ? &h.madoijar
                 : mezo == "osszeslev" ? &h.osszeslev
                 : mezo == "cado9"     ? &h.cado9
                 : mezo == "cadocs9"   ? &h.cadocs9
                                       : nullptr;
    if (!p) return false;
    *p = v;
    return true;
}

}  // namespace vexo::benefits::cars
