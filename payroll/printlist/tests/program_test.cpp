// The print list with the program's own forms, driven by keyboard as a user would: the
// social-security certificate of 2014 opens on the list's summary, the payroll card on the
// chosen employee, and the list closes with Esc leaving no work table behind; the exports ask
// through the program's own multi-select and save dialog.
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "payroll/lists/karton_view.h"
#include "payroll/lists/register.h"
#include "payroll/printlist/bernyomt_view.h"
#include "payroll/printlist/exportfuttat.h"
#include "shell/formregistry.h"
#include "shell/sajcontrol.h"
#include "shell/helpers.h"
#include "shell/tests/widgettest.h"
#include "taxforms/igazolas_view.h"
#include "taxforms/m30_view.h"
#include "taxforms/register.h"
#include "taxforms/tests/konyvek.h"

using namespace vexo;
using namespace vexo::taxforms::test;
using namespace vexo::shell::testing;

namespace {

// The program's state on the books of 2014 of the client TESZ, in their data folder, while a
// test runs; put back afterwards.
struct Programban {
    // The folder and the state are saved by the member initialisers, which run before the
    // constructor's body changes either of them.
    const fs::path elozo = fs::current_path();
    shell::Globals& g = shell::globals();
    // A full copy, whereas g is a reference to the live state. The destructor writes it back
    // whole, so fields a test changes on its own, such as bx, are restored too.
    const shell::Globals mentett = g;
    explicit Programban(const fs::path& mappa) {
        fs::current_path(mappa);
        g.set_year(2014);
        g.aktazon = "TESZ";
        g.set_company_year("TESZ", 2014);
        // The tests give their one employee the sorsz 1, so this picks that employee.
        g.bernyomtsorsz = 1;
    }
    ~Programban() {
        g = mentett;
        fs::current_path(elozo);
    }
};

TEST(PrintListInTheProgram, ACertificateAndThePayrollCardByKeyboard) {
    app();
    Konyvek k("2014");
    k.ship("bernyomt");
    k.ship("berstat");
    k.ship("berbea14");
    k.dolgozo({{"sorsz", N(1)}, {"nev", Value("Kiss Anna")}, {"tajszam", Value("123456789")}});
    // The month 0 record matters to the result: f007b must be 500 + 3 * 1000 = 3500, and a sum
    // without month 0 would give 3000.
    k.honap({{"sorsz", N(1)}, {"ho", N(0)}, {"nyugjar3", N(500)}});
    for (int ho = 1; ho <= 3; ++ho) k.honap({{"sorsz", N(1)}, {"ho", N(ho)}, {"nyugjar3", N(1000)}, {"bruttober", N(250000)}});
    const uint32_t recno = k.alkalm->recno();
    // Declared after k, so it is destroyed first: the current folder is moved back before the
    // books go.
    Programban p(k.m.dir);
    shell::Globals& g = p.g;
    g.bx[1] = g.bx[2] = false;
    taxforms::register_taxforms_forms(shell::forms());
    payroll::lists::register_list_forms(shell::forms());
    payroll::printlist::register_bernyomt(shell::forms());
    CaughtWarnings w;  // questions take their default answer: Yes, the chosen employee

    std::string f007b, karton;
    // Each handler is set before the open() or key press that brings up its window. The handlers
    // nest as the windows do, and copy what they see into the strings above, which are compared
    // once the list has closed.
    on_modal([&](QWidget* d) {
        auto* lista = dynamic_cast<payroll::printlist::bernyomt*>(d);
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->lista()->currentItem()->text(),
                  QStringLiteral("Igazolás a társadalombiztosítási nyilvántartási adatokról"));
        on_modal([&](QWidget* c) {
            auto* ig = dynamic_cast<taxforms::IgazolasAblak*>(c);
            ASSERT_NE(ig, nullptr);
            // The value is taken while the certificate's window is open, since the model belongs
            // to it.
            f007b = ig->model().kezi().mezo("f007b").debug_string();
            QTest::keyClick(c, Qt::Key_Escape);
        });
        QTest::keyClick(lista->lista(), Qt::Key_Return);
        // Down to the payroll card.
        while (lista->lista()->currentItem()->text() != QStringLiteral("Bérkarton") &&
               lista->lista()->currentRow() + 1 < lista->lista()->count())
            QTest::keyClick(lista->lista(), Qt::Key_Down);
        // Replaces nothing of the certificate's handler, which has done its work by now; this one
        // waits for the window that the next Return opens.
        on_modal([&](QWidget* c) {
            auto* kart = dynamic_cast<payroll::lists::berkarton12*>(c);
            ASSERT_NE(kart, nullptr);
            karton = c->windowTitle().toStdString();
            QTest::keyClick(c, Qt::Key_Escape);
        });
        QTest::keyClick(lista->lista(), Qt::Key_Return);
        // Closes the list itself, so that open() can return and the checks below can run.
        QTest::keyClick(lista, Qt::Key_Escape);
    });
    (void)shell::forms().open("bernyomt", {Value(Decimal(int64_t(recno)))});
    EXPECT_EQ(f007b, "3500") << "the certificate reads the list's summary of every month";
    EXPECT_EQ(karton, "Bérkarton");
    // The books hold few tables, so messages naming berkart or berbea are accepted beside the
    // questions. Any other warning or error fails the test with its text.
    for (const auto& s : w.shown())
        EXPECT_TRUE(s.ikon == shell::Ikon::Kerdes || s.text.find("berkart") != std::string::npos ||
                    s.text.find("berbea") != std::string::npos)
            << s.text;
    // Work tables are known by the leading underscore of their file name. The check comes after
    // the list has closed, when they should be gone.
    for (const auto& e : fs::directory_iterator(k.m.dir))
        EXPECT_NE(e.path().filename().string().front(), '_') << "work table left: " << e.path();
}

