// The partner register: codes (an empty table, deleted partners, a pack, imported gaps, two
// users at once), the ordered checks of "Mentés" with their messages, the postcode, country
// and citizenship rules, the year's switches, the private person, deletion, the watch flag and
// the company-data check through stand-in services.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "masterdata/partbe.h"
#include "partner_fixture.h"
#include "shell/adoszvizsg.h"

using namespace vexo;
using namespace vexo::masterdata;
using namespace vexo::masterdata::testing;
using shell::Torzs;

namespace {

// A test works through one register: p is the model and t the Torzs that p->open() handed back.
// Members are destroyed in reverse order of declaration, so t goes before p, the same order that
// open() keeps when it starts again.
struct Partners : PartnerFolder, ::testing::Test {
    std::unique_ptr<Partbe> p;
    std::unique_ptr<Torzs> t;

    // Can be called again within a test: the old register is dropped first, then a new model is
    // opened over the rows as they now stand. A failed ASSERT returns from this helper alone, so
    // the calling test runs on with t empty.
    void open() {
        t.reset();
        p = std::make_unique<Partbe>();
        auto r = p->open(kornyezet());
        ASSERT_TRUE(r.ok()) << r.error().message;
        t = std::move(*r);
    }
    // The user's entry into a field (the rules run), then leaving it.
    void type(const char* f, Value v) {
        // Goes through the field's source, the way the form does; the tests that play a second
        // user call Torzs::set on their own register instead.
        auto s = t->forras(f);
        ASSERT_TRUE(s.ok()) << f;
        ASSERT_TRUE((*s)->set(v).ok()) << f;
    }
    // Calls the leaving hook directly, since no form moves the focus here. False means that the
    // field does not let the user go.
    bool leave(const char* f) { return t->leiras().hookok.elhagyva(*t, f); }
    // keres() answers on two levels: an error, or a flag that tells whether something was found.
    // Both must be good, or the test would carry on with the partner that was current before.
    void go(const std::string& name) {
        auto r = t->keres(name);
        ASSERT_TRUE(r.ok() && *r) << name;
    }
    // -1 stands for a code that has no whole-number value, so it can't be mistaken for an assigned
    // one.
    int64_t code() { return t->get("partazon").as_decimal().to_int64().value_or(-1); }
    // A new partner saved by name.
    int64_t add_new(const std::string& name) {
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void and this
        // one returns the new code.
        EXPECT_TRUE(t->uj_tetel().ok());
        type("partnev", Value(name));
        EXPECT_EQ(t->mentes().kimenet, Torzs::Kimenet::Mentve);
        return code();
    }
};

TEST_F(Partners, CodesAreTheHighestPlusOneOverEveryRecord) {
    open();
    EXPECT_EQ(t->lista().sorok(), 0);
    EXPECT_FALSE(*t->keres("A"));  // every character taken back on an empty table
    EXPECT_EQ(add_new("Első Kft."), 1);

    // Ten records, two of them deleted: 11.
    for (int i = 2; i <= 10; ++i) partner(i, "Partner " + std::to_string(i), {}, i == 4 || i == 9);
    open();
    EXPECT_EQ(add_new("Tizenegyedik Bt."), 11);

    // A pack removes the deleted ones: the record count is 9, the next code still 12.
    t.reset();
    {
        // The register was let go before this, since an exclusive open shares the table with
        // nobody.
        auto c = table::Cursor::open(kPartner, table::OpenMode::Exclusive);
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(table::pack(*c).ok());
    }
    open();
    // Counting would give 9 + 1 = 10, which Partner 10 already has; the highest code, 11, gives
    // 12.
    EXPECT_EQ(add_new("Tizenkettedik Bt."), 12);

    // Codes imported with gaps: the highest counts, not the count.
    partner(250, "Importált Zrt.");
    // Appended after 250 and repeating a code that Partner 7 has, so neither the last record (7 +
    // 1 = 8) nor the number of records leads to the expected 250 + 1 = 251.
    partner(7, "Régi Kft.");
    open();
    EXPECT_EQ(add_new("Új Kft."), 251);
}

TEST_F(Partners, TwoUsersAddingAtOnceGetDifferentCodes) {
    partner(1, "Alfa");
    open();
    // A second model with its own Torzs over the same table plays the other user; t keeps its own
    // unsaved partner meanwhile.
    auto other_model = std::make_unique<Partbe>();
    auto other = other_model->open(kornyezet());
    ASSERT_TRUE(other.ok());
    ASSERT_TRUE(t->uj_tetel().ok());
    ASSERT_TRUE((*other)->uj_tetel().ok());
    EXPECT_EQ(code(), 2);
    EXPECT_EQ((*other)->get("partazon").as_decimal().to_int64(), 2);  // both see 2 while neither is written
    type("partnev", Value("Béta"));
    ASSERT_TRUE((*other)->set("partnev", Value("Gamma")).ok());
    // The order of the two saves decides who keeps 2. The first one writes it; the second finds 2
    // taken, moves on to 3 and still reports a plain save, with no refusal.
    EXPECT_EQ(t->mentes().kimenet, Torzs::Kimenet::Mentve);
    EXPECT_EQ((*other)->mentes().kimenet, Torzs::Kimenet::Mentve);
    EXPECT_EQ(stored(2, "partnev"), Value("Béta"));
    EXPECT_EQ(stored(3, "partnev"), Value("Gamma"));  // taken again under the append lock
}

TEST_F(Partners, TwoProcessesAddingAtOnceGetDistinctCodes) {
    open();
    // Dropped before the fork, so that no open Torzs is shared by the two processes; add_many
    // opens one of its own on each side.
    t.reset();
    constexpr int kEach = 15;
    // Reports by its return value instead of by assertions: a failure recorded inside the child
    // would stay in the child's memory, and the parent learns just the exit status.
    auto add_many = [this](const char* who) {
        Partbe model;
        auto r = model.open(kornyezet());
        if (!r) return false;
        for (int i = 0; i < kEach; ++i) {
            if (!(*r)->uj_tetel().ok()) return false;
            (void)(*r)->set("partnev", Value(std::string(who) + std::to_string(i)));
            if ((*r)->mentes().kimenet != Torzs::Kimenet::Mentve) return false;
        }
        return true;
    };
    pid_t child = ::fork();
    if (child == 0) {
        // The child leaves through _exit, which runs no destructors and no exit handlers. The
        // fixture and the test framework are thus wound up in the parent alone.
        bool ok = add_many("Gyerek ");
        ::_exit(ok ? 0 : 1);
    }
    // Runs while the child is adding too, so the appends of the two processes can interleave.
    EXPECT_TRUE(add_many("Szülő "));
    int status = 0;
    // Waiting here also means that both writers have finished before the table is read below. A
    // child killed by a signal fails the WIFEXITED test that follows.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::set<int64_t> codes;
    auto c = table::Cursor::open(kPartner, table::OpenMode::ReadOnly);
    for ((void)c->go_top(); !c->eof(); (void)c->skip()) codes.insert(c->get("partazon")->as_decimal().to_int64().value_or(0));
    // A set swallows duplicates, so 2 * 15 = 30 elements mean that no code was given out twice.
    // With 30 as the largest, positive codes must be exactly 1 to 30, without a gap.
    EXPECT_EQ(codes.size(), size_t(2 * kEach));
    EXPECT_EQ(*codes.rbegin(), 2 * kEach);
}

TEST_F(Partners, BaseNumberQuestionListsAtMostFiveOthers) {
    // The first eight digits are the same for the seven; just the middle digit varies, i % 5 + 1
    // giving 2 for Cég 1 and 1 for Cég 5. The match therefore has to rest on the base number and
    // not on the whole tax number.
    for (int i = 1; i <= 7; ++i)
        partner(i, "Cég " + std::to_string(i),
                {{"partadosz", Value("12345678-" + std::to_string(i % 5 + 1) + "-41")},
                 {"partirsz", Value("1055")},
                 {"partvaros", Value("Budapest")},
                 {"partcim", Value("Fő utca " + std::to_string(i) + ".")}},
                i == 7);  // a deleted one never counts
    partner(8, "Más", {{"partadosz", Value("87654321-2-41")}});
    open();
    // Modifying a partner of the base number: the five others, then "...".
    go("Cég 1");
    ASSERT_TRUE(t->modositas());
    // The answers are queued before the save that asks for them; true means Yes, carry on with the
    // save.
    prompter.answers = {true};
    EXPECT_EQ(t->mentes().kimenet, Torzs::Kimenet::Mentve);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].title, "Létező adószám!");
    EXPECT_EQ(prompter.shown[0].text,
              "A(z) 12345678 adótörzsszám 5 alkalommal már szerepel a partner törzsben! Folytassuk a mentést?\n\n"
              "Cég 2 (1055 Budapest, Fő utca 2.)\nCég 3 (1055 Budapest, Fő utca 3.)\nCég 4 (1055 Budapest, Fő utca 4.)\n"
              "Cég 5 (1055 Budapest, Fő utca 5.)\nCég 6 (1055 Budapest, Fő utca 6.)\n");  // itself left out, no "..."

    // The text is built directly here to get past the limit of five: the sentence gives the full
    // count, 7, while five partners are listed and "..." takes the place of the other two.
    std::vector<PartnerCim> seven(7, PartnerCim{"X", "1", "B", "C"});
    std::string text = alapszam_kerdes("12345678", seven);
    EXPECT_NE(text.find(" 7 alkalommal"), std::string::npos);
    EXPECT_TRUE(text.ends_with("X (1 B, C)\n...\n"));
    // Two line breaks after the question, one for each of the five partners and one after "...": 8
    // in all.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 5 + 1);

    // No gives a new partner up entirely.
    ASSERT_TRUE(t->uj_tetel().ok());
    type("partnev", Value("Új cég"));
    type("partadosz", Value("12345678-2-13"));
    prompter.shown.clear();
    prompter.answers = {false};
    EXPECT_EQ(t->mentes().kimenet, Torzs::Kimenet::Elvetve);
    EXPECT_FALSE(t->szerkeszt());
    // Eight partners were put in and one of them is deleted, so 7 means that the refused one left
    // no record behind.
    EXPECT_EQ(count(kPartner), 7);
    // ... and undoes every change of an existing one.
    go("Más");
    ASSERT_TRUE(t->modositas());
    type("parttel", Value("123"));
    type("partadosz", Value("12345678-1-01"));
    prompter.answers = {false};
    EXPECT_EQ(t->mentes().kimenet, Torzs::Kimenet::Elvetve);
    // Both the table and the register must be back at the old values, including the telephone
    // number, which had nothing to do with the question.
    EXPECT_EQ(stored(8, "partadosz"), Value("87654321-2-41"));
    EXPECT_EQ(stored(8, "parttel"), Value(""));
    EXPECT_EQ(t->szoveg("partadosz"), "87654321-2-41");
}

