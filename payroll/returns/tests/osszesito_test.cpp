// The returns over a summary built by the engine from the books, and on the screen: the KIVA
// button of the monthly summary, the quarter dialog.
#include <QCheckBox>
#include <QListWidget>
#include <QListWidgetItem>
#include <QPushButton>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "payroll/lists/berfelli_view.h"
#include "payroll/lists/tests/fixture.h"
#include "payroll/returns/bevallas.h"
#include "payroll/returns/futtat.h"
#include "payroll/returns/negyedevbeker.h"
#include "payroll/returns/register.h"
#include "shell/formregistry.h"
#include "shell/tests/widgettest.h"

namespace vexo::payroll::returns {
namespace {

using lists::Berfelli;
using table::test::must;

// Books with one employee paid in the first quarter and a summary template of 2020 whose two
// rows are the ones the KIVA returns read, both rounded to thousands on request.
class Konyvbol : public lists::Feladas {
protected:
    void SetUp() override {
        Feladas::SetUp();
        g.set_year(2020);
        auto a = must(table::Cursor::open(g.ktar + "/alkalm.dbf"));
        must(a.append({{"sorsz", Value(Decimal(1))}, {"nev", Value("Ács Anna")}}));
        auto b = must(table::Cursor::open(ber_path()));
        for (int ho : {1, 2, 3})
            must(b.append({{"sorsz", Value(Decimal(1))}, {"ho", Value(Decimal(ho))}, {"bruttober", Value(Decimal(100000))},
                           {"nyugjar", Value(Decimal(1400))}}));
        std::filesystem::remove("berfelbi20.dbf");
        must(table::create_table("berfelbi20.dbf", {{"megnev", 'C', 60}, {"osszesit", 'C', 250}, {"feltetel", 'C', 150},
                                                    {"kerekiteni", 'L', 1}}));
        auto t = must(table::Cursor::open("berfelbi20.dbf"));
        must(t.append({{"megnev", Value(kKivaKedvezmeny)}, {"osszesit", Value("nyugjar")}, {"feltetel", Value(".T.")},
                       {"kerekiteni", Value(true)}}));
        must(t.append({{"megnev", Value(kKivaCsokkentett)}, {"osszesit", Value("bruttober")}, {"feltetel", Value(".T.")},
                       {"kerekiteni", Value(true)}}));
    }
};

TEST_F(Konyvbol, Kiva2020ReadsTheRebuiltSummaryRoundedWithCarry) {
    auto m = Berfelli::nyit(g, p, Berfelli::Fajta::Havi);
    ASSERT_TRUE(m.ok()) << m.error().message;
    EXPECT_FALSE((*m)->havi().ezerre);
    shell::ScriptedPrompter q;
    shell::ScriptedFileDialog fajl;
    fajl.answers.push_back((std::filesystem::current_path() / "kiva.imp").string());
    q.answers.push_back(false);
    Kornyezet k{g, std::filesystem::current_path(), q, fajl, [](int& h) { return h = 1; }, *Date::from_ymd(2020, 4, 10)};
    Berfelli& b = **m;
    ASSERT_TRUE(kiva_export(Osszesito{b.sorok(), b.havi(), [&b] { return b.epit(); }}, k).ok());
    EXPECT_TRUE(b.havi().ezerre);
    std::ifstream in("kiva.imp", std::ios::binary);
    const std::string t(std::istreambuf_iterator<char>(in), {});
    // 1400 a month rounds to 1000, 2000 and 1000 with the carry.
    EXPECT_NE(t.find("28776=20200101\r\n28777=20200331\r\n29072=N\r\n29720=101\r\n29712=102\r\n29704=101\r\n"
                     "29722=1\r\n29714=2\r\n29706=1\r\n"),
              std::string::npos)
        << t;
}

class Ablak : public Konyvbol {
protected:
    void SetUp() override {
        Konyvbol::SetUp();
        shell::testing::app();
        shell::FormRegistry r;
        register_return_forms(r);
        EXPECT_TRUE(r.has("negyedevbeker"));
    }
    void TearDown() override {
        shell::globals() = shell::Globals();
        Konyvbol::TearDown();
    }
    bool kiva_gomb(const char* kev, bool kivas) {
        g.set_year(years::evszam(kev));
        g.kivasx = kivas;
        shell::globals() = g;
        auto m = Berfelli::nyit(g, p, Berfelli::Fajta::Havi);
        if (!m.ok()) {
            ADD_FAILURE() << m.error().message;
            return false;
        }
        lists::berfelli_2 w(std::move(*m), p);
        EXPECT_EQ(w.kiva()->text(), QString::fromStdString(std::string(kev).substr(2)) + QStringLiteral("K&IVA"));
        return w.kiva()->isEnabled();
    }
    shell::testing::CaughtWarnings warnings;
};

TEST_F(Ablak, TheKivaButtonServesAKivaClientFrom2019To2022) {
    // (The books of the fixture keep the payroll table of 2010 to 2020.)
    EXPECT_TRUE(kiva_gomb("2019", true));
    EXPECT_TRUE(kiva_gomb("2020", true));
    EXPECT_FALSE(kiva_gomb("2020", false));
    EXPECT_FALSE(kiva_gomb("2018", true));
}

TEST_F(Ablak, TheQuarterDialogGivesAQuarterTheYearOrNothing) {
    shell::globals() = g;  // the books of 2020
    int h = 1;
    shell::testing::on_modal([](QWidget* w) {
        auto* d = dynamic_cast<negyedevbeker*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->list()->currentRow(), 0);
        d->list()->setCurrentRow(4);
        QTest::keyClick(d->list(), Qt::Key_Return);
    });
    EXPECT_EQ(negyedevbeker::run(h), 5);
    EXPECT_EQ(h, 5);
    int h2 = 3;
    negyedevbeker d(h2);
    EXPECT_EQ(d.list()->currentRow(), 2);
    EXPECT_EQ(d.list()->count(), 5);
    EXPECT_EQ(d.list()->item(4)->text(), QStringLiteral("2020. teljes év (éves bevallás)"));
    d.reject();
    EXPECT_EQ(h2, 0);
}

TEST_F(Ablak, TheKivaButtonSetsTheOptionsAsksThePeriodAndRedraws) {
    g.set_year(2020);
    g.kivasx = true;
    shell::globals() = g;
    auto m = Berfelli::nyit(g, p, Berfelli::Fajta::Havi);
    ASSERT_TRUE(m.ok()) << m.error().message;
    lists::berfelli_2 w(std::move(*m), p);
    ASSERT_FALSE(w.havi_opcio(0)->isChecked());
    bool negyedev = false;
    // The notice, then the quarter dialog, cancelled: nothing is written.
    shell::testing::on_modal([&](QWidget* uzenet) {
        shell::testing::on_modal([&](QWidget* d) {
            negyedev = dynamic_cast<negyedevbeker*>(d) != nullptr;
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::keyClick(uzenet, Qt::Key_Return);
    });
    w.kiva()->click();
    EXPECT_TRUE(negyedev);
    EXPECT_EQ(shell::globals().honapatad, 0);
    // The summary shows the options the return set: thousands, every row, quarterly taxes by month.
    EXPECT_TRUE(w.havi_opcio(0)->isChecked());
    EXPECT_FALSE(w.havi_opcio(1)->isChecked());
    EXPECT_TRUE(w.havi_opcio(2)->isChecked());
    EXPECT_TRUE(w.model().havi().ezerre);
}

// The keyboard reaches the return: Alt+I presses the KIVA button, which brings its notice
// and then the quarter dialog.
TEST_F(Ablak, AltIPressesTheKivaButton) {
    g.set_year(2020);
    g.kivasx = true;
    shell::globals() = g;
    auto m = Berfelli::nyit(g, p, Berfelli::Fajta::Havi);
    ASSERT_TRUE(m.ok()) << m.error().message;
    lists::berfelli_2 w(std::move(*m), p);
    w.setWindowModality(Qt::NonModal);  // so that the next modal window is the return's own
    shell::testing::show_active(w);
    bool negyedev = false;
    shell::testing::on_modal([&](QWidget* uzenet) {
        shell::testing::on_modal([&](QWidget* d) {
            negyedev = dynamic_cast<negyedevbeker*>(d) != nullptr;
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::keyClick(uzenet, Qt::Key_Return);
    });
    QWidget* fokusz = QApplication::focusWidget();
    QTest::keyClick(fokusz ? fokusz : static_cast<QWidget*>(&w), Qt::Key_I, Qt::AltModifier);
    vexo::shell::testing::wait_until([&] { return negyedev; });
}

TEST_F(Ablak, TheSzakkepzesButtonOf2012AsksTheMonth) {
    g.set_year(2012);
    shell::globals() = g;
    std::filesystem::copy_file("berfelbi20.dbf", "berfelbi12.dbf", std::filesystem::copy_options::overwrite_existing);
    auto m = Berfelli::nyit(g, p, Berfelli::Fajta::Havi);
    ASSERT_TRUE(m.ok()) << m.error().message;
    lists::berfelli_2 w(std::move(*m), p);
    EXPECT_EQ(w.kiva()->text(), QStringLiteral("&1212 exp."));
    ASSERT_TRUE(w.kiva()->isEnabled());
    bool honap = false;
    shell::testing::on_modal([&](QWidget* d) {
        honap = d->windowTitle() == QStringLiteral("Hónap megadása");
        QTest::keyClick(d, Qt::Key_Escape);
    });
    w.kiva()->click();
    EXPECT_TRUE(honap);
    EXPECT_EQ(shell::globals().honapatad, 0);
    EXPECT_TRUE(warnings.shown().empty()) << warnings.shown().front().text;
}

}  // namespace
}  // namespace vexo::payroll::returns
