#include "vat/register.h"

#include <QApplication>

#include "shell/torzs_view.h"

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

}  // namespace

void register_vat_forms(shell::FormRegistry& registry) {
    mdf_bejegyez_afa();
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
