// The return 06T1031: the minimum base and the ticks of the fill, the legal titles, the import
// file with its supplementary sheets, the form over a data folder and its window by keyboard.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <fstream>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "shell/formregistry.h"
#include "shell/gridmodel.h"
#include "shell/tests/widgettest.h"
#include "taxforms/t1031.h"
#include "taxforms/register.h"
#include "taxforms/t1031_view.h"
#include "taxforms/tests/fixture.h"

using namespace vexo;
using namespace vexo::taxforms;
using test::Y;
namespace fs = std::filesystem;

namespace {
std::string napok(int n, char k = 'X') { return std::string(size_t(n), k); }
}  // namespace

TEST(T1031, MinimumBaseAndTheTicksOfTheFill) {
    // Insured days: every code but "T", "N", "H" and blank counts, only to the month's end.
    EXPECT_EQ(t1031_napok(2006, 9, "XMFSBITNH" + napok(21) + "XX"), 27);  // 30 days, 3 left out; the 31st is past
    EXPECT_EQ(t1031_napok(2006, 10, ""), 0);
    EXPECT_EQ(t1031_napok(2006, 10, napok(31)), 31);

    // Twice a minimum wage of 50 000 for 40 hours is 100 000.
    const Decimal mb(50000);
    struct Eset {
        const char* mi;
        int ho;
        std::string jelenlet;
        long long hetiora;
        bool tarsas;
        long long szjaalap, minjara;
        bool pipa;
    } esetek[] = {
        {"below the full month's minimum", 9, napok(30), 40, false, 99999, 0, true},
        {"equal to it is not below", 9, napok(30), 40, false, 100000, 0, false},
        {"weekly hours 0: minimum 0, never ticked", 9, napok(30), 0, false, 0, 0, false},
        {"20 hours: half", 9, napok(30), 20, false, 49999, 0, true},
        {"20 hours at half is not below", 9, napok(30), 20, false, 50000, 0, false},
        {"15 of 30 days, employee: 100000 / 30 x 15", 9, napok(15), 40, false, 49999, 0, true},
        {"15 of 30 days, member: the same", 9, napok(15), 40, true, 50000, 0, false},
        {"15 of 31 days, employee: / 31 = 48 387", 10, napok(15), 40, false, 48387, 0, false},
        {"15 of 31 days, employee just below", 10, napok(15), 40, false, 48386, 0, true},
        {"15 of 31 days, member: / 30 = 50 000", 10, napok(15), 40, true, 49999, 0, true},
        {"a charged minimum base: never ticked", 9, napok(30), 40, false, 1000, 100000, false},
    };
    for (const Eset& e : esetek) {
        T1031Ber b;
        b.nev = "Kis Pál";
        b.adoazon = "8111111111";
        b.jelenlet = e.jelenlet;
        b.hetiora = Decimal(e.hetiora);
        b.tarsas = e.tarsas;
        b.szjaalap = Decimal(e.szjaalap);
        b.minjara = Decimal(e.minjara);
        const T1031Sor s = t1031_sor(2006, e.ho, b, mb);
        EXPECT_EQ(s.nyomtat, e.pipa) << e.mi;
        EXPECT_EQ(s.datum, Y(2006, e.ho, 1)) << e.mi;
        EXPECT_EQ(s.jogcim, "1");
        EXPECT_EQ(s.jaralap, Decimal(e.szjaalap));
        EXPECT_EQ(s.adoalap, Decimal(e.szjaalap));
        EXPECT_FALSE(s.feltmsz);
        // Without the minimum wage nobody is ticked.
        EXPECT_FALSE(t1031_sor(2006, e.ho, b, std::nullopt).nyomtat) << e.mi;
    }
    EXPECT_EQ(t1031_minimum(mb, Decimal(40), 15, 31, false), Decimal(48387));  // 48 387.09
    EXPECT_EQ(t1031_minimum(mb, Decimal(30), 10, 31, false), Decimal(24194));  // 75 000 / 31 x 10 = 24 193.55
}

