// Two processes on one table: appends and edits at once, tags kept current, exclusive use,
// and processes killed in the middle of an append or a pack.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "table_test_util.h"

using namespace vexo;
using namespace vexo::table;
using namespace vexo::table::test;

namespace {

int64_t num(const Cursor& c, const char* field) { return *must(c.get(field)).as_decimal().to_int64(); }

// The `kod` values of the table at `path` in the order of its tag `kod`, each to its first
// blank; `tag`, when given, hears the tag served.
std::string kod_order(const std::string& path, Tag** tag = nullptr) {
    auto c = must(Cursor::open(path));
    must(c.set_order("kod"));
    if (tag) *tag = must(c.table().ready_tag("kod"));
    std::string s;
    for (must(c.go_top()); !c.eof(); must(c.skip())) {
        const std::string k(must(c.get("kod")).text());
        s += k.substr(0, k.find(' '));
    }
    return s;
}

}  // namespace

TEST(TwoProcesses, AppendAndEditAtOnceWithoutLostOrDoubledRecords) {
    TempDir dir;
    std::string path = dir.file("vexo.dbf");
    must(create_table(path, {{"sorszam", 'N', 8}, {"ki", 'C', 1}, {"kod", 'C', 8}, {"szamlalo", 'N', 10}, {"szoveg", 'M'}}));
    {
        auto c = must(Cursor::open(path, OpenMode::Exclusive));
        must(c.append({{"sorszam", Value(0)}, {"szamlalo", Value(0)}}));
        must(c.create_tag({"sorszam", "sorszam"}));
        must(c.create_tag({"kod", "kod"}));
    }
    // This process keeps its tags built from before the others start.
    auto watcher = must(Cursor::open(path));
    must(watcher.set_order("kod"));
    EXPECT_FALSE(must(watcher.seek(Value("A"))));

    constexpr int kEach = 300;
    int pipes[2][2], start[2];
    ASSERT_EQ(::pipe(start), 0);
    auto worker = [&](char who, int out) {
        return [=]() {
            set_lock_wait_ms(5000);
            auto c = must(Cursor::open(path));
            auto counter = must(c.again());
            must(counter.set_buffering(Buffering::RowOptimistic));
            int conflicts = 0;
            char go;
            if (::read(start[0], &go, 1) != 1) return false;
            for (int i = 0; i < kEach; ++i) {
                // An optimistic edit of the shared record, buffered while other work goes on.
                must(counter.go_to(1));
                must(counter.set("szamlalo", Value(num(counter, "szamlalo") + 1)));
                // "Last record + 1", taken and written under the append lock.
                must(c.lock_append());
                must(c.go_bottom());
                int64_t next = num(c, "sorszam") + 1;
                must(c.append({{"sorszam", Value(next)}, {"ki", Value(std::string(1, who))}, {"kod", Value("tmp")},
                               {"szoveg", Value(std::string(1, who) + std::to_string(i))}}));
                c.unlock_append();
                must(c.set("kod", Value(std::string(1, who) + std::to_string(i))));
                // Written back; after a conflict the edit is made again from the record as it is now.
                for (;;) {
                    auto st = counter.write_back();
                    if (st.ok()) break;
                    if (st.error().kind != ErrorKind::Conflict) throw std::runtime_error(st.error().message);
                    counter.revert();
                    ++conflicts;
                    must(counter.go_to(1));
                    must(counter.set("szamlalo", Value(num(counter, "szamlalo") + 1)));
                }
            }
            return ::write(out, &conflicts, sizeof conflicts) == sizeof conflicts;
        };
    };
    ASSERT_EQ(::pipe(pipes[0]), 0);
    ASSERT_EQ(::pipe(pipes[1]), 0);
    pid_t a = spawn(worker('A', pipes[0][1]));
    pid_t b = spawn(worker('B', pipes[1][1]));
    ASSERT_EQ(::write(start[1], "go", 2), 2);  // both start together
    ASSERT_EQ(wait_for(a), 0);
    ASSERT_EQ(wait_for(b), 0);
    int conflicts[2] = {0, 0};
    ASSERT_EQ(::read(pipes[0][0], &conflicts[0], sizeof(int)), ssize_t(sizeof(int)));
    ASSERT_EQ(::read(pipes[1][0], &conflicts[1], sizeof(int)), ssize_t(sizeof(int)));
    for (auto& p : pipes) {
        ::close(p[0]);
        ::close(p[1]);
    }

    auto c = must(Cursor::open(path));
    EXPECT_EQ(c.record_count(), uint32_t(1 + 2 * kEach));
    std::set<int64_t> numbers;
    std::map<char, std::set<std::string>> memos;
    must(c.go_to(2));
    while (!c.eof()) {
        numbers.insert(num(c, "sorszam"));
        memos[must(c.get("ki")).text()[0]].insert(must(c.get("szoveg")).text());
        must(c.skip());
    }
    EXPECT_EQ(numbers.size(), size_t(2 * kEach));  // no number taken twice
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 2 * kEach);
    EXPECT_EQ(memos['A'].size(), size_t(kEach));
    EXPECT_EQ(memos['B'].size(), size_t(kEach));
    must(c.go_to(1));
    // Every increment that was not refused as a conflict is there: nothing was lost.
    EXPECT_EQ(num(c, "szamlalo"), 2 * kEach);
    // The processes did get in each other's way, and each time it was reported.
    EXPECT_GT(conflicts[0] + conflicts[1], 0);
    std::printf("optimistic conflicts reported: %d and %d\n", conflicts[0], conflicts[1]);

    // The tags of this process followed the other processes' appends and edits.
    EXPECT_TRUE(must(watcher.seek(Value("A299"), Match::Exact)));
    EXPECT_TRUE(must(watcher.seek(Value("B0"), Match::Exact)));
    EXPECT_FALSE(must(watcher.seek(Value("tmp"))));
    must(watcher.set_order("sorszam"));
    EXPECT_TRUE(must(watcher.seek(Value(2 * kEach))));
    must(watcher.go_bottom());
    EXPECT_EQ(num(watcher, "sorszam"), 2 * kEach);
}

