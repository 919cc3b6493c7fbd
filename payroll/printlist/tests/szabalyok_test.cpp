// The rules without tables: the pay values handed to the certificates and the statistical
// return's checks.
#include <gtest/gtest.h>

#include "payroll/printlist/szabalyok.h"
#include "platform/years/evtabla.h"

using namespace vexo;
using namespace vexo::payroll::printlist;

namespace {

Date Y(int y, int m, int d) { return *Date::from_ymd(y, m, d); }

TEST(PayValues, ExitDayDecidesTheMonths) {
    // Months 1 to 5: gross 1000 * month, supplementary pay 10 * month, tax 100 * month.
    std::vector<HaviBer> h;
    for (int ho = 5; ho >= 1; --ho) h.push_back({ho, Decimal(1000 * ho), Decimal(10 * ho), Decimal(100 * ho)});
    struct Case {
        Date kilep;
        const char* kev;
        long long thber, thszja, utber;
    } cases[] = {
        {Y(2014, 5, 31), "2014", 0, 0, 4950},       // the last day of the month: step 1 only
        {Y(2014, 5, 20), "2014", 4950, 500, 3960},  // partial month 5, full month 4
        {Y(2014, 1, 15), "2014", 990, 100, 0},      // January: no full month before
        {{}, "2014", 0, 0, 4950},                   // still employed
        {Y(2013, 5, 20), "2014", 0, 0, 4950},       // left in another year
        {Y(2014, 7, 10), "2014", 0, 0, 4950},       // no record of the exit month nor of the one before
        {Y(2014, 6, 10), "2014", 0, 0, 4950},       // no record of month 6: month 5 before it
    };
    for (const auto& c : cases) {
        BerErtekek e = ber_ertekek(h, c.kilep, years::evszam(c.kev));
        EXPECT_EQ(e.thber, Decimal(c.thber)) << c.kilep.to_string();
        EXPECT_EQ(e.thszja, Decimal(c.thszja)) << c.kilep.to_string();
        EXPECT_EQ(e.utber, Decimal(c.utber)) << c.kilep.to_string();
    }
    EXPECT_EQ(ber_ertekek({}, Y(2014, 5, 20), 2014).utber, Decimal(0)) << "no payroll record";
    // February of a leap year ends on the 29th.
    std::vector<HaviBer> feb = {{1, Decimal(100), {}, {}}, {2, Decimal(200), {}, {}}};
    EXPECT_EQ(ber_ertekek(feb, Y(2012, 2, 29), 2012).thber, Decimal(0));
    EXPECT_EQ(ber_ertekek(feb, Y(2012, 2, 28), 2012).thber, Decimal(200));
}

TEST(Ksh1405, ChecksInTheirOrder) {
    struct Case {
        Ksh1405Adatok a;
        const char* uzenet;  // "" the form opens
    } cases[] = {
        {{2019, "20", {}, {}, true}, "Ez a nyomtatvány csak a 2020-as évben használható!"},
        {{2021, "60", {}, {}, false}, "Ez a nyomtatvány csak a 2020-as évben használható!"},
        {{2020, "60", Y(2020, 11, 1), {}, false}, "Egyszerűsített foglalkoztatottakról nem kell adatot szolgáltatni!"},
        {{2020, "20", Y(2020, 10, 7), Y(2020, 1, 1), false},
         "2020. október 6. után belépettekről nem kell adatot szolgáltatni!"},
        {{2020, "20", Y(2020, 10, 6), Y(2020, 10, 26), false},
         "2020. október 27. előtt kilépettekről nem kell adatot szolgáltatni!"},
        {{2020, "20", Y(2020, 10, 6), Y(2020, 10, 27), false},
         "A kiválasztott munkavállalónak nincs októberi számfejtése, így nem kell adatot szolgáltatni!"},
        {{2020, "20", {}, {}, true}, ""},
        {{2020, "20", Y(2020, 10, 6), Y(2020, 10, 27), true}, ""},
    };
    for (const auto& c : cases) {
        auto m = ksh1405_akadaly(c.a);
        EXPECT_EQ(m.value_or(""), c.uzenet) << c.a.ev << " " << c.a.alkmin;
    }
}

}  // namespace
