// The bookkeeping year is a value: the globals hold it as a number (`Globals::ev`, set with its
// text by `Globals::set_year`), a form, loader or computation takes it as a number or as its row
// of the year table (`const years::Ev&`), and the text `kev` serves only where a text is meant (a
// folder's name, a message, a stored expression's variable). The test reads every source of the
// program (tests and benchmarks aside) and fails on each place outside the year table that makes
// the year out of its text again or compares the text as a year, naming the file and the line:
//   - a number read from the year's text: `atoi`, `atol`, `strtol`, `stoi`, `stol`, `from_chars`,
//     `sscanf`, `toInt` or the year table's own reader `years::evszam` over an argument that names
//     the year's text (a name holding "kev": `kev`, `g.kev`, `reference_kev_`, `settings_kev()`)
//     or a year (`ev`, `year`, `evszam`, a name ending in `_ev` or `_year`);
//   - a loop over the year's text, a reader of its own (`for (char ch : kev)`, `std::all_of(kev.begin(),
//     …, isdigit)`);
//   - the year table asked by the year's text: `years::ev(…kev…)`, `years::legkozelebbi(…kev…)`;
//   - the year's text compared (==, !=, <, <=, >, >=, <=>), on either side (`g.kev != x`,
//     `kev < "2012"`, `std::to_string(d.year()) != g_.kev`, `model_->kev() == k`).
// The year comes in as text in one place: the year table's reader `years::evszam`, which the
// entries that take a year from outside the program's values call (a company-year folder's name,
// a year read from an older program's tables); they are listed below.

#include <gtest/gtest.h>

#include "app/tests/forras.h"

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using app_tests::read_all;
using app_tests::Token;
using app_tests::tokens_of;

const fs::path kTop = LEDVORA_SOURCE_DIR;

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A name that stands for the year's text: one holding "kev".
bool year_text_name(const Token& t) { return t.kind == Token::Name && lower(t.text).find("kev") != std::string::npos; }

// A name that stands for a year: ev, year, y, evszam (a trailing "_" of a member aside), or a name
// ending in _ev or _year.
bool year_name(const Token& t) {
    if (t.kind != Token::Name) return false;
    std::string n = lower(t.text);
    while (!n.empty() && n.back() == '_') n.pop_back();
    static const std::set<std::string> own = {"ev", "year", "y", "evszam"};
    if (own.count(n)) return true;
    for (const std::string v : {"_ev", "_year"})
        if (n.size() > v.size() && n.ends_with(v)) return true;
    return false;
}

struct Talalat {
    int line = 0;
    std::string what;
};

bool punct(const std::vector<Token>& t, size_t k, const char* p) {
    return k < t.size() && t[k].kind == Token::Punct && t[k].text == p;
}

// The index of the ")" that closes the "(" at `open` (t.size() when none does).
size_t closing(const std::vector<Token>& t, size_t open) {
    int depth = 0;
    for (size_t j = open; j < t.size(); ++j) {
        if (punct(t, j, "(")) ++depth;
        if (punct(t, j, ")") && --depth == 0) return j;
    }
    return t.size();
}

// The last name of the operand that ends just before token `end` (`g.kev`, `model_->kev()`,
// `std::to_string(x)`): the member or function named last; "" when the operand is no name.
std::string operand_before(const std::vector<Token>& t, size_t end) {
    size_t k = end;
    if (k == 0) return "";
    --k;
    if (punct(t, k, ")")) {  // a call: its function's name
        int depth = 0;
        for (size_t j = k + 1; j-- > 0;) {
            if (punct(t, j, ")")) ++depth;
            if (punct(t, j, "(") && --depth == 0) {
                k = j;
                break;
            }
            if (j == 0) return "";
        }
        if (k == 0) return "";
        --k;
    }
    return t[k].kind == Token::Name ? t[k].text : "";
}

