// The unpaid-invoice entry and the invoice modification: where a new invoice starts, the
// invoice dates and the VAT-due-date offer, the save with its follow-ups in order, and the
// modification of unpaid and settled invoices with two users on one invoice.
#include <gtest/gtest.h>

#include "platform/core/path.h"
#include "shell/rendezjel.h"
#include "szlafixture.h"

using namespace vexo;
using namespace vexo::cashbook;
using namespace vexo::cashbook::testing;

namespace {

class Szlabev2 : public SzamlaTeszt {
protected:
    void SetUp() override {
        SzamlaTeszt::SetUp();
        conf({{"abnap", Value(D(8))}, {"abnap08", Value(D(15))}});
        g.bx[6] = true;  // b7x: the VAT due date offered
    }
};

}  // namespace

TEST_F(Szlabev2, WhereANewInvoiceStarts) {
    {
        auto u = szlabev2();
        EXPECT_EQ(u->felirat(), "Könyvelés - 1. tétel");
        for (const char* f : {"datum", "kelt", "telj", "t_afadat"}) EXPECT_EQ(u->datum(f), nap(2014, 1, 1)) << f;
        EXPECT_TRUE(u->datum("afaesed").is_empty());
        EXPECT_TRUE(u->afaesed_nyitott());
        EXPECT_TRUE(u->valtozat().puafas_latszik(*u));
        EXPECT_FALSE(u->logikai("puafas"));
    }
    // The last invoice in record order counts, deleted ones skipped; every record deleted
    // gives number 1 and empty dates.
    uint32_t a = szamla(g.hovas, true, {sor("1100", 1, 1000, 270)}, nap(2014, 2, 1), {{"sorszam", Value(D(4))}});
    uint32_t b = szamla(g.hovas, true, {sor("1100", 1, 1000, 270)}, nap(2014, 3, 1), {{"sorszam", Value(D(5))}});
    {
        auto c = must(table::Cursor::open(g.hovas));
        must(c.go_to(b));
        must(c.delete_record());
    }
    {
        auto u = szlabev2();
        EXPECT_EQ(u->felirat(), "Könyvelés - 5. tétel");
        EXPECT_EQ(u->datum("telj"), nap(2014, 2, 1));
    }
    {
        auto c = must(table::Cursor::open(g.hovas));
        must(c.go_to(a));
        must(c.delete_record());
    }
    g.puafasx = true;
    auto u = szlabev2();
    EXPECT_EQ(u->felirat(), "Könyvelés - 1. tétel");
    EXPECT_TRUE(u->datum("telj").is_empty());
    EXPECT_TRUE(u->logikai("puafas")) << "a cash-based client's invoice opens ticked";
    g.set_year(2012);
    auto regi = szlabev2();
    EXPECT_FALSE(regi->valtozat().puafas_latszik(*regi));
    EXPECT_FALSE(regi->logikai("puafas")) << "a hidden box is never ticked";
}

TEST_F(Szlabev2, TheVatDueDateOffer) {
    struct Eset {
        const char* nev;
        std::string kev;
        bool b7x;
        const char* kod;
        bool puafas;
        Date telj;
        Date vart;  // empty: nothing offered
    } esetek[] = {
        {"income, abnap08 from 2008", "2014", true, "1100", false, nap(2014, 3, 10), nap(2014, 3, 25)},
        {"expense on its performance date", "2014", true, "5100", false, nap(2014, 3, 10), nap(2014, 3, 10)},
        {"income before 2008, abnap", "2007", true, "1100", false, nap(2007, 3, 10), nap(2007, 3, 18)},
        {"the setting off", "2014", false, "1100", false, nap(2014, 3, 10), Date()},
        {"cash-based VAT from 2013", "2014", true, "1100", true, nap(2014, 3, 10), Date()},
        {"a ticked box counts for nothing before 2013", "2012", true, "1100", true, nap(2012, 3, 10), nap(2012, 3, 25)},
        {"no performance date", "2014", true, "1100", false, Date(), Date()},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        g.set_year(years::evszam(e.kev));
        g.bx[6] = e.b7x;
        auto u = szlabev2();
        u->puafas_beir(e.puafas);
        u->telj_beir(e.telj);
        EXPECT_EQ(u->datum("t_afadat"), e.telj) << "every change of the performance date";
        u->rovat_beir(1, e.kod, true);
        EXPECT_EQ(u->datum("afaesed"), e.vart);
    }
}

