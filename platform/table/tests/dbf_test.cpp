// Field types, code pages, header bytes and file formats.

#include <gtest/gtest.h>
#include <cstring>
#include <random>

#include "platform/core/codepage.h"
#include "platform/core/path.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "table_test_util.h"

using namespace vexo;
using namespace vexo::table;
using namespace vexo::table::test;

namespace {

Decimal dec(const char* s) { return *Decimal::parse(s); }
Date ymd(int y, int m, int d) { return *Date::from_ymd(y, m, d); }

std::string pad(const std::string& utf8, size_t extra_blanks) { return utf8 + std::string(extra_blanks, ' '); }

}  // namespace

TEST(FieldTypes, RoundTripEveryType) {
    TempDir dir;
    std::vector<FieldDef> fields = {
        {"nev", 'C', 12}, {"osszeg", 'N', 12, 2}, {"db", 'N', 5}, {"arany", 'F', 10, 4}, {"datum", 'D'},
        {"jelzo", 'L'}, {"megj", 'M'}, {"sorsz", 'I'}, {"ar", 'Y'}, {"ido", 'T'}, {"dupla", 'B', 8, 2},
        {"ures", 'C', 5, 0, true}, {"kep", 'G'}, {"nyers", 'C', 4, 0, false, true},
    };
    must(create_table(dir.file("tipus.dbf"), fields));
    struct Case {
        const char* field;
        Value in;
        Value out;
    } cases[] = {
        {"nev", Value("Árvíztűrő"), Value(pad("Árvíztűrő", 3))},
        {"nev", Value("túl hosszú szöveg itt"), Value("túl hosszú s")},
        {"osszeg", Value(dec("-1234.50")), Value(dec("-1234.50"))},
        {"osszeg", Value(dec("12.345")), Value(dec("12.35"))},   // rounded half away from zero
        {"osszeg", Value(int64_t(7)), Value(dec("7.00"))},
        {"osszeg", Value(0.1), Value(dec("0.10"))},
        {"db", Value(dec("99999")), Value(dec("99999"))},
        {"db", Value(dec("-9999")), Value(dec("-9999"))},
        {"arany", Value(dec("3.1416")), Value(dec("3.1416"))},
        {"datum", Value(ymd(2014, 3, 31)), Value(ymd(2014, 3, 31))},
        {"datum", Value(Date()), Value(Date())},
        {"jelzo", Value(true), Value(true)},
        {"jelzo", Value(false), Value(false)},
        {"megj", Value("Hosszú megjegyzés\r\ntöbb sorban, " + std::string(300, 'x')), Value("Hosszú megjegyzés\r\ntöbb sorban, " + std::string(300, 'x'))},
        {"megj", Value(""), Value("")},
        {"sorsz", Value(int64_t(-2147483647 - 1)), Value(int64_t(-2147483647 - 1))},
        {"sorsz", Value(int64_t(2147483647)), Value(int64_t(2147483647))},
        {"ar", Value(dec("-12.3456")), Value(dec("-12.3456"))},
        {"ar", Value(dec("922337203685477.5807")), Value(dec("922337203685477.5807"))},
        {"ido", Value(*DateTime::from_parts(ymd(2014, 1, 2), 3, 4, 5, 678)), Value(*DateTime::from_parts(ymd(2014, 1, 2), 3, 4, 5, 678))},
        {"ido", Value(DateTime()), Value(DateTime())},
        {"dupla", Value(3.25), Value(3.25)},
        {"ures", Value(), Value()},
        {"ures", Value("ab"), Value("ab   ")},
        {"kep", Value(Bytes{std::string("\x00\x01\xFFkép", 6)}), Value(Bytes{std::string("\x00\x01\xFFkép", 6)})},
        {"nyers", Value(Bytes{"\x8B\x01" "a"}), Value(Bytes{"\x8B\x01" "a "})},
    };
    {
        auto c = must(Cursor::open(dir.file("tipus.dbf")));
        for (auto& k : cases) must(c.append({{k.field, k.in}}));
    }
    auto c = must(Cursor::open(dir.file("TIPUS.DBF"), OpenMode::ReadOnly));
    EXPECT_EQ(c.record_count(), std::size(cases));
    for (auto& k : cases) {
        ASSERT_FALSE(c.eof());
        Value got = must(c.get(k.field));
        EXPECT_EQ(got, k.out) << k.field << ": " << got.debug_string() << " != " << k.out.debug_string();
        must(c.skip());
    }
    EXPECT_TRUE(c.eof());
}

