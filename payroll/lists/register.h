#pragma once
// Registers the forms of the payroll lists and the posting by name.

#include "shell/ablakelemek.h"

namespace vexo::payroll::lists {

void register_list_forms(shell::FormRegistry& registry);

}  // namespace vexo::payroll::lists
