// The registers up to 2009 on the one frame: the year's tables and New's defaults, the save
// checks as the user meets them, the copy, the deletion policies (cascade in 2009, refused while
// payroll exists up to 2006, checked again under the lock), the code boxes, the mid-year refund
// of one employee and of all (a record held by another user named, not counted), and two
// registers on one table.
#include <gtest/gtest.h>

#include "fixture.h"
#include "payroll/registers/alkalmbe.h"
#include "payrollcore/loader/tables.h"
#include "shell/helpers.h"
#include "shell/shipped.h"
#include "platform/table/structure.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <map>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vexo;
using namespace vexo::payroll;
using namespace vexo::payroll::test;

namespace {

// A failed open is reported and gives null instead of ending the test, so callers check the
// pointer before going on. A prompter passed in is still used after this returns, as when torles
// puts its question, so it must outlive the register; tests that pass none read the messages from
// k.prompter.
std::unique_ptr<Alkalmbe> nyit(Konyvek& k, const alk::Evmodul& ev, shell::Prompter* p = nullptr) {
    auto a = Alkalmbe::open(ev, k.env(p));
    EXPECT_TRUE(a.ok()) << (a.ok() ? "" : a.error().message);
    return a.ok() ? std::move(*a) : nullptr;
}

// A table of the data folder from its text (the shipped format).
void tabla(Konyvek& k, const std::string& szoveg) {
    // The file name is taken from the text's own @table line. ASSERT returns from this helper and
    // not from the test, so after a failure here the caller still runs on, with the failure
    // recorded.
    auto t = shell::parse_shipped_table(szoveg, "fixture");
    ASSERT_TRUE(t.ok()) << t.error().message;
    ASSERT_TRUE(shell::write_shipped_table(*t, k.dir / t->file, CodePage::Cp1250).ok());
}

// The settings of 2009 the refund reads (fixtures, not the year's values).
void beallitas_2009(Konyvek& k) {
    // The 71 500 in minimalber comes back in the expectations: it is the alapber that New offers,
    // and the 92 950 of the save checks is 1.3 times it. A change here moves both.
    tabla(k, "@table berbea09.dbf\n@fields minimalber N(9,0) | maxbsz N(2,0) | aodjmax N(9,0) | adojszaz N(5,2) | "
             "magannyak N(5,2)\n71500 | 15 | 15100 | 18 | 0\n");
    // plussz carries the tax of the band below: 18 % of 1 900 000 is 342 000 here, and 18 % of 1
    // 000 000 is 180 000 in the next table. A band limit and its plussz change together.
    tabla(k, "@table szjas09.dbf\n@fields tol N(12,0) | ig N(12,0) | szazalek N(5,2) | plussz N(12,0)\n"
             "1 | 1900000 | 18 | 0\n1900001 | 999999999 | 36 | 342000\n");
    tabla(k, "@table szjas0907.dbf\n@fields tol N(12,0) | ig N(12,0) | szazalek N(5,2) | plussz N(12,0)\n"
             "1 | 1000000 | 18 | 0\n1000001 | 999999999 | 36 | 180000\n");
    tabla(k, "@table csalk09.dbf\n@fields gysz N(10,0) | cskedv N(10,0)\n1 | 4000\n2 | 4000\n3 | 4000\n");
}

// Payroll months of the percentage method: gross and base 150 000 (30 000 recomputed at 20 %).
void honapok(Konyvek& k, int64_t sorsz, std::vector<std::pair<int, int64_t>> ho_fizszja) {
    // Appends through a cursor of its own, beside whatever register is open on the books, which
    // also lets a test use it as another user's work. The refund a month yields is fizszja less 30
    // 000 (20 % of 150 000): 31 500 gives 1 500, and 29 000 gives a negative amount.
    auto c = table::Cursor::open(k.path(k.g.ktar + "/ber.dbf"));
    ASSERT_TRUE(c.ok()) << c.error().message;
    for (auto [ho, fizszja] : ho_fizszja) {
        table::FieldValues v = {{"sorsz", Value(Decimal(sorsz))},         {"ho", Value(Decimal(ho))},
                                {"bruttober", Value(Decimal(150000))},    {"rjo", Value(Decimal(150000))},
                                {"szjaalap", Value(Decimal(150000))},     {"fizszja", Value(Decimal(fizszja))}};
        // Fields the table lacks are dropped before the append, so the helper also serves books
        // where ber_oszlopok has not added rjo, as in the deletion tests.
        std::erase_if(v, [&](auto& f) { return c->field_index(f.first) < 0; });
        ASSERT_TRUE(c->append(v).ok());
        ASSERT_TRUE(c->write_back().ok());
    }
}

// The column the refund reads that the books' `ber` does not carry yet: the table made anew
// with it, its tags kept.
void ber_oszlopok(Konyvek& k) {
    // Run this before the register is opened and before honapok: the table is deleted and created
    // empty, so months already stored would be lost.
    const std::string path = k.path(k.g.ktar + "/ber.dbf");
    std::vector<table::FieldDef> defs;
    std::vector<table::TagDef> tags;
    {
        // The inner block closes the cursor before the file is removed; the field and tag
        // definitions are copied out because the schema goes with the cursor.
        auto c = table::Cursor::open(path);
        ASSERT_TRUE(c.ok());
        if (c->field_index("rjo") >= 0) return;
        defs = c->schema().defs();
        tags = c->tags();
    }
    defs.push_back(table::FieldDef{"rjo", 'N', 12, 0});
    std::filesystem::remove(path);
    // The index file goes too, since it belongs to the table just removed; the tags are built
    // again below.
    std::filesystem::remove(std::filesystem::path(path).replace_extension(".cdx"));
    ASSERT_TRUE(table::create_table(path, defs).ok());
    // Opened exclusively to create the tags on the new table.
    auto c = table::Cursor::open(path, table::OpenMode::Exclusive);
    ASSERT_TRUE(c.ok());
    for (auto& t : tags) ASSERT_TRUE(c->create_tag(t).ok());
}

// Takes a new employee through the register as a user would and returns the number it was given,
// or -1 if that is no whole number. It types nev_v and nev_k, so it suits the layouts with a
// divided name. The saved employee stays current, which the callers rely on when they go on to
// edit, copy or refund it. The default method 3 is given the 20 % that the amounts in honapok are
// built on.
int64_t uj(Alkalmbe& a, const char* vezetek, const char* kereszt, int szjamod = 3) {
    shell::Torzs& t = a.torzs();
    EXPECT_TRUE(t.uj_tetel().ok());
    typed(t, "nev_v", Value(std::string(vezetek)));
    typed(t, "nev_k", Value(std::string(kereszt)));
    typed(t, "szjamod", Value(Decimal(szjamod)));
    if (szjamod == 3) typed(t, "szjaszaz", Value(Decimal(20)));
    EXPECT_EQ(t.mentes().kimenet, shell::Torzs::Kimenet::Mentve);
    return t.get("sorsz").as_decimal().to_int64().value_or(-1);
}

// Searches everything shown since the prompter was made, not just the last message. A negative
// check therefore speaks for the whole test up to that point, and a positive one does not tell
// which step showed the text.
bool mutatott(const shell::ScriptedPrompter& p, const std::string& resz) {
    for (auto& s : p.shown)
        if (s.text.find(resz) != std::string::npos) return true;
    return false;
}

}  // namespace

