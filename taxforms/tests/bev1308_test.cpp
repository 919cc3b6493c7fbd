// The monthly declaration of 2013: its fill as a pure function over the declaration's values, and
// the checks of its boxes (its sheet rules are 2014's, tested there).
#include <gtest/gtest.h>

#include "taxforms/bev1308.h"
#include "taxforms/bev1408.h"
#include "taxforms/tests/bev08_evek.h"
#include "taxforms/tests/fixture.h"

namespace vexo::taxforms {
namespace {

using test::D;

Szabaly08 figures() { return test::figures08(2013); }

Bemenet08 alap(int ho = 3) { return test::alap08(2013, ho); }

TEST(Kitolt1308, IncomeLinesByTheirTitlesRow) {
    Bemenet08 be = alap();
    // Each title code leads to a row, and the row's number is not always the field's: titles of
    // row 363 end up in f0362da and those of row 365 in the f0364 fields.
    be.jovtip08 = {{"01", "360"}, {"02", "363"}, {"03", "361"}, {"11", "365"}, {"12", "365"}};
    be.jovsorok[0] = {"01", D("200000"), {}, {}, {}};
    be.jovsorok[1] = {"02", D("7000"), {}, {}, {}};
    be.jovsorok[2] = {"02", D("3000"), {}, {}, {}};
    be.jovsorok[3] = {"03", D("999"), {}, {}, {}};  // a costed row among lines 1-10 reaches nothing
    be.jovsorok[10] = {"11", D("3000"), D("8000"), D("5000"), "2"};
    be.jovsorok[11] = {"12", D("400"), D("900"), D("500"), "3"};
    Mezok08 m;
    kitolt1308(m, be);
    EXPECT_EQ(m.szam("f0360da"), Decimal(200000));
    EXPECT_EQ(m.szam("f0362da"), Decimal(10000)) << "two lines to row 363";
    EXPECT_EQ(m.szam("f0361da"), Decimal(0));
    EXPECT_EQ(m.szam("f0364ba"), Decimal(8900));
    EXPECT_EQ(m.szam("f0364ca"), Decimal(5500));
    EXPECT_EQ(m.szam("f0364da"), Decimal(3400));
    EXPECT_EQ(m.szoveg("f0364aa"), "3") << "the cost type of line 12";
    // The total is 200000 + 10000 + 3400 = 213400. The next row leaves out the 3400 of the costed
    // lines and so comes to 210000.
    EXPECT_EQ(m.szam("f0371da"), Decimal(213400));
    EXPECT_EQ(m.szam("f0376da"), Decimal(210000)) << "rows 360-363";

    // The income lines are still there, so the 10000 would appear again if the quality did not
    // prevent it. The 999 set beforehand shows that the other field is emptied and not merely left
    // unfilled.
    be.alkalm.alkmin = "46";
    Mezok08 k;
    k.set("f0375da", Decimal(999));
    kitolt1308(k, be);
    EXPECT_EQ(k.szam("f0362da"), Decimal(0));
    EXPECT_EQ(k.szam("f0375da"), Decimal(0));
}

TEST(Kitolt1308, OtherAllowancesByTheRecognisedRate) {
    // The rate is the relief divided by its base of 100000, so 14500 means 14.5 % and picks row
    // 675. What remains payable is 27000 less the relief, here 12500. A relief of 20000 matches
    // none of the four rates and fills no row.
    struct Eset {
        long long rmkedv;
        int sor;
        long long fizetendo;
    } esetek[] = {{27000, 674, 0}, {14500, 675, 12500}, {13500, 676, 13500}, {7000, 677, 20000}, {20000, 0, 0}};
    for (const Eset& e : esetek) {
        Bemenet08 be = alap();
        be.ber.armkedv = Decimal(100000);
        be.ber.rmkedv = Decimal(e.rmkedv);
        Mezok08 m;
        kitolt1308(m, be);
        // All four rows are read in each case, so that an amount in a neighbouring row is noticed
        // too. The payable amount sits four rows below its relief: 675 belongs with 679.
        for (int s = 674; s <= 677; ++s) {
            const std::string a = "f0" + std::to_string(s) + "aa", c = "f0" + std::to_string(s) + "ca",
                              f = "f0" + std::to_string(s + 4) + "ca";
            EXPECT_EQ(m.szam(a), s == e.sor ? Decimal(100000) : Decimal(0)) << e.rmkedv << " " << a;
            EXPECT_EQ(m.szam(c), s == e.sor ? Decimal(e.rmkedv) : Decimal(0)) << e.rmkedv << " " << c;
            EXPECT_EQ(m.szam(f), s == e.sor ? Decimal(e.fizetendo) : Decimal(0)) << e.rmkedv << " " << f;
        }
    }
}

TEST(Kitolt1308, ProportionalServiceTimeOverTheYear) {
    // Insured every day of the year on half of twelve minimum wages: 365 × 0.5 = 182.5 -> 183.
    Bemenet08 be = alap(12);
    // Each month gets as many letters as it has days, 365 in all. The gross is left empty, so the
    // pension base of 49000 is the larger of the two and is measured against 98000.
    for (int h = 1; h <= 12; ++h)
        be.evi_berek.push_back({h, std::string(size_t(Date::days_in_month(2013, h)), 'M'), {}, Decimal(49000), {}});
    Mezok08 m;
    auto ki = kitolt1308(m, be);
    EXPECT_EQ(m.szam("f0544ba"), Decimal(183));
    ASSERT_EQ(ki.uzenetek.size(), 2u);
    EXPECT_EQ(ki.uzenetek[0].szoveg, "Kiss Anna arányos szolgálati idő: 183 nap");
    // A month of 20 insured days (and 11 suspended ones that do not count) adds 98000 / 30 × 20 =
    // 65333 to the minimum: a pay of 65332 stays just below it.
    Bemenet08 h = alap(12);
    h.evi_berek = {{12, std::string(20, 'M') + std::string(11, 'K'), {}, Decimal(65332), {}}};
    Mezok08 n;
    kitolt1308(n, h);
    EXPECT_EQ(n.szam("f0544ba"), Decimal(20)) << "20 × 65332 / 65333 rounded up";
    // One forint more reaches the proportional minimum. The 3 planted in the field must then turn
    // into 0, which shows that the row is emptied and does not just keep its old value.
    h.evi_berek[0].anyugjar = Decimal(65333);
    Mezok08 o;
    o.set("f0544ba", Decimal(3));
    kitolt1308(o, h);
    EXPECT_EQ(o.szam("f0544ba"), Decimal(0)) << "the minimum reached";
}

TEST(Kitolt1308, JanuaryReasonsAndHeaders) {
    Bemenet08 be = alap(1);
    Mezok08 m;
    m.set("f020a", "I");
    m.set("f0573ca", Decimal(100000));
    auto ki = kitolt1308(m, be);
    EXPECT_EQ(m.szoveg("f020a"), "N");
    EXPECT_EQ(m.szoveg("f0578aa"), "2");
    ASSERT_EQ(ki.uzenetek.size(), 1u);
    EXPECT_NE(ki.uzenetek[0].szoveg.find("A 1308-09 lap 569. sorában"), std::string::npos);
    // A pension-benefit code "10" compares above "0" as text.
    be.alkalm.nykod2013 = "10";
    Mezok08 p;
    p.set("f0573ca", Decimal(100000));
    kitolt1308(p, be);
    EXPECT_EQ(p.szoveg("f0576aa"), "2");
    EXPECT_EQ(p.szoveg("f0578aa"), "4");
}

TEST(Lap1308, SheetsTabsAndChecks) {
    const Ev08& ev = ev1308();
    std::vector<std::string> oldalak, feliratok;
    for (const Lap08& l : ev.lapok) {
        oldalak.push_back(l.oldal);
        feliratok.push_back(l.felirat);
    }
    // Comparing whole lists fixes the order of the sheets as well as their number. There is no
    // page 5, so from page 6 on a sheet's place in the list can no longer be taken for its page
    // number.
    EXPECT_EQ(oldalak, (std::vector<std::string>{"1", "2", "3", "4", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(feliratok, (std::vector<std::string>{"1308M", "1308-04", "1308-05", "1308-06", "1308-08", "1308-09",
                                                   "1308-11", "1308-12", "1308-13"}));
    // Sheet -04 without the 27 % health contribution's row, renumbered.
    std::vector<std::string> sorok;
    for (const Szakasz08& sz : ev.lapok[1].szakaszok)
        for (const Sor08& s : sz.sorok) {
            sorok.push_back(s.szam);
            // Searching backwards from position 0 can only match at the very start of the name, so
            // this tests for a prefix. A field with the same characters further in would not be
            // caught.
            for (const std::string& f : s.mezok) EXPECT_NE(f.rfind("f0367", 0), 0u) << f;
        }
    EXPECT_EQ(sorok, (std::vector<std::string>{"360", "361", "362", "363", "364", "365", "366", "367", "368", "369",
                                               "370", "371", "372", "373", "400", "401", "402", "403"}));
    // Some answers are the reverse of those for 2012: f0361aa now takes 3, which was refused
    // there, and f020a refuses the X that was accepted there.
    struct Eset {
        const char *mezo, *ertek;
        bool jo;
    } esetek[] = {{"f0361aa", "1", false}, {"f0361aa", "3", true},  {"f0574aa", "2", true}, {"f0574aa", "3", false},
                  {"f16476", "7", true},   {"f16476", "8", false},  {"f805a", "03", true},  {"f805a", "02", false},
                  {"f020a", "N", true},    {"f020a", "X", false},   {"f15810", "04", true}};
    for (const Eset& e : esetek) {
        const Ellenorzes08* c = ev.ellenorzes(e.mezo);
        ASSERT_NE(c, nullptr) << e.mezo;
        EXPECT_EQ(elfogadott(*c, e.ertek), e.jo) << e.mezo << " " << e.ertek;
    }
}

}  // namespace
}  // namespace vexo::taxforms
