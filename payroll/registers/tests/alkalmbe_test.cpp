// The employee register on a company-year folder: defaults, sequence numbers after deletions
// and copies, two users on one employee, two processes adding at once, deletion with a held
// payroll month, selections per session and the CSV file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "fixture.h"
#include "payroll/registers/alkalmbe.h"
#include "shell/helpers.h"
#include "shell/tests/tablefixture.h"

using namespace vexo;
using namespace vexo::payroll;
using namespace vexo::payroll::test;

namespace {

int64_t felvesz(Alkalmbe& a, const char* vezetek, const char* kereszt) { return test::felvesz(a.torzs(), vezetek, kereszt); }

std::unique_ptr<Alkalmbe> nyit(Konyvek& k, shell::Prompter* p = nullptr) {
    auto a = Alkalmbe::open(alk::evmodul_2014(), k.env(p));
    EXPECT_TRUE(a.ok()) << (a.ok() ? "" : a.error().message);
    return a.ok() ? std::move(*a) : nullptr;
}

}  // namespace

TEST(Alkalmbe, NewEmployeeDefaultsAndSequenceNumbersAfterDeletionsAndCopies) {
    Konyvek k("uj");
    auto a = nyit(k);
    ASSERT_TRUE(a);
    shell::Torzs& t = a->torzs();
    ASSERT_TRUE(t.uj_tetel().ok());
    EXPECT_EQ(t.szoveg("torzsszam"), "000000000001");
    EXPECT_EQ(t.szoveg("alkstat"), "NA");
    EXPECT_EQ(t.szoveg("mnykod"), "0000");
    EXPECT_EQ(t.szoveg("mnynev"), "Társadalombiztosítási nyugdíjrendszer");
    EXPECT_EQ(a->szam("fizszabo"), 160);
    EXPECT_EQ(a->szam("betegszabo"), 0);
    EXPECT_EQ(a->szam("hetiora"), 40);
    EXPECT_FALSE(t.lap_engedelyezett(alk::kEgyszfogl));
    t.megsem();
    EXPECT_EQ(t.cursor().record_count(), 0u);  // "Mégsem" leaves no record

    EXPECT_EQ(felvesz(*a, "Kiss", "Anna"), 1);
    EXPECT_EQ(felvesz(*a, "Nagy", "Béla"), 2);
    EXPECT_EQ(felvesz(*a, "Tóth", "Cecil"), 3);
    // Deleting two leaves the numbers unused: the next one is 4.
    k.prompter.answers = {true, true, true, true};
    ASSERT_TRUE(t.ugrik(2).ok());
    EXPECT_TRUE(t.torles());
    ASSERT_TRUE(t.ugrik(3).ok());
    EXPECT_TRUE(t.torles());
    EXPECT_EQ(felvesz(*a, "Vég", "Dóra"), 4);
    EXPECT_EQ(t.szoveg("torzsszam"), "000000000004");

    // A copy of 009 gets 010, the next number and the same staff number.
    ASSERT_TRUE(t.modositas());
    typed(t, "jogvssz", Value(std::string("009")));
    ASSERT_EQ(t.mentes().kimenet, shell::Torzs::Kimenet::Mentve);
    ASSERT_TRUE(a->masolat().ok());
    EXPECT_EQ(t.szoveg("jogvssz"), "010");
    EXPECT_EQ(t.szoveg("nev"), "Vég Dóra");
    EXPECT_EQ(t.szoveg("torzsszam"), "000000000004");
    EXPECT_EQ(t.get("sorsz").as_decimal().to_int64(), 5);

    // The employment number has three digits: a copy of 999 would store "100" (1000 cut to its
    // width), so it is refused, naming the employee, and nothing is written.
    ASSERT_TRUE(t.modositas());
    typed(t, "jogvssz", Value(std::string("999")));
    ASSERT_EQ(t.mentes().kimenet, shell::Torzs::Kimenet::Mentve);
    const uint32_t rekordok = t.cursor().record_count();
    auto refused = a->masolat();
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().message.find("Vég Dóra"), std::string::npos) << refused.error().message;
    EXPECT_EQ(t.cursor().record_count(), rekordok);
    EXPECT_EQ(t.szoveg("jogvssz"), "999");
}

