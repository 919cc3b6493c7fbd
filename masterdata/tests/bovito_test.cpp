// The table maintenance: the books pass and the master pass, the folder choices, the pay
// titles, the VAT-code correction, and the run that another user or a kill interrupts.
#include <gtest/gtest.h>

#include <fstream>

#include "bovito_fixture.h"
#include "masterdata/bovito.h"
#include "platform/core/path.h"
#include "platform/swap/tests/child.h"
#include "shell/shipped.h"

using namespace vexo;
using namespace vexo::masterdata;
using namespace vexo::masterdata::testing;
using table::Cursor;
using table::OpenMode;

namespace {

// Runs the table maintenance on real tables in a data folder of its own for each test and checks
// what is on disk afterwards. SetUp makes one client, ABCD, with the books of 2014 in the folder
// ABCD2014; the tests then damage, lock or extend these books, start Bovito with the settings from
// k(), and read the tables back through fresh cursors. Messages go to the scripted prompter, so a
// test sets prompter.answers before the run and counts prompter.shown after it. The paths are
// relative, so the current folder has to stay the data folder throughout. A cursor a test opens
// itself must be closed before the run, since an open table stops the pass.
struct Maintenance : ::testing::Test {
    DataFolder folder;
    shell::Globals g;
    shell::ScriptedPrompter prompter;
    std::vector<std::string> waits;

    // Makes a new set of run settings at each call and reads the current folder at that moment.
    // The wait callback holds this, so the maintenance may not outlive the fixture.
    Karbantartas k() {
        return Karbantartas{g, prompter, fs::current_path(), [this](const std::string& w) { waits.push_back(w); }};
    }

    // The globals come first because konyv asserts that g.aktprgver is V22.10 before it copies the
    // books. The client row has to be there too: a folder whose client is not in the table is only
    // logged as unknown.
    void SetUp() override {
        books_globals(g, "ABCD", 2014);
        ugyfel("ABCD", "Alfa Kft.", 2014);
        konyv(g, "ABCD", 2014);
    }

    // Books as a user leaves them: an entry without date, a payroll record without employee,
    // absence-fee rows of the earlier layout, a tag the dictionary does not flag, a damaged index.
    void wear(const std::string& ktar) {
        // The dated entry is the control: it has to survive the pass that drops the undated one
        // below.
        add(ktar + "/vexo.dbf", {{"datum", Value(*Date::from_ymd(2014, 3, 1))}, {"bizszam", Value("B1")}});
        add(ktar + "/vexo.dbf", {{"bizszam", Value("DATUM NELKUL")}});
        add(ktar + "/ber.dbf", {{"sorsz", Value(Decimal(1))}, {"ho", Value(Decimal(1))}, {"nev", Value("Kiss Anna")}});
        // No sorsz is given, and that is the key the pass looks for; the name alone does not keep
        // the record.
        add(ktar + "/ber.dbf", {{"ho", Value(Decimal(2))}, {"nev", Value("Senki")}});
        {
            // The block ends the exclusive opening before the maintenance needs the table for
            // itself.
            auto t = Cursor::open(ktar + "/tavdijkorr.dbf", OpenMode::Exclusive);
            // The extra column sorszam makes the earlier layout. The 201401 row leaves it empty
            // and stays; the 201402 row holds 7 in it and is the one the pass removes.
            ASSERT_TRUE(table::add_column(*t, {"sorszam", 'N', 5}).ok());
            ASSERT_TRUE(t->append({{"sorsz", Value(Decimal(1))}, {"evhonap", Value("201401")}}).ok());
            ASSERT_TRUE(t->append({{"sorsz", Value(Decimal(1))}, {"evhonap", Value("201402")}, {"sorszam", Value(Decimal(7))}}).ok());
        }
        {
            auto p = Cursor::open(ktar + "/partner.dbf", OpenMode::Exclusive);
            // The dictionary asks for partazon and partnev on this table, so partcim is the tag
            // that has to disappear.
            ASSERT_TRUE(p->create_tag({"partcim", "partcim"}).ok());
        }
        add(ktar + "/szamlak.dbf", {{"bizszam", Value("SZ1")}, {"datum", Value(*Date::from_ymd(2014, 5, 1))}});
        // The row above goes in while the index is still whole; only then is the index file
        // overwritten with plain text, which leaves good data beside an unreadable index.
        std::ofstream(ktar + "/szamlak.lvx", std::ios::trunc) << "sérült index";
        // A table the dictionary does not name: the pass keeps the table but takes its tag away.
        ASSERT_TRUE(table::create_table(ktar + "/sajat.dbf", {{"kod", 'C', 4}}).ok());
        auto own = Cursor::open(ktar + "/sajat.dbf", OpenMode::Exclusive);
        ASSERT_TRUE(own->create_tag({"kod", "kod"}).ok());
        own->close();
        std::ofstream(ktar + "/elveszett.cdx") << "FoxPro index without its table";
        // An empty version means unfinished books. Clearing it here lets a test prove that V22.10
        // was written by the run and not copied in with the books.
        set_version(ktar, "");
    }

