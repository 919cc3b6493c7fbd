#pragma once
// A small data folder for the print list's tests: the shipped command table and status codes, a
// client "TESZ" with books of one year (employees, payroll with the fields the tests sum, income
// lines, suspension periods), and a list environment whose forms, multi-select, prints and pause
// are recorded instead of shown.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "payroll/printlist/bernyomt.h"
#include "payroll/printlist/muveletek.h"
#include "payroll/reference/beratlstat.h"
#include "payroll/tabla.h"
#include "platform/table/structure.h"
#include "shell/helpers.h"
#include "shell/shipped.h"
#include "taxforms/tests/fixture.h"

namespace vexo::payroll::printlist::test {

using taxforms::test::Mappa;
using taxforms::test::N;
using taxforms::test::Y;
namespace fs = std::filesystem;

// The program's registry with the list's own operations, made once.
inline const Muveletek& sajat() {
    static const Muveletek& m = []() -> const Muveletek& {
        register_sajat_muveletek(muveletek());
        return muveletek();
    }();
    return m;
}

// The payroll fields the tests write and the summaries read.
inline std::vector<table::FieldDef> ber_mezok() {
    std::vector<table::FieldDef> f = {{"sorsz", 'N', 10}, {"ho", 'N', 2}, {"nev", 'C', 30}, {"jelenlet", 'C', 31},
                                      {"adojov", 'L', 1}, {"hozaji", 'N', 2}};
    for (const char* n : {"bruttober", "kiegfiz", "fizszja", "nyugjar", "mnyugjar", "nyugjar3", "mnyugjar3", "anyugjar3",
                          "amnyugjar3", "aemepjar", "amemepjar", "emepjar", "memepjar", "csalkedv", "kulonado",
                          "adojovo", "kadojovo", "abkeho2", "amnyugjar", "tbnyjkk", "szocado", "kedv25eva", "otb1",
                          "összeslev"})
        f.push_back({n, 'N', 10});
    f.push_back({"otny1", 'N', 1});
    return f;
}

struct Konyv {
    Mappa m{"lista"};
    shell::Globals g;
    shell::ScriptedPrompter p;
    Kijeloles kij;
    std::string kev;

    // What the list opened, printed and waited for.
    struct Nyitas {
        std::string urlap;
        int64_t sorsz = 0;  // the employee `alkalm` stood on
        bool csop = false, elso = false, szocado = false;
        Decimal brutto, adojov;  // the summary at that moment
    };
    std::vector<Nyitas> nyitasok;
    std::set<std::string> urlapok = {"2014tbig", "2009tbig", "2010tbig", "2018tbig", "2020tbig", "adatlap14", "berkarton12",
                                     "m30_2004", "ksh1405", "2005mnig"};
    // A form's answer at its n-th opening (from 0); Value() otherwise.
    std::function<Value(int n)> valasz;
    // The multi-select: these are ticked after "Tovább"; `megsem` presses "Mégsem" (every tick off).
    std::vector<int64_t> jelol;
    bool megsem = false;
    int multiselect = 0;
    std::function<void()> multiselect_alatt;  // what another user does while the multi-select is open
    bool peldany_latszott = false;
    struct Nyomtatas {
        std::string elrendezes, tabla;
        std::vector<std::string> nevek;  // `nev` of the rows, in print order
        std::vector<int> honapok;        // `ho` of payroll rows
        std::string nev, targy, szoveg;  // the statement's name, subject and details (`ny_nev` ...)
    };
    std::vector<Nyomtatas> nyomtatasok;
    std::set<std::string> elrendezesek = {"nyilatkozat", "jelenlet", "berkart12", "berkart10"};
    std::vector<int> varasok;
    bool kovid_megsem = false;

