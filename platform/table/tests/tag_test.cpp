// Index tags: order, seeks, and keeping current with other cursors' writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "table_test_util.h"

using namespace vexo;
using namespace vexo::table;
using namespace vexo::table::test;

namespace {

std::string trimmed(const Value& v) {
    std::string t = v.text();
    return t.substr(0, t.find_last_not_of(' ') + 1);
}

std::vector<std::string> names_in_order(Cursor& c) {
    std::vector<std::string> out;
    must(c.go_top());
    while (!c.eof()) {
        out.push_back(trimmed(must(c.get("nev"))));
        must(c.skip());
    }
    return out;
}

class TagTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.file("partner.dbf");
        must(create_table(path, {{"nev", 'C', 30}, {"kod", 'N', 4}, {"datum", 'D'}}));
        auto c = must(Cursor::open(path));
        int k = 0;
        for (const char* n : {"Szabó", "Ödön", "Csaba", "Sándor", "Olga", "Cecília", "kovács Béla", "Kovács", "Nagyné", "Nagy Béla", "Nagy", "Zoltán"})
            must(c.append({{"nev", Value(n)}, {"kod", Value(++k % 3)}, {"datum", Value(*Date::from_ymd(2014, 1, 1 + k % 4))}}));
    }

    Cursor with_tags() {
        auto c = must(Cursor::open(path, OpenMode::Exclusive));
        must(c.create_tag({"nev", "nev", false, CollationKind::Hungarian}));
        must(c.create_tag({"gep", "NEV", false, CollationKind::Machine}));
        must(c.create_tag({"kod", "kod"}));
        must(c.create_tag({"kodle", "kod", true}));
        must(c.create_tag({"datum", "datum"}));
        return c;
    }

    TempDir dir;
    std::string path;
};

}  // namespace

TEST_F(TagTest, HungarianAndMachineOrder) {
    auto c = with_tags();
    must(c.set_order("nev"));
    EXPECT_EQ(names_in_order(c), (std::vector<std::string>{"Cecília", "Csaba", "Kovács", "kovács Béla", "Nagy", "Nagy Béla", "Nagyné",
                                                           "Olga", "Ödön", "Sándor", "Szabó", "Zoltán"}));
    must(c.set_order("GEP"));
    EXPECT_EQ(names_in_order(c), (std::vector<std::string>{"Cecília", "Csaba", "Kovács", "Nagy", "Nagy Béla", "Nagyné", "Olga",
                                                           "Szabó", "Sándor", "Zoltán", "kovács Béla", "Ödön"}));
}

TEST_F(TagTest, SeekExactAndByPrefix) {
    auto c = with_tags();
    must(c.set_order("nev"));
    struct Case {
        const char* key;
        Match match;
        const char* expect;  // nullptr: not found
    } cases[] = {
        {"Cs", Match::Prefix, "Csaba"},
        {"C", Match::Prefix, "Cecília"},       // "C" does not begin "Csaba" in Hungarian
        {"Sz", Match::Prefix, "Szabó"},
        {"S", Match::Prefix, "Sándor"},
        {"kov", Match::Prefix, "Kovács"},      // letter case does not count
        {"Kovac", Match::Prefix, nullptr},     // cs is one letter: "Kovac" does not begin "Kovács"
        {"Nagy ", Match::Prefix, "Nagy"},      // a trailing blank must stand in the key too
        {"Nagyn", Match::Prefix, "Nagyné"},
        {"Ö", Match::Prefix, "Ödön"},
        {"O", Match::Prefix, "Olga"},
        {"", Match::Prefix, "Cecília"},
        {"Kovács", Match::Exact, "Kovács"},
        {"Kov", Match::Exact, nullptr},
        {"kovács", Match::Exact, nullptr},
        {"Xavér", Match::Prefix, nullptr},
    };
    for (auto& k : cases) {
        bool hit = must(c.seek(Value(k.key), k.match));
        EXPECT_EQ(hit, k.expect != nullptr) << k.key;
        EXPECT_EQ(c.found(), hit);
        if (k.expect) EXPECT_EQ(trimmed(must(c.get("nev"))), k.expect) << k.key;
        else EXPECT_TRUE(c.eof()) << k.key;
    }
    must(c.seek(Value("Nagy "), Match::Prefix));
    must(c.skip());
    EXPECT_EQ(trimmed(must(c.get("nev"))), "Nagy Béla");

    must(c.set_order("gep"));
    EXPECT_TRUE(must(c.seek(Value("Ná"))) == false);
    EXPECT_TRUE(must(c.seek(Value("S"))));
    EXPECT_EQ(trimmed(must(c.get("nev"))), "Szabó");  // machine order: "Sz" before "Sá"
    EXPECT_TRUE(must(c.seek(Value("kov"))));          // and letter case counts
    EXPECT_EQ(trimmed(must(c.get("nev"))), "kovács Béla");

    must(c.set_order("datum"));
    EXPECT_TRUE(must(c.seek(Value(*Date::from_ymd(2014, 1, 3)))));
    EXPECT_FALSE(c.seek(Value("2014")).ok());         // a text key on a date tag is refused
    must(c.set_order(""));
    EXPECT_FALSE(c.seek(Value("x")).ok());
}

