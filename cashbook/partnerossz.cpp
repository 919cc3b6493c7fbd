#include "cashbook/partnerossz.h"

#include <unordered_map>

#include "cashbook/mezoindex.h"
#include "platform/table/fields.h"
#include "shell/helpers.h"

namespace vexo::cashbook {

namespace {

using table::Cursor;
using table::FieldDef;

// The first `n` characters of a UTF-8 text.
std::string elso_karakterek(const std::string& s, size_t n) {
    std::u32string u = shell::text::to_u32(s);
    if (u.size() > n) u.resize(n);
    return shell::text::to_utf8(u);
}

struct Regiszter {
    std::string partnev, adoszam;
    bool kataspart = false;
};

// The partner register by code, read once: the first record of a code.
Result<std::unordered_map<int64_t, Regiszter>> regiszter(const std::string& hovap) {
    std::unordered_map<int64_t, Regiszter> out;
    auto c = Cursor::open(hovap, table::OpenMode::ReadOnly);
    if (!c) return Error(c.error().kind, "A partnertörzs nem nyitható meg: " + c.error().message, c.error().sys_errno);
    const int azon = c->field_index("partazon"), nev = c->field_index("partnev"), adosz = c->field_index("partadosz"),
              kata = c->field_index("kataspart");
    if (azon < 0 || nev < 0) return Error(ErrorKind::Format, c->schema().where() + ": hiányzik a partazon vagy a partnev mező");
    VEXO_TRY(c->go_top());
    Value v;
    while (!c->eof()) {
        table::Record r = c->record();
        VEXO_TRY(r.get_into(azon, v));
        if (v.is_numeric()) {
            auto kod = v.as_decimal().round(0).to_int64();
            if (kod && !out.count(*kod)) {
                Regiszter g;
                VEXO_TRY(r.get_into(nev, v));
                g.partnev = table::rtrimmed_of(v);
                if (adosz >= 0) {
                    VEXO_TRY(r.get_into(adosz, v));
                    g.adoszam = table::rtrimmed_of(v);
                }
                if (kata >= 0) {
                    VEXO_TRY(r.get_into(kata, v));
                    g.kataspart = v.type() == ValueType::Logical && v.logical();
                }
                out.emplace(*kod, std::move(g));
            }
        }
        VEXO_TRY(c->skip());
    }
    return out;
}

// A partner while the run adds it up.
struct Gyujto {
    int64_t kod = 0;
    std::string nev, adoszam;
    bool kataspart = false;
    int64_t fizdb = 0, levdb = 0;
    Decimal fiznetto, fizafa, fizbrutto, levnetto, levafa, levbrutto;
};

}  // namespace

std::vector<FieldDef> tetafapartner_mezok() {
    return {{"partkod", 'N', 8},   {"partnev", 'C', 40},  {"adoszam", 'C', 13},  {"kataspart", 'L'},
            {"fizdb", 'N', 10},    {"fiznetto", 'N', kOsszegJegy}, {"fizafa", 'N', kOsszegJegy},   {"fizbrutto", 'N', kOsszegJegy},
            {"levdb", 'N', 10},    {"levnetto", 'N', kOsszegJegy}, {"levafa", 'N', kOsszegJegy},   {"levbrutto", 'N', kOsszegJegy}};
}

std::vector<FieldDef> tetafaszamlak_mezok() {
    return {{"partkod", 'N', 8}, {"bizszam", 'C', 30}, {"megjegyzes", 'C', 30}, {"telj", 'D'},
            {"netto", 'N', kOsszegJegy},  {"afa", 'N', kOsszegJegy},     {"brutto", 'N', kOsszegJegy},     {"bevetel", 'L'}};
}

std::string partner_fejlec(std::string_view partnev, std::string_view adoszam) {
    std::string nev = shell::text::trim(partnev), ado = shell::text::trim(adoszam);
    return ado.empty() ? nev : nev + " (" + ado + ")";
}

Result<Partnerossz> Partnerossz::nyit(const PartnerosszUtak& utak) {
    Partnerossz p;
    p.utak_ = utak;
    auto partnerek = shell::Munkatabla::letrehoz(tetafapartner_mezok(),
                                                 {{"partkod", "partkod", false, CollationKind::Machine},
                                                  {"partnev", "partnev", false, utak.collation}},
                                                 2);
    if (!partnerek) return partnerek.error();
    p.partnerek_.emplace(std::move(*partnerek));
    auto tetelek = shell::Munkatabla::letrehoz(tetafaszamlak_mezok(), {}, 3);
    if (!tetelek) return tetelek.error();
    p.tetelek_.emplace(std::move(*tetelek));
    VEXO_TRY(p.partnerek().set_order("partnev"));
    return p;
}

Status Partnerossz::rendez(const PartnerosszKeres& k, const std::function<void(std::string_view)>& lepes) {
    auto tema = [&](std::string_view t) {
        if (lepes) lepes(t);
    };
    const bool osszesito = k.mod == PartnerMod::Osszesito;
    tema("Előkészítés");
    utolso_.reset();
    tetelek().set_filter({});
    kovetett_ = 0;
    VEXO_TRY(partnerek_->urit());
    VEXO_TRY(tetelek_->urit());

    std::vector<Gyujto> gyujtok;
    std::unordered_map<int64_t, size_t> hely;
    Cursor& tet = tetelek();
    const table::Schema& ts = tet.schema();
    const int t_kod = ts.find("partkod"), t_biz = ts.find("bizszam"), t_megj = ts.find("megjegyzes"), t_telj = ts.find("telj"),
              t_netto = ts.find("netto"), t_afa = ts.find("afa"), t_brutto = ts.find("brutto"), t_bev = ts.find("bevetel");
    std::vector<std::pair<int, Value>> e;

    // One table of the books: every item of the period with a partner code, and in the KATA and
    // K102 preparations only the income or only the expense entries.
    auto gyujt = [&](const std::string& path, bool szamla) -> Status {
        auto c = Cursor::open(path, table::OpenMode::ReadOnly);
        if (!c) return c.error();
        auto olvaso = KonyvOlvaso::of(c->schema(), KonyvOlvaso::kDatumok | KonyvOlvaso::kSzovegek);
        if (!olvaso) return olvaso.error();
        return olvaso->olvas(*c, [&](const Bejegyzes& b) -> Status {
            const Date d = szamla ? b.telj : b.datum;
            if (b.cegkod == 0 || d.is_empty() || d < k.tol || d > k.ig) return {};
            if (k.mod == PartnerMod::Kata && !b.bevet) return {};
            if (k.mod == PartnerMod::K102 && b.bevet) return {};
            auto [it, uj] = hely.emplace(b.cegkod, gyujtok.size());
            if (uj) gyujtok.push_back(Gyujto{b.cegkod, elso_karakterek(b.cegnev, 40)});
            Gyujto& g = gyujtok[it->second];
            if (b.bevet) {
                ++g.fizdb;
                g.fiznetto += b.nettossz;
                g.fizafa += b.afaossz;
                g.fizbrutto += b.bruttossz;
            } else {
                ++g.levdb;
                g.levnetto += b.nettossz;
                g.levafa += b.afaossz;
                g.levbrutto += b.bruttossz;
            }
            e.clear();
            e.emplace_back(t_kod, Value(Decimal(static_cast<long long>(b.cegkod))));
            e.emplace_back(t_biz, Value(b.bizszam));
            e.emplace_back(t_megj, Value(b.szoveg));
            e.emplace_back(t_telj, Value(b.datum));  // the booking date, of an invoice its payment due date
            e.emplace_back(t_netto, Value(b.nettossz));
            e.emplace_back(t_afa, Value(b.afaossz));
            e.emplace_back(t_brutto, Value(b.bruttossz));
            e.emplace_back(t_bev, Value(b.bevet));
            return shell::sor_tulcsordul(tet.append_fields(e), "a(z) " + b.bizszam + " bizonylat");
        });
    };
    if (k.konyvelesi) {
        tema("Könyvelési adatok");
        VEXO_TRY(gyujt(utak_.hova, false));
    }
    if (osszesito && k.kiegyenlitetlen) {
        tema("Kiegyenlítetlen számlák");
        VEXO_TRY(gyujt(utak_.hovas, true));
    }

    tema("Partnerek azonosítása");
    auto reg = regiszter(utak_.hovap);
    if (!reg) return reg.error();
    Cursor& par = partnerek();
    const table::Schema& ps = par.schema();
    const int p_kod = ps.find("partkod"), p_nev = ps.find("partnev"), p_ado = ps.find("adoszam"), p_kata = ps.find("kataspart"),
              p_fdb = ps.find("fizdb"), p_fn = ps.find("fiznetto"), p_fa = ps.find("fizafa"), p_fb = ps.find("fizbrutto"),
              p_ldb = ps.find("levdb"), p_ln = ps.find("levnetto"), p_la = ps.find("levafa"), p_lb = ps.find("levbrutto");
    for (Gyujto& g : gyujtok) {
        auto it = reg->find(g.kod);
        if (it != reg->end()) {
            g.nev = elso_karakterek(it->second.partnev, 40);
            g.adoszam = it->second.adoszam;
            g.kataspart = it->second.kataspart;
        }
        if (osszesito && k.csak_kata && !g.kataspart) continue;
        if (k.mod == PartnerMod::Kata && g.fizbrutto.is_zero()) continue;
        if (k.mod == PartnerMod::K102 && (!g.kataspart || g.levbrutto.is_zero())) continue;
        e.clear();
        e.emplace_back(p_kod, Value(Decimal(static_cast<long long>(g.kod))));
        e.emplace_back(p_nev, Value(g.nev));
        e.emplace_back(p_ado, Value(g.adoszam));
        e.emplace_back(p_kata, Value(g.kataspart));
        e.emplace_back(p_fdb, Value(Decimal(static_cast<long long>(g.fizdb))));
        e.emplace_back(p_fn, Value(g.fiznetto));
        e.emplace_back(p_fa, Value(g.fizafa));
        e.emplace_back(p_fb, Value(g.fizbrutto));
        e.emplace_back(p_ldb, Value(Decimal(static_cast<long long>(g.levdb))));
        e.emplace_back(p_ln, Value(g.levnetto));
        e.emplace_back(p_la, Value(g.levafa));
        e.emplace_back(p_lb, Value(g.levbrutto));
        VEXO_TRY(shell::sor_tulcsordul(par.append_fields(e), "a(z) " + g.nev + " partner"));
    }
    VEXO_TRY(par.set_order("partnev"));
    VEXO_TRY(par.go_top());
    utolso_ = k.mod;
    return kovet(par.eof() ? 0 : par.recno());
}

Status Partnerossz::kovet(uint32_t recno) {
    Cursor& tet = tetelek();
    int64_t kod = -1;
    if (recno) {
        auto c = partnerek().again();
        if (!c) return c.error();
        VEXO_TRY(c->go_to(recno));
        auto v = c->get("partkod");
        if (!v) return v.error();
        kod = v->is_numeric() ? v->as_decimal().to_int64().value_or(-1) : -1;
    }
    kovetett_ = kod < 0 ? 0 : kod;
    const int f = tet.field_index("partkod");
    const Decimal d(static_cast<long long>(kod));
    tet.set_filter([f, d](const table::Record& r) {
        auto v = r.get(f);
        return v && v->is_numeric() && v->as_decimal() == d;
    });
    return tet.go_top();
}

Result<std::vector<PartnerSor>> Partnerossz::sorok() {
    auto c = partnerek().again();
    if (!c) return c.error();
    VEXO_TRY(c->set_order("partnev"));
    VEXO_TRY(c->go_top());
    std::vector<PartnerSor> out;
    auto szam = [&](const char* f) { return table::decimal_of(*c, f); };
    auto szoveg = [&](const char* f) { return table::rtrimmed_of(*c, f); };
    while (!c->eof()) {
        PartnerSor s;
        s.recno = c->recno();
        s.partkod = szam("partkod").to_int64().value_or(0);
        s.partnev = szoveg("partnev");
        s.adoszam = szoveg("adoszam");
        auto k = c->get("kataspart");
        s.kataspart = k && k->type() == ValueType::Logical && k->logical();
        s.fizdb = szam("fizdb").to_int64().value_or(0);
        s.fiznetto = szam("fiznetto");
        s.fizafa = szam("fizafa");
        s.fizbrutto = szam("fizbrutto");
        s.levdb = szam("levdb").to_int64().value_or(0);
        s.levnetto = szam("levnetto");
        s.levafa = szam("levafa");
        s.levbrutto = szam("levbrutto");
        out.push_back(std::move(s));
        VEXO_TRY(c->skip());
    }
    return out;
}

}  // namespace vexo::cashbook
