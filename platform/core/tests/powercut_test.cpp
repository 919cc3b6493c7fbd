// The test file system's power cut, held to what POSIX promises a program, and to nothing a
// particular file system adds: fsync() and fdatasync() put a file's data on the disk (its data
// only, not the name that leads to it); fsync() of a folder puts its entries on the disk (names
// made, renamed and removed in it); what was never so flushed may be lost, and is, here.

#include "powercut.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

using vexo::test::PowerDisk;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<nincs>";
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The writer's own steps, each checked: a failed call ends the writer with its name said.
struct Steps {
    std::string dir;
    const std::function<void(const std::string&)>& say;
    bool ok = true;
    bool check(bool done, const std::string& what) {
        if (!done && ok) say("hiba: " + what + ": " + std::to_string(errno));
        ok = ok && done;
        return done;
    }
    int create(const std::string& name) {
        int fd = ::open((dir + "/" + name).c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
        check(fd >= 0, "create " + name);
        return fd;
    }
    void write(int fd, const std::string& text, off_t at = 0) {
        check(::pwrite(fd, text.data(), text.size(), at) == ssize_t(text.size()), "write");
    }
    void fsync(int fd) { check(::fsync(fd) == 0, "fsync"); }
    void fsync_dir(const std::string& rel = "") {
        int fd = ::open((dir + (rel.empty() ? "" : "/" + rel)).c_str(), O_RDONLY | O_DIRECTORY);
        check(fd >= 0 && ::fsync(fd) == 0, "fsync of folder " + rel);
        if (fd >= 0) ::close(fd);
    }
    void whole(const std::string& name, const std::string& text, bool flush_data, bool flush_name) {
        int fd = create(name);
        write(fd, text);
        if (flush_data) fsync(fd);
        ::close(fd);
        if (flush_name) fsync_dir();
    }
    // A new folder with a file "benne" holding "x", the file and the folder flushed (the
    // folder's own name is its parent's to flush).
    void folder_with_file(const std::string& rel) {
        check(::mkdir((dir + "/" + rel).c_str(), 0755) == 0, "mkdir " + rel);
        int fd = create(rel + "/benne");
        write(fd, "x");
        fsync(fd);
        ::close(fd);
        fsync_dir(rel);
    }
};

// Each case a name of its own, all in one run; the disk after the power went at the end. The
// folder "nem" is never flushed after the changes in it, "igen" is.
TEST(PowerCut, OnlyWhatWasFlushedIsOnTheDiskAfterTheCut) {
    PowerDisk disk;
    SKIP_WITHOUT_POWER_DISK(disk);
    auto prepare = [](const std::string& f) {
        std::filesystem::create_directories(f + "/nem");
        std::filesystem::create_directories(f + "/igen");
        for (const char* n : {"nem/regi", "nem/csere", "nem/torol", "nem/csonkit", "igen/atir", "igen/csere", "igen/torol", "igen/hossz"})
            put(f + "/" + n, "old");
    };
    auto write = [](const std::string& dir, const std::function<void(const std::string&)>& say) {
        Steps s{dir, say};
        auto open_rw = [&](const std::string& name) {
            int fd = ::open((dir + "/" + name).c_str(), O_RDWR);
            s.check(fd >= 0, "open " + name);
            return fd;
        };
        // Never flushed folder: nothing of what changed in it stays.
        s.whole("nem/sosem", "x", false, false);  // neither data nor name flushed
        s.whole("nem/adat", "x", true, false);    // the data flushed, the name never
        int fd = open_rw("nem/regi");              // a file of the disk written over, unflushed
        s.write(fd, "new");
        ::close(fd);
        s.whole("nem/csere.uj", "new", true, false);  // a new content renamed over the old one
        s.check(::rename((dir + "/nem/csere.uj").c_str(), (dir + "/nem/csere").c_str()) == 0, "rename");
        s.check(::unlink((dir + "/nem/torol").c_str()) == 0, "unlink");
        fd = open_rw("nem/csonkit");  // cut short, unflushed
        s.check(::ftruncate(fd, 0) == 0, "ftruncate");
        ::close(fd);
        // A folder with a flushed file, the folder flushed, its parent never: gone with the file.
        s.folder_with_file("nem/mappa");
        // The flushed folder.
        fd = s.create("igen/nev");  // the name flushed, the data never: there, empty
        s.fsync_dir("igen");
        s.write(fd, "x");
        ::close(fd);
        fd = open_rw("igen/atir");  // written over and flushed
        s.write(fd, "new");
        s.fsync(fd);
        ::close(fd);
        fd = open_rw("igen/hossz");  // grown and flushed by fdatasync, then grown again
        s.write(fd, "longer", 0);
        s.check(::fdatasync(fd) == 0, "fdatasync");
        s.write(fd, "!", 6);
        ::close(fd);
        s.whole("igen/csere.uj", "new", true, false);
        s.check(::rename((dir + "/igen/csere.uj").c_str(), (dir + "/igen/csere").c_str()) == 0, "rename");
        s.check(::unlink((dir + "/igen/torol").c_str()) == 0, "unlink");
        s.folder_with_file("igen/mappa");
        s.whole("igen/vegig", "x", true, false);
        s.fsync_dir("igen");
        return s.ok;
    };
    auto r = disk.run(prepare, write);
    ASSERT_EQ(r.exit_code, 0) << (r.said.empty() ? "" : r.said[0]);
    const std::map<std::string, std::string> expected = {
        {"nem/sosem", "<nincs>"}, {"nem/adat", "<nincs>"}, {"nem/regi", "old"},
        {"nem/csere", "old"}, {"nem/csere.uj", "<nincs>"},  // neither the rename nor the new name reached the disk
        {"nem/torol", "old"}, {"nem/csonkit", "old"}, {"nem/mappa/benne", "<nincs>"},
        {"igen/nev", ""}, {"igen/atir", "new"}, {"igen/hossz", "longer"},
        {"igen/csere", "new"}, {"igen/csere.uj", "<nincs>"}, {"igen/torol", "<nincs>"},
        {"igen/mappa/benne", "x"}, {"igen/vegig", "x"},
    };
    for (const auto& [name, text] : expected) EXPECT_EQ(slurp(disk.folder() + "/" + name), text) << name;
    EXPECT_FALSE(std::filesystem::exists(disk.folder() + "/nem/mappa"));
}

// The power goes at the n-th change: the writer is stopped there (killed), and the disk holds
// what was flushed before; a line the writer said after its flush stands with the file.
TEST(PowerCut, ThePowerGoesAtTheNthChangeAndTheWriterStopsThere) {
    PowerDisk disk;
    SKIP_WITHOUT_POWER_DISK(disk);
    auto write = [](const std::string& dir, const std::function<void(const std::string&)>& say) {
        Steps s{dir, say};
        for (const char* n : {"egy", "ketto", "harom"}) {
            s.whole(n, n, true, true);
            if (s.ok) say(n);
        }
        return s.ok;
    };
    auto all = disk.run({}, write);
    ASSERT_EQ(all.exit_code, 0);
    ASSERT_EQ(all.flushes(), 6);
    ASSERT_EQ(all.said.size(), 3u);
    int cuts = 0;
    for (long n = 1; n <= long(all.changes.size()); ++n) {
        auto r = disk.run({}, write, n);
        EXPECT_TRUE(r.killed) << n;
        for (const char* name : {"egy", "ketto", "harom"}) {
            const std::string now = slurp(disk.folder() + "/" + name);
            const bool told = std::find(r.said.begin(), r.said.end(), name) != r.said.end();
            if (told) EXPECT_EQ(now, name) << "cut at " << n << ": told, and gone";
            EXPECT_TRUE(now == name || now == "<nincs>" || now == "") << "cut at " << n << ": " << name << " = " << now;
        }
        // Nothing after the cut reached the disk.
        EXPECT_EQ(r.changes.size(), size_t(n)) << n;
        ++cuts;
    }
    EXPECT_EQ(cuts, long(all.changes.size()));
}

// A flush made to fail keeps nothing, and says so (EIO); from its K-th time on when asked.
TEST(PowerCut, AFlushMadeToFailKeepsNothingAndSaysSo) {
    PowerDisk disk;
    SKIP_WITHOUT_POWER_DISK(disk);
    auto write = [](const std::string& dir, const std::function<void(const std::string&)>& say) {
        Steps s{dir, say};
        int fd = s.create("rossz");
        s.write(fd, "x");
        say(::fsync(fd) == 0 ? "fsync kész" : "fsync " + std::to_string(errno));
        ::close(fd);
        fd = s.create("jo");
        s.write(fd, "x");
        s.fsync(fd);
        ::close(fd);
        for (int i = 0; i < 2; ++i) {
            int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
            say(::fsync(d) == 0 ? "mappa kész" : "mappa " + std::to_string(errno));
            ::close(d);
            if (i == 0) s.whole("kesobb", "x", true, false);
        }
        return s.ok;
    };
    auto r = disk.run({}, write, 0, {"/rossz", "/#2"});
    ASSERT_EQ(r.exit_code, 0);
    ASSERT_EQ(r.said.size(), 3u);
    EXPECT_EQ(r.said[0], "fsync " + std::to_string(EIO));
    EXPECT_EQ(r.said[1], "mappa kész");
    EXPECT_EQ(r.said[2], "mappa " + std::to_string(EIO));
    EXPECT_EQ(slurp(disk.folder() + "/rossz"), "");  // its name flushed by the folder, its data never
    EXPECT_EQ(slurp(disk.folder() + "/jo"), "x");
    EXPECT_EQ(slurp(disk.folder() + "/kesobb"), "<nincs>");  // named after the last flush that held
}

}  // namespace
