#include "platform/core/csv.h"

namespace vexo {

std::string formula_guarded(std::string_view value) {
    if (!value.empty()) {
        switch (value.front()) {
            case '=': case '+': case '-': case '@': case '\t': case '\r':
                return "'" + std::string(value);
            default:
                break;
        }
    }
    return std::string(value);
}

std::string csv_field(std::string_view value, char separator) {
    std::string v = formula_guarded(value);
    if (v.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos) return v;
    std::string out = "\"";
    for (char c : v) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace vexo
