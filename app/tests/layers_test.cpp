// The folders are layers and the libraries inside them sub-layers, as the CMakeLists.txt files
// declare them:
// - the top CMakeLists.txt adds the folders lowest first, and a folder's code (its tests too)
//   includes only its own folder and the folders added before it; the zip tool stands apart: zip/
//   uses platform/core alone, and nothing outside zip/ uses zip/;
// - a library links only libraries of its own folder or of a folder below it, and only libraries
//   defined before it (so the libraries of one folder are layers too, in the order the folder adds
//   them, and no two depend on each other);
// - every file includes only headers of the folders of its target's sources and of the targets
//   that target links (directly or through their usage requirements), as CMake resolved them
//   (cmake/targets.cmake writes them into the build tree); a test may include the test helpers of
//   a folder whose library it links, and a header that no target holds counts as part of each
//   file that includes it.
// A new include or link that reaches up a layer, or past the libraries its target links, fails
// here, naming the file and the line.

#include <gtest/gtest.h>

#include "app/tests/forras.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using app_tests::read_all;

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep))
        if (!part.empty()) out.push_back(part);
    return out;
}

bool is_code(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".c";
}

std::string top_folder(const std::string& path) { return path.substr(0, path.find('/')); }

std::string folder_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The tool that is no layer of the desktop program's stack, and the one folder it may use.
const std::string kZip = "zip";
const std::string kZipMayUse = "platform/core";

bool in_folder(const std::string& path, const std::string& folder) {
    return path == folder || path.rfind(folder + "/", 0) == 0;
}

// The code folders in the order the top CMakeLists.txt adds them, the zip tool left out.
std::vector<std::string> folder_order(const fs::path& top) {
    const std::string text = read_all(top / "CMakeLists.txt");
    std::vector<std::string> out;
    static const std::regex word(R"(add_subdirectory\((\w+)\)|foreach\(sub ([\w ]+)\))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it) {
        if ((*it)[1].matched) {
            out.push_back((*it)[1]);
        } else {
            std::istringstream names((*it)[2].str());
            for (std::string n; names >> n;)
                if (n != "sub") out.push_back(n);
        }
    }
    out.erase(std::remove(out.begin(), out.end(), kZip), out.end());
    return out;
}

struct Include {
    int line;
    std::string name;  // as written between the quotes
};

std::vector<Include> includes_of(const fs::path& file) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> out;
    std::ifstream in(file);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
        std::smatch m;
        if (std::regex_search(line, m, include)) out.push_back({n, m[1]});
    }
    return out;
}

