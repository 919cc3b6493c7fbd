// The windows of the listing, the receipt-book posting, the column code swap and the print
// options on the offscreen platform: each opened, driven by its main keys and closed.
#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

#include "cashbook/kereso_view.h"
#include "cashbook/nyugtale_view.h"
#include "cashbook/pekonyv_view.h"
#include "cashbook/register.h"
#include "cashbook/rszcsere_view.h"
#include "cashbook/szukito_view.h"
#include "cashbook/vexokeper_view.h"
#include "platform/report/print.h"
#include "shell/datumbev.h"
#include "shell/sajcombobox.h"
#include "shell/sajtextbox.h"
#include "ablakfixture.h"
#include "shell/tests/widgettest.h"
#include "urlapfixture.h"

using namespace vexo;
using namespace vexo::cashbook;
using namespace vexo::cashbook::testing;
using namespace vexo::shell::testing;

namespace {

class ListaAblakok : public UrlapTeszt {
protected:
    void SetUp() override {
        UrlapTeszt::SetUp();
        app();
    }
    void harom() {
        tetel(nap(2014, 1, 5), true, "P", {sor("1100", 1, 1000, 270)},
              {{"sorszam", Value(Decimal(1))}, {"szoveg", Value("Árbevétel")}, {"go1", Value(Decimal(1000))},
               {"gafabe", Value(Decimal(270))}, {"bevetelek", Value(Decimal(1000))}});
        tetel(nap(2014, 1, 9), false, "P", {sor("5100", 3, 400, 108)},
              {{"sorszam", Value(Decimal(2))}, {"szoveg", Value("irodaszer")}, {"go1", Value(Decimal(1000))},
               {"go3", Value(Decimal(400))}, {"gafabe", Value(Decimal(270))}, {"gafavi", Value(Decimal(108))}});
        tetel(nap(2014, 2, 1), false, "B", {sor("5400", 5, 50, 0, 4)}, {{"sorszam", Value(Decimal(3))}, {"szoveg", Value("bérlet")}});
    }
    shell::testing::CaughtWarnings warnings;
};

TEST_F(ListaAblakok, VexokeperTheToolbarsKeysPanelsAndButtons) {
    harom();
    int uj = 0;
    VexokeperUrlapok u;
    u.konyvbe2 = [&] {
        ++uj;
        tetel(nap(2014, 2, 2), true, "P", {sor("1100", 1, 5, 0, 4)}, {{"sorszam", Value(Decimal(4))}});
    };
    auto model = must(Vexokeper::open(g, p, u, dir));
    vexokeper w(*model);
    show_active(w);
    EXPECT_EQ(w.windowTitle(), "Pénztárkönyv");
    EXPECT_EQ(w.racs()->model()->rowCount(), 3);
    EXPECT_EQ(w.racs()->model()->columnCount(), 17);
    EXPECT_EQ(w.racs()->model()->headerData(16, Qt::Horizontal).toString(), "Összes kiad.");
    EXPECT_EQ(w.racs()->model()->data(w.racs()->model()->index(0, 4)).toString(), "1 000");
    EXPECT_EQ(w.racs()->model()->data(w.racs()->model()->index(1, 1)).toString(), "2014.01.09");
    EXPECT_EQ(w.racs()->currentIndex().row(), 0);
    EXPECT_TRUE(w.modositas_gomb()->isEnabled());
    EXPECT_TRUE(w.modositas_gomb()->isDefault());

    // F7: the sums of the current entry; Ctrl+End moves and the sums follow.
    QTest::keyClick(w.racs(), Qt::Key_F7);
    EXPECT_TRUE(w.statusz_panel()->isVisible());
    EXPECT_TRUE(w.c_sum()->isChecked());
    QTest::keyClick(w.racs(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(w.racs()->currentIndex().row(), 2);
    QTest::keyClick(w.racs(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(w.racs(), Qt::Key_Down);
    EXPECT_EQ(model->aktualis(), 1);
    EXPECT_EQ(w.statusz_panel()->ertek("Eredmény:").remove(' '), "600");
    EXPECT_EQ(w.statusz_panel()->ertek("Rovatszámok:"), "5100");

    // F5 then F6: the search panel closes the filter panel; the sum panel stays.
    QTest::keyClick(w.racs(), Qt::Key_F5);
    EXPECT_TRUE(w.szukito_panel()->isVisible());
    QTest::keyClick(w.szukito_panel()->sorszam_tol(), Qt::Key_F6);
    EXPECT_FALSE(w.szukito_panel()->isVisible());
    EXPECT_FALSE(w.c_szukito()->isChecked());
    EXPECT_TRUE(w.kereso_panel()->isVisible());
    EXPECT_TRUE(w.c_kereso()->isChecked());
    EXPECT_TRUE(w.statusz_panel()->isVisible());
    beir(w.kereso_panel()->ertek(), "rlet");
    w.kereso_panel()->kovetkezo()->click();
    EXPECT_EQ(model->aktualis(), 2);
    EXPECT_EQ(w.racs()->currentIndex().column(), 3) << "the memo's column";
    // Esc in the panel is its close button.
    QTest::keyClick(w.kereso_panel()->ertek(), Qt::Key_Escape);
    EXPECT_FALSE(w.kereso_panel()->isVisible());
    EXPECT_FALSE(w.c_kereso()->isChecked());
    EXPECT_TRUE(w.isVisible());

    // The filter panel narrows the view and hides itself; an empty view disables the buttons.
    w.kapcsol(w.c_szukito(), true);
    beir(w.szukito_panel()->megjegyzes(), "nincs ilyen");
    w.szukito_panel()->szukit()->click();
    EXPECT_FALSE(w.szukito_panel()->isVisible());
    EXPECT_EQ(w.racs()->model()->rowCount(), 0);
    EXPECT_FALSE(w.modositas_gomb()->isEnabled());
    EXPECT_FALSE(w.torles_gomb()->isEnabled());
    EXPECT_FALSE(w.c_kereso()->isEnabled());
    EXPECT_FALSE(w.c_print()->isEnabled());
    EXPECT_FALSE(w.c_excelbe()->isEnabled());
    // "Új tétel" removes the filter: the book with the new entry, the last one current.
    w.uj_gomb()->click();
    EXPECT_EQ(uj, 1);
    EXPECT_EQ(w.racs()->model()->rowCount(), 4);
    EXPECT_EQ(w.racs()->currentIndex().row(), 3);
    EXPECT_TRUE(w.modositas_gomb()->isEnabled());

    // F8: the print panel; the closing option follows the filter.
    QTest::keyClick(w.racs(), Qt::Key_F8);
    EXPECT_TRUE(w.nyomtato_panel()->isVisible());
    EXPECT_TRUE(w.nyomtato_panel()->opcio(2)->isEnabled());
    QTest::keyClick(w.nyomtato_panel()->megjegyzes(), Qt::Key_Escape);
    EXPECT_FALSE(w.nyomtato_panel()->isVisible());

    // Enter is "Módosítás": it asks first; No leaves everything.
    p.answers = {false};
    QTest::keyClick(w.racs(), Qt::Key_Return);
    ASSERT_FALSE(p.shown.empty());
    EXPECT_EQ(p.shown.back().title, "Módosítás");
    EXPECT_FALSE(g.modositott);
    // A right click in a memo cell offers the jumps and the search.
    QRect cell = w.racs()->visualRect(w.racs()->model()->index(0, 3));
    auto jobb = [&](QPoint hol) {
        QContextMenuEvent e(QContextMenuEvent::Mouse, hol, w.racs()->viewport()->mapToGlobal(hol));
        QApplication::sendEvent(w.racs()->viewport(), &e);
        QApplication::processEvents();
    };
    jobb(w.racs()->visualRect(w.racs()->model()->index(0, 4)).center());
    EXPECT_FALSE(w.vexomenu()->isVisible()) << "only in the memo column";
    jobb(cell.center());
    EXPECT_TRUE(w.vexomenu()->isVisible());
    w.vexomenu()->hide();
    // "Törlés" without the warning: at once.
    g.bx[0] = false;
    w.torles_gomb()->click();
    EXPECT_EQ(w.racs()->model()->rowCount(), 3);
    EXPECT_TRUE(g.modositott);
    QTest::keyClick(w.racs(), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.statusz_panel()->isVisible());
}

// A book of 12,000 entries printed one row a page is 12,024 pages: "Nyomtatás" with the range
// the panel opens with prints every one of them, the December totals and the year's closing
// on the last; the year's revenue of 12 billion prints as a number, not as asterisks. Without a
// printer the program's handler sends the print to a PDF file, as a user without one chooses.
TEST_F(ListaAblakok, VexokeperPrintsABookOfMoreThan9999PagesWhole) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer";
    conf({{"sorpero1", Value(Decimal(1))}});
    {
        auto c = must(table::Cursor::open(g.hova));
        for (int i = 0; i < 12000; ++i) {
            const Date d = nap(2014, 1 + i / 1000, 1 + i % 28);
            must(c.append({{"datum", Value(d)}, {"afaesed", Value(d)}, {"bevet", Value(true)}, {"penzkod", Value("P")},
                           {"szoveg", Value("Tétel " + std::to_string(i + 1))}, {"rovat1", Value("1100")},
                           {"oszlop1", Value(Decimal(1))}, {"afakod1", Value(Decimal(4))},
                           {"netto1", Value(Decimal(1'000'000))}, {"nettossz", Value(Decimal(1'000'000))},
                           {"bruttossz", Value(Decimal(1'000'000))}}));
        }
    }
    g.ny = {true, true, true, true};
    const std::string pdf = (fs::path(dir) / "penztarkonyv.pdf").string();
    int asked = 0;
    report::set_no_printer([&](const std::string&, std::string_view, const report::PrintJob& job) -> Result<report::PrintJob> {
        ++asked;
        report::PrintJob j = job;
        j.destination = report::Destination::Pdf;
        j.pdf_path = pdf;
        return j;
    });
    auto model = must(Vexokeper::open(g, p, {}, dir));
    {
        vexokeper w(*model);
        show_active(w);
        QTest::keyClick(w.racs(), Qt::Key_F8);
        ASSERT_TRUE(w.nyomtato_panel()->isVisible());
        w.nyomtato_panel()->nyomtatas()->click();
        w.close();
    }
    report::set_no_printer({});
    ASSERT_EQ(asked, 1);
    // The pages counted and the last two read back (pdfinfo, pdftotext).
    auto run = [](const QString& program, const QStringList& args) {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(60000);
        return p.readAllStandardOutput().toStdString();
    };
    const std::string info = run("pdfinfo", {QString::fromStdString(pdf)});
    const size_t at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(at + 6)), 12024);
    const std::string last = run("pdftotext", {"-layout", "-f", "12023", "-l", "12024", QString::fromStdString(pdf), "-"});
    for (const char* s : {"december hó összesen", "12024/12024. oldal", "december-ig összesen", "2014. ÉV ÖSSZESEN",
                          "12 000 000 000"})
        EXPECT_NE(last.find(s), std::string::npos) << s << "\n" << last;
    EXPECT_EQ(last.find("****"), std::string::npos) << "no amount too wide for its box\n" << last;
}

// The print panel's range: as it opens (1 - 9999) it asks for no range, so the book prints to its
// last page; pages typed are the range; a fifth digit is refused, never dropped.
TEST_F(ListaAblakok, VexokeperThePanelsRangeAsOpenedAndAsTyped) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer";
    harom();
    std::vector<std::pair<int, int>> ranges;
    report::set_no_printer([&](const std::string&, std::string_view, const report::PrintJob& job) -> Result<report::PrintJob> {
        ranges.emplace_back(job.first_page, job.last_page);
        return Error(ErrorKind::Cancelled, "A nyomtatás elmaradt.");
    });
    auto model = must(Vexokeper::open(g, p, {}, dir));
    vexokeper w(*model);
    show_active(w);
    QTest::keyClick(w.racs(), Qt::Key_F8);
    nyomtato* panel = w.nyomtato_panel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->tol()->text().trimmed(), "1");
    EXPECT_EQ(panel->ig()->text().trimmed(), "9999");
    panel->nyomtatas()->click();
    beir(panel->tol(), "2");
    panel->nyomtatas()->click();  // from page 2 to the last
    beir(panel->ig(), "3");
    panel->nyomtatas()->click();
    // A fifth digit is not dropped into another page number: the box refuses 12345 with a message
    // as it is left, the user stays in it, and nothing prints until a page it takes is typed.
    warnings.prompter.shown.clear();
    beir(panel->ig(), "12345");
    ASSERT_EQ(warnings.shown().size(), 1u);
    EXPECT_NE(warnings.shown()[0].text.find("legfeljebb 4 jegyű"), std::string::npos) << warnings.shown()[0].text;
    EXPECT_EQ(panel->ig()->text().trimmed(), "12345");
    panel->nyomtatas()->click();
    EXPECT_EQ(ranges.size(), 3u) << "the refused range printed nothing";
    beir(panel->ig(), "1234");
    panel->nyomtatas()->click();
    report::set_no_printer({});
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{
                          {1, report::PrintJob::kToTheEnd}, {2, report::PrintJob::kToTheEnd}, {2, 3}, {2, 1234}}));
    w.close();
}

