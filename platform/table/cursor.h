#pragma once
// Cursors: what the program works with. A cursor is one open use of a table (an xBase work
// area) with its own position, order, filter, locks and edit buffer. Several cursors on one
// table in one process are as independent as cursors in different processes: each has its
// own lock description, so they exclude each other like two users do.
//
//   auto c = Cursor::open("ABCD2014/PARTNER.DBF");          // shared use
//   c->set_order("partnev");
//   if (*c->seek(Value("Kov"))) { auto name = c->get("partnev"); ... }
//   c->set_buffering(Buffering::RowOptimistic);
//   c->set("partnev", Value("Kovács Béla"));
//   if (auto st = c->write_back(); !st.ok() && st.error().kind == ErrorKind::Conflict) c->revert();
//
// Deleted records are hidden from every move (as with SET DELETED ON) unless shown with
// set_show_deleted. record_count() counts them, as RECCOUNT() does.
//
// A cursor reads a record by copying it whole out of the file (never half old, half new while
// another user writes it). Without buffering the copy is taken when the cursor comes to the
// record, and again at a later move or sync (a go_to of the same record too) once the table may
// have changed since, so reads follow other users' commits; the fields read between two moves
// are of that one copy, never some of one commit and the rest of the next. A reading of several
// records or tables that must be of one moment goes through read_together (unit.h).
//
// Writes without buffering lock the record (or the append lock) for the moment of the write.
// With buffering, a cursor reads the record as it was when the cursor came to it (go_to the
// record again to read it anew), and the changes stay in the cursor until write_back():
// optimistic buffering compares each record as it was read with the record on disk, under
// its lock, and writes nothing if any differs (a Conflict); pessimistic buffering locks a
// record at its first change (a Conflict too if it changed since it was read). A buffered
// new record is seen by no other cursor until it is written back. Moving off a changed
// record with row buffering writes it back first, as FoxPro does.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/result.h"
#include "platform/core/value.h"
#include "platform/table/record.h"
#include "platform/table/table.h"
#include "platform/table/tag.h"

namespace vexo::table {

using Predicate = std::function<bool(const Record&)>;
// Field values by name, for replace() and append().
using FieldValues = std::vector<std::pair<std::string, Value>>;

enum class Buffering { None, RowPessimistic, RowOptimistic, TablePessimistic, TableOptimistic };

class Cursor {
public:
    // Opens a table; the name is matched case-insensitively and a backslash counts as a
    // folder separator. Exclusive use fails with Locked while anyone has the table open.
    static Result<Cursor> open(const std::string& path, OpenMode mode = OpenMode::Shared);
    // Another cursor on the same table (USE AGAIN): its own position, order, filter and
    // buffer, no buffering; in exclusive use it shares the exclusive hold.
    Result<Cursor> again() const;

    Cursor(Cursor&&) noexcept;
    Cursor& operator=(Cursor&&) noexcept;
    ~Cursor();
    // Drops unwritten buffered changes and every lock of the cursor.
    void close();
    bool is_open() const { return t_ != nullptr; }

    const Schema& schema() const { return t_->schema(); }
    const std::string& path() const { return t_->path(); }
    OpenMode mode() const { return mode_; }
    bool exclusive() const { return t_->exclusive(); }
    // Records in the file as committed, deleted ones included (RECCOUNT()).
    uint32_t record_count();

    // ---- position ----
    Status go_top();
    Status go_bottom();
    Status skip(int64_t n = 1);
    // Goes to a record by number, deleted or filtered out or not (GO n).
    Status go_to(uint32_t recno);
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    // The current record's number; record_count() + 1 at the end; 0 on a buffered new
    // record that is not written yet.
    uint32_t recno() const;
    // Whether the last seek or locate found a record.
    bool found() const { return found_; }

    // ---- order and filter ----
    // Orders the cursor by a tag ("" for record order); the current record stays current.
    Status set_order(std::string_view tag);
    const std::string& order() const { return order_; }
    // Records the filter rejects are skipped like deleted ones. Takes effect at the next move.
    void set_filter(Predicate filter) { filter_ = std::move(filter); }
    const Predicate& filter() const { return filter_; }
    void set_show_deleted(bool show) { show_deleted_ = show; }
    bool show_deleted() const { return show_deleted_; }
    // Seeks the key in the current order (the first match in that order); at the end when
    // nothing matches.
    Result<bool> seek(const Value& key, Match match = Match::Prefix);
    // The first record, in the current order, for which the predicate holds: from the top,
    // or from the record after the current one (CONTINUE).
    Result<bool> locate(const Predicate& p, bool from_top = true);

    // ---- fields of the current record (this cursor's buffered values when it changed it;
    // blank values at the end of the table) ----
    int field_index(std::string_view name) const { return schema().find(name); }
    Result<Value> get(std::string_view name) const;
    Result<Value> get(int field) const;
    Record record() const;
    bool deleted() const;

    // ---- writes ----
    Status set(std::string_view name, Value v);
    Status set(int field, Value v);
    // Leaves the field as a new record has it, never written (BLANK): a number field then reads
    // as 0 but stands apart from a 0 written (Record::blank).
    Status set_blank(std::string_view name);
    Status replace(const FieldValues& values);
    Status append_blank() { return append({}); }
    Status append(const FieldValues& values);
    // The same by field index; `deleted` appends the record with its deleted mark set.
    Status append_fields(const std::vector<std::pair<int, Value>>& values, bool deleted = false);
    Status delete_record();
    Status recall();