TEST(TwoProcesses, ExclusiveUseFailsCleanlyWhileAnotherProcessWorks) {
    TempDir dir;
    std::string path = dir.file("vexo.dbf");
    must(create_table(path, {{"n", 'N', 3}}));
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    pid_t child = spawn([&]() {
        auto c = must(Cursor::open(path));
        char x = 1;
        if (::write(ready[1], &x, 1) != 1) return false;
        return ::read(done[0], &x, 1) == 1;  // holds the table until told
    });
    char x;
    ASSERT_EQ(::read(ready[0], &x, 1), 1);
    auto start = std::chrono::steady_clock::now();
    auto ex = Cursor::open(path, OpenMode::Exclusive);
    auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_FALSE(ex.ok());
    EXPECT_EQ(ex.error().kind, ErrorKind::Locked);
    EXPECT_LT(waited, std::chrono::seconds(2));
    auto shared = must(Cursor::open(path));  // sharing works meanwhile
    shared.close();
    ASSERT_EQ(::write(done[1], &x, 1), 1);
    ASSERT_EQ(wait_for(child), 0);
    must(Cursor::open(path, OpenMode::Exclusive));
}

TEST(Crash, KilledInTheMiddleOfAppendsLeavesCommittedRecords) {
    TempDir dir;
    std::string path = dir.file("vexo.dbf");
    must(create_table(path, {{"sorszam", 'N', 8}, {"szoveg", 'M'}}));
    std::mt19937 rng(42);
    uint32_t last = 0;
    for (int round = 0; round < 6; ++round) {
        int p[2];
        ASSERT_EQ(::pipe(p), 0);
        pid_t child = spawn([&]() {
            ::close(p[0]);
            auto c = must(Cursor::open(path));
            for (;;) {
                uint32_t n = c.record_count() + 1;
                must(c.append({{"sorszam", Value(int64_t(n))}, {"szoveg", Value("memó " + std::to_string(n))}}));
                if (::write(p[1], &n, sizeof n) != sizeof n) return false;  // committed
            }
        });
        ::close(p[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + rng() % 40));
        ::kill(child, SIGKILL);
        wait_for(child);
        uint32_t n;
        while (::read(p[0], &n, sizeof n) == sizeof n) last = n;
        ::close(p[0]);
        auto c = must(Cursor::open(path, OpenMode::Exclusive));  // no lock left behind
        uint32_t count = c.record_count();
        EXPECT_GE(count, last);
        EXPECT_LE(count, last + 1);  // the record being appended at the kill may have made it
        for (uint32_t r = 1; r <= count; ++r) {
            must(c.go_to(r));
            ASSERT_EQ(num(c, "sorszam"), int64_t(r));
            ASSERT_EQ(must(c.get("szoveg")).text(), "memó " + std::to_string(r));
        }
        last = count;
    }
    EXPECT_GT(last, 0u);
}

