// Several tables written as one unit: killed at every step, a full disk half-way, a conflict
// before anything, a later user's change kept by the roll-back, a live unit left alone.

#include "platform/table/unit.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <vector>

#include "platform/table/structure.h"
#include "platform/core/tests/powercut.h"
#include "platform/core/tests/syscallkill.h"
#include "table_test_util.h"

using namespace vexo;
using namespace vexo::table;
using namespace vexo::table::test;

namespace {

int64_t num(const Cursor& c, const char* field) { return *must(c.get(field)).as_decimal().to_int64(); }

// A month and its lines, as the payroll keeps them: `fej` one record per month with its total,
// `sor` the month's lines.
struct Books {
    TempDir dir;
    std::string folder = dir.path;  // where the tables are: the scratch folder, or one given
    std::string fej = folder + "/fej.dbf", sor = folder + "/sor.dbf";
    // `padding`: records of month 0 before the first month, so that the header table is larger
    // than the journal of a change.
    explicit Books(int padding = 0) { make(padding); }
    explicit Books(const std::string& in) : folder(in), fej(in + "/fej.dbf"), sor(in + "/sor.dbf") { make(0); }
    // The tables another Books made in `in` (no padding), as they are.
    struct At {};
    Books(At, const std::string& in) : folder(in), fej(in + "/fej.dbf"), sor(in + "/sor.dbf") {}
    void make(int padding) {
        must(create_table(fej, {{"ho", 'N', 2}, {"osszeg", 'N', 10}, {"megj", 'M'}}));
        must(create_table(sor, {{"ho", 'N', 2}, {"osszeg", 'N', 10}}));
        auto f = must(Cursor::open(fej));
        auto s = must(Cursor::open(sor));
        for (int i = 0; i < padding; ++i) must(f.append({{"ho", Value(0)}}));
        first_ = uint32_t(padding) + 1;
        must(f.append({{"ho", Value(1)}, {"osszeg", Value(300)}, {"megj", Value("január")}}));
        must(s.append({{"ho", Value(1)}, {"osszeg", Value(100)}}));
        must(s.append({{"ho", Value(1)}, {"osszeg", Value(200)}}));
    }
    uint32_t first_ = 1;
    // Month 1 changed to 350 (a line changed) and month 2 added (its header and a line); with
    // `memo` the header's memo too.
    Status change(Cursor& f, Cursor& s, bool memo = true) {
        VEXO_TRY(f.set_buffering(Buffering::TableOptimistic));
        VEXO_TRY(s.set_buffering(Buffering::TableOptimistic));
        VEXO_TRY(s.go_to(2));
        VEXO_TRY(s.set("osszeg", Value(250)));
        VEXO_TRY(s.append({{"ho", Value(2)}, {"osszeg", Value(70)}}));
        VEXO_TRY(f.go_to(first_));
        VEXO_TRY(f.set("osszeg", Value(350)));
        if (memo) VEXO_TRY(f.set("megj", Value("módosítva")));
        VEXO_TRY(f.append({{"ho", Value(2)}, {"osszeg", Value(70)}}));
        return {};
    }
    // The lines first, then the header, as the payroll month writes them.
    bool write(bool expect_ok = true, bool memo = true) {
        auto f = must(Cursor::open(fej));
        auto s = must(Cursor::open(sor));
        must(change(f, s, memo));
        return write_back_all({&s, &f}).ok() == expect_ok;
    }
    // The months as the two tables tell them: "ho:header total=sum of lines", deleted ones left out.
    std::string state() {
        auto f = must(Cursor::open(fej));
        auto s = must(Cursor::open(sor));
        std::map<int64_t, int64_t> lines;
        for (must(s.go_top()); !s.eof(); must(s.skip())) lines[num(s, "ho")] += num(s, "osszeg");
        std::string out;
        for (must(f.go_top()); !f.eof(); must(f.skip()))
            if (num(f, "ho") != 0)
                out += std::to_string(num(f, "ho")) + ":" + std::to_string(num(f, "osszeg")) + "=" +
                   std::to_string(lines[num(f, "ho")]) + " ";
        if (lines.size() > size_t(f.record_count() - first_ + 1)) out += "árva sor";
        return out;
    }
    bool journal_left() {
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(folder + "/" + kUnitFolder, ec))
            if (e.path().extension() == ".jrn" || e.path().extension() == ".uj") return true;
        return false;
    }
};

const std::string kOld = "1:300=300 ", kNew = "1:350=350 2:70=70 ";

TEST(Unit, WrittenWholeTheCursorsMoveOnAsAfterWriteBack) {
    Books b;
    auto f = must(Cursor::open(b.fej));
    auto s = must(Cursor::open(b.sor));
    must(b.change(f, s));
    must(write_back_all({&f, &s}));
    EXPECT_FALSE(f.has_changes() || s.has_changes());
    EXPECT_EQ(f.recno(), 2u);  // on the new record, now written
    must(f.go_to(1));
    EXPECT_EQ(must(f.get("megj")).text(), "módosítva");
    EXPECT_EQ(b.state(), kNew);
    EXPECT_EQ(must(Cursor::open(b.fej)).record_count(), 2u);
    EXPECT_FALSE(b.journal_left());
}

// One folder however its tables' paths spell it (a form opens one by a relative path while the
// register holds the other by an absolute one): one unit, written whole.
TEST(Unit, OneFolderSpelledTwoWaysIsOneUnit) {
    Books b;
    const std::string parent = std::filesystem::path(b.dir.path).parent_path().string();
    const std::string name = std::filesystem::path(b.dir.path).filename().string();
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(parent);
    for (const std::string& sor : {b.dir.path + "/./sor.dbf", name + "/sor.dbf"}) {
        auto f = must(Cursor::open(b.fej));
        auto s = must(Cursor::open(sor));
        must(f.set_buffering(Buffering::TableOptimistic));
        must(s.set_buffering(Buffering::TableOptimistic));
        must(s.go_to(1));
        must(s.set("osszeg", Value(num(s, "osszeg") + 1)));
        must(f.go_to(1));
        must(f.set("osszeg", Value(num(f, "osszeg") + 1)));
        Status st = write_back_all({&s, &f});
        EXPECT_TRUE(st.ok()) << sor << ": " << (st.ok() ? "" : st.error().message);
    }
    std::filesystem::current_path(cwd);
    EXPECT_EQ(b.state(), "1:302=302 ");
    EXPECT_FALSE(b.journal_left());
}

// Killed once the journal is durable, between the two tables and after both: the next opening
// finds one month state or the other, never the lines of one and the header of the other.
TEST(Unit, KilledAtEveryStepLeavesTheOldStateOrTheNew) {
    for (size_t at : {0, 1, 2}) {
        Books b;
        pid_t pid = spawn([&] {
            table::testing::set_unit_step_hook([at](size_t step) {
                if (step == at) ::kill(::getpid(), SIGKILL);
            });
            return b.write();
        });
        ASSERT_EQ(wait_for(pid), -1) << at;
        EXPECT_EQ(b.state(), kOld) << "killed at step " << at;
        EXPECT_FALSE(b.journal_left());
        // Written again afterwards, once.
        EXPECT_TRUE(b.write());
        EXPECT_EQ(b.state(), kNew);
    }
}

