// The client's record (vallalk) and the employee's personal data (alkalm) are read by their
// readers alone.
//
// The client in force and its data through shell/nyexport.h (`ugyfel_rekord`, `ny_adatok`,
// `ugyfel_mezoi`, `ugyfelre_all`), the client list of the selection through shell/ugyfval.h, and
// the fund returns' copy of the whole record in pension/konyvek.cpp. The employee's personal data
// (the fields of `payroll::Person`, payrollcore/computation/person.h) through `person_from`
// (payrollcore/loader/loader.h), and the fund returns' employee as stored in
// pension/konyvek.cpp. Any other file of the program that names the table and reads one of these
// fields by name (a call taking the field's name as its first or second argument) fails here,
// naming the file, the line and the field.
//
// A field counts when the shipped schema dictionaries (data/tables/struct*.txt) give it to the
// table and to no other table the file names, so a file reading a name field of its own tables
// beside the client's or the employee's is not taken for a reader of theirs; the month's payroll
// table chosen by `payroll_table()` or by the year's row counts as named. The client register and the client table's
// maintenance (masterdata/: register, restore, conversion, backups), the employee register (which
// owns and edits `alkalm`) and the demo data's maker (app/) own their tables and stand outside the
// rule; tests and benchmarks too.

#include <gtest/gtest.h>

#include "app/tests/forras.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using app_tests::read_all;

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Table name (lower case, without ".dbf") -> its fields (lower case), from the schema dictionaries.
std::map<std::string, std::set<std::string>> schema_fields(const fs::path& top) {
    std::map<std::string, std::set<std::string>> out;
    for (const char* f : {"data/tables/struct.txt", "data/tables/structt.txt"}) {
        std::istringstream in(read_all(top / f));
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#' || line[0] == '@') continue;
            const auto a = line.find('|');
            if (a == std::string::npos) continue;
            const auto b = line.find('|', a + 1);
            if (b == std::string::npos) continue;
            std::string table = lower(trim(line.substr(0, a)));
            if (table.size() > 4 && table.compare(table.size() - 4, 4, ".dbf") == 0) table.resize(table.size() - 4);
            out[table].insert(lower(trim(line.substr(a + 1, b - a - 1))));
        }
    }
    return out;
}

// The table names a source text names: a string literal that is a name, every "<name>.dbf"
// inside a string literal, and the payroll tables where the file asks `payroll_table()` or the
// year's row (`bertabla`) for the year's.
std::set<std::string> named_tables(const std::string& text) {
    std::set<std::string> out;
    if (text.find("payroll_table(") != std::string::npos || text.find(".bertabla") != std::string::npos)
        out.insert({"ber", "ber10"});
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    static const std::regex word(R"(^[A-Za-z_][A-Za-z0-9_]*$)");
    static const std::regex dbf(R"(([A-Za-z_][A-Za-z0-9_]*)\.dbf)", std::regex::icase);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it) {
        const std::string s = (*it)[1];
        if (std::regex_match(s, word)) out.insert(lower(s));
        for (auto d = std::sregex_iterator(s.begin(), s.end(), dbf); d != std::sregex_iterator(); ++d)
            out.insert(lower((*d)[1]));
    }
    return out;
}

struct Olvasas {
    std::string file, call, field;
    int line = 0;
};

