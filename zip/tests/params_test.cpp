// The command line: parsing, the checks with their messages, the mask list.

#include <gtest/gtest.h>

#include "support.h"
#include "zip/uzorvzip.h"

namespace zorvzip {
namespace {

using Args = std::vector<std::string>;

TEST(ParseParams, ReadsSwitchesWithoutRegardToCase)
{
    struct Case {
        Args args;
        std::string op, zip, masks, target;
        bool recurse, floppy;
    } cases[] = {
        {{"zorvzip"}, "", "", "", "", false, false},
        {{"zorvzip", "-A", "x.zip", "*.*"}, "-a", "x.zip", "*.*", "", false, false},
        {{"zorvzip", "-add", "x.zip", "*.dbf", "-FLOPPY", "-R"}, "-a", "x.zip", "*.dbf", "", true, true},
        {{"zorvzip", "-ax", "x.zip", "*.dbf", "-floppy", "other", "-r"}, "-a", "x.zip", "*.dbf", "", true, true},
        {{"zorvzip", "-a", "x.zip", "m", "-rr", "floppy"}, "-a", "x.zip", "m", "", false, false},
        {{"zorvzip", "-E", "x.zip", "*.*"}, "-e", "x.zip", "*.*", "\\", false, false},
        {{"zorvzip", "-e", "x.zip", "*.*", "-Floppy"}, "-e", "x.zip", "*.*", "", false, true},
        {{"zorvzip", "-e", "x.zip", "*.*", "cél", "-floppy"}, "-e", "x.zip", "*.*", "cél\\", false, true},
        {{"zorvzip", "-e", "x.zip", "*.*", "cél", "-r"}, "-e", "x.zip", "*.*", "cél\\", false, false},
        {{"zorvzip", "-x", "x.zip", "*.*", "-r"}, "-x", "x.zip", "", "", false, false},
    };
    for (const auto& c : cases) {
        TParams p = ParseParams(c.args);
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "(none)");
        EXPECT_EQ(p.Operation, c.op);
        EXPECT_EQ(p.ZipPath, c.zip);
        EXPECT_EQ(p.Masks, c.masks);
        EXPECT_EQ(p.TargetFolder, c.target);
        EXPECT_EQ(p.Recurse, c.recurse);
        EXPECT_EQ(p.Floppy, c.floppy);
    }
}

TEST(CheckParams, ShowsTheFirstFailingCheckAndExitsNonZero)
{
    const std::string usage =
        "Használati utasítás\r\r\r"
        "Betömörítés : zorvzip.exe -a [útvonal\\]zipfájl [útvonal\\]fájlmaszk[;fájlmaszk;fájlmaszk] [-floppy]\r"
        "Kitömörítés : zorvzip.exe -e [útvonal\\]zipfájl [útvonal\\]fájlmaszk[;fájlmaszk;fájlmaszk] [útvonal] [-floppy]\r";
    struct Case {
        Args args;
        std::string message;
    } cases[] = {
        {{"zorvzip"}, usage},
        {{"zorvzip", "-x", "a.zip", "*.*"}, usage},
        {{"zorvzip", "-a"}, "Adja meg a zip fájl nevét"},
        {{"zorvzip", "-e", ""}, "Adja meg a zip fájl nevét"},
        {{"zorvzip", "-a", "a.zip"}, "Adja meg az útvonalat és/vagy fájlmaszkot +\r+(pl.: *.*, *.dbf;*.fpt vagy mappa\\*.dbf;*.fpt)"},
        {{"zorvzip", "-e", "a.zip"}, "Adja meg az a fájlmaszkot +\r+(pl.: *.*, *.dbf;*.fpt vagy mappa\\*.dbf;*.fpt)"},
    };
    test::TempDir dir;
    test::FakeMedia media(dir.path());
    for (const auto& c : cases) {
        test::ScriptedUi ui;
        EXPECT_EQ(zorvzip_main(c.args, ui, media), kExitUsage);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].kind, "plain");
        EXPECT_EQ(ui.shown[0].text, c.message);
    }
    EXPECT_TRUE(test::tree(dir.path()).empty());
}

TEST(SplitMasks, EveryPieceCountsEmptyOnesIncluded)
{
    struct Case {
        std::string text;
        std::vector<std::string> specs;
    } cases[] = {
        {"*.dbf;*.fpt", {"*.dbf", "*.fpt"}},
        {"*.dbf;;*.fpt", {"*.dbf", "", "*.fpt"}},
        {"*.dbf;", {"*.dbf", ""}},
        {"", {""}},
        {"mappa\\*.dbf", {"mappa\\*.dbf"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> specs;
        SplitMasks(c.text, specs);
        EXPECT_EQ(specs, c.specs) << c.text;
    }
}

}  // namespace
}  // namespace zorvzip
