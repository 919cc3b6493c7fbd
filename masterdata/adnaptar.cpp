#include "masterdata/adnaptar.h"

#include "shell/fields.h"
#include "shell/helpers.h"

namespace vexo::masterdata {

using shell::text::trim;
using table::Cursor;

namespace {

int64_t number(const Value& v) { return v.is_numeric() ? v.as_decimal().truncate().to_int64().value_or(0) : 0; }

Result<std::vector<uint32_t>> rows_of(Cursor& c) {
    std::vector<uint32_t> rows;
    VEXO_TRY(c.go_top());
    for (; !c.eof();) {
        rows.push_back(c.recno());
        VEXO_TRY(c.skip());
    }
    return rows;
}

}  // namespace

std::vector<Date> heti_sorozat(Date kezdo, Date utolso, int hetek) {
    std::vector<Date> v;
    if (kezdo.is_empty() || utolso.is_empty() || hetek < 1) return v;
    for (Date d = kezdo; d <= utolso; d = d.add_days(7 * hetek)) v.push_back(d);
    return v;
}

std::vector<Date> havi_sorozat(Date kezdo, Date utolso, int honapok, bool hetvege) {
    std::vector<Date> v;
    if (kezdo.is_empty() || utolso.is_empty() || honapok < 1) return v;
    for (int k = 0;; ++k) {
        const int month = kezdo.month() + k * honapok;
        if (month > 12) break;
        const int day = std::min(kezdo.day(), Date::days_in_month(kezdo.year(), month));
        Date d = *Date::from_ymd(kezdo.year(), month, day);
        if (k >= 1 && d > utolso) break;
        if (hetvege && d.dow() == 7) d = d.add_days(2);       // Saturday
        else if (hetvege && d.dow() == 1) d = d.add_days(1);  // Sunday
        v.push_back(d);
    }
    return v;
}

bool felkover(Date datum, Date ma) {
    return !datum.is_empty() && datum >= ma.add_days(-7) && datum <= ma.add_days(14);
}

std::string het_napja(Date d) { return d.is_empty() ? std::string() : shell::napok(d.dow()); }

Result<Adonaptar> Adonaptar::open(const std::filesystem::path& mappa) {
    auto e = Cursor::open((mappa / "adonapt.dbf").string(), table::OpenMode::Shared);
    if (!e) return Error(e.error().kind, "Az adonapt.dbf tábla nem nyitható meg: " + e.error().message);
    auto t = Cursor::open((mappa / "anesem.dbf").string(), table::OpenMode::Shared);
    if (!t) return Error(t.error().kind, "Az anesem.dbf tábla nem nyitható meg: " + t.error().message);
    (void)e->set_order("datum");
    (void)t->set_order("esemenykod");
    Adonaptar a(std::move(*e), std::move(*t));
    VEXO_TRY(a.tipusok_olvas());
    VEXO_TRY(a.esemenyek_olvas());
    return a;
}

Status Adonaptar::esemenyek_olvas() {
    auto rows = rows_of(esemenyek_);
    if (!rows) return rows.error();
    esemeny_sorok_ = std::move(*rows);
    // The colours as the types are now.
    szinek_.clear();
    for (uint32_t r : tipus_sorok_) {
        auto name = tipusok_.table().value(r, "esemenykod");
        auto szin = tipusok_.table().value(r, "szin");
        szinek_.emplace_back(trim(name && name->is_text() ? name->text() : std::string()), number(szin ? *szin : Value()));
    }
    return {};
}

Value Adonaptar::esemeny(int sor, std::string_view mezo) const {
    if (sor < 0 || sor >= esemenyek()) return {};
    auto v = const_cast<Cursor&>(esemenyek_).table().value(esemeny_sorok_[size_t(sor)], mezo);
    return v ? *v : Value();
}

Result<Cursor*> Adonaptar::esemeny_rekord(int sor) {
    if (sor < 0 || sor >= esemenyek()) return Error(ErrorKind::NotFound, "Nincs ilyen esemény.");
    VEXO_TRY(esemenyek_.go_to(esemeny_sorok_[size_t(sor)]));
    return &esemenyek_;
}

Status Adonaptar::esemeny_ir(int sor, std::string_view mezo, const Value& v) {
    auto c = esemeny_rekord(sor);
    if (!c) return c.error();
    return (*c)->set(mezo, v);
}

Status Adonaptar::esemeny_torol(int sor) {
    auto c = esemeny_rekord(sor);
    if (!c) return c.error();
    VEXO_TRY((*c)->delete_record());
    return esemenyek_olvas();
}

std::optional<int> Adonaptar::elso_mai(Date ma) const {
    for (int i = 0; i < esemenyek(); ++i) {
        Value d = esemeny(i, "datum");
        if (d.type() == ValueType::Date && !d.date().is_empty() && d.date() >= ma) return i;
    }
    return std::nullopt;
}

int64_t Adonaptar::sor_szin(int sor) const {
    Value kod = esemeny(sor, "esemenykod");
    const std::string k = trim(kod.is_text() ? kod.text() : std::string());
    for (auto& [name, szin] : szinek_)
        if (name == k) return szin == 0 ? kFeher : szin;
    return kFeher;
}

Status Adonaptar::tipusok_olvas() {
    auto rows = rows_of(tipusok_);
    if (!rows) return rows.error();
    tipus_sorok_ = std::move(*rows);
    return {};
}

std::string Adonaptar::tipus(int sor) const {
    if (sor < 0 || sor >= tipusok()) return {};
    auto v = const_cast<Cursor&>(tipusok_).table().value(tipus_sorok_[size_t(sor)], "esemenykod");
    return v && v->is_text() ? trim(v->text()) : std::string();
}

int64_t Adonaptar::tipus_szin(int sor) const {
    if (sor < 0 || sor >= tipusok()) return 0;
    auto v = const_cast<Cursor&>(tipusok_).table().value(tipus_sorok_[size_t(sor)], "szin");
    return number(v ? *v : Value());
}

Status Adonaptar::tipus_szinez(int sor, int64_t szin) {
    if (sor < 0 || sor >= tipusok()) return Error(ErrorKind::NotFound, "Nincs ilyen eseménytípus.");
    VEXO_TRY(tipusok_.go_to(tipus_sorok_[size_t(sor)]));
    VEXO_TRY(tipusok_.set("szin", Value(Decimal(szin))));
    VEXO_TRY(tipusok_olvas());
    return esemenyek_olvas();
}

Status Adonaptar::tipus_torol(int sor) {
    if (sor < 0 || sor >= tipusok()) return Error(ErrorKind::NotFound, "Nincs ilyen eseménytípus.");
    VEXO_TRY(tipusok_.go_to(tipus_sorok_[size_t(sor)]));
    VEXO_TRY(tipusok_.delete_record());
    VEXO_TRY(tipusok_olvas());
    return esemenyek_olvas();
}

std::vector<std::string> Adonaptar::tipus_lista() const {
    std::vector<std::string> names;
    auto c = tipusok_.again();
    if (!c || !c->set_order("").ok() || !c->go_top().ok()) return names;
    for (; !c->eof(); (void)c->skip()) names.push_back(shell::field_text(*c, "esemenykod"));
    return names;
}

Status Adonaptar::tipus_felvesz(std::string_view tipus) {
    const std::string t = trim(tipus);
    for (const std::string& name : tipus_lista())
        if (name == t) return {};
    VEXO_TRY(tipusok_.append({{"esemenykod", Value(t)}, {"szin", Value(Decimal(kFeher))}}));
    return tipusok_olvas();
}

Status Adonaptar::uj_esemeny(Date datum, std::string_view tipus, std::string_view esemeny) {
    return uj_sorozat({datum}, tipus, esemeny);
}

Status Adonaptar::uj_sorozat(const std::vector<Date>& napok, std::string_view tipus, std::string_view esemeny) {
    for (Date d : napok)
        VEXO_TRY(esemenyek_.append({{"datum", Value(d)},
                                    {"hetnapja", Value(het_napja(d))},
                                    {"esemenykod", Value(std::string(tipus))},
                                    {"esemeny", Value(std::string(esemeny))}}));
    VEXO_TRY(tipus_felvesz(tipus));
    return esemenyek_olvas();
}

bool naptar_indulaskor(const std::filesystem::path& mappa) {
    auto conf = Cursor::open((mappa / "conf.dbf").string(), table::OpenMode::ReadOnly);
    return conf && conf->go_top().ok() && !conf->eof() && shell::field_bool(*conf, "naptar");
}

Status set_naptar_indulaskor(const std::filesystem::path& mappa, bool on) {
    auto conf = Cursor::open((mappa / "conf.dbf").string(), table::OpenMode::Shared);
    if (!conf) return conf.error();
    VEXO_TRY(conf->go_top());
    if (conf->eof()) return Error(ErrorKind::NotFound, "A conf.dbf táblában nincs beállítás.");
    return conf->set("naptar", Value(on));
}

}  // namespace vexo::masterdata
