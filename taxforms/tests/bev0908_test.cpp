// The monthly declaration of 2009: its sheet rules and fill over plain values, worked by hand,
// and the headers, zero rules and employer's sheet of its import files.
#include <gtest/gtest.h>

#include "platform/core/codepage.h"
#include "shell/helpers.h"
#include "shell/impfajl.h"
#include "taxforms/bev0908.h"
#include "taxforms/bev08export.h"

using namespace vexo;
using namespace vexo::taxforms;

namespace {

Date Y(int y, int m, int d) { return *Date::from_ymd(y, m, d); }

Bemenet08 bemenet(int ho) {
    Bemenet08 be;
    be.ev = 2009;
    be.ho = ho;
    be.alkalm.nev = "Kiss Anna";
    be.alkalm.hetiora = Decimal(40);
    be.alkalm.mnykod = "0000";
    be.ber.ho = ho;
    be.ber.jelenlet = std::string(size_t(Date::days_in_month(2009, ho)), 'X');
    be.sz.minimalber = Decimal(71500);
    be.sz.minoszto = Decimal(30);
    be.sz.eho_ora_min = Decimal(20);
    be.sz.eho_ora_max = Decimal(40);
    be.sz.eho_teljes = Decimal(36);
    be.sz.eho_napok = Decimal(30);
    be.ehonap = Decimal(1950);
    return be;
}

std::vector<std::string> honapjelek_of(const Mezok08& m) {
    std::vector<std::string> v;
    for (int h = 1; h <= 12; ++h) v.push_back(m.szoveg(honapjel(h)));
    return v;
}

TEST(Szabaly0908, TaxBaseTotalsAndTheMonthMarks) {
    Mezok08 m;
    m.set("f0381da", Decimal(100000));
    m.set("f0384da", Decimal(5000));
    m.set("f0385da", Decimal(7000));
    m.set("f0389ba", Decimal(300));
    m.set("f0407ba", Decimal(200));
    m.set("f0413aa", Decimal(40));
    m.set("f0413da", Decimal(50));
    m.set("f0459aa", "");
    m.set(honapjel(1), "X");
    atnvjar0908(m, 4);
    EXPECT_EQ(m.szam("f0408da"), Decimal(500));
    EXPECT_EQ(m.szam("f0415da"), Decimal(100000 + 5000 + 7000 + 500 + 50));
    EXPECT_EQ(m.szam("f0416da"), Decimal(105040));
    EXPECT_EQ(m.szoveg("f0459aa"), "1");
    EXPECT_EQ(honapjelek_of(m), (std::vector<std::string>{"", "", "", "X", "", "", "", "", "", "", "", ""}));
    // Row 416 not above 0: the marks emptied, row 459 as it was.
    Mezok08 n;
    n.set("f0459aa", "2");
    n.set(honapjel(4), "X");
    n.set("f0385da", Decimal(7000));
    adojovszam0908(n, 4);
    EXPECT_EQ(n.szoveg("f0459aa"), "2");
    EXPECT_EQ(honapjelek_of(n), std::vector<std::string>(12, ""));
}

TEST(Szabaly0908, SeparatelyTaxedAndSpecialTaxTotals) {
    Mezok08 m;
    for (int r = 424; r <= 438; ++r)
        for (const char* o : {"ba", "ca", "da", "ea"}) m.set("f0" + std::to_string(r) + o, Decimal(1));
    kulonadoszam0908(m);
    EXPECT_EQ(m.szam("f0439ba"), Decimal(15));
    EXPECT_EQ(m.szam("f0439ca"), Decimal(5)) << "rows 429, 435-438";
    EXPECT_EQ(m.szam("f0439da"), Decimal(11));
    EXPECT_EQ(m.szam("f0439ea"), Decimal(11));
    m.set("f0419aa", Decimal(100));
    m.set("f0420aa", Decimal(20));
    m.set("f0421ba", Decimal(3));
    kulonadoossz0908(m);
    EXPECT_EQ(m.szam("f0422aa"), Decimal(120));
    EXPECT_EQ(m.szam("f0422ba"), Decimal(3));
}

// What a typed or left field recomputes.
TEST(Szabaly0908, TypedAndLeftFields) {
    struct Eset {
        const char* mezo;
        bool valtozott, elhagyta;
        const char* szamolt;  // the total that follows
    };
    const Eset esetek[] = {
        {"f0381da", true, false, "f0415da"}, {"F0414AA", true, false, "f0416da"}, {"f0395ba", false, true, "f0408da"},
        {"f0430ea", true, true, "f0439ea"},  {"f0420ba", true, false, "f0422ba"}, {"f0440da", false, false, ""},
        {"f0395ca", false, false, ""},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.mezo);
        Mezok08 m;
        m.set("ho", Decimal(5));
        m.set(shell::text::lower_ascii(e.mezo), Decimal(7));
        Mezok08 k = m;
        EXPECT_EQ(valtozott0908(m, e.mezo, {}), e.valtozott);
        EXPECT_EQ(elhagyta0908(k, e.mezo, {}), e.elhagyta);
        if (*e.szamolt) { EXPECT_EQ((e.valtozott ? m : k).szam(e.szamolt), Decimal(7)); }
    }
}

