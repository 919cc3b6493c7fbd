// The payroll month form's model on real tables: the three modes, the save as one unit, two users
// changing one month, the correction rows, the import and the dialogs (what every year's form
// shares with two users, two processes, a kill, a full disk and a damaged table: berb_evek_test.cpp).

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <chrono>
#include <random>
#include <thread>

#include "fixture.h"
#include "shell/tests/killloop.h"
#include "payroll/month/berb_pages.h"
#include "platform/core/syserror.h"
#include "online/olm2dbf.h"
#include "payrollcore/computation/lines.h"
#include "platform/swap/tests/child.h"
#include "platform/table/fields.h"
#include "platform/table/unit.h"

namespace vexo::payroll::test {
namespace {

int line_of(const Berb& f, std::string_view code) { return jogcimkeres(f.month().berjov, code); }
Decimal amount_of(const Berb& f, std::string_view code) {
    const int l = line_of(f, code);
    return l < 0 ? Decimal(-1) : f.month().berjov.*kIncomeLines[size_t(l)].jov;
}

TEST(BerbOpening, NewMonthIsComputedAndCancelLeavesNoMonth) {
    Books b("new");
    b.employee(1);
    auto f = b.open(1, 3, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->caption(), "Béradatok felvitele - március");
    const Month& m = f->month();
    EXPECT_EQ(m.ber.jelenlet.substr(0, 31), "MMXXXXXMMXXXXXMMXXXXXMMXXXXXMMX");
    EXPECT_EQ(m.ber.ledolgnap, D(21));
    EXPECT_EQ(m.ber.oraoszto, D(168));
    EXPECT_EQ(amount_of(*f, "LM"), D(300000));
    EXPECT_EQ(m.ber.bruttober, D(300000));
    EXPECT_EQ(m.ber.kifiz, D(196500));
    EXPECT_EQ(m.ber.honev, "március");
    EXPECT_EQ(m.ber.nev, "Teszt Elek 1");
    EXPECT_FALSE(f->visible("importalas"));
    EXPECT_FALSE(f->enabled("elozo_jov"));  // nothing stored yet
    f->megsem();
    f.reset();
    EXPECT_EQ(b.count("ber10", 1), 0);
    EXPECT_EQ(b.count("berjov", 1), 0);
    EXPECT_EQ(b.count("tavdijkorr", 1), 18);  // written at once, kept
}

// The month and its absence-fee correction row are one unit: the save killed at each write,
// flush, rename and removal leaves the month's records and the March row's hours both written or
// both as before (a month without its hours would feed a later correction nothing).
TEST(BerbSave, TheMonthAndItsCorrectionRowKilledAtEachCallAreWhollyOldOrNew) {
    Books b("killkorr");
    b.employee(1);
    {
        auto f = b.open(1, 3, 1);  // the opening writes the 18 correction rows
        ASSERT_TRUE(f);
        f->megsem();
    }
    auto allapot = [&] {
        std::string ora = "-";
        auto c = table::Cursor::open(b.table("tavdijkorr"), table::OpenMode::ReadOnly);
        if (c.ok())
            for ((void)c->go_top(); !c->eof(); (void)c->skip())
                if (c->get("evhonap")->text() == "201403") ora = table::decimal_of(*c->get("oledora")).to_string(0);
        return std::to_string(b.count("ber10", 1, 3)) + " " + std::to_string(b.count("berjov", 1, 3)) + " " + ora;
    };
    ASSERT_EQ(allapot(), "0 0 0");
    shell::testing::KeptFolder kept(b.dir);
    auto ment = [&] {
        shell::ScriptedPrompter p;
        auto f = b.open(1, 3, 1, &p);
        return f && f->mentes();
    };
    auto k = shell::testing::kill_at_each_call(ment, [&] { kept.put_back(); }, allapot, "0 0 0", "1 1 168");
    EXPECT_TRUE(k.whole);
    EXPECT_GT(k.old_kills, 0);
    EXPECT_GT(k.new_kills, 0);
}

TEST(BerbOpening, MissingSettingsOrCalendarIsNamedAndNoFormOpens) {
    // Each named by what it holds, not by its file.
    for (auto [table, holds] : {std::pair{"berbea14.dbf", "2014. évi bérszámfejtési beállítások"},
                                {"napt2014.dbf", "2014. évi munkarend (naptár) táblája"},
                                {"berstat.dbf", "alkalmazotti státuszok táblája"}}) {
        SCOPED_TRACE(table);
        Books b(std::string("missing") + table[4]);
        b.employee(1);
        std::filesystem::remove(b.dir / table);
        b.g.n = 1;
        b.g.honapx = 3;
        auto f = Berb::open(2014, 1, b.env());
        ASSERT_FALSE(f.ok());
        EXPECT_NE(f.error().message.find(holds), std::string::npos) << f.error().message;
        EXPECT_EQ(f.error().message.find(".dbf"), std::string::npos) << f.error().message;
    }
    Books b("missing_emp");
    b.g.n = 7;
    b.g.honapx = 3;
    auto f = Berb::open(2014, 1, b.env());
    ASSERT_FALSE(f.ok());
    EXPECT_NE(f.error().message.find("7."), std::string::npos);
}

TEST(BerbSave, BothRecordsAndTheMonthsCorrectionRow) {
    Books b("save");
    b.employee(1);
    store(b, 1, 3);
    EXPECT_EQ(b.count("ber10", 1, 3), 1);
    EXPECT_EQ(b.count("berjov", 1, 3), 1);
    EXPECT_EQ(b.stored("ber10", 1, 3, "bruttober").as_decimal(), D(300000));
    EXPECT_EQ(b.stored("ber10", 1, 3, "összeslev").as_decimal(), D(103500));
    EXPECT_EQ(b.stored("berjov", 1, 3, "jc01").text().substr(0, 2), "LM");
    EXPECT_EQ(b.stored("berjov", 1, 3, "besorber").as_decimal(), D(300000));
    // The correction row of March: its Sundays, the hours worked.
    auto c = table::Cursor::open(b.table("tavdijkorr"), table::OpenMode::ReadOnly);
    ASSERT_TRUE(c.ok());
    bool found = false;
    (void)c->go_top();
    while (!c->eof()) {
        if (c->get("evhonap")->text() == "201403") {
            found = true;
            EXPECT_EQ(c->get("oledora")->as_decimal(), D(168));
            EXPECT_EQ(c->get("ovasarnap")->as_decimal(), D(5));
            EXPECT_EQ(c->get("vasarnap")->as_decimal(), D(0));
        }
        (void)c->skip();
    }
    EXPECT_TRUE(found);
    // The next month sees what was used before it, and can copy the lines.
    auto next = b.open(1, 4, 1);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->enabled("elozo_jov"));
}

TEST(BerbSave, TheDeclarationOpensOnTheSavedMonthOrTellsItIsNotThere) {
    Books b("decl");
    b.employee(1);
    auto f = b.open(1, 3, 1);
    ASSERT_TRUE(f->mentes(true));
    ASSERT_EQ(b.forms_opened.size(), 1u);
    EXPECT_EQ(b.forms_opened[0], "1408m");
    EXPECT_EQ(b.forms_args[0][0].as_decimal(), D(3));
    EXPECT_TRUE(shown(b.prompter, shell::kNotAvailable));
    EXPECT_EQ(f->ber_cursor().recno(), b.forms_args[0][5].as_decimal().to_int64().value());
}

TEST(BerbSave, ANegativePayoutAsksAndNoWritesNothing) {
    Books b("negative");
    b.employee(1);
    auto f = b.open(1, 3, 1);
    ASSERT_TRUE(f->type("atutber", Value(D(-5))));
    EXPECT_TRUE(f->negative_payout());
    b.prompter.answers = {false};
    EXPECT_FALSE(f->mentes());
    EXPECT_TRUE(shown(b.prompter, "A kifizetett vagy az átutalt bér negatív! Folytassuk?"));
    EXPECT_EQ(b.count("ber10", 1), 0);
    b.prompter.answers = {true};
    EXPECT_TRUE(f->mentes(true));
    EXPECT_TRUE(shown(b.prompter, "A kifizetett, vagy az átutalt bér negatív! Folytassuk?"));
    EXPECT_EQ(b.count("ber10", 1), 1);
}

TEST(BerbTwoUsers, ChangingTheLatestMonthLocksIt) {
    Books b("two_change");
    b.employee(1);
    store(b, 1, 3);
    auto first = b.open(1, 3, 2);
    shell::ScriptedPrompter other;
    auto second = b.open(1, 3, 2, &other);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->type("jov01", Value(D(310000))));
    EXPECT_FALSE(second->type("jov01", Value(D(320000))));
    EXPECT_TRUE(shown(other, "jelenleg"));
    EXPECT_EQ(second->month().berjov.jov01, D(300000));  // the change was dropped
    EXPECT_TRUE(first->mentes());
    EXPECT_EQ(b.stored("berjov", 1, 3, "jov01").as_decimal(), D(310000));
    EXPECT_EQ(b.stored("ber10", 1, 3, "bruttober").as_decimal(), D(310000));
    // Once saved the lock is gone, but the second form read the month before: it is told.
    EXPECT_FALSE(second->type("jov01", Value(D(320000))));
    EXPECT_EQ(b.stored("berjov", 1, 3, "jov01").as_decimal(), D(310000));
}

