// The VAT return of 2012-2014 over the books of the test client: the computation into the
// form's own copy of the rows, page 2's items, the itemised data, the export's files (bytes as
// written) and the hand-over to a stand-in start script of the form program.
#include "vat/afabeva.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <chrono>
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "cashbook/tests/gyerek.h"
#include "cashbook/tests/konyvfixture.h"
#include "platform/table/structure.h"
#include "shell/helpers.h"

namespace vexo::vat {
namespace {

using namespace cashbook::testing;
namespace fs = std::filesystem;

// A file's bytes, whole.
constexpr auto olvas = &table::test::read_file;

// The rows of a small return: every row the computation names, with made-up identifiers of
// the form program (a fixture, never shipped).
struct SorMinta {
    // Number of the row on the form. Rows refer to each other by it, and osszeg() looks rows up by
    // it after trimming.
    const char* sorszam;
    // The further row that receives this row's amounts as well; empty for a row that feeds none.
    // Row 07 names 36, so a sale of 10000/2700 on 07 is in the total 36 too.
    const char* sorbameg1;
    // Identifier under which the row's tax base is exported. Where it is empty the base gets no
    // line of its own, as with the totals 36 and 76.
    const char* expalap;
    // Identifier for the row's tax, independent of expalap: row 04 has a base identifier alone,
    // the closing rows 83-85 a tax identifier alone.
    const char* expafa;
};
// Sales rows 04, 05 and 07 feed the total 36; rows 31, 63 and 66 feed the total 76. Row 80 gathers
// purchases from EVA partners, 83-85 close the return, and 99 has no identifier at all, so a row
// without any is present in each export.
const SorMinta kMinta[] = {{"04", "36", "A04", ""},  {"05", "36", "A05", "F05"}, {"07", "36", "A07", "F07"},
                           {"31", "76", "A31", "F31"}, {"36", "", "", "F36"},     {"63", "76", "A63", "F63"},
                           {"66", "76", "A66", "F66"}, {"76", "", "", "F76"},     {"80", "", "A80", "F80"},
                           {"83", "", "", "F83"},      {"84", "", "", "F84"},     {"85", "", "", "F85"},
                           {"99", "", "", ""}};

// Adds to the books of Konyvek what a return needs: form rows, the link from ledger codes to rows,
// partners, the company's data and an empty output folder. The tests then book items, open a form
// with nyit(), compute with rendezes(), plan with export_terv() and write with export_ir(), in
// that order.
class AfabevaTest : public Konyvek {
protected:
    // The base class goes first, because the tables opened below and the paths in g come from it.
    void SetUp() override {
        Konyvek::SetUp();
        sorok_ir("afab2014.dbf", true);
        sorok_ir("afab2012.dbf", true);
        auto r = must(table::Cursor::open("rovatok.dbf"));
        // A ledger code is linked to one row, and the VAT code of a line can move it on from
        // there: 1100 is linked to 04, yet its lines with VAT code 11 are expected on 07, while
        // one with VAT code 4 stays on 04.
        for (auto [kod, sor] : {std::pair{"1100", "04"}, {"5100", "63"}, {"5300", "31"}})
            must(r.append({{"rovatszam", Value(kod)}, {"afas", Value(true)}, {"afabev12", Value(sor)}}));
        auto p = must(table::Cursor::open(g.hovap));
        // Partners 1 and 2 share a tax number on purpose, so that file names built from it would
        // collide.
        must(p.append({{"partazon", Value(Decimal(1))}, {"partnev", Value("Alfa Kft.")}, {"partadosz", Value("11111111-2-13")}}));
        // A line break in a name never adds a line to a file.
        must(p.append({{"partazon", Value(Decimal(2))}, {"partnev", Value("Béta\r\nBt.")}, {"partadosz", Value("11111111-2-13")}}));
        // The one partner here with the eva flag; purchases booked with cegkod 3 must appear on
        // row 80 besides their normal row.
        must(p.append({{"partazon", Value(Decimal(3))}, {"partnev", Value("Eva Kft.")}, {"eva", Value(true)}}));
        auto v = must(table::Cursor::open("vallalk.dbf"));
        must(v.go_top());
        // The "&" and the "ő" matter to the export: the first is written differently in the $info
        // line and in the name's own line, the second shows the single-byte encoding of the file.
        must(v.replace({{"nev", Value("Kis & Nagy Bt.")}, {"adoszam", Value("12345678-2-41")}, {"varos", Value("Győr")},
                        {"bankszla", Value("11111111-22222222-33333333")}}));
        // Starts out empty, which lets a test prove with is_empty() that a refused or failed
        // export left nothing behind.
        ki = dir / "ki";
        fs::create_directory(ki);
    }
    // Appends the sample rows to a rows table. With azonositokkal false both export identifiers
    // stay empty: such rows can be computed but the export refuses them.
    void sorok_ir(const char* tabla, bool azonositokkal) {
        auto c = must(table::Cursor::open(tabla));
        for (const SorMinta& s : kMinta)
            must(c.append({{"sorszam", Value(s.sorszam)},
                           {"sornev", Value(std::string("Sor ") + s.sorszam)},
                           {"sorbameg1", Value(s.sorbameg1)},
                           {"expalap", Value(azonositokkal ? s.expalap : "")},
                           {"expafa", Value(azonositokkal ? s.expafa : "")}}));
    }
    // Opens the return of a year over the test's tables. Two calls give two independent forms,
    // each with its own copy of the rows. "TESZ" comes back as the prefix of the exported files'
    // names.
    Afabeva nyit(const char* kev = "2014") {
        Afabeva::Utak u{".", g.hova, g.hovas, g.hovap, g.ktar + "/mgnyil.dbf", "TESZ", CollationKind::Hungarian};
        return must(Afabeva::nyit(*afabev_ev(years::evszam(kev)), u));
    }
    // Writes an agricultural item straight into the table, past the form: a sale if ert is true, a
    // purchase otherwise. Its period follows from bev (bevdatum); datum is fixed at January 3, so
    // the two dates can't be mixed up unnoticed.
    void mg(bool ert, Date bev, long long netto, std::string adosz = "12345678-1-11") {
        auto c = must(table::Cursor::open(g.ktar + "/mgnyil.dbf"));
        must(c.append({{"bevkia", Value(ert)},       {"partadosz", Value(adosz)},    {"datum", Value(nap(2014, 1, 3))},
                       {"tmegnev", Value("Kukorica")}, {"vtsz", Value("1206 00")},  {"menny", Value(Decimal(1200))},
                       {"netto", Value(Decimal(netto))}, {"bevdatum", Value(bev)}}));
    }
    // The amounts of a row on the form's page 1.
    std::pair<int64_t, int64_t> osszeg(Afabeva& f, const char* sz) {
        // Reads the form's own rows and not the table on disk, and leaves that cursor on the row
        // found. The result is the pair of tax base and tax.
        table::Cursor& c = f.sorok();
        must(c.go_top());
        while (!c.eof()) {
            // Character fields come back padded to their width, so the number is trimmed before it
            // is compared. The first row with the number wins.
            if (shell::text::trim(must(c.get("sorszam")).text()) == sz)
                return {*must(c.get("adoalap")).as_decimal().to_int64(), *must(c.get("adoosszeg")).as_decimal().to_int64()};
            must(c.skip());
        }
        // A missing row gives -1/-1, which keeps it apart from a row that is there with 0/0.
        return {-1, -1};
    }
    fs::path ki;
};

// The first argument chooses the period within the year: 1 is January and 2 February, while 4,
// used further down, is the first quarter.
const AfabevIdoszak kJan = AfabevIdoszak::valaszt(1, 2014);
const AfabevIdoszak kFeb = AfabevIdoszak::valaszt(2, 2014);

// Two forms of one generation are open together and compute different months. The month b computes
// last must not show up in a, and the shared table must keep its zeros.
TEST_F(AfabevaTest, EachFormComputesIntoItsOwnRows) {
    tetel(nap(2014, 1, 10), true, "P", {sor("1100", 1, 10000, 2700, 11)});
    tetel(nap(2014, 2, 10), true, "P", {sor("1100", 1, 50000, 13500, 11)});
    // Booked for partner 3, so 2000/540 goes to row 63 and, as an EVA purchase, to row 80.
    tetel(nap(2014, 1, 12), false, "P", {sor("5100", 3, 2000, 540, 11)}, {{"cegkod", Value(Decimal(3))}});
    // An invoice on ledger code 5300, thus on row 31, which lowers the total 76 and row 80: 2000 -
    // 1000 = 1000 and 540 - 270 = 270.
    szamla(false, {sor("5300", 3, 1000, 270, 11)}, {{"afaesed", Value(nap(2014, 1, 20))}, {"cegkod", Value(Decimal(3))}});
    // Both are opened before either computes, so neither can have started from the other's
    // results.
    Afabeva a = nyit(), b = nyit();
    must(a.rendezes(kJan));
    must(b.rendezes(kFeb));
    EXPECT_EQ(osszeg(a, "07"), (std::pair<int64_t, int64_t>{10000, 2700}));
    EXPECT_EQ(osszeg(b, "07"), (std::pair<int64_t, int64_t>{50000, 13500}));
    EXPECT_EQ(osszeg(a, "36"), (std::pair<int64_t, int64_t>{10000, 2700}));
    EXPECT_EQ(osszeg(a, "76"), (std::pair<int64_t, int64_t>{1000, 270}));  // 2000/540 less the decrease
    // Tax of the sales less the deductible tax: 2700 - 270 = 2430. The closing rows carry no base,
    // hence the 0.
    EXPECT_EQ(osszeg(a, "83"), (std::pair<int64_t, int64_t>{0, 2430}));
    EXPECT_EQ(osszeg(a, "84"), (std::pair<int64_t, int64_t>{0, 2430}));
    EXPECT_EQ(osszeg(a, "80"), (std::pair<int64_t, int64_t>{1000, 270}));
    // The shipped table is only read.
    auto t = must(table::Cursor::open("afab2014.dbf", table::OpenMode::ReadOnly));
    must(t.go_top());
    // The form adds up in its own copy. An amount other than zero here would mean that a
    // computation wrote into the table that other users open as well.
    for (; !t.eof(); must(t.skip())) EXPECT_TRUE(must(t.get("adoosszeg")).as_decimal().is_zero());
    EXPECT_EQ(a.allapot().fazis(), AfabevAllapot::Fazis::Szamolt);
}

// A damaged partner register that holds a code twice: the partner of the code is the first
// record, as a search by the code finds it, for the EVA row as for the name and tax number.
TEST_F(AfabevaTest, ACodeHeldTwiceInThePartnersIsItsFirstRecord) {
    {
        auto p = must(table::Cursor::open(g.hovap));
        // First holder of code 7, without the eva flag. The second holder has it, so picking the
        // last record instead would put 2000/540 on row 80.
        must(p.append({{"partazon", Value(Decimal(7))}, {"partnev", Value("Első Kft.")}}));
        must(p.append({{"partazon", Value(Decimal(7))}, {"partnev", Value("Második Kft.")}, {"eva", Value(true)}}));
    }
    tetel(nap(2014, 1, 12), false, "P", {sor("5100", 3, 2000, 540, 11)}, {{"cegkod", Value(Decimal(7))}});
    Afabeva a = nyit();
    must(a.rendezes(kJan));
    EXPECT_EQ(osszeg(a, "76"), (std::pair<int64_t, int64_t>{2000, 540}));
    EXPECT_EQ(osszeg(a, "80"), (std::pair<int64_t, int64_t>{0, 0})) << "the first record of code 7 is no EVA partner";
}

// Two stages of refusal: with no rows at all rendezes() fails, and with rows lacking identifiers
// rendezes() succeeds and export_terv() fails.
TEST_F(AfabevaTest, RowsNotInstalledStopTheRunAndTheExport) {
    {
        // Emptying a table takes exclusive use. The block closes the cursor again before the form
        // opens the same table.
        auto c = must(table::Cursor::open("afab2014.dbf", table::OpenMode::Exclusive));
        must(table::zap(c));
    }
    Afabeva f = nyit();
    Status st = f.rendezes(kJan);
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.error().message.find("nincsenek telepítve"), std::string::npos);
    EXPECT_EQ(st.error().message.find(".dbf"), std::string::npos) << "the table's file is no word for the user";
    // A failed run must not leave the form in the computed state.
    EXPECT_EQ(f.allapot().fazis(), AfabevAllapot::Fazis::NemSzamolt);
    // Rows without identifiers compute but do not export; nothing is written.
    {
        auto c = must(table::Cursor::open("afab2012.dbf", table::OpenMode::Exclusive));
        must(table::zap(c));
    }
    sorok_ir("afab2012.dbf", false);
    // The 2013 return reads its rows from afab2012.dbf, the table refilled just above without
    // identifiers.
    Afabeva e = nyit("2013");
    must(e.rendezes(kJan));
    auto t = e.export_terv(ki.string() + "/", nap(2014, 2, 3));
    ASSERT_FALSE(t.ok());
    EXPECT_NE(t.error().message.find("nincsenek telepítve"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(ki));
}

// A damaged rows table: a second row of a number receives nothing, a row naming itself as its
// further row gets the amounts twice (its own and as the further row, which is not followed
// again), and an identifier holding a line break writes one line.
TEST_F(AfabevaTest, AHostileRowsTableComputesAndExportsLineByLine) {
    {
        auto c = must(table::Cursor::open("afab2014.dbf", table::OpenMode::Exclusive));
        must(table::zap(c));
        // Records 1 to 4, in this order, which the indexes into eredmeny() below rely on. The
        // third has an empty number and the fourth is the total 36, given its identifier after
        // go_to(4).
        for (auto [sz, tov, alap] : {std::tuple{"07", "07", "A07\r\nX=1"}, {"07", "", "B07"}, {"", "", "C"}, {"36", "", ""}})
            must(c.append({{"sorszam", Value(sz)}, {"sorbameg1", Value(tov)}, {"expalap", Value(alap)}}));
        // Its totals fed and its closing rows there, so that the return can be exported at all.
        must(c.append({{"sorszam", Value("63")}, {"sorbameg1", Value("76")}, {"sorbameg2", Value("36")}}));
        for (const char* z : {"76", "83", "84", "85"}) must(c.append({{"sorszam", Value(z)}, {"expafa", Value(std::string("F") + z)}}));
        must(c.go_to(4));
        must(c.replace({{"expafa", Value("F36")}}));
    }
    tetel(nap(2014, 1, 10), true, "P", {sor("1100", 1, 10000, 2700, 11)});
    Afabeva f = nyit();
    must(f.rendezes(kJan));
    // Four damaged rows, row 63 and the four appended after it. The result keeps one entry per
    // record, in table order, even for duplicate and empty numbers.
    ASSERT_EQ(f.eredmeny().size(), 9u);
    // 10000 as its own amount plus 10000 as its own further row. If the further row were followed
    // again, the sum would go on growing.
    EXPECT_EQ(f.eredmeny()[0].adoalap, Decimal(20000));
    EXPECT_EQ(f.eredmeny()[1].adoalap, Decimal(0));
    EXPECT_EQ(f.eredmeny()[2].adoalap, Decimal(0));
    auto t = must(f.export_terv(ki.string() + "/", nap(2014, 2, 3)));
    must(export_ir(t));
    const std::string imp = olvas(ki / "TESZ_afabev_20140203.imp");
    // Amounts are exported in thousands, so 20000 becomes 20. The CR and LF inside the identifier
    // are dropped, which joins "A07" and "X=1"; the rows that received nothing are written with an
    // empty value.
    EXPECT_NE(imp.find("\r\nA07X=1=20\r\nB07=\r\nC=\r\n"), std::string::npos) << imp;
}

// The whole path for 2014: a return file, one file per itemised partner and a list naming them,
// compared byte by byte where layout, encoding, rounding and paging could go wrong.
TEST_F(AfabevaTest, ExportOf2014WithPartnersAndSheets) {
    tetel(nap(2014, 1, 10), true, "P", {sor("1100", 1, 10000000, 2700000, 11)}, {{"cegkod", Value(Decimal(1))}, {"bizszam", Value("SZ-1")}});
    tetel(nap(2014, 1, 11), true, "P", {sor("1100", 1, 8000000, 2160000, 11)}, {{"cegkod", Value(Decimal(2))}, {"bizszam", Value("SZ-2")}});
    // Partner code 9 is not in the register and this line yields no partner entry, which leaves
    // the two larger ones. Its tax of 1499 still counts in the totals: 2700000 + 2160000 + 1499 =
    // 4861499, exported as 4861.
    tetel(nap(2014, 1, 11), true, "P", {sor("1100", 1, 300, 1499, 4)}, {{"cegkod", Value(Decimal(9))}});
    // Net amounts from 499 to 535 put the first two items on either side of the rounding limit. A
    // sheet takes 36 items, so the 37th opens a second one. January 31 tests that the last day of
    // the period belongs to it.
    for (int i = 0; i < 37; ++i) mg(true, nap(2014, 1, 31), 499 + i);
    // January 1 is the other edge of the period. 1500 forints round up to 2 thousand, the value
    // expected in 26000[1].
    mg(false, nap(2014, 1, 1), 1500);
    mg(false, nap(2014, 2, 1), 9999);  // another period
    Afabeva f = nyit();
    must(f.rendezes(kJan));
    ASSERT_EQ(f.teteles().partnerek.size(), 2u);
    auto terv = must(f.export_terv(ki.string() + "/", nap(2014, 2, 3)));
    must(export_ir(terv));
    // The return file comes first, then the partner files; the list is kept apart in terv.lista
    // and is not counted here.
    ASSERT_EQ(terv.fajlok.size(), 3u);
    EXPECT_EQ(terv.partnerfajlok, 2);
    // The two partners share a tax number: the second file does not replace the first.
    const std::string idoszak = "20140101-20140131";
    EXPECT_EQ(terv.fajlok[1].path, ki.string() + "/1368M_11111111-2-13_" + idoszak + ".imp");
    // The suffix _2 keeps a second partner with the same tax number and period from overwriting
    // the first one's file.
    EXPECT_EQ(terv.fajlok[2].path, ki.string() + "/1368M_11111111-2-13_" + idoszak + "_2.imp");
    // The list holds full paths, one a line with CR LF, the return before its partner files.
    EXPECT_EQ(olvas(ki / ("TESZ_1465_" + idoszak + ".txt")),
              ki.string() + "/TESZ_afabev_20140203.imp\r\n" + terv.fajlok[1].path + "\r\n" + terv.fajlok[2].path + "\r\n");

    const std::string r = olvas(ki / "TESZ_afabev_20140203.imp");
    // The file is in a single-byte Central European encoding: \xE1 is "á". Each $d_lap line gives
    // a page and its number of sheets: 07,2 for the 37 sales and 08,1 for the single purchase.
    EXPECT_TRUE(r.starts_with("$ny_azon=1465A\r\n$sorok_sz\xE1ma=578\r\n$d_lapok_sz\xE1ma=3\r\n$d_lap1=04,1\r\n$d_lap2=07,2\r\n$d_lap3=08,1\r\n")) << r.substr(0, 120);
    // Literals are split after \xC1 because a hex escape in C++ takes in as many hex digits as
    // follow, and the "fa" after it would be swallowed. In the $info line "&" turns into "és",
    // while the name's own line keeps it.
    for (const char* s : {"$info=Kis \xE9s Nagy Bt. - \xC1" "fa bevall\xE1s\r\n", "23963=Kis & Nagy Bt.\r\n", "23967=Gy\xF5r\r\n",
                          "A07=18000\r\nF07=4860\r\n", "A04=0\r\n", "A05=\r\nF05=\r\n", "F36=4861\r\n", "F83=4861\r\n", "F84=4861\r\n",
                          "F85=\r\n", "23339=H\r\n", "25724[1]=12345678-1-11\r\n25725[1]=20140103\r\n25726[1]=Kukorica\r\n"
                          "25727[1]=1206 00\r\n25728[1]=1200\r\n25729[1]=\r\n",  // 499 forints: empty
                          "25735[1]=1\r\n",                                   // 500 forints: 1
                          "25868[1]=", "25987[1]=", "25724[2]=", "25729[2]=1\r\n", "25995[1]=", "26000[1]=2\r\n"})
        EXPECT_NE(r.find(s), std::string::npos) << s;
    EXPECT_EQ(r.find("25820["), std::string::npos) << "sheet 07 jumps from row 16 to row 17";
    EXPECT_EQ(r.find("25730[2]"), std::string::npos) << "the 37th item is the only one on page 2";
    EXPECT_EQ(r.find("26001["), std::string::npos) << "one purchase in the period";

    const std::string p2 = olvas(terv.fajlok[2].path);
    // 13 lines of header and company data and 4 for the one invoice. The line break in the name of
    // partner 2 would make it 18 if it got through.
    EXPECT_EQ(std::count(p2.begin(), p2.end(), '\n'), 13 + 4) << p2;
    const std::string p = olvas(terv.fajlok[1].path);
    // The company's tax number is written without hyphens, all eleven digits, the partner's with
    // its first eight digits alone. Base and tax are in thousands: 10000000 gives 10000 and
    // 2700000 gives 2700.
    EXPECT_EQ(p, "$ny_azon=1465M\r\n$sorok_sz\xE1ma=56\r\n$d_lapok_sz\xE1ma=2\r\n$d_lap1=01,1\r\n$d_lap2=02,1\r\n"
                 "$info=Kis \xE9s Nagy Bt. - 1465M\r\n26363=12345678241\r\n26370=Kis & Nagy Bt.\r\n26416=11111111\r\n"
                 "26418=Alfa Kft.\r\n26395=20140101\r\n26396=20140131\r\n28746=\r\n27648[1]=SZ-1\r\n27652[1]=20140110\r\n"
                 "27653[1]=10000\r\n27864[1]=2700\r\n");
}

// export_ir() writes the return file first, so a failure there must stop the partner files and the
// list too. It is tried with a missing folder and with a file that outgrows its size limit.
TEST_F(AfabevaTest, AFileThatCannotBeWrittenStopsBeforeTheList) {
    tetel(nap(2014, 1, 10), true, "P", {sor("1100", 1, 10000000, 2700000, 11)}, {{"cegkod", Value(Decimal(1))}});
    Afabeva f = nyit();
    must(f.rendezes(kJan));
    // Appending an empty path leaves a closing slash, which marks the text as a folder and not a
    // file name. Planning succeeds although the folder doesn't exist; the failure comes when the
    // files are written.
    auto terv = must(f.export_terv((ki / "nincs" / "").string(), nap(2014, 2, 3)));
    Status st = export_ir(terv);
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.error().message.find("TESZ_afabev_20140203.imp"), std::string::npos) << st.error().message;
    // The export does not create a missing target folder.
    EXPECT_FALSE(fs::exists(ki / "nincs"));

