#include "vat/afabevexp.h"

#include <gtest/gtest.h>

#include <set>

namespace vexo::vat {
namespace {

Date nap(int y, int m, int d) { return *Date::from_ymd(y, m, d); }

TEST(AfabevExport, AmountsInThousands) {
    struct Eset {
        long long ft;
        const char *sor, *lap;
    };
    const Eset esetek[] = {{0, "", ""},       {300, "0", ""},    {-300, "0", ""},   {499, "0", ""},   {500, "1", "1"},
                           {1500, "2", "2"},  {2499, "2", "2"},  {2500, "3", "3"},  {-500, "-1", "-1"}, {-1500, "-2", "-2"},
                           {-2499, "-2", "-2"}, {123456789, "123457", "123457"}};
    for (const Eset& e : esetek) {
        EXPECT_EQ(ezer_sor(Decimal(e.ft)), e.sor) << e.ft;
        EXPECT_EQ(ezer_lap(Decimal(e.ft)), e.lap) << e.ft;
    }
}

// The identifier of field `k` of the item written at row n of page 1 of a sheet.
std::string elso_mezo(bool ert, int n) {
    shell::ImpFajl f("X", 0);
    MgTetel t;
    (ert ? e07 : e08)(f, t, n, 1);
    const std::string s = f.szovegkent();
    const size_t i = s.find("$info=\r\n") + 8;
    return i >= s.size() ? "" : s.substr(i, s.find('[', i) - i);
}

TEST(AfabevExport, SheetRowIdentifiers) {
    struct Eset {
        bool ert;
        int n;
        const char* mezo;
    };
    for (const Eset& e : {Eset{true, 1, "25724"}, {true, 16, "25814"}, {true, 17, "25868"}, {true, 36, "25982"},
                          {false, 1, "25995"}, {false, 36, "26205"}, {true, 0, ""}, {true, 37, ""}})
        EXPECT_EQ(elso_mezo(e.ert, e.n), e.mezo) << e.ert << " " << e.n;
}

ExportAdatok adatok(int eladas, int vetel) {
    ExportAdatok a;
    a.ugyfel.alap.nev = "Teszt Kft.";
    a.aktazon = "TESZ";
    a.idoszak = AfabevIdoszak::valaszt(1, 2014);
    for (int i = 0; i < eladas + vetel; ++i) {
        MgTetel t;
        t.bevkia = i < eladas;
        t.tmegnev = "Árpa, törve";
        t.vtsz = "1008 90 10";
        a.tetelek.push_back(t);
    }
    return a;
}

TEST(AfabevExport, HeaderCountsAndPages) {
    struct Eset {
        int eladas, vetel;
        const char* fej;
    };
    const Eset esetek[] = {
        {0, 0, "$sorok_száma=350\r\n$d_lapok_száma=3\r\n$d_lap1=04,1\r\n$d_lap2=07,1\r\n$d_lap3=08,1\r\n"},
        {36, 0, "$sorok_száma=566\r\n$d_lapok_száma=3\r\n$d_lap1=04,1\r\n$d_lap2=07,1\r\n$d_lap3=08,1\r\n"},
        {37, 73, "$sorok_száma=1010\r\n$d_lapok_száma=3\r\n$d_lap1=04,1\r\n$d_lap2=07,2\r\n$d_lap3=08,3\r\n"},
        {10, 5, "$sorok_száma=440\r\n"},
    };
    for (const Eset& e : esetek) {
        const std::string s = bevallas_fajl(*afabev_ev("2014"), adatok(e.eladas, e.vetel), nap(2014, 2, 1)).szovegkent();
        EXPECT_NE(s.find(e.fej), std::string::npos) << e.eladas << "/" << e.vetel << "\n" << s.substr(0, 150);
        EXPECT_EQ(s.find("[2]=") != std::string::npos, e.eladas > 36 || e.vetel > 36);
    }
    // The 36th item ends page 1; a product name's comma and a tariff number's blanks stay.
    const std::string s = bevallas_fajl(*afabev_ev("2012"), adatok(36, 0), nap(2014, 2, 1)).szovegkent();
    EXPECT_NE(s.find("25984[1]=Árpa, törve\r\n25985[1]=1008 90 10\r\n"), std::string::npos);
    EXPECT_TRUE(s.starts_with("$ny_azon=1265\r\n"));
}

TEST(AfabevExport, PartnerSheetsAndTheSumOfSmallPurchases) {
    ExportAdatok a = adatok(0, 0);
    a.ugyfel.alap.adoszam = "12345678-2-41";
    TetPartner p;
    p.partkod = 5;
    p.partnev = "Delta";
    p.adoszam = "1234-5";
    std::vector<TetSzamla> sz;
    for (int i = 0; i < 37; ++i) sz.push_back({5, "S" + std::to_string(i + 1), nap(2014, 1, 2), Decimal(8000000), Decimal(2160000), true});
    sz.push_back({5, "V1", nap(2014, 1, 3), Decimal(1), Decimal(2000000), false});   // at the limit: sheet 02
    sz.push_back({5, "V2", nap(2014, 1, 3), Decimal(1), Decimal(1999999), false});   // below: the sum
    sz.push_back({5, "V3", nap(2014, 1, 3), Decimal(1), Decimal(-2600000), false});  // a credit note: the sum
    sz.push_back({6, "X", nap(2014, 1, 3), Decimal(1), Decimal(5000000), true});     // another partner's
    const std::string s = partner_fajl(*afabev_ev("2013"), a, p, sz).szovegkent();
    EXPECT_TRUE(s.starts_with("$ny_azon=1365M\r\n$sorok_száma=278\r\n$d_lapok_száma=2\r\n$d_lap1=01,2\r\n$d_lap2=02,1\r\n"
                              "$info=Teszt Kft. - 1365M\r\n26363=12345678241\r\n"))
        << s.substr(0, 200);
    for (const char* sor : {"26416=1234-5\r\n", "28746=-600\r\n", "27648[1]=S1\r\n27652[1]=20140102\r\n27653[1]=8000\r\n",
                            "27864[1]=2160\r\n", "27899[1]=2160\r\n", "27858[1]=S36\r\n", "27648[2]=S37\r\n",
                            "27042[1]=V1\r\n27046[1]=20140103\r\n27047[1]=\r\n27258[1]=2000\r\n"})
        EXPECT_NE(s.find(sor), std::string::npos) << sor;
    EXPECT_EQ(s.find("=X\r\n"), std::string::npos);
    EXPECT_EQ(s.find("=V2\r\n"), std::string::npos);
}

TEST(AfabevExport, PartnerFileNamesStayInTheFolder) {
    const AfabevEv& ev = *afabev_ev("2014");
    const AfabevIdoszak i = AfabevIdoszak::valaszt(4, 2014);
    std::set<std::string> foglalt;
    TetPartner p;
    p.adoszam = "../12345678-2-41";
    EXPECT_EQ(partner_fajlnev(ev, "/ki/", p, i, foglalt), "/ki/1368M_12345678-2-41_20140101-20140331.imp");
    p.adoszam = "12345678-2-41";
    EXPECT_EQ(partner_fajlnev(ev, "/ki/", p, i, foglalt), "/ki/1368M_12345678-2-41_20140101-20140331_2.imp");
    EXPECT_EQ(partner_fajlnev(ev, "/ki/", p, i, foglalt), "/ki/1368M_12345678-2-41_20140101-20140331_3.imp");
}

}  // namespace
}  // namespace vexo::vat
