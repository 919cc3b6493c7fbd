// The payroll month form of 2009 on real tables: the record `ber` alone, the shipped settings'
// blank fields named, the July lines and the save of August sick leave (two users, two processes,
// a kill, a full disk and a damaged table for every year's form: berb_evek_test.cpp). The settings
// the shipped table leaves blank (no source was found) and the family allowances are the tests' own.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "fixture0709.h"
#include "payroll/month/berb_pages.h"
#include "platform/swap/tests/child.h"

namespace vexo::payroll::test {
namespace {

TEST(Berb2009, ANewMonthIsTheRecordOfBerAndCancelLeavesNothing) {
    Books09 b("new2009");
    employee09(b, 1);
    auto f = b.open(1, 3, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->name(), "berb2009");
    EXPECT_EQ(f->caption(), "Béradatok felvitele - március");
    EXPECT_EQ(f->declaration_caption(), "Mentés + 0908");
    const Month& m = f->month();
    EXPECT_EQ(m.ber.bruttober, D(200000));
    EXPECT_EQ(m.ber.alapber + m.ber.fizunnep, D(200000));
    EXPECT_EQ(m.ber.nyugjar, D(19000));
    EXPECT_EQ(m.ber.tbnyj, D(48000));
    EXPECT_EQ(m.ber.szja, D(46500));
    EXPECT_EQ(f->value("nyjallam").as_decimal(), Decimal::parse("9.5").value());
    EXPECT_TRUE(f->editable("alkalm.alapber"));
    EXPECT_FALSE(f->editable("minjara"));   // the employee asks for no minimum base
    EXPECT_FALSE(f->editable("atbebt2"));   // the July lines only from July
    EXPECT_FALSE(f->editable("szjavi09"));
    f->megsem();
    f.reset();
    EXPECT_EQ(b.count("ber", 1), 0);
}

// The shipped settings of 2009 give every value an ordinary month reads: the form opens on them. A
// blank only some months read (the percentage health contribution) is named by the line that needs it,
// by the caption of its box in the settings, not its field name.
TEST(Berb2009, TheShippedSettingsOpenAndABlankIsNamedByTheLineThatNeedsIt) {
    Books09 b("blank2009", false);
    employee09(b, 1);
    b.g.n = 1;
    b.g.honapx = 3;
    auto f = Berb::open(2009, 1, b.env());
    ASSERT_TRUE(f.ok()) << f.error().message;
    EXPECT_TRUE((*f)->month().w.lacking.empty());
    EXPECT_EQ((*f)->month().ber.euhozz, D(1950)) << "the flat-rate health contribution of a whole month";
    b.prompter.answers = {false};
    ASSERT_TRUE((*f)->type("oehoa", Value(D(100000))));
    EXPECT_TRUE(lacking_fields((*f)->month()).contains("oehok"));
    EXPECT_EQ((*f)->month().ber.oeho, D(0)) << "nothing computed from a blank";
    EXPECT_TRUE(shown(b.prompter, "„Osztalék EHO-ja”")) << "named by its caption";
    EXPECT_FALSE((*f)->mentes());
}

TEST(Berb2009, SavedAndChangedTheWageWithTheMonth) {
    Books09 b("save2009");
    employee09(b, 1);
    {
        auto f = b.open(1, 7, 1);
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->type("alkalm.alapber", Value(D(250000))));
        EXPECT_EQ(f->month().ber.atbebt2, D(143000));
        EXPECT_EQ(f->month().ber.atbebt, D(107000));
        ASSERT_TRUE(f->mentes(true));
        ASSERT_EQ(b.forms_opened.size(), 1u);
        EXPECT_EQ(b.forms_opened[0], "0908m");
    }
    EXPECT_EQ(b.stored("ber", 1, 7, "bruttober").as_decimal(), D(250000));
    EXPECT_EQ(b.stored("ber", 1, 7, "tbebt2").as_decimal(), D(2145));
    EXPECT_EQ(b.stored("ber", 1, 7, "madjar2").as_decimal(), D(1430));
    EXPECT_EQ(base_wage(b), D(250000));
    // The stored month opened for a change shows its totals; "Mégsem" undoes a typed wage.
    auto f = b.open(1, 7, 2);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->value("mujaro").as_decimal(), f->month().ber.tbnyj + f->month().ber.tbebt + f->month().ber.tbebt2 +
                                                    f->month().ber.tbebp + f->month().ber.madjar +
                                                    f->month().ber.madjar2 + f->month().ber.euhozz);
    ASSERT_TRUE(f->type("alkalm.alapber", Value(D(260000))));
    f->megsem();
    f.reset();
    EXPECT_EQ(base_wage(b), D(250000));
}

