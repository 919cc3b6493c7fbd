#pragma once
// Delimited text from outside files (the time-tracking service's reports, the form program's
// field list): records split by the common CSV rule (RFC 4180), and the numbers of such files
// read strictly, so that a field is never taken for its neighbour and a number that is not one
// is never read as another number (nor as 0).
//
//     csv::Reader r(text, ';');
//     csv::Record rec;
//     while (true) {
//         auto more = r.next(rec);            // an error names the line and the field
//         if (!more) return more.error();
//         if (!*more) break;
//         auto n = csv::number(rec.fields[2]);  // nothing for "nyolc"
//     }
//
// A field whose first character other than a blank is a double quote runs to the next quote
// that is not doubled: the separator, a line break and "" (one quote) inside it are its text,
// and only blanks may follow the closing quote. Any other field is the text up to the next
// separator as it stands, a quote inside it included. Lines end at LF, a CR beside it belonging
// to the line break; with `cr_ends_lines` a lone CR ends a line as well (CR LF is one break).
//
// Values of the delimited text files (CSV) the program writes for other programs, which a user
// may as well open in a spreadsheet program. A text the spreadsheet would take for a formula
// (beginning with "=", "+", "-" or "@", or with a tab or a carriage return) is written behind an
// apostrophe, so that it stays text, as the workbook exports keep every text a text; a value
// holding the separator, a double quote or a line end is enclosed in double quotes, each double
// quote doubled (the quoting of RFC 4180 with the file's separator), so that it keeps its column.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/decimal.h"
#include "platform/core/result.h"

namespace vexo::csv {

struct Record {
    int line = 0;            // the line it begins on, from 1
    int lines = 1;           // the lines it spans (a quoted field may hold line breaks)
    std::string_view text;   // its text as the file holds it, without the final line break
    std::vector<std::string> fields;
};

class Reader {
public:
    // Reads `text`, which stays the caller's and must outlive the reader; its first line is
    // numbered `first_line` (a text after a header the caller skipped).
    Reader(std::string_view text, char separator, bool cr_ends_lines = false, int first_line = 1);
    // The next record into `out` (its vector reused): true; false at the end of the text; an
    // error for a quote left open or text after a closing quote, naming the line and the field.
    Result<bool> next(Record& out);
    // The line the next record begins on.
    int line() const { return line_; }

private:
    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
    char sep_;
    bool cr_;
};

// The fields of one line of a file whose fields hold no line break.
Result<std::vector<std::string>> split(std::string_view line, char separator);

// A number as an outside file writes it: blanks around it, a sign, digits with at most one
// decimal mark ("." or ","), "12", "-8", "8.5", "8,5", ",5". Blanks alone are 0. Nothing for any
// other text ("nyolc", "8 óra", "1 234", "1.234,5", "1e3", "--8").
std::optional<Decimal> number(std::string_view text);

// The text as a message quotes it: „…”, cut after `width` characters.
std::string quoted(std::string_view text, size_t width = 40);

}  // namespace vexo::csv

namespace vexo {

// The text behind an apostrophe when a spreadsheet would take it for a formula; else as it is.
std::string formula_guarded(std::string_view value);
// One field of a line: guarded, then quoted where it needs to be.
std::string csv_field(std::string_view value, char separator);

}  // namespace vexo
