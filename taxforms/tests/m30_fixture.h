#pragma once
// The books of the income certificate's tests: the shipped dictionary and a pay-title table in
// the data folder, a client "TESZ" with the books of 2020 (employees with every field the
// certificate reads, payroll months, income records, brought-in data sheets, dependants), the
// print list's workspace positioned on an employee, and an environment whose picker and pause
// are scripted.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fixture.h"
#include "payrollcore/loader/osszesito.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/workspace.h"
#include "taxforms/m30.h"

namespace vexo::taxforms::test {

struct M30Konyv {
    Mappa m{"m30"};
    shell::Globals g;
    shell::ScriptedPrompter p;
    std::optional<table::Cursor> alkalm, ber, ber1, berjov, vallalk, conf;
    std::unique_ptr<shell::Workspace> ws;
    // The picker: these `sorsz` are ticked after "Tovább" (the given ticks cleared first);
    // `megsem` presses "Mégsem". Each call records the rows it was shown.
    std::vector<int64_t> jelol;
    bool megsem = false;
    std::vector<std::vector<int64_t>> picker_sorok;
    std::vector<int> varasok;
    bool jogcim = true;

    static std::vector<table::FieldDef> ber_mezok() {
        std::vector<table::FieldDef> f = {{"sorsz", 'N', 10}, {"ho", 'N', 2}, {"nev", 'C', 30}};
        for (const char* n : {"bruttober", "abkeho2", "negygyko", "ovadoalap", "ovoe", "oehoa", "oeho", "amnyugjar3",
                              "amnyugj3p", "amnyugjar", "amnyugjar2", "mnyugjar3", "mnyugjar3p", "mnyugjar", "mnyugjar2",
                              "nyugjar3", "nyugjar3p", "nyugjar", "nyugjar2", "szja", "fizszja"})
            f.push_back({n, 'N', 12});
        return f;
    }
    static std::vector<table::FieldDef> berjov_mezok() {
        std::vector<table::FieldDef> f = {{"sorsz", 'N', 10}, {"ho", 'N', 2}};
        for (int i = 1; i <= 12; ++i) {
            const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
            f.push_back({"jc" + n, 'C', 2});
            f.push_back({"jov" + n, 'N', 12});
        }
        for (const char* n : {"bev11", "bev12", "ktg11", "ktg12", "ekhoa", "mekhoa", "szakszdij"}) f.push_back({n, 'N', 12});
        return f;
    }
    static std::vector<table::FieldDef> alkalm_mezok() {
        std::vector<table::FieldDef> f;
        for (const char* n : {"nev", "nev_t", "nev_v", "nev_k", "lanynev", "anyjaneve", "szulhely", "varos", "cim", "bszlasz",
                              "csknev", "ehnev", "torzsszam"})
            f.push_back({n, 'C', 40});
        for (const char* n : {"adoazon", "cskadoazon", "ehadoazon", "irszam", "telefon"}) f.push_back({n, 'C', 20});
        f.push_back({"alkmin", 'C', 2});
        f.push_back({"jogvssz", 'C', 3});
        for (const char* n : {"szulido", "belepdat", "kilepdat", "ehkedvtol", "ehkedvig"}) f.push_back({n, 'D', 8});
        f.push_back({"sorsz", 'N', 10});
        f.push_back({"neme", 'N', 1});
        f.push_back({"ehkedvkod", 'N', 1});
        f.push_back({"csaljkedv", 'L', 1});
        return f;
    }

    explicit M30Konyv(bool ddl = true) {
        m.szallitott_bevstr();
        g.set_year(2020);
        g.aktazon = "TESZ";
        g.set_company_year("TESZ", 2020);
        const std::string k = g.ktar + "/";
        std::filesystem::create_directories(m.dir / g.ktar);
        table::CreateOptions o;
        o.overwrite = true;
        EXPECT_TRUE(table::create_table(m.path(k + "alkalm.dbf"), alkalm_mezok(), o).ok());
        EXPECT_TRUE(table::create_table(m.path(k + "ber10.dbf"), ber_mezok(), o).ok());
        EXPECT_TRUE(table::create_table(m.path(k + "berjov.dbf"), berjov_mezok(), o).ok());
        EXPECT_TRUE(table::create_table(m.path("ber1.dbf"), payroll::printlist::ber1_mezok(), o).ok());
        {
            auto a = table::Cursor::open(m.path(k + "alkalm.dbf"), table::OpenMode::Exclusive);
            EXPECT_TRUE(a->create_tag(table::TagDef{"nev", "nev", false, CollationKind::Hungarian}).ok());
        }
        m.tag(k + "ber10.dbf", "sorsz");
        m.tag(k + "berjov.dbf", "sorsz");
        if (ddl) {
            m.tabla("@table jogcim4.dbf\n@fields jckod C(2) | megnev C(30) | jovtip08 C(3)\n"
                    "A1 | Alapbér | 360\nB1 | Más bér | 363\nC1 | Megbízás | 364\nD1 | Költségtérítés | 361\n"
                    "G1 | Önálló | 366\nH1 | Egyéb | 367\nIB | Ingatlan bérbeadás | 366\nKD | Könyvvizsgáló | 366\n");
        }
        m.tabla("@table vallalk.dbf\n@fields azonosito C(4) | nev C(60) | irsz C(10) | varos C(30) | cim C(100) | "
                "adoszam C(13) | adoazon C(10)\n"
                "TESZ | Teszt & Társa Kft. | 1000 | Budapest | Alma utca 1. | 12345678-2-41 | 8123456789\n");
        m.tabla("@table conf.dbf\n@fields aktazon C(4)\nTESZ\n");
        alkalm.emplace(m.open(k + "alkalm.dbf"));
        ber.emplace(m.open(k + "ber10.dbf"));
        berjov.emplace(m.open(k + "berjov.dbf"));
        ber1.emplace(m.open("ber1.dbf", table::OpenMode::Exclusive));
        vallalk.emplace(m.open("vallalk.dbf"));
        conf.emplace(m.open("conf.dbf"));
        EXPECT_TRUE(ber1->append_blank().ok());
        EXPECT_TRUE(vallalk->go_top().ok());
        EXPECT_TRUE(conf->go_top().ok());
        (void)alkalm->set_order("nev");
        ws = std::make_unique<shell::Workspace>(g);
        for (auto [alias, c] : std::initializer_list<std::pair<const char*, table::Cursor*>>{
                 {"alkalm", &*alkalm}, {"ber", &*ber}, {"ber1", &*ber1}, {"berjov", &*berjov}, {"vallalk", &*vallalk},
                 {"conf", &*conf}})
            ws->add(alias, *c);
        ws->set_variable("jvdarab", Value(Decimal(0)));
        ws->set_variable("megsem", Value(false));
    }
    M30Konyv(const M30Konyv&) = delete;