// Moves the list's selection down to the row with the text.
void sorra(payroll::printlist::bernyomt* lista, const char* szoveg) {
    // The search goes downwards and stops at the last row if the text is not found. A test that
    // visits several rows must therefore ask for them in the order of the list.
    while (lista->lista()->currentItem()->text() != QString::fromUtf8(szoveg) &&
           lista->lista()->currentRow() + 1 < lista->lista()->count())
        QTest::keyClick(lista->lista(), Qt::Key_Down);
}

// The save dialog: the name offered, then the path typed over it and Enter.
void mentes(QWidget* d, const char* javasolt, const std::string& path) {
    // A window of another class gives null here, and the message of the next check names the class
    // that came instead.
    auto* fd = qobject_cast<QFileDialog*>(d);
    ASSERT_NE(fd, nullptr) << d->metaObject()->className();
    // This is the object name that Qt's own widget dialog gives its name box; a native system
    // dialog has no such child.
    auto* nev = fd->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(nev, nullptr);
    EXPECT_EQ(nev->text(), QString::fromUtf8(javasolt));
    // The full path replaces the offered name, so the file lands where the test reads it back,
    // whatever folder the dialog started in.
    nev->setText(QString::fromStdString(path));
    QTest::keyClick(nev, Qt::Key_Return);
}

TEST(PrintListInTheProgram, ExportsAskThroughTheProgramsOwnDialogs) {
    app();
    Konyvek k("2014");
    k.ship("bernyomt");
    k.ship("berstat");
    k.dolgozo({{"sorsz", N(1)}, {"nev", Value("Kiss Anna")}, {"adoazon", Value("8412345678")}});
    k.honap({{"sorsz", N(1)}, {"ho", N(1)}, {"bruttober", N(250000)}});
    const uint32_t recno = k.alkalm->recno();
    Programban p(k.m.dir);
    payroll::printlist::register_bernyomt(shell::forms());
    CaughtWarnings w;  // the hand-over asked and answered No
    // One answer for each of the two exports. The count of two shown questions at the end confirms
    // that each export asked once.
    w.prompter.answers = {false, false};
    const std::string ny = (k.m.dir / "ny.imp").string(), t1041 = (k.m.dir / "t1041.imp").string();

    on_modal([&](QWidget* d) {
        auto* lista = dynamic_cast<payroll::printlist::bernyomt*>(d);
        ASSERT_NE(lista, nullptr);
        sorra(lista, "Biztosítotti bejelentés (T1041)");
        // Three windows deep: the list opens the multi-select, and its Return opens the save
        // dialog. That is why the handler for saving is set inside this one, before the key press.
        on_modal([&](QWidget* m) {
            EXPECT_EQ(m->objectName(), QStringLiteral("alknykij41"));
            on_modal([&](QWidget* f) { mentes(f, ("TESZ_22T1041_" + shell::today().dtos() + ".imp").c_str(), t1041); });
            QTest::keyClick(m, Qt::Key_Return);  // "Tovább" with everybody ticked
        });
        QTest::keyClick(lista->lista(), Qt::Key_Return);
        sorra(lista, "Az ügyfél azonosító adatai (NY)");
        // This export concerns the client and not single employees, so the save dialog comes
        // straight after the list with no multi-select between.
        on_modal([&](QWidget* f) { mentes(f, "TESZ_NY_2014.imp", ny); });
        QTest::keyClick(lista->lista(), Qt::Key_Return);
        QTest::keyClick(lista, Qt::Key_Escape);
    });
    (void)shell::forms().open("bernyomt", {Value(Decimal(int64_t(recno)))});
    // rfind() with position 0 can match at the start alone, so the result 0 means that the file
    // begins with this line, its CR LF ending included.
    EXPECT_EQ(read_file(ny).rfind("$ny_azon=NY\r\n", 0), 0u);
    EXPECT_EQ(read_file(t1041).rfind("$ny_azon=22T1041\r\n", 0), 0u);
    // The number is the adoazon of the employee made above, which shows that the ticked person
    // reached the file.
    EXPECT_NE(read_file(t1041).find("3155[1]=8412345678"), std::string::npos);
    ASSERT_EQ(w.shown().size(), 2u);
    for (const auto& s : w.shown()) EXPECT_EQ(s.title, payroll::printlist::kAtadasCim) << s.text;
}


