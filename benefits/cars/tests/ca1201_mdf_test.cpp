// The quarterly return's template `catabla2012` while another user installs the form program's
// field codes into it: the return reads the codes of one installation, never some of each.
#include <gtest/gtest.h>
#include <signal.h>

#include "platform/core/tests/turns.h"
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "benefits/cars/ca1201.h"
#include "benefits/cars/mdfca.h"
#include "fixture.h"
#include "shell/mdftelepit.h"

namespace vexo::benefits::cars::testing {
namespace {

// A field-definition file of the form program giving every cell of the grid a code from `elso` on.
std::string mdf_fajl(int elso) {
    std::string f = "Nyomtatv\xE1ny,K\xF3" "d,Ad\xF3" "azon,Adatt\xEDpus,Max_hossz,Lap,Sor,Oszlop,Dinamikus,EAzon\r\n";
    int i = 0;
    for (int r = 1; r <= 12; ++r)
        for (size_t c = 0; c < kCellak.size(); ++c)
            f += "1501," + std::to_string(elso + i++) + ",,N,15,02," + std::to_string(r) + "," + kCellak[c] + ",F,E\r\n";
    return f;
}

class Export1201Mdf : public Konyvek {};

// The installer holds the table lock while it writes one form's codes: the return waits for it
// and, when it is not given in time, says so naming the table, never reading the codes meanwhile.
TEST_F(Export1201Mdf, TheTemplateIsReadUnderTheInstallersTableLock) {
    mdf_bejegyez_ca();
    ASSERT_TRUE(shell::mdf_betolt(dir, mdf_fajl(40000)).ok());
    {
        auto telepito = must(table::Cursor::open((dir / kCatabla).string(), table::OpenMode::Shared));
        must(telepito.lock_table());
        auto s = sablon(dir);
        ASSERT_FALSE(s.ok()) << "the codes read while the installer holds the table";
        EXPECT_EQ(s.error().kind, ErrorKind::Locked);
        EXPECT_NE(s.error().message.find(kCatabla), std::string::npos) << s.error().message;
    }
    auto s = sablon(dir);
    ASSERT_TRUE(s.ok()) << s.error().message;
    EXPECT_EQ((*s)[0].kodok[0], "40000");
}

// One process installs two files by turns (codes from 40000 and from 140000) while this one reads
// the template as the export does.
TEST_F(Export1201Mdf, ASecondUserInstallingCodesIsSeenWholeOrNotAtAll) {
    mdf_bejegyez_ca();
    const std::string a = mdf_fajl(40000), b = mdf_fajl(140000);
    auto elso = shell::mdf_betolt(dir, a);
    ASSERT_TRUE(elso.ok()) << elso.error().message;
    // The installer installs until it has installed three times and the reader has read five
    // times, each install after a read of the one before: turns counted, no window of the clock.
    enum { kOlvaso, kTelepito };
    vexo::test::Turns t;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        int n = 0;
        while (n < 3 || t.count(kOlvaso) < 5) {
            const long seen = t.count(kOlvaso);
            auto r = shell::mdf_betolt(dir, n % 2 ? a : b);
            if (r.ok()) {
                ++n;
            } else if (r.error().kind != ErrorKind::Locked) {
                std::fprintf(stderr, "%s\n", r.error().message.c_str());
                t.finish(kTelepito);
                ::_exit(2);
            }
            t.took(kTelepito);
            t.wait_for(kOlvaso, seen);
        }
        t.finish(kTelepito);
        ::_exit(0);
    }
    int olvasas = 0, regi = 0, uj = 0, zarva = 0;
    while (!t.finished(kTelepito)) {
        auto s = sablon(dir);
        if (!s.ok()) {
            // The lock not had in time: the export says so (naming the table) and is tried again.
            EXPECT_EQ(s.error().kind, ErrorKind::Locked) << s.error().message;
            EXPECT_NE(s.error().message.find(kCatabla), std::string::npos) << s.error().message;
            ++zarva;
            continue;
        }
        int kicsi = 0, nagy = 0;
        for (const SablonSor& r : *s)
            for (const std::string& k : r.kodok) {
                if (k.empty()) continue;
                (std::stol(k) < 140000 ? kicsi : nagy)++;
            }
        if (kicsi && nagy) {
            ADD_FAILURE() << kicsi << " old and " << nagy << " new codes in one read";
            break;
        }
        EXPECT_EQ(kicsi + nagy, 120);
        (kicsi ? regi : uj)++;
        ++olvasas;
        t.took(kOlvaso);
    }
    int st = 0;
    if (::testing::Test::HasFailure()) ::kill(pid, SIGKILL);
    ::waitpid(pid, &st, 0);
    if (::testing::Test::HasFailure()) return;
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    EXPECT_GT(olvasas, 5);
    std::printf("[ two users ] catabla2012: %d reads, %d old, %d new, %d told locked, 0 mixed\n", olvasas, regi, uj, zarva);
}

}  // namespace
}  // namespace vexo::benefits::cars::testing
