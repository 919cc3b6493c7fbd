// Backup and restore of a client's books: one disk and many (slices of a table over disks of a
// fixed size), the edges of the slicing, the same disk put in twice, hostile catalogues and
// backup folders, the client and opening amounts of the restore, and runs that are killed.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <random>

#include "bovito_fixture.h"
#include "masterdata/mentes.h"
#include "masterdata/mentest.h"
#include "platform/swap/tests/child.h"

using namespace vexo;
using namespace vexo::masterdata;
using namespace vexo::masterdata::testing;
using table::Cursor;
using table::OpenMode;

namespace {

int64_t used(const fs::path& dir) {
    int64_t n = 0;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(dir, ec))
        if (e.is_regular_file(ec)) n += int64_t(e.file_size(ec));
    return n;
}

// Disks of fixed sizes behind one place: the place holds what the disk in the drive holds; a
// disk change puts the next one in (or, `unchanged` times, leaves the same one in).
class Lemezek : public shell::Adathordozo {
public:
    Lemezek(fs::path place, std::vector<int64_t> sizes) : place_(std::move(place)), sizes_(std::move(sizes)) {
        fs::create_directories(place_);
        store_ = place_.string() + "-lemezek";
        fs::create_directories(store_);
    }
    int64_t szabad(const fs::path&) override { return in_ ? sizes_[size_t(disk_)] - used(place_) : -1; }
    void lemezcsere(const fs::path&) override {
        if (unchanged > 0) {
            --unchanged;
            return;
        }
        put_in(disk_ + 1);
    }
    // Takes the disk in the drive out and puts disk n (from 0) in.
    void put_in(int n) {
        fs::path out = store_ / std::to_string(disk_);
        fs::remove_all(out);
        fs::rename(place_, out);
        fs::path in = store_ / std::to_string(n);
        if (fs::exists(in)) fs::rename(in, place_);
        else fs::create_directories(place_);
        disk_ = n;
    }
    int disk() const { return disk_; }
    // The files of disk n's backup folder.
    std::vector<std::string> files(int n, const std::string& folder) {
        fs::path d = (n == disk_ ? place_ : store_ / std::to_string(n)) / folder;
        std::vector<std::string> out;
        std::error_code ec;
        for (auto& e : fs::directory_iterator(d, ec)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    int unchanged = 0;
    bool in_ = true;

private:
    fs::path place_, store_;
    std::vector<int64_t> sizes_;
    int disk_ = 0;
};

struct Backup : ::testing::Test {
    DataFolder folder;
    shell::Globals g;
    shell::ScriptedPrompter prompter;
    fs::path place;

    void SetUp() override {
        books_globals(g, "ABCD", 2014, "Alfa Kft.");
        ugyfel("ABCD", "Alfa Kft.", 2014);
        place = folder.root / "hely";
        fs::create_directories("ABCD2014");
    }
    Karbantartas k() { return Karbantartas{g, prompter, fs::current_path(), {}}; }

    // A table of the books: `n` records of a wide text field, every tenth deleted.
    void table_of(const std::string& name, int n, int width = 200) {
        std::string path = "ABCD2014/" + name;
        ASSERT_TRUE(table::create_table(path, {{"bizszam", 'C', 10}, {"szoveg", 'C', width}}).ok());
        auto c = Cursor::open(path, OpenMode::Exclusive);
        for (int i = 1; i <= n; ++i) {
            ASSERT_TRUE(c->append({{"bizszam", Value("B" + std::to_string(i))}, {"szoveg", Value("tétel")}}).ok());
            if (i % 10 == 0) { ASSERT_TRUE(c->delete_record().ok()); }
        }
    }
    // Every record of a table with its deleted mark.
    std::vector<std::string> records(const std::string& path) {
        std::vector<std::string> out;
        auto c = Cursor::open(path, OpenMode::ReadOnly);
        if (!c) return {"?"};
        c->set_show_deleted(true);
        (void)minden(*c, [&]() -> Status {
            out.push_back((c->deleted() ? "*" : "") + shell::field_text(*c, "bizszam"));
            return {};
        });
        return out;
    }
    MentesAdat adat() { return MentesAdat{"ABCD", 2014, place}; }
    bool restore(Lemezek& m, size_t row = 0, const std::deque<bool>& answers = {}) {
        prompter.answers = answers;
        Visszatoltes v(k(), m);
        if (!v.megnyit() || !v.kereses(place)) return false;
        return v.visszatoltes(row);
    }
};

TEST(BackupPlace, InsideTheDataFolderComparesWholeNames) {
    struct Case {
        const char* place;
        bool inside;
    };
    for (Case c : {Case{"/x/data", true}, {"/x/data/", true}, {"/x/data/mentes", true}, {"/x/data/../data/m", true},
                   {"/x/data2", false}, {"/x/dat", false}, {"/x", false}, {"/y/data", false}})
        EXPECT_EQ(adatmappan_belul(c.place, "/x/data"), c.inside) << c.place;
}

TEST_F(Backup, BooksSmallerThanTheDiskRoundTrip) {
    table_of("vexo.dbf", 50);
    table_of("partner.dbf", 5);
    Lemezek m(place, {50'000'000});
    Mentes b(k(), m);
    ASSERT_TRUE(b.mentes(adat()));
    EXPECT_EQ(prompter.shown.back().text, "A mentés befejeződött!");
    auto rows = katalogus(place);
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0].diskno, 1);
    EXPECT_FALSE((*rows)[0].kovdisk);
    EXPECT_EQ((*rows)[0].nev, "Alfa Kft.");
    EXPECT_EQ(m.files(0, "ABCD2014"), (std::vector<std::string>{"partner.dbf", "vexo.dbf"}));
    auto before = records("ABCD2014/vexo.dbf");
    // Something changes; the restore brings the backup back, rebuilt to the dictionary.
    add("ABCD2014/vexo.dbf", {{"bizszam", Value("UTANA")}});
    std::ofstream("ABCD2014/jegyzet.txt") << "a backup does not have it";
    ASSERT_TRUE(restore(m, 0, {true}));
    EXPECT_EQ(records("ABCD2014/vexo.dbf"), before);
    EXPECT_FALSE(fs::exists("ABCD2014/jegyzet.txt"));
    EXPECT_TRUE(exists_nocase("ABCD2014/szamlak.dbf"));  // made by the rebuild
    EXPECT_EQ(tag_names("ABCD2014/partner.dbf"), (std::vector<std::string>{"partazon", "partnev"}));
    EXPECT_EQ(shell::folder_version("ABCD2014").value_or(""), "V22.10");
    EXPECT_FALSE(work_folders_left());
}

