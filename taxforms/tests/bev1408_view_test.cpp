// The monthly declaration's windows: the declaration opened from the payroll month (a row's
// difference and totals typed, a refused code, "Mentés + Kilépés"), and the month list (its
// buttons, the record button over a month without payroll, the deletion).
#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <sys/wait.h>
#include <unistd.h>

#include "bev1408_fixture.h"
#include "shell/sajtextbox.h"
#include "shell/tests/widgettest.h"
#include "taxforms/beraszol08_view.h"
#include "taxforms/bev08_view.h"
#include "taxforms/olvaso.h"
#include "taxforms/register.h"

using namespace vexo;
using namespace vexo::taxforms;
using namespace vexo::taxforms::test;
using namespace vexo::shell::testing;

namespace {

void typed(QWidget* w, const char* text) {
    auto* t = dynamic_cast<shell::sajtextbox*>(w);
    ASSERT_NE(t, nullptr);
    t->setFocus();
    t->selectAll();
    QTest::keyClicks(t, text);
    QTest::keyClick(t, Qt::Key_Tab);
    QTest::qWait(10);
}

TEST(Window1408, TypingRunsTheSheetRulesAndMentesStoresTheDeclaration) {
    app();
    CaughtWarnings caught;
    Konyv k;
    auto t = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
    ASSERT_TRUE(t.ok());
    auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2014, 3, true, caught.prompter);
    ASSERT_TRUE(u.ok());
    {
        Ablak08 w(std::move(*u), {}, nullptr, k.m.dir);
        show_active(w);
        EXPECT_EQ(w.lapok()->count(), 9);
        EXPECT_EQ(w.lapok()->tabText(4), "1408-08");
        w.lapok()->setCurrentIndex(1);
        typed(w.control("f0361ba", "2"), "30000");
        typed(w.control("f0361ca", "2"), "50000");
        const Mezok08 m = w.model().olvas();
        EXPECT_EQ(m.szam("f0361da"), Decimal(-20000));
        EXPECT_EQ(m.szam("f0371da"), Decimal(180000));
        // Row 445: a click into the base fills the tax at the social contribution tax rate.
        w.lapok()->setCurrentIndex(2);
        typed(w.control("f0440ca", "3"), "100001");
        QTest::mouseClick(w.control("f0440ca", "3"), Qt::LeftButton);
        QTest::qWait(10);
        EXPECT_EQ(w.model().olvas().szam("f0441ca"), Decimal(27000));
        w.lapok()->setCurrentIndex(4);
        caught.prompter.shown.clear();
        typed(w.control("f15810", "6"), "8");
        ASSERT_FALSE(caught.shown().empty());
        EXPECT_EQ(caught.shown()[0].title, "Hibás adat");
        EXPECT_EQ(w.model().olvas().szoveg("f15810"), "");
        QTest::mouseClick(w.mentes(), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    }
    t->reset();
    EXPECT_EQ(k.rekordok("1408m.dbf"), 1);
    EXPECT_EQ(k.rekordok("1408m2.dbf"), 1);
}

// Whether a box shows its whole text without scrolling: seen from its start, the last place
// before the box's right inner edge is the end of the text.
bool egeszen_latszik(QLineEdit* e) {
    e->setCursorPosition(0);
    e->repaint();
    const QRect r = e->contentsRect();
    return e->cursorPositionAt(QPoint(r.right() - 3, r.center().y())) == int(e->text().size());
}

// The identifiers of the main sheet fit their boxes whole: a 10-digit tax identifier, a tax number,
// a 9-digit social-security number, in the widest digits of the font.
TEST(Window1408, TheIdentifiersFitTheirBoxes) {
    app();
    CaughtWarnings caught;
    Konyv k;
    auto t = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
    ASSERT_TRUE(t.ok());
    auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2014, 3, false, caught.prompter);
    ASSERT_TRUE(u.ok());
    Ablak08 w(std::move(*u), {}, nullptr, k.m.dir);
    show_active(w);
    for (auto [mezo, szoveg] : {std::pair{"f004a", "8888888888"}, std::pair{"f002a", "8888888888"},
                                std::pair{"f001a", "88888888-8-88"}, std::pair{"f14334", "888888888"},
                                std::pair{"f007a", "88888888-8-88"}}) {
        auto* e = qobject_cast<QLineEdit*>(w.control(mezo, "1"));
        ASSERT_NE(e, nullptr) << mezo;
        e->setText(QString::fromLatin1(szoveg));
        EXPECT_TRUE(egeszen_latszik(e)) << mezo << ": box " << e->width() << " px for a text of "
                                        << e->fontMetrics().horizontalAdvance(e->text()) << " px";
    }
    w.model().elvet();
}

TEST(Window1408, KilepesWithEscLeavesNoRecord) {
    app();
    CaughtWarnings caught;
    Konyv k;
    auto t = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
    ASSERT_TRUE(t.ok());
    auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2014, 3, true, caught.prompter);
    ASSERT_TRUE(u.ok());
    {
        Ablak08 w(std::move(*u), {}, nullptr, k.m.dir);
        show_active(w);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    }
    t->reset();
    EXPECT_EQ(k.rekordok("1408m.dbf"), 0);
}

