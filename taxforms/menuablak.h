#pragma once
// A list or return the menu opens on the books of the globals: its model opened by `nyit`
// (the globals and the prompter in, the model or the reason out), its window shown modally over
// the active window. A refused opening is told under `ikon` and `cim`, and nothing is shown.

#include <QApplication>
#include <utility>

#include "platform/core/value.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

namespace vexo::taxforms {

template <class Ablak, class Nyit, class... Tovabbi>
Value menubol_ablakban(shell::Ikon ikon, const char* cim, Nyit&& nyit, Tovabbi&&... tovabbi) {
    shell::Prompter& p = shell::control_prompter();
    auto m = nyit(shell::globals(), p);
    if (!m) {
        p.message(ikon, cim, m.error().message);
        return Value();
    }
    Ablak w(std::move(*m), std::forward<Tovabbi>(tovabbi)..., QApplication::activeWindow());
    w.exec();
    return Value();
}

}  // namespace vexo::taxforms
