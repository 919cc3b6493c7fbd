#pragma once
// Blanks off a text and onto it. The table engine's character fields are padded with blanks, and
// every layer reads a field's text without them; only the blank counts (a tab or a line end is
// text). The columns of a plain-text listing are filled out with blanks to their width in bytes.

#include <string>
#include <string_view>

namespace vexo {

// Without leading and trailing blanks.
std::string_view trim_view(std::string_view s);
// Without trailing blanks.
std::string_view trim_right_view(std::string_view s);
// Without leading blanks.
std::string_view trim_left_view(std::string_view s);

inline std::string trim(std::string_view s) { return std::string(trim_view(s)); }
inline std::string trim_right(std::string_view s) { return std::string(trim_right_view(s)); }

// Blanks after `s` up to `width` bytes; a longer text stays whole.
std::string pad_right(std::string s, size_t width);
// Blanks before `s` up to `width` bytes; a longer text stays whole.
std::string pad_left(std::string_view s, size_t width);

}  // namespace vexo
