// What a bookkeeper types is what is stored, and what is shown is what is stored: every numeric
// box of every form the program registers, opened as the menu opens it on the demo books of 2014
// (every page of every window it opens, and a register's boxes in its edit state too).
//
// Typed by keys into each box and left with Tab, "1 234,5", "9,5", "1234.5", "-0" and a letter:
// the box stores the number typed (rounded, as a picture without those decimals rounds it) or
// refuses it with a message, and never stores another number ("1 234,5" as 12 345, "9,5" as 95).
// The number a box shows reads back as the number it holds, and a number of its field's
// decimals (9,25 of an N(5,2) field) shows with them all ("9,25 %", never "9 %"). The numbers the
// test reads are written as a Hungarian reads them; it reads them by its own rules.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include "app/tests/bejaras.h"
#include "platform/core/decimal.h"
#include "shell/sajtextbox.h"

using namespace vexo;

namespace {

// A number as a Hungarian writes it: blanks group the thousands, a comma or a point marks the
// decimals, a per cent sign may follow. Nothing else.
std::optional<Decimal> olvas(const QString& shown) {
    std::string s;
    for (QChar c : shown.trimmed()) {
        if (c == ' ' || c == QChar(0xA0) || c == '%') continue;
        if (c == ',') s += '.';
        else s += char(c.toLatin1());
    }
    if (s.empty()) return std::nullopt;
    return Decimal::parse(s);
}

struct Gepeles {
    const char* szoveg;
    std::optional<Decimal> szam;  // none: a letter, no number
};

const Gepeles kGepelesek[] = {
    {"1 234,5", Decimal::parse("1234.5")},
    {"9,5", Decimal::parse("9.5")},
    {"1234.5", Decimal::parse("1234.5")},
    {"-0", Decimal(0)},
    {"x", std::nullopt},
};

// Whether `v` is `typed` itself or it rounded to some number of decimals.
bool a_gepelt(const Decimal& v, const Decimal& typed) {
    for (int d = 0; d <= 4; ++d)
        if (v == typed.round(d)) return true;
    return false;
}

// The boxes a user can type a number into, on the window's page in front.
std::vector<shell::sajtextbox*> szamdobozok(QWidget* w) {
    std::vector<shell::sajtextbox*> out;
    for (QLineEdit* e : w->findChildren<QLineEdit*>())
        if (auto* b = dynamic_cast<shell::sajtextbox*>(e); b && b->window() == w && b->isVisible() && b->isEnabled() &&
                                                          !b->isReadOnly() && b->value().is_numeric() &&
                                                          b->focusPolicy() != Qt::NoFocus)
            out.push_back(b);
    return out;
}

struct Bejaras {
    shell::ScriptedPrompter& p;
    std::string hibak;
    std::set<std::string> latott;  // window › box, walked once
    int dobozok = 0;

    void hiba(const std::string& hol, const std::string& mi) { hibak += "\n" + hol + ": " + mi; }

    // What the box shows is what it holds; a number with its field's decimals shows them.
    void mutatja(shell::sajtextbox* b, const std::string& hol) {
        const Value v = b->value();
        const QString t = b->text();
        if (!b->blank() && !t.trimmed().isEmpty() && !t.contains('*')) {
            auto s = olvas(t);
            if (!s) hiba(hol, "shows \"" + t.toStdString() + "\", no number");
            else if (*s != v.as_decimal())
                hiba(hol, "shows \"" + t.toStdString() + "\" for " + v.as_decimal().to_string());
        }
        if (auto shape = b->shape(); shape && shape->decimals > 0) {
            const Decimal x = Decimal(1) + *Decimal::parse(shape->decimals == 1 ? "0.5" : "0.25");
            const QString shown = QString::fromStdString(b->picture().show(Value(x), shape));
            auto s = olvas(shown);
            if (!s || *s != x)
                hiba(hol, "a value of its field, " + x.to_string() + ", would show as \"" + shown.toStdString() + "\"");
        }
    }