// The settings tables must be written before the register is opened, since New takes 71 500 from
// them. The other defaults checked here do not come from the tables beallitas_2009 writes.
TEST(Alkalmbe09, OpensTheYearsTablesAndNewWritesItsDefaults) {
    Konyvek k("a09uj", "2009");
    beallitas_2009(k);
    auto a = nyit(k, alk::evmodul_2009());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->leiras().ablakcim, "Alkalmazott törzs kezelése");
    EXPECT_EQ(a->leiras().lapok.size(), 9u);
    EXPECT_EQ(a->leiras().hazon, 24);
    shell::Torzs& t = a->torzs();
    ASSERT_TRUE(t.uj_tetel().ok());
    EXPECT_EQ(t.get("alapber").as_decimal(), Decimal(71500));
    EXPECT_EQ(t.szoveg("alkstat"), "NA");
    EXPECT_EQ(t.szoveg("allampkod"), "HUN");
    EXPECT_EQ(t.szoveg("alkmin"), "20");
    EXPECT_EQ(t.szoveg("nyugdijkod"), "0");
    EXPECT_EQ(t.szoveg("nypjv"), "11");
    EXPECT_EQ(t.szoveg("nypjv06"), "20");
    EXPECT_EQ(t.szoveg("tkod"), "11");
    EXPECT_EQ(t.szoveg("nkod"), "71");
    EXPECT_EQ(a->szam("fizszab"), 20);
    EXPECT_EQ(a->szam("szjaalszaz"), 100);
    EXPECT_TRUE(t.logikai("adojov"));
    // This page is closed in 2009; the code box test finds it open in 2008.
    EXPECT_FALSE(t.lap_engedelyezett(alk::rTavol));
    // The composed name: two blanks where the family name is missing.
    typed(t, "nev_t", Value(std::string("Dr.")));
    // The parts are joined with a blank after the title and one after the family name, even when
    // that is empty: "Dr." + " " + "" + " " + "János" has two blanks, and typing "Kovács" closes
    // the gap.
    typed(t, "nev_k", Value(std::string("János")));
    EXPECT_EQ(t.szoveg("nev"), "Dr.  János");
    typed(t, "nev_v", Value(std::string("Kovács")));
    EXPECT_EQ(t.szoveg("nev"), "Dr. Kovács János");
    EXPECT_EQ(t.mentes().kimenet, shell::Torzs::Kimenet::Mentve);
}

TEST(Alkalmbe09, EachGenerationOpensItsLayoutAndTellsAMissingSettingsTable) {
    struct Eset {
        const alk::Evmodul& ev;
        size_t lapok;
        // Part of the message expected when the settings table is missing, or null where opening
        // must not mention one. The 2005 case expects 2006's table, because the register of the
        // years up to 2006 reads that year's settings.
        const char* tabla;
        // Whether the layout has these fields. The divided name and the refund amount are found in
        // 2009 only, tkod in 2008 as well.
        bool nev_v, vtszja, tkod;
    };
    // The settings of 2009 are shipped: its register tells no missing table.
    const Eset esetek[] = {{alk::evmodul_2009(), 9, nullptr, true, true, true},
                           {alk::evmodul_2008(), 9, "2008. évi bérszámfejtési beállítások", false, false, true},
                           {alk::evmodul_2006(2005), 8, "2006. évi bérszámfejtési beállítások", false, false, false}};
    for (const Eset& e : esetek) {
        SCOPED_TRACE(years::szoveg(e.ev.ev));
        // A folder name of its own for each year, so that one case does not meet the tables of
        // another.
        Konyvek k("a09gen" + years::szoveg(e.ev.ev), years::szoveg(e.ev.ev));
        auto a = nyit(k, e.ev);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->leiras().lapok.size(), e.lapok);
        if (e.tabla)
            EXPECT_TRUE(mutatott(k.prompter, e.tabla));
        else
            EXPECT_FALSE(mutatott(k.prompter, "berbea09.dbf"));
        EXPECT_EQ(a->torzs().mezo("nev_v") != nullptr, e.nev_v);
        EXPECT_EQ(a->torzs().mezo("vtszja") != nullptr, e.vtszja);
        EXPECT_EQ(a->torzs().mezo("tkod") != nullptr, e.tkod);
    }
}

// One record is corrected step by step: mentes stops at the first fault and returns where the
// focus belongs, so each fault has to be cleared before the next check can be reached.
TEST(Alkalmbe09, SaveChecksAsTheUserMeetsThem) {
    Konyvek k("a09ment", "2009");
    beallitas_2009(k);
    auto a = nyit(k, alk::evmodul_2009());
    ASSERT_TRUE(a);
    shell::Torzs& t = a->torzs();
    ASSERT_TRUE(t.uj_tetel().ok());
    // No name: stopped on the family name.
    auto r = t.mentes();
    EXPECT_EQ(r.kimenet, shell::Torzs::Kimenet::Megallt);
    EXPECT_EQ(r.hol.mezo, "nev_v");
    EXPECT_EQ(k.prompter.shown.back().text, "Nem adott meg nevet!");
    typed(t, "nev_v", Value(std::string("Kiss")));
    typed(t, "belepdat", Value(*Date::from_ymd(2009, 2, 1)));
    // Start with the long-term unemployed allowance: refused.
    typed(t, "startkar", Value(true));
    typed(t, "jarkedv", Value(true));
    // The allowance's end is proposed a year from the entry, 2009-02-01 to 2010-02-01, and its
    // limit is 71 500 × 1.3 = 92 950. Without the belepdat typed above there would be no date to
    // count from.
    EXPECT_EQ(t.get("jarkedvdat").date(), *Date::from_ymd(2010, 2, 1));
    EXPECT_EQ(a->szam("jarkedvo"), 92950);
    r = t.mentes();
    EXPECT_EQ(r.kimenet, shell::Torzs::Kimenet::Megallt);
    EXPECT_EQ(r.hol.lap, alk::rKedv);
    EXPECT_EQ(k.prompter.shown.back().text, "Kétféle kedvezmény nem érvényesíthető!");
    typed(t, "startkar", Value(false));
    // A wrong TAJ number answered No: stopped on it; Yes saves.
    typed(t, "tajszam", Value(std::string("123456789")));
    // Answers are queued ahead and used up by the questions in turn; false is No. The same wrong
    // number raises the question again on the second save, which is why a second answer is queued
    // below.
    k.prompter.answers.push_back(false);
    r = t.mentes();
    EXPECT_EQ(r.kimenet, shell::Torzs::Kimenet::Megallt);
    EXPECT_EQ(r.hol.mezo, "tajszam");
    k.prompter.answers.push_back(true);
    EXPECT_EQ(t.mentes().kimenet, shell::Torzs::Kimenet::Mentve);
}

// Runs without beallitas_2009, as nothing checked here depends on the amounts in those tables.
TEST(Alkalmbe09, StartTicksDeadlinesAndTheAllowanceNeedTheEntryDate) {
    Konyvek k("a09start", "2009");
    auto a = nyit(k, alk::evmodul_2009());
    ASSERT_TRUE(a);
    shell::Torzs& t = a->torzs();
    ASSERT_TRUE(t.uj_tetel().ok());
    typed(t, "startkar", Value(true));
    // The tick is taken back when the entry date is empty, so the box must be ticked again once
    // the date is there.
    EXPECT_FALSE(t.logikai("startkar"));
    EXPECT_EQ(k.prompter.shown.back().text, "Először töltse ki a belépés dátumát!");
    typed(t, "belepdat", Value(*Date::from_ymd(2009, 1, 5)));
    typed(t, "startkar", Value(true));
    EXPECT_TRUE(t.engedelyezett("startkez"));
    // The end before the start: told, emptied.
    typed(t, "starterv", Value(*Date::from_ymd(2011, 12, 31)));
    EXPECT_TRUE(t.get("starterv").date().is_empty());
    typed(t, "startkez", Value(*Date::from_ymd(2009, 3, 15)));
    typed(t, "starterv", Value(*Date::from_ymd(2011, 12, 31)));
    // Both deadlines count from startkez, not from the entry of 2009-01-05: one year less a day
    // after 2009-03-15 is 2010-03-14, two years less a day 2011-03-14. The end of 2011-12-31 lies
    // beyond both and so does not shorten them.
    EXPECT_EQ(t.get("start1kat").date(), *Date::from_ymd(2010, 3, 14));
    EXPECT_EQ(t.get("start2kat").date(), *Date::from_ymd(2011, 3, 14));
    // EXTRA unticks Start and keeps the dates.
    typed(t, "startkare", Value(true));
    EXPECT_FALSE(t.logikai("startkar"));
    EXPECT_EQ(t.get("start1kat").date(), *Date::from_ymd(2010, 3, 14));
    t.megsem();
}

