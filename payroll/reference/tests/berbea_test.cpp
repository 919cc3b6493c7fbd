// The payroll settings forms' model: which tables a year opens, what the year rules show, the
// save and the discard, a change refused by another user's lock, and a write that fails.

#include "payroll/reference/berbea.h"
#include "platform/years/evtabla.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "fixture.h"
#include "payrollcore/loader/tables.h"
#include "shell/prompter.h"

using namespace vexo;
using namespace vexo::payroll;
using namespace vexo::payroll::test;

namespace {

// A settings record with the fields named, each 1, and a bracket and a family table of three rows.
void year_tables_of(const DataFolder& f, const std::string& berbea, const std::string& szjas, const std::string& csalk,
                    std::vector<const char*> fields) {
    std::vector<table::FieldDef> defs;
    table::FieldValues row;
    for (const char* n : fields) {
        if (std::string(n) == "minvalljar") {
            defs.push_back({n, 'L', 1});
            row.emplace_back(n, Value(false));
        } else {
            defs.push_back({n, 'N', 9, 2});
            row.emplace_back(n, Value(Decimal(1)));
        }
    }
    f.make(berbea, defs, {row});
    std::vector<table::FieldValues> bands = {
        {{"tol", N("1")}, {"ig", N("1000000")}, {"szazalek", N("18")}, {"plussz", N("0")}},
        {{"tol", N("1000001")}, {"ig", N("9999999999")}, {"szazalek", N("36")}, {"plussz", N("180000")}}};
    if (!szjas.empty())
        f.make(szjas, {{"tol", 'N', 10}, {"ig", 'N', 10}, {"szazalek", 'N', 2}, {"plussz", 'N', 10}}, bands);
    f.make(csalk, {{"gysz", 'N', 10}, {"cskedv", 'N', 10}},
           {{{"gysz", N("1")}, {"cskedv", N("100")}}, {{"gysz", N("2")}, {"cskedv", N("200")}},
            {{"gysz", N("3")}, {"cskedv", N("300")}}});
}

const SettingsItem& item(const BerbeaSession& s, const std::string& name) {
    for (const auto& p : s.form().pages)
        for (const auto& i : p.items)
            if (i.name == name) return i;
    static SettingsItem none;
    ADD_FAILURE() << "no item " << name;
    return none;
}

}  // namespace

TEST(Berbea, EachYearOpensTheTablesOfItsForm) {
    DataFolder f("berbea_years");
    year_tables_of(f, "berbea01", "szjas01", "csalk01", {"nyj1"});
    year_tables_of(f, "berbea05", "szjas05", "csalk05", {"nyj1"});
    year_tables_of(f, "berbea06", "szjas06", "csalk06", {"nyj1"});
    shell::ScriptedPrompter p;
    struct Case { const char* form; const char* kev; int table_year; const char* caption; } cases[] = {
        {"berbeall", "2000", 2001, "Bérszámfejtés beállításai - 2000."},
        {"berbea04", "2005", 2005, "Bérszámfejtés beállításai - 2005."},
        {"berbea04", "2007", 2006, "Bérszámfejtés beállításai - 2007."},  // later years: its newest
        {"berbea06", "2006", 2006, "Bérszámfejtés beállításai - 2006."},
    };
    for (const auto& c : cases) {
        auto s = open_settings(c.form, f.dir, years::evszam(c.kev), p);
        ASSERT_TRUE(s.ok()) << c.form << " " << c.kev << ": " << s.error().message;
        EXPECT_EQ((*s)->table_year(), c.table_year) << c.form << " " << c.kev;
        EXPECT_EQ((*s)->caption(), c.caption);
        EXPECT_EQ((*s)->rows("szjasav"), 2);
        EXPECT_EQ((*s)->rows("csalkedv"), 3);
    }
    // A year whose tables the data folder lacks: the message names the table and no form opens.
    auto missing = open_settings("berbeall", f.dir, 2002, p);
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find("2002. évi bérszámfejtési beállítások"), std::string::npos) << missing.error().message;
    f.make("berbea02", {{"nyj1", 'N', 5, 2}}, {{{"nyj1", N("8")}}});
    auto no_family = open_settings("berbeall", f.dir, 2002, p);
    ASSERT_FALSE(no_family.ok());
    EXPECT_NE(no_family.error().message.find("2002. évi adótábla"), std::string::npos) << no_family.error().message;
}

