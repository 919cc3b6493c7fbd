// The engine tried as a hostile user would: opens racing appends, writes failing half-way
// on a full disk, locks held by somebody else, files damaged or shortened by other programs,
// work files left by killed processes.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "platform/core/syserror.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "table_test_util.h"

using namespace vexo;
using namespace vexo::table;
using namespace vexo::table::test;

namespace {

int64_t num(const Cursor& c, const char* field) { return *must(c.get(field)).as_decimal().to_int64(); }

std::string text(const Cursor& c, const char* field) {
    std::string t = must(c.get(field)).text();
    return t.substr(0, t.find_last_not_of(' ') + 1);
}

void patch_file(const std::string& path, size_t at, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), off_t(at)), ssize_t(bytes.size()));
    ::close(fd);
}

uint64_t file_size(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? uint64_t(st.st_size) : 0;
}

std::string le32(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[size_t(i)] = char(v >> (8 * i));
    return s;
}

bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

std::vector<std::string> work_files(const std::string& folder) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".tmp") out.push_back(e.path().filename().string());
    return out;
}

}  // namespace

// ---- opening while another process appends ----

TEST(Hostile, OpeningWhileAnotherProcessAppendsNeverSeesDamage) {
    TempDir dir;
    std::string path = dir.file("naplo.dbf");
    must(create_table(path, {{"sorszam", 'N', 8}, {"szoveg", 'C', 40}}));
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    pid_t appender = spawn([&]() {
        auto c = must(Cursor::open(path));
        must(c.append({{"sorszam", Value(1)}}));
        char x = 1;
        if (::write(started[1], &x, 1) != 1) return false;
        for (int64_t i = 2;; ++i) must(c.append({{"sorszam", Value(i)}, {"szoveg", Value("egy sor a naplóban")}}));
    });
    char x;
    ASSERT_EQ(::read(started[0], &x, 1), 1);
    int opened = 0, damaged = 0;
    std::string first_fault;
    // A number of openings while the appender goes on, however slowly a loaded machine runs them.
    while (opened + damaged < 2000) {
        auto c = Cursor::open(path, OpenMode::ReadOnly);
        if (c.ok()) {
            ++opened;
            continue;
        }
        ++damaged;
        if (first_fault.empty()) first_fault = c.error().message;
    }
    ::kill(appender, SIGKILL);
    wait_for(appender);
    EXPECT_EQ(damaged, 0) << first_fault;
    EXPECT_GT(opened, 0);
}

// An appender that writes its count before its record (while it holds the append lock): the
// last record, only partly in the file, is not there yet, and is there once it is whole. The
// same file with nobody appending was cut short: that is damage.
TEST(Hostile, ALastRecordOnlyPartlyWrittenIsNotThereYet) {
    TempDir dir;
    std::string path = dir.file("fel.dbf");
    must(create_table(path, {{"sorszam", 'N', 6}, {"szoveg", 'C', 30}}));
    {
        auto c = must(Cursor::open(path));
        for (int i = 1; i <= 3; ++i) must(c.append({{"sorszam", Value(i)}, {"szoveg", Value("sor")}}));
    }
    std::string whole = read_file(path);
    size_t hl = header_length_of(whole), rl = record_length_of(whole);
    write_file(path, whole.substr(0, hl + 2 * rl + rl / 2));  // the third record half there
    auto cut = Cursor::open(path);
    ASSERT_FALSE(cut.ok());
    EXPECT_EQ(cut.error().kind, ErrorKind::Format);
    auto appender = must(Locker::open(path, true));
    must(appender.lock(lockbyte::kAppend, 1, true, 0, "append"));
    auto c = must(Cursor::open(path));
    EXPECT_EQ(c.record_count(), 2u);
    write_file(path, whole);
    appender.unlock(lockbyte::kAppend, 1);
    EXPECT_EQ(c.record_count(), 3u);
    must(c.go_to(3));
    EXPECT_EQ(num(c, "sorszam"), 3);
}

// ---- edits that cannot be written whole ----

