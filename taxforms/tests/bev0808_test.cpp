// The monthly declaration of 2008 where it differs from 2009: the absence rows from the
// attendance string, the relief code and rows, the dividends, the service time with sick-pay days,
// the 0808M header with "&" kept and its zero rule.
#include <gtest/gtest.h>

#include "bev08_fixture.h"
#include "shell/helpers.h"
#include "shell/impfajl.h"
#include "taxforms/bev0808.h"
#include "taxforms/bev08export.h"

using namespace vexo;
using namespace vexo::taxforms;
using namespace vexo::taxforms::test;

namespace {

Date Y(int y, int m, int d) { return *Date::from_ymd(y, m, d); }

Bemenet08 bemenet(int ho, const std::string& jelenlet = {}) {
    Bemenet08 be;
    be.ev = 2008;
    be.ho = ho;
    be.alkalm.nev = "Kiss Anna";
    be.alkalm.hetiora = Decimal(40);
    be.alkalm.tkod = "11";
    be.alkalm.nkod = "71";
    be.ber.ho = ho;
    be.ber.jelenlet = jelenlet.empty() ? std::string(size_t(Date::days_in_month(2008, ho)), 'X') : jelenlet;
    be.sz.minimalber = Decimal(69000);
    be.sz.minoszto = Decimal(30);
    be.sz.eho_ora_min = Decimal(20);
    be.sz.eho_ora_max = Decimal(40);
    be.sz.eho_teljes = Decimal(36);
    be.sz.eho_napok = Decimal(30);
    be.sz.osztalek431 = Decimal(25);
    be.sz.osztalek432 = Decimal(35);
    be.ehonap = Decimal(1950);
    return be;
}

struct Sor {
    std::string kod;
    int tol, ig;
};
std::vector<Sor> sorok_of(const Mezok08& m) {
    std::vector<Sor> v;
    for (int r = 525; r <= 538; ++r) {
        const std::string f = "f0" + std::to_string(r);
        if (!m.van(f + "aa")) break;
        v.push_back({m.szoveg(f + "aa"), m.datum(f + "ba").day(), m.datum(f + "ca").day()});
    }
    return v;
}

// A run of one of "T", "N", "H" a row: the employee's codes and "73".
TEST(Kitolt0808, AbsenceRowsFromTheAttendance) {
    struct Eset {
        std::string jelenlet;
        std::vector<Sor> sorok;
    };
    auto honap = [](std::string eleje) { return eleje + std::string(31 - eleje.size(), 'X'); };
    const Eset esetek[] = {
        {honap("TTXXNNNH"), {{"11", 1, 2}, {"71", 5, 7}, {"73", 8, 8}}},
        {std::string(29, 'X') + "TT", {{"11", 30, 31}}},
        {honap("TTTXT"), {{"11", 1, 3}, {"11", 5, 5}}},
        {honap("TTN"), {{"11", 1, 2}, {"71", 3, 3}}},
        {honap(""), {}},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.jelenlet);
        Bemenet08 be = bemenet(1, e.jelenlet);
        Mezok08 m;
        Kimenet08 ki;
        hianyzasok0808(m, be, ki);
        const auto v = sorok_of(m);
        ASSERT_EQ(v.size(), e.sorok.size());
        for (size_t i = 0; i < v.size(); ++i) {
            EXPECT_EQ(v[i].kod, e.sorok[i].kod) << i;
            EXPECT_EQ(v[i].tol, e.sorok[i].tol) << i;
            EXPECT_EQ(v[i].ig, e.sorok[i].ig) << i;
        }
        EXPECT_TRUE(ki.uzenetek.empty());
    }
    // Fifteen periods: fourteen rows and the notice once; the rows after the periods are left.
    Bemenet08 be = bemenet(1, "TXTXTXTXTXTXTXTXTXTXTXTXTXTXTXX");
    Mezok08 m;
    Kimenet08 ki;
    hianyzasok0808(m, be, ki);
    EXPECT_EQ(sorok_of(m).size(), 14u);
    EXPECT_EQ(m.datum("f0538ba"), Y(2008, 1, 27));
    ASSERT_EQ(ki.uzenetek.size(), 1u);
    EXPECT_EQ(ki.uzenetek[0].cim, "Információ");
    EXPECT_NE(ki.uzenetek[0].szoveg.find("14"), std::string::npos);
    Mezok08 n;
    n.set("f0527aa", "kept");
    Kimenet08 k2;
    hianyzasok0808(n, bemenet(1, honap("TXN")), k2);
    EXPECT_EQ(n.szoveg("f0527aa"), "kept");
}

