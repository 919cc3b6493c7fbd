/*
 * Checks the files that `kiva` and `szakkepzes` build in memory, with no dialogs or data folder
 * involved. `sor` makes the summary rows and `ceg` the client; the returns turn them into an
 * `ImpFajl`, which the tests read either whole or cut into lines by `sorai` and `sajat`. Line
 * order counts, as the expected lists are compared element by element. Amounts go in as forints
 * and are expected in thousands.
 */
#include "payroll/returns/bevallas.h"
#include "platform/years/evtabla.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>

namespace vexo::payroll::returns {
namespace {

using lists::Sor;

// A shown summary row: its name and the amounts of months 1.. in order.
Sor sor(const char* nev, std::initializer_list<long long> honapok) {
    Sor s;
    s.megnev = std::string(nev) + "   ";  // the work table pads its names
    size_t i = 0;
    for (long long n : honapok) s.h[i++] = Decimal(n);
    // Months not given keep their default, so the total is right for a short list as well; the
    // list must not be longer than `h`.
    for (const Decimal& d : s.h) s.osszeg += d;
    return s;
}

// The "&" comes out in two ways: `$info` has "és" for it, the name field keeps it. The tax number
// and the telephone lose their separators, 12345678-2-11 to 12345678211 and 06-30/123-4567 to
// 06301234567. The address parts not set here must still give lines, with empty values.
Ugyfel ceg() {
    Ugyfel u;
    u.nev = "Kovács & Társa Kft.";
    u.adoszam = "12345678-2-11";
    u.adoazon = "";
    u.telefon = "06-30/123-4567";
    u.kapcsolat = "Kovács Ödön";
    u.irsz = "1234";
    u.varos = "Budapest";
    u.cim_ktnev = "Fő";
    u.ktjelleg = "utca";
    u.cim_hsz = "12";
    u.cim_em = "3";
    u.cim_ajto = "7";
    return u;
}

// Splits at CR LF pairs only, skipping the LF with the extra `++i`. A lone LF would stay inside
// its line and show up in the comparison, and text after the last pair fails the check below.
std::vector<std::string> sorai(const shell::ImpFajl& f) {
    std::vector<std::string> r;
    std::string t = f.szovegkent(), l;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t.compare(i, 2, "\r\n") == 0) {
            r.push_back(l);
            l.clear();
            ++i;
        } else {
            l += t[i];
        }
    }
    EXPECT_TRUE(l.empty()) << "every line ends in CR LF";
    return r;
}

// The lines after the header and the four client lines.
std::vector<std::string> sajat(const shell::ImpFajl& f) {
    auto s = sorai(f);
    return std::vector<std::string>(s.begin() + std::min<size_t>(8, s.size()), s.end());
}

TEST(Ezer, HalvesAwayFromZero) {
    // The negative values tell the rule apart from rounding half up, which would make -1500 into
    // -1 where -2 is expected. 499 gives 0, and 123456789 rounds up to 123457.
    for (auto [n, v] : {std::pair{1499LL, 1LL}, {1500, 2}, {-1500, -2}, {-1499, -1}, {499, 0}, {0, 0}, {123456789, 123457}})
        EXPECT_EQ(ezer(Decimal(n)), Decimal(v)) << n;
}

TEST(Kiva19, WholeFileForAQuarterInTheWindowsCodePage) {
    // Allowances 1500 + 1499 in the quarter give 3 thousand; the base is the reduced base and
    // the allowances, 603 499 forints, 603 thousand.
    std::vector<Sor> s = {sor(kKivaKedvezmeny, {1500, 1499, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2000}),
                          sor(kKivaCsokkentett, {100000, 200000, 300500})};
    // The sum is rounded once, at the end: the reduced base alone, 600500, would round to 601 and
    // with the 3 of the allowances give 604. December's 2000 belongs to another quarter and must
    // not count.
    auto f = kiva({2019, 1}, ceg(), s);
    ASSERT_TRUE(f.ok());
    const std::string cim = "1234\r\n%=Budapest\r\n%=Fő\r\n%=utca\r\n%=12\r\n%=\r\n%=\r\n%=3\r\n%=7\r\n";
    // Numbers the nine address values upwards from `elso`, since the file holds the address twice:
    // 28754 to 28762 and 28765 to 28773. `getline` leaves the CR, which `pop_back` removes; the
    // first value has no "%=" before it and is taken as it is.
    auto blokk = [&](int elso) {
        std::string r;
        int k = elso;
        std::istringstream in(cim);
        std::string l;
        while (std::getline(in, l)) {
            l.pop_back();
            const size_t p = l.find('%');
            r += std::to_string(k++) + "=" + (p == std::string::npos ? l : l.substr(p + 2)) + "\r\n";
        }
        return r;
    };
    const std::string varas = "$ny_azon=19KIVA\r\n$sorok_száma=100\r\n$d_lapok_száma=0\r\n"
                              "$info=Kovács és Társa Kft. - 19KIVA - 1. negyedév\r\n"
                              "28741=12345678211\r\n28751=Kovács & Társa Kft.\r\n28775=06301234567\r\n28774=Kovács Ödön\r\n" +
                              blokk(28754) + blokk(28765) +
                              "28776=20190101\r\n28777=20190331\r\n29072=X\r\n29087=603\r\n29145=3\r\n";
    EXPECT_EQ(f->szovegkent(), varas);
    auto b = f->bajtok();
    ASSERT_TRUE(b.ok());
    EXPECT_NE(b->find("28755=Budapest\r\n28756=F\xF5\r\n"), std::string::npos) << "ő is 0xF5 in Windows-1250";
    EXPECT_NE(b->find("$sorok_sz\xE1ma=100"), std::string::npos);
}