TEST(FieldTypes, RefusedValuesChangeNothing) {
    TempDir dir;
    must(create_table(dir.file("t.dbf"), {{"db", 'N', 5}, {"nev", 'C', 10}, {"d", 'D'}, {"i", 'I'}}, {DbfFormat::VisualFoxPro, CodePage::Cp852}));
    auto c = must(Cursor::open(dir.file("t.dbf")));
    must(c.append({{"db", Value(1)}}));
    struct Case {
        const char* field;
        Value v;
        ErrorKind kind;
    } cases[] = {
        {"db", Value(dec("123456")), ErrorKind::Overflow},
        {"db", Value("12"), ErrorKind::Invalid},
        {"nev", Value("euró €"), ErrorKind::Invalid},  // no euro sign in 852
        {"nev", Value(), ErrorKind::Invalid},          // not nullable
        {"d", Value(true), ErrorKind::Invalid},
        {"i", Value(int64_t(1) << 40), ErrorKind::Overflow},
        {"nincs", Value(1), ErrorKind::NotFound},
    };
    for (auto& k : cases) {
        auto st = c.set(k.field, k.v);
        ASSERT_FALSE(st.ok()) << k.field;
        EXPECT_EQ(st.error().kind, k.kind) << st.error().message;
    }
    EXPECT_EQ(must(c.get("db")), Value(dec("1")));
}

TEST(CodePages, TextIsStoredInTheTablesCodePage) {
    TempDir dir;
    for (CodePage cp : {CodePage::Cp852, CodePage::Cp1250}) {
        std::string path = dir.file("cp" + std::to_string(int(cp)) + ".dbf");
        must(create_table(path, {{"nev", 'C', 10}, {"m", 'M'}}, {DbfFormat::VisualFoxPro, cp}));
        {
            auto c = must(Cursor::open(path));
            must(c.append({{"nev", Value("őŐűŰ")}, {"m", Value("árvíztűrő")}}));
        }
        std::string raw = read_file(path);
        EXPECT_EQ(uint8_t(raw[29]), dbf_byte_from_codepage(cp));
        std::string expected = *from_utf8("őŐűŰ", cp) + "      ";
        EXPECT_NE(raw.find(expected), std::string::npos) << int(cp);
        std::string memo = read_file(sibling_path(path, ".fpt"));
        EXPECT_NE(memo.find(*from_utf8("árvíztűrő", cp)), std::string::npos);
        auto c = must(Cursor::open(path));
        EXPECT_EQ(must(c.get("nev")).text(), "őŐűŰ      ");
        EXPECT_EQ(must(c.get("m")).text(), "árvíztűrő");
    }
}

