// The payroll month form of January 2010 for an employee who left from 1 to 10 January
// (`berb2010_1`) on real tables: the month of 2010 with the settings and contributions of 2009,
// saved and reopened, the tables it cannot open without, the credit question of its declaration
// button, two users, and a January that the other form of the year computed.

#include "fixture0709.h"

namespace vexo::payroll::test {
namespace {

// An ordinary employee (status "NA") of the books of 2010 who left on `exit_day` of January: the
// general tax mode, no cost declaration.
void leaver(Books& b, int n, int exit_day, const table::FieldValues& extra = {}) {
    table::FieldValues v = {{"szjamod", Value(D(2))},
                            {"nyktgmod", Value(D(1))},
                            {"alapber", Value(D(200000))},
                            {"ovassz", Value(std::string("361"))},
                            {"kilepdat", Value(*Date::from_ymd(2010, 1, exit_day))}};
    for (const auto& [k, val] : extra) {
        std::erase_if(v, [&](const auto& kv) { return kv.first == k; });
        v.emplace_back(k, val);
    }
    b.employee(n, v);
}

// The books of 2010 with the settings of 2009 beside them (the blanks filled with the tests' values).
struct Books10 : Books {
    explicit Books10(const std::string& name, bool fill = true) : Books(name, 2010) {
        tables_2010_leavers(*this, fill);
    }

    std::unique_ptr<Berb> leavers(int n, int mode, shell::Prompter* p = nullptr) {
        g.n = n;
        g.honapx = 1;
        auto f = Berb::open("berb2010_1", *years::ev(2010), mode, env(p));
        EXPECT_TRUE(f.ok()) << (f.ok() ? "" : f.error().message);
        return f.ok() ? std::move(*f) : nullptr;
    }
};

// Left on the 5th, 200 000 a month: the holiday and 2 days worked of 20 working days and 1 holiday,
// 28 572; the employee pays 9.5 + 4 + 2 % and the employee contribution of 1.5 %; the employer 24 %,
// 0.5 % and, wholly in the reduced band, 1.5 % and 1 %; the tax of 2010 on 36 286.
TEST(Berb2010Leavers, ANewJanuarySavedWithItsDeclarationAndReopened) {
    Books10 b("leavers_new");
    leaver(b, 1, 5);
    {
        auto f = b.leavers(1, 1);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->name(), "berb2010_1");
        EXPECT_EQ(f->caption(), "Béradatok felvitele - január");
        EXPECT_EQ(f->declaration_caption(), "Mentés + 1008");
        const Ber& b1 = f->month().ber;
        EXPECT_EQ(b1.bruttober, D(28572));
        EXPECT_EQ(b1.mvalljar, D(429));
        EXPECT_EQ(b1.emepjar, D(0));
        EXPECT_EQ(b1.tbebt2, D(429));
        EXPECT_EQ(b1.madjar2, D(286));
        EXPECT_EQ(b1.euhozz, D(0));  // the flat health contribution is not charged by the step
        EXPECT_EQ(b1.szja, D(6169));
        EXPECT_EQ(b1.kifiz, D(17546));
        EXPECT_EQ(f->value("levj").as_decimal(), D(4857));
        EXPECT_EQ(f->value("mujaro").as_decimal(), D(7715));
        EXPECT_EQ(f->value("text3").as_decimal(), *Decimal::parse("9.5"));
        EXPECT_EQ(f->value("text4").as_decimal(), D(0));
        EXPECT_EQ(f->value("julmadj").as_decimal(), D(1));
        EXPECT_EQ(f->value("tejadosz").as_decimal(), D(25));
        // The rows of 2009 take entries, the labour-market rows are not there; without a START
        // card the START lines are closed in a new month.
        EXPECT_TRUE(f->editable("amvalljar"));
        EXPECT_TRUE(f->editable("amadjar2"));
        EXPECT_FALSE(f->editable("aemepjar"));
        EXPECT_FALSE(f->editable("aeuhozz"));
        EXPECT_FALSE(f->editable("astart12"));
        EXPECT_FALSE(f->editable("ammvalljar"));  // no minimum base for this employee
        ASSERT_TRUE(f->mentes(true));
    }
    ASSERT_EQ(b.forms_opened.size(), 1u);
    EXPECT_EQ(b.forms_opened[0], "1008m");
    EXPECT_EQ(b.stored("ber10", 1, 1, "mvalljar").as_decimal(), D(429));
    EXPECT_EQ(b.stored("ber10", 1, 1, "atbebt2").as_decimal(), D(28572));
    EXPECT_EQ(b.stored("ber10", 1, 1, "madjar2").as_decimal(), D(286));
    EXPECT_EQ(b.stored("ber10", 1, 1, "szja").as_decimal(), D(6169));
    // Reopened to be changed: the stored values and the 2009 sums, nothing recomputed; the START
    // band lines open in a change, the START lines by the START rule.
    auto g = b.leavers(1, 2);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->mode(), 2);
    EXPECT_EQ(g->value("levj").as_decimal(), D(4857));
    EXPECT_EQ(g->value("mujaro").as_decimal(), D(7715));
    EXPECT_EQ(g->value("jara").as_decimal(), D(28572));
    EXPECT_TRUE(g->editable("astart12"));
    EXPECT_FALSE(g->editable("astart1"));
    ASSERT_TRUE(g->type("amvalljar", Value(D(30000))));
    EXPECT_EQ(g->month().ber.mvalljar, D(450));
    ASSERT_TRUE(g->mentes());
    EXPECT_EQ(b.stored("ber10", 1, 1, "mvalljar").as_decimal(), D(450));
    // In view nothing of the 2009 rows takes an entry.
    b.g.n = 1;
    auto v = Berb::open("berb2010_1", *years::ev(2010), 3, b.env());
    ASSERT_TRUE(v.ok());
    for (const char* field : {"amvalljar", "mvalljar", "alevvallj2", "levvallj2", "amadjar2", "madjar2", "atbebt2",
                              "aktgvallj", "astart12", "euhozzn"})
        EXPECT_FALSE((*v)->editable(field)) << field;
}

