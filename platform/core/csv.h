#pragma once
// Values of the delimited text files (CSV) the program writes for other programs, which a user
// may as well open in a spreadsheet program. A text the spreadsheet would take for a formula
// (beginning with "=", "+", "-" or "@", or with a tab or a carriage return) is written behind an
// apostrophe, so that it stays text, as the workbook exports keep every text a text; a value
// holding the separator, a double quote or a line end is enclosed in double quotes, each double
// quote doubled (the quoting of RFC 4180 with the file's separator), so that it keeps its column.

#include <string>
#include <string_view>

namespace vexo {

// The text behind an apostrophe when a spreadsheet would take it for a formula; else as it is.
std::string formula_guarded(std::string_view value);
// One field of a line: guarded, then quoted where it needs to be.
std::string csv_field(std::string_view value, char separator);

}  // namespace vexo
