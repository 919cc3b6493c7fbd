#include "benefits/cars/register.h"

#include <QApplication>
#include <cstdlib>

#include "benefits/cars/ca0901_view.h"
#include "benefits/cars/mdfca.h"
#include "benefits/cars/ca1201_view.h"
#include "benefits/cars/caberb_view.h"
#include "benefits/cars/caberbea_view.h"
#include "benefits/cars/caberlist_view.h"
#include "benefits/cars/caberbev_view.h"
#include "benefits/cars/catorzs.h"
#include "benefits/cars/telber_view.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/torzs_view.h"

namespace vexo::benefits::cars {

void register_car_forms(shell::FormRegistry& registry) {
    mdf_bejegyez_ca();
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
