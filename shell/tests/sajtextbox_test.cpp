// The input field's leaving by Tab: what it writes decides where the focus goes; the form's leave
// rule hears every leaving.
#include "shell/sajtextbox.h"

#include <tuple>

#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "shell/gridmodel.h"
#include "shell/prompter.h"
#include "shell/sajspinbox.h"
#include "widgettest.h"

using namespace vexo;
using namespace vexo::shell;
using namespace vexo::shell::testing;

namespace {

// A form of `n` boxes in a column, its messages caught.
struct Oszlop {
    QApplication& a = app();
    ScriptedPrompter p;
    QWidget form;
    std::vector<sajtextbox*> dobozok;
    explicit Oszlop(int n) {
        set_control_prompter(&p);
        auto* layout = new QVBoxLayout(&form);
        for (int i = 0; i < n; ++i) {
            dobozok.push_back(new sajtextbox);
            layout->addWidget(dobozok.back());
        }
    }
    ~Oszlop() { set_control_prompter(nullptr); }
};

}  // namespace

// A code box whose accepted code enables the amount box below it, as the entry lines do: Tab
// (and Enter) from the code go into the amount; a refused code keeps the focus; Shift+Tab
// writes too.
TEST(Sajtextbox, TabWritesTheEntryBeforeTheNextFieldIsChosen) {
    Oszlop o(4);
    ScriptedPrompter& p = o.p;
    QWidget& form = o.form;
    auto [elotte, kod, osszeg, utana] = std::tuple(o.dobozok[0], o.dobozok[1], o.dobozok[2], o.dobozok[3]);
    osszeg->setEnabled(false);
    std::string irt;
    kod->bind(std::make_shared<VariableSource>([&] { return Value(irt); }, [&](const Value& v) -> Status {
        if (v.text() == "0") return Error(ErrorKind::Invalid, "Nem létező rovatszám!");
        irt = v.text();
        osszeg->setEnabled(!irt.empty());
        return {};
    }));
    show_active(form);

    struct Eset {
        const char* nev;
        const char* kod;
        Qt::Key billentyu;
        Qt::KeyboardModifiers mod;
        QWidget* fokusz;
    };
    const Eset esetek[] = {
        {"an accepted code opens the amount, Tab goes there", "1100", Qt::Key_Tab, Qt::NoModifier, osszeg},
        {"so does Enter", "1200", Qt::Key_Return, Qt::NoModifier, osszeg},
        {"an empty code closes it again, Tab passes it", "", Qt::Key_Tab, Qt::NoModifier, utana},
        {"a refused code keeps the focus", "0", Qt::Key_Tab, Qt::NoModifier, kod},
        {"Shift+Tab writes the code as well", "1300", Qt::Key_Backtab, Qt::ShiftModifier, elotte},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        kod->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        kod->selectAll();
        kod->del();
        QTest::keyClicks(kod, e.kod);
        QTest::keyClick(kod, e.billentyu, e.mod);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), e.fokusz);
        if (e.fokusz != kod) {
            EXPECT_EQ(irt, e.kod);
        }
    }
    ASSERT_EQ(p.shown.size(), 1u) << "the refused code told once";
    EXPECT_EQ(p.shown[0].text, "Nem létező rovatszám!");
}

// Typing into a grid cell opens its editor with the key typed: that key is the first of the
// entry, which replaces the cell's content (the cell starts selected), however fast the user types.
TEST(Sajtextbox, TheKeyThatOpensAGridCellIsTheEntrysFirst) {
    app();
    ScriptedPrompter p;
    set_control_prompter(&p);
    std::vector<std::string> cells = {"Kovács", "Nagy"};
    GridModel model({{"Név", "", true}}, [&] { return int(cells.size()); },
                    [&](int r, int) { return Value(cells[size_t(r)]); },
                    [&](int r, int, const Value& v) -> Status {
                        cells[size_t(r)] = v.text();
                        return {};
                    });
    QTableView view;
    GridDelegate::install(&view, model);
    show_active(view);
    view.setCurrentIndex(model.index(0, 0));
    view.setFocus();
    // Each key goes where a keyboard sends it: to the widget with the focus, the view for the
    // first, the editor it opened for the rest; the program runs its events between two keys.
    for (char ch : std::string("Szabo")) {
        QTest::keyClicks(QApplication::focusWidget(), QString(QChar(ch)));
        QCoreApplication::processEvents();
    }
    QTest::qWait(10);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(10);
    EXPECT_EQ(cells[0], "Szabo");
    set_control_prompter(nullptr);
}

