#pragma once
// A data folder with the shipped master tables and a company-year folder (ABCD2014 unless told) built by the
// schema pass, for the register's tests; erased afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "payrollcore/codes/tests/torzsmappa.h"
#include "platform/table/cursor.h"
#include "platform/table/table.h"
#include "shell/bovito.h"
#include "shell/filedialog.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/shipped.h"
#include "shell/torzs.h"

namespace vexo::payroll::test {

namespace fs = std::filesystem;

struct Konyvek : TorzsMappa {
    shell::ScriptedFileDialog fajlok;

    // The books of `ev` ("2014" unless told), in the folder ABCD<ev>.
    explicit Konyvek(const std::string& name, const std::string& ev = "2014")
        : TorzsMappa("alk_" + name,
                     {"struct", "structt", "nyp", "nypjck", "nypjbk", "nypjvk08", "alkmin08", "berstat", "szakedv14",
                      "szakedv13", "berbea14", "berbea13", "kieso09", "1308jovt", "jogcim2ebf", "berbea12", "berbea11",
                      "1108jovt", "xx08jovt", "allamp2", "allampolg", "feor", /* 2010 */ "berbea10"}) {
        fs::create_directories(dir / ("ABCD" + ev));
        shell::SchemaPass year;
        year.target = dir / ("ABCD" + ev);
        year.dictionary = dir / "struct.dbf";
        year.template_folder = dir;
        EXPECT_TRUE(shell::schema_pass(year).ok());
        g.set_year(years::evszam(ev));
        g.ktar = "ABCD" + ev;
    }

    shell::TorzsKornyezet env(shell::Prompter* p = nullptr) {
        return shell::TorzsKornyezet{g, p ? *p : prompter, dir, &fajlok, fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports",
                                     {}, nullptr};
    }
    std::string path(const std::string& rel) const { return (dir / rel).string(); }
};

// A value the user put into a field's control: written through its source, so its rules run.
inline void typed(shell::Torzs& t, const char* mezo, Value v) {
    auto s = t.forras(mezo);
    ASSERT_TRUE(s.ok()) << mezo;
    ASSERT_TRUE((*s)->set(v).ok()) << mezo;
}

// An employee saved without a tax identifier: the save asks about it ("Nem adott meg
// adóazonosítót!"), and the test's user answers Yes.
inline void yes_without_tax_id(shell::Torzs& t) {
    if (auto* p = dynamic_cast<shell::ScriptedPrompter*>(&t.prompter())) p->answers.push_front(true);
}

// Adds an employee through the register (the tax identifier left out); its sorsz.
inline int64_t felvesz(shell::Torzs& t, const char* vezetek, const char* kereszt) {
    EXPECT_TRUE(t.uj_tetel().ok());
    typed(t, "nev_v", Value(std::string(vezetek)));
    typed(t, "nev_k", Value(std::string(kereszt)));
    yes_without_tax_id(t);
    EXPECT_EQ(t.mentes().kimenet, shell::Torzs::Kimenet::Mentve);
    return t.get("sorsz").as_decimal().to_int64().value_or(-1);
}

}  // namespace vexo::payroll::test
