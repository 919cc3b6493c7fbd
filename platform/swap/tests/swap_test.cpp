// The all-or-nothing swap: the new set whole or the old one, whatever happens half-way.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "child.h"
#include "platform/core/tests/powercut.h"
#include "platform/core/tests/syscallkill.h"
#include "platform/swap/swap.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"

namespace vexo::swap {
namespace {

namespace fs = std::filesystem;
using table::Cursor;
using table::OpenMode;

const bool kShortWait = (table::set_lock_wait_ms(100), true);

struct Root {
    fs::path dir;
    bool owned = true;
    Root() {
        char tmpl[] = "/tmp/ledvora-swap-XXXXXX";
        dir = ::mkdtemp(tmpl);
        fs::create_directories(dir / "ABCD2014");
    }
    // A root folder someone else owns (the power-cut disk's), as it is.
    explicit Root(const std::string& at) : dir(at), owned(false) {}
    ~Root() {
        if (owned) fs::remove_all(dir);
    }
    std::string operator/(const std::string& rel) const { return (dir / rel).string(); }
};

// A table of one text column holding `value` in `n` records; with a memo column when `memo`.
void make(const std::string& path, const std::string& value, int n = 3, bool memo = false) {
    std::vector<table::FieldDef> defs{{"nev", 'C', 20}};
    if (memo) defs.push_back({"megj", 'M'});
    table::CreateOptions o;
    o.overwrite = true;
    ASSERT_TRUE(table::create_table(path, defs, o).ok());
    auto c = Cursor::open(path, OpenMode::Exclusive);
    ASSERT_TRUE(c.ok());
    for (int i = 0; i < n; ++i) {
        table::FieldValues v{{"nev", Value(value)}};
        if (memo) v.push_back({"megj", Value(value + " megjegyzés")});
        ASSERT_TRUE(c->append(v).ok());
    }
}

// The value of the first record, "" when the table cannot be read; "-" when it is missing.
std::string first_value(const std::string& path) {
    if (!fs::exists(path)) return "-";
    auto c = Cursor::open(path, OpenMode::ReadOnly);
    if (!c || !c->go_top().ok() || c->eof()) return "";
    auto v = c->get("nev");
    std::string s = v && v->is_text() ? v->text() : "";
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

bool work_folders_left(const fs::path& root) {
    for (auto& e : fs::directory_iterator(root))
        if (e.path().filename().string().rfind(kWorkPrefix, 0) == 0) return true;
    return false;
}

// Three tables replaced by new ones, one of them with a memo, a tag on one of the new ones, and
// a table removed: the plan every test below carries out in some way, staged in `s`.
bool stage_three(FileSwap& s, const Root& r) {
    if (!s.hold({r / "ABCD2014/a.dbf", r / "ABCD2014/b.dbf", r / "ABCD2014/c.dbf", r / "ABCD2014/regi.dbf"}).ok()) return false;
    for (const char* t : {"ABCD2014/a.dbf", "ABCD2014/b.dbf", "ABCD2014/c.dbf"}) {
        auto p = s.staged(r / t);
        if (!p) return false;
        make(*p, "uj", 2, std::string(t) == "ABCD2014/b.dbf");
        if (!s.put_table(r / t).ok()) return false;
    }
    {
        auto c = Cursor::open(*s.staged(r / "ABCD2014/a.dbf"), OpenMode::Exclusive);
        if (!c || !c->create_tag({"nev", "nev"}).ok()) return false;
    }
    return s.remove_table(r / "ABCD2014/regi.dbf").ok();
}

bool three_tables(const Root& r, bool do_commit = true) {
    auto s = FileSwap::begin(r.dir);
    return s && stage_three(*s, r) && (!do_commit || s->commit().ok());
}

void old_set(const Root& r) {
    make(r / "ABCD2014/a.dbf", "regi");
    make(r / "ABCD2014/b.dbf", "regi", 3, true);
    make(r / "ABCD2014/c.dbf", "regi");
    make(r / "ABCD2014/regi.dbf", "regi");
    std::ofstream(r / "ABCD2014/a.cdx") << "FoxPro index";
}

// The set is the old one whole or the new one whole; which one.
std::string whole_set(const Root& r) {
    std::string a = first_value(r / "ABCD2014/a.dbf"), b = first_value(r / "ABCD2014/b.dbf"),
                c = first_value(r / "ABCD2014/c.dbf"), gone = first_value(r / "ABCD2014/regi.dbf");
    if (a == "regi" && b == "regi" && c == "regi" && gone == "regi" && fs::exists(r / "ABCD2014/a.cdx")) return "regi";
    if (a == "uj" && b == "uj" && c == "uj" && gone == "-" && !fs::exists(r / "ABCD2014/a.cdx") &&
        !fs::exists(r / "ABCD2014/regi.lvx"))
        return "uj";
    return "vegyes: " + a + " " + b + " " + c + " " + gone;
}

TEST(FileSwap, PutsTheNewSetInPlaceWithMemoAndIndex) {
    Root r;
    old_set(r);
    ASSERT_TRUE(three_tables(r));
    EXPECT_EQ(whole_set(r), "uj");
    EXPECT_FALSE(work_folders_left(r.dir));
    // The memo came with its table; the tag staged with a.dbf is there, the FoxPro index gone.
    auto b = Cursor::open(r / "ABCD2014/b.dbf", OpenMode::ReadOnly);
    ASSERT_TRUE(b.ok());
    ASSERT_TRUE(b->go_top().ok());
    EXPECT_EQ(b->get("megj")->text(), "uj megjegyzés");
    auto a = Cursor::open(r / "ABCD2014/a.dbf", OpenMode::ReadOnly);
    ASSERT_EQ(a->tags().size(), 1u);
    EXPECT_EQ(a->tags()[0].name, "nev");
}

TEST(FileSwap, NotCommittedChangesNothing) {
    Root r;
    old_set(r);
    ASSERT_TRUE(three_tables(r, false));
    EXPECT_EQ(whole_set(r), "regi");
    EXPECT_FALSE(work_folders_left(r.dir));
}

// A failure met on a staged file is told with the data folder's own file, never the work
// folder's, whether the message names the staged place absolutely or from elsewhere.
TEST(FileSwap, AStagedPlaceIsToldAsTheUsersFile) {
    Root r;
    auto s = swap::FileSwap::begin(r.dir);
    ASSERT_TRUE(s.ok()) << s.error().message;
    auto staged = s->staged(r / "ABCD2014/partner.dbf");
    ASSERT_TRUE(staged.ok());
    const std::string root = fs::canonical(r.dir).string();
    const std::string munka = fs::path(*staged).parent_path().parent_path().parent_path().filename().string();
    ASSERT_EQ(munka.rfind(".lvcsere-", 0), 0u) << *staged;
    struct Eset {
        std::string uzenet, latszik;
    } esetek[] = {
        {"A(z) " + *staged + " nem írható: megtelt a lemez", "A(z) " + root + "/ABCD2014/partner.dbf nem írható: megtelt a lemez"},
        {"Nem hozható létre ideiglenes tábla a(z) " + munka + "/uj/ABCD2014 mappában",
         "Nem hozható létre ideiglenes tábla a(z) " + root + "/ABCD2014 mappában"},
        {"(" + root + "/" + munka + "/regi/ABCD2014/pb.dbf)", "(" + root + "/ABCD2014/pb.dbf)"},
        {"semmi köze hozzá", "semmi köze hozzá"},
    };
    for (const Eset& e : esetek) {
        Error hiba = s->for_user(Error(ErrorKind::Io, e.uzenet, 28));
        EXPECT_EQ(hiba.message, e.latszik);
        EXPECT_EQ(hiba.sys_errno, 28);
        // Also once the swap is over, from the data folder alone.
        EXPECT_EQ(swap::for_user(r.dir, Error(ErrorKind::Io, e.uzenet)).message, e.latszik);
    }
}

TEST(FileSwap, HoldsAllOrNoneAndNamesTheTableAnotherProcessHas) {
    Root r;
    old_set(r);
    test::Holder other([&] { return Cursor::open(r / "ABCD2014/c.dbf", OpenMode::Shared); });
    ASSERT_TRUE(other.ok);
    auto s = FileSwap::begin(r.dir);
    ASSERT_TRUE(s.ok());
    auto st = s->hold({r / "ABCD2014/a.dbf", r / "ABCD2014/b.dbf", r / "ABCD2014/c.dbf"});
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().kind, ErrorKind::Locked);
    // Named as the user knows it, never by the path of the data folder ("ABCD2014/c.dbf").
    EXPECT_EQ(st.error().message.rfind("A(z) c.dbf táblát most más is használja", 0), 0u) << st.error().message;
    EXPECT_EQ(st.error().message.find("ABCD2014"), std::string::npos) << st.error().message;
    set_folder_namer([](const std::filesystem::path& f) { return f.filename() == "ABCD2014" ? "az ABCD könyvei" : ""; });
    st = s->hold({r / "ABCD2014/c.dbf"});
    set_folder_namer({});
    EXPECT_EQ(st.error().message.rfind("A(z) c.dbf (az ABCD könyvei) táblát most más is használja", 0), 0u)
        << st.error().message;
    // None of them stays held: another user may open the first two.
    EXPECT_FALSE(s->held(r / "ABCD2014/a.dbf"));
    EXPECT_TRUE(Cursor::open(r / "ABCD2014/a.dbf", OpenMode::Exclusive).ok());
    // The commit holds what it replaces too, and refuses while the other user works.
    auto t = FileSwap::begin(r.dir);
    make(*t->staged(r / "ABCD2014/c.dbf"), "uj");
    ASSERT_TRUE(t->put_table(r / "ABCD2014/c.dbf").ok());
    EXPECT_EQ(t->commit().error().kind, ErrorKind::Locked);
    EXPECT_EQ(whole_set(r), "regi");
}

TEST(FileSwap, HeldTablesAreReadThroughTheHold) {
    Root r;
    old_set(r);
    auto s = FileSwap::begin(r.dir);
    ASSERT_TRUE(s->hold({r / "ABCD2014/b.dbf"}).ok());
    EXPECT_FALSE(Cursor::open(r / "ABCD2014/b.dbf", OpenMode::ReadOnly).ok());  // nobody else reads it
    ASSERT_TRUE(s->stage_copy(r / "ABCD2014/b.dbf", r / "ABCD2014/c.dbf").ok());
    ASSERT_TRUE(s->put_table(r / "ABCD2014/c.dbf").ok());
    ASSERT_TRUE(s->commit().ok());
    EXPECT_EQ(first_value(r / "ABCD2014/c.dbf"), "regi");
    auto c = Cursor::open(r / "ABCD2014/c.dbf", OpenMode::ReadOnly);
    ASSERT_TRUE(c->go_top().ok());
    EXPECT_EQ(c->get("megj")->text(), "regi megjegyzés");  // the memo travelled with the copy
}

TEST(FileSwap, KilledAtAnyStepLeavesTheOldOrTheNewSetAfterRecovery) {
    Root r;
    for (size_t at = 0; at <= 9; ++at) {
        SCOPED_TRACE("killed at step " + std::to_string(at));
        fs::remove_all(r.dir / "ABCD2014");
        fs::create_directories(r.dir / "ABCD2014");
        old_set(r);
        int code = test::run_killed_at(at, [&] { return three_tables(r); });
        if (at <= 6) {
            EXPECT_EQ(code, -1);  // the plan has seven renames: killed before its end
        }
        ASSERT_TRUE(work_folders_left(r.dir) || code == 0);
        auto rec = recover(r.dir);
        ASSERT_TRUE(rec.ok()) << rec.error().message;
        EXPECT_EQ(whole_set(r), "uj");  // the journal was whole: the swap is finished
        EXPECT_FALSE(work_folders_left(r.dir));
    }
}

TEST(FileSwap, KilledWhileStagingLeavesTheOldSet) {
    Root r;
    old_set(r);
    pid_t pid = test::spawn([&] {
        three_tables(r, false);
        auto s = FileSwap::begin(r.dir);
        (void)s->staged(r / "ABCD2014/a.dbf");
        ::kill(::getpid(), SIGKILL);
        return true;
    });
    EXPECT_EQ(test::wait_for(pid), -1);
    ASSERT_TRUE(work_folders_left(r.dir));
    ASSERT_TRUE(recover(r.dir).ok());
    EXPECT_EQ(whole_set(r), "regi");
    EXPECT_FALSE(work_folders_left(r.dir));
}

// A dead run's journal that cannot be finished now (another user has one of its tables open)
// stands over the folder until it can: a run begun meanwhile would be overwritten by it when it
// is finished later. No run begins while a dead run's journal waits: the new one is refused,
// naming why, and what it was to write never stands under the old journal.
TEST(FileSwap, NoRunBeginsOverADeadRunsJournalThatCannotBeFinished) {
    Root r;
    old_set(r);
    ASSERT_EQ(test::run_killed_at(1, [&] { return three_tables(r); }), -1);
    ASSERT_TRUE(work_folders_left(r.dir));
    bool told_done = false;
    {
        test::Holder holder([&] { return Cursor::open(r / "ABCD2014/b.dbf", OpenMode::Shared); });
        ASSERT_TRUE(holder.ok);
        EXPECT_FALSE(recover(r.dir).ok());  // its journal waits for b.dbf
        auto s = FileSwap::begin(r.dir);
        if (s) {
            Status st = s->hold({r / "ABCD2014/a.dbf", r / "ABCD2014/c.dbf"});
            for (const char* t : {"ABCD2014/a.dbf", "ABCD2014/c.dbf"}) {
                if (!st.ok()) break;
                make(*s->staged(r / t), "masodik");
                st = s->put_table(r / t);
            }
            if (st.ok()) st = s->commit();
            told_done = st.ok();
        } else {
            EXPECT_NE(s.error().message.find("félbeszakadt"), std::string::npos) << s.error().message;
        }
    }
    ASSERT_TRUE(recover(r.dir).ok());
    EXPECT_FALSE(work_folders_left(r.dir));
    if (told_done) {
        EXPECT_EQ(first_value(r / "ABCD2014/a.dbf"), "masodik") << "a run told done was overwritten by an older journal";
        EXPECT_EQ(first_value(r / "ABCD2014/c.dbf"), "masodik") << "a run told done was overwritten by an older journal";
    } else {
        EXPECT_EQ(whole_set(r), "uj");  // the dead run, finished
    }
}

TEST(FileSwap, RecoveryLeavesALiveRunAlone) {
    Root r;
    old_set(r);
    auto s = FileSwap::begin(r.dir);
    ASSERT_TRUE(s.ok());
    auto p = s->staged(r / "ABCD2014/a.dbf");
    make(*p, "uj");
    ASSERT_TRUE(recover(r.dir).ok());
    EXPECT_TRUE(fs::exists(*p));  // still the run's
    ASSERT_TRUE(s->put_table(r / "ABCD2014/a.dbf").ok());
    ASSERT_TRUE(s->commit().ok());
    EXPECT_EQ(first_value(r / "ABCD2014/a.dbf"), "uj");
}

TEST(FileSwap, WhatADeadRunLeftOfItsFolderGoesAtTheNextRecovery) {
    Root r;
    auto folder = [&](const std::string& name, std::vector<std::string> files) {
        fs::path w = r.dir / (std::string(kWorkPrefix) + name);
        fs::create_directories(w / "regi");
        fs::create_directories(w / "uj");
        for (auto& f : files) std::ofstream(w / f) << "x";
        return w;
    };
    auto old = [](const fs::path& p) { fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::minutes(2)); };
    // A clean-up after the commit killed half-way: old files left, the lock file already gone
    // (an earlier version removed it in any order) or left unlocked by the death.
    fs::path regi_zar_nelkul = folder("aaaaaa", {"regi/0", "regi/1"});
    fs::path regi_zarral = folder("bbbbbb", {"regi/0", "zar"});
    // A run that died making its folder long ago, and one making it now.
    fs::path zar_uj_regi = r.dir / (std::string(kWorkPrefix) + "cccccc");
    fs::create_directories(zar_uj_regi);
    std::ofstream(zar_uj_regi / "zar.uj") << "";
    old(zar_uj_regi / "zar.uj");
    fs::path zar_uj_friss = r.dir / (std::string(kWorkPrefix) + "dddddd");
    fs::create_directories(zar_uj_friss);
    std::ofstream(zar_uj_friss / "zar.uj") << "";
    // A folder just made: nothing in it yet.
    fs::path ures = r.dir / (std::string(kWorkPrefix) + "eeeeee");
    fs::create_directories(ures);
    // A live run's folder.
    auto el = FileSwap::begin(r.dir);
    ASSERT_TRUE(el.ok());
    make(*el->staged(r / "ABCD2014/a.dbf"), "uj");