// The journal of index changes cannot grow (the size limit stands for a full disk), while the
// record itself could be written in place: the edit is refused and nothing changes.
TEST(Hostile, AnIndexChangeThatCannotBeWrittenFailsTheEdit) {
    TempDir dir;
    std::string path = dir.file("partner.dbf");
    must(create_table(path, {{"kod", 'C', 8}}));
    {
        auto c = must(Cursor::open(path, OpenMode::Exclusive));
        for (int i = 1; i <= 5; ++i) must(c.append({{"kod", Value("K" + std::to_string(i))}}));
        must(c.create_tag({"kod", "kod"}));
    }
    {
        // Shared edits make the journal longer than the table file.
        auto c = must(Cursor::open(path));
        must(c.go_to(1));
        for (int i = 0; i < 200; ++i) must(c.set("kod", Value("K1")));
    }
    std::string lvx = dir.file("partner.lvx");
    ASSERT_GT(file_size(lvx), file_size(path));
    auto watcher = must(Cursor::open(path));
    must(watcher.set_order("kod"));
    ASSERT_TRUE(must(watcher.seek(Value("K1"), Match::Exact)));

    pid_t child = spawn([&]() {
        limit_file_size(file_size(lvx));
        auto c = must(Cursor::open(path));
        must(c.go_to(1));
        auto st = c.set("kod", Value("UJ"));
        return child_check(!st.ok(), "the edit was reported written") &&
               child_check(st.error().sys_errno == EFBIG, "errno " + std::to_string(st.error().sys_errno) + ": " + st.error().message);
    });
    EXPECT_EQ(wait_for(child), 0);
    // Record and index unchanged: this process's tag finds the old key on a record that has it.
    EXPECT_TRUE(must(watcher.seek(Value("K1"), Match::Exact)));
    EXPECT_EQ(text(watcher, "kod"), "K1");
    EXPECT_FALSE(must(watcher.seek(Value("UJ"))));
}

// A buffered write-back of changed and new rows, with room on disk for part of it.
TEST(Hostile, FailedWriteBackLeavesTheTableAsItWasAndARetryWritesEachRowOnce) {
    struct Case {
        int changed, added;
    } cases[] = {{2, 40}, {0, 40}};
    for (auto k : cases) {
        SCOPED_TRACE(std::to_string(k.changed) + " changed, " + std::to_string(k.added) + " new");
        TempDir dir;
        std::string path = dir.file("konyv.dbf");
        must(create_table(path, {{"sorszam", 'N', 6}, {"szoveg", 'C', 60}}));
        {
            auto c = must(Cursor::open(path));
            for (int i = 1; i <= 2; ++i) must(c.append({{"sorszam", Value(i)}, {"szoveg", Value("eredeti")}}));
        }
        std::string before = read_file(path);
        size_t hl = header_length_of(before), rl = record_length_of(before);
        pid_t child = spawn([&]() {
            auto c = must(Cursor::open(path));
            must(c.set_buffering(Buffering::TableOptimistic));
            for (int r = 1; r <= k.changed; ++r) {
                must(c.go_to(uint32_t(r)));
                must(c.set("szoveg", Value("módosított")));
            }
            for (int i = 0; i < k.added; ++i) must(c.append({{"sorszam", Value(100 + i)}, {"szoveg", Value("új")}}));
            limit_file_size(before.size() + 15 * rl + rl / 2);
            auto st = c.write_back();
            if (!child_check(!st.ok(), "the write-back was reported written")) return false;
            std::string now = read_file(path);
            if (!child_check(now.size() == before.size() && count_of(now) == 2 && now.compare(hl, std::string::npos, before, hl) == 0,
                             "the table changed: " + std::to_string(count_of(now)) + " records"))
                return false;
            if (!child_check(c.has_changes(), "the buffer was dropped")) return false;
            limit_file_size(RLIM_INFINITY);  // room again
            auto again = c.write_back();
            if (!child_check(again.ok(), "retry: " + (again.ok() ? std::string() : again.error().message))) return false;
            auto check = must(Cursor::open(path));
            if (!child_check(check.record_count() == uint32_t(2 + k.added), "retry wrote " + std::to_string(check.record_count())))
                return false;
            std::multiset<int64_t> numbers;
            for (must(check.go_top()); !check.eof(); must(check.skip())) {
                numbers.insert(num(check, "sorszam"));
                bool changed = check.recno() <= uint32_t(k.changed);
                if (check.recno() <= 2 && !child_check(text(check, "szoveg") == (changed ? "módosított" : "eredeti"), "record text"))
                    return false;
            }
            for (int i = 0; i < k.added; ++i)
                if (!child_check(numbers.count(100 + i) == 1, "row " + std::to_string(100 + i) + " not written once")) return false;
            return true;
        });
        EXPECT_EQ(wait_for(child), 0);
    }
}

