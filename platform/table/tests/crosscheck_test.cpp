// Cross-checks with clients we did not write: Debian's python3-dbf and python3-dbfread read
// the tables we write with the same values, and we read the tables python3-dbf writes.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <tuple>

#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "table_test_util.h"

using namespace vexo;
using namespace vexo::table;
using namespace vexo::table::test;

namespace {

// LEDVORA_SOURCE_DIR has to be defined by the build as a string literal, as the script is run from
// the source tree.
const std::string kScript = std::string(LEDVORA_SOURCE_DIR) + "/platform/table/tests/crosscheck.py";

// The Python that has both libraries: Debian's own first (a python3 earlier on PATH may lack them).
std::string python_with_libraries() {
    // Both modules are imported in one command, so an interpreter with just one of them is passed
    // over. An empty result means that neither candidate will do.
    for (const char* p : {"/usr/bin/python3", "python3"}) {
        std::string probe = std::string(p) + " -c 'import dbf, dbfread' >/dev/null 2>&1";
        if (std::system(probe.c_str()) == 0) return p;
    }
    return {};
}

// Tells a machine without Python, where the tests are skipped, from one whose Python lacks the
// modules, where they fail.
bool any_python() { return std::system("command -v python3 >/dev/null 2>&1 || test -x /usr/bin/python3") == 0; }

// library, record number, field -> value
using Values = std::map<std::tuple<std::string, int, std::string>, std::string>;

// Runs the script's read command and files each output line, library, record, field and value
// parted by tabs, under its first three parts. The path stands in single quotes, so it may hold
// blanks but no apostrophe.
Values read_with_python(const std::string& py, const std::string& path) {
    Values v;
    // Error output is merged in on purpose: a message line without tabs leaves the record number
    // empty, and std::stoi then throws instead of the line being lost.
    std::istringstream in(run(py + " '" + kScript + "' read '" + path + "' 2>&1"));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        std::string lib, rec, field, value;
        std::getline(l, lib, '\t');
        std::getline(l, rec, '\t');
        std::getline(l, field, '\t');
        // The value runs to the end of the line, so tabs inside it are kept.
        std::getline(l, value);
        v[{lib, std::stoi(rec), field}] = value;
    }
    return v;
}

// Our value in the script's canonical form.
std::string canonical(const Value& v) {
    switch (v.type()) {
        case ValueType::Null: return "NULL";
        case ValueType::Text: {
            std::string t = v.text();
            // For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the
            // whole text is erased.
            t.erase(t.find_last_not_of(' ') + 1);
            std::string out;
            // Line breaks are escaped because the script prints one value per line; the backslash
            // is escaped too, so that a typed \n and a real line break stay different.
            for (char c : t) out += c == '\\' ? "\\\\" : c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
            return out;
        }
        case ValueType::Number: case ValueType::Integer: case ValueType::Double: {
            std::string s = v.as_decimal().normalized().to_string();
            // A negative zero counts as zero.
            return s == "-0" ? "0" : s;
        }
        // The later dash goes in first so that position 4 is still right for the other: 20140331,
        // 201403-31, 2014-03-31.
        case ValueType::Date: return v.date().is_empty() ? "NULL" : v.date().dtos().insert(6, "-").insert(4, "-");
        case ValueType::DateTime: {
            if (v.datetime().is_empty()) return "NULL";
            char buf[32];
            std::snprintf(buf, sizeof buf, "T%02d:%02d:%02d", v.datetime().hour(), v.datetime().minute(), v.datetime().second());
            // The date part takes the Date case above, giving for example 2014-01-02T03:04:05.
            return canonical(Value(v.datetime().date())) + buf;
        }
        case ValueType::Logical: return v.logical() ? "T" : "F";
        case ValueType::Binary: {
            std::string hex;
            char b[3];
            // Unsigned bytes keep %02x to two digits, which with the closing null fill the three
            // chars of the buffer.
            for (unsigned char c : v.bytes().data) {
                std::snprintf(b, sizeof b, "%02x", c);
                hex += b;
            }
            return hex;
        }
    }
    return {};
}

