// The field readers: a column the table lacks, an index of none, the end of the table and a value
// of another type read as empty; texts with their blanks as asked; numbers rounded or cut.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/table/fields.h"
#include "platform/table/structure.h"
#include "table_test_util.h"

using namespace vexo;
using namespace vexo::table;
using namespace vexo::table::test;

namespace {

Decimal dec(const char* s) { return *Decimal::parse(s); }

class FieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.file("alkalm.dbf");
        must(create_table(path, {{"nev", 'C', 12}, {"ora", 'N', 6, 2}, {"belepdat", 'D'}, {"kilepett", 'L'}}));
        auto c = must(Cursor::open(path));
        must(c.append({{"nev", Value("  Kiss Anna")}, {"ora", Value(dec("7.5"))},
                       {"belepdat", Value(*Date::from_ymd(2014, 3, 1))}, {"kilepett", Value(true)}}));
        must(c.append({{"nev", Value("")}, {"ora", Value(dec("-2.5"))}}));
    }
    TempDir dir;
    std::string path;
};

TEST_F(FieldsTest, ReadsARecordAndACursorAlike) {
    auto c = must(Cursor::open(path));
    must(c.go_top());
    const Record r = c.record();
    EXPECT_EQ(text_of(r, "nev"), "  Kiss Anna ");
    EXPECT_EQ(trimmed_of(r, "nev"), "Kiss Anna");
    EXPECT_EQ(rtrimmed_of(r, "nev"), "  Kiss Anna");
    EXPECT_EQ(trimmed_of(c, "nev"), "Kiss Anna");
    EXPECT_EQ(trimmed_of(c, c.field_index("nev")), "Kiss Anna");
    EXPECT_EQ(number_of(r, "ora"), dec("7.5"));
    EXPECT_EQ(decimal_of(c, "ora"), dec("7.5"));
    EXPECT_EQ(int_of(r, "ora"), 8);    // rounded half away from zero
    EXPECT_EQ(whole_of(r, "ora"), 7);  // cut
    EXPECT_EQ(date_of(r, "belepdat"), *Date::from_ymd(2014, 3, 1));
    EXPECT_TRUE(bool_of(r, 3));
    must(c.skip());
    EXPECT_EQ(int_of(c, "ora"), -3);
    EXPECT_EQ(whole_of(c, "ora"), -2);
    EXPECT_TRUE(date_of(c, "belepdat").is_empty());
    EXPECT_FALSE(bool_of(c, "kilepett"));
    EXPECT_EQ(trimmed_of(c, "nev"), "");
}

TEST_F(FieldsTest, AMissingColumnAnIndexOfNoneOrTheEndReadsEmpty) {
    auto c = must(Cursor::open(path));
    must(c.go_top());
    const Record r = c.record();
    for (const char* name : {"kilepdat", "", "NEV2"}) {
        EXPECT_TRUE(field_of(r, name).is_null()) << name;
        EXPECT_EQ(text_of(r, name), "") << name;
        EXPECT_TRUE(number_of(c, name).is_zero()) << name;
        EXPECT_EQ(int_of(r, name), 0) << name;
        EXPECT_TRUE(date_of(c, name).is_empty()) << name;
        EXPECT_FALSE(bool_of(r, name)) << name;
    }
    EXPECT_TRUE(field_of(r, -1).is_null());
    EXPECT_TRUE(field_of(c, -1).is_null());
    // A value of another type: the text of a number, the number of a text.
    EXPECT_EQ(text_of(r, "ora"), "");
    EXPECT_TRUE(number_of(r, "nev").is_zero());
    EXPECT_FALSE(bool_of(r, "nev"));
    must(c.go_bottom());
    must(c.skip());
    ASSERT_TRUE(c.eof());
    EXPECT_EQ(trimmed_of(c, "nev"), "");
    EXPECT_EQ(int_of(c, "ora"), 0);
}

TEST(Fields, AnInvalidNumberIsZeroOrKeptAsStored) {
    const Value stars(Decimal::invalid());
    EXPECT_TRUE(number_of(stars).is_valid());
    EXPECT_TRUE(number_of(stars).is_zero());
    EXPECT_FALSE(decimal_of(stars).is_valid());
    EXPECT_EQ(int_of(stars), 0);
    EXPECT_EQ(whole_of(stars), 0);
    EXPECT_TRUE(decimal_of(Value("12")).is_zero());
}

// A whole number straight from a record's bytes: blanks, a sign and digits of a number field
// without decimals; anything else is left to the field's own decoding.
TEST(Fields, AWholeNumberStraightFromTheBytes) {
    TempDir dir;
    const std::string path = dir.file("szamok.dbf");
    must(create_table(path, {{"n", 'N', 6}, {"d", 'N', 6, 2}, {"c", 'C', 6}}));
    size_t elso_n = 0, hossz = 0;
    {
        auto c = must(Cursor::open(path));
        must(c.append({{"n", Value(dec("-12"))}, {"d", Value(dec("1.5"))}, {"c", Value("12")}}));
        must(c.append({{"c", Value("x")}}));
        must(c.append({{"n", Value(dec("345"))}}));
        elso_n = c.schema().header_length() + size_t(c.schema().field(0).offset);
        hossz = c.schema().record_length();
    }
    {
        // Another program's bytes in the third record's number.
        std::fstream io(path, std::ios::binary | std::ios::in | std::ios::out);
        io.seekp(std::streamoff(elso_n + 2 * hossz));
        io.write("  3x5 ", 6);
    }
    auto c = must(Cursor::open(path));
    must(c.go_top());
    const Record r = c.record();
    EXPECT_EQ(image_whole_of(r, 0), std::optional<int64_t>(-12));
    EXPECT_EQ(image_whole_of(r, 1), std::nullopt);   // decimals
    EXPECT_EQ(image_whole_of(r, 2), std::nullopt);   // a text, though of digits
    EXPECT_EQ(image_whole_of(r, -1), std::nullopt);  // no such field
    EXPECT_EQ(image_whole_of(r, 3), std::nullopt);
    must(c.skip());
    EXPECT_EQ(image_whole_of(c.record(), 0), std::optional<int64_t>(0));  // left blank
    must(c.skip());
    EXPECT_EQ(image_whole_of(c.record(), 0), std::nullopt);
}

TEST(Text, OnlyBlanksComeOff) {
    struct Case {
        std::string_view in, both, right, left;
    };
    for (const Case& c : {Case{"  a b  ", "a b", "  a b", "a b  "}, Case{"\ta\r\n ", "\ta\r\n", "\ta\r\n", "\ta\r\n "},
                          Case{"    ", "", "", ""}, Case{"", "", "", ""}}) {
        EXPECT_EQ(trim(c.in), c.both) << c.in;
        EXPECT_EQ(trim_right(c.in), c.right) << c.in;
        EXPECT_EQ(trim_left_view(c.in), c.left) << c.in;
    }
}

}  // namespace