    ASSERT_TRUE(recover(r.dir).ok());
    EXPECT_FALSE(fs::exists(regi_zar_nelkul));
    EXPECT_FALSE(fs::exists(regi_zarral));
    EXPECT_FALSE(fs::exists(zar_uj_regi));
    EXPECT_TRUE(fs::exists(zar_uj_friss));
    EXPECT_TRUE(fs::exists(ures));
    ASSERT_TRUE(el->put_table(r / "ABCD2014/a.dbf").ok());
    ASSERT_TRUE(el->commit().ok());
    EXPECT_EQ(first_value(r / "ABCD2014/a.dbf"), "uj");
    // The live run's folder went with its commit, lock file last.
    size_t maradt = 0;
    for (auto& e : fs::directory_iterator(r.dir))
        if (e.path().filename().string().rfind(kWorkPrefix, 0) == 0) ++maradt;
    EXPECT_EQ(maradt, 2u);
}

TEST(FileSwap, ARenameRefusedHalfWayPutsTheOldSetBack) {
    Root r;
    old_set(r);
    std::optional<Result<FileSwap>> s(FileSwap::begin(r.dir));
    FileSwap& sw = **s;
    ASSERT_TRUE(sw.hold({r / "ABCD2014/a.dbf", r / "ABCD2014/b.dbf"}).ok());
    for (const char* t : {"ABCD2014/a.dbf", "ABCD2014/b.dbf", "EFGH2014/a.dbf"}) {
        make(*sw.staged(r / t), "uj");
        ASSERT_TRUE(sw.put_table(r / t).ok());
    }
    // Something in the way of the last folder once the first renames are done.
    testing::set_step_hook([&](size_t step) {
        if (step == 2) std::ofstream(r / "EFGH2014") << "útban";
    });
    auto st = sw.commit();
    testing::set_step_hook({});
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.error().message.find("semmi sem változott"), std::string::npos) << st.error().message;
    s.reset();  // the failed run ends: its holds are released, its work folder goes
    EXPECT_EQ(whole_set(r), "regi");
    EXPECT_FALSE(work_folders_left(r.dir));
}

