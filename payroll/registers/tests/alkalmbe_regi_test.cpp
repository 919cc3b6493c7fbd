// The registers of 2010, 2011 and 2012 on the one frame: each year's tables, title and New's
// defaults, the missing settings table told once, the income row's fallback, the 2010 filter,
// and the frame's keys and copy limit on the 2010 module.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>

#include "shell/lockholder.h"
#include "fixture.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/shipped.h"
#include "payroll/registers/alkalmbe.h"

using namespace vexo;
using namespace vexo::payroll;
using namespace vexo::payroll::test;

namespace {

// Opens one year's register on the fixture's books. A failed open is recorded and gives back null,
// so each caller checks the pointer with ASSERT_TRUE before using it; the helper itself has to use
// EXPECT, because the fatal ASSERT macros need a function returning void.
std::unique_ptr<Alkalmbe> nyit(Konyvek& k, const alk::Evmodul& ev, std::vector<std::string>* jelzesek = nullptr) {
    auto env = k.env();
    // The hook keeps the bare pointer, not a copy of the vector. The vector therefore has to
    // outlive the register, which is why the tests declare it before the register. The hook is set
    // before the environment is moved into open.
    if (jelzesek) env.jelzes = [jelzesek](const std::string& s) { jelzesek->push_back(s); };
    auto a = Alkalmbe::open(ev, std::move(env));
    EXPECT_TRUE(a.ok()) << (a.ok() ? "" : a.error().message);
    return a.ok() ? std::move(*a) : nullptr;
}

// Takes an employee into the register and hands back the number the fixture's helper gives. The
// test:: in front is needed: inside this namespace the plain name finds this very function first,
// which wants an Alkalmbe and not its frame.
int64_t felvesz(Alkalmbe& a, const char* vezetek, const char* kereszt) { return test::felvesz(a.torzs(), vezetek, kereszt); }

}  // namespace

// Walks three yearly modules through the same steps: open, look at the messages of opening, start
// a new employee, read the defaults, cancel. The expected values stand in the table, so a change
// to a year's defaults means a change to its row here.
TEST(AlkalmbeRegi, EachYearOpensItsTablesAndNewWritesItsDefaults) {
    struct Eset {
        const alk::Evmodul& ev;
        // The state and the income type are kept in differently named fields from year to year, so
        // each row names the field as well as the value. In 2012 the state is "HU" in allampk2,
        // before that "HUN" in allampkod.
        const char* allamp_mezo;
        const char* allamp;
        const char* jovt_mezo;
        const char* jovt;
        int64_t alapber;        // the minimum wage of the shipped settings
        // True for the row whose settings table is deleted before the register opens. It changes
        // both the number of messages expected and the minimum wage offered.
        bool hianyzo_tabla;
    };
    const Eset esetek[] = {
        {alk::evmodul_2012(), "allampk2", "HU", "ovassz11", "360", 93000, false},
        {alk::evmodul_2011(), "allampkod", "HUN", "ovassz11", "360", 78000, false},
        {alk::evmodul_2010(), "allampkod", "HUN", "ovassz", "361", 73500, false},
        // The settings table of 2010 taken away: told once, no minimum wage offered.
        {alk::evmodul_2010(), "allampkod", "HUN", "ovassz", "361", 0, true},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(years::szoveg(e.ev.ev));
        // 2010 stands in the table twice, so the added "h" keeps the two fixtures apart:
        // "regi2010" with its settings table and "regi2010h" without.
        Konyvek k("regi" + years::szoveg(e.ev.ev) + (e.hianyzo_tabla ? "h" : ""), years::szoveg(e.ev.ev));
        // The last two digits of the year make the file name, so 2010 gives berbea10.dbf. It has
        // to go before the register is opened, since the message is counted among those shown by
        // opening.
        if (e.hianyzo_tabla) std::filesystem::remove(k.dir / ("berbea" + years::szoveg(e.ev.ev).substr(2) + ".dbf"));
        auto a = nyit(k, e.ev);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->leiras().ablakcim, "Alkalmazott törzs kezelése");
        EXPECT_EQ(a->leiras().nev, "alkalmbe" + years::szoveg(e.ev.ev).substr(2));
        // The settings table of the year is told once, by its name, as the register opens.
        size_t uzenetek = 0;
        // Counts only messages holding the settings table's title with the full year, such as
        // "2010. évi bérszámfejtési beállítások", so another message shown while opening would not
        // upset the count.
        for (auto& s : k.prompter.shown)
            if (s.text.find("20" + years::szoveg(e.ev.ev).substr(2) + ". évi bérszámfejtési beállítások") != std::string::npos) ++uzenetek;
        EXPECT_EQ(uzenetek, e.hianyzo_tabla ? 1u : 0u);

        shell::Torzs& t = a->torzs();
        ASSERT_TRUE(t.uj_tetel().ok());
        EXPECT_EQ(t.szoveg(e.allamp_mezo), e.allamp);
        EXPECT_EQ(t.szoveg(e.jovt_mezo), e.jovt);
        // With the settings table gone the new employee still opens, and the base wage is then 0
        // instead of 73500.
        EXPECT_EQ(t.get("alapber").as_decimal().to_int64(), e.alapber);
        EXPECT_EQ(a->szam("szjamod"), years::szoveg(e.ev.ev) == "2010" ? 2 : 1);
        EXPECT_EQ(t.szoveg("mnykod"), "0000");
        EXPECT_EQ(t.szoveg("alkstat"), "NA");
        // No payroll-method box before 2013, and FEOR-93 kept beside FEOR-08 only in 2010-2011.
        bool szfejtmod = false, feor = false;
        // Both flags gather over the whole list of field descriptions, so a box counts as present
        // wherever in the list it stands.
        for (auto& m : a->leiras().mezok) {
            szfejtmod |= m.mezo == "szfejtmod";
            feor |= m.mezo == "feor";
        }
        EXPECT_FALSE(szfejtmod);
        EXPECT_EQ(feor, years::szoveg(e.ev.ev) != "2012");
        t.megsem();
    }
    // Compares addresses: the lookup by year has to hand out the one module object itself and not
    // a copy of it.
    EXPECT_EQ(alk::evmodul(2011), &alk::evmodul_2011());
    EXPECT_EQ(alk::evmodul(2009), &alk::evmodul_2009());  // the register of 2009 is a module of the frame too
}

TEST(AlkalmbeRegi, TheIncomeRowsFallbackIsTakenWhereItsTableLacksIt) {
    // The 2010 table of income rows ships empty: its fallback "361" passes in silence, any
    // other code is named as unknown.
    Konyvek k("jovt10", "2010");
    // Declared ahead of the register, whose notice hook keeps a pointer to it.
    std::vector<std::string> jelzesek;
    auto a = nyit(k, alk::evmodul_2010(), &jelzesek);
    ASSERT_TRUE(a);
    shell::Torzs& t = a->torzs();
    ASSERT_TRUE(t.uj_tetel().ok());
    // Drops whatever opening and New may have reported, so that what follows counts only notices
    // caused by the codes typed.
    jelzesek.clear();
    typed(t, "ovassz", Value(std::string("361")));
    // The front() is reached only when the check fails, thus only with a notice in the list; on
    // success the streamed part isn't evaluated and the empty vector isn't touched.
    EXPECT_TRUE(jelzesek.empty()) << jelzesek.front();
    typed(t, "ovassz", Value(std::string("999")));
    ASSERT_EQ(jelzesek.size(), 1u);
    EXPECT_EQ(jelzesek[0], "A megadott kód nem szerepel a nyilvántartásban!");
    t.megsem();
}

// Checks the filter as a plain function, without books or a window: each of the four kinds is put
// to three list rows that differ in their quality code, "60", "96" and "20".
TEST(AlkalmbeRegi, TheFourItemFilterOf2010) {
    const alk::ListaSor egysz{"A", "", "60", {}}, alkalmi{"B", "", "96", {}}, rendes{"C", "", "20", {}};
    struct Eset {
        // The filter's number: 1 lets all three rows through, 2 hides "60" and "96", 4 leaves only
        // "60" and 5 only "96". The number 3 is not among the kinds 2010 offers.
        int szukites;
        bool e60, e96, e20;
    };
    // A fixed day is passed in, so the outcome does not hang on the day the test runs.
    const Date ma = *Date::from_ymd(2010, 6, 1);
    const Eset esetek[] = {{1, true, true, true}, {2, false, false, true}, {4, true, false, false}, {5, false, true, false}};
    for (const Eset& e : esetek) {
        alk::Szuro sz;
        sz.szukites = e.szukites;
        EXPECT_EQ(alk::lathato(sz, egysz, ma), e.e60) << e.szukites;
        EXPECT_EQ(alk::lathato(sz, alkalmi, ma), e.e96) << e.szukites;
        EXPECT_EQ(alk::lathato(sz, rendes, ma), e.e20) << e.szukites;
    }
    // The combo of 2010 offers exactly those four kinds, and no leavers' box.
    std::vector<int> fajtak;
    for (auto& [szoveg, fajta] : alk::evmodul_2010().szukitesek) fajtak.push_back(fajta);
    // The vectors are compared in order, so moving an entry of the combo fails here as well as
    // adding or dropping one.
    EXPECT_EQ(fajtak, (std::vector<int>{1, 2, 4, 5}));
    EXPECT_FALSE(alk::evmodul_2010().kilepett_jelolo);
    EXPECT_TRUE(alk::evmodul_2012().kilepett_jelolo);
}

