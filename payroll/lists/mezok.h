#pragma once
// Small readers the payroll lists share: a field's value of a record, a text or a number of a
// value (empty or zero for another type), the first characters of a text, a table of the
// books opened with a Hungarian message naming it, and the work tables of their prints and
// exports.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/decimal.h"
#include "platform/core/result.h"
#include "platform/core/value.h"
#include "platform/table/cursor.h"

namespace vexo::payroll::lists {

inline std::string szoveg_of(const Value& v) { return v.is_text() ? v.text() : std::string(); }
inline Decimal szam_of(const Value& v) { return v.is_numeric() ? v.as_decimal() : Decimal(0); }
inline bool igaz(const Value& v) { return v.type() == ValueType::Logical && v.logical(); }
// The value of field `i` of the record; empty when there is no such field (i < 0).
Value mezo(const table::Record& r, int i);
// The first n characters of a UTF-8 text.
std::string elso(std::string_view s, size_t n);
// Opens the table into `out`; with `kell` false a table that does not exist is left closed.
Status megnyit(const std::string& path, std::optional<table::Cursor>& out, table::OpenMode mod, bool kell = true);

// A new work table with the fields `mezok` in this program's session folder.
Result<table::Cursor> uj_munkatabla(const std::vector<table::FieldDef>& mezok);
// Appends to `out` the record `r` with every field of it (`out` made with the fields of r's table).
Status rekord_masol(table::Cursor& out, const table::Record& r);
// A work table with the fields `mezok` and a record of each row `kell` takes, in order, its
// fields as `ertekek` gives them; on its first record.
template <class Sor, class Kell, class Ertekek>
Result<table::Cursor> sorok_tablaba(const std::vector<table::FieldDef>& mezok, const std::vector<Sor>& sorok,
                                    Kell&& kell, Ertekek&& ertekek) {
    auto out = uj_munkatabla(mezok);
    if (!out) return out.error();
    for (const Sor& s : sorok)
        if (kell(s)) VEXO_TRY(out->append(ertekek(s)));
    VEXO_TRY(out->go_top());
    return out;
}

}  // namespace vexo::payroll::lists
