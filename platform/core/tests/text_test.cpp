#include "platform/core/codepage.h"
#include "platform/core/collation.h"
#include "platform/core/text.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace vexo;

TEST(CodePage, HungarianLettersBothWays) {
    const std::string word = "árvíztűrő tükörfúrógép ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP";
    // The bytes each code page holds for ő, ű, Ő, Ű differ; the rest are the Latin-2 letters.
    struct Case { CodePage cp; std::string o_dbl; } cases[] = {
        {CodePage::Cp1250, "\xF5"}, {CodePage::Cp852, "\x8B"},
    };
    for (auto& c : cases) {
        auto bytes = from_utf8(word, c.cp);
        ASSERT_TRUE(bytes.ok());
        EXPECT_EQ(bytes->size(), word.size() - 18);  // 18 accented letters, each one byte now
        EXPECT_NE(bytes->find(c.o_dbl), std::string::npos);
        auto back = to_utf8(*bytes, c.cp);
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(*back, word);
    }
}

TEST(CodePage, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += char(b);
    for (CodePage cp : {CodePage::Cp852, CodePage::Cp1250, CodePage::Cp437, CodePage::Cp1252}) {
        auto text = to_utf8(all, cp);
        ASSERT_TRUE(text.ok());
        auto back = from_utf8(*text, cp);
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(*back, all) << int(cp);
    }
}

TEST(CodePage, UnmappableAndMalformed) {
    auto r = from_utf8("€uró ✓", CodePage::Cp852);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(from_utf8("✓ok", CodePage::Cp852, true).value_or(""), "?ok");
    EXPECT_FALSE(from_utf8("\xC3", CodePage::Cp1250).ok());
    EXPECT_EQ(codepage_from_dbf_byte(0x64), CodePage::Cp852);
    EXPECT_EQ(codepage_from_dbf_byte(0xC8), CodePage::Cp1250);
    EXPECT_EQ(codepage_from_dbf_byte(0x22), CodePage::Cp852);  // dBASE's Hungarian 852 driver
    EXPECT_EQ(dbf_byte_from_codepage(CodePage::Cp852), 0x64);
    EXPECT_EQ(dbf_byte_from_codepage(CodePage::Cp1250), 0xC8);
}

TEST(Collation, HungarianAlphabet) {
    const Collation& hu = Collation::hungarian();
    struct Pair { const char* before; const char* after; } pairs[] = {
        {"Cecília", "Csaba"}, {"Olga", "Ödön"}, {"Sándor", "Szabó"}, {"Dzsungel", "Edit"},
        {"Zoltán", "Zsófia"}, {"Nyitra", "Ottó"}, {"Gyula", "Hajnal"}, {"Lajos", "Lyuk"},
        {"Ugor", "Ügy"}, {"Kovács", "Kovacsics"},
    };
    for (auto& p : pairs) {
        EXPECT_LT(hu.compare(p.before, p.after), 0) << p.before << " < " << p.after;
        EXPECT_LT(hu.sort_key(p.before), hu.sort_key(p.after)) << p.before << " < " << p.after;
    }
    EXPECT_EQ(hu.compare("Ödön", "Ödön"), 0);
}

TEST(Collation, ACloneGivesTheSameKeys) {
    auto copy = Collation::hungarian().clone();
    EXPECT_EQ(copy->kind(), CollationKind::Hungarian);
    for (const char* s : {"Csaba", "Ödön", "árvíztűrő", ""}) EXPECT_EQ(copy->sort_key(s), Collation::hungarian().sort_key(s)) << s;
    EXPECT_EQ(Collation::machine().clone()->sort_key("Ödön"), "Ödön");
}

TEST(Collation, MachineOrderIsByteOrder) {
    const Collation& m = Collation::machine();
    EXPECT_GT(m.compare("Csaba", "Cecília"), 0);
    EXPECT_GT(m.compare("Ödön", "Zoltán"), 0);
    EXPECT_LT(m.compare("abc", "abcd"), 0);
    EXPECT_EQ(m.sort_key("Ödön"), "Ödön");
}

TEST(Text, BlanksOffAndOntoAText) {
    EXPECT_EQ(trim("  a b  "), "a b");
    EXPECT_EQ(trim_right("\ta "), "\ta");  // only the blank comes off
    struct Case {
        std::string s;
        size_t width;
        std::string right, left;
    } cases[] = {{"ab", 4, "ab  ", "  ab"}, {"abcd", 4, "abcd", "abcd"}, {"abcdef", 4, "abcdef", "abcdef"},
                 {"", 2, "  ", "  "},       {"é", 3, "é ", " é"}};  // widths in bytes: é is two
    for (const Case& c : cases) {
        EXPECT_EQ(pad_right(c.s, c.width), c.right) << c.s;
        EXPECT_EQ(pad_left(c.s, c.width), c.left) << c.s;
    }
}
