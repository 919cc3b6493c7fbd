// The client's record (vallalk) and the employee's personal data (alkalm) are read by their
// readers alone.
//
// The client in force and its data through shell/nyexport.h (`ugyfel_rekord`, `ugyfel_adatok`,
// `ugyfel_adatai`, `ugyfelre_all`), the client list of the selection through shell/ugyfval.h, and
// the fund returns' copy of the whole record in pension/konyvek.cpp. The employee's personal data
// (the fields of `payroll::Person`, payrollcore/computation/person.h) through `person_from`
// (payrollcore/loader/loader.h), and the fund returns' employee as stored in
// pension/konyvek.cpp. Any other file of the program that names the table and reads one of these
// fields by name (a call taking the field's name as its first or second argument) fails here,
// naming the file, the line and the field. The read counts whatever the file names when its
// receiver is shown to be the table's: a cursor of the alias (`ws.cursor("vallalk")`), a table
// opened by a path of it (`open(a.alkalm)`, the globals' `hovaa`), a record or a local reader
// made from one.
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

std::string code_of(const std::string& line) {
    const auto comment = line.find("//");
    return comment == std::string::npos ? line : line.substr(0, comment);
}

// Whether an expression names the table: its alias or file as a string literal ("alkalm",
// "ALKALM.DBF", cursor("alkalm")), or a word of the code that is its name, with an underscore
// before or after (alkalm_, the list's l.alkalm(), a hand-over's a.alkalm path); the employees'
// table also by the globals' path of it (hovaa).
bool names_table(const std::string& expr, const std::string& table) {
    const std::regex literal("\"" + table + "(\\.dbf)?\"", std::regex::icase);
    const std::regex word("(^|[^A-Za-z0-9_])_?" + table + "_?([^A-Za-z0-9_]|$)");
    if (std::regex_search(expr, literal) || std::regex_search(expr, word)) return true;
    return table == "alkalm" && std::regex_search(expr, std::regex(R"((^|[^A-Za-z0-9_])hovaa([^A-Za-z0-9_]|$))"));
}

// The text of a balanced expression that ends at `end` (exclusive), walking back over names,
// member access, scope and balanced brackets: the receiver of "x.y->get(" ends before "->get".
std::string postfix_before(const std::string& code, size_t end) {
    size_t i = end;
    while (i > 0) {
        const char c = code[i - 1];
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == ':' || c == '*' || c == '&') {
            --i;
        } else if (c == '>' && i > 1 && code[i - 2] == '-') {
            i -= 2;
        } else if (c == ')' || c == ']') {
            int depth = 0;
            size_t j = i;
            while (j > 0) {
                const char d = code[j - 1];
                if (d == ')' || d == ']') ++depth;
                if (d == '(' || d == '[') --depth;
                --j;
                if (depth == 0) break;
            }
            if (depth != 0) break;
            i = j;
        } else {
            break;
        }
    }
    return code.substr(i, end - i);
}

// The first argument of a call whose "(" stands at `open`, up to the comma that ends it.
std::string first_argument(const std::string& code, size_t open) {
    int depth = 0;
    bool in_text = false;
    for (size_t i = open + 1; i < code.size(); ++i) {
        const char c = code[i];
        if (in_text) {
            if (c == '\\') ++i;
            else if (c == '"') in_text = false;
            continue;
        }
        if (c == '"') in_text = true;
        else if (c == '(' || c == '[' || c == '{') ++depth;
        else if (c == ')' || c == ']' || c == '}') {
            if (depth == 0) return code.substr(open + 1, i - open - 1);
            --depth;
        } else if (c == ',' && depth == 0) {
            return code.substr(open + 1, i - open - 1);
        }
    }
    return code.substr(open + 1);
}

// The names a receiver expression is built on ("*v" is v, "c->record()" is c).
std::vector<std::string> base_names(const std::string& expr) {
    std::vector<std::string> out;
    static const std::regex name(R"((^|[^A-Za-z0-9_.>:])([A-Za-z_][A-Za-z0-9_]*))");
    for (auto it = std::sregex_iterator(expr.begin(), expr.end(), name); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[2]);
    return out;
}

