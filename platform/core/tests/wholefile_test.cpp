#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/wholefile.h"
#include "powercut.h"

namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path dir = fs::temp_directory_path() / ("wholefile_" + std::to_string(::getpid()));
    Folder() { fs::create_directories(dir); }
    ~Folder() { fs::remove_all(dir); }
};

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(WholeFile, WritesAndReplaces) {
    Folder f;
    auto p = (f.dir / "a.imp").string();
    ASSERT_TRUE(vexo::write_whole_file(p, "első").ok());
    ASSERT_TRUE(vexo::write_whole_file(p, std::string(100000, 'x')).ok());
    EXPECT_EQ(read(p), std::string(100000, 'x'));
    EXPECT_EQ(std::distance(fs::directory_iterator(f.dir), fs::directory_iterator()), 1);
}

// A full disk cuts a write short: the call fails and the earlier file stays whole, with no
// work file beside it. Small and large contents both, since a buffered writer hid the small case.
TEST(WholeFile, AShortWriteFailsAndKeepsTheOldFile) {
    for (size_t size : {size_t(1000), size_t(200000)}) {
        Folder f;
        auto p = (f.dir / "a.imp").string();
        ASSERT_TRUE(vexo::write_whole_file(p, "régi").ok());
        pid_t child = ::fork();
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit r{64, 64};
            ::setrlimit(RLIMIT_FSIZE, &r);
            auto st = vexo::write_whole_file(p, std::string(size, 'y'));
            bool names_file = !st.ok() && st.error().message.find("a.imp") != std::string::npos;
            ::_exit(!st.ok() && names_file ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << size;
        EXPECT_EQ(read(p), "régi") << size;
        EXPECT_EQ(std::distance(fs::directory_iterator(f.dir), fs::directory_iterator()), 1) << size;
    }
}

// A single-file writer killed at any moment (kill -9 at random while it writes, flushes and
// renames) leaves the file old or new, whole, and at most its locked work folder, which the
// next writer into the folder removes; a live writer's work is never taken.
TEST(WholeFile, AWriterKilledAnywhereLeavesTheOldOrTheNewAndTheNextWriterClearsUp) {
    Folder f;
    const auto a = (f.dir / "a.imp").string();
    const std::string regi(300000, 'r'), uj(600000, 'u');
    ASSERT_TRUE(vexo::write_whole_file(a, regi).ok());
    std::mt19937 rng(3);
    int old_kept = 0, new_kept = 0, leftovers = 0;
    for (int i = 0; i < 100; ++i) {
        const std::string before = read(a);
        pid_t child = ::fork();
        if (child == 0) {
            auto st = vexo::write_whole_file(a, before == regi ? uj : regi);
            ::_exit(st.ok() ? 0 : 1);
        }
        // Every tenth run is left to finish; the others are killed somewhere on the way.
        if (i % 10 != 9) {
            ::usleep(useconds_t(rng() % 30000));
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string after = read(a);
        ASSERT_TRUE(after == regi || after == uj) << "run " << i << ": " << after.size() << " bytes";
        if (after == before) ++old_kept;
        else ++new_kept;
        const auto n = std::distance(fs::directory_iterator(f.dir), fs::directory_iterator());
        leftovers += int(n - 1);
        ASSERT_LE(n, 2) << "the file and at most one work folder";
        if (n == 2) {
            for (auto& e : fs::directory_iterator(f.dir))
                if (e.path() != fs::path(a)) {
                    EXPECT_EQ(e.path().filename().string().rfind(".vexo-", 0), 0u) << e.path();
                }
        }
        // The next writer into the folder clears what the killed one left: a locked work folder
        // at once, one killed before its lock was held (".vexo-uj-") once it is an hour old.
        for (auto& e : fs::directory_iterator(f.dir))
            if (e.path().filename().string().rfind(".vexo-uj-", 0) == 0)
                fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::hours(2));
        ASSERT_TRUE(vexo::write_whole_file((f.dir / "b.imp").string(), "b").ok());
        EXPECT_EQ(std::distance(fs::directory_iterator(f.dir), fs::directory_iterator()), 2) << "run " << i;
        fs::remove(f.dir / "b.imp");
    }
    std::printf("[ kill loop ] 100 runs, 90 killed: %d old, %d new, 0 lost; %d work folders left, all cleared\n", old_kept, new_kept,
                leftovers);
    EXPECT_GT(old_kept + new_kept, 0);
}

// Many files put in place together, the writer killed at random (while it writes, flushes and
// renames them): once the next writer into the folder has run, the folder holds the whole old
// set or the whole new one, never some of each.
TEST(WholeFiles, AWriterKilledAmongTheRenamesIsFinishedByTheNextWriter) {
    Folder f;
    auto nev = [&](int i) { return (f.dir / (std::to_string(i) + ".imp")).string(); };
    const int kFiles = 40;
    auto write_set = [&](char c) {
        vexo::WholeFiles w;
        for (int i = 0; i < kFiles; ++i)
            if (!w.add(nev(i), std::string(5000, c)).ok()) return false;
        return w.commit().ok();
    };
    ASSERT_TRUE(write_set('a'));
    std::mt19937 rng(11);
    int old_kept = 0, new_kept = 0;
    char now = 'a';
    for (int run = 0; run < 80; ++run) {
        const char next = now == 'a' ? 'b' : 'a';
        pid_t child = ::fork();
        if (child == 0) ::_exit(write_set(next) ? 0 : 1);
        if (run % 10 != 9) {
            ::usleep(useconds_t(rng() % 20000));
            ::kill(child, SIGKILL);
        }
        ::waitpid(child, nullptr, 0);
        for (auto& e : fs::directory_iterator(f.dir))
            if (e.path().filename().string().rfind(".vexo-uj-", 0) == 0)
                fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::hours(2));
        ASSERT_TRUE(vexo::write_whole_file((f.dir / "masik.txt").string(), "x").ok());  // the next writer
        int a = 0, b = 0;
        for (int i = 0; i < kFiles; ++i) {
            const std::string t = read(nev(i));
            ASSERT_TRUE(t == std::string(5000, 'a') || t == std::string(5000, 'b')) << "run " << run << ": file " << i;
            (t[0] == 'a' ? a : b)++;
        }
        ASSERT_TRUE(a == 0 || b == 0) << "run " << run << ": " << a << " old and " << b << " new files";
        const char is = a ? 'a' : 'b';
        (is == now ? old_kept : new_kept)++;
        now = is;
        EXPECT_EQ(std::distance(fs::directory_iterator(f.dir), fs::directory_iterator()), kFiles + 1) << "run " << run;
    }
    std::printf("[ kill loop ] 80 runs of %d files, 72 killed: %d kept the old set, %d the new, 0 mixed\n", kFiles, old_kept,
                new_kept);
}