TEST(Alkalmbe, FieldRulesKeepTheFieldOnACancelAndAcceptTheDefaults) {
    Konyvek k("mezok");
    auto a = nyit(k);
    ASSERT_TRUE(a);
    shell::Torzs& t = a->torzs();
    ASSERT_TRUE(t.uj_tetel().ok());
    // An income type sets the quality code and the simplified-employment tab.
    typed(t, "jovtip", Value(Decimal(7)));
    EXPECT_EQ(t.szoveg("alkmin"), "60");
    EXPECT_TRUE(t.lap_engedelyezett(alk::kEgyszfogl));
    EXPECT_EQ(a->szam("alkmvtip"), 6);
    typed(t, "jovtip", Value(Decimal(5)));
    EXPECT_EQ(t.szoveg("alkmin"), "60");
    // A return code's default is accepted though the shipped table may lack it.
    typed(t, "nypjc", Value(std::string("")));
    EXPECT_TRUE(t.leiras().hookok.elhagyva(t, "nypjc"));
    EXPECT_EQ(t.szoveg("nypjc"), "00");
    typed(t, "nypjc", Value(std::string("77")));
    EXPECT_FALSE(t.leiras().hookok.elhagyva(t, "nypjc"));  // refused: the cursor stays
    EXPECT_EQ(t.szoveg("nypjc"), "00");
    // A deduction title of the wrong category empties the line.
    typed(t, "levo1", Value(Decimal(5000)));
    typed(t, "levjc1", Value(std::string("LM")));
    EXPECT_EQ(t.szoveg("levjc1"), "");
    EXPECT_EQ(a->szam("levo1"), 0);
    EXPECT_EQ(k.prompter.shown.back().text, "Ez a jogcím itt nem használható, válasszon másikat!");
    // Daily hours recompute the week and the leave hours.
    typed(t, "napiora", Value(Decimal(6)));
    EXPECT_EQ(a->szam("hetiora"), 30);
    EXPECT_EQ(a->szam("fizszabo"), 120);
    // Family allowance ceiling.
    typed(t, "eltszama", Value(Decimal(3)));
    typed(t, "akteltsz", Value(Decimal(3)));
    EXPECT_EQ(a->szam("cskosszeg"), 618750);
    EXPECT_EQ(a->szam("cskedvkod"), 1);
    t.megsem();
}

