// The print list's exports run over the open list: the questions and their cancels, the file name
// offered, the file on disk, a folder that cannot be written, the group export's names and its
// clean-up, the hand-over to a stand-in of the form program, and the list's employee kept.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <map>
#include <random>
#include <thread>

#include <fstream>

#include "lista.h"
#include "payroll/printlist/exportfuttat.h"
#include "payroll/printlist/exportok.h"
#include "payroll/registers/codes_view.h"
#include "payrollcore/codes/kiesoido.h"
#include "shell/datumbev.h"
#include "shell/sajcontrol.h"
#include "shell/tests/widgettest.h"
#include "shell/tests/anykstandin.h"

using namespace vexo;
using namespace vexo::payroll;
using namespace vexo::payroll::printlist;
using namespace vexo::payroll::printlist::test;
using taxforms::test::read_file;

namespace {

// Books with a full client record, conf naming the stand-in's start script, the dialogs scripted.
struct Futtatas {
    Konyv k;
    shell::testing::StandIn anyk;
    std::shared_ptr<shell::ScriptedFileDialog> fd = std::make_shared<shell::ScriptedFileDialog>();
    fs::path ki;  // the folder the answers name
    std::vector<int> honapok;  // the month dialog's answers (0 "Mégsem"); none: "Mégsem"
    std::vector<int> honap_javaslat;
    T1041Valasztas t1041;  // what alknykij41 sets
    std::vector<int64_t> jelol41;
    bool megsem41 = false;

    explicit Futtatas(std::string kev = "2014", std::string adoazon = "") : k(std::move(kev)) {
        ki = k.m.dir.parent_path() / "ki";
        fs::create_directories(ki);
        k.m.tabla(
            "@table vallalk.dbf\n@fields azonosito C(4) | nev C(60) | nev_t C(10) | nev_v C(30) | nev_k C(30) | "
            "adoszam C(13) | adoazon C(10) | irsz C(10) | varos C(30) | cim C(60) | cim_ktnev C(40) | cim_ktjell C(3) | "
            "cim_hsz C(10) | cim_ep C(5) | cim_lh C(5) | cim_em C(5) | cim_ajto C(5) | telefon C(20) | kapcsolat C(40) | "
            "email C(40) | evas L | szakkalany L | koronaktip C(100)\n"
            "TESZ | Teszt & Fia Kft. | | | | 12345678-2-42 | " + adoazon +
            " | 1051 | Budapest | Fő utca 1. | Fő | 003 | 1 | | | 2. | 3 | 06-1-234-5678 | Teszt Elek | a@b.hu | | | \n");
        k.m.tabla("@table conf.dbf\n@fields aktazon C(4) | b2 L | b3 L | abevj_kt C(250)\nTESZ | | | " +
                  anyk.script.toStdString() + "\n");
    }

