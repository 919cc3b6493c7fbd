// Widget tests of the shared controls, on the offscreen platform.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include "shell/controlrules.h"
#include "shell/datumbev.h"
#include "shell/datumint.h"
#include "shell/fejlalablak.h"
#include "shell/globals.h"
#include "shell/naplotlb.h"
#include "shell/sajcheckbox.h"
#include "shell/sajcombobox.h"
#include "shell/sajprogbar.h"
#include "shell/sajtextbox.h"
#include "shell/uzenet.h"
#include "widgettest.h"

using namespace vexo;
using namespace vexo::shell;
using namespace vexo::shell::testing;

namespace {

Date d(int y, int m, int day) { return *Date::from_ymd(y, m, day); }
const QColor kYellow(255, 255, 128);
const QColor kWhite(255, 255, 255);

QColor base(QWidget* w) { return w->palette().color(QPalette::Base); }

// Clicks the line edit where the caret lands at `pos`.
void click_at(QLineEdit* e, int pos) {
    for (int x = 0; x < e->width(); ++x)
        if (e->cursorPositionAt(QPoint(x, e->height() / 2)) == pos) {
            QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(x, e->height() / 2));
            return;
        }
    FAIL() << "no point for caret " << pos;
}

// A window with a row of widgets, shown and active.
struct Form : QWidget {
    QVBoxLayout* layout = new QVBoxLayout(this);
    template <typename T>
    T* add(T* w) {
        layout->addWidget(w);
        return w;
    }
};

}  // namespace

// Enter in each kind of box of a dialog moves on to the next box and never presses the dialog's
// default button; from a search box and in a dialog of one choice it presses the default button.
TEST(EnterKey, MovesOnFromEveryBoxAndPressesTheDefaultOnlyWhereItShould) {
    app();
    struct Box {
        const char* kind;
        std::function<QWidget*(QWidget*)> make;
        bool presses_default;  // false: Enter moves to the next box
    };
    const std::vector<Box> boxes = {
        {"a plain text box", [](QWidget* p) { return new QLineEdit(p); }, false},
        {"a drop-down list", [](QWidget* p) { auto* c = new QComboBox(p); c->addItems({"20 %", "mentes"}); return c; }, false},
        {"a drop-down list of the class library", [](QWidget* p) { auto* c = new sajcombobox(p); c->addEntry("a"); return c; }, false},
        {"an editable drop-down list", [](QWidget* p) { auto* c = new QComboBox(p); c->setEditable(true); return c; }, false},
        {"a spin box", [](QWidget* p) { return new QSpinBox(p); }, false},
        {"a check box", [](QWidget* p) { return new QCheckBox("x", p); }, false},
        {"an option button", [](QWidget* p) { return new QRadioButton("x", p); }, false},
        {"a search box", [](QWidget* p) { auto* e = new QLineEdit(p); kereso_doboz(e); return e; }, true},
    };
    for (const Box& b : boxes)
        for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
            SCOPED_TRACE(std::string(b.kind) + (key == Qt::Key_Enter ? ", the keypad's Enter" : ""));
            QDialog d;
            auto* lay = new QVBoxLayout(&d);
            QWidget* box = b.make(&d);
            auto* next = new QLineEdit(&d);
            auto* ok = new QPushButton("&Mentés", &d);
            ok->setDefault(true);
            int pressed = 0;
            QObject::connect(ok, &QPushButton::clicked, [&] { ++pressed; });
            lay->addWidget(box);
            lay->addWidget(next);
            lay->addWidget(ok);
            show_active(d);
            box->setFocus();
            ASSERT_TRUE(box->hasFocus() || box->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_EQ(pressed, b.presses_default ? 1 : 0);
            if (!b.presses_default) EXPECT_TRUE(next->hasFocus());
        }
    // A dialog of one choice: Enter in its box is its default button.
    QDialog d;
    enter_valaszt(&d);
    auto* lay = new QVBoxLayout(&d);
    auto* year = new QSpinBox(&d);
    auto* ok = new QPushButton("&Kiválaszt", &d);
    ok->setDefault(true);
    int pressed = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++pressed; });
    lay->addWidget(year);
    lay->addWidget(ok);
    show_active(d);
    year->setFocus();
    QTest::keyClick(year, Qt::Key_Return);
    EXPECT_EQ(pressed, 1);
    // A multi-line box keeps Enter for its lines.
    QDialog m;
    auto* ml = new QVBoxLayout(&m);
    auto* text = new QPlainTextEdit(&m);
    ml->addWidget(text);
    ml->addWidget(new QLineEdit(&m));
    show_active(m);
    text->setFocus();
    QTest::keyClicks(text, "a");
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, "b");
    EXPECT_EQ(text->toPlainText(), "a\nb");
}

