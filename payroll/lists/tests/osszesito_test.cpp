/*
 * Checks the payroll summary against a small book whose sums can be worked out by hand. A fixture
 * writes employees, payroll records, income lines and a template; the tests then open the sources,
 * load or generate rows, evaluate them by month or over a period, and compare amounts and
 * messages. Evaluation changes the rows in place, so cases that must not see each other's amounts
 * load or build them anew. Month columns are indexed from zero while the field ho counts from one,
 * so h[0] holds month 1.
 */
#include "payroll/lists/osszesito.h"

#include <gtest/gtest.h>

#include "payroll/lists/tests/fixture.h"
#include "platform/core/path.h"
#include "platform/table/structure.h"

namespace vexo::payroll::lists {
namespace {

using table::test::must;

// Takes at most twelve values, January first, as nothing bounds the index; the months not given
// keep a default Decimal, so the cases need to list only the leading ones.
std::array<Decimal, 12> honapok(std::initializer_list<long long> v) {
    std::array<Decimal, 12> h{};
    size_t i = 0;
    for (long long x : v) h[i++] = Decimal(x);
    return h;
}

// Months of 400 three times: 0, 1 000, 0; 1 400 three times: 1 000, 2 000, 1 000; a zero
// month between them stays zero and moves nothing; halves go away from zero.
TEST(Ezerre, RoundingWithCarry) {
    // What rounding leaves over goes into the next month that is not zero. For 1 400 three times:
    // 1 400 gives 1 000 and carries 400; 1 800 gives 2 000 and carries -200; 1 200 gives 1 000.
    // For 500 and -1: 500 gives 1 000 and carries -500, so -501 gives -1 000 and the total is 0.
    struct Eset {
        std::array<Decimal, 12> be, ki;
        long long ossz;
    } esetek[] = {
        {honapok({400, 400, 400}), honapok({0, 1000, 0}), 1000},
        {honapok({1400, 1400, 1400}), honapok({1000, 2000, 1000}), 4000},
        {honapok({400, 0, 400, 400}), honapok({0, 0, 1000, 0}), 1000},
        {honapok({-1500}), honapok({-2000}), -2000},
        {honapok({500, -1}), honapok({1000, -1000}), 0},
    };
    for (auto& e : esetek) {
        // A copy, because ezerre rewrites the months it is given; its return value is the total of
        // the rounded months.
        auto h = e.be;
        EXPECT_EQ(ezerre(h), Decimal(e.ossz));
        for (size_t m = 0; m < 12; ++m) EXPECT_EQ(h[m], e.ki[m]) << m << " " << e.ossz;
    }
}

class Osszesito : public Feladas {
protected:
    // The base SetUp must run first: the tables opened here by path are expected to exist already.
    void SetUp() override {
        Feladas::SetUp();
        auto a = must(table::Cursor::open(g.ktar + "/alkalm.dbf"));
        must(a.append({{"sorsz", Value(Decimal(1))}, {"nev", Value("Ács Anna")}, {"alkstat", Value("NA")}}));
        must(a.append({{"sorsz", Value(Decimal(2))}, {"nev", Value("Bíró Béla")}, {"alkstat", Value("NA")}}));
        auto b = must(table::Cursor::open(ber_path()));
        // Employee, month, pension amount; the gross is ten times the last. Counted months give
        // 100 for month 1 and 200 + 50 for month 2, while 999 in month 0 would stand out in any
        // total. Only the month 2 records carry a fringe benefit, 7 under code 01.
        for (auto [s, ho, nyj] : {std::tuple{1, 0, 999}, std::tuple{1, 1, 100}, std::tuple{1, 2, 200}, std::tuple{2, 2, 50}})
            must(b.append({{"sorsz", Value(Decimal(s))}, {"ho", Value(Decimal(ho))}, {"nyugjar", Value(Decimal(nyj))},
                           {"bruttober", Value(Decimal(nyj * 10))},
                           {"naj1", Value(ho == 2 ? "01" : "")}, {"najn1", Value("Alapbér")}, {"nao1", Value(Decimal(ho == 2 ? 7 : 0))}}));
        auto j = must(table::Cursor::open(g.ktar + "/berjov.dbf"));
        // Two lines share code 01 but differ in name, which must keep 1 000 and 5 in separate
        // generated rows.
        must(j.append({{"sorsz", Value(Decimal(1))}, {"ho", Value(Decimal(1))}, {"jc01", Value("01")}, {"jcn01", Value("Alapbér")},
                       {"jov01", Value(Decimal(1000))}, {"jc02", Value("01")}, {"jcn02", Value("Alapbér másként")},
                       {"jov02", Value(Decimal(5))}}));
        must(j.append({{"sorsz", Value(Decimal(2))}, {"ho", Value(Decimal(2))}, {"jc01", Value("01")}, {"jcn01", Value("Alapbér ")},
                       {"jov01", Value(Decimal(2000))}, {"jc11", Value("11")}, {"jcn11", Value("Megbízás")},
                       {"bev11", Value(Decimal(300))}}));
        must(j.append({{"sorsz", Value(Decimal(1))}, {"ho", Value(Decimal(0))}, {"jc01", Value("01")}, {"jcn01", Value("Alapbér")},
                       {"jov01", Value(Decimal(77777))}}));
        // The template of the test.
        must(table::create_table("sablon.dbf", {{"megnev", 'C', 60}, {"berbmezo", 'C', 10}, {"osszesit", 'C', 250},
                                                {"feltetel", 'C', 150}, {"osszegsor", 'L', 1}}));
        // The template is named without a folder, so it lies in the working directory, while the
        // book's tables are under g.ktar; sablon_betolt is later given the same bare name.
        auto t = must(table::Cursor::open("sablon.dbf"));
        // Name, rate key, expression, filter. The sixth row names a missing field both as its rate
        // key and in its expression, and the last has neither expression nor filter; both must
        // come out as zero without stopping the evaluation.
        for (auto [m, b2, o, f] : {std::tuple{"Nyugdíjjárulék", "10", "nyugjar", ".T."},
                                   std::tuple{"Bruttó 1000 fölött", "", "bruttober", "bruttober > 1000"},
                                   std::tuple{"Alapbér a sorokból", "", "BERJOV.jov01", ".T."},
                                   std::tuple{"Kisbetűs előtag", "", "berjov.jov01", ".T."},
                                   std::tuple{"Névvel a dolgozó", "", "IIF(alkalm.nev = 'Ács', nyugjar, 0)", ".T."},
                                   std::tuple{"Hibás mező", "nincsilyen", "nincsilyen * 2", ".T."},
                                   std::tuple{"Kifejezés nélkül", "", "", ""}})
            must(t.append({{"megnev", Value(m)}, {"berbmezo", Value(b2)}, {"osszesit", Value(o)}, {"feltetel", Value(f)}}));
    }
    // Finds the first row with exactly this name, or null. The pointer goes into the vector, so it
    // must not be kept across an insertion.
    static const Sor* sor(const std::vector<Sor>& s, const std::string& nev) {
        for (const auto& x : s)
            if (x.megnev == nev) return &x;
        return nullptr;
    }
};

TEST_F(Osszesito, GeneratedRowsAndTheTemplateByMonth) {
    Uzenetek u;
    auto f = must(Forrasok::nyit(g.ktar, g.ev, "berbea14.dbf"));
    std::vector<Sor> sorok;
    // An empty predicate ticks everybody: both employees' lines appear in the rows below.
    must(generalt_sorok(sorok, f, {}));
    // Same code, another name: another row; a name with trailing blanks keys as trimmed; the
    // fringe benefit of the same key joins the income-line row; month 0 never counts.
    std::vector<std::string> nevek;
    for (const auto& s : sorok) nevek.push_back(s.megnev);
    EXPECT_EQ(nevek, (std::vector<std::string>{"Alapbér (01)", "Alapbér másként (01)", "Megbízás (11)",
                                               "Összevont adóalapba számító jövedelmek összesen",
                                               "Béren kívüli juttatások összesen"}));
    EXPECT_EQ(sorok[0].h[0], Decimal(1000));
    // The line of employee 2 gives 2 000, and the February fringe benefit of each employee adds 7.
    EXPECT_EQ(sorok[0].h[1], Decimal(2000 + 7 + 7));
    // 1 000 + 5 + 2 000 + 300; the two benefits of 7 that joined the first row are not in it.
    EXPECT_EQ(sorok[3].osszeg, Decimal(3305)) << "the sum row before the fringe benefits";
    EXPECT_EQ(sorok[4].osszeg, Decimal(0)) << "no row of its own section";

    // Template rows follow the generated ones, and this index tells kulcsok and havi_ertekeles
    // where they begin.
    const size_t elso = sorok.size();
    auto t = must(sablon_betolt("sablon.dbf"));
    sorok.insert(sorok.end(), t.begin(), t.end());
    kulcsok(sorok, elso, f, "sablon.dbf", u);
    must(havi_ertekeles(sorok, elso, f, {}, "sablon.dbf", u));
    const Sor* nyj = sor(sorok, "Nyugdíjjárulék");
    EXPECT_EQ(nyj->szazalek, Decimal(10));
    EXPECT_EQ(nyj->h[0], Decimal(100));
    // 200 of employee 1 and 50 of employee 2.
    EXPECT_EQ(nyj->h[1], Decimal(250));
    EXPECT_EQ(nyj->osszeg, Decimal(350)) << "month 0 never counts";
    // The filter is judged record by record: gross amounts are 1 000, 2 000 and 500, and only 2
    // 000 is strictly above the limit, although February together makes 2 500.
    EXPECT_EQ(sor(sorok, "Bruttó 1000 fölött")->osszeg, Decimal(2000));
    EXPECT_EQ(sor(sorok, "Alapbér a sorokból")->h[1], Decimal(2000));
    EXPECT_EQ(sor(sorok, "Kisbetűs előtag")->osszeg, Decimal(3000)) << "over the payroll records, through their lines";
    // The equals sign in an expression matches the beginning of the text, so 'Ács' finds "Ács
    // Anna": 100 + 200.
    EXPECT_EQ(sor(sorok, "Névvel a dolgozó")->osszeg, Decimal(300));
    EXPECT_EQ(sor(sorok, "Hibás mező")->osszeg, Decimal(0));
    EXPECT_EQ(sor(sorok, "Kifejezés nélkül")->osszeg, Decimal(0));
    // Each fault told once, naming the file and the row.
    ASSERT_EQ(u.sorok().size(), 2u);
    // The row number counts from the template's first row, not from the start of the combined
    // vector, where five generated rows come before it.
    EXPECT_EQ(u.sorok()[0].rfind("A(z) sablon.dbf 6. sora (Hibás mező): ", 0), 0u) << u.sorok()[0];

    // An unticked employee counts nowhere.
    must(havi_ertekeles(sorok, elso, f, [](const Decimal& s) { return s == Decimal(1); }, "sablon.dbf", u));
    EXPECT_EQ(sor(sorok, "Nyugdíjjárulék")->osszeg, Decimal(300));
    std::vector<Sor> jeloltek;
    must(generalt_sorok(jeloltek, f, [](const Decimal& s) { return s == Decimal(2); }));
    // Employee 2 alone: the 2 000 income line and one benefit of 7.
    EXPECT_EQ(jeloltek[0].osszeg, Decimal(2007));
    // The second evaluation met the faulty row again with the same message collector and added
    // nothing.
    EXPECT_EQ(u.sorok().size(), 2u);

    // A template that cannot be found is an error carrying a message for the user, not an empty
    // list of rows.
    auto hiany = sablon_betolt("berfelbi99.dbf");
    ASSERT_FALSE(hiany.ok());
    EXPECT_EQ(hiany.error().message, "Hiányzik a(z) berfelbi99.dbf bérösszesítő sablon.");
}


// Before 2013 the period summary sums its period at once: one rounding over the period's
// records, not one a month; months outside the period and month 0 never count.
TEST_F(Osszesito, PeriodAtOnceBefore2013) {
    // This template has no columns for the rate key or the sum-row mark; loading has to accept
    // that.
    must(table::create_table("regi.dbf", {{"megnev", 'C', 60}, {"osszesit", 'C', 200}, {"feltetel", 'C', 100}}));
    auto t = must(table::Cursor::open("regi.dbf"));
    must(t.append({{"megnev", Value("Harmad")}, {"osszesit", Value("nyugjar / 3")}, {"feltetel", Value(".T.")}}));
    Uzenetek u;
    auto f = must(Forrasok::nyit(g.ktar, g.ev, "berbea14.dbf"));
    // Sums are rounded after adding: 350 / 3 gives 117, 100 / 3 gives 33, 250 / 3 gives 83.
    // Rounding each record would make February 67 + 17 = 84, so 83 shows that records are not
    // rounded singly.
    struct Eset {
        int tol, ig;
        long long harmad;
    } esetek[] = {{1, 2, 117}, {1, 1, 33}, {2, 2, 83}, {3, 12, 0}};
    Reszek r;
    r.jovedelem = false;
    for (const Eset& e : esetek) {
        // Loaded afresh for each period, so that an amount left from the previous case cannot pass
        // for a result.
        auto sorok = must(sablon_betolt("regi.dbf"));
        must(idoszak_ertekeles(sorok, 0, f, {}, e.tol, e.ig, "regi.dbf", u, r));
        EXPECT_EQ(sorok[0].osszeg, Decimal(e.harmad)) << e.tol << "-" << e.ig;
        EXPECT_EQ(sorok[0].h[0], Decimal(0)) << "no month columns";
    }
    EXPECT_TRUE(u.sorok().empty());
    // By month the same expression rounds each month.
    auto sorok = must(sablon_betolt("regi.dbf"));
    must(havi_ertekeles(sorok, 0, f, {}, "regi.dbf", u, r));
    // 33 + 83, one less than the 117 that the same records give when the period is rounded once.
    EXPECT_EQ(sorok[0].h[0] + sorok[0].h[1], Decimal(116));
}

// The rows adjusted by name: the relief of the income lines goes into two rows of ticked
// employees only; in 2020 with the pandemic relief four rows lose March to June.
TEST_F(Osszesito, AdjustmentsByName) {
    must(table::create_table("jov20.dbf", {{"sorsz", 'N', 10, 0}, {"ho", 'N', 2, 0}, {"mvalljarkk", 'N', 10, 0}}));
    auto j = must(table::Cursor::open("jov20.dbf"));
    // Only the 500 may reach the rows: the 40 belongs to an unticked employee, the 9 to month 0,
    // and July has no relief.
    for (auto [s, ho, kk] : {std::tuple{1, 3, 500}, std::tuple{2, 3, 40}, std::tuple{1, 0, 9}, std::tuple{1, 7, 0}})
        must(j.append({{"sorsz", Value(Decimal(s))}, {"ho", Value(Decimal(ho))}, {"mvalljarkk", Value(Decimal(kk))}}));
    auto f = must(Forrasok::nyit(g.ktar, g.ev, "berbea14.dbf"));
    // Replaces the fixture's income lines, which the adjustment reads from f.berjov, so this must
    // come before korona_kiigazitas is called.
    f.berjov = must(table::Cursor::open("jov20.dbf"));
    auto sor = [](const char* nev) {
        Sor s;
        s.megnev = nev;
        for (auto& h : s.h) h = Decimal(10);
        s.osszeg = Decimal(120);
        return s;
    };
    // Names are matched whole: the last is the beginning of the first two, yet it gets no relief,
    // and they lose no months.
    const char* nevek[] = {"Szakképzési hozzájárulás (számított)", "Szakképzési hozzájárulás (korona kedv.)",
                           "KIVA összege a Tbj. járulékalap alapján (!)", "KIVA kedvezmények összesen koronavírus kedv.",
                           "Kedv. csökk. Tbj. szerinti (KIVA) jár.a. koronavírus kedv.", "Szakképzési hozzájárulás"};
    // Expected values stand in the order of nevek. Every month starts at 10 and the total at 120,
    // so the relief gives 10 + 500 and 120 + 500, and losing four months leaves 120 - 40 = 80.
    // Month and total must both be adjusted.
    struct Eset {
        const char* kev;
        bool korona;
        long long marcius[6], osszeg[6];
    } esetek[] = {
        {"2020", true, {510, 510, 0, 0, 0, 0}, {620, 620, 80, 80, 80, 80}},
        {"2020", false, {510, 510, 10, 10, 10, 10}, {620, 620, 120, 120, 120, 120}},
        {"2019", true, {510, 510, 10, 10, 10, 10}, {620, 620, 120, 120, 120, 120}},
    };
    for (const Eset& e : esetek) {
        // Rebuilt for each case, since the adjustment works in place and a second run would add
        // the relief again.
        std::vector<Sor> sorok;
        for (const char* n : nevek) sorok.push_back(sor(n));
        must(korona_kiigazitas(sorok, f, [](const Decimal& s) { return s == Decimal(1); }, years::evszam(e.kev), e.korona));
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(sorok[i].h[2], Decimal(e.marcius[i])) << e.kev << e.korona << " " << nevek[i];
            EXPECT_EQ(sorok[i].osszeg, Decimal(e.osszeg[i])) << e.kev << e.korona << " " << nevek[i];
        }
        EXPECT_EQ(sorok[2].h[6], Decimal(10)) << "July stays";
    }
}

}  // namespace
}  // namespace vexo::payroll::lists

