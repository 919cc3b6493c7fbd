#pragma once
// A data folder for the tests of the monthly declaration of any year: the shipped dictionary,
// the year's settings and the rule figures, a client, and a company-year folder with one employee
// (the columns every year's fill reads) and the March payroll, in a workspace as the payroll month
// or the month list hands it over.
#include <gtest/gtest.h>

#include "bev1408_fixture.h"
#include "taxforms/beraszol08.h"
#include "taxforms/bev08.h"

namespace vexo::taxforms::test {

struct Konyv08 {
    const Ev08& ev;
    Mappa m{"adat"};
    fs::path ktar;
    shell::Globals g;
    shell::Workspace ws{g};  // the client in force is the books' (ABC)
    explicit Konyv08(const Ev08& e) : ev(e) {
        g.set_year(ev.ev);
        g.aktazon = "ABC";
        m.szallitott_bevstr();
        if (!ev.beallitas.empty()) szallitott(m, ev.beallitas.substr(0, ev.beallitas.size() - 4).c_str());
        szallitott(m, "berszabaly");
        szallitott(m, "csalk12");
        ktar = m.dir / ("ABC" + g.kev);
        m.tabla("@table vallalk.dbf\n@fields azonosito C(10) | nev C(60) | adoszam C(13) | adoazon C(10) | nev_v C(30) | "
                "nev_k C(30) | nev_t C(10)\nABC | Alfa & Béta Kft. | 12345678-2-42 |  |  |  | \n");
        m.tabla("@table alkalm.dbf\n@fields sorsz N(6,0) | nev C(30) | adoazon C(10) | jogvssz C(3) | alkmin C(2) | "
                "hetiora N(4,1) | belepdat D | kilepdat D | nykod2012 C(1) | nykod2013 C(2) | feor08 C(6) | feor C(6) | "
                "tarsasvall L | ovassz11 C(3) | szjamod N(1,0) | mnykod C(4) | nev_t C(10) | nev_v C(30) | nev_k C(30) | "
                "tajszam C(9) | szulhely C(30) | szulido D | neme N(1,0) | ovassz C(3) | nyugdijkod C(1)\n"
                "7 | Kiss Anna | 8123456789 | 001 | 20 | 40 | 2011-01-01 |  | 0 | 0 | 4112 |  | F | 360 | 1 | 0000 |  | "
                "Kiss | Anna | 123456788 | Szeged | 1980-05-17 | 2 | 361 | 0\n",
                "ABC" + g.kev);
        m.tabla("@table " + ev.ber + "\n@fields sorsz N(6,0) | ho N(2,0) | jelenlet C(31) | bruttober N(12,0) | "
                "anyugjar N(12,0) | ovadoalap N(12,0) | otj1 N(12,0) | atbnyj N(12,0) | szocado N(12,0) | mnykod C(4)\n"
                "7 | 3 | " + std::string(31, 'M') + " | 200000 | 200000 | 200000 | 0 | 200000 | 54000 | 0000\n",
                "ABC" + g.kev);
        m.tabla("@table berjov.dbf\n@fields sorsz N(6,0) | ho N(2,0) | jc01 C(2) | jov01 N(12,0)\n7 | 3 | 01 | 200000\n",
                "ABC" + g.kev);
        m.tabla("@table jogcim2.dbf\n@fields jckod C(2) | jovtip08 C(3)\n01 | 360\n");
        // The payroll month and the employee with every column the program's tables have.
        m.oszlopok("ABC" + g.kev + "/" + ev.ber, ev.ber == "ber.dbf" ? "BER.DBF" : "BER10.DBF");
        m.oszlopok("ABC" + g.kev + "/alkalm.dbf", "ALKALM.DBF");
        for (auto [alias, file] : {std::pair<const char*, std::string>{"alkalm", "ABC" + g.kev + "/alkalm.dbf"},
                                   {"ber", "ABC" + g.kev + "/" + ev.ber}, {"berjov", "ABC" + g.kev + "/berjov.dbf"},
                                   {"jogcim", "jogcim2.dbf"}, {"vallalk", "vallalk.dbf"}}) {
            table::Cursor& c = ws.own(alias, m.open(file));
            EXPECT_TRUE(c.go_top().ok());
        }
    }
    Szabaly08 sz() {
        auto s = szabaly08_betolt(ev, m.dir);
        EXPECT_TRUE(s.ok()) << (s.ok() ? "" : s.error().message);
        return s.ok() ? *s : Szabaly08{};
    }
    Result<std::unique_ptr<Tablak08>> tablak(const char* urlap = nullptr) { return Tablak08::nyit(ev, m.dir, ktar, urlap); }
    Result<std::unique_ptr<Lista08>> lista(shell::Prompter& p) { return Lista08::nyit(ev, m.dir, ktar, g, p); }
    // The records of the year's declaration tables.
    std::vector<int> rekordszam() {
        std::vector<int> v;
        for (const Tabla08& t : ev.tablak) v.push_back(rekordok_szama(ktar / t.fajl));
        return v;
    }
};

// The program's state for the year's books while a window runs (the folder, the year, the
// company-year folder, the client), put back afterwards.
struct Futtatas {
    shell::Globals mentett = shell::globals();
    fs::path elotte = fs::current_path();
    explicit Futtatas(Konyv08& k) {
        fs::current_path(k.m.dir);
        shell::globals().set_year(k.g.ev);
        shell::globals().ktar = k.ktar.string();
        shell::globals().aktazon = "ABC";
    }
    ~Futtatas() {
        shell::globals() = mentett;
        fs::current_path(elotte);
    }
};

}  // namespace vexo::taxforms::test
