#include "platform/table/unit.h"
#include "shell/mainmenu.h"
#include "shell/menuactions.h"
#include "shell/rendezjel.h"
#include "tablefixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace vexo;
using namespace vexo::shell;

// Many rows sit on both sides of a year where the form changes, so a boundary moved by one year
// fails. For AfaBevallas, 2000 and 2008 both give afabeva2, while 1999 gives afabeval and 2009
// gives afabeva9. The newest form carries on into later years: 2023 still gives afabeva22.
// Partnerossz is not a range in this sense, as 2022 has a form of its own and the years on either
// side share another.
TEST(YearDispatch, EveryBarByYear) {
    // The year is text because it goes through evszam and legkozelebbi before year_form gets it,
    // so those two steps are tested along with the choice. The result is not a word for every bar:
    // CegautoExport and NypEgyeni give strings of digits, such as 0901 and 20050300, whose leading
    // zero would be lost in a number.
    struct Case { YearBar bar; const char* kev; const char* form; } cases[] = {
        {YearBar::Partnerossz, "2022", "partnerossz22"}, {YearBar::Partnerossz, "2021", "partnerossz"},
        {YearBar::Partnerossz, "2023", "partnerossz"},
        {YearBar::AfaBevallas, "2023", "afabeva22"}, {YearBar::AfaBevallas, "2022", "afabeva22"},
        {YearBar::AfaBevallas, "2021", "afabeva21"}, {YearBar::AfaBevallas, "2015", "afabeva15"},
        {YearBar::AfaBevallas, "2014", "afabeva14"}, {YearBar::AfaBevallas, "2012", "afabeva12"},
        {YearBar::AfaBevallas, "2011", "afabeva11"}, {YearBar::AfaBevallas, "2010", "afabeva10"},
        {YearBar::AfaBevallas, "2009", "afabeva9"}, {YearBar::AfaBevallas, "2008", "afabeva2"},
        {YearBar::AfaBevallas, "2000", "afabeva2"}, {YearBar::AfaBevallas, "1999", "afabeval"},
        {YearBar::Osszesito, "2023", "afaonyil12"}, {YearBar::Osszesito, "2012", "afaonyil12"},
        {YearBar::Osszesito, "2011", "afaonyil10"}, {YearBar::Osszesito, "2010", "afaonyil10"},
        {YearBar::Osszesito, "2009", "afaonyil09"}, {YearBar::Osszesito, "2008", "afaonyil08"},
        {YearBar::Osszesito, "2007", "afaonyil"},
        {YearBar::Beradatok, "2021", "berbev21"}, {YearBar::Beradatok, "2020", "berbev09"},
        {YearBar::Beradatok, "2009", "berbev09"}, {YearBar::Beradatok, "2008", "berbev01"},
        {YearBar::Cegtelefon, "2021", "telberbev21"}, {YearBar::Cegtelefon, "2011", "telberbev11"},
        {YearBar::Cegtelefon, "2020", "telberbev11"}, {YearBar::Cegtelefon, "2010", "telberbev10"},
        {YearBar::Cegtelefon, "2009", "telberbev"},
        {YearBar::Reprezentacio, "2021", "repiberbev21"}, {YearBar::Reprezentacio, "2012", "repiberbev12"},
        {YearBar::Alkalmazott, "2022", "alkalmbe22"}, {YearBar::Alkalmazott, "2021", "alkalmbe21"},
        {YearBar::Alkalmazott, "2015", "alkalmbe15"}, {YearBar::Alkalmazott, "2014", "alkalmbe14"},
        {YearBar::Alkalmazott, "2013", "alkalmbe13"}, {YearBar::Alkalmazott, "2012", "alkalmbe12"},
        {YearBar::Alkalmazott, "2010", "alkalmbe10"}, {YearBar::Alkalmazott, "2009", "alkalmbe09"},
        {YearBar::Alkalmazott, "2008", "alkalmbe07"}, {YearBar::Alkalmazott, "2007", "alkalmbe07"},
        {YearBar::Alkalmazott, "2006", "alkalmbe"},
        {YearBar::Statuszok, "2020", "berstat20"}, {YearBar::Statuszok, "2019", "berstat10"},
        {YearBar::Statuszok, "2010", "berstat10"}, {YearBar::Statuszok, "2009", "berstat"},
        {YearBar::Jogcimek, "2012", "berjogc"}, {YearBar::Jogcimek, "2013", "berjogc2"},
        {YearBar::Jogcimek, "2016", "berjogc2"}, {YearBar::Jogcimek, "2017", "berjogc3"},
        {YearBar::Jogcimek, "2018", "berjogc3"}, {YearBar::Jogcimek, "2019", "berjogc4"},
        {YearBar::Berbeallitas, "2020", "berbea20"}, {YearBar::Berbeallitas, "2012", "berbea12"},
        {YearBar::Berbeallitas, "2011", "berbea11"}, {YearBar::Berbeallitas, "2009", "berbea09"},
        {YearBar::Berbeallitas, "2008", "berbea07"}, {YearBar::Berbeallitas, "2007", "berbea07"},
        {YearBar::Berbeallitas, "2006", "berbea06"}, {YearBar::Berbeallitas, "2005", "berbea04"},
        {YearBar::Berbeallitas, "2004", "berbea04"}, {YearBar::Berbeallitas, "2003", "berbeall"},
        {YearBar::EgyszAdatok, "2021", "alkmv21"}, {YearBar::EgyszAdatok, "2020", "alkmv09"},
        {YearBar::EgyszEves, "2019", "alkmveveso19"}, {YearBar::EgyszEves, "2018", "alkmveveso"},
        {YearBar::CegautoSzamf, "2010", "caberbev10"}, {YearBar::CegautoSzamf, "2009", "caberbev"},
        {YearBar::CegautoLista, "2010", "caberlist10"}, {YearBar::CegautoLista, "2009", "caberlist"},
        {YearBar::CegautoExport, "2009", "0901"}, {YearBar::CegautoExport, "2010", "1001"},
        {YearBar::CegautoExport, "2011", "1101"}, {YearBar::CegautoExport, "2012", "1201"},
        {YearBar::CegautoExport, "2022", "1201"},
        {YearBar::NypAlkalmazott, "2005", "mnypbev"}, {YearBar::NypAlkalmazott, "2006", "mnypbev06"},
        {YearBar::NypEgyeni, "2005", "20050300"}, {YearBar::NypEgyeni, "2006", "20060300"},
        {YearBar::Nyenyi, "2004", "nyenyi04"}, {YearBar::Nyenyi, "2008", "nyenyi04"}, {YearBar::Nyenyi, "2009", "nyenyi09"},
        {YearBar::BerosszIdoszak, "2013", "berfelli_2"}, {YearBar::BerosszIdoszak, "2012", "berfelli"},
        {YearBar::BerosszHavi, "2013", "berfel12_2"}, {YearBar::BerosszHavi, "2012", "berfel12"},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports every
    // wrong row. The bar is printed as its enum number, next to the year.
    for (auto& c : cases) EXPECT_EQ(year_form(c.bar, years::legkozelebbi(years::evszam(c.kev))), c.form) << int(c.bar) << " " << c.kev;
    // Here the year comes from years::ev, whose result must hold a value before it is
    // dereferenced. The flag changes the name as well as the year does: 2014 with false gives
    // beraszol1408, 2009 with true gives the name ending in ost.
    EXPECT_EQ(monthly_declaration_form(*years::ev(2014), false), "beraszol1408");
    EXPECT_EQ(monthly_declaration_form(*years::ev(2009), true), "beraszol0908ost");
}

TEST(MainMenu, PadsAndDisablingByYear) {
    const auto& pads = main_menu();
    // This has to stop the test on a mismatch, since the lines below index the pads up to 5.
    ASSERT_EQ(pads.size(), 6u);
    const char* names[] = {"Alapadatok", "Könyvelés", "Alkalmazottak", "Eszközök", "Ablak", "Segítség"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pads[i].prompt, names[i]);
    // Three of the pads begin with A, so their marks must fall on different letters: this one
    // takes the l and Ablak the b. The & stands before the marked letter, as Qt reads it.
    EXPECT_EQ(pads[2].mnemonic_prompt(), "A&lkalmazottak");
    EXPECT_EQ(pads[4].mnemonic_prompt(), "A&blak");

    // Builds a fresh Globals for each call, so no check depends on the one before. The year and
    // ktar are set to agree, for example 2014 with AB2014. A path that finds no bar records a
    // failure and then returns false, so even an EXPECT_FALSE around the call cannot hide a
    // misspelt prompt.
    auto disabled = [](std::vector<std::string> path, const char* kev) {
        Globals g;
        g.aktazon = "AB";
        g.set_year(years::evszam(kev));
        g.ktar = std::string("AB") + kev;
        const MenuItem* m = find_menu_item(path);
        EXPECT_NE(m, nullptr) << path.back();
        return m && menu_item_disabled(*m, g);
    };
    EXPECT_TRUE(disabled({"Alkalmazottak"}, "2023"));
    EXPECT_FALSE(disabled({"Alkalmazottak"}, "2022"));
    // This bar is open for a span of years and needs both ends checked: 2014 is too early, 2015 is
    // open and 2023 is closed again.
    EXPECT_TRUE(disabled({"Könyvelés", "ÁFA nyilvántartások", "PTGSZLAH"}, "2023"));
    EXPECT_TRUE(disabled({"Könyvelés", "ÁFA nyilvántartások", "PTGSZLAH"}, "2014"));
    EXPECT_FALSE(disabled({"Könyvelés", "ÁFA nyilvántartások", "PTGSZLAH"}, "2015"));
    EXPECT_TRUE(disabled({"Alkalmazottak", "Bér adatszolgáltatás (xx08)", "xx08"}, "2008"));
    EXPECT_FALSE(disabled({"Alkalmazottak", "Bér adatszolgáltatás (xx08)", "xx08"}, "2009"));
    EXPECT_TRUE(disabled({"Alkalmazottak", "Bér adatszolgáltatás (xx08)", "xx08 Őstermelőknek"}, "2023"));
    // The opposite case to a bar that opens from some year on: this one is open in 2006 and closed
    // from the next year checked, 2007.
    EXPECT_FALSE(disabled({"Alkalmazottak", "Magánnyugdíjpénztári bevallás"}, "2006"));
    EXPECT_TRUE(disabled({"Alkalmazottak", "Magánnyugdíjpénztári bevallás"}, "2007"));
    EXPECT_FALSE(disabled({"Alkalmazottak", "Szociális hozzájárulási adó és szakképzési kedvezmények"}, "2021"));
    EXPECT_TRUE(disabled({"Alkalmazottak", "Szociális hozzájárulási adó és szakképzési kedvezmények"}, "2022"));
    EXPECT_TRUE(disabled({"Alkalmazottak", "Cégautók", "Cégautó adatok exportálása xx01 nyomtatványba"}, "2008"));
    EXPECT_TRUE(disabled({"Alkalmazottak", "Cégautók", "Cégautó beállítások"}, "2010"));

    // The relief bar follows the client's reliefs and the year.
    const MenuItem* korona = find_menu_item({"Alkalmazottak", "Koronavírus kedvezmények csoportos beállítása"});
    // The bar is dereferenced below, so a failed lookup has to end the test here. The checks that
    // follow call is_disabled on the item itself instead of going through menu_item_disabled.
    ASSERT_NE(korona, nullptr);
    Globals g;
    g.aktazon = "AB";
    g.set_year(2021);
    g.ktar = "AB2021";
    g.koronakedv = true;
    EXPECT_FALSE(korona->is_disabled(g));
    g.koronakedv = false;
    EXPECT_TRUE(korona->is_disabled(g));
    // koronakedv is still false at this point. The bar must stay closed in 2022 although
    // koronakedv2 is set, so the second flag alone does not open it in that year.
    g.koronakedv2 = true;
    g.set_year(2022);
    EXPECT_TRUE(korona->is_disabled(g));

}

// The expected mnemonic is the whole prompt with its & in place, so a changed caption fails here
// as well as a moved mark. The mark may stand inside a word or on a later word, as in "Adatok
// &rendezése".
TEST(MainMenu, KeysAndHotKeysAsTheMenuGivesThem) {
    struct Case {
        std::vector<std::string> path;
        const char* key;       // "" for none
        const char* mnemonic;  // the prompt with the hot-key mark
    } cases[] = {
        {{"Alapadatok", "Kilépés a programból"}, "Alt+F4", "K&ilépés a programból"},
        {{"Alapadatok", "Könyvelési év váltása"}, "", "&Könyvelési év váltása"},
        {{"Alapadatok", "Pénztár törzs kezelése"}, "", "P&énztár törzs kezelése"},
        {{"Könyvelés", "Könyvelés"}, "Ctrl+K", "&Könyvelés"},
        {{"Könyvelés", "Kiegyenlítetlen számlák (vevő-szállító)", "Számlák felvitele"}, "Ctrl+S", "&Számlák felvitele"},
        {{"Könyvelés", "Pénztárkönyv"}, "Ctrl+P", "&Pénztárkönyv"},
        {{"Könyvelés", "Eredmény kimutatás"}, "Ctrl+E", "&Eredmény kimutatás"},
        {{"Könyvelés", "Paraméterezhető listák"}, "Ctrl+L", "Pa&raméterezhető listák"},
        {{"Könyvelés", "ÁFA nyilvántartások"}, "Ctrl+A", "&ÁFA nyilvántartások"},
        {{"Könyvelés", "Adatok rendezése"}, "Ctrl+R", "Adatok &rendezése"},
        // Two bars of one pad on one letter keep it; the letter moves between them.
        {{"Könyvelés", "Kiegyenlítetlen számlák (vevő-szállító)"}, "", "K&iegyenlítetlen számlák (vevő-szállító)"},
        {{"Könyvelés", "Kigyűjtések"}, "", "K&igyűjtések"},
        {{"Könyvelés", "Rovatszám csere"}, "", "&Rovatszám csere"},
        {{"Alkalmazottak", "Béradatok"}, "Ctrl+B", "&Béradatok"},
        {{"Eszközök", "Tárgyi eszközök kezelése"}, "Ctrl+T", "&Tárgyi eszközök kezelése"},
        {{"Ablak", "Visszavonás"}, "Ctrl+Z", "&Visszavonás"},
        {{"Ablak", "Ismétlés"}, "Ctrl+R", "&Ismétlés"},
        {{"Ablak", "Másol"}, "Ctrl+C", "&Másol"},
        {{"Ablak", "Kivág"}, "Ctrl+X", "&Kivág"},
        {{"Ablak", "Beilleszt"}, "Ctrl+V", "&Beilleszt"},
        {{"Segítség", "Segítség"}, "F1", "&Segítség"},
    };
    // A missing bar ends the test at once because m is read right after; a wrong key or mark is
    // reported and the loop goes on.
    for (auto& c : cases) {
        const MenuItem* m = find_menu_item(c.path);
        ASSERT_NE(m, nullptr) << c.path.back();
        EXPECT_EQ(m->key, c.key) << c.path.back();
        EXPECT_EQ(m->mnemonic_prompt(), c.mnemonic) << c.path.back();
    }
    // Ctrl+R runs the re-sort; "Ismétlés" only shows it.
    EXPECT_FALSE(find_menu_item({"Könyvelés", "Adatok rendezése"})->key_elsewhere);
    // Both bars hold Ctrl+R in key, and this flag tells them apart. Qt treats a shortcut shared by
    // two enabled actions as ambiguous and triggers neither, so a window that bound both would
    // leave the key dead.
    EXPECT_TRUE(find_menu_item({"Ablak", "Ismétlés"})->key_elsewhere);
}

TEST(MainMenu, WithoutAClientOnlyTheMasterDataAndTheProgramBarsAreOpen) {
    Globals g;  // no client in force
    // Pads and single bars are mixed on purpose: a bar inside a closed pad must be reported closed
    // when asked about directly, not just the pad above it.
    for (auto p : std::vector<std::vector<std::string>>{{"Könyvelés"}, {"Alkalmazottak"}, {"Eszközök"},
                                                         {"Alapadatok", "Könyvelési év váltása"},
                                                         {"Alapadatok", "Partner törzs kezelése"},
                                                         {"Alapadatok", "Pénztár törzs kezelése"},
                                                         {"Alapadatok", "Törzsek, nyitó tételek átvétele"},
                                                         {"Alkalmazottak", "Bér adatszolgáltatás (xx08)", "NY"},
                                                         {"Könyvelés", "Könyvelés"}})
        EXPECT_TRUE(menu_item_disabled(*find_menu_item(p), g)) << p.back();
    // These must stay open with an empty Globals, otherwise a user without a client could not
    // reach the bar that chooses one.
    for (auto p : std::vector<std::vector<std::string>>{{"Alapadatok", "Ügyfél választása"},
                                                         {"Alapadatok", "Ügyfél törzs kezelése"},
                                                         {"Alapadatok", "Beállítások..."},
                                                         {"Alapadatok", "Állományok rendezése"},
                                                         {"Alapadatok", "Kilépés a programból"},
                                                         {"Segítség", "Névjegy"}})
        EXPECT_FALSE(menu_item_disabled(*find_menu_item(p), g)) << p.back();
    // A client without a year may change its year, but has no books yet.
    g.aktazon = "AB";
    EXPECT_FALSE(menu_item_disabled(*find_menu_item({"Alapadatok", "Könyvelési év váltása"}), g));
    EXPECT_TRUE(menu_item_disabled(*find_menu_item({"Könyvelés"}), g));
    // The year and ktar are set together before the next check, so the test shows that both are
    // enough to open the books, not which of them was lacking.
    g.set_year(2014);
    g.ktar = "AB2014";
    EXPECT_FALSE(menu_item_disabled(*find_menu_item({"Könyvelés", "Könyvelés"}), g));
}

namespace {

// A client's books of 2014 in force, as the bars of the books need.
Globals with_books() {
    Globals g;
    g.aktazon = "AB";
    g.set_year(2014);
    g.ktar = "AB2014";
    return g;
}

// Stands in for the real forms: opened lists the names in the order the bars opened them, and a
// name that was not added counts as a missing form.
struct Recorder {
    FormRegistry forms;
    std::vector<std::string> opened;
    void add(const std::string& name, std::function<void()> effect = {}) {
        // The lambda keeps a pointer to this Recorder, so the object must stay where it is,
        // neither moved nor destroyed, while its forms can still be run. The name is noted before
        // the effect runs, so it is listed even when the effect reports a failure.
        forms.add(name, [this, name, effect](const std::vector<Value>&) {
            opened.push_back(name);
            if (effect) effect();
            return Value();
        });
    }
};

}  // namespace

TEST(MenuActions, ListingRunsTheResortOnlyWhenTheBooksChanged) {
    Recorder r;
    Globals g = with_books();
    ScriptedPrompter p;
    MenuEnv env{g, r.forms, p, *Date::from_ymd(2014, 3, 20), {}};
    r.add("vexokeper");
    r.add("rendez");
    const MenuItem* listing = find_menu_item({"Könyvelés", "Pénztárkönyv"});
    g.modositott = true;  // left over from before: the bar clears it first
    run_menu_item(*listing, env);
    EXPECT_EQ(r.opened, std::vector<std::string>{"vexokeper"});

    r.opened.clear();
    // Registering the name again replaces the first form, otherwise vexokeper would be listed
    // twice below. The flag is set while the form is running, after the bar has cleared it, and
    // that is what makes rendez follow.
    r.forms.add("vexokeper", [&](const std::vector<Value>&) { r.opened.push_back("vexokeper"); g.modositott = true; return Value(); });
    run_menu_item(*listing, env);
    EXPECT_EQ(r.opened, (std::vector<std::string>{"vexokeper", "rendez"}));

    r.opened.clear();
    r.add("nyugtale");
    // The nyugtale form added here leaves modositott alone, yet rendez is expected after it.
    run_menu_item(*find_menu_item({"Könyvelés", "Egyedi modulok", "Nyugtatömb könyvelése"}), env);
    EXPECT_EQ(r.opened, (std::vector<std::string>{"nyugtale", "rendez"}));
    // Every form the three runs needed was registered, so no message may have been shown.
    EXPECT_TRUE(p.shown.empty());
}

TEST(MenuActions, ListsRunTheResortWhileTheBooksAreMarkedOnDisk) {
    vexo::shell::testing::TempFolder dir(true);
    Recorder r;
    Globals g = with_books();
    // ktar is a relative name, AB2014, so the folder is made under the current directory. The mark
    // functions below are given the same name and depend on the same current directory.
    std::filesystem::create_directory(g.ktar);
    ScriptedPrompter p;
    MenuEnv env{g, r.forms, p, *Date::from_ymd(2014, 3, 20), {}};
    r.add("vexokeper");
    r.add("szlalike");
    r.add("rendez", [&] { ASSERT_TRUE(rendezes_jel_torol(g.ktar).ok()); });
    EXPECT_FALSE(rendezes_kell(g.ktar));
    ASSERT_TRUE(rendezes_jelol(g.ktar).ok());
    EXPECT_TRUE(rendezes_kell(g.ktar));
    // vexokeper does not set modositott in this test, so the mark on disk is what brings rendez
    // in.
    run_menu_item(*find_menu_item({"Könyvelés", "Pénztárkönyv"}), env);
    EXPECT_EQ(r.opened, (std::vector<std::string>{"vexokeper", "rendez"}));
    EXPECT_FALSE(rendezes_kell(g.ktar));

    r.opened.clear();
    // The first run removed the mark, so it has to be set again before another bar can be seen to
    // react to it.
    ASSERT_TRUE(rendezes_jelol(g.ktar).ok());
    run_menu_item(*find_menu_item({"Könyvelés", "Kiegyenlítetlen számlák (vevő-szállító)",
                                   "Kiegyenlítetlen számlák kezelése"}), env);
    EXPECT_EQ(r.opened, (std::vector<std::string>{"szlalike", "rendez"}));
    r.opened.clear();
    // No mark is left after the previous run, so the same bar that opened two forms at first now
    // opens one.
    run_menu_item(*find_menu_item({"Könyvelés", "Pénztárkönyv"}), env);
    EXPECT_EQ(r.opened, std::vector<std::string>{"vexokeper"});
}

// A form's opening that finds another user's broken-off save it cannot put back (here a
// damaged journal in the books' folder) leaves a notice: the bar tells it when the form closes,
// once, and a later bar has nothing more to tell.
TEST(MenuActions, ASaveFoundBrokenOffWhileAFormOpenedIsToldWhenTheBarEnds) {
    vexo::shell::testing::TempFolder dir;
    std::filesystem::create_directory(dir / table::kUnitFolder);
    // The content is not a journal, so recovery finds a file it cannot use.
    std::ofstream(dir / table::kUnitFolder / "rossz.jrn") << "nem napló";
    (void)table::take_unit_notices();
    Recorder r;
    Globals g = with_books();
    ScriptedPrompter p;
    MenuEnv env{g, r.forms, p, *Date::from_ymd(2014, 3, 20), {}};
    // Recovery runs from inside the form, so the notice arises after the bar has started and must
    // be picked up when the form returns.
    r.add("vexokeper", [&] { (void)table::recover_units(dir.dir.string()); });
    const MenuItem* listing = find_menu_item({"Könyvelés", "Pénztárkönyv"});
    run_menu_item(*listing, env);
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_NE(p.shown[0].text.find("sérült"), std::string::npos) << p.shown[0].text;
    // The form calls recover_units on the same folder again, so this checks that a repeated
    // recovery adds no second message, not merely that an idle bar stays quiet.
    run_menu_item(*listing, env);
    EXPECT_EQ(p.shown.size(), 1u);
}

TEST(MenuActions, MissingFormShowsTheNotice) {
    Recorder r;
    Globals g = with_books();
    g.set_year(2014);
    ScriptedPrompter p;
    MenuEnv env{g, r.forms, p, *Date::from_ymd(2014, 3, 20), {}};
    // For 2014 this bar needs afabeva14, which is not registered yet, so the user gets the notice
    // instead of a form.
    run_menu_item(*find_menu_item({"Könyvelés", "ÁFA nyilvántartások", "ÁFA bevallás"}), env);
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].text, kNotAvailable);
    r.add("afabeva14");
    run_menu_item(*find_menu_item({"Könyvelés", "ÁFA nyilvántartások", "ÁFA bevallás"}), env);
    EXPECT_EQ(r.opened, std::vector<std::string>{"afabeva14"});
    // A disabled bar does nothing at all.
    g.set_year(2023);
    run_menu_item(*find_menu_item({"Alkalmazottak"}), env);
    // The count is still the one from the first run, which covers both later ones: the bar whose
    // form was found showed nothing, and neither did the disabled pad.
    EXPECT_EQ(p.shown.size(), 1u);
}