    explicit Konyv(std::string ev = "2014") : kev(std::move(ev)) {
        for (const char* t : {"bernyomt", "berstat"}) ship(t);
        g.set_year(years::evszam(kev));
        g.aktazon = "TESZ";
        g.set_company_year("TESZ", years::evszam(kev));
        g.bernyomtsorsz = 1;
        const fs::path books = m.dir / g.ktar;
        fs::create_directories(books);
        table::CreateOptions o;
        o.overwrite = true;
        must(table::create_table((books / "alkalm.dbf").string(),
                                 {{"sorsz", 'N', 10}, {"nev", 'C', 30}, {"torzsszam", 'C', 12}, {"adoazon", 'C', 10},
                                  {"alkmin", 'C', 2}, {"jogvssz", 'C', 3}, {"alkstat", 'C', 2}, {"belepdat", 'D'},
                                  {"kilepdat", 'D'}, {"nyomtat", 'L'}, {"cskosszeg", 'N', 10}, {"tarsasvall", 'L'},
                                  {"cim", 'C', 60}},
                                 o));
        must(table::create_table(ber_fajl(), ber_mezok(), o));
        must(table::create_table((books / "berjov.dbf").string(),
                                 {{"sorsz", 'N', 10}, {"ho", 'N', 2}, {"szakszdij", 'N', 10}, {"nyugjar3kk", 'N', 10}}, o));
        must(table::create_table((books / "kiesoido.dbf").string(),
                                 {{"azonosito", 'N', 10}, {"kiesokod", 'C', 2}, {"kiesdtol", 'D'}, {"kiesdig", 'D'}}, o));
        {
            // Names in the Hungarian alphabet, as the schema pass orders them.
            auto a = table::Cursor::open(m.path(g.ktar + "/alkalm.dbf"), table::OpenMode::Exclusive);
            must(a->create_tag(table::TagDef{"sorsz", "sorsz"}));
            must(a->create_tag(table::TagDef{"nev", "nev", false, CollationKind::Hungarian}));
        }
        for (const char* t : {"sorsz", "ho"}) m.tag(g.ktar + "/" + payroll_table(years::evszam(kev)) + ".dbf", t);
        m.tabla("@table vallalk.dbf\n@fields azonosito C(4) | nev C(60)\nMASI | Másik Bt.\nTESZ | Teszt Kft.\n");
        m.tabla("@table conf.dbf\n@fields aktazon C(4) | b2 L | b3 L\nTESZ | |\n");
    }
    Konyv(const Konyv&) = delete;

    static void must(const Status& s) { ASSERT_TRUE(s.ok()) << s.error().message; }

    std::string ber_fajl() const { return (m.dir / g.ktar / (payroll_table(years::evszam(kev)) + ".dbf")).string(); }

    void ship(const std::string& name) const {
        auto t = shell::load_shipped_table(taxforms::test::source_dir() / "data" / "tables" / (name + ".txt"));
        ASSERT_TRUE(t.ok()) << name << ": " << t.error().message;
        auto st = shell::write_shipped_table(*t, m.dir / t->file, CodePage::Cp1250);
        ASSERT_TRUE(st.ok()) << st.error().message;
    }
    // The command table replaced by these rows ("nev | statusz | teendo" each).
    void parancsok(const std::string& sorok) const {
        m.tabla("@table bernyomt.dbf\n@fields nev C(80) | statusz N(1,0) | teendo C(20)\n" + sorok);
    }

    void append(const std::string& file, const table::FieldValues& v) const {
        auto c = table::Cursor::open(file);
        ASSERT_TRUE(c.ok()) << c.error().message;
        ASSERT_TRUE(c->append(v).ok());
    }
    // An employee; his record number.
    uint32_t dolgozo(int64_t sorsz, const std::string& nev, table::FieldValues extra = {}) {
        const std::string f = (m.dir / g.ktar / "alkalm.dbf").string();
        extra.insert(extra.begin(), {{"sorsz", N(sorsz)}, {"nev", Value(nev)}});
        append(f, extra);
        auto c = table::Cursor::open(f);
        return c->record_count();
    }
    void honap(int64_t sorsz, int ho, table::FieldValues extra = {}) {
        extra.insert(extra.begin(), {{"sorsz", N(sorsz)}, {"ho", N(ho)}});
        append(ber_fajl(), extra);
    }
    void jov(int64_t sorsz, int ho, table::FieldValues extra = {}) {
        extra.insert(extra.begin(), {{"sorsz", N(sorsz)}, {"ho", N(ho)}});
        append((m.dir / g.ktar / "berjov.dbf").string(), extra);
    }