    // Writes the version straight into the folder's version table, with a record appended first if
    // there is none. The table is opened exclusively, so no other cursor may have it open. A
    // failed ASSERT leaves only this helper, and the calling test goes on.
    void set_version(const std::string& ktar, const std::string& v) {
        auto c = Cursor::open(ktar + "/dbfver.dbf", OpenMode::Exclusive);
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c->go_top().ok());
        if (c->eof()) { ASSERT_TRUE(c->append_blank().ok()); }
        ASSERT_TRUE(c->set("verzio", Value(v)).ok());
    }

    // The "?" keeps a version that could not be read apart from an empty one, which is a valid
    // state: books not finished.
    std::string version(const std::string& ktar) { return shell::folder_version(ktar).value_or("?"); }
};

TEST_F(Maintenance, BooksPassDropsKeylessRecordsRepairsAndRebuildsTags) {
    wear("ABCD2014");
    Bovito b(k());
    // These settings narrow the run to one folder: no master pass, and of the books only the
    // client and year that the globals name, here ABCD2014.
    BovitoBeallitas only_books;
    only_books.torzsadatok = false;
    only_books.kor = BovitoBeallitas::Kor::Aktualis;
    b.rendezes(only_books);
    // Exactly one message: the repairs are made without a question, and only the end is announced.
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Rendezés vége!");
    EXPECT_EQ(b.naplo().front(), "Teszt Kft. - 2014 évi könyvelés rendezése");
    // Deleted from view, not packed; the earlier layout's rows gone for good.
    EXPECT_EQ(values("ABCD2014/vexo.dbf", "bizszam"), (std::vector<std::string>{"B1"}));
    // The undated entry is still in the file with its deletion mark: two records stored, one
    // shown.
    EXPECT_EQ(Cursor::open("ABCD2014/vexo.dbf", OpenMode::ReadOnly)->record_count(), 2u);
    EXPECT_EQ(values("ABCD2014/ber.dbf", "nev"), (std::vector<std::string>{"Kiss Anna"}));
    EXPECT_EQ(values("ABCD2014/tavdijkorr.dbf", "evhonap"), (std::vector<std::string>{"201401"}));
    // Here the stored count is checked as well, because this row has to leave the file: two were
    // appended, one remains.
    EXPECT_EQ(Cursor::open("ABCD2014/tavdijkorr.dbf", OpenMode::ReadOnly)->record_count(), 1u);
    // Exactly the dictionary's tags: the unflagged one gone, the damaged index built again,
    // a table no dictionary names without tags, the orphan index file gone.
    EXPECT_EQ(tag_names("ABCD2014/partner.dbf"), (std::vector<std::string>{"partazon", "partnev"}));
    // tag_names opens the table first, so this also shows that the overwritten index can be read
    // again. The names come back sorted, not in the order the tags were built.
    EXPECT_EQ(tag_names("ABCD2014/szamlak.dbf"), (std::vector<std::string>{"afaesed", "datum", "telj"}));
    EXPECT_TRUE(tag_names("ABCD2014/sajat.dbf").empty());
    EXPECT_FALSE(exists_nocase("ABCD2014/elveszett.cdx"));
    EXPECT_EQ(version("ABCD2014"), "V22.10");
    // The pass builds the new set in a work folder beside the books; one left behind would mean a
    // swap that did not finish.
    EXPECT_FALSE(work_folders_left());
}