TEST(FileSwap, JournalPathsHoldWhenTheFolderIsReachedAnotherWay) {
    Root r;
    old_set(r);
    int code = test::run_killed_at(2, [&] { return three_tables(r); });
    ASSERT_EQ(code, -1);
    fs::path other = r.dir.string() + "-masik";
    fs::create_directory_symlink(r.dir, other);
    auto rec = recover(other);
    fs::remove(other);
    ASSERT_TRUE(rec.ok());
    EXPECT_EQ(*rec, 1);
    EXPECT_EQ(whole_set(r), "uj");
}

TEST(FileSwap, RefusesPathsOutsideTheRoot) {
    Root r;
    auto s = FileSwap::begin(r.dir / "ABCD2014");
    ASSERT_TRUE(s.ok());
    for (std::string bad : {r / "masik.dbf", r / "ABCD2014/../masik.dbf", std::string("/etc/passwd")}) {
        EXPECT_FALSE(s->staged(bad).ok()) << bad;
        EXPECT_FALSE(s->put_file(bad).ok()) << bad;
        EXPECT_FALSE(s->hold({bad}).ok()) << bad;
    }
    // A link inside the root that points outside it is outside too.
    fs::create_symlink("/etc", r.dir / "ABCD2014" / "kifele");
    EXPECT_FALSE(s->put_file(r / "ABCD2014/kifele/passwd").ok());
}

