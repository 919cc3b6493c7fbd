// The arithmetic of entries: line splits, default rates, column amounts, running totals,
// code ranges, the compaction of a partly settled invoice and the settlement itself.
#include <gtest/gtest.h>

#include "cashbook/tetel.h"
#include "konyvfixture.h"

using namespace vexo;
using namespace vexo::cashbook;
using vexo::cashbook::testing::D;
using vexo::cashbook::testing::sor;

TEST(Sorok, NetVatAndGrossSplitHalvesAwayFromZero) {
    struct Eset {
        const char* mit;
        char valtozas;  // n net, b gross, k rate change (from the gross already on the line)
        long long ertek, p_elotte, p;
        long long netto, afa;
    };
    const Eset esetek[] = {
        {"net 1 050 at 27%", 'n', 1050, 27, 27, 1050, 284},
        {"net -1 050 at 27%", 'n', -1050, 27, 27, -1050, -284},
        {"gross 1 270 at 27%", 'b', 1270, 27, 27, 1000, 270},
        {"gross 1 000 at 27%", 'b', 1000, 27, 27, 787, 213},
        {"gross 1 270, then 5%", 'k', 1270, 27, 5, 1210, 60},
        {"gross 12 700 at 0%", 'b', 12700, 0, 0, 12700, 0},
    };
    for (const Eset& e : esetek) {
        Sor s;
        if (e.valtozas == 'n') s.netto_beir(D(e.ertek), D(e.p));
        else s.brutto_beir(D(e.ertek), D(e.p_elotte));
        if (e.valtozas == 'k') s.kulcs_valt(3, D(e.p));
        EXPECT_EQ(s.netto, D(e.netto)) << e.mit;
        EXPECT_EQ(s.afa, D(e.afa)) << e.mit;
        if (e.valtozas != 'n') {
            EXPECT_EQ(s.brutto(), D(e.ertek)) << e.mit << ": the gross is kept";
        }
    }
    // A typed VAT keeps the net; typing the net again takes the VAT from the rate.
    Sor s;
    s.netto_beir(D(1000), D(27));
    s.afa_beir(D(300));
    EXPECT_EQ(s.netto, D(1000));
    EXPECT_EQ(s.brutto(), D(1300));
    s.netto_beir(D(1000), D(27));
    EXPECT_EQ(s.afa, D(270));
}

// The entry forms' rules of the bookkeeping year, each at the years it changes.
TEST(Sorok, TheEntryFormsRulesByYear) {
    EXPECT_EQ(nyugta_afakod(2007), 1);
    EXPECT_EQ(nyugta_afakod(2011), 1);
    EXPECT_EQ(nyugta_afakod(2012), 11);
    EXPECT_FALSE(uj_penztarkonyv(2003));
    EXPECT_TRUE(uj_penztarkonyv(2004));
    EXPECT_FALSE(penzforgalmi_afa(2012));
    EXPECT_TRUE(penzforgalmi_afa(2013));
    EXPECT_FALSE(halasztas_08(2007));
    EXPECT_TRUE(halasztas_08(2008));
    EXPECT_FALSE(forditott_afa_eve(2007));
    EXPECT_TRUE(forditott_afa_eve(2008));
    EXPECT_FALSE(mezogazdasagi_eve(2011));
    EXPECT_TRUE(mezogazdasagi_eve(2012));
    EXPECT_STREQ(mezogazdasagi_dialog(2014), "mgfordfel");
    EXPECT_STREQ(mezogazdasagi_dialog(2015), "mgfordfel15");
    EXPECT_STREQ(mezogazdasagi_dialog(2016), "mgfordfel15");
    EXPECT_STREQ(mezogazdasagi_dialog(2017), "mgfordfel17");
    EXPECT_EQ(partnerkod_ellenorzes(2016), PartnerkodEllenorzes::Nincs);
    EXPECT_EQ(partnerkod_ellenorzes(2017), PartnerkodEllenorzes::Ertekhatar);
    EXPECT_EQ(partnerkod_ellenorzes(2019), PartnerkodEllenorzes::Ertekhatar);
    EXPECT_EQ(partnerkod_ellenorzes(2020), PartnerkodEllenorzes::Levonhato);
    for (const char* kev : {"2019", "2022"}) EXPECT_FALSE(k102_kata_exportok(years::evszam(kev))) << kev;
    for (const char* kev : {"2020", "2021"}) EXPECT_TRUE(k102_kata_exportok(years::evszam(kev))) << kev;
}

TEST(Sorok, DefaultRateCodeByYearAndTheRatesOffered) {
    const std::pair<const char*, int> evek[] = {{"2003", 1}, {"2005", 1}, {"2006", 9}, {"2008", 9},
                                                {"2009", 1}, {"2011", 1}, {"2012", 11}, {"2021", 11}};
    for (auto [kev, kod] : evek) EXPECT_EQ(alap_afakod(years::evszam(kev)), kod) << kev;

    std::vector<Kulcs> sorok = {{1, "25%", D(25)}, {4, "mentes", D(0)}, {11, "27%", D(27)},
                                {7, "7% komp.", D(7)}, {8, "12% komp.", D(12)}};
    Kulcstabla mg(sorok, true), nem_mg(sorok, false);
    EXPECT_EQ(mg.szazalek(7), D(7));
    EXPECT_EQ(nem_mg.szazalek(7), D(0)) << "the last two records are hidden from a client that is not agricultural";
    EXPECT_FALSE(nem_mg.van(8));
    EXPECT_EQ(nem_mg.sorok().size(), 3u);
    EXPECT_EQ(nem_mg.szazalek(11), D(27));
    EXPECT_EQ(nem_mg.szazalek(99), D(0)) << "an unknown code is 0% without a message";
}

