#pragma once
// Helpers of the table engine's tests: a scratch folder per test and unwrapping of results.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/core/result.h"
#include "platform/table/table.h"

namespace vexo::table::test {

// Locks that cannot be had are given up sooner than in the program, to keep the tests quick.
inline const bool kShortLockWait = (set_lock_wait_ms(100), true);

struct TempDir {
    std::string path;
    TempDir() {
        char tmpl[] = "/tmp/ledvora-table-XXXXXX";
        path = ::mkdtemp(tmpl);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string file(const std::string& name) const { return path + "/" + name; }
};

// The value of a result; a failed result fails the test with its message.
template <typename T>
T must(Result<T> r) {
    if (!r.ok()) throw std::runtime_error(r.error().message);
    return std::move(*r);
}
inline void must(Status s) {
    if (!s.ok()) throw std::runtime_error(s.error().message);
}

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
inline void write_file(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

// What the shell command `cmd` prints; a command that fails throws, with what it printed.
inline std::string run(const std::string& cmd) {
    std::string out;
    FILE* f = ::popen(cmd.c_str(), "r");
    if (!f) return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    if (::pclose(f) != 0) throw std::runtime_error("failed: " + cmd + "\n" + out);
    return out;
}

// Runs `body` in a child process; the child's exit code is 0 when it returned true.
inline pid_t spawn(const std::function<bool()>& body) {
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        bool ok = false;
        try {
            ok = body();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "child: %s\n", e.what());
        }
        ::_exit(ok ? 0 : 1);
    }
    return pid;
}

// The child's exit code; -1 when a signal ended it.
inline int wait_for(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// In a child: writes past `bytes` of any file fail (EFBIG) as on a full disk; the limit can
// be raised again with a second call (RLIM_INFINITY lifts it).
inline void limit_file_size(rlim_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit rl;
    ::getrlimit(RLIMIT_FSIZE, &rl);
    rl.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &rl);
}

// A condition checked in a child process: false, with the reason on standard error.
inline bool child_check(bool ok, const std::string& what) {
    if (!ok) std::fprintf(stderr, "child: %s\n", what.c_str());
    return ok;
}

inline uint16_t header_length_of(const std::string& dbf) { return uint16_t(uint8_t(dbf[8]) | uint8_t(dbf[9]) << 8); }
inline uint16_t record_length_of(const std::string& dbf) { return uint16_t(uint8_t(dbf[10]) | uint8_t(dbf[11]) << 8); }
inline uint32_t count_of(const std::string& dbf) {
    return uint32_t(uint8_t(dbf[4])) | uint32_t(uint8_t(dbf[5])) << 8 | uint32_t(uint8_t(dbf[6])) << 16 | uint32_t(uint8_t(dbf[7])) << 24;
}

}  // namespace vexo::table::test
