// The settings form: the preview and printer-dialog boxes that exclude each other, the
// VAT-deferral field of the year, the form programs' folders, a cancel that leaves `conf`
// and the globals as they were, a save that copies the globals, and a save that meets
// another user's change.
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <fstream>
#include <sstream>
#include <gtest/gtest.h>

#include "shell/beallit.h"
#include "shell/beallit_view.h"
#include "platform/table/structure.h"
#include "shell/helpers.h"
#include "tablefixture.h"
#include "widgettest.h"

using namespace vexo;
using namespace vexo::shell;
using namespace vexo::shell::testing;

namespace {

namespace fs = std::filesystem;

// A data folder whose conf.dbf has every column the master dictionary gives it, in one record.
class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        auto dict = load_shipped_table(fs::path(LEDVORA_SOURCE_DIR) / "data" / "tables" / "structt.txt");
        ASSERT_TRUE(dict.ok()) << dict.error().message;
        std::vector<table::FieldDef> fields;
        for (auto& r : dict->rows)
            if (r[0].text() == "CONF.DBF")
                fields.push_back({r[1].text(), r[2].text()[0], int(*r[3].number().to_int64()),
                                  int(*r[4].number().to_int64())});
        ASSERT_TRUE(table::create_table((folder / "conf.dbf").string(), fields).ok());
        auto c = table::Cursor::open((folder / "conf.dbf").string());
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c->append({{"b1", Value(true)}, {"b2", Value(false)}, {"b3", Value(true)}, {"belvo", Value(true)},
                               {"datselect", Value(Decimal(1))}, {"abnap", Value(Decimal(8))},
                               {"abnap08", Value(Decimal(15))}, {"sorpero1", Value(Decimal(60))}})
                        .ok());
        g = Globals();
    }

    std::unique_ptr<Beallitasok> open(const char* kev = "2014") {
        auto m = Beallitasok::open(folder.dir, years::evszam(kev), [this](bool on) { pictures.push_back(on); }, Platform::Unix);
        EXPECT_TRUE(m.ok()) << (m.ok() ? "" : m.error().message);
        return m.ok() ? std::move(*m) : nullptr;
    }
    // The field as stored in the table (what another user reads).
    Value stored(const char* field) {
        auto c = table::Cursor::open((folder / "conf.dbf").string(), table::OpenMode::ReadOnly);
        EXPECT_TRUE(c.ok());
        return *c->get(field);
    }
    static void set(Beallitasok& m, const char* field, Value v) {
        auto s = m.field(field);
        ASSERT_TRUE(s.ok());
        ASSERT_TRUE((*s)->set(v).ok());
    }
    static bool on(Beallitasok& m, const char* field) { return m.get(field).logical(); }

    TempFolder folder;
    Globals g;
    ScriptedPrompter prompter;
    std::vector<bool> pictures;
};

TEST_F(Settings, PreviewAndPrinterDialogExcludeEachOther) {
    auto m = open();
    ASSERT_TRUE(on(*m, "b3"));
    set(*m, "b2", Value(true));
    EXPECT_TRUE(on(*m, "b2"));
    EXPECT_FALSE(on(*m, "b3"));
    set(*m, "b3", Value(true));
    EXPECT_FALSE(on(*m, "b2"));
    EXPECT_TRUE(on(*m, "b3"));
    set(*m, "b3", Value(false));  // both may be off
    EXPECT_FALSE(on(*m, "b2"));
    EXPECT_FALSE(on(*m, "b3"));
}

TEST_F(Settings, DeferralFieldOfTheYear) {
    EXPECT_STREQ(Beallitasok::halasztas_mezo(2007), "abnap");
    EXPECT_STREQ(Beallitasok::halasztas_mezo(2008), "abnap08");
    EXPECT_STREQ(Beallitasok::halasztas_mezo(2014), "abnap08");

    auto m = open("2007");
    set(*m, m->halasztas_mezo(), Value(Decimal(30)));
    ASSERT_TRUE(m->mentes(g, prompter));
    EXPECT_EQ(stored("abnap").number(), Decimal(30));
    EXPECT_EQ(stored("abnap08").number(), Decimal(15));  // untouched
}

