#pragma once
// The table layer: one shared object per table file within the process, behind every cursor
// on it. It holds the data file, the memo file and the index tags, and keeps them current
// with what other processes commit:
//   - appends raise the header's record count (the records are written first, the count last);
//   - an edit of an existing record is noted in the table's change journal (the record number,
//     in the table's ".lvx" file, which also keeps the tag definitions) before the record is
//     written, and the change counter in the header is made odd while records are rewritten
//     and even after, all under the commit lock (readers copy a record again when the counter
//     was odd or moved during the copy: dbf.h);
//   - a reader compares count and counter with what it last saw (a memory read of the mapped
//     header) and re-keys only the records that changed.
// A commit is all or nothing: what cannot be written whole (a full disk) is undone, and every
// lock it needs is taken before anything is written.
// Cursors (cursor.h) are the interface for callers; this layer is the engine's own.

#include <sys/types.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"
#include "platform/table/dbf.h"
#include "platform/table/lock.h"
#include "platform/table/memo.h"
#include "platform/table/record.h"
#include "platform/table/tag.h"

namespace vexo::table {

enum class OpenMode {
    Shared,     // others may open it too; writes lock what they change
    Exclusive,  // nobody else may have it open; needed by pack, zap, structure changes, tags
    ReadOnly,   // shared, never writes
};

// What a layer above the engine does at every opening of a table and whenever an open table
// takes in another process's change: the engine's opening hook. A layer installs its own on top
// of the one in place and calls on to it, as xBase runtimes stack their drivers; the engine's
// own does nothing. A member left empty is passed by.
struct OpeningHook {
    // Before the table file `name` of `folder` is opened: an error keeps it closed.
    std::function<Status(const std::string& folder, const std::string& name)> before_open;
    // When the table took in another process's change, or when `watch` is set: an error is the
    // sync's. `watch` stays set while the layer wants to be called at every later sync.
    std::function<Status(const std::string& folder, const std::string& name, bool& watch)> after_change;
};
// Puts on top the hook that `over` makes of the one in place (`below`, which it calls on to);
// `over` runs once and only makes the hook (it opens no table): no opening reads the stack
// while it changes. Every later opening, on
// every thread, goes through it.
void install_opening_hook(const std::function<OpeningHook(const OpeningHook& below)>& over);

class Table : public std::enable_shared_from_this<Table> {
public:
    struct Opened {
        std::shared_ptr<Table> table;
        std::optional<Locker> locker;  // the cursor's own lock description (not in exclusive use)
    };
    // Opens the file (name matched case-insensitively) and takes its use lock in the mode's way.
    static Result<Opened> open(const std::string& path, OpenMode mode);
    // One more cursor's lock description on an open table in shared use.
    Result<Locker> new_locker() const;

    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const Schema& schema() const { return dbf_.schema(); }
    // The layout as the file's header holds it now, autoincrement counters included.
    Result<Schema> disk_schema() const;
    const std::string& path() const { return path_; }
    bool exclusive() const { return exclusive_.has_value(); }
    const MemoFile* memo() const { return memo_.is_open() ? &memo_ : nullptr; }
    // Changes when a rewrite replaced the file, so that cursors drop their positions.
    uint64_t generation() const { return generation_; }
    // The table file's identity (its inode number): a hand copy of the folder has another.
    uint64_t file_id() const { return dbf_.inode(); }

