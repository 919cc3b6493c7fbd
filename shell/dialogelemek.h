#pragma once
// Small pieces the dialogs are built of: a push button that Enter presses (the dialog's default)
// or one it never presses, the row that lines the closing buttons up at the window's right edge,
// a label in bold, and the telling of a step that failed.
//
//     mentes_ = nyomogomb(QStringLiteral("&Mentés"), this, true);
//     megsem_ = nyomogomb(QStringLiteral("M&égsem"), this);
//     all->addLayout(gombsor_jobbra({mentes_, megsem_}));

#include <QString>
#include <initializer_list>

#include "shell/prompter.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace vexo::shell {

// A push button of `parent`: with `alap` the dialog's default button, else one that Enter does not
// press while it has the focus.
QPushButton* nyomogomb(const QString& felirat, QWidget* parent, bool alap = false);

// A button of a form's row of buttons with its object name (for the tests) and its tip; as
// nyomogomb, the default button with `alap`.
QPushButton* nevesitett_gomb(QWidget* parent, const char* nev, const QString& felirat, const QString& tipp = {},
                             bool alap = false);

// A row of the given controls after a stretch, so that they stand at the right edge.
QHBoxLayout* gombsor_jobbra(std::initializer_list<QWidget*> gombok);

// A label of `parent` in the bold of its font, `nagyitas` times its size.
QLabel* felkover_cimke(const QString& szoveg, QWidget* parent, double nagyitas = 1.0);

// Whether `r` (a model opened, rows copied, a file written) succeeded; a failure is told through
// `p` ("HIBA!" and its reason), and the caller goes no further.
//
//     auto m = Bernapt::open(folder, kev);
//     if (!sikerult(m, control_prompter())) return;
template <class R>
bool sikerult(const R& r, Prompter& p) {
    if (r) return true;
    p.message(Ikon::Hiba, "HIBA!", r.error().message);
    return false;
}

}  // namespace vexo::shell
