// The annual data sheet from the print list with the program's own forms, by keyboard as a user
// would: "Éves adatlap" opens the sheet of the books' year on the summary of months 1 to 12, the
// source choice is changed by keyboard, Esc closes it and the list's summary holds every month
// again; in books of 2015 the row says that the sheet is not in this version.
#include <QComboBox>
#include <QListWidget>
#include <QTest>

#include "payroll/printlist/bernyomt_view.h"
#include "shell/formregistry.h"
#include "shell/tests/widgettest.h"
#include "taxforms/adatlapok.h"
#include "taxforms/igazolas_view.h"
#include "taxforms/register.h"
#include "taxforms/tests/konyvek.h"

using namespace vexo;
using namespace vexo::taxforms::test;
using namespace vexo::shell::testing;

namespace {

// The print list of the employee, with the list's row "Éves adatlap" chosen by keyboard; `lap`
// gets the sheet's window when one opens.
void eves_adatlap(Konyvek& k, const std::string& kev, const std::function<void(QWidget*)>& lap) {
    const uint32_t recno = k.alkalm->recno();
    const fs::path elozo = fs::current_path();
    fs::current_path(k.m.dir);
    shell::Globals& g = shell::globals();
    const shell::Globals mentett = g;
    g.set_year(years::evszam(kev));
    g.aktazon = "TESZ";
    g.set_company_year("TESZ", years::evszam(kev));
    g.bernyomtsorsz = 1;
    g.bx[1] = g.bx[2] = false;
    taxforms::register_taxforms_forms(shell::forms());
    payroll::printlist::register_bernyomt(shell::forms());
    on_modal([&](QWidget* d) {
        auto* lista = dynamic_cast<payroll::printlist::bernyomt*>(d);
        ASSERT_NE(lista, nullptr);
        while (lista->lista()->currentItem()->text() != QStringLiteral("Éves adatlap") &&
               lista->lista()->currentRow() + 1 < lista->lista()->count())
            QTest::keyClick(lista->lista(), Qt::Key_Down);
        ASSERT_EQ(lista->lista()->currentItem()->text(), QStringLiteral("Éves adatlap"));
        if (lap) on_modal(lap);
        QTest::keyClick(lista->lista(), Qt::Key_Return);
        QTest::keyClick(lista, Qt::Key_Escape);
    });
    (void)shell::forms().open("bernyomt", {Value(Decimal(int64_t(recno)))});
    g = mentett;
    fs::current_path(elozo);
}

TEST(AnnualDataSheetInTheProgram, OpensOnTheOwnMonthsChoosesBySourceAndClosesByKeyboard) {
    app();
    Konyvek k("2014");
    k.ship("bernyomt");
    k.ship("berstat");
    k.dolgozo({{"sorsz", N(1)}, {"nev", Value("Kiss Anna")}, {"alkmin", Value("20")}});
    k.honap({{"sorsz", N(1)}, {"ho", N(0)}, {"szja", N(7000)}, {"bruttober", N(50000)}});
    for (int ho = 1; ho <= 3; ++ho) k.honap({{"sorsz", N(1)}, {"ho", N(ho)}, {"szja", N(16000)}, {"bruttober", N(100000)}});
    k.rekord("2014", "ADATLAP.DBF", {{"sorszam", N(1)}, {"f21b", N(7000)}});
    CaughtWarnings w;
    std::string title, osszes, sajat, jel;
    eves_adatlap(k, "2014", [&](QWidget* c) {
        auto* lap = dynamic_cast<taxforms::IgazolasAblak*>(c);
        ASSERT_NE(lap, nullptr);
        title = c->windowTitle().toStdString();
        osszes = lap->model().kezi().mezo("f21b").debug_string();
        jel = lap->model().kezi().mezo("fkmszj").debug_string();
        ASSERT_TRUE(lap->forras());
        lap->forras()->setFocus();
        QTest::keyClick(lap->forras(), Qt::Key_Down);
        QTest::keyClick(lap->forras(), Qt::Key_Down);
        sajat = lap->model().kezi().mezo("f21b").debug_string();
        QTest::keyClick(c, Qt::Key_Escape);
    });
    EXPECT_EQ(title, "Adatlap 2014");
    EXPECT_EQ(osszes, "55000") << "the own months 1-3 and the brought-in sheet, month 0 left out";
    EXPECT_EQ(sajat, "48000");
    EXPECT_EQ(jel, "X");
    for (const auto& s : w.shown()) EXPECT_EQ(s.ikon, shell::Ikon::Kerdes) << s.text;
}

TEST(AnnualDataSheetInTheProgram, TheBooksOf2015HaveNoSheetInThisVersion) {
    app();
    Konyvek k("2015");
    k.ship("bernyomt");
    k.ship("berstat");
    k.dolgozo({{"sorsz", N(1)}, {"nev", Value("Kiss Anna")}});
    CaughtWarnings w;
    eves_adatlap(k, "2015", {});
    bool told = false;
    for (const auto& s : w.shown()) told = told || s.text == shell::kNotAvailable;
    EXPECT_TRUE(told);
}

}  // namespace