TEST(FileSwap, ADamagedTableIsHeldByItsLockAndReplaced) {
    Root r;
    old_set(r);
    std::ofstream(r / "ABCD2014/a.dbf", std::ios::trunc) << "nem tábla";
    auto s = FileSwap::begin(r.dir);
    ASSERT_TRUE(s->hold({r / "ABCD2014/a.dbf"}).ok());
    make(*s->staged(r / "ABCD2014/a.dbf"), "uj");
    ASSERT_TRUE(s->put_table(r / "ABCD2014/a.dbf").ok());
    ASSERT_TRUE(s->commit().ok());
    EXPECT_EQ(first_value(r / "ABCD2014/a.dbf"), "uj");
}

TEST(FileSwap, AFolderReplacedWholeKeepsNothingOfTheOld) {
    Root r;
    old_set(r);
    std::ofstream(r / "ABCD2014/jegyzet.txt") << "régi";
    auto s = FileSwap::begin(r.dir);
    auto folder = s->staged_folder(r / "ABCD2014");
    ASSERT_TRUE(folder.ok());
    make(*folder + "/A.DBF", "uj");
    make(*folder + "/uj.dbf", "uj");
    ASSERT_TRUE(s->replace_folder(r / "ABCD2014").ok());
    ASSERT_TRUE(s->commit().ok());
    std::set<std::string> names;
    for (auto& e : fs::directory_iterator(r.dir / "ABCD2014")) names.insert(e.path().filename().string());
    // a.dbf keeps the name it had (no second file differing in case).
    EXPECT_EQ(names, (std::set<std::string>{"a.dbf", "uj.dbf"}));
    EXPECT_EQ(first_value(r / "ABCD2014/a.dbf"), "uj");
    // A folder that does not exist yet is made.
    auto t = FileSwap::begin(r.dir);
    make(*t->staged_folder(r / "EFGH2015") + "/vexo.dbf", "uj");
    ASSERT_TRUE(t->replace_folder(r / "EFGH2015").ok());
    ASSERT_TRUE(t->commit().ok());
    EXPECT_EQ(first_value(r / "EFGH2015/vexo.dbf"), "uj");
}