// ---- locks ----

TEST(Hostile, AWriteThatCannotHaveTheCommitLockWritesNothing) {
    for (Buffering b : {Buffering::None, Buffering::RowOptimistic}) {
        SCOPED_TRACE(b == Buffering::None ? "unbuffered" : "row buffering");
        TempDir dir;
        std::string path = dir.file("vevo.dbf");
        must(create_table(path, {{"nev", 'C', 10}}));
        auto c = must(Cursor::open(path));
        must(c.append({{"nev", Value("régi")}}));
        must(c.set_buffering(b));
        std::string before = read_file(path);
        size_t hl = header_length_of(before);
        auto other = must(Locker::open(path, true));  // another user committing right now
        must(other.lock(lockbyte::kCommit, 1, true, 0, "commit"));
        must(c.go_to(1));
        auto st = c.set("nev", Value("új"));
        if (st.ok()) st = c.write_back();
        ASSERT_FALSE(st.ok());
        EXPECT_EQ(st.error().kind, ErrorKind::Locked);
        EXPECT_EQ(read_file(path).substr(hl), before.substr(hl));  // nothing on disk
        other.unlock(lockbyte::kCommit, 1);
        // The retry writes once and meets no conflict with itself.
        if (b == Buffering::None) must(c.set("nev", Value("új")));
        else must(c.write_back());
        auto check = must(Cursor::open(path));
        must(check.go_to(1));
        EXPECT_EQ(text(check, "nev"), "új");
        EXPECT_EQ(check.record_count(), 1u);
    }
}

// ---- null values and date-times as stored ----

TEST(NullFlags, UnknownLogicalAndBlankDateAreNullAndSurviveRewrites) {
    // Fields: ok L null, nap D null, db N null, nev C.
    auto make = [](const std::string& path) {
        must(create_table(path, {{"ok", 'L', 0, 0, true}, {"nap", 'D', 0, 0, true}, {"db", 'N', 4, 0, true}, {"nev", 'C', 4}}));
        auto c = must(Cursor::open(path, OpenMode::Exclusive));
        for (int i = 1; i <= 5; ++i)
            must(c.append({{"ok", Value(true)}, {"nap", Value(*Date::from_ymd(2014, 3, i))}, {"db", i == 4 ? Value() : Value(i)},
                           {"nev", Value("r" + std::to_string(i))}}));
        must(c.go_to(5));
        must(c.delete_record());  // something for pack to do
        c.close();
        std::string d = read_file(path);
        size_t hl = header_length_of(d), rl = record_length_of(d);
        patch_file(path, hl + 0 * rl + 1, "?");         // record 1: the unknown logical
        patch_file(path, hl + 1 * rl + 1, " ");         // record 2: a blank logical
        patch_file(path, hl + 2 * rl + 2, "        ");  // record 3: a blank date
    };
    auto expect_nulls = [](Cursor& c, const char* when) {
        SCOPED_TRACE(when);
        must(c.go_to(1));
        EXPECT_TRUE(must(c.get("ok")).is_null());
        must(c.go_to(2));
        EXPECT_TRUE(must(c.get("ok")).is_null());
        must(c.go_to(3));
        EXPECT_TRUE(must(c.get("nap")).is_null());
        EXPECT_TRUE(must(c.get("ok")).logical());
        must(c.go_to(4));
        EXPECT_TRUE(must(c.get("db")).is_null());
        EXPECT_FALSE(must(c.get("nap")).is_null());
    };
    // The bytes of the ok and nap fields of records 1..4, as stored.
    auto stored = [](const std::string& path) {
        std::string d = read_file(path);
        size_t hl = header_length_of(d), rl = record_length_of(d);
        std::string out;
        for (size_t r = 0; r < 4; ++r) out += d.substr(hl + r * rl + 1, 9);
        return out;
    };
    struct Case {
        const char* what;
        std::function<std::string(Cursor&, const std::string& dir)> run;  // gives the path to check
    } cases[] = {
        {"pack", [](Cursor& c, const std::string&) { must(pack(c)); return c.path(); }},
        {"alter another column", [](Cursor& c, const std::string&) { must(alter_column(c, "nev", {"nev", 'C', 8})); return c.path(); }},
        {"copy to", [](Cursor& c, const std::string& d) { must(copy_to(c, d + "/masolat.dbf")); return d + "/masolat.dbf"; }},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.what);
        TempDir dir;
        std::string path = dir.file("jelol.dbf");
        make(path);
        std::string bytes = stored(path);
        auto c = must(Cursor::open(path, OpenMode::Exclusive));
        expect_nulls(c, "before");
        std::string out = k.run(c, dir.path);
        c.close();
        EXPECT_EQ(stored(out), bytes);
        auto check = must(Cursor::open(out));
        expect_nulls(check, "after");
    }
}