// The process that holds the tables open learns of the dead unit at its next read of them:
// its reading finds the table changed, the unit's writer dead, and puts the unit back first.
TEST(Unit, AnOpenReaderSeesTheRollBackAtItsNextRead) {
    Books b;
    auto reader = must(Cursor::open(b.sor));
    auto header = must(Cursor::open(b.fej));
    must(reader.go_to(2));
    EXPECT_EQ(num(reader, "osszeg"), 200);
    pid_t pid = spawn([&] {
        table::testing::set_unit_step_hook([](size_t step) {
            if (step == 1) ::kill(::getpid(), SIGKILL);
        });
        return b.write();
    });
    ASSERT_EQ(wait_for(pid), -1);
    must(reader.go_to(2));
    EXPECT_EQ(num(reader, "osszeg"), 200);  // never the half-written 250
    EXPECT_EQ(reader.record_count(), 3u);
    must(reader.go_to(3));
    EXPECT_TRUE(reader.deleted());  // the new line of month 2, marked deleted
    must(header.go_to(1));
    EXPECT_EQ(num(header, "osszeg"), 300);
    EXPECT_FALSE(b.journal_left());
}

TEST(Unit, AFullDiskUndoesTheTablesWrittenBeforeAndKeepsTheBuffers) {
    Books b(12);
    const auto fej_size = std::filesystem::file_size(b.fej);
    pid_t pid = spawn([&] {
        // The header table cannot grow: its new record fails after the lines were written.
        limit_file_size(rlim_t(fej_size));
        auto f = must(Cursor::open(b.fej));
        auto s = must(Cursor::open(b.sor));
        must(b.change(f, s, false));
        Status st = write_back_all({&s, &f});
        if (!child_check(!st.ok(), "a full disk was reported as success")) return false;
        if (!child_check(f.has_changes() && s.has_changes(), "the buffers were dropped")) return false;
        // The same changes once there is room again.
        limit_file_size(RLIM_INFINITY);
        return write_back_all({&s, &f}).ok();
    });
    EXPECT_EQ(wait_for(pid), 0);
    EXPECT_EQ(b.state(), kNew);
    EXPECT_FALSE(b.journal_left());
    // And when it stays full, nothing of the unit is left.
    Books c(12);
    pid = spawn([&] {
        limit_file_size(rlim_t(std::filesystem::file_size(c.fej)));
        return c.write(false, false);
    });
    EXPECT_EQ(wait_for(pid), 0);
    EXPECT_EQ(c.state(), kOld);
    EXPECT_FALSE(c.journal_left());
}

// A journal that cannot be written whole (the disk full already): nothing of the unit is
// written, and its work file is gone.
TEST(Unit, AJournalThatCannotBeWrittenWritesNothing) {
    Books b;
    pid_t pid = spawn([&] {
        limit_file_size(64);
        auto f = must(Cursor::open(b.fej));
        auto s = must(Cursor::open(b.sor));
        must(b.change(f, s, false));
        Status st = write_back_all({&s, &f});
        return child_check(!st.ok() && st.error().message.find("semmi sem íródott ki") != std::string::npos,
                           st.ok() ? "written" : st.error().message);
    });
    EXPECT_EQ(wait_for(pid), 0);
    EXPECT_EQ(b.state(), kOld);
    EXPECT_FALSE(b.journal_left());
}

TEST(Unit, AConflictInAnyTableWritesNothing) {
    Books b;
    auto f = must(Cursor::open(b.fej));
    auto s = must(Cursor::open(b.sor));
    must(b.change(f, s));
    {
        auto other = must(Cursor::open(b.fej));
        must(other.go_to(1));
        must(other.set("osszeg", Value(999)));
    }
    Status st = write_back_all({&s, &f});
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().kind, ErrorKind::Conflict);
    EXPECT_EQ(b.state(), "1:999=300 ");
    EXPECT_FALSE(b.journal_left());
}

// A line that another user changed after the dead unit wrote it keeps that user's value; the
// unit's other records go back.
TEST(Unit, TheRollBackKeepsALaterUsersChange) {
    Books b;
    pid_t pid = spawn([&] {
        table::testing::set_unit_step_hook([](size_t step) {
            if (step == 1) ::kill(::getpid(), SIGKILL);
        });
        return b.write();
    });
    ASSERT_EQ(wait_for(pid), -1);
    // Written raw, as a user on another machine would before any opening here.
    {
        std::string data = read_file(b.sor);
        size_t rl = record_length_of(data), at = header_length_of(data) + rl * 2 + 3;  // line 3's total
        data.replace(at, 10, "        71");
        write_file(b.sor, data);
    }
    auto s = must(Cursor::open(b.sor));
    must(s.go_to(2));
    EXPECT_EQ(num(s, "osszeg"), 200);
    must(s.go_to(3));
    EXPECT_FALSE(s.deleted());
    EXPECT_EQ(num(s, "osszeg"), 71);
}

TEST(Unit, ALiveUnitsJournalIsLeftAloneAndOneRecordNeedsNone) {
    Books b;
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    pid_t pid = spawn([&] {
        table::testing::set_unit_step_hook([&](size_t step) {
            if (step != 1) return;
            char c = 'y';
            (void)::write(ready[1], &c, 1);
            (void)::read(release[0], &c, 1);
        });
        return b.write();
    });
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_TRUE(b.journal_left());
    EXPECT_EQ(must(recover_units(b.dir.path)), 0);
    EXPECT_TRUE(b.journal_left());
    (void)::write(release[1], &c, 1);
    EXPECT_EQ(wait_for(pid), 0);
    EXPECT_EQ(b.state(), kNew);
    EXPECT_FALSE(b.journal_left());

    auto s = must(Cursor::open(b.sor));
    auto f = must(Cursor::open(b.fej));
    must(s.set_buffering(Buffering::TableOptimistic));
    must(s.go_to(1));
    must(s.set("osszeg", Value(101)));
    must(write_back_all({&s, &f, &s, nullptr}));
    EXPECT_EQ(b.state(), "1:350=351 2:70=70 ");
}

// Killed with both tables written and the journal in place: the state a journal stands over.
void kill_at(Books& b, size_t at) {
    pid_t pid = spawn([&] {
        table::testing::set_unit_step_hook([at](size_t step) {
            if (step == at) ::kill(::getpid(), SIGKILL);
        });
        return b.write();
    });
    ASSERT_EQ(wait_for(pid), -1);
}

