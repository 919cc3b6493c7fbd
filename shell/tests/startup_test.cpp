/*
 * Runs start-up and client selection against real tables in throwaway folders. The usual order is
 * a StartFolder, then enter_data_folder, which creates or checks the tables and makes the data
 * folder current, then run_startup through a Harness that stands in for the user interface.
 * Everything after enter_data_folder uses relative table names, so the helpers depend on the
 * current folder of the process. State passes from one run to the next only through the tables on
 * disk, which is why a test that runs start-up again takes a new Harness.
 */
#include "shell/startup.h"
#include "shell/bovito.h"
#include "shell/rovbovit.h"
#include "shell/shipped.h"
#include "shell/mainmenu.h"
#include "shell/nyexport.h"
#include "shell/ugyfval.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/table/cursor.h"
#include "platform/table/structure.h"

using namespace vexo;
using namespace vexo::shell;
namespace fs = std::filesystem;
using table::Cursor;
using table::OpenMode;

namespace {

// Built from LEDVORA_SOURCE_DIR, so data/tables under that folder must be present when the tests
// run.
fs::path shipped() { return fs::path(LEDVORA_SOURCE_DIR) / "data" / "tables"; }

// A fresh folder to start in; the current folder is put back afterwards.
struct StartFolder {
    fs::path dir, was;
    explicit StartFolder(const char* name) {
        was = fs::current_path();
        // The process id keeps test programs running side by side apart, and the name keeps the
        // tests of one program apart. What an interrupted run left under the same name is deleted
        // before the folder is made.
        dir = fs::temp_directory_path() / (std::string("startup_") + name + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // The current folder is put back before the removal, otherwise the process would stand in a
    // deleted folder and the next test could not read its current path. Cursors declared after the
    // StartFolder are destroyed before it, so their files are closed by then.
    ~StartFolder() {
        fs::current_path(was);
        fs::remove_all(dir);
    }
};

// Opens its own read-only cursor on each call, so the value comes from the table and not from an
// object of the test. It uses EXPECT because ASSERT needs a function returning void; after a
// failure the caller gets an empty Value. Record numbers start at 1.
Value field(const fs::path& dbf, const char* name, uint32_t recno = 1) {
    auto c = Cursor::open(dbf.string(), OpenMode::ReadOnly);
    EXPECT_TRUE(c.ok()) << dbf;
    if (!c) return Value();
    EXPECT_TRUE(c->go_to(recno).ok());
    auto v = c->get(name);
    EXPECT_TRUE(v.ok()) << name;
    return v ? *v : Value();
}

// Works on vallalk.dbf of the current folder, so enter_data_folder or an explicit change of folder
// has to come first. A failing ASSERT leaves only this helper; the calling test goes on.
void add_client(const char* id, const char* name, int year, bool inactive = false) {
    auto c = Cursor::open("vallalk.dbf", OpenMode::Shared);
    ASSERT_TRUE(c.ok());
    table::FieldValues v{{"azonosito", Value(id)}, {"nev", Value(name)}, {"konyvev", Value(Decimal(year))}};
    // The column is written only when asked for, because the test of older tables calls this on a
    // vallalk.dbf that has no `inaktiv` yet.
    if (inactive) v.emplace_back("inaktiv", Value(true));
    ASSERT_TRUE(c->append(v).ok());
}

// Changes the first record, so conf.dbf must already hold one. The cursor is closed on return,
// before a following run_startup opens the table.
void set_conf(const char* field, Value v) {
    auto c = Cursor::open("conf.dbf", OpenMode::Shared);
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c->go_top().ok());
    ASSERT_TRUE(c->set(field, v).ok());
}

// The callbacks capture `this` and env refers to g and prompter, so a Harness must stay where it
// was built: a copy would still report into the first one. g and prompter are declared before env
// because members are initialised in that order.
struct Harness {
    Globals g;
    ScriptedPrompter prompter;
    std::vector<std::string> warnings;
    std::vector<std::string> events;  // the warnings and the form `promocio`, in their order
    std::string caption;
    int selections = 0;
    bool chooses = true;  // the client selection closes with a choice (false: Esc)
    StartupEnv env{g, prompter, "HUN", {}, {}, {}, {}, {}};
    Harness() {
        g.aktprgver = "V22.10";
        env.set_caption = [this](const std::string& c) { caption = c; };
        // Only the first text is kept; the expectations compare it with the heading of the version
        // warning.
        env.warning = [this](const std::string& t, const std::string&) {
            warnings.push_back(t);
            events.push_back(t);
        };
        env.promocio = [this] { events.push_back("promocio"); };
        // "Kiválaszt" on the client the list opens on (the stored one), or Esc.
        env.choose_client = [this](bool) {
            ++selections;
            // With no stored client the stub still returns true but leaves g.aktazon alone. That
            // is the case of a brand-new folder: the selection is counted once and the run goes on
            // without a client.
            if (chooses && !current_client_id(g).empty()) g.aktazon = current_client_id(g);
            return chooses;
        };
    }
};

}  // namespace

TEST(Startup, EmptyFolderBecomesANewDataFolder) {
    StartFolder f("empty");
    auto data = enter_data_folder(f.dir, shipped());
    ASSERT_TRUE(data.ok()) << data.error().message;
    // The temporary folder may be reached through a symbolic link while the current path comes
    // back resolved, so the expected path has to be made canonical before comparing.
    EXPECT_EQ(fs::current_path(), fs::canonical(f.dir / "orvela"));
    for (const char* t : {"conf.dbf", "vallalk.dbf", "rovatok.dbf", "struct.dbf", "structt.dbf", "penztar.dbf"})
        EXPECT_TRUE(fs::exists(t)) << t;
    // The one configuration record carries the defaults of the dictionary.
    EXPECT_EQ(field("conf.dbf", "hunrend"), Value(true));
    EXPECT_EQ(field("conf.dbf", "gymegtart"), Value(true));
    EXPECT_EQ(field("conf.dbf", "datselect"), Value(Decimal(1)));
    // A new ledger-code table has nothing to migrate.
    ScriptedPrompter quiet;
    auto migration = rovbovit(".", quiet);
    ASSERT_TRUE(migration.ok());
    EXPECT_EQ(migration->allapot, RovbovitAllapot::Kesz);
    EXPECT_TRUE(quiet.shown.empty());

    Harness h;
    auto r = run_startup(h.env);
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(r->collation, CollationKind::Hungarian);
    EXPECT_EQ(h.selections, 1);
    // No client chosen: no folder is made for an empty identifier or year 0.
    for (auto& e : fs::directory_iterator(".")) EXPECT_FALSE(e.is_directory()) << e.path();
    // The new data folder has the default version "1.00": the program is newer once.
    EXPECT_TRUE(r->program_newer);
    EXPECT_EQ(h.warnings, std::vector<std::string>{"FONTOS FIGYELMEZTETÉS!"});
    EXPECT_EQ(h.events, (std::vector<std::string>{"promocio", "FONTOS FIGYELMEZTETÉS!"})) << "the form first";
    EXPECT_EQ(field("conf.dbf", "aktver"), Value("V22.10"));
    // A second Harness starts with new Globals, so only the aktver stored in conf.dbf by the first
    // run can keep the warning and the form away.
    Harness again;
    auto r2 = run_startup(again.env);
    ASSERT_TRUE(r2.ok());
    EXPECT_FALSE(r2->program_newer);
    EXPECT_TRUE(again.warnings.empty());
    EXPECT_TRUE(again.events.empty()) << "no form when the program is not newer";
}

TEST(Startup, OlderTablesGainTheirColumnsWithDefaults) {
    StartFolder f("older");
    fs::create_directories(f.dir / "orvela");
    fs::current_path(f.dir / "orvela");
    auto report = install_shipped_tables(shipped(), ".", CodePage::Cp1250);
    ASSERT_TRUE(report.failed.empty());
    // aktver is four characters wide here, too narrow for "V22.10". The later check of the stored
    // version can pass only if the column has been widened.
    ASSERT_TRUE(table::create_table("conf.dbf", {{"aktazon", 'C', 4}, {"b1", 'L'}, {"aktver", 'C', 4}}).ok());
    ASSERT_TRUE(table::create_table("vallalk.dbf", {{"azonosito", 'C', 4}, {"nev", 'C', 60}, {"konyvev", 'N', 4}}).ok());
    {
        // The block closes the exclusive cursor before start-up needs conf.dbf.
        auto c = Cursor::open("conf.dbf", OpenMode::Exclusive);
        ASSERT_TRUE(c->append({{"aktazon", Value("AB")}, {"b1", Value(true)}, {"aktver", Value("1.00")}}).ok());
    }
    add_client("AB", "Alfa Bt.", 2014);
    add_client("CD", "Csiga Kft.", 2013);
    ASSERT_TRUE(enter_data_folder(f.dir, shipped()).ok());
    Harness h;
    auto r = run_startup(h.env);
    ASSERT_TRUE(r.ok()) << r.error().message;
    // Client columns: szakkalany true in every record, so szkk105mb too; inaktiv false.
    EXPECT_EQ(field("vallalk.dbf", "szakkalany", 2), Value(true));
    EXPECT_EQ(field("vallalk.dbf", "szkk105mb", 2), Value(true));
    EXPECT_EQ(field("vallalk.dbf", "inaktiv", 1), Value(false));
    EXPECT_EQ(field("vallalk.dbf", "gyakkep17", 1), Value("3"));
    // Configuration columns with the values start-up stores; aktver widened to six characters.
    EXPECT_EQ(field("conf.dbf", "abevj_kt").text().substr(0, 44), "C:\\PROGRAM FILES\\ABEVJAVA\\ABEVJAVA_START.BAT");
    EXPECT_EQ(field("conf.dbf", "olzult"), Value(true));
    EXPECT_EQ(field("conf.dbf", "aktver"), Value("V22.10"));
    EXPECT_EQ(h.warnings.size(), 1u);
    EXPECT_TRUE(h.g.bx[0]);
    // The stored client is current, and its books are created.
    EXPECT_EQ(h.caption, "Ledvora V22.10 [Alfa Bt. - 2014]");
    EXPECT_EQ(h.g.kev, "2014");
    // The folder of the books is the identifier followed by the year: "AB" and 2014 give "AB2014".
    EXPECT_EQ(h.g.ktar, "AB2014");
    ASSERT_FALSE(h.prompter.shown.empty());
    EXPECT_EQ(h.prompter.shown.back().text, "A könyvelést nem találom! Adatállományok létrehozása...");
    EXPECT_EQ(field("AB2014/dbfver.dbf", "verzio"), Value("V22.10"));
    EXPECT_TRUE(fs::exists("AB2014/vexo.dbf"));
    EXPECT_TRUE(fs::exists("AB2014/pb.dbf"));
}

TEST(Startup, MissingOrDamagedTablesStopWithTheirName) {
    StartFolder f("damaged");
    fs::create_directories(f.dir / "orvela");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before enter_data_folder looks at it.
    std::ofstream(f.dir / "orvela" / "vallalk.dbf") << "x";
    auto r = enter_data_folder(f.dir, shipped());
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find("conf.dbf"), std::string::npos);
    EXPECT_EQ(fs::file_size(f.dir / "orvela" / "vallalk.dbf"), 1u);  // nothing overwritten

