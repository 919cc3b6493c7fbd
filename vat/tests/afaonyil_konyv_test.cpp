// The recapitulative statement over a test client's books: the run over the cash book and the
// unpaid invoices, the hand-over of each generation to the form program's stand-in, and the
// window of each record on the offscreen platform.
#include <QComboBox>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cashbook/tests/urlapfixture.h"
#include "platform/report/document.h"
#include "platform/report/layout.h"
#include "shell/datumint.h"
#include "shell/exprfunctions.h"
#include "shell/formregistry.h"
#include "shell/mainmenu.h"
#include "shell/helpers.h"
#include "shell/listak.h"
#include "shell/sajtextbox.h"
#include "shell/tests/anykstandin.h"
#include "shell/tests/widgettest.h"
#include "vat/afaonyil_view.h"
#include "vat/register.h"

using namespace vexo;
using namespace vexo::vat;
using namespace vexo::cashbook::testing;
using namespace vexo::shell::testing;

namespace {

// A file's bytes, whole.
constexpr auto olvas = &table::test::read_file;

class Onyil : public UrlapTeszt {
protected:
    void SetUp() override {
        UrlapTeszt::SetUp();
        // 1100 goods, 1200 services, 5100 goods.
        auto rov = must(table::Cursor::open("rovatok.dbf"));
        must(rov.go_top());
        while (!rov.eof()) {
            std::string kod = shell::text::trim(must(rov.get("rovatszam")).text());
            must(rov.replace({{"kozterm", Value(kod == "1100" || kod == "5100")}, {"kozszolg", Value(kod == "1200")}}));
            must(rov.skip());
        }
        // Partners 1 and 2 in the statement, 3 not.
        auto pa = must(table::Cursor::open(g.hovap));
        must(pa.go_top());
        const char* adosz[] = {"DE111", "ATU222", "FR333"};
        for (int i = 0; i < 3; ++i, must(pa.skip()))
            must(pa.replace({{"onyil", Value(i < 2)}, {"kadoszam", Value(adosz[i])}, {"orszkod", Value(std::string(adosz[i], 2))}}));
        auto v = must(table::Cursor::open("vallalk.dbf"));
        must(v.go_top());
        must(v.replace({{"nev", Value("Teszt & Társa Kft.")}, {"kadoszam", Value("HU12345678")}, {"varos", Value("Pécs")}}));
        auto c = must(table::Cursor::open("conf.dbf"));
        must(c.go_top());
        must(c.replace({{"aktazon", Value("TESZ")}}));
    }
    Afaonyil nyit(const char* nev, const std::string& kev = "2014") {
        return must(Afaonyil::nyit(*onyil_rekord(nev), years::evszam(kev), g.hova, g.hovas, g.hovap, (dir / "rovatok.dbf").string()));
    }
    void bejegyzes(Date afaesed, bool bevet, int64_t cegkod, const std::vector<cashbook::Sor>& sorok) {
        tetel(afaesed, bevet, "P", sorok, {{"cegkod", Value(Decimal(cegkod))}});
    }
};

TEST_F(Onyil, RunOverTheBooksAndTheUnpaidInvoices) {
    bejegyzes(nap(2014, 1, 10), true, 1, {sor("1100", 1, 1000, 0, 4), sor("1200", 2, 300, 0, 4)});
    bejegyzes(nap(2014, 1, 11), false, 2, {sor("5100", 3, 700, 0, 4)});
    bejegyzes(nap(2014, 1, 12), true, 3, {sor("1100", 1, 5000, 0, 4)});  // not in the statement
    bejegyzes(nap(2014, 2, 1), true, 1, {sor("1100", 1, 9000, 0, 4)});   // a day outside
    szamla(true, {sor("1100", 1, 250, 0, 4)}, {{"cegkod", Value(Decimal(1))}, {"afaesed", Value(nap(2014, 1, 31))}});
    auto m = nyit("afaonyil12");
    must(m.futtat(nap(2014, 1, 1), nap(2014, 1, 31)));
    EXPECT_EQ(must(m.sorok()), (std::vector<OnyilSor>{{"DE", "DE111", "Alfa Kft.", 2, Decimal(1250), 1},
                                                      {"AT", "ATU222", "Béta Bt.", 1, Decimal(700), 2},
                                                      {"DE", "DE111", "Alfa Kft.", 1, Decimal(300), 3}}));
    // The first kind is shown; an amount typed over stands until the next run.
    EXPECT_EQ(m.munka().record_count(), 3u);
    must(m.valaszt(1));
    must(m.munka().go_top());
    EXPECT_EQ(shell::text::trim(must(m.munka().get("kadosz")).text()), "DE111");
    must(m.munka().set("osszeg", Value(Decimal(4321))));
    EXPECT_EQ(must(m.sorok())[0].osszeg, Decimal(4321));
    must(m.futtat(nap(2014, 1, 1), nap(2014, 1, 31)));
    EXPECT_EQ(must(m.sorok())[0].osszeg, Decimal(1250));
    // Reversed dates: an empty table.
    must(m.futtat(nap(2014, 1, 31), nap(2014, 1, 1)));
    EXPECT_TRUE(must(m.sorok()).empty());
}

TEST_F(Onyil, ZeroVatEntriesInTheOrderFound) {
    // 2009: whole entries with no VAT, the cash book first, then the unpaid invoices; a partner
    // met first in an invoice comes after every partner of the cash book, whatever its number.
    szamla(true, {sor("9999", 1, 400, 0, 4)}, {{"cegkod", Value(Decimal(2))}, {"afaesed", Value(nap(2009, 1, 5))}});
    szamla(true, {sor("1100", 1, 100, 0, 4)}, {{"cegkod", Value(Decimal(1))}, {"afaesed", Value(nap(2009, 1, 6))}});
    bejegyzes(nap(2009, 1, 20), true, 1, {sor("1400", 1, 1000, 0, 4), sor("", 2, 50, 0, 4)});
    bejegyzes(nap(2009, 1, 21), true, 1, {sor("1100", 1, 7000, 270, 1)});  // VAT on it: left out
    bejegyzes(nap(2009, 1, 22), false, 1, {sor("5100", 3, -300, 0, 4)});
    auto m = nyit("afaonyil09", "2009");
    must(m.futtat(nap(2009, 1, 1), nap(2009, 1, 31)));
    EXPECT_EQ(must(m.sorok()), (std::vector<OnyilSor>{{"DE", "DE111", "Alfa Kft.", 2, Decimal(1150), 1},
                                                      {"DE", "DE111", "Alfa Kft.", 1, Decimal(-300), 2},
                                                      {"AT", "ATU222", "Béta Bt.", 1, Decimal(400), 1}}));
    // The kind shown: goods supplied, in the order found.
    must(m.valaszt(1));
    must(m.munka().go_top());
    EXPECT_EQ(shell::text::trim(must(m.munka().get("kadosz")).text()), "DE111");
}

TEST_F(Onyil, TheSpreadsheetTakesTheKindShownThePrintEveryKind) {
    bejegyzes(nap(2014, 1, 10), true, 1, {sor("1100", 1, 1000, 0, 4), sor("1200", 2, 300, 0, 4)});
    bejegyzes(nap(2014, 1, 11), false, 2, {sor("5100", 3, 700, 0, 4)});
    auto m = nyit("afaonyil12");
    must(m.futtat(nap(2014, 1, 1), nap(2014, 1, 31)));
    must(m.valaszt(3));
    auto x = must(shell::sorok_masolata(m.munka()));
    ASSERT_EQ(x.record_count(), 1u);
    must(x.go_top());
    EXPECT_EQ(must(x.get("osszeg")).as_decimal(), Decimal(300));
    x.close();
    auto ny = must(m.nyomtatasi_masolat());
    EXPECT_EQ(ny.cursor().record_count(), 3u);
    // The grid still shows the kind chosen after the print copy was taken.
    EXPECT_EQ(must(m.munka().get("kadosz")).text().substr(0, 5), "DE111");
    EXPECT_EQ(m.fajta(), 3);
}

TEST_F(Onyil, DirectionSwitchEmptiesTheTable) {
    bejegyzes(nap(2007, 1, 10), true, 1, {sor("1400", 1, 1000, 200, 1)});
    bejegyzes(nap(2007, 1, 11), false, 2, {sor("5100", 3, 700, 0, 4)});
    auto m = nyit("afaonyil", "2007");
    must(m.futtat(nap(2007, 1, 1), nap(2007, 1, 31)));
    EXPECT_EQ(must(m.sorok()), (std::vector<OnyilSor>{{"DE", "DE111", "Alfa Kft.", 1, Decimal(1000), 0}}));
    must(m.valaszt(2));
    EXPECT_EQ(m.munka().record_count(), 0u);
    must(m.futtat(nap(2007, 1, 1), nap(2007, 1, 31)));
    EXPECT_EQ(must(m.sorok()), (std::vector<OnyilSor>{{"AT", "ATU222", "Béta Bt.", 1, Decimal(700), 0}}));
}

TEST_F(Onyil, ClientBlockFromTheClientTable) {
    auto v = must(table::Cursor::open("vallalk.dbf"));
    must(v.go_top());
    must(v.replace({{"nev_t", Value("dr.")}, {"nev_v", Value("Nagy")}, {"nev_k", Value("Éva")}, {"adoazon", Value("8123456789")}}));
    v.close();
    EXPECT_EQ(onyil_aktazon(dir), "TESZ");
    OnyilUgyfel u = must(onyil_ugyfel(dir, onyil_aktazon(dir)));
    EXPECT_EQ(u.nev, "Teszt & Társa Kft.");
    EXPECT_EQ(u.kadoszam, "HU12345678");
    EXPECT_EQ(u.adoazon, "8123456789");
    EXPECT_EQ(u.varos, "Pécs");
    EXPECT_EQ(u.nev_t + "|" + u.nev_v + "|" + u.nev_k, "dr.|Nagy|Éva");
    // Not found: named, so that no file goes out with empty client fields.
    auto nincs = onyil_ugyfel(dir, "NINCS");
    ASSERT_FALSE(nincs.ok());
    EXPECT_EQ(nincs.error().kind, ErrorKind::NotFound);
    EXPECT_EQ(nincs.error().message, "Az ügyfél (NINCS) nem található az ügyfelek között.");
}

TEST(OnyilMenu, TheMenuOpensTheStatementOfEveryYear) {
    shell::FormRegistry registry;
    register_vat_forms(registry);
    for (const char* kev : {"2023", "2020", "2014", "2012", "2011", "2010", "2009", "2008", "2007", "2001"}) {
        std::string nev = shell::year_form(shell::YearBar::Osszesito, years::legkozelebbi(years::evszam(kev)));
        EXPECT_TRUE(registry.has(nev)) << kev;
        // The bar's form and the rules the year reads are the same record.
        ASSERT_NE(onyil_rekord(nev), nullptr) << kev;
        EXPECT_EQ(onyil_rekord(nev), &onyil_rekord_ev(years::evszam(kev))) << kev;
    }
}

// ---- Hand-over ---------------------------------------------------------------------------------

struct Atadas {
    StandIn s;
    shell::ScriptedPrompter p;
    shell::ScriptedFileDialog f;
    OnyilKornyezet k;
    std::string imp;
    explicit Atadas(const std::string& nev = "ABCD_Statement.imp") {
        imp = s.tmp.filePath(QString::fromStdString(nev)).toStdString();
        f.answers = {imp};
        k = {&p, &f, s.beallitas(), "ABCD", *Date::from_ymd(2014, 4, 10)};
    }
    // ABEV2006 at `abev_kt` on the Windows rules: a stand-in script that records its folder.
    void windows() {
        QString abev = s.tmp.filePath("abev2006");
        QFile fa(abev);
        fa.open(QIODevice::WriteOnly);
        fa.write("#!/bin/sh\npwd > abev2006.txt\n");
        fa.close();
        fa.setPermissions(fa.permissions() | QFileDevice::ExeOwner);
        k.abev.abev_kt = abev.toStdString();
        k.abev.platform = shell::Platform::Windows;
    }
    std::string lista() const { return imp.substr(0, imp.size() - 3) + "TXT"; }
    Status futtat(const char* kev) {
        const OnyilRekord& r = onyil_rekord_ev(years::evszam(kev));
        return onyil_export(r, years::evszam(kev), 1, OnyilUgyfel{}, {}, *Date::from_ymd(2014, 1, 1), *Date::from_ymd(2014, 1, 31), k);
    }
    std::vector<std::string> cimek() const {
        std::vector<std::string> r;
        for (auto& x : p.shown) r.push_back(x.title);
        return r;
    }
};

TEST(OnyilAtadas, EachGenerationHandsOverAsItsFormProgramReads) {
    {
        Atadas a;  // from 2012: the question, then ÁNYK with the import file
        a.p.answers = {true};
        ASSERT_TRUE(a.futtat("2014").ok());
        EXPECT_EQ(a.f.asked.at(0).default_name, "ABCD_14A60_20140410");
        EXPECT_EQ(a.f.asked.at(0).extension, "imp");
        EXPECT_EQ(a.cimek(), std::vector<std::string>{"Importálás ÁNYK-ba"});
        EXPECT_EQ(a.p.shown[0].text,
                  "Exportálás a megadott fájlba megtörtént! Kívánja az elkészült importfájlt automatikusan betölteni az ÁNYK "
                  "programba?\n\n");
        EXPECT_EQ(a.s.record().value(1), QString::fromStdString("cmd:file.import " + a.imp));
        EXPECT_FALSE(QFile::exists(QString::fromStdString(a.lista())));
    }
    for (const char* kev : {"2011", "2010", "2009"}) {
        Atadas a;  // 2009-2011: the message, the question, the list file, ÁNYK with the list
        a.p.answers = {true};
        ASSERT_TRUE(a.futtat(kev).ok()) << kev;
        bool anyk = std::string(kev) == "2011";
        EXPECT_EQ(a.cimek(), (std::vector<std::string>{"Export", anyk ? "Importálás ÁNYK-ba" : "Importálás az ABEV-be"})) << kev;
        EXPECT_EQ(olvas(a.lista()), a.imp) << kev << ": the path with its case, no line end";
        EXPECT_EQ(a.s.record().value(1), QString::fromStdString("cmd:file.import " + a.lista())) << kev;
    }
    {
        Atadas a;  // No: the import file stays, no list file, nothing started
        a.p.answers = {false};
        ASSERT_TRUE(a.futtat("2010").ok());
        EXPECT_TRUE(QFile::exists(QString::fromStdString(a.imp)));
        EXPECT_FALSE(QFile::exists(QString::fromStdString(a.lista())));
        EXPECT_TRUE(a.s.record(200).isEmpty());
    }
    {
        Atadas a;  // 2008 without ABEV2006: no chooser, ÁNYK with the list
        a.p.answers = {true};
        ASSERT_TRUE(a.futtat("2008").ok());
        EXPECT_EQ(a.p.choose_calls, 0);
        EXPECT_EQ(a.s.record().value(1), QString::fromStdString("cmd:file.import " + a.lista()));
    }
    {
        Atadas a;  // before 2008 without ABEV2006: the message, then silence
        ASSERT_TRUE(a.futtat("2007").ok());
        EXPECT_EQ(a.f.asked.at(0).default_name, "ABCD_ossznyil60_20140410");
        EXPECT_EQ(a.cimek(), std::vector<std::string>{"Export"});
        EXPECT_FALSE(QFile::exists(QString::fromStdString(a.lista())));
    }
}

TEST(OnyilAtadas, WindowsBranchesThroughThePlatformSetting) {
    {
        Atadas a;  // 2008: the chooser; ABEV2006 chosen
        a.windows();
        a.p.answers = {true};
        a.p.choices = {0};
        ASSERT_TRUE(a.futtat("2008").ok());
        EXPECT_EQ(a.p.choose_calls, 1);
        EXPECT_EQ(olvas(a.lista()), a.imp);
        QFile rec(a.s.tmp.filePath("abev2006.txt"));
        for (int i = 0; i < 250 && !rec.exists(); ++i) QThread::msleep(20);
        EXPECT_TRUE(rec.exists()) << "ABEV2006 started";
        EXPECT_TRUE(a.s.record(200).isEmpty()) << "ÁNYK not started";
    }
    {
        Atadas a;  // 2008: cancelled chooser, both files stay, nothing started
        a.windows();
        a.p.answers = {true};
        a.p.choices = {2};
        EXPECT_FALSE(a.futtat("2008").ok());
        EXPECT_TRUE(QFile::exists(QString::fromStdString(a.imp)));
        EXPECT_TRUE(QFile::exists(QString::fromStdString(a.lista())));
        EXPECT_TRUE(a.s.record(200).isEmpty());
    }
    {
        Atadas a;  // before 2008 with ABEV2006: the question, the list, ABEV2006
        a.windows();
        a.p.answers = {true};
        ASSERT_TRUE(a.futtat("2007").ok());
        EXPECT_EQ(a.cimek(), (std::vector<std::string>{"Export", "Importálás az ABEV-be"}));
        EXPECT_EQ(olvas(a.lista()), a.imp);
        QFile rec(a.s.tmp.filePath("abev2006.txt"));
        for (int i = 0; i < 250 && !rec.exists(); ++i) QThread::msleep(20);
        EXPECT_TRUE(rec.exists());
    }
}

TEST(OnyilAtadas, AFileThatCannotBeWrittenIsNamedAndNothingFollows) {
    for (const char* kev : {"2014", "2011", "2009", "2008", "2007"}) {
        Atadas a("nincs ilyen mappa/ABCD.imp");
        a.p.answers = {true, true};
        EXPECT_FALSE(a.futtat(kev).ok()) << kev;
        ASSERT_EQ(a.p.shown.size(), 1u) << kev << ": no completion message, no question";
        EXPECT_NE(a.p.shown[0].text.find(a.imp), std::string::npos) << kev;
        EXPECT_TRUE(a.s.record(100).isEmpty()) << kev;
    }
    // The list file cannot be written (a folder holds its name): named, nothing started.
    for (const char* kev : {"2011", "2008"}) {
        Atadas a;
        QDir().mkpath(QString::fromStdString(a.lista()));
        a.p.answers = {true};
        EXPECT_FALSE(a.futtat(kev).ok()) << kev;
        ASSERT_EQ(a.p.shown.size(), 3u) << kev << ": the completion message, the question, the failure";
        EXPECT_NE(a.p.shown[2].text.find(a.lista()), std::string::npos) << kev;
        EXPECT_EQ(a.p.choose_calls, 0);
        EXPECT_TRUE(a.s.record(100).isEmpty()) << kev;
    }
    // A cancelled dialog: nothing written, nothing shown.
    Atadas c;
    c.f.answers = {std::nullopt};
    auto st = c.futtat("2014");
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().kind, ErrorKind::Cancelled);
    EXPECT_TRUE(c.p.shown.empty());
}

