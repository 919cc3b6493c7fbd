// The year carry-over: its refusals, the employees' leave and codes by year, the opening
// entries, the absence-fee rows, the 2004 VAT codes, the assets and online invoices, and the run
// that another user or a kill interrupts.
#include <gtest/gtest.h>

#include <fstream>

#include "bovito_fixture.h"
#include "masterdata/atvesz.h"
#include "platform/swap/tests/child.h"
#include "shell/tests/syscallkill.h"

using namespace vexo;
using namespace vexo::masterdata;
using namespace vexo::masterdata::testing;
using table::Cursor;
using table::OpenMode;

namespace {

Date ymd(int y, int m, int d) { return *Date::from_ymd(y, m, d); }

struct CarryOver : ::testing::Test {
    DataFolder folder;
    shell::Globals g;
    shell::ScriptedPrompter prompter;
    int warnings = 0;  // figyelmeztet2 opened
    bool warning_answer = true;

    void SetUp() override {
        ugyfel("ABCD", "Alfa Kft.", 2014);
        year(2014);
    }

    // Books of the year and the one before, the globals on the year.
    void year(int y) {
        books_globals(g, "ABCD", y, "Alfa Kft.");
        shell::globals().aktazon = "ABCD";
        for (int e : {y - 1, y})
            if (!fs::exists("ABCD" + std::to_string(e))) konyv(g, "ABCD", e);
    }

    std::string cur(const std::string& t) { return g.ktar + "/" + t; }
    std::string prev(const std::string& t) { return "ABCD" + std::to_string(g.ev - 1) + "/" + t; }