// ---- a power cut ----
//
// A set across folders, as the carry-over and the restore write it: the three tables of the
// company year with the one removed, a file of the data folder and a company year the set makes
// whole (a folder that is not there yet), on a disk that loses power (powercut.h): cut after each
// flush of the commit and at 100 random points, and with a folder's flushes failing. After the
// cut the next start's recovery finds the old set whole or the new set whole, and a set told in
// place is the new one.

void old_set_across(const Root& r) {
    fs::create_directories(r.dir / "ABCD2014");
    old_set(r);
    std::ofstream(r / "torzs.txt") << "regi";
}

bool set_across(const Root& r, const std::function<void(const std::string&)>& say) {
    auto s = FileSwap::begin(r.dir);
    if (!s || !stage_three(*s, r)) return false;
    std::ofstream(*s->staged(r / "torzs.txt")) << "uj";
    if (!s->put_file(r / "torzs.txt").ok()) return false;
    make(*s->staged_folder(r / "ABCD2015") + "/vexo.dbf", "uj");
    if (!s->replace_folder(r / "ABCD2015").ok()) return false;
    Status st = s->commit();
    say(st.ok() ? "kész" : "hiba: " + st.error().message);
    return true;
}

// The set across the folders after recovery: "regi", "uj", or what is mixed.
std::string whole_set_across(const Root& r) {
    std::ifstream in(r / "torzs.txt");
    std::string torzs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string tables = whole_set(r), year = first_value(r / "ABCD2015/vexo.dbf");
    if (tables == "regi" && torzs == "regi" && year == "-" && !fs::exists(r / "ABCD2015")) return "regi";
    if (tables == "uj" && torzs == "uj" && year == "uj") return "uj";
    return "vegyes: " + tables + ", torzs.txt " + torzs + ", ABCD2015 " + year;
}

