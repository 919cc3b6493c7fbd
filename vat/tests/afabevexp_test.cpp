/*
 * Checks how VAT return data become .imp form files, from the rounding of single amounts up to the
 * file left on disk. Three builders feed the tests, each resting on the one before: adatok gives
 * bare items, golden_adatok adds the taxpayer, return rows and priced items, and regi_adatok
 * reworks that for years to 2011, so a change in one reaches the tests of the others. Rendered
 * files are searched as text through szovegkent or compared as bytes through bajtok with stored
 * copies. The last test writes real files with export_terv and export_ir, using child processes
 * and a directory under /tmp.
 */
#include "vat/afabevexp.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "shell/tests/syscallkill.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace vexo::vat {
namespace {

// The result is dereferenced unchecked, so callers must pass a day that exists.
Date nap(int y, int m, int d) { return *Date::from_ymd(y, m, d); }

// Halves round away from zero: 1499 gives 1, 1500 gives 2, -1500 gives -2. The two functions
// differ in this table for non-zero amounts under 500: 300 is "0" from ezer_sor but blank from
// ezer_lap. An exact zero is blank from both.
TEST(AfabevExport, AmountsInThousands) {
    struct Eset {
        long long ft;
        const char *sor, *lap;
    };
    const Eset esetek[] = {{0, "", ""},       {300, "0", ""},    {-300, "0", ""},   {400, "0", ""},   {499, "0", ""},
                           {500, "1", "1"},   {1499, "1", "1"},
                           {1500, "2", "2"},  {2499, "2", "2"},  {2500, "3", "3"},  {-500, "-1", "-1"}, {-1500, "-2", "-2"},
                           {-2499, "-2", "-2"}, {123456789, "123457", "123457"}};
    for (const Eset& e : esetek) {
        EXPECT_EQ(ezer_sor(Decimal(e.ft)), e.sor) << e.ft;
        EXPECT_EQ(ezer_lap(Decimal(e.ft)), e.lap) << e.ft;
    }
}

// The identifier of field `k` of the item written at row n of page 1 of a sheet.
std::string elso_mezo(bool ert, int n) {
    shell::ImpFajl f("X", 0);
    MgTetel t;
    (ert ? e07 : e08)(f, t, n, 1);
    const std::string s = f.szovegkent();
    // The 8 is the length of the marker: six characters of "$info=" plus CR and LF. No info text
    // is set on this file, so the line ends at once and the item's first field follows it.
    const size_t i = s.find("$info=\r\n") + 8;
    // A row outside the sheet writes no field, so i lands on the end of the text and the result is
    // empty.
    return i >= s.size() ? "" : s.substr(i, s.find('[', i) - i);
}

// Identifiers rise by 6 a row, but sheet 07 has a gap after row 16: 25724 + 15 * 6 = 25814, while
// row 17 is 25868 and not 25820. From there the step is 6 again, 25868 + 19 * 6 = 25982. Sheet 08
// has no such gap between its ends: 25995 + 35 * 6 = 26205. Rows 0 and 37 lie just outside the
// sheet.
TEST(AfabevExport, SheetRowIdentifiers) {
    struct Eset {
        bool ert;
        int n;
        const char* mezo;
    };
    for (const Eset& e : {Eset{true, 1, "25724"}, {true, 16, "25814"}, {true, 17, "25868"}, {true, 36, "25982"},
                          {false, 1, "25995"}, {false, 36, "26205"}, {true, 0, ""}, {true, 37, ""}})
        EXPECT_EQ(elso_mezo(e.ert, e.n), e.mezo) << e.ert << " " << e.n;
}

// Builds a January 2014 return with the sales first and the purchases after them. Amounts and
// dates of the items are left unset, so tests that need them use golden_adatok.
ExportAdatok adatok(int eladas, int vetel) {
    ExportAdatok a;
    a.ugyfel.alap.nev = "Teszt Kft.";
    a.aktazon = "TESZ";
    a.idoszak = AfabevIdoszak::valaszt(1, 2014);
    for (int i = 0; i < eladas + vetel; ++i) {
        MgTetel t;
        // bevkia is true for a sale, which goes to sheet 07, and false for a purchase, which goes
        // to sheet 08.
        t.bevkia = i < eladas;
        t.tmegnev = "Árpa, törve";
        t.vtsz = "1008 90 10";
        a.tetelek.push_back(t);
    }
    return a;
}

TEST(AfabevExport, HeaderCountsAndPages) {
    struct Eset {
        int eladas, vetel;
        const char* fej;
    };
    // The line count is 350 plus 6 for each item: 37 + 73 items give 350 + 660 = 1010. A page
    // holds 36 items, so 73 purchases take three pages, and a sheet without items still counts
    // one.
    const Eset esetek[] = {
        {0, 0, "$sorok_száma=350\r\n$d_lapok_száma=3\r\n$d_lap1=04,1\r\n$d_lap2=07,1\r\n$d_lap3=08,1\r\n"},
        {36, 0, "$sorok_száma=566\r\n$d_lapok_száma=3\r\n$d_lap1=04,1\r\n$d_lap2=07,1\r\n$d_lap3=08,1\r\n"},
        {37, 73, "$sorok_száma=1010\r\n$d_lapok_száma=3\r\n$d_lap1=04,1\r\n$d_lap2=07,2\r\n$d_lap3=08,3\r\n"},
        {10, 5, "$sorok_száma=440\r\n"},
    };
    for (const Eset& e : esetek) {
        const std::string s = bevallas_fajl(*afabev_ev(2014), adatok(e.eladas, e.vetel), nap(2014, 2, 1)).szovegkent();
        EXPECT_NE(s.find(e.fej), std::string::npos) << e.eladas << "/" << e.vetel << "\n" << s.substr(0, 150);
        // Page 2 must appear exactly when one of the sheets has more than 36 items; the two are
        // paged separately, so 10 + 5 items never need it.
        EXPECT_EQ(s.find("[2]=") != std::string::npos, e.eladas > 36 || e.vetel > 36);
    }
    // The 36th item ends page 1; a product name's comma and a tariff number's blanks stay.
    const std::string s = bevallas_fajl(*afabev_ev(2012), adatok(36, 0), nap(2014, 2, 1)).szovegkent();
    // Row 36 starts at 25982, as in the row test above; the name is two identifiers further and
    // the tariff number three.
    EXPECT_NE(s.find("25984[1]=Árpa, törve\r\n25985[1]=1008 90 10\r\n"), std::string::npos);
    EXPECT_TRUE(s.starts_with("$ny_azon=1265\r\n"));
}

// Sales are listed on sheet 01 and purchases on sheet 02. A purchase whose tax is under 2,000,000
// is not listed but added to one sum.
TEST(AfabevExport, PartnerSheetsAndTheSumOfSmallPurchases) {
    ExportAdatok a = adatok(0, 0);
    a.ugyfel.alap.adoszam = "12345678-2-41";
    TetPartner p;
    p.partkod = 5;
    p.partnev = "Delta";
    p.adoszam = "1234-5";
    std::vector<TetSzamla> sz;
    // 37 sales are one more than a page holds, so S37 must open page 2 of sheet 01.
    for (int i = 0; i < 37; ++i) sz.push_back({5, "S" + std::to_string(i + 1), nap(2014, 1, 2), Decimal(8000000), Decimal(2160000), true});
    sz.push_back({5, "V1", nap(2014, 1, 3), Decimal(1), Decimal(2000000), false});   // at the limit: sheet 02
    sz.push_back({5, "V2", nap(2014, 1, 3), Decimal(1), Decimal(1999999), false});   // below: the sum
    sz.push_back({5, "V3", nap(2014, 1, 3), Decimal(1), Decimal(-2600000), false});  // a credit note: the sum
    sz.push_back({6, "X", nap(2014, 1, 3), Decimal(1), Decimal(5000000), true});     // another partner's
    const std::string s = partner_fajl(*afabev_ev(2013), a, p, sz).szovegkent();
    // The taxpayer's own tax number loses its hyphens: 12345678-2-41 goes out as 12345678241.
    EXPECT_TRUE(s.starts_with("$ny_azon=1365M\r\n$sorok_száma=278\r\n$d_lapok_száma=2\r\n$d_lap1=01,2\r\n$d_lap2=02,1\r\n"
                              "$info=Teszt Kft. - 1365M\r\n26363=12345678241\r\n"))
        << s.substr(0, 200);
    // The partner's tax number goes out as digits: its first eight characters, digits only.
    for (const char* sor : {"26416=12345\r\n", "28746=-600\r\n", "27648[1]=S1\r\n27652[1]=20140102\r\n27653[1]=8000\r\n",
                            "27864[1]=2160\r\n", "27899[1]=2160\r\n", "27858[1]=S36\r\n", "27648[2]=S37\r\n",
                            "27042[1]=V1\r\n27046[1]=20140103\r\n27047[1]=\r\n27258[1]=2000\r\n"})
        EXPECT_NE(s.find(sor), std::string::npos) << sor;
    // Neither the other partner's invoice nor a purchase that went into the sum may be listed by
    // number.
    EXPECT_EQ(s.find("=X\r\n"), std::string::npos);
    EXPECT_EQ(s.find("=V2\r\n"), std::string::npos);
}

// Dots and slashes in a tax number are dropped, so it cannot lead out of /ki/. The calls share
// foglalt and must keep their order: each name given out is remembered, and the next equal one
// gets _2, then _3. Period code 4 covers January to March.
TEST(AfabevExport, PartnerFileNamesStayInTheFolder) {
    const AfabevEv& ev = *afabev_ev(2014);
    const AfabevIdoszak i = AfabevIdoszak::valaszt(4, 2014);
    std::set<std::string> foglalt;
    TetPartner p;
    p.adoszam = "../12345678-2-41";
    EXPECT_EQ(partner_fajlnev(ev, "/ki/", p, i, foglalt), "/ki/1368M_12345678-2-41_20140101-20140331.imp");
    p.adoszam = "12345678-2-41";
    EXPECT_EQ(partner_fajlnev(ev, "/ki/", p, i, foglalt), "/ki/1368M_12345678-2-41_20140101-20140331_2.imp");
    EXPECT_EQ(partner_fajlnev(ev, "/ki/", p, i, foglalt), "/ki/1368M_12345678-2-41_20140101-20140331_3.imp");
}

}  // namespace
}  // namespace vexo::vat