    Bernyomt::Kornyezet env() {
        Bernyomt::Kornyezet e = k.env();
        e.fajl = fd;
        e.honapbeker = [this](int& honapatad) {
            honap_javaslat.push_back(honapatad);
            honapatad = honapok.empty() ? 0 : honapok.front();
            if (!honapok.empty()) honapok.erase(honapok.begin());
            return honapatad;
        };
        e.alknykij41 = [this](const std::vector<AlkSor>& sorok, Kijeloles& kij, shell::Globals&, T1041Valasztas& v) {
            EXPECT_EQ(v.uvagyv, 1);
            EXPECT_TRUE(v.feoratad);
            for (const auto& s : sorok) kij.jelol(s.sorsz, false);
            if (megsem41) return false;
            for (int64_t s : jelol41) kij.jelol(s, true);
            v = t1041;
            return true;
        };
        return e;
    }
    std::unique_ptr<Bernyomt> nyit(uint32_t recno) {
        auto l = Bernyomt::nyit(env(), recno);
        EXPECT_TRUE(l.ok()) << (l.ok() ? "" : l.error().message);
        return l.ok() ? std::move(*l) : nullptr;
    }
    std::string valasz(const std::string& nev) {
        const std::string p = (ki / nev).string();
        fd->answers.push_back(p);
        return p;
    }
    // The files of the answers' folder.
    std::vector<std::string> fajlok() const {
        std::vector<std::string> v;
        for (auto& e : fs::directory_iterator(ki)) v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }
    // The file as UTF-8 text.
    static std::string szoveg(const std::string& p) {
        auto t = vexo::to_utf8(read_file(p), CodePage::Cp1250);
        return t ? *t : std::string();
    }
};

struct Export : ::testing::Test {
    void SetUp() override { (void)sajat(); }
};

// The list stands on its employee with his summary of every month after an export.
void helyen(Bernyomt& l, uint32_t recno, const Decimal& brutto) {
    EXPECT_EQ(l.alkalm().recno(), recno);
    EXPECT_EQ(Konyv::szam(l.ber1(), "bruttober"), brutto);
}

// A folder the exports cannot write into (as root a folder under a file, which nobody can make).
fs::path irhatatlan(const fs::path& ki) {
    if (::geteuid() != 0) {
        fs::permissions(ki, fs::perms::owner_read | fs::perms::owner_exec);
        return ki;
    }
    std::ofstream(ki / "fajl") << "x";
    return ki / "fajl";
}

// ---- 22T1041 ----

TEST_F(Export, T1041NobodyTickedAsksNothingAndWritesNothing) {
    Futtatas f;
    uint32_t r = f.k.dolgozo(1, "Kiss Anna");
    auto l = f.nyit(r);
    l->futtat_teendo("k10t1041");
    ASSERT_EQ(f.k.p.shown.size(), 1u);
    EXPECT_EQ(f.k.p.shown[0].title, "Hiba");
    EXPECT_EQ(f.k.p.shown[0].text, kNincsKijelolve);
    EXPECT_TRUE(f.fd->asked.empty());
    EXPECT_TRUE(f.fajlok().empty());
}

TEST_F(Export, T1041EndRecordsOfTheTickedInNameOrderThenTheHandOver) {
    Futtatas f;
    f.k.dolgozo(2, "Zöld Zoltán", {{"adoazon", Value("8411111111")}});
    uint32_t r = f.k.dolgozo(1, "Kiss Anna", {{"adoazon", Value("8422222222")}});
    f.k.dolgozo(3, "Ács Éva");
    f.k.honap(1, 1, {{"bruttober", N(100)}});
    f.jelol41 = {2, 1};
    f.t1041 = {2, false};
    auto l = f.nyit(r);
    const std::string p = f.valasz("t1041.imp");
    f.k.p.answers = {true};
    l->futtat_teendo("k10t1041");
    ASSERT_EQ(f.fd->asked.size(), 1u);
    EXPECT_EQ(f.fd->asked[0].prompt, "File neve:");
    EXPECT_EQ(f.fd->asked[0].default_name, "TESZ_22T1041_20141231");
    EXPECT_EQ(f.fd->asked[0].extension, "imp");
    const std::string t = Futtatas::szoveg(p);
    EXPECT_NE(t.find("$sorok_száma=112\r\n$d_lapok_száma=1\r\n$d_lap1=13.Pótlap,2\r\n"), std::string::npos) << t;
    EXPECT_NE(t.find("3155[1]=8422222222\r\n"), std::string::npos) << "Kiss Anna first, in name order";
    EXPECT_NE(t.find("3155[2]=8411111111\r\n"), std::string::npos);
    EXPECT_NE(t.find("3202[2]=V\r\n"), std::string::npos);
    EXPECT_EQ(t.find("3299["), std::string::npos) << "the old FEOR code was not asked for";
    ASSERT_EQ(f.k.p.shown.size(), 1u);
    EXPECT_EQ(f.k.p.shown[0].title, kAtadasCim);
    EXPECT_EQ(f.k.p.shown[0].text, kAtadasKerdes);
    EXPECT_EQ(f.anyk.record(), (QStringList{f.anyk.folder, QString::fromStdString("cmd:file.import " + p)}));
    helyen(*l, r, Decimal(100));
    EXPECT_EQ(f.k.kij.darab(), 2u) << "the ticks stay the user's";
}

TEST_F(Export, T1041CancelledSaveLeavesNothing) {
    Futtatas f;
    uint32_t r = f.k.dolgozo(1, "Kiss Anna");
    f.jelol41 = {1};
    auto l = f.nyit(r);
    l->futtat_teendo("k10t1041");
    EXPECT_EQ(f.fd->asked.size(), 1u);
    EXPECT_TRUE(f.k.p.shown.empty());
    EXPECT_TRUE(f.fajlok().empty());
}

// ---- 10M29 ----

TEST_F(Export, M29WritesTellsAndHandsOverItsListFileWithTheCaseKept) {
    Futtatas f;
    uint32_t r = f.k.dolgozo(1, "Kiss Anna", {{"cskosszeg", N(5000)}});
    for (int ho = 1; ho <= 9; ++ho) f.k.honap(1, ho, {{"bruttober", N(1000)}});
    f.k.honap(1, 10, {{"bruttober", N(0)}});
    f.k.honap(1, 0, {{"bruttober", N(500)}, {"hozaji", N(5)}});
    f.k.honap(2, 1, {{"bruttober", N(77777)}});
    auto l = f.nyit(r);
    const std::string p = f.valasz("Kiss Anna 10M29.imp");
    f.k.p.answers = {true};
    l->futtat_teendo("m29");
    EXPECT_EQ(f.fd->asked.at(0).default_name, "TESZ_10M29_Kiss Anna");
    const std::string t = Futtatas::szoveg(p);
    EXPECT_NE(t.find("\r\n21660=9500\r\n14804=12\r\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\r\n14614=1\r\n"), std::string::npos);
    EXPECT_NE(t.find("\r\n21618=60000\r\n"), std::string::npos);
    ASSERT_EQ(f.k.szovegek(), (std::vector<std::string>{kCsaladiFigyelmeztetes, kM29Kesz, kAtadasKerdes}));
    const std::string lista = (f.ki / "Kiss Anna 10M29.TXT").string();
    EXPECT_EQ(read_file(lista), p) << "the path as it is, no line end";
    EXPECT_EQ(f.anyk.record(), (QStringList{f.anyk.folder, QString::fromStdString("cmd:file.import " + lista)}));
    helyen(*l, r, Decimal(9500));
}

TEST_F(Export, M29ToAFolderThatCannotBeWrittenNamesTheFileAndSaysNoMore) {
    Futtatas f;
    uint32_t r = f.k.dolgozo(1, "Kiss Anna");
    auto l = f.nyit(r);
    const fs::path mappa = irhatatlan(f.ki);
    const std::string p = (mappa / "ki.imp").string();
    f.fd->answers.push_back(p);
    l->futtat_teendo("m29");
    ASSERT_EQ(f.k.p.shown.size(), 1u);
    EXPECT_EQ(f.k.p.shown[0].ikon, shell::Ikon::Hiba);
    EXPECT_NE(f.k.p.shown[0].text.find(p), std::string::npos) << f.k.p.shown[0].text;
    EXPECT_FALSE(fs::exists(p));
    fs::permissions(f.ki, fs::perms::owner_all);
}

TEST_F(Export, M29GroupCancelsLeaveNothing) {
    {
        Futtatas f;  // the folder question cancelled
        uint32_t r = f.k.dolgozo(1, "Kiss Anna");
        auto l = f.nyit(r);
        l->futtat_teendo("m29csop");
        EXPECT_EQ(f.fd->asked_folders.size(), 1u);
        EXPECT_EQ(f.k.multiselect, 0);
        EXPECT_TRUE(f.k.p.shown.empty());
    }
    {
        Futtatas f;  // "Mégsem" in the multi-select
        uint32_t r = f.k.dolgozo(1, "Kiss Anna");
        f.k.honap(1, 1, {{"bruttober", N(1)}});
        f.k.megsem = true;
        f.fd->folders.push_back(f.ki.string());
        auto l = f.nyit(r);
        l->futtat_teendo("m29csop");
        EXPECT_EQ(f.k.szovegek(), std::vector<std::string>{kNincsKijelolve});
        EXPECT_TRUE(f.fajlok().empty());
    }
}

TEST_F(Export, M29GroupOneFilePerEmployeeWithPayTwoOfOneNameApart) {
    Futtatas f;
    uint32_t r = f.k.dolgozo(1, "Kiss Anna");
    f.k.dolgozo(2, "Kiss Anna");
    f.k.dolgozo(3, "Nagy Béla");  // only pay brought in
    f.k.dolgozo(4, "Zöld/Zoltán", {{"cskosszeg", N(1)}});
    f.k.dolgozo(5, "Vég Dóra");  // not ticked
    for (int s : {1, 2, 4, 5}) f.k.honap(s, 1, {{"bruttober", N(100 * s)}});
    f.k.honap(3, 0, {{"bruttober", N(300)}});
    f.k.jelol = {1, 2, 3, 4};
    f.fd->folders.push_back(f.ki.string());
    f.k.p.answers = {true};
    auto l = f.nyit(r);
    l->futtat_teendo("m29csop");
    EXPECT_EQ(f.fajlok(), (std::vector<std::string>{"TESZ_10M29.txt", "TESZ_10M29_Kiss Anna.imp", "TESZ_10M29_Kiss Anna_2.imp",
                                                    "TESZ_10M29_Zöld_Zoltán.imp"}));
    // Each file its own employee's.
    std::set<std::string> kulcsok;
    for (const char* n : {"TESZ_10M29_Kiss Anna.imp", "TESZ_10M29_Kiss Anna_2.imp"}) {
        const std::string t = Futtatas::szoveg((f.ki / n).string());
        kulcsok.insert(t.substr(t.find("15075="), 9));
    }
    EXPECT_EQ(kulcsok, (std::set<std::string>{"15075=1\r\n", "15075=2\r\n"}));
    const std::string lista = read_file(f.ki / "TESZ_10M29.txt");
    for (const char* n : {"TESZ_10M29_Kiss Anna.imp", "TESZ_10M29_Kiss Anna_2.imp", "TESZ_10M29_Zöld_Zoltán.imp"})
        EXPECT_NE(lista.find((f.ki / n).string() + "\r\n"), std::string::npos) << n;
    EXPECT_EQ(std::count(lista.begin(), lista.end(), '\n'), 3);
    const auto s = f.k.szovegek();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0], kCsaladiFigyelmeztetes);
    EXPECT_NE(s[1].find("megtörtént (3 fájl)!"), std::string::npos) << s[1];
    EXPECT_EQ(f.k.p.shown[2].title, "Importálás az ABEV-be");
    EXPECT_EQ(f.anyk.record(),
              (QStringList{f.anyk.folder, QString::fromStdString("cmd:file.import " + (f.ki / "TESZ_10M29.txt").string())}));
    helyen(*l, r, Decimal(100));
}

