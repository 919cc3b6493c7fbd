// The quarterly company-car return from 2012: the count of a quarter, the import file byte by
// byte, and the export's refusals.
#include "benefits/cars/ca1201.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "cashbook/tests/gyerek.h"
#include "fixture.h"
#include "platform/table/fields.h"
#include "benefits/cars/mdfca.h"
#include "shell/filedialog.h"
#include "shell/mdftelepit.h"
#include "shell/tests/syscallkill.h"
#include "shell/tests/tablefixture.h"

namespace vexo::benefits::cars::testing {
namespace {

// Argument order is month, tax, deduction, engine power in kW, class. The quarter tests write
// their records in this order.
HoAdat rek(int ho, long long ado, long long lev, int kw, int osztaly) {
    return HoAdat{ho, Decimal(ado), Decimal(lev), kw, osztaly};
}

// The grid has twelve rows, four power bands for each of the three months: row = (month in quarter
// - 1) * 4 + band. Columns come in count and tax pairs: d/e for class I, g/h for class II, j/k for
// class III. The records sit on the band edges 50, 90, 120 and 121 kW, so a shifted comparison
// moves a car to another row.
TEST(Negyedev, BandsClassesAndMonths) {
    // Quarter II: months 4-6; month 3 and 7 are skipped.
    const std::vector<HoAdat> r = {rek(4, 100, 10, 50, 1),  rek(4, 200, 0, 90, 2),  rek(5, 300, 0, 120, 3),
                                   rek(5, 400, 0, 121, 4), rek(6, 0, 0, 121, 0),   rek(6, 500, 900, 0, 0),
                                   rek(6, 500, 0, 0, 0),   rek(3, 9999, 0, 50, 1), rek(7, 9999, 0, 50, 1)};
    const Negyedev n = negyedev(2, r);
    // Turns the form's own naming, a row from 1 and a column letter from 'c', into indexes from 0:
    // cella(7, 'j') reads racs[6][7].
    auto cella = [&](int sor, char c) { return n.racs[size_t(sor - 1)][size_t(c - 'c')]; };
    EXPECT_EQ(cella(1, 'd'), Decimal(1));  // 50 kW: band 1, class I
    EXPECT_EQ(cella(1, 'e'), Decimal(100));
    EXPECT_EQ(cella(2, 'g'), Decimal(1));  // 90 kW: band 2, class II
    EXPECT_EQ(cella(2, 'h'), Decimal(200));
    // The first car of May: four rows for April plus band 3 gives row 7.
    EXPECT_EQ(cella(7, 'j'), Decimal(1));  // month 2, 120 kW: band 3, class III
    EXPECT_EQ(cella(8, 'j'), Decimal(1));  // 121 kW: band 4; class IV counts as III
    EXPECT_EQ(cella(8, 'k'), Decimal(400));
    EXPECT_EQ(cella(12, 'j'), Decimal(1));  // tax 0 still counts
    EXPECT_EQ(cella(9, 'j'), Decimal(2));   // a car gone from the register: band 1, class III; twice
    // The cell takes the gross tax, 500 + 500. The deduction of 900 on one of the two cars does
    // not reduce it and shows in the month's totals instead.
    EXPECT_EQ(cella(9, 'k'), Decimal(1000));
    EXPECT_EQ(n.ca[0], Decimal(300));
    EXPECT_EQ(n.ga[0], Decimal(10));
    // June's tax is 0 + 500 + 500 and its deduction 900, so cf is 100.
    EXPECT_EQ(n.cf[2], Decimal(1000 - 900));
    // The months' taxes before deductions, 2000 in all. The two 9999 records outside the quarter
    // would show here if they were counted.
    EXPECT_EQ(n.cao, Decimal(300 + 700 + 1000));
    Negyedev m = negyedev(2, {rek(4, 100, 300, 50, 1)});
    EXPECT_EQ(m.cf[0], Decimal(-200));  // more deduction than tax: negative line 03
    // The code is the last two digits of the year followed by 01.
    EXPECT_EQ(bevallas_kod(2012), "1201");
    EXPECT_EQ(bevallas_kod(2022), "2201");
}

// Gives the 120 cells codes that spell out their own place, such as K5d for row 5, column d. A
// value written under the wrong cell then shows in the text which cell it was.
std::vector<SablonSor> kodos_sablon() {
    std::vector<SablonSor> v(12);
    for (size_t r = 0; r < 12; ++r)
        for (size_t c = 0; c < 10; ++c) v[r].kodok[c] = "K" + std::to_string(r + 1) + kCellak[c];
    return v;
}

// The tax number has hyphens and the phone has a plus sign, spaces, brackets and a hyphen, because
// the import file must carry digits alone: 12345678241 and 3612345678. nev_k stays empty, which
// makes this client one that is written under 23334.
Ugyfel teszt_ugyfel() {
    Ugyfel u;
    u.nev = "Teszt Kft.";
    u.adoszam = "12345678-2-41";
    u.adoazon = "";
    u.irsz = "1111";
    u.varos = "Budapest";
    u.cim_ktnev = "Fő";
    u.ktjelleg = "utca";
    u.cim_hsz = "1";
    u.kapcsolat = "Kiss Ábel";
    u.telefon = "+36 (1) 234-5678";
    return u;
}

// The date is fixed, so the 60= line does not depend on the day the test runs.
std::string fajl(int ev, const Negyedev& n) {
    return importfajl(ev, n, kodos_sablon(), teszt_ugyfel(), *Date::from_ymd(2015, 4, 20)).szovegkent();
}

TEST(Import1201, TheFileOf2014ByteByByte) {
    Negyedev n = negyedev(1, {rek(2, 16500, 2083, 50, 1)});
    const std::string f = fajl(2014, n);
    std::string vart =
        "$ny_azon=1401\r\n$sorok_száma=300\r\n$d_lapok_száma=0\r\n$info=Teszt Kft. - 1401\r\n"
        "23299=12345678241\r\n23314=\r\n23334=Teszt Kft.\r\n"
        "23303=1111\r\n23304=Budapest\r\n23305=Fő\r\n23306=utca\r\n23307=1\r\n23308=\r\n23309=\r\n23310=\r\n23311=\r\n"
        "23532=1111\r\n23533=Budapest\r\n23525=Fő\r\n23526=utca\r\n23527=1\r\n23528=\r\n23529=\r\n23530=\r\n23531=\r\n"
        "23313=Kiss Ábel\r\n23853=3612345678\r\n11814=20140101\r\n11815=20140331\r\n13144=X\r\n59=Budapest\r\n"
        "60=20150420\r\n13073=N\r\n13074=1\n25191=\n25188=2083\n25185=\n";
    // The cells follow row by row, ten columns to a row, and end in LF alone, while the header
    // lines above them end in CRLF. The comparison covers line ends and order too.
    for (int r = 1; r <= 12; ++r)
        for (const char* c : kCellak) {
            std::string v;
            if (r == 5 && std::string(c) == "d") v = "1";
            if (r == 5 && std::string(c) == "e") v = "16500";
            vart += "K" + std::to_string(r) + c + "=" + v + "\n";
        }
    EXPECT_EQ(f, vart);
}

// Three things depend on the year: the 13073 line is there in 2014 and gone from 2015, the second
// address block from 23532 is gone from 2021, and 13144 changes from X to E in 2016. The years
// chosen stand on both sides of each change.
TEST(Import1201, YearSwitches) {
    const Negyedev n = negyedev(4, {});
    struct Eset {
        int ev;
        bool negyedev_sor, cim;
        const char* e_x;
    } esetek[] = {{2014, true, true, "13144=X"}, {2015, false, true, "13144=X"}, {2016, false, true, "13144=E"},
                  {2020, false, true, "13144=E"}, {2021, false, false, "13144=E"}, {2022, false, false, "13144=E"}};
    for (const Eset& e : esetek) {
        const std::string f = fajl(e.ev, n);
        // Comparing the search result with the expected flag checks both ways: the line must be
        // present in its years and absent in the others.
        EXPECT_EQ(f.find("13073=N\r\n") != std::string::npos, e.negyedev_sor) << e.ev;
        EXPECT_EQ(f.find("23532=") != std::string::npos, e.cim) << e.ev;
        EXPECT_NE(f.find(e.e_x), std::string::npos) << e.ev;
        // Quarter IV ends on December 31, the last day of the period whichever year is tried.
        EXPECT_NE(f.find("11815=" + std::to_string(e.ev) + "1231\r\n"), std::string::npos);
        // Without 13074 the LF lines begin at 25191.
        EXPECT_NE(f.find(e.negyedev_sor ? "\n25191=" : "\r\n25191=\n"), std::string::npos) << e.ev;
    }
    // With nev_k filled in, the name goes out under 23328 and the 23334 line is left out. The
    // three lines are searched as one string, so they must also stand next to one another.
    Ugyfel u = teszt_ugyfel();
    u.nev_k = "Ábel";
    const std::string sz = importfajl(2016, n, kodos_sablon(), u, Date()).szovegkent();
    EXPECT_NE(sz.find("23326=\r\n23302=\r\n23328=Ábel\r\n"), std::string::npos);
    EXPECT_EQ(sz.find("23334="), std::string::npos);
}

// Answers the file name question without a window. An empty valasz means the user cancelled, hivas
// tells whether the question was reached at all, and nev keeps the file name the export offered.
struct Dialogus : shell::FileDialog {
    std::optional<std::string> valasz;
    int hivas = 0;
    std::string nev;
    std::optional<std::string> save(std::string_view, std::string_view n, std::string_view) override {
        ++hivas;
        nev = std::string(n);
        return valasz;
    }
};

class Export1201 : public Konyvek {};

// The codes must be checked before the file name is asked: hivas stays 0 although the dialog has
// an answer ready. The one message names the table that lacks the codes.
TEST_F(Export1201, TheShippedTemplateWithoutCodesWritesNothing) {
    Dialogus d;
    d.valasz = (dir / "x.imp").string();
    g.set_year(2015);
    auto st = export_1201(g, dir, negyedev(1, {}), d, p, *Date::from_ymd(2015, 4, 20));
    EXPECT_FALSE(st.ok());
    EXPECT_EQ(d.hivas, 0);
    ASSERT_EQ(p.shown.size(), 1u);  // no question follows
    EXPECT_NE(p.shown[0].text.find("catabla2012.dbf"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "x.imp"));
}

// One form state goes through three outcomes in turn: a path that cannot be opened, a cancelled
// dialog, and a file written. p.shown is cleared between them, so the counts belong to one export
// at a time.
TEST_F(Export1201, AFileThatCannotBeWrittenIsNamedAndNothingIsAsked) {
    // A template with codes in place of the shipped one.
    std::string t = "@table catabla2012.dbf\n@fields sorsz C(4) | cimp C(10) | dimp C(10)\n";
    // Two code columns, cimp and dimp, are enough for the export to accept the template and go on
    // to the file name.
    for (int r = 1; r <= 12; ++r) t += std::to_string(r) + ". | A" + std::to_string(r) + " | B" + std::to_string(r) + "\n";
    fs::remove(dir / "catabla2012.dbf");
    shell::testing::write_table(dir, t);
    Dialogus d;
    // Neither parent folder exists, so opening the file fails whatever rights the test runs with.
    d.valasz = (dir / "nincs" / "ilyen" / "x.imp").string();
    g.set_year(2015);
    auto st = export_1201(g, dir, negyedev(1, {}), d, p, *Date::from_ymd(2015, 4, 20));
    EXPECT_FALSE(st.ok());
    // The offered name is built from the client's identifier, the return's code for 2015 and the
    // date passed in.
    EXPECT_EQ(d.nev, "TESZ_1501_20150420");
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_NE(p.shown[0].text.find("x.imp"), std::string::npos);
    // Cancelled: nothing written, nothing told.
    d.valasz.reset();
    p.shown.clear();
    // Cancelling is still an error to the caller, told apart by its kind, but the user gets no
    // message for it.
    EXPECT_EQ(export_1201(g, dir, negyedev(1, {}), d, p, Date()).error().kind, ErrorKind::Cancelled);
    EXPECT_TRUE(p.shown.empty());
    // Written: the question follows; No leaves the file.
    d.valasz = (dir / "jo.imp").string();
    p.answers = {false};
    EXPECT_TRUE(export_1201(g, dir, negyedev(1, {}), d, p, Date()).ok());
    EXPECT_TRUE(fs::exists(dir / "jo.imp"));
    // The one text shown is now the question after a successful write, recognised by its title.
    // The prepared No answers it.
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].title, kExportCim);
}

