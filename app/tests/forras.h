/*
 * Plain text helpers that keep no state between calls. A caller takes a relative path from
 * program_sources, joins it to the same top folder, reads the file with read_all and passes the
 * text to tokens_of. The tokeniser makes one forward pass, and the order of its branches decides
 * what a character begins. It works on spelling alone: no macro is expanded and no include is
 * followed.
 */
#pragma once
// What the tests that read the program's own sources share: a source file's text whole, its
// tokens, and the program's sources (tests and benchmarks aside).

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace app_tests {

// A file that cannot be opened gives an empty string, not an error. Binary mode keeps the bytes as
// they are on disk.
inline std::string read_all(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Built by position as {kind, text, line}, so the order of the fields matters. Once the quotes are
// gone, only the kind tells the literal "x" from the name x.
struct Token {
    enum Kind { Name, Number, Text, Punct } kind;
    std::string text;  // a text literal without its quotes
    int line;
};

// The tokens of a C++ source: comments, character literals and preprocessor lines dropped.
inline std::vector<Token> tokens_of(const std::string& s) {
    std::vector<Token> out;
    int line = 1;
    size_t i = 0;
    const size_t n = s.size();
    bool line_start = true;
    // For the branches that jump over a stretch which may hold newlines; without it, later tokens
    // would report too small a line.
    auto count_lines = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < n; ++k)
            if (s[k] == '\n') ++line;
    };
    while (i < n) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
            // Blanks leave this flag set, so an indented # still opens a preprocessor line.
            line_start = true;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '#' && line_start) {  // a preprocessor line, with its continuations
            while (i < n && s[i] != '\n') i += (s[i] == '\\' && i + 1 < n) ? 2 : 1;
            continue;
        }
        line_start = false;
        if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const size_t e = s.find("*/", i + 2);
            // A comment that never closes runs to the end of the text.
            const size_t end = e == std::string::npos ? n : e + 2;
            count_lines(i, end);
            i = end;
            continue;
        }
        if (c == 'R' && i + 1 < n && s[i + 1] == '"') {  // a raw text: R"delim( ... )delim"
            const size_t open = s.find('(', i + 2);
            if (open != std::string::npos) {
                // For R"re(a"b)re" the delimiter is re, so the search is for )re" and the inner
                // quote ends nothing.
                const std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
                const size_t e = s.find(close, open);
                const size_t end = e == std::string::npos ? n : e + close.size();
                // Pushed before the lines are counted, so the token carries its opening line. Its
                // text is left empty.
                out.push_back({Token::Text, "", line});
                count_lines(i, end);
                i = end;
                continue;
            }
        }
        if (c == '"' || c == '\'') {
            size_t j = i + 1;
            std::string t;
            while (j < n && s[j] != c && s[j] != '\n') {
                // An escape is copied as written, backslash included, so \" does not end the
                // literal.
                if (s[j] == '\\' && j + 1 < n) t += s[j++];
                t += s[j++];
            }
            if (c == '"') out.push_back({Token::Text, t, line});
            i = j + 1;
            continue;
        }
        // Tried before numbers, so x2010 is one Name and gives no Number.
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t j = i;
            while (j < n && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_')) ++j;
            out.push_back({Token::Name, s.substr(i, j - i), line});
            i = j;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {  // 2010, 2010.5, 0x7d0, 1'000, 2010u
            size_t j = i;
            while (j < n && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '.' || s[j] == '\'' || s[j] == '_'))
                ++j;
            out.push_back({Token::Number, s.substr(i, j - i), line});
            i = j;
            continue;
        }
        // The first match wins, so the three-character operators stand first: otherwise <<= would
        // split into << and =. An operator not listed comes out character by character, %= as %
        // and =.
        static const char* const kLong[] = {"<=>", "<<=", ">>=", "==", "!=", "<=", ">=", "<<", ">>", "->",
                                            "&&", "||", "::", "++", "--", "+=", "-=", "*=", "/="};
        std::string p(1, c);
        for (const char* l : kLong)
            if (s.compare(i, std::char_traits<char>::length(l), l) == 0) {
                p = l;
                break;
            }
        out.push_back({Token::Punct, p, line});
        i += p.size();
    }
    return out;
}

// The program's sources (.cpp and .h) under the top folder `top`, as paths relative to it, the
// tests' folders aside, in a stable order.
inline std::vector<std::string> program_sources(const std::filesystem::path& top) {
    std::vector<std::string> out;
    for (const char* folder : {"platform", "shell", "masterdata", "cashbook", "vat", "assets", "payrollcore",
                               "taxforms", "online", "payroll", "pension", "benefits", "app", "zip"}) {
        if (!std::filesystem::exists(top / folder)) continue;
        for (const auto& e : std::filesystem::recursive_directory_iterator(top / folder)) {
            if (!e.is_regular_file()) continue;
            const std::string ext = e.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            // Forward slashes on every platform, which the "/tests/" search below relies on.
            const std::string rel = std::filesystem::relative(e.path(), top).generic_string();
            if (rel.find("/tests/") == std::string::npos) out.push_back(rel);
        }
    }
    // Directory iteration has no specified order.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace app_tests