// What a run that was cut left, after the next start's recovery, held to what the run told.
void check_across(const vexo::test::PowerRun& run, const std::string& folder, const std::string& where, int& done, int& in_place,
                  int& failed) {
    Root r(folder);
    auto rec = recover(r.dir);
    EXPECT_TRUE(rec.ok()) << where << ": " << (rec.ok() ? "" : rec.error().message);
    const std::string set = whole_set_across(r);
    EXPECT_TRUE(set == "regi" || set == "uj") << where << ": " << set;
    EXPECT_FALSE(work_folders_left(r.dir)) << where;
    for (const std::string& line : run.said) {
        const bool told_in_place = line.find("helyükre kerültek") != std::string::npos;
        if (line == "kész") ++done;
        else if (told_in_place) ++in_place;
        else ++failed;
        if (line == "kész" || told_in_place) EXPECT_EQ(set, "uj") << where << ": " << line;
        else EXPECT_EQ(set, "regi") << where << ": told that nothing changed, yet: " << line;
    }
}

TEST(FileSwap, ASetAcrossFoldersCutAtEveryFlushAndAtRandomIsWhole) {
    vexo::test::PowerDisk disk;
    SKIP_WITHOUT_POWER_DISK(disk);
    auto prepare = [](const std::string& f) { old_set_across(Root(f)); };
    auto write = [](const std::string& f, const std::function<void(const std::string&)>& say) { return set_across(Root(f), say); };
    auto all = disk.run(prepare, write);
    ASSERT_EQ(all.exit_code, 0);
    ASSERT_EQ(all.said, std::vector<std::string>{"kész"});
    int done = 0, in_place = 0, failed = 0, cuts = 0;
    check_across(all, disk.folder(), "uncut", done, in_place, failed);
    for (long n : all.cut_points(100)) {
        auto r = disk.run(prepare, write, n);
        check_across(r, disk.folder(), "cut at change " + std::to_string(n) + " of " + std::to_string(all.changes.size()), done,
                     in_place, failed);
        ++cuts;
        if (::testing::Test::HasFailure()) break;
    }
    if (!::testing::Test::HasFailure())
        std::printf("[ power cut ] a swap across folders: %ld changes, %ld flushes; cut at %d points: 0 mixed, %d told done and kept\n",
                long(all.changes.size()), all.flushes(), cuts, done);
}

