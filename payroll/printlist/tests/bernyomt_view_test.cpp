// The print list's window offscreen, opened by name as the payroll entry screen opens it: the
// rows, the employee's name, the button by the status, a row run by keyboard and by a double
// click, Esc closing it and its summary erased.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "lista.h"
#include "payroll/printlist/bernyomt_view.h"
#include "shell/formregistry.h"
#include "shell/tests/widgettest.h"

using namespace vexo;
using namespace vexo::payroll::printlist;
using namespace vexo::payroll::printlist::test;
using namespace vexo::shell::testing;

namespace {

TEST(BernyomtWindow, OpensByNameRunsARowAndCloses) {
    app();
    Konyv k("2014");
    k.parancsok("Igazolás a munkaviszony megszűnésekor | 1 | munkaltig\nExport | 2 | k1858\nTiltott | 0 | munkaltig\n");
    k.dolgozo(1, "Zöld Zoltán");
    const uint32_t anna = k.dolgozo(2, "Kiss Anna");
    const fs::path elozo = fs::current_path();
    fs::current_path(k.m.dir);
    shell::Globals& g = shell::globals();
    const shell::Globals mentett = g;
    g.set_year(k.g.ev);
    g.aktazon = "TESZ";
    g.set_company_year("TESZ", k.g.ev);
    g.bernyomtsorsz = 1;
    // The certificate, as its library registers it: it sees the list's workspace.
    std::vector<std::string> latott;
    shell::forms().add_in_workspace("2005mnig", [&](shell::Workspace* ws, const std::vector<Value>&) {
        table::Cursor* a = ws ? ws->cursor("alkalm") : nullptr;
        latott.push_back(a ? shell::text::trim(payroll::text_of(a->record(), "nev")) : "-");
        return Value();
    });
    register_bernyomt(shell::forms());
    CaughtWarnings w;

    std::string ber1;
    on_modal([&](QWidget* d) {
        auto* ablak = dynamic_cast<bernyomt*>(d);
        ASSERT_NE(ablak, nullptr);
        EXPECT_EQ(ablak->windowTitle(), QStringLiteral("Nyomtatványok"));
        EXPECT_EQ(ablak->nev()->text(), QStringLiteral("Kiss Anna"));
        EXPECT_FALSE(ablak->nev()->isEnabled());
        EXPECT_EQ(ablak->lista()->count(), 3);
        EXPECT_EQ(ablak->lista()->currentRow(), 0);
        ber1 = ablak->model().ber1_fajl();
        // Enter runs the current row's command.
        QTest::keyClick(ablak->lista(), Qt::Key_Return);
        EXPECT_EQ(latott, std::vector<std::string>{"Kiss Anna"});
        // Down to the export row, then the disabled one.
        QTest::keyClick(ablak->lista(), Qt::Key_Down);
        EXPECT_EQ(ablak->gomb()->text(), QStringLiteral("&Export ABEV-be"));
        EXPECT_EQ(g.bernyomtsorsz, 2);
        QTest::keyClick(ablak->lista(), Qt::Key_Down);
        EXPECT_FALSE(ablak->gomb()->isEnabled());
        QTest::keyClick(ablak->lista(), Qt::Key_Return);
        EXPECT_EQ(latott.size(), 1u) << "a disabled button runs nothing";
        // A double click runs it whatever its status.
        QListWidgetItem* it = ablak->lista()->item(2);
        QTest::mouseClick(ablak->lista()->viewport(), Qt::LeftButton, {}, ablak->lista()->visualItemRect(it).center());
        QTest::mouseDClick(ablak->lista()->viewport(), Qt::LeftButton, {},
                           ablak->lista()->visualItemRect(it).center());
        EXPECT_EQ(latott.size(), 2u);
        QTest::keyClick(ablak, Qt::Key_Escape);
    });
    auto r = shell::forms().open("bernyomt", {Value(Decimal(int64_t(anna)))});
    EXPECT_TRUE(r.has_value());
    EXPECT_TRUE(w.shown().empty()) << (w.shown().empty() ? "" : w.shown()[0].text);
    EXPECT_FALSE(ber1.empty());
    EXPECT_FALSE(fs::exists(k.m.dir / ber1)) << "the summary is erased when the list closes";
    EXPECT_EQ(g.bernyomtsorsz, 3) << "the list reopens on the last chosen row";

    // A list that cannot open says why and shows no window.
    fs::remove(k.m.dir / g.ktar / "berjov.dbf");
    (void)shell::forms().open("bernyomt", {Value(Decimal(int64_t(anna)))});
    ASSERT_EQ(w.shown().size(), 1u);
    EXPECT_NE(w.shown()[0].text.find("berjov.dbf"), std::string::npos);
    g = mentett;
    fs::current_path(elozo);
}

}  // namespace
