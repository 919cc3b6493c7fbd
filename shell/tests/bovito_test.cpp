#include "shell/bovito.h"
#include "shell/shipped.h"
#include "platform/years/evtabla.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/table/cursor.h"
#include "platform/table/structure.h"

using namespace vexo;
using namespace vexo::shell;
using table::Cursor;
using table::OpenMode;

namespace {

struct Folder {
    std::filesystem::path dir;
    explicit Folder(const char* name) {
        dir = std::filesystem::temp_directory_path() / (std::string("bovito_") + name + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "AB2014");
    }
    ~Folder() { std::filesystem::remove_all(dir); }
};

const char* kFields =
    "@fields tablename C(20) | field_name C(10) | field_type C(1) | field_len N(3,0) | field_dec N(2,0) | "
    "alapertek C(130) | index L\n";

void write_table(const std::filesystem::path& dbf, const std::string& text) {
    auto t = parse_shipped_table(text, dbf.string());
    ASSERT_TRUE(t.ok()) << t.error().message;
    ASSERT_TRUE(write_shipped_table(*t, dbf, CodePage::Cp1250).ok());
}

CompanyYearRun run_for(const Folder& f, const char* kev = "2014") {
    CompanyYearRun r;
    r.pass.target = f.dir / "AB2014";
    r.pass.dictionary = f.dir / "struct.dbf";
    r.pass.template_folder = f.dir;
    r.pass.collation = CollationKind::Hungarian;
    r.ev = years::evszam(kev);
    r.program_version = "V22.10";
    return r;
}

std::vector<std::string> columns(const std::filesystem::path& dbf) {
    auto c = Cursor::open(dbf.string(), OpenMode::ReadOnly);
    EXPECT_TRUE(c.ok()) << dbf;
    std::vector<std::string> r;
    if (!c) return r;
    for (auto& f : c->schema().fields()) r.push_back(f.name);
    return r;
}

Value first(const std::filesystem::path& dbf, const char* field, uint32_t recno = 1) {
    auto c = Cursor::open(dbf.string(), OpenMode::ReadOnly);
    EXPECT_TRUE(c.ok());
    EXPECT_TRUE(c->go_to(recno).ok());
    return *c->get(field);
}

const char* kDictionary =
    "DBFVER.DBF | verzio | C | 6 | 0 | |\n"
    "PB.DBF | penzsz | C | 1 | 0 | | T\n"
    "PB.DBF | penznev | C | 25 | 0 | |\n"
    "PB.DBF | egyenleg | N | 14 | 0 | |\n"
    "PARTNER.DBF | partazon | N | 6 | 0 | | T\n"
    "PARTNER.DBF | partnev | C | 40 | 0 | | T\n"
    "PARTNER.DBF | aktiv | L | 1 | 0 | .t. |\n"
    "PARTNER.DBF | figyelve | L | 1 | 0 | .T. |\n";

}  // namespace

TEST(SchemaPass, NewFolderGetsEveryTable) {
    Folder f("new");
    write_table(f.dir / "struct.dbf", std::string(kFields) + kDictionary);
    write_table(f.dir / "penztar.dbf",
                "@fields penzsz C(1) | penznev C(25) | penztar L\nP | Pénztár | T\nB | Bank | F\n");
    ASSERT_TRUE(bovito(run_for(f)).ok());
    auto y = f.dir / "AB2014";
    EXPECT_EQ(columns(y / "partner.dbf"), (std::vector<std::string>{"PARTAZON", "PARTNEV", "AKTIV", "FIGYELVE"}));
    // pb.dbf is the template with its records, brought up to the dictionary.
    EXPECT_EQ(columns(y / "pb.dbf"), (std::vector<std::string>{"PENZSZ", "PENZNEV", "PENZTAR", "EGYENLEG"}));
    EXPECT_EQ(first(y / "pb.dbf", "penznev", 2), Value("Bank                     "));
    EXPECT_EQ(first(y / "dbfver.dbf", "verzio"), Value("V22.10"));
    auto partner = Cursor::open((y / "partner.dbf").string());
    ASSERT_TRUE(partner.ok());
    EXPECT_EQ(partner->tags().size(), 2u);
}