TEST_F(Settings, SaveCopiesTheGlobals) {
    auto m = open();
    set(*m, "b7", Value(true));
    set(*m, "ablmax", Value(true));
    set(*m, "belvo", Value(false));
    set(*m, "datselect", Value(Decimal(3)));
    EXPECT_FALSE(g.bx[6]);  // nothing before the save
    ASSERT_TRUE(m->mentes(g, prompter));
    EXPECT_TRUE(g.bx[0]);
    EXPECT_TRUE(g.bx[2]);
    EXPECT_TRUE(g.bx[6]);
    EXPECT_FALSE(g.bx[1]);
    EXPECT_TRUE(g.ablmaxim);
    EXPECT_FALSE(g.engbelvo);
    EXPECT_EQ(g.datselectx, 3);
    EXPECT_TRUE(stored("b7").logical());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(Settings, CancelLeavesConfAndGlobalsAsTheyWere) {
    TempFolder abev;
    std::ofstream(abev / "ABEV.EXE") << "x";
    auto m = open();
    set(*m, "b1", Value(false));
    set(*m, "hatterkep", Value(false));
    set(*m, "repitol1", Value("5110"));
    m->abev_mappa(abev.dir.string(), prompter);
    EXPECT_EQ(m->get("abev_kt").text().substr(0, (abev / "ABEV.EXE").string().size()), (abev / "ABEV.EXE").string());
    m->megsem();

    EXPECT_TRUE(on(*m, "b1"));
    EXPECT_TRUE(stored("b1").logical());
    EXPECT_EQ(text::trim(stored("abev_kt").text()), "");
    EXPECT_EQ(text::trim(m->get("repitol1").text()), "");
    EXPECT_EQ(g.bx, Globals().bx);
    // The picture went away when the box was cleared, and comes back only at the next start.
    EXPECT_EQ(pictures, std::vector<bool>{false});
}

TEST_F(Settings, SaveThatMeetsAnotherUsersChange) {
    auto m = open();
    set(*m, "b1", Value(false));
    set(*m, "datselect", Value(Decimal(2)));
    {
        // Another user saves the settings meanwhile.
        auto other = table::Cursor::open((folder / "conf.dbf").string());
        ASSERT_TRUE(other.ok());
        ASSERT_TRUE(other->go_top().ok());
        ASSERT_TRUE(other->set("b5", Value(true)).ok());
    }
    EXPECT_FALSE(m->mentes(g, prompter));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].title, "Figyelem");
    EXPECT_EQ(prompter.shown[0].text, kModositasiHiba);
    // No global changed; the form shows what is stored, the other user's change included.
    EXPECT_EQ(g.bx, Globals().bx);
    EXPECT_EQ(g.datselectx, 1);
    EXPECT_TRUE(on(*m, "b1"));
    EXPECT_TRUE(on(*m, "b5"));
    EXPECT_TRUE(stored("b5").logical());
    // The user enters the change again and it is saved.
    set(*m, "b1", Value(false));
    EXPECT_TRUE(m->mentes(g, prompter));
    EXPECT_FALSE(g.bx[0]);
    EXPECT_TRUE(g.bx[4]);
}

TEST_F(Settings, FormProgramFolders) {
    auto m = open();
    TempFolder empty, anyk;
    m->abev_mappa(empty.dir.string(), prompter);
    m->abevj_mappa(empty.dir.string(), prompter);
    m->abevj_mappa("", prompter);  // the picker cancelled: nothing
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text, "A megadott könyvtárban nem találtam az ABEV programot!");
    EXPECT_EQ(prompter.shown[1].text, "A megadott könyvtárban nem találtam az ABEVJAVA programot!");

    // A start script the launcher accepts: the script beside abevjava.jar.
    std::ofstream(anyk / "abevjava_start") << "#!/bin/sh\n";
    std::ofstream(anyk / "abevjava.jar") << "x";
    m->abevj_mappa(anyk.dir.string() + "/", prompter);
    EXPECT_EQ(text::trim(m->get("abevj_kt").text()), (anyk / "abevjava_start").string());
    EXPECT_EQ(prompter.shown.size(), 2u);

    // A path longer than the field is refused, not stored cut short.
    fs::path deep = empty.dir / std::string(130, 'k');
    fs::create_directories(deep);
    std::ofstream(deep / "ABEV.EXE") << "x";
    m->abev_mappa(deep.string(), prompter);
    ASSERT_EQ(prompter.shown.size(), 3u);
    EXPECT_EQ(prompter.shown[2].text.rfind("Az útvonal nem fér el", 0), 0u);
    EXPECT_EQ(text::trim(m->get("abev_kt").text()), "");
}

