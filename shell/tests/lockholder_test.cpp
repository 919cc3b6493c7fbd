// Notes of who holds an edit lock: written while a copy holds a record, read by another copy
// that the lock refuses, and worthless once the holder is gone, even when it was killed.

#include "shell/lockholder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/table/structure.h"

using namespace vexo;
using namespace vexo::shell;
namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path dir;
    Folder() {
        dir = fs::temp_directory_path() / ("lockholder_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        EXPECT_TRUE(table::create_table((dir / "berbea14.dbf").string(), {{"nyj1", 'N', 5, 2}}).ok());
        auto c = table::Cursor::open((dir / "berbea14.dbf").string());
        EXPECT_TRUE(c.ok() && c->append({{"nyj1", Value(Decimal(10))}}).ok());
    }
    ~Folder() { fs::remove_all(dir); }
    std::string table() const { return (dir / "berbea14.dbf").string(); }
};

// A child that takes the record's edit lock, leaves its note (of the form `form`, captioned
// `caption`; without the login's variables where `no_login`), says so on the pipe and waits.
pid_t holder_child(const Folder& f, int ready, const char* form = "berbea12", const char* caption = "",
                   bool no_login = false) {
    pid_t pid = ::fork();
    if (pid == 0) {
        if (no_login)
            for (const char* v : {"USER", "USERNAME", "LOGNAME"}) ::unsetenv(v);
        auto c = table::Cursor::open(f.table());
        bool ok = c.ok() && c->set_buffering(table::Buffering::RowPessimistic).ok() && c->go_top().ok() &&
                  c->set("nyj1", Value(Decimal(9))).ok();
        LockNotes notes(f.dir, form, caption);
        ok = ok && notes.hold(*c, 1).ok();
        char b = ok ? 'y' : 'n';
        if (::write(ready, &b, 1) != 1) ::_exit(2);
        ::pause();
        ::_exit(0);
    }
    return pid;
}

}  // namespace

TEST(LockNotes, TheRefusedUserIsToldWhoHoldsTheRecordUntilTheHolderDies) {
    Folder f;
    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    pid_t child = holder_child(f, p[1]);
    char b = 0;
    ASSERT_EQ(::read(p[0], &b, 1), 1);
    ASSERT_EQ(b, 'y');

    auto mine = table::Cursor::open(f.table());
    ASSERT_TRUE(mine.ok());
    ASSERT_TRUE(mine->set_buffering(table::Buffering::RowPessimistic).ok());
    ASSERT_TRUE(mine->go_top().ok());
    mine->set_lock_wait(0);
    auto refused = mine->set("nyj1", Value(Decimal(11)));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().kind, ErrorKind::Locked);

    LockNotes notes(f.dir, "berbea12");
    auto who = notes.holder(*mine, 1);
    ASSERT_TRUE(who.has_value());
    EXPECT_EQ(who->user, login_name());
    EXPECT_EQ(who->machine, machine_name());
    EXPECT_EQ(who->form, "berbea12");
    EXPECT_EQ(who->table, "berbea14.dbf");
    EXPECT_NE(holder_text(who).find(login_name()), std::string::npos);

    // Killed halfway: its lock is gone with it, and so is the worth of its note.
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_FALSE(notes.holder(*mine, 1).has_value());
    EXPECT_EQ(holder_text(notes.holder(*mine, 1)), "más felhasználó");
    ASSERT_TRUE(mine->set("nyj1", Value(Decimal(11))).ok());
    ASSERT_TRUE(notes.hold(*mine, 1).ok());
    ASSERT_TRUE(mine->write_back().ok());
    notes.release_all();

    // The child's edit never reached the table; ours did.
    auto check = table::Cursor::open(f.table(), table::OpenMode::ReadOnly);
    ASSERT_TRUE(check.ok() && check->go_top().ok());
    EXPECT_EQ(check->get("nyj1")->as_decimal(), Decimal(11));
    ::close(p[0]);
    ::close(p[1]);
}

TEST(LockNotes, ReleasedNotesNameNobodyAndANewHolderReusesTheRow) {
    Folder f;
    auto a = table::Cursor::open(f.table());
    ASSERT_TRUE(a.ok() && a->go_top().ok());
    {
        LockNotes notes(f.dir, "berstat10");
        ASSERT_TRUE(notes.hold(*a, 1).ok());
        ASSERT_TRUE(notes.hold(*a, 1).ok());
        notes.release(*a, 1);
    }
    {
        LockNotes again(f.dir, "berbea12");
        ASSERT_TRUE(again.hold(*a, 1).ok());
    }  // released when it goes
    auto t = table::Cursor::open((f.dir / kLockNoteTable).string(), table::OpenMode::ReadOnly);
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(t->record_count(), 1u) << "one row for one record, however often it was locked";
    ASSERT_TRUE(t->go_top().ok());
    auto user = t->get("felhaszn");
    ASSERT_TRUE(user.ok());
    EXPECT_EQ(user->text().find_first_not_of(' '), std::string::npos) << "released notes keep no name";
    EXPECT_EQ(holder_text(std::nullopt), "más felhasználó");
}

