// A choice by year reads its year's row of the year table (platform/years/evtabla.h) or asks its
// subsystem's rule file; no other file of the program compares a year with a year literal. The
// test reads every source of the program (tests and benchmarks aside) and fails on each such
// comparison outside the year table, the payroll generations' own rule files and the short list
// of the subsystems' pure rule files below, naming the file, the line and the literal.
//
// A comparison of a year with a year literal is
//   - a comparison (==, !=, <, <=, >, >=) one operand of which is a year literal: a number
//     1901 .. 2098 or a text of those four digits, as it stands or in std::string(...) or
//     std::string_view(...) or in parentheses (`ev >= 2011`, `kev == "2013"`, `2010 <= year`),
//     across lines too;
//   - a `case` label of such a number (a switch on the year);
//   - a year literal as a whole argument of std::min, std::max or std::clamp beside a year (an
//     argument naming `ev`, `kev`, `year`, `y` or a name ending in `_ev`, `_kev`, `_year`): a clamp
//     to a year.
// These are not choices and are left alone:
//   - the validity check of a date or a year typed or found in a name: a year below 1900 or above
//     2099 (`y < 1900`, `y > 2099`), or outside a range of fifty years or more
//     (`y < 1991 || y > 2049`);
//   - a year literal a value is computed with (`ev - 2000`, `Date::from_ymd(2010, 1, 1)`);
//   - a year as the key of a rule record (`{2005, "2005k81", ...}`): the record is the choice's
//     data, found by its year.

#include <gtest/gtest.h>

#include "app/tests/forras.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using app_tests::read_all;
using app_tests::Token;
using app_tests::tokens_of;

