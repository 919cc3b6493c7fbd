#include "shell/shipped.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "shell/tests/tablefixture.h"

using namespace vexo;
using vexo::shell::parse_shipped_table;

TEST(ShippedTable, ParsesFieldsRowsAndEscapes) {
    auto t = parse_shipped_table(R"(# a comment
@table struct.dbf
@fields tablename C(12) | field_len N(3,0) | index L | datum D | szoveg M | ar Y
PB.DBF   | 1  | T   | 2014.03.31 | első\nmásodik \| sor | 12.5
# another comment
VEXO.DBF | 10 |     |            | \sblank kept\s         |
)", "struct.txt");
    ASSERT_TRUE(t.ok()) << t.error().message;
    EXPECT_EQ(t->file, "struct.dbf");
    ASSERT_EQ(t->fields.size(), 6u);
    EXPECT_EQ(t->fields[1].len, 3);
    EXPECT_EQ(t->fields[2].type, 'L');
    EXPECT_EQ(t->fields[5].dec, 4);
    ASSERT_EQ(t->rows.size(), 2u);
    EXPECT_EQ(t->rows[0][0], Value("PB.DBF"));
    EXPECT_EQ(t->rows[0][1], Value(Decimal(1)));
    EXPECT_EQ(t->rows[0][2], Value(true));
    EXPECT_EQ(t->rows[0][3], Value(*Date::from_ymd(2014, 3, 31)));
    EXPECT_EQ(t->rows[0][4], Value("első\nmásodik | sor"));
    EXPECT_EQ(t->rows[1][2], Value(false));
    EXPECT_EQ(t->rows[1][3], Value(Date()));
    EXPECT_EQ(t->rows[1][4], Value(" blank kept "));
    EXPECT_EQ(t->field_index("INDEX"), 2);
}

TEST(ShippedTable, FaultsNameTheLine) {
    struct Case { const char* text; const char* fault; } cases[] = {
        {"A | B\n", "1. sor"},
        {"@fields a C(2)\nx | y\n", "2. sor"},
        {"@fields a N(3,0)\nabc\n", "hibás"},
        {"@fields a L\nX\n", "hibás"},
        {"@fields a D\n2014.02.30\n", "hibás"},
        {"@fields a Q\n", "ismeretlen mezőtípus"},
        {"@fields a C\n", "hiányzó mezőhossz"},
        {"@fields a C(2) | a C(3)\n", "kétszer"},
        {"@bogus\n", "ismeretlen utasítás"},
        {"# only a comment\n", "@fields"},
        {"@fields a C(5)\nab\\q\n", "ismeretlen jelölés"},
    };
    for (auto& c : cases) {
        auto t = parse_shipped_table(c.text, "x.txt");
        ASSERT_FALSE(t.ok()) << c.text;
        EXPECT_NE(t.error().message.find(c.fault), std::string::npos) << c.text << " -> " << t.error().message;
        EXPECT_EQ(t.error().message.rfind("x.txt", 0), 0u);
    }
}