TEST(Window1408, MonthListOpensListsAndDeletes) {
    app();
    CaughtWarnings caught;
    Konyv k;
    shell::Globals g;
    g.set_year(2014);
    g.aktazon = "ABC";
    {
        auto l = Lista08::nyit(ev1408(), k.m.dir, k.ktar, g, caught.prompter);
        ASSERT_TRUE(l.ok()) << l.error().message;
        // Another opening while the list holds the tables is refused.
        auto masik = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
        EXPECT_FALSE(masik.ok());
        Ablak08Lista w(std::move(*l));
        show_active(w);
        EXPECT_EQ(w.dolgozok()->rowCount(), 1);
        EXPECT_EQ(w.rogzit()->text(), "&Adatok rögzítése");
        EXPECT_FALSE(w.torles()->isEnabled());
        // January has no payroll: the question, answered No, opens nothing.
        caught.prompter.answers.push_back(false);
        w.rogzites();
        ASSERT_FALSE(caught.shown().empty());
        EXPECT_EQ(caught.shown().back().text,
                  "Kiss Anna nevű alkalmazottnak nincs bér számfejtve január hónapban! Ennek ellenére szeretne "
                  "adatszolgáltatást készíteni?");
        EXPECT_TRUE(w.model().bevallasok().empty());
        // March: the declaration opens; saved with its default button.
        w.honap()->setCurrentIndex(2);
        on_modal([](QWidget* d) {
            auto* a = dynamic_cast<Ablak08*>(d);
            ASSERT_NE(a, nullptr);
            QTest::mouseClick(a->mentes(), Qt::LeftButton);
        });
        w.rogzites();
        EXPECT_EQ(w.rogzit()->text(), "&Adatok módosítása");
        ASSERT_EQ(w.bevallasok()->rowCount(), 1);
        EXPECT_EQ(w.bevallasok()->item(0, 1)->text(), "8123456789");
        EXPECT_TRUE(w.bevallasok()->item(0, 0)->font().bold());
        EXPECT_TRUE(w.torles()->isEnabled());
        caught.prompter.answers.push_back(true);
        QTest::mouseClick(w.torles(), Qt::LeftButton);
        EXPECT_EQ(w.bevallasok()->rowCount(), 0);
        // Nothing to export: told so at once, no folder asked for.
        caught.prompter.shown.clear();
        QTest::mouseClick(w.csoportos(), Qt::LeftButton);
        ASSERT_EQ(caught.shown().size(), 1u);
        EXPECT_EQ(caught.shown()[0].text, "Nincs exportálható adat!");
        QTest::mouseClick(w.kilepes(), Qt::LeftButton);
    }
    EXPECT_TRUE(Tablak08::nyit(ev1408(), k.m.dir, k.ktar).ok()) << "the list let its tables go";
}

