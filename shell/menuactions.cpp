#include "shell/menuactions.h"

#include "platform/core/safefile.h"
#include "platform/table/unit.h"
#include "shell/rendezjel.h"

namespace vexo::shell {

namespace {

void open_form_of(MenuEnv& env, const std::string& name) {
    if (name.empty()) {
        env.prompter.message(Ikon::Informacio, kCimFigyelem, kNotAvailable);
        return;
    }
    open_or_notice(env, name);
}

// "Bérlisták": the list opens at once, or in a year that asks (2009) after the month and how
// the previous month's contributions were paid.
void payroll_lists(MenuEnv& env, const years::Ev& ev) {
    if (!ev.berlista_honappal) {
        open_or_notice(env, "berlist2");
        return;
    }
    env.g.honapatad = env.today.add_days(-15).month();
    env.g.befizstatusz = 1;
    if (!open_or_notice(env, "honapbekerbertik") || env.g.honapatad == 0) return;
    if (env.g.befizstatusz == 3 && !open_or_notice(env, "berlistseged")) return;
    if (env.g.befizstatusz == 0) return;
    open_or_notice(env, "berlist9");
}

}  // namespace

bool bar_not_in_version(const MenuItem& item, const years::Ev& ev, const FormRegistry& forms) {
    switch (item.action) {
        case ActionKind::Form:
        case ActionKind::YearForm:
        case ActionKind::EmployeeRegister:
        case ActionKind::MonthlyDecl:
        case ActionKind::ProducerDecl: {
            const std::string name = bar_form(item, ev);
            return name.empty() || !forms.has(name);
        }
        default: return false;
    }
}

bool open_or_notice(MenuEnv& env, std::string_view name, const std::vector<Value>& args) {
    if (env.forms.open(name, args)) return true;
    env.prompter.message(Ikon::Informacio, kCimFigyelem, kNotAvailable);
    return false;
}

namespace {

void run_action(const MenuItem& item, MenuEnv& env) {
    // The books' year's row, found once: every per-year choice of the bar reads it.
    const years::Ev& ev = env.g.evsor();
    switch (item.action) {
        case ActionKind::None:
        case ActionKind::Submenu:
            return;
        case ActionKind::Form:
            open_or_notice(env, item.form, item.args);
            return;
        case ActionKind::YearForm:
            open_form_of(env, year_form(item.year_bar, ev));
            return;
        case ActionKind::EmployeeRegister:
            env.g.aktalknev.clear();
            open_form_of(env, year_form(YearBar::Alkalmazott, ev));
            return;
        case ActionKind::MonthlyDecl:
            open_or_notice(env, monthly_declaration_form(ev, false));
            return;
        case ActionKind::ProducerDecl:
            open_or_notice(env, monthly_declaration_form(ev, true));
            return;
        case ActionKind::CashBookList:
            env.g.modositott = false;
            // Also while an earlier writer left the re-sort undone (another user held the books).
            if (open_or_notice(env, "vexokeper") && (env.g.modositott || rendezes_kell(env.g.ktar)))
                open_or_notice(env, "rendez");
            return;
        case ActionKind::UnpaidInvoices:
            env.g.reghiba = false;
            env.g.bizkeres = 0;
            if (open_or_notice(env, "szlalike", {Value(false)}) && (env.g.reghiba || rendezes_kell(env.g.ktar)))
                open_or_notice(env, "rendez");
            return;
        case ActionKind::ReceiptBooks:
            if (open_or_notice(env, "nyugtale")) open_or_notice(env, "rendez");
            return;
        case ActionKind::PayrollLists:
            payroll_lists(env, ev);
            return;
        default: {
            auto it = env.specials.find(item.action);
            if (it != env.specials.end() && it->second) it->second();
            else env.prompter.message(Ikon::Informacio, kCimFigyelem, kNotAvailable);
            return;
        }
    }
}

}  // namespace

void run_menu_item(const MenuItem& item, MenuEnv& env) {
    if (item.separator || menu_item_disabled(item, env.g)) return;
    run_action(item, env);
    // What the forms' openings found of other users' broken-off saves and could not put back (a
    // damaged journal set aside, a unit this user may not write) is told as the bar ends.
    for (auto& notice : table::take_unit_notices()) env.prompter.message(Ikon::Figyelmeztetes, kCimFigyelem, notice);
}

Result<std::filesystem::path> find_updater(const std::filesystem::path& program_dir) {
    for (const char* name : {"vexofris2", "vexofriss"}) {
        for (const char* ext : {".exe", ""}) {
            std::filesystem::path p = program_dir / (std::string(name) + ext);
            if (safe::kind_of(p.string()) == safe::Kind::Missing) continue;
            auto start = safe::program_to_start(p.string());
            if (!start) return start.error();
            return std::filesystem::path(*start);
        }
    }
    return Error(ErrorKind::NotFound, "A frissítőprogram nem található!");
}

}  // namespace vexo::shell
