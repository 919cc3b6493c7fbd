// The monthly declaration of 2010: its fill and its sheet rules as pure functions over the
// declaration's values, the checks of its boxes, and its import files.
#include <gtest/gtest.h>

#include "taxforms/bev08export.h"
#include "taxforms/bev1008.h"
#include "taxforms/tests/bev08_evek.h"
#include "taxforms/tests/fixture.h"

namespace vexo::taxforms {
namespace {

using test::honapjelek;
using test::Y;

// The sheet-rule tests pass these 2010 figures to every call of valtozott1008 and elhagyta1008, so
// the rates they expect, such as 27 % in row 406, belong to this year. The fill tests take their
// data from alap below.
Szabaly08 figures() { return test::figures08(2010); }

// The default month is May, which falls in the April to July stretch where row 593 survives the
// fill. Tests that need casual work by stamps or the autumn rules pass their own month.
Bemenet08 alap(int ho = 5) { return test::alap08(2010, ho); }

// Builds the daily register of an employee paid 1000 with a stamp of 300 on each listed day. Days
// count from 1 while the arrays count from 0, so day 28 is stored at index 27 and a day 0 must not
// be passed. The total of days is the length of the list, so a day listed twice would be counted
// twice although it fills one element.
Egyszerusitett napok(std::initializer_list<int> dk) {
    Egyszerusitett a;
    a.ossznap = int(dk.size());
    for (int d : dk) a.jov[size_t(d - 1)] = Decimal(1000), a.belyeg[size_t(d - 1)] = Decimal(300);
    return a;
}

// ---- the fill -----------------------------------------------------------------------------------

TEST(Kitolt1008, TheChecksRefuseTheFill) {
    // One valid declaration is spoiled in a single field, so the refusal can come only from the
    // empty ovassz. The last line runs the untouched declaration through the same check and
    // expects no message, which shows that the shared test data passes by itself.
    Bemenet08 be = alap();
    be.alkalm.ovassz = "";
    auto u = ellenoriz1008(be);
    ASSERT_TRUE(u.has_value());
    EXPECT_EQ(u->cim, "Hibás adat");
    EXPECT_EQ(u->ikon, shell::Ikon::Figyelmeztetes);
    EXPECT_EQ(u->szoveg, "Az Alkalmazott törzs => Jogviszony alatt a 1008-as sor sorszáma nincs kitöltve, kérem, "
                         "ellenőrizze!\nA nyomtatvány nem tölthető fel!");
    EXPECT_FALSE(ellenoriz1008(alap()).has_value());
}

// The income row by `ovassz` and the totals of 1008-05: row 368 with a 10 % cost ratio; row 361
// in May marks May; the pupils' allowances stay out of the supplement; "362" writes nothing.
TEST(Kitolt1008, IncomeRowsTotalsAndMonthMarks) {
    // The number in a field name is not the row number on the sheet: row 361 is f0381, row 405 is
    // f0415 and row 428 is f0433. Check the pairing before adding a case. Each case lists the
    // fields it is about, and fields left out of the list are not looked at.
    struct Eset {
        const char* ovassz;
        // For row 368 a gross of 100 and a base of 90 give costs of 10, and 27 % of 90 is 24.3,
        // written as 24, so row 407 is 90 + 24 = 114. Row 363 expects its cost column with the
        // opposite sign, 200 - 300 = -100.
        long long brutto, alap;
        std::vector<std::pair<const char*, long long>> sorok;  // field, value
        const char* kod368;
        const char* jelek;
    } esetek[] = {
        {"368", 100, 90, {{"f0388ba", 100}, {"f0388ca", 10}, {"f0388da", 90}, {"f0415da", 90}, {"f04152da", 24},
                          {"f04153da", 114}, {"f0416da", 0}, {"f04162da", 0}}, "1", "............"},
        {"361", 0, 200, {{"f0381da", 200}, {"f0416da", 200}, {"f04162da", 254}}, "", "....X......."},
        {"374", 0, 500, {{"f0394ba", 500}, {"f0408da", 500}, {"f0415da", 500}, {"f04152da", 0}}, "", "............"},
        {"376", 0, 500, {{"f0396ba", 500}, {"f0408da", 500}, {"f04153da", 500}}, "", "............"},
        {"363", 300, 200, {{"f0383ba", 300}, {"f0383ca", -100}, {"f0383da", 200}, {"f0416da", 200}}, "", "....X......."},
        {"362", 0, 200, {{"f0381da", 0}, {"f0415da", 0}}, "", "............"},
    };
    for (const Eset& e : esetek) {
        // May is used for each case, so a mark can appear only as the fifth character of the
        // expected string. Rows 361 and 363 set it because they reach f0416da; row 368 leaves
        // f0416da at zero and therefore marks nothing.
        Bemenet08 be = alap(5);
        be.alkalm.ovassz = e.ovassz;
        be.alkalm.nyktgmod = 2;
        be.ber.bruttober = Decimal(e.brutto);
        be.ber.ovadoalap = Decimal(e.alap);
        Mezok08 m;
        kitolt1008(m, be);
        for (auto [f, v] : e.sorok) EXPECT_EQ(m.szam(f), Decimal(v)) << e.ovassz << " " << f;
        EXPECT_EQ(m.szoveg("f0388aa"), e.kod368) << e.ovassz;
        EXPECT_EQ(honapjelek(m), e.jelek) << e.ovassz;
        // Row 459 is derived from the marks: it holds "1" when at least one month is marked and
        // stays empty otherwise. The expected value is computed from the same string, so the two
        // cannot drift apart in the table.
        EXPECT_EQ(m.szoveg("f0459aa"), std::string(e.jelek).find('X') != std::string::npos ? "1" : "") << e.ovassz;
        EXPECT_EQ(m.datum("f016a"), Y(2010, 5, 1));
        EXPECT_EQ(m.datum("f017a"), Y(2010, 5, 31));
    }
}

// Leaving on 20 May, insured every employed day of January to May (140 days): the minimum is four
// months of 73 500 and 20/30 of one; at 49 % of the minimum a month 73.5 days round up to 74, at
// exactly half 75 stays.
TEST(Kitolt1008, ProportionalServiceTimeOfTheLeavingMonth) {
    // The minimum is 4 × 73500 + 73500 × 20/30 = 343000. Five months at 36015 make 180075, which
    // is 0.525 of it, and 140 × 0.525 = 73.5 days, rounded up to 74. At 36750 the result is
    // exactly 75 and must not be pushed to 76. At 73500 the earnings exceed the minimum and no
    // proportional time is due.
    struct Eset {
        long long havi;
        long long napok;
    } esetek[] = {{36015, 74}, {36750, 75}, {73500, 0}};
    for (const Eset& e : esetek) {
        Bemenet08 be = alap(5);
        be.alkalm.kilepdat = Y(2010, 5, 20);
        for (int h = 1; h <= 5; ++h) {
            // One letter stands for each day, so the May string must stop at 20, the day of
            // leaving. With all 31 letters the insured days would no longer add up to the 140 on
            // which the expected values rest.
            const int nap = h == 5 ? 20 : Date::days_in_month(2010, h);
            be.evi_berek.push_back({h, std::string(size_t(nap), 'M'), Decimal(e.havi), Decimal(e.havi), {}});
        }
        Mezok08 m;
        // The stale 9 proves that the fill writes the field even when nothing is due: in the last
        // case it has to become 0, not keep its old content.
        m.set("f0544ba", Decimal(9));
        auto ki = kitolt1008(m, be);
        EXPECT_EQ(m.szam("f0544ba"), Decimal(e.napok)) << e.havi;
        if (e.napok) {
            // The employee's own line comes first and the general closing line last. The test
            // fixes these two places and lets other notices stand between them.
            ASSERT_GE(ki.uzenetek.size(), 2u);
            EXPECT_EQ(ki.uzenetek[0].szoveg, "Kiss Anna arányos szolgálati idő: " + std::to_string(e.napok) + " nap");
            EXPECT_EQ(ki.uzenetek.back().szoveg, "Arányos szolgálati idő megállapítva, kérem, ellenőrizze!");
        }
    }
}

// Casual work by stamps to March (one row a day with a stamp), simplified employment by runs from
// April, the fund's marks and the tax-type code, and row 593.
TEST(Kitolt1008, CasualWorkAndSimplifiedEmployment) {
    {
        // February still uses the stamp rows. Days 1, 2 and 28 carry stamps and take consecutive
        // rows, so day 28 lands in f0722 and not in a row chosen by its date. Day 1 was added to
        // the array afterwards without raising ossznap, so the rows must come from the stamps and
        // not from that total. No run is written to f805.
        Bemenet08 be = alap(2);
        be.alkalm.mnykod = "1234";
        be.alkalm.nyugdijkod = "3";
        Egyszerusitett a = napok({2, 28});
        a.belyeg[0] = Decimal(500);  // a stamp without pay on the 1st counts too
        be.alkmv = a;
        Mezok08 m;
        m.set("f0593ca", Decimal(5000));
        m.set("f0593aa", "01");
        kitolt1008(m, be);
        EXPECT_EQ(m.szoveg("f0720aa"), "1");
        EXPECT_EQ(m.szam("f0720ba"), Decimal(500));
        EXPECT_EQ(m.szoveg("f0721aa"), "2");
        EXPECT_EQ(m.szoveg("f0722aa"), "28");
        EXPECT_EQ(m.szoveg("f0722ca"), "X") << "a fund member";
        EXPECT_EQ(m.szoveg("f15952"), "96");
        EXPECT_EQ(m.szoveg("f15951"), "3");
        EXPECT_EQ(m.szoveg("f020a"), "1234");
        EXPECT_EQ(m.szam("f0593ca"), Decimal(0)) << "row 593 only in April to July with a register";
        EXPECT_EQ(m.szoveg("f805b"), "");
    }
    {
        // A month of 31 casual-work days reaches the rows of the third table named like those of
        // the second: the day of row 788 is not the date of row 738, its mark not the end of row 738.
        Bemenet08 be = alap(3);
        // Row 720 takes day 1, so with a stamp on each of the 31 days, day 19 falls on f0738 and
        // day 31 on f0750. Using the day number as the amount makes a shifted row visible. The two
        // dates set beforehand share their names with fields of the third table, and without the
        // k0608m3 prefix the day and the mark would overwrite them.
        Egyszerusitett a;
        a.ossznap = 31;
        for (int d = 1; d <= 31; ++d) a.belyeg[size_t(d - 1)] = Decimal(d);
        be.alkmv = a;
        be.alkalm.mnykod = "1234";
        Mezok08 m;
        m.set("f0738aa", Y(2010, 3, 1));
        m.set("f0738ca", Y(2010, 3, 31));
        kitolt1008(m, be);
        EXPECT_EQ(m.szoveg("k0608m3.f0738aa"), "19");
        EXPECT_EQ(m.szoveg("k0608m3.f0738ca"), "X");
        EXPECT_EQ(m.szam("f0738ba"), Decimal(19));
        EXPECT_EQ(m.szoveg("f0750aa"), "31");
        EXPECT_EQ(m.datum("f0738aa"), Y(2010, 3, 1));
        EXPECT_EQ(m.datum("f0738ca"), Y(2010, 3, 31));
    }
    // The fund's mark and the tax-type code are decided separately. The mark follows the fund code
    // alone, "N" for "0000" and "I" for "1234", while the code also depends on the month: the same
    // fund member gets "249" in May and "239" in November.
    struct Eset {
        int ho;
        const char* mnykod;
        const char *f821c, *tag;
    } esetek[] = {{5, "0000", "239", "N"}, {5, "1234", "249", "I"}, {11, "1234", "239", "I"}};
    for (const Eset& e : esetek) {
        Bemenet08 be = alap(e.ho);
        be.alkalm.mnykod = e.mnykod;
        be.alkalm.alkmvtip = 1;
        // Days 3, 4 and 5 touch and form one run with 3000 of pay, while 10 and 31 stand alone and
        // begin and end on the same day. Row 821 adds up the runs: 5 × 1000 = 5000 of pay and 5 ×
        // 300 = 1500 of stamps.
        be.alkmv = napok({3, 4, 5, 10, 31});
        Mezok08 m;
        m.set("f0593ca", Decimal(5000));
        kitolt1008(m, be);
        EXPECT_EQ(m.szoveg("f821c"), e.f821c) << e.ho << e.mnykod;
        EXPECT_EQ(m.szoveg("f22433a"), e.tag);
        const std::string mm = e.ho < 10 ? "0" + std::to_string(e.ho) : std::to_string(e.ho);
        EXPECT_EQ(m.szoveg("f805b") + "-" + m.szoveg("f805c"), mm + "03-" + mm + "05");
        EXPECT_EQ(m.szoveg("f806b") + "-" + m.szoveg("f806c"), mm + "10-" + mm + "10");
        EXPECT_EQ(m.szoveg("f807b") + "-" + m.szoveg("f807c"), mm + "31-" + mm + "31");
        EXPECT_EQ(m.szam("f805d"), Decimal(3000));
        EXPECT_EQ(m.szam("f821d"), Decimal(5000));
        EXPECT_EQ(m.szam("f821e"), Decimal(1500));
        // The amount typed in row 593 survives in May but not in November, though both cases have
        // a register. The register alone is therefore not enough to keep it.
        EXPECT_EQ(m.szam("f0593ca"), Decimal(e.ho <= 7 ? 5000 : 0)) << e.ho;
    }
}

// Row 593 emptied after the headers: a sheet 1008-10-02 whose only amount it was keeps its
// header; the casual worker's notice and remark of April to July.
TEST(Kitolt1008, Row593AfterTheHeadersAndTheCasualWorker) {
    // This fixes the order of two steps in kitolt1008. If row 593 were emptied before the headers
    // are examined, sheet 1008-10-02 would look empty and f15802 would be cleared as well.
    Bemenet08 be = alap(9);
    Mezok08 m;
    m.set("f0593ca", Decimal(5000));
    m.set("f15802", "X");
    m.set("f15768", "X");
    kitolt1008(m, be);
    EXPECT_EQ(m.szam("f0593ca"), Decimal(0));
    EXPECT_EQ(m.szoveg("f15802"), "X") << "the header was looked at before";
    EXPECT_EQ(m.szoveg("f15768"), "") << "no contribution on 1008-10-01";

    be = alap(6);
    // The register is the same in both halves and only alkmvtip changes. With 6 the employee gets
    // the notice and the remark, loses the weekly hours and keeps the end date; with 3 there is no
    // notice and the end date is emptied. The second half uses fresh values, so nothing from the
    // first can leak into it.
    be.alkalm.alkmin = "60";
    be.alkalm.alkmvtip = 6;
    be.alkmv = napok({1});
    Mezok08 c;
    c.set("f0523aa", Decimal(20));
    c.set("f0441aa", Y(2010, 6, 30));
    auto ki = kitolt1008(c, be);
    ASSERT_FALSE(ki.uzenetek.empty());
    EXPECT_EQ(ki.uzenetek[0].cim, "1008M");
    EXPECT_NE(ki.uzenetek[0].szoveg.find("Alkalmi munkavállaló esetén"), std::string::npos);
    EXPECT_EQ(c.szoveg("f0548ca"), "Alkalmi munkavállaló esetében a heti munkaidő nem értelmezhető");
    EXPECT_EQ(c.szam("f0523aa"), Decimal(0));
    EXPECT_EQ(c.datum("f0441aa"), Y(2010, 6, 30)) << "casual work keeps the end of employment";
    be.alkalm.alkmvtip = 3;
    Mezok08 c3;
    c3.set("f0441aa", Y(2010, 6, 30));
    EXPECT_TRUE(kitolt1008(c3, be).uzenetek.empty());
    EXPECT_TRUE(c3.datum("f0441aa").is_empty());
}

// The January notice needs both a leaving date up to and including the 10th and a January
// declaration: leaving on the 11th is silent, and so is leaving on the 5th when February is
// declared. Quality 75 brings its own notice in 2010, while 96 is still accepted.
TEST(Kitolt1008, NoticesOfTheYear) {
    struct Eset {
        int ho;
        Date kilep;
        const char* alkmin;
        const char* resz;  // "" none
    } esetek[] = {
        {1, Y(2010, 1, 5), "20", "január 1. és január 10. között"},
        {1, Y(2010, 1, 10), "20", "január 1. és január 10. között"},
        {1, Y(2010, 1, 11), "20", ""},
        {2, Y(2010, 1, 5), "20", ""},
        {3, Date(), "75", "(75) 2010-ben nem használható, helyette a 41-es kódot"},
        {3, Date(), "96", ""},
    };
    for (const Eset& e : esetek) {
        Bemenet08 be = alap(e.ho);
        be.alkalm.kilepdat = e.kilep;
        be.alkalm.alkmin = e.alkmin;
        // Service time would add messages of its own, and the exact count of one below would then
        // fail for a reason that has nothing to do with these notices.
        be.ber.ho = 0;  // no payroll month: no service time
        Mezok08 m;
        auto ki = kitolt1008(m, be);
        if (!*e.resz) {
            EXPECT_TRUE(ki.uzenetek.empty()) << e.ho << " " << e.alkmin;
            continue;
        }
        ASSERT_EQ(ki.uzenetek.size(), 1u) << e.resz;
        EXPECT_EQ(ki.uzenetek[0].cim, "1008M");
        EXPECT_NE(ki.uzenetek[0].szoveg.find(e.resz), std::string::npos) << ki.uzenetek[0].szoveg;
    }
}

// Several independent steps of the fill are checked on one set of values. Their notices share one
// list, so its order matters: the dividend advance comes first and row 580 after it. The 3 in
// f0686ca matches the 1 and 2 set in f0687ca and f0690ca.
TEST(Kitolt1008, ReasonsDividendAdvanceAndStart) {
    Bemenet08 be = alap();
    be.ber.ovoe = Decimal(300);
    be.ber.astart0 = Decimal(1);
    Mezok08 m;
    m.set("f0577ca", Decimal(1000));
    m.set("f0431ea", Decimal(200));
    m.set("f0431da", Decimal(200));
    m.set("f0432da", Decimal(500));
    m.set("f0687ca", Decimal(1));
    m.set("f0690ca", Decimal(2));
    auto ki = kitolt1008(m, be);
    EXPECT_EQ(m.szam("f0431ea"), Decimal(0));
    EXPECT_EQ(m.szam("f0432ea"), Decimal(400));  // min(500, 500 + 200 - 300)
    EXPECT_EQ(m.szam("f0686ca"), Decimal(3));
    EXPECT_EQ(m.szoveg("f0580aa"), "4");
    EXPECT_EQ(m.szoveg("f0582aa"), "2");
    ASSERT_EQ(ki.uzenetek.size(), 3u);
    EXPECT_EQ(ki.uzenetek[0].cim, "Osztalékelőleg");
    EXPECT_NE(ki.uzenetek[1].szoveg.find("1008-10-01 lap 580. sorában"), std::string::npos);
}

// ---- the sheet rules ------------------------------------------------------------------------------

TEST(Szabaly1008, TypedChangesAndLeavings) {
    // All steps up to the second set of values work on the same sheet, so each expectation builds
    // on the amounts left by the earlier ones. Moving or removing a step changes the numbers after
    // it.
    const Szabaly08 sz = figures();
    Mezok08 m;
    m.set("ho", Decimal(3));
    m.set("f0382ba", Decimal(150000));
    m.set("f0382ca", Decimal(200000));
    ASSERT_TRUE(valtozott1008(m, "f0382ca", sz));
    EXPECT_EQ(m.szam("f0382da"), Decimal(-50000));
    EXPECT_EQ(m.szam("f0415da"), Decimal(-50000));
    // Both columns go back to zero and the row is recomputed, so the -50000 leaves the totals
    // before the next example starts from nothing.
    m.set("f0382ca", Decimal(0));
    m.set("f0382ba", Decimal(0));
    valtozott1008(m, "f0382ba", sz);
    // Rows 361 d 100 and 391 0: 406 is 27 and 407 127; with 20 in row 391, 405 120, 406 27, 407 147.
    m.set("f0381da", Decimal(100));
    ASSERT_TRUE(valtozott1008(m, "f0381da", sz));
    EXPECT_EQ(m.szam("f04152da"), Decimal(27));
    EXPECT_EQ(m.szam("f04153da"), Decimal(127));
    EXPECT_EQ(honapjelek(m), "..X.........");
    m.set("f0390ba", Decimal(20));
    // The return value tells whether the rule changed the sheet. Here typing must do nothing and
    // leaving the box does the work: the 20 raises row 405 from 100 to 120, but the supplement
    // stays at 27 because these 20 are outside its base.
    EXPECT_FALSE(valtozott1008(m, "f0390ba", sz)) << "typing in row 370 waits for leaving";
    ASSERT_TRUE(elhagyta1008(m, "f0390ba", sz));
    EXPECT_EQ(m.szam("f0408da"), Decimal(20));
    EXPECT_EQ(m.szam("f0415da"), Decimal(120));
    EXPECT_EQ(m.szam("f04152da"), Decimal(27));
    EXPECT_EQ(m.szam("f04153da"), Decimal(147));
    // Row 406 typed: row 407 follows at once; a later income change writes 27 % again.
    m.set("f04152da", Decimal(30));
    ASSERT_TRUE(valtozott1008(m, "f04152da", sz));
    EXPECT_EQ(m.szam("f04153da"), Decimal(150));
    m.set("f0381da", Decimal(50));
    ASSERT_TRUE(valtozott1008(m, "f0381da", sz));
    EXPECT_EQ(m.szam("f04152da"), Decimal(14)) << "13.5 away from zero";
    EXPECT_EQ(m.szam("f0416da"), Decimal(50));
    EXPECT_EQ(m.szam("f04162da"), Decimal(64)) << "63.5 away from zero";
    // Row 408 down to zero empties the marks; row 459 keeps its "1".
    m.set("f0381da", Decimal(0));
    valtozott1008(m, "f0381da", sz);
    EXPECT_EQ(honapjelek(m), "............");
    EXPECT_EQ(m.szoveg("f0459aa"), "1");

    // Rows 428 and 429: each tax from its own payment, then row 434; rows 426 and 427 recompute
    // only row 434.
    Mezok08 k;
    // The payment of 1002 is taxed at 25 %, giving 250.5 and so 251, and the 1000 in the next row
    // at 35 %, giving 350. Row 434 adds the rounded taxes, 251 + 350 = 601, rather than rounding a
    // sum.
    k.set("f0433ba", Decimal(1002));
    ASSERT_TRUE(valtozott1008(k, "f0433ba", sz));
    EXPECT_EQ(k.szam("f0433da"), Decimal(251));  // 250.5
    k.set("f0434ba", Decimal(1000));
    ASSERT_TRUE(valtozott1008(k, "f0434ba", sz));
    EXPECT_EQ(k.szam("f0434da"), Decimal(350));
    EXPECT_EQ(k.szam("f0439ba"), Decimal(2002));
    EXPECT_EQ(k.szam("f0439da"), Decimal(601));
    k.set("f0431ba", Decimal(1000));
    ASSERT_TRUE(valtozott1008(k, "f0431ba", sz));
    EXPECT_EQ(k.szam("f0433da"), Decimal(251));
    EXPECT_EQ(k.szam("f0439ba"), Decimal(3002));
    k.set("f0438ca", Decimal(7));
    ASSERT_TRUE(elhagyta1008(k, "f0438ca", sz));
    EXPECT_EQ(k.szam("f0439ca"), Decimal(7));
    // The casual-work header after its pensioner code.
    k.set("f15951", "4");
    ASSERT_TRUE(elhagyta1008(k, "f15951", sz));
    EXPECT_EQ(k.szoveg("f15952"), "96");
    EXPECT_EQ(k.szoveg("f15958"), "000");
    k.set("f15951", "");
    elhagyta1008(k, "f15951", sz);
    EXPECT_EQ(k.szoveg("f15952"), "");
}

TEST(Szabaly1008, ChecksOfTheBoxes) {
    const Ev08& ev = ev1008();
    struct Eset {
        const char *mezo, *ertek;
        bool jo;
    } esetek[] = {
        {"f0382aa", "1", false}, {"f0382aa", "4", false}, {"f0382aa", "3", true},  {"f0388aa", "5", true},
        {"f0593aa", "03", false}, {"f0593aa", "06", true}, {"f12461", "9", false}, {"f16384", "8", true},
        {"f0568aa", "5", false}, {"f0568aa", "6", true},   {"f0574aa", "3", false}, {"f0582aa", "5", true},
        {"f0720ca", "Y", false}, {"k0608m3.f0750ca", "X", true}, {"k0608m3.f0750ca", "Y", false},
        {"f805a", "02", false},  {"f821c", "259", false},  {"f15951", "8", false}, {"f15795", "04", true},
        {"f0584aa", "1", true},  {"f22433a", "", false},
    };
    // Each box must have a check before its verdict is compared, so a misspelt or dropped field
    // stops the test instead of passing as accepted. Note that an empty f22433a is refused.
    for (const Eset& e : esetek) {
        const Ellenorzes08* c = ev.ellenorzes(e.mezo);
        ASSERT_NE(c, nullptr) << e.mezo;
        EXPECT_EQ(elfogadott(*c, e.ertek), e.jo) << e.mezo << " '" << e.ertek << "'";
    }
    EXPECT_EQ(ev.ellenorzes("f0750ca"), nullptr) << "the amount of row 750 has no check";
    // The key is put in lower case, and the prefix is added only when the name is asked for in the
    // third table, index 2, and is one it shares with the second. So f0738aa gets the prefix there
    // but not at index 1, and f0737aa gets none even at index 2.
    EXPECT_EQ(ev.kulcs(2, "F0738AA"), "k0608m3.f0738aa");
    EXPECT_EQ(ev.kulcs(1, "f0738aa"), "f0738aa");
    EXPECT_EQ(ev.kulcs(2, "f0737aa"), "f0737aa");
}

// ---- the descriptor and the import files -----------------------------------------------------------

TEST(Ev1008, TabsHeaderZeroRulesAndEmployerSheet) {
    const Ev08& ev = ev1008();
    ASSERT_EQ(ev.lapok.size(), 12u);
    EXPECT_EQ(ev.lapok[7].felirat, "10-02");
    EXPECT_EQ(ev.lapok[10].felirat, "1008-15");
    EXPECT_FALSE(ev.kilepett_szuro);
    const Egyedi08 a{"Alfa & Béta Kft.", "Kovács Éva", "8123456789", 3};
    const std::string s = (*egyedi08(ev, {}, Mezok08(), a)).szovegkent();
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // opening lines exactly, with their line ends. The ampersand in the client's name is written
    // out as "és" in the info line.
    EXPECT_EQ(s.rfind("$ny_azon=1008M\r\n$sorok_száma=600\r\n$d_lapok_száma=8\r\n$d_lap1=1008-09,1\r\n"
                      "$d_lap2=1008-10-01,1\r\n$d_lap3=1008-10-02,1\r\n$d_lap4=1008-11,1\r\n$d_lap5=1008-12,1\r\n"
                      "$d_lap6=1008-13,1\r\n$d_lap7=1008-14,1\r\n$d_lap8=1008-15,1\r\n$info=Alfa és Béta Kft.",
                      0),
              0u)
        << s;
    EXPECT_EQ(egyedi08_nev(ev, "ABC", a), "ABC_1008m_Kovács Éva(8123456789)_március");
    struct Eset {
        int ho;
        const char* tag;
        long long alap;
        bool ir;
    } esetek[] = {{10, "I", 100, true}, {9, "I", 100, false}, {12, "N", 100, false}, {12, "I", 0, false}};
    // The October case is written, and the same mark and amount in September are not. In December
    // the line is dropped when the mark is "N" or the amount is zero, so the month, the mark and
    // the amount must all agree.
    for (const Eset& e : esetek) {
        Mezok08 m;
        m.set("ho", Decimal(e.ho));
        m.set("f22433a", e.tag);
        m.set("f0565ca", Decimal(e.alap));
        EXPECT_EQ(nulla_szabaly(ev, "20604[1]", m), e.ir) << e.ho << e.tag << e.alap;
    }
    Ceg08A c;
    c.nev = "Alfa Kft.";
    c.adoszam = "12345678-2-42";
    Honap08A h;
    // Amounts go out in thousands: 499 rounds to zero and leaves an empty value, 500 becomes 1,
    // and -1500 becomes -2 because halves move away from zero on the negative side too. February
    // also shows that the closing date is the real end of the month.
    h.ev = 2010;
    h.ho = 2;
    h.tejado = Decimal(1500);
    h.telber_szja = Decimal(2000);
    h.telber_tbnyj = Decimal(499);
    h.telber_tbebt = Decimal(500);
    h.telber_tbebp = Decimal(-1500);
    h.telber_madjossz = Decimal(3000);
    const std::string sa = lap08a(ev, c, h).szovegkent();
    EXPECT_NE(sa.find("7573=20100228\r\n19934=2\r\n19933=2\r\n19941=\r\n20076=1\r\n20077=-2\r\n20078=3\r\n"),
              std::string::npos)
        << sa;
}

}  // namespace
}  // namespace vexo::taxforms
