#include "benefits/cars/telszamol.h"

#include <functional>
#include <map>
#include <utility>

#include "payrollcore/loader/tables.h"

namespace vexo::benefits::cars {

namespace {

Decimal R(const Decimal& d) { return d.round(0); }
Decimal szaz(const Decimal& x, const Decimal& p) { return x * p / Decimal(100); }

// The steps of the computation, each a small rule; a box's row of the table names the first.
using Lepes = void (*)(const TelKulcsok&, TelHonap&);
void osszegek(const TelKulcsok&, TelHonap& h) {
    h.bruttossz = h.aszjaossz = Decimal();
    for (size_t i = 0; i < 6; ++i) {
        h.bruttossz += h.brutto[i];
        h.aszjaossz += h.aszja[i];
    }
}
void kieg(const TelKulcsok& k, TelHonap& h) { h.akszjaossz = R(szaz(h.aszjaossz, k.g)); }
void szja_alap(const TelKulcsok& k, TelHonap& h) { h.aszja_kieg = R(h.aszjaossz * (Decimal(1) + k.g / Decimal(100))); }
void szja_alap_kiegbol(const TelKulcsok&, TelHonap& h) { h.aszja_kieg = h.aszjaossz + h.akszjaossz; }
void szja(const TelKulcsok& k, TelHonap& h) { h.szjaossz = R(szaz(h.aszja_kieg, k.s)); }
void eho_alap(const TelKulcsok& k, TelHonap& h) {
    h.atbebt = k.kiva ? h.aszjaossz : R(h.aszjaossz * (Decimal(1) + k.g / Decimal(100)));
}
void eho_alap_kiegbol(const TelKulcsok& k, TelHonap& h) { h.atbebt = k.kiva ? h.aszjaossz : h.aszjaossz + h.akszjaossz; }
void eho(const TelKulcsok& k, TelHonap& h) { h.tbebt = R(szaz(h.atbebt, k.e)); }
void vegosszeg(const TelKulcsok&, TelHonap& h) {
    h.tbossz = h.tbebt;
    h.osszeslev = h.tbossz + h.szjaossz;
}

const std::vector<Lepes> kTeljes = {osszegek, kieg, szja_alap, szja, eho_alap, eho, vegosszeg};

// Box -> the steps its change runs.
const std::map<std::string, std::vector<Lepes>, std::less<>>& lepesek() {
    static const std::map<std::string, std::vector<Lepes>, std::less<>> t = {
        {"akszjaossz", {szja_alap_kiegbol, szja, eho_alap_kiegbol, eho, vegosszeg}},
        {"aszja", {szja, vegosszeg}},
        {"szjaossz", {vegosszeg}},
        {"atbebt", {eho, vegosszeg}},
        {"tbebt", {vegosszeg}},
    };
    return t;
}

void futtat(const std::vector<Lepes>& l, const TelKulcsok& k, TelHonap& h) {
    for (Lepes s : l) s(k, h);
}

Result<TelKulcsok> kulcsok11(const std::filesystem::path& adat, int ev, int ho, bool kiva) {
    auto f = payroll::berszabaly(adat, std::to_string(ev), {"TELSZJA", "TELKIEG", "TELEHO", "TELEHO7"});
    if (!f) return f.error();
    TelKulcsok k;
    k.s = f->at("TELSZJA");
    k.g = f->at("TELKIEG");
    k.e = ho >= 7 ? f->at("TELEHO7") : f->at("TELEHO");
    k.kiva = kiva;
    k.eho_felirat = ev >= 2019 ? "Szoc. hozzájárulási adó:" : "EHO:";
    if (kiva && ev >= 2019) {
        k.kiva_alap = true;
        k.e = Decimal();
        k.eho_felirat = "KIVA alap:";
    }
    return k;
}

bool beirva11(const TelKulcsok& k, TelHonap& h, std::string_view mezo, const Decimal& v) {
    for (size_t i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i + 1);
        if (mezo == "brutto" + n) {
            h.brutto[i] = v;
            h.aszja[i] = R(szaz(v, Decimal(20)));
            tel_osszegez(k, h);
            return true;
        }
        if (mezo == "aszja" + n) {
            h.aszja[i] = v;
            tel_osszegez(k, h);
            return true;
        }
    }
    auto it = lepesek().find(mezo);
    if (it == lepesek().end()) return false;
    Decimal* p = mezo == "akszjaossz" ? &h.akszjaossz
                 : mezo == "aszja"    ? &h.aszja_kieg
                 : mezo == "szjaossz" ? &h.szjaossz
                 : mezo == "atbebt"   ? &h.atbebt
                                      : &h.tbebt;
    *p = v;
    futtat(it->second, k, h);
    return true;
}


// ---- to 2010 ----

Decimal kisebb(const Decimal& a, const Decimal& b) { return a < b ? a : b; }

// The invoices' totals (every row of the computation).
void osszegek_n(TelHonap& h, int n) {
    h.bruttossz = h.aszjaossz = Decimal();
    for (size_t i = 0; i < size_t(n); ++i) {
        h.bruttossz += h.brutto[i];
        h.aszjaossz += h.aszja[i];
    }
}

// 2010: the contributions' total includes the labour-market contribution after every change,
// as after the full recomputation (a typed amount left it out before, so the same month showed
// two totals).
void jarulekok10(TelHonap& h) {
    h.tbossz = h.tbebt + h.tbebp + h.tbnyj + h.madjossz;
    h.osszeslev = h.tbossz + h.szjaossz;
}
void jarulekok09(TelHonap& h) {
    h.tbossz = h.tbebt2 + h.tbebt + h.tbebp + h.tbnyj;
    h.osszeslev = h.tbossz + h.madjossz + h.madjossz2 + h.szjaossz;
}
void jarulekok06(TelHonap& h) {
    osszegek_n(h, 3);
    h.szjaossz = Decimal();
    h.tbossz = h.madjossz = Decimal();
    for (size_t i = 0; i < 3; ++i) {
        h.szjaossz += h.szja[i];
        h.tbossz += h.tb[i];
        h.madjossz += h.madj[i];
    }
    h.osszeslev = h.szjaossz + h.tbossz + h.madjossz;
}

void osszegez10(const TelKulcsok& k, TelHonap& h) {
    osszegek_n(h, 6);
    h.szjaossz = R(szaz(h.aszjaossz, k.s));
    const Decimal b = h.aszjaossz + h.szjaossz;
    h.atbebt = h.atbebp = h.atbnyj = h.amadjossz = b;
    h.tbebt = R(szaz(b, k.ebt));
    h.tbebp = R(szaz(b, k.ebp));
    h.tbnyj = R(szaz(b, k.nyj));
    h.madjossz = R(szaz(b, k.madj));
    jarulekok10(h);
}

void osszegez09(const TelKulcsok& k, TelHonap& h) {
    osszegek_n(h, 6);
    h.szjaossz = R(szaz(h.aszjaossz, k.s));
    const Decimal b = h.aszjaossz + h.szjaossz;
    h.atbebt2 = h.amadjossz2 = k.kedv ? kisebb(b, k.plafon) : Decimal();
    h.tbebt2 = R(szaz(h.atbebt2, k.ebt2));
    h.madjossz2 = R(szaz(h.amadjossz2, k.madj2));
    h.atbebt = b - h.atbebt2;
    h.tbebt = R(szaz(h.atbebt, k.ebt));
    h.atbebp = h.atbnyj = b;
    h.tbebp = R(szaz(b, k.ebp));
    h.tbnyj = R(szaz(b, k.nyj));
    h.amadjossz = b - h.amadjossz2;
    h.madjossz = R(szaz(h.amadjossz, k.madj));
    jarulekok09(h);
}

void szamla06(const TelKulcsok& k, TelHonap& h, size_t i) {
    h.szja[i] = R(szaz(h.aszja[i], k.s));
    h.tb[i] = R(szaz(h.aszja[i] + h.szja[i], k.tb));
    h.madj[i] = R(szaz(h.aszja[i], k.madj));
}

void osszegez06(const TelKulcsok& k, TelHonap& h) {
    for (size_t i = 0; i < 3; ++i) szamla06(k, h, i);
    jarulekok06(h);
}

// A base of the lower block: its amount and rate. Amounts of the lower block run only the totals.
struct Sor09 {
    const char* alap;
    Decimal TelHonap::* alapm;
    Decimal TelHonap::* adom;
    Decimal TelKulcsok::* kulcs;
    bool kedv;  // a reduced part (2009, July to December)
};
const Sor09 kSorok[] = {{"atbebt2", &TelHonap::atbebt2, &TelHonap::tbebt2, &TelKulcsok::ebt2, true},
                        {"atbebt", &TelHonap::atbebt, &TelHonap::tbebt, &TelKulcsok::ebt, false},
                        {"atbebp", &TelHonap::atbebp, &TelHonap::tbebp, &TelKulcsok::ebp, false},
                        {"atbnyj", &TelHonap::atbnyj, &TelHonap::tbnyj, &TelKulcsok::nyj, false},
                        {"amadjossz2", &TelHonap::amadjossz2, &TelHonap::madjossz2, &TelKulcsok::madj2, true},
                        {"amadjossz", &TelHonap::amadjossz, &TelHonap::madjossz, &TelKulcsok::madj, false}};
const char* const kAdok[] = {"tbebt2", "tbebt", "tbebp", "tbnyj", "madjossz2", "madjossz"};

bool beirva_also(const TelKulcsok& k, TelHonap& h, std::string_view mezo, const Decimal& v) {
    const bool e09 = k.urlap == "telberb09";
    for (size_t i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i + 1);
        if (mezo == "brutto" + n) {
            h.brutto[i] = v;
            h.aszja[i] = R(szaz(v, Decimal(20)));
        } else if (mezo == "aszja" + n) {
            h.aszja[i] = v;
        } else {
            continue;
        }
        e09 ? osszegez09(k, h) : osszegez10(k, h);
        return true;
    }
    auto vege = [&] { e09 ? jarulekok09(h) : jarulekok10(h); };
    if (mezo == "szjaossz") {
        h.szjaossz = v;
        vege();
        return true;
    }
    for (const Sor09& s : kSorok) {
        if (s.kedv && (!e09 || !k.kedv)) continue;
        if (mezo == s.alap) {
            h.*s.alapm = v;
            h.*s.adom = R(szaz(v, k.*s.kulcs));
            vege();
            return true;
        }
    }
    for (size_t i = 0; i < 6; ++i) {
        if (kSorok[i].kedv && (!e09 || !k.kedv)) continue;
        if (mezo == kAdok[i]) {
            h.*kSorok[i].adom = v;
            vege();
            return true;
        }
    }
    return false;
}