// The last name of the operand that begins at token `begin`: the chain of names joined by ".",
// "->" and "::", a call's parentheses skipped.
std::string operand_after(const std::vector<Token>& t, size_t begin) {
    size_t k = begin;
    while (punct(t, k, "(") || punct(t, k, "*") || punct(t, k, "!")) ++k;
    std::string last;
    while (k < t.size() && t[k].kind == Token::Name) {
        last = t[k].text;
        ++k;
        if (punct(t, k, "(")) k = closing(t, k) + 1;
        if (punct(t, k, ".") || punct(t, k, "->") || punct(t, k, "::")) {
            ++k;
            continue;
        }
        break;
    }
    return last;
}

// The places of a source that make the year out of its text or compare the text (see the top).
std::vector<Talalat> year_text_uses(const std::string& text) {
    const std::vector<Token> t = tokens_of(text);
    std::vector<Talalat> out;
    static const std::set<std::string> readers = {"atoi",  "atol", "atoll",      "strtol", "strtoul", "strtoll",
                                                  "stoi",  "stol", "stoll",      "stoul",  "from_chars",
                                                  "sscanf", "toInt", "evszam"};
    static const std::set<std::string> ops = {"==", "!=", "<", "<=", ">", ">=", "<=>"};
    auto args_name = [&](size_t open, auto pred) {
        const size_t close = closing(t, open);
        for (size_t j = open + 1; j < close && j < t.size(); ++j)
            if (pred(t[j])) return true;
        return false;
    };
    // The angle brackets of templates (`std::vector<Value>`, `std::map<int, std::string>`) are
    // no comparisons: a "<" after a name closed by ">" before the statement or the condition goes on.
    std::vector<bool> angle(t.size(), false);
    for (size_t k = 1; k < t.size(); ++k) {
        if (!punct(t, k, "<") || t[k - 1].kind != Token::Name) continue;
        int depth = 0;
        for (size_t j = k; j < t.size() && j < k + 24; ++j) {
            if (punct(t, j, "<")) ++depth;
            if (punct(t, j, ">") || punct(t, j, ">>")) {
                depth -= punct(t, j, ">>") ? 2 : 1;
                if (depth <= 0) {
                    for (size_t a = k; a <= j; ++a)
                        if (punct(t, a, "<") || punct(t, a, ">")) angle[a] = true;
                    break;
                }
            }
            if (punct(t, j, ";") || punct(t, j, "{") || punct(t, j, "&&") || punct(t, j, "||") || punct(t, j, "==") ||
                punct(t, j, "!=") || punct(t, j, "?"))
                break;
        }
    }
    for (size_t k = 0; k < t.size(); ++k) {
        const Token& tk = t[k];
        if (tk.kind == Token::Name && punct(t, k + 1, "(")) {
            // `evszam` is a reader only as the year table's function, not as a variable of that name.
            const bool reader = readers.count(tk.text) && (tk.text != "evszam" || (k > 0 && punct(t, k - 1, "::")));
            if (reader && args_name(k + 1, [](const Token& a) { return year_text_name(a) || year_name(a); }))
                out.push_back({tk.line, tk.text + "(...) reads a number from the year's text"});
            const bool table = (tk.text == "ev" || tk.text == "legkozelebbi") && k >= 2 && punct(t, k - 1, "::") &&
                               t[k - 2].kind == Token::Name && t[k - 2].text == "years";
            if (table && args_name(k + 1, year_text_name))
                out.push_back({tk.line, "years::" + tk.text + "(...) asked by the year's text"});
        }
        // std::all_of(kev.begin(), kev.end(), …): an algorithm over the characters of the year's text.
        static const std::set<std::string> walks = {"all_of", "any_of", "none_of", "find_if", "find_if_not",
                                                    "count_if", "accumulate"};
        if (tk.kind == Token::Name && walks.count(tk.text) && punct(t, k + 1, "(") &&
            args_name(k + 1, year_text_name))
            out.push_back({tk.line, tk.text + "(...) walks the year's text"});
        // for (char ch : kev): a loop over the characters of the year's text.
        if (tk.kind == Token::Name && tk.text == "for" && punct(t, k + 1, "(")) {
            const size_t close = closing(t, k + 1);
            bool chars = false;
            for (size_t j = k + 2; j < close; ++j) {
                chars = chars || (t[j].kind == Token::Name && t[j].text == "char");
                if (chars && punct(t, j, ":") && j + 1 < close && year_text_name(t[j + 1])) {
                    out.push_back({tk.line, "a loop over the year's text reads it"});
                    break;
                }
            }
        }
        if (tk.kind == Token::Punct && ops.count(tk.text)) {
            if (angle[k]) continue;
            const std::string l = operand_before(t, k), r = operand_after(t, k + 1);
            auto texty = [](const std::string& n) { return lower(n).find("kev") != std::string::npos; };
            if (texty(l) || texty(r))
                out.push_back({tk.line, "the year's text compared (" + tk.text + ")"});
        }
    }
    return out;
}