TEST(Formats, HeaderBytesOfEachKind) {
    TempDir dir;
    struct Case {
        DbfFormat format;
        bool memo;
        uint8_t version;
        const char* memo_ext;
        size_t header_length;
    } cases[] = {
        {DbfFormat::VisualFoxPro, true, 0x30, ".fpt", 32 + 2 * 32 + 1 + 263},
        {DbfFormat::VisualFoxPro, false, 0x30, nullptr, 32 + 2 * 32 + 1 + 263},
        {DbfFormat::FoxPro2, true, 0xF5, ".fpt", 32 + 2 * 32 + 1},
        {DbfFormat::FoxPro2, false, 0x03, nullptr, 32 + 2 * 32 + 1},
        {DbfFormat::DBase3, true, 0x83, ".dbt", 32 + 2 * 32 + 1},
    };
    int n = 0;
    for (auto& k : cases) {
        std::string path = dir.file("f" + std::to_string(n++) + ".dbf");
        std::vector<FieldDef> fields = {{"nev", 'C', 8}, {k.memo ? "megj" : "szam", k.memo ? 'M' : 'N', k.memo ? 0 : 6}};
        must(create_table(path, fields, {k.format, CodePage::Cp852}));
        {
            auto c = must(Cursor::open(path));
            for (int i = 0; i < 3; ++i) must(c.append({{"nev", Value("sor " + std::to_string(i))}}));
            if (k.memo) must(c.set("megj", Value("memó szöveg")));
            must(c.go_top());
            must(c.delete_record());
        }
        std::string raw = read_file(path);
        EXPECT_EQ(uint8_t(raw[0]), k.version) << n;
        EXPECT_EQ(uint8_t(raw[4]), 3u);  // record count
        EXPECT_EQ(size_t(uint8_t(raw[8]) | uint8_t(raw[9]) << 8), k.header_length);
        EXPECT_EQ(raw[k.header_length - 263 * (k.format == DbfFormat::VisualFoxPro)- 1], '\x0D');
        EXPECT_EQ(raw[k.header_length], '*');          // the first record is marked deleted
        EXPECT_EQ(raw.back(), '\x1A');                 // end-of-file mark after the last record
        if (k.memo) {
            EXPECT_TRUE(std::filesystem::exists(sibling_path(path, k.memo_ext)));
            auto c = must(Cursor::open(path));
            must(c.go_bottom());
            EXPECT_EQ(must(c.get("megj")).text(), "memó szöveg");
        }
    }
}

TEST(Formats, FileNamesMatchInAnyCase) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("ABCD2014"));
    must(create_table(dir.file("ABCD2014/PB.DBF"), {{"penzsz", 'C', 1}, {"megj", 'M'}}));
    {
        auto c = must(Cursor::open(dir.path + "/abcd2014\\pb.dbf"));
        must(c.append({{"penzsz", Value("P")}, {"megj", Value("pénztár")}}));
        EXPECT_EQ(file_name_of(c.path()), "PB.DBF");
    }
    EXPECT_TRUE(std::filesystem::exists(dir.file("ABCD2014/PB.FPT")));
    auto c = must(Cursor::open(dir.file("Abcd2014/Pb.Dbf")));
    EXPECT_EQ(must(c.get("megj")).text(), "pénztár");
    auto missing = Cursor::open(dir.file("nincs.dbf"));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().kind, ErrorKind::NotFound);
}

TEST(Formats, BadDefinitionsAreRefused) {
    TempDir dir;
    std::vector<std::vector<FieldDef>> bad = {
        {},
        {{"", 'C', 5}},
        {{"nagyon_hosszu_nev", 'C', 5}},
        {{"a", 'C', 0}},
        {{"a", 'C', 255}},
        {{"a", 'N', 21}},
        {{"a", 'N', 5, 4}},
        {{"a", 'X', 5}},
        {{"a", 'C', 5}, {"A", 'N', 3}},
    };
    for (auto& fields : bad) {
        auto st = create_table(dir.file("rossz.dbf"), fields);
        EXPECT_FALSE(st.ok());
        EXPECT_FALSE(std::filesystem::exists(dir.file("rossz.dbf")));
    }
    EXPECT_FALSE(create_table(dir.file("r.dbf"), {{"i", 'I'}}, {DbfFormat::DBase3}).ok());
    EXPECT_FALSE(create_table(dir.file("r.dbf"), {{"n", 'C', 3, 0, true}}, {DbfFormat::FoxPro2}).ok());
}