TEST_F(ListaAblakok, NyugtaleBooksADayFromTheKeyboard) {
    auto m = must(Nyugtale::open(g, p));
    nyugtale w(*m);
    show_active(w);
    EXPECT_FALSE(w.mentes()->isEnabled());
    beir(w.rovat(), "1100");
    beir(w.szoveg(), "Bolt");
    w.konyveles()->click();
    QApplication::processEvents();
    EXPECT_FALSE(w.rovat()->isEnabled());
    EXPECT_TRUE(w.mentes()->isEnabled());
    beir(w.datum()->datum(), "2014.05.02");
    beir(w.elso(), "101");
    EXPECT_EQ(w.utolso()->text().trimmed(), "101");
    beir(w.darab(), "25");
    EXPECT_EQ(w.utolso()->text().trimmed(), "125");
    // The day's hot keys: D the date, B the receipt range, a the count, r the gross.
    struct Gomb {
        Qt::Key key;
        QWidget* hova;
    } gombok[] = {{Qt::Key_D, w.datum()->datum()}, {Qt::Key_B, w.elso()}, {Qt::Key_A, w.darab()}, {Qt::Key_R, w.brutto()}};
    for (const Gomb& k : gombok) {
        QTest::keyClick(QApplication::focusWidget(), k.key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), k.hova) << char(k.key);
    }
    beir(w.brutto(), "1270");
    w.mentes()->click();
    QApplication::processEvents();
    for (auto& s : p.shown) ADD_FAILURE() << s.title << ": " << s.text;
    ASSERT_EQ(w.lista()->count(), 1);
    EXPECT_TRUE(w.lista()->item(0)->text().contains("101-125"));
    EXPECT_EQ(w.elso()->text().trimmed(), "126");
    EXPECT_EQ(w.datum()->value(), nap(2014, 5, 3));
    EXPECT_EQ(darab(g.hova), 1u);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    m.reset();
    EXPECT_EQ(darab(g.hova), 1u);
}

