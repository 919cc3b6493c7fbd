// The entry screen's model on real tables: the list, its filter and search, the months of the
// selected employee, the forms it opens, and the deletion as one unit (18 against 24 correction
// rows, a record another user holds, a step that fails).

#include "fixture.h"
#include "shell/tests/killloop.h"

#include <signal.h>
#include <sys/wait.h>
#include "payroll/entry/nypvalt.h"
#include "shell/formregistry.h"

namespace vexo::payroll::entry::test {
namespace {

TEST(BerbevList, NameOrderFilterAndSearch) {
    Books b("list");
    b.employee(1, "Szabó Éva");
    b.employee(2, "Kovács Béla");
    b.employee(3, "Alkalmi Ottó", {{"alkmin", Value(std::string("60"))}});
    b.employee(4, "Kiss Anna", {{"kilepdat", Value(d(2014, 1, 31))}});
    b.employee(5, "Kovács Ádám", {{"torzsszam", Value(std::string("B0042"))}});
    auto s = b.open();
    ASSERT_TRUE(s);
    ASSERT_EQ(s->lista().sorok(), 3);
    EXPECT_EQ(s->lista().kod(2), "Szabó Éva");  // name order
    EXPECT_EQ(s->sor(), 0);
    EXPECT_EQ(b.g.bernyomtsorsz, 1);
    EXPECT_EQ(b.g.hazon, 25);

    // The search: upper case, the first listed name; a miss keeps the selection.
    ASSERT_TRUE(s->keres("szab"));
    EXPECT_EQ(s->alkalmazott().sorsz, 1);
    EXPECT_FALSE(s->keres("szabx"));
    EXPECT_EQ(s->alkalmazott().sorsz, 1);
    EXPECT_FALSE(s->keres("Kiss"));  // left and not listed
    ASSERT_TRUE(s->keres(""));
    EXPECT_EQ(s->sor(), 0);

    s->set_szuro({true, true, ""});
    EXPECT_EQ(s->lista().sorok(), 5);
    ASSERT_TRUE(s->keres("kiss"));
    EXPECT_EQ(s->alkalmazott().sorsz, 4);
    s->set_szuro({true, true, "B00"});
    ASSERT_EQ(s->lista().sorok(), 1);
    EXPECT_EQ(s->alkalmazott().sorsz, 5);
    s->set_szuro({false, false, "ZZZ"});
    EXPECT_TRUE(s->ures());
    EXPECT_FALSE(s->allapot().szamfejtes || s->allapot().hozott || s->allapot().nyomtatvanyok);
    s.reset();
    EXPECT_EQ(b.g.bernyomtsorsz, 0);
    EXPECT_EQ(b.g.hazon, 1);
}

TEST(BerbevMonths, FoundByTheEmployeeInMonthOrderAndTheFormsOpened) {
    Books b("months");
    b.employee(1, "Első Ede", {{"belepdat", Value(d(2014, 3, 10))}});
    b.employee(2, "Második Mária");
    b.month(2, 2);
    b.month(1, 0);
    b.month(2, 1);
    b.month(2, 0);
    b.month(2, 3);
    b.registered["berb2014"] = true;
    auto s = b.open();
    ASSERT_TRUE(s);
    s->valaszt(Books::row_of(*s, "Második Mária"));
    ASSERT_EQ(s->honapok().size(), 4u);
    EXPECT_EQ(s->honapok()[0].ho, 0);
    EXPECT_EQ(s->honapok()[3].ho, 3);
    EXPECT_EQ(s->honap_sor(), 3);
    EXPECT_EQ(s->allapot().maxho, 3);

    s->szamfejtes();
    ASSERT_EQ(b.opened.size(), 1u);
    EXPECT_EQ(b.opened[0].nev, "berb2014");
    EXPECT_EQ(b.opened[0].args[0].as_decimal(), Decimal(1));
    EXPECT_EQ(b.opened[0].n, 2);
    EXPECT_EQ(b.opened[0].honapx, 4);

    s->valaszt_honap(1);  // January, not the last: viewed
    s->modositas();
    EXPECT_EQ(b.opened.back().nev, "berb2014");
    EXPECT_EQ(b.opened.back().args[0].as_decimal(), Decimal(3));
    EXPECT_EQ(b.opened.back().honapx, 1);
    EXPECT_EQ(s->honap_sor(), 1);  // redrawn on the same row

    // Only month 0 stored: a new month starts with the entry month; month 0 opens to be changed.
    s->valaszt(Books::row_of(*s, "Első Ede"));
    EXPECT_FALSE(s->allapot().hozott);
    s->szamfejtes();
    EXPECT_EQ(b.opened.back().honapx, 3);
    s->valaszt_honap(0);
    s->modositas();
    EXPECT_EQ(b.opened.back().nev, "berbhoz14");
    EXPECT_EQ(b.opened.back().args[0].as_decimal(), Decimal(2));
    // berbhoz14 is not among the forms of this test's program: the shell's notice.
    EXPECT_TRUE(shown(b.prompter, shell::kNotAvailable));

    // The register: positioned afterwards on the name it leaves in aktalknev.
    b.registered["alkalmbe14"] = true;
    s->torzs();
    EXPECT_EQ(b.opened.back().nev, "alkalmbe14");
    EXPECT_EQ(s->alkalmazott().nev, "Első Ede");
    EXPECT_TRUE(b.g.aktalknev.empty());

    s->kieso();
    EXPECT_EQ(b.kieso_calls, 1);
    s->nyomtatvanyok();
    EXPECT_EQ(b.opened.back().nev, "bernyomt");
    EXPECT_EQ(b.opened.back().args[0].as_decimal(), Decimal(1));  // Első Ede's record number
}

TEST(BerbevDelete, TheMonthItsLinesAndItsCorrectionRowOf18) {
    Books b("del18");
    b.employee(1, "Teszt Elek");
    b.employee(2, "Másik Marcell");
    b.correction_rows(1);
    b.correction_rows(2, 24);
    for (int m : {1, 2, 3}) b.month(1, m), b.month(2, m);
    auto s = b.open();
    ASSERT_TRUE(s);
    s->valaszt(Books::row_of(*s, "Teszt Elek"));
    s->valaszt_honap(1);  // February: refused
    s->torles();
    EXPECT_TRUE(shown(b.prompter, kCsakUtolso));
    EXPECT_EQ(b.count("ber10", 1), 3);

    s->valaszt_honap(2);
    s->torles();
    EXPECT_EQ(b.count("ber10", 1), 2);
    EXPECT_EQ(b.count("ber10", 1, 3), 0);
    EXPECT_EQ(b.count("berjov", 1, 3), 0);
    EXPECT_EQ(b.count("berjov", 1, 2), 1);
    EXPECT_EQ(b.hours(1, "201403"), 0);
    EXPECT_EQ(b.hours(1, "201403", "ejszakpotl"), 0);
    EXPECT_EQ(b.hours(1, "201402"), 160);
    EXPECT_EQ(s->honapok().size(), 2u);

    // 24 rows: the month goes, no correction row is cleared.
    s->valaszt(Books::row_of(*s, "Másik Marcell"));
    s->torles();
    EXPECT_EQ(b.count("ber10", 2, 3), 0);
    EXPECT_EQ(b.hours(2, "201403"), 160);
}

TEST(BerbevDelete, MonthZeroTakesItsSheetAndAsksWhenTheSettingSaysSo) {
    Books b("del0");
    b.employee(1, "Teszt Elek");
    b.month(1, 0);
    b.month(1, 1);
    b.append("adatlap", {{"sorszam", Value(Decimal(1))}});
    b.append("adatlap", {{"sorszam", Value(Decimal(2))}});
    b.g.bx[0] = true;
    auto s = b.open();
    ASSERT_TRUE(s);
    s->valaszt_honap(0);  // month 0 while January is the last: allowed
    b.prompter.answers = {false};
    s->torles();
    EXPECT_EQ(b.count("ber10", 1, 0), 1);
    b.prompter.answers = {true};
    s->torles();
    EXPECT_EQ(b.count("ber10", 1, 0), 0);
    EXPECT_EQ(b.count("adatlap", 1, std::nullopt, "sorszam"), 0);
    EXPECT_EQ(b.count("adatlap", 2, std::nullopt, "sorszam"), 1);
    EXPECT_EQ(b.count("ber10", 1, 1), 1);
}

TEST(BerbevDelete, ARecordAnotherUserHoldsStopsItAndNothingIsDeleted) {
    Books b("dellock");
    b.employee(1, "Teszt Elek");
    b.correction_rows(1);
    b.month(1, 1);
    b.month(1, 2);
    auto s = b.open();
    ASSERT_TRUE(s);
    // Another user holds the month's income line.
    auto other = table::Cursor::open(b.table("berjov"));
    ASSERT_TRUE(other.ok());
    ASSERT_TRUE(other->lock_record(2).ok());
    s->torles();
    ASSERT_FALSE(b.prompter.shown.empty());
    EXPECT_TRUE(shown(b.prompter, "a hónap jövedelmei")) << b.prompter.shown.back().text;
    EXPECT_EQ(b.count("ber10", 1, 2), 1);
    EXPECT_EQ(b.count("berjov", 1, 2), 1);
    EXPECT_EQ(b.hours(1, "201402"), 160);
    other->unlock_all();
    s->torles();
    EXPECT_EQ(b.count("ber10", 1, 2), 0);
}

TEST(BerbevDelete, AFailedStepWritesNothing) {
    Books b("delfail");
    b.employee(1, "Teszt Elek");
    b.correction_rows(1);
    b.month(1, 1);
    b.month(1, 2);
    // The last step fails: nothing of the unit is written, the payroll record and the correction
    // row before it stay.
    b.step = [](std::string_view t) {
        return t == "berjov" ? Status(Error(ErrorKind::Io, "írási hiba")) : Status();
    };
    auto s = b.open();
    ASSERT_TRUE(s);
    s->torles();
    ASSERT_FALSE(b.prompter.shown.empty());
    EXPECT_TRUE(shown(b.prompter, "írási hiba")) << b.prompter.shown.back().text;
    EXPECT_EQ(b.count("ber10", 1, 2), 1);
    EXPECT_EQ(b.count("berjov", 1, 2), 1);
    EXPECT_EQ(b.hours(1, "201402"), 160);
    EXPECT_EQ(b.hours(1, "201402", "ejszakpotl"), 5000);
    EXPECT_EQ(s->honapok().size(), 2u);
}

// A copy killed at each write, flush, rename and removal of the deletion: the month, its income
// line and its correction row are all there or all gone (the hours zeroed), never a month without
// its lines nor lines without their month; and the deletion done again after a kill that left
// them takes them.
TEST(BerbevDelete, ACopyKilledAtEachCallLeavesTheMonthWhollyOrNotAtAll) {
    Books b("delkill");
    b.employee(1, "Teszt Elek");
    b.correction_rows(1);
    b.month(1, 1);
    b.month(1, 2);
    auto allapot = [&] {
        return std::to_string(b.count("ber10", 1, 2)) + " " + std::to_string(b.count("berjov", 1, 2)) + " " +
               std::to_string(b.hours(1, "201402"));
    };
    ASSERT_EQ(allapot(), "1 1 160");
    shell::testing::KeptFolder kept(b.dir);
    auto torol = [&] {
        auto s = b.open();
        if (!s) return false;
        s->torles();
        return b.count("ber10", 1, 2) == 0;
    };
    auto k = shell::testing::kill_at_each_call(torol, [&] { kept.put_back(); }, allapot, "1 1 160", "0 0 0", torol);
    EXPECT_TRUE(k.whole);
    EXPECT_GT(k.old_kills, 0);
    EXPECT_GT(k.new_kills, 0);
}

TEST(BerbevDelete, AMonthAnotherUserAddedMeanwhileIsNotDeleted) {
    Books b("delrace");
    b.employee(1, "Teszt Elek");
    b.month(1, 1);
    b.month(1, 2);
    auto s = b.open();
    ASSERT_TRUE(s);
    b.month(1, 3);  // stored by another user after the screen read the months
    s->torles();    // month 2 is no longer the last
    EXPECT_EQ(b.count("ber10", 1, 2), 1);
    EXPECT_EQ(s->honapok().size(), 3u);
    s->torles();  // now the last one, March
    EXPECT_EQ(b.count("ber10", 1, 3), 0);
}

TEST(BerbevOlder, The2008ScreenDeletesOnlyThePayrollRecord) {
    Books b("old", 2008);
    b.employee(1, "Teszt Elek");
    b.month(1, 1);
    b.month(1, 2);
    auto s = b.open(berbev01());
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->staff_filter_enabled());
    EXPECT_TRUE(s->reszletek().empty());
    s->szamfejtes();
    EXPECT_EQ(b.opened.back().nev, "berb2008");
    s->torles();
    EXPECT_EQ(b.count("ber", 1, 2), 0);
    EXPECT_EQ(b.count("ber", 1, 1), 1);
}

}  // namespace
}  // namespace vexo::payroll::entry::test

