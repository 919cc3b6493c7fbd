#pragma once
// The desktop program around the start-up: the windows, the dialogs the start-up opens,
// the main menu and the event loop. app/vexo.cpp adds the forms of the subsystems.

#include <functional>
#include <map>
#include <string>

#include "shell/formregistry.h"
#include "shell/mainmenu.h"
#include "shell/prompter.h"

class QCoreApplication;

namespace vexo::shell {

struct ProgramParts {
    std::string file_version;  // the program file's version, "22.10.0.1"
    // Each subsystem registers its forms here.
    std::function<void(FormRegistry&)> register_forms;
    // Steps of the subsystems once start-up has entered the data folder and chosen the client,
    // before the main menu (taking secrets out of older tables into the store).
    std::function<void(Prompter&)> after_startup;
    // Menu actions that other parts of the program supply (the help print).
    std::map<ActionKind, std::function<void()>> specials;
};

// Qt's own texts (the printer set-up, the file dialogs and their overwrite question, the
// preview's tool tips, the edit menus of the text boxes) in Hungarian: Qt's translation
// qtbase_hu from its translations folder, and Hungarian as Qt's default locale, which the file
// dialogs' dates follow too (`file_dialog_dates_in_locale`). False when the translation is not
// installed (the texts then stay English).
bool install_qt_hungarian(QCoreApplication& app);

// Runs the program; returns its exit code. With LEDVORA_AUTOTEST set in the environment the
// splash is skipped, every dialog of the start-up is answered with its default button, and
// once the main menu is installed the caption and the pads are printed and the program ends.
int run_program(int argc, char** argv, const ProgramParts& parts);

}  // namespace vexo::shell
