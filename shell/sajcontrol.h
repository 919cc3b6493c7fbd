#pragma once
// What the input controls of the class library share: the background that changes with the
// focus, the form that scrolls to keep the focused field in view, the entry written to the
// control source when the user leaves a field, and the few conversions between our types
// and Qt's.

#include <QColor>
#include <QPalette>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/date.h"

class QKeyEvent;
class QLabel;
class QPushButton;
class QWidget;

namespace vexo::shell {

class Prompter;

inline QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string ss(const QString& s) { return s.toUtf8().toStdString(); }
// A colour given as red + 256 * green + 65536 * blue.
QColor fox_color(int rgb);
// Today's date by the computer's clock.
Date today();
// A button of a form: no auto-default (Enter presses it only where it is the default), `nev`
// its name for the tests, `tipp` its tooltip (none where null or empty).
QPushButton* gomb(QWidget* parent, const QString& felirat, const char* nev = nullptr, const char* tipp = nullptr);
// A label in bold, its font `scale` times the window's.
QLabel* bold_label(const QString& text, QWidget* parent, qreal scale = 1.0);
// The heading inside a form: bold, a size larger, centred.
QLabel* heading_label(const QString& text, QWidget* parent);
// A notice that stays in a window while what it says holds (a summary without its template):
// bold dark red, wrapped; hidden while the text is empty.
QLabel* notice_label(std::string_view text, QWidget* parent);

// The focus colouring: while `hattervalt` is on, the background is `hatterszinbe` while the
// control has the focus and `hatterszinki` otherwise.
class FocusColoured {
public:
    explicit FocusColoured(bool hattervalt);
    virtual ~FocusColoured() = default;

    bool hattervalt() const { return hattervalt_; }
    void setHattervalt(bool on) { hattervalt_ = on; }
    QColor hatterszinbe() const { return in_; }
    void setHatterszinbe(const QColor& c) { in_ = c; }
    QColor hatterszinki() const { return out_; }
    void setHatterszinki(const QColor& c) { out_ = c; }

protected:
    // Gives `w` the colour for the focus state, when the colouring is on.
    void colour(QWidget* w, bool focused, QPalette::ColorRole role = QPalette::Base) const;

private:
    bool hattervalt_;
    QColor in_, out_;
};

// Scrolls the scroll area that holds `w` so that `w` stays `offset` pixels inside its view.
void scroll_into_view(QWidget* w, int offset);

// A control whose entry is written to its control source when the user leaves it.
class Committable {
public:
    virtual ~Committable() = default;
    // Writes the entry; false (after telling the user why) when it was refused.
    virtual bool commit() = 0;
};

// Writes the entry of the control that has the focus in `window`, as leaving it would; a
// form calls it before it saves on a key (Enter on the default button moves no focus).
bool commit_focused(QWidget* window);
// Whether what the user typed into `window` may be dropped (Esc, the close box): the entry of the
// box the user stands in counts as typed (one refused counts as a change); with nothing changed
// (`changed` false after that entry) it may, otherwise only when the user says so to "Elveti a
// módosításokat?", No the default.
bool dropping_allowed(QWidget* window, Prompter& p, const std::function<bool()>& changed);

// The message boxes in which the controls give their warnings: on screen, unless a test put
// scripted ones in place (nullptr puts the screen back).
Prompter& control_prompter();
void set_control_prompter(Prompter* prompter);

// A control refused what the user typed: a beep, and the hint beside the control and on the
// status line of the main window.
void show_refusal(QWidget* control, const QString& hint);

// Whether a focus loss is the user leaving the control for another one of its window (and
// not a message box or another window taking the focus away for a while).
bool leaves_control(QWidget* w, Qt::FocusReason reason);

// Enter (the main key or the keypad's) in an input control of a form moves on to the next
// control, as Tab does: a text box, a drop-down list (while its list is closed), a check box, an
// option button, a spin box. Saving is the save button and its key, never Enter in a box. Enter
// still presses a button, chooses in a list or a grid, ends a line in a multi-line box, and
// presses the default button from a search box (`kereso_doboz`) and in a dialog that asks for one
// choice (`enter_valaszt`). Installed once for the application by the program and the window
// tests.
void enter_to_next_control();
// Whether `e` is Enter with no modifier but the keypad's.
bool enter_key(const QKeyEvent* e);
// A search box: Enter in it presses its dialog's default button ("Kiválaszt", "Számfejtés").
void kereso_doboz(QWidget* box);
// A dialog that asks for one choice (a client, a year): Enter in any of its controls presses its
// default button.
void enter_valaszt(QWidget* dialog);

}  // namespace vexo::shell
