// The payroll month forms of 2011 and 2012 on real tables: the record alone (no income lines),
// the settings that must be given, the wage box written with the month, the year's earlier
// months, the questions of the save, a month reckoned from one changed meanwhile, a kill beside
// another user's lock (what every year's form shares: berb_evek_test.cpp).

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "fixture.h"
#include "payroll/month/nyjfhat_atadas.h"
#include "platform/swap/tests/child.h"
#include "platform/core/tests/powercut.h"
#include "platform/core/tests/syscallkill.h"

namespace vexo::payroll::test {
namespace {

// An ordinary employee of the books of 2011 and 2012: the normal tax mode.
void employee(Books& b, int n, const table::FieldValues& extra = {}) {
    table::FieldValues v = {{"szjamod", Value(D(1))}, {"alapber", Value(D(200000))}};
    v.insert(v.end(), extra.begin(), extra.end());
    b.employee(n, v);
}

TEST(Berb2012, ANewMonthIsTheRecordAloneAndCancelLeavesNothing) {
    Books b("new2012", 2012);
    employee(b, 1);
    auto f = b.open(1, 3, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->name(), "berb2012");
    EXPECT_EQ(f->caption(), "Béradatok felvitele - március");
    EXPECT_EQ(f->declaration_caption(), "Mentés + 1208");
    const Month& m = f->month();
    EXPECT_EQ(m.ber.ledolgnap, D(21));  // March 2012: the 16th off, the 24th worked
    EXPECT_EQ(f->value("n8").as_decimal(), D(1));
    EXPECT_EQ(m.ber.bruttober, D(200000));
    EXPECT_EQ(m.ber.alapber + m.ber.fizunnep, D(200000));
    EXPECT_EQ(m.ber.szocado, D(54000));
    EXPECT_EQ(f->value("alkalm.alapber").as_decimal(), D(200000));
    EXPECT_TRUE(f->editable("alkalm.alapber"));
    EXPECT_FALSE(f->editable("eo1"));  // no title on the line yet
    EXPECT_FALSE(f->editable("minjara"));
    EXPECT_FALSE(f->editable("akhkedv"));  // no career bridge
    f->megsem();
    f.reset();
    EXPECT_EQ(b.count("ber10", 1), 0);
}

TEST(Berb2012, ABlankSettingIsNamedAndTheFormDoesNotOpen) {
    Books b("blank2012", 2012);
    employee(b, 1);
    {
        auto c = table::Cursor::open((b.dir / "berbea12.dbf").string());
        ASSERT_TRUE(c.ok());
        (void)c->go_top();
        ASSERT_TRUE(c->set("nyjfhat", Value(Decimal())).ok());
        ASSERT_TRUE(c->write_back().ok());
    }
    // A 0 given is a value; a blank is not. The shipped settings give the ceiling; a copy of
    // them with the field left blank stands for a folder where it was never given.
    EXPECT_TRUE(b.open(1, 3, 1));
    // The shipped settings open the month as they are.
    std::filesystem::remove(b.dir / "berbea12.dbf");
    Books::ship(b.dir, "berbea12");
    EXPECT_TRUE(b.open(1, 3, 1));
    std::filesystem::remove(b.dir / "berbea12.dbf");
    {
        auto t = shell::load_shipped_table(shipped_dir() / "berbea12.txt");
        ASSERT_TRUE(t.ok()) << t.error().message;
        const int i = t->field_index("nyjfhat");
        ASSERT_GE(i, 0);
        ASSERT_EQ(t->rows.size(), 1u);
        EXPECT_EQ(t->rows[0][size_t(i)].as_decimal(), D(21700)) << "the shipped ceiling of 2012";
        t->rows[0][size_t(i)] = Value();
        ASSERT_TRUE(shell::write_shipped_table(*t, b.dir / t->file, CodePage::Cp1250).ok());
    }
    b.g.n = 1;
    b.g.honapx = 3;
    auto f = Berb::open(2012, 1, b.env());
    ASSERT_FALSE(f.ok());
    EXPECT_NE(f.error().message.find("„Nyugdíjjárulék fizetés felső határa (napi)”"), std::string::npos)
        << f.error().message;
    EXPECT_NE(f.error().message.find("2012. évi bérszámfejtési beállítások"), std::string::npos);
}

TEST(Berb2011, TheTablesTheYearDoesNotReadStopNothing) {
    // No family-allowance table of 2011, no absence codes: the form opens all the same.
    Books b("unread2011", 2011);
    employee(b, 1);
    std::filesystem::remove(b.dir / "kieso09.dbf");
    std::filesystem::remove(b.dir / "csalk11.dbf");
    auto f = b.open(1, 3, 1);
    ASSERT_TRUE(f);
    std::filesystem::remove(b.dir / "napt2011.dbf");
    b.g.n = 1;
    b.g.honapx = 3;
    auto none = Berb::open(2011, 1, b.env());
    ASSERT_FALSE(none.ok());
    EXPECT_NE(none.error().message.find("2011. évi munkarend (naptár) táblája"), std::string::npos);
}

TEST(Berb2012, SavedAndChangedWithItsLinesOnTheRecord) {
    Books b("save2012", 2012);
    employee(b, 1);
    {
        auto f = b.open(1, 3, 1);
        ASSERT_TRUE(f->type("ej1", Value(std::string("ab"))));
        EXPECT_FALSE(f->leave("ej1"));
        EXPECT_EQ(f->month().ber.ej1, "AB");
        ASSERT_TRUE(f->editable("eo1"));
        ASSERT_TRUE(f->type("eo1", Value(D(50000))));
        ASSERT_TRUE(f->mentes());
    }
    EXPECT_EQ(b.count("ber10", 1, 3), 1);
    EXPECT_EQ(b.count("berjov", 1), 0);
    EXPECT_EQ(b.stored("ber10", 1, 3, "eo1").as_decimal(), D(50000));
    EXPECT_EQ(std::string(trimmed(b.stored("ber10", 1, 3, "ejn1").text())), "Alapbér");
    EXPECT_EQ(b.stored("ber10", 1, 3, "bruttober").as_decimal(), D(250000));
    // 10 × 250 000 projected: the excess above 2 424 000 spread over the ten months left.
    EXPECT_EQ(b.stored("ber10", 1, 3, "aaakieg").as_decimal(), D(7600));
    EXPECT_EQ(b.stored("ber10", 1, 3, "ovadoalap2").as_decimal(), D(250000 + 2052));
    // Opened to be changed: the stored values, the amount of its line open, the base rebuilt.
    auto f = b.open(1, 3, 2);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->month().ber.eo1, D(50000));
    EXPECT_TRUE(f->editable("eo1"));
    EXPECT_EQ(f->value("jara").as_decimal(), D(250000));
    ASSERT_TRUE(f->type("eo1", Value(D(60000))));
    ASSERT_TRUE(f->mentes());
    EXPECT_EQ(b.stored("ber10", 1, 3, "bruttober").as_decimal(), D(260000));
    // A later month sees the earlier one's income.
    auto next = b.open(1, 4, 1);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->context().earlier.tax_base, D(260000));
    EXPECT_TRUE(next->enabled("elozo_jov"));
    next->elozo_jovedelem();
    EXPECT_EQ(next->month().ber.eo1, D(60000));
    EXPECT_TRUE(next->editable("eo1"));
}