// The rules that follow the keys, driven as the box drives them: each step types a text into a
// box (not yet written) and names the fields that must follow at once. Steps run in order on one
// new employee of each year.
TEST(Alkalmbe, TypingRulesFollowTheTextSoFarWithoutWritingTheBox) {
    struct Lepes {
        const char* mezo;
        Value gepelt;
        std::vector<std::pair<const char*, Value>> utana;  // fields and their values after the key
    };
    auto N = [](int n) { return Value(Decimal(n)); };
    auto S = [](const char* s) { return Value(std::string(s)); };
    auto D = [](const char* s) { return Value(*Decimal::parse(s)); };
    const std::vector<Lepes> kozos = {
        {"nev_v", S("Kiss "), {{"nev", S("Kiss")}}},
        {"nev_k", S("An"), {{"nev", S("An")}}},  // the family name is written only when left
        {"gyszab", N(2), {{"fizszab", N(22)}}},
        {"napiora", N(6), {{"hetiora", N(30)}}},
        {"mnypszaz", D("1.5"), {{"mnypossz", N(0)}}},
        {"levo1", N(0), {{"levsz1", N(0)}}},  // a typed 0 clears the percentage too
        {"eltszama", N(3), {{"cskosszeg", N(0)}}},
        {"alkktnev", S("Fő"), {{"alkcim", S("Fő  1.")}}},
    };
    for (const alk::Evmodul* ev : {&alk::evmodul_2014(), &alk::evmodul_2013()}) {
        SCOPED_TRACE(years::szoveg(ev->ev));
        Konyvek k("gepel" + years::szoveg(ev->ev));
        auto a = Alkalmbe::open(*ev, k.env());
        ASSERT_TRUE(a.ok()) << a.error().message;
        shell::Torzs& t = (*a)->torzs();
        ASSERT_TRUE(t.uj_tetel().ok());
        typed(t, "alkhsz", S("1"));
        typed(t, "levsz1", D("12.5"));
        // The amount that the percentage clears, set as the program sets it.
        ASSERT_TRUE(t.set("mnypossz", N(5000)).ok());
        for (const Lepes& l : kozos) {
            SCOPED_TRACE(l.mezo);
            const Value tarolt = t.get(l.mezo);
            t.gepel(l.mezo, l.gepelt);
            EXPECT_EQ(t.get(l.mezo), tarolt);  // the box's field waits for the box to be left
            for (auto& [f, v] : l.utana) {
                Value van = t.get(f);  // a text field comes back padded to its width
                if (van.is_text()) van = Value(shell::text::trim(van.text()));
                EXPECT_EQ(van, v) << f;
            }
        }
        // The leave hours and the family contribution box exist in 2014 only.
        if (ev->orak) {
            EXPECT_EQ((*a)->szam("fizszabo"), 22 * 6);  // the days total by the daily hours typed
            t.gepel("betegszab", N(4));
            EXPECT_EQ((*a)->szam("betegszabo"), 32);
        }
        typed(t, "eltszama", N(3));
        t.gepel("akteltsz", N(1));
        EXPECT_EQ((*a)->szam("cskosszeg"), 206250);
        EXPECT_EQ((*a)->szam("cskedvkod"), 1);
        if (ev->csaljkedv) {
            EXPECT_TRUE(t.engedelyezett("csaljkedv"));
            typed(t, "csaljkedv", Value(true));
            t.gepel("cskosszeg", N(0));
            EXPECT_FALSE(t.logikai("csaljkedv"));
            EXPECT_FALSE(t.engedelyezett("csaljkedv"));
        }
        // Whole dates: a date of joining clears the fee amount; the START deadlines follow the
        // end date once a begin date stands, and an end date without one waits for its message.
        auto nap = [](int y, int m, int d) { return Value(*Date::from_ymd(y, m, d)); };
        ASSERT_TRUE(t.set("mnypossz", N(5000)).ok());
        t.gepel("nypbelep", nap(2014, 2, 1));
        EXPECT_EQ((*a)->szam("mnypossz"), 0);
        typed(t, "startkar", Value(true));
        const size_t uzenetek = k.prompter.shown.size();
        t.gepel("starterv", nap(2016, 12, 31));
        EXPECT_EQ(k.prompter.shown.size(), uzenetek);
        EXPECT_TRUE((*a)->datum("start1kat").is_empty());
        typed(t, "startkez", nap(2014, 3, 15));
        t.gepel("starterv", nap(2016, 12, 31));
        EXPECT_EQ(t.get("start1kat"), nap(2015, 3, 14));
        EXPECT_EQ(t.get("start2kat"), nap(2016, 3, 14));
        EXPECT_TRUE((*a)->datum("starterv").is_empty());  // written only when the box is left
        t.megsem();
        EXPECT_EQ(t.cursor().record_count(), 0u);
    }
}