TEST(Alkalmbe09, CopyIsStoredAtOnceUnderTheNameWithUnderscore) {
    Konyvek k("a09masol", "2009");
    auto a = nyit(k, alk::evmodul_2009());
    ASSERT_TRUE(a);
    shell::Torzs& t = a->torzs();
    // No employee: nothing happens.
    ASSERT_TRUE(a->masolat().ok());
    EXPECT_EQ(t.cursor().record_count(), 0u);
    // The number is kept because the copy must receive the next one.
    const int64_t s1 = uj(*a, "Kiss", "Anna");
    typed(t, "beosztas", Value(std::string("x")));  // not editing: ignored
    ASSERT_TRUE(a->masolat().ok());
    EXPECT_EQ(t.szoveg("nev"), "_Kiss Anna");
    // The underscore is put in the composed name alone and the parts are copied unchanged. That is
    // why editing a part later makes the mark vanish: the name is then built from nev_v and nev_k
    // again.
    EXPECT_EQ(t.szoveg("nev_v"), "Kiss");
    EXPECT_EQ(a->szam("sorsz"), s1 + 1);
    // The copy is already a stored record here, not a pending edit that could still be cancelled.
    EXPECT_FALSE(t.szerkeszt());
    // Editing a name part of the copy rebuilds the name without the "_".
    ASSERT_TRUE(t.modositas());
    typed(t, "nev_k", Value(std::string("Anna Mária")));
    EXPECT_EQ(t.szoveg("nev"), "Kiss Anna Mária");
    t.megsem();
}

// The first block is the 2009 policy, one question and then the months go with the employee. The
// loop is the older one, where a payroll month blocks the deletion outright.
TEST(Alkalmbe09, DeleteCascadesIn2009AndIsRefusedWhilePayrollExistsUpTo2006) {
    {
        Konyvek k("a09tor", "2009");
        auto a = nyit(k, alk::evmodul_2009());
        ASSERT_TRUE(a);
        const int64_t s = uj(*a, "Kiss", "Anna");
        // Month 0 is included on purpose: a cascade that began at January would leave it behind.
        honapok(k, s, {{0, 0}, {1, 100}, {2, 100}});
        k.prompter.answers.push_back(true);  // the cascade question
        EXPECT_TRUE(a->torzs().torles());
        // The question names no data supplies: they are not deleted.
        EXPECT_TRUE(mutatott(k.prompter, "alkalmi munkavállalói könyv adatai! Biztosan törli?"));
        EXPECT_FALSE(mutatott(k.prompter, "adatszolgáltatásai"));
        // Read through a fresh cursor, so the result is what stands in the table and not what the
        // register remembers. Standing at eof right after go_top means no month is left.
        auto c = table::Cursor::open(k.path("ABCD2009/ber.dbf"));
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c->go_top().ok());
        EXPECT_TRUE(c->eof()) << "every month, month 0 included, deleted";
    }
    for (const char* kev : {"2006", "2005"}) {
        SCOPED_TRACE(kev);
        Konyvek k(std::string("a06tor") + kev, kev);
        auto a = nyit(k, *alk::evmodul(years::evszam(kev)));
        ASSERT_TRUE(a);
        shell::Torzs& t = a->torzs();
        ASSERT_TRUE(t.uj_tetel().ok());
        // In these years the name is one field, so the helper uj, which types its two parts,
        // cannot be used.
        typed(t, "nev", Value(std::string("Nagy Béla")));
        EXPECT_EQ(t.szoveg("allampolg"), "magyar");
        EXPECT_EQ(a->szam("csalkedv"), 3);
        EXPECT_EQ(t.mentes().kimenet, shell::Torzs::Kimenet::Mentve);
        const int64_t s = a->szam("sorsz");
        // A single month 0 is enough to block the deletion. No answer is queued, because the
        // refusal comes before any question.
        honapok(k, s, {{0, 0}});
        EXPECT_FALSE(t.torles());
        EXPECT_EQ(k.prompter.shown.back().text, "Először törölje az alkalmazott béradatait!");
        // Removed elsewhere: the deletion goes through; the 0608 question only in 2006.
        {
            // Deletes the month through a separate cursor while the register stays open: the next
            // torles must look at the table again and not reuse its earlier finding.
            auto c = table::Cursor::open(k.path(std::string("ABCD") + kev + "/ber.dbf"));
            ASSERT_TRUE(c.ok());
            ASSERT_TRUE(c->go_top().ok());
            ASSERT_TRUE(c->delete_record().ok());
            ASSERT_TRUE(c->write_back().ok());
        }
        const size_t elotte = k.prompter.shown.size();
        // Only 2006 asks, so only there is an answer queued. The No makes torles return false in
        // 2006, while in 2005 the deletion goes through with nothing shown; the count below proves
        // both.
        if (std::string(kev) == "2006") k.prompter.answers.push_back(false);
        EXPECT_EQ(t.torles(), std::string(kev) == "2005");
        EXPECT_EQ(k.prompter.shown.size() - elotte, std::string(kev) == "2006" ? 1u : 0u);
        if (std::string(kev) == "2006") {
            EXPECT_NE(k.prompter.shown.back().text.find("(0608)"), std::string::npos);
            EXPECT_NE(k.prompter.shown.back().text.find("Nagy Béla adatait?"), std::string::npos);
        }
    }
}

// Two registers stand on the same books: the first creates the employee, the second tries to
// delete it. The month arrives after the check that precedes the question, so only a second check
// can find it.
TEST(Alkalmbe09, DeleteUpTo2006ChecksThePayrollAgainUnderTheLock) {
    Konyvek k("a06zar", "2006");
    auto a = nyit(k, alk::evmodul_2006(2006));
    ASSERT_TRUE(a);
    shell::Torzs& t = a->torzs();
    ASSERT_TRUE(t.uj_tetel().ok());
    typed(t, "nev", Value(std::string("Nagy Béla")));
    ASSERT_EQ(t.mentes().kimenet, shell::Torzs::Kimenet::Mentve);
    const int64_t s = a->szam("sorsz");
    // Another user computes a month while the 0608 question is open: the check under the lock
    // finds it and the employee stays.
    struct Kozben : shell::ScriptedPrompter {
        // Work to be done while the question is open. It is run before the answer is returned, and
        // std::exchange empties it first, so a second question would not repeat it.
        std::function<void()> tett;
        bool question(shell::Ikon i, std::string_view c, std::string_view sz, bool d) override {
            if (tett) std::exchange(tett, {})();
            return ScriptedPrompter::question(i, c, sz, d);
        }
    } kozben;
    // The prompter is declared before this register and is therefore destroyed after it.
    auto b = nyit(k, alk::evmodul_2006(2006), &kozben);
    ASSERT_TRUE(b);
    // Puts the second register on the employee by name; the deletion acts on the current record.
    ASSERT_TRUE(b->indul("Nagy Béla").ok());
    kozben.tett = [&] { honapok(k, s, {{1, 0}}); };
    // The user says Yes, so the refusal below can come only from the check made after the
    // question.
    kozben.answers.push_back(true);
    EXPECT_FALSE(b->torzs().torles());
    EXPECT_EQ(kozben.shown.back().text, "Először törölje az alkalmazott béradatait!");
    ASSERT_TRUE(b->torzs().ujraolvas().ok());
    EXPECT_EQ(b->torzs().szoveg("nev"), "Nagy Béla");
}

