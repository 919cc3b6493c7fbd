/*
 * Checks retail VAT from the bare arithmetic up to posting in the books, and then the reordering
 * of the VAT rate table. The rule tests work on rows built by hand, while the fixture tests run
 * over real tables and read them back by path, so they judge what was written and not what an
 * object remembers. Failures are staged with a second open cursor, a child process that may not
 * grow files and a child killed while saving. Block scopes matter here, because a cursor left open
 * keeps its table in use.
 */
#include "vat/boltiafa.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>

#include "cashbook/tests/konyvfixture.h"
#include "cashbook/rendez.h"
#include "shell/helpers.h"
#include "shell/rendezjel.h"
#include "vat/afasorrend.h"

namespace vexo::vat {
namespace {

using namespace cashbook::testing;

TEST(BoltiSzabalyok, TheExampleToTheForintAndItsRate) {
    std::vector<BkkSor> s = {{"25%", Decimal(25), 1, Decimal(100000), Decimal(900000), Decimal(200000)},
                             {"12%", Decimal(12), 6, Decimal(0), Decimal(200000), Decimal(0)},
                             {"0%", Decimal(0), 5, Decimal(0), Decimal(0), Decimal(0)}};
    // A row weighs its first amount plus turnover less its last: 100000 + 900000 - 200000 = 800000
    // at 25%, and 200000 at 12%. The revenue of 1250000 is shared 80:20 into gross parts of
    // 1000000 and 250000, which contain 200000 and 26785.71 of tax, rounded together to 226786.
    auto ado = bolti_ado(s, Decimal(1250000), Decimal(1));
    ASSERT_TRUE(ado);
    EXPECT_EQ(cashbook::forint(*ado), Decimal(226786));
    // The rate is tax over revenue, 226785.71 / 1250000. Two digits before the point leave room
    // for three decimals in six characters, and a tax of 0 gives no text at all.
    EXPECT_EQ(adoszaz_szoveg(*ado, Decimal(1250000)), "(18.143%)");
    EXPECT_EQ(adoszaz_szoveg(Decimal(0), Decimal(1250000)), "");
    // Stocks and changes adding up to 0.
    std::vector<BkkSor> nulla = {{"25%", Decimal(25), 1, Decimal(100), Decimal(0), Decimal(100)}};
    // 100 + 0 - 100 leaves no weight to share the revenue by, so the result is empty instead of a
    // division by zero.
    EXPECT_FALSE(bolti_ado(nulla, Decimal(1000), Decimal(1)));
    // A last argument of 0 gives a result that is present and zero, which a caller must tell apart
    // from the empty one above.
    EXPECT_EQ(*bolti_ado(s, Decimal(1250000), Decimal(0)), Decimal(0));
    // Smaller rates show more decimals: 4 where they fit in six characters.
    EXPECT_EQ(adoszaz_szoveg(Decimal(5), Decimal(1000)), "(0.5000%)");
    // A booking writes two entries, and the numbers follow as half the count plus one: 4 gives 03,
    // 0 gives 01.
    EXPECT_EQ(bolti_bizszam(4, 2014), "BK 2014/03");
    EXPECT_EQ(bolti_bizszam(0, 2014), "BK 2014/01");
    EXPECT_EQ(bolti_megjegyzes(3), "Bolti kisker. ÁFA (I. NEGYEDÉV)");
    EXPECT_EQ(bolti_megjegyzes(16), "Bolti kisker. ÁFA");
}

TEST(BoltiSzabalyok, FillByDueDateAndCodes) {
    std::vector<BkkSor> s = {{"27%", Decimal(27), 11, {}, {}, {}}};
    BoltiKodok k;
    k.bkb = {"5100", "", "", ""};
    // Codes in bkb feed the turnover of the row with the line's VAT code, codes in bke feed the
    // revenue. The two lists are matched independently, so one line can count in both.
    k.bke = {"1100", "5100", "", ""};
    Decimal arbev;
    cashbook::Bejegyzes b;
    b.afaesed = nap(2014, 1, 31);
    b.sorok[0] = sor(" 5100", 3, 1000, 270, 11);  // trimmed; in both lists
    b.sorok[1] = sor("1100", 1, 500, 0, 4);
    b.sorok[2] = sor("", 1, 777, 0, 4);           // no code: skipped
    b.sorok[3] = sor("5100", 3, 50, 0, 0);        // no row for code 0, still a sale
    bolti_hozzaad(s, arbev, b, nap(2014, 1, 1), nap(2014, 1, 31), k);
    // Only the first line reaches the 27% row, with its gross of 1000 + 270. The revenue also
    // takes 500 from 1100 and 50 from the line whose VAT code has no row.
    EXPECT_EQ(s[0].forg, Decimal(1270));
    EXPECT_EQ(arbev, Decimal(1270 + 500 + 50));
    // The period is tested on afaesed and includes its last day: 31 January counted above, 1
    // February adds nothing.
    b.afaesed = nap(2014, 2, 1);
    bolti_hozzaad(s, arbev, b, nap(2014, 1, 1), nap(2014, 1, 31), k);
    EXPECT_EQ(s[0].forg, Decimal(1270));
}

class BoltiKonyv : public Konyvek {
protected:
    void SetUp() override {
        Konyvek::SetUp();
        auto conf = must(table::Cursor::open("conf.dbf"));
        must(conf.go_top());
        // These settings must be in conf before a test calls nyit, and go_top places the cursor on
        // the record that replace changes.
        must(conf.replace({{"bke1", Value("1100")}, {"lambda", Value(Decimal(1))}}));
    }
    Boltiafa nyit() { return must(Boltiafa::nyit({g.hova, g.hovas, g.hovape, g.ktar, 2014, dir})); }
};

TEST_F(BoltiKonyv, PostingWithTotalsThenTheResortAndABlockedResort) {
    tetel(nap(2014, 1, 5), true, "P", {sor("1100", 1, 10000, 0, 4)}, {{"sorszam", Value(Decimal(1))}});
    must(cashbook::rendezes({g.hova, g.hovape, g.ktar}));
    auto b = nyit();
    EXPECT_EQ(b.bizszam(), "BK 2014/01");
    shell::ScriptedPrompter p;
    // The voucher date here is 28 February and the account is empty; the steps below mend one
    // field at a time to reach each refusal in turn.
    Boltiafa::Feladas f{nap(2014, 2, 29 - 1), "", "Bolti kisker. ÁFA (Február)", b.bizszam(), Decimal(2000)};
    EXPECT_FALSE(b.konyvel(f, p));
    EXPECT_EQ(p.shown.back().text, "Adja meg a rovatszámot!");
    f.kfsz1 = "9100";
    f.datum = nap(2013, 2, 28);
    EXPECT_FALSE(b.konyvel(f, p));
    EXPECT_EQ(b.fokusz(), 1);
    // 3 January lies before the entry of 5 January already in the book, so appending the new
    // entries breaks the date order and makes a re-sort necessary.
    f.datum = nap(2014, 1, 3);
    // Another user holds the book: the entries are written with their totals, the re-sort is
    // refused and the mark stays set.
    {
        auto masik = must(table::Cursor::open(g.hova));
        ASSERT_TRUE(b.konyvel(f, p));
        EXPECT_TRUE(shell::rendezes_kell(g.ktar));
        bool uzent = false;
        // The refusal is searched for among all messages because the success message comes after
        // it and is the last one shown.
        for (const auto& m : p.shown) uzent = uzent || m.text == cashbook::kRendezFoglalt;
        EXPECT_TRUE(uzent);
        EXPECT_EQ(p.shown.back().text, "Az ÁFA lekönyvelve!");
    }
    ASSERT_EQ(darab(g.hova), 3u);
    // The tax moves out of the sales column into a VAT entry: 10000 - 2000 leaves 8000 in go1, and
    // record 3 carries the 2000 as tax.
    EXPECT_EQ(szam(g.hova, 2, "netto1"), -2000);
    EXPECT_EQ(szam(g.hova, 2, "go1"), 8000) << "the running totals are right without the re-sort";
    EXPECT_EQ(szam(g.hova, 3, "afa1"), 2000);
    EXPECT_EQ(szam(g.hova, 3, "gafabe"), 2000);
    EXPECT_EQ(szam(g.hova, 3, "sorszam"), 3);
    // The next form offers the next voucher number, and the same day asks first.
    auto b2 = nyit();
    EXPECT_EQ(b2.bizszam(), "BK 2014/02");
    p.answers.push_back(false);
    EXPECT_FALSE(b2.konyvel(f, p));
    EXPECT_EQ(p.shown.back().text, "Könyvelés nem történt!");
    // Now the re-sort can run: the entries go into date order.
    p.answers.push_back(true);
    // The cursor masik went out of scope above, so nobody holds the book and the re-sort gets it.
    // The form b is still alive, so an open form must not block it either.
    ASSERT_TRUE(b2.konyvel(f, p));
    EXPECT_FALSE(shell::rendezes_kell(g.ktar));
    EXPECT_EQ(mezo(g.hova, 1, "datum").date(), nap(2014, 1, 3));
}

TEST_F(BoltiKonyv, FillAndComputeOverTheBooks) {
    auto conf = must(table::Cursor::open("conf.dbf"));
    must(conf.go_top());
    must(conf.replace({{"bkb1", Value("5100")}}));
    tetel(nap(2014, 1, 5), false, "P", {sor("5100", 3, 100000, 27000, 11)});
    tetel(nap(2014, 1, 6), true, "P", {sor("1100", 1, 254000, 0, 4)});
    auto b = nyit();
    Decimal arbev = must(b.feltolt(nap(2014, 1, 1), nap(2014, 1, 31)));
    EXPECT_EQ(arbev, Decimal(254000));
    auto ado = b.szamol(arbev);
    ASSERT_TRUE(ado);
    // The only turnover is 127000 at 27%, so the whole revenue falls to that rate: 254000 * 27 /
    // 127 = 54000.
    EXPECT_EQ(cashbook::forint(*ado), Decimal(54000));
    must(b.beallit("lambda", Value(Decimal(0))));
    EXPECT_EQ(*b.szamol(arbev), Decimal(0));
    EXPECT_TRUE(b.rovat_nev("9999") == std::nullopt);
}

class Sorrend : public Konyvek {};

TEST_F(Sorrend, ReorderKeepsEveryRecordEqualNamesAndRefusesATableInUse) {
    {
        auto a = must(table::Cursor::open("afak04.dbf"));
        must(a.append({{"afakod", Value(Decimal(12))}, {"afanev", Value("27%")}, {"afaszaz", Value(Decimal(27))},
                       {"afatart", Value(Decimal(1))}}));
        must(a.go_to(2));
        must(a.delete_record());
    }
    {
        auto masik = must(table::Cursor::open("afak04.dbf"));
        auto r = Afasorrend::nyit("afak04.dbf");
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().kind, ErrorKind::Locked);
        EXPECT_NE(r.error().message.find("afak04.dbf"), std::string::npos);
    }
    auto s = must(Afasorrend::nyit("afak04.dbf"));
    // One record was appended and one deleted, so the count of 11 equals the original one.
    ASSERT_EQ(s.lista().size(), 11u) << "the deleted record has no item";
    s.mozgat(int(s.lista().size()) - 1, 0);
    must(s.ment());
    // The table must be released before it is opened again, as the object holds it against other
    // users.
    s.bezar();
    auto a = must(table::Cursor::open("afak04.dbf", table::OpenMode::ReadOnly));
    // The save writes only the listed records, so the deleted one is gone from the file and not
    // merely marked.
    EXPECT_EQ(a.record_count(), 11u);
    must(a.go_to(1));
    EXPECT_EQ(must(a.get("afakod")).as_decimal(), Decimal(12));
    EXPECT_EQ(must(a.get("afatart")).as_decimal(), Decimal(1)) << "every column kept";
    int db27 = 0;
    for (must(a.go_top()); !a.eof(); must(a.skip())) db27 += shell::text::trim(must(a.get("afanev")).text()) == "27%";
    EXPECT_EQ(db27, 2) << "equal names stay two records of their own";
}

TEST_F(Sorrend, ASaveCutShortLeavesTheOldTable) {
    std::vector<std::string> elotte;
    {
        auto a = must(table::Cursor::open("afak04.dbf", table::OpenMode::ReadOnly));
        for (must(a.go_top()); !a.eof(); must(a.skip())) elotte.push_back(must(a.get("afanev")).text());
    }
    // A child whose files may not grow: the new table cannot be written.
    int rc = var(gyerek([] {
        struct rlimit l{0, 0};
        ::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &l);
        // With the limit at 0 any growth of a file fails, and ignoring SIGXFSZ turns that into a
        // write error instead of killing the child. Opening must still succeed, otherwise the
        // child returns false and the exit code is not 0.
        auto s = Afasorrend::nyit("afak04.dbf");
        if (!s) return false;
        s->mozgat(0, 5);
        return !s->ment().ok();
    }));
    EXPECT_EQ(rc, 0);
    auto a = must(table::Cursor::open("afak04.dbf", table::OpenMode::ReadOnly));
    std::vector<std::string> utana;
    for (must(a.go_top()); !a.eof(); must(a.skip())) utana.push_back(must(a.get("afanev")).text());
    EXPECT_EQ(utana, elotte);
}