// The earlier months are read once: the cumulative tax of August counts July's.
TEST(Berb2009, TheEarlierMonthsCount) {
    Books09 b("ytd2009");
    employee09(b, 1, {{"szjamod", Value(D(1))}});
    store(b, 1, 7);
    auto f = b.open(1, 8, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->context().earlier.tax_bases, D(200000));
    EXPECT_EQ(f->context().earlier.taxes, b.stored("ber", 1, 7, "szja").as_decimal());
    EXPECT_EQ(f->context().earlier.pension_bases, D(200000));
}

TEST(Berb2009, TheCreditQuestionAndTheNegativePayout) {
    Books09 b("credit2009");
    employee09(b, 1, {{"adojov", Value(true)}, {"alapber", Value(D(1300000))}});
    auto f = b.open(1, 3, 1);
    ASSERT_TRUE(f);
    b.prompter.answers = {false};
    EXPECT_FALSE(f->mentes());
    EXPECT_TRUE(shown(b.prompter, "adójóváírás jogosultsági határát"));
    EXPECT_EQ(f->take_page(), 5);
    EXPECT_EQ(b.count("ber", 1), 0);
}

// August sick leave going on from a July that ended in it: the save pays the days from July at
// the settings' own share and tells the parts with that share, not a fixed one.
TEST(Berb2009, TheAugustSplitAtTheSave) {
    Books09 b("aug2009");
    employee09(b, 1);
    {
        // A share of the settings other than the law's 80 %, to see it told as it is.
        auto c = table::Cursor::open((b.dir / "berbea09.dbf").string());
        ASSERT_TRUE(c.ok() && c->go_top().ok());
        ASSERT_TRUE(c->set("bszszaz", Value(D(75))).ok());
        ASSERT_TRUE(c->write_back().ok());
    }
    {
        auto f = b.open(1, 7, 1);
        ASSERT_TRUE(f);
        std::string july = f->month().ber.jelenlet;
        july[30] = 'B';  // 31 July, a Friday
        b.attendance_back = july;
        f->jelenletek();
        ASSERT_TRUE(f->mentes());
    }
    auto f = b.open(1, 8, 1);
    ASSERT_TRUE(f);
    std::string august = f->month().ber.jelenlet;
    for (int d : {3, 4, 5, 6, 7}) august[size_t(d - 1)] = 'B';  // 3-7 August, Monday to Friday
    b.attendance_back = august;
    f->jelenletek();
    EXPECT_EQ(f->month().w.bsznap7, 5);
    const Decimal daily = f->month().w.tavolletidij;
    ASSERT_TRUE(f->mentes());
    EXPECT_TRUE(shown(b.prompter, "Betegszabadság (75%)"));
    EXPECT_TRUE(shown(b.prompter, "Betegszabadság (70%)"));
    EXPECT_EQ(b.stored("ber", 1, 8, "bsz").as_decimal(), (daily * D(5) * D(75) / D(100)).round(0));
}

// `check` on new books of each year of 2007-2009, named after `name`.
void each_year(const std::string& name, const std::function<void(Books&, int)>& check) {
    for (int year : {2007, 2008}) {
        Books0708 b(name + std::to_string(year), year);
        check(b, year);
    }
    Books09 b(name + "2009");
    check(b, 2009);
}