TEST_F(Partners, SaveChecksInTheirOrder) {
    // A valid tax identifier whose characters 2 to 6 are 30000.
    const std::string id = "8300000003";
    // The last digit is a check digit: 8 × 1 + 3 × 2 = 14, and 14 mod 11 = 3. That is why
    // 8300000004, used below, counts as wrong.
    ASSERT_TRUE(shell::adoszvizsg(id));
    struct Case {
        const char* name;
        std::function<void(Partners&)> fill;
        // Replies given in turn to the questions of the save. The wrong TAJ fails on its check
        // digit: 3 × (1 + 3 + 5 + 7) + 7 × (2 + 4 + 6 + 8) = 188, which calls for 8 at the end and
        // not 9. No stops the save at the field, Yes stores the number as typed.
        std::deque<bool> answers;
        Torzs::Kimenet outcome;
        const char* title;  // of the last message; "" none
        // Page and field where a stopped save puts the user. They are compared for Megallt alone;
        // the saved cases carry -1 and an empty name.
        int lap;
        const char* field;
    } cases[] = {
        {"recapitulative without a country code",
         [](Partners& f) {
             // With the box ticked and an EU tax number given, the empty country code stops the
             // save. The place returned is kadoszam, the number that needs the code, and not
             // orszkod.
             f.type("onyil", Value(true));
             f.type("kadoszam", Value("ATU1234567"));
         },
         {}, Torzs::Kimenet::Megallt, "Hiányzó adat", kEgyeb, "kadoszam"},
        {"recapitulative with both", [](Partners& f) {
             f.type("onyil", Value(true));
             f.type("kadoszam", Value("ATU1234567"));
             f.type("orszkod", Value("AT"));
         },
         {}, Torzs::Kimenet::Mentve, "", -1, ""},
        {"wrong TAJ, No", [](Partners& f) { f.type("tajszam", Value("123456789")); }, {false}, Torzs::Kimenet::Megallt,
         "ADATHIBA!", kOstermelo2, "tajszam"},
        {"wrong TAJ, Yes", [](Partners& f) { f.type("tajszam", Value("123456789")); }, {true}, Torzs::Kimenet::Mentve,
         "ADATHIBA!", -1, ""},
        {"wrong tax identifier, No", [](Partners& f) { f.type("adoazon", Value("8300000004")); }, {false},
         Torzs::Kimenet::Megallt, "ADATHIBA!", kOstermelo2, "adoazon"},
        {"valid tax identifier, birth date offered", [id](Partners& f) { f.type("adoazon", Value(id)); }, {true},
         Torzs::Kimenet::Mentve, "Születési idő", -1, ""},
    };
    open();
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.shown.clear();
        prompter.answers = c.answers;
        ASSERT_TRUE(t->uj_tetel().ok());
        type("partnev", Value(std::string(c.name)));
        c.fill(*this);
        auto m = t->mentes();
        EXPECT_EQ(m.kimenet, c.outcome);
        if (*c.title) {
            ASSERT_FALSE(prompter.shown.empty());
            // Just the last message is compared, so a case may show others before it.
            EXPECT_EQ(prompter.shown.back().title, c.title);
        } else {
            EXPECT_TRUE(prompter.shown.empty());
        }
        if (c.outcome == Torzs::Kimenet::Megallt) {
            EXPECT_EQ(m.hol.lap, c.lap);
            EXPECT_EQ(m.hol.mezo, c.field);
            EXPECT_TRUE(t->szerkeszt());
            // A stopped save leaves the new partner open for editing. It has to be given up here
            // so that the next case can start its own.
            t->megsem();
        }
    }
    // The search takes the beginning of a name, so this finds "valid tax identifier, birth date
    // offered".
    go("valid tax identifier");
    EXPECT_EQ(t->get("szulido"), Value(*Date::from_ymd(1949, 2, 20)));
    // Characters 2 to 6 count the days from 1 January 1867: 82 years take 29950 of the 30000 days
    // and reach 1 January 1949, and the other 50 lead to 20 February.
    EXPECT_EQ(szulido_adoazonbol("8300000003"), *Date::from_ymd(1949, 2, 20));
    // The x is character 6, inside the day count, and the result is an empty date.
    EXPECT_EQ(szulido_adoazonbol("80000x0000"), Date());
    // The case typed neither the citizenship nor the sex, so these two values were filled in by
    // the register itself.
    EXPECT_EQ(t->szoveg("allamp"), "HUN");
    EXPECT_EQ(t->get("neme"), Value(Decimal(1)));
}