    Atvesz model(Date today) {
        Karbantartas k{g, prompter, fs::current_path(), {}};
        return Atvesz(k, [this] { ++warnings; return warning_answer; }, today);
    }
    Atvesz::Vege run(const AtveszValasztas& v, std::deque<bool> answers = {}) {
        prompter.answers = answers;
        prompter.answers.push_front(true);  // "Folytassam?"
        return model(ymd(g.ev, 6, 1)).atvetel(v);
    }
    bool shown(const std::string& text) const {
        for (auto& s : prompter.shown)
            if (s.text.find(text) != std::string::npos) return true;
        return false;
    }
};

AtveszValasztas only(bool AtveszValasztas::*box) {
    AtveszValasztas v;
    v.*box = true;
    return v;
}

TEST(CarryOverRules, BasicLeaveByAge) {
    struct Case {
        int age, days;
    };
    for (Case c : {Case{16, 25}, {17, 25}, {18, 20}, {24, 20}, {25, 21}, {27, 21}, {28, 22}, {30, 22}, {31, 23},
                   {32, 23}, {33, 24}, {34, 24}, {35, 25}, {36, 25}, {37, 26}, {38, 26}, {39, 27}, {40, 27},
                   {41, 28}, {42, 28}, {43, 29}, {44, 29}, {45, 30}, {63, 30}})
        EXPECT_EQ(alapszabadsag(c.age), c.days) << c.age;
}

TEST_F(CarryOver, RefusalsCopyNothing) {
    add(prev("partner.dbf"), {{"partazon", Value(Decimal(1))}, {"partnev", Value("Előző")}});
    // No: nothing happens.
    prompter.answers = {false};
    EXPECT_EQ(model(ymd(2014, 6, 1)).atvetel(only(&AtveszValasztas::partner)), Atvesz::Vege::Marad);
    EXPECT_TRUE(values(cur("partner.dbf"), "partnev").empty());
    // A year before the calendar year asks figyelmeztet2; its refusal stops.
    warning_answer = false;
    prompter.answers = {true};
    EXPECT_EQ(model(ymd(2016, 1, 2)).atvetel(only(&AtveszValasztas::partner)), Atvesz::Vege::Marad);
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(values(cur("partner.dbf"), "partnev").empty());
    // A previous year extended by an older program.
    {
        auto c = Cursor::open(prev("dbfver.dbf"), OpenMode::Exclusive);
        ASSERT_TRUE(c->go_top().ok());
        ASSERT_TRUE(c->set("verzio", Value("V21.05")).ok());
    }
    EXPECT_EQ(run(only(&AtveszValasztas::partner)), Atvesz::Vege::Marad);
    EXPECT_EQ(prompter.shown.back().title, "Verzió eltérés");
    EXPECT_TRUE(values(cur("partner.dbf"), "partnev").empty());
    // One extended by a newer one passes.
    {
        auto c = Cursor::open(prev("dbfver.dbf"), OpenMode::Exclusive);
        ASSERT_TRUE(c->go_top().ok());
        ASSERT_TRUE(c->set("verzio", Value("V23.01")).ok());
    }
    EXPECT_EQ(run(only(&AtveszValasztas::partner)), Atvesz::Vege::Bezar);
    EXPECT_EQ(values(cur("partner.dbf"), "partnev"), (std::vector<std::string>{"Előző"}));
    // No cash book in the previous year: said, and the form closes (the re-sort runs).
    fs::remove(prev("vexo.dbf"));
    EXPECT_EQ(run(only(&AtveszValasztas::partner)), Atvesz::Vege::Bezar);
    EXPECT_EQ(prompter.shown.back().text, "Előző évi könyvelés nem található!");
}

TEST_F(CarryOver, NothingTickedOnlyAsksAndChecks) {
    EXPECT_EQ(run(AtveszValasztas{}), Atvesz::Vege::Bezar);
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_FALSE(work_folders_left());
}

TEST_F(CarryOver, LeaveOfTheNewYear) {
    struct Emp {
        const char* nev;
        Date born;
        bool tag;
        const char* alkmin;
        int gyszab, tanszab, napiora;
        int alap, fiz, fizo, betego;
    };
    const std::vector<Emp> emps = {
        {"Ifjú Ádám", ymd(1997, 3, 1), false, "", 2, 0, 8, 25, 27, 216, 120},
        {"Közép Éva", ymd(1970, 12, 31), false, "", 0, 1, 6, 29, 30, 180, 90},
        {"Idős Géza", ymd(1969, 1, 1), false, "", 0, 0, 8, 30, 30, 240, 120},
        {"Tag Tamás", ymd(1980, 1, 1), true, "", 3, 0, 8, 0, 0, 0, 0},
        {"Minősített", ymd(1980, 1, 1), false, "41", 3, 0, 8, 0, 0, 0, 0},
        {"Dátum Nélkül", Date(), false, "", 0, 0, 8, 0, 0, 0, 120},
    };
    int n = 0;
    for (const Emp& e : emps)
        add(prev("alkalm.dbf"), {{"sorsz", Value(Decimal(++n))}, {"nev", Value(e.nev)}, {"szulido", Value(e.born)},
                                 {"tarsasvall", Value(e.tag)}, {"alkmin", Value(e.alkmin)}, {"gyszab", Value(Decimal(e.gyszab))},
                                 {"tanszab", Value(Decimal(e.tanszab))}, {"napiora", Value(Decimal(e.napiora))},
                                 {"rendszab", Value(Decimal(5))}, {"fizszabo", Value(Decimal(999))}});
    {
        auto c = Cursor::open(prev("alkalm.dbf"), OpenMode::Exclusive);
        ASSERT_TRUE(c->create_tag({"cim", "cim"}).ok());
    }
    EXPECT_EQ(run(only(&AtveszValasztas::alkalm), {true}), Atvesz::Vege::Bezar);
    EXPECT_TRUE(shown("Nincs kitöltve a születési dátum!(Dátum Nélkül)"));
    auto alap = values(cur("alkalm.dbf"), "alapszab"), fiz = values(cur("alkalm.dbf"), "fizszab"),
         fizo = values(cur("alkalm.dbf"), "fizszabo"), betego = values(cur("alkalm.dbf"), "betegszabo");
    ASSERT_EQ(alap.size(), emps.size());
    for (size_t i = 0; i < emps.size(); ++i) {
        SCOPED_TRACE(emps[i].nev);
        EXPECT_EQ(alap[i], std::to_string(emps[i].alap));
        EXPECT_EQ(fiz[i], std::to_string(emps[i].fiz));
        // A member's hours keep their values.
        EXPECT_EQ(fizo[i], std::to_string(emps[i].tag || *emps[i].alkmin ? 999 : emps[i].fizo));
        if (!emps[i].tag && !*emps[i].alkmin) { EXPECT_EQ(betego[i], std::to_string(emps[i].betego)); }
    }
    // The copy has the dictionary's tags, not the previous year's own.
    auto tags = tag_names(cur("alkalm.dbf"));
    for (const char* t : {"nev", "sorsz"}) EXPECT_NE(std::find(tags.begin(), tags.end(), t), tags.end()) << t;
    EXPECT_EQ(std::find(tags.begin(), tags.end(), "cim"), tags.end());
}

TEST_F(CarryOver, CodeConversionsByTheYearOpened) {
    struct Case {
        int year;
        const char* field;
        int before, after;
    };
    const std::vector<Case> cases = {
        {2011, "szjamod", 3, 1}, {2011, "szjamod", 5, 2}, {2011, "szjamod", 6, 6}, {2012, "szjamod", 2, 4},
        {2012, "szjamod", 3, 3}, {2013, "szjamod", 4, 2}, {2013, "szjamod", 2, 1}, {2013, "szjamod", 5, 1},
        {2014, "szfejtmod", 4, 2}, {2014, "szfejtmod", 3, 3}, {2016, "ehkosszeg", 31250, 33335},
        {2015, "ehkosszeg", 31250, 31250}, {2015, "szjamod", 4, 4},
    };
    for (int y : {2011, 2012, 2013, 2014, 2015, 2016}) {
        year(y);
        fs::remove_all(prev(""));
        konyv(g, "ABCD", y - 1);
        int n = 0;
        for (const Case& c : cases)
            if (c.year == y)
                add(prev("alkalm.dbf"), {{"sorsz", Value(Decimal(++n))}, {"nev", Value("E" + std::to_string(n))},
                                         {"szulido", Value(ymd(1980, 1, 1))}, {c.field, Value(Decimal(c.before))}});
        prompter.shown.clear();
        ASSERT_EQ(run(only(&AtveszValasztas::alkalm), {false}), Atvesz::Vege::Bezar) << y;
        n = 0;
        for (const Case& c : cases)
            if (c.year == y) {
                EXPECT_EQ(values(cur("alkalm.dbf"), c.field)[size_t(n++)], std::to_string(c.after))
                    << y << " " << c.field << " " << c.before;
            }
    }
}

TEST_F(CarryOver, FamilyAllowanceAndPensionFundOfTheirYears) {
    struct Case {
        int year, dependants, claimed;
        int64_t amount;
    };
    for (Case c : {Case{2016, 0, 1, 0}, {2016, 1, 1, 66670}, {2016, 2, 2, 166660}, {2017, 2, 1, 100000},
                   {2018, 2, 1, 116670}, {2019, 2, 2, 266660}, {2019, 3, 1, 220000}, {2019, 4, 3, 660000}}) {
        SCOPED_TRACE(std::to_string(c.year) + " " + std::to_string(c.dependants));
        year(c.year);
        fs::remove_all(prev(""));
        konyv(g, "ABCD", c.year - 1);
        add(prev("alkalm.dbf"), {{"sorsz", Value(Decimal(1))}, {"nev", Value("Szülő")}, {"szulido", Value(ymd(1980, 1, 1))},
                                 {"cskedvkod", Value(Decimal(1))}, {"eltszama", Value(Decimal(c.dependants))},
                                 {"akteltsz", Value(Decimal(c.claimed))}, {"cskosszeg", Value(Decimal(1))}});
        add(prev("alkalm.dbf"), {{"sorsz", Value(Decimal(2))}, {"nev", Value("Másik")}, {"szulido", Value(ymd(1980, 1, 1))},
                                 {"cskedvkod", Value(Decimal(0))}, {"eltszama", Value(Decimal(2))},
                                 {"akteltsz", Value(Decimal(2))}, {"cskosszeg", Value(Decimal(5))}});
        ASSERT_EQ(run(only(&AtveszValasztas::alkalm), {false}), Atvesz::Vege::Bezar);
        EXPECT_EQ(values(cur("alkalm.dbf"), "cskosszeg"), (std::vector<std::string>{std::to_string(c.amount), "5"}));
    }
    year(2012);
    add(prev("alkalm.dbf"), {{"sorsz", Value(Decimal(1))}, {"nev", Value("Visszalépő")}, {"szulido", Value(ymd(1980, 1, 1))},
                             {"nyptbatlep", Value(ymd(2011, 5, 1))}, {"mnykod", Value("1234")}, {"allampkod", Value("HUN")}});
    ASSERT_EQ(run(only(&AtveszValasztas::alkalm), {false}), Atvesz::Vege::Bezar);
    EXPECT_EQ(values(cur("alkalm.dbf"), "nypbelep"), (std::vector<std::string>{"2011.05.01"}));
    EXPECT_EQ(values(cur("alkalm.dbf"), "mnykod"), (std::vector<std::string>{"0000"}));
    EXPECT_EQ(values(cur("alkalm.dbf"), "mnynev"), (std::vector<std::string>{"TB nyugdíjpénztár"}));
    EXPECT_EQ(values(cur("alkalm.dbf"), "allampk2"), (std::vector<std::string>{"HU"}));
}

TEST_F(CarryOver, LeaversOfEarlierYearsDeletedOnRequest) {
    add(prev("alkalm.dbf"), {{"sorsz", Value(Decimal(1))}, {"nev", Value("Marad")}, {"szulido", Value(ymd(1980, 1, 1))}});
    add(prev("alkalm.dbf"), {{"sorsz", Value(Decimal(2))}, {"nev", Value("Elment")}, {"szulido", Value(ymd(1980, 1, 1))},
                             {"kilepdat", Value(ymd(2013, 8, 31))}});
    add(prev("alkalm.dbf"), {{"sorsz", Value(Decimal(3))}, {"nev", Value("Idén megy")}, {"szulido", Value(ymd(1980, 1, 1))},
                             {"kilepdat", Value(ymd(2014, 3, 31))}});
    ASSERT_EQ(run(only(&AtveszValasztas::alkalm), {false, true}), Atvesz::Vege::Bezar);
    EXPECT_EQ(values(cur("alkalm.dbf"), "nev"), (std::vector<std::string>{"Marad", "Idén megy"}));
    EXPECT_EQ(Cursor::open(cur("alkalm.dbf"), OpenMode::ReadOnly)->record_count(), 3u);  // not packed
}

TEST_F(CarryOver, OpeningEntriesFromOnePassOverThePreviousBook) {
    add(prev("pb.dbf"), {{"penzsz", Value("B")}, {"penznev", Value("Bank")}, {"penztar", Value(false)}});
    auto entry = [&](const char* desk, bool income, int amount, bool deleted = false) {
        add(prev("vexo.dbf"), {{"datum", Value(ymd(2013, 5, 1))}, {"penzkod", Value(desk)}, {"bevet", Value(income)},
                               {"bruttossz", Value(Decimal(amount))}});
        if (deleted) {
            auto c = Cursor::open(prev("vexo.dbf"), OpenMode::Exclusive);
            ASSERT_TRUE(c->go_bottom().ok());
            ASSERT_TRUE(c->delete_record().ok());
        }
    };
    entry("P", true, 1000);
    entry("P", false, 3000);
    entry("P", true, 50000, true);  // deleted: does not count
    entry("B", true, 500);
    add(cur("vexo.dbf"), {{"datum", Value(ymd(2014, 2, 1))}, {"bizszam", Value("B1")}});
    AtveszValasztas v;
    v.pb = v.nyito = true;
    ASSERT_EQ(run(v), Atvesz::Vege::Bezar);
    EXPECT_EQ(values(cur("vexo.dbf"), "bizszam"), (std::vector<std::string>{"B1", "NY-P", "NY-B"}));
    EXPECT_EQ(values(cur("vexo.dbf"), "bruttossz"), (std::vector<std::string>{"0", "-2000", "500"}));
    EXPECT_EQ(values(cur("vexo.dbf"), "bevet"), (std::vector<std::string>{"F", "T", "T"}));
    EXPECT_EQ(values(cur("vexo.dbf"), "sorszam"), (std::vector<std::string>{"0", "2", "3"}));
    EXPECT_EQ(values(cur("vexo.dbf"), "szoveg")[1], "Nyitó készlet-Pénztár");
    EXPECT_EQ(values(cur("vexo.dbf"), "datum")[2], "2014.01.01");
    // A rerun offers each one for overwriting: yes for the cash desk, no for the bank.
    entry("P", true, 7000);
    entry("B", true, 100);
    prompter.shown.clear();
    ASSERT_EQ(run(v, {true, false}), Atvesz::Vege::Bezar);
    EXPECT_TRUE(shown("A nyitó készlet (Pénztár) már le lett könyvelve! Felülírja?"));
    EXPECT_EQ(values(cur("vexo.dbf"), "bruttossz"), (std::vector<std::string>{"0", "5000", "500"}));
}

TEST_F(CarryOver, AbsenceFeeRowsOfEmployeesWithEighteenRows) {
    for (int s : {1, 2, 3})
        add(prev("alkalm.dbf"), {{"sorsz", Value(Decimal(s))}, {"nev", Value("E" + std::to_string(s))},
                                 {"szulido", Value(ymd(1980, 1, 1))}});
    auto rows = [&](int sorsz, int n) {
        for (int i = 0; i < n; ++i) {
            int y = i < 12 ? 2013 : 2014, m = i < 12 ? i + 1 : i - 11;
            add(prev("tavdijkorr.dbf"), {{"sorsz", Value(Decimal(sorsz))},
                                         {"evhonap", Value(std::to_string(y) + (m < 10 ? "0" : "") + std::to_string(m))},
                                         {"oledora", Value(Decimal(100 * sorsz + m))}});
        }
    };
    rows(1, 18);
    rows(2, 17);
    rows(3, 19);
    // A current row of the earlier layout, and one of the employee's months already there.
    {
        auto t = Cursor::open(cur("tavdijkorr.dbf"), OpenMode::Exclusive);
        ASSERT_TRUE(table::add_column(*t, {"sorszam", 'N', 5}).ok());
        ASSERT_TRUE(t->append({{"sorsz", Value(Decimal(1))}, {"evhonap", Value("201308")}, {"oledora", Value(Decimal(1))}}).ok());
        ASSERT_TRUE(t->append({{"sorsz", Value(Decimal(9))}, {"evhonap", Value("201401")}, {"sorszam", Value(Decimal(4))}}).ok());
    }
    AtveszValasztas v;
    v.alkalm = v.tavdij = true;
    ASSERT_EQ(run(v, {false}), Atvesz::Vege::Bezar);
    auto keys = values(cur("tavdijkorr.dbf"), "evhonap");
    auto who = values(cur("tavdijkorr.dbf"), "sorsz");
    auto hours = values(cur("tavdijkorr.dbf"), "oledora");
    ASSERT_EQ(keys.size(), 1u + 5u + 12u);  // July to December of 2013 (August was there), all of 2014
    for (auto& w : who) EXPECT_EQ(w, "1");
    EXPECT_EQ(keys[0], "201308");
    EXPECT_EQ(hours[0], "108");  // the previous year's August copied over the row
    EXPECT_EQ(keys[1], "201307");
    EXPECT_EQ(hours[1], "107");
    EXPECT_EQ(keys[6], "201401");
    EXPECT_EQ(hours[6], "0");  // the current year's months start empty
    EXPECT_EQ(keys.back(), "201412");
    // A second run updates the previous year's months and leaves the current ones.
    {
        auto t = Cursor::open(cur("tavdijkorr.dbf"), OpenMode::Exclusive);
        ASSERT_TRUE(t->go_to(7).ok());
        ASSERT_TRUE(t->set("oledora", Value(Decimal(55))).ok());
    }
    ASSERT_EQ(run(v, {false}), Atvesz::Vege::Bezar);
    EXPECT_EQ(values(cur("tavdijkorr.dbf"), "oledora")[6], "55");
    EXPECT_EQ(values(cur("tavdijkorr.dbf"), "evhonap").size(), 18u);
}

TEST_F(CarryOver, AbsenceFeesWithoutEmployeesAskFirst) {
    add(prev("tavdijkorr.dbf"), {{"sorsz", Value(Decimal(1))}, {"evhonap", Value("201307")}});
    ASSERT_EQ(run(only(&AtveszValasztas::tavdij), {false}), Atvesz::Vege::Bezar);
    EXPECT_TRUE(shown("A távolléti díj átvétele előtt egyszer mindenképpen át kell venni az alkalmazott törzset!"));
    EXPECT_EQ(prompter.shown[1].ikon, shell::Ikon::Figyelmeztetes);
    EXPECT_TRUE(values(cur("tavdijkorr.dbf"), "evhonap").empty());
}

TEST_F(CarryOver, InvoicesOf2004AssetsAndOnlineInvoices) {
    year(2004);
    for (int code : {1, 2, 3, 5, 6, 7})
        add(prev("szamlak.dbf"), {{"bizszam", Value("S" + std::to_string(code))}, {"afakod1", Value(Decimal(code))},
                                  {"afakod2", Value(Decimal(code == 2 ? 3 : 0))}, {"afakod3", Value(Decimal(5))}});
    add(prev("eszkoz.dbf"), {{"eddigelsz", Value(Decimal(1000))}, {"idenelsz", Value(Decimal(250))}});
    for (auto [biz, posted, skip] : {std::tuple{"O1", false, false}, {"O2", true, false}, {"O3", false, true}})
        add(prev("osaszal.dbf"), {{"bizszam", Value(biz)}, {"konyvelt", Value(posted)}, {"nkonyvel", Value(skip)}});
    AtveszValasztas v;
    v.szamlak = v.eszkoz = v.osaszal = true;
    ASSERT_EQ(run(v), Atvesz::Vege::Bezar);
    EXPECT_EQ(values(cur("szamlak.dbf"), "afakod1"), (std::vector<std::string>{"1", "6", "5", "7", "8", "7"}));
    EXPECT_EQ(values(cur("szamlak.dbf"), "afakod2"), (std::vector<std::string>{"0", "5", "0", "0", "0", "0"}));
    EXPECT_EQ(values(cur("szamlak.dbf"), "afakod3"), (std::vector<std::string>(6, "5")));
    EXPECT_EQ(tag_names(cur("szamlak.dbf")), (std::vector<std::string>{"afaesed", "datum", "telj"}));
    EXPECT_EQ(values(cur("eszkoz.dbf"), "eddigelsz"), (std::vector<std::string>{"1250"}));
    EXPECT_EQ(values(cur("eszkoz.dbf"), "idenelsz"), (std::vector<std::string>{"0"}));
    EXPECT_EQ(values(cur("osaszal.dbf"), "bizszam"), (std::vector<std::string>{"O1"}));
    EXPECT_EQ(Cursor::open(cur("osaszal.dbf"), OpenMode::ReadOnly)->record_count(), 1u);
    // Other years keep the codes.
    year(2005);
    add(prev("szamlak.dbf"), {{"bizszam", Value("T")}, {"afakod1", Value(Decimal(5))}});
    ASSERT_EQ(run(only(&AtveszValasztas::szamlak)), Atvesz::Vege::Bezar);
    EXPECT_EQ(values(cur("szamlak.dbf"), "afakod1").back(), "5");
}

TEST_F(CarryOver, AnotherUsersTableStopsEverythingBeforeAnyChange) {
    add(prev("partner.dbf"), {{"partazon", Value(Decimal(1))}, {"partnev", Value("Előző")}});
    add(prev("osaszal.dbf"), {{"bizszam", Value("O1")}});
    swap::test::Holder other([this] { return Cursor::open(cur("osaszal.dbf"), OpenMode::Shared); });
    ASSERT_TRUE(other.ok);
    AtveszValasztas v;
    v.partner = v.osaszal = true;
    EXPECT_EQ(run(v), Atvesz::Vege::Marad);
    // The table named as the user knows it, never by a path of the data folder.
    EXPECT_TRUE(shown("A(z) osaszal.dbf táblát most más is használja"));
    EXPECT_FALSE(shown(cur("osaszal.dbf")));
    EXPECT_TRUE(shown("nem változtak"));
    EXPECT_TRUE(values(cur("partner.dbf"), "partnev").empty());
    EXPECT_FALSE(work_folders_left());
}

TEST_F(CarryOver, KilledMidSwapTheNextStartFindsTheYearWhole) {
    add(prev("partner.dbf"), {{"partazon", Value(Decimal(1))}, {"partnev", Value("Előző")}});
    add(prev("pb.dbf"), {{"penzsz", Value("B")}, {"penznev", Value("Bank")}});
    add(prev("vexo.dbf"), {{"datum", Value(ymd(2013, 5, 1))}, {"penzkod", Value("P")}, {"bevet", Value(true)},
                           {"bruttossz", Value(Decimal(800))}});
    add(cur("partner.dbf"), {{"partazon", Value(Decimal(2))}, {"partnev", Value("Idei")}});
    for (size_t at : {0, 2, 5}) {
        SCOPED_TRACE(at);
        int code = swap::test::run_killed_at(at, [&] {
            AtveszValasztas v;
            v.partner = v.pb = v.nyito = true;
            return run(v) == Atvesz::Vege::Bezar;
        });
        ASSERT_EQ(code, -1);
        shell::note_unfinished_swaps(prompter);
        EXPECT_EQ(values(cur("partner.dbf"), "partnev"), (std::vector<std::string>{"Előző"}));
        EXPECT_EQ(values(cur("pb.dbf"), "penzsz"), (std::vector<std::string>{"P", "B"}));
        EXPECT_EQ(values(cur("vexo.dbf"), "bizszam"), (std::vector<std::string>{"NY-P", "NY-B"}));
        EXPECT_FALSE(work_folders_left());
        // Back to the year before the run.
        fs::remove_all(g.ktar);
        konyv(g, "ABCD", 2014);
        add(cur("partner.dbf"), {{"partazon", Value(Decimal(2))}, {"partnev", Value("Idei")}});
    }
}

// Every rename of the carry-over done, and then the removal of its journal refused (a file
// server's error): the year holds what was carried over, and the user is told so, never that the
// year's data did not change.
TEST_F(CarryOver, AFailureAfterTheLastRenameTellsTheDataCarriedOver) {
    add(prev("partner.dbf"), {{"partazon", Value(Decimal(1))}, {"partnev", Value("Előző")}});
    add(cur("partner.dbf"), {{"partazon", Value(Decimal(2))}, {"partnev", Value("Idei")}});
    const std::string said = (fs::current_path() / "uzenet.txt").string();
    auto r = shell::testing::fail_at_syscall(
        [](const table::test::TracedCall& c) { return table::test::removes(c, "/naplo"); }, EIO, [&] {
            AtveszValasztas v;
            v.partner = true;
            const bool closed = run(v) == Atvesz::Vege::Bezar;
            std::string all;
            for (auto& m : prompter.shown) all += m.text + "\n";
            std::ofstream(said) << (closed ? "bezar\n" : "marad\n") << all;
            return true;
        });
    if (!r.traced) GTEST_SKIP() << "this process may not trace its children";
    ASSERT_EQ(r.failed, 1);
    std::ifstream in(said);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(values(cur("partner.dbf"), "partnev"), (std::vector<std::string>{"Előző"}));
    EXPECT_EQ(text.find("nem változtak"), std::string::npos) << text;
    EXPECT_NE(text.find("megtörtént"), std::string::npos) << text;
    EXPECT_NE(text.find("helyükre kerültek"), std::string::npos) << text;
}

}  // namespace

