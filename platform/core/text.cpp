#include "platform/core/text.h"

namespace vexo {

std::string_view trim_right_view(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string_view trim_left_view(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

std::string_view trim_view(std::string_view s) { return trim_left_view(trim_right_view(s)); }

std::string pad_right(std::string s, size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

std::string pad_left(std::string_view s, size_t width) {
    std::string out(s.size() < width ? width - s.size() : 0, ' ');
    out += s;
    return out;
}

}  // namespace vexo