TEST(Oszlopok, ColumnAmountsByKindWithLinesOfTheOtherSide) {
    struct Eset {
        const char* mit;
        bool bevet;
        std::vector<Sor> sorok;
        std::array<long long, 13> vart;  // bevetelek .. kia_osszes
    };
    const Eset esetek[] = {
        {"expense: column 3 and column 5", false, {sor("5100", 3, 1000, 270), sor("5300", 5, 500, 0)},
         {0, 0, 1000, 0, 500, 0, 0, 0, 0, 0, 0, 270, 1770}},
        {"expense with a line 2 in the income column 1", false, {sor("5100", 3, 1000, 270), sor("1100", 1, 200, 54)},
         {0, 0, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 324, 1524}},
        {"income: columns 1 and 2", true, {sor("1100", 1, 1000, 270), sor("2000", 2, 300, 0)},
         {1000, 300, 0, 0, 0, 0, 0, 0, 0, 270, 1570, 0, 0}},
        {"line 1 in column 0 still counts in VAT and total", true, {sor("1100", 0, 1000, 270)},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 270, 1270, 0, 0}},
        {"lines 2-6 with column 0 count nowhere", false, {sor("5100", 9, 100, 27), sor("", 0, 500, 135)},
         {0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 27, 127}},
    };
    for (const Eset& e : esetek) {
        Tetel t;
        t.bevet = e.bevet;
        for (size_t i = 0; i < e.sorok.size(); ++i) t.sorok[i] = e.sorok[i];
        OszlopOsszegek o = oszlop_osszegek(t);
        for (int i = 0; i < 13; ++i) EXPECT_EQ(o[i], D(e.vart[size_t(i)])) << e.mit << ": " << kOszlopMezok[i];
    }
}

TEST(Futo, RunningTotalsOfTheWorkedExample) {
    // An income on the cash desk, then an expense on the bank account.
    Tetel be;
    be.bevet = true;
    be.sorok[0] = sor("1100", 1, 1000, 270);
    be.osszesit();
    Tetel ki;
    ki.sorok[0] = sor("5100", 3, 500, 135);
    ki.osszesit();
    Futo f;
    f.hozzaad(be, true);
    EXPECT_EQ(f.go[0], D(1000));
    EXPECT_EQ(f.gafabe, D(270));
    EXPECT_EQ(f.penzegyenl, D(1270));
    f.hozzaad(ki, false);
    EXPECT_EQ(f.go[0], D(1000));
    EXPECT_EQ(f.go[2], D(500));
    EXPECT_EQ(f.gafabe, D(270));
    EXPECT_EQ(f.gafavi, D(135));
    EXPECT_EQ(f.penzegyenl, D(1270));
    EXPECT_EQ(f.bankegyenl, D(-635));
    EXPECT_EQ(egyenleg_valtozas(ki), D(-635));

    // A line outside 1-9 and column 0 add to no column; the VAT and the gross still count.
    Tetel furcsa;
    furcsa.bevet = true;
    furcsa.sorok[0] = sor("1100", 0, 100, 27);
    furcsa.sorok[1] = sor("1200", 12, 50, 0);
    furcsa.osszesit();
    Futo g;
    g.hozzaad(furcsa, false);
    for (const Decimal& d : g.go) EXPECT_TRUE(d.is_zero());
    EXPECT_EQ(g.gafabe, D(27));
    EXPECT_EQ(g.bankegyenl, D(177));
}

TEST(Tartomany, CodeRangesWithBlankEnds) {
    struct Eset {
        const char *kod, *tol, *ig;
        bool benne, teljes;
    };
    const Eset esetek[] = {
        {"5512", "5510", "5519", true, true},   {"5510", "5510", "5519", true, true},
        {"5519", "5510", "5519", true, true},   {"5520", "5510", "5519", false, false},
        {"5509", "5510", "5519", false, false}, {"0001", "    ", "5519", true, false},
        {"5512", "", "5519", true, false},      {"5512", "5510", "    ", false, false},
        {"5512", "", "", false, false},         {"    ", "", "9999", false, false},
        {"", "0000", "9999", false, false},
    };
    for (const Eset& e : esetek) {
        EXPECT_EQ(tartomanyban(e.kod, e.tol, e.ig), e.benne) << e.kod << " in " << e.tol << "-" << e.ig;
        EXPECT_EQ(teljes_tartomanyban(e.kod, e.tol, e.ig), e.teljes) << e.kod << " in " << e.tol << "-" << e.ig;
    }
}