TEST_F(Backup, ATableLargerThanADiskSpreadsInSlices) {
    table_of("vexo.dbf", 3000);  // about 640 kB
    table_of("partner.dbf", 3);
    Lemezek m(place, {300'000, 300'000, 300'000, 300'000});
    Mentes b(k(), m);
    prompter.answers = {true};  // spread over several disks
    ASSERT_TRUE(b.mentes(adat()));
    EXPECT_EQ(m.disk(), 2);  // three disks
    // Disk 1 holds the small table and the first slice; each later disk begins with the next.
    EXPECT_EQ(m.files(0, "ABCD2014"), (std::vector<std::string>{"partner.dbf", "vexo.dbf"}));
    EXPECT_EQ(m.files(1, "ABCD2014"), (std::vector<std::string>{"vexo.dbf"}));
    auto last = katalogus(place);
    ASSERT_EQ(last->size(), 1u);
    EXPECT_EQ((*last)[0].diskno, 3);
    EXPECT_FALSE((*last)[0].kovdisk);
    // The second disk's row is no place to start from.
    m.put_in(1);
    {
        Visszatoltes v(k(), m);
        ASSERT_TRUE(v.megnyit() && v.kereses(place));
        EXPECT_FALSE(v.visszatoltes(0));
        EXPECT_NE(prompter.shown.back().text.find("2. részlete"), std::string::npos);
        // A second restore meanwhile is refused: one at a time.
        Visszatoltes other(k(), m);
        EXPECT_FALSE(other.megnyit());
    }
    // From the first disk: every record back in its order, the deleted ones marked.
    auto before = records("ABCD2014/vexo.dbf");
    fs::remove_all("ABCD2014");
    m.put_in(0);
    prompter.choices = {0, 0};  // the second and the third disk are in
    ASSERT_TRUE(restore(m, 0, {true})) << prompter.shown.back().text;
    EXPECT_EQ(records("ABCD2014/vexo.dbf"), before);
}

