// The legal-status masters on the generic register: codes, the flags of the year and the values
// beside them, the pairs and KATA boxes, what may not be deleted, and two users on one status.
#include "payroll/reference/berstat.h"

#include <sys/wait.h>

#include "fixture.h"
#include "shell/picture.h"
#include "payrollcore/loader/tables.h"
#include "shell/globals.h"
#include "shell/prompter.h"

using namespace vexo;
using namespace vexo::payroll;
using namespace vexo::payroll::test;
using shell::Torzs;

namespace {

struct Statuses {
    DataFolder f;
    shell::Globals g;
    shell::ScriptedPrompter p;
    YearSettings settings;
    shell::TorzsLeiras l;

    Statuses(const char* name, const char* form, int year) : f(name) {
        f.ship_indexed("berstat");
        f.ship("berbea14");
        settings = *load_settings_record(f.dir, "berbea14");
        l = berstat_leiras(form, year, settings);
    }
    std::unique_ptr<Torzs> open() {
        auto t = Torzs::open(l, shell::TorzsKornyezet{g, p, f.dir, nullptr, {}, {}, nullptr});
        EXPECT_TRUE(t.ok()) << (t.ok() ? "" : t.error().message);
        return t.ok() ? std::move(*t) : nullptr;
    }
    bool has_field(const char* name) const {
        for (const auto& m : l.mezok)
            if (m.mezo == name) return true;
        return false;
    }
};

Status tick(Torzs& t, const char* field, bool on) {
    auto s = t.forras(field);
    if (!s) return s.error();
    return (*s)->set(Value(on));
}

bool go_to_code(Torzs& t, const char* code) {
    if (!t.elso().ok()) return false;
    for (int i = 0; i < t.lista().sorok(); ++i) {
        if (!t.lep(i).ok()) return false;
        if (t.szoveg("skod") == code) return true;
    }
    return false;
}

}  // namespace

TEST(Berstat, TheYearDecidesTheFlagsShownAndTheirCaptions) {
    Statuses s("berstat_years", "berstat10", 2014);
    for (const char* f : {"nyugjar", "ebjar", "ebjarp", "mepjarulek", "tbjar", "ehosz", "szakkep", "euszolgj", "kkbjar",
                          "kata1", "kata2"})
        EXPECT_TRUE(s.has_field(f)) << f;
    for (const char* f : {"adojov", "kata3", "mvj", "baleseti", "eho", "madoijar", "ktgvallj", "levvallj"})
        EXPECT_FALSE(s.has_field(f)) << f;
    for (const auto& m : s.l.mezok)
        if (m.mezo == "tbjar") {
            EXPECT_EQ(m.felirat, "Szoc. hozzájárulási adó");
        }

    auto y2011 = berstat_leiras("berstat10", 2011, s.settings);
    auto y2017 = berstat_leiras("berstat10", 2017, s.settings);
    auto y2019 = berstat_leiras("berstat10", 2019, s.settings);
    auto has = [](const shell::TorzsLeiras& l, const char* f) {
        for (const auto& m : l.mezok)
            if (m.mezo == f) return true;
        return false;
    };
    EXPECT_TRUE(has(y2011, "adojov"));
    EXPECT_FALSE(has(y2011, "kata1"));
    EXPECT_TRUE(has(y2017, "kata3"));
    EXPECT_TRUE(has(y2019, "tbjar"));
    EXPECT_FALSE(has(y2019, "_tbszaz")) << "2019 shows the social contribution tax without its rate";
    EXPECT_TRUE(has(y2017, "_tbszaz"));
    auto before = berstat_leiras("berstat", 2008, s.settings);
    for (const char* f : {"adojov", "mvj", "baleseti", "eho", "madoijar", "ktgvallj", "levvallj", "euszolgj", "kkbjar"})
        EXPECT_TRUE(has(before, f)) << f;
    EXPECT_FALSE(has(before, "mepjarulek"));
    EXPECT_FALSE(has(before, "kata1"));
}