// Two rules of the frame on the 2010 module: the number of a deleted employee is not given out
// again, and an employee at the highest relationship number can't be copied.
TEST(AlkalmbeRegi, KeysAfterDeletionAndTheCopyLimitHoldIn2010) {
    Konyvek k("kulcs10", "2010");
    auto a = nyit(k, alk::evmodul_2010());
    ASSERT_TRUE(a);
    shell::Torzs& t = a->torzs();
    EXPECT_EQ(felvesz(*a, "Kiss", "Anna"), 1);
    EXPECT_EQ(felvesz(*a, "Nagy", "Béla"), 2);
    // The scripted answers have to be queued before the deletion, which may ask while torles runs.
    k.prompter.answers = {true, true};
    ASSERT_TRUE(t.ugrik(2).ok());
    EXPECT_TRUE(t.torles());
    // Numbers 1 and 2 were given out and 2 is now deleted. The next employee gets 3, so the free
    // number is not filled again.
    EXPECT_EQ(felvesz(*a, "Tóth", "Cecil"), 3);
    ASSERT_TRUE(t.modositas());
    // 999 is the highest relationship number three digits can hold, so there is none left for a
    // copy.
    typed(t, "jogvssz", Value(std::string("999")));
    ASSERT_EQ(t.mentes().kimenet, shell::Torzs::Kimenet::Mentve);
    const uint32_t rekordok = t.cursor().record_count();
    EXPECT_FALSE(a->masolat().ok());
    // A refused copy must also leave no trace: the count taken just before the attempt has to be
    // unchanged, which rules out a record appended first and refused afterwards.
    EXPECT_EQ(t.cursor().record_count(), rekordok);
}

namespace {

// Pairs of made-up codes added to the shipped `feor.dbf`.
void kulcs(Konyvek& k, const std::vector<std::array<const char*, 2>>& parok) {
    // The table is opened for exclusive use, so this helper is called before the register opens
    // its own tables. A failed ASSERT in here ends the helper alone; the calling test runs on with
    // the failure recorded.
    auto c = table::Cursor::open(k.path("feor.dbf"), table::OpenMode::Exclusive);
    ASSERT_TRUE(c.ok()) << c.error().message;
    // One row for each pair. An old code given twice, such as 9902 with 9121 and 9122, thus
    // becomes two rows, which is what makes it ambiguous for the conversion. The occupation names
    // are built from the codes ("Régi 9902", "Új 9122") and come back in the message checked
    // later.
    for (auto [regi, uj] : parok) {
        ASSERT_TRUE(c->append({{"feor", Value(std::string(regi))}, {"munkakor", Value(std::string("Régi ") + regi)},
                               {"feor08", Value(std::string(uj))}, {"munkakor08", Value(std::string("Új ") + uj)}})
                        .ok());
    }
    // The rows have to reach the file before the register reads it.
    ASSERT_TRUE(c->write_back().ok());
}

// Saves a new employee with the given old and new occupation codes; an empty string leaves the
// code blank. The second name is always "Teszt", so "Atom" is later found, and looked up in the
// map of feor08k, as "Atom Teszt".
void ment(Alkalmbe& a, const char* vezetek, const char* feor93, const char* feor08) {
    shell::Torzs& t = a.torzs();
    ASSERT_TRUE(t.uj_tetel().ok());
    typed(t, "nev_v", Value(std::string(vezetek)));
    typed(t, "nev_k", Value(std::string("Teszt")));
    typed(t, "feor", Value(std::string(feor93)));
    typed(t, "feor08", Value(std::string(feor08)));
    yes_without_tax_id(t);
    ASSERT_EQ(t.mentes().kimenet, shell::Torzs::Kimenet::Mentve);
}

// Reads the new codes from the file through a cursor of its own, opened afresh on each call. It
// therefore shows what has been saved and not what stands in a register's edit buffer, and the
// tests rely on that difference to tell a written code from a merely typed one.
std::map<std::string, std::string> feor08k(Alkalmbe& a) {
    std::map<std::string, std::string> m;
    auto c = table::Cursor::open(a.torzs().cursor().path());
    EXPECT_TRUE(c.ok() && c->go_top().ok());
    // If the table can't be opened, the loop is skipped and the map comes back empty, with the
    // failure already recorded above. The map is keyed by the whole name, so of two employees with
    // the same name the later record would win; the tests give different names.
    for (; c.ok() && !c->eof(); (void)c->skip())
        m[shell::text::trim(shell::field_text(*c, "nev"))] = shell::text::trim(shell::field_text(*c, "feor08"));
    return m;
}

}  // namespace

// Six employees, one for each way the conversion can end: already filled, no old code, several new
// codes, converted, held by someone else, no pairing. Each expected message therefore counts
// exactly 1.
TEST(FeorKonvertalas, AllShownEmployeesOneHeldByAnotherUser) {
    Konyvek k("feor10", "2010");
    kulcs(k, {{"9901", "9111"}, {"9902", "9121"}, {"9902", "9122"}, {"9903", "9131"}});
    auto a = nyit(k, alk::evmodul_2010());
    ASSERT_TRUE(a);
    // 9901 has the single pairing 9111, so this employee could be converted; the 9999 already
    // there has to survive. "Dinnye" below has the same old code with the new one blank and does
    // get 9111.
    ment(*a, "Atom", "9901", "9999");  // already converted
    ment(*a, "Bodza", "", "");         // no FEOR-93
    ment(*a, "Cékla", "9902", "");     // two new codes
    ment(*a, "Dinnye", "9901", "");    // one: converted
    ment(*a, "Eper", "9903", "");      // one, but held by another user
    ment(*a, "Füge", "9977", "");      // no pairing
    // A second session edits Eper: the conversion skips and names it.
    shell::ScriptedPrompter masik;
    // The second session gets a prompter of its own, so its messages do not mix with those of the
    // first, which are compared as a whole list.
    auto b = Alkalmbe::open(alk::evmodul_2010(), k.env(&masik));
    ASSERT_TRUE(b.ok());
    ASSERT_TRUE((*b)->indul("Eper Teszt").ok());
    // Editing is what holds the record. It stays held through the conversion of all and is let go
    // by the cancel further down, after which the first session can edit the same employee.
    ASSERT_TRUE((*b)->torzs().modositas());
    typed((*b)->torzs(), "beosztas", Value(std::string("Kertész")));

    // The skipped employee names who holds him, as the register tells a second user.
    const table::Cursor& eper = (*b)->torzs().cursor();
    const std::string holder =
        shell::holder_text(shell::LockNotes((*b)->torzs().env().mappa, (*b)->torzs().leiras().nev).holder(eper, eper.recno()));
    // Without a note the text would be the one for an unknown holder, and the message check below
    // would pass on that text too. This makes sure a real holder is being compared.
    EXPECT_NE(holder, shell::holder_text(std::nullopt)) << "the holder leaves a note";
    // A known employee is made current before the run over all, to see afterwards that the
    // register comes back to the same one.
    ASSERT_TRUE(a->indul("Bodza Teszt").ok());
    k.prompter.shown.clear();
    int picker = 0;
    // The picker counts its calls and would return a valid code, so a run that wrongly asked would
    // show both in the counter and in Cékla's record.
    a->feor_konvertalas(true, [&](auto&) { ++picker; return std::string("9122"); });
    EXPECT_EQ(picker, 0);  // the conversion of all never asks
    std::vector<std::string> szovegek;
    for (auto& s : k.prompter.shown) {
        EXPECT_EQ(s.title, "FEOR konvertálás");
        szovegek.push_back(s.text);
    }
    // The whole list is compared, so the order of the messages is fixed as well: the skipped
    // groups first, then those held by others, the number converted last.
    EXPECT_EQ(szovegek,
              (std::vector<std::string>{
                  "A FEOR-08 1 alkalmazottnál már ki lett töltve, ezeknél konvertálás nem történt!",
                  "A FEOR-93 1 alkalmazottnál nincs kitöltve, ezeknél konvertálás nem történt!",
                  "A konvertálás során 1 esetben több kódra konvertálható a FEOR-93, ezeknél konvertálás nem történt, "
                  "a FEOR-08-at egyedileg kell konvertálni!",
                  "A FEOR-93 kódhoz 1 esetben nem található fordítókulcs, ezeknél konvertálás nem történt, a FEOR-08-at "
                  "egyedileg kell konvertálni!",
                  "Más felhasználó éppen módosítja, ezért kimaradt (1): Eper Teszt (" + holder + ")",
                  "A konvertálás 1 alkalmazottnál elvégezve!"}));
    auto m = feor08k(*a);
    EXPECT_EQ(m["Atom Teszt"], "9999");
    EXPECT_EQ(m["Cékla Teszt"], "");
    EXPECT_EQ(m["Dinnye Teszt"], "9111");
    // 9903 has one pairing and would have become 9131; the blank shows that a held record is left
    // alone and not written behind the other session's back.
    EXPECT_EQ(m["Eper Teszt"], "");
    EXPECT_EQ(a->torzs().szoveg("nev"), "Bodza Teszt");  // the employee selected before
    (*b)->torzs().megsem();

    // The selected employee with two new codes: the picker chooses; closed without a choice
    // nothing is written.
    ASSERT_TRUE(a->indul("Cékla Teszt").ok());
    // An empty string from the picker stands for closing it without a choice. The picker gets the
    // two rows of 9902 and none of the other pairings.
    a->feor_konvertalas(false, [](auto& j) { EXPECT_EQ(j.size(), 2u); return std::string(); });
    EXPECT_EQ(feor08k(*a)["Cékla Teszt"], "");
    k.prompter.shown.clear();
    a->feor_konvertalas(false, [](auto&) { return std::string("9122"); });
    EXPECT_EQ(feor08k(*a)["Cékla Teszt"], "9122");
    ASSERT_EQ(k.prompter.shown.size(), 1u);
    // Only the successful second call speaks, and its one message names the old and the new code
    // with their occupations, so the user sees what was written.
    EXPECT_EQ(k.prompter.shown[0].text, "Eredeti FEOR: \n9902 - Régi 9902\n\nFEOR-08: \n9122 - Új 9122");

    // In edit mode the buffer alone takes it; "Mégsem" drops it.
    ASSERT_TRUE(a->indul("Eper Teszt").ok());
    ASSERT_TRUE(a->torzs().modositas());
    // No picker is passed, and none is needed: 9903 has the single pairing 9131, which is taken
    // without asking.
    a->feor_konvertalas(false, nullptr);
    EXPECT_EQ(a->torzs().szoveg("feor08"), "9131");
    EXPECT_EQ(feor08k(*a)["Eper Teszt"], "");
    a->torzs().megsem();  // 2010: the list's first employee becomes current
    EXPECT_EQ(feor08k(*a)["Eper Teszt"], "");
    // Cancelling in 2010 moves away from this employee, so he has to be found again before his
    // reloaded field can be read.
    ASSERT_TRUE(a->indul("Eper Teszt").ok());
    EXPECT_EQ(a->torzs().szoveg("feor08"), "");
}

