// Settlement mode of the entry form: the invoice loaded, its date rules, full and partial
// payments written in order, refusals, and a later failure that undoes what went before.
#include <gtest/gtest.h>

#include "urlapfixture.h"

using namespace vexo;
using namespace vexo::cashbook;
using namespace vexo::cashbook::testing;

namespace {

class Szamlafizetes : public UrlapTeszt {
protected:
    // An unpaid invoice; its record number.
    uint32_t szamla(bool bevet, const std::vector<Sor>& sorok, Date datum, Date afaesed, const std::string& bizszam = "SZ-12") {
        auto c = must(table::Cursor::open(g.hovas));
        Tetel t;
        for (size_t i = 0; i < sorok.size(); ++i) t.sorok[i] = sorok[i];
        t.osszesit();
        table::FieldValues v = {{"datum", Value(datum)},        {"afaesed", Value(afaesed)}, {"telj", Value(afaesed)},
                                {"kelt", Value(datum)},         {"bizszam", Value(bizszam)}, {"cegkod", Value(D(1))},
                                {"cegnev", Value("Alfa Kft.")}, {"szoveg", Value("Számla")}, {"penzkod", Value("P")},
                                {"bevet", Value(bevet)},        {"nettossz", Value(t.nettossz)},
                                {"afaossz", Value(t.afaossz)},  {"bruttossz", Value(t.bruttossz)}};
        auto l = sor_mezok(t.sorok);
        v.insert(v.end(), l.begin(), l.end());
        must(c.append(v));
        return c.recno();
    }
    // The invoice picker answers with this record.
    void valaszt(uint32_t rec) {
        forms.add("szlalike", [rec](const std::vector<Value>&) { return Value(D(rec)); });
    }
};

}  // namespace

TEST_F(Szamlafizetes, PartThenFullPaymentOfAnInvoice) {
    uint32_t sz = szamla(false, {sor("5100", 3, 100000, 27000)}, nap(2014, 3, 10), nap(2014, 3, 20));
    valaszt(sz);
    auto u = konyvbe2();
    u->kiegyenlites_gomb_nyom();
    ASSERT_TRUE(u->kiegyenlites());
    EXPECT_EQ(g.hazon, 14);
    EXPECT_EQ(u->rovat(1), "5100");
    EXPECT_EQ(u->brutto(1), D(127000));
    EXPECT_TRUE(u->ment_gomb());
    EXPECT_EQ(u->datum("datum"), nap(2014, 3, 10));
    EXPECT_EQ(u->datum("afaesed"), nap(2014, 3, 20)) << "an expense invoice keeps its VAT due date";
    u->netto_beir(1, D(50000));
    EXPECT_EQ(u->afa(1), D(13500));
    u->ment();
    EXPECT_FALSE(u->kiegyenlites()) << "every save returns to normal mode";
    EXPECT_EQ(szam(g.hovaks, 1, "bruttossz"), 63500);
    EXPECT_EQ(szam(g.hovaks, 1, "netto1"), 50000);
    EXPECT_EQ(mezo(g.hovaks, 1, "afaesed"), Value(nap(2014, 3, 10))) << "the date of payment";
    EXPECT_EQ(mezo(g.hovaks, 1, "rovat1").text().substr(0, 4), "5100");
    EXPECT_EQ(szam(g.hovas, sz, "netto1"), 50000);
    EXPECT_EQ(szam(g.hovas, sz, "afa1"), 13500);
    EXPECT_EQ(szam(g.hovas, sz, "bruttossz"), 63500);
    EXPECT_EQ(egyenleg("P"), -63500);

    u->kiegyenlites_gomb_nyom();
    EXPECT_EQ(u->brutto(1), D(63500));
    u->ment();
    EXPECT_TRUE(torolt(g.hovas, sz));
    EXPECT_EQ(szam(g.hovaks, 2, "bruttossz"), 63500);
    EXPECT_EQ(egyenleg("P"), -127000);
    EXPECT_EQ(darab(g.hova), 2u);
}