TEST(OnyilAtadas, TheListFileKeepsThePathsCaseAndItsLetters) {
    // The path as the form program opens it: its case kept, and in the file-name encoding of
    // the platform (Windows-1250 on Windows, UTF-8 elsewhere), so that "ó" names the file.
    for (shell::Platform pl : {shell::Platform::Unix, shell::Platform::Windows}) {
        Atadas a("Mappa/ABCD_11A60_Próba.imp");
        a.k.abev.platform = pl;
        QDir().mkpath(a.s.tmp.filePath("Mappa"));
        a.p.answers = {true};
        (void)a.futtat("2011");
        std::string vart = pl == shell::Platform::Windows ? must(from_utf8(a.imp, CodePage::Cp1250)) : a.imp;
        EXPECT_EQ(olvas(a.s.tmp.filePath("Mappa/ABCD_11A60_Próba.TXT").toStdString()), vart) << int(pl);
    }
}

// ---- The window --------------------------------------------------------------------------------

class OnyilAblak : public Onyil {
protected:
    void SetUp() override {
        Onyil::SetUp();
        app();
        shell::globals() = g;
    }
    static QString cella(QTableView* t, int r, int c) { return t->model()->index(r, c).data().toString().trimmed(); }
    CaughtWarnings warnings;
};

