#include "cashbook/konyvolvaso.h"

#include "cashbook/konyv.h"
#include "shell/bovito.h"
#include "shell/helpers.h"

namespace vexo::cashbook {

namespace {

using table::Record;

std::string_view jobbrol(std::string_view s) {
    size_t e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string_view() : s.substr(0, e + 1);
}

// A text field less its trailing blanks: plain ASCII bytes straight from the image, anything
// else decoded from the table's code page.
Status szoveg_mezo(const Record& r, int f, Value& v, std::string& out) {
    if (auto raw = ascii_kep(r, f)) {
        out.assign(jobbrol(*raw));
        return {};
    }
    VEXO_TRY(r.get_into(f, v));
    if (v.is_text()) out.assign(jobbrol(v.text()));
    else out.clear();
    return {};
}

Status datum_mezo(const Record& r, int f, Value& v, Date& out) {
    const table::Field& fd = r.schema().field(f);
    if (fd.type == 'D' && fd.width == 8 && !fd.nullable) {
        const char* p = r.image().data() + fd.offset;
        int n[8];
        bool szamok = true, ures = true;
        for (int i = 0; i < 8; ++i) {
            ures = ures && p[i] == ' ';
            szamok = szamok && p[i] >= '0' && p[i] <= '9';
            n[i] = p[i] - '0';
        }
        if (ures) {
            out = Date();
            return {};
        }
        if (szamok) {
            auto d = Date::from_ymd(n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3], n[4] * 10 + n[5], n[6] * 10 + n[7]);
            out = d ? *d : Date();
            return {};
        }
    }
    VEXO_TRY(r.get_into(f, v));
    out = v.type() == ValueType::Date ? v.date() : Date();
    return {};
}

Status logikai_mezo(const Record& r, int f, Value& v, bool& out) {
    const table::Field& fd = r.schema().field(f);
    if (fd.type == 'L' && !fd.nullable) {
        char c = r.image()[fd.offset];
        out = c == 'T' || c == 't' || c == 'Y' || c == 'y';
        return {};
    }
    VEXO_TRY(r.get_into(f, v));
    out = v.type() == ValueType::Logical && v.logical();
    return {};
}

Status egesz_mezo(const Record& r, int f, Value& v, int64_t& out) {
    Decimal d;
    VEXO_TRY(szam_mezo(r, f, v, d));
    out = d.to_int64().value_or(0);
    return {};
}

}  // namespace

Result<KonyvOlvaso> KonyvOlvaso::of(const table::Schema& s, unsigned reszek) {
    KonyvOlvaso o;
    o.reszek_ = reszek;
    auto m = TetelMezok::of(s);
    if (!m) return m.error();
    o.m_ = *m;
    // The unpaid invoices have no sequence number; an older table may lack a collector.
    o.sorszam_ = s.find("sorszam");
    o.gyujto_ = s.find("gyujto");
    if (reszek & kDatumok) {
        VEXO_TRY(mezo_index(s, "telj", o.telj_));
        VEXO_TRY(mezo_index(s, "afaesed", o.afaesed_));
    }
    if (reszek & kSzovegek) {
        VEXO_TRY(mezo_index(s, "cegkod", o.cegkod_));
        VEXO_TRY(mezo_index(s, "bizszam", o.bizszam_));
        VEXO_TRY(mezo_index(s, "cegnev", o.cegnev_));
        VEXO_TRY(mezo_index(s, "szoveg", o.szoveg_));
    }
    return o;
}

Status KonyvOlvaso::bejegyzes(const Record& r, Bejegyzes& b) const {
    Value v;
    b.recno = r.recno();
    if (sorszam_ >= 0) VEXO_TRY(egesz_mezo(r, sorszam_, v, b.sorszam));
    else b.sorszam = 0;
    VEXO_TRY(datum_mezo(r, m_.datum, v, b.datum));
    VEXO_TRY(logikai_mezo(r, m_.bevet, v, b.bevet));
    VEXO_TRY(szoveg_mezo(r, m_.penzkod, v, b.penzkod));
    if (gyujto_ >= 0) VEXO_TRY(szoveg_mezo(r, gyujto_, v, b.gyujto));
    else b.gyujto.clear();
    for (size_t i = 0; i < size_t(kSorok); ++i) {
        Sor& s = b.sorok[i];
        VEXO_TRY(szoveg_mezo(r, m_.rovat[i], v, s.rovat));
        VEXO_TRY(kis_szam_mezo(r, m_.oszlop[i], v, s.oszlop));
        VEXO_TRY(kis_szam_mezo(r, m_.afakod[i], v, s.afakod));
        VEXO_TRY(szam_mezo(r, m_.netto[i], v, s.netto));
        VEXO_TRY(szam_mezo(r, m_.afa[i], v, s.afa));
    }
    VEXO_TRY(szam_mezo(r, m_.nettossz, v, b.nettossz));
    VEXO_TRY(szam_mezo(r, m_.afaossz, v, b.afaossz));
    VEXO_TRY(szam_mezo(r, m_.bruttossz, v, b.bruttossz));
    if (reszek_ & kDatumok) {
        VEXO_TRY(datum_mezo(r, telj_, v, b.telj));
        VEXO_TRY(datum_mezo(r, afaesed_, v, b.afaesed));
    }
    if (reszek_ & kSzovegek) {
        VEXO_TRY(egesz_mezo(r, cegkod_, v, b.cegkod));
        VEXO_TRY(szoveg_mezo(r, bizszam_, v, b.bizszam));
        VEXO_TRY(szoveg_mezo(r, cegnev_, v, b.cegnev));
        VEXO_TRY(szoveg_mezo(r, szoveg_, v, b.szoveg));
    }
    return {};
}