// What a name of the code was made from: the rest of the nearest statement before line `n` (or on
// it) that gives it its value ("auto c = table::Cursor::open(a.alkalm, …)", "Record r{…}", a
// lambda "auto a = [&](const char* f) { return mezoje(alkalm, f); }"); "" when none is found.
std::string origin_of(const std::vector<std::string>& lines, int n, const std::string& id) {
    static const std::set<std::string> keywords = {"auto", "const", "return", "if", "for", "while", "else", "this"};
    if (keywords.count(id)) return {};
    const std::regex assign("(^|[^A-Za-z0-9_.>])" + id + R"(\s*=(?!=)\s*(.*))");
    const std::regex init(R"((auto|Cursor|Record|Cursor\*|Record&|Cursor&)\s*[*&]*\s+)" + id + R"(\s*[({](.*))");
    for (int i = n; i >= 0 && i > n - 400; --i) {
        const std::string code = code_of(lines[size_t(i)]);
        std::smatch m;
        if (std::regex_search(code, m, assign)) return m[2];
        if (std::regex_search(code, m, init)) return m[2];
    }
    return {};
}

// The table a receiver reads, as far as the file shows it: a table it names itself (`table_first`
// before the others), or one the statement that made its base name names (followed three steps
// back); "" when the file does not say.
std::string receiver_table(const std::vector<std::string>& lines, int n, const std::string& receiver,
                           const std::string& table_first, const std::set<std::string>& tables, int depth = 0) {
    if (tables.count(table_first) && names_table(receiver, table_first)) return table_first;
    for (const std::string& t : tables)
        if (names_table(receiver, t)) return t;
    if (depth > 2) return {};
    for (const std::string& b : base_names(receiver)) {
        const std::string o = origin_of(lines, n, b);
        if (o.empty()) continue;
        if (std::string t = receiver_table(lines, n, o, table_first, tables, depth + 1); !t.empty()) return t;
    }
    return {};
}

