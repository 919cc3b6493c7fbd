#include "vat/osszesito.h"

#include <filesystem>

#include "shell/helpers.h"

namespace vexo::vat {

using table::Cursor;
using table::FieldDef;
using table::OpenMode;

namespace {

Value szam(const Decimal& d) { return Value(d); }
Value szam(int n) { return Value(Decimal(n)); }

bool jo_kod(int k) { return k >= 0 && k < 100; }

std::string ho_mezo(int m) { return m < 10 ? "ho0" + std::to_string(m) : "ho" + std::to_string(m); }

}  // namespace

Status KonyvOsszesito::bejar(const std::function<void(const Bejegyzes&)>& fn, const Haladas& halad) const {
    return cashbook::konyv_es_szamlak(
        hova_, hovas_,
        [&](const Bejegyzes& b) {
            fn(b);
            return Status{};
        },
        halad);
}

// ---- The summary of a period ---------------------------------------------------------------

IdoszakSzamolo::IdoszakSzamolo(const std::vector<Kulcs>& kulcsok) {
    for (const Kulcs& k : kulcsok) {
        if (k.afakod == cashbook::kNincsAfa) continue;
        if (jo_kod(k.afakod) && index_[size_t(k.afakod)] == 0) index_[size_t(k.afakod)] = int(sorok_.size()) + 1;
        sorok_.push_back({k.afanev, k.afakod, {}, {}, {}, {}, {}});
    }
    sorok_.push_back({"ÖSSZESEN", 0, {}, {}, {}, {}, {}});
}

int IdoszakSzamolo::sor_of(int afakod) const { return jo_kod(afakod) ? index_[size_t(afakod)] - 1 : -1; }

void IdoszakSzamolo::nullaz() {
    for (auto& s : sorok_) s.bealap = s.beafa = s.vialap = s.viafa = s.afaegyen = Decimal(0);
    ismeretlen_ = 0;
}

void IdoszakSzamolo::hozzaad(const Bejegyzes& b, const Date& tol, const Date& ig) {
    if (b.afaesed < tol || b.afaesed > ig) return;
    for (int i = 0; i < cashbook::kSorok; ++i) {
        const cashbook::Sor& s = b.sorok[size_t(i)];
        if (i > 0 && s.rovat.empty()) continue;
        if (s.afakod == cashbook::kNincsAfa) continue;
        int r = sor_of(s.afakod);
        if (r < 0) {
            if (s.afakod != 0) ++ismeretlen_;
            continue;
        }
        IdoszakSor& sor = sorok_[size_t(r)];
        if (b.bevet) {
            sor.bealap += s.netto;
            sor.beafa += s.afa;
        } else {
            sor.vialap += s.netto;
            sor.viafa += s.afa;
        }
    }
}

void IdoszakSzamolo::lezar() {
    IdoszakSor& ossz = sorok_.back();
    ossz.bealap = ossz.beafa = ossz.vialap = ossz.viafa = ossz.afaegyen = Decimal(0);
    for (size_t i = 0; i + 1 < sorok_.size(); ++i) {
        IdoszakSor& s = sorok_[i];
        s.afaegyen = s.beafa - s.viafa;
        ossz.bealap += s.bealap;
        ossz.beafa += s.beafa;
        ossz.vialap += s.vialap;
        ossz.viafa += s.viafa;
        ossz.afaegyen += s.afaegyen;
    }
}

std::vector<FieldDef> afaossz_mezok() {
    return {{"afanev", 'C', 10},    {"bealap", 'N', 10, 0}, {"beafa", 'N', 10, 0}, {"vialap", 'N', 10, 0},
            {"viafa", 'N', 10, 0},  {"afaegyen", 'N', 10, 0}, {"afakod", 'N', 2, 0}};
}

Result<Afaoido> Afaoido::nyit(const std::string& hova, const std::string& hovas, const std::filesystem::path& data_folder,
                              int ev) {
    auto k = cashbook::evi_kulcsok(data_folder, ev);
    if (!k) return k.error();
    Date elso, utolso;
    {
        auto vexo = Cursor::open(hova, OpenMode::ReadOnly);
        if (!vexo) return vexo.error();
        // The first and the last record in stored order, deleted ones left out.
        VEXO_TRY(vexo->go_top());
        if (!vexo->eof()) {
            auto d = vexo->get("datum");
            if (d && d->type() == ValueType::Date) elso = d->date();
            VEXO_TRY(vexo->go_bottom());
            d = vexo->get("datum");
            if (d && d->type() == ValueType::Date) utolso = d->date();
        }
    }
    auto m = shell::Munkatabla::letrehoz(afaossz_mezok(), {}, 1);
    if (!m) return m.error();
    Afaoido a(hova, hovas, std::move(*k), std::move(*m));
    a.elso_ = elso;
    a.utolso_ = utolso;
    for (const IdoszakSor& s : a.szamolo_.sorok())
        VEXO_TRY(a.munka().append({{"afanev", Value(s.afanev)}, {"bealap", szam(0)}, {"beafa", szam(0)},
                                   {"vialap", szam(0)}, {"viafa", szam(0)}, {"afaegyen", szam(0)},
                                   {"afakod", szam(s.afakod)}}));
    VEXO_TRY(a.munka().go_top());
    return a;
}

void Afaoido::szuro_ki() { munka().set_filter({}); }

Status Afaoido::futtat(const Date& tol, const Date& ig, const Haladas& halad) {
    Cursor& c = munka();
    c.set_filter({});
    szamolo_.nullaz();
    VEXO_TRY(bejar([&](const Bejegyzes& b) { szamolo_.hozzaad(b, tol, ig); }, halad));
    szamolo_.lezar();
    const auto& sorok = szamolo_.sorok();
    uint32_t r = 1;
    for (const IdoszakSor& s : sorok) {
        VEXO_TRY(c.go_to(r++));
        Status st = c.replace({{"bealap", szam(s.bealap)}, {"beafa", szam(s.beafa)}, {"vialap", szam(s.vialap)},
                               {"viafa", szam(s.viafa)}, {"afaegyen", szam(s.afaegyen)}});
        if (!st.ok()) return shell::sor_tulcsordul(st, "a(z) " + s.afanev + " sor");
    }
    std::vector<bool> lathato;
    for (const IdoszakSor& s : sorok) lathato.push_back(s.latszik());
    c.set_filter([lathato](const table::Record& rec) {
        uint32_t n = rec.recno();
        return n >= 1 && n <= lathato.size() && lathato[n - 1];
    });
    return c.go_top();
}

// ---- The yearly summary by month --------------------------------------------------------------

bool EvesSor::ures() const {
    if (!ossz.is_zero()) return false;
    for (const auto& h : ho)
        if (!h.is_zero()) return false;
    return true;
}

std::vector<EvesSor> eves_sorok(const std::vector<Kulcs>& kulcsok) {
    static const char* fejek[3] = {"FIZETENDŐ ÁFA", "LEVONHATÓ ÁFA", "ÁFÁK EGYENLEGE"};
    std::vector<EvesSor> out;
    for (int b = 1; b <= 3; ++b) {
        EvesSor fej;
        fej.afanev = fejek[b - 1];
        fej.status = b;
        out.push_back(fej);
        int n = 0;
        for (const Kulcs& k : kulcsok) {
            if (k.afakod == cashbook::kNincsAfa) continue;
            ++n;
            EvesSor s;
            s.afakod = k.afakod;
            s.tipus = b;
            s.sorszam = n;
            s.status = b;
            s.alap = true;
            s.afanev = shell::text::trim(k.afanev) + " alap";
            out.push_back(s);
            s.alap = false;
            s.afanev = shell::text::trim(k.afanev) + " ÁFA";
            out.push_back(s);
        }
        EvesSor o;
        o.tipus = b + 3;
        o.status = b;
        o.alap = true;
        o.afanev = "ÖSSZESEN ALAP";
        out.push_back(o);
        o.alap = false;
        o.afanev = "ÖSSZESEN ÁFA";
        out.push_back(o);
    }
    return out;
}

EvesSzamolo::EvesSzamolo(const std::vector<Kulcs>& kulcsok, int ev) : sorok_(eves_sorok(kulcsok)), ev_(ev) {
    for (size_t i = 0; i < sorok_.size(); ++i) {
        const EvesSor& s = sorok_[i];
        if (s.tipus == 1 && s.alap && jo_kod(s.afakod) && alap_[size_t(s.afakod)] == 0) alap_[size_t(s.afakod)] = int(i) + 1;
        if (s.tipus >= 4 && s.alap) ossz_[s.tipus - 4] = int(i);
    }
}

void EvesSzamolo::hozzaad(const Bejegyzes& b) {
    if (b.afaesed.is_empty() || b.afaesed.year() != ev_) return;
    size_t m = size_t(b.afaesed.month() - 1);
    // The distance of a rate's rows from block 1 to block 3: the block's rows and its heading.
    size_t blokk = (sorok_.size()) / 3;
    auto ad = [&](size_t r, const Decimal& d) {
        sorok_[r].ho[m] += d;
        sorok_[r].ossz += d;
    };
    for (const cashbook::Sor& s : b.sorok) {
        if (s.afakod == 0 || s.afakod == cashbook::kNincsAfa) continue;
        if (!jo_kod(s.afakod) || alap_[size_t(s.afakod)] == 0) {
            ++ismeretlen_;
            continue;
        }
        size_t r1 = size_t(alap_[size_t(s.afakod)] - 1);
        size_t r = b.bevet ? r1 : r1 + blokk;
        ad(r, s.netto);
        ad(r + 1, s.afa);
        size_t o = size_t(ossz_[b.bevet ? 0 : 1]);
        ad(o, s.netto);
        ad(o + 1, s.afa);
        Decimal n = b.bevet ? s.netto : -s.netto, a = b.bevet ? s.afa : -s.afa;
        ad(r1 + 2 * blokk, n);
        ad(r1 + 2 * blokk + 1, a);
        ad(size_t(ossz_[2]), n);
        ad(size_t(ossz_[2]) + 1, a);
    }
}

std::vector<bool> eves_szukit(std::vector<EvesSor>& sorok, bool alap, bool afa, bool ures) {
    std::vector<bool> out(sorok.size());
    int szamlalo = 0, kod = 0;
    for (size_t i = 0; i < sorok.size(); ++i) {
        EvesSor& s = sorok[i];
        bool l = true;
        if (s.tipus != 0) {
            if (!alap && s.alap) l = false;
            if (!afa && !s.alap) l = false;
            if (!ures && s.ures()) l = false;
        }
        out[i] = l;
        if (!l) continue;
        if (s.tipus == 0) {
            szamlalo = 0;
            kod = 0;
        } else if (s.afakod != kod) {
            ++szamlalo;
        }
        s.sorszam = szamlalo;
        kod = s.afakod;
    }
    return out;
}

std::vector<FieldDef> afaeves2_mezok() {
    std::vector<FieldDef> m = {{"afanev", 'C', 25}, {"afakod", 'N', 2, 0}, {"alap", 'L', 1}, {"tipus", 'N', 1, 0},
                               {"sorszam", 'N', 2, 0}};
    for (int h = 1; h <= 12; ++h) m.push_back({ho_mezo(h), 'N', 12, 0});
    m.push_back({"ossz", 'N', 12, 0});
    m.push_back({"status", 'N', 1, 0});
    return m;
}

Result<Afaeves2> Afaeves2::nyit(const std::string& hova, const std::string& hovas, const std::filesystem::path& data_folder,
                                int ev) {
    auto k = cashbook::evi_kulcsok(data_folder, ev);
    if (!k) return k.error();
    auto m = shell::Munkatabla::letrehoz(afaeves2_mezok(), {}, 1);
    if (!m) return m.error();
    Afaeves2 a(hova, hovas, ev, std::move(*m));
    a.kulcsok_ = std::move(*k);
    return a;
}

Status Afaeves2::feltolt(const Haladas& halad) {
    EvesSzamolo sz(kulcsok_, ev_);
    VEXO_TRY(bejar([&](const Bejegyzes& b) { sz.hozzaad(b); }, halad));
    sorok_ = std::move(sz.sorok());
    lathato_.assign(sorok_.size(), true);
    Cursor& c = munka();
    c.set_filter({});
    VEXO_TRY(munka_.urit());
    for (const EvesSor& s : sorok_) {
        table::FieldValues v = {{"afanev", Value(s.afanev)}, {"afakod", szam(s.afakod)}, {"alap", Value(s.alap)},
                                {"tipus", szam(s.tipus)},   {"sorszam", szam(s.sorszam)}, {"status", szam(s.status)},
                                {"ossz", szam(s.ossz)}};
        for (int h = 1; h <= 12; ++h) v.emplace_back(ho_mezo(h), szam(s.ho[size_t(h - 1)]));
        Status st = c.append(v);
        if (!st.ok()) return shell::sor_tulcsordul(st, "a(z) " + s.afanev + " sor");
    }
    return c.go_top();
}

void Afaeves2::nyomtatashoz(bool be) {
    nyomtatas_ = be;
    std::vector<bool> l = lathato_;
    if (be)
        for (size_t i = 0; i < l.size(); ++i) l[i] = l[i] && sorok_[i].tipus > 0;
    munka().set_filter([l](const table::Record& rec) {
        uint32_t n = rec.recno();
        return n >= 1 && n <= l.size() && l[n - 1];
    });
}

Status Afaeves2::szukit(bool alap, bool afa, bool ures) {
    // The amounts as the grid holds them (a typed cell stays as typed).
    Cursor& c = munka();
    c.set_filter({});
    for (uint32_t r = 1; r <= sorok_.size(); ++r) {
        VEXO_TRY(c.go_to(r));
        EvesSor& s = sorok_[r - 1];
        for (int h = 1; h <= 12; ++h) {
            auto v = c.get(ho_mezo(h));
            if (v && v->is_numeric()) s.ho[size_t(h - 1)] = v->as_decimal();
        }
        auto v = c.get("ossz");
        if (v && v->is_numeric()) s.ossz = v->as_decimal();
    }
    lathato_ = eves_szukit(sorok_, alap, afa, ures);
    for (uint32_t r = 1; r <= sorok_.size(); ++r) {
        if (!lathato_[r - 1]) continue;
        VEXO_TRY(c.go_to(r));
        VEXO_TRY(c.set("sorszam", szam(sorok_[r - 1].sorszam)));
    }
    nyomtatashoz(nyomtatas_);
    return c.go_top();
}

// ---- The earlier yearly layouts -----------------------------------------------------------------

bool regi_mezo(RegiFajta f, bool afa, int kod) {
    if (f == RegiFajta::Afaeve04) return kod >= 1 && kod <= 8;
    switch (kod) {
    case 1: case 2: case 5: case 6: return true;
    case 3: return !afa;
    default: return false;
    }
}

void RegiSzamolo::hozzaad(const Bejegyzes& b) {
    if (b.afaesed.is_empty() || b.afaesed.year() != ev_) return;
    bool x = !b.sorok[0].rovat.empty() && b.sorok[0].rovat[0] == 'X';
    if (x && f_ == RegiFajta::Afaeves) return;
    int utolso = f_ == RegiFajta::Afaeves ? 2 : cashbook::kSorok;
    RegiSor& r = sorok_[size_t(b.afaesed.month() - 1 + (b.bevet ? 0 : 13))];
    for (int i = 0; i < utolso; ++i) {
        const cashbook::Sor& s = b.sorok[size_t(i)];
        if (i == 0 && x) continue;
        if (i > 0 && s.rovat.empty()) continue;
        int k = s.afakod;
        if (regi_mezo(f_, false, k)) r.n[size_t(k)] += s.netto;
        if (regi_mezo(f_, true, k)) r.a[size_t(k)] += s.afa;
    }
}

void RegiSzamolo::lezar() {
    for (int m = 0; m < 12; ++m)
        for (int k = 1; k <= 8; ++k) {
            sorok_[size_t(26 + m)].n[size_t(k)] = sorok_[size_t(m)].n[size_t(k)] - sorok_[size_t(m + 13)].n[size_t(k)];
            sorok_[size_t(26 + m)].a[size_t(k)] = sorok_[size_t(m)].a[size_t(k)] - sorok_[size_t(m + 13)].a[size_t(k)];
        }
    for (int j = 0; j < 3; ++j) {
        RegiSor& o = sorok_[size_t(13 * j + 12)];
        o = RegiSor{};
        for (int m = 0; m < 12; ++m)
            for (int k = 1; k <= 8; ++k) {
                o.n[size_t(k)] += sorok_[size_t(13 * j + m)].n[size_t(k)];
                o.a[size_t(k)] += sorok_[size_t(13 * j + m)].a[size_t(k)];
            }
    }
    for (RegiSor& s : sorok_) {
        if (f_ == RegiFajta::Afaeves) {
            s.alap = s.n[1] + s.n[2] + s.n[3];
            s.afa = s.a[1] + s.a[2];
        } else {
            s.alap = s.n[1] + s.n[2] + s.n[3] + s.n[5] + s.n[6] + s.n[7] + s.n[8];
            s.afa = s.a[1] + s.a[2] + s.a[3] + s.a[5] + s.a[6] + s.a[7] + s.a[8];
        }
    }
}

Result<AfaevesRegi> AfaevesRegi::nyit(RegiFajta f, const std::string& hova, const std::string& hovas,
                                      const std::filesystem::path& data_folder, int ev) {
    const char* nev = f == RegiFajta::Afaeves ? "afaeves.dbf" : "afaeve04.dbf";
    auto minta = Cursor::open((data_folder / nev).string(), OpenMode::ReadOnly);
    if (!minta) return minta.error();
    auto m = shell::Munkatabla::letrehoz(minta->schema().defs(), {}, 1);
    if (!m) return m.error();
    AfaevesRegi a(hova, hovas, ev, std::move(*m));
    a.f_ = f;
    VEXO_TRY(minta->go_top());
    int n = 0;
    while (!minta->eof() && n < kRegiSorok) {
        VEXO_TRY(a.munka().append(cashbook::minden_mezo(*minta)));
        ++n;
        VEXO_TRY(minta->skip());
    }
    if (n != kRegiSorok)
        return Error(ErrorKind::Format, std::string(nev) + ": " + std::to_string(kRegiSorok) + " sor helyett " + std::to_string(n) + " sor van benne");
    VEXO_TRY(a.munka().go_top());
    return a;
}

Status AfaevesRegi::szamol(const Haladas& halad) {
    RegiSzamolo sz(f_, ev_);
    VEXO_TRY(bejar([&](const Bejegyzes& b) { sz.hozzaad(b); }, halad));
    sz.lezar();
    Cursor& c = munka();
    c.set_filter({});
    for (uint32_t r = 1; r <= uint32_t(kRegiSorok); ++r) {
        const RegiSor& s = sz.sorok()[r - 1];
        VEXO_TRY(c.go_to(r));
        table::FieldValues v = {{"alap", szam(s.alap)}, {"afa", szam(s.afa)}};
        for (int k = 1; k <= 8; ++k) {
            if (regi_mezo(f_, false, k)) v.emplace_back("n" + std::to_string(k), szam(s.n[size_t(k)]));
            if (regi_mezo(f_, true, k)) v.emplace_back("a" + std::to_string(k), szam(s.a[size_t(k)]));
        }
        Status st = c.replace(v);
        if (!st.ok()) return shell::sor_tulcsordul(st, "a(z) " + std::to_string(r) + ". sor");
    }
    blokk(1);
    return c.go_top();
}

void AfaevesRegi::blokk(int b) {
    if (b == 0) {
        munka().set_filter({});
    } else {
        munka().set_filter([b](const table::Record& rec) {
            uint32_t n = rec.recno();
            return n > uint32_t(13 * (b - 1)) && n <= uint32_t(13 * b);
        });
    }
    (void)munka().go_top();
}

}  // namespace vexo::vat