TEST(Kitolt0908, PeriodSpecialTaxAndDividendAdvance) {
    struct Eset {
        bool fn;
        int kiegfiz;
        const char* sor;
    };
    for (const Eset e : {Eset{true, 5, "f0421"}, Eset{false, 5, "f0420"}, Eset{false, 0, "f0419"}}) {
        SCOPED_TRACE(e.sor);
        Bemenet08 be = bemenet(2);
        be.alkalm.kulonadofn = e.fn;
        be.ber.kulonado = Decimal(400);
        be.ber.akulonado = Decimal(1000);
        be.ber.kiegfiz = Decimal(e.kiegfiz);
        Mezok08 m;
        (void)kitolt0908(m, be);
        EXPECT_EQ(m.datum("f016a"), Y(2009, 2, 1));
        EXPECT_EQ(m.datum("f017a"), Y(2009, 2, 28));
        EXPECT_EQ(m.szam("f0422aa"), Decimal(1000));
        EXPECT_EQ(m.szam("f0422ba"), Decimal(400));
        EXPECT_EQ(m.szam(std::string(e.sor) + "aa"), Decimal(1000));
        EXPECT_EQ(m.szam(std::string(e.sor) + "ba"), Decimal(400));
        for (const char* s : {"f0419", "f0420", "f0421"})
            if (std::string(s) != e.sor) { EXPECT_FALSE(m.van(std::string(s) + "ba")) << s; }
    }
    Bemenet08 be = bemenet(3);
    be.ber.ovoe = Decimal(300);
    Mezok08 m;
    m.set("f0431ea", Decimal(200));
    m.set("f0431da", Decimal(200));
    m.set("f0432da", Decimal(1000));
    const Kimenet08 ki = kitolt0908(m, be);
    EXPECT_EQ(m.szam("f0431ea"), Decimal(0));
    EXPECT_EQ(m.szam("f0432ea"), Decimal(900));
    ASSERT_EQ(ki.uzenetek.size(), 1u);
    EXPECT_EQ(ki.uzenetek[0].cim, "Osztalékelőleg");
}

TEST(Kitolt0908, SuspensionPeriodsFourteenRows) {
    Bemenet08 be = bemenet(5);
    be.kiesok = {{"21", Y(2009, 4, 15), Y(2009, 6, 10)}};
    Mezok08 m;
    (void)kitolt0908(m, be);
    EXPECT_EQ(m.szoveg("f0525aa"), "21");
    EXPECT_EQ(m.datum("f0525ba"), Y(2009, 5, 1));
    EXPECT_EQ(m.datum("f0525ca"), Y(2009, 5, 31));
    EXPECT_EQ(m.szoveg("f0526aa"), "");
    be.kiesok.clear();
    for (int i = 0; i < 15; ++i) be.kiesok.push_back({std::to_string(10 + i), Y(2009, 5, i + 1), Y(2009, 5, i + 1)});
    Mezok08 n;
    (void)kitolt0908(n, be);
    EXPECT_EQ(n.szoveg("f0538aa"), "23") << "the fourteenth";
    EXPECT_EQ(n.datum("f0538ba"), Y(2009, 5, 14));
    EXPECT_FALSE(n.van("f0539aa")) << "the fifteenth is not listed";
    be.kiesok.resize(2);
    Mezok08 k;
    k.set("f0530aa", "99");
    (void)kitolt0908(k, be);
    EXPECT_EQ(k.szoveg("f0526aa"), "11");
    for (int r = 527; r <= 538; ++r) {
        EXPECT_EQ(k.szoveg("f0" + std::to_string(r) + "aa"), "") << r;
        EXPECT_TRUE(k.datum("f0" + std::to_string(r) + "ca").is_empty()) << r;
    }
}

