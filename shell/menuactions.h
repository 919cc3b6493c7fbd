#pragma once
// What the bars of the main menu do. Most open a form by name; a few run a short
// sequence of their own (the listing and then the re-sort when the books changed, the
// 2009 payroll-list dialogs). Forms that are not part of this version show a notice.

#include <filesystem>
#include <functional>
#include <map>

#include "platform/core/date.h"
#include "platform/core/result.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/mainmenu.h"
#include "shell/prompter.h"

namespace vexo::shell {

struct MenuEnv {
    Globals& g;
    const FormRegistry& forms;
    Prompter& prompter;
    Date today;
    // Actions that need more than opening forms (client and year change, printer set-up,
    // quit, update, NY export, help print, the edit commands): supplied by the program.
    std::map<ActionKind, std::function<void()>> specials;
};

// Runs the action of a bar; returns when the forms it opened have closed.
void run_menu_item(const MenuItem& item, MenuEnv& env);

// Whether the bar opens a form that this version does not have in the year of the row `ev` (its
// form not registered, or none named): the menu shows it greyed, its message line saying so.
bool bar_not_in_version(const MenuItem& item, const years::Ev& ev, const FormRegistry& forms);

// Opens the named form, or shows the notice when this version has no such form.
// Returns whether the form was opened.
bool open_or_notice(MenuEnv& env, std::string_view name, const std::vector<Value>& args = {});

// The updater program to start for "Program frissítése": vexofris2 before vexofriss,
// looked for in the program's own folder only (never in the shared data folder), as a
// program may be started (platform/core/safefile.h): "A frissítőprogram nem található!" when
// neither is there, or what refuses the one there (a link, a file others may change).
Result<std::filesystem::path> find_updater(const std::filesystem::path& program_dir);

}  // namespace vexo::shell
