#pragma once
// The books of the yearly data-supply tests: a data folder with the shipped dictionary, a client
// "TESZ" and its 2004 or 2005 books with three employees (one without payroll) and the payroll
// months of two of them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "shell/hordozo.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "taxforms/beraszol0405.h"
#include "taxforms/tests/fixture.h"

namespace vexo::taxforms::test {

// A data folder with a client's 2005 (or 2004) books: three employees (one without payroll), the
// payroll months of the first two, the client and the configuration, the shipped dictionary.
struct Konyv0405 {
    Mappa m{"adat"};
    shell::Globals g;
    shell::ScriptedPrompter p;
    int ev;
    fs::path ktar() const { return m.dir / ("TESZ" + std::to_string(ev)); }

    explicit Konyv0405(int ev_ = 2005, bool dolgozok = true) : ev(ev_) {
        g.set_year(ev);
        g.ktar = "TESZ" + g.kev;
        m.szallitott_bevstr();
        m.tabla("@table conf.dbf\n@fields aktazon C(4)\nTESZ\n");
        m.tabla("@table vallalk.dbf\n@fields azonosito C(4) | nev C(40) | irsz C(10) | varos C(30) | cim C(100) | adoszam C(13)\n"
                "MASK | Más Kft. | | | |\nTESZ | Teszt Bt. | 1000 | Budapest | Fő utca 1. | 12345678-2-41\n");
        m.tabla(std::string("@table alkalm.dbf\n@fields sorsz N(10,0) | nev C(30) | adoazon C(10) | szulido D | "
                            "mnykod C(4) | alkstat C(2) | belepdat D | kilepdat D | tarsasvall L\n") +
                    (dolgozok ? "1 | Zöld Ákos | 8111111111 | 19700101 | 0000 | 01 | 20050315 |  | T\n"
                                "2 | Árva Éva | 8222222222 | 19800202 | 1234 | 01 | 20000101 | 20050630 | F\n"
                                "3 | Bak Béla | 8333333333 |  |  | 01 |  |  | F\n"
                              : ""),
                g.ktar);
        m.tabla("@table ber.dbf\n@fields sorsz N(10,0) | ho N(2,0) | nyugjar N(10,0) | nyugjar2 N(10,0) | "
                "tappenzn N(3,0) | bruttober N(10,0) | adojov L | ktgvalljar N(10,0) | levvalljar N(10,0) | jelenlet C(31)\n"
                "1 | 0 | 50 | 5 | 4 | 1000 | T | 0 | 0 | \n"
                "1 | 1 | 850 | 80 | 2 | 100000 | T | 0 | 0 | XXXXXXXXXXTTXXXXXXXXXXXXXXXXXXX\n"
                "2 | 1 | 900 | 90 | 0 | 110000 | F | 300 | 0 | XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX\n"
                "1 | 2 | 850 | 80 | 1 | 100000 | T | 0 | 0 | NXXXXXXXXXXXXXXXXXXXXXXXXXXX\n",
                g.ktar);
    }
    std::unique_ptr<Lista0405> nyit() {
        auto l = Lista0405::nyit(*ev0405(ev), m.dir, ktar(), g, p);
        EXPECT_TRUE(l.ok()) << (l.ok() ? "" : l.error().message);
        return l.ok() ? std::move(*l) : nullptr;
    }
    // A record of a page's table for an employee, as a form leaves it.
    void rekord(const char* fajl, std::initializer_list<std::pair<const char*, Value>> ertekek) {
        auto c = table::Cursor::open((ktar() / fajl).string(), table::OpenMode::Shared);
        ASSERT_TRUE(c.ok());
        table::FieldValues fv;
        for (const auto& [n, v] : ertekek) fv.emplace_back(n, v);
        ASSERT_TRUE(c->append(fv).ok());
    }
};

inline const Dolgozo0405& dolgozo(Lista0405& l, const char* nev) {
    for (const Dolgozo0405& d : l.dolgozok())
        if (d.nev == nev) return d;
    static Dolgozo0405 nincs;
    ADD_FAILURE() << nev;
    return nincs;
}

class NincsLemez : public shell::Adathordozo {
public:
    int64_t szabad(const fs::path&) override { return -1; }
};

}  // namespace vexo::taxforms::test