// The reads by name of the fields of `table` in the file's text (see the top of the file); with
// `only`, of those of its fields alone.
std::vector<Olvasas> raw_reads(const std::string& rel, const std::string& text, const std::string& table,
                               const std::map<std::string, std::set<std::string>>& schema,
                               const std::set<std::string>* only = nullptr) {
    std::vector<Olvasas> out;
    const std::set<std::string> names = named_tables(text);
    if (!names.count(table)) return out;
    std::set<std::string> others;
    for (const std::string& n : names)
        if (n != table)
            if (auto t = schema.find(n); t != schema.end()) others.insert(t->second.begin(), t->second.end());
    const std::set<std::string>& own = schema.at(table);
    // Calls that take a name without reading a field's value (a list of names among them).
    static const std::set<std::string> not_reads = {"cursor", "own", "open", "Value", "set_order", "set_variable",
                                                    "variable", "create_table", "table_path", "tabla",
                                                    "push_back", "emplace_back"};
    // Whether the table has the column at all: no read of its value.
    static const std::regex has_column(R"(^\s*\)\s*(<|>=)\s*0\b)");
    static const std::regex call(R"re(\b([A-Za-z_][A-Za-z0-9_]*)\s*\(\s*(?:[^()";]*?,\s*)?"([a-z_][a-z0-9_]*)")re");
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        const auto comment = line.find("//");
        const std::string code = comment == std::string::npos ? line : line.substr(0, comment);
        for (auto it = std::sregex_iterator(code.begin(), code.end(), call); it != std::sregex_iterator(); ++it) {
            const std::string fn = (*it)[1], field = (*it)[2];
            if (fn == "field_index" && std::regex_search(it->suffix().str(), has_column)) continue;
            if (not_reads.count(fn) || !own.count(field) || others.count(field) || (only && !only->count(field)))
                continue;
            out.push_back({rel, fn, field, n});
        }
    }
    return out;
}

const fs::path kTop = LEDVORA_SOURCE_DIR;

// The fields of `payroll::Person`, from the lists of its header.
std::set<std::string> person_fields() {
    const std::string text = read_all(kTop / "payrollcore/computation/person.h");
    std::set<std::string> out;
    static const std::regex list(R"(#define VEXO_PERSON_[A-Z]+\(X\)((?:[^\n]*\\\n)*[^\n]*))");
    static const std::regex field(R"(X\(([a-z_][a-z0-9_]*)\))");
    for (auto l = std::sregex_iterator(text.begin(), text.end(), list); l != std::sregex_iterator(); ++l) {
        const std::string body = (*l)[1];
        for (auto f = std::sregex_iterator(body.begin(), body.end(), field); f != std::sregex_iterator(); ++f)
            out.insert((*f)[1]);
    }
    return out;
}

// Whether a file stands in one of the folders given (each ending in '/').
bool under(const std::string& rel, const std::set<std::string>& folders) {
    for (const std::string& f : folders)
        if (rel.compare(0, f.size(), f) == 0) return true;
    return false;
}

std::vector<Olvasas> program_reads(const std::string& table, const std::set<std::string>& readers,
                                   const std::set<std::string>& owners = {},
                                   const std::set<std::string>* only = nullptr) {
    const auto schema = schema_fields(kTop);
    std::vector<Olvasas> out;
    for (const char* folder : {"shell", "cashbook", "vat", "assets", "payrollcore", "taxforms", "online", "payroll",
                               "pension", "benefits"}) {
        for (const auto& e : fs::recursive_directory_iterator(kTop / folder)) {
            if (!e.is_regular_file()) continue;
            const std::string ext = e.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string rel = fs::relative(e.path(), kTop).generic_string();
            if (rel.find("/tests/") != std::string::npos || readers.count(rel) || under(rel, owners)) continue;
            for (Olvasas& o : raw_reads(rel, read_all(e.path()), table, schema, only)) out.push_back(std::move(o));
        }
    }
    return out;
}

TEST(Records, TheClientRecordIsReadByItsReadersAlone) {
    const std::set<std::string> readers = {"shell/nyexport.cpp", "shell/ugyfval.cpp", "pension/konyvek.cpp"};
    for (const std::string& r : readers) EXPECT_TRUE(fs::exists(kTop / r)) << r;
    const auto reads = program_reads("vallalk", readers);
    for (const Olvasas& o : reads)
        ADD_FAILURE() << o.file << ":" << o.line << ": reads the client's field \"" << o.field << "\" by " << o.call
                      << "(); read it through shell/nyexport.h";
    EXPECT_TRUE(reads.empty());
}

