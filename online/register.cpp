#include "online/register.h"

#include <QApplication>
#include <filesystem>

#include "online/beallit_online.h"
#include "online/drev2dbf.h"
#include "online/drevceginfo_view.h"
#include "online/olmbejel_view.h"
#include "online/titok.h"
#include "shell/globals.h"
#include "shell/sajcontrol.h"

namespace vexo::online {

namespace {

std::string arg_text(const std::vector<Value>& args, size_t i) {
    return i < args.size() && args[i].is_text() ? args[i].text() : std::string();
}

int64_t arg_int(const std::vector<Value>& args, size_t i) {
    if (i >= args.size() || !args[i].is_numeric()) return 0;
    return args[i].as_decimal().to_int64().value_or(0);
}

Value olm_dialog(const std::vector<Value>& args, bool csv) {
    auto conf = table::Cursor::open(arg_text(args, 0));
    if (!conf) {
        shell::control_prompter().message(shell::Ikon::Hiba, "Hiba", conf.error().message);
        return Value(false);
    }
    (void)conf->go_top();
    shell::Globals& g = shell::globals();
    OlmbejelKornyezet env;
    env.ugyfel_adoszam = g.ugyfeladoszamx;
    env.azonosito = g.aktazon.value_or(std::string());
    env.kev = g.kev;
    env.ma = shell::today();
    auto store = tarolo();
    if (store) env.tarolo = &*store;
    else env.tarolo_hiba = store.error().message;
    Olmbejel model(*conf, env);
    return Value(csv ? olmbejel2::run(model, QApplication::activeWindow()) : olmbejel::run(model, QApplication::activeWindow()));
}

}  // namespace

void register_online_forms(shell::FormRegistry& registry) {
    registry.add("drev2dbf", [](const std::vector<Value>& a) {
        std::string hiba;
        const int r = drev2dbf(arg_text(a, 0), arg_text(a, 1), arg_text(a, 2), std::filesystem::path(), &hiba);
        if (r == 1 && !hiba.empty()) return Value(hiba);
        return Value(int64_t(r));
    });
    registry.add("drevceginfo", [](const std::vector<Value>& a) {
        drevceginfo::run(arg_text(a, 0), QApplication::activeWindow());
        return Value();
    });
    registry.add("drevceginfo2", [](const std::vector<Value>& a) {
        return Value(drevceginfo2::run(arg_text(a, 0), arg_text(a, 1), uint32_t(arg_int(a, 2)), QApplication::activeWindow()));
    });
    registry.add("olmbejel", [](const std::vector<Value>& a) { return olm_dialog(a, false); });
    registry.add("olmbejel2", [](const std::vector<Value>& a) { return olm_dialog(a, true); });
    register_beallit_oldal();
}

}  // namespace vexo::online