TEST_F(Backup, OnlyTheHeaderLeftOrAnEmptyTableThatDoesNotFit) {
    table_of("partner.dbf", 400, 100);
    table_of("szamlak.dbf", 0);
    table_of("vexo.dbf", 30);
    std::error_code ec;
    // After the first table about 100 bytes are left on disk 1 beyond the 20000 kept free.
    int64_t first = int64_t(fs::file_size("ABCD2014/partner.dbf", ec)) + 40;
    Lemezek m(place, {20000 + first + 100, 5'000'000});
    Mentes b(k(), m);
    prompter.answers = {true};
    ASSERT_TRUE(b.mentes(adat()));
    EXPECT_EQ(m.files(0, "ABCD2014"), (std::vector<std::string>{"partner.dbf"}));
    EXPECT_EQ(m.files(1, "ABCD2014"), (std::vector<std::string>{"vexo.dbf"}));  // the empty table nowhere
    auto before = records("ABCD2014/vexo.dbf");
    fs::remove_all("ABCD2014");
    m.put_in(0);
    prompter.choices = {0};
    ASSERT_TRUE(restore(m, 0, {true}));
    EXPECT_EQ(records("ABCD2014/vexo.dbf"), before);
    EXPECT_TRUE(exists_nocase("ABCD2014/szamlak.dbf"));  // made again, empty, from the dictionary
    EXPECT_TRUE(records("ABCD2014/szamlak.dbf").empty());
}

TEST_F(Backup, TheSameDiskAgainIsRefusedNotErased) {
    table_of("vexo.dbf", 3000);
    Lemezek m(place, {400'000, 400'000});
    m.unchanged = 1;  // the user says the next disk is in, but it is the first one
    Mentes b(k(), m);
    prompter.answers = {true};
    prompter.choices = {0};  // "Ismét", the second disk now in
    ASSERT_TRUE(b.mentes(adat()));
    bool refused = false;
    for (auto& s : prompter.shown) refused = refused || s.text.find("már ennek a mentésnek egy része") != std::string::npos;
    EXPECT_TRUE(refused);
    EXPECT_EQ(m.files(0, "ABCD2014"), (std::vector<std::string>{"vexo.dbf"}));  // the first part kept
    fs::remove_all("ABCD2014");
    m.put_in(0);
    prompter.choices = {0};
    ASSERT_TRUE(restore(m, 0, {true}));
    EXPECT_EQ(records("ABCD2014/vexo.dbf").size(), 3000u);
}

TEST_F(Backup, RefusalsBeforeAnything) {
    Lemezek m(place, {50'000'000});
    Mentes b(k(), m);
    EXPECT_FALSE(b.mentes(MentesAdat{"ABCD", 2014, fs::current_path() / "mentes"}));
    EXPECT_EQ(prompter.shown.back().text, "A mentés helye nem lehet a program könyvtára! Válasszon másik könyvtárat!");
    // The client and year without books are named, with the years that have them.
    EXPECT_FALSE(b.mentes(MentesAdat{"ABCD", 2013, place}));
    EXPECT_EQ(prompter.shown.back().text,
              "Nem találom a megadott könyvelést!\nAlfa Kft. (ABCD) 2013. évi könyvelése nincs meg. Könyvelt éve: 2014.");
    fs::create_directories("ABCD2011");
    EXPECT_FALSE(b.mentes(MentesAdat{"ABCD", 2026, place}));
    EXPECT_EQ(prompter.shown.back().text,
              "Nem találom a megadott könyvelést!\nAlfa Kft. (ABCD) 2026. évi könyvelése nincs meg. Könyvelt évei: 2011, 2014.");
    fs::remove_all("ABCD2011");
    EXPECT_FALSE(b.mentes(MentesAdat{"../X", 2014, place}));
    EXPECT_EQ(prompter.shown.back().text, "Nem találom a megadott könyvelést!");
    m.in_ = false;
    EXPECT_FALSE(b.mentes(adat()));
    EXPECT_EQ(prompter.shown.back().text, "A lemez hibás, vagy nem rakott be lemezt!");
    m.in_ = true;
    table_of("vexo.dbf", 3);
    swap::test::Holder other([] { return Cursor::open("ABCD2014/vexo.dbf", OpenMode::Shared); });
    ASSERT_TRUE(other.ok);
    EXPECT_FALSE(b.mentes(adat()));
    EXPECT_NE(prompter.shown.back().text.find("ABCD2014/vexo.dbf"), std::string::npos);
    EXPECT_FALSE(katalogus(place).ok());
}

