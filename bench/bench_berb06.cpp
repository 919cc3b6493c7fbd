// The payroll month form of 2006 on books of 1,000 employees and their eleven months (11,000
// payroll records in `ber.dbf`; the year's settings, brackets, allowances and calendar the
// benchmark's own, as the program ships none of 2006):
//   - opening month 12 as a new month (mode 1, the whole chain included): under 200 ms;
//   - a keystroke's rerun from the bases (an amount of the income page, `szamfejt1a` on): under
//     1 ms median;
//   - the same keystroke the way the form's chain would read the year at every run: the
//     employee's earlier months scanned through a filtered view of the whole payroll table for
//     the tax sums, and again for the pension contributions and the absent days of the ceiling.
// bench-libs: ledvora_payroll_month
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/berbmeres.h"
#include "bench/berbmappa.h"
#include "bench/berkonyvek.h"
#include "payroll/month/berb.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "platform/table/table.h"
#include "shell/bovito.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/shipped.h"

using namespace vexo;
using namespace vexo::payroll;
namespace fs = std::filesystem;

namespace {

constexpr int kEmployees = 1000;
constexpr int kEmployee = 500;

using bench::BerbLeiras;
using bench::must;

// The benchmark's settings, brackets, allowances and calendar of 2006.
void year_tables(const fs::path& dir) {
    const std::pair<const char*, int> settings[] = {
        {"nyj1", 1},       {"nyj2", 8},          {"nyj3", 4},        {"nyj3p", 3},      {"mvj", 1},
        {"valljar", 4},    {"tbeb", 11},         {"tbebt", 5},       {"tbebp", 3},      {"tbnyb", 18},
        {"bj", 2},         {"euszolgjar", 1},    {"ehonap", 65},     {"ehomax", 1950},  {"ehoszaz", 11},
        {"madoi", 3},      {"nyjfhat", 20000},   {"bszszaz", 70},    {"maxbsz", 15},    {"minimalber", 62500},
        {"start1sz", 15},  {"start2sz", 25},     {"adojszaz", 18},   {"aodjmax", 9000}, {"kaodjmax", 3000},
        {"ajovfh", 1500000}, {"kajovfh", 1500000}, {"magannyak", 25}, {"oak1", 25},      {"oak2", 35},
        {"oak3", 10},      {"oeak1", 25},        {"oeak2", 35},      {"ingak", 25},     {"oehok", 14},
    };
    std::vector<table::FieldDef> cols;
    table::FieldValues vals;
    for (const auto& [f, v] : settings) {
        cols.push_back({f, 'N', 10, 2});
        vals.emplace_back(f, Value(Decimal(v)));
    }
    cols.push_back({"minvalljar", 'L', 1, 0});
    vals.emplace_back("minvalljar", Value(false));
    must(table::create_table((dir / "berbea06.dbf").string(), cols), "settings");
    must(table::Cursor::open((dir / "berbea06.dbf").string())->append(vals), "settings");
    must(table::create_table((dir / "szjas06.dbf").string(),
                             {{"tol", 'N', 12, 0}, {"ig", 'N', 12, 0}, {"szazalek", 'N', 6, 2}, {"plussz", 'N', 12, 0}}),
         "brackets");
    {
        auto c = table::Cursor::open((dir / "szjas06.dbf").string());
        must(c->append({{"tol", Value(Decimal(1))}, {"ig", Value(Decimal(1550000))}, {"szazalek", Value(Decimal(18))},
                        {"plussz", Value(Decimal(0))}}),
             "brackets");
        must(c->append({{"tol", Value(Decimal(1550001))}, {"ig", Value(Decimal(999999999))},
                        {"szazalek", Value(Decimal(36))}, {"plussz", Value(Decimal(279000))}}),
             "brackets");
    }
    must(table::create_table((dir / "csalk06.dbf").string(), {{"gysz", 'N', 10, 0}, {"cskedv", 'N', 10, 0}}),
         "allowances");
    {
        auto c = table::Cursor::open((dir / "csalk06.dbf").string());
        for (int i = 1; i <= 3; ++i)
            must(c->append({{"gysz", Value(Decimal(i))}, {"cskedv", Value(Decimal(i == 3 ? 10000 : 3000))}}),
                 "allowances");
    }
    std::vector<table::FieldDef> hcols;
    table::FieldValues hvals;
    for (int m = 1; m <= 12; ++m) {
        const std::string f = std::string("h") + (m < 10 ? "0" : "") + std::to_string(m);
        std::string s;
        for (int d = 1; d <= Date::days_in_month(2006, m); ++d) s += Date::from_ymd(2006, m, d)->julian() % 7 < 5 ? 'X' : 'M';
        hcols.push_back({f, 'C', 31, 0});
        hvals.emplace_back(f, Value(s));
    }
    must(table::create_table((dir / "napt2006.dbf").string(), hcols), "calendar");
    must(table::Cursor::open((dir / "napt2006.dbf").string())->append(hvals), "calendar");
}

BerbLeiras leiras() {
    BerbLeiras l = bench::berb_leiras("bench_berb2006", 2006, {"berstat", "berszabaly"}, kEmployees);
    l.konyvek.tablak_utan = [](const fs::path& d) {
        year_tables(d);
        return Status();
    };
    l.konyvek.master_utan = [](const fs::path& d) { return bench::alapber_jogcim(d, "Pótlék"); };
    l.bertabla = "ber";
    l.belepdat = *Date::from_ymd(2004, 1, 5);
    l.jelenlet = "MXXXXXMMXXXXXMMXXXXXMMXXXXXMMXX";
    l.kieso = false;
    l.leulepedve = false;
    l.dolgozo = [](table::FieldValues& v, int e) {
        v.insert(v.end(), {{"szjamod", Value(Decimal(e % 3 + 1))}, {"szjaalszaz", Value(Decimal(100))},
                           {"mnykod", Value(std::string("0000"))}, {"fizszab", Value(Decimal(25))},
                           {"hetiora", Value(Decimal(40))}});
    };
    l.honap = [](table::FieldValues& v, int, int) {
        v.insert(v.end(), {{"ledolgnap", Value(Decimal(22))}, {"nemtnap", Value(Decimal(1))},
                           {"szjaalap", Value(Decimal(300000))}, {"szja", Value(Decimal(60000))},
                           {"nyugjar", Value(Decimal(25500))}, {"anyugjar", Value(Decimal(300000))},
                           {"kifiz", Value(Decimal(196500))}});
    };
    return l;
}

// The way the form's chain reads the year at every run: the tax step sums the earlier months'
// bases and taxes, the contributions step their pension contributions and fund fees and counts
// their absent days (T, N, H), each through the filtered second view of the whole table.
const auto registered = bench::berb_meresek({.leiras = leiras,
                                             .ev = 2006,
                                             .dolgozo = kEmployee,
                                             .valtoztatas = false,
                                             .tabla = "ber",
                                             .csoportok = {{"nyugjar", "nyugjar2", "jelenlet"}, {"szjaalap", "szja"}},
                                             .betuk = "TNH"});

}  // namespace

BENCHMARK_MAIN();
