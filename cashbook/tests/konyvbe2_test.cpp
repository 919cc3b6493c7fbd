// The entry form: opening on the last stored entry, the line rules, the date rules, the
// document-number stepping, the save with its checks, its writes and their order, the next
// entry, and the follow-up questions.
#include <gtest/gtest.h>

#include "cashbook/rendez.h"
#include "shell/rendezjel.h"
#include "urlapfixture.h"

using namespace vexo;
using namespace vexo::cashbook;
using namespace vexo::cashbook::testing;

namespace {

class Konyvbe2 : public UrlapTeszt {};

}  // namespace

TEST_F(Konyvbe2, OpensAfterTheLastStoredEntryOrOnTheFirstOfTheYear) {
    {
        auto u = konyvbe2();
        EXPECT_EQ(u->felirat(), "Könyvelés - 1. tétel");
        EXPECT_EQ(u->datum("datum"), nap(2014, 1, 1));
        EXPECT_EQ(u->datum("afaesed"), nap(2014, 1, 1));
        EXPECT_EQ(u->szoveg("penzkod"), "P");
        EXPECT_EQ(u->penznev(), "Pénztár");
        EXPECT_EQ(u->afakod(1), 11);
        EXPECT_TRUE(u->sor(1).kod);
        EXPECT_FALSE(u->sor(2).kod);
        EXPECT_FALSE(u->ment_gomb());
        EXPECT_EQ(g.mgft.size(), 15u);
        EXPECT_TRUE(u->kilep());
        EXPECT_TRUE(g.mgft.empty());
        EXPECT_EQ(darab(g.hova), 0u) << "leaving stores nothing";
    }
    tetel(nap(2014, 3, 14), true, "P", {sor("1100", 1, 100000, 20000)},
          {{"sorszam", Value(D(56))}, {"penzegyenl", Value(D(120000))}, {"go1", Value(D(100000))}});
    auto u = konyvbe2();
    EXPECT_EQ(u->felirat(), "Könyvelés - 57. tétel");
    EXPECT_EQ(u->datum("datum"), nap(2014, 3, 14));
    EXPECT_EQ(u->szam("penzegyenl"), D(120000));
    EXPECT_EQ(g.pey, D(120000));
    EXPECT_EQ(g.gok[0], D(100000));
}

TEST_F(Konyvbe2, LinesFollowTheirCodesKindsAndRates) {
    auto u = konyvbe2();
    // Gross 1 270 on 27%, then 5%: the gross stays and splits anew.
    ASSERT_TRUE(u->rovat_beir(1, "5100", true));
    EXPECT_EQ(u->fajta(), "KIADÁS");
    EXPECT_EQ(u->szoveg("szoveg"), "Anyagbeszerzés") << "an empty memo takes the code's name";
    EXPECT_TRUE(u->sor(1).netto && u->sor(1).afakod && !u->sor(1).afa);
    u->brutto_beir(1, D(1270));
    EXPECT_EQ(u->netto(1), D(1000));
    EXPECT_EQ(u->afa(1), D(270));
    EXPECT_TRUE(u->sor(2).kod);
    EXPECT_TRUE(u->ment_gomb());
    u->afakod_beir(1, 3);
    EXPECT_EQ(u->afa(1), D(60));
    EXPECT_EQ(u->netto(1), D(1210));
    // A line 2 without VAT, then a line 3 of the other kind, which is refused.
    ASSERT_TRUE(u->rovat_beir(2, "5400", true));
    EXPECT_EQ(u->afakod(2), kNincsAfa);
    u->brutto_beir(2, D(500));
    EXPECT_EQ(u->netto(2), D(500));
    EXPECT_EQ(u->afa(2), D(0));
    EXPECT_FALSE(u->rovat_beir(3, "1100", true));
    EXPECT_EQ(uzenetek(), std::vector<std::string>{"HIBA: Egy tételen belül nem könyvelhet egyszerre bevételt és kiadást is!"});
    EXPECT_EQ(u->fokusz().hova, Fokusz::Rovat);
    EXPECT_FALSE(u->rovat_beir(3, "9999", true));
    EXPECT_EQ(uzenetek(), std::vector<std::string>{"Hiba!: Nem létező rovatszám!"});
    // A VAT-bearing code on line 3 gets the year's rate; a typed VAT keeps the net.
    ASSERT_TRUE(u->rovat_beir(3, "5300", true));
    EXPECT_EQ(u->afakod(3), 11);
    EXPECT_TRUE(u->sor(3).afa);
    u->netto_beir(3, D(1000));
    u->afa_beir(3, D(300));
    EXPECT_EQ(u->brutto(3), D(1300));
    EXPECT_EQ(u->szam("bruttossz"), D(1270 + 500 + 1300));
    // Setting line 1's gross to 0 disables the later code boxes; their amounts still count.
    u->brutto_beir(1, D(0));
    EXPECT_FALSE(u->sor(2).kod);
    EXPECT_FALSE(u->sor(3).kod);
    EXPECT_EQ(u->szam("bruttossz"), D(1800));
    // Line 1 turned income empties lines 2-6; emptying line 2 by hand empties the ones after it.
    u->brutto_beir(1, D(100));
    ASSERT_TRUE(u->rovat_beir(1, "1100", true));
    EXPECT_EQ(u->fajta(), "BEVÉTEL");
    EXPECT_TRUE(u->rovat(2).empty());
    EXPECT_TRUE(u->rovat(3).empty());
    EXPECT_EQ(u->szam("bruttossz"), D(100));
}

