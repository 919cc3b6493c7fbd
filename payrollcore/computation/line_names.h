// The payroll month's numbered boxes, read from their names: a deduction or benefit line's field
// ("leo2", "lej1", "naj3") and an income line's ("ora07", "jc11"). The entries of the
// generations and the month form's model and profiles ask.
#pragma once

#include <string_view>

namespace vexo::payroll {

// A field of a line of three ("leo2", "nnao1"): its line 0-2; -1 for another field.
inline int deduction_line_of(std::string_view f, std::string_view prefix) {
    if (f.size() != prefix.size() + 1 || f.substr(0, prefix.size()) != prefix) return -1;
    const char c = f.back();
    return c >= '1' && c <= '3' ? c - '1' : -1;
}

// Lines "01".."12" of a field such as "ora07": its line 0-11; -1 for another field.
inline int income_line_of(std::string_view f, std::string_view prefix) {
    if (f.size() != prefix.size() + 2 || f.substr(0, prefix.size()) != prefix) return -1;
    const char a = f[prefix.size()], b = f[prefix.size() + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
    const int n = (a - '0') * 10 + (b - '0');
    return n >= 1 && n <= 12 ? n - 1 : -1;
}

}  // namespace vexo::payroll