// A file size limit plays the full disk: the file opens, then a write fails part way. This is
// another path than the one where the file cannot be opened at all.
TEST_F(Export1201, AFullDiskLeavesNoFileAndAsksNothing) {
    std::string t = "@table catabla2012.dbf\n@fields sorsz C(4) | cimp C(10) | dimp C(10)\n";
    for (int r = 1; r <= 12; ++r) t += std::to_string(r) + ". | A" + std::to_string(r) + " | B" + std::to_string(r) + "\n";
    fs::remove(dir / "catabla2012.dbf");
    shell::testing::write_table(dir, t);
    fs::create_directory(dir / "ki");
    g.set_year(2015);
    // The export runs in a child process because the limit holds for the whole process, and a
    // lowered hard limit cannot be raised again without privilege. The test's own process must
    // stay able to write.
    pid_t r = cashbook::testing::gyerek([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // Past 64 bytes the kernel sends SIGXFSZ, which would end the child. With the signal
        // ignored, write() returns an error instead and the export has to handle it.
        struct rlimit l {64, 64};  // room for the first lines only
        ::setrlimit(RLIMIT_FSIZE, &l);
        Dialogus d;
        d.valasz = (dir / "ki" / "x.imp").string();
        auto st = export_1201(g, dir, negyedev(1, {}), d, p, *Date::from_ymd(2015, 4, 20));
        // What the child records in p.shown stays in the child's memory, so the messages are
        // printed here for whoever looks into a failure.
        for (auto& s : p.shown) std::fprintf(stderr, "%s: %s\n", s.title.c_str(), s.text.c_str());
        return !st.ok() && p.shown.size() == 1 && p.shown[0].text.find("x.imp") != std::string::npos;
    });
    EXPECT_EQ(cashbook::testing::var(r), 0) << "the file not written is named and nothing is asked";
    // The folder was made for this export alone, so a leftover under a temporary name would be
    // found as well as a shortened x.imp.
    EXPECT_TRUE(fs::is_empty(dir / "ki")) << "no file cut short is left";
}

