// One widget test per window of the fixed assets, offscreen: each opens, drives its main key
// and closes.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>


#include "assets/ertekvalt_view.h"
#include "assets/tebeall_view.h"
#include "assets/teecsel_view.h"
#include "assets/teszkbe_view.h"
#include "assets/teszklik_view.h"
#include "fixture.h"
#include "shell/datumbev.h"
#include "shell/filedialog.h"
#include "shell/sajtextbox.h"
#include "shell/tests/widgettest.h"

using namespace vexo;
using namespace vexo::assets;
using namespace vexo::assets::testing;
using shell::sajtextbox;
using shell::testing::child;
using shell::testing::ketszer_foglalt;
using shell::testing::on_modal;

namespace {

class Ablakok : public Konyvek {
protected:
    void SetUp() override {
        shell::testing::app();
        Konyvek::SetUp();
    }
    ErtekKornyezet ertek() { return {fs::current_path(), g, prompter}; }
    shell::testing::CaughtWarnings warnings;
    shell::FormRegistry forms;
};

TEST_F(Ablakok, TeszkbeFromTheCashBookThenItsHistory) {
    forms.add("teertkez", [this](const std::vector<Value>& a) {
        teertkez_futtat(a.empty() ? std::string() : a[0].text(), ertek());
        return Value();
    });
    bool hajtott = false;
    on_modal([&](QWidget* w) {
        auto* f = static_cast<shell::torzskez*>(w);
        EXPECT_TRUE(f->model().uj());
        EXPECT_EQ(f->lapok()->currentIndex(), 0);
        EXPECT_TRUE(f->vezerlo("leido")->isEnabled());
        EXPECT_FALSE(f->vezerlo("lekulcs")->isEnabled());
        EXPECT_FALSE(f->vezerlo(Teszkbe::kKarton)->isEnabled());
        EXPECT_EQ(f->focusWidget(), f->vezerlo("leltszam"));
        f->activateWindow();
        (void)QTest::qWaitForWindowActive(f);
        QTest::keyClicks(f->vezerlo("leltszam"), "L1");
        QTest::keyClick(f->vezerlo("leltszam"), Qt::Key_Tab);
        f->mentes_gomb()->click();
        EXPECT_FALSE(f->model().szerkeszt());
        EXPECT_TRUE(f->vezerlo(Teszkbe::kErtekvaltozas)->isEnabled());
        // Enter while browsing: "Értékváltozások", the history of the asset.
        on_modal([&](QWidget* h) {
            auto* d = static_cast<teertkez*>(h);
            EXPECT_EQ(d->windowTitle().toStdString(), "L1 - Laptop");
            EXPECT_EQ(d->racs()->model()->rowCount(), 1);
            hajtott = true;
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::keyClick(f->lista(), Qt::Key_Return);
        // The close box while editing cancels the edit; the form stays open.
        f->modositas_gomb()->click();
        EXPECT_TRUE(f->model().szerkeszt());
        f->close();
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(f->model().szerkeszt());
        f->kilepes_gomb()->click();
    });
    teszkbe_futtat({Value(true), Value(nap("2014.06.10")), D(240000), Value("Laptop"), Value("SZ-1"), D(0), Value("")},
                   kornyezet(&forms));
    EXPECT_TRUE(hajtott);
    EXPECT_EQ(sorai("L1").size(), 1u);
    EXPECT_EQ(olvas("L1").brutto, Decimal(240000));
}

// A rate whose plan cannot be stored, typed and left with Tab: refused, its earlier value back
// in the box, the focus kept there.
TEST_F(Ablakok, TeszkbeARefusedRateKeepsTheFocusAndItsEarlierValue) {
    bool hajtott = false;
    on_modal([&](QWidget* w) {
        auto* f = static_cast<shell::torzskez*>(w);
        f->activateWindow();
        (void)QTest::qWaitForWindowActive(f);
        f->uj_gomb()->click();
        QTest::keyClicks(f->vezerlo("leltszam"), "R1");
        must((*f->model().forras("uzembedat"))->set(Value(nap("2014.01.01"))));  // its rules run
        auto* kulcs = f->vezerlo("lekulcs");
        kulcs->setFocus();
        QTest::keyClick(kulcs, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(kulcs, "0.01");
        QTest::keyClick(kulcs, Qt::Key_Tab);
        QTest::qWait(20);
        ASSERT_FALSE(prompter.shown.empty());
        EXPECT_NE(prompter.shown.back().text.find("nem használható"), std::string::npos) << prompter.shown.back().text;
        EXPECT_EQ(f->focusWidget(), kulcs);
        EXPECT_EQ(f->model().get("lekulcs").as_decimal(), Decimal(20));
        EXPECT_EQ(f->model().get("nullaradat").date(), nap("2018.12.31"));
        f->megsem_gomb()->click();
        hajtott = true;
        f->kilepes_gomb()->click();
    });
    teszkbe_futtat({Value(false)}, kornyezet(&forms));
    EXPECT_TRUE(hajtott);
}

// A rate typed and the asset saved by its access key (Alt+M) with the focus still in the rate
// box: the plan is the rate's, as when the box is left (a rate of 1 % gives a life of 100 years
// and the end 2113.12.31 for an asset commissioned on 2014.01.01), never the earlier plan beside
// the new rate.
TEST_F(Ablakok, TeszkbeARateSavedByTheAccessKeyGetsItsPlan) {
    bool hajtott = false;
    on_modal([&](QWidget* w) {
        auto* f = static_cast<shell::torzskez*>(w);
        f->activateWindow();
        (void)QTest::qWaitForWindowActive(f);
        f->uj_gomb()->click();
        f->vezerlo("leltszam")->setFocus();
        QTest::keyClicks(f->vezerlo("leltszam"), "R2");
        QTest::keyClick(f->vezerlo("leltszam"), Qt::Key_Tab);
        must((*f->model().forras("uzembedat"))->set(Value(nap("2014.01.01"))));
        EXPECT_EQ(f->model().get("nullaradat").date(), nap("2018.12.31"));  // the 20 % plan proposed
        auto* kulcs = f->vezerlo("lekulcs");
        kulcs->setFocus();
        QTest::keyClick(kulcs, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(kulcs, "1");
        QTest::keyClick(f, Qt::Key_M, Qt::AltModifier);
        vexo::shell::testing::access_key_done(f);  // its button clicked
        hajtott = !f->model().szerkeszt();
        if (f->model().szerkeszt()) f->megsem_gomb()->click();
        f->kilepes_gomb()->click();
    });
    teszkbe_futtat({Value(false)}, kornyezet(&forms));
    ASSERT_TRUE(hajtott) << "not saved";
    const Eszkoz e = olvas("R2");
    EXPECT_EQ(e.lekulcs, Decimal(1));
    EXPECT_EQ(e.leido, Decimal(100));
    EXPECT_EQ(e.nullaradat, nap("2113.12.31"));
}

// Browsing, entering a new asset on each of its pages: every access key reaches one control, so
// Alt+M modifies the asset shown and, while one is entered, saves it.
TEST_F(Ablakok, TeszkbeAccessKeysAreOneEachInEveryState) {
    bool hajtott = false;
    on_modal([&](QWidget* w) {
        auto* f = static_cast<shell::torzskez*>(w);
        f->activateWindow();
        (void)QTest::qWaitForWindowActive(f);
        // One asset, saved, so that the browse state offers every button.
        f->uj_gomb()->click();
        QTest::keyClicks(f->vezerlo("leltszam"), "K1");
        f->mentes_gomb()->click();
        ASSERT_FALSE(f->model().szerkeszt());
        for (const std::string& h : ketszer_foglalt(f)) ADD_FAILURE() << "browsing: " << h;
        QTest::keyClick(f, Qt::Key_M, Qt::AltModifier);
        vexo::shell::testing::access_key_done(f);  // its button clicked
        EXPECT_TRUE(f->model().szerkeszt()) << "Alt+M did not modify";
        if (f->model().szerkeszt()) f->megsem_gomb()->click();
        f->uj_gomb()->click();
        for (int lap : {0, 1}) {
            f->lapok()->setCurrentIndex(lap);
            for (const std::string& h : ketszer_foglalt(f)) ADD_FAILURE() << "new asset, page " << lap + 1 << ": " << h;
        }
        f->lapok()->setCurrentIndex(0);
        f->vezerlo("leltszam")->setFocus();
        QTest::keyClicks(f->vezerlo("leltszam"), "K2");
        QTest::keyClick(f, Qt::Key_M, Qt::AltModifier);
        vexo::shell::testing::access_key_done(f);  // its button clicked
        hajtott = !f->model().szerkeszt();
        if (f->model().szerkeszt()) f->megsem_gomb()->click();
        f->kilepes_gomb()->click();
    });
    teszkbe_futtat({Value(false)}, kornyezet(&forms));
    EXPECT_TRUE(hajtott) << "Alt+M did not save the new asset";
}

TEST_F(Ablakok, AnEmptyRegisterOffersOnlyANewAsset) {
    on_modal([](QWidget* w) {
        auto* f = static_cast<shell::torzskez*>(w);
        auto only_new = [f] {
            EXPECT_TRUE(f->uj_gomb()->isEnabled());
            EXPECT_TRUE(f->kilepes_gomb()->isEnabled());
            EXPECT_FALSE(f->modositas_gomb()->isEnabled());
            EXPECT_FALSE(f->torles_gomb()->isEnabled());
            EXPECT_FALSE(f->vezerlo(Teszkbe::kKarton)->isEnabled());
            EXPECT_FALSE(f->vezerlo(Teszkbe::kErtekvaltozas)->isEnabled());
        };
        only_new();
        f->uj_gomb()->click();
        EXPECT_TRUE(f->model().uj());
        f->megsem_gomb()->click();
        only_new();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    teszkbe_futtat({Value(false)}, kornyezet(&forms));
    EXPECT_EQ(g.hazon, 1);
}

TEST_F(Ablakok, TertvaltFromTheHistory) {
    pelda();
    auto e = must(Ertekek::open(fs::current_path(), g, prompter, "teertkez"));
    ASSERT_TRUE(must(e->valaszt("A1")));
    teertkez d(*e);
    on_modal([](QWidget* w) {
        auto* v = static_cast<tertvalt*>(w);
        EXPECT_EQ(v->datum()->value(), nap("2014.12.31"));
        v->javaslat_gomb()->click();
        EXPECT_EQ(v->ecs()->text().trimmed().toStdString(), "165 389");
        v->tovabb_gomb()->click();
    });
    d.uj_gomb()->click();
    EXPECT_EQ(d.racs()->model()->rowCount(), 2);
    EXPECT_EQ(olvas("A1").netto, Decimal(834611));  // re-rolled when the dialog closed
    d.torles_gomb()->click();
    EXPECT_EQ(d.racs()->model()->rowCount(), 1);
    d.kilepes_gomb()->click();
    EXPECT_EQ(olvas("A1").netto, Decimal(1000000));
}

TEST_F(Ablakok, Tertval2PicksTheAsset) {
    pelda("A1", "Gép");
    pelda("B2", "Autó");
    on_modal([](QWidget* w) {
        auto* v = static_cast<tertvalt*>(w);
        ASSERT_EQ(v->eszkozok()->count(), 2);
        EXPECT_EQ(v->eszkozok()->currentText().toStdString(), "Gép");
        v->eszkozok()->setCurrentIndex(1);
        EXPECT_EQ(v->megnev()->text().toStdString(), "Bővítés");
        v->tovabb_gomb()->click();
    });
    prompter.answers = {true};
    tertval_futtat(Fajta::Tertval2, {Value(nap("2014.07.01")), Value("Bővítés"), D(50000)}, ertek());
    auto s = sorai("B2");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1].ecs, Decimal(64622));  // 2014.03.05 - 2014.06.30: 118 days of 1826
    EXPECT_EQ(s[2].brutto, Decimal(50000));
    EXPECT_EQ(sorai("A1").size(), 1u);
}

TEST_F(Ablakok, Tertval3WritesTheNetValueOff) {
    pelda("A1", "Gép");
    on_modal([](QWidget* w) {
        auto* v = static_cast<tertvalt*>(w);
        EXPECT_EQ(v->osszeg()->text().trimmed().toStdString(), "1 000 000");
        QTest::keyClick(w, Qt::Key_Return);
    });
    tertval_futtat(Fajta::Tertval3, {Value(nap("2014.08.01")), Value("Eladás")}, ertek());
    Eszkoz e = olvas("A1");
    EXPECT_TRUE(e.netto.is_zero());
    EXPECT_EQ(e.utelszdat, nap("2014.08.01"));
}

TEST_F(Ablakok, TeecselRunsAndReRolls) {
    pelda();
    auto m = must(Teecsel::open({fs::current_path(), fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports", g, prompter}));
    shell::ScriptedFileDialog files;
    teecsel d(*m, files);
    EXPECT_EQ(g.hazon, 46);
    EXPECT_EQ(d.ev()->value(), 2014);
    EXPECT_EQ(d.ev()->maximum(), 2014);
    d.futtat_gomb()->click();
    EXPECT_EQ(d.racs()->model()->rowCount(), 1);
    d.ev()->setValue(2013);
    EXPECT_EQ(d.racs()->model()->rowCount(), 0);
    emit d.kilepes_gomb()->customContextMenuRequested({});
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(Ablakok, TeszklikNarrowsSumsAndShowsTheCard) {
    pelda("A1", "Gép");
    tartozek("A1", "T1", "Töltő");
    auto l = must(Teszklik::open(fs::current_path(), fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports", g, prompter));
    shell::ScriptedFileDialog files;
    teszklik d(std::move(l), files, forms);
    d.show();
    EXPECT_FALSE(d.isModal());
    EXPECT_EQ(d.racs()->model()->rowCount(), 1);
    // The card: every box disabled, the accessory page editable.
    on_modal([](QWidget* w) {
        auto* c = static_cast<teszklir*>(w);
        EXPECT_EQ(c->windowTitle().toStdString(), "A1 - Gép");
        auto* nev = child<sajtextbox>(w, "megnev");
        ASSERT_TRUE(nev);
        EXPECT_FALSE(nev->isEnabled());
        EXPECT_EQ(nev->text().toStdString(), "Gép");
        c->lapok()->setCurrentIndex(2);
        EXPECT_EQ(child<QTableView>(w, "tartozekok")->model()->rowCount(), 1);
        child<QPushButton>(w, "tartozek_uj")->click();
        EXPECT_EQ(child<QTableView>(w, "tartozekok")->model()->rowCount(), 2);
        c->tovabb_gomb()->click();
    });
    d.gomb("reszletek")->click();
    EXPECT_EQ(db(g.hovatt, "A1"), 2);
    // The filter: no type ticked lists nothing; the sums are then 0.
    on_modal([](QWidget* w) {
        for (const char* n : {"tipus1", "tipus2", "tipus3"}) child<QCheckBox>(w, n)->click();
        child<QPushButton>(w, "szukites")->click();
    });
    d.gomb("szukites")->click();
    EXPECT_EQ(d.racs()->model()->rowCount(), 0);
    d.gomb("reszletek")->click();  // no asset: nothing opens
    d.gomb("osszesen")->click();
    ASSERT_FALSE(warnings.shown().empty());
    EXPECT_EQ(warnings.shown().back().title, "Összesen");
    // "Kilépés" in the filter lists every asset again.
    on_modal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    d.gomb("szukites")->click();
    EXPECT_EQ(d.racs()->model()->rowCount(), 1);
    d.gomb("kilepes")->click();
    EXPECT_FALSE(d.isVisible());
}

TEST_F(Ablakok, TebeallSavesTheRanges) {
    auto m = must(Tebeall::open(fs::current_path(), prompter));
    tebeall d(*m);
    on_modal([](QWidget* w) {
        auto* b = static_cast<tebeall*>(w)->doboz("tevrov1");
        b->setFocus();
        QTest::keyClicks(b, "5100");
        static_cast<tebeall*>(w)->mentes_gomb()->click();  // takes the entry of the focused box
    });
    d.exec();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    auto c = must(table::Cursor::open("conf.dbf", table::OpenMode::ReadOnly));
    must(c.go_top());
    EXPECT_EQ(kulcs_of(*c.get("tevrov1")), "5100");
}

TEST_F(Ablakok, TeleltcsSwapsTheNumber) {
    pelda("A1", "Gép");
    pelda("B2", "Autó");
    auto m = must(Teleltcs::open(fs::current_path(), g, prompter));
    teleltcs d(*m);
    on_modal([](QWidget* w) {
        auto* s = static_cast<teleltcs*>(w);
        s->racs()->setCurrentIndex(s->racs()->model()->index(1, 0));
        EXPECT_EQ(s->uj_szam()->text().toStdString(), "B2");
        s->uj_szam()->setFocus();
        s->uj_szam()->selectAll();
        QTest::keyClicks(s->uj_szam(), "C3");
        s->csere_gomb()->click();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    prompter.answers = {true};
    d.exec();
    EXPECT_EQ(prompter.shown.back().text, "A csere megtörtént!");
    EXPECT_EQ(db(g.hovat, "C3"), 1);
    EXPECT_EQ(db(g.hovate, "C3"), 1);
}

}  // namespace