// The years without income lines refuse in its box a value its column of the payroll record
// cannot hold, as the later years do; the month stays as it was and saves.
TEST(Berb2012, TypedValuesTheRecordCannotHoldAreRefusedInTheirBox) {
    Books b("typed2012", 2012);
    employee(b, 1);
    auto f = b.open(1, 3, 1);
    ASSERT_TRUE(f);
    struct Case {
        const char* field;
        long long value;
        bool taken;
        const char* told;
    } cases[] = {
        {"alapber", 99999999999LL, false, "az alapbér -999999999 és 9999999999 között lehet"},
        // The wage box goes into the employee's base wage, a narrower column than the record's.
        {"alkalm.alapber", 100000000LL, false, "az alapbér -9999999 és 99999999 között lehet"},
        {"bsz", -1000000000LL, false, "a(z) BSZ mező"},
        {"bsz", 9999999999LL, true, ""},
        {"bsz", 0, true, ""},
    };
    for (const Case& c : cases) {
        b.prompter.shown.clear();
        const Decimal gross = f->month().ber.bruttober;
        EXPECT_EQ(f->type(c.field, Value(D(c.value))), c.taken) << c.field << " " << c.value;
        if (c.taken) continue;
        ASSERT_FALSE(b.prompter.shown.empty()) << c.field;
        EXPECT_NE(b.prompter.shown.back().text.find(c.told), std::string::npos) << b.prompter.shown.back().text;
        EXPECT_EQ(f->month().ber.bruttober, gross) << c.field;
    }
    const Decimal days_pay = f->month().ber.alapber;
    ASSERT_TRUE(f->mentes()) << (b.prompter.shown.empty() ? "" : b.prompter.shown.back().text);
    EXPECT_EQ(b.stored("ber10", 1, 3, "alapber").as_decimal(), days_pay);
    EXPECT_EQ(b.stored("ber10", 1, 3, "bsz").as_decimal(), D(0));
    EXPECT_EQ(base_wage(b), D(200000)) << "the refused wage is not written";
}