TEST_F(Partners, GroupTaxNumberStoredOnlyWhenItBeginsWithADigit) {
    open();
    // "-1-" is the telling case: it does contain a digit, but its first character is a hyphen, so
    // it is dropped like the empty mask.
    for (auto [typed, kept] : {std::pair{"", ""}, std::pair{"        -  -  ", ""}, std::pair{"-1-", ""},
                               std::pair{"12345678-5-41", "12345678-5-41"}}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(t->uj_tetel().ok());
        type("partnev", Value(std::string("Csoport ") + typed));
        type("partadocs", Value(std::string(typed)));
        ASSERT_EQ(t->mentes().kimenet, Torzs::Kimenet::Mentve);
        EXPECT_EQ(t->szoveg("partadocs"), kept);
    }
}

TEST_F(Partners, PostcodeGivesTheTown) {
    add("tirsz.dbf", {{"irszam", Value("7400")}, {"varos", Value("Kaposvár")}});
    // The list says "Budapest V." on purpose: the expected plain "Budapest" shows that a postcode
    // beginning with 1 does not take its town from here.
    add("tirsz.dbf", {{"irszam", Value("1055")}, {"varos", Value("Budapest V.")}});
    open();
    ASSERT_TRUE(t->uj_tetel().ok());
    // The cases run one after the other on the same unsaved partner, so each sets the town anew
    // before the postcode. The rule under test runs when the postcode field is left.
    struct Case {
        const char* irsz;
        const char* town_before;
        const char* town_after;
    } cases[] = {
        {"1055", "", "Budapest"},          // "1…" without consulting the list
        {"1234", "", "Budapest"},
        {"7400", "", "Kaposvár"},
        {"7400", "Taszár", "Taszár"},      // a typed town stays
        {"74000", "", ""},                 // five characters change nothing
        {"8000", "", ""},                  // not in the list
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.irsz);
        type("partvaros", Value(std::string(c.town_before)));
        type("partirsz", Value(std::string(c.irsz)));
        // Leaving succeeds even for 74000 and 8000: a postcode that is too long or not listed is
        // not refused, it merely brings no town.
        EXPECT_TRUE(leave("partirsz"));
        EXPECT_EQ(t->szoveg("partvaros"), c.town_after);
    }
    // The picker's postcode replaces the postcode, and the list's town a typed one.
    forms.add("irszkiv", [](const std::vector<Value>& a) {
        // The picker is handed the town that stands in the form at that moment.
        EXPECT_EQ(a.at(0), Value("Taszár"));
        return Value("7400");
    });
    type("partirsz", Value(""));
    type("partvaros", Value("Taszár"));
    // Unlike leaving the field, which kept the typed "Taszár" above, choosing from the picker
    // overwrites the town.
    p->irsz_valasztas(*t, true);
    EXPECT_EQ(t->szoveg("partirsz"), "7400");
    EXPECT_EQ(t->szoveg("partvaros"), "Kaposvár");
    // Registering under the same name replaces the earlier picker. kNincsKod is its answer when
    // the user backs out.
    forms.add("irszkiv", [](const std::vector<Value>&) { return Value(shell::kNincsKod); });
    p->irsz_valasztas(*t, false);
    EXPECT_EQ(t->szoveg("partirsz"), "7400");  // a cancel keeps it
}