TEST(Layers, NoFolderIncludesOneAddedAfterIt) {
    const fs::path top = LEDVORA_SOURCE_DIR;
    const std::vector<std::string> order = folder_order(top);
    ASSERT_GE(order.size(), 10u) << "the top CMakeLists.txt names too few folders";
    std::map<std::string, size_t> rank;
    for (size_t i = 0; i < order.size(); ++i) rank[order[i]] = i;
    EXPECT_LT(rank.at("platform"), rank.at("shell"));
    EXPECT_LT(rank.at("payrollcore"), rank.at("taxforms"));
    EXPECT_LT(rank.at("taxforms"), rank.at("payroll"));

    std::vector<std::string> folders = order;
    folders.push_back(kZip);
    std::vector<std::string> faults;
    for (const std::string& folder : folders) {
        if (!fs::is_directory(top / folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(top / folder)) {
            if (!e.is_regular_file() || !is_code(e.path())) continue;
            const std::string file = fs::relative(e.path(), top).string();
            for (const Include& inc : includes_of(e.path())) {
                const std::string to = top_folder(inc.name);
                const std::string where = file + ":" + std::to_string(inc.line) + " includes " + inc.name;
                if (inc.name.find('/') == std::string::npos) continue;  // beside the file
                if (folder == kZip) {
                    if (to != kZip && !in_folder(inc.name, kZipMayUse) && rank.count(to))
                        faults.push_back(where + ": the zip tool uses " + kZipMayUse + "/ alone");
                } else if (to == kZip) {
                    faults.push_back(where + ": nothing outside " + kZip + "/ uses the zip tool");
                } else if (auto r = rank.find(to); r != rank.end() && r->second > rank.at(folder)) {
                    faults.push_back(where + ", a layer above " + folder + "/");
                }
            }
        }
    }
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

// The targets as CMake resolved them (cmake/targets.cmake), in the order they are defined.
struct Target {
    std::string name, type, folder;
    std::vector<std::string> files, links, usage;
    bool library() const { return type.find("LIBRARY") != std::string::npos; }
};

bool is_tests_folder(const std::string& folder) {
    return folder.size() > 6 && folder.compare(folder.size() - 6, 6, "/tests") == 0;
}

class Targets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path list = fs::path(LEDVORA_BINARY_DIR) / "ledvora_targets.txt";
        std::ifstream in(list);
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> f;
            std::string part;
            std::istringstream fields(line);
            while (std::getline(fields, part, '\t')) f.push_back(part);
            f.resize(6);
            targets_.push_back({f[0], f[1], f[2], split(f[3], ';'), split(f[4], ';'), split(f[5], ';')});
        }
        for (size_t i = 0; i < targets_.size(); ++i) index_[targets_[i].name] = i;
    }

    static const Target* find(const std::string& name) {
        auto it = index_.find(name);
        return it == index_.end() ? nullptr : &targets_[it->second];
    }

    void SetUp() override {
        // The listing is written by every configure; a build tree without it is older than the test.
        ASSERT_NE(find("ledvora_core"), nullptr) << "no target list in " << LEDVORA_BINARY_DIR;
        ASSERT_NE(find("zorvzip_core"), nullptr);
        ASSERT_NE(find("ledvora_payroll_month"), nullptr);
        ASSERT_FALSE(find("ledvora_payroll_month")->links.empty());
    }

    // The target itself, what it links, and what those give their users, over and over.
    static std::set<std::string> reach(const Target& t) {
        std::set<std::string> out{t.name};
        std::function<void(const std::string&)> add = [&](const std::string& name) {
            if (!out.insert(name).second) return;
            if (const Target* d = find(name))
                for (const auto& u : d->usage) add(u);
        };
        for (const auto& l : t.links) add(l);
        return out;
    }

    static std::set<std::string> folders_of(const Target& t) {
        std::set<std::string> out;
        for (const auto& f : t.files) out.insert(folder_of(f));
        return out;
    }

    static std::vector<Target> targets_;
    static std::map<std::string, size_t> index_;
};
std::vector<Target> Targets::targets_;
std::map<std::string, size_t> Targets::index_;