// The shipped key of the statistical office, in the registers of both years: an old code with
// one new code converts at once, one with several (1333 has four) goes to the picker with just
// its rows, one that the key pairs with nothing (1214) is counted as having no key.
TEST(FeorKonvertalas, TheShippedKeyConverts) {
    for (const alk::Evmodul* ev : {&alk::evmodul_2010(), &alk::evmodul_2011()}) {
        SCOPED_TRACE(years::szoveg(ev->ev));
        Konyvek k("feorkulcs" + years::szoveg(ev->ev), years::szoveg(ev->ev));
        auto a = nyit(k, *ev);
        ASSERT_TRUE(a);
        ment(*a, "Atom", "1110", "");   // one new code: 1110
        ment(*a, "Bodza", "1333", "");  // four new codes
        ment(*a, "Cékla", "1214", "");  // no pairing
        ment(*a, "Dinnye", "0110", "");  // armed forces: four digits with the leading zero
        ment(*a, "Eper", "9220", "");    // an old code that another new code replaced
        ASSERT_TRUE(a->indul("Atom Teszt").ok());
        k.prompter.shown.clear();
        // The picker fails the test if it is called at all. The return after it is only there
        // because the callback has to give back a string.
        a->feor_konvertalas(true, [](auto&) {
            ADD_FAILURE() << "the conversion of all never asks";
            return std::string();
        });
        std::vector<std::string> szovegek;
        for (auto& s : k.prompter.shown) szovegek.push_back(s.text);
        // Three messages only: no one here has a new code already or lacks the old one, and a
        // group with nobody in it is not mentioned. Of the five employees one is ambiguous, one
        // has no pairing and three are converted.
        EXPECT_EQ(szovegek,
                  (std::vector<std::string>{
                      "A konvertálás során 1 esetben több kódra konvertálható a FEOR-93, ezeknél konvertálás nem "
                      "történt, a FEOR-08-at egyedileg kell konvertálni!",
                      "A FEOR-93 kódhoz 1 esetben nem található fordítókulcs, ezeknél konvertálás nem történt, a "
                      "FEOR-08-at egyedileg kell konvertálni!",
                      "A konvertálás 3 alkalmazottnál elvégezve!"}));
        auto m = feor08k(*a);
        EXPECT_EQ(m["Atom Teszt"], "1110");
        EXPECT_EQ(m["Bodza Teszt"], "");
        EXPECT_EQ(m["Cékla Teszt"], "");
        EXPECT_EQ(m["Dinnye Teszt"], "0110");
        EXPECT_EQ(m["Eper Teszt"], "9332");

        // The old code with several new ones, alone: the picker gets its four rows; the code chosen
        // there is written at once and named with both occupations.
        ASSERT_TRUE(a->indul("Bodza Teszt").ok());
        k.prompter.shown.clear();
        std::vector<std::string> jeloltek;
        // Collects the codes it is offered, so the test can check that they are exactly the rows
        // of 1333, in ascending order, and then answers with the third of them.
        a->feor_konvertalas(false, [&](const std::vector<const alk::FeorPar*>& j) {
            for (const alk::FeorPar* p : j) jeloltek.push_back(shell::text::trim(p->feor08));
            return std::string("1326");
        });
        EXPECT_EQ(jeloltek, (std::vector<std::string>{"1324", "1325", "1326", "1327"}));
        EXPECT_EQ(feor08k(*a)["Bodza Teszt"], "1326");
        ASSERT_EQ(k.prompter.shown.size(), 1u);
        EXPECT_EQ(k.prompter.shown[0].text,
                  "Eredeti FEOR: \n1333 - Egészségügyi és szociális szolgáltatási tevékenységet folytató részegység "
                  "vezetője\n\nFEOR-08: \n1326 - Idősgondozási tevékenységet folytató egység vezetője");

        // In edit mode the same code goes to the buffer only.
        ASSERT_TRUE(a->indul("Cékla Teszt").ok());
        // Cékla's saved old code is 1214. It is overtyped with 9220 in the buffer only, and the
        // cancel below brings 1214 back, which the pass outside edit mode in the loop further down
        // depends on.
        ASSERT_TRUE(a->torzs().modositas());
        typed(a->torzs(), "feor", Value(std::string("9220")));
        a->feor_konvertalas(false, nullptr);
        EXPECT_EQ(a->torzs().szoveg("feor08"), "9332");
        EXPECT_EQ(feor08k(*a)["Cékla Teszt"], "");
        a->torzs().megsem();

        // A valid old code that the key pairs with nothing (1214, Önkormányzati képviselő; 2227,
        // Mentőápoló) is named as such, and the picker offers every FEOR-08 code (no rows given).
        for (const bool szerkeszt : {true, false}) {
            // The edit pass has to come first. The other one writes 2221 to the file, and after
            // that the check that the file still holds a blank code would fail.
            SCOPED_TRACE(szerkeszt);
            ASSERT_TRUE(a->indul("Cékla Teszt").ok());
            if (szerkeszt) {
                ASSERT_TRUE(a->torzs().modositas());
                typed(a->torzs(), "feor", Value(std::string("2227")));
            }
            k.prompter.shown.clear();
            int picker = 0;
            // An empty list of candidates tells the picker to offer every new code, where a list
            // with rows narrows it to those.
            a->feor_konvertalas(false, [&](const std::vector<const alk::FeorPar*>& j) {
                ++picker;
                EXPECT_TRUE(j.empty()) << "the whole FEOR-08 list, no candidates";
                return std::string("2221");
            });
            EXPECT_EQ(picker, 1);
            // At least one message is required before the first is read, as indexing an empty list
            // would be undefined. Outside edit mode a second follows with the result, checked
            // below.
            ASSERT_GE(k.prompter.shown.size(), 1u);
            const std::string regi = szerkeszt ? "2227 - Mentőápoló" : "1214 - Önkormányzati képviselő";
            // The message names the old code with its occupation, so the user can look for a match
            // by meaning.
            EXPECT_EQ(k.prompter.shown[0].text, "A(z) " + regi +
                                                    " FEOR-93 kódnak a KSH fordítókulcsa nem ad FEOR-08 párt. Válassza ki a "
                                                    "FEOR-08 kódot a listából!");
            for (auto& u : k.prompter.shown) EXPECT_EQ(u.text.find("nem található a törzsben"), std::string::npos);
            if (szerkeszt) {
                EXPECT_EQ(a->torzs().szoveg("feor08"), "2221");
                EXPECT_EQ(feor08k(*a)["Cékla Teszt"], "") << "the buffer only";
                a->torzs().megsem();
            } else {
                EXPECT_EQ(feor08k(*a)["Cékla Teszt"], "2221");
                ASSERT_EQ(k.prompter.shown.size(), 2u);
                // rfind with position 0 matches only at the very start, so this is a check for a
                // beginning: the occupation's name after 2221 is left out of it.
                EXPECT_EQ(k.prompter.shown[1].text.rfind("Eredeti FEOR: \n1214 - Önkormányzati képviselő\n\nFEOR-08: \n2221 - ", 0), 0u)
                    << k.prompter.shown[1].text;
            }
        }
        // A code the FEOR-93 list does not have is still not found.
        ASSERT_TRUE(a->indul("Eper Teszt").ok());
        ASSERT_TRUE(a->torzs().modositas());
        // 3243 is not in the old list at all, unlike 1214, which is listed but has no pairing.
        // Here the conversion stops with a message and does not offer the list.
        typed(a->torzs(), "feor", Value(std::string("3243")));
        k.prompter.shown.clear();
        a->feor_konvertalas(false, [](auto&) {
            ADD_FAILURE() << "no picker for an unknown code";
            return std::string();
        });
        ASSERT_EQ(k.prompter.shown.size(), 1u);
        EXPECT_EQ(k.prompter.shown[0].text, "Az eredeti FEOR nem található a törzsben!");
        a->torzs().megsem();
    }
}

