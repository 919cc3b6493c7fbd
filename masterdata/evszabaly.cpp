#include "masterdata/evszabaly.h"

namespace vexo::masterdata {

std::vector<std::pair<std::string, Value>> atvett_kodok(int ev, const AtvettKodok& k) {
    std::vector<std::pair<std::string, Value>> f;
    if (ev == 2011 && k.szjamod <= 5) f.push_back({"szjamod", Value(Decimal(k.szjamod < 5 ? 1 : 2))});
    if (ev == 2012) {
        if (k.szjamod == 2) f.push_back({"szjamod", Value(Decimal(4))});
        if (!k.nyptbatlep.is_empty()) {
            f.push_back({"nypbelep", Value(k.nyptbatlep)});
            f.push_back({"mnykod", Value("0000")});
            f.push_back({"mnynev", Value("TB nyugdíjpénztár")});
        }
    }
    if (ev == 2013) f.push_back({"szjamod", Value(Decimal(k.szjamod == 4 ? 2 : 1))});
    if (ev == 2014 && k.szfejtmod == 4) f.push_back({"szfejtmod", Value(Decimal(2))});
    if (ev == 2016 && k.ehkosszeg == Decimal(31250)) f.push_back({"ehkosszeg", Value(Decimal(33335))});
    if (ev >= 2016 && ev <= 2019 && k.cskedvkod == 1)
        f.push_back({"cskosszeg", Value(k.akteltsz * csaladi_kedvezmeny(ev, k.eltszama))});
    return f;
}

bool allampolgarsag_2012(int ev) { return ev == 2012; }

bool afakod_csere_2004(int ev) { return ev == 2004; }

Decimal csaladi_kedvezmeny(int ev, int eltartottak) {
    if (eltartottak <= 0) return Decimal();
    if (eltartottak == 1) return Decimal(66670);
    if (eltartottak >= 3) return Decimal(220000);
    switch (ev) {
        case 2016: return Decimal(83330);
        case 2017: return Decimal(100000);
        case 2018: return Decimal(116670);
        default: return Decimal(133330);  // 2019
    }
}

bool afakorrekcio(int ev) { return ev < 2004; }

bool javitas_2021(int ev) { return ev == 2021; }

}  // namespace vexo::masterdata
