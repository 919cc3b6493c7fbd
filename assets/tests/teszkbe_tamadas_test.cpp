// The fixed-asset register's deletion attacked from outside: a child process deleting an asset
// with its accessories and value-change lines, killed at each write, flush, rename and removal.
// After every kill the asset and all that goes with it are wholly there or wholly gone, and the
// other assets' rows are untouched.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "assets/teszkbe.h"
#include "fixture.h"
#include "shell/formregistry.h"
#include "shell/tests/syscallkill.h"

using namespace vexo;
using namespace vexo::assets;
using namespace vexo::assets::testing;

namespace {

using Tamadas = Konyvek;

TEST_F(Tamadas, ADeletionKilledAtEachWriteTakesAllOrNothing) {
    pelda("A1");
    pelda("A2");
    sor("A1", "2014.12.31", "Értékcsökkenés", 0, 166667);
    tartozek("A1", "T1", "Töltő");
    tartozek("A1", "T2", "Táska");
    tartozek("A2", "T3", "Egér");
    ment();

    auto allapot = [&]() -> std::string {
        const int e = db(g.hovat, "A1"), t = db(g.hovatt, "A1"), s = db(g.hovate, "A1");
        if (db(g.hovat, "A2") != 1 || db(g.hovatt, "A2") != 1 || db(g.hovate, "A2") != 1)
            return "another asset's rows changed";
        if (e == 1 && t == 2 && s == 2) return "régi";
        if (e == 0 && t == 0 && s == 0) return "új";
        return "asset " + std::to_string(e) + ", accessories " + std::to_string(t) + ", lines " + std::to_string(s);
    };
    // Deletes the first asset of the register, which must be `leltszam`.
    auto torol_ezt = [&](const std::string& leltszam) {
        prompter.answers.assign(8, true);
        shell::FormRegistry forms;
        Teszkbe m;
        auto t = m.open(kornyezet(&forms));
        if (!t.ok() || (*t)->szoveg("leltszam") != leltszam) return false;
        return (*t)->torles() && db(g.hovat, leltszam) == 0;
    };
    auto torol = [&] { return torol_ezt("A1"); };

    int regi = 0, uj = 0;
    for (int n = 0;; ++n) {
        vissza();
        auto r = shell::testing::kill_at_syscall(n, torol, true);
        const std::string a = allapot();
        ASSERT_TRUE(a == "régi" || a == "új") << "killed at point " << n << " (call " << r.syscall
                                              << (r.returned ? ", returned" : ", entered") << "): " << a;
        if (!r.killed) {
            ASSERT_EQ(r.exit_code, 0) << "the deletion on its own failed";
            ASSERT_EQ(a, "új");
            break;
        }
        (a == "régi" ? regi : uj)++;
        // Nothing the killed run left (a lock, a journal) stops the next deletion.
        if (a == "régi") {
            ASSERT_TRUE(torol()) << "no deletion after a kill at point " << n;
            ASSERT_EQ(allapot(), "új") << "after a kill at point " << n;
        } else if (n % 4 == 0) {
            ASSERT_TRUE(torol_ezt("A2")) << "no deletion of the next asset after a kill at point " << n;
            EXPECT_EQ(db(g.hovatt, "A2") + db(g.hovate, "A2"), 0) << "after a kill at point " << n;
        }
    }
    // A full disk (the file size limit of the process) at every size from the journal's first
    // byte to past the tables: the deletion refused with a message, or done; never half.
    int megtagadva = 0, torolve = 0;
    for (rlim_t hatar : {rlim_t(1), rlim_t(100), rlim_t(600), rlim_t(1500), rlim_t(4096), rlim_t(20000), rlim_t(1 << 20)}) {
        vissza();
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit rl{hatar, hatar};
            ::setrlimit(RLIMIT_FSIZE, &rl);
            const bool ok = torol();
            // Refused: the user was told why.
            ::_exit(ok ? 0 : (!prompter.shown.empty() && !prompter.shown.back().text.empty() ? 1 : 2));
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "limit " << hatar;
        const std::string a = allapot();
        ASSERT_TRUE(a == "régi" || a == "új") << "limit " << hatar << ": " << a;
        ASSERT_NE(WEXITSTATUS(status), 2) << "limit " << hatar << ": refused without a word";
        ASSERT_EQ(a == "új", WEXITSTATUS(status) == 0) << "limit " << hatar;
        (a == "régi" ? megtagadva : torolve)++;
        if (a == "régi") ASSERT_TRUE(torol()) << "no deletion with room again after limit " << hatar;
    }
    std::printf("[ full disk ] %d limits: %d refused whole, %d deleted whole\n", megtagadva + torolve, megtagadva,
                torolve);
    std::printf("[ kill loop ] asset deleted with 2 accessories and 2 lines, %d kills: %d old, %d new, 0 lost\n",
                regi + uj, regi, uj);
}

}  // namespace