TEST_F(Export, M29GroupWithNothingToWriteLeavesTheEmptyList) {
    struct Case {
        const char* mi;
        std::vector<int64_t> jelol;
        const char* uzenet;
    } cases[] = {{"nobody ticked", {}, kNincsKijelolve}, {"only pay brought in", {1}, kM29Nincs}};
    for (const auto& c : cases) {
        Futtatas f;
        uint32_t r = f.k.dolgozo(1, "Kiss Anna");
        f.k.honap(1, 0, {{"bruttober", N(300)}});
        f.k.jelol = c.jelol;
        f.fd->folders.push_back(f.ki.string());
        auto l = f.nyit(r);
        l->futtat_teendo("m29csop");
        EXPECT_EQ(f.k.szovegek(), std::vector<std::string>{c.uzenet}) << c.mi;
        EXPECT_EQ(f.fajlok(), std::vector<std::string>{"TESZ_10M29.txt"}) << c.mi;
        EXPECT_EQ(read_file(f.ki / "TESZ_10M29.txt"), "") << c.mi;
    }
}

TEST_F(Export, M29GroupThatFailsOnTheWayRemovesWhatItWrote) {
    Futtatas f;
    uint32_t r = f.k.dolgozo(1, "Kiss Anna");
    f.k.dolgozo(2, "Zöld Zoltán");
    for (int s : {1, 2}) f.k.honap(s, 1, {{"bruttober", N(100)}});
    fs::create_directories(f.ki / "TESZ_10M29_Zöld Zoltán.imp");  // stands where the second file goes
    f.k.jelol = {1, 2};
    f.fd->folders.push_back(f.ki.string());
    auto l = f.nyit(r);
    l->futtat_teendo("m29csop");
    EXPECT_EQ(f.fajlok(), std::vector<std::string>{"TESZ_10M29_Zöld Zoltán.imp"}) << "only what was there before";
    ASSERT_EQ(f.k.p.shown.size(), 1u);
    EXPECT_EQ(f.k.p.shown[0].ikon, shell::Ikon::Hiba);
    EXPECT_NE(f.k.p.shown[0].text.find("TESZ_10M29_Zöld Zoltán.imp"), std::string::npos) << f.k.p.shown[0].text;
}