TEST(sajtextbox, BackgroundFollowsTheFocus) {
    app();
    Form form;
    auto* a = form.add(new sajtextbox);
    auto* b = form.add(new sajtextbox);
    auto* plain = form.add(new sajtextbox);
    plain->setHattervalt(false);
    show_active(form);
    a->setFocus();
    EXPECT_EQ(base(a), kYellow);
    EXPECT_EQ(base(b), kWhite);
    b->setFocus();
    EXPECT_EQ(base(a), kWhite);
    EXPECT_EQ(base(b), kYellow);
    QColor before = base(plain);
    plain->setFocus();
    EXPECT_EQ(base(plain), before);
}

TEST(sajtextbox, EditsTheVariableItIsBoundTo) {
    app();
    std::string partnev = "Kiss Anna";
    auto src = variable(partnev);
    Form form;
    auto* box = form.add(new sajtextbox);
    auto* next = form.add(new sajtextbox);
    box->bind(src);
    EXPECT_EQ(box->text(), "Kiss Anna");
    show_active(form);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "Nagy Éva");
    EXPECT_EQ(partnev, "Kiss Anna");  // not before the field is left
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(partnev, "Nagy Éva");
    EXPECT_TRUE(next->hasFocus());  // Enter goes on to the next field

    partnev = "Tóth Béla";
    src->changed();
    EXPECT_EQ(box->text(), "Tóth Béla");
}

TEST(sajtextbox, ARefusedValueKeepsTheUserInTheField) {
    app();
    std::string kod = "AB";
    auto src = std::make_shared<VariableSource>([&] { return Value(kod); }, [&](const Value& v) -> Status {
        if (v.text().empty()) return make_error(ErrorKind::Invalid, "A kód nem lehet üres!");
        kod = v.text();
        return {};
    });
    CaughtWarnings boxes;
    Form form;
    auto* box = form.add(new sajtextbox);
    auto* next = form.add(new sajtextbox);
    box->bind(src);
    show_active(form);
    box->setFocus();
    box->clear();
    next->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "A kód nem lehet üres!");
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(kod, "AB");
}

TEST(sajtextbox, NumberThroughItsPictureAndSelectOnClick) {
    app();
    Decimal osszeg(1234);
    Form form;
    auto* box = form.add(new sajtextbox);
    box->setPicture("999 999 999");
    box->setClickselect(true);
    box->bind(variable(osszeg));
    EXPECT_EQ(box->text(), "      1 234");
    show_active(form);

    click_at(box, 3);
    EXPECT_EQ(box->selectedText(), box->text());
    click_at(box, 6);
    EXPECT_EQ(box->selectedText(), box->text());
    click_at(box, 8);
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_EQ(box->cursorPosition(), 8);

    box->selectAll();
    QTest::keyClicks(box, "56x78");  // the letter is refused
    EXPECT_EQ(box->text(), "5678");
    EXPECT_TRUE(box->commit());
    EXPECT_EQ(osszeg, Decimal(5678));
    EXPECT_EQ(box->text(), "      5 678");
    box->selectAll();
    {
        // A tenth digit does not fit: the number stands as typed and is refused as the box is
        // left, never cut to another number.
        CaughtWarnings w;
        QTest::keyClicks(box, "1234567890");
        EXPECT_EQ(box->text(), "1234567890");
        EXPECT_FALSE(box->commit());
        ASSERT_EQ(w.shown().size(), 1u);
        EXPECT_NE(w.shown()[0].text.find("legfeljebb 9 jegyű"), std::string::npos) << w.shown()[0].text;
        EXPECT_EQ(osszeg, Decimal(5678));
    }
}