// Copies that have a table open say so, each in a row it keeps locked: a copy that must alter the
// table is told who has it open; a copy that closed it or was killed is named no more, and its row
// is taken by the next copy.
TEST(LockNotes, OpenTableNotesNameTheCopiesThatHaveItOpenNow) {
    Folder f;
    const fs::path t = f.table();
    LockNotes kerdezo(f.dir, "beraszol");
    EXPECT_TRUE(kerdezo.open_holders(t).empty());
    EXPECT_EQ(holders_text({}), "más felhasználó");
    {
        LockNotes elso(f.dir, "beraszol2005");
        ASSERT_TRUE(elso.hold_open(t).ok());
        ASSERT_TRUE(elso.hold_open(f.dir / "masik.dbf").ok());  // another table: its own row
        auto kik = kerdezo.open_holders(t);
        ASSERT_EQ(kik.size(), 1u);
        EXPECT_EQ(kik[0].user, login_name());
        EXPECT_EQ(kik[0].form, "beraszol2005");
        EXPECT_EQ(kik[0].table, "berbea14.dbf");
        EXPECT_FALSE(kik[0].since.is_empty());
        // A copy does not name itself; a second holder is named beside the first.
        EXPECT_TRUE(elso.open_holders(t).empty());
        LockNotes masodik(f.dir, "beraszol");
        ASSERT_TRUE(masodik.hold_open(t).ok());
        EXPECT_EQ(kerdezo.open_holders(t).size(), 2u);
        EXPECT_NE(holders_text(kerdezo.open_holders(t)).find(", "), std::string::npos);
    }
    EXPECT_TRUE(kerdezo.open_holders(t).empty()) << "released when the copies let the table go";

    // Killed while it has the table open: named no more, and its row is taken over.
    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    pid_t child = ::fork();
    if (child == 0) {
        LockNotes n(f.dir, "beraszol");
        char b = n.hold_open(t).ok() ? 'y' : 'n';
        if (::write(p[1], &b, 1) != 1) ::_exit(2);
        ::pause();
        ::_exit(0);
    }
    char b = 0;
    ASSERT_EQ(::read(p[0], &b, 1), 1);
    ASSERT_EQ(b, 'y');
    EXPECT_EQ(kerdezo.open_holders(t).size(), 1u);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(kerdezo.open_holders(t).empty());
    auto sorok = [&] {
        auto n = table::Cursor::open((f.dir / kLockNoteTable).string(), table::OpenMode::ReadOnly);
        return n.ok() ? n->record_count() : 0u;
    };
    const auto elotte = sorok();
    {
        LockNotes uj(f.dir, "beraszol");
        ASSERT_TRUE(uj.hold_open(t).ok());
        EXPECT_EQ(kerdezo.open_holders(t).size(), 1u);
    }
    EXPECT_EQ(sorok(), elotte) << "the killed copy's row was taken over";
    ::close(p[0]);
    ::close(p[1]);
}

// The holder as a user knows it: the account's name where the login's variables are unset (a
// program started by a service), and the form's caption, not its name; a notes table of an older
// copy, without the caption, gets it.
TEST(LockNotes, TheHolderIsNamedByItsAccountAndTheFormByItsCaption) {
    Folder f;
    // The older notes table, as the copies before the caption made it.
    ASSERT_TRUE(table::create_table((f.dir / kLockNoteTable).string(),
                                    {{"tabla", 'C', 120}, {"rekord", 'N', 10}, {"felhaszn", 'C', 40},
                                     {"gep", 'C', 40}, {"urlap", 'C', 20}, {"idopont", 'T', 8}})
                    .ok());
    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    const pid_t child = holder_child(f, p[1], "berb2014", "Bérszámfejtés - 2014. március", true);
    char b = 0;
    ASSERT_EQ(::read(p[0], &b, 1), 1);
    ASSERT_EQ(b, 'y');
    auto mine = table::Cursor::open(f.table());
    ASSERT_TRUE(mine.ok() && mine->go_top().ok());
    LockNotes notes(f.dir, "berbea12");
    auto who = notes.holder(*mine, 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(p[0]);
    ::close(p[1]);
    ASSERT_TRUE(who.has_value());
    struct passwd* pw = ::getpwuid(::getuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(who->user, pw->pw_name);
    EXPECT_EQ(who->form, "Bérszámfejtés - 2014. március");
    const std::string text = holder_text(who);
    EXPECT_EQ(text.find("berb2014"), std::string::npos) << text;
    EXPECT_EQ(text.find('?'), std::string::npos) << text;
}