    std::ofstream(f.dir / "orvela" / "conf.dbf") << "not a table at all";
    // Entering the folder succeeds once conf.dbf exists, even with unreadable content; the content
    // is found out by run_startup. Both results therefore have to be checked.
    ASSERT_TRUE(enter_data_folder(f.dir, shipped()).ok());
    Harness h;
    auto s = run_startup(h.env);
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().message.find("conf.dbf"), std::string::npos);
}

// Hungarian order needs both the language "HUN" and a true hunrend. The first run has the default
// hunrend with "ENG", the second "HUN" with hunrend off, and each alone is enough for machine
// order. The case with both is in the test of the empty folder.
TEST(Startup, CollationFollowsTheSettingAndTheLanguage) {
    StartFolder f("collation");
    ASSERT_TRUE(enter_data_folder(f.dir, shipped()).ok());
    Harness en;
    en.env.lang_id = "ENG";
    EXPECT_EQ(run_startup(en.env)->collation, CollationKind::Machine);
    set_conf("hunrend", Value(false));
    Harness hu;
    EXPECT_EQ(run_startup(hu.env)->collation, CollationKind::Machine);
}

TEST(ClientSelection, ChoosingAClientAndAYear) {
    StartFolder f("select");
    ASSERT_TRUE(enter_data_folder(f.dir, shipped()).ok());
    add_client("AB", "Alfa Bt.", 2014);
    add_client("ZZ", "Zárt Kft.", 2014, true);
    // Year 0 marks a client for whom no year has been chosen yet.
    add_client("NY", "Nyitó Kft.", 0);
    auto list = active_clients();
    ASSERT_TRUE(list.ok());
    ASSERT_EQ(list->size(), 2u);  // the inactive client is not offered
    Globals g;
    g.aktprgver = "V22.10";
    ScriptedPrompter p;
    std::string caption;
    std::vector<bool> year_dialogs;
    // The year 2026 is handed in, so the results do not depend on the clock. The second callback
    // only records whether the year dialog may be cancelled.
    SelectionEnv env{g, p, [&](const std::string& c) { caption = c; }, [&](bool can) { year_dialogs.push_back(can); }, 2026};
    ASSERT_TRUE(choose_client(env, "AB").ok());
    EXPECT_EQ(g.aktazon, std::optional<std::string>("AB"));
    EXPECT_EQ(g.ktar, "AB2014");
    EXPECT_EQ(caption, "Ledvora V22.10 [Alfa Bt. - 2014]");
    // The character field is padded with blanks to its width, so "AB" is read back as "AB  ",
    // while g.aktazon holds it without the blanks.
    EXPECT_EQ(field("conf.dbf", "aktazon"), Value("AB  "));
    // A client without a year goes on to the year selection that cannot be cancelled.
    ASSERT_TRUE(choose_client(env, "NY").ok());
    // One entry in the list also shows that choosing AB, which has a stored year, opened no year
    // dialog.
    EXPECT_EQ(year_dialogs, std::vector<bool>{false});
    auto ny = find_client("NY");
    // The stored year is 0, so the year passed in is offered instead.
    EXPECT_EQ(initial_year(**ny, 2026), 2026);
    // A year whose folder does not exist is asked about; No keeps the stored year.
    p.answers.push_back(false);
    auto no = choose_year(env, 2015);
    // The result has two levels: ok() tells that the call worked, and the value inside tells
    // whether the year was taken. A No from the user is a success holding false.
    ASSERT_TRUE(no.ok());
    EXPECT_FALSE(*no);
    // NY was the third client appended to an empty table, after AB and ZZ, hence record 3.
    EXPECT_EQ(field("vallalk.dbf", "konyvev", 3), Value(Decimal(0)));
    p.answers.push_back(true);
    ASSERT_TRUE(*choose_year(env, 2015));
    EXPECT_EQ(field("vallalk.dbf", "konyvev", 3), Value(Decimal(2015)));
    EXPECT_EQ(caption, "Ledvora V22.10 [Nyitó Kft. - 2015]");
    EXPECT_EQ(g.ktar, "NY2015");
    // The user asked for the new year: its books are made without the error of books not found.
    size_t elotte = p.shown.size();
    // The prompter still holds the earlier questions, so only the messages added by this call are
    // looked at.
    ASSERT_TRUE(ensure_company_year(g, CollationKind::Machine, p, true, {}).ok());
    for (size_t i = elotte; i < p.shown.size(); ++i)
        EXPECT_EQ(p.shown[i].text.find("nem találom"), std::string::npos) << p.shown[i].text;
    EXPECT_TRUE(fs::exists("NY2015/vexo.dbf"));
    // A year too early or too late comes back as an error, not as a refusal by the user, so no
    // answer is queued for it.
    EXPECT_FALSE(choose_year(env, 1989).ok());
    EXPECT_FALSE(choose_year(env, 2051).ok());
    // An existing folder asks nothing.
    fs::create_directories("NY2016");
    size_t asked = p.shown.size();
    ASSERT_TRUE(*choose_year(env, 2016));
    EXPECT_EQ(p.shown.size(), asked);
}

