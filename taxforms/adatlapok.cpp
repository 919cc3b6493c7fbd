// The year modules of the annual data sheets and their fill over the sheet's values.
#include "taxforms/adatlapok.h"

#include <algorithm>

#include "platform/core/whole.h"
#include "platform/table/fields.h"
#include "shell/helpers.h"
#include "taxforms/kitoltes.h"
#include "taxforms/olvaso.h"

namespace vexo::taxforms {

namespace {

// The types of the sheet's fields by lower-case name.
class Tipusok {
public:
    explicit Tipusok(const std::vector<Mezo>& sorok) {
        for (const Mezo& m : sorok)
            if (!m.field_name.empty()) t_.emplace(shell::text::lower_ascii(m.field_name), m.field_type);
    }
    // 0 for a field the sheet has not got.
    char operator()(std::string_view mezo) const {
        auto it = t_.find(shell::text::lower_ascii(std::string(mezo)));
        return it == t_.end() ? 0 : it->second;
    }

private:
    std::unordered_map<std::string, char> t_;
};

bool szam_tipus(char t) { return t == 'N' || t == 'F' || t == 'Y' || t == 'I'; }

void hozzaad(Mezok08& e, std::string_view mezo, const Decimal& d) { e.set(mezo, e.szam(mezo) + d); }

// A code into its column: a number column takes the code's digits as a number (none: 0), a text
// column the code itself.
void kod(Mezok08& e, const Tipusok& tip, std::string_view mezo, const std::string& kodja) {
    if (szam_tipus(tip(mezo))) {
        std::string digits = shell::text::trim(kodja);
        auto d = Decimal::parse(digits);
        e.set(mezo, d && d->is_valid() ? *d : Decimal(0));
    } else {
        e.set(mezo, kodja);
    }
}

// Whether a brought-in value counts: a number not zero, a text not blank, a date given, a true mark.
bool nem_ures(const Value& v) {
    if (v.is_numeric()) return !szam(v).is_zero();
    if (v.is_text()) return !szoveg(v).empty();
    if (v.type() == ValueType::Date) return !v.date().is_empty();
    if (v.type() == ValueType::Logical) return v.logical();
    return false;
}

Decimal legalabb0(const Decimal& d) { return d.is_negative() ? Decimal(0) : d; }

// Whole forints as the remarks write them: no grouping, a minus sign before a negative amount.

void honapok_2009(const AdatlapAdatok& a, Mezok08& e) {
    if (a.tarsasvall || a.alkmin == "41") return;
    // Own months with pay plus the months brought in, at most the twelve months of a year.
    Decimal n = Decimal(a.fizetett_honapok) + (a.ho0 ? a.hozaji : Decimal(0));
    e.set("f117a", std::min(n, Decimal(kAdojovHonapok)));
}

void osztalek_2009(const Decimal& ovoe, Mezok08& e) {
    e.set("f125d", legalabb0(e.szam("f125d") - ovoe));
    // Row 30 "d": the tax of row 30 less the part of the advance's tax beyond that of row 29.
    Decimal d126 = legalabb0(e.szam("f126c") + e.szam("f125c") - ovoe);
    e.set("f126d", std::min(d126, e.szam("f126c")));
    e.set("f131d", legalabb0(e.szam("f131d") - ovoe));
}

void megjegyzes_2009(const AdatlapAdatok& a, Mezok08& e) {
    std::string s;
    if (!a.vtszja.is_zero() || !a.szjavi09.is_zero())
        s += "I. félévre megállapított adókülönbözet: " + int_text(a.vtszja) +
             " Ft, ebből csökkentő tételként figyelembe véve: " + int_text(a.szjavi09) + " Ft\r";
    if (!a.nyj25.is_zero())
        s += "A 14. sor \"a\" oszlopából a családi pótlék 50%-ának összege (átírandó a 0953-as bevallás 14. sorának \"b\" "
             "oszlopába): " +
             int_text(a.nyj25) + " Ft";
    e.set("ffeljegy", s);
}

void szamitott_2011(Mezok08& e) {
    Decimal s19;
    for (const char* f : {"f01d", "f02d", "f03d", "f04d", "f05d", "f06d", "f12a", "f13a"}) s19 += e.szam(f);
    e.set("f19d", s19);
    e.set("f20d", (s19 * Decimal::parse("1.27").value()).round(0));
    e.set("f32b", e.szam("f18d") + e.szam("f31b") + e.szam("f39b") + e.szam("f40b"));
    e.set("f32c", e.szam("f25b") + e.szam("f31c"));
    e.set("f32d", e.szam("f26b") + e.szam("f31d"));
}

void hozott_hozzaad(const EvesAdatlap& ev, const std::vector<Mezo>& sorok, const Mezok08& h, Mezok08& e) {
    for (const Mezo& m : sorok) {
        if (m.field_name.empty() || !tetelmezo(m.field_name)) continue;
        const Value* v = h.ertek(m.field_name);
        if (!v || !nem_ures(*v)) continue;
        const std::string nev = shell::text::lower_ascii(m.field_name);
        const bool kodoszlop = std::find(ev.kodoszlopok.begin(), ev.kodoszlopok.end(), nev) != ev.kodoszlopok.end();
        if (m.szam())
            e.set(nev, kodoszlop ? szam(*v) : e.szam(nev) + szam(*v));
        else if (m.szoveg())
            e.set(nev, table::text_of(*v));
        else
            e.set(nev, *v);
    }
}

}  // namespace

const std::vector<EvesAdatlap>& eves_adatlapok() {
    static const std::vector<EvesAdatlap> v = {
        {"adatlap06", "ADATLAP06", 2009, {"adat2006", "adat20062"}, false, Elosztas::Nincs, {}, true},
        {"adatlap10", "ADATLAP10", 2011, {"adat2010", "adat20102"}, true, Elosztas::Nincs, {"f04a", "f08a", "f09a", "f17a"},
         false, true},
        {"adatlap12", "ADATLAP12", 2012, {"adat2012", "adat20122"}, true, Elosztas::Nincs,
         {"f04a", "f05a", "f08a", "f09a", "f10a", "f18a"}},
        {"adatlap13", "ADATLAP13", 2013, {"adat2013", "adat20132"}, true, Elosztas::Ev2013,
         {"f04a", "f05a", "f08a", "f09a", "f10a", "f18a"}},
        {"adatlap14", "ADATLAP14", 2014, {"adat2014", "adat20142"}, true, Elosztas::Ev2014,
         {"f04a", "f05a", "f08a", "f09a", "f18a"}},
    };
    return v;
}

const EvesAdatlap* eves_adatlap(std::string_view nev) {
    for (const EvesAdatlap& e : eves_adatlapok())
        if (e.nev == nev) return &e;
    return nullptr;
}

void jovfeltolt(Elosztas mod, const std::vector<Mezo>& sorok, const AdatlapAdatok& a, Mezok08& e) {
    if (mod == Elosztas::Nincs || !a.jogcimek) return;
    const Tipusok tip(sorok);
    auto jovtipus = [&](const std::string& jc) -> const std::string* {
        if (jc.empty()) return nullptr;
        auto it = a.jogcimek->find(jc);
        return it == a.jogcimek->end() ? nullptr : &it->second;
    };
    for (const Jovedelemrekord& r : a.jovedelmek) {
        // Lines 01-10: one amount onto a line of the sheet.
        for (size_t i = 0; i < 10; ++i) {
            const std::string* t = jovtipus(r.jc[i]);
            if (!t) continue;
            const char* cel = nullptr;
            if (*t == "360")
                cel = mod == Elosztas::Ev2013 && r.jovtip[i] != "RJ" ? "f02d" : "f01d";
            else if (*t == "363")
                cel = "f06d";
            else if (*t == "364")
                cel = "f07d";
            else if (*t == "367")
                cel = "f11d";
            if (cel) hozzaad(e, cel, r.jov[i]);
        }
        // Lines 11-12: a line of four columns, the cost code of the later line in "a".
        for (size_t j = 0; j < 2; ++j) {
            const size_t i = 10 + j;
            const std::string* t = jovtipus(r.jc[i]);
            if (!t) continue;
            const char* sor = nullptr;
            if (*t == "361") sor = "f04";
            else if (*t == "362") sor = "f05";
            else if (*t == "365") sor = "f08";
            else if (*t == "366") sor = "f09";
            else if (*t == "367" && mod == Elosztas::Ev2014) {
                // The 2014 sheet has no line of four columns for other income: its amount goes to
                // line 13 as that of lines 01-10 does.
                hozzaad(e, "f11d", r.jov[i]);
                continue;
            }
            if (!sor) continue;
            const std::string s = sor;
            kod(e, tip, s + "a", r.ktgtip[j]);
            hozzaad(e, s + "b", r.bev[j]);
            hozzaad(e, s + "c", r.ktg[j]);
            hozzaad(e, s + "d", r.jov[i]);
        }
    }
}

void adatlap_elotte(const EvesAdatlap& ev, const std::vector<Mezo>& sorok, const AdatlapAdatok& a, Mezok08& e) {
    if (ev.forrasvalasztas)
        for (const Mezo& m : sorok) {
            if (m.field_name.empty() || !tetelmezo(m.field_name)) continue;
            if (m.szam()) e.set(m.field_name, Decimal(0));
            else if (m.field_type == 'C') e.set(m.field_name, std::string());
        }
    if (sajat_adatok(a.forras) && a.alkmin != "46") jovfeltolt(ev.elosztas, sorok, a, e);
}

bool adatlap_utana(const EvesAdatlap& ev, const std::vector<Mezo>& sorok, const AdatlapAdatok& a, Mezok08& e) {
    bool uzenet = false;
    if (sajat_adatok(a.forras)) {
        e.set("fkmszj", a.ho0 ? "X" : "");
        if (ev.havi_bontas) honapok_2009(a, e);
        if (ev.adojovairas_honapok && (a.ovassz11 == "360" || a.ovassz11 == "362")) e.set("f22a", Decimal(a.fizetett_honapok));
        if (!a.ovoe.is_zero()) {
            if (ev.havi_bontas) {
                osztalek_2009(a.ovoe, e);
            } else {
                e.set("f28d", legalabb0(e.szam("f28d") - a.ovoe));
                e.set("f31d", legalabb0(e.szam("f31d") - a.ovoe));
            }
            uzenet = true;
        }
        if (ev.adojovairas_honapok) szamitott_2011(e);
        if (ev.havi_bontas)
            megjegyzes_2009(a, e);
        else
            e.set("ffeljegy", "");
    }
    if (ev.forrasvalasztas && a.hozott && (a.forras == 1 || a.forras == 2)) {
        hozott_hozzaad(ev, sorok, *a.hozott, e);
        if (ev.adojovairas_honapok) e.set("f22a", std::min(e.szam("f22a"), Decimal(kAdojovHonapok)));
    }
    return uzenet;
}

}  // namespace vexo::taxforms