TEST(Alkalmbe09, CodeBoxesTakeAPrefixAndFallBackToTheirDefault) {
    Konyvek k("a09kod", "2008");
    auto a = nyit(k, alk::evmodul_2008());
    ASSERT_TRUE(a);
    shell::Torzs& t = a->torzs();
    ASSERT_TRUE(t.uj_tetel().ok());
    EXPECT_TRUE(t.lap_engedelyezett(alk::rTavol));
    EXPECT_EQ(t.leiras().lapok[alk::rTavol], "&0808");
    // Typing alone does not check a code; the hook for leaving the box does, and the test calls it
    // directly. A false return keeps the focus in the box. The three cases are a prefix kept as
    // typed, an empty box filled with its default, and an unknown code refused and replaced by the
    // default.
    typed(t, "alkmin", Value(std::string("2")));
    EXPECT_TRUE(t.leiras().hookok.elhagyva(t, "alkmin"));
    EXPECT_EQ(t.szoveg("alkmin"), "2");
    typed(t, "tkod", Value(std::string("")));
    EXPECT_TRUE(t.leiras().hookok.elhagyva(t, "tkod"));
    EXPECT_EQ(t.szoveg("tkod"), "11");
    typed(t, "nkod", Value(std::string("QQ")));
    EXPECT_FALSE(t.leiras().hookok.elhagyva(t, "nkod"));
    EXPECT_EQ(t.szoveg("nkod"), "71");
    EXPECT_EQ(k.prompter.shown.back().text, "Nem létező kód!");
    t.megsem();
}

// Follows the amount through the edit state: worked out into the buffer, seen there, and gone
// after megsem because nothing was saved.
TEST(Alkalmbe09, RefundOfOneEmployeeGoesIntoTheEditBuffer) {
    Konyvek k("a09vt", "2009");
    beallitas_2009(k);
    ber_oszlopok(k);
    auto a = nyit(k, alk::evmodul_2009());
    ASSERT_TRUE(a);
    shell::Torzs& t = a->torzs();
    const int64_t s = uj(*a, "Kiss", "Anna");
    // May was taxed exactly as recomputed and adds nothing; June paid 31 500 against 30 000, which
    // leaves the 1 500 expected below.
    honapok(k, s, {{5, 30000}, {6, 31500}});
    // Only while editing.
    EXPECT_FALSE(a->szjavi_kiszamit());
    ASSERT_TRUE(t.modositas());
    EXPECT_TRUE(a->szjavi_kiszamit());
    EXPECT_EQ(a->szam("vtszja"), 1500);
    t.megsem();
    EXPECT_EQ(a->szam("vtszja"), 0) << "Mégsem drops it";
    // The amount box's range.
    ASSERT_TRUE(t.modositas());
    // An amount above the limit is not left standing: leaving the box returns false and puts 18
    // 000 in place of the 20 000.
    typed(t, "vtszja", Value(Decimal(20000)));
    EXPECT_FALSE(t.leiras().hookok.elhagyva(t, "vtszja"));
    EXPECT_EQ(a->szam("vtszja"), 18000);
    t.megsem();
}

TEST(Alkalmbe09, RefundNamesAMissingSettingsTable) {
    Konyvek k("a09vthiany", "2009");
    ber_oszlopok(k);
    auto a = nyit(k, alk::evmodul_2009());
    ASSERT_TRUE(a);
    uj(*a, "Kiss", "Anna");
    EXPECT_EQ(a->szjavi_csoportos(), 0);
    EXPECT_TRUE(mutatott(k.prompter, "berbea09.dbf"));
}

// The four employees are the four outcomes of a run: written, held by another user, written as 0
// because the difference is negative, and passed over for want of a June month.
TEST(Alkalmbe09, GroupRefundCountsWrittenEmployeesAndNamesAHeldOne) {
    Konyvek k("a09csop", "2009");
    beallitas_2009(k);
    ber_oszlopok(k);
    auto a = nyit(k, alk::evmodul_2009());
    ASSERT_TRUE(a);
    const int64_t s1 = uj(*a, "Alma", "Anna");
    const int64_t s2 = uj(*a, "Barack", "Béla");
    const int64_t s3 = uj(*a, "Citrom", "Cili");
    uj(*a, "Dió", "Dénes");  // no June: told, not counted
    honapok(k, s1, {{6, 31000}});
    honapok(k, s2, {{6, 30500}});
    honapok(k, s3, {{6, 29000}});  // negative: 0 stored and counted
    // A second user edits Barack Béla.
    Konyvek masik_konyv("a09csop2", "2009");
    // The second Konyvek lends only its prompter. The environment is still that of k, so both
    // registers work on the same tables while their messages stay apart.
    auto env2 = k.env(&masik_konyv.prompter);
    auto b = Alkalmbe::open(alk::evmodul_2009(), env2);
    ASSERT_TRUE(b.ok());
    ASSERT_TRUE((*b)->indul("Barack Béla").ok());
    ASSERT_TRUE((*b)->torzs().modositas());
    // The other user now has an unsaved change on the employee, and the record stays held until
    // the megsem further down.
    typed((*b)->torzs(), "beosztas", Value(std::string("raktáros")));

    // The two counted are Alma Anna (31 000 - 30 000 = 1 000) and Citrom Cili (29 000 - 30 000,
    // stored as 0).
    EXPECT_EQ(a->szjavi_csoportos(), 2);
    EXPECT_TRUE(mutatott(k.prompter, "A visszatérítendő SZJA 2 alkalmazottnál kitöltve!"));
    // The leading line break shows that the name stands as an entry of a list and not merely
    // somewhere in a sentence.
    EXPECT_TRUE(mutatott(k.prompter, "\nBarack Béla"));
    EXPECT_TRUE(mutatott(k.prompter, "akinek van júniusi számfejtése!\n\nDió Dénes"));
    (*b)->torzs().megsem();
    auto c = table::Cursor::open(k.path("ABCD2009/alkalm.dbf"));
    ASSERT_TRUE(c.ok());
    std::map<std::string, int64_t> vt;
    ASSERT_TRUE(c->go_top().ok());
    for (; !c->eof(); (void)c->skip())
        vt[shell::text::trim(c->get("nev")->text())] = c->get("vtszja")->as_decimal().to_int64().value_or(-1);
    // Barack and Citrom both read 0 but for different reasons: one was skipped, the other was
    // written with 0. Only the count of 2 above tells them apart. Had Barack been written, 500
    // would stand here.
    EXPECT_EQ(vt["Alma Anna"], 1000);
    EXPECT_EQ(vt["Barack Béla"], 0);
    EXPECT_EQ(vt["Citrom Cili"], 0);
    // The first employee is current again.
    EXPECT_EQ(a->torzs().szoveg("nev"), "Alma Anna");
}

// The first register keeps the employee in edit while the second tries, then they change places.
// The end of the test looks at the stored record, where both changes must be found.
TEST(Alkalmbe09, TwoRegistersOnOneEmployee) {
    Konyvek k("a09ketto", "2009");
    auto a = nyit(k, alk::evmodul_2009());
    ASSERT_TRUE(a);
    uj(*a, "Kiss", "Anna");
    Konyvek mk("a09ketto2", "2009");
    auto b = Alkalmbe::open(alk::evmodul_2009(), k.env(&mk.prompter));
    ASSERT_TRUE(b.ok());
    ASSERT_TRUE(a->torzs().modositas());
    typed(a->torzs(), "beosztas", Value(std::string("könyvelő")));
    // The second is told who edits the employee and cannot edit it.
    EXPECT_FALSE((*b)->torzs().modositas());
    // Checked first with ASSERT, since back() on an empty list is undefined.
    ASSERT_FALSE(mk.prompter.shown.empty());
    EXPECT_NE(mk.prompter.shown.back().text.find("Kiss Anna"), std::string::npos);
    EXPECT_EQ(a->torzs().mentes().kimenet, shell::Torzs::Kimenet::Mentve);
    // Saved: the second edits and saves its own change.
    ASSERT_TRUE((*b)->torzs().ujraolvas().ok());
    // The second register read the record again before this edit, so it starts from what the first
    // has saved. Its own save must leave beosztas as the first user wrote it.
    ASSERT_TRUE((*b)->torzs().modositas());
    typed((*b)->torzs(), "bszlasz", Value(std::string("11111111-22222222")));
    EXPECT_EQ((*b)->torzs().mentes().kimenet, shell::Torzs::Kimenet::Mentve);
    auto c = table::Cursor::open(k.path("ABCD2009/alkalm.dbf"));
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c->go_top().ok());
    EXPECT_EQ(shell::text::trim(c->get("beosztas")->text()), "könyvelő");
    EXPECT_EQ(shell::text::trim(c->get("bszlasz")->text()), "11111111-22222222");
}