TEST_F(Maintenance, AVersionTableWithoutRecordGetsOne) {
    {
        auto c = Cursor::open("ABCD2014/dbfver.dbf", OpenMode::Exclusive);
        ASSERT_TRUE(c->go_top().ok());
        // Deleting only marks the record. The pack is what empties the table, so that the pass
        // meets a version table with no record at all.
        ASSERT_TRUE(c->delete_record().ok());
        ASSERT_TRUE(table::pack(*c).ok());
    }
    // konyvek is called directly with folder and year, so the status comes back to the test and
    // the choices of rendezes play no part.
    ASSERT_TRUE(Bovito(k()).konyvek("ABCD2014", 2014).ok());
    EXPECT_EQ(values("ABCD2014/dbfver.dbf", "verzio"), (std::vector<std::string>{"V22.10"}));
}

// A partner table a spreadsheet program's dBASE filter saved without a code-page mark reads in
// the books' code page (1250) and takes "Ő"; the maintenance marks it, in the books and in the
// data folder alike.
TEST_F(Maintenance, AnUnmarkedTableReadsInTheBooksCodePageAndTheMaintenanceMarksIt) {
    add("ABCD2014/partner.dbf", {{"partnev", Value("Győri Kft.")}, {"partvaros", Value("Győr")}});
    // Byte 29 of a dBASE header holds the code-page mark, and zero means none. Opening for both
    // reading and writing keeps the rest of the file; opening for writing alone would empty it.
    auto unmark = [](const std::string& path) {
        std::fstream io(path, std::ios::in | std::ios::out | std::ios::binary);
        io.seekp(29);
        io.put('\0');
    };
    auto mark_of = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        in.seekg(29);
        // The byte is taken as unsigned, so that the mark 0xC8 compares as 200 and not as a
        // negative number.
        return int(uint8_t(in.get()));
    };
    unmark("ABCD2014/partner.dbf");
    // One table of the books and one of the data folder, because the two are handled by different
    // passes.
    unmark("gyujtok.dbf");
    EXPECT_EQ(values("ABCD2014/partner.dbf", "partvaros"), (std::vector<std::string>{"Győr"}));
    {
        // The write goes through a shared cursor as in daily work, before any maintenance has run.
        // The block closes it again; left open, it would stop the pass below.
        auto c = Cursor::open("ABCD2014/partner.dbf", OpenMode::Shared);
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c->go_top().ok());
        ASSERT_TRUE(c->set("partnev", Value("Ősi Győri Kft.")).ok());
        ASSERT_TRUE(c->write_back().ok());
    }
    EXPECT_EQ(values("ABCD2014/partner.dbf", "partnev"), (std::vector<std::string>{"Ősi Győri Kft."}));
    Bovito b(k());
    // The default settings run both the master data and the books, which this test needs for its
    // two tables.
    b.rendezes(BovitoBeallitas{});
    EXPECT_EQ(prompter.shown.back().text, "Rendezés vége!");
    // 0xC8 is the dBASE mark for code page 1250. The town is read once more below, because marking
    // must not convert the bytes already stored.
    EXPECT_EQ(mark_of("ABCD2014/partner.dbf"), 0xC8);
    EXPECT_EQ(mark_of("gyujtok.dbf"), 0xC8);
    EXPECT_EQ(values("ABCD2014/partner.dbf", "partvaros"), (std::vector<std::string>{"Győr"}));
}