struct Eset {
    const char* mi;
    KivaAdatok a;
    std::vector<Sor> sorok;
    std::vector<std::string> varas;  // the lines after the client lines (19KIVA: after the addresses)
    int koronakti2 = 0;
    std::string koronaktip;
};

class Kiva : public ::testing::TestWithParam<Eset> {};

TEST_P(Kiva, Lines) {
    const Eset& e = GetParam();
    Ugyfel u = ceg();
    u.koronakti2 = e.koronakti2;
    u.koronaktip = e.koronaktip;
    auto f = kiva(e.a, u, e.sorok);
    ASSERT_TRUE(f.ok());
    auto l = sajat(*f);
    // The 2019 file has the address here in two blocks of nine lines. The whole-file test above
    // compares them, so the cases leave them out.
    if (e.a.ev == 2019) l.erase(l.begin(), l.begin() + 18);
    EXPECT_EQ(l, e.varas) << e.mi;
    const std::string kod = std::to_string(e.a.ev % 100) + "KIVA";
    EXPECT_EQ(sorai(*f)[0], "$ny_azon=" + kod);
    EXPECT_EQ(sorai(*f)[3], "$info=Kovács és Társa Kft. - " + kod + " - " + std::to_string(e.a.idoszak) + ". negyedév");
}

// The yearly figures follow from these two rows: 54000 in allowances gives 54, and with the
// reduced base of 600000 the base is 654. July to September hold zeros, which the third-quarter
// cases use for their empty values.
const Sor kA = sor(kKivaKedvezmeny, {1000, 2000, 3000, 4000, 5000, 6000, 0, 0, 0, 10000, 11000, 12000});
const Sor kR = sor(kKivaCsokkentett, {100000, 200000, 300000, 0, 0, 0, 0, 0, 0, 0, 0, 0});