// The year of a year literal (a number or a text of four digits 19xx or 20xx); nullopt otherwise.
std::optional<int> year_literal(const Token& t) {
    if (t.kind != Token::Number && t.kind != Token::Text) return std::nullopt;
    if (t.text.size() != 4 || !(t.text.starts_with("19") || t.text.starts_with("20"))) return std::nullopt;
    for (char c : t.text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return std::stoi(t.text);
}

// A name that stands for a year: ev, kev, year, y, evszam (a trailing "_" of a member aside), or a
// name ending in _ev, _kev or _year.
bool year_name(const Token& t) {
    if (t.kind != Token::Name) return false;
    std::string n = t.text;
    while (!n.empty() && n.back() == '_') n.pop_back();
    for (char& c : n) c = char(std::tolower(static_cast<unsigned char>(c)));
    static const std::set<std::string> own = {"ev", "kev", "year", "y", "evszam"};
    if (own.count(n)) return true;
    for (const char* v : {"_ev", "_kev", "_year"})
        if (n.size() > std::strlen(v) && n.ends_with(v)) return true;
    return false;
}

bool comparison(const Token& t) {
    static const std::set<std::string> ops = {"==", "!=", "<", "<=", ">", ">=", "<=>"};
    return t.kind == Token::Punct && ops.count(t.text);
}

struct Valasztas {
    int line = 0;
    int year = 0;
    std::string how;  // the operator, "case" or the clamp's function
};

// The comparisons of a year with a year literal in a source text (see the top of the file).
std::vector<Valasztas> year_choices(const std::string& text) {
    const std::vector<Token> t = tokens_of(text);
    struct Talalat {
        size_t at;  // the literal's token
        Valasztas v;
        std::string op;       // the operator with the literal on its right ("case", a clamp: "")
        std::string operand;  // the token on the operator's other side
    };
    std::vector<Talalat> found;
    auto is = [&](size_t k, const char* p) { return k < t.size() && t[k].kind == Token::Punct && t[k].text == p; };
    auto name = [&](size_t k, const char* s) { return k < t.size() && t[k].kind == Token::Name && t[k].text == s; };
    // The calls each open parenthesis belongs to (the name before it and where it stands), for the
    // clamps.
    std::vector<std::pair<std::string, size_t>> calls;
    // Whether the arguments of the call whose "(" stands at `open` name a year.
    auto names_a_year = [&](size_t open) {
        int depth = 0;
        for (size_t j = open; j < t.size(); ++j) {
            if (is(j, "(")) ++depth;
            if (is(j, ")") && --depth == 0) return false;
            if (year_name(t[j])) return true;
        }
        return false;
    };
    for (size_t k = 0; k < t.size(); ++k) {
        if (is(k, "(")) calls.push_back({k > 0 && t[k - 1].kind == Token::Name ? t[k - 1].text : "", k});
        if (is(k, ")") && !calls.empty()) calls.pop_back();
        const std::optional<int> y = year_literal(t[k]);
        if (!y) continue;
        // Left of the literal, past a wrapper: "(", "std::string(", "std::string_view(".
        size_t b = k;
        if (b > 0 && is(b - 1, "(")) {
            --b;
            if (b > 0 && (name(b - 1, "string") || name(b - 1, "string_view"))) {
                --b;
                if (b > 1 && is(b - 1, "::") && name(b - 2, "std")) b -= 2;
            }
        }
        size_t a = k + 1;  // right of it, past closing parentheses
        while (a < t.size() && is(a, ")") && a < k + 3) ++a;
        if (b > 0 && comparison(t[b - 1])) {
            found.push_back({k, {t[k].line, *y, t[b - 1].text}, t[b - 1].text, b >= 2 ? t[b - 2].text : ""});
        } else if (a < t.size() && comparison(t[a])) {
            // The literal on the left: `2010 <= ev` is `ev >= 2010`.
            static const std::map<std::string, std::string> flip = {{"<", ">"}, {">", "<"}, {"<=", ">="}, {">=", "<="}};
            const auto f = flip.find(t[a].text);
            found.push_back({k, {t[k].line, *y, t[a].text}, f == flip.end() ? t[a].text : f->second,
                             a + 1 < t.size() ? t[a + 1].text : ""});
        } else if (k > 0 && name(k - 1, "case") && is(k + 1, ":")) {
            found.push_back({k, {t[k].line, *y, "case"}, "case", ""});
        } else if (!calls.empty() &&
                   (calls.back().first == "min" || calls.back().first == "max" || calls.back().first == "clamp") &&
                   k > 0 && (is(k - 1, "(") || is(k - 1, ",")) && (is(k + 1, ")") || is(k + 1, ",")) &&
                   names_a_year(calls.back().second)) {
            found.push_back({k, {t[k].line, *y, calls.back().first}, "", ""});
        }
    }
    // The validity checks: a bound no year of the program reaches, or a range of fifty years or
    // more, `v < A || v > B`, on one operand.
    std::vector<bool> check(found.size(), false);
    for (size_t i = 0; i < found.size(); ++i) {
        const Talalat& f = found[i];
        const bool below = f.op == "<" || f.op == "<=", above = f.op == ">" || f.op == ">=";
        if ((below && f.v.year <= 1900) || (above && f.v.year >= 2099)) check[i] = true;
        if (!below || i + 1 >= found.size()) continue;
        const Talalat& g = found[i + 1];
        bool or_between = false;
        for (size_t k = f.at; k < g.at; ++k) or_between = or_between || is(k, "||");
        if ((g.op == ">" || g.op == ">=") && or_between && g.operand == f.operand && g.v.year - f.v.year >= 50)
            check[i] = check[i + 1] = true;
    }
    std::vector<Valasztas> out;
    for (size_t i = 0; i < found.size(); ++i)
        if (!check[i]) out.push_back(found[i].v);
    return out;
}

// The payroll generations' own rule files (payrollcore/computation/): the year's switches
// (rules.cpp), the generations' modules and the pieces they share.
bool generation_file(const std::string& rel) {
    const std::string dir = "payrollcore/computation/";
    if (!rel.starts_with(dir) || rel.find('/', dir.size()) != std::string::npos) return false;
    const std::string f = rel.substr(dir.size());
    static const std::set<std::string> own = {
        "rules.cpp", "rules.h", "generation.h", "steps.h",
        // the generation of 2013-2014
        "chain.cpp", "entries.cpp", "bases.cpp", "contributions.cpp", "tax.cpp", "netpay.cpp", "timepay.cpp",
        "frame.cpp", "lines.cpp"};
    if (own.count(f)) return true;
    // y0103.cpp, y0406_steps.cpp, y1112_entries.cpp, y2010.h ...
    return f.size() > 5 && f[0] == 'y' && std::isdigit(static_cast<unsigned char>(f[1])) &&
           std::isdigit(static_cast<unsigned char>(f[2])) && std::isdigit(static_cast<unsigned char>(f[3])) &&
           std::isdigit(static_cast<unsigned char>(f[4]));
}

// The subsystems' pure rule files: each file's job is the year's rules of its subsystem, values
// in and values out; a form, window, view or loader asks them and never stands here.
const std::map<std::string, std::string>& rule_files() {
    static const std::map<std::string, std::string> r = {
        {"masterdata/evszabaly.cpp", "the carry-over's code conversions and the maintenance's rules by year"},
        {"cashbook/tetel.cpp", "the cash-book entry's arithmetic and the year rules of the entry forms"},
        {"vat/afaszabaly.cpp", "the VAT's rules by year: the rate split, the rate lists, the statement's file"},
        {"payrollcore/employees/alkszabaly.cpp", "the employee register's rules of each year's module"},
        {"taxforms/szabalyok.cpp", "the certificates' rules: the 2010 leavers, the tables a certificate reads"},
        {"taxforms/ber0405szabaly.cpp", "the rules of the 2004-2005 yearly returns K30, K32, K78 and their forms"},
        {"payroll/entry/szabaly.cpp", "the pay entry's rules: which month form and which checks a month takes"},
        {"pension/evszabaly.cpp", "the pension returns' rules by year: activity code, NYENYI records, funds"},
        {"benefits/casual/alkmv.cpp", "simplified employment's month record and day rules by period"},
        {"benefits/cars/caszabaly.cpp", "the company-car month rules and the forms and file of a year"},
        {"benefits/cars/telszamol.cpp", "the company-phone and representation rules, one record per period"},
    };
    return r;
}

const fs::path kTop = LEDVORA_SOURCE_DIR;

bool exempt(const std::string& rel) {
    return rel.starts_with("platform/years/") || generation_file(rel) || rule_files().count(rel);
}

TEST(YearLiterals, NoYearIsComparedWithALiteralOutsideTheYearTableAndTheRuleFiles) {
    for (const auto& [f, why] : rule_files()) EXPECT_TRUE(fs::exists(kTop / f)) << f << " (" << why << ")";
    std::vector<std::string> faults;
    for (const std::string& rel : app_tests::program_sources(kTop)) {
        if (exempt(rel)) continue;
        for (const Valasztas& v : year_choices(read_all(kTop / rel)))
            faults.push_back(rel + ":" + std::to_string(v.line) + ": compares a year with " + std::to_string(v.year) +
                             " (" + v.how + ")");
    }
    for (const std::string& f : faults)
        ADD_FAILURE() << f << "; read the year's row of the year table, or ask the subsystem's rule file";
    EXPECT_TRUE(faults.empty()) << faults.size() << " comparisons";
}

// The matcher flags the choices and leaves the validity checks, the computations and the rule
// records alone.
TEST(YearLiterals, TheMatcherFindsTheChoicesAndNothingElse) {
    struct Minta {
        const char* line;
        bool flagged;
    };
    const Minta minta[] = {
        {"if (ev >= 2011) x();", true},
        {"return kev == \"2013\" ? a : b;", true},
        {"bool b = 2010 <= year;", true},
        {"if (g.kev < std::string_view(\"2012\")) return;", true},
        {"const bool r = g_.kev >= std::string(\"2009\");", true},
        {"const bool uj = model.ev() >= 2010;", true},
        {"if ((ev) != (2004)) return;", true},
        {"case 2009: return a;", true},
        {"const int e = std::min(kev, 2022);", true},
        {"int y = std::clamp(t->year, 2010, 2019);", true},
        {"if (kev < 2010 || kev > 2014) return {};", true},
        {"for (int ev = 2012; ev <= 2022; ++ev) f(ev);", true},
        {"if (ev >=\n    2010) f();", true},
        {"if (y < 1991 || y > 2049) return std::nullopt;", false},
        {"if (b.ev < 1990 || b.ev > 2099) return;", false},
        {"if (y < 1900 || y > 2099) return {};", false},
        {"const int ket = ev - 2000;", false},
        {"auto d = Date::from_ymd(2010, 1, 1);", false},
        {"if (kilepdat >= *Date::from_ymd(2010, 1, 1)) f();", false},
        {"std::cout << 2010 << x;", false},
        {"// ev >= 2010 in a comment", false},
        {"/* kev == \"2013\" */ int a = 0;", false},
        {"msg(\"ev >= 2010 and 2013\");", false},
        {"if (osszeg > 20100) f();", false},
        {"if (arany > 2010.5) f();", false},
        {"static const K81Ev e05{2005, \"2005k81\", \"2005K81\", 25};", false},
        {"if (p->ev == ev) f();", false},
        {"std::string f = kev + \"2010\";", false},
        {"const int e = std::min(ev + 1, utolso);", false},
        {"int w = std::max(lock_wait_ms(), 2000);", false},
        {"const int e = std::max(*year, 2001);", true},
        {"return std::min(utolso_ev, 2022);", true},
        {"#if 2010 > X", false},
    };
    for (const Minta& m : minta) EXPECT_EQ(!year_choices(m.line).empty(), m.flagged) << m.line;
    // Each choice once, at its line, with its year.
    const auto v = year_choices("a();\nif (kev < \"2012\" && ev >= 2010)\n  b();\n");
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].line, 2);
    EXPECT_EQ(v[0].year, 2012);
    EXPECT_EQ(v[1].year, 2010);
    EXPECT_EQ(v[1].how, ">=");
}

// The exemptions are the ones meant: the year table, the generations' modules, the listed rule
// files; a form beside them is not.
TEST(YearLiterals, TheExemptFilesAreTheYearTableTheGenerationsAndTheRuleFiles) {
    EXPECT_TRUE(exempt("platform/years/evtabla.cpp"));
    EXPECT_TRUE(exempt("payrollcore/computation/y0709_steps.cpp"));
    EXPECT_TRUE(exempt("payrollcore/computation/y1112.h"));
    EXPECT_TRUE(exempt("payrollcore/computation/rules.cpp"));
    EXPECT_TRUE(exempt("benefits/cars/caszabaly.cpp"));
    EXPECT_FALSE(exempt("payrollcore/computation/loader.cpp"));
    EXPECT_FALSE(exempt("payrollcore/computation/tests/y1112_test.cpp"));
    EXPECT_FALSE(exempt("payroll/month/berb.cpp"));
    EXPECT_FALSE(exempt("benefits/cars/caberbev_view.cpp"));
    EXPECT_FALSE(exempt("platform/table/dbf.cpp"));
}

}  // namespace