// The relief code in the order of the cards, "09" over them; the amounts by the hours.
TEST(Kitolt0808, ReliefCodeAndRows) {
    struct Eset {
        bool kar, karp, kare;
        int tmkedva, hetiora;
        const char* kod;
        const char* start_sor;
    };
    const Eset esetek[] = {
        {true, false, false, 0, 40, "01", "f0636ca"},  {true, true, false, 0, 40, "11", "f0636ca"},
        {true, true, true, 0, 35, "13", "f0637ca"},    {false, false, true, 0, 36, "13", "f0636ca"},
        {true, false, false, 5, 40, "09", "f0636ca"},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.kod);
        Bemenet08 be = bemenet(3);
        be.alkalm.startkar = e.kar;
        be.alkalm.startkarp = e.karp;
        be.alkalm.startkare = e.kare;
        be.alkalm.hetiora = Decimal(e.hetiora);
        be.ber.astart2 = Decimal(1);
        be.ber.tmkedva = Decimal(e.tmkedva);
        Mezok08 m;
        m.set("f0640ca", Decimal(1));
        m.set("f0642ca", Decimal(2));
        (void)kitolt0808(m, be);
        EXPECT_EQ(m.szoveg("f15798"), e.kod);
        EXPECT_EQ(m.szam("f0639ca"), Decimal(3));
        const Decimal eho = Decimal(1950) / Decimal(40) * std::clamp(Decimal(e.hetiora), Decimal(20), Decimal(40)) * Decimal(30);
        EXPECT_EQ(m.szam(e.start_sor), forint(eho));
        if (e.tmkedva) { EXPECT_EQ(m.szam("f0657ca"), Decimal(58500)); }
    }
    // Sick-pay days are not insured in the relief days.
    Bemenet08 be = bemenet(4, "TT" + std::string(28, 'X'));
    be.ber.tmkedva = Decimal(1);
    Mezok08 m;
    (void)kitolt0808(m, be);
    EXPECT_EQ(m.szam("f0657ca"), Decimal(1950 * 28));
}

TEST(Kitolt0808, DividendsServiceTimeAndHeadings) {
    // An advance as large as every dividend leaves the three rows at 0; none changes nothing.
    Bemenet08 be = bemenet(5);
    be.ber.ovoe = Decimal(1000);
    Mezok08 m;
    for (const char* f : {"f0430da", "f0431da", "f0432da", "f0430ea", "f0431ea", "f0432ea"}) m.set(f, Decimal(300));
    EXPECT_EQ(kitolt0808(m, be).uzenetek.size(), 1u);
    for (const char* f : {"f0430ea", "f0431ea", "f0432ea"}) EXPECT_EQ(m.szam(f), Decimal(0)) << f;
    be.ber.ovoe = Decimal(0);
    Mezok08 n;
    n.set("f0430ea", Decimal(300));
    EXPECT_TRUE(kitolt0808(n, be).uzenetek.empty());
    EXPECT_EQ(n.szam("f0430ea"), Decimal(300));
    // December with sick-pay days: the "T" days are not insured for the minimum and are added.
    Bemenet08 d = bemenet(12);
    d.alkalm.alkmin = "46";
    for (int h = 1; h <= 12; ++h) {
        std::string j(size_t(Date::days_in_month(2008, h)), 'X');
        if (h == 3) j.replace(0, 10, 10, 'T');
        d.evi_berek.push_back({h, j, Decimal(60000), Decimal(0), Decimal(0)});
    }
    Mezok08 s;
    const Kimenet08 ki = kitolt0808(s, d);
    // Insured 356 days; minimum 11 × 69000 + round(69000 / 30 × 21) = 807300; pay 720000:
    // 356 × 720000 / 807300 = 317.5 → 318, and 10 sick-pay days: 328 ("46" not excluded in 2008).
    EXPECT_EQ(s.szam("f0544ba"), Decimal(328));
    ASSERT_FALSE(ki.uzenetek.empty());
    EXPECT_EQ(ki.uzenetek[0].szoveg, "Kiss Anna arányos szolgálati idő: 328 nap");
    // The casual-work heading only for "96"; the heading of 0808-10 kept with an amount.
    Bemenet08 c = bemenet(2);
    c.alkalm.nyugdijkod = "1";
    Mezok08 a;
    a.set("f15952", "xx");
    a.set("f15449", "2");
    a.set("f0587ca", Decimal(5));
    (void)kitolt0808(a, c);
    EXPECT_EQ(a.szoveg("f15952"), "xx");
    EXPECT_EQ(a.szoveg("f15449"), "2");
    c.alkalm.alkmin = "96";
    a.set("f0587ca", Decimal(0));
    (void)kitolt0808(a, c);
    EXPECT_EQ(a.szoveg("f15951"), "1");
    EXPECT_EQ(a.szoveg("f15952"), "96");
    EXPECT_EQ(a.szoveg("f15449"), "");
    EXPECT_EQ(a.szoveg("f15812"), "") << "no occupation code: the header of 0808-09 too";
}

