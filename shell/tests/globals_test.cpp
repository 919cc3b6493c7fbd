#include "shell/globals.h"

#include <gtest/gtest.h>

using vexo::Value;
using vexo::shell::Globals;

TEST(Globals, StartValuesAndLookupByName) {
    Globals g;
    EXPECT_EQ(g.lookup("aktazon"), Value(false));  // no client chosen yet in this process
    EXPECT_EQ(g.lookup("HCSIKNYOMTAT"), Value(true));
    EXPECT_EQ(g.lookup("ny3"), Value(false));
    EXPECT_EQ(g.lookup("ali1"), Value(true));
    EXPECT_EQ(g.lookup("peldanyszam"), Value(vexo::Decimal(1)));
    EXPECT_EQ(g.lookup("hazon"), Value(vexo::Decimal(1)));
    EXPECT_FALSE(g.lookup("nincsilyen"));
    g.bx[1] = true;
    g.idoszak = "2014.01.01 - 2014.03.31";
    EXPECT_EQ(g.lookup("b2x"), Value(true));
    EXPECT_EQ(g.lookup("Idoszak"), Value("2014.01.01 - 2014.03.31"));
    for (auto& n : Globals::names()) EXPECT_TRUE(g.lookup(n)) << n;
}

TEST(Globals, CompanyYearPaths) {
    Globals g;
    g.set_company_year("AB  ", 2014);
    EXPECT_EQ(g.ktar, "AB2014");
    EXPECT_EQ(g.hova, "AB2014/vexo.dbf");
    EXPECT_EQ(g.hovape, "AB2014/pb.dbf");
    EXPECT_EQ(g.hovatex, "AB2014/teertek.cdx");
    EXPECT_EQ(g.current_client("XY"), "XY");
    g.aktazon = "AB";
    EXPECT_EQ(g.current_client("XY"), "AB");
}