// The forms as the program opens them, by name from the data folder: the declaration with the
// payroll month's arguments (stored by its default button), refused in another process while
// the month list holds the tables, and the month list from the menu.
TEST(Window1408, TheProgramOpensTheFormsByName) {
    app();
    CaughtWarnings caught;
    Konyv k;
    shell::FormRegistry r;
    register_taxforms_forms(r);
    for (const char* n : {"1408m", "beraszol1408", "beraszol0908ost", "beraszol1008ost", "beraszol1108ost",
                          "beraszol1208ost", "beraszol1308ost", "beraszol1408ost"})
        EXPECT_TRUE(r.has(n)) << n;
    const fs::path elotte = fs::current_path();
    fs::current_path(k.m.dir);
    const shell::Globals mentett = shell::globals();
    shell::globals().set_year(2014);
    shell::globals().ktar = k.ktar.string();
    shell::globals().aktazon = "ABC";
    const std::vector<Value> args = {
        Value(Decimal(3)), Value(true),
        Value((k.ktar / "alkalm.dbf").string()), Value(Decimal(1)),
        Value((k.ktar / "ber10.dbf").string()), Value(Decimal(1)),
        Value((k.ktar / "berjov.dbf").string()), Value(Decimal(1)),
        Value((k.ktar / "kiesoido.dbf").string()), Value(Decimal(0)),
    };
    on_modal([](QWidget* d) {
        auto* a = dynamic_cast<Ablak08*>(d);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->windowTitle(), "1408M - Kiss Anna - március");
        QTest::mouseClick(a->mentes(), Qt::LeftButton);
    });
    EXPECT_TRUE(r.open("1408m", args).has_value());
    EXPECT_EQ(k.rekordok("1408m.dbf"), 1);
    {
        auto l = Lista08::nyit(ev1408(), ".", k.ktar, shell::globals(), caught.prompter);
        ASSERT_TRUE(l.ok()) << l.error().message;
        const pid_t kid = ::fork();
        if (kid == 0) {
            // No window: the refusal names who holds the tables, and nothing opens.
            shell::ScriptedPrompter p;
            shell::set_control_prompter(&p);
            (void)r.open("1408m", args);
            const bool jo = p.shown.size() == 1 && p.shown[0].text.find("beraszol1408") != std::string::npos;
            ::_exit(jo ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(kid, &status, 0), kid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    caught.prompter.shown.clear();
    on_modal([](QWidget* d) {
        auto* a = dynamic_cast<Ablak08Lista*>(d);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->windowTitle(), "1408 - Havi adatszolgáltatás");
        EXPECT_EQ(a->bevallasok()->rowCount(), 0) << "January";
        a->honap()->setCurrentIndex(2);
        EXPECT_EQ(a->bevallasok()->rowCount(), 1);
        QTest::mouseClick(a->kilepes(), Qt::LeftButton);
    });
    EXPECT_TRUE(r.open("beraszol1408").has_value());
    for (const auto& s : caught.shown()) ADD_FAILURE() << s.title << ": " << s.text;
    shell::globals() = mentett;
    fs::current_path(elotte);
}

// An amount whose sheet totals do not fit their fields is refused whole: the entry and what its
// rules had written so far go back, so the stored totals still add up after "Mentés".
TEST(Window1408, AnEntryWhoseTotalDoesNotFitLeavesTheSheetAsItWas) {
    app();
    CaughtWarnings caught;
    Konyv k;
    auto t = Tablak08::nyit(ev1408(), k.m.dir, k.ktar);
    ASSERT_TRUE(t.ok());
    auto u = Urlap08::nyit(k.ws, **t, k.sz(), 2014, 3, true, caught.prompter);
    ASSERT_TRUE(u.ok());
    {
        Ablak08 w(std::move(*u), {}, nullptr, k.m.dir);
        show_active(w);
        w.lapok()->setCurrentIndex(1);
        caught.prompter.shown.clear();
        // Row 361 fits its twelve digits; row 371 (the total with the March wage) does not.
        typed(w.control("f0361ba", "2"), "999999999999");
        EXPECT_FALSE(caught.shown().empty()) << "the refusal is told";
        Mezok08 m = w.model().olvas();
        EXPECT_EQ(m.szam("f0361ba"), Decimal(0));
        EXPECT_EQ(m.szam("f0361da"), Decimal(0));
        EXPECT_EQ(m.szam("f0371da"), Decimal(200000));
        QTest::mouseClick(w.mentes(), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    }
    t->reset();
    auto c = table::Cursor::open((k.ktar / "1408m.dbf").string(), table::OpenMode::ReadOnly);
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c->go_top().ok());
    EXPECT_EQ(szam(*c->get("f0361ba")), Decimal(0));
    EXPECT_EQ(szam(*c->get("f0361da")), Decimal(0));
    EXPECT_EQ(szam(*c->get("f0371da")), Decimal(200000));
}

// The list shrinking or growing under the selection ("Kilépettek elrejtése", another month) keeps
// the employee chosen, not the row number: the record button and "Törlés" would otherwise act
// on whoever moved into that row.
TEST(Window1408, TheChosenEmployeeStaysChosenWhenTheListChanges) {
    app();
    CaughtWarnings caught;
    Konyv k;
    {
        auto a = k.m.open("ABC2014/alkalm.dbf");
        ASSERT_TRUE(a.append({{"sorsz", Value(Decimal(10))}, {"nev", Value("Február Feri")}, {"jogvssz", Value("001")},
                              {"kilepdat", Value(Y(2014, 2, 28))}})
                        .ok());
    }
    auto l = k.lista(caught.prompter);
    ASSERT_TRUE(l.ok()) << l.error().message;
    Ablak08Lista w(std::move(*l));
    show_active(w);
    // January: both; Kiss Anna is the second row.
    ASSERT_EQ(w.dolgozok()->rowCount(), 2);
    w.dolgozok()->selectRow(1);
    EXPECT_EQ(w.dolgozok()->item(w.dolgozok()->currentRow(), 0)->text(), "Kiss Anna");
    // March hides the February leaver: Kiss Anna is now the first row and still the chosen one.
    w.honap()->setCurrentIndex(2);
    ASSERT_EQ(w.dolgozok()->rowCount(), 1);
    ASSERT_GE(w.dolgozok()->currentRow(), 0);
    EXPECT_EQ(w.dolgozok()->item(w.dolgozok()->currentRow(), 0)->text(), "Kiss Anna");
    // Shown again: still Kiss Anna, not the one who moved into her row.
    w.findChild<QCheckBox*>("kilepettek")->setChecked(false);
    ASSERT_EQ(w.dolgozok()->rowCount(), 2);
    ASSERT_GE(w.dolgozok()->currentRow(), 0);
    EXPECT_EQ(w.dolgozok()->item(w.dolgozok()->currentRow(), 0)->text(), "Kiss Anna");
    QTest::mouseClick(w.kilepes(), Qt::LeftButton);
}

}  // namespace