// A company-year folder is named to the user by its client and year; another folder not at all.
TEST(ClientSelection, ABooksFolderIsNamedByItsClientAndYear) {
    EXPECT_EQ(konyveles_megnevezes("ABCD2014"), "ABCD ügyfél 2014. évi könyvelése");
    // Only the last part of the path counts, and it is split by position, since digits may stand
    // in both halves: "00012014" is client "0001" and year 2014.
    EXPECT_EQ(konyveles_megnevezes("/adat/00012014"), "0001 ügyfél 2014. évi könyvelése");
    // Among the names that give nothing are a year without an identifier, lower-case letters, five
    // characters before the year, a year of three digits, a letter within the year and a blank
    // inside the identifier.
    for (const char* f : {"", "2014", "abcd2014", "ABCDE2014", "ABCD201", "ABCD20x4", "AB C2014", ".mdf"})
        EXPECT_EQ(konyveles_megnevezes(f), "") << f;
}

// Identifiers that would name a folder outside the data folder (or no plain folder), read from
// a hostile client table: the selection, the year selection and the company-year builder refuse
// each with a message naming it, and nothing is made beside the data folder.
TEST(ClientSelection, HostileIdentifiersAreRefusedEverywhereAndMakeNoFolder) {
    StartFolder f("hostile");
    ASSERT_TRUE(enter_data_folder(f.dir, shipped()).ok());
    fs::path data = fs::current_path();
    const char* hostile[] = {"../Z", "/tmp", "A/B", "..", "ÁB", "ABCDE", "ab", " AB", "A B", ""};
    for (const char* id : hostile) EXPECT_FALSE(azonosito_ervenyes(id)) << id;
    // Blanks at the end are accepted because a table field returns a short identifier padded, as
    // "AB  ". Blanks in front or in the middle are refused by the list above.
    for (const char* id : {"A", "AB12", "Z9", "ABCD", "AB  "}) EXPECT_TRUE(azonosito_ervenyes(id)) << id;
    for (const char* id : {"../Z", "/tmp", "A/B", "..", "ÁB"}) add_client(id, "Támadó Kft.", 2014);
    Globals g;
    g.aktprgver = "V22.10";
    ScriptedPrompter p;
    SelectionEnv env{g, p, {}, {}, 2026};
    // "ABCDE" has no row in the table, yet it is refused with the same kind of error and the same
    // quoted identifier as the rows that exist.
    for (const char* id : {"../Z", "/tmp", "A/B", "..", "ÁB", "ABCDE"}) {
        Status st = choose_client(env, id);
        ASSERT_FALSE(st.ok()) << id;
        EXPECT_EQ(st.error().kind, ErrorKind::Invalid) << id;
        EXPECT_NE(st.error().message.find(std::string("\"") + id + "\""), std::string::npos) << st.error().message;
        EXPECT_FALSE(g.aktazon.has_value()) << id;
        // The year selection and the builder, given the identifier as the current client.
        g.aktazon = id;
        g.set_year(2014);
        g.set_company_year(id, 2014);
        auto y = choose_year(env, 2014);
        EXPECT_FALSE(y.ok()) << id;
        Status built = ensure_company_year(g, CollationKind::Hungarian, p, false, {});
        ASSERT_FALSE(built.ok()) << id;
        EXPECT_NE(built.error().message.find("Hibás ügyfélazonosító"), std::string::npos);
        // Takes the forced client away again, so that the next turn can expect g.aktazon to be
        // empty after the refusal.
        g.clear_client();
    }
    // These are the places the joined names would lead to: "../Z" with 2014 gives Z2014 beside the
    // data folder, and "A/B" gives B2014 inside a folder A.
    for (const char* made : {"Z2014", "tmp2014", "B2014"})
        EXPECT_FALSE(fs::exists(data.parent_path() / made) || fs::exists(data / made) || fs::exists(data / "A" / made)) << made;
    EXPECT_FALSE(fs::exists("/tmp2014"));
    EXPECT_FALSE(fs::exists(data.parent_path() / "2014"));
    // The conf's current client pointing at such a row: start-up names it and takes no client.
    set_conf("aktazon", Value("../Z"));
    Harness h;
    // With Esc the stub does not copy the stored identifier into g.aktazon, so the outcome depends
    // on run_startup alone.
    h.chooses = false;
    auto r = run_startup(h.env);
    ASSERT_TRUE(r.ok()) << r.error().message;
    bool named = false;
    for (auto& m : h.prompter.shown) named = named || m.text.find("\"../Z\"") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_FALSE(h.g.has_books());
    EXPECT_FALSE(fs::exists(data.parent_path() / "Z2014"));
}