// A group of rows (a year's form type) written as another group with its changes: the rows of
// the group before, its group cell renamed and the year's code at the start of its code columns
// replaced, then the block's rows replacing theirs in place, moved to a place or added there, and
// rows dropped and moved unchanged.
TEST(ShippedTable, AGroupTakesTheGroupBeforeWithItsChanges) {
    auto t = parse_shipped_table(R"(@fields tip C(6) | mezo C(6) | lap C(8) | ertek C(10)
@group tip
@key mezo
@code lap
@as 14A 13A 13=14
14A | f1 | 14-01 | uj
@drop f3
@after f4
14A | f6 | 14-02 | hatodik
@move f2
@first
14A | f0 | 14-00 | nulla
13A | f1 | 13-01 | egy
13A | f2 | 13-01 | ketto
13A | f3 | 13-01 | harom
13A | f4 | 13-02 | negy
13A | f5 | 13-02 | 1308 marad
)", "x.txt");
    ASSERT_TRUE(t.ok()) << t.error().message;
    std::vector<std::string> sorok;
    for (const auto& r : t->rows) sorok.push_back(r[0].text() + " " + r[1].text() + " " + r[2].text() + " " + r[3].text());
    const std::vector<std::string> vart = {
        // the group that takes the other stands where its block stands, before the rows it takes
        "14A f0 14-00 nulla", "14A f1 14-01 uj", "14A f4 14-02 negy", "14A f6 14-02 hatodik", "14A f2 14-01 ketto",
        "14A f5 14-02 1308 marad",
        "13A f1 13-01 egy", "13A f2 13-01 ketto", "13A f3 13-01 harom", "13A f4 13-02 negy", "13A f5 13-02 1308 marad"};
    EXPECT_EQ(sorok, vart);
    // A group taken by a group that is taken itself; keys of several cells.
    auto k = parse_shipped_table(R"(@fields ny C(4) | tip C(4) | mezo C(4) | felirat C(8)
@group ny
@key tip | mezo
@code tip
A1 | A1 | m1 | egy
A1 | A2 | m1 | ketto
@as B1 A1 A=B
B1 | B2 | m2 | uj
@as C1 B1 B=C
@drop C1 | m1
)", "k.txt");
    ASSERT_TRUE(k.ok()) << k.error().message;
    std::vector<std::string> ks;
    for (const auto& r : k->rows) ks.push_back(r[0].text() + " " + r[1].text() + " " + r[2].text() + " " + r[3].text());
    EXPECT_EQ(ks, (std::vector<std::string>{"A1 A1 m1 egy", "A1 A2 m1 ketto", "B1 B1 m1 egy", "B1 B2 m1 ketto",
                                            "B1 B2 m2 uj", "C1 C2 m1 ketto", "C1 C2 m2 uj"}));
}

TEST(ShippedTable, AGroupTakenOverIsRefusedWhereItCannotBeFollowed) {
    const std::string head = "@fields tip C(6) | mezo C(6) | ertek C(10)\n@group tip\n@key mezo\n13A | f1 | egy\n13A | f2 | ketto\n";
    struct Case {
        const char* text;
        const char* fault;
    } cases[] = {
        {"@as 14A 12A\n", "12A"},                             // no such group
        {"@as 14A 13A\n14A | f9 | x\n@drop f8\n", "f8"},           // a row the group does not have
        {"@as 14A 13A\n@after f8\n14A | f9 | x\n", "f8"},
        {"@as 14A 13A\n@move f2\n", "@after"},                // a move needs a place
        {"@as 14A 13A\n14A | f1 | egy\n", "ugyanaz"},               // the row as the group before has it
        {"@as 14A 15A\n@as 15A 14A\n", "körbe"},              // each taking the other
        {"@as 13A 13A\n", "körbe"},
        {"@as 14A 13A\n14A | f9\n", "érték"},
        {"@as 14A\n", "@as"},
        {"@as 14A 13A 13\n", "@as"},
        {"@as 13A 12A\n", "13A"},                              // a group written twice
        {"@as 14A 13A\n13A | f3 | harom\n14A | f4 | negy\n", "14A"},  // a block's rows after it ended
        {"@drop f1\n", "@as"},                                 // a change outside a block
    };
    for (const Case& c : cases) {
        auto t = parse_shipped_table(head + c.text, "x.txt");
        ASSERT_FALSE(t.ok()) << c.text;
        EXPECT_NE(t.error().message.find(c.fault), std::string::npos) << c.text << " -> " << t.error().message;
    }
    // The block's directives need the table's group and key columns.
    auto t = parse_shipped_table("@fields tip C(6) | mezo C(6)\n13A | f1\n@as 14A 13A\n", "x.txt");
    ASSERT_FALSE(t.ok());
    EXPECT_NE(t.error().message.find("@group"), std::string::npos) << t.error().message;
}