// A table of the new codes alone (a damaged or hand-made feor.dbf) converts nothing and says so.
TEST(FeorKonvertalas, AKeyWithoutPairingsIsToldAndNothingChanges) {
    Konyvek k("feorny", "2011");
    {
        // One row in the table's text form, with both old columns blank and only the new code and
        // its name filled, so no old code can be matched to it. It takes the place of the
        // fixture's feor.dbf and therefore has to be written before the register opens.
        auto t = shell::parse_shipped_table("@table feor.dbf\n@fields feor C(4) | munkakor C(130) | feor08 C(4) | "
                                            "munkakor08 C(100)\n |  | 1110 | Törvényhozó, miniszter, államtitkár\n",
                                            "feor");
        ASSERT_TRUE(t.ok()) << t.error().message;
        ASSERT_TRUE(shell::write_shipped_table(*t, k.dir / "feor.dbf", CodePage::Cp1250).ok());
    }
    auto a = nyit(k, alk::evmodul_2011());
    ASSERT_TRUE(a);
    ment(*a, "Atom", "9901", "");
    k.prompter.shown.clear();
    // Passing no picker is enough: the conversion ends on the missing pairings before anyone would
    // have to be asked.
    a->feor_konvertalas(true, nullptr);
    // One message and nothing after it: the usual counts, such as one employee without a pairing,
    // are not given when the key as a whole is unusable.
    ASSERT_EQ(k.prompter.shown.size(), 1u);
    EXPECT_EQ(k.prompter.shown[0].text, alk::kFeorKulcsHianyzik);
    EXPECT_EQ(feor08k(*a)["Atom Teszt"], "");
}

namespace {
// Shorthand for a whole number as a field value, to keep the typed calls below short.
Value N(int n) { return Value(Decimal(n)); }
// Finds a box of the year's form by its field name, or null if the year has no such box; the tests
// use that null to tell which boxes a year has. The pointer leads into the register's own
// description, so it must not be kept after the register is gone. Callers check it before reading
// through it.
const shell::TorzsMezo* mezo_of(Alkalmbe& a, std::string_view nev) {
    for (auto& m : a.leiras().mezok)
        if (m.mezo == nev) return &m;
    return nullptr;
}
}  // namespace

// Opens each year and checks which boxes the form describes, how many options the lists have and
// on which page a box stands. Nothing is typed or saved here.
TEST(AlkalmbeRegi, EachYearsTabsFollowItsProfile) {
    struct Eset {
        const alk::Evmodul& ev;
        // The pension status is a different field from 2012 on, so the row names it. "nykod2013"
        // belongs to a later year and must be absent from all three.
        const char* nykod;
        size_t nyugdij, reszesul;  // items of the pension lists (0: no "Részesül")
        int vegzett_lap;
        size_t szja;               // SZJA options; the no-tax one below
        const char* nincs_szja;
        // Each flag says whether the year's form has the box of that name. The table shows them as
        // independent of one another: 2010 has atnjar and no cskedvkod, 2011 the reverse.
        bool fixaakieg, adojov, atnjar, cskedvkod, nyptbatlep;
        const char* cskosszeg_maszk;
    };
    const Eset esetek[] = {
        {alk::evmodul_2012(), "nykod2012", 11, 9, alk::kSzem1, 5, "Nem számol SZJA-t", true, false, false, true, false,
         "999 999 999"},
        {alk::evmodul_2011(), "nyugdijkod", 8, 0, alk::kKedv, 2, "Nem számol SZJA-t (0%)", false, true, false, true, true,
         "999 999 999"},
        {alk::evmodul_2010(), "nyugdijkod", 8, 0, alk::kKedv, 5, "Nem számol SZJA-t (0%)", false, true, true, false,
         false, "999 999"},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(years::szoveg(e.ev.ev));
        Konyvek k("lapok" + years::szoveg(e.ev.ev), years::szoveg(e.ev.ev));
        auto a = nyit(k, e.ev);
        ASSERT_TRUE(a);
        auto* nyk = mezo_of(*a, e.nykod);
        ASSERT_TRUE(nyk);
        EXPECT_EQ(nyk->elemek.size(), e.nyugdij);
        EXPECT_EQ(mezo_of(*a, "nykod2013"), nullptr);
        auto* resz = mezo_of(*a, "nyugdijk2");
        // A year without this list counts as 0 items, so one number covers both a missing box and
        // the length of a present one.
        EXPECT_EQ(resz ? resz->elemek.size() : 0u, e.reszesul);
        ASSERT_TRUE(mezo_of(*a, "vegzett"));
        EXPECT_EQ(mezo_of(*a, "vegzett")->lap, e.vegzett_lap);
        auto* szj = mezo_of(*a, "szjamod");
        ASSERT_TRUE(szj);
        // Fatal on a wrong length, since the list is indexed next. The options are numbered from
        // 1: in 2012 szja_nincs is 4, so the text is taken from index 3 of the five.
        ASSERT_EQ(szj->elemek.size(), e.szja);
        // The value computing no tax is the option of that text.
        EXPECT_EQ(szj->elemek[size_t(e.ev.szja_nincs - 1)].first, e.nincs_szja);
        EXPECT_EQ(mezo_of(*a, "fixaakieg") != nullptr, e.fixaakieg);
        EXPECT_EQ(mezo_of(*a, "adojov") != nullptr, e.adojov);
        EXPECT_EQ(mezo_of(*a, "atnjar") != nullptr, e.atnjar);
        EXPECT_EQ(mezo_of(*a, "cskedvkod") != nullptr, e.cskedvkod);
        EXPECT_EQ(mezo_of(*a, "nyptbatlep") != nullptr, e.nyptbatlep);
        EXPECT_EQ(mezo_of(*a, "cskosszeg")->maszk, e.cskosszeg_maszk);
    }
    EXPECT_EQ(alk::evmodul_2012().szja_nincs, 4);
    EXPECT_EQ(alk::evmodul_2011().szja_nincs, 2);
    EXPECT_EQ(alk::evmodul_2010().szja_nincs, 5);
}

// First the limit as a plain function of the year, the number of dependants and the number
// claimed, then the question it raises on the form of 2010.
TEST(AlkalmbeRegi, TheFamilyAllowanceOfEachYear) {
    struct Eset {
        const alk::Evmodul& ev;
        // The amounts grow with the number claimed: 412500 for two in 2012 is 206250 each, 125000
        // for two in 2011 is 62500 each. In 2010 three give 12000, or 4000 each, while two give
        // nothing.
        int eltartott, igenyelt;
        int64_t plafon;
    } const esetek[] = {
        {alk::evmodul_2012(), 3, 2, 412500}, {alk::evmodul_2011(), 2, 2, 125000}, {alk::evmodul_2010(), 3, 3, 12000},
        {alk::evmodul_2010(), 2, 2, 0},      {alk::evmodul_2010(), 0, 0, 0},
    };
    for (auto& e : esetek) EXPECT_EQ(alk::csalad_plafon(e.ev, e.eltartott, e.igenyelt), e.plafon) << years::szoveg(e.ev.ev);

    // 2010: with two dependants the limit is 0, so an amount is asked about; No puts back 0 and
    // no claim-list notice follows (the year has no list).
    Konyvek k("csal10", "2010");
    auto a = nyit(k, alk::evmodul_2010());
    ASSERT_TRUE(a);
    shell::Torzs& t = a->torzs();
    ASSERT_TRUE(t.uj_tetel().ok());
    typed(t, "eltszama", N(2));
    typed(t, "akteltsz", N(2));
    EXPECT_EQ(a->szam("cskosszeg"), 0);
    // The answers are queued on the prompter the register really asks, reached through its frame;
    // the cast also proves that it is the scripted one.
    auto* p = dynamic_cast<shell::ScriptedPrompter*>(&t.prompter());
    ASSERT_TRUE(p);
    // Put at the front, so the next question takes this answer ahead of any still waiting in the
    // queue.
    p->answers.push_front(false);
    const size_t elotte = k.prompter.shown.size();
    typed(t, "cskosszeg", N(5000));
    // Leaving the box is what compares the amount with the limit. No window is open, so the test
    // calls the hook itself. False means the focus may not move on.
    EXPECT_FALSE(t.leiras().hookok.elhagyva(t, "cskosszeg"));
    EXPECT_EQ(a->szam("cskosszeg"), 0);
    ASSERT_EQ(k.prompter.shown.size(), elotte + 1);
    EXPECT_EQ(k.prompter.shown.back().text, "A megadott érték az eltartottak száma alapján nem lehet nagyobb 0 Ft-nál! Folytassuk?");
    // Yes keeps a larger amount, without the notice about the claim list.
    typed(t, "cskosszeg", N(3000));
    p->answers.push_front(true);
    EXPECT_TRUE(t.leiras().hookok.elhagyva(t, "cskosszeg"));
    EXPECT_EQ(a->szam("cskosszeg"), 3000);
    // One question for each of the two amounts and nothing else, so the count has gone up by two
    // since the first was typed.
    EXPECT_EQ(k.prompter.shown.size(), elotte + 2);
    t.megsem();
}

