#pragma once
// A disk that loses power, for the tests: a scratch folder mounted through the test file system
// (platform/testfs/passfs.c) in its power mode, which keeps what a disk keeps by POSIX's promises
// (a file's data as of its last fsync or fdatasync, a folder's entries as of the folder's last
// fsync) and makes the folder just that when the mount is taken down. A writer runs in a child
// process on the mount; the power goes at the n-th change the writer makes (the child is killed
// there and nothing later counts), or after its last. Where FUSE cannot be used `unavailable()`
// says why and the test is skipped.
//
//     PowerDisk disk;
//     SKIP_WITHOUT_POWER_DISK(disk);
//     auto first = disk.run(prepare, write);             // no cut: the changes it makes
//     for (long n : first.cut_points(100)) {              // after each flush, and at random
//         auto r = disk.run(prepare, write, n);
//         check(disk.folder(), r.said);                   // what the disk holds, what was told
//     }
//
// `prepare` lays out the folder on the disk before each run (straight on the backing folder,
// no change of the run); the writer tells what it told its user through `say` (lines kept off
// the disk, so that a line said before the cut is never lost with it).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace vexo::test {

// One change the writer made on the disk, as the file system logged it.
struct DiskChange {
    long n = 0;             // 1, 2, ... in the order made
    std::string what;       // write, truncate, allocate, create, mkdir, ..., fsync, fdatasync, fsyncdir (-failed)
    std::string path, to;   // as the mount names them ("/ABCD2014/vexo.dbf"); `to` of a rename or link
    bool flush() const { return what == "fsync" || what == "fdatasync" || what == "fsyncdir"; }
};

struct PowerRun {
    std::vector<DiskChange> changes;  // every change asked for, the refused ones after the cut too
    std::vector<std::string> said;    // what the writer told (say) before the power went
    bool killed = false;              // the cut came while the writer was at work
    int exit_code = -1;               // the writer's verdict when it ended by itself: 0 it returned true
    long cut = 0;                     // the change the power went at (0: after the last)

    // The points to cut at: right after each flush, and `random` more (the same ones for the
    // same `seed`), each the number of the change the power goes at; without duplicates.
    std::vector<long> cut_points(int random, unsigned seed = 92) const {
        std::set<long> at;
        for (const DiskChange& c : changes)
            if (c.flush()) at.insert(c.n + 1);
        std::mt19937 rng(seed);
        const long last = long(changes.size());
        for (int i = 0; i < random && last > 0; ++i) at.insert(1 + long(rng() % unsigned(last)));
        return {at.begin(), at.end()};
    }
    long flushes() const {
        long k = 0;
        for (const DiskChange& c : changes) k += c.flush();
        return k;
    }
};

inline std::string passfs_binary() { return std::string(LEDVORA_BINARY_DIR) + "/platform/testfs/ledvora_passfs"; }

// Why the test file system cannot be used here, as the skipped `cases` are told; empty when it can
// (whether mounting is allowed shows at the first mount).
inline std::string passfs_missing(const std::string& cases) {
    if (::access("/dev/fuse", R_OK | W_OK) != 0) return "FUSE is not available here (/dev/fuse cannot be opened): " + cases + " are skipped";
    if (::access(passfs_binary().c_str(), X_OK) != 0)
        return "the test file system was not built (libfuse3-dev missing): " + cases + " are skipped";
    return {};
}

class PowerDisk {
public:
    PowerDisk() {
        char tmpl[] = "/tmp/ledvora-power-XXXXXX";
        if (!::mkdtemp(tmpl)) {
            why_ = "no scratch folder for the power-cut disk";
            return;
        }
        base_ = tmpl;
        why_ = passfs_missing("the power-cut cases");
        if (!why_.empty()) return;
        std::filesystem::create_directories(base_ + "/disk");
        std::filesystem::create_directories(base_ + "/mnt");
        // A first mount tells whether mounting works here at all.
        if (!mount({}, 0)) {
            why_ = "FUSE mounting was refused here: the power-cut cases are skipped";
            return;
        }
        unmount();
    }
    ~PowerDisk() {
        if (daemon_ > 0) unmount();
        std::error_code ec;
        if (!base_.empty()) std::filesystem::remove_all(base_, ec);
    }
    PowerDisk(const PowerDisk&) = delete;
    PowerDisk& operator=(const PowerDisk&) = delete;

