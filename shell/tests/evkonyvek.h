#pragma once
// The books of one year for a test: a data folder with the shipped tables the test names and the
// books ABCD<year> built by the schema pass, made once per year and test process as a template
// and copied for each test; the copy is erased afterwards, the templates when the process ends.
//
//     struct Books : shell::testing::EvKonyvek {
//         explicit Books(const std::string& name, int year = 2014)
//             : EvKonyvek("berbev_" + name, year, template_folder(year)) {}
//         static const fs::path& template_folder(int year) {
//             return shell::testing::ev_sablon("berbev_template", year, {{"struct", "structt", "bevstr"}});
//         }
//     };

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/table/cursor.h"
#include "platform/table/table.h"
#include "shell/bovito.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/shipped.h"

namespace vexo::shell::testing {

inline std::filesystem::path shipped_dir() { return std::filesystem::path(LEDVORA_SOURCE_DIR) / "data" / "tables"; }

// A test's copy of a template: the client ABCD and its books of `year` chosen, short lock waits.
struct EvKonyvek {
    std::filesystem::path dir;
    Globals g;
    ScriptedPrompter prompter;
    int year;

    EvKonyvek(const std::string& name, int year_, const std::filesystem::path& sablon) : year(year_) {
        namespace fs = std::filesystem;
        dir = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::copy(sablon, dir, fs::copy_options::recursive);
        g.aktazon = "ABCD";
        g.set_year(year);
        g.ktar = folder();
        table::set_lock_wait_ms(50);
    }
    ~EvKonyvek() {
        table::set_lock_wait_ms(2000);
        std::filesystem::remove_all(dir);
    }
    EvKonyvek(const EvKonyvek&) = delete;

    std::string folder() const { return "ABCD" + std::to_string(year); }
    std::string table(const std::string& name) const { return (dir / folder() / (name + ".dbf")).string(); }

    // `v` with the fields of `extra` put over it (a field not in `v` added).
    static table::FieldValues merged(table::FieldValues v, const table::FieldValues& extra) {
        for (const auto& [k, val] : extra) {
            bool replaced = false;
            for (auto& [k2, v2] : v)
                if (k2 == k) {
                    v2 = val;
                    replaced = true;
                }
            if (!replaced) v.emplace_back(k, val);
        }
        return v;
    }

    // A shipped table written into `to` as the program installs it.
    static void ship(const std::filesystem::path& to, const std::string& name) {
        auto t = load_shipped_table(shipped_dir() / (name + ".txt"));
        ASSERT_TRUE(t.ok()) << name << ": " << t.error().message;
        auto st = write_shipped_table(*t, to / t->file, CodePage::Cp1250);
        ASSERT_TRUE(st.ok()) << st.error().message;
    }
};

// What a template holds: the shipped tables, a step on them before the master tables are built
// from the dictionary and one after.
struct EvSablon {
    std::vector<std::string> tablak;
    std::function<void(const std::filesystem::path&)> mester_elott = {}, mester_utan = {};
};

// The template folder `nev`<year> of the process, built the first time it is asked for.
inline const std::filesystem::path& ev_sablon(const std::string& nev, int year, const EvSablon& s) {
    namespace fs = std::filesystem;
    static std::map<std::pair<std::string, int>, fs::path> built;
    static struct Cleanup {
        std::map<std::pair<std::string, int>, fs::path>* m;
        ~Cleanup() {
            for (auto& [k, p] : *m) fs::remove_all(p);
        }
    } cleanup{&built};
    auto it = built.find({nev, year});
    if (it != built.end()) return it->second;
    const fs::path t = fs::temp_directory_path() / (nev + std::to_string(year) + "_" + std::to_string(::getpid()));
    fs::remove_all(t);
    fs::create_directories(t / ("ABCD" + std::to_string(year)));
    for (const std::string& name : s.tablak) EvKonyvek::ship(t, name);
    if (s.mester_elott) s.mester_elott(t);
    SchemaPass master;
    master.target = t;
    master.dictionary = t / "structt.dbf";
    master.master = true;
    EXPECT_TRUE(schema_pass(master).ok());
    if (s.mester_utan) s.mester_utan(t);
    SchemaPass books;
    books.target = t / ("ABCD" + std::to_string(year));
    books.dictionary = t / "struct.dbf";
    books.template_folder = t;
    auto st = schema_pass(books);
    EXPECT_TRUE(st.ok()) << (st.ok() ? "" : st.error().message);
    return built.emplace(std::pair{nev, year}, t).first->second;
}

}  // namespace vexo::shell::testing