// A month of 2007-2008 stored with its first `s` work days as paid leave and the next `b` as
// sick leave (the attendance dialog hands that string back).
void store_leave(Books& b, int month, int s, int sick) {
    auto f = b.open(1, month, 1);
    ASSERT_TRUE(f);
    std::string days = f->month().ber.jelenlet;
    for (char& c : days) {
        if (c != 'X') continue;
        if (s > 0) c = 'S', --s;
        else if (sick > 0) c = 'B', --sick;
    }
    b.attendance_back = days;
    f->jelenletek();
    b.attendance_back.clear();
    ASSERT_TRUE(f->mentes());
}

int shown_int(const Berb& f, std::string_view name) {
    return int(f.value(name).as_decimal().to_int64().value_or(-1));
}

// The leave used before the month (paid leave, sick leave) beside the year's entitlement (`n9`,
// `n11`): the months before the one opened, in every mode; a viewed month does
// not count itself nor the months after it.
TEST(Berb2008, TheLeaveUsedBeforeTheMonth) {
    Books0708 b("leave2008", 2008);
    employee09(b, 1, {{"fizszab", Value(D(20))}, {"betegszab", Value(D(15))}});
    store_leave(b, 1, 3, 2);
    store_leave(b, 2, 4, 1);
    store_leave(b, 3, 2, 5);
    struct Case {
        int month, mode, n10, n12;
    } cases[] = {
        {4, 1, 9, 8},  // a new month: every stored month
        {3, 2, 7, 3},  // the latest month changed: the months before it
        {2, 3, 3, 2},  // an earlier month viewed: January alone
        {1, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "month " << c.month << ", mode " << c.mode);
        auto f = b.open(1, c.month, c.mode);
        ASSERT_TRUE(f);
        EXPECT_EQ(shown_int(*f, "n9"), 20);
        EXPECT_EQ(shown_int(*f, "aszeddig"), c.n10);
        EXPECT_EQ(shown_int(*f, "n11"), 15);
        EXPECT_EQ(shown_int(*f, "bszeddig"), c.n12);
        if (c.mode == 2) f->megsem();
    }
    // A company member has no entitlement shown.
    employee09(b, 2, {{"fizszab", Value(D(20))}, {"betegszab", Value(D(15))}, {"tarsasvall", Value(true)}});
    auto m = b.open(2, 1, 1);
    ASSERT_TRUE(m);
    EXPECT_EQ(shown_int(*m, "n9"), 0);
    EXPECT_EQ(shown_int(*m, "n11"), 0);
}

// The leave checks of 2007-2008 compare the month with what the earlier months left of the year's
// entitlement: after the dialog, and when a stored month opens (not with the whole year's
// entitlement, which would let a month through that the dialog warned of).
TEST(Berb2007, TheLeaveChecksCountTheEarlierMonths) {
    Books0708 b("leavecheck2007", 2007);
    employee09(b, 1, {{"fizszab", Value(D(5))}, {"betegszab", Value(D(3))}});
    store_leave(b, 1, 4, 2);
    EXPECT_FALSE(shown(b.prompter, "lejárt"));
    const std::string sick = "A betegszabadság lejárt! Ebben a hónapban max. 1 nap vehető igénybe, a többit írja át táppénzre!";
    const std::string paid = "A fizetett szabadság lejárt! Ebben a hónapban max. 1 nap vehető igénybe!";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the dialog of a new month" : "the stored month opened");
        b.prompter.shown.clear();
        if (round == 0)
            store_leave(b, 2, 2, 2);
        else
            ASSERT_TRUE(b.open(1, 2, 2));
        ASSERT_EQ(b.prompter.shown.size(), 2u);
        EXPECT_EQ(b.prompter.shown[0].title, "Hibás jelenlétek!");
        EXPECT_EQ(b.prompter.shown[0].text, sick);
        EXPECT_EQ(b.prompter.shown[1].text, paid);
    }
}