TEST(Formats, AccentedFieldNamesInAnyCase) {
    TempDir dir;
    std::string path = dir.file("telber.dbf");
    must(create_table(path, {{"összeslev", 'N', 10}, {"név", 'C', 10}}, {DbfFormat::VisualFoxPro, CodePage::Cp852}));
    auto c = must(Cursor::open(path));
    EXPECT_EQ(c.schema().field(0).name, "ÖSSZESLEV");
    for (const char* name : {"összeslev", "ÖSSZESLEV", "Összeslev", "összeslev  "}) EXPECT_EQ(c.field_index(name), 0) << name;
    EXPECT_EQ(c.field_index("NÉV"), 1);
    EXPECT_EQ(c.field_index("nev"), -1);
    must(c.append({{"Összeslev", Value(12)}, {"NÉV", Value("Ödön")}}));
    EXPECT_EQ(must(c.get("összeslev")), Value(Decimal(12)));
    EXPECT_FALSE(create_table(dir.file("r.dbf"), {{"nagyonhosszú", 'N', 3}}).ok());  // 12 bytes in the code page
}

TEST(Formats, AutoincrementFieldsOfFoxProTables) {
    // A Visual FoxPro 0x31 table whose I field counts itself: next value 100, step 5.
    TempDir dir;
    std::string path = dir.file("auto.dbf");
    must(create_table(path, {{"azon", 'I'}, {"nev", 'C', 8}}));
    std::string raw = read_file(path);
    raw[0] = char(0x31);
    raw[32 + 18] = char(0x0C);
    raw[32 + 19] = char(100);
    raw[32 + 23] = char(5);
    write_file(path, raw);
    auto next_in_header = [&]() { return uint8_t(read_file(path)[32 + 19]); };
    {
        auto c = must(Cursor::open(path));
        auto other = must(Cursor::open(path));
        must(c.append({{"nev", Value("a")}}));
        must(other.append({{"nev", Value("b")}}));
        must(c.append({{"nev", Value("c")}}));
        must(c.go_top());
        for (int64_t expect : {100, 105, 110}) {
            EXPECT_EQ(must(c.get("azon")), Value(expect));
            must(c.skip());
        }
        must(c.go_to(2));
        must(c.delete_record());
    }
    EXPECT_EQ(next_in_header(), 115);
    auto c = must(Cursor::open(path, OpenMode::Exclusive));
    must(pack(c));  // the counter goes on where it was, not where it was when the table was opened
    EXPECT_EQ(uint8_t(read_file(path)[0]), 0x31);
    EXPECT_EQ(next_in_header(), 115);
    must(c.append({{"nev", Value("d")}}));
    EXPECT_EQ(must(c.get("azon")), Value(int64_t(115)));
    must(c.delete_record());
    must(pack(c));  // appended and packed by the same cursor
    EXPECT_EQ(next_in_header(), 120);
    must(c.append({{"nev", Value("e")}}));
    EXPECT_EQ(must(c.get("azon")), Value(int64_t(120)));
    must(add_column(c, {"uj", 'N', 3}));  // a new layout keeps the counter too
    must(c.append({{"nev", Value("f")}}));
    EXPECT_EQ(must(c.get("azon")), Value(int64_t(125)));
}

