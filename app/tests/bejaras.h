#pragma once
// The walk over every form the program registers, as the menu opens them, on the demo books of
// 2014: the screen of a size, the demo data folder, each form opened and each window it shows
// handed to the test as it first appears (every window it opens on its way too), then closed.
// A form that goes on opening windows is stopped after a number of them: the walk counts, it
// never waits for a clock.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "app/urlapok.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/startup.h"
#include "shell/tests/widgettest.h"
#include "shell/torzs_view.h"
#include "shell/ugyfval.h"

namespace app_tests {

namespace fs = std::filesystem;

// The offscreen platform's screen of the size the user's is.
inline void kepernyo(int szeles, int magas) {
    const fs::path cfg = fs::temp_directory_path() / ("ablakok_screen_" + std::to_string(::getpid()) + ".json");
    std::ofstream(cfg) << R"({"screens": [{"name": "kepernyo", "x": 0, "y": 0, "width": )" << szeles
                       << R"(, "height": )" << magas << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(QString::fromStdString(cfg.string())));
}

// Closes a window the walk met, whatever its own rules for closing are.
inline void bezar(QWidget* w) {
    if (auto* d = qobject_cast<QDialog*>(w)) d->QDialog::done(QDialog::Rejected);
    else w->close();
}

// `f` on the window `w` as it stands and again with every other page of every tab of it brought
// to the front in turn: `f(lap, elotag)` with the page's number for its picture ("0" for the
// window as it stood) and "tab \"<caption>\": " (empty as it stood) to put before what it finds.
inline void lapokon(QWidget* w, const std::function<void(const std::string& lap, const std::string& elotag)>& f) {
    f("0", "");
    for (QTabWidget* t : w->findChildren<QTabWidget*>()) {
        if (t->window() != w || !t->isVisible()) continue;
        const int volt = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            if (i == volt || !t->isTabEnabled(i)) continue;
            t->setCurrentIndex(i);
            QApplication::processEvents();
            f(std::to_string(i), "tab \"" + t->tabText(i).toStdString() + "\": ");
        }
        t->setCurrentIndex(volt);
    }
}

// A register's window in its edit state, as a user enters it by "Módosítás" and by "Új tétel"
// (each where it is enabled): `f(allapot)` in each ("after \"Módosítás\": "), before "Mégsem"
// leaves it. A window the entry opens on its way (a message, a choice) is closed unanswered.
inline void szerkesztve(QWidget* w, const std::function<void(const std::string& allapot)>& f) {
    auto* r = dynamic_cast<vexo::shell::torzskez*>(w);
    if (!r) return;
    QTimer kozben;
    kozben.setInterval(20);
    QObject::connect(&kozben, &QTimer::timeout, [w] {
        QWidget* m = QApplication::activeModalWidget();
        if (m && m != w && m->isVisible()) bezar(m);
    });
    kozben.start();
    for (QPushButton* gomb : {r->modositas_gomb(), r->uj_gomb()}) {
        if (!gomb->isVisible() || !gomb->isEnabled() || !r->isVisible()) continue;
        gomb->click();
        QApplication::processEvents();
        if (!r->model().szerkeszt()) continue;
        f("after \"" + gomb->text().remove('&').toStdString() + "\": ");
        r->megsem();
        QApplication::processEvents();
    }
    kozben.stop();
}

// The demo books, as scripts/run makes them, with client DEMO and 2014 chosen and every form
// registered; the controls' messages and every question go to `csendes`.
class DemoKonyvek {
public:
    DemoKonyvek() {
        was_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("ablakok_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const std::string demo = std::string(LEDVORA_BINARY_DIR) + "/app/vexo-demo";
        if (std::system(("cd '" + dir_.string() + "' && '" + demo + "' > /dev/null").c_str()) != 0) {
            hiba_ = "the demo books could not be made";
            return;
        }
        auto data = vexo::shell::enter_data_folder(dir_, fs::path(LEDVORA_SOURCE_DIR) / "data" / "tables");
        if (!data.ok()) {
            hiba_ = data.error().message;
            return;
        }
        vexo::shell::set_control_prompter(&csendes);
        vexo::shell::Globals& g = vexo::shell::globals();
        vexo::shell::SelectionEnv env{g, csendes, {}, {}, 2014};
        if (auto st = vexo::shell::choose_client(env, "DEMO"); !st.ok() || g.kev != "2014") {
            hiba_ = "client DEMO in 2014 not chosen";
            return;
        }
        vexo::app::register_all_forms(vexo::shell::forms());
    }
    ~DemoKonyvek() {
        vexo::shell::set_control_prompter(nullptr);
        fs::current_path(was_);
        fs::remove_all(dir_);
    }
    // Empty when the books are there.
    const std::string& hiba() const { return hiba_; }

    vexo::shell::ScriptedPrompter csendes;

private:
    fs::path dir_, was_;
    std::string hiba_;
};

// Every registered form (or the one LEDVORA_ABLAK names) opened in turn: `ablakon(nev, w)` on
// each window of the program's own it shows, the first time it appears, then the window is
// closed (the toolkit's message boxes and progress windows are closed unwalked). A form that
// opened more than `legfeljebb` windows, or a window still there after as many closings, is
// stopped: its windows are hidden unwalked, and `nem_zarult(nev)` is told. Gives the number of windows walked.
inline int minden_urlap(const std::function<void(const std::string& nev, QWidget* w)>& ablakon,
                        const std::function<void(const std::string& nev)>& nem_zarult, int legfeljebb = 200) {
    int megnyitott = 0;
    for (const std::string& nev : vexo::shell::forms().names()) {
        if (const char* csak = std::getenv("LEDVORA_ABLAK"); csak && nev != csak) continue;
        std::set<QWidget*> latott, jarva;
        std::map<QWidget*, int> zarva;   // the closings tried on each window
        std::map<QWidget*, int> varva;  // the turns a window was seen before it was walked
        int ablakok = 0;
        bool tul_sok = false;
        QTimer figyelo;
        figyelo.setInterval(20);
        QObject::connect(&figyelo, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) w = QApplication::activeWindow();
            if (!w || !w->isVisible() || jarva.count(w)) return;  // being walked: it is closed after
            if (tul_sok) {
                w->hide();
                return;
            }
            // The toolkit's message boxes and progress windows lay themselves out.
            const bool sajat = !w->inherits("QMessageBox") && !w->inherits("QProgressDialog") && !w->inherits("QInputDialog");
            if (sajat && !latott.count(w)) {
                // Walked as the user meets it: once the event loop has had a turn since it
                // appeared (a run it starts on showing has begun), and not while it is disabled
                // inside such a run (its progress turns the event loop, and this timer with it).
                int& v = varva[w];
                if (++v < 2 || (!w->isEnabled() && v < 1000)) return;
                QCoreApplication::sendPostedEvents();  // what its last change queued
                latott.insert(w);
                ++megnyitott;
                if (++ablakok > legfeljebb) {
                    tul_sok = true;
                    w->hide();
                    return;
                }
                jarva.insert(w);
                ablakon(nev, w);
                jarva.erase(w);
            }
            // A window that stays after many closings is one that does not close.
            if (++zarva[w] > legfeljebb) {
                tul_sok = true;
                w->hide();
                return;
            }
            bezar(w);
        });
        figyelo.start();
        (void)vexo::shell::forms().open(nev);
        figyelo.stop();
        if (tul_sok) nem_zarult(nev);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow() && qobject_cast<QDialog*>(w)) bezar(w);
    }
    return megnyitott;
}

}  // namespace app_tests