TEST(T1031, LegalTitlesAndSupplementarySheets) {
    EXPECT_EQ(t1031_jogcim(""), "");
    EXPECT_EQ(t1031_jogcim("1"), "1 - A foglalkoztató által biztosított a Tbj. 20.§ (2) bekezdése szerint");
    EXPECT_EQ(t1031_jogcim("4"),
              "4 - Az EVA szabályai szerint adózó biztosított egyéni vállalkozó a Tbj. 29/A.§ (1) bekezdése szerint");
    for (const char* rossz : {"0", "5", "9", "a", "12"}) EXPECT_FALSE(t1031_jogcim(rossz)) << rossz;
    const std::pair<int, int> lapok[] = {{1, 1}, {2, 1}, {5, 1}, {6, 2}, {9, 2}, {10, 3}};
    for (auto [n, p] : lapok) EXPECT_EQ(t1031_potlapok(n), p) << n;
}

namespace {
shell::NyAdatok ceg() {
    shell::NyAdatok c;
    c.nev = " Teszt \"Bt.\" ";
    c.adoszam = "12345678-1-42";
    c.adoazon = "";
    c.irsz = "9021";
    c.varos = "Győr";
    c.cim_ktnev = "Fő";
    c.ktjelleg = "utca";
    c.cim_hsz = "1.";
    c.kapcsolat = "Kis Pál";
    c.telefon = "(96) 123-456";
    return c;
}
std::vector<T1031Sor> szemelyek(int n) {
    std::vector<T1031Sor> v;
    for (int i = 1; i <= n; ++i) {
        T1031Sor s;
        s.nyomtat = true;
        s.nev = "Ember " + std::to_string(i);
        s.adoazon = "80000000" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        s.datum = Y(2006, 9, 1);
        s.jaralap = Decimal(1000 * i);
        s.adoalap = Decimal(0);
        v.push_back(s);
    }
    return v;
}
}  // namespace

TEST(T1031, ImportFileOfOneAndTwoPersons) {
    std::vector<T1031Sor> ketten = szemelyek(2);
    ketten[1].feltmsz = true;
    ketten[1].jogcim = "2";
    T1031Sor ki = ketten[0];
    ki.nyomtat = false;
    ki.nev = "Kimarad";
    ketten.insert(ketten.begin() + 1, ki);  // an unticked row between them takes no place
    const std::string t = t1031_fajl(ceg(), ketten, Y(2006, 10, 5)).szovegkent();
    EXPECT_EQ(t,
              "$ny_azon=06T1031\r\n$sorok_száma=34\r\n$d_lapok_száma=1\r\n$d_lap1=Pótlap,1\r\n"
              "$info=Teszt \"Bt.\" - 06T1031 - 2006.10.05\r\n"
              "3897=Teszt \"Bt.\"\r\n3827=12345678142\r\n3898=\r\n3829=9021\r\n3830=Győr\r\n3831=Fő\r\n"
              "3832=utca\r\n3833=1.\r\n3834=\r\n3835=\r\n3837=\r\n3839=Kis Pál\r\n3838=96123456\r\n"
              "3910=Győr\r\n3914=20061005\r\n"
              "3899=Ember 1\r\n3900=8000000001\r\n3902=20060901\r\n3903=1000\r\n3904=0\r\n3901=1\r\n3905=\r\n"
              "3920[1]=Ember 2\r\n3921[1]=8000000002\r\n3924[1]=\r\n3925[1]=\r\n3926[1]=\r\n3922[1]=2\r\n"
              "3927[1]=X\r\n");
    // One person: the main sheet alone, one supplementary sheet declared, 27 lines.
    const std::string egy = t1031_fajl(ceg(), szemelyek(1), Y(2006, 10, 5)).szovegkent();
    EXPECT_NE(egy.find("$sorok_száma=27\r\n$d_lapok_száma=1\r\n$d_lap1=Pótlap,1\r\n"), std::string::npos);
    EXPECT_EQ(egy.find("["), std::string::npos);
    // Without the street-type table the street type is empty.
    shell::NyAdatok c = ceg();
    c.ktjelleg.reset();
    EXPECT_NE(t1031_fajl(c, szemelyek(1), Y(2006, 10, 5)).szovegkent().find("3832=\r\n"), std::string::npos);
}