// The cases pin down what a missing reduced base means, which changes by year and period: 2020
// leaves the monthly base empty, 2021 takes January's allowance of 1000 alone and writes 1, and
// 2022 does so in a quarter but leaves the yearly base empty. The pandemic base adds its
// allowances as well: in 2020 November's 5000 and 2000 give 7, and the year's 5000, 7000 and 2000
// give 14. Without the reduced pandemic row the year's base stays empty although the allowances
// are 2000.
INSTANTIATE_TEST_SUITE_P(
    Evek, Kiva,
    ::testing::Values(
        Eset{"2019, the year: the yearly codes and the year's figures",
             {2019, 5},
             {kA, kR},
             {"28776=20190101", "28777=20191231", "29073=X", "29493=654", "29494=54"}},
        Eset{"2019, the year without the reduced base: an empty base",
             {2019, 5},
             {kA},
             {"28776=20190101", "28777=20191231", "29073=X", "29493=", "29494=54"}},
        Eset{"2020, first quarter with the first relief: its kind's letter and its zeros, then month by month",
             {2020, 1, true, false},
             {kA, kR},
             {"29072=N", "29759=b", "29753=0", "29754=0", "28776=20200101", "28777=20200331", "29072=N", "29720=101",
              "29712=202", "29704=303", "29722=1", "29714=2", "29706=3"},
             0,
             "2 - Második kedvezménytípus"},
        Eset{"2020, first quarter: a relief kind without a number at its start writes no letter",
             {2020, 1},
             {kA, kR},
             {"29072=N", "28776=20200101", "28777=20200331", "29072=N", "29720=101", "29712=202", "29704=303",
              "29722=1", "29714=2", "29706=3"},
             0,
             "Egyéb kedvezmény"},
        Eset{"2020, second quarter: six zeros; without the reduced base every month's base is empty",
             {2020, 2, true, false},
             {kA},
             {"29072=N", "29753=0", "29754=0", "29755=0", "29756=0", "29757=0", "29758=0", "28776=20200401",
              "28777=20200630", "29072=N", "29720=", "29712=", "29704=", "29722=4", "29714=5", "29706=6"}},
        Eset{"2020, fourth quarter with the second relief: November and December as plain numbers",
             {2020, 4, false, true},
             {kA, kR, sor(kKorona20Kedvezmeny, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2000, 0}),
              sor(kKorona20Csokkentett, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5000, 7000})},
             {"29072=N", "29762=X", "29763=3", "29755=2", "29753=0", "29756=7", "29754=7", "28776=20201001",
              "28777=20201231", "29072=N", "29720=10", "29712=11", "29704=12", "29722=10", "29714=11", "29706=12"},
             3},
        Eset{"2020, the year: the pandemic base and allowances",
             {2020, 5, false, true},
             {kA, kR, sor(kKorona20Kedvezmeny, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2000, 0}),
              sor(kKorona20Csokkentett, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5000, 7000})},
             {"29072=N", "28776=20200101", "28777=20201231", "29072=E", "29493=654", "29494=54", "29746=14",
              "29747=2"}},
        Eset{"2020, the year without the pandemic reduced base: 29746 counts 0",
             {2020, 5},
             {kA, kR, sor(kKorona20Kedvezmeny, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2000, 0})},
             {"29072=N", "28776=20200101", "28777=20201231", "29072=E", "29493=654", "29494=54", "29746=",
              "29747=2"}},
        Eset{"2021, first quarter with the second relief; without the reduced base the base is the allowances",
             {2021, 1, false, true},
             {kA, sor(kKorona21Alap, {1000, 0, 3000}), sor(kKorona21Kedvezmeny, {0, 2000, 0})},
             {"29072=N", "29995=X", "29996=4", "29758=1", "29756=0", "29754=3", "29757=0", "29755=2", "29753=0",
              "28776=20210101", "28777=20210331", "29072=N", "29720=1", "29712=2", "29704=3", "29722=1", "29714=2",
              "29706=3"},
             4},
        Eset{"2021, second quarter: April and May, June writes nothing",
             {2021, 2, false, true},
             {kA, kR, sor(kKorona21Alap, {0, 0, 0, 1000, 2000, 3000}), sor(kKorona21Kedvezmeny, {0, 0, 0, 4000, 5000, 6000})},
             {"29072=N", "29758=1", "29756=2", "29757=4", "29755=5", "28776=20210401", "28777=20210630", "29072=N",
              "29720=4", "29712=5", "29704=6", "29722=4", "29714=5", "29706=6"}},
        Eset{"2021, third quarter: no relief lines",
             {2021, 3, false, true},
             {kA, kR},
             {"29072=N", "28776=20210701", "28777=20210930", "29072=N", "29720=", "29712=", "29704=", "29722=",
              "29714=", "29706="},
             4},
        Eset{"2021, the year: the reduced pandemic base and its allowances",
             {2021, 5},
             {kA, kR, sor(kKorona21Kedvezmeny, {0, 0, 0, 4000, 5000}), sor(kKorona21Csokkentett, {0, 0, 0, 0, 0, 6000})},
             {"29072=N", "28776=20210101", "28777=20211231", "29072=E", "29493=654", "29494=54", "29746=15",
              "29747=9"}},
        Eset{"2022, first quarter without the reduced base: the allowances as the base",
             {2022, 1},
             {kA},
             {"28776=20220101", "28777=20220331", "29072=N", "29087=6", "29145=6"}},
        Eset{"2022, third quarter: zero allowances are empty values",
             {2022, 3},
             {kA, kR},
             {"28776=20220701", "28777=20220930", "29072=N", "29087=", "29145="}},
        Eset{"2022, the year without the reduced base: an empty base",
             {2022, 5},
             {kA},
             {"28776=20220101", "28777=20221231", "29072=E", "29493=", "29494=54"}}));

TEST(Kiva, NoReturnOutsideItsYearsOrPeriods) {
    // Both ranges are tested from just outside: 2018 and 2023 around the years, 0 and 6 around the
    // periods 1 to 5.
    EXPECT_FALSE(kiva({2018, 1}, ceg(), {}).ok());
    EXPECT_FALSE(kiva({2023, 1}, ceg(), {}).ok());
    EXPECT_FALSE(kiva({2020, 0}, ceg(), {}).ok());
    EXPECT_FALSE(kiva({2020, 6}, ceg(), {}).ok());
}