// The ceiling dialog of 2007-2008 is opened with every suspended day: the sick-pay, unpaid and
// absent days of the earlier months and of this one.
TEST(Berb2008, TheCeilingDialogCountsEverySuspendedDay) {
    Books0708 b("ceiling2008", 2008);
    employee09(b, 1);
    auto code_days = [&](int month, std::string_view codes) {
        auto f = b.open(1, month, 1);
        ASSERT_TRUE(f);
        std::string days = f->month().ber.jelenlet;
        size_t i = 0;
        for (char& c : days)
            if (c == 'X' && i < codes.size()) c = codes[i++];
        b.attendance_back = days;
        f->jelenletek();
        b.attendance_back.clear();
        ASSERT_TRUE(f->mentes());
    };
    code_days(1, "TNH");
    auto f = b.open(1, 2, 1);
    ASSERT_TRUE(f);
    std::string days = f->month().ber.jelenlet;
    size_t i = 0;
    for (char& c : days)
        if (c == 'X' && i < 4) c = "TNNH"[i++];
    b.attendance_back = days;
    f->jelenletek();
    const Decimal computed = f->month().w.nyjfhatx;
    EXPECT_EQ(computed, D((366 - 7) * 20400)) << "the month's own ceiling";
    f->press("c_jarinf");
    ASSERT_FALSE(b.forms_opened.empty());
    ASSERT_EQ(b.forms_opened.back(), "nyjfhat");
    ASSERT_GE(b.forms_args.back().size(), 3u);
    EXPECT_EQ(b.forms_args.back()[2].as_decimal(), D(7));  // 3 in January, 4 in February
    // The dialog's ceiling is the one the month computes with.
    EXPECT_EQ(f->month().w.nyjfhatx, computed);
}

// 2007 and 2008 set the payroll help topic when they open, 2009 keeps the entry screen's; every
// year's form leaves the general topic when it closes. While open the form shows the earlier
// months' health-contribution bases of separately taxed income (month 0 included).
TEST(Berb2008, TheHelpTopicAndTheEarlierHealthBases) {
    auto check = [](Books& b, int year) {
        SCOPED_TRACE(year);
        employee09(b, 1);
        store(b, 1, 1, {{"oehoa", Value(D(100000))}});
        b.g.hazon = 7;
        auto f = b.open(1, 2, 1);
        ASSERT_TRUE(f);
        EXPECT_EQ(b.g.hazon, year == 2009 ? 7 : 25);
        EXPECT_EQ(f->value("oehoalap").as_decimal(), D(100000));
        f.reset();
        EXPECT_EQ(b.g.hazon, 1);
        f = b.open(1, 1, 2);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->value("oehoalap").as_decimal(), D(0));  // the month itself does not count
    };
    each_year("help", check);
}