TEST(MenuActions, PayrollListsOf2009GoThroughTheMonthDialog) {
    Recorder r;
    Globals g = with_books();
    ScriptedPrompter p;
    // The day matters here: 15 days before 10 March 2009 is 23 February, which gives month 2
    // below. The working year in g is set separately and is what chooses the path.
    MenuEnv env{g, r.forms, p, *Date::from_ymd(2009, 3, 10), {}};
    int chosen_status = 3;
    // chosen_status is captured by reference, so changing the variable later changes what the
    // dialog answers without registering it again.
    r.add("honapbekerbertik", [&] { g.befizstatusz = chosen_status; });
    r.add("berlistseged");
    r.add("berlist9");
    r.add("berlist2");
    const MenuItem* bar = find_menu_item({"Alkalmazottak", "Bérlisták"});

    // Outside 2009 the bar goes straight to its list: no month dialog is opened, although it is
    // registered.
    g.set_year(2014);
    run_menu_item(*bar, env);
    EXPECT_EQ(r.opened, std::vector<std::string>{"berlist2"});

    g.set_year(2009);
    r.opened.clear();
    // The dialog leaves status 3, and that puts berlistseged between the dialog and the list. With
    // status 1, tried next, that step is left out.
    run_menu_item(*bar, env);
    EXPECT_EQ(g.honapatad, 2);  // the month of 15 days before 2009.03.10
    EXPECT_EQ(r.opened, (std::vector<std::string>{"honapbekerbertik", "berlistseged", "berlist9"}));

    chosen_status = 1;
    r.opened.clear();
    run_menu_item(*bar, env);
    EXPECT_EQ(r.opened, (std::vector<std::string>{"honapbekerbertik", "berlist9"}));

    // A month of 0 left by the dialog means nothing more is opened. The bar has to put its own
    // month in before the dialog runs, because setting it afterwards would overwrite the 0. The
    // different name, honap, shows that the replaced form is the one that ran.
    r.forms.add("honapbekerbertik", [&](const std::vector<Value>&) { r.opened.push_back("honap"); g.honapatad = 0; return Value(); });
    r.opened.clear();
    run_menu_item(*bar, env);
    EXPECT_EQ(r.opened, std::vector<std::string>{"honap"});
}