TEST(DateTimes, DayNumbersOutsideTheYears1To9999AreAFieldError) {
    TempDir dir;
    std::string path = dir.file("ido.dbf");
    must(create_table(path, {{"ido", 'T'}}));
    {
        auto c = must(Cursor::open(path));
        must(c.append({{"ido", Value(DateTime(*Date::from_ymd(2014, 3, 31), 0))}}));
    }
    int32_t first = Date::from_ymd(1, 1, 1)->julian(), last = Date::from_ymd(9999, 12, 31)->julian();
    struct Case {
        int32_t day;
        uint32_t ms;
        bool ok;
    } cases[] = {
        {0, 0, true},                  // the empty date-time
        {first, 0, true},
        {first - 1, 0, false},
        {last, 86399999, true},
        {last + 1, 0, false},
        {INT32_MAX, 0, false},
        {-5, 0, false},
        {Date::from_ymd(2014, 3, 31)->julian(), 86400000, false},
    };
    size_t hl = header_length_of(read_file(path));
    for (auto k : cases) {
        SCOPED_TRACE(std::to_string(k.day) + " " + std::to_string(k.ms));
        patch_file(path, hl + 1, le32(uint32_t(k.day)) + le32(k.ms));
        auto c = must(Cursor::open(path, OpenMode::ReadOnly));
        auto v = c.get("ido");
        ASSERT_EQ(v.ok(), k.ok) << (v.ok() ? v->debug_string() : v.error().message);
        if (v.ok()) {
            EXPECT_EQ(v->datetime().date().julian(), k.day);
            if (k.day) {
                EXPECT_FALSE(v->datetime().to_string().empty());
            }
        } else {
            EXPECT_EQ(v.error().kind, ErrorKind::Format);
            EXPECT_TRUE(contains(v.error().message, "IDO")) << v.error().message;
        }
    }
}

// ---- damaged and shortened files ----

TEST(Memo, ADamagedNextFreeBlockNeverOverwritesMemos) {
    for (uint32_t next_free : {0u, 1u, 9u}) {
        SCOPED_TRACE(next_free);
        TempDir dir;
        std::string path = dir.file("megj.dbf");
        must(create_table(path, {{"megj", 'M'}}));
        auto memo_text = [](int i) { return "memó " + std::to_string(i) + " " + std::string(90, char('a' + i)); };
        {
            auto c = must(Cursor::open(path));
            for (int i = 1; i <= 3; ++i) must(c.append({{"megj", Value(memo_text(i))}}));
        }
        std::string be(4, '\0');
        for (int i = 0; i < 4; ++i) be[size_t(i)] = char(next_free >> (24 - 8 * i));
        patch_file(dir.file("megj.fpt"), 0, be);
        auto c = must(Cursor::open(path));
        must(c.append({{"megj", Value(memo_text(4))}}));
        for (int i = 1; i <= 4; ++i) {
            must(c.go_to(uint32_t(i)));
            EXPECT_EQ(must(c.get("megj")).text(), memo_text(i));
        }
    }
}