    // A full disk: the return file is written whole or not at all, and neither the partner
    // files nor the list follow it.
    auto teli = must(f.export_terv(ki.string() + "/", nap(2014, 2, 3)));
    // The limit is set in a child process, since it would otherwise apply to the test program and
    // every file written after this.
    pid_t pid = gyerek([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // No file may grow past 200 bytes, less than the return file needs. With SIGXFSZ ignored
        // the write fails with an error; by default the signal would end the process and nothing
        // would be left to check.
        rlimit r{200, 200};
        ::setrlimit(RLIMIT_FSIZE, &r);
        // The child succeeds when the export fails, so a result of 0 below means that the error
        // was reported.
        return !export_ir(teli).ok();
    });
    ASSERT_EQ(var(pid), 0);
    EXPECT_TRUE(fs::is_empty(ki)) << "no file cut short, no list";
}

// The 2012 generation has no partner part and takes a full file name; 2013 has the partner forms,
// and its plan for a folder has a list.
TEST_F(AfabevaTest, Export2012IsOneFileAnd2013NamesItsForms) {
    // 1500 and 2500 both end in exactly half a thousand and are expected as 2 and 3. Rounding half
    // to even would turn 2500 into 2.
    tetel(nap(2014, 1, 10), true, "P", {sor("1100", 1, 1500, 2500, 11)});
    Afabeva f = nyit("2012");
    EXPECT_EQ(f.partnerek(), nullptr);
    // Period 4 is the first quarter, which the export marks with N where a month gets H.
    must(f.rendezes(AfabevIdoszak::valaszt(4, 2014)));
    // A path without a closing slash is the file itself, and the plan uses it as it stands.
    auto terv = must(f.export_terv((ki / "sajat.imp").string(), nap(2014, 4, 20)));
    must(export_ir(terv));
    ASSERT_EQ(terv.fajlok.size(), 1u);
    EXPECT_TRUE(terv.lista.empty());
    const std::string r = olvas(ki / "sajat.imp");
    EXPECT_TRUE(r.starts_with("$ny_azon=1265\r\n$sorok_sz\xE1ma=350\r\n")) << r.substr(0, 60);
    EXPECT_NE(r.find("A07=2\r\nF07=3\r\n"), std::string::npos);
    EXPECT_NE(r.find("23339=N\r\n"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(ki), fs::directory_iterator()), 1);

    Afabeva t = nyit("2013");
    must(t.rendezes(kJan));
    auto t13 = must(t.export_terv(ki.string() + "/", nap(2014, 2, 3)));
    // The plan already holds the complete content, so it can be checked without writing:
    // export_ir() is not called for 2013.
    EXPECT_TRUE(t13.fajlok[0].tartalom.szovegkent().starts_with("$ny_azon=1365A\r\n"));
    EXPECT_TRUE(t13.lista.ends_with("TESZ_1365_20140101-20140131.txt"));
}

// A stand-in start script of the form program outside the data folder: it writes its
// arguments, one a line, into hivas.txt beside itself.
struct AnykHelyettes {
    // Folder of its own under /tmp, removed by the destructor with whatever the script wrote
    // there.
    fs::path mappa, script;
    AnykHelyettes() {
        // mkdtemp() replaces the X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/ledvora-anyk-XXXXXX";
        mappa = ::mkdtemp(tmpl);
        script = mappa / "abevjava_start";
        std::ofstream f(script);
        // The arguments go to hivas.tmp, which is then renamed, so hivas() can't see a
        // half-written file. Both names are relative: the record lands beside the script because
        // it is started with its own folder as the working directory.
        f << "#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > hivas.tmp && mv hivas.tmp hivas.txt\n";
        // Closing flushes the text and gives up the write handle before anything tries to run the
        // script.
        f.close();
        fs::permissions(script, fs::perms::owner_all);
        std::ofstream(mappa / "abevjava.jar").close();
    }
    ~AnykHelyettes() {
        // The error_code form doesn't throw, as a destructor must not.
        std::error_code ec;
        fs::remove_all(mappa, ec);
    }
    std::string hivas() const {
        // The script runs as a separate process and may finish after the call that started it has
        // returned. Polling waits up to 250 x 20 ms, that is 5 seconds.
        for (int i = 0; i < 250 && !fs::exists(mappa / "hivas.txt"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return olvas(mappa / "hivas.txt");
    }
};

// What the form program is told depends on the plan: with partner files it gets the list as a
// batch, with the return file alone that file itself, and after a No nothing at all.
TEST_F(AfabevaTest, HandOverSingleOrBatch) {
    tetel(nap(2014, 1, 10), true, "P", {sor("1100", 1, 10000000, 2700000, 11)}, {{"cegkod", Value(Decimal(1))}});
    Afabeva f = nyit();
    must(f.rendezes(kJan));
    const shell::AbevBeallitas b{"", "", fs::current_path().string(), shell::Platform::Unix};
    {
        AnykHelyettes anyk;
        shell::AbevBeallitas bb = b;
        bb.abevj_kt = anyk.script.string();
        auto terv = must(f.export_terv(ki.string() + "/", nap(2014, 2, 3)));
        must(export_ir(terv));
        shell::ScriptedPrompter p;
        // One answer for two windows: the first shown is a message, the second the question.
        p.answers = {true};
        must(export_atad(f.ev(), terv, ki.string() + "/", bb, p));
        ASSERT_EQ(p.shown.size(), 2u);
        EXPECT_EQ(p.shown[0].text, "Exportálás a megadott könyvtárba (" + ki.string() +
                                       "/) megtörtént (1db 1465M és 1db 1465A fájl)! Minden partner külön fájlba került, "
                                       "melyek neve tartalmazza a PARTNER ADÓSZÁMÁT és a hónapot!");
        EXPECT_EQ(anyk.hivas(), "cmd:file.multiimport " + terv.lista + "\n");
    }
    {
        // No partner file: the single question, the return file alone.
        AnykHelyettes anyk;
        shell::AbevBeallitas bb = b;
        bb.abevj_kt = anyk.script.string();
        ExportTerv terv;
        // Built by hand with one file and no list. The return is still that of 2014, so the choice
        // of command follows the plan's content and not the year.
        terv.fajlok.push_back({(ki / "TESZ_afabev_20140203.imp").string(), shell::ImpFajl("1465A", 350)});
        shell::ScriptedPrompter p;
        p.answers = {true};
        must(export_atad(f.ev(), terv, ki.string() + "/", bb, p));
        EXPECT_EQ(p.shown.at(0).title, "Importálás az ÁNYK-ba");
        EXPECT_EQ(anyk.hivas(), "cmd:file.import " + terv.fajlok[0].path + "\n");
        // Answering no starts nothing.
        shell::ScriptedPrompter nem;
        nem.answers = {false};
        // The record of the earlier start has to go first, or the check below would find it.
        fs::remove(anyk.mappa / "hivas.txt");
        must(export_atad(f.ev(), terv, ki.string() + "/", bb, nem));
        // A start would run in the background, so the check that none happened allows it some time
        // to leave its record.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(fs::exists(anyk.mappa / "hivas.txt"));
    }
}

TEST_F(AfabevaTest, TwoProcessesExportTheirOwnFigures) {
    tetel(nap(2014, 1, 10), true, "P", {sor("1100", 1, 10000, 2700, 11)});
    tetel(nap(2014, 2, 10), true, "P", {sor("1100", 1, 50000, 13500, 11)});
    Afabeva f = nyit();
    must(f.rendezes(kJan));
    // Meanwhile another user computes February of the same generation and exports it.
    pid_t pid = gyerek([&] {
        // Opened in the child and computed between the parent's rendezes() and its export, the
        // moment at which shared rows would mix up the months.
        Afabeva m = nyit();
        if (!m.rendezes(kFeb).ok()) return false;
        // Planned before the folder is made: export_terv() needs no folder, export_ir() does.
        auto t = m.export_terv((ki / "feb").string() + "/", nap(2014, 3, 3));
        fs::create_directory(ki / "feb");
        return t.ok() && export_ir(*t).ok();
    });
    ASSERT_EQ(var(pid), 0);
    auto terv = must(f.export_terv(ki.string() + "/", nap(2014, 2, 3)));
    must(export_ir(terv));
    // 2700 rounds to 3 and 13500 to 14. February's 50 in this file would mean that the child had
    // overwritten the parent's figures.
    EXPECT_NE(olvas(ki / "TESZ_afabev_20140203.imp").find("A07=10\r\nF07=3\r\n"), std::string::npos);
    EXPECT_NE(olvas(ki / "feb" / "TESZ_afabev_20140303.imp").find("A07=50\r\nF07=14\r\n"), std::string::npos);
}

TEST_F(AfabevaTest, AgriculturalPageListsSavesAndRefusesAStaleChange) {
    mg(true, nap(2014, 1, 1), 1000);
    mg(false, nap(2014, 1, 31), 2000);
    mg(true, nap(2014, 2, 1), 3000);
    Afabeva f = nyit();
    must(f.rendezes(kJan));
    // Selects what the page lists: the period and, with true, the sales or, with false, the
    // purchases. The February item is in neither count.
    f.mg_szur(kJan, true);
    EXPECT_EQ(must(f.mg_darab()), 1);
    f.mg_szur(kJan, false);
    EXPECT_EQ(must(f.mg_darab()), 1);
    // A new item is a sale with today's dates; saved, it is listed with the sales.
    auto uj = f.mg_uj_tomb(nap(2014, 1, 15));
    // In the item's array, element 1 holds the sale mark, 5 the partner's tax number and 10 the
    // net amount.
    EXPECT_EQ(uj[1].as_decimal(), Decimal(1));
    uj[5] = Value("12345678-1-11");
    uj[10] = Value(Decimal(700));
    must(f.mg_ment_uj(uj));
    f.mg_szur(kJan, true);
    EXPECT_EQ(must(f.mg_darab()), 2);
    // A change against the item as read: another user's change meanwhile wins, nothing written.
    auto t = must(f.mg_tomb(1));
    EXPECT_EQ(t[10].as_decimal(), Decimal(1000));
    {
        auto c = must(table::Cursor::open(g.ktar + "/mgnyil.dbf"));
        must(c.go_to(1));
        must(c.replace({{"netto", Value(Decimal(1111))}}));
    }
    t[10] = Value(Decimal(5555));
    Status st = f.mg_ment(1, t);
    // The table holds 1111 where 1000 was read, so the change is refused as a whole and 1111
    // stays.
    EXPECT_EQ(st.error().kind, ErrorKind::Conflict);
    EXPECT_EQ(szam(g.ktar + "/mgnyil.dbf", 1, "netto"), 1111);
    // Reading again renews what the change is compared with, so the same edit now goes through.
    t = must(f.mg_tomb(1));
    t[10] = Value(Decimal(5555));
    must(f.mg_ment(1, t));
    EXPECT_EQ(szam(g.ktar + "/mgnyil.dbf", 1, "netto"), 5555);
    // Deleted items are neither listed nor exported.
    must(f.mg_torol(1));
    EXPECT_EQ(must(f.mg_darab()), 1);
    // The January purchase and the newly saved sale. mg_tetelek() takes its own period and returns
    // both kinds, whatever mg_szur() set for the page.
    EXPECT_EQ(must(f.mg_tetelek(kJan)).size(), 2u);
}

// An item another user deleted, before "Módosítás" read it or while the dialog was open, is not
// written: the change gets the conflict, and the deleted item stays deleted and unchanged.
TEST_F(AfabevaTest, AChangeOfAnItemDeletedMeanwhileIsRefused) {
    mg(true, nap(2014, 1, 1), 1000);
    mg(true, nap(2014, 1, 2), 2000);
    Afabeva f = nyit();
    must(f.rendezes(kJan));
    f.mg_szur(kJan, true);
    // Deletion marks the record and leaves it in its place, so record numbers stay valid and its
    // amount can still be read further down.
    auto torol = [&](uint32_t recno) {
        auto c = must(table::Cursor::open(g.ktar + "/mgnyil.dbf"));
        must(c.go_to(recno));
        must(c.delete_record());
    };
    // Item 1 is deleted after it was read, item 2 before. The first must fail on saving, the
    // second already on reading.
    auto t = must(f.mg_tomb(1));
    torol(1);
    t[10] = Value(Decimal(5555));
    EXPECT_EQ(f.mg_ment(1, t).error().kind, ErrorKind::Conflict);
    torol(2);
    auto r = f.mg_tomb(2);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().kind, ErrorKind::Conflict);
    EXPECT_EQ(f.mg_ment(2, t).error().kind, ErrorKind::Conflict) << "nothing read, nothing written";
    EXPECT_EQ(szam(g.ktar + "/mgnyil.dbf", 1, "netto"), 1000);
    EXPECT_EQ(must(f.mg_darab()), 0);
}

// Every row that the ledger column register offers for 2015 is a row of 2014 as well, so a code
// set up for 2015 feeds the return of 2014 too.
TEST_F(AfabevaTest, ShippedRowsOf2015AreRowsOf2014) {
    // Collects the row numbers of a shipped table, trimmed. With csak_rovsorba it takes just the
    // rows flagged in rovsorba, those offered in the ledger column register.
    auto sorszamok = [](const char* tabla, bool csak_rovsorba) {
        std::set<std::string> s;
        auto c = must(table::Cursor::open((fs::path(sablon()) / tabla).string(), table::OpenMode::ReadOnly));
        must(c.go_top());
        for (; !c.eof(); must(c.skip()))
            if (!csak_rovsorba || must(c.get("rovsorba")).logical()) s.insert(shell::text::trim(must(c.get("sorszam")).text()));
        return s;
    };
    const auto r2014 = sorszamok("afab2014.dbf", false);
    // The check runs one way: 2014 may have rows that 2015 doesn't offer, but not the reverse.
    for (const std::string& s : sorszamok("afab2015.dbf", true)) EXPECT_TRUE(r2014.contains(s)) << s;
}

// ---- The members to 2011 and the return up to 1999 over the books -------------------------

// Rows of the 2009 return as a fixture: sales 04 (split to 05/06/87/88), purchases 63, the
// totals 26 and 64 and the closing rows 71-75, the EVA row 68, with made-up identifiers.
const SorMinta kMinta09[] = {{"04", "26", "A04", "F04"}, {"87", "26", "A87", "F87"}, {"88", "26", "A88", "F88"},
                             {"23", "64", "A23", "F23"}, {"26", "", "", "F26"},       {"63", "64", "A63", "F63"},
                             {"64", "", "", "F64"},      {"68", "", "A68", "F68"},    {"71", "", "", "F71"},
                             {"72", "", "", "F72"},      {"73", "", "", "F73"},       {"74", "", "", "F74"},
                             {"75", "", "", "F75"}};

// Extends the books to the older generations. The same sample rows go into four tables, and each
// generation then gets its own totals and closing rows, because their numbers differ from table to
// table.
class RegiBevallasTest : public AfabevaTest {
protected:
    void SetUp() override {
        AfabevaTest::SetUp();
        for (const char* t : {"afab2009.dbf", "afab2010.dbf", "afab2011.dbf", "afab2000.dbf"}) {
            auto c = must(table::Cursor::open(t));
            for (const SorMinta& m : kMinta09)
                must(c.append({{"sorszam", Value(m.sorszam)}, {"sornev", Value(std::string("Sor ") + m.sorszam)},
                               {"sorbameg1", Value(m.sorbameg1)}, {"expalap", Value(m.expalap)}, {"expafa", Value(m.expafa)}}));
        }
        // The other generations' own totals, fed by the sales row 04 and the purchases row 63, and
        // their closing rows, so that their returns can be exported.
        struct Zaro {
            const char* tabla;
            // Total that the sales row 04 feeds in this generation.
            const char* fizetendo;
            // Total that the purchases row 63 feeds.
            const char* levonhato;
            std::vector<const char*> zaro;
        };
        for (const Zaro& z : {Zaro{"afab2010.dbf", "33", "72", {"79", "80", "81", "82", "83"}},
                              Zaro{"afab2011.dbf", "36", "76", {"83", "84", "85", "86", "87"}},
                              Zaro{"afab2000.dbf", "38", "82", {"89", "90", "91", "92", "93"}}}) {
            auto c = must(table::Cursor::open(z.tabla));
            for (must(c.go_top()); !c.eof(); must(c.skip())) {
                const std::string sz = shell::text::trim(must(c.get("sorszam")).text());
                // Goes into the second further-row column, so row 04 keeps feeding 26 through the
                // first one and feeds this generation's total as well.
                if (sz == "04") must(c.replace({{"sorbameg2", Value(z.fizetendo)}}));
                if (sz == "63") must(c.replace({{"sorbameg2", Value(z.levonhato)}}));
            }
            std::vector<const char*> uj = {z.fizetendo, z.levonhato};
            uj.insert(uj.end(), z.zaro.begin(), z.zaro.end());
            for (const char* sz : uj) {
                // Some numbers are in the sample already: 72 is a closing row there and a total in
                // 2010, and 87 comes back in 2011. A second record of the same number would
                // receive nothing, so it is not added.
                bool van = false;
                for (const SorMinta& m : kMinta09) van = van || std::string(m.sorszam) == sz;
                if (!van) must(c.append({{"sorszam", Value(sz)}, {"expafa", Value(std::string("F") + sz)}}));
            }
        }
        // The ledger codes' rows of the older generations, in the columns the migration added.
        auto r = must(table::Cursor::open("rovatok.dbf"));
        for (const char* oszlop : {"afabev09", "afabev10", "afabev11", "afabev"})
            if (r.field_index(oszlop) < 0) FAIL() << "rovatok.dbf has no " << oszlop;
        must(r.go_top());
        for (; !r.eof(); must(r.skip())) {
            const std::string kod = shell::text::trim(must(r.get("rovatszam")).text());
            // Ledger codes other than these three get an empty row number and so feed no row of
            // the older returns.
            const char* sor = kod == "1100" ? "04" : kod == "5100" ? "63" : kod == "5300" ? "23" : "";
            must(r.replace({{"afabev09", Value(sor)}, {"afabev10", Value(sor)}, {"afabev11", Value(sor)}, {"afabev", Value(sor)}}));
        }
    }
    // The member of a year ("1998") or of a name ("afabeval").
    Afabeva regi(const char* kev, const std::string& konyvev = "") {
        // konyvev is the year of the books, passed apart from the return's own year, since the
        // split into rates can depend on it.
        Afabeva::Utak u{".", g.hova, g.hovas, g.hovap, "", "TESZ", CollationKind::Hungarian, years::evszam(konyvev)};
        // Null if the text is no tag of a member; it is then taken as a year.
        const AfabevEv* tag = afabev_tag(kev);
        return must(Afabeva::nyit(tag ? *tag : *afabev_ev(years::evszam(kev)), u));
    }
    // An unpaid invoice of `afa` forints of VAT.
    // A customer invoice books a sale (row 04), a purchase invoice a purchase (row 63).
    void tartozas(bool bevet, Date afaesed, long long afa, bool torolt = false) {
        // The net amount is four times the tax, that is a rate of 25 %: 30000 of tax stands on a
        // base of 120000.
        szamla(bevet, {sor(bevet ? "1100" : "5100", bevet ? 1 : 3, afa * 4, afa, 1)}, {{"afaesed", Value(afaesed)}});
        if (!torolt) return;
        auto c = must(table::Cursor::open(g.hovas));
        // The invoice just booked is the last record, which is the one to mark as deleted.
        must(c.go_to(c.record_count()));
        must(c.delete_record());
    }
};

const AfabevIdoszak kJan09 = AfabevIdoszak::valaszt(1, 2009);
const AfabevIdoszak kFeb09 = AfabevIdoszak::valaszt(2, 2009);

// Unpaid purchase invoices due up to the end of the period add up to afaszum(), but they change
// the closing rows just when the deductible tax is the greater. January shows the one case,
// February the other.
TEST_F(RegiBevallasTest, The2009ReturnHoldsBackTheUnpaidPurchaseVat) {
    tetel(nap(2009, 1, 10), true, "P", {sor("1100", 1, 100000, 18000, 10)});                             // 04 at 18 % -> 87
    tetel(nap(2009, 1, 12), false, "P", {sor("5100", 3, 400000, 100000, 1)}, {{"cegkod", Value(Decimal(3))}});  // EVA partner
    tartozas(false, nap(2008, 12, 20), 30000);             // fell due before the period: still holds back
    tartozas(false, nap(2009, 1, 31), 5000);                // in the period: its line counts too
    tartozas(false, nap(2009, 2, 1), 70000);                // the day after
    tartozas(true, nap(2009, 1, 15), 90000);                // a customer invoice
    tartozas(false, nap(2009, 1, 15), 80000, true);         // deleted
    tartozas(false, Date(), 60000);                         // no VAT due date
    Afabeva f = regi("2009");
    EXPECT_EQ(f.partnerek(), nullptr);
    must(f.rendezes(kJan09));
    // 30000 from December and 5000 from the last day of January. The invoice due a day later, the
    // customer's, the deleted one and the one without a date are left out.
    EXPECT_EQ(f.afaszum(), Decimal(35000));
    EXPECT_EQ(osszeg(f, "87"), (std::pair<int64_t, int64_t>{100000, 18000}));
    EXPECT_EQ(osszeg(f, "88"), (std::pair<int64_t, int64_t>{360000, 90000})) << "the customer invoice's line";
    EXPECT_EQ(osszeg(f, "26"), (std::pair<int64_t, int64_t>{460000, 108000}));
    // 400000/100000 paid in January and 20000/5000 from the invoice due on January 31. The one due
    // in December holds tax back but is no purchase of this period.
    EXPECT_EQ(osszeg(f, "64"), (std::pair<int64_t, int64_t>{420000, 105000}));
    // D = 108 000 - 105 000 > 0: payable, the unpaid VAT leaves no trace.
    EXPECT_EQ(osszeg(f, "71"), (std::pair<int64_t, int64_t>{0, 3000}));
    EXPECT_EQ(osszeg(f, "72"), (std::pair<int64_t, int64_t>{0, 3000}));
    EXPECT_EQ(osszeg(f, "73"), (std::pair<int64_t, int64_t>{0, 0}));
    // Just the purchase booked for partner 3; the unpaid invoices name no partner.
    EXPECT_EQ(osszeg(f, "68"), (std::pair<int64_t, int64_t>{400000, 100000}));
    // February: the January purchase invoices still unpaid, the one due on February 1 as well.
    Afabeva m = regi("2009");
    must(m.rendezes(kFeb09));
    // January's 35000 plus the 70000 that fell due on February 1.
    EXPECT_EQ(m.afaszum(), Decimal(105000));
    // February has no sales and 70000 of deductible tax, so D is -70000. The unpaid tax now
    // appears in row 73 with a minus sign. Being more than 70000, it holds back the whole amount:
    // row 75 takes 70000 and row 74 stays at zero.
    EXPECT_EQ(osszeg(m, "73"), (std::pair<int64_t, int64_t>{0, -105000}));
    EXPECT_EQ(osszeg(m, "75"), (std::pair<int64_t, int64_t>{0, 70000}));
    EXPECT_EQ(osszeg(m, "74"), (std::pair<int64_t, int64_t>{0, 0}));
    EXPECT_EQ(osszeg(f, "73"), (std::pair<int64_t, int64_t>{0, 0})) << "each form its own rows";
    auto t = must(table::Cursor::open("afab2009.dbf", table::OpenMode::ReadOnly));
    for (must(t.go_top()); !t.eof(); must(t.skip())) EXPECT_TRUE(must(t.get("adoosszeg")).as_decimal().is_zero());
}

// One table serves the books of 2000-2008, but the split starts with 2004: before it both lines
// stay on 04 as 2000/320, from it they go to 06 and 08 by their VAT codes.
TEST_F(RegiBevallasTest, BooksOf2000To2008SplitByTheirYear) {
    {
        auto c = must(table::Cursor::open("afab2000.dbf"));
        for (const char* r : {"06", "08"}) must(c.append({{"sorszam", Value(r)}, {"sorbameg1", Value("26")}}));
    }
    tetel(nap(2009, 1, 10), true, "P", {sor("1100", 1, 1000, 120, 6), sor("1100", 1, 1000, 200, 9)});
    struct Eset {
        const char* kev;
        std::pair<int64_t, int64_t> r04, r06, r08;
    };
    for (const Eset& e : {Eset{"2003", {2000, 320}, {0, 0}, {0, 0}}, Eset{"2004", {0, 0}, {1000, 120}, {1000, 200}},
                          Eset{"2008", {0, 0}, {1000, 120}, {1000, 200}}}) {
        Afabeva f = regi(e.kev, e.kev);
        EXPECT_EQ(f.ev().nev, "afabeva2");
        // The same period of January 2009 for each case, so the difference can come from the year
        // of the books alone.
        must(f.rendezes(kJan09));
        EXPECT_EQ(osszeg(f, "04"), e.r04) << e.kev;
        EXPECT_EQ(osszeg(f, "06"), e.r06) << e.kev;
        EXPECT_EQ(osszeg(f, "08"), e.r08) << e.kev;
    }
}

TEST_F(RegiBevallasTest, RowsNotInstalledAndNoExportUpTo1999) {
    {
        auto c = must(table::Cursor::open("afab2011.dbf", table::OpenMode::Exclusive));
        must(table::zap(c));
    }
    Afabeva f = regi("2011");
    Status st = f.rendezes(AfabevIdoszak::valaszt(1, 2011));
    ASSERT_FALSE(st.ok());
    // Compares the opening of the message with the one nincs_telepitve() makes for this member, so
    // the wording is kept in one place.
    EXPECT_EQ(st.error().message.substr(0, 60), nincs_telepitve(f.ev()).substr(0, 60));
    EXPECT_NE(st.error().message.find("1165"), std::string::npos);
    EXPECT_EQ(st.error().message.find(".dbf"), std::string::npos) << "the rows' table is no word for the user";
    // The shipped table of the return up to 1999 is empty as well.
    Afabeva l = regi("1998");
    EXPECT_NE(l.rendezes(AfabevIdoszak::valaszt(1, 1998)).error().message.find("nincsenek telepítve"), std::string::npos);
}

// A person's file of 2011 through the list written beside it on Yes, the path's case kept; No
// writes no list; a file that cannot be written stops before the message.
TEST_F(RegiBevallasTest, Export1165AndTheHandOverThroughTheList) {
    {
        auto v = must(table::Cursor::open("vallalk.dbf"));
        must(v.go_top());
        // With the three parts of a name filled in, the company counts as a person, and the export
        // writes the parts one by one, such as 23959=dr.
        must(v.replace({{"nev", Value("dr. Kis Ádám")}, {"nev_t", Value("dr.")}, {"nev_v", Value("Kis")}, {"nev_k", Value("Ádám")}}));
    }
    {
        auto c = must(table::Cursor::open("afab2011.dbf"));
        // Sales with VAT code 1 go to row 07 in this generation, a row that the common sample
        // lacks.
        must(c.append({{"sorszam", Value("07")}, {"sorbameg1", Value("26")}, {"expalap", Value("A07")}, {"expafa", Value("F07")}}));
    }
    tetel(nap(2011, 2, 10), true, "P", {sor("1100", 1, 1500000, 405000, 1)});
    Afabeva f = regi("2011");
    must(f.rendezes(AfabevIdoszak::valaszt(4, 2011)));
    // Mixed case, so that a path turned into upper or lower case on its way to the list or the
    // command would fail the comparison.
    const fs::path mappa = ki / "Bevallas";
    fs::create_directory(mappa);
    const std::string imp = (mappa / "TESZ_afabev_20110420.imp").string();
    auto terv = must(f.export_terv(imp, nap(2011, 4, 20)));
    ASSERT_EQ(terv.fajlok.size(), 1u);
    EXPECT_TRUE(terv.lista.empty()) << "the list follows the question";
    must(export_ir(terv));
    const std::string r = olvas(imp);
    EXPECT_TRUE(r.starts_with("$ny_azon=1165\r\n$sorok_sz\xE1ma=310\r\n$d_lapok_sz\xE1ma=1\r\n$d_lap1=04,1\r\n"
                              "$info=dr. Kis \xC1" "d\xE1m - \xC1" "fa bevall\xE1s\r\n23953=12345678241\r\n23954=\r\n23959=dr.\r\n"))
        << r.substr(0, 200);
    EXPECT_NE(r.find("A07=1500\r\nF07=405\r\n"), std::string::npos);
    EXPECT_NE(r.find("23335=20110101\r\n23336=20110331\r\n23339=N\r\n"), std::string::npos);
    // The identifier that carries the company's name in the 2014 export is left out for a person.
    EXPECT_EQ(r.find("23963="), std::string::npos);
    EXPECT_EQ(r.find("3077="), std::string::npos);

    AnykHelyettes anyk;
    const shell::AbevBeallitas b{"", anyk.script.string(), fs::current_path().string(), shell::Platform::Unix};
    shell::ScriptedPrompter nem;
    nem.answers = {false};
    must(export_atad(f.ev(), terv, "", b, nem));
    // The list takes the path of the return file with the ending .TXT in place of .imp.
    const fs::path lista = mappa / "TESZ_afabev_20110420.TXT";
    EXPECT_FALSE(fs::exists(lista));
    ASSERT_EQ(nem.shown.size(), 2u);
    EXPECT_EQ(nem.shown[0].text, "Exportálás a megadott fájlba megtörtént!");
    EXPECT_EQ(nem.shown[1].title, "Importálás az ÁNYK-ba");
    EXPECT_EQ(nem.shown[1].text, "Kívánja az elkészült importfájlt automatikusan betölteni az ÁNYK programba?\r\r");

    shell::ScriptedPrompter igen;
    igen.answers = {true};
    must(export_atad(f.ev(), terv, "", b, igen));
    // Just the path, with no line end after it, unlike the list of 2014.
    EXPECT_EQ(olvas(lista), imp);
    // The program gets the list and not the return file, though the command is the one for a
    // single import.
    EXPECT_EQ(anyk.hivas(), "cmd:file.import " + lista.string() + "\n");

    auto rossz = must(f.export_terv((ki / "nincs" / "x.imp").string(), nap(2011, 4, 20)));
    Status st = export_ir(rossz);
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.error().message.find("x.imp"), std::string::npos);
    EXPECT_FALSE(fs::exists(ki / "nincs"));
}

// 0865: the question names ABEV; the chooser (where ABEV2006 runs) cancelled keeps both files and
// starts nothing; where it does not run, ÁNYK gets the list.
TEST_F(RegiBevallasTest, Export0865ChooserAndAnyk) {
    // With books of 2006 a line is still taken by its own date, here January 2009.
    tetel(nap(2009, 1, 10), true, "P", {sor("1100", 1, 1000, 250, 1)});
    Afabeva f = regi("2006", "2006");
    must(f.rendezes(kJan09));
    const std::string imp = (ki / "TESZ_afabev_20090210.imp").string();
    auto terv = must(f.export_terv(imp, nap(2009, 2, 10)));
    must(export_ir(terv));
    EXPECT_TRUE(olvas(imp).starts_with("$ny_azon=0865\r\n$sorok_sz\xE1ma=196\r\n"));
    EXPECT_NE(olvas(imp).find("$info=Kis & Nagy Bt. - \xC1" "fa bevall\xE1s\r\n6514=Kis & Nagy Bt.\r\n"), std::string::npos);

    AnykHelyettes anyk;
    const fs::path abev = anyk.mappa / "abev2006.exe";
    std::ofstream(abev).close();
    // The platform is a setting and not the system the test runs on, so the Windows branch can be
    // tried here. An empty file is enough to stand for the installed program.
    shell::AbevBeallitas win{abev.string(), anyk.script.string(), fs::current_path().string(), shell::Platform::Windows};
    shell::ScriptedPrompter p;
    p.answers = {true};
    // Choice 2 is the cancelling one: the hand-over returns Cancelled and not an error of the
    // export.
    p.choices = {2};
    Status st = export_atad(f.ev(), terv, "", win, p);
    EXPECT_EQ(st.error().kind, ErrorKind::Cancelled);
    EXPECT_EQ(p.choose_calls, 1);
    EXPECT_EQ(p.shown.at(1).title, "Importálás az ABEV-be");
    EXPECT_TRUE(fs::exists(imp));
    // The list is written after the Yes and before the chooser, so it is there in spite of the
    // cancel.
    EXPECT_EQ(olvas(ki / "TESZ_afabev_20090210.TXT"), imp);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(anyk.mappa / "hivas.txt"));

