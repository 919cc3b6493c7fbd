// Entry point of the desktop program: the shell with the forms of every subsystem.
#include <QApplication>

#include "app/urlapok.h"
#include "masterdata/masterdata.h"
#include "payrollcore/codes/startup.h"
#include "shell/helpform.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    vexo::shell::ProgramParts parts;
    parts.file_version = LEDVORA_FILE_VERSION;
    parts.register_forms = [](vexo::shell::FormRegistry& registry) {
        vexo::app::register_all_forms(registry);
        vexo::shell::install_help_key(*qApp);  // F1 in every window opens the help
    };
    parts.after_startup = [](vexo::shell::Prompter& prompter) {
        vexo::masterdata::after_startup(prompter);
        vexo::payroll::codes_after_startup(".", prompter);
    };
    return vexo::shell::run_program(argc, argv, parts);
}
