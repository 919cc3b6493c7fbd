#pragma once
// A writer killed at each of its counted calls (shell/tests/syscallkill.h) and what it leaves on
// the disk: the folder it writes kept and put back before each run, and the state a reader finds
// after each kill held to the state before the write or the state after it, never a third.
//
//     KeptFolder kept(books);                            // the folder as it stands
//     auto k = kill_at_each_call(save, [&] { kept.put_back(); }, state, "0 F", "1 T", save);
//     EXPECT_GT(k.old_kills, 0);
//
// The body runs in a child, killed at the n-th counted call (writes included) for n from 0 until
// it ends on its own; after a kill that left the old state, `again` (when given) runs in this
// process and must bring the new state: what a kill left does not stop the work done again. With
// `again_after_new` it runs after a kill that left the new state too, and must leave it as it is
// (a rerun charges nothing twice).

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "shell/tests/syscallkill.h"

namespace vexo::shell::testing {

// A folder kept as it stands in a sibling copy; put_back() gives it those contents again (its
// entries replaced, so the folder may be the current one). The copy goes with the object.
class KeptFolder {
public:
    explicit KeptFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        copy_ = folder_.string() + "_kept";
        std::filesystem::remove_all(copy_);
        std::filesystem::copy(folder_, copy_, std::filesystem::copy_options::recursive);
    }
    ~KeptFolder() {
        std::error_code ec;
        std::filesystem::remove_all(copy_, ec);
    }
    KeptFolder(const KeptFolder&) = delete;
    KeptFolder& operator=(const KeptFolder&) = delete;
    void put_back() const {
        for (const auto& e : std::filesystem::directory_iterator(folder_)) std::filesystem::remove_all(e.path());
        std::filesystem::copy(copy_, folder_, std::filesystem::copy_options::recursive);
    }

private:
    std::filesystem::path folder_, copy_;
};

struct KillLoop {
    int old_kills = 0, new_kills = 0;  // kills that left each state
    bool whole = true;                 // every state found was one of the two
};

inline KillLoop kill_at_each_call(const std::function<bool()>& body, const std::function<void()>& before,
                                  const std::function<std::string()>& state, const std::string& old_state,
                                  const std::string& new_state, const std::function<bool()>& again = {},
                                  bool again_after_new = false) {
    KillLoop k;
    for (int n = 0;; ++n) {
        before();
        const SyscallKill r = kill_at_syscall(n, body, true);
        const std::string now = state();
        if (now != old_state && now != new_state) {
            ADD_FAILURE() << "killed at point " << n << " (call " << r.syscall << (r.returned ? ", returned" : ", entered")
                          << "):\n" << now << "\nold:\n" << old_state << "\nnew:\n" << new_state;
            k.whole = false;
            return k;
        }
        if (!r.killed) {
            EXPECT_EQ(r.exit_code, 0) << "the work on its own failed in the child";
            EXPECT_EQ(now, new_state) << "the work on its own";
            break;
        }
        (now == old_state ? k.old_kills : k.new_kills)++;
        if (again && (now == old_state || again_after_new)) {
            const bool done = again();
            const std::string after = state();
            if (!done || after != new_state) {
                ADD_FAILURE() << "done again after a kill at point " << n << ":\n" << after;
                k.whole = false;
                return k;
            }
        }
    }
    std::printf("[ kill loop ] %d kills: %d old, %d new, 0 mixed\n", k.old_kills + k.new_kills, k.old_kills, k.new_kills);
    return k;
}

}  // namespace vexo::shell::testing
