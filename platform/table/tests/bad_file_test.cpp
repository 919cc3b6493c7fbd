// Malformed table and memo files give clear errors, never a crash; memo replacement.

#include <gtest/gtest.h>

#include <random>

#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "table_test_util.h"

using namespace vexo;
using namespace vexo::table;
using namespace vexo::table::test;

namespace {

// Each byte goes through uint8_t before it is widened: char may be signed, and a byte of 0x80 or
// more would otherwise spread ones over the higher bytes. The four bytes at `at` must lie inside
// the string; nothing checks it.
uint32_t le32(const std::string& s, size_t at) {
    return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 | uint32_t(uint8_t(s[at + 2])) << 16 | uint32_t(uint8_t(s[at + 3])) << 24;
}
// Low byte first, as table headers keep their numbers: 60000 (0xEA60) is stored as 60 EA.
void put16(std::string& s, size_t at, uint16_t v) {
    s[at] = char(v);
    s[at + 1] = char(v >> 8);
}
void put32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + size_t(i)] = char(v >> (8 * i));
}

// SetUp makes one valid table with its memo file and keeps the bytes of both. The tests damage
// copies of those bytes and write them over the files, so faults never add up from one case to the
// next.
class BadFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.file("konyv.dbf");
        must(create_table(path, {{"nev", 'C', 10}, {"osszeg", 'N', 8, 2}, {"datum", 'D'}, {"ido", 'T'}, {"megj", 'M'}, {"db", 'I'}}));
        auto c = must(Cursor::open(path));
        // Memos of 100 to 103 bytes need two 64-byte blocks each, counting their 8-byte block
        // header.
        for (int i = 0; i < 4; ++i)
            must(c.append({{"nev", Value("név " + std::to_string(i))}, {"osszeg", Value(Decimal(i))}, {"megj", Value(std::string(100 + i, 'm'))}}));
        c.close();
        good = read_file(path);
        good_memo = read_file(dir.file("konyv.fpt"));
        // Bytes 8 and 9 of the header give its length, which is also where record 1 starts.
        header_length = size_t(uint8_t(good[8]) | uint8_t(good[9]) << 8);
    }

    // Opens the table and reads every field of every record, as a scan would.
    Status open_and_read() {
        // A failed open is returned rather than passed to must(), because here an error is the
        // expected outcome.
        auto c = Cursor::open(path, OpenMode::ReadOnly);
        if (!c.ok()) return c.error();
        // A damaged deleted mark would otherwise hide its record, and the fields in it would go
        // unread.
        c->set_show_deleted(true);
        VEXO_TRY(c->go_top());
        while (!c->eof()) {
            for (int f = 0; f < c->schema().field_count(); ++f) VEXO_TRY(c->get(f));
            VEXO_TRY(c->skip());
        }
        return {};
    }

    TempDir dir;
    std::string path, good, good_memo;
    size_t header_length = 0;
};

}  // namespace

// A record here is the deleted mark (1 byte), nev 10, osszeg 8, datum 8, ido 8, megj 4 and db 4,
// 43 bytes in all. Hence osszeg starts at offset 11, datum at 19 and the memo pointer at 35, and
// osszeg of the third record is at 2 * 43 + 11 = 97 past the header. The unterminated case
// declares 32 + 3 * 32 = 128 bytes of header, which ends after three of the six descriptors.
TEST_F(BadFileTest, EachFaultIsNamed) {
    struct Case {
        const char* what;
        std::function<void(std::string& dbf, std::string& fpt)> damage;
        const char* message;  // a part of the error text
    } cases[] = {
        {"truncated header", [](std::string& d, std::string&) { d.resize(20); }, "fejléc csonka"},
        {"header length too small", [](std::string& d, std::string&) { put16(d, 8, 20); }, "fejléc hossza"},
        {"header length past the end", [](std::string& d, std::string&) { put16(d, 8, 60000); }, "fejléc csonka"},
        {"record length", [](std::string& d, std::string&) { put16(d, 10, uint16_t(uint8_t(d[10]) + 3)); }, "rekordhossz"},
        {"field type", [](std::string& d, std::string&) { d[32 + 11] = 'X'; }, "mezőtípus (X)"},
        {"table kind", [](std::string& d, std::string&) { d[0] = char(0x8B); }, "táblaformátum"},
        {"record count", [](std::string& d, std::string&) { put32(d, 4, 1000); }, "csak 4 fér el"},
        {"descriptors unterminated", [](std::string& d, std::string&) { put16(d, 8, 32 + 3 * 32); }, "végjele"},
        {"memo pointer past the end", [this](std::string& d, std::string&) { put32(d, header_length + 1 + 10 + 8 + 8 + 8, 999999); }, "konyv.fpt"},
        {"memo length past the end", [](std::string&, std::string& m) { put32(m, 8 * 64 + 4, 0x0FFFFFFF); }, "túlnyúlik"},
        {"memo block size", [](std::string&, std::string& m) { m[6] = m[7] = 0; }, "blokkmérete"},
        {"memo file gone", [](std::string&, std::string& m) { m.clear(); }, "konyv.fpt"},
        {"bad number", [this](std::string& d, std::string&) { d.replace(header_length + 1 + 10, 8, "12x45.00"); }, "hibás szám"},
        {"bad date", [this](std::string& d, std::string&) { d.replace(header_length + 1 + 18, 8, "20141341"); }, "hibás dátum"},
        // A field that cannot be read is named with its record.
        {"bad number of the third record",
         [this](std::string& d, std::string&) { d.replace(header_length + 2 * size_t(uint8_t(d[10]) | uint8_t(d[11]) << 8) + 1 + 10, 8, "12x45.00"); },
         "3. rekordjának OSSZEG mezője: hibás szám"},
    };
    for (auto& k : cases) {
        std::string d = good, m = good_memo;
        k.damage(d, m);
        write_file(path, d);
        // An empty memo file would be a different fault from a missing one, so this case removes
        // it; the next case writes it again. The std::string makes this a comparison of text, not
        // of pointers.
        if (k.what == std::string("memo file gone")) std::filesystem::remove(dir.file("konyv.fpt"));
        else write_file(dir.file("konyv.fpt"), m);
        auto st = open_and_read();
        // The error is read below, which needs a failed status, so a case that passes as valid
        // ends the test here.
        ASSERT_FALSE(st.ok()) << k.what;
        // The message names the file (the table or its memo file) and the fault.
        std::string msg = st.error().message;
        EXPECT_NE(msg.find(k.message), std::string::npos) << k.what << ": " << msg;
        EXPECT_TRUE(msg.find("konyv") != std::string::npos || msg.find("KONYV") != std::string::npos) << msg;
    }
    (void)le32;
}