TEST(Startup, LegalStatusTableGetsTheSnStatusOnce) {
    StartFolder f("berstat");
    ASSERT_TRUE(enter_data_folder(f.dir, shipped()).ok());
    fs::remove("berstat.dbf");
    ASSERT_TRUE(table::create_table("berstat.dbf", {{"skod", 'C', 4}, {"megnev", 'C', 40}, {"nyugjar", 'L'}, {"ebjar", 'L'}}).ok());
    {
        auto c = Cursor::open("berstat.dbf", OpenMode::Exclusive);
        ASSERT_TRUE(c->append({{"skod", Value("A")}, {"nyugjar", Value(true)}, {"ebjar", Value(true)}}).ok());
        // Both rows have nyugjar true and differ only in ebjar, so the different levtbjar expected
        // below, true for A and false for B, follows ebjar.
        ASSERT_TRUE(c->append({{"skod", Value("B")}, {"nyugjar", Value(true)}, {"ebjar", Value(false)}}).ok());
    }
    // The second run finds the SN row already there and must not append another: two rows of the
    // test and one added make three.
    for (int i = 0; i < 2; ++i) {
        Harness h;
        ASSERT_TRUE(run_startup(h.env).ok());
    }
    auto c = Cursor::open("berstat.dbf", OpenMode::ReadOnly);
    EXPECT_EQ(c->record_count(), 3u);
    EXPECT_EQ(field("berstat.dbf", "levtbjar", 1), Value(true));
    EXPECT_EQ(field("berstat.dbf", "levtbjar", 2), Value(false));
    EXPECT_EQ(field("berstat.dbf", "skod", 3), Value("SN  "));
    EXPECT_EQ(field("berstat.dbf", "levtbjar", 3), Value(false));
}

