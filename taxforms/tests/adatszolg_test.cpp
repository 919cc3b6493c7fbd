// The fixed-width yearly data-supply files of 2004 and 2005: the record kinds' lengths, the
// field encodings and whole files compared byte for byte with lines written out by hand.

#include <gtest/gtest.h>

#include "platform/swap/swap.h"
#include "shell/tests/syscallkill.h"

#include <algorithm>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/core/date.h"
#include "platform/table/structure.h"
#include "taxforms/adatszolg.h"
#include "taxforms/tests/fixture.h"

namespace fs = std::filesystem;
using namespace vexo;
using namespace vexo::taxforms::adatszolg;

namespace {

Value datum(int y, int m, int d) { return Value(*Date::from_ymd(y, m, d)); }

std::string szov(std::string s, size_t w) {
    s.resize(w, ' ');
    return s;
}
std::string nul(size_t w) { return std::string(w, '0'); }

// Two employees of a K32 table of 2005: the first with an accented name, a negative amount,
// sheet A rows 1 and 3 (row 2 has a start date only) and periods 1 and 3; the second without
// a nature letter and with sheet A row 1.
std::vector<Rekord> k32_2005() {
    Rekord a{{"fmadoszam", "12345678142"}, {"fjelleg", "E"},       {"femadoszam", ""},
             {"fdnev", "Árvíztűrő Éva"},   {"fdadoszam", "8123456789"}, {"f1001a", Decimal(100000)},
             {"f1002a", Decimal(-1234)},
             {"f2001a", datum(2005, 1, 1)}, {"f2001b", datum(2005, 3, 31)}, {"f2001c", "1"},
             {"f2001d", Decimal(5000)},    {"f2001h", "2"},
             {"f2002a", datum(2005, 4, 1)}, {"f2002b", Value(Date())},
             {"f2003a", datum(2005, 5, 1)}, {"f2003b", datum(2005, 6, 30)}, {"f2003i", " x "},
             {"f5001a", "0101"}, {"f5001b", "0331"}, {"f5002a", "0401"}, {"f5002b", "    "},
             {"f5003a", "0501"}, {"f5003b", "0630"}};
    Rekord b{{"fmadoszam", "12345678142"}, {"fjelleg", ""}, {"fdnev", "Kis Pál"}, {"fdadoszam", "8000000002"},
             {"f2001a", datum(2005, 7, 1)}, {"f2001b", datum(2005, 7, 31)}};
    return {a, b};
}

// A scratch folder of the test's own, empty.
fs::path ures_mappa(const std::string& nev) {
    const fs::path dir = fs::temp_directory_path() / (nev + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The K32 set of 2005 with a third record (the first again): the set written over the other.
auto k32_harom() {
    std::vector<Rekord> harom = k32_2005();
    harom.push_back(harom[0]);
    return keszit(2005, Bevallas::K32, harom);
}

const std::string kEva = "\xB5rv\xA1zt\xFBr\x8B \x90va";  // the name in code page 852
const std::string kPal = "Kis P\xA0l";

}  // namespace

TEST(Adatszolg, EveryRecordKindHasItsLength) {
    const std::vector<Rekordfajta> f = rekordfajtak();
    ASSERT_EQ(f.size(), 14u);
    const std::map<std::string, int> vart{{"04K30 ", 1256}, {"04K32 ", 111}, {"04AK32", 148}, {"04BK32", 148},
                                          {"04CK32", 126},  {"04DK32", 94},  {"05K30 ", 1202}, {"05K32 ", 100},
                                          {"05AK32", 138},  {"05BK32", 138}, {"05CK32", 115}, {"05DK32", 83},
                                          {"05K78 ", 166},  {"05AK78", 83}};
    for (const Rekordfajta& r : f) {
        int ossz = 6 + 2;
        for (const Mezo& m : r.mezok) ossz += m.szel;
        ASSERT_TRUE(vart.count(r.cimke)) << r.cimke;
        EXPECT_EQ(r.hossz, vart.at(r.cimke)) << r.cimke;
        EXPECT_EQ(ossz, r.hossz) << r.cimke;
    }
}

TEST(Adatszolg, FieldEncodings) {
    struct Eset {
        Value v;
        int w;
        Kodolas k;
        std::string vart;
    } esetek[] = {
        {Decimal(-1234), 11, Kodolas::Szam, "000000-1234"},
        {Decimal(1234), 11, Kodolas::Szam, "00000001234"},
        {Value(), 11, Kodolas::Szam, "00000000000"},
        {Decimal::parse("12.5").value(), 3, Kodolas::Szam, "013"},
        {Value(Date()), 8, Kodolas::DatumPotolt, "00000000"},
        {datum(2004, 3, 15), 8, Kodolas::DatumPotolt, "20040315"},
        {"", 1, Kodolas::Kod, "0"},
        {"  b x", 1, Kodolas::Kod, "b"},
        {"", 4, Kodolas::HoNap, "0000"},
        {" 03 ", 4, Kodolas::HoNap, "0300"},
        {"031599", 4, Kodolas::HoNap, "0315"},
        {"Őz", 4, Kodolas::Szoveg, "\x8Az  "},
        {"Árvíztűrő", 3, Kodolas::Szoveg, "\xB5rv"},
        {Value(), 2, Kodolas::Szoveg, "  "},
    };
    for (const Eset& e : esetek) {
        auto r = mezo_kodol(e.v, e.w, e.k);
        ASSERT_TRUE(r) << e.v.debug_string();
        EXPECT_EQ(*r, e.vart) << e.v.debug_string();
    }
    // Too wide: refused rather than written as asterisks.
    EXPECT_FALSE(mezo_kodol(Decimal(100), 2, Kodolas::Szam));
    EXPECT_FALSE(mezo_kodol(Decimal(-10), 2, Kodolas::Szam));
    EXPECT_TRUE(mezo_kodol(Decimal(-9), 2, Kodolas::Szam));
}

TEST(Adatszolg, K32Of2005ByteForByte) {
    auto f = keszit(2005, Bevallas::K32, k32_2005());
    ASSERT_TRUE(f) << f.error().message;
    ASSERT_EQ(f->size(), 5u);
    const std::vector<std::string> nevek{"12345678.05k32_0", "12345678.05k32xa_0", "12345678.05k32xb_0",
                                         "12345678.05k32xc_0", "12345678.05k32xd_0"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ((*f)[i].nev, nevek[i]);

    const std::string fo = "05K32 12345678142000001E" + szov("", 11) + szov(kEva, 30) + "8123456789 " +
                           "00000100000" + "000000-1234\r\n" + "05K32 12345678142000002 " + szov("", 11) +
                           szov(kPal, 30) + "8000000002 " + nul(11) + nul(11) + "\r\n";
    EXPECT_EQ((*f)[0].tartalom, fo);

    // Row 2 has no end date: the A count goes 1, 2, 3 and the third row keeps its number.
    const std::string a = "05AK32" "12345678142" "000001" + szov(kEva, 30) + "8123456789 " "000001" "001" "20050101"
                          "20050331" "1" "00000005000" + nul(11) + "0" + nul(22) + "2\r\n" +
                          "05AK32" "12345678142" "000002" + szov(kEva, 30) + "8123456789 " "000001" "003" "20050501"
                          "20050630" " " + nul(22) + "x" + nul(22) + "0\r\n" +
                          "05AK32" "12345678142" "000003" + szov(kPal, 30) + "8000000002 " "000002" "001" "20050701"
                          "20050731" " " + nul(22) + "0" + nul(22) + "0\r\n";
    EXPECT_EQ((*f)[1].tartalom, a);
    EXPECT_EQ((*f)[2].tartalom, "");  // created even when it receives no record
    EXPECT_EQ((*f)[3].tartalom, "");

    // Periods 1 and 3 (period 2's end is blank): numbers "001" and "003", counts 1 and 2.
    const std::string d = "05DK32" "12345678142" "000001" + szov(kEva, 30) + "8123456789 " "000001" "001" "0101" "0331"
                          "\r\n" "05DK32" "12345678142" "000002" + szov(kEva, 30) + "8123456789 " "000001" "003"
                          "0501" "0630" "\r\n";
    EXPECT_EQ((*f)[4].tartalom, d);
}

TEST(Adatszolg, K32Of2004CarriesThePassport) {
    std::vector<Rekord> r = k32_2005();
    r[0]["fdutlevel"] = "AB123456";
    auto f = keszit(2004, Bevallas::K32, r);
    ASSERT_TRUE(f);
    EXPECT_EQ((*f)[0].nev, "12345678.04k32_0");
    const std::string& a = (*f)[1].tartalom;
    ASSERT_EQ(a.size(), 3u * 148);
    EXPECT_EQ(a.substr(0, 6), "04AK32");
    EXPECT_EQ(a.substr(64, 11), "AB123456   ");
    EXPECT_EQ(a.substr(75, 6), "000001");
    EXPECT_EQ(a.substr(81, 3), "001");
    EXPECT_EQ(a.substr(84, 8), "20050101");
    EXPECT_EQ(a.substr(145, 3), "2\r\n");  // h, no i field in 2004
    EXPECT_EQ((*f)[4].tartalom.size(), 2u * 94);
    EXPECT_EQ((*f)[4].tartalom.substr(84, 8), "01010331");
}

TEST(Adatszolg, K30PositionsOfBothYears) {
    Rekord r{{"fmadoszam", "87654321242"}, {"fjelleg", "H"}, {"fdnev", "Őri Ödön"}, {"fdadoazon", "8111111111"},
             {"fdallamp", "magyar"},       {"f001d", Decimal(100000)}, {"f007a", Decimal(3)},
             {"f023d", Decimal(120000)},   {"f024a", Decimal(2)},      {"f028a", "szöveg"},
             {"f036b", Value(Date())},     {"f047b", ""},              {"f050b", Decimal(77)},
             {"f051a1", "0315"},           {"f051a2", ""}};
    auto e05 = keszit(2005, Bevallas::K30, {r});
    ASSERT_TRUE(e05);
    ASSERT_EQ(e05->size(), 1u);
    const std::string& s = (*e05)[0].tartalom;
    EXPECT_EQ((*e05)[0].nev, "87654321.05k30_0");
    ASSERT_EQ(s.size(), 1202u);
    EXPECT_EQ(s.substr(0, 24), "05K30 87654321242000001H");
    EXPECT_EQ(s.substr(35, 9), "\x8Ari \x99" "d\x94n ");
    EXPECT_EQ(s.substr(101, 11), "00000100000");
    EXPECT_EQ(s.substr(233, 2), "03");
    EXPECT_EQ(s.substr(587, 11), "00000120000");  // f023d at 588-598
    EXPECT_EQ(s.substr(675, 20), szov("sz\x94veg", 20));
    EXPECT_EQ(s.substr(981, 8), "00000000");
    EXPECT_EQ(s.substr(1090, 1), "0");
    EXPECT_EQ(s.substr(1104, 8), "03150000");
    EXPECT_EQ(s.substr(1200), "\r\n");

    r["fszuldat"] = datum(1970, 5, 6);
    auto e04 = keszit(2004, Bevallas::K30, {r});
    ASSERT_TRUE(e04);
    const std::string& t = (*e04)[0].tartalom;
    ASSERT_EQ(t.size(), 1256u);
    EXPECT_EQ(t.substr(76, 8), "19700506");
    EXPECT_EQ(t.substr(84, 6), "magyar");
    EXPECT_EQ(t.substr(109, 11), "00000100000");
    EXPECT_EQ(t.substr(595, 11), "00000120000");  // f023d ends at 606
    EXPECT_EQ(t.substr(606, 2), "02");            // f024a
    EXPECT_EQ(t.substr(1147, 11), "00000000077");  // f050b
    EXPECT_EQ(t.substr(1158, 8), "03150000");
}

TEST(Adatszolg, K78OfTheYear2005Only) {
    Rekord r{{"fmadoszam", "12345678142"}, {"fjelleg", "P"}, {"fdnev", "Kis Pál"}, {"fdszulnev", "Nagy Pál"},
             {"fdadoszam", "8000000002"}, {"f2001f", Decimal(1000)}, {"f2006f", Decimal(365)},
             {"f5010a", "1201"},           {"f5010b", "1231"}};
    auto f = keszit(2005, Bevallas::K78, {r});
    ASSERT_TRUE(f);
    ASSERT_EQ(f->size(), 2u);
    EXPECT_EQ((*f)[1].nev, "12345678.05k78xa_0");
    const std::string& m = (*f)[0].tartalom;
    ASSERT_EQ(m.size(), 166u);
    EXPECT_EQ(m.substr(65, 30), szov("Nagy P\xA0l", 30));
    EXPECT_EQ(m.substr(106, 11), "00000001000");
    EXPECT_EQ(m.substr(161, 5), "365\r\n");
    EXPECT_EQ((*f)[1].tartalom, "05AK78" "12345678142" "000001" + szov(kPal, 30) + "8000000002 " "000001" "010"
                                "1201" "1231" "\r\n");
    EXPECT_FALSE(keszit(2004, Bevallas::K78, {r}));
}

TEST(Adatszolg, RefusedRecords) {
    auto ures = keszit(2005, Bevallas::K32, {});
    ASSERT_FALSE(ures);
    EXPECT_EQ(ures.error().message, "Nincs rögzített adat, az adatszolgáltatás nem készült el.");

    std::vector<Rekord> r = k32_2005();
    r[1]["f1001a"] = Decimal(int64_t(100000000000LL));  // twelve digits in an 11-wide field
    auto tul = keszit(2005, Bevallas::K32, r);
    ASSERT_FALSE(tul);
    EXPECT_NE(tul.error().message.find("2. rekord f1001a"), std::string::npos) << tul.error().message;

    // A character code page 852 lacks (a name kept in code page 1250 may hold one): named with
    // its record and field, and no file is made, rather than a "?" in its place.
    for (const char* nev : {"Kovács € Kft.", "Łukasz Nowak", "Jürgen Ångström"}) {
        SCOPED_TRACE(nev);
        std::vector<Rekord> q = k32_2005();
        q[1]["fdnev"] = nev;
        auto f = keszit(2005, Bevallas::K32, q);
        if (std::string(nev).find("€") != std::string::npos || std::string(nev).find("Å") != std::string::npos) {
            ASSERT_FALSE(f);
            EXPECT_NE(f.error().message.find("2. rekord fdnev mezője"), std::string::npos) << f.error().message;
            EXPECT_NE(f.error().message.find(std::string(nev).find("€") != std::string::npos ? "\"€\"" : "\"Å\""),
                      std::string::npos)
                << f.error().message;
            EXPECT_NE(f.error().message.find("852"), std::string::npos) << f.error().message;
        } else {
            // Ł is in code page 852.
            ASSERT_TRUE(f) << f.error().message;
        }
    }
    for (Kodolas k : {Kodolas::Szoveg, Kodolas::Kod, Kodolas::HoNap}) EXPECT_FALSE(mezo_kodol(Value("€"), 4, k));
}

TEST(Adatszolg, WritingTwiceAndAFailedFile) {
    const fs::path dir = ures_mappa("adatszolg");
    auto f = keszit(2005, Bevallas::K32, k32_2005());
    ASSERT_TRUE(f);
    ASSERT_TRUE(adatszolg_ir(dir, *f).ok());
    std::vector<Rekord> egy{k32_2005()[1]};
    auto g = keszit(2005, Bevallas::K32, egy);
    ASSERT_TRUE(adatszolg_ir(dir, *g).ok());
    EXPECT_EQ(fs::file_size(dir / "12345678.05k32_0"), 100u);  // only the second set
    EXPECT_EQ(fs::file_size(dir / "12345678.05k32xd_0"), 0u);
    EXPECT_EQ(rekordszam("12345678.05k32_0", 100), 1);
    EXPECT_EQ(rekordszam("12345678.05k32xa_0", 276), 2);
    EXPECT_EQ(rekordszam("12345678.05k32xa_0", 275), -1);
    EXPECT_EQ(rekordszam("12345678.05K32XA_", 138), -1);

    // A file that cannot be made (a folder in its place): named, the run's earlier files removed.
    fs::remove_all(dir);
    fs::create_directories(dir / "12345678.05k32xc_0" / "x");
    Status st = adatszolg_ir(dir, *f);
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.error().message.find("12345678.05k32xc_0"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "12345678.05k32_0"));
    EXPECT_FALSE(fs::exists(dir / "12345678.05k32xa_0"));
    fs::remove_all(dir);
}

// A full disk (the file-size limit of the process) while the second set is written: named, and
// the first set stays as it was. A run killed while writing never leaves a cut or mixed set.
TEST(Adatszolg, AFullDiskOrAKilledRunLeavesTheEarlierSet) {
    const fs::path dir = ures_mappa("adatszolg_tele");
    auto f = keszit(2005, Bevallas::K32, k32_2005());
    ASSERT_TRUE(f);
    ASSERT_TRUE(adatszolg_ir(dir, *f).ok());
    auto g = k32_harom();
    ASSERT_TRUE(g);
    {
        struct rlimit regi {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &regi), 0);
        auto* elozo = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit kicsi = regi;
        kicsi.rlim_cur = 250;  // the second main file (300 bytes) does not fit
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &kicsi), 0);
        Status st = adatszolg_ir(dir, *g);
        ::setrlimit(RLIMIT_FSIZE, &regi);
        std::signal(SIGXFSZ, elozo);
        ASSERT_FALSE(st.ok());
        EXPECT_NE(st.error().message.find("12345678.05k32_0"), std::string::npos);
    }
    EXPECT_EQ(fs::file_size(dir / "12345678.05k32_0"), 200u);
    EXPECT_EQ(fs::file_size(dir / "12345678.05k32xa_0"), 138u * 3);
    // Killed: a child writes the larger set over and over and is killed, twenty times at
    // different moments; every time each file of the set is whole.
    for (int i = 0; i < 20; ++i) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (;;) (void)adatszolg_ir(dir, *g);
        }
        ::usleep(useconds_t(200 + 150 * i));
        ::kill(pid, SIGKILL);
        int wst = 0;
        ::waitpid(pid, &wst, 0);
        // Once the next run has finished what the killed one left, the set is the first run's or
        // the second's, never cut and never mixed.
        ASSERT_TRUE(swap::recover(dir).ok());
        bool elso = true, masodik = true;
        for (size_t j = 0; j < f->size(); ++j) {
            const fs::path p = dir / (*f)[j].nev;
            ASSERT_TRUE(fs::exists(p)) << p;
            const auto n = fs::file_size(p);
            elso = elso && n == (*f)[j].tartalom.size();
            masodik = masodik && n == (*g)[j].tartalom.size();
        }
        EXPECT_TRUE(elso || masodik) << "kill " << i << ": files of both runs";
    }
    ASSERT_TRUE(adatszolg_ir(dir, *g).ok());  // the next run clears what a killed one left
    EXPECT_EQ(fs::file_size(dir / "12345678.05k32_0"), 300u);
    fs::remove_all(dir);
}