    // ---- locks (nothing to do in exclusive use) ----
    void set_lock_wait(int ms) { wait_ms_ = ms; }
    Status lock_record(uint32_t recno = 0);  // 0: the current record
    void unlock_record(uint32_t recno = 0);
    // The append lock: for a key such as "record count + 1" taken while nobody appends.
    Status lock_append();
    void unlock_append();
    Status lock_table();
    // Every lock of the cursor (UNLOCK).
    void unlock_all();

    // ---- buffering ----
    Status set_buffering(Buffering b);
    Buffering buffering() const { return buffering_; }
    bool has_changes() const { return !rows_.empty() || !new_rows_.empty(); }
    // Writes every buffered change or none (TABLEUPDATE).
    Status write_back();
    // Drops every buffered change (TABLEREVERT); the current record is read anew.
    void revert();

    // ---- tags (creating and deleting need exclusive use) ----
    Status create_tag(const TagDef& def, KeyFunction key = {});
    Status delete_tag(std::string_view name);
    std::vector<TagDef> tags() const { return t_->tag_defs(); }
    // Whether the table's index file could be read; its error names the file otherwise.
    Status index_status() const { return t_->index_status(); }

    // For the structure layer.
    Table& table() { return *t_; }

private:
    struct Row {
        std::string original;       // the record as read when first changed (empty: new record)
        std::string image;
        Record::MemoOverlay memos;  // memo values waiting for write-back
        bool locked = false;        // locked by pessimistic buffering
    };

    // A write-back in its phases, so that the changes of several cursors can be written as one
    // unit (unit.h).
    struct Pending {
        std::vector<uint32_t> took;  // record locks taken for it
        bool took_append = false, took_commit = false;
        std::vector<std::pair<uint32_t, std::string>> edits;  // the changed records as they will be
        std::vector<std::string> before;                      // and as they are on disk
        std::vector<std::string_view> appends;                // the new records
    };
    // Every lock, the check that the records are as read, the memo blocks; nothing held after a
    // failure.
    Status prepare_write_back(Pending& p);
    void release_write_back(Pending& p);
    // The buffer after the commit: `first` is the number of the first new record.
    Status finish_write_back(uint32_t first);
    friend struct UnitAccess;

    Cursor() = default;
    Locker* locker() { return locker_ ? &*locker_ : nullptr; }
    Status refresh();                  // sync with the table, drop stale positions
    Status leave_row();                // row buffering: write the changed row back before a move
    int lock_wait() const { return wait_ms_ < 0 ? lock_wait_ms() : wait_ms_; }
    // The record into cur_, unless cur_ holds it as it is now (`fresh`: a move), or as the table
    // shows it (a field read at the current position). False: cur_error_ says why.
    bool load(uint32_t recno, bool fresh = true) const;
    Record view(int64_t pos, bool fresh = true) const;
    Result<bool> visible(int64_t pos) const;
    Result<bool> visible_entry(const Tag& t, size_t i) const;
    Status position(int64_t pos, const Tag* tag = nullptr, size_t tag_index = SIZE_MAX);
    void at_end();
    Status take_snapshot();
    Status first(bool from_bottom);
    Status step(bool forward);
    int64_t natural_next(int64_t pos, bool forward) const;
    Status apply(Row& row, int field, const Value& v) const;
    Status flush_memos(Row& row);
    Result<bool> acquire_record(uint32_t recno);
    void release_record(uint32_t recno);
    // `blank_field` (>= 0): that field is left blank besides the values.
    Status write_now(const std::vector<std::pair<int, Value>>& values, int deleted_mark, int blank_field = -1);
    Status change(const std::vector<std::pair<int, Value>>& values, int deleted_mark, int blank_field = -1);
    void blank_out(Row& row, int field) const;
    Result<std::vector<std::pair<int, Value>>> resolve(const FieldValues& values) const;

    std::shared_ptr<Table> t_;
    std::optional<Locker> locker_;
    OpenMode mode_ = OpenMode::Shared;
    uint64_t generation_ = 0;
    int64_t pos_ = 0;  // > 0 a record; < 0 a buffered new record (-1 the first); 0 none
    bool eof_ = true, bof_ = false, found_ = false;
    std::string order_;
    size_t tag_pos_ = SIZE_MAX;
    uint64_t tag_version_ = 0;
    Predicate filter_;
    bool show_deleted_ = false;
    int wait_ms_ = -1;  // -1: the process-wide lock wait
    bool table_locked_ = false, append_locked_ = false;
    std::set<uint32_t> record_locks_;
    Buffering buffering_ = Buffering::None;
    std::map<uint32_t, Row> rows_;
    std::vector<Row> new_rows_;
    std::string snapshot_;         // buffered: the current record as read when the cursor came to it
    uint32_t snapshot_recno_ = 0;
    mutable std::string cur_;      // the record last copied out of the file, whole
    mutable uint32_t cur_recno_ = 0;
    mutable uint64_t cur_stamp_ = 0;  // the table's stamp() when it was copied
    mutable uint64_t cur_view_ = 0;   // and its view_stamp()
    mutable Error cur_error_;         // why the last copy failed
    std::string blank_;
};

}  // namespace vexo::table