TEST_F(Szamlafizetes, LargerZeroOrOppositePaymentsAreRefused) {
    uint32_t sz = szamla(true, {sor("1200", 2, -10000, 0, 4)}, nap(2014, 3, 10), nap(2014, 3, 10));
    valaszt(sz);
    auto u = konyvbe2();
    struct Eset {
        long long brutto;
        const char* uzenet;
    };
    for (Eset e : {Eset{-12000, kNagyobbFizetes}, Eset{5000, kRosszElojel}, Eset{0, kRosszElojel}}) {
        u->kiegyenlites_gomb_nyom();
        u->brutto_beir(1, D(e.brutto));
        p.shown.clear();
        EXPECT_FALSE(u->ment());
        ASSERT_EQ(p.shown.size(), 1u) << e.brutto;
        EXPECT_EQ(p.shown[0].text, e.uzenet);
        FokuszKeres f = u->fokusz();
        EXPECT_EQ(f.hova, Fokusz::Brutto);
        EXPECT_EQ(darab(g.hova), 0u);
        EXPECT_EQ(szam(g.hovas, sz, "bruttossz"), -10000);
        u->kiegyenlites_gomb_nyom();  // leaves settlement mode: the lines are emptied
        EXPECT_TRUE(u->rovat(1).empty());
    }
    u->kiegyenlites_gomb_nyom();
    u->ment();
    EXPECT_TRUE(torolt(g.hovas, sz)) << "a credit note settled in full";
    EXPECT_EQ(egyenleg("P"), -10000);
}

TEST_F(Szamlafizetes, LinesPairWithTheInvoiceLinesTheyCameFrom) {
    uint32_t sz = szamla(false, {sor("5100", 3, 10000, 2700), sor("", 0, 0, 0, 0), sor("5300", 5, 2000, 540)},
                         nap(2014, 4, 1), nap(2014, 4, 1));
    valaszt(sz);
    auto u = konyvbe2();
    u->kiegyenlites_gomb_nyom();
    EXPECT_EQ(u->rovat(1), "5100");
    EXPECT_EQ(u->rovat(2), "5300");
    EXPECT_EQ(u->brutto(2), D(2540));
    u->netto_beir(1, D(4000));
    u->ment();
    // The settled record keeps the invoice's numbering of lines: line 3 paid in full.
    EXPECT_EQ(szam(g.hovaks, 1, "netto1"), 4000);
    EXPECT_EQ(szam(g.hovaks, 1, "netto3"), 2000);
    EXPECT_EQ(szam(g.hovaks, 1, "netto2"), 0);
    EXPECT_EQ(szam(g.hovas, sz, "netto1"), 6000);
    EXPECT_EQ(szam(g.hovas, sz, "afa1"), 1620);
    EXPECT_TRUE(mezo(g.hovas, sz, "rovat3").text().find_first_not_of(' ') == std::string::npos);
    EXPECT_EQ(szam(g.hovas, sz, "bruttossz"), 7620);
}

TEST_F(Szamlafizetes, DateRulesOfAnIncomeInvoice) {
    uint32_t sz = szamla(true, {sor("1100", 1, 1000, 270)}, nap(2014, 3, 10), nap(2014, 3, 20));
    valaszt(sz);
    auto u = konyvbe2();
    u->kiegyenlites_gomb_nyom();
    EXPECT_EQ(u->datum("datum"), nap(2014, 3, 10));
    EXPECT_EQ(u->datum("afaesed"), nap(2014, 3, 10));
    u->datum_beir(nap(2014, 3, 25));
    EXPECT_EQ(u->datum("afaesed"), nap(2014, 3, 20));
    u->datum_beir(nap(2014, 3, 12));
    EXPECT_EQ(u->datum("afaesed"), nap(2014, 3, 12));
}