bool beirva06(const TelKulcsok& k, TelHonap& h, std::string_view mezo, const Decimal& v) {
    for (size_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        if (mezo == "brutto" + n || mezo == "aszja" + n) {
            if (mezo[0] == 'b') {
                h.brutto[i] = v;
                h.aszja[i] = R(szaz(v, Decimal(20)));
            } else {
                h.aszja[i] = v;
            }
            szamla06(k, h, i);
        } else if (mezo == "szja" + n) {
            h.szja[i] = v;
        } else if (mezo == "tb" + n) {
            h.tb[i] = v;
        } else if (mezo == "madj" + n) {
            h.madj[i] = v;
        } else {
            continue;
        }
        jarulekok06(h);
        return true;
    }
    return false;
}

Result<TelKulcsok> kulcsok_regi(const std::filesystem::path& adat, int ev, int ho) {
    TelKulcsok k;
    k.urlap = tel_urlap(ev);
    std::vector<std::string> nevek;
    if (k.urlap == "telberb10") nevek = {"TELSZJA", "TELEBT", "TELEBP", "TELNYJ", "TELMPJ"};
    else if (k.urlap == "telberb09")
        nevek = {"TELSZJA", "TELEBT", "TELEBT2", "TELEBP", "TELNYJ", "TELMADJ", "TELMADJ2", "TELPLAFON"};
    else nevek = {"TELSZJA", "TELTB", "TELMADJ"};
    auto f = payroll::berszabaly(adat, std::to_string(ev), nevek);
    if (!f) return f.error();
    auto e = [&](const char* n) { return f->count(n) ? f->at(n) : Decimal(); };
    k.s = e("TELSZJA");
    k.ebt = e("TELEBT");
    k.ebt2 = e("TELEBT2");
    k.ebp = e("TELEBP");
    k.nyj = e("TELNYJ");
    k.madj = k.urlap == "telberb10" ? e("TELMPJ") : e("TELMADJ");
    k.madj2 = e("TELMADJ2");
    k.tb = e("TELTB");
    k.plafon = e("TELPLAFON");
    k.kedv = k.urlap == "telberb09" && ho >= 7;  // the reduced parts from July
    return k;
}

}  // namespace

