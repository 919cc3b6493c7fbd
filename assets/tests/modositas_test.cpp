// An asset whose price was changed in the register's "Módosítás" after it was charged: the row
// holds the new gross value as net value until the next re-roll, while its lines keep the old
// purchase amount. The yearly run, the value changes, the sale and the lists work from what the
// lines give: the worked example (1 000 000 from 2014.03.05 at 20 per cent, 165 389 charged for
// 2014, net 834 611) with its price typed as 1 200 000 in the books of 2015 is charged
// 834 611 / 1524 × 365 = 199 890 for 2015, and its sale writes off 834 611, leaving 0.
#include <gtest/gtest.h>

#include "assets/ertekvalt.h"
#include "assets/teecsel.h"
#include "assets/teszkbe.h"
#include "assets/teszklik.h"
#include "fixture.h"
#include "platform/table/fields.h"
#include "shell/formregistry.h"

using namespace vexo;
using namespace vexo::assets;
using namespace vexo::assets::testing;

namespace {

class Modositas : public Konyvek {
protected:
    void SetUp() override {
        Konyvek::SetUp();
        // The 2014 run's line, the books of 2015, then the price typed over in the register.
        pelda("A1");
        sor("A1", "2014.12.31", kEcsElszamolasa, 0, 165389);
        g.set_year(2015);
        gorget("A1");
        shell::FormRegistry forms;
        Teszkbe m;
        auto t = must(m.open(kornyezet(&forms)));
        ASSERT_TRUE(t->modositas());
        must((*t->forras("egysegar"))->set(D(1200000)));
        ASSERT_EQ(t->mentes().kimenet, shell::Torzs::Kimenet::Mentve);
        // The row as the register leaves it: the new gross value as net value.
        ASSERT_EQ(olvas("A1").netto, Decimal(1200000));
        ASSERT_EQ(olvas("A1").brutto, Decimal(1200000));
    }
    std::unique_ptr<Ertekek> ertekek(const char* urlap) {
        auto e = must(Ertekek::open(fs::current_path(), g, prompter, urlap));
        EXPECT_TRUE(must(e->valaszt("A1")));
        return e;
    }
};

TEST_F(Modositas, TheYearlyRunChargesWhatTheLinesLeave) {
    auto t = must(Teecsel::open({fs::current_path(), fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports", g, prompter}));
    ASSERT_TRUE(t->futtat());
    auto s = sorai("A1");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[2].datum, nap("2015.12.31"));
    EXPECT_EQ(s[2].ecs, Decimal(199890));
    const Eszkoz e = olvas("A1");
    EXPECT_EQ(e.brutto, Decimal(1000000));
    EXPECT_EQ(e.eddigelsz, Decimal(165389));
    EXPECT_EQ(e.idenelsz, Decimal(199890));
    EXPECT_EQ(e.netto, Decimal(1000000 - 165389 - 199890));
}

TEST_F(Modositas, TheSaleWritesOffWhatTheLinesLeave) {
    auto e = ertekek("tertval3");
    // The drop-down's net value, and the amount proposed.
    auto lista = must(e->eszkozok());
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].netto, Decimal(834611));
    Valtozas v(*e, Fajta::Tertval3);
    v.bejegyzesbol(nap("2015.05.10"), "Eladás", Decimal(0));
    EXPECT_EQ(v.ecs, Decimal(834611));
    ASSERT_TRUE(v.tovabb());
    EXPECT_EQ(sorai("A1").back().ecs, Decimal(834611));
    const Eszkoz a = olvas("A1");
    EXPECT_TRUE(a.netto.is_zero()) << a.netto.to_string(0);
    EXPECT_EQ(a.utelszdat, nap("2015.05.10"));
}

// The charge before a gross change and the proposal of the history's dialog: from 834 611 over
// the 1524 days left, 181 days to 2015.06.30 are 99 124 (1 200 000 would give 142 520).
TEST_F(Modositas, TheValueChangesChargeFromWhatTheLinesLeave) {
    auto e = ertekek("tertvalt");
    Valtozas v(*e, Fajta::Tertvalt);
    v.datum = nap("2015.06.30");
    ASSERT_TRUE(v.javasol());
    EXPECT_EQ(v.ecs, Decimal(99124));
    Valtozas b(*e, Fajta::Tertvalt);
    b.datum = nap("2015.07.01");
    b.megnev = "Bővítés";
    b.brutto = Decimal(200000);
    prompter.answers = {true};
    ASSERT_TRUE(b.tovabb());
    auto s = sorai("A1");
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[2].ecs, Decimal(99124));
    EXPECT_EQ(olvas("A1").netto, Decimal(1200000 - 165389 - 99124));
}

// The asset list: its values, its sums and its copies for the prints and exports.
TEST_F(Modositas, TheListShowsWhatTheLinesGive) {
    auto l = must(Teszklik::open(fs::current_path(), fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports", g, prompter));
    const Teszklik::Osszegek o = l->osszesen();
    EXPECT_EQ(o.brutto, Decimal(1000000));
    EXPECT_EQ(o.eddigelsz, Decimal(165389));
    EXPECT_TRUE(o.idenelsz.is_zero());
    EXPECT_EQ(o.netto, Decimal(834611));
    ASSERT_EQ(l->lista().sorok(), 1);
    EXPECT_EQ(l->ertek(0, "netto").as_decimal(), Decimal(834611));
    EXPECT_EQ(l->ertek(0, "brutto").as_decimal(), Decimal(1000000));
    EXPECT_EQ(table::trimmed_of(l->ertek(0, "megnev")), "Gép");
    for (const std::vector<std::string>& mezok : {leltar_mezok(), std::vector<std::string>{}}) {
        auto c = must(l->masolat(mezok));
        must(c.go_top());
        ASSERT_FALSE(c.eof());
        EXPECT_EQ(c.get("netto")->as_decimal(), Decimal(834611));
        EXPECT_EQ(c.get("brutto")->as_decimal(), Decimal(1000000));
        if (mezok.empty()) {
            EXPECT_EQ(c.get("eddigelsz")->as_decimal(), Decimal(165389));
        }
    }
}

}  // namespace
