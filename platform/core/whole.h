#pragma once
// A number as a whole number: its whole part (what is after the point is dropped), or rounded
// half away from zero; 0 for an invalid number or one that does not fit. The table's field
// readers of the same names (`platform/table/fields.h`) read a field so.

#include <cstdint>
#include <string>

#include "platform/core/decimal.h"

namespace vexo {

int64_t whole_of(const Decimal& d);
int64_t int_of(const Decimal& d);
// The number rounded half away from zero, as digits without a point ("-13").
std::string int_text(const Decimal& d);

}  // namespace vexo
