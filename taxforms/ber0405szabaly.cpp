#include "taxforms/ber0405szabaly.h"

#include <algorithm>
#include <cstdio>

#include "shell/helpers.h"
#include "taxforms/olvaso.h"

namespace vexo::taxforms {

using adatszolg::Rekord;

namespace {

Decimal get(const Rekord& r, std::string_view n) {
    auto it = r.find(n);
    return it == r.end() ? Decimal(0) : szam(it->second);
}
void put(Rekord& r, std::string_view n, const Decimal& d) {
    auto it = r.find(n);
    if (it == r.end()) return;  // a field the record lacks stays unwritten
    it->second = Value(d);
}
Decimal osszeg(const Rekord& r, std::initializer_list<const char*> nevek) {
    Decimal s(0);
    for (const char* n : nevek) s += get(r, n);
    return s;
}
Decimal kerekit(const Decimal& d) { return d.round(0); }

template <class Szamit>
Idoszakok vegig(int ev, const std::vector<Jelenlet>& honapok, Szamit szamit) {
    Idoszakok out;
    std::vector<const Jelenlet*> sor;
    for (const Jelenlet& j : honapok) sor.push_back(&j);
    std::stable_sort(sor.begin(), sor.end(), [](const Jelenlet* a, const Jelenlet* b) { return a->ho < b->ho; });
    Date utolso;
    for (const Jelenlet* j : sor) {
        if (j->ho < 1 || j->ho > 12) continue;
        const int hossz = Date::days_in_month(ev, j->ho);
        for (int nap = 1; nap <= 31 && nap <= int(j->kodok.size()); ++nap) {
            if (nap > hossz) break;  // no such day (30 February)
            const char k = j->kodok[size_t(nap - 1)];
            if (!szamit(k)) continue;
            const Date d = *Date::from_ymd(ev, j->ho, nap);
            if (!utolso.is_empty() && d == utolso.add_days(1)) {
                out.sorok.back().second = d;
            } else {
                if (out.sorok.size() == 10) {
                    out.tul_sok = true;
                    return out;
                }
                out.sorok.emplace_back(d, d);
            }
            utolso = d;
        }
    }
    return out;
}

}  // namespace

Decimal kulonbseg(const Decimal& b, const Decimal& c) {
    const Decimal d = b - c;
    return d < Decimal(0) ? Decimal(0) : d;
}

std::pair<Date, Date> ev_idoszaka(int ev, const Date& belep, const Date& kilep) {
    Date eleje = *Date::from_ymd(ev, 1, 1), vege = *Date::from_ymd(ev, 12, 31);
    if (!belep.is_empty() && belep > eleje) eleje = belep;
    if (!kilep.is_empty() && kilep < vege) vege = kilep;
    return {eleje, vege};
}

std::string honapnap(const Date& d) {
    if (d.is_empty()) return {};
    char b[8];
    std::snprintf(b, sizeof b, "%02d%02d", d.month(), d.day());
    return b;
}

const Urlapok0405& urlapok0405(int ev) {
    static const Urlapok0405 u05{};
    static const Urlapok0405 u04{2004, false, "A dolgozó neve:", "adóazonosító jele:", "51.", true,
                                 true,  false, false, 120, 89};
    return ev == 2004 ? u04 : u05;
}

int ev0405_of(int ev) { return ev == 2004 ? 2004 : 2005; }

void szamol29(int ev, Rekord& r) {
    if (ev == 2004) {
        put(r, "f021d", kerekit(get(r, "f021c") * Decimal::parse("0.2").value()));
        put(r, "f022c", get(r, "f022b"));
        put(r, "f022d", kerekit(get(r, "f022c") * Decimal::parse("0.2").value()));
        put(r, "f023c", get(r, "f023b"));
        put(r, "f023d", kerekit(get(r, "f023c") * Decimal::parse("0.35").value()));
        put(r, "f024c", get(r, "f024b"));
        put(r, "f024d", kerekit(get(r, "f024c") * get(r, "f024a") / Decimal(100)));
        put(r, "f029b", osszeg(r, {"f016b", "f017b", "f018b", "f019b", "f020b", "f021b", "f022b", "f023b", "f024b",
                                   "f025b", "f026b", "f027b", "f028b"}));
        put(r, "f029c", osszeg(r, {"f020c", "f021c", "f022c", "f023c", "f024c", "f025c", "f026c", "f028c"}));
        put(r, "f029d", osszeg(r, {"f020d", "f021d", "f022d", "f023d", "f024d", "f025d", "f026d"}));
        return;
    }
    // 2005: row 28 is held in the fields numbered 29.
    put(r, "f029b", osszeg(r, {"f016b", "f017b", "f018b", "f019b", "f020b", "f021b", "f022b", "f023b", "f025b", "f026b",
                               "f027b", "f028b"}));
    put(r, "f029c", osszeg(r, {"f020c", "f021c", "f022c", "f023c", "f025c", "f026c", "f028c"}));
    put(r, "f029d", osszeg(r, {"f020d", "f021d", "f022d", "f023d", "f025d", "f026d"}));
}

void k30_feltolt_utan(int ev, Rekord& r, bool tarsasvall, const Date& belep, const Date& kilep) {
    if (tarsasvall) {
        put(r, "f005d", get(r, "f001d"));
        put(r, "f001d", Decimal(0));
    }
    const auto [eleje, vege] = ev_idoszaka(ev, belep, kilep);
    if (auto it = r.find("f051a1"); it != r.end()) it->second = Value(honapnap(eleje));
    if (auto it = r.find("f051a2"); it != r.end()) it->second = Value(honapnap(vege));
    szamol29(ev, r);
}

Idoszakok mentesido(int ev, const std::vector<Jelenlet>& honapok) {
    return vegig(ev, honapok, [](char k) { return k == 'T' || k == 'N'; });
}

Idoszakok k78_idoszakok(int ev, const std::vector<Jelenlet>& honapok) {
    int napok = 0;
    Idoszakok i = vegig(ev, honapok, [&napok](char k) {
        if (k == 'T' || k == ' ' || k == '\0') return false;
        ++napok;
        return true;
    });
    i.napok = napok;
    return i;
}

Decimal nyugdij_plafon2005(const std::pair<Date, Date>& idoszak, const Decimal& tappenzn, const Decimal& fiznszabn) {
    const int napok = idoszak.second.julian() - idoszak.first.julian() + 1;
    return (Decimal(napok) - tappenzn - fiznszabn) * Decimal(kNapiPlafon2005);
}

std::optional<std::string> jelleg_hiba(std::string_view ertek) {
    const std::string v = shell::text::trim(std::string(ertek));
    if (v == "E" || v == "H" || v == "P") return std::nullopt;
    return std::string("A mező kitöltése kötelező, és csak a következő értékeket tartalmazhatja:\r"
                       "E - Eredeti bevallás\rH - Hibás bevallás javítása\rP - Pótbevallás\r");
}

std::optional<std::string> tagsag_hiba(std::string_view ertek) {
    const std::string v = shell::text::trim(std::string(ertek));
    if (v.empty() || v == "1" || v == "2") return std::nullopt;
    return std::string("A mező kitöltése kötelező, és csak a következő értékeket tartalmazhatja:\r"
                       "1 - Magánnyugdíjpénztári tagság\r2 - TB nyugdíjas\r");
}

}  // namespace vexo::taxforms
