// The ledger column code, collector, cash desk and currency registers and their pickers: the
// rules that differ between them, and one widget test per form (open, its main key, close).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "fixture.h"
#include "masterdata/masterdata.h"
#include "masterdata/torzsek.h"
#include "masterdata/ugyfelbe.h"
#include "platform/table/structure.h"
#include "shell/formregistry.h"
#include "shell/kodkiv_view.h"
#include "shell/sajtextbox.h"
#include "shell/tests/widgettest.h"
#include "shell/torzs_view.h"

using namespace vexo;
using namespace vexo::masterdata;
using namespace vexo::masterdata::testing;
using shell::Torzs;
using namespace vexo::shell::testing;

namespace {

struct Registers : ::testing::Test {
    DataFolder folder;
    shell::Globals g;
    shell::ScriptedPrompter prompter;

    void SetUp() override {
        table::set_lock_wait_ms(50);
        g.set_year(2014);
        // A code table as the VAT-row migration leaves it: a column for every generation.
        auto c = table::Cursor::open("rovatok.dbf", table::OpenMode::Exclusive);
        ASSERT_TRUE(c.ok()) << c.error().message;
        for (const char* f : {"afabev09", "afabev10", "afabev11", "afabev12"}) {
            if (c->field_index(f) < 0) {
                ASSERT_TRUE(table::add_column(*c, {f, 'C', 3}).ok());
            }
        }
        c->close();
        for (auto [code, name, col] : {std::tuple{"5100", "Anyag", 3}, std::tuple{"5110", "Áru", 3},
                                       std::tuple{"1100", "Bevétel", 1}})
            add("rovatok.dbf", {{"rovatszam", Value(code)}, {"rovatnev", Value(name)}, {"oszlop", Value(Decimal(col))}});
        add("gyujtok.dbf", {{"gyujtosz", Value("A1")}, {"gyujtonev", Value("Autó")}});
        add("gyujtok.dbf", {{"gyujtosz", Value("B2")}, {"gyujtonev", Value("Bolt")}});
        add("deviza.dbf", {{"devnem", Value("EUR")}, {"megnev", Value("euró")}});
        add("deviza.dbf", {{"devnem", Value("CHF")}, {"megnev", Value("svájci frank")}});
        // The books of a client's year with the template's cash desk.
        fs::create_directory("ABCD2014");
        ASSERT_TRUE(fs::copy_file("penztar.dbf", "ABCD2014/pb.dbf"));
        g.set_company_year("ABCD", 2014);
        shell::globals().set_company_year("ABCD", 2014);
        shell::globals().set_year(2014);
    }
    void TearDown() override { table::set_lock_wait_ms(2000); }

