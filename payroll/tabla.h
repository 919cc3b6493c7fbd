#pragma once
// Small readers of the payroll forms over the table engine: a field of a record as a value, text,
// number, whole number, date or flag (a field the table lacks reads as empty), a company-year
// table opened with a message naming it when it is missing, and the visit of one employee's
// records through the tag on his key.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/path.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"

namespace vexo::payroll {

using table::Cursor;
using table::OpenMode;
using table::Record;

inline Value field_of(const Record& r, std::string_view name) {
    auto v = r.get(name);
    return v ? *v : Value();
}

inline std::string text_of(const Record& r, std::string_view name) {
    const Value v = field_of(r, name);
    return v.is_text() ? v.text() : std::string();
}

inline Decimal number_of(const Value& v) {
    return v.is_numeric() && v.as_decimal().is_valid() ? v.as_decimal() : Decimal();
}

inline Decimal number_of(const Record& r, std::string_view name) { return number_of(field_of(r, name)); }

inline int int_of(const Value& v) {
    return v.is_numeric() && v.as_decimal().is_valid() ? int(v.as_decimal().round(0).to_int64().value_or(0)) : 0;
}

inline int int_of(const Record& r, std::string_view name) { return int_of(field_of(r, name)); }

inline Date date_of(const Record& r, std::string_view name) {
    const Value v = field_of(r, name);
    return v.type() == ValueType::Date ? v.date() : Date();
}

inline bool bool_of(const Record& r, std::string_view name) {
    const Value v = field_of(r, name);
    return v.type() == ValueType::Logical && v.logical();
}

// `miert` ends the message: what the missing table stops.
inline Result<Cursor> open_table(const std::filesystem::path& p, OpenMode mode = OpenMode::Shared,
                                 std::string_view miert = "a béradatok nem nyithatók meg") {
    if (!exists_nocase(p.string()))
        return Error(ErrorKind::NotFound, "Hiányzik a(z) " + p.filename().string() + " tábla (" +
                                              p.parent_path().string() + "), " + std::string(miert) + ".");
    return Cursor::open(p.string(), mode);
}

// Visits the records of one employee in `key` = n: through the tag on that field when the table
// has one, else record by record. The visitor's false stops the visit.
template <typename F>
Status each_of(Cursor& c, std::string_view key, int n, F&& f) {
    if (c.set_order(key).ok()) {
        auto found = c.seek(Value(Decimal(n)), table::Match::Exact);
        if (!found.ok()) return found.error();
        while (!c.eof()) {
            const Record r = c.record();
            if (int_of(r, key) != n) break;
            if (!f(r)) break;
            VEXO_TRY(c.skip());
        }
        return {};
    }
    VEXO_TRY(c.go_top());
    while (!c.eof()) {
        const Record r = c.record();
        if (int_of(r, key) == n && !f(r)) break;
        VEXO_TRY(c.skip());
    }
    return {};
}


}  // namespace vexo::payroll
