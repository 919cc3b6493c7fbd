// bench-libs: ledvora_cashbook
// The table engine against its targets. The scans run over the program's own cash book of
// 999,999 entries, the most it holds (its 83 fields, Hungarian text in code page 1250), saved
// one by one through the entry form's model as a user books them, so that the unused line slots
// and invoice details are as the program leaves them; Debian's pgdbf converts the same book in
// the same run. The tags and appends run on a table of 1,000,000 records shaped like the cash
// book (40 fields of C, N, D and L).
//
//   full scan of the book, every field     at most 0.5 x pgdbf to /dev/null (median of 5
//     decoded                              pairs, each pair run one after the other)
//   seek on a tag of 1,000,000 keys        median under 5 microseconds
//   100,000 shared appends                 at least 50,000 a second, the append lock each time;
//                                          the same on a table with a tag (each sealing the
//                                          journal)
//   Hungarian tag over 1,000,000 keys      built in under 2 seconds
//   full scan peak memory                  under 64 MiB beyond the mapped file
//   an order kept by the process, after    a fifth of building it whole
//     another process appended a record
//
// Both tables are made once in table_bench_data/ beside the program and kept (the book takes
// some minutes: LEDVORA_BENCH_TETELEK sets a smaller one, under a name of its own).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/konyvek.h"
#include "bench/kozepertek.h"
#include "platform/core/path.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"

using namespace vexo;
using namespace vexo::table;
using Clock = std::chrono::steady_clock;