TEST(Alkalmbe, TwoUsersOnOneEmployeeTheSecondIsToldAndNothingIsOverwritten) {
    Konyvek k("ketten");
    auto a = nyit(k);
    ASSERT_TRUE(a);
    felvesz(*a, "Kiss", "Anna");
    shell::ScriptedPrompter masik;
    auto b = nyit(k, &masik);
    ASSERT_TRUE(b);
    ASSERT_TRUE(a->torzs().modositas());
    typed(a->torzs(), "beosztas", Value(std::string("Eladó")));
    EXPECT_FALSE(b->torzs().modositas());
    ASSERT_FALSE(masik.shown.empty());
    const std::string& uzenet = masik.shown.back().text;
    EXPECT_NE(uzenet.find("Kiss Anna"), std::string::npos) << uzenet;
    EXPECT_NE(uzenet.find(shell::login_name()), std::string::npos) << uzenet;
    masik.answers = {true, true};
    EXPECT_FALSE(b->torzs().torles());
    yes_without_tax_id(a->torzs());
    ASSERT_EQ(a->torzs().mentes().kimenet, shell::Torzs::Kimenet::Mentve);
    ASSERT_TRUE(b->torzs().ujraolvas().ok());
    EXPECT_EQ(b->torzs().szoveg("beosztas"), "Eladó");
    EXPECT_TRUE(b->torzs().modositas());  // released by the save
    b->torzs().megsem();
}

