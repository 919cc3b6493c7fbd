// The import-file lines of a dictionary-bound form, against golden files: a single sheet with its
// zero rules, a batch sheet with its sheet index and the sums and largest values over a person's
// two legal relationships, and a type without identifiers.
#include <gtest/gtest.h>

#include "fixture.h"
#include "taxforms/export.h"

#include "shell/mdf.h"
#include "taxforms/urlaprekord.h"

using namespace vexo;
using namespace vexo::taxforms;
using namespace vexo::taxforms::test;

namespace {

std::vector<Mezo> rows() {
    std::vector<Mezo> r = {mezo("T", "nev", 'C', 30),   mezo("T", "osszeg", 'N', 12), mezo("T", "nulla", 'N', 10),
                           mezo("T", "datum", 'D', 8),  mezo("T", "ures", 'D', 8),    mezo("T", "jelolt", 'L', 1),
                           mezo("T", "nincs", 'C', 10), mezo("T", "tort", 'N', 10, 2)};
    const char* ids[] = {"0A0001C001A", "0A0001C002A", "0A0001C003A", "0A0001C004A", "0A0001C005A", "0A0001C006A", "", "0A0001C007A"};
    for (size_t i = 0; i < r.size(); ++i) r[i].abev = ids[i];
    return r;
}

void expect_golden(const std::string& got, const char* name) {
    auto path = source_dir() / "taxforms" / "tests" / "golden" / name;
    EXPECT_EQ(got, read_file(path)) << name;
}

}  // namespace

TEST(Export, ASingleSheetWritesEachIdentifiedFieldAsItsTypeSaysAndZeroAsTheFormSays) {
    Mappa m("egylap");
    std::string t2;
    auto r = egyrekordos(m.dir, rows(), t2);
    ASSERT_TRUE(r.ok());
    ASSERT_TRUE(r->replace({{"nev", Value("  Kiss Anna  ")}, {"osszeg", N(-1234567)}, {"datum", Value(Y(2014, 3, 31))},
                            {"jelolt", Value(true)}, {"nincs", Value("x")}, {"tort", Value(D("12.50"))}}).ok());
    const std::pair<Nulla, const char*> cases[] = {
        {Nulla::Ures, "egylap_ures.imp"}, {Nulla::Kihagy, "egylap_kihagy.imp"}, {Nulla::Nulla, "egylap_nulla.imp"}};
    for (auto [nulla, golden] : cases) {
        shell::ImpFajl f("TESZT", 100);
        ASSERT_TRUE(egylapos(f, rows(), *r, nulla).ok());
        expect_golden(f.szovegkent(), golden);
    }
    EXPECT_TRUE(van_abev(rows()));
    std::vector<Mezo> none = {mezo("T", "nev", 'C', 30)};
    EXPECT_FALSE(van_abev(none));
    EXPECT_EQ(std::string(kNincsAbev), "A nyomtatvány mezőazonosítói nincsenek telepítve, import fájl nem készül. " +
                                           shell::mdf_menu_utmutatas());
}

TEST(Export, ABatchSheetNumbersItsRepeatableSheetsAndSumsOrTakesTheLargestOverThePerson) {
    Mappa m("koteg");
    std::vector<Mezo> r = {mezo("1408M", "fsorszam", 'N', 10), mezo("1408M", "adoazon", 'C', 10),
                           mezo("1408M", "f1", 'N', 12),       mezo("1408M", "f2", 'N', 12),
                           mezo("1408M", "f3", 'N', 12),       mezo("1408M", "f4", 'C', 10)};
    r[1].abev = "0B0001C001A";
    r[2].abev = "0B0002C001A[1]";
    r[2].xml1 = "S";
    r[2].oldal = "2";
    r[3].abev = "0B0002C002A[1]";
    r[3].xml1 = "M";
    r[3].oldal = "2";
    r[4].abev = "0C0001C001A[1]";
    r[4].oldal = "3";
    r[5].abev = "0C0001C002A[1]";
    r[5].oldal = "3";
    ASSERT_TRUE(tartos_tabla(m.dir / "1408M.DBF", r).ok());
    auto c = m.open("1408M.DBF");
    // Two legal relationships of one person in the month, and somebody else's.
    ASSERT_TRUE(c.append({{"fsorszam", N(1)}, {"adoazon", Value("8123456789")}, {"f1", N(100)}, {"f2", N(40)}, {"f3", N(7)}, {"f4", Value("első")}}).ok());
    ASSERT_TRUE(c.append({{"fsorszam", N(2)}, {"adoazon", Value("8000000000")}, {"f1", N(999)}, {"f2", N(999)}}).ok());
    ASSERT_TRUE(c.append({{"fsorszam", N(3)}, {"adoazon", Value("8123456789")}, {"f1", N(250)}, {"f2", N(30)}, {"f3", N(0)}, {"f4", Value("második")}}).ok());
    ASSERT_TRUE(c.go_to(3).ok());
    Kotegelt k;
    k.szemely = {1, 3};
    k.lapszam = [](std::string_view oldal) { return oldal == "3" ? 2 : 0; };
    shell::ImpFajl f("1408M", 100);
    ASSERT_TRUE(kotegelt(f, r, c, k, Nulla::Kihagy).ok());
    expect_golden(f.szovegkent(), "koteg.imp");
    EXPECT_EQ(c.recno(), 3u) << "the current record stays";
    EXPECT_EQ(lapindex("23751[1]", 3), "23751[3]");
    EXPECT_EQ(lapindex("23751", 3), "23751");
}