TEST(Berb2012, TheWageBoxIsWrittenWithTheMonthAndMegsemUndoesIt) {
    Books b("wage2012", 2012);
    employee(b, 1);
    {
        auto f = b.open(1, 3, 1);
        ASSERT_TRUE(f->type("alkalm.alapber", Value(D(250000))));
        EXPECT_EQ(f->month().ber.bruttober, D(250000));
        EXPECT_EQ(base_wage(b), D(200000));  // not yet
        f->megsem();
    }
    EXPECT_EQ(base_wage(b), D(200000));
    // Held by another user: told who, the change dropped.
    {
        auto other = table::Cursor::open(b.table("alkalm"));
        ASSERT_TRUE(other->set_buffering(table::Buffering::RowPessimistic).ok());
        (void)other->go_top();
        ASSERT_TRUE(other->set("nev", Value(std::string("Más"))).ok());
        auto f = b.open(1, 3, 1);
        EXPECT_FALSE(f->type("alkalm.alapber", Value(D(250000))));
        EXPECT_EQ(f->month().ber.bruttober, D(200000));
        EXPECT_TRUE(shown(b.prompter, "alkalmazotti adatai"));
        other->revert();
    }
    auto f = b.open(1, 3, 1);
    ASSERT_TRUE(f->type("alkalm.alapber", Value(D(250000))));
    ASSERT_TRUE(f->mentes(true));
    EXPECT_EQ(base_wage(b), D(250000));
    EXPECT_EQ(b.forms_opened.at(0), "1208m");
    EXPECT_TRUE(shown(b.prompter, shell::kNotAvailable));
}

TEST(Berb2012, TheSupplementReadsTheYearsEarlierMonths) {
    // Tax mode 2: the earlier months' income, supplement bases and supplements count.
    Books b("ytd2012", 2012);
    employee(b, 1, {{"szjamod", Value(D(2))}, {"alapber", Value(D(1000000))}});
    store(b, 1, 1);
    store(b, 1, 2);
    auto f = b.open(1, 3, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->context().earlier.tax_base, D(2000000));
    EXPECT_EQ(f->month().ber.aaakieg, D(576000));  // 3 000 000 − 2 424 000, the crossing month
    EXPECT_EQ(f->month().ber.adoakieg, D(155520));
    ASSERT_TRUE(f->mentes());
    auto april = b.open(1, 4, 1);
    EXPECT_EQ(april->context().earlier.supplement_bases, D(576000));
    // After the crossing: the month's own excess, the earlier supplement taken off.
    EXPECT_EQ(april->month().ber.aaakieg, D(1000000));
    EXPECT_EQ(april->month().ber.adoakieg, D(270000));
}