// The group export killed at random (kill -9 while it writes, flushes and renames) and two
// users exporting into one folder at once: every file of the folder is whole and of one run, a
// file is never half-written under its name, and what a killed run left in its work folder goes
// with the next export into that folder.
TEST_F(Export, M29GroupKilledOrTwiceAtOnceLeavesWholeFilesAndNoWork) {
    Futtatas f;
    uint32_t r = f.k.dolgozo(1, "Kiss Anna");
    for (int s = 2; s <= 12; ++s) f.k.dolgozo(s, "Dolgozó " + std::to_string(s));
    for (int s = 1; s <= 12; ++s) f.k.honap(s, 1, {{"bruttober", N(100 * s)}});
    f.k.jelol = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    auto futtat = [&] {
        f.fd->folders.push_back(f.ki.string());
        f.k.p.answers = {false};  // no hand-over
        auto l = f.nyit(r);
        if (!l) return false;
        l->futtat_teendo("m29csop");
        return !f.k.p.shown.empty() && f.k.p.shown.back().ikon != shell::Ikon::Hiba;
    };
    ASSERT_TRUE(futtat());
    const auto kesz = f.fajlok();
    ASSERT_EQ(kesz.size(), 13u);
    std::map<std::string, std::string> tartalom;
    for (const auto& n : kesz) tartalom[n] = read_file(f.ki / n);
    auto ep = [&](int run) {
        int munka = 0;
        for (const auto& n : f.fajlok()) {
            if (n.rfind(".vexo-uj-", 0) == 0) {
                // Killed before its work folder was locked: cleared once it is an hour old.
                fs::last_write_time(f.ki / n, fs::file_time_type::clock::now() - std::chrono::hours(2));
                ++munka;
                continue;
            }
            if (n.rfind(".vexo-", 0) == 0) {
                ++munka;
                if (run >= 100) ADD_FAILURE() << "run " << run << ": " << n << " left by a finished run";
                continue;
            }
            EXPECT_TRUE(tartalom.count(n)) << "run " << run << ": " << n;
            if (tartalom.count(n)) {
                EXPECT_EQ(read_file(f.ki / n), tartalom[n]) << "run " << run << ": " << n << " is not whole";
            }
        }
        return munka;
    };
    std::mt19937 rng(29);
    int kills = 0, left = 0;
    for (int i = 0; i < 60; ++i) {
        if (i % 2) fs::remove(f.ki / kesz[size_t(i) % kesz.size()]);  // one file gone: the run puts it back
        pid_t pid = ::fork();
        if (pid == 0) _exit(futtat() ? 0 : 1);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 40000));
        ::kill(pid, SIGKILL);
        int st = 0;
        ::waitpid(pid, &st, 0);
        if (WIFSIGNALED(st)) ++kills;
        left += ep(i);
        if (::testing::Test::HasFailure()) return;
    }
    // Two users at once into the same folder: both finish, the files whole.
    for (int i = 0; i < 5; ++i) {
        pid_t a = ::fork();
        if (a == 0) _exit(futtat() ? 0 : 1);
        pid_t b = ::fork();
        if (b == 0) _exit(futtat() ? 0 : 1);
        int sa = 0, sb = 0;
        ::waitpid(a, &sa, 0);
        ::waitpid(b, &sb, 0);
        EXPECT_TRUE(WIFEXITED(sa) && WEXITSTATUS(sa) == 0);
        EXPECT_TRUE(WIFEXITED(sb) && WEXITSTATUS(sb) == 0);
        (void)ep(100 + i);
    }
    ASSERT_TRUE(futtat());
    EXPECT_EQ(f.fajlok(), kesz) << "the next export clears what the killed runs left";
    std::printf("[ kill loop ] 10M29 group: 60 runs, %d killed: every file whole, %d work folders left, all cleared\n", kills,
                left);
}