// The amount belongs to tax mode 5: the box opens when that mode is chosen, and a change to
// another mode both empties and closes it, so no amount is left behind in a box the user can't
// reach.
TEST(AlkalmbeRegi, TheModeFiveAmountOf2012) {
    Konyvek k("fix12", "2012");
    auto a = nyit(k, alk::evmodul_2012());
    ASSERT_TRUE(a);
    shell::Torzs& t = a->torzs();
    ASSERT_TRUE(t.uj_tetel().ok());
    EXPECT_FALSE(t.engedelyezett("fixaakieg"));
    typed(t, "szjamod", N(5));
    EXPECT_TRUE(t.engedelyezett("fixaakieg"));
    typed(t, "fixaakieg", N(120000));
    typed(t, "szjamod", N(3));
    EXPECT_EQ(a->szam("fixaakieg"), 0);
    EXPECT_FALSE(t.engedelyezett("fixaakieg"));
    // The pension status "10" is kept whole.
    typed(t, "nykod2012", Value(std::string("10")));
    typed(t, "nyugdijk2", Value(std::string("8")));
    typed(t, "nev_v", Value(std::string("Kovács")));
    typed(t, "nev_k", Value(std::string("Éva")));
    yes_without_tax_id(t);
    ASSERT_EQ(t.mentes().kimenet, shell::Torzs::Kimenet::Mentve);
    // Read back after the save: a field one character wide would have cut the status to "1".
    EXPECT_EQ(shell::text::trim(t.szoveg("nykod2012")), "10");
    EXPECT_EQ(shell::text::trim(t.szoveg("nyugdijk2")), "8");
}

TEST(AlkalmbeRegi, TheTaxCreditFollowsTheLegalStatus) {
    // NA allows the tax credit, SN does not (the shipped statuses).
    for (const alk::Evmodul* ev : {&alk::evmodul_2011(), &alk::evmodul_2010()}) {
        SCOPED_TRACE(years::szoveg(ev->ev));
        Konyvek k("adojov" + years::szoveg(ev->ev), years::szoveg(ev->ev));
        auto a = nyit(k, *ev);
        ASSERT_TRUE(a);
        shell::Torzs& t = a->torzs();
        ASSERT_TRUE(t.uj_tetel().ok());
        EXPECT_TRUE(t.logikai("adojov"));
        EXPECT_TRUE(t.engedelyezett("adojov"));
        typed(t, "alkstat", Value(std::string("SN")));
        // The status is looked up when its box is left, so typing is followed by the hook. With
        // "SN" the tick is taken out and the box closed in the same step.
        EXPECT_TRUE(t.leiras().hookok.elhagyva(t, "alkstat"));
        EXPECT_FALSE(t.logikai("adojov"));
        EXPECT_FALSE(t.engedelyezett("adojov"));
        // Back to a status with the flag: enabled again, the user ticks it.
        typed(t, "alkstat", Value(std::string("NA")));
        EXPECT_TRUE(t.leiras().hookok.elhagyva(t, "alkstat"));
        EXPECT_TRUE(t.engedelyezett("adojov"));
        EXPECT_FALSE(t.logikai("adojov"));
        // An unknown status is refused and leaves the box as it was.
        typed(t, "adojov", Value(true));
        typed(t, "alkstat", Value(std::string("QQ")));
        // "QQ" is not in the table of statuses. The refusal must not run the step that clears the
        // tick, which was set just before to make that visible.
        EXPECT_FALSE(t.leiras().hookok.elhagyva(t, "alkstat"));
        EXPECT_TRUE(t.logikai("adojov"));
        t.megsem();
    }
}

// Which income type a change of the employment quality brings, from the year, the new quality and
// the present type. The function is checked first, then its effect on the form of 2010.
TEST(AlkalmbeRegi, TheQualitySetsTheIncomeTypeOfItsYear) {
    struct Eset {
        const alk::Evmodul& ev;
        const char *alkmin, *jelenlegi;
        // No value means the present type stays as it is. That differs from getting the same type
        // back, as with "41" in 2011 under "365". In 2010 the present type decides as well: "41"
        // turns "361" into "368" but leaves "365" alone.
        std::optional<std::string> jovt;
    } const esetek[] = {
        {alk::evmodul_2012(), "20", "365", "360"}, {alk::evmodul_2012(), "41", "360", "365"},
        {alk::evmodul_2012(), "46", "360", "999"}, {alk::evmodul_2011(), "30", "360", "363"},
        {alk::evmodul_2011(), "41", "365", "365"}, {alk::evmodul_2012(), "60", "360", std::nullopt},
        {alk::evmodul_2010(), "20", "368", "361"}, {alk::evmodul_2010(), "41", "365", std::nullopt},
        {alk::evmodul_2010(), "41", "361", "368"}, {alk::evmodul_2010(), "46", "361", "374"},
        {alk::evmodul_2010(), "30", "361", "365"}, {alk::evmodul_2014(), "46", "360", std::nullopt},
    };
    for (auto& e : esetek)
        EXPECT_EQ(alk::minoseg_jovt(e.ev, e.alkmin, e.jelenlegi), e.jovt) << years::szoveg(e.ev.ev) << " " << e.alkmin << " " << e.jelenlegi;

    // On the form: "46" gives 2010's "374", which clears a cost declaration made under "368".
    Konyvek k("minoseg10", "2010");
    auto a = nyit(k, alk::evmodul_2010());
    ASSERT_TRUE(a);
    shell::Torzs& t = a->torzs();
    ASSERT_TRUE(t.uj_tetel().ok());
    EXPECT_FALSE(t.engedelyezett("nyktgmod"));
    typed(t, "ovassz", Value(std::string("368")));
    EXPECT_TRUE(t.engedelyezett("nyktgmod"));
    // The boxes open one after the other: type "368" opens the way of declaring costs, and its
    // option 3 opens the amount. Both are filled here so that the change of quality has something
    // to clear.
    typed(t, "nyktgmod", N(3));
    EXPECT_TRUE(t.engedelyezett("nyktgossz"));
    typed(t, "nyktgossz", N(40000));
    typed(t, "alkmin", Value(std::string("46")));
    EXPECT_EQ(shell::text::trim(t.szoveg("ovassz")), "374");
    // The default option is 1, not 0, so clearing the declaration puts the choice back to 1 while
    // the amount becomes 0.
    EXPECT_EQ(a->szam("nyktgmod"), 1);
    EXPECT_EQ(a->szam("nyktgossz"), 0);
    EXPECT_FALSE(t.engedelyezett("nyktgmod"));
    t.megsem();
}

TEST(AlkalmbeRegi, TheLegalRelationshipPageOfEachYear) {
    struct Eset {
        const alk::Evmodul& ev;
        size_t ktg;
        // Whether each box exists in the year. Only 2012 has both minjara and gminjara; 2010 has
        // the first alone, together with tevjelljov.
        bool csakjar, minjara, gminjara, otjc1, tevjelljov;
    } const esetek[] = {
        {alk::evmodul_2012(), 4, true, true, true, true, false},
        {alk::evmodul_2011(), 4, true, false, false, true, false},
        {alk::evmodul_2010(), 3, false, true, false, false, true},
    };
    for (auto& e : esetek) {
        SCOPED_TRACE(years::szoveg(e.ev.ev));
        Konyvek k("jogv" + years::szoveg(e.ev.ev), years::szoveg(e.ev.ev));
        auto a = nyit(k, e.ev);
        ASSERT_TRUE(a);
        ASSERT_TRUE(mezo_of(*a, "nyktgmod"));
        EXPECT_EQ(mezo_of(*a, "nyktgmod")->elemek.size(), e.ktg);
        EXPECT_EQ(mezo_of(*a, "csakjar") != nullptr, e.csakjar);
        EXPECT_EQ(mezo_of(*a, "minjara") != nullptr, e.minjara);
        EXPECT_EQ(mezo_of(*a, "gminjara") != nullptr, e.gminjara);
        EXPECT_EQ(mezo_of(*a, "otjc1") != nullptr, e.otjc1);
        EXPECT_EQ(mezo_of(*a, "tevjelljov") != nullptr, e.tevjelljov);
    }
}