// The pages of 2007-2009 as data: each year's rows hold the boxes of its own year alone, every
// bound name is known to the month's model, and which boxes take entries follows the year.
TEST(Berb2008, ThePagesOfEachYear) {
    auto names = [](int year) {
        std::map<std::string, std::pair<std::string, bool>> found;  // name → page, entry box
        for (const PageSpec& p : page_set(year)->pages)
            for (const PageRow& r : p.rows)
                for (const PageCell& c : r)
                    if (c.kind == PageCell::Kind::Box || c.kind == PageCell::Kind::Display ||
                        c.kind == PageCell::Kind::Check)
                        found[std::string(c.name)] = {std::string(p.object), c.kind != PageCell::Kind::Display};
        return found;
    };
    auto captions = [](int year, std::string_view object) {
        std::set<std::string> found;
        for (const PageSpec& p : page_set(year)->pages)
            if (p.object == object)
                for (const PageRow& r : p.rows)
                    for (const PageCell& c : r)
                        if (!c.text.empty()) found.insert(std::string(c.text));
        return found;
    };
    struct Case {
        const char* name;
        const char* page;  // "" when the year's pages do not show it
        int year;
    } cases[] = {
        {"alevvallj2", "p2", 2009}, {"alevvallj2", "", 2008}, {"ammvalljar", "", 2008}, {"mnykod", "p2", 2009},
        {"mnykod", "", 2008},       {"onkmnykod", "", 2007},  {"atbebt2", "p7", 2009},  {"atbebt2", "", 2008},
        {"astart22", "", 2007},     {"kkbjara", "p7", 2008},  {"kkbjara", "", 2007},    {"aeuszj", "p7", 2007},
        {"euszjn", "p7", 2008},     {"euszjn", "", 2007},     {"oa3", "p6", 2008},      {"oa3", "p6", 2007},
        {"oa3", "", 2009},          {"oehoa05", "p6", 2007},  {"oehoa05", "", 2008},    {"kadojovo", "p9", 2007},
        {"kadojovo", "", 2008},     {"szjavi09", "p9", 2009}, {"szjavi09", "", 2008},   {"nyj25", "", 2007},
        {"n9", "p8", 2008},         {"ignelkuli", "p8", 2007}, {"gyszeddig", "", 2008}, {"gyszeddig", "p8", 2009},
        {"amakiego", "p7", 2008},
    };
    for (const Case& c : cases) {
        const auto all = names(c.year);
        const auto it = all.find(c.name);
        EXPECT_EQ(it == all.end() ? std::string() : it->second.first, c.page) << c.name << " in " << c.year;
    }
    for (int year : {2007, 2008}) {
        const auto p2 = captions(year, "p2");
        EXPECT_TRUE(p2.contains("Magánnyugdíjpénztári tagdíj:")) << year;
        EXPECT_TRUE(p2.contains("Önkéntes nyugdíjpénztári befiz.:")) << year;
        EXPECT_TRUE(captions(year, "p8").contains("Betegszabadság / eddig felhasznált:")) << year;
    }
    EXPECT_TRUE(captions(2007, "p6").contains("Osztalékelőleg, ingatlan bérbeadás levont EHO-ja"));
    EXPECT_TRUE(captions(2008, "p6").contains("Osztalék, ingatlan bérbeadás levont EHO-ja"));
    EXPECT_TRUE(captions(2009, "p9").contains("Nyilatkozat alapján figyelembe vett adóterhet nem viselő járandóság:"));
    EXPECT_TRUE(captions(2009, "p3").contains("Nem adóköteles nem pénzbeni kifizetések"));

    // Every name a page binds is known to the month of its year; the boxes of the third dividend
    // and of the fund supplement's row take entries.
    auto every_name_known = [&](Books& b, int year) {
        SCOPED_TRACE(year);
        employee09(b, 1);
        if (year < 2009) {
            auto c = table::Cursor::open((b.dir / ("berbea0" + std::to_string(year % 10) + ".dbf")).string());
            ASSERT_TRUE(c.ok() && c->go_top().ok());
            ASSERT_TRUE(c->set("oak3", Value(D(10))).ok());
            ASSERT_TRUE(c->write_back().ok());
        }
        auto f = b.open(1, 3, 1);
        ASSERT_TRUE(f);
        for (const auto& [name, where] : names(year))
            EXPECT_FALSE(f->value(name).is_null()) << name << " on " << where.first;
        for (const char* box : {"amakiego", "makiego", "oado1", "ovoe"}) EXPECT_TRUE(f->editable(box)) << box;
        EXPECT_EQ(f->value("st0sz").as_decimal(), D(0));  // the START extra's rate box: nothing sets it
        EXPECT_EQ(f->editable("oa3"), year < 2009);
        EXPECT_EQ(f->editable("oehoa05"), year == 2007);
        if (year < 2009) {
            ASSERT_TRUE(f->type("oa3", Value(D(12345))));
            EXPECT_EQ(f->month().ber.oado3, D(1235));  // 1 234.5 at 10 %, the half away from zero
        }
    };
    each_year("pages", every_name_known);
}