// Another program cuts the table file under an open cursor: reads past the new end fail with
// an I/O error (in a child, so that a signal would show as a failed child).
TEST(Hostile, ATableShortenedUnderAnOpenCursorGivesAnErrorNotASignal) {
    for (size_t keep : {size_t(100), size_t(0)}) {
        SCOPED_TRACE(keep);
        TempDir dir;
        std::string path = dir.file("rovid.dbf");
        must(create_table(path, {{"sorszam", 'N', 6}, {"szoveg", 'C', 30}}));
        {
            auto c = must(Cursor::open(path, OpenMode::Exclusive));
            for (int i = 1; i <= 1000; ++i) must(c.append({{"sorszam", Value(i)}, {"szoveg", Value("sor")}}));
            must(c.create_tag({"sorszam", "sorszam"}));
        }
        std::string d = read_file(path);
        size_t cut = keep ? header_length_of(d) + keep * record_length_of(d) : 0;
        pid_t child = spawn([&]() {
            auto c = must(Cursor::open(path));
            auto ordered = must(c.again());
            must(ordered.set_order("sorszam"));
            must(c.go_to(keep ? 95 : 1));
            if (::truncate(path.c_str(), off_t(cut)) != 0) return false;
            // Reading on in record order, by record number and in tag order.
            Status st;
            for (int i = 0; i < 20 && st.ok(); ++i) {
                st = c.skip();
                if (st.ok()) st = c.get("szoveg").ok() ? Status() : Status(c.get("szoveg").error());
            }
            auto far = c.go_to(500);
            auto value = far.ok() ? c.get("sorszam") : Result<Value>(far.error());
            auto sought = ordered.seek(Value(700));
            auto found = sought.ok() && *sought ? ordered.get("sorszam") : Result<Value>(Error(ErrorKind::Io, "seek"));
            // A field read by record number without moving a cursor, as the lists do.
            auto direct = c.table().value(keep ? 500 : 1, "sorszam");
            return child_check(!st.ok() && st.error().kind == ErrorKind::Io, "skip: " + (st.ok() ? "ok" : st.error().message)) &&
                   child_check(!value.ok() && value.error().kind == ErrorKind::Io, "go to") &&
                   child_check(!found.ok() && found.error().kind == ErrorKind::Io, "seek") &&
                   child_check(!direct.ok() && direct.error().kind == ErrorKind::Io, "by record number");
        });
        EXPECT_EQ(wait_for(child), 0);
    }
}

// ---- error texts ----

TEST(Hostile, AWriteOnAFullDiskSaysWhy) {
    struct Case {
        const char* what;
        size_t memo_length;  // long memos fill the memo file before the table file
    } cases[] = {{"table file", 0}, {"memo file", 3000}};
    for (auto k : cases) {
        SCOPED_TRACE(k.what);
        TempDir dir;
        std::string path = dir.file("tele.dbf");
        must(create_table(path, {{"sorszam", 'N', 6}, {"megj", 'M'}}));
        pid_t child = spawn([&]() {
            auto c = must(Cursor::open(path));
            must(c.append({{"sorszam", Value(0)}, {"megj", Value(std::string(k.memo_length, 'm'))}}));
            limit_file_size(std::max(file_size(path), file_size(dir.file("tele.fpt"))) + 200);
            Status st;
            for (int i = 1; i < 1000 && st.ok(); ++i)
                st = c.append({{"sorszam", Value(i)}, {"megj", Value(std::string(k.memo_length, 'm'))}});
            return child_check(!st.ok(), "never failed") &&
                   child_check(st.error().sys_errno == EFBIG && contains(st.error().message, errno_phrase(EFBIG)), st.error().message);
        });
        EXPECT_EQ(wait_for(child), 0);
    }
}

// ---- files left behind ----

TEST(Hostile, WorkFilesOfDeadProcessesGoAtTheNextExclusiveOpen) {
    TempDir dir;
    std::string path = dir.file("vexo.dbf");
    must(create_table(path, {{"n", 'N', 3}, {"szoveg", 'M'}}));
    pid_t dead = spawn([]() { return true; });
    wait_for(dead);
    std::string mine = std::to_string(::getpid()), theirs = std::to_string(dead);
    for (std::string name : {"vexo.dbf." + theirs + "-1.tmp", "vexo.fpt." + theirs + "-2.tmp", "vexo.lvx." + theirs + "-3.tmp",
                             "vexo.dbf." + mine + "-7.tmp", "masik.dbf." + theirs + "-1.tmp"})
        write_file(dir.file(name), std::string(1000, 'x'));
    must(Cursor::open(path));  // shared use leaves them while fresh: another computer's user may be writing one
    EXPECT_EQ(work_files(dir.path).size(), 5u);
    must(Cursor::open(path, OpenMode::Exclusive));
    auto left = work_files(dir.path);
    std::sort(left.begin(), left.end());
    // A live process's file and another table's stay.
    EXPECT_EQ(left, (std::vector<std::string>{"masik.dbf." + theirs + "-1.tmp", "vexo.dbf." + mine + "-7.tmp"}));
}