TEST_F(OnyilAblak, EveryRecordOpensComputesTakesATypedAmountAndCloses) {
    struct Eset {
        const char* nev;
        const char* kev;
        int fajtak;
        const char* gomb;
    } esetek[] = {{"afaonyil12", "2014", 4, "Exp. ÁNYK-ba"}, {"afaonyil10", "2011", 4, "Exp. ABEV-be"},
                  {"afaonyil09", "2009", 2, "Exp. ABEV-be"}, {"afaonyil08", "2008", 2, "Exp. ABEV-be"},
                  {"afaonyil", "2007", 2, "Exp. ABEV-be"}};
    for (const Eset& e : esetek) {
        int ev = std::stoi(e.kev);
        bejegyzes(nap(ev, 1, 10), true, 1, {sor("1100", 1, 1000, 0, 4)});
        g.set_year(years::evszam(e.kev));
        shell::globals() = g;
        auto m = nyit(e.nev, e.kev);
        vat::afaonyil w(m);
        Atadas a;
        a.p.answers = {false, false};
        a.k.aktazon = "TESZ";  // the books' client: one the client table lacks is named, no file written
        w.kornyezet = [&] { return a.k; };
        show_active(w);
        EXPECT_EQ(shell::globals().hazon, 21) << e.nev;
        EXPECT_EQ(w.windowTitle(), "Összesítő nyilatkozat");
        EXPECT_EQ(w.exportgomb()->text().remove('&'), e.gomb) << e.nev;
        EXPECT_TRUE(w.fajta(1)->isChecked());
        EXPECT_EQ(int(w.findChildren<QRadioButton*>().size()), e.fajtak) << e.nev;
        EXPECT_FALSE(w.nyomtatas()->isEnabled());
        EXPECT_FALSE(w.exportgomb()->isEnabled());
        EXPECT_EQ(w.idoszak()->dattol()->text(), QString("%1.01.01").arg(ev));
        EXPECT_TRUE(w.rendezes()->isDefault());
        QTest::mouseClick(w.rendezes(), Qt::LeftButton);
        EXPECT_TRUE(w.nyomtatas()->isEnabled()) << e.nev;
        EXPECT_TRUE(w.exportgomb()->isEnabled()) << e.nev;
        auto* racs = w.racs();
        ASSERT_EQ(racs->model()->rowCount(), 1) << e.nev;
        EXPECT_EQ(cella(racs, 0, 1), "DE111");
        EXPECT_EQ(cella(racs, 0, 4), "1 000");
        // Overtyped: the file carries the typed amount.
        ASSERT_TRUE(racs->model()->setData(racs->model()->index(0, 4), QString("2600"), Qt::EditRole)) << e.nev;
        QTest::mouseClick(w.exportgomb(), Qt::LeftButton);
        std::string t = olvas(a.imp);
        EXPECT_NE(t.find("]=3\r\n"), std::string::npos) << e.nev << ": 2600 forints as 3 thousand";
        // A new period disables print and export; the rows stay.
        w.idoszak()->combo1()->setCurrentIndex(1);
        EXPECT_FALSE(w.nyomtatas()->isEnabled());
        EXPECT_FALSE(w.exportgomb()->isEnabled());
        EXPECT_EQ(racs->model()->rowCount(), 1);
        // The second option: another kind shown, or before 2008 the other direction (emptied).
        QTest::mouseClick(w.fajta(2), Qt::LeftButton);
        EXPECT_EQ(racs->model()->rowCount(), 0) << e.nev;
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        // The next record's books start again.
        auto v = must(table::Cursor::open(g.hova));
        must(v.go_top());
        while (!v.eof()) {
            must(v.delete_record());
            must(v.skip());
        }
    }
    for (auto& s : warnings.shown()) ADD_FAILURE() << s.title << ": " << s.text;
}