TEST_F(Konyvbe2, PickersAndTheirCancels) {
    forms.add("rovatkiv", [](const std::vector<Value>&) { return Value("    "); });
    forms.add("gyujtoki", [](const std::vector<Value>&) { return Value(""); });
    forms.add("partkiv", [](const std::vector<Value>&) { return Value(D(0)); });
    auto u = konyvbe2();
    konyvel(*u, "5100", 1270);
    ASSERT_TRUE(u->rovat_beir(2, "5300", true));
    u->brutto_beir(2, D(100));
    ASSERT_TRUE(u->rovat_beir(3, "5300", true));
    u->brutto_beir(3, D(100));
    // A cancelled code picker empties its line, not the lines after it.
    u->rovat_valaszt(2);
    EXPECT_TRUE(u->rovat(2).empty());
    EXPECT_EQ(u->brutto(2), D(0));
    EXPECT_EQ(u->rovat(3), "5300");
    ASSERT_EQ(forms.nyitott.back().second.size(), 1u);
    EXPECT_EQ(forms.nyitott.back().second[0], Value("5300")) << "opened with the box's code";
    ASSERT_TRUE(u->gyujto_beir("A1", true));
    EXPECT_EQ(u->gyujtonev(), "Iroda");
    u->gyujto_valaszt();
    EXPECT_TRUE(u->szoveg("gyujto").empty());
    ASSERT_TRUE(u->cegkod_beir(D(1), true));
    EXPECT_FALSE(u->cegnev_nyitott());
    u->partner_valaszt();
    EXPECT_EQ(u->szam("cegkod"), D(0));
    EXPECT_TRUE(u->cegnev_nyitott());
    // An unknown desk: the message and the first desk.
    EXPECT_FALSE(u->penzkod_beir("x", true));
    EXPECT_EQ(uzenetek(), std::vector<std::string>{"Hiba!: Nem létező pénzforgalmi hely!"});
    EXPECT_EQ(u->szoveg("penzkod"), "P");
    EXPECT_TRUE(u->penzkod_beir("b", true));
    EXPECT_EQ(u->penznev(), "Bank");
    EXPECT_FALSE(u->penztarx());
    // A picker that is not part of this version shows the notice and changes nothing.
    u->penztar_valaszt();
    EXPECT_EQ(uzenetek(), std::vector<std::string>{std::string("Figyelem!: ") + shell::kNotAvailable});
    EXPECT_EQ(u->szoveg("penzkod"), "B");
    EXPECT_FALSE(u->gyujto_beir("ZZ", true));
    EXPECT_FALSE(u->cegkod_beir(D(77), true));
    EXPECT_EQ(uzenetek(), (std::vector<std::string>{"Hiba!: Nem létező gyűjtő!", "Hiba!: Nem létező partner!"}));
}

TEST_F(Konyvbe2, DatesFollowTheBookingDateUntilAnAmountIsTyped) {
    auto u = konyvbe2();
    u->datum_beir(nap(2014, 2, 3));
    EXPECT_EQ(u->datum("afaesed"), nap(2014, 2, 3));
    EXPECT_EQ(u->datum("t_afadat"), nap(2014, 2, 3));
    u->afaesed_beir(nap(2014, 2, 10));
    EXPECT_EQ(u->datum("t_afadat"), nap(2014, 2, 10));
    konyvel(*u, "5100", 1270);
    u->datum_beir(nap(2014, 2, 20));
    EXPECT_EQ(u->datum("afaesed"), nap(2014, 2, 10));
    u->afaesed_beir(Date());
    EXPECT_EQ(u->datum("t_afadat"), nap(2014, 2, 20)) << "an empty VAT due date gives the booking date";
}