    void append(const std::string& file, const table::FieldValues& v) const {
        auto c = table::Cursor::open(m.path(g.ktar + "/" + file));
        ASSERT_TRUE(c.ok()) << c.error().message;
        auto st = c->append(v);
        ASSERT_TRUE(st.ok()) << st.error().message;
    }
    // An employee; the register stays where it stood.
    void dolgozo(int64_t sorsz, const std::string& nev, table::FieldValues extra = {}) {
        extra.insert(extra.begin(), {{"sorsz", N(sorsz)}, {"nev", Value(nev)}});
        ASSERT_TRUE(alkalm->append(extra).ok());
    }
    // The register on an employee, as the print list leaves it.
    void allj(int64_t sorsz) {
        ASSERT_TRUE(alkalm->locate([&](const table::Record& r) { return r.get("sorsz")->as_decimal() == Decimal(sorsz); }).ok());
        ASSERT_FALSE(alkalm->eof());
    }
    void honap(int64_t sorsz, int ho, table::FieldValues extra = {}) {
        extra.insert(extra.begin(), {{"sorsz", N(sorsz)}, {"ho", N(ho)}});
        append("ber10.dbf", extra);
    }
    void jov(int64_t sorsz, int ho, table::FieldValues extra = {}) {
        extra.insert(extra.begin(), {{"sorsz", N(sorsz)}, {"ho", N(ho)}});
        append("berjov.dbf", extra);
    }
    // A brought-in data sheet with these columns (the table made at the first call).
    void adatlap(int64_t sorszam, const table::FieldValues& v, const std::vector<table::FieldDef>& mezok) {
        const std::string f = m.path(g.ktar + "/adatlap.dbf");
        if (!std::filesystem::exists(f)) {
            std::vector<table::FieldDef> cols = {{"sorszam", 'N', 10}};
            cols.insert(cols.end(), mezok.begin(), mezok.end());
            ASSERT_TRUE(table::create_table(f, cols).ok());
        }
        table::FieldValues all = v;
        all.insert(all.begin(), {"sorszam", N(sorszam)});
        append("adatlap.dbf", all);
    }
    void eltartott(const table::FieldValues& v) {
        const std::string f = m.path(g.ktar + "/eltartott.dbf");
        if (!std::filesystem::exists(f)) {
            std::vector<table::FieldDef> cols = {{"szadoazon", 'C', 10}, {"eadoazon", 'C', 10}, {"nev", 'C', 40},
                                                 {"kedvtip", 'C', 2},   {"eltmin", 'C', 2},    {"jogjc", 'C', 1},
                                                 {"szulhely", 'C', 30}, {"szulido", 'D', 8}};
            ASSERT_TRUE(table::create_table(f, cols).ok());
        }
        append("eltartott.dbf", v);
    }

    M30::Kornyezet env() {
        M30::Kornyezet e{g, p, m.dir, Y(2021, 2, 15)};
        e.jogviszonykiv = [this](const std::vector<payroll::AlkSor>& sorok, payroll::Kijeloles& kij) {
            std::vector<int64_t> v;
            for (const auto& s : sorok) v.push_back(s.sorsz);
            picker_sorok.push_back(v);
            if (megsem) return false;
            for (const auto& s : sorok) kij.jelol(s.sorsz, false);
            for (int64_t s : jelol) kij.jelol(s, true);
            return true;
        };
        e.varj = [this](int ms) { varasok.push_back(ms); };
        return e;
    }
    // The form opened on the employee `sorsz` and filled once.
    std::unique_ptr<M30> nyit(int64_t sorsz) {
        allj(sorsz);
        auto f = M30::nyit(*ws, env());
        EXPECT_TRUE(f.ok()) << (f.ok() ? "" : f.error().message);
        if (!f) return nullptr;
        auto st = (*f)->feltolt();
        EXPECT_TRUE(st.ok()) << (st.ok() ? "" : st.error().message);
        return std::move(*f);
    }
    static Decimal szam(M30& f, const char* mezo) {
        auto v = f.rekord().get(mezo);
        return v && v->is_numeric() ? v->as_decimal() : Decimal::invalid();
    }
    static std::string szoveg(M30& f, const char* mezo) {
        auto v = f.rekord().get(mezo);
        std::string s = v && v->is_text() ? v->text() : std::string("?");
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    std::vector<std::string> szovegek() const {
        std::vector<std::string> v;
        for (const auto& s : p.shown) v.push_back(s.text);
        return v;
    }
};

}  // namespace vexo::taxforms::test