TEST(Berb2011, TheCreditQuestionAndTheNegativePayout) {
    Books b("credit2011", 2011);
    employee(b, 1, {{"adojov", Value(true)}, {"alapber", Value(D(1500000))}});
    store(b, 1, 1);
    // 1 500 000 × 1.27 in January, the same in February: above 2 750 000 with the credit claimed.
    auto f = b.open(1, 2, 1);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->month().ber.adojov);
    b.prompter.answers = {false};
    EXPECT_FALSE(f->mentes());
    EXPECT_EQ(f->take_page(), 5);
    EXPECT_TRUE(shown(b.prompter, "adójóváírás jogosultsági határát"));
    EXPECT_EQ(b.count("ber10", 1, 2), 0);
    // Without the credit no question.
    ASSERT_TRUE(f->type("adojov", Value(false)));
    EXPECT_EQ(f->month().ber.adojovo, D(0));
    // A negative transfer asks next, with its page and box.
    ASSERT_TRUE(f->type("atutber", Value(D(-5))));
    b.prompter.answers = {false};
    EXPECT_FALSE(f->mentes());
    EXPECT_EQ(f->take_page(), 8);
    EXPECT_EQ(f->take_focus(), "kpkifber");
    b.prompter.answers = {true};
    EXPECT_TRUE(f->mentes());
    EXPECT_EQ(b.stored("ber10", 1, 2, "atutber").as_decimal(), D(-5));
    EXPECT_FALSE(b.stored("ber10", 1, 2, "adojov").logical());
}

TEST(Berb2011, ViewModeTakesNoEntryAndWritesNothing) {
    Books b("view2011", 2011);
    employee(b, 1);
    store(b, 1, 1);
    store(b, 1, 2);
    auto f = b.open(1, 1, 3);
    ASSERT_TRUE(f);
    for (const char* field : {"alkalm.alapber", "alapber", "ej1", "anyugjar", "tbnyj", "csalkedv", "adojov", "lej1",
                              "kpkifber"})
        EXPECT_FALSE(f->editable(field)) << field;
    EXPECT_FALSE(f->type("alapber", Value(D(1))));
    EXPECT_FALSE(f->visible("fund_buttons"));
    EXPECT_TRUE(f->mentes());
    EXPECT_EQ(b.count("ber10", 1), 2);
}

TEST(Berb2011, StandingDeductionsAndTheDecemberButtons) {
    Books b("standing2011", 2011);
    employee(b, 1,
             {{"levjc1", Value(std::string("LE"))}, {"levjn1", Value(std::string("Letiltás"))},
              {"levsz1", Value(D(50))}, {"levjc2", Value(std::string("ZZ"))}, {"levo2", Value(D(5000))},
              {"mnykod", Value(std::string("0123"))}});
    auto f = b.open(1, 12, 1);
    ASSERT_TRUE(f);
    const Ber& ber = f->month().ber;
    EXPECT_EQ(ber.lej1, "LE");
    EXPECT_EQ(ber.leo1, f->month().w.kifiz1 / D(2));
    EXPECT_TRUE(f->visible("lesz1"));
    // The second line's code is not a title: told once with the check's message, the line
    // holds the amount without the code.
    EXPECT_EQ(ber.lej2, "");
    EXPECT_EQ(ber.leo2, D(5000));
    EXPECT_TRUE(f->editable("leo2"));
    int told = 0;
    for (const auto& s : b.prompter.shown) told += s.text == "Nem létező kód!!";
    EXPECT_EQ(told, 1);
    // December of a private-fund member: the buttons move the amounts between the rows.
    EXPECT_TRUE(f->visible("fund_buttons"));
    const Decimal pension = ber.nyugjar;
    EXPECT_TRUE(f->press("nyj_tagdij"));
    EXPECT_EQ(ber.nyugjar, D(0));
    EXPECT_EQ(ber.nyugjar2, pension);
    EXPECT_EQ(f->value("levj").as_decimal(), f->month().w.levj);
    EXPECT_TRUE(f->press("tagdij_nyj"));
    EXPECT_EQ(ber.nyugjar, pension);
}