TEST(Startup, RewrittenShippedTablesGetTheirTags) {
    StartFolder f("retag");
    ASSERT_TRUE(enter_data_folder(f.dir, shipped()).ok());
    // The memo and index files go with the table, so nothing of the old phelp is left. The loop
    // variable hides the StartFolder only inside the loop; f.dir below is the folder again.
    for (const char* f : {"phelp.dbf", "phelp.fpt", "phelp.lvx"}) fs::remove(f);  // a table new in this version
    // This time the data folder itself is passed, not its parent; enter_data_folder accepts both.
    ASSERT_TRUE(enter_data_folder(f.dir / "orvela", shipped()).ok());
    auto help = Cursor::open("phelp.dbf", OpenMode::ReadOnly);
    ASSERT_TRUE(help.ok());
    bool tagged = false;
    for (auto& t : help->tags()) tagged = tagged || t.name == "TARTALOM" || t.name == "tartalom";
    EXPECT_TRUE(tagged);
    EXPECT_TRUE(help->set_order("tartalom").ok());
}

TEST(Startup, TheVersionWarningComesOnlyForAFolderOlderThanTheProgram) {
    struct Case {
        const char* what;
        const char* stored;  // aktver after the folder was made; nullptr: as the program made it
        bool warned;
    } cases[] = {
        {"a folder the program has just made", nullptr, false},
        {"a folder of an older program", "1.00", true},
        {"a folder of this version", "V22.10", false},
    };
    for (auto& c : cases) {
        StartFolder f("version");
        // Given the program version, enter_data_folder stores it in the new conf.dbf. Without that
        // argument a new folder carries "1.00" and start-up warns once, as in the test of the
        // empty folder.
        ASSERT_TRUE(enter_data_folder(f.dir, shipped(), "V22.10").ok()) << c.what;
        if (c.stored) set_conf("aktver", Value(c.stored));
        Harness h;
        auto r = run_startup(h.env);
        ASSERT_TRUE(r.ok()) << c.what;
        EXPECT_EQ(r->program_newer, c.warned) << c.what;
        EXPECT_EQ(h.warnings.size(), c.warned ? 1u : 0u) << c.what;
        EXPECT_EQ(field("conf.dbf", "aktver"), Value("V22.10")) << c.what;
        Harness again;  // the warning is shown once
        ASSERT_TRUE(run_startup(again.env).ok());
        EXPECT_TRUE(again.warnings.empty()) << c.what;
    }
}

