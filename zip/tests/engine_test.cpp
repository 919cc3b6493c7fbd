// The engine's add and extract: what lands in the archive, the callback and the progress window,
// cancelling, the backup copy, passwords and damaged files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <zip.h>

#include "support.h"
#include "zip/tzip.h"

namespace zorvzip {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

struct Engine : test::EngineTest {
    std::string src = dir / "src";
    std::string archive = dir / "a.zip";

    void SetUp() override
    {
        WriteFile(src + "/a.txt", test::TextContent(5000, 1));
        WriteFile(src + "/B.DBF", test::TextContent(70000, 2));
        WriteFile(src + "/sub/c.txt", test::TextContent(300, 3));
        WriteFile(src + "/sub/deep/d.bin", test::RandomContent(100000, 4));
        WriteFile(src + "/sub/empty.txt", "");
        fs::create_directories(src + "/sub/hollow");
    }

    // Adds the masks (relative to the source folder) with the options; the result of AddFiles.
    int Add(const std::vector<std::string>& masks, uint8_t options, TZip* engine = nullptr)
    {
        TZip local(ui, media);
        TZip& zip = engine ? *engine : local;
        test::InFolder in(src);
        EXPECT_TRUE(zip.OpenArchive(archive));
        zip.AddOptions = options;
        zip.FileSpecs = masks;
        auto r = zip.AddFiles();
        EXPECT_TRUE(r) << (r ? "" : r.error().message);
        return r ? *r : -1;
    }

    std::vector<std::string> Names()
    {
        TZip zip(ui, media);
        EXPECT_TRUE(zip.OpenArchive(archive, false));
        std::vector<std::string> names;
        for (const auto& e : zip.Entries)
            names.push_back(e.FileName);
        return names;
    }

    Outcome<int> ExtractTo(const std::string& folder, TZip& zip, std::vector<std::string> masks = {"*.*"})
    {
        EXPECT_TRUE(zip.OpenArchive(archive));
        zip.ExtractFolder = folder;
        zip.ExtractOptions = kExtractFolderNames;
        zip.FileSpecs = std::move(masks);
        return zip.Extract();
    }
};

TEST_F(Engine, RecursiveAddKeepsFoldersAndExtractsToTheSameBytes)
{
    EXPECT_GT(Add({"*.*"}, kAddRecurse | kAddFolderEntries), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"B.DBF", "a.txt", "sub/", "sub/c.txt", "sub/deep/", "sub/deep/d.bin",
                                                  "sub/empty.txt", "sub/hollow/"}));
    TZip zip(ui, media);
    fs::create_directories(dir / "out");
    auto r = ExtractTo(dir / "out", zip);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, 5);
    EXPECT_FALSE(zip.Incomplete);
    EXPECT_EQ(test::Tree(dir / "out"), test::Tree(src));
    EXPECT_TRUE(fs::is_directory(dir / "out/sub/hollow"));
    EXPECT_TRUE(ui.shown.empty());
    // Nothing of Zip64 where no size or count needs it.
    EXPECT_FALSE(zip.EndRecord.IsZip64());
    for (const auto& e : zip.Entries) {
        std::string_view field;
        EXPECT_FALSE(FindExtraField(e.ExtraField, kZip64Extra, &field)) << e.FileName;
    }
    EXPECT_EQ(ReadFile(archive).find(std::string("PK\x06\x06", 4)), std::string::npos);
}

TEST_F(Engine, WithoutRecursionFolderNamesAreLeftOutAndMasksMatchWithoutCase)
{
    Add({"*.dbf", "sub\\*.txt", ""}, kAddFolderEntries);
    EXPECT_EQ(Names(), (std::vector<std::string>{"B.DBF", "c.txt", "empty.txt"}));
}

TEST_F(Engine, AnEntryOfTheSameNameIsReplacedAndTheCommentKept)
{
    ASSERT_EQ(test::RunProgram({"zip", "-q", "-r", archive, "a.txt", "sub"}, src).exitCode, 0);
    ASSERT_EQ(test::RunProgram({"sh", "-c", "echo 'Megjegyzés' | zip -q -z " + archive}, src).exitCode, 0);
    WriteFile(src + "/a.txt", "új tartalom");
    Add({"a.txt", "B.DBF"}, kAddFolderEntries);
    auto names = Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "a.txt"), 1);
    EXPECT_EQ(test::RunProgram({"unzip", "-p", archive, "a.txt"}).output, "új tartalom");
    auto z = test::RunProgram({"unzip", "-z", archive});
    EXPECT_NE(z.output.find("Megjegyzés"), std::string::npos) << z.output;
    EXPECT_EQ(test::RunProgram({"unzip", "-tq", archive}).exitCode, 0);
}

