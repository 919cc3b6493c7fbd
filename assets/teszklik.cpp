#include "assets/teszklik.h"

#include "assets/nyomtat.h"
#include "assets/tablak.h"
#include "platform/table/structure.h"
#include "platform/table/unit.h"
#include "shell/excelbe.h"
#include "shell/helpers.h"

namespace vexo::assets {

namespace {

// The first `n` characters of a UTF-8 text.
std::string elso_karakterek(const std::string& s, size_t n) {
    std::u32string u = shell::text::to_u32(s);
    if (u.size() > n) u.resize(n);
    return shell::text::to_utf8(u);
}

}  // namespace

table::Predicate szuro(const Felttomb& f) {
    const std::string tol = shell::text::trim(f.lelt_tol), ig = shell::text::trim(f.lelt_ig);
    const size_t tol_n = shell::text::to_u32(tol).size(), ig_n = shell::text::to_u32(ig).size();
    const Decimal partkod = f.partkod;
    const bool t1 = f.tipus1, t2 = f.tipus2, t3 = f.tipus3;
    const std::vector<std::pair<const char*, std::pair<Date, Date>>> datumok = {
        {"beszdat", {f.besz_tol, f.besz_ig}},
        {"uzembedat", {f.uzem_tol, f.uzem_ig}},
        {"nullaradat", {f.null_tol, f.null_ig}},
        {"utelszdat", {f.ut_tol, f.ut_ig}}};
    return [=](const table::Record& r) {
        if (!tol.empty() || !ig.empty()) {
            auto v = r.get("leltszam");
            const std::string szam = v && v->is_text() ? v->text() : std::string();
            if (!tol.empty() && elso_karakterek(szam, tol_n) < tol) return false;
            if (!ig.empty() && elso_karakterek(szam, ig_n) > ig) return false;
        }
        for (const auto& [mezo, hatar] : datumok) {
            if (hatar.first.is_empty() && hatar.second.is_empty()) continue;
            auto v = r.get(mezo);
            const Date d = v && v->type() == ValueType::Date ? v->date() : Date();
            if (!hatar.first.is_empty() && d < hatar.first) return false;
            if (!hatar.second.is_empty() && d > hatar.second) return false;
        }
        if (!partkod.is_zero()) {
            auto v = r.get("partkod");
            if (!v || !v->is_numeric() || v->as_decimal() != partkod) return false;
        }
        auto v = r.get("tipus");
        const int tipus = v && v->is_numeric() ? int(v->as_decimal().to_int64().value_or(0)) : 0;
        if ((!t1 && tipus == 1) || (!t2 && tipus == 2) || (!t3 && tipus == 3)) return false;
        return true;
    };
}

const std::vector<std::string>& leltar_mezok() {
    static const std::vector<std::string> m = {"leltszam", "tipus", "beszdat", "uzembedat", "megnev",
                                               "gyariszam", "menny", "brutto", "netto"};
    return m;
}

Result<std::unique_ptr<Teszklik>> Teszklik::open(const std::filesystem::path& mappa, const std::filesystem::path& mintak,
                                                 shell::Globals& g, shell::Prompter& prompter) {
    std::unique_ptr<Teszklik> t(new Teszklik(mappa, mintak, g, prompter));
    auto c = nyit(mappa, g.hovat, "leltszam");
    if (!c) return c.error();
    auto l = nyit(mappa, g.hovate);
    if (!l) return l.error();
    t->cursor_ = std::make_unique<table::Cursor>(std::move(*c));
    t->teertek_ = std::make_unique<table::Cursor>(std::move(*l));
    t->lista_ = std::make_unique<shell::Kodlista>(*t->cursor_, "leltszam", shell::Kereses::Index, false);
    VEXO_TRY(t->ujraolvas());
    return t;
}

Status Teszklik::ujraolvas() {
    // The rows and the lines as of one moment between the saves of an asset with its lines.
    return table::read_together({cursor_.get(), teertek_.get()}, [&]() -> Status {
        VEXO_TRY(lista_->olvas());
        return ertekek_olvas();
    });
}

Status Teszklik::ertekek_olvas() {
    ertekek_.clear();
    auto minden = osszes_sor(*teertek_);
    if (!minden) return minden.error();
    static const std::vector<Sor> kNincs;
    const int ev = g_.ev;
    const uint32_t here = cursor_->eof() ? 0 : cursor_->recno();
    for (int i = 0; i < lista_->sorok(); ++i) {
        VEXO_TRY(cursor_->go_to(lista_->recno(i)));
        Eszkoz e = eszkoz_of(cursor_->record());
        auto it = minden->find(e.leltszam);
        ertekek_.emplace(lista_->recno(i), sorai_szerint(std::move(e), it == minden->end() ? kNincs : it->second, ev));
    }
    if (here) (void)cursor_->go_to(here);
    return {};
}

bool Teszklik::sorokbol(std::string_view mezo) {
    return mezo == "brutto" || mezo == "eddigelsz" || mezo == "idenelsz" || mezo == "netto" || mezo == "utelszdat";
}

Value Teszklik::ertek(int sor, std::string_view mezo) const {
    if (sorokbol(mezo)) {
        auto it = ertekek_.find(lista_->recno(sor));
        if (it != ertekek_.end()) {
            const Eszkoz& e = it->second;
            if (mezo == "brutto") return Value(e.brutto);
            if (mezo == "eddigelsz") return Value(e.eddigelsz);
            if (mezo == "idenelsz") return Value(e.idenelsz);
            if (mezo == "netto") return Value(e.netto);
            return Value(e.utelszdat);
        }
    }
    return lista_->mezo(sor, mezo);
}

Status Teszklik::rendez(int sorrend) {
    if (sorrend < 0 || sorrend > 2) return {};
    sorrend_ = sorrend;
    VEXO_TRY(cursor_->set_order(kSorrendek[sorrend]));
    return ujraolvas();
}

Status Teszklik::szur(std::optional<table::Predicate> p) {
    szuro_ = std::move(p);
    lista_->set_szuro(szuro_ ? *szuro_ : table::Predicate());
    VEXO_TRY(ujraolvas());
    if (lista_->sorok() > 0) return cursor_->go_to(lista_->recno(0));
    return {};
}

Teszklik::Osszegek Teszklik::osszesen() {
    Osszegek o;
    for (int i = 0; i < lista_->sorok(); ++i) {
        o.brutto += ertek(i, "brutto").as_decimal();
        o.eddigelsz += ertek(i, "eddigelsz").as_decimal();
        o.idenelsz += ertek(i, "idenelsz").as_decimal();
        o.netto += ertek(i, "netto").as_decimal();
    }
    return o;
}

std::string Teszklik::osszesen_szoveg(const Osszegek& o) {
    auto sor = [](const char* cimke, const Decimal& d) { return std::string(cimke) + "\t" + d.round(0).to_string(0) + " Ft"; };
    return sor("Bruttó érték: ", o.brutto) + "\n" + sor("Eddig elszám.: ", o.eddigelsz) + "\n" +
           sor("Idán elszám.: ", o.idenelsz) + "\n" + sor("Nettó érték : ", o.netto);
}

Result<table::Cursor> Teszklik::masolat(const std::vector<std::string>& mezok) {
    std::vector<table::FieldDef> defs;
    const table::Schema& s = cursor_->schema();
    if (mezok.empty()) defs = s.defs();
    for (const std::string& m : mezok) {
        int i = s.find(m);
        if (i >= 0) defs.push_back(s.defs()[size_t(i)]);
    }
    auto temp = table::create_temp(mappa_.string(), defs);
    if (!temp) return temp.error();
    const uint32_t here = cursor_->eof() ? 0 : cursor_->recno();
    for (int i = 0; i < lista_->sorok(); ++i) {
        VEXO_TRY(cursor_->go_to(lista_->recno(i)));
        table::Record r = cursor_->record();
        std::vector<std::pair<int, Value>> values;
        for (int f = 0; f < temp->schema().field_count(); ++f) {
            const std::string nev = shell::text::lower_ascii(temp->schema().field(f).name);
            if (sorokbol(nev)) {
                values.emplace_back(f, ertek(i, nev));
                continue;
            }
            auto v = r.get(nev);
            if (v) values.emplace_back(f, *v);
        }
        VEXO_TRY(temp->append_fields(values));
    }
    if (here) (void)cursor_->go_to(here);
    return temp;
}

Status Teszklik::nyomtat(std::string_view layout, const report::PrintJob& job) {
    auto temp = masolat({});
    if (!temp) return temp.error();
    return assets::nyomtat(mintak_, layout, *temp, g_, job);
}

Status Teszklik::export_(const std::vector<std::string>& mezok, std::string_view nev, shell::FileDialog& dialog, Date ma) {
    auto temp = masolat(mezok);
    if (!temp) {
        prompter_.message(shell::Ikon::Hiba, "Hiba!", temp.error().message);
        return temp.error();
    }
    return shell::excelbe(std::move(*temp), datumos_nev(nev, ma), dialog, prompter_);
}

Status Teszklik::leltar_export(shell::FileDialog& dialog, Date ma) {
    return export_(leltar_mezok(), "Eszközök_leltárlistája_", dialog, ma);
}

Status Teszklik::eszkoz_export(shell::FileDialog& dialog, Date ma) { return export_({}, "Eszközök_listája_", dialog, ma); }

}  // namespace vexo::assets