TEST(T1031, FiveAndSixPersonsFillTheSlotsInTurn) {
    const std::string ot = t1031_fajl(ceg(), szemelyek(5), Y(2006, 10, 5)).szovegkent();
    EXPECT_NE(ot.find("$d_lap1=Pótlap,1\r\n"), std::string::npos);
    for (const char* sor : {"3899=Ember 1\r\n", "3920[1]=Ember 2\r\n", "3928[1]=Ember 3\r\n", "3935[1]=Ember 4\r\n",
                            "3942[1]=Ember 5\r\n", "3946[1]=5000\r\n", "3944[1]=1\r\n"})
        EXPECT_NE(ot.find(sor), std::string::npos) << sor;
    EXPECT_EQ(ot.find("[2]"), std::string::npos);
    const std::string hat = t1031_fajl(ceg(), szemelyek(6), Y(2006, 10, 5)).szovegkent();
    EXPECT_NE(hat.find("$sorok_száma=62\r\n$d_lapok_száma=1\r\n$d_lap1=Pótlap,2\r\n"), std::string::npos);
    EXPECT_NE(hat.find("3942[1]=Ember 5\r\n3943[1]=8000000005\r\n"), std::string::npos);
    EXPECT_NE(hat.find("3920[2]=Ember 6\r\n3921[2]=8000000006\r\n3924[2]=20060901\r\n3925[2]=6000\r\n"),
              std::string::npos);
    EXPECT_EQ(hat.find("3928[2]"), std::string::npos);
    EXPECT_EQ(t1031_fajlnev(" Teszt \"Bt.\", Győr ", Y(2006, 10, 5)), "Teszt Bt Győr_06T1031_20061005.imp");
    EXPECT_EQ(t1031_fajlnev("../A/B: Kft.", Y(2006, 10, 5)), "_A_B_ Kft_06T1031_20061005.imp");  // never leaves the folder
}

namespace {
// A data folder with the client and its 2006 books: three employees with September records and
// one with an August record.
void konyvek(test::Mappa& m, bool minimalber = true) {
    m.tabla("@table conf.dbf\n@fields aktazon C(4)\nTESZ\n");
    m.tabla("@table vallalk.dbf\n@fields azonosito C(4) | nev C(40) | adoszam C(13) | adoazon C(10) | irsz C(4) | "
            "varos C(30) | cim_ktnev C(30) | cim_ktjell C(3) | cim_hsz C(10) | cim_ep C(5) | cim_lh C(5) | "
            "cim_em C(5) | kapcsolat C(30) | telefon C(20)\n"
            "TESZ | Teszt Bt. | 12345678-1-42 |  | 9021 | Győr | Fő | 1 | 1. |  |  |  | Kis Pál | 96/123-456\n");
    m.tabla("@table alkalm.dbf\n@fields sorsz N(10,0) | nev C(30) | adoazon C(10) | tarsasvall L | hetiora N(2,0)\n"
            "1 | Zöld Ákos | 8111111111 | F | 40\n2 | Árva Éva | 8222222222 | T | 40\n3 | Bak Béla | 8333333333 | F | 0\n",
            "TESZ2006");
    m.tabla("@table ber.dbf\n@fields sorsz N(10,0) | ho N(2,0) | nev C(30) | jelenlet C(31) | szjaalap N(10,0) | "
            "minjara N(10,0)\n"
            "1 | 9 | Zöld Ákos | " + napok(30) + " | 90000 | 0\n"
            "2 | 9 | Árva Éva | " + napok(15) + " | 40000 | 0\n"
            "3 | 9 | Bak Béla | " + napok(30) + " | 10000 | 0\n"
            "1 | 8 | Zöld Ákos | " + napok(31) + " | 90000 | 0\n",
            "TESZ2006");
    if (minimalber) m.tabla("@table berbea06.dbf\n@fields minimalber N(9,0)\n50000\n");
}
// Those books, and the form opened over them.
struct Konyv06 {
    test::Mappa m{"adat"};
    shell::Globals g;
    shell::ScriptedPrompter p;
    explicit Konyv06(bool minimalber = true) {
        konyvek(m, minimalber);
        g.set_year(2006);
    }
    Result<std::unique_ptr<T1031>> nyit(shell::Prompter* masik = nullptr) {
        return T1031::nyit(m.dir, m.dir / "TESZ2006", g, masik ? *masik : p);
    }
};
}  // namespace