// The job seeker's base takes entries in a changed month whatever the relief's dates; a new month
// only while the relief lasts.
TEST(Berb2009, TheJobSeekersBaseInAChangedMonth) {
    Books09 b("jobseeker2009");
    employee09(b, 1);
    store(b, 1, 3);
    auto added = b.open(1, 4, 1);
    ASSERT_TRUE(added);
    EXPECT_FALSE(added->editable("tmkedva"));
    added->megsem();
    added.reset();
    auto changed = b.open(1, 3, 2);
    ASSERT_TRUE(changed);
    EXPECT_TRUE(changed->editable("tmkedva"));
}

// The books of 2007-2008 keep no suspension periods: a folder without their table opens its months.
TEST(Berb2008, NoSuspensionTableIsNeeded) {
    for (int year : {2007, 2008}) {
        SCOPED_TRACE(year);
        Books0708 b("nokieso" + std::to_string(year), year);
        employee09(b, 1);
        bool removed = false;
        for (const auto& e : fs::directory_iterator(b.dir / b.folder()))
            if (std::string n = e.path().filename().string(); n == "kiesoido.dbf" || n == "KIESOIDO.DBF")
                removed = fs::remove(e.path());
        ASSERT_TRUE(removed);
        auto f = b.open(1, 5, 1);
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->mentes());
    }
}

// The income lines of 2007-2009 as their codes are checked: an accepted code opens the amount; a
// title of another kind is refused and emptied, the amount and its box staying as they were; an
// unknown code is refused and its amount goes. A changed month opens the lines holding an amount;
// a line with a code and no amount opens once its code is checked again.
TEST(Berb2008, TheLinesOpenAsTheirCodesAreChecked) {
    Books0708 b("lines2008", 2008);
    b.titles_1112();
    employee09(b, 1);
    {
        auto f = b.open(1, 3, 1);
        ASSERT_TRUE(f);
        EXPECT_FALSE(f->editable("eo1"));
        auto code = [&](const char* field, const char* value) {
            ASSERT_TRUE(f->type(field, Value(std::string(value)))) << field;
            b.prompter.shown.clear();
            f->leave(field);
        };
        code("ej1", "AB");
        EXPECT_TRUE(f->editable("eo1"));
        EXPECT_EQ(f->month().ber.ejn1, "Alapbér");
        ASSERT_TRUE(f->type("eo1", Value(D(10000))));
        code("ej2", "AB");
        ASSERT_TRUE(f->type("eo2", Value(D(5000))));
        code("ej2", "JU");  // a non-regular title on a regular line
        EXPECT_TRUE(shown(b.prompter, "Ez a jogcím itt nem használható, válasszon másikat!"));
        EXPECT_TRUE(trimmed(f->month().ber.ej2).empty());
        EXPECT_EQ(f->month().ber.eo2, D(5000));
        EXPECT_TRUE(f->editable("eo2"));
        code("ej3", "ZZ");
        EXPECT_TRUE(shown(b.prompter, "Nem létező kód!!"));
        EXPECT_FALSE(f->editable("eo3"));
        code("ej3", "AB");
        EXPECT_EQ(f->month().ber.bruttober, D(215000));
        ASSERT_TRUE(f->mentes());
    }
    auto f = b.open(1, 3, 2);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->editable("eo1"));
    EXPECT_TRUE(f->editable("eo2"));   // an amount without a code
    EXPECT_FALSE(f->editable("eo3"));  // a code without an amount
    f->leave("ej3");
    EXPECT_TRUE(f->editable("eo3"));
}

