#pragma once
// A data folder with the client "TESZ" and its books of one year, built as the program builds them
// (the shipped tables, the schema dictionary) once per year and process; each test works on a copy
// of it made the current folder. Helpers put employees, payroll records, settings and clients in.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "platform/table/table.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/startup.h"
#include "shell/ugyfval.h"

namespace vexo::pension::test {

namespace fs = std::filesystem;

inline void must(const Status& s) {
    if (!s.ok()) throw std::runtime_error(s.error().message);
}
template <class T>
T must(Result<T> r) {
    if (!r) throw std::runtime_error(r.error().message);
    return std::move(*r);
}

inline Date nap(int y, int m, int d) { return *Date::from_ymd(y, m, d); }
inline Value D(long long n) { return Value(Decimal(n)); }

// The template of a year's books, made once.
inline const fs::path& sablon(int ev) {
    static std::map<int, fs::path> kesz;
    auto it = kesz.find(ev);
    if (it != kesz.end()) return it->second;
    char tmpl[] = "/tmp/ledvora-pension-sablon-XXXXXX";
    fs::path gyoker = ::mkdtemp(tmpl);
    fs::path old = fs::current_path();
    auto d = shell::enter_data_folder(gyoker, fs::path(LEDVORA_SOURCE_DIR) / "data" / "tables");
    if (!d) throw std::runtime_error(d.error().message);
    {
        auto clients = must(table::Cursor::open("vallalk.dbf"));
        must(clients.append({{"azonosito", Value("TESZ")}, {"nev", Value("Teszt Kft.")}, {"konyvev", D(ev)}}));
    }
    shell::Globals g;
    g.aktprgver = "V22.10";
    shell::ScriptedPrompter quiet;
    shell::SelectionEnv s{g, quiet, {}, {}, ev};
    must(shell::choose_client(s, "TESZ"));
    must(shell::ensure_company_year(g, CollationKind::Hungarian, quiet, false, {}));
    fs::current_path(old);
    static struct Torlo {
        std::vector<fs::path> p;
        ~Torlo() {
            for (auto& x : p) {
                std::error_code ec;
                fs::remove_all(x, ec);
            }
        }
    } torlo;
    torlo.p.push_back(gyoker);
    return kesz.emplace(ev, *d).first->second;
}

// A copy of the books of `ev` as the current folder, with the globals of the client and year.
class Konyvek {
public:
    explicit Konyvek(int ev) {
        table::set_lock_wait_ms(100);
        char tmpl[] = "/tmp/ledvora-pension-XXXXXX";
        dir = ::mkdtemp(tmpl);
        fs::copy(sablon(ev), dir, fs::copy_options::recursive);
        old = fs::current_path();
        fs::current_path(dir);
        g.aktazon = "TESZ";
        g.kicsoda = "Teszt Kft.";
        g.set_year(ev);
        g.set_company_year("TESZ", g.ev);
    }
    ~Konyvek() {
        fs::current_path(old);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    Konyvek(const Konyvek&) = delete;

    std::string konyv(const std::string& f) const { return g.ktar + "/" + f; }
    void ugyfel(const table::FieldValues& v) {
        auto c = must(table::Cursor::open("vallalk.dbf"));
        must(c.go_top());
        must(c.replace(v));
    }
    void conf(const table::FieldValues& v) {
        auto c = must(table::Cursor::open("conf.dbf"));
        must(c.go_top());
        must(c.replace(v));
    }
    void alkalm(const table::FieldValues& v) {
        auto c = must(table::Cursor::open(konyv("alkalm.dbf")));
        must(c.append(v));
    }
    void ber(const std::string& tabla, const table::FieldValues& v) {
        auto c = must(table::Cursor::open(konyv(tabla)));
        must(c.append(v));
    }
    void kieso(int sorsz, const char* kod, Date tol, Date ig) {
        auto c = must(table::Cursor::open(konyv("kiesoido.dbf")));
        must(c.append({{"azonosito", D(sorsz)}, {"kiesokod", Value(kod)}, {"kiesdtol", Value(tol)}, {"kiesdig", Value(ig)}}));
    }
    void nyp(const char* kod, const char* nev, const char* szla = "") {
        auto c = must(table::Cursor::open("nyp.dbf"));
        must(c.append({{"sorsz", Value(kod)}, {"nev", Value(nev)}, {"bankszla", Value(szla)}}));
    }
    // A settings table of the data folder with one record.
    void beallitas(const std::string& tabla, const table::FieldValues& v) {
        std::vector<table::FieldDef> f;
        for (auto& [n, val] : v) f.push_back({n, 'N', 12, 2});
        must(table::create_table(tabla + ".dbf", f, {table::DbfFormat::VisualFoxPro, CodePage::Cp1250, true}));
        auto c = must(table::Cursor::open(tabla + ".dbf"));
        must(c.append(v));
    }

    fs::path dir, old;
    shell::Globals g;
    shell::ScriptedPrompter p;
};

inline std::string olvas(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline fs::path golden(const std::string& nev) { return fs::path(LEDVORA_SOURCE_DIR) / "pension" / "tests" / "golden" / nev; }

// Compares bytes with a golden file; LEDVORA_UPDATE_GOLDEN=1 writes the file instead.
inline void golden_egyezik(const std::string& bytes, const std::string& nev) {
    const fs::path p = golden(nev);
    if (std::getenv("LEDVORA_UPDATE_GOLDEN")) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return;
    }
    EXPECT_EQ(bytes, olvas(p)) << nev;
}

}  // namespace vexo::pension::test