TEST(Crash, KilledInTheMiddleOfAPackLeavesTheOldTableOrTheNew) {
    TempDir dir;
    std::string path = dir.file("vexo.dbf");
    constexpr uint32_t kRecords = 20000;
    must(create_table(path, {{"sorszam", 'N', 8}, {"nev", 'C', 30}, {"szoveg", 'M'}}));
    {
        auto c = must(Cursor::open(path, OpenMode::Exclusive));
        for (uint32_t i = 1; i <= kRecords; ++i) {
            must(c.append({{"sorszam", Value(int64_t(i))}, {"nev", Value("név " + std::to_string(i))}, {"szoveg", Value("m" + std::to_string(i))}}));
            if (i % 2 == 0) must(c.delete_record());
        }
    }
    std::string original = read_file(path);
    std::mt19937 rng(7);
    int old_seen = 0, new_seen = 0;
    for (int round = 0; round < 8; ++round) {
        write_file(path, original);
        pid_t child = spawn([&]() {
            auto c = must(Cursor::open(path, OpenMode::Exclusive));
            must(pack(c));
            return true;
        });
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 60000));
        ::kill(child, SIGKILL);
        wait_for(child);
        auto c = must(Cursor::open(path, OpenMode::Exclusive));
        uint32_t count = c.record_count();
        ASSERT_TRUE(count == kRecords || count == kRecords / 2) << count;
        (count == kRecords ? old_seen : new_seen)++;
        c.set_show_deleted(true);
        uint32_t expect = 1;
        for (must(c.go_top()); !c.eof(); must(c.skip())) {
            ASSERT_EQ(num(c, "sorszam"), int64_t(expect));
            ASSERT_EQ(c.deleted(), expect % 2 == 0);
            ASSERT_EQ(must(c.get("szoveg")).text(), "m" + std::to_string(expect));
            expect += count == kRecords ? 1 : 2;
        }
    }
    std::printf("kills before the swap: %d, after: %d\n", old_seen, new_seen);
}

// A table's tags outlive its last cursor in the process; an opening after no change takes them
// over, one after only appends by another process (shared or exclusive, with a memo or not)
// takes them over and keys the new records alone, and an opening after any other change by
// another process (shared or exclusive, edits, a pack, an edit beside appends) or by this one
// never serves the order kept from before it.
namespace {

// The table changed by `change` in a child process of its own, opened in `mode`.
void change_in_child(const std::string& file, OpenMode mode, const std::function<void(Cursor&)>& change) {
    ASSERT_EQ(wait_for(spawn([&] {
                  auto c = must(Cursor::open(file, mode));
                  change(c);
                  return true;
              })),
              0)
        << file;
}

// A change that writes `to` into the first record's `kod`.
std::function<void(Cursor&)> first_kod_to(const char* to) {
    return [to](Cursor& c) {
        must(c.go_to(1));
        must(c.set("kod", Value(std::string(to))));
        must(c.write_back());
    };
}

}  // namespace