// Another program's archive may hold a name twice; the file added under it is the one extracted.
TEST_F(Engine, AddingANameTheArchiveHoldsTwiceLeavesOnlyTheAddedFile)
{
    WriteFile(archive, test::BuildArchive({{"a.txt", "első"}, {"c.txt", "marad"}, {"a.txt", "második"}}));
    WriteFile(src + "/a.txt", "új tartalom");
    Add({"a.txt"}, kAddFolderEntries);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt", "c.txt"}));
    TZip zip(ui, media);
    fs::create_directories(dir / "out");
    ASSERT_TRUE(ExtractTo(dir / "out", zip));
    EXPECT_EQ(test::Tree(dir / "out"), (std::map<std::string, std::string>{{"a.txt", "új tartalom"}, {"c.txt", "marad"}}));
}

TEST_F(Engine, ArchivesBehindOtherBytesAndFilesTooLargeToHoldAheadRoundTrip)
{
    // A file above the read-ahead limit is deflated and inflated while it is written.
    std::string big = std::string(33u << 20, '\0') + "vége";
    std::string zerosAtEnd = "eleje" + std::string(34u << 20, '\0');  // written with a hole at its end
    WriteFile(src + "/big.bin", big);
    WriteFile(src + "/zeros.bin", zerosAtEnd);
    Add({"big.bin", "a.txt", "zeros.bin"}, kAddFolderEntries);
    EXPECT_EQ(test::RunProgram({"unzip", "-tq", archive}).exitCode, 0);
    // The same archive behind a self-extracting program's bytes.
    WriteFile(archive, test::RandomContent(7000, 9) + ReadFile(archive));
    TZip zip(ui, media);
    fs::create_directories(dir / "out");
    auto r = ExtractTo(dir / "out", zip);
    ASSERT_TRUE(r) << r.error().message;
    EXPECT_EQ(*r, 3);
    EXPECT_TRUE(ReadFile(dir / "out/big.bin") == big);
    EXPECT_TRUE(ReadFile(dir / "out/zeros.bin") == zerosAtEnd);
    EXPECT_EQ(ReadFile(dir / "out/a.txt"), ReadFile(src + "/a.txt"));
}

TEST_F(Engine, LargeFilesAreDeflatedInBlocksIntoOneStandardStream)
{
    // Blocks of 2 MiB: a file just over one block, one of exactly two, and one of several with
    // text and incompressible parts.
    const std::string mixed = test::TextContent(2500000, 7) + test::RandomContent(700000, 8) + test::TextContent(2300000, 9);
    const std::map<std::string, std::string> files{{"over.txt", test::TextContent((2u << 20) + 1, 5)},
                                                   {"two.txt", test::TextContent(4u << 20, 6)},
                                                   {"mixed.dat", mixed}};
    for (const auto& [name, content] : files)
        WriteFile(src + "/big/" + name, content);
    Add({"big\\*.*"}, kAddFolderEntries);
    auto t = test::RunProgram({"unzip", "-t", archive});
    EXPECT_EQ(t.exitCode, 0) << t.output;
    EXPECT_EQ(test::RunProgram({"7z", "t", archive}).exitCode, 0);
    auto py = test::RunProgram({"python3", "-c",
                                "import sys, zipfile\n"
                                "z = zipfile.ZipFile(sys.argv[1])\n"
                                "for n in z.namelist(): sys.stdout.buffer.write(z.read(n))\n",
                                archive});
    ASSERT_EQ(py.exitCode, 0);
    EXPECT_TRUE(py.output == files.at("mixed.dat") + files.at("over.txt") + files.at("two.txt"));
    // No larger than one stream deflated on one thread, within a thousandth.
    TZip zip(ui, media);
    ASSERT_TRUE(zip.OpenArchive(archive, false));
    for (const auto& e : zip.Entries) {
        double single = static_cast<double>(test::Deflate(files.at(e.FileName)).size());
        EXPECT_LE(static_cast<double>(e.CompressedSize64), single * 1.001) << e.FileName;
    }
}

TEST_F(Engine, PermissionBitsRoundTrip)
{
    WriteFile(src + "/run.sh", "#!/bin/sh\n");
    WriteFile(src + "/private.txt", "titok");
    fs::permissions(src + "/run.sh", fs::perms(0755));
    fs::permissions(src + "/private.txt", fs::perms(0600));
    Add({"run.sh", "private.txt"}, kAddFolderEntries);
    TZip zip(ui, media);
    fs::create_directories(dir / "out");
    ASSERT_TRUE(ExtractTo(dir / "out", zip));
    EXPECT_EQ(fs::status(dir / "out/run.sh").permissions() & fs::perms::all, fs::perms(0755) & ~fs::perms(::umask(022)));
    EXPECT_EQ(fs::status(dir / "out/private.txt").permissions() & fs::perms::all, fs::perms(0600));
}

