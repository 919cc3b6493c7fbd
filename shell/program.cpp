#include "shell/program.h"

#include <map>

#include <QAbstractButton>
#include <QAction>
#include <QDateTime>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/report/print.h"
#include "platform/swap/swap.h"
#include "platform/table/unit.h"
#include "platform/tableexpr/tableexpr.h"
#include "shell/beallit_view.h"
#include "shell/exprfunctions.h"
#include "shell/figyelmeztet.h"
#include "shell/helpers.h"
#include "shell/helpprint.h"
#include "shell/listak.h"
#include "shell/lockholder.h"
#include "shell/langid.h"
#include "shell/mainmenu_view.h"
#include "shell/mainwindow.h"
#include "shell/nyexport.h"
#include "shell/rovbovit.h"
#include "shell/filedialog.h"
#include "shell/menuactions.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/shipped.h"
#include "shell/startup.h"
#include "shell/ugyfval_view.h"
#include "shell/uzenet.h"

namespace vexo::shell {

namespace {

// What a dialog says, for the record of an automatic test run: its title and its texts.
std::string dialog_text(QWidget* w) {
    std::string out = ss(w->windowTitle());
    for (auto* l : w->findChildren<QLabel*>())
        if (!l->text().isEmpty() && l->isVisible()) out += " | " + ss(l->text());
    for (auto* t : w->findChildren<QPlainTextEdit*>()) out += " | " + ss(t->toPlainText());
    std::replace(out.begin(), out.end(), '\n', ' ');
    return out;
}

// In an automatic test run every modal dialog is answered with its default button, and
// printed; a dialog whose title is in LEDVORA_AUTOTEST_ESC is cancelled as Esc does.
void answer_dialogs_by_default(QTimer& timer) {
    QObject::connect(&timer, &QTimer::timeout, [] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        // A form that stays open after its default button (one that works until "Kilépés")
        // is closed as Esc does the second time it comes up.
        static QPointer<QWidget> answered;
        if (w == answered) {
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            return;
        }
        answered = w;
        std::printf("dialog: %s\n", dialog_text(w).c_str());
        std::fflush(stdout);
        const char* esc = std::getenv("LEDVORA_AUTOTEST_ESC");
        if (auto* d = qobject_cast<QDialog*>(w); d && esc && ss(d->windowTitle()) == esc) {
            d->reject();
            return;
        }
        // The click is queued: a dialog that the button opens is then answered in its turn.
        for (auto* b : w->findChildren<QPushButton*>())
            if (b->isDefault() && b->isEnabled()) {
                QMetaObject::invokeMethod(b, &QPushButton::click, Qt::QueuedConnection);
                return;
            }
        if (auto* d = qobject_cast<QDialog*>(w)) d->accept();
    });
    timer.start(50);
}

void wait_window(const std::string& text) {
    if (text.empty()) uzenetki();
    else uzenetbe(text, "Adatállományok bővítése");
}

// The words of Qt's own dialogs that its Hungarian translation leaves in English (the file
// dialog's type column); asked before that translation, the rest goes on to it.
class HianyzoForditas : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        static const std::map<std::pair<std::string, std::string>, const char*> szavak = {
            {{"QAbstractFileIconProvider", "Folder"}, "Mappa"},
            {{"QAbstractFileIconProvider", "Drive"}, "Meghajtó"},
            {{"QAbstractFileIconProvider", "File"}, "Fájl"},
            {{"QFileSystemModel", "Folder"}, "Mappa"},
        };
        auto it = szavak.find({context ? context : "", source ? source : ""});
        return it == szavak.end() ? QString() : QString::fromUtf8(it->second);
    }
};

}  // namespace