namespace vexo::payroll::lists {
namespace {

// The month tables beside the payroll: company cars (seeing their car's register record),
// phones, representation and simplified employment (seeing its employee as alkalm2, under the
// row's filter) count every record of their month whoever is ticked, each only while its switch
// is on; simplified employment from April in 2010, every month from 2011, never before 2010.
TEST_F(Osszesito, MonthTablesBesideThePayroll) {
    // Month tables of this test's own shape in place of those the schema pass made.
    for (const char* t : {"caber", "catorzs", "telber", "repiber"})
        for (const char* k : {".dbf", ".lvx"}) std::filesystem::remove(g.ktar + "/" + t + k);
    must(table::create_table(g.ktar + "/caber.dbf", {{"ho", 'N', 2, 0}, {"rendszam", 'C', 10}, {"ado", 'N', 10, 0}}));
    must(table::create_table(g.ktar + "/catorzs.dbf", {{"rendszam", 'C', 10}, {"szorzo", 'N', 3, 0}}));
    must(table::create_table(g.ktar + "/telber.dbf", {{"ho", 'N', 2, 0}, {"szjaossz", 'N', 10, 0}}));
    must(table::create_table(g.ktar + "/repiber.dbf", {{"ho", 'N', 2, 0}, {"eho", 'N', 10, 0}}));
    // The books' schema pass makes the month table of simplified employment; older books lack it.
    if (!exists_nocase(g.ktar + "/alkmv.dbf"))
        must(table::create_table(g.ktar + "/alkmv.dbf", {{"azonosito", 'N', 10, 0}, {"ho", 'N', 2, 0}, {"belyeg01", 'N', 10, 0}}));
    auto ca = must(table::Cursor::open(g.ktar + "/caber.dbf"));
    // February gives 100 * 2 + 100 * 3 = 500. The multipliers differ, so a lookup that stayed on
    // one register record would give 400 or 600.
    for (auto [ho, rsz] : {std::pair{2, "AAA111"}, std::pair{2, "BBB222"}, std::pair{0, "AAA111"}})
        must(ca.append({{"ho", Value(Decimal(ho))}, {"rendszam", Value(rsz)}, {"ado", Value(Decimal(100))}}));
    auto ct = must(table::Cursor::open(g.ktar + "/catorzs.dbf"));
    must(ct.append({{"rendszam", Value("AAA111")}, {"szorzo", Value(Decimal(2))}}));
    must(ct.append({{"rendszam", Value("BBB222")}, {"szorzo", Value(Decimal(3))}}));
    must(must(table::Cursor::open(g.ktar + "/telber.dbf")).append({{"ho", Value(Decimal(5))}, {"szjaossz", Value(Decimal(40))}}));
    must(must(table::Cursor::open(g.ktar + "/repiber.dbf")).append({{"ho", Value(Decimal(6))}, {"eho", Value(Decimal(60))}}));
    auto ef = must(table::Cursor::open(g.ktar + "/alkmv.dbf"));
    // March and April of employee 2 pass the name filter; the April record of employee 1 does not,
    // which keeps April at 500 instead of 1 000.
    for (auto [az, ho] : {std::pair{2, 3}, std::pair{2, 4}, std::pair{1, 4}})
        must(ef.append({{"azonosito", Value(Decimal(az))}, {"ho", Value(Decimal(ho))}, {"belyeg01", Value(Decimal(500))}}));

    must(table::create_table("havi.dbf", {{"megnev", 'C', 60}, {"osszesit", 'C', 250}, {"caosszesit", 'C', 100},
                                           {"teosszesit", 'C', 100}, {"reosszesit", 'C', 100}, {"efosszesit", 'C', 100},
                                           {"feltetel", 'C', 150}}));
    auto t = must(table::Cursor::open("havi.dbf"));
    must(t.append({{"megnev", Value("Cégautóadó")}, {"caosszesit", Value("ado * catorzs.szorzo")}}));
    // Two tables feed one row, each through its own expression column, and their months add up
    // side by side in it.
    must(t.append({{"megnev", Value("Telefon és reprezentáció")}, {"teosszesit", Value("szjaossz")},
                   {"reosszesit", Value("eho")}}));
    must(t.append({{"megnev", Value("Egyszerűsített")}, {"efosszesit", Value("belyeg01")},
                   {"feltetel", Value("alkalm2.nev = 'Bíró'")}}));

    Uzenetek u;
    auto f = must(Forrasok::nyit(g.ktar, g.ev, "berbea14.dbf"));
    // Ticks only employee 1, while the simplified employment expected below is employee 2's; this
    // shows that ticking has no effect on these tables.
    const Jelolt csak_anna = [](const Decimal& s) { return s == Decimal(1); };
    struct Eset {
        const char* kev;
        Reszek r;
        long long auto_feb, tel_maj, repr_jun, egysz_mar, egysz_apr;
    };
    Reszek mind, auto_nelkul, egysz_nelkul;
    auto_nelkul.cegauto = false;
    egysz_nelkul.egyszerusitett = false;
    const Eset esetek[] = {
        {"2011", mind, 500, 40, 60, 500, 500},
        {"2010", mind, 500, 40, 60, 0, 500},
        {"2009", mind, 500, 40, 60, 0, 0},
        {"2011", auto_nelkul, 0, 40, 60, 500, 500},
        {"2011", egysz_nelkul, 500, 40, 60, 0, 0},
    };
    // Taken by value because the start month is written into the case's switches and the table of
    // cases is const.
    for (Eset e : esetek) {
        // The year decides the first month that counts: March and April both count for 2011, April
        // alone for 2010, neither for 2009.
        e.r.egyszerusitett_tol = egyszerusitett_tol(years::evszam(e.kev));
        auto sorok = must(sablon_betolt("havi.dbf"));
        must(havi_ertekeles(sorok, 0, f, csak_anna, "havi.dbf", u, e.r));
        const std::string m = std::string(e.kev) + (e.r.cegauto ? "" : " without cars") +
                              (e.r.egyszerusitett ? "" : " without simplified employment");
        EXPECT_EQ(sorok[0].h[1], Decimal(e.auto_feb)) << m;
        EXPECT_EQ(sorok[0].osszeg, Decimal(e.auto_feb)) << m << ": month 0 never counts";
        EXPECT_EQ(sorok[1].h[4], Decimal(e.tel_maj)) << m;
        EXPECT_EQ(sorok[1].h[5], Decimal(e.repr_jun)) << m;
        EXPECT_EQ(sorok[2].h[2], Decimal(e.egysz_mar)) << m;
        EXPECT_EQ(sorok[2].h[3], Decimal(e.egysz_apr)) << m << ": the unticked employee's, the filter's only";
    }
    // Over a period at once: April to June.
    Reszek r;
    r.egyszerusitett_tol = egyszerusitett_tol(2010);
    auto sorok = must(sablon_betolt("havi.dbf"));
    // The bounds 3 and 6 are both included, so March is inside the period and only the start month
    // in r keeps its 500 out. May's 40 and June's 60 make 100, and the cars have February records
    // only, hence 0.
    must(idoszak_ertekeles(sorok, 0, f, csak_anna, 3, 6, "havi.dbf", u, r));
    EXPECT_EQ(sorok[0].osszeg, Decimal(0));
    EXPECT_EQ(sorok[1].osszeg, Decimal(100));
    EXPECT_EQ(sorok[2].osszeg, Decimal(500)) << "March of 2010 does not count";
    // The collector is shared by all the evaluations above, so this covers them together. The
    // streamed first message is evaluated only on failure, when there is at least one.
    EXPECT_TRUE(u.sorok().empty()) << u.sorok()[0];
}

}  // namespace
}  // namespace vexo::payroll::lists
