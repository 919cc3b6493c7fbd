#include "shell/mainmenu_view.h"
#include "shell/formregistry.h"
#include "shell/menuactions.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

#include "widgettest.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include <functional>

#include <set>

using namespace vexo::shell;

using vexo::shell::testing::app;

namespace {

// The main window with its menu over a client's books of 2014; the bars run are recorded.
struct MenuWindow {
    QMainWindow w;
    Globals g = [] {
        Globals g;
        g.aktazon = "AB";
        g.set_year(2014);
        g.ktar = "AB2014";
        return g;
    }();
    std::vector<std::string> ran;
    MainMenuView view{&w, g, [this](const MenuItem& m) { ran.push_back(m.prompt); }};
};

}  // namespace

TEST(MainMenuView, BuildsThePadsAndFollowsTheYear) {
    app();
    MenuWindow m;
    auto& [w, g, ran, view] = m;
    auto pads = w.menuBar()->actions();
    ASSERT_EQ(pads.size(), 6);
    EXPECT_EQ(pads[0]->text(), QString::fromUtf8("&Alapadatok"));
    EXPECT_EQ(pads[0]->statusTip(), QString::fromUtf8("Kiindulási adatok, törzsadatok kezelése"));
    EXPECT_TRUE(pads[2]->isEnabled());

    g.set_year(2023);
    view.refresh();
    EXPECT_FALSE(pads[2]->isEnabled());

    const MenuItem* konyveles = find_menu_item({"Könyvelés", "Könyvelés"});
    QAction* a = view.action_of(konyveles);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->shortcut(), QKeySequence("Ctrl+K"));
    a->trigger();
    EXPECT_EQ(ran, std::vector<std::string>{"Könyvelés"});

    // A disabled bar's action does not run even when triggered from code.
    QAction* ptg = view.action_of(find_menu_item({"Könyvelés", "ÁFA nyilvántartások", "PTGSZLAH"}));
    ASSERT_NE(ptg, nullptr);
    EXPECT_FALSE(ptg->isEnabled());
    ptg->trigger();
    EXPECT_EQ(ran.size(), 1u);

    // A bar of a disabled pad is disabled with it: its key does not run it.
    g.set_year(2023);
    g.ktar = "AB2023";
    view.refresh();
    QAction* berek = view.action_of(find_menu_item({"Alkalmazottak", "Béradatok"}));
    EXPECT_FALSE(berek->isEnabled());
    berek->trigger();
    EXPECT_EQ(ran.size(), 1u);
}

TEST(MainMenuView, KeysAreUniqueAndCtrlAOpensTheVatMenu) {
    app();
    MenuWindow m;
    auto& [w, g, ran, view] = m;
    // Two actions on one key would both stay silent: every key runs one bar.
    std::set<QString> keys;
    for (QAction* a : view.key_actions()) EXPECT_TRUE(keys.insert(a->shortcut().toString()).second) << ss(a->text());
    EXPECT_TRUE(keys.count(QStringLiteral("Ctrl+A")));
    EXPECT_TRUE(keys.count(QStringLiteral("Ctrl+R")));
    // "Ismétlés" shows the key it leaves to the re-sort.
    EXPECT_TRUE(view.action_of(find_menu_item({"Ablak", "Ismétlés"}))->text().endsWith(QStringLiteral("\tCtrl+R")));

    vexo::shell::testing::show_active(w);
    QMenu* vat = view.action_of(find_menu_item({"Könyvelés", "ÁFA nyilvántartások"}))->menu();
    ASSERT_NE(vat, nullptr);
    EXPECT_TRUE(vat->menuAction()->text().endsWith(QStringLiteral("\tCtrl+A")));
    QTest::keyClick(&w, Qt::Key_A, Qt::ControlModifier);
    vexo::shell::testing::wait_until([&] { return vat->isVisible(); });
    QTest::keyClick(vat, Qt::Key_Escape);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    EXPECT_TRUE(ran.empty());

    // Without a client the key opens nothing.
    g.aktazon.reset();
    view.refresh();
    QTest::keyClick(&w, Qt::Key_A, Qt::ControlModifier);
    QTest::qWait(50);
    EXPECT_FALSE(vat->isVisible());
}

TEST(MainMenuView, TheSameLetterMovesBetweenTheBarsThatShareIt) {
    app();
    MenuWindow m;
    auto& [w, g, ran, view] = m;
    vexo::shell::testing::show_active(w);
    QTest::keyClick(&w, Qt::Key_K, Qt::AltModifier);
    QMenu* menu = w.menuBar()->actions()[1]->menu();
    vexo::shell::testing::wait_until([&] { return menu->isVisible(); });
    QAction* first = view.action_of(find_menu_item({"Könyvelés", "Kiegyenlítetlen számlák (vevő-szállító)"}));
    QAction* second = view.action_of(find_menu_item({"Könyvelés", "Kigyűjtések"}));
    QTest::keyClick(menu, Qt::Key_I);
    EXPECT_EQ(menu->activeAction(), first);
    QTest::keyClick(menu, Qt::Key_I);
    EXPECT_EQ(menu->activeAction(), second);
    EXPECT_TRUE(ran.empty());
    QTest::keyClick(menu, Qt::Key_Return);
    vexo::shell::testing::wait_until([&] { return ran == std::vector<std::string>{"Kigyűjtések"}; });
}