// The form's leave rule runs once each time the field is left, changed or not, after the entry is
// written: by Tab, Enter, Shift+Tab and a click elsewhere. A rule that refuses keeps the user in the
// field, by key and by click; the field clicked meanwhile is only passed through, its rule silent.
TEST(Sajtextbox, TheLeaveRuleRunsOnEveryLeavingChangedOrNot) {
    Oszlop o(3);
    auto [elotte, kod, utana] = std::tuple(o.dobozok[0], o.dobozok[1], o.dobozok[2]);
    std::string irt;
    int irasok = 0;
    kod->bind(std::make_shared<VariableSource>([&] { return Value(irt); }, [&](const Value& v) -> Status {
        irt = v.text();
        ++irasok;
        return {};
    }));
    std::vector<std::pair<std::string, bool>> kodon;  // the value at each leaving, and whether it wrote
    bool enged = true;
    kod->setOnLeave([&](bool written) {
        kodon.push_back({irt, written});
        return enged;
    });
    int utanan = 0;
    utana->setOnLeave([&](bool) {
        ++utanan;
        return true;
    });
    show_active(o.form);

    struct Eset {
        const char* nev;
        const char* gepel;  // nullptr: nothing typed
        bool enged;
        std::function<void()> elhagy;
        QWidget* fokusz;
        std::vector<std::pair<std::string, bool>> kodon;
    };
    const Eset esetek[] = {
        {"typed and left by Tab", "A", true, [&] { QTest::keyClick(kod, Qt::Key_Tab); }, utana, {{"A", true}}},
        {"left unchanged by Tab", nullptr, true, [&] { QTest::keyClick(kod, Qt::Key_Tab); }, utana, {{"A", false}}},
        {"unchanged by Enter", nullptr, true, [&] { QTest::keyClick(kod, Qt::Key_Return); }, utana, {{"A", false}}},
        {"unchanged by Shift+Tab", nullptr, true, [&] { QTest::keyClick(kod, Qt::Key_Backtab, Qt::ShiftModifier); },
         elotte, {{"A", false}}},
        {"unchanged by a click elsewhere", nullptr, true, [&] { QTest::mouseClick(elotte, Qt::LeftButton); }, elotte,
         {{"A", false}}},
        {"refused by Tab: the user stays", nullptr, false, [&] { QTest::keyClick(kod, Qt::Key_Tab); }, kod, {{"A", false}}},
        {"refused by a click into the next field: taken back, that field's rule silent", "B", false,
         [&] { QTest::mouseClick(utana, Qt::LeftButton); }, kod, {{"B", true}}},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        kod->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (e.gepel) {
            kod->selectAll();
            kod->del();
            QTest::keyClicks(kod, e.gepel);
        }
        kodon.clear();
        utanan = 0;
        enged = e.enged;
        e.elhagy();
        QTest::qWait(10);
        EXPECT_EQ(QApplication::focusWidget(), e.fokusz);
        EXPECT_EQ(kodon, e.kodon);
        EXPECT_EQ(utanan, 0);
        enged = true;
    }
    EXPECT_EQ(irasok, 2) << "only a changed entry is written";
    EXPECT_TRUE(o.p.shown.empty());
}