TEST(Bizszam, StepsTheDigitsAtTheEnd) {
    struct Eset {
        const char* be;
        int irany;
        const char* ki;
    };
    const Eset esetek[] = {{"SZ-0099", 1, "SZ-0100"}, {"2014/015", -1, "2014/014"}, {"ABC", 1, "ABC"},
                           {" 12 ", 1, "13"},         {"A-999", 1, "A-1000"},      {"B000", -1, "B000"},
                           {"", 1, ""},               {"7", -1, "6"}};
    for (const Eset& e : esetek) EXPECT_EQ(bizszam_lepes(e.be, e.irany), e.ki) << e.be;
}

TEST_F(Konyvbe2, SaveChecksByYear) {
    struct Eset {
        const char* kev;
        long long afa;
        bool kiadas;
        int partner;  // 0 none, 2 without a tax number, 3 marked as having none
        bool kerdes, parbeszed;
    };
    const Eset esetek[] = {
        {"2016", 100000, false, 0, false, false}, {"2017", 99999, false, 0, false, false},
        {"2017", 100000, false, 0, true, false},  {"2019", 100000, true, 2, false, true},
        {"2019", 100000, true, 3, false, false},  {"2020", 1, true, 0, true, false},
        {"2020", 1, false, 0, false, false},      {"2020", 1, true, 2, false, true},
        {"2020", 1, true, 3, false, false},
    };
    forms.add("partadoszmegad");
    for (const Eset& e : esetek) {
        g.set_year(years::evszam(e.kev));
        int ev = std::stoi(e.kev);
        auto u = konyvbe2();
        u->datum_beir(nap(ev, 5, 5));
        u->bizszam_beir("SZ-1");
        u->rovat_beir(1, e.kiadas ? "5100" : "1100", true);
        u->netto_beir(1, D(e.afa * 100 / 27));
        u->afa_beir(1, D(e.afa));
        if (e.partner) u->cegkod_beir(D(e.partner), true);
        p.shown.clear();
        p.answers = {false};  // No to the question
        forms.nyitott.clear();
        uint32_t elotte = darab(g.hova);
        u->ment();
        bool mentett = darab(g.hova) == elotte + 1;
        std::string mit = std::string(e.kev) + " VAT " + std::to_string(e.afa);
        EXPECT_EQ(!p.shown.empty() && p.shown[0].title == "Hiányzó partnerkód", e.kerdes) << mit;
        EXPECT_EQ(forms.hanyszor("partadoszmegad"), e.parbeszed ? 1 : 0) << mit;
        EXPECT_EQ(mentett, !e.kerdes) << mit;
        u->kilep();
    }
}

TEST_F(Konyvbe2, SaveChecksTheirOrderAndMessages) {
    auto u = konyvbe2();
    u->brutto_beir(1, D(0));
    EXPECT_FALSE(u->ment());
    EXPECT_EQ(uzenetek(), std::vector<std::string>{"Hibás adat: Nem adott meg rovatszámot!"});
    konyvel(*u, "5100", 1270, "P", "");
    u->datum_beir(nap(2013, 12, 31));
    u->ment();
    EXPECT_EQ(uzenetek(), std::vector<std::string>{"HIBA!: Hibás dátum! A könyvelési év 2014.01.01-től 2014.12.31-ig tart."});
    EXPECT_EQ(u->fokusz().hova, Fokusz::Datum);
    u->datum_beir(nap(2014, 1, 2));
    u->ment();
    EXPECT_EQ(uzenetek(), std::vector<std::string>{"Hiányos adatok: Nem adott meg bizonylatszámot!"});
    u->bizszam_beir("SZ-7");
    u->korrekcio_beir(true);
    u->ment();
    EXPECT_EQ(uzenetek(), std::vector<std::string>{
                              "Hiányos adatok: Jelölte a számlakorrekciót, de hiányosan adta meg az eredeti számla adatait!"});
    EXPECT_EQ(darab(g.hova), 0u);
}

