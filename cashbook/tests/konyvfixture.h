#pragma once
// A data folder with one client and its books of 2014, built as the program builds them (the
// shipped tables, the schema dictionary), once per test process; every test works on a copy
// of it made the current folder. Helpers put entries, desks, codes and partners in it.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cashbook/konyv.h"
#include "cashbook/rendez.h"
#include "gyerek.h"
#include "platform/core/path.h"
#include "platform/table/cursor.h"
#include "platform/table/table.h"
#include "platform/table/tests/table_test_util.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/startup.h"
#include "shell/tests/konyvsablon.h"
#include "shell/ugyfval.h"

namespace vexo::cashbook::testing {

namespace fs = std::filesystem;

using table::test::must;

inline Date nap(int y, int m, int d) { return *Date::from_ymd(y, m, d); }
inline Decimal D(long long v) { return Decimal(v); }

inline const fs::path& sablon() { return shell::testing::konyv_sablon(); }

// A copy of the template as the current folder, with the globals of its client and year.
class Konyvek : public ::testing::Test {
protected:
    void SetUp() override {
        table::set_lock_wait_ms(200);
        char tmpl[] = "/tmp/ledvora-konyv-XXXXXX";
        dir = ::mkdtemp(tmpl);
        fs::copy(sablon(), dir, fs::copy_options::recursive);
        old = fs::current_path();
        fs::current_path(dir);
        g.aktazon = "TESZ";
        g.kicsoda = "Teszt Kft.";
        g.set_year(2014);
        g.set_company_year("TESZ", 2014);
        g.afasvall = true;
    }
    void TearDown() override {
        fs::current_path(old);
        fs::remove_all(dir);
    }

    // Appends an entry with its own data only; totals are left to the caller.
    void tetel(Date datum, bool bevet, const std::string& penzkod, const std::vector<Sor>& sorok,
               table::FieldValues extra = {}) {
        auto c = must(table::Cursor::open(g.hova));
        Tetel t;
        t.bevet = bevet;
        for (size_t i = 0; i < sorok.size(); ++i) t.sorok[i] = sorok[i];
        t.osszesit();
        table::FieldValues v = {{"datum", Value(datum)}, {"afaesed", Value(datum)}, {"bevet", Value(bevet)},
                                {"penzkod", Value(penzkod)}, {"nettossz", Value(t.nettossz)},
                                {"afaossz", Value(t.afaossz)}, {"bruttossz", Value(t.bruttossz)}};
        auto l = sor_mezok(t.sorok);
        v.insert(v.end(), l.begin(), l.end());
        for (auto& e : extra) v.push_back(std::move(e));
        must(c.append(v));
    }
    // Appends an unpaid invoice (performed 1 May, due 31 May, VAT due 15 May unless `extra` says
    // otherwise) with its totals.
    void szamla(bool bevet, const std::vector<Sor>& sorok, table::FieldValues extra = {}) {
        auto c = must(table::Cursor::open(g.hovas));
        Tetel t;
        t.bevet = bevet;
        for (size_t i = 0; i < sorok.size(); ++i) t.sorok[i] = sorok[i];
        t.osszesit();
        table::FieldValues v = {{"datum", Value(nap(2014, 5, 31))}, {"telj", Value(nap(2014, 5, 1))},
                                {"afaesed", Value(nap(2014, 5, 15))}, {"bevet", Value(bevet)}, {"penzkod", Value("B")},
                                {"nettossz", Value(t.nettossz)}, {"afaossz", Value(t.afaossz)}, {"bruttossz", Value(t.bruttossz)}};
        auto l = sor_mezok(t.sorok);
        v.insert(v.end(), l.begin(), l.end());
        for (auto& e : extra) v.push_back(std::move(e));
        must(c.append(v));
    }
    void bank(const std::string& kod, const std::string& nev, bool penztar = false) {
        auto pb = must(table::Cursor::open(g.hovape));
        must(pb.append({{"penzsz", Value(kod)}, {"penznev", Value(nev)}, {"penztar", Value(penztar)}}));
    }
    Value mezo(const std::string& path, uint32_t recno, const char* nev) {
        auto c = must(table::Cursor::open(path, table::OpenMode::ReadOnly));
        must(c.go_to(recno));
        return must(c.get(nev));
    }
    int64_t szam(const std::string& path, uint32_t recno, const char* nev) {
        return *mezo(path, recno, nev).as_decimal().to_int64();
    }
    // The balance of the desk with the code.
    int64_t egyenleg(const std::string& kod) {
        auto pb = must(table::Cursor::open(g.hovape, table::OpenMode::ReadOnly));
        must(pb.go_top());
        while (!pb.eof()) {
            if (must(pb.get("penzsz")).text() == kod) return *must(pb.get("egyenleg")).as_decimal().to_int64();
            must(pb.skip());
        }
        throw std::runtime_error("nincs ilyen pénztár: " + kod);
    }
    uint32_t darab(const std::string& path) {
        auto c = must(table::Cursor::open(path, table::OpenMode::ReadOnly));
        return c.record_count();
    }
    bool torolt(const std::string& path, uint32_t r) {
        auto c = must(table::Cursor::open(path, table::OpenMode::ReadOnly));
        must(c.go_to(r));
        return c.deleted();
    }
    // The books the re-sort works on.
    RendezUtak utak() const { return {g.hova, g.hovape, g.ktar}; }
    // The cash book's file as it stands on the disk.
    std::string fajl() {
        std::ifstream in(resolve_nocase(g.hova), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir, old;
    shell::Globals g;
};

inline Sor sor(std::string rovat, int oszlop, long long netto, long long afa, int afakod = 11) {
    Sor s;
    s.rovat = std::move(rovat);
    s.oszlop = oszlop;
    s.afakod = afakod;
    s.netto = Decimal(netto);
    s.afa = Decimal(afa);
    return s;
}

}  // namespace vexo::cashbook::testing