// Looks for a usable Python before each test. Both the skip and the fatal failure in SetUp keep
// the test body from running, so the bodies can take py as set.
class CrossCheck : public ::testing::Test {
protected:
    void SetUp() override {
        py = python_with_libraries();
        if (py.empty()) {
            if (!any_python()) GTEST_SKIP() << "python3 is not installed: the cross-checks with python3-dbf and python3-dbfread are skipped";
            FAIL() << "python3 lacks the dbf and dbfread modules (scripts/deps installs python3-dbf and python3-dbfread)";
        }
    }
    std::string py;
    TempDir dir;
};

}  // namespace

// Writes the same rows in four table formats, has each Python library read every file, and
// compares their values with what our own cursor reads back.
TEST_F(CrossCheck, PythonReadsOurTablesAlike) {
    struct Kind {
        const char* file;
        DbfFormat format;
        CodePage cp;
        std::vector<FieldDef> fields;
    } kinds[] = {
        {"vfp.dbf", DbfFormat::VisualFoxPro, CodePage::Cp1250,
         {{"nev", 'C', 20}, {"osszeg", 'N', 12, 2}, {"db", 'I'}, {"ar", 'Y'}, {"datum", 'D'}, {"ido", 'T'}, {"jelzo", 'L'},
          {"megj", 'M'}, {"dupla", 'B', 8, 3}, {"szam", 'F', 10, 3}}},
        // Null flags: FoxPro numbers the bits over the nullable fields, python3-dbf by field
        // position; with the nullable fields first both agree.
        {"null.dbf", DbfFormat::VisualFoxPro, CodePage::Cp1250, {{"ures", 'C', 5, 0, true}, {"uresszam", 'N', 6, 2, true}, {"nev", 'C', 20}}},
        {"fp.dbf", DbfFormat::FoxPro2, CodePage::Cp852, {{"nev", 'C', 20}, {"osszeg", 'N', 12, 2}, {"datum", 'D'}, {"jelzo", 'L'}, {"megj", 'M'}}},
        {"db3.dbf", DbfFormat::DBase3, CodePage::Cp852, {{"nev", 'C', 20}, {"osszeg", 'N', 12, 2}, {"datum", 'D'}, {"jelzo", 'L'}, {"megj", 'M'}}},
    };
    // One list serves all the formats: a row may name fields that a table lacks, and leaves out
    // those it does not set. The values aim at edges such as accented letters, negative numbers, a
    // memo longer than one block, nulls and empty texts.
    FieldValues rows[] = {
        {{"nev", Value("Árvíztűrő tükörfúró")}, {"osszeg", Value(*Decimal::parse("-1234.56"))}, {"db", Value(int64_t(-7))},
         {"ar", Value(*Decimal::parse("12.3456"))}, {"datum", Value(*Date::from_ymd(2014, 3, 31))},
         {"ido", Value(*DateTime::from_parts(*Date::from_ymd(2014, 1, 2), 3, 4, 5))}, {"jelzo", Value(true)},
         {"megj", Value("Hosszú memó\r\nŐŰ őű " + std::string(200, 'x'))}, {"dupla", Value(-0.125)}, {"szam", Value(*Decimal::parse("1.5"))},
         {"ures", Value()}, {"uresszam", Value()}},
        {{"nev", Value("Öt szép szűz")}, {"osszeg", Value(*Decimal::parse("0.01"))}, {"jelzo", Value(false)}, {"megj", Value("")},
         {"ures", Value("ab")}, {"uresszam", Value(*Decimal::parse("-2.5"))}},
        {{"nev", Value("")}, {"osszeg", Value(Decimal(99999999))}, {"datum", Value(*Date::from_ymd(1999, 12, 31))}, {"megj", Value("ő")}},
    };
    for (auto& k : kinds) {
        std::string path = dir.file(k.file);
        must(create_table(path, k.fields, {k.format, k.cp}));
        auto c = must(Cursor::open(path));
        for (auto& row : rows) {
            FieldValues mine;
            // Fields this format does not have are dropped before the append.
            for (auto& [name, v] : row)
                if (c.field_index(name) >= 0) mine.emplace_back(name, v);
            must(c.append(mine));
        }
        // Python opens the file while our cursor still has it open, so the appended records must
        // already be written.
        Values theirs = read_with_python(py, path);
        // The fields each record was given; the libraries read blank fields as empty
        // (None), where FoxPro reads a blank number as 0 and a blank logical as false.
        for (const char* lib : {"dbf", "dbfread"}) {
            // The pass for the first library leaves the cursor at the end, so each library starts
            // from the top again.
            must(c.go_top());
            for (int rec = 1; !c.eof(); ++rec, must(c.skip())) {
                // Records count from 1 and rows from 0. No record is deleted here, so the nth
                // record visited is the nth row appended.
                for (auto& [name, v] : rows[rec - 1]) {
                    int f = c.field_index(name);
                    if (f < 0) continue;
                    // Map keys are case-sensitive, so the lookup takes the schema's spelling of
                    // the name, not the row's.
                    const std::string& field = c.schema().field(f).name;
                    // Our side is read back from the file, so this checks that the readers agree
                    // with each other, not with the row as given.
                    std::string ours = canonical(must(c.get(f)));
                    auto it = theirs.find({lib, rec, field});
                    ASSERT_NE(it, theirs.end()) << k.file << " " << lib << " " << rec << " " << field;
                    if (ours.empty() && it->second == "NULL") continue;  // an empty text
                    // The dbf library gets no such pass: it has to report the null as well.
                    if (ours == "NULL" && lib == std::string("dbfread")) continue;  // dbfread does not read null flags
                    EXPECT_EQ(it->second, ours) << k.file << " " << lib << " record " << rec << " field " << field;
                }
            }
        }
    }
}