// The flat-rate health contribution of the relief rows: ehonap / 40 × hours held to 20..40 ×
// days (30 for a whole month), part time below 36 hours, into the rows of the cards held.
TEST(Kitolt0908, ReliefRowsByHalfYear) {
    struct Eset {
        int ho, hetiora;
        int napok;  // insured days of the month; 0 every day
        const char* mezo;
        int osszeg;
    };
    const Eset esetek[] = {
        {3, 40, 0, "f0632ca", 58500},   // a whole month, full time: ehonap × 30
        {3, 10, 0, "f0633ca", 29250},   // 10 hours count as 20, part time
        {3, 45, 0, "f0632ca", 58500},   // 45 count as 40
        {3, 35, 0, "f0633ca", 51188},   // 1950 / 40 × 35 × 30 = 51187.5
        {3, 36, 0, "f0632ca", 52650},   // 36 hours: full time
        {3, 0, 0, "f0633ca", 29250},    // no hours: 20, part time
        {2, 40, 20, "f0632ca", 39000},  // 20 insured days of 28
        {9, 40, 0, "f0882c", 58500},    // from July the new sheets
        {9, 20, 0, "f0883c", 29250},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(std::to_string(e.ho) + ". hó, " + std::to_string(e.hetiora) + " óra");
        Bemenet08 be = bemenet(e.ho);
        be.alkalm.hetiora = Decimal(e.hetiora);
        be.alkalm.startkar = true;
        if (e.napok) be.ber.jelenlet = std::string(size_t(e.napok), 'X') + std::string(size_t(28 - e.napok), 'K');
        (e.ho <= 6 ? be.ber.astart1 : be.ber.astart12) = Decimal(100000);
        Mezok08 m;
        m.set(e.ho <= 6 ? "f0636ca" : "f0886c", Decimal(5));
        m.set(e.ho <= 6 ? "f0638ca" : "f0888c", Decimal(6));
        (void)kitolt0908(m, be);
        EXPECT_EQ(m.szam(e.mezo), Decimal(e.osszeg));
        EXPECT_EQ(m.szam(e.ho <= 6 ? "f0635ca" : "f0885c"), Decimal(11));
        EXPECT_FALSE(m.van(e.ho <= 6 ? "f0647ca" : "f0902c")) << "no START PLUSZ card";
    }
    // Two cards: the same amount in both rows; the job seeker's row and its total; the reason code.
    Bemenet08 be = bemenet(4);
    be.alkalm.startkar = be.alkalm.startkarp = true;
    be.alkalm.nyugdijkod = "1";
    be.ber.astart0 = Decimal(1);
    be.ber.tmkedva = Decimal(80000);
    Mezok08 m;
    m.set("f0692ca", Decimal(2));
    m.set("f0694ca", Decimal(3));
    m.set("f0566ca", Decimal(700));
    m.set("f0567ca", Decimal(0));
    (void)kitolt0908(m, be);
    EXPECT_EQ(m.szam("f0632ca"), Decimal(58500));
    EXPECT_EQ(m.szam("f0647ca"), Decimal(58500));
    EXPECT_FALSE(m.van("f0662ca"));
    EXPECT_EQ(m.szam("f0697ca"), Decimal(58500));
    EXPECT_EQ(m.szam("f0691ca"), Decimal(5));
    EXPECT_EQ(m.szoveg("f0567aa"), "2") << "a pensioner";
    // Without the year's settings the rows stay as the dictionary gave them, and the fill says so.
    be.ehonap.reset();
    be.alkalm.nyugdijkod = "0";
    Mezok08 n;
    n.set("f0632ca", Decimal(9));
    n.set("f0819c", Decimal(1));
    const Kimenet08 ki = kitolt0908(n, be);
    EXPECT_EQ(n.szam("f0632ca"), Decimal(9));
    ASSERT_EQ(ki.uzenetek.size(), 1u);
    EXPECT_NE(ki.uzenetek[0].szoveg.find("2009. évi bérszámfejtési beállítások"), std::string::npos);
    EXPECT_EQ(n.szoveg("f0567aa"), "") << "row 566 empty: no reason";
    be.ho = 8;
    be.ber.jelenlet = std::string(31, 'X');
    be.ehonap = Decimal(1950);
    Mezok08 j;
    j.set("f0819c", Decimal(1));
    (void)kitolt0908(j, be);
    EXPECT_EQ(j.szoveg("f0821a"), "4");
    EXPECT_EQ(j.szam("f0957c"), Decimal(58500));
}