TEST_F(Settings, AnykFolderFromItsInstallationFile) {
    EXPECT_EQ(anyk_cfg_mappa("abevjava.path = C:/Program Files/abevjava\r\n", Platform::Windows),
              "C:\\PROGRAM FILES\\ABEVJAVA");
    EXPECT_EQ(anyk_cfg_mappa("abevjava.path = /opt/abevjava\nmore = x\n", Platform::Unix), "/opt/abevjava");
    EXPECT_EQ(anyk_cfg_mappa("short", Platform::Unix), "");

    auto m = open();
    TempFolder profile, anyk;
    AnykKornyezet env{"", profile.dir.string()};
    m->abevj_kereses(env, prompter);  // no installation file
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].title, "Könyvtár keresés");
    EXPECT_EQ(prompter.shown[0].text, "Nem sikerült megállapítani az ABEVJAVA könyvtárát!");

    fs::create_directories(profile / ".abevjava");
    std::ofstream(profile / ".abevjava" / "abevjavapath.cfg") << "abevjava.path = " << anyk.dir.string() << "\n";
    m->abevj_kereses(env, prompter);  // the folder has no start script
    EXPECT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(text::trim(m->get("abevj_kt").text()), "");  // unchanged

    std::ofstream(anyk / "abevjava_start.sh") << "#!/bin/sh\n";
    std::ofstream(anyk / "abevjava.jar") << "x";
    m->abevj_kereses(env, prompter);
    ASSERT_EQ(prompter.shown.size(), 3u);
    EXPECT_EQ(prompter.shown[2].text, "ABEVJAVA könyvtára:\n" + (anyk / "abevjava_start.sh").string());
    EXPECT_EQ(text::trim(m->get("abevj_kt").text()), (anyk / "abevjava_start.sh").string());
}

// A start script that may not be started (here a link to another file) is named wherever the
// settings find it: the installation file's search, the folder pick and a path typed in.
TEST_F(Settings, AStartScriptThatMayNotBeStartedIsNamedWhereverItIsFound) {
    auto m = open();
    TempFolder profile, anyk, other;
    std::ofstream(other / "valami") << "#!/bin/sh\n";
    fs::create_symlink(other / "valami", anyk / "abevjava_start");
    std::ofstream(anyk / "abevjava.jar") << "x";
    fs::create_directories(profile / ".abevjava");
    std::ofstream(profile / ".abevjava" / "abevjavapath.cfg") << "abevjava.path = " << anyk.dir.string() << "\n";
    const std::string link = (anyk / "abevjava_start").string();
    AnykKornyezet env{"", profile.dir.string()};
    m->abevj_kereses(env, prompter);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find(link), std::string::npos) << prompter.shown[0].text;
    EXPECT_NE(prompter.shown[0].text.find("hivatkozás"), std::string::npos) << prompter.shown[0].text;
    m->abevj_mappa(anyk.dir.string(), prompter);
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_NE(prompter.shown[1].text.find(link), std::string::npos) << prompter.shown[1].text;
    auto box = m->field("abevj_kt");
    ASSERT_TRUE(box.ok());
    auto typed = (*box)->set(Value(link));
    ASSERT_FALSE(typed.ok());
    EXPECT_NE(typed.error().message.find(link), std::string::npos) << typed.error().message;
    EXPECT_EQ(text::trim(m->get("abevj_kt").text()), "");
}

