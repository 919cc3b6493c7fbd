#pragma once
// What a form hands a month form it opens (the month forms "berb..", the pay brought forward
// "berbhoz..", the data sheets of pay brought forward): the mode it opens in. The form registry
// carries it as its values, as `ertekek` writes and `ertekekbol` reads; no other code reads them
// by position.

#include <vector>

#include "platform/core/value.h"

namespace vexo::payroll {

struct ModAtadas {
    int mod = 0;  // 1 new, 2 modify, 3 view; 0 none handed over (the form asks or takes its own)

    std::vector<Value> ertekek() const;
    static ModAtadas ertekekbol(const std::vector<Value>& v);
};

}  // namespace vexo::payroll
