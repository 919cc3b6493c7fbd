#include "assets/tablak.h"

#include "platform/table/fields.h"
#include "shell/helpers.h"
#include "shell/lockholder.h"

namespace vexo::assets {

namespace {

using table::Cursor;
using table::Record;

// The fields of `teertek` by index, found once per scan.
struct SorMezok {
    int datum, megnev, brutto, ecs, obrutto, oecs, netto;
    explicit SorMezok(const table::Schema& s)
        : datum(s.find("datum")), megnev(s.find("megnev")), brutto(s.find("brutto")),
          ecs(s.find("ecs")), obrutto(s.find("obrutto")), oecs(s.find("oecs")), netto(s.find("netto")) {}
    Sor olvas(const Record& r) const {
        Sor s;
        s.datum = table::date_of(r, datum);
        s.megnev = table::trimmed_of(r, megnev);
        s.brutto = table::decimal_of(r, brutto);
        s.ecs = table::decimal_of(r, ecs);
        s.obrutto = table::decimal_of(r, obrutto);
        s.oecs = table::decimal_of(r, oecs);
        s.netto = table::decimal_of(r, netto);
        s.recno = r.recno();
        return s;
    }
};

}  // namespace

std::string kulcs(std::string_view leltszam) {
    size_t n = leltszam.find_last_not_of(' ');
    return std::string(n == std::string_view::npos ? std::string_view() : leltszam.substr(0, n + 1));
}

std::string kulcs_of(const Value& v) { return v.is_text() ? kulcs(v.text()) : std::string(); }

std::string vagott(const Value& v) { return table::trimmed_of(v); }

int leltszam_hossz(const Cursor& c) {
    int i = c.field_index("leltszam");
    return i < 0 ? 0 : c.schema().field(i).width;
}

Eszkoz eszkoz_of(const Record& r) {
    const table::Schema& s = r.schema();
    Eszkoz e;
    e.leltszam = kulcs(table::text_of(r, s.find("leltszam")));
    e.tipus = int(table::decimal_of(r, s.find("tipus")).to_int64().value_or(0));
    e.lekulcs = table::decimal_of(r, s.find("lekulcs"));
    e.leido = table::decimal_of(r, s.find("leido"));
    e.uzembedat = table::date_of(r, s.find("uzembedat"));
    e.nullaradat = table::date_of(r, s.find("nullaradat"));
    e.utelszdat = table::date_of(r, s.find("utelszdat"));
    e.brutto = table::decimal_of(r, s.find("brutto"));
    e.eddigelsz = table::decimal_of(r, s.find("eddigelsz"));
    e.idenelsz = table::decimal_of(r, s.find("idenelsz"));
    e.netto = table::decimal_of(r, s.find("netto"));
    return e;
}

Sor sor_of(const Record& r) { return SorMezok(r.schema()).olvas(r); }

table::FieldValues gorgetes_mezoi(const Eszkoz& regi, const Eszkoz& uj) {
    table::FieldValues f;
    if (regi.brutto != uj.brutto) f.emplace_back("brutto", Value(uj.brutto));
    if (regi.eddigelsz != uj.eddigelsz) f.emplace_back("eddigelsz", Value(uj.eddigelsz));
    if (regi.idenelsz != uj.idenelsz) f.emplace_back("idenelsz", Value(uj.idenelsz));
    if (regi.netto != uj.netto) f.emplace_back("netto", Value(uj.netto));
    if (regi.utelszdat != uj.utelszdat) f.emplace_back("utelszdat", Value(uj.utelszdat));
    return f;
}

table::FieldValues sor_mezoi(const Sor& regi, const Sor& uj) {
    table::FieldValues f;
    if (regi.obrutto != uj.obrutto) f.emplace_back("obrutto", Value(uj.obrutto));
    if (regi.oecs != uj.oecs) f.emplace_back("oecs", Value(uj.oecs));
    if (regi.netto != uj.netto) f.emplace_back("netto", Value(uj.netto));
    return f;
}

Eszkoz sorai_szerint(Eszkoz e, std::vector<Sor> sorok, int ev) {
    if (!sorok.empty()) gongyolit(e, sorok, ev);
    return e;
}

namespace {

// Every visible record of the table in record order with its inventory number (the key);
// the number field is found once.
template <typename F>
Status bejar(Cursor& c, F f) {
    const int mezo = c.field_index("leltszam");
    if (mezo < 0) return Error(ErrorKind::NotFound, c.schema().file_name() + ": nincs leltszam mezője");
    VEXO_TRY(c.set_order(""));
    VEXO_TRY(c.go_top());
    Value v;
    for (; !c.eof();) {
        Record r = c.record();
        VEXO_TRY(r.get_into(mezo, v));
        f(r, v.is_text() ? kulcs(v.text()) : std::string());
        VEXO_TRY(c.skip());
    }
    return {};
}

}  // namespace

Result<std::vector<Sor>> sorok(Cursor& teertek, std::string_view leltszam) {
    const SorMezok m(teertek.schema());
    const std::string k = kulcs(leltszam);
    std::vector<Sor> out;
    VEXO_TRY(bejar(teertek, [&](const Record& r, const std::string& szam) {
        if (szam == k) out.push_back(m.olvas(r));
    }));
    sorrendbe(out);
    return out;
}

Result<std::unordered_map<std::string, std::vector<Sor>>> osszes_sor(Cursor& teertek) {
    const SorMezok m(teertek.schema());
    std::unordered_map<std::string, std::vector<Sor>> out;
    VEXO_TRY(bejar(teertek, [&](const Record& r, const std::string& szam) { out[szam].push_back(m.olvas(r)); }));
    for (auto& [k, s] : out) sorrendbe(s);
    return out;
}

Result<std::vector<uint32_t>> rekordjai(Cursor& c, std::string_view leltszam) {
    const std::string k = kulcs(leltszam);
    std::vector<uint32_t> out;
    VEXO_TRY(bejar(c, [&](const Record& r, const std::string& szam) {
        if (szam == k) out.push_back(r.recno());
    }));
    return out;
}

table::FieldValues uj_sor_mezoi(std::string_view leltszam, const Sor& s) {
    return {{"leltszam", Value(std::string(leltszam))},
            {"datum", Value(s.datum)},
            {"megnev", Value(s.megnev)},
            {"brutto", Value(s.brutto)},
            {"ecs", Value(s.ecs)},
            {"obrutto", Value(s.obrutto)},
            {"oecs", Value(s.oecs)},
            {"netto", Value(s.netto)}};
}

Result<Cursor> nyit(const std::filesystem::path& mappa, const std::string& utvonal, std::string_view sorrend) {
    auto c = Cursor::open((mappa / utvonal).string(), table::OpenMode::Shared);
    if (!c) return Error(c.error().kind, "A(z) " + utvonal + " tábla nem nyitható meg: " + c.error().message);
    if (!sorrend.empty())
        if (auto st = c->set_order(sorrend); !st.ok())
            return Error(st.error().kind, "A(z) " + utvonal + " tábla nem rendezhető: " + st.error().message);
    return c;
}

std::string zarolt_eszkoz(const std::filesystem::path& mappa, const Cursor& eszkoz, uint32_t recno,
                          std::string_view leltszam, std::string_view megnev) {
    shell::LockNotes notes(mappa, "");
    std::string what = std::string(leltszam);
    if (!megnev.empty()) what += " - " + std::string(megnev);
    return shell::lock_message(what, notes.holder(eszkoz, recno));
}

}  // namespace vexo::assets