TEST_F(TagTest, TiesKeepRecordOrderBothWays) {
    auto c = with_tags();
    auto order_of = [&](const char* tag) {
        must(c.set_order(tag));
        std::vector<std::pair<int64_t, uint32_t>> out;
        must(c.go_top());
        while (!c.eof()) {
            out.emplace_back(*must(c.get("kod")).number().to_int64(), c.recno());
            must(c.skip());
        }
        return out;
    };
    using P = std::vector<std::pair<int64_t, uint32_t>>;
    EXPECT_EQ(order_of("kod"), (P{{0, 3}, {0, 6}, {0, 9}, {0, 12}, {1, 1}, {1, 4}, {1, 7}, {1, 10}, {2, 2}, {2, 5}, {2, 8}, {2, 11}}));
    EXPECT_EQ(order_of("kodle"), (P{{2, 2}, {2, 5}, {2, 8}, {2, 11}, {1, 1}, {1, 4}, {1, 7}, {1, 10}, {0, 3}, {0, 6}, {0, 9}, {0, 12}}));
    EXPECT_TRUE(must(c.seek(Value(1))));
    EXPECT_EQ(c.recno(), 1u);
    // Moving backwards in tag order, and deleted records hidden there too.
    must(c.go_to(7));
    must(c.delete_record());
    must(c.go_bottom());
    EXPECT_EQ(c.recno(), 12u);
    must(c.skip(-5));
    EXPECT_EQ(c.recno(), 4u);
    must(c.skip(-1));
    EXPECT_EQ(c.recno(), 1u);  // 7 is deleted
}

TEST_F(TagTest, TagsFollowOtherCursorsWrites) {
    with_tags().close();
    auto a = must(Cursor::open(path));
    auto b = must(Cursor::open(path));  // its own lock description, like another user
    must(a.set_order("nev"));
    EXPECT_TRUE(must(a.seek(Value("Olga"))));
    must(b.go_to(a.recno()));
    must(b.set("nev", Value("Aladár")));
    must(b.append({{"nev", Value("Dezső")}}));
    EXPECT_FALSE(must(a.seek(Value("Olga"))));
    EXPECT_TRUE(must(a.seek(Value("Aladár"))));
    must(a.go_top());
    EXPECT_EQ(trimmed(must(a.get("nev"))), "Aladár");
    EXPECT_FALSE(must(a.seek(Value("Dez"))));  // zs is one letter: "Dez" does not begin "Dezső"
    EXPECT_TRUE(must(a.seek(Value("Dezs"))));
    must(a.skip());
    EXPECT_EQ(trimmed(must(a.get("nev"))), "Kovács");
    // A record deleted through another cursor is no longer found; recalled, it is again.
    EXPECT_TRUE(must(a.seek(Value("Kovács"), Match::Exact)));
    must(b.go_to(a.recno()));
    must(b.delete_record());
    EXPECT_FALSE(must(a.seek(Value("Kovács"), Match::Exact)));
    must(b.recall());
    EXPECT_TRUE(must(a.seek(Value("Kovács"), Match::Exact)));
    // A buffered change moves nothing until it is written back.
    must(b.set_buffering(Buffering::RowOptimistic));
    must(b.go_to(1));
    must(b.set("nev", Value("Ábel")));
    EXPECT_FALSE(must(a.seek(Value("Ábel"))));
    must(b.write_back());
    EXPECT_TRUE(must(a.seek(Value("Ábel"))));
}

