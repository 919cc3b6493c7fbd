// The registers up to 2009 on screen: each opens with its tabs, a new employee is typed and
// saved, and the window closes; the refund buttons of 2009 follow the state; the leave button
// without a birth date sends the focus to it.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "fixture.h"
#include "payroll/registers/alkalmbe.h"
#include "shell/mainwindow.h"
#include "shell/tests/widgettest.h"

using namespace vexo;
using namespace vexo::payroll;
using namespace vexo::payroll::test;
using namespace vexo::shell::testing;

TEST(alkalmbe09, EachRegisterOpensSavesAndCloses) {
    app();
    struct Eset {
        const alk::Evmodul& ev;
        int lapok;
        const char* nevmezo;
        const char* kilenc;  // the ninth tab's caption ("" none or disabled)
        bool kilenc_el;
    };
    const Eset esetek[] = {{alk::evmodul_2009(), 9, "nev_v", "", false},
                           {alk::evmodul_2007(), 9, "nev", "0708", true},
                           {alk::evmodul_2006(2004), 8, "nev", "", false}};
    for (const Eset& e : esetek) {
        SCOPED_TRACE(years::szoveg(e.ev.ev));
        Konyvek k("v09" + years::szoveg(e.ev.ev), years::szoveg(e.ev.ev));
        CaughtWarnings warnings;
        auto a = Alkalmbe::open(e.ev, k.env());
        ASSERT_TRUE(a.ok()) << a.error().message;
        shell::torzskez form((*a)->torzs(), alkalmbe_nezet(**a));
        show_active(form);
        ASSERT_NE(form.lapok(), nullptr);
        EXPECT_EQ(form.lapok()->count(), e.lapok);
        if (e.lapok == 9) {
            EXPECT_EQ(form.lapok()->tabText(alk::rTavol).remove('&'), QString::fromUtf8(e.kilenc));
            EXPECT_EQ(form.lapok()->isTabEnabled(alk::rTavol), e.kilenc_el);
        }
        form.uj();
        auto* nev = qobject_cast<QLineEdit*>(form.vezerlo(e.nevmezo));
        ASSERT_NE(nev, nullptr);
        EXPECT_TRUE(nev->isEnabled());
        nev->setFocus();
        QTest::keyClicks(nev, "Kiss");
        form.ment();
        EXPECT_FALSE((*a)->torzs().szerkeszt());
        EXPECT_EQ((*a)->szoveg("nev"), "Kiss");
        form.kilep();
    }
}

TEST(alkalmbe09, RefundButtonsFollowTheStateAndTheLeaveButtonAsksForTheBirthDate) {
    app();
    Konyvek k("v09gomb", "2009");
    auto a = Alkalmbe::open(alk::evmodul_2009(), k.env());
    ASSERT_TRUE(a.ok()) << a.error().message;
    shell::torzskez form((*a)->torzs(), alkalmbe_nezet(**a));
    show_active(form);
    auto* kiszamit = form.findChild<QPushButton*>("szjavi_kiszamit");
    auto* csoportos = form.findChild<QPushButton*>("szjavi_csoportos");
    ASSERT_NE(kiszamit, nullptr);
    ASSERT_NE(csoportos, nullptr);
    EXPECT_FALSE(kiszamit->isEnabled());
    EXPECT_TRUE(csoportos->isEnabled());
    form.uj();
    EXPECT_TRUE(kiszamit->isEnabled());
    EXPECT_FALSE(csoportos->isEnabled());
    // The basic-leave button without a birth date: told, the focus on the birth date.
    form.lapok()->setCurrentIndex(alk::rSzem2);
    auto* gomb = form.findChild<QToolButton*>("alapszab_gomb");
    ASSERT_NE(gomb, nullptr);
    gomb->click();
    ASSERT_FALSE(k.prompter.shown.empty());
    EXPECT_EQ(k.prompter.shown.back().text, "Először töltse ki a születési dátumot!");
    QWidget* szulido = form.vezerlo("szulido");
    ASSERT_NE(szulido, nullptr);
    QWidget* fw = QApplication::focusWidget();
    EXPECT_TRUE(fw == szulido || szulido->isAncestorOf(fw));
    form.megsem();
    form.kilep();
}