TEST_F(Konyvbe2, SavedEntriesCarryTheTotalsTheResortComputes) {
    auto u = konyvbe2();
    conf({{"mjmegtart", Value(true)}, {"bizmegtart", Value(true)}});
    u->datum_beir(nap(2014, 1, 10));
    konyvel(*u, "1100", 1270, "P", "E1");
    u->ment();
    EXPECT_EQ(u->felirat(), "Könyvelés - 2. tétel");
    EXPECT_EQ(u->szoveg("bizszam"), "E1") << "the document number is kept";
    EXPECT_EQ(u->rovat(1), "1100");
    EXPECT_EQ(u->brutto(1), D(0));
    EXPECT_FALSE(u->ment_gomb());
    EXPECT_EQ(egyenleg("P"), 1270);
    konyvel(*u, "5100", 635, "B", "E2");
    u->ment();
    u->datum_beir(nap(2014, 1, 1));
    konyvel(*u, "5300", 100, "P", "E3");
    ASSERT_TRUE(u->rovat_beir(2, "5400", true));
    u->brutto_beir(2, D(50));
    u->ment();
    ASSERT_TRUE(u->kilep());
    u.reset();  // the form closes its tables: the re-sort needs the book to itself
    ASSERT_EQ(darab(g.hova), 3u);
    EXPECT_EQ(szam(g.hova, 1, "bevetelek"), 1000);
    EXPECT_EQ(szam(g.hova, 2, "bankegyenl"), -635);
    EXPECT_EQ(szam(g.hova, 2, "anyag_aru"), 500);
    EXPECT_EQ(szam(g.hova, 3, "sorszam"), 3);
    EXPECT_EQ(egyenleg("P"), 1270 - 150);
    EXPECT_EQ(egyenleg("B"), -635);
    EXPECT_TRUE(shell::rendezes_kell(g.ktar)) << "the entry of 1 January stands out of date order until the re-sort";

    // The re-sort moves the entry of 1 January first; the last entry's totals stay.
    std::vector<std::string> mezok = {"go1", "go3", "go5", "gafabe", "gafavi", "penzegyenl", "bankegyenl"};
    std::map<std::string, int64_t> utolso;
    for (auto& m : mezok) utolso[m] = szam(g.hova, 3, m.c_str());
    auto oszlopok = [&](uint32_t r) {
        std::vector<int64_t> v;
        for (const char* m : kOszlopMezok) v.push_back(szam(g.hova, r, m));
        return v;
    };
    auto elso = oszlopok(1), masodik = oszlopok(2), harmadik = oszlopok(3);
    ASSERT_TRUE(rendezes({g.hova, g.hovape, g.ktar}).ok());
    for (auto& m : mezok) EXPECT_EQ(szam(g.hova, 3, m.c_str()), utolso[m]) << m;
    EXPECT_EQ(oszlopok(1), harmadik);
    EXPECT_EQ(oszlopok(2), elso);
    EXPECT_EQ(oszlopok(3), masodik);
    EXPECT_EQ(egyenleg("P"), 1270 - 150);
    EXPECT_EQ(egyenleg("B"), -635);
}

TEST_F(Konyvbe2, NextEntryKeepsWhatTheSwitchesKeep) {
    conf({{"mjmegtart", Value(false)}, {"bizmegtart", Value(true)}, {"pmegtart", Value(false)}, {"gymegtart", Value(true)}});
    g.bx[5] = true;  // keep line 1's gross
    auto u = konyvbe2();
    konyvel(*u, "5100", 1270, "P", "SZ-5");
    u->cegkod_beir(D(1), true);
    u->gyujto_beir("A1", true);
    u->szoveg_beir("Papír");
    ASSERT_TRUE(u->rovat_beir(2, "5300", true));
    u->brutto_beir(2, D(200));
    u->ment();
    EXPECT_EQ(u->szoveg("bizszam"), "SZ-5");
    EXPECT_TRUE(u->szoveg("szoveg").empty());
    EXPECT_EQ(u->szam("cegkod"), D(0));
    EXPECT_TRUE(u->szoveg("cegnev").empty());
    EXPECT_EQ(u->szoveg("gyujto"), "A1");
    EXPECT_EQ(u->brutto(1), D(1270));
    EXPECT_EQ(u->szam("bruttossz"), D(1270));
    EXPECT_EQ(u->rovat(2), "5300") << "the codes stay; line 2 gets no amount";
    EXPECT_EQ(u->brutto(2), D(0));
    EXPECT_FALSE(u->ment_gomb());
    EXPECT_EQ(u->datum("t_afadat"), u->datum("afaesed"));
    u->ment();  // line 2 without an amount is emptied before it is written
    EXPECT_TRUE(mezo(g.hova, 2, "rovat2").text().find_first_not_of(' ') == std::string::npos);
}