TEST_F(TagTest, DefinitionsPersistAndErasingIndexFilesIsHarmless) {
    with_tags().close();
    write_file(dir.file("partner.cdx"), "not ours");  // a FoxPro compound index lying beside it
    {
        auto c = must(Cursor::open(path));
        EXPECT_EQ(c.tags().size(), 5u);
        must(c.set_order("nev"));
        EXPECT_TRUE(must(c.seek(Value("Sá"))));
        auto st = c.create_tag({"uj", "kod"});  // tags are made in exclusive use only
        EXPECT_EQ(st.error().kind, ErrorKind::Locked);
        EXPECT_EQ(erase_index_files(path).error().kind, ErrorKind::Locked);  // and erased so too
    }
    must(erase_index_files(path));
    EXPECT_FALSE(std::filesystem::exists(dir.file("partner.cdx")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("partner.lvx")));
    auto c = must(Cursor::open(path, OpenMode::Exclusive));
    EXPECT_EQ(c.record_count(), 12u);
    EXPECT_TRUE(c.tags().empty());
    EXPECT_EQ(c.set_order("nev").error().kind, ErrorKind::NotFound);
    must(c.create_tag({"nev", "nev", false, CollationKind::Hungarian}));
    must(c.set_order("nev"));
    must(c.go_top());
    EXPECT_EQ(trimmed(must(c.get("nev"))), "Cecília");
    EXPECT_FALSE(c.create_tag({"rossz", "nincsilyen"}).ok());
    // Another damaged index file does not keep the table from opening either.
    c.close();
    write_file(dir.file("partner.lvx"), "garbage");
    auto d = must(Cursor::open(path));
    EXPECT_TRUE(d.tags().empty());
    must(d.go_bottom());
    must(d.set("kod", Value(9)));
}

TEST_F(TagTest, KeyFunctionsAndTheKeyCompiler) {
    auto c = must(Cursor::open(path, OpenMode::Exclusive));
    // A key made by the caller: date, then name, as an expression like DTOS(datum)+nev would.
    KeyFunction by_date_name = [](const Record& r) -> Result<Value> {
        auto d = r.get("datum");
        auto n = r.get("nev");
        if (!d.ok()) return d.error();
        if (!n.ok()) return n.error();
        return Value(d->date().dtos() + n->text());
    };
    must(c.create_tag({"dn", "DTOS(datum)+nev"}, by_date_name));
    must(c.set_order("dn"));
    EXPECT_TRUE(must(c.seek(Value("20140103"))));
    EXPECT_EQ(trimmed(must(c.get("nev"))), "Cecília");
    c.close();
    // Another process knows the expression only as text: without a compiler it cannot use it,
    // with one (the evaluator registers it) it can.
    auto d = must(Cursor::open(path));
    EXPECT_FALSE(d.set_order("dn").ok());
    set_key_compiler([&](const Schema& s, std::string_view e) -> Result<KeyFunction> {
        if (e == "DTOS(datum)+nev") return by_date_name;
        return Error(ErrorKind::Syntax, "ismeretlen");
    });
    d.close();
    d = must(Cursor::open(path));
    must(d.set_order("dn"));
    EXPECT_TRUE(must(d.seek(Value("20140104Cs"))));
    set_key_compiler({});
}

