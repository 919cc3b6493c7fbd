#pragma once
// Pieces the windows of the lists and returns share.

#include <QApplication>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/value.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

class QBoxLayout;
class QComboBox;
class QWidget;

namespace vexo::taxforms {

// The "&Hónap:" label and the month list ("honap", each month with its number as its data) put
// on `sor`; `nev` gives a month's name.
QComboBox* honap_sor(QWidget* ablak, QBoxLayout* sor, std::string (*nev)(int) = shell::honap);

// The item of `lista` on the grid's current row; nullptr when no row of it is current.
template <class Racs, class T>
const T* aktualis_elem(const Racs* racs, const std::vector<T>& lista) {
    const int r = racs->currentRow();
    return r >= 0 && r < int(lista.size()) ? &lista[size_t(r)] : nullptr;
}

// A list or return the menu opens on the books of the globals: its model opened by `nyit`
// (the globals and the prompter in, the model or the reason out), its window shown modally over
// the active window. A refused opening is told under `ikon` and `cim`, and nothing is shown.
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