// A percentage box takes the decimal comma as typed ("9,5" was 95 when the comma was refused and
// the 5 kept), and the point alike; the box shows the number as a printout writes it.
TEST(sajtextbox, TheDecimalCommaIsTypedThroughTheKeys) {
    app();
    Decimal rate(10);
    Form form;
    auto* box = form.add(new sajtextbox);
    box->setPicture("99.99%");
    box->setFormat("K");
    box->bind(variable(rate));
    EXPECT_EQ(box->text(), "10,00 %");
    show_active(form);
    for (const auto& [keys, value, shown] : {std::tuple{"9,5", "9.5", " 9,50 %"}, std::tuple{"9.5", "9.5", " 9,50 %"},
                                              std::tuple{"11,5", "11.5", "11,50 %"}, std::tuple{"1,50", "1.5", " 1,50 %"}}) {
        SCOPED_TRACE(keys);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, keys);
        EXPECT_EQ(box->text(), QString::fromUtf8(keys)) << "every key taken";
        EXPECT_TRUE(box->commit());
        EXPECT_EQ(rate, *Decimal::parse(value));
        EXPECT_EQ(box->text(), QString::fromUtf8(shown));
    }
    // Editing the shown text in place: the comma, the blank and the sign are the box's own.
    box->setFocus();
    box->setCursorPosition(2);
    QTest::keyClick(box, Qt::Key_Backspace);  // " 1,50 %" -> " ,50 %"
    QTest::keyClicks(box, "2");
    EXPECT_TRUE(box->commit());
    EXPECT_EQ(rate, *Decimal::parse("2.5"));
}

// A number not given yet shows blank; 0 typed into it is an entry like any other (typed 0 was taken
// for "nothing changed" and dropped), and an emptied box over a source that takes a blank makes it blank.
TEST(sajtextbox, ABlankNumberTakesAZeroTypedAndTurnsBlankWhenEmptied) {
    app();
    auto src = std::make_shared<ValueSource>(Value(Decimal(0)), true);
    Form form;
    auto* box = form.add(new sajtextbox);
    box->setPicture("99.99%");
    box->bind(src);
    EXPECT_EQ(box->text(), "") << "not 0,00 %";
    show_active(form);
    box->setFocus();
    EXPECT_TRUE(box->commit());
    EXPECT_TRUE(src->blank()) << "left untouched: still blank";
    QTest::keyClicks(box, "0");
    EXPECT_TRUE(box->commit());
    EXPECT_FALSE(src->blank()) << "0 typed is given";
    EXPECT_EQ(src->get(), Value(Decimal(0)));
    EXPECT_EQ(box->text(), " 0,00 %");
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_TRUE(box->commit());
    EXPECT_TRUE(src->blank());
    EXPECT_EQ(box->text(), "");
    // A source that holds no blank: an emptied box is 0, as ever.
    Decimal osszeg(5);
    box->bind(variable(osszeg));
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_TRUE(box->commit());
    EXPECT_EQ(osszeg, Decimal(0));
}

// A value its picture cannot show (asterisks) is the program's own: leaving the box without
// typing keeps it and says nothing; a typed number replaces it as ever.
TEST(sajtextbox, AValueTooWideForThePictureIsKeptWhenLeftUntouched) {
    app();
    Decimal osszeg(-12145678);
    Form form;
    auto* box = form.add(new sajtextbox);
    box->setPicture("99 999 999");
    box->bind(variable(osszeg));
    EXPECT_EQ(box->text(), "**********");
    ScriptedPrompter p;
    set_control_prompter(&p);
    EXPECT_TRUE(box->commit());
    EXPECT_TRUE(p.shown.empty()) << p.shown[0].text;
    EXPECT_EQ(osszeg, Decimal(-12145678));
    box->setText("1 000");
    EXPECT_TRUE(box->commit());
    EXPECT_EQ(osszeg, Decimal(1000));
    set_control_prompter(nullptr);
}