TEST_F(ListaAblakok, RszcsereSwapsAndReSortsWhenItCloses) {
    tetel(nap(2014, 1, 5), false, "P", {sor("5100", 3, 100, 0, 4)});
    int rendezve = 0;
    auto m = must(Rszcsere::open(g, p));
    rszcsere w(*m, [&] { ++rendezve; });
    show_active(w);
    beir(w.regi(), "5100");
    EXPECT_EQ(w.regi_nev()->text(), "Anyag- és árubeszerzés");
    beir(w.uj(), "5300");
    p.answers = {true};
    w.csere()->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(rendezve, 1);
    EXPECT_EQ(mezo(g.hova, 1, "rovat1").text(), "5300");

    auto m2 = must(Rszcsere::open(g, p));
    rszcsere w2(*m2, [&] { ++rendezve; });
    show_active(w2);
    QTest::keyClick(&w2, Qt::Key_Escape);
    EXPECT_FALSE(w2.isVisible());
    EXPECT_EQ(rendezve, 2) << "\"Mégsem\" re-sorts too";
}

TEST_F(ListaAblakok, TheMenusBarsOpenTheirFormsByName) {
    harom();
    shell::Globals mentett = shell::globals();
    shell::globals() = g;
    shell::FormRegistry r;
    register_cashbook_forms(r);
    std::vector<std::string> latott;
    for (const char* nev : {"vexokeper", "nyugtale", "rszcsere", "mitnyom"}) {
        on_modal([&latott](QWidget* w) {
            latott.push_back(shell::ss(w->windowTitle()));
            QTest::keyClick(w, Qt::Key_Escape);
        });
        EXPECT_TRUE(r.open(nev)) << nev;
    }
    EXPECT_EQ(latott, (std::vector<std::string>{"Pénztárkönyv", "Nyugtatömb könyvelése", "Rovatszám csere", "Nyomtatás"}));
    EXPECT_EQ(shell::globals().hazon, 1);
    shell::globals() = mentett;
    for (auto& s : warnings.shown()) ADD_FAILURE() << s.title << ": " << s.text;
}

TEST_F(ListaAblakok, MitnyomOffersTheClosingOnlyWhenItMay) {
    g.ny = {true, true, true, true};
    g.lehetzarni = false;
    mitnyom d(g);
    show_active(d);
    EXPECT_FALSE(d.opcio(2)->isEnabled());
    EXPECT_FALSE(d.opcio(2)->isChecked());
    EXPECT_FALSE(g.ny[2]);
    QTest::mouseClick(d.opcio(0), Qt::LeftButton);
    EXPECT_FALSE(g.ny[0]);
    QTest::keyClick(d.tovabb(), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
}

}  // namespace
