#include "benefits/casual/egysz_munkasz.h"
#include "shell/cimsor.h"

#include <algorithm>

#include "benefits/casual/mezo.h"
#include "payrollcore/loader/loader.h"
#include "shell/helpers.h"

namespace vexo::benefits::casual {

using taxforms::fejlec;
using taxforms::gomb;
using taxforms::m;
using taxforms::t;

namespace {

// The own fill: read straight from the caller's employee cursor, so that the register's unsaved
// edits of the shown record count.
Status sajat_kitoltes(taxforms::KeziKitoltes& k) {
    const table::Cursor* c = k.ws.cursor("alkalm");
    if (!c || c->eof()) return {};
    using mezo::egesz;
    const table::Record a = c->record();
    if (auto j = munka_jellege(egesz(a, "alkmvtip"))) VEXO_TRY(k.beir("fjelleg", Value(*j)));
    if (auto b = ber_egysege(egesz(a, "alkmbertip"))) VEXO_TRY(k.beir("fbertip", Value(*b)));
    const payroll::Person p = payroll::person_from(a);
    VEXO_TRY(k.beir("fledora", Value(ledolgozott_orak(egesz(a, "alkmido"), p.belepdat, p.kilepdat))));
    return k.beir("fmunkahely", Value(munkahely(table::trimmed_of(a, "alkirsz"), table::trimmed_of(a, "alkvaros"),
                                                table::trimmed_of(a, "alkcim"))));
}

taxforms::Kepernyo kepernyo() {
    taxforms::Lap l;
    l.sorok = {
        {t("Egyszerűsített munka jellege:"), m("fjelleg")},
        {fejlec("Munkáltató")},
        {t("A munkáltató neve:"), m("fmnev")},
        {t("címe:"), m("fmirsz"), m("fmvaros"), m("fmcim")},
        {t("adószáma:"), m("fmadoszam")},
        {fejlec("Munkavállaló")},
        {t("A dolgozó (tag) neve:"), m("fdnev")},
        {t("születési neve:"), m("fdszulnev")},
        {t("anyja neve:"), m("fdanyjan")},
        {t("adóazonosító jele:"), m("fdadoazon")},
        {t("TAJ-száma:"), m("fdtajszam")},
        {t("születési ideje:"), m("fdszulido")},
        {t("születési helye:"), m("fdszulhely")},
        {t("címe:"), m("fdirsz"), m("fdvaros"), m("fdcim")},
        {fejlec("A munkaviszony")},
        {t("Munkaviszony kezdete:"), m("fmvkezd")},
        {t("Munkakör:"), m("fmunkakor")},
        {t("Munkaviszony megszűnésének napja:"), m("fmvveg")},
        {t("Alkalmi munka esetén a ledolgozott munkaórák száma/nap (naponként):"), m("fledora"), gomb("ures", "Üres")},
        {t("Rendes munkaidő:"), m("fmunkaido"), t("óra/nap")},
        {t("Személyi alapbér (bruttó):"), m("fber"), m("fbertip")},
        {t("Munkavégzési hely:"), m("fmunkahely")},
        {t("Kelt:"), m("fkelt")},
    };
    return {{l}};
}

taxforms::IgazolasLeiras leiras() {
    taxforms::IgazolasLeiras l;
    l.nev = "egysz_munkasz";
    l.tipus = "EGYSZMSZ";
    l.felirat = [](const shell::Globals&) { return std::string("Egyszerűsített munkaszerződés"); };
    l.elrendezes = [](const taxforms::KeziKitoltes&) { return std::string("egysz_munkasz"); };
    l.kepernyo = kepernyo();
    l.kotes.maszk = taxforms::Maszk::CsakHaVan;
    l.kitoltes.csak_szabalyos = true;  // a field without a rule keeps what it holds
    l.kezi = sajat_kitoltes;
    return l;
}

}  // namespace

std::optional<std::string> munka_jellege(int alkmvtip) {
    switch (alkmvtip) {
        case 1: return "Természetes személy háztartásában végzett munka";
        case 3: return "Mezőgazdasági idénymunka";
        case 4: return "Növénytermesztési idénymunka";
        case 5: return "Idegenforgalmi idénymunka";
        case 6: return "Alkalmi munka";
        case 7: return "Filmipari statiszta";
        default: return std::nullopt;
    }
}

std::optional<std::string> ber_egysege(int alkmbertip) {
    switch (alkmbertip) {
        case 1: return "Ft/hó";
        case 2: return "Ft/nap";
        case 3: return "Ft a munkaviszony teljes idejére";
        default: return std::nullopt;
    }
}

std::string ledolgozott_orak(int ora, const Date& belep, const Date& kilep) {
    int k = 5;
    if (!kilep.is_empty()) k = std::clamp(kilep.julian() - belep.julian(), 0, 5);
    const std::string egy = (ora > 0 ? std::to_string(ora) : std::string(".....")) + "; ";
    std::string out;
    for (int i = 0; i < k; ++i) out += egy;
    return out;
}

std::string munkahely(const std::string& irsz, const std::string& varos, const std::string& cim) {
    return shell::cim_sor(irsz, varos, cim);
}

const taxforms::IgazolasLeiras& egysz_munkasz_leiras() {
    static const taxforms::IgazolasLeiras l = leiras();
    return l;
}

}  // namespace vexo::benefits::casual
