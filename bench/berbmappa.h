#pragma once
// The books of a payroll month benchmark, whatever year they are of: the data folder
// (bench/berkonyvek.h), the employees with their suspension periods and their months' payroll
// records filled in month by month as the year fills them (the employees' records interleave),
// and the globals and prompter the form opens with. A year states only its tables, its settings
// and the fields its records hold beyond those every year's do.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/berkonyvek.h"
#include "payroll/month/berb.h"
#include "platform/table/cursor.h"

namespace vexo::bench {

struct BerbMappa;

struct BerbLeiras {
    BerKonyvek konyvek;             // the folder's name, company-year folder and shipped tables
    int ev = 0;
    int dolgozok = 1000;
    int honapok = 11;
    const char* bertabla = "ber10";  // the payroll table ("ber" to 2009)
    Date belepdat;                   // every employee's entry
    std::string jelenlet;            // a month's attendance
    bool kieso = true;               // two suspension periods each employee
    // The settings and tables of the benchmark's own, once the folder is made.
    std::function<void(const std::filesystem::path&)> mappa_utan{};
    // The year's own fields of an employee's record and of the payroll record of month m.
    std::function<void(table::FieldValues&, int e)> dolgozo{};
    std::function<void(table::FieldValues&, int e, int m)> honap{};
    // The year's other records (its income lines, its correction rows), once the months are in.
    std::function<void(BerbMappa&)> tolt_utan{};
    // The books a user finds, written before and not this instant (bench/berkonyvek.h).
    bool leulepedve = true;
};

// The books of `nev` for the year `ev` in "ABCD<ev>" with the shipped tables `tablak` and the pay
// title "AB" in the master table; the year sets the rest.
inline BerbLeiras berb_leiras(const char* nev, int ev, std::vector<const char*> tablak, int dolgozok) {
    BerbLeiras l;
    l.konyvek.nev = nev;
    l.konyvek.ktar = "ABCD" + std::to_string(ev);
    l.konyvek.tablak = std::move(tablak);
    l.konyvek.master_utan = [](const std::filesystem::path& d) { return alapber_jogcim(d); };
    l.ev = ev;
    l.dolgozok = dolgozok;
    return l;
}

struct BerbMappa : BerMappa {
    explicit BerbMappa(const BerbLeiras& l) : BerMappa(l.konyvek, l.ev) {
        if (l.mappa_utan) l.mappa_utan(dir);
        tolt(l);
        if (l.tolt_utan) l.tolt_utan(*this);
        if (l.leulepedve) bench::leulepedve();
    }

    payroll::Berb::Kornyezet env() { return payroll::Berb::Kornyezet{g, prompter, dir, {}}; }

private:
    void tolt(const BerbLeiras& l) {
        auto a = table::Cursor::open(table("alkalm"));
        auto b = table::Cursor::open(table(l.bertabla));
        if (!a || !b) std::exit(1);
        std::optional<table::Cursor> k;
        if (l.kieso) {
            auto c = table::Cursor::open(table("kiesoido"));
            if (!c) std::exit(1);
            k.emplace(std::move(*c));
        }
        for (int e = 1; e <= l.dolgozok; ++e) {
            table::FieldValues v = {{"sorsz", Value(Decimal(e))},
                                    {"nev", Value("Dolgozó " + std::to_string(e))},
                                    {"belepdat", Value(l.belepdat)},
                                    {"alkstat", Value(std::string("NA"))},
                                    {"alapber", Value(Decimal(250000 + e * 100))},
                                    {"kifmod", Value(Decimal(2))}};
            if (l.dolgozo) l.dolgozo(v, e);
            must(a->append(v), "employee");
            if (l.kieso) kieso_idoszakok(*k, e, l.ev);
        }
        for (int m = 1; m <= l.honapok; ++m)
            for (int e = 1; e <= l.dolgozok; ++e) {
                table::FieldValues v = {{"sorsz", Value(Decimal(e))},
                                        {"ho", Value(Decimal(m))},
                                        {"nev", Value("Dolgozó " + std::to_string(e))},
                                        {"jelenlet", Value(l.jelenlet)},
                                        {"bruttober", Value(Decimal(300000))}};
                if (l.honap) l.honap(v, e, m);
                must(b->append(v), "month");
            }
    }
};

}  // namespace vexo::bench
