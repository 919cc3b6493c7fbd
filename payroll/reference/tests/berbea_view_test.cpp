// The settings form on screen: opened on the shipped 2014 settings, the pension contribution
// typed and saved with Enter; the close box drops an edit like "Mégsem".
#include "payroll/reference/berbea_view.h"
#include "platform/years/evtabla.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "fixture.h"
#include "payrollcore/loader/loader.h"
#include "payrollcore/settings/core.h"
#include "payrollcore/loader/tables.h"
#include "shell/tests/widgettest.h"

using namespace vexo;
using namespace vexo::payroll;
using namespace vexo::payroll::test;
using namespace vexo::shell::testing;

TEST(berbea12, TypesThePensionRateSavesAndClosesAndTheCloseBoxDropsEdits) {
    app();
    DataFolder f("berbea_view");
    f.ship("berbea14");
    f.ship("csalk12");
    CaughtWarnings warnings;
    {
        auto s = open_settings("berbea12", f.dir, 2014, warnings.prompter);
        ASSERT_TRUE(s.ok()) << s.error().message;
        berbea form(**s);
        show_active(form);
        EXPECT_EQ(form.windowTitle(), "Bérszámfejtés beállításai - 2014.");
        ASSERT_NE(form.lapok(), nullptr);
        EXPECT_EQ(form.lapok()->count(), 3);
        auto* nyj1 = qobject_cast<QLineEdit*>(form.control("nyj1"));
        ASSERT_NE(nyj1, nullptr);
        EXPECT_EQ(nyj1->text(), "10,00 %") << "as a printout writes it";
        auto* nyj3 = qobject_cast<QLineEdit*>(form.control("nyj3"));
        EXPECT_TRUE(nyj3->isReadOnly());
        // A box that takes no keys for the year looks so: the window's background, not the
        // white of the boxes that take them.
        EXPECT_EQ(nyj3->palette().color(QPalette::Base), nyj3->palette().color(QPalette::Window));
        EXPECT_NE(nyj3->palette().color(QPalette::Base), nyj1->palette().color(QPalette::Base));
        EXPECT_NE(form.control("ehoszaz"), nullptr) << "shown before 2019";
        form.lapok()->setCurrentIndex(2);
        auto* family = form.grid("csalkedv");
        ASSERT_NE(family, nullptr);
        EXPECT_EQ(family->model()->rowCount(), 3);
        EXPECT_EQ(family->model()->index(2, 1).data().toString().trimmed(), "206 250");
        EXPECT_FALSE(family->model()->flags(family->model()->index(0, 1)) & Qt::ItemIsEditable);

        form.lapok()->setCurrentIndex(0);
        nyj1->setFocus();
        nyj1->selectAll();
        QTest::keyClicks(nyj1, "9.5");
        QTest::keyClick(nyj1, Qt::Key_Tab);
        QTest::mouseClick(form.mentes(), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(f.get("berbea14", 1, "nyj1").as_decimal(), D("9.5"));
    {
        auto s = open_settings("berbea12", f.dir, 2014, warnings.prompter);
        ASSERT_TRUE(s.ok());
        berbea form(**s);
        show_active(form);
        auto* nyj1 = qobject_cast<QLineEdit*>(form.control("nyj1"));
        nyj1->setFocus();
        nyj1->selectAll();
        QTest::keyClicks(nyj1, "12");
        QTest::keyClick(nyj1, Qt::Key_Tab);
        EXPECT_TRUE((*s)->changed());
        EXPECT_TRUE(warnings.shown().empty());
        warnings.prompter.answers = {true};
        form.close();  // the close box, after the question
        ASSERT_EQ(warnings.shown().size(), 1u);
        EXPECT_EQ(warnings.shown()[0].text, shell::kElvetiKerdes);
        EXPECT_FALSE((*s)->changed());
    }
    EXPECT_EQ(f.get("berbea14", 1, "nyj1").as_decimal(), D("9.5"));
}

// Esc in the settings asks before it drops what was typed, as every register does: No (the
// default) keeps the form and the typed values, Yes drops them. With nothing typed, and by
// "Mégsem", the form closes without a question.
TEST(berbea12, EscAsksBeforeItDropsWhatWasTyped) {
    app();
    DataFolder f("berbea_esc");
    f.ship("berbea14");
    f.ship("csalk12");
    CaughtWarnings warnings;
    auto type = [](QLineEdit* box, const char* text, bool leave) {
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, text);
        if (leave) QTest::keyClick(box, Qt::Key_Tab);
    };
    {
        auto s = open_settings("berbea12", f.dir, 2014, warnings.prompter);
        ASSERT_TRUE(s.ok()) << s.error().message;
        berbea form(**s);
        show_active(form);
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible()) << "nothing typed: closed at once";
        EXPECT_TRUE(warnings.shown().empty());
    }
    for (const bool leave : {true, false}) {
        SCOPED_TRACE(leave ? "typed and left" : "typed, still in the box");
        warnings.prompter.shown.clear();
        auto s = open_settings("berbea12", f.dir, 2014, warnings.prompter);
        ASSERT_TRUE(s.ok());
        berbea form(**s);
        show_active(form);
        auto* nyj1 = qobject_cast<QLineEdit*>(form.control("nyj1"));
        ASSERT_NE(nyj1, nullptr);
        type(nyj1, "8", leave);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // No, the default
        ASSERT_EQ(warnings.shown().size(), 1u);
        EXPECT_EQ(warnings.shown()[0].text, shell::kElvetiKerdes);
        EXPECT_TRUE(form.isVisible()) << "No keeps the form";
        EXPECT_TRUE((*s)->changed()) << "and what was typed";
        warnings.prompter.answers = {true};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE((*s)->changed());
    }
    {
        warnings.prompter.shown.clear();
        auto s = open_settings("berbea12", f.dir, 2014, warnings.prompter);
        ASSERT_TRUE(s.ok());
        berbea form(**s);
        show_active(form);
        type(qobject_cast<QLineEdit*>(form.control("nyj1")), "8", true);
        QTest::mouseClick(form.megsem(), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible()) << "\"Mégsem\" drops at once";
        EXPECT_TRUE(warnings.shown().empty());
        EXPECT_FALSE((*s)->changed());
    }
    EXPECT_EQ(f.get("berbea14", 1, "nyj1").as_decimal(), D("10")) << "nothing was saved";
}