TEST_F(BadFileTest, MutatedFilesNeverCrash) {
    // The fixed seed gives the same 1000 damaged pairs on each run, so a failing round can be
    // repeated.
    std::mt19937 rng(20140331);
    int opened = 0;
    for (int round = 0; round < 1000; ++round) {
        std::string d = good, m = good_memo;
        // Kind 0 cuts the table short, 1 and 2 change table bytes, 3 changes memo bytes.
        int kind = int(rng() % 4);
        if (kind == 0) {
            // The remainder is below the old size, so at least one byte is lost and the file may
            // become empty.
            d.resize(rng() % d.size());
        } else if (kind == 3) {
            for (int i = 0; i < 4; ++i) m[rng() % m.size()] = char(rng());
        } else {
            // Mostly the header and the first records, where a fault does the most.
            size_t span = std::min(d.size(), header_length + 200);
            // The number of changes, 1 to 4, is drawn once in the initialiser; drawn in the
            // condition it would change on each pass.
            for (int i = 0, n = 1 + int(rng() % 4); i < n; ++i) d[rng() % span] = char(rng());
        }
        // Both files are written even if only one was changed, to clear the damage of the round
        // before.
        write_file(path, d);
        write_file(dir.file("konyv.fpt"), m);
        if (open_and_read().ok()) ++opened;
    }
    // Were each round rejected, the loop would no longer show that damaged files can be read
    // through to the end.
    EXPECT_GT(opened, 0);  // some mutations are harmless (a changed letter of a name)
}

TEST(Memo, ReplacedMemoGoesToNewBlocks) {
    TempDir dir;
    std::string path = dir.file("m.dbf");
    must(create_table(path, {{"nev", 'C', 4}, {"megj", 'M'}}));
    auto c = must(Cursor::open(path));
    must(c.append({{"megj", Value("első szöveg")}}));
    // The files are read while the cursor is open, so the test relies on append() and set() having
    // written their changes when they return.
    auto raw = read_file(path);
    size_t rec = size_t(uint8_t(raw[8]) | uint8_t(raw[9]) << 8);
    // The memo pointer follows the deleted mark (1 byte) and nev (4 bytes).
    uint32_t first = le32(raw, rec + 5);
    must(c.set("megj", Value("második, ugyanolyan")));
    raw = read_file(path);
    uint32_t second = le32(raw, rec + 5);
    // Either text, 11 or 19 bytes plus the 8-byte header, fits one 64-byte block, so a higher
    // pointer shows that the old block was not reused even though it had room.
    EXPECT_GT(second, first);
    // The old blocks are left as they were: a reader holding the old pointer reads the old memo.
    std::string memo = read_file(dir.file("m.fpt"));
    // The file holds code page bytes, where ő is one byte; the UTF-8 literal has two, so it is
    // converted before the comparison.
    std::string old = *from_utf8("első szöveg", CodePage::Cp1250);
    // The pointer counts 64-byte blocks from the start of the file, and the text begins after the
    // 8 bytes of type and length.
    EXPECT_EQ(memo.substr(size_t(first) * 64 + 8, old.size()), old);
    EXPECT_EQ(must(c.get("megj")).text(), "második, ugyanolyan");
    must(c.set("megj", Value("")));
    raw = read_file(path);
    EXPECT_EQ(le32(raw, rec + 5), 0u);  // an empty memo has no blocks
    EXPECT_EQ(must(c.get("megj")).text(), "");
}