// 2012 has no fund return: December of a private-fund member has no buttons, the member's fee
// stays 0, and a new month keeps the fund code whatever the date of leaving the fund.
TEST(Berb2012, APrivateFundMemberHasNoDecemberButtonsAndKeepsTheFundCode) {
    Books b("fund2012", 2012);
    employee(b, 1, {{"mnykod", Value(std::string("0123"))}, {"nyptbatlep", Value(*Date::from_ymd(2012, 3, 1))}});
    auto f = b.open(1, 12, 1);
    ASSERT_TRUE(f);
    const Ber& ber = f->month().ber;
    EXPECT_EQ(ber.mnykod, "0123");
    EXPECT_FALSE(f->visible("fund_buttons"));
    (void)f->press("nyj_tagdij");  // a hidden button moves nothing
    EXPECT_EQ(ber.anyugjar2, D(0));
    EXPECT_EQ(ber.nyugjar2, D(0));
    EXPECT_EQ(ber.nyugjar, D(20000));  // 10 % of 200 000 at the state rate
}

TEST(Berb2011, TheCeilingDialogGetsTheYearsFigures) {
    Books b("ceiling2011", 2011);
    employee(b, 1, {{"belepdat", Value(*Date::from_ymd(2011, 7, 1))}, {"mnykod", Value(std::string("0123"))}});
    store(b, 1, 7);
    auto f = b.open(1, 8, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->month().w.nyjfhatx, D(184 * 21000));
    f->press("c_jarinf");
    ASSERT_EQ(b.forms_opened.back(), "nyjfhat");
    const std::vector<Value>& a = b.forms_args.back();
    EXPECT_EQ(a[0].date(), *Date::from_ymd(2011, 7, 1));
    EXPECT_EQ(a[1].date(), *Date::from_ymd(2011, 12, 31));
    EXPECT_EQ(a[3].as_decimal(), D(20000));  // July's pension contribution
    EXPECT_EQ(a[4].as_decimal(), f->month().ber.nyugjar);
    // The employee's fund as the month form read it from the register goes with the figures.
    const auto atadas = NyjfhatAtadas::ertekekbol(a);
    ASSERT_TRUE(atadas.ok()) << atadas.error().message;
    EXPECT_EQ(atadas->ceiling.mnykod, "0123");
}

// Another user saves a change of the employee's latest month while this user computes the next
// one: the next month was reckoned from the old figures of the year (its supplement, ceiling and
// leave), so its save is refused with the reason; computed again, it is stored.
TEST(Berb2012, ANewMonthReckonedFromAnEarlierMonthChangedMeanwhileIsRefused) {
    Books b("stale2012", 2012);
    employee(b, 1);
    store(b, 1, 1);
    shell::ScriptedPrompter mine_p;
    auto mine = b.open(1, 2, 1, &mine_p);
    ASSERT_TRUE(mine);
    {
        shell::ScriptedPrompter other;
        auto theirs = b.open(1, 1, 2, &other);
        ASSERT_TRUE(theirs && theirs->type("alapber", Value(D(250000))));
        ASSERT_TRUE(theirs->mentes());
    }
    EXPECT_FALSE(mine->mentes());
    EXPECT_TRUE(shown(mine_p, "korábbi havi béradatát közben más felhasználó módosította"));
    EXPECT_EQ(b.count("ber10", 1, 2), 0);
    mine->megsem();
    mine.reset();
    auto again = b.open(1, 2, 1);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->mentes());
    EXPECT_EQ(b.count("ber10", 1, 2), 1);
}

