#pragma once
// All or nothing for many files. A run that rewrites or replaces several tables at once (the
// year carry-over, the restore of a backup, the table maintenance, the DOS import) builds the
// new files in a work folder and puts them in place together: a failure or a kill at any
// moment leaves the old set or the new one, never a mix, and nothing is erased before the new
// set is whole.
//
//     auto s = swap::FileSwap::begin(data_folder);
//     if (!s) return s.error();
//     VEXO_TRY(s->hold({"ABCD2014/partner.dbf", "ABCD2014/pb.dbf"}));   // all or none
//     VEXO_TRY(s->stage_copy("ABCD2013/partner.dbf", "ABCD2014/partner.dbf"));
//     auto pb = s->staged("ABCD2014/pb.dbf");   // build the new table there, then close it
//     ...
//     VEXO_TRY(s->put_table("ABCD2014/partner.dbf"));
//     VEXO_TRY(s->put_table("ABCD2014/pb.dbf"));
//     VEXO_TRY(s->commit());
//
// How it holds:
//   - hold() takes the exclusive use of every table listed, all or none: a table another user
//     has open stops it, before anything changed, with a message naming that table. The holds
//     last until the swap ends; open_held() gives cursors that share them (the staging reads
//     the current tables through them).
//   - The work folder ".lvcsere-XXXXXX" lies in the root folder (the data folder), so on the
//     same file system as every target: each rename is atomic. The run locks the folder's
//     "zar" file for as long as it lives, so that no other copy of the program takes it for a
//     dead run's. Paths must lie inside the root; the journal keeps them relative to it, so a
//     data folder reached by another path from another machine recovers the same.
//   - commit(): the staged files are synced, and the folders that hold their names (the work
//     folder's own in the root too); the journal "naplo" lists each target with its staged file
//     (or none: a removal) and is made durable by a rename; then each target is moved into the
//     work folder's "regi" part and its staged file renamed into its place. The new tables are
//     locked for exclusive use before they are renamed, so nobody opens one before the whole
//     set is in place. The renames are flushed in their folders, then the journal is removed
//     (that too flushed), then the work folder with the old files. A rename that fails undoes
//     the renames done, so the old set is back.
//   - recover(): the work folder of a run that died is finished from its journal when it has
//     one (each rename not yet done is done), or removed when it has none (the run died before
//     committing: nothing had changed, or it died removing its folder after the commit). A
//     run removes its folder with the lock file last, so that what a kill leaves of it (the
//     old files in "regi") is a dead run's the next recovery removes at once. Start-up and the
//     opening of a company-year folder call it before anything reads the tables.
//
// A table travels with its memo and index files: put_table() puts the staged table's .dbf,
// memo file (.fpt or .dbt) and index file (.lvx) in place and removes the target's own files
// that the stage lacks (a FoxPro .cdx, the .lvx of a table staged without tags). Staged copies
// never take index files along: whoever stages a table gives it the tags it needs.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/table/cursor.h"

namespace vexo::swap {

// The prefix of a work folder's name in the root folder. Listings of the data folder skip it
// (its name begins with a dot).
inline constexpr const char* kWorkPrefix = ".lvcsere-";

class FileSwap {
public:
    // Starts a swap of files inside `root` (its work folder is made there). What dead runs left
    // in the root is finished or removed first (recover); while a dead run's journal cannot be
    // finished (a table of it in use), no run begins: the error says why.
    static Result<FileSwap> begin(const std::filesystem::path& root);

    FileSwap(FileSwap&&) noexcept;
    FileSwap& operator=(FileSwap&&) noexcept;
    // A swap that was not committed changes nothing: its work folder is removed, its holds
    // released.
    ~FileSwap();

    const std::filesystem::path& root() const;