// The short ways of decode (text, plain and blank numbers, dates and blank dates, logicals)
// give what the general reading gives, value for value (a number's scale too) and fault for
// fault, over awkward bytes, whatever value they are read into.
TEST(FieldTypes, DecodeEqualsTheGeneralReadingOnAwkwardBytes) {
    struct Kind {
        DbfFormat format;
        std::vector<FieldDef> fields;
    };
    const Kind kinds[] = {
        {DbfFormat::VisualFoxPro,
         {{"c", 'C', 10}, {"n7", 'N', 7}, {"n12", 'N', 12, 2}, {"n20", 'N', 20}, {"n20d", 'N', 20, 4}, {"f", 'F', 10, 4},
          {"d", 'D'}, {"l", 'L'}, {"m", 'M'}, {"i", 'I'}, {"cn", 'C', 6, 0, true}, {"nn", 'N', 8, 2, true},
          {"dn", 'D', 0, 0, true}, {"ln", 'L', 0, 0, true}, {"b", 'C', 4, 0, false, true}}},
        {DbfFormat::DBase3, {{"c", 'C', 10}, {"n12", 'N', 12, 2}, {"d", 'D'}, {"l", 'L'}, {"m", 'M'}}},
    };
    std::mt19937 rng(71);
    const std::string number_bytes(" 0123456789.-+*e\0\t,", 19);
    auto same = [](const Value& a, const Value& b) {
        if (a.type() != b.type() || !(a == b)) return false;
        if (a.type() == ValueType::Number)
            return a.number().scale() == b.number().scale() && a.number().mantissa() == b.number().mantissa() &&
                   a.number().is_valid() == b.number().is_valid();
        return true;
    };
    for (const Kind& kind : kinds) {
        Schema s = must(Schema::build(kind.fields, kind.format, CodePage::Cp1250));
        for (const Field& f : s.fields()) {
            SCOPED_TRACE(f.name);
            std::vector<std::string> cases = {"", std::string(size_t(f.width), ' '), std::string(size_t(f.width), '\0'),
                                              std::string(size_t(f.width), '*'), std::string(size_t(f.width), '9'),
                                              std::string(size_t(f.width), '0')};
            if (f.type == 'N' || f.type == 'F')
                for (const char* t : {"  -12.50", "+5", "-", "+", ".", "-.5", "5.", "1.234", "12", " 1 2", "1e3", "0000012", "-0",
                                      "12\0\0", "\0\0 7", "1.5-", "\t3", "--1", "-000", "   .", "12345678901234567", "123456789012345678",
                                      "1234567890123456789", "-999999999999999999", "0.00000000000000001", "1,5", "+ 1", "- 12"})
                    cases.push_back(t);
            if (f.type == 'D')
                for (const char* t : {"20140331", "20140230", "20000229", "19000229", "99991231", "00010101", "00000001", "2014-3-1",
                                      "abcdefgh", "2014033 ", " 2014033", "20141301", "20140100", "0000000 ", "\0\0\0\0\0\0\0\0",
                                      "\0\0\0\0    ", "    \0\0\0\0", " 0000000", "    0000", "  \0  \0  ", "       1"})
                    cases.push_back(std::string(t, 8));
            if (f.type == 'N' || f.type == 'F')  // blanks and NULs mixed, a number behind them
                for (std::string_view t : {std::string_view("\0", 1), std::string_view(" \0 \0", 4),
                                           std::string_view("\0\0\0\0\0\0\0\0\0\0\0\0", 12), std::string_view("        \0 ", 10),
                                           std::string_view("\0      0", 8), std::string_view("             0", 14),
                                           std::string_view("         -5", 11), std::string_view("\0\0\0\0\0\0\0\0 12", 11),
                                           std::string_view("        x", 9), std::string_view("        \0\0\0\0\0\0\0\0 7.25", 21),
                                           std::string_view("       \t 3", 10), std::string_view("               7", 16),
                                           std::string_view("        5      ", 15), std::string_view("       \0 ", 9),
                                           std::string_view("          \0   -1", 17)})
                    cases.emplace_back(t);
            if (f.type == 'L')
                for (const char* t : {"T", "t", "Y", "y", "F", "f", "N", "n", "?", " ", "x", "1", "0", "\xd1"}) cases.push_back(t);
            if (f.type == 'L') cases.push_back(std::string(1, '\0'));
            if (f.type == 'M' && f.width == 10)
                for (const char* t : {"         5", "5         ", "  12  ", "abc", "-1"}) cases.push_back(t);
            if (f.type == 'C')
                for (const char* t : {"Árvíztűrő", "abc", "\x80\x8a\x9a\xff\xa0", "tükörfúró ", "\xe1rv\xedzt\xfbr\xf5 t"}) cases.push_back(t);
            // Random bytes: digits, signs, points and blanks for numbers and dates, any byte for the rest.
            for (int i = 0; i < 3000; ++i) {
                std::string c(size_t(f.width), ' ');
                for (char& ch : c) {
                    if (f.type == 'N' || f.type == 'F' || f.type == 'D') ch = rng() % 3 ? number_bytes[rng() % 12] : number_bytes[rng() % number_bytes.size()];
                    else ch = char(rng());
                }
                cases.push_back(c);
            }
            for (const std::string& bytes : cases) {
                for (bool null_flag : {false, true}) {
                    if (null_flag && !f.nullable) continue;
                    std::string image = s.blank_record();
                    std::string b = bytes.substr(0, size_t(f.width));
                    b.resize(size_t(f.width), ' ');
                    std::memcpy(image.data() + f.offset, b.data(), b.size());
                    s.set_null_flag(f, image.data(), null_flag);
                    // Both start from a value of another type and from one of the same type.
                    for (const Value& start : {Value(), Value(Decimal(3)), Value(std::string("régi")), Value(true),
                                               Value(false), Value(ymd(2014, 3, 31)), Value(Date())}) {
                        Value fast = start, general = start;
                        Status a = s.decode(f, image.data(), fast);
                        Status g = s.decode_general(f, image.data(), general);
                        ASSERT_EQ(a.ok(), g.ok()) << "\"" << b << "\"";
                        if (!a.ok()) {
                            EXPECT_EQ(a.error().kind, g.error().kind);
                            EXPECT_EQ(a.error().message, g.error().message);
                            continue;
                        }
                        ASSERT_TRUE(same(fast, general)) << "\"" << b << "\": " << fast.debug_string() << " / " << general.debug_string();
                    }
                }
            }
        }
    }
    // Every day of many years, and the text of every byte of the code page.
    Schema s = must(Schema::build({{"d", 'D'}, {"c", 'C', 1}}, DbfFormat::VisualFoxPro, CodePage::Cp1250));
    std::string image = s.blank_record();
    for (int y : {1, 4, 100, 1582, 1899, 1900, 1999, 2000, 2004, 2014, 2100, 2400, 9999})
        for (Date d = ymd(y, 1, 1); d.year() == y; d = d.add_days(1)) {
            std::memcpy(image.data() + s.field(0).offset, d.dtos().data(), 8);
            Value fast, general;
            must(s.decode(s.field(0), image.data(), fast));
            must(s.decode_general(s.field(0), image.data(), general));
            ASSERT_EQ(fast, general);
            ASSERT_EQ(fast.date(), d);
        }
    for (int b = 0; b < 256; ++b) {
        image[s.field(1).offset] = char(b);
        Value fast;
        must(s.decode(s.field(1), image.data(), fast));
        EXPECT_EQ(fast.text(), must(to_utf8(std::string(1, char(b)), CodePage::Cp1250))) << b;
    }
}