TEST(SchemaPass, DefaultsOfAddedColumns) {
    Folder f("defaults");
    write_table(f.dir / "struct.dbf", std::string(kFields) + kDictionary);
    write_table(f.dir / "penztar.dbf", "@fields penzsz C(1) | penznev C(25)\n");
    auto y = f.dir / "AB2014";
    write_table(y / "partner.dbf", "@fields partazon N(6,0) | partnev C(40)\n1 | Kovács\n2 | Szabó\n");
    std::string dict = std::string(kFields) + kDictionary +
                       "PARTNER.DBF | kod | N | 8 | 0 | &partazon*10+1 |\n"
                       "PARTNER.DBF | nevcopy | C | 10 | 0 | &UPPER(partnev) |\n"
                       "PARTNER.DBF | nyito | D | 8 | 0 | 2014.01.01 |\n"
                       "PARTNER.DBF | limit | N | 8 | 2 | 12.5 |\n";
    write_table(f.dir / "struct.dbf", dict);
    ASSERT_TRUE(bovito(run_for(f)).ok());
    EXPECT_EQ(first(y / "partner.dbf", "kod", 2), Value(Decimal(21)));
    EXPECT_EQ(first(y / "partner.dbf", "nevcopy", 1), Value("KOVÁCS    "));
    EXPECT_EQ(first(y / "partner.dbf", "aktiv", 2), Value(true));       // ".t." is true
    EXPECT_EQ(first(y / "partner.dbf", "figyelve", 2), Value(false));   // ".T." is not, in this dictionary
    EXPECT_EQ(first(y / "partner.dbf", "nyito", 1), Value(*Date::from_ymd(2014, 1, 1)));
    EXPECT_EQ(first(y / "partner.dbf", "limit", 1).number(), Decimal::parse("12.5"));
}

TEST(SchemaPass, WidenedColumnsKeepTheirValuesAndOthersAreLeftAlone) {
    Folder f("widen");
    write_table(f.dir / "penztar.dbf", "@fields penzsz C(1)\n");
    auto y = f.dir / "AB2014";
    write_table(y / "partner.dbf", "@fields partazon N(6,0) | partnev C(10) | sajat C(5)\n1 | Kovács Béla | x\n");
    write_table(f.dir / "struct.dbf", std::string(kFields) + kDictionary);
    ASSERT_TRUE(bovito(run_for(f)).ok());
    EXPECT_EQ(columns(y / "partner.dbf"),
              (std::vector<std::string>{"PARTAZON", "PARTNEV", "SAJAT", "AKTIV", "FIGYELVE"}));
    EXPECT_EQ(first(y / "partner.dbf", "partnev"), Value("Kovács Bél                              "));

    // Nothing changed in the dictionary: the second run rewrites no table.
    auto before = std::filesystem::last_write_time(y / "partner.dbf");
    ASSERT_TRUE(bovito(run_for(f)).ok());
    EXPECT_EQ(std::filesystem::last_write_time(y / "partner.dbf"), before);
}

TEST(SchemaPass, ATableInUseStopsTheRunAndLeavesTheVersion) {
    Folder f("inuse");
    write_table(f.dir / "penztar.dbf", "@fields penzsz C(1)\n");
    write_table(f.dir / "struct.dbf", std::string(kFields) + kDictionary);
    auto y = f.dir / "AB2014";
    write_table(y / "dbfver.dbf", "@fields verzio C(6)\nV20.01\n");
    write_table(y / "partner.dbf", "@fields partazon N(6,0)\n");
    auto other = Cursor::open((y / "partner.dbf").string(), OpenMode::Shared);  // another user
    ASSERT_TRUE(other.ok());
    auto st = bovito(run_for(f));
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().kind, ErrorKind::Locked);
    EXPECT_NE(st.error().message.find("PARTNER.DBF"), std::string::npos);
    other->close();
    EXPECT_EQ(first(y / "dbfver.dbf", "verzio"), Value("V20.01"));
    ASSERT_TRUE(bovito(run_for(f)).ok());
    EXPECT_EQ(first(y / "dbfver.dbf", "verzio"), Value("V22.10"));
}

TEST(SchemaPass, NewerVersionIsKept) {
    Folder f("newer");
    write_table(f.dir / "penztar.dbf", "@fields penzsz C(1)\n");
    write_table(f.dir / "struct.dbf", std::string(kFields) + kDictionary);
    write_table(f.dir / "AB2014" / "dbfver.dbf", "@fields verzio C(6)\nV23.01\n");
    ASSERT_TRUE(bovito(run_for(f)).ok());
    EXPECT_EQ(first(f.dir / "AB2014" / "dbfver.dbf", "verzio"), Value("V23.01"));
    auto v = folder_version(f.dir / "AB2014");
    ASSERT_TRUE(v.ok());
    EXPECT_EQ(*v, "V23.01");
}

TEST(SchemaPass, FixUpsOf2021RepeatToTheSameResult) {
    Folder f("fix");
    write_table(f.dir / "penztar.dbf", "@fields penzsz C(1)\n");
    write_table(f.dir / "struct.dbf", std::string(kFields) + kDictionary);
    auto y = f.dir / "AB2014";
    write_table(y / "repiber.dbf",
                "@fields ho N(2,0) | szhja N(10,0) | szhj N(10,0) | kivaossz N(10,0) | szjaossz N(10,0) | eho N(10,0) | "
                "osszeslev N(10,0)\n"
                "1 | 100 | 19 | 50 | 30 | 20 | 219\n"
                "3 | 100 | 19 | 50 | 30 | 20 | 219\n");
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(bovito(run_for(f, "2021")).ok());
    EXPECT_EQ(first(y / "repiber.dbf", "szhja", 1), Value(Decimal(0)));
    EXPECT_EQ(first(y / "repiber.dbf", "osszeslev", 1), Value(Decimal(100)));
    EXPECT_EQ(first(y / "repiber.dbf", "osszeslev", 2), Value(Decimal(219)));
    // Another year is not touched.
    for (const char* kev : {"2020", "2022"}) {
        write_table(y / "repiber.dbf", "@fields ho N(2,0) | szhja N(10,0)\n1 | 100\n");
        ASSERT_TRUE(bovito(run_for(f, kev)).ok());
        EXPECT_EQ(first(y / "repiber.dbf", "szhja", 1), Value(Decimal(100))) << kev;
    }
}