TEST(Berbea, YearRulesHideAndGreyTheFieldsOfTheirYear) {
    DataFolder f("berbea_rules");
    std::vector<const char*> fields = {"nyj1", "kaodjmax", "kajovfh", "euszolgjar", "euszjnapi", "euszjhavi", "kkbjarsz"};
    year_tables_of(f, "berbea07", "szjas07", "csalk07", fields);
    year_tables_of(f, "berbea08", "szjas08", "csalk08", fields);
    shell::ScriptedPrompter p;
    auto y7 = open_settings("berbea07", f.dir, 2007, p);
    auto y8 = open_settings("berbea07", f.dir, 2008, p);
    ASSERT_TRUE(y7.ok() && y8.ok());
    auto& a = **y7;
    auto& b = **y8;
    EXPECT_EQ(a.show(item(a, "kaodjmax")), Show::Edit);
    EXPECT_EQ(b.show(item(b, "kaodjmax")), Show::ReadOnly);
    EXPECT_EQ(b.show(item(b, "kajovfh")), Show::ReadOnly);
    EXPECT_EQ(a.show(item(a, "euszolgjar")), Show::Edit);
    EXPECT_EQ(b.show(item(b, "euszolgjar")), Show::Hidden);
    for (const char* n : {"euszjnapi", "euszjhavi", "kkbjarsz"}) {
        EXPECT_EQ(a.show(item(a, n)), Show::Hidden) << n;
        EXPECT_EQ(b.show(item(b, n)), Show::Edit) << n;
    }
    // A field the record lacks is not shown.
    EXPECT_EQ(a.show(item(a, "nyj2")), Show::Hidden);
}

TEST(Berbea, From2012OnlyThePensionContributionTakesEntriesAnd2019HasItsNotice) {
    DataFolder f("berbea_viewer");
    year_tables_of(f, "berbea18", "", "csalk18", {"nyj1", "nyj3", "ehoszaz", "tbszaz"});
    year_tables_of(f, "berbea19", "", "csalk19", {"nyj1", "nyj3", "ehoszaz", "tbszaz"});
    shell::ScriptedPrompter p;
    auto y18 = open_settings("berbea12", f.dir, 2018, p);
    auto y19 = open_settings("berbea12", f.dir, 2019, p);
    ASSERT_TRUE(y18.ok() && y19.ok()) << (y18.ok() ? y19.error().message : y18.error().message);
    auto& s = **y19;
    EXPECT_EQ(s.show(item(s, "nyj1")), Show::Edit);
    EXPECT_EQ(s.show(item(s, "nyj3")), Show::ReadOnly);
    EXPECT_EQ(s.show(item(s, "tbszaz")), Show::ReadOnly);
    EXPECT_EQ(s.show(item(s, "ehoszaz")), Show::Hidden);
    EXPECT_TRUE(s.notice());
    EXPECT_EQ((*y18)->show(item(**y18, "ehoszaz")), Show::ReadOnly);
    EXPECT_FALSE((*y18)->notice());
    EXPECT_EQ(s.show(item(s, "csalkedv")), Show::ReadOnly);
    EXPECT_FALSE(s.set_cell("csalkedv", 0, "cskedv", N("5")).ok()) << "the family grid takes no entry";
    // Saving without a change changes nothing.
    EXPECT_FALSE(s.changed());
    EXPECT_TRUE(s.mentes());
    EXPECT_EQ(f.get("berbea19", 1, "nyj1").as_decimal(), D("1"));
}