// Follows three boxes that depend on each other: being a company member, taking the minimum base,
// and the data of another company. The steps build on one another, so their order matters.
TEST(AlkalmbeRegi, TheMinimumContributionBaseOf2010) {
    Konyvek k("minjara10", "2010");
    auto a = nyit(k, alk::evmodul_2010());
    ASSERT_TRUE(a);
    shell::Torzs& t = a->torzs();
    ASSERT_TRUE(t.uj_tetel().ok());
    // Any employee may take it; the market income only a company member who takes it.
    EXPECT_TRUE(t.engedelyezett("minjara"));
    EXPECT_FALSE(t.engedelyezett("tevjelljov"));
    EXPECT_FALSE(t.engedelyezett("masikvasz"));
    typed(t, "tarsasvall", Value(true));
    EXPECT_TRUE(t.engedelyezett("masikvasz"));
    // Being a company member is not enough for the market income; the minimum base has to be taken
    // too. The box opens only after both ticks.
    EXPECT_FALSE(t.engedelyezett("tevjelljov"));
    typed(t, "masikvasz", Value(std::string("12345678-1-12")));
    typed(t, "masikvall", Value(std::string("Másik Kft.")));
    // Taking the minimum base shuts out another company's data: the tax number and name typed just
    // before are emptied and the tax number's box closed.
    typed(t, "minjara", Value(true));
    EXPECT_EQ(shell::text::trim(t.szoveg("masikvasz")), "");
    EXPECT_EQ(shell::text::trim(t.szoveg("masikvall")), "");
    EXPECT_FALSE(t.engedelyezett("masikvasz"));
    EXPECT_TRUE(t.engedelyezett("tevjelljov"));
    typed(t, "tevjelljov", N(250000));
    typed(t, "tarsasvall", Value(false));
    // The amount needs both ticks, so losing the membership clears it although the minimum base
    // stays ticked.
    EXPECT_EQ(a->szam("tevjelljov"), 0);
    EXPECT_FALSE(t.engedelyezett("tevjelljov"));
    EXPECT_TRUE(t.logikai("minjara"));  // kept: it is no company member's box in 2010
    t.megsem();
}

TEST(AlkalmbeRegi, TheDiscountPageOfEachYear) {
    // The results fit the wage times 1.3 times the weekly hours over 40: 100000 at 30 hours gives
    // 97500, and 73500 at 40 hours gives 95550. With 0 hours the base is 0.
    EXPECT_EQ(alk::jarkedv_alap(Decimal(int64_t(100000)), 30), 97500);
    EXPECT_EQ(alk::jarkedv_alap(Decimal(int64_t(73500)), 40), 95550);
    EXPECT_EQ(alk::jarkedv_alap(Decimal(int64_t(78000)), 0), 0);
    struct Eset {
        const alk::Evmodul& ev;
        const char* start;
        bool bonusz;
        const char *jarkedv, *elso, *masodik;  // the deadline captions of a plain card
    } const esetek[] = {
        {alk::evmodul_2012(), "S&tart", true, "&Álláskereső személy fogl. kedvezménye", "17 %-os adókedvezmény határideje:",
         "7 %-os adókedvezmény határideje:"},
        {alk::evmodul_2011(), "Sta&rt program", false, "&Tartós munkanélküli járulékkedvezménye",
         "10 %-os járulékkedvezmény határideje:", "20 %-os járulékkedvezmény határideje:"},
        {alk::evmodul_2010(), "Sta&rt program", false, "&Tartós munkanélküli járulékkedvezménye",
         "10 %-os járulékkedvezmény határideje:", "20 %-os járulékkedvezmény határideje:"},
    };
    for (auto& e : esetek) {
        SCOPED_TRACE(years::szoveg(e.ev.ev));
        Konyvek k("kedv" + years::szoveg(e.ev.ev), years::szoveg(e.ev.ev));
        auto a = nyit(k, e.ev);
        ASSERT_TRUE(a);
        ASSERT_TRUE(mezo_of(*a, "startkar"));
        EXPECT_EQ(mezo_of(*a, "startkar")->felirat, e.start);
        EXPECT_EQ(mezo_of(*a, "startkarb") != nullptr, e.bonusz);
        ASSERT_TRUE(mezo_of(*a, "jarkedv"));
        EXPECT_EQ(mezo_of(*a, "jarkedv")->felirat, e.jarkedv);
        EXPECT_EQ(mezo_of(*a, "jarkedv_cimke") != nullptr, years::szoveg(e.ev.ev) != "2012");
        shell::Torzs& t = a->torzs();
        ASSERT_TRUE(t.uj_tetel().ok());
        // Read before anything is typed, while the field still holds the wage New offered; the
        // expected base is worked out from it below, so the test does not repeat the year's
        // figure.
        const Decimal minimalber = t.get("alapber").as_decimal();  // New's base wage
        EXPECT_EQ(a->start1_felirat(), e.elso);
        EXPECT_EQ(a->start2_felirat(), e.masodik);
        // The job-seeker discount without an entry date: refused in 2010 and 2011.
        const size_t elotte = k.prompter.shown.size();
        typed(t, "jarkedv", Value(true));
        // 2012 takes the tick without an entry date and without a word. In 2010 and 2011 one
        // message appears and the tick is taken out again.
        EXPECT_EQ(t.logikai("jarkedv"), years::szoveg(e.ev.ev) == "2012");
        EXPECT_EQ(k.prompter.shown.size(), elotte + (years::szoveg(e.ev.ev) == "2012" ? 0 : 1));
        // With the entry date: the end a year on, the base from the minimum wage and the hours.
        typed(t, "belepdat", Value(*Date::from_ymd(e.ev.ev, 3, 1)));
        typed(t, "hetiora", N(30));
        // In 2012 the first tick was accepted and is still on, so it is taken out first: the end
        // date and the base are worked out as the box is ticked, by now with the date and the
        // hours in place.
        typed(t, "jarkedv", Value(false));
        typed(t, "jarkedv", Value(true));
        // The end is 365 days on, not the same day of the next year. From 1 March 2010 that is 1
        // March 2011, but from 1 March 2011 it is 29 February 2012.
        EXPECT_EQ(t.get("jarkedvdat").date(), Date::from_ymd(e.ev.ev, 3, 1)->add_days(365));
        // In 2012, for instance, New offers 93000, so 30 hours give a base of 90675.
        EXPECT_EQ(a->szam("jarkedvo"), alk::jarkedv_alap(minimalber, 30));
        EXPECT_TRUE(t.engedelyezett("jarkedvo"));
        typed(t, "jarkedv", Value(false));
        // Taking the tick out clears the end date and the base and closes the base's box, so
        // nothing of the discount stays in the record.
        EXPECT_TRUE(t.get("jarkedvdat").date().is_empty());
        EXPECT_EQ(a->szam("jarkedvo"), 0);
        EXPECT_FALSE(t.engedelyezett("jarkedvo"));
        t.megsem();
    }
}

TEST(AlkalmbeRegi, A2010CardNeedsTheEntryDate) {
    Konyvek k("kartya10", "2010");
    auto a = nyit(k, alk::evmodul_2010());
    ASSERT_TRUE(a);
    shell::Torzs& t = a->torzs();
    ASSERT_TRUE(t.uj_tetel().ok());
    EXPECT_FALSE(t.engedelyezett("vegzett"));
    typed(t, "startkarp", Value(true));
    // The tick does not stay without an entry date. The message is shown by the tick itself, with
    // no leaving of the box.
    EXPECT_FALSE(t.logikai("startkarp"));
    ASSERT_FALSE(k.prompter.shown.empty());
    EXPECT_EQ(k.prompter.shown.back().text, "Először töltse ki a belépés dátumát!");
    typed(t, "belepdat", Value(*Date::from_ymd(2010, 2, 1)));
    typed(t, "startkar", Value(true));
    EXPECT_TRUE(t.logikai("startkar"));
    // The education box was closed on the new employee and opens with the card.
    EXPECT_TRUE(t.engedelyezett("vegzett"));
    // No education rule in 2010: a graduate's plain card keeps the year-long first deadline.
    typed(t, "vegzett", N(3));
    typed(t, "startkez", Value(*Date::from_ymd(2010, 5, 31)));
    typed(t, "starterv", Value(*Date::from_ymd(2012, 12, 31)));
    // A year from the card's date less one day: 31 May 2010 gives 30 May 2011. It falls well
    // before the card's own expiry in 2012, so the expiry does not shorten it.
    EXPECT_EQ(t.get("start1kat").date(), *Date::from_ymd(2011, 5, 30));
    t.megsem();
}

// Three employees are saved and the second is opened for editing and cancelled. The module's flag
// megsem_elsore decides who is current afterwards.
TEST(AlkalmbeRegi, CancelGoesToTheFirstEmployeeOnlyIn2010) {
    for (const alk::Evmodul* ev : {&alk::evmodul_2010(), &alk::evmodul_2011(), &alk::evmodul_2012()}) {
        SCOPED_TRACE(years::szoveg(ev->ev));
        Konyvek k("megsem" + years::szoveg(ev->ev), years::szoveg(ev->ev));
        auto a = nyit(k, *ev);
        ASSERT_TRUE(a);
        // The names are entered in alphabetical order, so "Antal" is the first both by name and by
        // entry, and the second jumped to is "Bognár" either way.
        felvesz(*a, "Antal", "Anna");
        felvesz(*a, "Bognár", "Béla");
        felvesz(*a, "Csonka", "Cecília");
        shell::Torzs& t = a->torzs();
        ASSERT_TRUE(t.ugrik(2).ok());
        ASSERT_TRUE(t.modositas());
        t.megsem();
        EXPECT_EQ(shell::text::trim(t.szoveg("nev_v")), ev->megsem_elsore ? "Antal" : "Bognár");
    }
}

