// Extracting hostile and unusual archives: shared or overlong data, Zip64 records, stored
// permissions, files already there, and the part files of a run that was killed.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support.h"
#include "zip/tzip.h"
#include "zip/uzorvzip.h"

namespace zorvzip {
namespace {

namespace fs = std::filesystem;
using test::RawEntry;
using test::ReadFile;
using test::Tree;
using test::WriteFile;

struct Unpack : test::EngineTest {
    std::string archive = dir / "a.zip";
    std::string out = dir / "out";

    void SetUp() override { fs::create_directories(out); }

    int Extract(const std::string& bytes)
    {
        WriteFile(archive, bytes);
        return Extract();
    }
    int Extract()
    {
        test::InFolder in(dir.path());
        return ZorvZipMain({"zorvzip", "-e", archive, "*.*", out}, ui, media);
    }
    // The box that lists the files left out, or empty.
    std::string SkippedBox() const
    {
        for (const auto& text : ui.Texts("box"))
            if (text.rfind("A következő fájlok kibontása kimaradt:", 0) == 0)
                return text;
        return {};
    }
};

TEST_F(Unpack, EntriesSharingTheirDataAreRefusedBeforeAnythingIsWritten)
{
    // 64 directory entries, each claiming 1,000 bytes, all pointing at one entry of 8 MiB.
    std::vector<RawEntry> entries{{"bomb0", std::string(8u << 20, '\0')}};
    entries[0].deflated = true;
    entries[0].declaredSize = 1000;
    for (int i = 1; i < 64; ++i) {
        entries.emplace_back("bomb" + std::to_string(i), "");
        entries.back().dataOf = 0;
        entries.back().declaredSize = 1000;
    }
    EXPECT_EQ(Extract(test::BuildArchive(entries)), kExitFailed);
    auto errors = ui.Texts("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"bomb0\" és a(z) \"bomb1\" bejegyzés adatai átfedik egymást"), std::string::npos) << errors[0];
    EXPECT_TRUE(fs::is_empty(out));
}

TEST_F(Unpack, DataThatDoesNotMatchItsDeclaredSizeIsSkippedAndLeavesNoFile)
{
    auto entry = [](std::string name, std::string data, bool deflated, uint32_t declared) {
        RawEntry e{std::move(name), std::move(data)};
        e.deflated = deflated;
        e.declaredSize = declared;
        return e;
    };
    const std::string tooLong = "sérült adat: a kibontott tartalom hosszabb a megadott méretnél";
    struct Case {
        RawEntry entry;
        std::string reason;
    } cases[] = {
        {entry("zeros", std::string(8u << 20, '\0'), true, 1000), tooLong},
        {entry("stored", std::string(5000, 's'), false, 1000), tooLong},
        // Declared large enough to be inflated while it is written, not ahead in memory.
        {entry("streamed", std::string(48u << 20, '\0'), true, 40u << 20), tooLong},
        {entry("short", std::string(3000, 'r'), true, 4000), "sérült adat"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.entry.name);
        ui.shown.clear();
        fs::remove_all(out);
        fs::create_directories(out);
        EXPECT_EQ(Extract(test::BuildArchive({c.entry, {"good.txt", "jó"}})), kExitFailed);
        EXPECT_EQ(SkippedBox(), "A következő fájlok kibontása kimaradt:\n" + c.entry.name + " (" + c.reason + ")");
        // Nothing of the skipped entry stays, not even its part file.
        EXPECT_EQ(Tree(out), (std::map<std::string, std::string>{{"good.txt", "jó"}}));
        EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
    }
}

TEST_F(Unpack, Zip64ArchivesExtract)
{
    std::vector<RawEntry> entries{{"a.txt", "alma"}, {"mappa/b.txt", test::TextContent(20000, 3)}};
    ASSERT_EQ(Extract(test::BuildArchive(entries, "", test::RandomContent(900, 1), true)), kExitOk);
    EXPECT_EQ(Tree(out), (std::map<std::string, std::string>{{"a.txt", "alma"}, {"mappa/b.txt", entries[1].data}}));
    // Info-ZIP's archive written from a pipe: Zip64 sizes in the local header and data descriptor.
    fs::remove_all(out);
    fs::create_directories(out);
    ASSERT_EQ(test::RunProgram({"sh", "-c", "seq 1 50000 | zip -q - - > " + archive}).exitCode, 0);
    ASSERT_EQ(Extract(), kExitOk);
    EXPECT_EQ(ReadFile(out + "/-"), test::RunProgram({"seq", "1", "50000"}).output);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Unpack, PermissionBitsStoredByAUnixHostAreRestoredWithoutSetuid)
{
    const mode_t mask = ::umask(022);
    const uint16_t unixHost = 0x031E, dosHost = 0x0014;
    struct Case {
        std::string name;
        uint16_t madeBy;
        uint32_t mode;
        mode_t expected;
    } cases[] = {
        {"script.sh", unixHost, 0100755, 0755},
        {"private", unixHost, 0100600, 0600},
        {"setuid", unixHost, 0104755, 0755},
        {"sticky", unixHost, 0103777, 0755},
        {"dos.txt", dosHost, 0, 0644},
        {"nomode", unixHost, 0, 0644},
    };
    std::vector<RawEntry> entries;
    for (const auto& c : cases)
        entries.emplace_back(c.name, "x", c.madeBy, 0, c.mode << 16);
    EXPECT_EQ(Extract(test::BuildArchive(entries)), kExitOk);
    ::umask(mask);
    for (const auto& c : cases) {
        struct stat st;
        ASSERT_EQ(::stat((out + "/" + c.name).c_str(), &st), 0) << c.name;
        EXPECT_EQ(st.st_mode & 07777, c.expected) << c.name;
    }
}

TEST_F(Unpack, AnExistingFileIsOverwrittenOnlyAsTheUserSays)
{
    const std::string bytes =
        test::BuildArchive({{"a.txt", "új a"}, {"b.txt", "új b"}, {"c.txt", "új c"}, {"d.txt", "új d"}});
    struct Case {
        std::deque<Answer> answers;  // none: the default answer of an unattended run
        std::string a, b, c;
        bool cancelled;
    } cases[] = {
        {{}, "új a", "új b", "új c", false},
        {{Answer::No, Answer::YesToAll}, "régi a", "új b", "új c", false},
        {{Answer::Yes, Answer::NoToAll}, "új a", "régi b", "régi c", false},
        {{Answer::Cancel}, "régi a", "régi b", "régi c", true},
    };
    for (const auto& c : cases) {
        fs::remove_all(out);
        WriteFile(out + "/a.txt", "régi a");
        fs::permissions(out + "/a.txt", fs::perms::owner_read | fs::perms::group_read);
        WriteFile(out + "/b.txt", "régi b");
        WriteFile(out + "/c.txt", "régi c");
        ui.shown.clear();
        ui.answers = c.answers;
        EXPECT_EQ(Extract(bytes), c.cancelled ? kExitFailed : kExitOk);
        EXPECT_EQ(ui.Texts("box").front(), "A(z) \"a.txt\" fájl már létezik, és csak olvasható.\nFelülírja?");
        EXPECT_EQ(ReadFile(out + "/a.txt"), c.a);
        EXPECT_EQ(ReadFile(out + "/b.txt"), c.b);
        EXPECT_EQ(ReadFile(out + "/c.txt"), c.c);
        EXPECT_EQ(fs::exists(out + "/d.txt"), !c.cancelled);
    }
}

TEST_F(Unpack, PartFilesLeftByAKilledRunAreRemovedAndThoseInUseKept)
{
    WriteFile(out + "/.zzz123456.part", "félbehagyott");
    WriteFile(out + "/sub/.zzz42.part", "félbehagyott");
    WriteFile(out + "/.zzz777.part", "éppen írja egy másik futás");
    WriteFile(out + "/.zzzabc.part", "nem a miénk");
    WriteFile(out + "/other/.zzz1.part", "ebbe a mappába nem bontunk ki");
    int held = ::open((out + "/.zzz777.part").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_EQ(Extract(test::BuildArchive({{"sub/x.txt", "x"}})), kExitOk);
    ::close(held);
    EXPECT_EQ(Tree(out), (std::map<std::string, std::string>{{".zzz777.part", "éppen írja egy másik futás"},
                                                             {".zzzabc.part", "nem a miénk"},
                                                             {"other/.zzz1.part", "ebbe a mappába nem bontunk ki"},
                                                             {"sub/x.txt", "x"}}));
}

}  // namespace
}  // namespace zorvzip