TEST(TwoProcesses, AKeptOrderIsNeverServedAfterAChange) {
    TempDir dir;
    const std::vector<std::string> names = {"semmi", "osztott", "kizarolag", "hozzafuz", "tomorit", "sajat", "idegen",
                                            "kizhozzafuz", "memohozzafuz", "szerkhozzafuz", "kizszerkhozzafuz",
                                            "idegenhozzafuz", "torolhozzafuz"};
    auto path = [&](const std::string& n) { return dir.file(n + ".dbf"); };
    for (const auto& n : names) {
        must(create_table(path(n), {{"kod", 'C', 8}, {"szoveg", 'M'}}));
        auto c = must(Cursor::open(path(n), OpenMode::Exclusive));
        for (const char* k : {"d", "b", "e", "a", "c"}) must(c.append({{"kod", Value(std::string(k))}}));
        must(c.create_tag({"kod", "kod"}));
    }
    // Kept only from files some seconds old: a write in the same tick would not move their times.
    ::sleep(3);
    auto order = [&](const std::string& n, Tag** tag = nullptr) { return kod_order(path(n), tag); };
    std::map<std::string, Tag*> first;
    std::map<std::string, uint64_t> version;  // a tag built anew starts again from its first
    for (const auto& n : names) {
        Tag* t = nullptr;
        EXPECT_EQ(order(n, &t), "abcde") << n;
        first[n] = t;
        version[n] = t->version();
    }
    auto in_child = [&](const std::string& n, OpenMode mode, const std::function<void(Cursor&)>& change) {
        change_in_child(path(n), mode, change);
    };
    in_child("osztott", OpenMode::Shared, first_kod_to("z"));     // d -> z, journaled
    in_child("kizarolag", OpenMode::Exclusive, first_kod_to("f"));  // d -> f, nothing journaled
    auto append_zero = [](Cursor& c) { must(c.append({{"kod", Value(std::string("0"))}})); };
    in_child("hozzafuz", OpenMode::Shared, append_zero);
    in_child("kizhozzafuz", OpenMode::Exclusive, append_zero);
    in_child("memohozzafuz", OpenMode::Shared, [](Cursor& c) {
        must(c.append({{"kod", Value(std::string("0"))}, {"szoveg", Value(std::string("új memó"))}}));
    });
    in_child("szerkhozzafuz", OpenMode::Shared, [&](Cursor& c) {  // d -> f journaled, then an append
        first_kod_to("f")(c);
        append_zero(c);
    });
    in_child("kizszerkhozzafuz", OpenMode::Exclusive, [&](Cursor& c) {  // d -> f with no counter moved
        first_kod_to("f")(c);
        append_zero(c);
    });
    in_child("torolhozzafuz", OpenMode::Exclusive, [&](Cursor& c) {  // b marked deleted, then an append
        must(c.go_to(2));
        must(c.delete_record());
        append_zero(c);
    });
    in_child("tomorit", OpenMode::Exclusive, [](Cursor& c) {
        must(c.go_to(4));  // a
        must(c.delete_record());
        must(pack(c));
    });
    {
        auto c = must(Cursor::open(path("sajat")));
        must(c.go_to(2));  // b
        must(c.set("kod", Value(std::string("y"))));
        must(c.write_back());
    }
    {
        // Another program writes record 1's key in place (d -> g), telling nobody.
        const std::string bytes = read_file(path("idegen"));
        const int fd = ::open(path("idegen").c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "g", 1, off_t(header_length_of(bytes)) + 1), 1);
        ::close(fd);
    }
    {
        // Another program writes record 1's key in place (d -> g), then ours appends.
        const std::string bytes = read_file(path("idegenhozzafuz"));
        const int fd = ::open(path("idegenhozzafuz").c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "g", 1, off_t(header_length_of(bytes)) + 1), 1);
        ::close(fd);
        in_child("idegenhozzafuz", OpenMode::Shared, append_zero);
    }
    Tag* t = nullptr;
    EXPECT_EQ(order("semmi", &t), "abcde");
    EXPECT_EQ(t, first["semmi"]) << "an unchanged table's order is built again";
    for (const char* n : {"hozzafuz", "kizhozzafuz", "memohozzafuz"}) {
        EXPECT_EQ(order(n, &t), "0abcde") << n;
        EXPECT_EQ(t, first[n]) << n << ": after appends alone the order is built again";
    }
    // Journaled edits and appends of other copies of the program, each sealed: the kept tags
    // are taken over, the changed and the new records keyed again.
    for (auto [n, o] : {std::pair{"osztott", "abcez"}, std::pair{"szerkhozzafuz", "0abcef"}}) {
        EXPECT_EQ(order(n, &t), o) << n;
        EXPECT_GT(t->version(), version[n]) << n << ": after another process's sealed commits the order is built again";
    }
    // An exclusive session's edit beside appends moved the counter and sealed nothing: the kept
    // tags went at the opening; another program's tags were taken over and found their old
    // records changed (a new tag while the kept one lived).
    EXPECT_EQ(order("kizszerkhozzafuz"), "0abcef");
    EXPECT_EQ(order("idegenhozzafuz", &t), "0abceg");
    EXPECT_NE(t, first["idegenhozzafuz"]);
    EXPECT_EQ(order("torolhozzafuz"), "0acde");
    EXPECT_EQ(order("kizarolag"), "abcef");
    EXPECT_EQ(order("tomorit"), "bcde");
    EXPECT_EQ(order("sajat"), "acdey");
    EXPECT_EQ(order("idegen"), "abceg");
}