// The form-field dictionary and the places of the form program's fields, written as each year's
// changes to the year before, build the tables they built while every year stood whole: the
// golden copies are the texts as they were then (shell/tests/golden/shipped/). The groups (a
// year's form type, the first column of both) the golden copies have are compared; a group added
// later (a new year's) is not theirs.
TEST(ShippedTable, TheDictionariesBuildTheTablesTheyBuiltWhenEveryYearStoodWhole) {
    const std::filesystem::path top = LEDVORA_SOURCE_DIR;
    for (const char* nev : {"bevstr.txt", "mdfhely.txt"}) {
        auto most = vexo::shell::load_shipped_table(top / "data" / "tables" / nev);
        auto regi = vexo::shell::load_shipped_table(top / "shell" / "tests" / "golden" / "shipped" / nev);
        ASSERT_TRUE(most.ok()) << most.error().message;
        ASSERT_TRUE(regi.ok()) << regi.error().message;
        EXPECT_EQ(most->file, regi->file) << nev;
        ASSERT_EQ(most->fields.size(), regi->fields.size()) << nev;
        for (size_t i = 0; i < most->fields.size(); ++i) {
            EXPECT_EQ(most->fields[i].name, regi->fields[i].name) << nev;
            EXPECT_EQ(most->fields[i].type, regi->fields[i].type) << nev;
            EXPECT_EQ(most->fields[i].len, regi->fields[i].len) << nev;
            EXPECT_EQ(most->fields[i].dec, regi->fields[i].dec) << nev;
        }
        std::set<std::string> csoportok;
        for (const auto& r : regi->rows) csoportok.insert(r[0].text());
        std::remove_cvref_t<decltype(most->rows)> sajat;
        for (const auto& r : most->rows)
            if (csoportok.count(r[0].text())) sajat.push_back(r);
        EXPECT_EQ(sajat.size(), regi->rows.size()) << nev;
        const size_t n = std::min(sajat.size(), regi->rows.size());
        int elteres = 0;
        for (size_t i = 0; i < n && elteres < 10; ++i)
            if (sajat[i] != regi->rows[i]) {
                ++elteres;
                ADD_FAILURE() << nev << ": row " << i + 1 << " differs from the golden one (" << regi->rows[i][0].text()
                              << " " << regi->rows[i][1].text() << ")";
            }
    }
}

// A year of the monthly declarations is written as the year before and its changes: 1408M as
// 1308M, in both tables, so that no row of 1308M stands again verbatim under 1408M (the parser
// refuses a row of a block that repeats the row it takes).
TEST(ShippedTable, TheMonthlyDeclarationsOf2014AreWrittenAs2013sChanges) {
    const std::filesystem::path dir = std::filesystem::path(LEDVORA_SOURCE_DIR) / "data" / "tables";
    struct Eset {
        const char* fajl;
        std::vector<std::string> blokkok;
    } esetek[] = {
        {"bevstr.txt", {"@as 1408M 1308M", "@as 1408M2 1308M2", "@as 1408M3 1308M3"}},
        {"mdfhely.txt", {"@as 1408M 1308M 1308=1408"}},
    };
    for (const Eset& e : esetek) {
        std::ifstream in(dir / e.fajl);
        std::set<std::string> sorok;
        for (std::string l; std::getline(in, l);)
            if (l.rfind("@as ", 0) == 0) sorok.insert(l.substr(0, l.find_last_not_of(" \t\r") + 1));
        for (const std::string& b : e.blokkok) EXPECT_TRUE(sorok.count(b)) << e.fajl << ": " << b;
    }
}

// Every table the program ships must parse: a typo in data/ fails here, not at a customer's.
TEST(ShippedTable, EveryShippedTableParses) {
    std::filesystem::path dir = std::filesystem::path(LEDVORA_SOURCE_DIR) / "data" / "tables";
    if (!std::filesystem::exists(dir)) GTEST_SKIP() << "no shipped tables yet";
    for (auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().extension() != ".txt") continue;
        auto t = vexo::shell::load_shipped_table(e.path());
        EXPECT_TRUE(t.ok()) << (t.ok() ? "" : t.error().message);
    }
}