namespace vexo::vat {
namespace {

// The files as the form program receives them (Windows-1250 bytes), against reviewed copies in
// tests/golden; LEDVORA_GOLDEN_WRITE=1 writes the copies anew.
void golden(const shell::ImpFajl& f, const std::string& nev) {
    const std::filesystem::path p = std::filesystem::path(LEDVORA_SOURCE_DIR) / "vat" / "tests" / "golden" / nev;
    auto b = f.bajtok();
    // A failed ASSERT leaves only this helper; the calling test goes on to its next file.
    ASSERT_TRUE(b.ok());
    // After writing, the comparison below still runs, now against the copy just made.
    if (std::getenv("LEDVORA_GOLDEN_WRITE")) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << *b;
    }
    // Binary mode keeps CR LF and the code page bytes as they are. A missing copy reads as empty
    // and fails the comparison.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(*b, s.str()) << nev;
}

ExportAdatok golden_adatok(int eladas, int vetel) {
    // Starts without items, as the loop below adds its own.
    ExportAdatok a = adatok(0, 0);
    AfabevUgyfel& u = a.ugyfel;
    // Filled by position, so the order must follow the member order of alap's type.
    u.alap = {"TESZ", "Kovács & Társa Bt.", "12345678-2-41", "8123456789", "9021", "Győr", "Árpád", "út", "12", "A", "2",
              "3", "14", "+36 (96) 123-456", "Kovács Éva"};
    u.kadoszam = "HU12345678";
    u.bank = "Minta Bank Zrt.";
    u.bankszla = "11111111-22222222-33333333";
    u.ktjelleg_van = true;
    a.idoszak = AfabevIdoszak::valaszt(4, 2014);
    // Number, name, base identifier and tax identifier of each row; an empty string means the row
    // has no field for that amount.
    const char* sorok[][4] = {{"04", "Sor 04", "0A0001C004A", ""}, {"07", "Sor 07", "0A0001C007A", "0A0001C007B"},
                              {"36", "Összesen", "", "0A0001C036B"}, {"85", "Visszaigényelhető", "", "0A0001C085B"}};
    long long alap[] = {300, 1500, 0, 0}, ado[] = {0, -1500, 2499, 2500};
    for (int i = 0; i < 4; ++i) {
        BevSor s;
        s.sorszam = sorok[i][0];
        s.sornev = sorok[i][1];
        s.expalap = sorok[i][2];
        s.expafa = sorok[i][3];
        s.adoalap = Decimal(alap[i]);
        s.adoosszeg = Decimal(ado[i]);
        a.sorok.push_back(s);
    }
    for (int i = 0; i < eladas + vetel; ++i) {
        MgTetel t;
        t.bevkia = i < eladas;
        t.partadosz = "12345676-2-42";
        // Days run from 1 to 28 and start again, so the date stays valid in February for any
        // number of items: item 28 is back on the 1st.
        t.datum = nap(2014, 2, 1 + i % 28);
        t.tmegnev = i % 2 ? "Napraforgó-mag, törve is" : "Búza és kétszeres";
        t.vtsz = i % 2 ? "1206 00" : "1001";
        t.menny = Decimal(1000 * (i + 1));
        // Each net amount sits one forint under the half: 499, 1499, 2499. A change in rounding
        // would shift them all.
        t.netto = Decimal(499 + 1000 * i);
        t.bevdatum = nap(2014, 3, 31);
        a.tetelek.push_back(t);
    }
    return a;
}

TEST(AfabevExport, GoldenFiles) {
    const Date ma = nap(2014, 4, 15);
    // 38 sales carry sheet 07 on to a second page, while two purchases stay on one.
    golden(bevallas_fajl(*afabev_ev(2014), golden_adatok(38, 2), ma), "1465A.imp");
    golden(bevallas_fajl(*afabev_ev(2013), golden_adatok(1, 1), ma), "1365A.imp");
    golden(bevallas_fajl(*afabev_ev(2012), golden_adatok(0, 0), ma), "1265.imp");
    TetPartner p{7, "Épker Kft.", "12345676-2-42", 1, 2, {}, {}, {}, {}};
    std::vector<TetSzamla> sz = {{7, "KI-1/2014", nap(2014, 1, 5), Decimal(9000000), Decimal(2430000), true},
                                 {7, "BE-77", nap(2014, 2, 9), Decimal(8000000), Decimal(2160000), false},
                                 {7, "BE-78", nap(2014, 3, 1), Decimal(-1000000), Decimal(-270000), false}};
    golden(partner_fajl(*afabev_ev(2014), golden_adatok(0, 0), p, sz), "1465M.imp");
}

// The return files of the years to 2011 (Windows-1250 bytes, a fixed clock), and what differs
// between the generations' header sets.
ExportAdatok regi_adatok(int ev, bool szemely, bool ktjelleg) {
    ExportAdatok a = golden_adatok(0, 0);
    // The period code varies by year so that the header's period fields differ: 4 is the first
    // quarter, 2 is February, and 17 is the one for which the 2010 file is expected to carry
    // 7654=E.
    a.idoszak = AfabevIdoszak::valaszt(ev == 2011 ? 4 : ev == 2010 ? 17 : 2, ev);
    a.ugyfel.ktjelleg_van = ktjelleg;
    // For a person the full name is also given in parts; for a company nev_t, nev_v and nev_k keep
    // their defaults.
    if (szemely) {
        a.ugyfel.alap.nev = "dr. Kovács Éva";
        a.ugyfel.nev_t = "dr.";
        a.ugyfel.nev_v = "Kovács";
        a.ugyfel.nev_k = "Éva";
    }
    // Row amounts of 0, 400, 1 499, 1 500 and -1 500 forints; a row without identifiers.
    a.sorok.clear();
    const char* sorok[][3] = {{"04", "0A0001C004A", "0A0001C004B"}, {"05", "0A0001C005A", "0A0001C005B"},
                              {"06", "", ""}, {"83", "", "0A0001C083B"}};
    const long long alap[] = {400, 1499, 7000, 0}, ado[] = {0, 1500, 7000, -1500};
    for (int i = 0; i < 4; ++i) {
        BevSor s;
        s.sorszam = sorok[i][0];
        s.expalap = sorok[i][1];
        s.expafa = sorok[i][2];
        s.adoalap = Decimal(alap[i]);
        s.adoosszeg = Decimal(ado[i]);
        a.sorok.push_back(s);
    }
    return a;
}

TEST(AfabevExport, GoldenFilesTo2011) {
    const Date ma = nap(2011, 4, 15);
    golden(bevallas_fajl(*afabev_ev(2011), regi_adatok(2011, false, true), ma), "1165.imp");
    golden(bevallas_fajl(*afabev_ev(2011), regi_adatok(2011, true, true), ma), "1165_szemely.imp");
    golden(bevallas_fajl(*afabev_ev(2010), regi_adatok(2010, true, false), ma), "1065.imp");
    golden(bevallas_fajl(*afabev_ev(2009), regi_adatok(2009, false, true), ma), "0965.imp");
    golden(bevallas_fajl(*afabev_ev(2003), regi_adatok(2003, false, false), ma), "0865.imp");
}

TEST(AfabevExport, HeaderSetsTo2011) {
    const Date ma = nap(2011, 4, 15);
    // kev picks the form and ev the data's period, so one form can be tried with several years:
    // 2003 and 2008 both give 0865.
    auto fajl = [&](const char* kev, int ev, bool szemely, bool ktjelleg) {
        return bevallas_fajl(*afabev_ev(years::evszam(kev)), regi_adatok(ev, szemely, ktjelleg), ma).szovegkent();
    };
    struct Eset {
        const char* mi;
        std::string s;
        std::vector<std::string> van, nincs;
    };
    // Entries in van that join several lines also fix their order and that nothing stands between
    // them. With ktjelleg false the public place type is written blank in 2003 and 2010, but its
    // field is left out in 2011.
    const Eset esetek[] = {
        {"1165 company", fajl("2011", 2011, false, true),
         {"$ny_azon=1165\r\n$sorok_száma=310\r\n$d_lapok_száma=1\r\n$d_lap1=04,1\r\n$info=Kovács és Társa Bt. - Áfa bevallás\r\n",
          "23963=Kovács & Társa Bt.\r\n", "23969=út\r\n", "23980=út\r\n", "23339=N\r\n"},
         {"23959=", "23960=", "3077="}},
        {"1165 person", fajl("2011", 2011, true, false), {"23959=dr.\r\n23960=Kovács\r\n23961=Éva\r\n23966="},
         {"23963=", "23969=", "23980="}},
        {"1065 without ktjelleg.dbf", fajl("2010", 2010, true, false),
         {"$ny_azon=1065\r\n$sorok_száma=250\r\n", "7635=dr. Kovács Éva\r\n", "9050=Árpád\r\n9051=\r\n9052=12\r\n",
          "7654=E\r\n"},
         {"23963=", "23959=", "7636="}},
        {"0965 month", fajl("2009", 2009, false, true), {"$ny_azon=0965\r\n", "9051=út\r\n", "7650=20090201\r\n7651=20090228\r\n7654=H\r\n"}, {}},
        {"0865 keeps &", fajl("2003", 2003, false, false),
         {"$ny_azon=0865\r\n$sorok_száma=196\r\n", "$info=Kovács & Társa Bt. - Áfa bevallás\r\n", "6518=\r\n",
          "5286=20030201\r\n5287=20030228\r\n0A0001C004A=0\r\n"},
         {"7633=", "23339=", "7654="}},
        {"0865 of 2008 books", fajl("2008", 2008, true, true), {"$ny_azon=0865\r\n", "6514=dr. Kovács Éva\r\n", "6518=út\r\n"}, {}},
    };
    for (const Eset& e : esetek) {
        for (const std::string& v : e.van) EXPECT_NE(e.s.find(v), std::string::npos) << e.mi << ": " << v << "\n" << e.s;
        for (const std::string& v : e.nincs) EXPECT_EQ(e.s.find(v), std::string::npos) << e.mi << ": " << v;
    }
}

}  // namespace
}  // namespace vexo::vat

