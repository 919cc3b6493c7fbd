#include "cashbook/rkivonat.h"

#include <cstring>

#include "cashbook/konyv.h"
#include "cashbook/mezoindex.h"
#include "platform/table/fields.h"
#include "shell/helpers.h"

namespace vexo::cashbook {

namespace {

using table::FieldDef;

using shell::text::trim;

// The names of a register by code: every record that is not deleted, the first of a code.
Result<std::unordered_map<std::string, std::string>> nevek(const std::filesystem::path& tabla, const char* kod, const char* nev) {
    std::unordered_map<std::string, std::string> out;
    auto c = table::Cursor::open(tabla.string(), table::OpenMode::ReadOnly);
    if (!c) return c.error();
    int k = c->field_index(kod), n = c->field_index(nev);
    if (k < 0 || n < 0) return Error(ErrorKind::NotFound, c->schema().where() + ": hiányzik a(z) " + std::string(kod) + " vagy a(z) " + nev + " mező");
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        table::Record r = c->record();
        auto kv = r.get(k);
        if (!kv) return kv.error();
        auto nv = r.get(n);
        if (!nv) return nv.error();
        if (kv->is_text()) out.emplace(trim(kv->text()), nv->is_text() ? trim(nv->text()) : std::string());
        VEXO_TRY(c->skip());
    }
    return out;
}

std::string nev_vagy(const std::unordered_map<std::string, std::string>& m, const std::string& kod) {
    auto it = m.find(kod);
    return it == m.end() ? std::string() : it->second;
}

// A summary row while the run adds it up.
struct KodOsszeg {
    std::string gyujto, rovat;
    int64_t menny = 0;
    Decimal netto, afa;
};

// The bytes of a text field of a record.
std::string_view nyers(const table::Record& r, int f) {
    const table::Field& fd = r.schema().field(f);
    return r.image().substr(fd.offset, size_t(fd.width));
}

}  // namespace

