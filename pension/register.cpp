#include "pension/register.h"

#include <QApplication>

#include "pension/mnypbev_view.h"
#include "pension/mnypflop_view.h"
#include "pension/nyenyi_view.h"
#include "pension/nypenztk.h"
#include "pension/nyplista_view.h"
#include "pension/tagdij0300_view.h"
#include <map>

#include "pension/fajlkeszlet.h"
#include "pension/konyvek.h"
#include "pension/mnypbev.h"
#include "pension/nyenyi_urlap.h"
#include "platform/years/evtabla.h"
#include "shell/formregistry.h"
#include "shell/hatosagi.h"
#include "shell/hordozo.h"
#include "shell/torzs_view.h"

namespace vexo::pension {

namespace {

Status nyenyi_export(NyenyiUrlap::Fajta fajta, shell::ExportFuttatas& f) {
    auto u = NyenyiUrlap::nyit(fajta, {f.g, f.prompter, f.adatmappa, [](std::string_view) {}});
    if (!u) {
        f.prompter.message(shell::Ikon::Hiba, "NYENYI", u.error().message);
        return u.error();
    }
    (*u)->mindet_kijelol();
    f.nyitva();
    shell::MappaHordozo hordozo;
    if (!(*u)->exportal(f.dialog, hordozo, {})) return Error(ErrorKind::Cancelled, "");
    return {};
}

// The funds' return of the books' January, opened as its menu entry opens it, printing nothing.
Result<std::unique_ptr<Mnypbev>> mnypbev_nyit(const Valtozat& v, shell::ExportFuttatas& f) {
    auto m = Mnypbev::nyit(v, {{f.g, f.prompter, f.adatmappa, f.ma, [](const std::string&, table::Cursor&,
                                                                       const shell::ListVariables&, const shell::Aliases&) {
                                    return Status{};
                                }},
                               [](const std::string&) { return std::string(4, ' '); },
                               [](const std::string&) {}});
    if (!m) f.prompter.message(shell::Ikon::Hiba, "Hiba!", m.error().message);
    return m;
}

Status mnypbev_export(const Valtozat& v, shell::ExportFuttatas& f) {
    auto m = mnypbev_nyit(v, f);
    if (!m) return m.error();
    f.nyitva();
    shell::MappaHordozo hordozo;
    (*m)->egyedi(f.dialog, hordozo, {});
    return {};
}

// The group file set of the same return ("Csoportos"), made on the export folder as an empty medium.
Status mnypflop_export(const Valtozat& v, shell::ExportFuttatas& f) {
    auto m = mnypbev_nyit(v, f);
    if (!m) return m.error();
    if (!(*m)->van_penztar()) return Error(ErrorKind::NotFound, kNincsPenztar);
    VEXO_TRY((*m)->tablak_frissit());
    auto b = beadas_munkaterbol((*m)->ws());
    if (!b) return b.error();
    f.nyitva();
    const auto hely = f.dialog.folder("Mappa kiválasztása", "");
    if (!hely) return Error(ErrorKind::Cancelled, "");
    Csoportos c(std::move(*b), [&f] { return ugyfel_van(f.adatmappa, f.g); });
    if (auto h = c.ellenoriz(*hely)) return Error(ErrorKind::Invalid, h->szoveg);
    auto k = c.hozzaad();
    if (!k) {
        f.prompter.message(shell::Ikon::Hiba, "HIBA", k.error().message);
        return k.error();
    }
    return {};
}

Result<std::vector<shell::HatosagiExport>> exportok(const std::filesystem::path&) {
    // A form once, on the last year of payroll whose menu opens it. The funds' return of
    // 2004-2005 is printed only; the file set came in 2006.
    std::map<std::string_view, int> nyenyi, mnypbev_evek;
    for (const years::Ev& e : years::tabla()) {
        if (e.generacio == years::Generacio::Nincs) continue;
        if (!e.menu.nyenyi.empty() && e.enged(years::Nyenyi)) nyenyi[e.menu.nyenyi] = e.ev;
        if (!e.menu.nyp_alkalmazott.empty() && e.enged(years::MagannyBevallas)) mnypbev_evek[e.menu.nyp_alkalmazott] = e.ev;
    }
    std::vector<shell::HatosagiExport> v;
    for (const auto& [nev, fajta] : NyenyiUrlap::kUrlapok)
        if (auto it = nyenyi.find(nev); it != nyenyi.end())
            v.push_back({nev, it->second, [f = fajta](shell::ExportFuttatas& x) { return nyenyi_export(f, x); }});
    for (const auto& [nev, ev] : mnypbev_evek)
        if (const Valtozat* val = mnypbev_valtozat(nev); val && val->fajlkeszlet) {
            v.push_back({std::string(nev), ev, [val](shell::ExportFuttatas& f) { return mnypbev_export(*val, f); }});
            v.push_back({std::string(nev) + " csoportos", ev, [val](shell::ExportFuttatas& f) { return mnypflop_export(*val, f); }});
        }
    return v;
}

}  // namespace

void register_pension_forms(shell::FormRegistry& registry) {
    shell::hatosagi_export_bejegyez("Nyugdíjbiztosítás és magánnyugdíjpénztár", exportok);
    registry.add("nypenztk", [](const std::vector<Value>&) {
        shell::torzskez::run(nypenztk_leiras(), {}, shell::torzs_kornyezet(), QApplication::activeWindow());
        return Value();
    });
    registry.add("nyplista", [](const std::vector<Value>&) {
        nyplista_ablak::run(QApplication::activeWindow());
        return Value();
    });
    register_mnypbev(registry);
    register_tagdij0300(registry);
    register_mnypflop(registry);
    register_nyenyi(registry);
}

}  // namespace vexo::pension
