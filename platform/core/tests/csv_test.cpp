// The reader of outside delimited files: records and fields by RFC 4180's quoting (the cases of
// its section 2), the line each record begins on, the faults named by line and field, and the
// strict number.
#include <gtest/gtest.h>

#include "platform/core/csv.h"

using namespace vexo;

namespace {

struct Olvasott {
    std::vector<std::pair<int, std::vector<std::string>>> rekordok;
    std::string hiba;
};

Olvasott olvas(std::string_view text, char sep = ';', bool cr = false) {
    csv::Reader r(text, sep, cr);
    csv::Record rec;
    Olvasott o;
    while (true) {
        auto more = r.next(rec);
        if (!more) {
            o.hiba = more.error().message;
            break;
        }
        if (!*more) break;
        o.rekordok.emplace_back(rec.line, rec.fields);
    }
    return o;
}

using R = std::vector<std::pair<int, std::vector<std::string>>>;

TEST(Csv, RecordsAndFieldsByTheCommonRule) {
    struct Eset {
        const char* mi;
        std::string text;
        char sep;
        bool cr;
        R vart;
    } esetek[] = {
        {"plain fields", "a;b;c\nd;e;f\n", ';', false, {{1, {"a", "b", "c"}}, {2, {"d", "e", "f"}}}},
        {"no final line break", "a;b", ';', false, {{1, {"a", "b"}}}},
        {"empty fields", ";;\n", ';', false, {{1, {"", "", ""}}}},
        {"a blank line is a record of one empty field", "a\n\nb\n", ';', false, {{1, {"a"}}, {2, {""}}, {3, {"b"}}}},
        {"CR LF and a CR after the LF belong to the break", "a;b\r\nc\n\rd\r\n", ';', false,
         {{1, {"a", "b"}}, {2, {"c"}}, {3, {"d"}}}},
        {"a lone CR inside a line is text without cr_ends_lines", "a\rb;c\n", ';', false, {{1, {"a\rb", "c"}}}},
        {"a lone CR ends a line with cr_ends_lines", "a,b\rc\r\nd\n", ',', true,
         {{1, {"a", "b"}}, {2, {"c"}}, {3, {"d"}}}},
        {"the separator inside quotes is text", "A1;\"Kovács; Anna\";8\n", ';', false,
         {{1, {"A1", "Kovács; Anna", "8"}}}},
        {"a doubled quote is one quote", "\"a \"\"b\"\" c\";d\n", ';', false, {{1, {"a \"b\" c", "d"}}}},
        {"blanks around a quoted field", "x;  \"8.5\"  ;y\n", ';', false, {{1, {"x", "8.5", "y"}}}},
        {"an empty quoted field", "\"\";a\n", ';', false, {{1, {"", "a"}}}},
        {"a line break inside quotes: the next record begins two lines on", "\"a\nb\";c\nd\n", ';', false,
         {{1, {"a\nb", "c"}}, {3, {"d"}}}},
        {"a quote inside an unquoted field is text", "ab\"c;d\n", ';', false, {{1, {"ab\"c", "d"}}}},
        {"another separator", "a,\"b,c\"\n", ',', false, {{1, {"a", "b,c"}}}},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.mi);
        Olvasott o = olvas(e.text, e.sep, e.cr);
        EXPECT_EQ(o.hiba, "");
        EXPECT_EQ(o.rekordok, e.vart);
    }
}

TEST(Csv, AQuoteLeftOpenOrTextAfterItIsNamedByLineAndField) {
    struct Eset {
        const char* mi;
        std::string text, hiba;
        size_t elotte;  // records read before the fault
    } esetek[] = {
        {"a quote left open", "a;b\nc;\"d;e\nf\n", "A(z) 2. sor 2. mezője: az idézőjele nincs lezárva.", 1},
        {"text after the closing quote", "a\n\"Kovács\" Anna;8\n",
         "A(z) 2. sor 1. mezője: a záró idézőjele után még szöveg áll („Anna;8”).", 1},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.mi);
        Olvasott o = olvas(e.text);
        EXPECT_EQ(o.hiba, e.hiba);
        EXPECT_EQ(o.rekordok.size(), e.elotte);
    }
}

TEST(Csv, TheRecordsTextAndItsLines) {
    csv::Reader r("a;\"b\nc\"\r\nd", ';');
    csv::Record rec;
    ASSERT_TRUE(*r.next(rec));
    EXPECT_EQ(rec.text, "a;\"b\nc\"");
    EXPECT_EQ(rec.line, 1);
    EXPECT_EQ(rec.lines, 2);
    ASSERT_TRUE(*r.next(rec));
    EXPECT_EQ(rec.text, "d");
    EXPECT_EQ(rec.line, 3);
    EXPECT_FALSE(*r.next(rec));
}

TEST(Csv, NumbersAreReadStrictly) {
    struct Eset {
        const char* text;
        const char* vart;  // nullptr: not a number
    } esetek[] = {
        {"8", "8"},     {"8.5", "8.5"},   {"8,5", "8.5"},   {" 12 ", "12"},  {"-8", "-8"},   {"+3", "3"},
        {",5", "0.5"},  {"7.", "7"},      {"", "0"},        {"   ", "0"},    {"0", "0"},
        {"nyolc", nullptr}, {"8 óra", nullptr}, {"1 234", nullptr}, {"1.234,5", nullptr}, {"1e3", nullptr},
        {"--8", nullptr},   {"-", nullptr},     {".", nullptr},     {"8-", nullptr},      {"0x10", nullptr},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.text);
        auto n = csv::number(e.text);
        if (!e.vart) {
            EXPECT_FALSE(n.has_value());
        } else {
            ASSERT_TRUE(n.has_value());
            EXPECT_EQ(n->to_string(), e.vart);
        }
    }
}

TEST(Csv, QuotedCutsWholeCharacters) {
    EXPECT_EQ(csv::quoted("nyolc"), "„nyolc”");
    EXPECT_EQ(csv::quoted("őőőő", 2), "„őő…”");
}

}  // namespace
