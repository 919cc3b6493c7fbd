// A question that destroys data has the safe answer as its default: a reflexive Enter never
// overwrites, deletes, restores over or carries over the user's data.
//
// The walk reads every question the program asks, in its sources: each call of a prompter's
// `question` (a Yes/No box, its last argument the default) and `ask` (its own buttons, the
// default's index before the cancel's). A call destroys data when its words say so: the texts of
// the call (titles, questions, the texts of the constants it names, wherever they are defined)
// and its own names, in lower case, hold a word of overwriting, deleting, emptying, restoring or
// dropping what was typed. Such a `question` defaults to false (No), such an `ask` to a button
// other than "Igen" (an "OK" that goes on after a disk is put in asks nothing to be destroyed).
// A question added later is walked as it is written, unnamed here. Tests and benchmarks ask
// nothing of a user and stand outside.

#include <gtest/gtest.h>

#include "app/tests/forras.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using app_tests::read_all;

// The words of destruction, as the program writes them (lower case; the accented letters are
// lowered by hand below).
const char* const kRombolo[] = {
    "felülír", "felül lesz", "töröl", "törl", "törli", "törlő", "visszatölt", "visszamásol",
    "bemásol", "ürít", "elveti", "elvész", "elvesz", "rögzítés nélkül", "zap", "pack",
};

// Lower case, the Hungarian capitals included.
std::string kisbetus(const std::string& s) {
    static const std::pair<const char*, const char*> nagy[] = {
        {"Á", "á"}, {"É", "é"}, {"Í", "í"}, {"Ó", "ó"}, {"Ö", "ö"}, {"Ő", "ő"}, {"Ú", "ú"}, {"Ü", "ü"}, {"Ű", "ű"}};
    std::string out;
    for (size_t i = 0; i < s.size();) {
        bool volt = false;
        for (const auto& [n, k] : nagy)
            if (s.compare(i, std::string_view(n).size(), n) == 0) {
                out += k;
                i += std::string_view(n).size();
                volt = true;
                break;
            }
        if (volt) continue;
        out += char(std::tolower(static_cast<unsigned char>(s[i])));
        ++i;
    }
    return out;
}

struct Forras {
    fs::path path;
    std::string text;
};

// The program's sources: every .cpp and .h outside tests, benchmarks and the build.
std::vector<Forras> forrasok(const fs::path& top) {
    std::vector<Forras> out;
    for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory()) {
            if (name == "tests" || name == "bench" || name == "data" || name.rfind("build", 0) == 0 || name[0] == '.')
                it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (ext == ".cpp" || ext == ".h") out.push_back({it->path(), read_all(it->path())});
    }
    return out;
}

// The text from `open` (an opening parenthesis) to its closing one, string and character
// literals skipped; npos when it does not close.
size_t closing(const std::string& s, size_t open) {
    int depth = 0;
    for (size_t i = open; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            for (++i; i < s.size() && s[i] != c; ++i)
                if (s[i] == '\\') ++i;
            continue;
        }
        if (c == '(' || c == '{' || c == '[') ++depth;
        if (c == ')' || c == '}' || c == ']')
            if (--depth == 0) return i;
    }
    return std::string::npos;
}

// The top-level arguments of a call's text (without its parentheses).
std::vector<std::string> argumentumok(const std::string& s) {
    std::vector<std::string> out(1);
    int depth = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            const size_t from = i;
            for (++i; i < s.size() && s[i] != c; ++i)
                if (s[i] == '\\') ++i;
            out.back() += s.substr(from, i - from + 1);
            continue;
        }
        if (c == '(' || c == '{' || c == '[') ++depth;
        if (c == ')' || c == '}' || c == ']') --depth;
        if (c == ',' && depth == 0) {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    for (auto& a : out) {
        const auto b = a.find_first_not_of(" \n\t");
        a = b == std::string::npos ? std::string() : a.substr(b, a.find_last_not_of(" \n\t") - b + 1);
    }
    return out;
}

// The string literals of a text, joined.
std::string literalok(const std::string& s) {
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    std::string out;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), literal); it != std::sregex_iterator(); ++it)
        out += (*it)[1].str() + " ";
    return out;
}

