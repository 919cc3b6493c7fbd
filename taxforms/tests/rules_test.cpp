// The certificates' rules that need no table, and the choice of the form by year: tables of cases.
#include <gtest/gtest.h>

#include "fixture.h"
#include "taxforms/szabalyok.h"
#include "taxforms/valasztas.h"
#include "platform/years/evtabla.h"

using namespace vexo;
using namespace vexo::taxforms;
using namespace vexo::taxforms::test;

// Checks rules whose results depend only on their arguments: allowance lines, the averaging
// window, a month's insured share, the deduction sentence and small lookups, then the choice of
// form by procedure, year and exit date. Most tests walk a local array of cases, each holding
// inputs beside the expected result, and compare the outcome as text, dates or decimals. The cases
// share no state, so their order does not matter. Expected texts are matched exactly, down to
// accents and separators.
TEST(Rules, TheAllowanceLinesTakeOneTypeEachAndTheThirdTheRest) {
    // Flattens the three output lines to type/base/amount, so one comparison covers them all; a
    // line left unfilled reads "/0/0".
    auto run = [](std::vector<Kedvezmeny> months) {
        KedvezmenySor s[3];
        kedvezmenysorok(months, s);
        std::vector<std::string> out;
        for (auto& l : s) out.push_back(l.tipus + "/" + l.alap.to_string() + "/" + l.osszeg.to_string());
        return out;
    };
    // Both the type "00" and an empty type mean no allowance, so their non-zero amounts must not
    // reach a line.
    EXPECT_EQ(run({{"00", "", D("100"), D("10")}, {"", "", D("5"), D("1")}}),
              (std::vector<std::string>{"/0/0", "/0/0", "/0/0"}))
        << "no allowance: the lines stay empty";
    // Months of the same type are added together even when another type stands between them: 100 +
    // 300 = 400 and 27 + 81 = 108.
    EXPECT_EQ(run({{"06", "Szakképzett", D("100"), D("27")}, {"09", "Tartós", D("200"), D("54")},
                   {"06", "Szakképzett", D("300"), D("81")}}),
              (std::vector<std::string>{"06-Szakképzett/400/108", "09-Tartós/200/54", "/0/0"}));
    // With four types for three lines nothing is dropped: the last line adds 3 + 4 = 7, but its
    // label names only the last type.
    EXPECT_EQ(run({{"01", "A", D("1"), D("1")}, {"02", "B", D("2"), D("2")}, {"03", "C", D("3"), D("3")},
                   {"04", "D", D("4"), D("4")}}),
              (std::vector<std::string>{"01-A/1/1", "02-B/2/2", "04-D/7/7", }))
        << "the third line sums C and D and shows D";
}

// The exit's own quarter never counts, however late in it the exit falls. An exit on 2014-05-15
// lies in the quarter starting 2014-04-01, so the window ends the day before and starts a year
// earlier, on 2013-04-01. The 30 September and 1 October cases show one day moving the whole
// window by a quarter.
TEST(Rules, TheWindowIsTheFourFullQuartersBeforeTheExitsQuarter) {
    struct Case {
        Date exit, start, end;
    } cases[] = {
        {Y(2014, 5, 15), Y(2013, 4, 1), Y(2014, 3, 31)},
        {Y(2014, 2, 10), Y(2013, 1, 1), Y(2013, 12, 31)},
        {Y(2016, 2, 29), Y(2015, 1, 1), Y(2015, 12, 31)},
        {Y(2014, 10, 1), Y(2013, 10, 1), Y(2014, 9, 30)},
        {Y(2014, 9, 30), Y(2013, 7, 1), Y(2014, 6, 30)},
    };
    for (const auto& c : cases) {
        Ablak a = negyedev_ablak(c.exit);
        EXPECT_EQ(a.kezdet, c.start) << c.exit.to_string();
        EXPECT_EQ(a.veg, c.end) << c.exit.to_string();
    }
}