TEST_F(Szamlafizetes, TheDocumentNumberFindsTheInvoice) {
    szamla(false, {sor("5100", 3, 1000, 270)}, nap(2014, 3, 10), nap(2014, 3, 20), "SZ-12");
    forms.add("szlalike", [this](const std::vector<Value>&) { return Value(D(g.bizkeres)); });
    auto u = konyvbe2();
    u->bizszam_beir(" sz-1 ");
    u->bizszam_szamla();
    EXPECT_TRUE(u->kiegyenlites());
    EXPECT_EQ(g.bizkeres, 0);
    EXPECT_EQ(u->szoveg("bizszam"), "SZ-12");
    u->kiegyenlites_gomb_nyom();
    u->bizszam_beir("XY");
    u->bizszam_szamla();
    EXPECT_EQ(p.shown.back().text, "Nem találtam ilyen bizonylatszámú kiegyenlítetlen számlát!");
    EXPECT_FALSE(u->kiegyenlites());
}

TEST_F(Szamlafizetes, ARefusedWriteBackSettlesNothing) {
    uint32_t sz = szamla(false, {sor("5100", 3, 100000, 27000)}, nap(2014, 3, 10), nap(2014, 3, 20));
    valaszt(sz);
    auto u = konyvbe2();
    u->kiegyenlites_gomb_nyom();
    auto masik = must(table::Cursor::open(g.hova));
    must(masik.lock_append());
    EXPECT_FALSE(u->ment());
    EXPECT_EQ(szam(g.hovas, sz, "bruttossz"), 127000);
    EXPECT_FALSE(torolt(g.hovas, sz));
    EXPECT_EQ(darab(g.hovaks), 0u);
    EXPECT_EQ(egyenleg("P"), 0);
    EXPECT_TRUE(u->kiegyenlites()) << "the form stays as it was, ready to save again";
}

TEST_F(Szamlafizetes, AFailedLaterWriteUndoesTheEarlierOnes) {
    uint32_t sz = szamla(false, {sor("5100", 3, 100000, 27000)}, nap(2014, 3, 10), nap(2014, 3, 20));
    valaszt(sz);
    auto u = konyvbe2();
    u->kiegyenlites_gomb_nyom();
    u->netto_beir(1, D(50000));
    // The settled invoices cannot be appended to: another user holds their append lock.
    auto masik = must(table::Cursor::open(g.hovaks));
    must(masik.lock_append());
    EXPECT_FALSE(u->ment());
    EXPECT_EQ(p.shown.back().text, kAdathiba);
    EXPECT_EQ(szam(g.hovas, sz, "bruttossz"), 127000) << "the invoice is as it was";
    EXPECT_EQ(szam(g.hovas, sz, "netto1"), 100000);
    EXPECT_EQ(egyenleg("P"), 0);
    ASSERT_EQ(darab(g.hova), 1u);
    EXPECT_TRUE(torolt(g.hova, 1)) << "the entry is marked deleted";
    EXPECT_EQ(darab(g.hovaks), 0u);
    EXPECT_EQ(u->brutto(1), D(63500)) << "the entry stays in the form";
    masik.unlock_append();
}

TEST_F(Szamlafizetes, AnInvoiceAnotherUserChangedMeanwhileIsNotOverwritten) {
    uint32_t sz = szamla(false, {sor("5100", 3, 100000, 27000)}, nap(2014, 3, 10), nap(2014, 3, 20));
    valaszt(sz);
    auto u = konyvbe2();
    u->kiegyenlites_gomb_nyom();
    {
        auto masik = must(table::Cursor::open(g.hovas));
        must(masik.go_to(sz));
        must(masik.set("szoveg", Value("Más módosította")));
    }
    u->ment();
    EXPECT_EQ(p.shown.back().text, kAdathiba);
    EXPECT_FALSE(torolt(g.hovas, sz));
    EXPECT_EQ(szam(g.hovas, sz, "bruttossz"), 127000);
    EXPECT_EQ(egyenleg("P"), 0);
    EXPECT_TRUE(torolt(g.hova, 1));
}