std::vector<std::filesystem::path> files_in(const std::string& dir, const std::string& ext) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ext) out.push_back(e.path());
    return out;
}

std::string notices() {
    std::string all;
    for (auto& n : take_unit_notices()) all += n + "\n";
    return all;
}

// Another user's opening, which rolls back dead units, runs at any moment of a save: it never
// takes the saving user's journal for a dead one's.
TEST(Unit, AnotherUsersOpeningNeverRefusesASave) {
    Books b;
    (void)notices();
    table::testing::set_unit_step_hook([&](size_t step) {
        if (step == table::testing::kJournalNamed) (void)recover_units(b.dir.path);
    });
    bool written = b.write();
    table::testing::set_unit_step_hook(nullptr);
    EXPECT_TRUE(written);
    EXPECT_EQ(b.state(), kNew);
    EXPECT_FALSE(b.journal_left());

    // And as it happens: a second process opens the folder's tables over and over.
    Books c;
    pid_t reader = spawn([&] {
        for (;;) {
            (void)recover_units(c.dir.path);
            auto s = Cursor::open(c.sor, OpenMode::ReadOnly);
        }
        return true;
    });
    int refused = 0;
    std::string why;
    auto f = must(Cursor::open(c.fej));
    auto s = must(Cursor::open(c.sor));
    must(f.set_buffering(Buffering::TableOptimistic));
    must(s.set_buffering(Buffering::TableOptimistic));
    const int units = 300;
    for (int i = 0; i < units; ++i) {
        must(s.append({{"ho", Value(3)}, {"osszeg", Value(1)}}));
        must(f.go_to(1));
        must(f.set("osszeg", Value(1000 + i)));
        if (Status st = write_back_all({&s, &f}); !st.ok()) {
            ++refused;
            why = st.error().message;
            s.revert();
            f.revert();
        }
    }
    ::kill(reader, SIGKILL);
    wait_for(reader);
    EXPECT_EQ(refused, 0) << why;
    EXPECT_EQ(s.record_count(), uint32_t(2 + units - refused));
}

// A journal is in place only after it was written whole and made durable: one that cannot be
// read was damaged from outside. The half-written unit is not guessed at, and the journal is
// set aside, never removed, with a word naming the tables.
TEST(Unit, ADamagedJournalIsSetAsideAndTheTablesNamed) {
    struct Case {
        const char* what;
        std::function<std::string(std::string)> damage;
        bool names;
    } cases[] = {
        {"cut short", [](std::string t) { return t.substr(0, t.size() / 2); }, true},
        {"garbage", [](std::string) { return std::string("LVEGYSEG1\n\x01\x00\x00\x00garbage"); }, false},
        {"empty", [](std::string) { return std::string(); }, false},
    };
    for (auto& c : cases) {
        Books b;
        (void)notices();
        kill_at(b, 1);  // the lines written, their header not
        auto journals = files_in(b.dir.path + "/" + kUnitFolder, ".jrn");
        ASSERT_EQ(journals.size(), 1u) << c.what;
        write_file(journals[0].string(), c.damage(read_file(journals[0].string())));
        EXPECT_EQ(must(recover_units(b.dir.path)), 0) << c.what;
        EXPECT_EQ(b.state(), "1:300=350 árva sor") << c.what;  // left as the dead unit left it
        auto aside = files_in(b.dir.path + "/" + kUnitFolder, ".felretett");
        ASSERT_EQ(aside.size(), 1u) << c.what;
        EXPECT_FALSE(b.journal_left()) << c.what;
        std::string told = notices();
        EXPECT_NE(told.find("félbemaradt"), std::string::npos) << c.what << told;
        EXPECT_NE(told.find(aside[0].filename().string()), std::string::npos) << c.what << told;
        if (c.names) {
            EXPECT_NE(told.find("sor.dbf"), std::string::npos) << c.what << told;
            EXPECT_NE(told.find("fej.dbf"), std::string::npos) << c.what << told;
        }
        // Never read again, never removed.
        EXPECT_EQ(must(recover_units(b.dir.path)), 0);
        EXPECT_TRUE(std::filesystem::exists(aside[0]));
        EXPECT_EQ(notices(), "");
    }
}

// A journal brought in from a copy of the folder names tables that are not these: it is set
// aside, and the save finished here stays.
TEST(Unit, AJournalFromAnotherFolderIsNotApplied) {
    Books there, here;
    kill_at(there, 2);  // both tables written there, the journal left
    ASSERT_TRUE(here.write());
    (void)notices();
    std::filesystem::create_directories(here.dir.path + "/" + kUnitFolder);
    auto journals = files_in(there.dir.path + "/" + kUnitFolder, ".jrn");
    ASSERT_EQ(journals.size(), 1u);
    std::filesystem::copy_file(journals[0], here.dir.path + "/" + kUnitFolder + "/" + journals[0].filename().string());
    EXPECT_EQ(here.state(), kNew);  // the opening inside state() ran the recovery
    EXPECT_FALSE(here.journal_left());
    EXPECT_EQ(files_in(here.dir.path + "/" + kUnitFolder, ".felretett").size(), 1u);
    std::string told = notices();
    EXPECT_NE(told.find("nem ezekhez a táblákhoz tartozik"), std::string::npos) << told;
    // A hand copy of the whole folder, journal and all, holds the same tables (their identity is
    // in their own bytes, as every computer sees them) cut short by the same save: it is put
    // back there as in the folder it was copied from.
    TempDir copy;
    std::filesystem::copy(there.dir.path, copy.path, std::filesystem::copy_options::recursive |
                                                          std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(must(recover_units(copy.path)), 1);
    EXPECT_EQ(files_in(copy.path + "/" + kUnitFolder, ".felretett").size(), 0u);
    // The folder it belongs to rolls it back.
    EXPECT_EQ(there.state(), kOld);
}

// A FIFO under a journal's name would hang every opening of the folder's tables.
TEST(Unit, OnlyRegularFilesAreReadAsJournals) {
    Books b;
    (void)notices();
    std::filesystem::create_directories(b.dir.path + "/" + kUnitFolder);
    std::string fifo = b.dir.path + "/" + kUnitFolder + "/1-1-1.jrn";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    pid_t pid = spawn([&] {
        ::alarm(10);
        return recover_units(b.dir.path).ok() && Cursor::open(b.fej).ok();
    });
    EXPECT_EQ(wait_for(pid), 0);
    EXPECT_FALSE(std::filesystem::exists(fifo));
    EXPECT_EQ(b.state(), kOld);
}

// A user who may read the folder but not write it cannot put a dead unit back: told so, and
// the journal is left for a user who can.
TEST(Unit, AReadOnlyUserIsToldOfAHalfWrittenUnit) {
    if (::getuid() != 0) GTEST_SKIP() << "needs root to run a helper as another user";
    Books b;
    kill_at(b, 1);
    std::filesystem::permissions(b.dir.path, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                 std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                                 std::filesystem::perms::others_exec);
    pid_t pid = spawn([&] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) return false;
        (void)take_unit_notices();
        auto s = Cursor::open(b.sor, OpenMode::ReadOnly);
        if (!child_check(s.ok(), s.ok() ? "" : s.error().message)) return false;
        std::string told;
        for (auto& n : take_unit_notices()) told += n;
        return child_check(told.find("Egy másik felhasználó mentése félbemaradt") != std::string::npos &&
                               told.find("sor.dbf") != std::string::npos,
                           "told: " + told);
    });
    EXPECT_EQ(wait_for(pid), 0);
    EXPECT_TRUE(b.journal_left());
    EXPECT_EQ(b.state(), kOld);  // a user who may write rolls it back
}