// A code names one box: a dictionary whose rows for row 400 b and row 401 b of 1408M both carry
// 21048 (an install of an older version, a hand-edited table) writes neither, naming both fields,
// and no line goes into the file; a row filled from a tax number or a telephone goes out digits
// only, one filled from a name as it stands.
TEST(Export, OneCodeOnTwoFieldsIsRefusedAndIdentifiersGoOutAsDigits) {
    Mappa m("kodok");
    std::vector<Mezo> r = {mezo("1408M", "f0400b", 'N', 12), mezo("1408M", "f0401b", 'N', 12)};
    r[0].abev = r[1].abev = "21048";
    std::string t2;
    auto rec = egyrekordos(m.dir, r, t2);
    ASSERT_TRUE(rec.ok());
    ASSERT_TRUE(rec->replace({{"f0400b", N(1000)}, {"f0401b", N(2000)}}).ok());
    shell::ImpFajl f("1408M", 100);
    const Status st = egylapos(f, r, *rec, Nulla::Ures);
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().kind, ErrorKind::Conflict);
    EXPECT_NE(st.error().message.find("A(z) 21048 mezőazonosítót a nyomtatvány két mezője kapta (f0400b, f0401b)"),
              std::string::npos)
        << st.error().message;
    EXPECT_EQ(f.adatsorok(), 0);
    shell::ImpFajl g("1408M", 100);
    Sorok s;
    s.ertek = [](const Mezo&) { return Value(Decimal(1)); };
    EXPECT_FALSE(sorok(g, r, s).ok());
    EXPECT_EQ(g.adatsorok(), 0);

    std::vector<Mezo> a = {mezo("1408M", "f001a", 'C', 13), mezo("1408M", "f002a", 'C', 20), mezo("1408M", "f003a", 'C', 40),
                           mezo("1408M", "f004a", 'C', 13)};
    a[0].ertek = "vallalk.adoszam";
    a[1].ertek = "ALLTRIM(alkalm.telefon)";
    a[2].ertek = "vallalk.nev";
    a[3].ertek = "CHRTRAN(vallalk.adoszam,'-','')";
    for (size_t i = 0; i < a.size(); ++i) a[i].abev = std::to_string(21001 + i);
    auto b = egyrekordos(m.dir, a, t2);
    ASSERT_TRUE(b.ok());
    ASSERT_TRUE(b->replace({{"f001a", Value("12345676-2-41")}, {"f002a", Value("06-30/123-4567")},
                            {"f003a", Value("Kiss-Nagy Bt.")}, {"f004a", Value("12345676-2-41")}})
                    .ok());
    shell::ImpFajl h("1408M", 100);
    ASSERT_TRUE(egylapos(h, a, *b, Nulla::Ures).ok());
    const std::string t = h.szovegkent();
    for (const char* sor : {"21001=12345676241\r\n", "21002=06301234567\r\n", "21003=Kiss-Nagy Bt.\r\n", "21004=12345676241\r\n"})
        EXPECT_NE(t.find(sor), std::string::npos) << sor << t;
}
