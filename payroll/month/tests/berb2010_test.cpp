// The payroll month form of 2010 on real tables: the record alone, the settings and the bracket
// table it cannot open without, the wage box written with the month, the year's earlier months
// in the tax, the questions of the save (two users, two processes, a kill, a full disk and a
// damaged table for every year's form: berb_evek_test.cpp).

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "fixture.h"
#include "platform/swap/tests/child.h"

namespace vexo::payroll::test {
namespace {

// An ordinary employee of the books of 2010: the general tax mode, no cost declaration.
void employee(Books& b, int n, const table::FieldValues& extra = {}) {
    table::FieldValues v = {{"szjamod", Value(D(2))},      {"nyktgmod", Value(D(1))},
                            {"alapber", Value(D(200000))}, {"ovassz", Value(std::string("361"))}};
    v.insert(v.end(), extra.begin(), extra.end());
    b.employee(n, v);
}

// March 2010: 22 working days and the 15th; 200 000 gross; the general method's tax 43 180 (12 ×
// 254 000 at 17 %, a twelfth); contributions 9.5 + 4 + 2 + 1.5 %.
TEST(Berb2010, ANewMonthIsTheRecordAloneAndCancelLeavesNothing) {
    Books b("new2010", 2010);
    employee(b, 1);
    auto f = b.open(1, 3, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->name(), "berb2010");
    EXPECT_EQ(f->caption(), "Béradatok felvitele - március");
    EXPECT_EQ(f->declaration_caption(), "Mentés + 1008");
    const Month& m = f->month();
    EXPECT_EQ(m.ber.ledolgnap, D(22));
    EXPECT_EQ(f->value("n8").as_decimal(), D(1));
    EXPECT_EQ(m.ber.bruttober, D(200000));
    EXPECT_EQ(m.ber.szja, D(43180));
    EXPECT_EQ(m.ber.kifiz, D(122820));
    EXPECT_EQ(f->value("text3").as_decimal(), *Decimal::parse("9.5"));
    EXPECT_EQ(f->value("text4").as_decimal(), D(0));
    EXPECT_FALSE(f->editable("eo1"));
    EXPECT_FALSE(f->editable("minjara"));  // no minimum base for this employee
    EXPECT_FALSE(f->visible("mnykod"));
    f->megsem();
    f.reset();
    EXPECT_EQ(b.count("ber10", 1), 0);
}

TEST(Berb2010, BlankSettingsAndAFaultyBracketTableAreNamed) {
    Books b("blank2010", 2010);
    employee(b, 1);
    b.g.n = 1;
    b.g.honapx = 3;
    std::filesystem::remove(b.dir / "berbea10.dbf");
    {
        // The shipped settings with the tax credit's rate left blank in this copy.
        auto t = shell::load_shipped_table(shipped_dir() / "berbea10.txt");
        ASSERT_TRUE(t.ok()) << t.error().message;
        const int i = t->field_index("adojszaz");
        ASSERT_GE(i, 0);
        t->rows.at(0).at(static_cast<size_t>(i)) = Value();
        ASSERT_TRUE(shell::write_shipped_table(*t, b.dir / t->file, CodePage::Cp1250).ok());
    }
    auto f = Berb::open(2010, 1, b.env());
    ASSERT_FALSE(f.ok());
    EXPECT_NE(f.error().message.find("2010. évi bérszámfejtési beállítások"), std::string::npos) << f.error().message;
    EXPECT_NE(f.error().message.find("„Adójóváírás %”"), std::string::npos) << f.error().message;
    EXPECT_EQ(f.error().message.find("adojszaz"), std::string::npos) << f.error().message;
    Books::fill_blank_settings(b.dir);
    EXPECT_TRUE(Berb::open(2010, 1, b.env()).ok());
    {
        auto s = table::Cursor::open((b.dir / "szjas10.dbf").string());
        ASSERT_TRUE(s.ok());
        ASSERT_TRUE(s->go_top().ok());
        ASSERT_TRUE(s->set("tol", Value(D(2))).ok());
        ASSERT_TRUE(s->write_back().ok());
    }
    auto g = Berb::open(2010, 1, b.env());
    ASSERT_FALSE(g.ok());
    EXPECT_NE(g.error().message.find("„SZJA sávok”"), std::string::npos) << g.error().message;
    std::filesystem::remove(b.dir / "szjas10.dbf");
    auto h = Berb::open(2010, 1, b.env());
    ASSERT_FALSE(h.ok());
    EXPECT_NE(h.error().message.find("2010. évi adótábla"), std::string::npos) << h.error().message;
}

// The cumulative method reads January when February opens: 10 × 254 000 + 254 000 + 254 000 is
// 3 048 000 a year, its tax 518 160 less January's 43 180 over 11 months is 43 180 again.
TEST(Berb2010, SavedChangedAndTheEarlierMonthsInTheTax) {
    Books b("save2010", 2010);
    employee(b, 1, {{"szjamod", Value(D(1))}, {"mnykod", Value(std::string("1234"))}});
    {
        auto f = b.open(1, 1, 1);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->value("text3").as_decimal(), *Decimal::parse("1.5"));
        EXPECT_EQ(f->value("text4").as_decimal(), D(8));
        EXPECT_TRUE(f->visible("mnykod"));
        ASSERT_TRUE(f->type("nj1", Value(std::string("ju"))));
        EXPECT_FALSE(f->leave("nj1"));
        ASSERT_TRUE(f->editable("no1"));
        ASSERT_TRUE(f->type("no1", Value(D(0))));
        EXPECT_EQ(f->month().ber.szja, D(43180));
        ASSERT_TRUE(f->mentes());
    }
    EXPECT_EQ(b.stored("ber10", 1, 1, "nyugjar2").as_decimal(), D(16000));
    EXPECT_EQ(b.stored("ber10", 1, 1, "nj1").text(), "JU");
    auto f = b.open(1, 2, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->context().earlier.tax_bases, D(254000));
    EXPECT_EQ(f->context().earlier.taxes, D(43180));
    EXPECT_EQ(f->month().ber.szja, D(43180));
    ASSERT_TRUE(f->mentes());
    // The latest month changed: its stored values shown, nothing recomputed until a change.
    auto g = b.open(1, 2, 2);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->value("jara").as_decimal(), D(200000));
    EXPECT_EQ(g->value("levj").as_decimal(), D(3000 + 16000 + 8000 + 4000 + 3000));
    ASSERT_TRUE(g->type("alkalm.alapber", Value(D(250000))));
    EXPECT_EQ(g->month().ber.bruttober, D(250000));
    EXPECT_EQ(base_wage(b), D(200000));  // not yet
    ASSERT_TRUE(g->mentes(true));
    EXPECT_EQ(base_wage(b), D(250000));
    EXPECT_EQ(b.stored("ber10", 1, 2, "bruttober").as_decimal(), D(250000));
    EXPECT_EQ(b.forms_opened.at(0), "1008m");
    // The earlier month in view: nothing takes an entry.
    auto v = b.open(1, 1, 3);
    ASSERT_TRUE(v);
    for (const char* field : {"alkalm.alapber", "alapber", "nj1", "anyugjar", "tbnyj", "szja", "adojov", "nyatnvj",
                              "lej1", "kpkifber", "oa1"})
        EXPECT_FALSE(v->editable(field)) << field;
    EXPECT_FALSE(v->type("alapber", Value(D(1))));
}

