#pragma once
// What a form hands the monthly declaration it opens (the members "0808m" .. "1408m"): the month,
// whether the payroll month opened it, and the records the declaration fills from. The form
// registry carries it as its values, in the order `ertekek` writes and `ertekekbol` reads; no
// other code reads them by position.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/value.h"

namespace vexo::payroll {

struct Atadas08 {
    // A record of a table the caller stands on: the table's file and the record's number (0:
    // past the last record).
    struct Rekord {
        std::string tabla;
        uint32_t recno = 0;
    };
    int honap = 0;        // 1-12
    bool berbol = false;  // opened from the payroll month (the casual-work entry hands over true too)
    // Whether the records below are handed over: the casual-work entry hands over only the month,
    // and the declaration takes the records its workspace stands on.
    bool rekordokkal = false;
    Rekord alkalm, ber, berjov;  // the employee, the payroll month, its income lines ("" none)
    std::string kiesoido;        // the suspension periods' table
    int64_t sorsz = 0;           // the employee's number whose periods count

    std::vector<Value> ertekek() const;
    static Atadas08 ertekekbol(const std::vector<Value>& v);
};

}  // namespace vexo::payroll
