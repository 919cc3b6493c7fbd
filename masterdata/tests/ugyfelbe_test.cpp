// The client register: the ordered checks of "Mentés", the tax-regime switches (defaults,
// years, rules), the full name and the joined addresses, the identifier rule, the search for
// unknown books, the guards of deletion, the process-wide copies, the secrets in the store and
// never in `vallalk`, the export or the print, and the settings test on a fake library.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <array>
#include <cstdio>
#include <fstream>
#include <thread>

#include "fixture.h"
#include "masterdata/olszteszt.h"
#include "masterdata/titkok.h"
#include "masterdata/ugyfelbe.h"
#include "platform/report/print.h"
#include "platform/sheet/sheet.h"
#include "platform/table/table.h"
#include "shell/tests/widgettest.h"

using namespace vexo;
using namespace vexo::masterdata;
using namespace vexo::masterdata::testing;
using shell::Torzs;

namespace {

// Each test gets a fresh data folder with three clients, MINT, ABCD and EFGH, of which ABCD is the
// current one. The order of the members matters: `keys` is built from `folder`, and `t`, which `u`
// hands out, is declared last so that it is destroyed before `u`, the prompter and the globals.
struct Clients : ::testing::Test {
    DataFolder folder;
    secrets::KeyFiles keys{folder.keys};
    shell::Globals g;
    shell::ScriptedPrompter prompter;
    std::unique_ptr<Ugyfelbe> u;
    std::unique_ptr<Torzs> t;

    void SetUp() override {
        // A lock that cannot be had is given up after 50 ms, which keeps the tests short. The
        // setting lies outside the fixture, so TearDown sets 2000 ms again for whatever runs next
        // in this process.
        table::set_lock_wait_ms(50);
        g.set_year(2014);
        // The order of these three rows is relied on further down: tests that write straight into
        // the table reach ABCD with go_to(2) and EFGH with go_to(3). Tests that count rows start
        // from three.
        add("vallalk.dbf", {{"azonosito", Value("MINT")}, {"nev", Value("Minta Bt.")}, {"adoszam", Value("")}});
        add("vallalk.dbf", {{"azonosito", Value("ABCD")}, {"nev", Value("Alfa Kft.")}, {"afas", Value(true)}});
        add("vallalk.dbf", {{"azonosito", Value("EFGH")}, {"nev", Value("Béta Bt.")}});
        set_current("ABCD");
        open();
    }
    void TearDown() override { table::set_lock_wait_ms(2000); }