TEST_F(Konyvbe2, ARefusedWriteBackKeepsTheEntryAndMovesNothing) {
    auto u = konyvbe2();
    konyvel(*u, "1100", 12700);
    auto masik = must(table::Cursor::open(g.hova));
    must(masik.lock_append());
    EXPECT_FALSE(u->ment());
    EXPECT_EQ(uzenetek(), std::vector<std::string>{std::string("Adathiba: ") + kAdathiba});
    EXPECT_EQ(darab(g.hova), 0u);
    EXPECT_EQ(egyenleg("P"), 0);
    EXPECT_EQ(u->brutto(1), D(12700)) << "the entry stays in the form";
    masik.unlock_append();
    u->ment();
    EXPECT_EQ(darab(g.hova), 1u);
    EXPECT_EQ(egyenleg("P"), 12700);
}

TEST_F(Konyvbe2, AnotherUsersEntryStoredMeanwhileSetsTheMarkAndTheTotalsComeFromTheBook) {
    auto a = konyvbe2();
    {
        shell::Globals g2 = g;
        shell::ScriptedPrompter p2;
        auto b = konyvbe2_modell(g2, p2, forms.registry);
        ASSERT_TRUE(b.ok());
        konyvel(**b, "1100", 1000);
        (*b)->ment();
        (*b)->kilep();
    }
    konyvel(*a, "1100", 500);
    a->ment();
    EXPECT_TRUE(shell::rendezes_kell(g.ktar));
    ASSERT_EQ(darab(g.hova), 2u);
    EXPECT_EQ(szam(g.hova, 2, "sorszam"), 2);
    EXPECT_EQ(szam(g.hova, 2, "penzegyenl"), 1500);
    EXPECT_EQ(egyenleg("P"), 1500);
    // While the mark stays, the next entry starts from the whole book.
    EXPECT_EQ(a->felirat(), "Könyvelés - 3. tétel");
    EXPECT_EQ(a->szam("penzegyenl"), D(1500));
}

TEST_F(Konyvbe2, TheMarkMakesTheFormReadTheWholeBook) {
    // An entry appended without totals, as a posting leaves it, after one with them.
    tetel(nap(2014, 1, 5), true, "P", {sor("1100", 1, 1000, 0, 4)}, {{"sorszam", Value(D(1))}, {"penzegyenl", Value(D(1000))}});
    tetel(nap(2014, 1, 6), true, "P", {sor("1100", 1, 2000, 0, 4)});
    must(shell::rendezes_jelol(g.ktar));
    auto u = konyvbe2();
    EXPECT_EQ(u->felirat(), "Könyvelés - 3. tétel");
    EXPECT_EQ(u->szam("penzegyenl"), D(3000));
    EXPECT_EQ(g.gok[0], D(3000));
}

TEST_F(Konyvbe2, ReverseChargeAndFixedAssetQuestions) {
    conf({{"fordafat1", Value("5400")}, {"fordafai1", Value("5499")}, {"terov1", Value("5100")}, {"terov2", Value("5199")}});
    forms.add("fordafa");
    forms.add("teszkbe");
    auto u = konyvbe2();
    konyvel(*u, "5100", 12700, "P", "SZ-9");
    u->cegkod_beir(D(1), true);
    ASSERT_TRUE(u->rovat_beir(2, "5400", true));
    u->brutto_beir(2, D(50000));
    p.answers = {true, true};
    u->ment();
    std::vector<std::string> cimek;
    for (auto& s : p.shown) cimek.push_back(s.title);
    EXPECT_EQ(cimek, (std::vector<std::string>{"Fordított ÁFA", "Tárgyi eszköz beszerzés"}));
    ASSERT_EQ(forms.nyitott.size(), 2u);
    EXPECT_EQ(forms.nyitott[0].first, "fordafa");
    EXPECT_EQ(forms.nyitott[0].second, std::vector<Value>{Value(D(1))}) << "the saved entry's record";
    EXPECT_EQ(forms.nyitott[1].first, "teszkbe");
    const auto& a = forms.nyitott[1].second;
    ASSERT_EQ(a.size(), 7u);
    EXPECT_EQ(a[0], Value(true));
    EXPECT_EQ(a[1], Value(nap(2014, 1, 1)));
    EXPECT_EQ(a[2], Value(D(10000)));
    EXPECT_EQ(a[4], Value("SZ-9"));
    EXPECT_EQ(a[5], Value(D(1)));
    EXPECT_EQ(a[6], Value("Alfa Kft."));

    // The same as income, or with the range's end blank: no question.
    p.shown.clear();
    conf({{"fordafat1", Value("")}});
    u = konyvbe2();
    konyvel(*u, "5400", 50000, "P", "SZ-10");
    u->ment();
    EXPECT_TRUE(p.shown.empty());
}

