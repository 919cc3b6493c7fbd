// The member of a year that only adds rows to the year before's declaration: the year before's
// member under the year's names, with the boxes the places' table gives the year's form code.
#include <QCoreApplication>

#include <algorithm>
#include <map>

#include "platform/years/evtabla.h"
#include "shell/helpers.h"
#include "shell/mdftelepit.h"
#include "shell/shipped.h"
#include "taxforms/bev08ev.h"

namespace vexo::taxforms {

namespace {

// `s` with the code `regi` at its start written `uj`.
std::string atnevez(const std::string& s, const std::string& regi, const std::string& uj) {
    return s.compare(0, regi.size(), regi) == 0 ? uj + s.substr(regi.size()) : s;
}

// The caption of a row from the caption of one of its boxes ("... [2/4]": the second of four).
std::string sor_felirata(std::string f) {
    const size_t nyit = f.rfind(" [");
    if (nyit != std::string::npos && !f.empty() && f.back() == ']' && f.find('/', nyit) != std::string::npos)
        f.erase(nyit);
    return f;
}

bool van_mezo(const Ev08& e, const std::string& mezo) {
    if (std::find(e.rejtettek.begin(), e.rejtettek.end(), mezo) != e.rejtettek.end()) return true;
    for (const Lap08& l : e.lapok)
        for (const Szakasz08& sz : l.szakaszok)
            for (const Sor08& s : sz.sorok)
                if (std::find(s.mezok.begin(), s.mezok.end(), mezo) != s.mezok.end()) return true;
    return false;
}

// The row that holds `mezo` on the page: its section and place; nullopt when none does.
struct Hely {
    size_t szakasz = 0, sor = 0;
};
std::optional<Hely> sor_keres(const Lap08& l, const std::string& mezo) {
    for (size_t i = 0; i < l.szakaszok.size(); ++i)
        for (size_t j = 0; j < l.szakaszok[i].sorok.size(); ++j) {
            const std::vector<std::string>& m = l.szakaszok[i].sorok[j].mezok;
            if (std::find(m.begin(), m.end(), mezo) != m.end()) return Hely{i, j};
        }
    return std::nullopt;
}

}  // namespace

Ev08 ev08_utana(const Ev08& elozo, const years::Ev& ev, const std::vector<shell::MdfHely>& helyek) {
    Ev08 e = elozo;
    e.ev = ev.ev;
    e.urlap = std::string(ev.bevallas);
    e.rovid = e.urlap.substr(0, e.urlap.size() - 1);
    e.kod = e.rovid + "M";
    e.lista = elozo.lista.empty() ? std::string() : std::string(ev.lista);
    for (Tabla08& t : e.tablak) {
        t.fajl = atnevez(t.fajl, elozo.rovid, e.rovid);
        t.tipus = atnevez(t.tipus, elozo.kod, e.kod);
    }
    for (Lap08& l : e.lapok) l.felirat = atnevez(l.felirat, elozo.rovid, e.rovid);
    // The year's tables where the year before's are the ones its row names: the settings, the
    // pay titles, the family allowances; any other stays the year before's.
    if (!elozo.beallitas.empty()) e.beallitas = std::string(ev.lista_beallitas) + ".dbf";
    if (const years::Ev* r = years::ev(elozo.ev))
        for (EvTabla08& t : e.ev_tablai) {
            if (t.fajl == elozo.beallitas) t.fajl = e.beallitas;
            else if (t.fajl == r->jogcim_tabla) t.fajl = std::string(ev.jogcim_tabla);
            else if (!r->csaladi_tabla.empty() && t.fajl == std::string(r->csaladi_tabla) + ".dbf")
                t.fajl = std::string(ev.csaladi_tabla) + ".dbf";
        }

    // The boxes of the year's form the sheets lack, in the places' order: into the row of their
    // number where the page has it, else a row of their own after the row of the box before them.
    std::map<std::string, std::string> elozo_mezo;  // by page: the last box of the form placed there
    for (const shell::MdfHely& h : helyek) {
        if (h.nyomtatvany != e.kod) continue;
        if (std::none_of(e.tablak.begin(), e.tablak.end(), [&](const Tabla08& t) { return t.tipus == h.bevtip; }))
            continue;
        const std::string mezo = shell::text::lower_ascii(h.mezo);
        if (van_mezo(e, mezo)) {
            elozo_mezo[h.oldal] = mezo;
            continue;
        }
        if (h.rejtett) {
            e.rejtettek.push_back(mezo);
            continue;
        }
        auto lap = std::find_if(e.lapok.begin(), e.lapok.end(), [&](const Lap08& l) { return l.oldal == h.oldal; });
        if (lap == e.lapok.end()) {
            e.lapok.push_back({h.oldal, h.lap, {{"", {}}}});
            lap = e.lapok.end() - 1;
        }
        Sor08* sajat = nullptr;
        if (!h.sor.empty())
            for (Szakasz08& sz : lap->szakaszok)
                for (Sor08& s : sz.sorok)
                    if (!sajat && s.szam == h.sor) sajat = &s;
        if (sajat) {
            sajat->mezok.push_back(mezo);
        } else {
            Sor08 uj{h.sor, sor_felirata(h.felirat), {mezo}};
            const auto it = elozo_mezo.find(h.oldal);
            const std::optional<Hely> utan = it == elozo_mezo.end() ? std::nullopt : sor_keres(*lap, it->second);
            if (lap->szakaszok.empty()) lap->szakaszok.push_back({});
            if (utan) {
                std::vector<Sor08>& sorok = lap->szakaszok[utan->szakasz].sorok;
                sorok.insert(sorok.begin() + std::ptrdiff_t(utan->sor + 1), std::move(uj));
            } else {
                lap->szakaszok.back().sorok.push_back(std::move(uj));
            }
        }
        elozo_mezo[h.oldal] = mezo;
    }
    return e;
}

Result<std::vector<shell::MdfHely>> ev08_helyek() {
    const std::filesystem::path program =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath().toStdString() : std::string();
    return shell::mdf_helyek_szallitott(shell::shipped_tables_dir(program));
}

}  // namespace vexo::taxforms