// Sealed commits of other copies of the program one after another are taken over; a write
// nobody sealed before, between or after them (another program's in place, an exclusive
// session's) has the order built again from the records as they are.
TEST(TwoProcesses, OnlyAChainOfSealedCommitsIsTakenOver) {
    TempDir dir;
    const std::vector<std::string> names = {"ketszerosztott", "osztottidegen", "idegenosztott", "kizosztott", "hozzafuzidegen"};
    auto path = [&](const std::string& n) { return dir.file(n + ".dbf"); };
    for (const auto& n : names) {
        must(create_table(path(n), {{"kod", 'C', 8}, {"szoveg", 'M'}}));
        auto c = must(Cursor::open(path(n), OpenMode::Exclusive));
        for (const char* k : {"d", "b", "e", "a", "c"}) must(c.append({{"kod", Value(std::string(k))}}));
        must(c.create_tag({"kod", "kod"}));
    }
    ::sleep(3);
    std::map<std::string, uint64_t> version;
    for (const auto& n : names) {
        Tag* t = nullptr;
        EXPECT_EQ(kod_order(path(n), &t), "abcde") << n;
        version[n] = t->version();
    }
    auto in_child = [&](const std::string& n, OpenMode mode, const std::function<void(Cursor&)>& change) {
        change_in_child(path(n), mode, change);
    };
    auto append_zero = [](Cursor& c) { must(c.append({{"kod", Value(std::string("0"))}})); };
    // Another program's write in place (record 2's key: b -> g), telling nobody.
    auto foreign = [&](const std::string& n) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::string bytes = read_file(path(n));
        const int fd = ::open(path(n).c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        const off_t record = off_t(uint8_t(bytes[10]) | uint8_t(bytes[11]) << 8);
        ASSERT_EQ(::pwrite(fd, "g", 1, off_t(header_length_of(bytes)) + record + 1), 1);
        ::close(fd);
    };
    auto second_kod_to = [](const char* to) {
        return [to](Cursor& c) {
            must(c.go_to(3));
            must(c.set("kod", Value(std::string(to))));
            must(c.write_back());
        };
    };
    in_child("osztottidegen", OpenMode::Shared, first_kod_to("z"));  // journaled and sealed, then another program's write
    foreign("osztottidegen");
    foreign("idegenosztott");  // another program's write, then a journaled one
    in_child("idegenosztott", OpenMode::Shared, first_kod_to("z"));
    in_child("kizosztott", OpenMode::Exclusive, second_kod_to("f"));  // e -> f unjournaled, then d -> z journaled
    in_child("kizosztott", OpenMode::Shared, first_kod_to("z"));
    in_child("hozzafuzidegen", OpenMode::Shared, append_zero);  // appended and sealed, then another program's write
    foreign("hozzafuzidegen");
    in_child("ketszerosztott", OpenMode::Shared, first_kod_to("z"));  // two journaled edits, an append between them
    in_child("ketszerosztott", OpenMode::Shared, append_zero);
    in_child("ketszerosztott", OpenMode::Shared, second_kod_to("f"));
    Tag* t = nullptr;
    EXPECT_EQ(kod_order(path("ketszerosztott"), &t), "0abcfz");
    EXPECT_GT(t->version(), version["ketszerosztott"]) << "after sealed commits alone the order is built again";
    EXPECT_EQ(kod_order(path("osztottidegen")), "acegz");
    EXPECT_EQ(kod_order(path("idegenosztott")), "acegz");
    EXPECT_EQ(kod_order(path("kizosztott")), "abcfz");
    EXPECT_EQ(kod_order(path("hozzafuzidegen")), "0acdeg");
}