// The question belongs to leaving the box, not to a change of the date, so the hook is called
// three times here: answered Yes, answered No, and with a date outside the register's year.
TEST(Alkalmbe09, LeavingTheExitDateOffersTheProRatedLeaveEachTime) {
    Konyvek k("a09kilep", "2009");
    auto a = nyit(k, alk::evmodul_2009());
    ASSERT_TRUE(a);
    shell::Torzs& t = a->torzs();
    ASSERT_TRUE(t.uj_tetel().ok());
    typed(t, "szulido", Value(*Date::from_ymd(1969, 3, 3)));
    typed(t, "belepdat", Value(*Date::from_ymd(2008, 5, 1)));
    typed(t, "kilepdat", Value(*Date::from_ymd(2009, 6, 30)));
    k.prompter.answers.push_back(true);
    EXPECT_TRUE(t.leiras().hookok.elhagyva(t, "kilepdat"));
    EXPECT_EQ(k.prompter.shown.back().text, "Az időarányosan járó alapszabadság: 13 nap\n\nMódosítsuk a fizetett szabadságok számát?");
    // One Yes fills both fields with the 13 days named in the question.
    EXPECT_EQ(a->szam("alapszab"), 13);
    EXPECT_EQ(a->szam("fizszab"), 13);
    // The hook also asks for the focus to move to the page where the leave days stand. The request
    // is an optional, so it is checked before it is read.
    auto hol = t.fokusz_keres();
    ASSERT_TRUE(hol);
    EXPECT_EQ(hol->lap, alk::rSzem2);
    // Left again unchanged: asked again; No changes nothing.
    const size_t elotte = k.prompter.shown.size();
    // Set to 20 so that the No can be seen to change nothing: a refused offer that was written all
    // the same would give 13 again.
    typed(t, "alapszab", Value(Decimal(20)));
    k.prompter.answers.push_back(false);
    EXPECT_TRUE(t.leiras().hookok.elhagyva(t, "kilepdat"));
    EXPECT_EQ(k.prompter.shown.size(), elotte + 1);
    EXPECT_EQ(a->szam("alapszab"), 20);
    // Another year's exit asks nothing.
    typed(t, "kilepdat", Value(*Date::from_ymd(2010, 1, 15)));
    EXPECT_TRUE(t.leiras().hookok.elhagyva(t, "kilepdat"));
    // The exit of 2010-01-15 falls outside 2009, so the number of messages stays where the second
    // question left it.
    EXPECT_EQ(k.prompter.shown.size(), elotte + 1);
    t.megsem();
}

// Differs from the missing table in one point: the file exists but cannot be read as a table, and
// a user told that it is missing would look for the wrong cause.
TEST(Alkalmbe09, ADamagedSettingsTableIsToldAsDamagedNotAsMissing) {
    Konyvek k("a09serult", "2009");
    beallitas_2009(k);
    ber_oszlopok(k);
    {
        // The stream is closed by the end of its block, so the text is in the file before the
        // register opens it. trunc removes the good table that beallitas_2009 wrote.
        std::ofstream f(k.dir / "berbea09.dbf", std::ios::binary | std::ios::trunc);
        f << "not a table at all";
    }
    auto a = nyit(k, alk::evmodul_2009());
    ASSERT_TRUE(a);
    ASSERT_FALSE(k.prompter.shown.empty());
    // Copied, as later messages are added to the same list.
    const std::string uzenet = k.prompter.shown.back().text;
    EXPECT_NE(uzenet.find("berbea09.dbf"), std::string::npos) << uzenet;
    EXPECT_EQ(uzenet.find("Hiányzik"), std::string::npos) << uzenet;
    // The refund names it too and writes nothing.
    uj(*a, "Kiss", "Anna");
    EXPECT_EQ(a->szjavi_csoportos(), 0);
    EXPECT_NE(k.prompter.shown.back().text.find("berbea09"), std::string::npos);
}

TEST(Alkalmbe09, RelationshipCodeUpTo2006ByYearAndTheFiftyPercentShare) {
    // mezo is the relationship code's field on that year's form, and alap the value it falls back
    // to.
    struct Eset {
        const char* kev;
        const char* mezo;
        const char* alap;
    };
    for (const Eset& e : {Eset{"2005", "nypjv", "11"}, Eset{"2006", "nypjv06", "20"}}) {
        SCOPED_TRACE(e.kev);
        Konyvek k(std::string("a06jv") + e.kev, e.kev);
        auto a = nyit(k, *alk::evmodul(years::evszam(e.kev)));
        ASSERT_TRUE(a);
        shell::Torzs& t = a->torzs();
        EXPECT_NE(t.mezo(e.mezo), nullptr);
        // The form of each year shows one of the two fields, yet New fills both in the record, as
        // the next checks find: a field absent from the form still has its default.
        EXPECT_EQ(t.mezo(std::string(e.mezo) == "nypjv" ? "nypjv06" : "nypjv"), nullptr);
        ASSERT_TRUE(t.uj_tetel().ok());
        EXPECT_EQ(t.szoveg("nypjv"), "11");
        EXPECT_EQ(t.szoveg("nypjv06"), "20");
        // The company-year folder's code table holds no code yet: a typed one is refused.
        typed(t, e.mezo, Value(std::string("5")));
        // Refused, told, and the default put back. An emptied box takes another path: it gets the
        // same default but is accepted, with no code to look up.
        EXPECT_FALSE(t.leiras().hookok.elhagyva(t, e.mezo));
        EXPECT_EQ(k.prompter.shown.back().text, "Nem létező jogviszonykód!");
        EXPECT_EQ(t.szoveg(e.mezo), e.alap);
        typed(t, e.mezo, Value(std::string("")));
        EXPECT_TRUE(t.leiras().hookok.elhagyva(t, e.mezo));
        EXPECT_EQ(t.szoveg(e.mezo), e.alap);
        // "50%" is refused and "100%" put back, also when the list is left showing it.
        typed(t, "csalkedv", Value(Decimal(2)));
        // Typing 2 is corrected at once to 1; the leave that follows is refused although the value
        // is already right.
        EXPECT_EQ(a->szam("csalkedv"), 1);
        EXPECT_EQ(k.prompter.shown.back().text, alk::k50Szazalek);
        EXPECT_FALSE(t.leiras().hookok.elhagyva(t, "csalkedv"));  // the focus stays once
        // A stored 2 ("50%", an earlier year's record) left in the edit state.
        ASSERT_TRUE(t.set("csalkedv", Value(Decimal(2))).ok());
        // set puts the 2 in without going through typing, so the correction made there does not
        // happen and leaving the box has to make it.
        EXPECT_FALSE(t.leiras().hookok.elhagyva(t, "csalkedv"));
        EXPECT_EQ(a->szam("csalkedv"), 1);
        // Start: the begin proposed from the entry, the deadlines from the entry.
        typed(t, "belepdat", Value(*Date::from_ymd(2005, 1, 31)));
        typed(t, "startkar", Value(true));
        EXPECT_EQ(t.get("startkez").date(), *Date::from_ymd(2005, 10, 31));
        typed(t, "starterv", Value(*Date::from_ymd(2006, 1, 31)));
        // Up to 2006 the deadlines count from the entry of 2005-01-31, not from startkez. A year
        // less a day gives 2006-01-30. Two years less a day would be 2007-01-30, past the end
        // typed above, so the second deadline is held at that end, 2006-01-31.
        EXPECT_EQ(t.get("start1kat").date(), *Date::from_ymd(2006, 1, 30));
        EXPECT_EQ(t.get("start2kat").date(), *Date::from_ymd(2006, 1, 31));
        t.megsem();
    }
}