    // Writes the current client's identifier into the first record of conf.dbf. It has to run
    // before open() in SetUp, so that the register is opened with ABCD already current. A failing
    // ASSERT here leaves just this helper, not the test that called it.
    void set_current(const char* id) {
        auto conf = table::Cursor::open("conf.dbf");
        ASSERT_TRUE(conf.ok() && conf->go_top().ok());
        ASSERT_TRUE(conf->set("aktazon", Value(id)).ok());
    }
    // Tests call this again after changing the year or writing directly into the table, to get a
    // register built on the new state. The old `t` is dropped first, because it came from the `u`
    // that the next line replaces.
    void open() {
        t.reset();
        u = std::make_unique<Ugyfelbe>(keys);
        auto r = u->open(env(g, prompter));
        ASSERT_TRUE(r.ok()) << r.error().message;
        t = std::move(*r);
    }
    // The user's entry into a field (the rules run).
    void type(const char* f, Value v) {
        // Setting through the field's source differs from `t->set`, which stores a value without
        // running the switch rules. Tests use `t->set` to prepare combinations that the rules
        // would otherwise undo, then call this for the one entry under test.
        auto s = t->forras(f);
        ASSERT_TRUE(s.ok()) << f;
        ASSERT_TRUE((*s)->set(v).ok()) << f;
    }
    // Finds the client by its code rather than by a row number, so tests keep working when rows
    // are added or deleted. FAIL returns from this helper alone; the calling test goes on with
    // whatever client was shown before.
    void go(const char* id) {
        ASSERT_TRUE(t->keres("").ok());
        for (int i = 0; i < t->lista().sorok(); ++i)
            if (t->lista().kod(i) == id) {
                ASSERT_TRUE(t->lep(i).ok());
                return;
            }
        FAIL() << "no client " << id;
    }
};

// The cases share one register and one table, so a client saved by one case is there for the next
// ones. The row with AB shows that the duplicate check compares whole identifiers: AB is accepted
// although ABCD begins with it.
TEST_F(Clients, SaveChecksRunInTheirOrder) {
    struct Case {
        const char* name;
        std::string id;          // a new client's identifier (empty string: modify ABCD)
        const char* tax;
        bool inactive;
        // Left empty where no question is expected. The same wrong number is tried with both
        // answers: No stops the save at the tax number, Yes lets it through unchanged.
        std::deque<bool> answers;  // to the tax-number question
        const char* title;         // the stopping message's title; "" saved
        // The page and the field where the stopped save wants the user to be; -1 and an empty
        // field stand in the rows that are saved and are not compared.
        int lap;
        const char* field;
    } cases[] = {
        {"empty identifier", "    ", "", false, {}, "HIBA!", 0, "azonosito"},
        {"duplicate before the character test", "EFGH", "1-2", false, {}, "HIBA!", 0, "azonosito"},
        {"leading blank", " AB", "", false, {}, "Hibás azonosító", 0, "azonosito"},
        {"hyphen", "A-B", "", false, {}, "Hibás azonosító", 0, "azonosito"},
        {"wrong tax number, No", "XY", "12345678-9-12", false, {false}, "ADATHIBA!", 1, "adoszam"},
        {"wrong tax number, Yes", "XZ", "12345678-9-12", false, {true}, "", -1, ""},
        {"ten digits checked as a tax identifier", "XW", "8000000008", false, {}, "", -1, ""},
        {"current client made inactive", "", "", true, {}, "Hibás érték!", 0, "inaktiv"},
        {"AB while ABCD exists", "AB", "", false, {}, "", -1, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages and answers of the previous case are cleared, otherwise `shown.back()` could be
        // an old message and make a silent stop look right.
        prompter.shown.clear();
        prompter.answers = c.answers;
        if (c.id.empty()) {
            go("ABCD");
            ASSERT_TRUE(t->modositas());
        } else {
            ASSERT_TRUE(t->uj_tetel().ok());
            type("azonosito", Value(c.id));
        }
        type("adoszam", Value(std::string(c.tax)));
        if (c.inactive) type("inaktiv", Value(true));
        auto m = t->mentes();
        // An empty title marks a case that must be saved. It skips the rest of the loop, as a
        // finished save leaves no edit to cancel.
        if (!*c.title) {
            EXPECT_EQ(m.kimenet, Torzs::Kimenet::Mentve);
            continue;
        }
        EXPECT_EQ(m.kimenet, Torzs::Kimenet::Megallt);
        ASSERT_FALSE(prompter.shown.empty());
        EXPECT_EQ(prompter.shown.back().title, c.title);
        EXPECT_EQ(m.hol.lap, c.lap);
        EXPECT_EQ(m.hol.mezo, c.field);
        // A stopped save keeps the register in editing, with the typed values, so the user can
        // correct them.
        EXPECT_TRUE(t->szerkeszt());
        if (c.inactive) {
            EXPECT_FALSE(t->logikai("inaktiv"));  // unticked, the edit stays
        }
        // The edit is still open after a stopped save and has to be dropped before the next case
        // can begin its own.
        t->megsem();
    }
    EXPECT_EQ(field("vallalk.dbf", "azonosito", "XZ", "adoszam"), Value("12345678-9-12"));  // stored as typed
    // Three clients from the fixture plus the three saved cases, XZ, XW and AB. A stopped case
    // that had left a row behind would raise the number.
    EXPECT_EQ(count("vallalk.dbf"), 6);
}

TEST_F(Clients, ANewClientStartsWithItsDefaults) {
    ASSERT_TRUE(t->uj_tetel().ok());
    // The expected state comes from the switch table itself, so a switch added there is covered
    // without touching this test.
    for (const Kapcsolo& k : kapcsolok()) EXPECT_EQ(t->logikai(k.mezo), k.uj) << k.mezo;
    EXPECT_TRUE(t->logikai("vsz"));
    EXPECT_EQ(t->szoveg("gyakkep17"), "");
    EXPECT_FALSE(t->engedelyezett("kataskk"));
    for (const char* f : {"szakkep075", "szkk105", "szkk105mb", "afas", "koronaktip", "koronakti2"})
        EXPECT_TRUE(t->engedelyezett(f)) << f;
    t->megsem();
    EXPECT_EQ(count("vallalk.dbf"), 3);  // a cancelled new client leaves nothing
}

// The rules are not symmetrical. Ticking `atalanyado` clears `evas` and `katas`, yet ticking
// `evas` leaves both `katas` and `atalanyado` on. Nor do they chain: when `kivas` clears `katas`,
// `kataskk` stays on, while unticking `katas` by hand clears `kataskk` as well.
TEST_F(Clients, SwitchRules) {
    struct Case {
        const char* tick;
        bool on;
        // `before` is stored without running rules, `after` lists the switches to look at once the
        // entry is made. A switch missing from `after` is not checked.
        std::vector<std::pair<const char*, bool>> before, after;
    } cases[] = {
        {"atalanyado", true, {{"evas", true}, {"katas", true}}, {{"evas", false}, {"katas", false}}},
        {"katas", true, {{"evas", true}, {"kivas", true}}, {{"evas", false}, {"kivas", false}}},
        {"kivas", true, {{"katas", true}, {"kataskk", true}}, {{"katas", false}, {"kataskk", true}}},
        {"katas", false, {{"katas", true}, {"kataskk", true}}, {{"kataskk", false}}},
        {"evas", true, {{"katas", true}, {"atalanyado", true}}, {{"katas", true}, {"atalanyado", true}}},
        {"szakkalany", true, {{"kivas", true}}, {{"kivas", false}, {"szkk105mb", true}}},
        {"szakkalany", false, {{"szakkep075", true}, {"szkk105", true}}, {{"szakkep075", false}, {"szkk105", false}, {"szkk105mb", false}}},
        {"gyakkep", true, {{"evas", true}, {"atalanyado", true}}, {{"evas", false}, {"atalanyado", false}}},
        {"kisvall", true, {{"atalanyado", true}}, {{"atalanyado", false}}},
        {"nonprofit", true, {{"evas", true}}, {{"evas", false}}},
        {"kataskk", true, {{"atalanyado", true}}, {{"atalanyado", false}}},
        {"szakkep075", true, {{"atalanyado", true}}, {{"atalanyado", false}}},
        {"szkk105", true, {{"szkk105mb", true}}, {{"szkk105mb", false}}},
        {"szkk105mb", true, {{"szkk105", true}}, {{"szkk105", false}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.tick) + (c.on ? " ticked" : " unticked"));
        go("EFGH");
        ASSERT_TRUE(t->modositas());
        // With rules running here the `evas` row could not be set up: storing `atalanyado` after
        // `katas` would clear `katas`, as the first row demands.
        for (auto& [f, v] : c.before) ASSERT_TRUE(t->set(f, Value(v)).ok());
        // For an unticking case the switch is first turned on silently, so that the entry below is
        // a real change from on to off.
        if (!c.on) {
            ASSERT_TRUE(t->set(c.tick, Value(true)).ok());
        }
        type(c.tick, Value(c.on));
        for (auto& [f, v] : c.after) EXPECT_EQ(t->logikai(f), v) << f;
        // Cancelling brings EFGH back to its stored state, so no case inherits switches from the
        // one before.
        t->megsem();
    }
    // Enabling follows the rules too.
    go("EFGH");
    ASSERT_TRUE(t->modositas());
    EXPECT_FALSE(t->engedelyezett("kataskk"));  // the stored katas is off
    EXPECT_FALSE(t->engedelyezett("szkk105"));
    // `kataskk` becomes available as soon as `katas` is ticked in the open edit; nothing has to be
    // saved first. The same holds for `szakkalany` and `szkk105` just below.
    type("katas", Value(true));
    EXPECT_TRUE(t->engedelyezett("kataskk"));
    type("szakkalany", Value(true));
    EXPECT_TRUE(t->engedelyezett("szkk105"));
    // The 2021 relief stores its position, the 2020 one the first entry's text.
    type("koronak2", Value(true));
    // The field is numeric: ticking stores 1, the first position, and unticking puts it back to 0.
    EXPECT_EQ(t->get("koronakti2"), Value(Decimal(1)));
    type("koronak2", Value(false));
    EXPECT_EQ(t->get("koronakti2"), Value(Decimal(0)));
    t->megsem();
}

TEST_F(Clients, SwitchesShownByTheYear) {
    struct Case {
        // The book year as text, turned into a number by `evszam` before it is set. The three
        // neighbouring years each show a different one of the three groups.
        const char* kev;
        bool gyakkep, gyakkep17, training;
    } cases[] = {{"2016", true, false, false}, {"2017", false, true, false}, {"2018", false, false, true}};
    for (auto& c : cases) {
        g.set_year(years::evszam(c.kev));
        // The year is set before the register is opened anew, so that the fields are shown or
        // hidden for that year.
        open();
        EXPECT_EQ(t->lathato("gyakkep"), c.gyakkep) << c.kev;
        EXPECT_EQ(t->lathato("gyakkep17"), c.gyakkep17) << c.kev;
        for (const char* f : {"szakkep075", "szkk105", "szkk105mb"}) EXPECT_EQ(t->lathato(f), c.training) << c.kev << f;
    }
    // Hidden training boxes follow the levy switch all the same.
    g.set_year(2016);
    open();
    go("EFGH");
    ASSERT_TRUE(t->modositas());
    // Both switches are set without rules, then the levy switch is unticked as a user would do it.
    // In 2016 the box `szkk105` is hidden, but its value must still be cleared.
    ASSERT_TRUE(t->set("szkk105", Value(true)).ok());
    ASSERT_TRUE(t->set("szakkalany", Value(true)).ok());
    type("szakkalany", Value(false));
    EXPECT_FALSE(t->logikai("szkk105"));
    t->megsem();
    // The training code of 2017: an empty value becomes 3 after the message.
    g.set_year(2017);
    open();
    go("EFGH");
    ASSERT_TRUE(t->modositas());
    // The hook for leaving the field is called directly. On the empty value it refuses, shows the
    // message and fills in 3; the second call finds that 3 and accepts, so the user is not held in
    // the field twice.
    EXPECT_FALSE(t->leiras().hookok.elhagyva(*t, "gyakkep17"));
    EXPECT_EQ(t->szoveg("gyakkep17"), "3");
    EXPECT_EQ(prompter.shown.back().title, "Hibás érték");
    EXPECT_TRUE(t->leiras().hookok.elhagyva(*t, "gyakkep17"));
    t->megsem();
}

// Name parts are trimmed before joining, and a missing title adds no leading blank. A missing
// middle part does keep its separator, which gives the two blanks in "dr.  Anna".
TEST(ClientRules, FullNameAndJoinedAddresses) {
    EXPECT_EQ(teljes_nev("dr.", "Kiss", "Anna"), "dr. Kiss Anna");
    EXPECT_EQ(teljes_nev("", " Kiss ", "Anna"), "Kiss Anna");
    EXPECT_EQ(teljes_nev("dr.", "", "Anna"), "dr.  Anna");
    struct Case {
        // The order is street, kind of street, house number, building, staircase, floor, door. An
        // empty part disappears together with its label: with only 7, B and 2 given the result is
        // "7. B. ép. 2. lh.", without floor or door. The street takes no full stop, the numbers
        // do.
        CimReszek r;
        const char* want;
    } cases[] = {
        {{"Fő", "utca", "12", "", "", "3", "5"}, "Fő utca 12. 3. em. 5. ajtó"},
        {{"Fő", "utca", "", "", "", "", ""}, "Fő utca"},
        {{"", "", "7", "B", "2", "", ""}, "7. B. ép. 2. lh."},
        {{"Kossuth Lajos", "tér", "", "", "", "", "1"}, "Kossuth Lajos tér 1. ajtó"},
    };
    for (auto& c : cases) EXPECT_EQ(osszefuzott_cim(c.r), c.want);
}

TEST(ClientRules, IdentifiersAndBookFolders) {
    // Trailing blanks are accepted, leading and inner ones are not. Letters must be plain
    // capitals: both "ÁB" and "ab" fail.
    struct Id {
        const char* id;
        bool ok;
    } ids[] = {{"AB  ", true}, {"ABCD", true}, {"A1B2", true}, {" AB ", false}, {"A-B", false}, {"A B", false},
               {"ÁB", false},  {"ab", false}};
    for (auto& c : ids) EXPECT_EQ(ervenyes_azonosito(c.id), c.ok) << c.id;
    // A book folder is an identifier of one to four characters followed by a four-digit year from
    // 1991 to 2049. The pairs X1991 and X1990, X2049 and X2050 pin both ends of the range.
    // ABCDE2014 fails for its five characters, 2014 for having no identifier at all.
    struct Folder {
        const char* name;
        const char* id;
        // Zero marks a name that must be refused; it is not a year that could come back.
        int year;
    } folders[] = {{"ABCD2014", "ABCD", 2014}, {"X1991", "X", 1991}, {"X2049", "X", 2049}, {"X1990", "", 0},
                   {"X2050", "", 0},           {"ABCDE2014", "", 0}, {"2014", "", 0},      {"AB-C2014", "", 0},
                   {"abcd2014", "", 0},        {"ABCD20x4", "", 0},  {"A B2014", "", 0}};
    for (auto& c : folders) {
        auto b = konyv_mappa(c.name);
        EXPECT_EQ(b.has_value(), c.year != 0) << c.name;
        if (b) {
            EXPECT_EQ(b->azonosito, c.id);
            EXPECT_EQ(b->ev, c.year);
        }
    }
}

TEST_F(Clients, TheSearchForUnknownBooks) {
    for (const char* d : {"QRST2014", "QRST2013", "X1990", "X2050", "ABCD2014", "AB_C2014", ".ZZZ2014"})
        fs::create_directory(d);
    // Its name would pass as a book of client WXYZ, so this checks that plain files are skipped
    // and that the entry must be a folder.
    std::ofstream("WXYZ2014") << "a file, not a folder";
    prompter.answers = {true};
    // The result counts clients added, not folders found: QRST has two folders and gives one
    // client. The others drop out for a year outside the range, a character not allowed in an
    // identifier, or a client already in the table.
    EXPECT_EQ(u->ismeretlen_konyvek(*t), 1);
    // 2013 is expected although the 2014 folder was created first, so the outcome must not follow
    // the order of creation.
    EXPECT_EQ(field("vallalk.dbf", "azonosito", "QRST", "konyvev"), Value(Decimal(2013)));  // the first met
    // Just the beginning of the name is compared, because anything after the identifier is of no
    // interest here.
    EXPECT_EQ(field("vallalk.dbf", "azonosito", "QRST", "nev").text().substr(0, 4), "QRST");
    EXPECT_EQ(field("vallalk.dbf", "azonosito", "QRST", "afas"), Value(true));
    EXPECT_EQ(field("vallalk.dbf", "azonosito", "QRST", "vsz"), Value(true));
    EXPECT_EQ(field("vallalk.dbf", "azonosito", "QRST", "szakkalany"), Value(false));
    prompter.answers = {true};
    EXPECT_EQ(u->ismeretlen_konyvek(*t), 0);  // a second run adds nothing
    // Answering No adds nothing either; the final count is the three fixture clients and QRST.
    prompter.answers = {false};
    EXPECT_EQ(u->ismeretlen_konyvek(*t), 0);
    EXPECT_EQ(count("vallalk.dbf"), 4);
}

TEST_F(Clients, TheSampleBooksAndTheCurrentClientAreNeverDeleted) {
    // Turns off the question before deleting, so EFGH can go without an answer prepared in the
    // prompter.
    g.bx[0] = false;
    for (auto [id, text] : {std::pair{"MINT", "A mintakönyvelés nem törölhető!"},
                            std::pair{"ABCD", "Az aktív könyvelés nem törölhető!"}}) {
        go(id);
        // A refused deletion returns false and tells why; the count at the end proves that both
        // refused clients are still there.
        EXPECT_FALSE(t->torles());
        EXPECT_EQ(prompter.shown.back().text, text);
    }
    go("EFGH");
    EXPECT_TRUE(t->torles());  // without a question while the setting is off
    EXPECT_EQ(count("vallalk.dbf"), 2);
}

TEST_F(Clients, SavingTheCurrentClientRefreshesItsCopies) {
    // ABCD is stored with `afas` on, so starting the copy from false lets the later check show
    // that saving ABCD sets it.
    g.afasvall = false;
    go("EFGH");
    ASSERT_TRUE(t->modositas());
    type("mg", Value(true));
    EXPECT_EQ(t->mentes().kimenet, Torzs::Kimenet::Mentve);
    EXPECT_FALSE(g.mgx);  // another client: no copy changes
    go("ABCD");
    ASSERT_TRUE(t->modositas());
    type("mg", Value(true));
    type("olmkapcs", Value(true));
    type("adoszam", Value("10773381-2-44"));
    EXPECT_EQ(t->mentes().kimenet, Torzs::Kimenet::Mentve);
    EXPECT_TRUE(g.mgx);
    EXPECT_TRUE(g.afasvall);
    EXPECT_TRUE(g.olmkapcsx);
    EXPECT_EQ(g.ugyfeladoszamx, "10773381-2-44");
    // In a 2012 book the time-tracking copy stays off.
    g.set_year(2012);
    // Nothing is typed in this edit: a save without changes refreshes the copies too. `olmkapcs`
    // is still on in the record from the save before, and the year alone keeps its copy off.
    ASSERT_TRUE(t->modositas());
    EXPECT_EQ(t->mentes().kimenet, Torzs::Kimenet::Mentve);
    EXPECT_FALSE(g.olmkapcsx);
}

// ---- secrets ----


TEST_F(Clients, SecretsGoToTheStoreAndNeverIntoTheClientTable) {
    go("EFGH");
    ASSERT_TRUE(t->modositas());
    // The two secrets have sources of their own in `u`, apart from the fields that `t->forras`
    // gives, and are saved together with the client by `mentes`.
    ASSERT_TRUE(u->jelszo_forras()->set(Value("Jelszó-123")).ok());
    ASSERT_TRUE(u->alairo_forras()->set(Value("aláíró-kulcs-456")).ok());
    EXPECT_EQ(t->mentes().kimenet, Torzs::Kimenet::Mentve);
    // The column may come back empty or filled with blanks; searching for anything but a blank
    // accepts both.
    EXPECT_EQ(field("vallalk.dbf", "azonosito", "EFGH", "osapass").text().find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(field("vallalk.dbf", "azonosito", "EFGH", "osasign").text().find_first_not_of(' '), std::string::npos);
    // Looks through the plain files directly in the data folder, the store's own included, so the
    // password must not be readable in the store either.
    for (auto& e : fs::directory_iterator(".")) {
        if (e.is_regular_file()) {
            EXPECT_EQ(slurp(e.path()).find("Jelszó-123"), std::string::npos) << e.path();
        }
    }

    // Read back when the client is shown again; another client shows none.
    go("ABCD");
    EXPECT_EQ(u->jelszo(), "");
    go("EFGH");
    EXPECT_EQ(u->jelszo(), "Jelszó-123");
    EXPECT_EQ(u->alairo(), "aláíró-kulcs-456");
    // "Mégsem" after typing restores the stored one.
    ASSERT_TRUE(t->modositas());
    ASSERT_TRUE(u->jelszo_forras()->set(Value("más")).ok());
    t->megsem();
    EXPECT_EQ(u->jelszo(), "Jelszó-123");
    // Opens the store separately with the same keys, which shows that the value was really written
    // and not just held by `u`.
    auto store = secrets::Store::open(".", keys);
    ASSERT_TRUE(store.ok());
    EXPECT_EQ(*store->get("EFGH", "osapass"), std::optional<std::string>("Jelszó-123"));
}

TEST_F(Clients, OlderTablesGiveTheirSecretsToTheStore) {
    {
        // Fills the old columns directly in the table, past the register, since a save through it
        // would leave them blank. Record 3 is EFGH.
        auto c = table::Cursor::open("vallalk.dbf");
        ASSERT_TRUE(c->go_to(3).ok());
        ASSERT_TRUE(c->replace({{"osapass", Value("regi-jelszo")}, {"osasign", Value("regi-kulcs")}}).ok());
    }
    auto moved = titkok_atvetele(".", keys);
    ASSERT_TRUE(moved.ok()) << moved.error().message;
    // Values are counted, not clients: EFGH alone gives two, a password and a signing key. The
    // second run finds both columns blank and returns 0.
    EXPECT_EQ(*moved, 2);
    EXPECT_EQ(field("vallalk.dbf", "azonosito", "EFGH", "osapass").text().find_first_not_of(' '), std::string::npos);
    auto store = secrets::Store::open(".", keys);
    EXPECT_EQ(*store->get("EFGH", "osasign"), std::optional<std::string>("regi-kulcs"));
    EXPECT_EQ(*titkok_atvetele(".", keys), 0);

    // Without the key a value stays in its column (nothing is lost) and the failure is told.
    {
        auto c = table::Cursor::open("vallalk.dbf");
        ASSERT_TRUE(c->go_to(2).ok() && c->set("osapass", Value("masik")).ok());
    }
    // Points to another key folder than the one the store was made with. The order to keep is
    // store first, blank the column afterwards; the other way round a failure here would lose the
    // value.
    secrets::KeyFiles stranger(folder.root / "idegen");
    auto failed = titkok_atvetele(".", stranger);
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.error().message.find("kulcs"), std::string::npos);
    EXPECT_EQ(field("vallalk.dbf", "azonosito", "ABCD", "osapass").text().substr(0, 5), "masik");
}

TEST_F(Clients, NoSecretInTheExportOrThePrint) {
    shell::testing::app();
    // Even a value left in an older table's column never leaves it.
    {
        auto c = table::Cursor::open("vallalk.dbf");
        ASSERT_TRUE(c->go_to(3).ok() && c->replace({{"osapass", Value("TITOKJELSZO")}, {"osasign", Value("TITOKKULCS")}}).ok());
    }
    // Opened again after the table was changed, so the register works from the records that hold
    // the secrets.
    open();
    auto copy = t->masolat();
    ASSERT_TRUE(copy.ok()) << copy.error().message;
    // A negative index means there is no such column. The copy leaves both columns out altogether
    // instead of blanking them, so whatever is made from it cannot carry them.
    EXPECT_LT(copy->field_index("osapass"), 0);
    EXPECT_LT(copy->field_index("osasign"), 0);
    auto xlsx = sheet::write_xlsx(*copy, (folder.root / "ugyfelek.xlsx").string());
    ASSERT_TRUE(xlsx.ok()) << xlsx.error().message;
    // An xlsx file is a zip archive; -p writes the contents of all its parts to the output, so the
    // search is not limited to one sheet. Finding "Alfa Kft." first matters: if the command gave
    // nothing, the check for the secret would pass on empty text.
    std::string sheet = command_output("unzip -p '" + (folder.root / "ugyfelek.xlsx").string() + "'");
    EXPECT_NE(sheet.find("Alfa Kft."), std::string::npos);
    EXPECT_EQ(sheet.find("TITOK"), std::string::npos);

    report::PrintJob job;
    job.destination = report::Destination::Pdf;
    job.pdf_path = (folder.root / "ugyfelek.pdf").string();
    shell::Globals pg;
    pg.bx = {};
    // Through the register's own print path, to a PDF.
    copy->close();
    auto temp = t->masolat();
    ASSERT_TRUE(temp.ok());
    report::Context ctx;
    auto st = report::print_report(fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports", "vallalk", *temp, ctx, job);
    ASSERT_TRUE(st.ok()) << st.error().message;
    std::string text = command_output("pdftotext '" + job.pdf_path + "' -");
    // As with the sheet, a known name must be found first, to prove that text was really read from
    // the PDF.
    EXPECT_NE(text.find("Béta Bt."), std::string::npos);
    EXPECT_EQ(text.find("TITOK"), std::string::npos);
}

// ---- the settings test ----

struct FakeLibrary : onlineszamla::Konyvtar {
    std::string answer;
    std::vector<std::string> args;
    // -1 can be told apart from a value the caller has set, so a call that never came is not taken
    // for one with proper settings.
    int calls = 0, seen_prgst = -1;
    std::string seen_prgnm, table;
    void OLSZSzamlaLista(const std::string& user, const std::string& pw, const std::string& key,
                         const std::string& tax, int datetype, const Date& first, const Date& last, int type,
                         int& count, const std::string& tbl, std::string& error) override {
        ++calls;
        // Recorded before `count` and `error` are overwritten below, so the test sees what the
        // caller passed in.
        args = {user, pw, key, tax, std::to_string(datetype), first.to_string(), last.to_string(), std::to_string(type),
                std::to_string(count), error};
        seen_prgst = prgst;
        seen_prgnm = prgnm;
        table = tbl;
        // Leaves a real file behind under the given name. Without it the later check that the
        // result table was erased would hold even if nobody erased anything.
        std::ofstream(tbl) << "result";
        EXPECT_TRUE(fs::exists(tbl));
        count = 3;
        error = answer;
    }
};

TEST_F(Clients, TheSettingsTestPassesTheBoxesAndReadsTheErrorText) {
    FakeLibrary lib;
    // Puts the fake in place for the whole process and keeps the former library, which is set back
    // at the end because `lib` lives only as long as this test.
    auto* was = onlineszamla::set_konyvtar(&lib);
    go("ABCD");
    ASSERT_TRUE(t->modositas());
    type("osauser", Value("  techuser "));
    type("adoszam", Value("10773381-2-44"));
    ASSERT_TRUE(u->jelszo_forras()->set(Value(" Árvíztűrő ")).ok());  // typed, not saved
    // "Nincs találat!" counts as success, as the settings worked and merely nothing was found.
    // Letter case does not matter, accented letters included, and more text may follow, but the
    // exclamation mark is required: "nincs találat" is shown as an error.
    struct Case {
        const char* answer;
        const char* title;
    } cases[] = {{"", "Sikeres teszt"},
                 {"Nincs találat!", "Sikeres teszt"},
                 {"NINCS TALÁLAT! a megadott időszakban", "Sikeres teszt"},
                 {"nincs találat", "Hiba"},
                 {"Hibás felhasználónév vagy jelszó", "Hiba"}};
    for (auto& c : cases) {
        lib.answer = c.answer;
        // Runs while the edit is open, so it uses what stands in the boxes, not what is stored.
        u->teszt(*t);
        EXPECT_EQ(prompter.shown.back().title, c.title) << c.answer;
        // An error is shown word for word as the library gave it; a success gets one fixed
        // sentence, also when the library answered with text.
        std::string want = std::string(c.title) == "Hiba" ? c.answer : "A teszt sikeresen lefutott!";
        EXPECT_EQ(prompter.shown.back().text, want);
    }
    // These are the arguments of the last call. User name and password arrive without the blanks
    // typed around them, and the period is January 2020 whatever the book year.
    EXPECT_EQ(lib.args, (std::vector<std::string>{"techuser", "Árvíztűrő", "", "10773381-2-44", "1", "2020.01.01",
                                                  "2020.01.31", "1", "0", ""}));
    EXPECT_EQ(lib.seen_prgst, 1);  // always the test system
    EXPECT_EQ(lib.seen_prgnm, "Kavelor");
    // The result table lay in a folder of its own, erased afterwards; none in the data folder.
    EXPECT_NE(fs::path(lib.table).parent_path(), fs::current_path());
    EXPECT_FALSE(fs::exists(lib.table));
    EXPECT_FALSE(fs::exists("szamlak.dbf"));
    t->megsem();
    onlineszamla::set_konyvtar(was);

    // Without a library the stand-in's message is shown.
    u->teszt(*t);
    EXPECT_EQ(prompter.shown.back().text, onlineszamla::kNemElerheto);
}

// Two processes save one client at once: one is written, the other gets the message and its
// copies of the current client follow the stored record.
TEST_F(Clients, TwoProcessesSavingOneClient) {
    // A meeting place for the two processes: each puts a file here once it has opened the record
    // for editing.
    const fs::path ready = folder.root / "ready";
    fs::create_directory(ready);
    std::vector<pid_t> kids;
    for (int i = 0; i < 2; ++i) {
        // Each child works with its own globals, prompter and register, as separate programs
        // would. It leaves through `_exit`, so it does not return into the test framework or run
        // the destructors of the fixture it inherited. Exit codes: 0 saved, 1 properly turned
        // back, 10 not opened, 11 no edit begun, 12 anything else.
        pid_t pid = ::fork();
        if (pid == 0) {
            shell::Globals cg;
            cg.set_year(2014);
            shell::ScriptedPrompter cp;
            Ugyfelbe cu(keys);
            auto ct = cu.open(env(cg, cp));
            if (!ct) ::_exit(10);
            Torzs& tt = **ct;
            for (int r = 0; r < tt.lista().sorok(); ++r)
                if (tt.lista().kod(r) == "ABCD") (void)tt.lep(r);
            if (!tt.modositas()) ::_exit(11);
            // Both have read the record before either writes; the second writes once the first has
            // saved (by what was done, never by a clock).
            std::ofstream(ready / std::to_string(i)) << "x";
            while (std::distance(fs::directory_iterator(ready), {}) < 2) std::this_thread::yield();
            // The two type opposite values: process 0 `mg` on and `puafas` off, process 1 the
            // reverse. The stored record therefore shows whose save won, and process 1 must end
            // with `mgx` on although it typed off.
            if (i == 1)
                while (!fs::exists(ready.parent_path() / "mentett0")) std::this_thread::yield();
            (void)(*tt.forras("mg"))->set(Value(i == 0));
            (void)(*tt.forras("puafas"))->set(Value(i == 1));
            auto m = tt.mentes();
            // Written after `mentes` has returned, so process 1 cannot start its save while this
            // one is still under way.
            if (i == 0) std::ofstream(ready.parent_path() / "mentett0") << "x";
            if (m.kimenet == Torzs::Kimenet::Mentve) ::_exit(0);
            bool told = !cp.shown.empty() && cp.shown.back().text == shell::kModositasHiba;
            // The copies equal the stored record, the other process's.
            bool copies = cg.mgx == tt.logikai("mg") && cg.puafasx == tt.logikai("puafas") && cg.mgx == (i != 0);
            ::_exit(m.kimenet == Torzs::Kimenet::Visszavonva && told && copies ? 1 : 12);
        }
        kids.push_back(pid);
    }
    std::vector<int> rcs;
    for (pid_t pid : kids) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child ended by a signal has no exit code and is noted as -1, which cannot be mistaken
        // for an expected result.
        rcs.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    // The children are waited for in the order they were started, so the first code belongs to
    // process 0 whichever ended sooner.
    EXPECT_EQ(rcs, (std::vector<int>{0, 1}));
    // Both fields hold the values of process 0, so the save that was turned back did not write
    // even a part of its own.
    EXPECT_EQ(field("vallalk.dbf", "azonosito", "ABCD", "mg"), Value(true));
    EXPECT_EQ(field("vallalk.dbf", "azonosito", "ABCD", "puafas"), Value(false));
}

}  // namespace