    std::unique_ptr<Torzs> open(const shell::TorzsLeiras& l) {
        auto t = Torzs::open(l, env(g, prompter));
        EXPECT_TRUE(t.ok()) << (t.ok() ? "" : t.error().message);
        return t.ok() ? std::move(*t) : nullptr;
    }
    static void type(Torzs& t, const char* f, Value v) {
        auto s = t.forras(f);
        ASSERT_TRUE(s.ok()) << f;
        ASSERT_TRUE((*s)->set(v).ok()) << f;
    }
};

TEST_F(Registers, TickingVatSetsTheReturnRowsOfTheColumn) {
    auto t = open(rovatkez_leiras());
    struct Case {
        int column;
        std::array<const char*, 5> rows;
    } cases[] = {{1, {"04", "04", "04", "04", "04"}}, {2, {"04", "04", "04", "04", "04"}},
                 {5, {"66", "52", "59", "63", "63"}}, {9, {"66", "52", "59", "63", "63"}}};
    const char* fields[] = {"afabev", "afabev09", "afabev10", "afabev11", "afabev12"};
    for (auto& c : cases) {
        ASSERT_TRUE(t->uj_tetel().ok());
        EXPECT_EQ(t->get("oszlop"), Value(Decimal(1)));
        EXPECT_FALSE(t->engedelyezett("modafa"));  // until "Áfás" is ticked
        type(*t, "oszlop", Value(Decimal(c.column)));
        type(*t, "afas", Value(true));
        for (int i = 0; i < 5; ++i) EXPECT_EQ(t->szoveg(fields[i]), c.rows[size_t(i)]) << c.column << fields[i];
        EXPECT_TRUE(t->engedelyezett("modafa"));
        EXPECT_TRUE(t->engedelyezett("afabev12"));
        // Changing the column afterwards leaves the rows.
        type(*t, "oszlop", Value(Decimal(c.column == 1 ? 5 : 1)));
        EXPECT_EQ(t->szoveg("afabev"), c.rows[0]);
        type(*t, "modafa", Value(true));
        type(*t, "afas", Value(false));
        for (auto* f : fields) EXPECT_EQ(t->szoveg(f), "");
        EXPECT_FALSE(t->logikai("modafa"));
        EXPECT_FALSE(t->engedelyezett("afabev09"));
        t->megsem();
    }
}

TEST_F(Registers, ColumnProposalsIncomeFlagAndStatementBoxes) {
    auto t = open(rovatkez_leiras());
    ASSERT_TRUE(t->uj_tetel().ok());
    type(*t, "rovatszam", Value("5120"));
    EXPECT_TRUE(t->leiras().hookok.elhagyva(*t, "rovatszam"));
    EXPECT_EQ(t->get("oszlop"), Value(Decimal(5)));
    type(*t, "rovatnev", Value("3 anyag"));
    (void)t->leiras().hookok.elhagyva(*t, "rovatnev");
    EXPECT_EQ(t->get("oszlop"), Value(Decimal(3)));
    type(*t, "rovatnev", Value("anyag"));
    (void)t->leiras().hookok.elhagyva(*t, "rovatnev");
    EXPECT_EQ(t->get("oszlop"), Value(Decimal(3)));  // no digit, no proposal
    type(*t, "kozterm", Value(true));
    type(*t, "kozszolg", Value(true));
    EXPECT_FALSE(t->logikai("kozterm"));
    type(*t, "oszlop", Value(Decimal(2)));
    EXPECT_EQ(t->mentes().kimenet, Torzs::Kimenet::Mentve);
    EXPECT_EQ(field("rovatok.dbf", "rovatszam", "5120", "bevetel"), Value(true));
    ASSERT_TRUE(t->modositas());
    type(*t, "oszlop", Value(Decimal(3)));
    EXPECT_EQ(t->mentes().kimenet, Torzs::Kimenet::Mentve);
    EXPECT_EQ(field("rovatok.dbf", "rovatszam", "5120", "bevetel"), Value(false));
    // "12" is kept as typed with two blanks; a second "12" is refused, "120" is not.
    for (auto [code, refused] : {std::pair{"12", false}, std::pair{"12", true}, std::pair{"120", false}}) {
        ASSERT_TRUE(t->uj_tetel().ok());
        type(*t, "rovatszam", Value(code));
        auto m = t->mentes();
        EXPECT_EQ(m.kimenet, refused ? Torzs::Kimenet::Megallt : Torzs::Kimenet::Mentve) << code;
        if (refused) {
            EXPECT_EQ(prompter.shown.back().text, "Már létező rovatszám, válasszon másikat!");
            t->megsem();
        }
    }
    EXPECT_EQ(field("rovatok.dbf", "rovatszam", "12", "rovatszam"), Value("12  "));
}

TEST(RovatRows, TheGenerationOfTheYear) {
    EXPECT_EQ(afab_tabla("afabev12", 2013), "afab2012.dbf");
    EXPECT_EQ(afab_tabla("afabev12", 2014), "afab2015.dbf");
    EXPECT_EQ(afab_tabla("afabev12", 2022), "afab2015.dbf");
    EXPECT_EQ(afab_tabla("afabev", 2022), "afab2000.dbf");
    EXPECT_EQ(afab_tabla("afabev09", 2014), "afab2009.dbf");
}

TEST_F(Registers, ReturnRowListsOfferOnlyTheirAssignableRows) {
    for (auto [tbl, label] : {std::pair{"afab2012.dbf", "sor 2012"}, std::pair{"afab2015.dbf", "sor 2015"}}) {
        add(tbl, {{"sorszam", Value("04")}, {"rovsornev", Value(label)}, {"rovsorba", Value(true)}});
        add(tbl, {{"sorszam", Value("05")}, {"rovsornev", Value("nem rendelhető")}, {"rovsorba", Value(false)}});
    }
    for (auto [kev, label] : {std::pair{"2013", "sor 2012"}, std::pair{"2014", "sor 2015"}}) {
        g.set_year(years::evszam(kev));
        auto t = open(rovatkez_leiras());
        auto rows = t->mezo("afabev12")->elemforras(*t);
        ASSERT_EQ(rows.size(), 1u) << kev;
        EXPECT_EQ(rows[0].first, label);
    }
}

TEST_F(Registers, CashDesksAndCurrencies) {
    auto t = open(penzbank_leiras());
    EXPECT_EQ(t->szoveg("penzsz"), "P");
    ASSERT_TRUE(t->uj_tetel().ok());
    EXPECT_TRUE(t->logikai("penztar"));  // a cash desk until "Bank" is chosen
    type(*t, "penzsz", Value("P"));
    EXPECT_EQ(t->mentes().kimenet, Torzs::Kimenet::Megallt);
    EXPECT_EQ(prompter.shown.back().text, "Már létező azonosító, válasszon másikat!");
    type(*t, "penzsz", Value("B"));
    type(*t, "penztar", Value(false));
    EXPECT_EQ(t->mentes().kimenet, Torzs::Kimenet::Mentve);
    EXPECT_EQ(field("ABCD2014/pb.dbf", "penzsz", "B", "penztar"), Value(false));

    auto d = open(devkez_leiras());
    EXPECT_EQ(d->szoveg("devnem"), "CHF");  // code order
    ASSERT_TRUE(d->uj_tetel().ok());
    type(*d, "devnem", Value("EUR"));
    EXPECT_EQ(d->mentes().kimenet, Torzs::Kimenet::Megallt);
    EXPECT_EQ(prompter.shown.back().text, "Már létező devizanem!");
    d->megsem();
}

// ---- the forms ----

struct Forms : Registers {
    void SetUp() override {
        Registers::SetUp();
        app();
        if (!shell::forms().has("rovatkez")) register_forms(shell::forms());
    }
    CaughtWarnings warnings;
};

TEST_F(Forms, RovatkezAddsACode) {
    auto t = open(rovatkez_leiras());
    shell::torzskez f(*t, {});
    show_active(f);
    f.uj_gomb()->click();
    auto* code = dynamic_cast<shell::sajtextbox*>(f.vezerlo("rovatszam"));
    ASSERT_TRUE(code && code->hasFocus());
    QTest::keyClicks(code, "5210");
    QTest::keyClick(code, Qt::Key_Tab);  // leaving proposes column 5
    EXPECT_EQ(t->get("oszlop"), Value(Decimal(5)));
    // The column list shows what the rule set.
    EXPECT_EQ(static_cast<QComboBox*>(f.vezerlo("oszlop"))->currentText(), "Egyéb költségek");
    QTest::keyClicks(f.vezerlo("rovatnev"), "Szolgaltatas");
    f.mentes_gomb()->click();
    EXPECT_EQ(field("rovatok.dbf", "rovatszam", "5210", "oszlop"), Value(Decimal(5)));
    EXPECT_EQ(f.kereso()->text(), "5210");  // the search box shows the saved code
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(g.ujtetatad, "5210");
}

TEST_F(Forms, GyujtokTurnsACodeIntoCapitals) {
    auto t = open(gyujtok_leiras());
    shell::torzskez f(*t, {});
    show_active(f);
    f.uj_gomb()->click();
    auto* code = dynamic_cast<shell::sajtextbox*>(f.vezerlo("gyujtosz"));
    QTest::keyClicks(code, "c3");
    QTest::keyClick(code, Qt::Key_Tab);
    f.mentes_gomb()->click();
    EXPECT_EQ(count("gyujtok.dbf"), 3);
    EXPECT_EQ(field("gyujtok.dbf", "gyujtosz", "C3", "gyujtosz"), Value("C3"));
    f.kilepes_gomb()->click();
    EXPECT_EQ(g.ujtetatad, "C3");
}

TEST_F(Forms, PenzbankShowsTheKindOfThePlace) {
    auto t = open(penzbank_leiras());
    shell::torzskez f(*t, {});
    show_active(f);
    auto radios = f.vezerlo("penztar")->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 2);
    EXPECT_TRUE(radios[0]->isChecked());
    EXPECT_FALSE(radios[0]->isEnabled());
    f.uj_gomb()->click();
    QTest::keyClicks(f.vezerlo("penzsz"), "b");
    QTest::keyClick(f.vezerlo("penzsz"), Qt::Key_Tab);
    radios[1]->click();
    f.mentes_gomb()->click();
    EXPECT_EQ(field("ABCD2014/pb.dbf", "penzsz", "B", "penztar"), Value(false));
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(Forms, DevkezStoresTheCodeInCapitals) {
    auto t = open(devkez_leiras());
    shell::torzskez f(*t, {});
    show_active(f);
    f.uj_gomb()->click();
    QTest::keyClicks(f.vezerlo("devnem"), "usd");
    QTest::keyClick(f.vezerlo("devnem"), Qt::Key_Tab);
    QTest::keyClicks(f.vezerlo("megnev"), "dollar");
    f.mentes_gomb()->click();
    EXPECT_EQ(field("deviza.dbf", "devnem", "USD", "megnev").text().substr(0, 6), "dollar");
    f.close();
}

TEST_F(Forms, UgyfelbeAddsAClient) {
    secrets::KeyFiles keys(folder.keys);
    Ugyfelbe u(keys);
    auto t = u.open(env(g, prompter));
    ASSERT_TRUE(t.ok()) << t.error().message;
    shell::torzskez f(**t, {});
    show_active(f);
    f.uj_gomb()->click();
    EXPECT_EQ(f.lapok()->currentIndex(), 0);
    QTest::keyClicks(f.vezerlo("azonosito"), "qr");
    QTest::keyClick(f.vezerlo("azonosito"), Qt::Key_Tab);
    f.vezerlo("nev_v")->setFocus();
    QTest::keyClicks(f.vezerlo("nev_v"), "Kiss");
    QTest::keyClick(f.vezerlo("nev_v"), Qt::Key_Tab);
    EXPECT_EQ((*t)->szoveg("nev"), "Kiss");  // the full name follows its parts
    f.mentes_gomb()->click();
    EXPECT_FALSE((*t)->szerkeszt());
    EXPECT_EQ(field("vallalk.dbf", "azonosito", "QR", "nev").text().substr(0, 4), "Kiss");
    f.kilepes_gomb()->click();
}

TEST_F(Forms, RovatkivFromAStartValueAndItsNewCodeButton) {
    auto rovatok = table::Cursor::open("rovatok.dbf");
    ASSERT_TRUE(rovatok.ok());
    on_modal([](QWidget* w) {
        auto* p = static_cast<shell::kodkiv*>(w);
        EXPECT_EQ(p->kereso()->text(), "51");
        EXPECT_EQ(p->kereso()->cursorPosition(), 2);
        p->kivalaszt()->click();
    });
    Value r = rovatkiv::run(*rovatok, "51");
    EXPECT_EQ(r.text(), "5100");
    EXPECT_EQ(rovatok->get("rovatszam")->text(), "5100");

    // "Új rovatszám": the register opens; its new code is highlighted when it closes.
    on_modal([](QWidget* w) {
        auto* p = static_cast<shell::kodkiv*>(w);
        EXPECT_EQ(p->kereso()->text(), "");  // no code begins with 9
        on_modal([](QWidget* reg) {
            auto* f = static_cast<shell::torzskez*>(reg);
            // The button adds a code: the register opens with the new record begun.
            EXPECT_TRUE(f->model().uj());
            EXPECT_EQ(f->focusWidget(), f->vezerlo("rovatszam"));
            QTest::keyClicks(f->vezerlo("rovatszam"), "9000");
            QTest::keyClick(f->vezerlo("rovatszam"), Qt::Key_Return);  // takes the entry wherever the focus is
            f->mentes_gomb()->click();
            f->kilepes_gomb()->click();
        });
        p->gombok()[0]->click();
        ASSERT_GE(p->aktualis(), 0);
        EXPECT_EQ(p->lista()->model()->index(p->aktualis(), 0).data().toString(), "9000");
        QTest::keyClick(p, Qt::Key_Escape);  // the cancel button
    });
    r = rovatkiv::run(*rovatok, "9");
    EXPECT_EQ(r.text(), "    ");
    EXPECT_TRUE(rovatok->eof());
}

TEST_F(Forms, PenzkivAndDevkivGiveN1) {
    auto pb = table::Cursor::open("ABCD2014/pb.dbf");
    on_modal([](QWidget* w) { static_cast<shell::kodkiv*>(w)->kivalaszt()->click(); });
    EXPECT_EQ(penzkiv::run(*pb).text(), "P");
    on_modal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(penzkiv::run(*pb).text(), "    ");
    EXPECT_EQ(shell::globals().n1, "    ");

    on_modal([](QWidget* w) {
        auto* p = static_cast<shell::kodkiv*>(w);
        QTest::keyClicks(p->kereso(), "e");
        p->kivalaszt()->click();
    });
    EXPECT_EQ(devkiv::run().text(), "EUR");
    on_modal([](QWidget* w) { w->close(); });
    EXPECT_EQ(devkiv::run().text(), "    ");
}

}  // namespace
