// The certificates and data sheets on screen: each of the twenty-four opens in the print list's
// workspace (maximised, its fields bound and filled), "Feltölt" refills it, "Nyomtatás" prints its
// layout (to a PDF here), and "Kilépés" closes it and erases its form record. Then the forms' own
// behaviour on screen: the registration sheet's start/end choice and picker, the debt box of the
// termination certificate, the hidden column of 2010tbig for 2011.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "konyvek.h"
#include "payrollcore/codes/berkodkiv.h"
#include "shell/formregistry.h"
#include "shell/kodkiv_view.h"
#include "shell/sajcheckbox.h"
#include "shell/sajtextbox.h"
#include "shell/tests/widgettest.h"
#include "taxforms/igazolas_view.h"
#include "taxforms/register.h"
#include "taxforms/urlapok.h"

using namespace vexo;
using namespace vexo::taxforms;
using namespace vexo::taxforms::test;
using namespace vexo::shell::testing;

namespace {

// The employee every form is opened on.
void employee(Konyvek& k) {
    k.dolgozo({{"sorsz", N(1)}, {"nev", Value("Kiss Anna")}, {"tajszam", Value("123456789")}, {"jogvssz", Value("001")},
               {"alkmin", Value("20")}, {"belepdat", Value(Y(2012, 3, 1))}, {"kilepdat", Value(Y(2014, 5, 15))},
               {"mnykod", Value("0101")}, {"onkmnykod", Value("0202")}, {"levo1", N(500)}, {"hetiora", N(40)}});
    for (int ho = 1; ho <= 4; ++ho)
        k.honap({{"sorsz", N(1)}, {"ho", N(ho)}, {"kifiz", N(100000 + ho)}, {"aemepjar", N(200000)},
                 {"jelenlet", Value(std::string(31, 'X'))}});
}

std::string text_of(IgazolasAblak& w, const char* name) {
    auto* t = qobject_cast<QLineEdit*>(w.control(name));
    return t ? t->text().toStdString() : "NINCS";
}

}  // namespace

TEST(CertificateWindow, EveryFormOpensFillsPrintsAndCloses) {
    app();
    CaughtWarnings warnings;
    Konyvek k("2014");
    employee(k);
    for (const std::string& nev : urlap_nevek()) {
        SCOPED_TRACE(nev);
        auto model = Igazolas::nyit(*urlap(nev), *k.ws, k.g, k.m.dir, warnings.prompter);
        ASSERT_TRUE(model.ok()) << model.error().message;
        std::string record = k.g.tempf[1];
        EXPECT_FALSE(record.empty()) << "tempf2 names the form record";
        {
            IgazolasAblak w(std::move(*model));
            show_active(w);
            EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
            EXPECT_EQ(w.windowTitle().toStdString(), w.model().felirat());
            EXPECT_TRUE(w.nyomtatas()->isDefault());
            EXPECT_TRUE(w.kotes().nincs_vezerlo.empty()) << "every row has its control";
            EXPECT_TRUE(w.kotes().kotetlen.empty()) << "every control has its row";
            QTest::mouseClick(w.feltolt_gomb(), Qt::LeftButton);
            std::string pdf = (k.m.dir / (nev + ".pdf")).string();
            w.set_pdf(pdf);
            QTest::mouseClick(w.nyomtatas(), Qt::LeftButton);
            EXPECT_GT(fs::exists(pdf) ? fs::file_size(pdf) : 0, 1000u) << "the layout printed";
            QTest::keyClick(&w, Qt::Key_Escape);
            EXPECT_FALSE(w.isVisible());
        }
        EXPECT_FALSE(fs::exists(k.m.dir / record)) << "the form record is erased";
        EXPECT_TRUE(k.g.tempf[1].empty());
    }
    for (const auto& s : warnings.shown()) ADD_FAILURE() << s.title << ": " << s.text;
}

