// The code pickers: the table of each year, the index search and the prefix scan, the
// Backspace that takes back a character no code continues with, the four upper-case
// characters of the country-code box, the grid picker on the caller's `feor`, and callers
// that keep their field when the pick is cancelled.
#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

#include "shell/dialogs_register.h"
#include "shell/globals.h"
#include "shell/kodkiv.h"
#include "shell/kodkiv_view.h"
#include "shell/sajtextbox.h"
#include "tablefixture.h"
#include "widgettest.h"

using namespace vexo;
using namespace vexo::shell;
using namespace vexo::shell::testing;

namespace {

// Rows made up for the tests; the shipped lists are not needed.
const char* kFeor =
    "@table feor.dbf\n@fields feor C(4) | munkakor C(100) | feor08 C(4) | munkakor08 C(100)\n"
    "7511 | Kőműves | 7511 | Kőműves és falazó\n"
    "3111 | Könyvelő | 3611 | Könyvelő (analitikus)\n"
    "3111 | Könyvelő | 3612 | Pénzügyi ügyintéző\n"
    "2511 | Adótanácsadó | 2511 | Adószakértő\n"
    "5123 | Pincér | 5123 | Felszolgáló\n";
const char* kOrszkod =
    "@table orszkod.dbf\n@fields okod C(4) | onev C(100)\n"
    "HU | Magyarország\nAT | Ausztria\nDE | Németország\nSK | Szlovákia\n";
const char* kAllampolg = "@table allampolg.dbf\n@fields kod C(3) | megnev C(100)\nROU | román\nHUN | magyar\nAUT | osztrák\n";
const char* kAllamp2 = "@table allamp2.dbf\n@fields kod C(2) | megnev C(100)\nRO | román\nHU | magyar\n";
const char* kTeaor08 =
    "@table teaor08.dbf\n@fields teaor C(4) | megnev C(150)\n"
    "6920 | Számviteli, könyvvizsgálói, adószakértői tevékenység\n0111 | Gabonaféle termesztése\n0112 | Rizstermesztés\n";

class Pickers : public ::testing::Test {
protected:
    void SetUp() override {
        write_table(folder.dir, kFeor);
        add_tags(folder / "feor.dbf", {"feor", "munkakor", "feor08", "munkakor08"});
        write_table(folder.dir, kOrszkod);
        add_tags(folder / "orszkod.dbf", {"okod"});
        write_table(folder.dir, kAllampolg);
        write_table(folder.dir, kAllamp2);
        write_table(folder.dir, kTeaor08);
        for (const char* t : {"xx08jovt", "1108jovt", "1308jovt", "kieso09", "kieso15"}) {
            write_table(folder.dir, std::string("@table ") + t + ".dbf\n@fields kod C(3) | megnev C(150)\n11 | " + t + "\n");
            add_tags(folder / (std::string(t) + ".dbf"), {"kod"});
        }
        globals().set_year(2014);
    }

    Kodkiv open(const char* nev, const char* kev = "2014") {
        auto k = Kodkiv::open(*kodkiv_leiras(nev), folder.dir, years::evszam(kev));
        EXPECT_TRUE(k.ok()) << (k.ok() ? "" : k.error().message);
        return std::move(*k);
    }
    // The code of the row the text finds; "-" when it finds none.
    static std::string found(Kodkiv& k, const char* text) {
        auto r = k.lista().keres(text);
        EXPECT_TRUE(r.ok());
        return r.ok() && *r ? k.lista().kod(**r) : "-";
    }