// The work files of dead writers, once a minute old, go at the first shared opening of their
// table in a process, and those of the index file also with the next writer of the index file
// (its first shared edit makes it): the `.lvx` work files of a process killed while it wrote
// them never stay for good. A live process's files, a fresh one (another computer's writer
// may be at it; it holds no lock) and another table's stay.
TEST(Hostile, WorkFilesOfDeadProcessesAMinuteOldGoAtTheNextOpeningOrWriter) {
    TempDir dir;
    std::string path = dir.file("alkmv.dbf");
    must(create_table(path, {{"n", 'N', 3}, {"szoveg", 'M'}}));
    pid_t dead = spawn([]() { return true; });
    wait_for(dead);
    const std::string mine = std::to_string(::getpid()), theirs = std::to_string(dead);
    auto regi = [&](const std::string& name) {
        write_file(dir.file(name), std::string(100, 'x'));
        std::filesystem::last_write_time(dir.file(name), std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2));
    };
    for (std::string name : {"alkmv.lvx." + theirs + "-1.tmp", "alkmv.dbf." + theirs + "-2.tmp", "alkmv.fpt." + theirs + "-3.tmp",
                             "alkmv.lvx." + mine + "-7.tmp", "masik.lvx." + theirs + "-1.tmp"})
        regi(name);
    write_file(dir.file("alkmv.lvx." + theirs + "-9.tmp"), "x");  // fresh
    ASSERT_EQ(work_files(dir.path).size(), 6u);
    {
        auto c = must(Cursor::open(path));
        auto left = work_files(dir.path);
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"alkmv.lvx." + mine + "-7.tmp", "alkmv.lvx." + theirs + "-9.tmp",
                                                  "masik.lvx." + theirs + "-1.tmp"}));
        // Killed while it wrote the index file a minute ago: the next writer of it, here the
        // first shared edit, which makes the index file, takes it away.
        regi("alkmv.lvx." + theirs + "-11.tmp");
        must(c.append({{"n", Value(1)}}));
        must(c.go_to(1));
        must(c.set("n", Value(2)));
    }
    auto left = work_files(dir.path);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"alkmv.lvx." + mine + "-7.tmp", "alkmv.lvx." + theirs + "-9.tmp",
                                              "masik.lvx." + theirs + "-1.tmp"}));
}

