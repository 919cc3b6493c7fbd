// The value changes of an asset: the history's deletion of the latest line, the value-change
// dialog with its charge before a gross change and its proposal, the cash book's gross change
// and sale, the date check's corrections, and a dialog refused while another user holds the
// asset.
#include <gtest/gtest.h>

#include "assets/ertekvalt.h"
#include "fixture.h"

using namespace vexo;
using namespace vexo::assets;
using namespace vexo::assets::testing;

namespace {

class Valtozasok : public Konyvek {
protected:
    std::unique_ptr<Ertekek> nyit(const std::string& leltszam, const char* urlap = "tertvalt") {
        auto e = must(Ertekek::open(fs::current_path(), g, prompter, urlap));
        if (!leltszam.empty()) {
            EXPECT_TRUE(must(e->valaszt(leltszam)));
        }
        return e;
    }
    // The worked example after its 2014 run, in the books of 2015.
    void futott() {
        pelda();
        sor("A1", "2014.12.31", kEcsElszamolasa, 0, 165389);
        g.set_year(2015);
        gorget("A1");
    }
    std::vector<std::string> uzenetek() {
        std::vector<std::string> out;
        for (auto& s : prompter.shown) out.push_back(s.text);
        return out;
    }
};

TEST_F(Valtozasok, AGrossChangeWithTheChargeBeforeIt) {
    futott();
    auto e = nyit("A1");
    Valtozas v(*e, Fajta::Tertvalt);
    v.kezdo();
    EXPECT_EQ(v.datum, nap("2015.12.31"));
    v.datum = nap("2015.07.01");
    v.megnev = "Bővítés";
    v.brutto = Decimal(200000);
    prompter.answers = {true};
    ASSERT_TRUE(v.tovabb());
    EXPECT_EQ(uzenetek(), (std::vector<std::string>{kLeirasVegeFigyelmeztetes, kElszamolja}));
    auto s = sorai("A1");
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[2].datum, nap("2015.06.30"));
    EXPECT_EQ(s[2].megnev, kEcsElszamolasa);
    EXPECT_EQ(s[2].ecs, Decimal(99124));
    EXPECT_EQ(s[3].datum, nap("2015.07.01"));
    EXPECT_EQ(s[3].brutto, Decimal(200000));
    Eszkoz a = olvas("A1");  // re-rolled
    EXPECT_EQ(a.brutto, Decimal(1200000));
    EXPECT_EQ(a.idenelsz, Decimal(99124));
    EXPECT_EQ(a.netto, Decimal(1200000 - 165389 - 99124));

    // A second change on that date: no question, no charge.
    prompter.shown.clear();
    ASSERT_TRUE(e->valaszt("A1").ok());
    v.brutto = Decimal(-5000);
    v.megnev = "Javítás";
    ASSERT_TRUE(v.tovabb());
    EXPECT_EQ(uzenetek(), (std::vector<std::string>{kLeirasVegeFigyelmeztetes}));
    EXPECT_EQ(sorai("A1").size(), 5u);
}

TEST_F(Valtozasok, NoChargeOnOrBeforeTheCommissioningDate) {
    pelda();
    auto e = nyit("A1");
    Valtozas v(*e, Fajta::Tertvalt);
    v.datum = nap("2014.03.05");
    v.brutto = Decimal(10000);
    prompter.answers = {true};
    ASSERT_TRUE(v.tovabb());
    EXPECT_EQ(sorai("A1").size(), 2u);  // no charge line before it: nothing to charge

    Valtozas v2(*e, Fajta::Tertval2);
    v2.bejegyzesbol(nap("2014.03.05"), "Kiegészítés", Decimal(5000));
    EXPECT_EQ(v2.brutto, Decimal(5000));
    ASSERT_TRUE(v2.tovabb());  // a line of that date exists: no question
    EXPECT_EQ(sorai("A1").size(), 3u);
}

TEST_F(Valtozasok, TheCashBooksChargeIsWrittenAlsoWhenItRoundsToZero) {
    eszkoz("C1", {{"tipus", D(2)}, {"lekulcs", D(20)}, {"uzembedat", Value(nap("2014.01.01"))},
                  {"nullaradat", Value(nap("2018.12.31"))}, {"brutto", D(100)}, {"netto", D(100)}});
    sor("C1", "2014.01.01", kBeszerzes, 100, 0);
    sor("C1", "2014.01.10", kEcsElszamolasa, 0, 1);
    gorget("C1");
    auto e = nyit("C1", "tertval2");
    Valtozas v(*e, Fajta::Tertval2);
    v.bejegyzesbol(nap("2014.01.12"), "Bővítés", Decimal(50));
    prompter.answers = {true};
    ASSERT_TRUE(v.tovabb());
    auto s = sorai("C1");
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[2].datum, nap("2014.01.11"));
    EXPECT_TRUE(s[2].ecs.is_zero());  // 99 / 1816 days: 0
    EXPECT_EQ(s[3].brutto, Decimal(50));

    // The history's dialog leaves such a charge out.
    Valtozas t(*e, Fajta::Tertvalt);
    ASSERT_TRUE(must(e->valaszt("C1")));
    t.datum = nap("2014.01.14");
    t.brutto = Decimal(10);
    prompter.answers = {true};
    ASSERT_TRUE(t.tovabb());
    EXPECT_EQ(sorai("C1").size(), 5u);
}