TEST(T1031, TheMonthsRowsAndTheExport) {
    Konyv06 k;
    auto& m = k.m;
    auto& p = k.p;
    auto t = k.nyit();
    ASSERT_TRUE(t.ok()) << t.error().message;
    T1031& f = **t;
    EXPECT_EQ(f.honap(), 9);
    ASSERT_EQ(f.sorok().size(), 3u);  // name order
    EXPECT_EQ(f.sorok()[0].nev, "Árva Éva");
    EXPECT_EQ(f.sorok()[1].nev, "Bak Béla");
    EXPECT_EQ(f.sorok()[2].nev, "Zöld Ákos");
    EXPECT_TRUE(f.sorok()[0].nyomtat);   // 40 000 below 100 000 / 30 x 15
    EXPECT_FALSE(f.sorok()[1].nyomtat);  // 0 weekly hours
    EXPECT_TRUE(f.sorok()[2].nyomtat);   // 90 000 below 100 000
    EXPECT_EQ(f.sorok()[0].adoazon, "8222222222");
    EXPECT_TRUE(p.shown.empty());
    // August and earlier: an empty list, closed to fill and export.
    ASSERT_TRUE(f.set_honap(8).ok());
    EXPECT_TRUE(f.sorok().empty());
    EXPECT_FALSE(f.nyitott());
    ASSERT_TRUE(f.set_honap(9).ok());

    // Nothing ticked: told, nothing asked.
    f.mind(false);
    shell::ScriptedFileDialog d;
    shell::AbevBeallitas abev;
    abev.platform = shell::Platform::Unix;
    EXPECT_FALSE(f.exportal(d, abev).ok());
    EXPECT_EQ(p.shown.back().text, kT1031Nincs);
    EXPECT_EQ(p.shown.back().title, "06T1031");
    EXPECT_TRUE(d.asked.empty());
    f.mind(true);
    // A cancelled dialog: nothing written, nothing more shown.
    const size_t shown = p.shown.size();
    d.answers = {std::nullopt};
    EXPECT_EQ(f.exportal(d, abev).error().kind, ErrorKind::Cancelled);
    EXPECT_EQ(p.shown.size(), shown);
    ASSERT_EQ(d.asked.size(), 1u);
    EXPECT_EQ(d.asked[0].default_name, t1031_fajlnev("Teszt Bt.", shell::today()));
    // Where ABEV2006 does not run: the file, then the notice that the program was not found.
    const fs::path imp = m.dir / "Ki.imp";
    d.answers = {imp.string()};
    ASSERT_TRUE(f.exportal(d, abev).ok());
    ASSERT_TRUE(fs::exists(imp));
    EXPECT_EQ(p.shown[p.shown.size() - 2].text, "Exportálás a megadott fájlba megtörtént!");
    EXPECT_EQ(p.shown.back().title, "ABEV2006");
    EXPECT_EQ(p.shown.back().text, kT1031NincsAbev);
    EXPECT_FALSE(fs::exists(m.dir / "Ki.txt"));
    const std::string tartalom = test::read_file(imp);
    EXPECT_NE(tartalom.find("$sorok_sz\xE1ma=41\r\n"), std::string::npos);  // three persons, in code page 1250
    EXPECT_NE(tartalom.find("3832=\r\n"), std::string::npos);                // no street-type table
}

