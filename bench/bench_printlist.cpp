// The payroll print list on books of 1,000 employees, each with months 1 to 12, pay brought in
// (month 0) and the income lines of every month (13,000 payroll and 12,000 income-lines records,
// interleaved month by month as a year fills them):
//   - opening the list (the tables, the workspace, the summary and the pay values): under 1 s;
//   - a group print of the social-security certificate of 2018 for every employee (forms
//     stubbed): the 1,001 summary fills (each employee, then the chosen one again) under 1 s;
//   - the baseline: the same 1,001 fills the way of reading the payroll table through in month
//     order for each fill and seeking each month's income lines;
//   - the group 10M29 export of every employee (the multi-select stubbed): 1,000 summaries with
//     their months counted in the same pass, 1,000 import files and the list file, under 2 s;
//   - the same export while another program writes to the same disk (a child process writing
//     512 MB over and over in a scratch folder of its own, at most a minute): the export waits
//     for its own files only, so it takes about what it takes on a quiet disk;
//   - its baseline: the same files the way of walking the payroll table through for each
//     employee's summary, again for his paid months, again for his month 0 and again for
//     whether he has a month at all.
// bench-libs: ledvora_payroll_printlist
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include <filesystem>

#include "bench/berkonyvek.h"
#include "payroll/printlist/bernyomt.h"
#include "payroll/printlist/exportok.h"
#include "payroll/printlist/muveletek.h"
#include "payrollcore/loader/osszesito.h"
#include "payroll/tabla.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "shell/bovito.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/shipped.h"

using namespace vexo;
using namespace vexo::payroll::printlist;
namespace fs = std::filesystem;

namespace {

constexpr int kEmployees = 1000;

using bench::must;

struct Folder : bench::BerMappa {
    payroll::Kijeloles kij;
    int openings = 0;
    std::shared_ptr<shell::ScriptedFileDialog> fajl = std::make_shared<shell::ScriptedFileDialog>();

    Folder()
        : BerMappa({.nev = "bench_printlist", .ktar = "ABCD2018", .tablak = {"kieso09", "bernyomt", "berstat", "nyp"}},
                   2018) {
        auto a = table::Cursor::open(table("alkalm"));
        auto b = table::Cursor::open(table("ber10"));
        auto j = table::Cursor::open(table("berjov"));
        if (!a || !b || !j) std::exit(1);
        for (int e = 1; e <= kEmployees; ++e)
            must(a->append({{"sorsz", Value(Decimal(e))},
                            {"nev", Value("Dolgozó " + std::to_string(100000 + (e * 7919) % kEmployees))},
                            {"belepdat", Value(*Date::from_ymd(2010, 1, 4))}}),
                 "employee");
        for (int m = 0; m <= 12; ++m)
            for (int e = 1; e <= kEmployees; ++e) {
                must(b->append({{"sorsz", Value(Decimal(e))},
                                {"ho", Value(Decimal(m))},
                                {"bruttober", Value(Decimal(300000 + m))},
                                {"nyugjar", Value(Decimal(30000))},
                                {"adojov", Value(m > 0)},
                                {"hozaji", Value(Decimal(m == 0 ? 2 : 0))},
                                {"kifiz", Value(Decimal(196500))}}),
                     "month");
                if (m > 0) must(j->append({{"sorsz", Value(Decimal(e))}, {"ho", Value(Decimal(m))}}), "income lines");
            }
        auto v = table::Cursor::open((dir / "vallalk.dbf").string());
        if (!v) std::exit(1);
        must(v->append({{"azonosito", Value("ABCD")}, {"nev", Value("Bench Kft.")}, {"adoszam", Value("12345678-2-42")}}),
             "client");
        fs::create_directories(dir / "ki");
        g.set_company_year("ABCD", 2018);
        g.bernyomtsorsz = 1;
        g.peldanyszam = 1;
        register_sajat_muveletek(muveletek());
    }
    ~Folder() { fs::remove_all(dir); }

