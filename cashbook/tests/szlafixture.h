#pragma once
// The books of urlapfixture.h with the invoice forms' models, and unpaid or settled invoices
// put straight into their tables.

#include "cashbook/szlabev2.h"
#include "cashbook/szlamod2.h"
#include "urlapfixture.h"

namespace vexo::cashbook::testing {

class SzamlaTeszt : public UrlapTeszt {
protected:
    std::unique_ptr<TetelUrlap> szlabev2() {
        auto u = szlabev2_modell(g, p, forms.registry, parbeszedek);
        if (!u) throw std::runtime_error(u.error().message);
        return std::move(*u);
    }
    std::unique_ptr<TetelUrlap> szlamod2(bool kiegyenlitett, uint32_t n) {
        auto u = szlamod2_modell(g, p, forms.registry, kiegyenlitett, n, parbeszedek);
        if (!u) throw std::runtime_error(u.error().message);
        return std::move(*u);
    }
    // An invoice of the table at `path`; its record number. `telj` is also its VAT due date
    // unless `extra` says otherwise.
    uint32_t szamla(const std::string& path, bool bevet, const std::vector<Sor>& sorok, Date telj,
                    table::FieldValues extra = {}, const std::string& bizszam = "SZ-12") {
        auto c = must(table::Cursor::open(path));
        Tetel t;
        for (size_t i = 0; i < sorok.size(); ++i) t.sorok[i] = sorok[i];
        t.osszesit();
        table::FieldValues v = {{"datum", Value(telj)},         {"afaesed", Value(telj)},    {"telj", Value(telj)},
                                {"kelt", Value(telj)},          {"bizszam", Value(bizszam)}, {"cegkod", Value(Decimal(1))},
                                {"cegnev", Value("Alfa Kft.")}, {"szoveg", Value("Számla")}, {"penzkod", Value("P")},
                                {"bevet", Value(bevet)},        {"t_afadat", Value(telj)},   {"nettossz", Value(t.nettossz)},
                                {"afaossz", Value(t.afaossz)},  {"bruttossz", Value(t.bruttossz)}};
        auto l = sor_mezok(t.sorok);
        v.insert(v.end(), l.begin(), l.end());
        for (auto& [k, e] : extra) {
            bool megvolt = false;
            for (auto& [k2, e2] : v)
                if (k2 == k) {
                    e2 = e;
                    megvolt = true;
                }
            if (!megvolt) v.emplace_back(k, e);
        }
        must(c.append(v));
        return c.recno();
    }
};

}  // namespace vexo::cashbook::testing
