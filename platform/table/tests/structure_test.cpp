// Structure operations and set queries.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include <signal.h>
#include <unistd.h>

#include "platform/core/path.h"
#include "platform/table/query.h"
#include "platform/table/structure.h"
#include "table_test_util.h"

using namespace vexo;
using namespace vexo::table;
using namespace vexo::table::test;

namespace {

// Checks the operations that rewrite, copy, sort or drop whole tables, and the queries over them,
// against real files in a scratch folder. The fixture makes one six-record table for each test; a
// test opens it, runs an operation and reads the result back through a cursor, often as the list
// from `numbers`. Operations that replace the table's records run on a cursor opened Exclusive, so
// an earlier shared cursor has to be closed first, which is why many cursors sit in blocks of
// their own. Two tests build other tables: one rewrites 5000 wide records on several threads, the
// other kills processes that hold work tables.
Decimal dec(const char* s) { return *Decimal::parse(s); }
// The result is unwrapped unchecked, so `d` has to be a real day of March, 1 to 31.
Date day(int d) { return *Date::from_ymd(2014, 3, d); }

// For text of spaces alone the search gives npos, and npos + 1 wraps to 0, so the result is empty.
std::string trimmed(const Value& v) {
    std::string t = v.text();
    return t.substr(0, t.find_last_not_of(' ') + 1);
}

class StructureTest : public ::testing::Test {
protected:
    // Leaves these records, as number: day of March, amount, `bevet`. 1: 5, 100, true; 2: 3, 200,
    // false; 3: 5, 300, true; 4: 1, 400, false, deleted; 5: 3, 500, true; 6: 2, 600, false. The
    // expected values in the tests below are worked out from them, so a change here changes those
    // too.
    void SetUp() override {
        path = dir.file("vexo.dbf");
        must(create_table(path, {{"sorszam", 'N', 5}, {"datum", 'D'}, {"bizszam", 'C', 8}, {"osszeg", 'N', 10, 2},
                                 {"bevet", 'L'}, {"szoveg", 'M'}}));
        // The cursor is local, so it is closed when SetUp ends; left open, it would stand in the
        // way of the tests that open the table Exclusive.
        auto c = must(Cursor::open(path));
        // Dates out of order, two pairs of equal dates, memos, one deleted record.
        int dates[] = {5, 3, 5, 1, 3, 2};
        for (int i = 0; i < 6; ++i)
            must(c.append({{"sorszam", Value(i + 1)}, {"datum", Value(day(dates[i]))}, {"bizszam", Value("B" + std::to_string(i + 1))},
                           {"osszeg", Value(Decimal((i + 1) * 100))}, {"bevet", Value(i % 2 == 0)},
                           {"szoveg", Value("memó " + std::to_string(i + 1))}}));
        // Record 4 has the earliest date, so an operation that wrongly took a deleted record along
        // would show it first in date order.
        must(c.go_to(4));
        must(c.delete_record());
    }

    // sorszam of the records in record order, deleted ones too (negative).
    static std::vector<int> numbers(Cursor& c) {
        std::vector<int> out;
        // Set before go_top, so that a deleted record at the very start is visited too.
        c.set_show_deleted(true);
        must(c.go_top());
        while (!c.eof()) {
            // The number is read from the field, not from the record's position, so the list shows
            // how records moved.
            int n = int(*must(c.get("sorszam")).as_decimal().to_int64());
            out.push_back(c.deleted() ? -n : n);
            must(c.skip());
        }
        // Deleted records are hidden again for the caller, and the cursor is left at the end of
        // the table: go to a record before reading a field.
        c.set_show_deleted(false);
        return out;
    }

    // gtest makes a new fixture object for each test, so each test has its own folder, removed
    // when the object goes.
    TempDir dir;
    std::string path;
};

using I = std::vector<int>;

}  // namespace

