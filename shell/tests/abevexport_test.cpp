#include "shell/abevexport.h"
#include "shell/helpers.h"
#include "shell/tests/anykstandin.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace vexo;
using namespace vexo::shell;
using vexo::shell::testing::StandIn;

namespace {

const char* kNincsAnyk =
    "Az Alapadatok => Beállítások menüpontban megadott helyen nem találtam az ABEVJAVA programot! "
    "Ellenőrizze a beállításokat!";
const char* kNincsAbev2006 =
    "Az Alapadatok => Beállítások menüpontban megadott helyen nem találtam az ABEV2006 programot! "
    "Ellenőrizze a beállításokat!";

// An import file in a folder whose name needs quoting in any shell.
std::string import_file(const StandIn& s) {
    QString dir = s.tmp.filePath("ki \"mi\" & te");
    QDir().mkpath(dir);
    return (dir + "/ABCD_afabev_20140131.imp").toStdString();
}

// The export run under settings that may start nothing: refused with one "Hiba!" message, given
// back (empty when it was not so).
ScriptedPrompter::Shown refused(const StandIn& s, const AbevBeallitas& b, const char* what) {
    ScriptedPrompter p;
    auto r = abevexport(import_file(s), false, true, b, p);
    EXPECT_FALSE(r.ok()) << what;
    EXPECT_EQ(p.shown.size(), 1u) << what;
    if (p.shown.size() != 1u) return {};
    EXPECT_EQ(p.shown[0].title, "Hiba!") << what;
    return p.shown[0];
}

}  // namespace

TEST(Abevexport, StartsTheStartScriptWithOneArgumentInItsFolder) {
    StandIn s;
    ScriptedPrompter p;
    std::string imp = import_file(s);
    QString cwd = QDir::currentPath();
    ASSERT_TRUE(abevexport("  " + imp + "  ", true, true, s.beallitas(), p).ok());
    EXPECT_EQ(s.record(), QStringList({s.folder, QString::fromStdString("cmd:file.import " + imp)}));
    EXPECT_EQ(QDir::currentPath(), cwd);
    EXPECT_EQ(p.choose_calls, 0);  // no ABEV2006 here: nothing to choose
    EXPECT_TRUE(p.shown.empty());
}

TEST(Abevexport, MultiImportHandsOverTheList) {
    StandIn s;
    ScriptedPrompter p;
    std::string list = s.tmp.filePath("lista & \"1408\" január.txt").toStdString();
    ASSERT_TRUE(abevmultiexport(list, s.beallitas(), p).ok());
    EXPECT_EQ(s.record(), QStringList({s.folder, QString::fromStdString("cmd:file.multiimport " + list)}));
}

TEST(Abevexport, RefusesWhatIsNotTheStartScript) {
    StandIn good;
    StandIn other("masik", "evil.sh");
    StandIn nojar("jarnelkul", "abevjava_start", false);
    StandIn data("adat/ABEVJAVA");
    struct Case { const char* what; AbevBeallitas b; } cases[] = {
        {"missing", {"", good.folder.toStdString() + "/nincs_ilyen", "", Platform::Unix}},
        {"empty", {"", "   ", "", Platform::Unix}},
        {"folder", {"", good.folder.toStdString(), "", Platform::Unix}},
        {"other script", other.beallitas()},
        {"no jar beside", nojar.beallitas()},
        {"inside the data folder", {"", data.script.toStdString(), data.tmp.filePath("adat").toStdString(), Platform::Unix}},
        {"Windows default on Unix", {"", "C:\\PROGRAM FILES\\ABEVJAVA\\ABEVJAVA_START.BAT", "", Platform::Unix}},
    };
    for (auto& c : cases) {
        auto said = refused(good, c.b, c.what);
        EXPECT_EQ(said.ikon, Ikon::Figyelmeztetes) << c.what;
        EXPECT_EQ(said.text, kNincsAnyk) << c.what;
    }
    EXPECT_TRUE(other.record(200).isEmpty());
    EXPECT_TRUE(nojar.record(0).isEmpty());
    EXPECT_TRUE(data.record(0).isEmpty());
}

TEST(Abevexport, Abev2006OnlyWhereItExists) {
    StandIn s;
    ScriptedPrompter p;
    AbevBeallitas b = s.beallitas();
    b.abev_kt = s.script.toStdString();  // an existing file, but not on Windows
    EXPECT_FALSE(abev2006_elerheto(b));
    auto r = abevexport(import_file(s), true, false, b, p);
    ASSERT_FALSE(r.ok());
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].text, kNincsAbev2006);
    EXPECT_TRUE(s.record(200).isEmpty());
}

TEST(Abevexport, ChooserOnWindows) {
    // The Windows rules, run here against a stand-in named like the batch file.
    StandIn s("ABEVJAVA", "ABEVJAVA_START.BAT", false);
    QFile(s.tmp.filePath("abev.exe")).open(QIODevice::WriteOnly);
    AbevBeallitas b{s.tmp.filePath("abev.exe").toStdString(), s.script.toStdString(), "", Platform::Windows};
    ASSERT_TRUE(abev2006_elerheto(b));
    std::string imp = s.tmp.filePath("ABCD_afabev_20140131.imp").toStdString();

    ScriptedPrompter cancel;
    cancel.choices = {2};  // "Mégsem" or Esc
    auto r = abevexport(imp, true, true, b, cancel);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().kind, ErrorKind::Cancelled);
    EXPECT_EQ(cancel.choose_calls, 1);
    EXPECT_TRUE(cancel.shown.empty());
    EXPECT_TRUE(s.record(200).isEmpty());

    ScriptedPrompter anyk;
    anyk.choices = {1};  // "Exportálás ABEVJAVA-ba"
    ASSERT_TRUE(abevexport(imp, true, true, b, anyk).ok());
    EXPECT_EQ(s.record(), QStringList({s.folder, QString::fromStdString("cmd:file.import " + imp)}));

    ScriptedPrompter map;
    map.choices = {0, 1, 2};
    EXPECT_EQ(abevvalaszt(map), 1);
    EXPECT_EQ(abevvalaszt(map), 2);
    EXPECT_EQ(abevvalaszt(map), 0);
}