// The return's years are the year table's KIVA years, which the summary's button reads; the
// form of 2019 takes the summary as shown, the later ones the months in thousands.
TEST(Kiva, TheReturnsYearsAreTheYearTables) {
    for (const vexo::years::Ev& e : vexo::years::tabla())
        EXPECT_EQ(kiva_eve(e.ev) != nullptr, e.kiva_bevallas) << e.ev;
    // The loop would also pass if neither side knew a KIVA year, so the years themselves are named
    // as well.
    EXPECT_EQ(kiva_eve(2023), nullptr);
    ASSERT_NE(kiva_eve(2019), nullptr);
    EXPECT_FALSE(kiva_eve(2019)->honapok_ezerre);
    for (int y : {2020, 2021, 2022}) {
        ASSERT_NE(kiva_eve(y), nullptr) << y;
        EXPECT_TRUE(kiva_eve(y)->honapok_ezerre) << y;
    }
}

TEST(Kiva, RowsFoundByTheirWholeName) {
    // A row whose name only begins with the allowances' name is another row.
    auto f = kiva({2022, 1}, ceg(), {sor("KIVA kedvezmények összesen koronavírus kedv.", {9000})});
    ASSERT_TRUE(f.ok());
    // Had the row been taken for the allowances, its 9000 in January would give 29145=9.
    EXPECT_EQ(sajat(*f).back(), "29145=");
}

const Sor kAlap = sor("- Szakképzési hozzájárulás alapja (bérköltség)", {100000, 200000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 400000});
const Sor kOsszeg = sor("- Szakképzési hozzájárulás összege", {1500, 3000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6000});

// December settles the year: the period starts on 1 January and the box is 25225 instead of 25210.
// Only 1091 stays with the month, 6000 giving 6; 18768 has the year's 700000 as 700, and 18772 the
// year's 10500, which rounds up to 11.
TEST(Szakkepzes, DecemberIsTheYearlySettlement) {
    auto f = szakkepzes(2012, 12, ceg(), {kAlap, kOsszeg});
    ASSERT_TRUE(f.ok());
    const std::string varas =
        "$ny_azon=1212\r\n$sorok_száma=310\r\n$d_lapok_száma=0\r\n$info=Kovács és Társa Kft. - 1212\r\n"
        "8=12345678211\r\n23314=\r\n16=Kovács & Társa Kft.\r\n"
        "5=1234\r\n43=Budapest\r\n44=Fő\r\n45=utca\r\n46=12\r\n47=\r\n48=\r\n49=3\r\n50=7\r\n"
        "23532=1234\r\n23533=Budapest\r\n23525=Fő\r\n23526=utca\r\n23527=12\r\n23528=\r\n23529=\r\n23530=3\r\n23531=7\r\n"
        "7=06301234567\r\n24=Kovács Ödön\r\n"
        "6146=20120101\r\n25225=X\r\n6147=20121231\r\n18768=700\r\n1091=6\r\n18772=11\r\n";
    EXPECT_EQ(f->szovegkent(), varas);
}

// February 2012 falls in a leap year, so the period must end on the 29th. Base and contribution
// are the month's own, 200 and 3, and 18772 equals 1091 here. The three name parts stand where a
// company's single name line would be.
TEST(Szakkepzes, AMonthsAdvance) {
    Ugyfel u = ceg();
    u.nev_t = "Dr.";
    u.nev_v = "Szabó";
    u.nev_k = "Éva";
    u.ktjelleg.reset();  // no street-type table: its two lines are left out
    auto f = szakkepzes(2012, 2, u, {kAlap, kOsszeg});
    ASSERT_TRUE(f.ok());
    auto l = sorai(*f);
    const std::vector<std::string> nev(l.begin() + 6, l.begin() + 9);
    EXPECT_EQ(nev, (std::vector<std::string>{"23326=Dr.", "23302=Szabó", "23328=Éva"}));
    for (const std::string& s : l) {
        EXPECT_FALSE(s.starts_with("45=")) << s;
        EXPECT_FALSE(s.starts_with("23526=")) << s;
    }
    const std::vector<std::string> veg(l.end() - 6, l.end());
    EXPECT_EQ(veg, (std::vector<std::string>{"6146=20120201", "25210=X", "6147=20120229", "18768=200", "1091=3",
                                             "18772=3"}));
}

// A missing row and a zero month are different: without the base row 18768 is left out, while the
// contribution row's zero in March writes 1091 and 18772 with empty values. With no rows at all
// the file ends at the period's last day.
TEST(Szakkepzes, ARowNotShownWritesNoneOfItsLines) {
    auto f = szakkepzes(2012, 3, ceg(), {kOsszeg});
    ASSERT_TRUE(f.ok());
    auto l = sorai(*f);
    const std::vector<std::string> veg(l.end() - 5, l.end());
    EXPECT_EQ(veg, (std::vector<std::string>{"6146=20120301", "25210=X", "6147=20120331", "1091=", "18772="}));
    auto g = szakkepzes(2012, 3, ceg(), {});
    ASSERT_TRUE(g.ok());
    EXPECT_EQ(sorai(*g).back(), "6147=20120331");
}

}  // namespace
}  // namespace vexo::payroll::returns