TEST_F(Settings, FormSavesOnEnterAndTicksExclude) {
    app();
    CaughtWarnings warnings;
    auto m = open();
    globals() = Globals();
    beallit form(*m);
    show_active(form);
    EXPECT_EQ(globals().hazon, 9);
    EXPECT_EQ(form.lapok()->count(), 4);
    EXPECT_EQ(form.lapok()->tabText(2), "Beállítások 3");
    EXPECT_EQ(form.lapok()->tabText(3), "Beállítások 4");
    EXPECT_TRUE(form.control("abnap")->isHidden());  // 2014 edits abnap08
    EXPECT_FALSE(form.control("abnap08")->isHidden());

    auto* preview = static_cast<QCheckBox*>(form.control("b2"));
    auto* printer = static_cast<QCheckBox*>(form.control("b3"));
    EXPECT_TRUE(printer->isChecked());
    preview->click();
    EXPECT_TRUE(preview->isChecked());
    EXPECT_FALSE(printer->isChecked());
    QTest::keyClick(&form, Qt::Key_Return);  // "Mentés"
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(globals().bx[1]);
    EXPECT_FALSE(globals().bx[2]);
    EXPECT_TRUE(stored("b2").logical());
    EXPECT_EQ(globals().hazon, 1);
}

// A new data folder stores no rows per page: the spinner shows the 50 the printing uses.
TEST_F(Settings, NoRowsPerPageShowsTheDefault) {
    app();
    CaughtWarnings warnings;
    for (auto [tarolt, latszik] : {std::pair{0, 50}, std::pair{60, 60}, std::pair{1, 1}}) {
        {
            auto c = table::Cursor::open((folder / "conf.dbf").string());
            ASSERT_TRUE(c.ok());
            ASSERT_TRUE(c->replace({{"sorpero1", Value(Decimal(tarolt))}}).ok());
        }
        auto m = open();
        beallit form(*m);
        show_active(form);
        EXPECT_EQ(static_cast<QSpinBox*>(form.control("sorpero1"))->value(), latszik) << tarolt;
        QTest::keyClick(&form, Qt::Key_Escape);
    }
}

TEST_F(Settings, FormEscDropsTheEdits) {
    app();
    CaughtWarnings warnings;
    auto m = open();
    globals() = Globals();
    beallit form(*m);
    show_active(form);
    static_cast<QCheckBox*>(form.control("b1"))->click();
    // Esc asks before it drops what was changed: No (the default) keeps the form, Yes drops.
    QTest::keyClick(&form, Qt::Key_Escape);
    ASSERT_EQ(warnings.shown().size(), 1u);
    EXPECT_EQ(warnings.shown()[0].text, kElvetiKerdes);
    EXPECT_TRUE(form.isVisible());
    warnings.prompter.answers = {true};
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_TRUE(on(*m, "b1"));
    EXPECT_TRUE(stored("b1").logical());
    EXPECT_EQ(globals().bx, Globals().bx);
}