TEST(BerbTwoUsers, AChangedMonthMustStillBeTheLatest) {
    Books b("latest");
    b.employee(1);
    store(b, 1, 3);
    auto change = b.open(1, 3, 2);
    ASSERT_TRUE(change->type("jov01", Value(D(310000))));
    change->megsem();  // lets go of the lock; the next month is stored meanwhile
    change.reset();
    change = b.open(1, 3, 2);
    store(b, 1, 4);
    ASSERT_TRUE(change->type("jov01", Value(D(310000))));
    EXPECT_FALSE(change->mentes());
    EXPECT_TRUE(shown(b.prompter, "későbbi hónapja"));
    EXPECT_EQ(b.stored("berjov", 1, 3, "jov01").as_decimal(), D(300000));
}

TEST(BerbSave, IncomeLinesLeftWithoutTheirMonthAreReused) {
    Books b("orphan");
    b.employee(1);
    {
        auto c = table::Cursor::open(b.table("berjov"));
        ASSERT_TRUE(c->append({{"sorsz", Value(D(1))}, {"ho", Value(D(3))}, {"jc05", Value(std::string("XX"))}}).ok());
    }
    store(b, 1, 3);
    EXPECT_EQ(b.count("berjov", 1, 3), 1);
    EXPECT_EQ(b.stored("berjov", 1, 3, "jc01").text().substr(0, 2), "LM");
    EXPECT_EQ(b.stored("berjov", 1, 3, "jc05").text(), "  ");
}