// Numbers 2 and 4 are deleted, which leaves 1, 3 and 5. The next must be 6: filling a gap would
// give 2, and counting the records would give 4, a number already used.
TEST(Alkalmbe09, NumbersAreNeverGivenTwiceAfterDeletions) {
    Konyvek k("a09sorsz", "2009");
    auto a = nyit(k, alk::evmodul_2009());
    ASSERT_TRUE(a);
    shell::Torzs& t = a->torzs();
    for (const char* v : {"Alma", "Barack", "Citrom", "Dió", "Eper"}) uj(*a, v, "X");
    for (const char* nev : {"Barack X", "Dió X"}) {
        ASSERT_TRUE(a->indul(nev).ok());
        k.prompter.answers.push_back(true);
        ASSERT_TRUE(t.torles());
    }
    // The copy draws from the same sequence as New, hence 7 after this 6.
    EXPECT_EQ(uj(*a, "Füge", "X"), 6);
    ASSERT_TRUE(a->masolat().ok());
    EXPECT_EQ(a->szam("sorsz"), 7);
    EXPECT_EQ(t.szoveg("nev"), "_Füge X");
}

namespace {
// The data folder's status "NA" without the tax credit.
void na_adojov_nelkul(Konyvek& k) {
    // Changes the status in the data folder's table and so must run before the register is opened.
    // If no NA record is found the ASSERT reports it, as the tests would otherwise run on an
    // unchanged table.
    auto c = table::Cursor::open(k.path("berstat.dbf"));
    ASSERT_TRUE(c.ok()) << c.error().message;
    // The value is tested for being there and being text before it is read; the code is trimmed
    // because the field is padded with blanks.
    auto f = c->locate([](const table::Record& r) {
        auto v = r.get("skod");
        return v && v->is_text() && shell::text::trim(v->text()) == "NA";
    });
    ASSERT_TRUE(f.ok() && *f);
    ASSERT_TRUE(c->set("adojov", Value(false)).ok());
    ASSERT_TRUE(c->write_back().ok());
}
}  // namespace

TEST(Alkalmbe09, NewEnablesTheTaxCreditWhateverItsDefaultStatusAllowsFrom2007) {
    // NA without the credit: 2009 and 2007-2008 enable the ticked box all the same until a status
    // is entered; up to 2006 the default status's check disables it (ticked all the same).
    struct Eset {
        const alk::Evmodul& ev;
        // Whether the tax credit box is enabled right after New. It is ticked in all three cases,
        // so the cases differ in this alone.
        bool uj_engedett;
    } const esetek[] = {{alk::evmodul_2009(), true}, {alk::evmodul_2007(), true}, {alk::evmodul_2006(2004), false}};
    for (const Eset& e : esetek) {
        SCOPED_TRACE(years::szoveg(e.ev.ev));
        Konyvek k("a09jov" + years::szoveg(e.ev.ev), years::szoveg(e.ev.ev));
        na_adojov_nelkul(k);
        auto a = nyit(k, e.ev);
        ASSERT_TRUE(a);
        shell::Torzs& t = a->torzs();
        ASSERT_TRUE(t.uj_tetel().ok());
        EXPECT_TRUE(t.logikai("adojov"));
        // Enabled and ticked are separate states: in the 2004 case the box is ticked and yet
        // cannot be changed.
        EXPECT_EQ(t.engedelyezett("adojov"), e.uj_engedett);
        // Another field typed keeps it so; the status entered brings the status's rule.
        typed(t, "beosztas", Value(std::string("raktáros")));
        EXPECT_EQ(t.engedelyezett("adojov"), e.uj_engedett);
        // The value typed is the one New had already put in. Entering it still applies the
        // status's rule, which unticks the box and disables it.
        typed(t, "alkstat", Value(std::string("NA")));
        EXPECT_FALSE(t.logikai("adojov"));
        EXPECT_FALSE(t.engedelyezett("adojov"));
        t.megsem();
        // Modify: only as the status allows.
        ASSERT_TRUE(t.uj_tetel().ok());
        // The name is typed into whichever field the year's layout has, since saving without a
        // name is refused.
        typed(t, e.ev.nev_egyben ? "nev" : "nev_v", Value(std::string("Kiss")));
        ASSERT_EQ(t.mentes().kimenet, shell::Torzs::Kimenet::Mentve);
        ASSERT_TRUE(t.modositas());
        // Modify applies the rule of the stored status from the start, unlike New from 2007 on.
        EXPECT_FALSE(t.engedelyezett("adojov"));
        t.megsem();
    }
}

// elotag tells the two ways of looking up: by the beginning of a code, or by the whole code only.
// The same entries are run through both, for two boxes, mnykod and onkmnykod.
TEST(Alkalmbe09, FundCodesAreLookedUpAsFarAsTypedUpTo2012AndWholeLater) {
    struct Eset {
        const alk::Evmodul& ev;
        bool elotag;
    } const esetek[] = {{alk::evmodul_2009(), true}, {alk::evmodul_2006(2004), true}, {alk::evmodul_2011(), true},
                        {alk::evmodul_2014(), false}};
    for (const Eset& e : esetek) {
        SCOPED_TRACE(years::szoveg(e.ev.ev));
        Konyvek k("a09nyp" + years::szoveg(e.ev.ev), years::szoveg(e.ev.ev));
        // The rows are stored out of code order, 1299 before 1234. An entry of "12" must still
        // find 1234, so a search that follows the file instead of the sorsz tag gives the wrong
        // fund.
        tabla(k, "@table nyp.dbf\n@fields sorsz C(4) | nev C(40)\n0000 | Állami\n1299 | Második pénztár\n"
                 "1234 | Első pénztár\n");
        {
            auto c = table::Cursor::open(k.path("nyp.dbf"), table::OpenMode::Exclusive);
            ASSERT_TRUE(c.ok());
            ASSERT_TRUE(c->create_tag(table::TagDef{"sorsz", "sorsz"}).ok());
        }
        auto a = nyit(k, e.ev);
        ASSERT_TRUE(a);
        shell::Torzs& t = a->torzs();
        ASSERT_TRUE(t.uj_tetel().ok());
        EXPECT_EQ(shell::text::trim(t.szoveg("mnynev")), "Állami");
        // The first fund in code order whose code begins with the entry; the code kept as typed.
        typed(t, "mnykod", Value(std::string("12")));
        // Where prefixes count, "12" is accepted and stays "12", not completed to "1234", while
        // the name beside it is that of the fund found. In 2014 the entry is refused and both code
        // and name end empty.
        EXPECT_EQ(t.leiras().hookok.elhagyva(t, "mnykod"), e.elotag);
        EXPECT_EQ(shell::text::trim(t.szoveg("mnykod")), e.elotag ? "12" : "");
        EXPECT_EQ(shell::text::trim(t.szoveg("mnynev")), e.elotag ? "Első pénztár" : "");
        // A code whole is found in every year, its beginning up to 2012 only, no fund's never.
        struct Kod {
            // The name expected for the entry, first with prefixes allowed, then with whole codes
            // only. An empty name means the entry is refused: "129" finds 1299 in the first way
            // and nothing in the second.
            const char *kod, *elotaggal, *egeszben;
        } const kodok[] = {{"1299", "Második pénztár", "Második pénztár"}, {"129", "Második pénztár", ""}, {"9", "", ""}};
        for (auto [kod, elotaggal, egeszben] : kodok) {
            SCOPED_TRACE(kod);
            const char* nev = e.elotag ? elotaggal : egeszben;
            typed(t, "onkmnykod", Value(std::string(kod)));
            const bool van = *nev != 0;
            EXPECT_EQ(t.leiras().hookok.elhagyva(t, "onkmnykod"), van);
            EXPECT_EQ(shell::text::trim(t.szoveg("onkmnynev")), nev);
            if (!van) {
                EXPECT_EQ(k.prompter.shown.back().text, "Nem létező nyugdíjpénztár kód!");
                EXPECT_EQ(shell::text::trim(t.szoveg("onkmnykod")), "");
                EXPECT_TRUE(t.leiras().hookok.elhagyva(t, "onkmnykod")) << "the emptied box is accepted";
            }
        }
        t.megsem();
    }
}