std::string tel_urlap(int ev) {
    return ev >= 2011 ? "telberb11" : ev == 2010 ? "telberb10" : ev == 2009 ? "telberb09" : "telberb06";
}

int tel_szamlak(std::string_view urlap) { return urlap == "telberb06" ? 3 : 6; }

std::string tel_karton(std::string_view urlap) {
    if (urlap == "telberb11") return "telberkart11";
    if (urlap == "telberb10") return "telberkart10";
    if (urlap == "telberb09") return "telberkart09";
    return "telberkart";
}

bool tel_munkaadoi(std::string_view urlap) { return urlap == "telberb09" || urlap == "telberb06"; }

const char* tel_eho_oszlop(int ev) { return ev >= 2019 ? "Szoc.adó." : "EHO"; }

Result<TelKulcsok> tel_kulcsok(const std::filesystem::path& adat, int ev, int ho, bool kiva) {
    if (ev >= 2011) return kulcsok11(adat, ev, ho, kiva);
    return kulcsok_regi(adat, ev, ho);
}

void tel_osszegez(const TelKulcsok& k, TelHonap& h) {
    if (k.urlap == "telberb10") osszegez10(k, h);
    else if (k.urlap == "telberb09") osszegez09(k, h);
    else if (k.urlap == "telberb06") osszegez06(k, h);
    else futtat(kTeljes, k, h);
}