// The casual-work booklet: one row a day with a stamp, from row 720.
TEST(Kitolt0908, CasualWorkBooklet) {
    Bemenet08 be = bemenet(6);
    be.alkalm.mnykod = "1234";
    be.alkalm.nyugdijkod = "2";
    Egyszerusitett e;
    e.ossznap = 3;
    e.belyeg[2] = Decimal(500);
    e.belyeg[4] = Decimal(1000);
    e.belyeg[19] = Decimal(500);
    be.alkmv = e;
    Mezok08 m;
    m.set("f0723aa", "kept");
    (void)kitolt0908(m, be);
    EXPECT_EQ(m.szoveg("f020a"), "1234");
    EXPECT_EQ(m.szoveg("f15951"), "2");
    EXPECT_EQ(m.szoveg("f15952"), "96");
    EXPECT_EQ(m.szoveg("f0720aa"), "3");
    EXPECT_EQ(m.szoveg("f0721aa"), "5");
    EXPECT_EQ(m.szoveg("f0722aa"), "20");
    EXPECT_EQ(m.szam("f0721ba"), Decimal(1000));
    EXPECT_EQ(m.szoveg("f0722ca"), "X");
    EXPECT_EQ(m.szoveg("f0723aa"), "kept");
    be.alkmv->ossznap = 0;
    Mezok08 n;
    (void)kitolt0908(n, be);
    EXPECT_FALSE(n.van("f020a")) << "a month without days writes nothing";
}

// The proportional service time at 71500 a month, in December over the year's months.
TEST(Kitolt0908, ProportionalServiceTime) {
    Bemenet08 be = bemenet(12);
    for (int h = 1; h <= 12; ++h)
        be.evi_berek.push_back({h, std::string(size_t(Date::days_in_month(2009, h)), 'X'), Decimal(60000), Decimal(0), Decimal(0)});
    Mezok08 m;
    const Kimenet08 ki = kitolt0908(m, be);
    // 365 × 720000 / 858000 = 306.29 → 307 days.
    EXPECT_EQ(m.szam("f0544ba"), Decimal(307));
    ASSERT_EQ(ki.uzenetek.size(), 2u);
    EXPECT_EQ(ki.uzenetek[0].szoveg, "Kiss Anna arányos szolgálati idő: 307 nap");
    EXPECT_EQ(ki.uzenetek[1].szoveg, "Arányos szolgálati idő megállapítva, kérem, ellenőrizze!");
    // Pay reaching the minimum: none, and no message; a student: emptied.
    for (auto& h : be.evi_berek) h.anyugjar = Decimal(71500);
    Mezok08 n;
    n.set("f0544ba", Decimal(5));
    EXPECT_TRUE(kitolt0908(n, be).uzenetek.empty());
    EXPECT_EQ(n.szam("f0544ba"), Decimal(0));
    be.alkalm.alkmin = "46";
    Mezok08 d;
    d.set("f0544ba", Decimal(5));
    (void)kitolt0908(d, be);
    EXPECT_EQ(d.szam("f0544ba"), Decimal(0));
}

