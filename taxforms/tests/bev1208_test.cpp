// The monthly declaration of 2012: its fill and its sheet rules as pure functions over the
// declaration's values, and the checks of its boxes.
#include <gtest/gtest.h>

#include "taxforms/bev1208.h"
#include "taxforms/tests/bev08_evek.h"
#include "taxforms/tests/fixture.h"

namespace vexo::taxforms {
namespace {

using test::Y;

Szabaly08 figures() { return test::figures08(2012); }

// The month defaults to March, and the relief periods tested below are dated to fit it. Tests that
// hang on the calendar pass their own month, such as 2 for the leap February or 12 for the service
// time.
Bemenet08 alap(int ho = 3) { return test::alap08(2012, ho); }

// A December whose only payroll month is December, insured every day, at the given pay.
Bemenet08 december(long long brutto, long long anyugjar = 0, long long amnyugjar = 0) {
    Bemenet08 be = alap(12);
    // The row holds the month, one letter for each of its days, then the gross, the pension base
    // and its supplement. The 31 letters M make all of December insured; a month with fewer of
    // them lowers the minimum wage it is measured against.
    be.evi_berek = {{12, std::string(31, 'M'), Decimal(brutto), Decimal(anyugjar), Decimal(amnyugjar)}};
    return be;
}

// ---- the fill -----------------------------------------------------------------------------------

TEST(Kitolt1208, TheChecksRefuseTheFill) {
    // Each case spoils one of the two values and keeps the other good, so the message found must
    // belong to the spoilt one. A row number made of blanks is refused just like an empty one.
    struct Eset {
        const char *jogvssz, *ovassz11, *resz;
    } esetek[] = {{"000", "360", "jogviszony sorszáma hibás"}, {"", "360", "jogviszony sorszáma hibás"},
                  {"001", "", "1208-as sor sorszáma nincs kitöltve"}, {"001", "   ", "1208-as sor sorszáma nincs"}};
    for (const Eset& e : esetek) {
        Bemenet08 be = alap();
        be.alkalm.jogvssz = e.jogvssz;
        be.alkalm.ovassz11 = e.ovassz11;
        auto u = ellenoriz1208(be);
        // The assertion has to stop the test here, because the next lines read through the
        // optional and an empty one may not be dereferenced.
        ASSERT_TRUE(u.has_value()) << e.resz;
        EXPECT_EQ(u->cim, "Hibás adat");
        EXPECT_NE(u->szoveg.find(e.resz), std::string::npos) << u->szoveg;
        EXPECT_NE(u->szoveg.find("\nA nyomtatvány nem tölthető fel!"), std::string::npos);
    }
    // The unspoilt declaration passes, which shows that the refusals above come from the changed
    // value and not from something in the common base.
    EXPECT_FALSE(ellenoriz1208(alap()).has_value());
}

// The row number stored with the employee picks the wage row, and the amount there is the tax base
// less the independent activity's income: 100000 - 40000 = 60000. With 999 no wage row is filled,
// so the total is the 40000 of the independent activity alone.
TEST(Kitolt1208, WageRowIndependentActivityAndTotals) {
    struct Eset {
        const char* ovassz11;
        const char* sor;
    } esetek[] = {{"360", "f0360da"}, {"362", "f0362da"}, {"363", "f0363da"}, {"999", ""}};
    for (const Eset& e : esetek) {
        Bemenet08 be = alap();
        be.alkalm.ovassz11 = e.ovassz11;
        be.ber.ovadoalap = Decimal(100000);
        be.ber.otb1 = Decimal(44444);
        be.ber.otk1 = Decimal(4444);
        be.ber.otj1 = Decimal(40000);
        be.ber.otny1 = Decimal(1);
        Mezok08 m;
        m.set("f0372da", Decimal(7));  // rows 372, 373 and 375 keep the dictionary's values
        kitolt1208(m, be);
        // All three candidate rows are read in every case, so an amount written to a second row as
        // well as the right one would also fail.
        for (const char* f : {"f0360da", "f0362da", "f0363da"})
            EXPECT_EQ(m.szam(f), std::string(f) == e.sor ? Decimal(60000) : Decimal(0)) << e.ovassz11 << " " << f;
        EXPECT_EQ(m.szam("f0365da"), Decimal(40000));
        EXPECT_EQ(m.szam("f0365ba"), Decimal(44444));
        EXPECT_EQ(m.szoveg("f0365aa"), "1");
        EXPECT_EQ(m.szam("f0371da"), Decimal(*e.sor ? 100000 : 40000)) << "row 370 takes both";
        // This row takes the 60000 for 360 and 362 but not for 363, and the independent activity's
        // 40000 never enters it. That is why both 363 and 999 expect 0 here although their totals
        // differ.
        EXPECT_EQ(m.szam("f0376da"), Decimal(std::string(e.sor) == "f0363da" || !*e.sor ? 0 : 60000))
            << "row 376: rows 360-362";
        EXPECT_EQ(m.szam("f0372da"), Decimal(7));
    }
    // No independent activity: no cost method, even with one stored.
    Bemenet08 be = alap();
    // The stored method is 2 this time, and the box still stays empty: an independent activity
    // without amounts leaves nothing for a cost method to describe.
    be.ber.otny1 = Decimal(2);
    Mezok08 m;
    kitolt1208(m, be);
    EXPECT_EQ(m.szoveg("f0365aa"), "");
}

TEST(Kitolt1208, SupplementReasonPersonalAllowanceAndPeriod) {
    // A reason is due only while the supplement's base is zero: it is 1 in the ordinary case and 2
    // when szjamod is 3. With a base of 5000 the box has to stay empty, whatever reason would
    // otherwise fit.
    struct Eset {
        long long aaakieg;
        int szjamod;
        const char* ok;
    } esetek[] = {{0, 1, "1"}, {0, 3, "2"}, {5000, 1, ""}};
    for (const Eset& e : esetek) {
        Bemenet08 be = alap(2);
        be.ber.aaakieg = Decimal(e.aaakieg);
        be.alkalm.szjamod = e.szjamod;
        be.ber.szjacsok = Decimal(1);
        Mezok08 m;
        kitolt1208(m, be);
        EXPECT_EQ(m.szoveg("f1371aa"), e.ok) << e.aaakieg << " " << e.szjamod;
        EXPECT_EQ(m.szoveg("f0403aa"), "X");
        EXPECT_EQ(m.datum("f016a"), Y(2012, 2, 1));
        EXPECT_EQ(m.datum("f017a"), Y(2012, 2, 29)) << "a leap year";
    }
}

// The proportional service time of December over the year's months: the larger of the gross and
// the pension base with its supplement against the 2012 minimum wage of 93 000.
TEST(Kitolt1208, ProportionalServiceTime) {
    // In half the minimum, 31 × 46500 / 93000 = 15.5 gives 16 days. In the second case 30000 +
    // 16500 = 46500 beats the gross of 10000 and leads to the same 16. The count of messages is 2
    // when a result is written, 1 when the row is left alone and 0 when it is emptied without a
    // word.
    struct Eset {
        const char* nev;
        Bemenet08 be;
        long long var;
        size_t uzenetek;
    } esetek[] = {
        // Where the row keeps the dictionary's value, only the closing notice is shown.
        {"half the minimum", december(46500), 16, 2},
        {"the base with its supplement is larger", december(10000, 30000, 16500), 16, 2},
        {"equal to the minimum", december(93000), 0, 0},
        {"no payroll record of the month", [] {
             Bemenet08 b = december(46500);
             // Month 0 stands for a missing payroll record. The yearly row is still there, so this
             // case shows that the yearly row alone does not start the calculation.
             b.ber.ho = 0;
             return b;
         }(), 7, 1},
        {"not the leaving month, not December", [] {
             // May with neither a leaving date nor the year's end: the pay of 1000 is far below
             // the minimum, yet nothing is worked out.
             Bemenet08 b = alap(5);
             b.evi_berek = {{5, std::string(31, 'M'), Decimal(1000), {}, {}}};
             return b;
         }(), 7, 1},
        {"a company member", [] {
             Bemenet08 b = december(46500);
             // Membership overrides the low pay: the same 46500 that gave 16 days above now leaves
             // 0, and no notice is shown.
             b.alkalm.tarsasvall = true;
             return b;
         }(), 0, 0},
        {"quality 46", [] {
             Bemenet08 b = december(46500);
             b.alkalm.alkmin = "46";
             return b;
         }(), 0, 0},
        {"the leaving month", [] {
             Bemenet08 b = alap(5);
             // Leaving on the last day of May makes May count as December does. It has 31 days
             // too, so the 46500 leads to the same 16.
             b.alkalm.kilepdat = Y(2012, 5, 31);
             b.evi_berek = {{5, std::string(31, 'M'), Decimal(46500), {}, {}}};
             return b;
         }(), 16, 2},
    };
    for (Eset& e : esetek) {
        Mezok08 m;
        // The 7 is planted to tell two outcomes apart that would look alike on an empty field: a
        // row left untouched still reads 7, while a row the fill has emptied reads 0.
        m.set("f0544ba", Decimal(7));
        auto ki = kitolt1208(m, e.be);
        EXPECT_EQ(m.szam("f0544ba"), Decimal(e.var)) << e.nev;
        ASSERT_EQ(ki.uzenetek.size(), e.uzenetek) << e.nev;
        if (e.uzenetek == 2) {
            EXPECT_EQ(ki.uzenetek[0].szoveg, "Kiss Anna arányos szolgálati idő: 16 nap");
            EXPECT_EQ(ki.uzenetek[1].szoveg, "Arányos szolgálati idő megállapítva, kérem, ellenőrizze!");
        }
    }
    // Suspended days count as service only in a period coded 11 or 12, the first period that holds
    // the day deciding; November insured on 10 of 30 days, December on all 31.
    Bemenet08 be = december(20000);
    // November goes in front of December so that the months stay in ascending order. Its letters
    // are 10 insured days followed by 20 suspended ones, 30 in all.
    be.evi_berek.insert(be.evi_berek.begin(), {11, std::string(10, 'M') + std::string(20, 'K'), Decimal(10000), {}, {}});
    // The order of the last two periods matters. Both hold 21 to 30 November, and because the one
    // coded 24 comes first those ten days are not counted; with the 12 in front they would be, and
    // the result would be 30 instead of 20. An empty end date leaves a period open.
    be.kiesok = {{"11", Y(2012, 11, 11), Y(2012, 11, 20)}, {"24", Y(2012, 11, 21), Date()}, {"12", Y(2012, 11, 21), Date()}};
    Mezok08 m;
    kitolt1208(m, be);
    // minimum 93000 * 10 / 30 = 31000 + 93000 = 124000; 41 * 30000 / 124000 = 9.9 -> 10; + 10 days = 20.
    EXPECT_EQ(m.szam("f0544ba"), Decimal(20));
}

TEST(Kitolt1208, ReliefPeriodsAndACompanyMembersRehabilitationPart) {
    Bemenet08 be = alap();
    // The relief runs from 5 March into the next year, so only its start falls inside the month.
    // The period becomes 5 to 31 March: the start moves and the end keeps the month's last day.
    be.ber.rmkedv = Decimal(100);
    be.alkalm.rmkedvtol = Y(2012, 3, 5);
    be.alkalm.rmkedvig = Y(2013, 1, 1);
    be.ber.tmkedv = Decimal(100);
    // The relief's base of 150000 is larger than the contribution base of 100000. The difference
    // would be -50000, and this is what makes the row for the remaining base stop at 0.
    be.ber.tmkedva = Decimal(150000);
    be.ber.atbnyj = Decimal(100000);
    be.ber.szocado = Decimal(2700);
    be.alkalm.jarkedvdat = Y(2012, 3, 20);
    be.ber.rbkedv = Decimal(100);
    // Here it is the other way round: the start lies in February, before the month, so 1 March
    // stays and only the end moves, to the 10th.
    be.alkalm.rbkedvtol = Y(2012, 2, 1);
    be.alkalm.rbkedvig = Y(2012, 3, 10);
    Mezok08 m;
    // The three periods start out as the whole month, since the fill narrows dates that are
    // already there. A date that is still 1 or 31 March afterwards is one that the relief did not
    // cut.
    for (const char* f : {"f0670aa", "f0690aa", "f0700aa"}) m.set(f, Y(2012, 3, 1));
    for (const char* f : {"f0670ca", "f0690ca", "f0700ca"}) m.set(f, Y(2012, 3, 31));
    kitolt1208(m, be);
    EXPECT_EQ(m.datum("f0670aa"), Y(2012, 3, 5));
    EXPECT_EQ(m.datum("f0670ca"), Y(2012, 3, 31));
    EXPECT_EQ(m.datum("f0690ca"), Y(2012, 3, 20));
    EXPECT_EQ(m.szam("f0440ca"), Decimal(0)) << "the base less the relief's, not below 0";
    EXPECT_EQ(m.szam("f0441ca"), Decimal(2700));
    EXPECT_EQ(m.datum("f0700aa"), Y(2012, 3, 1));
    EXPECT_EQ(m.datum("f0700ca"), Y(2012, 3, 10));

    // A company member: the period is set, then the sheet's rehabilitation part emptied.
    be.alkalm.tarsasvall = true;
    // The sheet gets values before the fill, otherwise empty fields afterwards would prove
    // nothing. The same relief data is used again, so only the membership can be the reason for
    // the emptying.
    Mezok08 t;
    t.set("f16475", "ABC");
    t.set("f0701aa", Decimal(9));
    t.set("f0700ca", Y(2012, 3, 31));
    kitolt1208(t, be);
    EXPECT_EQ(t.szoveg("f16475"), "");
    EXPECT_TRUE(t.datum("f0700ca").is_empty());
    EXPECT_EQ(t.szam("f0701aa"), Decimal(0));
}

TEST(Kitolt1208, TwoReliefsAtOnce) {
    // A relief's rows are emptied when its mark stands together with another one; the last case
    // has a single mark and loses nothing. The three flags say which groups are expected to be
    // zero, and they follow the marks that are present.
    struct Eset {
        const char *start, *kh, *netto;
        bool r642, r653, r665;
    } esetek[] = {{"1", "2", "", true, true, false},
                  {"1", "", "3", true, false, true},
                  {"", "2", "3", false, true, true},
                  {"1", "", "", false, false, false}};
    for (const Eset& e : esetek) {
        Bemenet08 be = alap();
        be.ber.astart0 = Decimal(1);  // keeps the START card's mark
        be.ber.szocado = Decimal(12345);
        Mezok08 m;
        m.set("f16512", e.start);
        m.set("f23759", e.kh);
        m.set("f23760", e.netto);
        // Every amount starts at 9, so a zero means emptied and a 9 means untouched. The last
        // field is different: once two reliefs clash it takes the full tax of 12345, otherwise it
        // keeps its 9.
        for (const char* f : {"f0642aa", "f0645ca", "f0653aa", "f0654ca", "f0665ca", "f0668ca"}) m.set(f, Decimal(9));
        kitolt1208(m, be);
        EXPECT_EQ(m.szam("f0642aa").is_zero(), e.r642) << e.start << e.kh << e.netto;
        EXPECT_EQ(m.szam("f0645ca").is_zero(), e.r642);
        EXPECT_EQ(m.szam("f0653aa").is_zero(), e.r653);
        EXPECT_EQ(m.szam("f0665ca").is_zero(), e.r665);
        EXPECT_EQ(m.szam("f0668ca"), Decimal(e.r642 || e.r653 || e.r665 ? 12345 : 9));
    }
}

TEST(Kitolt1208, ReasonsForMissingContributions) {
    // With a pension code above 0 the reason in row 569 is 4, and row 567 gets a 2 only if its own
    // amount is zero. Without such a code row 569 gets 2, and this is the one reason the user is
    // told about. An empty code behaves like 0.
    struct Eset {
        const char* nykod;
        long long r567;
        const char *ok567, *ok569;
        size_t uzenet;
    } esetek[] = {{"0", 0, "", "2", 1}, {"3", 0, "2", "4", 0}, {"3", 500, "", "4", 0}, {"", 0, "", "2", 1}};
    for (const Eset& e : esetek) {
        Bemenet08 be = alap();
        be.alkalm.nykod2012 = e.nykod;
        Mezok08 m;
        m.set("f0573ca", Decimal(100000));
        m.set("f0576ca", Decimal(e.r567));
        auto ki = kitolt1208(m, be);
        EXPECT_EQ(m.szoveg("f0576aa"), e.ok567) << e.nykod;
        EXPECT_EQ(m.szoveg("f0578aa"), e.ok569) << e.nykod;
        // The size is asserted before the first message is read, because indexing an empty vector
        // is undefined.
        ASSERT_EQ(ki.uzenetek.size(), e.uzenet) << e.nykod;
        if (e.uzenet) {
            EXPECT_EQ(ki.uzenetek[0].szoveg,
                      "A 1208-09 lap 569. sorában a munkaerő-piaci járulék levonás elmaradásának oka kitöltésre "
                      "került (2), kérjük, ellenőrizze és szükség esetén módosítsa!");
        }
    }
}

TEST(Kitolt1208, SimplifiedEmploymentMarksTheFundAndHeadersFollowTheAmounts) {
    Bemenet08 be = alap(7);
    be.alkalm.alkmvtip = 3;
    be.alkalm.nykod2012 = "2";
    be.alkalm.mnykod = "0102";
    Egyszerusitett e;
    e.ossznap = 5;
    // Day d is kept at index d - 1. Days 1, 2 and 3 adjoin and share one line with 3 × 1000, while
    // the 5th and the 31st stand alone, which gives three lines and a total of 5000.
    for (int d : {1, 2, 3, 5, 31}) e.jov[size_t(d - 1)] = Decimal(1000);
    be.alkmv = e;
    Mezok08 m;
    kitolt1208(m, be);
    EXPECT_EQ(m.szoveg("f22433a"), "I");
    EXPECT_EQ(m.szoveg("f21944"), "2");
    EXPECT_EQ(m.szoveg("f805b") + "-" + m.szoveg("f805c"), "0701-0703");
    EXPECT_EQ(m.szoveg("f806b") + "-" + m.szoveg("f806c"), "0705-0705");
    EXPECT_EQ(m.szoveg("f807b") + "-" + m.szoveg("f807c"), "0731-0731");
    EXPECT_EQ(m.szam("f805d"), Decimal(3000));
    EXPECT_EQ(m.szam("f821d"), Decimal(5000));
    // No days: nothing, not even the fund's mark.
    be.alkmv->ossznap = 0;
    Mezok08 n;
    n.set("f22433a", "X");
    kitolt1208(n, be);
    EXPECT_EQ(n.szoveg("f22433a"), "X");

    // An amount among 555-569 keeps the 1208-09 header; quality 46 without the older FEOR code loses
    // the 1208-08 header even so.
    Bemenet08 q = alap();
    // The fill may empty headers that have nothing under them, so they are all set first. The
    // single amount of 1 is enough to keep the header of 1208-09.
    q.alkalm.alkmin = "46";
    Mezok08 h;
    for (const char* f : {"f15449", "f15768", "f15810", "f15814", "f0523aa"}) h.set(f, "1");
    h.set("f0566ca", Decimal(1));
    kitolt1208(h, q);
    EXPECT_EQ(h.szoveg("f15768"), "1");
    EXPECT_EQ(h.szoveg("f15814"), "");
    EXPECT_EQ(h.szoveg("f0523aa"), "");
    // Amounts outside those rows (the itemised health contribution) do not keep it.
    Mezok08 u;
    u.set("f15768", "1");
    u.set("f0595ca", Decimal(1));
    kitolt1208(u, alap());
    EXPECT_EQ(u.szoveg("f15768"), "");
}

TEST(Kitolt1208, QualitiesThatTwentyTwelveNoLongerKnows) {
    // The last code, 20, is the counter-example: it must pass without a message, which shows that
    // the warning depends on the code and is not given for everyone.
    for (const char* q : {"47", "75", "65", "24", "76", "77", "96", "20"}) {
        Bemenet08 be = alap();
        be.alkalm.alkmin = q;
        Mezok08 m;
        auto ki = kitolt1208(m, be);
        const bool regi = std::string(q) != "20";
        ASSERT_EQ(ki.uzenetek.size(), regi ? 1u : 0u) << q;
        if (!regi) continue;
        EXPECT_EQ(ki.uzenetek[0].cim, "1208M");
        EXPECT_EQ(ki.uzenetek[0].ikon, shell::Ikon::Figyelmeztetes);
        EXPECT_EQ(ki.uzenetek[0].szoveg, "Figyelem!\n\nEz az alkalmazás minősége (" + std::string(q) +
                                             ") 2012-ben nem használható! \nEllenőrizze az alkalmazott törzs "
                                             "beállításait, és szükség esetén módosítsa azt!");
    }
}

// ---- the sheets ---------------------------------------------------------------------------------

TEST(Lap1208, SheetFourTotalsAndTheSupplement) {
    const Szabaly08 sz = figures();
    // One set of values runs through the whole test and each step builds on the one before, so the
    // order cannot be changed. The supplement is 27 % of its base: 100000 gives 27000.
    Mezok08 m;
    m.set("f1371da", Decimal(100000));
    valtozott1208(m, "f1371da", sz);
    EXPECT_EQ(m.szam("f0372da"), Decimal(27000));
    EXPECT_EQ(m.szam("f0373da"), Decimal(27000));
    m.set("f0374da", Decimal(30000));
    valtozott1208(m, "f0374da", sz);
    EXPECT_EQ(m.szam("f0375da"), Decimal(0)) << "not below 0";
    // Row 361: 50 000 against 60 000.
    m.set("f0361ba", Decimal(50000));
    valtozott1208(m, "f0361ba", sz);
    m.set("f0361ca", Decimal(60000));
    valtozott1208(m, "f0361ca", sz);
    // Unlike the row before, this difference may go below zero: 50000 - 60000 = -10000, and the
    // negative amount is carried into the total.
    EXPECT_EQ(m.szam("f0361da"), Decimal(-10000));
    EXPECT_EQ(m.szam("f0371da"), Decimal(-10000));
    // Row 367 never reaches row 370, though leaving it recomputes.
    m.set("f0368ba", Decimal(5000));
    EXPECT_TRUE(elhagyta1208(m, "f0368ba", sz));
    EXPECT_EQ(m.szam("f0371da"), Decimal(-10000));
    // Row 372 typed: 373 follows, 375 waits; the next recomputation puts 372 back.
    m.set("f0372da", Decimal(1));
    valtozott1208(m, "f0372da", sz);
    EXPECT_EQ(m.szam("f0373da"), Decimal(-9999));
    EXPECT_EQ(m.szam("f0375da"), Decimal(0));
    m.set("f0360da", Decimal(100000));
    valtozott1208(m, "f0360da", sz);
    EXPECT_EQ(m.szam("f0372da"), Decimal(27000));
    // The total is 100000 - 10000 = 90000. Adding the supplement of 27000 gives 117000, and taking
    // off the 30000 entered earlier leaves 87000.
    EXPECT_EQ(m.szam("f0373da"), Decimal(117000));
    EXPECT_EQ(m.szam("f0375da"), Decimal(87000));
    EXPECT_EQ(m.szam("f0376da"), Decimal(90000));
}

TEST(Lap1208, DividendTaxRow428AndSimplifiedTotals) {
    const Szabaly08 sz = figures();
    Mezok08 m;
    m.set("f0424ba", Decimal(100000));
    EXPECT_TRUE(valtozott1208(m, "f0424ba", sz));
    // The tax is 16 % of the base, and row 428 sums both columns in the same step, so one call has
    // to update the base and the tax together.
    EXPECT_EQ(m.szam("f0424da"), Decimal(16000));
    EXPECT_EQ(m.szam("f0428ba"), Decimal(100000));
    EXPECT_EQ(m.szam("f0428da"), Decimal(16000));
    m.set("f0423ea", Decimal(5));
    EXPECT_FALSE(valtozott1208(m, "f0423ea", sz)) << "recomputed only on leaving";
    EXPECT_TRUE(elhagyta1208(m, "f0423ea", sz));
    EXPECT_EQ(m.szam("f0428ea"), Decimal(5));
    // The first two amounts are set without a call. The sum of 500 after the third shows that the
    // total is built from all the lines and not from the changed one alone.
    m.set("f805d", Decimal(100));
    m.set("f806d", Decimal(250));
    m.set("f807d", Decimal(150));
    EXPECT_TRUE(valtozott1208(m, "f807d", sz));
    EXPECT_EQ(m.szam("f821d"), Decimal(500));
    m.set("f21944", "3");
    EXPECT_TRUE(elhagyta1208(m, "f21944", sz));
    // The three boxes are joined before comparing, so the check covers their combined text and not
    // where one box ends and the next begins.
    EXPECT_EQ(m.szoveg("f21947") + m.szoveg("f21946") + m.szoveg("f21945"), "60000000000");
}

TEST(Lap1208, ChecksOfItsBoxes) {
    const Ev08& ev = ev1208();
    // The pairs sit on both sides of a limit where there is one, such as 7 accepted and 8 refused
    // for f23983. Values are compared as text: f805a takes 04 but neither 02 nor a bare 1.
    struct Eset {
        const char *mezo, *ertek;
        bool jo;
    } esetek[] = {
        {"f0361aa", "3", false}, {"f0361aa", "2", true},  {"f0365aa", "5", true},   {"f0365aa", "6", false},
        {"f005a", "", false},    {"f020a", "X", true},    {"f020a", "I", false},    {"f023a", "4", true},
        {"f023a", "5", false},   {"f0435a", "2", true},   {"f1371aa", "3", false},  {"f0459c", "0", false},
        {"f0459c", "8", true},   {"f23983", "7", true},   {"f23983", "8", false},   {"f805a", "02", false},
        {"f805a", "1", false},   {"f805a", "04", true},   {"f0568aa", "5", false},  {"f22524", "x", false},
        {"f021a", "", false},    {"f22433a", "I", true},
    };
    for (const Eset& e : esetek) {
        const Ellenorzes08* c = ev.ellenorzes(e.mezo);
        ASSERT_NE(c, nullptr) << e.mezo;
        EXPECT_EQ(elfogadott(*c, e.ertek), e.jo) << e.mezo << " " << e.ertek;
    }
    // A box without a check yields a null pointer, so callers have to test for it before using the
    // result.
    EXPECT_EQ(ev.ellenorzes("f0361da"), nullptr);
    // The answer put back into a refused declaration box follows the tax assessment's mark.
    const Ellenorzes08* c = ev.ellenorzes("f22433a");
    // The answer is worked out from the declaration at the moment of the call: with nothing set it
    // is N, and after the X is set the same check gives I.
    Mezok08 m;
    EXPECT_EQ(visszaadott(*c, m), "N");
    m.set("f020a", "X");
    EXPECT_EQ(visszaadott(*c, m), "I");
    EXPECT_EQ(c->uzenet, "A mező csak I - Igen és N - Nem értéket tartalmazhat!");
    EXPECT_EQ(visszaadott(*ev.ellenorzes("f005a"), m), "1");
}

}  // namespace
}  // namespace vexo::taxforms