    TempFolder folder{true};
};

TEST_F(Pickers, TablesOfTheYears) {
    struct Case {
        const char* picker;
        const char* kev;
        const char* table;
    } cases[] = {
        {"jovtipkiv", "2010", "xx08jovt.dbf"},  {"jovtipkiv", "2011", "1108jovt.dbf"},
        {"jovtipkiv", "2012", "1108jovt.dbf"},  {"jovtipkiv", "2013", "1308jovt.dbf"},
        {"jovtipkiv", "2014", "1308jovt.dbf"},  {"allampkiv", "2011", "allampolg.dbf"},
        {"allampkiv", "2012", "allamp2.dbf"},   {"kiesokodkiv", "2014", "kieso09.dbf"},
        {"kiesokodkiv", "2015", "kieso15.dbf"}, {"okodkiv", "2001", "orszkod.dbf"},
    };
    for (auto& c : cases) {
        Kodkiv k = open(c.picker, c.kev);
        EXPECT_EQ(k.tabla(), c.table) << c.picker << " " << c.kev;
        EXPECT_GT(k.lista().sorok(), 0) << c.picker << " " << c.kev;
    }
}

TEST_F(Pickers, IndexSearchInTheCurrentOrder) {
    Kodkiv k = open("feorkiv");
    EXPECT_EQ(k.lista().kod(0), "2511");  // code order
    EXPECT_EQ(found(k, ""), "2511");
    EXPECT_EQ(found(k, "3"), "3111");
    EXPECT_EQ(found(k, " 51 "), "5123");  // the box's text is trimmed
    EXPECT_EQ(found(k, "9"), "-");

    // "Sorrend": the occupation name is the key now.
    ASSERT_TRUE(k.sorrend_valtas().ok());
    EXPECT_EQ(k.lista().kod(0), "2511");  // Adótanácsadó
    // Kőműves before Könyvelő: ö and ő are one letter of the alphabet, and m comes before n.
    EXPECT_EQ(k.lista().kod(1), "7511");
    EXPECT_EQ(k.lista().kod(2), "3111");
    EXPECT_EQ(found(k, "Kőm"), "7511");
    EXPECT_EQ(found(k, "Pin"), "5123");
    EXPECT_EQ(found(k, "51"), "-");
    ASSERT_TRUE(k.sorrend_valtas().ok());
    EXPECT_EQ(found(k, "51"), "5123");
}

TEST_F(Pickers, PrefixScanInRecordOrder) {
    Kodkiv teaor = open("teaorkiv08");
    EXPECT_EQ(teaor.lista().kod(0), "6920");  // record order, not code order
    EXPECT_EQ(found(teaor, "01"), "0111");
    EXPECT_EQ(found(teaor, "0112"), "0112");
    EXPECT_EQ(found(teaor, "013"), "-");

    // The citizenship picker upper-cases what is typed before it compares.
    Kodkiv allamp = open("allampkiv", "2011");
    EXPECT_EQ(found(allamp, "hu"), "HUN");
    EXPECT_EQ(found(allamp, "AU"), "AUT");
    EXPECT_EQ(found(allamp, "x"), "-");
}

TEST(KodkivResult, BlankResultsAreNoChoice) {
    EXPECT_FALSE(kodkiv_valasztott(Value(kNincsKod)));
    EXPECT_FALSE(kodkiv_valasztott(Value("")));
    EXPECT_FALSE(kodkiv_valasztott(Value()));
    EXPECT_TRUE(kodkiv_valasztott(Value("HU")));
}

// Types the text into the search box key by key, accented letters included.
void type(QLineEdit* box, const char* text) {
    for (QChar c : QString::fromUtf8(text)) {
        if (c.unicode() < 128) QTest::keyClick(box, char(c.unicode()));
        else QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

int current_row(QTableView* view) { return view->currentIndex().row(); }

TEST_F(Pickers, BackspaceTakesBackWhatFindsNothing) {
    app();
    on_modal([](QWidget* w) {
        auto* k = static_cast<kodkiv*>(w);
        QLineEdit* box = k->kereso();
        type(box, "Z");
        EXPECT_EQ(box->text(), "");
        EXPECT_EQ(current_row(k->lista()), 0);
        type(box, "5");
        EXPECT_EQ(box->text(), "5");
        int row = current_row(k->lista());
        type(box, "Z");
        EXPECT_EQ(box->text(), "5");
        EXPECT_EQ(current_row(k->lista()), row);
        QTest::keyClick(box, Qt::Key_Return);  // "Kiválaszt"
    });
    EXPECT_EQ(kodkiv::run(*kodkiv_leiras("feorkiv")).text(), "5123");
    EXPECT_EQ(globals().n1, "5123");
}

TEST_F(Pickers, SortOrderButtonAndNameSearch) {
    app();
    on_modal([](QWidget* w) {
        auto* k = static_cast<kodkiv*>(w);
        ASSERT_NE(k->sorrend(), nullptr);
        EXPECT_EQ(k->sorrend()->toolTip(), "Sorrend váltása munkaszám/megnevezés között");
        type(k->kereso(), "7");
        k->sorrend()->click();
        EXPECT_EQ(k->kereso()->text(), "");
        EXPECT_EQ(w->focusWidget(), k->kereso());
        type(k->kereso(), "Kőm");
        EXPECT_EQ(k->kereso()->text(), "Kőm");
        // A double click on the row, as the user does it: a click and the second press.
        QPoint at = k->lista()->visualRect(k->lista()->currentIndex()).center();
        QTest::mouseClick(k->lista()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(k->lista()->viewport(), Qt::LeftButton, {}, at);
    });
    EXPECT_EQ(kodkiv::run(*kodkiv_leiras("feorkiv")).text(), "7511");
}

TEST_F(Pickers, CountryBoxTakesFourCapitals) {
    app();
    on_modal([](QWidget* w) {
        auto* k = static_cast<kodkiv*>(w);
        EXPECT_EQ(k->windowTitle(), "Országkód kiválasztása");
        EXPECT_EQ(k->sorrend(), nullptr);
        type(k->kereso(), "s");
        EXPECT_EQ(k->kereso()->text(), "S");
        EXPECT_EQ(k->lista()->model()->index(current_row(k->lista()), 0).data().toString(), "SK");
        type(k->kereso(), "K");
        EXPECT_EQ(k->kereso()->maxLength(), 4);
        w->close();  // the close box: nothing chosen
    });
    EXPECT_EQ(kodkiv::run(*kodkiv_leiras("okodkiv")).text(), kNincsKod);
}

// The caller's field keeps its code when the picker is closed without a choice, and takes
// the chosen one otherwise.
TEST_F(Pickers, CancelledPickKeepsTheCallersField) {
    app();
    FormRegistry registry;
    register_shell_dialogs(registry);
    std::string field = "AT";
    ValueSource source{Value(field)};

    on_modal([](QWidget* w) { w->close(); });
    EXPECT_FALSE(*kodkiv_mezobe("okodkiv", source, registry));
    EXPECT_EQ(source.get().text(), "AT");

    on_modal([](QWidget* w) {
        auto* k = static_cast<kodkiv*>(w);
        type(k->kereso(), "DE");
        k->kivalaszt()->click();
    });
    EXPECT_TRUE(*kodkiv_mezobe("okodkiv", source, registry));
    EXPECT_EQ(source.get().text(), "DE");

    // "Mégsem" of the grid picker gives an empty text: the field keeps its code too.
    on_modal([](QWidget* w) { static_cast<feorkiv08*>(w)->megsem()->click(); });
    ValueSource feor08{Value("3611")};
    EXPECT_FALSE(*kodkiv_mezobe("feorkiv08", feor08, registry));
    EXPECT_EQ(feor08.get().text(), "3611");
    EXPECT_EQ(globals().n1, "");
}

// A code field with its picker on F2 and on a ">" button.
TEST_F(Pickers, CodeFieldOpensItsPicker) {
    app();
    register_shell_dialogs(forms());
    QDialog form;
    auto* box = new sajtextbox(&form);
    box->setValue(Value("AT"));
    auto* button = new QPushButton(">", &form);
    kodkiv_kapcsol(box, "okodkiv", button);
    show_active(form);
    box->setFocus();

    on_modal([](QWidget* w) { w->close(); });
    QTest::keyClick(box, Qt::Key_F2);
    EXPECT_EQ(box->value().text(), "AT");

    on_modal([](QWidget* w) {
        type(static_cast<kodkiv*>(w)->kereso(), "SK");
        QTest::keyClick(static_cast<kodkiv*>(w)->kereso(), Qt::Key_Return);
    });
    button->click();
    EXPECT_EQ(box->value().text(), "SK");
}

TEST_F(Pickers, EveryFormIsRegistered) {
    FormRegistry registry;
    register_shell_dialogs(registry);
    for (const char* name : {"beallit", "helpform", "névjegy", "frissit", "feorkiv", "okodkiv", "kiesokiv",
                             "kiesokodkiv", "jovtipkiv", "allampkiv", "teaorkiv", "teaorkiv08", "szakmakodkiv",
                             "feorkiv08"})
        EXPECT_TRUE(registry.has(name)) << name;
}

// The employee registers restrict `feor` to the rows of one FEOR-93 code and read the row
// the picker leaves current.
TEST_F(Pickers, GridPickerWorksOnTheCallersTable) {
    app();
    auto feor = table::Cursor::open((folder / "feor.dbf").string());
    ASSERT_TRUE(feor.ok());
    feor->set_filter([](const table::Record& r) { return r.get("feor")->text().starts_with("3111"); });
    ASSERT_TRUE(feor->go_top().ok());

    on_modal([](QWidget* w) {
        auto* f = static_cast<feorkiv08*>(w);
        EXPECT_EQ(f->windowTitle(), "FEOR-08 kiválasztása");
        QAbstractItemModel* m = f->racs()->model();
        ASSERT_EQ(m->rowCount(), 2);  // only the rows of 3111
        EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "FEOR-08");
        EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "FEOR-93");
        EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "Megnevezés (08)");
        EXPECT_TRUE(m->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());

        type(f->kereso(), "3612");
        EXPECT_EQ(f->feor08_sor()->text(), "3612  Pénzügyi ügyintéző");
        EXPECT_EQ(f->feor93_sor()->text(), "3111  Könyvelő");
        type(f->kereso(), "9");  // no such code: taken back
        EXPECT_EQ(f->kereso()->text(), "3612");

        f->rendez(2);  // by the FEOR-08 name
        EXPECT_EQ(f->kereso()->text(), "");
        EXPECT_TRUE(m->headerData(2, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
        EXPECT_FALSE(m->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
        EXPECT_EQ(m->index(0, 2).data().toString(), "Könyvelő (analitikus)");
        type(f->kereso(), "Pénz");
        QTest::keyClick(f->kereso(), Qt::Key_Return);
    });
    EXPECT_EQ(feorkiv08::run(*feor).text(), "3612");
    EXPECT_EQ(feor->get("feor08")->text(), "3612");  // the caller's row
    EXPECT_EQ(feor->order(), "munkakor08");

    on_modal([](QWidget* w) { w->close(); });
    EXPECT_EQ(feorkiv08::run(*feor).text(), kNincsKod);
    on_modal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(feorkiv08::run(*feor).text(), "");
}

}  // namespace