TEST(Startup, EscInTheClientSelection) {
    struct Case {
        const char* what;
        const char* stored;  // aktazon of conf
        bool client_stays;
    } cases[] = {
        {"an earlier client stays current", "AB", true},
        {"no earlier client", "", false},
        {"the stored client is gone", "XY", false},
    };
    for (auto& c : cases) {
        // Destroyed at the end of each turn, before the next turn makes a folder of the same name,
        // so no case sees the tables of another.
        StartFolder f("esc");
        ASSERT_TRUE(enter_data_folder(f.dir, shipped(), "V22.10").ok());
        add_client("AB", "Alfa Bt.", 2014);
        set_conf("aktazon", Value(c.stored));
        Harness h;
        // The stub now returns false and does not touch g.aktazon. A client that is current
        // afterwards was put there by run_startup from conf.dbf.
        h.chooses = false;
        ASSERT_TRUE(run_startup(h.env).ok()) << c.what;
        if (c.client_stays) {
            // The client, its folder and its year agree, and the year change works for it.
            EXPECT_EQ(h.g.aktazon, std::optional<std::string>("AB")) << c.what;
            EXPECT_TRUE(h.g.has_books());
            EXPECT_EQ(h.g.ktar, "AB2014");
            EXPECT_TRUE(fs::exists("AB2014/vexo.dbf"));
            EXPECT_EQ(h.caption, "Ledvora V22.10 [Alfa Bt. - 2014]");
            EXPECT_FALSE(menu_item_disabled(*find_menu_item({"Alapadatok", "Könyvelési év váltása"}), h.g));
            EXPECT_FALSE(menu_item_disabled(*find_menu_item({"Könyvelés", "Könyvelés"}), h.g));
            SelectionEnv sel{h.g, h.prompter, {}, {}, 2026};
            // The folder AB2014 exists already, so the year is taken without a question and no
            // answer has to be queued.
            auto year = choose_year(sel, 2014);
            ASSERT_TRUE(year.ok()) << year.error().message;
            EXPECT_TRUE(*year);
        } else {
            // No client: no caption of one, no books, the bars of the books disabled, and
            // the NY export says so instead of using the client of an earlier run.
            EXPECT_FALSE(h.g.has_client()) << c.what;
            EXPECT_FALSE(h.g.has_books());
            EXPECT_EQ(h.g.ktar, "");
            EXPECT_EQ(h.caption, "Ledvora V22.10");
            for (auto& e : fs::directory_iterator(".")) EXPECT_FALSE(e.is_directory()) << e.path();
            for (auto p : std::vector<std::vector<std::string>>{{"Könyvelés"}, {"Alkalmazottak"}, {"Eszközök"},
                                                                 {"Alapadatok", "Könyvelési év váltása"}})
                EXPECT_TRUE(menu_item_disabled(*find_menu_item(p), h.g)) << p.back();
            // Fails the test as soon as it is asked for a file name, which holds nyexport to
            // checking for a client before it opens the dialog.
            struct NoFile : FileDialog {
                std::optional<std::string> save(std::string_view, std::string_view, std::string_view) override {
                    ADD_FAILURE() << "the NY export asked for a file without a client";
                    return std::nullopt;
                }
            } files;
            ScriptedPrompter p;
            EXPECT_FALSE(nyexport(h.g, fs::current_path(), files, p).ok());
            ASSERT_EQ(p.shown.size(), 1u);
            EXPECT_EQ(p.shown[0].text, kNincsUgyfel);
        }
    }
}

namespace {

// The stream closes on return, so the damage is on disk before the next open. An empty string
// leaves a file of 0 bytes.
void write_bytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Selecting the tag is the test, so it has to be usable and not merely listed. A table that cannot
// be opened also gives false.
bool has_tag(const char* table, const char* tag) {
    auto c = Cursor::open(table, OpenMode::ReadOnly);
    return c && c->set_order(tag).ok();
}

}  // namespace