TEST(PrintListInTheProgram, TheIncomeCertificateOfTheChosenEmployeeByKeyboard) {
    app();
    Konyvek k("2020");
    k.ship("bernyomt");
    k.ship("berstat");
    k.m.tabla("@table jogcim4.dbf\n@fields jckod C(2) | jovtip08 C(3)\nA1 | 360\n");
    k.dolgozo({{"sorsz", N(1)}, {"nev", Value("Kiss Anna")}, {"adoazon", Value("8111111111")}, {"csaljkedv", Value(true)},
               {"varos", Value("Szeged")}});
    k.honap({{"sorsz", N(1)}, {"ho", N(0)}, {"bruttober", N(7)}});
    for (int ho = 1; ho <= 3; ++ho) k.honap({{"sorsz", N(1)}, {"ho", N(ho)}, {"bruttober", N(250000)}, {"ovoe", N(100)}});
    const uint32_t recno = k.alkalm->recno();
    // The state is set by hand here because Programban is fixed to 2014. What is saved in these
    // lines must be put back at the end of the test.
    const fs::path elozo = fs::current_path();
    fs::current_path(k.m.dir);
    shell::Globals& g = shell::globals();
    const shell::Globals mentett = g;
    g.set_year(2020);
    g.aktazon = "TESZ";
    g.set_company_year("TESZ", 2020);
    g.bernyomtsorsz = 1;
    taxforms::register_taxforms_forms(shell::forms());
    payroll::printlist::register_bernyomt(shell::forms());
    CaughtWarnings w;  // questions take their default answer: Yes, the chosen employee

    std::string felirat, fdvaros, fkmszj;
    on_modal([&](QWidget* d) {
        auto* lista = dynamic_cast<payroll::printlist::bernyomt*>(d);
        ASSERT_NE(lista, nullptr);
        // The row is found by the end of its text, and the search stops at the last row if there
        // is none.
        while (!lista->lista()->currentItem()->text().endsWith(QStringLiteral("(M30)")) &&
               lista->lista()->currentRow() + 1 < lista->lista()->count())
            QTest::keyClick(lista->lista(), Qt::Key_Down);
        on_modal([&](QWidget* c) {
            auto* m30 = dynamic_cast<taxforms::M30Ablak*>(c);
            ASSERT_NE(m30, nullptr);
            felirat = c->windowTitle().toStdString();
            // Gives the trimmed text of a field, or "?" when it cannot be read or is not text, so
            // that a missing field differs visibly from an empty one.
            auto szoveg = [&](const char* f) {
                auto v = m30->model().rekord().get(f);
                return v && v->is_text() ? shell::text::trim(v->text()) : std::string("?");
            };
            fdvaros = szoveg("fdvaros");
            fkmszj = szoveg("fkmszj");
            QTest::keyClick(c, Qt::Key_Escape);
        });
        QTest::keyClick(lista->lista(), Qt::Key_Return);
        QTest::keyClick(lista, Qt::Key_Escape);
    });
    (void)shell::forms().open("bernyomt", {Value(Decimal(int64_t(recno)))});
    EXPECT_EQ(felirat, "21M30");
    EXPECT_EQ(fdvaros, "Szeged");
    EXPECT_EQ(fkmszj, "I");
    std::vector<std::string> cimek;
    for (const auto& s : w.shown()) cimek.push_back(s.title);
    // The whole list is compared, so a third message, a missing one or another order fails the
    // test.
    EXPECT_EQ(cimek, std::vector<std::string>({"M30", "Osztalékelőleg"}));
    for (const auto& e : fs::directory_iterator(k.m.dir))
        EXPECT_NE(e.path().filename().string().front(), '_') << "work table left: " << e.path();
    // Needed for the tests that follow in the same process, which would otherwise start with the
    // state and folder of these books.
    g = mentett;
    fs::current_path(elozo);
}

}  // namespace
