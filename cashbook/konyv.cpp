#include "cashbook/konyv.h"

#include <climits>
#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/table/fields.h"
#include "platform/table/record.h"
#include "platform/table/unit.h"
#include "shell/helpers.h"
#include "shell/rendezjel.h"

namespace vexo::cashbook {

namespace {

using table::Record;
using table::Schema;

Result<int> mezo(const Schema& s, const std::string& nev) {
    int i = s.find(nev);
    if (i < 0) return Error(ErrorKind::NotFound, s.where() + ": nincs " + nev + " nevű mezője");
    return i;
}

// The re-sort and the fold read some twenty numbers of every entry: straight from the record's
// bytes where they can be (image_whole_of), which is what their speed rests on.
Status szam(const Record& r, int f, Value& v, Decimal& out) {
    if (const auto n = table::image_whole_of(r, f)) {
        out = Decimal(static_cast<long long>(*n));
        return {};
    }
    VEXO_TRY(r.get_into(f, v));
    out = table::decimal_of(v);
    return {};
}

// A small whole number (a column, a rate code): the truncated value, 0 when there is none.
Status kis_szam(const Record& r, int f, Value& v, int& out) {
    if (const auto n = table::image_whole_of(r, f)) {
        out = int(*n);
        return {};
    }
    Decimal d;
    VEXO_TRY(szam(r, f, v, d));
    out = int(d.to_int64().value_or(0));
    return {};
}

// A whole number right-aligned into `width` bytes at `p`, blanks before it; false when it
// does not fit (the bytes are then undefined).
bool egesz_ir(int64_t v, int width, char* p) {
    static constexpr char kKetJegy[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    bool neg = v < 0;
    uint64_t u = neg ? uint64_t(0) - uint64_t(v) : uint64_t(v);
    int i = width;
    while (u >= 100 && i >= 2) {
        const char* k = kKetJegy + 2 * (u % 100);
        p[--i] = k[1];
        p[--i] = k[0];
        u /= 100;
    }
    if (u >= 10) {
        if (i < 2) return false;
        p[--i] = kKetJegy[2 * u + 1];
        p[--i] = kKetJegy[2 * u];
    } else {
        if (i < 1) return false;
        p[--i] = char('0' + u);
    }
    if (neg) {
        if (i == 0) return false;
        p[--i] = '-';
    }
    while (i > 0) p[--i] = ' ';
    return true;
}

// The same written: a whole number right-aligned in an N field; anything else (a fraction,
// a number that does not fit) goes through the field's own encoding, which reports it.
Status beir(const Schema& s, int f, const Decimal& d, char* image) {
    const table::Field& fd = s.field(f);
    Decimal::Mantissa mm = d.mantissa();
    if (fd.type == 'N' && fd.decimals == 0 && d.scale() == 0 && d.is_valid() && int64_t(mm) == mm && mm > INT64_MIN &&
        egesz_ir(int64_t(mm), fd.width, image + fd.offset))
        return {};
    return s.encode(fd, Value(d), image);
}

// A code field: its bytes without blanks when they are plain ASCII, else the decoded text.
Status kod(const Record& r, int f, Value& v, std::string& out) {
    if (auto raw = ascii_kep(r, f)) {
        size_t a = raw->find_first_not_of(' ');
        out = a == std::string_view::npos ? std::string() : std::string(raw->substr(a, raw->find_last_not_of(' ') - a + 1));
        return {};
    }
    VEXO_TRY(r.get_into(f, v));
    out.clear();
    if (v.is_text()) {
        const std::string& t = v.text();
        size_t a = t.find_first_not_of(' ');
        if (a != std::string::npos) out = t.substr(a, t.find_last_not_of(' ') - a + 1);
    }
    return {};
}

}  // namespace

std::optional<std::string_view> ascii_kep(const Record& r, int field) {
    const table::Field& fd = r.schema().field(field);
    if (fd.type != 'C') return std::nullopt;
    std::string_view raw = r.image().substr(fd.offset, size_t(fd.width));
    for (char ch : raw)
        if (static_cast<unsigned char>(ch) >= 0x80) return std::nullopt;
    return raw;
}

Status szam_mezo(const Record& r, int field, Value& v, Decimal& out) { return szam(r, field, v, out); }

Status kis_szam_mezo(const Record& r, int field, Value& v, int& out) { return kis_szam(r, field, v, out); }

std::string sormezo(std::string_view nev, int sor) { return std::string(nev) + std::to_string(sor); }

Status mezo_index(const Schema& s, const std::string& nev, int& out) {
    auto i = mezo(s, nev);
    if (!i) return i.error();
    out = *i;
    return {};
}

Result<TetelMezok> TetelMezok::of(const Schema& s) {
    TetelMezok m;
    auto one = [&](int& out, const std::string& nev) { return mezo_index(s, nev, out); };
    VEXO_TRY(one(m.datum, "datum"));
    VEXO_TRY(one(m.bevet, "bevet"));
    VEXO_TRY(one(m.penzkod, "penzkod"));
    VEXO_TRY(one(m.nettossz, "nettossz"));
    VEXO_TRY(one(m.afaossz, "afaossz"));
    VEXO_TRY(one(m.bruttossz, "bruttossz"));
    for (int i = 0; i < kSorok; ++i) {
        VEXO_TRY(one(m.rovat[size_t(i)], sormezo("rovat", i + 1)));
        VEXO_TRY(one(m.oszlop[size_t(i)], sormezo("oszlop", i + 1)));
        VEXO_TRY(one(m.afakod[size_t(i)], sormezo("afakod", i + 1)));
        VEXO_TRY(one(m.netto[size_t(i)], sormezo("netto", i + 1)));
        VEXO_TRY(one(m.afa[size_t(i)], sormezo("afa", i + 1)));
    }
    return m;
}

Result<VexoMezok> VexoMezok::of(const Schema& s) {
    auto t = TetelMezok::of(s);
    if (!t) return t.error();
    VexoMezok m;
    static_cast<TetelMezok&>(m) = *t;
    auto one = [&](int& out, const std::string& nev) { return mezo_index(s, nev, out); };
    VEXO_TRY(one(m.sorszam, "sorszam"));
    for (int i = 0; i < 13; ++i) VEXO_TRY(one(m.oszlopmezo[size_t(i)], kOszlopMezok[i]));
    for (int i = 0; i < kOszlopok; ++i) VEXO_TRY(one(m.go[size_t(i)], sormezo("go", i + 1)));
    VEXO_TRY(one(m.gafabe, "gafabe"));
    VEXO_TRY(one(m.gafavi, "gafavi"));
    VEXO_TRY(one(m.penzegyenl, "penzegyenl"));
    VEXO_TRY(one(m.bankegyenl, "bankegyenl"));
    return m;
}

Result<Tetel> tetel_of(const Record& r, const VexoMezok& m) {
    Tetel t;
    VEXO_TRY(tetel_be(r, m, t));
    return t;
}

Status tetel_be(const Record& r, const VexoMezok& m, Tetel& t, bool csak_osszegek) {
    Value v;
    const table::Field& bevet = r.schema().field(m.bevet);
    if (bevet.type == 'L' && !bevet.nullable) {
        char c = r.image()[bevet.offset];
        t.bevet = c == 'T' || c == 't' || c == 'Y' || c == 'y';
    } else {
        VEXO_TRY(r.get_into(m.bevet, v));
        t.bevet = v.type() == ValueType::Logical && v.logical();
    }
    VEXO_TRY(kod(r, m.penzkod, v, t.penzkod));
    for (int i = 0; i < kSorok; ++i) {
        Sor& s = t.sorok[size_t(i)];
        VEXO_TRY(kis_szam(r, m.oszlop[size_t(i)], v, s.oszlop));
        if (csak_osszegek) {
            if (i > 0 && s.oszlop <= 0) {
                s.netto = s.afa = Decimal(0);
                continue;
            }
        } else {
            VEXO_TRY(kod(r, m.rovat[size_t(i)], v, s.rovat));
            VEXO_TRY(kis_szam(r, m.afakod[size_t(i)], v, s.afakod));
        }
        VEXO_TRY(szam(r, m.netto[size_t(i)], v, s.netto));
        VEXO_TRY(szam(r, m.afa[size_t(i)], v, s.afa));
    }
    if (!csak_osszegek) VEXO_TRY(szam(r, m.nettossz, v, t.nettossz));
    VEXO_TRY(szam(r, m.afaossz, v, t.afaossz));
    VEXO_TRY(szam(r, m.bruttossz, v, t.bruttossz));
    return {};
}

Result<Futo> futo_of(const Record& r, const VexoMezok& m) {
    Futo f;
    Value v;
    for (int i = 0; i < kOszlopok; ++i) VEXO_TRY(szam(r, m.go[size_t(i)], v, f.go[size_t(i)]));
    VEXO_TRY(szam(r, m.gafabe, v, f.gafabe));
    VEXO_TRY(szam(r, m.gafavi, v, f.gafavi));
    VEXO_TRY(szam(r, m.penzegyenl, v, f.penzegyenl));
    VEXO_TRY(szam(r, m.bankegyenl, v, f.bankegyenl));
    return f;
}

Result<std::vector<Kulcs>> kulcsok_of(table::Cursor& afak) {
    std::vector<Kulcs> out;
    int kod = afak.field_index("afakod"), nev = afak.field_index("afanev"), szaz = afak.field_index("afaszaz");
    VEXO_TRY(afak.go_top());
    while (!afak.eof()) {
        Kulcs k;
        table::Record r = afak.record();
        Value v;
        if (kod >= 0 && r.get_into(kod, v).ok() && v.is_numeric()) k.afakod = int(v.as_decimal().truncate().to_int64().value_or(0));
        if (nev >= 0 && r.get_into(nev, v).ok() && v.is_text()) k.afanev = shell::text::trim(v.text());
        if (szaz >= 0 && r.get_into(szaz, v).ok() && v.is_numeric()) k.afaszaz = v.as_decimal();
        out.push_back(std::move(k));
        VEXO_TRY(afak.skip());
    }
    return out;
}

table::FieldValues minden_mezo(const table::Cursor& c) {
    table::FieldValues out;
    for (int i = 0; i < c.schema().field_count(); ++i) {
        auto v = c.get(i);
        if (v) out.emplace_back(c.schema().field(i).name, *v);
    }
    return out;
}

Value mezo_erteke(const table::FieldValues& v, std::string_view nev) {
    for (auto& [k, e] : v)
        if (k.size() == nev.size() && std::equal(k.begin(), k.end(), nev.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return e;
    return Value();
}

table::FieldValues sor_mezok(const Sorok& sorok) {
    table::FieldValues v;
    for (int n = 1; n <= kSorok; ++n) {
        const Sor& s = sorok[size_t(n - 1)];
        v.emplace_back(sormezo("rovat", n), Value(s.rovat));
        v.emplace_back(sormezo("oszlop", n), Value(Decimal(s.oszlop)));
        v.emplace_back(sormezo("afakod", n), Value(Decimal(s.afakod)));
        v.emplace_back(sormezo("netto", n), Value(s.netto));
        v.emplace_back(sormezo("afa", n), Value(s.afa));
    }
    return v;
}

table::FieldValues futo_mezok(const Futo& f) {
    table::FieldValues out;
    for (int i = 0; i < kOszlopok; ++i) out.emplace_back(sormezo("go", i + 1), Value(f.go[size_t(i)]));
    out.emplace_back("gafabe", Value(f.gafabe));
    out.emplace_back("gafavi", Value(f.gafavi));
    out.emplace_back("penzegyenl", Value(f.penzegyenl));
    out.emplace_back("bankegyenl", Value(f.bankegyenl));
    return out;
}

table::FieldValues oszlop_mezok(const OszlopOsszegek& o) {
    table::FieldValues out;
    for (int i = 0; i < 13; ++i) out.emplace_back(kOszlopMezok[i], Value(o[i]));
    return out;
}

KepIro::KepIro(const Schema& s, const VexoMezok& m) : s_(s), sorszam_(&s.field(m.sorszam)) {
    size_t i = 0;
    auto hely = [&](int f) {
        Hely& h = helyek_[i++];
        h.mezo = &s.field(f);
        h.offset = h.mezo->offset;
        h.width = h.mezo->width;
        h.egesz = h.mezo->type == 'N' && h.mezo->decimals == 0 && size_t(h.width) <= h.szoveg.size();
    };
    for (int g : m.go) hely(g);
    for (int f : {m.gafabe, m.gafavi, m.penzegyenl, m.bankegyenl}) hely(f);
    for (int f : m.oszlopmezo) hely(f);
}

Status KepIro::egy(Hely& h, const Decimal& d, char* image) {
    char* p = image + h.offset;
    Decimal::Mantissa mm = d.mantissa();
    if (h.egesz && d.scale() == 0 && d.is_valid() && int64_t(mm) == mm && mm > INT64_MIN) {
        if (h.van && h.ertek == mm) {
            // Most fields of an entry hold what the entry before held: the bytes copied, at
            // the amounts' width as a constant size that the compiler writes out inline.
            if (h.width == 14) std::memcpy(p, h.szoveg.data(), 14);
            else std::memcpy(p, h.szoveg.data(), size_t(h.width));
            return {};
        }
        if (egesz_ir(int64_t(mm), h.width, p)) {
            h.ertek = mm;
            h.van = true;
            std::memcpy(h.szoveg.data(), p, size_t(h.width));
            return {};
        }
    }
    h.van = false;
    return s_.encode(*h.mezo, Value(d), image);
}

Status KepIro::ir(const Futo& f, const OszlopOsszegek& o, int64_t sorszam, char* image) {
    size_t i = 0;
    for (const Decimal& g : f.go) VEXO_TRY(egy(helyek_[i++], g, image));
    for (const Decimal* d : {&f.gafabe, &f.gafavi, &f.penzegyenl, &f.bankegyenl}) VEXO_TRY(egy(helyek_[i++], *d, image));
    for (const Decimal& d : o.ertek) VEXO_TRY(egy(helyek_[i++], d, image));
    return beir(s_, int(sorszam_ - s_.fields().data()), Decimal(static_cast<long long>(sorszam)), image);
}

Result<Penztarak> Penztarak::of(table::Cursor& pb) {
    Penztarak p;
    int kod = pb.field_index("penzsz"), nev = pb.field_index("penznev"), fajta = pb.field_index("penztar");
    if (kod < 0 || nev < 0 || fajta < 0)
        return Error(ErrorKind::NotFound, pb.schema().where() + ": hiányzik a penzsz, penznev vagy penztar mező");
    VEXO_TRY(pb.go_top());
    while (!pb.eof()) {
        Record r = pb.record();
        Penztar d;
        d.recno = pb.recno();
        Value v;
        VEXO_TRY(r.get_into(kod, v));
        d.kod = v.is_text() ? std::string(elso_betu(v.text())) : std::string();
        if (d.kod == " ") d.kod.clear();
        VEXO_TRY(r.get_into(nev, v));
        d.nev = table::trimmed_of(v);
        VEXO_TRY(r.get_into(fajta, v));
        d.penztar = v.type() == ValueType::Logical && v.logical();
        p.sorok_.push_back(std::move(d));
        VEXO_TRY(pb.skip());
    }
    return p;
}

std::string_view elso_betu(std::string_view kod) {
    if (kod.empty()) return " ";
    unsigned char c = static_cast<unsigned char>(kod[0]);
    size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return kod.substr(0, std::min(n, kod.size()));
}

const Penztar* Penztarak::keres(std::string_view kod) const {
    std::string_view k = elso_betu(kod);
    for (const Penztar& d : sorok_)
        if (elso_betu(d.kod) == k) return &d;
    return nullptr;
}

bool Penztarak::penztar(std::string_view kod) const {
    const Penztar* d = keres(kod);
    return d && d->penztar;
}

Status egyenleg_mozgat(table::Cursor& pb, uint32_t recno, const Decimal& valtozas) {
    VEXO_TRY(pb.go_to(recno));
    VEXO_TRY(pb.lock_record(recno));
    Status st = pb.go_to(recno);
    Decimal most;
    if (st.ok()) {
        auto v = pb.get("egyenleg");
        if (!v) st = v.error();
        else if (v->is_numeric()) most = v->as_decimal();
    }
    if (st.ok()) st = pb.set("egyenleg", Value(most + valtozas));
    pb.unlock_record(recno);
    return st;
}

Result<Kezdet> kezdet(table::Cursor& vexo, const Penztarak& pb, bool egesz_konyv) {
    auto m = VexoMezok::of(vexo.schema());
    if (!m) return m.error();
    Kezdet k;
    k.darab = vexo.record_count();
    VEXO_TRY(vexo.go_bottom());
    if (vexo.eof()) return k;
    k.van_tetel = true;
    Record last = vexo.record();
    Value v;
    VEXO_TRY(last.get_into(m->datum, v));
    if (v.type() == ValueType::Date) k.datum = v.date();
    if (!egesz_konyv) {
        auto f = futo_of(last, *m);
        if (!f) return f.error();
        k.futo = *f;
        Decimal n;
        VEXO_TRY(szam(last, m->sorszam, v, n));
        k.sorszam = n.to_int64().value_or(0) + 1;
        return k;
    }
    table::Table& t = vexo.table();
    int64_t tetelek = 0;
    Tetel e;
    std::string kep;
    for (uint32_t r = 1; r <= k.darab; ++r) {
        auto rr = t.read(r, kep);
        if (!rr) return rr.error();
        if (rr->deleted()) continue;
        VEXO_TRY(tetel_be(*rr, *m, e, true));
        k.futo.hozzaad(e, pb.penztar(e.penzkod));
        ++tetelek;
    }
    k.sorszam = tetelek + 1;
    return k;
}

Result<std::unique_ptr<Folytato>> Folytato::kezd(table::Cursor& vexo, table::Cursor& vexo1, const Penztarak& pb,
                                                 const std::string& ktar, const Kezdet* ismert) {
    VEXO_TRY(vexo.lock_append());
    std::unique_ptr<Folytato> f(new Folytato(vexo, pb));
    f->zarolt_ = true;
    f->jelolt_ = shell::rendezes_kell(ktar);
    if (!f->jelolt_ && (!ismert || vexo1.record_count() != ismert->darab)) {
        // Entries stored by another user since the totals were read: this entry's totals take
        // them in, but they stand out of order until the re-sort.
        if (ismert) {
            VEXO_TRY(shell::rendezes_jelol(ktar));
            f->jelolt_ = true;
        }
    }
    auto k = kezdet(vexo1, pb, f->jelolt_);
    if (!k) return k.error();
    f->futo_ = ismert && !f->jelolt_ ? ismert->futo : k->futo;
    f->sorszam_ = k->sorszam;
    f->ktar_ = ktar;
    f->utolso_ = k->datum;
    return f;
}

Folytato::~Folytato() {
    if (zarolt_) vexo_.unlock_append();
}

Status Folytato::hozzaad(const Tetel& t) {
    // An entry dated before the book's last one stands out of date order until the re-sort:
    // its totals continue the record order, and the mark asks for the re-sort.
    if (auto d = vexo_.get("datum"); d && d->type() == ValueType::Date && !d->date().is_empty()) {
        if (!jelolt_ && !utolso_.is_empty() && d->date() < utolso_) {
            VEXO_TRY(shell::rendezes_jelol(ktar_));
            jelolt_ = true;
        }
        if (utolso_.is_empty() || utolso_ < d->date()) utolso_ = d->date();
    }
    futo_.hozzaad(t, pb_.penztar(t.penzkod));
    table::FieldValues v = futo_mezok(futo_);
    auto o = oszlop_mezok(oszlop_osszegek(t));
    v.insert(v.end(), o.begin(), o.end());
    v.emplace_back("sorszam", Value(Decimal(static_cast<long long>(sorszam_))));
    VEXO_TRY(vexo_.replace(v));
    ++sorszam_;
    return {};
}

Status Folytato::ir(const std::vector<table::Cursor*>& egyutt) {
    std::vector<table::Cursor*> mind{&vexo_};
    mind.insert(mind.end(), egyutt.begin(), egyutt.end());
    Status st = egyutt.empty() ? vexo_.write_back() : table::write_back_all(mind);
    if (zarolt_) vexo_.unlock_append();
    zarolt_ = false;
    return st;
}

}  // namespace vexo::cashbook