    static Decimal szam(table::Cursor& c, const char* mezo) {
        (void)c.go_top();
        return number_of(c.record(), mezo);
    }

    Bernyomt::Kornyezet env() {
        Bernyomt::Kornyezet e{g, p, m.dir, kij, Y(2014, 12, 31)};
        e.urlap = [this](const std::string& nev, shell::Workspace& ws) -> std::optional<Value> {
            if (!urlapok.count(nev)) return std::nullopt;
            Nyitas n;
            n.urlap = nev;
            table::Cursor* a = ws.cursor("alkalm");
            n.sorsz = a && !a->eof() ? int_of(a->record(), "sorsz") : -1;
            n.csop = g.bercsopnyom;
            n.elso = g.elsooldal;
            const Value sz = ws.variable("szocadoval").value_or(Value(false));
            n.szocado = sz.type() == ValueType::Logical && sz.logical();
            if (table::Cursor* b = ws.cursor("ber1")) {
                n.brutto = szam(*b, "bruttober");
                n.adojov = szam(*b, "adojov");
            }
            nyitasok.push_back(n);
            return valasz ? valasz(int(nyitasok.size()) - 1) : Value();
        };
        e.van_urlap = [this](const std::string& nev) { return urlapok.count(nev) > 0; };
        e.alknykij = [this](const std::vector<AlkSor>& sorok, Kijeloles& k, shell::Globals& gl) {
            ++multiselect;
            peldany_latszott = gl.kellpeldanyszam;
            if (multiselect_alatt) multiselect_alatt();
            for (const auto& s : sorok) k.jelol(s.sorsz, false);
            if (megsem) return false;
            for (int64_t s : jelol) k.jelol(s, true);
            return true;
        };
        e.nyomtat = [this](const std::string& elrendezes, table::Cursor& sorok, std::string_view tabla, Bernyomt& l) {
            auto v = [&l](const char* nev) {
                const Value x = l.valtozo(nev);
                return x.is_text() ? x.text() : std::string();
            };
            Nyomtatas ny{elrendezes, std::string(tabla), {}, {}, v("ny_nev"), v("ny_targy"), v("ny_szoveg")};
            for (Status st = sorok.go_top(); st.ok() && !sorok.eof(); st = sorok.skip()) {
                ny.nevek.push_back(shell::text::trim(text_of(sorok.record(), "nev")));
                if (tabla == "ber") ny.honapok.push_back(int_of(sorok.record(), "ho"));
            }
            nyomtatasok.push_back(ny);
            return Status{};
        };
        e.van_elrendezes = [this](const std::string& nev) { return elrendezesek.count(nev) > 0; };
        e.kovidkijigazol = [this](Bernyomt& l) {
            l.set("covidig_mvhely", Value("Budapest"));
            l.set("megsem", Value(kovid_megsem));
        };
        e.varj = [this](int ms) { varasok.push_back(ms); };
        return e;
    }

    std::unique_ptr<Bernyomt> nyit(uint32_t recno) {
        auto l = Bernyomt::nyit(env(), recno);
        EXPECT_TRUE(l.ok()) << (l.ok() ? "" : l.error().message);
        return l.ok() ? std::move(*l) : nullptr;
    }
    Result<std::unique_ptr<Bernyomt>> probal(uint32_t recno) { return Bernyomt::nyit(env(), recno); }

    // The texts of the messages and questions shown.
    std::vector<std::string> szovegek() const {
        std::vector<std::string> v;
        for (const auto& s : p.shown) v.push_back(s.text);
        return v;
    }
};

}  // namespace vexo::payroll::printlist::test