    // Each text typed by keys and the box left with Tab.
    void gepel(shell::sajtextbox* b, const std::string& hol) {
        for (const Gepeles& g : kGepelesek) {
            if (!b->isVisible() || !b->isEnabled() || b->isReadOnly()) return;  // a rule closed it
            const Value elotte = b->value();
            const bool ures_elotte = b->blank();
            const QString szoveg_elotte = b->text();
            const size_t uzenetek = p.shown.size();
            bool billentyu_elutasitva = false;
            auto kapcs = QObject::connect(b, &QLineEdit::inputRejected, [&] { billentyu_elutasitva = true; });
            b->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            b->selectAll();
            QTest::keyClicks(b, QString::fromUtf8(g.szoveg));
            QObject::disconnect(kapcs);
            const QString gepelt = b->text();
            QTest::keyClick(b, Qt::Key_Tab);
            QApplication::processEvents();
            const bool uzenet = p.shown.size() > uzenetek;
            const std::string mit = " \"" + std::string(g.szoveg) + "\"";
            if (!b->isVisible()) return;
            const Value utana = b->value();
            if (!g.szam) {
                // A letter: refused at the key with the box's hint, or by a message as it is left.
                if (!billentyu_elutasitva && !uzenet && gepelt.contains('x'))
                    hiba(hol, "took" + mit + " without a word");
                if (utana.is_numeric() && elotte.is_numeric() && utana.as_decimal() != elotte.as_decimal() && !uzenet)
                    hiba(hol, "a letter made " + utana.as_decimal().to_string() + " of " + elotte.as_decimal().to_string());
            } else if (uzenet) {
                // Refused: nothing of it stored.
                if (utana.as_decimal() != elotte.as_decimal() && b->blank() == ures_elotte &&
                    !a_gepelt(utana.as_decimal(), *g.szam))
                    hiba(hol, "refused" + mit + " and yet stored " + utana.as_decimal().to_string());
            } else if (!utana.is_numeric()) {
                hiba(hol, "took" + mit + " as no number");
            } else if (!a_gepelt(utana.as_decimal(), *g.szam) && !(utana.as_decimal() == elotte.as_decimal() && b->blank())) {
                hiba(hol, "stored" + mit + " as " + utana.as_decimal().to_string());
            }
            // Back to what it held, for the next text and for the form's own rules.
            p.shown.resize(uzenetek);
            if (QApplication::focusWidget() == b || b->text() != szoveg_elotte) {
                b->setFocus(Qt::TabFocusReason);
                b->setText(szoveg_elotte);
                QTest::keyClick(b, Qt::Key_Tab);
                QApplication::processEvents();
                p.shown.resize(std::min(p.shown.size(), uzenetek));
            }
        }
    }

    // A spinner: each text typed by keys and the spinner left with Tab.
    void leptet(QSpinBox* b, const std::string& hol) {
        for (const Gepeles& g : kGepelesek) {
            if (!b->isVisible() || !b->isEnabled() || b->isReadOnly()) return;
            const int elotte = b->value();
            const size_t uzenetek = p.shown.size();
            b->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            b->selectAll();
            QTest::keyClicks(b, QString::fromUtf8(g.szoveg));
            QTest::keyClick(b, Qt::Key_Tab);
            QApplication::processEvents();
            const bool uzenet = p.shown.size() > uzenetek;
            const int utana = b->value();
            const std::string mit = " \"" + std::string(g.szoveg) + "\"";
            if (g.szam && !uzenet && utana != elotte && !a_gepelt(Decimal(utana), *g.szam))
                hiba(hol, "stored" + mit + " as " + std::to_string(utana));
            if (!g.szam && utana != elotte) hiba(hol, "a letter made " + std::to_string(utana) + " of " + std::to_string(elotte));
            if (g.szam && !uzenet && utana == elotte && !a_gepelt(Decimal(elotte), *g.szam))
                hiba(hol, "dropped" + mit + " without a word");
            p.shown.resize(uzenetek);
            b->setFocus(Qt::TabFocusReason);
            b->findChild<QLineEdit*>()->setText(QString::number(elotte));
            QTest::keyClick(b, Qt::Key_Tab);
            QApplication::processEvents();
            p.shown.resize(std::min(p.shown.size(), uzenetek));
        }
    }

    void ablak(const std::string& nev, QWidget* w, const std::string& allapot) {
        app_tests::lapokon(w, [&](const std::string&, const std::string& elotag) {
            for (shell::sajtextbox* b : szamdobozok(w)) {
                const std::string hol = nev + " › " + w->windowTitle().toStdString() + " › " + allapot + elotag +
                                        (b->objectName().isEmpty() ? "(box)" : b->objectName().toStdString());
                if (!latott.insert(hol).second) continue;
                ++dobozok;
                mutatja(b, hol);
                gepel(b, hol);
            }
            for (QSpinBox* sp : w->findChildren<QSpinBox*>()) {
                if (sp->window() != w || !sp->isVisible() || !sp->isEnabled() || sp->isReadOnly() ||
                    sp->focusPolicy() == Qt::NoFocus)
                    continue;
                const std::string hol = nev + " › " + w->windowTitle().toStdString() + " › " + allapot + elotag +
                                        (sp->objectName().isEmpty() ? "(spinner)" : sp->objectName().toStdString());
                if (!latott.insert(hol).second) continue;
                ++dobozok;
                leptet(sp, hol);
            }
        });
    }
};

}  // namespace

TEST(NumberBoxes, EveryBoxStoresTheNumberTypedOrRefusesItAndShowsWhatItHolds) {
    if (QApplication::instance()) GTEST_SKIP() << "needs a process of its own";
    app_tests::kepernyo(1366, 768);
    shell::testing::app();
    app_tests::DemoKonyvek demo;
    ASSERT_TRUE(demo.hiba().empty()) << demo.hiba();
    Bejaras b{demo.csendes};
    std::string nem_zarultak;
    app_tests::minden_urlap(
        [&](const std::string& nev, QWidget* w) {
            b.ablak(nev, w, "");
            app_tests::szerkesztve(w, [&](const std::string& allapot) { b.ablak(nev, w, allapot); });
        },
        [&](const std::string& nev) { nem_zarultak += " " + nev; });
    EXPECT_TRUE(nem_zarultak.empty()) << "forms that did not close:" << nem_zarultak;
    EXPECT_GT(b.dobozok, 100) << "the walk met too few number boxes";
    EXPECT_TRUE(b.hibak.empty()) << "number boxes that store another number or show another:" << b.hibak;
}