Status KonyvOlvaso::olvas(const table::Cursor& konyv, const BejegyzesFn& fn, const Haladas& halad) const {
    auto c = konyv.again();
    if (!c) return c.error();
    VEXO_TRY(c->set_order(""));
    const uint32_t darab = c->record_count();
    uint64_t lepes = 0;  // thousandths reported so far
    Bejegyzes b;
    VEXO_TRY(c->go_top());
    while (!c->eof() && c->recno() <= darab) {
        if (Status st = bejegyzes(c->record(), b); !st.ok()) {
            // Which entry holds the spoilt field, so that it can be found and mended.
            Error e = st.error();
            e.message = "A(z) " + std::to_string(c->recno()) + ". rekord: " + e.message;
            return e;
        }
        VEXO_TRY(fn(b));
        if (halad) {
            uint64_t most = uint64_t(c->recno()) * 1000 / darab;
            if (most != lepes) {
                lepes = most;
                halad(c->recno(), darab);
            }
        }
        VEXO_TRY(c->skip());
    }
    if (halad) halad(darab, darab);
    return {};
}

Status konyv_olvas(const std::string& path, unsigned reszek, const BejegyzesFn& fn, const Haladas& halad) {
    auto c = table::Cursor::open(path, table::OpenMode::ReadOnly);
    if (!c) return c.error();
    auto o = KonyvOlvaso::of(c->schema(), reszek);
    if (!o) return o.error();
    return o->olvas(*c, fn, halad);
}

Result<std::vector<Kulcs>> evi_kulcsok(const std::filesystem::path& data_folder, int ev) {
    auto c = table::Cursor::open((data_folder / shell::afak_tabla(ev)).string(), table::OpenMode::ReadOnly);
    if (!c) return c.error();
    int kod = c->field_index("afakod"), nev = c->field_index("afanev"), szaz = c->field_index("afaszaz");
    if (kod < 0 || nev < 0) return Error(ErrorKind::NotFound, c->schema().where() + ": hiányzik az afakod vagy az afanev mező");
    std::vector<Kulcs> out;
    Value v;
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        Record r = c->record();
        Kulcs k;
        VEXO_TRY(kis_szam_mezo(r, kod, v, k.afakod));
        VEXO_TRY(szoveg_mezo(r, nev, v, k.afanev));
        k.afanev = shell::text::trim(k.afanev);
        if (szaz >= 0) VEXO_TRY(szam_mezo(r, szaz, v, k.afaszaz));
        out.push_back(std::move(k));
        VEXO_TRY(c->skip());
    }
    return out;
}

Status konyv_es_szamlak(const std::string& hova, const std::string& hovas, const BejegyzesFn& fn,
                        const Haladas& halad, unsigned reszek) {
    return konyv_es_szamlak(hova, hovas, fn, fn, halad, reszek);
}

Status konyv_es_szamlak(const std::string& hova, const std::string& hovas, const BejegyzesFn& fn,
                        const BejegyzesFn& szfn, const Haladas& halad, unsigned reszek) {
    reszek |= KonyvOlvaso::kDatumok;
    bool szamlak = !hovas.empty() && std::filesystem::exists(hovas);
    // The first table fills the first half of the bar when both are read.
    Haladas elso = halad, masodik = halad;
    if (halad && szamlak) {
        elso = [&](uint32_t r, uint32_t n) { halad(r, n ? 2 * n : 2); };
        masodik = [&](uint32_t r, uint32_t n) { halad(n + r, n ? 2 * n : 2); };
    }
    VEXO_TRY(konyv_olvas(hova, reszek, fn, elso));
    if (szamlak) VEXO_TRY(konyv_olvas(hovas, reszek, szfn, masodik));
    return {};
}

}  // namespace vexo::cashbook