// What the form cannot open without: a value of the settings of 2009 every month reads, named by
// its caption (the shipped blanks of 2009 only some months read), the second bracket table of 2009
// missing or faulty.
TEST(Berb2010Leavers, TheSettingsOf2009AndTheBracketTablesAreNamed) {
    Books10 b("leavers_blank", false);
    leaver(b, 1, 5);
    b.g.n = 1;
    b.g.honapx = 1;
    {
        auto t = shell::load_shipped_table(shipped_dir() / "berbea09.txt");
        ASSERT_TRUE(t.ok()) << t.error().message;
        t->rows.at(0).at(size_t(t->field_index("madoi"))) = Value();
        ASSERT_TRUE(shell::write_shipped_table(*t, b.dir / t->file, CodePage::Cp1250).ok());
    }
    auto f = Berb::open("berb2010_1", *years::ev(2010), 1, b.env());
    ASSERT_FALSE(f.ok());
    EXPECT_NE(f.error().message.find("2009. évi bérszámfejtési beállítások"), std::string::npos) << f.error().message;
    EXPECT_NE(f.error().message.find("„Munkaadói járulék”"), std::string::npos) << f.error().message;
    for (const char* field : {"ehonap", "oak1", "tejadosz", "madoi"})
        EXPECT_EQ(f.error().message.find(field), std::string::npos) << field << ": " << f.error().message;
    tables_2010_leavers(b);
    EXPECT_TRUE(Berb::open("berb2010_1", *years::ev(2010), 1, b.env()).ok());
    {
        auto s = table::Cursor::open((b.dir / "szjas0907.dbf").string());
        ASSERT_TRUE(s.ok());
        ASSERT_TRUE(s->go_top().ok());
        ASSERT_TRUE(s->set("tol", Value(D(2))).ok());
        ASSERT_TRUE(s->write_back().ok());
    }
    auto g = Berb::open("berb2010_1", *years::ev(2010), 1, b.env());
    ASSERT_FALSE(g.ok());
    EXPECT_NE(g.error().message.find("„SZJA sávok júliustól”"), std::string::npos) << g.error().message;
    std::filesystem::remove(b.dir / "szjas0907.dbf");
    auto h = Berb::open("berb2010_1", *years::ev(2010), 1, b.env());
    ASSERT_FALSE(h.ok());
    EXPECT_NE(h.error().message.find("2009. július 1-jétől érvényes adótábla"), std::string::npos) << h.error().message;
    // The year's form does not need the tables of 2009.
    EXPECT_TRUE(Berb::open(2010, 1, b.env()).ok());
}