// Values typed into the month's boxes: one that its column cannot hold, or more hours than the
// month's days hold, is refused in its box with the box named; the month stays as it was and a
// save stores it. A negative correction within the limits is taken; hours within the days but
// above the month's working time are taken too, and asked about at the save (below).
TEST(BerbEntries, TypedValuesTheMonthCannotHoldAreRefusedInTheirBox) {
    Books b("typed");
    b.employee(1, {{"szfejtmod", Value(Decimal(2))}});  // hours taken on every line
    auto f = b.open(1, 3, 1);  // March: 31 days, 744 hours
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->type("jc02", Value(std::string("LM"))));
    ASSERT_TRUE(f->editable("ora02"));
    struct Eset {
        const char* mezo;
        const char* ertek;
        bool elfogad;
        const char* uzenet;
    } esetek[] = {
        {"ora02", "9999", false, "2. jövedelemsor óraszáma -99 és 999 között lehet"},
        {"ora02", "-100", false, "-99 és 999 között"},
        {"ora02", "999", false, "31 nap × 24 = 744 óra"},
        {"ora02", "745", false, "744 óra"},
        // The column holds whole hours: half an hour would be paid as typed and stored as 1.
        {"ora02", "0.5", false, "(0.5) nem tárolható pontosan: a(z) 2. jövedelemsor óraszáma csak egész óra lehet."},
        {"ora02", "10.25", false, "csak egész óra lehet"},
        {"ora02", "744", true, ""},
        {"ora02", "-99", true, ""},
        {"ora02", "10", true, ""},
        {"nap02", "99999", false, "2. jövedelemsor napszáma"},
        {"jov02", "99999999999999", false, "2. jövedelemsor összege"},
    };
    for (const Eset& e : esetek) {
        b.prompter.shown.clear();
        const Month before = f->month();
        EXPECT_EQ(f->type(e.mezo, Value(*Decimal::parse(e.ertek))), e.elfogad) << e.mezo << " " << e.ertek;
        if (e.elfogad) continue;
        ASSERT_FALSE(b.prompter.shown.empty()) << e.mezo << " " << e.ertek;
        EXPECT_NE(b.prompter.shown.back().text.find(e.uzenet), std::string::npos) << b.prompter.shown.back().text;
        EXPECT_EQ(f->month().berjov.ora02, before.berjov.ora02);
        EXPECT_EQ(f->month().ber.bruttober, before.ber.bruttober);
    }
    ASSERT_TRUE(f->mentes()) << (b.prompter.shown.empty() ? "" : b.prompter.shown.back().text);
    EXPECT_EQ(b.stored("berjov", 1, 3, "ora02").as_decimal(), D(10));
}

