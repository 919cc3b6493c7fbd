#include "benefits/cars/register.h"

#include <QApplication>
#include <cstdlib>
#include <map>

#include "benefits/cars/ca0901_view.h"
#include "benefits/cars/mdfca.h"
#include "benefits/cars/ca1201_view.h"
#include "benefits/cars/caberb_view.h"
#include "benefits/cars/caberbea_view.h"
#include "benefits/cars/caberlist_view.h"
#include "benefits/cars/caberbev_view.h"
#include "benefits/cars/catorzs.h"
#include "benefits/cars/telber_view.h"
#include "platform/years/evtabla.h"
#include "shell/formregistry.h"
#include "shell/hatosagi.h"
#include "shell/globals.h"
#include "shell/torzs_view.h"

namespace vexo::benefits::cars {

namespace {

// The first quarter's return of the year, computed and exported as the form's buttons do.
template <typename N, typename Szamit, typename Osszesit, typename Export>
Status negyedev_export(shell::ExportFuttatas& f, Szamit szamit, Osszesit osszesit, Export exportal) {
    auto h = honapok(f.adatmappa / f.g.ktar, 1);
    if (!h) {
        f.prompter.message(shell::Ikon::Hiba, "HIBA!", h.error().message);
        return h.error();
    }
    N n = szamit(*h);
    osszesit(n);
    f.nyitva();
    return exportal(f.g, f.adatmappa, n, f.dialog, f.prompter, f.ma);
}

Result<std::vector<shell::HatosagiExport>> exportok(const std::filesystem::path&) {
    // A form once, on the last year that opens it.
    std::map<std::string_view, int> evek;
    for (const years::Ev& e : years::tabla())
        if (!e.menu.cegauto_export.empty()) evek[e.menu.cegauto_export] = e.ev;
    std::vector<shell::HatosagiExport> v;
    for (const auto& [urlap, ev] : evek) {
        if (kodok09(ev)) {
            v.push_back({std::string(urlap), ev, [ev](shell::ExportFuttatas& f) {
                             return negyedev_export<Negyedev09>(
                                 f, [ev](const std::vector<HoAdat>& h) { return negyedev09(ev, 1, h); }, &osszesit09, &export_09);
                         }});
        } else {
            v.push_back({std::string(urlap), ev, [](shell::ExportFuttatas& f) {
                             return negyedev_export<Negyedev>(
                                 f, [](const std::vector<HoAdat>& h) { return negyedev(1, h); },
                                 [](Negyedev& n) { cars::osszesit(n); }, &export_1201);
                         }});
        }
    }
    return v;
}

}  // namespace

void register_car_forms(shell::FormRegistry& registry) {
    mdf_bejegyez_ca();
    shell::hatosagi_export_bejegyez("Cégautó", exportok);
    registry.add("catorzskez", [](const std::vector<Value>&) {
        shell::torzskez::run(catorzskez_leiras(), {}, shell::torzs_kornyezet(), QApplication::activeWindow());
        return Value();
    });
    for (const char* nev : {"caberbev10", "caberbev"})
        registry.add(nev, [](const std::vector<Value>&) {
            caberbev::run();
            return Value();
        });
    for (const char* nev : {"telberbev11", "telberbev10", "telberbev", "repiberbev12"}) {
        const std::string n = nev;
        registry.add(nev, [n](const std::vector<Value>&) {
            telberbev::run(n);
            return Value();
        });
    }
    for (const char* nev : {"0901", "1001", "1101"})
        registry.add(nev, [](const std::vector<Value>&) {
            ca0901::run();
            return Value();
        });
    register_caberlist(registry);
    registry.add("caberbea", [](const std::vector<Value>&) {
        caberbea::run();
        return Value();
    });
    registry.add("1201", [](const std::vector<Value>&) {
        ca1201::run();
        return Value();
    });
    for (const char* nev : {"caberb12", "caberb09", "caberb06"})
        registry.add(nev, [](const std::vector<Value>& a) {
            const shell::Globals& g = shell::globals();
            auto szam = [&](size_t i) { return i < a.size() && a[i].is_numeric() ? int(a[i].as_decimal().to_int64().value_or(0)) : 0; };
            CaberbArg arg{".", g.ktar, g.ev, !a.empty() && a[0].is_text() ? a[0].text() : "",
                          szam(1), a.size() > 2 ? szam(2) : 3};
            return Value(caberb::run(arg));
        });
}

}  // namespace vexo::benefits::cars