TEST_F(Engine, TheArchiveItselfIsNeverPacked)
{
    archive = src + "/self.zip";
    Add({"*.*"}, kAddFolderEntries);
    EXPECT_EQ(Names(), (std::vector<std::string>{"B.DBF", "a.txt"}));
}

TEST_F(Engine, TheBarRunsToOneStepShortOfItsEndAsFloatScaleTruncates)
{
    WriteFile(src + "/seven", "1234567");
    TZip zip(ui, media);
    int64_t begun = 0;
    zip.OnZEDBeginFileEvent = [&](TZip&, const std::string& file, int64_t size, int64_t count, int64_t total) {
        EXPECT_EQ(file, "seven");
        EXPECT_EQ(size, 7);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(total, 7);
        ++begun;
    };
    Add({"seven"}, kAddFolderEntries, &zip);
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(ui.progress.max, 65535);
    EXPECT_EQ(ui.progress.position, 65534);
    EXPECT_EQ(ui.progress.text, "seven");
    EXPECT_FALSE(ui.progress.visible);  // hidden at the end of the batch
}

TEST_F(Engine, ACancelledAddLeavesTheArchiveByteForByteAndItsWorkFolderIsPrivateAndRemoved)
{
    Add({"*.txt"}, kAddFolderEntries);
    const std::string before = ReadFile(archive);
    // The new archive is written in a private folder beside the old one, never over it.
    int seen = 0;
    ui.onFileText = [&](const std::string& file) {
        for (const auto& e : fs::directory_iterator(dir.path())) {
            std::string name = e.path().filename().string();
            if (name.rfind(".a.zip.zzz", 0) != 0)
                continue;
            struct stat st;
            ASSERT_EQ(::stat(e.path().c_str(), &st), 0);
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_EQ(st.st_mode & 0777, 0700u);
            ++seen;
        }
        if (file == "sub/deep/d.bin")
            ui.PressCancel();
    };
    TZip zip(ui, media);
    Add({"*.*"}, kAddRecurse | kAddFolderEntries, &zip);
    EXPECT_TRUE(zip.Cancelled);
    EXPECT_GT(seen, 0);
    EXPECT_EQ(ReadFile(archive), before);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir.path()))
        left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"a.zip", "src"}));
}

TEST_F(Engine, AFileLockedByAnotherProgramStopsTheAdd)
{
    Add({"a.txt"}, kAddFolderEntries);
    const std::string before = ReadFile(archive);
    int fd = ::open((src + "/sub/c.txt").c_str(), O_RDWR);
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 10;
    lock.l_len = 1;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);
    TZip zip(ui, media);
    zip.OnZEDBeginFileEvent = [](TZip& z, const std::string& file, int64_t, int64_t, int64_t) { z.CheckFileNotInUse(file); };
    Add({"*.*"}, kAddRecurse | kAddFolderEntries, &zip);
    ::close(fd);
    EXPECT_TRUE(zip.Cancelled);
    EXPECT_EQ(ReadFile(archive), before);
}

TEST_F(Engine, RefusedAddsAndExtractsShowTheirBoxes)
{
    TZip zip(ui, media);
    ASSERT_TRUE(zip.OpenArchive(archive));
    auto r = zip.AddFiles();
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, 0);
    EXPECT_TRUE(zip.Incomplete);
    Add({"a.txt"}, kAddFolderEntries);
    ASSERT_TRUE(zip.OpenArchive(archive));
    zip.ExtractFolder = dir / "missing";
    zip.FileSpecs = {"*.*"};
    r = zip.Extract();
    ASSERT_TRUE(r);
    EXPECT_TRUE(zip.Incomplete);
    EXPECT_EQ(ui.Texts("box"), (std::vector<std::string>{
                                   "Nincs kiválasztott fájl.",
                                   "A fájlok nem bonthatók ki ide:\n\"" + (dir / "missing") + "\"\nEz a mappa nem létezik."}));
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(Engine, ExtractingAnEmptyArchiveDoesNothing)
{
    TZip zip(ui, media);
    auto r = ExtractTo(dir.path(), zip);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, 0);
    EXPECT_EQ(ui.progressWindows, 0);
}

struct Passwords : Engine {
    void SetUp() override
    {
        Engine::SetUp();
        ASSERT_EQ(test::RunProgram({"zip", "-q", "-P", "titok", archive, "a.txt", "B.DBF"}, src).exitCode, 0);
        fs::create_directories(dir / "out");
    }
};

TEST_F(Passwords, TheRightPasswordOpensEveryFileAndIsAskedForOnce)
{
    ui.passwords = {"rossz", "titok"};
    TZip zip(ui, media);
    auto r = ExtractTo(dir / "out", zip);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, 2);
    EXPECT_EQ(ui.Texts("password"), (std::vector<std::string>{"Jelszó szükséges ehhez a fájlhoz: \"a.txt\"",
                                                              "A jelszó hibás, próbálja újra ..."}));
    EXPECT_EQ(ReadFile(dir / "out/B.DBF"), ReadFile(src + "/B.DBF"));
    EXPECT_FALSE(zip.Incomplete);
}