TEST(sajtextbox, TextPictureAndCapitals) {
    app();
    std::string adoszam, kod;
    Form form;
    auto* tax = form.add(new sajtextbox);
    tax->setPicture("99999999-9-99");
    tax->bind(variable(adoszam));
    auto* code = form.add(new sajtextbox);
    code->setFormat("!");
    code->bind(variable(kod));
    show_active(form);
    tax->setFocus();
    QTest::keyClicks(tax, "12345678142");
    EXPECT_EQ(tax->text(), "12345678-1-42");
    QTest::keyClicks(tax, "9");  // the picture is full
    EXPECT_EQ(tax->text(), "12345678-1-42");
    code->setFocus();
    EXPECT_EQ(adoszam, "12345678-1-42");
    QTest::keyClicks(code, "ab");
    EXPECT_EQ(code->text(), "AB");
}

TEST(sajtextbox, ScrollsItsFormToStayInView) {
    app();
    QScrollArea area;
    area.resize(300, 400);
    auto* content = new QWidget;
    content->resize(280, 2000);
    auto* first = new sajtextbox(content);
    first->move(10, 10);
    auto* low = new sajtextbox(content);
    low->move(10, 900);
    low->setFormscroll(true);
    auto* lower = new sajtextbox(content);
    lower->move(10, 1000);  // does not scroll the form
    area.setWidget(content);
    show_active(area);
    QScrollBar* bar = area.verticalScrollBar();
    first->setFocus();
    ASSERT_EQ(bar->value(), 0);
    int height = area.viewport()->height();
    low->setFocus();
    EXPECT_EQ(bar->value(), 900 + 100 - height);
    low->setOffset(200);
    first->setFocus();
    bar->setValue(0);
    low->setFocus();
    EXPECT_EQ(bar->value(), 900 + 200 - height);
}

TEST(datumbev, StepsByDayAcrossYearEnds) {
    app();
    Date datum = d(2014, 12, 31);
    Form form;
    auto* box = form.add(new datumbev);
    box->bind(variable(datum));
    EXPECT_EQ(box->datum()->text(), "2014.12.31");
    show_active(form);
    box->setFocus();
    EXPECT_TRUE(box->datum()->hasFocus());
    QTest::keyClick(box->datum(), Qt::Key_F4);
    EXPECT_EQ(datum, d(2015, 1, 1));
    QTest::keyClick(box->datum(), Qt::Key_F3);
    QTest::keyClick(box->datum(), Qt::Key_F3);
    EXPECT_EQ(datum, d(2014, 12, 30));
    auto arrows = box->spinner1()->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    QTest::mouseClick(arrows[0], Qt::LeftButton);
    EXPECT_EQ(datum, d(2014, 12, 31));
    QTest::mouseClick(arrows[1], Qt::LeftButton);
    EXPECT_EQ(datum, d(2014, 12, 30));
    EXPECT_TRUE(box->datum()->hasFocus());
    EXPECT_EQ(box->datum()->text(), "2014.12.30");
    EXPECT_EQ(box->value(), d(2014, 12, 30));
}

