// The year carry-over of desks and opening entries killed at each of its writes, renames,
// flushes and removals, the re-sort that follows it included: after every cut the current year
// is the old one untouched, or the new one marked for a re-sort, or the new one re-sorted; and
// the balances the entry form starts its next entry from are always those of the whole book.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "cashbook/konyv.h"
#include "cashbook/rendez.h"
#include "konyvfixture.h"
#include "masterdata/atvesz.h"
#include "platform/swap/swap.h"
#include "shell/rendezjel.h"
#include "shell/tests/syscallkill.h"

using namespace vexo;
using namespace vexo::cashbook;
using namespace vexo::cashbook::testing;

namespace {

std::string bajtok(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AtveszRendez : public Konyvek {
protected:
    void SetUp() override {
        Konyvek::SetUp();
        g.aktprgver = "V22.10";
        // The year before: a cash desk and a bank account with a year of entries, written as
        // stored entries are (their running totals do not matter to the carry-over).
        fs::copy("TESZ2014", "TESZ2013", fs::copy_options::recursive);
        g.set_company_year("TESZ", 2013);
        bank("B", "Bank");
        tetel(nap(2013, 3, 1), true, "P", {sor("1100", 1, 100000, 0, 4)});
        tetel(nap(2013, 4, 1), false, "P", {sor("5100", 3, 2797, 0, 4)});
        tetel(nap(2013, 5, 1), true, "B", {sor("1100", 1, 50000, 0, 4)});
        tetel(nap(2013, 6, 1), false, "B", {sor("5100", 3, 12500, 0, 4)});
        // This year, already worked in and re-sorted.
        g.set_company_year("TESZ", 2014);
        bank("B", "Bank");
        tetel(nap(2014, 2, 3), true, "P", {sor("1100", 1, 1000, 0, 4)}, {{"bizszam", Value("E1")}});
        tetel(nap(2014, 2, 4), false, "B", {sor("5100", 3, 500, 0, 4)}, {{"bizszam", Value("E2")}});
        ASSERT_TRUE(rendezes(utak()).ok());
        eredeti = dir.string() + "-eredeti";
        fs::remove_all(eredeti);
        fs::copy("TESZ2014", eredeti, fs::copy_options::recursive);
    }
    void TearDown() override {
        fs::remove_all(eredeti);
        Konyvek::TearDown();
    }

    // The current year as it was before the run.
    void vissza() {
        fs::remove_all("TESZ2014");
        fs::copy(eredeti, "TESZ2014", fs::copy_options::recursive);
    }

    // "Adatok átvétele" with the desks and the opening entries ticked, then the re-sort the
    // form runs when it closes.
    bool atvesz() {
        shell::ScriptedPrompter p;
        p.answers = {true};  // "Folytassam?"
        masterdata::Karbantartas k{g, p, fs::current_path(), {}};
        masterdata::Atvesz a(k, [] { return true; }, nap(2014, 6, 1));
        masterdata::AtveszValasztas v;
        v.pb = v.nyito = true;
        if (a.atvetel(v) != masterdata::Atvesz::Vege::Bezar) return false;
        return rendezes(utak()).ok();
    }

    // The cash and bank balances of the whole book, from its entries and the desks alone.
    std::pair<int64_t, int64_t> konyv_egyenlegei() {
        std::map<std::string, bool> penztar;
        auto pb = must(table::Cursor::open(g.hovape, table::OpenMode::ReadOnly));
        for (must(pb.go_top()); !pb.eof(); must(pb.skip()))
            penztar[must(pb.get("penzsz")).text()] = must(pb.get("penztar")).logical();
        int64_t kp = 0, bank = 0;
        auto c = must(table::Cursor::open(g.hova, table::OpenMode::ReadOnly));
        for (must(c.go_top()); !c.eof(); must(c.skip())) {
            int64_t b = *must(c.get("bruttossz")).as_decimal().to_int64();
            if (!must(c.get("bevet")).logical()) b = -b;
            (penztar[must(c.get("penzkod")).text().substr(0, 1)] ? kp : bank) += b;
        }
        return {kp, bank};
    }
    // Where the entry form starts its next entry.
    Kezdet kovetkezo() {
        auto c = must(table::Cursor::open(g.hova, table::OpenMode::ReadOnly));
        auto pb = must(table::Cursor::open(g.hovape, table::OpenMode::ReadOnly));
        return must(kezdet(c, must(Penztarak::of(pb)), shell::rendezes_kell(g.ktar)));
    }
    std::vector<std::string> bizszamok() {
        std::vector<std::string> v;
        auto c = must(table::Cursor::open(g.hova, table::OpenMode::ReadOnly));
        for (must(c.go_top()); !c.eof(); must(c.skip())) {
            std::string t = must(c.get("bizszam")).text();
            v.push_back(t.substr(0, t.find_last_not_of(' ') + 1));
        }
        return v;
    }

    // "régi": the year untouched; "jelölt": the new year waiting for its re-sort; "rendezett":
    // the new year re-sorted; anything else names what it found.
    std::string allapot() {
        const std::vector<std::string> b = bizszamok();
        if (bajtok(resolve_nocase(g.hova)) == bajtok(fs::path(eredeti) / "vexo.dbf") &&
            bajtok(resolve_nocase(g.hovape)) == bajtok(fs::path(eredeti) / "pb.dbf") && !shell::rendezes_kell(g.ktar))
            return "régi";
        const bool uj = b == std::vector<std::string>{"E1", "E2", "NY-P", "NY-B"};
        const bool rendezett = b == std::vector<std::string>{"NY-P", "NY-B", "E1", "E2"};
        // (The re-sort sets the mark before it rewrites the book and clears it after.)
        if ((uj || rendezett) && shell::rendezes_kell(g.ktar)) return "jelölt";
        if (rendezett) return "rendezett";
        std::string s = shell::rendezes_kell(g.ktar) ? "jelölt," : "jeltelen,";
        for (auto& x : b) s += " " + x;
        return s;
    }

    std::string eredeti;
};

TEST_F(AtveszRendez, ACutAnywhereLeavesTheOldYearOrANewOneTheEntryFormTotalsWhole) {
    std::map<std::string, int> latott;
    for (int n = 0;; ++n) {
        vissza();
        auto r = shell::testing::kill_at_syscall(n, [&] { return atvesz(); }, true);
        const std::string hol = "killed at point " + std::to_string(n) + " (call " + std::to_string(r.syscall) +
                                (r.returned ? ", returned)" : ", entered)");
        // The next opening of the books finishes or removes what the killed run left.
        ASSERT_TRUE(swap::recover(fs::current_path()).ok()) << hol;
        // Nothing of the run's work folder is left (no old or new file, no journal) but, at
        // most, the bare folder of a run killed as it made it or removed its last entry: its
        // lock file not yet locked is left a minute for a live run to take.
        for (auto& e : fs::directory_iterator("."))
            if (e.path().filename().string().rfind(swap::kWorkPrefix, 0) == 0)
                for (auto& f : fs::directory_iterator(e.path()))
                    EXPECT_EQ(f.path().filename(), "zar.uj") << hol << ": " << f.path();
        const std::string a = allapot();
        ASSERT_TRUE(a == "régi" || a == "jelölt" || a == "rendezett") << hol << ": " << a;
        ++latott[a];
        // The entry form's next balances are the whole book's, whatever the cut left.
        const auto [kp, bank] = konyv_egyenlegei();
        const Kezdet k = kovetkezo();
        EXPECT_EQ(k.futo.penzegyenl, Decimal(kp)) << hol << ", " << a;
        EXPECT_EQ(k.futo.bankegyenl, Decimal(bank)) << hol << ", " << a;
        if (a == "régi") {
            EXPECT_EQ(kp, 1000) << hol;
            EXPECT_EQ(bank, -500) << hol;
        } else {
            // 100 000 - 2 797 carried over and 1 000 booked; 50 000 - 12 500 carried over and 500 paid.
            EXPECT_EQ(kp, 98203) << hol;
            EXPECT_EQ(bank, 37000) << hol;
        }
        // A marked book is re-sorted by the menu: the opening entries first, the mark gone.
        if (a == "jelölt") {
            ASSERT_TRUE(rendezes(utak()).ok()) << hol;
            EXPECT_EQ(allapot(), "rendezett") << hol;
            EXPECT_EQ(egyenleg("P"), 98203) << hol;
            EXPECT_EQ(egyenleg("B"), 37000) << hol;
        }
        if (!r.killed) {
            ASSERT_EQ(r.exit_code, 0) << "the carry-over on its own failed";
            EXPECT_EQ(a, "rendezett");
            break;
        }
    }
    // Each of the three states was met on the way.
    EXPECT_GT(latott["régi"], 0);
    EXPECT_GT(latott["jelölt"], 0);
    EXPECT_GT(latott["rendezett"], 0);
}

}  // namespace