TEST(Startup, TablesThatCannotBeReadAreSaidWhenTheBooksOpen) {
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::vector<const char*> said;  // parts of the one message; empty: nothing said
    } cases[] = {
        {"a 0-byte cash book", [] { write_bytes("AB2014/vexo.dbf", ""); },
         {"vexo.dbf", "Könyvelés visszatöltése"}},
        {"a cut partner table",
         [] {
             std::string d = read_bytes("AB2014/partner.dbf");
             // The header stays as it was while the end of the file is missing, so the table is
             // shorter than its header says.
             write_bytes("AB2014/partner.dbf", d.substr(0, d.size() - 40));
         },
         {"partner.dbf", "Könyvelés visszatöltése"}},
        {"a garbage index file: its tags are built again", [] { write_bytes("AB2014/partner.lvx", "garbage"); }, {}},
        {"a damaged master table", [] { write_bytes("rovatok.dbf", "xx"); },
         {"rovatok.dbf", "Törzsadatok visszatöltése"}},
    };
    for (auto& c : cases) {
        StartFolder f("books");
        ASSERT_TRUE(enter_data_folder(f.dir, shipped(), "V22.10").ok());
        add_client("AB", "Alfa Bt.", 2014);
        set_conf("aktazon", Value("AB"));
        {
            Harness first;  // makes the books
            ASSERT_TRUE(run_startup(first.env).ok());
        }
        {
            auto p = Cursor::open("AB2014/partner.dbf", OpenMode::Shared);
            ASSERT_TRUE(p.ok());
            // The rows give the cut something to remove and the rebuilt index something to hold.
            for (int i = 0; i < 3; ++i) ASSERT_TRUE(p->append({{"partnev", Value("Partner " + std::to_string(i))}}).ok());
        }
        c.damage();
        Harness h;
        ASSERT_TRUE(run_startup(h.env).ok()) << c.what;
        std::vector<std::string> faults;
        // A run may show other messages too; the ones about faulty tables are picked out by their
        // title.
        for (auto& s : h.prompter.shown)
            if (s.title == "Figyelem") faults.push_back(s.text);
        if (c.said.empty()) {
            EXPECT_TRUE(faults.empty()) << c.what << ": " << (faults.empty() ? "" : faults[0]);
            // Silence alone would not show a repair, so the tag is used as well.
            EXPECT_TRUE(has_tag("AB2014/partner.dbf", "partnev")) << c.what;
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << c.what;
        for (const char* part : c.said) EXPECT_NE(faults[0].find(part), std::string::npos) << c.what << ": " << faults[0];
    }
}

TEST(Startup, AnIndexThatCannotBeBuiltAgainNamesTheFileMaintenance) {
    StartFolder f("index");
    ASSERT_TRUE(enter_data_folder(f.dir, shipped(), "V22.10").ok());
    add_client("AB", "Alfa Bt.", 2014);
    set_conf("aktazon", Value("AB"));
    {
        Harness first;
        ASSERT_TRUE(run_startup(first.env).ok());
    }
    write_bytes("AB2014/partner.lvx", "garbage");
    // Has to stay open through run_startup: the shared hold is what prevents the index from being
    // built again. The same garbage without another user is repaired silently in the test before.
    auto other_user = Cursor::open("AB2014/partner.dbf", OpenMode::Shared);  // holds the table
    ASSERT_TRUE(other_user.ok());
    Harness h;
    ASSERT_TRUE(run_startup(h.env).ok());
    ASSERT_FALSE(h.prompter.shown.empty());
    const std::string& said = h.prompter.shown.back().text;
    EXPECT_NE(said.find("partner.dbf tábla indexe"), std::string::npos) << said;
    EXPECT_NE(said.find("Állományok rendezése"), std::string::npos) << said;
}

TEST(Startup, ADamagedShippedTableIsWrittenAgainFromItsText) {
    StartFolder f("shipped");
    ASSERT_TRUE(enter_data_folder(f.dir, shipped(), "V22.10").ok());
    write_bytes("feor.dbf", "");
    std::vector<std::string> repaired;
    ASSERT_TRUE(enter_data_folder(f.dir / "orvela", shipped(), "V22.10", &repaired).ok());
    // The exact list also shows that no other table was reported as rewritten.
    EXPECT_EQ(repaired, std::vector<std::string>{"feor.dbf"});
    EXPECT_NE(repaired_tables_notice(repaired).find("feor.dbf"), std::string::npos);
    auto feor = Cursor::open("feor.dbf", OpenMode::ReadOnly);
    ASSERT_TRUE(feor.ok()) << feor.error().message;
    // An unchanged, readable table is left alone.
    repaired.clear();
    ASSERT_TRUE(enter_data_folder(f.dir / "orvela", shipped(), "V22.10", &repaired).ok());
    EXPECT_TRUE(repaired.empty());
}