// What a third user sees of the two tables: their months, or why their opening was refused.
std::string seen(Books& b) {
    try {
        return b.state();
    } catch (const std::exception& e) {
        return std::string("elutasítva: ") + e.what();
    }
}

// Another copy of the program holding a lock of a table, taken as every copy takes it, from
// before anyone finds the dead unit until the test lets it go.
struct LockHolder {
    pid_t pid = -1;
    int release[2] = {-1, -1};
    LockHolder(const std::string& table, off_t start, off_t length) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        pid = spawn([&] {
            auto l = Locker::open(table, true);
            if (!child_check(l.ok() && l->try_lock(start, length, true), "the lock could not be had")) return false;
            char c = 'y';
            if (::write(ready[1], &c, 1) != 1) return false;
            return ::read(release[0], &c, 1) >= 0;
        });
        char c;
        if (::read(ready[0], &c, 1) != 1) pid = -1;
        ::close(ready[0]);
        ::close(ready[1]);
    }
    bool held() const { return pid > 0; }
    void let_go() {
        if (pid <= 0) return;
        char c = 'y';
        (void)::write(release[1], &c, 1);
        EXPECT_EQ(wait_for(pid), 0);
        pid = -1;
        ::close(release[0]);
        ::close(release[1]);
    }
    ~LockHolder() { let_go(); }
};

// A save of two tables killed at each of its writes, renames, flushes and removals while another
// user holds a lock of the tables (a record of each table in turn, the table lock of one): the
// opening by a third user waits for the lock, then refuses to show the tables, naming the save;
// it never shows one table new and the other old. Once the lock is let go the next opening puts
// the save back whole.
TEST(Unit, KilledAtEveryCallBesideAnotherUsersLockIsNeverSeenHalf) {
    const int wait = lock_wait_ms();
    set_lock_wait_ms(20);
    struct Lock {
        const char* what;
        bool header;
        off_t start, length;
    } locks[] = {
        {"fej.dbf 1. rekordja", true, lockbyte::record(1), 1},
        {"sor.dbf 2. rekordja", false, lockbyte::record(2), 1},
        {"sor.dbf táblazárja", false, lockbyte::kTableStart, lockbyte::kTableLength},
    };
    for (const Lock& lock : locks) {
        int points = 0, refused = 0, old_seen = 0, new_seen = 0;
        for (int n = 0;; ++n) {
            Books b;
            auto r = kill_at_syscall(n, [&] { return b.write(); }, true);
            LockHolder holder(lock.header ? b.fej : b.sor, lock.start, lock.length);
            ASSERT_TRUE(holder.held()) << lock.what << ", point " << n;
            const std::string during = seen(b);
            if (during.starts_with("elutasítva")) {
                ++refused;
                EXPECT_NE(during.find("fej.dbf"), std::string::npos) << during;
                EXPECT_NE(during.find("sor.dbf"), std::string::npos) << during;
                EXPECT_NE(during.find("félbemaradt mentését"), std::string::npos) << during;
            } else {
                EXPECT_TRUE(during == kOld || during == kNew) << lock.what << ", point " << n << ": " << during;
                (during == kOld ? old_seen : new_seen)++;
            }
            holder.let_go();
            const std::string after = b.state();
            EXPECT_TRUE(after == kOld || after == kNew) << lock.what << ", point " << n << ": " << after;
            if (!during.starts_with("elutasítva")) EXPECT_EQ(after, during) << lock.what << ", point " << n;
            else EXPECT_EQ(after, kOld) << lock.what << ", point " << n;
            EXPECT_FALSE(b.journal_left()) << lock.what << ", point " << n;
            ++points;
            if (::testing::Test::HasFailure()) break;
            if (!r.killed) {
                EXPECT_EQ(after, kNew);
                break;
            }
        }
        EXPECT_GT(refused, 0) << lock.what;
        std::printf("[ %s ] %d kill points: %d refused while the lock was held, %d old, %d new, 0 half\n", lock.what, points,
                    refused, old_seen, new_seen);
    }
    set_lock_wait_ms(wait);
}

// A reader reads both tables in a loop while another process saves units of them: read
// together, never one table of a save new and the other old; and no word of a save cut short
// when a writer only removed its finished journal while the reader looked. (Read one by one,
// the two tables can be of two moments: counted, not held to anything.)
// How many unit saves a reader beside saves runs with: LEDVORA_READER_SAVES when set; else
// 20,000 on a small tmpfs (where this process may mount one: its saves wait for no disk, and
// the 20,000 take seconds), else 3,000 (each save then waits for the disk three times).
int reader_saves(bool quick_disk) {
    const char* e = std::getenv("LEDVORA_READER_SAVES");
    if (e && std::atoi(e) > 0) return std::atoi(e);
    return quick_disk ? 20000 : 3000;
}

