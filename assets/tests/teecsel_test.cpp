// The yearly run, its undo, the year list and the re-roll of every asset on a company-year
// folder; a held asset lock in another process (the run killed at each call: egyseg_test.cpp).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "assets/teecsel.h"
#include "assets/tomeges.h"
#include "fixture.h"
#include "shell/filedialog.h"
#include "shell/helpers.h"

using namespace vexo;
using namespace vexo::assets;
using namespace vexo::assets::testing;

namespace {

class Ecsel : public Konyvek {
protected:
    std::unique_ptr<Teecsel> nyit() {
        return must(Teecsel::open({fs::current_path(), fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports", g, prompter}));
    }
    std::string uzenet() { return prompter.shown.empty() ? std::string() : prompter.shown.back().text; }
};

TEST_F(Ecsel, TheWorkedExampleYearByYear) {
    pelda();
    auto t = nyit();
    EXPECT_EQ(t->ev(), 2014);
    ASSERT_TRUE(t->futtat());
    EXPECT_EQ(uzenet(), "1 db tárgyi eszköz közül 1 darabhoz lett ÉCS elszámolva!");
    auto s = sorai("A1");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].datum, nap("2014.12.31"));
    EXPECT_EQ(s[1].megnev, kEcsElszamolasa);
    EXPECT_EQ(s[1].ecs, Decimal(165389));
    EXPECT_EQ(s[1].netto, Decimal(834611));
    EXPECT_EQ(olvas("A1").idenelsz, Decimal(165389));
    ASSERT_EQ(t->lista().size(), 1u);
    EXPECT_EQ(t->lista()[0].eszkoz, "Gép");

    // The books of 2015: last year's charge is earlier depreciation.
    g.set_year(2015);
    t = nyit();
    ASSERT_TRUE(t->futtat());
    Eszkoz e = olvas("A1");
    EXPECT_EQ(e.eddigelsz, Decimal(165389));
    EXPECT_EQ(e.idenelsz, Decimal(199890));
    EXPECT_EQ(sorai("A1").back().datum, nap("2015.12.31"));

    // On to 2019: the charge up to the expected end brings the net value to 0.
    for (const char* ev : {"2016", "2017", "2018", "2019"}) {
        g.set_year(years::evszam(ev));
        t = nyit();
        ASSERT_TRUE(t->futtat());
    }
    e = olvas("A1");
    EXPECT_TRUE(e.netto.is_zero());
    EXPECT_EQ(e.utelszdat, nap("2019.03.04"));
    EXPECT_EQ(sorai("A1").back().datum, nap("2019.03.04"));
}

TEST_F(Ecsel, WhatIsCountedAndCharged) {
    pelda("A1");
    eszkoz("K1", {{"tipus", D(3)}, {"brutto", D(80000)}, {"eddigelsz", D(80000)}, {"uzembedat", Value(nap("2014.05.01"))},
                  {"nullaradat", Value(nap("2014.05.01"))}});
    sor("K1", "2014.05.01", kBeszerzes, 80000, 80000);
    eszkoz("N0", {{"tipus", D(2)}, {"lekulcs", D(0)}, {"brutto", D(5000)}, {"netto", D(5000)}});
    eszkoz("V1", {{"tipus", D(1)}, {"lekulcs", D(33)}, {"brutto", D(5000)}, {"netto", D(5000)}});  // no end
    auto t = nyit();
    ASSERT_TRUE(t->futtat());
    EXPECT_EQ(uzenet(), "2 db tárgyi eszköz közül 1 darabhoz lett ÉCS elszámolva!");
    EXPECT_EQ(sorai("K1").size(), 1u);
    EXPECT_EQ(sorai("N0").size(), 0u);
    EXPECT_EQ(sorai("V1").size(), 0u);
    // The year list leaves out the small-value purchase line; right after an undo it shows it.
    EXPECT_EQ(t->lista().size(), 1u);
    ASSERT_TRUE(t->visszavon());
    EXPECT_EQ(uzenet(), "1 tétel törölve!");
    ASSERT_EQ(t->lista().size(), 1u);
    EXPECT_EQ(t->lista()[0].leltszam, "K1");
    EXPECT_TRUE(t->visszavonas_utan());
    ASSERT_TRUE(t->set_ev(2014).ok());
    EXPECT_TRUE(t->lista().empty());
}

TEST_F(Ecsel, RunTwiceThenUndo) {
    pelda("A1");
    pelda("A2");
    auto t = nyit();
    ASSERT_TRUE(t->futtat());
    ASSERT_TRUE(t->futtat());
    EXPECT_EQ(uzenet(), "2 db tárgyi eszköz közül 0 darabhoz lett ÉCS elszámolva!");
    EXPECT_EQ(sorai("A1").size(), 2u);
    ASSERT_TRUE(t->visszavon());
    EXPECT_EQ(uzenet(), "2 tétel törölve!");
    for (const char* a : {"A1", "A2"}) {
        EXPECT_EQ(sorai(a).size(), 1u);
        Eszkoz e = olvas(a);
        EXPECT_EQ(e.netto, Decimal(1000000));
        EXPECT_TRUE(e.idenelsz.is_zero());
    }
    // A second undo finds nothing of the run.
    ASSERT_TRUE(t->visszavon());
    EXPECT_EQ(uzenet(), "0 tétel törölve!");
}

TEST_F(Ecsel, ASoldAssetTakesZeroLinesTheUndoLeaves) {
    pelda();
    sor("A1", "2014.06.30", "Eladás", 0, 1000000);
    gorget("A1");
    EXPECT_EQ(olvas("A1").utelszdat, nap("2014.06.30"));
    auto t = nyit();
    ASSERT_TRUE(t->futtat());
    EXPECT_EQ(uzenet(), "1 db tárgyi eszköz közül 1 darabhoz lett ÉCS elszámolva!");
    auto s = sorai("A1");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_TRUE(s[2].ecs.is_zero());
    EXPECT_EQ(olvas("A1").utelszdat, nap("2014.12.31"));
    EXPECT_EQ(t->lista().size(), 1u);  // the sale's line, not the zero line
    ASSERT_TRUE(t->visszavon());
    EXPECT_EQ(sorai("A1").size(), 3u);
}

TEST_F(Ecsel, AnEarlierYearsRunIsEarlierDepreciation) {
    pelda();
    g.set_year(2015);
    auto t = nyit();
    EXPECT_EQ(t->ev(), 2015);
    ASSERT_TRUE(t->set_ev(2014).ok());
    ASSERT_TRUE(t->futtat());
    Eszkoz e = olvas("A1");
    EXPECT_EQ(e.eddigelsz, Decimal(165389));
    EXPECT_TRUE(e.idenelsz.is_zero());
    EXPECT_EQ(sorai("A1").back().datum, nap("2014.12.31"));
    // The year box keeps between 1990 and the bookkeeping year.
    ASSERT_TRUE(t->set_ev(2016).ok());
    EXPECT_EQ(t->ev(), 2015);
    ASSERT_TRUE(t->set_ev(1980).ok());
    EXPECT_EQ(t->ev(), 1990);
}

TEST_F(Ecsel, TheReRollOfEveryAsset) {
    pelda("A1");
    sor("A1", "2014.12.31", kEcsElszamolasa, 0, 1000000);  // written, not re-rolled
    pelda("A2");
    std::vector<std::string> lepesek;
    auto t = nyit();
    ASSERT_TRUE(t->mind_gorget([&](const std::string& s) { lepesek.push_back(s); }));
    EXPECT_EQ(lepesek, (std::vector<std::string>{"A1 2014.03.05", "A1 2014.12.31", "A2 2014.03.05"}));
    Eszkoz e = olvas("A1");
    EXPECT_TRUE(e.netto.is_zero());
    EXPECT_EQ(e.utelszdat, nap("2014.12.31"));
    EXPECT_EQ(sorai("A1")[1].oecs, Decimal(1000000));
}

TEST_F(Ecsel, TheExportAndThePrintCopy) {
    pelda();
    auto t = nyit();
    ASSERT_TRUE(t->futtat());
    auto c = must(t->export_masolat());
    ASSERT_EQ(c.schema().field_count(), 5);
    const char* mezok[] = {"DATUM", "LELTSZAM", "MEGNEV", "ECS", "NETTO"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c.schema().field(i).name, mezok[i]);
    must(c.go_top());
    EXPECT_EQ(c.get("netto")->as_decimal(), Decimal(834611));
    auto p = must(t->nyomtatasi_masolat());
    must(p.go_top());
    EXPECT_EQ(shell::text::trim(p.get("eszkoz")->text()), "Gép");

    shell::ScriptedFileDialog dialog;  // cancelled: only the offered name matters
    (void)t->exportal(dialog, nap("2015.01.10"));
    ASSERT_FALSE(dialog.asked.empty());
    EXPECT_EQ(dialog.asked.back().default_name, "Éves_écs_listája_20150110");
}

// ---- two users ----

// Another copy of the program holds the lock of an asset (its register edits it): the run and
// the undo change nothing and say which asset stopped them.
TEST_F(Ecsel, AHeldAssetStopsTheRunBeforeAnyWrite) {
    pelda("A1");
    uint32_t b2 = pelda("B2", "Autó");
    MasikZarolo masik(g.hovat, b2);
    auto t = nyit();
    EXPECT_FALSE(t->futtat());
    EXPECT_NE(uzenet().find("B2"), std::string::npos) << uzenet();
    EXPECT_EQ(sorai("A1").size(), 1u);
    EXPECT_EQ(sorai("B2").size(), 1u);
    EXPECT_FALSE(t->visszavon());
    masik.elenged();
    // Once the other copy is gone, the run goes through.
    EXPECT_TRUE(t->futtat());
    EXPECT_EQ(sorai("B2").size(), 2u);
}

}  // namespace