TEST_F(StructureTest, PackAndZapNeedExclusiveUseAndKeepMemos) {
    {
        auto shared = must(Cursor::open(path));
        EXPECT_EQ(pack(shared).error().kind, ErrorKind::Locked);
    }
    auto c = must(Cursor::open(path, OpenMode::Exclusive));
    // Made before the pack, so that the check in date order below reads a tag that has lived
    // through it.
    must(c.create_tag({"datum", "datum"}));
    must(pack(c));
    EXPECT_EQ(numbers(c), (I{1, 2, 3, 5, 6}));
    EXPECT_EQ(c.record_count(), 5u);
    // With the deleted record gone, the former record 5 stands at 4, and its memo has to have come
    // along.
    must(c.go_to(4));
    EXPECT_EQ(must(c.get("szoveg")).text(), "memó 5");
    must(c.set_order("datum"));  // the tag is taken again over the packed records
    must(c.go_top());
    // 2 March, record 6: the earlier 1 March belonged to the record that was packed away.
    EXPECT_EQ(*must(c.get("sorszam")).as_decimal().to_int64(), 6);
    must(zap(c));
    EXPECT_EQ(c.record_count(), 0u);
    EXPECT_TRUE(c.eof());
    // An emptied table still has to take records and memos; the new record is the current one
    // right after the append.
    must(c.append({{"szoveg", Value("új")}}));
    EXPECT_EQ(must(c.get("szoveg")).text(), "új");
    EXPECT_LT(std::filesystem::file_size(dir.file("vexo.fpt")), 1024u);  // zap empties the memo file
}

TEST_F(StructureTest, RewriteRecordsReordersEditsAndFailsWhole) {
    {
        auto shared = must(Cursor::open(path));
        EXPECT_EQ(rewrite_records(shared, {1}).error().kind, ErrorKind::Locked);
    }
    auto c = must(Cursor::open(path, OpenMode::Exclusive));
    // Only the index is kept. The field itself is looked up in the edit at each call, as a rewrite
    // gives the table a new schema.
    int f = c.field_index("sorszam");
    // Renumbered in the order given; an edit that fails half-way leaves the table as it was.
    auto renumber = [&](size_t i, const Record&, char* image) {
        // `i` is the position in the new order, counted from 0, so the first record written gets
        // 10 and the fifth 14.
        return c.schema().encode(c.schema().field(f), Value(Decimal(int(i) + 10)), image);
    };
    // Counts the edits so that the third fails, when two records have already been edited.
    int calls = 0;
    auto fails = [&](size_t i, const Record& src, char* image) -> Status {
        if (++calls == 3) return Error(ErrorKind::Io, "megtelt a lemez");
        return renumber(i, src, image);
    };
    // The order leaves out record 4, so its -4 in the next check shows that the failed rewrite
    // dropped nothing.
    EXPECT_EQ(rewrite_records(c, {6, 5, 3, 2, 1}, fails).error().message, "megtelt a lemez");
    EXPECT_EQ(numbers(c), (I{1, 2, 3, -4, 5, 6}));
    // A record number past the six in the table is an error, not a record passed over.
    EXPECT_EQ(rewrite_records(c, {99}).error().kind, ErrorKind::NotFound);

    must(rewrite_records(c, {6, 5, 3, 2, 1}, renumber));
    // Records missing from the order are gone afterwards: five were named, five remain.
    EXPECT_EQ(numbers(c), (I{10, 11, 12, 13, 14}));
    must(c.go_to(1));
    // The edit wrote over `sorszam` alone; the other fields and the memo are still those of the
    // old record 6, now first.
    EXPECT_EQ(trimmed(must(c.get("bizszam"))), "B6");
    EXPECT_EQ(must(c.get("szoveg")).text(), "memó 6");
    must(c.go_to(5));
    EXPECT_EQ(must(c.get("szoveg")).text(), "memó 1");
}