TEST(alkalmbe09, TheRegistersOfTheYearsAreRegisteredByName) {
    shell::FormRegistry r;
    register_employee_forms(r);
    for (const char* n : {"alkalmbe09", "alkalmbe07", "alkalmbe", "alkalmbe10", "alkalmbe14"}) EXPECT_TRUE(r.has(n)) << n;
}

// The refund amount box selects its whole amount when clicked left of its digits, so a new
// amount typed replaces it.
TEST(alkalmbe09, TheRefundBoxSelectsItsAmountOnAClick) {
    app();
    Konyvek k("v09vt", "2009");
    auto a = Alkalmbe::open(alk::evmodul_2009(), k.env());
    ASSERT_TRUE(a.ok()) << a.error().message;
    shell::torzskez form((*a)->torzs(), alkalmbe_nezet(**a));
    show_active(form);
    form.uj();
    typed((*a)->torzs(), "vtszja", Value(Decimal(12000)));
    (*a)->torzs().frissit();
    form.lapok()->setCurrentIndex(alk::rSzja);
    auto* box = qobject_cast<QLineEdit*>(form.vezerlo("vtszja"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isEnabled());
    box->setFocus();
    QApplication::processEvents();
    box->deselect();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, box->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(box->selectedText(), box->text());
    QTest::keyClicks(box, "15000");
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ((*a)->szam("vtszja"), 15000);
    form.megsem();
    form.kilep();
}

// The registers of 2011, 2009 and up to 2006 open within the screen, "Új tétel" on it, at no less than
// the size their pages need up to the screen (a screenshot of each is left for a look when
// LEDVORA_SCREENSHOTS names a folder).
TEST(alkalmbe09, TheRegistersOpenWithinTheScreen) {
    app();
    static bool once = [] {
        shell::fit_windows_to_screen();
        return true;
    }();
    (void)once;
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    for (const alk::Evmodul* ev : {&alk::evmodul_2011(), &alk::evmodul_2009(), &alk::evmodul_2006(2005)}) {
        SCOPED_TRACE(years::szoveg(ev->ev));
        Konyvek k("v09kep" + years::szoveg(ev->ev), years::szoveg(ev->ev));
        CaughtWarnings warnings;
        auto a = Alkalmbe::open(*ev, k.env());
        ASSERT_TRUE(a.ok()) << a.error().message;
        QWidget szulo;
        szulo.setGeometry(free);
        szulo.show();
        shell::torzskez form((*a)->torzs(), alkalmbe_nezet(**a), &szulo);
        show_active(form);
        // (A screen narrower than 1024 pixels, as the offscreen one, may be below the register's
        // least width: there the window starts at the screen's left edge.)
        if (free.width() >= 1024)
            EXPECT_TRUE(free.contains(form.frameGeometry())) << form.frameGeometry().x() << " " << form.frameGeometry().width();
        else
            EXPECT_GE(form.frameGeometry().left(), free.left());
        // 2010-2011's FEOR conversion button stands on FEOR-08's row, not over the exit date's caption.
        if (auto* konvert = form.findChild<QPushButton*>("feor_konvert")) {
            QWidget* feor = form.vezerlo("feor08");
            ASSERT_NE(feor, nullptr);
            EXPECT_EQ(konvert->mapTo(&form, konvert->rect().center()).y() / 4, feor->mapTo(&form, feor->rect().center()).y() / 4);
        }
        auto* uj = form.findChild<QPushButton*>("uj");
        ASSERT_NE(uj, nullptr);
        EXPECT_TRUE(free.contains(QRect(uj->mapToGlobal(QPoint(0, 0)), uj->size()))) << "Új tétel on the screen";
        if (const char* dir = std::getenv("LEDVORA_SCREENSHOTS"))
            for (int i = 0; i < form.lapok()->count(); ++i) {
                form.lapok()->setCurrentIndex(i);
                form.grab().save(QString::fromUtf8(dir) + "/alkalmbe" + QString::fromStdString(years::szoveg(ev->ev)) + "_" +
                                 QString::number(i) + ".png");
            }
        form.kilep();
    }
}