// Hours a month cannot hold (above its working days at the Labour Code's longest day of twelve
// hours, the rest days worked counted too) are taken into their box, but the save asks first,
// as a negative payout does: "Nem" writes nothing and brings up the line, "Igen" saves. March
// 2014 has 21 working days by the shipped calendar (31 days, 10 of them Saturdays and Sundays):
// 252 hours; 300 hours, some 14 a day, are asked about.
TEST(BerbSave, HoursAboveTwelveAWorkingDayAreAskedAbout) {
    Books b("hours");
    struct Eset {
        long long ora;
        const char* jelenlet;  // the attendance typed in the dialog ("" as the month starts)
        int napok;             // working days the month holds work on, by hand
    } esetek[] = {
        {10, "", 21},   {252, "", 21}, {253, "", 21}, {300, "", 21}, {744, "", 21},
        // Saturdays 1 and 8 worked: 23 days, 276 hours.
        {276, "XMXXXXXXMXXXXXMMXXXXXMMXXXXXMMX", 23},
        {277, "XMXXXXXXMXXXXXMMXXXXXMMXXXXXMMX", 23},
    };
    int n = 0;
    for (const Eset& e : esetek) {
        ++n;
        SCOPED_TRACE(std::to_string(e.ora) + " " + e.jelenlet);
        b.employee(n, {{"szfejtmod", Value(Decimal(2))}});
        auto f = b.open(n, 3, 1);
        ASSERT_TRUE(f);
        ASSERT_EQ(f->context().n7, 21);
        if (*e.jelenlet) {
            b.attendance_back = e.jelenlet;
            b.prompter.answers = {false};  // the pay lines stay as they are
            f->jelenletek();
        }
        ASSERT_TRUE(f->type("jc02", Value(std::string("LM"))));
        ASSERT_TRUE(f->type("ora02", Value(D(e.ora))));
        // The month's hours on this line alone (the wage line's own hours taken off).
        ASSERT_TRUE(f->type("ora01", Value(D(0))));
        b.prompter.shown.clear();
        b.prompter.answers = {false};
        const long long hatar = 12LL * e.napok;
        const bool kerdez = e.ora > hatar;
        const std::string kerdes = "A(z) 2. jövedelemsor óraszáma (" + std::to_string(e.ora) +
                                   " óra) több, mint amennyi a hónap munkanapjain napi 12 órával ledolgozható (" +
                                   std::to_string(e.napok) + " nap × 12 óra = " + std::to_string(hatar) +
                                   " óra)! Folytassuk?";
        if (!kerdez) {
            EXPECT_TRUE(f->mentes());
            EXPECT_FALSE(shown(b.prompter, "napi 12 órával"));
        } else {
            EXPECT_FALSE(f->mentes());
            EXPECT_TRUE(shown(b.prompter, kerdes)) << (b.prompter.shown.empty() ? "" : b.prompter.shown.back().text);
            EXPECT_EQ(b.count("berjov", n, 3), 0);
            // "Nem" brings up the line's box on its page.
            EXPECT_EQ(f->take_focus(), "ora02");
            const int lap = f->take_page();
            const auto& lapok = page_set(2014)->pages;
            ASSERT_TRUE(lap >= 0 && size_t(lap) < lapok.size()) << lap;
            bool rajta = false;
            for (const auto& sor : lapok[size_t(lap)].rows)
                for (const auto& cella : sor) rajta = rajta || cella.name == "ora02";
            EXPECT_TRUE(rajta) << "page " << lap;
            b.prompter.answers = {true};
            EXPECT_TRUE(f->mentes());
        }
        EXPECT_EQ(b.stored("berjov", n, 3, "ora02").as_decimal(), D(e.ora));
    }
}

// The bound is for the month's hours together: two lines of 200 hours in March 2014 (400 hours
// in its 21 working days, 252 at most) are asked about, naming the sum; two of 120 (240) are not;
// one line alone is named as such. The form of 2013 (the other with hours on its income lines)
// asks the same: March 2013 has 20 working days by its calendar (the 15th a holiday), 240 hours.
TEST(BerbSave, TheHoursOfAllLinesTogetherAreBound) {
    struct Eset {
        int ev, honap;
        long long egyik, masik;
        int napok;  // the month's working days by its calendar, by hand
    } esetek[] = {
        {2014, 3, 200, 200, 21}, {2014, 3, 120, 120, 21}, {2014, 3, 252, 0, 21}, {2014, 3, 0, 253, 21},
        {2013, 3, 130, 130, 20}, {2013, 3, 120, 120, 20},
    };
    int n = 0;
    for (const Eset& e : esetek) {
        ++n;
        SCOPED_TRACE(std::to_string(e.ev) + ": " + std::to_string(e.egyik) + " + " + std::to_string(e.masik));
        Books b("hours_" + std::to_string(n), e.ev);
        b.employee(n, {{"szfejtmod", Value(Decimal(2))}});
        auto f = b.open(n, e.honap, 1);
        ASSERT_TRUE(f) << (b.prompter.shown.empty() ? "" : b.prompter.shown.back().text);
        ASSERT_EQ(f->context().n7, e.napok);
        ASSERT_TRUE(f->type("ora01", Value(D(e.egyik))));
        ASSERT_TRUE(f->type("jc02", Value(std::string("LM"))));
        ASSERT_TRUE(f->type("ora02", Value(D(e.masik))));
        b.prompter.shown.clear();
        b.prompter.answers = {false};
        const long long hatar = 12LL * e.napok, ossz = e.egyik + e.masik;
        const std::string kinek = e.egyik && e.masik ? "A jövedelemsorok óraszáma együtt"
                                  : e.egyik           ? "A(z) 1. jövedelemsor óraszáma"
                                                      : "A(z) 2. jövedelemsor óraszáma";
        const std::string kerdes = kinek + " (" + std::to_string(ossz) +
                                   " óra) több, mint amennyi a hónap munkanapjain napi 12 órával ledolgozható (" +
                                   std::to_string(e.napok) + " nap × 12 óra = " + std::to_string(hatar) +
                                   " óra)! Folytassuk?";
        if (ossz <= hatar) {
            EXPECT_TRUE(f->mentes()) << (b.prompter.shown.empty() ? "" : b.prompter.shown.back().text);
            EXPECT_FALSE(shown(b.prompter, "napi 12 órával"));
            continue;
        }
        EXPECT_FALSE(f->mentes());
        EXPECT_TRUE(shown(b.prompter, kerdes)) << (b.prompter.shown.empty() ? "" : b.prompter.shown.back().text);
        EXPECT_EQ(b.count("berjov", n, e.honap), 0);
        // "Nem" brings up the first line that holds hours.
        EXPECT_EQ(f->take_focus(), e.egyik ? "ora01" : "ora02");
    }
}