TEST_F(Passwords, ThreeWrongPasswordsSkipTheFile)
{
    ui.passwords = {"x", "y", "z", "titok"};
    TZip zip(ui, media);
    auto r = ExtractTo(dir / "out", zip, {"a.txt"});
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, 0);
    EXPECT_EQ(ui.Texts("password").size(), 3u);
    EXPECT_TRUE(zip.Incomplete);
    ASSERT_EQ(zip.Skipped.size(), 1u);
    EXPECT_EQ(zip.Skipped[0].reason, "hibás jelszó");
    EXPECT_TRUE(fs::is_empty(dir / "out"));
}

// One wrong password in 256 passes the traditional encryption's one-byte check; it must
// still count as wrong, and the user is asked again.
TEST_F(Passwords, AWrongPasswordThatPassesTheCheckByteIsAskedAgain)
{
    std::string lucky;
    {
        int err = 0;
        zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY, &err);
        ASSERT_NE(za, nullptr);
        zip_int64_t index = zip_name_locate(za, "a.txt", 0);
        ASSERT_GE(index, 0);
        for (int i = 0; i < 20000 && lucky.empty(); ++i) {
            std::string candidate = "w" + std::to_string(i);
            if (zip_file_t* f = zip_fopen_index_encrypted(za, static_cast<zip_uint64_t>(index), 0, candidate.c_str())) {
                lucky = candidate;
                zip_fclose(f);
            }
        }
        zip_discard(za);
    }
    ASSERT_FALSE(lucky.empty());
    ui.passwords = {lucky, "titok"};
    TZip zip(ui, media);
    auto r = ExtractTo(dir / "out", zip, {"a.txt"});
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, 1);
    EXPECT_EQ(ui.Texts("password").size(), 2u);
    EXPECT_EQ(ReadFile(dir / "out/a.txt"), ReadFile(src + "/a.txt"));
}

TEST_F(Passwords, NoPasswordThenYesGoesOnWithTheOthersAndNoStops)
{
    const std::string question =
        "Nem adott meg jelszót, ezért ez a fájl nem lesz kibontva...\nFolytatja a többi fájl kibontását?";
    {
        ui.passwords = {"", "titok"};
        ui.answers = {Answer::Yes};
        TZip zip(ui, media);
        auto r = ExtractTo(dir / "out", zip);
        ASSERT_TRUE(r);
        EXPECT_EQ(*r, 1);
        EXPECT_FALSE(zip.Cancelled);
        EXPECT_EQ(ui.Texts("box").front(), question);
        EXPECT_TRUE(fs::exists(dir / "out/B.DBF"));
        EXPECT_FALSE(fs::exists(dir / "out/a.txt"));
    }
    fs::remove_all(dir / "out");
    fs::create_directories(dir / "out");
    ui.passwords = {std::nullopt};
    ui.answers = {Answer::No};
    TZip zip(ui, media);
    ASSERT_TRUE(ExtractTo(dir / "out", zip));
    EXPECT_TRUE(zip.Cancelled);
    EXPECT_TRUE(fs::is_empty(dir / "out"));
}

TEST_F(Engine, ACrcErrorAsksWhetherToKeepTheFile)
{
    std::string bytes = test::BuildArchive({{"good.txt", "jó"}, {"bad.txt", "sérült tartalom"}, {"last.txt", "vége"}});
    bytes[bytes.find("sérült")] = 'X';
    WriteFile(archive, bytes);
    const std::string question = "\"bad.txt\" sérült lehet (CRC hiba).\nMégis kibontja ezt a fájlt? ...";
    struct Case {
        Answer answer;
        bool kept, cancelled;
        int extracted;
    } cases[] = {{Answer::Yes, true, false, 3}, {Answer::No, false, false, 2}, {Answer::Cancel, false, true, 1}};
    for (const auto& c : cases) {
        fs::remove_all(dir / "out");
        fs::create_directories(dir / "out");
        ui.shown.clear();
        ui.answers = {c.answer};
        TZip zip(ui, media);
        auto r = ExtractTo(dir / "out", zip);
        ASSERT_TRUE(r);
        EXPECT_EQ(*r, c.extracted);
        EXPECT_EQ(ui.Texts("box").front(), question);
        EXPECT_EQ(fs::exists(dir / "out/bad.txt"), c.kept);
        EXPECT_EQ(zip.Cancelled, c.cancelled);
        EXPECT_EQ(fs::exists(dir / "out/last.txt"), !c.cancelled);
    }
}

}  // namespace
}  // namespace zorvzip