TEST(Unit, AReaderOfBothTablesBesideThousandsOfSavesSeesNoHalfAndNoFalseAlarm) {
    SmallDisk disk(64 << 20);
    std::unique_ptr<Books> made = disk.ok() ? std::make_unique<Books>(disk.path().string()) : std::make_unique<Books>();
    Books& b = *made;
    (void)notices();
    // The writer saves at least this many units, and goes on until the reader has read together
    // at least as many times as it is to.
    const int saves = reader_saves(disk.ok()), readings = 500;
    int started[2], enough[2];
    ASSERT_EQ(::pipe(started), 0);
    ASSERT_EQ(::pipe(enough), 0);
    ASSERT_EQ(::fcntl(enough[0], F_SETFL, O_NONBLOCK), 0);
    TempDir out;
    pid_t writer = spawn([&] {
        set_lock_wait_ms(5000);
        auto f = must(Cursor::open(b.fej));
        auto s = must(Cursor::open(b.sor));
        must(f.set_buffering(Buffering::TableOptimistic));
        must(s.set_buffering(Buffering::TableOptimistic));
        char c = 'y';
        if (::write(started[1], &c, 1) != 1) return false;
        int i = 0;
        for (bool done = false; i < saves || !done; ++i) {
            must(s.go_to(1 + uint32_t(i % 2)));
            must(s.set("osszeg", Value(num(s, "osszeg") + 1)));
            if (i % 10 == 0) must(s.append({{"ho", Value(1)}, {"osszeg", Value(0)}}));
            must(f.go_to(1));
            must(f.set("osszeg", Value(num(f, "osszeg") + 1)));
            if (Status st = write_back_all({&s, &f}); !st.ok()) return child_check(false, st.error().message);
            done = done || ::read(enough[0], &c, 1) == 1;
        }
        write_file(out.file("saves"), std::to_string(i));
        return true;
    });
    char c;
    ASSERT_EQ(::read(started[0], &c, 1), 1);
    auto f = must(Cursor::open(b.fej));
    auto s = must(Cursor::open(b.sor));
    int together = 0, together_half = 0, apart = 0, apart_half = 0;
    auto reading = [&](int64_t& header, int64_t& lines) -> Status {
        lines = 0;
        VEXO_TRY(f.go_to(1));
        header = num(f, "osszeg");
        VEXO_TRY(s.go_top());
        while (!s.eof()) {
            lines += num(s, "osszeg");
            VEXO_TRY(s.skip());
        }
        return {};
    };
    int status = 0;
    for (int i = 0; ::waitpid(writer, &status, WNOHANG) == 0; ++i) {
        int64_t header = 0, lines = 0;
        if (i % 2 == 0) {
            must(read_together({&f, &s}, [&] { return reading(header, lines); }));
            together_half += header != lines;
            if (++together == readings) ASSERT_EQ(::write(enough[1], &c, 1), 1);
        } else {
            must(reading(header, lines));
            ++apart;
            apart_half += header != lines;
        }
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const int written = std::atoi(read_file(out.file("saves")).c_str());
    EXPECT_GE(written, saves);
    EXPECT_GE(together, readings);
    EXPECT_EQ(together_half, 0);
    EXPECT_EQ(notices(), "");
    int64_t header = 0, lines = 0;
    must(reading(header, lines));
    EXPECT_EQ(header, 300 + written);
    EXPECT_EQ(lines, 300 + written);
    std::printf("[ reader ] beside %d saves: read together %d times, %d half; read one by one %d times, %d half; "
                "0 notices\n",
                written, together, together_half, apart, apart_half);
}

// A plain reader (a cursor of its own, no read_together) reads the four fields of a record
// while another process saves units that write all four: every reading is of one save, never
// the first fields of one and the rest of the next (the cursor read the record anew at each
// field once the table had changed: "31 32 32 32"). The fields of one record read between two
// moves are of one copy; a reading of several records or tables is of one moment through
// read_together only (the reader above).
TEST(Unit, APlainReaderReadsTheFieldsOfARecordOfOneSave) {
    SmallDisk disk(64 << 20);
    TempDir scratch;
    const std::string dir = disk.ok() ? disk.path().string() : scratch.path;
    const std::string a = dir + "/a.dbf", m = dir + "/negy.dbf";
    must(create_table(a, {{"n", 'N', 10}}));
    must(create_table(m, {{"n", 'N', 10}, {"p", 'N', 10}, {"q", 'N', 10}, {"r", 'N', 10}}));
    {
        auto ca = must(Cursor::open(a));
        must(ca.append({{"n", Value(0)}}));
        auto cm = must(Cursor::open(m));
        must(cm.append({{"n", Value(0)}, {"p", Value(0)}, {"q", Value(0)}, {"r", Value(0)}}));
    }
    const int saves = reader_saves(disk.ok());
    pid_t writer = spawn([&] {
        set_lock_wait_ms(5000);
        auto ca = must(Cursor::open(a));
        auto cm = must(Cursor::open(m));
        must(ca.set_buffering(Buffering::TableOptimistic));
        must(cm.set_buffering(Buffering::TableOptimistic));
        for (int i = 1; i <= saves; ++i) {
            must(cm.go_to(1));
            for (const char* f : {"n", "p", "q", "r"}) must(cm.set(f, Value(i)));
            must(ca.go_to(1));
            must(ca.set("n", Value(i)));
            if (Status st = write_back_all({&cm, &ca}); !st.ok()) return child_check(false, st.error().message);
        }
        return true;
    });
    auto cm = must(Cursor::open(m));
    long readings = 0, mixed = 0, by_record = 0;
    std::string first_mixed;
    int status = 0;
    while (::waitpid(writer, &status, WNOHANG) == 0) {
        must(cm.go_to(1));
        const int64_t v[4] = {num(cm, "n"), num(cm, "p"), num(cm, "q"), num(cm, "r")};
        const Record rec = cm.record();  // the same copy, read through the record
        const bool same = v[0] == v[1] && v[1] == v[2] && v[2] == v[3] && *must(rec.get("r")).as_decimal().to_int64() == v[3];
        if (!same && first_mixed.empty())
            first_mixed = std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]) + " " + std::to_string(v[3]);
        mixed += !same;
        ++readings;
        by_record += v[0] > 0;
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(mixed, 0) << "first: " << first_mixed;
    EXPECT_GT(by_record, 0);
    must(cm.go_to(1));
    EXPECT_EQ(num(cm, "r"), saves);
    std::printf("[ reader ] beside %d saves: a record's four fields read %ld times, %ld of two saves\n", saves, readings, mixed);
}

// Every table file the unit wrote is flushed to the disk after its last write and before the
// journal is removed; the journal is on the disk before its name is given, and its removal
// before the save is reported done: after a power cut the journal stands over the tables, or
// the tables are whole.
TEST(Unit, EveryTableIsOnTheDiskBeforeTheJournalGoes) {
    Books b;
    int code = -1;
    auto calls = trace_syscalls([&] { return b.write(); }, &code);
    if (calls.empty()) GTEST_SKIP() << "this process may not trace its children";
    ASSERT_EQ(code, 0);
    auto is_flush = [](long nr) { return nr == SYS_fsync || nr == SYS_fdatasync; };
    auto is_write = [](long nr) { return nr == SYS_pwrite64 || nr == SYS_write || nr == SYS_pwritev || nr == SYS_writev || nr == SYS_ftruncate; };
    size_t removed = calls.size(), named = calls.size();
    for (size_t i = 0; i < calls.size(); ++i) {
        const auto& c = calls[i];
        if ((c.syscall == SYS_unlink || c.syscall == SYS_unlinkat) && c.path.ends_with(".jrn")) removed = i;
        if ((c.syscall == SYS_rename || c.syscall == SYS_renameat || c.syscall == SYS_renameat2) && c.target.ends_with(".jrn")) named = i;
    }
    ASSERT_LT(removed, calls.size()) << "the journal was not removed";
    ASSERT_LT(named, removed);
    const std::string journal = calls[named].target;
    auto flushed_between = [&](const std::string& file, size_t from, size_t to) {
        for (size_t i = from + 1; i < to; ++i)
            if (is_flush(calls[i].syscall) && calls[i].path == file) return true;
        return false;
    };
    // The journal: written, flushed, then named.
    size_t journal_written = calls.size();
    for (size_t i = 0; i < named; ++i)
        if (is_write(calls[i].syscall) && calls[i].path == calls[named].path) journal_written = i;
    ASSERT_LT(journal_written, named);
    EXPECT_TRUE(flushed_between(calls[named].path, journal_written, named)) << "the journal was named before it was on the disk";
    const std::string unit_folder = std::filesystem::canonical(b.dir.path + "/" + kUnitFolder).string();
    EXPECT_TRUE(flushed_between(unit_folder, named, calls.size())) << "the journal's name was not flushed";
    // Every table file the unit wrote (the memo's blocks go before the journal, the records after).
    int tables = 0;
    for (const std::string& file : {b.fej, b.sor, b.dir.file("fej.fpt")}) {
        const std::string path = std::filesystem::canonical(file).string();
        size_t last = calls.size();
        for (size_t i = 0; i < removed; ++i)
            if (is_write(calls[i].syscall) && calls[i].path == path) last = i;
        if (last == calls.size()) continue;
        ++tables;
        EXPECT_TRUE(flushed_between(path, last, removed)) << file << " was not on the disk when the journal went";
    }
    EXPECT_EQ(tables, 3);
    EXPECT_TRUE(flushed_between(unit_folder, removed, calls.size())) << "the journal's removal was not flushed";
}