// Goes from the tables to the grid. ABC123 has 95 kW and class 2, so its May record falls in row
// 7, column g. GONE has no car in the register and falls in band 1, class III of June, row 9. The
// July record is outside the quarter: cao is 22000 + 5.
TEST_F(Export1201, TheQuarterReadsTheRecordsWithTheirCars) {
    auto_("ABC123", "2013.01.01", {{"teljesitm", D(95)}, {"kornyvo", D(2)}});
    auto c = must(table::Cursor::open(tabla("caber.dbf")));
    must(c.append({{"rendszam", Value("ABC123")}, {"ho", D(5)}, {"cado9", D(22000)}, {"cadocs9", D(1000)}}));
    must(c.append({{"rendszam", Value("GONE")}, {"ho", D(6)}, {"cado9", D(5)}}));
    must(c.append({{"rendszam", Value("ABC123")}, {"ho", D(7)}, {"cado9", D(1)}}));
    const Negyedev n = negyedev(2, must(cars::honapok(konyvek(), 2)));
    EXPECT_EQ(n.racs[6][4], Decimal(1));  // month 2, band 3, class II
    EXPECT_EQ(n.racs[6][5], Decimal(22000));
    EXPECT_EQ(n.racs[8][7], Decimal(1));  // the car not in the register
    EXPECT_EQ(n.ga[1], Decimal(1000));
    EXPECT_EQ(n.cao, Decimal(22005));
}