TEST_F(Targets, LibrariesLinkOnlyDownwards) {
    const std::vector<std::string> order = folder_order(LEDVORA_SOURCE_DIR);
    std::map<std::string, size_t> rank;
    for (size_t i = 0; i < order.size(); ++i) rank[order[i]] = i;
    std::vector<std::string> faults;
    for (size_t i = 0; i < targets_.size(); ++i) {
        const Target& t = targets_[i];
        const std::string from = top_folder(t.folder);
        for (const std::string& l : t.links) {
            const Target& d = targets_[index_.at(l)];
            const std::string to = top_folder(d.folder);
            const std::string link = t.name + " (" + t.folder + "/) links " + d.name + " (" + d.folder + "/)";
            if ((from == kZip) != (to == kZip) && !(from == kZip && d.folder == kZipMayUse))
                faults.push_back(link + ": the zip tool and the desktop program share only " + kZipMayUse + "/");
            else if (rank.count(from) && rank.count(to) && rank.at(to) > rank.at(from))
                faults.push_back(link + ", a folder above its own");
            if (t.library() && index_.at(l) > i) faults.push_back(link + ", a library defined after it");
        }
    }
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

TEST_F(Targets, TheZipToolUsesThePlatformCoreAlone) {
    std::set<std::string> zip_targets;
    for (const Target& t : targets_)
        if (top_folder(t.folder) == kZip) zip_targets.insert(t.name);
    ASSERT_TRUE(zip_targets.count("zorvzip_core"));
    for (const Target& t : targets_) {
        for (const std::string& r : reach(t)) {
            const Target* d = find(r);
            if (!d) continue;
            for (const std::string& folder : folders_of(*d)) {
                if (zip_targets.count(t.name))
                    EXPECT_TRUE(in_folder(folder, kZip) || folder == kZipMayUse)
                        << t.name << " reaches " << folder << "/ through " << d->name;
                else
                    EXPECT_FALSE(in_folder(folder, kZip)) << t.name << " reaches the zip tool through " << d->name;
            }
        }
    }
}

TEST_F(Targets, EveryIncludeIsOfATargetItLinks) {
    const fs::path top = LEDVORA_SOURCE_DIR;
    // Who holds a file: the targets that list it; else those with a file listed in its folder
    // (the tests' helpers, the zip tool's headers); else nobody.
    std::map<std::string, std::set<std::string>> listed, in_folder_of;
    for (const Target& t : targets_)
        for (const auto& f : t.files) {
            listed[f].insert(t.name);
            in_folder_of[folder_of(f)].insert(t.name);
        }
    auto holders = [&](const std::string& file) -> std::set<std::string> {
        if (auto it = listed.find(file); it != listed.end()) return it->second;
        if (auto it = in_folder_of.find(folder_of(file)); it != in_folder_of.end()) return it->second;
        return {};
    };
    auto resolve = [&](const std::string& from, const std::string& name) -> std::optional<std::string> {
        for (const fs::path& p : {top / folder_of(from) / name, top / name})
            if (fs::is_regular_file(p)) return fs::relative(fs::weakly_canonical(p), top).generic_string();
        return std::nullopt;  // a system or generated header
    };

    std::set<std::string> faults;
    size_t checked = 0;
    for (const Target& t : targets_) {
        const std::set<std::string> reached = reach(t);
        const std::set<std::string> own = folders_of(t);
        const bool test = std::any_of(own.begin(), own.end(), is_tests_folder);
        // The folders of the target's sources and of the targets it reaches (the zip tool
        // compiles a file of platform/core, so it may use that folder's headers).
        std::set<std::string> usable;
        for (const auto& r : reached)
            if (const Target* d = find(r)) usable.merge(folders_of(*d));
        auto allowed = [&](const std::string& h) {
            const std::string folder = folder_of(h);
            if (usable.count(folder)) return true;
            // A test may use the helpers of the tests of a folder whose library it links.
            return test && is_tests_folder(folder) && usable.count(folder.substr(0, folder.size() - 6));
        };
        std::set<std::string> seen;
        std::function<void(const std::string&, const std::string&)> check = [&](const std::string& file,
                                                                                const std::string& via) {
            if (!seen.insert(file).second) return;
            for (const Include& inc : includes_of(top / file)) {
                const auto h = resolve(file, inc.name);
                if (!h) continue;
                ++checked;
                const std::set<std::string> by = holders(*h);
                if (by.empty()) {
                    // A header no target holds is checked as part of the file that includes it.
                    check(*h, via.empty() ? file : via);
                    continue;
                }
                if (allowed(*h)) continue;
                std::string names;
                for (const auto& b : by) names += (names.empty() ? "" : ", ") + b;
                faults.insert(file + ":" + std::to_string(inc.line) + " includes " + *h + " of " + names + ", which " +
                              t.name + " does not link" + (via.empty() ? "" : " (through " + via + ")"));
            }
        };
        // The target's files, and the files of its folders that no target lists.
        std::set<std::string> files(t.files.begin(), t.files.end());
        for (const std::string& folder : own) {
            if (!fs::is_directory(top / folder)) continue;
            for (const auto& e : fs::directory_iterator(top / folder)) {
                const std::string f = fs::relative(e.path(), top).generic_string();
                if (e.is_regular_file() && is_code(e.path()) && !listed.count(f)) files.insert(f);
            }
        }
        for (const std::string& f : files)
            if (is_code(f)) check(f, "");
    }
    EXPECT_GT(checked, 1000u) << "the includes were not found";
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

// The payroll core's computation, settings and yearly summary are plain values in, plain values
// out: their libraries reach neither the table engine nor Qt (no library they reach, their own
// included, has a source that includes a Qt header, and their CMakeLists.txt link no Qt), and no
// source of theirs includes the table engine. Their reading from the tables is payrollcore/loader/.
TEST_F(Targets, ThePayrollCoreComputesWithoutTablesOrQt) {
    const fs::path top = LEDVORA_SOURCE_DIR;
    const std::vector<std::string> pure = {"payrollcore/computation", "payrollcore/settings", "payrollcore/osszesit"};
    static const std::regex qt(R"(^\s*#\s*include\s*<Q)");
    auto includes_qt = [&](const std::string& file) {
        std::ifstream in(top / file);
        for (std::string line; std::getline(in, line);)
            if (std::regex_search(line, qt)) return true;
        return false;
    };
    size_t libraries = 0;
    for (const Target& t : targets_) {
        if (!t.library() || std::find(pure.begin(), pure.end(), t.folder) == pure.end()) continue;
        ++libraries;
        EXPECT_EQ(read_all(top / t.folder / "CMakeLists.txt").find("Qt6::"), std::string::npos)
            << t.folder << "/CMakeLists.txt links Qt";
        for (const std::string& r : reach(t)) {
            EXPECT_NE(r, "ledvora_table") << t.name << " reaches the table engine";
            const Target* d = find(r);
            if (!d) continue;
            for (const std::string& f : d->files)
                if (is_code(f)) {
                    EXPECT_FALSE(includes_qt(f)) << t.name << " reaches " << f << ", which includes Qt";
                }
        }
        for (const std::string& f : t.files)
            for (const Include& inc : includes_of(top / f))
                EXPECT_FALSE(in_folder(folder_of(inc.name), "platform/table"))
                    << f << ":" << inc.line << " includes " << inc.name;
    }
    EXPECT_EQ(libraries, pure.size()) << "a library of the pure payroll core was not found";
}

// No form in the payroll core: no file under payrollcore/ (its tests too) includes a Qt header,
// a window of the shell (`shell/..._view.h`) or the form registry, nor adds a form to a registry;
// the payroll's forms and their registration are payroll/'s (the registers payroll/registers/).
TEST(Layers, NoFormInThePayrollCore) {
    const fs::path top = LEDVORA_SOURCE_DIR;
    static const std::regex qt(R"(^\s*#\s*include\s*<Q)");
    static const std::regex adds(R"(\b(registry|forms\(\))\s*(\.|->)\s*add(_in_workspace)?\s*\()");
    std::vector<std::string> faults;
    size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(top / "payrollcore")) {
        if (!e.is_regular_file() || !is_code(e.path())) continue;
        ++files;
        const std::string file = fs::relative(e.path(), top).generic_string();
        std::ifstream in(e.path());
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            ++n;
            const std::string where = file + ":" + std::to_string(n);
            if (std::regex_search(line, qt)) faults.push_back(where + " includes Qt");
            if (std::regex_search(line, adds)) faults.push_back(where + " registers a form");
        }
        for (const Include& inc : includes_of(e.path()))
            if (inc.name == "shell/formregistry.h" ||
                (in_folder(inc.name, "shell") && inc.name.size() > 7 &&
                 inc.name.compare(inc.name.size() - 7, 7, "_view.h") == 0))
                faults.push_back(file + ":" + std::to_string(inc.line) + " includes " + inc.name);
    }
    EXPECT_GT(files, 50u) << "the payroll core's files were not found";
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

}  // namespace
