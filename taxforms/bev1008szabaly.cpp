// The rules of the sheets of the monthly declaration of 2010.
#include <algorithm>
#include <string>

#include "shell/helpers.h"
#include "taxforms/bev1008.h"

namespace vexo::taxforms {

namespace {

Decimal szazaleka(const Decimal& alap, const Decimal& szazalek) { return forint(alap * szazalek / Decimal(100)); }

int honapja(const Mezok08& m) { return int(m.szam("ho").to_int64().value_or(0)); }

// The 22 boxes of column b of rows 369-390 (f0389ba to f0407ba and three of later years).
const std::vector<std::string>& adomentes() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> r = sorozat("f0", 389, 407, "ba");
        for (const char* f : {"f03962ba", "f04072ba", "f04073ba"}) r.push_back(f);
        return r;
    }();
    return v;
}

bool benne_v(std::string_view k, const std::vector<std::string>& v) { return std::find(v.begin(), v.end(), k) != v.end(); }

}  // namespace

void adojovszam1008(Mezok08& m, int ho, const Szabaly08& sz) {
    const Decimal s405 = osszeg(m, {"f0381da", "f0382da", "f0383da", "f0384da", "f0385da", "f0386da", "f0387da",
                                    "f0388da", "f0408da", "f0409da", "f0410da", "f0411da", "f0412da", "f0413da",
                                    "f0414da"});
    m.set("f0415da", s405);
    m.set("f04152da", szazaleka(s405 - m.szam("f0408da"), sz.adoalapkieg));
    m.set("f04153da", s405 + m.szam("f04152da"));
    const Decimal s408 = osszeg(m, {"f0381da", "f0382da", "f0383da", "f0384da", "f0413aa", "f0414aa"});
    m.set("f0416da", s408);
    m.set("f04162da", forint(s408 * (Decimal(100) + sz.adoalapkieg) / Decimal(100)));
    // Row 460: the months marked afresh; row 459 keeps its value while row 408 is not positive.
    honapjelek(m, ho, s408 > Decimal(0));
    if (s408 > Decimal(0)) m.set("f0459aa", "1");
}

void atnvjar1008(Mezok08& m, int ho, const Szabaly08& sz) {
    m.set("f0408da", osszeg(m, adomentes()));
    adojovszam1008(m, ho, sz);
}

void kulonadoszam1008(Mezok08& m) {
    m.set("f0439ba", osszeg(m, sorozat("f0", 425, 438, "ba")));
    m.set("f0439ca", osszeg(m, {"f0429ca", "f0435ca", "f0436ca", "f0437ca", "f0438ca"}));
    m.set("f0439da", osszeg(m, sorozat("f0", 428, 437, "da")));
    m.set("f0439ea", osszeg(m, sorozat("f0", 428, 437, "ea")));
}

bool valtozott1008(Mezok08& m, std::string_view mezo, const Szabaly08& sz) {
    const std::string k = shell::text::lower_ascii(mezo);
    if (kulonbseg(m, k,
                  {{"f0382ba", "f0382ca", "f0382da"}, {"f0383ba", "f0383ca", "f0383da"}, {"f0386ba", "f0386ca", "f0386da"},
                   {"f0388ba", "f0388ca", "f0388da"}, {"f0410ba", "f0410ca", "f0410da"}, {"f0413ba", "f0413ca", "f0413da"},
                   {"f0414ba", "f0414ca", "f0414da"}}) ||
        benne(k, {"f0381da", "f0384da", "f0385da", "f0387da", "f0409da", "f0411da", "f0412da", "f0413aa", "f0414aa"})) {
        adojovszam1008(m, honapja(m), sz);
        return true;
    }
    // Row 406 typed: row 407 follows; the next recomputation writes both afresh.
    if (k == "f04152da") {
        m.set("f04153da", m.szam("f0415da") + m.szam("f04152da"));
        return true;
    }
    // Rows 428 and 429: each fixed-rate tax from its own payment, then row 434.
    if (k == "f0433ba" || k == "f0434ba") {
        m.set(k == "f0433ba" ? "f0433da" : "f0434da",
              szazaleka(m.szam(k), k == "f0433ba" ? sz.kivont_ado : sz.ingatlan_ado));
        kulonadoszam1008(m);
        return true;
    }
    if (benne(k, {"f0430aa", "f0431ba", "f0432ba", "f0433ea", "f0435ca", "f0436aa", "f0436ca", "f0437ca"})) {
        kulonadoszam1008(m);
        return true;
    }
    return egyszfog_valtozott(m, k);
}

bool elhagyta1008(Mezok08& m, std::string_view mezo, const Szabaly08& sz) {
    const std::string k = shell::text::lower_ascii(mezo);
    if (benne_v(k, adomentes())) {
        atnvjar1008(m, honapja(m), sz);
        return true;
    }
    // The other boxes of rows 420-433 recompute row 434 when left.
    if (k.size() == 7 && k.compare(0, 3, "f04") == 0) {
        const int sor = std::atoi(k.substr(2, 3).c_str());
        if (sor >= 425 && sor <= 438) {
            kulonadoszam1008(m);
            return true;
        }
    }
    if (k == "f15951" || k == "f21944") {
        const bool ures = shell::text::trim(m.szoveg(k)).empty();
        if (k == "f21944") f21944_kodok(m);
        else {
            m.set("f15952", ures ? "" : "96");
            m.set("f15957", ures ? "" : "000000");
            m.set("f15958", ures ? "" : "000");
        }
        return true;
    }
    return false;
}

}  // namespace vexo::taxforms