// Blocks made on several threads go to the file in order, each record edited once at its own
// position; an edit that fails stops the rewrite with the first failed block's error in order,
// however the threads ran, and the table stays as it was.
TEST(BlockRewrite, BlocksOfWorkersAreWrittenInOrderAndTheFirstFailedOneIsReported) {
    TempDir dir;
    const std::string path = dir.file("szeles.dbf");
    // The four wide text columns make a record about 1 KB, so the 5000 records come to some 5 MB
    // and fill several blocks.
    must(create_table(path, {{"n", 'N', 8}, {"a", 'C', 250}, {"b", 'C', 250}, {"c", 'C', 250}, {"d", 'C', 250}}));
    constexpr int kDarab = 5000;  // some five blocks
    auto c = must(Cursor::open(path, OpenMode::Exclusive));
    for (int i = 0; i < kDarab; ++i) must(c.append({{"n", Value(i + 1)}, {"a", Value("x")}}));
    // Backwards: position 0 takes record 5000 and position 4999 takes record 1. The unsigned
    // counter ends the loop on reaching 0.
    std::vector<uint32_t> order;
    for (uint32_t r = kDarab; r >= 1; --r) order.push_back(r);
    const Field n = c.schema().field(c.field_index("n"));  // a copy: each rewrite gives the table a new schema
    // Images in a block lie `len` bytes apart, so image k starts at `images + k * len`. The
    // rewrites here keep the layout, so the length stays right.
    const size_t len = c.schema().record_length();
    std::vector<int> originals;
    auto values = [&] {
        std::vector<int> out;
        must(c.go_top());
        while (!c.eof()) {
            out.push_back(int(*must(c.get("n")).as_decimal().to_int64()));
            must(c.skip());
        }
        return out;
    };
    originals = values();
    // One thread, fewer threads than blocks, and more threads than blocks.
    for (int workers : {1, 3, 16}) {
        SCOPED_TRACE(workers);
        // Failing at positions 1500 and 4000: the block of 1500 is named, whichever ran first.
        BlockEdit be;
        be.workers = workers;
        be.edit = [&](int, size_t first, size_t count, char* images) -> Status {
            for (size_t k = 0; k < count; ++k) {
                // With about a thousand records to a block, 1500 and 4000 fall in different
                // blocks, so two blocks can fail in one rewrite.
                if (first + k == 4000) return Error(ErrorKind::Invalid, "második");
                if (first + k == 1500) return Error(ErrorKind::Invalid, "első");
            }
            return {};
        };
        auto st = rewrite_records(c, order, be);
        ASSERT_FALSE(st.ok());
        EXPECT_EQ(st.error().message, "első");
        // Blocks before the failed one may have been made already; none of it may show in the
        // table.
        EXPECT_EQ(values(), originals);

        std::vector<std::pair<size_t, size_t>> written;
        be.edit = [&](int, size_t first, size_t count, char* images) -> Status {
            // The source record of each position, then its position written over it.
            for (size_t k = 0; k < count; ++k) {
                // Start of field `n` within image k.
                const char* p = images + k * len + n.offset;
                // A number is stored right-aligned in its width: at position 0 the eight
                // characters must be four spaces and "5000". This holds in each round because the
                // numbers are put back at its end.
                if (std::string(p, size_t(n.width)) != std::string(size_t(n.width) - std::to_string(order[first + k]).size(), ' ') +
                                                          std::to_string(order[first + k]))
                    return Error(ErrorKind::Invalid, "rossz rekord a " + std::to_string(first + k) + ". helyen");
                // Encoded after the comparison, since it writes over the bytes just compared. The
                // largest value, 4999 * 7 = 34993, fits the eight digits.
                VEXO_TRY(c.schema().encode(n, Value(int64_t(first + k) * 7), images + k * len));
            }
            return {};
        };
        be.written = [&](size_t first, size_t count) { written.emplace_back(first, count); };
        must(rewrite_records(c, order, be));
        std::vector<int> expected;
        for (int i = 0; i < kDarab; ++i) expected.push_back(i * 7);
        EXPECT_EQ(values(), expected);
        // With fewer blocks than this the check of their order would prove little.
        ASSERT_GT(written.size(), 3u);
        // Each block has to start where the one before it ended, which rules out gaps, overlaps
        // and swapped blocks; the sum at the end shows that none is missing.
        size_t at = 0;
        for (auto [first, count] : written) {
            EXPECT_EQ(first, at);
            at += count;
        }
        EXPECT_EQ(at, size_t(kDarab));
        // Back as it was, for the next round.
        be.edit = [&](int, size_t first, size_t count, char* images) -> Status {
            // Position plus one gives 1 to 5000 again. The other columns are the same in all the
            // records, so the number is all there is to restore.
            for (size_t k = 0; k < count; ++k) VEXO_TRY(c.schema().encode(n, Value(int64_t(first + k) + 1), images + k * len));
            return {};
        };
        be.written = {};
        must(rewrite_records(c, order, be));
        EXPECT_EQ(values(), originals);
    }
    // Counted after failed and successful rewrites alike, so both have to clear up their work
    // files.
    int left = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path)) left += e.path().extension() == ".tmp";
    EXPECT_EQ(left, 0) << "no work file is left";
}

