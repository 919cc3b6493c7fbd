#include "payroll/printlist/muveletek.h"

#include "payroll/printlist/bernyomt.h"
#include "payroll/printlist/csoportos.h"
#include "payroll/printlist/exportfuttat.h"
#include "payroll/printlist/nyilatkozat.h"
#include "payroll/printlist/szabalyok.h"
#include "payroll/tabla.h"
#include "payrollcore/loader/loader.h"
#include "platform/table/fields.h"
#include "shell/helpers.h"
#include "taxforms/valasztas.h"

namespace vexo::payroll::printlist {

void Muveletek::add(std::string nev, Muvelet m) {
    std::string k = kulcs(nev);
    ismert_.erase(k);
    muveletek_[k] = std::move(m);
}

void Muveletek::add_urlap(std::string nev) { urlapok_.insert(kulcs(nev)); }

void Muveletek::add_ismert(std::string nev) {
    std::string k = kulcs(nev);
    if (!muveletek_.count(k)) ismert_.insert(std::move(k));
}

std::string Muveletek::kulcs(std::string_view teendo) { return shell::text::lower_ascii(shell::text::trim(teendo)); }

const Muvelet* Muveletek::muvelet(std::string_view teendo) const {
    auto it = muveletek_.find(kulcs(teendo));
    return it == muveletek_.end() ? nullptr : &it->second;
}

bool Muveletek::ismert(std::string_view teendo) const { return ismert_.count(kulcs(teendo)) > 0; }
bool Muveletek::urlap(std::string_view teendo) const { return urlapok_.count(kulcs(teendo)) > 0; }

std::vector<std::string> Muveletek::muvelet_nevek() const {
    std::vector<std::string> v;
    for (const auto& [k, m] : muveletek_) v.push_back(k);
    return v;
}

std::vector<std::string> Muveletek::urlap_nevek() const { return {urlapok_.begin(), urlapok_.end()}; }

Muveletek& muveletek() {
    static Muveletek m;
    return m;
}

namespace {

// An operation of the year dispatch: the notice, the group print, or the form of the year with
// the summary it needs before and after.
void urlap_muvelet(Bernyomt& l, const std::string& eljaras) {
    const Date kilep = person_from(l.alkalm().record()).kilepdat;
    const taxforms::Valasztas v = taxforms::nyomtatvany(eljaras, l.g().ev, kilep);
    if (!v.uzenet.empty()) return l.prompter().message(v.ikon, v.cim, v.uzenet);
    if (v.csoport) {
        if (eljaras == "m30") return csoportos_nyomtatas(l, m30_csoport(v.urlap));
        return csoportos_nyomtatas(l, tbigazol_csoport(v.urlap, l.g().ev));
    }
    if (!l.van_urlap(v.urlap)) return l.nincs_meg();
    if (v.osszesit)
        if (auto st = l.osszesit(v.honapok ? Osszesites::Honapok : Osszesites::Mind); !st.ok()) return l.hiba(st.error());
    (void)l.urlap(v.urlap);
    if (v.honapok || v.utana)
        if (auto st = l.vissza(); !st.ok()) l.hiba(st.error());
}

void ksh1405(Bernyomt& l) {
    const Person a = person_from(l.alkalm().record());
    Ksh1405Adatok d;
    d.ev = l.g().ev;
    d.alkmin = a.alkmin;
    d.belepdat = a.belepdat;
    d.kilepdat = a.kilepdat;
    Kulcsos& k = l.osszesito().ber_kulcs();
    auto rekordok = k.rekordok(l.valasztott_sorsz());
    if (!rekordok) return l.hiba(rekordok.error());
    for (uint32_t rn : *rekordok) {
        if (auto st = k.cursor().go_to(rn); !st.ok()) return l.hiba(st.error());
        if (!k.cursor().eof() && !k.cursor().deleted() && int_of(k.cursor().record(), "ho") == 10) d.oktoberi = true;
    }
    if (auto akadaly = ksh1405_akadaly(d))
        return l.prompter().message(shell::Ikon::Informacio, kKsh1405Cim, *akadaly);
    urlap_muvelet(l, "ksh1405");
}

}  // namespace

void register_sajat_muveletek(Muveletek& m) {
    // An operation another library has registered already keeps its place.
    auto add = [&m](const std::string& nev, Muvelet f) {
        if (!m.muvelet(nev)) m.add(nev, std::move(f));
    };
    for (const char* e : {"tbigazol", "m30", "adatlap", "igazolap", "munkaltig", "birosagi", "kulonadoig", "oepb", "egyszmsz",
                          "k10t1042e", "ekhoigazol", "k2158"})
        add(e, [e = std::string(e)](Bernyomt& l) { urlap_muvelet(l, e); });
    add("ksh1405", ksh1405);
    add("berkarton", berkarton);
    for (const auto& n : nyilatkozatok()) add(n.muvelet, [&n](Bernyomt& l) { nyilatkozat_nyomtat(l, n); });
    // The exports for the form program.
    register_exportok(m);
    // Forms a row may open directly in the list's workspace, on the summary of every month. The
    // data sheets, the income certificate and the statistical return are reached through their
    // operations only: they need another summary, or checks, first.
    for (const char* u : {"2005tbig", "2007tbig", "2008tbig", "2009tbig", "2010tbig", "2012tbig", "2013tbig", "2014tbig",
                          "2017tbig", "2018tbig", "2019tbig", "2020tbig", "2005igaz", "2010igaz", "2020igaz", "2005mnig",
                          "2005birv", "kulonadoig", "oepb1", "oepb2", "berkarton12", "munkig2", "munigve", "2005emma",
                          "2005alap", "10t1041e", "egysz_munkasz", "10t1042e", "ekhoigaz"})
        m.add_urlap(u);
}

}  // namespace vexo::payroll::printlist