TEST_F(OnyilAblak, AFailedRunLeavesNothingToPrintOrHandOver) {
    bejegyzes(nap(2014, 1, 10), true, 1, {sor("1100", 1, 1000, 0, 4)});
    auto m = nyit("afaonyil12");
    vat::afaonyil w(m);
    show_active(w);
    QTest::mouseClick(w.rendezes(), Qt::LeftButton);
    ASSERT_TRUE(w.exportgomb()->isEnabled());
    // The partner table gone (damaged, moved away by another user): the run fails and says so,
    // and the emptied table is neither printed nor handed over as the statement.
    fs::rename(g.hovap, g.hovap + ".el");
    QTest::mouseClick(w.rendezes(), Qt::LeftButton);
    fs::rename(g.hovap + ".el", g.hovap);
    EXPECT_FALSE(w.nyomtatas()->isEnabled());
    EXPECT_FALSE(w.exportgomb()->isEnabled());
    EXPECT_TRUE(w.rendezes()->isEnabled());
    ASSERT_EQ(warnings.shown().size(), 1u);
    EXPECT_NE(warnings.shown()[0].text.find("partnertörzs"), std::string::npos) << warnings.shown()[0].text;
    // The next run that succeeds enables them again.
    QTest::mouseClick(w.rendezes(), Qt::LeftButton);
    EXPECT_TRUE(w.exportgomb()->isEnabled());
    EXPECT_TRUE(w.nyomtatas()->isEnabled());
    QTest::keyClick(&w, Qt::Key_Escape);
}