// ---- two processes, a killed run and a full disk on the group refund ----

namespace {

// N employees of 2009 with a June month whose refund is their number (1, 2, ...).
struct Visszaterites {
    // The books are declared before the register so that the register is destroyed first.
    Konyvek k;
    std::unique_ptr<Alkalmbe> a;
    std::vector<std::string> nevek;
    explicit Visszaterites(const std::string& nev, int n) : k(nev, "2009") {
        beallitas_2009(k);
        ber_oszlopok(k);
        a = nyit(k, alk::evmodul_2009());
        for (int i = 1; i <= n && a; ++i) {
            // 1000 + i keeps the numbers at four digits, so names in alphabetical order are in
            // order of creation too. nevek[i] is the employee whose refund is i + 1, the relation
            // the checks below count on.
            const std::string v = "Dolgozó" + std::to_string(1000 + i);
            const int64_t s = uj(*a, v.c_str(), "Anna");
            honapok(k, s, {{6, 30000 + i}});
            nevek.push_back(v + " Anna");
        }
    }
    // Each employee's stored amount by name, read as another program would.
    std::map<std::string, int64_t> tarolt() {
        // Opens the table anew at each call, so it sees what other processes have stored. A record
        // that cannot be read as a name and a number is reported here, which is how a half-written
        // one would show.
        std::map<std::string, int64_t> vt;
        auto c = table::Cursor::open(k.path("ABCD2009/alkalm.dbf"), table::OpenMode::ReadOnly);
        EXPECT_TRUE(c.ok());
        // A plain return is used because ASSERT cannot leave a function that returns a value.
        if (!c.ok()) return vt;
        EXPECT_TRUE(c->go_top().ok());
        for (; !c->eof(); (void)c->skip()) {
            auto n = c->get("nev");
            auto v = c->get("vtszja");
            EXPECT_TRUE(n && v && v->is_numeric()) << "every record reads whole";
            if (n && v && v->is_numeric()) vt[shell::text::trim(n->text())] = v->as_decimal().to_int64().value_or(-1);
        }
        return vt;
    }
};

// The texts a child's prompter showed, sent through a pipe (a pipe is no file a size limit stops).
void kuld(int fd, const shell::ScriptedPrompter& p) {
    // Each text ends with the separator 0x1E, the last one included, and the reader's parsing
    // depends on that. Closing the descriptor is what lets the reader come to the end.
    std::string s;
    for (auto& m : p.shown) s += m.text + '\x1e';
    (void)!::write(fd, s.data(), s.size());
    ::close(fd);
}
std::string olvas(int fd) {
    std::string s;
    char buf[4096];
    // Reads until no process holds the writing end open, so the caller must first close its own
    // copy of that end.
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) s.append(buf, size_t(n));
    ::close(fd);
    return s;
}

}  // namespace