// The data folder's tables are in code page 1250: every shipped text must fit it.
TEST(ShippedTable, EveryShippedTextFitsTheTablesCodePage) {
    std::filesystem::path dir = std::filesystem::path(LEDVORA_SOURCE_DIR) / "data" / "tables";
    if (!std::filesystem::exists(dir)) GTEST_SKIP() << "no shipped tables yet";
    for (auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().extension() != ".txt") continue;
        auto t = vexo::shell::load_shipped_table(e.path());
        if (!t.ok()) continue;  // reported by the test above
        for (auto& row : t->rows)
            for (auto& v : row)
                if (v.is_text()) {
                    EXPECT_TRUE(vexo::from_utf8(v.text(), vexo::CodePage::Cp1250).ok())
                        << e.path().filename() << ": " << v.text();
                }
    }
}

// A new program version that changes a shipped table's columns: the table in the data folder
// takes the new columns with the new rows (the old columns must not win over the text).
TEST(ShippedTable, ANewStructureReplacesTheOldOne) {
    auto dir = std::filesystem::temp_directory_path() / ("ledvora-shipped-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto dbf = dir / "v.dbf";
    auto regi = parse_shipped_table("@fields a C(4) | b C(6)\nMASI | régi\n", "v.txt");
    auto uj = parse_shipped_table("@fields a C(4) | b C(10) | c N(3,0)\nTESZ | új sor | 7\n", "v.txt");
    ASSERT_TRUE(regi.ok() && uj.ok());
    ASSERT_TRUE(vexo::shell::write_shipped_table(*regi, dbf, vexo::CodePage::Cp1250).ok());
    {
        // The old table had a tag, as the program's tables have.
        auto c = vexo::table::Cursor::open(dbf.string(), vexo::table::OpenMode::Exclusive);
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c->create_tag(vexo::table::TagDef{"a", "a"}).ok());
    }
    ASSERT_TRUE(vexo::shell::write_shipped_table(*uj, dbf, vexo::CodePage::Cp1250).ok());
    auto c = vexo::table::Cursor::open(dbf.string());
    ASSERT_TRUE(c.ok()) << c.error().message;
    ASSERT_EQ(c->schema().field_count(), 3);
    EXPECT_EQ(c->schema().field(1).width, 10);
    ASSERT_TRUE(c->go_top().ok());
    EXPECT_EQ(c->record_count(), 1u);
    EXPECT_EQ(c->get("b")->text(), "új sor    ");
    EXPECT_EQ(c->get("c")->as_decimal(), vexo::Decimal(7));
    EXPECT_TRUE(c->set_order("a").ok()) << "the tag of a column kept stays";
    std::filesystem::remove_all(dir);
}