TEST_F(OnyilAblak, TheDirectionChosenAgainKeepsTheRows) {
    bejegyzes(nap(2007, 1, 10), true, 1, {sor("1100", 1, 1000, 0, 4)});
    g.set_year(2007);
    shell::globals() = g;
    auto m = nyit("afaonyil", "2007");
    vat::afaonyil w(m);
    show_active(w);
    QTest::mouseClick(w.rendezes(), Qt::LeftButton);
    ASSERT_EQ(w.racs()->model()->rowCount(), 1);
    // A click on the direction already chosen changes nothing: the rows and what they allow stay.
    QTest::mouseClick(w.fajta(1), Qt::LeftButton);
    EXPECT_EQ(w.racs()->model()->rowCount(), 1);
    EXPECT_TRUE(w.nyomtatas()->isEnabled());
    EXPECT_TRUE(w.exportgomb()->isEnabled());
    // The other direction empties the table and needs a new run.
    QTest::mouseClick(w.fajta(2), Qt::LeftButton);
    EXPECT_EQ(w.racs()->model()->rowCount(), 0);
    EXPECT_FALSE(w.exportgomb()->isEnabled());
    QTest::keyClick(&w, Qt::Key_Escape);
}

// "Rendezés" by its access key, a typed date not yet left: a date that is no date stops the run
// with the box's warning, and nothing is computed for dates other than those shown.
TEST_F(OnyilAblak, RendezesRefusesATypedDateThatIsNoDate) {
    bejegyzes(nap(2014, 1, 10), true, 1, {sor("1100", 1, 1000, 0, 4)});
    auto m = nyit("afaonyil12");
    vat::afaonyil w(m);
    show_active(w);
    w.idoszak()->combo1()->setCurrentIndex(16);
    auto* tol = w.idoszak()->dattol();
    tol->setFocus();
    tol->selectAll();
    QTest::keyClicks(tol, "2014.13.01");
    QTest::keyClick(&w, Qt::Key_R, Qt::AltModifier);
    vexo::shell::testing::access_key_done(&w);  // its button clicked
    ASSERT_EQ(warnings.shown().size(), 1u);
    EXPECT_EQ(w.racs()->model()->rowCount(), 0) << "computed for a period the box does not show";
    EXPECT_FALSE(w.nyomtatas()->isEnabled());
    EXPECT_FALSE(w.exportgomb()->isEnabled());
    // Put right, the same key computes the dates shown.
    tol->selectAll();
    QTest::keyClicks(tol, "2014.01.05");
    QTest::keyClick(&w, Qt::Key_R, Qt::AltModifier);
    vexo::shell::testing::access_key_done(&w);  // its button clicked
    EXPECT_EQ(warnings.shown().size(), 1u);
    EXPECT_EQ(w.racs()->model()->rowCount(), 1);
    EXPECT_TRUE(w.exportgomb()->isEnabled());
    QTest::keyClick(&w, Qt::Key_Escape);
}