// The flushes of one folder failing (EIO): the company year's, the data folder's, the work
// folder's from its second flush on (the journal's removal). A set told done or in place is the
// new one after the cut; one told unchanged is the old one.
TEST(FileSwap, WithAFolderFlushFailingWhatTheSwapTellsHoldsAfterACut) {
    vexo::test::PowerDisk disk;
    SKIP_WITHOUT_POWER_DISK(disk);
    auto prepare = [](const std::string& f) { old_set_across(Root(f)); };
    auto write = [](const std::string& f, const std::function<void(const std::string&)>& say) { return set_across(Root(f), say); };
    int done = 0, in_place = 0, failed = 0, runs = 0;
    for (const char* fail : {"/ABCD2014", "/", "/.lvcsere-*#2", "/ABCD2015"}) {
        auto all = disk.run(prepare, write, 0, {fail});
        ASSERT_EQ(all.exit_code, 0) << fail;
        ASSERT_EQ(all.said.size(), 1u) << fail;
        check_across(all, disk.folder(), std::string(fail) + " failing, uncut", done, in_place, failed);
        for (long n : all.cut_points(20)) {
            auto r = disk.run(prepare, write, n, {fail});
            check_across(r, disk.folder(), std::string(fail) + " failing, cut at change " + std::to_string(n), done, in_place, failed);
            ++runs;
            if (::testing::Test::HasFailure()) return;
        }
    }
    EXPECT_GT(in_place, 0);
    std::printf("[ power cut ] a swap with a folder's flushes failing: %d runs, %d done, %d in place, %d unchanged\n", runs, done,
                in_place, failed);
}