TEST(Berstat, ValuesBesideTheFlagsAndZeroForWhatTheRecordLacks) {
    Statuses s("berstat_values", "berstat10", 2014);
    auto t = s.open();
    ASSERT_TRUE(t);
    auto shown = [&](const shell::TorzsLeiras& l, const char* name) {
        for (const auto& m : l.mezok)
            if (m.mezo == name) return m.forras(*t)->get();
        return Value();
    };
    EXPECT_EQ(shown(s.l, "_nyj1").as_decimal(), D("10"));
    EXPECT_EQ(shown(s.l, "_katao1").as_decimal(), D("50000"));
    EXPECT_EQ(shown(s.l, "_euszjnapi").as_decimal(), D("227"));
    // A record without the field: 0.
    auto y2017 = berstat_leiras("berstat10", 2017, s.settings);
    EXPECT_EQ(shown(y2017, "_katao3").as_decimal(), D("0"));
    // The health-service contribution before 2010: a percentage before 2008, a daily amount after.
    YearSettings old;
    old.numbers["euszolgjar"] = D("11.6");
    old.numbers["euszjnapi"] = D("135");
    // The value a number, shown through its picture as the other rates are ("12 %").
    EXPECT_EQ(shown(berstat_leiras("berstat", 2006, old), "_euszolg").as_decimal(), D("11.6"));
    EXPECT_EQ(shown(berstat_leiras("berstat", 2008, old), "_euszolg").as_decimal(), D("135"));
    for (const auto& m : berstat_leiras("berstat", 2006, old).mezok)
        if (m.mezo == "_euszolg") EXPECT_EQ(shell::Picture(m.maszk).show(Value(D("11.6"))), "12 %");
    EXPECT_EQ(shown(berstat_leiras("berstat", 2006, old), "_kkbjarsz").as_decimal(), D("0"));
}

TEST(Berstat, CodesAreUniqueAndFixedAfterCreation) {
    Statuses s("berstat_codes", "berstat10", 2014);
    auto t = s.open();
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->uj_tetel().ok());
    for (const char* f : {"nyugjar", "ebjar", "tbjar", "kata1"}) EXPECT_FALSE(t->logikai(f)) << "a new status starts clear";
    ASSERT_TRUE((*t->forras("skod"))->set(Value("NA")).ok());
    auto refused = t->mentes();
    EXPECT_EQ(refused.kimenet, Torzs::Kimenet::Megallt);
    ASSERT_FALSE(s.p.shown.empty());
    EXPECT_EQ(s.p.shown.back().text, "Már létező azonosító, válasszon másikat!");
    EXPECT_TRUE(t->szerkeszt());
    ASSERT_TRUE((*t->forras("skod"))->set(Value("AB")).ok());
    EXPECT_EQ(t->mentes().kimenet, Torzs::Kimenet::Mentve);

    ASSERT_TRUE(go_to_code(*t, "AB"));
    ASSERT_TRUE(t->modositas());
    EXPECT_FALSE(t->engedelyezett("skod")) << "the code stays as it was";
    EXPECT_TRUE(t->engedelyezett("megnev"));
    t->megsem();
}

TEST(Berstat, PairsAndKataBoxesClearTheirPartnersAndHiddenFlagsStay) {
    Statuses s("berstat_pairs", "berstat10", 2017);
    auto t = s.open();
    ASSERT_TRUE(t);
    ASSERT_TRUE(go_to_code(*t, "NA"));
    ASSERT_TRUE(t->modositas());
    ASSERT_TRUE(tick(*t, "kata1", true).ok());
    ASSERT_TRUE(tick(*t, "kata3", true).ok());
    EXPECT_FALSE(t->logikai("kata1")) << "KATA emelt clears KATA teljes";
    ASSERT_TRUE(tick(*t, "kata1", true).ok());
    EXPECT_TRUE(t->logikai("kata1"));
    EXPECT_TRUE(t->logikai("kata3")) << "KATA teljes leaves KATA emelt";
    ASSERT_TRUE(tick(*t, "kata2", true).ok());
    EXPECT_FALSE(t->logikai("kata1"));
    EXPECT_TRUE(t->logikai("kata3")) << "part-time and raised may stand together";
    ASSERT_TRUE(tick(*t, "kata2", false).ok());
    EXPECT_FALSE(t->logikai("kata1")) << "clearing a box changes no other";
    ASSERT_TRUE(tick(*t, "nyugjar", false).ok());
    EXPECT_EQ(t->mentes().kimenet, Torzs::Kimenet::Mentve);
    // The flags this year's form does not show keep their stored values.
    auto all = load_statuses(s.f.dir);
    ASSERT_TRUE(all.ok());
    auto na = find_status(*all, "NA");
    EXPECT_FALSE(na.flag("nyugjar"));
    EXPECT_TRUE(na.flag("kata3"));
    EXPECT_TRUE(na.flag("mvj"));
    EXPECT_TRUE(na.flag("madoijar"));
    EXPECT_TRUE(na.flag("eho"));
    EXPECT_TRUE(na.flag("adojov"));

    // Before 2010: the exclusive pairs.
    Statuses old("berstat_pairs_old", "berstat", 2008);
    auto o = old.open();
    ASSERT_TRUE(o);
    ASSERT_TRUE(go_to_code(*o, "NA"));
    ASSERT_TRUE(o->modositas());
    ASSERT_TRUE(tick(*o, "ehosz", true).ok());
    EXPECT_FALSE(o->logikai("eho"));
    ASSERT_TRUE(tick(*o, "eho", true).ok());
    EXPECT_FALSE(o->logikai("ehosz"));
    ASSERT_TRUE(tick(*o, "eho", false).ok());
    EXPECT_FALSE(o->logikai("ehosz"));
    ASSERT_TRUE(tick(*o, "baleseti", true).ok());
    EXPECT_FALSE(o->logikai("tbjar"));
    ASSERT_TRUE(tick(*o, "levvallj", true).ok());
    ASSERT_TRUE(tick(*o, "ktgvallj", true).ok());
    EXPECT_FALSE(o->logikai("levvallj"));
    o->megsem();
}

