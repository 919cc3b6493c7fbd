/*
 * Tests the VAT summaries in two ways: on entries built in memory and on tables opened through a
 * fixture. The first three tests feed Bejegyzes values to a calculator with hozzaad, then compare
 * its rows by fixed index, so the row order set by kulcsok matters throughout. IdoszakSzamolo and
 * RegiSzamolo are closed with lezar before their rows are read, while EvesSzamolo is read straight
 * after adding. The fixture tests book entries with tetel, open a summary with nyit, let it
 * compute and walk its munka table.
 */
#include "vat/osszesito.h"

#include <gtest/gtest.h>

#include "cashbook/tests/konyvfixture.h"

namespace vexo::vat {
namespace {

using namespace cashbook::testing;

// Codes 4 and 5 share the rate 0 but not the treatment: 4 gets no row, 5 does. The row order is
// therefore 25 %, 0 %, 27 %, and the indexes in the tests below rest on it.
std::vector<Kulcs> kulcsok() {
    return {{1, "25%", Decimal(25)}, {4, "mentes", Decimal(0)}, {5, "0%", Decimal(0)}, {11, "27%", Decimal(27)}};
}

Bejegyzes bej(bool bevet, Date afaesed, std::vector<cashbook::Sor> sorok) {
    Bejegyzes b;
    b.bevet = bevet;
    b.afaesed = afaesed;
    for (size_t i = 0; i < sorok.size(); ++i) b.sorok[i] = sorok[i];
    return b;
}

TEST(IdoszakiOsszesito, BoundsLinesCodesAndHiddenRows) {
    IdoszakSzamolo sz(kulcsok());
    // Indexes from here on: 0 is 25 %, 1 is 0 %, 2 is 27 % and 3 is the total.
    ASSERT_EQ(sz.sorok().size(), 4u) << "no row for code 4, a total row";
    EXPECT_EQ(sz.sorok().back().afanev, "ÖSSZESEN");
    Date tol = nap(2014, 1, 1), ig = nap(2014, 3, 31);
    sz.hozzaad(bej(true, tol, {sor("1100", 1, 1000, 270, 11)}), tol, ig);          // on the first bound
    sz.hozzaad(bej(false, ig, {sor("5100", 5, 400, 108, 11)}), tol, ig);           // on the last bound
    sz.hozzaad(bej(true, nap(2014, 4, 1), {sor("1100", 1, 9999, 99, 11)}), tol, ig);  // outside
    sz.hozzaad(bej(true, Date(), {sor("1100", 1, 7777, 77, 11)}), tol, ig);        // no due date
    // Line 1 without a code counts; lines 2-6 without one do not; code 4 and unknown codes never.
    sz.hozzaad(bej(true, tol, {sor("", 1, 100, 25, 1), sor("", 1, 5000, 1250, 1), sor("1100", 1, 300, 0, 4),
                              sor("1100", 1, 300, 60, 12)}),
               tol, ig);
    // A 0 % row whose amounts cancel is hidden.
    sz.hozzaad(bej(true, tol, {sor("1100", 1, 100, 0, 5)}), tol, ig);
    sz.hozzaad(bej(true, tol, {sor("1100", 1, -100, 0, 5)}), tol, ig);
    sz.lezar();
    const auto& s = sz.sorok();
    EXPECT_EQ(s[0].bealap, Decimal(100));
    EXPECT_EQ(s[0].beafa, Decimal(25));
    EXPECT_EQ(s[2].bealap, Decimal(1000));
    EXPECT_EQ(s[2].beafa, Decimal(270));
    EXPECT_EQ(s[2].vialap, Decimal(400));
    EXPECT_EQ(s[2].viafa, Decimal(108));
    // VAT of income less VAT of expense: 270 - 108 = 162. The 99 and 77 of the entries outside the
    // period would show up here.
    EXPECT_EQ(s[2].afaegyen, Decimal(162));
    EXPECT_FALSE(s[1].latszik());
    EXPECT_EQ(s[3].afaegyen, Decimal(162 + 25));
    // The one unknown is code 12. Code 4 is left out too, but as a known code it does not raise
    // the count.
    EXPECT_EQ(sz.ismeretlen(), 1);

    // Both bounds empty: only the entries without a due date.
    sz.nullaz();
    // nullaz must have emptied the sums first. The dated entry that follows would turn 7777 into
    // 7778 if empty bounds meant no limit.
    sz.hozzaad(bej(true, Date(), {sor("1100", 1, 7777, 77, 11)}), Date(), Date());
    sz.hozzaad(bej(true, tol, {sor("1100", 1, 1, 1, 11)}), Date(), Date());
    sz.lezar();
    EXPECT_EQ(sz.sorok()[2].bealap, Decimal(7777));
}

TEST(EvesOsszesito, BlocksBalanceAndSelection) {
    EvesSzamolo sz(kulcsok(), 2014);
    auto& s = sz.sorok();
    // Three blocks of nine rows: a heading, a base and a VAT row for each of the three rates, then
    // two totals. Row r of block b (from 0) is thus s[9 * b + r].
    ASSERT_EQ(s.size(), 3u * (2 * 3 + 3));
    EXPECT_EQ(s[0].afanev, "FIZETENDŐ ÁFA");
    EXPECT_EQ(s[1].afanev, "25% alap");
    EXPECT_EQ(s[2].afanev, "25% ÁFA");
    EXPECT_EQ(s[7].afanev, "ÖSSZESEN ALAP");
    // The second line has an empty first argument and still counts here, unlike in IdoszakSzamolo.
    // The February base total is 1000 + 50 = 1050, without the 9 of code 4.
    sz.hozzaad(bej(true, nap(2014, 2, 3), {sor("1100", 1, 1000, 270, 11), sor("", 1, 50, 0, 5), sor("", 1, 9, 9, 4)}));
    sz.hozzaad(bej(false, nap(2014, 2, 20), {sor("5100", 5, 1000, 270, 11)}));
    sz.hozzaad(bej(true, nap(2013, 12, 31), {sor("1100", 1, 5, 5, 11)}));  // another year
    // Block 1, 27 %: base row 5, VAT row 6; February is month index 1.
    EXPECT_EQ(s[5].ho[1], Decimal(1000));
    EXPECT_EQ(s[6].ho[1], Decimal(270));
    EXPECT_EQ(s[5].ossz, Decimal(1000));
    EXPECT_EQ(s[7].ho[1], Decimal(1050)) << "block total of the bases";
    // Block 2 and the balance, where equal amounts cancel.
    EXPECT_EQ(s[9 + 5].ho[1], Decimal(1000));
    EXPECT_EQ(s[18 + 5].ho[1], Decimal(0));
    EXPECT_EQ(s[18 + 3].ho[1], Decimal(50)) << "the 0 % base in the balance";
    // Year total of the balance bases: (1000 + 50) - 1000 = 50.
    EXPECT_EQ(s[18 + 7].ossz, Decimal(50));

    // The flags choose base rows, VAT rows and empty rows, in that order. The result holds one
    // flag per row, and the call also writes sorszam into the rows of s, so s is changed by it.
    auto l = eves_szukit(s, true, true, false);
    EXPECT_TRUE(l[0]);
    EXPECT_FALSE(l[1]) << "25 % base is empty";
    EXPECT_TRUE(l[3]);                   // 0 % base
    EXPECT_FALSE(l[4]);                  // 0 % VAT is 0
    EXPECT_TRUE(l[5] && l[6]);
    EXPECT_EQ(s[3].sorszam, 1);
    // Numbers go to the rates that stay visible: 25 % is hidden and takes none, so 0 % gets 1 and
    // 27 % gets 2.
    EXPECT_EQ(s[5].sorszam, 2);
    EXPECT_EQ(s[6].sorszam, 2) << "base and VAT of one rate share a shade";
    EXPECT_TRUE(l[9]) << "headings always show";
    l = eves_szukit(s, false, true, true);
    EXPECT_FALSE(l[1]);
    // The 25 % VAT row is empty but shows, as the last flag now lets empty rows through.
    EXPECT_TRUE(l[2]);
    EXPECT_FALSE(l[7]) << "the base total is a base row";
}

TEST(RegiOsszesito, LinesXRuleAndCodesByLayout) {
    Bejegyzes x = bej(true, nap(2004, 5, 1), {sor("X100", 1, 100, 25, 1), sor("1100", 1, 200, 50, 1), sor("1100", 1, 40, 0, 4)});
    Bejegyzes harom = bej(true, nap(2004, 5, 2), {sor("1100", 1, 300, 15, 3), sor("1100", 1, 10, 1, 3), sor("1100", 1, 7, 1, 3)});
    Bejegyzes kiadas = bej(false, nap(2004, 5, 3), {sor("5100", 5, 80, 20, 1)});
    {
        RegiSzamolo sz(RegiFajta::Afaeve04, 2004);
        for (auto* b : {&x, &harom, &kiadas}) sz.hozzaad(*b);
        sz.lezar();
        const auto& r = sz.sorok();
        // Rows come in blocks of 13, twelve months and a total, so index 4 is May. The expense
        // block starts at 13 and the balance at 26.
        EXPECT_EQ(r[4].n[1], Decimal(200)) << "line 1 of an X entry left out, line 2 counted";
        EXPECT_EQ(r[4].n[4], Decimal(40)) << "code 4 counted into n4";
        EXPECT_EQ(r[4].n[3], Decimal(317));
        EXPECT_EQ(r[4].a[3], Decimal(17));
        EXPECT_EQ(r[4].alap, Decimal(517)) << "n4 in no row total";
        EXPECT_EQ(r[13 + 4].n[1], Decimal(80));
        // May balance of code 1: 200 income - 80 expense = 120.
        EXPECT_EQ(r[26 + 4].n[1], Decimal(120));
        EXPECT_EQ(r[38].n[1], r[12].n[1] - r[25].n[1]);
        EXPECT_EQ(r[12].afa, Decimal(50 + 17));
    }
    {
        RegiSzamolo sz(RegiFajta::Afaeves, 2004);
        for (auto* b : {&x, &harom, &kiadas}) sz.hozzaad(*b);
        sz.lezar();
        const auto& r = sz.sorok();
        EXPECT_EQ(r[4].n[1], Decimal(0)) << "an X entry counts not at all";
        EXPECT_EQ(r[4].n[3], Decimal(310)) << "lines 3-6 are never counted";
        EXPECT_EQ(r[4].a[3], Decimal(0)) << "code 3 adds its net only";
        EXPECT_EQ(r[4].alap, Decimal(310));
    }
}

class OsszesitoKonyv : public Konyvek {};

TEST_F(OsszesitoKonyv, TheYearsRateTableFrom2021CountsItsOwnCodes) {
    // From 2021 the rows come from afak21.dbf, the table the entry forms book from: a code that
    // only it has is counted.
    {
        // The inner block ends the cursor's life before the summary is opened on the extended
        // table.
        auto a = must(table::Cursor::open("afak21.dbf"));
        must(a.append({{"afakod", Value(Decimal(12))}, {"afanev", Value("13%")}, {"afaszaz", Value(Decimal(13))}}));
    }
    // The year is set before the bookings and before g.hova and g.hovas are handed to nyit.
    g.set_year(2021);
    tetel(nap(2021, 6, 1), true, "P", {sor("1100", 1, 1000, 130, 12)});
    tetel(nap(2021, 6, 2), false, "P", {sor("5100", 5, 100, 27, 11)});
    auto a = must(Afaoido::nyit(g.hova, g.hovas, dir, 2021));
    EXPECT_EQ(a.elso(), nap(2021, 6, 1));
    EXPECT_EQ(a.utolso(), nap(2021, 6, 2));
    must(a.futtat(nap(2021, 1, 1), nap(2021, 12, 31)));
    bool talalt = false;
    int lathato = 0;
    for (must(a.munka().go_top()); !a.munka().eof(); must(a.munka().skip())) {
        ++lathato;
        if (*must(a.munka().get("afakod")).as_decimal().to_int64() == 12) {
            talalt = true;
            EXPECT_EQ(must(a.munka().get("bealap")).as_decimal(), Decimal(1000));
        }
    }
    EXPECT_TRUE(talalt);
    EXPECT_EQ(lathato, 3) << "13 %, 27 % and the total";
    EXPECT_EQ(a.szamolo().ismeretlen(), 0);

    auto e = must(Afaeves2::nyit(g.hova, g.hovas, dir, 2021));
    must(e.feltolt());
    bool van = false;
    for (const auto& s : e.sorok())
        if (s.afakod == 12 && s.tipus == 1 && s.alap) van = s.ho[5] == Decimal(1000);
    EXPECT_TRUE(van);
    must(e.szukit(true, true, false));
    e.nyomtatashoz(true);
    int n = 0;
    for (must(e.munka().go_top()); !e.munka().eof(); must(e.munka().skip())) {
        EXPECT_GT(*must(e.munka().get("tipus")).as_decimal().to_int64(), 0) << "no headings in print";
        ++n;
    }
    // Without this check an empty table would pass, since the loop body would never run.
    EXPECT_GT(n, 0);
}

TEST_F(OsszesitoKonyv, EarlierLayoutsComputeOnAPrivateCopy) {
    tetel(nap(2014, 3, 1), true, "P", {sor("1100", 1, 1000, 250, 1)});
    auto a = must(AfaevesRegi::nyit(RegiFajta::Afaeve04, g.hova, g.hovas, dir, 2014));
    must(a.szamol());
    int n = 0;
    for (must(a.munka().go_top()); !a.munka().eof(); must(a.munka().skip())) ++n;
    EXPECT_EQ(n, 13) << "block 1 shown";
    // Records count from 1, so record 3 is March, the month of the entry.
    must(a.munka().go_to(3));
    EXPECT_EQ(must(a.munka().get("n1")).as_decimal(), Decimal(1000));
    // The shipped table keeps its zeros.
    auto s = must(table::Cursor::open("afaeve04.dbf", table::OpenMode::ReadOnly));
    must(s.go_to(3));
    EXPECT_EQ(must(s.get("n1")).as_decimal(), Decimal(0));
    // 39 records are three blocks of 13, though the working table above shows 13.
    EXPECT_EQ(s.record_count(), 39u);
}

}  // namespace
}  // namespace vexo::vat