// The pass over the month records reads their bytes itself: a deleted record is left out as a
// cursor leaves it out, a month the engine did not write as plain digits is decoded as before,
// and a record another user appended after the register was read is counted.
TEST_F(Export1201, TheQuarterLeavesOutDeletedRecordsAndReadsEveryMonth) {
    // Records that a careless byte reader would get wrong follow, each with its own amount, so a
    // wrong total tells which one was misread.
    auto_("ABC123", "2013.01.01", {{"teljesitm", D(95)}, {"kornyvo", D(2)}});
    auto c = must(table::Cursor::open(tabla("caber.dbf")));
    must(c.append({{"rendszam", Value("ABC123")}, {"ho", D(5)}, {"cado9", D(100)}}));
    // The cursor still stands on the record just appended, so this deletes the May record of 100.
    must(c.delete_record());
    // Month -5 belongs to no quarter. If the sign were dropped, its 7 would turn up in May and
    // ca[1] would not be 0.
    must(c.append({{"rendszam", Value("ABC123")}, {"ho", D(-5)}, {"cado9", D(7)}}));
    // The plate has a leading blank. Unless it is trimmed the car is not found, and the 300 would
    // go to band 1, class III instead of band 3, class II.
    must(c.append({{"rendszam", Value(" ABC123")}, {"ho", D(4)}, {"cado9", D(300)}}));
    auto masik = must(table::Cursor::open(tabla("caber.dbf")));
    must(masik.append({{"rendszam", Value("ABC123")}, {"ho", D(6)}, {"cado9", D(20)}}));
    const Negyedev n = negyedev(2, must(cars::honapok(konyvek(), 2)));
    EXPECT_EQ(n.ca[0], Decimal(300));
    EXPECT_EQ(n.ca[1], Decimal(0)) << "the deleted record of May is left out";
    EXPECT_EQ(n.ca[2], Decimal(20));
    EXPECT_EQ(n.racs[2][4], Decimal(1));  // April, band 3, class II: the plate trimmed finds the car
    EXPECT_EQ(n.cao, Decimal(320));
}

}  // namespace
}  // namespace vexo::benefits::cars::testing