TEST_F(Maintenance, AllBooksByClientYearAndInactiveFlag) {
    ugyfel("INAK", "Inaktív Bt.", 2014, true);
    // Three years of an active client and one of an inactive client, so that the year limit and
    // the inactive flag can each be seen to work alone.
    for (auto [id, year] : {std::pair{"ABCD", 2012}, std::pair{"ABCD", 2013}, std::pair{"INAK", 2014}}) konyv(g, id, year);
    for (const char* f : {"ABCD2012", "ABCD2013", "ABCD2014", "INAK2014"}) set_version(f, "V01.00");
    // Three kinds of unknown folder: one shaped like client and year but with no such client, one
    // too short, and one of eight characters that does not end in a year.
    fs::create_directories("XYZ2014");
    std::ofstream("XYZ2014/jegyzet.txt") << "nem könyvelés";
    fs::create_directories("ABC");
    fs::create_directories("ABCDEFGH");
    struct Case {
        int tol;
        bool inaktiv;
        std::vector<std::string> processed;
    };
    // From 2013 without inactive clients, ABCD2012 falls out by its year and INAK2014 by its flag.
    // From 0 with inactive clients all four are processed.
    for (const Case& c : {Case{2013, false, {"ABCD2013", "ABCD2014"}}, Case{0, true, {"ABCD2012", "ABCD2013", "ABCD2014", "INAK2014"}}}) {
        // Every folder goes back to V01.00 for each case; otherwise the folders done in the first
        // case would look processed in the second.
        for (const char* f : {"ABCD2012", "ABCD2013", "ABCD2014", "INAK2014"}) set_version(f, "V01.00");
        Bovito b(k());
        // The result is 0 in both cases, although the log names three unknown folders: passing
        // over a folder does not count here.
        EXPECT_EQ(b.osszkonyv(c.tol, c.inaktiv), 0);
        for (const char* f : {"ABCD2012", "ABCD2013", "ABCD2014", "INAK2014"}) {
            bool done = std::find(c.processed.begin(), c.processed.end(), f) != c.processed.end();
            EXPECT_EQ(version(f), done ? "V22.10" : "V01.00") << f << " from " << c.tol;
        }
        const auto& log = b.naplo();
        auto has = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
        EXPECT_TRUE(has("Ismeretlen könyvelés (XYZ2014) - rendezés nem történt!"));
        EXPECT_TRUE(has("Ismeretlen könyvelés (ABC) - rendezés nem történt!"));
        EXPECT_TRUE(has("Ismeretlen könyvelés (ABCDEFGH) - rendezés nem történt!"));
        // Compared with the condition instead of merely expected, so the line must be there when
        // the year is skipped and must be missing when it is not.
        EXPECT_EQ(has("Alfa Kft. - 2012 évi könyvelés rendezés kihagyva"), c.tol == 2013);
        EXPECT_EQ(has("Inaktív Bt. - INAK2014 - inaktív könyvelés!"), !c.inaktiv);
        EXPECT_EQ(has("Alfa Kft. - 2013 évi könyvelés rendezése"), true);
    }
    // The unknown folder is neither erased nor filled.
    std::vector<std::string> left;
    for (auto& e : fs::directory_iterator("XYZ2014")) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, (std::vector<std::string>{"jegyzet.txt"}));
}

TEST_F(Maintenance, AnotherUsersOpenTableStopsThePassBeforeAnyChange) {
    wear("ABCD2014");
    swap::test::Holder other([] { return Cursor::open("ABCD2014/partner.dbf", OpenMode::Shared); });
    // Without this check a failed opening would let the pass run through, and the test would fail
    // further down for a misleading reason.
    ASSERT_TRUE(other.ok);
    Bovito b(k());
    BovitoBeallitas only_books;
    only_books.torzsadatok = false;
    only_books.kor = BovitoBeallitas::Kor::Aktualis;
    b.rendezes(only_books);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].ikon, shell::Ikon::Figyelmeztetes);
    // The table named as the user knows it, never by a path of the data folder.
    EXPECT_NE(prompter.shown[0].text.find("A(z) partner.dbf táblát most más is használja"), std::string::npos)
        << prompter.shown[0].text;
    EXPECT_EQ(prompter.shown[0].text.find("ABCD2014/"), std::string::npos) << prompter.shown[0].text;
    // The holder has only partner.dbf. That ber.dbf is untouched as well shows that the pass needs
    // all its tables before it changes the first one.
    EXPECT_EQ(Cursor::open("ABCD2014/ber.dbf", OpenMode::ReadOnly)->record_count(), 2u);
    EXPECT_EQ(values("ABCD2014/ber.dbf", "nev").size(), 2u);  // nothing was deleted
    EXPECT_TRUE(exists_nocase("ABCD2014/elveszett.cdx"));
}