TEST_F(StructureTest, AddAlterAndDropColumns) {
    auto c = must(Cursor::open(path, OpenMode::Exclusive));
    // The schema builder's default: an expression over the record's other columns.
    must(add_column(c, {"brutto", 'N', 12, 2}, [](const Record& r) -> Result<Value> {
        // For record 2 this is 200.00 * 1.27 = 254.00.
        return Value(r.get("osszeg")->number() * *Decimal::parse("1.27"));
    }));
    must(c.go_to(2));
    EXPECT_EQ(must(c.get("brutto")), Value(dec("254.00")));
    EXPECT_EQ(must(c.get("szoveg")).text(), "memó 2");
    EXPECT_TRUE(c.deleted() == false);
    must(c.go_to(4));
    EXPECT_TRUE(c.deleted());  // marks survive the rewrite

    // The cases run in order on one table, each starting from what the last one left: `osszeg`
    // goes from 200.00 to 200.000, to text, then back to the number 200. Moving or removing a case
    // changes what later ones expect.
    struct Case {
        const char* column;
        FieldDef to;
        Value expect_in_record_2;
    } cases[] = {
        {"bizszam", {"bizszam", 'C', 12}, Value("B2          ")},  // widened, value kept
        {"bizszam", {"bizszam", 'C', 1}, Value("B")},             // narrowed text is cut
        {"osszeg", {"osszeg", 'N', 14, 3}, Value(dec("200.000"))},
        {"osszeg", {"osszeg", 'C', 10}, Value("200.000   ")},     // number to text
        {"osszeg", {"osszeg", 'N', 8, 0}, Value(dec("200"))},     // and back
        {"datum", {"datum", 'C', 10}, Value("2014.03.03")},
        {"datum", {"datum", 'D'}, Value(day(3))},
        {"bevet", {"bevet", 'N', 1}, Value(dec("0"))},
        {"szoveg", {"szoveg", 'C', 20}, Value("memó 2              ")},
        {"szoveg", {"megj", 'M'}, Value("memó 2              ")},  // renamed, back to memo
    };
    for (auto& k : cases) {
        must(alter_column(c, k.column, k.to));
        must(c.go_to(2));
        // Read under the new name, which matters for the last case, where `szoveg` becomes `megj`.
        EXPECT_EQ(must(c.get(k.to.name)), k.expect_in_record_2) << k.column << " -> " << k.to.type << k.to.width;
    }
    // A number that does not fit refuses the change and leaves the table as it was.
    auto st = alter_column(c, "osszeg", {"osszeg", 'N', 2});
    // The smallest amount, 100, already needs three digits, so no record fits a width of 2.
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().kind, ErrorKind::Overflow);
    must(c.go_to(6));
    EXPECT_EQ(must(c.get("osszeg")), Value(dec("600")));
    // `megj` is the last memo column, so the memo file has to go with it.
    must(drop_column(c, "megj"));
    EXPECT_EQ(c.schema().find("megj"), -1);
    EXPECT_FALSE(c.schema().has_memo());
    EXPECT_FALSE(std::filesystem::exists(dir.file("vexo.fpt")));
    // The deleted record 4 is still there and counted: changing columns does not pack the table.
    EXPECT_EQ(c.record_count(), 6u);
    // A name already in the table is refused.
    EXPECT_FALSE(add_column(c, {"datum", 'D'}).ok());
}