TEST(WholeFile, AFolderThatDoesNotExistIsAnError) {
    auto st = vexo::write_whole_file("/nonexistent-folder-xyz/a.txt", "x");
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.error().message.find("a.txt"), std::string::npos);
}

TEST(WholeFiles, NothingChangesBeforeTheCommitAndEveryFileAfterIt) {
    Folder f;
    const auto a = (f.dir / "a.imp").string(), b = (f.dir / "b.imp").string();
    ASSERT_TRUE(vexo::write_whole_file(a, "régi").ok());
    {
        vexo::WholeFiles w;
        ASSERT_TRUE(w.add(a, "új a").ok());
        ASSERT_TRUE(w.add(b, "új b").ok());
        EXPECT_EQ(read(a), "régi");
        EXPECT_FALSE(fs::exists(b));
        ASSERT_TRUE(w.commit().ok());
    }
    EXPECT_EQ(read(a), "új a");
    EXPECT_EQ(read(b), "új b");
    EXPECT_EQ(std::distance(fs::directory_iterator(f.dir), fs::directory_iterator()), 2);
}

// A run that stops on the way (a file it cannot write, or never committed) leaves the folder as
// it was: no new file, no work file, the earlier contents.
TEST(WholeFiles, WhatIsNotCommittedLeavesNothing) {
    for (bool hibas : {true, false}) {
        Folder f;
        const auto a = (f.dir / "a.imp").string();
        ASSERT_TRUE(vexo::write_whole_file(a, "régi").ok());
        {
            vexo::WholeFiles w;
            ASSERT_TRUE(w.add(a, "új a").ok());
            ASSERT_TRUE(w.add((f.dir / "b.imp").string(), "új b").ok());
            if (hibas) {
                auto st = w.add((f.dir / "nincs" / "c.imp").string(), "c");
                ASSERT_FALSE(st.ok());
                EXPECT_NE(st.error().message.find("c.imp"), std::string::npos);
                EXPECT_TRUE(w.commit().ok()) << "nothing is left to commit";
            }
        }
        EXPECT_EQ(read(a), "régi") << hibas;
        EXPECT_EQ(std::distance(fs::directory_iterator(f.dir), fs::directory_iterator()), 1) << hibas;
    }
}

