// The monthly declaration of 2011: its fill and its sheet rules as pure functions over the
// declaration's values, the checks of its boxes, and its import files.
#include <gtest/gtest.h>

#include "taxforms/bev08export.h"
#include "taxforms/bev1108.h"
#include "taxforms/tests/bev08_evek.h"
#include "taxforms/tests/fixture.h"

namespace vexo::taxforms {
namespace {

using test::honapjelek;
using test::Y;

// Passed to the 2011 sheet rules in place of the 2010 figures. The two years differ in rates and
// in the rows they recompute, so expectations cannot be carried over from the other test file
// without working them out again.
Szabaly08 figures() { return test::figures08(2011); }

// March is the default, so tests that do not choose a month expect the third of the twelve month
// marks. Service time over a whole year needs December, which egesz_ev asks for itself.
Bemenet08 alap(int ho = 3) { return test::alap08(2011, ho); }

// Every month of 2011 insured every day, each at `brutto`.
Bemenet08 egesz_ev(long long brutto) {
    // The months are appended to the prepared declaration, one letter for each calendar day, so
    // the year has 365 insured days. The remaining amounts of each month stay at their defaults,
    // and a test that needs them sets them afterwards.
    Bemenet08 be = alap(12);
    for (int h = 1; h <= 12; ++h)
        be.evi_berek.push_back({h, std::string(size_t(Date::days_in_month(2011, h)), 'M'), Decimal(brutto), {}, {}});
    return be;
}

// ---- the fill -----------------------------------------------------------------------------------

TEST(Kitolt1108, TheChecksRefuseTheFill) {
    Bemenet08 be = alap();
    // Blanks count as not filled in, just like an empty string.
    be.alkalm.ovassz11 = "  ";
    auto u = ellenoriz1108(be);
    ASSERT_TRUE(u.has_value());
    EXPECT_EQ(u->cim, "Hibás adat");
    EXPECT_EQ(u->szoveg, "Az Alkalmazott törzs => Jogviszony alatt a 1108-as sor sorszáma nincs kitöltve, kérem, "
                         "ellenőrizze!\nA nyomtatvány nem tölthető fel!");
    // The blank row number is still there, so two checks would now refuse. The text searched for,
    // in lower case, does not occur in the first message, which spells it with a capital. Finding
    // it therefore shows that the check of the employment number is reported ahead of the row
    // number.
    be.alkalm.jogvssz = "000";
    ASSERT_TRUE(ellenoriz1108(be).has_value());
    EXPECT_NE(ellenoriz1108(be)->szoveg.find("jogviszony"), std::string::npos);
    EXPECT_FALSE(ellenoriz1108(alap()).has_value());
}

// The wage by the income row, row 365, and the totals of 1108-04 with the supplement and the
// month marks: only row 360 at 100 gives 371 = 100, 372 = 27, 373 = 127, 376 = 100, 377 = 127.
TEST(Kitolt1108, WageRowTotalsAndMonthMarks) {
    // An empty sor means that the wage is written to none of the three rows and the totals stay at
    // zero. In this year the field names carry the row numbers themselves, so row 371 is f0371da.
    struct Eset {
        const char *ovassz11, *sor;
    } esetek[] = {{"360", "f0360da"}, {"362", "f0362da"}, {"363", "f0363da"}, {"365", ""}};
    for (const Eset& e : esetek) {
        Bemenet08 be = alap(3);
        be.alkalm.ovassz11 = e.ovassz11;
        be.ber.ovadoalap = Decimal(100);
        Mezok08 m;
        // A mark left from earlier must not outlive the fill. The expected string has March alone
        // or nothing, so a fill that only added its own mark would be caught.
        m.set("f0460ka", "X");
        kitolt1108(m, be);
        for (const char* f : {"f0360da", "f0362da", "f0363da"})
            EXPECT_EQ(m.szam(f), std::string(f) == e.sor ? Decimal(100) : Decimal(0)) << e.ovassz11 << " " << f;
        // Row 363 counts in the income total and its supplement, 100, 27 and 127, but not in rows
        // 376 and 377. The month marks and f0460a follow those two rows, so they stay empty for
        // row 363 although there is income.
        const bool ber = std::string(e.sor) == "f0360da" || std::string(e.sor) == "f0362da";
        EXPECT_EQ(m.szam("f0371da"), Decimal(*e.sor ? 100 : 0)) << e.ovassz11;
        EXPECT_EQ(m.szam("f0372da"), Decimal(*e.sor ? 27 : 0));
        EXPECT_EQ(m.szam("f0373da"), Decimal(*e.sor ? 127 : 0));
        EXPECT_EQ(m.szam("f0376da"), Decimal(ber ? 100 : 0));
        EXPECT_EQ(m.szam("f0377da"), Decimal(ber ? 127 : 0));
        EXPECT_EQ(honapjelek(m), ber ? "..X........." : "............") << e.ovassz11;
        EXPECT_EQ(m.szoveg("f0460a"), ber ? "1" : "");
    }
    // Row 365 without any of its amounts has no cost declaration.
    Bemenet08 be = alap();
    // The declared cost method alone writes nothing. Once otb1 and otj1 carry amounts, the second
    // fill of the same values writes the code "2" and the 1000, so running the fill again is
    // enough to bring the row up to date.
    be.ber.otny1 = Decimal(2);
    Mezok08 m;
    kitolt1108(m, be);
    EXPECT_EQ(m.szoveg("f0365aa"), "");
    be.ber.otb1 = Decimal(1000);
    be.ber.otj1 = Decimal(1000);
    kitolt1108(m, be);
    EXPECT_EQ(m.szoveg("f0365aa"), "2");
    EXPECT_EQ(m.szam("f0365da"), Decimal(1000));
}

// The code behaves like a sum: the tax credit adds 1 and the family allowance 2, so both together
// give "3". With neither the box has to be emptied, which the stale "9" would reveal if the fill
// merely skipped it.
TEST(Kitolt1108, AllowanceCodeAndPeriod) {
    struct Eset {
        int adojovo, szjacsok;
        const char* kod;
    } esetek[] = {{1, 1, "3"}, {0, 1, "2"}, {1, 0, "1"}, {0, 0, ""}};
    for (const Eset& e : esetek) {
        Bemenet08 be = alap(2);
        be.ber.adojovo = Decimal(e.adojovo);
        be.ber.szjacsok = Decimal(e.szjacsok);
        Mezok08 m;
        m.set("f0403aa", "9");
        kitolt1108(m, be);
        EXPECT_EQ(m.szoveg("f0403aa"), e.kod);
        EXPECT_EQ(m.datum("f016a"), Y(2011, 2, 1));
        EXPECT_EQ(m.datum("f017a"), Y(2011, 2, 28));
    }
}

// The proportional service time against 78 000 a month: a year insured every day at half of
// 12 × 78 000 buys 182.5 days, rounded up to 183; 10 insured days of a month count 26 000.
TEST(Kitolt1108, ProportionalServiceTime) {
    {
        // 12 × 39000 = 468000 is half of the yearly minimum of 936000, and half of 365 days is
        // 182.5. In this case the employee's line and the closing line are the only messages, so
        // the count is exact.
        Bemenet08 be = egesz_ev(39000);
        Mezok08 m;
        auto ki = kitolt1108(m, be);
        EXPECT_EQ(m.szam("f0544ba"), Decimal(183));
        ASSERT_EQ(ki.uzenetek.size(), 2u);
        EXPECT_EQ(ki.uzenetek[0].szoveg, "Kiss Anna arányos szolgálati idő: 183 nap");
        EXPECT_EQ(ki.uzenetek[1].szoveg, "Arányos szolgálati idő megállapítva, kérem, ellenőrizze!");
    }
    {
        // The larger of the gross and the pension bases counts: 78 000 reached, nothing.
        Bemenet08 be = egesz_ev(1000);
        // The gross of 1000 would be far below the minimum, but the two pension bases give 70000 +
        // 8000 = 78000 each month. Taking the gross alone, or only one of the bases, would leave
        // the employee with proportional time instead of 0.
        for (BerHo08& h : be.evi_berek) h.anyugjar = Decimal(70000), h.amnyugjar = Decimal(8000);
        Mezok08 m;
        m.set("f0544ba", Decimal(5));
        kitolt1108(m, be);
        EXPECT_EQ(m.szam("f0544ba"), Decimal(0));
    }
    {
        // December alone: 10 insured days (26 000 the minimum) at 13 000 buy 5 days; the 21 "K"
        // days of a code-24 suspension are neither insured nor credited.
        Bemenet08 be = alap(12);
        // The letters must cover the month: 10 insured and 21 suspended days make the 31 of
        // December. The minimum is 78000 × 10/30 = 26000, the earnings are half of it, and half of
        // 10 days is 5.
        be.evi_berek = {{12, std::string(10, 'M') + std::string(21, 'K'), Decimal(13000), {}, {}}};
        // The suspension begins on the 11th, right after the last insured letter, and its empty
        // end date leaves it open beyond the month.
        be.kiesok = {{"24", Y(2011, 12, 11), Date()}};
        Mezok08 m;
        kitolt1108(m, be);
        EXPECT_EQ(m.szam("f0544ba"), Decimal(5));
    }
}

TEST(Kitolt1108, ReasonsForMissingDeductions) {
    // Each case has a base in f0573ca but no deduction, so both rows need a reason. Pensioner code
    // "1" swaps the two reasons, "2" and "4", and raises no notice; "0" and an empty code give the
    // same result, with one notice for each row.
    struct Eset {
        const char* nyugdijkod;
        const char *ok576, *ok578;
        size_t uzenet;
    } esetek[] = {{"0", "4", "2", 2}, {"1", "2", "4", 0}, {"", "4", "2", 2}};
    for (const Eset& e : esetek) {
        Bemenet08 be = alap();
        be.alkalm.nyugdijkod = e.nyugdijkod;
        Mezok08 m;
        m.set("f0573ca", Decimal(100000));
        auto ki = kitolt1108(m, be);
        EXPECT_EQ(m.szoveg("f0576aa"), e.ok576) << e.nyugdijkod;
        EXPECT_EQ(m.szoveg("f0578aa"), e.ok578);
        ASSERT_EQ(ki.uzenetek.size(), e.uzenet);
        if (e.uzenet) {
            EXPECT_EQ(ki.uzenetek[0].cim, "Figyelem!");
            EXPECT_NE(ki.uzenetek[0].szoveg.find("576. sorában"), std::string::npos);
            EXPECT_NE(ki.uzenetek[1].szoveg.find("578. sorában"), std::string::npos);
        }
    }
    // A deduction made leaves its reason alone.
    Bemenet08 be = alap();
    Mezok08 m;
    m.set("f0573ca", Decimal(100000));
    // With both amounts present there is nothing to explain, so neither a code nor a notice may
    // appear even though the base is the same as above.
    m.set("f0576ca", Decimal(2000));
    m.set("f0578ca", Decimal(1500));
    EXPECT_TRUE(kitolt1108(m, be).uzenetek.empty());
    EXPECT_EQ(m.szoveg("f0576aa"), "");
}

// Simplified employment: runs of paid days, the fund's marks and the tax-type code of row 821.
TEST(Kitolt1108, SimplifiedEmploymentRunsAndTheFundsCode) {
    // In June the code is "239" with or without a fund; in December a member gets "249". A move
    // back to the state system counts only once its date has come: the one in March 2011 removes
    // the mark and the identifier although mnykod is still filled, while the one in January 2012
    // changes nothing yet.
    struct Eset {
        const char* nev;
        int ho;
        const char* mnykod;
        Date atlep;
        const char *f821c, *tag, *azon;
    } esetek[] = {
        {"state system, June", 6, "0000", Date(), "239", "N", ""},
        {"fund member, June", 6, "1234", Date(), "239", "I", "1234"},
        {"fund member, December", 12, "1234", Date(), "249", "I", "1234"},
        {"moved back in March, December", 12, "1234", Y(2011, 3, 1), "239", "N", ""},
        {"moves back in next year", 12, "1234", Y(2012, 1, 1), "249", "I", "1234"},
    };
    for (const Eset& e : esetek) {
        Bemenet08 be = alap(e.ho);
        be.alkalm.mnykod = e.mnykod;
        be.alkalm.nyptbatlep = e.atlep;
        be.alkalm.alkmvtip = 1;
        be.alkalm.nyugdijkod = "3";
        Egyszerusitett a;
        a.ossznap = 4;
        // Pay differs from day to day so that a wrong index shows up in the sums: days 3, 4 and 5
        // give 3000 + 4000 + 5000 = 12000, and with the 9000 of the 9th the total is 21000. The
        // stamps make 3 × 500 = 1500 in the first run and 2000 in all.
        for (int d : {3, 4, 5, 9}) a.jov[size_t(d - 1)] = Decimal(1000 * d), a.belyeg[size_t(d - 1)] = Decimal(500);
        be.alkmv = a;
        Mezok08 m;
        kitolt1108(m, be);
        EXPECT_EQ(m.szoveg("f821c"), e.f821c) << e.nev;
        EXPECT_EQ(m.szoveg("f22433a"), e.tag) << e.nev;
        EXPECT_EQ(m.szoveg("f020a"), e.azon) << e.nev;
        EXPECT_EQ(m.szoveg("f21944"), "3");
        EXPECT_EQ(m.szoveg("f805a"), "01");
        const std::string mm = e.ho < 10 ? "0" + std::to_string(e.ho) : std::to_string(e.ho);
        EXPECT_EQ(m.szoveg("f805b"), mm + "03");
        EXPECT_EQ(m.szoveg("f805c"), mm + "05");
        EXPECT_EQ(m.szam("f805d"), Decimal(12000));
        EXPECT_EQ(m.szam("f805e"), Decimal(1500));
        EXPECT_EQ(m.szoveg("f806b"), mm + "09");
        EXPECT_EQ(m.szoveg("f806c"), mm + "09");
        EXPECT_EQ(m.szam("f821d"), Decimal(21000));
        EXPECT_EQ(m.szam("f821e"), Decimal(2000));
    }
}

TEST(Kitolt1108, ReturnToTheStateSystemHeadersAndQualities) {
    {
        Bemenet08 be = alap(4);
        // The day of return goes to f0542ba and the day before it to f0542aa, so the two periods
        // meet without overlapping. The fund's identifier is still written here, because the row
        // is about the membership that ends.
        be.alkalm.nyptbatlep = Y(2011, 4, 15);
        be.alkalm.mnykod = "1234";
        Mezok08 m;
        kitolt1108(m, be);
        EXPECT_EQ(m.datum("f0542ba"), Y(2011, 4, 15));
        EXPECT_EQ(m.datum("f0542aa"), Y(2011, 4, 14));
        EXPECT_EQ(m.szoveg("f0542ka"), "1234");
        // Not in another month, not for quality 60.
        be.ho = 5;
        Mezok08 m5;
        kitolt1108(m5, be);
        EXPECT_TRUE(m5.datum("f0542ba").is_empty());
        be.ho = 4;
        be.alkalm.alkmin = "60";
        Mezok08 m60;
        kitolt1108(m60, be);
        EXPECT_TRUE(m60.datum("f0542ba").is_empty());
    }
    {
        // No contribution on 1108-10 empties its header; without an occupation code 1108-09's too.
        Bemenet08 be = alap();
        // Two causes are kept apart here. Without the occupation code both headers go, and so does
        // the date in f0541ba. When the code is given back below, f15810 stays but f15449 is still
        // emptied, since that sheet has no contribution in either run.
        be.alkalm.feor = "";
        Mezok08 m;
        for (const char* f : {"f15449", "f15810", "f0523aa"}) m.set(f, "1");
        m.set("f0541ba", Y(2011, 3, 1));
        kitolt1108(m, be);
        EXPECT_EQ(m.szoveg("f15449"), "");
        EXPECT_EQ(m.szoveg("f15810"), "");
        EXPECT_TRUE(m.datum("f0541ba").is_empty());
        be.alkalm.feor = "4112";
        Mezok08 m2;
        for (const char* f : {"f15449", "f15810"}) m2.set(f, "1");
        kitolt1108(m2, be);
        EXPECT_EQ(m2.szoveg("f15449"), "");
        EXPECT_EQ(m2.szoveg("f15810"), "1");
    }
    {
        Bemenet08 be = alap();
        // Quality 96 is no longer accepted in 2011, but it only warns. Unlike the checks of
        // ellenoriz1108 it does not stop the fill, so the wage is in its row when the notice is
        // shown, and the notice stands last in the list.
        be.alkalm.alkmin = "96";
        Mezok08 m;
        be.ber.ovadoalap = Decimal(100);
        auto ki = kitolt1108(m, be);
        ASSERT_FALSE(ki.uzenetek.empty());
        EXPECT_EQ(ki.uzenetek.back().cim, "1108M");
        EXPECT_NE(ki.uzenetek.back().szoveg.find("(96) 2011-ben nem használható!"), std::string::npos);
        EXPECT_EQ(m.szam("f0360da"), Decimal(100)) << "the filled values stay";
    }
}

// ---- the sheet rules ------------------------------------------------------------------------------

TEST(Szabaly1108, TypedChangesOfTheSheets) {
    // The steps share one sheet and their results add up, so each expected total includes what
    // earlier steps left. The month is set first because the marks depend on it.
    const Szabaly08 sz = figures();
    Mezok08 m;
    m.set("ho", Decimal(3));
    m.set("f0361ba", Decimal(1000));
    m.set("f0361ca", Decimal(1200));
    ASSERT_TRUE(valtozott1108(m, "f0361ca", sz));
    EXPECT_EQ(m.szam("f0361da"), Decimal(-200)) << "a negative difference stands";
    m.set("f0361ca", Decimal(300));
    // The field name is given in capitals on purpose: the rules must find it regardless of case.
    // 1000 - 300 = 700, and with 27 % the supplement is 189, which makes row 377 889.
    ASSERT_TRUE(valtozott1108(m, "F0361CA", sz));
    EXPECT_EQ(m.szam("f0361da"), Decimal(700));
    EXPECT_EQ(m.szam("f0371da"), Decimal(700));
    EXPECT_EQ(m.szam("f0377da"), Decimal(889));
    EXPECT_EQ(honapjelek(m), "..X.........");
    // A wage part of row 369 raises rows 376 and 377; its column d counts only in row 371.
    m.set("f0369aa", Decimal(100));
    m.set("f0369ba", Decimal(50));
    ASSERT_TRUE(valtozott1108(m, "f0369ba", sz));
    EXPECT_EQ(m.szam("f0371da"), Decimal(750));
    EXPECT_EQ(m.szam("f0376da"), Decimal(800));
    // Row 372 typed: row 373 follows; the next recomputation puts 27 % back.
    m.set("f0372da", Decimal(5));
    ASSERT_TRUE(valtozott1108(m, "f0372da", sz));
    EXPECT_EQ(m.szam("f0373da"), Decimal(755));
    m.set("f0360da", Decimal(0));
    ASSERT_TRUE(valtozott1108(m, "f0360da", sz));
    EXPECT_EQ(m.szam("f0372da"), Decimal(203));  // 750 × 0.27 = 202.5
    // Row 368 enters no total, but leaving it recomputes.
    m.set("f0368ba", Decimal(99999));
    // The supplement is spoiled by hand so that the recomputation can be seen: if leaving row 368
    // did nothing, the 1 would remain. Row 371 stays at 750, which shows that the 99999 was not
    // added.
    m.set("f0372da", Decimal(1));
    ASSERT_TRUE(elhagyta1108(m, "f0368ba", sz));
    EXPECT_EQ(m.szam("f0371da"), Decimal(750));
    EXPECT_EQ(m.szam("f0372da"), Decimal(203));

    // The results are whole numbers rounded at the half: 16 % of 10000 is 1600 and of 3 is 0.48,
    // so 0; 27 % of 50 is 13.5, so 14, and of 10 is 2.7, so 3.
    struct Eset {
        const char *mezo, *cel;
        long long be, ki;
    } esetek[] = {
        {"f0424ba", "f0424da", 10000, 1600}, {"f0424ba", "f0424da", 3, 0}, {"f0443aa", "f0443ca", 50, 14},
        {"f0443aa", "f0443ca", 10, 3},       {"f0444aa", "f0444ca", 50, 14},
    };
    for (const Eset& e : esetek) {
        Mezok08 k;
        k.set(e.mezo, Decimal(e.be));
        ASSERT_TRUE(valtozott1108(k, e.mezo, sz)) << e.mezo;
        EXPECT_EQ(k.szam(e.cel), Decimal(e.ki)) << e.mezo << " " << e.be;
    }
    // Uses a new sheet, because the values in the loop are gone after each case. The tax of row
    // 424 must also reach the total in row 428.
    Mezok08 k;
    k.set("f0424ba", Decimal(10000));
    valtozott1108(k, "f0424ba", sz);
    EXPECT_EQ(k.szam("f0428da"), Decimal(1600));
}

TEST(Szabaly1108, TheSpecialTaxByClickAndTheSimplifiedSheet) {
    // Row 441 is 98 % of row 440 and is computed only on a click in row 440: 12345 × 0.98 =
    // 12098.1, written as 12098. A click in row 441 itself reports no change, so a value typed
    // there is not replaced.
    const Szabaly08 sz = figures();
    Mezok08 m;
    m.set("f0440ca", Decimal(12345));
    m.set("f0441ca", Decimal(1));
    EXPECT_FALSE(valtozott1108(m, "f0440ca", sz));
    EXPECT_EQ(m.szam("f0441ca"), Decimal(1)) << "typing leaves row 441";
    ASSERT_TRUE(kattintott1108(m, "f0440ca", sz));
    EXPECT_EQ(m.szam("f0441ca"), Decimal(12098));
    EXPECT_FALSE(kattintott1108(m, "f0441ca", sz));
    // The empty pensioner code is tried first, with "60" already in the header, to show that
    // leaving the box also clears it. The filled code then writes the quality back together with
    // the two strings of zeros.
    m.set("f21944", "");
    m.set("f21947", "60");
    ASSERT_TRUE(elhagyta1108(m, "f21944", sz));
    EXPECT_EQ(m.szoveg("f21947"), "");
    m.set("f21944", "3");
    ASSERT_TRUE(elhagyta1108(m, "f21944", sz));
    EXPECT_EQ(m.szoveg("f21947"), "60");
    EXPECT_EQ(m.szoveg("f21946"), "000000");
    EXPECT_EQ(m.szoveg("f21945"), "000");
    m.set("f812d", Decimal(700));
    ASSERT_TRUE(valtozott1108(m, "f812d", sz));
    EXPECT_EQ(m.szam("f821d"), Decimal(700));
}

TEST(Szabaly1108, ChecksOfTheBoxes) {
    const Ev08& ev = ev1108();
    // Boxes differ in how they treat an empty value: f821c accepts it, f22433a and f005a refuse
    // it. Codes are compared whole, so "24" is refused although "249" is good, and f805a takes
    // "03" but neither "1" nor "02".
    struct Eset {
        const char *mezo, *ertek;
        bool jo;
    } esetek[] = {
        {"f0365aa", "04", true}, {"f0365aa", "6", false}, {"f805a", "1", false},   {"f805a", "02", false},
        {"f805a", "03", true},   {"f821c", "249", true},  {"f821c", "24", false},  {"f821c", "", true},
        {"f22433a", "", false},  {"f22433a", "I", true},  {"f005a", "", false},    {"f005a", "2", true},
        {"f0361aa", "3", false}, {"f0361aa", "5", true},  {"f0403aa", "3", true},  {"f0403aa", "X", false},
        {"f0459h", "8", true},   {"f0569aa", "5", false}, {"f0569aa", "6", true},  {"f021a", "T", true},
        {"f0541aa", "Y", false}, {"f16512", "4", true},   {"f21944", "8", false},  {"f0460la", "X", true},
    };
    for (const Eset& e : esetek) {
        const Ellenorzes08* c = ev.ellenorzes(e.mezo);
        ASSERT_NE(c, nullptr) << e.mezo;
        EXPECT_EQ(elfogadott(*c, e.ertek), e.jo) << e.mezo << " '" << e.ertek << "'";
    }
    EXPECT_EQ(ev.ellenorzes("f020a"), nullptr) << "the fund identifier has no check";
    const Ellenorzes08* jel = ev.ellenorzes("f0460ca");
    EXPECT_EQ(jel->cim, "Hiba");
    EXPECT_EQ(jel->ikon, shell::Ikon::Figyelmeztetes);
    // The value put back after a refusal is not fixed but read from the declaration: "N" while the
    // fund identifier is empty, "I" once it is filled. The box is thus restored in step with
    // f020a.
    const Ellenorzes08* tag = ev.ellenorzes("f22433a");
    Mezok08 m;
    EXPECT_EQ(visszaadott(*tag, m), "N");
    m.set("f020a", "1234");
    EXPECT_EQ(visszaadott(*tag, m), "I");
}

// ---- the descriptor and the import files -----------------------------------------------------------

TEST(Ev1108, TabsHeaderAndZeroRules) {
    // The page number and the label are joined, so the order, the numbering and the captions are
    // compared in one go. A tab added, dropped or moved changes the list and must be entered here
    // as well.
    const Ev08& ev = ev1108();
    std::vector<std::string> tabok;
    for (const Lap08& l : ev.lapok) tabok.push_back(l.oldal + " " + l.felirat);
    EXPECT_EQ(tabok, (std::vector<std::string>{"1 1108M", "2 1108-04", "3 1108-05", "4 1108-06", "5 1108-07",
                                               "6 1108-09", "7 1108-10", "8 1108-13", "9 1108-14", "10 1108-15"}));
    EXPECT_EQ(ev.tablak[1].fajl, "1108m2.dbf");
    // Compares addresses, not contents: looking the year up must return the same descriptor object
    // that ev1108 returns, not a copy.
    EXPECT_EQ(ev08(2011), &ev);
    // The single file's eleven header lines, seven "$d_lap" lines numbered without 3.
    const Egyedi08 a{"Alfa Kft.", "Kovács Éva", "8123456789", 3};
    const std::string s = (*egyedi08(ev, {}, Mezok08(), a)).szovegkent();
    EXPECT_EQ(s.rfind("$ny_azon=1108M\r\n$sorok_száma=600\r\n$d_lapok_száma=7\r\n$d_lap1=1108-09,1\r\n"
                      "$d_lap2=1108-10,1\r\n$d_lap4=1108-11,1\r\n$d_lap5=1108-12,1\r\n$d_lap6=1108-13,1\r\n"
                      "$d_lap7=1108-14,1\r\n$d_lap8=1108-15,1\r\n$info=",
                      0),
              0u)
        << s;
    EXPECT_EQ(egyedi08_nev(ev, "ABC", a), "ABC_1108m_Kovács Éva(8123456789)_március");
    // The first code is written when f0691aa has an amount. The second needs an amount in f0566ca
    // and a fund identifier together, and an identifier of blanks counts as missing. Unlike in
    // 2010, neither the month nor the fund's mark is set for it here.
    struct Eset {
        const char* kod;
        std::vector<std::pair<const char*, Value>> mezok;
        bool ir;
    } esetek[] = {
        {"21268[1]", {{"f0691aa", Value(Decimal(5))}}, true},
        {"21268[1]", {}, false},
        {"20604[1]", {{"f0566ca", Value(Decimal(1))}, {"f020a", Value(std::string("1234"))}}, true},
        {"20604[1]", {{"f0566ca", Value(Decimal(1))}, {"f020a", Value(std::string("  "))}}, false},
        {"20604[1]", {{"f020a", Value(std::string("1234"))}}, false},
    };
    for (const Eset& e : esetek) {
        Mezok08 m;
        for (auto& [f, v] : e.mezok) m.set(f, v);
        EXPECT_EQ(nulla_szabaly(ev, e.kod, m), e.ir) << e.kod;
    }
}

// 1108A: the client and the month, then the tax on benefits in kind and the company phone's
// amounts in thousands, halves away from zero, a zero written empty.
TEST(Ev1108, EmployerSheet) {
    Ceg08A c;
    c.nev = "Alfa & Béta Kft.";
    c.adoszam = "12345678-2-42";
    Honap08A h;
    h.ev = 2011;
    h.ho = 2;
    // 1500 is 1.5 thousand and becomes 2, 499 becomes zero and is left empty, and 2500 becomes 3,
    // where rounding to the even neighbour would give 2. The dates beside them are the first and
    // last day of February.
    h.tejado = Decimal(1500);
    h.telber_szja = Decimal(499);
    h.telber_tbebt = Decimal(2500);
    const std::string s = lap08a(ev1108(), c, h).szovegkent();
    EXPECT_EQ(s.rfind("$ny_azon=1108A\r\n$sorok_száma=100\r\n$d_lapok_száma=0\r\n", 0), 0u) << s;
    EXPECT_NE(s.find("7572=20110201\r\n7573=20110228\r\n19932=2\r\n19947=\r\n20713=3\r\n"), std::string::npos) << s;
    // A zero amount still has its line with nothing after the sign, as 19947 shows above. These
    // two codes are different: they must not occur in the file at all, not even as an empty line.
    EXPECT_EQ(s.find("24279"), std::string::npos);
    EXPECT_EQ(s.find("19930"), std::string::npos);
}

}  // namespace
}  // namespace vexo::taxforms