TEST_F(StructureTest, CopyToAndAppendFromMatchFieldsByName) {
    auto src = must(Cursor::open(path));
    // Both ends are record numbers and both are included: 2 to 5.
    CopyOptions range;
    range.first = 2;
    range.last = 5;
    must(copy_to(src, dir.file("resz.dbf"), range));
    auto part = must(Cursor::open(dir.file("resz.dbf")));
    EXPECT_EQ(numbers(part), (I{2, 3, 5}));  // the deleted record 4 is left out
    must(part.go_top());
    EXPECT_EQ(must(part.get("szoveg")).text(), "memó 2");

    CopyOptions keep;
    // Deleted records are copied with their mark, hence the -4 below.
    keep.keep_deleted = true;
    keep.fields = {"sorszam", "bizszam"};
    must(copy_to(src, dir.file("mind.dbf"), keep));
    auto all = must(Cursor::open(dir.file("mind.dbf")));
    EXPECT_EQ(numbers(all), (I{1, 2, 3, -4, 5, 6}));
    EXPECT_EQ(all.schema().field_count(), 2);

    // A target of another layout: fields by name, types converted, the rest blank.
    must(create_table(dir.file("cel.dbf"), {{"bizszam", 'C', 4}, {"sorszam", 'C', 3}, {"osszeg", 'N', 12, 2}, {"datum", 'C', 10},
                                            {"mas", 'N', 3}},
                      {DbfFormat::FoxPro2, CodePage::Cp852}));
    auto dest = must(Cursor::open(dir.file("cel.dbf")));
    CopyOptions sel;
    // Tested on the source record: the target has no `bevet` column. Records 1, 3 and 5 pass.
    sel.where = [](const Record& r) { return r.get("bevet")->logical(); };
    must(append_from(dest, path, sel));
    must(dest.go_top());
    EXPECT_EQ(dest.record_count(), 3u);
    // The number became text, left-aligned and filled with spaces to the width of 3.
    EXPECT_EQ(must(dest.get("sorszam")), Value("1  "));
    EXPECT_EQ(must(dest.get("datum")), Value("2014.03.05"));
    // The source has no `mas`, so the blank number reads as 0.
    EXPECT_EQ(must(dest.get("mas")), Value(Decimal(0)));
    must(dest.go_bottom());
    EXPECT_EQ(must(dest.get("osszeg")), Value(dec("500.00")));
    CopyOptions deleted_too;
    deleted_too.keep_deleted = true;
    // First and last alike pick a single record. It lands at 4 in the target because three were
    // appended before it.
    deleted_too.first = deleted_too.last = 4;
    must(append_from(dest, src, deleted_too));
    must(dest.go_to(4));
    EXPECT_TRUE(dest.deleted());
    EXPECT_EQ(dest.record_count(), 4u);
}

TEST_F(StructureTest, SortToIsStableAndSwapInReplacesTheRecords) {
    auto c = must(Cursor::open(path, OpenMode::Exclusive));
    must(sort_to(c, dir.file("work.dbf"), {{"datum"}}));
    {
        // The work table is closed again at the end of this block, before swap_in takes its files.
        auto work = must(Cursor::open(dir.file("work.dbf")));
        EXPECT_EQ(numbers(work), (I{6, 2, 5, 1, 3}));  // equal dates keep their order; deleted gone
    }
    must(sort_to(c, dir.file("work2.dbf"), {{"bevet", true}, {"datum", true}}));
    {
        auto work = must(Cursor::open(dir.file("work2.dbf")));
        // True comes before false when descending. Records 1 and 3 are equal in both keys and keep
        // their order here too.
        EXPECT_EQ(numbers(work), (I{1, 3, 5, 2, 6}));
    }
    // The re-sort: the work table takes the place of the table, which stays ours.
    must(swap_in(c, dir.file("work.dbf")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("work.dbf")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("work.fpt")));
    EXPECT_TRUE(c.exclusive());
    // The cursor still holds the table exclusively after the swap, so a second open fails.
    EXPECT_FALSE(Cursor::open(path).ok());
    EXPECT_EQ(numbers(c), (I{6, 2, 5, 1, 3}));
    must(c.go_top());
    EXPECT_EQ(must(c.get("szoveg")).text(), "memó 6");
    // Recomputing in the new order, record by record.
    int n = 0;
    // The counter gives the right numbers only if the function is called once for each record, in
    // record order.
    must(replace_all(c, "sorszam", [&](const Record&) -> Result<Value> { return Value(++n); }));
    EXPECT_EQ(numbers(c), (I{1, 2, 3, 4, 5}));
    EXPECT_EQ(file_name_of(c.path()), "vexo.dbf");
}

