// The import files of the monthly declaration against golden files in the Windows code page:
// one employee-month with its zero rules, the employer's sheet 1408A, and a person's batch file
// with numbered repeatable sheets, sums and largest values, a faulty declaration and persons
// without a tax identifier.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "fixture.h"
#include "taxforms/bev08export.h"
#include "taxforms/bev1408.h"

using namespace vexo;
using namespace vexo::taxforms;
using namespace vexo::taxforms::test;

namespace {

// Builds a dictionary entry with a length of 8 for a date and 12 for anything else, then adds the
// page and the identifiers that the export looks at. The last identifier may be left out.
Mezo sor(const char* tipus, const char* nev, char type, const char* oldal, const char* abev, const char* xml1 = "") {
    Mezo m = mezo(tipus, nev, type, type == 'D' ? 8 : 12);
    m.oldal = oldal;
    m.abev = abev;
    m.xml1 = xml1;
    return m;
}

// A dictionary with identifiers of our own for the test (the shipped one carries none).
std::vector<Mezo> szotar() {
    // The entries are spread over pages 1, 2, 6, 7 and 10 and the others have none, which the last
    // test depends on. An identifier ending in [1] belongs to a sheet that can occur several
    // times. fures is a zero amount under an ordinary identifier, next to the zeros with codes of
    // their own.
    return {
        sor("1408M", "f004a", 'C', "1", "0A0001C004A"),
        sor("1408M", "f011av", 'C', "1", "0A0001C011A"),
        sor("1408M", "f015a", 'D', "1", "0A0001C015A"),
        sor("1408M", "f0360da", 'N', "2", "0A0004C360A", "S"),
        sor("1408M", "f0371da", 'N', "2", "0A0004C371A", "M"),
        sor("1408M", "fnulla1", 'N', "2", "22830"),
        sor("1408M", "fnulla2", 'N', "2", "22831"),
        sor("1408M", "fures", 'N', "2", "0A0004C999A"),
        sor("1408M2", "f15814", 'C', "6", "0A0008C001A[1]"),
        sor("1408M2", "f0526aa", 'C', "6", "0A0008C526A[1]"),
        sor("1408M2", "f0564ca", 'N', "7", "0A0009C564A[1]"),
        sor("1408M2", "fcsk", 'N', "7", "24182[1]"),
        sor("1408M2", "f22456", 'C', "7", "0A0009C002A[1]"),
        sor("1408M3", "f805d", 'N', "10", "0A0013C805D[1]"),
    };
}

Mezok08 alap() {
    // A complete declaration that the tests spoil one value at a time. The title and the first
    // name have no dictionary entry; they are there for the person's name. Zeros and empty texts
    // are set on purpose, since the export treats the two differently.
    Mezok08 m;
    m.set("f004a", "8123456789");
    m.set("f011a", "dr.");
    m.set("f011av", "Kovács");
    m.set("f011ak", "Éva");
    m.set("f015a", Y(1980, 2, 29));
    m.set("f0360da", Decimal(250000));
    m.set("f0371da", Decimal(250000));
    m.set("fnulla1", Decimal(0));
    m.set("fnulla2", Decimal(0));
    m.set("fures", Decimal(0));
    m.set("f15814", "");
    m.set("f0526aa", "");
    m.set("f0564ca", Decimal(250000));
    m.set("fcsk", Decimal(0));
    m.set("f22456", "I");
    m.set("f805d", Decimal(0));
    return m;
}

}  // namespace

TEST(Export1408, OneEmployeeMonthWithItsZeroRules) {
    // The blanks around the company name and the ampersand and accents inside it are deliberate:
    // the golden file fixes how they are written, byte for byte.
    Egyedi08 a{"  Alfa & Béta Kft. ", "Kovács Éva", "8123456789", 3};
    golden((*egyedi08(ev1408(), szotar(), alap(), a)), "1408m_egyedi.imp");
    EXPECT_EQ(egyedi08_nev(ev1408(), " ABC ", a), "ABC_1408m_Kovács Éva(8123456789)_március");

    // Row 371 empty and the mark "N": the zero rules write nothing.
    Mezok08 m = alap();
    // Both coded fields hold 0 as before. Only the values their rules look at have changed, so the
    // missing lines are the work of the rules and not of the zeros themselves.
    m.set("f0371da", Decimal(0));
    m.set("f22456", "N");
    const std::string s = (*egyedi08(ev1408(), szotar(), m, a)).szovegkent();
    EXPECT_EQ(s.find("22830="), std::string::npos);
    EXPECT_EQ(s.find("24182[1]="), std::string::npos);
    EXPECT_NE(s.find("0A0008C526A[1]=\r\n"), std::string::npos) << "an empty text is written empty";
}

TEST(Export1408, TheZeroRulesByCode) {
    struct Eset {
        const char* kod;
        const char* mezo;
        long long ertek;
        const char* jel;
        bool ir;
    } esetek[] = {
        {"23751[2]", "f0643aa", 5, "", true}, {"23751[1]", "f0643aa", 0, "", false},
        {"24032[1]", "f0682aa", 1, "", true}, {"22831", "f0371da", -3, "", true},
        {"24184[1]", "f0568ca", 9, "I", true}, {"24184[1]", "f0568ca", 9, "N", false},
        {"24186[1]", "f0575ca", 9, "I", true}, {"12345", "f0371da", 9, "I", false},
    };
    for (const Eset& e : esetek) {
        Mezok08 m;
        m.set(e.mezo, Decimal(e.ertek));
        m.set("f22456", e.jel);
        EXPECT_EQ(nulla_szabaly(ev1408(), e.kod, m), e.ir) << e.kod;
    }
}

