#pragma once
// Books for the tests of the maintenance forms: a data folder as a new installation has it
// (fixture.h), clients in its client table, and company-year folders built by the schema
// builder as start-up builds them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fixture.h"
#include "masterdata/bovito.h"
#include "platform/core/path.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "shell/bovito.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/startup.h"

namespace vexo::masterdata::testing {

inline const bool kQuickLocks = (table::set_lock_wait_ms(50), true);

// A client of the client table.
inline void ugyfel(const std::string& id, const std::string& nev, int konyvev, bool inaktiv = false) {
    add("vallalk.dbf", {{"azonosito", Value(id)}, {"nev", Value(nev)}, {"konyvev", Value(Decimal(konyvev))},
                        {"inaktiv", Value(inaktiv)}});
}

// The books of a client's year as the schema builder makes them (the current folder is the data
// folder), of the program version V22.10: built once per test program, copied for each use.
inline void konyv(const shell::Globals& g, const std::string& id, int year) {
    static const std::filesystem::path built = [] {
        std::filesystem::path dir = template_folder().parent_path() / "konyv";
        std::filesystem::create_directories(dir);
        shell::CompanyYearRun run;
        run.pass.target = dir;
        run.pass.dictionary = template_folder() / "struct.dbf";
        run.pass.template_folder = template_folder();
        run.ev = 2014;
        run.program_version = "V22.10";
        auto st = shell::bovito(run);
        EXPECT_TRUE(st.ok()) << st.error().message;
        return dir;
    }();
    ASSERT_EQ(g.aktprgver, "V22.10");
    std::string ktar = id + std::to_string(year);
    std::filesystem::create_directories(ktar);
    std::filesystem::copy(built, ktar, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// The shown records of a table: the values of one field, trimmed.
inline std::vector<std::string> values(const std::string& table, std::string_view field) {
    std::vector<std::string> out;
    auto c = table::Cursor::open(table, table::OpenMode::ReadOnly);
    EXPECT_TRUE(c.ok()) << table << ": " << (c.ok() ? "" : c.error().message);
    if (!c) return out;
    for (Status st = c->go_top(); st.ok() && !c->eof(); st = c->skip()) {
        auto v = c->get(field);
        if (!v) continue;
        if (v->is_text()) out.push_back(shell::text::trim(v->text()));
        else if (v->is_numeric()) out.push_back(v->as_decimal().to_string());
        else if (v->type() == ValueType::Logical) out.push_back(v->logical() ? "T" : "F");
        else if (v->type() == ValueType::Date) out.push_back(v->date().to_string());
        else out.push_back(v->debug_string());
    }
    return out;
}

inline std::vector<std::string> tag_names(const std::string& table) {
    std::vector<std::string> out;
    auto c = table::Cursor::open(table, table::OpenMode::ReadOnly);
    if (!c) return {"?" + c.error().message};
    for (auto& t : c->tags()) out.push_back(shell::text::lower_ascii(t.name));
    std::sort(out.begin(), out.end());
    return out;
}

inline bool work_folders_left() {
    for (auto& e : std::filesystem::directory_iterator("."))
        if (e.path().filename().string().rfind(swap::kWorkPrefix, 0) == 0) return true;
    return false;
}

// Globals of a client and year, the program of version V22.10.
inline void books_globals(shell::Globals& g, const std::string& id, int year, const std::string& nev = "Teszt Kft.") {
    g.aktprgver = "V22.10";
    g.aktazon = id;
    g.kicsoda = nev;
    g.set_year(year);
    g.set_company_year(id, g.ev);
}

}  // namespace vexo::masterdata::testing