TEST_F(StructureTest, TemporaryTablesGoAwayWithTheirFiles) {
    std::string temp_path;
    {
        auto t = must(create_temp(dir.path, {{"nev", 'C', 10}, {"m", 'M'}}));
        temp_path = t.path();
        EXPECT_EQ(file_name_of(temp_path).size(), 12u);  // "_XXXXXXX.dbf"
        must(t.append({{"nev", Value("a")}, {"m", Value("memó")}}));
        must(t.create_tag({"nev", "nev"}));
        // A second cursor on the same table. Locals go in reverse order, so it is closed before
        // `t`; the files have to be gone once both are.
        auto second = must(t.again());
        // The memo and index files have to exist here, or their absence after the block would
        // prove nothing.
        EXPECT_TRUE(std::filesystem::exists(sibling_path(temp_path, ".fpt")));
        EXPECT_TRUE(std::filesystem::exists(sibling_path(temp_path, ".lvx")));
        EXPECT_FALSE(Cursor::open(temp_path).ok());
    }
    EXPECT_FALSE(std::filesystem::exists(temp_path));
    EXPECT_FALSE(std::filesystem::exists(sibling_path(temp_path, ".fpt")));
    EXPECT_FALSE(std::filesystem::exists(sibling_path(temp_path, ".lvx")));
    auto a = must(create_temp(dir.path, {{"x", 'N', 2}}));
    auto b = must(create_temp(dir.path, {{"x", 'N', 2}}));
    // Both tables are open in one folder at once, so their names have to differ.
    EXPECT_NE(a.path(), b.path());
}

// A writer killed while it makes or uses its work tables (kill -9 at random, in the making and
// while they are open) leaves them behind; the next writer of a work table in that folder
// removes them with their memo and index files, while the work tables of writers still alive,
// in another process or this one, stay.
TEST_F(StructureTest, AKilledWritersWorkTablesGoWithTheNextOne) {
    // Lists files, not tables: a table with a memo and a tag counts as up to three names.
    auto work_tables = [&] {
        std::set<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dir.path)) {
            const std::string n = e.path().filename().string();
            if (n[0] == '_') out.insert(n);
        }
        return out;
    };
    // A fixed seed gives the same series of waits in each run; where a kill lands still depends on
    // scheduling.
    std::mt19937 rng(7);
    const std::vector<FieldDef> defs = {{"nev", 'C', 10}, {"m", 'M'}};
    int killed_making = 0, left = 0;
    for (int i = 0; i < 40; ++i) {
        pid_t child = spawn([&] {
            // In odd rounds `t` is destroyed at the end of each pass, so the child makes and
            // removes tables without pause until it is killed.
            for (;;) {
                auto t = create_temp(dir.path, defs);
                if (!t.ok()) return false;
                (void)t->append({{"nev", Value("a")}, {"m", Value("memó")}});
                (void)t->create_tag({"nev", "nev"});
                if (i % 2 == 0) ::pause();  // killed while open
            }
        });
        // Between 2 and about 22 milliseconds, so that kills land at different stages of the work.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + rng() % 20000));
        ::kill(child, SIGKILL);
        // Waits until the killed process is really gone, so that it counts as dead when its files
        // are looked at.
        wait_for(child);
        if (i % 2) ++killed_making;
        left += int(work_tables().size());
        // A live holder elsewhere: its table stays.
        int ready[2];
        // The holder sends one byte once it has tried to make its table; the read below blocks
        // until then, so the folder is not listed too early.
        ASSERT_EQ(::pipe(ready), 0);
        pid_t holder = spawn([&] {
            // No memo column and no tag, so a live holder accounts for exactly one file.
            auto t = create_temp(dir.path, {{"x", 'N', 2}});
            char c = t.ok() ? 'y' : 'n';
            (void)!::write(ready[1], &c, 1);
            ::pause();
            return true;
        });
        char c = 0;
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        ASSERT_EQ(c, 'y');
        auto held = work_tables();  // the dead ones were removed by the holder's own making
        EXPECT_EQ(held.size(), 1u) << "run " << i << ": " << held.size() << " work files";
        {
            // Making a table in this process clears the folder too, and it has to spare the table
            // the holder still has open.
            auto mine = must(create_temp(dir.path, defs));
            auto both = work_tables();
            for (const std::string& n : held) EXPECT_TRUE(both.count(n)) << n << " of a live writer was removed";
        }
        ::kill(holder, SIGKILL);
        wait_for(holder);
    }
    {
        auto last = must(create_temp(dir.path, defs));
        // The last holder was killed, so its table is removed by this making. No tag was created,
        // so there is no index file, just the table and its memo.
        EXPECT_EQ(work_tables(), (std::set<std::string>{file_name_of(last.path()), file_name_of(sibling_path(last.path(), ".fpt"))}));
    }
    EXPECT_TRUE(work_tables().empty());
    // Unless some kill left files behind, the checks of their removal would have tested nothing.
    EXPECT_GT(left, 0);
    std::printf("[ kill loop ] 40 writers killed (%d in the making): %d work files left, all removed by the next writer\n",
                killed_making, left);
}

