#pragma once
// The data folder the payroll benchmarks run on: a folder of the benchmark's own
// (bench/adatmappa.h) with the shipped tables the benchmark names, the master tables and one
// company-year folder made by the schema pass as the program makes them. The benchmark fills
// the books itself, on a BerMappa: the folder with the globals and the prompter a form opens with.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/adatmappa.h"
#include "platform/table/cursor.h"
#include "platform/core/collation.h"
#include "shell/bovito.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/shipped.h"

namespace vexo::bench {

// The employee count of a payroll benchmark's books: `alap`, or LEDVORA_BENCH_DOLGOZOK when it
// is set (the books at 4x: LEDVORA_BENCH_DOLGOZOK=4000).
inline int dolgozok(int alap) {
    const char* v = std::getenv("LEDVORA_BENCH_DOLGOZOK");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : alap;
}

// The books as a user finds them, written before and not this instant: a table's tags are kept
// past its last cursor only when its files are two seconds old (platform/table).
inline void leulepedve() { ::sleep(3); }

struct BerKonyvek {
    std::string nev;                   // the benchmark's name: the folder's
    std::string ktar;                  // the company-year folder ("ABCD2014")
    std::vector<const char*> tablak;   // shipped tables besides the two dictionaries
    CollationKind collation = CollationKind::Machine;  // of the tags
    // A step before the master tables (tables of the benchmark's own beside the shipped ones).
    std::function<Status(const std::filesystem::path&)> tablak_utan{};
    // A step between the master tables and the books (the pay titles' refresh).
    std::function<Status(const std::filesystem::path&)> master_utan{};
};

// The data folder; aborts when it cannot be made.
inline std::filesystem::path berkonyvek(const BerKonyvek& k) {
    namespace fs = std::filesystem;
    const fs::path dir = sajat_mappa(k.nev);
    fs::create_directories(dir / k.ktar);
    std::vector<const char*> tablak = {"struct", "structt"};
    tablak.insert(tablak.end(), k.tablak.begin(), k.tablak.end());
    for (const char* t : tablak) {
        auto text = must(shell::load_shipped_table(shipped_tables() / (std::string(t) + ".txt")), t);
        must(shell::write_shipped_table(text, dir / text.file, CodePage::Cp1250), t);
    }
    if (k.tablak_utan) must(k.tablak_utan(dir), "the benchmark's own tables");
    shell::SchemaPass master;
    master.target = dir;
    master.dictionary = dir / "structt.dbf";
    master.master = true;
    master.collation = k.collation;
    must(shell::schema_pass(master), "master tables");
    if (k.master_utan) must(k.master_utan(dir), "after the master tables");
    shell::SchemaPass books;
    books.target = dir / k.ktar;
    books.dictionary = dir / "struct.dbf";
    books.template_folder = dir;
    books.collation = k.collation;
    must(shell::schema_pass(books), "books");
    return dir;
}

// The books of a payroll benchmark and what a form opens with on them: the data folder made of
// `k`, the globals standing on the company "ABCD" and its year `ev` (the company-year folder
// `k.ktar`), and a scripted prompter.
struct BerMappa {
    std::filesystem::path dir;
    shell::Globals g;
    shell::ScriptedPrompter prompter;

    BerMappa(const BerKonyvek& k, int ev) : dir(berkonyvek(k)) {
        g.aktazon = "ABCD";
        g.set_year(ev);
        g.ktar = k.ktar;
        g.collation = k.collation;
    }
    // The books another run of the benchmark made in `meglevo` (the company-year folder `ktar`).
    BerMappa(std::filesystem::path meglevo, const std::string& ktar, int ev) : dir(std::move(meglevo)) {
        g.aktazon = "ABCD";
        g.set_year(ev);
        g.ktar = ktar;
    }

    // A table of the company-year folder by its name.
    std::string table(const char* t) const { return (dir / g.ktar / (std::string(t) + ".dbf")).string(); }
};

// The one pay title the payroll benchmarks need ("AB", title kind 1) in the master table.
inline Status alapber_jogcim(const std::filesystem::path& dir, const std::string& megnev = "Alapbér") {
    auto j = table::Cursor::open((dir / "jogcim.dbf").string());
    if (!j) return j.error();
    return j->append({{"jckod", Value(std::string("AB"))}, {"megnev", Value(megnev)}, {"jc", Value(Decimal(1))}});
}

// The benchmark's own values of settings a shipped settings table leaves blank.
inline void beallitasok(const std::filesystem::path& dbf, std::initializer_list<std::pair<const char*, int>> values) {
    auto c = table::Cursor::open(dbf.string());
    if (!c) must(Status(c.error()), dbf.string());
    must(c->go_top(), "settings");
    for (const auto& [f, v] : values) must(c->set(f, Value(Decimal(v))), "settings");
    must(c->write_back(), "settings");
}

// Two suspension periods of an employee (code "21", 10-12 February and 10-12 July of the year).
inline void kieso_idoszakok(table::Cursor& kiesoido, int employee, int year) {
    for (int p = 0; p < 2; ++p)
        must(kiesoido.append({{"azonosito", Value(Decimal(employee))}, {"kiesokod", Value(std::string("21"))},
                              {"kiesdtol", Value(*Date::from_ymd(year, 2 + p * 5, 10))},
                              {"kiesdig", Value(*Date::from_ymd(year, 2 + p * 5, 12))}}),
             "period");
}

}  // namespace vexo::bench