bool install_qt_hungarian(QCoreApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    file_dialog_dates_in_locale();
    auto* qt = new QTranslator(&app);
    if (!qt->load(QLocale(QLocale::Hungarian), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    if (!QCoreApplication::installTranslator(qt)) return false;
    QCoreApplication::installTranslator(new HianyzoForditas(&app));
    return true;
}

int run_program(int argc, char** argv, const ProgramParts& parts) {
    // A file grown past the user's file size limit (ulimit -f) is a full disk to us: the write
    // fails with EFBIG and is told as the full disk is, instead of the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    const bool hungarian_qt = install_qt_hungarian(app);
    // A lock's note names the form as its user sees it: the window the user works in.
    set_lock_caption_source([] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) w = QApplication::activeWindow();
        return w ? ss(w->windowTitle()) : std::string();
    });
    const bool autotest = std::getenv("LEDVORA_AUTOTEST") != nullptr;
    QTimer answering;
    if (autotest) answer_dialogs_by_default(answering);

    Globals& g = globals();
    g.aktprgver = verkonvert(parts.file_version.substr(0, 5));

    std::vector<std::string> repaired;
    auto data = enter_data_folder(std::filesystem::current_path(),
                                  shipped_tables_dir(ss(QCoreApplication::applicationDirPath())), g.aktprgver, &repaired);
    if (!data) {
        QMessageBox::critical(nullptr, qs(kCimHiba), qs(data.error().message));
        return 1;
    }

    MainWindow window;
    window.setWindowTitle(qs("Ledvora " + g.aktprgver));
    // The user's own settings (the window's size), outside the shared data folder.
    QSettings own(QStringLiteral("Ledvora"), QStringLiteral("vexo"));
    window.open_window(own);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] { window.remember_size(own); });
    fit_windows_to_screen();  // after the centring below: filters run last installed first
    centre_new_windows_on(&window);
    enter_to_next_control();
    read_only_look();
    cimlap::show_for(qs(parts.file_version), autotest ? 0 : 3000);

    QtPrompter prompter(&window);
    set_control_prompter(&prompter);
    // No printer: the user may look at the preview or keep a PDF file instead.
    report::set_no_printer([](const std::string& reason, std::string_view report, const report::PrintJob& job) {
        QtFileDialog files(job.parent);
        return nyomtato_helyett(control_prompter(), files, reason, report, job);
    });
    // Each print takes its own time for its stamp.
    report::set_stamp_source([] {
        const QDateTime t = QDateTime::currentDateTime();
        auto d = Date::from_ymd(t.date().year(), t.date().month(), t.date().day());
        auto now = d ? DateTime::from_parts(*d, t.time().hour(), t.time().minute(), t.time().second()) : std::nullopt;
        return nyomtatasi_belyegzo(globals(), now.value_or(DateTime()));
    });
    if (parts.register_forms) parts.register_forms(forms());
    tableexpr::install_expression_keys(&shell_functions());

    auto set_caption = [&](const std::string& c) { window.setWindowTitle(qs(c)); };
    SelectionEnv selection{g, prompter, set_caption, {}, today().year()};
    selection.choose_year = [&](bool can_cancel) { kevval::run(can_cancel, selection, &window); };

    if (std::string notice = repaired_tables_notice(repaired); !notice.empty())
        prompter.message(Ikon::Informacio, kCimProgram, notice);

    StartupEnv env{g, prompter, GetWinUserDefaultLangID(), set_caption, wait_window,
                   [&](const std::string& title, const std::string& text) { figyelmeztet::run(title, text, &window); },
                   [&](bool from_menu) { return ugyfval::run(from_menu, selection, &window); },
                   [&] { (void)rovbovit(std::filesystem::current_path(), prompter, wait_window); }};
    env.promocio = [] { forms().open("promocio"); };
    auto started = run_startup(env);
    if (!started) {
        QMessageBox::critical(&window, qs(kCimHiba), qs(started.error().message));
        return 1;
    }
    if (parts.after_startup) parts.after_startup(prompter);
    // A save left half-written that another user's lock keeps from being put back names that
    // user as the lock notes know them.
    table::set_lock_holder_namer([data = std::filesystem::current_path()](const std::string& path, uint32_t recno) {
        LockNotes notes(data, "");
        auto note = notes.note_of_held(path, recno);
        return note ? holder_text(note) : std::string();
    });
    // A table another user holds is named by its client's books, not by the path of its folder.
    swap::set_folder_namer([](const std::filesystem::path& folder) { return konyveles_megnevezes(folder); });
    // Saves left half-written in a company-year folder, found when its tables open later.
    table::set_unit_notice_handler([&prompter](const std::string& text) { prompter.message(Ikon::Figyelmeztetes, kCimFigyelem, text); });
    const CollationKind collation = started->collation;
    g.collation = collation;
    window.show_background(started->background);
    beallit::set_hatterkep_kapcsolo([&](bool on) { window.show_background(on); });

    auto books = [&] {
        if (auto st = ensure_company_year(g, collation, prompter, false, wait_window); !st.ok())
            prompter.message(Ikon::Hiba, kCimHiba, st.error().message);
    };
    MenuEnv menu{g, forms(), prompter, today(), edit_commands()};
    for (auto& [kind, action] : parts.specials) menu.specials[kind] = action;
    menu.specials[ActionKind::ClientChange] = [&] {
        if (ugyfval::run(true, selection, &window)) books();
    };
    menu.specials[ActionKind::YearChange] = [&] {
        if (kevval::run(true, selection, &window)) books();
    };
    // The printer chosen here serves every later print of this run.
    menu.specials[ActionKind::PrinterSetup] = [&] { (void)report::printer_settings(&window); };
    menu.specials[ActionKind::Quit] = [] { QApplication::exit(0); };
    menu.specials[ActionKind::HelpPrint] = [&] { help_print(g, prompter, &window); };
    QtFileDialog files(&window);
    menu.specials[ActionKind::NyExport] = [&] { (void)nyexport(g, std::filesystem::current_path(), files, prompter); };
    menu.specials[ActionKind::Update] = [&] {
        auto updater = find_updater(ss(QCoreApplication::applicationDirPath()));
        if (!updater) {
            prompter.message(Ikon::Figyelmeztetes, "HIBA", updater.error().message);
            return;
        }
        if (QProcess::startDetached(qs(updater->string()), {})) QApplication::exit(0);
    };
    MainMenuView view(&window, g, [&](const MenuItem& item) {
        menu.today = today();
        run_menu_item(item, menu);
    });
    view.set_not_in_version([&](const MenuItem& item) { return bar_not_in_version(item, g.evsor(), forms()); });

    if (started->program_newer && forms().has("bovito")) forms().open("bovito");
    if (autotest) {
        answering.stop();
        QTimer::singleShot(0, [&] {
            std::string pads;
            for (QAction* a : window.menuBar()->actions()) pads += (pads.empty() ? "" : "|") + ss(a->text().remove('&'));
            std::string off;
            for (const MenuItem& pad : main_menu())
                for (const MenuItem& bar : pad.children)
                    if (!bar.separator && bar.is_disabled(g)) off += (off.empty() ? "" : "|") + bar.prompt;
            std::printf("caption: %s\nmenu: %s\nclient: %s\nbooks: %s\ndisabled: %s\nqt: %s\n",
                        ss(window.windowTitle()).c_str(), pads.c_str(), g.has_client() ? g.aktazon->c_str() : "-",
                        g.has_books() ? g.ktar.c_str() : "-", off.c_str(),
                        hungarian_qt ? ss(QCoreApplication::translate("QFileDialog", "Save As")).c_str() : "-");
            std::fflush(stdout);
            QApplication::exit(0);
        });
    }
    return app.exec();
}

}  // namespace vexo::shell
