#include "assets/teecsel.h"

#include <algorithm>
#include <unordered_map>

#include "assets/ecs.h"
#include "assets/nyomtat.h"
#include "assets/tablak.h"
#include "assets/tomeges.h"
#include "platform/table/structure.h"
#include "platform/table/unit.h"
#include "shell/excelbe.h"
#include "shell/helpers.h"

namespace vexo::assets {

using shell::Ikon;

Tomeges futas_munka(int ev) {
    Tomeges m;
    m.resztvevo = [](const Eszkoz& e) { return e.tipus != kKisErteku && !e.lekulcs.is_zero(); };
    m.dontes = [ev](const Eszkoz& e, const std::vector<Sor>& s) {
        const Futas f = futas(e, s.empty() ? nullptr : &s.back(), ev);
        Dontes d;
        if (f.terhelt) {
            Sor x;
            x.datum = f.datum;
            x.megnev = kEcsElszamolasa;
            x.ecs = f.osszeg;
            d.ujak.push_back(x);
        }
        return d;
    };
    return m;
}

Tomeges visszavonas_munka(int ev) {
    Tomeges m;
    m.resztvevo = visszavonas_gorget;
    m.dontes = [ev](const Eszkoz& e, const std::vector<Sor>& s) {
        Dontes d;
        d.torol_utolso = visszavonando(e, s.empty() ? nullptr : &s.back(), ev);
        return d;
    };
    return m;
}

Teecsel::Teecsel(Kornyezet env) : env_(std::move(env)) {}

Result<std::unique_ptr<Teecsel>> Teecsel::open(Kornyezet env) {
    std::unique_ptr<Teecsel> t(new Teecsel(std::move(env)));
    auto esz = nyit(t->env_.mappa, t->env_.g.hovat, "leltszam");
    if (!esz) return esz.error();
    auto ter = nyit(t->env_.mappa, t->env_.g.hovate, "datum");
    if (!ter) return ter.error();
    t->eszkoz_.emplace(std::move(*esz));
    t->teertek_.emplace(std::move(*ter));
    t->konyv_ev_ = t->env_.g.ev;
    t->ev_ = t->max_ev();
    VEXO_TRY(t->lista_olvas());
    return t;
}

Status Teecsel::set_ev(int ev) {
    ev_ = std::clamp(ev, kElsoEv, max_ev());
    visszavonas_utan_ = false;
    return lista_olvas();
}

Status Teecsel::lista_olvas() {
    // The names and the lines as of one moment between the saves of an asset with its lines.
    return table::read_together({&*eszkoz_, &*teertek_}, [&] { return lista_olvasas(); });
}

Status Teecsel::lista_olvasas() {
    lista_.clear();
    std::unordered_map<std::string, std::string> nevek;
    table::Cursor& e = *eszkoz_;
    VEXO_TRY(e.go_top());
    for (; !e.eof();) {
        table::Record r = e.record();
        auto nev = r.get("megnev");
        nevek[kulcs_of(r.get("leltszam").value_or(Value()))] =
            nev && nev->is_text() ? shell::text::trim(nev->text()) : std::string();
        VEXO_TRY(e.skip());
    }
    auto minden = osszes_sor(*teertek_);
    if (!minden) return minden.error();
    std::vector<std::pair<Sor, std::string>> sorok;
    for (auto& [szam, s] : *minden)
        for (const Sor& x : s)
            if (evlistaban(x, ev_, visszavonas_utan_)) sorok.emplace_back(x, szam);
    std::sort(sorok.begin(), sorok.end(), [](const auto& a, const auto& b) {
        if (a.first.datum != b.first.datum) return a.first.datum < b.first.datum;
        return a.first.recno < b.first.recno;
    });
    for (auto& [x, szam] : sorok) {
        auto it = nevek.find(szam);
        lista_.push_back({szam, x.datum, it == nevek.end() ? std::string() : it->second, x.megnev, x.ecs, x.netto});
    }
    return {};
}

bool Teecsel::munka(const Tomeges& m, const char* cim, bool visszavonas) {
    auto r = tomeges(env_.mappa, *eszkoz_, *teertek_, konyv_ev_, m);
    if (!r) {
        env_.prompter.message(r.error().kind == ErrorKind::Locked ? Ikon::Figyelmeztetes : Ikon::Hiba, cim,
                              r.error().message);
        return false;
    }
    visszavonas_utan_ = visszavonas;
    Status st = lista_olvas();
    env_.prompter.message(Ikon::Informacio, cim,
                          visszavonas ? std::to_string(r->torolt_sorok) + " tétel törölve!"
                                      : std::to_string(r->resztvevok) + " db tárgyi eszköz közül " +
                                            std::to_string(r->uj_sorok) + " darabhoz lett ÉCS elszámolva!");
    if (!st.ok()) env_.prompter.message(Ikon::Hiba, "HIBA!", st.error().message);
    return true;
}

bool Teecsel::futtat() { return munka(futas_munka(ev_), "ÉCS elszámolása", false); }

bool Teecsel::visszavon() { return munka(visszavonas_munka(ev_), "ÉCS törlése", true); }

bool Teecsel::mind_gorget(const std::function<void(const std::string&)>& jelzes) {
    Tomeges m;
    m.jelzes = jelzes;
    auto r = tomeges(env_.mappa, *eszkoz_, *teertek_, konyv_ev_, m);
    if (!r) {
        env_.prompter.message(r.error().kind == ErrorKind::Locked ? Ikon::Figyelmeztetes : Ikon::Hiba, "HIBA!",
                              r.error().message);
        return false;
    }
    return true;
}

Result<table::Cursor> Teecsel::nyomtatasi_masolat() {
    auto temp = table::create_temp(env_.mappa.string(), {{"leltszam", 'C', 10, 0},
                                                        {"datum", 'D', 8, 0},
                                                        {"eszkoz", 'C', 50, 0},
                                                        {"megnev", 'C', 50, 0},
                                                        {"ecs", 'N', 14, 0},
                                                        {"netto", 'N', 14, 0},
                                                        {"ev", 'N', 4, 0}});
    if (!temp) return temp.error();
    for (const EvlistaSor& s : lista_)
        VEXO_TRY(temp->append({{"ev", Value(Decimal(ev_))},
                               {"leltszam", Value(s.leltszam)},
                               {"datum", Value(s.datum)},
                               {"eszkoz", Value(s.eszkoz)},
                               {"megnev", Value(s.megnev)},
                               {"ecs", Value(s.ecs)},
                               {"netto", Value(s.netto)}}));
    return temp;
}

Status Teecsel::nyomtat(const report::PrintJob& job) {
    auto temp = nyomtatasi_masolat();
    if (!temp) return temp.error();
    return assets::nyomtat(env_.mintak, "amortlis", *temp, env_.g, job);
}

Result<table::Cursor> Teecsel::export_masolat() {
    auto temp = table::create_temp(env_.mappa.string(), {{"datum", 'D', 8, 0},
                                                        {"leltszam", 'C', 10, 0},
                                                        {"megnev", 'C', 50, 0},
                                                        {"ecs", 'N', 14, 0},
                                                        {"netto", 'N', 14, 0}});
    if (!temp) return temp.error();
    for (const EvlistaSor& s : lista_)
        VEXO_TRY(temp->append({{"datum", Value(s.datum)},
                               {"leltszam", Value(s.leltszam)},
                               {"megnev", Value(s.megnev)},
                               {"ecs", Value(s.ecs)},
                               {"netto", Value(s.netto)}}));
    return temp;
}

Status Teecsel::exportal(shell::FileDialog& dialog, Date ma) {
    auto temp = export_masolat();
    if (!temp) {
        env_.prompter.message(Ikon::Hiba, "Hiba!", temp.error().message);
        return temp.error();
    }
    return shell::excelbe(std::move(*temp), datumos_nev("Éves_écs_listája_", ma), dialog, env_.prompter);
}

}  // namespace vexo::assets
