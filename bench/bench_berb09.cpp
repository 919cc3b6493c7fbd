// The payroll month form of 2009 on books of 1,000 employees and their eleven months (11,000
// records of `ber.dbf`, 2,000 suspension periods):
//   - opening month 12 as a new month (the whole chain) and month 11 to change it: each under
//     200 ms;
//   - a keystroke's rerun from the bases (a typed amount of the income page): under 1 ms median;
//   - the same keystroke the way the form's steps would read the year: the employee's stored
//     months scanned, filtered, once per sum of the year-to-date table (the leave sums, the
//     ceiling's bases and suspended days, the tax sums), at every rerun (ours reads them once,
//     in one pass, when the month opens).
// The settings the shipped table leaves blank and the family allowances are the benchmark's own.
// bench-libs: ledvora_payroll_month
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/berbmeres.h"
#include "bench/berbmappa.h"
#include "bench/berkonyvek.h"
#include "payroll/month/berb.h"
#include "platform/table/cursor.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/shipped.h"

using namespace vexo;
using namespace vexo::payroll;
namespace fs = std::filesystem;

namespace {

constexpr int kEmployees = 1000;
constexpr int kEmployee = 500;  // the employee opened, in the middle of the tables

using bench::BerbLeiras;
using bench::must;

BerbLeiras leiras() {
    BerbLeiras l = bench::berb_leiras(
        "bench_berb09", 2009, {"berstat", "berbea09", "szjas09", "szjas0907", "berszabaly", "napt2009", "kieso09"},
        kEmployees);
    l.bertabla = "ber";
    l.belepdat = *Date::from_ymd(2008, 1, 4);
    l.jelenlet = "MXXXXXMMXXXXXMMXXXXXMMXXXXXMMXX";
    l.leulepedve = false;
    l.mappa_utan = [](const fs::path& dir) {
        bench::beallitasok(dir / "berbea09.dbf", {{"ehonap", 65}, {"ehomax", 1950}, {"ehoszaz", 11}, {"kkbjarsz", 13},
                                                  {"adojszaz", 18}, {"aodjmax", 11340}, {"magannyak", 0},
                                                  {"ajovfh", 1250000}});
        const fs::path src = dir / "csalk09.txt";
        std::ofstream(src) << "@table csalk09.dbf\n@seed\n@fields gysz N(10,0) | cskedv N(10,0)\n1 | 4000\n"
                              "2 | 4000\n3 | 10000\n";
        auto t = must(shell::load_shipped_table(src), "csalk09");
        must(shell::write_shipped_table(t, dir / t.file, CodePage::Cp1250), "csalk09");
    };
    l.dolgozo = [](table::FieldValues& v, int e) {
        v.insert(v.end(), {{"szjamod", Value(Decimal(e % 3 + 1))}, {"szjaszaz", Value(Decimal(18))},
                           {"mnykod", Value(std::string("0000"))}, {"alapszab", Value(Decimal(25))},
                           {"betegszab", Value(Decimal(15))}});
    };
    l.honap = [](table::FieldValues& v, int, int) {
        v.insert(v.end(), {{"ledolgnap", Value(Decimal(22))}, {"alapszab", Value(Decimal(1))},
                           {"szjaalap", Value(Decimal(300000))}, {"szja", Value(Decimal(70000))},
                           {"anyugjar", Value(Decimal(300000))}, {"kifiz", Value(Decimal(196500))},
                           {"mnykod", Value(std::string("0000"))}});
    };
    return l;
}

// A keystroke in the pay of the days: the chain from the bases, as the form runs it; then the
// same keystroke, the year's stored months read again by a filtered scan per sum.
const auto registered = bench::berb_meresek({.leiras = leiras,
                                             .ev = 2009,
                                             .dolgozo = kEmployee,
                                             .tabla = "ber",
                                             .csoportok = {{"anyugjar", "amnyugjar"},
                                                           {"anyugjar2", "amnyugjar2"},
                                                           {"szjaalap"},
                                                           {"szja"},
                                                           {"nyatnvj", "nyj25"},
                                                           {"nyatnvjado"},
                                                           {"kulonado"},
                                                           {"akulonado"},
                                                           {"szjavi09"},
                                                           {"oehoa"}},
                                             .szures = "KeystrokeScanningPerSum"});

}  // namespace

BENCHMARK_MAIN();