// A damaged table of 2009 is named, and the form does not open.
TEST(Berb2010Leavers, ADamagedTableOf2009IsNamed) {
    for (const char* name : {"berbea09", "szjas0907"}) {
        Books10 b(std::string("leavers_damaged_") + name);
        leaver(b, 1, 5);
        {
            std::ofstream out(b.dir / (std::string(name) + ".dbf"), std::ios::binary | std::ios::trunc);
            out << "not a table";
        }
        b.g.n = 1;
        b.g.honapx = 1;
        auto f = Berb::open("berb2010_1", *years::ev(2010), 1, b.env());
        ASSERT_FALSE(f.ok()) << name;
        EXPECT_NE(f.error().message.find(name), std::string::npos) << name << ": " << f.error().message;
    }
}

// The credit claimed above the limit of 2009 (1 250 000, the tests' value): "Mentés" on the income
// brings up "SZJA", "Mentés + 1008" on the gross pay brings up "Jövedelem"; nothing is written.
TEST(Berb2010Leavers, TheCreditQuestionOfEachSaveButton) {
    Books10 b("leavers_credit");
    leaver(b, 1, 10, {{"alapber", Value(D(5000000))}, {"adojov", Value(true)}});
    auto f = b.leavers(1, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->month().ber.bruttober, D(1428571));
    b.prompter.answers = {false};
    EXPECT_FALSE(f->mentes());
    EXPECT_EQ(f->take_page(), 5);
    b.prompter.answers = {false};
    EXPECT_FALSE(f->mentes(true));
    EXPECT_EQ(f->take_page(), 1);
    EXPECT_TRUE(shown(b.prompter, "adójóváírás jogosultsági határát"));
    EXPECT_EQ(b.count("ber10", 1), 0);
    EXPECT_TRUE(b.forms_opened.empty());
    b.prompter.answers = {true};
    EXPECT_TRUE(f->mentes());
    EXPECT_EQ(b.count("ber10", 1, 1), 1);
}

TEST(Berb2010Leavers, TwoUsersOnOneNewJanuaryOneIsTold) {
    Books10 b("leavers_two");
    leaver(b, 1, 8);
    auto first = b.leavers(1, 1);
    shell::ScriptedPrompter other;
    auto second = b.leavers(1, 1, &other);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->mentes());
    EXPECT_FALSE(second->mentes());
    EXPECT_TRUE(shown(other, "már rögzítette"));
    EXPECT_EQ(b.count("ber10", 1, 1), 1);
}

// A January that one form computed, opened by the other after the exit date changed: its rows are
// the other form's, so it is only shown, and the change mode says why.
TEST(Berb2010Leavers, AJanuaryOfTheOtherFormIsOnlyShown) {
    Books10 b("leavers_other");
    leaver(b, 1, 5);
    {
        auto f = b.leavers(1, 1);
        ASSERT_TRUE(f && f->mentes());
    }
    b.g.n = 1;
    b.g.honapx = 1;
    auto year_form = Berb::open(2010, 2, b.env());
    ASSERT_TRUE(year_form.ok()) << year_form.error().message;
    EXPECT_EQ((*year_form)->mode(), 3);
    EXPECT_FALSE((*year_form)->editable("alapber"));
    EXPECT_TRUE(shown(b.prompter, "berb2010_1 űrlap számfejtette"));
    // The year's own January, opened by the leavers' form.
    leaver(b, 2, 25);
    b.g.n = 2;
    {
        auto f = Berb::open(2010, 1, b.env());
        ASSERT_TRUE(f.ok() && (*f)->mentes());
    }
    auto leavers_form = b.leavers(2, 2);
    ASSERT_TRUE(leavers_form);
    EXPECT_EQ(leavers_form->mode(), 3);
    EXPECT_TRUE(shown(b.prompter, "berb2010 űrlap számfejtette"));
    // Its own month in change stays a change.
    auto own = b.leavers(1, 2);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->mode(), 2);
}

}  // namespace
}  // namespace vexo::payroll::test