// A table another program cut short (its header counts three records, its file holds two and a
// half): repeating cannot mend it. Asked, No points to the restore and changes nothing; Yes keeps
// the two whole records, and the pass then runs.
TEST_F(Maintenance, ATableCutShortIsCutToItsFileOnlyWhenTheUserSaysSo) {
    for (const char* b : {"B1", "B2", "B3"}) add("ABCD2014/partner.dbf", {{"partnev", Value(b)}, {"partazon", Value(Decimal(1))}});
    const std::string path = resolve_nocase("ABCD2014/partner.dbf");
    // The record length is read while the file is still whole, and the cursor is gone again before
    // the file is cut.
    const uint16_t rl = Cursor::open(path, OpenMode::ReadOnly)->schema().record_length();
    // With a record of 100 bytes, for example, 51 bytes go: the end marker and 50 bytes of B3. The
    // header still says three, while the file holds B1, B2 and half of B3.
    fs::resize_file(path, fs::file_size(path) - 1 - rl / 2);  // the end marker and half the last record
    BovitoBeallitas only_books;
    only_books.torzsadatok = false;
    only_books.kor = BovitoBeallitas::Kor::Aktualis;
    {
        prompter.answers = {false};
        Bovito b(k());
        b.rendezes(only_books);
        // First the question, which gives both counts, then the advice to restore the books. No
        // end message follows, since the pass did not run.
        ASSERT_EQ(prompter.shown.size(), 2u);
        EXPECT_NE(prompter.shown[0].text.find("3 rekord"), std::string::npos) << prompter.shown[0].text;
        EXPECT_NE(prompter.shown[0].text.find("2-re"), std::string::npos) << prompter.shown[0].text;
        EXPECT_NE(prompter.shown[1].text.find("Könyvelés visszatöltése"), std::string::npos) << prompter.shown[1].text;
        // The advice must not tell the user to repeat the run, because a repeat would meet the
        // same short file.
        EXPECT_EQ(prompter.shown[1].text.find("meg kell ismételni"), std::string::npos) << prompter.shown[1].text;
        EXPECT_TRUE(table::short_file(path)->has_value()) << "No changes nothing";
    }
    // The messages of the first run are cleared, so that the count and the index below belong to
    // the second run alone.
    prompter.shown.clear();
    prompter.answers = {true};
    Bovito b(k());
    b.rendezes(only_books);
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[1].text, "Rendezés vége!");
    EXPECT_FALSE(table::short_file(path)->has_value());
    // B3 is given up as a whole; its surviving half is not kept as a record.
    EXPECT_EQ(values("ABCD2014/partner.dbf", "partnev"), (std::vector<std::string>{"B1", "B2"}));
}

