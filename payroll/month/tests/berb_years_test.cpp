// Every payroll year 2001-2014 on a new data folder: the shipped tables installed as the program
// installs them, the books of the year built by the schema pass, an ordinary employee on a base
// wage. Which years open as shipped, what the others name, a blank value named by the line that
// needs it and not computed, and a value typed in the settings form used by the month opened next.

#include <fstream>
#include <regex>

#include "fixture.h"
#include "payroll/month/berb_profile.h"
#include "payrollcore/computation/generation.h"
#include "payroll/reference/berbea.h"
#include "payrollcore/loader/tables.h"

namespace vexo::payroll::test {
namespace {

// A data folder as a new installation makes it, with the books of `year` and employee 1.
struct NewFolder : Books {
    NewFolder(const std::string& name, int year_) : Books(name, year_) {
        fs::remove_all(dir);
        fs::create_directories(dir / folder());
        auto report = shell::install_shipped_tables(shipped_dir(), dir, CodePage::Cp1250);
        for (auto& e : report.failed) ADD_FAILURE() << e.message;
        shell::SchemaPass master;
        master.target = dir;
        master.dictionary = dir / "structt.dbf";
        master.master = true;
        EXPECT_TRUE(shell::schema_pass(master).ok());
        EXPECT_TRUE(jogcim_frissites(dir).ok());
        shell::SchemaPass books;
        books.target = dir / folder();
        books.dictionary = dir / "struct.dbf";
        books.template_folder = dir;
        auto st = shell::schema_pass(books);
        EXPECT_TRUE(st.ok()) << (st.ok() ? "" : st.error().message);
        if (year < 2013) titles_1112();
        employee(1, {{"belepdat", Value(*Date::from_ymd(2000, 1, 3))}, {"alapber", Value(D(150000))}});
    }

