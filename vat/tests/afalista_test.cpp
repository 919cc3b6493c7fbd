/*
 * Checks the VAT list: the rules that place a line in a return row, text matching, and the list
 * built from the books. Afalista::epit reads the cash book, the unpaid invoices, headings and
 * partners once and joins them into lines; szur then chooses the visible ones, rendez orders them
 * and keres searches them. Entries therefore have to be booked before epit, and a changed filter
 * counts only after the next szur. The fixture supplies the headings, one EVA partner and the rate
 * names these steps need.
 */
#include "vat/afalista.h"

#include <gtest/gtest.h>

#include "cashbook/tests/konyvfixture.h"
#include "shell/bovito.h"

namespace vexo::vat {
namespace {

using namespace cashbook::testing;

// From 2012 the rate code can move a line to another row: 04 with code 11 gives 07, and with code
// 0 it gives no row. In 2011 the row comes back unchanged whatever the code. A trailing blank, as
// in "04 ", does not disturb the match.
TEST(AfalistaSzabalyok, RowSplitOfTheReturn) {
    struct E {
        const char* r;
        int k;
        const char* kev;
        const char* ki;
    } esetek[] = {{"02", 0, "2014", "02"}, {"04", 0, "2014", ""},   {"04", 1, "2014", "35"}, {"20", 1, "2014", "20"},
                  {"04", 11, "2013", "07"}, {"63", 1, "2012", "75"}, {"72", 8, "2014", "73"}, {"11", 3, "2014", "12"},
                  {"04 ", 10, "2014", "06"}, {"04", 11, "2011", "04"}, {"04", 0, "2011", "04"}, {"", 0, "2014", ""}};
    for (const auto& e : esetek) EXPECT_EQ(sordef(e.r, e.k, years::evszam(e.kev)), e.ki) << e.r << " " << e.k << " " << e.kev;
    // The functions return C strings, so STREQ compares the text; EXPECT_EQ would compare
    // addresses.
    EXPECT_STREQ(bevsor_oszlop(2014), "afabev12");
    EXPECT_STREQ(bevsor_oszlop(2008), "afabev");
    EXPECT_STREQ(bevallas_tabla(2013), "afab2012.dbf");
    EXPECT_STREQ(bevallas_tabla(2016), "afab2015.dbf");
    // Every generation of the return's rows, the years outside the table as the nearest.
    const struct {
        const char* kev;
        const char* oszlop;
        const char* tabla;
    } evek[] = {{"1985", "afabev", "afab2000.dbf"},   {"1999", "afabev", "afab2000.dbf"},
                {"2008", "afabev", "afab2000.dbf"},   {"2009", "afabev09", "afab2009.dbf"},
                {"2010", "afabev10", "afab2010.dbf"}, {"2011", "afabev11", "afab2011.dbf"},
                {"2012", "afabev12", "afab2012.dbf"}, {"2013", "afabev12", "afab2012.dbf"},
                {"2014", "afabev12", "afab2015.dbf"}, {"2022", "afabev12", "afab2015.dbf"},
                {"2031", "afabev12", "afab2015.dbf"}};
    // Years outside the table are drawn to its ends: 1985 gets the oldest table and 2031 the
    // newest, never null.
    for (const auto& e : evek) {
        EXPECT_STREQ(bevsor_oszlop(years::evszam(e.kev)), e.oszlop) << e.kev;
        EXPECT_STREQ(bevallas_tabla(years::evszam(e.kev)), e.tabla) << e.kev;
    }
}

TEST(AfalistaSzabalyok, TextConditionsAreLiteralData) {
    // The condition is trimmed and compared without case, so " bér " matches the beginning of
    // "Bérleti díj".
    EXPECT_TRUE(szoveg_egyezik("Bérleti díj", " bér ", Egyezes::Eleje));
    EXPECT_FALSE(szoveg_egyezik("Bérleti díj", "díj", Egyezes::Eleje));
    EXPECT_TRUE(szoveg_egyezik("Bérleti díj", "DÍJ", Egyezes::Tartalmazza));
    // Padding blanks of the stored field do not count in a whole match, while a further digit
    // does.
    EXPECT_TRUE(szoveg_egyezik("5100  ", "5100", Egyezes::Teljes));
    EXPECT_FALSE(szoveg_egyezik("51001", "5100", Egyezes::Teljes));
    // Characters that a query language would read are plain characters here.
    EXPECT_FALSE(szoveg_egyezik("abc", "%", Egyezes::Tartalmazza));
    EXPECT_FALSE(szoveg_egyezik("abc", "' OR 1=1 --", Egyezes::Tartalmazza));
    EXPECT_TRUE(szoveg_egyezik("50% előleg", "50%", Egyezes::Eleje));
    EXPECT_FALSE(szoveg_egyezik("abc", "a*", Egyezes::Eleje));
}

class AfalistaKonyv : public Konyvek {
protected:
    void SetUp() override {
        // The base set-up comes first, as it provides the tables and paths used below.
        Konyvek::SetUp();
        auto r = must(table::Cursor::open("rovatok.dbf"));
        // The three headings cover the cases: 1100 is income in row 04, which splits by rate, 5100
        // is an expense in row 63, and 5900 bears no VAT and has no row.
        must(r.append({{"rovatszam", Value("1100")}, {"oszlop", Value(Decimal(1))}, {"bevetel", Value(true)},
                       {"afas", Value(true)}, {"afabev12", Value("04")}}));
        must(r.append({{"rovatszam", Value("5100")}, {"oszlop", Value(Decimal(5))}, {"afas", Value(true)},
                       {"afabev12", Value("63")}}));
        must(r.append({{"rovatszam", Value("5900")}, {"oszlop", Value(Decimal(5))}, {"afas", Value(false)},
                       {"afabev12", Value("")}}));
        auto p = must(table::Cursor::open(g.hovap));
        must(p.append({{"partazon", Value(Decimal(3))}, {"partnev", Value("Eva Kft.")}, {"eva", Value(true)}}));
        g.afanevtomb = must(shell::afanevfelt(dir, 2014));
    }
    Afalista epit() {
        // The paths are passed at each call, so a test books its entries first and then builds.
        Afalista::Utak u{g.hova, g.hovas, g.hovap, dir, 2014, CollationKind::Hungarian};
        return must(Afalista::epit(u));
    }
};

TEST_F(AfalistaKonyv, BuiltOnceWithCorrectionsJoinsAndTheOpeningFilter) {
    tetel(nap(2014, 1, 10), true, "P", {sor("1100", 1, 1000, 270, 11), sor("1100", 1, 100, 25, 1)},
          {{"sorszam", Value(Decimal(1))}, {"cegkod", Value(Decimal(3))}, {"szoveg", Value("Áru eladás")}});
    tetel(nap(2014, 1, 11), false, "P", {sor("5100", 5, 400, 108, 11), sor("9999", 5, 50, 0, 0), sor("5900", 5, 70, 0, 4)},
          {{"sorszam", Value(Decimal(2))}, {"szoveg", Value("Bérleti díj")}});
    tetel(nap(2013, 12, 31), true, "P", {sor("1100", 1, 5, 1, 11)}, {{"sorszam", Value(Decimal(3))}});
    tetel(nap(2014, 2, 1), false, "P", {sor("5100", 5, 200, 54, 11)}, {{"sorszam", Value(Decimal(4))}});
    {
        auto s = must(table::Cursor::open(g.hovas));
        must(s.append({{"afaesed", Value(nap(2014, 3, 1))}, {"bevet", Value(false)}, {"rovat1", Value("5100")},
                       {"afakod1", Value(Decimal(11))}, {"netto1", Value(Decimal(10))}, {"afa1", Value(Decimal(3))}}));
    }
    Afalista l = epit();
    // The entries fill 2 + 3 + 1 + 1 = 7 slots and the invoice adds one.
    ASSERT_EQ(l.lista().size(), 8u) << "every filled slot, the invoices last";
    const AlistaSor& inv = l.lista().back();
    EXPECT_EQ(inv.sorszam, 0);
    // An invoice has no journal number or date yet; it carries 0 and ten blanks, which the sorting
    // and date filters below rely on.
    EXPECT_EQ(inv.datum, std::string(10, ' '));
    const AlistaSor& elso = l.lista()[0];
    // Row 04 at code 11 becomes 07, held three characters wide.
    EXPECT_EQ(elso.split, "07 ");
    EXPECT_EQ(elso.eva, std::optional<bool>(true));
    EXPECT_EQ(l.lista()[1].split, "35 ");
    const AlistaSor& hianyzo = l.lista()[3];  // a heading missing from the register
    EXPECT_FALSE(hianyzo.afas);
    EXPECT_EQ(hianyzo.split, "   ");
    EXPECT_EQ(hianyzo.bevsornev, "Nem szerepel a bevallásban");
    EXPECT_FALSE(hianyzo.afanev.has_value()) << "rate code 0 has no row";
    const AlistaSor& kivul = l.lista()[4];
    // An empty name and no name differ: empty means outside the VAT scope, nullopt means the rate
    // was not found.
    EXPECT_EQ(kivul.afanev, std::optional<std::string>("")) << "not VAT-bearing and exempt: outside the VAT scope";

    AlistaSzuro sz = AlistaSzuro::kezdo(g.afanevtomb, 2014);
    l.szur(sz);
    // The year's due dates, the out-of-scope line hidden, journal number order with invoices first.
    ASSERT_EQ(l.darab(), 6);
    // Six of the eight lines remain: the 2013 entry falls outside the year and the 5900 line is
    // out of scope.
    EXPECT_EQ(l.sor(0).sorszam, 0);
    // Expenses count as negative: 295 of income less 165 gives 130.
    EXPECT_EQ(l.osszeg().afa, Decimal(270 + 25 - 108 - 0 - 54 - 3));
    l.set_negativ(false);
    // The sign setting reaches the total through a new filtering.
    l.szur(sz);
    EXPECT_EQ(l.osszeg().afa, Decimal(270 + 25 + 108 + 54 + 3));
    l.set_negativ(true);

    // akk lets the out-of-scope line back in, making seven; kia off removes the five expense
    // lines, leaving the two of entry 1.
    sz.akk = true;
    sz.kia = false;
    l.szur(sz);
    EXPECT_EQ(l.darab(), 2);
    sz.kia = true;
    sz.evas = true;
    l.szur(sz);
    EXPECT_EQ(l.darab(), 2) << "only the EVA partner's lines";
    sz.evas = false;
    // The blank date of an invoice fails a lower limit but passes an upper one.
    sz.kt = nap(2014, 1, 1);
    l.szur(sz);
    for (int i = 0; i < l.darab(); ++i) EXPECT_NE(l.sor(i).sorszam, 0) << "a from-date hides the invoices";
    sz.kt = Date();
    sz.ki = nap(2014, 1, 31);
    l.szur(sz);
    EXPECT_EQ(l.sor(0).sorszam, 0) << "a to-date alone keeps them";
    sz.ki = Date();
    sz.mjegy = "díj";
    sz.mc = Egyezes::Tartalmazza;
    l.szur(sz);
    // Entry 2 has three lines, and the 5900 line counts because akk is still on.
    EXPECT_EQ(l.darab(), 3);
    sz.mjegy.clear();
    // A rate box unticked leaves out its rate's lines; a blank name never narrows.
    sz.afa.fill(true);
    for (size_t i = 0; i < 12; ++i)
        if (sz.afanevek[i] == "27%") sz.afa[i] = false;
    l.szur(sz);
    // 27% is the name of rate code 11; names and boxes share an index.
    for (int i = 0; i < l.darab(); ++i) EXPECT_NE(l.sor(i).afakod, 11);
}

TEST_F(AfalistaKonyv, SortingTiesAndSearch) {
    tetel(nap(2014, 1, 10), true, "P", {sor("1100", 1, 1000, 270, 11)}, {{"sorszam", Value(Decimal(1))}, {"szoveg", Value("Zsák")}});
    tetel(nap(2014, 1, 10), false, "P", {sor("5100", 5, 1000, 270, 11)}, {{"sorszam", Value(Decimal(2))}, {"szoveg", Value("csavar")}});
    tetel(nap(2014, 1, 9), true, "P", {sor("1100", 1, 500, 135, 11)}, {{"sorszam", Value(Decimal(3))}, {"szoveg", Value("Cukor")}});
    Afalista l = epit();
    l.szur(AlistaSzuro::kezdo(g.afanevtomb, 2014));
    // Clicking "Sorszám" first sorts descending at once; another column ascending.
    l.rendez(1);
    // The filtered list already ascends by number, so the first click on that column turns it
    // round.
    EXPECT_TRUE(l.csokkeno());
    EXPECT_EQ(l.sor(0).sorszam, 3);
    l.rendez(2);
    EXPECT_FALSE(l.csokkeno());
    EXPECT_EQ(l.sor(0).sorszam, 3);
    // The previous order was 3, 2, 1, yet 1 precedes 2 on the shared date: ties follow the built
    // list, not the last sorting.
    EXPECT_EQ(l.sor(1).sorszam, 1) << "ties keep the list's order";
    EXPECT_EQ(l.sor(2).sorszam, 2);
    l.rendez(7);  // Hungarian order: csavar after Cukor (cs after c), Zsák last
    EXPECT_EQ(l.sor(0).szoveg, "Cukor");
    EXPECT_EQ(l.sor(1).szoveg, "csavar");
    l.rendez(7);
    l.rendez(7);
    EXPECT_FALSE(l.csokkeno());
    // A filter keeps the column and the direction.
    l.rendez(7);
    // The list's own filter is applied again, so only the sorting could change.
    l.szur(l.szuro());
    EXPECT_TRUE(l.csokkeno());
    EXPECT_EQ(l.sorrend(), 7);
    // The searches below count on this order: row 0 is entry 1, row 1 the expense and row 2 entry
    // 3.
    l.rendez(1);  // another column: ascending by number, 1, 2, 3

    AlistaKeresett k;
    k.oszlop = 12;
    k.ertek = "1000";
    auto t = l.keres(0, k);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->sor, 0);
    k.ertek = "-1000";
    t = l.keres(0, k);
    ASSERT_TRUE(t) << "a negated expense is found by its negative value";
    EXPECT_EQ(t->sor, 1);
    // The match lies in row 1, before the starting row, and the search does not wrap.
    EXPECT_FALSE(l.keres(2, k)) << "never back to the first row";
    // Resetting also drops column 12, so the next searches can reach the text.
    k = {};
    k.ertek = "";
    k.eleje = true;
    t = l.keres(0, k);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->sor, 0) << "an empty text at the start finds the current first row";
    k.eleje = false;
    // Without the start condition an empty text matches nothing.
    EXPECT_FALSE(l.keres(0, k));
    k.ertek = "SAV";
    t = l.keres(0, k);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->sor, 1);
    // Positions count from 0, so SAV in csavar starts at 1.
    EXPECT_EQ(t->kezdet, 1) << "C-S-A-V: the match starts at the second character";
    EXPECT_EQ(t->hossz, 3);
    // With kisnagy set, case counts, and "SAV" no longer matches "sav".
    k.kisnagy = true;
    EXPECT_FALSE(l.keres(0, k));

    EXPECT_EQ(l.idoszak_szoveg(), "Dátum szerinti szűkítés: 2014.01.01 - 2014.12.31");
    // A default filter has no date limits, unlike the one from kezdo.
    AlistaSzuro sz;
    l.szur(sz);
    EXPECT_EQ(l.idoszak_szoveg(), "Dátum szerinti szűkítés: Minden tétel");
    sz.kt = nap(2014, 2, 1);
    l.szur(sz);
    EXPECT_EQ(l.idoszak_szoveg(), "Dátum szerinti szűkítés: 2014.02.01 - ");
    auto c = must(l.masolat());
    // The entries are all from January, so the filter from 1 February leaves no line; the copy
    // must still succeed, with zero records.
    EXPECT_EQ(c.record_count(), uint32_t(l.darab()));
}

}  // namespace
}  // namespace vexo::vat
