// The parameterised list's model: the rows of the entries and the unpaid invoices, the sign
// switch over every expense row, ordering with ties in list order, the page groups, the
// totals and the export's columns.
#include <gtest/gtest.h>

#include "cashbook/afalike2.h"
#include "konyvfixture.h"
#include "platform/table/structure.h"

using namespace vexo;
using namespace vexo::cashbook;
using namespace vexo::cashbook::testing;

namespace {

class ParamLista : public Konyvek {
protected:
    Afalike2 nyit() { return must(Afalike2::nyit({g.hova, g.hovas, fs::current_path(), g.ev, CollationKind::Hungarian})); }

    // A field of every row shown, in the current order.
    static std::string oszlop(table::Cursor& c, const char* mezo) {
        std::string out;
        bool elso = true;
        must(c.go_top());
        while (!c.eof()) {
            Value v = must(c.get(mezo));
            std::string t = v.is_numeric() ? v.as_decimal().to_string() : v.type() == ValueType::Date ? v.date().to_string() : v.text();
            while (!t.empty() && t.back() == ' ') t.pop_back();
            out += (elso ? "" : "|") + t;
            elso = false;
            must(c.skip());
        }
        return out;
    }
};

}  // namespace

TEST_F(ParamLista, EntryLinesThenInvoiceLines) {
    // Line 1 without a column code still gives a row; blank lines 2-6 give none.
    tetel(nap(2014, 1, 3), true, "P", {sor("", 2, 100, 0), sor("", 1, 5, 0), sor("1100", 1, 1000, 270)},
          {{"sorszam", Value(1)}, {"bizszam", Value("B1")}, {"cegkod", Value(7)}, {"cegnev", Value("Alfa Kereskedelmi és Szolgáltató Kft.")}});
    tetel(nap(2014, 1, 9), false, "P", {sor("5100", 3, 1000, 270), sor("5400", 5, 50, 0, 99)}, {{"sorszam", Value(2)}});
    szamla(false, {sor("5100", 3, 400, 108, 1)}, {{"bizszam", Value("SZ-1")}});
    auto m = nyit();
    must(m.feltolt());
    table::Cursor& l = m.lista();
    EXPECT_EQ(oszlop(l, "sorszam"), "1|1|2|2|0");
    EXPECT_EQ(oszlop(l, "rovat"), "|1100|5100|5400|5100");
    EXPECT_EQ(oszlop(l, "datum"), "2014.01.03|2014.01.03|2014.01.09|2014.01.09|");
    EXPECT_EQ(oszlop(l, "afaesed"), "2014.01.03|2014.01.03|2014.01.09|2014.01.09|2014.05.15");
    EXPECT_EQ(oszlop(l, "bevetel"), "bevétel|bevétel|kiadás|kiadás|kiadás");
    // Names cut to their fields; a rate code the year's table lacks gives a blank rate name.
    EXPECT_EQ(oszlop(l, "cegnev"), "Alfa Kereskedelmi és|Alfa Kereskedelmi és|||");
    EXPECT_EQ(oszlop(l, "afaszaz"), "27%|27%|27%||25%");
    EXPECT_EQ(oszlop(l, "netto"), "100|1000|-1000|-50|-400");
    EXPECT_EQ(oszlop(l, "brutto"), "100|1270|-1270|-50|-508");
    EXPECT_EQ(oszlop(l, "n1"), "100|1000|-1000|-50|-400");
}

TEST_F(ParamLista, SignSwitchReachesHiddenExpenseRows) {
    tetel(nap(2014, 1, 3), true, "P", {sor("1100", 1, 2000, 540)}, {{"sorszam", Value(1)}});
    tetel(nap(2014, 1, 9), false, "P", {sor("5100", 3, 1000, 270)}, {{"sorszam", Value(2)}});
    szamla(false, {sor("5100", 3, 300, 81)});
    auto m = nyit();
    must(m.feltolt());
    // The condition shows only the income row while the switch changes.
    FeltetelAllapot a;
    a.bevkia = 2;
    auto mezok = must(FeltetMezok::olvas("feltet.dbf"));
    must(m.szukit(must(SorFeltetel::epit(a, mezok, m.afakodok(), m.lista().schema()))));
    must(m.elojel(false));
    must(m.szukit(SorFeltetel()));
    EXPECT_EQ(oszlop(m.lista(), "netto"), "2000|1000|300");
    EXPECT_EQ(oszlop(m.lista(), "afa"), "540|270|81");
    EXPECT_EQ(oszlop(m.lista(), "brutto"), "2540|1270|381");
    EXPECT_EQ(oszlop(m.lista(), "n1"), "2000|-1000|-300");
    must(m.elojel(true));
    EXPECT_EQ(oszlop(m.lista(), "brutto"), "2540|-1270|-381");
}