TEST(AlkalmbeRegi, TheIndependentActivityControlsFollowTheIncomeType) {
    // 2012 and 2011: "365" shows them and asks the pay title; any other type hides them and
    // clears the declaration. 2010 shows them always.
    for (const alk::Evmodul* ev : {&alk::evmodul_2012(), &alk::evmodul_2011(), &alk::evmodul_2010()}) {
        SCOPED_TRACE(years::szoveg(ev->ev));
        Konyvek k("onallo" + years::szoveg(ev->ev), years::szoveg(ev->ev));
        auto a = nyit(k, *ev);
        ASSERT_TRUE(a);
        shell::Torzs& t = a->torzs();
        ASSERT_TRUE(t.uj_tetel().ok());
        const bool mindig = ev->onallo_mindig;
        EXPECT_EQ(t.lathato("nyktgmod"), mindig);
        // The field and both codes are taken from the module, so the same steps run for each year
        // although 2010 keeps its income type in another column.
        typed(t, ev->jovt_mezo.c_str(), Value(ev->onallo_jovt));
        EXPECT_TRUE(t.lathato("nyktgmod"));
        EXPECT_TRUE(t.engedelyezett("nyktgmod"));
        // The pay title is asked for only where the controls come and go with the type; the form
        // of 2010 has no such box.
        if (!mindig) {
            EXPECT_TRUE(t.lathato("otjc1"));
            EXPECT_TRUE(t.engedelyezett("otjc1"));
        }
        typed(t, "nyktgmod", N(3));
        typed(t, ev->jovt_mezo.c_str(), Value(ev->jovt_alap));
        // Visible and usable are two things: under another type the controls of 2010 stay on the
        // page but are closed, while the later years hide them. The declaration goes back to 1 in
        // both cases.
        EXPECT_EQ(t.lathato("nyktgmod"), mindig);
        EXPECT_FALSE(t.engedelyezett("nyktgmod"));
        EXPECT_EQ(a->szam("nyktgmod"), 1);
        t.megsem();
    }
}

// The rule is a plain function giving back whether the date stands, the date to put in the box and
// the message. It is checked on its own first, then through the leave hook of the box.
TEST(AlkalmbeRegi, TheTransferDateOf2011IsTheFirstDayOfAMonthOfTheYear) {
    struct Eset {
        Date d;
        bool elfogadva;
        // The value to go into the box. An empty date is accepted as it is, a day within the month
        // is moved back to the first of the same month, so 31 December becomes 1 December, and a
        // date of another year is replaced by an empty one.
        Date ertek;
        const char* uzenet;
    } const esetek[] = {
        {Date(), true, Date(), ""},
        {*Date::from_ymd(2011, 3, 1), true, *Date::from_ymd(2011, 3, 1), ""},
        {*Date::from_ymd(2011, 3, 15), false, *Date::from_ymd(2011, 3, 1), "Csak a hónap első napja adható meg!"},
        {*Date::from_ymd(2011, 12, 31), false, *Date::from_ymd(2011, 12, 1), "Csak a hónap első napja adható meg!"},
        {*Date::from_ymd(2010, 5, 1), false, Date(), "Csak 2011-es dátum adható meg!"},
        {*Date::from_ymd(2012, 1, 1), false, Date(), "Csak 2011-es dátum adható meg!"},
    };
    for (auto& e : esetek) {
        auto d = alk::atlepes_datum(2011, e.d);
        EXPECT_EQ(d.elfogadva, e.elfogadva) << e.d.to_string();
        EXPECT_EQ(d.ertek, e.ertek) << e.d.to_string();
        EXPECT_EQ(d.uzenet, e.uzenet) << e.d.to_string();
    }
    // On the page: a mid-month date moved to the first with the message, the focus kept, the
    // corrected date accepted when the box is left again; another year emptied.
    Konyvek k("atlep11", "2011");
    auto a = nyit(k, alk::evmodul_2011());
    ASSERT_TRUE(a);
    shell::Torzs& t = a->torzs();
    ASSERT_TRUE(t.uj_tetel().ok());
    EXPECT_TRUE(t.get("nyptbatlep").date().is_empty()) << "New gives it no value";
    typed(t, "nyptbatlep", Value(*Date::from_ymd(2011, 6, 15)));
    EXPECT_FALSE(t.leiras().hookok.elhagyva(t, "nyptbatlep"));
    EXPECT_EQ(k.prompter.shown.back().title, "Hibás dátum");
    EXPECT_EQ(k.prompter.shown.back().text, "Csak a hónap első napja adható meg!");
    EXPECT_EQ(t.get("nyptbatlep").date(), *Date::from_ymd(2011, 6, 1));
    // The corrected date passes the same check, so a user who simply goes on is not held in the
    // box a second time.
    EXPECT_TRUE(t.leiras().hookok.elhagyva(t, "nyptbatlep"));
    typed(t, "nyptbatlep", Value(*Date::from_ymd(2010, 6, 1)));
    EXPECT_FALSE(t.leiras().hookok.elhagyva(t, "nyptbatlep"));
    EXPECT_EQ(k.prompter.shown.back().text, "Csak 2011-es dátum adható meg!");
    EXPECT_TRUE(t.get("nyptbatlep").date().is_empty());
    // The emptied box can be left too, as an empty date counts as acceptable.
    EXPECT_TRUE(t.leiras().hookok.elhagyva(t, "nyptbatlep"));
    t.megsem();
}

// A base can be in place while the entry date it rests on has since been emptied. Typing over it
// then has to bring the message in each of the three years, 2012 included, where the tick itself
// is accepted without the date.
TEST(AlkalmbeRegi, TheJobSeekerBaseTypedWithoutTheEntryDateIsRefusedEveryYear) {
    for (const alk::Evmodul* ev : {&alk::evmodul_2012(), &alk::evmodul_2011(), &alk::evmodul_2010()}) {
        SCOPED_TRACE(years::szoveg(ev->ev));
        Konyvek k("jarkedvo" + years::szoveg(ev->ev), years::szoveg(ev->ev));
        auto a = nyit(k, *ev);
        ASSERT_TRUE(a);
        shell::Torzs& t = a->torzs();
        ASSERT_TRUE(t.uj_tetel().ok());
        typed(t, "belepdat", Value(*Date::from_ymd(ev->ev, 2, 1)));
        typed(t, "jarkedv", Value(true));
        // Overwrites the base that the tick worked out, which shows the calculated figure is only
        // an offer.
        typed(t, "jarkedvo", N(95000));
        EXPECT_EQ(a->szam("jarkedvo"), 95000) << "with an entry date the base is the user's";
        // The entry date emptied afterwards: a base typed is refused, the entry date asked for.
        typed(t, "belepdat", Value(Date()));
        const size_t elotte = k.prompter.shown.size();
        typed(t, "jarkedvo", N(90000));
        ASSERT_EQ(k.prompter.shown.size(), elotte + 1);
        EXPECT_EQ(k.prompter.shown.back().title, "Adathiba");
        EXPECT_EQ(k.prompter.shown.back().text, "Először töltse ki a belépés dátumát!");
        // The refused amount does not leave the earlier 95000 in place; the base goes to 0.
        EXPECT_EQ(a->szam("jarkedvo"), 0);
        t.megsem();
    }
}

// The two deadline captions have two sources: ticking a card sets them one way, showing an
// employee from the list sets them another. The test changes between the two to pin down which one
// is on the page at each step.
TEST(AlkalmbeRegi, TheDeadlineCaptionsATickSetsStayUntilTheListShowsAnEmployee) {
    // 2012 words the plain card's and BÓNUSZ's first deadline on the tick otherwise than when the
    // list shows the employee.
    Konyvek k("felirat12", "2012");
    auto a = nyit(k, alk::evmodul_2012());
    ASSERT_TRUE(a);
    shell::Torzs& t = a->torzs();
    // An employee without a card, so that the list has someone else to move to at the end.
    felvesz(*a, "Antal", "Anna");
    ASSERT_TRUE(t.uj_tetel().ok());
    typed(t, "nev_v", Value(std::string("Bognár")));
    typed(t, "startkar", Value(true));
    EXPECT_EQ(a->start1_felirat(), "17 %-os járulékkedvezmény határideje:");
    EXPECT_EQ(a->start2_felirat(), "7 %-os adókedvezmény határideje:");
    typed(t, "startkarb", Value(true));
    EXPECT_EQ(a->start1_felirat(), "27 %-os járulékkedvezmény határideje:");
    EXPECT_EQ(a->start2_felirat(), "");
    typed(t, "startkarb", Value(false));
    EXPECT_EQ(a->start1_felirat(), "27 %-os járulékkedvezmény határideje:") << "unticking leaves them";
    // Ticked again because the record is to be saved with this card; the captions checked after
    // the save and after the cancel depend on it.
    typed(t, "startkarb", Value(true));
    typed(t, "belepdat", Value(*Date::from_ymd(2012, 3, 1)));
    typed(t, "startkez", Value(*Date::from_ymd(2012, 3, 1)));
    typed(t, "starterv", Value(*Date::from_ymd(2013, 2, 28)));
    yes_without_tax_id(t);
    ASSERT_EQ(t.mentes().kimenet, shell::Torzs::Kimenet::Mentve);
    // Saved: the list shows it, with the record's wording.
    EXPECT_EQ(a->start1_felirat(), "27 %-os adókedvezmény határideje:");
    EXPECT_EQ(a->start2_felirat(), "");
    // A tick abandoned: its captions stay after "Mégsem" until the list moves.
    ASSERT_TRUE(t.modositas());
    typed(t, "startkare", Value(true));
    t.megsem();
    // After the cancel the record has its old card again while the second caption still speaks of
    // the abandoned one: the cancel restores the data and does not word the captions anew.
    EXPECT_TRUE(t.logikai("startkarb"));
    EXPECT_EQ(a->start1_felirat(), "27 %-os adókedvezmény határideje:");
    EXPECT_EQ(a->start2_felirat(), "17 %-os adókedvezmény határideje:");
    ASSERT_TRUE(t.elso().ok());
    EXPECT_EQ(shell::text::trim(t.szoveg("nev_v")), "Antal");
    // Moving in the list words the captions for the employee shown. Without a card they are the
    // plain ones, with "adókedvezmény" where the tick had said "járulékkedvezmény".
    EXPECT_EQ(a->start1_felirat(), "17 %-os adókedvezmény határideje:");
    EXPECT_EQ(a->start2_felirat(), "7 %-os adókedvezmény határideje:");
}

