// Round trips against tools we did not write: Info-ZIP (zip, unzip) and 7-Zip (7z).

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

#include "support.h"
#include "zip/tzip.h"
#include "zip/uzorvzip.h"

namespace zorvzip {
namespace {

namespace fs = std::filesystem;
using test::RunProgram;
using test::Tree;
using test::WriteFile;

struct RoundTrip : test::EngineTest {
    std::string src = dir / "src";

    void SetUp() override
    {
        WriteFile(src + "/napló.txt", test::TextContent(40000, 1));
        WriteFile(src + "/PARTNER.DBF", test::TextContent(300000, 2));
        WriteFile(src + "/PARTNER.FPT", test::RandomContent(2000, 3));
        WriteFile(src + "/képek/kép.jpg", test::RandomContent(150000, 4));
        WriteFile(src + "/képek/üres.txt", "");
        WriteFile(src + "/2014/december/bér.dbf", test::TextContent(5000, 5));
        fs::create_directories(src + "/üres mappa");
    }

    int Zorvzip(std::vector<std::string> args, const std::string& folder)
    {
        args.insert(args.begin(), "zorvzip");
        test::InFolder in(folder);
        return ZorvZipMain(args, ui, media);
    }

    std::string Out(const std::string& name)
    {
        std::string path = dir / name;
        fs::create_directories(path);
        return path;
    }
};

TEST_F(RoundTrip, OurArchivesPassInfoZipAnd7ZipAndGiveTheSameBytes)
{
    ASSERT_EQ(Zorvzip({"-a", dir / "ours.zip", "*.*", "-r"}, src), kExitOk);
    EXPECT_TRUE(ui.shown.empty());
    auto t = RunProgram({"unzip", "-t", dir / "ours.zip"});
    EXPECT_EQ(t.exitCode, 0) << t.output;
    t = RunProgram({"7z", "t", dir / "ours.zip"});
    EXPECT_EQ(t.exitCode, 0) << t.output;
    std::string byUnzip = Out("unzip");
    EXPECT_EQ(RunProgram({"unzip", "-q", dir / "ours.zip"}, byUnzip).exitCode, 0);
    EXPECT_EQ(Tree(byUnzip), Tree(src));
    EXPECT_TRUE(fs::is_directory(byUnzip + "/üres mappa"));
    std::string by7z = Out("7z");
    EXPECT_EQ(RunProgram({"7z", "x", "-y", "-o" + by7z, dir / "ours.zip"}).exitCode, 0);
    EXPECT_EQ(Tree(by7z), Tree(src));
    // Deflated at the highest level: no larger than Info-ZIP's zip -9 makes it.
    ASSERT_EQ(RunProgram({"zip", "-q", "-9", "-r", dir / "infozip.zip", "."}, src).exitCode, 0);
    EXPECT_LE(test::SizeOf(dir / "ours.zip"), test::SizeOf(dir / "infozip.zip") * 101 / 100);
}

TEST_F(RoundTrip, ArchivesOfInfoZipExtractWithOurTool)
{
    ASSERT_EQ(RunProgram({"zip", "-q", "-r", dir / "folders.zip", "."}, src).exitCode, 0);
    ASSERT_EQ(RunProgram({"sh", "-c", "echo 'Mentés 2014' | zip -q -z " + (dir / "folders.zip")}).exitCode, 0);
    std::string out = Out("folders");
    ASSERT_EQ(Zorvzip({"-e", dir / "folders.zip", "*.*", out}, dir.path()), kExitOk);
    EXPECT_EQ(Tree(out), Tree(src));
    EXPECT_TRUE(fs::is_directory(out + "/üres mappa"));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(RoundTrip, OnlyTheMaskedFilesAreExtracted)
{
    ASSERT_EQ(RunProgram({"zip", "-q", "-r", dir / "a.zip", "."}, src).exitCode, 0);
    std::string out = Out("some");
    ASSERT_EQ(Zorvzip({"-e", dir / "a.zip", "*.dbf;képek\\*.jpg", out}, dir.path()), kExitOk);
    EXPECT_EQ(Tree(out), (std::map<std::string, std::string>{
                             {"PARTNER.DBF", test::ReadFile(src + "/PARTNER.DBF")},
                             {"2014/december/bér.dbf", test::ReadFile(src + "/2014/december/bér.dbf")},
                             {"képek/kép.jpg", test::ReadFile(src + "/képek/kép.jpg")}}));
}

TEST_F(RoundTrip, DosNamesInCodePage852AreConverted)
{
    // zip -k marks the entries as made under MS-DOS and keeps the name bytes: here code page 852.
    std::string dos = dir / "dos";
    WriteFile(dos + "/\xB5RV\xD6Z.TXT", "árvíz");
    ASSERT_EQ(RunProgram({"zip", "-q", "-k", dir / "dos.zip", "\xB5RV\xD6Z.TXT"}, dos).exitCode, 0);
    std::string out = Out("dosout");
    ASSERT_EQ(Zorvzip({"-e", dir / "dos.zip", "*.*", out}, dir.path()), kExitOk);
    EXPECT_EQ(Tree(out), (std::map<std::string, std::string>{{"ÁRVÍZ.TXT", "árvíz"}}));
}

TEST_F(RoundTrip, TraditionalEncryptionOfInfoZipAnd7ZipIsOpenedWithThePassword)
{
    ASSERT_EQ(RunProgram({"zip", "-q", "-r", "-P", "jelszó", dir / "iz.zip", "."}, src).exitCode, 0);
    ASSERT_EQ(RunProgram({"7z", "a", "-tzip", "-mem=ZipCrypto", "-pjelszo", dir / "7z.zip", "."}, src).exitCode, 0);
    for (std::string name : {"iz", "7z"}) {
        ui.passwords = {name == "iz" ? "jelszó" : "jelszo"};
        ui.shown.clear();
        std::string out = Out(name + "out");
        ASSERT_EQ(Zorvzip({"-e", dir / (name + ".zip"), "*.*", out}, dir.path()), kExitOk) << name;
        EXPECT_EQ(ui.Texts("password").size(), 1u) << name;
        EXPECT_EQ(Tree(out), Tree(src)) << name;
    }
}

TEST_F(RoundTrip, AesEntriesOf7ZipOpenWithTheRightPasswordAndDamageIsToldFromAWrongOne)
{
    for (std::string strength : {"AES256", "AES128"}) {
        SCOPED_TRACE(strength);
        std::string archive = dir / (strength + ".zip");
        ASSERT_EQ(RunProgram({"7z", "a", "-tzip", "-mem=" + strength, "-pjelszo", archive, "."}, src).exitCode, 0);
        ui.shown.clear();
        ui.passwords = {"rossz", "jelszo"};
        std::string out = Out(strength);
        ASSERT_EQ(Zorvzip({"-e", archive, "*.*", out}, dir.path()), kExitOk);
        EXPECT_EQ(ui.Texts("password"), (std::vector<std::string>{"Jelszó szükséges ehhez a fájlhoz: \"2014/december/bér.dbf\"",
                                                                  "A jelszó hibás, próbálja újra ..."}));
        EXPECT_EQ(Tree(out), Tree(src));
    }
    // One byte of the encrypted data changed: the password is right, the data is not.
    std::string bytes = test::ReadFile(dir / "AES256.zip");
    size_t name = bytes.find("PARTNER.DBF");
    ASSERT_NE(name, std::string::npos);
    bytes[name + 200] ^= 0x55;
    WriteFile(dir / "damaged.zip", bytes);
    ui.shown.clear();
    ui.passwords = {"jelszo"};
    std::string out = Out("damaged");
    EXPECT_EQ(Zorvzip({"-e", dir / "damaged.zip", "PARTNER.DBF", out}, dir.path()), kExitFailed);
    EXPECT_EQ(ui.Texts("password").size(), 1u);
    EXPECT_EQ(ui.Texts("box"), std::vector<std::string>{"A következő fájlok kibontása kimaradt:\nPARTNER.DBF (sérült adat: a "
                                                        "titkosított adat hitelesítése sikertelen)"});
    EXPECT_TRUE(fs::is_empty(out));
}

TEST_F(RoundTrip, ArchivesOf7ZipExtractWithOurTool)
{
    ASSERT_EQ(RunProgram({"7z", "a", "-tzip", "-mx=9", dir / "7.zip", "."}, src).exitCode, 0);
    std::string out = Out("7out");
    ASSERT_EQ(Zorvzip({"-e", dir / "7.zip", "*.*", out}, dir.path()), kExitOk);
    EXPECT_EQ(Tree(out), Tree(src));
}

// The process's time zone for the life of the object.
class InTimeZone {
public:
    explicit InTimeZone(const char* tz)
    {
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~InTimeZone()
    {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};

void SetTimes(const std::string& path, time_t modified, time_t accessed)
{
    struct timespec t[2] = {{accessed, 0}, {modified, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), t, 0), 0) << path;
}

// A file's modification and access times come back to the second, whichever of our tool and
// Info-ZIP's packed and extracted it, also when the extract runs in another time zone than the
// packing: the extended timestamp holds them in UTC (the MS-DOS time is local time, in steps of
// two seconds). Our central directory holds the modification time alone, as Info-ZIP's does.
TEST_F(RoundTrip, FileTimesComeBackToTheSecondAcrossToolsAndTimeZones)
{
    const time_t modified = 1404221471;  // 1 July 2014 13:31:11 UTC: an odd second
    const time_t accessed = 1404307873;
    const std::string file = "2014/december/bér.dbf";
    struct Case {
        const char* packer;
        const char* extractor;
    } cases[] = {{"zorvzip", "zorvzip"}, {"zorvzip", "unzip"}, {"zip", "zorvzip"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.packer) + " -> " + c.extractor);
        SetTimes(src + "/" + file, modified, accessed);
        const std::string archive = dir / (std::string(c.packer) + "-" + c.extractor + ".zip");
        if (std::string(c.packer) == "zip") {
            test::RunOptions o;
            o.folder = src;
            o.set = {"TZ=UTC0"};
            ASSERT_EQ(test::Run({"zip", "-q", "-r", archive, "."}, o).exitCode, 0);
        } else {
            InTimeZone utc("UTC0");
            ASSERT_EQ(Zorvzip({"-a", archive, "*.*", "-r"}, src), kExitOk);
        }
        const std::string out = Out(std::string(c.packer) + "-" + c.extractor);
        if (std::string(c.extractor) == "unzip") {
            test::RunOptions o;
            o.folder = out;
            o.set = {"TZ=JST-9"};
            ASSERT_EQ(test::Run({"unzip", "-q", archive}, o).exitCode, 0);
        } else {
            InTimeZone tokyo("JST-9");
            ASSERT_EQ(Zorvzip({"-e", archive, "*.*", out}, dir.path()), kExitOk);
        }
        struct stat st;
        ASSERT_EQ(::stat((out + "/" + file).c_str(), &st), 0);
        EXPECT_EQ(st.st_mtime, modified);
        EXPECT_EQ(st.st_atime, accessed);
    }
    TZip zip(ui, media);
    ASSERT_TRUE(zip.OpenArchive(dir / "zorvzip-zorvzip.zip", false));
    for (const auto& e : zip.Entries) {
        std::string_view field;
        ASSERT_TRUE(FindExtraField(e.ExtraField, kExtendedTimeExtra, &field)) << e.FileName;
        EXPECT_EQ(field.size(), 5u) << e.FileName;
        EXPECT_EQ(field[0], 3) << e.FileName;
    }
}

// A file added again gets its new time, in one extended timestamp.
TEST_F(RoundTrip, AFileAddedAgainTakesItsNewTime)
{
    const std::string archive = dir / "again.zip";
    SetTimes(src + "/napló.txt", 1400000001, 1400000001);
    ASSERT_EQ(RunProgram({"zip", "-q", archive, "napló.txt"}, src).exitCode, 0);
    SetTimes(src + "/napló.txt", 1410000003, 1410000005);
    ASSERT_EQ(Zorvzip({"-a", archive, "napló.txt"}, src), kExitOk);
    TZip zip(ui, media);
    ASSERT_TRUE(zip.OpenArchive(archive, false));
    ASSERT_EQ(zip.Entries.size(), 1u);
    const std::string& extra = zip.Entries[0].ExtraField;
    std::string_view field;
    ASSERT_TRUE(FindExtraField(extra, kExtendedTimeExtra, &field));
    std::string rest = extra;
    rest.erase(static_cast<size_t>(field.data() - extra.data()) - 4, 4 + field.size());
    EXPECT_FALSE(FindExtraField(rest, kExtendedTimeExtra, &field)) << "a second timestamp";
    const std::string out = Out("again");
    ASSERT_EQ(RunProgram({"unzip", "-q", archive}, out).exitCode, 0);
    struct stat st;
    ASSERT_EQ(::stat((out + "/napló.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 1410000003);
    EXPECT_EQ(st.st_atime, 1410000005);
}

TEST_F(RoundTrip, TheProgramItselfPacksAndExtracts)
{
    // Offscreen, a box would wait for ever: the runs are limited in time.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    auto add = RunProgram({"timeout", "60", ZORVZIP_PROGRAM, "-a", "prog.zip", "*.*", "-R"}, src);
    ASSERT_EQ(add.exitCode, 0) << add.output;
    EXPECT_EQ(RunProgram({"unzip", "-tq", src + "/prog.zip"}).exitCode, 0);
    std::string out = Out("progout");
    auto x = RunProgram({"timeout", "60", ZORVZIP_PROGRAM, "-e", src + "/prog.zip", "*.*", out});
    ASSERT_EQ(x.exitCode, 0) << x.output;
    fs::remove(src + "/prog.zip");
    EXPECT_EQ(Tree(out), Tree(src));
}

}  // namespace
}  // namespace zorvzip