TEST(Abevexport, CommandsOnWindows) {
    StandIn s("Program Files/ABEVJAVA", "abevjava_start.bat", false);
    QFile(s.tmp.filePath("abev2006.exe")).open(QIODevice::WriteOnly);
    AbevBeallitas b{s.tmp.filePath("abev2006.exe").toStdString(), s.script.toStdString(), "", Platform::Windows};

    auto p = anyk_parancs(b, "file.import", " C:/Bevallás & társa/A B.imp ");
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p->program, s.script.toStdString());
    EXPECT_EQ(p->argumentumok, std::vector<std::string>{"cmd:file.import C:/Bevallás & társa/A B.imp"});
    EXPECT_EQ(p->mappa, s.folder.toStdString());
    // The batch interpreter reads quotes and % signs again: refused.
    for (const char* bad : {"C:/a\"b.imp", "C:/100%/a.imp", "C:/a\nb.imp"})
        EXPECT_FALSE(anyk_parancs(b, "file.import", bad).ok()) << bad;

    auto a = abev2006_parancs(b, "C:/Bevallás/ABCD_Afa.TXT");
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(a->program, b.abev_kt);
    EXPECT_TRUE(a->argumentumok.empty());
    EXPECT_EQ(a->nativ, "-i@\"C:/Bevallás/ABCD_Afa.TXT\"");
    EXPECT_EQ(a->mappa, s.tmp.path().toStdString());

    b.abev_kt = s.tmp.filePath("nincs.exe").toStdString();
    auto missing = abev2006_parancs(b, "x.TXT");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message, kNincsAbev2006);
}

TEST(Abevexport, AStartThatFailsIsReported) {
    StandIn s;
    QFile(s.script).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);  // not executable
    ScriptedPrompter p;
    auto r = abevexport(import_file(s), false, true, s.beallitas(), p);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().kind, ErrorKind::External);
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].title, "Hiba!");
}

// A start script that anyone who can write to the shared data folder (or to the script) could
// have put there, or that is only a name for another file, is never started, wherever the
// launcher finds it: the message names it.
TEST(Abevexport, ALinkOrAScriptOthersMayChangeIsNeverStarted) {
    StandIn real;  // a genuine stand-in outside the data folder: what a link would start
    QTemporaryDir data;
    const QString linked = data.filePath("ANYK");
    QDir().mkpath(linked);
    ASSERT_EQ(::symlink(real.script.toUtf8().constData(), (linked + "/abevjava_start").toUtf8().constData()), 0);
    QFile(linked + "/abevjava.jar").open(QIODevice::WriteOnly);
    QTemporaryDir home;  // the same link outside the data folder
    ASSERT_EQ(::symlink(real.script.toUtf8().constData(), home.filePath("abevjava_start").toUtf8().constData()), 0);
    QFile(home.filePath("abevjava.jar")).open(QIODevice::WriteOnly);
    StandIn writable("irhato");
    ASSERT_EQ(::chmod(writable.script.toUtf8().constData(), 0777), 0);
    StandIn foreign("idegen");
    ASSERT_EQ(::chown(foreign.script.toUtf8().constData(), 65534, 65534), 0);
    StandIn open_folder("nyitott");
    ASSERT_EQ(::chmod(open_folder.folder.toUtf8().constData(), 0777), 0);

    struct Case {
        const char* what;
        AbevBeallitas b;
        std::string named;
    } cases[] = {
        {"a link in a folder of the data folder",
         {"", (linked + "/abevjava_start").toStdString(), data.path().toStdString(), Platform::Unix},
         (linked + "/abevjava_start").toStdString()},
        {"a link outside it", {"", home.filePath("abevjava_start").toStdString(), data.path().toStdString(), Platform::Unix},
         home.filePath("abevjava_start").toStdString()},
        {"a script others may write", writable.beallitas(), writable.script.toStdString()},
        {"another user's script", foreign.beallitas(), foreign.script.toStdString()},
        {"a folder others may write", open_folder.beallitas(), open_folder.folder.toStdString()},
    };
    for (auto& c : cases) {
        auto said = refused(real, c.b, c.what);
        EXPECT_NE(said.text.find(c.named), std::string::npos) << c.what << ": " << said.text;
        // The settings' folder picker names it too, never taking it as the program.
        auto in = anyk_script_in(QFileInfo(QString::fromStdString(text::trim(c.b.abevj_kt))).path().toStdString(), c.b);
        ASSERT_FALSE(in.ok()) << c.what;
        EXPECT_NE(in.error().message.find(c.named), std::string::npos) << c.what << ": " << in.error().message;
    }
    EXPECT_TRUE(real.record(200).isEmpty());
    EXPECT_TRUE(writable.record(0).isEmpty());
    EXPECT_TRUE(foreign.record(0).isEmpty());
    EXPECT_TRUE(open_folder.record(0).isEmpty());
}