// Killed while it builds the new set: the old books, marked unfinished (so the next start runs
// the schema builder again); killed while it puts the set in place: the new books, once the
// next opening of the folder has finished the swap.
TEST_F(Maintenance, KilledRunLeavesTheOldBooksMarkedOrTheNewOnes) {
    // -1 stands for a kill during the build, the other numbers for the step of the swap at which
    // the process dies: the very first, an early one and a later one.
    for (int at : {-1, 0, 4, 12}) {
        SCOPED_TRACE(at);
        wear("ABCD2014");
        // wear clears the version, so it is set again here. Only then does an empty version after
        // the kill show that the run itself marked the books as unfinished.
        set_version("ABCD2014", "V22.10");
        // The run has a process of its own, so that SIGKILL ends it like a crash: no destructor
        // runs and nothing is tidied up. The replaced callback and the step hook stay in that
        // process too.
        pid_t pid = swap::test::spawn([&] {
            Karbantartas kk = k();
            if (at < 0)
                kk.wait = [](const std::string& w) {
                    // The wait text that names VEXO.DBF appears while the new set is being built,
                    // before any file of the books is exchanged.
                    if (w.find("VEXO.DBF") != std::string::npos) ::kill(::getpid(), SIGKILL);
                };
            else
                swap::testing::set_step_hook([at](size_t s) {
                    if (int(s) == at) ::kill(::getpid(), SIGKILL);
                });
            return Bovito(kk).konyvek("ABCD2014", 2014).ok();
        });
        // Checked first, because the rest means something only if the child really died at the
        // chosen point and did not run to its end.
        ASSERT_EQ(swap::test::wait_for(pid), -1);
        shell::note_unfinished_swaps(prompter);  // as the next opening of the books does
        // Clearing up after a killed run, or finishing its swap, happens without a message to the
        // user.
        EXPECT_TRUE(prompter.shown.empty());
        EXPECT_FALSE(work_folders_left());
        if (at < 0) {
            EXPECT_EQ(version("ABCD2014"), "");  // unfinished: start-up runs the builder again
            EXPECT_EQ(values("ABCD2014/ber.dbf", "nev").size(), 2u);
            EXPECT_TRUE(exists_nocase("ABCD2014/elveszett.cdx"));
        } else {
            // From step 0 on the new set is complete, so the swap is carried forward and not
            // undone, however early the kill came.
            EXPECT_EQ(version("ABCD2014"), "V22.10");
            EXPECT_EQ(values("ABCD2014/ber.dbf", "nev"), (std::vector<std::string>{"Kiss Anna"}));
            EXPECT_FALSE(exists_nocase("ABCD2014/elveszett.cdx"));
            EXPECT_EQ(tag_names("ABCD2014/partner.dbf"), (std::vector<std::string>{"partazon", "partnev"}));
        }
        // Fresh books for the next case.
        fs::remove_all("ABCD2014");
        // The old folder has to be removed first: konyv copies over files of the same name but
        // would leave extra ones, such as sajat.dbf, in place.
        konyv(g, "ABCD", 2014);
    }
}

TEST_F(Maintenance, MasterPassRefreshesFactoryPayTitlesAndCarriesOwnOnes) {
    auto pay = [](const std::string& table, const std::vector<std::tuple<const char*, const char*, bool, int>>& rows) {
        for (auto& [code, name, factory, jc] : rows)
            add(table, {{"jckod", Value(code)}, {"megnev", Value(name)}, {"gyaribeall", Value(factory)},
                        {"jc", Value(Decimal(jc))}});
    };
    // The shipped copies: tables of the live tables' layout.
    for (const char* n : {"jogcim2", "jogcim3"}) {
        auto c = Cursor::open(std::string(n) + ".dbf", OpenMode::ReadOnly);
        table::CopyOptions none;
        // A condition that no record meets copies the layout alone, which gives empty .ebf tables
        // for the rows below.
        none.where = [](const table::Record&) { return false; };
        ASSERT_TRUE(table::copy_to(*c, std::string(n) + ".ebf", none).ok());
    }
    pay("jogcim2.ebf", {{"01", "Alapbér", true, 1}, {"02", "Prémium", true, 2}});
    pay("jogcim3.ebf", {{"01", "Alapbér", true, 1}, {"03", "Jutalom", true, 2}});
    // Code 01 is a factory title with a changed name and number, 50 is the user's own, and factory
    // title 02 is missing. The pass has to treat each of the three differently.
    pay("jogcim2.dbf", {{"01", "Régi név", true, 3}, {"50", "Saját juttatás", false, 4}});
    pay("jogcim3.dbf", {{"03", "Elrontott", true, 5}});
    {
        auto v = Cursor::open("vallalk.dbf", OpenMode::Exclusive);
        // A tag the dictionary does not ask for; its absence afterwards shows that the master
        // tables are re-indexed too.
        ASSERT_TRUE(v->create_tag({"kozseg", "nev"}).ok());
    }
    Status st = Bovito(k()).torzsek();
    ASSERT_TRUE(st.ok()) << st.error().message;
    // Row 01 is reset where it stands, 50 keeps its place, and the missing 02 is added at the end.
    // The jc values follow the same order: 3 becomes 1, 4 stays, 2 is new.
    EXPECT_EQ(values("jogcim2.dbf", "megnev"), (std::vector<std::string>{"Alapbér", "Saját juttatás", "Prémium"}));
    EXPECT_EQ(values("jogcim2.dbf", "jc"), (std::vector<std::string>{"1", "4", "2"}));
    // The factory row reset from its copy; the user's own title carried once.
    EXPECT_EQ(values("jogcim3.dbf", "megnev"), (std::vector<std::string>{"Jutalom", "Alapbér", "Saját juttatás"}));
    EXPECT_EQ(values("jogcim3.dbf", "jc"), (std::vector<std::string>{"2", "1", "4"}));
    EXPECT_EQ(tag_names("vallalk.dbf"), (std::vector<std::string>{"nev"}));
    EXPECT_EQ(values("conf.dbf", "aktver"), (std::vector<std::string>{"V22.10"}));
    // A second pass carries nothing more: jogcim3 holds a title of its own now.
    add("jogcim2.dbf", {{"jckod", Value("51")}, {"megnev", Value("Másik")}, {"gyaribeall", Value(false)}});
    ASSERT_TRUE(Bovito(k()).torzsek().ok());
    // 51 is not carried over. Own titles go from jogcim2 to jogcim3 only while jogcim3 has none,
    // and since the first pass it has 50.
    EXPECT_EQ(values("jogcim3.dbf", "jckod"), (std::vector<std::string>{"03", "01", "50"}));
}

