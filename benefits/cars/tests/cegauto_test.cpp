// The car register, the month register and the month computation over books made by the schema pass.
#include <gtest/gtest.h>

#include "benefits/cars/caberb.h"
#include "benefits/cars/caberbev.h"
#include "benefits/cars/catorzs.h"
#include "fixture.h"
#include "payroll/tabla.h"

namespace vexo::benefits::cars::testing {
namespace {

using shell::Torzs;

class Torzskez : public Konyvek {
protected:
    std::unique_ptr<Torzs> nyit() {
        return must(Torzs::open(catorzskez_leiras(), shell::TorzsKornyezet{g, p, dir, nullptr, {}, {}, nullptr}));
    }
};

TEST_F(Torzskez, ANewCarTakesItsDefaultsAndTheMonthlyVehicleTax) {
    auto t = nyit();
    must(t->uj_tetel());
    EXPECT_EQ(t->szoveg("uzemanyag"), "ESZ-95");
    EXPECT_EQ(payroll::int_of(t->get("kornyvo")), 1);
    EXPECT_FALSE(t->logikai("gjadolev"));
    must(t->set("rendszam", Value("abc123")));
    must(t->forras("gjado").value()->set(Value(Decimal(30006))));
    EXPECT_EQ(payroll::number_of(t->get("gjadoh")), Decimal(2501));
}

TEST_F(Torzskez, SaveChecksInTheirOrder) {
    auto_("ABC123", "2013.05.05");
    auto t = nyit();
    struct Lepes {
        const char* rendszam;
        const char* beszdat;
        long long ertek;
        const char* uzenet;
        const char* mezo;
    } lepesek[] = {{"", "2014.01.01", 1, kNincsRendszam, "rendszam"},
                   {"ABC123", "2014.01.01", 1, kLetezoRendszam, "rendszam"},
                   {"XYZ999", nullptr, 1, kNincsBeszdat, "beszdat"},
                   {"XYZ999", "2014.01.01", 0, kNincsBeszertek, "beszertek"}};
    for (const Lepes& l : lepesek) {
        must(t->uj_tetel());
        must(t->set("rendszam", Value(l.rendszam)));
        if (l.beszdat) must(t->set("beszdat", Value(nap(l.beszdat))));
        must(t->set("beszertek", D(l.ertek)));
        p.shown.clear();
        auto m = t->mentes();
        EXPECT_EQ(m.kimenet, Torzs::Kimenet::Megallt) << l.uzenet;
        EXPECT_EQ(m.hol.mezo, l.mezo);
        ASSERT_FALSE(p.shown.empty());
        EXPECT_EQ(p.shown.back().text, l.uzenet);
        t->megsem();
    }
    must(t->uj_tetel());
    must(t->set("rendszam", Value("XYZ999")));
    must(t->set("beszdat", Value(nap("2014.01.01"))));
    must(t->set("beszertek", D(2000000)));
    EXPECT_EQ(t->mentes().kimenet, Torzs::Kimenet::Mentve);
    EXPECT_EQ(t->cursor().record_count(), 2u);
}

TEST_F(Torzskez, ACarWithMonthsIsNotDeleted) {
    auto_("ABC123", "2013.05.05");
    auto_("DEF456", "2013.05.05");
    honap("ABC123  ", 1);
    auto t = nyit();
    must(t->elso());
    ASSERT_EQ(t->szoveg("rendszam"), "ABC123");
    EXPECT_FALSE(t->torles());
    EXPECT_EQ(p.shown.back().text, kVanHonapja);
    must(t->lep(1));
    EXPECT_TRUE(t->torles());
}

TEST_F(Torzskez, TheDeductionFlagIsHiddenBefore2009) {
    g.set_year(2008);
    auto t = nyit();
    EXPECT_FALSE(t->lathato("gjadolev"));
    g.set_year(2014);
    auto u = nyit();
    EXPECT_TRUE(u->lathato("gjadolev"));
}

class Honapok : public Konyvek {};

TEST_F(Honapok, TheRegisterComputesFromTheFirstMonthAndStopsAtTheSale) {
    auto_("ELADO", "2014.03.10", {{"eladdat", Value(nap("2014.06.15"))}, {"kornyvo", D(1)}, {"teljesitm", D(60)}});
    auto b = must(Caberbev::open(konyvek(), 2014));
    ASSERT_EQ(b.autok().size(), 1u);
    auto ny = b.szamfejtes(p);
    ASSERT_TRUE(ny);
    EXPECT_EQ(ny->ho, 4);
    EXPECT_EQ(ny->urlap, "caberb12");
    for (int ho : {4, 5, 6}) honap("ELADO", ho);
    must(b.ujraolvas());
    EXPECT_EQ(b.utolso(), 6);
    EXPECT_FALSE(b.szamfejtes_eng());
    EXPECT_FALSE(b.szamfejtes(p));
}

TEST_F(Honapok, ClassFourAndAMissingPurchaseDateAreTold) {
    auto_("VILLANY", "2013.01.01", {{"kornyvo", D(4)}});
    auto_("ZDATUM", nullptr);
    auto b = must(Caberbev::open(konyvek(), 2014));
    EXPECT_FALSE(b.szamfejtes(p));
    EXPECT_EQ(p.shown.back().text, kOsztaly4);
    must(b.valaszt(1));
    EXPECT_FALSE(b.szamfejtes(p));
    EXPECT_EQ(p.shown.back().text, kNincsBeszerzes);
    auto regi = must(Caberbev::open(konyvek(), 2009));  // before 2010 class 4 is computed
    EXPECT_TRUE(regi.szamfejtes(p));
}

TEST_F(Honapok, OnlyTheLastMonthIsDeletedOrModified) {
    auto_("ABC123", "2013.01.01");
    for (int ho : {1, 2, 3}) honap("ABC123", ho);
    auto b = must(Caberbev::open(konyvek(), 2014));
    EXPECT_EQ(b.modositas(0)->mod, 3);
    EXPECT_EQ(b.modositas(2)->mod, 2);
    must(b.torles(0, p));
    EXPECT_EQ(p.shown.back().text, kUtolsoTorolheto);
    EXPECT_EQ(honapok("ABC123"), 3);
    must(b.torles(2, p));
    EXPECT_EQ(honapok("ABC123"), 2);
    EXPECT_EQ(b.szamfejtes(p)->ho, 3);
}

CaberbArg arg(const Konyvek& k, const fs::path& dir, const fs::path& konyvek, const char* rsz, int ho, int mod) {
    return CaberbArg{dir, konyvek, 2014, rsz, ho, mod};
}

TEST_F(Honapok, ANewMonthIsStoredOnlyBySaveAndNeverTwice) {
    auto_("ABC123", "2013.01.01", {{"kornyvo", D(2)}, {"teljesitm", D(60)}});
    {
        auto f = must(Caberb::open(arg(*this, dir, konyvek(), "ABC123", 1, 1), p));
        // The shipped rate table of 2012-2022: 51-90 kW, class marks 6-10.
        EXPECT_TRUE(p.shown.empty());
        EXPECT_EQ(f->honap().cado9, Decimal(11000));
        f->beir("cado9", Decimal(8800));
    }  // left without saving
    EXPECT_EQ(honapok("ABC123"), 0);
    auto f = must(Caberb::open(arg(*this, dir, konyvek(), "ABC123", 1, 1), p));
    auto masik = must(Caberb::open(arg(*this, dir, konyvek(), "ABC123", 1, 1), p));
    f->beir("cado9", Decimal(8800));
    ASSERT_TRUE(f->mentes());
    EXPECT_FALSE(masik->mentes());  // the other user's month is kept, this one told
    EXPECT_NE(p.shown.back().text.find("más felhasználó"), std::string::npos);
    EXPECT_EQ(honapok("ABC123"), 1);
    auto c = must(table::Cursor::open(tabla("caber.dbf")));
    must(c.go_top());
    EXPECT_EQ(payroll::number_of(c.record(), "szja"), Decimal(8800));
    EXPECT_EQ(payroll::number_of(c.record(), "osszeslev"), Decimal(8800));
    EXPECT_EQ(payroll::text_of(c.record(), "honev").rfind("január", 0), 0u);
}

TEST_F(Honapok, AMonthBeingModifiedIsViewOnlyForASecondUser) {
    auto_("ABC123", "2013.01.01");
    honap("ABC123", 1, 500);
    auto elso = must(Caberb::open(arg(*this, dir, konyvek(), "ABC123", 1, 2), p));
    EXPECT_EQ(elso->mod(), 2);
    EXPECT_EQ(elso->honap().szja, Decimal(500));  // shown as stored
    auto masodik = must(Caberb::open(arg(*this, dir, konyvek(), "ABC123", 1, 2), p));
    EXPECT_EQ(masodik->mod(), 3);
    EXPECT_NE(p.shown.back().text.find("szerkeszti"), std::string::npos);
    EXPECT_FALSE(masodik->mentes());
    elso->beir("cadocs9", Decimal(100));
    ASSERT_TRUE(elso->mentes());
    auto c = must(table::Cursor::open(tabla("caber.dbf")));
    must(c.go_top());
    EXPECT_EQ(payroll::number_of(c.record(), "szja"), Decimal(-100));  // stored cado9 0 less the typed deduction
}

TEST_F(Honapok, AListMonthWithoutCarsShowsNothing) {
    auto f = must(Caberb::open(arg(*this, dir, konyvek(), "", 5, 3), p));
    EXPECT_FALSE(f->jarmu());
    EXPECT_EQ(f->fejlec(), "");
    EXPECT_FALSE(f->szerkesztheto("cado9"));
}

}  // namespace
}  // namespace vexo::benefits::cars::testing

namespace vexo::benefits::cars::testing {
namespace {

TEST_F(Honapok, AMonthAnotherUserModifiesIsNotDeleted) {
    auto_("ABC123", "2013.01.01");
    honap("ABC123", 1);
    auto b = must(Caberbev::open(konyvek(), 2014));
    auto szerk = must(Caberb::open(CaberbArg{dir, konyvek(), 2014, "ABC123", 1, 2}, p));
    must(b.torles(0, p));
    EXPECT_NE(p.shown.back().text.find("más felhasználó szerkeszti"), std::string::npos);
    EXPECT_EQ(honapok("ABC123"), 1);
    szerk.reset();
    must(b.torles(0, p));
    EXPECT_EQ(honapok("ABC123"), 0);
}

}  // namespace
}  // namespace vexo::benefits::cars::testing
