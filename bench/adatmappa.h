#pragma once
// The folders the benchmarks work in, made one way: a folder of the benchmark's own in the
// temporary folder, "<nev>_<pid>", emptied first and removed when the process ends; in it, where
// the benchmark needs one, the data folder made as the program makes it from the shipped tables
// (the current folder afterwards), its clients, and a client's books of a year made as the
// client selection makes them. A step that fails ends the benchmark with its reason (must).

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/table/cursor.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/shipped.h"
#include "shell/startup.h"
#include "shell/ugyfval.h"

namespace vexo::bench {

// Ends the benchmark when a step of its set-up failed, naming the step; a value is handed on.
inline void must(const Status& st, const std::string& what) {
    if (st.ok()) return;
    std::fprintf(stderr, "%s: %s\n", what.c_str(), st.error().message.c_str());
    std::exit(1);
}
template <typename T>
T must(Result<T> r, const std::string& what) {
    if (!r) must(Status(r.error()), what);
    return std::move(*r);
}

// The shipped tables of the source tree.
inline std::filesystem::path shipped_tables() { return std::filesystem::path(LEDVORA_SOURCE_DIR) / "data" / "tables"; }

// The benchmark's own folder, empty; removed when the process ends.
inline std::filesystem::path sajat_mappa(const std::string& nev) {
    namespace fs = std::filesystem;
    static std::vector<fs::path> mappak;
    if (mappak.empty())
        std::atexit([] {
            std::error_code ec;
            fs::current_path(fs::temp_directory_path(), ec);
            for (const auto& m : mappak) fs::remove_all(m, ec);
        });
    fs::path d = fs::temp_directory_path() / (nev + "_" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    mappak.push_back(d);
    return d;
}

// The data folder in the benchmark's own folder, entered: the current folder.
inline std::filesystem::path adatmappa(const std::string& nev) {
    return must(shell::enter_data_folder(sajat_mappa(nev), shipped_tables()), "data folder");
}

// A client of the data folder.
inline void ugyfel(const std::string& azonosito, const std::string& nev, int konyvev = 2014, bool afas = false) {
    auto c = must(table::Cursor::open("vallalk.dbf"), "vallalk.dbf");
    table::FieldValues v = {{"azonosito", Value(azonosito)}, {"nev", Value(nev)}, {"konyvev", Value(Decimal(konyvev))}};
    if (afas) v.emplace_back("afas", Value(true));
    must(c.append(v), "vallalk.dbf");
}

// The client's books of the year as the client selection makes them; `g` gets the client and
// the year.
inline void konyvei(shell::Globals& g, const std::string& azonosito, int ev = 2014) {
    g.aktprgver = "V22.10";
    shell::ScriptedPrompter p;
    shell::SelectionEnv s{g, p, {}, {}, ev};
    must(shell::choose_client(s, azonosito), "client " + azonosito);
    must(shell::ensure_company_year(g, CollationKind::Hungarian, p, false, {}), "books of " + azonosito);
}

// A data folder with one client and its books of 2014; the data folder.
inline std::filesystem::path ceg_konyvei(const std::string& nev, shell::Globals& g, const std::string& azonosito,
                                         const std::string& cegnev, bool afas = false) {
    std::filesystem::path data = adatmappa(nev);
    ugyfel(azonosito, cegnev, 2014, afas);
    konyvei(g, azonosito);
    return data;
}

// The same held in one object, in the folder "bench_<azonosito>".
struct CegKonyv {
    shell::Globals g;
    std::filesystem::path data;
    CegKonyv(const std::string& azonosito, const std::string& nev, bool afas = true)
        : data(ceg_konyvei("bench_" + azonosito, g, azonosito, nev, afas)) {}
};

}  // namespace vexo::bench