namespace vexo::benefits::cars::testing {
namespace {

// The grid's codes installed from a synthetic field-definition file of the form program (codes
// made up for the test): the shipped template then writes its file, the cells with their codes.
TEST_F(Export1201, CodesInstalledFromTheFormProgramsFileWriteTheFile) {
    mdf_bejegyez_ca();
    // The bytes are in the form program's single-byte encoding. The literals are split after \xF3
    // because a hex escape takes in the hex digits that follow it, and here the next letters are d
    // and a.
    std::string f = "Nyomtatv\xE1ny,K\xF3" "d,Ad\xF3" "azon,Adatt\xEDpus,Max_hossz,Lap,Sor,Oszlop,Dinamikus,EAzon\r\n";
    // Codes are 40000 + row * 10 + column, so they can be read back: row 5 begins at 40050, and
    // the last cell of row 12 is 40129.
    for (int r = 1; r <= 12; ++r)
        for (size_t c = 0; c < kCellak.size(); ++c)
            f += "1501," + std::to_string(40000 + r * 10 + int(c)) + ",,N,15,02," + std::to_string(r) + "," + kCellak[c] +
                 ",F,E\r\n";
    f += "1501,23299,,S,13,01,,,F,E\r\n";  // the header's own: no cell
    auto r = shell::mdf_betolt(dir, f);
    ASSERT_TRUE(r.ok()) << r.error().message;
    // Twelve rows of ten cells make 120. The header field's line was in the file too and must not
    // be counted.
    EXPECT_NE(r->find("120 mezőazonosító betöltve"), std::string::npos) << *r;
    Dialogus d;
    d.valasz = (dir / "x.imp").string();
    p.answers = {false};
    g.set_year(2015);
    auto st = export_1201(g, dir, negyedev(1, {rek(2, 16500, 2083, 50, 1)}), d, p, *Date::from_ymd(2015, 4, 20));
    ASSERT_TRUE(st.ok()) << st.error().message;
    std::ifstream in(dir / "x.imp", std::ios::binary);
    const std::string imp((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(imp.find("40050=\n40051=1\n40052=16500\n"), std::string::npos) << imp;
    EXPECT_NE(imp.find("40129=\n"), std::string::npos) << imp;
    const auto golden = fs::path(LEDVORA_SOURCE_DIR) / "benefits/cars/tests/golden/mdf_1501.imp";
    // With LEDVORA_GOLDEN set, the expected file is rewritten from this run, and the comparison
    // below then passes by itself. Look at the difference in the golden file before keeping it.
    if (std::getenv("LEDVORA_GOLDEN")) {
        fs::create_directories(golden.parent_path());
        std::ofstream(golden, std::ios::binary) << imp;
    }
    std::ifstream g2(golden, std::ios::binary);
    EXPECT_EQ(imp, std::string((std::istreambuf_iterator<char>(g2)), {}));
}

// The return over an earlier file of the same name, killed at each rename, flush and removal: the
// earlier file or the new one, whole.
TEST_F(Export1201, AKillAtEachPointLeavesTheEarlierOrTheNewFile) {
    std::string t = "@table catabla2012.dbf\n@fields sorsz C(4) | cimp C(10) | dimp C(10)\n";
    for (int r = 1; r <= 12; ++r) t += std::to_string(r) + ". | A" + std::to_string(r) + " | B" + std::to_string(r) + "\n";
    fs::remove(dir / "catabla2012.dbf");
    shell::testing::write_table(dir, t);
    g.set_year(2015);
    const fs::path cel = dir / "ki.imp";
    // The day is the parameter because it goes into the file: day 20 and day 21 give two contents
    // that can be told apart. A fresh prompter per call has its No ready for the question after
    // writing.
    auto ir = [&](int ho) {
        Dialogus d;
        d.valasz = cel.string();
        shell::ScriptedPrompter csendes;
        csendes.answers = {false};
        return export_1201(g, dir, negyedev(1, {}), d, csendes, *Date::from_ymd(2015, 4, ho)).ok();
    };
    // A missing file reads as an empty string, which equals neither content, so losing the file
    // counts as a failure too.
    auto olvas = [&] {
        std::ifstream in(cel, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    ASSERT_TRUE(ir(20));
    const std::string regi = olvas();
    ASSERT_TRUE(ir(21));
    const std::string uj = olvas();
    ASSERT_NE(regi, uj);
    int regiek = 0, ujak = 0;
    // n is the point at which the export is killed. The loop has no fixed end: it stops at the
    // first n beyond the export's last such point, when the run finishes unkilled.
    for (int n = 0;; ++n) {
        {
            // Puts the earlier file back before each run, since the run before may have replaced
            // it. The inner block closes the stream, so the bytes are in the file before the
            // export starts.
            std::ofstream o(cel, std::ios::binary | std::ios::trunc);
            o << regi;
        }
        auto r = shell::testing::kill_at_syscall(n, [&] { return ir(21); });
        const std::string most = olvas();
        ASSERT_TRUE(most == regi || most == uj) << "killed at point " << n;
        if (!r.killed) break;
        (most == regi ? regiek : ujak)++;
    }
    std::printf("[ kill loop ] 1201 return, %d kills: %d old, %d new, 0 lost\n", regiek + ujak, regiek, ujak);
}

}  // namespace
}  // namespace vexo::benefits::cars::testing

namespace vexo::benefits::cars::testing {
namespace {

// The client's data are the return's header: a client another user deleted, a client table
// that is gone or a street-type table that cannot be read is named before the file name is
// asked, and no file goes out with the client's fields empty.
TEST_F(Export1201, AClientThatCannotBeReadIsNamedAndNothingIsWritten) {
    // ront damages the tables in one way, and uzenet is the part of the message that must name
    // that damage.
    struct Eset {
        const char* mi;
        std::function<void()> ront;
        const char* uzenet;
    } esetek[] = {
        {"the client deleted",
         [&] {
             auto c = must(table::Cursor::open((dir / "vallalk.dbf").string()));
             // Moves the cursor to the client the export works for, so that the deletion below
             // hits this record.
             ASSERT_TRUE(must(c.locate([](const table::Record& r) { return table::trimmed_of(r, "azonosito") == "TESZ"; })));
             must(c.delete_record());
         },
         "Az ügyfél (TESZ) nem található az ügyfelek között."},
        {"the client table gone", [&] { fs::remove(dir / "vallalk.dbf"); }, "Az ügyfelek táblája (vallalk.dbf) nem olvasható"},
        {"the street-type table damaged",
         [&] {
             auto c = must(table::Cursor::open((dir / "vallalk.dbf").string()));
             ASSERT_TRUE(must(c.locate([](const table::Record& r) { return table::trimmed_of(r, "azonosito") == "TESZ"; })));
             // The client gets a street-type code first, so the export has a reason to look into
             // the table that is damaged next.
             must(c.replace({{"cim_ktjell", Value("01")}}));
             std::ofstream(dir / "ktjelleg.dbf", std::ios::binary | std::ios::trunc) << "nem tábla";
         },
         "A közterület-jellegek táblája (ktjelleg.dbf) nem olvasható"},
    };
    // The template has its codes here, otherwise the export would stop at the missing codes and
    // the client's data would not be tested.
    std::string t = "@table catabla2012.dbf\n@fields sorsz C(4) | cimp C(10) | dimp C(10)\n";
    for (int r = 1; r <= 12; ++r) t += std::to_string(r) + ". | A" + std::to_string(r) + " | B" + std::to_string(r) + "\n";
    fs::remove(dir / "catabla2012.dbf");
    shell::testing::write_table(dir, t);
    g.set_year(2015);
    // The copy lies beside the test folder, not in it, so the recursive copy does not run into
    // itself and clearing the folder leaves it alone.
    const fs::path ep = dir.string() + "-ep";
    fs::remove_all(ep);
    fs::copy(dir, ep, fs::copy_options::recursive);
    for (const Eset& e : esetek) {
        fs::remove_all(dir);
        fs::copy(ep, dir, fs::copy_options::recursive);
        // The folder was removed and made again under the same name. A working directory entered
        // earlier would still be the removed one, and relative paths would fail.
        fs::current_path(dir);
        e.ront();
        Dialogus d;
        d.valasz = (dir / "x.imp").string();
        shell::ScriptedPrompter pr;
        pr.answers = {false};
        auto st = export_1201(g, dir, negyedev(1, {}), d, pr, *Date::from_ymd(2015, 4, 20));
        EXPECT_FALSE(st.ok()) << e.mi;
        EXPECT_EQ(d.hivas, 0) << e.mi << ": no file name is asked";
        ASSERT_EQ(pr.shown.size(), 1u) << e.mi;
        EXPECT_NE(pr.shown[0].text.find(e.uzenet), std::string::npos) << e.mi << ": " << pr.shown[0].text;
        EXPECT_FALSE(fs::exists(dir / "x.imp")) << e.mi;
    }
    fs::remove_all(ep);
}

}  // namespace
}  // namespace vexo::benefits::cars::testing