// A disk that cannot take the save's journal: the message says once that nothing was written
// and names the user's tables and the cause, not the save's journal.
TEST(BerbSave, AJournalThatCannotBeWrittenIsToldByTheTablesOnce) {
    Books b("fulljournal");
    b.employee(1);
    EXPECT_EQ(in_child([&] {
                  shell::ScriptedPrompter p;
                  auto f = b.open(1, 3, 1, &p);
                  if (!f) return 3;
                  signal(SIGXFSZ, SIG_IGN);
                  rlimit lim{200, 200};
                  setrlimit(RLIMIT_FSIZE, &lim);
                  if (f->mentes()) return 1;
                  if (p.shown.empty()) return 2;
                  const std::string& t = p.shown.back().text;
                  size_t db = 0;
                  for (size_t at = t.find("semmi sem íródott ki"); at != std::string::npos;
                       at = t.find("semmi sem íródott ki", at + 1))
                      ++db;
                  return db == 1 && t.rfind("A hónap mentése nem sikerült, semmi sem íródott ki: ", 0) == 0 &&
                                 t.find("berjov.dbf") != std::string::npos && t.find("ber10.dbf") != std::string::npos &&
                                 t.find("napló") == std::string::npos && t.find(errno_phrase(EFBIG)) != std::string::npos
                             ? 0
                             : 4;
              }),
              0);
    EXPECT_EQ(b.count("berjov", 1, 3), 0);
}

TEST(BerbView, MentesWritesNothingAndNothingTakesEntries) {
    Books b("view");
    b.employee(1);
    store(b, 1, 3);
    store(b, 1, 4);
    // Another program changes the correction row of March after the save.
    {
        auto c = table::Cursor::open(b.table("tavdijkorr"));
        ASSERT_TRUE(c->locate([](const table::Record& r) { return r.get("evhonap")->text() == "201403"; }).value());
        ASSERT_TRUE(c->set("oledora", Value(D(100))).ok());
    }
    auto f = b.open(1, 3, 3);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->editable("jov01"));
    EXPECT_FALSE(f->editable("besorber"));
    EXPECT_FALSE(f->type("jov01", Value(D(1))));
    EXPECT_FALSE(f->visible("ctd"));
    EXPECT_TRUE(f->mentes());
    auto c = table::Cursor::open(b.table("tavdijkorr"), table::OpenMode::ReadOnly);
    ASSERT_TRUE(c->locate([](const table::Record& r) { return r.get("evhonap")->text() == "201403"; }).value());
    EXPECT_EQ(c->get("oledora")->as_decimal(), D(100));
}

TEST(BerbModes, AStoredMonthShowsItsValuesAndChecksItsTitles) {
    Books b("stored");
    b.employee(1);
    store(b, 1, 3, {{"jc02", Value(std::string("LM"))}});
    // The title of line 02 is deleted from the table since.
    {
        auto c = table::Cursor::open(b.path("jogcim2.dbf"));
        ASSERT_TRUE(c->append({{"jckod", Value(std::string("ZZ"))}, {"megnev", Value(std::string("Saját"))},
                               {"jc", Value(D(1))}})
                        .ok());
    }
    auto f = b.open(1, 3, 2);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->month().ber.bruttober, D(300000));
    EXPECT_EQ(f->value("jara").as_decimal(), D(300000));  // the stored tax base
    EXPECT_FALSE(f->visible("elozo_jov"));
    EXPECT_FALSE(f->visible("mkeret"));
}