// The divisor is the calendar length of the month, not the length of the string: 15 days in April
// give 15 / 30 = 0.50, though the string has 31 places, and 28 days fill February 2015 but 29 are
// needed in 2016. Code K does not count while B does, so 15 K and 16 B give 16 / 31 = 0.52. An
// empty string gives zero.
TEST(Rules, AMonthsShareCountsTheInsuredDaysOfItsLength) {
    // Pads with blanks to len; n must not exceed len, because a negative difference cast to size_t
    // becomes a huge length.
    auto days = [](int n, char c, int len = 31) { return std::string(size_t(n), c) + std::string(size_t(len - n), ' '); };
    struct Case {
        std::string jelenlet;
        int ho, ev;
        const char* share;
    } cases[] = {
        {days(10, 'X'), 1, 2014, "0.32"},
        {days(15, 'M'), 4, 2014, "0.50"},
        {days(31, 'X'), 1, 2014, "1.00"},
        {days(29, 'S'), 2, 2016, "1.00"},
        {days(28, 'S'), 2, 2015, "1.00"},
        {days(31, 'K'), 3, 2014, "0.00"},
        {std::string(15, 'K') + std::string(16, 'B'), 3, 2014, "0.52"},
        {"", 5, 2014, "0.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(honap_resze(c.jelenlet, c.ho, c.ev).to_string(2), c.share) << c.jelenlet;
}

// A zero part vanishes together with its joining word, and four zeros select a separate sentence.
// Percentages are rounded to whole numbers, halves upwards: 12.50 shows as 13 and 33.49 as 33. The
// parts keep the argument order, amount before percentage in each pair.
TEST(Rules, TheDeductionSentenceJoinsOnlyThePartsThatAreThere) {
    struct Case {
        const char *levo1, *levsz1, *levo2, *levsz2, *sentence;
    } cases[] = {
        {"0", "0", "0", "0", "A munkavállaló nettó bérét nem terheli levonás/letiltás."},
        {"500", "0", "0", "0", "A munkavállaló nettó bérét 500 Ft összegű levonás terheli."},
        {"0", "0", "500", "0", "A munkavállaló nettó bérét 500 Ft összegű levonás terheli."},
        {"0", "12.50", "0", "0", "A munkavállaló nettó bérét 13%-os levonás terheli."},
        {"500", "10", "2000", "33.49",
         "A munkavállaló nettó bérét 500 Ft összegű és 10%-os és 2000 Ft összegű és 33%-os levonás terheli."},
    };
    for (const auto& c : cases) EXPECT_EQ(levonas_mondat(D(c.levo1), D(c.levsz1), D(c.levo2), D(c.levsz2)), c.sentence);
}

TEST(Rules, RegistrationSheetAndCertificateChoices) {
    // 36 hours already count as full time and 35 do not; zero hours give an empty text instead of
    // part time.
    EXPECT_EQ(munkaido_hossz(D("36")), "teljes munkaidő");
    EXPECT_EQ(munkaido_hossz(D("40")), "teljes munkaidő");
    EXPECT_EQ(munkaido_hossz(D("35")), "részmunkaidő");
    EXPECT_EQ(munkaido_hossz(D("20")), "részmunkaidő");
    EXPECT_EQ(munkaido_hossz(D("0")), "");
    EXPECT_EQ(iskola_nev("7"), "középiskolát meghaladó szakképzettség");
    EXPECT_EQ(iskola_nev("0"), "általános iskola 0-7. osztály");
    // A code without a school name, or no code, yields an empty text, not an error.
    EXPECT_EQ(iskola_nev("A"), "");
    EXPECT_EQ(iskola_nev(""), "");
    EXPECT_EQ(vege_urit().size(), 15u);
    // The layout changes between 30 June and 1 July 2020, and an empty date takes the newer one.
    EXPECT_EQ(munigve_elrendezes(Y(2020, 6, 30)), "munigve");
    EXPECT_EQ(munigve_elrendezes(Y(2020, 7, 1)), "munigve_ujtbj");
    EXPECT_EQ(munigve_elrendezes(Date()), "munigve_ujtbj");
    EXPECT_EQ(tartozas_mezok().size(), 30u);
    // The third amount is subtracted, and the result stops at zero: 350 - 50 = 300, but 350 - 400
    // gives 0, not -50.
    EXPECT_EQ(rendszeres_jovedelem(D("350"), D("0"), D("50")), D("300"));
    EXPECT_EQ(rendszeres_jovedelem(D("350"), D("0"), D("400")), D("0"));
    // Parts are trimmed before joining, otherwise a blank would stand before the comma after the
    // town; the lines are separated by a bare carriage return.
    EXPECT_EQ(penztar_sorok(" Alap ", "1111", "Budapest ", "Fő u. 1.", "1-2"), "Alap\r1111 Budapest, Fő u. 1.\r1-2");
    // Both numbers are padded to two digits.
    EXPECT_EQ(mezonev(5, 7), "f0507");
}

// Years beyond a form's range either fall back to the nearest form, as tbigazol does for 2002 and
// 2021, or are refused with an empty form name, as m30 does for 2019 and 2021. The exit date can
// override the year: for 2010, an exit on 10 January still takes the 2009 form, one on 11 January
// the 2010 form.
TEST(Choice, ThePrintListsProceduresOpenTheFormOfTheYear) {
    struct Case {
        const char* eljaras;
        const char* kev;
        Date exit;
        const char* form;
    } cases[] = {
        {"tbigazol", "2016", {}, "2014tbig"},       {"tbigazol", "2015", {}, "2014tbig"},
        {"tbigazol", "2014", {}, "2014tbig"},       {"tbigazol", "2013", {}, "2013tbig"},
        {"tbigazol", "2012", {}, "2012tbig"},       {"tbigazol", "2011", Y(2011, 1, 5), "2010tbig"},
        {"tbigazol", "2010", Y(2010, 1, 10), "2009tbig"}, {"tbigazol", "2010", Y(2010, 1, 11), "2010tbig"},
        {"tbigazol", "2010", {}, "2010tbig"},       {"tbigazol", "2009", {}, "2009tbig"},
        {"tbigazol", "2008", {}, "2008tbig"},       {"tbigazol", "2007", {}, "2007tbig"},
        {"tbigazol", "2006", {}, "2005tbig"},       {"tbigazol", "2002", {}, "2005tbig"},
        {"tbigazol", "2017", {}, "2017tbig"},       {"tbigazol", "2019", {}, "2019tbig"},
        {"tbigazol", "2020", {}, "2020tbig"},       {"tbigazol", "2021", {}, "2020tbig"},
        {"igazolap", "2019", {}, "2010igaz"},       {"igazolap", "2010", {}, "2010igaz"},
        {"igazolap", "2009", {}, "2005igaz"},       {"igazolap", "2020", {}, "2020igaz"},
        {"igazolap", "2021", {}, "2020igaz"},
        {"adatlap", "2021", {}, "adatlap20"},       {"adatlap", "2015", {}, "adatlap15"},
        {"adatlap", "2014", {}, "adatlap14"},       {"adatlap", "2012", {}, "adatlap12"},
        {"adatlap", "2011", {}, "adatlap10"},       {"adatlap", "2010", {}, "adatlap10"},
        {"adatlap", "2009", {}, "adatlap06"},       {"m30", "2020", {}, "m30_2004"},
        {"m30", "2021", {}, ""},                    {"m30", "2019", {}, ""},
        {"egyszmsz", "2014", {}, "egysz_munkasz"},  {"k10t1042e", "2022", {}, "10t1042e"},
        {"ekhoigazol", "2019", {}, "ekhoigaz"},     {"ksh1405", "2020", {}, "ksh1405"},
        {"k2158", "2021", {}, ""},                  {"k2158", "2014", {}, ""},
        {"oepb", "2012", {}, "oepb2"},              {"oepb", "2011", {}, "oepb1"},
        {"kulonadoig", "2009", {}, "kulonadoig"},   {"kulonadoig", "2010", {}, ""},
        {"munkaltig", "2020", {}, "2005mnig"},      {"birosagi", "2001", {}, "2005birv"},
    };
    for (const auto& c : cases) {
        Valasztas v = nyomtatvany(c.eljaras, years::evszam(c.kev), c.exit);
        EXPECT_EQ(v.urlap, c.form) << c.eljaras << " " << c.kev << " " << c.exit.to_string();
        // Exactly one of form and message is filled, so a caller can tell a refusal by either.
        EXPECT_EQ(v.uzenet.empty(), !v.urlap.empty());
    }
    EXPECT_EQ(nyomtatvany("kulonadoig", 2010).uzenet, "2009-es évig lehet csak igazolást készíteni a különadóról!");
    // A refused choice still carries its title, so the message can be shown under it.
    EXPECT_EQ(nyomtatvany("kulonadoig", 2010).cim, "Különadó");
    // An unknown procedure name is answered with a message like any other refusal.
    EXPECT_EQ(nyomtatvany("nincsilyen", 2017).uzenet, "Ez a funkció ebben a változatban nem érhető el.");
    EXPECT_EQ(nyomtatvany("k2158", 2021).uzenet, "A 2158-es nyomtatvány csak a 2021-es konyvelési évből érhető el!");
    EXPECT_EQ(nyomtatvany("k2158", 2021).cim, "2158");
    EXPECT_EQ(nyomtatvany("m30", 2021).uzenet, "Csak a 2020-as évről lehet M30-at készíteni!");
    EXPECT_TRUE(nyomtatvany("tbigazol", 2014).osszesit);
    EXPECT_FALSE(nyomtatvany("tbigazol", 2016).csoport) << "before 2017 the certificate is for the chosen employee";
    EXPECT_TRUE(nyomtatvany("tbigazol", 2017).csoport);
    // The two years lead to different adatlap forms, yet the flags must be the same for both.
    for (const char* kev : {"2009", "2015"}) {
        Valasztas a = nyomtatvany("adatlap", years::evszam(kev));
        EXPECT_TRUE(a.osszesit && a.honapok && a.utana) << "adatlap: months 1 to 12 first, every month after";
    }
    EXPECT_TRUE(nyomtatvany("m30", 2020).honapok);
    EXPECT_FALSE(nyomtatvany("tbigazol", 2020).honapok);
    EXPECT_FALSE(nyomtatvany("igazolap", 2014).osszesit) << "igazolap does not rebuild the summary";
}