TEST(Tomorites, RemainingLinesStandTogetherFromLineOne) {
    Sorok s;
    s[0] = sor("1100", 1, 0, 0);
    s[1] = sor("1200", 1, 500, 135);
    s[2] = sor("1300", 1, 0, 0);
    s[3] = sor("1400", 2, 700, 0, 4);
    tomorit(s);
    EXPECT_EQ(s[0].rovat, "1400");
    EXPECT_EQ(s[0].netto, D(700));
    EXPECT_EQ(s[0].oszlop, 2);
    EXPECT_EQ(s[0].afakod, 4);
    EXPECT_EQ(s[1].rovat, "1200");
    for (int i = 2; i < kSorok; ++i) {
        EXPECT_TRUE(s[size_t(i)].rovat.empty()) << i + 1;
        EXPECT_TRUE(s[size_t(i)].ures()) << i + 1;
    }

    // A line with net 0 and VAT left on it is not empty: nothing moves over it.
    Sorok v;
    v[0] = sor("1100", 1, 0, 500);
    v[1] = sor("1200", 1, 300, 0);
    tomorit(v);
    EXPECT_EQ(v[0].rovat, "1100");
    EXPECT_EQ(v[0].afa, D(500));
    EXPECT_EQ(v[1].rovat, "1200");
}

TEST(Kiegyenlites, FullPartialAndRefusedPayments) {
    Sorok szamla;
    szamla[0] = sor("5100", 3, 100000, 27000);
    Osszeg ossz{D(100000), D(27000), D(127000)};
    std::array<int, kSorok> eredet{0, -1, -1, -1, -1, -1};

    Sorok fel;
    fel[0] = sor("5100", 3, 50000, 13500);
    auto r = kiegyenlit(szamla, ossz, fel, osszesit(fel), eredet);
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_FALSE(r->teljes);
    EXPECT_EQ(r->kifizetett[0].netto, D(50000));
    EXPECT_EQ(r->kifizetett[0].rovat, "5100");
    EXPECT_EQ(r->maradek[0].netto, D(50000));
    EXPECT_EQ(r->maradek[0].afa, D(13500));
    EXPECT_EQ(r->maradek_ossz, (Osszeg{D(50000), D(13500), D(63500)}));

    // The rest in full.
    auto teljes = kiegyenlit(r->maradek, r->maradek_ossz, fel, osszesit(fel), eredet);
    ASSERT_TRUE(teljes.ok());
    EXPECT_TRUE(teljes->teljes);

    // A credit note of -10 000: -10 000 settles it, -12 000 and +5 000 are refused, so is 0.
    Sorok jovairas;
    jovairas[0] = sor("5100", 3, -10000, 0, 4);
    Osszeg jo{D(-10000), D(0), D(-10000)};
    struct Eset {
        long long fizet;
        const char* hiba;  // nullptr: accepted in full
    };
    for (Eset e : {Eset{-10000, nullptr}, Eset{-12000, kNagyobbFizetes}, Eset{5000, kRosszElojel},
                   Eset{0, kRosszElojel}}) {
        Sorok t;
        t[0] = sor("5100", 3, e.fizet, 0, 4);
        auto k = kiegyenlit(jovairas, jo, t, osszesit(t), eredet);
        if (!e.hiba) {
            ASSERT_TRUE(k.ok()) << e.fizet;
            EXPECT_TRUE(k->teljes);
        } else {
            ASSERT_FALSE(k.ok()) << e.fizet;
            EXPECT_EQ(k.error().message, e.hiba) << e.fizet;
        }
    }
}

TEST(Kiegyenlites, LinesPayTheInvoiceLineTheyCameFrom) {
    // Invoice lines 1 and 3 are filled; the entry holds them on its lines 1 and 2 and the
    // user added a line 3 of its own.
    Sorok szamla;
    szamla[0] = sor("5100", 3, 10000, 2700);
    szamla[2] = sor("5300", 5, 2000, 540);
    Osszeg ossz = osszesit(szamla);
    Sorok t;
    t[0] = sor("5100", 3, 4000, 1080);
    t[1] = sor("5300", 5, 2000, 540);
    t[2] = sor("5400", 5, 100, 0, 4);
    auto k = kiegyenlit(szamla, ossz, t, osszesit(t), {0, 2, -1, -1, -1, -1});
    ASSERT_TRUE(k.ok()) << k.error().message;
    EXPECT_FALSE(k->teljes);
    EXPECT_EQ(k->kifizetett[0].netto, D(4000));
    EXPECT_EQ(k->kifizetett[2].rovat, "5300");
    EXPECT_EQ(k->kifizetett[2].netto, D(2000));
    EXPECT_TRUE(k->kifizetett[1].ures()) << "the added line pays no invoice line";
    // Line 3 is paid off; line 1 keeps the rest.
    EXPECT_EQ(k->maradek[0].netto, D(6000));
    EXPECT_EQ(k->maradek[0].afa, D(1620));
    EXPECT_TRUE(k->maradek[2].rovat.empty());
    EXPECT_EQ(k->maradek_ossz, (Osszeg{D(6000), D(1620), D(7620)}));
}
