/*
 * Prints a form for the chosen employee or for a ticked group, and the payroll card of a year by
 * form or by layout. A Csoport only describes a run; csoportos_nyomtatas carries it out, asking
 * first, then positioning alkalm, filling the summary and opening the form for each copy. The
 * run's state is shared through flags in Globals, which Visszaallit clears at the end.
 */
#include "payroll/printlist/csoportos.h"

#include <algorithm>

#include "payroll/lists/evek.h"
#include "payroll/printlist/bernyomt.h"
#include "payroll/printlist/nyilatkozat.h"
#include "payroll/tabla.h"
#include "platform/years/evtabla.h"

namespace vexo::payroll::printlist {

namespace {

constexpr const char* kKerdes = "Csak a kiválasztott alkalmazottnak szeretné elkészíteni a nyomtatványt (";

// The group flags off and the list back on its employee with his summary of every month, when
// the run ends whichever way.
struct Visszaallit {
    Bernyomt& l;
    ~Visszaallit() {
        l.g().bercsopnyom = false;
        l.g().elsooldal = false;
        l.g().kellpeldanyszam = false;
        // A destructor cannot return a Status, so a failure is shown here.
        if (auto st = l.vissza(); !st.ok()) l.hiba(st.error());
    }
};

// Fills for the employee on whom alkalm stands, so the position must be set first. Nincs leaves
// ber1 as it is.
Status osszesit(Bernyomt& l, Csoport::Elotte e) {
    switch (e) {
        case Csoport::Elotte::Nincs: return {};
        case Csoport::Elotte::Mind: return l.osszesit(Osszesites::Mind);
        case Csoport::Elotte::Honapok: return l.osszesit(Osszesites::Honapok);
    }
    return {};
}

// A form's opening failed: it told the user why and returned false.
bool hibas(const std::optional<Value>& v) { return !v || (v->type() == ValueType::Logical && !v->logical()); }

}  // namespace

Csoport tbigazol_csoport(const std::string& urlap, int ev) {
    Csoport c;
    c.urlap = urlap;
    c.cim = "Igazolás";
    c.kerdes_vege = ")?\n\n";
    c.elotte = Csoport::Elotte::Mind;
    // The summary is filled before the question and, through elotte, again for each employee.
    c.elso_osszesit = true;
    c.szocado_kerdes = years::legkozelebbi(ev).tbigazol_szocado_kerdes;
    return c;
}

Csoport m30_csoport(const std::string& urlap) {
    Csoport c;
    c.urlap = urlap;
    c.cim = "M30";
    c.kerdes_vege =
        ")?\n\n(Figyelem! Csoportos nyomtatáskor nincs lehetőség egyedileg módosítani a nyomtatványon, illetve a "
        "járulékkedvezmény igénybevételéhez szükséges adatok minden esetben feltöltésre kerülnek!)\n\n";
    c.elotte = Csoport::Elotte::Honapok;
    // Without the pause, elsooldal is not switched off after the first document either.
    c.szunet_lista = false;
    return c;
}

Csoport berkarton_csoport() {
    Csoport c;
    c.urlap = "berkarton12";
    c.cim = "Bérkarton";
    c.kerdes_vege = ")?";
    return c;
}

void csoportos_nyomtatas(Bernyomt& l, const Csoport& cs) {
    shell::Globals& g = l.g();
    if (cs.elso_osszesit)
        if (auto st = l.osszesit(Osszesites::Mind); !st.ok()) return l.hiba(st.error());
    if (!l.van_urlap(cs.urlap)) return l.nincs_meg();

    // Yes keeps to the chosen employee and ends there; No goes on to the selection of a group.
    if (l.prompter().question(shell::Ikon::Kerdes, cs.cim, kKerdes + l.nev() + cs.kerdes_vege, true)) {
        Visszaallit v{l};
        g.bercsopnyom = false;
        if (auto st = osszesit(l, cs.elotte); !st.ok()) return l.hiba(st.error());
        (void)l.urlap(cs.urlap);
        return;
    }

    auto sorok = alk_sorok(l.alkalm());
    if (!sorok) return l.hiba(sorok.error());
    g.kellpeldanyszam = true;
    if (l.env().alknykij) l.env().alknykij(*sorok, l.env().kijeloles, g);
    g.kellpeldanyszam = false;
    std::vector<uint32_t> jeloltek;
    // Ticks are kept by sorsz but alkalm is positioned by record number, so they are matched here;
    // a tick without a row in this table drops out.
    for (const auto& s : *sorok)
        if (l.env().kijeloles.jelolt(s.sorsz)) jeloltek.push_back(s.recno);
    if (jeloltek.empty()) {
        l.prompter().message(shell::Ikon::Figyelmeztetes, "Hiba", kNincsKijelolve);
        if (auto st = l.alkalm().go_to(l.valasztott()); !st.ok()) l.hiba(st.error());
        return;
    }

    // From here on each return runs the destructor, so an error in the middle of the group also
    // restores the list.
    Visszaallit v{l};
    g.bercsopnyom = true;
    g.elsooldal = true;
    l.set("szocadoval", Value(false));
    if (cs.szocado_kerdes && l.prompter().question(shell::Ikon::Kerdes, "Nyomtatás", kSzocadoKerdes, false))
        l.set("szocadoval", Value(true));
    // Held between 1 and 9: 0 gives one copy, 12 gives nine.
    const int peldany = std::clamp(g.peldanyszam, 1, 9);
    bool elso = true;
    for (uint32_t recno : jeloltek) {
        if (auto st = l.alkalm().go_to(recno); !st.ok()) return l.hiba(st.error());
        if (l.alkalm().eof() || l.alkalm().deleted()) continue;  // another user deleted him meanwhile
        if (auto st = osszesit(l, cs.elotte); !st.ok()) return l.hiba(st.error());
        for (int p = 0; p < peldany; ++p) {
            if (hibas(l.urlap(cs.urlap))) return;
            // Happens once in a run: with two employees and two copies each, after the first of
            // four documents.
            if (elso && cs.szunet_lista) {
                g.elsooldal = false;
                if (l.env().varj) l.env().varj(300);
            }
            elso = false;
        }
    }
}

void berkarton(Bernyomt& l) {
    const int ev = l.g().ev;
    // Where uj_osszesito holds, the card is a form with the group question; otherwise a layout is
    // printed for the chosen employee alone.
    if (lists::uj_osszesito(ev)) return csoportos_nyomtatas(l, berkarton_csoport());
    const std::string elrendezes = lists::karton_nyomtatvany(ev);
    if (!elrendezes_megvan(l, elrendezes)) return;
    const int64_t sorsz = l.valasztott_sorsz();
    const bool ho0 = lists::karton_ho0(ev);
    // A second cursor, so the filter and position set below do not disturb the list's own ber.
    auto c = l.ber().again();
    if (!c) return l.hiba(c.error());
    (void)c->set_order("ho");
    // With ho0 false, month 0 is left out and 1 to 12 stay; with ho0 true the month is not tested.
    c->set_filter([sorsz, ho0](const table::Record& r) {
        const int ho = int_of(r, "ho");
        return int_of(r, "sorsz") == sorsz && (ho0 || (ho >= 1 && ho <= 12));
    });
    if (auto st = c->go_top(); !st.ok()) return l.hiba(st.error());
    // A closed printer dialog comes back as Cancelled, which hiba passes over in silence.
    if (auto st = l.env().nyomtat(elrendezes, *c, "ber", l); !st.ok()) l.hiba(st.error());
}

}  // namespace vexo::payroll::printlist
