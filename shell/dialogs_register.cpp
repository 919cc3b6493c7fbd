#include "shell/dialogs_register.h"

#include <QApplication>
#include <QMainWindow>
#include <filesystem>

#include "shell/beallit_view.h"
#include "shell/formregistry.h"
#include "shell/frissit_view.h"
#include "shell/globals.h"
#include "shell/hatosagi.h"
#include "shell/helpform.h"
#include "shell/kodkiv_view.h"
#include "shell/mdfbetolt_view.h"
#include "shell/nevjegy.h"
#include "shell/nyexport.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

namespace vexo::shell {

namespace {

// The caller of a form: the dialog in front, else the active window, else the main window.
QWidget* active() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    if (QWidget* w = QApplication::activeWindow()) return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) return w;
    return nullptr;
}

Value feorkiv08_sajat() {
    globals().n1 = kNincsKod;
    auto feor = table::Cursor::open((std::filesystem::current_path() / "feor.dbf").string(), table::OpenMode::ReadOnly);
    if (!feor) {
        control_prompter().message(Ikon::Hiba, kCimHiba, feor.error().message);
        return Value(globals().n1);
    }
    return feorkiv08::run(*feor, active());
}

}  // namespace

void register_shell_dialogs(FormRegistry& registry) {
    // The main menu's "NY", on the books of whatever year.
    hatosagi_export_bejegyez("Főmenü", [](const std::filesystem::path&) -> Result<std::vector<HatosagiExport>> {
        return std::vector<HatosagiExport>{{"NY", 0, [](ExportFuttatas& f) {
                                                f.nyitva();
                                                return nyexport(f.g, f.adatmappa, f.dialog, f.prompter);
                                            }}};
    });
    auto nothing = [](void (*run)(QWidget*)) {
        return [run](const std::vector<Value>&) {
            run(active());
            return Value();
        };
    };
    registry.add("beallit", nothing(&beallit::run));
    registry.add("helpform", nothing(&helpform::run));
    registry.add("névjegy", nothing(&nevjegy::run));
    // What start-up shows a data folder the first time a newer program opens it: the about box
    // with the program's version.
    registry.add("promocio", nothing(&nevjegy::run));
    registry.add("frissit", nothing(&frissit::open));
    registry.add(kMdfUrlap, nothing(&mdfbetolt::run));
    for (const KodkivLeiras& l : kodkivok())
        registry.add(l.nev, [&l](const std::vector<Value>& a) {
            return kodkiv::run(l, active(), !a.empty() && a[0].is_text() ? a[0].text() : std::string());
        });
    registry.add("feorkiv08", [](const std::vector<Value>&) { return feorkiv08_sajat(); });
}

}  // namespace vexo::shell