TEST(Berstat, NormalAndStatusesInUseAreNotDeleted) {
    Statuses s("berstat_delete", "berstat10", 2014);
    // Books of some client where an employee carries "SN".
    fs::create_directories(s.f.dir / "ABCD2013");
    ASSERT_TRUE(table::create_table((s.f.dir / "ABCD2013" / "alkalm.dbf").string(),
                                    {{"sorsz", 'N', 6}, {"alkstat", 'C', 2}}).ok());
    {
        auto c = table::Cursor::open((s.f.dir / "ABCD2013" / "alkalm.dbf").string());
        ASSERT_TRUE(c.ok() && c->append({{"sorsz", N("1")}, {"alkstat", Value("SN")}}).ok());
    }
    EXPECT_EQ(status_in_use(s.f.dir, "SN"), "ABCD2013");
    EXPECT_FALSE(status_in_use(s.f.dir, "XY").has_value());

    s.g.bx[0] = false;  // no "Biztos benne?"
    auto t = s.open();
    ASSERT_TRUE(t);
    ASSERT_TRUE(go_to_code(*t, "NA"));
    EXPECT_FALSE(t->torles());
    EXPECT_EQ(s.p.shown.back().text, "A normál alkalmazott nem törölhető!");
    EXPECT_EQ(s.p.shown.back().title, "Törlés");
    ASSERT_TRUE(go_to_code(*t, "SN"));
    EXPECT_FALSE(t->torles());
    EXPECT_NE(s.p.shown.back().text.find("ABCD2013"), std::string::npos) << s.p.shown.back().text;
    // Once nobody carries it, it goes.
    {
        auto c = table::Cursor::open((s.f.dir / "ABCD2013" / "alkalm.dbf").string());
        ASSERT_TRUE(c.ok() && c->go_top().ok() && c->set("alkstat", Value("NA")).ok());
    }
    ASSERT_TRUE(go_to_code(*t, "SN"));
    EXPECT_TRUE(t->torles());
    EXPECT_FALSE(go_to_code(*t, "SN"));
    // With the warning on, No keeps the status.
    s.g.bx[0] = true;
    s.p.answers.push_back(false);
    ASSERT_TRUE(t->uj_tetel().ok());
    ASSERT_TRUE((*t->forras("skod"))->set(Value("QQ")).ok());
    ASSERT_EQ(t->mentes().kimenet, Torzs::Kimenet::Mentve);
    ASSERT_TRUE(go_to_code(*t, "QQ"));
    EXPECT_FALSE(t->torles());
    EXPECT_TRUE(go_to_code(*t, "QQ"));
}