TEST_F(Konyvbe2, AgriculturalItemsAfterTheSave) {
    conf({{"mgfat1", Value("5510")}, {"mgfai1", Value("5519")}});
    g.set_year(2014);
    forms.add("mgfordfel", [this](const std::vector<Value>&) {
        EXPECT_EQ(g.mgft.size(), 15u);
        g.mgft[7] = Value("Triticale");
        g.mgft[8] = Value("1008 90 10");
        g.mgft[5] = Value("12345676-2-42");
        g.mgft[9] = Value(D(2500));
        g.mgft[12] = Value(D(8));
        g.mgft[11] = Value(true);
        return Value();
    });
    auto u = konyvbe2();
    konyvel(*u, "5512", 12700, "P", "GAB-1");
    ASSERT_TRUE(u->rovat_beir(2, "5520", true));
    u->brutto_beir(2, D(100));
    p.answers = {true};
    u->ment();
    ASSERT_EQ(p.shown.size(), 1u) << "line 2's code is outside the range";
    EXPECT_EQ(p.shown[0].text, "Szeretné rögzíteni a 5512 rovatszámra könyvelt 10000 Ft összeghez tartozó mennyiségi adatokat?");
    ASSERT_EQ(darab(g.ktar + "/mgnyil.dbf"), 1u);
    std::string mg = g.ktar + "/mgnyil.dbf";
    EXPECT_EQ(mezo(mg, 1, "naplosorsz").text().substr(0, 1), "1");
    EXPECT_EQ(mezo(mg, 1, "bevkia"), Value(false));
    EXPECT_EQ(szam(mg, 1, "netto"), 10000);
    EXPECT_EQ(szam(mg, 1, "termekkod"), 8);
    EXPECT_EQ(mezo(mg, 1, "datum"), Value(nap(2014, 1, 1)));
    // The product stays offered for the next item; before 2012 nothing is asked.
    EXPECT_EQ(g.mgft[7], Value("Triticale"));
    g.set_year(2011);
    p.shown.clear();
    auto regi = konyvbe2();
    regi->datum_beir(nap(2011, 3, 1));
    konyvel(*regi, "5512", 100, "P", "GAB-2");
    regi->ment();
    EXPECT_TRUE(p.shown.empty());
}

TEST_F(Konyvbe2, AClientOutsideVatBooksGrossAmountsOnly) {
    g.afasvall = false;
    auto u = konyvbe2();
    ASSERT_TRUE(u->rovat_beir(1, "5100", true));
    EXPECT_EQ(u->afakod(1), kNincsAfa);
    EXPECT_FALSE(u->sor(1).netto || u->sor(1).afakod || u->sor(1).afa);
    EXPECT_TRUE(u->sor(1).brutto);
    u->brutto_beir(1, D(12700));
    EXPECT_EQ(u->netto(1), D(12700));
    EXPECT_EQ(u->afa(1), D(0));
    EXPECT_FALSE(u->reszletek().t_afa) << "no VAT, no invoice details";
}

TEST_F(Konyvbe2, AccentedDeskCodesAreOneCharacter) {
    bank("É", "Értékpapír számla");
    bank("Í", "Ír bank");
    auto u = konyvbe2();
    EXPECT_TRUE(u->penzkod_beir("í", true));
    EXPECT_EQ(u->szoveg("penzkod"), "Í");
    EXPECT_EQ(u->penznev(), "Ír bank");
    konyvel(*u, "1100", 100, "É");
    EXPECT_EQ(u->penznev(), "Értékpapír számla");
    u->ment();
    EXPECT_EQ(egyenleg("É"), 100);
    EXPECT_EQ(egyenleg("Í"), 0);
}