// The 2013 form opens on the shipped calendar of 2013: the months the year's decree changed
// start with its moved days (August: 19th a rest day, Saturday 24th worked; December: 24th and
// 27th rest days, Saturdays 7th and 21st worked).
TEST(Berb2013, ANewMonthFollowsTheShippedCalendarOf2013) {
    Books b("cal2013", 2013);
    b.employee(1);
    struct Case { int month; const char* days; int worked; int paid; } cases[] = {
        {8, "XXMMXXXXXMMXXXXXMMMFXXXXMXXXXXM", 21, 1},
        {12, "MXXXXXXMXXXXXMMXXXXXXMXMFFMMMXX", 20, 2},
    };
    for (const auto& c : cases) {
        auto f = b.open(1, c.month, 1);
        ASSERT_TRUE(f) << c.month;
        const std::string days(c.days);
        EXPECT_EQ(f->month().ber.jelenlet.substr(0, days.size()), days) << c.month;
        EXPECT_EQ(f->month().ber.ledolgnap, D(c.worked)) << c.month;
        EXPECT_EQ(f->month().ber.fizunnepn, D(c.paid)) << c.month;
        f->megsem();
    }
}

TEST(Berb2013, TheWageBoxIsTheEmployeesBaseWageWrittenWithTheMonth) {
    Books b("wage2013", 2013);
    b.employee(1);
    {
        auto f = b.open(1, 3, 1);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->value("alapber").as_decimal(), D(300000));
        ASSERT_TRUE(f->type("alapber", Value(D(350000))));
        EXPECT_EQ(f->month().ber.bruttober, D(350000));
        f->megsem();
    }
    auto base = [&] {
        auto c = table::Cursor::open(b.table("alkalm"), table::OpenMode::ReadOnly);
        (void)c->go_top();
        return c->get("alapber")->as_decimal();
    };
    EXPECT_EQ(base(), D(300000));  // "Mégsem" takes it back
    auto f = b.open(1, 3, 1);
    ASSERT_TRUE(f->type("alapber", Value(D(350000))));
    // The employee register cannot change the employee meanwhile.
    {
        auto other = table::Cursor::open(b.table("alkalm"));
        ASSERT_TRUE(other->set_buffering(table::Buffering::RowPessimistic).ok());
        (void)other->go_top();
        other->set_lock_wait(0);
        EXPECT_FALSE(other->set("nev", Value(std::string("Más"))).ok());
    }
    ASSERT_TRUE(f->mentes(true));
    EXPECT_EQ(base(), D(350000));
    EXPECT_EQ(b.forms_opened.at(0), "1308m");
    EXPECT_EQ(f->declaration_caption(), "Mentés + 1308");
    EXPECT_EQ(b.count("tavdijkorr", 1), 0);  // no correction rows in 2013
    EXPECT_EQ(b.stored("berjov", 1, 3, "besorber").as_decimal(), D(0));
}

