#include "vat/register.h"

#include <QApplication>

#include <map>

#include "platform/years/evtabla.h"
#include "shell/hatosagi.h"
#include "shell/torzs_view.h"
#include "shell/ugyfval.h"

#include "vat/afabeva_view.h"
#include "vat/afalista_view.h"
#include "vat/afasorkez.h"
#include "vat/afaonyil_view.h"
#include "vat/bevsorki_view.h"
#include "vat/afasorrend_view.h"
#include "vat/boltiafa_view.h"
#include "vat/fordafa_view.h"
#include "vat/mdfsorok.h"
#include "vat/osszesito_view.h"

namespace vexo::vat {

namespace {

QWidget* active() { return QApplication::activeWindow(); }

uint32_t recno_arg(const std::vector<Value>& args) {
    return !args.empty() && args[0].is_numeric() ? uint32_t(args[0].as_decimal().to_int64().value_or(0)) : 0;
}

void add(shell::FormRegistry& r, const char* nev, void (*run)(QWidget*)) {
    r.add(nev, [run](const std::vector<Value>&) {
        run(active());
        return Value();
    });
}

// The return of a member of January of its first year, computed and exported as its buttons do.
Status bevallas_export(const AfabevEv& ev, int ev_szam, shell::ExportFuttatas& f) {
    Afabeva::Utak u;
    u.adatmappa = f.adatmappa;
    u.hova = f.g.hova;
    u.hovas = f.g.hovas;
    u.hovap = f.g.hovap;
    u.mgnyil = (std::filesystem::path(f.g.ktar) / "mgnyil.dbf").string();
    u.aktazon = shell::current_client_id(f.g, f.adatmappa);
    u.rendezes = f.g.collation;
    u.ev = f.g.ev;
    auto m = Afabeva::nyit(ev, std::move(u));
    if (!m) {
        f.prompter.message(shell::Ikon::Hiba, shell::kCimHiba, m.error().message);
        return m.error();
    }
    VEXO_TRY(m->rendezes(AfabevIdoszak::valaszt(1, ev_szam)));
    f.nyitva();
    return m->exportal(f.dialog, f.ma, f.prompter, shell::abevbeallitas(f.adatmappa));
}

Status osszesito_export(const OnyilRekord& r, int ev_szam, shell::ExportFuttatas& f) {
    auto m = Afaonyil::nyit(r, f.g.ev, f.g.hova, f.g.hovas, f.g.hovap, (f.adatmappa / "rovatok.dbf").string());
    if (!m) {
        f.prompter.message(shell::Ikon::Hiba, shell::kCimHiba, m.error().message);
        return m.error();
    }
    const Date tol = Date::from_ymd(ev_szam, 1, 1).value_or(Date()), ig = Date::from_ymd(ev_szam, 1, 31).value_or(Date());
    VEXO_TRY(m->futtat(tol, ig));
    OnyilKornyezet k;
    k.prompter = &f.prompter;
    k.fajl = &f.dialog;
    k.abev = shell::abevbeallitas(f.adatmappa);
    k.aktazon = onyil_aktazon(f.adatmappa);
    k.ma = f.ma;
    f.nyitva();
    return m->exportal(f.adatmappa, tol, ig, k);
}

Result<std::vector<shell::HatosagiExport>> exportok(const std::filesystem::path&) {
    // Each generation once, on the last year of the year table it serves.
    std::map<const AfabevEv*, int> bevallasok;
    std::map<const OnyilRekord*, int> osszesitok;
    for (const years::Ev& e : years::tabla()) {
        if (const AfabevEv* b = afabev_ev(e.ev); b && !b->nyomtatvany.empty()) bevallasok[b] = e.ev;
        osszesitok[&onyil_rekord_ev(e.ev)] = e.ev;
    }
    std::vector<shell::HatosagiExport> v;
    for (const auto& [b, ev] : bevallasok)
        v.push_back({b->nev + " (" + b->nyomtatvany + ")", ev, [b, ev](shell::ExportFuttatas& f) { return bevallas_export(*b, ev, f); }});
    for (const auto& [r, ev] : osszesitok)
        v.push_back({std::string(r->nev), ev, [r, ev](shell::ExportFuttatas& f) { return osszesito_export(*r, ev, f); }});
    return v;
}

}  // namespace

void register_vat_forms(shell::FormRegistry& registry) {
    mdf_bejegyez_afa();
    shell::hatosagi_export_bejegyez("Áfa", exportok);
    registry.add("fordafa", [](const std::vector<Value>& args) {
        fordafa::run(recno_arg(args), false, active());
        return Value();
    });
    registry.add("fordafasz", [](const std::vector<Value>& args) {
        fordafa::run(recno_arg(args), true, active());
        return Value();
    });
    // The VAT return: one form, the rules of each generation by name.
    for (const char* nev : {"afabeva14", "afabeva13", "afabeva12", "afabeva11", "afabeva10", "afabeva9", "afabeva2", "afabeval"})
        registry.add(nev, [nev](const std::vector<Value>&) {
            afabeva::run(*afabev_tag(nev), active());
            return Value();
        });
    registry.add("bevsorki", [](const std::vector<Value>&) { return bevsorki::run(active()); });
    registry.add("afasorkez", [](const std::vector<Value>&) {
        shell::torzskez::run(afasorkez_leiras(), {}, shell::torzs_kornyezet(), active());
        return Value();
    });
    add(registry, "afaoido", &afaoido::run);
    add(registry, "afaeves2", &afaeves2::run);
    add(registry, "afalista", &afalista::run);
    add(registry, "boltiafa", &boltiafa::run);
    add(registry, "afasorrend", &afasorrend::run);
    add(registry, "alikerd", &alikerd::run);
    add(registry, "afaeves", [](QWidget* p) { afaeves::run(RegiFajta::Afaeves, p); });
    add(registry, "afaeve04", [](QWidget* p) { afaeves::run(RegiFajta::Afaeve04, p); });
    // The recapitulative statement: one frame, the rules of each generation by name.
    for (const char* nev : {"afaonyil12", "afaonyil10", "afaonyil09", "afaonyil08", "afaonyil"})
        registry.add(nev, [nev](const std::vector<Value>&) {
            afaonyil::run(*onyil_rekord(nev), active());
            return Value();
        });
}

}  // namespace vexo::vat
