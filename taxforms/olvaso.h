#pragma once
// Reading the caller's tables for a form's own fill: the employee's records of a table through
// a second cursor (the caller's record pointer stays where it was), values by field name with a
// field the table lacks read as empty (older years' tables have fewer columns), and the small
// conversions the fills share.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"
#include "platform/core/value.h"
#include "platform/table/cursor.h"

namespace vexo::taxforms {

// The records read: the values of the fields asked for, by position.
class Rekordok {
public:
    Rekordok() = default;
    Rekordok(std::vector<std::string> mezok) : mezok_(std::move(mezok)) {}

    size_t size() const { return sorok_.size(); }
    bool empty() const { return sorok_.empty(); }
    // The value of a field of record i; null for a field the table lacks or was not asked for.
    const Value& get(size_t i, std::string_view mezo) const;
    uint32_t recno(size_t i) const { return recnos_[i]; }

    // Keeps the order of equal keys; the key is a number field (the month `ho`).
    void szam_szerint(std::string_view mezo);

    void add(uint32_t recno, std::vector<Value> values) {
        recnos_.push_back(recno);
        sorok_.push_back(std::move(values));
    }

private:
    std::vector<std::string> mezok_;
    std::vector<std::vector<Value>> sorok_;
    std::vector<uint32_t> recnos_;
};

// Every record of the cursor's table (deleted ones hidden) whose `kulcs` equals `ertek` (numbers
// by value, texts without their trailing blanks), in the order `sorrend` (a tag; "" record order).
// An empty `kulcs` takes every record.
Result<Rekordok> rekordok(const table::Cursor& tabla, std::string_view kulcs, const Value& ertek,
                          std::vector<std::string> mezok, std::string_view sorrend = {});

// Every record of the cursor's table (deleted ones hidden) in record order, through a second
// cursor, with its number; stops at the first error, of a move or of `f`.
Status rekordonkent(const table::Cursor& tabla, const std::function<Status(const table::Record&, uint32_t recno)>& f);

// The current record's field of a cursor; null when the table lacks the field or the cursor
// stands at its end.
Value mezoje(const table::Cursor* c, std::string_view mezo);

// Conversions that take an empty or missing value as 0, "" and the empty date.
Decimal szam(const Value& v);
std::string szoveg(const Value& v);  // without leading and trailing blanks
Date datum(const Value& v);

// Whether two values are equal as the fills compare them: numbers by value, texts trimmed,
// dates by day; a null equals only a null or an empty value.
bool egyenlo(const Value& a, const Value& b);

}  // namespace vexo::taxforms