    // The trailing underscore is needed because GCC and Clang predefine unix as a macro in their
    // GNU modes. The ABEV2006 path is still set, so the platform alone decides that no chooser
    // opens.
    shell::AbevBeallitas unix_{abev.string(), anyk.script.string(), fs::current_path().string(), shell::Platform::Unix};
    shell::ScriptedPrompter q;
    q.answers = {true};
    must(export_atad(f.ev(), terv, "", unix_, q));
    EXPECT_EQ(q.choose_calls, 0) << "no ABEV2006 outside Windows";
    EXPECT_EQ(anyk.hivas(), "cmd:file.import " + (ki / "TESZ_afabev_20090210.TXT").string() + "\n");
}

TEST_F(RegiBevallasTest, TwoProcessesExportTheirOwnFigures) {
    tetel(nap(2010, 1, 10), true, "P", {sor("1100", 1, 10000, 2500, 1)});
    tetel(nap(2010, 2, 10), true, "P", {sor("1100", 1, 50000, 12500, 1)});
    {
        auto c = must(table::Cursor::open("afab2010.dbf"));
        // Row 07 takes the sales with VAT code 1 in 2010 as well; without its identifiers there
        // would be no line to compare.
        must(c.append({{"sorszam", Value("07")}, {"expalap", Value("A07")}, {"expafa", Value("F07")}}));
    }
    Afabeva f = regi("2010");
    must(f.rendezes(AfabevIdoszak::valaszt(1, 2010)));
    pid_t pid = gyerek([&] {
        Afabeva m = regi("2010");
        if (!m.rendezes(AfabevIdoszak::valaszt(2, 2010)).ok()) return false;
        auto t = m.export_terv((ki / "feb.imp").string(), nap(2010, 3, 3));
        return t.ok() && export_ir(*t).ok();
    });
    ASSERT_EQ(var(pid), 0);
    auto terv = must(f.export_terv((ki / "jan.imp").string(), nap(2010, 2, 3)));
    must(export_ir(terv));
    // 2500 rounds to 3 and, in the other file, 12500 to 13, halves going up in both.
    EXPECT_NE(olvas(ki / "jan.imp").find("A07=10\r\nF07=3\r\n"), std::string::npos);
    EXPECT_NE(olvas(ki / "feb.imp").find("A07=50\r\nF07=13\r\n"), std::string::npos);
    EXPECT_NE(olvas(ki / "feb.imp").find("7650=20100201\r\n7651=20100228\r\n7654=H\r\n"), std::string::npos);
}

