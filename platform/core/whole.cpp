#include "platform/core/whole.h"

namespace vexo {

int64_t whole_of(const Decimal& d) { return d.to_int64().value_or(0); }

int64_t int_of(const Decimal& d) { return d.round(0).to_int64().value_or(0); }

std::string int_text(const Decimal& d) { return d.round(0).to_string(0); }

}  // namespace vexo
