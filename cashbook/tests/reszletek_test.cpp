// The invoice details (differing VAT, correction, final invoice), the invoice-database search,
// the received online invoices ("OSA") and the correction data's rows.
#include <gtest/gtest.h>

#include <QUrl>

#include "platform/table/fields.h"
#include "platform/table/structure.h"
#include "shell/elozoev.h"
#include "shell/shellexec.h"
#include "shell/tests/killloop.h"
#include "urlapfixture.h"

using namespace vexo;
using namespace vexo::cashbook;
using namespace vexo::cashbook::testing;

namespace {

class Szamlaadatok : public UrlapTeszt {
protected:
    void osa_szamla(const std::string& bizszam, const std::string& adosz, long long netto, long long afa) {
        auto o = must(table::Cursor::open(g.ktar + "/osaszal.dbf"));
        must(o.append({{"bizszam", Value(bizszam)}, {"kelt", Value(nap(2014, 6, 2))}, {"telj", Value(nap(2014, 6, 1))},
                       {"partadosz", Value(adosz)}, {"netto", Value(D(netto))}, {"afa", Value(D(afa))},
                       {"brutto", Value(D(netto + afa))}, {"konyvelt", Value(false)}}));
    }
    // The online-invoice picker of the form (and of the forms opened later) chooses `rec`.
    void valaszt_osa(uint32_t rec, TetelUrlap* u = nullptr) {
        auto f = [rec](table::Cursor& o) {
            EXPECT_FALSE(o.eof());
            return std::optional<OsaValasztas>(OsaValasztas{rec, false});
        };
        parbeszedek.osaszalkiv = f;
        if (u) u->parbeszedek().osaszalkiv = f;
    }
};

}  // namespace

TEST_F(Szamlaadatok, DetailsFollowTheVatTotalAndTheKind) {
    auto u = konyvbe2();
    konyvel(*u, "1100", 1270);
    EXPECT_FALSE(u->reszletek().t_afa) << "an income entry shows none of them";
    EXPECT_FALSE(u->reszletek().t_afadat);
    u->rovat_beir(1, "5100", true);
    EXPECT_TRUE(u->reszletek().t_afa);
    EXPECT_TRUE(u->reszletek().korrekcio);
    EXPECT_TRUE(u->reszletek().t_afadat);
    EXPECT_FALSE(u->reszletek().vegszamla);
    // A negative VAT line offers the final invoice; ticking it sums the positive amounts.
    u->rovat_beir(2, "5300", true);
    u->netto_beir(2, D(-370));
    EXPECT_EQ(u->afa(2), D(-100));
    EXPECT_EQ(u->szam("afaossz"), D(170));
    EXPECT_TRUE(u->reszletek().vegszamla);
    u->korrekcio_beir(true);
    u->korr_adat_beir({"SZ-1", nap(2014, 1, 2), nap(2014, 1, 2), D(27), D(100)});
    u->vegszamla_beir(true);
    EXPECT_FALSE(u->logikai("korrekcio"));
    EXPECT_TRUE(u->szoveg("ebizszam").empty()) << "the correction data are cleared";
    EXPECT_EQ(u->szam("vegszafa"), D(270));
    EXPECT_EQ(u->szam("vegsznetto"), D(1000));
    u->korrekcio_beir(true);
    EXPECT_FALSE(u->logikai("vegszamla"));
    EXPECT_EQ(u->szam("vegszafa"), D(0));
    // A VAT total of -170 does not offer the final invoice.
    u->netto_beir(1, D(-1000));
    u->netto_beir(2, D(370));
    EXPECT_EQ(u->szam("afaossz"), D(-170));
    EXPECT_FALSE(u->reszletek().vegszamla);
}

