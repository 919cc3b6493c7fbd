// The work calendar form: the table of the year, the two questions, capitals, the discard, and
// a save that meets another user's save.
#include "payroll/reference/bernapt.h"

#include <QLineEdit>
#include <QPushButton>

#include "fixture.h"
#include "payroll/reference/bernapt_view.h"
#include "shell/beallit.h"
#include "shell/sajtextbox.h"
#include "shell/tests/widgettest.h"

using namespace vexo;
using namespace vexo::payroll;
using namespace vexo::payroll::test;

namespace {

std::string month_of(const DataFolder& f, const char* table, const char* field) {
    Value v = f.get(table, 1, field);
    std::string s = v.is_text() ? v.text() : "";
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

TEST(Bernapt, TheYearsTableAndTheClampedYears) {
    DataFolder f("bernapt_years");
    f.ship("napt2022");
    auto later = Bernapt::open(f.dir, 2023);
    ASSERT_TRUE(later.ok()) << later.error().message;
    EXPECT_EQ((*later)->table(), "napt2022");
    auto early = Bernapt::open(f.dir, 1999);
    ASSERT_FALSE(early.ok());
    EXPECT_NE(early.error().message.find("2001. évi munkarend (naptár) táblája"), std::string::npos) << early.error().message;
}

TEST(Bernapt, QuestionsCapitalsAndDiscard) {
    DataFolder f("bernapt_edit");
    f.ship("napt2014");
    const std::string january = month_of(f, "napt2014", "h01");
    shell::ScriptedPrompter p;
    {
        auto b = Bernapt::open(f.dir, 2014);
        ASSERT_TRUE(b.ok());
        Bernapt& m = **b;
        p.answers = {false};
        EXPECT_FALSE(m.modositas(p));
        EXPECT_FALSE(m.lines_editable()) << "No leaves the lines read-only";
        p.answers = {true};
        ASSERT_TRUE(m.modositas(p));
        EXPECT_TRUE(m.lines_editable());
        EXPECT_EQ(p.shown.back().title, "Naptár módosítás");
        ASSERT_TRUE(m.month(1)->set(Value("mxxmmxxxxxmmxxxxxmmxxxxxmmxxxxx")).ok());
        EXPECT_EQ(m.month(1)->get().text().substr(0, 3), "MXX") << "letters in capitals";
        p.answers = {false};
        EXPECT_FALSE(m.mentes(p)) << "No keeps the form in editing";
        EXPECT_EQ(m.state(), Bernapt::State::Editing);
        EXPECT_EQ(m.month(1)->get().text().substr(0, 3), "MXX") << "with the typed change";
        m.kilepes();  // "Mégsem"
    }
    EXPECT_EQ(month_of(f, "napt2014", "h01"), january);
    {
        auto b = Bernapt::open(f.dir, 2014);
        ASSERT_TRUE(b.ok());
        p.answers = {true};
        ASSERT_TRUE((*b)->modositas(p));
        ASSERT_TRUE((*b)->month(1)->set(Value("x" + january.substr(1))).ok());
        p.answers = {true};
        EXPECT_TRUE((*b)->mentes(p));
    }
    EXPECT_EQ(month_of(f, "napt2014", "h01"), "X" + january.substr(1));
}

TEST(Bernapt, ASaveThatMeetsAnotherUsersSaveIsRevertedAndTold) {
    DataFolder f("bernapt_conflict");
    f.ship("napt2014");
    shell::ScriptedPrompter p;
    auto b = Bernapt::open(f.dir, 2014);
    ASSERT_TRUE(b.ok());
    p.answers = {true};
    ASSERT_TRUE((*b)->modositas(p));
    ASSERT_TRUE((*b)->month(3)->set(Value(std::string(31, 'X'))).ok());
    {
        // Another user saves March meanwhile.
        auto other = table::Cursor::open(f.path("napt2014"));
        ASSERT_TRUE(other.ok() && other->go_top().ok());
        ASSERT_TRUE(other->set("h03", Value(std::string(31, 'M'))).ok());
    }
    p.answers = {true};
    EXPECT_FALSE((*b)->mentes(p));
    EXPECT_EQ(p.shown.back().text, shell::kModositasiHiba);
    EXPECT_EQ(month_of(f, "napt2014", "h03"), std::string(31, 'M')) << "the other user's save stands";
    EXPECT_EQ((*b)->month(3)->get().text(), std::string(31, 'M')) << "and is what the form shows";
    EXPECT_EQ((*b)->state(), Bernapt::State::Viewing);
}

TEST(bernapt, ModifyTypeSaveOnScreen) {
    shell::testing::app();
    shell::testing::CaughtWarnings warnings;
    DataFolder f("bernapt_view");
    f.ship("napt2014");
    shell::ScriptedPrompter p;
    auto b = Bernapt::open(f.dir, 2014);
    ASSERT_TRUE(b.ok());
    bernapt form(**b, p);
    shell::testing::show_active(form);
    EXPECT_EQ(form.windowTitle(), "Munkarend");
    EXPECT_TRUE(form.line(1)->isReadOnly());
    EXPECT_FALSE(form.mentes()->isVisibleTo(&form));
    EXPECT_EQ(form.line(5)->text().left(4), "FMMM");
    p.answers = {true};
    form.modositas()->click();
    EXPECT_FALSE(form.line(1)->isReadOnly());
    EXPECT_TRUE(form.mentes()->isVisibleTo(&form));
    EXPECT_EQ(form.kilepes()->text(), "M&égsem");
    form.line(12)->setFocus();
    form.line(12)->selectAll();
    QTest::keyClicks(form.line(12), std::string(31, 'f').c_str());
    QTest::keyClick(form.line(12), Qt::Key_Tab);
    p.answers = {true};
    form.mentes()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(month_of(f, "napt2014", "h12"), std::string(31, 'F'));
}

// Esc while a month line holds what was typed asks before it drops it, as the registers do: No
// (the default) keeps the form and the line, Yes drops it; "Mégsem" drops it without a question,
// and Esc with nothing typed closes at once.
TEST(bernapt, EscAsksBeforeItDropsATypedLine) {
    shell::testing::app();
    shell::testing::CaughtWarnings warnings;
    DataFolder f("bernapt_esc");
    f.ship("napt2014");
    const std::string stored = month_of(f, "napt2014", "h12");
    shell::ScriptedPrompter p;
    auto type_december = [&](bernapt& form) {
        p.answers = {true};  // "Módosítás" asks first
        form.modositas()->click();
        p.shown.clear();
        form.line(12)->setFocus();
        form.line(12)->selectAll();
        QTest::keyClicks(form.line(12), std::string(31, 'f').c_str());
        QTest::keyClick(form.line(12), Qt::Key_Tab);
    };
    {
        auto b = Bernapt::open(f.dir, 2014);
        ASSERT_TRUE(b.ok());
        bernapt form(**b, p);
        shell::testing::show_active(form);
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible()) << "nothing typed: closed at once";
        EXPECT_TRUE(p.shown.empty());
    }
    {
        auto b = Bernapt::open(f.dir, 2014);
        ASSERT_TRUE(b.ok());
        bernapt form(**b, p);
        shell::testing::show_active(form);
        type_december(form);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // No, the default
        ASSERT_EQ(p.shown.size(), 1u);
        EXPECT_EQ(p.shown[0].text, shell::kElvetiKerdes);
        EXPECT_TRUE(form.isVisible()) << "No keeps the form";
        EXPECT_EQ(form.line(12)->text().toStdString(), std::string(31, 'F')) << "and the line typed";
        p.answers = {true};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    }
    {
        auto b = Bernapt::open(f.dir, 2014);
        ASSERT_TRUE(b.ok());
        bernapt form(**b, p);
        shell::testing::show_active(form);
        type_december(form);
        QTest::mouseClick(form.kilepes(), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible()) << "\"Mégsem\" drops at once";
        EXPECT_TRUE(p.shown.empty());
    }
    EXPECT_EQ(month_of(f, "napt2014", "h12"), stored) << "nothing was saved";
}