TEST(Afanevfelt, RateNamesByYear) {
    Folder f("afak");
    write_table(f.dir / "afak.dbf", "@fields afakod N(2,0) | afanev C(20)\n1 | 25%\n2 | 12%\n");
    std::string nine = "@fields afakod N(2,0) | afanev C(20)\n";
    for (int i = 1; i <= 9; ++i) nine += std::to_string(i) + " | kulcs " + std::to_string(i) + "\n";
    write_table(f.dir / "afak04.dbf", nine);
    auto old = afanevfelt(f.dir, 2003);
    ASSERT_TRUE(old.ok());
    EXPECT_EQ((*old)[1], "12%");
    EXPECT_EQ((*old)[2], "");
    auto now = afanevfelt(f.dir, 2004);
    ASSERT_TRUE(now.ok());
    EXPECT_EQ((*now)[8], "kulcs 9");
    EXPECT_EQ((*now)[9], "");
    EXPECT_EQ((*now)[11], "");
    write_table(f.dir / "afak21.dbf", "@fields afakod N(2,0) | afanev C(20)\n11 | 27%\n");
    auto later = afanevfelt(f.dir, 2021);
    ASSERT_TRUE(later.ok());
    EXPECT_EQ((*later)[0], "27%");
    for (auto [kev, tabla] : {std::pair{"2003", "afak.dbf"}, {"2004", "afak04.dbf"}, {"2020", "afak04.dbf"},
                              {"2021", "afak21.dbf"}, {"2024", "afak21.dbf"}})
        EXPECT_STREQ(afak_tabla(years::evszam(kev)), tabla) << kev;
}

// The restore's variant: index files erased first (a tag the dictionary does not flag goes), a
// template taken where it lies and skipped where it does not.
TEST(SchemaPass, RestoreVariantErasesIndexesAndTakesTemplatesThatExist) {
    Folder f("restore");
    write_table(f.dir / "struct.dbf", std::string(kFields) + kDictionary +
                                          "NYITO.DBF | penzbev | N | 14 | 0 | |\n"
                                          "MERLEG.DBF | sor | N | 3 | 0 | |\n");
    write_table(f.dir / "penztar.dbf", "@fields penzsz C(1) | penznev C(25) | penztar L\nP | Pénztár | T\n");
    write_table(f.dir / "nyetalon.dbf", "@fields penzbev N(14,0) | bankbev N(14,0)\n100 | 200\n");
    auto y = f.dir / "AB2014";
    write_table(y / "partner.dbf", "@fields partazon N(6,0) | partnev C(40) | partcim C(30)\n1 | Kiss | Fő utca\n");
    {
        auto c = Cursor::open((y / "partner.dbf").string(), OpenMode::Exclusive);
        ASSERT_TRUE(c->create_tag({"partcim", "partcim"}).ok());
    }
    auto run = run_for(f);
    run.pass.erase_indexes = true;
    run.pass.templates = {{"NYITO.DBF", "nyetalon.dbf"}, {"MERLEG.DBF", "merletal.dbf"}};
    ASSERT_TRUE(schema_pass(run.pass).ok());
    auto partner = Cursor::open((y / "partner.dbf").string(), OpenMode::ReadOnly);
    std::vector<std::string> tags;
    for (auto& t : partner->tags()) tags.push_back(t.name);
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(tags, (std::vector<std::string>{"partazon", "partnev"}));
    EXPECT_EQ(first(y / "nyito.dbf", "bankbev"), Value(Decimal(200)));  // the template's record
    EXPECT_EQ(columns(y / "merleg.dbf"), (std::vector<std::string>{"SOR"}));  // no template: from the dictionary
}

TEST(SchemaPass, TemplateMadeFromTheDictionaryRows) {
    Folder f("fromdict");
    write_table(f.dir / "struct.dbf", std::string(kFields) + kDictionary);
    ASSERT_TRUE(create_from_dictionary(f.dir / "struct.dbf", "PARTNER.DBF", f.dir / "partetal.dbf").ok());
    EXPECT_EQ(columns(f.dir / "partetal.dbf"), (std::vector<std::string>{"PARTAZON", "PARTNEV", "AKTIV", "FIGYELVE"}));
    auto c = Cursor::open((f.dir / "partetal.dbf").string(), OpenMode::ReadOnly);
    EXPECT_EQ(c->tags().size(), 2u);
    EXPECT_EQ(c->record_count(), 0u);
    EXPECT_FALSE(create_from_dictionary(f.dir / "struct.dbf", "NINCS.DBF", f.dir / "x.dbf").ok());
}