// Tags kept right after another process's sealed commit (no two seconds waited): the table as
// that commit left it, its times read at once after its write, is kept as this process's own
// write is; an opening after no further write takes them over as they are, one after another
// sealed commit keys its records again, and another program's write a moment later is seen.
TEST(TwoProcesses, TagsKeptRightAfterAnotherProcesssSealedCommitSeeEveryLaterWrite) {
    TempDir dir;
    const std::vector<std::string> names = {"csak", "osztott", "idegen"};
    auto path = [&](const std::string& n) { return dir.file(n + ".dbf"); };
    for (const auto& n : names) {
        must(create_table(path(n), {{"kod", 'C', 8}}));
        auto c = must(Cursor::open(path(n), OpenMode::Exclusive));
        for (const char* k : {"d", "b", "e", "a", "c"}) must(c.append({{"kod", Value(std::string(k))}}));
        must(c.create_tag({"kod", "kod"}));
    }
    ::sleep(3);
    std::map<std::string, uint64_t> version;
    for (const auto& n : names) {
        Tag* t = nullptr;
        EXPECT_EQ(kod_order(path(n), &t), "abcde") << n;
        // Another process's edit (d -> z), then this process reads the order and closes the
        // table at once: its tags are kept.
        change_in_child(path(n), OpenMode::Shared, first_kod_to("z"));
        EXPECT_EQ(kod_order(path(n), &t), "abcez") << n;
        version[n] = t->version();
    }
    change_in_child(path("osztott"), OpenMode::Shared, [](Cursor& c) {
        must(c.go_to(3));
        must(c.set("kod", Value(std::string("f"))));
        must(c.write_back());
    });
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::string bytes = read_file(path("idegen"));
        const int fd = ::open(path("idegen").c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "g", 1, off_t(header_length_of(bytes)) + 1), 1);  // z -> g, telling nobody
        ::close(fd);
    }
    Tag* t = nullptr;
    EXPECT_EQ(kod_order(path("csak"), &t), "abcez");
    EXPECT_GT(t->version(), 1u) << "built again: neither taken over after the other process's commit, nor kept after it";
    EXPECT_EQ(t->version(), version["csak"]) << "kept after the other process's commit, taken over as it was";
    EXPECT_EQ(kod_order(path("osztott"), &t), "abcfz");
    EXPECT_GT(t->version(), version["osztott"]) << "kept after the other process's commit, then its next commit";
    EXPECT_EQ(kod_order(path("idegen")), "abceg");
}

// Tags kept right after this process's own write (no two seconds waited): an opening after no
// other write takes them over; every write by another process after ours (a shared edit, an
// exclusive session's edit in place, appends shared or exclusive, another program's write a
// moment later) is seen, and the order served is the table's as it is now.
TEST(TwoProcesses, TagsKeptRightAfterTheOwnWriteSeeEveryLaterWrite) {
    TempDir dir;
    const std::vector<std::string> names = {"csak_sajat", "osztott", "kizarolag", "hozzafuz", "kizhozzafuz", "idegen"};
    auto path = [&](const std::string& n) { return dir.file(n + ".dbf"); };
    for (const auto& n : names) {
        must(create_table(path(n), {{"kod", 'C', 8}}));
        auto c = must(Cursor::open(path(n), OpenMode::Exclusive));
        for (const char* k : {"d", "b", "e", "a", "c"}) must(c.append({{"kod", Value(std::string(k))}}));
        must(c.create_tag({"kod", "kod"}));
    }
    auto order = [&](const std::string& n, Tag** tag = nullptr) { return kod_order(path(n), tag); };
    // Our own write (b -> y, journaled), the order read, the table closed: its tags are kept.
    std::map<std::string, Tag*> own;
    for (const auto& n : names) {
        {
            auto c = must(Cursor::open(path(n)));
            must(c.set_order("kod"));
            must(c.seek(Value(std::string("b")), Match::Exact));
            must(c.set("kod", Value(std::string("y"))));
            must(c.write_back());
        }
        Tag* t = nullptr;
        EXPECT_EQ(order(n, &t), "acdey") << n;
        own[n] = t;
    }
    auto in_child = [&](const std::string& n, OpenMode mode, const std::function<void(Cursor&)>& change) {
        change_in_child(path(n), mode, change);
    };
    auto append_zero = [](Cursor& c) { must(c.append({{"kod", Value(std::string("0"))}})); };
    in_child("osztott", OpenMode::Shared, first_kod_to("z"));
    in_child("kizarolag", OpenMode::Exclusive, first_kod_to("f"));
    in_child("hozzafuz", OpenMode::Shared, append_zero);
    in_child("kizhozzafuz", OpenMode::Exclusive, append_zero);
    {
        // Another program writes record 1's key in place (d -> g) a moment after ours, telling
        // nobody: only the file's times say so.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::string bytes = read_file(path("idegen"));
        const int fd = ::open(path("idegen").c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "g", 1, off_t(header_length_of(bytes)) + 1), 1);
        ::close(fd);
    }
    Tag* t = nullptr;
    EXPECT_EQ(order("csak_sajat", &t), "acdey");
    EXPECT_EQ(t, own["csak_sajat"]) << "after the process's own write the tags are built again";
    EXPECT_EQ(order("osztott"), "aceyz");
    EXPECT_EQ(order("kizarolag"), "acefy");
    EXPECT_EQ(order("hozzafuz"), "0acdey");
    EXPECT_EQ(order("kizhozzafuz"), "0acdey");
    EXPECT_EQ(order("idegen"), "acegy");
}

