// The payroll code tables on screen: the pay-title master (a title typed and saved; the close
// box drops an edit and frees its title), the pay-title picker (a code typed and taken with
// Enter), and the suspension-period list (a period added through its dialog).
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <unistd.h>

#include <filesystem>

#include "payroll/registers/codes_view.h"
#include "payrollcore/codes/berkodkiv.h"
#include "payrollcore/codes/jogcim.h"
#include "payrollcore/codes/kiesoido.h"
#include "payrollcore/codes/tests/torzsmappa.h"
#include "platform/table/cursor.h"
#include "platform/table/table.h"
#include "shell/bovito.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/kodkiv_view.h"
#include "shell/shipped.h"
#include "shell/tests/widgettest.h"
#include "shell/torzs_view.h"

using namespace vexo;
using namespace vexo::payroll;
using namespace vexo::shell::testing;
namespace fs = std::filesystem;

namespace {

// A data folder with the master tables and the shipped factory pay titles written in.
struct Mappa : payroll::test::TorzsMappa {
    explicit Mappa(const char* n)
        : TorzsMappa(std::string("codes_view_") + n, {"structt", "jogcim2ebf", "1308jovt"}) {
        g.set_year(2014);
        shell::globals().set_year(2014);
    }
    std::string p(const char* f) const { return (dir / f).string(); }
    shell::TorzsKornyezet env() { return shell::TorzsKornyezet{g, prompter, dir, nullptr, {}, {}, nullptr}; }
};

void type_into(QWidget* w, const char* text) {
    ASSERT_NE(w, nullptr);
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    QTest::keyClicks(w, QString::fromUtf8(text));
}

}  // namespace

TEST(berjogc2, TitleTypedAndSavedCloseBoxDropsAnEditAndFreesTheTitle) {
    app();
    Mappa m("berjogc2");
    CaughtWarnings warnings;
    auto t = shell::Torzs::open(jogcim_leiras("berjogc2"), m.env());
    ASSERT_TRUE(t.ok()) << t.error().message;
    {
        shell::torzskez form(**t, jogcim_nezet("berjogc2"));
        show_active(form);
        // The first title in code order is a factory title: its banner shows.
        auto* banner = qobject_cast<QLabel*>(form.vezerlo("gyari"));
        ASSERT_NE(banner, nullptr);
        EXPECT_TRUE(banner->isVisibleTo(&form));
        form.uj();
        ASSERT_TRUE((*t)->szerkeszt());
        type_into(form.vezerlo("jckod"), "x1");
        type_into(form.vezerlo("megnev"), "Sajat jutalom");
        form.ment();
        EXPECT_FALSE((*t)->szerkeszt());
        EXPECT_EQ((*t)->szoveg("jckod"), "X1");
        EXPECT_FALSE(banner->isVisibleTo(&form));  // a title of the user's own

        // A change left by the close box: nothing written, the title free for another user.
        form.modosit();
        ASSERT_TRUE((*t)->szerkeszt());
        type_into(form.vezerlo("megnev"), "Elirt nev");
        const uint32_t recno = (*t)->cursor().recno();
        m.prompter.answers = {true};  // "Elveti a módosításokat?" Yes
        form.close();
        ASSERT_FALSE(m.prompter.shown.empty());
        EXPECT_EQ(m.prompter.shown.back().text, "Elveti a módosításokat?");
        EXPECT_FALSE((*t)->szerkeszt());
        auto masik = table::Cursor::open(m.p("jogcim2.dbf"), table::OpenMode::Shared);
        ASSERT_TRUE(masik.ok());
        ASSERT_TRUE(masik->go_to(recno).ok());
        EXPECT_EQ(shell::text::trim(masik->get("megnev")->text()), "Sajat jutalom");
        EXPECT_TRUE(masik->lock_record(recno).ok());
        masik->unlock_record(recno);
    }
}

TEST(ajogckiv, CodeTypedAndTakenWithEnter) {
    app();
    Mappa m("ajogckiv");
    // Categories 1 and 2: every factory title; "T" and "K" in small letters find TK.
    const shell::KodkivLeiras leiras = berkodkiv("ajogckiv", 2014, 7);  // the model keeps it
    auto model = shell::Kodkiv::open(leiras, m.dir, 2014);
    ASSERT_TRUE(model.ok()) << model.error().message;
    std::string eredmeny = "?";
    shell::kodkiv dlg(*model, eredmeny);
    EXPECT_EQ(dlg.windowTitle(), "Jogcím kiválasztása");
    ASSERT_NE(dlg.sorrend(), nullptr);
    ASSERT_EQ(dlg.gombok().size(), 1u);
    show_active(dlg);
    type_into(dlg.kereso(), "tk");
    QTest::keyClick(dlg.kereso(), Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(shell::text::trim(eredmeny), "TK");
}

TEST(berkieskez, PeriodAddedThroughItsDialogThenClosed) {
    app();
    Mappa m("berkieskez");
    CaughtWarnings warnings;
    ASSERT_TRUE(table::create_table(m.p("kiesoido.dbf"), {{"azonosito", 'N', 10, 0},
                                                           {"kiesokod", 'C', 2, 0},
                                                           {"kiesdtol", 'D', 8, 0},
                                                           {"kiesdig", 'D', 8, 0}})
                    .ok());
    // A code table of the test's own, with a name of its own for the start code.
    ASSERT_TRUE(table::create_table(m.p("kodok.dbf"), {{"kod", 'C', 2, 0}, {"megnev", 'C', 100, 0}}).ok());
    {
        auto c = table::Cursor::open(m.p("kodok.dbf"));
        ASSERT_TRUE(c->append({{"kod", Value(std::string("11"))}, {"megnev", Value(std::string("Próba kód"))}}).ok());
    }
    auto kies = table::Cursor::open(m.p("kiesoido.dbf"));
    auto kod = table::Cursor::open(m.p("kodok.dbf"), table::OpenMode::ReadOnly);
    ASSERT_TRUE(kies.ok() && kod.ok());
    KiesoKornyezet k{*kies, *kod, Decimal(7), "Kiss Anna", 4, 2014, m.prompter};
    bool lefutott = false;
    on_modal([&](QWidget* lista) {
        auto* racs = lista->findChild<QTableWidget*>("lista");
        ASSERT_NE(racs, nullptr);
        EXPECT_EQ(racs->rowCount(), 0);
        EXPECT_FALSE(lista->findChild<QPushButton*>("modositas")->isEnabled());
        // "Új tétel": the dialog starts on the first day of April; code 11 typed, "Mentés".
        on_modal([&](QWidget* d) {
            auto* tol = d->findChild<QWidget*>("tol");
            ASSERT_NE(tol, nullptr);
            type_into(d->findChild<QWidget*>("kod"), "11");
            d->findChild<QPushButton*>("mentes")->click();
            EXPECT_FALSE(d->isVisible());
        });
        lista->findChild<QPushButton*>("uj")->click();
        EXPECT_EQ(racs->rowCount(), 1);
        if (racs->rowCount() == 1) {
            EXPECT_EQ(racs->item(0, 0)->text(), "11");
            EXPECT_EQ(racs->item(0, 1)->text(), "2014.04.01");
        }
        EXPECT_TRUE(lista->findChild<QPushButton*>("modositas")->isEnabled());
        lista->findChild<QPushButton*>("kilepes")->click();
        lefutott = true;
    });
    berkieskez::run(k);
    EXPECT_TRUE(lefutott);
    auto masik = table::Cursor::open(m.p("kiesoido.dbf"), table::OpenMode::ReadOnly);
    EXPECT_EQ(masik->record_count(), 1u);  // written at once
}