    static std::string binary() { return passfs_binary(); }

    const std::string& unavailable() const { return why_; }
    // The disk's folder itself (what a later opening finds after the cut), and the same folder
    // as the writer sees it through the mount.
    std::string folder() const { return base_ + "/disk"; }
    std::string mounted() const { return base_ + "/mnt"; }

    // Lays out the disk with `prepare(folder())`, mounts it, runs `write(mounted(), say)` in a
    // child until it ends or the power goes at change `cut` (0: after its last change), and
    // takes the mount down: the disk then holds what was flushed. `fail`: flushes that fail
    // (passfs.c fail=PATH[#K]).
    PowerRun run(const std::function<void(const std::string& folder)>& prepare,
                 const std::function<bool(const std::string& folder, const std::function<void(const std::string&)>& say)>& write,
                 long cut = 0, const std::vector<std::string>& fail = {}) {
        PowerRun r;
        r.cut = cut;
        std::error_code ec;
        std::filesystem::remove_all(folder(), ec);
        std::filesystem::create_directories(folder());
        if (prepare) prepare(folder());
        const std::string said = base_ + "/said";
        std::filesystem::remove(said, ec);
        if (!mount(fail, cut)) {
            ADD_FAILURE() << "the power-cut disk could not be mounted";
            return r;
        }
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            bool ok = false;
            try {
                auto say = [&](const std::string& line) {
                    std::ofstream out(said, std::ios::app);
                    out << line << '\n';
                };
                ok = write(mounted(), say);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "power-cut writer: %s\n", e.what());
            }
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        r.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
        unmount();
        r.changes = read_log();
        std::ifstream in(said);
        for (std::string line; std::getline(in, line);) r.said.push_back(line);
        return r;
    }

private:
    bool mount(const std::vector<std::string>& fail, long cut) {
        std::vector<std::string> args = {binary(), "power", folder(), mounted(), "log=" + base_ + "/changes",
                                          "state=" + base_ + "/state"};
        if (cut > 0) args.push_back("cut=" + std::to_string(cut));
        for (const std::string& f : fail) args.push_back("fail=" + f);
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        daemon_ = pid;
        // Until the mount is there or the file system has given up (a loaded machine takes its
        // time: no window of the clock).
        struct stat parent, st;
        for (;;) {
            if (::stat(base_.c_str(), &parent) == 0 && ::stat(mounted().c_str(), &st) == 0 && st.st_dev != parent.st_dev) return true;
            int status;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                daemon_ = 0;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Takes the mount down and waits until the file system has made the disk what it holds.
    void unmount() {
        if (daemon_ <= 0) return;
        for (int t = 0; t < 400 && ::umount2(mounted().c_str(), 0) != 0; ++t) {
            if (errno != EBUSY) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::umount2(mounted().c_str(), MNT_DETACH);
        int status;
        ::waitpid(daemon_, &status, 0);
        daemon_ = 0;
    }
    std::vector<DiskChange> read_log() const {
        std::vector<DiskChange> out;
        std::ifstream in(base_ + "/changes");
        for (std::string line; std::getline(in, line);) {
            std::istringstream l(line);
            DiskChange c;
            if (!(l >> c.n >> c.what >> c.path)) continue;
            l >> c.to;
            out.push_back(c);
        }
        return out;
    }

    std::string base_, why_;
    pid_t daemon_ = 0;
};

// What a disk held after a cut, kept aside to lay out the next run's disk with (a writer that
// comes after the one cut).
class DiskCopy {
public:
    explicit DiskCopy(const std::string& from) {
        char tmpl[] = "/tmp/ledvora-power-copy-XXXXXX";
        if (::mkdtemp(tmpl)) dir_ = tmpl;
        std::filesystem::copy(from, dir_ + "/disk", std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
    }
    ~DiskCopy() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    DiskCopy(const DiskCopy&) = delete;
    DiskCopy& operator=(const DiskCopy&) = delete;
    // Into an empty folder.
    void restore(const std::string& to) const {
        std::filesystem::copy(dir_ + "/disk", to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
    }

private:
    std::string dir_;
};

#define SKIP_WITHOUT_POWER_DISK(disk) \
    if (!(disk).unavailable().empty()) GTEST_SKIP() << (disk).unavailable()

}  // namespace vexo::test