TEST_F(Szamlaadatok, DifferingVatFollowsTheTotalUpwards) {
    auto u = konyvbe2();
    konyvel(*u, "5100", 1270);
    u->t_afaelter_beir(true);
    EXPECT_TRUE(u->reszletek().t_afaosszeg);
    EXPECT_TRUE(u->t_afaossz_beir(D(500), true));
    u->netto_beir(1, D(2222));
    EXPECT_EQ(u->szam("afaossz"), D(600));
    EXPECT_EQ(u->szam("t_afaossz"), D(600));
    u->netto_beir(1, D(1000));
    EXPECT_EQ(u->szam("t_afaossz"), D(600));
    EXPECT_FALSE(u->t_afaossz_beir(D(100), true));
    EXPECT_EQ(p.shown.back().text, "A számlán lévő áfa nem lehet kevesebb, mint az elszámolt áfa!");
    EXPECT_EQ(u->szam("t_afaossz"), D(270));
    u->t_afaelter_beir(false);
    EXPECT_EQ(u->szam("t_afaossz"), D(270));
    // Correction data need a partner.
    u->korrekcio_beir(true);
    u->korr_adatok();
    EXPECT_EQ(p.shown.back().title, "Korrekciós számla");
    EXPECT_EQ(u->fokusz().hova, Fokusz::Partnerkod);
}

TEST_F(Szamlaadatok, CorrectionDataOfferThePartnersEarlierInvoicesOfBothYears) {
    tetel(nap(2014, 2, 1), false, "P", {sor("5100", 3, 1000, 270)},
          {{"bizszam", Value("E-1")}, {"cegkod", Value(D(1))}, {"cegnev", Value("Alfa Kft.")}});
    tetel(nap(2014, 2, 2), false, "P", {sor("5100", 3, -1000, -270)},
          {{"bizszam", Value("E-2")}, {"cegkod", Value(D(1))}, {"korrekcio", Value(true)}});
    tetel(nap(2014, 2, 3), false, "P", {sor("5100", 3, 5, 0, 4)}, {{"bizszam", Value("MAS")}, {"cegkod", Value(D(2))}});
    {
        auto sz = must(table::Cursor::open(g.hovas));
        must(sz.append({{"bizszam", Value("SZ-9")}, {"cegkod", Value(D(1))}, {"datum", Value(nap(2014, 3, 30))},
                        {"kelt", Value(nap(2014, 3, 1))}, {"bruttossz", Value(D(5))}}));
    }
    // Last year's books: copies of this year's tables with one entry of the partner.
    std::filesystem::create_directory("TESZ2013");
    {
        auto konyv = must(table::Cursor::open(g.hova));
        table::CopyOptions elso;
        elso.last = 1;
        must(table::copy_to(konyv, "TESZ2013/vexo.dbf", elso));
        auto szamlak = must(table::Cursor::open(g.hovas));
        table::CopyOptions semmi;
        semmi.last = 0;
        must(table::copy_to(szamlak, "TESZ2013/szamlak.dbf", semmi));
    }
    std::vector<KorrSor> kapott;
    parbeszedek.korrszamlaadat = [&](const std::vector<KorrSor>& sorok, const KorrAdat&) {
        kapott = sorok;
        return std::optional<KorrAdat>(KorrAdat{"E-1", nap(2014, 2, 1), nap(2014, 2, 1), D(270), D(1000)});
    };
    auto u = konyvbe2();
    konyvel(*u, "5100", -1270);
    u->cegkod_beir(D(1), true);
    u->korrekcio_beir(true);
    u->korr_adatok();
    std::vector<std::string> szamok;
    for (auto& s : kapott) szamok.push_back(s.bizszam);
    EXPECT_EQ(szamok, (std::vector<std::string>{"E-1", "SZ-9"})) << "last year's E-1 is the same row, once";
    ASSERT_EQ(kapott.size(), 2u);
    EXPECT_EQ(kapott[1].kelt, nap(2014, 3, 1));
    EXPECT_EQ(kapott[1].fizhat, nap(2014, 3, 30));
    EXPECT_EQ(u->szoveg("ebizszam"), "E-1");
    EXPECT_EQ(u->szam("eafa"), D(270));
}