// The journal cannot be removed once every table was written (the file server refuses it): a
// save told as done would be put back by the next opening, and what the user saved gone without
// a word. Whatever the save says must stand: told done, the tables keep it at every later
// opening; told failed, they hold the old state, and the buffers keep the changes, so that the
// same save written again stays (also when the first unit's journal could not go at all, and
// lies there while the save is written again in the same process).
TEST(Unit, AJournalThatCannotBeRemovedNeverLosesASaveToldAsDone) {
    struct Case {
        const char* what;
        int refusals;      // removals of the unit's journal refused (-1: every one)
        bool look_between; // the tables opened between the save and its retry
        std::string after; // the state once the child has saved and saved again
    };
    for (const Case& k : {Case{"refused once", 1, true, kNew}, Case{"refused twice", 2, false, kNew},
                          Case{"never removable", -1, true, kOld}}) {
        Books b;
        TempDir out;
        std::string first;  // the first journal the unit wrote: only its removal is refused
        auto r = fail_at_syscall(
            [&](const TracedCall& c) {
                if (!removes(c, ".jrn")) return false;
                if (first.empty()) first = c.path;
                return c.path == first;
            },
            EIO,
            [&] {
                auto f = must(Cursor::open(b.fej));
                auto s = must(Cursor::open(b.sor));
                must(b.change(f, s));
                Status st = write_back_all({&s, &f});
                std::string log = st.ok() ? "kész" : st.error().message;
                log += "\n" + std::string(f.has_changes() && s.has_changes() ? "megvan" : "nincs") + "\n";
                if (k.look_between) log += b.state();
                log += "\n";
                Status again = write_back_all({&s, &f});
                log += again.ok() ? "kész" : again.error().message;
                write_file(out.file("log"), log);
                return true;
            },
            k.refusals);
        if (!r.traced) GTEST_SKIP() << "this process may not trace its children";
        ASSERT_EQ(r.exit_code, 0) << k.what;
        ASSERT_GE(r.failed, 1) << k.what;
        std::vector<std::string> log;
        {
            std::string text = read_file(out.file("log")), line;
            std::istringstream in(text);
            while (std::getline(in, line)) log.push_back(line);
        }
        ASSERT_EQ(log.size(), 4u) << k.what;
        if (log[0] == "kész") {
            if (k.look_between) EXPECT_EQ(log[2], kNew) << k.what << ": a save told as done was put back";
        } else {
            EXPECT_EQ(log[1], "megvan") << k.what << ": the failed save dropped its buffers";
            EXPECT_NE(log[0].find("napló"), std::string::npos) << k.what << ": " << log[0];
            if (k.look_between) EXPECT_EQ(log[2], kOld) << k.what << ": " << log[0];
        }
        // What the child's last save said holds at every later opening.
        EXPECT_EQ(log[3] == "kész", k.after == kNew) << k.what << ": " << log[3];
        EXPECT_EQ(b.state(), k.after) << k.what << ": " << log[0] << " / " << log[3];
        EXPECT_EQ(b.state(), k.after) << k.what;
        EXPECT_FALSE(b.journal_left()) << k.what;
    }
}

// Another process puts back a dead unit, and the file server refuses the removal of its journal:
// the journal stays over tables that hold the old state. That process must neither say nothing
// nor save the same change again as a unit, since the next opening elsewhere would put that save
// back with the journal: it tells the user, and refuses the unit while the journal lies there.
TEST(Unit, ARecoveryThatCannotRemoveAJournalTellsItAndSavesNoUnitOverIt) {
    Books b;
    kill_at(b, 1);  // the lines written, their header not: the journal stands over them
    auto journals = files_in(b.dir.path + "/" + kUnitFolder, ".jrn");
    ASSERT_EQ(journals.size(), 1u);
    const std::string dead = std::filesystem::canonical(journals[0]).string();
    TempDir out;
    auto r = fail_at_syscall([&](const TracedCall& c) { return removes(c, ".jrn") && c.path == dead; }, EIO,
                             [&] {
                                 (void)take_unit_notices();
                                 auto f = must(Cursor::open(b.fej));  // puts the dead unit back
                                 auto s = must(Cursor::open(b.sor));
                                 std::string told;
                                 for (auto& n : take_unit_notices()) told += n;
                                 must(b.change(f, s));
                                 Status st = write_back_all({&s, &f});
                                 write_file(out.file("log"), (st.ok() ? std::string("kész") : st.error().message) + "\n" + told);
                                 return true;
                             },
                             -1);
    if (!r.traced) GTEST_SKIP() << "this process may not trace its children";
    ASSERT_EQ(r.exit_code, 0);
    ASSERT_GE(r.failed, 1);
    const std::string log = read_file(out.file("log"));
    const std::string first = log.substr(0, log.find('\n'));
    EXPECT_NE(log.find("nem törölhető", first.size()), std::string::npos) << "nothing told of the journal that stays: " << log;
    // What the other process said holds once another opening (the removal allowed) has seen
    // to the journal.
    const std::string state = b.state();
    if (first == "kész") EXPECT_EQ(state, kNew) << "a save told as done was put back with the old journal";
    else EXPECT_EQ(state, kOld) << first;
    EXPECT_FALSE(b.journal_left());
}

