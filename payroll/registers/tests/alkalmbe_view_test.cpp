// The employee register and the multi-select on screen: opened on a company-year folder, a new
// employee typed and saved with its keys; the multi-select's "Mégsem" leaves nothing ticked.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "fixture.h"
#include "payroll/registers/alkalmbe.h"
#include "payroll/registers/alknykij_view.h"
#include "platform/report/document.h"
#include "platform/report/layout.h"
#include "shell/datumbev.h"
#include "shell/exprfunctions.h"
#include "shell/formregistry.h"
#include "shell/helpers.h"
#include "shell/workspace.h"
#include "shell/kodkiv_view.h"
#include "shell/pipadelegate.h"
#include "shell/tests/pipakep.h"
#include "shell/tests/widgettest.h"

using namespace vexo;
using namespace vexo::payroll;
using namespace vexo::payroll::test;
using namespace vexo::shell::testing;

TEST(alkalmbe14, NewEmployeeTypedAndSavedThenClosed) {
    app();
    Konyvek k("view");
    CaughtWarnings warnings;
    auto a = Alkalmbe::open(alk::evmodul_2014(), k.env());
    ASSERT_TRUE(a.ok()) << a.error().message;
    shell::torzskez form((*a)->torzs(), alkalmbe_nezet(**a));
    show_active(form);
    ASSERT_NE(form.lapok(), nullptr);
    EXPECT_EQ(form.lapok()->count(), 9);
    EXPECT_FALSE(form.lapok()->isTabEnabled(alk::kEgyszfogl));
    // The list opens wide enough for its five columns beside the nine tabs.
    int oszlopok = 0;
    for (int c = 0; c < 5; ++c) oszlopok += form.lista()->columnWidth(c);
    EXPECT_GE(oszlopok, 400);
    EXPECT_GE(form.lista()->viewport()->width(), oszlopok);
    form.uj();
    auto* vez = qobject_cast<QLineEdit*>(form.vezerlo("nev_v"));
    ASSERT_NE(vez, nullptr);
    EXPECT_TRUE(vez->isEnabled());
    EXPECT_FALSE(form.findChild<QPushButton*>("ol")->isEnabled());  // "OL" waits while editing
    vez->setFocus();
    vez->setText("Kiss");
    yes_without_tax_id((*a)->torzs());
    form.ment();
    EXPECT_FALSE((*a)->torzs().szerkeszt());
    EXPECT_EQ((*a)->szoveg("nev"), "Kiss");
    EXPECT_TRUE(form.findChild<QPushButton*>("ol")->isEnabled());
    form.kilep();
}