// Into a folder on a full disk (a small file system of its own, filled): the export says that
// the disk is full and names its file; nothing of it is left in the folder.
TEST_F(Export, M29GroupOnAFullDiskSaysSoAndLeavesNothing) {
    Futtatas f;
    uint32_t r = f.k.dolgozo(1, "Kiss Anna");
    f.k.dolgozo(2, "Nagy Béla");
    for (int s = 1; s <= 2; ++s) f.k.honap(s, 1, {{"bruttober", N(100 * s)}});
    f.k.jelol = {1, 2};
    constexpr int kNoMount = 77;
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", f.ki.c_str(), "tmpfs", 0, "size=64k") != 0)
            _exit(kNoMount);
        {
            std::ofstream fill(f.ki / "tele.bin", std::ios::binary);
            const std::string block(512, 'x');
            while (fill.write(block.data(), long(block.size()))) fill.flush();
        }
        f.fd->folders.push_back(f.ki.string());
        auto l = f.nyit(r);
        l->futtat_teendo("m29csop");
        bool ok = f.k.p.shown.size() == 1 && f.k.p.shown[0].text.find("megtelt a lemez") != std::string::npos &&
                  f.k.p.shown[0].text.find(f.ki.string() + "/TESZ_10M29") != std::string::npos &&
                  f.fajlok() == std::vector<std::string>{"tele.bin"};
        if (!ok) {
            for (auto& sh : f.k.p.shown) std::printf("shown: %s\n", sh.text.c_str());
            for (auto& n : f.fajlok()) std::printf("file: %s\n", n.c_str());
        }
        _exit(ok ? 0 : 1);
    }
    int st = 0;
    ::waitpid(pid, &st, 0);
    if (WIFEXITED(st) && WEXITSTATUS(st) == kNoMount) GTEST_SKIP() << "no right to mount a small file system here";
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
}

// Employees' names that would lead elsewhere or break a file name ("..", "/", control
// characters, a name as long as its column) give files inside the chosen folder, one each.
TEST_F(Export, M29GroupHostileNamesStayInTheFolder) {
    Futtatas f;
    const std::vector<std::string> nevek = {"..", "../../kint", "a/b\\c", std::string("Tab\tÚj\nsor\x01"), std::string(30, 'W')};
    uint32_t r = 0;
    int s = 0;
    for (const auto& n : nevek) {
        ++s;
        uint32_t rn = f.k.dolgozo(s, n);
        if (s == 1) r = rn;
        f.k.honap(s, 1, {{"bruttober", N(100)}});
        f.k.jelol.push_back(s);
    }
    f.fd->folders.push_back(f.ki.string());
    f.k.p.answers = {false};
    auto l = f.nyit(r);
    l->futtat_teendo("m29csop");
    const auto fajlok = f.fajlok();
    EXPECT_EQ(fajlok.size(), nevek.size() + 1) << (f.k.p.shown.empty() ? "" : f.k.p.shown.back().text);
    for (const auto& n : fajlok) {
        EXPECT_EQ(n.find('/'), std::string::npos);
        for (unsigned char c : n) EXPECT_GE(c, 0x20) << n;
    }
    EXPECT_FALSE(fs::exists(f.ki.parent_path() / "kint.imp"));
    for (auto& e : fs::directory_iterator(f.ki.parent_path()))
        EXPECT_EQ(e.path().filename().string().find("10M29"), std::string::npos) << "outside the folder: " << e.path();
}

// ---- NY, BEVTERVK ----

