#pragma once
// The books the cash-book benchmarks run on: a data folder in a temporary folder of its own
// (named after the benchmark and the process), with one client, BENC "Mérő Kft.", and its
// books of 2014 made as the program makes them. The current folder becomes the data folder.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <random>
#include <vector>

#include "cashbook/konyv.h"
#include "cashbook/tetel.h"
#include "platform/table/cursor.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/startup.h"
#include "shell/ugyfval.h"

namespace vexo::bench {

// The data folder; `g` gets the client and its year. Aborts when the books cannot be made.
inline std::filesystem::path konyvek(const std::string& nev, shell::Globals& g) {
    namespace fs = std::filesystem;
    fs::path d = fs::temp_directory_path() / (nev + "_" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    auto data = shell::enter_data_folder(d, fs::path(LEDVORA_SOURCE_DIR) / "data" / "tables");
    if (!data) std::abort();
    {
        auto c = table::Cursor::open("vallalk.dbf");
        (void)c->append({{"azonosito", Value("BENC")}, {"nev", Value("Mérő Kft.")},
                         {"konyvev", Value(Decimal(2014))}, {"afas", Value(true)}});
    }
    g.aktprgver = "V22.10";
    shell::ScriptedPrompter p;
    shell::SelectionEnv s{g, p, {}, {}, 2014};
    if (!shell::choose_client(s, "BENC").ok()) std::abort();
    if (!shell::ensure_company_year(g, CollationKind::Hungarian, p, false, {}).ok()) std::abort();
    return *data;
}

// What the random entries of the VAT benchmarks are made of: column codes 1000, 1000 + lepes,
// ... (`kodok` of them), the rate codes drawn from, net amounts below `netto_max`, partner codes
// below `partnerek`.
struct AfaMinta {
    int kodok = 100, lepes = 80;
    std::vector<int> afakodok;
    int64_t netto_max = 100000;
    int partnerek = 500;
};
// Appends `db` entries of one or two lines (VAT at 27 %), dated in 2014, to the book at `path`
// opened exclusively; `konyv` gives them sequence numbers (the cash book).
inline void afa_tetelek(const std::string& path, int db, std::mt19937& rnd, bool konyv, const AfaMinta& m) {
    auto c = table::Cursor::open(path, table::OpenMode::Exclusive);
    for (int i = 0; i < db; ++i) {
        cashbook::Tetel t;
        t.bevet = rnd() % 2 == 0;
        t.penzkod = "P";
        int sorok = 1 + int(rnd() % 3 == 0);
        for (int s = 0; s < sorok; ++s) {
            cashbook::Sor& l = t.sorok[size_t(s)];
            l.rovat = std::to_string(1000 + int(rnd() % unsigned(m.kodok)) * m.lepes);
            l.oszlop = 1 + int(rnd() % 9);
            l.afakod = m.afakodok[rnd() % m.afakodok.size()];
            l.netto = Decimal(int64_t(rnd() % uint64_t(m.netto_max)));
            l.afa = cashbook::afa_nettobol(l.netto, Decimal(27));
        }
        t.osszesit();
        Date d = *Date::from_ymd(2014, 1 + int(rnd() % 12), 1 + int(rnd() % 28));
        table::FieldValues v = {{"datum", Value(d)},       {"afaesed", Value(d)},          {"bevet", Value(t.bevet)},
                                {"penzkod", Value("P")},   {"nettossz", Value(t.nettossz)}, {"afaossz", Value(t.afaossz)},
                                {"bruttossz", Value(t.bruttossz)}, {"cegkod", Value(Decimal(int64_t(rnd() % unsigned(m.partnerek))))},
                                {"cegnev", Value("Partner")},
                                {"szoveg", Value("Tétel " + std::to_string(rnd() % 5000))},
                                {"bizszam", Value("B-" + std::to_string(i))}};
        if (konyv) v.emplace_back("sorszam", Value(Decimal(int64_t(i + 1))));
        auto l = cashbook::sor_mezok(t.sorok);
        v.insert(v.end(), l.begin(), l.end());
        (void)c->append(v);
    }
}

}  // namespace vexo::bench