TEST_F(Partners, CountryCodeRefusedCitizenshipNoticed) {
    open();
    ASSERT_TRUE(t->uj_tetel().ok());
    type("orszkod", Value("H"));
    EXPECT_FALSE(leave("orszkod"));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].title, "Hiba!");
    EXPECT_EQ(prompter.shown[0].text, "Nem létező országkód!");
    // The refused code is also cleared. As an empty code may be left, shown further down, the user
    // is not caught in the field.
    EXPECT_EQ(t->szoveg("orszkod"), "");
    type("orszkod", Value("HU"));
    EXPECT_TRUE(leave("orszkod"));
    // A known code brings its country's name as a notice, which needs no reply, and not as a
    // message box.
    EXPECT_EQ(notices.back(), "HU - Magyarország");
    type("orszkod", Value(""));
    EXPECT_TRUE(leave("orszkod"));

    type("allamp", Value("XYZ"));
    // An unknown citizenship is treated more mildly than an unknown country: the field can be left
    // and the code is stored as typed.
    EXPECT_TRUE(leave("allamp"));
    EXPECT_EQ(notices.back(), "A megadott kód nem szerepel a nyilvántartásban!");
    type("partnev", Value("Külföldi"));
    ASSERT_EQ(t->mentes().kimenet, Torzs::Kimenet::Mentve);
    EXPECT_EQ(stored(1, "allamp"), Value("XYZ"));
    // Still the one message from "H"; the citizenship and the save added none.
    EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST_F(Partners, SwitchesOfTheYearAndTheirRules) {
    // The years sit on both sides of each border: eva shows up to 2020 and is gone in 2021, the
    // two kata fields are missing in 2012 and appear in 2013.
    for (auto [kev, eva, kata] : {std::tuple{"2012", true, false}, std::tuple{"2013", true, true},
                                  std::tuple{"2020", true, true}, std::tuple{"2021", false, true}}) {
        SCOPED_TRACE(kev);
        g.set_year(years::evszam(kev));
        open();
        EXPECT_EQ(t->lathato("eva"), eva);
        EXPECT_EQ(t->lathato("kataspart"), kata);
        EXPECT_EQ(t->lathato("puafaspart"), kata);
    }
    g.set_year(2014);
    open();
    ASSERT_TRUE(t->uj_tetel().ok());
    // kata40 depends on kataspart: it can be edited only while that box is ticked, and unticking
    // the box also clears it. ostigszam depends on ostermelo in the same way, but keeps its
    // content when it is closed.
    EXPECT_FALSE(t->engedelyezett("kata40"));
    type("kataspart", Value(true));
    EXPECT_TRUE(t->engedelyezett("kata40"));
    type("kata40", Value(true));
    type("kataspart", Value(false));
    EXPECT_FALSE(t->engedelyezett("kata40"));
    EXPECT_FALSE(t->logikai("kata40"));
    EXPECT_FALSE(t->engedelyezett("ostigszam"));
    type("ostermelo", Value(true));
    EXPECT_TRUE(t->engedelyezett("ostigszam"));
    type("ostigszam", Value("1234567"));
    type("ostermelo", Value(false));
    EXPECT_FALSE(t->engedelyezett("ostigszam"));
    EXPECT_EQ(t->szoveg("ostigszam"), "1234567");  // kept
    // The name from its parts.
    type("nev_t", Value("Dr."));
    // The spaces around the part are there to be trimmed: the name is joined with single spaces,
    // "Dr. Kiss Anna".
    type("nev_v", Value(" Kiss "));
    type("nev_k", Value("Anna"));
    EXPECT_EQ(t->szoveg("partnev"), "Dr. Kiss Anna");
    t->megsem();
    // The partner was given up, so none of the typing above may have reached the table.
    EXPECT_EQ(count(kPartner), 0);
}

