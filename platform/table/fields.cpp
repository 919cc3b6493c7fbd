#include "platform/table/fields.h"

#include "platform/core/whole.h"

namespace vexo::table {

namespace {

// The value of a field of a record or of a cursor's current record; blank where it cannot be read.
template <typename R, typename F>
Value value_of(const R& r, F field) {
    auto v = r.get(field);
    return v ? *v : Value();
}

}  // namespace

Value field_of(const Record& r, std::string_view name) { return value_of(r, name); }
Value field_of(const Record& r, int field) { return field < 0 ? Value() : value_of(r, field); }
Value field_of(const Cursor& c, std::string_view name) { return value_of(c, name); }
Value field_of(const Cursor& c, int field) { return field < 0 ? Value() : value_of(c, field); }

Decimal number_of(const Value& v) {
    return v.is_numeric() && v.as_decimal().is_valid() ? v.as_decimal() : Decimal();
}

int int_of(const Value& v) { return int(vexo::int_of(number_of(v))); }

int whole_of(const Value& v) { return int(vexo::whole_of(number_of(v))); }

std::optional<int64_t> image_whole_of(const Record& r, int field) {
    if (field < 0 || field >= r.schema().field_count()) return std::nullopt;
    const Field& f = r.schema().field(field);
    if (f.type != 'N' || f.decimals != 0 || f.nullable) return std::nullopt;
    const std::string_view b = std::string_view(r.image()).substr(size_t(f.offset), size_t(f.width));
    size_t i = 0;
    while (i < b.size() && b[i] == ' ') ++i;
    if (i == b.size()) return 0;
    const bool neg = b[i] == '-';
    if (neg && ++i == b.size()) return std::nullopt;
    if (b.size() - i > 18) return std::nullopt;
    int64_t v = 0;
    for (; i < b.size(); ++i) {
        if (b[i] < '0' || b[i] > '9') return std::nullopt;
        v = v * 10 + (b[i] - '0');
    }
    return neg ? -v : v;
}

std::string text_of(const Value& v) { return v.is_text() ? v.text() : std::string(); }

Date date_of(const Value& v) { return v.type() == ValueType::Date ? v.date() : Date(); }

bool bool_of(const Value& v) { return v.type() == ValueType::Logical && v.logical(); }

}  // namespace vexo::table
