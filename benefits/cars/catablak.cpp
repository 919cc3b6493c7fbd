#include "benefits/cars/catablak.h"

#include "payrollcore/loader/tables.h"
#include "payroll/tabla.h"
#include "platform/table/fields.h"
#include "shell/helpers.h"

namespace vexo::benefits::cars {

using payroll::bool_of;
using payroll::date_of;
using payroll::int_of;
using payroll::number_of;
using payroll::text_of;
using shell::text::trim;
using table::Cursor;

namespace {

std::string ures_uzenet(const std::string& tabla, const std::string& mire) {
    return "A(z) " + tabla + " tábla hiányzik vagy nincs benne adat (" + mire +
           "), ezért a program ezt nem számítja ki: írja be az összeget kézzel!";
}

// Every row of a table of the data folder; nullopt when it is missing or unreadable.
template <typename F>
bool sorok(const std::filesystem::path& p, F&& f) {
    auto c = payroll::open_table(p);
    if (!c) return false;
    if (!c->go_top().ok()) return false;
    bool volt = false;
    while (!c->eof()) {
        f(c->record());
        volt = true;
        if (!c->skip().ok()) break;
    }
    return volt;
}

}  // namespace

Auto auto_of(const table::Record& r) {
    Auto a;
    a.rendszam = table::trimmed_of(r, "rendszam");
    a.nev = table::trimmed_of(r, "nev");
    a.beszdat = date_of(r, "beszdat");
    a.eladdat = date_of(r, "eladdat");
    a.beszertek = number_of(r, "beszertek");
    a.motorterf = int_of(r, "motorterf");
    a.teljesitm = int_of(r, "teljesitm");
    a.kornyvo = int_of(r, "kornyvo");
    a.gjadolev = bool_of(r, "gjadolev");
    a.gjadoh = number_of(r, "gjadoh");
    return a;
}

Result<std::optional<Auto>> auto_keres(Cursor& catorzs, const std::string& rendszam) {
    const std::string kulcs = trim(rendszam);
    std::optional<Auto> talalt;
    if (kulcs.empty()) return talalt;
    VEXO_TRY(catorzs.go_top());
    while (!catorzs.eof()) {
        const table::Record r = catorzs.record();
        if (table::trimmed_of(r, "rendszam") == kulcs) {
            talalt = auto_of(r);
            break;
        }
        VEXO_TRY(catorzs.skip());
    }
    return talalt;
}

Result<std::vector<Auto>> autok(const std::filesystem::path& konyvek) {
    auto c = payroll::open_table(konyvek / kCatorzs, table::OpenMode::Shared, "a cégautók nem nyithatók meg");
    if (!c) return c.error();
    if (!c->set_order("rendszam").ok()) {
        // An older table without its tag: record order.
    }
    std::vector<Auto> r;
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        r.push_back(auto_of(c->record()));
        VEXO_TRY(c->skip());
    }
    return r;
}

Adatok adatok(const std::filesystem::path& adat, std::string_view urlap, int ev, int ho, std::vector<std::string>& hianyok) {
    Adatok d;
    if (urlap == "caberb12") {
        const std::string t = cado_tabla(ev, ho);
        const bool van = sorok(adat / t, [&](const table::Record& r) {
            d.cado.push_back({int_of(r, "kwtol"), int_of(r, "kwig"), number_of(r, "ko1"), number_of(r, "ko2"),
                              number_of(r, "ko3")});
        });
        if (!van) hianyok.push_back(ures_uzenet(t, "a cégautóadó mértéke teljesítmény és környezetvédelmi osztály szerint"));
    } else if (urlap == "caberb09") {
        auto f = payroll::berszabaly(adat, std::to_string(ev), {"CADO09KIS", "CADO09NAGY", "CADO09CM"});
        if (f) {
            d.ado09_kicsi = f->at("CADO09KIS");
            d.ado09_nagy = f->at("CADO09NAGY");
            d.terf09 = f->at("CADO09CM");
        } else {
            hianyok.push_back(f.error().message + " A cégautóadót a program nem számítja ki: írja be az összeget kézzel!");
        }
    } else {
        const bool van = sorok(adat / "caszja06.dbf", [&](const table::Record& r) {
            d.caszja.push_back({number_of(r, "tol"), number_of(r, "ig"), number_of(r, "kat1"), number_of(r, "kat2")});
        });
        if (!van) hianyok.push_back(ures_uzenet("caszja06.dbf", "a cégautó SZJA-sávjai"));
        bool szaz = false;
        sorok(adat / "berbea06.dbf", [&](const table::Record& r) {
            if (szaz) return;
            if (r.get("caehoszaz").ok() && r.get("camadjszaz").ok()) {
                d.caehoszaz = number_of(r, "caehoszaz");
                d.camadjszaz = number_of(r, "camadjszaz");
                szaz = true;
            }
        });
        if (!szaz) hianyok.push_back(ures_uzenet("berbea06.dbf", "az EHO és a munkaadói járulék százaléka"));
    }
    return d;
}

}  // namespace vexo::benefits::cars
