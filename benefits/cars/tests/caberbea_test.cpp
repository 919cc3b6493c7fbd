// The company-car settings to January 2009: the bands buffered and written together, a band
// another user changed meanwhile refused with the form left open, the settings record held from
// its first change, a missing table named.
#include <gtest/gtest.h>

#include "benefits/cars/caberbea.h"
#include "fixture.h"
#include "platform/table/structure.h"
#include "shell/beallit.h"
#include "shell/tests/killloop.h"

namespace vexo::benefits::cars::testing {
namespace {

// Two adjoining bands, 0 to 2000000 and 2000001 to 4000000, and one settings record are the
// starting state. The tests name these amounts directly, so changing them here changes what the
// tests expect.
class Beallitas : public Konyvek {
protected:
    void SetUp() override {
        Konyvek::SetUp();
        auto c = must(table::Cursor::open("caszja06.dbf"));
        must(c.append({{"tol", D(0)}, {"ig", D(2000000)}, {"kat1", D(10000)}, {"kat2", D(5000)}}));
        must(c.append({{"tol", D(2000001)}, {"ig", D(4000000)}, {"kat1", D(20000)}, {"kat2", D(10000)}}));
        std::error_code ec;
        fs::remove("berbea06.dbf", ec);
        // The settings table is made anew with three fields, so the single record appended below
        // is record 1.
        must(table::create_table("berbea06.dbf", {{"minber", 'N', 10, 0}, {"caehoszaz", 'N', 2, 0}, {"camadjszaz", 'N', 2, 0}}));
        auto b = must(table::Cursor::open("berbea06.dbf"));
        must(b.append({{"minber", D(62500)}, {"caehoszaz", D(25)}, {"camadjszaz", D(29)}}));
    }
    // Opens the table again at each call, so it sees what is stored, not what a form holds in its
    // buffer. Records count from 1 while the form's bands count from 0: band 1 of the form is
    // record 2.
    Decimal tarolt(const char* tabla, uint32_t rec, const char* mezo) {
        auto c = must(table::Cursor::open(tabla, table::OpenMode::ReadOnly));
        must(c.go_to(rec));
        return must(c.get(mezo)).as_decimal();
    }
};

// The same changes are made twice, first dropped with megsem and then saved with mentes. Columns
// of sav and sav_be follow the table: 0 is tol, 2 is kat1 and 3 is kat2.
TEST_F(Beallitas, MentesWritesTheChangedBandsAndThePercentagesMegsemNothing) {
    {
        auto f = must(Caberbea::nyit(".", 2008, p));
        EXPECT_EQ(f->cim(), "Bérszámfejtés beállításai - 2008.");
        ASSERT_EQ(f->savok(), 2);
        EXPECT_EQ(f->sav(1, 0), Decimal(2000001));
        EXPECT_EQ(f->szazalek("caehoszaz"), Decimal(25));
        must(f->sav_be(1, 2, Decimal(21000)));
        EXPECT_TRUE(f->szazalek_be("camadjszaz", Decimal(30)));
        EXPECT_EQ(tarolt("caszja06.dbf", 2, "kat1"), Decimal(20000));  // buffered until "Mentés"
        f->megsem();
        // After megsem the form itself shows the stored 20000 again, not the 21000 that was typed.
        EXPECT_EQ(f->sav(1, 2), Decimal(20000));
    }
    EXPECT_EQ(tarolt("berbea06.dbf", 1, "camadjszaz"), Decimal(29));
    auto f = must(Caberbea::nyit(".", 2008, p));
    must(f->sav_be(1, 2, Decimal(21000)));
    must(f->sav_be(0, 3, Decimal(4500)));
    EXPECT_TRUE(f->szazalek_be("camadjszaz", Decimal(30)));
    EXPECT_TRUE(f->mentes());
    EXPECT_EQ(tarolt("caszja06.dbf", 2, "kat1"), Decimal(21000));
    EXPECT_EQ(tarolt("caszja06.dbf", 1, "kat2"), Decimal(4500));
    EXPECT_EQ(tarolt("berbea06.dbf", 1, "camadjszaz"), Decimal(30));
    EXPECT_TRUE(p.shown.empty());
}

// The conflict is on the second band alone. The first band has no conflict, yet its 11000 must not
// be written either, or the bands would be a mix of two users' tables.
TEST_F(Beallitas, ABandAnotherUserChangedMeanwhileIsToldNothingOfOursIsWrittenAndTheFormStaysOpen) {
    auto f = must(Caberbea::nyit(".", 2008, p));
    must(f->sav_be(0, 2, Decimal(11000)));
    must(f->sav_be(1, 2, Decimal(22000)));
    {
        auto masik = must(table::Cursor::open("caszja06.dbf"));
        must(masik.go_to(2));
        must(masik.set("kat1", D(25000)));
    }
    EXPECT_FALSE(f->mentes());
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_NE(p.shown[0].text.find(shell::kModositasiHiba), std::string::npos);
    EXPECT_EQ(tarolt("caszja06.dbf", 1, "kat1"), Decimal(10000));  // all or nothing
    EXPECT_EQ(f->sav(1, 2), Decimal(25000));                      // the other user's value shown
    // Only the first band is entered again. The second now holds the other user's 25000 and goes
    // unchanged through the save that succeeds.
    must(f->sav_be(0, 2, Decimal(11000)));
    EXPECT_TRUE(f->mentes());
    EXPECT_EQ(tarolt("caszja06.dbf", 1, "kat1"), Decimal(11000));
    EXPECT_EQ(tarolt("caszja06.dbf", 2, "kat1"), Decimal(25000));
}

// Unlike the bands, which are compared at saving, the settings record is locked by the first real
// change. The second user is therefore stopped while typing, not at the save.
TEST_F(Beallitas, TheSettingsRecordIsHeldFromItsFirstChangeASecondUserIsToldWho) {
    auto elso = must(Caberbea::nyit(".", 2008, p));
    EXPECT_TRUE(elso->szazalek_be("caehoszaz", Decimal(27)));
    shell::ScriptedPrompter p2;
    auto masodik = must(Caberbea::nyit(".", 2008, p2));
    EXPECT_TRUE(masodik->szazalek_be("caehoszaz", Decimal(25)));  // its stored value: no change, no lock
    // The refused change returns false, and the field keeps its stored 29. The message names the
    // holder's login and the form.
    EXPECT_FALSE(masodik->szazalek_be("camadjszaz", Decimal(31)));
    ASSERT_EQ(p2.shown.size(), 1u);
    EXPECT_NE(p2.shown[0].text.find(shell::login_name()), std::string::npos) << p2.shown[0].text;
    EXPECT_NE(p2.shown[0].text.find("caberbea"), std::string::npos);
    EXPECT_EQ(masodik->szazalek("camadjszaz"), Decimal(29));
    EXPECT_TRUE(elso->mentes());
    EXPECT_EQ(tarolt("berbea06.dbf", 1, "caehoszaz"), Decimal(27));
    // The holder let go: the second user may change it now (the record read anew).
    auto harmadik = must(Caberbea::nyit(".", 2008, p2));
    EXPECT_TRUE(harmadik->szazalek_be("camadjszaz", Decimal(31)));
    // Lets the record go without writing the 31.
    harmadik->megsem();
}

// The two tables fail in different ways: one file is gone, the other is there with its records
// deleted. The form opens all the same and tells both, the bands first.
TEST_F(Beallitas, AMissingSettingsTableOrBandlessTableIsNamedAndItsPartLeftEmpty) {
    fs::remove("berbea06.dbf");
    {
        auto c = must(table::Cursor::open("caszja06.dbf"));
        must(c.go_top());
        while (!c.eof()) {
            must(c.delete_record());
            must(c.skip());
        }
    }
    auto f = must(Caberbea::nyit(".", 2007, p));
    EXPECT_FALSE(f->van_beallitas());
    EXPECT_EQ(f->savok(), 0);
    ASSERT_EQ(p.shown.size(), 2u);
    EXPECT_NE(p.shown[0].text.find("caszja06.dbf"), std::string::npos);
    EXPECT_NE(p.shown[1].text.find("berbea06.dbf"), std::string::npos);
    EXPECT_FALSE(f->szazalek_be("caehoszaz", Decimal(25)));
    // With no band and no settings record there is nothing to write, and saving succeeds.
    EXPECT_TRUE(f->mentes());
}

// "Mentés" killed at each write, flush, rename and removal: a changed band and a changed
// percentage are both saved or both as before, for whoever opens the tables next.
TEST_F(Beallitas, TheBandsAndThePercentagesAreSavedTogether) {
    shell::testing::KeptFolder kept(dir);
    // Puts one value from each table into one string, so a half-done save such as "21000 29"
    // matches neither of the two allowed states.
    auto allapot = [&] {
        return tarolt("caszja06.dbf", 2, "kat1").to_string(0) + " " + tarolt("berbea06.dbf", 1, "camadjszaz").to_string(0);
    };
    ASSERT_EQ(allapot(), "20000 29");
    // Opens a new form for each run, since the tables are put back between runs. A failure before
    // the save returns false and is not taken for a finished save.
    auto ment = [&] {
        shell::ScriptedPrompter q;
        auto f = Caberbea::nyit(".", 2008, q);
        if (!f) return false;
        if (!(*f)->sav_be(1, 2, Decimal(21000)).ok() || !(*f)->szazalek_be("camadjszaz", Decimal(30))) return false;
        return (*f)->mentes();
    };
    auto k = shell::testing::kill_at_each_call(ment, [&] { kept.put_back(); }, allapot, "20000 29", "21000 30");
    EXPECT_TRUE(k.whole);
    // Both counts must be above zero: some kills came before the save took effect and some after,
    // so the change from old to new was really crossed.
    EXPECT_GT(k.old_kills, 0);
    EXPECT_GT(k.new_kills, 0);
}

}  // namespace
}  // namespace vexo::benefits::cars::testing