TEST(Alkalmbe, TwoProcessesAddingAtOnceGetTwoNumbers) {
    Konyvek k("fork");
    { auto a = nyit(k); ASSERT_TRUE(a); }
    std::vector<pid_t> kids;
    for (int i = 0; i < 2; ++i) {
        pid_t pid = fork();
        if (pid == 0) {
            table::set_lock_wait_ms(3000);
            shell::ScriptedPrompter p;
            auto a = Alkalmbe::open(alk::evmodul_2014(), k.env(&p));
            if (!a) _exit(2);
            shell::Torzs& t = (*a)->torzs();
            if (!t.uj_tetel().ok()) _exit(3);
            (void)t.set("nev", Value(std::string(i ? "Egy" : "Kettő")));
            yes_without_tax_id(t);
            _exit(t.mentes().kimenet == shell::Torzs::Kimenet::Mentve ? 0 : 4);
        }
        kids.push_back(pid);
    }
    for (pid_t pid : kids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto c = table::Cursor::open(k.path("ABCD2014/alkalm.dbf"), table::OpenMode::ReadOnly);
    ASSERT_TRUE(c.ok());
    std::set<int64_t> seen;
    for ((void)c->go_top(); !c->eof(); (void)c->skip()) seen.insert(c->get("sorsz")->as_decimal().to_int64().value_or(0));
    EXPECT_EQ(seen, (std::set<int64_t>{1, 2}));
}

TEST(Alkalmbe, DeletionStopsOnAHeldMonthAndThenTakesTheDependentRows) {
    Konyvek k("torles");
    // The books may hold the payroll table already (the dictionary names it): made anew here.
    table::CreateOptions anew;
    anew.overwrite = true;
    ASSERT_TRUE(table::create_table(k.path("ABCD2014/ber10.dbf"),
                                    {{"sorsz", 'N', 10, 0}, {"ho", 'N', 2, 0}}, anew)
                    .ok());
    auto a = nyit(k);
    ASSERT_TRUE(a);
    felvesz(*a, "Kiss", "Anna");
    felvesz(*a, "Nagy", "Béla");
    {
        auto ber = table::Cursor::open(k.path("ABCD2014/ber10.dbf"));
        for (int ho : {0, 1, 2}) ASSERT_TRUE(ber->append({{"sorsz", Value(Decimal(1))}, {"ho", Value(Decimal(ho))}}).ok());
        ASSERT_TRUE(ber->append({{"sorsz", Value(Decimal(2))}, {"ho", Value(Decimal(1))}}).ok());
        auto kies = table::Cursor::open(k.path("ABCD2014/kiesoido.dbf"));
        ASSERT_TRUE(kies->append({{"azonosito", Value(Decimal(1))}, {"kiesokod", Value(std::string("11"))}}).ok());
    }
    auto holder = table::Cursor::open(k.path("ABCD2014/ber10.dbf"));
    ASSERT_TRUE(holder->lock_record(2).ok());
    shell::Torzs& t = a->torzs();
    ASSERT_TRUE(t.ugrik(1).ok());
    k.prompter.answers = {true};  // the three-paragraph question
    EXPECT_FALSE(t.torles());
    EXPECT_NE(k.prompter.shown.back().text.find("más felhasználó"), std::string::npos);
    auto count = [&](const char* tabla, const char* mezo, int sorsz) {
        auto c = table::Cursor::open(k.path(std::string("ABCD2014/") + tabla), table::OpenMode::ReadOnly);
        int n = 0;
        for ((void)c->go_top(); !c->eof(); (void)c->skip()) n += c->get(mezo)->as_decimal() == Decimal(sorsz);
        return n;
    };
    EXPECT_EQ(count("ber10.dbf", "sorsz", 1), 3);
    EXPECT_EQ(count("kiesoido.dbf", "azonosito", 1), 1);
    EXPECT_EQ(count("alkalm.dbf", "sorsz", 1), 1);
    holder->unlock_record(2);
    k.prompter.answers = {true};
    ASSERT_TRUE(t.ugrik(1).ok());
    EXPECT_TRUE(t.torles());
    EXPECT_EQ(count("ber10.dbf", "sorsz", 1), 0);
    EXPECT_EQ(count("ber10.dbf", "sorsz", 2), 1);
    EXPECT_EQ(count("kiesoido.dbf", "azonosito", 1), 0);
    EXPECT_EQ(count("alkalm.dbf", "sorsz", 1), 0);
}

TEST(Alkalmbe, SelectionsOfTwoSessionsStayApartAndTheCsvFile) {
    Konyvek k("csv");
    // The client whose tax number and name the file carries.
    shell::testing::write_table(k.dir, "@table vallalk.dbf\n@fields azonosito C(4) | nev C(40) | adoszam C(13)\n"
                                       "ABCD | Teszt Kft. | 12345676-2-41\n");
    k.g.aktazon = "ABCD";
    auto a = nyit(k);
    ASSERT_TRUE(a);
    felvesz(*a, "Kiss", "Anna");
    felvesz(*a, "Nagy", "Béla");
    auto b = nyit(k);
    ASSERT_TRUE(b);
    // Each register ticks in its own session; the shared table is not written.
    a->ol_export([](const std::vector<AlkSor>& s, Kijeloles& kij) {
        kij.jelol(s[0].sorsz, true);
        return true;
    });
    b->ol_export([](const std::vector<AlkSor>& s, Kijeloles& kij) { return true; });
    EXPECT_EQ(a->kijeloles().darab(), 1u);
    EXPECT_EQ(b->kijeloles().darab(), 0u);
    EXPECT_EQ(k.prompter.shown.back().text, "Nem jelölt ki egyetlen tételt sem!");
    // The file: header, the ticked employee, CP1250, CR LF.
    const std::string out = k.path("ki.csv");
    ASSERT_TRUE(a->csv_iras(out).ok());
    std::ifstream f(out, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string s = ss.str();
    EXPECT_EQ(s.substr(0, 4), "T\xf6rz");  // ö in Windows-1250
    EXPECT_NE(s.find("\r\n000000000001;Kiss Anna;;;8;12345676-2-41;Teszt Kft.;\r\n"), std::string::npos) << s;
    // A value the format cannot carry is refused, naming the employee, and no file is left.
    ASSERT_TRUE(a->torzs().ugrik(1).ok());
    ASSERT_TRUE(a->torzs().modositas());
    typed(a->torzs(), "beosztas", Value(std::string("Eladó; pénztáros")));
    yes_without_tax_id(a->torzs());
    ASSERT_EQ(a->torzs().mentes().kimenet, shell::Torzs::Kimenet::Mentve);
    std::filesystem::remove(out);
    auto st = a->csv_iras(out);
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.error().message.find("Kiss Anna"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(out));
    // Another user deletes the client: the file is not written with its columns empty.
    {
        auto v = table::Cursor::open(k.path("vallalk.dbf"));
        ASSERT_TRUE(v.ok());
        ASSERT_TRUE(v->go_top().ok());
        ASSERT_TRUE(v->delete_record().ok());
    }
    st = a->csv_iras(out);
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().message, "Az ügyfél (ABCD) nem található az ügyfelek között.");
    EXPECT_FALSE(std::filesystem::exists(out));
}
