/*
 * Checks the VAT return's yearly rules, its period choice, the state of its controls and the
 * client block of its export. The lookups by year and by form name must reach the same AfabevEv
 * object, whose fields give the table, form codes and export wording. AfabevIdoszak turns a list
 * position into dates and a kind letter. Such a period is then handed to AfabevAllapot as the
 * computed one, or to afabev_ugyfelblokk, which writes it with the client's data as numbered lines
 * into an ImpFajl. The tests with books change the tables in the current folder first and load the
 * client afterwards, because the block is built from the loaded copy.
 */
#include "vat/afabevkeret.h"

#include <gtest/gtest.h>

#include "cashbook/tests/konyvfixture.h"
#include "shell/formregistry.h"
#include "shell/mainmenu.h"
#include "vat/register.h"

namespace vexo::vat {
namespace {

using cashbook::testing::nap;

TEST(AfabevEv, TheThreeMembers) {
    struct Eset {
        const char* kev;
        const char* nev;
        const char* tabla;
        const char* lap1;
        const char* a;
        const char* m;
        const char* exp;
        int lapok;
        bool nyomtat;
    };
    // Years and row tables do not pair one to one: 2013 has its own form codes but reads
    // afab2012.dbf, as 2012 does. The empty partner form of 2012 goes with two pages instead of
    // three, and with pages that do not enable printing.
    const Eset esetek[] = {
        {"2014", "afabeva14", "afab2014.dbf", "1465", "1465A", "1465M", "Exp. ÁNYK-ba", 3, true},
        {"2013", "afabeva13", "afab2012.dbf", "1365", "1365A", "1365M", "Exp. ABEV-be", 3, true},
        {"2012", "afabeva12", "afab2012.dbf", "1265", "1265", "", "Exp. ABEV-be", 2, false},
    };
    for (const Eset& e : esetek) {
        const AfabevEv* ev = afabev_ev(years::evszam(e.kev));
        // ASSERT rather than EXPECT, since the lines below dereference the pointer.
        ASSERT_NE(ev, nullptr) << e.kev;
        // Pointers are compared, so the name must lead to the very same record, not to an equal
        // copy.
        EXPECT_EQ(ev, afabev_tag(e.nev));
        EXPECT_EQ(ev->sortabla, e.tabla);
        EXPECT_EQ(ev->lap1, e.lap1);
        EXPECT_EQ(ev->nyomtatvany, e.a);
        EXPECT_EQ(ev->partner_nyomtatvany, e.m);
        EXPECT_EQ(ev->export_felirat, e.exp);
        EXPECT_EQ(ev->lapok, e.lapok);
        EXPECT_EQ(ev->aktivalas_nyomtat, e.nyomtat);
        // The itemised partner data exists just where there is a third page: true for 2014 and
        // 2013, false for 2012.
        EXPECT_EQ(ev->tetelesadat(), e.lapok == 3);
        // The three years compute alike.
        EXPECT_EQ(ev->rovat_oszlop, "afabev12");
        EXPECT_EQ(ev->negalt_sor, "31");
        EXPECT_EQ(ev->eva_sor, "80");
        // Joining the five closing rows lets one comparison cover their values and their order;
        // two different rows exchanged would give another string.
        EXPECT_EQ(ev->zaras.fizetendo + ev->zaras.levonhato + ev->zaras.egyenleg + ev->zaras.befizetendo +
                      ev->zaras.visszaigenyelheto,
                  "3676838485");
        ASSERT_NE(ev->sordef, nullptr);
        // The row split is called through the record with the record's own year: row 04 at rate
        // code 10 moves to row 06 in the three years tested.
        EXPECT_EQ(ev->sordef("04", 10, ev->ev), "06");
    }
    // A year past the last member gives null, not the nearest member, so a caller with a later
    // year has to bring it into range first or handle null.
    EXPECT_EQ(afabev_ev(2015), nullptr);
}

// The members to 2011: which year opens which, and the values their export and hand-over use.
TEST(AfabevEv, TheMembersTo2011) {
    struct Eset {
        const char* kev;
        const char* nev;
        const char* tabla;
        const char* oszlop;
        const char* kod;
        int sorok;
        AfabevFejlec fejlec;
        AfabevAtadas atadas;
        const char* kerdes;
        bool afaszum, info_es;
    };
    // 2000, 2004 and 2008 stand for the start, middle and end of one member's range: the three
    // must open afabeva2 with the same values. Printing and export expectations differ by member,
    // so a new year needs its own row here.
    const Eset esetek[] = {
        {"2011", "afabeva11", "afab2011.dbf", "afabev11", "1165", 310, AfabevFejlec::Ev2011, AfabevAtadas::AnykListaval, "ÁNYK", false, true},
        {"2010", "afabeva10", "afab2010.dbf", "afabev10", "1065", 250, AfabevFejlec::Ev2009, AfabevAtadas::AnykListaval, "ABEV", true, true},
        {"2009", "afabeva9", "afab2009.dbf", "afabev09", "0965", 250, AfabevFejlec::Ev2009, AfabevAtadas::AnykListaval, "ABEV", true, true},
        {"2000", "afabeva2", "afab2000.dbf", "afabev", "0865", 196, AfabevFejlec::Ev2000, AfabevAtadas::Valaszto, "ABEV", true, false},
        {"2004", "afabeva2", "afab2000.dbf", "afabev", "0865", 196, AfabevFejlec::Ev2000, AfabevAtadas::Valaszto, "ABEV", true, false},
        {"2008", "afabeva2", "afab2000.dbf", "afabev", "0865", 196, AfabevFejlec::Ev2000, AfabevAtadas::Valaszto, "ABEV", true, false},
    };
    for (const Eset& e : esetek) {
        const AfabevEv* ev = afabev_ev(years::evszam(e.kev));
        ASSERT_NE(ev, nullptr) << e.kev;
        EXPECT_EQ(ev, afabev_tag(e.nev));
        EXPECT_EQ(ev->sortabla, e.tabla);
        EXPECT_EQ(ev->rovat_oszlop, e.oszlop);
        EXPECT_EQ(ev->nyomtatvany, e.kod);
        EXPECT_EQ(ev->sorok_szama, e.sorok);
        EXPECT_EQ(ev->fejlec, e.fejlec);
        EXPECT_EQ(ev->atadas, e.atadas);
        EXPECT_EQ(ev->kerdes_program, e.kerdes);
        EXPECT_EQ(ev->afaszum, e.afaszum);
        EXPECT_EQ(ev->info_es, e.info_es);
        EXPECT_EQ(ev->export_felirat, "Exp. ABEV-be");
        EXPECT_EQ(ev->lapok, 1);
        EXPECT_FALSE(ev->zaras_elotag) << "rows are found by their whole number";
    }
    // Up to 1999: the ranged rows, no export.
    for (const char* kev : {"1999", "1995", "1988"}) {
        // These years share one member, so the name is compared with a constant instead of a table
        // column.
        const AfabevEv* ev = afabev_ev(years::evszam(kev));
        ASSERT_NE(ev, nullptr) << kev;
        EXPECT_EQ(ev->nev, "afabeval");
        EXPECT_TRUE(ev->tartomanyos);
        EXPECT_EQ(ev->sortabla, "afabeval.dbf");
        // An empty caption and an empty form code are how a member without export is recorded.
        EXPECT_TRUE(ev->export_felirat.empty());
        EXPECT_TRUE(ev->nyomtatvany.empty());
    }
    // The lookup by name reaches the same object as the lookup by year here too.
    EXPECT_EQ(afabev_tag("afabeval"), afabev_ev(1999));
    // Only a year to 2014 or a form's name is a member.
    for (int k : {0, -1, 2015, 20099}) EXPECT_EQ(afabev_ev(k), nullptr) << k;
    // Names must match whole: "afabeva" is only the beginning of real names, and a year given as
    // text is not a name.
    for (const char* k : {"", "afabeva", "2014"}) EXPECT_EQ(afabev_tag(k), nullptr) << k;
}

// The menu's "ÁFA bevallás" opens, for books of every year to 2014, a registered form whose
// member is the year's.
TEST(AfabevEv, TheMenuOpensTheReturnOfEveryYear) {
    shell::FormRegistry registry;
    // The registry starts without the VAT forms, so this has to run before has() is asked.
    register_vat_forms(registry);
    for (const char* kev : {"2014", "2013", "2012", "2011", "2010", "2009", "2008", "2004", "2003", "2000", "1999", "1992"}) {
        // The menu gets the year after legkozelebbi, while the member below is looked up with the
        // year itself; both routes must end at one record.
        const std::string nev = shell::year_form(shell::YearBar::AfaBevallas, years::legkozelebbi(years::evszam(kev)));
        EXPECT_TRUE(registry.has(nev)) << kev << " " << nev;
        // Without this check, two failed lookups would both be null and the comparison below would
        // pass.
        ASSERT_NE(afabev_tag(nev), nullptr) << kev;
        EXPECT_EQ(afabev_tag(nev), afabev_ev(years::evszam(kev))) << kev;
    }
}

// The positions tested fit groups of four, three months followed by their quarter, with 17 as the
// free interval. Position 15 is the third entry after three full groups, thus month 3*3+3 = 12;
// position 8 closes the second group and gives April to June.
TEST(AfabevIdoszak, EntriesDatesAndKinds) {
    struct Eset {
        int poz, ev;
        Date tol, ig;
        char fajta;
    };
    // February appears for 2012 and 2013 because its last day depends on the year: the 29th and
    // the 28th.
    const Eset esetek[] = {
        {1, 2014, nap(2014, 1, 1), nap(2014, 1, 31), 'H'},   {2, 2012, nap(2012, 2, 1), nap(2012, 2, 29), 'H'},
        {2, 2013, nap(2013, 2, 1), nap(2013, 2, 28), 'H'},   {3, 2014, nap(2014, 3, 1), nap(2014, 3, 31), 'H'},
        {4, 2014, nap(2014, 1, 1), nap(2014, 3, 31), 'N'},   {8, 2014, nap(2014, 4, 1), nap(2014, 6, 30), 'N'},
        {12, 2014, nap(2014, 7, 1), nap(2014, 9, 30), 'N'},  {15, 2014, nap(2014, 12, 1), nap(2014, 12, 31), 'H'},
        {16, 2014, nap(2014, 10, 1), nap(2014, 12, 31), 'N'}, {17, 2013, nap(2013, 1, 1), nap(2013, 12, 31), 'E'},
    };
    for (const Eset& e : esetek) {
        auto p = AfabevIdoszak::valaszt(e.poz, e.ev);
        EXPECT_EQ(p.tol, e.tol) << e.poz;
        EXPECT_EQ(p.ig, e.ig) << e.poz;
        // H marks a month, N a quarter and E the entry at position 17.
        EXPECT_EQ(p.fajta(), e.fajta) << e.poz;
    }
    // Typed dates keep the kind of "Más intervallum".
    AfabevIdoszak sajat{17, nap(2014, 3, 1), nap(2014, 3, 31)};
    // The kind follows the position, not the length: 1 to 31 March is exactly a month, yet
    // position 17 keeps it E.
    EXPECT_EQ(sajat.fajta(), 'E');
    // Both end days belong to the period, and an empty date lies in none.
    EXPECT_TRUE(sajat.benne(nap(2014, 3, 1)));
    EXPECT_TRUE(sajat.benne(nap(2014, 3, 31)));
    EXPECT_FALSE(sajat.benne(nap(2014, 4, 1)));
    EXPECT_FALSE(sajat.benne(Date()));
    EXPECT_EQ(sajat.szoveg(), "2014.03.01 - 2014.03.31");
}

TEST(AfabevAllapot, EventsMoveTheControls) {
    using F = AfabevAllapot::Fazis;
    // rendezes, nyomtatas, exportal, datumok, lapok
    struct Lepes {
        const char* mi;
        // Each step acts on the object left by the steps before it, so an expectation holds only
        // at its place in the list. Inserting or moving a step can change the results after it.
        std::function<void(AfabevAllapot&)> tesz;
        AfabevGombok ki;
        F fazis;
    };
    const AfabevIdoszak jan = AfabevIdoszak::valaszt(1, 2014);
    // A computation switches off its own button and enables printing, export and pages. A changed
    // date takes printing and export back; activating page 1 or 2 returns printing, page 3 removes
    // it, and export waits for the next computation. The date boxes open at position 17 and close
    // again with a month.
    const std::vector<Lepes> lepesek = {
        {"open", [](AfabevAllapot&) {}, {true, false, false, false, false}, F::NemSzamolt},
        {"page 1 before computing", [](AfabevAllapot& a) { a.lap_aktivalas(1); }, {true, false, false, false, false}, F::NemSzamolt},
        {"other interval", [](AfabevAllapot& a) { a.idoszak_valasztas(17); }, {true, false, false, true, false}, F::NemSzamolt},
        {"a month again", [](AfabevAllapot& a) { a.idoszak_valasztas(3); }, {true, false, false, false, false}, F::NemSzamolt},
        {"computed", [&](AfabevAllapot& a) { a.szamitas_vege(jan); }, {false, true, true, false, true}, F::Szamolt},
        {"end date changed", [](AfabevAllapot& a) { a.datum_valtozas(); }, {true, false, false, false, true}, F::Valtozott},
        {"page 2", [](AfabevAllapot& a) { a.lap_aktivalas(2); }, {true, true, false, false, true}, F::Valtozott},
        {"page 3 leaves printing", [](AfabevAllapot& a) { a.idoszak_valasztas(4); a.lap_aktivalas(3); },
         {true, false, false, false, true}, F::Valtozott},
        {"page 1", [](AfabevAllapot& a) { a.lap_aktivalas(1); }, {true, true, false, false, true}, F::Valtozott},
        {"computed again", [&](AfabevAllapot& a) { a.szamitas_vege(jan); }, {false, true, true, false, true}, F::Szamolt},
        {"reopened", [](AfabevAllapot& a) { a.nyitas(); }, {true, false, false, false, false}, F::NemSzamolt},
    };
    // The flag says whether activating a page may enable printing, the choice AfabevEv carries as
    // aktivalas_nyomtat.
    AfabevAllapot a(true);
    for (const Lepes& l : lepesek) {
        l.tesz(a);
        EXPECT_EQ(a.gombok(), l.ki) << l.mi;
        EXPECT_EQ(a.fazis(), l.fazis) << l.mi;
    }
    // 2012: activating a page never enables printing.
    AfabevAllapot r(false);
    r.szamitas_vege(jan);
    // The date change first switches printing off; otherwise the page activations would have
    // nothing to bring back.
    r.datum_valtozas();
    r.lap_aktivalas(1);
    r.lap_aktivalas(2);
    EXPECT_FALSE(r.gombok().nyomtatas);
    EXPECT_EQ(r.szamolt()->ig, jan.ig) << "the last computation's period stays";
}

class AfabevUgyfelTest : public cashbook::testing::Konyvek {};

TEST_F(AfabevUgyfelTest, ClientBlockLines) {
    {
        // The inner block ends the cursors' life before afabev_ugyfel reads the same tables.
        auto v = table::test::must(table::Cursor::open("vallalk.dbf"));
        table::test::must(v.go_top());
        table::test::must(v.replace({{"nev", Value("Kis & Nagy Bt.")},
                                     {"adoszam", Value("12345678-2-41")},
                                     {"adoazon", Value("8123456789")},
                                     {"irsz", Value("1111")},
                                     {"varos", Value("Budapest")},
                                     {"cim_ktnev", Value("Fő")},
                                     {"cim_ktjell", Value("1")},
                                     {"cim_hsz", Value("12")},
                                     {"telefon", Value("06-1/123-4567")},
                                     {"kapcsolat", Value("Kiss Anna")},
                                     {"bank", Value("Bank")},
                                     {"bankszla", Value("11111111-22222222-33333333")}}));
        table::test::must(v.write_back());
        auto k = table::test::must(table::Cursor::open("ktjelleg.dbf"));
        // The client row stores only the street type's code, 1; the word "utca" comes from this
        // table.
        table::test::must(k.append({{"kod", Value("1")}, {"ktjelleg", Value("utca")}}));
    }
    auto u = afabev_ugyfel(".", "TESZ");
    ASSERT_TRUE(u.ok()) << u.error().message;
    shell::ImpFajl f("1465A", 350);
    afabev_ugyfelblokk(f, *u, AfabevIdoszak::valaszt(8, 2014), nap(2014, 7, 20));
    const std::string ki = f.szovegkent();
    // Some values are reshaped on the way out: the tax number loses its hyphens, 12345678-2-41
    // becoming 12345678241, and the phone number keeps digits only. Position 8 supplies 20140401,
    // 20140630 and N. The line end is part of each search, so a longer value would not match.
    for (const char* sor : {"23953=12345678241\r\n", "23954=8123456789\r\n", "23963=Kis & Nagy Bt.\r\n",
                            "23969=utca\r\n", "23980=utca\r\n", "23987=0611234567\r\n", "23988=11111111\r\n",
                            "23989=2222222233333333\r\n", "24007=Budapest\r\n", "24008=20140720\r\n",
                            "23335=20140401\r\n", "23336=20140630\r\n", "23339=N\r\n"})
        EXPECT_NE(ki.find(sor), std::string::npos) << sor << "\n" << ki;
    EXPECT_EQ(ki.find("3077="), std::string::npos) << "no community tax number, no mark";
    // find returns offsets, so these two checks are about the order of the lines in the file.
    EXPECT_LT(ki.find("23974="), ki.find("23977="));
    EXPECT_LT(ki.find("23986="), ki.find("23990="));

    // Without a street-type table neither street-type line is written.
    std::filesystem::remove("ktjelleg.dbf");
    // The client is loaded again after the table is gone; the load must still succeed, as a
    // missing street-type table is no error.
    u = afabev_ugyfel(".", "TESZ");
    ASSERT_TRUE(u.ok());
    // Set on the loaded client, not in the table: the block takes its values from this object.
    u->kadoszam = "HU12345678";
    // A new file object, because f still holds the street-type lines of the first block.
    shell::ImpFajl g("1465A", 350);
    afabev_ugyfelblokk(g, *u, AfabevIdoszak::valaszt(17, 2014), nap(2014, 7, 20));
    EXPECT_EQ(g.szovegkent().find("23969="), std::string::npos);
    EXPECT_EQ(g.szovegkent().find("23980="), std::string::npos);
    EXPECT_NE(g.szovegkent().find("3077=X\r\n"), std::string::npos);
    EXPECT_NE(g.szovegkent().find("23339=E\r\n"), std::string::npos);
}

// The account lines are fixed parts of the stored field, untrimmed.
TEST_F(AfabevUgyfelTest, AccountLinesKeepTheirBlanks) {
    struct Eset {
        const char* szla;
        const char* elso;
        const char* masodik;
    };
    // The stored field is cut by position: characters 1 to 8 go to the first line, 10 to 17 and 19
    // to 26 to the second. With two groups given, the second line is 22222222 and eight blanks, so
    // the widths stay 8 and 16 even for an empty account.
    for (const Eset& e : {Eset{"", "23988=        \r\n", "23989=                \r\n"},
                          Eset{"11111111-22222222", "23988=11111111\r\n", "23989=22222222        \r\n"},
                          Eset{"11111111-22222222-33333333", "23988=11111111\r\n", "23989=2222222233333333\r\n"}}) {
        {
            auto v = table::test::must(table::Cursor::open("vallalk.dbf"));
            table::test::must(v.go_top());
            table::test::must(v.replace({{"bankszla", Value(e.szla)}}));
            table::test::must(v.write_back());
        }
        // Loaded inside the loop, since each round rewrites the same client row.
        auto u = afabev_ugyfel(".", "TESZ");
        ASSERT_TRUE(u.ok()) << u.error().message;
        shell::ImpFajl f("1465A", 350);
        afabev_ugyfelblokk(f, *u, AfabevIdoszak::valaszt(1, 2014), nap(2014, 7, 20));
        const std::string ki = f.szovegkent();
        EXPECT_NE(ki.find(e.elso), std::string::npos) << e.szla << "\n" << ki;
        EXPECT_NE(ki.find(e.masodik), std::string::npos) << e.szla << "\n" << ki;
    }
}

}  // namespace
}  // namespace vexo::vat