TEST_F(Partners, PrivatePersonWithoutTaxNumber) {
    partner(1, "Cég", {{"partadosz", Value("12345678-2-41")}});
    open();
    EXPECT_TRUE(t->lathato(kEllenorzesGomb));
    EXPECT_EQ(p->ellenorzes_felirat(*t), "Ellenőrzés adószám alapján");
    ASSERT_TRUE(t->uj_tetel().ok());
    EXPECT_TRUE(t->lathato(kCegkeresesGomb));
    type("partnev", Value("Magánszemély"));
    type("partadosz", Value("11111111-1-11"));
    type("nincsasz", Value(true));
    // Ticking the box throws away the number already typed and closes its field, so the two can't
    // be saved together.
    EXPECT_EQ(t->szoveg("partadosz"), "");
    EXPECT_FALSE(t->engedelyezett("partadosz"));
    EXPECT_FALSE(t->lathato(kCegkeresesGomb));
    type("nincsasz", Value(false));
    EXPECT_TRUE(t->engedelyezett("partadosz"));
    EXPECT_TRUE(t->lathato(kCegkeresesGomb));
    type("nincsasz", Value(true));
    ASSERT_EQ(t->mentes().kimenet, Torzs::Kimenet::Mentve);
    // The caption changes to a check by name, yet the button is disabled for this partner. Moving
    // to "Cég", which has a tax number, enables it again.
    EXPECT_FALSE(t->engedelyezett(kEllenorzesGomb));
    EXPECT_EQ(p->ellenorzes_felirat(*t), "Ellenőrzés név alapján");
    // Modifying: the tax number is closed while the box is ticked; no company search.
    ASSERT_TRUE(t->modositas());
    EXPECT_FALSE(t->engedelyezett("partadosz"));
    EXPECT_FALSE(t->lathato(kCegkeresesGomb));
    t->megsem();
    go("Cég");
    EXPECT_TRUE(t->engedelyezett(kEllenorzesGomb));
}