// An amount typed into the grid's cell and not yet left, then the export's or the print's
// access key: the file carries the amount typed, as the cell shows it.
TEST_F(OnyilAblak, AnAmountTypedAndNotLeftGoesIntoTheFile) {
    bejegyzes(nap(2014, 1, 10), true, 1, {sor("1100", 1, 1000, 0, 4)});
    auto m = nyit("afaonyil12");
    vat::afaonyil w(m);
    Atadas a;
    a.p.answers = {false};
    a.k.aktazon = "TESZ";
    w.kornyezet = [&] { return a.k; };
    show_active(w);
    QTest::keyClick(&w, Qt::Key_R, Qt::AltModifier);
    vexo::shell::testing::access_key_done(&w);  // its button clicked
    auto* racs = w.racs();
    ASSERT_EQ(racs->model()->rowCount(), 1);
    QModelIndex cell = racs->model()->index(0, 4);
    racs->setCurrentIndex(cell);  // the cell's editor opens as it becomes current
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr) << "the cell's editor has the focus";
    box->selectAll();
    QTest::keyClicks(box, "2600");
    QTest::keyClick(&w, Qt::Key_E, Qt::AltModifier);
    vexo::shell::testing::access_key_done(&w);  // its button clicked
    std::string t = olvas(a.imp);
    ASSERT_FALSE(t.empty());
    EXPECT_NE(t.find("1715[1]=3\r\n"), std::string::npos) << "2600 forints typed, as 3 thousand: " << t;
    EXPECT_EQ(cella(racs, 0, 4), "2 600");
    for (auto& s : warnings.shown()) ADD_FAILURE() << s.title << ": " << s.text;
    QTest::keyClick(&w, Qt::Key_Escape);
}