// The reads by name of the fields of `table` in the file's text (see the top of the file); with
// `only`, of those of its fields alone. A read whose receiver the file shows to be the table's
// (a cursor of its alias, a table opened by a path of it, a record or a reader made from one)
// counts whatever other tables the file names; one it shows to be another table's does not; any
// other counts where the file names the table and no other table of the file has the field.
std::vector<Olvasas> raw_reads(const std::string& rel, const std::string& text, const std::string& table,
                               const std::map<std::string, std::set<std::string>>& schema,
                               const std::set<std::string>* only = nullptr) {
    std::vector<Olvasas> out;
    const std::set<std::string> names = named_tables(text);
    std::set<std::string> others;
    for (const std::string& n : names)
        if (n != table)
            if (auto t = schema.find(n); t != schema.end()) others.insert(t->second.begin(), t->second.end());
    // The tables a receiver may be shown to read: this one and every other the file names.
    std::set<std::string> tables = {table};
    for (const std::string& n : names)
        if (schema.count(n)) tables.insert(n);
    const std::set<std::string>& own = schema.at(table);
    // Calls that take a name without reading a field's value (a list of names among them, a tag
    // made on a field, the visit of the records of one key).
    static const std::set<std::string> not_reads = {"cursor", "own", "open", "Value", "set_order", "set_variable",
                                                    "variable", "create_table", "table_path", "tabla",
                                                    "push_back", "emplace_back", "insert", "add", "relate", "has", "select",
                                                    "create_tag", "each_of"};
    // Whether the table has the column at all: no read of its value.
    static const std::regex has_column(R"(^\s*\)\s*(<|>=)\s*0\b)");
    static const std::regex call(
        R"re(\b([A-Za-z_][A-Za-z0-9_]*)\s*\(\s*(?:(?:[^;"()]|"(?:[^"\\]|\\.)*"|\((?:[^;"()]|"(?:[^"\\]|\\.)*")*\))*?,\s*)?"([a-z_][a-z0-9_]*)")re");
    std::vector<std::string> lines;
    {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    for (int n = 0; n < int(lines.size()); ++n) {
        const std::string code = code_of(lines[size_t(n)]);
        for (auto it = std::sregex_iterator(code.begin(), code.end(), call); it != std::sregex_iterator(); ++it) {
            const std::string fn = (*it)[1], field = (*it)[2];
            if (fn == "field_index" && std::regex_search(it->suffix().str(), has_column)) continue;
            if (not_reads.count(fn) || !own.count(field) || (only && !only->count(field))) continue;
            const size_t at = size_t(it->position(1));
            const size_t open = code.find('(', at);
            // The receiver: the object of a member call, the first argument of a call of two, the
            // name of a local reader called with the field alone.
            std::string receiver;
            if (at >= 2 && code.compare(at - 2, 2, "->") == 0) receiver = postfix_before(code, at - 2);
            else if (at >= 1 && code[at - 1] == '.') receiver = postfix_before(code, at - 1);
            else if (const std::string a = first_argument(code, open); a.find('"' + field + '"') == std::string::npos)
                receiver = a;
            else
                receiver = fn;
            const std::string shown = receiver_table(lines, n, receiver, table, tables);
            if (shown == table) {
                out.push_back({rel, fn, field, n + 1});
                continue;
            }
            if (!shown.empty() || !names.count(table) || others.count(field)) continue;
            out.push_back({rel, fn, field, n + 1});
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

// A number becomes a whole number through platform/core/whole.h: no file of the program rounds
// and converts by hand ("….round(0).to_int64().value_or(0)", on one line or over several), the
// reader's own definition aside.
TEST(Records, AWholeNumberIsMadeByTheOneReader) {
    static const std::regex kezzel(R"(\.\s*round\s*\(\s*0\s*\)\s*\.\s*to_int64\s*\(\s*\)\s*\.\s*value_or\s*\(\s*0\s*\))");
    EXPECT_TRUE(std::regex_search(std::string("x.round(0)\n  .to_int64().value_or(0)"), kezzel));
    std::vector<std::string> talalt;
    for (const char* folder : {"platform", "shell", "masterdata", "cashbook", "vat", "assets", "payrollcore", "taxforms",
                               "online", "payroll", "pension", "benefits", "app", "zip", "bench"}) {
        for (const auto& e : fs::recursive_directory_iterator(kTop / folder)) {
            if (!e.is_regular_file()) continue;
            const std::string ext = e.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string rel = fs::relative(e.path(), kTop).generic_string();
            if (rel == "platform/core/whole.cpp" || rel == "app/tests/records_test.cpp") continue;
            const std::string text = read_all(e.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), kezzel); it != std::sregex_iterator(); ++it) {
                const long sor = 1 + std::count(text.begin(), text.begin() + it->position(), '\n');
                talalt.push_back(rel + ":" + std::to_string(sor));
            }
        }
    }
    for (const std::string& t : talalt)
        ADD_FAILURE() << t << ": rounds a number to a whole one by hand; use int_of (platform/core/whole.h)";
}

// A case of the rule: its text and the reads it holds (line, field, call).
struct Vart {
    int line;
    std::string field, call;
};
struct Eset {
    const char* mi;
    std::string text;
    std::vector<Vart> reads;
};

void eseteken(const std::vector<Eset>& esetek, const std::string& table,
              const std::map<std::string, std::set<std::string>>& schema, const std::set<std::string>* fields) {
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.mi);
        const auto r = raw_reads("x.cpp", e.text, table, schema, fields);
        ASSERT_EQ(r.size(), e.reads.size());
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].line, e.reads[i].line) << i;
            EXPECT_EQ(r[i].field, e.reads[i].field) << i;
            EXPECT_EQ(r[i].call, e.reads[i].call) << i;
        }
    }
}

