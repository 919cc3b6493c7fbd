#pragma once
// What the month form hands the ceiling window "nyjfhat": the ceiling's figures, the employee's
// private fund code among them, as the month form read them from the employee's record. The form
// registry carries it as its values, in the order `ertekek` writes and `ertekekbol` reads; no
// other code reads them by position.

#include <vector>

#include "payrollcore/computation/ceiling.h"
#include "platform/core/result.h"
#include "platform/core/value.h"

namespace vexo::payroll {

struct NyjfhatAtadas {
    CeilingInput ceiling;  // its fund code is the employee's ("0000" no fund)

    std::vector<Value> ertekek() const;
    // The hand-over read back; values that are not the hand-over's (too few, a date or a number
    // of another type, no fund code) are an error, so that no window shows an employee's
    // ceiling without the fund he pays into.
    static Result<NyjfhatAtadas> ertekekbol(const std::vector<Value>& v);
};

}  // namespace vexo::payroll
