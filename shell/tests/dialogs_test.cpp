// Widget tests of the calendar, period, month and warning dialogs: each is opened, driven by
// its main keys and closed, on the offscreen platform.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "shell/figyelmeztet.h"
#include "shell/globals.h"
#include "shell/honapbeker.h"
#include "shell/idoszak.h"
#include "shell/naptar.h"
#include "widgettest.h"

using namespace vexo;
using namespace vexo::shell;
using namespace vexo::shell::testing;

namespace {

Date d(int y, int m, int day) { return *Date::from_ymd(y, m, day); }

QColor text_colour(QPushButton* b) { return b->palette().color(QPalette::ButtonText); }

// Double-clicks the list entry with the text.
void double_click(QListWidget* list, const QString& text) {
    auto items = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    list->scrollToItem(items[0]);
    QRect r = list->visualItemRect(items[0]);
    // As the user does it: a click, and the second press of the double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

}  // namespace

TEST(naptar, PageColoursAndMonthSteps) {
    app();
    Date ataddat = d(2014, 3, 31);
    naptar cal(ataddat, d(2020, 1, 1));
    EXPECT_EQ(cal.windowTitle(), "Naptár");
    EXPECT_EQ(cal.header()->text(), "2014. március");
    EXPECT_EQ(cal.day_button(1)->text(), "24");
    EXPECT_EQ(text_colour(cal.day_button(1)), QColor(128, 128, 128));
    EXPECT_EQ(cal.day_button(6)->text(), "1");
    EXPECT_EQ(text_colour(cal.day_button(6)), QColor(0, 0, 0));
    EXPECT_FALSE(cal.day_button(6)->font().bold());
    EXPECT_EQ(text_colour(cal.day_button(36)), QColor(0, 0, 255));  // March 31, the current date
    EXPECT_TRUE(cal.day_button(36)->font().bold());
    EXPECT_EQ(cal.day_button(42)->text(), "6");
    EXPECT_EQ(cal.previous_month()->toolTip(), "Előző hónap");
    EXPECT_EQ(cal.next_month()->toolTip(), "Következő hónap");

    cal.previous_month()->click();
    EXPECT_EQ(cal.page().current(), d(2014, 2, 28));
    EXPECT_EQ(cal.header()->text(), "2014. február");
    cal.next_month()->click();
    EXPECT_EQ(cal.page().current(), d(2014, 3, 28));
    cal.day_button(38)->click();  // a grey day of April
    EXPECT_EQ(cal.page().current(), d(2014, 4, 2));
    EXPECT_EQ(cal.header()->text(), "2014. április");
    EXPECT_EQ(ataddat, d(2014, 3, 31));  // nothing handed back before "Mentés"
}

TEST(naptar, EnterSavesTheDateEscLeavesIt) {
    app();
    Date ataddat = d(2014, 12, 15);
    on_modal([](QWidget* w) {
        auto* cal = static_cast<naptar*>(w);
        cal->next_month()->click();
        EXPECT_EQ(w->focusWidget(), cal->day_button(cal->page().current_button()));
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);  // Enter on a day button is "Mentés"
    });
    EXPECT_EQ(naptar::run(ataddat), d(2015, 1, 15));
    EXPECT_EQ(ataddat, d(2015, 1, 15));

    on_modal([](QWidget* w) {
        static_cast<naptar*>(w)->previous_month()->click();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_EQ(naptar::run(ataddat), d(2015, 1, 15));

    Date empty;
    on_modal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(naptar::run(empty), Date());
}

TEST(idoszak, PeriodsOfKevHandedBack) {
    app();
    Globals& g = globals();
    std::string saved = g.kev;
    g.set_year(2012);
    Date tol, ig;
    on_modal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Időszak megadása");
        auto* list = child<QListWidget>(w);
        EXPECT_EQ(list->count(), 17);
        EXPECT_EQ(list->currentRow(), 0);
        list->setCurrentRow(1);
        QTest::keyClick(w, Qt::Key_Return);
    });
    EXPECT_TRUE(idoszak::run(tol, ig));
    EXPECT_EQ(tol, d(2012, 2, 1));
    EXPECT_EQ(ig, d(2012, 2, 29));

    on_modal([](QWidget* w) { double_click(child<QListWidget>(w), QStringLiteral("II. negyedév")); });
    EXPECT_TRUE(idoszak::run(tol, ig));
    EXPECT_EQ(tol, d(2012, 4, 1));
    EXPECT_EQ(ig, d(2012, 6, 30));

    tol = Date();
    on_modal([](QWidget* w) {
        child<QListWidget>(w)->setCurrentRow(16);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_FALSE(idoszak::run(tol, ig));
    EXPECT_TRUE(tol.is_empty());  // a cancel leaves the caller's variables as they were
    EXPECT_EQ(ig, d(2012, 6, 30));
    g.set_year(years::evszam(saved));
}

TEST(honapbeker, MonthHandedBackOrZero) {
    app();
    int honapatad = 5;
    on_modal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Hónap megadása");
        auto* list = child<QListWidget>(w);
        EXPECT_EQ(list->count(), 12);
        EXPECT_EQ(list->currentItem()->text(), "május");
        QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_EQ(honapbeker::run(honapatad), 0);
    EXPECT_EQ(honapatad, 0);

    honapatad = 1;
    on_modal([](QWidget* w) { double_click(child<QListWidget>(w), QStringLiteral("december")); });
    EXPECT_EQ(honapbeker::run(honapatad), 12);

    on_modal([](QWidget* w) {
        EXPECT_EQ(child<QListWidget>(w)->currentItem()->text(), "december");
        child<QListWidget>(w)->setCurrentRow(2);
        QTest::keyClick(w, Qt::Key_Return);
    });
    EXPECT_EQ(honapbeker::run(honapatad), 3);
}

TEST(figyelmeztet, ClosesOnEnterAndOnEsc) {
    app();
    for (auto key : {Qt::Key_Return, Qt::Key_Escape}) {
        bool seen = false;
        on_modal([&seen, key](QWidget* w) {
            seen = true;
            EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
            auto labels = w->findChildren<QLabel*>();
            ASSERT_EQ(labels.size(), 2);
            for (auto* l : labels) EXPECT_EQ(l->text(), "FONTOS FIGYELMEZTETÉS!");
            EXPECT_EQ(child<QPlainTextEdit>(w)->toPlainText(), "A program frissebb, mint az adatállományok!");
            EXPECT_TRUE(child<QPlainTextEdit>(w)->isReadOnly());
            QTest::keyClick(w, key);
        });
        figyelmeztet::run("FONTOS FIGYELMEZTETÉS!", "A program frissebb, mint az adatállományok!");
        EXPECT_TRUE(seen);
    }
}
