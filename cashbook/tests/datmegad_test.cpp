// The settlement date dialog: the VAT due date following the settlement date, the checks of
// "Tovább", the part payment and the desk.
#include <gtest/gtest.h>

#include "cashbook/datmegad.h"
#include "urlapfixture.h"

using namespace vexo;
using namespace vexo::cashbook;
using namespace vexo::cashbook::testing;

namespace {

class DatmegadTeszt : public UrlapTeszt {
protected:
    void SetUp() override {
        UrlapTeszt::SetUp();
        pb.emplace(must(table::Cursor::open(g.hovape)));
        g.bizix = "SZ-12";
        g.rtlehet = true;
        g.rt = false;
        g.ro = D(12700);
        k.datix2 = nap(2014, 5, 20);
        k.penzkodx = "B";
        k.bevex = true;
        k.brutto = D(12700);
    }
    std::unique_ptr<Datmegad> nyit(const Date& javasolt) {
        return std::make_unique<Datmegad>(g, p, forms.registry, *pb, k, javasolt);
    }
    std::optional<table::Cursor> pb;
    Kiegyenlitesi k;
};

}  // namespace

TEST_F(DatmegadTeszt, TheVatDueDateFollowsTheSettlementDate) {
    struct Eset {
        const char* nev;
        bool bevex;
        Date esed;             // the invoice's VAT due date
        Date nyito, masodik;   // the proposed settlement date, then a later one
        Date vart1, vart2;     // the VAT due date after each
    } esetek[] = {
        {"customer invoice", true, nap(2014, 5, 20), nap(2014, 5, 10), nap(2014, 5, 25), nap(2014, 5, 10), nap(2014, 5, 20)},
        {"supplier invoice", false, nap(2014, 5, 20), nap(2014, 5, 10), nap(2014, 5, 25), nap(2014, 5, 20), nap(2014, 5, 20)},
        {"no VAT due date", false, Date(), nap(2014, 5, 10), nap(2014, 5, 25), nap(2014, 5, 10), nap(2014, 5, 25)},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        k.bevex = e.bevex;
        k.datix2 = e.esed;
        auto d = nyit(e.nyito);
        EXPECT_EQ(k.datix3, e.esed);
        EXPECT_EQ(d->afaesed(), e.vart1);
        d->datum_beir(e.masodik);
        EXPECT_EQ(d->afaesed(), e.vart2);
    }
    // A cleared VAT due date takes the next settlement date, also for a supplier invoice; a
    // typed one stands until the settlement date changes.
    k.bevex = false;
    k.datix2 = nap(2014, 5, 20);
    auto d = nyit(nap(2014, 5, 10));
    d->afaesed_beir(Date());
    d->datum_beir(nap(2014, 5, 11));
    EXPECT_EQ(d->afaesed(), nap(2014, 5, 11));
    d->afaesed_beir(nap(2014, 7, 1));
    EXPECT_EQ(d->afaesed(), nap(2014, 7, 1));
    d->datum_elhagy();
    EXPECT_EQ(d->afaesed(), nap(2014, 5, 20));
}

TEST_F(DatmegadTeszt, TovabbAndMegsem) {
    struct Eset {
        const char* nev;
        Date datum;
        bool afaesed_ures;
        bool rt;
        long long ro;
        const char* uzenet;  // nullptr: accepted
    } esetek[] = {
        {"empty date", Date(), false, false, 0, "HIBA!: Hibás dátum! A könyvelési év 2014.01.01-től 2014.12.31-ig tart."},
        {"next year", nap(2015, 1, 2), false, false, 0, "HIBA!: Hibás dátum! A könyvelési év 2014.01.01-től 2014.12.31-ig tart."},
        {"no VAT due date", nap(2014, 5, 10), true, false, 0, "HIBA!: Az ÁFA esedékességét kötelező megadni!"},
        {"a part payment of 0", nap(2014, 5, 10), false, true, 0, "HIBA!: A befolyt összeg nem lehet nulla, és nem lehet nagyobb a számla végösszegénél!"},
        {"a part payment above the gross", nap(2014, 5, 10), false, true, 12701, "HIBA!: A befolyt összeg nem lehet nulla, és nem lehet nagyobb a számla végösszegénél!"},
        {"a part payment of the gross", nap(2014, 5, 10), false, true, 12700, nullptr},
        {"the whole invoice", nap(2014, 5, 10), false, false, 0, nullptr},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        g.datix = nap(2000, 1, 1);
        auto d = nyit(e.datum);
        if (e.afaesed_ures) d->afaesed_beir(Date());
        d->reszfizetes_beir(e.rt);
        d->befolyt_beir(D(e.ro));
        bool ok = d->tovabb();
        EXPECT_EQ(ok, e.uzenet == nullptr);
        EXPECT_EQ(uzenetek(), e.uzenet ? std::vector<std::string>{e.uzenet} : std::vector<std::string>{});
        EXPECT_EQ(g.datix, ok ? e.datum : nap(2000, 1, 1));
        if (!ok) {
            d->megsem();
            EXPECT_TRUE(g.datix.is_empty());
        }
    }
}

TEST_F(DatmegadTeszt, PartPaymentOnlyWhereAllowed) {
    g.rtlehet = false;
    auto d = nyit(nap(2014, 5, 10));
    EXPECT_FALSE(d->reszfizetes_nyitott());
    d->reszfizetes_beir(true);
    EXPECT_FALSE(d->reszfizetes());
    EXPECT_FALSE(d->befolyt_nyitott());
    g.rtlehet = true;
    d->reszfizetes_beir(true);
    EXPECT_TRUE(d->befolyt_nyitott());
    d->befolyt_beir(D(-500));
    EXPECT_EQ(d->befolyt(), D(500)) << "the box takes digits";
    d->reszfizetes_beir(false);
    EXPECT_FALSE(d->befolyt_nyitott());
    EXPECT_EQ(g.ro, D(500)) << "an amount typed before stays, unused";
}

TEST_F(DatmegadTeszt, AnUnknownDeskIsWarnedAboutAndKept) {
    auto d = nyit(nap(2014, 5, 10));
    EXPECT_EQ(d->penznev(), "Bank");
    EXPECT_FALSE(d->penzkod_beir("x"));
    EXPECT_EQ(uzenetek(), std::vector<std::string>{"Hiba!: Nem létező pénzforgalmi hely!"});
    EXPECT_EQ(k.penzkodx, "X");
    EXPECT_TRUE(d->penznev().empty());
    EXPECT_TRUE(d->tovabb()) << "the settlement may go on with it";
    forms.add("penzkiv", [](const std::vector<Value>&) { return Value("    "); });
    d->penztar_valaszt();
    EXPECT_EQ(uzenetek(), std::vector<std::string>{"Hiba!: Nem létező pénzforgalmi hely!"}) << "a cancelled picker";
    forms.add("penzkiv", [](const std::vector<Value>&) { return Value("b"); });
    d->penztar_valaszt();
    EXPECT_EQ(k.penzkodx, "B");
    EXPECT_EQ(d->penznev(), "Bank");
    EXPECT_EQ(d->fokusz(), DatFokusz::Penzkod);
}
