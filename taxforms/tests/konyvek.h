#pragma once
// The print list's workspace for the certificates' tests: a data folder with the shipped master
// tables and dictionary, the books of a client "TESZ" for a year (and, on request, of other years)
// built by the schema pass, and the tables the print list holds open, positioned on the employee:
// `alkalm`, `ber`, `ber1` (the yearly summary, with the payroll record's field names), `vallalk`,
// `conf`, `berjov`, `kiesoido`, `kieso` and `nyp`; the books' brought-in data sheets (ADATLAP.DBF)
// and the data folder's pay titles (jogcim2.dbf, empty) for the annual data sheets.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "fixture.h"
#include "payrollcore/computation/month.h"
#include "platform/core/path.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "shell/bovito.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/shipped.h"
#include "shell/workspace.h"
#include "taxforms/igazolas.h"
#include "taxforms/urlapok.h"

namespace vexo::taxforms::test {

// Fields of the yearly summary beyond the 2013-2014 payroll record: those of the earlier years'
// records that the certificates' rules read.
inline const std::vector<std::string>& regi_osszesito_mezok() {
    static const std::vector<std::string> v = {"mnyugjar2", "amnyugjar2", "adojov", "adojovo", "akulonado", "kulonado",
                                               "aaakieg", "adoakieg", "ovadoalap2", "szjavi09", "nyj25"};
    return v;
}

// The income-line table of the tests (the columns the certificates and data sheets read).
inline std::vector<table::FieldDef> berjov_mezok() {
    std::vector<table::FieldDef> f = {{"sorsz", 'N', 10}, {"ho", 'N', 2}};
    for (int l = 1; l <= 12; ++l) {
        char n[3];
        std::snprintf(n, sizeof n, "%02d", l);
        f.push_back({std::string("jc") + n, 'C', 2});
        f.push_back({std::string("jovtip") + n, 'C', 2});
        f.push_back({std::string("jcn") + n, 'C', 30});
        f.push_back({std::string("jov") + n, 'N', 10});
        if (l >= 11) {
            f.push_back({std::string("bev") + n, 'N', 10});
            f.push_back({std::string("ktg") + n, 'N', 10});
            f.push_back({std::string("ktgtip") + n, 'C', 1});
        }
    }
    return f;
}

// A record's values with those of `extra` in place of the same fields, the others after them.
inline table::FieldValues egyesit(table::FieldValues v, const table::FieldValues& extra) {
    for (const auto& e : extra) {
        bool replaced = false;
        for (auto& x : v)
            if (x.first == e.first) x.second = e.second, replaced = true;
        if (!replaced) v.push_back(e);
    }
    return v;
}

struct Konyvek {
    Mappa m{"konyvek"};
    shell::Globals g;
    shell::ScriptedPrompter prompter;
    std::unique_ptr<shell::Workspace> ws;
    std::optional<table::Cursor> alkalm, ber, ber1, vallalk, conf, berjov, kiesoido, kieso, nyp;

    // The books of `kev`; `ber_fajl` is the year's payroll table ("BER10.DBF", "BER.DBF").
    explicit Konyvek(const std::string& kev) {
        for (const char* t : {"struct", "kieso09", "emmaszk"}) ship(t);
        m.szallitott_bevstr();
        g.set_year(years::evszam(kev));
        g.aktazon = "TESZ";
        g.set_company_year("TESZ", years::evszam(kev));
        ev(kev);
        std::string folder = "TESZ" + kev;
        table::CreateOptions o;
        o.overwrite = true;
        std::vector<table::FieldDef> summary;
        for (const auto& f : payroll::fields())
            if (f.table == payroll::FieldRef::Table::Ber && !f.is_flag())
                summary.push_back({std::string(f.name), f.is_number() ? 'N' : 'C', f.is_number() ? 12 : 31});
        for (const auto& n : regi_osszesito_mezok())
            if (std::none_of(summary.begin(), summary.end(), [&](const table::FieldDef& d) { return d.name == n; }))
                summary.push_back({n, 'N', 12});
        EXPECT_TRUE(table::create_table(m.path("ber1.dbf"), summary, o).ok());
        m.tabla("@table nyp.dbf\n@fields sorsz C(4) | nev C(40) | irsz C(10) | varos C(30) | cim C(60) | bankszla2 C(30)\n"
                "0000 | Társadalombiztosítási nyugdíjrendszer | | | |\n"
                "0101 | Első Magánnyugdíjpénztár | 1111 | Budapest | Fő utca 1. | 11111111-22222222\n"
                "0202 | Második Önkéntes Pénztár | 2222 | Szeged | Tisza tér 2. | 33333333-44444444\n");
        m.tabla("@table vallalk.dbf\n@fields azonosito C(4) | nev C(60) | irsz C(10) | varos C(30) | cim C(100) | adoszam C(13) | "
                "teaor08 C(4) | tbtorzs C(12) | telefon C(20) | tirsz C(10) | telephely C(100)\n"
                "TESZ | Teszt Kft. | 1000 | Budapest | Alma utca 1. | 12345678-2-41 | 6920 | 123456 | 06-1-1234567 | 1000 | Budapest, Körte utca 2.\n");
        m.tabla("@table conf.dbf\n@fields aktazon C(4) | b2 L | b3 L\nTESZ | |\n");
        // The pay titles of the data sheets, without a title (a test adds its own).
        m.tabla("@table jogcim2.dbf\n@fields jckod C(2) | jcnev C(30) | jovtip08 C(3)\n");
        alkalm.emplace(m.open(folder + "/ALKALM.DBF"));
        ber.emplace(m.open(folder + "/" + ber_fajl(kev)));
        ber1.emplace(m.open("ber1.dbf"));
        vallalk.emplace(m.open("vallalk.dbf"));
        conf.emplace(m.open("conf.dbf"));
        berjov.emplace(m.open(folder + "/BERJOV.DBF"));
        kiesoido.emplace(m.open(folder + "/KIESOIDO.DBF"));
        kieso.emplace(m.open("kieso09.dbf"));
        nyp.emplace(m.open("nyp.dbf"));
        EXPECT_TRUE(ber1->append_blank().ok());
        EXPECT_TRUE(vallalk->go_top().ok());
        EXPECT_TRUE(conf->go_top().ok());
        ws = std::make_unique<shell::Workspace>(g);
        ws->add("alkalm", *alkalm);
        ws->add("ber", *ber);
        ws->add("ber1", *ber1);
        ws->add("vallalk", *vallalk);
        ws->add("conf", *conf);
        ws->add("berjov", *berjov);
        ws->add("kiesoido", *kiesoido);
        ws->add("kieso", *kieso);
        ws->add("nyp", *nyp);
        ws->set_variable("thber", Value(Decimal(0)));
        ws->set_variable("thszja", Value(Decimal(0)));
        ws->set_variable("utber", Value(Decimal(0)));
    }
    Konyvek(const Konyvek&) = delete;