// ---- the windows ----

#include <QCheckBox>
#include <QPushButton>

#include "masterdata/atvesz_view.h"
#include "shell/tests/widgettest.h"

namespace {

TEST_F(CarryOver, WindowTicksAndItsMainKey) {
    shell::testing::app();
    shell::globals() = g;
    atvesz f(&prompter);
    shell::testing::show_active(f);
    EXPECT_FALSE(f.doboz(5)->isEnabled());  // opening entries wait for the cash desks
    f.doboz(4)->click();
    EXPECT_TRUE(f.doboz(5)->isEnabled());
    f.doboz(5)->click();
    f.doboz(4)->click();
    EXPECT_FALSE(f.doboz(5)->isEnabled());
    EXPECT_FALSE(f.doboz(5)->isChecked());
    f.doboz(0)->click();
    f.doboz(1)->click();
    f.doboz(0)->click();
    EXPECT_FALSE(f.doboz(1)->isChecked());
    EXPECT_TRUE(f.doboz(1)->isEnabled());
    f.mind()->click();
    AtveszValasztas all = f.valasztas();
    EXPECT_TRUE(all.nyito && all.osaszal && all.tavdij);
    // The main key: the first question answered No keeps the form open.
    prompter.answers = {false};
    f.atvetel()->click();
    EXPECT_TRUE(f.isVisible());
    // Yes: the run goes through and the form closes.
    prompter.answers = {true};
    for (int i = 0; i < 9; ++i)
        if (f.doboz(i)->isChecked()) f.doboz(i)->click();
    f.doboz(3)->click();
    ASSERT_TRUE(f.valasztas().partner);
    ASSERT_FALSE(f.valasztas().alkalm);
    add(prev("partner.dbf"), {{"partazon", Value(Decimal(1))}, {"partnev", Value("Előző")}});
    // 2014 is before the calendar year: figyelmeztet2 comes, and is confirmed.
    shell::testing::on_modal([](QWidget* w) {
        w->findChild<QCheckBox*>()->click();
        for (auto* b : w->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("&Tovább")) b->click();
    });
    f.atvetel()->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(values(cur("partner.dbf"), "partnev"), (std::vector<std::string>{"Előző"})) << prompter.shown.back().text;
}

TEST(CarryOverWarning, GoesOnOnlyOnceConfirmed) {
    shell::testing::app();
    bool answer = true;
    shell::testing::on_modal([](QWidget* w) {
        auto* go = shell::testing::child<QPushButton>(w);
        for (auto* b : w->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("&Tovább")) go = b;
        EXPECT_FALSE(go->isEnabled());
        w->findChild<QCheckBox*>()->click();
        EXPECT_TRUE(go->isEnabled());
        go->click();
    });
    answer = figyelmeztet2::run("2014", 2016);
    EXPECT_TRUE(answer);
    shell::testing::on_modal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_FALSE(figyelmeztet2::run("2014", 2016));
}

}  // namespace