TEST(TagBuild, ThreadedColumnBuildOrdersLikeOneThread) {
    // Large enough for the build to use threads: a plain column key is taken on several,
    // the same key through a key function on one; both orders must be the same.
    TempDir dir;
    std::string path = dir.file("nagy.dbf");
    must(create_table(path, {{"nev", 'C', 24}, {"szam", 'N', 8, 2}}));
    const char* names[] = {"Szabó", "Ödön", "Csaba", "Sándor", "Olga", "Cecília", "kovács", "Kovács", "Nagyné", "Nagy", "Zsófia", "Győző"};
    {
        auto c = must(Cursor::open(path, OpenMode::Exclusive));
        for (int i = 0; i < 30000; ++i)
            must(c.append({{"nev", Value(std::string(names[i % 12]) + " " + std::to_string(i % 997))},
                           {"szam", Value(Decimal::from_parts(int64_t(i % 1013) - 500, 2))}}));
    }
    auto c = must(Cursor::open(path, OpenMode::Exclusive));
    for (bool descending : {false, true}) {
        for (CollationKind coll : {CollationKind::Hungarian, CollationKind::Machine}) {
            must(c.create_tag({"col", "nev", descending, coll}));
            must(c.create_tag({"fn", "nev", descending, coll}, [](const Record& r) { return r.get(0); }));
            must(c.create_tag({"num", "szam", descending}));
            must(c.create_tag({"numfn", "szam", descending}, [](const Record& r) { return r.get(1); }));
            for (auto [a, b] : {std::pair{"col", "fn"}, std::pair{"num", "numfn"}}) {
                std::vector<uint32_t> first, second;
                must(c.set_order(a));
                for (must(c.go_top()); !c.eof(); must(c.skip())) first.push_back(c.recno());
                must(c.set_order(b));
                for (must(c.go_top()); !c.eof(); must(c.skip())) second.push_back(c.recno());
                EXPECT_EQ(first.size(), 30000u);
                EXPECT_EQ(first, second) << a << (descending ? " descending" : "") << (coll == CollationKind::Hungarian ? " hu" : "");
            }
        }
    }
    must(c.set_order("col"));
    EXPECT_TRUE(must(c.seek(Value("Zsófia 995"), Match::Exact)));
    EXPECT_EQ(must(c.get("nev")).text().substr(0, 11), "Zsófia 995");
}

// Edits and appends a few at a time, and many at once, kept in the tags as they come: every
// order as a tag built afresh over the records as they are gives it, keys moved or left where
// they stood, ties and deleted records too, in both directions.
TEST(TagRefresh, FewAndManyChangesOrderAsAFreshBuild) {
    TempDir dir;
    std::string path = dir.file("valt.dbf");
    must(create_table(path, {{"nev", 'C', 12}, {"szam", 'N', 6}, {"egyeb", 'N', 6}}));
    auto c = must(Cursor::open(path, OpenMode::Exclusive));
    for (int i = 0; i < 2000; ++i)
        must(c.append({{"nev", Value("N" + std::to_string(i % 97))}, {"szam", Value(Decimal(i % 53))}, {"egyeb", Value(Decimal(i))}}));
    struct Par {
        const char *kept, *fresh, *expr;
        bool descending;
        CollationKind coll;
    };
    const Par tags[] = {{"nev", "fnev", "nev", false, CollationKind::Hungarian},
                        {"nevd", "fnevd", "nev", true, CollationKind::Hungarian},
                        {"szam", "fszam", "szam", false, CollationKind::Machine},
                        {"szamd", "fszamd", "szam", true, CollationKind::Machine}};
    for (const Par& t : tags) must(c.create_tag({t.kept, t.expr, t.descending, t.coll}));
    auto order = [&](const char* tag) {
        std::vector<uint32_t> out;
        must(c.set_order(tag));
        for (must(c.go_top()); !c.eof(); must(c.skip())) out.push_back(c.recno());
        return out;
    };
    std::mt19937 rnd(5);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        // 1 to 3 changes (the few), or 40 at once (the many) every tenth round.
        const int n = round % 10 == 9 ? 40 : 1 + int(rnd() % 3);
        for (int k = 0; k < n; ++k) {
            const uint32_t r = 1 + uint32_t(rnd() % c.record_count());
            const int what = int(rnd() % 5);
            if (what == 0) {
                must(c.append({{"nev", Value("N" + std::to_string(rnd() % 97))}, {"szam", Value(Decimal(int64_t(rnd() % 53)))}}));
                continue;
            }
            must(c.go_to(r));
            if (what == 1) must(c.set("egyeb", Value(Decimal(int64_t(rnd() % 1000)))));  // the keys stay
            else if (what == 2) must(c.set("nev", Value("N" + std::to_string(rnd() % 97))));
            else if (what == 3) must(c.set("szam", Value(Decimal(int64_t(rnd() % 53)))));
            else must(c.delete_record());
        }
        for (const Par& t : tags) {
            must(c.create_tag({t.fresh, t.expr, t.descending, t.coll}));
            EXPECT_EQ(order(t.kept), order(t.fresh)) << t.kept;
            must(c.delete_tag(t.fresh));
        }
    }
}
