#pragma once
// Shipped tables kept as reviewable text.
//
// The schema dictionaries, code tables, yearly settings and other tables the program
// ships live under data/tables/ as text, one table per file, and become DBF tables
// when a data folder is created or updated. A file looks like this:
//
//   # Comment lines start with '#'; a comment names where the values come from.
//   @table struct.dbf
//   @fields tablename C(12) | field_name C(10) | field_len N(3,0) | index L
//   PB.DBF | PENZSZ | 1 | T
//   PB.DBF | NEV    | 30 |
//
// Cells are separated by '|' and trimmed. Inside a cell, "\|" is a bar, "\n" a line
// break, "\s" a blank that trimming keeps, "\\" a backslash. An empty cell is the
// field's empty value (an empty number cell is left blank: it reads as 0, and a reader that asks
// for a value given can tell it from a 0 written). Logical cells are T, F, .T., .F. (or empty for false); dates
// are year.month.day; numbers use a point. `@table` may be left out: the table is then
// named after the text file (struct.txt gives struct.dbf).
//
// A table of groups of rows (the form types of a dictionary, a year each) may write a group as
// the group before and its changes, so that a row mended once stays mended in every later year:
//
//   @group bevtip             the column naming a row's group
//   @key field_name           the columns naming a row within its group
//   @code lap                 the columns that begin with the year's code (optional)
//   @as 1408M 1308M 1308=1408 the rows of 1308M, the group cell 1408M, "1308" at the start of a
//                             code column "1408"; then, until a row of another group:
//   1408M | f1 | ...          a row of the group replaces the row of its key where it stands, or
//                             is added at the end (a row equal to the one it replaces is refused)
//   @after f4 / @first        the rows that follow go after the row f4 / at the group's start
//   @move f2                  the row f2, unchanged, goes there
//   @drop f3                  the row f3 is left out
//
// A key of several columns is written as a row's cells, "1408M2 | f0662ca". The group stands in
// the table where its `@as` stands; the group it takes may stand anywhere in the text, written
// whole or taken from another in turn.
//
// `@seed` marks a table the user may change afterwards (a template, a first record): it is
// written whole only when the data folder lacks it; when its text changes with a new program
// version, a folder's empty copy gets the shipped rows and a one-record copy (a year's settings)
// the shipped values of the number fields it leaves blank, and nothing the user wrote changes.
// Every other shipped table belongs to the program and is written again whenever its text
// changes with a new program version.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/codepage.h"
#include "platform/core/result.h"
#include "platform/core/value.h"

namespace vexo::shell {

struct ShippedField {
    std::string name;  // as written (case kept)
    char type = 'C';   // C N F Y I B D T L M
    int len = 0;
    int dec = 0;
};

struct ShippedTable {
    std::string file;  // DBF file name, e.g. "struct.dbf"
    bool seed = false; // written only when missing
    std::vector<ShippedField> fields;
    std::vector<std::vector<Value>> rows;  // one Value per field, typed by the field

    int field_index(std::string_view name) const;  // case-insensitive; -1 when absent
};

// `origin` names the text in error messages (usually the file's path).
Result<ShippedTable> parse_shipped_table(std::string_view text, std::string_view origin);
Result<ShippedTable> load_shipped_table(const std::filesystem::path& path);

// Writes the table as a DBF file (replacing an existing file that nobody uses), text in
// the code page given.
Status write_shipped_table(const ShippedTable& table, const std::filesystem::path& dbf, CodePage codepage);

// The folder of the shipped tables: $LEDVORA_DATA/tables when set, else data/tables beside
// the program, else the one of the source tree the program was built from.
std::filesystem::path shipped_tables_dir(const std::filesystem::path& program_dir);

struct InstallReport {
    std::vector<std::string> written;  // tables written into the data folder
    std::vector<std::string> repaired; // of them, those written again because they could not be read
    std::vector<Error> failed;         // tables that could not be written (in use, faulty text)
};

// Brings the shipped tables of a data folder up to the texts in `dir`: a missing table
// is written; a program-owned table is written again when its text changed since it was
// last written (a list of the texts' fingerprints is kept in the data folder), or when it can
// no longer be read; a seed table whose text changed gets what it lacks (see `@seed`). A table
// in use by another user is left for the next start and reported.
InstallReport install_shipped_tables(const std::filesystem::path& dir, const std::filesystem::path& data_folder,
                                     CodePage codepage);

}  // namespace vexo::shell