TEST(CertificateWindow, TheRegistryOpensEachFormByNameInTheCallersWorkspaceOnly) {
    app();
    CaughtWarnings warnings;
    shell::FormRegistry r;
    register_taxforms_forms(r);
    for (const std::string& nev : urlap_nevek()) EXPECT_TRUE(r.has(nev)) << nev;
    EXPECT_EQ(urlap_nevek().size(), 24u);
    ASSERT_TRUE(r.open("2014tbig").has_value());
    ASSERT_EQ(warnings.shown().size(), 1u);
    EXPECT_EQ(warnings.shown()[0].text, kNincsHivo) << "nothing opens without the print list's tables";
}

TEST(CertificateWindow, AButtonWithTheFocusScrollsBackToTheTopAndOnlyKilepesCloses) {
    app();
    CaughtWarnings warnings;
    Konyvek k("2014");
    employee(k);
    auto model = Igazolas::nyit(*urlap("2005alap"), *k.ws, k.g, k.m.dir, warnings.prompter);
    ASSERT_TRUE(model.ok());
    IgazolasAblak w(std::move(*model));
    w.resize(800, 400);
    show_active(w);
    w.gorgeto()->verticalScrollBar()->setValue(w.gorgeto()->verticalScrollBar()->maximum());
    w.feltolt_gomb()->setFocus();
    EXPECT_EQ(w.gorgeto()->verticalScrollBar()->value(), 0);
    w.close();  // the close box does nothing on a certificate
    EXPECT_TRUE(w.isVisible());
    QTest::mouseClick(w.kilepes(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

TEST(CertificateWindow, RegistrationSheetEndEmptiesTheStarredFieldsAndThePickerKeepsOnClose) {
    app();
    CaughtWarnings warnings;
    Konyvek k("2014");
    employee(k);
    k.m.tabla("@table emmaszk.dbf\n@fields kod C(6) | szakkep C(100)\n1 | Ács\n2 | Bádogos\n");
    auto model = Igazolas::nyit(*urlap("2005emma"), *k.ws, k.g, k.m.dir, warnings.prompter);
    ASSERT_TRUE(model.ok());
    IgazolasAblak w(std::move(*model));
    show_active(w);
    EXPECT_EQ(text_of(w, "nev"), "Kiss Anna");
    EXPECT_EQ(text_of(w, "midohossz"), "teljes munkaidő");

    // The education code typed: its name beside it when the box is left.
    auto* isk = qobject_cast<QLineEdit*>(w.control("iskvegz"));
    isk->setFocus();
    QTest::keyClicks(isk, "7");
    QTest::keyClick(isk, Qt::Key_Tab);
    QTest::qWait(20);
    EXPECT_EQ(text_of(w, "isknev"), "középiskolát meghaladó szakképzettség");
    auto* hetiora = qobject_cast<QLineEdit*>(w.control("hetiora"));
    hetiora->setFocus();
    hetiora->selectAll();
    QTest::keyClicks(hetiora, "35");
    QTest::keyClick(hetiora, Qt::Key_Tab);
    QTest::qWait(20);
    EXPECT_EQ(text_of(w, "midohossz"), "részmunkaidő");

    // The picker closed by its close box keeps the qualification. The form opens it by name: the
    // program registers it with the payroll code forms (above the tax forms); here the picker of
    // the same description stands in.
    if (!shell::forms().has("emmaszkkiv"))
        shell::forms().add("emmaszkkiv", [](const std::vector<Value>& args) {
            shell::KodkivLeiras l = payroll::berkodkiv("emmaszkkiv", shell::globals().ev);
            if (!args.empty() && args[0].type() == ValueType::Logical) l.bezaras_valaszt = args[0].logical();
            return shell::kodkiv::run(l, QApplication::activeWindow());
        });
    auto* szak = qobject_cast<QLineEdit*>(w.control("szakkepz"));
    szak->setFocus();
    QTest::keyClicks(szak, "Asztalos");
    QTest::keyClick(szak, Qt::Key_Tab);
    fs::path cwd = fs::current_path();
    fs::current_path(k.m.dir);  // the picker opens its table from the data folder
    on_modal([](QWidget* picker) { picker->close(); });
    QTest::mouseClick(qobject_cast<QPushButton*>(w.control("szakkepzgomb")), Qt::LeftButton);
    EXPECT_EQ(text_of(w, "szakkepz"), "Asztalos");
    on_modal([](QWidget* picker) {
        auto* list = picker->findChild<QTableView*>();
        ASSERT_NE(list, nullptr);
        list->selectRow(1);
        for (auto* b : picker->findChildren<QPushButton*>())
            if (b->text().contains(QStringLiteral("Kiválaszt"))) b->click();
    });
    QTest::mouseClick(qobject_cast<QPushButton*>(w.control("szakkepzgomb")), Qt::LeftButton);
    fs::current_path(cwd);
    EXPECT_EQ(text_of(w, "szakkepz"), "Bádogos");

    // "Munkaviszony vége": the starred fields empty, the others kept; "kezdete" fills all again.
    qobject_cast<QRadioButton*>(w.control("opcio2"))->click();
    EXPECT_EQ(text_of(w, "nev"), "");
    EXPECT_EQ(text_of(w, "szakkepz"), "");
    EXPECT_EQ(text_of(w, "isknev"), "");
    EXPECT_EQ(text_of(w, "taj"), "123456789");
    EXPECT_EQ(text_of(w, "adoszam"), "12345678-2-41");
    QTest::mouseClick(w.feltolt_gomb(), Qt::LeftButton);
    EXPECT_EQ(text_of(w, "nev"), "Kiss Anna") << "Feltölt refills the starred fields too";
    EXPECT_TRUE(qobject_cast<QRadioButton*>(w.control("opcio2"))->isChecked());
    qobject_cast<QRadioButton*>(w.control("opcio2"))->click();
    qobject_cast<QRadioButton*>(w.control("opcio1"))->click();
    EXPECT_EQ(text_of(w, "nev"), "Kiss Anna");
    EXPECT_TRUE(warnings.shown().empty());
}

TEST(CertificateWindow, TheDebtBoxEnablesTheDebtFieldsAndNamesItsState) {
    app();
    CaughtWarnings warnings;
    Konyvek k("2014");
    employee(k);
    auto model = Igazolas::nyit(*urlap("2005mnig"), *k.ws, k.g, k.m.dir, warnings.prompter);
    ASSERT_TRUE(model.ok());
    IgazolasAblak w(std::move(*model));
    show_active(w);
    auto* box = dynamic_cast<shell::sajcheckbox*>(w.control("checktart"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(), "nincs");
    EXPECT_FALSE(w.control("hsz1")->isEnabled());
    EXPECT_FALSE(w.control("hb6")->isEnabled());
    box->click();
    EXPECT_EQ(box->text().toStdString(), "van");
    EXPECT_TRUE(w.control("ho3")->isEnabled());
    auto* hsz = qobject_cast<QLineEdit*>(w.control("hsz1"));
    hsz->setFocus();
    QTest::keyClicks(hsz, "12/2014");
    QTest::keyClick(hsz, Qt::Key_Tab);
    box->click();
    EXPECT_FALSE(w.control("hsz1")->isEnabled());
    EXPECT_EQ(text_of(w, "hsz1"), "12/2014") << "clearing the box does not clear the debts";
}

TEST(CertificateWindow, TheSocialSecurityCertificateOf2011HidesTheTakenOverColumn) {
    app();
    CaughtWarnings warnings;
    for (const char* kev : {"2010", "2011"}) {
        Konyvek k(kev);
        employee(k);
        auto model = Igazolas::nyit(*urlap("2010tbig"), *k.ws, k.g, k.m.dir, warnings.prompter);
        ASSERT_TRUE(model.ok());
        IgazolasAblak w(std::move(*model));
        show_active(w);
        bool later = std::string(kev) == "2011";
        EXPECT_EQ(w.control("f001c")->isVisible(), !later) << kev;
        EXPECT_EQ(w.control("fejlec3")->isVisible(), !later) << kev;
        EXPECT_EQ(qobject_cast<QLabel*>(w.control("sor2"))->text().toStdString(),
                  later ? "2. Munkavállalói nyugdíjjárulék (0%)" : "2. Munkavállalói nyugdíjjárulék (1,5%)");
        EXPECT_EQ(w.model().elrendezes(), later ? "tbigazol11" : "tbigazol10");
        EXPECT_EQ(w.windowTitle().toStdString(),
                  std::string("IGAZOLÁS a ") + kev + ". évi társadalombiztosítási nyilvántartási adatairól");
    }
}