TEST_F(Export, NyAndBevtervkOfferTheirNamesAndShowNoSuccessMessage) {
    struct Case {
        const char* teendo;
        const char* nev;
        const char* fej;
    } cases[] = {
        {"ny", "TESZ_NY_2014", "$ny_azon=NY\r\n$sorok_száma=30\r\n$info=Teszt és Fia Kft. - NY\r\n11312=12345678242\r\n"},
        {"bevtervkerelem", "Kiss & Anna_BEVTERV_KERELEM_2014",
         "$ny_azon=BEVTERVK\r\n$sorok_száma=25\r\n$info=Kiss & Anna - BEVTERVK - 2014.12.31\r\n"},
    };
    for (const auto& c : cases) {
        Futtatas f;
        uint32_t r = f.k.dolgozo(1, "Kiss & Anna", {{"adoazon", Value("8412345678")}});
        auto l = f.nyit(r);
        const std::string p = f.valasz("ki.imp");
        f.k.p.answers = {false};
        l->futtat_teendo(c.teendo);
        EXPECT_EQ(f.fd->asked.at(0).default_name, c.nev);
        const std::string t = Futtatas::szoveg(p);
        EXPECT_EQ(t.rfind(c.fej, 0), 0u) << t;
        EXPECT_EQ(f.k.szovegek(), std::vector<std::string>{kAtadasKerdes}) << c.teendo;
        if (std::string(c.teendo) == "ny") {
            EXPECT_NE(t.find("\r\n12551=\r\n"), std::string::npos) << "no ktjelleg.dbf: the street type empty";
            EXPECT_NE(t.find("\r\n11315=Teszt & Fia Kft.\r\n"), std::string::npos);
        }
    }
}

// The single-file exports killed at random (NY and BEVTERVK, each over an earlier file of its
// name): the file is the earlier one or the new one, whole, never cut short under its name, and
// a killed run's work goes with the next export into the folder; into a full disk the export
// says so, naming its file, and the earlier file stays.
TEST_F(Export, SingleExportsKilledOrOnAFullDiskKeepTheEarlierFileWhole) {
    for (const char* teendo : {"ny", "bevtervkerelem"}) {
        SCOPED_TRACE(teendo);
        Futtatas f;
        uint32_t r = f.k.dolgozo(1, "Kiss Anna", {{"adoazon", Value("8412345678")}});
        const std::string p = (f.ki / "ki.imp").string();
        auto futtat = [&] {
            f.fd->answers.push_back(p);
            f.k.p.answers = {false};
            auto l = f.nyit(r);
            if (!l) return false;
            l->futtat_teendo(teendo);
            return true;
        };
        ASSERT_TRUE(futtat());
        const std::string uj = read_file(p);
        ASSERT_FALSE(uj.empty());
        const std::string regi = "régi " + std::string(100000, 'r');
        std::mt19937 rng(1041);
        int old_kept = 0, new_kept = 0;
        for (int i = 0; i < 40; ++i) {
            {
                std::ofstream o(p, std::ios::binary | std::ios::trunc);
                o << regi;
            }
            std::fflush(nullptr);
            pid_t pid = ::fork();
            if (pid == 0) _exit(futtat() ? 0 : 1);
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            const std::string most = read_file(p);
            ASSERT_TRUE(most == regi || most == uj) << "run " << i << ": " << most.size() << " bytes";
            (most == regi ? old_kept : new_kept)++;
        }
        for (const auto& n : f.fajlok())  // killed before its work folder was locked: cleared once an hour old
            if (n.rfind(".vexo-uj-", 0) == 0) fs::last_write_time(f.ki / n, fs::file_time_type::clock::now() - std::chrono::hours(2));
        ASSERT_TRUE(futtat());
        EXPECT_EQ(f.fajlok(), std::vector<std::string>{"ki.imp"}) << "the next export clears what the killed ones left";
        std::printf("[ kill loop ] %s: 40 kills: %d old, %d new, 0 lost\n", teendo, old_kept, new_kept);
        // A full disk under the folder.
        constexpr int kNoMount = 77;
        std::fflush(nullptr);
        pid_t pid = ::fork();
        if (pid == 0) {
            if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("tmpfs", f.ki.c_str(), "tmpfs", 0, "size=256k") != 0)
                _exit(kNoMount);
            {
                std::ofstream o(p, std::ios::binary);
                o << regi;
            }
            {
                std::ofstream fill(f.ki / "tele.bin", std::ios::binary);
                const std::string block(512, 'x');
                while (fill.write(block.data(), long(block.size()))) fill.flush();
            }
            f.k.p.shown.clear();
            (void)futtat();
            const bool ok = read_file(p) == regi && !f.k.p.shown.empty() &&
                            f.k.p.shown.front().text.find("megtelt a lemez") != std::string::npos &&
                            f.k.p.shown.front().text.find(p) != std::string::npos &&
                            f.fajlok() == std::vector<std::string>{"ki.imp", "tele.bin"};
            if (!ok)
                for (auto& sh : f.k.p.shown) std::fprintf(stderr, "shown: %s\n", sh.text.c_str());
            _exit(ok ? 0 : 1);
        }
        int st = 0;
        ::waitpid(pid, &st, 0);
        if (WIFEXITED(st) && WEXITSTATUS(st) == kNoMount) GTEST_SKIP() << "no right to mount a small file system here";
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    }
}

// ---- 1858, 1958, 2058 ----