TEST(Startup, AReadOnlyConfIsSaidOnceAndTheRunGoesOn) {
    StartFolder f("readonly");
    ASSERT_TRUE(enter_data_folder(f.dir, shipped(), "V22.10").ok());
    add_client("AB", "Alfa Bt.", 2014);
    add_client("CD", "Csiga Kft.", 2013);
    set_conf("aktazon", Value("AB"));
    {
        // Makes the books of AB while conf.dbf can still be written.
        Harness first;
        ASSERT_TRUE(run_startup(first.env).ok());
    }
    // Everything writable but conf.dbf, for a user who is not the superuser (the superuser
    // may write any file: the check runs in a child under an ordinary user id).
    fs::permissions(f.dir, fs::perms::all, fs::perm_options::add);
    for (auto& e : fs::recursive_directory_iterator(f.dir)) fs::permissions(e.path(), fs::perms::all, fs::perm_options::add);
    // Without an option the permissions are replaced, so the write bits added to conf.dbf just
    // above are gone again.
    fs::permissions("conf.dbf", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child reports by exit code, a different one for each step, because its test failures
    // would not reach the parent. It leaves through _exit so that no destructor runs: its copy of
    // the StartFolder would otherwise delete the folder the parent still uses.
    if (pid == 0) {
        // The group is changed first, since after giving up the superuser's id the process may no
        // longer change it.
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
        Harness h;
        auto r = run_startup(h.env);
        if (!r) ::_exit(11);
        int told = 0;
        for (auto& s : h.prompter.shown) told += s.text.find("conf.dbf") != std::string::npos;
        if (told != 1 || !h.g.conf_readonly) ::_exit(12);
        if (h.prompter.shown[0].text.find("nincs jogosultság") == std::string::npos) ::_exit(13);
        // The client selection does not loop: the choice holds for this run.
        SelectionEnv sel{h.g, h.prompter, {}, {}, 2026};
        // CD2013 becomes the current folder although the choice cannot be written to conf.dbf.
        if (!choose_client(sel, "CD").ok() || h.g.ktar != "CD2013") ::_exit(14);
        int after = 0;
        // Counts over the whole list again, so 1 means that the choice added no second message
        // about conf.dbf.
        for (auto& s : h.prompter.shown) after += s.text.find("conf.dbf") != std::string::npos;
        ::_exit(after == 1 ? 0 : 15);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The exit code is meaningful only if the child ended normally and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    fs::permissions("conf.dbf", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(field("conf.dbf", "aktazon"), Value("AB  "));  // nothing was stored
}

// Books made before the suspension periods had a tag on the employee (`azonosito`) get it when
// they are opened, with their periods in it; nothing is said.
TEST(Startup, SuspensionPeriodsOfOlderBooksGetTheEmployeesTagWhenTheBooksOpen) {
    StartFolder f("kiesoido");
    ASSERT_TRUE(enter_data_folder(f.dir, shipped(), "V22.10").ok());
    add_client("AB", "Alfa Bt.", 2014);
    set_conf("aktazon", Value("AB"));
    {
        Harness first;  // makes the books
        ASSERT_TRUE(run_startup(first.env).ok());
    }
    EXPECT_TRUE(has_tag("AB2014/kiesoido.dbf", "azonosito")) << "a new folder has it from the dictionary";
    {
        auto k = Cursor::open("AB2014/kiesoido.dbf", OpenMode::Exclusive);
        ASSERT_TRUE(k.ok());
        ASSERT_TRUE(k->delete_tag("azonosito").ok());  // as an older version left them
        // The records get the numbers 1 to 4, and the two periods of employee 7 are records 1 and
        // 3, with another employee's between them.
        for (int e : {7, 3, 7, 5})
            ASSERT_TRUE(k->append({{"azonosito", Value(Decimal(e))}, {"kiesokod", Value("21")}}).ok());
    }
    ASSERT_FALSE(has_tag("AB2014/kiesoido.dbf", "azonosito"));
    Harness h;
    ASSERT_TRUE(run_startup(h.env).ok());
    for (auto& s : h.prompter.shown) EXPECT_NE(s.title, "Figyelem") << s.text;
    ASSERT_TRUE(has_tag("AB2014/kiesoido.dbf", "azonosito"));
    auto k = Cursor::open("AB2014/kiesoido.dbf", OpenMode::ReadOnly);
    ASSERT_TRUE(k.ok());
    ASSERT_TRUE(k->set_order("azonosito").ok());
    ASSERT_TRUE(k->seek(Value(Decimal(7)), table::Match::Exact).ok());
    std::vector<uint32_t> of7;
    // Under the tag the keys run 3, 5, 7, 7. The seek stops at the first 7, record 1, and skip
    // goes on to record 3. As 7 is the highest key, the end of the table stops the loop, so eof is
    // tested before the field is read.
    for (; !k->eof() && k->get("azonosito")->as_decimal() == Decimal(7); (void)k->skip()) of7.push_back(k->recno());
    EXPECT_EQ(of7, (std::vector<uint32_t>{1, 3}));
}
