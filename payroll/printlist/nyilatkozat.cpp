#include "payroll/printlist/nyilatkozat.h"

#include <set>

#include "payroll/printlist/bernyomt.h"
#include "payroll/tabla.h"
#include "payrollcore/loader/loader.h"
#include "platform/table/fields.h"
#include "shell/helpers.h"

namespace vexo::payroll::printlist {

namespace {

using Kik = Nyilatkozat::Kik;

constexpr const char* kModell = "Csak a kiválasztott alkalmazottnak szeretné kinyomtatni a nyilatkozatot?";

constexpr const char* kAdoeloleg = "Adóelőleg-nyilatkozat";

Nyilatkozat tag(const char* m, const char* e, const char* fejlec, const char* targy,
                Kik k = Kik::ValasztottVagyJelolt) {
    Nyilatkozat n;
    n.muvelet = m;
    n.elrendezes = e;
    n.kik = k;
    n.kerdes = kModell;
    n.cim = "Nyilatkozat";
    n.fejlec = fejlec;
    n.targy = targy;
    return n;
}

// Prints the member's layout over the rows of the cursor from its first row.
void nyomtat(Bernyomt& l, const Nyilatkozat& n, table::Cursor& sorok, std::string_view tabla) {
    if (auto st = sorok.go_top(); !st.ok()) return l.hiba(st.error());
    nyilatkozat_valtozok(l, n);
    if (auto st = l.env().nyomtat(n.kep(), sorok, tabla, l); !st.ok()) l.hiba(st.error());
}

// A second cursor of the list's employees in name order, with a filter.
Result<table::Cursor> alkalmazottak(Bernyomt& l, table::Predicate szuro) {
    auto c = l.alkalm().again();
    if (!c) return c.error();
    (void)c->set_order("nev");
    c->set_filter(std::move(szuro));
    return c;
}

void valasztott(Bernyomt& l, const Nyilatkozat& n) {
    const int64_t an = l.valasztott_sorsz();
    l.set("an", Value(Decimal(an)));
    auto c = alkalmazottak(l, [an](const table::Record& r) { return person_from(r).sorsz == an; });
    if (!c) return l.hiba(c.error());
    nyomtat(l, n, *c, "alkalm");
}

}  // namespace

const std::vector<Nyilatkozat>& nyilatkozatok() {
    static const std::vector<Nyilatkozat> v = [] {
        std::vector<Nyilatkozat> t = {
            tag("szjacsalkedv", "ny2010csaladi", kAdoeloleg, "a családi kedvezmény érvényesítéséről"),
            tag("szjaeloleg", "ny2010ae", kAdoeloleg, "az adóelőleg megállapításához"),
            tag("szjaadojov", "ny2010adojov", kAdoeloleg, "az adójóváírás érvényesítéséről"),
            tag("ny29", "ny29", "Nyilatkozat", "(NY29)"),
            tag("szjaszemk", "ny2010szemk", kAdoeloleg, "a személyi kedvezmény érvényesítéséről"),
            tag("szjaaektg", "ny2010aektg", kAdoeloleg, "a költségek figyelembevételéről"),
            tag("szjaatnvj", "ny2010atnvj", kAdoeloleg, "az adóterhet nem viselő járandóságról"),
            tag("szjakulfoldi", "ny2010kulfoldi", "Nyilatkozat", "külföldi illetőségű magánszemély részére"),
            tag("potszabi", "ny2010potszab", "Nyilatkozat", "a pótszabadsághoz"),
            tag("szjaehakedv", "ny2010elsohaz", kAdoeloleg, "az első házasok kedvezményének érvényesítéséről"),
            tag("szjanegygy", "ny2010negygy", kAdoeloleg,
                "a négy vagy több gyermeket nevelő anyák kedvezményének érvényesítéséről"),
            tag("szjafiatal", "ny2010fiatal", kAdoeloleg, "a 25 év alatti fiatalok kedvezményének érvényesítéséről"),
        };
        Nyilatkozat k = tag("munkigkorona", "munkigkorona", "Munkáltatói igazolás", "a kijárási tilalom idejére");
        k.kerdes = "Csak a kiválasztott alkalmazottnak szeretné kinyomtatni az igazolást?";
        k.cim = "Igazolás";
        k.kovid = true;
        t.push_back(k);
        Nyilatkozat a = tag("adoterhetnemvis", "nycsalpotlek", "Nyilatkozat", "a családi pótlékról", Kik::NemKilepett);
        a.kerdes =
            "Csak a kijelölt alkalmazottnak nyomtassuk ki a nyilatkozatot? (Ha a NEM-re kattint, az összes, még nem "
            "kilépett dolgozónak nyomtat nyilatkozatot.)";
        a.cim = "Nyilatkozat nyomtatás";
        t.push_back(a);
        // The employer's certificate prints the layout of the tax-credit statement.
        Nyilatkozat m = t[2];
        m.muvelet = "munkvig";
        m.kik = Kik::Valasztott;
        t.push_back(m);
        t.push_back(tag("ingeho", "nyingatlan", "Nyilatkozat", "ingatlan bérbeadásából származó jövedelemről",
                        Kik::Valasztott));
        t.push_back(tag("adatlapkieg", "adatlapkieg", "Adatlap kiegészítés", "", Kik::Valasztott));
        t.push_back(tag("jelenlet", "jelenlet", "", "", Kik::Jelenlet));
        return t;
    }();
    return v;
}

const Nyilatkozat* nyilatkozat(std::string_view muvelet) {
    for (const auto& n : nyilatkozatok())
        if (n.muvelet == muvelet) return &n;
    return nullptr;
}

bool elrendezes_megvan(Bernyomt& l, const std::string& elrendezes) {
    if (l.env().van_elrendezes && l.env().van_elrendezes(elrendezes)) return true;
    std::string s = kNincsElrendezes;
    s.replace(s.find("%s"), 2, elrendezes);
    l.prompter().message(shell::Ikon::Informacio, shell::kCimProgram, s);
    return false;
}

const std::string& Nyilatkozat::kep() const {
    static const std::string generikus = kNyilatkozatKep;
    return fejlec.empty() ? elrendezes : generikus;
}

void nyilatkozat_valtozok(Bernyomt& l, const Nyilatkozat& n) {
    if (n.fejlec.empty()) return;
    l.set("ny_nev", Value(n.elrendezes));
    l.set("ny_cim", Value(n.fejlec));
    l.set("ny_targy", Value(n.targy));
    std::string s;
    if (n.kovid) {
        auto sor = [&s](const std::string& felirat, const std::string& ertek) {
            if (!ertek.empty()) s += (s.empty() ? "" : "\n") + felirat + ertek;
        };
        sor("Munkavégzés helye: ", table::trimmed_of(l.valtozo("covidig_mvhely")));
        std::string jelek;
        for (auto [v, betu] : {std::pair{"covidig_alaa", "a)"}, std::pair{"covidig_alab", "b)"},
                               std::pair{"covidig_alac", "c)"}})
            if (table::bool_of(l.valtozo(v))) jelek += (jelek.empty() ? "" : ", ") + std::string(betu);
        sor("Jelölések: ", jelek);
        sor("Megjegyzés: ", table::trimmed_of(l.valtozo("covidig_megj")));
        sor("Az igazolást kiállította: ", table::trimmed_of(l.valtozo("covidig_alairo")));
    }
    l.set("ny_szoveg", Value(s));
}

void nyilatkozat_nyomtat(Bernyomt& l, const Nyilatkozat& n) {
    if (!elrendezes_megvan(l, n.kep())) return;
    switch (n.kik) {
        case Kik::Valasztott: return valasztott(l, n);
        case Kik::Jelenlet: {
            // The payroll months 1 to 12 of the chosen employee, in month order; `an` stays.
            const int64_t sorsz = l.valasztott_sorsz();
            auto c = l.ber().again();
            if (!c) return l.hiba(c.error());
            (void)c->set_order("ho");
            c->set_filter([sorsz](const table::Record& r) {
                const int ho = int_of(r, "ho");
                return int_of(r, "sorsz") == sorsz && ho >= 1 && ho <= 12;
            });
            return nyomtat(l, n, *c, "ber");
        }
        case Kik::NemKilepett: {
            l.set("an", Value(Decimal(l.valasztott_sorsz())));
            if (l.prompter().question(shell::Ikon::Kerdes, n.cim, n.kerdes, true)) return valasztott(l, n);
            auto c = alkalmazottak(l, [](const table::Record& r) { return person_from(r).kilepdat.is_empty(); });
            if (!c) return l.hiba(c.error());
            return nyomtat(l, n, *c, "alkalm");
        }
        case Kik::ValasztottVagyJelolt: break;
    }
    if (n.kovid) {
        l.set("megsem", Value(false));
        if (l.env().kovidkijigazol) l.env().kovidkijigazol(l);
        const Value m = l.valtozo("megsem");
        if (m.type() == ValueType::Logical && m.logical()) return;
    }
    if (l.prompter().question(shell::Ikon::Kerdes, n.cim, n.kerdes + "\n\n" + l.nev(), true)) return valasztott(l, n);

    // The group: the user's own ticks.
    auto sorok = alk_sorok(l.alkalm());
    if (!sorok) return l.hiba(sorok.error());
    if (l.env().alknykij) l.env().alknykij(*sorok, l.env().kijeloles, l.g());
    std::set<int64_t> jeloltek;
    for (const auto& s : *sorok)
        if (l.env().kijeloles.jelolt(s.sorsz)) jeloltek.insert(s.sorsz);
    if (jeloltek.empty()) {
        l.prompter().message(shell::Ikon::Figyelmeztetes, "Hiba", kNincsKijelolve);
        return;
    }
    auto c = alkalmazottak(l, [jeloltek](const table::Record& r) { return jeloltek.count(person_from(r).sorsz) > 0; });
    if (!c) return l.hiba(c.error());
    nyomtat(l, n, *c, "alkalm");
}

}  // namespace vexo::payroll::printlist
