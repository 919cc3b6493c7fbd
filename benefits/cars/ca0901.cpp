#include "benefits/cars/ca0901.h"

#include <algorithm>
#include <cstdlib>

#include "benefits/cars/caszabaly.h"
#include "platform/table/cursor.h"
#include "platform/years/evtabla.h"
#include "shell/fields.h"
#include "shell/filedialog.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/nyexport.h"
#include "shell/prompter.h"

namespace vexo::benefits::cars {

namespace {

// The codes of 1101 and of 0901; 1001 takes the client lines of 0901 and the rest of 1101.
const Kodok09 k1101 = {"1101",
                       {"23299", "23314", "23334", "23326", "23302", "23328", "", "", "", "",
                        {"23303", "23304", "23305", "23306", "23307", "23308", "23309", "23310", "23311"},
                        {"23532", "23533", "23525", "23526", "23527", "23528", "23529", "23530", "23531"},
                        "11814", "11815", "13144", "59", "60"},
                       {"12534", "13073", "13074", {"13060", "13061", "13062"}, {"13064", "13065", "13066"}, "",
                        {{{"13045", "13046", "13047", "13048", "13049"},
                          {"13050", "13051", "13052", "13053", "13054"},
                          {"13055", "13056", "13057", "13058", "13059"}}}}};
const Kodok09 k0901 = {"0901",
                       {"11312", "11313", "11315", "12559", "12556", "12558", "12555", "12557", "11316", "12554",
                        {"12544", "12545", "12546", "12547", "12548", "12549", "12550", "12551", "12552"},
                        {"11317", "11318", "11319", "11320", "11321", "11322", "11323", "11324", "11325"},
                        "11814", "11815", "12736", "11733", "11734"},
                       {"", "12745", "12747", {"12748", "12749", "12750"}, {"12761", "12762", "12763"}, "12776",
                        {{{"12964", "12963", "12962", "12961", "12960"},
                          {"12979", "12980", "12981", "12982", "12983"},
                          {"12984", "12985", "12986", "12987", "12988"}}}}};
const Kodok09 k1001 = {"1001", k0901.ugyfel, k1101.torzs};

}  // namespace

Negyedev09 negyedev09(int ev, int q, const std::vector<HoAdat>& rekordok) {
    Negyedev09 n;
    n.q = q;
    for (const HoAdat& r : rekordok)
        if (const int i = hozzaad(n, r)) n.db[size_t(i - 1)][r.motorterf <= 1600 ? 0 : 2] += Decimal(1);
    if (q == 1 && szamito_urlap(ev, 1) == "caberb06") {
        // January 2009 carries the contributions of the earlier rules: not part of the return.
        n.db[0] = {};
        n.ca[0] = n.ga[0] = Decimal();
    }
    osszesit09(n);
    return n;
}

void osszesit09(Negyedev09& n) {
    osszesit(n);
    n.cfoe = (n.cfo / Decimal(1000)).round(0);
}

const Kodok09* kodok09(int ev) {
    const years::Ev* e = years::ev(ev);
    if (!e) return nullptr;
    for (const Kodok09* k : {&k1101, &k1001, &k0901})
        if (e->menu.cegauto_export == k->kod) return k;
    return nullptr;
}

std::pair<std::string, std::string> nev_ketten(const std::string& nev) {
    const std::string t = shell::text::trim(nev);
    const size_t p = t.rfind(' ');
    if (p == std::string::npos) return {std::string(), t};
    return {shell::text::trim(t.substr(0, p)), shell::text::trim(t.substr(p + 1))};
}

shell::ImpFajl importfajl09(const Kodok09& k, int ev, const Negyedev09& n, const Ugyfel& u, Date ma) {
    const Kodok09::Ugyfelsorok& ku = k.ugyfel;
    const Kodok09::Torzssorok& kt = k.torzs;
    shell::ImpFajl f(k.kod, 200);
    f.d_lapok_szama(0);
    f.info(u.nev + " - " + k.kod);
    f.azonosito(ku.adoszam, u.adoszam);
    f.azonosito(ku.adoazon, u.adoazon);
    if (u.nev_v.empty() && u.nev_k.empty()) {
        f.szoveg(ku.nev, u.nev);
    } else {
        f.szoveg(ku.nev_t, u.nev_t);
        f.szoveg(ku.nev_v, u.nev_v);
        f.szoveg(ku.nev_k, u.nev_k);
    }
    if (*ku.lany1) {
        const auto [l1, l2] = nev_ketten(u.lanynev);
        const auto [a1, a2] = nev_ketten(u.anyjaneve);
        f.szoveg(ku.lany1, l1);
        f.szoveg(ku.lany2, l2);
        f.szoveg(ku.anyja1, a1);
        f.szoveg(ku.anyja2, a2);
    }
    if (*kt.n_jel) f.szoveg(kt.n_jel, "N");
    const std::string ktjelleg = u.ktjelleg.value_or("");  // empty without the street-type table
    const std::array<const std::string*, 9> cim = {&u.irsz,   &u.varos,  &u.cim_ktnev, &ktjelleg, &u.cim_hsz,
                                                   &u.cim_ep, &u.cim_lh, &u.cim_em,    &u.cim_ajto};
    for (size_t i = 0; i < cim.size(); ++i) f.szoveg(ku.cim1[i], *cim[i]);
    for (size_t i = 0; i < cim.size(); ++i) f.szoveg(ku.cim2[i], *cim[i]);
    static const char* tol[] = {"0101", "0401", "0701", "1001"};
    static const char* ig[] = {"0331", "0630", "0930", "1231"};
    const int q = std::clamp(n.q, 1, 4);
    f.szoveg(ku.tol, std::to_string(ev) + tol[q - 1]);
    f.szoveg(ku.ig, std::to_string(ev) + ig[q - 1]);
    f.szoveg(ku.x, "X");
    f.szoveg(ku.varos, u.varos);
    f.datum(ku.datum, ma);
    f.szoveg(kt.ketto, "2");
    f.sorveg(shell::Sorveg::Lf);
    f.szoveg(kt.negyed, std::to_string(q));
    for (size_t i = 0; i < 3; ++i) f.osszeg(kt.ca[i], n.ca[i]);
    for (size_t i = 0; i < 3; ++i) f.osszeg(kt.ga[i], n.ga[i]);
    if (*kt.cfoe) f.osszeg(kt.cfoe, n.cfoe);
    for (size_t h = 0; h < 3; ++h)
        for (size_t c = 0; c < 5; ++c) f.osszeg(kt.db[h][c], n.db[h][c]);
    return f;
}

Status export_09(const shell::Globals& g, const std::filesystem::path& adat, const Negyedev09& n,
                 shell::FileDialog& dialog, shell::Prompter& prompter, Date ma) {
    const int ev = g.ev;
    const Kodok09* k = kodok09(ev);
    if (!k) return Error(ErrorKind::Invalid, "A " + g.kev + ". évre nincs ilyen bevallás.");
    std::string conf_azon;
    if (auto conf = table::Cursor::open((adat / "conf.dbf").string(), table::OpenMode::ReadOnly);
        conf && conf->go_top().ok())
        conf_azon = shell::field_text(*conf, "aktazon");
    const std::string azon = shell::text::trim(g.current_client(conf_azon));
    std::string nap;
    for (char ch : ma.to_string())
        if (ch >= '0' && ch <= '9') nap += ch;
    const auto u = ugyfel(adat, azon);
    if (!u) {
        prompter.message(shell::Ikon::Hiba, "HIBA!", u.error().message);
        return u.error();
    }
    auto fajl = dialog.save("File neve:", azon + "_" + k->kod + "_" + nap, "imp");
    if (!fajl) return Error(ErrorKind::Cancelled, "");
    const shell::ImpFajl f = importfajl09(*k, ev, n, *u, ma);
    if (auto st = f.ment(*fajl); !st.ok()) {
        prompter.message(shell::Ikon::Hiba, "HIBA!", "Az importfájl nem készült el: " + st.error().message);
        return st;
    }
    prompter.message(shell::Ikon::Informacio, "Export", kExportKesz);
    if (!prompter.question(shell::Ikon::Kerdes, kExportCim, kExportKerdes09, true)) return {};
    auto lista = shell::abev2006lista_ment(shell::text::trim(*fajl), shell::abevlista_kodlap());
    if (!lista) {
        prompter.message(shell::Ikon::Hiba, "HIBA!", "A listafájl nem készült el: " + lista.error().message);
        return lista.error();
    }
    return shell::abevexport(*lista, false, true, shell::abevbeallitas(adat), prompter);
}

}  // namespace vexo::benefits::cars