TEST(Records, TheEmployeesPersonalDataIsReadByItsReaderAlone) {
    const std::set<std::string> readers = {"payrollcore/loader/loader.cpp", "pension/konyvek.cpp"};
    // The employee register, which owns and edits the table.
    const std::set<std::string> register_folders = {"payroll/registers/"};
    for (const std::string& r : readers) EXPECT_TRUE(fs::exists(kTop / r)) << r;
    const std::set<std::string> fields = person_fields();
    for (const char* f : {"sorsz", "nev", "nev_v", "nev_k", "adoazon", "tajszam", "szulido", "anyjaneve", "kilepdat"})
        EXPECT_TRUE(fields.count(f)) << f;
    const std::vector<Olvasas> reads = program_reads("alkalm", readers, register_folders, &fields);
    for (const Olvasas& o : reads)
        ADD_FAILURE() << o.file << ":" << o.line << ": reads the employee's field \"" << o.field << "\" by " << o.call
                      << "(); read it through payroll::person_from (payrollcore/loader/loader.h)";
    EXPECT_TRUE(reads.empty());
}

// The rule catches what it is meant to: a client's field read by hand, also among the file's own
// tables, and leaves a name field of another table the file names alone.
TEST(Records, TheRuleFindsARawReadOfTheClient) {
    const auto schema = schema_fields(kTop);
    ASSERT_TRUE(schema.count("vallalk"));
    ASSERT_TRUE(schema.at("vallalk").count("adoszam"));
    const std::string kezzel =
        "auto v = table::Cursor::open((adat / \"vallalk.dbf\").string(), OpenMode::ReadOnly);\n"
        "u.adoszam = shell::field_text(*v, \"adoszam\");\n"
        "u.bank = szoveg(r->get(0, \"kadoszam\"));\n"
        "// a comment naming field_text(*v, \"telefon\") is no read\n";
    const auto r = raw_reads("x.cpp", kezzel, "vallalk", schema);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].line, 2);
    EXPECT_EQ(r[0].field, "adoszam");
    EXPECT_EQ(r[1].field, "kadoszam");
    EXPECT_EQ(r[1].call, "get");
    // The employee's name beside the client's table is the employee's.
    const std::string alkalm = "open(\"vallalk.dbf\"); open(\"alkalm.dbf\");\nx = trimmed_of(a, \"nev\");\n";
    EXPECT_TRUE(raw_reads("y.cpp", alkalm, "vallalk", schema).empty());
    // A file that does not name the client's table reads no client field.
    EXPECT_TRUE(raw_reads("z.cpp", "x = field_text(*c, \"adoszam\");\n", "vallalk", schema).empty());
}

// The employee's rule: a personal field read by hand counts, a field of the employee's own that
// is no personal data does not, nor a name the payroll table chosen by payroll_table() has too.
TEST(Records, TheRuleFindsARawReadOfThePersonalData) {
    const auto schema = schema_fields(kTop);
    const std::set<std::string> fields = person_fields();
    ASSERT_TRUE(schema.count("alkalm"));
    const std::string kezzel =
        "auto a = Cursor::open(\"alkalm.dbf\");\n"
        "s.adoazon = szoveg(ar->get(d, \"adoazon\"));\n"
        "s.torzsszam = trimmed_of(r, \"torzsszam\");\n"
        "s.nev = trimmed_of(r, \"nev\");\n"
        "if (a->field_index(\"tajszam\") < 0) return {};\n"
        "const int f = a->field_index(\"tajszam\");\n";
    const auto r = raw_reads("x.cpp", kezzel, "alkalm", schema, &fields);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].field, "adoazon");
    EXPECT_EQ(r[0].line, 2);
    EXPECT_EQ(r[1].field, "nev");
    // Asking whether the table has a column is no read; taking its position to read by is.
    EXPECT_EQ(r[2].field, "tajszam");
    EXPECT_EQ(r[2].line, 6);
    const std::string havi = "open(\"alkalm.dbf\"); open(payroll_table(kev));\nx = trimmed_of(r, \"nev\");\n";
    EXPECT_TRUE(raw_reads("y.cpp", havi, "alkalm", schema, &fields).empty());
    const std::string sorbol = "open(\"alkalm.dbf\"); open(std::string(ev.bertabla) + \".dbf\");\nx = r.get(\"sorsz\");\n";
    EXPECT_TRUE(raw_reads("w.cpp", sorbol, "alkalm", schema, &fields).empty());
    // The register folders are matched as folders.
    EXPECT_TRUE(under("payrollcore/employees/alkalmbe.cpp", {"payrollcore/employees/"}));
    EXPECT_FALSE(under("payrollcore/employeesx.cpp", {"payrollcore/employees/"}));
}

}  // namespace
