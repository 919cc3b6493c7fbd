#pragma once
// A second user in the tests: a body run in a child process (the engine tests' `spawn`), and
// its verdict.

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/table/tests/table_test_util.h"

namespace vexo::cashbook::testing {

// Runs `body` in a child process; its exit code is 0 when it returned true.
inline pid_t gyerek(const std::function<bool()>& body) { return table::test::spawn(body); }

// Waits for the child: its exit code, or 128 + the signal that ended it.
inline int var(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace vexo::cashbook::testing