TEST(Export1408, EmployerSheet) {
    Ceg08A ceg;
    ceg.nev = "Alfa & Béta Kft.";
    ceg.adoszam = "12345678-2-42";
    ceg.telefon = "06 (1) 234-5678";
    ceg.kapcsolat = "Nagy Péter";
    ceg.irsz = "1111";
    ceg.varos = "Budapest";
    ceg.cim_ktnev = "Fő";
    ceg.ktjelleg = "utca";
    ceg.cim_hsz = "1";
    Honap08A h;
    h.ho = 3;
    h.tejado = Decimal(160000);
    h.abkeho2 = Decimal(100000);
    h.bkeho = Decimal(1499);
    h.bkeho2 = Decimal(27000);
    h.telber_szja = Decimal(2000);
    h.repi_eho = Decimal(500);
    h.atbnyj = Decimal(1000000);
    h.amvalljar = Decimal(400000);
    golden(lap08a(ev1408(), ceg, h), "1408a_ceg.imp");

    // A private entrepreneur, KIVA, EVA, December.
    Ceg08A ev = ceg;
    ev.nev = "Kiss Anna e.v.";
    ev.nev_t = "dr.";
    ev.nev_v = "Kiss";
    ev.nev_k = "Anna";
    ev.adoazon = "8123456789";
    ev.kivas = true;
    ev.evas = true;
    h.ho = 12;
    golden(lap08a(ev1408(), ev, h), "1408a_egyeni.imp");
    // Only this flag changes after the golden file was compared, so the two lines searched for
    // belong to an entrepreneur with kivas still set and evas gone.
    ev.evas = false;
    const std::string d = lap08a(ev1408(), ev, h).szovegkent();
    EXPECT_NE(d.find("24232=2\r\n"), std::string::npos);
    EXPECT_NE(d.find("7560=\r\n"), std::string::npos);
}

TEST(Export1408, BatchFileOfAPerson) {
    // Two legal relationships of one person, both with a 1408-08 sheet; a third declaration
    // without its companions; two declarations without a tax identifier.
    std::vector<Rekord08> r(5);
    r[0].fsorszam = 1;
    r[0].m = alap();
    r[0].m.set("f15814", "20");
    r[0].m.set("f0526aa", "24");
    r[1].fsorszam = 2;
    r[1].m = alap();
    r[1].m.set("f15814", "15");
    // Over the first two declarations row 360 adds up to 250000 + 50000 = 300000, and the larger
    // of the two values in row 371 is 300000 as well.
    r[1].m.set("f0360da", Decimal(50000));
    r[1].m.set("f0371da", Decimal(300000));
    r[1].m.set("f15814", "15");
    r[1].m.set("f22456", "N");
    r[2].fsorszam = 3;
    r[2].m = alap();
    // The faulty declaration carries the same tax identifier, so it is still grouped with the
    // person, making three records. It is reported later, when the file is written.
    r[2].hianyos = true;
    r[3].fsorszam = 4;
    r[3].m.set("f011av", "Nagy");
    r[3].m.set("f011ak", "Béla");
    r[4].fsorszam = 5;
    r[4].m.set("f011av", "Aba");
    // The two lists are filled at different steps: grouping names the persons it skips, and
    // writing the file names the faulty declarations. Skipped names keep the order of the records,
    // so Nagy Béla comes before Aba.
    std::vector<std::string> kihagyott, hibas;
    const auto sz = szemelyek08(r, kihagyott);
    ASSERT_EQ(sz.size(), 1u);
    EXPECT_EQ(sz[0].nev, "dr. Kovács Éva");
    EXPECT_EQ(sz[0].fajlnev_nev, "dr.Kovács Éva");
    EXPECT_EQ(sz[0].rekordok.size(), 3u);
    EXPECT_EQ(kihagyott, (std::vector<std::string>{"Nagy Béla", "Aba"})) << "no merged person without an identifier";
    golden((*szemely08(ev1408(), szotar(), sz[0], "Alfa & Béta Kft.", 3, hibas)), "1408m_koteg.imp");
    ASSERT_EQ(hibas.size(), 1u);
    EXPECT_EQ(hibas[0],
              "dr. Kovács Éva - március havi 1408-as nyomtatványa hibás! Törölje a nyomtatványt, majd rögzítse újra!");
}

TEST(Export1408, PersonsInNameOrderAndSheetsWithoutIdentifiers) {
    std::vector<Rekord08> r(3);
    // The names arrive out of order. A comparison by character codes would put Csuka before Cukor,
    // because s precedes u, so only the alphabet that treats cs as a letter of its own gives the
    // expected list.
    const char* nevek[][2] = {{"Zsiga", "1111111111"}, {"Csuka", "2222222222"}, {"Cukor", "3333333333"}};
    for (int i = 0; i < 3; ++i) {
        r[size_t(i)].fsorszam = i + 1;
        r[size_t(i)].m.set("f011av", nevek[i][0]);
        r[size_t(i)].m.set("f004a", nevek[i][1]);
    }
    std::vector<std::string> kihagyott;
    const auto sz = szemelyek08(r, kihagyott);
    ASSERT_EQ(sz.size(), 3u);
    EXPECT_EQ(sz[0].nev, "Cukor");
    EXPECT_EQ(sz[1].nev, "Csuka") << "cs after c in the Hungarian alphabet";
    EXPECT_EQ(sz[2].nev, "Zsiga");

    // A sheet is listed when none of its fields has an identifier in the dictionary. The message
    // then names the sheets in one line, separated by commas.
    const auto hianyzik = azonosito_nelkuli_lapok(ev1408(), szotar());
    EXPECT_EQ(hianyzik, (std::vector<std::string>{"1408-05", "1408-06", "1408-11", "1408-12"}));
    EXPECT_NE(azonosito_hiany(hianyzik).find("1408-05, 1408-06"), std::string::npos);
}
