// The quarterly company-car returns of 2009-2011.
#include "benefits/cars/ca0901.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fixture.h"
#include "platform/table/fields.h"
#include "shell/filedialog.h"

namespace vexo::benefits::cars::testing {
namespace {

HoAdat rek(int ho, long long ado, long long lev, int cm) {
    HoAdat h;
    h.ho = ho;
    h.cado9 = Decimal(ado);
    h.cadocs9 = Decimal(lev);
    h.motorterf = cm;
    return h;
}

TEST(Negyedev09, CountsByCapacityAndJanuary2009) {
    const std::vector<HoAdat> r = {rek(1, 7000, 0, 1600), rek(2, 15000, 1000, 1601), rek(2, 7000, 0, 0),
                                   rek(3, 7000, 0, 1200)};
    const Negyedev09 n = negyedev09(2010, 1, r);
    EXPECT_EQ(n.db[0][0], Decimal(1));  // 1600 cm³: column a
    EXPECT_EQ(n.db[1][2], Decimal(1));  // 1601: column c
    EXPECT_EQ(n.db[1][0], Decimal(1));  // no capacity (a car gone from the register): column a
    EXPECT_EQ(n.cf[1], Decimal(21000));
    const Negyedev09 j = negyedev09(2009, 1, r);  // January 2009 takes no part
    EXPECT_TRUE(j.db[0][0].is_zero());
    EXPECT_TRUE(j.ca[0].is_zero());
    EXPECT_TRUE(j.cf[0].is_zero());
    EXPECT_EQ(j.ca[1], Decimal(22000));
    EXPECT_EQ(negyedev09(2009, 2, {rek(4, 7000, 0, 1)}).db[0][0], Decimal(1));
    for (auto [cfo, e] : {std::pair{1499, 1}, {1500, 2}, {-1500, -2}, {499, 0}}) {
        Negyedev09 m;
        m.ca[0] = Decimal(cfo);
        osszesit09(m);
        EXPECT_EQ(m.cfoe, Decimal(e)) << cfo;
    }
}

TEST(Import09, The0901OfQuarterOne) {
    Ugyfel u;
    u.nev = "Teszt Kft.";
    u.adoszam = "12345678-2-41";
    u.varos = "Pécs";
    u.lanynev = "Kiss Anna Mária";
    Negyedev09 n = negyedev09(2009, 1, {rek(2, 7000, 1499, 1400)});
    const std::string f = importfajl09(*kodok09(2009), 2009, n, u, *Date::from_ymd(2009, 4, 15)).szovegkent();
    const std::string fej = "$ny_azon=0901\r\n$sorok_száma=200\r\n$d_lapok_száma=0\r\n$info=Teszt Kft. - 0901\r\n"
                            "11312=12345678241\r\n11313=\r\n11315=Teszt Kft.\r\n12555=Kiss Anna\r\n12557=Mária\r\n"
                            "11316=\r\n12554=\r\n12544=\r\n12545=Pécs\r\n";
    EXPECT_EQ(f.substr(0, fej.size()), fej);
    EXPECT_EQ(f.find("12534="), std::string::npos);  // 0901 has no "N" line
    EXPECT_NE(f.find("11814=20090101\r\n11815=20090331\r\n12736=X\r\n11733=Pécs\r\n11734=20090415\r\n12745=2\r\n12747=1\n"
                     "12748=\n12749=7000\n12750=\n12761=\n12762=1499\n12763=\n12776=6\n12964=\n12963=\n12962=\n12961=\n12960=\n"
                     "12979=1\n"),
              std::string::npos);
    EXPECT_EQ(f.substr(f.size() - 8), "\n12988=\n");
    // 1101 writes the "N" line and no birth name.
    const std::string g = importfajl09(*kodok09(2011), 2011, n, u, Date()).szovegkent();
    EXPECT_NE(g.find("23334=Teszt Kft.\r\n12534=N\r\n23303="), std::string::npos);
    EXPECT_NE(g.find("13073=2\r\n13074=1\n13060="), std::string::npos);
    EXPECT_EQ(g.find("12776="), std::string::npos);
}

// 1001 writes the client's and the period's lines of 0901 and the mark, body and counts of 1101.
TEST(Import09, The1001TakesTheClientLinesOf0901AndTheBodyOf1101) {
    Ugyfel u;
    u.nev = "Teszt Kft.";
    u.varos = "Pécs";
    u.lanynev = "Kiss Anna Mária";
    const Negyedev09 n = negyedev09(2010, 2, {rek(5, 7000, 1499, 2000)});
    const std::string f = importfajl09(*kodok09(2010), 2010, n, u, *Date::from_ymd(2010, 7, 15)).szovegkent();
    EXPECT_EQ(f.rfind("$ny_azon=1001\r\n", 0), 0u);
    EXPECT_NE(f.find("11315=Teszt Kft.\r\n12555=Kiss Anna\r\n12557=Mária\r\n11316=\r\n12554=\r\n12534=N\r\n"
                     "12544=\r\n12545=Pécs\r\n"),
              std::string::npos);
    EXPECT_NE(f.find("11814=20100401\r\n11815=20100630\r\n12736=X\r\n11733=Pécs\r\n11734=20100715\r\n13073=2\r\n"
                     "13074=2\n13060=\n13061=7000\n13062=\n13064=\n13065=1499\n13066=\n13045=\n"),
              std::string::npos);
    EXPECT_NE(f.find("\n13050=\n13051=\n13052=1\n"), std::string::npos);  // May: one car above 1600 cm³
    EXPECT_EQ(f.find("12776="), std::string::npos);
    EXPECT_EQ(f.find("12745="), std::string::npos);
}

struct Dialogus : shell::FileDialog {
    std::optional<std::string> valasz;
    std::optional<std::string> save(std::string_view, std::string_view, std::string_view) override { return valasz; }
};

class Export09 : public Konyvek {};

TEST_F(Export09, WrittenThenToldThenTheListFileOnYes) {
    g.set_year(2010);
    Dialogus d;
    d.valasz = (dir / "ABCD.imp").string();
    p.answers = {true};
    (void)export_09(g, dir, negyedev09(2010, 1, {}), d, p, *Date::from_ymd(2010, 4, 1));
    ASSERT_GE(p.shown.size(), 2u);
    EXPECT_EQ(p.shown[0].text, kExportKesz);
    EXPECT_EQ(p.shown[1].title, kExportCim);
    std::ifstream l(dir / "ABCD.TXT", std::ios::binary);
    std::stringstream s;
    s << l.rdbuf();
    EXPECT_EQ(s.str(), (dir / "ABCD.imp").string());  // the full path, its case kept, no line end
    // A file that cannot be written is named and nothing is asked.
    p.shown.clear();
    d.valasz = (dir / "nincs" / "x.imp").string();
    EXPECT_FALSE(export_09(g, dir, negyedev09(2010, 1, {}), d, p, Date()).ok());
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_NE(p.shown[0].text.find("x.imp"), std::string::npos);
}

}  // namespace
}  // namespace vexo::benefits::cars::testing

namespace vexo::benefits::cars::testing {
namespace {

// The returns of 2009-2011 carry the client's header as 1201 does: a client another user deleted
// is named before the file name is asked, and nothing is written.
TEST_F(Export09, AClientTheTableNoLongerHoldsIsNamedAndNothingIsWritten) {
    g.set_year(2010);
    {
        auto c = must(table::Cursor::open((dir / "vallalk.dbf").string()));
        ASSERT_TRUE(must(c.locate([](const table::Record& r) { return table::trimmed_of(r, "azonosito") == "TESZ"; })));
        must(c.delete_record());
    }
    Dialogus d;
    d.valasz = (dir / "ABCD.imp").string();
    p.answers = {true};
    EXPECT_FALSE(export_09(g, dir, negyedev09(2010, 1, {}), d, p, *Date::from_ymd(2010, 4, 1)).ok());
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].text, "Az ügyfél (TESZ) nem található az ügyfelek között.");
    EXPECT_FALSE(fs::exists(dir / "ABCD.imp"));
}

}  // namespace
}  // namespace vexo::benefits::cars::testing
