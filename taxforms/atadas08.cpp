#include "taxforms/atadas08.h"

#include "platform/core/whole.h"
#include "platform/table/fields.h"
#include "shell/helpers.h"

namespace vexo::payroll {

namespace {

std::string szoveg(const Value& v) { return v.is_text() ? shell::text::trim(v.text()) : std::string(); }

}  // namespace

std::vector<Value> Atadas08::ertekek() const {
    std::vector<Value> v = {Value(Decimal(int64_t(honap))), Value(berbol)};
    if (!rekordokkal) return v;
    for (const Rekord* r : {&alkalm, &ber, &berjov}) {
        v.emplace_back(r->tabla);
        v.emplace_back(Decimal(int64_t(r->recno)));
    }
    v.emplace_back(kiesoido);
    v.emplace_back(Decimal(sorsz));
    return v;
}

Atadas08 Atadas08::ertekekbol(const std::vector<Value>& v) {
    Atadas08 a;
    if (!v.empty()) a.honap = int(vexo::int_of(table::decimal_of(v[0])));
    a.berbol = v.size() > 1 && v[1].type() == ValueType::Logical && v[1].logical();
    if (v.size() < 9) return a;
    a.rekordokkal = true;
    Rekord* rekordok[] = {&a.alkalm, &a.ber, &a.berjov};
    for (size_t i = 0; i < 3; ++i) {
        rekordok[i]->tabla = szoveg(v[2 + 2 * i]);
        rekordok[i]->recno = uint32_t(vexo::int_of(table::decimal_of(v[3 + 2 * i])));
    }
    a.kiesoido = szoveg(v[8]);
    if (v.size() > 9) a.sorsz = vexo::int_of(table::decimal_of(v[9]));
    return a;
}

}  // namespace vexo::payroll