// The headers of the half-year's contribution sheets emptied when their amounts are 0, and with
// no occupation code the header of 0908-09 too.
TEST(Kitolt0908, EmptyContributionSheetsLoseTheirHeaders) {
    struct Eset {
        int ho;
        const char* osszeg;  // an amount of the sheet, or none
        const char* feor;
        bool fejlec, lap09;
    };
    const Eset esetek[] = {
        {3, nullptr, "", true, true},      {3, nullptr, "4112", true, false}, {3, "f0587ca", "", false, false},
        {9, nullptr, "", true, true},      {9, "f0847c", "", false, false},   {9, "f0586ca", "", true, true},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(std::to_string(e.ho) + (e.osszeg ? e.osszeg : "") + e.feor);
        Bemenet08 be = bemenet(e.ho);
        be.alkalm.feor = e.feor;
        Mezok08 m;
        for (const char* f : {"f15449", "f19538", "f19568", "f15810", "f0523aa"}) m.set(f, "1");
        for (const char* f : {"f15453", "f19536", "f15250", "f0541ca"}) m.set(f, Y(2009, 1, 1));
        if (e.osszeg) m.set(e.osszeg, Decimal(10));
        (void)kitolt0908(m, be);
        const bool elso = e.ho <= 6;
        EXPECT_EQ(m.szoveg(elso ? "f15449" : "f19538").empty(), e.fejlec);
        EXPECT_EQ(m.datum(elso ? "f15453" : "f19536").is_empty(), e.fejlec);
        EXPECT_EQ(m.szoveg(elso ? "f19568" : "f15449"), "1") << "the other half-year's header is left";
        EXPECT_EQ(m.szoveg("f15810").empty(), e.lap09);
        EXPECT_EQ(m.datum("f0541ca").is_empty(), e.lap09);
    }
}

// ---- the files ---------------------------------------------------------------------------------------

std::vector<Mezo> sorok() {
    auto r = [](const char* tip, const char* nev, char t, const char* oldal, const char* abev) {
        Mezo m;
        m.bevtip = tip;
        m.field_name = nev;
        m.field_type = t;
        m.oldal = oldal;
        m.abev = abev;
        return m;
    };
    return {r("0908M", "f004a", 'C', "1", "A1"),       r("0908M", "f0381da", 'N', "2", "A2"),
            r("0908M", "f0382da", 'N', "2", "A3"),     r("0908M", "f016a", 'D', "1", "A4"),
            r("0908M", "f017a", 'D', "1", "A5"),       r("0908M2", "f0671ca", 'N', "9", "16555[1]"),
            r("0908M3", "f0929b", 'N', "15", "17907[1]"), r("0908M3", "f0929a", 'C', "15", "A6")};
}

std::string szoveg_of(const shell::ImpFajl& f) { return f.szovegkent(); }

TEST(Fajl0908, TheSingleFileHeaderAndItsZeroRules) {
    Mezok08 m;
    m.set("f004a", " 8123456789 ");
    m.set("f0381da", Decimal::parse("1234.6").value());
    m.set("f0382da", Decimal(0));
    m.set("f016a", Y(2009, 3, 1));
    m.set("f017a", Date());
    m.set("f0661ca", Decimal(100000));
    m.set("f0670ca", Decimal(14000));
    m.set("f0671ca", Decimal(0));
    m.set("f0929b", Decimal(0));
    m.set("f0929a", "X");
    Egyedi08 a{"Alfa & Béta Kft.", "Kiss Anna", "8123456789", 3};
    const std::string f = szoveg_of((*egyedi08(ev0908(), sorok(), m, a)));
    EXPECT_EQ(f, "$ny_azon=0908M\r\n$sorok_száma=900\r\n$d_lapok_száma=13\r\n$d_lap1=0908-09,1\r\n"
                 "$d_lap2=0908-10,1\r\n$d_lap3=0908-10-01,1\r\n$d_lap4=0908-10-02,1\r\n$d_lap5=0908-11,1\r\n"
                 "$d_lap6=0908-12,1\r\n$d_lap7=0908-13-01,1\r\n$d_lap8=0908-13-02,1\r\n$d_lap9=0908-13-03,1\r\n"
                 "$d_lap10=0908-13-04,1\r\n$d_lap11=0908-14,1\r\n$d_lap12=0908-14-01,1\r\n$d_lap13=0908-15,1\r\n"
                 "$info=Alfa és Béta Kft. - Kiss Anna(8123456789) - március\r\n"
                 "A1=8123456789\r\nA2=1235\r\nA3=\r\nA4=20090301\r\nA5=\r\n16555[1]=0\r\n17907[1]=0\r\nA6=X\r\n");
    // 14.6 % rounds to 15: the zero is empty; without f0929a the other zero is empty too.
    m.set("f0670ca", Decimal(14600));
    m.set("f0929a", "");
    const std::string g = szoveg_of((*egyedi08(ev0908(), sorok(), m, a)));
    EXPECT_NE(g.find("16555[1]=\r\n"), std::string::npos) << g;
    EXPECT_NE(g.find("17907[1]=\r\n"), std::string::npos) << g;
}

