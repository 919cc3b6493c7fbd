#pragma once
// Structure operations: creating tables (also temporary ones), adding, altering and dropping
// columns, pack and zap, copying to and appending from tables with fields matched by name,
// sorting to a new table, putting a work table in a table's place, erasing index files.
//
// Every operation that rewrites a table writes a new file next to it and renames it into
// place while holding exclusive use, so a crash leaves either the old table or the new one.
// Memo values a rewrite keeps stay in their blocks of the memo file; new memo values go to
// new blocks, so the memo file never has to be renamed together with the table.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/codepage.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"

namespace vexo::table {

struct CreateOptions {
    DbfFormat format = DbfFormat::VisualFoxPro;
    CodePage codepage = CodePage::Cp1250;
    bool overwrite = false;  // replace an existing file (it must not be in use)
    // The new file is on the disk before it takes its name. A work table that is erased with its
    // cursor (create_temp) holds nothing to keep across a crash and skips the wait.
    bool durable = true;
};

// A new, empty table (with its memo file when it has memo fields).
Status create_table(const std::string& path, const std::vector<FieldDef>& fields, const CreateOptions& options = {});

// A table with a unique generated name in `folder`, open in exclusive use; closing its last
// cursor erases it with its memo and index files.
Result<Cursor> create_temp(const std::string& folder, const std::vector<FieldDef>& fields, const CreateOptions& options = {});

// A value for one record, computed from the record (a default, a replacement).
using RecordFunction = std::function<Result<Value>(const Record&)>;

// The value converted to a field's type, as alter and append-from convert: numbers, dates
// and logicals to text and back, text cut to its width later by the field itself. A number
// that does not fit the field fails when it is stored, never silently.
Result<Value> convert_value(const Value& v, const FieldDef& to);
// The same for a value of a table another program wrote (an invoicing program's export, the
// DOS program's tables), read strictly, so that it is never taken as another value: a number
// for a number field stays the number it is, refused when it has more decimals than the field
// holds or does not fit it; a text for a number field is read only when it is a number as an
// outside file writes one (csv::number), and for a date field only when it is a date
// (year.month.day with ".", "-" or blanks, or yyyymmdd); blanks are the blank value. An error
// says what is wrong; the caller names the record and the field (`hibas_mezo`).
Result<Value> strict_value(const Value& v, const FieldDef& to);
// "A(z) <file> <recno>. rekordjának <field> mezője: <what>".
Error hibas_mezo(std::string_view file, uint32_t recno, std::string_view field, const Error& what);

// ---- structure changes (the cursor must have the table in exclusive use) ----
// Adds a column at the end; `fill` gives its value in every record (blank without it).
Status add_column(Cursor& c, const FieldDef& def, const RecordFunction& fill = {});
// Sets a column to a new definition (type, width, decimals, also a new name), converting
// every value; fails, changing nothing, when a value does not fit.
Status alter_column(Cursor& c, std::string_view name, const FieldDef& def);
Status drop_column(Cursor& c, std::string_view name);
// Removes the records marked deleted.
Status pack(Cursor& c);
// Rewrites the table as the listed records in the listed order: a pack that can also reorder
// the records and change their fields. `edit`, when given, changes the copy of the i-th
// listed record (`source`) before it is written, through Schema::encode into `image` (its
// record_length bytes, the deleted mark first). Like pack, the table is written once into a
// new file beside it and renamed into place under exclusive use, so a failure or a crash
// leaves the old table or the new one.
using ImageEdit = std::function<Status(size_t i, const Record& source, char* image)>;
Status rewrite_records(Cursor& c, const std::vector<uint32_t>& records, const ImageEdit& edit = {});
// The same with the changes made a block of records at a time, several blocks at once on
// threads of their own, while the calling thread writes the blocks made before. `edit(worker,
// first, n, images)` gets the copies of the listed records first .. first + n - 1 one after the
// other at `images` (record_length bytes each) and changes them in place. It runs on `workers`
// threads (`worker` 0 .. workers - 1 names the thread, one block at a time on each); the blocks
// are handed out in order, so that an edit may wait for something an edit of an earlier block
// gives. `written(first, n)` runs on the calling thread for each block in order, before its
// records go to the file. A failed edit stops the rewrite with the error of the first block in
// order that failed, and the table stays as it was.
struct BlockEdit {
    int workers = 1;
    std::function<Status(int worker, size_t first, size_t n, char* images)> edit;
    std::function<void(size_t first, size_t n)> written;
};
Status rewrite_records(Cursor& c, const std::vector<uint32_t>& records, const BlockEdit& edit);
// Removes every record.
Status zap(Cursor& c);

// A table file cut short by another program: its header counts more records than the file
// holds whole.
struct ShortFile {
    uint32_t header_count = 0;  // the records the header names
    uint32_t whole = 0;         // the records the file holds whole
};
// nullopt for a table whose records are all there (or a file too short for a header).
Result<std::optional<ShortFile>> short_file(const std::string& path);
// Sets the header's record count to the records the file holds whole and ends the file after
// them (a part of a record at its end is dropped), under the table's exclusive use; the
// records that are there stay as they are.
Status cut_to_file(const std::string& path);

// A table read whole, as a restore checks a backup before it replaces anything: the header and
// field descriptors (checked as the table opens), every record the file holds (deleted ones
// too) and every memo they point at (a block past the memo file, a length running over its
// end). The error of the first that cannot be read, naming the file.
Status check_table(const std::string& path);

// A table whose header names no code page (byte 29 is 0, as a spreadsheet program's dBASE
// filter leaves it) is given the mark of the code page it is read in (1250), under the table's
// exclusive use; a marked table is left as it is. Whether it was marked now.
Result<bool> mark_codepage(const std::string& path);

// Sets a field of every record the cursor shows (its filter and the deleted records rule
// apply; `where` narrows further) to the function's value for that record, in record order.
// Works in shared use too: each record is then locked for its write.
Status replace_all(Cursor& c, std::string_view field, const RecordFunction& value, const Predicate& where = {});

// ---- copying between tables ----
struct CopyOptions {
    uint32_t first = 1;                // record number range of the source
    uint32_t last = UINT32_MAX;
    bool keep_deleted = false;         // copy deleted records too, with their marks
    Predicate where;                   // further narrows the records
    std::vector<std::string> fields;   // copy_to and sort_to: only these fields (all when empty)
    // append_from: every value through strict_value, the first that fails named with its record
    // and field (a table another program wrote).
    bool strict = false;
};

// Writes the source cursor's records (its order, filter and deleted rule; the options narrow
// further) into a new table at `dest` (replaced when it exists and is not in use).
Status copy_to(Cursor& src, const std::string& dest, const CopyOptions& options = {});
// Appends the records of another table; fields are matched by name, types converted,
// fields missing on either side left out or blank.
Status append_from(Cursor& dest, const std::string& src_path, const CopyOptions& options = {});
Status append_from(Cursor& dest, Cursor& src, const CopyOptions& options = {});

struct SortKey {
    std::string field;   // a column, or
    KeyFunction key;     // a key function (takes precedence)
    bool descending = false;
    CollationKind collation = CollationKind::Machine;

    SortKey(std::string f, bool desc = false, CollationKind c = CollationKind::Machine)
        : field(std::move(f)), descending(desc), collation(c) {}
    SortKey(KeyFunction k, bool desc = false, CollationKind c = CollationKind::Machine)
        : key(std::move(k)), descending(desc), collation(c) {}
};
// Writes the source's records sorted by the keys into a new table; equal keys keep the
// order the records had (stable).
Status sort_to(Cursor& src, const std::string& dest, const std::vector<SortKey>& keys, const CopyOptions& options = {});

// Puts the records of the work table in place of the target's records (fields by name),
// keeping the target's file, name and exclusive use, then erases the work table. The target
// cursor must have its table in exclusive use.
Status swap_in(Cursor& target, const std::string& work_path);

// Erases the table's index files (ours and any FoxPro .cdx) under exclusive use; the tags
// are then defined again by whoever needs them.
Status erase_index_files(const std::string& dbf_path);
// The same for every table of a folder, and any index file left without its table.
Status erase_index_files_in_folder(const std::string& folder);

}  // namespace vexo::table