TEST_F(OnyilAblak, BothLayoutsLayOutTheirRows) {
    bejegyzes(nap(2014, 1, 10), true, 1, {sor("1100", 1, 1000, 0, 4), sor("1200", 2, 300, 0, 4)});
    bejegyzes(nap(2014, 1, 11), false, 2, {sor("5100", 3, 700, 0, 4)});
    auto dir_ = fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports";
    shell::ListVariables vars({{"idoszak", Value("2014.01.01 - 2014.01.31")}, {"kicsoda", Value("Teszt Kft.")},
                               {"kev", Value("2014")}, {"idoszak2", Value("14A60 ÖSSZESÍTŐ NYILATKOZAT")},
                               {"idoszak3", Value("09A60-01 Közösségi termékértékesítések részletezése")}});
    report::Context ctx;
    ctx.env.functions = &shell::shell_functions();
    ctx.env.variables = &vars;
    for (const char* nev : {"afaonyil12", "afaonyil09", "afaonyil"}) {
        auto m = nyit(nev);
        must(m.futtat(nap(2014, 1, 1), nap(2014, 1, 31)));
        auto copy = must(m.nyomtatasi_masolat());
        auto l = report::load_layout(dir_, m.rekord().nyomtatas);
        ASSERT_TRUE(l.ok()) << nev << ": " << l.error().message;
        auto doc = report::build_document(*l, copy.cursor(), ctx);
        ASSERT_TRUE(doc.ok()) << nev << ": " << doc.error().message;
        EXPECT_FALSE(doc->pages.empty()) << nev;
    }
    // The print copy of four kinds carries each row's sheet title.
    auto m = nyit("afaonyil12");
    must(m.futtat(nap(2014, 1, 1), nap(2014, 1, 31)));
    auto copy = must(m.nyomtatasi_masolat());
    must(copy.cursor().go_top());
    EXPECT_EQ(shell::text::trim(must(copy.cursor().get("lapmegnev")).text()), "14A60-01 Közösségi termékértékesítések részletezése");
    EXPECT_EQ(copy.cursor().record_count(), 3u);
}

}  // namespace