// Killed at each write, flush and removal of the putting back that follows a refused removal
// of the journal: the save was never told as done, and the next opening finds the old state
// (the journal, still whole, stands over the tables all the way).
TEST(Unit, KilledWhilePuttingBackAfterARefusedRemovalLeavesTheOldState) {
    int points = 0;
    for (int n = 0;; ++n, ++points) {
        Books b;
        auto r = fail_at_syscall([](const TracedCall& c) { return removes(c, ".jrn"); }, EIO, [&] { return b.write(false); },
                                 1, n);
        if (!r.traced) GTEST_SKIP() << "this process may not trace its children";
        ASSERT_EQ(r.failed, 1) << n;
        EXPECT_EQ(b.state(), kOld) << "killed at point " << n << " of the putting back";
        EXPECT_FALSE(b.journal_left()) << n;
        if (!r.killed) {
            EXPECT_EQ(r.exit_code, 0) << "the save was not told as failed";
            break;
        }
        ASSERT_LT(n, 500);
    }
    EXPECT_GT(points, 4);
    std::printf("[ put back ] killed at %d points after the refused removal: old state at each\n", points);
}

// A journal folder that is not the folder's own (a link to another folder's journal folder):
// nothing in it is read, set aside or rolled back from here, the user is told, and a save of
// several tables is refused before anything is written.
TEST(Unit, AJournalFolderThatIsNotTheFoldersOwnIsNeitherReadNorWritten) {
    Books there, here;
    kill_at(there, 1);  // a genuine journal there, over a half-written unit
    (void)notices();
    ASSERT_EQ(::symlink((there.dir.path + "/" + kUnitFolder).c_str(), (here.dir.path + "/" + kUnitFolder).c_str()), 0);
    EXPECT_EQ(here.state(), kOld);
    std::string told = notices();
    EXPECT_NE(told.find("nem a mappa saját"), std::string::npos) << told;
    EXPECT_EQ(files_in(there.dir.path + "/" + kUnitFolder, ".jrn").size(), 1u);
    EXPECT_EQ(files_in(there.dir.path + "/" + kUnitFolder, ".felretett").size(), 0u);
    {
        auto f = must(Cursor::open(here.fej));
        auto s = must(Cursor::open(here.sor));
        must(here.change(f, s));
        Status st = write_back_all({&s, &f});
        ASSERT_FALSE(st.ok());
        EXPECT_NE(st.error().message.find("nem a mappa saját"), std::string::npos) << st.error().message;
        EXPECT_NE(st.error().message.find("semmi sem íródott ki"), std::string::npos) << st.error().message;
    }
    EXPECT_EQ(here.state(), kOld);
    // Its own folder puts the unit back.
    EXPECT_EQ(there.state(), kOld);
    EXPECT_FALSE(there.journal_left());
}

// A journal set aside because it could not be read stands for a save that may be half-written
// still: every process that comes to the folder is told, once, for as long as it lies there.
TEST(Unit, AJournalSetAsideIsToldToEveryProcessWhileItLiesThere) {
    Books b;
    (void)notices();
    kill_at(b, 1);
    auto journals = files_in(b.dir.path + "/" + kUnitFolder, ".jrn");
    ASSERT_EQ(journals.size(), 1u);
    {
        std::string text = read_file(journals[0].string());
        write_file(journals[0].string(), text.substr(0, text.size() / 2));
    }
    auto told_in_a_process = [&] {
        TempDir out;
        pid_t pid = spawn([&] {
            (void)take_unit_notices();
            (void)Cursor::open(b.fej);
            std::string all;
            for (auto& n : take_unit_notices()) all += n + "\n";
            write_file(out.file("told"), all);
            return true;
        });
        EXPECT_EQ(wait_for(pid), 0);
        return read_file(out.file("told"));
    };
    for (int process = 0; process < 3; ++process) {
        std::string told = told_in_a_process();
        EXPECT_NE(told.find("félbemaradt"), std::string::npos) << process << ": " << told;
        EXPECT_NE(told.find("fej.dbf"), std::string::npos) << process << ": " << told;
        EXPECT_NE(told.find("sor.dbf"), std::string::npos) << process << ": " << told;
    }
    // Once in a process.
    (void)Cursor::open(b.fej);
    EXPECT_NE(notices(), "");
    (void)Cursor::open(b.sor);
    EXPECT_EQ(notices(), "");
    // Removed once the tables were seen to: no more word.
    auto aside = files_in(b.dir.path + "/" + kUnitFolder, ".felretett");
    ASSERT_EQ(aside.size(), 1u);
    std::filesystem::remove(aside[0]);
    EXPECT_EQ(told_in_a_process(), "");
}

// A program that only opens tables (it names nothing of the units) puts back the unit a killed
// save left at its first opening, as every program that links the engine does.
TEST(Unit, AProgramThatOnlyOpensTablesPutsBackADeadUnit) {
    Books b;
    kill_at(b, 1);  // the lines written (one changed to 250, one of 70 added), their header not
    ASSERT_FALSE(files_in(b.dir.path + "/" + kUnitFolder, ".jrn").empty());
    const std::string opener = std::string(LEDVORA_BINARY_DIR) + "/platform/table/ledvora_table_opener";
    // The lines as they were before the save: 100 and 200.
    EXPECT_EQ(run("'" + opener + "' osszeg '" + b.sor + "' 2>&1"), "2 300\n");
    EXPECT_FALSE(b.journal_left());
    EXPECT_EQ(b.state(), kOld);
}

// A layer stacked on the engine's opening hook sees every opening and every change taken in
// from another process, may refuse an opening, and calls on to the units' recovery below it;
// the openings the recovery makes to put a unit back pass by the units' part only.
TEST(Unit, ALayerStackedOnTheUnitsSeesEveryOpeningAndTheRecoveryStillRuns) {
    Books b;
    std::vector<std::string> opened, changed;
    OpeningHook kept;
    install_opening_hook([&](const OpeningHook& below) {
        kept = below;
        OpeningHook h;
        h.before_open = [&, below](const std::string& folder, const std::string& name) -> Status {
            opened.push_back(name);
            if (name == "tiltott.dbf") return Error(ErrorKind::Locked, "nem nyitható: tiltott.dbf");
            return below.before_open(folder, name);
        };
        h.after_change = [&, below](const std::string& folder, const std::string& name, bool& watch) -> Status {
            changed.push_back(name);
            return below.after_change(folder, name, watch);
        };
        return h;
    });
    struct Back {
        OpeningHook& kept;
        ~Back() {
            install_opening_hook([this](const OpeningHook&) { return kept; });
        }
    } back{kept};
    ASSERT_TRUE(kept.before_open && kept.after_change);  // the units' recovery was in place

    must(create_table(b.dir.file("tiltott.dbf"), {{"ho", 'N', 2}}));
    opened.clear();
    auto refused = Cursor::open(b.dir.file("tiltott.dbf"));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message, "nem nyitható: tiltott.dbf");
    EXPECT_EQ(opened, std::vector<std::string>{"tiltott.dbf"});

    // Another process's change is taken in by a reader through the stack.
    const std::string masik = b.dir.file("masik.dbf");
    must(create_table(masik, {{"ho", 'N', 2}}));
    auto reader = must(Cursor::open(masik));
    must(reader.go_top());
    changed.clear();
    pid_t pid = spawn([&] {
        must(must(Cursor::open(masik)).append({{"ho", Value(3)}}));
        return true;
    });
    ASSERT_EQ(wait_for(pid), 0);
    EXPECT_EQ(reader.record_count(), 1u);
    EXPECT_EQ(changed, std::vector<std::string>{"masik.dbf"});

    // A killed save: the opening above puts it back through the units below; the openings the
    // recovery makes of the unit's tables come through this layer too.
    kill_at(b, 1);
    opened.clear();
    EXPECT_EQ(must(Cursor::open(b.fej)).record_count(), 1u);
    EXPECT_FALSE(b.journal_left());
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.front(), "fej.dbf");
    EXPECT_NE(std::find(opened.begin(), opened.end(), "sor.dbf"), opened.end());
    EXPECT_EQ(b.state(), kOld);
}

}  // namespace