// The return up to 1999 over the books: the rows' ranges, no ledger codes, no partners, two
// forms open at once on the one shipped table, which neither holds nor changes.
TEST_F(RegiBevallasTest, TheReturnUpTo1999) {
    {
        auto c = must(table::Cursor::open("afabeval.dbf"));
        struct R {
            // Row number, then the first and last ledger code of the range whose lines the row
            // takes. Empty limits mark the rows that are not filled from the books directly.
            const char *sz, *t1, *i1;
            // Narrows the range by VAT code. Rows 01 and 07 share 1000-1999: the line with VAT
            // code 1 goes to 01, where this is 1, and the one with VAT code 4 to 07, where this is
            // 9.
            int kod;
            const char* tov;
        };
        for (const R& r : {R{"01", "1000", "1999", 1, "10"}, R{"07", "1000", "1999", 9, "10"}, R{"10", "", "", 1, ""},
                           R{"15", "5000", "5999", 9, "20"}, R{"20", "", "", 1, ""}, R{"27", "", "", 1, ""},
                           R{"28", "", "", 1, ""}})
            must(c.append({{"sorszam", Value(r.sz)}, {"sornev", Value(std::string("Sor ") + r.sz)}, {"rovattol1", Value(r.t1)},
                           {"rovatig1", Value(r.i1)}, {"afakodok", Value(Decimal(r.kod))}, {"sorbameg1", Value(r.tov)}}));
    }
    // The third line, 9/9, must be left out: row 01 stays at 1000/250, although the line fits its
    // range and VAT code.
    tetel(nap(1998, 1, 10), true, "P", {sor("1100", 1, 1000, 250, 1), sor("1100", 1, 300, 0, 4), sor("1100", 1, 9, 9, 1)});
    tetel(nap(1998, 2, 10), false, "P", {sor("5100", 3, 4000, 1000, 1)});
    szamla(false, {sor("5100", 3, 2000, 500, 1)}, {{"afaesed", Value(nap(1998, 1, 20))}});
    // Opened once by year and once by name; both lead to the same member and table.
    Afabeva a = regi("1998"), b = regi("afabeval");
    EXPECT_EQ(a.ev().nev, "afabeval");
    must(a.rendezes(AfabevIdoszak::valaszt(1, 1998)));
    must(b.rendezes(AfabevIdoszak::valaszt(2, 1998)));
    EXPECT_EQ(osszeg(a, "01"), (std::pair<int64_t, int64_t>{1000, 250}));
    EXPECT_EQ(osszeg(a, "07"), (std::pair<int64_t, int64_t>{300, 0})) << "line 2, exempt, on 07";
    EXPECT_EQ(osszeg(a, "20"), (std::pair<int64_t, int64_t>{2000, 500})) << "the unpaid invoice";
    EXPECT_EQ(osszeg(a, "27"), (std::pair<int64_t, int64_t>{0, 0}));
    // Sales of 1300/250 less purchases of 2000/500 give -700/-250. The surplus of purchases stands
    // on row 28 without its sign, and row 27 stays at zero.
    EXPECT_EQ(osszeg(a, "28"), (std::pair<int64_t, int64_t>{700, 250}));
    EXPECT_EQ(osszeg(b, "28"), (std::pair<int64_t, int64_t>{4000, 1000}));
    // Computing works for this return but planning an export is refused, so no file can come of
    // it.
    EXPECT_FALSE(a.export_terv((ki / "x.imp").string(), nap(1998, 3, 1)).ok());
    auto t = must(table::Cursor::open("afabeval.dbf", table::OpenMode::ReadOnly));
    for (must(t.go_top()); !t.eof(); must(t.skip())) EXPECT_TRUE(must(t.get("adoalap")).as_decimal().is_zero());
}

}  // namespace
}  // namespace vexo::vat