// Every rename done, and then a folder flush or the journal's removal refused: the new set is
// in place, and the error says so (never that nothing changed); the next start finishes it.
TEST(FileSwap, AFailureAfterEveryRenameSaysTheNewSetIsInPlace) {
    using table::test::fail_at_syscall;
    using table::test::TracedCall;
    struct Case {
        const char* what;
        std::function<bool(const TracedCall&, const fs::path& root)> which;
    };
    auto work_folder = [](const std::string& p) {
        const size_t at = p.find(kWorkPrefix);
        return at != std::string::npos && p.find('/', at) == std::string::npos;
    };
    const Case cases[] = {
        {"the company year's flush",
         [](const TracedCall& c, const fs::path& root) { return c.syscall == SYS_fsync && c.path == (root / "ABCD2014").string(); }},
        {"the journal's removal", [](const TracedCall& c, const fs::path&) { return table::test::removes(c, "/naplo"); }},
        {"the flush of the journal's removal",
         [removed = std::make_shared<bool>(false), work_folder](const TracedCall& c, const fs::path&) {
             if (table::test::removes(c, "/naplo")) *removed = true;
             return *removed && c.syscall == SYS_fsync && work_folder(c.path);
         }},
    };
    for (const Case& k : cases) {
        Root r;
        old_set(r);
        fs::path out = r.dir / "said.txt";
        auto f = fail_at_syscall([&](const TracedCall& c) { return k.which(c, r.dir); }, EIO, [&] {
            auto s = FileSwap::begin(r.dir);
            if (!s || !stage_three(*s, r)) return false;
            Status st = s->commit();
            std::ofstream(out) << (st.ok() ? "kész" : st.error().message);
            return true;
        });
        if (!f.traced) GTEST_SKIP() << "this process may not trace its children";
        ASSERT_EQ(f.exit_code, 0) << k.what;
        ASSERT_EQ(f.failed, 1) << k.what;
        std::ifstream in(out);
        const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(whole_set(r), "uj") << k.what;  // every rename was done
        EXPECT_NE(said.find("helyükre kerültek"), std::string::npos) << k.what << ": " << said;
        EXPECT_EQ(said.find("semmi sem változott"), std::string::npos) << k.what << ": " << said;
        fs::remove(out);
        auto rec = recover(r.dir);
        ASSERT_TRUE(rec.ok()) << k.what;
        EXPECT_EQ(whole_set(r), "uj") << k.what;
        EXPECT_FALSE(work_folders_left(r.dir)) << k.what;
    }
}

}  // namespace
}  // namespace vexo::swap