TEST(AlkalmbeRegi, TheOccupationCaptionAndTheContributionOnlyTooltipOfEachYear) {
    // Before 2012 one caption stands before the FEOR-93 code and the job title beside it;
    // 2011's contribution-only tick has no tooltip, 2012's has, 2010 has no such tick.
    struct Eset {
        const alk::Evmodul& ev;
        // Null says the year has no such box, an empty string that the box is there with no text.
        // So 2011 with "" must have the contribution-only box, and 2010 with null must not.
        const char *beosztas, *feor, *csakjar_tipp;
    } const esetek[] = {
        {alk::evmodul_2012(), "Munkakör:", nullptr, "Csak járulék számfejtése jövedelemkivét nélkül"},
        {alk::evmodul_2011(), "", "FEOR/munkakör:", ""},
        {alk::evmodul_2010(), "", "FEOR/munkakör:", nullptr},
    };
    for (auto& e : esetek) {
        SCOPED_TRACE(years::szoveg(e.ev.ev));
        Konyvek k("feorfel" + years::szoveg(e.ev.ev), years::szoveg(e.ev.ev));
        auto a = nyit(k, e.ev);
        ASSERT_TRUE(a);
        ASSERT_TRUE(mezo_of(*a, "beosztas"));
        EXPECT_EQ(mezo_of(*a, "beosztas")->felirat, e.beosztas);
        EXPECT_EQ(mezo_of(*a, "feor") != nullptr, e.feor != nullptr);
        if (e.feor) { EXPECT_EQ(mezo_of(*a, "feor")->felirat, e.feor); }
        EXPECT_EQ(mezo_of(*a, "csakjar") != nullptr, e.csakjar_tipp != nullptr);
        if (e.csakjar_tipp) { EXPECT_EQ(mezo_of(*a, "csakjar")->tipp, e.csakjar_tipp); }
    }
}

// 2013 stands in the table as the contrast: the period boxes and the two cards of 2012 are gone
// there, and the type of relationship has come in.
TEST(AlkalmbeRegi, TheDiscountsOf2012AndTheirPeriods) {
    struct Eset {
        const alk::Evmodul& ev;
        bool uj, szadokedv, karrierhid, szakedvtip, jovtip;
    } const esetek[] = {
        {alk::evmodul_2012(), true, true, true, false, false},
        {alk::evmodul_2011(), false, false, false, false, false},
        {alk::evmodul_2010(), false, false, false, false, false},
        {alk::evmodul_2013(), false, true, true, true, true},
    };
    for (auto& e : esetek) {
        SCOPED_TRACE(years::szoveg(e.ev.ev));
        Konyvek k("kedv12" + years::szoveg(e.ev.ev), years::szoveg(e.ev.ev));
        auto a = nyit(k, e.ev);
        ASSERT_TRUE(a);
        for (const char* f : {"reszmkedv", "rmkedvtol", "rmkedvig", "rehabkar", "rbkedvtol", "rbkedvig"})
            EXPECT_EQ(mezo_of(*a, f) != nullptr, e.uj) << f;
        EXPECT_EQ(mezo_of(*a, "szadokedv") != nullptr, e.szadokedv);
        EXPECT_EQ(mezo_of(*a, "karrierhid") != nullptr, e.karrierhid);
        EXPECT_EQ(mezo_of(*a, "szakedvtip") != nullptr, e.szakedvtip);
        // The relationship type is no box of 2010-2012 (the income type is), and New leaves it blank.
        EXPECT_EQ(mezo_of(*a, "jovtip") != nullptr, e.jovtip);
        // The page's captions of the year.
        ASSERT_TRUE(mezo_of(*a, "alkmin"));
        // The flag for the relationship type also marks the year with the newer captions, so the
        // same column of the table picks the expected wording here and in the next lines.
        EXPECT_EQ(mezo_of(*a, "alkmin")->felirat, e.jovtip ? "Alk.min.:" : "Alkalmazás min.:");
        EXPECT_EQ(a->alapber_felirat(), e.jovtip ? "Havi alapbér:" : "Alapbér:");
        if (auto* o = mezo_of(*a, "otjc1")) { EXPECT_EQ(o->felirat, e.jovtip ? "Alapértelmezett jogcím:" : "Önálló tev. jöv. jogcíme:"); }
        // The rest types into the boxes found only in 2012, so the other years stop here.
        if (!e.uj) continue;
        shell::Torzs& t = a->torzs();
        ASSERT_TRUE(t.uj_tetel().ok());
        // The field is read although the form has no box for it: it still exists in the table, and
        // New must not fill it.
        EXPECT_EQ(a->szam("jovtip"), 0);
        // The two discounts keep the same rule, so one loop goes through both with the names of
        // the tick and of the two dates.
        for (auto [box, tol, ig] : {std::tuple{"reszmkedv", "rmkedvtol", "rmkedvig"},
                                    std::tuple{"rehabkar", "rbkedvtol", "rbkedvig"}}) {
            SCOPED_TRACE(box);
            EXPECT_FALSE(t.engedelyezett(tol));
            typed(t, box, Value(true));
            EXPECT_TRUE(t.engedelyezett(tol));
            EXPECT_TRUE(t.engedelyezett(ig));
            typed(t, tol, Value(*Date::from_ymd(2012, 3, 1)));
            typed(t, ig, Value(*Date::from_ymd(2012, 9, 30)));
            // Both dates were filled, so taking out the tick has something to clear: the two are
            // emptied and closed together.
            typed(t, box, Value(false));
            EXPECT_TRUE(t.get(tol).date().is_empty());
            EXPECT_TRUE(t.get(ig).date().is_empty());
            EXPECT_FALSE(t.engedelyezett(ig));
        }
        // The rehabilitation tick is a company member's tax discount.
        EXPECT_EQ(a->rehab_felirat(), "Re&habilitációs kártya kedvezménye");
        typed(t, "tarsasvall", Value(true));
        // The caption follows the membership tick at once, in both directions, as the same box
        // means another discount for a company member.
        EXPECT_EQ(a->rehab_felirat(), "&EV/Társas váll.-t megillető adókedv.");
        typed(t, "tarsasvall", Value(false));
        EXPECT_EQ(a->rehab_felirat(), "Re&habilitációs kártya kedvezménye");
        t.megsem();
    }
}

TEST(AlkalmbeRegi, CodeBoxesTakeTheBeginningOfACodeUpTo2012) {
    // "2" begins the quality "20" and "1" the title code "12": accepted as typed up to 2012, the
    // notice naming the first such code; from 2013 a code is looked up whole.
    for (const alk::Evmodul* ev : {&alk::evmodul_2012(), &alk::evmodul_2011(), &alk::evmodul_2010(), &alk::evmodul_2014()}) {
        SCOPED_TRACE(years::szoveg(ev->ev));
        // Compared as text, which orders the years correctly because they all have four digits.
        const bool elotag = years::szoveg(ev->ev) <= "2012";
        std::vector<std::string> jelzesek;
        Konyvek k("elotag" + years::szoveg(ev->ev), years::szoveg(ev->ev));
        auto a = nyit(k, *ev, &jelzesek);
        ASSERT_TRUE(a);
        shell::Torzs& t = a->torzs();
        ASSERT_TRUE(t.uj_tetel().ok());
        typed(t, "alkmin", Value(std::string("2")));
        EXPECT_EQ(t.leiras().hookok.elhagyva(t, "alkmin"), elotag);
        // Up to 2012 the shortened code stays in the field as typed and is not completed to "20".
        // In 2014 it is refused and the field has "20" again.
        EXPECT_EQ(t.szoveg("alkmin"), elotag ? "2" : "20");
        if (elotag) {
            ASSERT_FALSE(jelzesek.empty());
            EXPECT_EQ(jelzesek.back(), "20 - Munkaviszony");
        } else {
            EXPECT_EQ(k.prompter.shown.back().text, "Nem létező alkalmazás minősége kód!");
        }
        typed(t, "nypjc", Value(std::string("1")));
        EXPECT_EQ(t.leiras().hookok.elhagyva(t, "nypjc"), elotag);
        EXPECT_EQ(t.szoveg("nypjc"), elotag ? "1" : "00");
        // No title code begins with "9", so this is refused under the looser rule as well.
        typed(t, "nypjc", Value(std::string("9")));
        EXPECT_FALSE(t.leiras().hookok.elhagyva(t, "nypjc"));
        // A refusal puts in "00" and not what was there before: up to 2012 the field had held the
        // accepted "1".
        EXPECT_EQ(t.szoveg("nypjc"), "00");
        EXPECT_EQ(k.prompter.shown.back().text, "Nem létező jogcímkód kód!");
        t.megsem();
    }
}