TEST_F(Sorrend, AKilledSaveLeavesEveryRateInOneOrderOrTheOther) {
    auto nevek = [] {
        std::vector<std::string> n;
        auto a = must(table::Cursor::open("afak04.dbf", table::OpenMode::ReadOnly));
        for (must(a.go_top()); !a.eof(); must(a.skip())) n.push_back(must(a.get("afanev")).text());
        return n;
    };
    std::vector<std::string> elotte = nevek();
    // A child saving one order after the other, killed wherever it happens to be: whichever
    // point it reached, the table holds every rate once, in an order a save left it in.
    pid_t pid = gyerek([] {
        for (;;) {
            auto s = Afasorrend::nyit("afak04.dbf");
            if (!s) continue;
            // Moving the first item to the end turns a, b, c into b, c, a, so however many saves
            // finish, the table holds a rotation of the starting order.
            s->mozgat(0, int(s->lista().size()) - 1);
            (void)s->ment();
        }
        return true;
    });
    ::usleep(150000);
    ::kill(pid, SIGKILL);
    // Waiting for the killed child ensures that its locks and open files are gone before the table
    // is read.
    var(pid);
    std::vector<std::string> utana = nevek();
    ASSERT_EQ(utana.size(), elotte.size());
    // A rotation of the original order.
    auto it = std::find(elotte.begin(), elotte.end(), utana[0]);
    ASSERT_NE(it, elotte.end());
    std::rotate(elotte.begin(), it, elotte.end());
    EXPECT_EQ(utana, elotte);
    auto s = Afasorrend::nyit("afak04.dbf");
    EXPECT_TRUE(s) << "no lock or journal left behind";
}

}  // namespace
}  // namespace vexo::vat