// The texts of the constants (k...) a call names, from their definitions in any source.
std::string konstansok(const std::string& call, const std::vector<Forras>& all) {
    static const std::regex nev(R"(\bk[A-Z][A-Za-z0-9_]*)");
    std::string out;
    for (auto it = std::sregex_iterator(call.begin(), call.end(), nev); it != std::sregex_iterator(); ++it) {
        const std::regex def("\\b" + it->str() + R"(\b(\[\])?\s*=\s*)");
        for (const Forras& f : all) {
            std::smatch m;
            if (!std::regex_search(f.text, m, def)) continue;
            // The definition's initializer, to its semicolon.
            const size_t from = size_t(m.position(0) + m.length(0));
            size_t to = from;
            for (int depth = 0; to < f.text.size(); ++to) {
                const char c = f.text[to];
                if (c == '"') {
                    for (++to; to < f.text.size() && f.text[to] != '"'; ++to)
                        if (f.text[to] == '\\') ++to;
                    continue;
                }
                if (c == '{' || c == '(') ++depth;
                if (c == '}' || c == ')') --depth;
                if (c == ';' && depth <= 0) break;
            }
            out += literalok(f.text.substr(from, to - from));
        }
    }
    return out;
}

struct Kerdes {
    std::string hol;      // file:line
    std::string szoveg;   // what the call says, lower case
    std::string alap;     // the default argument as written
    bool ask = false;
    std::vector<std::string> gombok;  // ask: the buttons' captions
};

std::vector<Kerdes> kerdesek(const fs::path& top) {
    const std::vector<Forras> all = forrasok(top);
    static const std::regex hivas(R"((\.|->)\s*(question|ask)\s*\()");
    std::vector<Kerdes> out;
    for (const Forras& f : all) {
        for (auto it = std::sregex_iterator(f.text.begin(), f.text.end(), hivas); it != std::sregex_iterator(); ++it) {
            const size_t open = size_t(it->position(0) + it->length(0) - 1);
            const size_t close = closing(f.text, open);
            if (close == std::string::npos) continue;
            const std::string belso = f.text.substr(open + 1, close - open - 1);
            const std::vector<std::string> args = argumentumok(belso);
            Kerdes k;
            k.ask = (*it)[2] == "ask";
            if (k.ask ? args.size() < 6 : args.size() < 4) continue;  // a forwarding or another call
            const size_t line = size_t(std::count(f.text.begin(), f.text.begin() + long(open), '\n')) + 1;
            k.hol = fs::relative(f.path, top).generic_string() + ":" + std::to_string(line);
            k.szoveg = kisbetus(belso + " " + literalok(belso) + " " + konstansok(belso, all));
            if (k.ask) {
                k.alap = args[args.size() - 2];
                const std::string gombok = args[args.size() - 3];
                static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
                for (auto g = std::sregex_iterator(gombok.begin(), gombok.end(), literal); g != std::sregex_iterator(); ++g)
                    k.gombok.push_back((*g)[1].str());
            } else {
                k.alap = args.back();
            }
            out.push_back(k);
        }
    }
    return out;
}

bool rombolo(const std::string& szoveg) {
    for (const char* w : kRombolo)
        if (szoveg.find(w) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(Questions, AQuestionThatDestroysDataDefaultsToTheSafeAnswer) {
    const fs::path top = LEDVORA_SOURCE_DIR;
    std::string hibak;
    int rombolok = 0;
    for (const Kerdes& k : kerdesek(top)) {
        if (!rombolo(k.szoveg)) continue;
        ++rombolok;
        if (!k.ask) {
            if (k.alap != "false") hibak += "\n" + k.hol + ": default " + k.alap;
            continue;
        }
        const bool szam = !k.alap.empty() && std::all_of(k.alap.begin(), k.alap.end(), ::isdigit);
        if (!szam) {
            hibak += "\n" + k.hol + ": a default button not written as its index (" + k.alap + ")";
            continue;
        }
        const size_t i = size_t(std::stoi(k.alap));
        std::string gomb = i < k.gombok.size() ? k.gombok[i] : "";
        gomb.erase(std::remove(gomb.begin(), gomb.end(), '&'), gomb.end());
        if (gomb == "Igen") hibak += "\n" + k.hol + ": default button \"" + gomb + "\"";
    }
    EXPECT_GT(rombolok, 0) << "the walk found no question";
    EXPECT_TRUE(hibak.empty()) << "questions that destroy data with a destroying default:" << hibak;
}

// The walk itself: the questions it must see as destroying, and one it must not.
TEST(Questions, TheWalkReadsTheWordsOfACall) {
    EXPECT_TRUE(rombolo(kisbetus("A bemásolás befejeződött! Felülírhatóak a jelenlegi adatok a visszamásolt adatokkal?")));
    EXPECT_TRUE(rombolo(kisbetus("Töröljem a kilépett emberek adatait?")));
    EXPECT_TRUE(rombolo(kisbetus("\"Törlés\", \"Biztos benne?\"")));
    EXPECT_FALSE(rombolo(kisbetus("Két példányban nyomtassuk?")));
    EXPECT_EQ(argumentumok("Ikon::Kerdes, \"a, b\", f(x, y), true"),
              (std::vector<std::string>{"Ikon::Kerdes", "\"a, b\"", "f(x, y)", "true"}));
}