// Every generation of the form opens on its year's tables, shows its pages and grids, and Esc
// leaves the tables as they were.
TEST(berbea, EveryGenerationOpensOnItsYearAndEscLeavesTheTables) {
    app();
    CaughtWarnings warnings;
    DataFolder f("berbea_all");
    struct Year { const char* form; const char* kev; int pages; std::vector<const char*> grids; } years[] = {
        {"berbeall", "2003", 1, {"szjasav", "csalkedv"}},
        {"berbea04", "2005", 1, {"szjasav", "csalkedv"}},
        {"berbea06", "2006", 3, {"szjasav", "csalkedv"}},
        {"berbea07", "2008", 3, {"szjasav", "csalkedv"}},
        {"berbea09", "2009", 3, {"szjasav", "szjasav2", "csalkedv", "alkmv"}},
        {"berbea10", "2010", 3, {"szjasav", "csalkedv", "alkmv"}},
        {"berbea11", "2011", 3, {"csalkedv"}},
    };
    for (const auto& y : years) {
        const SettingsForm* form = settings_form(y.form);
        ASSERT_NE(form, nullptr);
        std::vector<table::FieldDef> defs;
        table::FieldValues row;
        for (const auto& p : form->pages)
            for (const auto& i : p.items) {
                if (i.kind == SettingsItem::Box) {
                    defs.push_back({i.name, 'N', 10, 2});
                    row.emplace_back(i.name, N("1"));
                } else if (i.kind == SettingsItem::Check) {
                    defs.push_back({i.name, 'L', 1});
                    row.emplace_back(i.name, Value(false));
                }
            }
        auto t = *year_tables(form_year(*form, years::evszam(y.kev)));
        f.make(t.berbeall, defs, {row});
        for (const auto& g : form->grids) {
            std::string name = g.alias == "szjasav" ? t.szjasav : g.alias == "szjasav2" ? t.szjasav2
                             : g.alias == "csalkedv" ? t.csalkedv : t.alkmv;
            if (f.get(name, 1, g.columns[0].field.c_str()).is_null() && !fs::exists(f.path(name))) {
                std::vector<table::FieldDef> cols;
                table::FieldValues r;
                for (const auto& c : g.columns) {
                    cols.push_back({c.field, 'N', 10});
                    r.emplace_back(c.field, N("7"));
                }
                f.make(name, cols, {r, r});
            }
        }
        auto s = open_settings(y.form, f.dir, years::evszam(y.kev), warnings.prompter);
        ASSERT_TRUE(s.ok()) << y.form << ": " << s.error().message;
        berbea view(**s);
        show_active(view);
        EXPECT_EQ(view.windowTitle().toStdString(), std::string("Bérszámfejtés beállításai - ") + y.kev + ".");
        EXPECT_EQ(view.lapok() ? view.lapok()->count() : 1, y.pages) << y.form;
        for (const char* g : y.grids) EXPECT_NE(view.grid(g), nullptr) << y.form << " " << g;
        auto* first = qobject_cast<QLineEdit*>(view.control("nyj1"));
        ASSERT_NE(first, nullptr) << y.form;
        first->setFocus();
        first->selectAll();
        QTest::keyClicks(first, "5");
        QTest::keyClick(first, Qt::Key_Tab);
        warnings.prompter.answers = {true};  // "Elveti a módosításokat?"
        QTest::keyClick(&view, Qt::Key_Escape);
        EXPECT_FALSE(view.isVisible());
        EXPECT_EQ(f.get(t.berbeall, 1, "nyj1").as_decimal(), D("1")) << y.form;
    }
    for (const auto& w : warnings.shown()) EXPECT_EQ(w.text, shell::kElvetiKerdes);
}