    static std::string ber_fajl(const std::string& kev) { return kev < "2010" ? "BER.DBF" : kev < "2021" ? "BER10.DBF" : "BER21.DBF"; }

    void ship(const std::string& name) const {
        auto t = shell::load_shipped_table(source_dir() / "data" / "tables" / (name + ".txt"));
        ASSERT_TRUE(t.ok()) << name << ": " << t.error().message;
        auto st = shell::write_shipped_table(*t, m.dir / t->file, CodePage::Cp1250);
        ASSERT_TRUE(st.ok()) << st.error().message;
    }

    // The books of another year of the client: the register, the payroll table, the suspension
    // periods and the income lines.
    void ev(const std::string& kev) const {
        std::string folder = "TESZ" + kev;
        fs::create_directories(m.dir / folder);
        for (const std::string& t :
             {std::string("ALKALM.DBF"), ber_fajl(kev), std::string("KIESOIDO.DBF"), std::string("ADATLAP.DBF")}) {
            shell::SchemaPass year;
            year.target = m.dir / folder;
            year.dictionary = m.dir / "struct.dbf";
            year.template_folder = m.dir;
            year.only_table = t;
            EXPECT_TRUE(shell::schema_pass(year).ok()) << t;
            if (!exists_nocase((m.dir / folder / t).string())) {
                // A payroll table the dictionary has no block for (2021 on): the 2010 layout.
                year.only_table = "BER10.DBF";
                EXPECT_TRUE(shell::schema_pass(year).ok());
                fs::rename(resolve_nocase((m.dir / folder / "BER10.DBF").string()), m.dir / folder / t);
            }
        }
        table::CreateOptions o;
        o.overwrite = true;
        EXPECT_TRUE(table::create_table((m.dir / folder / "BERJOV.DBF").string(), berjov_mezok(), o).ok());
        // The register's fields that the registers of 2009 and 2011 keep and the data sheets read.
        auto a = table::Cursor::open((m.dir / folder / "ALKALM.DBF").string(), table::OpenMode::Exclusive);
        ASSERT_TRUE(a.ok());
        for (const table::FieldDef& d : {table::FieldDef{"ovassz11", 'C', 3}, table::FieldDef{"vtszja", 'N', 6}})
            if (a->field_index(d.name) < 0) { ASSERT_TRUE(table::add_column(*a, d).ok()); }
    }

    // A record appended to a table of a year's books ("ALKALM.DBF", "BER10.DBF", ...).
    void rekord(const std::string& kev, const std::string& file, const table::FieldValues& values) const {
        auto c = table::Cursor::open((m.dir / ("TESZ" + kev) / file).string());
        ASSERT_TRUE(c.ok()) << file << ": " << c.error().message;
        auto st = c->append(values);
        ASSERT_TRUE(st.ok()) << st.error().message;
    }

    // The employee of the books' year, with the caller's register positioned on it.
    void dolgozo(const table::FieldValues& values) {
        ASSERT_TRUE(alkalm->append(values).ok());
        ASSERT_TRUE(alkalm->go_bottom().ok());
    }
    void honap(const table::FieldValues& values) { ASSERT_TRUE(ber->append(values).ok()); }

    // The form opened on the workspace, its fill run once.
    std::unique_ptr<Igazolas> nyit(const std::string& nev) {
        const IgazolasLeiras* l = urlap(nev);
        EXPECT_NE(l, nullptr) << nev;
        if (!l) return nullptr;
        auto f = Igazolas::nyit(*l, *ws, g, m.dir, prompter);
        EXPECT_TRUE(f.ok()) << nev << ": " << (f.ok() ? "" : f.error().message);
        if (!f) return nullptr;
        auto st = (*f)->feltolt();
        EXPECT_TRUE(st.ok()) << nev << ": " << (st.ok() ? "" : st.error().message);
        return std::move(*f);
    }
    // A field of an open form's record, trailing blanks dropped.
    static std::string mezo(Igazolas& f, const char* nev) {
        Value v = f.kezi().mezo(nev);
        return v.is_null() ? "NULL" : v.debug_string();
    }
};

}  // namespace vexo::taxforms::test
