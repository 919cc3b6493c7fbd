#pragma once
// A field of a record (or of a cursor's current record) as a plain value: a column the table
// lacks, a value that could not be read or one of another type reads as empty, 0 or false, so
// that a reader of tables written by older versions needs no test of its own for each field.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/text.h"
#include "platform/table/cursor.h"
#include "platform/table/record.h"

namespace vexo::table {

// The value, or the blank value.
Value field_of(const Record& r, std::string_view name);
Value field_of(const Record& r, int field);  // a negative index: the blank value
Value field_of(const Cursor& c, std::string_view name);
Value field_of(const Cursor& c, int field);

// A number; an invalid one (a field of stars) is 0.
Decimal number_of(const Value& v);
// A number as stored: an invalid one stays invalid (0 for a value that is no number).
inline Decimal decimal_of(const Value& v) { return v.is_numeric() ? v.as_decimal() : Decimal(0); }
// A whole number: the number rounded half away from zero.
int int_of(const Value& v);
// The whole part of the number (what is after the point is dropped).
int whole_of(const Value& v);
// The text as stored (padded to the field's width).
std::string text_of(const Value& v);
// The text without leading and trailing blanks, or without trailing blanks only.
inline std::string trimmed_of(const Value& v) { return v.is_text() ? trim(v.text()) : std::string(); }
inline std::string rtrimmed_of(const Value& v) { return v.is_text() ? trim_right(v.text()) : std::string(); }
Date date_of(const Value& v);
bool bool_of(const Value& v);

// A whole number straight from the record's bytes, for a reader that reads many numbers of every
// record: a number field without decimals and nulls whose bytes are blanks (0) or blanks, a sign
// and digits, as the engine writes one; nothing otherwise (an invalid number, a field of another
// type), which the field's own decoding (`int_of`, `number_of`) then reads.
std::optional<int64_t> image_whole_of(const Record& r, int field);

// The same of a field by name or index, of a record or of a cursor's current record. (Plain
// overloads, not templates: a file's own reader of the same name stays the better match for its
// calls, or the call is ambiguous; it is never taken over unnoticed.)
#define VEXO_FIELD_READER(T, reader)                                                             \
    inline T reader(const Record& r, std::string_view name) { return reader(field_of(r, name)); } \
    inline T reader(const Record& r, int field) { return reader(field_of(r, field)); }            \
    inline T reader(const Cursor& c, std::string_view name) { return reader(field_of(c, name)); } \
    inline T reader(const Cursor& c, int field) { return reader(field_of(c, field)); }
VEXO_FIELD_READER(Decimal, number_of)
VEXO_FIELD_READER(Decimal, decimal_of)
VEXO_FIELD_READER(int, int_of)
VEXO_FIELD_READER(int, whole_of)
VEXO_FIELD_READER(std::string, text_of)
VEXO_FIELD_READER(std::string, trimmed_of)
VEXO_FIELD_READER(std::string, rtrimmed_of)
VEXO_FIELD_READER(Date, date_of)
VEXO_FIELD_READER(bool, bool_of)
#undef VEXO_FIELD_READER

}  // namespace vexo::table