TEST_F(Szamlaadatok, TheInvoiceDatabaseSearchAddress) {
    auto u = konyvbe2();
    EXPECT_FALSE(u->zult_cim().ok()) << "no address is shipped";
    struct Eset {
        const char *alap, *memo, *cim;
    };
    const Eset esetek[] = {
        {"https://szamla.example", "  Árvíztűrő fúró 5%  ",
         "https://szamla.example/inv-db-action.php?ref_search=1&from=121&term=%C3%81rv%C3%ADzt%C5%B1r%C5%91%20f%C3%BAr%C3%B3%205%25"},
        {"https://szamla.example/regi/ut", "", "https://szamla.example/inv-db-action.php?ref_search=1&from=121&term="},
        {"https://szamla.example", "a&b=c", "https://szamla.example/inv-db-action.php?ref_search=1&from=121&term=a%26b%3Dc"},
    };
    for (const Eset& e : esetek) {
        conf({{"olzulturl", Value(e.alap)}});
        auto m = konyvbe2();
        m->szoveg_beir(e.memo);
        auto cim = m->zult_cim();
        ASSERT_TRUE(cim.ok()) << cim.error().message;
        EXPECT_EQ(*cim, e.cim);
    }
    for (const char* rossz : {"http://szamla.example", "javascript:alert(1)", "file:///etc/passwd", "https://"}) {
        conf({{"olzulturl", Value(rossz)}});
        EXPECT_FALSE(konyvbe2()->zult_cim().ok()) << rossz;
    }
    // The button opens the address through the shell's opener.
    conf({{"olzulturl", Value("https://szamla.example")}});
    QString nyitott;
    auto regi = shell::set_url_opener([&](const QUrl& u) {
        nyitott = u.toString(QUrl::FullyEncoded);
        return true;
    });
    auto m = konyvbe2();
    m->szoveg_beir("papír");
    m->zult();
    shell::set_url_opener(regi);
    EXPECT_EQ(nyitott, "https://szamla.example/inv-db-action.php?ref_search=1&from=121&term=pap%C3%ADr");
}

// The entry and the mark of the online invoice it books are one unit: the save killed at each
// write, flush, rename and removal leaves the entry stored and the invoice marked booked, or
// neither (a booked invoice offered again would be booked twice).
TEST_F(Szamlaadatok, AnEntryAndItsOnlineInvoicesMarkKilledAtEachCallAreWhollyOldOrNew) {
    // The partner's earlier entry gives the code the invoice is booked to.
    tetel(nap(2014, 2, 1), false, "P", {sor("5300", 5, 100, 27)}, {{"cegkod", Value(D(1))}, {"rovat1", Value("5300")}});
    osa_szamla("OSA-1", "12345676", 10000, 2701);
    shell::testing::KeptFolder kept(dir);
    auto allapot = [&] {
        int db = 0;
        auto c = must(table::Cursor::open(g.hova, table::OpenMode::ReadOnly));
        for (must(c.go_top()); !c.eof(); must(c.skip()))
            if (table::trimmed_of(*c.get("bizszam")) == "OSA-1") ++db;
        const Value jel = mezo(g.ktar + "/osaszal.dbf", 1, "konyvelt");
        return std::to_string(db) + " " + (jel.type() == ValueType::Logical && jel.logical() ? "T" : "F");
    };
    ASSERT_EQ(allapot(), "0 F");
    auto konyvel = [&] {
        valaszt_osa(1);
        auto u = konyvbe2();
        u->osa();
        u->ment();
        return allapot() == "1 T";
    };
    auto k = shell::testing::kill_at_each_call(konyvel, [&] { kept.put_back(); }, allapot, "0 F", "1 T");
    EXPECT_TRUE(k.whole);
    EXPECT_GT(k.old_kills, 0);
    EXPECT_GT(k.new_kills, 0);
}

