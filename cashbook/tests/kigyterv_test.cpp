// The collection plans: numbering, deletion, the editor's rows, and the run's gathering.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <unistd.h>

#include <set>

#include "cashbook/kigyfuttat.h"
#include "cashbook/kigyszerk.h"
#include "cashbook/kigyterv.h"
#include "konyvfixture.h"
#include "platform/core/path.h"
#include "shell/helpers.h"
#include "shell/periods.h"

namespace vexo::cashbook {
namespace {

using namespace testing;

// The tests run in a directory that holds the cash book's tables, and a plan there is a record of
// kigyterv.dbf together with a rows file of its own, named by the record's knev.
class Tervek : public Konyvek {
protected:
    // Opens the list anew at each call, so a check made through it sees what has reached the
    // tables and not what another Kigyterv still holds in memory.
    Kigyterv lista() { return must(Kigyterv::nyit(fs::current_path(), CollationKind::Hungarian)); }
    fs::path fajl(const std::string& knev) { return fs::current_path() / (knev + ".dbf"); }
};

TEST_F(Tervek, PlansAreNumberedByEveryPlanEverMadeAndADeletedOnesFileStays) {
    Kigyterv l = lista();
    EXPECT_TRUE(l.tervek().empty());
    // uj returns the place of the new plan in the name-ordered list. The place holds only until
    // the list changes: this plan stands at 0 now and at 1 once "Anyagok" is made.
    size_t i = must(l.uj("Bevételek"));
    EXPECT_EQ(l.tervek()[i].knev, "kigy0001");
    EXPECT_TRUE(exists_nocase(fajl("kigy0001").string()));
    must(l.uj("Anyagok"));
    must(l.uj("Ráfordítások"));
    // Name order, Hungarian alphabet.
    ASSERT_EQ(l.tervek().size(), 3u);
    EXPECT_EQ(l.tervek()[0].nev, "Anyagok");
    EXPECT_EQ(l.tervek()[1].nev, "Bevételek");
    // The index is a place in name order, not a plan number: place 0 is kigy0002 here, which is
    // why that file is looked for below.
    must(l.torol(0));  // "Anyagok", the second plan made
    ASSERT_EQ(l.tervek().size(), 2u);
    EXPECT_TRUE(exists_nocase(fajl("kigy0002").string()));
    size_t j = must(l.uj(""));  // a name may be empty
    // Two plans are left but three were made, so the next number is 4. Counting the plans still
    // listed would lead to kigy0003, which "Ráfordítások" already has.
    EXPECT_EQ(l.tervek()[j].knev, "kigy0004");
    // Another list opened later sees the same plans.
    EXPECT_EQ(lista().tervek().size(), 3u);
}

TEST_F(Tervek, ANewPlanIsACopyOfTheTemplateWithItsRows) {
    {
        // The inner block closes the template before uj copies it. The row added here is how the
        // copy is told from an empty table.
        auto t = must(table::Cursor::open("kigyetal.dbf"));
        must(t.append({{"sorszam", Value(Decimal(1))}, {"sornev", Value("Árbevétel")}, {"afakodok", Value(Decimal(7))}}));
    }
    Kigyterv l = lista();
    size_t i = must(l.uj("Mintából"));
    auto rows = must(table::Cursor::open(must(terv_fajl(l.mappa(), l.tervek()[i])).string()));
    EXPECT_EQ(rows.record_count(), 1u);
    must(rows.go_top());
    // The text is cut to the length looked for, so whatever follows it in the field does not
    // matter. The length is in bytes: nine letters, two of them accented and two bytes long in
    // UTF-8, make 11.
    EXPECT_EQ(must(rows.get("sornev")).text().substr(0, 11), "Árbevétel");
}

TEST_F(Tervek, ANameThatIsTakenIsPassedOverAndThe10000thPlanIsRefused) {
    // A rows file left behind by a plan that was never listed keeps its number.
    std::filesystem::copy_file("kigyetal.dbf", "KIGY0001.DBF");
    // The list is empty, so the first number to try is 1. The file standing in its way has an
    // upper-case name, which must count as the same name, and the plan gets 2.
    Kigyterv l = lista();
    size_t i = must(l.uj("Első"));
    EXPECT_EQ(l.tervek()[i].knev, "kigy0002");
    {
        // The records are appended straight to the table, which fills the list without making a
        // rows file for each. That they share one knev does no harm, because the limit is on the
        // number of records.
        auto c = must(table::Cursor::open("kigyterv.dbf"));
        while (c.record_count() < uint32_t(kTervekMax)) must(c.append({{"nev", Value("x")}, {"knev", Value("kigy9999")}}));
    }
    // The records went in behind this object's back, so it has to read the list again before uj is
    // tried.
    must(l.olvas());
    auto r = l.uj("Túl sok");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message, kTervekBetelt);
    // The refusal must come before any file is made, as a fifth digit would give a name that
    // terv_fajl does not accept.
    EXPECT_FALSE(exists_nocase(fajl("kigy10000").string()));
}

TEST_F(Tervek, OnlyKigyAndFourDigitsNameARowsFile) {
    // Each name breaks the pattern in its own way: a path out of the directory, too few digits,
    // too many, letters in their place, nothing at all, and a separator inside a name of the right
    // length.
    for (const char* rossz : {"../vexo", "kigy01", "kigy00012", "KIGYabcd", "", "kigy/001"}) {
        auto f = terv_fajl(fs::current_path(), Terv{1, "Rossz", rossz});
        ASSERT_FALSE(f) << rossz;
        // The message names the plan as the user knows it, by its nev, since the faulty knev would
        // mean nothing to them.
        EXPECT_NE(f.error().message.find("„Rossz”"), std::string::npos);
    }
    EXPECT_TRUE(terv_fajl(fs::current_path(), Terv{1, "Jó", "KIGY0007"}));
}

TEST_F(Tervek, TwoProcessesCreatingAtOnceNeverDrawOneNumber) {
    const int kEach = 15;
    auto child = [&]() {
        // The child has to leave through _exit. If it returned, it would carry on with the test
        // program as a second copy of it and report results of its own.
        pid_t pid = ::fork();
        if (pid == 0) {
            // What is tested is the numbering, not the patience: on a loaded machine the other
            // process may hold the list longer than a user's wait.
            table::set_lock_wait_ms(20000);
            bool ok = true;
            // The list is opened after the fork, so each process has open files of its own instead
            // of sharing descriptors inherited from the parent.
            auto l = Kigyterv::nyit(fs::current_path(), CollationKind::Machine);
            ok = bool(l);
            for (int i = 0; ok && i < kEach; ++i) ok = bool(l->uj("gyerek " + std::to_string(::getpid())));
            ::_exit(ok ? 0 : 1);
        }
        return pid;
    };
    // Both are started before either is waited for, otherwise the first could finish its plans
    // before the second began and nothing would compete.
    pid_t a = child(), b = child();
    int sa = 0, sb = 0;
    ::waitpid(a, &sa, 0);
    ::waitpid(b, &sb, 0);
    ASSERT_TRUE(WIFEXITED(sa) && WEXITSTATUS(sa) == 0);
    ASSERT_TRUE(WIFEXITED(sb) && WEXITSTATUS(sb) == 0);
    Kigyterv l = lista();
    ASSERT_EQ(l.tervek().size(), size_t(2 * kEach));
    // A number drawn twice would collapse into one element here, leaving fewer than the 30 names
    // that two times 15 plans must give.
    std::set<std::string> nevek;
    for (auto& t : l.tervek()) {
        nevek.insert(t.knev);
        EXPECT_TRUE(exists_nocase(fajl(t.knev).string())) << t.knev;
    }
    EXPECT_EQ(nevek.size(), size_t(2 * kEach));
    // Thirty different names with kigy0030 as the greatest also means that no number was skipped
    // while the two processes took turns.
    EXPECT_EQ(*nevek.rbegin(), "kigy0030");
}

// A full disk while a plan is made: the new rows file cannot be written, or it is written and
// the list's record cannot be; either way the plan is not made and no file of it stays.
TEST_F(Tervek, AFullDiskMakesNoPlanAndLeavesNoFile) {
    struct Eset {
        const char* mi;
        int elotte;      // plans in the list before
        rlim_t korlat;   // bytes a file may grow to
    };
    // The limits are chosen around the sizes of the two files: 300 bytes is less than the
    // template, while 1400 is more than the template but less than a list of 40 records.
    for (const Eset& e : {Eset{"the rows file", 0, 300}, Eset{"the list's record", 40, 1400}}) {
        SCOPED_TRACE(e.mi);
        uint32_t hany = 0;
        {
            auto c = must(table::Cursor::open("kigyterv.dbf"));
            while (c.record_count() < uint32_t(e.elotte)) must(c.append({{"nev", Value("régi")}, {"knev", Value("kigy9999")}}));
            // The next number follows from the count of records, so the first case expects
            // kigy0001 and the second kigy0041.
            hany = c.record_count();
        }
        const size_t volt = lista().tervek().size();
        const std::string kov = "kigy" + shell::strzero(Decimal(static_cast<long long>(hany + 1)), 4);
        // The first case cannot write the copy of the template, the second can but not the list.
        if (e.elotte) {
            // These checks guard the case itself: if a table's layout changed its size, the limit
            // could stop a different write from the one meant, and the test would still pass.
            ASSERT_GT(e.korlat, fs::file_size("kigyetal.dbf"));
            ASSERT_LT(e.korlat, fs::file_size("kigyterv.dbf"));
        } else {
            ASSERT_LT(e.korlat, fs::file_size("kigyetal.dbf"));
        }
        // The limit is set in a child because it binds the whole process, and a lowered hard limit
        // cannot be raised again without privilege. The parent needs room for the checks that
        // follow.
        pid_t pid = ::fork();
        if (pid == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            // With SIGXFSZ ignored, a write past the limit fails with an error that the code can
            // report. Left at its default, the signal would end the process.
            struct rlimit l {e.korlat, e.korlat};
            ::setrlimit(RLIMIT_FSIZE, &l);
            auto lista = Kigyterv::nyit(fs::current_path(), CollationKind::Machine);
            // A separate exit code tells a list that could not be opened from a wrong outcome of
            // uj, which gives 1.
            if (!lista) ::_exit(2);
            auto r = lista->uj("Teli lemez");
            ::_exit(!r && r.error().kind == ErrorKind::Io ? 0 : 1);
        }
        int st = 0;
        ::waitpid(pid, &st, 0);
        ASSERT_TRUE(WIFEXITED(st));
        EXPECT_EQ(WEXITSTATUS(st), 0) << "the failed write is reported";
        EXPECT_EQ(lista().tervek().size(), volt);
        EXPECT_FALSE(exists_nocase(fajl(kov).string())) << kov;
        // A copy broken off halfway must not stay under a temporary name either.
        for (auto& f : fs::directory_iterator(fs::current_path())) EXPECT_NE(f.path().extension(), ".tmp") << f.path();
        // With room again, the plan is made under the next number.
        Kigyterv l = lista();
        size_t i = must(l.uj("Újra"));
        // The failed attempt used up no number: the plan made now gets the very name that was
        // worked out before it.
        EXPECT_EQ(l.tervek()[i].knev, kov);
        must(l.torol(i));
    }
}

TEST_F(Tervek, TheEditorHoldsThePlanItsRowsAreWrittenAndADeletedRowGoesOnLeaving) {
    Kigyterv l = lista();
    size_t i = must(l.uj("Terv"));
    fs::path f = must(terv_fajl(l.mappa(), l.tervek()[i]));
    {
        auto e = must(Kigyszerk::nyit(f, "Terv"));
        must(e.uj_sor());
        // A 7 in afakodok stands for no single rate, it lets lines of any rate into the row.
        EXPECT_EQ(must(e.sorok().get("afakodok")).as_decimal(), Decimal(7)) << "a new row gathers every line";
        must(e.sorok().set("sornev", Value("Első")));
        must(e.uj_sor());
        // Kept because torol takes a record number, and uj_sor has just made the second row the
        // current one.
        uint32_t masodik = e.sorok().recno();
        // Nobody runs or edits the plan meanwhile.
        auto run = Kigyfuttat::nyit(f, "Terv", g.hova, 2014, CollationKind::Machine);
        // The editor and these attempts are in one process here, so the hold must also work
        // between two objects of the same program. The next test does the same across processes.
        ASSERT_FALSE(run);
        EXPECT_EQ(run.error().message, terv_foglalt("Terv"));
        auto other = Kigyszerk::nyit(f, "Terv");
        ASSERT_FALSE(other);
        EXPECT_NE(other.error().message.find("„Terv”"), std::string::npos);
        must(e.torol(masodik));
        must(e.kilep());
    }
    auto rows = must(table::Cursor::open(f.string()));
    // Two rows were added and one deleted, so a count of 1 shows that leaving took the deleted row
    // out of the file.
    EXPECT_EQ(rows.record_count(), 1u);
}

TEST_F(Tervek, APlanHeldByAnotherUsersEditorIsToldByNameAndAMissingRowsFileIsNamed) {
    Kigyterv l = lista();
    size_t i = must(l.uj("Közös"));
    fs::path f = must(terv_fajl(l.mappa(), l.tervek()[i]));
    // One pipe for each direction: the child reports on ki whether it holds the plan, and waits on
    // be until it may let go.
    int be[2], ki[2];
    ASSERT_EQ(::pipe(be), 0);
    ASSERT_EQ(::pipe(ki), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        auto e = Kigyszerk::nyit(f, "Közös");
        char c = e ? 'y' : 'n';
        (void)!::write(ki[1], &c, 1);
        (void)!::read(be[0], &c, 1);  // holds the plan until the parent has tried
        ::_exit(0);
    }
    char c = 0;
    // This read blocks until the child has tried to open the plan, so the attempts below cannot
    // come too early.
    ASSERT_EQ(::read(ki[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    auto run = Kigyfuttat::nyit(f, "Közös", g.hova, 2014, CollationKind::Machine);
    auto edit = Kigyszerk::nyit(f, "Közös");
    (void)!::write(be[1], "x", 1);
    int st = 0;
    ::waitpid(pid, &st, 0);
    // The results are looked at after the child has been released and waited for. A failing ASSERT
    // returns at once, and before that point it would leave the child waiting.
    ASSERT_FALSE(run);
    EXPECT_EQ(run.error().message, terv_foglalt("Közös"));
    ASSERT_FALSE(edit);
    EXPECT_EQ(edit.error().message, terv_foglalt("Közös"));
    // Free again once the other editor is gone.
    EXPECT_TRUE(Kigyfuttat::nyit(f, "Közös", g.hova, 2014, CollationKind::Machine));
    // A rows file that is gone: the engine's message names the file.
    fs::remove(f);
    auto missing = Kigyszerk::nyit(f, "Közös");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find(f.filename().string()), std::string::npos) << missing.error().message;
}

// ---- the run ----

KigySor terv_sor(int64_t sorszam, std::string tol1, std::string ig1, int afa = 7, std::array<int64_t, 3> link = {}) {
    // The wide collector range and the dates of the whole of 2014 let the entries of these tests
    // through, so a test sets only the bounds it is about.
    KigySor s;
    s.sorszam = sorszam;
    s.rovattol1 = std::move(tol1);
    s.rovatig1 = std::move(ig1);
    s.gyujtotol = "";
    s.gyujtoig = "ZZ";
    s.datumtol = nap(2014, 1, 1);
    s.datumig = nap(2014, 12, 31);
    s.afakodok = afa;
    s.sorbameg = link;
    return s;
}

Bejegyzes bejegy(Date d, std::string gyujto, std::vector<Sor> sorok) {
    Bejegyzes b;
    b.datum = d;
    b.gyujto = std::move(gyujto);
    for (size_t i = 0; i < sorok.size(); ++i) b.sorok[i] = sorok[i];
    return b;
}

// The net sums in the order in which the rows were given, whatever their sorszam. Dereferencing
// the conversion relies on the sums being whole numbers.
std::vector<long long> netto(const KigyGyujtes& g) {
    std::vector<long long> out;
    for (auto& s : g.sorok()) out.push_back(*s.adoalap.to_int64());
    return out;
}

TEST(KigyGyujtes, TheFirstMatchingRowAndItsLinksOneStepOnly) {
    // Row 3 (index 2) and row 5 both take 5100; row 3 links to 10, which links to 12.
    std::vector<KigySor> sorok = {terv_sor(1, "1000", "1999"), terv_sor(2, "3000", "3999"),
                                  terv_sor(3, "5000", "5199", 7, {10, 0, 99}), terv_sor(5, "5100", "5100"),
                                  terv_sor(10, "8000", "8000", 7, {12, 0, 0}), terv_sor(12, "9000", "9000")};
    // A link names a row by its sorszam, not by its place: 10 means index 4 here. A 0 is no link,
    // and 99, which no row has, is passed over.
    KigyGyujtes g(sorok, Collation::hungarian());
    g.hozzaad(bejegy(nap(2014, 3, 1), "", {sor("5100", 3, 100, 27)}));
    g.hozzaad(bejegy(nap(2014, 3, 1), "", {sor("8000", 5, 7, 0)}));
    // Row 12 gets row 10's own line, nothing of row 3's.
    EXPECT_EQ(netto(g), (std::vector<long long>{0, 0, 100, 0, 107, 7}));
    // The VAT amount follows the same path as the net amount: 27 in the row that matched and 27 in
    // the row it links to.
    EXPECT_EQ(*g.sorok()[2].adoosszeg.to_int64(), 27);
    EXPECT_EQ(*g.sorok()[4].adoosszeg.to_int64(), 27);
}

TEST(KigyGyujtes, LinesBlankRangesCollectorsVatAndDates) {
    std::vector<KigySor> sorok = {terv_sor(1, "5000", "5999", 2), terv_sor(2, "1000", "1999"), terv_sor(3, "", "")};
    sorok[1].rovattol2 = "5000";                    // a second range
    sorok[1].rovatig2 = "5999";
    sorok[2].gyujtotol = sorok[2].gyujtoig = "";    // a blank collector range: entries without one
    sorok[2].rovattol2 = "0000";
    sorok[2].rovatig2 = "9999";
    KigyGyujtes g(sorok, Collation::hungarian());
    // Lines 1 and 4 in range, 2 and 3 blank: both gathered; rate 2 to row 1, others to row 2.
    g.hozzaad(bejegy(nap(2014, 5, 5), "A1", {sor("5100", 3, 10, 0, 2), sor("", 0, 0, 0), sor("", 0, 0, 0), sor("5200", 3, 20, 0, 11)}));
    // The 10 at rate 2 fits the first row. The 20 at rate 11 is turned away there by its rate and
    // reaches the second row through that row's second range.
    EXPECT_EQ(netto(g), (std::vector<long long>{10, 20, 0}));
    // The blank collector range takes only entries without a collector.
    g.hozzaad(bejegy(nap(2014, 5, 5), "A1", {sor("7000", 5, 1, 0)}));
    g.hozzaad(bejegy(nap(2014, 5, 5), "", {sor("7000", 5, 2, 0)}));
    EXPECT_EQ(netto(g), (std::vector<long long>{10, 20, 2}));
    // A blank code on line 1 counts, on lines 2-6 it is passed over; a blank first range takes it.
    g.hozzaad(bejegy(nap(2014, 5, 5), "", {sor("", 0, 4, 0), sor("", 0, 8, 0)}));
    EXPECT_EQ(netto(g), (std::vector<long long>{10, 20, 6}));
}

TEST(KigyGyujtes, CodesCompareBlankPaddedABlankBelowEveryDigit) {
    // Both collations must give the same answer, so the order of a blank and a digit may not
    // depend on the alphabet in use.
    for (const Collation* c : {&Collation::machine(), &Collation::hungarian()}) {
        // "1" is "1   ": below "10" and above "0999"; "1 5" lies between "1" and "10", so in
        // neither range; a range from above to below takes nothing.
        std::vector<KigySor> sorok = {terv_sor(1, "10", "19"), terv_sor(2, "0999", "1"), terv_sor(3, "9", "1")};
        KigyGyujtes g(sorok, *c);
        // The amounts 1, 10 and 100 differ in their digits, so a sum tells at once which of the
        // codes went into it.
        g.hozzaad(bejegy(nap(2014, 5, 5), "", {sor("1", 1, 1, 0)}));
        g.hozzaad(bejegy(nap(2014, 5, 5), "", {sor("10", 1, 10, 0)}));
        g.hozzaad(bejegy(nap(2014, 5, 5), "", {sor("1 5", 1, 100, 0)}));
        EXPECT_EQ(netto(g), (std::vector<long long>{10, 1, 0})) << (c == &Collation::machine() ? "machine" : "Hungarian");
    }
}

TEST(KigyGyujtes, BoundsMovedIntoTheYear) {
    // vege says which end of the year an empty date becomes: 31 December when set, 1 January when
    // not. A date that is present keeps its month and day, and 29 February falls back to the 28th
    // in a common year.
    struct Eset {
        Date be;
        int ev;
        bool vege;
        Date ki;
    };
    const Eset esetek[] = {
        {nap(2011, 3, 1), 2014, false, nap(2014, 3, 1)},  {Date(), 2014, false, nap(2014, 1, 1)},
        {Date(), 2014, true, nap(2014, 12, 31)},           {nap(2024, 2, 29), 2023, true, nap(2023, 2, 28)},
        {nap(2024, 2, 29), 2028, false, nap(2028, 2, 29)},
    };
    for (const Eset& e : esetek) EXPECT_EQ(evbe(e.be, e.ev, e.vege), e.ki) << e.be.to_string();
    // The period "Február" of the run's chooser.
    EXPECT_EQ(shell::period_of(1, 2024).ig, nap(2024, 2, 29));
    EXPECT_EQ(shell::period_of(1, 2023).ig, nap(2023, 2, 28));
}

TEST_F(Tervek, TheRunResetsMovesTheBoundsGathersThePeriodAndWritesTheSums) {
    Kigyterv l = lista();
    size_t i = must(l.uj("Futás"));
    fs::path f = must(terv_fajl(l.mappa(), l.tervek()[i]));
    {
        // The rows are written with what an earlier year's run would leave: a sum of 555 in the
        // first and bounds from 2010 and 2012. Each row also has one date left empty.
        auto c = must(table::Cursor::open(f.string()));
        must(c.append({{"sorszam", Value(Decimal(1))}, {"sornev", Value("Bevétel")}, {"rovattol1", Value("1000")},
                       {"rovatig1", Value("1999")}, {"gyujtoig", Value("ZZ")}, {"afakodok", Value(Decimal(7))},
                       {"adoalap", Value(Decimal(555))}, {"datumtol", Value(nap(2010, 2, 1))}}));
        must(c.append({{"sorszam", Value(Decimal(2))}, {"sornev", Value("Összes")}, {"rovattol1", Value("0000")},
                       {"rovatig1", Value("9999")}, {"gyujtoig", Value("ZZ")}, {"afakodok", Value(Decimal(7))},
                       {"datumig", Value(nap(2012, 2, 29))}}));
    }
    g.set_year(2013);
    g.set_company_year("TESZ", 2014);
    tetel(nap(2014, 1, 31), true, "P", {sor("1100", 1, 1000, 270)});
    tetel(nap(2014, 2, 1), true, "P", {sor("1100", 1, 50, 0)});
    tetel(nap(2014, 3, 1), false, "P", {sor("5100", 3, 400, 108)});
    auto r = must(Kigyfuttat::nyit(f, "Futás", g.hova, 2014, CollationKind::Hungarian));
    // Moves the run's own cursor to the record before reading, so the values are those the run has
    // written to the plan.
    auto mezo = [&](uint32_t rec, const char* m) {
        must(r.sorok().go_to(rec));
        return must(r.sorok().get(m));
    };
    // No run has been made yet: opening the plan is what clears the old sum and moves the dates.
    EXPECT_EQ(mezo(1, "adoalap").as_decimal(), Decimal(0));
    EXPECT_EQ(mezo(1, "datumtol").date(), nap(2014, 2, 1)) << "the moved bound is in the plan afterwards";
    EXPECT_EQ(mezo(2, "datumig").date(), nap(2014, 2, 28));
    EXPECT_EQ(mezo(2, "datumtol").date(), nap(2014, 1, 1));
    // The second round must give the same sums. If futtat added to what the first had left, row 1
    // would stand at 100.
    for (int twice = 0; twice < 2; ++twice) {
        must(r.futtat(nap(2014, 1, 1), nap(2014, 3, 31)));
        EXPECT_EQ(mezo(1, "adoalap").as_decimal(), Decimal(50)) << "January is before the row's from-date";
        EXPECT_EQ(mezo(1, "adoosszeg").as_decimal(), Decimal(0));
        // The 50 of 1 February also fits this row's codes and dates, but row 1 comes first and
        // takes it. What is left for this row is January's 1000.
        EXPECT_EQ(mezo(2, "adoalap").as_decimal(), Decimal(1000)) << "March is after the row's to-date";
        EXPECT_EQ(mezo(2, "adoosszeg").as_decimal(), Decimal(270));
    }
}

TEST_F(Tervek, ASumTooWideForThePlanStopsTheRunNamingTheRow) {
    Kigyterv l = lista();
    size_t i = must(l.uj("Nagy"));
    fs::path f = must(terv_fajl(l.mappa(), l.tervek()[i]));
    {
        auto c = must(table::Cursor::open(f.string()));
        must(c.append({{"sorszam", Value(Decimal(7))}, {"sornev", Value("Minden")}, {"rovattol1", Value("0000")},
                       {"rovatig1", Value("9999")}, {"gyujtoig", Value("ZZ")}, {"afakodok", Value(Decimal(7))}}));
    }
    // Each amount is entered on its own without trouble. It is their sum, 1 200 000 000 000, that
    // has a digit more than either and no longer fits the plan's field.
    tetel(nap(2014, 1, 2), true, "P", {sor("1100", 1, 600000000000LL, 0)});
    tetel(nap(2014, 1, 3), true, "P", {sor("1100", 1, 600000000000LL, 0)});
    auto r = must(Kigyfuttat::nyit(f, "Nagy", g.hova, 2014, CollationKind::Hungarian));
    Status st = r.futtat(nap(2014, 1, 1), nap(2014, 1, 31));
    ASSERT_FALSE(st.ok());
    // The 7 is the row's sorszam. It is the first record of the table, so a message built from the
    // record number would say 1.
    EXPECT_NE(st.error().message.find("7. sor (Minden)"), std::string::npos) << st.error().message;
}

}  // namespace
}  // namespace vexo::cashbook
