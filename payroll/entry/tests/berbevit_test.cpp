// The legacy hand entry on real tables: a month typed, saved and edited again as one record,
// "Mégsem" leaving nothing, two users on one month.

#include "payroll/entry/berbevit.h"

#include "fixture.h"
#include "shell/helpers.h"

namespace vexo::payroll::entry::test {
namespace {

struct LegacyBooks : Books {
    explicit LegacyBooks(const std::string& name) : Books(name, 2000) {
        auto text = shell::load_shipped_table(shipped_dir() / "berszabaly.txt");
        EXPECT_TRUE(text.ok());
        EXPECT_TRUE(shell::write_shipped_table(*text, dir / text->file, CodePage::Cp1250).ok());
        g.set_company_year("ABCD", 2000);
        employee(1, "Régi Rezső");
    }
    std::unique_ptr<Berbevit> open_list() {
        auto b = Berbevit::open(Berbevit::Kornyezet{g, prompter, dir, {}});
        EXPECT_TRUE(b.ok()) << (b.ok() ? "" : b.error().message);
        return b.ok() ? std::move(*b) : nullptr;
    }
};

TEST(LegacyEntry, AMonthTypedSavedAndEditedAgainIsOneRecord) {
    LegacyBooks b("legacy");
    auto l = b.open_list();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->cim(), "Béradatok felvitele [Régi Rezső]");
    l->set_honap(3);
    EXPECT_FALSE(l->tarolt());
    EXPECT_FALSE(l->beir("alapber", Decimal(1)));  // not editing yet
    l->uj_modosit();
    ASSERT_TRUE(l->szerkeszt());
    EXPECT_EQ(l->ertek("euhozz"), Decimal(3900));
    ASSERT_TRUE(l->beir("alapber", Decimal(1000)));
    EXPECT_FALSE(l->beir("kifiz", Decimal(5)));  // computed
    EXPECT_EQ(b.count("ber", 1), 0);             // held in the buffer
    ASSERT_TRUE(l->mentes());
    EXPECT_EQ(b.count("ber", 1, 3), 1);
    ASSERT_EQ(l->honapok().size(), 1u);
    EXPECT_EQ(l->honapok()[0].honev, "március");
    EXPECT_EQ(l->honapok()[0].kifiz.as_decimal(), Decimal(875));
    l->uj_modosit();
    ASSERT_TRUE(l->beir("szja", Decimal(100)));
    ASSERT_TRUE(l->mentes());
    EXPECT_EQ(b.count("ber", 1, 3), 1);
    EXPECT_EQ(l->ertek("kifiz"), Decimal(775));

    // A new month cancelled leaves nothing.
    l->set_honap(4);
    l->uj_modosit();
    ASSERT_TRUE(l->beir("alapber", Decimal(500)));
    l->megsem();
    EXPECT_EQ(b.count("ber", 1, 4), 0);
    // Deleting the stored month.
    l->set_honap(3);
    ASSERT_TRUE(l->tarolt());
    l->torles();
    EXPECT_EQ(b.count("ber", 1, 3), 0);
}

TEST(LegacyEntry, TwoUsersOnOneMonth) {
    LegacyBooks b("legacy2");
    auto first = b.open_list();
    auto second = b.open_list();
    ASSERT_TRUE(first && second);
    first->set_honap(5);
    second->set_honap(5);
    first->uj_modosit();
    second->uj_modosit();
    ASSERT_TRUE(first->beir("alapber", Decimal(1000)));
    ASSERT_TRUE(second->beir("alapber", Decimal(2000)));
    ASSERT_TRUE(first->mentes());
    EXPECT_FALSE(second->mentes());  // the month was stored meanwhile
    EXPECT_TRUE(shown(b.prompter, "időközben"));
    second->megsem();
    EXPECT_EQ(b.count("ber", 1, 5), 1);
    // Both change the stored month: the second write meets the first and writes nothing.
    first->uj_modosit();
    second->set_honap(5);
    second->uj_modosit();
    ASSERT_TRUE(first->beir("szja", Decimal(10)));
    ASSERT_TRUE(second->beir("szja", Decimal(20)));
    ASSERT_TRUE(first->mentes());
    EXPECT_FALSE(second->mentes());
    EXPECT_TRUE(shown(b.prompter, "valószínűleg időközben valaki módosította"));
    second->megsem();
    EXPECT_EQ(second->ertek("szja"), Decimal(10));
}

}  // namespace
}  // namespace vexo::payroll::entry::test