TEST_F(Szlabev2, LeavingThePerformanceDateAndTheCashBasedBox) {
    auto u = szlabev2();
    u->datum_beir(nap(2014, 5, 30));
    u->telj_beir(nap(2014, 3, 10));
    u->telj_elhagy();
    EXPECT_EQ(u->datum("datum"), nap(2014, 3, 10)) << "a typed payment due date is overwritten";
    EXPECT_TRUE(u->datum("afaesed").is_empty()) << "no kind yet, nothing offered";
    u->rovat_beir(1, "1100", true);
    EXPECT_EQ(u->datum("afaesed"), nap(2014, 3, 25));
    u->afaesed_beir(nap(2014, 4, 1));
    u->telj_elhagy();
    EXPECT_EQ(u->datum("afaesed"), nap(2014, 3, 25)) << "leaving offers again with the label's kind";
    u->puafas_beir(true);
    EXPECT_TRUE(u->datum("afaesed").is_empty());
    u->telj_elhagy();
    EXPECT_TRUE(u->datum("afaesed").is_empty());
    u->puafas_beir(false);
    EXPECT_EQ(u->datum("afaesed"), nap(2014, 3, 25)) << "unticking offers at once";
    g.bx[6] = false;
    u->puafas_beir(true);
    u->puafas_beir(false);
    EXPECT_TRUE(u->datum("afaesed").is_empty()) << "with the offer off the date stays empty";
}

TEST_F(Szlabev2, TheSaveStoresTheInvoiceThenTheFollowUpsInOrderThenTheNextInvoice) {
    conf({{"mgfat1", Value("5510")}, {"mgfai1", Value("5519")}, {"fordafat1", Value("5400")}, {"fordafai1", Value("5499")}});
    forms.add("mgfordfel");
    forms.add("fordafasz");
    auto u = szlabev2();
    u->kelt_beir(nap(2013, 12, 20));
    u->telj_beir(nap(2013, 12, 28));
    u->telj_elhagy();
    u->bizszam_beir("B-7");
    u->rovat_beir(1, "5512", true);
    u->brutto_beir(1, D(1270));
    u->rovat_beir(2, "5400", true);
    u->brutto_beir(2, D(500));
    EXPECT_EQ(u->afakod(2), kNincsAfa);
    EXPECT_FALSE(u->ment()) << "the form stays for the next invoice";
    EXPECT_TRUE(uzenetek().size() == 2u) << "the agricultural and the reverse-charge questions";
    ASSERT_EQ(forms.nyitott.size(), 2u);
    EXPECT_EQ(forms.nyitott[0].first, "mgfordfel");
    EXPECT_EQ(forms.nyitott[1].first, "fordafasz");
    EXPECT_EQ(forms.nyitott[1].second, std::vector<Value>{Value(D(1))}) << "the stored invoice's record";
    ASSERT_EQ(darab(g.hovas), 1u);
    EXPECT_EQ(darab(g.hova), 0u) << "the cash book is not touched";
    EXPECT_EQ(szam(g.hovas, 1, "sorszam"), 1);
    EXPECT_EQ(mezo(g.hovas, 1, "telj"), Value(nap(2013, 12, 28))) << "dates of another year are stored";
    EXPECT_EQ(mezo(g.hovas, 1, "afaesed"), Value(nap(2013, 12, 28)));
    EXPECT_EQ(szam(g.hovas, 1, "bruttossz"), 1770);
    EXPECT_EQ(szam(g.hovas, 1, "go3"), 0) << "no running totals for invoices";
    EXPECT_EQ(u->felirat(), "Könyvelés - 2. tétel");
    EXPECT_EQ(u->szam("bruttossz"), D(0));
    EXPECT_EQ(u->datum("kelt"), nap(2013, 12, 20));
    EXPECT_EQ(u->fokusz().hova, Fokusz::Kelt);
    EXPECT_FALSE(u->ment_gomb());
}

TEST_F(Szlabev2, EmptyLinesLoseTheirCodesLineOneToo) {
    auto u = szlabev2();
    u->bizszam_beir("B-8");
    u->rovat_beir(1, "5100", true);
    u->brutto_beir(1, D(1270));
    u->rovat_beir(2, "5300", true);
    u->brutto_beir(2, D(635));
    u->brutto_beir(1, D(0));
    u->ment();
    EXPECT_EQ(mezo(g.hovas, 1, "rovat1").text().substr(0, 1), " ");
    EXPECT_EQ(szam(g.hovas, 1, "afakod1"), 0);
    EXPECT_EQ(szam(g.hovas, 1, "netto2"), 500);
    EXPECT_TRUE(uzenetek().empty());
}

TEST_F(Szlabev2, ACashBasedInvoiceGivesTheNextOneAnEmptyVatDueDate) {
    auto u = szlabev2();
    u->telj_beir(nap(2014, 3, 10));
    u->rovat_beir(1, "1100", true);
    u->puafas_beir(true);
    u->bizszam_beir("V-1");
    u->brutto_beir(1, D(1270));
    u->ment();
    EXPECT_EQ(mezo(g.hovas, 1, "puafas"), Value(true));
    EXPECT_TRUE(mezo(g.hovas, 1, "afaesed").date().is_empty());
    EXPECT_TRUE(u->logikai("puafas"));
    EXPECT_TRUE(u->datum("afaesed").is_empty());
}