namespace {

std::string field_image(const std::filesystem::path& dbf, const char* name) {
    auto c = vexo::table::Cursor::open(dbf.string(), vexo::table::OpenMode::ReadOnly);
    if (!c || !c->go_top().ok() || c->eof()) return "?";
    const auto r = c->record();
    const int i = c->field_index(name);
    if (r.blank(i)) return "blank";
    return vexo::Decimal(c->get(i)->as_decimal()).to_string();
}

void write_text(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

}  // namespace

// A new program version ships values that an older version left blank in a year's settings and
// rows for a template it shipped empty. The data folder's copies are the user's: a field the
// user filled (a 0 too) and a template the user wrote stay as they are; what was never given
// comes from the new text, once, and while another user has the table open nothing is touched
// and the next start does it.
TEST(ShippedTable, ASeedTableGetsWhatItLacksAndKeepsWhatTheUserWrote) {
    const vexo::shell::testing::TempFolder src, data;
    write_text(src / "beall.txt", "@table beall.dbf\n@seed\n@fields a N(5,0) | b N(5,0) | c N(5,0) | d N(6,2)\n | 7 |  | \n");
    write_text(src / "sablon.txt", "@table sablon.dbf\n@seed\n@fields sor C(4) | megnev C(20)\n");
    write_text(src / "sajat.txt", "@table sajat.dbf\n@seed\n@fields sor C(4) | megnev C(20)\n");
    auto first = vexo::shell::install_shipped_tables(src.dir, data.dir, vexo::CodePage::Cp1250);
    ASSERT_TRUE(first.failed.empty());
    {
        // The user types 0 into `c` and writes a line of an own template.
        auto c = vexo::table::Cursor::open((data / "beall.dbf").string());
        ASSERT_TRUE(c.ok() && c->go_top().ok());
        ASSERT_TRUE(c->set("c", vexo::Value(vexo::Decimal(0))).ok());
        ASSERT_TRUE(c->write_back().ok());
        auto s = vexo::table::Cursor::open((data / "sajat.dbf").string());
        ASSERT_TRUE(s->append({{"megnev", vexo::Value(std::string("Saját"))}}).ok());
    }
    ASSERT_EQ(field_image(data / "beall.dbf", "a"), "blank");
    write_text(src / "beall.txt", "@table beall.dbf\n@seed\n@fields a N(5,0) | b N(5,0) | c N(5,0) | d N(6,2)\n1 | 2 | 3 | 4.5\n");
    write_text(src / "sablon.txt", "@table sablon.dbf\n@seed\n@fields sor C(4) | megnev C(20)\nA | Első\nB | Második\n");
    write_text(src / "sajat.txt", "@table sajat.dbf\n@seed\n@fields sor C(4) | megnev C(20)\nA | Első\n");

    // Another user has the settings open: they are left alone and named.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto c = vexo::table::Cursor::open((data / "beall.dbf").string());
        char b = c.ok() ? 'k' : 'x';
        if (::write(ready[1], &b, 1) != 1 || ::read(done[0], &b, 1) != 1) ::_exit(2);
        ::_exit(0);
    }
    char b = 0;
    ASSERT_EQ(::read(ready[0], &b, 1), 1);
    ASSERT_EQ(b, 'k');
    auto busy = vexo::shell::install_shipped_tables(src.dir, data.dir, vexo::CodePage::Cp1250);
    ASSERT_EQ(busy.failed.size(), 1u);
    EXPECT_NE(busy.failed[0].message.find("beall"), std::string::npos) << busy.failed[0].message;
    EXPECT_EQ(field_image(data / "beall.dbf", "a"), "blank");
    EXPECT_EQ(busy.written, std::vector<std::string>{"sablon.dbf"}) << "only the empty template written anew";
    ASSERT_EQ(::write(done[1], &b, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);

    auto next = vexo::shell::install_shipped_tables(src.dir, data.dir, vexo::CodePage::Cp1250);
    EXPECT_TRUE(next.failed.empty());
    EXPECT_EQ(field_image(data / "beall.dbf", "a"), "1");
    EXPECT_EQ(field_image(data / "beall.dbf", "b"), "7") << "a value given stays";
    EXPECT_EQ(field_image(data / "beall.dbf", "c"), "0") << "a 0 typed is a value given";
    EXPECT_EQ(field_image(data / "beall.dbf", "d"), "4.50");
    auto sablon = vexo::table::Cursor::open((data / "sablon.dbf").string(), vexo::table::OpenMode::ReadOnly);
    EXPECT_EQ(sablon->record_count(), 2u) << "the empty template gets the shipped lines";
    auto sajat = vexo::table::Cursor::open((data / "sajat.dbf").string(), vexo::table::OpenMode::ReadOnly);
    ASSERT_EQ(sajat->record_count(), 1u) << "the user's template stays as the user wrote it";
    ASSERT_TRUE(sajat->go_top().ok());
    EXPECT_EQ(sajat->get("megnev")->text().rfind("Saját ", 0), 0u);

    // The user changes a field afterwards: the same text does not touch it again.
    {
        auto c = vexo::table::Cursor::open((data / "beall.dbf").string());
        ASSERT_TRUE(c.ok() && c->go_top().ok());
        ASSERT_TRUE(c->set("b", vexo::Value(vexo::Decimal(5))).ok());
        ASSERT_TRUE(c->write_back().ok());
    }
    EXPECT_TRUE(vexo::shell::install_shipped_tables(src.dir, data.dir, vexo::CodePage::Cp1250).written.empty());
    EXPECT_EQ(field_image(data / "beall.dbf", "b"), "5");
}