TEST(BerbCorrection, MissingMonthsAreAddedAndAMonthIsFoundByItsName) {
    Books b("korr");
    b.employee(1);
    // 17 rows: March is missing; the rows before it hold a Sunday supplement.
    {
        auto c = table::Cursor::open(b.table("tavdijkorr"));
        for (int m = 7; m <= 12; ++m)
            ASSERT_TRUE(c->append({{"sorsz", Value(D(1))}, {"evhonap", Value("2013" + std::string(m < 10 ? "0" : "") + std::to_string(m))},
                                   {"oledora", Value(D(160))}, {"vasarnap", Value(D(4))}, {"vaspotlek", Value(D(16000))}})
                            .ok());
        for (int m = 1; m <= 12; ++m)
            if (m != 3) {
                ASSERT_TRUE(c->append({{"sorsz", Value(D(1))}, {"evhonap", Value("2014" + std::string(m < 10 ? "0" : "") + std::to_string(m))}}).ok());
            }
    }
    auto f = b.open(1, 1, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(b.count("tavdijkorr", 1), 18);
    // January: the six months of the previous year count; 24 of their 26 Sundays worked.
    EXPECT_TRUE(f->correction_shown());
    EXPECT_EQ(f->month().w.tavdij_korr, D(100));  // 96 000 / 960 hours
    EXPECT_EQ(f->month().ber.oraoszto, D(176));
    EXPECT_EQ(f->month().ber.tavdijo, D(300000) / D(176) + D(100));
    f->megsem();
    f.reset();
    // A nineteenth row (March twice): the month's row is the first of its name.
    {
        auto c = table::Cursor::open(b.table("tavdijkorr"));
        ASSERT_TRUE(c->append({{"sorsz", Value(D(1))}, {"evhonap", Value(std::string("201403"))}}).ok());
    }
    store(b, 1, 3);
    auto c = table::Cursor::open(b.table("tavdijkorr"), table::OpenMode::ReadOnly);
    int march = 0, written = 0;
    (void)c->go_top();
    while (!c->eof()) {
        if (c->get("evhonap")->text() == "201403") {
            ++march;
            if (c->get("oledora")->as_decimal() == D(168)) ++written;
        }
        (void)c->skip();
    }
    EXPECT_EQ(march, 2);
    EXPECT_EQ(written, 1);
}

TEST(BerbCorrection, TheDialogSeesTheEmployeesRowsAndItsFeeReprices) {
    Books b("korr_dialog");
    b.employee(1, {{"szfejtmod", Value(D(2))}});
    b.employee(2);
    auto other = b.open(2, 3, 1);
    other->megsem();
    auto f = b.open(1, 3, 1);
    ASSERT_TRUE(f->visible("ctd"));
    b.correction_fee = D(2000);
    f->tavdij_info();
    EXPECT_EQ(b.correction_rows, 18);
    EXPECT_EQ(f->month().ber.tavdijo, D(2000));
    // Without an entry date the button refuses.
    Books e("korr_noentry");
    e.employee(1, {{"szfejtmod", Value(D(2))}, {"belepdat", Value(Date())}});
    auto g = e.open(1, 3, 1);
    g->tavdij_info();
    EXPECT_TRUE(shown(e.prompter, "ki van töltve a belépés dátuma"));
    EXPECT_EQ(e.correction_rows, -1);
}

TEST(BerbAttendance, TheDialogGetsTheLeaveLeftAndItsStringIsCounted) {
    Books b("jelen");
    b.employee(1, {{"szfejtmod", Value(D(2))}});
    store(b, 1, 2, {});
    {
        auto c = table::Cursor::open(b.table("ber10"));
        (void)c->go_top();
        ASSERT_TRUE(c->set("alapszab", Value(D(3))).ok());
        ASSERT_TRUE(c->set("bszn", Value(D(2))).ok());
    }
    auto f = b.open(1, 3, 1);
    EXPECT_EQ(f->value("aszeddig").as_decimal(), D(3));
    b.attendance_back = "MMSSXXXMMXXXXXMMXXXXXMMXXXXXMMX";
    b.prompter.answers = {false};  // the pay lines stay as they are
    const Decimal lm = amount_of(*f, "LM");
    f->jelenletek();
    EXPECT_EQ(b.attendance_available.xalapszab, 17);
    EXPECT_EQ(b.attendance_available.xbszn, 13);
    EXPECT_EQ(f->month().ber.alapszab, D(2));
    EXPECT_EQ(f->month().ber.nemtnap, D(2));
    EXPECT_EQ(amount_of(*f, "LM"), lm);
    EXPECT_TRUE(shown(b.prompter, "Újraszámoljam a jövedelmeket"));
    b.prompter.answers = {true};
    f->jelenletek();
    EXPECT_NE(amount_of(*f, "LM"), lm);
}

// ---- the time-tracking import ----

void downloaded(Books& b, const std::string& days, const table::FieldValues& hours) {
    ASSERT_TRUE(table::create_table(b.table("olmzorv"), online::olm_oszlopok("zorv")).ok());
    auto z = table::Cursor::open(b.table("olmzorv"));
    table::FieldValues v = {{"torzsszam", Value(std::string("T1"))}, {"idoszak", Value(std::string("2014-03"))}};
    for (int d = 1; d <= 31; ++d) {
        std::string code(1, d <= int(days.size()) ? days[size_t(d - 1)] : ' ');
        if (code == "K") code = "K21";
        v.emplace_back(std::string("nap") + (d < 10 ? "0" : "") + std::to_string(d), Value(code));
    }
    ASSERT_TRUE(z->append(v).ok());
    ASSERT_TRUE(table::create_table(b.table("olmber"), online::olm_oszlopok("ber")).ok());
    auto h = table::Cursor::open(b.table("olmber"));
    table::FieldValues hv = {{"torzsszam", Value(std::string("T1"))}};
    hv.insert(hv.end(), hours.begin(), hours.end());
    ASSERT_TRUE(h->append(hv).ok());
}

TEST(BerbImport, AttendancePeriodsAndHoursOnceAndOnlyOnce) {
    Books b("import");
    b.employee(1);
    downloaded(b, "PPXXXKKPPXXXXXPPXXXXXPPXXXXXPPX", {{"ledora", Value(Decimal::from_parts(1515, 1))}});
    auto f = b.open(1, 3, 1);
    ASSERT_TRUE(f->visible("importalas"));
    f->importalas();
    EXPECT_EQ(f->month().ber.jelenlet.substr(0, 9), "MMXXXKKMM");
    EXPECT_EQ(f->month().ber.tappenzn, D(2));
    ASSERT_EQ(f->periods().size(), 1u);
    EXPECT_EQ(f->periods()[0].kiesdtol, *Date::from_ymd(2014, 3, 6));
    EXPECT_EQ(f->periods()[0].kiesdig, *Date::from_ymd(2014, 3, 7));
    const int lm = line_of(*f, "LM");
    ASSERT_GE(lm, 0);
    EXPECT_EQ(f->month().berjov.*kIncomeLines[size_t(lm)].ora, D(152));
    f->importalas();
    EXPECT_EQ(b.count("kiesoido", 1, std::nullopt, "azonosito"), 1);
    f->megsem();
    EXPECT_EQ(b.count("kiesoido", 1, std::nullopt, "azonosito"), 1);  // written at once, kept
}

TEST(BerbImport, ABadFieldChangesNothing) {
    struct Case {
        const char* what;
        std::string days;
        table::FieldValues hours;
        const char* named;
    };
    const Case cases[] = {
        {"an unknown day code", "PPXXQ", {}, "nap05"},
        {"a code on a day March lacks", std::string(31, 'X'), {}, nullptr},
        {"negative hours", "PPXXXKK", {{"bsz", Value(D(-2))}}, "bsz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Books b("import_bad");
        b.employee(1);
        downloaded(b, c.days, c.hours);
        if (!c.named) {
            // Day 31 of a 30-day month: April's download.
            auto z = table::Cursor::open(b.table("olmzorv"));
            (void)z->go_top();
            ASSERT_TRUE(z->set("idoszak", Value(std::string("2014-04"))).ok());
        }
        auto f = b.open(1, c.named ? 3 : 4, 1);
        const std::string before = f->month().ber.jelenlet;
        f->importalas();
        EXPECT_EQ(f->month().ber.jelenlet, before);
        EXPECT_EQ(b.count("kiesoido", 1, std::nullopt, "azonosito"), 0);
        EXPECT_TRUE(shown(b.prompter, "T1"));
        EXPECT_TRUE(shown(b.prompter, c.named ? c.named : "nap31"));
    }
}

TEST(BerbImport, ADamagedDownloadIsToldAndChangesNothing) {
    for (int damage : {0, 1}) {
        SCOPED_TRACE(damage);
        Books b("import_damaged");
        b.employee(1);
        downloaded(b, "PPXXXKK", {});
        auto f = b.open(1, 3, 1);
        ASSERT_TRUE(f->visible("importalas"));
        std::filesystem::remove(b.table("olmzorv"));
        if (damage == 0) {
            // A table of another layout under the name.
            ASSERT_TRUE(table::create_table(b.table("olmzorv"), {{"torzsszam", 'C', 15, 0}, {"idoszak", 'C', 7, 0}}).ok());
        } else {
            std::FILE* out = std::fopen(b.table("olmzorv").c_str(), "wb");
            std::fputs("nem tábla", out);
            std::fclose(out);
        }
        const std::string before = f->month().ber.jelenlet;
        f->importalas();
        EXPECT_EQ(f->month().ber.jelenlet, before);
        EXPECT_TRUE(shown(b.prompter, "olmzorv.dbf"));
        EXPECT_EQ(b.count("kiesoido", 1, std::nullopt, "azonosito"), 0);
    }
}

TEST(BerbImport, NoRowForTheEmployeeIsTold) {
    Books b("import_none");
    b.employee(1);
    b.employee(2, {{"torzsszam", Value(std::string("T2"))}});
    downloaded(b, "XX", {});
    auto f = b.open(2, 3, 1);
    EXPECT_FALSE(f->visible("importalas"));
    f->importalas();
    EXPECT_TRUE(shown(b.prompter, "Nem találtam adatot a számfejtett alkalmazotthoz!"));
}

// ---- the top-ups ----

TEST(BerbFrame, TheButtonFollowsTheLinesAndYesCorrects) {
    Books b("frame");
    b.employee(1, {{"szfejtmod", Value(D(2))}});
    auto f = b.open(1, 3, 1);
    EXPECT_FALSE(f->visible("mkeret"));
    ASSERT_TRUE(f->type("jov01", Value(D(290000))));
    EXPECT_TRUE(f->visible("mkeret"));
    b.prompter.answers = {true};
    f->mkeret();
    EXPECT_EQ(f->month().berjov.jov01, D(300000));
    EXPECT_FALSE(f->visible("mkeret"));
}

TEST(BerbCompensation, ShownForAShortMonthAndPutIntoTk) {
    Books b("komp", 2013);
    // March 2013: 20 working days and a holiday; 15 days worked, 2 sick.
    b.employee(1, {{"alkmin", Value(std::string("20"))}, {"alapber", Value(D(210000))}});
    auto f = b.open(1, 3, 1);
    ASSERT_TRUE(f);
    b.attendance_back = "F" + std::string(14, 'X') + "BB" + std::string(14, 'M');
    f->jelenletek();
    // The gross pay made 150 000 by the "LM" line.
    const Decimal others = f->month().ber.bruttober - f->month().berjov.jov01;
    ASSERT_TRUE(f->type("jov01", Value(D(150000) - others)));
    ASSERT_EQ(f->month().ber.bruttober, D(150000));
    EXPECT_TRUE(f->visible("kompenzacio"));
    f->kompenzacio();
    EXPECT_EQ(amount_of(*f, "TK"), D(14000));
    EXPECT_FALSE(f->visible("kompenzacio"));
    EXPECT_TRUE(shown(b.prompter, "Kompenzáció:"));
}

}  // namespace
}  // namespace vexo::payroll::test
