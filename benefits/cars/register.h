#pragma once
// The company-car forms registered by name: `catorzskez`, the month registers `caberbev10` and
// `caberbev`, the computations `caberb12`, `caberb09` and `caberb06` (arguments: registration
// number, month, mode), the quarterly return `1201`, and the phone and representation registers
// `telberbev11` and `repiberbev12`.

#include "shell/ablakelemek.h"

namespace vexo::benefits::cars {

void register_car_forms(shell::FormRegistry& registry);

}  // namespace vexo::benefits::cars