    // Takes in what other processes committed since the last call: new records, edited
    // records (for the tags). Cheap when nothing changed.
    Status sync();
    uint32_t count() const { return count_; }
    // Record recno (1..count()) copied whole into `buf`: never half of an old record and half
    // of a new one while another process writes it; an I/O error when the file no longer has it.
    Result<Record> read(uint32_t recno, std::string& buf, const Record::MemoOverlay* overlay = nullptr) const;
    // The same for a cursor's record buffer: `stamp` gets the stamp() the copy is current for;
    // false with the error in `error`.
    bool copy(uint32_t recno, std::string& buf, uint64_t& stamp, Error& error) const;
    // Records first..first+n-1 (within 1..count()) copied whole, one after the other, into
    // `buf`, as read() copies one.
    Status read_run(uint32_t first, uint32_t n, std::string& buf) const;
    // Record recno copied whole into `out` (record_length bytes), as read() copies it; several
    // threads may copy records at once while nothing writes the table.
    Status read_into(uint32_t recno, char* out) const;
    // Of the records first..first+n-1 only bytes from .. from + width - 1 of each (within the
    // record), one after the other into `out`: a pass that reads one field of every record.
    Status read_slices(uint32_t first, uint32_t n, size_t from, size_t width, char* out) const;
    // One field of record recno, taken from a whole copy of the record as read() makes it.
    Result<Value> value(uint32_t recno, int field) const;
    Result<Value> value(uint32_t recno, std::string_view name) const;
    // Changes whenever a record of the table may have been rewritten since: by this process,
    // or (in shared use) committed by another one.
    uint64_t stamp() const;
    // Changes when this process rewrote a record or took in another process's commit (sync):
    // a copy made since stands for the table as it shows it now.
    uint64_t view_stamp() const { return exclusive_ ? edits_ : uint64_t(edits_) << 32 | counter_; }

    // Writes. In shared use `locker` is the writing cursor's: it holds the record locks of the
    // records it changes and the append lock when it appends; for changes it takes the commit
    // lock (lock_commit) before it writes anything, memo blocks included, and gives it back
    // after commit(). In exclusive use `locker` is null.
    Result<uint32_t> write_memo(Locker* locker, std::string_view data, bool binary);
    Status lock_commit(Locker& locker, int wait_ms);
    void unlock_commit(Locker& locker);
    // Writes the changed records and appends the new ones, all or nothing: when a part cannot
    // be written, what was written is undone (new records cut off, changed ones put back) and
    // the error, with its cause, returned. Gives the number of the first new record (0: none).
    // In shared use the caller holds the commit lock when it has changes, never for appends
    // alone. A commit seals its part of the journal (the table file as it found it and as it
    // left it), so that another process's kept tags can be taken over past it (table.cpp).
    Result<uint32_t> commit(Locker* locker, const std::vector<std::pair<uint32_t, std::string>>& edits,
                            const std::vector<std::string_view>& appends);

    // The record count the header holds now: under the append lock, the number of the record
    // the next commit appends after.
    Result<uint32_t> committed_count() const;

    // The table's identity as its header holds it (dbf.h kIdentityOffset); one is drawn and
    // written, under the identity lock, when the header has none yet (`locker` as for writes).
    // Written, not flushed: the unit that names it flushes the table before its journal.
    Result<uint32_t> identity(Locker* locker);
    // Everything written to the table and its memo file is on the disk.
    Status flush();
    // Under the commit lock: a change counter left odd by a writer that died half-way through
    // its edit is made even, so that readers need not wait to learn that nobody writes.
    Status end_dead_edit();
    // While reads are held (a reader of several tables that must see them as of one moment) on
    // a file server, every read goes to the server: what the client cached of the files is
    // dropped first and no read is served from the mapping.
    void hold_reads(bool on);

    // Tags. Adding and removing need exclusive use; definitions are kept in the ".lvx" file.
    std::vector<TagDef> tag_defs() const;
    // The index file could not be read (its definitions are damaged): the error, naming the
    // file, is given for every tag asked for until the tags are defined anew (edits go on; the
    // other users, finding no journal, re-key all their records). An empty index file held no
    // definitions: it is no fault.
    Status index_status() const;
    Status add_tag(const TagDef& def, KeyFunction key);
    Status remove_tag(std::string_view name);
    Status remove_all_tags();
    // The tag, with its key function compiled and its entries current; NotFound if absent.
    Result<Tag*> ready_tag(std::string_view name);