    // ---- exclusive use ----
    // Takes the exclusive use of the tables (paths inside the root, matched in any case; a table
    // that does not exist is left out), all or none. A table that cannot be read is held by its
    // lock alone, so that a damaged table can still be replaced.
    Status hold(const std::vector<std::string>& tables);
    bool held(const std::string& table) const;
    // A cursor on a held table, sharing the hold.
    Result<table::Cursor> open_held(const std::string& table) const;

    // ---- staging ----
    // Where the new file of `target` is built: the same path below the work folder (its folders
    // are made). The root-relative form of `target` is kept as the name.
    Result<std::string> staged(const std::string& target);
    // The staged folder that mirrors a target folder (made when missing); the root itself too.
    Result<std::string> staged_folder(const std::string& target_folder);
    // Copies the table `source` with its memo into the staged place of `target`: every record,
    // deleted ones with their marks; no index file. A held table (nobody else writes it) is
    // copied as its files lie; any other is read shared through the engine, record by record.
    Status stage_copy(const std::string& source, const std::string& target);

    // ---- the plan (carried out by commit) ----
    // The staged table replaces the target table with its memo and index files (see above).
    Status put_table(const std::string& target);
    // The target table goes, with its memo and index files.
    Status remove_table(const std::string& target);
    // One file: the staged file replaces (or becomes) the target; or the target goes.
    Status put_file(const std::string& target);
    Status remove_file(const std::string& target);
    // Every regular file of the target folder goes, and every file staged in its mirror takes
    // its place (a folder restored whole). The folder is made when it does not exist.
    Status replace_folder(const std::string& target_folder);

    // Puts everything in place, all or nothing. Every cursor on a staged file must be closed.
    // Holds the targets not held yet first (all or none). A failure after every rename was done
    // (a folder that cannot be flushed, a journal that cannot be removed) leaves the new set in
    // place: committed() is true then, and the error says so; the next start finishes the swap
    // from its journal. A caller tells its user which of the two it was.
    Status commit();
    // The new set is in place (commit() got past its last rename).
    bool committed() const;

    // A failure of the run as the user reads it: every place in the work folder (a staged file
    // ".lvcsere-XXXXXX/uj/ABCD2014/partner.dbf", an old one kept aside) named as the file of the
    // data folder it stands for. Callers pass the errors of their staging through it.
    Error for_user(const Error& e) const;

    // Keeps the old files after commit() for as long as the swap lives, so that undo() can put
    // them back: a run over several media takes back the medium still in the drive when a later
    // one cannot be written. Called before commit(). A run killed meanwhile leaves the new set.
    void keep_old();
    // After a commit that kept the old files: the old set back in place, all or nothing, by the
    // same journal as a commit (the targets the commit added go).
    Status undo();

private:
    struct Impl;
    explicit FileSwap(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d_;
};

// The same for a failure that reached the caller of a swap already ended: any work folder of
// `root` named in it is read as `root` itself.
Error for_user(const std::filesystem::path& root, const Error& e);

// Whether a failure of commit() (passed on as it is, or with words of the caller's before it)
// left the new set in place (committed() of the swap that gave it): a caller that reached it
// through a run of its own tells its user so, never that nothing changed.
bool in_place(const Error& e);

// Finishes or removes the work folders of dead runs in `root`; those of live runs are left
// alone. The number finished from a journal; an error when a journal could not be carried out
// (a target in use, a rename refused): it is tried again at the next call.
Result<int> recover(const std::filesystem::path& root);

// How a table another user holds is named in the messages: its file name, and what the folder it
// lies in is to the user (the program names a company-year folder by its client and year: "ABCD
// ügyfél 2014. évi könyvelése"), never a path of the data folder. Without a namer, or where it
// names nothing, the file name alone.
void set_folder_namer(std::function<std::string(const std::filesystem::path& folder)> namer);

namespace testing {
// Called in commit() once the journal is durable (0) and after each rename (1, 2, ...): a
// test kills its helper process there.
void set_step_hook(std::function<void(size_t step)> hook);
}  // namespace testing

}  // namespace vexo::swap