TEST_F(Partners, WithoutPartnerCheckingNothingOfItShows) {
    g.engbelvo = false;
    // Watched and with a tax number, so the controls have every reason of their own to appear and
    // the switch alone hides them.
    partner(1, "Figyelt", {{"figyelve", Value(true)}, {"partadosz", Value("12345678-2-41")}});
    open();
    for (const char* c : {kEllenorzesGomb, kBelvoraInfo, kCegkeresesGomb, kFigyeltFelirat, kFigyelesTorlese})
        EXPECT_FALSE(t->lathato(c)) << c;
    ASSERT_TRUE(t->uj_tetel().ok());
    EXPECT_FALSE(t->lathato(kCegkeresesGomb));
    // An empty result means that there is no field to send the user back to; the call ends
    // quietly.
    EXPECT_EQ(p->cegkereses(*t), std::nullopt);
    t->megsem();
    g.engbelvo = true;
    open();
    EXPECT_TRUE(t->lathato(kFigyeltFelirat));
    EXPECT_TRUE(t->lathato(kFigyelesTorlese));
    // While modifying, the notice stays but the button that ends the watch goes. A new partner,
    // further down, has no notice because it is not watched.
    ASSERT_TRUE(t->modositas());
    EXPECT_TRUE(t->lathato(kFigyeltFelirat));
    EXPECT_FALSE(t->lathato(kFigyelesTorlese));
    t->megsem();
    ASSERT_TRUE(t->uj_tetel().ok());
    EXPECT_FALSE(t->lathato(kFigyeltFelirat));
    t->megsem();
}

TEST_F(Partners, DeleteAndWatchFlagConflicts) {
    partner(1, "Alfa", {{"figyelve", Value(true)}});
    partner(2, "Béta");
    open();
    // Another user changes Alfa after this register read it: the watch flag's write is refused.
    go("Alfa");
    {
        // A cursor of its own acts as the other user. Record 1 is Alfa, since the partners were
        // added in order to an empty table.
        auto c = table::Cursor::open(kPartner);
        ASSERT_TRUE(c->go_to(1).ok());
        ASSERT_TRUE(c->set("parttel", Value("999")).ok());
    }
    prompter.answers = {true};
    EXPECT_FALSE(p->figyeles_torlese(*t));
    EXPECT_EQ(prompter.shown.back().title, "Adathiba");
    EXPECT_EQ(prompter.shown.back().text, shell::kModositasHiba);
    EXPECT_EQ(stored(1, "figyelve"), Value(true));
    EXPECT_TRUE(t->lathato(kFigyeltFelirat));  // the notice stays
    // Now read anew: the flag is cleared and written.
    prompter.answers = {true};
    // The refused attempt reloaded the record, so the same call now succeeds without another
    // search. The other user's telephone, 999, survives, as checked below.
    EXPECT_TRUE(p->figyeles_torlese(*t));
    EXPECT_EQ(stored(1, "figyelve"), Value(false));
    EXPECT_FALSE(t->lathato(kFigyeltFelirat));
    EXPECT_EQ(stored(1, "parttel"), Value("999"));

    // A deletion that meets another user's change is reverted and reported.
    go("Béta");
    {
        auto c = table::Cursor::open(kPartner);
        ASSERT_TRUE(c->go_to(2).ok());
        ASSERT_TRUE(c->set("partcim", Value("Új utca 1.")).ok());
    }
    prompter.shown.clear();
    EXPECT_FALSE(t->torles());
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().text, shell::kModositasHiba);
    EXPECT_EQ(count(kPartner), 2);
    // Searching again loads the changed record, and the deletion then meets no conflict.
    go("Béta");
    EXPECT_TRUE(t->torles());
    EXPECT_EQ(count(kPartner), 1);
    EXPECT_EQ(t->szoveg("partnev"), "Alfa");  // the first partner becomes current
    // "Kilépés" leaves the current partner's name.
    t->kilepes();
    EXPECT_EQ(g.ujtetatad, "Alfa");
}

