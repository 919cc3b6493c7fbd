#pragma once
// Books of 2014 built as the program builds them (shipped tables, schema dictionary), copied for
// every test and made the current folder; helpers add cars and months.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/table/cursor.h"
#include "platform/table/table.h"
#include "platform/table/tests/table_test_util.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/tests/konyvsablon.h"

namespace vexo::benefits::cars::testing {

namespace fs = std::filesystem;

using table::test::must;

inline Date nap(const char* s) { return *Date::parse(s); }
inline Value D(long long n) { return Value(Decimal(n)); }

class Konyvek : public ::testing::Test {
protected:
    void SetUp() override {
        table::set_lock_wait_ms(100);
        char tmpl[] = "/tmp/ledvora-cegauto-XXXXXX";
        dir = ::mkdtemp(tmpl);
        fs::copy(shell::testing::konyv_sablon(), dir, fs::copy_options::recursive);
        old = fs::current_path();
        fs::current_path(dir);
        g.aktazon = "TESZ";
        g.set_year(2014);
        g.set_company_year("TESZ", 2014);
    }
    void TearDown() override {
        table::set_lock_wait_ms(500);
        fs::current_path(old);
        fs::remove_all(dir);
    }
    fs::path konyvek() const { return dir / g.ktar; }
    std::string tabla(const char* t) const { return (konyvek() / t).string(); }

    void auto_(const std::string& rsz, const char* beszdat, table::FieldValues mezok = {}) {
        auto c = must(table::Cursor::open(tabla("catorzs.dbf")));
        mezok.insert(mezok.begin(), {{"rendszam", Value(rsz)}, {"nev", Value("Autó " + rsz)}, {"beszertek", D(3000000)}});
        if (beszdat) mezok.emplace_back("beszdat", Value(nap(beszdat)));
        must(c.append(mezok));
    }
    void honap(const std::string& rsz, int ho, long long szja = 0) {
        auto c = must(table::Cursor::open(tabla("caber.dbf")));
        must(c.append({{"rendszam", Value(rsz)}, {"ho", D(ho)}, {"szja", D(szja)}}));
    }
    int honapok(const std::string& rsz) {
        auto c = must(table::Cursor::open(tabla("caber.dbf"), table::OpenMode::ReadOnly));
        int n = 0;
        must(c.go_top());
        while (!c.eof()) {
            auto v = must(c.get("rendszam"));
            if (v.text().rfind(rsz, 0) == 0) ++n;
            must(c.skip());
        }
        return n;
    }

    fs::path dir, old;
    shell::Globals g;
    shell::ScriptedPrompter p;
};

}  // namespace vexo::benefits::cars::testing