namespace vexo::payroll::entry::test {
namespace {

void fund_month(Books& b, int sorsz, int ho, int nyugjar, int nyugjar2, int anyugjar2 = 0, int mnyugjar2 = 0) {
    b.append("ber10", {{"sorsz", Value(Decimal(sorsz))},
                       {"ho", Value(Decimal(ho))},
                       {"nev", Value("Dolgozó " + std::to_string(sorsz))},
                       {"nyugjar", Value(Decimal(nyugjar))},
                       {"nyugjar2", Value(Decimal(nyugjar2))},
                       {"anyugjar2", Value(Decimal(anyugjar2))},
                       {"mnyugjar", Value(Decimal(10))},
                       {"mnyugjar2", Value(Decimal(mnyugjar2))},
                       {"kifiz", Value(Decimal(1000))}});
}

Decimal stored(Books& b, uint32_t recno, const char* f) {
    auto c = table::Cursor::open(b.table("ber10"), table::OpenMode::ReadOnly);
    (void)c->go_to(recno);
    return c->get(f)->as_decimal();
}

TEST(BerbevPensionSwitch, MergesTheDuesOfOctoberOnOnceAndReportsIt) {
    Books b("nyp", 2010);
    b.employee(1, "Dolgozó 1");
    b.employee(2, "Dolgozó 2");
    fund_month(b, 1, 9, 95, 80);         // 1: September, untouched
    fund_month(b, 1, 11, 95, 80, 0, 7);  // 2: merged
    fund_month(b, 1, 12, 50, 0, 1000);   // 3: no dues but a base: counted as changed
    fund_month(b, 2, 10, 40, 0);         // 4: nothing to merge
    fund_month(b, 1, 0, 5, 5);           // 5: month 0, never touched
    auto s = b.open();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->nypvalt_visible());
    s->nypvalt(true);
    EXPECT_EQ(b.prompter.shown.back().title, kNypvaltCim);
    EXPECT_EQ(b.prompter.shown.back().text, "Az összesen 3 leszámfejtett bérből 2 adataiban történt változás!");
    EXPECT_EQ(stored(b, 2, "nyugjar"), Decimal(175));
    EXPECT_EQ(stored(b, 2, "nyugjar2"), Decimal(0));
    EXPECT_EQ(stored(b, 2, "mnyugjar"), Decimal(17));
    EXPECT_EQ(stored(b, 2, "kifiz"), Decimal(1000));
    EXPECT_EQ(stored(b, 3, "anyugjar2"), Decimal(0));
    EXPECT_EQ(stored(b, 1, "nyugjar2"), Decimal(80));
    EXPECT_EQ(stored(b, 5, "nyugjar2"), Decimal(5));
    s->nypvalt(true);
    EXPECT_EQ(b.prompter.shown.back().text, "Az összesen 3 leszámfejtett bérből 0 adataiban történt változás!");
    EXPECT_EQ(stored(b, 2, "nyugjar"), Decimal(175));
    // The selected employee only: Dolgozó 2 has one month of the three.
    s->valaszt(Books::row_of(*s, "Dolgozó 2"));
    s->nypvalt(false);
    EXPECT_EQ(b.prompter.shown.back().text, "Az összesen 1 leszámfejtett bérből 0 adataiban történt változás!");
}

TEST(BerbevPensionSwitch, ARecordAnotherUserHoldsIsNamedAndNotCounted) {
    Books b("nyplock", 2010);
    b.employee(1, "Dolgozó 1");
    fund_month(b, 1, 10, 95, 80);
    fund_month(b, 1, 11, 95, 80);
    auto s = b.open();
    ASSERT_TRUE(s);
    auto other = table::Cursor::open(b.table("ber10"));
    ASSERT_TRUE(other->lock_record(2).ok());
    s->nypvalt(true);
    const std::string& text = b.prompter.shown.back().text;
    EXPECT_EQ(text.rfind("Az összesen 1 leszámfejtett bérből 1 adataiban", 0), 0u) << text;
    EXPECT_NE(text.find("Dolgozó 1, 11. hónap"), std::string::npos) << text;
    EXPECT_EQ(stored(b, 2, "nyugjar2"), Decimal(80));
    other->unlock_all();
}

}  // namespace
}  // namespace vexo::payroll::entry::test