TEST_F(Partners, SearchByNameInCapitalsOrTaxNumber) {
    partner(1, "Cecília Bt.");
    partner(2, "Csaba Kft.", {{"partadosz", Value("12345678-2-41")}});
    partner(3, "Zoltán Kft.", {{"partadosz", Value("12399999-2-41")}});
    open();
    EXPECT_EQ(t->szoveg("partnev"), "Cecília Bt.");  // the first in name order on opening
    // Letters are matched from the start of the name whatever their case, digits from the start of
    // the tax number. "123" fits two partners and gives 12345678; "1239" leaves just 12399999.
    for (auto [typed, found] : {std::pair{"c", "Cecília Bt."}, std::pair{"CS", "Csaba Kft."}, std::pair{"123", "Csaba Kft."},
                                std::pair{"1239", "Zoltán Kft."}, std::pair{"zol", "Zoltán Kft."}}) {
        auto r = t->keres(typed);
        ASSERT_TRUE(r.ok() && *r) << typed;
        EXPECT_EQ(t->szoveg("partnev"), found) << typed;
    }
    EXPECT_FALSE(*t->keres("Q"));
    EXPECT_EQ(t->szoveg("partnev"), "Zoltán Kft.");  // a miss moves nothing
}

// ---- the company-data check ----

TEST_F(Partners, NewPartnerFilledFromTheService) {
    open();
    // The first argument is the outcome of the query: 0 brings the data that follow, 1 means the
    // service can't be reached and 2 that nothing was found, as the replies further down show.
    drev2dbf(0, {{"cegnev", "Egyesület a Fákért"},
                 {"cegforma", "Civil szervezet"},
                 {"irszam", "7400"},
                 {"varos", "Kaposvár"},
                 {"cim", "Fő utca 1."},
                 {"adoszam", "18765432-3-14"},
                 {"nyilvszam", "14-02-0001"},
                 {"szlabank", "Bank"},
                 {"szlaszam", "11111111-22222222-33333333"},
                 {"email", "a@b.hu"}});
    int shown = 0;
    forms.add("drevceginfo", [&](const std::vector<Value>&) {
        ++shown;
        return Value();
    });
    std::vector<std::pair<std::string, std::string>> waits;
    // Catches the waiting message, so the test can see what it said and that it came once.
    p->uzenet_be = [&](std::string_view a, std::string_view b) { waits.emplace_back(a, b); };
    ASSERT_TRUE(t->uj_tetel().ok());
    // Fewer than eight digits: refused before any query.
    p->set_nev_alapu(false);
    type("partadosz", Value("1234"));
    // A returned place names the field to go back to; an empty result, as in the later call, means
    // that nothing has to be corrected.
    auto stop = p->cegkereses(*t);
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->mezo, "partadosz");
    EXPECT_EQ(prompter.shown.back().title, "Hibás adat");
    EXPECT_TRUE(asked.empty());

    type("partadosz", Value("18765432-3-14"));
    EXPECT_EQ(p->cegkereses(*t), std::nullopt);
    EXPECT_EQ(asked, std::vector<std::string>{"18765432-3-14"});
    ASSERT_EQ(waits.size(), 1u);
    // The message shows the bare digits, while the query above received the number with its
    // hyphens.
    EXPECT_EQ(waits[0], (std::pair<std::string, std::string>{"Belvora adatok lekérdezése", "18765432314"}));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(t->szoveg("partnev"), "Egyesület a Fákért");
    EXPECT_EQ(t->szoveg("partvaros"), "Kaposvár");
    EXPECT_EQ(t->szoveg("cegjszam"), "");  // a civil organisation
    // In 18765432-3-14 the base number takes characters 1 to 8 and a hyphen the ninth, so the
    // tenth is the middle digit, 3.
    EXPECT_TRUE(t->logikai("eva"));       // character 10 is 3
    EXPECT_EQ(t->szoveg("partszamla"), "11111111-22222222-33333333");
    EXPECT_EQ(t->mentes().kimenet, Torzs::Kimenet::Mentve);

    // Unreachable, unknown, a refused answer told with what it refused; not part of this version.
    const std::string rossz = "A szolgáltatás válasza hibás: a(z) bankcount értéke („kettő”) nem darabszám.";
    const std::pair<std::function<void()>, std::string> valaszok[] = {
        {[&] { drev2dbf(1); }, "A szolgáltatás elérése nem sikerült!"},
        {[&] { drev2dbf(2); }, "Nincs találat!"},
        {[&] { forms.add("drev2dbf", [&](const std::vector<Value>&) { return Value(rossz); }); }, rossz}};
    for (const auto& [valasz, text] : valaszok) {
        // Puts the next reply in place, which must happen before the search. The tax number typed
        // below has its eight digits, so the search gets past the length check and reaches that
        // reply.
        valasz();
        ASSERT_TRUE(t->uj_tetel().ok());
        p->set_nev_alapu(false);
        type("partadosz", Value("11111111-1-11"));
        (void)p->cegkereses(*t);
        EXPECT_EQ(prompter.shown.back().title, "Belvora");
        EXPECT_EQ(prompter.shown.back().text, text);
        // Whatever the failure, the form stays unfilled and the user is told by a message.
        EXPECT_EQ(t->szoveg("partnev"), "");
        t->megsem();
    }
    ASSERT_TRUE(t->uj_tetel().ok());
    p->set_nev_alapu(true);  // the name-based search is not registered
    (void)p->cegkereses(*t);
    EXPECT_EQ(prompter.shown.back().text, shell::kNotAvailable);
    t->megsem();
}