namespace {

// Types `text` into a box through its keys, as the user does (the box entered from the keyboard
// selects its content, so the text replaces it), and leaves it with Tab.
void type_box(berbea& form, const std::string& field, const QString& text) {
    auto* box = qobject_cast<QLineEdit*>(form.control(field));
    ASSERT_NE(box, nullptr) << field;
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    if (!text.isEmpty()) QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

// The same into a cell of a grid: the cell's editor opened, the text typed, Tab.
void type_cell(QTableView* grid, int row, int col, const QString& text) {
    ASSERT_NE(grid, nullptr);
    const QModelIndex i = grid->model()->index(row, col);
    grid->setFocus();
    grid->setCurrentIndex(i);
    grid->edit(i);
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the cell's editor";
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    if (!text.isEmpty()) QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Tab);
    QApplication::processEvents();
}

bool blank(const DataFolder& f, const std::string& table, uint32_t recno, const char* field) {
    auto c = table::Cursor::open(f.path(table), table::OpenMode::ReadOnly);
    if (!c || !c->go_to(recno).ok()) return false;
    return c->record().blank(c->field_index(field));
}

}  // namespace

// The shipped settings of 2004 leave most values blank. A blank box shows blank; a 0 or 0,5 typed
// into it through its keys is stored as typed (the decimal comma too), a box emptied is stored blank
// again, and the bracket grid takes 0 the same way; the month of the year then opens. A blank the
// ordinary month does not read (the accident rate) does not keep it from opening.
TEST(berbea04, ZeroTypedIntoABlankBoxIsStoredAndTheMonthThenOpens) {
    app();
    DataFolder f("berbea_blank");
    for (const char* t : {"berbea04", "szjas04", "csalk04", "berszabaly"}) f.ship(t);
    CaughtWarnings warnings;
    auto opening = [&] {
        auto r = load_rules(f.dir, 2004, nullptr, [](std::string_view field) { return setting_caption(field, 2004); });
        return r.ok() ? std::string() : r.error().message;
    };
    ASSERT_NE(opening(), "");
    ASSERT_TRUE(blank(f, "berbea04", 1, "nyj1"));
    {
        auto s = open_settings("berbea04", f.dir, 2004, warnings.prompter);
        ASSERT_TRUE(s.ok()) << s.error().message;
        berbea form(**s);
        show_active(form);
        auto* nyj1 = qobject_cast<QLineEdit*>(form.control("nyj1"));
        ASSERT_NE(nyj1, nullptr);
        EXPECT_EQ(nyj1->text(), "") << "a blank setting shows blank, not 0,00 %";
        EXPECT_EQ(qobject_cast<QLineEdit*>(form.control("mvj"))->text(), " 1,00 %");
        const std::vector<std::pair<std::string, QString>> typed = {
            {"nyj1", "0"},         {"nyj2", "8"},       {"nyj3", "0,5"},    {"tbeb", "11"},        {"tbnyb", "18"},
            {"tbszaz", "29"},      {"ehonap", "0"},     {"ehomax", "0"},    {"nyjfhat", "15 000"}, {"adojszaz", "18"},
            {"aodjmax", "9 000"},  {"kaodjmax", "2000"}, {"ajovfh", "1000000"}, {"kajovfh", "1 000 000"},
            {"valljar", ""}};  // shipped 0: emptied
        for (const auto& [field, text] : typed) type_box(form, field, text);
        EXPECT_EQ(nyj1->text(), " 0,00 %");
        EXPECT_EQ(qobject_cast<QLineEdit*>(form.control("nyj3"))->text(), " 0,50 %");
        EXPECT_EQ(qobject_cast<QLineEdit*>(form.control("valljar"))->text(), "");
        // The brackets: two bands typed into the shipped blank rows, 0 into the first one's tax.
        QTableView* grid = form.grid("szjasav");
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->model()->index(0, 3).data().toString().trimmed(), "") << "a blank cell shows blank";
        const std::vector<std::vector<QString>> rows = {{"1", "1 000 000", "20", "0"}, {"1000001", "9999999999", "40", "200 000"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c) type_cell(grid, r, c, rows[size_t(r)][size_t(c)]);
        EXPECT_EQ(grid->model()->index(0, 3).data().toString().trimmed(), "0");
        QTest::mouseClick(form.mentes(), Qt::LeftButton);
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(blank(f, "berbea04", 1, "nyj1")) << "a typed 0 is a value";
    EXPECT_EQ(f.get("berbea04", 1, "nyj1").as_decimal(), D("0"));
    EXPECT_EQ(f.get("berbea04", 1, "nyj3").as_decimal(), D("0.5"));
    EXPECT_FALSE(blank(f, "berbea04", 1, "ehonap"));
    EXPECT_EQ(f.get("berbea04", 1, "nyjfhat").as_decimal(), D("15000"));
    EXPECT_TRUE(blank(f, "berbea04", 1, "valljar")) << "an emptied box is blank again";
    EXPECT_TRUE(blank(f, "berbea04", 1, "bj")) << "nothing typed: still blank";
    EXPECT_FALSE(blank(f, "szjas04", 1, "plussz"));
    EXPECT_EQ(f.get("szjas04", 2, "plussz").as_decimal(), D("200000"));
    // The emptied entrepreneur's rate is named by its caption; typed 0 again, the month opens.
    const std::string why = opening();
    EXPECT_NE(why.find("„Vállalkozói járulék”"), std::string::npos) << why;
    EXPECT_EQ(why.find("„Baleseti járulék”"), std::string::npos) << "the ordinary month does not read it: " << why;
    {
        auto s = open_settings("berbea04", f.dir, 2004, warnings.prompter);
        ASSERT_TRUE(s.ok());
        berbea form(**s);
        show_active(form);
        type_box(form, "valljar", "0");
        QTest::mouseClick(form.mentes(), Qt::LeftButton);
    }
    EXPECT_EQ(opening(), "");
    for (auto& w : warnings.shown()) ADD_FAILURE() << w.text;
}

// The decimal comma typed into the settings forms' rate boxes through their keys, as the user writes
// it: "9,5" into the 2014 pension contribution (it was stored as 95,00 %, and the month then took 95 %
// of the wage), "11,5" into a rate of 2005 (it was 11,00 %); the point reads alike.
TEST(berbea, TheDecimalCommaTypedIntoARateIsStoredAsTyped) {
    app();
    struct Case {
        const char* form;
        const char* kev;
        const char* table;
        const char* field;
        const char* typed;
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"berbea12", "2014", "berbea14", "nyj1", "9,5", "9.5", " 9,50 %"},
        {"berbea04", "2005", "berbea05", "tbeb", "11,5", "11.5", "11,50 %"},
        {"berbea04", "2005", "berbea05", "tbeb", "1,50", "1.5", " 1,50 %"},
        {"berbea04", "2005", "berbea05", "tbeb", "7.25", "7.25", " 7,25 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kev) + " " + c.field + " <- " + c.typed);
        DataFolder f("berbea_comma");
        f.ship(c.table);
        f.ship(std::string(c.kev) == "2014" ? "csalk12" : "csalk05");
        if (std::string(c.kev) == "2005") f.ship("szjas05");
        CaughtWarnings warnings;
        {
            auto s = open_settings(c.form, f.dir, years::evszam(c.kev), warnings.prompter);
            ASSERT_TRUE(s.ok()) << s.error().message;
            berbea form(**s);
            show_active(form);
            type_box(form, c.field, QString::fromUtf8(c.typed));
            EXPECT_EQ(qobject_cast<QLineEdit*>(form.control(c.field))->text(), QString::fromUtf8(c.shown));
            QTest::mouseClick(form.mentes(), Qt::LeftButton);
            EXPECT_EQ(form.result(), QDialog::Accepted);
        }
        EXPECT_EQ(f.get(c.table, 1, c.field).as_decimal(), D(c.stored));
        for (auto& w : warnings.shown()) ADD_FAILURE() << w.text;
    }
}
