#pragma once
// Helpers of the widget tests: the application object (with Enter moving between the controls,
// as in the program), a window shown and active so that
// focus moves as on screen, a modal dialog driven by the test once it has opened, and the
// controls' warnings caught instead of shown.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "shell/prompter.h"
#include "shell/sajcontrol.h"

namespace vexo::shell::testing {

// The application object every widget needs; made by the first test that asks for it and
// left alive to the end of the process.
inline QApplication& app() {
    static int argc = 1;
    static char name[] = "shell_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        new QApplication(argc, argv);
        enter_to_next_control();  // as the program does
    }
    return *qApp;
}

// While it lives, the controls' warnings go to `prompter` instead of the screen.
struct CaughtWarnings {
    ScriptedPrompter prompter;
    CaughtWarnings() { set_control_prompter(&prompter); }
    ~CaughtWarnings() { set_control_prompter(nullptr); }
    const std::vector<ScriptedPrompter::Shown>& shown() const { return prompter.shown; }
};

inline void show_active(QWidget& w) {
    w.show();
    w.activateWindow();
    (void)QTest::qWaitForWindowActive(&w);
}

// Processes events until `holds`: a test waits for a state, never for a time (the test's own time
// limit stops one whose state never comes).
inline void wait_until(const std::function<bool()>& holds) {
    while (!holds()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// Whether a button of `w`'s window is still pressed: an access key (Alt+letter) presses its
// button and clicks it a moment later, by a timer of the toolkit.
inline bool button_down(QWidget* w) {
    for (QAbstractButton* b : w->window()->findChildren<QAbstractButton*>())
        if (b->isDown()) return true;
    return false;
}

// After an access key typed into `w`: waits until its button has been clicked, and what the
// click left to the event loop (a step it put off to the loop's next turn) has run.
inline void access_key_done(QWidget* w) {
    QPointer<QWidget> window = w->window();
    wait_until([&] { return !window || !button_down(window); });
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Runs `drive` on the next modal dialog as soon as it is open and active, so that its focus
// is where a user's keys would go (on a loaded machine the activation can trail the show; after
// two seconds the drive runs anyway). A dialog that the drive left open is a failure, and is
// closed so that the test goes on: one that stands on top of everything after the drive, with no
// button of it still to be clicked by an access key. A dialog that opens another one by an
// access key (whose click comes a moment later) passes itself as `outer`: the drive waits for
// the next one.
inline void on_modal(std::function<void(QWidget*)> drive, QWidget* outer = nullptr) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, drive, waited, outer] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w == outer) return;
        if (!w->isActiveWindow() && (*waited += 5) < 2000) return;
        timer->stop();
        timer->deleteLater();
        drive(w);
        auto* check = new QTimer;
        check->setInterval(5);
        QPointer<QWidget> dialog = w;
        QObject::connect(check, &QTimer::timeout, [check, dialog] {
            if (dialog && dialog->isVisible() && (QApplication::activeModalWidget() != dialog || button_down(dialog)))
                return;  // a dialog above it, or its access key's click still to come
            check->stop();
            check->deleteLater();
            if (!dialog || !dialog->isVisible()) return;
            ADD_FAILURE() << "the dialog is still open";
            if (auto* d = qobject_cast<QDialog*>(dialog.data())) d->reject();
        });
        check->start();
    });
    timer->start();
}

// The access keys the register's window answers at a moment: of the shown and enabled buttons,
// tabs and field captions; "Alt+x: A and B" for each letter two of them claim (Alt+x then only
// moves the focus between the two and presses neither).
inline std::vector<std::string> ketszer_foglalt(QWidget* f) {
    std::map<QChar, QString> kulcsok;
    std::vector<std::string> ketszer;
    auto vesz = [&](const QString& t) {
        const qsizetype i = t.indexOf('&');
        if (i < 0 || i + 1 >= t.size()) return;
        const QChar k = t[i + 1].toLower();
        if (kulcsok.count(k))
            ketszer.push_back("Alt+" + QString(k).toStdString() + ": " + kulcsok[k].toStdString() + " and " + t.toStdString());
        else
            kulcsok[k] = t;
    };
    for (QAbstractButton* b : f->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled()) vesz(b->text());
    for (QLabel* l : f->findChildren<QLabel*>())
        if (l->buddy() && l->isVisible() && l->isEnabled()) vesz(l->text());
    for (QTabBar* tb : f->findChildren<QTabBar*>())
        if (tb->isVisible())
            for (int i = 0; i < tb->count(); ++i)
                if (tb->isTabEnabled(i)) vesz(tb->tabText(i));
    return ketszer;
}

// The widget of type T and name `name` inside `w`.
template <typename T>
T* child(QWidget* w, const char* name = nullptr) {
    return w->findChild<T*>(name ? QString::fromUtf8(name) : QString());
}

}  // namespace vexo::shell::testing
