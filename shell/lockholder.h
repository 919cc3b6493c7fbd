#pragma once
// Who holds an edit lock. A form that edits a record under a pessimistic lock leaves a note in
// the data folder's table `zarolas.dbf` while it holds the lock: the user's login name, the
// machine, the form, the table, the record and the time. A user refused by that lock is told
// from the note who holds it. The note counts only while its record is still locked: the lock
// itself dies with the program that held it, so the note of a copy that crashed or was killed
// names nobody, and a new note for the same record replaces it.
//
//     LockNotes notes(data_folder, "berbea12");
//     if (auto st = cursor.set("nyj1", v); !st.ok() && st.error().kind == ErrorKind::Locked)
//         prompter.message(..., "... " + holder_text(notes.holder(cursor, cursor.recno())));
//     else notes.hold(cursor, cursor.recno());     // after the first change took the lock
//     ...
//     cursor.write_back(); notes.release_all();
//
// The notes are a help to the users, not part of the lock: a note that cannot be written
// leaves the edit and its lock as they are.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <memory>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"

namespace vexo::shell {

inline constexpr const char* kLockNoteTable = "zarolas.dbf";

struct LockNote {
    std::string user;     // login name
    std::string machine;  // host name
    std::string form;     // the form that holds the lock: its caption, as its user sees it (its name in a
                          // note that has none)
    std::string table;    // the table, relative to the data folder, lower case, "/" between folders
    uint32_t record = 0;
    DateTime since;
};

// "Kovács Béla (GEP-2, berbea12, 2014.03.01 10:15:00)"; "más felhasználó" without a note.
std::string holder_text(const std::optional<LockNote>& note);
// Several holders joined by ", "; "más felhasználó" for none.
std::string holders_text(const std::vector<LockNote>& notes);

// What a user refused by an edit lock is told: "Ezt az adatot (<what>) jelenleg <who>
// szerkeszti, ezért most nem módosítható."
std::string lock_message(std::string_view what, const std::optional<LockNote>& note);

// The login name and the machine of this copy of the program: the login's variables, else the
// account's name.
std::string login_name();
std::string machine_name();

// Where a note takes the caption of the form that takes a lock when the form names none: the
// program gives the window the user works in.
void set_lock_caption_source(std::function<std::string()> f);

class LockNotes {
public:
    // `form` the form's name, `caption` what its user sees it as (its window's title); without
    // one, the caption source's.
    LockNotes(std::filesystem::path data_folder, std::string form, std::string caption = {});
    ~LockNotes();
    LockNotes(const LockNotes&) = delete;
    LockNotes& operator=(const LockNotes&) = delete;

    // Notes that this copy now holds the lock of record `recno` of the cursor's table.
    Status hold(const table::Cursor& c, uint32_t recno);
    // Clears this copy's note of that record.
    void release(const table::Cursor& c, uint32_t recno);
    // Clears every note this object wrote (after a write-back or a revert).
    void release_all();

    // The note of whoever holds the lock of the record now; nullopt when the record is not
    // locked by anyone (any note of it is stale) or nobody left a note.
    std::optional<LockNote> holder(const table::Cursor& c, uint32_t recno) const;

    // A table held whole (opened exclusively) has its note under record 0. Only a copy refused
    // the table asks who holds it, and the refusal tells that somebody does: the note is the
    // current holder's, since every copy that takes the table writes its own over the last one.
    Status hold_table(const std::filesystem::path& table);
    std::optional<LockNote> table_holder(const std::filesystem::path& table) const;

    // The note of a lock the asker already knows to be held by someone (it could not take it):
    // record `recno` of the table, 0 for the table whole.
    std::optional<LockNote> note_of_held(const std::filesystem::path& table, uint32_t recno) const {
        return note_of(key(table), recno);
    }

    // A table this copy has open for as long as this object lives (or to release_all), so that
    // a copy refused the table whole (to alter it) can be told who has it open. Each copy's note
    // is a row of its own whose record this copy keeps locked: the note of a copy that closed
    // the table, ended or was killed names nobody, and its row is taken by the next copy.
    Status hold_open(const std::filesystem::path& table);
    // The notes of the other copies that have the table open now.
    std::vector<LockNote> open_holders(const std::filesystem::path& table) const;

    // The table's name as notes keep it.
    std::string key(const table::Cursor& c) const { return key(std::filesystem::path(c.path())); }
    std::string key(const std::filesystem::path& table) const;

private:
    Result<table::Cursor> notes_table() const;
    Status hold(const std::string& key, uint32_t recno);
    std::optional<LockNote> note_of(const std::string& key, uint32_t recno) const;
    void clear(const std::string& table, uint32_t recno);
    std::string caption() const;
    // This copy's note, for the notes table `t`.
    table::FieldValues holder_values(const table::Cursor& t) const;

    std::filesystem::path folder_;
    std::string form_;
    std::string caption_;
    std::set<std::pair<std::string, uint32_t>> held_;
    // The notes table as this copy keeps it open while it holds open-table notes, and the rows
    // it locks.
    std::unique_ptr<table::Cursor> open_notes_;
    std::set<uint32_t> open_rows_;
};

}  // namespace vexo::shell