TEST(MenuActions, EmployeeRegisterClearsThePreselection) {
    Recorder r;
    Globals g = with_books();
    g.set_year(2014);
    g.aktalknev = "Kiss Péter";
    ScriptedPrompter p;
    MenuEnv env{g, r.forms, p, *Date::from_ymd(2014, 3, 20), {}};
    r.add("alkalmbe14");
    run_menu_item(*find_menu_item({"Alkalmazottak", "Alkalmazott törzs kezelése"}), env);
    EXPECT_EQ(r.opened, std::vector<std::string>{"alkalmbe14"});
    // Read after the run, so the test shows that the name is gone by the end, not whether it was
    // cleared before or after the form opened.
    EXPECT_EQ(g.aktalknev, "");
}

TEST(MenuActions, UpdaterIsLookedForInTheProgramFolderOnly) {
    const shell::testing::TempFolder tmp;
    const std::filesystem::path& dir = tmp.dir;
    ASSERT_FALSE(find_updater(dir).ok());
    EXPECT_EQ(find_updater(dir).error().message, "A frissítőprogram nem található!");
    std::ofstream(dir / "vexofriss.exe") << "x";
    ASSERT_TRUE(find_updater(dir).ok());
    EXPECT_EQ(find_updater(dir)->filename(), "vexofriss.exe");
    // Now both files exist, and vexofris2 must win over vexofriss.exe although it was created
    // later.
    std::ofstream(dir / "vexofris2") << "x";
    EXPECT_EQ(find_updater(dir)->filename(), "vexofris2");
}