// The writer reads the table in stored order; a deleted record is not written and the main
// counts run on without a gap.
TEST(Adatszolg, ReadsTheTableSkippingDeletedRecords) {
    const fs::path dir = fs::temp_directory_path() / ("adatszolg_t_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string p = (dir / "2005k78.dbf").string();
    ASSERT_TRUE(table::create_table(p, {{"FMADOSZAM", 'C', 11}, {"fdnev", 'C', 30}, {"f2006f", 'N', 3}}).ok());
    {
        auto c = table::Cursor::open(p);
        ASSERT_TRUE(c);
        for (const char* n : {"Egy", "Kettő", "Három"})
            ASSERT_TRUE(c->append({{"fmadoszam", Value("11111111142")}, {"fdnev", Value(n)}}).ok());
        ASSERT_TRUE(c->go_top().ok());
        ASSERT_TRUE(c->skip().ok());
        ASSERT_TRUE(c->delete_record().ok());
    }
    auto c = table::Cursor::open(p);
    ASSERT_TRUE(c);
    auto r = rekordok_olvas(*c);
    ASSERT_TRUE(r) << r.error().message;
    ASSERT_EQ(r->size(), 2u);
    auto f = keszit(2005, Bevallas::K78, *r);
    ASSERT_TRUE(f) << f.error().message;
    const std::string& m = (*f)[0].tartalom;
    ASSERT_EQ(m.size(), 2u * 166);
    EXPECT_EQ(m.substr(17, 6), "000001");
    EXPECT_EQ(m.substr(35, 3), "Egy");
    EXPECT_EQ(m.substr(166 + 17, 6), "000002");
    EXPECT_EQ(m.substr(166 + 35, 6), "H\xA0rom ");
    fs::remove_all(dir);
}

// The tables of 2005 from the dictionary's exact types: 2005K30A rows are not K30's columns;
// an older K30 table gets its eleven-character tax identifier and keeps its records, a K32
// table is never changed, and a K30 table another user holds is refused by name.
TEST(Adatszolg, RecordTablesOfAYear) {
    taxforms::test::Mappa m("2005");
    m.bevstr("2005K30  | fmadoszam | C | 11 | 0 | 1 | | | | | | |\n"
             "2005K30  | fdadoazon | C | 10 | 0 | 1 | | | | | | |\n"
             "2005K30A | f100      | N | 11 | 0 | 1 | | | | | | |\n"
             "2005K32  | fdnev     | C | 30 | 0 | 1 | | | | | | |\n"
             "2005K78  | fdnev     | C | 30 | 0 | 1 | | | | | | |\n");
    auto d = taxforms::bevstr_megnyit(m.dir);
    ASSERT_TRUE(d) << d.error().message;
    ASSERT_TRUE(rekordtablak_keszit(m.dir, *d, 2005).ok());
    {
        table::Cursor k30 = m.open("2005k30.dbf");
        EXPECT_EQ(k30.schema().field_count(), 2);
        EXPECT_EQ(k30.schema().field(k30.field_index("fdadoazon")).width, 10) << "a new table keeps the dictionary's width";
        ASSERT_TRUE(k30.append({{"fdadoazon", Value("8123456789")}}).ok());
        EXPECT_TRUE(fs::exists(m.dir / "2005k32.dbf"));
        EXPECT_TRUE(fs::exists(m.dir / "2005k78.dbf"));
    }
    {
        table::Cursor tart = m.open("2005k30.dbf");  // another user
        auto st = rekordtablak_keszit(m.dir, *d, 2005);
        ASSERT_FALSE(st.ok());
        EXPECT_EQ(st.error().kind, ErrorKind::Locked);
        EXPECT_NE(st.error().message.find("2005k30.dbf"), std::string::npos);
    }
    ASSERT_TRUE(rekordtablak_keszit(m.dir, *d, 2005).ok());
    table::Cursor k30 = m.open("2005k30.dbf");
    EXPECT_EQ(k30.schema().field(k30.field_index("fdadoazon")).width, 11);
    ASSERT_TRUE(k30.go_top().ok());
    EXPECT_EQ(k30.get("fdadoazon")->text(), "8123456789 ");
    // Widened already: a later opening needs no exclusive use.
    ASSERT_TRUE(rekordtablak_keszit(m.dir, *d, 2005).ok());
    EXPECT_TRUE(rekordtablak(2006).empty());
    EXPECT_EQ(rekordtablak(2004).size(), 2u);
}

// A name holding control characters (a line break pasted in, a damaged table) keeps its record on
// its line and every field at its place: each such character is written as a blank.
TEST(Adatszolg, ControlCharactersInATextStayOnTheRecordsLine) {
    std::vector<Rekord> r = k32_2005();
    r[0]["fdnev"] = "Árvíz\r\ntűrő\x01\x7f\tÉva";
    r[1]["fdnev"] = "Kis\nPál";
    auto f = keszit(2005, Bevallas::K32, r);
    ASSERT_TRUE(f) << f.error().message;
    auto g = keszit(2005, Bevallas::K32, k32_2005());
    for (size_t i = 0; i < f->size(); ++i) {
        const std::string& s = (*f)[i].tartalom;
        ASSERT_EQ(s.size(), (*g)[i].tartalom.size()) << (*f)[i].nev;
        size_t sorok = 0;
        for (size_t p = 0; p < s.size(); ++p) {
            const unsigned char c = static_cast<unsigned char>(s[p]);
            if (c == '\r') {
                ASSERT_TRUE(p + 1 < s.size() && s[p + 1] == '\n') << (*f)[i].nev << " at " << p;
                ++sorok, ++p;
                continue;
            }
            ASSERT_GE(c, 0x20) << (*f)[i].nev << ": a control character at " << p;
            ASSERT_NE(c, 0x7f) << (*f)[i].nev << " at " << p;
        }
        EXPECT_EQ(sorok, size_t(std::count((*g)[i].tartalom.begin(), (*g)[i].tartalom.end(), '\n'))) << (*f)[i].nev;
    }
    EXPECT_NE((*f)[0].tartalom.find(szov("\xB5rv\xA1z  t\xFBr\x8B   \x90va", 30)), std::string::npos);
}

// The files are named by the first 8 characters of the employer's tax number as typed on the
// first record. A tax number that does not begin with 8 digits ("../../x", a "/", blanks, nothing)
// names no file: refused by the field, before anything is written, and nothing outside the folder.
TEST(Adatszolg, ATaxNumberThatCannotNameTheFilesIsRefusedByTheField) {
    const fs::path dir = fs::temp_directory_path() / ("adatszolg_nev_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path cel = dir / "a" / "b" / "cel";  // what leaves it stays below `dir`, to be counted
    fs::create_directories(cel);
    for (const char* rossz : {"../../x", "..", "1234/678142", "", "        142", "1234567\n142", "ABCDEFGH142"}) {
        std::vector<Rekord> r = k32_2005();
        r[0]["fmadoszam"] = rossz;
        auto f = keszit(2005, Bevallas::K32, r);
        if (f) (void)adatszolg_ir(cel, *f);
        EXPECT_FALSE(f) << "\"" << rossz << "\" named the files " << (f ? (*f)[0].nev : "");
        if (!f) {
            EXPECT_NE(f.error().message.find("fmadoszam"), std::string::npos) << f.error().message;
            EXPECT_NE(f.error().message.find("adószám"), std::string::npos) << f.error().message;
        }
    }
    size_t db = 0;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it)
        db += it->is_regular_file();
    EXPECT_EQ(db, 0u) << "a file was written";
    fs::remove_all(dir);
}

// Two copies writing their sets into one folder at once (two users of the same books, one of
// them after a change): the folder ends with one of the two sets, never files of both.
TEST(Adatszolg, TwoCopiesWritingIntoOneFolderLeaveOneWholeSet) {
    const fs::path dir = ures_mappa("adatszolg_ketten");
    auto f = keszit(2005, Bevallas::K32, k32_2005());
    auto g = k32_harom();
    ASSERT_TRUE(f && g);
    int kevert = 0;
    for (int kor = 0; kor < 30; ++kor) {
        std::fflush(nullptr);
        pid_t p[2];
        for (int k = 0; k < 2; ++k) {
            p[k] = ::fork();
            if (p[k] == 0) {
                // A run that found the folder taken for longer than the wait is refused as
                // locked ("próbálja újra később"), the folder left as it was; the user tries
                // again, so does the copy. Any other failure ends the test.
                for (int i = 0; i < 10; ++i)
                    for (;;) {
                        const Status st = adatszolg_ir(dir, k ? *f : *g);
                        if (st.ok()) break;
                        if (st.error().kind != ErrorKind::Locked) ::_exit(1);
                    }
                ::_exit(0);
            }
        }
        for (pid_t x : p) {
            int st = 0;
            ::waitpid(x, &st, 0);
            ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "round " << kor;
        }
        auto egyezik = [&](const std::vector<Fajl>& set) {
            for (const Fajl& x : set)
                if (fs::file_size(dir / x.nev) != x.tartalom.size()) return false;
            return true;
        };
        if (!egyezik(*f) && !egyezik(*g)) ++kevert;
    }
    EXPECT_EQ(kevert, 0) << "rounds that ended with files of both sets";
    fs::remove_all(dir);
}

// The set over an earlier one whose every rename is done, and then the removal of its journal is
// refused (a file server's error): the new set is in place, and the message says so, never that
// the folder kept the earlier files.
TEST(Adatszolg, AFailureAfterItsLastRenameSaysTheNewSetIsInPlace) {
    const fs::path dir = ures_mappa("adatszolg_helyen");
    auto f = keszit(2005, Bevallas::K32, k32_2005());
    auto g = k32_harom();
    ASSERT_TRUE(f && g);
    ASSERT_TRUE(adatszolg_ir(dir, *f).ok());
    const fs::path said = dir.string() + ".uzenet";
    auto r = shell::testing::fail_at_syscall(
        [](const table::test::TracedCall& c) { return table::test::removes(c, "/naplo"); }, EIO, [&] {
            Status st = adatszolg_ir(dir, *g);
            std::ofstream(said) << (st.ok() ? std::string("kész") : st.error().message);
            return true;
        });
    if (!r.traced) GTEST_SKIP() << "this process may not trace its children";
    ASSERT_EQ(r.failed, 1);
    std::ifstream in(said);
    const std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(said);
    for (const Fajl& x : *g) EXPECT_EQ(fs::file_size(dir / x.nev), x.tartalom.size()) << x.nev;
    EXPECT_EQ(message.find("korábbiak maradtak"), std::string::npos) << message;
    EXPECT_NE(message.find("helyükre kerültek"), std::string::npos) << message;
    ASSERT_TRUE(swap::recover(dir).ok());  // the next run finishes it
    for (const Fajl& x : *g) EXPECT_EQ(fs::file_size(dir / x.nev), x.tartalom.size()) << x.nev;
    fs::remove_all(dir);
}

// The set over an earlier one, killed at each rename, flush and removal of its run: once the next
// run has finished what the killed one left, the folder holds the earlier set or the new one,
// each file of the same run.
TEST(Adatszolg, AKillAtEachPointLeavesTheEarlierOrTheNewSet) {
    const fs::path dir = ures_mappa("adatszolg_pont");
    auto f = keszit(2005, Bevallas::K32, k32_2005());
    auto g = k32_harom();
    ASSERT_TRUE(f && g);
    auto egyezik = [&](const std::vector<Fajl>& set) {
        for (const Fajl& x : set) {
            std::error_code ec;
            if (fs::file_size(dir / x.nev, ec) != x.tartalom.size() || ec) return false;
        }
        return true;
    };
    int regi = 0, uj = 0, kevert = 0;
    for (int n = 0;; ++n) {
        ASSERT_TRUE(adatszolg_ir(dir, *f).ok());
        auto r = shell::testing::kill_at_syscall(n, [&] { return adatszolg_ir(dir, *g).ok(); });
        ASSERT_TRUE(swap::recover(dir).ok());  // what the next run does first
        const bool a = egyezik(*f), b = egyezik(*g);
        if (!a && !b) {
            ++kevert;
            ADD_FAILURE() << "killed at point " << n << " (call " << r.syscall << "): files of both sets";
        }
        if (!r.killed) break;
        (a ? regi : uj) += (a || b);
    }
    std::printf("[ kill loop ] K32 data supply, %d kills: %d old, %d new, %d mixed\n", regi + uj + kevert, regi, uj,
                kevert);
    fs::remove_all(dir);
}
