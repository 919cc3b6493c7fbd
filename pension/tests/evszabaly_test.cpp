// The pension returns' rules by year, each at the years it changes, and the returns' variants
// chosen by the forms the year table names.

#include <gtest/gtest.h>

#include "pension/bevallas.h"
#include "pension/evszabaly.h"
#include "pension/tagdij0300.h"

using namespace vexo;
using namespace vexo::pension;

namespace {

TEST(PensionYearRules, EachRuleAtTheYearsItChanges) {
    EXPECT_FALSE(teaor08(2007));
    EXPECT_TRUE(teaor08(2008));
    EXPECT_TRUE(nyenyi_nyugdijbiztositas(2005));
    EXPECT_FALSE(nyenyi_nyugdijbiztositas(2006));
    EXPECT_STREQ(nyenyi_zaro(2005), "18");
    EXPECT_STREQ(nyenyi_zaro(2006), "90");
    const std::pair<const char*, const char*> minimalber[] = {{"2004", "berbea06"}, {"2006", "berbea06"},
                                                              {"2007", "berbea07"}, {"2008", "berbea08"},
                                                              {"2009", "berbea09"}, {"2014", "berbea09"}};
    for (const auto& [kev, tabla] : minimalber) EXPECT_EQ(minimalber_tabla(years::evszam(kev)), tabla) << kev;
    EXPECT_FALSE(penztar_regiszterbol(2008));
    EXPECT_TRUE(penztar_regiszterbol(2009));
    EXPECT_FALSE(tagdij_lapok_2005(2004));
    EXPECT_TRUE(tagdij_lapok_2005(2005));
}

TEST(PensionYearRules, TheReturnsVariantIsTheOneTheYearsRowNames) {
    for (const char* kev : {"1998", "2004", "2005"}) {
        EXPECT_EQ(&valtozat_of(years::evszam(kev)), &mnypbev()) << kev;
        EXPECT_EQ(&valtozat0300_of(years::evszam(kev)), &v20050300()) << kev;
    }
    for (const char* kev : {"2006", "2007", "2030"}) {
        EXPECT_EQ(&valtozat_of(years::evszam(kev)), &mnypbev06()) << kev;
        EXPECT_EQ(&valtozat0300_of(years::evszam(kev)), &v20060300()) << kev;
    }
}

}  // namespace