    Bernyomt::Kornyezet env() {
        Bernyomt::Kornyezet e{g, prompter, dir, kij, *Date::from_ymd(2018, 12, 31)};
        e.van_urlap = [](const std::string&) { return true; };
        e.urlap = [this](const std::string&, shell::Workspace&) -> std::optional<Value> {
            ++openings;
            return Value();
        };
        e.alknykij = [](const std::vector<payroll::AlkSor>& sorok, payroll::Kijeloles& k, shell::Globals&) {
            for (const auto& s : sorok) k.jelol(s.sorsz, true);
            return true;
        };
        e.varj = [](int) {};
        e.fajl = fajl;
        return e;
    }
};

Folder& folder() {
    static Folder f;
    return f;
}

void BM_OpenTheList(benchmark::State& state) {
    Folder& f = folder();
    for (auto _ : state) {
        auto l = Bernyomt::nyit(f.env(), 500);
        if (!l.ok()) return state.SkipWithError(l.error().message.c_str());
        benchmark::DoNotOptimize((*l)->sorok().size());
    }
}

void BM_GroupCertificateOfEveryEmployee(benchmark::State& state) {
    Folder& f = folder();
    auto l = Bernyomt::nyit(f.env(), 500);
    if (!l.ok()) return state.SkipWithError(l.error().message.c_str());
    for (auto _ : state) {
        f.openings = 0;
        f.prompter.answers = {false};  // a group
        (*l)->futtat_teendo("tbigazol");
        if (f.openings != kEmployees) return state.SkipWithError("not every certificate opened");
    }
    state.counters["fills"] = kEmployees + 1;
}

// The baseline: each fill reads the whole payroll table in month order, seeking the income lines
// of each month taken.
void BM_BaselineFillsReadingTheTableThrough(benchmark::State& state) {
    Folder& f = folder();
    auto ber = table::Cursor::open(f.table("ber10"));
    auto berjov = table::Cursor::open(f.table("berjov"));
    if (!ber || !berjov) return state.SkipWithError("tables");
    (void)ber->set_order("ho");
    (void)berjov->set_order("sorsz");
    const Terv t = Terv::keszit(Osszesites::Mind, 2018, ber->schema(), &berjov->schema());
    for (auto _ : state) {
        Decimal check;
        for (int e = 0; e <= kEmployees; ++e) {
            const int64_t sorsz = e == 0 ? 500 : e;
            Osszeg o{};
            for (Status st = ber->go_top(); st.ok() && !ber->eof(); st = ber->skip()) {
                const table::Record r = ber->record();
                if (payroll::int_of(r, "sorsz") != sorsz) continue;
                const int ho = payroll::int_of(r, "ho");
                (void)t.ber(r, ho, o);
                auto found = berjov->seek(Value(Decimal(sorsz)), table::Match::Exact);
                while (found.ok() && *found && !berjov->eof()) {
                    const table::Record j = berjov->record();
                    if (payroll::int_of(j, "sorsz") != sorsz) break;
                    if (payroll::int_of(j, "ho") == ho) {
                        (void)t.berjov(j, o);
                        break;
                    }
                    if (!berjov->skip().ok()) break;
                }
            }
            check += o[size_t(ber1_mezo("bruttober"))];
        }
        benchmark::DoNotOptimize(check);
    }
    state.counters["fills"] = kEmployees + 1;
}

// The group 10M29 export of every employee into the folder "ki", once per iteration.
void m29_group(Folder& f, Bernyomt& l, benchmark::State& state) {
    for (auto _ : state) {
        f.fajl->folders = {(f.dir / "ki").string()};
        f.prompter.shown.clear();
        f.prompter.answers = {false};  // no hand-over
        l.futtat_teendo("m29csop");
        if (f.prompter.shown.size() != 2 || f.prompter.shown[0].text.find("(1000 fájl)") == std::string::npos)
            return state.SkipWithError(f.prompter.shown.empty() ? "no message" : f.prompter.shown[0].text.c_str());
    }
    state.counters["files"] = kEmployees;
}

void BM_M29GroupOfEveryEmployee(benchmark::State& state) {
    Folder& f = folder();
    auto l = Bernyomt::nyit(f.env(), 500);
    if (!l.ok()) return state.SkipWithError(l.error().message.c_str());
    m29_group(f, **l, state);
}

// Another program writing to the disk the books are on: a child process that writes a file of
// at most 512 MB in a scratch folder of its own over and over, for at most a minute, without
// flushing; stopped and its folder removed when this goes.
struct OtherWriter {
    fs::path dir;
    pid_t pid = -1;
    explicit OtherWriter(const fs::path& d) : dir(d) {
        fs::create_directories(dir);
        pid = ::fork();
        if (pid != 0) return;
        const int fd = ::open((dir / "nagy").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) ::_exit(1);
        const std::string chunk(8 << 20, 'x');
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        for (off_t at = 0; std::chrono::steady_clock::now() < end;) {
            if (::pwrite(fd, chunk.data(), chunk.size(), at) <= 0) ::_exit(1);
            at = (at + off_t(chunk.size())) % (off_t(512) << 20);
        }
        ::_exit(0);
    }
    ~OtherWriter() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_M29GroupWhileAnotherProgramWrites(benchmark::State& state) {
    Folder& f = folder();
    auto l = Bernyomt::nyit(f.env(), 500);
    if (!l.ok()) return state.SkipWithError(l.error().message.c_str());
    OtherWriter other(f.dir / "masik");
    if (other.pid < 0) return state.SkipWithError("fork");
    ::sleep(2);  // its dirty pages pile up
    m29_group(f, **l, state);
}

// The baseline: every look-up of an employee walks the payroll table from its top.
void BM_BaselineM29GroupWalkingThePayrollTable(benchmark::State& state) {
    Folder& f = folder();
    auto ber = table::Cursor::open(f.table("ber10"));
    auto berjov = table::Cursor::open(f.table("berjov"));
    auto alkalm = table::Cursor::open(f.table("alkalm"));
    if (!ber || !berjov || !alkalm) return state.SkipWithError("tables");
    (void)ber->set_order("ho");
    (void)berjov->set_order("sorsz");
    (void)alkalm->set_order("nev");
    const Terv t = Terv::keszit(Osszesites::Mind, 2018, ber->schema(), &berjov->schema());
    Ugyfel u;
    u.nev = "Bench Kft.";
    const fs::path ki = f.dir / "ki";
    auto walk = [&](auto&& each) {
        for (Status st = ber->go_top(); st.ok() && !ber->eof(); st = ber->skip())
            if (!each(ber->record())) break;
    };
    for (auto _ : state) {
        std::vector<std::string> fajlok;
        for (Status st = alkalm->go_top(); st.ok() && !alkalm->eof(); st = alkalm->skip()) {
            const Dolgozo d = dolgozo(alkalm->record());
            // The summary of every month.
            Osszeg o{};
            walk([&](const table::Record& r) {
                if (payroll::int_of(r, "sorsz") != d.sorsz) return true;
                const int ho = payroll::int_of(r, "ho");
                (void)t.ber(r, ho, o);
                auto found = berjov->seek(Value(Decimal(d.sorsz)), table::Match::Exact);
                while (found.ok() && *found && !berjov->eof()) {
                    const table::Record j = berjov->record();
                    if (payroll::int_of(j, "sorsz") != d.sorsz) break;
                    if (payroll::int_of(j, "ho") == ho) {
                        (void)t.berjov(j, o);
                        break;
                    }
                    if (!berjov->skip().ok()) break;
                }
                return true;
            });
            // Whether he has a month 1 to 12 at all, his paid months, his month 0.
            Honapszam h;
            walk([&](const table::Record& r) {
                const int ho = payroll::int_of(r, "ho");
                if (payroll::int_of(r, "sorsz") == d.sorsz && ho >= 1 && ho <= 12) h.honapok = 1;
                return h.honapok == 0;
            });
            if (h.honapok == 0) continue;
            walk([&](const table::Record& r) {
                const int ho = payroll::int_of(r, "ho");
                if (payroll::int_of(r, "sorsz") == d.sorsz && ho >= 1 && ho <= 12 &&
                    payroll::number_of(r, "bruttober") > Decimal(0))
                    ++h.fizetett;
                return true;
            });
            walk([&](const table::Record& r) {
                if (payroll::int_of(r, "sorsz") != d.sorsz || payroll::int_of(r, "ho") != 0) return true;
                h.ho0 = true;
                h.hozaji = payroll::number_of(r, "hozaji");
                return false;
            });
            const std::string p = (ki / shell::impfajlnev({"ABCD", "10M29", d.nev}, "imp")).string();
            if (!m29(u, d, m29_ber(o, h)).ment(p).ok()) return state.SkipWithError("write");
            fajlok.push_back(p);
        }
        if (!shell::abevlista_ment((ki / "ABCD_10M29.txt").string(), fajlok).ok()) return state.SkipWithError("list");
        benchmark::DoNotOptimize(fajlok.size());
    }
    state.counters["files"] = kEmployees;
}

}  // namespace

BENCHMARK(BM_OpenTheList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupCertificateOfEveryEmployee)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineFillsReadingTheTableThrough)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_M29GroupOfEveryEmployee)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_M29GroupWhileAnotherProgramWrites)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BaselineM29GroupWalkingThePayrollTable)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