    // Whole-table rewrites (exclusive use only): `temp` is a finished table file in the same
    // folder, already locked exclusively through `temp_locker`; it is renamed over the table
    // file and the table goes on with it, never giving up exclusive use. A `memo_temp` (an
    // empty memo file, for zap) is renamed over the memo file after the table file.
    Status replace_file(const std::string& temp, Locker temp_locker, const std::string& memo_temp = {});
    // Closing the last cursor erases the table with its memo and index files.
    void set_temporary() { temporary_ = true; }

private:
    struct TagSlot {
        TagDef def;
        std::unique_ptr<Tag> tag;  // made at first use (the key compiler may come later)
        // A kept tag taken over after appends: records 1..check must be as they were keyed
        // (Tag::same_records) before it serves, else it is built anew.
        uint32_t check = 0;
    };

    Table() = default;
    Status load(const std::string& path);
    Status load_tag_defs();
    Status save_tag_defs();
    Status open_journal(bool create);
    Status create_journal(const std::string& path);
    Status write_journal(std::vector<uint32_t> recnos, uint32_t& before, int here = -1);
    Status read_journal_since();
    // The table file's size and its change time (seconds, nanoseconds).
    using Times = std::array<int64_t, 3>;
    Times dbf_times() const;
    // The seal of a commit whose journal entries begin at `start`: the table file's times
    // before it wrote and now. Written only where it cannot mislead: shared use on a local
    // file system, the commit lock held (taken for the moment when `holds_commit` is false).
    void seal_journal(Locker* locker, bool holds_commit, uint32_t start, const Times& before);
    // Whether the journal ends with a seal that left the table file with these times.
    bool as_last_sealed(const Times& times);
    // Whether every write to the table file since the journal stood at `from` and the file at
    // `kept` is a sealed commit of the journal, one after the other, up to the file as it is
    // now; `named` gets the records they changed and `end` the journal's end.
    bool sealed_since(uint32_t from, const Times& kept, std::vector<uint32_t>& named, uint32_t& end);
    void renew_journal();
    Error damaged_index(const std::string& detail) const;
    Error read_only_error() const;
    int rename_closed(const std::string& temp, Locker& temp_locker);
    Status number_appends(std::string& block, size_t n, std::vector<std::pair<size_t, std::string>>& old_counters);
    void keep_tags();
    void adopt_kept_tags();
    void note_own_write(bool table, bool journal, bool memo);
    void mark_tags(uint32_t recno);
    void mark_all_tags();
    void unregister();
    Status after_change();

    std::string path_;
    bool writable_ = false;
    int readonly_errno_ = 0;  // why the file could not be opened for writing
    DbfFile dbf_;
    MemoFile memo_;
    std::optional<Locker> exclusive_;
    uint64_t key_dev_ = 0, key_ino_ = 0;  // registry key
    uint32_t count_ = 0;
    uint32_t counter_ = 0;
    int journal_fd_ = -1;
    bool journal_absent_ = false;  // no index file was found beside the table when a seal looked
    uint32_t journal_pos_ = 0;
    std::vector<TagSlot> tags_;
    std::optional<Error> index_fault_;
    uint32_t edits_ = 0;  // edits of existing records by this process, for stamp()
    uint64_t generation_ = 0;
    bool temporary_ = false;
    // An exclusive session's first edit moved the header's change counter (exclusive use
    // journals nothing, and its edits are seen by the counter alone).
    bool exclusive_counted_ = false;
    // How many of this process's lockers of the table hold a lock: reads go to the file then.
    std::shared_ptr<std::atomic<int>> held_ = std::make_shared<std::atomic<int>>(0);
    // The opening hook asked to be called at every sync (OpeningHook::after_change's `watch`).
    bool hook_watch_ = false;
    bool closing_ = false;  // the last cursor went: nothing more is put back through this table
};

// The name of a work file beside `final_path`: "<final>.<pid>-<n>.tmp". Those of processes
// that died are removed when the table is next opened exclusively.
std::string work_file_name(const std::string& final_path);

}  // namespace vexo::table
