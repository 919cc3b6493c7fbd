#pragma once
// What the cash book's windows share: a failure told to the user, the model of a form that
// could not be opened, and the rows of a grid over the items of the books that are not in
// the cash book (sequence number 0).
//
//     auto m = Eredmeny::nyit(g.hova, data);
//     if (!megnyitva(m)) return;  // the user was told why
//     eredmeny form(*m, parent);

#include <string_view>

#include "platform/core/result.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

class QLabel;
class QWidget;

namespace vexo::shell {
class KimutatasRacs;
}  // namespace vexo::shell

namespace vexo::cashbook {

// Tells the user why `st` failed, in a message box with the error icon; a step the user
// cancelled tells nothing.
void hibat_mutat(const Status& st, shell::Prompter& p, std::string_view cim = shell::kCimHiba);
inline void hibat_mutat(const Status& st) { hibat_mutat(st, shell::control_prompter()); }

// Whether the model `m` opened; when it did not, the user is told why under `cim`.
template <class T>
bool megnyitva(const Result<T>& m, shell::Prompter& p = shell::control_prompter(),
               std::string_view cim = shell::kCimHiba) {
    if (m) return true;
    p.message(shell::Ikon::Hiba, cim, m.error().message);
    return false;
}

// Opens the modal window `Ablak` over the model that `modell(p)` makes (a result holding a
// pointer), whose messages go to a prompter over `parent`; when the model cannot be made,
// tells why under `cim`.
template <class Ablak, class Keszito>
void modell_ablak(QWidget* parent, std::string_view cim, Keszito modell) {
    shell::QtPrompter p(parent);
    auto m = modell(p);
    if (!megnyitva(m, p, cim)) return;
    Ablak w(**m, parent);
    w.exec();
}

// The caption of a control: its access key moves to `buddy` (none without one).
QLabel* cimke(const char* szoveg, QWidget* buddy, QWidget* parent);

// The grid's rows whose `sorszam` is 0, the items not in the cash book (an unpaid invoice),
// are drawn in blue italics.
void szamozatlan_kek_dolt(shell::KimutatasRacs& racs);

}  // namespace vexo::cashbook
