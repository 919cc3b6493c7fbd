#pragma once
// What the asset windows share: their buttons (no auto-default, a name for the tests, a
// tooltip), F2 in a box running its picker, and the read-only grid of a list.

#include <functional>
#include <string>

#include "shell/sajcontrol.h"

class QObject;
class QPushButton;
class QTableView;
class QWidget;

namespace vexo::shell {
class GridModel;
}

namespace vexo::assets {

using shell::gomb;
// F2 in `doboz` runs `valaszt` (the picker of its field).
void f2_valaszt(QWidget* doboz, std::function<void()> valaszt);
// A grid that only shows the model's rows, whole rows selected, one at a time.
QTableView* olvaso_racs(QWidget* parent, shell::GridModel& model, const char* nev);

}  // namespace vexo::assets