TEST(Hostile, AKilledRewriteLeavesNoWorkFileAfterTheNextExclusiveOpen) {
    TempDir dir;
    std::string path = dir.file("vexo.dbf");
    must(create_table(path, {{"sorszam", 'N', 8}, {"nev", 'C', 60}}));
    {
        auto c = must(Cursor::open(path, OpenMode::Exclusive));
        for (int i = 1; i <= 30000; ++i) {
            must(c.append({{"sorszam", Value(i)}, {"nev", Value("név")}}));
            if (i % 3 == 0) must(c.delete_record());
        }
    }
    // Killed at a random moment of copying, until a kill caught it writing its work file.
    std::mt19937 rng(11);
    for (int round = 0; round < 40 && work_files(dir.path).empty(); ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = spawn([&]() {
            auto c = must(Cursor::open(path, OpenMode::Exclusive));
            must(copy_to(c, dir.file("masolat.dbf")));
            if (::write(ready[1], "x", 1) != 1) return false;
            for (;;) must(copy_to(c, dir.file("masolat.dbf")));
        });
        char x;
        ASSERT_EQ(::read(ready[0], &x, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
        ::kill(child, SIGKILL);
        wait_for(child);
    }
    ASSERT_FALSE(work_files(dir.path).empty());
    must(Cursor::open(dir.file("masolat.dbf"), OpenMode::Exclusive));
    EXPECT_TRUE(work_files(dir.path).empty());
}

// The first shared edit of a table creates its index file. On a full disk (a small file system
// of its own, filled up: the record could still be written in place) that fails the edit and
// leaves no index file, not even an empty one, and no work file behind.
TEST(Hostile, AFirstSharedEditOnAFullDiskLeavesNoIndexFile) {
    TempDir dir;
    std::string path = dir.file("uj.dbf"), lvx = dir.file("uj.lvx");
    constexpr int kNoMount = 77;
    pid_t child = spawn([&]() {
        // A mount of its own needs the right to make one: where there is none, the test is skipped.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", dir.path.c_str(), "tmpfs", 0, "size=256k") != 0)
            ::_exit(kNoMount);
        must(create_table(path, {{"kod", 'C', 8}}));
        {
            auto c = must(Cursor::open(path, OpenMode::Exclusive));
            for (int i = 1; i <= 3; ++i) must(c.append({{"kod", Value("K" + std::to_string(i))}}));
        }
        std::string before = read_file(path);
        std::string filler = dir.file("tele.bin");
        int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0644);
        std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
        auto c = must(Cursor::open(path));
        must(c.go_to(2));
        auto st = c.set("kod", Value("UJ"));
        if (!child_check(!st.ok() && st.error().sys_errno == ENOSPC, st.ok() ? "the edit was reported written" : st.error().message) ||
            !child_check(!std::filesystem::exists(lvx), "an index file was left") ||
            !child_check(work_files(dir.path).empty(), "a work file was left") ||
            !child_check(read_file(path) == before, "the table changed"))
            return false;
        // With room again the edit goes through and a tag can be defined.
        std::filesystem::remove(filler);
        must(c.set("kod", Value("UJ")));
        c.close();
        auto ex = must(Cursor::open(path, OpenMode::Exclusive));
        must(ex.create_tag({"kod", "kod"}));
        must(ex.set_order("kod"));
        return child_check(must(ex.seek(Value("UJ"), Match::Exact)), "the new key was not found");
    });
    int rc = wait_for(child);
    if (rc == kNoMount) GTEST_SKIP() << "no right to mount a small file system here";
    EXPECT_EQ(rc, 0);
}

TEST(Hostile, AnEmptyOrDamagedIndexFileIsRebuiltOrReported) {
    struct Case {
        const char* what;
        std::function<void(const std::string& lvx)> damage;
        bool tags;     // the table has a tag
        bool garbage;  // its definitions cannot be read
    } cases[] = {
        {"empty", [](const std::string& lvx) { write_file(lvx, ""); }, false, false},
        {"journal count past the end", [](const std::string& lvx) { patch_file(lvx, 8, le32(0xFFFFFF00u)); }, true, false},
        {"garbage", [](const std::string& lvx) { write_file(lvx, std::string(300, '\x5A')); }, true, true},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.what);
        TempDir dir;
        std::string path = dir.file("cikk.dbf"), lvx = dir.file("cikk.lvx");
        must(create_table(path, {{"kod", 'C', 8}}));
        {
            auto c = must(Cursor::open(path, OpenMode::Exclusive));
            for (int i = 1; i <= 3; ++i) must(c.append({{"kod", Value("K" + std::to_string(i))}}));
            if (k.tags) must(c.create_tag({"kod", "kod"}));
        }
        // Another process has the table open with its tags from before the damage.
        int loaded[2], edited[2];
        ASSERT_EQ(::pipe(loaded), 0);
        ASSERT_EQ(::pipe(edited), 0);
        pid_t watcher = spawn([&]() {
            auto w = must(Cursor::open(path));
            if (k.tags) must(w.set_order("kod"));
            char x = 1;
            if (::write(loaded[1], &x, 1) != 1 || ::read(edited[0], &x, 1) != 1) return false;
            // This process's edit reached the other process's tag.
            return !k.tags || (child_check(must(w.seek(Value("UJ"), Match::Exact)), "new key not found") &&
                               child_check(!must(w.seek(Value("K2"), Match::Exact)), "old key still found"));
        });
        char x = 1;
        ASSERT_EQ(::read(loaded[0], &x, 1), 1);
        k.damage(lvx);
        {
            auto c = must(Cursor::open(path));
            EXPECT_EQ(c.index_status().ok(), !k.garbage);
            if (k.garbage) {
                // The definitions are lost: said whenever a tag is asked for, naming the file.
                auto order = c.set_order("kod");
                ASSERT_FALSE(order.ok());
                EXPECT_EQ(order.error().kind, ErrorKind::Format);
                EXPECT_TRUE(contains(order.error().message, "cikk.lvx")) << order.error().message;
            }
            must(c.go_to(2));
            must(c.set("kod", Value("UJ")));  // editing goes on
        }
        ASSERT_EQ(::write(edited[1], &x, 1), 1);
        EXPECT_EQ(wait_for(watcher), 0);
        for (int* p : {loaded, edited}) {
            ::close(p[0]);
            ::close(p[1]);
        }
        if (!k.garbage) {
            EXPECT_LT(file_size(lvx), 4096u);
        }
        auto ex = must(Cursor::open(path, OpenMode::Exclusive));
        EXPECT_EQ(ex.tags().size(), k.tags && !k.garbage ? 1u : 0u);
        EXPECT_EQ(ex.index_status().ok(), !k.garbage);
        ex.close();
        if (k.garbage) {
            // Rebuilt by erasing the index files and defining the tags again.
            must(erase_index_files(path));
            auto again = must(Cursor::open(path, OpenMode::Exclusive));
            must(again.create_tag({"kod", "kod"}));
            EXPECT_TRUE(again.index_status().ok());
            must(again.set_order("kod"));
            EXPECT_TRUE(must(again.seek(Value("UJ"))));
        }
    }
}

