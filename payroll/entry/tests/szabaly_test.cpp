// The entry screens' rules as tables of cases: the list filter, the buttons of the selection
// refresh, the next month, the refusals and the deletion rule, and the year dispatch of every
// button from 2001 to 2020.

#include "payroll/entry/szabaly.h"

#include <gtest/gtest.h>

namespace vexo::payroll::entry {
namespace {

Date d(int y, int m, int day) { return *Date::from_ymd(y, m, day); }

Alkalmazott emp(Date belep = d(2010, 1, 1), Date kilep = {}, std::string alkmin = "10", int alkmvtip = 0,
                bool regitbj = false) {
    Alkalmazott a;
    a.sorsz = 1;
    a.nev = "Teszt Elek";
    a.torzsszam = "AB00123";
    a.alkmin = std::move(alkmin);
    a.belepdat = belep;
    a.kilepdat = kilep;
    a.alkmvtip = alkmvtip;
    a.regitbj = regitbj;
    return a;
}

std::vector<Honap> months(std::initializer_list<int> hos) {
    std::vector<Honap> v;
    for (int h : hos) v.push_back({h, h == 0 ? "Hozott bér" : "hónap"});
    return v;
}

TEST(ListFilter, CasualWorkersExitsAndStaffNumber) {
    const Date today = d(2014, 6, 30);
    struct Case {
        int year;
        Szuro s;
        Alkalmazott a;
        bool listed;
        const char* why;
    } cases[] = {
        {2014, {}, emp(), true, "ordinary employee"},
        {2012, {}, emp(d(2010, 1, 1), {}, "60"), false, "casual worker hidden from 2011"},
        {2012, {true}, emp(d(2010, 1, 1), {}, "60"), true, "casual worker shown when ticked"},
        {2014, {}, emp(d(2010, 1, 1), {}, "96"), false, "simplified employment hidden"},
        {2010, {}, emp(d(2010, 1, 1), {}, "60", 6), true, "2010 casual work stays listed"},
        {2010, {}, emp(d(2010, 1, 1), {}, "60", 1), false, "2010 other simplified hidden"},
        {2011, {}, emp(d(2010, 1, 1), {}, "60", 6), false, "2011 casual work hidden"},
        {2014, {}, emp(d(2010, 1, 1), today.add_days(-40)), true, "left 40 days ago: listed"},
        {2014, {}, emp(d(2010, 1, 1), today.add_days(-41)), false, "left 41 days ago: hidden"},
        {2014, {false, true}, emp(d(2010, 1, 1), today.add_days(-41)), true, "exits shown when ticked"},
        {2014, {false, false, "B01"}, emp(), false, "staff number lacks B01"},
        {2014, {false, false, " 001 "}, emp(), true, "staff number contains 001 (trimmed)"},
        {2014, {true, true, "B01"}, emp(), false, "the staff filter stays with both boxes ticked"},
        {2014, {true, true, "B00"}, emp(), true, "B00 within AB00123"},
    };
    for (const Case& c : cases) EXPECT_EQ(listazva(years::legkozelebbi(c.year), c.s, c.a, today), c.listed) << c.why;
}

TEST(SelectionRefresh, ButtonsMaxMonthAndNextMonth) {
    struct Case {
        Alkalmazott a;
        std::vector<Honap> h;
        bool szamf, mod, hoz;
        int maxho, next;
        const char* why;
    } cases[] = {
        {emp(d(2014, 3, 10)), {}, true, false, true, 0, 3, "entered in March, no month yet"},
        {emp(d(2012, 3, 10)), {}, true, false, true, 0, 1, "entered in an earlier year"},
        {emp(d(2014, 3, 10)), months({0}), true, true, false, 0, 3, "only month 0: entry month next"},
        {emp(), months({0, 1}), true, true, false, 1, 2, "month 0 and January"},
        {emp(), months({1, 2, 12}), false, true, false, 12, 13, "December stored"},
        {emp(d(2010, 1, 1), d(2014, 5, 20)), months({4, 5}), false, true, false, 5, 6, "left in May, May stored"},
        {emp(d(2010, 1, 1), d(2014, 5, 20)), months({4}), true, true, false, 4, 5, "left in May, April stored"},
        {emp(d(2010, 1, 1), d(2013, 5, 20)), {}, false, false, false, 0, 1, "left in an earlier year"},
    };
    for (const Case& c : cases) {
        const Allapot s = frissites(2014, false, c.a, c.h);
        EXPECT_EQ(s.szamfejtes, c.szamf) << c.why;
        EXPECT_EQ(s.modositas, c.mod) << c.why;
        EXPECT_EQ(s.torles, c.mod) << c.why;
        EXPECT_EQ(s.hozott, c.hoz) << c.why;
        EXPECT_TRUE(s.nyomtatvanyok) << c.why;
        EXPECT_EQ(s.maxho, c.maxho) << c.why;
        EXPECT_EQ(kovetkezo_honap(2014, c.a, c.h), c.next) << c.why;
    }
    const Allapot empty = frissites(2014, true, {}, {});
    EXPECT_FALSE(empty.szamfejtes || empty.modositas || empty.torles || empty.hozott || empty.nyomtatvanyok ||
                 empty.kieso);
}

TEST(Refusals, CasualWorkersAndTheLastMonth) {
    const Alkalmazott casual = emp(d(2010, 1, 1), {}, "60", 6);
    EXPECT_FALSE(szamfejtes_tiltas(years::legkozelebbi(2009), casual, 5));
    EXPECT_FALSE(szamfejtes_tiltas(years::legkozelebbi(2010), casual, 7));
    ASSERT_TRUE(szamfejtes_tiltas(years::legkozelebbi(2010), casual, 8));
    EXPECT_EQ(szamfejtes_tiltas(years::legkozelebbi(2010), casual, 8)->rfind("Augusztus 1-től", 0), 0u);
    EXPECT_FALSE(szamfejtes_tiltas(years::legkozelebbi(2010), emp(d(2010, 1, 1), {}, "60", 1), 9));
    ASSERT_TRUE(szamfejtes_tiltas(years::legkozelebbi(2012), emp(d(2010, 1, 1), {}, "60"), 1));
    EXPECT_EQ(szamfejtes_tiltas(years::legkozelebbi(2012), emp(d(2010, 1, 1), {}, "60"), 1)->rfind("Az alkalmi", 0), 0u);
    EXPECT_FALSE(szamfejtes_tiltas(years::legkozelebbi(2021), emp(d(2010, 1, 1), {}, "60"), 1));
    EXPECT_FALSE(szamfejtes_tiltas(years::legkozelebbi(2014), emp(), 12));

    // Rows 0, 1, 2 stored and row 1 selected: refused; rows 0 and 1, row 0 selected: allowed.
    EXPECT_TRUE(torles_tiltott(1, 2));
    EXPECT_TRUE(torles_tiltott(0, 2));
    EXPECT_FALSE(torles_tiltott(0, 1));
    EXPECT_FALSE(torles_tiltott(2, 2));
    EXPECT_FALSE(torles_tiltott(0, 0));

    EXPECT_TRUE(tavdij_torol(years::legkozelebbi(2014), 3, 18));
    EXPECT_FALSE(tavdij_torol(years::legkozelebbi(2014), 3, 24));
    EXPECT_FALSE(tavdij_torol(years::legkozelebbi(2013), 3, 18));
    EXPECT_FALSE(tavdij_torol(years::legkozelebbi(2014), 0, 18));
}

TEST(Dispatch, EveryYearsFormsFrom2001To2020) {
    struct Case {
        int year;
        const char* szamf;
        const char* hozott;
        const char* torzs;
    } cases[] = {
        {2000, "berb2001", "berbhoz", "alkalmbe"},     {2001, "berb2001", "berbhoz", "alkalmbe"},
        {2002, "berb2002", "berbhoz", "alkalmbe"},     {2003, "berb2002", "berbhoz", "alkalmbe"},
        {2004, "berb2004", "berbhoz04", "alkalmbe"},   {2005, "berb2004", "berbhoz04", "alkalmbe"},
        {2006, "berb2006", "berbhoz04", "alkalmbe"},   {2007, "berb2007", "berbhoz07", "alkalmbe07"},
        {2008, "berb2008", "berbhoz07", "alkalmbe07"}, {2009, "berb2009", "berbhoz07", "alkalmbe09"},
        {2010, "berb2010", "berbhoz10", "alkalmbe10"}, {2011, "berb2011", "berbhoz11", "alkalmbe11"},
        {2012, "berb2012", "berbhoz12", "alkalmbe12"}, {2013, "berb2013", "berbhoz13", "alkalmbe13"},
        {2014, "berb2014", "berbhoz14", "alkalmbe14"}, {2015, "berb2015", "berbhoz15", "alkalmbe15"},
        {2019, "berb2019", "berbhoz19", "alkalmbe19"}, {2020, "berb2020", "berbhoz20", "alkalmbe20"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(szamfejtes(years::legkozelebbi(c.year), emp(), 3), (Urlap{c.szamf, 1})) << c.year;
        EXPECT_EQ(hozott_ber(years::legkozelebbi(c.year)), (Urlap{c.hozott, 1})) << c.year;
        EXPECT_EQ(torzs_urlap(c.year), c.torzs) << c.year;
        // The last month opens to be changed, an earlier one to be viewed; month 0 only while alone.
        EXPECT_EQ(modositas(years::legkozelebbi(c.year), emp(), 3, 3), (Urlap{c.szamf, 2})) << c.year;
        EXPECT_EQ(modositas(years::legkozelebbi(c.year), emp(), 2, 3), (Urlap{c.szamf, 3})) << c.year;
        EXPECT_EQ(modositas(years::legkozelebbi(c.year), emp(), 0, 0), (Urlap{c.hozott, 2})) << c.year;
        EXPECT_EQ(modositas(years::legkozelebbi(c.year), emp(), 0, 1), (Urlap{c.hozott, 3})) << c.year;
    }
    EXPECT_EQ(&valtozat_of(2008), &berbev01());
    EXPECT_EQ(&valtozat_of(2009), &berbev09());
}

TEST(Dispatch, TheJanuary2010LeaversAndThe2020SecondHalf) {
    const Alkalmazott left5 = emp(d(2009, 1, 1), d(2010, 1, 5));
    const Alkalmazott left11 = emp(d(2009, 1, 1), d(2010, 1, 11));
    EXPECT_EQ(szamfejtes(years::legkozelebbi(2010), left5, 1).nev, "berb2010_1");
    EXPECT_EQ(modositas(years::legkozelebbi(2010), left5, 1, 1).nev, "berb2010_1");
    EXPECT_EQ(modositas(years::legkozelebbi(2010), left5, 1, 2), (Urlap{"berb2010_1", 3}));
    EXPECT_EQ(szamfejtes(years::legkozelebbi(2010), left11, 1).nev, "berb2010");
    EXPECT_EQ(szamfejtes(years::legkozelebbi(2010), emp(d(2009, 1, 1), d(2009, 12, 31)), 1).nev, "berb2010");

    EXPECT_EQ(szamfejtes(years::legkozelebbi(2020), emp(), 6).nev, "berb2020");
    EXPECT_EQ(szamfejtes(years::legkozelebbi(2020), emp(), 7).nev, "berb2020_2");
    EXPECT_EQ(szamfejtes(years::legkozelebbi(2020), emp(d(2010, 1, 1), {}, "10", 0, true), 7).nev, "berb2020");
    // F8 and a right click: every month and month 0 open to be changed in 2020, else as a click.
    EXPECT_EQ(modositas(years::legkozelebbi(2020), emp(), 3, 8, true), (Urlap{"berb2020", 2}));
    EXPECT_EQ(modositas(years::legkozelebbi(2020), emp(), 8, 9, true), (Urlap{"berb2020_2", 2}));
    EXPECT_EQ(modositas(years::legkozelebbi(2020), emp(), 0, 9, true), (Urlap{"berbhoz20", 2}));
    EXPECT_EQ(modositas(years::legkozelebbi(2020), emp(), 3, 8, false), (Urlap{"berb2020", 3}));
    EXPECT_EQ(modositas(years::legkozelebbi(2014), emp(), 3, 8, true), (Urlap{"berb2014", 3}));
}

TEST(DetailsPanel, SixLinesAndNoBirthNameAfterASearch) {
    Alkalmazott a = emp();
    a.lanynev = "Kiss Anna ";
    a.szulhely = "Pécs ";
    a.szulido = d(1980, 2, 3);
    a.anyjaneve = "Nagy Éva";
    a.adoazon = "8123456789";
    a.tajszam = "123456789";
    a.irszam = "7621";
    a.varos = "Pécs";
    a.cim = "Fő u. 1.";
    EXPECT_EQ(reszletek(a, false),
              "Szül.név: \tKiss Anna\nSzületett: \tPécs, 1980.02.03\nAnyja n.:\tNagy Éva\nAdóazon.: \t8123456789\n"
              "TAJ: \t\t123456789\nCím: \t\t7621 Pécs, Fő u. 1.");
    EXPECT_EQ(reszletek(a, true).rfind("Született:", 0), 0u);
}

}  // namespace
}  // namespace vexo::payroll::entry