TEST(Berb2010, TheCreditQuestionAndTheWageBoxUndoneByMegsem) {
    Books b("credit2010", 2010);
    employee(b, 1, {{"adojov", Value(true)}, {"alapber", Value(D(1500000))}, {"atnjar", Value(D(50000))}});
    store(b, 1, 1);
    // 1 905 000 + 50 000 in January and again in February: above 3 188 000 with the credit claimed.
    auto f = b.open(1, 2, 1);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->month().ber.adojov);
    EXPECT_EQ(f->month().ber.nyatnvj, D(50000));
    b.prompter.answers = {false};
    EXPECT_FALSE(f->mentes());
    EXPECT_EQ(f->take_page(), 5);
    EXPECT_TRUE(shown(b.prompter, "adójóváírás jogosultsági határát"));
    EXPECT_EQ(b.count("ber10", 1, 2), 0);
    ASSERT_TRUE(f->type("alkalm.alapber", Value(D(100000))));
    f->megsem();
    EXPECT_EQ(base_wage(b), D(1500000));
    EXPECT_EQ(b.count("ber10", 1, 2), 0);
}

// The year reads no family-allowance table: its absence stops nothing.
TEST(Berb2010, TheFamilyTableIsNotRead) {
    Books b("family2010", 2010);
    employee(b, 1);
    std::filesystem::remove(b.dir / "csalk10.dbf");
    EXPECT_TRUE(b.open(1, 3, 1));
}

}  // namespace
}  // namespace vexo::payroll::test
