#pragma once
// What the pension forms read of the books and the data folder: the client record, the fund
// register, the code tables, a year's settings value, the employee and payroll records as the
// fund returns and the insurance exports take them. Each reader opens its table shared, reads it
// and closes it; a missing table or a damaged one is an error whose message names the file.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pension/bevallas.h"
#include "platform/core/collation.h"
#include "pension/nyenyi.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/globals.h"
#include "shell/helpers.h"

namespace vexo::pension {

// The client record of the current client (the global identifier, else `conf.aktazon`): every
// field by name. NotFound when the client is not in the table.
struct UgyfelRekord {
    std::unordered_map<std::string, Value> mezok;
    std::string szoveg(std::string_view mezo) const;  // trimmed
    Date datum(std::string_view mezo) const;
};
Result<UgyfelRekord> ugyfel(const std::filesystem::path& mappa, const shell::Globals& g);
// Whether the client is still in the client table: the error naming it otherwise.
Status ugyfel_van(const std::filesystem::path& mappa, const shell::Globals& g);
// A text setting of `conf.dbf` (trimmed; "" when the column is missing).
std::string conf_szoveg(const std::filesystem::path& mappa, std::string_view mezo);

// The funds of the register (deleted ones not counted), by trimmed code.
Result<std::unordered_map<std::string, PenztarAdat>> penztarak(const std::filesystem::path& mappa);

// A code table (kod, megnev) in code order; NotFound naming it when it is missing.
Result<std::vector<KodSor>> kodtabla(const std::filesystem::path& tabla);
// The code tables of the fund returns: the movement codes of the data folder (`nypjck.dbf`) and
// the year's relationship codes (`jvk`, a company-year table).
struct Kodtablak {
    std::vector<KodSor> jck, jvk;
};
Result<Kodtablak> kodtablak(const std::filesystem::path& mappa, const shell::Globals& g, std::string_view jvk);

// A number of a year's settings table (berbea06.dbf ...); a missing table, record or column is an
// error naming the table by its file name and the setting by its box's caption in the year's
// settings form (`kev`), with the menu that opens the form; a value never given is such an error
// too, never read as 0.
Result<Decimal> beallitas(const std::filesystem::path& mappa, std::string_view tabla, std::string_view mezo,
                          int ev);

// Where the settings of the books' year are given, for the messages.
inline constexpr const char* kBeallitasMenu = "az Alkalmazottak menü „Bérszámfejtés beállításai” pontjában";

// A company-year table of the books; NotFound naming it ("Hiányzik a(z) ber.dbf tábla ...").
Result<table::Cursor> konyv_tabla(const std::filesystem::path& mappa, const shell::Globals& g, std::string_view fajl,
                                  table::OpenMode mode = table::OpenMode::Shared);

// The payroll records of a month in employee-name order, each made into a value by `f`: the month
// through the month tag, then sorted as the name tag orders (its collation, equal names in record
// order). Without those tags, a pass over the table in name (or record) order.
template <class T, class F>
std::vector<T> honap_nev_sorrendben(table::Cursor& ber, int honap, F&& f) {
    std::vector<T> out;
    CollationKind kind = CollationKind::Machine;
    bool van_nev = false;
    for (const auto& tag : ber.tags())
        if (shell::text::lower_ascii(tag.name) == "nev") {
            kind = tag.collation;
            van_nev = true;
        }
    auto ho_of = [](const table::Record& r) {
        auto v = r.get("ho");
        return v && v->is_numeric() ? int(v->as_decimal().to_int64().value_or(-1)) : -1;
    };
    if (!van_nev || !ber.set_order("ho").ok()) {
        (void)ber.set_order(van_nev ? "nev" : "");
        if (!ber.go_top().ok()) return out;
        while (!ber.eof()) {
            const table::Record r = ber.record();
            if (ho_of(r) == honap) out.push_back(f(r));
            if (!ber.skip().ok()) break;
        }
        return out;
    }
    struct Kulcsos {
        std::string kulcs;
        uint32_t recno;
        T ertek;
    };
    std::vector<Kulcsos> sorok;
    const Collation& coll = Collation::get(kind);
    auto found = ber.seek(Value(Decimal(honap)), table::Match::Exact);
    if (found && *found)
        while (!ber.eof()) {
            const table::Record r = ber.record();
            if (ho_of(r) != honap) break;
            auto nev = r.get("nev");
            sorok.push_back({coll.sort_key(nev && nev->is_text() ? nev->text() : std::string()), r.recno(), f(r)});
            if (!ber.skip().ok()) break;
        }
    std::sort(sorok.begin(), sorok.end(), [](const Kulcsos& a, const Kulcsos& b) {
        return a.kulcs != b.kulcs ? a.kulcs < b.kulcs : a.recno < b.recno;
    });
    out.reserve(sorok.size());
    for (auto& k : sorok) out.push_back(std::move(k.ertek));
    return out;
}

// The employee records for the fund returns, and the payroll records of a month in employee-name
// order.
std::vector<Alkalmazott> alkalmazottak(table::Cursor& alkalm);
// The employees of the books (`alkalm.dbf`), read as above.
Result<std::vector<Alkalmazott>> konyv_alkalmazottai(const std::filesystem::path& mappa, const shell::Globals& g);
std::vector<BerSor> honap_berei(table::Cursor& ber, int honap);
// Every payroll record of the year by employee, each employee's in record order.
std::unordered_map<int, std::vector<BerSor>> berek_szemelyenkent(table::Cursor& ber);
// The funds of the register in code order (code, name).
Result<std::vector<KodSor>> penztar_lista(const std::filesystem::path& mappa);

// The employees for the insurance exports, each with its months 1-12 and its suspension periods
// (one pass over the payroll table and one over the periods). Employees in name order.
std::vector<nyenyi::Dolgozo> dolgozok(table::Cursor& alkalm, table::Cursor& ber, table::Cursor* kiesoido);
// The same employees handed to `f` one at a time, so that only one employee's months are held
// (the payroll read first for where each employee's records lie); `f` returning false stops.
// Without `ber` the employees come without months.
void dolgozonkent(table::Cursor& alkalm, table::Cursor* ber, table::Cursor* kiesoido,
                  const std::function<bool(nyenyi::Dolgozo&&)>& f);
nyenyi::Ugyfel nyenyi_ugyfel(const UgyfelRekord& u);

}  // namespace vexo::pension