TEST_F(Settings, TypedValuesThatNoBookkeeperMeansAreRefused) {
    TempFolder anyk;
    std::ofstream(anyk / "abevjava_start") << "#!/bin/sh\n";
    std::ofstream(anyk / "abevjava.jar") << "x";
    std::ofstream(anyk / "ABEV.EXE") << "x";
    const std::string script = (anyk / "abevjava_start").string();
    struct Case {
        const char* field;
        Value typed;
        bool taken;
        std::string stored;  // for a path: what is stored ("" keeps the value's own text)
    } cases[] = {
        {"abnap08", Value(Decimal(0)), true, ""},
        {"abnap08", Value(Decimal(30)), true, ""},
        {"abnap08", Value(Decimal(99)), true, ""},
        {"abnap08", Value(Decimal(-1)), false, ""},
        {"abnap08", Value(Decimal(100)), false, ""},
        {"abnap", Value(Decimal(-5)), false, ""},
        {"abnap", Value(*Decimal::parse("1.5")), false, ""},
        {"abnap", Value(std::string("tíz")), false, ""},
        {"abevj_kt", Value(std::string("")), true, ""},
        {"abevj_kt", Value(script), true, script},
        {"abevj_kt", Value(anyk.dir.string()), true, script},  // the folder names its script
        {"abevj_kt", Value(std::string("C:\\PROGRAM FILES\\ABEVJAVA\\ABEVJAVA_START.BAT")), false, ""},
        {"abev_kt", Value(anyk.dir.string()), true, (anyk / "ABEV.EXE").string()},
        {"abev_kt", Value((anyk / "nincs.exe").string()), false, ""},
        {"olzulturl", Value(std::string(" https://szamlak.example/kereso ")), true, "https://szamlak.example/kereso"},
        {"olzulturl", Value(std::string("http://szamlak.example")), false, ""},
        {"olzulturl", Value(std::string("szamlak.example")), false, ""},
        {"olzulturl", Value(std::string("")), true, ""},
        {"olszsugo", Value(std::string("https://sugo.example/online.pdf")), true, "https://sugo.example/online.pdf"},
        {"olszsugo", Value(std::string("file:///etc/passwd")), false, ""},
        {"nyenyins", Value(std::string(kNyenyiNevterAlap)), true, kNyenyiNevterAlap},
        {"nyenyins", Value(std::string("https://nyenyi.example.hu/ENyenyiImportSchema")), true,
         "https://nyenyi.example.hu/ENyenyiImportSchema"},
        {"nyenyins", Value(std::string("http://nyenyi.example/masik")), false, ""},
        {"nyenyins", Value(std::string("ENyenyiImportSchema")), false, ""},
        {"nyenyins", Value(std::string("http://nyenyi.example/ENyenyiImportSchema\" x=\"")), false, ""},
        {"felugycim", Value(std::string("www.felugyelet.example")), true, "www.felugyelet.example"},
    };
    for (auto& c : cases) {
        auto m = open();
        Value before = m->get(c.field);
        auto src = m->field(c.field);
        ASSERT_TRUE(src.ok());
        Status st = (*src)->set(c.typed);
        EXPECT_EQ(st.ok(), c.taken) << c.field << " " << c.typed.debug_string();
        if (!c.taken) {
            EXPECT_FALSE(st.error().message.empty());
            EXPECT_TRUE(same_value(m->get(c.field), before)) << c.field;  // nothing changed
        } else if (!c.stored.empty()) {
            EXPECT_EQ(text::trim(m->get(c.field).text()), c.stored) << c.field;
        }
    }
}

// The fourth page: the NYENYI namespace, the supervisory authority's address and the two
// https addresses, each typed and saved with the record.
TEST_F(Settings, FourthPageSetsTheAddressesOtherFormsRead) {
    app();
    CaughtWarnings warnings;
    auto m = open();
    globals() = Globals();
    beallit form(*m);
    show_active(form);
    form.lapok()->setCurrentIndex(3);
    const std::pair<const char*, const char*> typed[] = {
        {"nyenyins", "https://nyenyi.example.hu/ENyenyiImportSchema"},
        {"felugycim", "www.felugyelet.example"},
        {"olzulturl", "https://szamlak.example"},
        {"olszsugo", "https://sugo.example/online.pdf"},
    };
    for (auto [field, text] : typed) {
        auto* box = qobject_cast<QLineEdit*>(form.control(field));
        ASSERT_NE(box, nullptr) << field;
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromUtf8(text));
    }
    QTest::keyClick(&form, Qt::Key_Return);  // "Mentés"
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(warnings.shown().empty());
    for (auto [field, text] : typed) EXPECT_EQ(text::trim(stored(field).text()), text) << field;
}

