// The import files of the monthly declarations of 2012 and 2013 against golden files in the
// Windows code page: one employee-month with the year's zero rules, the employer's sheets 1208A
// and 1308A, and a person's batch file of 2013 (2014's are in their own test).
#include <gtest/gtest.h>

#include "fixture.h"
#include "taxforms/bev08export.h"
#include "taxforms/bev1208.h"
#include "taxforms/bev1308.h"

using namespace vexo;
using namespace vexo::taxforms;
using namespace vexo::taxforms::test;

namespace {

Mezo sor(const std::string& tipus, const char* nev, char type, const char* oldal, const char* abev,
         const char* xml1 = "") {
    Mezo m = mezo(tipus, nev, type, type == 'D' ? 8 : 12, type == 'N' ? 1 : 0);
    m.oldal = oldal;
    m.abev = abev;
    m.xml1 = xml1;
    return m;
}

// A dictionary with identifiers of our own for the test (the shipped one carries none), with the
// year's zero-rule identifiers on fields of our own.
std::vector<Mezo> szotar(const std::string& ev) {
    return {
        sor(ev + "M", "f004a", 'C', "1", "0A0001C004A"),
        sor(ev + "M", "f011av", 'C', "1", "0A0001C011A"),
        sor(ev + "M", "f007a", 'C', "1", "0A0001C007A"),
        sor(ev + "M", "f015a", 'D', "1", "0A0001C015A"),
        sor(ev + "M", "f0360da", 'N', "2", "0A0004C360A", "S"),
        sor(ev + "M", "fures", 'N', "2", "0A0004C999A"),
        sor(ev + "M", "fn22830", 'N', "2", "22830"),
        sor(ev + "M", "fn22831", 'N', "2", "22831"),
        sor(ev + "M2", "f15814", 'C', "6", "0A0008C001A[1]"),
        sor(ev + "M2", "fn23751", 'N', "8", "23751[1]"),
        sor(ev + "M2", "fn24032", 'N', "9", "24032[1]"),
        sor(ev + "M2", "f0710aa", 'D', "5", "0A0012C710A"),
        sor(ev + "M3", "f805d", 'N', "10", "0A0013C805D[1]"),
    };
}

Mezok08 alap() {
    Mezok08 m;
    m.set("f004a", "8123456789");
    m.set("f011av", "Kovács");
    m.set("f011ak", "Éva");
    m.set("f007a", "");
    m.set("f015a", Y(1980, 2, 29));
    m.set("f0360da", D("12345.6"));
    m.set("f0371da", Decimal(5));
    for (const char* f : {"fures", "fn22830", "fn22831", "fn23751", "fn24032", "f805d"}) m.set(f, Decimal(0));
    m.set("f0643aa", Decimal(100));
    m.set("f0680aa", Decimal(200));
    m.set("f15814", "");
    m.set("f0710aa", Date());
    return m;
}

TEST(Export08, OneEmployeeMonthWithTheYearsZeroRules) {
    const Egyedi08 a{"  Alfa & Béta Kft. ", "Kovács Éva", "8123456789", 3};
    // 2012 writes a zero only for 23751; 2013 for all four.
    golden((*egyedi08(ev1208(), szotar("12"), alap(), a)), "1208m_egyedi.imp");
    golden((*egyedi08(ev1308(), szotar("13"), alap(), a)), "1308m_egyedi.imp");
    EXPECT_EQ(egyedi08_nev(ev1208(), " ABC ", a), "ABC_1208m_Kovács Éva(8123456789)_március");
    EXPECT_EQ(egyedi08_nev(ev1308(), "ABC", a), "ABC_1308m_Kovács Éva(8123456789)_március");
    // Without the bases the zero rules write nothing.
    Mezok08 m = alap();
    for (const char* f : {"f0643aa", "f0680aa", "f0371da"}) m.set(f, Decimal(0));
    const std::string s = (*egyedi08(ev1308(), szotar("13"), m, a)).szovegkent();
    for (const char* id : {"22830=", "22831=", "23751[1]=", "24032[1]="}) EXPECT_EQ(s.find(id), std::string::npos) << id;
}

TEST(Export08, TheZeroRulesOfTheYears) {
    struct Eset {
        const Ev08* ev;
        const char* kod;
        const char* mezo;
        bool ir;
    } esetek[] = {
        {&ev1208(), "23751[1]", "f0645aa", true}, {&ev1208(), "24032[1]", "f0682aa", false},
        {&ev1208(), "22830", "f0371da", false},   {&ev1308(), "24032[3]", "f0682aa", true},
        {&ev1308(), "22831", "f0371da", true},    {&ev1308(), "24182[1]", "f0564ca", false},
    };
    for (const Eset& e : esetek) {
        Mezok08 m;
        m.set(e.mezo, Decimal(-1));
        EXPECT_EQ(nulla_szabaly(*e.ev, e.kod, m), e.ir) << e.ev->kod << " " << e.kod;
    }
}

Ceg08A ceg() {
    Ceg08A c;
    c.nev = "Alfa & Béta Kft.";
    c.adoszam = "12345678-2-42";
    c.telefon = "06 (1) 234-5678";
    c.irsz = "1111";
    c.varos = "Budapest";
    c.cim_ktnev = "Fő";
    c.ktjelleg = "utca";
    c.cim_hsz = "1";
    c.kivas = true;
    return c;
}

// 1208A: the thousands rounded after summing (499 gives nothing, 1 500 gives 2), the 16 % of the
// benefits base rounded to forints before it is taken from the tax; no KIVA mark and no vocational
// lines in 2012.
TEST(Export08, EmployerSheet1208A) {
    Honap08A h;
    h.ev = 2012;
    h.ho = 2;
    h.tejado = Decimal(3000);
    h.abkeho2 = Decimal(9378);  // × 0.16 = 1500.48: 1 500
    h.bkeho = Decimal(499);
    h.bkeho2 = Decimal(1000);
    h.telber_tbebt = Decimal(400);
    h.repi_eho = Decimal(100);
    h.atbnyj = Decimal(1000000);
    golden(lap08a(ev1208(), ceg(), h), "1208a.imp");
}

// 1308A: the KIVA mark after the period; an EVA client has no vocational lines; December sums the
// vocational bases of the year and writes "2".
TEST(Export08, EmployerSheet1308A) {
    Honap08A h;
    h.ev = 2013;
    h.ho = 12;
    h.tejado = Decimal(160000);
    h.abkeho2 = Decimal(100000);
    h.atbnyj = Decimal(1000000);
    h.amvalljar = Decimal(400000);
    Ceg08A c = ceg();
    c.evas = true;
    golden(lap08a(ev1308(), c, h), "1308a_eva.imp");
    c.evas = false;
    c.kivas = false;
    golden(lap08a(ev1308(), c, h), "1308a_december.imp");
    h.ho = 11;
    const std::string nov = lap08a(ev1308(), c, h).szovegkent();
    EXPECT_NE(nov.find("24232=1\r\n"), std::string::npos);
    EXPECT_EQ(nov.find("24279"), std::string::npos);
    h.atbnyj = h.amvalljar = Decimal(0);
    const std::string ures = lap08a(ev1308(), c, h).szovegkent();
    EXPECT_NE(ures.find("24274=\r\n24273=\r\n"), std::string::npos) << ures;
    EXPECT_EQ(ures.find("24232"), std::string::npos);
}

TEST(Export08, BatchFileOfAPersonOf2013) {
    // Two legal relationships of one person, both with a 1308-08 sheet; a third declaration without
    // its companions.
    std::vector<Rekord08> r(3);
    for (Rekord08& x : r) x.m = alap();
    r[0].fsorszam = 1;
    r[0].m.set("f15814", "20");
    r[1].fsorszam = 2;
    r[1].m.set("f15814", "15");
    r[1].m.set("f0360da", Decimal(50000));
    r[1].m.set("f0371da", Decimal(0));
    r[2].fsorszam = 3;
    r[2].hianyos = true;
    std::vector<std::string> kihagyott, hibas;
    const auto sz = szemelyek08(r, kihagyott);
    ASSERT_EQ(sz.size(), 1u);
    golden((*szemely08(ev1308(), szotar("13"), sz[0], "Alfa & Béta Kft.", 3, hibas)), "1308m_koteg.imp");
    ASSERT_EQ(hibas.size(), 1u);
    EXPECT_EQ(hibas[0], "Kovács Éva - március havi 1308-as nyomtatványa hibás! Törölje a nyomtatványt, majd rögzítse újra!");
}

}  // namespace