namespace {

constexpr uint32_t kRecords = 1000000;
constexpr uint32_t kAppends = 100000;
// The most entries a book holds: their sequence number has six digits.
constexpr uint32_t kBookEntries = 999999;

double seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

template <typename T>
T must(Result<T> r, const char* what) {
    if (!r.ok()) {
        std::fprintf(stderr, "%s: %s\n", what, r.error().message.c_str());
        std::exit(1);
    }
    return std::move(*r);
}
void must(Status s, const char* what) {
    if (!s.ok()) {
        std::fprintf(stderr, "%s: %s\n", what, s.error().message.c_str());
        std::exit(1);
    }
}

std::vector<FieldDef> cash_book_fields() {
    std::vector<FieldDef> f = {{"sorszam", 'N', 7}, {"datum", 'D'}, {"afaesed", 'D'}, {"telj", 'D'}, {"bizszam", 'C', 15},
                               {"cegkod", 'N', 6}, {"cegnev", 'C', 40}, {"szoveg", 'C', 40}, {"penzkod", 'C', 1},
                               {"gyujto", 'C', 2}, {"bevet", 'L'}};
    for (int i = 1; i <= 6; ++i) f.push_back({"rovat" + std::to_string(i), 'C', 4});
    for (int i = 1; i <= 6; ++i) f.push_back({"afakod" + std::to_string(i), 'N', 2});
    for (int i = 1; i <= 6; ++i) f.push_back({"netto" + std::to_string(i), 'N', 12});
    for (int i = 1; i <= 6; ++i) f.push_back({"afa" + std::to_string(i), 'N', 12});
    for (const char* n : {"bruttossz", "nettossz", "afaossz", "penzegyenl", "bankegyenl"}) f.push_back({n, 'N', 14, 2});
    return f;
}

const char* kSurnames[] = {"Kovács", "Szabó", "Tóth", "Nagy", "Horváth", "Varga", "Kiss", "Molnár", "Németh", "Farkas",
                           "Balogh", "Papp", "Takács", "Juhász", "Lakatos", "Mészáros", "Oláh", "Simon", "Rácz", "Fekete",
                           "Szilágyi", "Török", "Fehér", "Balázs", "Gál", "Kis", "Szűcs", "Kocsis", "Orsós", "Pintér"};
const char* kGiven[] = {"Béla", "Csaba", "Ödön", "Zsófia", "Éva", "Gyula", "László", "Ágnes", "Ilona", "Zoltán",
                        "Erzsébet", "Péter", "Katalin", "Sándor", "Anikó", "Dezső", "Győző", "Tünde", "Ottó", "Cecília"};
const char* kWords[] = {"anyagbeszerzés", "bérleti díj", "üzemanyag", "irodaszer", "telefonszámla", "áruértékesítés",
                        "szolgáltatás", "javítás", "tanácsadás", "szállítás"};

// The values of record i (field order of cash_book_fields()).
std::vector<std::pair<int, Value>> cash_book_record(uint32_t i, std::mt19937& rng) {
    std::vector<std::pair<int, Value>> v;
    int f = 0;
    Date day = *Date::from_ymd(2014, 1, 1);
    auto next = [&](Value x) { v.emplace_back(f++, std::move(x)); };
    next(Value(int64_t(i)));
    Date d = day.add_days(int32_t(rng() % 365));
    next(Value(d));
    next(Value(d));
    next(Value(d));
    next(Value("SZ-" + std::to_string(100000 + rng() % 900000)));
    next(Value(int64_t(rng() % 5000)));
    next(Value(std::string(kSurnames[rng() % 30]) + " " + kGiven[rng() % 20] + " " + std::to_string(rng() % 100000) + " Kft."));
    next(Value(std::string(kWords[rng() % 10]) + " " + std::to_string(rng() % 1000)));
    next(Value(rng() % 2 ? "P" : "B"));
    next(Value(std::to_string(10 + rng() % 90)));
    next(Value(rng() % 2 == 0));
    for (int k = 0; k < 6; ++k) next(Value(k < 2 ? std::to_string(1000 + rng() % 9000) : std::string()));
    for (int k = 0; k < 6; ++k) next(Value(int64_t(k < 2 ? 1 + rng() % 5 : 0)));
    int64_t net[6] = {};
    for (int k = 0; k < 6; ++k) next(Value(net[k] = k < 2 ? int64_t(rng() % 1000000) : 0));
    int64_t vat = 0;
    for (int k = 0; k < 6; ++k) {
        int64_t a = net[k] * 27 / 100;
        vat += a;
        next(Value(a));
    }
    next(Value(Decimal(net[0] + net[1] + vat)));
    next(Value(Decimal(net[0] + net[1])));
    next(Value(Decimal(vat)));
    next(Value(Decimal(int64_t(rng() % 10000000))));
    next(Value(Decimal(int64_t(rng() % 10000000))));
    return v;
}

void make_table(const std::string& path) {
    {
        auto existing = Cursor::open(path, OpenMode::ReadOnly);
        if (existing.ok() && existing->record_count() == kRecords && existing->schema().field_count() == 40) return;
    }
    std::printf("making the %u-record table %s ...\n", kRecords, path.c_str());
    auto t = Clock::now();
    CreateOptions o;
    o.overwrite = true;
    must(create_table(path, cash_book_fields(), o), "create");
    auto c = must(Cursor::open(path, OpenMode::Exclusive), "open");
    std::mt19937 rng(2014);
    for (uint32_t i = 1; i <= kRecords; ++i) must(c.append_fields(cash_book_record(i, rng)), "append");
    std::printf("  made in %.1f s\n", seconds_since(t));
}

// The program's own book of `n` entries at `path`, made by the entry form (bench/konyvek.h)
// in a data folder of its own and kept; one already there with as many entries is taken as it is.
void make_book(const std::string& path, uint32_t n) {
    {
        auto existing = Cursor::open(path, OpenMode::ReadOnly);
        if (existing.ok() && existing->record_count() == n && existing->schema().field_count() >= 80) return;
    }
    std::printf("saving the %u entries of %s through the entry form ...\n", n, path.c_str());
    std::fflush(stdout);
    auto t = Clock::now();
    const auto back = std::filesystem::current_path();
    shell::Globals g;
    bench::konyvek("bench_table_konyv", g);
    bench::konyveles_kodjai(g);
    std::mt19937 rnd(2014);
    bench::urlapon_konyvel(g, int(n), rnd, [&](int done) {
        if (done % 100000 == 0) std::printf("  %d (%.0f s)\n", done, seconds_since(t));
        std::fflush(stdout);
    });
    std::filesystem::copy_file(resolve_nocase(g.hova), path, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::current_path(back);
    std::printf("  saved in %.1f s\n", seconds_since(t));
}

long rss_anon_kib() {
    std::ifstream in("/proc/self/status");
    std::string key;
    long value = 0;
    while (in >> key) {
        if (key == "RssAnon:") {
            in >> value;
            return value;
        }
        in.ignore(1 << 20, '\n');
    }
    return 0;
}

// Every field of every record decoded into values; returns the seconds and the peak growth
// of anonymous memory (what the scan holds beyond the mapped file) in KiB.
std::pair<double, long> full_scan(const std::string& path, bool sample_memory) {
    long base = rss_anon_kib(), peak = 0;
    auto t = Clock::now();
    auto c = must(Cursor::open(path, OpenMode::ReadOnly), "open");
    int n = c.schema().field_count();
    std::vector<Value> row(static_cast<size_t>(n));
    uint64_t records = 0;
    for (must(c.go_top(), "top"); !c.eof(); must(c.skip(), "skip")) {
        Record r = c.record();
        for (int f = 0; f < n; ++f) must(r.get_into(f, row[size_t(f)]), "decode");
        benchmark::DoNotOptimize(row.data());
        if (sample_memory && (++records & 0xFFFF) == 0) peak = std::max(peak, rss_anon_kib() - base);
    }
    double s = seconds_since(t);
    if (sample_memory) peak = std::max(peak, rss_anon_kib() - base);
    return {s, peak};
}

double run_pgdbf(const std::string& path) {
    auto t = Clock::now();
    std::fflush(stdout);
    pid_t pid = ::fork();
    if (pid == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execlp("pgdbf", "pgdbf", "-s", "cp1250", "-P", path.c_str(), (char*)nullptr);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return seconds_since(t);
}

struct Line {
    const char* what;
    std::string target, measured, peer;
    bool pass;
};

// The first n letters of a UTF-8 text.
std::string letters(const std::string& s, size_t n) {
    size_t i = 0;
    while (i < s.size() && n > 0) {
        ++i;
        while (i < s.size() && (uint8_t(s[i]) & 0xC0) == 0x80) ++i;
        --n;
    }
    return s.substr(0, i);
}

std::string fmt(const char* f, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

}  // namespace

int main() {
    std::filesystem::path dir = std::filesystem::canonical("/proc/self/exe").parent_path() / "table_bench_data";
    std::filesystem::create_directories(dir);
    std::string big = (dir / "penztar.dbf").string();
    make_table(big);
    const char* tetelek = std::getenv("LEDVORA_BENCH_TETELEK");
    const uint32_t entries = tetelek && std::atoi(tetelek) > 0 ? uint32_t(std::atoi(tetelek)) : kBookEntries;
    std::string book =
        (dir / (entries == kBookEntries ? std::string("konyv.dbf") : "konyv" + std::to_string(entries) + ".dbf")).string();
    make_book(book, entries);
    std::vector<Line> lines;

    // The full scan of the book against pgdbf converting it to /dev/null, one after the other
    // five times: the median of the five ratios, so that a change of the machine's load
    // between the runs weighs little.
    std::vector<double> ours, theirs, ratios;
    for (int i = 0; i < 5; ++i) {
        const double o = full_scan(book, false).first, p = run_pgdbf(book);
        ours.push_back(o);
        if (p < 0) continue;
        theirs.push_back(p);
        ratios.push_back(o / p);
    }
    const bool have_pgdbf = !ratios.empty();
    const double ratio = bench::kozepertek(ratios);
    lines.push_back({"full scan of the book, every field", "<= 0.5 x pgdbf",
                     have_pgdbf ? fmt("%.2f x", ratio) : fmt("%.2f s", bench::kozepertek(ours)),
                     have_pgdbf ? fmt("%.2f s", bench::kozepertek(ours)) + fmt(" / %.2f s", bench::kozepertek(theirs)) : "pgdbf missing",
                     have_pgdbf && ratio <= 0.5});
    long peak = full_scan(book, true).second;
    lines.push_back({"full scan peak memory", "< 64 MiB", peak < 1024 ? fmt("%.0f KiB", double(peak)) : fmt("%.1f MiB", double(peak) / 1024),
                     "", peak < 64 * 1024});

    // A Hungarian tag over the partner names, then seeks on it.
    auto c = must(Cursor::open(big, OpenMode::Exclusive), "open");
    auto t = Clock::now();
    must(c.create_tag({"cegnev", "cegnev", false, CollationKind::Hungarian}), "tag");
    double build = seconds_since(t);
    lines.push_back({"Hungarian tag build, 1,000,000 keys", "< 2 s", fmt("%.2f s", build), "", build < 2.0});
    must(c.set_order("cegnev"), "order");
    std::mt19937 rng(31);
    std::vector<std::string> keys;
    for (int i = 0; i < 2000; ++i) {
        must(c.go_to(1 + rng() % kRecords), "goto");
        keys.push_back(must(c.get("cegnev"), "get").text());
    }
    std::vector<double> prefix_ns, exact_ns;
    for (int round = 0; round < 50; ++round) {
        for (auto& k : keys) {
            std::string prefix = k.substr(0, k.find(' ') + 1) + letters(k.substr(k.find(' ') + 1), 2);
            auto s = Clock::now();
            bool hit = must(c.seek(Value(prefix)), "seek");
            prefix_ns.push_back(std::chrono::duration<double, std::nano>(Clock::now() - s).count());
            s = Clock::now();
            bool exact = must(c.seek(Value(k), Match::Exact), "seek");
            exact_ns.push_back(std::chrono::duration<double, std::nano>(Clock::now() - s).count());
            if (!hit || !exact) {
                std::fprintf(stderr, "seek missed %s (%s)\n", hit ? "exact" : prefix.c_str(), k.c_str());
                return 1;
            }
        }
    }
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    double pm = median(prefix_ns) / 1000, em = median(exact_ns) / 1000;
    lines.push_back({"seek by prefix, Hungarian tag", "median < 5 us", fmt("%.2f us", pm), "", pm < 5});
    lines.push_back({"seek exact, Hungarian tag", "median < 5 us", fmt("%.2f us", em), "", em < 5});
    must(c.delete_tag("cegnev"), "drop tag");

    // A machine-order tag over the document numbers, for comparison.
    t = Clock::now();
    must(c.create_tag({"bizszam", "bizszam"}), "tag");
    double machine_build = seconds_since(t);
    must(c.set_order("bizszam"), "order");
    std::vector<Value> numbers;
    for (int i = 0; i < 2000; ++i) {
        must(c.go_to(1 + rng() % kRecords), "goto");
        numbers.push_back(must(c.get("bizszam"), "get"));
    }
    std::vector<double> machine_ns;
    for (int round = 0; round < 50; ++round)
        for (auto& k : numbers) {
            auto s = Clock::now();
            if (!must(c.seek(k, Match::Exact), "seek")) return 1;
            machine_ns.push_back(std::chrono::duration<double, std::nano>(Clock::now() - s).count());
        }
    double mm = median(machine_ns) / 1000;
    lines.push_back({"seek exact, machine-order tag", "median < 5 us", fmt("%.2f us", mm), fmt("built in %.2f s", machine_build), mm < 5});
    must(c.delete_tag("bizszam"), "drop tag");
    c.close();

    // A tag the process keeps past its last cursor, opened again after another process
    // appended a record: the kept entries are checked against the records and the new one
    // keyed, against the whole build the opening made before. On a copy of the table.
    {
        std::string copy = (dir / "megtartott.dbf").string();
        std::filesystem::copy_file(big, copy, std::filesystem::copy_options::overwrite_existing);
        ::unlink((dir / "megtartott.lvx").c_str());
        {
            auto x = must(Cursor::open(copy, OpenMode::Exclusive), "open");
            must(x.create_tag({"bizszam", "bizszam"}), "tag");
        }
        ::sleep(3);  // tags are kept only from files some seconds old
        auto timed_order = [&] {
            auto s = Clock::now();
            auto k = must(Cursor::open(copy), "open");
            must(k.set_order("bizszam"), "order");
            return seconds_since(s);
        };
        double whole = timed_order();
        std::fflush(stdout);
        pid_t pid = ::fork();
        if (pid == 0) {
            auto other = Cursor::open(copy);
            std::mt19937 g(9);
            ::_exit(other.ok() && other->append_fields(cash_book_record(kRecords + 1, g)).ok() ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "the other process could not append\n");
            return 1;
        }
        double caught_up = timed_order();
        lines.push_back({"kept tag after another's append", "< 0.2 x whole", fmt("%.3f s", caught_up),
                         fmt("whole %.3f s", whole), caught_up < 0.2 * whole});
        std::filesystem::remove(copy);
        std::filesystem::remove(dir / "megtartott.lvx");
    }

    // Shared appends, each taking and giving back the append lock; then on a table with a tag,
    // where each append seals its part of the journal.
    std::vector<std::vector<std::pair<int, Value>>> rows;
    std::mt19937 gen(5);
    for (uint32_t i = 0; i < 1000; ++i) rows.push_back(cash_book_record(i + 1, gen));
    for (bool tagged : {false, true}) {
        std::string small = (dir / "hozzafuz.dbf").string();
        CreateOptions o;
        o.overwrite = true;
        ::unlink((dir / "hozzafuz.lvx").c_str());
        must(create_table(small, cash_book_fields(), o), "create");
        if (tagged) {
            auto x = must(Cursor::open(small, OpenMode::Exclusive), "open");
            must(x.create_tag({"bizszam", "bizszam"}), "tag");
        }
        auto a = must(Cursor::open(small), "open");
        auto reader = must(Cursor::open(small), "open");  // another user has it open too
        FieldValues named;
        t = Clock::now();
        for (uint32_t i = 0; i < kAppends; ++i) {
            named.clear();
            for (auto& [f, v] : rows[i % rows.size()]) named.emplace_back(a.schema().field(f).name, v);
            must(a.append(named), "append");
        }
        double rate = kAppends / seconds_since(t);
        if (reader.record_count() != kAppends) {
            std::fprintf(stderr, "the other cursor sees %u records\n", reader.record_count());
            return 1;
        }
        lines.push_back({tagged ? "the same, on a table with a tag" : "appends in shared use, append lock each", ">= 50,000 /s",
                         fmt("%.0f /s", rate), "", rate >= 50000});
        a.close();
        reader.close();
        std::filesystem::remove(small);
        ::unlink((dir / "hozzafuz.lvx").c_str());
    }

    std::printf("\n%-42s %-18s %-12s %-20s %s\n", "table engine, 1,000,000 records", "target", "measured", "peer", "");
    for (auto& l : lines)
        std::printf("%-42s %-18s %-12s %-20s %s\n", l.what, l.target.c_str(), l.measured.c_str(), l.peer.c_str(), l.pass ? "ok" : "MISSED");
    // The verdict is the table; scripts/bench goes on with the other benchmarks either way.
    return 0;
}