TEST(T1031, LoadingIntoTheOlderFormProgram) {
    Konyv06 k;
    auto& m = k.m;
    auto& p = k.p;
    auto t = k.nyit();
    ASSERT_TRUE(t.ok()) << t.error().message;
    // The program where the settings say, outside the data folder.
    const fs::path prog = m.dir.parent_path() / "abev" / "abev2006.exe";
    fs::create_directories(prog.parent_path());
    std::ofstream(prog).put('\n');
    shell::AbevBeallitas abev;
    abev.platform = shell::Platform::Windows;
    abev.abev_kt = prog.string();
    abev.adatmappa = m.dir.string();
    std::vector<shell::Parancs> inditott;
    auto indito = [&](const shell::Parancs& c) -> Status {
        inditott.push_back(c);
        return {};
    };
    shell::ScriptedFileDialog d;
    const fs::path imp = m.dir / "Ceg_06T1031.imp";
    // No: the list stays beside the file, nothing starts.
    d.answers = {imp.string()};
    p.answers = {false};
    ASSERT_TRUE((*t)->exportal(d, abev, indito).ok());
    EXPECT_EQ(p.shown.back().title, "Importálás az ABEV-be");
    EXPECT_EQ(p.shown.back().text, kT1031Kerdes);
    const fs::path lista = m.dir / "Ceg_06T1031.txt";
    ASSERT_TRUE(fs::exists(lista));
    EXPECT_EQ(test::read_file(lista), imp.string());  // the path as the dialog gave it, no line end
    EXPECT_TRUE(inditott.empty());
    // Yes: the program starts with -i@ and the list in quotes; a start that fails is told.
    d.answers = {imp.string()};
    p.answers = {true};
    ASSERT_TRUE((*t)->exportal(d, abev, indito).ok());
    ASSERT_EQ(inditott.size(), 1u);
    EXPECT_EQ(inditott[0].program, prog.string());
    EXPECT_EQ(inditott[0].nativ, "-i@\"" + lista.string() + "\"");
    d.answers = {imp.string()};
    p.answers = {true};
    EXPECT_FALSE((*t)->exportal(d, abev, [](const shell::Parancs&) -> Status {
                      return Error(ErrorKind::External, "A program nem indítható: abev2006.exe");
                  }).ok());
    EXPECT_EQ(p.shown.back().text, "A program nem indítható: abev2006.exe");
}

TEST(T1031, TheMissingMinimumWageIsNamedOnce) {
    Konyv06 k(false);
    auto& m = k.m;
    auto& p = k.p;
    auto t = k.nyit();
    ASSERT_TRUE(t.ok()) << t.error().message;
    ASSERT_EQ((*t)->sorok().size(), 3u);
    for (const T1031Sor& s : (*t)->sorok()) EXPECT_FALSE(s.nyomtat) << s.nev;
    ASSERT_TRUE((*t)->set_honap(10).ok());  // no October records: nothing to say
    ASSERT_TRUE((*t)->set_honap(9).ok());
    ASSERT_EQ(p.shown.size(), 1u);
    // Named by what it holds, with what to do; never by its file.
    EXPECT_EQ(p.shown[0].text.substr(0, p.shown[0].text.find('.', 50) + 1),
              "Hiányzik az adatkönyvtárból a(z) 2006. évi bérszámfejtési beállítások táblája.");
    EXPECT_NE(p.shown[0].text.find("Állományok rendezése"), std::string::npos);
    EXPECT_EQ(p.shown[0].text.find(".dbf"), std::string::npos);
    // A damaged payroll is named.
    std::ofstream(m.dir / "TESZ2006" / "ber.dbf", std::ios::binary | std::ios::trunc) << "s\xE9r\xFClt";
    EXPECT_FALSE(k.nyit().ok());
}