TEST_F(Szamlaadatok, OsaFillsTheEntryFromAReceivedInvoice) {
    tetel(nap(2014, 2, 1), false, "P", {sor("5300", 5, 100, 27)}, {{"cegkod", Value(D(1))}, {"rovat1", Value("5300")}});
    tetel(nap(2014, 2, 2), false, "P", {sor("5300", 5, 100, 27)}, {{"cegkod", Value(D(1))}});
    tetel(nap(2014, 2, 3), false, "P", {sor("5100", 3, 100, 27)}, {{"cegkod", Value(D(1))}});
    osa_szamla("OSA-1", "12345676", 10000, 2701);
    osa_szamla("OSA-2", "12345676", 10000, 2702);
    valaszt_osa(1);
    auto u = konyvbe2();
    u->osa();
    EXPECT_EQ(u->szoveg("bizszam"), "OSA-1");
    EXPECT_EQ(u->datum("datum"), nap(2014, 6, 2));
    EXPECT_EQ(u->datum("afaesed"), nap(2014, 6, 1));
    EXPECT_EQ(u->datum("t_afadat"), nap(2014, 6, 1));
    EXPECT_EQ(u->szam("cegkod"), D(1));
    EXPECT_EQ(u->rovat(1), "5300") << "the partner's most used code";
    EXPECT_EQ(u->afakod(1), 11);
    EXPECT_EQ(u->netto(1), D(10000));
    EXPECT_EQ(u->afa(1), D(2701));
    u->ment();
    EXPECT_EQ(mezo(g.ktar + "/osaszal.dbf", 1, "konyvelt"), Value(true));
    EXPECT_EQ(szam(g.ktar + "/osaszal.dbf", 1, "partazon"), 1);

    valaszt_osa(2, u.get());
    u->osa();
    EXPECT_EQ(u->szoveg("bizszam"), "OSA-2");
    EXPECT_EQ(u->rovat(1), "5300");
    EXPECT_EQ(u->brutto(1), D(0)) << "no rate fits 2 702 on 10 000";
    EXPECT_EQ(u->afakod(1), 11);

    // Two partners with the base number: the message, the first one taken.
    {
        auto pa = must(table::Cursor::open(g.hovap));
        must(pa.append({{"partazon", Value(D(4))}, {"partnev", Value("Alfa telephely")}, {"partadosz", Value("12345676-2-13")}}));
    }
    p.shown.clear();
    valaszt_osa(2, u.get());
    u->osa();
    ASSERT_FALSE(p.shown.empty());
    EXPECT_EQ(p.shown[0].title, "FIGYELEM!");
    EXPECT_EQ(p.shown[0].text, "A törzsben több partnerhez is ez az adószám tartozik!\r\r12345676");
    EXPECT_EQ(u->szam("cegkod"), D(1));
}

TEST_F(Szamlaadatok, OsaForAClientOutsideVatAndForLastYearsCode) {
    g.afasvall = false;
    osa_szamla("OSA-9", "12345676", 10000, 2700);
    // Last year's book holds the partner's expense entries.
    tetel(nap(2014, 2, 1), false, "P", {sor("5400", 5, 100, 0, 4)}, {{"cegkod", Value(D(1))}});
    std::filesystem::create_directory("TESZ2013");
    {
        auto c = must(table::Cursor::open(g.hova));
        must(table::copy_to(c, "TESZ2013/vexo.dbf"));
        must(c.go_to(1));
        must(c.delete_record());
    }
    valaszt_osa(1);
    auto u = konyvbe2();
    u->osa();
    EXPECT_EQ(u->rovat(1), "5400");
    EXPECT_EQ(u->afakod(1), kNincsAfa);
    EXPECT_EQ(u->netto(1), D(12700));
    EXPECT_EQ(u->afa(1), D(0));
    // An identifier that names no folder of its own is never read.
    EXPECT_FALSE(shell::elozo_ev_mappa("../x", 2014));
    EXPECT_FALSE(shell::elozo_ev_mappa("ABCDE", 2014));
    EXPECT_FALSE(shell::elozo_ev_mappa("TESZ", 14));
    EXPECT_EQ(shell::elozo_ev_mappa("TESZ", 2014), std::optional<std::string>("TESZ2013"));
}
