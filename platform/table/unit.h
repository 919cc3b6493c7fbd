#pragma once
// Several tables written as one unit. A save that changes records of more than one table (a
// payroll month with its income lines, a declaration's three tables, a data sheet with the pay
// it brings) hands the cursors that hold its buffered changes to write_back_all(): every change
// is written, or none is, also when the process is killed half-way, the disk fills or the power
// goes; and every reader sees the unit wholly before it or wholly after it.
//
//     VEXO_TRY(ber->replace(...));        // buffered cursors
//     VEXO_TRY(berjov->append(...));
//     Status st = table::write_back_all({&*berjov, &*ber});
//     if (!st.ok()) ...                   // nothing written; the buffers hold the changes still
//
// How it holds:
//   - Every lock of every cursor is taken and every changed record checked against the disk, as
//     write_back() does, before anything is written: a conflict or a lock another user holds
//     writes nothing.
//   - The unit's journal lists each changed record as it is and as it will be, and the new
//     records with the number the first of them gets, under each table's name and identity
//     (dbf.h kIdentityOffset: the same on every computer) and record count. It is written whole
//     under a work name in the folder ".lvegyseg" beside the tables (which must be the folder's
//     own directory, never a link elsewhere), made durable, closed and renamed. Its writer is
//     known to be alive by a lock of its own in the folder's state file ".lvegyseg/allapot",
//     which is never renamed, so the journal itself is never held open while it is renamed.
//   - The state file counts the units begun and the units ended. Between the two the unit's
//     tables are committed one by one, each flushed to the disk, and the journal removed (that
//     too made durable). A reader that finds the two counts unequal knows that a unit is being
//     written, or was left by a dead writer.
//   - A commit that fails (a full disk) undoes the tables committed before it: their records
//     are put back, the new ones marked deleted; the journal goes and nothing has changed.
//   - A process that dies with its journal in place leaves it without its lock. Whoever finds
//     it (the opening of any table of the folder, or a reader whose table changed: the engine's
//     opening hook, install_unit_recovery below) takes every
//     lock of every table of the unit, waiting for them for a while, and only then puts the
//     whole unit back: each record that still holds what the unit wrote gets its old bytes, each
//     new one that does is marked deleted; a record another user changed since is left as that
//     user wrote it. While another user's lock prevents it, the unit's tables are not shown:
//     their opening, and the next read of a reader that has them open, fail with a message
//     naming the save and who holds the lock. Never half and silent.
//   - A reader that reads several tables of a unit (read_together) sees them as of one moment
//     between units: its reading is done again when a unit was being written meanwhile.
//
// The tables of a unit lie in one folder. Cursors without changes take no part; changes of a
// single record need no journal and are written as write_back() writes them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/table/cursor.h"

namespace vexo::table {

// Writes back the buffered changes of every cursor as one unit. On failure every buffer is
// left as it was (write it again, or revert), and the error names the table and the cause.
Status write_back_all(const std::vector<Cursor*>& cursors);

// Runs `read` over cursors of tables of one folder so that it sees every unit of several
// tables wholly or not at all: it waits while a unit is being written, puts back what a dead
// writer left, and runs `read` again when a unit was written while it read. `read` therefore
// only reads, and starts each time from nothing. Its own error is given back as it is; a
// Locked error when the folder's units could not be waited out (someone saves without pause),
// or when a unit left half-written cannot be put back now (another user's lock).
Status read_together(const std::vector<Cursor*>& cursors, const std::function<Status()>& read);

// Rolls back the units whose processes died in the folder (those of live processes are left
// alone): the number rolled back; an error when one could not be (a lock another user holds
// past the lock wait): it is tried again at the next opening. Table opening does the same for
// the units that name the table it opens (install_unit_recovery below); start-up may call it.
Result<int> recover_units(const std::string& folder);

// The folder's journal folder, and the state file of its units in it (which stays).
inline constexpr const char* kUnitFolder = ".lvegyseg";
inline constexpr const char* kUnitStateFile = "allapot";

// What a recovery could not do and a user must know: a journal that could not be read or that
// belongs to other tables (set aside in the journal folder, never deleted), a journal folder
// that is not the folder's own, a half-written unit that this user cannot put back. Each is
// told once per process (a journal set aside because it could not be read, to every process
// that opens a table of the folder, for as long as it lies there): to the handler where one is
// set, else kept for take_unit_notices() (start-up and each bar of the main menu tell those kept).
void set_unit_notice_handler(std::function<void(const std::string&)> handler);
std::vector<std::string> take_unit_notices();

// Who holds the lock of record `recno` (0: the whole table or its exclusive use) of the table
// file `path`, as a user is to be told ("Kovács Béla (GEP-2, …)"); empty when not known. The
// program names the holders from its lock notes; without a namer a holder is "más felhasználó".
void set_lock_holder_namer(std::function<std::string(const std::string& path, uint32_t recno)> namer);

// Puts the units' recovery on the engine's opening hook (table.h OpeningHook), once per process
// however often it is called: before a table is opened, every dead unit of its folder is put
// back (the ones that name the table waited for, their locks, for up to the lock wait) and a
// unit another process is writing is waited out for up to the lock wait, and an opening is
// refused while a unit that names the table stays half-written; when an open table takes in
// another process's change, the same with a short wait, and its syncs look again while a unit
// of the folder is still being written. Every program that links the engine has it installed
// before main (unit.cpp); a layer stacked later calls on to it.
void install_unit_recovery();

namespace testing {
// Called in write_back_all() once the journal is durable (0) and after each table's commit
// (1, 2, ...): a test kills its helper process there. kJournalNamed: the journal's work file
// has just got the name recovery looks at.
inline constexpr size_t kJournalNamed = size_t(-1);
void set_unit_step_hook(std::function<void(size_t step)> hook);
}  // namespace testing

}  // namespace vexo::table