// ---- a power cut ----
//
// The two tables on a disk that loses power (platform/core/tests/powercut.h), cut right after
// each flush of a save and at 100 random points of it: the next opening finds the old months or
// the new ones, never half, tells nothing (no journal taken for another folder's, none set
// aside), and a save told done is there. The folder's first unit (its journal folder made by the
// save, the tables' identities drawn by it) and a later one.

namespace power {

using vexo::test::PowerDisk;
using vexo::test::PowerRun;

// The tables, with `units` saves of the same values made before the one that is cut (0: the one
// cut is the folder's first unit); `packed`: the header table packed since (a table rewritten
// whole has no identity yet, and the unit cut draws it).
void books(const std::string& folder, int units, bool packed = false) {
    Books b(folder);
    for (int i = 0; i < units; ++i) {
        auto f = must(Cursor::open(b.fej));
        auto s = must(Cursor::open(b.sor));
        must(f.set_buffering(Buffering::TableOptimistic));
        must(s.set_buffering(Buffering::TableOptimistic));
        must(s.go_to(1));
        must(s.set("osszeg", Value(100)));
        must(f.go_to(1));
        must(f.set("osszeg", Value(300)));
        must(write_back_all({&s, &f}));
    }
    if (packed) {
        auto f = must(Cursor::open(b.fej, OpenMode::Exclusive));
        must(pack(f));
    }
    EXPECT_EQ(b.state(), kOld);
}

// The save on the disk, and what it told: "kész" or the error.
bool save(const std::string& folder, const std::function<void(const std::string&)>& say) {
    Books b(Books::At{}, folder);
    auto f = must(Cursor::open(b.fej));
    auto s = must(Cursor::open(b.sor));
    must(b.change(f, s));
    Status st = write_back_all({&s, &f});
    say(st.ok() ? "kész" : "hiba: " + st.error().message);
    return true;
}

// What the next opening finds after a cut, held to what the save told.
void check(const PowerRun& r, const std::string& folder, const std::string& where, int& done, int& failed) {
    Books after(Books::At{}, folder);
    const std::string state = after.state();
    const std::string told = notices();
    EXPECT_TRUE(state == kOld || state == kNew) << where << ": half: " << state;
    EXPECT_EQ(told, "") << where;
    EXPECT_FALSE(after.journal_left()) << where;
    for (const std::string& line : r.said) {
        if (line == "kész") {
            ++done;
            EXPECT_EQ(state, kNew) << where << ": a save told done is gone";
        } else {
            ++failed;
            // A failed save leaves nothing of itself, so that the same save can be made again.
            EXPECT_EQ(state, kOld) << where << ": " << line;
        }
    }
}

void cut_everywhere(int units, const char* what, bool packed = false) {
    PowerDisk disk;
    SKIP_WITHOUT_POWER_DISK(disk);
    (void)notices();
    auto prepare = [&](const std::string& f) { books(f, units, packed); };
    auto all = disk.run(prepare, save);
    ASSERT_EQ(all.exit_code, 0);
    ASSERT_EQ(all.said, std::vector<std::string>{"kész"});
    int done = 0, failed = 0, cuts = 0;
    check(all, disk.folder(), std::string(what) + ", uncut", done, failed);
    for (long n : all.cut_points(100)) {
        auto r = disk.run(prepare, save, n);
        check(r, disk.folder(), std::string(what) + ", cut at change " + std::to_string(n) + " of " + std::to_string(all.changes.size()),
              done, failed);
        ++cuts;
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_EQ(failed, 0);
    if (!::testing::Test::HasFailure())
        std::printf("[ power cut ] %s: %ld changes, %ld flushes; cut at %d points: 0 half, 0 notices, %d told done and kept\n", what,
                long(all.changes.size()), all.flushes(), cuts, done);
}

}  // namespace power

TEST(Unit, TheFoldersFirstUnitCutAtEveryFlushAndAtRandomIsWholeAndQuiet) { power::cut_everywhere(0, "the folder's first unit"); }

TEST(Unit, ALaterUnitCutAtEveryFlushAndAtRandomIsWholeAndQuiet) {
    power::cut_everywhere(1, "a later unit");
    power::cut_everywhere(1, "a later unit over a table packed since", true);
}

// A flush that fails (EIO): of the journal folder, from its first flush or from the one after
// the journal's removal on; of the table folder; of a table. No save is told done that the next
// opening puts back, and a save told failed leaves nothing of itself; cut at the end, after each
// flush and at random points.
TEST(Unit, WithAFlushFailingNoSaveToldDoneIsPutBack) {
    vexo::test::PowerDisk disk;
    SKIP_WITHOUT_POWER_DISK(disk);
    (void)notices();
    int done = 0, failed = 0, runs = 0;
    for (int units : {1, 0})
        for (const char* fail : {"/.lvegyseg#2", "/.lvegyseg", "/", "/fej.dbf", "/sor.dbf#2"}) {
            auto prepare = [&](const std::string& f) { power::books(f, units); };
            const std::string what = std::string(units ? "a later unit" : "the first unit") + ", flushes of " + fail + " failing";
            auto all = disk.run(prepare, power::save, 0, {fail});
            ASSERT_EQ(all.exit_code, 0) << what;
            ASSERT_EQ(all.said.size(), 1u) << what;
            power::check(all, disk.folder(), what + ", uncut", done, failed);
            for (long n : all.cut_points(20)) {
                auto r = disk.run(prepare, power::save, n, {fail});
                power::check(r, disk.folder(), what + ", cut at change " + std::to_string(n), done, failed);
                ++runs;
                if (::testing::Test::HasFailure()) return;
            }
        }
    EXPECT_GT(failed, 0);
    std::printf("[ power cut ] flushes failing: %d runs, %d saves told done and kept, %d told failed and left nothing\n", runs,
                done, failed);
}