TEST_F(ParamLista, OrderingKeepsTiesInListOrderAndNetPutsTheLargestExpenseFirst) {
    int n = 0;
    for (auto [rovat, netto, bevet] : {std::tuple{"5100", 300, false}, std::tuple{"1100", 900, true},
                                       std::tuple{"5100", 2000, false}, std::tuple{"5100", 10, false}})
        tetel(nap(2014, 2, 1), bevet, "P", {sor(rovat, bevet ? 1 : 3, netto, 0)}, {{"sorszam", Value(++n)}});
    auto m = nyit();
    must(m.feltolt());
    must(m.sorrend("rovat"));
    EXPECT_EQ(oszlop(m.lista(), "sorszam"), "2|1|3|4");
    must(m.sorrend("netto"));
    EXPECT_EQ(oszlop(m.lista(), "netto"), "-2000|-300|-10|900");
    must(m.elojel(false));
    EXPECT_EQ(oszlop(m.lista(), "netto"), "10|300|900|2000");
    must(m.sorrend(""));
    EXPECT_EQ(oszlop(m.lista(), "sorszam"), "1|2|3|4");
}

TEST_F(ParamLista, PageGroupsTotalsAndExport) {
    for (int i = 1; i <= 100; ++i)
        tetel(nap(2014, 3, 1), i % 2 == 0, "P", {sor(i % 2 == 0 ? "1100" : "5100", i % 2 == 0 ? 1 : 3, i, 0)},
              {{"sorszam", Value(i)}});
    auto m = nyit();
    must(m.feltolt());
    must(m.oldalak());
    std::map<int, int> csoport;
    table::Cursor& l = m.lista();
    must(l.go_top());
    while (!l.eof()) {
        ++csoport[int(*must(l.get("oldal")).as_decimal().to_int64())];
        must(l.skip());
    }
    EXPECT_EQ(csoport, (std::map<int, int>{{0, 47}, {1, 48}, {2, 5}}));
    EXPECT_EQ(afalista_oldal(47), 0);
    EXPECT_EQ(afalista_oldal(48), 1);

    // Totals over the rows shown, with the signs shown.
    FeltetelAllapot a;
    a.bevkia = 3;
    auto mezok = must(FeltetMezok::olvas("feltet.dbf"));
    must(m.szukit(must(SorFeltetel::epit(a, mezok, m.afakodok(), l.schema()))));
    auto o = must(m.osszesen());
    EXPECT_EQ(o.db, 50);
    EXPECT_EQ(o.netto, Decimal(-2500));
    EXPECT_EQ(osszesen_szoveg(o),
              "Tételek száma:\t50 db\n\nNettó összesen:\t-2500,- Ft\nÁFA   összesen:\t0,- Ft\nBruttó összesen:\t-2500,- Ft");

    // The export: the rows shown, in the current order, with the export's columns.
    must(m.sorrend("netto"));
    auto x = must(m.export_masolat());
    std::string mezok_sora;
    for (const auto& f : x.schema().fields()) mezok_sora += (mezok_sora.empty() ? "" : " ") + std::string(f.name);
    EXPECT_EQ(mezok_sora, "SORSZAM DATUM AFAESED BIZSZAM CEGNEV SZOVEG BEVETEL PENZKOD GYUJTO ROVAT AFASZAZ NETTO AFA BRUTTO");
    EXPECT_EQ(x.record_count(), 50u);
    must(x.go_top());
    EXPECT_EQ(must(x.get("netto")).as_decimal(), Decimal(-99));
}

TEST_F(ParamLista, EmptyBooksGiveAnEmptyList) {
    auto m = nyit();
    must(m.feltolt());
    auto o = must(m.osszesen());
    EXPECT_EQ(o.db, 0);
    EXPECT_TRUE(o.brutto.is_zero());
}
