#pragma once
// The books of a monthly declaration benchmark, whatever year: a folder of the benchmark's own
// with the company "ABC" (`vallalk`), its company-year folder with the employees and a folder for
// the files written; the declarations of a person written three records a person into the year's
// tables, the second and the third in the reverse order of the persons, so that a search from the
// top walks far; the month list opened on them; the month list's batch, the measure every year
// takes, and the frame of its plain way.

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/adatmappa.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "shell/globals.h"
#include "shell/impfajl.h"
#include "shell/prompter.h"
#include "shell/shipped.h"
#include "taxforms/beraszol08.h"
#include "taxforms/bev08ev.h"

namespace vexo::bench {

// A table of the books opened for the benchmark alone.
inline table::Cursor kizarolag(const std::filesystem::path& p) {
    return must(table::Cursor::open(p.string(), table::OpenMode::Exclusive), p.filename().string());
}

struct Bev08Konyv {
    std::filesystem::path dir, ktar, ki;

    // The folder `nev` with the company-year folder of `ev`; with `nevoszlopok` the company table
    // has the columns of the employer's split name too (empty).
    Bev08Konyv(const std::string& nev, int ev, bool nevoszlopok = false) {
        namespace fs = std::filesystem;
        dir = sajat_mappa(nev);
        ktar = dir / ("ABC" + std::to_string(ev));
        ki = dir / "ki";
        fs::create_directories(ktar);
        fs::create_directories(ki);
        const std::string vallalk =
            nevoszlopok ? "@table vallalk.dbf\n@fields azonosito C(10) | nev C(60) | adoszam C(13) | nev_t C(10) | "
                          "nev_v C(30) | nev_k C(30)\nABC | Alfa Kft. | 12345678-2-42 | | | \n"
                        : "@table vallalk.dbf\n@fields azonosito C(10) | nev C(60) | adoszam C(13)\n"
                          "ABC | Alfa Kft. | 12345678-2-42\n";
        must(shell::write_shipped_table(must(shell::parse_shipped_table(vallalk, "b"), "vallalk"), dir / "vallalk.dbf",
                                        CodePage::Cp1250),
             "vallalk");
    }

    // `alkalm` of `dolgozok` employees ("Dolgozó <sorsz>"), with the further columns `tobb`
    // and what `sor` adds to an employee's record.
    void alkalm(int dolgozok, std::vector<table::FieldDef> tobb = {},
                const std::function<void(int sorsz, table::FieldValues&)>& sor = {}) const {
        std::vector<table::FieldDef> defs = {{"sorsz", 'N', 6, 0}, {"nev", 'C', 30, 0}};
        defs.insert(defs.end(), tobb.begin(), tobb.end());
        must(table::create_table((ktar / "alkalm.dbf").string(), defs, {}), "alkalm");
        table::Cursor a = kizarolag(ktar / "alkalm.dbf");
        for (int i = 1; i <= dolgozok; ++i) {
            table::FieldValues v = {{"sorsz", Value(Decimal(i))}, {"nev", Value("Dolgozó " + std::to_string(i))}};
            if (sor) sor(i, v);
            must(a.append(v), "alkalm");
        }
    }