TEST_F(Export, MonthlyReturnWithoutAClientTaxIdAsksTheMonthOnly) {
    Futtatas f("2020");
    uint32_t r = f.k.dolgozo(1, "Kiss Anna", {{"adoazon", Value("8412345678")}});
    f.k.honap(1, 3, {});
    auto l = f.nyit(r);
    l->futtat_teendo("k2058");  // "Mégsem" in the month dialog
    EXPECT_EQ(f.honap_javaslat, std::vector<int>{1}) << "January proposed";
    EXPECT_TRUE(f.k.p.shown.empty());
    EXPECT_TRUE(f.fd->asked.empty());
}

TEST_F(Export, MonthlyReturnOfAnotherPersonAsksAndNoEndsIt) {
    Futtatas f("2020", "8412345678");
    uint32_t r = f.k.dolgozo(1, "Kiss Anna", {{"adoazon", Value("8498765432")}});
    f.k.honap(1, 3, {});
    f.honapok = {3};
    auto l = f.nyit(r);
    f.k.p.answers = {false};
    l->futtat_teendo("k2058");
    ASSERT_EQ(f.k.p.shown.size(), 1u);
    EXPECT_EQ(f.k.p.shown[0].title, "Figyelmeztetés!");
    EXPECT_EQ(f.k.p.shown[0].text, kAdoazonKerdes);
    EXPECT_TRUE(f.honap_javaslat.empty());
    EXPECT_TRUE(f.fajlok().empty());
}

TEST_F(Export, MonthlyReturnOfAMonthWithoutPayroll) {
    Futtatas f("2020", "8412345678");
    uint32_t r = f.k.dolgozo(1, "Kiss Anna", {{"adoazon", Value("8412345678")}});
    f.k.honap(1, 2, {});
    f.k.honap(2, 3, {});  // somebody else's March
    f.honapok = {3};
    auto l = f.nyit(r);
    l->futtat_teendo("k2058");
    ASSERT_EQ(f.k.p.shown.size(), 1u);
    EXPECT_EQ(f.k.p.shown[0].title, "HIBA!");
    EXPECT_EQ(f.k.p.shown[0].text, kNincsSzamfejtve);
    EXPECT_TRUE(f.fd->asked.empty());
}

TEST_F(Export, MonthlyReturnReadsTheMonthItsIncomeLinesAndPeriods) {
    Futtatas f("2020", "8412345678");
    uint32_t r = f.k.dolgozo(1, "Kiss Anna", {{"adoazon", Value("8412345678")}});
    f.k.honap(1, 3, {{"anyugjar3", N(200000)}, {"amnyugjar3", N(8000)}, {"bruttober", N(200000)}});
    f.k.jov(1, 3, {{"nyugjar3kk", N(100)}});
    f.k.jov(1, 4, {{"nyugjar3kk", N(999)}});
    f.k.append((f.k.m.dir / f.k.g.ktar / "kiesoido.dbf").string(),
               {{"azonosito", N(1)}, {"kiesokod", Value("24")}, {"kiesdtol", Value(Y(2020, 3, 2))}, {"kiesdig", Value(Y(2020, 3, 3))}});
    f.k.append((f.k.m.dir / f.k.g.ktar / "kiesoido.dbf").string(),
               {{"azonosito", N(2)}, {"kiesokod", Value("11")}, {"kiesdtol", Value(Y(2020, 3, 2))}, {"kiesdig", Value(Y(2020, 3, 3))}});
    for (const char* teendo : {"k2058", "k1858"}) {
        f.honapok = {3};
        f.k.p.shown.clear();
        auto l = f.nyit(r);
        const std::string p = f.valasz(std::string(teendo) + ".imp");
        f.k.p.answers = {false};
        l->futtat_teendo(teendo);
        const std::string kod = std::string(teendo).substr(1);
        EXPECT_EQ(f.fd->asked.back().default_name, "TESZ_" + kod + "_Kiss Anna_március");
        const std::string t = Futtatas::szoveg(p);
        EXPECT_NE(t.find(kod == "2058" ? "\r\n26147[1]=8100\r\n" : "\r\n26147[1]=8000\r\n"), std::string::npos) << teendo;
        EXPECT_NE(t.find("\r\n10050[1]=24\r\n10051[1]=20200302\r\n10052[1]=20200303\r\n10054[1]=\r\n"), std::string::npos)
            << "his period alone";
        EXPECT_NE(t.find("\r\n14395[1]=20200301\r\n"), std::string::npos);
        EXPECT_EQ(f.k.szovegek(), std::vector<std::string>{kAtadasKerdes});
        helyen(*l, r, Decimal(200000));
    }
}

// ---- 20T1011 ----

TEST_F(Export, T1011WarnsAsksByTheBooksYearAndCancels) {
    Futtatas f;
    uint32_t r = f.k.dolgozo(1, "Kiss Anna");
    auto l = f.nyit(r);
    l->futtat_teendo("k1011");  // no period; the question cancelled
    ASSERT_EQ(f.k.p.shown.size(), 2u);
    EXPECT_EQ(f.k.p.shown[0].title, "Kieső idő");
    EXPECT_EQ(f.k.p.shown[0].text, kNemSzabadsag);
    EXPECT_EQ(f.k.p.shown[1].title, "14T1011");
    EXPECT_EQ(f.k.p.shown[1].text, kT1011Kerdes);
    EXPECT_TRUE(f.fd->asked.empty());
    EXPECT_TRUE(f.fajlok().empty());
}

