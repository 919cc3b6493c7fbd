/*
 * Checks reverse-charge VAT: an expense entry with qualifying lines yields a pair of new cash book
 * entries, one for the payable and one for the deductible tax. The first tests cover the pure
 * rules for document numbers, line ranges, rates and rounding. The others write a source entry
 * with forras, open the form on its record with nyit, set codes or switches, call ment and read
 * the book back. Both blocks of the form share the source's net amount and rate, and their cash
 * movements cancel out. Messages and refusals are read from the scripted prompter shared by the
 * fixture.
 */
#include "vat/fordafa.h"

#include <gtest/gtest.h>

#include "cashbook/rendez.h"
#include "cashbook/tests/konyvfixture.h"
#include "shell/rendezjel.h"

namespace vexo::vat {
namespace {

using namespace cashbook::testing;
using cashbook::Sor;

TEST(ForditottSzabalyok, DocumentNumberSpinner) {
    struct Eset {
        // Only the run of digits at the end is stepped, so A2019/07 changes 07 and not 2019. Its
        // width is kept with leading zeros and grows when needed, as 99 to 100. Zero does not step
        // below itself, a text without digits at the end stays unchanged, and surrounding blanks
        // are dropped.
        const char* be;
        int irany;
        const char* ki;
    } esetek[] = {{"SZ-0099", 1, "SZ-0100"}, {"A2019/07", -1, "A2019/06"}, {"123", 1, "124"}, {"SZ-A", 1, "SZ-A"},
                  {"99", 1, "100"},          {"0", -1, "0"},              {"X-000", -1, "X-000"}, {"X-010", -1, "X-009"},
                  {"  B12  ", 1, "B13"}};
    for (const auto& e : esetek) EXPECT_EQ(bizszam_lepes(e.be, e.irany), e.ki) << e.be << " " << e.irany;
}

TEST(ForditottSzabalyok, QualifyingLinesAndRoundingAndRates) {
    Tartomanyok t;
    t.tol = {"5400", "6000", "", ""};
    t.ig = {"5499", "", "", ""};  // the second range has one bound only
    cashbook::Sorok s;
    s[0] = sor("5410", 5, 100000, 0, 4);
    s[1] = sor("5420", 5, 50000, 0, 4);
    s[2] = sor("5600", 5, 20000, 0, 4);   // outside every range
    s[3] = sor("6500", 5, 7000, 0, 4);    // only in the range with one bound
    s[4] = sor("5430", 5, 0, 0, 4);       // net 0
    s[5] = sor("5440", 5, 3000, 810, 11); // not rate code 4
    // A line needs a code within a complete range, a net amount other than 0 and VAT code 4. Only
    // the first two lines pass, 100000 + 50000.
    EXPECT_EQ(minosito_netto(s, t), Decimal(150000));
    EXPECT_FALSE(minosul(s[3], t));
    EXPECT_FALSE(minosul(s[4], t));
    for (int k : {11, 1, 9, 10, 3}) EXPECT_TRUE(elfogadott_kulcs(k));
    for (int k : {4, 0, 2, 5, 6, 7, 8}) EXPECT_FALSE(elfogadott_kulcs(k));
    struct R {
        long long netto;
        int p;
        long long afa;
    } r[] = {{150000, 27, 40500}, {1001, 27, 270}, {1002, 27, 271}, {150, 27, 41}, {-150, 27, -41}, {50, 5, 3}};
    // Halves round away from zero on both sides: 150 * 27% = 40.5 gives 41 and -150 gives -41,
    // while 1001 * 27% = 270.27 goes down to 270.
    for (const auto& e : r) EXPECT_EQ(cashbook::afa_nettobol(Decimal(e.netto), Decimal(e.p)), Decimal(e.afa)) << e.netto;
}

class Forditott : public Konyvek {
protected:
    void SetUp() override {
        Konyvek::SetUp();
        auto conf = must(table::Cursor::open("conf.dbf"));
        must(conf.go_top());
        // The remembered account codes start blank, so a test must enter codes or set them in conf
        // before ment can succeed.
        must(conf.replace({{"fordafat1", Value("5400")}, {"fordafai1", Value("5499")}, {"fordafar1", Value("")},
                           {"fordafar2", Value("")}, {"falapotis", Value(false)}}));
        auto r = must(table::Cursor::open("rovatok.dbf"));
        // The bevetel flag decides which block accepts a code: 9100 as income suits the payable
        // block, 9200 as expense the deductible one. Their columns, 2 and 6, end up in the
        // entries.
        must(r.append({{"rovatszam", Value("9100")}, {"rovatnev", Value("Fizetendő áfa")}, {"oszlop", Value(Decimal(2))},
                       {"bevetel", Value(true)}}));
        must(r.append({{"rovatszam", Value("9200")}, {"rovatnev", Value("Levonható áfa")}, {"oszlop", Value(Decimal(6))},
                       {"bevetel", Value(false)}}));
        must(r.append({{"rovatszam", Value("9300")}, {"rovatnev", Value("Anyag áfa")}, {"oszlop", Value(Decimal(3))},
                       {"bevetel", Value(false)}}));
    }
    // A source expense entry with the given lines and number; its record number.
    uint32_t forras(int64_t sorszam, std::vector<Sor> sorok, const std::string& path = {}) {
        std::string p = path.empty() ? g.hova : path;
        auto c = must(table::Cursor::open(p));
        cashbook::Tetel t;
        for (size_t i = 0; i < sorok.size(); ++i) t.sorok[i] = sorok[i];
        t.osszesit();
        table::FieldValues v = {{"datum", Value(nap(2014, 3, 10))}, {"afaesed", Value(nap(2014, 3, 12))},
                                {"bevet", Value(false)},           {"penzkod", Value("P")},
                                {"bizszam", Value("SZ-0099")},     {"cegkod", Value(Decimal(7))},
                                {"cegnev", Value("Épitő Bt.")},    {"szoveg", Value("  Tetőjavítás ")},
                                {"nettossz", Value(t.nettossz)},   {"bruttossz", Value(t.bruttossz)}};
        // The serial number is written only to the cash book; for a source in the invoice table
        // the sorszam argument is ignored.
        if (p == g.hova) v.emplace_back("sorszam", Value(Decimal(static_cast<long long>(sorszam))));
        auto l = cashbook::sor_mezok(t.sorok);
        v.insert(v.end(), l.begin(), l.end());
        must(c.append(v));
        // The appended record is the last one, so the count is also its record number.
        return c.record_count();
    }
    std::unique_ptr<Fordafa> nyit(uint32_t rec, const std::string& kev = "2014", bool szamla = false) {
        g.set_year(years::evszam(kev));
        // The source is either the cash book or the invoice table, but the target is g.hova in
        // both cases. The form keeps using p after opening, and p outlives it because tests hold
        // the form in a local variable.
        return must(Fordafa::nyit({szamla ? g.hovas : g.hova, rec, g.hova, g.hovape, g.ktar, years::evszam(kev), szamla}, p));
    }
    shell::ScriptedPrompter p;
};

TEST_F(Forditott, DefaultsFromTheSourceAndTheTwoEntriesWithTheirTotals) {
    uint32_t rec = forras(57, {sor("5410", 5, 100000, 0, 4), sor("5420", 5, 50000, 0, 4), sor("5600", 5, 20000, 0, 4)});
    auto f = nyit(rec);
    for (int b : {kFizetendo, kLevonhato}) {
        // The line on 5600 is out of range, so the net is 150000 and the tax 40500 at 27%. The
        // date comes from afaesed, 12 March, and not from datum, 10 March.
        EXPECT_EQ(f->blokk(b).netto, Decimal(150000));
        EXPECT_EQ(f->blokk(b).afa, Decimal(40500));
        EXPECT_EQ(f->blokk(b).datum, nap(2014, 3, 12));
        EXPECT_EQ(f->blokk(b).penzkod, "P");
    }
    EXPECT_EQ(f->afakod(), 11);
    EXPECT_EQ(f->blokk(kFizetendo).megjegyzes, "Fiz.ÁFA Tetőjavítás");
    EXPECT_EQ(f->blokk(kLevonhato).megjegyzes, "Lev.ÁFA Tetőjavítás");
    // "Mentés" before the codes are given.
    EXPECT_FALSE(f->ment());
    EXPECT_EQ(f->fokusz(), FMezo::Rovat);
    EXPECT_EQ(p.shown.back().text, "Nem adta meg a rovatszámot!");
    // The wrong side's codes are refused; the accepted ones are remembered in conf.
    EXPECT_FALSE(f->rovat_beir(kFizetendo, "9200"));
    EXPECT_EQ(p.shown.back().title, "Hibás rovatszám");
    EXPECT_FALSE(f->rovat_beir(kLevonhato, "9100"));
    EXPECT_FALSE(f->rovat_beir(kLevonhato, "1234"));
    EXPECT_EQ(p.shown.back().text, "Nem létező rovatszám!");
    ASSERT_TRUE(f->rovat_beir(kFizetendo, "9100"));
    ASSERT_TRUE(f->rovat_beir(kLevonhato, "9200"));
    EXPECT_EQ(mezo("conf.dbf", 1, "fordafar1").text(), "9100");
    ASSERT_TRUE(f->ment());
    ASSERT_EQ(darab(g.hova), rec + 2);
    EXPECT_EQ(szam(g.hova, rec + 1, "sorszam"), 58);
    EXPECT_EQ(szam(g.hova, rec + 2, "sorszam"), 59);
    EXPECT_TRUE(mezo(g.hova, rec + 1, "bevet").logical());
    EXPECT_FALSE(mezo(g.hova, rec + 2, "bevet").logical());
    EXPECT_EQ(szam(g.hova, rec + 1, "oszlop1"), 2);
    EXPECT_EQ(szam(g.hova, rec + 2, "oszlop1"), 6);
    EXPECT_EQ(szam(g.hova, rec + 1, "fiz_afa"), 40500);
    // The payable entry takes in net plus tax, 150000 + 40500 = 190500, and the deductible entry
    // pays out the same sum, which is why the cash balance returns to its start.
    EXPECT_EQ(szam(g.hova, rec + 1, "bev_osszes"), 190500);
    EXPECT_EQ(szam(g.hova, rec + 1, "e_n_k_bev"), 150000);
    EXPECT_EQ(szam(g.hova, rec + 2, "levonh_afa"), 40500);
    EXPECT_EQ(szam(g.hova, rec + 2, "e_n_sz_kia"), 150000);
    EXPECT_EQ(szam(g.hova, rec + 2, "gafabe") - szam(g.hova, rec, "gafabe"), 40500);
    EXPECT_EQ(szam(g.hova, rec + 2, "gafavi") - szam(g.hova, rec, "gafavi"), 40500);
    // One desk in both blocks: the running cash balance and the desk end where they started.
    EXPECT_EQ(szam(g.hova, rec + 2, "penzegyenl"), szam(g.hova, rec, "penzegyenl"));
    EXPECT_EQ(egyenleg("P"), 0);
    EXPECT_EQ(mezo(g.hova, rec + 1, "bizszam").text().substr(0, 7), "SZ-0099");
    EXPECT_EQ(szam(g.hova, rec + 1, "cegkod"), 7);
    EXPECT_EQ(szam(g.hova, rec + 1, "afakod2"), 0);
    // The totals the booking stored are those the re-sort computes.
    std::vector<std::vector<int64_t>> elotte;
    // (The source entry itself was stored without its totals, so the cash balance is left out.)
    const char* mezok[] = {"go2", "go6", "gafabe", "gafavi", "fiz_afa", "levonh_afa", "bev_osszes", "kia_osszes"};
    for (uint32_t r = rec + 1; r <= rec + 2; ++r) {
        elotte.emplace_back();
        for (const char* m : mezok) elotte.back().push_back(szam(g.hova, r, m));
    }
    // The form is destroyed first so that it does not hold the book when the re-sort needs it.
    f.reset();
    must(cashbook::rendezes({g.hova, g.hovape, g.ktar}));
    uint32_t n = darab(g.hova);
    // The pair is dated 12 March and the source 10 March, so after sorting they are still the last
    // two records. Subtracting n - 1 maps them to rows 0 and 1 of the saved totals.
    for (uint32_t r = n - 1; r <= n; ++r)
        for (size_t i = 0; i < std::size(mezok); ++i)
            EXPECT_EQ(szam(g.hova, r, mezok[i]), elotte[r - (n - 1)][i]) << mezok[i] << " " << r;
}

TEST_F(Forditott, OnlyTheVatAndColumnFallbacksAndNeitherBlock) {
    uint32_t rec = forras(10, {sor("5410", 5, 150000, 0, 4)});
    auto conf = must(table::Cursor::open("conf.dbf"));
    must(conf.go_top());
    // Remembered codes since removed from the register.
    must(conf.replace({{"fordafar1", Value("9901")}, {"fordafar2", Value("9902")}}));
    auto f = nyit(rec);
    f->set_falapotis(true);
    EXPECT_TRUE(mezo("conf.dbf", 1, "falapotis").logical());
    int64_t penz = szam(g.hova, rec, "penzegyenl"), go2 = szam(g.hova, rec, "go2");
    // Saving works although neither remembered code is in the register; the columns then fall back
    // to 2 for the payable and 6 for the deductible entry.
    ASSERT_TRUE(f->ment());
    EXPECT_EQ(szam(g.hova, rec + 1, "netto1"), 0);
    EXPECT_EQ(szam(g.hova, rec + 1, "bruttossz"), 40500);
    EXPECT_EQ(szam(g.hova, rec + 1, "bev_osszes"), 40500);
    EXPECT_EQ(szam(g.hova, rec + 1, "oszlop1"), 2);
    EXPECT_EQ(szam(g.hova, rec + 2, "oszlop1"), 6);
    // With only the tax booked the net is 0, so the column total stands still. The cash balance
    // rises by 40500 with the first entry and returns with the second.
    EXPECT_EQ(szam(g.hova, rec + 1, "go2"), go2);
    EXPECT_EQ(szam(g.hova, rec + 1, "penzegyenl"), penz + 40500);
    EXPECT_EQ(szam(g.hova, rec + 2, "penzegyenl"), penz);

    // Neither block: the checks run, nothing is written.
    auto f2 = nyit(rec);
    f2->blokk(kFizetendo).ki = f2->blokk(kLevonhato).ki = false;
    // Code 4 can be chosen but not saved; the rate is tested in ment, even with both blocks
    // switched off.
    f2->kulcs_valaszt(4);
    EXPECT_FALSE(f2->ment());
    EXPECT_EQ(p.shown.back().text, "Csak 27%-os, 25%-os, 20%-os, 18%-os vagy 5%-os áfakulcs adható meg!");
    f2->kulcs_valaszt(3);
    // Choosing a rate recomputes the tax of the blocks at once: 150000 * 5% = 7500.
    EXPECT_EQ(f2->blokk(kFizetendo).afa, Decimal(7500));
    f2->blokk(kFizetendo).datum = nap(2013, 12, 31);  // unticked, yet tested
    EXPECT_FALSE(f2->ment());
    EXPECT_EQ(p.shown.back().text, "Hibás dátum! A könyvelési év 2014.01.01-től 2014.12.31-ig tart.");
    f2->blokk(kFizetendo).datum = nap(2014, 1, 2);
    uint32_t n = darab(g.hova);
    // With valid input and no block to write, ment reports success and the record count stays as
    // it was.
    EXPECT_TRUE(f2->ment());
    EXPECT_EQ(darab(g.hova), n);
}

TEST_F(Forditott, YearsRatesAndMissingDesksAndCollectors) {
    uint32_t rec = forras(1, {sor("5410", 5, 1000, 0, 4)});
    {
        auto f = nyit(rec, "2008");
        // For 2008 the rate is fixed at code 9, giving 1000 * 20% = 200; for 2011 it can be chosen
        // and starts at code 1.
        EXPECT_FALSE(f->kulcs_valaszthato());
        EXPECT_EQ(f->afakod(), 9);
        EXPECT_EQ(f->blokk(kFizetendo).afa, Decimal(200));
    }
    {
        auto f = nyit(rec, "2011");
        EXPECT_TRUE(f->kulcs_valaszthato());
        EXPECT_EQ(f->afakod(), 1);
    }
    // No cash desk "P": told once per block, the first desk taken.
    auto pb = must(table::Cursor::open(g.hovape));
    must(pb.go_top());
    must(pb.delete_record());
    bank("B", "Bank");
    // Clearing the earlier messages makes the count below cover this opening alone.
    p.shown.clear();
    auto f = nyit(rec);
    int db = 0;
    for (const auto& m : p.shown) db += m.text == "Nem létező pénzforgalmi hely!";
    EXPECT_EQ(db, 2);
    EXPECT_EQ(f->blokk(kLevonhato).penzkod, "B");
    // A refused collector leaves the field empty, and an empty collector is valid since the field
    // is optional.
    EXPECT_FALSE(f->gyujto_beir(kFizetendo, "ZZ"));
    EXPECT_EQ(f->blokk(kFizetendo).gyujto, "");
    EXPECT_TRUE(f->gyujto_beir(kFizetendo, ""));
}

TEST_F(Forditott, AnotherUsersEntryIsContinuedAndAFailedWriteLeavesNothing) {
    uint32_t rec = forras(57, {sor("5410", 5, 100000, 0, 4)});
    // The form is opened before the other entry arrives, so the last number and balance must be
    // read again when saving, not taken from the opening.
    auto f = nyit(rec);
    ASSERT_TRUE(f->rovat_beir(kFizetendo, "9100"));
    ASSERT_TRUE(f->rovat_beir(kLevonhato, "9200"));
    // Another process appends an entry meanwhile.
    ASSERT_EQ(var(gyerek([&] {
                  auto c = table::Cursor::open(g.hova);
                  return c && c->append({{"sorszam", Value(Decimal(58))}, {"bevet", Value(true)},
                                         {"penzegyenl", Value(Decimal(1000))}, {"datum", Value(nap(2014, 3, 11))}})
                                  .ok();
              })),
              0);
    // While someone holds the append lock, nothing is written and the screen stays.
    auto tarto = must(table::Cursor::open(g.hova));
    // A lock held through another cursor of the same process is enough to stop the save.
    must(tarto.lock_append());
    uint32_t n = darab(g.hova);
    EXPECT_FALSE(f->ment());
    EXPECT_EQ(darab(g.hova), n);
    // The desk balance is checked too, since a refused booking must leave it as untouched as the
    // book.
    EXPECT_EQ(egyenleg("P"), 0);
    EXPECT_NE(p.shown.back().text.find("Nem sikerült végrehajtani a módosítást"), std::string::npos);
    tarto.unlock_append();
    // The same form saves once the lock is released, with the entered codes still in place, so the
    // user can simply try again.
    ASSERT_TRUE(f->ment());
    EXPECT_EQ(darab(g.hova), n + 2);
    EXPECT_EQ(szam(g.hova, n + 1, "sorszam"), 59) << "continues the other user's entry";
    // The balance builds on the 1000 stored by the other process: 100000 + 27000 comes in, giving
    // 128000, and the second entry takes it out again.
    EXPECT_EQ(szam(g.hova, n + 1, "penzegyenl"), 1000 + 127000);
    EXPECT_EQ(szam(g.hova, n + 2, "sorszam"), 60);
}

TEST_F(Forditott, UnpaidInvoiceSourceContinuesTheCashBook) {
    // The cash book's last entry: number 120, cash balance 500 000.
    tetel(nap(2014, 2, 1), true, "P", {sor("9100", 2, 1, 0, 4)},
          {{"sorszam", Value(Decimal(120))}, {"penzegyenl", Value(Decimal(500000))}});
    uint32_t rec = forras(0, {sor("5410", 5, 100000, 0, 4)}, g.hovas);
    auto f = nyit(rec, "2014", true);
    EXPECT_TRUE(f->szamla());
    // Stepping the document number changes one block only, so the two entries can carry different
    // numbers.
    f->bizszam_lep(kLevonhato, 1);
    EXPECT_EQ(f->blokk(kLevonhato).bizszam, "SZ-0100");
    EXPECT_EQ(f->blokk(kFizetendo).bizszam, "SZ-0099");
    ASSERT_TRUE(f->rovat_beir(kFizetendo, "9100"));
    ASSERT_TRUE(f->rovat_beir(kLevonhato, "9200"));
    uint32_t n = darab(g.hova);
    ASSERT_TRUE(f->ment());
    // Number and balance continue the cash book's last entry and not the invoice: 120 leads to 121
    // and 122, and 500000 + 127000 = 627000 falls back to 500000.
    EXPECT_EQ(szam(g.hova, n + 1, "sorszam"), 121);
    EXPECT_EQ(szam(g.hova, n + 1, "penzegyenl"), 627000);
    EXPECT_EQ(szam(g.hova, n + 2, "sorszam"), 122);
    EXPECT_EQ(szam(g.hova, n + 2, "penzegyenl"), 500000);
    EXPECT_EQ(mezo(g.hova, n + 2, "bizszam").text().substr(0, 7), "SZ-0100");
    EXPECT_EQ(darab(g.hovas), rec) << "the invoice table is only read";
}

}  // namespace
}  // namespace vexo::vat
