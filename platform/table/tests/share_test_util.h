#pragma once
// Two computers on one share, for the tests: a scratch folder mounted twice through the test
// file system (platform/testfs/passfs.c) in one of its modes. Where FUSE cannot be used (no
// /dev/fuse, the file system not built, mounting refused) `unavailable()` says why and the
// test is skipped.
//
// Each mount counts the bytes its reads brought from the server (bytes_read): what a client of
// a file server without a page cache ("nocache") pulls across the network.

#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/core/tests/powercut.h"
#include "table_test_util.h"

namespace vexo::table::test {

using vexo::test::passfs_binary;

class Share {
public:
    // mode: "kept", "dropped", "nolocks", "nocache", "norename", "attrcacheN" or "ownino"
    // (passfs.c says what each models).
    explicit Share(const std::string& mode) {
        why_ = vexo::test::passfs_missing("the cases on a shared folder");
        if (!why_.empty()) return;
        std::filesystem::create_directories(backing_.path + "/server");
        for (int i = 0; i < 2; ++i) {
            mounts_[i] = backing_.path + "/client" + std::to_string(i + 1);
            std::filesystem::create_directories(mounts_[i]);
            std::fflush(nullptr);
            pid_t pid = ::fork();
            if (pid == 0) {
                std::string bin = passfs_binary(), server = backing_.path + "/server";
                ::setenv("LEDVORA_PASSFS_READS", reads_file(i).c_str(), 1);
                ::execl(bin.c_str(), bin.c_str(), mode.c_str(), server.c_str(), mounts_[i].c_str(), (char*)nullptr);
                ::_exit(127);
            }
            pids_[i] = pid;
        }
        for (int i = 0; i < 2; ++i)
            if (!wait_mounted(mounts_[i])) {
                why_ = "FUSE mounting was refused here: the cases on a shared folder are skipped";
                return;
            }
    }
    ~Share() {
        for (int i = 0; i < 2; ++i) {
            if (pids_[i] <= 0) continue;
            if (::umount2(mounts_[i].c_str(), MNT_DETACH) != 0) {
                std::string cmd = "fusermount3 -u -z '" + mounts_[i] + "' 2>/dev/null";
                (void)std::system(cmd.c_str());
            }
            int status;
            for (int t = 0; t < 200 && ::waitpid(pids_[i], &status, WNOHANG) == 0; ++t)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ::kill(pids_[i], SIGKILL);
            ::waitpid(pids_[i], &status, 0);
        }
    }
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;

    // Empty when both mounts are up; else why the cases cannot run.
    const std::string& unavailable() const { return why_; }
    // The same file as computer 1 or 2 sees it.
    std::string on(int computer, const std::string& name) const { return mounts_[computer - 1] + "/" + name; }
    std::string folder(int computer) const { return mounts_[computer - 1]; }
    // The file on the server itself.
    std::string server(const std::string& name) const { return backing_.path + "/server/" + name; }
    // The bytes computer 1 or 2 has read from the server since its mount came up.
    uint64_t bytes_read(int computer) const {
        const std::string b = read_file(reads_file(computer - 1));
        uint64_t n = 0;
        if (b.size() >= sizeof n) std::memcpy(&n, b.data(), sizeof n);
        return n;
    }

private:
    std::string reads_file(int i) const { return backing_.path + "/reads" + std::to_string(i + 1); }

    static bool wait_mounted(const std::string& path) {
        struct stat parent, st;
        std::string up = std::filesystem::path(path).parent_path().string();
        for (int t = 0; t < 500; ++t) {
            if (::stat(up.c_str(), &parent) == 0 && ::stat(path.c_str(), &st) == 0 && st.st_dev != parent.st_dev) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    TempDir backing_;
    std::string mounts_[2];
    pid_t pids_[2] = {0, 0};
    std::string why_;
};

#define SKIP_WITHOUT_SHARE(share) \
    if (!(share).unavailable().empty()) GTEST_SKIP() << (share).unavailable()

}  // namespace vexo::table::test