// A new data folder starts with the namespace of the program's own schema of the NYENYI file.
TEST(NewDataFolder, NyenyiNamespaceIsThatOfTheProgramsSchema) {
    auto dict = load_shipped_table(fs::path(LEDVORA_SOURCE_DIR) / "data" / "tables" / "structt.txt");
    ASSERT_TRUE(dict.ok()) << dict.error().message;
    const int ai = dict->field_index("alapertek");
    std::string alap;
    for (auto& r : dict->rows)
        if (r[0].text() == "CONF.DBF" && text::trim(r[1].text()) == "nyenyins") alap = text::trim(r[ai].text());
    EXPECT_EQ(alap, kNyenyiNevterAlap);
    EXPECT_TRUE(nyenyi_nevter(alap));
    std::ifstream in(fs::path(LEDVORA_SOURCE_DIR) / "pension" / "tests" / "data" / "ENyenyiImportSchema.xsd");
    std::stringstream xsd;
    xsd << in.rdbuf();
    EXPECT_NE(xsd.str().find("targetNamespace=\"" + alap + "\""), std::string::npos);
}

TEST(NewDataFolder, FormProgramPathsOfThisSystem) {
    // A new data folder off Windows: the ÁNYK the search finds, or nothing; no backup folder "C:\".
    TempFolder folder, profile, anyk;
    ASSERT_TRUE(table::create_table((folder / "conf.dbf").string(), {{"abevj_kt", 'C', 128}, {"ment_kt", 'C', 128}}).ok());
    auto conf = table::Cursor::open((folder / "conf.dbf").string());
    ASSERT_TRUE(conf.ok());
    ASSERT_TRUE(conf->append({{"abevj_kt", Value("C:\\PROGRAM FILES\\ABEVJAVA\\ABEVJAVA_START.BAT")},
                              {"ment_kt", Value("C:\\")}}).ok());
    AnykKornyezet env{"", profile.dir.string()};
    ASSERT_TRUE(uj_adatmappa_utvonalai(*conf, env, Platform::Unix).ok());
    EXPECT_EQ(text::trim(conf->get("abevj_kt")->text()), "");
    EXPECT_EQ(text::trim(conf->get("ment_kt")->text()), "");

    std::ofstream(anyk / "abevjava_start") << "#!/bin/sh\n";
    std::ofstream(anyk / "abevjava.jar") << "x";
    fs::create_directories(profile / ".abevjava");
    std::ofstream(profile / ".abevjava" / "abevjavapath.cfg") << "abevjava.path = " << anyk.dir.string() << "\n";
    ASSERT_TRUE(uj_adatmappa_utvonalai(*conf, env, Platform::Unix).ok());
    EXPECT_EQ(text::trim(conf->get("abevj_kt")->text()), (anyk / "abevjava_start").string());

    // On Windows the defaults stay as they are.
    ASSERT_TRUE(conf->set("ment_kt", Value("C:\\")).ok());
    ASSERT_TRUE(uj_adatmappa_utvonalai(*conf, env, Platform::Windows).ok());
    EXPECT_EQ(text::trim(conf->get("ment_kt")->text()), "C:\\");
}

TEST_F(Settings, FormRefusesANegativeDeferralAndSaysWhatABoxTakes) {
    app();
    CaughtWarnings warnings;
    auto m = open();
    globals() = Globals();
    QMainWindow main;  // the status line the hints go to
    main.show();
    beallit form(*m, &main);
    show_active(form);
    EXPECT_EQ(form.windowTitle(), "Beállítások");

    // A letter in a column-code box is not dropped silently.
    auto* code = static_cast<QLineEdit*>(form.control("repitol1"));
    form.lapok()->setCurrentIndex(1);
    code->setFocus();
    QTest::keyClicks(code, "1x");
    EXPECT_EQ(code->text(), "1");
    EXPECT_EQ(main.statusBar()->currentMessage(), "Ebbe a mezőbe csak számjegy írható, legfeljebb 4 karakter.");

    // A negative deferral: the message, the form stays open, nothing is saved.
    form.lapok()->setCurrentIndex(0);
    auto* days = static_cast<QLineEdit*>(form.control("abnap08"));
    days->setFocus();
    days->selectAll();
    QTest::keyClicks(days, "-5");
    QTest::keyClick(&form, Qt::Key_Return);  // "Mentés"
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(warnings.shown().size(), 1u);
    EXPECT_EQ(warnings.shown()[0].text, "Az áfa halasztása 0 és 99 nap között lehet!");
    EXPECT_EQ(stored("abnap08"), Value(Decimal(15)));
    form.reject();
}

}  // namespace