TEST_F(Szlabev2, ARefusedWriteBackKeepsTheInvoiceAndRunsNoFollowUp) {
    conf({{"fordafat1", Value("5400")}, {"fordafai1", Value("5499")}});
    forms.add("fordafasz");
    auto u = szlabev2();
    u->rovat_beir(1, "5400", true);
    u->brutto_beir(1, D(500));
    auto masik = must(table::Cursor::open(g.hovas));
    must(masik.lock_append());
    EXPECT_FALSE(u->ment());
    EXPECT_EQ(uzenetek(), std::vector<std::string>{std::string("Adathiba: ") + kAdathiba});
    EXPECT_EQ(forms.hanyszor("fordafasz"), 0);
    EXPECT_EQ(darab(g.hovas), 0u);
    EXPECT_EQ(u->brutto(1), D(500)) << "the invoice stays in the form";
    masik.unlock_append();
    u->ment();
    EXPECT_EQ(darab(g.hovas), 1u);
    EXPECT_EQ(forms.hanyszor("fordafasz"), 1);
}

TEST_F(Szlabev2, TwoUsersStoringAtOnceGetNumbersOneAfterTheOther) {
    auto a = szlabev2();
    auto b = szlabev2();
    for (auto* u : {a.get(), b.get()}) {
        u->rovat_beir(1, "1200", true);
        u->brutto_beir(1, D(100));
        u->ment();
    }
    EXPECT_EQ(szam(g.hovas, 1, "sorszam"), 1);
    EXPECT_EQ(szam(g.hovas, 2, "sorszam"), 2);
}

// ---- the modification ----

TEST_F(Szlabev2, ModificationOpensWithTheOfferAndLeavingDropsIt) {
    uint32_t r = szamla(g.hovas, true, {sor("1100", 1, 1000, 270)}, nap(2014, 3, 10),
                        {{"afaesed", Value(nap(2014, 4, 30))}, {"korrekcio", Value(true)}, {"ebizszam", Value("E-1")}});
    g.bx[0] = true;
    g.reghiba = false;
    auto u = szlamod2(false, r);
    EXPECT_TRUE(g.reghiba);
    EXPECT_EQ(u->felirat(), "Kiegyenlítetlen számlák módosítása");
    EXPECT_EQ(u->datum("afaesed"), nap(2014, 3, 25)) << "the offer, whatever was stored";
    EXPECT_FALSE(u->logikai("korrekcio")) << "an income invoice loses its correction data";
    p.answers = {true};
    EXPECT_TRUE(u->kilep());
    u.reset();
    EXPECT_EQ(mezo(g.hovas, r, "afaesed"), Value(nap(2014, 4, 30)));
    EXPECT_EQ(mezo(g.hovas, r, "korrekcio"), Value(true));

    auto m = szlamod2(false, r);
    m->brutto_beir(1, D(2540));
    EXPECT_TRUE(m->ment());
    m.reset();
    EXPECT_EQ(szam(g.hovas, r, "bruttossz"), 2540);
    EXPECT_EQ(mezo(g.hovas, r, "afaesed"), Value(nap(2014, 3, 25)));
    EXPECT_EQ(darab(g.hova), 0u);
    EXPECT_FALSE(shell::rendezes_kell(g.ktar)) << "the cash book is not touched";
}

TEST_F(Szlabev2, ASettledInvoiceKeepsItsSettlementDate) {
    uint32_t r = szamla(g.hovaks, false, {sor("5100", 3, 1000, 270)}, nap(2014, 3, 10),
                        {{"afaesed", Value(nap(2014, 6, 2))}});
    auto u = szlamod2(true, r);
    EXPECT_EQ(u->datum("afaesed"), nap(2014, 6, 2));
    u->telj_beir(nap(2014, 3, 12));
    u->telj_elhagy();
    EXPECT_EQ(u->datum("afaesed"), nap(2014, 6, 2));
    EXPECT_EQ(u->datum("datum"), nap(2014, 3, 12));
    u->puafas_beir(false);
    EXPECT_EQ(u->datum("afaesed"), nap(2014, 6, 2));
    EXPECT_TRUE(u->ment());
    u.reset();
    EXPECT_EQ(mezo(g.hovaks, r, "afaesed"), Value(nap(2014, 6, 2)));
    EXPECT_EQ(mezo(g.hovaks, r, "telj"), Value(nap(2014, 3, 12)));
}

TEST_F(Szlabev2, TwoUsersChangingOneInvoice) {
    uint32_t r = szamla(g.hovas, false, {sor("5100", 3, 1000, 270)}, nap(2014, 3, 10));
    auto a = szlamod2(false, r);
    auto b = szlamod2(false, r);
    a->szoveg_beir("Első");
    EXPECT_TRUE(a->ment());
    b->szoveg_beir("Második");
    EXPECT_TRUE(b->ment()) << "the form closes";
    EXPECT_EQ(uzenetek(), std::vector<std::string>{std::string("Adathiba: ") + kAdathiba});
    a.reset();
    b.reset();
    EXPECT_EQ(mezo(g.hovas, r, "szoveg").text().substr(0, 5), "Első");
}
