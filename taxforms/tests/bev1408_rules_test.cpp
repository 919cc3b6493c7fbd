// The monthly declaration's sheet rules and fill, as pure functions over the declaration's values.
#include <gtest/gtest.h>

#include "taxforms/bev1408.h"
#include "taxforms/tests/bev08_evek.h"
#include "taxforms/tests/fixture.h"

namespace vexo::taxforms {
namespace {

using test::D;
using test::Y;

// Hands the sheet tests the 2014 rates and minimums. They are passed in as a parameter rather than
// looked up, so a test that takes them sets up no data folder.
Szabaly08 figures() { return test::figures08(2014); }

// ---- sheets -------------------------------------------------------------------------------------

TEST(Lap1408, DifferencesAndTotalsOfSheet04) {
    // Storing a value recomputes nothing by itself: each set is followed by valtozott1408 with the
    // name of that field, and this call brings the rows depending on it up to date. The comments
    // number the rows as the form does, which differs from the field names further down: row 372
    // is f0374da, row 373 is f0375da and row 374 is f0376da.
    const Szabaly08 sz = figures();
    Mezok08 m;
    m.set("f0360da", Decimal(100000));
    valtozott1408(m, "f0360da", sz);
    EXPECT_EQ(m.szam("f0371da"), Decimal(100000));
    // A cost of 50,000 against an income of 30,000: the difference is negative and lowers row 371.
    m.set("f0361ba", Decimal(30000));
    valtozott1408(m, "f0361ba", sz);
    m.set("f0361ca", Decimal(50000));
    valtozott1408(m, "f0361ca", sz);
    // The difference is income less cost, 30000 - 50000 = -20000, and it is not cut off at zero.
    // Row 371 adds it as it is: 100000 - 20000 = 80000.
    EXPECT_EQ(m.szam("f0361da"), Decimal(-20000));
    EXPECT_EQ(m.szam("f0371da"), Decimal(80000));
    EXPECT_EQ(m.szam("f0376da"), Decimal(80000));
    // The wage part of row 369 counts only in row 374; its income only in 371.
    m.set("f0369aa", Decimal(1000));
    valtozott1408(m, "f0369aa", sz);
    EXPECT_EQ(m.szam("f0371da"), Decimal(80000));
    EXPECT_EQ(m.szam("f0376da"), Decimal(81000));
    m.set("f0369ba", Decimal(1000));
    valtozott1408(m, "f0369ba", sz);
    EXPECT_EQ(m.szam("f0369da"), Decimal(1000));
    EXPECT_EQ(m.szam("f0371da"), Decimal(81000));
    // The 1000 entered as income lifts f0371da to 81000 but must not count again in f0376da, which
    // already holds it through the wage part. A plain sum would give 82000 here.
    EXPECT_EQ(m.szam("f0376da"), Decimal(81000));
    // Row 372 above row 371: row 373 stays at 0.
    m.set("f0374da", Decimal(90000));
    valtozott1408(m, "f0374da", sz);
    EXPECT_EQ(m.szam("f0375da"), Decimal(0));
    m.set("f0374da", Decimal(1000));
    valtozott1408(m, "f0374da", sz);
    // Once the deduction is below the total the difference shows again: 81000 - 1000 = 80000. With
    // 90000 it would have been -9000, which is held at 0.
    EXPECT_EQ(m.szam("f0375da"), Decimal(80000));
}

// The tax is 16% of the gross, rounded to whole units: 4 gives 0.64 and so 1, 3 gives 0.48 and so
// 0. A negative gross, as in a correction, gives a negative tax: -100001 yields -16000.16 and so
// -16000.
TEST(Lap1408, DividendTaxAndRow428) {
    const Szabaly08 sz = figures();
    struct Eset {
        long long brutto, ado;
    } esetek[] = {{100001, 16000}, {4, 1}, {3, 0}, {0, 0}, {-100001, -16000}};
    for (const Eset& e : esetek) {
        Mezok08 m;
        // The 5 in another row of the same column shows that f0428ba is a sum and not a copy of
        // f0424ba.
        m.set("f0420ba", Decimal(5));
        m.set("f0424ba", Decimal(e.brutto));
        valtozott1408(m, "f0424ba", sz);
        EXPECT_EQ(m.szam("f0424da"), Decimal(e.ado)) << e.brutto;
        EXPECT_EQ(m.szam("f0428ba"), Decimal(e.brutto + 5)) << e.brutto;
        EXPECT_EQ(m.szam("f0428da"), Decimal(e.ado)) << e.brutto;
    }
    // A field recomputed only on leaving.
    Mezok08 m;
    m.set("f0423ca", Decimal(7));
    // The return value tells whether a rule ran for the field. Column c of row 423 has none on
    // change, so its total f0428ca is stale until elhagyta1408 runs.
    EXPECT_FALSE(valtozott1408(m, "f0423ca", sz));
    EXPECT_TRUE(elhagyta1408(m, "f0423ca"));
    EXPECT_EQ(m.szam("f0428ca"), Decimal(7));
}

// szocado_sor is called directly, without a change notice: it takes the base in f0440ca and writes
// 27% of it to f0441ca.
TEST(Lap1408, Row445ShortcutAndSimplifiedTotals) {
    Mezok08 m;
    m.set("f0440ca", Decimal(100001));
    szocado_sor(m, figures());
    EXPECT_EQ(m.szam("f0441ca"), Decimal(27000));  // 27000.27

    m.set("f807d", Decimal(12000));
    valtozott1408(m, "f807d", figures());
    EXPECT_EQ(m.szam("f821d"), Decimal(12000));
    // Setting the row back to 0 shows that f821d is summed afresh on each change. A total kept by
    // adding would still stand at 12000.
    m.set("f807d", Decimal(0));
    valtozott1408(m, "f807d", figures());
    EXPECT_EQ(m.szam("f821d"), Decimal(0));
}

// Leaving f21944 fills its companion codes: mark 3 brings code 60 and pads the two other boxes
// with zeros to their full width of six and three characters.
TEST(Lap1408, HeaderCodesOfSheet13) {
    Mezok08 m;
    m.set("f21944", "3");
    elhagyta1408(m, "f21944");
    EXPECT_EQ(m.szoveg("f21947"), "60");
    EXPECT_EQ(m.szoveg("f21946"), "000000");
    EXPECT_EQ(m.szoveg("f21945"), "000");
    // Spaces alone count as no mark, so the codes that the mark brought are emptied again.
    m.set("f21944", "  ");
    elhagyta1408(m, "f21944");
    EXPECT_EQ(m.szoveg("f21947"), "");
    EXPECT_EQ(m.szoveg("f21945"), "");
}

// Acceptance is exact. Case matters (H passes, h does not), and so does length: f16476 takes 04
// but not 9. Whether a blank may stand depends on the box: f018a allows it, f005a does not.
TEST(Lap1408, ChecksOfCodeAndMarkBoxes) {
    struct Eset {
        const char* mezo;
        const char* ertek;
        bool jo;
    } esetek[] = {
        {"f018a", "H", true},     {"f018a", "h", false},   {"f018a", " ", true},    {"f005a", "", false},
        {"f005a", "2", true},     {"f005a", "3", false},   {"f0368aa", "0", false}, {"f0361aa", "0", true},
        {"f0365aa", "0", true},   {"f0364aa", "1", false}, {"f15810", "8", false},  {"f15810", "0", true},
        {"f15810", "7", true},    {"f0577aa", "6", true},  {"f0577aa", "5", false}, {"f16476", "04", true},
        {"f16476", "80", false},  {"f16476", "9", false},  {"f22456", "X", false},  {"f22456", "I", true},
        {"f812a", "01", false},   {"f812a", "07", true},   {"f21944", "9", false},  {"f0459g", "8", true},
        {"f0459g", "9", false},   {"F006A2", "X", true},   {"f22524", "x", false},
    };
    for (const Eset& e : esetek) {
        const Ellenorzes08* c = ellenorzes08(ev1408(), e.mezo);
        ASSERT_NE(c, nullptr) << e.mezo;
        EXPECT_EQ(elfogadott(*c, e.ertek), e.jo) << e.mezo << " '" << e.ertek << "'";
    }
    // vissza differs by field: f005a, which refuses an empty value, has 1 there, while f018a has
    // an empty string.
    EXPECT_EQ(ellenorzes08(ev1408(), "f005a")->vissza, "1");
    EXPECT_EQ(ellenorzes08(ev1408(), "f018a")->vissza, "");
    // An amount field has no check and gives a null pointer, so the result must be tested before
    // it is used.
    EXPECT_EQ(ellenorzes08(ev1408(), "f0360da"), nullptr);
}

// Every field the sheets show has one row in the shipped dictionary, on its page and in its table,
// and every named row of the dictionary stands on a sheet.
TEST(Lap1408, SheetsAndShippedDictionaryAgree) {
    // Compares the sheet layout in the code with the shipped dictionary in both directions. A
    // field added to or moved in only one of them fails here.
    test::Mappa m("d");
    m.szallitott_bevstr();
    auto d = bevstr_megnyit(m.dir);
    ASSERT_TRUE(d.ok());
    auto rows = mezok(*d, "1408M", Egyezes::Elotag);
    ASSERT_TRUE(rows.ok());
    std::map<std::string, std::string> oldal;  // "table:field" -> page
    for (const Mezo& r : *rows)
        if (!r.field_name.empty()) {
            // The key holds the table's index as well as the name, so the same name in two tables
            // is no duplicate, while a second row for one table is: emplace then reports false.
            const std::string k = std::to_string(ev1408().tabla_indexe(r.bevtip)) + ":" + r.field_name;
            EXPECT_TRUE(oldal.emplace(k, r.oldal).second) << "twice: " << k;
        }
    std::set<std::string> latott;
    for (const Lap08& lap : ev1408().lapok) {
        // Page 10 belongs to the third table, pages 6 to 9 to the second and the rest to the
        // first. Page 10 has to be tested first, since by number it would also pass the test for 6
        // and above.
        const int t = lap.oldal == "10" ? 2 : (std::atoi(lap.oldal.c_str()) >= 6 ? 1 : 0);
        for (const Szakasz08& sz : lap.szakaszok)
            for (const Sor08& s : sz.sorok)
                for (const std::string& f : s.mezok) {
                    const std::string k = std::to_string(t) + ":" + f;
                    auto it = oldal.find(k);
                    ASSERT_NE(it, oldal.end()) << "no dictionary row: " << k;
                    EXPECT_EQ(it->second, lap.oldal) << k;
                    latott.insert(k);
                }
    }
    // Each key in latott was found in the dictionary above, so equal sizes mean that no dictionary
    // row is left without a place on a sheet. A set is used so that a field shown twice counts
    // once.
    EXPECT_EQ(latott.size(), oldal.size());
}

// ---- fill ---------------------------------------------------------------------------------------

Bemenet08 alap(int ho = 3) { return test::alap08(2014, ho); }

// A serial that is empty, all zeros or only spaces gives a message, and a usable one gives
// nullopt. The caller learns of the refusal from this result, before any field is filled.
TEST(Kitolt1408, SerialRefusesTheFill) {
    for (const char* j : {"", "000", "   "}) {
        Bemenet08 be = alap();
        be.alkalm.jogvssz = j;
        auto u = jogviszony_hiba(be);
        ASSERT_TRUE(u.has_value()) << j;
        EXPECT_EQ(u->cim, "Hibás adat");
        EXPECT_NE(u->szoveg.find("A nyomtatvány nem tölthető fel!"), std::string::npos);
    }
    EXPECT_FALSE(jogviszony_hiba(alap()).has_value());
}

TEST(Kitolt1408, JanuaryMarkPeriodAndDeclaredPeriod) {
    Mezok08 m;
    m.set("f020a", "I");
    kitolt1408(m, alap(1));
    EXPECT_EQ(m.szoveg("f020a"), "N");
    EXPECT_EQ(m.datum("f016a"), Y(2014, 1, 1));
    EXPECT_EQ(m.datum("f017a"), Y(2014, 1, 31));
    Mezok08 f;
    f.set("f020a", "I");
    kitolt1408(f, alap(2));
    EXPECT_EQ(f.szoveg("f020a"), "I");
    EXPECT_EQ(f.datum("f017a"), Y(2014, 2, 28));

    Date tol, ig;
    idoszak08(2014, 3, Y(2014, 3, 10), Y(2014, 3, 20), tol, ig);
    EXPECT_EQ(tol, Y(2014, 3, 10));
    EXPECT_EQ(ig, Y(2014, 3, 20));
    idoszak08(2014, 3, Y(2014, 4, 2), Date(), tol, ig);
    // Employment from 2 April has no day in March. idoszak08 reports this by a start later than
    // the end, not by an error.
    EXPECT_GT(tol, ig);
}

// Each payroll row goes to the form row its pay title maps to, and rows with the same title add
// up: 200000 + 5000 = 205000. Titles without a form row, or codes without a title, are left out.
// The total is 205000 + 7000 + 3000 + 400 = 215400.
TEST(Kitolt1408, IncomeRowsByPayTitle) {
    Bemenet08 be = alap();
    be.jovtip08 = {{"01", "360"}, {"02", "363"}, {"03", "367"}, {"11", "361"}, {"12", "367"}, {"09", "999"}};
    be.jovsorok[0] = {"01", D("200000"), {}, {}, {}};
    be.jovsorok[1] = {"01", D("5000"), {}, {}, {}};
    be.jovsorok[2] = {"02", D("7000"), {}, {}, {}};
    be.jovsorok[3] = {"09", D("1"), {}, {}, {}};   // a row not in the table
    be.jovsorok[4] = {"77", D("1"), {}, {}, {}};   // a code without a title
    // The later slots also carry gross, cost and a mark besides the income: 8000 - 5000 = 3000.
    be.jovsorok[10] = {"11", D("3000"), D("8000"), D("5000"), "2"};
    be.jovsorok[11] = {"12", D("400"), D("900"), D("500"), "3"};
    Mezok08 m;
    kitolt1408(m, be);
    EXPECT_EQ(m.szam("f0360da"), Decimal(205000));
    EXPECT_EQ(m.szam("f0362da"), Decimal(7000));
    EXPECT_EQ(m.szoveg("f0361aa"), "2");
    EXPECT_EQ(m.szam("f0361ba"), Decimal(8000));
    EXPECT_EQ(m.szam("f0361da"), Decimal(3000));
    EXPECT_EQ(m.szoveg("f0366aa"), "") << "row 367 has no column a";
    EXPECT_EQ(m.szam("f0366ba"), Decimal(900));
    EXPECT_EQ(m.szam("f0366da"), Decimal(400));
    EXPECT_EQ(m.szam("f0371da"), Decimal(215400));

    be.alkalm.alkmin = "46";
    Mezok08 k;
    // The 999 is a leftover from an earlier fill. With quality 46 no income is entered, and the
    // totals must be cleared too, or the old figure would stay on the form.
    k.set("f0375da", Decimal(999));
    kitolt1408(k, be);
    EXPECT_EQ(k.szam("f0360da"), Decimal(0));
    EXPECT_EQ(k.szam("f0375da"), Decimal(0));
}

// The days are the month's length times base over minimum wage: 31 * 50750 / 101500 = 15.5,
// rounded to 16. A base at or above the minimum, full-time work or a month without payroll gives
// no proportional time.
TEST(Kitolt1408, ProportionalServiceTime) {
    struct Eset {
        const char* nev;
        long long anyugjar;
        int ber_ho;
        long long hetiora;
        long long var;
        size_t uzenetek;
    } esetek[] = {
        {"half base", 50750, 1, 20, 16, 2},
        {"full base", 101500, 1, 20, 0, 0},
        {"above", 150000, 1, 20, 0, 0},
        {"no payroll", 50750, 0, 20, 0, 0},
        {"full time", 50750, 1, 40, 0, 0},
    };
    for (const Eset& e : esetek) {
        Bemenet08 be = alap(1);
        be.alkalm.hetiora = Decimal(e.hetiora);
        be.ber.ho = e.ber_ho;
        be.ber.anyugjar = Decimal(e.anyugjar);
        Mezok08 m;
        // The stored 7 must give way to 0 in the cases where no proportional time applies.
        m.set("f0544ba", Decimal(7));
        auto ki = kitolt1408(m, be);
        EXPECT_EQ(m.szam("f0544ba"), Decimal(e.var)) << e.nev;
        EXPECT_EQ(ki.uzenetek.size(), e.uzenetek) << e.nev;
        if (e.uzenetek == 2) {
            EXPECT_EQ(ki.uzenetek[0].szoveg, "Kiss Anna arányos szolgálati idő: 16 nap");
            EXPECT_EQ(ki.uzenetek[1].szoveg, "Arányos szolgálati idő megállapítva, kérem, ellenőrizze!");
        }
    }
    // Insured on 20 days of 31, suspended (code 11) on the rest: the minimum is prorated and the
    // suspension days are added.
    Bemenet08 be = alap(1);
    be.alkalm.hetiora = Decimal(20);
    be.ber.ho = 1;
    // One character stands for each day, 31 for January. The change from M to K after the 20th
    // matches the suspension starting on the 21st.
    be.ber.jelenlet = std::string(20, 'M') + std::string(11, 'K');
    be.ber.anyugjar = Decimal(30000);
    be.kiesok = {{"11", Y(2014, 1, 21), Date()}};  // an open end runs on
    Mezok08 m;
    kitolt1408(m, be);
    // minimum 101500 * 20 / 30 = 67667; 20 * 30000 / 67667 = 8.87 -> 9; + 11 days = 20 < 31.
    EXPECT_EQ(m.szam("f0544ba"), Decimal(20));
}

// Suspensions are cut to the declared month, so one begun on 20 December appears from 1 January.
TEST(Kitolt1408, SuspensionPeriods) {
    Bemenet08 jan = alap(1);
    jan.kiesok = {{"24", Y(2013, 12, 20), Y(2014, 1, 10)}};
    Mezok08 m;
    kitolt1408(m, jan);
    EXPECT_EQ(m.szoveg("f0526aa"), "24");
    EXPECT_EQ(m.datum("f0526ba"), Y(2014, 1, 1));
    EXPECT_EQ(m.datum("f0526ca"), Y(2014, 1, 10));
    EXPECT_EQ(m.szoveg("f0527aa"), "");

    Bemenet08 dec = alap(12);
    // The same period tried on December 2014 shows that the year counts as well as the month. The
    // stored 99 is cleared because the rows are rewritten even when nothing falls in them.
    dec.kiesok = jan.kiesok;
    Mezok08 d;
    d.set("f0526aa", "99");
    kitolt1408(d, dec);
    EXPECT_EQ(d.szoveg("f0526aa"), "") << "the 2013 period is not in December 2014";

    // Fourteen periods touching the month: thirteen rows; an ongoing one and a reversed one.
    Bemenet08 sok = alap(3);
    for (int i = 1; i <= 14; ++i) sok.kiesok.push_back({std::to_string(10 + i), Y(2014, 3, i), Y(2014, 3, i)});
    Mezok08 s;
    kitolt1408(s, sok);
    // The codes run from 11 to 24, one per day. Rows 526 to 538 hold thirteen, so the last row has
    // code 23 of 13 March and the fourteenth period is dropped.
    EXPECT_EQ(s.szoveg("f0538aa"), "23");
    EXPECT_EQ(s.datum("f0538ba"), Y(2014, 3, 13));

    Bemenet08 nyitott = alap(3);
    nyitott.kiesok = {{"12", Y(2014, 3, 5), Y(2014, 3, 1)}, {"11", Y(2014, 2, 20), Date()}};
    Mezok08 n;
    kitolt1408(n, nyitott);
    // The reversed period is skipped and takes up no row: the ongoing one, second in the list,
    // lands in the first row.
    EXPECT_EQ(n.szoveg("f0526aa"), "11");
    EXPECT_EQ(n.datum("f0526ba"), Y(2014, 3, 1));
    EXPECT_EQ(n.datum("f0526ca"), Y(2014, 3, 31)) << "an ongoing suspension runs to the month's end";
}

TEST(Kitolt1408, StartKarrierHidAndTwoAllowances) {
    Bemenet08 be = alap();
    be.ber.astart1 = Decimal(100000);
    be.alkalm.starterv = Y(2014, 3, 15);
    be.ber.khkedv = Decimal(5000);
    be.alkalm.karkedvtol = Y(2014, 2, 1);
    be.alkalm.karkedvig = Date();
    be.ber.szocado = Decimal(12345);
    Mezok08 m;
    m.set("f0635ca", Y(2014, 3, 31));
    m.set("f0650aa", Y(2014, 3, 1));
    m.set("f0650ca", Y(2014, 3, 31));
    m.set("f16512", "1");
    m.set("f23759", "2");
    m.set("f23760", "3");
    for (const char* f : {"f0642aa", "f0645ca", "f0653aa", "f0654ca", "f0665ca"}) m.set(f, Decimal(9));
    kitolt1408(m, be);
    // The stored end of the month is pulled back to the card's expiry on 15 March. For the other
    // allowance the stored start stays, as 1 February is earlier than 1 March.
    EXPECT_EQ(m.datum("f0635ca"), Y(2014, 3, 15));
    EXPECT_EQ(m.datum("f0650aa"), Y(2014, 3, 1));
    EXPECT_TRUE(m.datum("f0650ca").is_empty()) << "an empty date is earlier than every date";
    for (const char* f : {"f0642aa", "f0645ca", "f0653aa", "f0654ca", "f0665ca"}) EXPECT_EQ(m.szam(f), Decimal(0)) << f;
    EXPECT_EQ(m.szam("f0668ca"), Decimal(12345));

    Bemenet08 nincs = alap();
    Mezok08 n;
    n.set("f16512", "1");
    n.set("f0668ca", Decimal(5));
    kitolt1408(n, nincs);
    EXPECT_EQ(n.szoveg("f16512"), "") << "no START base clears the card mark";
    EXPECT_EQ(n.szam("f0668ca"), Decimal(5));
}

// The allowance divided by its base picks the row, with a little tolerance: 0.1449 still counts as
// 0.145, while 0.2 fits no row. The payable part is the row's own rate on the base, 12.5% of
// 100000 = 12500, and not the remainder after the allowance, which for 0.1449 would be 27000 -
// 14490 = 12510.
TEST(Kitolt1408, OtherAllowancesByRatio) {
    struct Eset {
        const char* arany;
        int sor;
        long long fizetendo;
    } esetek[] = {{"0.27", 674, 0}, {"0.145", 675, 12500}, {"0.135", 676, 13500}, {"0.07", 677, 20000},
                  {"0.2", 0, 0},    {"0.1449", 675, 12500}};
    for (const Eset& e : esetek) {
        Bemenet08 be = alap();
        be.ber.armkedv = Decimal(100000);
        be.ber.rmkedv = (Decimal(100000) * D(e.arany)).round(0);
        Mezok08 m;
        kitolt1408(m, be);
        for (int s = 674; s <= 677; ++s) {
            // The base stands in column a of its row and the payable part four rows further down
            // in column c: f0675aa goes with f0679ca.
            const std::string a = "f0" + std::to_string(s) + "aa", c = "f0" + std::to_string(s + 4) + "ca";
            EXPECT_EQ(m.szam(a), s == e.sor ? Decimal(100000) : Decimal(0)) << e.arany << " " << a;
            EXPECT_EQ(m.szam(c), s == e.sor ? Decimal(e.fizetendo) : Decimal(0)) << e.arany << " " << c;
        }
    }
    Bemenet08 be = alap();
    // With no base there is no ratio to form; the fill must get through without dividing and leave
    // the rows at zero.
    be.ber.rmkedv = Decimal(500);  // an allowance without a base
    Mezok08 m;
    kitolt1408(m, be);
    EXPECT_EQ(m.szam("f0674ca"), Decimal(0));
}

TEST(Kitolt1408, ReasonsForMissingDeductions) {
    struct Eset {
        const char* nykod;
        const char* r569;
        const char* r573;
        size_t uzenet;
    } esetek[] = {{"0", "", "2", 1}, {"3", "2", "4", 0}, {"10", "2", "4", 0}};
    for (const Eset& e : esetek) {
        Bemenet08 be = alap();
        be.alkalm.nykod2013 = e.nykod;
        Mezok08 m;
        m.set("f0564ca", Decimal(100000));
        m.set("f0555ca", Decimal(1));  // keeps the header
        auto ki = kitolt1408(m, be);
        EXPECT_EQ(m.szoveg("f0569aa"), e.r569) << e.nykod;
        EXPECT_EQ(m.szoveg("f0573aa"), e.r573) << e.nykod;
        EXPECT_EQ(ki.uzenetek.size(), e.uzenet) << e.nykod;
        if (e.uzenet) { EXPECT_EQ(ki.uzenetek[0].cim, "Figyelem!"); }
    }
}

// The period entered is the overlap of the declared period and the childcare work: the later
// start, 5 March, and the earlier end, 20 March. idoszak08 has to set dattol and datig before the
// fill, which reads them.
TEST(Kitolt1408, ChildcareWork) {
    Bemenet08 be = alap();
    idoszak08(2014, 3, Y(2014, 3, 5), Date(), be.dattol, be.datig);
    be.alkalm.gyedmv = true;
    be.alkalm.gyedmvtol = Y(2014, 1, 1);
    be.alkalm.gyedmvig = Y(2014, 3, 20);
    be.alkalm.gyesmv = true;
    be.alkalm.gyesmvtol = Y(2014, 4, 1);  // after the month: the fields keep their values
    Mezok08 m;
    kitolt1408(m, be);
    EXPECT_EQ(m.datum("f0547ba"), Y(2014, 3, 5));
    EXPECT_EQ(m.datum("f0547ca"), Y(2014, 3, 20));
    EXPECT_TRUE(m.datum("f0548ba").is_empty());
}

// Consecutive paid days join into one row and a gap starts the next. Days 3 to 5 give 0703 to 0705
// with 3000 + 4000 + 5000 = 12000 and 3 * 500 = 1500; day 9 stands alone. The arrays are indexed
// by day less one.
TEST(Kitolt1408, SimplifiedEmploymentRuns) {
    Bemenet08 be = alap(7);
    be.alkalm.alkmvtip = 5;
    be.alkalm.nykod2013 = "3";
    Egyszerusitett e;
    e.ossznap = 4;
    for (int d : {3, 4, 5, 9}) {
        e.jov[size_t(d - 1)] = Decimal(1000 * d);
        e.belyeg[size_t(d - 1)] = Decimal(500);
    }
    be.alkmv = e;
    Mezok08 m;
    kitolt1408(m, be);
    EXPECT_EQ(m.szoveg("f21944"), "3");
    EXPECT_EQ(m.szoveg("f21947"), "60");
    EXPECT_EQ(m.szoveg("f805a"), "05");
    EXPECT_EQ(m.szoveg("f805b"), "0703");
    EXPECT_EQ(m.szoveg("f805c"), "0705");
    EXPECT_EQ(m.szam("f805d"), Decimal(12000));
    EXPECT_EQ(m.szam("f805e"), Decimal(1500));
    EXPECT_EQ(m.szoveg("f806b"), "0709");
    EXPECT_EQ(m.szoveg("f806c"), "0709");
    EXPECT_EQ(m.szam("f806d"), Decimal(9000));
    EXPECT_EQ(m.szoveg("f807a"), "");
    EXPECT_EQ(m.szam("f821d"), Decimal(21000));
    EXPECT_EQ(m.szam("f821e"), Decimal(2000));

    // Every other day of a 31-day month: sixteen runs fill the sixteen rows.
    Egyszerusitett sok;
    sok.ossznap = 16;
    // Two runs need a free day between them, so a 31-day month can have no more than sixteen,
    // which is exactly rows 805 to 820.
    for (int d = 1; d <= 31; d += 2) sok.jov[size_t(d - 1)] = Decimal(1);
    be.alkmv = sok;
    Mezok08 s;
    kitolt1408(s, be);
    EXPECT_EQ(s.szoveg("f820b"), "0731");
    EXPECT_EQ(s.szam("f821d"), Decimal(16));
}

TEST(Kitolt1408, EmptyHeaders) {
    // All header boxes are filled beforehand, so that an empty one afterwards was cleared by the
    // fill and not merely left alone.
    auto fejlecek = [](Mezok08& m) {
        for (const char* f : {"f15449", "f15768", "f22456", "f15810", "f15814", "f0523aa"}) m.set(f, "1");
        m.set("f15453", Y(2014, 3, 1));
        m.set("f0524aa", Decimal(40));
    };
    // No amount in column c of 1408-09 and no FEOR-08 code: both headers and rows 523-524 go.
    Bemenet08 be = alap();
    be.alkalm.feor08 = "";
    Mezok08 m;
    fejlecek(m);
    kitolt1408(m, be);
    for (const char* f : {"f15449", "f15768", "f22456", "f15810", "f15814", "f0523aa"}) EXPECT_EQ(m.szoveg(f), "") << f;
    EXPECT_TRUE(m.datum("f15453").is_empty());
    EXPECT_EQ(m.szam("f0524aa"), Decimal(0));
    // With a FEOR-08 code the 1408-08 header stays.
    Mezok08 k;
    fejlecek(k);
    kitolt1408(k, alap());
    EXPECT_EQ(k.szoveg("f15768"), "");
    EXPECT_EQ(k.szoveg("f15814"), "1");
    // An amount keeps the 1408-09 header; quality "41" clears rows 523-524, and without a 1993
    // code the 1408-08 header too.
    Bemenet08 q = alap();
    // The FEOR-08 code of the base input is still there, yet f15814 goes: for quality 41 that code
    // does not keep the header.
    q.alkalm.alkmin = "41";
    Mezok08 a;
    fejlecek(a);
    a.set("f0579ca", Decimal(10));
    kitolt1408(a, q);
    EXPECT_EQ(a.szoveg("f15768"), "1");
    EXPECT_EQ(a.szoveg("f0523aa"), "");
    EXPECT_EQ(a.szoveg("f15814"), "");
}

// The advance of 5000 is only announced in a message, not entered. The stored 3000 is removed and
// the total f0428ea follows it to 0, so that the user enters the row by hand.
TEST(Kitolt1408, DividendAdvanceAndPersonalAllowance) {
    Bemenet08 be = alap();
    be.ber.ovoe = Decimal(5000);
    be.ber.szjacsok = Decimal(1);
    Mezok08 m;
    m.set("f0424ea", Decimal(3000));
    auto ki = kitolt1408(m, be);
    EXPECT_EQ(m.szam("f0424ea"), Decimal(0));
    EXPECT_EQ(m.szam("f0428ea"), Decimal(0));
    EXPECT_EQ(m.szoveg("f0403aa"), "X");
    ASSERT_EQ(ki.uzenetek.size(), 1u);
    EXPECT_EQ(ki.uzenetek[0].cim, "Osztalékelőleg");
}

}  // namespace
}  // namespace vexo::taxforms
