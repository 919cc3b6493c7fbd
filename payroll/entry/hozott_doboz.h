#pragma once
// The box of an amount of the pay brought forward (berbhoz.h) and of the hand entry (berbevit.h):
// the shell's number box over the model's field, read as every number box reads a typed number
// (a decimal or a letter refused with a message as the box is left, never made into another
// number); the model hears each key that leaves a number, so that the totals follow it, and
// `mutat(kiveve)` shows the other boxes again.

#include <string>

#include "payroll/entry/hozott.h"
#include "shell/sajtextbox.h"

namespace vexo::payroll::entry {

template <class Model, class Mutat>
shell::sajtextbox* hozott_doboz(QWidget* parent, Model& m, const std::string& mezo, int jegyek, Mutat mutat) {
    auto* box = shell::number_box(parent, maszk_of(jegyek), [&m, mezo] { return Value(m.ertek(mezo)); },
                                  [&m, mezo, mutat](const Decimal& d) {
                                      (void)m.beir(mezo, d);  // refused: the model said why
                                      mutat(std::string());
                                      return Status();
                                  });
    box->setFormat("");
    box->setObjectName(shell::qs(mezo));
    box->setOnTyped([&m, mezo, mutat](const Value& v) {
        if (m.beir(mezo, v.as_decimal())) mutat(mezo);
    });
    return box;
}

}  // namespace vexo::payroll::entry