TEST_F(Partners, CheckOfAnExistingPartnerReadsWhatTheWindowWrote) {
    partner(1, "KOVACS KFT", {{"partadosz", Value("12345678-2-41")}});
    open();
    drev2dbf(0, {{"cegnev", "Kovács Kft."}, {"adoszam", "12345678-2-41"}});
    // The result window writes the partner through a cursor of its own, as the real one does.
    forms.add("drevceginfo2", [](const std::vector<Value>& a) {
        // The second argument is the table and the third the record number, so the window writes
        // straight into the record that the register is showing.
        auto c = table::Cursor::open(a.at(1).text());
        EXPECT_TRUE(c.ok() && c->go_to(uint32_t(a.at(2).as_decimal().to_int64().value_or(0))).ok());
        EXPECT_TRUE(c->replace({{"partnev", Value("Kovács Kft.")}, {"figyelve", Value(true)}}).ok());
        return Value(true);
    });
    auto e = p->ellenorzes(*t);
    // Checking an existing partner asks by the eight-digit base number, whereas the search for a
    // new partner sent the whole tax number.
    EXPECT_EQ(asked, std::vector<std::string>{"12345678"});
    EXPECT_EQ(e.elotte, "KOVACS KFT");
    EXPECT_EQ(e.utana, "Kovács Kft.");
    // The flag was set by the window in the table alone, so the notice appears only if the
    // register read the record again afterwards.
    EXPECT_TRUE(t->lathato(kFigyeltFelirat));

    // While modifying: the user's typed telephone survives the window's write, and the save
    // meets no conflict.
    ASSERT_TRUE(t->modositas());
    type("parttel", Value("06-1-234"));
    // Typed so that the window's write has something to override: what the window wrote wins over
    // the user's entry, and the telephone, which it left alone, stays as typed.
    type("partnev", Value("Kézzel írt név"));
    p->set_nev_alapu(false);
    forms.add("drevceginfo2", [](const std::vector<Value>& a) {
        auto c = table::Cursor::open(a.at(1).text());
        EXPECT_TRUE(c.ok() && c->go_to(uint32_t(a.at(2).as_decimal().to_int64().value_or(0))).ok());
        EXPECT_TRUE(c->replace({{"partnev", Value("Kovács és Társa Kft.")}}).ok());
        return Value(true);
    });
    EXPECT_EQ(p->cegkereses(*t), std::nullopt);
    EXPECT_EQ(t->szoveg("partnev"), "Kovács és Társa Kft.");
    EXPECT_EQ(t->szoveg("parttel"), "06-1-234");
    // The record changed under an open edit, which would normally count as another user's change.
    // The save goes through because the register took over the window's version first.
    EXPECT_EQ(t->mentes().kimenet, Torzs::Kimenet::Mentve);
    EXPECT_EQ(stored(1, "partnev"), Value("Kovács és Társa Kft."));
    EXPECT_EQ(stored(1, "parttel"), Value("06-1-234"));
}

}  // namespace