// ---- reads while another process writes ----

// A writer killed while it rewrote records leaves the change counter odd: readers go on (nobody
// holds the commit lock, so they neither wait for it nor give up as locked), and the next edit
// sets it right.
TEST(Hostile, AWriterKilledHalfWayKeepsNoReaderWaiting) {
    TempDir dir;
    std::string path = dir.file("fel.dbf");
    must(create_table(path, {{"sorszam", 'N', 6}}));
    {
        auto c = must(Cursor::open(path));
        for (int i = 1; i <= 50; ++i) must(c.append({{"sorszam", Value(i)}}));
    }
    patch_file(path, 20, le32(7));
    auto c = must(Cursor::open(path));
    int64_t sum = 0;
    for (must(c.go_top()); !c.eof(); must(c.skip())) sum += num(c, "sorszam");
    EXPECT_EQ(sum, 50 * 51 / 2);
    must(c.go_to(1));
    must(c.set("sorszam", Value(100)));
    EXPECT_EQ(count_of(read_file(path).substr(16)) % 2, 0u);  // the counter (bytes 20..23) is even again
}

// A record read while another process rewrites it is the old record or the new, never a mix:
// the writer fills a long text with one letter, alternately A and B.
TEST(Hostile, ARecordReadDuringAWriteIsWhole) {
    TempDir dir;
    std::string path = dir.file("egesz.dbf");
    must(create_table(path, {{"betu", 'C', 1}, {"szoveg", 'C', 250}, {"szam", 'N', 10}}));
    {
        auto c = must(Cursor::open(path));
        must(c.append({{"betu", Value("A")}, {"szoveg", Value(std::string(250, 'A'))}, {"szam", Value(1111111111)}}));
    }
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    pid_t writer = spawn([&]() {
        auto c = must(Cursor::open(path));
        must(c.go_to(1));
        char x = 1;
        if (::write(started[1], &x, 1) != 1) return false;
        for (int i = 0;; ++i) {
            char letter = i % 2 ? 'A' : 'B';
            must(c.replace({{"betu", Value(std::string(1, letter))}, {"szoveg", Value(std::string(250, letter))},
                            {"szam", Value(letter == 'A' ? 1111111111 : 2222222222)}}));
        }
    });
    char x;
    ASSERT_EQ(::read(started[0], &x, 1), 1);
    auto c = must(Cursor::open(path));
    int reads = 0, mixed = 0;
    // A number of reads while the writer goes on, however slowly a loaded machine runs them.
    while (reads < 2000) {
        must(c.go_to(1));
        Record r = c.record();
        std::string letter = must(r.get("betu")).text(), s = must(r.get("szoveg")).text();
        int64_t n = *must(r.get("szam")).as_decimal().to_int64();
        bool whole = s == std::string(250, letter[0]) && n == (letter == "A" ? 1111111111 : 2222222222);
        mixed += !whole;
        ++reads;
    }
    ::kill(writer, SIGKILL);
    wait_for(writer);
    EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
}
