// The producers' screen over books made by the schema pass: "Feltöltés" from the cash book and
// the partners, the grid's checks, "Új sor", "Törlés", and the export with its list file.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fixture.h"
#include "shell/bovito.h"
#include "shell/helpers.h"
#include "shell/sajtextbox.h"
#include "shell/tests/anykstandin.h"
#include "shell/tests/widgettest.h"
#include "taxforms/beraszolost.h"
#include "taxforms/olvaso.h"

using namespace vexo;
using namespace vexo::taxforms;
using namespace vexo::taxforms::test;
using namespace vexo::shell::testing;

namespace {

struct Ost {
    Mappa m{"ost"};
    fs::path ktar;
    shell::Globals g;
    Ost() {
        auto t = shell::load_shipped_table(source_dir() / "data" / "tables" / "struct.txt");
        EXPECT_TRUE(t.ok());
        EXPECT_TRUE(shell::write_shipped_table(*t, m.dir / "struct.dbf", CodePage::Cp1250).ok());
        ktar = m.dir / "ABC2014";
        fs::create_directories(ktar);
        for (const char* f : {"VEXO.DBF", "PARTNER.DBF"}) {
            shell::SchemaPass p;
            p.target = ktar;
            p.dictionary = m.dir / "struct.dbf";
            p.template_folder = m.dir;
            p.only_table = f;
            EXPECT_TRUE(shell::schema_pass(p).ok()) << f;
        }
        m.tabla("@table vallalk.dbf\n@fields azonosito C(10) | nev C(60) | adoszam C(13)\nABC | Alfa & Béta Kft. | "
                "12345678-2-42\n");
        auto p = m.open("ABC2014/PARTNER.DBF");
        EXPECT_TRUE(p.append({{"partazon", N(10)}, {"partnev", Value("Kovács János")}, {"adoazon", Value("8123456789")},
                              {"nev_v", Value("Kovács")}, {"nev_k", Value("János")}, {"neme", N(1)}})
                        .ok());
        auto v = m.open("ABC2014/VEXO.DBF");
        EXPECT_TRUE(v.append({{"cegkod", N(10)}, {"cegnev", Value("Kovács János")}, {"datum", Value(Y(2014, 3, 3))},
                              {"afakod1", N(7)}, {"netto1", N(10000)}, {"afa1", N(700)}})
                        .ok());
        EXPECT_TRUE(v.append({{"cegkod", N(99)}, {"cegnev", Value("Ismeretlen")}, {"datum", Value(Y(2014, 3, 9))},
                              {"afakod1", N(8)}, {"netto1", N(1000)}, {"afa1", N(120)}})
                        .ok());
        g.set_year(2014);
        g.aktazon = "ABC";
    }
};

TEST(OstermeloWindow, FillCheckAndExport) {
    app();
    CaughtWarnings caught;
    Ost o;
    auto l = OstLista::nyit(*ost_ev(2014), o.m.dir, o.ktar, o.g, caught.prompter);
    ASSERT_TRUE(l.ok()) << l.error().message;
    AblakOst w(std::move(*l));
    show_active(w);
    EXPECT_EQ(w.windowTitle(), "1408M Őstermelőknek");
    w.honap()->setCurrentIndex(2);
    QTest::mouseClick(w.feltoltes(), Qt::LeftButton);
    ASSERT_EQ(w.model().sorok(), 2);
    EXPECT_EQ(w.model().cella(0, 1).text(), "Kovács");
    EXPECT_FALSE(w.model().piros(0));
    EXPECT_TRUE(w.model().piros(1));
    // Sex 3 is refused and becomes 1; a code other than "1" is emptied.
    EXPECT_FALSE(w.model().beir(0, 4, Value(Decimal(3))));
    EXPECT_EQ(caught.shown().back().text, "Ebben a mezőben csak 1, ill. 2 lehet!");
    EXPECT_EQ(szam(w.model().cella(0, 4)), Decimal(1));
    const int elm = int(w.model().oszlopok().size()) - 1;
    EXPECT_FALSE(w.model().beir(0, elm, Value("2")));
    EXPECT_EQ(w.model().cella(0, elm).text(), "");
    EXPECT_TRUE(w.model().beir(0, 3, Value("1234567890")));
    EXPECT_EQ(caught.shown().back().text, "Hibás adóazonosító!");

    QTest::mouseClick(w.uj(), Qt::LeftButton);
    EXPECT_EQ(w.model().sorok(), 3);
    w.racs()->setCurrentIndex(w.racs()->model()->index(2, 0));
    QTest::mouseClick(w.torles(), Qt::LeftButton);
    EXPECT_EQ(w.model().sorok(), 2);
    {
        // The right click's spreadsheet: the rows shown, every column of the work list in its order.
        auto t = w.model().tablazat();
        ASSERT_TRUE(t.ok()) << t.error().message;
        const auto defs = t->schema().defs();
        ASSERT_EQ(defs.size(), 22u);
        EXPECT_EQ(shell::text::lower_ascii(defs.front().name), "adoazon");
        EXPECT_EQ(shell::text::lower_ascii(defs.back().name), "elmarad");
        EXPECT_EQ(t->record_count(), 2u) << "the deleted row is left out";
        ASSERT_TRUE(t->go_top().ok());
        EXPECT_EQ(shell::text::trim(t->get("nevv")->text()), "Kovács");
        const std::string nev = OstLista::tablazat_nev();
        EXPECT_EQ(nev.rfind("Őstermelő_xx08_", 0), 0u);
        EXPECT_EQ(nev.size(), std::string("Őstermelő_xx08_").size() + 8);
        EXPECT_TRUE(ost_ev(2014)->tablazat);
        EXPECT_FALSE(ost_ev(2013)->tablazat) << "only the 2014 screen has it";
    }

    w.set_mappa(o.m.dir.string());
    caught.prompter.answers.push_back(false);
    QTest::mouseClick(w.exportalas(), Qt::LeftButton);
    EXPECT_TRUE(fs::exists(o.m.dir / "ABC_1408M_Kovács János_1234567890.imp"));
    EXPECT_TRUE(fs::exists(o.m.dir / "ABC_1408M_Ismeretlen_.imp"));
    const std::string lista = read_file(o.m.dir / "ABC_1408M.txt");
    EXPECT_NE(lista.find("ABC_1408M_Ismeretlen_.imp\r\n"), std::string::npos);
    const std::string f = read_file(o.m.dir / "ABC_1408M_Kovács János_1234567890.imp");
    EXPECT_NE(f.find("23790=10700\r\n"), std::string::npos);
    // Answered Yes: the list file goes to the form program (its stand-in here).
    shell::testing::StandIn anyk;
    caught.prompter.answers.push_back(true);
    ASSERT_TRUE(w.model().exportal(o.m.dir, anyk.beallitas()).ok());
    EXPECT_EQ(anyk.record(),
              QStringList({anyk.folder, QString::fromStdString("cmd:file.import " + (o.m.dir / "ABC_1408M.txt").string())}));
    QTest::mouseClick(w.kilepes(), Qt::LeftButton);
}

// "Feltöltés" while the partner table cannot be read (another user holds it for himself, or the
// file is damaged) is refused with the reason: a list of red rows without the producers' data,
// told as done, would be exported as it stands.
TEST(OstermeloWindow, AnUnreadablePartnerTableRefusesTheFill) {
    Ost o;
    shell::ScriptedPrompter p;
    auto l = OstLista::nyit(*ost_ev(2014), o.m.dir, o.ktar, o.g, p);
    ASSERT_TRUE(l.ok()) << l.error().message;
    (*l)->set_honap(3);
    int cso[2];
    ASSERT_EQ(::pipe(cso), 0);
    const pid_t kid = ::fork();
    if (kid == 0) {
        auto c = table::Cursor::open((o.ktar / "PARTNER.DBF").string(), table::OpenMode::Exclusive);
        const char b = c.ok() ? 'k' : 'x';
        (void)!::write(cso[1], &b, 1);
        for (;;) ::pause();
    }
    char b = 0;
    ASSERT_EQ(::read(cso[0], &b, 1), 1);
    ASSERT_EQ(b, 'k');
    const Status held = (*l)->feltolt();
    ::kill(kid, SIGKILL);
    ASSERT_EQ(::waitpid(kid, nullptr, 0), kid);
    EXPECT_FALSE(held.ok());
    EXPECT_EQ((*l)->sorok(), 0);
    if (!held.ok()) {
        EXPECT_NE(held.error().message.find("partner"), std::string::npos) << held.error().message;
    }
    // Released, the fill runs.
    ASSERT_TRUE((*l)->feltolt().ok());
    EXPECT_EQ((*l)->sorok(), 2);
    EXPECT_FALSE((*l)->piros(0));
    // A damaged partner table: its header cut short.
    for (const auto& f : fs::directory_iterator(o.ktar))
        if (shell::text::lower_ascii(f.path().filename().string()) == "partner.dbf") fs::resize_file(f.path(), 20);
    EXPECT_FALSE((*l)->feltolt().ok());
    EXPECT_EQ((*l)->sorok(), 0);
    auto t = (*l)->tablazat();
    ASSERT_TRUE(t.ok()) << t.error().message;
    EXPECT_EQ(t->record_count(), 0u) << "the spreadsheet of the list is empty too";
}

// A value typed or pasted into the grid that the work list cannot hold (letters outside the
// files' code page, a date pasted as text) is told, not dropped without a word while the cell
// shows the old value as if it had been taken.
TEST(OstermeloWindow, AValueTheListCannotHoldIsTold) {
    app();
    CaughtWarnings caught;
    Ost o;
    auto l = OstLista::nyit(*ost_ev(2014), o.m.dir, o.ktar, o.g, caught.prompter);
    ASSERT_TRUE(l.ok()) << l.error().message;
    AblakOst w(std::move(*l));
    show_active(w);
    w.honap()->setCurrentIndex(2);
    QTest::mouseClick(w.feltoltes(), Qt::LeftButton);
    ASSERT_EQ(w.model().sorok(), 2);
    QAbstractItemModel* g = w.racs()->model();
    for (auto [oszlop, szoveg] : {std::pair<int, const char*>{1, "Ωmega"}, {12, "1970.01.02"}}) {
        caught.prompter.shown.clear();
        g->setData(g->index(0, oszlop), QString::fromUtf8(szoveg), Qt::EditRole);
        EXPECT_FALSE(caught.shown().empty()) << szoveg;
    }
    EXPECT_EQ(w.model().cella(0, 1).text(), "Kovács");
    QTest::mouseClick(w.kilepes(), Qt::LeftButton);
}

// A month whose payment to one producer does not fit the list's amount column stops the fill
// with the reason and leaves no half-filled list behind to be exported as if complete.
TEST(OstermeloWindow, AFillThatCannotFinishLeavesNoHalfList) {
    Ost o;
    {
        auto v = o.m.open("ABC2014/VEXO.DBF");
        ASSERT_TRUE(v.append({{"cegkod", N(99)}, {"cegnev", Value("Ismeretlen")}, {"datum", Value(Y(2014, 3, 20))},
                              {"afakod1", N(8)}, {"netto1", N(int64_t(99999999999LL))}, {"afa1", N(0)}})
                        .ok());
    }
    shell::ScriptedPrompter p;
    auto l = OstLista::nyit(*ost_ev(2014), o.m.dir, o.ktar, o.g, p);
    ASSERT_TRUE(l.ok()) << l.error().message;
    (*l)->set_honap(3);
    EXPECT_FALSE((*l)->feltolt().ok());
    EXPECT_EQ((*l)->sorok(), 0);
    auto t = (*l)->tablazat();
    ASSERT_TRUE(t.ok()) << t.error().message;
    EXPECT_EQ(t->record_count(), 0u) << "the spreadsheet of the list is empty too";
}

// A cell typed into and left with Enter keeps what was typed, and Enter pressed on in the grid
// stays there: it does not reach "Feltöltés", the default button, which would fill the list
// anew and throw away everything typed into it.
TEST(OstermeloWindow, EnterInTheGridKeepsWhatWasTyped) {
    app();
    CaughtWarnings caught;
    Ost o;
    auto l = OstLista::nyit(*ost_ev(2014), o.m.dir, o.ktar, o.g, caught.prompter);
    ASSERT_TRUE(l.ok()) << l.error().message;
    AblakOst w(std::move(*l));
    show_active(w);
    w.honap()->setCurrentIndex(2);
    QTest::mouseClick(w.feltoltes(), Qt::LeftButton);
    ASSERT_EQ(w.model().sorok(), 2);
    QTest::mouseClick(w.uj(), Qt::LeftButton);
    ASSERT_EQ(w.model().sorok(), 3);
    const QModelIndex cella = w.racs()->model()->index(2, 1);
    w.racs()->setCurrentIndex(cella);
    w.racs()->edit(cella);
    QTest::qWait(10);
    auto* szerkeszto = dynamic_cast<shell::sajtextbox*>(QApplication::focusWidget());
    ASSERT_NE(szerkeszto, nullptr);
    szerkeszto->selectAll();
    QTest::keyClicks(szerkeszto, "Szabo");
    QTest::keyClick(szerkeszto, Qt::Key_Return);
    QTest::qWait(10);
    EXPECT_EQ(w.model().cella(2, 1).text(), "Szabo");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(10);
    QTest::keyClick(w.racs(), Qt::Key_Return);
    QTest::qWait(10);
    ASSERT_EQ(w.model().sorok(), 3) << "the row added by hand is still there";
    EXPECT_EQ(w.model().cella(2, 1).text(), "Szabo");
    QTest::mouseClick(w.kilepes(), Qt::LeftButton);
}

}  // namespace
