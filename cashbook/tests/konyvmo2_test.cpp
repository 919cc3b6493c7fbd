// The modification of a stored entry: what opening does (all of it dropped by "Kilépés"),
// the date rule, the save that leaves the totals to the re-sort and marks the books, and two
// users changing one entry.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/path.h"
#include "shell/rendezjel.h"
#include "urlapfixture.h"

using namespace vexo;
using namespace vexo::cashbook;
using namespace vexo::cashbook::testing;

namespace {

// Record 1, the expense stored here, is what the tests edit. Its two lines are gross 1270 and 635,
// together the 1905 that penzegyenl holds as a negative.
class Modositas : public UrlapTeszt {
protected:
    void SetUp() override {
        UrlapTeszt::SetUp();
        // One stored expense with its totals, an empty memo and the partner's old name.
        tetel(nap(2014, 3, 5), false, "P", {sor("5100", 3, 1000, 270), sor("5300", 5, 500, 135)},
              {{"bizszam", Value("SZ-1")}, {"sorszam", Value(D(7))}, {"cegkod", Value(D(1))}, {"cegnev", Value("Alfa régi")},
               {"go3", Value(D(1000))}, {"penzegyenl", Value(D(-1905))}, {"t_afadat", Value(nap(2014, 3, 1))}});
    }
};

}  // namespace

TEST_F(Modositas, OpeningFillsInWhatLeavingDrops) {
    // The content is taken before the form opens and compared after u.reset(), so a write made on
    // opening, on leaving or in the destructor would show.
    std::string elotte = fajl();
    g.bx[0] = true;  // "Figyelmeztetés törléskor"
    auto u = konyvmo2(1);
    EXPECT_TRUE(g.reghiba);
    EXPECT_EQ(u->felirat(), "Könyvelési tétel módosítása");
    EXPECT_EQ(u->fajta(), "KIADÁS");
    EXPECT_EQ(u->szoveg("szoveg"), "Anyagbeszerzés");
    // The record holds "Alfa régi" with cegkod 1. The form shows the name the partner table has
    // for that code, and the name box stays closed while the code is found.
    EXPECT_EQ(u->szoveg("cegnev"), "Alfa Kft.");
    EXPECT_FALSE(u->cegnev_nyitott());
    EXPECT_EQ(u->brutto(2), D(635));
    EXPECT_TRUE(u->ment_gomb());
    EXPECT_TRUE(u->sor(2).kod && u->sor(3).kod);
    p.answers = {false};
    EXPECT_FALSE(u->kilep());
    EXPECT_EQ(p.shown.back().text, "Biztosan kilép rögzítés nélkül?");
    p.answers = {true};
    EXPECT_TRUE(u->kilep());
    u.reset();
    EXPECT_EQ(fajl(), elotte);
}

TEST_F(Modositas, TheSaveWritesTheEntryAloneAndMarksTheBooks) {
    auto u = konyvmo2(1);
    u->datum_beir(nap(2014, 4, 2));
    // Entering datum carries afaesed along, while the later change of afaesed leaves datum where
    // it was.
    EXPECT_EQ(u->datum("afaesed"), nap(2014, 4, 2));
    EXPECT_EQ(u->datum("t_afadat"), nap(2014, 3, 1)) << "neither date moves the actual performance date";
    u->afaesed_beir(nap(2014, 4, 9));
    EXPECT_EQ(u->datum("datum"), nap(2014, 4, 2));
    u->brutto_beir(1, D(2540));
    EXPECT_TRUE(u->ment());
    u.reset();
    EXPECT_EQ(mezo(g.hova, 1, "telj"), Value(nap(2014, 4, 9)));
    EXPECT_EQ(szam(g.hova, 1, "anyag_aru"), 2000);
    EXPECT_EQ(szam(g.hova, 1, "egyeb_raf"), 500);
    EXPECT_EQ(szam(g.hova, 1, "levonh_afa"), 540 + 135);
    EXPECT_EQ(szam(g.hova, 1, "sorszam"), 7) << "the number and the running totals wait for the re-sort";
    EXPECT_EQ(szam(g.hova, 1, "go3"), 1000);
    EXPECT_EQ(szam(g.hova, 1, "penzegyenl"), -1905);
    EXPECT_EQ(egyenleg("P"), 0);
    EXPECT_TRUE(shell::rendezes_kell(g.ktar));
}

TEST_F(Modositas, ChecksAndEmptiedLines) {
    auto u = konyvmo2(1);
    u->datum_beir(nap(2015, 1, 1));
    EXPECT_FALSE(u->ment());
    EXPECT_EQ(p.shown.back().text, "Hibás dátum! A könyvelési év 2014.01.01-től 2014.12.31-ig tart.");
    u->datum_beir(nap(2014, 3, 5));
    // Line 1 without an amount is emptied by the save; line 2 stays, and so do the kind and column.
    u->brutto_beir(1, D(0));
    EXPECT_TRUE(u->ment());
    u.reset();
    EXPECT_TRUE(mezo(g.hova, 1, "rovat1").text().find_first_not_of(' ') == std::string::npos);
    EXPECT_EQ(szam(g.hova, 1, "afakod1"), 0);
    EXPECT_EQ(szam(g.hova, 1, "oszlop1"), 3);
    EXPECT_EQ(mezo(g.hova, 1, "bevet"), Value(false));
    EXPECT_EQ(szam(g.hova, 1, "netto2"), 500);

    // Every amount 0: nothing to save.
    auto m = konyvmo2(1);
    m->brutto_beir(2, D(0));
    EXPECT_FALSE(m->ment_gomb());
}

TEST_F(Modositas, CodesAndPartnersThatChangedSinceTheEntryWasBooked) {
    {
        auto rov = must(table::Cursor::open("rovatok.dbf"));
        must(rov.locate([](const table::Record& r) { return r.get("rovatszam")->text() == "5300"; }));
        must(rov.set("bevetel", Value(true)));
        auto pa = must(table::Cursor::open(g.hovap));
        must(pa.go_top());
        must(pa.delete_record());
    }
    auto u = konyvmo2(1);
    std::vector<std::string> uzenetek;
    for (auto& s : p.shown) uzenetek.push_back(s.text);
    EXPECT_EQ(uzenetek, (std::vector<std::string>{"Egy tételen belül nem könyvelhet egyszerre bevételt és kiadást is!",
                                                  "Nem létező partner!"}));
    EXPECT_EQ(u->szam("cegkod"), D(0));
    EXPECT_TRUE(u->cegnev_nyitott());
    EXPECT_FALSE(u->sor(2).brutto) << "the refused line's boxes stay disabled";
}

TEST_F(Modositas, TheSecondOfTwoUsersChangingOneEntryIsTold) {
    // Both forms must read the record before either saves, otherwise b would start from a's text
    // and there would be no conflict.
    auto a = konyvmo2(1);
    auto b = konyvmo2(1);
    a->szoveg_beir("Első");
    EXPECT_TRUE(a->ment());
    b->szoveg_beir("Második");
    p.shown.clear();
    // True means here that the form is done, not that it stored anything; the message and the
    // record checked below show the refusal.
    EXPECT_TRUE(b->ment()) << "the form closes";
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].title, "Adathiba");
    EXPECT_EQ(p.shown[0].text, kAdathiba);
    a.reset();
    b.reset();
    // "Első" is five bytes in UTF-8 because ő takes two, so substr(0, 5) cuts off whatever padding
    // follows it.
    EXPECT_EQ(mezo(g.hova, 1, "szoveg").text().substr(0, 5), "Első");
}