// A standing deduction of 10 % whose code is then typed as one that is no title: the code, name
// and amount go and the line closes, the beneficiary, address and percentage stay, and the
// percentage gives the amount again.
TEST(Berb2009, ADeductionCodeThatIsNoTitleKeepsItsBeneficiary) {
    Books09 b("deduction2009");
    b.titles_1112();
    employee09(b, 1,
               {{"levjc1", Value(std::string("LE"))}, {"levjn1", Value(std::string("Letiltás"))},
                {"levsz1", Value(D(10))}, {"levkedv1", Value(std::string("Végrehajtó"))},
                {"levkuld1", Value(std::string("12345678-12345678"))}});
    auto f = b.open(1, 3, 1);
    ASSERT_TRUE(f);
    const Decimal share = f->month().ber.leo1;
    EXPECT_FALSE(share.is_zero());
    EXPECT_TRUE(f->editable("levkedv1"));
    ASSERT_TRUE(f->type("lej1", Value(std::string("QQ"))));
    b.prompter.shown.clear();
    EXPECT_TRUE(f->leave("lej1"));  // the focus stays
    EXPECT_TRUE(shown(b.prompter, "Nem létező kód!!"));
    const Ber& r = f->month().ber;
    EXPECT_TRUE(trimmed(r.lej1).empty());
    EXPECT_TRUE(trimmed(r.lejn1).empty());
    EXPECT_EQ(r.levkedv1, "Végrehajtó");
    EXPECT_EQ(trimmed(r.levkuld1), "12345678-12345678");
    EXPECT_EQ(f->value("lesz1").as_decimal(), D(10));
    EXPECT_EQ(r.leo1, share);
    for (const char* box : {"leo1", "levkedv1", "levkuld1"}) EXPECT_FALSE(f->editable(box)) << box;
    // An emptied code clears the whole line.
    ASSERT_TRUE(f->type("lej1", Value(std::string(""))));
    f->leave("lej1");
    EXPECT_TRUE(trimmed(f->month().ber.levkedv1).empty());
    EXPECT_EQ(f->value("lesz1").as_decimal(), D(0));
    EXPECT_EQ(f->month().ber.leo1, D(0));
}

// 2008 and 2007: the same frame on the years' own tables; 2008 opens its declaration by name,
// 2007 has none and its button cannot save; 2007 warns of a health-service percentage set wrong.
TEST(Berb2008, TheFormOfTheYearAndItsDeclaration) {
    Books0708 b("y2008", 2008);
    employee09(b, 1);
    auto f = b.open(1, 3, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->name(), "berb2008");
    EXPECT_EQ(f->declaration_caption(), "Mentés + 0808");
    EXPECT_EQ(f->month().ber.bruttober, D(200000));
    EXPECT_TRUE(trimmed(f->month().ber.mnykod).empty());  // no fund code on the record before 2009
    EXPECT_FALSE(f->editable("atbebt2"));
    ASSERT_TRUE(f->mentes(true));
    ASSERT_EQ(b.forms_opened.size(), 1u);
    EXPECT_EQ(b.forms_opened[0], "0808m");
    EXPECT_EQ(b.count("ber", 1, 3), 1);
}

TEST(Berb2007, NoDeclarationAndTheRateWarning) {
    Books0708 b("y2007", 2007);
    employee09(b, 1, {{"alkstat", Value(std::string("EU"))}});
    {
        auto s = table::Cursor::open((b.dir / "berstat.dbf").string());
        ASSERT_TRUE(s.ok());
        ASSERT_TRUE(s->append({{"skod", Value(std::string("EU"))}, {"megnev", Value(std::string("Teszt"))},
                               {"nyugjar", Value(true)}, {"euszolgj", Value(true)}})
                        .ok());
    }
    auto f = b.open(1, 2, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->name(), "berb2007");
    EXPECT_TRUE(shown(b.prompter, "2007. március 31-ig 16%"));
    EXPECT_EQ(f->month().ber.euszj, D(18000));  // 9 % of 200 000, as the settings say
    EXPECT_FALSE(f->enabled("mentes_nyomtatvany"));
    EXPECT_FALSE(f->mentes(true));
    EXPECT_TRUE(b.forms_opened.empty());
    EXPECT_EQ(b.count("ber", 1), 0);
    EXPECT_TRUE(f->mentes());
    EXPECT_EQ(b.count("ber", 1, 2), 1);
}

}  // namespace
}  // namespace vexo::payroll::test