TEST(T1031Window, ByKeyboardTitleTicksMonthsAndClose) {
    shell::testing::app();
    shell::testing::CaughtWarnings warnings;
    Konyv06 k;
    auto t = k.nyit(&warnings.prompter);
    ASSERT_TRUE(t.ok());
    T1031Ablak w(std::move(*t), shell::AbevBeallitas{});
    shell::testing::show_active(w);
    EXPECT_EQ(w.windowTitle().toStdString(), "06T1031");
    EXPECT_EQ(w.honap()->currentText().toStdString(), "Szeptember");
    EXPECT_TRUE(w.exportalas()->isDefault());
    ASSERT_EQ(w.sorok().rowCount(), 3);

    // A legal title typed into the first row: 7 is refused and set back to 1, 3 is shown.
    auto gepel = [&](int oszlop, const std::string& mit) {
        w.racs()->setCurrentIndex(w.sorok().index(0, oszlop));
        w.racs()->setFocus();
        for (char ch : mit) {
            QTest::keyClicks(QApplication::focusWidget(), QString(QChar(ch)));
            QCoreApplication::processEvents();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(20);
    };
    gepel(3, "7");
    ASSERT_FALSE(warnings.shown().empty());
    EXPECT_EQ(warnings.shown().back().text, kT1031JogcimHiba);
    EXPECT_EQ(warnings.shown().back().title, "Hiba");
    EXPECT_EQ(w.model().sorok()[0].jogcim, "1");
    EXPECT_EQ(w.racs()->currentIndex().column(), 3);  // the cell keeps the focus
    if (QApplication::focusWidget() != w.racs()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    gepel(3, "3");
    EXPECT_EQ(w.model().sorok()[0].jogcim, "3");
    EXPECT_EQ(w.jogcimszoveg()->text().left(4).toStdString(), "3 - ");
    // A base typed through the mask; the conditions-ceased tick greys the bases.
    gepel(5, "12345");
    EXPECT_EQ(w.model().sorok()[0].jaralap, Decimal(12345));
    w.sorok().setData(w.sorok().index(0, 7), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(w.model().sorok()[0].feltmsz);
    EXPECT_EQ(w.sorok().data(w.sorok().index(0, 5), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::gray));
    EXPECT_FALSE(w.sorok().data(w.sorok().index(1, 5), Qt::ForegroundRole).isValid());

    // "Töröl" and "Kijelöl" by their keys: every row, back on the first row in the grid.
    QTest::keyClick(&w, Qt::Key_T, Qt::AltModifier);
    vexo::shell::testing::access_key_done(&w);  // its button clicked
    for (const T1031Sor& s : w.model().sorok()) EXPECT_FALSE(s.nyomtat);
    QTest::keyClick(&w, Qt::Key_J, Qt::AltModifier);
    vexo::shell::testing::access_key_done(&w);  // its button clicked
    for (const T1031Sor& s : w.model().sorok()) EXPECT_TRUE(s.nyomtat);
    EXPECT_EQ(w.racs()->currentIndex().row(), 0);
    EXPECT_TRUE(w.racs()->hasFocus());

    // August by keyboard: empty, closed to fill and export; the focus stays on the chooser.
    QTest::keyClick(&w, Qt::Key_H, Qt::AltModifier);
    ASSERT_TRUE(w.honap()->hasFocus());
    QTest::keyClick(w.honap(), Qt::Key_Up);
    EXPECT_EQ(w.model().honap(), 8);
    EXPECT_EQ(w.sorok().rowCount(), 0);
    EXPECT_FALSE(w.feltolt()->isEnabled());
    EXPECT_FALSE(w.exportalas()->isEnabled());
    EXPECT_TRUE(w.honap()->hasFocus());
    QTest::keyClick(w.honap(), Qt::Key_Down);
    EXPECT_EQ(w.sorok().rowCount(), 3);
    EXPECT_TRUE(w.exportalas()->isEnabled());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

// The export attacked: a disk too full for the file, a run killed halfway, two copies writing one
// file at once. The earlier file stays whole, a failure is told, never followed by success.
TEST(T1031, AFullDiskAKilledRunAndTwoCopiesLeaveAWholeFile) {
    Konyv06 k;
    auto& m = k.m;
    auto& p = k.p;
    auto t = k.nyit();
    ASSERT_TRUE(t.ok()) << t.error().message;
    shell::AbevBeallitas abev;
    abev.platform = shell::Platform::Unix;
    const fs::path imp = m.dir / "Ki.imp";
    shell::ScriptedFileDialog d;
    d.answers = {imp.string()};
    ASSERT_TRUE((*t)->exportal(d, abev).ok());
    const std::string elso = test::read_file(imp);
    (*t)->sorok()[1].nyomtat = true;  // a longer file next
    p.shown.clear();
    {
        struct rlimit regi {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &regi), 0);
        auto* elozo = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit kicsi = regi;
        kicsi.rlim_cur = elso.size() / 2;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &kicsi), 0);
        d.answers = {imp.string()};
        Status st = (*t)->exportal(d, abev);
        ::setrlimit(RLIMIT_FSIZE, &regi);
        std::signal(SIGXFSZ, elozo);
        EXPECT_FALSE(st.ok());
    }
    ASSERT_EQ(p.shown.size(), 1u);  // the failure alone: no success, no notice after it
    EXPECT_EQ(p.shown[0].title, "Export");
    EXPECT_NE(p.shown[0].text.find("Ki.imp"), std::string::npos) << p.shown[0].text;
    EXPECT_EQ(test::read_file(imp), elso);
    d.answers = {imp.string()};
    ASSERT_TRUE((*t)->exportal(d, abev).ok());
    const std::string masodik = test::read_file(imp);
    ASSERT_NE(masodik, elso);
    // Two copies write the file over and over, one of them killed at a different moment each
    // time: the file is always one of the two whole.
    (*t)->sorok()[1].nyomtat = false;
    for (int i = 0; i < 12; ++i) {
        pid_t kids[2];
        for (int j = 0; j < 2; ++j) {
            kids[j] = ::fork();
            ASSERT_GE(kids[j], 0);
            if (kids[j] == 0) {
                shell::ScriptedPrompter csendes;
                auto sajat = k.nyit(&csendes);
                if (!sajat) ::_exit(2);
                if (j == 1) (*sajat)->sorok()[1].nyomtat = true;
                for (;;) {
                    shell::ScriptedFileDialog dd;
                    dd.answers = {imp.string()};
                    (void)(*sajat)->exportal(dd, abev);
                }
            }
        }
        ::usleep(useconds_t(2000 + 700 * i));
        for (pid_t k : kids) ::kill(k, SIGKILL);
        for (pid_t k : kids) ::waitpid(k, nullptr, 0);
        const std::string most = test::read_file(imp);
        EXPECT_TRUE(most == elso || most == masodik) << i << ": " << most.size() << " bytes";
    }
}

// As the menu opens it: by name in the program's registry, in the 2006 books' folder, left by Esc.
TEST(T1031Window, OpenedByItsName) {
    shell::testing::app();
    shell::testing::CaughtWarnings warnings;
    Konyv06 k;
    const test::Mappa& m = k.m;
    const shell::Globals mentett = shell::globals();
    const fs::path elotte = fs::current_path();
    fs::current_path(m.dir);
    shell::globals().set_year(2006);
    shell::globals().ktar = "TESZ2006";
    shell::globals().aktazon = "TESZ";
    if (!shell::forms().has("06t1031")) register_taxforms_forms(shell::forms());
    bool megnyilt = false;
    shell::testing::on_modal([&](QWidget* d) {
        auto* w = dynamic_cast<T1031Ablak*>(d);
        ASSERT_NE(w, nullptr);
        megnyilt = true;
        EXPECT_EQ(w->sorok().rowCount(), 3);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    shell::forms().open("06t1031");
    EXPECT_TRUE(megnyilt);
    EXPECT_TRUE(warnings.shown().empty());
    shell::globals() = mentett;
    fs::current_path(elotte);
}