TEST_F(Backup, HostileCataloguesAndBackupFoldersChangeNothing) {
    table_of("vexo.dbf", 3);
    Lemezek m(place, {50'000'000});
    ASSERT_TRUE(Mentes(k(), m).mentes(adat()));
    // Rows that would name another folder.
    {
        auto c = Cursor::open((place / kKatalogus).string(), OpenMode::Exclusive);
        for (const char* id : {"../X", " AB", "ab", "A/B"})
            ASSERT_TRUE(c->append({{"azonosito", Value(id)}, {"nev", Value("Rossz")}, {"diskno", Value(Decimal(1))},
                                   {"konyvev", Value("2014")}}).ok());
        ASSERT_TRUE(c->append({{"azonosito", Value("ABCD")}, {"nev", Value("Rossz év")}, {"konyvev", Value("14/.")}}).ok());
    }
    for (size_t row = 1; row <= 5; ++row) {
        prompter.shown.clear();
        EXPECT_FALSE(restore(m, row, {true, true, true}));
        ASSERT_FALSE(prompter.shown.empty());
        EXPECT_NE(prompter.shown.back().text.find("hibás"), std::string::npos) << row;
    }
    EXPECT_FALSE(fs::exists(folder.root / "X"));
    // A link and a folder in the backup folder are not taken; nothing outside changes.
    fs::path outside = folder.root / "kint.dbf";
    ASSERT_TRUE(table::create_table(outside.string(), {{"bizszam", 'C', 10}}).ok());
    auto outside_size = fs::file_size(outside);
    fs::create_symlink(outside, place / "ABCD2014" / "link.dbf");
    fs::create_directories(place / "ABCD2014" / "mappa.dbf");
    std::ofstream(place / "ABCD2014" / "a b.dbf") << "not a plain name";
    ASSERT_TRUE(restore(m, 0, {true}));
    EXPECT_FALSE(fs::exists("ABCD2014/link.dbf"));
    EXPECT_FALSE(fs::exists("ABCD2014/mappa.dbf"));
    EXPECT_FALSE(fs::exists("ABCD2014/a b.dbf"));
    EXPECT_EQ(fs::file_size(outside), outside_size);
    EXPECT_EQ(records("ABCD2014/vexo.dbf").size(), 3u);
}

TEST_F(Backup, AnUnknownClientIsAskedForAndAddedWithTheBooks) {
    table_of("vexo.dbf", 3);
    Lemezek m(place, {50'000'000});
    ASSERT_TRUE(Mentes(k(), m).mentes(adat()));
    {
        auto c = Cursor::open((place / kKatalogus).string(), OpenMode::Exclusive);
        ASSERT_TRUE(c->go_top().ok());
        ASSERT_TRUE(c->replace({{"azonosito", Value("WXYZ")}, {"nev", Value("Új Ügyfél Bt.")}}).ok());
    }
    fs::rename(place / "ABCD2014", place / "WXYZ2014");
    EXPECT_FALSE(restore(m, 0, {false}));
    EXPECT_EQ(prompter.shown.back().text, "Új Ügyfél Bt. nem szerepel az ügyfél törzsben. Felvegyem?");
    EXPECT_FALSE(fs::exists("WXYZ2014"));
    EXPECT_EQ(values("vallalk.dbf", "azonosito"), (std::vector<std::string>{"ABCD"}));
    ASSERT_TRUE(restore(m, 0, {true}));
    EXPECT_EQ(values("vallalk.dbf", "azonosito"), (std::vector<std::string>{"ABCD", "WXYZ"}));
    EXPECT_EQ(values("vallalk.dbf", "afas"), (std::vector<std::string>{"F", "T"}));
    EXPECT_EQ(records("WXYZ2014/vexo.dbf").size(), 3u);
}