TEST_F(Export, T1011EndReportOfTheLeaveRecordedLast) {
    Futtatas f("2021");
    // The street types of the table beside the report's own words.
    f.k.m.tabla("@table ktjelleg.dbf\n@fields kod C(3) | ktjelleg C(20)\n003 | utca\n");
    uint32_t r = f.k.dolgozo(1, "Kiss Anna", {{"cim", Value("Fő utca 2. 1. em. 3.")}});
    for (auto [kod, tol, ig] : {std::tuple{"71", Y(2021, 3, 1), Y(2021, 3, 31)}, {"11", Y(2021, 1, 4), Y(2021, 1, 5)},
                                {"71", Y(2021, 6, 1), Y(2021, 6, 30)}})
        f.k.append((f.k.m.dir / f.k.g.ktar / "kiesoido.dbf").string(),
                   {{"azonosito", N(1)}, {"kiesokod", Value(kod)}, {"kiesdtol", Value(tol)}, {"kiesdig", Value(ig)}});
    auto l = f.nyit(r);
    const std::string p = f.valasz("t1011.imp");
    f.k.p.choices = {1};  // "Nem": the end
    f.k.p.answers = {false};
    l->futtat_teendo("k1011");
    EXPECT_EQ(f.fd->asked.at(0).default_name, "20T1011_Kiss Anna");
    ASSERT_EQ(f.k.p.shown.size(), 2u) << "no warning: the last one recorded is a leave";
    EXPECT_EQ(f.k.p.shown[0].title, "21T1011");
    const std::string t = Futtatas::szoveg(p);
    EXPECT_EQ(t.rfind("$ny_azon=20T1011\r\n", 0), 0u);
    EXPECT_NE(t.find("\r\n46=Fő\r\n47=utca\r\n48=2\r\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\r\n533=2\r\n670=20210630\r\n586=1\r\n"), std::string::npos) << t;
}

// An unpaid leave recorded as a user does, through the suspension list and its dialog on the
// shipped code table, is the leave that the report of 2020 finds: its dates go into the start
// report without the warning.
TEST_F(Export, T1011FindsTheUnpaidLeaveRecordedThroughTheDialog) {
    shell::testing::app();
    Futtatas f("2020");
    uint32_t r = f.k.dolgozo(1, "Kiss Anna");
    {
        f.k.ship("kieso15");
        auto kies = table::Cursor::open((f.k.m.dir / f.k.g.ktar / "kiesoido.dbf").string());
        auto kod = table::Cursor::open((f.k.m.dir / "kieso15.dbf").string(), table::OpenMode::ReadOnly);
        ASSERT_TRUE(kies.ok() && kod.ok());
        KiesoKornyezet k{*kies, *kod, Decimal(1), "Kiss Anna", 6, 2020, f.k.p};
        bool lefutott = false;
        shell::testing::on_modal([&](QWidget* lista) {
            shell::testing::on_modal([&](QWidget* d) {
                auto* kodbox = d->findChild<QLineEdit*>("kod");
                auto* megnev = d->findChild<QLineEdit*>("megnev");
                ASSERT_TRUE(kodbox && megnev);
                EXPECT_EQ(kodbox->text().trimmed(), "11");  // the start code is in the table: no message
                kodbox->setFocus();
                kodbox->selectAll();
                QTest::keyClicks(kodbox, QStringLiteral("71"));
                ASSERT_TRUE(shell::commit_focused(d));
                EXPECT_EQ(megnev->text(), "fizetés nélküli szabadság");
                auto* tol = d->findChild<shell::datumbev*>("tol");
                auto* ig = d->findChild<shell::datumbev*>("ig");
                ASSERT_TRUE(tol && ig);
                (void)tol->setValue(Y(2020, 6, 1));
                (void)ig->setValue(Y(2020, 6, 30));
                d->findChild<QPushButton*>("mentes")->click();
                EXPECT_FALSE(d->isVisible());
            });
            lista->findChild<QPushButton*>("uj")->click();
            lista->findChild<QPushButton*>("kilepes")->click();
            lefutott = true;
        });
        berkieskez::run(k);
        ASSERT_TRUE(lefutott);
        EXPECT_TRUE(f.k.p.shown.empty()) << f.k.p.shown.front().text;
    }
    auto l = f.nyit(r);
    const std::string p = f.valasz("t1011.imp");
    f.k.p.choices = {0};  // "Igen": the start
    f.k.p.answers = {false};
    l->futtat_teendo("k1011");
    ASSERT_FALSE(f.k.p.shown.empty());
    EXPECT_EQ(f.k.p.shown[0].title, "20T1011") << "no warning: the last period recorded is the leave";
    const std::string t = Futtatas::szoveg(p);
    EXPECT_NE(t.find("\r\n533=1\r\n666=20200601\r\n667=20200601\r\n23539=20200630\r\n686=X\r\n"),
              std::string::npos)
        << t;
}

}  // namespace