// A box whose amount the form proposes when the box before it is left (the phone month's refill
// after each entry, queued after the focus moved on): the proposal stands selected, so typing
// replaces it instead of being put beside it. Entered again from the keyboard, a number starts
// selected whatever its format; a click leaves the caret where it fell.
TEST(Sajtextbox, AProposedAmountIsReplacedByWhatIsTyped) {
    Oszlop o(3);
    auto [elso, osszeg, utana] = std::tuple(o.dobozok[0], o.dobozok[1], o.dobozok[2]);
    Decimal darab(0), ertek(0);
    std::shared_ptr<VariableSource> ertek_forras = std::make_shared<VariableSource>(
        [&] { return Value(ertek); }, [&](const Value& v) -> Status {
            ertek = v.as_decimal();
            return {};
        });
    elso->setPicture("999");
    elso->bind(std::make_shared<VariableSource>([&] { return Value(darab); }, [&](const Value& v) -> Status {
        darab = v.as_decimal();
        ertek = darab * Decimal(1000);  // the proposal
        QMetaObject::invokeMethod(osszeg, [&] { ertek_forras->changed(); }, Qt::QueuedConnection);
        return {};
    }));
    osszeg->setPicture("999 999 999");
    osszeg->bind(ertek_forras);
    show_active(o.form);
    elso->setFocus();
    QTest::keyClicks(elso, "2");
    QTest::keyClick(elso, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_TRUE(osszeg->hasFocus());
    EXPECT_EQ(osszeg->text().trimmed().toStdString(), "2 000");
    QTest::keyClicks(osszeg, "2500");
    QTest::keyClick(osszeg, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(ertek, Decimal(2500));

    // Back by Shift+Tab: the number is selected again.
    QTest::keyClick(utana, Qt::Key_Backtab);
    QCoreApplication::processEvents();
    ASSERT_TRUE(osszeg->hasFocus());
    EXPECT_EQ(osszeg->selectedText().trimmed().toStdString(), "2 500");
    EXPECT_EQ(osszeg->selectedText(), osszeg->text()) << "the whole of it";
    // Typed into, a refill from elsewhere keeps what the user typed unselected.
    QTest::keyClicks(osszeg, "7");
    ertek_forras->changed();
    EXPECT_FALSE(osszeg->hasSelectedText());
    QTest::keyClick(osszeg, Qt::Key_Escape);
}

// The whole-number spinner reads a typed number as the number boxes do: "1,5" and a fifth digit
// into 1-9999 are refused with a message as it is left, never made into 15 or 1234; a number of
// its range, blanks grouping its thousands too, is taken.
TEST(Sajspinbox, ATypedNumberIsTakenOrRefusedNeverJoined) {
    app();
    CaughtWarnings w;
    QWidget form;
    auto* l = new QVBoxLayout(&form);
    auto* s = new sajspinbox(&form);
    s->setRange(1, 9999);
    s->setValue(7);
    auto* next = new QLineEdit(&form);
    l->addWidget(s);
    l->addWidget(next);
    show_active(form);
    struct Case {
        const char* typed;
        int value;  // 0: refused
    } cases[] = {{"1,5", 0}, {"12345", 0}, {"1.5", 0}, {"0", 0}, {"12", 12}, {"1 234", 1234}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        w.prompter.shown.clear();
        s->setValue(7);
        s->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        s->selectAll();
        QTest::keyClicks(s, QString::fromUtf8(c.typed));
        EXPECT_EQ(s->text().toStdString(), c.typed) << "kept as typed";
        QTest::keyClick(s, Qt::Key_Tab);
        QApplication::processEvents();
        if (c.value) {
            EXPECT_TRUE(w.shown().empty());
            EXPECT_EQ(s->value(), c.value);
        } else {
            ASSERT_EQ(w.shown().size(), 1u);
            EXPECT_EQ(s->value(), 7) << "nothing else taken";
            EXPECT_TRUE(s->hasFocus() || s->findChild<QLineEdit*>()->hasFocus()) << "the user stays in it";
            s->findChild<QLineEdit*>()->setText(QStringLiteral("7"));
        }
    }
    w.prompter.shown.clear();
    QTest::keyClicks(s, "x");
    EXPECT_TRUE(w.shown().empty()) << "a letter is refused at its key";
}
