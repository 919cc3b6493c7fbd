// The producers' declarations: the month's rows from the cash book and the import files of the
// years, against golden files in the Windows code page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "fixture.h"
#include "platform/core/letters.h"
#include "taxforms/ostermelo.h"

using namespace vexo;
using namespace vexo::taxforms;
using namespace vexo::taxforms::test;

namespace {

cashbook::Bejegyzes tetel(int cegkod, Date datum, std::vector<std::pair<int, long long>> sorok, const char* cegnev = "") {
    cashbook::Bejegyzes b;
    b.cegkod = cegkod;
    b.datum = datum;
    b.cegnev = cegnev;
    for (size_t i = 0; i < sorok.size(); ++i) {
        b.sorok[i].afakod = sorok[i].first;
        b.sorok[i].netto = Decimal(sorok[i].second);
        const int kulcs = sorok[i].first == 8 ? 12 : sorok[i].first;  // code 8 is the 12 % rate
        b.sorok[i].afa = (Decimal(sorok[i].second) * Decimal(kulcs) / Decimal(100)).round(0);
    }
    return b;
}

std::map<int, OstPartner> partnerek() {
    OstPartner a;
    a.partazon = 10;
    a.partnev = "Kovács János őstermelő";
    a.adoazon = "8123456789";
    a.neme = 1;
    a.allamp = "hu";
    a.nev_t = "dr.";
    a.nev_v = "Kovács";
    a.nev_k = "János";
    a.szulnev = "Kovács János Péter";
    a.anyjaneve = "Szabó";
    a.szulhely = "Szeged";
    a.szulido = Y(1960, 5, 6);
    a.tajszam = "123-456-789";
    a.ostigszam = "1234567";
    a.ostatalany = true;
    OstPartner b;
    b.partazon = 11;
    b.partnev = "Nagy Éva";
    b.adoazon = "8234567890";
    b.neme = 2;
    b.nev_v = "Nagy";
    b.nev_k = "Éva";
    return {{10, a}, {11, b}};
}

OstUgyfel ugyfel() { return {"ABC", "Alfa & Béta Kft.", "", "", "", "12345678-2-42", ""}; }

}  // namespace

TEST(Ostermelo, FillFromTheCashBook) {
    const OstEv& e = *ost_ev(2014);
    const std::vector<cashbook::Bejegyzes> t = {
        tetel(10, Y(2014, 3, 3), {{7, 10000}, {8, 5000}, {27, 999}}),
        tetel(11, Y(2014, 3, 5), {{7, 1000}, {7, -1000}}),  // cancels out: no row
        tetel(0, Y(2014, 3, 6), {{7, 1000}}),                // no partner code
        tetel(10, Y(2014, 3, 31), {{8, 1000}}),
        tetel(10, Y(2014, 4, 1), {{8, 1000}}),               // booked in April
        tetel(99, Y(2014, 3, 7), {{7, 100}}, "Ismeretlen Bt."),
        tetel(99, Y(2014, 3, 8), {{7, 200}}, "Ismeretlen Bt."),
    };
    const auto s = ost_feltolt(e, 3, t, partnerek(), {});
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].partkod, 10);
    EXPECT_EQ(s[0].alap4, Decimal(10700 + 5600 + 1120));
    EXPECT_EQ(s[0].alap12, Decimal(0));
    EXPECT_EQ(s[0].elmarad, "1");
    EXPECT_EQ(s[0].allamp, "hu");
    EXPECT_TRUE(s[0].atalany);
    EXPECT_EQ(s[1].partkod, 0) << "a code without a partner record: rows of their own";
    EXPECT_EQ(s[1].nev, "Ismeretlen Bt.");
    EXPECT_EQ(s[1].neme, 1);
    EXPECT_EQ(s[2].alap4, Decimal(214));

    // 2009: the two bases apart, the tax on rows without a code; a producer number gives "2".
    const auto k = ost_feltolt(*ost_ev(2009), 3,
                               {tetel(10, Y(2009, 3, 3), {{7, 10000}, {8, 5000}}),
                                tetel(11, Y(2009, 3, 4), {{7, 10000}, {8, 5000}})},
                               partnerek(), {Decimal(4), Decimal(12)});
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[0].elmarad, "2");
    EXPECT_EQ(k[0].ado4, Decimal(0));
    EXPECT_EQ(k[1].elmarad, "");
    EXPECT_EQ(k[1].alap4, Decimal(10700));
    EXPECT_EQ(k[1].alap12, Decimal(5600));
    EXPECT_EQ(k[1].ado4, Decimal(428));
    EXPECT_EQ(k[1].ado12, Decimal(672));
    EXPECT_FALSE(k[0].atalany) << "2009 has no flat-rate column";
}