// A table without a code-page mark (byte 29 is 0, as a spreadsheet program's dBASE filter saves
// it) holds its text in the Windows code page the books are kept in, 1250: it reads "Győr" and
// takes "Ő".
TEST(CodePages, AnUnmarkedTableIsReadInTheBooksCodePage) {
    TempDir dir;
    const std::string path = dir.file("partner.dbf");
    must(create_table(path, {{"partvaros", 'C', 20}}, {DbfFormat::FoxPro2, CodePage::Cp1250}));
    {
        auto c = must(Cursor::open(path));
        must(c.append({{"partvaros", Value("Győr")}}));
        must(c.append({{"partvaros", Value("Árvíztűrő")}}));
    }
    {
        std::string raw = read_file(path);
        raw[29] = 0;
        write_file(path, raw);
    }
    auto c = must(Cursor::open(path));
    EXPECT_EQ(c.schema().codepage(), CodePage::Cp1250);
    must(c.go_top());
    EXPECT_EQ(must(c.get("partvaros")).text(), pad("Győr", 16));
    must(c.skip());
    EXPECT_EQ(must(c.get("partvaros")).text(), pad("Árvíztűrő", 11));
    must(c.set("partvaros", Value("Ősi út")));
    EXPECT_EQ(must(c.get("partvaros")).text(), pad("Ősi út", 14));
}