TEST(datumbev, KeepsToItsBounds) {
    app();
    CaughtWarnings boxes;
    Date datum = d(2014, 6, 30);
    Form form;
    auto* box = form.add(new datumbev);
    auto* next = form.add(new sajtextbox);
    box->bind(variable(datum));
    box->setMaxdatum(d(2014, 6, 30));
    box->setMindatum(d(2014, 1, 1));
    show_active(form);
    box->setFocus();
    QTest::keyClick(box->datum(), Qt::Key_F4);
    EXPECT_EQ(datum, d(2014, 6, 30));  // already on the upper bound
    EXPECT_TRUE(boxes.shown().empty());

    box->datum()->selectAll();
    QTest::keyClicks(box->datum(), "20140715");
    next->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "A megadott érték nagyobb a legnagyobb megengedett értéknél!");
    EXPECT_EQ(boxes.shown()[0].title, "Hibás dátum");
    EXPECT_EQ(datum, d(2014, 6, 30));
    EXPECT_TRUE(box->datum()->hasFocus());

    box->datum()->selectAll();
    QTest::keyClicks(box->datum(), "20131231");
    EXPECT_FALSE(box->commit());
    EXPECT_EQ(boxes.shown().back().text, "A megadott érték kisebb a legkisebb megengedett értéknél!");
    EXPECT_EQ(datum, d(2014, 1, 1));

    box->datum()->selectAll();
    QTest::keyClicks(box->datum(), "20140230");
    EXPECT_FALSE(box->commit());
    EXPECT_EQ(boxes.shown().back().text, "Érvénytelen dátum!");
    EXPECT_EQ(datum, d(2014, 1, 1));

    box->datum()->selectAll();
    QTest::keyClicks(box->datum(), "20140315");
    QTest::keyClick(box->datum(), Qt::Key_Return);  // Enter takes the date and goes on
    EXPECT_EQ(datum, d(2014, 3, 15));
    EXPECT_TRUE(next->hasFocus());
}