TEST(Ostermelo, ImportFilesOfTheYears) {
    const auto p = partnerek();
    OstSor s;
    const OstPartner& a = p.at(10);
    s.adoazon = a.adoazon;
    s.neme = 1;
    s.allamp = "hu";
    s.ostigszam = a.ostigszam;
    s.nev = a.partnev;
    s.nevt = a.nev_t;
    s.nevv = a.nev_v;
    s.nevk = a.nev_k;
    s.szulnev = a.szulnev;
    s.anyjaneve = a.anyjaneve;
    s.szulido = a.szulido;
    s.szulhely = a.szulhely;
    s.tajszam = a.tajszam;
    s.partkod = 10;
    s.alap4 = Decimal(17420);
    s.elmarad = "1";
    s.atalany = true;
    golden(ost_fajl(*ost_ev(2014), s, ugyfel(), 3), "ost_2014.imp");

    OstSor f = s;
    f.alap4 = Decimal(1000);
    f.alap12 = Decimal(2000);
    f.ado4 = Decimal(40);
    f.ado12 = Decimal(240);
    f.elmarad = "";
    golden(ost_fajl(*ost_ev(2011), f, ugyfel(), 3), "ost_2011.imp");
    golden(ost_fajl(*ost_ev(2010), f, ugyfel(), 3), "ost_2010_atalany.imp");
    OstSor n = f;
    n.atalany = false;
    n.szulnev = "Kovács";
    n.anyjaneve = "";
    OstUgyfel ev = ugyfel();
    ev.nev = "Kiss Anna e.v.";
    ev.nev_v = "Kiss";
    ev.nev_k = "Anna";
    ev.adoazon = "8111111111";
    golden(ost_fajl(*ost_ev(2009), n, ev, 3), "ost_2009_ado.imp");
    const std::string t2010 = ost_fajl(*ost_ev(2010), n, ugyfel(), 3).szovegkent();
    EXPECT_NE(t2010.find("12458=3000\r\n"), std::string::npos);
    EXPECT_EQ(t2010.find("12456="), std::string::npos);
    const std::string feb = ost_fajl(*ost_ev(2012), s, ugyfel(), 2).szovegkent();
    EXPECT_NE(feb.find("16698=20120229\r\n"), std::string::npos);
    EXPECT_NE(feb.find("$ny_azon=1208M\r\n"), std::string::npos);
    EXPECT_EQ(feb.find("13850="), std::string::npos);
}

TEST(Ostermelo, FileNamesRepeatedInARunAreKeptApart) {
    std::vector<OstSor> s(3);
    s[0].nev = "Ismeretlen Bt.";
    s[1].nev = "Ismeretlen Bt.";
    s[2].adoazon = "8123456789";
    const auto n = ost_fajlnevek(*ost_ev(2014), s, "ABC");
    EXPECT_EQ(n[0], "ABC_1408M_Ismeretlen Bt._.imp");
    EXPECT_EQ(n[1], "ABC_1408M_Ismeretlen Bt.__2.imp");
    EXPECT_EQ(n[2], "ABC_1408M__8123456789.imp");
    EXPECT_EQ(ost_ev(2008), nullptr);
    EXPECT_EQ(ost_elmarad_uzenet(*ost_ev(2010)), "Ebben a mezőben csak 2 lehet, vagy üresen maradhat!");
}

// A repeated name's numbered form can be a name that another row already has, and names that
// differ only in letter case are one file where the folder ignores case: every file of a run
// keeps a name of its own.
TEST(Ostermelo, NoTwoFilesOfARunShareAName) {
    std::vector<OstSor> s(5);
    s[0].nev = "X";
    s[0].adoazon = "1";
    s[1].nev = "X_1";
    s[1].adoazon = "3";  // "ABC_1408M_X_1_3.imp"
    s[2].nev = "X";
    s[2].adoazon = "1";  // the third row's numbered name would be the second row's
    s[3].nev = "Kiss Éva";
    s[4].nev = "KISS ÉVA";
    const auto n = ost_fajlnevek(*ost_ev(2014), s, "ABC");
    ASSERT_EQ(n.size(), s.size());
    std::set<std::string> kis;
    for (const std::string& f : n) EXPECT_TRUE(kis.insert(upper_case(f)).second) << f;
    EXPECT_EQ(n[0], "ABC_1408M_X_1.imp");
    EXPECT_EQ(n[1], "ABC_1408M_X_1_3.imp");
    EXPECT_EQ(n[3], "ABC_1408M_Kiss Éva_.imp");
}