bool tel_beirva(const TelKulcsok& k, TelHonap& h, std::string_view mezo, const Decimal& v) {
    if (k.urlap == "telberb10" || k.urlap == "telberb09") return beirva_also(k, h, mezo, v);
    if (k.urlap == "telberb06") return beirva06(k, h, mezo, v);
    return beirva11(k, h, mezo, v);
}

const std::vector<std::string>& tel_mezok(std::string_view urlap) {
    auto szamlak = [](int n, std::vector<std::string> tobb, std::vector<std::string> vege) {
        std::vector<std::string> v;
        for (const std::string& t : tobb)
            for (int i = 1; i <= n; ++i) v.push_back(t + std::to_string(i));
        v.insert(v.end(), vege.begin(), vege.end());
        return v;
    };
    static const std::vector<std::string> m11 = szamlak(
        6, {"brutto", "aszja"}, {"bruttossz", "aszjaossz", "akszjaossz", "aszja", "szjaossz", "atbebt", "tbebt", "tbossz", "osszeslev"});
    static const std::vector<std::string> m10 =
        szamlak(6, {"brutto", "aszja"},
                {"bruttossz", "aszjaossz", "szjaossz", "atbebt", "tbebt", "atbebp", "tbebp", "atbnyj", "tbnyj", "amadjossz",
                 "madjossz", "tbossz", "osszeslev"});
    static const std::vector<std::string> m09 = [] {
        std::vector<std::string> v = m10;
        for (const char* n : {"atbebt2", "tbebt2", "amadjossz2", "madjossz2"}) v.push_back(n);
        return v;
    }();
    static const std::vector<std::string> m06 = szamlak(
        3, {"brutto", "aszja", "szja", "tb", "madj"}, {"bruttossz", "aszjaossz", "szjaossz", "tbossz", "madjossz", "osszeslev"});
    return urlap == "telberb10" ? m10 : urlap == "telberb09" ? m09 : urlap == "telberb06" ? m06 : m11;
}

Decimal* tel_mezo(TelHonap& h, std::string_view mezo) {
    static const std::pair<const char*, Decimal TelHonap::*> egyes[] = {
        {"bruttossz", &TelHonap::bruttossz}, {"aszjaossz", &TelHonap::aszjaossz}, {"akszjaossz", &TelHonap::akszjaossz},
        {"aszja", &TelHonap::aszja_kieg},    {"szjaossz", &TelHonap::szjaossz},   {"atbebt", &TelHonap::atbebt},
        {"tbebt", &TelHonap::tbebt},         {"tbossz", &TelHonap::tbossz},       {"osszeslev", &TelHonap::osszeslev},
        {"atbebt2", &TelHonap::atbebt2},     {"tbebt2", &TelHonap::tbebt2},       {"atbebp", &TelHonap::atbebp},
        {"tbebp", &TelHonap::tbebp},         {"atbnyj", &TelHonap::atbnyj},       {"tbnyj", &TelHonap::tbnyj},
        {"amadjossz", &TelHonap::amadjossz}, {"madjossz", &TelHonap::madjossz},   {"amadjossz2", &TelHonap::amadjossz2},
        {"madjossz2", &TelHonap::madjossz2}};
    for (const auto& [n, m] : egyes)
        if (mezo == n) return &(h.*m);
    for (size_t i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i + 1);
        if (mezo == "brutto" + n) return &h.brutto[i];
        if (mezo == "aszja" + n) return &h.aszja[i];
        if (i < 3 && mezo == "szja" + n) return &h.szja[i];
        if (i < 3 && mezo == "tb" + n) return &h.tb[i];
        if (i < 3 && mezo == "madj" + n) return &h.madj[i];
    }
    return nullptr;
}

const Decimal* tel_mezo(const TelHonap& h, std::string_view mezo) { return tel_mezo(const_cast<TelHonap&>(h), mezo); }

void repi_szamol(const TelKulcsok& k, const Decimal& aszja7, TelHonap& h) {
    h = TelHonap{};
    h.aszjaossz = aszja7;
    futtat({kieg, szja_alap, szja, eho_alap, eho, vegosszeg}, k, h);
}

}  // namespace vexo::benefits::cars