// The rule catches what it is meant to: a client's field read by hand, also among the file's own
// tables and through the workspace's alias, and leaves alone a name field of another table the
// file names and a file that does not name the client's table.
TEST(Records, TheRuleFindsARawReadOfTheClient) {
    const auto schema = schema_fields(kTop);
    ASSERT_TRUE(schema.count("vallalk"));
    ASSERT_TRUE(schema.at("vallalk").count("adoszam"));
    eseteken(
        {
            {"the client's fields by hand",
             "auto v = table::Cursor::open((adat / \"vallalk.dbf\").string(), OpenMode::ReadOnly);\n"
             "u.adoszam = shell::field_text(*v, \"adoszam\");\n"
             "u.bank = szoveg(r->get(0, \"kadoszam\"));\n"
             "// a comment naming field_text(*v, \"telefon\") is no read\n",
             {{2, "adoszam", "field_text"}, {3, "kadoszam", "get"}}},
            {"the employee's name beside the client's table",
             "open(\"vallalk.dbf\"); open(\"alkalm.dbf\");\nx = trimmed_of(a, \"nev\");\n", {}},
            {"a file that does not name the client's table", "x = field_text(*c, \"adoszam\");\n", {}},
            {"the client's name through the workspace's alias, beside the employee's cursor",
             "const table::Cursor* alkalm = ws.cursor(\"alkalm\");\n"
             "const std::string ceg = tr(mezoje(ws_.cursor(\"vallalk\"), \"nev\"));\n"
             "const std::string nev = tr(mezoje(alkalm, \"nev\"));\n",
             {{2, "nev", "mezoje"}}},
        },
        "vallalk", schema, nullptr);
}

// The employee's rule: a personal field read by hand counts, also through a table opened by a path
// no literal names or a local reader over his cursor; a field of the employee's own that is no
// personal data does not, nor a question whether the table has a column, nor a field the payroll
// table chosen by payroll_table() or by the year's row has too.
TEST(Records, TheRuleFindsARawReadOfThePersonalData) {
    const auto schema = schema_fields(kTop);
    const std::set<std::string> fields = person_fields();
    ASSERT_TRUE(schema.count("alkalm"));
    eseteken(
        {
            {"the employee's personal fields by hand; a column asked for is no read, its position taken to read by is",
             "auto a = Cursor::open(\"alkalm.dbf\");\n"
             "s.adoazon = szoveg(ar->get(d, \"adoazon\"));\n"
             "s.torzsszam = trimmed_of(r, \"torzsszam\");\n"
             "s.nev = trimmed_of(r, \"nev\");\n"
             "if (a->field_index(\"tajszam\") < 0) return {};\n"
             "const int f = a->field_index(\"tajszam\");\n",
             {{2, "adoazon", "get"}, {4, "nev", "trimmed_of"}, {6, "tajszam", "field_index"}}},
            {"a name the month's payroll table has too",
             "open(\"alkalm.dbf\"); open(payroll_table(kev));\nx = trimmed_of(r, \"nev\");\n", {}},
            {"a number the year's payroll table has too",
             "open(\"alkalm.dbf\"); open(std::string(ev.bertabla) + \".dbf\");\nx = r.get(\"sorsz\");\n", {}},
            {"a table opened by the hand-over's path of it, read by a cursor made from it",
             "auto c = table::Cursor::open(atadas.alkalm, table::OpenMode::ReadOnly);\n"
             "if (c.ok() && c->go_to(atadas.alkalm_recno).ok())\n"
             "    if (auto v = c->get(\"mnykod\"); v.ok() && v->is_text()) in.mnykod = v->text();\n",
             {{3, "mnykod", "get"}}},
            {"a local reader over the employee's cursor, called with the field alone",
             "const table::Cursor* alkalm = ws.cursor(\"alkalm\");\n"
             "auto a = [&](const char* f) { return mezoje(alkalm, f); };\n"
             "x.nev = szoveg(a(\"nev\"));\n",
             {{3, "nev", "a"}}},
        },
        "alkalm", schema, &fields);
    // The register folders are matched as folders.
    EXPECT_TRUE(under("payrollcore/employees/alkalmbe.cpp", {"payrollcore/employees/"}));
    EXPECT_FALSE(under("payrollcore/employeesx.cpp", {"payrollcore/employees/"}));
}

}  // namespace