TEST(Fajl0908, TheEmployersSheetOfJanuaryAndMarch) {
    Ceg08A c;
    c.nev = "Alfa & Béta Kft.";
    c.adoszam = "12345678-2-42";
    Honap08A h;
    h.ev = 2009;
    h.ho = 1;
    h.auto_van = true;
    h.auto_szja = Decimal(400);     // 0.4 thousand: "0"
    h.auto_eho = Decimal(2600);     // 3
    h.auto_madoijar = Decimal(1000);
    h.telber_madjossz = Decimal(1600);  // with the cars 2.6 → 3
    h.telber_madjossz2 = Decimal(5000);
    h.telber_szja = Decimal(2400);
    h.telber_tbebt2 = Decimal(700);
    const std::string jan = szoveg_of(lap08a(ev0908(), c, h));
    EXPECT_EQ(jan.rfind("$ny_azon=0908A\r\n$sorok_száma=60\r\n$d_lapok_száma=0\r\n"
                        "$info=Alfa és Béta Kft. - 0908A - január\r\n7559=12345678242\r\n",
                        0),
              0u)
        << jan;
    const std::string jan_vege = jan.substr(jan.find("7572="));
    EXPECT_EQ(jan_vege, "7572=20090101\r\n7573=20090131\r\n14544=0\r\n14554=3\r\n14550=3\r\n14543=2\r\n14551=\r\n"
                        "14552=\r\n14553=\r\n19813=1\r\n14539=2\r\n");
    h.ho = 3;
    h.auto_van = false;
    const std::string mar = szoveg_of(lap08a(ev0908(), c, h));
    EXPECT_EQ(mar.substr(mar.find("7572=")), "7572=20090301\r\n7573=20090331\r\n14550=2\r\n19812=5\r\n14543=2\r\n"
                                             "14551=\r\n14552=\r\n14553=\r\n19813=1\r\n14539=2\r\n");
    h.telber_szja = Decimal(0);
    const std::string nulla = szoveg_of(lap08a(ev0908(), c, h));
    EXPECT_EQ(nulla.find("14539"), std::string::npos) << "left out when it would be 0";
    h.ho = 1;
    EXPECT_NE(szoveg_of(lap08a(ev0908(), c, h)).find("14544=\r\n"), std::string::npos) << "no car: empty";
}

}  // namespace

namespace {

// f020a: the check takes the fund identifier the fill writes besides "X"; a click toggles only
// the empty box and "X", a fund identifier stays.
TEST(Ev0908, TheFundMarkTakesTheFillsIdentifier) {
    const Ellenorzes08* e = ev0908().ellenorzes("f020a");
    ASSERT_NE(e, nullptr);
    for (const char* jo : {"", "X", "1234", " 0101 "}) EXPECT_TRUE(elfogadott(*e, jo)) << jo;
    for (const char* rossz : {"x", "Y", "T"}) EXPECT_FALSE(elfogadott(*e, rossz)) << rossz;
    const Kapcsolo08* k = nullptr;
    for (const Kapcsolo08& x : ev0908().kapcsolok)
        if (x.mezo == "f020a") k = &x;
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(kattintas08(*k, ""), std::optional<std::string>("X"));
    EXPECT_EQ(kattintas08(*k, "X"), std::optional<std::string>(""));
    EXPECT_EQ(kattintas08(*k, "1234"), std::nullopt);
    // The other years' marks empty whatever they hold.
    EXPECT_EQ(kattintas08({"f018a", "1", "H"}, "Q"), std::optional<std::string>(""));
    // The checks of the main sheet.
    for (auto [mezo, ertek, jo] : {std::tuple{"f005a", "", false}, {"f005a", "2", true}, {"f019a", "X", false},
                                    {"f021a", "T", true}, {"f018a", "H", true}}) {
        const Ellenorzes08* c = ev0908().ellenorzes(mezo);
        ASSERT_NE(c, nullptr) << mezo;
        EXPECT_EQ(elfogadott(*c, ertek), jo) << mezo << " " << ertek;
    }
}

}  // namespace
