#pragma once
// A data folder for the monthly declaration's tests: the shipped dictionary and figures, a client,
// and a company-year folder with one employee and the March payroll, in a workspace as the
// payroll month or the month list hands it over.
#include <gtest/gtest.h>

#include <set>

#include <array>

#include "fixture.h"
#include "shell/workspace.h"
#include "taxforms/beraszol08.h"
#include "taxforms/bev1408.h"

namespace vexo::taxforms::test {

inline void szallitott(const Mappa& m, const char* nev) {
    auto t = shell::load_shipped_table(source_dir() / "data" / "tables" / (std::string(nev) + ".txt"));
    ASSERT_TRUE(t.ok()) << t.error().message;
    ASSERT_TRUE(shell::write_shipped_table(*t, m.dir / t->file, CodePage::Cp1250).ok());
}

// The shipped dictionary with an identifier of our own on every row of a year's declaration (the
// shipped one carries none): "K" and the field's name, "[1]" on the repeatable sheets of pages 6-9.
inline void kodolt_bevstr(const Mappa& m, const std::string& kod = "1408M") {
    auto t = shell::load_shipped_table(source_dir() / "data" / "tables" / "bevstr.txt");
    ASSERT_TRUE(t.ok()) << t.error().message;
    const int tip = t->field_index("bevtip"), nev = t->field_index("field_name"), old = t->field_index("oldal"),
              abev = t->field_index("abev");
    // A code names one box: a field name a later table of the form repeats (2010's casual-work
    // rows) takes another code ("K2f0738aa"), the column holding twelve characters.
    std::set<std::string> volt;
    for (auto& row : t->rows) {
        const std::string n = row[size_t(nev)].text(), o = row[size_t(old)].text();
        if (row[size_t(tip)].text().rfind(kod, 0) != 0 || n == "fsorszam" || n == "ho") continue;
        const bool ism = o == "6" || o == "7" || o == "8" || o == "9";
        const std::string elotag = volt.insert(n).second ? "K" : "K2";
        row[size_t(abev)] = Value(elotag + n + (ism ? "[1]" : ""));
    }
    ASSERT_TRUE(shell::write_shipped_table(*t, m.dir / "bevstr.dbf", CodePage::Cp1250).ok());
}

// The records of a table (-1 when it cannot be read).
inline int rekordok_szama(const fs::path& fajl) {
    auto c = table::Cursor::open(fajl.string(), table::OpenMode::ReadOnly);
    if (!c.ok()) return -1;
    int n = 0;
    if (!c->go_top().ok()) return -1;
    for (; !c->eof(); (void)c->skip()) ++n;
    return n;
}

struct Konyv {
    Mappa m{"adat"};
    fs::path ktar;
    shell::Globals g = [] {
        shell::Globals x;
        x.kev = "2014";
        x.aktazon = "ABC";
        return x;
    }();
    shell::Workspace ws{g};  // the client in force is the books' (ABC)
    Konyv() {
        m.szallitott_bevstr();
        szallitott(m, "berbea14");
        szallitott(m, "berszabaly");
        ktar = m.dir / "ABC2014";
        m.tabla("@table vallalk.dbf\n@fields azonosito C(10) | nev C(60) | adoszam C(13) | adoazon C(10) | nev_v C(30) | "
                "nev_k C(30) | nev_t C(10)\nABC | Alfa & Béta Kft. | 12345678-2-42 |  |  |  | \n");
        m.tabla("@table alkalm.dbf\n@fields sorsz N(6,0) | nev C(30) | adoazon C(10) | jogvssz C(3) | alkmin C(2) | "
                "hetiora N(4,1) | belepdat D | kilepdat D | nykod2013 C(2) | feor08 C(6) | feor C(6) | tarsasvall L | "
                "nev_t C(10) | nev_v C(30) | nev_k C(30) | tajszam C(9) | szulhely C(30) | szulido D | neme N(1,0)\n"
                "7 | Kiss Anna | 8123456789 | 001 | 20 | 40 | 2013-01-01 |  | 0 | 4112 |  | F |  | Kiss | Anna | "
                "123456788 | Szeged | 1980-05-17 | 2\n",
                "ABC2014");
        m.tabla("@table ber10.dbf\n@fields sorsz N(6,0) | ho N(2,0) | jelenlet C(31) | anyugjar N(12,0) | "
                "atbnyj N(12,0) | szocado N(12,0) | euszj N(12,0) | mnykod C(4)\n7 | 3 | " +
                std::string(31, 'M') + " | 200000 | 200000 | 54000 | 0 | 0000\n",
                "ABC2014");
        m.tabla("@table berjov.dbf\n@fields sorsz N(6,0) | ho N(2,0) | jc01 C(2) | jov01 N(12,0)\n7 | 3 | 01 | 200000\n", "ABC2014");
        // The payroll month and the employee with every column the program's tables have.
        m.oszlopok("ABC2014/ber10.dbf", "BER10.DBF");
        m.oszlopok("ABC2014/alkalm.dbf", "ALKALM.DBF");
        m.tabla("@table jogcim2.dbf\n@fields jckod C(2) | jovtip08 C(3)\n01 | 360\n");
        for (auto [alias, file] : {std::pair<const char*, std::string>{"alkalm", "ABC2014/alkalm.dbf"},
                                   {"ber", "ABC2014/ber10.dbf"}, {"berjov", "ABC2014/berjov.dbf"},
                                   {"jogcim", "jogcim2.dbf"}, {"vallalk", "vallalk.dbf"}}) {
            table::Cursor& c = ws.own(alias, m.open(file));
            EXPECT_TRUE(c.go_top().ok());
        }
    }
    Szabaly08 sz() {
        auto s = szabaly08_betolt(ev1408(), m.dir);
        EXPECT_TRUE(s.ok()) << (s.ok() ? "" : s.error().message);
        return s.ok() ? *s : Szabaly08{};
    }
    // The month list of these books.
    Result<std::unique_ptr<Lista08>> lista(shell::Prompter& p) { return Lista08::nyit(ev1408(), m.dir, ktar, g, p); }
    // The records of the three declaration tables.
    std::array<int, 3> harom() {
        return {rekordok("1408m.dbf"), rekordok("1408m2.dbf"), rekordok("1408m3.dbf")};
    }
    int rekordok(const char* fajl) { return rekordok_szama(ktar / fajl); }
};


}  // namespace vexo::taxforms::test