    // Types `values` into the year's settings form and saves it, as the user does.
    void type_settings(const std::map<std::string, Decimal>& values,
                       const std::vector<std::tuple<std::string, int, std::string, Decimal>>& cells = {}) {
        shell::ScriptedPrompter p;
        auto t = year_tables(year);
        ASSERT_TRUE(t);
        auto s = open_settings(t->form, dir, year, p);
        ASSERT_TRUE(s.ok()) << s.error().message;
        for (const auto& [f, v] : values) {
            auto src = (*s)->field(f);
            ASSERT_TRUE(src) << f;
            ASSERT_TRUE(src->set(Value(v)).ok()) << f;
        }
        for (const auto& [alias, row, f, v] : cells) ASSERT_TRUE((*s)->set_cell(alias, row, f, Value(v)).ok()) << alias << f;
        ASSERT_TRUE((*s)->mentes());
    }
};

// Whether the form opens in March of `year` as the folder stands; the refusal's text otherwise.
std::string opening(Books& b) {
    b.g.n = 1;
    b.g.honapx = 3;
    auto f = Berb::open(b.year, 1, b.env());
    return f.ok() ? std::string() : f.error().message;
}

// The field names the settings records use: a message for the user names none of them.
const char* const kFieldNames[] = {"nyj1", "nyj2", "nyj3", "mvj", "tbeb", "tbnyb", "tbszaz", "ehonap", "ehomax",
                                   "adojszaz", "aodjmax", "ajovfh", "kajovfh", "kaodjmax", "madoi", "bj", "valljar",
                                   "euszolgjar", "tbebt", "tbebp", "ehoszaz", "kkbjarsz", "maxbsz", "bszszaz"};

TEST(BerbYears, ANewFolderOpensEveryYearWhoseTablesHoldWhatTheMonthReads) {
    // The years whose shipped tables give every value an ordinary month reads; each other year names
    // what it lacks by the captions of the settings form and the menu that reaches it.
    const std::set<int> opens = {2006, 2009, 2010, 2011, 2012, 2013, 2014};
    for (int year = 2001; year <= 2014; ++year) {
        SCOPED_TRACE(year);
        NewFolder b("new" + std::to_string(year), year);
        const std::string why = opening(b);
        if (opens.contains(year)) {
            ASSERT_EQ(why, "");
            // The ordinary month needs no blank value: it is computed whole and saved.
            auto f = b.open(1, 3, 1);
            ASSERT_TRUE(f);
            for (const auto& l : lacking_fields(f->month())) ADD_FAILURE() << "needs the blank " << l;
            EXPECT_GT(f->month().ber.bruttober, D(0));
            EXPECT_TRUE(f->mentes());
            continue;
        }
        ASSERT_NE(why, "");
        EXPECT_EQ(why.find("csak a"), std::string::npos) << "each year finds its own form: " << why;
        EXPECT_NE(why.find(std::to_string(year) + ". évi bérszámfejtési beállítások"), std::string::npos) << why;
        EXPECT_EQ(why.find(".dbf"), std::string::npos) << "named by what they hold: " << why;
        EXPECT_NE(why.find("„Bérszámfejtés beállításai”"), std::string::npos) << why;
        for (const char* f : kFieldNames) EXPECT_EQ(why.find(std::string(f) + ","), std::string::npos) << f << ": " << why;
    }
}

// 2006 on a new folder opens as shipped: its employee's contribution is the rate the year begins
// with, 1 %, which a month up to August takes without a word; a month from September opened while
// it stands at 1 tells that it changed to 1,5 % and shows the setting, and goes on.
TEST(BerbYears, The2006MonthOpensOnTheShippedEmployeeContributionAndWarnsFromSeptember) {
    NewFolder b("mvj2006", 2006);
    b.g.n = 1;
    for (int month : {3, 8, 9}) {
        SCOPED_TRACE(month);
        b.prompter.shown.clear();
        b.g.honapx = month;
        auto r = Berb::open(2006, 1, b.env());
        ASSERT_TRUE(r.ok()) << r.error().message;
        auto f = std::move(*r);
        EXPECT_TRUE(lacking_fields(f->month()).empty());
        EXPECT_EQ(shown(b.prompter, "A munkavállalói járulék 2006. szeptember 1-től 1,5%-ra változott!"), month == 9);
        EXPECT_EQ(shown(b.prompter, "Jelenlegi beállítás: 1,00 %"), month == 9);
        EXPECT_FALSE(shown(b.prompter, "2006. augusztus 31-ig 1%!"));
    }
}

// The blank dividend rate of 2010 stops only the month that has a dividend: its tax is not computed,
// the rate is named by its caption and table and the settings offered, and the month is not saved.
// Typed in the settings form, the rate counts from the month's next opening.
TEST(BerbYears, ABlankRateIsNamedByTheLineThatNeedsItAndTypedInTheSettings) {
    NewFolder b("dividend2010", 2010);
    b.g.n = 1;
    b.g.honapx = 3;
    b.prompter.answers = {true};  // the settings offered: yes
    {
        auto r = Berb::open(2010, 1, b.env());
        ASSERT_TRUE(r.ok()) << r.error().message;
        auto f = std::move(*r);
        EXPECT_TRUE(f->month().w.lacking.empty()) << "an ordinary month needs no dividend rate";
        ASSERT_TRUE(f->type("oa1", Value(D(100000))));
        EXPECT_EQ(f->month().ber.oado1, D(0)) << "nothing computed from a blank";
        EXPECT_TRUE(shown(b.prompter, "„Osztalék adókulcsa 1”")) << "named by its caption";
        EXPECT_TRUE(shown(b.prompter, "2010. évi bérszámfejtési beállítások"));
        ASSERT_EQ(b.forms_opened.size(), 1u) << "the payroll settings offered";
        EXPECT_EQ(b.forms_opened[0], "berbea10");
        EXPECT_FALSE(f->mentes());
        EXPECT_EQ(b.count("ber10", 1), 0) << "not saved";
        // The dividend taken back: the month no longer needs the rate and saves.
        ASSERT_TRUE(f->type("oa1", Value(D(0))));
        EXPECT_TRUE(lacking_fields(f->month()).empty());
        EXPECT_TRUE(f->mentes());
        EXPECT_EQ(b.count("ber10", 1), 1);
    }
    b.type_settings({{"oak1", D(16)}});
    b.g.honapx = 4;
    auto r = Berb::open(2010, 1, b.env());
    ASSERT_TRUE(r.ok()) << r.error().message;
    auto f = std::move(*r);
    ASSERT_TRUE(f->type("oa1", Value(D(100000))));
    EXPECT_EQ(f->month().ber.oado1, D(16000));
    EXPECT_TRUE(f->month().w.lacking.empty());
    EXPECT_TRUE(f->mentes());
    EXPECT_EQ(b.count("ber10", 1), 2);
}

// The blank bracket rows of 2004 are named in the first message, beside the blank values, by the
// heading of their grid in the settings form, saying that the rows are blank (the grid shows them).
TEST(BerbYears, BlankBracketsAreNamedByTheirGridInTheFirstRound) {
    NewFolder b("brackets2004", 2004);
    const std::string why = opening(b);
    EXPECT_NE(why.find("„Nyugdíjjárulék 1”"), std::string::npos) << why;
    EXPECT_NE(why.find("A(z) „SZJA sávok” adótábla sorai üresek, egy sáv sincs kitöltve."), std::string::npos) << why;
    EXPECT_EQ(why.find("szjas04.dbf"), std::string::npos) << why;
    EXPECT_EQ(why.find("nincs egy sora sem"), std::string::npos) << why;
    EXPECT_NE(why.find("„Bérszámfejtés beállításai”"), std::string::npos) << why;
}

// 2004 and 2005: every value of the year is typed in the settings form (the brackets of 2004 into
// the shipped empty rows), and the month of each year then opens on its own year's form.
TEST(BerbYears, TheSettingsOf2004And2005TypedInOpenTheirMonth) {
    const std::map<std::string, Decimal> every = {
        {"nyj1", D(1)},     {"nyj2", D(8)},        {"nyj3", D(4)},        {"mvj", D(1)},       {"nyjfhat", D(15000)},
        {"tbeb", D(11)},    {"tbnyb", D(18)},      {"tbszaz", D(29)},     {"ehonap", D(100)},  {"ehomax", D(3000)},
        {"madoi", D(3)},    {"bj", D(0)},          {"valljar", D(4)},     {"adojszaz", D(18)}, {"aodjmax", D(9000)},
        {"kaodjmax", D(2000)}, {"ajovfh", D(1000000)}, {"kajovfh", D(1000000)}, {"maxbsz", D(15)}};
    for (int year : {2004, 2005}) {
        SCOPED_TRACE(year);
        NewFolder b("typed" + std::to_string(year), year);
        ASSERT_NE(opening(b), "");
        std::vector<std::tuple<std::string, int, std::string, Decimal>> cells;
        if (year == 2004)
            cells = {{"szjasav", 0, "tol", D(1)},       {"szjasav", 0, "ig", D(1000000)}, {"szjasav", 0, "szazalek", D(20)},
                     {"szjasav", 0, "plussz", D(0)},     {"szjasav", 1, "tol", D(1000001)}, {"szjasav", 1, "ig", D(9999999999)},
                     {"szjasav", 1, "szazalek", D(40)}, {"szjasav", 1, "plussz", D(200000)}};
        b.type_settings(every, cells);
        EXPECT_EQ(opening(b), "");
        b.g.n = 1;
        b.g.honapx = 3;
        auto r = Berb::open(year, 1, b.env());
        ASSERT_TRUE(r.ok()) << r.error().message;
        auto f = std::move(*r);
        EXPECT_EQ(f->profile().year, year);
        EXPECT_EQ(f->month().ber.bruttober, D(150000));
        EXPECT_GT(f->month().ber.szja, D(0)) << "the typed brackets taxed it";
    }
}

// 2008 on a new folder lacks only the flat-rate health contribution: the opening names its monthly
// maximum and nothing else (the daily amount only a part month reads), and once they are typed the month opens and its pension ceiling is the shipped
// daily one times the insured days.
TEST(BerbYears, The2008MonthLacksOnlyTheFlatRateHealthContribution) {
    NewFolder b("typed2008", 2008);
    const std::string why = opening(b);
    EXPECT_NE(why.find("nincs kitöltve „Eü. hozzájárulás max. havi”."), std::string::npos) << why;
    EXPECT_EQ(why.find("„Eü. hozzájárulás (napi)”"), std::string::npos) << "only a part month reads it: " << why;
    EXPECT_EQ(why.find("felső határa"), std::string::npos) << why;
    b.type_settings({{"ehonap", D(100)}, {"ehomax", D(3000)}});
    EXPECT_EQ(opening(b), "");
    b.g.n = 1;
    b.g.honapx = 3;
    auto r = Berb::open(2008, 1, b.env());
    ASSERT_TRUE(r.ok()) << r.error().message;
    auto f = std::move(*r);
    EXPECT_EQ(f->profile().year, 2008);
    EXPECT_EQ(f->month().ber.bruttober, D(150000));
    EXPECT_GT(f->month().w.nyjfhatx, D(0));
    EXPECT_EQ(f->month().w.nyjfhatx % D(19500), D(0)) << f->month().w.nyjfhatx.to_string();
}

// 2007 on a new folder: the health-service percentage ships at the rate of January to March, so the
// opening names only the pension ceiling (which no source gives). Once that is typed, an employee
// whose status pays the contribution is charged 16 % in March without a word, and in April the month
// says the rate changed to 9 % and shows the setting, as the form of 2007 does for a year that has
// one setting and two rates.
TEST(BerbYears, The2007MonthOpensOnTheShippedHealthServiceRateAndWarnsFromApril) {
    NewFolder b("typed2007", 2007);
    const std::string why = opening(b);
    ASSERT_NE(why, "");
    EXPECT_EQ(why.find("Egészségügyi szolg. járulék"), std::string::npos) << why;
    b.type_settings({{"nyjfhat", D(18000)}});
    ASSERT_EQ(opening(b), "");
    {
        auto s = table::Cursor::open((b.dir / "berstat.dbf").string());
        ASSERT_TRUE(s.ok());
        ASSERT_TRUE(s->append({{"skod", Value(std::string("EU"))}, {"megnev", Value(std::string("Teszt"))},
                               {"nyugjar", Value(true)}, {"euszolgj", Value(true)}})
                        .ok());
    }
    b.employee(2, {{"belepdat", Value(*Date::from_ymd(2000, 1, 3))}, {"alapber", Value(D(150000))},
                   {"alkstat", Value(std::string("EU"))}, {"szjaalszaz", Value(D(100))}});
    b.g.n = 2;
    for (int month : {3, 4}) {
        SCOPED_TRACE(month);
        b.prompter.shown.clear();
        b.g.honapx = month;
        auto r = Berb::open(2007, 1, b.env());
        ASSERT_TRUE(r.ok()) << r.error().message;
        auto f = std::move(*r);
        EXPECT_EQ(f->month().ber.euszj, D(24000)) << "16 % of 150 000";
        const bool warned = shown(b.prompter, "2007. április 1-től 9%-ra változott!");
        EXPECT_EQ(warned, month == 4);
        EXPECT_EQ(shown(b.prompter, "Jelenlegi beállítás: 16,00 %"), month == 4);
        EXPECT_FALSE(shown(b.prompter, "március 31-ig")) << "16 % is right up to March";
    }
}

// The values shipped with a named source, as the data folder holds them (the source of each is named
// beside it in its data file).
TEST(BerbYears, TheSourcedValuesAreShipped) {
    NewFolder b("sourced", 2011);
    struct Case {
        const char* year;
        const char* field;
        double value;
    };
    const Case cases[] = {
        {"2001", "madoi", 3},        {"2001", "mvj", 1.5},         // adobevallas.inf.hu vitax0622
        {"2002", "madoi", 3},        {"2002", "mvj", 1.5},
        {"2003", "madoi", 3},        {"2003", "mvj", 1},
        {"2004", "madoi", 3},        {"2004", "mvj", 1},          {"2004", "valljar", 0},
        {"2005", "madoi", 3},        {"2005", "mvj", 1},          {"2005", "valljar", 4},
        {"2002", "nyj1", 2},         {"2002", "nyj2", 6},         {"2002", "tbnyb", 18},  // ssa.gov, Europe 2002
        {"2004", "miniber", 53000},  {"2005", "miniber", 57000},   // KSH stadat mun0190
        {"2007", "ehonap", 65},      {"2007", "ehomax", 1950},     // origo.hu, 2006-2007; adozona.hu 2010
        {"2007", "euszolgjar", 16},                                // to 31 March 2007 (berszabaly EUSZJ1)
        {"2005", "start1sz", 15},    {"2005", "start2sz", 25},     // piacesprofit.hu; penzugysziget.hu
        {"2006", "start1sz", 15},    {"2006", "start2sz", 25},
        {"2007", "start1sz", 15},    {"2007", "start2sz", 25},     // akta@openforum.hu 2007-05; hvg.hu 2007-02
        {"2006", "mvj", 1},                                        // vitax: "2006. I-VIII.", the year's start
        {"2001", "maxbsz", 15},      {"2001", "bszszaz", 70},      // kismamatanoda.hu, Mt. 1992
        {"2004", "maxbsz", 15},      {"2004", "bszszaz", 70},
        {"2006", "maxbsz", 15},      {"2008", "maxbsz", 15},      {"2008", "bszszaz", 70},
        {"2008", "nyjfhat", 19500},                                // penzcentrum.hu 2008-02-07, over 366 days
        {"2006", "nyjfhat", 17330},  {"2006", "nyj2", 8},          // ssa.gov, Europe 2006
        {"2006", "nyj1", 0.5},                                     // ssa.gov, Europe 2006; origo.hu
        {"2006", "nyj3", 4},         {"2006", "nyj3p", 2},         // origo.hu, 2006-2007
        {"2006", "tbebt", 7},        {"2006", "tbebp", 4},
        {"2006", "ehonap", 65},      {"2006", "ehomax", 1950},
        {"2006", "tbnyb", 18},       {"2006", "tbeb", 11},         // cegvezetokklubja.hu 2006/03
        {"2006", "tbszaz", 29},
        {"2010", "ehoszaz", 27},     {"2010", "nyjfhat", 20420},  // penzcentrum.hu; adózóna 713369
        {"2010", "tbszaz", 27},      {"2010", "tbnyb", 24},         // adózóna 713356
        {"2011", "nyj1", 10},        {"2011", "nyjfhat", 21000},   // adózóna 713369
        {"2011", "ehoszaz", 27},
        {"2012", "kkbjarsz", 13},    {"2013", "kkbjarsz", 13},      // the tax authority's járulék page
    };
    for (const Case& c : cases) {
        auto t = year_tables(years::evszam(c.year));
        ASSERT_TRUE(t);
        auto s = load_settings_record(b.dir, t->berbeall);
        ASSERT_TRUE(s.ok()) << s.error().message;
        EXPECT_FALSE(s->blank(c.field)) << c.year << " " << c.field;
        EXPECT_EQ(s->number(c.field), Decimal::from_double(c.value)) << c.year << " " << c.field;
    }
    auto s11 = load_settings_record(b.dir, "berbea11");
    ASSERT_TRUE(s11.ok());
    EXPECT_EQ(s11->number("mepijsz"), Decimal::from_double(1.5));
    // The calendar of 2006 moves no day: 22 working days and one paid holiday in March.
    auto cal = load_calendar(b.dir, 2006);
    ASSERT_TRUE(cal.ok()) << cal.error().message;
    EXPECT_EQ(cal->month_days(3, 2006).workdays, 22);
    EXPECT_EQ(cal->month_days(3, 2006).holidays, 1);
    EXPECT_EQ(cal->month_days(12, 2006).holidays, 2);
}

// Whether the settings form of `kev` has a box that takes entries for `field` in that year.
bool box_takes_entries(std::string_view field, std::string_view kev) {
    auto t = year_tables(years::evszam(kev));
    const SettingsForm* form = t ? settings_form(t->form) : nullptr;
    if (!form) return false;
    for (const SettingsPage& page : form->pages)
        for (const SettingsItem& i : page.items) {
            if ((i.kind != SettingsItem::Box && i.kind != SettingsItem::Check) || i.name != field || !i.editable) continue;
            if (!i.rule || i.rule(t->year) == Show::Edit) return true;
        }
    return false;
}

// Whether the shipped text of a settings table names `field` in its comments (where its source stands).
bool source_names(const std::string& table, std::string_view field) {
    std::ifstream in(shipped_dir() / (table + ".txt"));
    const std::regex word("(^|[^a-z0-9])" + std::string(field) + "([^a-z0-9]|$)");
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with("#") && std::regex_search(line, word)) return true;
    return false;
}

// Every settings field a year's month computation reads can be given: its year's settings form takes
// it in a box, or the program ships it with its source named. (The rates of the START card of
// 2007-2009 and the dividends' health contribution of 2011 have boxes the settings form adds for them.)
TEST(BerbYears, EverySettingAMonthReadsHasABoxOrAShippedSourcedValue) {
    NewFolder b("walk", 2014);
    for (int year = 2001; year <= 2014; ++year) {
        const std::string kev = std::to_string(year);
        SCOPED_TRACE(kev);
        const YearRules* y = year_rules(years::evszam(kev));
        ASSERT_NE(y, nullptr);
        auto t = year_tables(years::evszam(kev));
        ASSERT_TRUE(t);
        auto record = load_settings_record(b.dir, t->berbeall);
        ASSERT_TRUE(record.ok()) << record.error().message;
        for (const SettingUse& u : y->generation->settings) {
            const std::string field(u.field);
            if (box_takes_entries(field, kev)) {
                EXPECT_NE(setting_caption(field, years::evszam(kev)), "") << field << ": the month names it by the box's caption";
                continue;
            }
            EXPECT_TRUE(record->has(field) && !record->blank(field) && source_names(t->berbeall, field))
                << field << ": no box to type it, and the program does not ship it with a source";
        }
    }
    // The boxes the issue found missing.
    for (const char* kev : {"2007", "2008", "2009"}) {
        EXPECT_TRUE(box_takes_entries("start1sz", kev)) << kev;
        EXPECT_TRUE(box_takes_entries("start2sz", kev)) << kev;
    }
    EXPECT_TRUE(box_takes_entries("oehok", "2011"));
    EXPECT_EQ(setting_caption("start1sz", 2007), "START járulék 1. időszak");
}

// A START card holder's month of 2007 and of 2008 on a new folder: 2008's rates typed in the
// settings form (no source gives them; 2007 ships them with their sources), the month computes the
// reduced contribution and saves.
TEST(BerbYears, StartCardMonthsOf2007And2008SaveOnceTheirRatesAreTyped) {
    for (int year : {2007, 2008}) {
        SCOPED_TRACE(year);
        NewFolder b("start" + std::to_string(year), year);
        b.employee(2, {{"belepdat", Value(*Date::from_ymd(2000, 1, 3))}, {"alapber", Value(D(150000))},
                       {"szjaalszaz", Value(D(100))}, {"startkar", Value(true)}, {"startkez", Value(*Date::from_ymd(year, 1, 1))},
                       {"start1kat", Value(*Date::from_ymd(year, 12, 31))},
                       {"start2kat", Value(*Date::from_ymd(year + 1, 12, 31))}});
        std::map<std::string, Decimal> values = {{"start1sz", D(15)}, {"start2sz", D(25)}};
        if (year == 2007) values["nyjfhat"] = D(18000);
        if (year == 2008) {
            values["ehonap"] = D(65);
            values["ehomax"] = D(1950);
        }
        b.g.n = 2;
        b.g.honapx = 3;
        const bool shipped = year == 2007;
        if (shipped) {
            values.erase("start1sz");
            values.erase("start2sz");
        } else {
            // Before the rates are given: the month names the first by its caption and does not save.
            std::map<std::string, Decimal> without = values;
            without.erase("start1sz");
            without.erase("start2sz");
            b.type_settings(without);
            b.prompter.answers = {false};
            auto r = Berb::open(year, 1, b.env());
            ASSERT_TRUE(r.ok()) << r.error().message;
            auto f = std::move(*r);
            EXPECT_TRUE(lacking_fields(f->month()).contains("start1sz"));
            EXPECT_TRUE(shown(b.prompter, "„START járulék 1. időszak”")) << "named by its caption, not start1sz";
            EXPECT_FALSE(f->mentes());
        }
        b.type_settings(values);
        auto r = Berb::open(year, 1, b.env());
        ASSERT_TRUE(r.ok()) << r.error().message;
        auto f = std::move(*r);
        EXPECT_TRUE(lacking_fields(f->month()).empty());
        EXPECT_GT(f->month().ber.start1, D(0));
        EXPECT_TRUE(f->mentes());
        EXPECT_EQ(b.count("ber", 2, 3), 1);
    }
}

// 2006: the accident and the health-service rates are read only for a status with their flag. An
// ordinary month opens with both blank; a month of the accident status names the accident rate.
TEST(BerbYears, The2006BlanksOfTheAccidentAndHealthServiceRatesStopOnlyTheirStatus) {
    NewFolder b("bj2006", 2006);
    auto t = year_tables(2006);
    ASSERT_TRUE(t);
    auto record = load_settings_record(b.dir, t->berbeall);
    ASSERT_TRUE(record.ok());
    ASSERT_TRUE(record->blank("bj"));
    ASSERT_TRUE(record->blank("euszolgjar"));
    const std::string why = opening(b);
    EXPECT_EQ(why.find("Baleseti"), std::string::npos) << why;
    EXPECT_EQ(why.find("Egészségügyi szolg"), std::string::npos) << why;
    // The other blanks an ordinary month needs typed (the test's own values): then it opens.
    std::map<std::string, Decimal> typed;
    for (const SettingUse& u : year_rules(2006)->generation->settings)
        if (!u.blank_ok && record->has(u.field) && record->blank(u.field)) typed[std::string(u.field)] = D(1);
    EXPECT_FALSE(typed.contains("bj"));
    EXPECT_FALSE(typed.contains("euszolgjar"));
    b.type_settings(typed);
    ASSERT_EQ(opening(b), "");
    {
        auto f = b.open(1, 3, 1);
        ASSERT_TRUE(f);
        EXPECT_TRUE(lacking_fields(f->month()).empty());
        EXPECT_TRUE(f->mentes());
    }
    // An employee of the accident status: the accident rate is named, nothing is computed from it.
    {
        auto s = table::Cursor::open((b.dir / "berstat.dbf").string());
        ASSERT_TRUE(s.ok());
        ASSERT_TRUE(s->append({{"skod", Value(std::string("BJ"))}, {"megnev", Value(std::string("Baleseti"))},
                               {"nyugjar", Value(true)}, {"baleseti", Value(true)}})
                        .ok());
    }
    b.employee(2, {{"belepdat", Value(*Date::from_ymd(2000, 1, 3))}, {"alapber", Value(D(150000))},
                   {"alkstat", Value(std::string("BJ"))}, {"szjaalszaz", Value(D(100))}});
    b.prompter.answers = {false};
    b.g.n = 2;
    b.g.honapx = 3;
    auto r = Berb::open(2006, 1, b.env());
    ASSERT_TRUE(r.ok()) << r.error().message;
    auto f = std::move(*r);
    EXPECT_TRUE(lacking_fields(f->month()).contains("bj"));
    EXPECT_EQ(f->month().ber.ebjar, D(0));
    EXPECT_TRUE(shown(b.prompter, "„Baleseti járulék”"));
    EXPECT_FALSE(f->mentes());
}

// A form that serves two years finds the profile of the bookkeeping year: "berb2004" in 2005 is the
// form of 2005, "berb2002" in 2003 that of 2003.
TEST(BerbYears, EachYearFindsItsOwnProfile) {
    const std::tuple<const char*, int, int> cases[] = {
        {"berb2004", 2004, 2004}, {"berb2004", 2005, 2005}, {"berb2002", 2002, 2002},
        {"berb2002", 2003, 2003}, {"berb2001", 1998, 2001}, {"berb2004", 0, 2004},
        {"berb2010_1", 2010, 2010}, {"berb2010", 2010, 2010},
    };
    for (const auto& [name, year, profile] : cases) {
        const BerbProfile* p = berb_profile_named(name, year);
        ASSERT_TRUE(p) << name;
        EXPECT_EQ(p->year, profile) << name << " " << year;
        EXPECT_EQ(p->name, std::string_view(name));
    }
    EXPECT_EQ(form_refusal("berb2004", *years::ev(2005)), "");
    EXPECT_EQ(form_refusal("berb2002", *years::ev(2003)), "");
    EXPECT_NE(form_refusal("berb2004", *years::ev(2006)), "");
    EXPECT_EQ(berb_profile_named("berb1999", 1999), nullptr);
}

}  // namespace
}  // namespace vexo::payroll::test