// The shipped 2011 settings open in their form with the rates not known left empty; a rate typed
// there and saved is one the payroll no longer counts as missing.
TEST(Berbea, TheShipped2011SettingsOpenWithTheirBlanksToFill) {
    DataFolder f("berbea_2011");
    f.ship("berbea11");
    f.ship("csalk11");
    shell::ScriptedPrompter p;
    {
        auto s = open_settings("berbea11", f.dir, 2011, p);
        ASSERT_TRUE(s.ok()) << s.error().message;
        EXPECT_EQ((*s)->show(item(**s, "ehoszaz")), Show::Edit);
        EXPECT_EQ((*s)->field("nyj1")->get().as_decimal(), D("10"));
        EXPECT_EQ((*s)->field("tbebt")->get().as_decimal(), D("1.5"));
        ASSERT_TRUE((*s)->field("ehoszaz")->set(N("27")).ok());
        EXPECT_TRUE((*s)->mentes());
    }
    auto y = load_year_settings(f.dir, 2011);
    ASSERT_TRUE(y.ok()) << y.error().message;
    EXPECT_FALSE(y->blank("ehoszaz"));
    EXPECT_EQ(y->number("ehoszaz"), D("27"));
    EXPECT_TRUE(y->blank("kkbjarsz")) << "the field not typed stays missing";
    EXPECT_EQ(y->family.size(), 3u);
}

TEST(Berbea, SavingWritesWhatChangedAndCancellingNothing) {
    DataFolder f("berbea_save");
    year_tables_of(f, "berbea03", "szjas03", "csalk03", {"nyj1", "nyj2", "bj"});
    shell::ScriptedPrompter p;
    {
        auto s = open_settings("berbeall", f.dir, 2003, p);
        ASSERT_TRUE(s.ok());
        ASSERT_TRUE((*s)->field("nyj1")->set(N("8.5")).ok());
        ASSERT_TRUE((*s)->set_cell("szjasav", 1, "plussz", N("190000")).ok());
        ASSERT_TRUE((*s)->set_cell("csalkedv", 2, "cskedv", N("333")).ok());
        EXPECT_TRUE((*s)->changed());
        (*s)->megsem();
        EXPECT_FALSE((*s)->changed());
        EXPECT_EQ((*s)->field("nyj1")->get().as_decimal(), D("1")) << "the form shows the stored value again";
    }
    EXPECT_EQ(f.get("berbea03", 1, "nyj1").as_decimal(), D("1"));
    EXPECT_EQ(f.get("szjas03", 2, "plussz").as_decimal(), D("180000"));
    EXPECT_EQ(f.get("csalk03", 3, "cskedv").as_decimal(), D("300"));
    {
        auto s = open_settings("berbeall", f.dir, 2003, p);
        ASSERT_TRUE(s.ok());
        ASSERT_TRUE((*s)->set_cell("szjasav", 1, "plussz", N("190000")).ok());
        EXPECT_EQ((*s)->rows("szjasav"), 2) << "the grid adds no row";
        EXPECT_TRUE((*s)->mentes());
    }
    EXPECT_EQ(f.get("szjas03", 2, "plussz").as_decimal(), D("190000"));
    EXPECT_EQ(f.get("szjas03", 1, "plussz").as_decimal(), D("0"));
    EXPECT_EQ(f.get("szjas03", 2, "szazalek").as_decimal(), D("36"));
    EXPECT_EQ(f.get("berbea03", 1, "nyj1").as_decimal(), D("1"));
    // A value emptied is stored blank, a cell too; a blank one is given 0.
    {
        auto s = open_settings("berbeall", f.dir, 2003, p);
        ASSERT_TRUE(s.ok());
        EXPECT_TRUE((*s)->field("nyj2")->takes_blank());
        ASSERT_TRUE((*s)->field("nyj2")->set(Value()).ok());
        EXPECT_TRUE((*s)->field("nyj2")->blank());
        ASSERT_TRUE((*s)->set_cell("szjasav", 0, "plussz", Value()).ok());
        EXPECT_TRUE((*s)->cell_blank("szjasav", 0, "plussz"));
        EXPECT_TRUE((*s)->mentes());
    }
    {
        auto c = table::Cursor::open(f.path("berbea03"), table::OpenMode::ReadOnly);
        ASSERT_TRUE(c.ok() && c->go_top().ok());
        EXPECT_TRUE(c->record().blank(c->field_index("nyj2")));
        auto b = table::Cursor::open(f.path("szjas03"), table::OpenMode::ReadOnly);
        ASSERT_TRUE(b.ok() && b->go_top().ok());
        EXPECT_TRUE(b->record().blank(b->field_index("plussz")));
    }
    {
        auto s = open_settings("berbeall", f.dir, 2003, p);
        ASSERT_TRUE(s.ok());
        EXPECT_TRUE((*s)->field("nyj2")->blank());
        ASSERT_TRUE((*s)->field("nyj2")->set(N("0")).ok());
        ASSERT_TRUE((*s)->set_cell("szjasav", 0, "plussz", N("0")).ok());
        EXPECT_FALSE((*s)->field("nyj2")->blank());
        EXPECT_TRUE((*s)->mentes());
    }
    EXPECT_EQ(f.get("berbea03", 1, "nyj2").as_decimal(), D("0"));
    EXPECT_EQ(f.get("szjas03", 1, "plussz").as_decimal(), D("0"));
    // Leaving the form without either button keeps nothing.
    {
        auto s = open_settings("berbeall", f.dir, 2003, p);
        ASSERT_TRUE(s.ok());
        ASSERT_TRUE((*s)->field("bj")->set(N("3")).ok());
    }
    EXPECT_EQ(f.get("berbea03", 1, "bj").as_decimal(), D("1"));
    EXPECT_TRUE(p.shown.empty());
}

