// Backup and restore of the master data: the groups and their expected names, the refusals,
// the questions group by group, the secrets of a restored client table, a table in use and a
// run that is killed.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include <sys/resource.h>
#include <sys/stat.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bovito_fixture.h"
#include "masterdata/mentest.h"
#include "platform/secrets/secrets.h"
#include "platform/swap/tests/child.h"

using namespace vexo;
using namespace vexo::masterdata;
using namespace vexo::masterdata::testing;
using table::Cursor;
using table::OpenMode;

namespace {

struct Quota : shell::Adathordozo {
    int64_t free = 50'000'000;
    int64_t szabad(const fs::path&) override { return free; }
};

struct MasterBackup : ::testing::Test {
    DataFolder folder;
    shell::Globals g;
    shell::ScriptedPrompter prompter;
    secrets::KeyFiles keys{folder.keys};
    fs::path place;
    Quota disk;

    void SetUp() override {
        books_globals(g, "ABCD", 2014);
        ugyfel("ABCD", "Alfa Kft.", 2014);
        add("gyujtok.dbf", {{"gyujtosz", Value("A1")}, {"gyujtonev", Value("Autó")}});
        add("rovatok.dbf", {{"rovatszam", Value("5100")}, {"rovatnev", Value("Anyag")}});
        add("kigyterv.dbf", {{"nev", Value("Terv")}, {"knev", Value("kigy0001")}});
        ASSERT_TRUE(table::create_table("kigy0001.dbf", {{"rovat", 'C', 4}}).ok());
        place = folder.root / "hely";
        fs::create_directories(place);
    }
    Karbantartas k() { return Karbantartas{g, prompter, fs::current_path(), {}}; }
    std::vector<std::string> at_place() {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(place)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST(MasterGroups, ExpectedNamesOnly) {
    struct Case {
        const char* name;
        int group;
    };
    for (Case c : {Case{"gyujtok.dbf", 1}, {"GYUJTOK.FPT", 1}, {"gyujtok.cdx", 1}, {"gyujtok.bak", -1}, {"gyujtok", -1},
                   {"rovatok.dbf", 2}, {"vallalk.dbf", 3}, {"vallalk2.dbf", -1}, {"kigyterv.dbf", 0}, {"kigyetal.fpt", 0},
                   {"KIGY0001.DBF", 0}, {"kigy12.dbf", -1}, {"kigyabcd.dbf", -1}, {"kigy00011.dbf", -1},
                   {"kigy0001.txt", -1}, {"../vallalk.dbf", -1}})
        EXPECT_EQ(torzs_csoport(c.name), c.group) << c.name;
}

TEST_F(MasterBackup, BackupCopiesTheGroupsAndRefusesTheDataFolderAndAFullDisk) {
    Mentest b(k(), disk);
    EXPECT_FALSE(b.mentes(fs::current_path()));
    EXPECT_NE(prompter.shown.back().text.find("nem lehet a program könyvtára"), std::string::npos);
    disk.free = 100;
    EXPECT_FALSE(b.mentes(place));
    EXPECT_EQ(prompter.shown.back().text, "Nincs elég hely a lemezen!");
    EXPECT_GT(b.szukseges, 100);
    disk.free = -1;
    EXPECT_FALSE(b.mentes(place));
    EXPECT_TRUE(at_place().empty());
    disk.free = 50'000'000;
    ASSERT_TRUE(b.mentes(place));
    EXPECT_EQ(prompter.shown.back().text, "A mentés befejeződött!");
    // Tables with their memo files; no index file.
    // The plans' template is shipped in the data folder and goes with the plans.
    EXPECT_EQ(at_place(), (std::vector<std::string>{"gyujtok.dbf", "kigy0001.dbf", "kigyetal.dbf", "kigyterv.dbf", "rovatok.dbf",
                                                    "vallalk.dbf"}));
}

TEST_F(MasterBackup, RestoreAsksGroupByGroupAndTakesOnlyExpectedNames) {
    ASSERT_TRUE(Mentest(k(), disk).mentes(place));
    fs::remove(place / "gyujtok.dbf");
    fs::remove(place / "rovatok.dbf");
    std::ofstream(place / "vallalk.bak") << "not a table of the group";
    std::ofstream(place / "kigyxyz.dbf") << "not a plan";
    add("vallalk.dbf", {{"azonosito", Value("UJ")}, {"nev", Value("Utólag felvett")}});
    add("gyujtok.dbf", {{"gyujtosz", Value("B2")}, {"gyujtonev", Value("Marad")}});
    prompter.shown.clear();
    prompter.answers = {true, true, true, false};  // on past collectors and codes, clients yes, plans no
    ASSERT_TRUE(Mentestv(k(), keys).visszatoltes(place));
    ASSERT_GE(prompter.shown.size(), 5u);
    EXPECT_EQ(prompter.shown[0].text, "Gyűjtő törzs nem található a megadott helyen! Folytatja?");
    EXPECT_EQ(prompter.shown[1].text, "Rovat törzs nem található a megadott helyen! Folytatja?");
    EXPECT_EQ(prompter.shown[2].text, "Ügyfél törzs bemásolható?");
    EXPECT_EQ(prompter.shown[3].text, "Kigyűjtések bemásolhatóak?");
    EXPECT_EQ(prompter.shown.back().text, "A visszatöltés befejeződött!");
    EXPECT_EQ(values("vallalk.dbf", "azonosito"), (std::vector<std::string>{"ABCD"}));
    EXPECT_EQ(values("gyujtok.dbf", "gyujtosz"), (std::vector<std::string>{"A1", "B2"}));
    EXPECT_EQ(tag_names("vallalk.dbf"), (std::vector<std::string>{"nev"}));
    EXPECT_FALSE(fs::exists("vallalk.bak"));
    EXPECT_FALSE(fs::exists("kigyxyz.dbf"));
    // No to a missing group ends the restore; nothing after it.
    prompter.shown.clear();
    prompter.answers = {false};
    fs::remove(place / "vallalk.dbf");
    ASSERT_TRUE(Mentestv(k(), keys).visszatoltes(place));
    EXPECT_EQ(prompter.shown.size(), 1u);
}

// What stands at the place in a register's name but is no file of it (a link, a FIFO) is named
// in the group's question, never read; two files whose names differ only in case are refused,
// naming both, and nothing changes.
TEST_F(MasterBackup, ALinkAFifoOrTwoNamesDifferingInCaseAtThePlaceAreNamed) {
    ASSERT_TRUE(Mentest(k(), disk).mentes(place));
    fs::path outside = folder.root / "kint.dbf";
    ASSERT_TRUE(table::create_table(outside.string(), {{"gyujtosz", 'C', 4}}).ok());
    fs::remove(place / "gyujtok.dbf");
    fs::create_symlink(outside, place / "gyujtok.dbf");
    fs::remove(place / "rovatok.dbf");
    ASSERT_EQ(::mkfifo((place / "rovatok.dbf").c_str(), 0666), 0);
    add("gyujtok.dbf", {{"gyujtosz", Value("B2")}, {"gyujtonev", Value("Marad")}});
    prompter.shown.clear();
    prompter.answers = {true, true, false, false};
    ASSERT_TRUE(Mentestv(k(), keys).visszatoltes(place));
    ASSERT_GE(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text.rfind("Gyűjtő törzs nem található a megadott helyen!", 0), 0u) << prompter.shown[0].text;
    EXPECT_NE(prompter.shown[0].text.find("gyujtok.dbf"), std::string::npos) << prompter.shown[0].text;
    EXPECT_NE(prompter.shown[0].text.find("hivatkozás"), std::string::npos) << prompter.shown[0].text;
    EXPECT_NE(prompter.shown[1].text.find("rovatok.dbf"), std::string::npos) << prompter.shown[1].text;
    EXPECT_NE(prompter.shown[1].text.find("nem közönséges fájl"), std::string::npos) << prompter.shown[1].text;
    EXPECT_EQ(values("gyujtok.dbf", "gyujtosz"), (std::vector<std::string>{"A1", "B2"}));

    fs::copy_file(place / "vallalk.dbf", place / "VALLALK.DBF");
    add((place / "VALLALK.DBF").string(), {{"azonosito", Value("MAS")}, {"nev", Value("Másik")}});
    add("vallalk.dbf", {{"azonosito", Value("UJ")}, {"nev", Value("Utólag")}});
    prompter.shown.clear();
    prompter.answers = {true, true, true, true};
    EXPECT_FALSE(Mentestv(k(), keys).visszatoltes(place));
    EXPECT_NE(prompter.shown.back().text.find("vallalk.dbf"), std::string::npos) << prompter.shown.back().text;
    EXPECT_NE(prompter.shown.back().text.find("VALLALK.DBF"), std::string::npos) << prompter.shown.back().text;
    EXPECT_EQ(values("vallalk.dbf", "azonosito"), (std::vector<std::string>{"ABCD", "UJ"}));
}

// A register whose memo field points past its memo file is refused before anything is put in
// place, naming it; every register is as it was.
TEST_F(MasterBackup, AMemoPointerPastItsFileIsRefusedBeforeAnythingIsReplaced) {
    add("kigyterv.dbf", {{"nev", Value("Memós")}, {"knev", Value("kigy0002")}});
    ASSERT_TRUE(table::create_table("kigy0002.dbf", {{"rovat", 'C', 4}, {"megj", 'M'}}).ok());
    add("kigy0002.dbf", {{"rovat", Value("5100")}, {"megj", Value("egy megjegyzés")}});
    ASSERT_TRUE(Mentest(k(), disk).mentes(place));
    const std::string backed = (place / "kigy0002.dbf").string();
    {
        auto c = Cursor::open(backed, OpenMode::ReadOnly);
        ASSERT_TRUE(c.ok());
        const int64_t at = c->schema().header_length() + c->schema().field(c->field_index("megj")).offset;
        c->close();
        std::fstream io(backed, std::ios::in | std::ios::out | std::ios::binary);
        io.seekp(at);
        io.write("\xff\xff\xff\x7f", 4);
    }
    add("gyujtok.dbf", {{"gyujtosz", Value("B2")}, {"gyujtonev", Value("Marad")}});
    prompter.answers = {true, true, true, true};
    EXPECT_FALSE(Mentestv(k(), keys).visszatoltes(place));
    EXPECT_NE(prompter.shown.back().text.find("kigy0002.dbf"), std::string::npos) << prompter.shown.back().text;
    EXPECT_NE(prompter.shown.back().text.find("A törzsadatok nem változtak."), std::string::npos);
    EXPECT_EQ(values("gyujtok.dbf", "gyujtosz"), (std::vector<std::string>{"A1", "B2"}));
    EXPECT_EQ(values("kigy0002.dbf", "megj"), (std::vector<std::string>{"egy megjegyzés"}));
}

TEST_F(MasterBackup, ARestoredClientTablesSecretsGoIntoTheStore) {
    ASSERT_TRUE(Mentest(k(), disk).mentes(place));
    {
        auto c = Cursor::open((place / "vallalk.dbf").string(), OpenMode::Exclusive);
        ASSERT_TRUE(c->go_top().ok());
        ASSERT_TRUE(c->set("osapass", Value("titok123")).ok());
    }
    prompter.answers = {false, false, true, false};  // clients only
    ASSERT_TRUE(Mentestv(k(), keys).visszatoltes(place));
    EXPECT_EQ(values("vallalk.dbf", "osapass"), (std::vector<std::string>{""}));
    auto store = secrets::Store::open(".", keys);
    ASSERT_TRUE(store.ok());
    auto pw = store->get("ABCD", "osapass");
    ASSERT_TRUE(pw.ok() && pw->has_value());
    EXPECT_EQ(**pw, "titok123");
}

TEST_F(MasterBackup, ATableInUseStopsTheRestoreAndChangesNothing) {
    ASSERT_TRUE(Mentest(k(), disk).mentes(place));
    add("gyujtok.dbf", {{"gyujtosz", Value("B2")}, {"gyujtonev", Value("Utólag")}});
    add("vallalk.dbf", {{"azonosito", Value("UJ")}, {"nev", Value("Utólag")}});
    swap::test::Holder other([] { return Cursor::open("vallalk.dbf", OpenMode::Shared); });
    ASSERT_TRUE(other.ok);
    prompter.answers = {true, true, true, true};
    EXPECT_FALSE(Mentestv(k(), keys).visszatoltes(place));
    EXPECT_NE(prompter.shown.back().text.find("vallalk.dbf"), std::string::npos);
    EXPECT_EQ(values("gyujtok.dbf", "gyujtosz"), (std::vector<std::string>{"A1", "B2"}));
}

// A disk that fills up while the registers are restored (here the limit of a file's size):
// told as a failed write of the register, naming the backup it came from and the data folder's
// own file, in Hungarian, without the run's work folder; nothing changed.
TEST_F(MasterBackup, AFullDiskDuringTheRestoreIsAFailedWriteOfTheUsersFile) {
    ASSERT_TRUE(Mentest(k(), disk).mentes(place));
    add("gyujtok.dbf", {{"gyujtosz", Value("B2")}, {"gyujtonev", Value("Utólag")}});
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit r {200, 200};
        if (::setrlimit(RLIMIT_FSIZE, &r) != 0) ::_exit(10);
        prompter.answers = {true, true, true, true};
        if (Mentestv(k(), keys).visszatoltes(place)) ::_exit(11);
        const std::string& said = prompter.shown.back().text;
        std::fprintf(stderr, "%s\n", said.c_str());
        if (said.find("nem olvasható") != std::string::npos) ::_exit(12);
        if (said.find(".lvcsere") != std::string::npos) ::_exit(13);
        if (said.find("a fájl elérte a megengedett legnagyobb méretet") == std::string::npos) ::_exit(14);
        if (said.find((place / "gyujtok.dbf").string()) == std::string::npos) ::_exit(15);
        if (said.find((fs::current_path() / "gyujtok.dbf").string()) == std::string::npos) ::_exit(16);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(values("gyujtok.dbf", "gyujtosz"), (std::vector<std::string>{"A1", "B2"}));
}

TEST_F(MasterBackup, KilledMidSwapTheRegistersAreWholeAfterwards) {
    ASSERT_TRUE(Mentest(k(), disk).mentes(place));
    add("gyujtok.dbf", {{"gyujtosz", Value("B2")}, {"gyujtonev", Value("Utólag")}});
    add("rovatok.dbf", {{"rovatszam", Value("9999")}, {"rovatnev", Value("Utólag")}});
    int code = swap::test::run_killed_at(2, [&] {
        prompter.answers = {true, true, true, true};
        return Mentestv(k(), keys).visszatoltes(place);
    });
    ASSERT_EQ(code, -1);
    shell::note_unfinished_swaps(prompter);
    EXPECT_EQ(values("gyujtok.dbf", "gyujtosz"), (std::vector<std::string>{"A1"}));
    EXPECT_EQ(values("rovatok.dbf", "rovatszam"), (std::vector<std::string>{"5100"}));
    EXPECT_FALSE(work_folders_left());
}

// The backup over an earlier one, killed at every step of putting the copies in place and at
// random moments while it copies, and a full disk: the place keeps the earlier copies or has
// the new ones, every table whole, all of one run; and every group restores from it.
TEST_F(MasterBackup, KilledOrFullOverAnEarlierBackupLeavesWholeTables) {
    {
        auto c = Cursor::open("vallalk.dbf", OpenMode::Exclusive);
        for (int i = 0; i < 6000; ++i)
            ASSERT_TRUE(c->append({{"azonosito", Value("K" + std::to_string(i % 999))}, {"nev", Value("Ügyfél " + std::to_string(i))}}).ok());
    }
    ASSERT_TRUE(Mentest(k(), disk).mentes(place));
    // The counts of the two tables in a folder; "?" for a table that is not whole.
    auto in = [&](const fs::path& folder) -> std::pair<std::string, std::string> {
        auto count = [&](const char* t) {
            auto c = Cursor::open((folder / t).string(), OpenMode::ReadOnly);
            return c ? std::to_string(c->record_count()) : std::string("?");
        };
        return {count("vallalk.dbf"), count("gyujtok.dbf")};
    };
    auto at = [&] { return in(place); };
    std::mt19937 rng(2);
    const int loops = swap::test::kill_loops(50);
    int old_kept = 0, new_kept = 0;
    for (int i = 0; i < loops; ++i) {
        (void)swap::recover(place);
        const auto before = at();
        add("vallalk.dbf", {{"azonosito", Value("U" + std::to_string(i % 99))}, {"nev", Value("Új")}});
        add("gyujtok.dbf", {{"gyujtosz", Value("U" + std::to_string(i % 99))}, {"gyujtonev", Value("Új")}});
        auto backup = [&] { return Mentest(k(), disk).mentes(place); };
        int code = i % 3 == 0 ? swap::test::run_killed_at(size_t(i / 3 % 10), backup)
                              : swap::test::run_killed_after(long(rng() % 20000), backup);
        (void)swap::recover(place);  // as the next backup or restore of the place does
        const auto after = at();
        ASSERT_NE(after.first, "?") << "run " << i << ": a cut client table";
        ASSERT_NE(after.second, "?") << "run " << i;
        const bool same = after == before;
        ASSERT_TRUE(same || after == in(fs::current_path()))
            << "run " << i << " (exit " << code << "): tables of two runs: " << before.first << "/" << before.second << " -> " << after.first << "/" << after.second;
        if (code == 0) {
            ASSERT_FALSE(same);
        }
        (same ? old_kept : new_kept)++;
    }
    EXPECT_GT(old_kept, 0);
    std::printf("[ kill loop ] %d runs: %d kept the earlier backup, %d the new one\n", loops, old_kept, new_kept);

    // A disk that fills while the copies are written: told, and the earlier ones stay.
    (void)swap::recover(place);
    const auto before = at();
    add("vallalk.dbf", {{"azonosito", Value("TELE")}, {"nev", Value("Tele lemez")}});
    pid_t pid = swap::test::spawn([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit rl{200'000, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &rl);
        shell::ScriptedPrompter p;
        Karbantartas kk{g, p, fs::current_path(), {}};
        bool ok = Mentest(kk, disk).mentes(place);
        return !ok && p.shown.back().text.find("a korábbi mentés nem változott") != std::string::npos;
    });
    EXPECT_EQ(swap::test::wait_for(pid), 0);
    EXPECT_EQ(at(), before);
    // Every group restores from the place.
    prompter.answers = {true, true, true, true};
    ASSERT_TRUE(Mentestv(k(), keys).visszatoltes(place)) << prompter.shown.back().text;
    EXPECT_EQ(prompter.shown.back().text, "A visszatöltés befejeződött!");
}

}  // namespace

// ---- the windows ----

#include <QLineEdit>
#include <QPushButton>

#include "masterdata/mentest_view.h"
#include "shell/tests/widgettest.h"

namespace {

TEST_F(MasterBackup, WindowsBackUpAndRestore) {
    shell::testing::app();
    shell::globals() = g;
    auto was = mappavalaszto();
    mappavalaszto() = [this](QWidget*, const QString&, const fs::path&) { return place; };
    {
        mentest f(disk, &prompter);
        shell::testing::show_active(f);
        f.hely().valaszt->click();
        f.mentes_gomb()->click();
        EXPECT_EQ(prompter.shown.back().text, "A mentés befejeződött!");
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    {
        mentestv f(&prompter, nullptr, keys);
        shell::testing::show_active(f);
        f.hely().valaszt->click();
        prompter.answers = {true, true, true, true};
        f.visszatoltes()->click();
        EXPECT_EQ(prompter.shown.back().text, "A visszatöltés befejeződött!");
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    mappavalaszto() = was;
}

}  // namespace
