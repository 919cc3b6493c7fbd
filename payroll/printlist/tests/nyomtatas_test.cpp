// The statement prints and the group prints of the print list, over the recorded environment:
// who is printed in which order, what the forms see when they open, and what the list is left
// with afterwards.
#include <gtest/gtest.h>

#include "lista.h"
#include "payroll/printlist/csoportos.h"
#include "payroll/printlist/muveletek.h"
#include "shell/formregistry.h"

using namespace vexo;
using namespace vexo::payroll::printlist;
using namespace vexo::payroll::printlist::test;
using vexo::payroll::bool_of;
using vexo::payroll::text_of;

namespace {


// Four employees; the list opened on Kiss Anna (sorsz 2).
struct Negyen {
    Konyv k;
    uint32_t anna = 0;
    explicit Negyen(const std::string& kev = "2014") : k(kev) {
        (void)sajat();
        k.dolgozo(1, "Zöld Zoltán");
        anna = k.dolgozo(2, "Kiss Anna");
        k.dolgozo(3, "Ábel Ádám", {{"kilepdat", Value(Y(2014, 3, 31))}});
        k.dolgozo(4, "Nagy Nóra");
        for (int s = 1; s <= 4; ++s)
            for (int ho = 0; ho <= 12; ++ho) k.honap(s, ho, {{"bruttober", N(s * 1000 + ho)}});
    }
    std::unique_ptr<Bernyomt> nyit() { return k.nyit(anna); }
    // The list is back on Anna with her summary of every month.
    void visszaallt(Bernyomt& l) {
        EXPECT_EQ(l.alkalm().recno(), anna);
        EXPECT_EQ(l.sorsz(), 2);
        Decimal mind;
        for (int ho = 0; ho <= 12; ++ho) mind += Decimal(2000 + ho);
        EXPECT_EQ(Konyv::szam(l.ber1(), "bruttober"), mind);
        EXPECT_FALSE(k.g.bercsopnyom);
        EXPECT_FALSE(k.g.elsooldal);
    }
};

TEST(Statements, ChosenOrTickedInNameOrder) {
    Negyen n;
    auto l = n.nyit();
    // Yes: the chosen employee alone; `an` holds him.
    n.k.p.answers = {true};
    l->futtat_teendo("szjacsalkedv");
    ASSERT_EQ(n.k.nyomtatasok.size(), 1u);
    EXPECT_EQ(n.k.nyomtatasok[0].elrendezes, "nyilatkozat");
    EXPECT_EQ(n.k.nyomtatasok[0].nev, "ny2010csaladi");
    EXPECT_EQ(n.k.nyomtatasok[0].targy, "a családi kedvezmény érvényesítéséről");
    EXPECT_EQ(n.k.nyomtatasok[0].nevek, std::vector<std::string>{"Kiss Anna"});
    EXPECT_EQ(l->valtozo("an"), Value(Decimal(2)));
    EXPECT_EQ(n.k.p.shown[0].text, "Csak a kiválasztott alkalmazottnak szeretné kinyomtatni a nyilatkozatot?\n\nKiss Anna");
    EXPECT_EQ(n.k.p.shown[0].title, "Nyilatkozat");
    // No: three ticked, printed once over them in name order.
    n.k.p.answers = {false};
    n.k.jelol = {4, 1, 3};
    l->futtat_teendo("szjacsalkedv");
    ASSERT_EQ(n.k.nyomtatasok.size(), 2u);
    EXPECT_EQ(n.k.nyomtatasok[1].nevek, (std::vector<std::string>{"Ábel Ádám", "Nagy Nóra", "Zöld Zoltán"}));
    EXPECT_FALSE(n.k.peldany_latszott) << "a statement has no copies";
    n.visszaallt(*l);
    EXPECT_FALSE(l->alkalm().eof());
}

TEST(Statements, ACancelledMultiSelectPrintsNothing) {
    Negyen n;
    auto l = n.nyit();
    n.k.kij.jelol(1, true);  // a tick of an earlier run
    n.k.p.answers = {false};
    n.k.megsem = true;
    l->futtat_teendo("szjacsalkedv");
    EXPECT_TRUE(n.k.nyomtatasok.empty());
    ASSERT_EQ(n.k.p.shown.size(), 2u);
    EXPECT_EQ(n.k.p.shown[1].text, kNincsKijelolve);
    EXPECT_EQ(n.k.p.shown[1].title, "Hiba");
    n.visszaallt(*l);
    // The next operation still works on the chosen employee.
    n.k.p.answers = {true};
    l->futtat_teendo("szjacsalkedv");
    ASSERT_EQ(n.k.nyomtatasok.size(), 1u);
    EXPECT_EQ(n.k.nyomtatasok[0].nevek, std::vector<std::string>{"Kiss Anna"});
}

TEST(Statements, TheOtherMembers) {
    Negyen n;
    auto l = n.nyit();
    n.k.kij.jelol(1, true);
    // No: every employee without an exit date, whatever the ticks; no multi-select.
    n.k.p.answers = {false};
    l->futtat_teendo("adoterhetnemvis");
    ASSERT_EQ(n.k.nyomtatasok.size(), 1u);
    EXPECT_EQ(n.k.nyomtatasok[0].elrendezes, "nyilatkozat");
    EXPECT_EQ(n.k.nyomtatasok[0].nev, "nycsalpotlek");
    EXPECT_EQ(n.k.nyomtatasok[0].targy, "a családi pótlékról");
    EXPECT_EQ(n.k.nyomtatasok[0].nevek, (std::vector<std::string>{"Kiss Anna", "Nagy Nóra", "Zöld Zoltán"}));
    EXPECT_EQ(n.k.multiselect, 0);
    EXPECT_EQ(n.k.p.shown[0].title, "Nyilatkozat nyomtatás");
    // The attendance sheet: the chosen employee's months 1 to 12 in month order.
    l->futtat_teendo("jelenlet");
    ASSERT_EQ(n.k.nyomtatasok.size(), 2u);
    EXPECT_EQ(n.k.nyomtatasok[1].tabla, "ber");
    EXPECT_EQ(n.k.nyomtatasok[1].honapok, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // The chosen employee without a question.
    n.k.p.shown.clear();
    l->futtat_teendo("munkvig");
    EXPECT_TRUE(n.k.p.shown.empty());
    EXPECT_EQ(n.k.nyomtatasok.back().nevek, std::vector<std::string>{"Kiss Anna"});
    EXPECT_EQ(n.k.nyomtatasok.back().nev, "ny2010adojov") << "the tax-credit statement's layout";
    // A layout the program does not have is named before any question.
    n.k.p.shown.clear();
    n.k.elrendezesek.erase("nyilatkozat");
    l->futtat_teendo("szjaeloleg");
    ASSERT_EQ(n.k.p.shown.size(), 1u);
    EXPECT_EQ(n.k.p.shown[0].text, "A(z) „nyilatkozat” nyomtatványkép nincs a programban.");
    EXPECT_EQ(n.k.nyomtatasok.size(), 3u);
    n.k.elrendezesek.insert("nyilatkozat");
    // The curfew certificate: its dialog first; a cancel ends it.
    n.k.p.shown.clear();
    n.k.kovid_megsem = true;
    l->futtat_teendo("munkigkorona");
    EXPECT_TRUE(n.k.p.shown.empty());
    EXPECT_EQ(n.k.nyomtatasok.size(), 3u);
    n.k.kovid_megsem = false;
    n.k.p.answers = {true};
    l->futtat_teendo("munkigkorona");
    EXPECT_EQ(n.k.p.shown[0].title, "Igazolás");
    EXPECT_EQ(n.k.nyomtatasok.back().elrendezes, "nyilatkozat");
    EXPECT_EQ(n.k.nyomtatasok.back().nev, "munkigkorona");
    EXPECT_EQ(l->valtozo("covidig_mvhely"), Value("Budapest"));
    EXPECT_EQ(n.k.nyomtatasok.back().szoveg, "Munkavégzés helye: Budapest") << "the dialog's answers, as given";
    n.visszaallt(*l);
}

TEST(GroupPrint, TwoTickedTwoCopiesOpenTheFormFourTimesWithOnePause) {
    Negyen n("2018");
    auto l = n.nyit();
    n.k.g.peldanyszam = 2;
    n.k.p.answers = {false};
    n.k.jelol = {4, 1};
    l->futtat_teendo("tbigazol");
    ASSERT_EQ(n.k.nyitasok.size(), 4u);
    EXPECT_TRUE(n.k.peldany_latszott);
    EXPECT_FALSE(n.k.g.kellpeldanyszam);
    const int64_t sorrend[] = {4, 4, 1, 1};  // Nagy Nóra before Zöld Zoltán
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(n.k.nyitasok[i].urlap, "2018tbig");
        EXPECT_EQ(n.k.nyitasok[i].sorsz, sorrend[i]);
        EXPECT_TRUE(n.k.nyitasok[i].csop);
        EXPECT_EQ(n.k.nyitasok[i].elso, i == 0) << i;
        Decimal mind;
        for (int ho = 0; ho <= 12; ++ho) mind += Decimal(sorrend[i] * 1000 + ho);
        EXPECT_EQ(n.k.nyitasok[i].brutto, mind) << "the summary of the employee printed, every month";
    }
    EXPECT_EQ(n.k.varasok, std::vector<int>{300});
    ASSERT_EQ(n.k.p.shown.size(), 1u) << "2018: no social contribution tax question";
    EXPECT_EQ(n.k.p.shown[0].title, "Igazolás");
    EXPECT_EQ(n.k.p.shown[0].text, "Csak a kiválasztott alkalmazottnak szeretné elkészíteni a nyomtatványt (Kiss Anna)?\n\n");
    n.visszaallt(*l);
}

TEST(GroupPrint, TheBooksOf2021PrintThe2020CertificateWithTheTaxQuestion) {
    Negyen n("2021");
    auto l = n.nyit();
    n.k.g.peldanyszam = 1;
    n.k.p.answers = {false, true};
    n.k.jelol = {2};
    l->futtat_teendo("tbigazol");
    ASSERT_EQ(n.k.nyitasok.size(), 1u);
    EXPECT_EQ(n.k.nyitasok[0].urlap, "2020tbig");
    EXPECT_TRUE(n.k.nyitasok[0].szocado);
    ASSERT_EQ(n.k.p.shown.size(), 2u);
    EXPECT_EQ(n.k.p.shown[1].text, kSzocadoKerdes);
    EXPECT_EQ(n.k.p.shown[1].title, "Nyomtatás");
    // Yes opens it once, on screen.
    n.k.p.answers = {true};
    l->futtat_teendo("tbigazol");
    ASSERT_EQ(n.k.nyitasok.size(), 2u);
    EXPECT_FALSE(n.k.nyitasok[1].csop);
    EXPECT_EQ(n.k.nyitasok[1].sorsz, 2);
}

TEST(GroupPrint, TheIncomeCertificateSeesMonthsOneToTwelve) {
    Negyen n("2020");
    auto l = n.nyit();
    n.k.p.answers = {true};
    l->futtat_teendo("m30");
    ASSERT_EQ(n.k.nyitasok.size(), 1u);
    Decimal honapok;
    for (int ho = 1; ho <= 12; ++ho) honapok += Decimal(2000 + ho);
    EXPECT_EQ(n.k.nyitasok[0].brutto, honapok);
    EXPECT_NE(n.k.p.shown[0].text.find("(Figyelem! Csoportos nyomtatáskor"), std::string::npos);
    n.visszaallt(*l);
    // The group: the flag set once, no pause by the list.
    n.k.p.answers = {false};
    n.k.jelol = {1, 4};
    l->futtat_teendo("m30");
    ASSERT_EQ(n.k.nyitasok.size(), 3u);
    EXPECT_TRUE(n.k.nyitasok[1].elso);
    EXPECT_TRUE(n.k.nyitasok[2].elso) << "the form resets it, not the list";
    EXPECT_TRUE(n.k.varasok.empty());
    n.visszaallt(*l);
}

TEST(GroupPrint, APayrollCardOfTheYear) {
    {
        Negyen n("2012");
        auto l = n.nyit();
        l->futtat_teendo("berkarton");
        ASSERT_EQ(n.k.nyomtatasok.size(), 1u);
        EXPECT_EQ(n.k.nyomtatasok[0].elrendezes, "berkart12");
        EXPECT_EQ(n.k.nyomtatasok[0].honapok.front(), 1) << "2012: no month 0";
        EXPECT_EQ(n.k.nyomtatasok[0].honapok.size(), 12u);
        EXPECT_TRUE(n.k.p.shown.empty()) << "no question before 2013";
    }
    {
        Negyen n("2011");
        auto l = n.nyit();
        l->futtat_teendo("berkarton");
        ASSERT_EQ(n.k.nyomtatasok.size(), 1u);
        EXPECT_EQ(n.k.nyomtatasok[0].elrendezes, "berkart10");
        EXPECT_EQ(n.k.nyomtatasok[0].honapok.front(), 0) << "2011: month 0 too";
        EXPECT_EQ(n.k.nyomtatasok[0].honapok.size(), 13u);
    }
    {
        Negyen n("2014");
        auto l = n.nyit();
        n.k.p.answers = {false};
        n.k.jelol = {3, 4};
        n.k.g.peldanyszam = 1;
        l->futtat_teendo("berkarton");
        ASSERT_EQ(n.k.nyitasok.size(), 2u);
        EXPECT_EQ(n.k.nyitasok[0].urlap, "berkarton12");
        EXPECT_EQ(n.k.p.shown[0].title, "Bérkarton");
        EXPECT_EQ(n.k.p.shown[0].text, "Csak a kiválasztott alkalmazottnak szeretné elkészíteni a nyomtatványt (Kiss Anna)?");
        EXPECT_EQ(n.k.nyitasok[0].brutto, Decimal(26078)) << "the card sums itself: the summary stays the chosen one's";
        n.visszaallt(*l);
    }
}

TEST(GroupPrint, AFailingFormEndsTheRunCleanly) {
    Negyen n("2018");
    auto l = n.nyit();
    n.k.g.peldanyszam = 3;
    n.k.p.answers = {false};
    n.k.jelol = {1, 3, 4};
    // The second opening cannot print; it has told the user why.
    n.k.valasz = [](int i) { return i == 1 ? Value(false) : Value(); };
    l->futtat_teendo("tbigazol");
    EXPECT_EQ(n.k.nyitasok.size(), 2u) << "the run stops at the failing form";
    n.visszaallt(*l);
    EXPECT_EQ(l->alkalm().order(), "nev");
}

TEST(GroupPrint, AnEmployeeDeletedMeanwhileIsLeftOut) {
    Negyen n("2018");
    auto l = n.nyit();
    n.k.g.peldanyszam = 1;
    n.k.p.answers = {false};
    n.k.jelol = {1, 4};
    n.k.multiselect_alatt = [&] {
        auto a = table::Cursor::open((n.k.m.dir / n.k.g.ktar / "alkalm.dbf").string());
        ASSERT_TRUE(a->go_to(4).ok());  // Nagy Nóra
        ASSERT_TRUE(a->delete_record().ok());
    };
    l->futtat_teendo("tbigazol");
    ASSERT_EQ(n.k.nyitasok.size(), 1u);
    EXPECT_EQ(n.k.nyitasok[0].sorsz, 1);
    n.visszaallt(*l);
}

TEST(GroupPrint, AFormNotInThisVersionIsToldOnceBeforeAnyQuestion) {
    Negyen n("2019");
    auto l = n.nyit();
    l->futtat_teendo("tbigazol");
    ASSERT_EQ(n.k.p.shown.size(), 1u);
    EXPECT_EQ(n.k.p.shown[0].text, shell::kNotAvailable);
    EXPECT_EQ(n.k.multiselect, 0);
    n.visszaallt(*l);
}

TEST(GroupPrint, TheTicksAreTheUsersOwnAndNeverWrittenIntoTheEmployees) {
    Negyen n("2018");
    auto l = n.nyit();
    n.k.p.answers = {false};
    n.k.jelol = {1};
    l->futtat_teendo("tbigazol");
    auto a = table::Cursor::open((n.k.m.dir / n.k.g.ktar / "alkalm.dbf").string());
    for (Status st = a->go_top(); st.ok() && !a->eof(); st = a->skip())
        EXPECT_FALSE(bool_of(a->record(), "nyomtat")) << "alkalm.dbf is only read";
    EXPECT_TRUE(n.k.kij.jelolt(1)) << "the ticks stay with the user for the next run";
}

}  // namespace
