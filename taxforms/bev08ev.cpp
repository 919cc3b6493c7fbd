// The monthly declarations' values, checks and members.
#include "taxforms/bev08ev.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <optional>

#include "platform/years/evtabla.h"
#include "shell/helpers.h"
#include "shell/mdftelepit.h"
#include "taxforms/bev0808.h"
#include "taxforms/bev0908.h"
#include "taxforms/bev1008.h"
#include "taxforms/bev1108.h"
#include "taxforms/bev1208.h"
#include "taxforms/bev1308.h"
#include "taxforms/bev1408.h"
#include "taxforms/olvaso.h"

namespace vexo::taxforms {

namespace {

std::string kulcs(std::string_view mezo) { return shell::text::lower_ascii(shell::text::trim(mezo)); }

}  // namespace

const Value* Mezok08::ertek(std::string_view mezo) const {
    auto it = m_.find(kulcs(mezo));
    return it == m_.end() ? nullptr : &it->second;
}
Decimal Mezok08::szam(std::string_view mezo) const {
    const Value* v = ertek(mezo);
    return v ? taxforms::szam(*v) : Decimal(0);
}
std::string Mezok08::szoveg(std::string_view mezo) const {
    const Value* v = ertek(mezo);
    return v ? taxforms::szoveg(*v) : std::string();
}
Date Mezok08::datum(std::string_view mezo) const {
    const Value* v = ertek(mezo);
    return v ? taxforms::datum(*v) : Date();
}
void Mezok08::set(std::string_view mezo, Value v) { m_[kulcs(mezo)] = std::move(v); }

bool elfogadott(const Ellenorzes08& e, std::string_view ertek) {
    const std::string v = shell::text::trim(ertek);
    if (v.empty()) return e.ures_is;
    for (const std::string& kod : e.engedett)
        if (v.compare(0, kod.size(), kod) == 0) return true;
    return false;
}

std::string visszaadott(const Ellenorzes08& e, const Mezok08& m) {
    if (!e.ha_mezo.empty() && !m.szoveg(e.ha_mezo).empty()) return e.vissza_ha;
    return e.vissza;
}

std::optional<std::string> kattintas08(const Kapcsolo08& k, std::string_view most0) {
    const std::string most = shell::text::trim(most0);
    if (most.empty()) return k.jel;
    if (k.csak_jel && most != k.jel) return std::nullopt;
    return std::string();
}

int Ev08::tabla_indexe(std::string_view bevtip) const {
    const std::string t = shell::text::trim(bevtip);
    for (size_t i = 0; i < tablak.size(); ++i)
        if (tablak[i].tipus == t) return int(i);
    return 0;
}

std::string Ev08::kulcs(int tabla, std::string_view mezo) const {
    const std::string k = shell::text::lower_ascii(shell::text::trim(mezo));
    if (tabla != kettos_tabla || std::find(kettos.begin(), kettos.end(), k) == kettos.end()) return k;
    return tablak[size_t(tabla)].alias + "." + k;
}

const Ellenorzes08* Ev08::ellenorzes(std::string_view mezo) const {
    const std::string k = taxforms::kulcs(mezo);
    for (const Ellenorzes08& e : ellenorzesek)
        for (const std::string& m : e.mezok)
            if (m == k) return &e;
    return nullptr;
}

std::vector<const Ev08*> evek08() {
    static const std::vector<const Ev08*> v = [] {
        std::vector<const Ev08*> tagok = {&ev1008(), &ev1108(), &ev1208(), &ev1308(), &ev1408(),
                                          // 2008 and 2009
                                          &ev0908(), &ev0808()};
        static std::deque<Ev08> utana;  // the members made from the year before's
        std::optional<std::vector<shell::MdfHely>> helyek;
        auto tag = [&](const years::Ev& e) {
            return std::find_if(tagok.begin(), tagok.end(),
                                [&](const Ev08* m) { return m->ev == e.ev && m->urlap == e.bevallas; });
        };
        for (const years::Ev& e : years::tabla()) {
            const years::Ev* elozo = years::ev(e.ev - 1);
            if (e.bevallas.empty() || tag(e) != tagok.end() || !elozo || elozo->bevallas.empty()) continue;
            const auto hely = tag(*elozo);
            if (hely == tagok.end()) continue;
            if (!helyek) {
                auto h = ev08_helyek();
                // Without the places the year's rows are unknown: the year has no member, which
                // the year lists' test and the form's opening name.
                if (!h) {
                    std::fprintf(stderr, "%s\n", h.error().message.c_str());
                    break;
                }
                helyek = std::move(*h);
            }
            tagok.insert(hely + 1, &utana.emplace_back(ev08_utana(**hely, e, *helyek)));
        }
        return tagok;
    }();
    return v;
}

const Ev08* ev08(int ev) {
    // The member the year table names for the year.
    const years::Ev* e = years::ev(ev);
    if (!e || e->bevallas.empty()) return nullptr;
    for (const Ev08* m : evek08())
        if (m->urlap == e->bevallas && m->ev == ev) return m;
    return nullptr;
}

}  // namespace vexo::taxforms
