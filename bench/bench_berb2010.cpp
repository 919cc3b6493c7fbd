// The payroll month form of 2010 on books of 1,000 employees and their eleven months (11,000
// payroll records, 2,000 suspension periods; the year keeps its lines on the record):
//   - opening month 12 as a new month (the whole chain) and month 11 to change it: each under
//     200 ms;
//   - a keystroke's rerun from the bases (a typed amount of the income page): under 1 ms median;
//   - the same keystroke the way each step would read the year: the employee's stored months
//     scanned, filtered, for the tax step's sums of the earlier tax bases, taxes and declared
//     amounts, again for the pension ceiling's bases and suspended days, and again for the leave
//     used (ours reads them once, when the month opens).
// bench-libs: ledvora_payroll_month
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/berbmeres.h"
#include "bench/berbmappa.h"
#include "bench/berkonyvek.h"
#include "payroll/month/berb.h"
#include "platform/table/cursor.h"
#include "shell/bovito.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/shipped.h"

using namespace vexo;
using namespace vexo::payroll;
namespace fs = std::filesystem;

namespace {

const int kEmployees = bench::dolgozok(1000);
constexpr int kEmployee = 500;

using bench::BerbLeiras;
using bench::must;

BerbLeiras leiras() {
    BerbLeiras l = bench::berb_leiras(
        "bench_berb2010", 2010, {"berstat", "berbea10", "szjas10", "berszabaly", "napt2010", "kieso09"}, kEmployees);
    l.belepdat = *Date::from_ymd(2009, 1, 5);
    l.jelenlet = "XXXXXMMXXXXXMMXXXXXMMXXXXXMMXXX";
    // The settings the shipped table leaves blank: the benchmark's own.
    l.mappa_utan = [](const fs::path& dir) {
        bench::beallitasok(dir / "berbea10.dbf", {{"ehoszaz", 27}, {"kkbjarsz", 13}, {"adojszaz", 17},
                                                  {"aodjmax", 15100}, {"tejadosz", 25}, {"oak1", 10}, {"oak2", 25},
                                                  {"oeak1", 10}, {"oeak2", 25}, {"ingak", 35}, {"oehok", 14}});
    };
    l.dolgozo = [](table::FieldValues& v, int e) {
        v.insert(v.end(), {{"szjamod", Value(Decimal(e % 3 + 1))}, {"nyktgmod", Value(Decimal(1))},
                           {"ovassz", Value(std::string("361"))}, {"hetiora", Value(Decimal(40))},
                           {"mnykod", Value(std::string(e % 2 ? "0000" : "1234"))}, {"alapszab", Value(Decimal(25))},
                           {"betegszab", Value(Decimal(15))}});
    };
    l.honap = [](table::FieldValues& v, int, int) {
        v.insert(v.end(), {{"ledolgnap", Value(Decimal(22))}, {"alapszab", Value(Decimal(1))},
                           {"ovadoalap", Value(Decimal(300000))}, {"adoakieg", Value(Decimal(81000))},
                           {"szjaalap", Value(Decimal(381000))}, {"szja", Value(Decimal(64770))},
                           {"anyugjar", Value(Decimal(300000))}, {"kifiz", Value(Decimal(185000))},
                           {"mnykod", Value(std::string("0000"))}});
    };
    return l;
}

// A keystroke in the pay of the days: the chain from the bases (the tax by brackets included);
// then the same keystroke, each step reading the year's stored months again out of the whole
// payroll table, filtered to the employee: the tax step's sums (EA, ET, EN, ENT), the ceiling's
// bases and suspended days ("K"), the leave used.
const auto registered = bench::berb_meresek({.leiras = leiras,
                                             .ev = 2010,
                                             .dolgozo = kEmployee,
                                             .csoportok = {{"szjaalap", "szja", "nyatnvj", "nyatnvjado"},
                                                           {"anyugjar", "amnyugjar", "anyugjar2", "amnyugjar2", "jelenlet"},
                                                           {"alapszab", "gyszab", "rendszab", "tanszab", "bszn"}},
                                             .betuk = "K"});

}  // namespace

BENCHMARK_MAIN();