TEST(datumbev, SelectsTheDatePartOfTheSetting) {
    app();
    Globals& g = globals();
    int saved = g.datselectx;
    Date datum = d(2014, 3, 15);
    Form form;
    auto* box = form.add(new datumbev);
    auto* other = form.add(new sajtextbox);
    box->bind(variable(datum));
    show_active(form);
    for (auto [mode, selected] : {std::pair{2, "03.15"}, {3, "15"}, {1, "2014.03.15"}}) {
        g.datselectx = mode;
        other->setFocus();
        box->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(box->datum()->selectedText(), selected) << mode;
        EXPECT_EQ(base(box->datum()), kYellow);
    }
    g.datselectx = 3;
    QTest::mouseClick(box->datum(), Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_EQ(box->datum()->selectedText(), "15");
    QTest::mouseDClick(box->datum(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(box->datum(), Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_EQ(box->datum()->selectedText(), "2014.03.15");
    g.datselectx = saved;
}

TEST(datumbev, CalendarButtonPicksOrLeavesTheDate) {
    app();
    Date datum = d(2014, 3, 15);
    Form form;
    auto* box = form.add(new datumbev);
    box->bind(variable(datum));
    show_active(form);
    Date seen;
    on_modal([&](QWidget* w) {
        seen = globals().ataddat;
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QTest::mouseClick(box->cmdnaptar(), Qt::LeftButton);
    EXPECT_EQ(seen, d(2014, 3, 15));
    EXPECT_EQ(datum, d(2014, 3, 15));

    on_modal([&](QWidget* w) {
        auto buttons = w->findChildren<QPushButton*>();
        for (auto* b : buttons)
            if (b->text() == "20" && b->palette().color(QPalette::ButtonText) == QColor(0, 0, 0)) b->click();
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    });
    box->setFocus();
    QTest::keyClick(box->datum(), Qt::Key_F2);
    EXPECT_EQ(datum, d(2014, 3, 20));
    show_active(form);  // the offscreen platform does not give the activation back by itself
    EXPECT_TRUE(box->datum()->hasFocus());
}

TEST(datumbev, EnabledAndVisibleReachEveryPart) {
    app();
    Form form;
    auto* box = form.add(new datumbev);
    box->setEnabled(false);
    EXPECT_FALSE(box->datum()->isEnabled());
    EXPECT_FALSE(box->cmdnaptar()->isEnabled());
    EXPECT_FALSE(box->spinner1()->isEnabled());
    EXPECT_EQ(box->datum()->toolTip(), "F2-naptár, F3-előző nap, F4-következő nap");
    EXPECT_EQ(box->cmdnaptar()->toolTip(), "Dátum kiválasztása naptárból");
    EXPECT_EQ(box->cmdnaptar()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(box->value(), Date());
}

TEST(Committable, SavingOnAKeyTakesTheEntryOfTheFocusedControl) {
    app();
    std::string nev;
    Date datum;
    Form form;
    auto* box = form.add(new sajtextbox);
    box->bind(variable(nev));
    auto* date = form.add(new datumbev);
    date->bind(variable(datum));
    show_active(form);
    box->setFocus();
    QTest::keyClicks(box, "Kovacs");
    EXPECT_TRUE(commit_focused(&form));  // Enter on the default button moves no focus
    EXPECT_EQ(nev, "Kovacs");
    date->setFocus();
    QApplication::processEvents();  // the empty date is selected whole on entry
    QTest::keyClicks(date->datum(), "20140401");
    EXPECT_TRUE(commit_focused(&form));
    EXPECT_EQ(datum, d(2014, 4, 1));
    CaughtWarnings boxes;
    date->datum()->selectAll();
    QTest::keyClicks(date->datum(), "2014");
    EXPECT_FALSE(commit_focused(&form));
    EXPECT_EQ(boxes.shown().back().text, "Érvénytelen dátum!");
}

TEST(sajcheckbox, StartsTickedAndFollowsItsSource) {
    app();
    sajcheckbox fresh(QStringLiteral("Részletek"));
    EXPECT_TRUE(fresh.isChecked());
    EXPECT_FALSE(fresh.hattervalt());

    bool afas = false;
    Form form;
    auto* box = form.add(new sajcheckbox(QStringLiteral("ÁFA alany")));
    box->bind(variable(afas));
    EXPECT_FALSE(box->isChecked());
    show_active(form);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_TRUE(afas);
    afas = false;
    auto src = variable(afas);
    box->bind(src);
    EXPECT_FALSE(box->isChecked());
}

TEST(sajcombobox, WritesTheChosenValueAndColoursWithTheFocus) {
    app();
    std::string tipus = "B";
    auto src = variable(tipus);
    Form form;
    auto* combo = form.add(new sajcombobox);
    auto* other = form.add(new sajtextbox);
    combo->addEntry("Benzin", Value("B"));
    combo->addEntry("Dízel", Value("D"));
    combo->bind(src);
    EXPECT_EQ(combo->currentIndex(), 0);
    show_active(form);
    combo->setFocus();
    EXPECT_EQ(base(combo), kYellow);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(tipus, "D");
    tipus = "B   ";  // as a padded field holds it
    src->changed();
    EXPECT_EQ(combo->currentIndex(), 0);
    other->setFocus();
    EXPECT_EQ(base(combo), kWhite);
}

TEST(sajprogbar, PercentAndBarWidth) {
    app();
    sajprogbar bar;
    bar.resize(202, 24);
    EXPECT_EQ(bar.percent_text(), "0 %");
    EXPECT_EQ(bar.bar_width(), 0);
    bar.resize(300, 24);  // a resize before the first value draws no bar
    EXPECT_EQ(bar.bar_width(), 0);
    bar.resize(202, 24);
    bar.setMaxertek(200);
    bar.setErtek(50);
    EXPECT_EQ(bar.percent_text(), "25 %");
    EXPECT_EQ(bar.bar_width(), 50);
    bar.resize(402, 24);
    EXPECT_EQ(bar.bar_width(), 100);
    bar.setMaxertek(0);
    bar.setErtek(5);
    EXPECT_EQ(bar.percent_text(), "0 %");
    EXPECT_EQ(bar.bar_width(), 0);
    // A run done stands at 100 %, also one of no steps (it stood at "0 %" when its run was done).
    bar.kesz();
    EXPECT_EQ(bar.percent_text(), "100 %");
    EXPECT_EQ(bar.bar_width(), 400);
    bar.setMaxertek(7);
    bar.setErtek(3);
    bar.kesz();
    EXPECT_EQ(bar.percent_text(), "100 %");
    EXPECT_EQ(bar.ertek(), 7);
    bar.show();
    QImage shot = bar.grab().toImage();  // paints without trouble
    EXPECT_FALSE(shot.isNull());
}

TEST(uzenet, WaitWindowComesAndGoes) {
    app();
    EXPECT_EQ(uzform(), nullptr);
    uzenetbe("Adatok feldolgozása...", "Pénztárkönyv");
    uzenet* w = uzform();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->uzkiir(), "Adatok feldolgozása...");
    EXPECT_EQ(w->uztema(), "Pénztárkönyv");
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(w->isModal());
    ASSERT_TRUE(w->animation()->isValid());
    EXPECT_EQ(w->animation()->frameCount(), 12);
    w->setUzkiir("Második lépés");
    EXPECT_EQ(w->uzkiir(), "Második lépés");

    QPointer<uzenet> first = w;
    uzenetbe("Új", "Téma");  // only one at a time
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(uzform(), nullptr);
    EXPECT_EQ(uzform()->uzkiir(), "Új");
    uzenetki();
    EXPECT_EQ(uzform(), nullptr);
    uzenetki();  // nothing left to take away
}

TEST(uzenet, AnimationFramesAreDrawn) {
    app();
    QMovie movie(QStringLiteral(":/images/zorvanim.gif"));
    ASSERT_TRUE(movie.isValid());
    ASSERT_TRUE(movie.jumpToFrame(0));
    QImage first = movie.currentImage();
    EXPECT_EQ(first.size(), QSize(48, 48));
    EXPECT_EQ(first.pixelColor(24, 24), QColor(255, 255, 255));  // the middle of the ring
    EXPECT_EQ(first.pixelColor(24, 7), QColor(64, 162, 162));    // the bright dot at the top
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(movie.jumpToNextFrame());
    EXPECT_NE(movie.currentImage().pixelColor(24, 7), QColor(64, 162, 162));  // it has moved on
}

TEST(naplotlb, HoldsOneSeparator) {
    app();
    naplotlb bar;
    ASSERT_EQ(bar.actions().size(), 1);
    EXPECT_TRUE(bar.actions()[0]->isSeparator());
}

TEST(fejlalablak, ToolWindowWithoutControlBox) {
    app();
    fejlalablak w;
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(w.windowTitle().isEmpty());
}

TEST(datumint, PeriodsOfTheBookkeepingYear) {
    app();
    Globals& g = globals();
    std::string saved = g.kev;
    g.set_year(2012);
    {
        datumint chooser;
        EXPECT_EQ(chooser.combo1()->count(), 17);
        EXPECT_EQ(chooser.combo1()->currentText(), "Január");
        EXPECT_EQ(chooser.period().tol, d(2012, 1, 1));
        EXPECT_EQ(chooser.period().ig, d(2012, 1, 31));
        chooser.combo1()->setCurrentIndex(1);
        EXPECT_EQ(chooser.dattol()->text(), "2012.02.01");
        EXPECT_EQ(chooser.datig()->text(), "2012.02.29");
        EXPECT_TRUE(chooser.dattol()->isReadOnly());
        chooser.combo1()->setCurrentIndex(7);
        EXPECT_EQ(chooser.period().tol, d(2012, 4, 1));
        EXPECT_EQ(chooser.period().ig, d(2012, 6, 30));
        chooser.combo1()->setCurrentIndex(16);
        EXPECT_EQ(chooser.combo1()->currentText(), "Más intervallum");
        EXPECT_EQ(chooser.period().tol, d(2012, 1, 1));
        EXPECT_EQ(chooser.period().ig, d(2012, 12, 31));
        EXPECT_FALSE(chooser.dattol()->isReadOnly());
        EXPECT_FALSE(chooser.datig()->isReadOnly());
        chooser.combo1()->setCurrentIndex(0);
        EXPECT_TRUE(chooser.datig()->isReadOnly());
    }
    g.set_year(2014);
    {
        datumint chooser;
        chooser.combo1()->setCurrentIndex(1);
        EXPECT_EQ(chooser.period().ig, d(2014, 2, 28));
    }
    g.set_year(years::evszam(saved));
}
