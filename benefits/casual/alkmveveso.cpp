#include "benefits/casual/alkmveveso.h"

#include <algorithm>
#include <unordered_map>

#include "payrollcore/loader/loader.h"
#include "platform/core/collation.h"
#include "platform/table/structure.h"
#include "shell/helpers.h"

namespace vexo::benefits::casual {

EvesOsszesito eves_csoport(const std::vector<HoRekord>& rekordok, const std::map<int, std::string>& adoazon) {
    EvesOsszesito o;
    std::unordered_map<int, size_t> hol;
    for (const HoRekord& r : rekordok) {
        auto [it, uj] = hol.try_emplace(r.azonosito, o.sorok.size());
        if (uj) {
            auto a = adoazon.find(r.azonosito);
            EvesSor s;
            s.azonosito = r.azonosito;
            s.nev = shell::text::trim(r.nev) + " (" + (a == adoazon.end() ? std::string() : shell::text::trim(a->second)) + ")";
            o.sorok.push_back(std::move(s));
        }
        EvesSor& s = o.sorok[it->second];
        s.osszora += r.osszora;
        s.ossznap += r.ossznap;
        s.osszjov += r.osszjov;
        s.osszbelyeg += r.osszbelyeg;
    }
    const Collation& hu = Collation::hungarian();
    std::stable_sort(o.sorok.begin(), o.sorok.end(),
                     [&](const EvesSor& a, const EvesSor& b) { return hu.compare(a.nev, b.nev) < 0; });
    for (const EvesSor& s : o.sorok) {
        o.ora += s.osszora;
        o.nap += s.ossznap;
        o.jov += s.osszjov;
        o.belyeg += s.osszbelyeg;
    }
    return o;
}

Result<EvesOsszesito> alkmveveso(const std::filesystem::path& ktar) {
    auto alkalm = table::Cursor::open((ktar / "alkalm.dbf").string(), table::OpenMode::ReadOnly);
    if (!alkalm) return Error(alkalm.error().kind, "Az alkalm.dbf tábla nem nyitható meg: " + alkalm.error().message);
    std::map<int, std::string> adoazon;
    VEXO_TRY(alkalm->go_top());
    while (!alkalm->eof()) {
        const payroll::Person p = payroll::person_from(alkalm->record());
        adoazon.emplace(p.sorsz, p.adoazon);
        VEXO_TRY(alkalm->skip());
    }
    auto mv = table::Cursor::open((ktar / "alkmv.dbf").string());
    if (!mv) return Error(mv.error().kind, "Az alkmv.dbf tábla nem nyitható meg: " + mv.error().message);
    mv->set_lock_wait(0);
    std::vector<HoRekord> rekordok;
    int kihagyva = 0;
    const HoOlvaso olvaso(mv->schema(), false);
    VEXO_TRY(mv->go_top());
    while (!mv->eof()) {
        HoRekord r = olvaso(mv->record());
        auto a = adoazon.find(r.azonosito);
        const std::string kell = a == adoazon.end() ? std::string() : a->second;
        if (r.adoazon != kell) {
            if (mv->set("adoazon", Value(kell))) r.adoazon = kell;
            else ++kihagyva;
        }
        rekordok.push_back(std::move(r));
        VEXO_TRY(mv->skip());
    }
    EvesOsszesito o = eves_csoport(rekordok, adoazon);
    o.kihagyva = kihagyva;
    return o;
}

Result<table::Cursor> eves_tabla(const std::filesystem::path& folder, const EvesOsszesito& o) {
    auto t = table::create_temp(folder.string(),
                                {{"nev", 'C', 60}, {"osszora", 'N', 7}, {"ossznap", 'N', 6}, {"osszjov", 'N', 12},
                                 {"osszbelyeg", 'N', 12}},
                                {.durable = false});
    if (!t) return t.error();
    for (const EvesSor& s : o.sorok)
        VEXO_TRY(t->append({{"nev", Value(s.nev)},
                            {"osszora", Value(Decimal(s.osszora))},
                            {"ossznap", Value(Decimal(s.ossznap))},
                            {"osszjov", Value(s.osszjov)},
                            {"osszbelyeg", Value(s.osszbelyeg)}}));
    VEXO_TRY(t->go_top());
    return t;
}

}  // namespace vexo::benefits::casual
