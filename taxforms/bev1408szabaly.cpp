// The rules of the monthly declaration's sheets.
#include "taxforms/bev1408szabaly.h"

#include <algorithm>
#include <string>

#include "shell/helpers.h"

namespace vexo::taxforms {

namespace {

Decimal osszeg(const Mezok1408& m, std::initializer_list<const char*> mezok) {
    Decimal s;
    for (const char* f : mezok) s += m.szam(f);
    return s;
}

bool benne(std::string_view k, std::initializer_list<const char*> mezok) {
    return std::any_of(mezok.begin(), mezok.end(), [&](const char* f) { return k == f; });
}

// The rows of 1408-04 whose column d is b - c: the d field by the b and c fields.
struct Kulonbseg {
    const char *b, *c, *d;
};
constexpr Kulonbseg kKulonbsegek[] = {
    {"f0361ba", "f0361ca", "f0361da"}, {"f0368ba", "f0368ca", "f0368da"}, {"f0364ba", "f0364ca", "f0364da"},
    {"f0365ba", "f0365ca", "f0365da"}, {"f0369ba", "f0369ca", "f0369da"}, {"f0370ba", "f0370ca", "f0370da"},
};

}  // namespace

void adojovszam(Mezok1408& m) {
    const Decimal s371 = osszeg(m, {"f0360da", "f0361da", "f0368da", "f0362da", "f0363da", "f0364da", "f0365da",
                                    "f0366da", "f0367da", "f0369da", "f0370da"});
    m.set("f0371da", s371);
    m.set("f0375da", std::max(Decimal(0), s371 - m.szam("f0374da")));
    m.set("f0376da", osszeg(m, {"f0360da", "f0361da", "f0368da", "f0362da", "f0369aa", "f0370aa"}));
}

void kulonadoszam(Mezok1408& m) {
    m.set("f0428ba", osszeg(m, {"f0420ba", "f0421ba", "f0422ba", "f0423ba", "f0424ba", "f0425ba", "f0426ba", "f0427ba"}));
    m.set("f0428ca", osszeg(m, {"f0423ca", "f0426ca", "f0427ca"}));
    m.set("f0428da", osszeg(m, {"f0423da", "f0424da", "f0425da", "f0426da", "f0427da"}));
    m.set("f0428ea", osszeg(m, {"f0423ea", "f0424ea", "f0425ea", "f0426ea", "f0427ea"}));
}

void egyszfoglossz(Mezok1408& m) {
    Decimal d, e;
    for (int r = 805; r <= 820; ++r) {
        d += m.szam("f" + std::to_string(r) + "d");
        e += m.szam("f" + std::to_string(r) + "e");
    }
    m.set("f821d", d);
    m.set("f821e", e);
}

void f21944_kodok(Mezok1408& m) {
    const bool ures = m.szoveg("f21944").empty();
    m.set("f21947", ures ? "" : "60");
    m.set("f21946", ures ? "" : "000000");
    m.set("f21945", ures ? "" : "000");
}

void szocado_sor(Mezok1408& m, const Szabaly1408& sz) {
    m.set("f0441ca", forint(m.szam("f0440ca") * sz.szocado / Decimal(100)));
}

bool valtozott(Mezok1408& m, std::string_view mezo, const Szabaly1408& sz) {
    const std::string k = shell::text::lower_ascii(mezo);
    for (const Kulonbseg& r : kKulonbsegek)
        if (k == r.b || k == r.c) {
            m.set(r.d, m.szam(r.b) - m.szam(r.c));
            adojovszam(m);
            return true;
        }
    if (benne(k, {"f0360da", "f0362da", "f0363da", "f0366ba", "f0366ca", "f0366da", "f0367ba", "f0367ca", "f0367da",
                  "f0369aa", "f0370aa", "f0374da"})) {
        adojovszam(m);
        return true;
    }
    if (k == "f0424ba") {
        m.set("f0424da", forint(m.szam("f0424ba") * sz.osztalekado / Decimal(100)));
        kulonadoszam(m);
        return true;
    }
    if (benne(k, {"f0425ea", "f0426ca", "f0427ca"})) {
        kulonadoszam(m);
        return true;
    }
    if (k.size() == 5 && k[0] == 'f' && (k[4] == 'd' || k[4] == 'e')) {
        const int r = std::atoi(k.substr(1, 3).c_str());
        if (r >= 805 && r <= 820) {
            egyszfoglossz(m);
            return true;
        }
    }
    return false;
}

bool elhagyta(Mezok1408& m, std::string_view mezo) {
    const std::string k = shell::text::lower_ascii(mezo);
    if (benne(k, {"f0420ba", "f0421ba", "f0422ba", "f0423ba", "f0423ca", "f0423da", "f0423ea", "f0424da", "f0424ea",
                  "f0425ba", "f0425da", "f0426ba", "f0426da", "f0426ea", "f0427ba", "f0427da", "f0427ea"})) {
        kulonadoszam(m);
        return true;
    }
    if (k == "f21944") {
        f21944_kodok(m);
        return true;
    }
    return false;
}

}  // namespace vexo::taxforms