// The reverse direction: the script writes a table of each kind, then our cursor and the dbf
// library read it and must agree. Fixed values are checked besides, so that two equally wrong
// readings would not pass.
TEST_F(CrossCheck, WeReadTablesPythonWrites) {
    for (const char* kind : {"vfp", "fp", "db3"}) {
        std::string path = dir.file(std::string("py") + kind + ".dbf");
        run(py + " '" + kScript + "' write '" + path + "' " + kind + " 2>&1");
        // Taken before the append below, so it holds just what Python wrote.
        Values theirs = read_with_python(py, path);
        auto c = must(Cursor::open(path));
        // The count takes in deleted records, while the scan below passes over them.
        EXPECT_EQ(c.record_count(), 3u) << kind;  // the third is deleted
        EXPECT_EQ(c.schema().codepage(), std::string(kind) == "vfp" ? CodePage::Cp1250 : CodePage::Cp852) << kind;
        int rec = 1;
        for (must(c.go_top()); !c.eof(); must(c.skip()), ++rec) {
            for (auto& f : c.schema().fields()) {
                // The counter can stand for the record number only because the deleted record
                // comes last.
                auto it = theirs.find({"dbf", rec, f.name});
                ASSERT_NE(it, theirs.end()) << kind << " " << f.name;
                EXPECT_EQ(canonical(must(c.get(f.name))), it->second) << kind << " record " << rec << " field " << f.name;
            }
        }
        // Starts at 1 and grows by one for each of the two visible records; had the deleted one
        // been visited it would be 4.
        EXPECT_EQ(rec, 3) << kind;
        must(c.go_top());
        EXPECT_EQ(canonical(must(c.get("nev"))), "Árvíztűrő tükör");
        EXPECT_EQ(must(c.get("megj")).text(), "memó\r\nszöveg ő ű");
        EXPECT_EQ(must(c.get("osszeg")).as_decimal(), *Decimal::parse("-1234.56"));
        // And we can go on writing them.
        must(c.append({{"nev", Value("új sor")}, {"megj", Value("új memó")}}));
        // The new record lies after the deleted third one, so it is the last in the file and the
        // one go_bottom() finds.
        must(c.go_bottom());
        EXPECT_EQ(must(c.get("megj")).text(), "új memó");
    }
}