namespace vexo::vat {
namespace {

// A missing file reads as an empty string, which equals neither the old nor the new file, so a
// lost file fails the checks below.
std::string beolvas(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The export of a return to 2011 over an earlier file of the same name: killed at each rename,
// flush and removal, two copies exporting at once, a full disk. The file is always the old one or
// a new one whole, and a failure names it.
TEST(AfabevExport, KilledTwoAtOnceOrOnAFullDiskTheFileIsOldOrNewWhole) {
    char tmpl[] = "/tmp/ledvora-afaexp-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(tmpl);
    const Date ma = nap(2011, 4, 15);
    for (const char* kev : {"2011", "2003"}) {
        const AfabevEv& ev = *afabev_ev(years::evszam(kev));
        const int ev_szam = std::atoi(kev);
        const std::string cel = (dir / (std::string(kev) + ".imp")).string();
        ExportAdatok a = regi_adatok(ev_szam, false, true), b = regi_adatok(ev_szam, true, true);
        const std::string regi = *bevallas_fajl(ev, a, ma).bajtok(), uj = *bevallas_fajl(ev, b, ma).bajtok();
        // If both versions were equal, the old-or-new checks below would prove nothing.
        ASSERT_NE(regi, uj);
        int regiek = 0, ujak = 0;
        // n moves the kill one point further each round; the loop ends at the first n the export
        // outruns, when the new file must be in place.
        for (int n = 0;; ++n) {
            // Puts the old file back before each round, since the round before may have left the
            // new one.
            ASSERT_TRUE(export_ir(export_terv(ev, a, cel, ma)).ok());
            auto r = shell::testing::kill_at_syscall(n, [&] { return export_ir(export_terv(ev, b, cel, ma)).ok(); });
            const std::string most = beolvas(cel);
            ASSERT_TRUE(most == regi || most == uj) << kev << ", killed at point " << n;
            if (!r.killed) {
                EXPECT_EQ(most, uj);
                break;
            }
            (most == regi ? regiek : ujak)++;
        }
        std::printf("[ kill loop ] VAT return %s export, %d kills: %d old, %d new, 0 lost\n", ev.nyomtatvany.c_str(),
                    regiek + ujak, regiek, ujak);
        // Two copies at once, twenty times: one of the two files, whole.
        for (int i = 0; i < 20; ++i) {
            // Empties the output buffers so that the children do not inherit pending text.
            std::fflush(nullptr);
            pid_t p[2];
            for (int k = 0; k < 2; ++k) {
                p[k] = ::fork();
                if (p[k] == 0) {
                    // Each child exports twenty times, one of them always version b and the other
                    // always a, so that their writes overlap. _exit ends the child without
                    // returning into the test runner or running its exit handlers.
                    for (int j = 0; j < 20; ++j)
                        if (!export_ir(export_terv(ev, k ? a : b, cel, ma)).ok()) ::_exit(1);
                    ::_exit(0);
                }
            }
            for (pid_t x : p) {
                int st = 0;
                ::waitpid(x, &st, 0);
                // Both children must report success: the rival export may not make either fail,
                // and a child ended by a signal counts as failure.
                ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
            }
            const std::string most = beolvas(cel);
            ASSERT_TRUE(most == regi || most == uj) << kev << ", two copies, round " << i;
        }
    }
    shell::testing::SmallDisk lemez(16 * 1024);
    // Where the small disk cannot be set up, this part is passed over and the test can still
    // succeed.
    if (lemez.ok()) {
        const std::string cel = (lemez.path() / "1165.imp").string();
        const AfabevEv& ev = *afabev_ev(2011);
        // The old file has to be written before the disk is filled.
        ASSERT_TRUE(export_ir(export_terv(ev, regi_adatok(2011, false, true), cel, ma)).ok());
        const std::string regi = beolvas(cel);
        lemez.fill(0);
        Status st = export_ir(export_terv(ev, regi_adatok(2011, true, true), cel, ma));
        ASSERT_FALSE(st.ok());
        // The message must name the file and say that the disk is full, and the old file must
        // still be there byte for byte.
        EXPECT_NE(st.error().message.find("1165.imp"), std::string::npos) << st.error().message;
        EXPECT_NE(st.error().message.find("megtelt"), std::string::npos) << st.error().message;
        EXPECT_EQ(beolvas(cel), regi);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vexo::vat
