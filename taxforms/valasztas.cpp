#include "taxforms/valasztas.h"

#include <utility>

#include "platform/years/evtabla.h"
#include "shell/formregistry.h"
#include "taxforms/szabalyok.h"

namespace vexo::taxforms {

namespace {

Valasztas form(std::string nev, bool osszesit = false) {
    Valasztas v;
    v.urlap = std::move(nev);
    v.osszesit = osszesit;
    return v;
}

Valasztas notice(std::string szoveg, std::string cim) {
    Valasztas v;
    v.uzenet = std::move(szoveg);
    v.cim = std::move(cim);
    return v;
}

Valasztas missing() { return notice(shell::kNotAvailable, shell::kCimProgram); }

}  // namespace

Valasztas nyomtatvany(std::string_view eljaras, int ev, Date kilepdat) {
    const years::Ev& sor = years::legkozelebbi(ev);
    if (eljaras == "tbigazol") {
        if (tbig_elozo_evi(ev, kilepdat)) return form(std::string(years::legkozelebbi(ev - 1).igazolas), true);
        Valasztas v = form(std::string(sor.igazolas), true);
        v.csoport = sor.tbig_csoportos;
        return v;
    }
    if (eljaras == "adatlap") {
        Valasztas v = form(std::string(sor.adatlap), true);
        v.honapok = true;
        v.utana = true;
        return v;
    }
    if (eljaras == "igazolap") return form(std::string(sor.igazolap));
    if (eljaras == "oepb") return form(std::string(sor.oepb), true);
    if (eljaras == "kulonadoig") {
        if (const std::string_view u = sor.kulonadoig; !u.empty()) return form(std::string(u));
        return notice("2009-es évig lehet csak igazolást készíteni a különadóról!", "Különadó");
    }
    if (eljaras == "m30") {
        const years::Ev* e = years::ev(ev);
        if (!e || e->m30.empty()) return notice("Csak a 2020-as évről lehet M30-at készíteni!", "M30");
        Valasztas v = form(std::string(e->m30), true);
        v.honapok = true;
        v.csoport = true;
        return v;
    }
    if (eljaras == "munkaltig") return form("2005mnig");
    if (eljaras == "birosagi") return form("2005birv");
    if (eljaras == "egyszmsz") return form("egysz_munkasz");
    if (eljaras == "k10t1042e") return form("10t1042e");
    if (eljaras == "ekhoigazol") return form("ekhoigaz");
    if (eljaras == "ksh1405") return form("ksh1405");
    if (eljaras == "k2158") return notice("A 2158-es nyomtatvány csak a 2021-es konyvelési évből érhető el!", "2158");
    return missing();
}

}  // namespace vexo::taxforms