TEST_F(Valtozasok, TheDateCheckCorrectsTheBox) {
    futott();
    auto e = nyit("A1", "tertval3");
    Valtozas v(*e, Fajta::Tertval3);
    v.bejegyzesbol(nap("2016.02.01"), "Eladás", Decimal(0));
    EXPECT_EQ(v.ecs, Decimal(834611));
    EXPECT_FALSE(v.tovabb());
    EXPECT_EQ(prompter.shown.back().text, kKesobbiEvHiba);
    EXPECT_EQ(prompter.shown.back().title, kDatumCim);
    EXPECT_EQ(v.datum, nap("2015.12.31"));
    v.datum = nap("2014.12.01");
    EXPECT_FALSE(v.tovabb());
    EXPECT_EQ(prompter.shown.back().text, kIdorendHiba);
    EXPECT_EQ(v.datum, nap("2014.12.31"));
    v.datum = Date();
    EXPECT_FALSE(v.tovabb());
    EXPECT_EQ(prompter.shown.back().text, kUresDatumHiba);
    EXPECT_EQ(sorai("A1").size(), 2u);

    // The sale: the net value written off, the gross value kept.
    v.datum = nap("2015.05.10");
    ASSERT_TRUE(v.tovabb());
    Eszkoz a = olvas("A1");
    EXPECT_EQ(a.brutto, Decimal(1000000));
    EXPECT_TRUE(a.netto.is_zero());
    EXPECT_EQ(a.utelszdat, nap("2015.05.10"));
    // Written off: a later date is corrected to that day.
    Valtozas w(*e, Fajta::Tertvalt);
    w.datum = nap("2015.06.01");
    EXPECT_FALSE(w.tovabb());
    EXPECT_EQ(w.datum, nap("2015.05.10"));
}

TEST_F(Valtozasok, AnAssetWithoutAnExpectedEnd) {
    eszkoz("V1", {{"tipus", D(2)}, {"lekulcs", D(0)}, {"brutto", D(5000)}, {"netto", D(5000)}});
    sor("V1", "2014.02.01", kBeszerzes, 5000, 0);
    auto e = nyit("V1", "tertval2");
    Valtozas c(*e, Fajta::Tertval2);
    c.bejegyzesbol(nap("2014.05.01"), "Bővítés", Decimal(100));
    EXPECT_FALSE(c.tovabb());  // the cash book's change never passes
    EXPECT_EQ(prompter.shown.back().text, kNullaraHiba);
    EXPECT_TRUE(c.datum.is_empty());
    Valtozas v(*e, Fajta::Tertvalt);
    v.kezdo();
    EXPECT_TRUE(v.datum.is_empty());
    EXPECT_FALSE(v.javasol());  // no rate: only the focus moves
    v.datum = nap("2014.05.01");
    v.brutto = Decimal(100);
    prompter.answers = {false};
    EXPECT_TRUE(v.tovabb());  // the history's dialog takes any date
    EXPECT_EQ(sorai("V1").size(), 2u);
}

TEST_F(Valtozasok, TheProposal) {
    futott();
    auto e = nyit("A1");
    Valtozas v(*e, Fajta::Tertvalt);
    v.datum = nap("2015.06.30");
    ASSERT_TRUE(v.javasol());
    EXPECT_EQ(v.megnev, kEcsElszamolasa);
    EXPECT_EQ(v.ecs, Decimal(99124));
    EXPECT_EQ(sorai("A1").size(), 2u);  // nothing written before "Tovább"
}

TEST_F(Valtozasok, TheHistoryDeletesOnlyTheLatestLine) {
    futott();
    sor("A1", "2015.03.01", "Bővítés", 50000, 0);
    gorget("A1");
    auto e = nyit("A1", "teertkez");
    Teertkez h(*e);
    EXPECT_EQ(e->fejlec(), "A1 - Gép");
    EXPECT_FALSE(h.torles(1));
    EXPECT_EQ(prompter.shown.back().text, kCsakUtolso);
    EXPECT_TRUE(h.torles(2));  // of the bookkeeping year: no question
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(olvas("A1").brutto, Decimal(1000000));
    // A line of an earlier year asks first; No keeps it.
    prompter.answers = {false};
    EXPECT_FALSE(h.torles(1));
    EXPECT_EQ(prompter.shown.back().text, kElozoEviTorles);
    EXPECT_EQ(sorai("A1").size(), 2u);
    prompter.answers = {true};
    EXPECT_TRUE(h.torles(1));
    EXPECT_EQ(olvas("A1").netto, Decimal(1000000));
}

// Another user edits the asset in the register: the dialog writes nothing and says who.
TEST_F(Valtozasok, AHeldAssetIsRefused) {
    futott();
    auto other = must(table::Cursor::open(g.hovat));
    must(other.lock_record(1));
    auto e = nyit("A1", "tertval2");
    Valtozas v(*e, Fajta::Tertval2);
    v.bejegyzesbol(nap("2015.07.01"), "Bővítés", Decimal(1000));
    EXPECT_FALSE(v.tovabb());
    EXPECT_NE(prompter.shown.back().text.find("A1 - Gép"), std::string::npos) << prompter.shown.back().text;
    EXPECT_EQ(sorai("A1").size(), 2u);
}

// A line written by another user after the dialog read the asset: the check under the lock sees it.
TEST_F(Valtozasok, TheCheckReadsTheAssetUnderItsLock) {
    futott();
    auto e = nyit("A1", "tertval3");
    Valtozas v(*e, Fajta::Tertval3);
    v.bejegyzesbol(nap("2015.05.10"), "Eladás", Decimal(0));
    sor("A1", "2015.06.30", kEcsElszamolasa, 0, 99124);  // another user's charge meanwhile
    EXPECT_FALSE(v.tovabb());
    EXPECT_EQ(prompter.shown.back().text, kIdorendHiba);
    EXPECT_EQ(v.datum, nap("2015.06.30"));
}

}  // namespace