// The same save killed at each of its writes, renames, flushes and removals, while another user
// holds, in turn, the lock of the employee's record, of the month's record or of the whole
// payroll table (taken as every copy of the program takes it). A third user's opening finds the
// wage and the month of one save, or is refused with the save named; never the wage of one and
// the month of the other. Once the lock is let go the next opening puts the save back whole.
TEST(Berb2012, AMonthAndItsWageKilledAtEachCallBesideAnotherUsersLockAreNeverSeenHalf) {
    Books b("killlock2012", 2012);
    employee(b, 1);
    store(b, 1, 3);
    const int wait = table::lock_wait_ms();
    table::set_lock_wait_ms(20);
    uint32_t month_record = 0;
    {
        auto c = table::Cursor::open(b.table("ber10"), table::OpenMode::ReadOnly);
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c->go_top().ok());
        for (; !c->eof() && !month_record; (void)c->skip())
            if (c->get("sorsz")->as_decimal() == D(1) && c->get("ho")->as_decimal() == D(3)) month_record = c->recno();
    }
    ASSERT_GT(month_record, 0u);
    struct Lock {
        const char* table;
        off_t start, length;
    } locks[] = {
        {"alkalm", table::lockbyte::record(1), 1},
        {"ber10", table::lockbyte::record(month_record), 1},
        {"ber10", table::lockbyte::kTableStart, table::lockbyte::kTableLength},
    };
    // What a third user finds: "wage/gross", or why the opening was refused.
    auto seen = [&](Decimal& wage) -> std::string {
        auto alkalm = table::Cursor::open(b.table("alkalm"), table::OpenMode::Shared);
        if (!alkalm.ok()) return "elutasítva: " + alkalm.error().message;
        auto ber = table::Cursor::open(b.table("ber10"), table::OpenMode::Shared);
        if (!ber.ok()) return "elutasítva: " + ber.error().message;
        if (!alkalm->go_to(1).ok() || !ber->go_to(month_record).ok()) return "olvashatatlan";
        wage = alkalm->get("alapber")->as_decimal();
        return wage.to_string() + "/" + ber->get("bruttober")->as_decimal().to_string();
    };
    Decimal before = base_wage(b);
    int points = 0, refused = 0, old_kept = 0, new_kept = 0;
    for (int n = 0;; ++n) {
        auto r = table::test::kill_at_syscall(
            n,
            [&] {
                shell::ScriptedPrompter p;
                auto f = b.open(1, 3, 2, &p);
                return f && f->type("alkalm.alapber", Value(before + D(1000))) && f->mentes();
            },
            true);
        const Lock& lock = locks[n % 3];
        std::string during, after;
        Decimal wage;
        {
            int ready[2], release[2];
            ASSERT_EQ(::pipe(ready), 0);
            ASSERT_EQ(::pipe(release), 0);
            const pid_t holder = in_child_async([&] {
                auto l = table::Locker::open(b.table(lock.table), true);
                if (!l.ok() || !l->try_lock(lock.start, lock.length, true)) return 1;
                char c = 'y';
                if (::write(ready[1], &c, 1) != 1) return 2;
                return ::read(release[0], &c, 1) >= 0 ? 0 : 3;
            });
            char c;
            ASSERT_EQ(::read(ready[0], &c, 1), 1) << "point " << n << ": the lock could not be had";
            during = seen(wage);
            ASSERT_EQ(::write(release[1], &c, 1), 1);
            EXPECT_EQ(wait_child(holder), 0);
            for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
        }
        const std::string old_state = before.to_string() + "/" + before.to_string();
        const std::string new_state = (before + D(1000)).to_string() + "/" + (before + D(1000)).to_string();
        if (during.starts_with("elutasítva")) {
            ++refused;
            EXPECT_NE(during.find("félbemaradt mentését"), std::string::npos) << during;
        } else {
            EXPECT_TRUE(during == old_state || during == new_state) << "point " << n << " (" << lock.table << "): " << during;
        }
        after = seen(wage);
        EXPECT_TRUE(after == old_state || after == new_state) << "point " << n << ": " << after;
        if (!during.starts_with("elutasítva")) EXPECT_EQ(after, during) << "point " << n;
        else EXPECT_EQ(after, old_state) << "point " << n;
        (after == old_state ? old_kept : new_kept)++;
        before = wage;
        ++points;
        if (::testing::Test::HasFailure() || !r.killed) break;
    }
    table::set_lock_wait_ms(wait);
    EXPECT_GT(refused, 0);
    EXPECT_GT(new_kept, 0);
    std::printf("[ kill points ] %d, beside another user's lock: %d refused while it was held, %d kept the old month, %d the "
                "new, 0 half\n",
                points, refused, old_kept, new_kept);
}

