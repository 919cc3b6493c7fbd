#pragma once
// The windows of the employee multi-select (payrollcore/employees/alknykij.h: its model and ticks)
// and its opening by name.

#include <vector>

#include "payrollcore/employees/alknykij.h"
#include "shell/formregistry.h"
#include "shell/globals.h"

class QWidget;

namespace vexo::payroll {

struct alknykij {
    // The dialog over the rows; `peldanyszam` shown when `g.kellpeldanyszam`. True after "Tovább".
    static bool run(const std::vector<AlkSor>& sorok, Kijeloles& kij, shell::Globals& g, QWidget* parent = nullptr,
                    const AlknykijMod& mod = {});
};

// `alknykij41`: the multi-select with the record kind and the old-FEOR tick below the grid, both
// written into `v` on "Tovább". True after "Tovább".
struct alknykij41 {
    static bool run(const std::vector<AlkSor>& sorok, Kijeloles& kij, shell::Globals& g, T1041Valasztas& v,
                    QWidget* parent = nullptr);
};

// "alknykij" by name: over the current books' employees (all of them), into
// munkamenet_kijeloles(); it also sets the window the forms below the registers open
// (alknykij_ablak_bejegyez).
void register_alknykij(shell::FormRegistry& registry);

}  // namespace vexo::payroll