// The process's own write is remembered past the table object: a save that used no tag (its
// tags pushed out by other tables', its table closed with nothing to keep), then an opening
// that builds the tag and closes, at once:
// the next opening takes that tag over, with no two seconds waited, and still sees a later
// write of the process.
TEST(KeptTags, TheOwnWriteHoldsPastTheTableObject) {
    TempDir dir;
    const std::string path = dir.file("sajat.dbf");
    must(create_table(path, {{"kod", 'C', 8}}));
    {
        auto c = must(Cursor::open(path, OpenMode::Exclusive));
        for (const char* k : {"d", "b", "e", "a", "c"}) must(c.append({{"kod", Value(std::string(k))}}));
        must(c.create_tag({"kod", "kod"}));
    }
    auto order = [&](Tag** tag) { return kod_order(path, tag); };
    // Other tables' tags push this one's out of those the process keeps.
    for (int i = 0; i < 20; ++i) {
        const std::string other = dir.file("masik" + std::to_string(i) + ".dbf");
        must(create_table(other, {{"kod", 'C', 8}}));
        auto c = must(Cursor::open(other, OpenMode::Exclusive));
        must(c.append({{"kod", Value(std::string("x"))}}));
        must(c.create_tag({"kod", "kod"}));
    }
    {
        auto c = must(Cursor::open(path));  // in record order: no tag built
        must(c.go_to(2));
        must(c.set("kod", Value(std::string("y"))));
        must(c.write_back());
    }
    Tag* built = nullptr;
    Tag* taken = nullptr;
    EXPECT_EQ(order(&built), "acdey");
    // Blocks of every small size taken meanwhile, so that a tag freed at that closing cannot
    // come back at its address as one built again.
    std::vector<std::unique_ptr<char[]>> meanwhile;
    for (size_t n = 8; n <= 8192; n += 8) meanwhile.emplace_back(new char[n]);
    EXPECT_EQ(order(&taken), "acdey");
    EXPECT_EQ(taken, built) << "the tag was built again after the process's own save";
    {
        auto c = must(Cursor::open(path));
        must(c.go_to(1));
        must(c.set("kod", Value(std::string("f"))));
        must(c.write_back());
    }
    EXPECT_EQ(order(&taken), "acefy");
}

// The process's own appends alone (a new month record saved) are keyed as its table closes: the
// next opening takes the tags over as they are, and so does the one after another process
// appended too.
TEST(KeptTags, TheOwnAppendsAreKeyedAsTheTableCloses) {
    TempDir dir;
    const std::string path = dir.file("sajat.dbf");
    must(create_table(path, {{"kod", 'C', 8}}));
    {
        auto c = must(Cursor::open(path, OpenMode::Exclusive));
        for (const char* k : {"d", "b", "e", "a", "c"}) must(c.append({{"kod", Value(std::string(k))}}));
        must(c.create_tag({"kod", "kod"}));
    }
    Tag* t = nullptr;
    EXPECT_EQ(kod_order(path, &t), "abcde");
    const uint64_t built = t->version();
    {
        auto c = must(Cursor::open(path));
        must(c.set_order("kod"));
        must(c.append({{"kod", Value(std::string("0"))}}));
    }
    EXPECT_EQ(kod_order(path, &t), "0abcde");
    EXPECT_GT(t->version(), built) << "the tag was built again after the process's own appends";
    const uint64_t kept = t->version();
    change_in_child(path, OpenMode::Shared, [](Cursor& c) { must(c.append({{"kod", Value(std::string("1"))}})); });
    EXPECT_EQ(kod_order(path, &t), "01abcde");
    EXPECT_GT(t->version(), kept);
}

