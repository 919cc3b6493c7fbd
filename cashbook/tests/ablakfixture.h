#pragma once
// What the window tests of the cash book share.

#include <QApplication>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace vexo::cashbook::testing {

// Types the text into the box and leaves it as the user does, with Tab.
inline void beir(QWidget* box, const QString& text) {
    QApplication::processEvents();  // a focus the form asked for comes first
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
}

// The captions of the window's push buttons that have an access key, in the order they were made.
inline QStringList gomb_feliratok(const QWidget& w) {
    QStringList out;
    for (const QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text().contains(QLatin1Char('&'))) out << b->text();
    return out;
}

}  // namespace vexo::cashbook::testing