// An updater that is a link, or that another user may change, is named and not started.
TEST(MenuActions, AnUpdaterOthersMayChangeIsRefusedNamed) {
    const shell::testing::TempFolder tmp;
    const std::filesystem::path& dir = tmp.dir;
    std::ofstream(dir / "masik") << "x";
    // The target is a plain file in the same folder, so being a link is what the refusal rests on,
    // not where the link leads.
    std::filesystem::create_symlink(dir / "masik", dir / "vexofris2");
    auto link = find_updater(dir);
    ASSERT_FALSE(link.ok());
    // The message must give the path of the link that was looked up, not that of the file behind
    // it.
    EXPECT_NE(link.error().message.find((dir / "vexofris2").string()), std::string::npos) << link.error().message;
    // remove deletes the link itself and leaves masik alone. Without this step the next ofstream
    // would write through the link, and vexofris2 would still be a link in the second half of the
    // test.
    std::filesystem::remove(dir / "vexofris2");
    std::ofstream(dir / "vexofris2") << "x";
    // perms::all gives read, write and execute to owner, group and others, so this regular file is
    // refused for its permissions alone.
    std::filesystem::permissions(dir / "vexofris2", std::filesystem::perms::all);
    auto open = find_updater(dir);
    ASSERT_FALSE(open.ok());
    EXPECT_NE(open.error().message.find("mások is módosíthatják"), std::string::npos) << open.error().message;
}
