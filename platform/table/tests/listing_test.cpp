// A folder listing (the case-insensitive lookup of a name that is not there as written) costs
// as much as a whole commit: an opening may list the folder, a commit, an edit or a read of a
// record open shared may not. Every listing of this program is counted here (opendir
// interposed: the engine is linked into this program).

#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "table_test_util.h"

namespace {
std::atomic<int> listings{0};
}

extern "C" DIR* opendir(const char* name) {
    using Real = DIR* (*)(const char*);
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "opendir"));
    listings.fetch_add(1);
    return real(name);
}

using namespace vexo;
using namespace vexo::table;
using namespace vexo::table::test;

// Tables open shared as the program finds them: one without an index file (appends alone make
// none), one whose index file was made by another program in the other case of letters
// (nagy.lvx beside NAGY.DBF). After the first commit, appends, edits and reads list nothing.
TEST(FolderListing, NoCommitOrReadOfATableOpenSharedListsTheFolder) {
    struct Case {
        const char* what;
        std::string table;
        bool tagged;
    };
    TempDir dir;
    const Case cases[] = {
        {"no index file", dir.file("nincs.dbf"), false},
        {"index file in the other case", dir.file("NAGY.DBF"), true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        must(create_table(k.table, {{"kod", 'C', 8}, {"megj", 'M'}}));
        if (k.tagged) {
            {
                auto c = must(Cursor::open(k.table, OpenMode::Exclusive));
                must(c.append({{"kod", Value(std::string("a"))}}));
                must(c.create_tag({"kod", "kod"}));
            }
            ASSERT_TRUE(std::filesystem::exists(dir.file("NAGY.LVX")));
            std::filesystem::rename(dir.file("NAGY.LVX"), dir.file("nagy.lvx"));
        }
        auto c = must(Cursor::open(k.table));
        if (k.tagged) must(c.set_order("kod"));
        must(c.append({{"kod", Value(std::string("első"))}, {"megj", Value(std::string("az első"))}}));
        listings = 0;
        for (int i = 0; i < 20; ++i) {
            must(c.append({{"kod", Value("k" + std::to_string(i))}, {"megj", Value("megjegyzés " + std::to_string(i))}}));
            if (k.tagged) {  // an edit is journaled where there is an index file (where none is, it makes one)
                must(c.go_to(1));
                must(c.set("kod", Value("e" + std::to_string(i))));
                must(c.write_back());
            }
        }
        for (uint32_t r = 1; r <= c.record_count(); ++r) {
            must(c.go_to(r));
            (void)must(c.get("megj"));
        }
        if (k.tagged) EXPECT_TRUE(must(c.seek(Value(std::string("k7")))));
        EXPECT_EQ(listings.load(), 0);
    }
}