TEST_F(StructureTest, QueriesGroupSumCountAndSort) {
    auto c = must(Cursor::open(path));
    Query q;
    // A column without an expression takes the field of its own name; `db` only counts and needs
    // no field. `elso` is a new name, so it is told to read `datum`.
    q.columns = {{"bevet"}, {"osszeg", {}, Aggregate::Sum}, {"db", {}, Aggregate::Count}, {"elso", field_value("datum"), Aggregate::Min}};
    q.group_by = {"bevet"};
    q.order_by = {{"bevet", true}};
    auto rows = must(query_rows(c, q));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], Value(true));
    EXPECT_EQ(rows[0][1].as_decimal(), dec("900"));  // 100 + 300 + 500
    EXPECT_EQ(rows[0][2], Value(int64_t(3)));
    // The `bevet` group holds 5, 5 and 3 March; the least is the 3rd.
    EXPECT_EQ(rows[0][3], Value(day(3)));
    EXPECT_EQ(rows[1][1].as_decimal(), dec("800"));  // 200 + 600 (400 is deleted)

    Query totals;
    // The largest amount is 600, so no record passes. Without grouping, the totals still come as
    // one row, with a count of 0.
    totals.where = [](const Record& r) { return r.get("osszeg")->number() > Decimal(10000); };
    totals.columns = {{"osszeg", {}, Aggregate::Sum}, {"db", {}, Aggregate::Count}};
    rows = must(query_rows(c, totals));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], Value(int64_t(0)));

    Query list;
    list.where = [](const Record& r) { return !r.get("bevet")->logical(); };
    list.columns = {{"bizszam"}, {"szoveg"}, {"ketszer", [](const Record& r) -> Result<Value> { return Value(r.get("osszeg")->number() * 2); }}};
    // Sorts on the computed column: record 6 gives 1200 and record 2 gives 400, so 6 comes first.
    list.order_by = {{"ketszer", true}};
    auto t = must(query_to_temp(c, list, dir.path));
    EXPECT_EQ(t.record_count(), 2u);
    // The computed column has no field to copy its type from; its values make it a number.
    EXPECT_EQ(t.schema().field(2).type, 'N');
    EXPECT_EQ(t.schema().field(1).type, 'M');
    // Read without go_top: the new table comes back standing on its first row.
    EXPECT_EQ(trimmed(must(t.get("bizszam"))), "B6");
    EXPECT_EQ(must(t.get("ketszer")), Value(dec("1200.00")));
    EXPECT_EQ(must(t.get("szoveg")).text(), "memó 6");
    Query unknown;
    // An unknown column name makes the query fail instead of giving blank values.
    unknown.columns = {{"nincs"}};
    EXPECT_FALSE(query_rows(c, unknown).ok());
}