std::vector<FieldDef> kivonat_mezok(KivonatFajta f) {
    std::vector<FieldDef> out;
    if (f == KivonatFajta::Gyujto) out = {{"gyujtokod", 'C', 2}, {"gyujtonev", 'C', 30}};
    std::vector<FieldDef> rest = {{"rovatszam", 'C', 4}, {"rovatnev", 'C', 30}, {"menny", 'N', 6},
                                  {"netto", 'N', kOsszegJegy},    {"afa", 'N', kOsszegJegy},      {"brutto", 'N', kOsszegJegy}};
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// The sequence number is as wide as the book's (six digits), so that a book of more than 99,999
// entries can be extracted.
std::vector<FieldDef> afalista_mezok(KivonatFajta f) {
    return {{"sorszam", 'N', 6}, {"datum", 'D'},      {"afaesed", 'D'},     {"bizszam", 'C', f == KivonatFajta::Rovat ? 50 : 15},
            {"cegkod", 'N', 5},  {"cegnev", 'C', 20}, {"szoveg", 'C', 25},  {"bevetel", 'C', 7},
            {"gyujto", 'C', 2},  {"rovat", 'C', 4},   {"afakod", 'N', 2},   {"afaszaz", 'C', 8},
            {"netto", 'N', kOsszegJegy},  {"afa", 'N', kOsszegJegy},    {"brutto", 'N', kOsszegJegy},  {"penzkod", 'C', 1},
            {"oldal", 'N', kSorszamJegy}};
}

Result<Kivonat> Kivonat::nyit(KivonatFajta f, const KivonatUtak& utak) {
    Kivonat k;
    k.fajta_ = f;
    k.utak_ = utak;
    auto vexo = table::Cursor::open(utak.hova, table::OpenMode::ReadOnly);
    if (!vexo) return vexo.error();
    k.vexo_.emplace(std::move(*vexo));
    {
        auto pb = table::Cursor::open(utak.hovape, table::OpenMode::ReadOnly);
        if (!pb) return pb.error();
        auto desks = Penztarak::of(*pb);
        if (!desks) return desks.error();
        for (const Penztar& p : desks->sorok()) k.penztarak_.emplace(std::string(elso_betu(p.kod)), p.nev);
    }
    const CollationKind c = utak.collation;
    std::vector<table::TagDef> tagek;
    if (f == KivonatFajta::Gyujto) tagek.push_back({"gyujtonev", "gyujtonev", false, c});
    tagek.push_back({"rovatszam", "rovatszam", false, c});
    tagek.push_back({"rovatnev", "rovatnev", false, c});
    auto ossz = shell::Munkatabla::letrehoz(kivonat_mezok(f), tagek, 1);
    if (!ossz) return ossz.error();
    k.osszesito_.emplace(std::move(*ossz));
    if (f == KivonatFajta::Gyujto) {
        VEXO_TRY(k.gyujto_tag());
        VEXO_TRY(k.osszesito().set_order("gyujtokod"));
    } else {
        VEXO_TRY(k.osszesito().set_order("rovatszam"));
    }
    auto tet = shell::Munkatabla::letrehoz(afalista_mezok(f), {{"datum", "datum"}, {"afaesed", "afaesed"}}, 2);
    if (!tet) return tet.error();
    k.tetelek_.emplace(std::move(*tet));
    return k;
}

// The tag by collector and by code within a collector: its key is made here, so it is made
// again whenever the table is emptied.
Status Kivonat::gyujto_tag() {
    table::Cursor& c = osszesito();
    for (const table::TagDef& d : c.tags())
        if (d.name == "GYUJTOKOD" || d.name == "gyujtokod") VEXO_TRY(c.delete_tag(d.name));
    int gy = c.field_index("gyujtokod"), rv = c.field_index("rovatszam");
    return c.create_tag({"gyujtokod", "gyujtokod+rovatszam", false, utak_.collation},
                        [gy, rv](const table::Record& r) -> Result<Value> {
                            return Value(std::string(nyers(r, gy)) + std::string(nyers(r, rv)));
                        });
}

Result<bool> Kivonat::futtat(const Date& tol, const Date& ig, const Haladas& halad) {
    const bool gyujtos = fajta_ == KivonatFajta::Gyujto;
    table::Cursor& ossz = osszesito();
    table::Cursor& tet = tetelek();
    tet.set_filter({});
    const std::string sorrend = ossz.order(), tet_sorrend = tet.order();
    VEXO_TRY(ossz.set_order(""));
    VEXO_TRY(osszesito_->urit());
    VEXO_TRY(tetelek_->urit());
    if (gyujtos) VEXO_TRY(gyujto_tag());
    VEXO_TRY(ossz.set_order(sorrend));
    VEXO_TRY(tet.set_order(tet_sorrend));

    auto rovatok = nevek(utak_.data_folder / "rovatok.dbf", "rovatszam", "rovatnev");
    if (!rovatok) return rovatok.error();
    std::unordered_map<std::string, std::string> gyujtok;
    if (gyujtos) {
        auto g = nevek(utak_.data_folder / "gyujtok.dbf", "gyujtosz", "gyujtonev");
        if (!g) return g.error();
        gyujtok = std::move(*g);
    }
    std::unordered_map<int, std::string> afanevek;
    {
        auto k = evi_kulcsok(utak_.data_folder, utak_.ev);
        if (!k) return k.error();
        for (const Kulcs& r : *k) afanevek.emplace(r.afakod, r.afanev);
    }

    std::vector<KodOsszeg> sorok;
    std::unordered_map<std::string, size_t> helyek;
    const table::Schema& ts = tet.schema();
    auto fi = [&](const char* n) { return ts.find(n); };
    const int f_sorszam = fi("sorszam"), f_datum = fi("datum"), f_afaesed = fi("afaesed"), f_bizszam = fi("bizszam"),
              f_cegkod = fi("cegkod"), f_cegnev = fi("cegnev"), f_szoveg = fi("szoveg"), f_bevetel = fi("bevetel"),
              f_gyujto = fi("gyujto"), f_rovat = fi("rovat"), f_afakod = fi("afakod"), f_afaszaz = fi("afaszaz"),
              f_netto = fi("netto"), f_afa = fi("afa"), f_brutto = fi("brutto"), f_penzkod = fi("penzkod"),
              f_oldal = fi("oldal");
    std::vector<std::pair<int, Value>> ertekek;
    const Value nulla(Decimal(0)), bevetel(std::string("bevétel")), kiadas(std::string("kiadás"));

    auto olvaso = KonyvOlvaso::of(vexo_->schema(), KonyvOlvaso::kDatumok | KonyvOlvaso::kSzovegek);
    if (!olvaso) return olvaso.error();
    VEXO_TRY(tet.lock_append());
    Status st = olvaso->olvas(
        *vexo_,
        [&](const Bejegyzes& b) -> Status {
            if (b.datum.is_empty() || b.datum < tol || b.datum > ig) return {};
            const std::string gyujto = trim(b.gyujto);
            if (gyujtos && gyujto.empty()) return {};
            for (const Sor& l : b.sorok) {
                if (l.rovat.empty() || l.rovat[0] < '0' || l.rovat[0] > '9') continue;
                const std::string rovat = trim(l.rovat);
                std::string kulcs = gyujtos ? gyujto + '\x1f' + rovat : rovat;
                auto [it, uj] = helyek.emplace(std::move(kulcs), sorok.size());
                if (uj) sorok.push_back(KodOsszeg{gyujto, rovat, 0, {}, {}});
                KodOsszeg& o = sorok[it->second];
                ++o.menny;
                o.netto += l.netto;
                o.afa += l.afa;
                auto a = afanevek.find(l.afakod);
                ertekek.clear();
                ertekek.emplace_back(f_sorszam, Value(Decimal(static_cast<long long>(b.sorszam))));
                ertekek.emplace_back(f_datum, Value(b.datum));
                ertekek.emplace_back(f_afaesed, Value(b.afaesed));
                ertekek.emplace_back(f_bizszam, Value(b.bizszam));
                ertekek.emplace_back(f_cegkod, nulla);
                ertekek.emplace_back(f_cegnev, Value(b.cegnev));
                ertekek.emplace_back(f_szoveg, Value(b.szoveg));
                ertekek.emplace_back(f_bevetel, b.bevet ? bevetel : kiadas);
                ertekek.emplace_back(f_gyujto, Value(gyujto));
                ertekek.emplace_back(f_rovat, Value(rovat));
                ertekek.emplace_back(f_afakod, Value(Decimal(l.afakod)));
                ertekek.emplace_back(f_afaszaz, Value(a == afanevek.end() ? std::string() : a->second));
                ertekek.emplace_back(f_netto, Value(l.netto));
                ertekek.emplace_back(f_afa, Value(l.afa));
                ertekek.emplace_back(f_brutto, Value(l.netto + l.afa));
                ertekek.emplace_back(f_penzkod, Value(b.penzkod));
                ertekek.emplace_back(f_oldal, nulla);
                VEXO_TRY(shell::sor_tulcsordul(tet.append_fields(ertekek), "a(z) " + std::to_string(b.sorszam) + ". sorszámú tétel"));
            }
            return {};
        },
        halad);
    tet.unlock_append();
    VEXO_TRY(st);

    for (const KodOsszeg& o : sorok) {
        std::string rovatnev = nev_vagy(*rovatok, o.rovat);
        if (rovatnev.empty()) rovatnev = kIsmeretlenRovat;
        table::FieldValues v = {{"rovatszam", Value(o.rovat)},          {"rovatnev", Value(rovatnev)},
                                {"menny", Value(Decimal(static_cast<long long>(o.menny)))},
                                {"netto", Value(o.netto)},              {"afa", Value(o.afa)},
                                {"brutto", Value(o.netto + o.afa)}};
        std::string sor = "a(z) " + o.rovat + " rovatszám sora";
        if (gyujtos) {
            std::string gyujtonev = nev_vagy(gyujtok, o.gyujto);
            if (gyujtonev.empty()) gyujtonev = kIsmeretlenGyujto;
            v.emplace_back("gyujtokod", Value(o.gyujto));
            v.emplace_back("gyujtonev", Value(gyujtonev));
            sor = "a(z) " + o.gyujto + " gyűjtő " + o.rovat + " rovatszám sora";
        }
        VEXO_TRY(shell::sor_tulcsordul(ossz.append(v), sor));
    }
    VEXO_TRY(ossz.go_top());
    VEXO_TRY(tet.go_top());
    return !sorok.empty();
}

Status Kivonat::kovet(uint32_t recno) {
    table::Cursor& tet = tetelek();
    if (recno == 0) {
        // No summary row: no items either.
        tet.set_filter([](const table::Record&) { return false; });
        return tet.go_top();
    }
    table::Cursor& ossz = osszesito();
    std::string buf;
    auto r = ossz.table().read(recno, buf);
    if (!r) return r.error();
    const int rv = ossz.field_index("rovatszam"), gy = ossz.field_index("gyujtokod");
    const std::string rovat(nyers(*r, rv));
    const std::string gyujto = gy >= 0 ? std::string(nyers(*r, gy)) : std::string();
    const table::Field& t_rovat = tet.schema().field(tet.field_index("rovat"));
    const table::Field& t_gyujto = tet.schema().field(tet.field_index("gyujto"));
    tet.set_filter([rovat, gyujto, ro = t_rovat.offset, go = t_gyujto.offset](const table::Record& t) {
        const char* p = t.image().data();
        return std::memcmp(p + ro, rovat.data(), rovat.size()) == 0 &&
               (gyujto.empty() || std::memcmp(p + go, gyujto.data(), gyujto.size()) == 0);
    });
    return tet.go_top();
}

std::string Kivonat::reszletek_cim(uint32_t recno) {
    if (recno == 0) return {};
    const table::Table& t = osszesito().table();
    auto szoveg = [&](const char* f) { return table::trimmed_of(t.value(recno, f).value_or(Value())); };
    std::string cim = szoveg("rovatszam") + " - " + szoveg("rovatnev");
    if (fajta_ == KivonatFajta::Gyujto) cim = szoveg("gyujtokod") + " - " + szoveg("gyujtonev") + " / " + cim;
    return cim;
}

std::string Kivonat::penztar_nev(std::string_view kod) const {
    auto it = penztarak_.find(std::string(elso_betu(kod)));
    return it == penztarak_.end() ? std::string() : it->second;
}

}  // namespace vexo::cashbook