TEST_F(Maintenance, MasterPassStopsOnATableInUseAndChangesNothing) {
    {
        auto v = Cursor::open("vallalk.dbf", OpenMode::Exclusive);
        // The surplus tag serves as a witness: a pass that had begun its work would have removed
        // it.
        ASSERT_TRUE(v->create_tag({"kozseg", "nev"}).ok());
    }
    swap::test::Holder other([] { return Cursor::open("rovatok.dbf", OpenMode::Shared); });
    ASSERT_TRUE(other.ok);
    auto st = Bovito(k()).torzsek();
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.error().message.find("rovatok.dbf"), std::string::npos) << st.error().message;
    EXPECT_EQ(tag_names("vallalk.dbf"), (std::vector<std::string>{"kozseg", "nev"}));
    // The stop must not leave the stored version empty either.
    EXPECT_NE(values("conf.dbf", "aktver"), (std::vector<std::string>{""}));
}

TEST_F(Maintenance, VatCodeCorrectionMapsOnceAndRefusesASecondRun) {
    // The correction works on the current books, so the globals have to point to 2003 before it is
    // started.
    books_globals(g, "ABCD", 2003);
    konyv(g, "ABCD", 2003);
    BovitoBeallitas hidden;
    hidden.torzsadatok = false;
    hidden.kor = BovitoBeallitas::Kor::Aktualis;
    // The correction is offered with the current books alone and withdrawn as soon as the master
    // data is ticked too.
    EXPECT_TRUE(Bovito(k()).afakorr_lehet(hidden));
    hidden.torzsadatok = true;
    EXPECT_FALSE(Bovito(k()).afakorr_lehet(hidden));
    // Nothing above 4: said, nothing changed.
    add("ABCD2003/vexo.dbf", {{"bizszam", Value("J")}, {"afakod1", Value(Decimal(2))}, {"afakod2", Value(Decimal(4))}});
    prompter.answers = {true};
    Bovito(k()).afakorr_inditas();
    // The question and then the finding. This run does not count as a correction done, or the next
    // one would be refused.
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[1].text, "Nem találtam hibás áfakódot!");
    // Codes 5 6 7 8 become 3 2 5 6; the other lines stay.
    add("ABCD2003/vexo.dbf", {{"bizszam", Value("H")}, {"afakod1", Value(Decimal(5))}, {"afakod2", Value(Decimal(7))},
                              {"afakod3", Value(Decimal(8))}});
    add("ABCD2003/szamlak.dbf", {{"bizszam", Value("S")}, {"afakod1", Value(Decimal(6))}, {"afakod2", Value(Decimal(8))}});
    add("ABCD2003/kszamlak.dbf", {{"bizszam", Value("K")}, {"afakod1", Value(Decimal(7))}});
    prompter.shown.clear();
    prompter.answers = {true};
    Bovito(k()).afakorr_inditas();
    // The one message is the question; a correction that succeeds adds none.
    EXPECT_TRUE(prompter.shown.size() == 1u) << prompter.shown.back().text;
    EXPECT_EQ(values("ABCD2003/vexo.dbf", "afakod1"), (std::vector<std::string>{"2", "3"}));
    // The 4 stays and 7 becomes 5. Each code is mapped from its old value once: a 5 that came from
    // a 7 must not go on to 3.
    EXPECT_EQ(values("ABCD2003/vexo.dbf", "afakod2"), (std::vector<std::string>{"4", "5"}));
    // In this table only the first two codes are mapped: the 8 in afakod3 stays, and the 0 is the
    // field the first row never filled.
    EXPECT_EQ(values("ABCD2003/vexo.dbf", "afakod3"), (std::vector<std::string>{"0", "8"}));
    EXPECT_EQ(values("ABCD2003/szamlak.dbf", "afakod1"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(values("ABCD2003/szamlak.dbf", "afakod2"), (std::vector<std::string>{"6"}));
    EXPECT_EQ(values("ABCD2003/kszamlak.dbf", "afakod1"), (std::vector<std::string>{"5"}));
    EXPECT_EQ(tag_names("ABCD2003/szamlak.dbf"), (std::vector<std::string>{"afaesed", "datum", "telj"}));
    // Again: refused, the 5 stays a 5.
    prompter.shown.clear();
    prompter.answers = {true};
    Bovito(k()).afakorr_inditas();
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_NE(prompter.shown[1].text.find("már megtörtént"), std::string::npos);
    // This is what the refusal protects: mapped a second time, the 5 that was once a 7 would
    // become 3.
    EXPECT_EQ(values("ABCD2003/kszamlak.dbf", "afakod1"), (std::vector<std::string>{"5"}));
}

TEST_F(Maintenance, BothUntickedOnlySaysTheEnd) {
    BovitoBeallitas none;
    // With both parts off no table is touched and the log stays empty, yet the user still gets the
    // end message.
    none.torzsadatok = none.konyvelesek = false;
    Bovito b(k());
    b.rendezes(none);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Rendezés vége!");
    EXPECT_TRUE(b.naplo().empty());
}

}  // namespace