// Exclusive use journals nothing: its first edit moves the header's change counter (to an even
// value, as a finished edit leaves it), so that a copy of the program that kept the table's
// tags sees the edit whatever the file's times say; appends alone and a session that only reads
// leave it.
TEST(ExclusiveUse, TheFirstEditMovesTheChangeCounter) {
    TempDir dir;
    const std::string p = dir.file("t.dbf");
    must(create_table(p, {{"kod", 'C', 8}}));
    auto counter = [&] {
        const std::string b = read_file(p);
        return uint32_t(uint8_t(b[20]) | uint8_t(b[21]) << 8 | uint8_t(b[22]) << 16 | uint32_t(uint8_t(b[23])) << 24);
    };
    {
        auto c = must(Cursor::open(p, OpenMode::Exclusive));
        for (const char* k : {"a", "b"}) must(c.append({{"kod", Value(std::string(k))}}));
    }
    const uint32_t start = counter();
    {
        auto c = must(Cursor::open(p, OpenMode::Exclusive));
        must(c.go_top());
        EXPECT_EQ(must(c.get("kod")).text().substr(0, 1), "a");
    }
    EXPECT_EQ(counter(), start) << "reading moves nothing";
    {
        auto c = must(Cursor::open(p, OpenMode::Exclusive));
        for (int r : {1, 2, 1}) {
            must(c.go_to(uint32_t(r)));
            must(c.set("kod", Value(std::string("x") + std::to_string(r))));
            must(c.write_back());
        }
    }
    const uint32_t after = counter();
    EXPECT_NE(after, start);
    EXPECT_EQ(after % 2, 0u);
    auto c = must(Cursor::open(p));
    must(c.go_to(1));
    EXPECT_EQ(must(c.get("kod")).text().substr(0, 2), "x1");
}

// A commit in shared use remembers that its table has no index file and looks the name up no
// more; another process's edit makes one meanwhile (a journal of no tags). This process still
// reads what that edit names as the change counter tells it of the edit, and once it has the
// journal open its own commits are sealed in it again, the last seal naming the file as it is.
TEST(TwoProcesses, AJournalMadeAfterItsAbsenceWasRememberedIsReadAndSealedIn) {
    TempDir dir;
    const std::string path = dir.file("hianyzo.dbf"), lvx = dir.file("hianyzo.lvx");
    must(create_table(path, {{"kod", 'C', 8}}));
    auto append = [](Cursor& c, const char* k) { must(c.append({{"kod", Value(std::string(k))}})); };
    auto c = must(Cursor::open(path));
    append(c, "a");
    append(c, "b");
    ASSERT_FALSE(std::filesystem::exists(lvx)) << "appends alone make no index file";
    change_in_child(path, OpenMode::Shared, [&](Cursor& other) {
        first_kod_to("z")(other);
        append(other, "c");
    });
    ASSERT_TRUE(std::filesystem::exists(lvx)) << "another process's edit made the index file";
    append(c, "d");  // may go unsealed: the journal is not open here yet
    must(c.go_to(1));
    EXPECT_EQ(must(c.get("kod")).text().substr(0, 1), "z") << "the other process's edit is read";
    EXPECT_EQ(c.record_count(), 4u);
    append(c, "e");
    must(c.go_to(2));
    must(c.set("kod", Value(std::string("y"))));
    must(c.write_back());
    append(c, "f");
    // The journal's last entries: this process's seal, the file's size after its commit.
    const std::string j = read_file(lvx);
    auto word = [&](size_t at) {
        return uint32_t(uint8_t(j[at]) | uint8_t(j[at + 1]) << 8 | uint8_t(j[at + 2]) << 16 | uint32_t(uint8_t(j[at + 3])) << 24);
    };
    ASSERT_GE(j.size(), 16u);
    const size_t entries = word(8), base = 16 + word(12);
    ASSERT_EQ(j.size(), base + 4 * entries);
    constexpr size_t kSeal = 14;  // the mark, where the commit's entries begin, two times of three 64-bit numbers
    ASSERT_GE(entries, 3 * kSeal);
    const size_t last = base + 4 * (entries - kSeal);
    EXPECT_EQ(word(last), 0xFFFFFFFFu) << "this process's last append is sealed";
    EXPECT_EQ(uint64_t(word(last + 4 * 8)) | uint64_t(word(last + 4 * 9)) << 32, uint64_t(std::filesystem::file_size(path)));
    size_t seals = 0, named_two = 0;
    for (size_t i = 0; i < entries; ++i) {
        const uint32_t w = word(base + 4 * i);
        if (w == 0xFFFFFFFFu) {
            ++seals;
            i += kSeal - 1;
        } else if (w == 2) {
            ++named_two;
        }
    }
    EXPECT_EQ(named_two, 1u) << "this process's edit of record 2 is in the journal";
    EXPECT_GE(seals, 4u) << "the other's edit and append, this process's edit and its append after it";
}
