#pragma once
// A data folder of this test process for the payroll registers' tests: the shipped tables it is
// given, the master tables the schema pass makes of them and the pay titles refreshed as the
// program refreshes them, with the globals and a scripted prompter; a lock waits 50 ms while it
// stands; erased afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "payrollcore/codes/jogcim.h"
#include "platform/table/table.h"
#include "shell/bovito.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/shipped.h"

namespace vexo::payroll::test {

struct TorzsMappa {
    std::filesystem::path dir;
    shell::Globals g;
    shell::ScriptedPrompter prompter;

    TorzsMappa(const std::string& name, std::initializer_list<const char*> tablak) {
        namespace fs = std::filesystem;
        dir = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* t : tablak) ship(t);
        shell::SchemaPass master;
        master.target = dir;
        master.dictionary = dir / "structt.dbf";
        master.master = true;
        EXPECT_TRUE(shell::schema_pass(master).ok());
        EXPECT_TRUE(jogcim_frissites(dir).ok());
        table::set_lock_wait_ms(50);
    }
    ~TorzsMappa() {
        table::set_lock_wait_ms(2000);
        std::filesystem::remove_all(dir);
    }
    TorzsMappa(const TorzsMappa&) = delete;

    // Writes a shipped table (data/tables/<name>.txt) into the folder.
    void ship(const std::string& name) {
        auto t = shell::load_shipped_table(std::filesystem::path(LEDVORA_SOURCE_DIR) / "data" / "tables" / (name + ".txt"));
        ASSERT_TRUE(t.ok()) << name << ": " << t.error().message;
        auto st = shell::write_shipped_table(*t, dir / t->file, CodePage::Cp1250);
        ASSERT_TRUE(st.ok()) << st.error().message;
    }
};

}  // namespace vexo::payroll::test
