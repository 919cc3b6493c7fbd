#pragma once
// Puts the returns on the monthly payroll summary's buttons (the KIVA returns of 2019 to 2022,
// the vocational-training contribution return of 2012) and registers the quarter dialog
// `negyedevbeker` by name.

#include "shell/ablakelemek.h"

namespace vexo::payroll::returns {

void register_return_forms(shell::FormRegistry& registry);

}  // namespace vexo::payroll::returns