    // The declarations of months `tol` to `ig` into the year's three tables (made already): each
    // person's record of the first table with the tax number and the name, and what `sajat`
    // adds to the record of table `i` of the person `s`.
    void bevallasok(const taxforms::Ev08& ev, int dolgozok, int tol, int ig,
                    const std::function<void(size_t i, int s, table::FieldValues&)>& sajat) const {
        for (size_t i = 0; i < 3; ++i) {
            table::Cursor c = kizarolag(ktar / ev.tablak[i].fajl);
            for (int h = tol; h <= ig; ++h)
                for (int k = 1; k <= dolgozok; ++k) {
                    const int s = i == 0 ? k : dolgozok + 1 - k;
                    table::FieldValues v = {{"fsorszam", Value(Decimal(s))}, {"ho", Value(Decimal(h))}};
                    if (i == 0) {
                        v.push_back({"f004a", Value(std::to_string(8000000000LL + s))});
                        v.push_back({"f011av", Value("Dolgozó")});
                        v.push_back({"f011ak", Value(std::to_string(s))});
                    }
                    sajat(i, s, v);
                    must(c.append(v), "declarations");
                }
        }
    }
};

// The globals of the company "ABC" in the year `ev`.
inline shell::Globals bev08_globals(int ev) {
    shell::Globals g;
    g.set_year(ev);
    g.aktazon = "ABC";
    return g;
}

// The month list of `ev` on `k`, at month `ho`; nothing when it refuses (the benchmark skipped).
inline std::unique_ptr<taxforms::Lista08> lista_nyit(benchmark::State& state, const taxforms::Ev08& ev,
                                                     const Bev08Konyv& k, const shell::Globals& g,
                                                     shell::ScriptedPrompter& p, int ho) {
    auto l = taxforms::Lista08::nyit(ev, k.dir, k.ktar, g, p);
    if (!l.ok()) {
        state.SkipWithError(l.error().message.c_str());
        return nullptr;
    }
    (void)(*l)->set_honap(ho);
    return std::move(*l);
}

// The month list's batch of month `ho` (the employer's sheet declined), once per iteration.
inline void lista_koteg(benchmark::State& state, const taxforms::Ev08& ev, const Bev08Konyv& k, int ho) {
    const shell::Globals g = bev08_globals(ev.ev);
    for (auto _ : state) {
        shell::ScriptedPrompter p;
        p.answers.push_back(false);
        auto l = lista_nyit(state, ev, k, g, p, ho);
        if (!l) return;
        if (Status st = l->csoportos(k.ki, {}); !st.ok()) state.SkipWithError(st.error().message.c_str());
    }
}

// The three tables of a declaration and the year's fields of each.
using Harom = std::array<table::Cursor*, 3>;
using HaromMezoi = std::array<std::vector<taxforms::Mezo>, 3>;

// Whether a record is of the declaration of month `ho` whose first record `elso` stands on.
inline std::function<bool(const table::Record&)> tarsa(const table::Cursor& elso, int ho) {
    const Decimal s = elso.get("fsorszam")->as_decimal();
    return [s, ho](const table::Record& r) {
        auto a = r.get("fsorszam"), b = r.get("ho");
        return a && b && a->as_decimal() == s && b->as_decimal() == Decimal(ho);
    };
}

// The plain way of a batch: the first table read in its order, `fajl` making the file of the
// declaration whose first record stands current (none: that record makes no file), each file
// saved in the output folder, then the list file.
inline void sorban_koteg(
    const Bev08Konyv& k, const taxforms::Ev08& ev, const std::vector<taxforms::Mezo>& mezok,
    const std::function<std::optional<shell::ImpFajl>(const Harom&, const HaromMezoi&)>& fajl) {
    HaromMezoi sajat;
    for (const taxforms::Mezo& m : mezok) sajat[size_t(ev.tabla_indexe(m.bevtip))].push_back(m);
    table::Cursor c1 = kizarolag(k.ktar / ev.tablak[0].fajl), c2 = kizarolag(k.ktar / ev.tablak[1].fajl),
                  c3 = kizarolag(k.ktar / ev.tablak[2].fajl);
    const Harom cs = {&c1, &c2, &c3};
    std::vector<std::string> fajlok;
    (void)c1.go_top();
    for (; !c1.eof(); (void)c1.skip()) {
        const std::optional<shell::ImpFajl> f = fajl(cs, sajat);
        if (!f) continue;
        const std::string p = (k.ki / ("s" + std::to_string(c1.recno()) + ".imp")).string();
        (void)f->ment(p);
        fajlok.push_back(p);
    }
    (void)shell::abevlista_ment((k.ki / "lista.txt").string(), fajlok);
}

}  // namespace vexo::bench
