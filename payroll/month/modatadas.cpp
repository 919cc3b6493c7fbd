#include "payroll/month/modatadas.h"

namespace vexo::payroll {

std::vector<Value> ModAtadas::ertekek() const {
    if (mod <= 0) return {};
    return {Value(Decimal(int64_t(mod)))};
}

ModAtadas ModAtadas::ertekekbol(const std::vector<Value>& v) {
    if (v.empty() || !v[0].is_numeric()) return {};
    return {int(v[0].as_decimal().to_int64().value_or(0))};
}

}  // namespace vexo::payroll
