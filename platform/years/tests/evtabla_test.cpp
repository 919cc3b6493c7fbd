// The year table's look-ups and the rules its rows keep among themselves.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/years/evtabla.h"

using namespace vexo::years;

namespace {

TEST(YearTable, LookUpByYearAndByText) {
    struct Case {
        const char* kev;
        int ev;  // 0: no row
    } cases[] = {{"2011", 2011}, {" 2011 ", 2011}, {"1990", 1990}, {"2022", 2022}, {"1989", 0}, {"2023", 0},
                 {"", 0},        {"20a1", 0},      {"211", 0},     {"20111", 0},  {"-201", 0}};
    for (const Case& c : cases) {
        const Ev* e = ev(std::string_view(c.kev));
        EXPECT_EQ(e ? e->ev : 0, c.ev) << '"' << c.kev << '"';
    }
    EXPECT_EQ(ev(1989), nullptr);
    EXPECT_EQ(ev(utolso_ev() + 1), nullptr);
    ASSERT_NE(ev(2006), nullptr);
    EXPECT_EQ(ev(2006)->ev, 2006);
}

TEST(YearTable, AYearOutsideTheTableTakesTheNearestRow) {
    EXPECT_EQ(legkozelebbi("1950").ev, tabla().front().ev);
    EXPECT_EQ(legkozelebbi("").ev, tabla().front().ev);
    EXPECT_EQ(legkozelebbi("nem év").ev, tabla().front().ev);
    EXPECT_EQ(legkozelebbi("2031").ev, utolso_ev());
    EXPECT_EQ(legkozelebbi(2012).ev, 2012);
    EXPECT_EQ(legkozelebbi("2012").ev, 2012);
}

// The suspension codes' table of every year from 1990 to 2030, as the register of suspended
// periods opens it: "kieso09" before 2015, "kieso15" from 2015 (the years after the table too).
TEST(YearTable, TheSuspensionCodesOfEveryYear) {
    for (int y = 1990; y <= 2030; ++y)
        EXPECT_EQ(legkozelebbi(std::to_string(y)).kiesokodok, y < 2015 ? "kieso09" : "kieso15") << y;
}

TEST(YearTable, RowsAgreeWithOneAnother) {
    std::map<std::string, std::set<Generacio>> berb_generaciok;
    for (const Ev& e : tabla()) {
        // A year with payroll takes the rules of a year of the same generation that has its own.
        if (e.generacio == Generacio::Nincs) {
            EXPECT_EQ(e.berev, 0) << e.ev;
            continue;
        }
        const Ev* sajat = ev(e.berev);
        ASSERT_NE(sajat, nullptr) << e.ev;
        EXPECT_EQ(sajat->berev, sajat->ev) << e.ev;
        EXPECT_EQ(sajat->generacio, e.generacio) << e.ev;
        EXPECT_FALSE(e.berb.empty()) << e.ev;
        berb_generaciok[std::string(e.berb)].insert(e.generacio);
        // A declaration member comes with a year that has a declaration list or is 2008's.
        if (!e.bevallas.empty()) {
            EXPECT_TRUE(!e.lista.empty() || e.ev == 2008) << e.ev;
        }
    }
    // A month form serves one generation.
    for (const auto& [berb, g] : berb_generaciok) EXPECT_EQ(g.size(), 1u) << berb;
}

TEST(YearTable, TheMenuGatesOfAYear) {
    EXPECT_TRUE(legkozelebbi("2012").enged(Reprezentacio));
    EXPECT_FALSE(legkozelebbi("2011").enged(Reprezentacio));
    EXPECT_TRUE(legkozelebbi("2005").menu_urlapja("a2005m"));
    EXPECT_FALSE(legkozelebbi("2004").menu_urlapja("a2005m"));
    EXPECT_FALSE(legkozelebbi("2007").menu_urlapja(""));
    // Beyond the last row the gates of the last hold (the bookkeeping pads go on).
    EXPECT_TRUE(legkozelebbi("2030").enged(Kata40));
}

TEST(YearTable, TheFormsNotInThisVersionAreListedOnce) {
    std::set<std::string> latott;
    for (const NemElerheto& n : nem_elerheto()) {
        EXPECT_TRUE(latott.insert(std::string(n.urlap)).second) << n.urlap;
        EXPECT_FALSE(n.mi.empty()) << n.urlap;
        EXPECT_TRUE(nem_elerheto(n.urlap));
    }
    EXPECT_FALSE(nem_elerheto("berb2014"));
    EXPECT_FALSE(nem_elerheto(""));
}

}  // namespace