// Another copy of the program holds the record: this one is told who, and nothing is written.
TEST(Berbea, ASecondUserIsToldWhoHoldsTheRecordAndOverwritesNothing) {
    DataFolder f("berbea_two");
    f.ship("berbea14");
    f.ship("csalk12");
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    pid_t child = ::fork();
    if (child == 0) {
        shell::ScriptedPrompter cp;
        auto s = open_settings("berbea12", f.dir, 2014, cp);
        bool ok = s.ok() && (*s)->field("nyj1")->set(N("9.5")).ok();
        char b = ok ? 'y' : 'n';
        if (::write(ready[1], &b, 1) != 1) ::_exit(2);
        if (::read(done[0], &b, 1) != 1) ::_exit(2);
        (*s)->megsem();  // the first user thinks better of it
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(done[0]);
    char b = 0;
    ASSERT_EQ(::read(ready[0], &b, 1), 1);
    ASSERT_EQ(b, 'y');

    shell::ScriptedPrompter p;
    auto s = open_settings("berbea12", f.dir, 2014, p);
    ASSERT_TRUE(s.ok());
    auto st = (*s)->field("nyj1")->set(N("11"));
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().kind, ErrorKind::Locked);
    EXPECT_NE(st.error().message.find("2014. évi bérszámfejtési beállítások"), std::string::npos) << st.error().message;
    EXPECT_NE(st.error().message.find(shell::login_name()), std::string::npos) << st.error().message;
    EXPECT_EQ((*s)->field("nyj1")->get().as_decimal(), D("10")) << "the form keeps showing the stored value";
    auto emptied = (*s)->field("nyj1")->set(Value());
    ASSERT_FALSE(emptied.ok()) << "an emptied box is a change like any other";
    EXPECT_EQ(emptied.error().kind, ErrorKind::Locked);
    EXPECT_FALSE((*s)->field("nyj1")->blank());
    EXPECT_FALSE((*s)->changed());

    ASSERT_EQ(::write(done[1], "x", 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(f.get("berbea14", 1, "nyj1").as_decimal(), D("10")) << "the other user's edit was never written";
    // Once the other user let go, the change goes through.
    ASSERT_TRUE((*s)->field("nyj1")->set(N("11")).ok());
    EXPECT_TRUE((*s)->mentes());
    EXPECT_EQ(f.get("berbea14", 1, "nyj1").as_decimal(), D("11"));
}

// A write that fails (here: the file-size limit of a full disk) is shown and keeps the form open
// with its changes.
TEST(Berbea, AFailedWriteIsShownAndTheFormStaysOpen) {
    DataFolder f("berbea_full");
    year_tables_of(f, "berbea03", "szjas03", "csalk03", {"nyj1"});
    pid_t child = ::fork();
    if (child == 0) {
        shell::ScriptedPrompter p;
        auto s = open_settings("berbeall", f.dir, 2003, p);
        if (!s.ok() || !(*s)->field("nyj1")->set(N("7")).ok()) ::_exit(2);
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        bool saved = (*s)->mentes();
        bool told = p.shown.size() == 1 && p.shown[0].title == "HIBA!" &&
                    p.shown[0].text.find("2003. évi bérszámfejtési beállítások") != std::string::npos;
        ::_exit(!saved && told && (*s)->changed() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(f.get("berbea03", 1, "nyj1").as_decimal(), D("1"));
}

TEST(Berbea, EveryFormDescribesItsGridsAndSavesTheRecordFirst) {
    for (const auto& form : settings_forms()) {
        ASSERT_FALSE(form.save_order.empty()) << form.name;
        EXPECT_EQ(form.save_order.front(), "berbeall") << form.name;
        for (const auto& page : form.pages) {
            bool focus_found = false;
            for (const auto& i : page.items) {
                if (i.kind == SettingsItem::Grid) {
                    EXPECT_NE(form.grid(i.name), nullptr) << form.name << " " << i.name;
                }
                focus_found |= i.name == page.focus;
            }
            EXPECT_TRUE(focus_found) << form.name << " " << page.caption << " " << page.focus;
        }
        for (const auto& g : form.grids)
            EXPECT_NE(std::find(form.save_order.begin(), form.save_order.end(), g.alias), form.save_order.end())
                << form.name << " " << g.alias;
    }
    EXPECT_EQ(settings_forms().size(), 8u);
}

// The captions the payroll's messages name a settings field by: the year's form's own, without the
// colon, in the wording of that year; a box on the line of another takes that box's lead; a grid its
// heading; a field the year's form does not show none.
TEST(Berbea, TheCaptionOfASettingIsTheOneItsYearsFormShows) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"ehoszaz", "2010", "Eü. hozzájárulás (százalékos)"},
        {"nyj3", "2005", "Egészségbiztosítási járulék"},
        {"nyj3", "2008", "Egyéni egészségbizt. járulék (természetbeli)"},
        {"oeak1", "2004", "Osztalékelőleg adókulcsa"},
        {"oeak1", "2009", "Osztalékelőleg adókulcsa 1"},
        {"euszjhavi", "2009", "Egészségügyi szolg. jár. havi"},
        {"euszjnapi", "2011", "Egészségügyi szolg. jár. napi"},
        {"kkbjarsz", "2008", "Korkedvezmény-biztosítási járulék"},
        {"kkbjarsz", "2007", ""},  // hidden in 2007
        {"csalkedv", "2003", "Családi kedvezmény"},
        {"szjasav", "2001", "SZJA sávok"},
        {"nyjfhat", "2012", "Nyugdíjjárulék fizetés felső határa (napi)"},
        {"miniber", "2005", ""},  // not on the form
    };
    for (const auto& [field, kev, caption] : cases) EXPECT_EQ(setting_caption(field, years::evszam(kev)), caption) << field << " " << kev;
}