// The list names its columns, and the name's title list keeps its own width while the family and
// the given name, which have no caption of their own, share the cell's room and name themselves
// in their tips: the registers of 2014 and 2009 alike.
TEST(alkalmbe14, TheListIsHeadedAndTheNamesPartsHaveTheirRoom) {
    app();
    for (const alk::Evmodul* ev : {&alk::evmodul_2014(), &alk::evmodul_2009()}) {
        SCOPED_TRACE(ev->ev);
        Konyvek k("fejek" + std::to_string(ev->ev), std::to_string(ev->ev));
        CaughtWarnings warnings;
        auto a = Alkalmbe::open(*ev, k.env());
        ASSERT_TRUE(a.ok()) << a.error().message;
        shell::torzskez form((*a)->torzs(), alkalmbe_nezet(**a));
        show_active(form);
        QHeaderView* fej = form.lista()->horizontalHeader();
        EXPECT_FALSE(fej->isHidden());
        for (int c = 0; c < fej->count(); ++c)
            EXPECT_FALSE(form.lista()->model()->headerData(c, Qt::Horizontal).toString().isEmpty()) << c;
        EXPECT_EQ(form.lista()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Név"));
        QWidget* tit = form.vezerlo("nev_t");
        QWidget* vez = form.vezerlo("nev_v");
        QWidget* ker = form.vezerlo("nev_k");
        ASSERT_TRUE(tit && vez && ker);
        EXPECT_LE(tit->width(), tit->sizeHint().width() + 8) << "the title list is as wide as its entries";
        EXPECT_GE(vez->width(), 2 * tit->width());
        EXPECT_GE(ker->width(), 2 * tit->width());
        EXPECT_EQ(vez->toolTip(), QStringLiteral("Családi név"));
        EXPECT_EQ(ker->toolTip(), QStringLiteral("Utónév"));
        form.kilep();
    }
}

TEST(alknykij, CancelLeavesNothingTicked) {
    app();
    std::vector<AlkSor> sorok(2);
    sorok[0].sorsz = 1;
    sorok[0].adat = {"Kiss Anna", "000000000001", "20", {}};
    sorok[1].sorsz = 2;
    sorok[1].adat = {"Vég Dóra", "000000000002", "60", {}};
    Kijeloles kij;
    shell::Globals g;
    on_modal([](QWidget* w) {
        auto* racs = w->findChild<QTableWidget*>("racs");
        ASSERT_NE(racs, nullptr);
        EXPECT_EQ(racs->item(0, 0)->checkState(), Qt::Checked);
        EXPECT_EQ(racs->item(1, 0)->checkState(), Qt::Unchecked);  // simplified employment left out
        w->findChild<QPushButton*>("megsem")->click();
    });
    EXPECT_FALSE(alknykij::run(sorok, kij, g));
    EXPECT_EQ(kij.darab(), 0u);
}

namespace {

void felvesz(Alkalmbe& a, const char* vezetek, const char* kereszt) {
    shell::Torzs& t = a.torzs();
    ASSERT_TRUE(t.uj_tetel().ok());
    typed(t, "nev_v", Value(std::string(vezetek)));
    typed(t, "nev_k", Value(std::string(kereszt)));
    yes_without_tax_id(t);
    ASSERT_EQ(t.mentes().kimenet, shell::Torzs::Kimenet::Mentve);
}

Date D(int y, int m, int d) { return *Date::from_ymd(y, m, d); }

// The 2014 register on screen, a new employee being entered.
struct UjAlkalmazott {
    Konyvek k;
    std::unique_ptr<Alkalmbe> a;
    std::unique_ptr<shell::torzskez> form;
    explicit UjAlkalmazott(const std::string& nev) : k(nev) {
        app();
        auto r = Alkalmbe::open(alk::evmodul_2014(), k.env());
        EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
        if (!r) return;
        a = std::move(*r);
        form = std::make_unique<shell::torzskez>(a->torzs(), alkalmbe_nezet(*a));
        show_active(*form);
        form->uj();
    }
    shell::Torzs& t() { return a->torzs(); }
};

// The focus into a box as a click there gives it, its text selected.
void belep(QLineEdit* box) {
    box->setFocus();
    QApplication::processEvents();
    box->selectAll();
}

}  // namespace

// The search runs among the employees the filter shows and takes back a character that no
// shown name begins with; "Mégsem" after "Módosítás" goes to the first employee the search box
// finds.
TEST(alkalmbe14, SearchUnderTheFilterAndCancelToTheFirstMatch) {
    app();
    Konyvek k("keres");
    CaughtWarnings warnings;
    auto a = Alkalmbe::open(alk::evmodul_2014(), k.env());
    ASSERT_TRUE(a.ok()) << a.error().message;
    felvesz(**a, "Nagy", "Béla");   // 000000000001
    felvesz(**a, "Nagy", "Cecil");  // 000000000002
    felvesz(**a, "Kiss", "Anna");   // 000000000003
    shell::torzskez form((*a)->torzs(), alkalmbe_nezet(**a));
    show_active(form);
    ASSERT_NE(form.kereso(), nullptr);

    // The staff-number filter "2" hides Kiss Anna and Nagy Béla.
    auto* tsz = form.findChild<QLineEdit*>("szuro_torzsszam");
    ASSERT_NE(tsz, nullptr);
    tsz->setFocus();
    QTest::keyClicks(tsz, "2");
    EXPECT_EQ((*a)->torzs().lista().sorok(), 1);
    EXPECT_EQ((*a)->szoveg("nev"), "Nagy Cecil");
    form.kereso()->setFocus();
    QTest::keyClicks(form.kereso(), "k");
    EXPECT_EQ(form.kereso()->text(), "");  // no shown name begins with K
    EXPECT_EQ((*a)->szoveg("nev"), "Nagy Cecil");
    tsz->setFocus();
    tsz->selectAll();
    QTest::keyClick(tsz, Qt::Key_Backspace);
    EXPECT_EQ((*a)->torzs().lista().sorok(), 3);

    // "Nagy" finds Nagy Béla; the list moved to Nagy Cecil, changed and cancelled, comes back to him.
    form.kereso()->setFocus();
    form.kereso()->clear();
    QTest::keyClicks(form.kereso(), "nagy");
    EXPECT_EQ((*a)->szoveg("nev"), "Nagy Béla");
    for (int sor = 0; sor < (*a)->torzs().lista().sorok(); ++sor)
        if ((*a)->torzs().lista().mezo(sor, "nev").text().starts_with("Nagy Cecil")) {
            ASSERT_TRUE((*a)->torzs().lep(sor).ok());
        }
    form.model().frissit();
    ASSERT_EQ((*a)->szoveg("nev"), "Nagy Cecil");
    form.modosit();
    ASSERT_TRUE((*a)->torzs().szerkeszt());
    typed((*a)->torzs(), "nev_k", Value(std::string("Elírás")));
    form.megsem();
    EXPECT_FALSE((*a)->torzs().szerkeszt());
    EXPECT_EQ((*a)->szoveg("nev"), "Nagy Béla");
    form.kilep();
}

// Leaving the exit date: on Yes to the prorated leave, the tab "Szem. adatok 2" opens with the
// base leave in focus.
TEST(alkalmbe14, ExitDateOfferOpensTheLeaveTab) {
    CaughtWarnings warnings;
    UjAlkalmazott u("kilep");
    ASSERT_TRUE(u.form);
    auto& a = u.a;
    auto& k = u.k;
    shell::torzskez& form = *u.form;
    shell::Torzs& t = u.t();
    typed(t, "nev_v", Value(std::string("Kiss")));
    typed(t, "nev_k", Value(std::string("Anna")));
    typed(t, "szulido", Value(D(1989, 5, 5)));
    typed(t, "belepdat", Value(D(2010, 1, 4)));
    typed(t, "kilepdat", Value(D(2014, 6, 30)));
    form.model().frissit();

    form.lapok()->setCurrentIndex(alk::kJogviszony);
    QWidget* kilep = form.vezerlo("kilepdat");
    ASSERT_NE(kilep, nullptr);
    const int elotte = a->szam("alapszab");
    k.prompter.answers = {true};
    kilep->setFocus();
    QApplication::processEvents();
    QTest::keyClick(kilep, Qt::Key_Tab);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_NE(a->szam("alapszab"), elotte);
    EXPECT_EQ(form.lapok()->currentIndex(), alk::kSzem2);
    EXPECT_EQ(QApplication::focusWidget(), form.vezerlo("alapszab"));
    form.megsem();
    form.kilep();
}

// An exit date typed into its box and left with Tab brings the offer on the date typed.
TEST(alkalmbe14, ExitDateTypedInItsBoxBringsTheOffer) {
    CaughtWarnings warnings;
    UjAlkalmazott u("kilepgep");
    ASSERT_TRUE(u.form);
    shell::Torzs& t = u.t();
    typed(t, "szulido", Value(D(1989, 5, 5)));
    typed(t, "belepdat", Value(D(2010, 1, 4)));
    u.form->model().frissit();
    u.form->lapok()->setCurrentIndex(alk::kJogviszony);
    auto* kilep = dynamic_cast<shell::datumbev*>(u.form->vezerlo("kilepdat"));
    ASSERT_NE(kilep, nullptr);
    u.k.prompter.answers = {true};
    kilep->datum()->setFocus();
    QApplication::processEvents();
    kilep->datum()->deselect();
    kilep->datum()->setCursorPosition(0);
    QTest::keyClicks(kilep->datum(), "20140630");
    QTest::keyClick(kilep->datum(), Qt::Key_Tab);

    QApplication::processEvents();
    EXPECT_EQ(u.a->datum("kilepdat"), D(2014, 6, 30));
    ASSERT_FALSE(u.k.prompter.shown.empty());
    EXPECT_NE(u.k.prompter.shown.back().text.find("10 nap"), std::string::npos) << u.k.prompter.shown.back().text;
    EXPECT_EQ(u.a->szam("alapszab"), 10);
    u.form->megsem();
    u.form->kilep();
}

// The rules that follow the keys: typed key by key, the composed name, the weekly and leave
// hours and the joined work-place address follow each key, while the box typed in keeps its
// text (a trailing blank, a first digit) and its cursor.
TEST(alkalmbe14, NameHoursAndAddressFollowEachKey) {
    CaughtWarnings warnings;
    UjAlkalmazott u("gepel");
    ASSERT_TRUE(u.form);
    auto& a = u.a;
    shell::torzskez& form = *u.form;
    shell::Torzs& t = u.t();
    auto* nev = qobject_cast<QLineEdit*>(form.vezerlo("nev"));
    ASSERT_NE(nev, nullptr);

    struct Billentyu {
        const char* mezo;
        const char* gepelt;  // the keys ("\b" Backspace, "<" Left)
        const char* doboz;   // the box's text after them
        int kurzor;          // its cursor
        const char* nev;     // the composed name after them
    };
    const Billentyu esetek[] = {
        {"nev_v", "K", "K", 1, "K"},
        {"nev_v", "is", "Kis", 3, "Kis"},
        {"nev_v", "s ", "Kiss ", 5, "Kiss"},  // the blank stays in the box, not in the name
        {"nev_k", "A", "A", 1, "Kiss A"},
        {"nev_k", "nna", "Anna", 4, "Kiss Anna"},
        {"nev_k", "<<l", "Anlna", 3, "Kiss Anlna"},  // typed in the middle: the cursor stays there
        {"nev_k", "\b", "Anna", 2, "Kiss Anna"},
    };
    for (const Billentyu& e : esetek) {
        SCOPED_TRACE(std::string(e.mezo) + " " + e.gepelt);
        auto* box = qobject_cast<QLineEdit*>(form.vezerlo(e.mezo));
        ASSERT_NE(box, nullptr);
        if (QApplication::focusWidget() != box) {
            box->setFocus();
            QApplication::processEvents();
            box->deselect();
            box->end(false);
        }
        for (const char* c = e.gepelt; *c; ++c) {
            if (*c == '\b') QTest::keyClick(box, Qt::Key_Backspace);
            else if (*c == '<') QTest::keyClick(box, Qt::Key_Left);
            else QTest::keyClicks(box, QString(QChar(*c)));
        }
        EXPECT_EQ(box->text().toStdString(), e.doboz);
        EXPECT_EQ(box->cursorPosition(), e.kurzor);
        EXPECT_EQ(t.szoveg("nev"), e.nev);
        EXPECT_EQ(nev->text().trimmed().toStdString(), e.nev);  // shown at once
    }
    // Not yet left: the family name is written when the box is left.
    EXPECT_EQ(t.szoveg("nev_k"), "");

    // Daily hours: the weekly hours follow each digit, a second digit included.
    form.lapok()->setCurrentIndex(alk::kJogviszony);
    auto* napi = qobject_cast<QLineEdit*>(form.vezerlo("napiora"));
    auto* heti = qobject_cast<QLineEdit*>(form.vezerlo("hetiora"));
    ASSERT_NE(napi, nullptr);
    ASSERT_NE(heti, nullptr);
    belep(napi);
    const int fizszab = a->szam("fizszab");
    QTest::keyClicks(napi, "1");
    EXPECT_EQ(a->szam("hetiora"), 5);
    EXPECT_EQ(a->szam("fizszabo"), fizszab);
    QTest::keyClicks(napi, "0");
    EXPECT_EQ(napi->text().trimmed().toStdString(), "10");
    EXPECT_EQ(napi->cursorPosition(), int(napi->text().size()));
    EXPECT_EQ(a->szam("hetiora"), 50);
    EXPECT_EQ(heti->text().trimmed().toStdString(), "50");
    EXPECT_EQ(a->szam("fizszabo"), fizszab * 10);
    QTest::keyClick(napi, Qt::Key_Backspace);
    EXPECT_EQ(a->szam("hetiora"), 5);
    QTest::keyClick(napi, Qt::Key_Backspace);
    QTest::keyClicks(napi, "6");
    EXPECT_EQ(a->szam("hetiora"), 30);
    QTest::keyClick(napi, Qt::Key_Tab);  // left: written, the same rules again
    EXPECT_EQ(a->szam("napiora"), 6);
    EXPECT_EQ(a->szam("hetiora"), 30);

    // A START end date typed before a begin date: told when it is left, emptied, and the
    // cursor goes to the begin date.
    typed(t, "startkar", Value(true));
    form.model().frissit();
    form.lapok()->setCurrentIndex(alk::kKedv);
    auto* vege = dynamic_cast<shell::datumbev*>(form.vezerlo("starterv"));
    auto* elso = dynamic_cast<shell::datumbev*>(form.vezerlo("start1kat"));
    ASSERT_TRUE(vege && elso);
    ASSERT_TRUE(vege->isEnabled());
    auto datumba = [](shell::datumbev* d) {
        d->datum()->setFocus();
        QApplication::processEvents();
        d->datum()->deselect();
        d->datum()->setCursorPosition(0);
    };
    datumba(vege);
    QTest::keyClicks(vege->datum(), "20161231");
    EXPECT_TRUE(u.k.prompter.shown.empty() ||
                u.k.prompter.shown.back().text != "Először töltse ki az érvényesség kezdetét!");  // not under the keys
    QTest::keyClick(vege->datum(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_FALSE(u.k.prompter.shown.empty());
    EXPECT_EQ(u.k.prompter.shown.back().text, "Először töltse ki az érvényesség kezdetét!");
    EXPECT_TRUE(a->datum("starterv").is_empty());
    EXPECT_EQ(vege->datum()->text().remove(' ').toStdString(), "..");
    EXPECT_EQ(QApplication::focusWidget(), static_cast<shell::datumbev*>(form.vezerlo("startkez"))->datum());

    // With a begin date the deadlines follow once the last digit makes the end date whole.
    typed(t, "startkez", Value(*Date::from_ymd(2014, 3, 15)));
    form.model().frissit();
    datumba(vege);
    QTest::keyClicks(vege->datum(), "2016123");  // 2016.12.3 reads as a date, but is not whole yet
    EXPECT_TRUE(a->datum("start1kat").is_empty());
    QTest::keyClicks(vege->datum(), "1");
    EXPECT_EQ(t.get("start1kat"), Value(*Date::from_ymd(2015, 3, 14)));
    EXPECT_EQ(elso->datum()->text().toStdString(), "2015.03.14");
    EXPECT_EQ(vege->datum()->text().toStdString(), "2016.12.31");
    EXPECT_TRUE(a->datum("starterv").is_empty());  // written when the box is left

    // The work-place address of simplified employment follows its parts.
    typed(t, "alkmin", Value(std::string("60")));
    form.model().frissit();
    ASSERT_TRUE(form.lapok()->isTabEnabled(alk::kEgyszfogl));
    form.lapok()->setCurrentIndex(alk::kEgyszfogl);
    const std::pair<const char*, const char*> cim[] = {{"alkktnev", "Kert"}, {"alkhsz", "12"}, {"alkem", "3"}, {"alkajto", "4"}};
    for (auto& [mezo, szoveg] : cim) {
        auto* box = qobject_cast<QLineEdit*>(form.vezerlo(mezo));
        ASSERT_NE(box, nullptr) << mezo;
        belep(box);
        QTest::keyClicks(box, QString::fromUtf8(szoveg));
    }
    EXPECT_EQ(t.szoveg("alkcim"), "Kert  12. 3. em. 4. ajtó");  // no street type: its place stays
    form.megsem();
    form.kilep();
}

// Leave hours above three digits: 84 days of 12 hours give 1008 paid-leave hours, which the
// paid-leave hour box shows and keeps; 99 sick-leave days of 12 hours do not fit the sick-leave
// hours, and the user is told so once, in Hungarian, instead of the old hours staying silently.
// Likewise the weekly hours of a daily figure of 20 hours or more.
TEST(alkalmbe14, LeaveHoursAboveThreeDigitsAreKeptOrTold) {
    CaughtWarnings warnings;
    UjAlkalmazott u("nagyora");
    ASSERT_TRUE(u.form);
    auto& a = u.a;
    shell::torzskez& form = *u.form;
    typed(u.t(), "nev_v", Value(std::string("Kiss")));
    form.lapok()->setCurrentIndex(alk::kSzem2);
    auto gepel = [&](const char* mezo, const char* szoveg) {
        auto* box = qobject_cast<QLineEdit*>(form.vezerlo(mezo));
        ASSERT_NE(box, nullptr) << mezo;
        belep(box);
        QTest::keyClicks(box, szoveg);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    };
    gepel("alapszab", "30");
    gepel("gyszab", "30");
    gepel("tanszab", "24");
    ASSERT_EQ(a->szam("fizszab"), 84);
    gepel("betegszab", "99");
    EXPECT_EQ(a->szam("betegszabo"), 99 * 8);
    const size_t elotte = u.k.prompter.shown.size();

    form.lapok()->setCurrentIndex(alk::kJogviszony);
    gepel("napiora", "12");
    EXPECT_EQ(a->szam("napiora"), 12);
    EXPECT_EQ(a->szam("fizszabo"), 1008);
    ASSERT_EQ(u.k.prompter.shown.size(), elotte + 1);  // told once, not at each key and again on leaving
    const std::string uzenet = u.k.prompter.shown.back().text;
    EXPECT_NE(uzenet.find("betegszabadság"), std::string::npos) << uzenet;
    EXPECT_NE(uzenet.find("1188"), std::string::npos) << uzenet;
    EXPECT_NE(uzenet.find("999"), std::string::npos) << uzenet;
    EXPECT_EQ(a->szam("betegszabo"), 99 * 8);  // the hours from before the box was typed in
    EXPECT_NE(uzenet.find("792"), std::string::npos) << uzenet;

    // 20 daily hours make a week of 100 hours, wider than the weekly hours: told as well, and
    // the weekly hours stay 60, not the 10 of the first key.
    gepel("napiora", "5");
    ASSERT_EQ(a->szam("hetiora"), 25);
    gepel("napiora", "12");
    u.k.prompter.shown.clear();
    gepel("napiora", "20");
    EXPECT_EQ(a->szam("napiora"), 20);
    EXPECT_EQ(a->szam("hetiora"), 60);
    bool heti = false;
    for (auto& m : u.k.prompter.shown) heti = heti || m.text.find("100") != std::string::npos;
    EXPECT_TRUE(heti) << (u.k.prompter.shown.empty() ? "" : u.k.prompter.shown.back().text);
    gepel("napiora", "12");

    // The sick-leave button later: a product that does not fit leaves the hours as they are
    // then, whatever was typed before.
    ASSERT_TRUE(u.t().set("napiora", Value(Decimal(70))).ok());
    ASSERT_TRUE(u.t().set("betegszabo", Value(Decimal(500))).ok());
    ASSERT_TRUE(u.t().set("belepdat", Value(*Date::from_ymd(2010, 1, 4))).ok());
    shell::Megallas hol;
    u.k.prompter.shown.clear();
    EXPECT_TRUE(a->betegszabadsag_gomb(hol));
    EXPECT_EQ(a->szam("betegszab"), 15);
    EXPECT_EQ(a->szam("betegszabo"), 500);
    EXPECT_EQ(u.k.prompter.shown.size(), 1u);
    ASSERT_TRUE(u.t().set("napiora", Value(Decimal(12))).ok());

    // The paid-leave hour box shows the stored hours and leaving it keeps them.
    form.lapok()->setCurrentIndex(alk::kSzem2);
    auto* fo = qobject_cast<QLineEdit*>(form.vezerlo("fizszabo"));
    ASSERT_NE(fo, nullptr);
    EXPECT_EQ(fo->text().trimmed().toStdString(), "1008");
    belep(fo);
    QTest::keyClick(fo, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(a->szam("fizszabo"), 1008);
    // 12 daily hours made 60 weekly hours, beyond the Labour Code's 48: asked, and kept; then no
    // tax identifier: asked, and saved without.
    u.k.prompter.answers = {true, true};
    form.ment();
    EXPECT_FALSE(u.t().szerkeszt());
    EXPECT_EQ(a->szam("fizszabo"), 1008);

    // Daily hours typed and given up with "Mégsem" leave nothing behind for the next record:
    // there the weekly hours go back to its own 40.
    form.uj();
    form.lapok()->setCurrentIndex(alk::kJogviszony);
    auto* napi = qobject_cast<QLineEdit*>(form.vezerlo("napiora"));
    ASSERT_NE(napi, nullptr);
    belep(napi);
    QTest::keyClicks(napi, "6");
    form.megsem();
    form.uj();
    ASSERT_EQ(a->szam("hetiora"), 40);
    ASSERT_TRUE(u.t().set("hetiora", Value(Decimal(35))).ok());
    form.lapok()->setCurrentIndex(alk::kJogviszony);
    gepel("napiora", "20");
    EXPECT_EQ(a->szam("hetiora"), 35);
    form.megsem();
    form.kilep();
}

// The group print's tick stands inside its column, in the middle of the cell the grid
// highlights, and a click on it unticks the row.
TEST(alknykij, TheTickStandsInTheMiddleOfItsHighlightedCell) {
    app();
    std::vector<AlkSor> sorok(2);
    sorok[0].sorsz = 1;
    sorok[0].adat = {"Kiss Anna", "000000000001", "20", {}};
    sorok[1].sorsz = 2;
    sorok[1].adat = {"Nagy Béla", "000000000002", "20", {}};
    Kijeloles kij;
    shell::Globals g;
    on_modal([](QWidget* w) {
        auto* racs = w->findChild<QTableWidget*>("racs");
        ASSERT_NE(racs, nullptr);
        for (int r = 0; r < 2; ++r) EXPECT_EQ(pipa_hiba(racs, racs->model()->index(r, 0)), "") << "row " << r;
        QStyleOptionViewItem o;
        o.initFrom(racs->viewport());
        o.rect = racs->visualRect(racs->model()->index(1, 0));
        o.widget = racs;
        QTest::mouseClick(racs->viewport(), Qt::LeftButton, {}, shell::pipa_helye(o).center());
        EXPECT_EQ(racs->item(1, 0)->checkState(), Qt::Unchecked);
        w->findChild<QPushButton*>("tovabb")->click();
    });
    EXPECT_TRUE(alknykij::run(sorok, kij, g));
    EXPECT_TRUE(kij.jelolt(1));
    EXPECT_FALSE(kij.jelolt(2));
}

TEST(alknykij41, TickedRowsAndTheRegistrationsChoicesGoOnWithTovabb) {
    app();
    std::vector<AlkSor> sorok(3);
    const char* nevek[] = {"Kiss Anna", "Nagy Béla", "Vég Dóra"};
    for (int i = 0; i < 3; ++i) {
        sorok[size_t(i)].sorsz = i + 1;
        sorok[size_t(i)].adat = {nevek[i], "00000000000" + std::to_string(i + 1), "20", {}};
    }
    Kijeloles kij;
    shell::Globals g;
    T1041Valasztas v;
    on_modal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Alkalmazottak"));
        auto* racs = w->findChild<QTableWidget*>("racs");
        auto* kezdet = w->findChild<QRadioButton*>("kezdet");
        auto* vege = w->findChild<QRadioButton*>("vege");
        auto* feor = w->findChild<QCheckBox*>("feoratad");
        ASSERT_TRUE(racs && kezdet && vege && feor);
        EXPECT_TRUE(kezdet->isChecked()) << "a start record is proposed";
        EXPECT_TRUE(feor->isChecked()) << "the old FEOR code is proposed";
        w->findChild<QPushButton*>("torol")->click();
        racs->item(1, 0)->setCheckState(Qt::Checked);
        vege->click();
        QTest::keyClick(feor, Qt::Key_Space);
        QTest::keyClick(w, Qt::Key_Return);  // "Tovább", the default button
    });
    EXPECT_TRUE(alknykij41::run(sorok, kij, g, v));
    EXPECT_EQ(kij.darab(), 1u);
    EXPECT_TRUE(kij.jelolt(2));
    EXPECT_EQ(v.uvagyv, 2);
    EXPECT_FALSE(v.feoratad);
}

// A base wage and hours no month can be computed from, and no tax identifier: "Mentés" asks about
// each with the page and the box it is typed in brought up; No keeps the record in editing, Yes
// goes on to the next question, and the record is saved once every one is answered Yes.
TEST(alkalmbe14, NonsenseWageAndHoursAreAskedAboutInTheirBoxes) {
    CaughtWarnings warnings;
    UjAlkalmazott u("nonsense");
    ASSERT_TRUE(u.form);
    shell::torzskez& form = *u.form;
    typed(u.t(), "nev_v", Value(std::string("Kiss")));
    typed(u.t(), "alapber", Value(Decimal(-50000)));
    typed(u.t(), "hetiora", Value(Decimal(99)));
    form.lapok()->setCurrentIndex(alk::kSzem1);
    struct Lepes {
        std::deque<bool> valasz;
        const char* kerdes;  // the last question shown
        const char* doboz;   // where the focus is left
        int lap;
    } lepesek[] = {
        {{false}, "Az alapbér negatív (-50000 Ft)! Folytassam a mentést?", "alapber", alk::kJogviszony},
        {{true, false}, "A heti óraszám (99) több, mint a Munka törvénykönyve szerinti legfeljebb 48 óra!", "hetiora",
         alk::kJogviszony},
        {{true, true, false}, "Nem adott meg adóazonosítót! Folytassam a mentést?", "adoazon", alk::kSzem1},
    };
    for (const Lepes& l : lepesek) {
        u.k.prompter.shown.clear();
        u.k.prompter.answers = l.valasz;
        form.ment();
        QApplication::processEvents();
        EXPECT_TRUE(u.t().szerkeszt()) << l.doboz;
        ASSERT_FALSE(u.k.prompter.shown.empty());
        EXPECT_EQ(u.k.prompter.shown.back().text.rfind(l.kerdes, 0), 0u) << u.k.prompter.shown.back().text;
        EXPECT_EQ(form.lapok()->currentIndex(), l.lap) << l.doboz;
        EXPECT_EQ(QApplication::focusWidget(), form.vezerlo(l.doboz)) << l.doboz;
    }
    u.k.prompter.answers = {true, true, true};
    form.ment();
    EXPECT_FALSE(u.t().szerkeszt());
    EXPECT_EQ(u.a->szam("alapber"), -50000);
    form.kilep();
}

TEST(alknykij, ThePickerOfRelationshipsKeepsTheGivenTicksAndALimit) {
    app();
    CaughtWarnings warnings;
    std::vector<AlkSor> sorok(21);
    for (int i = 0; i < 21; ++i) {
        sorok[size_t(i)].sorsz = i + 1;
        sorok[size_t(i)].adat = {"Kiss Anna", "", "10", i == 1 ? *Date::from_ymd(2001, 1, 1) : Date()};
    }
    Kijeloles kij;
    kij.jelol(5, true);  // the relationship the certificate was opened for
    shell::Globals g;
    AlknykijMod mod;
    mod.cim = "Jogviszonyok kiválasztása";
    mod.szurok = false;
    mod.legfeljebb = 20;
    mod.tobb_uzenet = "Legfeljebb 20!";
    on_modal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Jogviszonyok kiválasztása"));
        EXPECT_FALSE(w->findChild<QLineEdit*>("torzsszam")->isVisible());
        auto* racs = w->findChild<QTableWidget*>("racs");
        for (int r = 0; r < 21; ++r) EXPECT_EQ(racs->item(r, 0)->checkState() == Qt::Checked, r == 4) << r;
        // Ticking every row: the 21st is refused and told.
        for (int r = 0; r < 21; ++r) racs->item(r, 0)->setCheckState(Qt::Checked);
        EXPECT_EQ(racs->item(20, 0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(racs->item(1, 0)->checkState(), Qt::Checked) << "a relationship that ended may be merged";
        w->findChild<QPushButton*>("tovabb")->click();
    });
    EXPECT_TRUE(alknykij::run(sorok, kij, g, nullptr, mod));
    EXPECT_EQ(kij.darab(), 20u);
    EXPECT_FALSE(kij.jelolt(21));
    ASSERT_EQ(warnings.shown().size(), 1u);
    EXPECT_EQ(warnings.shown()[0].text, "Legfeljebb 20!");
}

TEST(alknykij, TheLimitInTheModel) {
    std::vector<AlkSor> sorok(3);
    for (int i = 0; i < 3; ++i) sorok[size_t(i)].sorsz = i + 1;
    Kijeloles kij;
    Alknykij m(sorok, kij, *Date::from_ymd(2020, 6, 1), 2);
    m.kapcsolok().kilepettek_kihagyasa = false;
    EXPECT_FALSE(m.mindet_kijelol()) << "only two of three";
    EXPECT_EQ(m.jeloltek(), 2u);
    EXPECT_FALSE(m.jelol(2, true));
    EXPECT_TRUE(m.jelol(0, false));
    EXPECT_TRUE(m.jelol(2, true));
    EXPECT_TRUE(m.jelol(2, true)) << "ticking a ticked row again is no new tick";
    Alknykij korlatlan(sorok, kij, *Date::from_ymd(2020, 6, 1));
    EXPECT_TRUE(korlatlan.mindet_kijelol());
    EXPECT_EQ(korlatlan.jeloltek(), 3u);
}

// The registers of 2012, 2011 and 2010 on screen: opened, "Módosítás" on an employee, closed;
// the filter combo and the FEOR button by year.
TEST(alkalmbe10_12, OpenModifyAndClose) {
    app();
    for (const alk::Evmodul* ev : {&alk::evmodul_2012(), &alk::evmodul_2011(), &alk::evmodul_2010()}) {
        SCOPED_TRACE(years::szoveg(ev->ev));
        Konyvek k("view" + years::szoveg(ev->ev), years::szoveg(ev->ev));
        CaughtWarnings warnings;
        auto a = Alkalmbe::open(*ev, k.env());
        ASSERT_TRUE(a.ok()) << a.error().message;
        ASSERT_TRUE((*a)->torzs().uj_tetel().ok());
        typed((*a)->torzs(), "nev_v", Value(std::string("Kiss")));
        yes_without_tax_id((*a)->torzs());
        ASSERT_EQ((*a)->torzs().mentes().kimenet, shell::Torzs::Kimenet::Mentve);
        shell::torzskez form((*a)->torzs(), alkalmbe_nezet(**a));
        show_active(form);
        EXPECT_EQ(form.windowTitle().toStdString(), "Alkalmazott törzs kezelése");
        auto* combo = form.findChild<QComboBox*>("szukites");
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->count(), years::szoveg(ev->ev) == "2010" ? 4 : 3);
        EXPECT_EQ(form.findChild<QCheckBox*>("kilepettek")->isVisible(), years::szoveg(ev->ev) != "2010");
        auto* konvert = form.findChild<QPushButton*>("feor_konvert");
        EXPECT_EQ(konvert != nullptr, years::szoveg(ev->ev) != "2012");
        if (konvert) { EXPECT_TRUE(konvert->isEnabled()); }
        form.modosit();
        EXPECT_TRUE((*a)->torzs().szerkeszt());
        EXPECT_TRUE(form.vezerlo("nev_v")->isEnabled());
        EXPECT_TRUE(form.vezerlo(ev->allamp_mezo)->isEnabled());
        (*a)->torzs().megsem();
        form.kilep();
    }
}

// ">Konvert.>" in edit mode on an old code with four new ones: the FEOR-08 picker shows just
// those four rows of the register's `feor`, the code chosen there goes into the FEOR-08 box, and
// the table is whole again afterwards.
TEST(alkalmbe11, ConversionPicksAmongTheNewCodesOfTheOldOne) {
    app();
    Konyvek k("konvert11", "2011");
    CaughtWarnings warnings;
    auto a = Alkalmbe::open(alk::evmodul_2011(), k.env());
    ASSERT_TRUE(a.ok()) << a.error().message;
    ASSERT_TRUE((*a)->torzs().uj_tetel().ok());
    typed((*a)->torzs(), "nev_v", Value(std::string("Kiss")));
    typed((*a)->torzs(), "feor", Value(std::string("1333")));
    yes_without_tax_id((*a)->torzs());
    ASSERT_EQ((*a)->torzs().mentes().kimenet, shell::Torzs::Kimenet::Mentve);
    shell::torzskez form((*a)->torzs(), alkalmbe_nezet(**a));
    show_active(form);
    form.modosit();
    ASSERT_TRUE((*a)->torzs().szerkeszt());
    std::vector<std::string> sorok;
    on_modal([&](QWidget* w) {
        auto* f = static_cast<shell::feorkiv08*>(w);
        QAbstractItemModel* m = f->racs()->model();
        for (int r = 0; r < m->rowCount(); ++r) sorok.push_back(m->index(r, 0).data().toString().trimmed().toStdString());
        QTest::keyClicks(f->kereso(), QStringLiteral("1326"));
        QTest::keyClick(f->kereso(), Qt::Key_Return);
    });
    form.findChild<QPushButton*>("feor_konvert")->click();
    EXPECT_EQ(sorok, (std::vector<std::string>{"1324", "1325", "1326", "1327"}));
    EXPECT_EQ((*a)->torzs().szoveg("feor08"), "1326");
    table::Cursor* feor = (*a)->tabla("feor");
    ASSERT_NE(feor, nullptr);
    EXPECT_EQ(feor->record_count(), 831u);
    size_t latszik = 0;
    for (Status st = feor->go_top(); st.ok() && !feor->eof(); st = feor->skip()) ++latszik;
    EXPECT_EQ(latszik, 831u) << "the narrowing is removed";
    // An old code the key pairs with nothing (2227, Mentőápoló): the picker offers every FEOR-08 code,
    // the key's 817 rows without the old codes' empty ones, and the code chosen goes into the box.
    typed((*a)->torzs(), "feor", Value(std::string("2227")));
    int rows = -1;
    bool ures = false;
    on_modal([&](QWidget* w) {
        auto* f = static_cast<shell::feorkiv08*>(w);
        QAbstractItemModel* m = f->racs()->model();
        rows = m->rowCount();
        for (int r = 0; r < m->rowCount(); ++r) ures |= m->index(r, 0).data().toString().trimmed().isEmpty();
        QTest::keyClicks(f->kereso(), QStringLiteral("2221"));
        QTest::keyClick(f->kereso(), Qt::Key_Return);
    });
    form.findChild<QPushButton*>("feor_konvert")->click();
    EXPECT_EQ(rows, 817);
    EXPECT_FALSE(ures) << "no row without a FEOR-08 code";
    EXPECT_EQ((*a)->torzs().szoveg("feor08"), "2221");
    latszik = 0;
    for (Status st = feor->go_top(); st.ok() && !feor->eof(); st = feor->skip()) ++latszik;
    EXPECT_EQ(latszik, 831u) << "the picker's filter is removed";
    (*a)->torzs().megsem();
    form.kilep();
}

// The contract button hands the register's own cursor, so the contract reads the shown record
// with its unsaved edits, and the client's tables positioned on the current client.
TEST(alkalmbe14, TheContractButtonHandsTheShownRecordAndTheClient) {
    app();
    Konyvek k("szerzodes");
    {
        auto v = table::Cursor::open(k.path("vallalk.dbf"));
        ASSERT_TRUE(v.ok()) << v.error().message;
        ASSERT_TRUE(v->append({{"azonosito", Value("XYZ")}, {"nev", Value("Más Kft.")}}).ok());
        ASSERT_TRUE(v->append({{"azonosito", Value("ABCD")}, {"nev", Value("A & B Kft.")}}).ok());
        auto c = table::Cursor::open(k.path("conf.dbf"));
        ASSERT_TRUE(c.ok()) << c.error().message;
        ASSERT_TRUE(c->append({{"aktazon", Value("ABCD")}}).ok());
    }
    CaughtWarnings warnings;
    auto a = Alkalmbe::open(alk::evmodul_2014(), k.env());
    ASSERT_TRUE(a.ok()) << a.error().message;
    ASSERT_TRUE((*a)->torzs().uj_tetel().ok());
    typed((*a)->torzs(), "nev_v", Value(std::string("Kiss")));
    typed((*a)->torzs(), "alkmin", Value(std::string("60")));
    yes_without_tax_id((*a)->torzs());
    ASSERT_EQ((*a)->torzs().mentes().kimenet, shell::Torzs::Kimenet::Mentve);
    std::string nev, ugyfel;
    shell::forms().add_in_workspace("egysz_munkasz", [&](shell::Workspace* ws, const std::vector<Value>&) {
        if (!ws) return Value();
        if (auto* c = ws->cursor("alkalm")) nev = shell::text::trim(c->get("nev_v")->text());
        if (auto* v = ws->cursor("vallalk"); v && !v->eof()) ugyfel = shell::text::trim(v->get("nev")->text());
        return Value();
    });
    shell::torzskez form((*a)->torzs(), alkalmbe_nezet(**a));
    show_active(form);
    form.modosit();
    typed((*a)->torzs(), "nev_v", Value(std::string("Kovács")));  // not saved
    auto* gomb = form.findChild<QPushButton*>("szerzodes");
    ASSERT_NE(gomb, nullptr);
    gomb->click();
    EXPECT_EQ(nev, "Kovács");
    EXPECT_EQ(ugyfel, "A & B Kft.");
    // Alt+G on its page presses it too (the d of "Kedv.jár" stays the tab's); the press
    // clicks once the button is up again.
    nev.clear();
    form.lapok()->setCurrentIndex(alk::kEgyszfogl);
    QApplication::processEvents();
    QTest::keyClick(&form, Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(gomb->isDown()) << "Alt+G is the button's";
    while (gomb->isDown()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    EXPECT_EQ(nev, "Kovács");
    QTest::keyClick(&form, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(form.lapok()->currentIndex(), int(alk::kKedv));
    (*a)->torzs().megsem();
    form.kilep();
}

// By keyboard on the registers of 2011 and 2012, with wrong values: a mid-month transfer date is
// moved to the first and keeps the focus; the company-member tick turns the rehabilitation
// caption at once; a card ticked with Space words its deadlines as the tick does; a job-seeker
// base typed after the entry date was emptied is refused and the entry date gets the focus.
TEST(alkalmbe10_12, HostileKeyboardOnThePagesOf2011And2012) {
    app();
    {
        Konyvek k("bill11", "2011");
        CaughtWarnings warnings;
        auto a = Alkalmbe::open(alk::evmodul_2011(), k.env());
        ASSERT_TRUE(a.ok()) << a.error().message;
        shell::torzskez form((*a)->torzs(), alkalmbe_nezet(**a));
        show_active(form);
        form.uj();
        form.lapok()->setCurrentIndex(alk::kNypenztar);
        auto* atlep = dynamic_cast<shell::datumbev*>(form.vezerlo("nyptbatlep"));
        ASSERT_NE(atlep, nullptr);
        atlep->datum()->setFocus();
        QApplication::processEvents();
        atlep->datum()->deselect();
        atlep->datum()->setCursorPosition(0);
        QTest::keyClicks(atlep->datum(), "20110615");
        QTest::keyClick(atlep->datum(), Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_FALSE(k.prompter.shown.empty());
        EXPECT_EQ(k.prompter.shown.back().text, "Csak a hónap első napja adható meg!");
        EXPECT_EQ((*a)->datum("nyptbatlep"), *Date::from_ymd(2011, 6, 1));
        QWidget* fw = QApplication::focusWidget();
        EXPECT_TRUE(fw == atlep || atlep->isAncestorOf(fw)) << "the focus stays in the box";
        const size_t elotte = k.prompter.shown.size();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(k.prompter.shown.size(), elotte) << "the corrected date passes";
        form.megsem();
        form.kilep();
    }
    Konyvek k("bill12", "2012");
    CaughtWarnings warnings;
    auto a = Alkalmbe::open(alk::evmodul_2012(), k.env());
    ASSERT_TRUE(a.ok()) << a.error().message;
    shell::torzskez form((*a)->torzs(), alkalmbe_nezet(**a));
    show_active(form);
    form.uj();
    auto* rehab = qobject_cast<QCheckBox*>(form.vezerlo("rehabkar"));
    auto* tag = qobject_cast<QCheckBox*>(form.vezerlo("tarsasvall"));
    ASSERT_NE(rehab, nullptr);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(rehab->text().remove('&').toStdString(), "Rehabilitációs kártya kedvezménye");
    form.lapok()->setCurrentIndex(alk::kJogviszony);
    tag->setFocus();
    QTest::keyClick(tag, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_TRUE((*a)->torzs().logikai("tarsasvall"));
    EXPECT_EQ(rehab->text().remove('&').toStdString(), "EV/Társas váll.-t megillető adókedv.");
    // A card ticked by keyboard.
    form.lapok()->setCurrentIndex(alk::kKedv);
    auto* start = qobject_cast<QCheckBox*>(form.vezerlo("startkar"));
    ASSERT_NE(start, nullptr);
    start->setFocus();
    QTest::keyClick(start, Qt::Key_Space);
    QApplication::processEvents();
    QLabel* elso = nullptr;
    for (QLabel* l : form.findChildren<QLabel*>())
        if (l->buddy() == form.vezerlo("start1kat")) elso = l;
    ASSERT_NE(elso, nullptr);
    EXPECT_EQ(elso->text().toStdString(), "17 %-os járulékkedvezmény határideje:");
    // The part-time discount's dates open with its tick.
    auto* resz = qobject_cast<QCheckBox*>(form.vezerlo("reszmkedv"));
    ASSERT_NE(resz, nullptr);
    EXPECT_FALSE(form.vezerlo("rmkedvtol")->isEnabled());
    resz->setFocus();
    QTest::keyClick(resz, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_TRUE(form.vezerlo("rmkedvtol")->isEnabled());
    // The job-seeker base typed with no entry date.
    auto* jar = qobject_cast<QCheckBox*>(form.vezerlo("jarkedv"));
    ASSERT_NE(jar, nullptr);
    jar->setFocus();
    QTest::keyClick(jar, Qt::Key_Space);
    QApplication::processEvents();
    auto* alap = qobject_cast<QLineEdit*>(form.vezerlo("jarkedvo"));
    ASSERT_NE(alap, nullptr);
    ASSERT_TRUE(alap->isEnabled());
    alap->setFocus();
    QApplication::processEvents();
    alap->selectAll();
    QTest::keyClicks(alap, "95000");
    QTest::keyClick(alap, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_FALSE(k.prompter.shown.empty());
    EXPECT_EQ(k.prompter.shown.back().text, "Először töltse ki a belépés dátumát!");
    EXPECT_EQ((*a)->szam("jarkedvo"), 0);
    EXPECT_EQ(form.lapok()->currentIndex(), alk::kJogviszony);
    QWidget* belep = form.vezerlo("belepdat");
    QWidget* fw = QApplication::focusWidget();
    EXPECT_TRUE(fw == belep || belep->isAncestorOf(fw));
    form.megsem();
    form.kilep();
}

// Each register's print layout lays out over the records the print button hands it: "alkalm"
// up to 2010, "alkalm11" from 2011 (a column the layout names that the year's table lacks would
// stop it here).
TEST(alkalmbe10_12, ThePrintLayoutOfEachYearLaysOutItsEmployees) {
    app();
    for (const alk::Evmodul* ev : {&alk::evmodul_2012(), &alk::evmodul_2011(), &alk::evmodul_2010(),
                                   &alk::evmodul_2009(), &alk::evmodul_2006(2004)}) {
        SCOPED_TRACE(years::szoveg(ev->ev));
        EXPECT_EQ(ev->nyomtatas, years::szoveg(ev->ev) >= "2011" ? "alkalm11" : "alkalm");
        Konyvek k("nyomt" + years::szoveg(ev->ev), years::szoveg(ev->ev));
        auto a = Alkalmbe::open(*ev, k.env());
        ASSERT_TRUE(a.ok()) << a.error().message;
        shell::Torzs& t = (*a)->torzs();
        ASSERT_TRUE(t.uj_tetel().ok());
        typed(t, ev->nev_egyben ? "nev" : "nev_v", Value(std::string("Kiss")));
        if (years::szoveg(ev->ev) >= "2010") yes_without_tax_id(t);
        ASSERT_EQ(t.mentes().kimenet, shell::Torzs::Kimenet::Mentve);
        auto layout = report::load_layout(fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports", ev->nyomtatas);
        ASSERT_TRUE(layout.ok()) << layout.error().message;
        auto rows = t.masolat();
        ASSERT_TRUE(rows.ok()) << rows.error().message;
        shell::GlobalsSource vars(k.g);
        report::Context ctx;
        ctx.env.functions = &shell::shell_functions();
        ctx.env.variables = &vars;
        auto doc = report::build_document(*layout, *rows, ctx);
        ASSERT_TRUE(doc.ok()) << doc.error().message;
        EXPECT_EQ(doc->pages.size(), 1u);
    }
}

// By keyboard on the register of 2010, with wrong values: a card ticked with Space before the
// entry date is refused and the entry date gets the focus; an unknown quality typed is refused
// and its default kept with the focus in the box; a fund code no fund begins with is emptied
// and the focus stays.
TEST(alkalmbe10_12, HostileKeyboardOnThePagesOf2010) {
    app();
    Konyvek k("bill10", "2010");
    CaughtWarnings warnings;
    auto a = Alkalmbe::open(alk::evmodul_2010(), k.env());
    ASSERT_TRUE(a.ok()) << a.error().message;
    shell::torzskez form((*a)->torzs(), alkalmbe_nezet(**a));
    show_active(form);
    form.uj();
    auto fokuszban = [](QWidget* w) {
        QWidget* fw = QApplication::focusWidget();
        return fw == w || (w && w->isAncestorOf(fw));
    };
    form.lapok()->setCurrentIndex(alk::kKedv);
    auto* plusz = qobject_cast<QCheckBox*>(form.vezerlo("startkarp"));
    ASSERT_NE(plusz, nullptr);
    plusz->setFocus();
    QTest::keyClick(plusz, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_FALSE(plusz->isChecked());
    EXPECT_FALSE((*a)->torzs().logikai("startkarp"));
    ASSERT_FALSE(k.prompter.shown.empty());
    EXPECT_EQ(k.prompter.shown.back().text, "Először töltse ki a belépés dátumát!");
    EXPECT_EQ(form.lapok()->currentIndex(), alk::kJogviszony);
    EXPECT_TRUE(fokuszban(form.vezerlo("belepdat")));

    auto* alkmin = qobject_cast<QLineEdit*>(form.vezerlo("alkmin"));
    ASSERT_NE(alkmin, nullptr);
    alkmin->setFocus();
    QApplication::processEvents();
    alkmin->selectAll();
    QTest::keyClicks(alkmin, "99");
    QTest::keyClick(alkmin, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(k.prompter.shown.back().text, "Nem létező alkalmazás minősége kód!");
    EXPECT_EQ((*a)->szoveg("alkmin"), "20");
    EXPECT_TRUE(fokuszban(alkmin));

    form.lapok()->setCurrentIndex(alk::kNypenztar);
    auto* nyp = qobject_cast<QLineEdit*>(form.vezerlo("onkmnykod"));
    ASSERT_NE(nyp, nullptr);
    nyp->setFocus();
    QApplication::processEvents();
    nyp->selectAll();
    QTest::keyClicks(nyp, "9");
    QTest::keyClick(nyp, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(k.prompter.shown.back().text, "Nem létező nyugdíjpénztár kód!");
    EXPECT_EQ(shell::text::trim((*a)->szoveg("onkmnykod")), "");
    EXPECT_TRUE(fokuszban(nyp));
    const size_t elotte = k.prompter.shown.size();
    QTest::keyClick(nyp, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(k.prompter.shown.size(), elotte) << "the emptied box is left";
    EXPECT_FALSE(fokuszban(nyp));
    form.megsem();
    form.kilep();
}

// The register of 2020, the books the yearly income certificate serves, opens by its name on a new
// data folder's books (no earlier year to carry over): an employee typed there is saved, with the
// pay titles of 2019 on behind its pickers; the missing settings of the year are told, not hidden.
TEST(alkalmbe20, OpensByNameInNewBooksAndSavesAnEmployee) {
    app();
    Konyvek k("ev2020", "2020");
    CaughtWarnings warnings;
    ASSERT_EQ(alk::evmodul(2020), &alk::evmodul_2020());
    EXPECT_EQ(alk::evmodul_2020().jogcim, "jogcim4.dbf");
    auto a = Alkalmbe::open(alk::evmodul_2020(), k.env());
    ASSERT_TRUE(a.ok()) << a.error().message;
    bool told = false;
    for (const auto& s : k.prompter.shown) told = told || s.text.find("2020. évi bérszámfejtési beállítások") != std::string::npos;
    EXPECT_TRUE(told) << "the year's settings table is named when missing";
    shell::torzskez form((*a)->torzs(), alkalmbe_nezet(**a));
    show_active(form);
    form.uj();
    auto* vez = qobject_cast<QLineEdit*>(form.vezerlo("nev_v"));
    ASSERT_NE(vez, nullptr);
    vez->setFocus();
    vez->setText("Kiss");
    yes_without_tax_id((*a)->torzs());
    form.ment();
    EXPECT_FALSE((*a)->torzs().szerkeszt());
    EXPECT_EQ((*a)->szoveg("nev"), "Kiss");
    form.kilep();

    shell::FormRegistry registry;
    register_employee_forms(registry);
    EXPECT_TRUE(registry.has("alkalmbe20"));
}