// The entries that take a year in as text from outside the program's values, each through the
// year table's reader `years::evszam`.
const std::map<std::string, std::string>& entries() {
    static const std::map<std::string, std::string> e = {
    };
    return e;
}

bool exempt(const std::string& rel) { return rel.starts_with("platform/years/") || entries().count(rel); }

TEST(YearValue, NoSourceMakesTheYearOutOfItsTextOrComparesTheText) {
    for (const auto& [f, why] : entries()) EXPECT_TRUE(fs::exists(kTop / f)) << f << " (" << why << ")";
    std::vector<std::string> faults;
    for (const std::string& rel : app_tests::program_sources(kTop)) {
        if (exempt(rel)) continue;
        for (const Talalat& v : year_text_uses(read_all(kTop / rel)))
            faults.push_back(rel + ":" + std::to_string(v.line) + ": " + v.what);
    }
    for (const std::string& f : faults)
        ADD_FAILURE() << f << "; take the year as a number (Globals::ev) or as its row of the year table";
    EXPECT_TRUE(faults.empty()) << faults.size() << " places";
}

// The matcher flags the readings and comparisons of the year's text and nothing else.
TEST(YearValue, TheMatcherFindsTheYearsTextAndNothingElse) {
    struct Minta {
        const char* line;
        bool flagged;
    };
    const Minta minta[] = {
        {"const int year = std::atoi(env.g.kev.c_str());", true},
        {"int y = std::stoi(g.kev);", true},
        {"std::from_chars(kev.data(), kev.data() + kev.size(), y);", true},
        {"if (std::stoi(ev) < tol) f();", true},
        {"const int e = years::evszam(kev);", true},
        {"const years::Ev* e = years::ev(shell::globals().kev);", true},
        {"return years::legkozelebbi(g.kev).lista.empty();", true},
        {"if (env.g.kev != std::to_string(year)) return;", true},
        {"if (std::to_string(d.year()) != g_.kev) f();", true},
        {"bool b = kev >= \"2012\";", true},
        {"if (model_->kev() == k) f();", true},
        {"if (a.kev == b.kev) f();", true},
        {"for (char ch : kev) y = y * 10 + (ch - '0');", true},
        {"if (std::all_of(g.kev.begin(), g.kev.end(), [](char c) { return c >= '0'; })) f();", true},
        {"auto it = std::find_if(kev.begin(), kev.end(), isdigit);", true},
        {"if (std::all_of(nev.begin(), nev.end(), isdigit)) f();", false},
        {"for (const std::string& e : kevek) f(e);", false},
        {"for (int i = 0; i < n; ++i) f(kev);", false},
        {"if (kev.size() == 4) f();", false},
        {"if (g.ev != year) return;", false},
        {"const int n = std::atoi(szam.c_str());", false},
        {"const years::Ev* e = years::ev(g.ev);", false},
        {"std::string m = g.kev + \". évi\";", false},
        {"std::vector<std::string> kevek;", false},
        {"static std::map<int, std::string> evszam_kev;", false},
        {"const int evszam = 4;", false},
        {"// atoi(g.kev) in a comment", false},
        {"msg(\"kev == 2013\");", false},
        {"if (kev.empty()) return;", false},
    };
    for (const Minta& m : minta) EXPECT_EQ(!year_text_uses(m.line).empty(), m.flagged) << m.line;
    const auto v = year_text_uses("a();\nconst int y = std::atoi(g.kev.c_str());\n");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].line, 2);
}

}  // namespace