// The 2012 month with its wage box changed, saved as the first save of its company-year folder
// (no journal folder yet, no table with an identity drawn) on a disk that loses power
// (platform/core/tests/powercut.h): cut after each flush of the save and at 100 random points.
// The next opening finds the wage and the month of one save, never the wage of one and the month
// of the other, tells nothing, and a save told done is there.
TEST(Berb2012, TheFoldersFirstSaveCutAtEveryFlushAndAtRandomIsWholeAndQuiet) {
    vexo::test::PowerDisk disk;
    SKIP_WITHOUT_POWER_DISK(disk);
    Books b("power2012", 2012);
    employee(b, 1);
    store(b, 1, 3);
    const Decimal before = b.stored("ber10", 1, 3, "bruttober").as_decimal();
    (void)table::take_unit_notices();
    // The books as a folder that no unit has saved in yet.
    const fs::path books = b.dir;
    auto prepare = [&](const std::string& f) {
        fs::copy(books, f, fs::copy_options::recursive);
        const fs::path year = fs::path(f) / b.folder();
        fs::remove_all(year / table::kUnitFolder);
        for (auto& e : fs::directory_iterator(year)) {
            if (e.path().extension() != ".dbf") continue;
            std::fstream t(e.path(), std::ios::in | std::ios::out | std::ios::binary);
            t.seekp(long(table::kIdentityOffset));
            t.write("\0\0\0\0", 4);
        }
    };
    // `b` read and written on another folder for a moment (its own stays its own).
    auto on = [&](const std::string& folder, const std::function<void()>& body) {
        b.dir = folder;
        body();
        b.dir = books;
    };
    auto save = [&](const std::string& folder, const std::function<void(const std::string&)>& say) {
        b.dir = folder;  // the child's own copy of `b`
        shell::ScriptedPrompter p;
        auto f = b.open(1, 3, 2, &p);
        if (!f || !f->type("alkalm.alapber", Value(before + D(1000)))) return false;
        say(f->mentes() ? "kész" : "hiba");
        return true;
    };
    auto check = [&](const vexo::test::PowerRun& r, const std::string& where, int& done, int* failed = nullptr) {
        on(disk.folder(), [&] {
            auto f = b.open(1, 3, 2);  // the opening puts back a unit the cut left half
            EXPECT_TRUE(f) << where;
            f.reset();
            const Decimal gross = b.stored("ber10", 1, 3, "bruttober").as_decimal();
            EXPECT_EQ(base_wage(b), gross) << where << ": a half-written save";
            EXPECT_TRUE(gross == before || gross == before + D(1000)) << where;
            EXPECT_EQ(b.count("ber10", 1, 3), 1) << where;
            std::string told;
            for (const std::string& n : table::take_unit_notices()) told += n + "\n";
            EXPECT_EQ(told, "") << where;
            for (const std::string& line : r.said)
                if (line == "kész") {
                    ++done;
                    EXPECT_EQ(gross, before + D(1000)) << where << ": told done, and gone";
                } else if (failed) {
                    ++*failed;
                    EXPECT_EQ(gross, before) << where << ": told failed, and there";
                }
        });
    };
    auto all = disk.run(prepare, save);
    ASSERT_EQ(all.exit_code, 0);
    ASSERT_EQ(all.said, std::vector<std::string>{"kész"});
    int done = 0, cuts = 0;
    check(all, "uncut", done);
    for (long n : all.cut_points(100)) {
        auto r = disk.run(prepare, save, n);
        check(r, "cut at change " + std::to_string(n) + " of " + std::to_string(all.changes.size()), done);
        ++cuts;
        if (::testing::Test::HasFailure()) break;
    }
    if (!::testing::Test::HasFailure())
        std::printf("[ power cut ] the 2012 month as its folder's first save: %ld changes, %ld flushes; cut at %d points: 0 half, "
                "0 notices, %d told done and kept\n",
                long(all.changes.size()), all.flushes(), cuts, done);
    // The flushes of the journal folder (from the one after the journal's removal on) or of the
    // company-year folder failing: no save told done is put back, one told failed leaves nothing.
    int failed = 0;
    for (const std::string fail : {"/" + b.folder() + "/.lvegyseg#2", "/" + b.folder()}) {
        auto first = disk.run(prepare, save, 0, {fail});
        ASSERT_EQ(first.exit_code, 0) << fail;
        check(first, fail + " failing, uncut", done, &failed);
        for (long n : first.cut_points(20)) {
            auto r = disk.run(prepare, save, n, {fail});
            check(r, fail + " failing, cut at change " + std::to_string(n), done, &failed);
            if (::testing::Test::HasFailure()) return;
        }
    }
    EXPECT_GT(failed, 0);
}

}  // namespace
}  // namespace vexo::payroll::test
