#pragma once
// The books of 2009 for the month form's tests: the shipped settings and brackets of the year,
// the settings the shipped table leaves blank (no source was found for them) filled with the
// tests' own values, the tests' own family allowances and the shipped calendar.

#include <fstream>

#include "fixture.h"

namespace vexo::payroll::test {

// The 2009 tables of the data folder: the shipped settings and brackets, the settings left
// blank filled with the tests' values, the tests' family allowances and the shipped calendar.
inline void tables_2009(Books& b, bool fill = true) {
    for (const char* name : {"berbea09", "szjas09", "szjas0907", "napt2009"}) Books::ship(b.dir, name);
    {
        const fs::path src = b.dir / "csalk09.txt";
        std::ofstream(src) << "@table csalk09.dbf\n@seed\n@fields gysz N(10,0) | cskedv N(10,0)\n1 | 4000\n2 | 4000\n"
                              "3 | 10000\n";
        auto t = shell::load_shipped_table(src);
        ASSERT_TRUE(t.ok());
        ASSERT_TRUE(shell::write_shipped_table(*t, b.dir / t->file, CodePage::Cp1250).ok());
    }
    if (!fill) return;
    auto c = table::Cursor::open((b.dir / "berbea09.dbf").string());
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c->go_top().ok());
    for (const auto& [f, v] : std::initializer_list<std::pair<const char*, int>>{
             {"ehoszaz", 11}, {"kkbjarsz", 13}, {"magannyak", 0}, {"oehok", 14}})
        ASSERT_TRUE(c->set(f, Value(Decimal(v))).ok());
    ASSERT_TRUE(c->write_back().ok());
}

// An ordinary employee of 2009 (entered before the year, the banded tax) on 200 000 a month.
inline void employee09(Books& b, int n, const table::FieldValues& extra = {}) {
    table::FieldValues v = {{"szjamod", Value(D(2))}, {"alapber", Value(D(200000))},
                            {"belepdat", Value(*Date::from_ymd(2008, 1, 1))}, {"szjaalszaz", Value(D(100))}};
    for (const auto& [k, val] : extra) {
        std::erase_if(v, [&](const auto& kv) { return kv.first == k; });
        v.emplace_back(k, val);
    }
    b.employee(n, v);
}

struct Books09 : Books {
    explicit Books09(const std::string& name, bool fill = true) : Books(name, 2009) { tables_2009(*this, fill); }
};

// The books of 2008 or 2007: the year's shipped brackets and calendar; the settings and family
// allowances of those years are shipped incomplete or not at all (no source was found for the rest),
// so the tests' tables of 2009 stand in under the year's names.
inline void tables_0708(Books& b, int year) {
    tables_2009(b);
    const std::string yy = std::to_string(year % 100 + 100).substr(1);
    for (const char* t : {"berbea", "csalk"})
        fs::rename(b.dir / (std::string(t) + "09.dbf"), b.dir / (std::string(t) + yy + ".dbf"));
    Books::ship(b.dir, "szjas" + yy);
    Books::ship(b.dir, "napt" + std::to_string(year));
    auto c = table::Cursor::open((b.dir / ("berbea" + yy + ".dbf")).string());
    EXPECT_TRUE(c.ok() && c->go_top().ok());
    // 2007: the health-service percentage, the supplementary credit's maximum and limit.
    for (const auto& [f, v] : std::initializer_list<std::pair<const char*, int>>{
             {"euszolgjar", 9}, {"kaodjmax", 3000}, {"kajovfh", 1000000}})
        EXPECT_TRUE(c->set(f, Value(Decimal(v))).ok());
    EXPECT_TRUE(c->write_back().ok());
}

struct Books0708 : Books {
    Books0708(const std::string& name, int year) : Books(name, year) { tables_0708(*this, year); }
};

// 2010 January leavers: the tables of 2009 as above, and the dividend and rental rates the shipped
// settings leave blank, the tests' own (the leavers' form needs them, as the form of 2010 does).
inline void tables_2010_leavers(Books& b, bool fill = true) {
    tables_2009(b, fill);
    if (!fill) return;
    auto c = table::Cursor::open((b.dir / "berbea09.dbf").string());
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c->go_top().ok());
    for (const auto& [f, v] : std::initializer_list<std::pair<const char*, int>>{
             {"oak1", 10}, {"oak2", 25}, {"oeak1", 10}, {"oeak2", 25}, {"ingak", 35}, {"oehok", 14}})
        ASSERT_TRUE(c->set(f, Value(Decimal(v))).ok());
    ASSERT_TRUE(c->write_back().ok());
}

}  // namespace vexo::payroll::test