TEST(Berstat, ASecondUserIsToldWhoModifiesTheStatus) {
    Statuses s("berstat_two", "berstat10", 2014);
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    pid_t child = ::fork();
    if (child == 0) {
        auto t = s.open();
        bool ok = t && go_to_code(*t, "NA") && t->modositas() && tick(*t, "kkbjar", true).ok();
        char b = ok ? 'y' : 'n';
        if (::write(ready[1], &b, 1) != 1) ::_exit(2);
        if (::read(done[0], &b, 1) != 1) ::_exit(2);
        t->megsem();
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(done[0]);
    char b = 0;
    ASSERT_EQ(::read(ready[0], &b, 1), 1);
    ASSERT_EQ(b, 'y');
    auto t = s.open();
    ASSERT_TRUE(t);
    ASSERT_TRUE(go_to_code(*t, "NA"));
    EXPECT_FALSE(t->modositas());
    ASSERT_FALSE(s.p.shown.empty());
    const std::string& text = s.p.shown.back().text;
    EXPECT_NE(text.find("(NA)"), std::string::npos) << text;
    EXPECT_NE(text.find(shell::login_name()), std::string::npos) << text;
    EXPECT_FALSE(t->torles()) << "nor can it be deleted meanwhile";
    ASSERT_EQ(::write(done[1], "x", 1), 1);
    ::waitpid(child, nullptr, 0);
    auto all = load_statuses(s.f.dir);
    EXPECT_FALSE(find_status(*all, "NA").flag("kkbjar")) << "the other user's edit was dropped, nothing written";
    EXPECT_TRUE(t->modositas());
    t->megsem();
}

// On screen: a new status typed in lower case is stored in capitals, a ticked pair box clears
// its partner on the form at once, and Esc leaves the form.
#include <QCheckBox>
#include <QPushButton>

#include "shell/sajtextbox.h"
#include "shell/tests/widgettest.h"
#include "shell/torzs_view.h"

TEST(berstat10, ANewStatusInCapitalsAndKataBoxesOnScreen) {
    shell::testing::app();
    shell::testing::CaughtWarnings warnings;
    Statuses s("berstat_view", "berstat10", 2014);
    auto t = s.open();
    ASSERT_TRUE(t);
    shell::torzskez form(*t, shell::TorzsNezet{});
    shell::testing::show_active(form);
    EXPECT_EQ(form.windowTitle(), "Alkalmazotti státusz beállításai");
    EXPECT_TRUE(form.modositas_gomb()->isDefault());
    form.uj_gomb()->click();
    auto* code = dynamic_cast<shell::sajtextbox*>(form.vezerlo("skod"));
    ASSERT_TRUE(code && code->hasFocus());
    QTest::keyClicks(code, "ab");
    QTest::keyClick(code, Qt::Key_Tab);
    auto* kata1 = dynamic_cast<QCheckBox*>(form.vezerlo("kata1"));
    auto* kata2 = dynamic_cast<QCheckBox*>(form.vezerlo("kata2"));
    ASSERT_TRUE(kata1 && kata2);
    kata1->click();
    kata2->click();
    EXPECT_FALSE(kata1->isChecked());
    EXPECT_TRUE(kata2->isChecked());
    form.mentes_gomb()->click();
    EXPECT_FALSE(t->szerkeszt());
    EXPECT_EQ(t->szoveg("skod"), "AB");
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    auto all = load_statuses(s.f.dir);
    ASSERT_TRUE(all.ok());
    EXPECT_TRUE(find_status(*all, "AB").flag("kata2"));
    EXPECT_FALSE(find_status(*all, "AB").flag("kata1"));
}

// The settings record each statuses form reads in a year: "berstat" the year's own to 2009 and
// berbea09 after, "berstat10" the year's own held to 2010-2019, "berstat20" the year's own;
// the years before 2001 the 2001 record; berbea09 for a year that is no year.
TEST(Berstat, EachFormReadsTheSettingsOfItsYears) {
    struct Case {
        const char* form;
        const char* kev;
        const char* tabla;
    } cases[] = {
        {"berstat", "1985", "berbea01"},   {"berstat", "1990", "berbea01"},   {"berstat", "2001", "berbea01"},
        {"berstat", "2005", "berbea05"},   {"berstat", "2008", "berbea08"},   {"berstat", "2009", "berbea09"},
        {"berstat", "2010", "berbea09"},   {"berstat", "2014", "berbea09"},   {"berstat", "2023", "berbea09"},
        {"berstat10", "1995", "berbea10"}, {"berstat10", "2009", "berbea10"}, {"berstat10", "2010", "berbea10"},
        {"berstat10", "2014", "berbea14"}, {"berstat10", "2019", "berbea19"}, {"berstat10", "2020", "berbea19"},
        {"berstat10", "2030", "berbea19"}, {"berstat20", "1995", "berbea01"}, {"berstat20", "2014", "berbea14"},
        {"berstat20", "2020", "berbea20"}, {"berstat20", "2022", "berbea22"}, {"berstat20", "2023", "berbea23"},
        {"berstat", "", "berbea09"},       {"berstat10", "20a1", "berbea09"}, {"berstat20", "", "berbea09"},
    };
    for (const Case& c : cases) EXPECT_EQ(status_settings_table(c.form, years::evszam(c.kev)), c.tabla) << c.form << " " << c.kev;
}
