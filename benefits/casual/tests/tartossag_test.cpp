// The month-record writers under a full disk and a kill: a save that finds no room is refused and
// leaves the table as it was; a writer killed halfway leaves whole records and never two of one
// employee's month.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "benefits/casual/alkmv.h"
#include "platform/core/path.h"
#include "fixture.h"
#include "shell/tests/syscallkill.h"

namespace vexo::benefits::casual {
namespace {

Munkavallalo dolgozo(int sorsz) {
    Munkavallalo m;
    m.sorsz = sorsz;
    m.nev = "Dolgozó " + std::to_string(sorsz);
    return m;
}

// Saves a new month record of the employee with pay on every day.
Status uj_honap(table::Cursor& c, int sorsz, int ho) {
    auto m = megnyit(c, dolgozo(sorsz), ho, true);
    if (!m) return m.error();
    for (size_t i = 0; i < size_t(kNapok); ++i) {
        m->rekord.jov[i] = Decimal(8000 + sorsz);
        m->rekord.belyeg[i] = Decimal(1000);
        m->rekord.ora[i] = 8;
    }
    m->rekord.osszesit();
    return ment(c, m->rekord, m->uj, true);
}

Result<table::Cursor> nyit(const std::string& path) {
    auto c = table::Cursor::open(path);
    if (!c) return c.error();
    VEXO_TRY(c->set_buffering(table::Buffering::TablePessimistic));
    return c;
}

// Every record reads whole, with its totals matching its days, and no month twice.
void ep(const std::string& path, size_t& db) {
    auto c = table::Cursor::open(path);
    ASSERT_TRUE(c.ok()) << c.error().message;
    std::set<std::pair<int, int>> kulcsok;
    ASSERT_TRUE(c->go_top().ok());
    db = 0;
    while (!c->eof()) {
        const table::Record rec = c->record();
        ASSERT_TRUE(rec.readable());
        HoRekord r = olvas(rec);
        const Decimal tarolt = r.osszjov;
        r.osszesit();
        EXPECT_EQ(r.osszjov, tarolt) << r.azonosito << "/" << r.ho;
        EXPECT_TRUE(kulcsok.insert({r.azonosito, r.ho}).second) << r.azonosito << "/" << r.ho;
        ++db;
        ASSERT_TRUE(c->skip().ok());
    }
}

TEST(CasualMonthWriters, AFullDiskRefusesTheSaveAndKeepsTheTable) {
    Folder f("teli");
    const std::string path = f.month_table();
    {
        auto c = nyit(path);
        ASSERT_TRUE(c.ok());
        for (int s = 1; s <= 3; ++s) ASSERT_TRUE(uj_honap(*c, s, 5).ok());
    }
    const auto meret = fs::file_size(resolve_nocase(path));
    pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit r{rlim_t(meret + 16), rlim_t(meret + 16)};  // no room for one more record
        ::setrlimit(RLIMIT_FSIZE, &r);
        auto c = nyit(path);
        if (!c) ::_exit(2);
        Status st = uj_honap(*c, 4, 5);
        ::_exit(st.ok() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the writer did not end by itself";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save without room was reported as done";
    size_t db = 0;
    ASSERT_NO_FATAL_FAILURE(ep(path, db));
    EXPECT_EQ(db, 3u);
    // With room again the same save goes through.
    auto c = nyit(path);
    ASSERT_TRUE(c.ok());
    EXPECT_TRUE(uj_honap(*c, 4, 5).ok());
}

TEST(CasualMonthWriters, AWriterKilledHalfwayLeavesWholeRecords) {
    Folder f("kill");
    const std::string path = f.month_table();
    pid_t pid = ::fork();
    if (pid == 0) {
        auto c = nyit(path);
        if (!c) ::_exit(2);
        for (int s = 1;; ++s)
            for (int ho = 1; ho <= 12; ++ho) (void)uj_honap(*c, s, ho);
    }
    // Killed once it has written some records, whatever it is then doing: a state, not a time.
    for (;;) {
        auto r = table::Cursor::open(path, table::OpenMode::ReadOnly);
        if (r && r->record_count() >= 3) break;
        std::this_thread::yield();
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    size_t db = 0;
    ASSERT_NO_FATAL_FAILURE(ep(path, db));
    EXPECT_GE(db, 3u);
    // The next user goes on writing.
    auto c = nyit(path);
    ASSERT_TRUE(c.ok()) << c.error().message;
    EXPECT_TRUE(uj_honap(*c, 99999, 1).ok());
    size_t utana = 0;
    ASSERT_NO_FATAL_FAILURE(ep(path, utana));
    EXPECT_EQ(utana, db + 1);
}

}  // namespace
}  // namespace vexo::benefits::casual

namespace vexo::benefits::casual {
namespace {

// A new month record and a changed one, killed at each write, rename, flush and removal: every
// time the table holds the month as it was or as saved, whole and once.
TEST(CasualMonthWriters, AKillAtEachWriteLeavesTheOldOrTheNewMonth) {
    Folder f("pontok");
    const std::string path = f.month_table();
    {
        auto c = nyit(path);
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(uj_honap(*c, 1, 5).ok());
    }
    const fs::path tabla = resolve_nocase(path);
    const fs::path mentett = tabla.string() + ".mentett";
    fs::copy_file(tabla, mentett, fs::copy_options::overwrite_existing);
    struct Eset {
        const char* nev;
        std::function<Status(table::Cursor&)> ment;
        size_t db_uj;
    } esetek[] = {
        {"new month record", [](table::Cursor& c) { return uj_honap(c, 2, 5); }, 2},
        {"changed month record",
         [](table::Cursor& c) -> Status {
             auto m = megnyit(c, dolgozo(1), 5, true);
             if (!m) return m.error();
             m->rekord.jov[0] = Decimal(12345);
             m->rekord.osszesit();
             return ment(c, m->rekord, m->uj, true);
         },
         1},
    };
    for (const Eset& e : esetek) {
        int regi = 0, ujak = 0;
        for (int n = 0;; ++n) {
            fs::copy_file(mentett, tabla, fs::copy_options::overwrite_existing);
            auto r = shell::testing::kill_at_syscall(
                n,
                [&] {
                    auto c = nyit(path);
                    return c && e.ment(*c).ok();
                },
                true);
            size_t db = 0;
            ASSERT_NO_FATAL_FAILURE(ep(path, db)) << e.nev << ", point " << n;
            auto c = table::Cursor::open(path, table::OpenMode::ReadOnly);
            ASSERT_TRUE(c.ok());
            ASSERT_TRUE(c->go_top().ok());
            const HoRekord elso = olvas(c->record());
            const bool uj = db == e.db_uj && (e.db_uj == 2 || elso.jov[0] == Decimal(12345));
            const bool regi_ = db == 1 && elso.jov[0] == Decimal(8001);
            ASSERT_TRUE(uj || regi_) << e.nev << ", killed at point " << n << ": " << db << " records";
            if (!r.killed) {
                ASSERT_TRUE(uj) << e.nev;
                break;
            }
            (uj ? ujak : regi)++;
        }
        std::printf("[ kill loop ] casual %s, %d kills: %d old, %d new, 0 lost\n", e.nev, regi + ujak, regi, ujak);
    }
}

}  // namespace
}  // namespace vexo::benefits::casual