TEST(Szabaly0808, DividendTaxesAndRow439) {
    Szabaly08 sz = bemenet(1).sz;
    Mezok08 m;
    m.set("f0431ba", Decimal(1002));
    EXPECT_TRUE(valtozott0808(m, "f0431ba", sz));
    EXPECT_EQ(m.szam("f0431da"), Decimal(251));
    m.set("f0432ba", Decimal(1000));
    EXPECT_TRUE(valtozott0808(m, "F0432BA", sz));
    EXPECT_EQ(m.szam("f0432da"), Decimal(350));
    EXPECT_EQ(m.szam("f0439da"), Decimal(601));
    EXPECT_EQ(m.szam("f0439ba"), Decimal(2002));
    m.set("f0424ba", Decimal(9));  // no row 424 in 2008
    m.set("f0428ea", Decimal(4));
    EXPECT_TRUE(elhagyta0808(m, "f0428ea", sz));
    EXPECT_EQ(m.szam("f0439ba"), Decimal(2002));
    EXPECT_EQ(m.szam("f0439ea"), Decimal(4));
    EXPECT_FALSE(valtozott0808(m, "f0424ba", sz));
}

TEST(Fajl0808, TheHeaderKeepsTheAmpersandAndTheZeroRule) {
    auto r = [](const char* nev, const char* abev) {
        Mezo m;
        m.bevtip = "0808M2";
        m.field_name = nev;
        m.field_type = 'N';
        m.oldal = "8";
        m.abev = abev;
        return m;
    };
    const std::vector<Mezo> sorok = {r("f0645ca", "13736[1]"), r("f0646ca", "B1")};
    Mezok08 m;
    m.set("f0635ca", Decimal(100000));
    m.set("f0644ca", Decimal(14000));
    m.set("f15798", "13");
    m.set("f0645ca", Decimal(0));
    m.set("f0646ca", Decimal(0));
    const Egyedi08 a{"Alfa & Béta Kft.", "Kiss Anna", "8123456789", 2};
    EXPECT_EQ((*egyedi08(ev0808(), sorok, m, a)).szovegkent(),
              "$ny_azon=0808M\r\n$sorok_száma=335\r\n$d_lapok_száma=6\r\n$d_lap1=0808-09,1\r\n$d_lap2=0808-10,1\r\n"
              "$d_lap3=0808-11,1\r\n$d_lap4=0808-12,1\r\n$d_lap5=0808-13,1\r\n$d_lap6=0808-14,1\r\n"
              "$info=Alfa & Béta Kft. - Kiss Anna(8123456789) - február\r\n13736[1]=0\r\nB1=\r\n");
    for (const char* kod : {"11", ""}) {
        m.set("f15798", kod);
        EXPECT_NE((*egyedi08(ev0808(), sorok, m, a)).szovegkent().find("13736[1]=\r\n"), std::string::npos) << kod;
    }
    m.set("f15798", "14");
    m.set("f0635ca", Decimal(0));
    EXPECT_NE((*egyedi08(ev0808(), sorok, m, a)).szovegkent().find("13736[1]=\r\n"), std::string::npos);
    EXPECT_EQ(egyedi08_nev(ev0808(), "ABC", a), "ABC_0808m_Kiss Anna(8123456789)_február");
    // The bytes in code page 1250: "á" of the header and "é" of the name one byte each.
    auto b = (*egyedi08(ev0808(), sorok, m, a)).bajtok();
    ASSERT_TRUE(b.ok());
    EXPECT_NE(b->find("$sorok_sz\xe1ma=335\r\n"), std::string::npos);
    EXPECT_NE(b->find("Alfa & B\xe9ta Kft."), std::string::npos);
}

TEST(Fajl0808, TheFiguresOf2008FromTheShippedRules) {
    Konyv08 k(ev0808());
    const Szabaly08 sz = k.sz();
    EXPECT_EQ(sz.minimalber, Decimal(69000));
    EXPECT_EQ(sz.osztalek431, Decimal(25));
    EXPECT_EQ(sz.osztalek432, Decimal(35));
    EXPECT_EQ(sz.eho_teljes, Decimal(36));
}

}  // namespace