// The holder is a real second process, so the lock is tried between processes and not between two
// objects of one program. Two pipes set the order: kesz tells that the edit is held, tovabb that
// it may be released.
TEST(Alkalmbe09, GroupRefundInAnotherProcessSkipsTheEmployeeThisOneEdits) {
    Visszaterites v("a09proc", 3);
    ASSERT_TRUE(v.a);
    int kesz[2], tovabb[2];
    ASSERT_EQ(::pipe(kesz), 0);
    ASSERT_EQ(::pipe(tovabb), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        // The other user: edits the second employee and holds it until told.
        shell::ScriptedPrompter p;
        // Opened after the fork, so the edit and its lock belong to the child and not to the
        // parent's register v.a.
        auto b = Alkalmbe::open(alk::evmodul_2009(), v.k.env(&p));
        bool ok = b.ok() && (*b)->indul(v.nevek[1]).ok() && (*b)->torzs().modositas();
        if (ok) typed((*b)->torzs(), "beosztas", Value(std::string("raktáros")));
        (void)!::write(kesz[1], ok ? "r" : "h", 1);
        char c;
        (void)!::read(tovabb[0], &c, 1);
        if (ok) (*b)->torzs().megsem();
        ::_exit(ok ? 0 : 1);
    }
    char c = 0;
    // Waits for the child's report; without it the group run could start before the employee is
    // held. An 'h' means the child failed to begin its edit.
    ASSERT_EQ(::read(kesz[0], &c, 1), 1);
    ASSERT_EQ(c, 'r');
    EXPECT_EQ(v.a->szjavi_csoportos(), 2);
    EXPECT_TRUE(mutatott(v.k.prompter, "\n" + v.nevek[1]));
    EXPECT_TRUE(mutatott(v.k.prompter, "A visszatérítendő SZJA 2 alkalmazottnál kitöltve!"));
    // This user cannot edit the held employee either, and is told so.
    ASSERT_TRUE(v.a->indul(v.nevek[1]).ok());
    EXPECT_FALSE(v.a->torzs().modositas());
    EXPECT_TRUE(mutatott(v.k.prompter, "szerkeszti"));
    auto vt = v.tarolt();
    // The refunds are 1, 2 and 3 by construction, so 0 for the second employee means that it was
    // not written.
    EXPECT_EQ(vt[v.nevek[0]], 1);
    EXPECT_EQ(vt[v.nevek[1]], 0);
    EXPECT_EQ(vt[v.nevek[2]], 3);
    // Released: the next run writes it.
    ASSERT_EQ(::write(tovabb[1], "x", 1), 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The child ends only after its megsem, so once it has been waited for, the employee is free
    // and the next run counts three.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(v.a->szjavi_csoportos(), 3);
    EXPECT_EQ(v.tarolt()[v.nevek[1]], 2);
    for (int fd : {kesz[0], kesz[1], tovabb[0], tovabb[1]}) ::close(fd);
}

TEST(Alkalmbe09, AGroupRefundOnAFullDiskLeavesEachRecordWholeAndSaysWhichWereNotWritten) {
    // The limit below every write, and one cutting through the middle of the table.
    for (int eset = 0; eset < 2; ++eset) {
        SCOPED_TRACE(eset);
        Visszaterites v("a09tele" + std::to_string(eset), 8);
        ASSERT_TRUE(v.a);
        const auto meret = std::filesystem::file_size(v.k.path("ABCD2009/alkalm.dbf"));
        // The limit applies to the position in the file that a write reaches: 0 stops the first
        // record already, while half the size lets the records near the start through and fails
        // those beyond.
        const rlim_t hatar = eset == 0 ? 0 : rlim_t(meret / 2);
        int cso[2];
        ASSERT_EQ(::pipe(cso), 0);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(cso[0]);
            shell::ScriptedPrompter p;
            auto b = Alkalmbe::open(alk::evmodul_2009(), v.k.env(&p));
            if (!b.ok()) ::_exit(2);
            ::signal(SIGXFSZ, SIG_IGN);
            // Set after the register has opened and inside the child alone, so neither the opening
            // nor the parent is limited. SIGXFSZ is ignored before it, because its default action
            // would kill the process where the test wants the write to fail with an error.
            struct rlimit r{hatar, hatar};
            ::setrlimit(RLIMIT_FSIZE, &r);
            const int db = (*b)->szjavi_csoportos();
            // The count travels as the last of the texts, so the parent can check it against what
            // it finds in the table.
            p.shown.push_back({shell::Ikon::Informacio, "db", std::to_string(db)});
            kuld(cso[1], p);
            ::_exit(0);
        }
        ::close(cso[1]);
        const std::string uzenetek = olvas(cso[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // Takes the last text. The string ends with a separator, so the search starts one place
        // before it: in "A", 0x1E, "3", 0x1E (4 long) it starts at index 2, finds the separator at
        // 1, and reads "3" from index 2.
        const int db = std::atoi(uzenetek.substr(uzenetek.rfind('\x1e', uzenetek.size() - 2) + 1).c_str());
        // Each record holds its old amount or its new one, never a part; the count says how many
        // were written, and each one not written is named.
        auto vt = v.tarolt();
        ASSERT_EQ(vt.size(), v.nevek.size());
        int irt = 0;
        for (size_t i = 0; i < v.nevek.size(); ++i) {
            const int64_t x = vt[v.nevek[i]];
            EXPECT_TRUE(x == 0 || x == int64_t(i + 1)) << v.nevek[i] << ": " << x;
            // The refunds begin at 1, so 0 can mean only that the record was not written, and then
            // its name must stand at the start of a line in the messages.
            if (x != 0) {
                ++irt;
            } else {
                EXPECT_NE(uzenetek.find("\n" + v.nevek[i]), std::string::npos) << v.nevek[i];
            }
        }
        EXPECT_EQ(db, irt);
        EXPECT_LT(irt, int(v.nevek.size())) << "the limit stopped some write";
        if (eset == 0) {
            EXPECT_EQ(irt, 0);
        }
        EXPECT_NE(uzenetek.find("Az írás hibája: "), std::string::npos) << "the cause of the failed write";
        EXPECT_NE(uzenetek.find("A visszatérítendő SZJA " + std::to_string(db) + " alkalmazottnál kitöltve!"),
                  std::string::npos);
        // Nothing left locked: this register writes every employee now.
        ASSERT_TRUE(v.a->torzs().ujraolvas().ok());
        // The parent runs without the limit. A record still locked by the ended child would be
        // skipped and lower the count.
        EXPECT_EQ(v.a->szjavi_csoportos(), int(v.nevek.size()));
    }
}

TEST(Alkalmbe09, AGroupRefundKilledHalfwayLeavesEveryRecordWholeAndNothingLocked) {
    Visszaterites v("a09kill", 30);
    ASSERT_TRUE(v.a);
    // Differs from 0 and from the refunds 1 to 30, so a stored value tells which write it came
    // from.
    constexpr int64_t kJel = 55555;  // what the child puts back between two runs
    pid_t pid = ::fork();
    if (pid == 0) {
        shell::ScriptedPrompter p;
        auto b = Alkalmbe::open(alk::evmodul_2009(), v.k.env(&p));
        if (!b.ok()) ::_exit(2);
        // Refund runs and writes of kJel alternate without end, so each round has real changes to
        // make and the kill can fall within either kind of write.
        for (;;) {
            (void)(*b)->szjavi_csoportos();
            // Cleared because the loop has no end and the list would keep growing.
            p.shown.clear();
            auto c = table::Cursor::open(v.k.path("ABCD2009/alkalm.dbf"));
            if (!c.ok()) continue;
            for ((void)c->go_top(); !c->eof(); (void)c->skip()) {
                // Takes the record's lock before changing it and lets it go afterwards, so a kill
                // may also come while a lock is held.
                if (!c->lock_record(c->recno()).ok()) continue;
                if (c->set("vtszja", Value(Decimal(kJel))).ok()) (void)c->write_back();
                c->unlock_record(c->recno());
            }
        }
    }
    // Killed once its runs have begun to write, wherever it then is.
    for (int i = 0; i < 1000; ++i) {
        // Looks every 10 ms, up to 1000 times, for a first non-zero amount. A fixed wait could
        // kill the child before it had written anything, and the test would then prove nothing.
        auto vt = v.tarolt();
        if (std::any_of(vt.begin(), vt.end(), [](auto& p) { return p.second != 0; })) break;
        ::usleep(10000);
    }
    ::usleep(30000);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    auto vt = v.tarolt();
    ASSERT_EQ(vt.size(), v.nevek.size());
    int irt = 0;
    for (size_t i = 0; i < v.nevek.size(); ++i) {
        const int64_t x = vt[v.nevek[i]];
        // The old value, the mark or the refund: one of the three whole. Another number would be a
        // record caught between two writes.
        EXPECT_TRUE(x == 0 || x == kJel || x == int64_t(i + 1)) << v.nevek[i] << ": " << x;
        irt += x != 0;
    }
    EXPECT_GT(irt, 0) << "the child was killed after it began to write";
    ASSERT_TRUE(v.a->torzs().ujraolvas().ok());
    EXPECT_EQ(v.a->szjavi_csoportos(), int(v.nevek.size())) << "no lock left behind";
    vt = v.tarolt();
    // No mark may survive: the run after the kill must have replaced each one with the employee's
    // own refund.
    for (size_t i = 0; i < v.nevek.size(); ++i) EXPECT_EQ(vt[v.nevek[i]], int64_t(i + 1)) << v.nevek[i];
}

// The register of 2005 reads 2006's settings, yet a new employee is offered 2005's minimum wage
// (from the rule table), not 2006's; the shipped quality code "20" is taken with its name and a
// code the table lacks is refused and put back to it. A year without a minimum wage of its own
// offers none.
TEST(Alkalmbe09, TheYearsUpTo2005OfferTheirOwnMinimumWageAndShippedQualityCode) {
    Konyvek k("a09min", "2005");
    // The shipped tables are used here in place of fixtures, because the amounts and codes checked
    // are theirs.
    for (const char* t : {"berbea06", "berszabaly", "alkmin"}) k.ship(t);
    auto a = nyit(k, alk::evmodul_2006(2005));
    ASSERT_TRUE(a);
    shell::Torzs& t = a->torzs();
    ASSERT_TRUE(t.uj_tetel().ok());
    EXPECT_EQ(t.get("alapber").as_decimal(), Decimal(57000));
    typed(t, "alkmin", Value(std::string("20")));
    EXPECT_TRUE(t.leiras().hookok.elhagyva(t, "alkmin"));
    EXPECT_EQ(t.szoveg("alkmin"), "20");
    EXPECT_FALSE(mutatott(k.prompter, "Nem létező alkalmazás minősége kód!"));
    typed(t, "alkmin", Value(std::string("77")));
    // The refusal puts back "20", and the message appears only now: the check before it shows that
    // the shipped code was taken without one.
    EXPECT_FALSE(t.leiras().hookok.elhagyva(t, "alkmin"));
    EXPECT_EQ(t.szoveg("alkmin"), "20");
    EXPECT_TRUE(mutatott(k.prompter, "Nem létező alkalmazás minősége kód!"));
    t.megsem();

    Konyvek regi("a09min98", "1998");
    for (const char* tb : {"berbea06", "berszabaly"}) regi.ship(tb);
    auto b = nyit(regi, alk::evmodul_2006(1998));
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->torzs().uj_tetel().ok());
    // The 1998 register is given the same two settings tables, so an offer taken from the wrong
    // year would show here as an amount other than 0.
    EXPECT_EQ(b->torzs().get("alapber").as_decimal(), Decimal(0)) << "not 2006's 62 500";
    b->torzs().megsem();
}
