#pragma once
// The schema builder: brings a folder's tables up to a schema dictionary.
//
// The dictionary (`struct.dbf` for a client's books of one year, `structt.dbf` for the
// master tables of the data folder) has one row per column. The schema pass reads it row
// by row: it creates a missing table, adds a missing column and fills it with its default,
// sets an existing column to the dictionary's definition, and keeps an index tag on every
// column the dictionary flags. The company-year run `bovito` then applies the fix-ups of
// its year and records the program version in the folder's `dbfver.dbf`.
//
// The pass needs every table of the folder in exclusive use. A table another user holds
// open stops the pass with a message naming it, and the version is then not recorded, so
// the run repeats at the next occasion; every step can be repeated without harm.

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/collation.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "platform/tableexpr/tableexpr.h"

namespace vexo::shell {

struct SchemaPass {
    std::filesystem::path target;      // the folder whose tables are brought up to date
    std::filesystem::path dictionary;  // struct.dbf or structt.dbf
    // The master variant: a missing table is always created empty (no template, no
    // version record), and a true logical default is written ".T." instead of ".t.".
    bool master = false;
    std::filesystem::path template_folder;  // where penztar.dbf lies (the data folder)
    CollationKind collation = CollationKind::Machine;  // of the text tags built
    tableexpr::Environment env;        // functions and variables of "&" defaults
    // The wait window: the table (and column) being worked on.
    std::function<void(const std::string&)> wait;
    // Start-up's use of the pass: only this table's rows ("" for all), and only adding the
    // columns it lacks (no change of existing columns, no tags).
    std::string only_table;
    bool add_only = false;
    // The restore's and the maintenance's variants: every index file of the folder is erased
    // first (through the engine), so that every tag comes from the dictionary's flags alone.
    bool erase_indexes = false;
    // Further templates of missing tables: the dictionary's table name ("NYITO.DBF") and the
    // template's file in template_folder. A template that is not there is skipped: the table
    // is then made from the dictionary like any other.
    std::map<std::string, std::string> templates;
};

// The columns of `table` (as named in the dictionary, e.g. "VALLALK.DBF") that the
// dictionary has and the table at `path` lacks, in dictionary order. Reads both shared,
// so it can tell whether a migration needs exclusive use at all.
Result<std::vector<std::string>> missing_columns(const std::filesystem::path& dictionary, std::string_view table,
                                                 const std::filesystem::path& path);

Status schema_pass(const SchemaPass& pass);

// The tables a dictionary names ("VEXO.DBF"), in its order, each once.
Result<std::vector<std::string>> szotar_tablai(const std::filesystem::path& dictionary);

// What the check of a folder's tables found wrong with one of them.
struct TableFault {
    std::string file;    // as the dictionary names it ("VEXO.DBF")
    Error error;         // why the table cannot be read, or why its tags could not be built again
    bool index = false;  // the table reads, but tags the dictionary flags are missing
};

// Opens every table of the dictionary that the folder holds; one that cannot be opened is a
// fault (a table another user holds exclusively is not). A tag the dictionary flags on a
// column the table has, and the table lacks (its index file was lost or damaged), is built
// again at once when nobody else uses the table; otherwise that is a fault too.
Result<std::vector<TableFault>> check_tables(const SchemaPass& pass);

struct CompanyYearRun {
    SchemaPass pass;            // over the company-year folder with struct.dbf
    int ev = 0;                 // the folder's bookkeeping year
    std::string program_version;  // normalised ("V22.10")
};

// `bovito`: the schema pass, the fix-ups of 2021 and the version record.
Status bovito(const CompanyYearRun& run);

// The fix-ups of a 2021 folder, each on the records of months 0 to 2 of a table the folder
// holds: the vocational-training contribution of ber21.dbf, the social contribution of
// repiber.dbf and telber.dbf with their totals. They give the same result when repeated.
Status fixups_2021(const std::filesystem::path& folder);

// Makes an empty table at `dest` with the columns the dictionary gives `table` ("VEXO.DBF"),
// in its order, and the tags it flags: a template made from the dictionary's rows.
Status create_from_dictionary(const std::filesystem::path& dictionary, std::string_view table,
                              const std::filesystem::path& dest, CollationKind collation = CollationKind::Machine);

// Records the program's version in the folder's dbfver.dbf when the stored one is older or
// empty (a newer stored version is never lowered). With `append_missing` a version table
// without a record gets one first (the maintenance and the restore do so).
Status record_version(const std::filesystem::path& folder, const std::string& program_version, bool append_missing);

// Gives the current record of `c` (a table the dictionary names as `table`) the defaults
// the dictionary holds for its columns: the first record of a new configuration table.
Status apply_defaults(const std::filesystem::path& dictionary, std::string_view table, table::Cursor& c, bool master,
                      const tableexpr::Environment& env = {});

// The VAT-rate table of a bookkeeping year, in the data folder: afak21.dbf from "2021",
// afak04.dbf from 2004, afak.dbf before, as the year's row names it. Every form that reads
// the year's rates opens this one.
const char* afak_tabla(int ev);

// `afanevfelt`: the names of the year's VAT rates, element n from record n of the year's rate
// table (afak_tabla), trimmed; the other elements empty.
Result<std::array<std::string, 12>> afanevfelt(const std::filesystem::path& data_folder, int ev);

// The stored version of a folder; empty when dbfver.dbf or its record is missing.
Result<std::string> folder_version(const std::filesystem::path& folder);

}  // namespace vexo::shell