// ---- the window ----

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "masterdata/bovito_view.h"
#include "shell/tests/widgettest.h"

namespace {

TEST_F(Maintenance, WindowChoicesAndItsMainKey) {
    shell::testing::app();
    // The window is given only the prompter, so client and year have to be in the shared globals
    // before it is made.
    shell::globals() = g;
    bovito f(&prompter);
    shell::testing::show_active(f);
    auto boxes = f.findChildren<QCheckBox*>();
    auto radios = f.findChildren<QRadioButton*>();
    // The checks below go by position. Boxes: master data, books, inactive clients. Choices: all
    // books, the current ones, from a given year.
    ASSERT_EQ(boxes.size(), 3);
    ASSERT_EQ(radios.size(), 3);
    auto* year = f.findChild<QSpinBox*>();
    EXPECT_FALSE(year->isEnabled());
    radios[2]->click();  // from a given year
    EXPECT_TRUE(year->isEnabled());
    EXPECT_EQ(year->value(), shell::today().year() - 1);
    radios[1]->click();  // the current books: no inactive choice, no year
    EXPECT_FALSE(boxes[2]->isEnabled());
    // Leaving the choice of a year also sets the year back to 0, so last year's number does not
    // linger in the disabled field.
    EXPECT_EQ(year->value(), 0);
    boxes[1]->click();  // books unticked: the first two choices go
    EXPECT_FALSE(radios[0]->isEnabled());
    EXPECT_FALSE(radios[1]->isEnabled());
    // Ticked again, as the run below needs the books.
    boxes[1]->click();
    // Only the current books: the main key runs them and says the end.
    boxes[0]->click();
    QTest::keyClick(f.rendezes(), Qt::Key_Return);
    f.rendezes()->click();
    ASSERT_FALSE(prompter.shown.empty());
    // Only the last message is checked, not their number, since the button is set off twice, by
    // key and by click.
    EXPECT_EQ(prompter.shown.back().text, "Rendezés vége!");
    EXPECT_GT(f.naplo()->count(), 0);
    EXPECT_EQ(version("ABCD2014"), "V22.10");
    f.reject();
    EXPECT_FALSE(f.isVisible());
}

}  // namespace