TEST(MainMenuView, EnterAfterTheNoticeDoesNotRunTheBarAgain) {
    app();
    QMainWindow w;
    Globals g;
    g.aktazon = "AB";
    g.set_year(2014);
    g.ktar = "AB2014";
    QtPrompter prompter(&w);
    int notices = 0;
    MainMenuView view(&w, g, [&](const MenuItem&) {
        ++notices;
        prompter.message(Ikon::Informacio, kCimFigyelem, kNotAvailable);
    });
    vexo::shell::testing::show_active(w);
    // Könyvelés > Eredmény kimutatás from the keyboard: ALT+K, then the bar's letter.
    QTest::keyClick(&w, Qt::Key_K, Qt::AltModifier);
    QMenu* menu = w.menuBar()->actions()[1]->menu();
    vexo::shell::testing::wait_until([&] { return menu->isVisible(); });
    vexo::shell::testing::on_modal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
    QTest::keyClick(menu, Qt::Key_E);
    vexo::shell::testing::wait_until([&] { return notices == 1 && !QApplication::activeModalWidget(); });
    // Enter once more, wherever the keyboard now is.
    QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                       : (QApplication::focusWidget() ? QApplication::focusWidget() : &w);
    vexo::shell::testing::on_modal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
    QTest::keyClick(target, Qt::Key_Return);
    QTest::qWait(200);
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(menu->isVisible());
    if (QApplication::activeModalWidget()) QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return);
}

// A bar whose form this version does not have is greyed as the bars of other years are, its
// message line and tip saying why; the window's status line tells why pads stand greyed.
TEST(MainMenuView, BarsWithoutTheirFormAreGreyedAndSaySo) {
    app();
    MenuWindow m;
    auto& [w, g, ran, view] = m;
    FormRegistry forms;
    forms.add("konyvbe2", [](const std::vector<vexo::Value>&) { return vexo::Value(); });
    view.set_not_in_version([&](const MenuItem& item) { return bar_not_in_version(item, g.evsor(), forms); });
    for (std::vector<std::string> path : {std::vector<std::string>{"Könyvelés", "Online Számla fogadása"},
                                          {"Alkalmazottak", "Bérösszesítő", "Jogcím összesítő havi bontásban"},
                                          {"Alkalmazottak", "Bérösszesítő", "Jogcím részletező"}}) {
        const MenuItem* item = find_menu_item(path);
        ASSERT_NE(item, nullptr) << path.back();
        QAction* a = view.action_of(item);
        EXPECT_FALSE(a->isEnabled()) << path.back();
        EXPECT_EQ(a->statusTip(), QString::fromUtf8(kNotAvailable)) << path.back();
        a->trigger();
        EXPECT_TRUE(ran.empty()) << path.back();
    }
    QAction* konyveles = view.action_of(find_menu_item({"Könyvelés", "Könyvelés"}));
    EXPECT_TRUE(konyveles->isEnabled());
    EXPECT_EQ(konyveles->statusTip(), QString::fromUtf8("Könyvelési tételek felvitele"));
    EXPECT_TRUE(view.notice().isEmpty());

    g.set_year(2026);
    g.ktar = "AB2026";
    view.refresh();
    EXPECT_EQ(view.notice().toStdString(),
              "A(z) 2026. évre az Alkalmazottak menü ebben a változatban nem érhető el (a bérszámfejtés 2022-ig készült).");
    g.aktazon.reset();
    view.refresh();
    EXPECT_EQ(view.notice().toStdString(), "Nincs kiválasztott ügyfél: Alapadatok › Ügyfél választása.");
}

// Every text of the menu a user reads is Hungarian: each bar's caption, tool tip and status tip,
// the edit and window commands of the toolkit too, walked from the menu bar as it is built.
TEST(MainMenuView, NoEnglishWordInAnyBarItsTipOrItsStatusTip) {
    app();
    MenuWindow m;
    // Words of English the program's own texts never hold (Hungarian has none of them).
    static const std::set<std::string> angol = {
        "the",     "and",   "or",      "of",       "to",     "onto",       "into",  "from",      "with",  "all",
        "last",    "does",  "not",     "selection", "clipboard", "contents", "command", "action", "window", "windows",
        "arrange", "arranges", "tiles", "copies",  "copy",   "cut",        "paste", "pastes",    "removes", "places",
        "undo",    "undoes", "redo",   "repeats",  "file",   "edit",       "help",  "print",     "exit",  "open",
        "save",    "close", "select",  "non",      "overlapping", "it",  "as",    "new",       "delete", "clear"};
    std::string hibak;
    std::function<void(QMenu*, const std::string&)> jar = [&](QMenu* menu, const std::string& ut) {
        for (QAction* a : menu->actions()) {
            const std::string hol = ut + " › " + a->text().remove('&').toStdString();
            for (const QString& t : {a->text(), a->toolTip(), a->statusTip(), a->whatsThis()}) {
                for (const QString& szo : t.toLower().split(QRegularExpression("[^\\p{L}]+"), Qt::SkipEmptyParts))
                    if (angol.count(szo.toStdString())) {
                        hibak += "\n" + hol + ": \"" + t.toStdString() + "\"";
                        break;
                    }
            }
            if (a->menu()) jar(a->menu(), hol);
        }
    };
    int bars = 0;
    for (QAction* pad : m.w.menuBar()->actions()) {
        ASSERT_NE(pad->menu(), nullptr);
        jar(pad->menu(), pad->text().remove('&').toStdString());
        bars += int(pad->menu()->actions().size());
    }
    EXPECT_GT(bars, 20);
    EXPECT_TRUE(hibak.empty()) << "English on the menu:" << hibak;
}