TEST(WholeFiles, AFullDiskOnTheWayKeepsTheOldFiles) {
    Folder f;
    const auto a = (f.dir / "a.imp").string();
    ASSERT_TRUE(vexo::write_whole_file(a, "régi").ok());
    pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit r{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &r);
        vexo::WholeFiles w;
        bool ok = w.add(a, "kicsi").ok();
        auto st = w.add((f.dir / "b.imp").string(), std::string(1000, 'y'));
        ok = ok && !st.ok() && st.error().message.find("b.imp") != std::string::npos;
        ::_exit(ok && w.commit().ok() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read(a), "régi");
    EXPECT_EQ(std::distance(fs::directory_iterator(f.dir), fs::directory_iterator()), 1);
}

// A writer killed before it puts its files in place (kill -9, a power cut) leaves its work
// files in one hidden work folder; the next writer into that folder removes it, while the work
// folder of a writer still running stays.
TEST(WholeFiles, AKilledWritersWorkFilesGoWithTheNextWriter) {
    Folder f;
    const auto a = (f.dir / "a.imp").string();
    ASSERT_TRUE(vexo::write_whole_file(a, "régi").ok());
    int cso[2];
    ASSERT_EQ(::pipe(cso), 0);
    pid_t child = ::fork();
    if (child == 0) {
        vexo::WholeFiles w;
        bool ok = w.add(a, "félkész").ok();
        for (int i = 0; i < 50; ++i) ok = ok && w.add((f.dir / (std::to_string(i) + ".imp")).string(), "x").ok();
        char c = ok ? 'k' : 'h';
        (void)!::write(cso[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(cso[1]);
    char c = 0;
    ASSERT_EQ(::read(cso[0], &c, 1), 1);
    ::close(cso[0]);
    EXPECT_EQ(c, 'k');
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(read(a), "régi");
    EXPECT_EQ(std::distance(fs::directory_iterator(f.dir), fs::directory_iterator()), 2)
        << "the old file and one work folder";

    vexo::WholeFiles el;  // a writer still running in the folder
    ASSERT_TRUE(el.add((f.dir / "b.imp").string(), "b").ok());
    {
        vexo::WholeFiles w;
        ASSERT_TRUE(w.add(a, "új a").ok());
        ASSERT_TRUE(w.commit().ok());
    }
    ASSERT_TRUE(el.commit().ok());
    EXPECT_EQ(read(a), "új a");
    EXPECT_EQ(read(f.dir / "b.imp"), "b");
    std::vector<std::string> maradt;
    for (const auto& e : fs::directory_iterator(f.dir)) maradt.push_back(e.path().filename().string());
    std::sort(maradt.begin(), maradt.end());
    EXPECT_EQ(maradt, (std::vector<std::string>{"a.imp", "b.imp"}));
}

// Writers in one folder at once, each clearing dead writers' work folders as it starts: none
// takes another's work folder, every run succeeds, and only the files are left.
TEST(WholeFiles, WritersInOneFolderAtOnceNeverTakeEachOthersWork) {
    Folder f;
    std::vector<pid_t> gyerekek;
    for (int g = 0; g < 6; ++g) {
        pid_t child = ::fork();
        if (child == 0) {
            bool ok = true;
            for (int kor = 0; kor < 40 && ok; ++kor) {
                vexo::WholeFiles w;
                for (int i = 0; i < 3 && ok; ++i) {
                    auto st = w.add((f.dir / (std::to_string(g) + "_" + std::to_string(i) + ".imp")).string(),
                                    std::to_string(kor));
                    if (!st.ok()) std::fprintf(stderr, "%s\n", st.error().message.c_str());
                    ok = st.ok();
                }
                if (ok) {
                    auto st = w.commit();
                    if (!st.ok()) std::fprintf(stderr, "%s\n", st.error().message.c_str());
                    ok = st.ok();
                }
            }
            ::_exit(ok ? 0 : 1);
        }
        gyerekek.push_back(child);
    }
    for (pid_t c : gyerekek) {
        int status = 0;
        ::waitpid(c, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    int db = 0;
    for (const auto& e : fs::directory_iterator(f.dir)) {
        ++db;
        EXPECT_EQ(read(e.path()), "39") << e.path();
    }
    EXPECT_EQ(db, 18);
}

namespace {

// The names in a folder, sorted, the hidden work folders included.
std::vector<std::string> names(const fs::path& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) out.push_back(it->path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// An employer's file set of one medium as the pension fund's set lays it out: a folder of its
// own with two files, and the control file of the medium naming the employers.
bool write_medium(const fs::path& root, int employers, char c) {
    vexo::WholeFiles w(root.string());
    for (int k = 1; k <= employers; ++k) {
        const fs::path f = root / ("F" + std::to_string(k));
        if (!w.add((f / "summary").string(), std::string(3000, c)).ok()) return false;
        if (!w.add((f / "members").string(), std::string(20000, c)).ok()) return false;
    }
    if (!w.add((root / "BEVA").string(), std::string(size_t(employers), c)).ok()) return false;
    return w.commit().ok();
}

}  // namespace

// A set given its root makes the folders it names that are not there: built in the work folder
// with their files and renamed into place whole, with the files beside them by the same list.
TEST(WholeFiles, ASetWithARootMakesItsFoldersWhole) {
    Folder f;
    const fs::path root = f.dir;
    {
        vexo::WholeFiles w(root.string());
        ASSERT_TRUE(w.add((root / "F1" / "a" / "summary").string(), "s").ok()) << "two levels made";
        ASSERT_TRUE(w.add((root / "F1" / "members").string(), "m").ok());
        ASSERT_TRUE(w.add((root / "BEVA").string(), "1").ok());
        EXPECT_EQ(names(root).size(), 1u) << "only the hidden work folder";
        EXPECT_FALSE(fs::exists(root / "F1"));
        ASSERT_TRUE(w.commit().ok());
    }
    EXPECT_EQ(names(root), (std::vector<std::string>{"BEVA", "F1"}));
    EXPECT_EQ(names(root / "F1"), (std::vector<std::string>{"a", "members"}));
    EXPECT_EQ(read(root / "F1" / "a" / "summary"), "s");
    // A second set writes into the folder that is there now, across folders by one list.
    {
        vexo::WholeFiles w(root.string());
        ASSERT_TRUE(w.add((root / "F1" / "members").string(), "m2").ok());
        ASSERT_TRUE(w.add((root / "BEVA").string(), "2").ok());
        EXPECT_EQ(names(root / "F1"), (std::vector<std::string>{"a", "members"})) << "no work files in the folder";
        ASSERT_TRUE(w.commit().ok());
    }
    EXPECT_EQ(read(root / "F1" / "members"), "m2");
    EXPECT_EQ(names(root), (std::vector<std::string>{"BEVA", "F1"}));
    // A path outside the root, or going up out of it, is refused and writes nothing.
    vexo::WholeFiles w(root.string());
    EXPECT_FALSE(w.add((root / ".." / "kint").string(), "x").ok());
    EXPECT_FALSE(w.add((root.parent_path() / "kint").string(), "x").ok());
    EXPECT_FALSE(fs::exists(root.parent_path() / "kint"));
}

// Killed at random while it writes a medium (a new one, then a second employer added to it):
// once the next writer (or a reader's finish_dead_writers) has been at the root, it holds the
// whole old set or the whole new one, no half folder, no folder without its control file, and
// nothing of the work.
TEST(WholeFiles, ASetWithARootKilledAtRandomIsWholeOrNone) {
    Folder f;
    // How long a run takes here: the kills fall inside it.
    const auto t0 = std::chrono::steady_clock::now();
    fs::create_directories(f.dir / "proba");
    ASSERT_TRUE(write_medium(f.dir / "proba", 2, 'a'));
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
    std::mt19937 rng(79);
    int old_kept = 0, new_kept = 0;
    for (int run = 0; run < 60; ++run) {
        const fs::path root = f.dir / std::to_string(run);
        fs::create_directories(root);
        const bool second = run % 2 == 1;  // a medium with one employer, a second added
        if (second) ASSERT_TRUE(write_medium(root, 1, 'a'));
        const int employers = second ? 2 : 1;
        pid_t child = ::fork();
        if (child == 0) ::_exit(write_medium(root, employers, 'b') ? 0 : 1);
        ::usleep(useconds_t(rng() % (2 * us + 500)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        vexo::finish_dead_writers(root.string());
        const std::vector<std::string> n = names(root);
        if (n.size() == size_t(second ? 2 : 0)) {
            if (second) {
                EXPECT_EQ(read(root / "BEVA"), "a") << run;
                EXPECT_EQ(read(root / "F1" / "members"), std::string(20000, 'a')) << run;
            }
            ++old_kept;
            continue;
        }
        std::vector<std::string> want = {"BEVA", "F1"};
        if (second) want.push_back("F2");
        ASSERT_EQ(n, want) << "run " << run;
        EXPECT_EQ(read(root / "BEVA"), std::string(size_t(employers), 'b')) << run;
        for (int k = 1; k <= employers; ++k) {
            const fs::path e = root / ("F" + std::to_string(k));
            ASSERT_EQ(names(e), (std::vector<std::string>{"members", "summary"})) << run;
            EXPECT_EQ(read(e / "summary"), std::string(3000, 'b')) << run;
            EXPECT_EQ(read(e / "members"), std::string(20000, 'b')) << run;
        }
        ++new_kept;
    }
    std::printf("[ kill loop ] 60 media killed at random: %d kept the old set, %d the new, 0 mixed\n", old_kept, new_kept);
}

// A file the set removes goes with the renames, or stays when the set does not go in.
TEST(WholeFiles, AFileTheSetRemovesGoesWithItOrStays) {
    Folder f;
    auto p = [&](const char* n) { return (f.dir / n).string(); };
    ASSERT_TRUE(vexo::write_whole_file(p("x_1"), "régi").ok());
    ASSERT_TRUE(vexo::write_whole_file(p("x_2"), "régi").ok());
    ASSERT_TRUE(vexo::write_whole_file(p("x_3"), "régi").ok());
    {
        vexo::WholeFiles w;
        ASSERT_TRUE(w.add(p("x_1"), "új").ok());
        ASSERT_TRUE(w.remove(p("x_3")).ok());
        ASSERT_TRUE(w.remove(p("nincs")).ok()) << "a file that is not there: nothing to do";
        // Dropped uncommitted: all stays.
    }
    EXPECT_EQ(names(f.dir), (std::vector<std::string>{"x_1", "x_2", "x_3"}));
    EXPECT_EQ(read(p("x_1")), "régi");
    std::mt19937 rng(3);
    for (int run = 0; run < 40; ++run) {
        pid_t child = ::fork();
        if (child == 0) {
            vexo::WholeFiles w;
            bool ok = w.add(p("x_1"), std::string(40000, 'u')).ok() && w.add(p("x_2"), std::string(40000, 'u')).ok() &&
                      w.remove(p("x_3")).ok() && w.commit().ok();
            ::_exit(ok ? 0 : 1);
        }
        ::usleep(useconds_t(rng() % 4000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        vexo::finish_dead_writers(f.dir.string());
        const auto n = names(f.dir);
        if (n.size() == 3) {
            EXPECT_EQ(read(p("x_1")), "régi") << run;
            EXPECT_EQ(read(p("x_2")), "régi") << run;
            continue;
        }
        ASSERT_EQ(n, (std::vector<std::string>{"x_1", "x_2"})) << run;
        EXPECT_EQ(read(p("x_1")), std::string(40000, 'u')) << run;
        // The new set stands; the old one is put back for the next run.
        ASSERT_TRUE(vexo::write_whole_file(p("x_1"), "régi").ok());
        ASSERT_TRUE(vexo::write_whole_file(p("x_2"), "régi").ok());
        ASSERT_TRUE(vexo::write_whole_file(p("x_3"), "régi").ok());
    }
}

// A rename that fails on the way (here: the folder of the second file went meanwhile) takes
// back the renames before it: the old files stand, nothing of the work is left.
TEST(WholeFiles, ARenameThatFailsPutsBackTheOnesBefore) {
    Folder f;
    const fs::path root = f.dir;
    fs::create_directories(root / "al");
    ASSERT_TRUE(vexo::write_whole_file((root / "a.txt").string(), "régi a").ok());
    ASSERT_TRUE(vexo::write_whole_file((root / "c.txt").string(), "régi c").ok());
    vexo::WholeFiles w(root.string());
    ASSERT_TRUE(w.add((root / "a.txt").string(), "új a").ok());
    ASSERT_TRUE(w.remove((root / "c.txt").string()).ok());
    ASSERT_TRUE(w.add((root / "al" / "b.txt").string(), "új b").ok());
    fs::remove(root / "al");
    auto st = w.commit();
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.error().message.find("b.txt"), std::string::npos) << st.error().message;
    EXPECT_EQ(read(root / "a.txt"), "régi a");
    EXPECT_EQ(read(root / "c.txt"), "régi c");
    EXPECT_EQ(names(root), (std::vector<std::string>{"a.txt", "c.txt"}));
}

// A file written in pieces, as a document is made: whole at the commit, the target untouched
// until then; a folder put in a target's place before the commit is told and never moved.
TEST(WholeFiles, AFileWrittenInPiecesAndAFolderInItsPlace) {
    Folder f;
    const auto a = (f.dir / "a.xml").string();
    ASSERT_TRUE(vexo::write_whole_file(a, "régi").ok());
    {
        vexo::WholeFiles w;
        ASSERT_TRUE(w.begin(a).ok());
        std::string all;
        for (int i = 0; i < 5000; ++i) {
            const std::string piece = "<e>" + std::to_string(i) + "</e>";
            all += piece;
            ASSERT_TRUE(w.append(piece).ok());
        }
        EXPECT_EQ(read(a), "régi");
        ASSERT_TRUE(w.commit().ok());
        EXPECT_EQ(read(a), all);
    }
    const auto b = (f.dir / "b.txt").string();
    vexo::WholeFiles w;
    ASSERT_TRUE(w.add(b, "b").ok());
    fs::create_directories(fs::path(b) / "benne");
    auto st = w.commit();
    ASSERT_FALSE(st.ok());
    EXPECT_TRUE(fs::is_directory(fs::path(b) / "benne"));
    EXPECT_EQ(names(f.dir), (std::vector<std::string>{"a.xml", "b.txt"})) << "the folder, and nothing of the work";
}

// ---- a power cut ----
//
// On a disk that loses power (powercut.h), cut after each flush of a commit and at 100 random
// points: a medium's set (a root, a folder the set makes, files in a folder that is there and
// in the root) and a set of one folder. After the cut the next writer (finish_dead_writers)
// finds the old set whole or the new one, and a set told done is the new one.

namespace {

using vexo::test::PowerDisk;
using vexo::test::PowerRun;

// The medium's set as it stands: "regi" (one employer, 'a'), "uj" (two employers, 'b'), or what
// is mixed.
std::string medium_state(const fs::path& root) {
    const std::vector<std::string> n = names(root);
    if (n == std::vector<std::string>{"BEVA", "F1"} && read(root / "BEVA") == "a" && read(root / "F1" / "members") == std::string(20000, 'a') &&
        read(root / "F1" / "summary") == std::string(3000, 'a'))
        return "regi";
    if (n == std::vector<std::string>{"BEVA", "F1", "F2"} && read(root / "BEVA") == "bb") {
        bool whole = true;
        for (const char* e : {"F1", "F2"})
            whole = whole && names(root / e) == std::vector<std::string>{"members", "summary"} &&
                    read(root / e / "members") == std::string(20000, 'b') && read(root / e / "summary") == std::string(3000, 'b');
        if (whole) return "uj";
    }
    std::string out = "vegyes:";
    for (auto& x : n) out += " " + x;
    return out + " BEVA=" + read(root / "BEVA");
}

// A folder's set of three files: "regi" or "uj" whole, or what is mixed.
std::string folder_state(const fs::path& dir) {
    std::string all;
    for (const char* f : {"a.imp", "b.imp", "c.imp"}) all += read(dir / f) + ",";
    if (all == "régi a,régi b,régi c," && names(dir).size() == 3) return "regi";
    if (all == "új a,új b,új c," && names(dir).size() == 3) return "uj";
    return "vegyes: " + all;
}

bool folder_set(const fs::path& dir) {
    vexo::WholeFiles w;
    for (const char* f : {"a", "b", "c"})
        if (!w.add((dir / (std::string(f) + ".imp")).string(), std::string("új ") + f).ok()) return false;
    return w.commit().ok();
}

struct PowerCase {
    const char* what;
    std::function<void(const fs::path&)> prepare;
    std::function<bool(const fs::path&)> write;
    std::function<std::string(const fs::path&)> state;
};

const PowerCase power_cases[] = {
    {"a medium's set", [](const fs::path& r) { EXPECT_TRUE(write_medium(r, 1, 'a')); },
     [](const fs::path& r) { return write_medium(r, 2, 'b'); }, medium_state},
    {"a folder's set",
     [](const fs::path& r) {
         for (const char* f : {"a", "b", "c"}) EXPECT_TRUE(vexo::write_whole_file((r / (std::string(f) + ".imp")).string(), std::string("régi ") + f).ok());
     },
     folder_set, folder_state},
};

void check_power(const PowerRun& r, const fs::path& root, const PowerCase& k, const std::string& where, int& done) {
    vexo::finish_dead_writers(root.string());
    const std::string state = k.state(root);
    EXPECT_TRUE(state == "regi" || state == "uj") << k.what << ", " << where << ": " << state;
    for (const std::string& line : r.said) {
        if (line != "kész") continue;
        ++done;
        EXPECT_EQ(state, "uj") << k.what << ", " << where << ": told done, and gone";
    }
}

}  // namespace

TEST(WholeFiles, CutAtEveryFlushAndAtRandomASetIsWholeOrNone) {
    PowerDisk disk;
    SKIP_WITHOUT_POWER_DISK(disk);
    for (const PowerCase& k : power_cases) {
        auto prepare = [&](const std::string& f) { k.prepare(f); };
        auto write = [&](const std::string& f, const std::function<void(const std::string&)>& say) {
            say(k.write(f) ? "kész" : "hiba");
            return true;
        };
        auto all = disk.run(prepare, write);
        ASSERT_EQ(all.said, std::vector<std::string>{"kész"}) << k.what;
        int done = 0, cuts = 0;
        check_power(all, disk.folder(), k, "uncut", done);
        for (long n : all.cut_points(100)) {
            auto r = disk.run(prepare, write, n);
            check_power(r, disk.folder(), k, "cut at change " + std::to_string(n) + " of " + std::to_string(all.changes.size()), done);
            ++cuts;
            if (::testing::Test::HasFailure()) return;
        }
        if (!::testing::Test::HasFailure())
            std::printf("[ power cut ] %s: %ld changes, %ld flushes; cut at %d points: 0 mixed, %d told done and kept\n", k.what,
                    long(all.changes.size()), all.flushes(), cuts, done);
        // A folder's flushes failing (the root, from its second flush on; a folder the set
        // writes into): a set told done is the new one after the cut, whole or none always.
        for (const char* fail : {"/#2", "/F1", "/.vexo-munka-*"}) {
            auto first = disk.run(prepare, write, 0, {fail});
            check_power(first, disk.folder(), k, std::string(fail) + " failing, uncut", done);
            for (long n : first.cut_points(20)) {
                auto r = disk.run(prepare, write, n, {fail});
                check_power(r, disk.folder(), k, std::string(fail) + " failing, cut at change " + std::to_string(n), done);
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
}

// A set whose writer died among its renames is finished by the next writer into the root; when
// a folder the finishing renamed into cannot be flushed (EIO), its work folder and list must
// stay, else the root's next flush (the next writer's own set) puts on the disk that the set is
// finished while its folder holds its files only in part.
TEST(WholeFiles, ADeadWritersSetWhoseFolderCannotBeFlushedIsKeptToBeFinished) {
    PowerDisk disk;
    SKIP_WITHOUT_POWER_DISK(disk);
    auto medium = [](const std::string& f, const std::function<void(const std::string&)>& say) {
        say(write_medium(f, 1, 'b') ? "kész" : "hiba");
        return true;
    };
    auto old_medium = [](const std::string& f) { EXPECT_TRUE(write_medium(f, 1, 'a')); };
    auto all = disk.run(old_medium, medium);
    ASSERT_EQ(all.said, std::vector<std::string>{"kész"});
    // The power goes right after the set's first rename into the medium's folder F1: its list is
    // on the disk, none of its renames.
    long first_rename = 0;
    for (const auto& c : all.changes)
        if (c.what == "rename" && c.to.rfind("/F1/", 0) == 0) {
            first_rename = c.n;
            break;
        }
    ASSERT_GT(first_rename, 0);
    disk.run(old_medium, medium, first_rename + 1);
    vexo::test::DiskCopy left(disk.folder());
    // The next writer into the root finishes it while the folder F1 cannot be flushed, then
    // writes its own set into the root.
    auto next = [](const std::string& f, const std::function<void(const std::string&)>& say) {
        vexo::WholeFiles w(f);
        say(w.add((fs::path(f) / "masik").string(), "x").ok() && w.commit().ok() ? "kész" : "hiba");
        return true;
    };
    auto r = disk.run([&](const std::string& f) { left.restore(f); }, next, 0, {"/F1"});
    ASSERT_EQ(r.said, std::vector<std::string>{"kész"});
    // After the cut: the dead writer's set is whole (the next writer finishes it), and so is
    // the one told done.
    vexo::finish_dead_writers(disk.folder());
    EXPECT_EQ(read(fs::path(disk.folder()) / "masik"), "x");
    fs::remove(fs::path(disk.folder()) / "masik");
    const std::string state = names(disk.folder()) == std::vector<std::string>{"BEVA", "F1"} && read(fs::path(disk.folder()) / "BEVA") == "b" &&
                                      read(fs::path(disk.folder()) / "F1" / "members") == std::string(20000, 'b')
                                  ? "uj"
                                  : medium_state(disk.folder());
    EXPECT_TRUE(state == "regi" || state == "uj") << state;
}