TEST_F(Backup, OpeningAmountsGoIntoANewCashDeskTableAndAMissingBankIsSaid) {
    table_of("vexo.dbf", 3);
    ASSERT_TRUE(table::create_table("ABCD2014/nyito.dbf", {{"penzbev", 'N', 14}, {"bankbev", 'N', 14}}).ok());
    add("ABCD2014/nyito.dbf", {{"penzbev", Value(Decimal(12000))}, {"bankbev", Value(Decimal(34000))}});
    Lemezek m(place, {50'000'000});
    ASSERT_TRUE(Mentes(k(), m).mentes(adat()));
    fs::remove_all("ABCD2014");
    ASSERT_TRUE(restore(m));
    EXPECT_EQ(values("ABCD2014/pb.dbf", "nyito"), (std::vector<std::string>{"12000"}));
    bool said = false;
    for (auto& s : prompter.shown) said = said || s.text.find("A bank nyitó összege (34000 Ft)") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(Backup, AnOldCatalogueRowWithoutDiskNumbersRestoresAsOneDisk) {
    table_of("vexo.dbf", 4);
    Lemezek m(place, {50'000'000});
    ASSERT_TRUE(Mentes(k(), m).mentes(adat()));
    fs::remove(place / kKatalogus);
    ASSERT_TRUE(table::create_table((place / kKatalogus).string(),
                                    {{"azonosito", 'C', 4}, {"nev", 'C', 25}, {"konyvev", 'C', 4}, {"datum", 'T'}}).ok());
    {
        auto c = Cursor::open((place / kKatalogus).string(), OpenMode::Exclusive);
        ASSERT_TRUE(c->append({{"azonosito", Value("ABCD")}, {"nev", Value("Alfa Kft.")}, {"konyvev", Value("2014")}}).ok());
    }
    fs::remove_all("ABCD2014");
    ASSERT_TRUE(restore(m));
    EXPECT_EQ(records("ABCD2014/vexo.dbf").size(), 4u);
}

// What a backup place holds for the books, read as the restore reads it: "" when the catalogue
// has no whole backup of them; else the record counts of the backed-up tables.
std::string backup_at(const fs::path& place) {
    auto rows = katalogus(place);
    if (!rows) return "";
    bool whole = false;
    for (auto& r : *rows) whole = whole || (r.azonosito == "ABCD" && r.konyvev == "2014" && r.diskno == 1 && !r.kovdisk);
    if (!whole) return "";
    std::string out;
    for (const char* t : {"vexo.dbf", "partner.dbf"}) {
        auto c = Cursor::open((place / "ABCD2014" / t).string(), OpenMode::ReadOnly);
        out += std::string(t) + "=" + (c ? std::to_string(c->record_count()) : "?") + " ";
    }
    return out;
}

// A backup killed while it rewrites a disk leaves the earlier backup there, whole; a restore
// killed while it puts the books in place leaves them whole after the next opening.
TEST_F(Backup, KilledRunsLeaveNothingHalfTrusted) {
    table_of("vexo.dbf", 40);
    table_of("partner.dbf", 4);
    Lemezek m(place, {50'000'000});
    ASSERT_TRUE(Mentes(k(), m).mentes(adat()));
    const std::string earlier = backup_at(place);
    add("ABCD2014/vexo.dbf", {{"bizszam", Value("KOZBEN")}});
    pid_t pid = swap::test::spawn([&] {
        Karbantartas kk = k();
        kk.wait = [](const std::string& w) {
            if (w == "vexo.dbf mentése") ::kill(::getpid(), SIGKILL);
        };
        prompter.answers = {true};
        return Mentes(kk, m).mentes(adat());
    });
    EXPECT_EQ(swap::test::wait_for(pid), -1);
    EXPECT_NE(earlier, "");
    EXPECT_EQ(backup_at(place), earlier);
    prompter.answers = {true};
    ASSERT_TRUE(Mentes(k(), m).mentes(adat()));
    auto before = records("ABCD2014/vexo.dbf");
    add("ABCD2014/vexo.dbf", {{"bizszam", Value("UTANA")}});
    for (size_t at : {0, 6}) {
        int code = swap::test::run_killed_at(at, [&] { return restore(m, 0, {true}); });
        ASSERT_EQ(code, -1);
        shell::note_unfinished_swaps(prompter);
        EXPECT_EQ(records("ABCD2014/vexo.dbf"), before);
        EXPECT_FALSE(work_folders_left());
        add("ABCD2014/vexo.dbf", {{"bizszam", Value("UTANA")}});
    }
}

// A backup over an earlier one at the same place, killed at every step of putting it in place
// and at random moments while it copies: the place holds the earlier backup or the new one,
// whole, never neither; and the next backup and a restore work.
TEST_F(Backup, KilledOverAnEarlierBackupLeavesTheOldOrTheNewNeverNeither) {
    table_of("vexo.dbf", 6000);
    table_of("partner.dbf", 50);
    Lemezek m(place, {500'000'000});
    ASSERT_TRUE(Mentes(k(), m).mentes(adat()));
    std::mt19937 rng(1);
    const int loops = swap::test::kill_loops(50);
    int old_kept = 0, new_kept = 0;
    for (int i = 0; i < loops; ++i) {
        const std::string before = backup_at(place);
        ASSERT_NE(before, "") << "run " << i;
        add("ABCD2014/vexo.dbf", {{"bizszam", Value("UJ" + std::to_string(i))}});
        add("ABCD2014/partner.dbf", {{"bizszam", Value("UJ" + std::to_string(i))}});
        auto backup = [&] {
            prompter.answers = {true};  // "Könyvtár létezik! Tartalma felülírható?"
            return Mentes(k(), m).mentes(adat());
        };
        int code = i % 3 == 0 ? swap::test::run_killed_at(size_t(i / 3 % 12), backup)
                              : swap::test::run_killed_after(long(rng() % 60000), backup);
        const std::string after = backup_at(place);
        ASSERT_NE(after, "") << "run " << i << " (exit " << code << "): no backup left at the place";
        if (after == before) ++old_kept;
        else ++new_kept;
        if (code == 0) {
            ASSERT_NE(after, before) << "a finished backup must be the new one";
        }
    }
    EXPECT_GT(old_kept, 0);
    std::printf("[ kill loop ] %d runs: %d kept the earlier backup, %d the new one\n", loops, old_kept, new_kept);
    // Once more, whole, and back.
    prompter.answers = {true};
    ASSERT_TRUE(Mentes(k(), m).mentes(adat()));
    auto before = records("ABCD2014/vexo.dbf");
    fs::remove_all("ABCD2014");
    ASSERT_TRUE(restore(m, 0, {true})) << prompter.shown.back().text;
    EXPECT_EQ(records("ABCD2014/vexo.dbf"), before);
}

// Out of room over an earlier backup: a split backup that cannot go on (the place is one
// folder, the "next disk" the same one) and a disk that fills while it is written both leave
// the earlier backup as it was, and say so.
TEST_F(Backup, NoRoomOverAnEarlierBackupKeepsItAndSaysSo) {
    table_of("vexo.dbf", 1000);  // about 210 kB
    Lemezek m(place, {600'000});
    ASSERT_TRUE(Mentes(k(), m).mentes(adat()));
    const std::string before = backup_at(place);
    const auto old_records = records((place / "ABCD2014" / "vexo.dbf").string());
    fs::remove("ABCD2014/vexo.dbf");
    table_of("vexo.dbf", 2000);  // now twice as large: no longer fits beside the earlier one
    // Split, overwrite (asked, its default being Nem); the same disk again: cancel.
    m.unchanged = 1000;
    prompter.answers = {true, true};
    prompter.choices.clear();
    EXPECT_FALSE(Mentes(k(), m).mentes(adat()));
    EXPECT_NE(prompter.shown.back().text.find("korábbi mentés változatlanul megmaradt"), std::string::npos)
        << prompter.shown.back().text;
    EXPECT_EQ(backup_at(place), before);
    EXPECT_EQ(records((place / "ABCD2014" / "vexo.dbf").string()), old_records);
    // A write that fails on a single disk (the file size limit stands for a full disk).
    m.unchanged = 0;
    Lemezek big(place, {500'000'000});
    pid_t pid = swap::test::spawn([&] {
        // Writes past 100 kB fail as on a full disk.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit rl{100'000, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &rl);
        prompter.answers = {true};
        return Mentes(k(), big).mentes(adat());
    });
    EXPECT_EQ(swap::test::wait_for(pid), 1);
    EXPECT_EQ(backup_at(place), before);
    EXPECT_EQ(records((place / "ABCD2014" / "vexo.dbf").string()), old_records);
    // And restored from there, the earlier books come back.
    fs::remove_all("ABCD2014");
    ASSERT_TRUE(restore(big, 0, {true})) << prompter.shown.back().text;
    EXPECT_EQ(records("ABCD2014/vexo.dbf"), old_records);
}

// A place on a small disk of its own, filled up to a few bytes: whatever step runs out of room
// (a table's copy, the catalogue, the disk's marker), the user is told that the disk is full,
// with the place's own file named, never a work folder or the data folder; the earlier backup
// stays whole.
TEST_F(Backup, AFullPlaceSaysTheDiskIsFullAndNamesThePlacesOwnFile) {
    table_of("vexo.dbf", 300);  // about 65 kB
    table_of("partner.dbf", 5);
    constexpr int kNoMount = 77;
    fs::create_directories(place);
    for (long left : {0L, 4096L, 12000L, 40000L}) {
        pid_t pid = swap::test::spawn([&] {
            std::setvbuf(stdout, nullptr, _IONBF, 0);  // the child ends with _exit
            if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("tmpfs", place.c_str(), "tmpfs", 0, "size=512k") != 0)
                ::_exit(kNoMount);
            shell::MappaHordozo m;
            prompter.answers = {true};
            if (!Mentes(k(), m).mentes(adat())) {
                std::printf("the first backup failed: %s\n", prompter.shown.back().text.c_str());
                return false;
            }
            const std::string before = backup_at(place);
            // The filler leaves `left` bytes free (to the file system's block).
            {
                std::ofstream fill(place / "tele.bin", std::ios::binary);
                const std::string block(512, 'x');
                while (m.szabad(place) > left && fill.write(block.data(), long(block.size()))) fill.flush();
            }
            add("ABCD2014/vexo.dbf", {{"bizszam", Value("UJ")}});
            prompter.shown.clear();
            prompter.answers = {true, true};  // split over disks; overwrite
            const bool done = Mentes(k(), m).mentes(adat());
            bool ok = !done;
            bool full = false;
            for (const auto& sh : prompter.shown) {
                if (sh.ikon != shell::Ikon::Hiba) continue;
                std::printf("[ %ld bytes left ] %s\n", left, sh.text.c_str());
                const bool work = sh.text.find(swap::kWorkPrefix) != std::string::npos ||
                                  sh.text.find(fs::current_path().string() + "/.") != std::string::npos ||
                                  sh.text.find("/./") != std::string::npos;
                if (work || sh.text.find("A lemezre nem írható") != std::string::npos) ok = false;
                if (sh.text.find("megtelt a lemez") != std::string::npos) {
                    full = true;
                    if (sh.text.find(place.string()) == std::string::npos) ok = false;
                }
            }
            if (!full && prompter.shown.back().text.find("korábbi mentés változatlanul megmaradt") == std::string::npos)
                ok = false;
            if (backup_at(place) != before) {
                std::printf("the earlier backup changed\n");
                ok = false;
            }
            if (!ok)
                for (const auto& sh : prompter.shown) std::printf("[ %ld bytes left, shown ] %s\n", left, sh.text.c_str());
            return ok;
        });
        int rc = swap::test::wait_for(pid);
        if (rc == kNoMount) GTEST_SKIP() << "no right to mount a small file system here";
        EXPECT_EQ(rc, 0) << left << " bytes left";
    }
}

// A file system that tells no size (statvfs gives 0 blocks, as /proc does here and some network
// and FUSE file systems do) has room unknown: the backup does not call it full.
TEST_F(Backup, APlaceThatTellsNoSizeIsNotFull) {
    struct statvfs sv {};
    if (::statvfs("/proc", &sv) != 0 || sv.f_blocks != 0) GTEST_SKIP() << "/proc tells its size here";
    shell::MappaHordozo m;
    EXPECT_EQ(m.szabad("/proc"), shell::kHelyIsmeretlen);
    struct Meretlen : shell::Adathordozo {
        int64_t szabad(const fs::path&) override { return shell::kHelyIsmeretlen; }
    } meretlen;
    table_of("vexo.dbf", 50);
    fs::create_directories(place);
    ASSERT_TRUE(Mentes(k(), meretlen).mentes(adat())) << prompter.shown.back().text;
    for (const auto& sh : prompter.shown) EXPECT_EQ(sh.text.find("Nincs elég hely"), std::string::npos) << sh.text;
    EXPECT_EQ(prompter.shown.back().text, "A mentés befejeződött!");
    // The master data backup as well.
    prompter.shown.clear();
    const fs::path torzsek = folder.root / "torzshely";
    fs::create_directories(torzsek);
    ASSERT_TRUE(Mentest(k(), meretlen).mentes(torzsek)) << prompter.shown.back().text;
    for (const auto& sh : prompter.shown) EXPECT_EQ(sh.text.find("Nincs elég hely"), std::string::npos) << sh.text;
}

}  // namespace

// ---- the windows ----

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

#include "masterdata/mentes_view.h"
#include "shell/tests/widgettest.h"

namespace {

// The disk-space boxes are read as the user reads amounts: the thousands set off.
TEST(BackupSizes, ShownWithTheThousandsSetOff) {
    EXPECT_EQ(bajtok(65663332352), QStringLiteral("65 663 332 352 bájt"));
    EXPECT_EQ(bajtok(999), QStringLiteral("999 bájt"));
    EXPECT_EQ(bajtok(1000), QStringLiteral("1 000 bájt"));
    EXPECT_EQ(bajtok(0), QStringLiteral("0 bájt"));
}

TEST_F(Backup, WindowsBackUpAndRestore) {
    shell::testing::app();
    shell::globals() = g;
    table_of("vexo.dbf", 5);
    auto was = mappavalaszto();
    mappavalaszto() = [this](QWidget*, const QString&, const fs::path&) { return place; };
    Lemezek m(place, {50'000'000});
    {
        mentes f(m, &prompter);
        shell::testing::show_active(f);
        EXPECT_EQ(f.ugyfel()->currentText(), QStringLiteral("Alfa Kft."));
        f.ev()->setValue(2014);
        f.hely().valaszt->click();
        EXPECT_EQ(hely_of(f.hely()), place);
        f.mentes_gomb()->click();
        EXPECT_EQ(prompter.shown.back().text, "A mentés befejeződött!");
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_NE(f.szukseges()->text(), QStringLiteral("0 bájt"));
        EXPECT_TRUE(f.szukseges()->text().endsWith(QStringLiteral(" bájt")));
    }
    {
        mentesv f(m, &prompter);
        ASSERT_TRUE(f.kesz());
        shell::testing::show_active(f);
        EXPECT_FALSE(f.visszatoltes()->isEnabled());
        f.hely().valaszt->click();
        f.kereses()->click();
        ASSERT_EQ(f.lista()->topLevelItemCount(), 1);
        EXPECT_EQ(f.lista()->topLevelItem(0)->text(1), QStringLiteral("2014"));
        EXPECT_TRUE(f.visszatoltes()->isEnabled());
        prompter.answers = {true};
        f.visszatoltes()->click();
        EXPECT_EQ(prompter.shown.back().text, "A visszatöltés befejeződött!");
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    mappavalaszto() = was;
}

}  // namespace
