// The VAT return's rows made from a synthetic field-definition file of the form program (its
// codes made up for the test): the empty row tables of 2014 get the file's rows, unnamed, the
// return computes the book into them, shows them by number and exports 1465A with their codes; a
// row table that has rows takes the codes by row number and keeps its names.
#include "vat/mdfsorok.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <tuple>
#include <sstream>

#include "cashbook/tests/konyvfixture.h"
#include "platform/table/structure.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/mdftelepit.h"
#include "shell/prompter.h"
#include "shell/torzs.h"
#include "vat/afabeva.h"
#include "vat/afasorkez.h"

namespace vexo::vat {
namespace {

using namespace cashbook::testing;
namespace fs = std::filesystem;

// A file's bytes, whole.
constexpr auto olvas = &table::test::read_file;

// ISO-8859-2 as the form program writes it: the header's accented letters are single bytes.
const std::string kFej = "Nyomtatv\xE1ny,K\xF3" "d,Ad\xF3" "azon,Adatt\xEDpus,Max_hossz,Lap,Sor,Oszlop,Dinamikus,EAzon\r\n";
const std::string kFajl = kFej +
                          "1465A,90001,,S,40,01,0,a,F,E0\r\n"    // the client block: no row
                          "1465A,90041,,N,15,02,4,b,F,E1\r\n"
                          "1465A,90042,,N,15,02,4,c,F,E2\r\n"
                          "1465A,90361,,N,15,02,36,c,F,E3\r\n"
                          "1465A,90631,,N,15,03,63,b,F,E4\r\n"
                          "1465A,90632,,N,15,03,63,c,F,E5\r\n"
                          "1465A,90761,,N,15,03,76,c,F,E6\r\n"
                          "1465A,92001,,N,15,04,1,b,T,E7\r\n"    // a repeatable sheet: no row
                          "1465M,93001,,S,40,01,1,a,F,E8\r\n";   // the partner form: not taken here

struct Sor {
    std::string sorszam, sornev, expalap, expafa;
    bool jelolt = false;
};
std::vector<Sor> sorok(const char* tabla, const char* jel) {
    std::vector<Sor> v;
    auto c = must(table::Cursor::open(tabla, table::OpenMode::ReadOnly));
    for (; !c.eof(); must(c.skip())) {
        auto t = [&](const char* m) { return shell::field_text(c, m); };
        v.push_back({t("sorszam"), t("sornev"), t("expalap"), t("expafa"), must(c.get(jel)).logical()});
    }
    return v;
}

class MdfSorok : public Konyvek {
protected:
    void SetUp() override {
        Konyvek::SetUp();
        mdf_bejegyez_afa();
        for (const char* t : {"afab2014.dbf", "afab2015.dbf", "afab2012.dbf"}) {
            auto c = must(table::Cursor::open(t, table::OpenMode::Exclusive));
            must(table::zap(c));
        }
        auto r = must(table::Cursor::open("rovatok.dbf"));
        for (auto [kod, sor] : {std::pair{"1100", "04"}, {"5100", "63"}})
            must(r.append({{"rovatszam", Value(kod)}, {"afas", Value(true)}, {"afabev12", Value(sor)}}));
    }
};

TEST_F(MdfSorok, EmptyRowTablesGetTheFilesRowsAndTheReturnComputesAndExports) {
    auto r = shell::mdf_betolt(".", kFajl);
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_NE(r->find("1465A: 6 mezőazonosító betöltve, 4 bevallási sor létrehozva."), std::string::npos) << *r;
    const std::vector<Sor> s = sorok("afab2014.dbf", "kivalaszt");
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].sorszam, "04");
    EXPECT_EQ(s[0].sornev, "");
    EXPECT_EQ(s[0].expalap, "90041");
    EXPECT_EQ(s[0].expafa, "90042");
    EXPECT_TRUE(s[0].jelolt);
    EXPECT_EQ(s[1].sorszam, "36");
    EXPECT_EQ(s[1].expalap, "");
    EXPECT_EQ(s[1].expafa, "90361");
    EXPECT_EQ(sorok("afab2015.dbf", "rovsorba").size(), 4u);  // offered to the ledger codes from 2014
    EXPECT_TRUE(sorok("afab2015.dbf", "rovsorba")[3].jelolt);
    EXPECT_TRUE(sorok("afab2012.dbf", "kivalaszt").empty());   // another form's table

    // Rate code 8 leaves a line in its code's row (04, 63).
    tetel(nap(2014, 1, 10), true, "P", {sor("1100", 1, 10000, 2700, 8)});
    tetel(nap(2014, 1, 12), false, "P", {sor("5100", 3, 4000, 1080, 8)});
    Afabeva::Utak u{".", g.hova, g.hovas, g.hovap, g.ktar + "/mgnyil.dbf", "TESZ", CollationKind::Hungarian};
    Afabeva f = must(Afabeva::nyit(*afabev_ev("2014"), u));
    must(f.rendezes(AfabevIdoszak::valaszt(1, 2014)));
    table::Cursor& c = f.sorok();
    must(c.go_top());
    EXPECT_EQ(shell::text::trim(must(c.get("sornev")).text()), "04. sor");  // unnamed: shown by number
    EXPECT_EQ(must(c.get("adoalap")).as_decimal(), Decimal(10000));
    EXPECT_EQ(must(c.get("adoosszeg")).as_decimal(), Decimal(2700));
    fs::create_directory("ki");
    auto terv = must(f.export_terv((fs::current_path() / "ki").string() + "/", nap(2014, 2, 3)));
    must(export_ir(terv));
    const std::string imp = olvas("ki/TESZ_afabev_20140203.imp");
    for (const char* v : {"$ny_azon=1465A\r\n", "90041=10\r\n90042=3\r\n", "90631=4\r\n90632=1\r\n"})
        EXPECT_NE(imp.find(v), std::string::npos) << v << "\n" << imp;
    const auto golden = fs::path(LEDVORA_SOURCE_DIR) / "vat/tests/golden/mdf_1465a.imp";
    if (std::getenv("LEDVORA_GOLDEN")) std::ofstream(golden, std::ios::binary) << imp;
    EXPECT_EQ(imp, olvas(golden));

    // The same file again: nothing changes, no row is made twice.
    auto r2 = shell::mdf_betolt(".", kFajl);
    ASSERT_TRUE(r2.ok());
    EXPECT_NE(r2->find("1465A: nincs változás."), std::string::npos) << *r2;
    EXPECT_EQ(sorok("afab2014.dbf", "kivalaszt").size(), 4u);
}

TEST_F(MdfSorok, ARowTableWithRowsTakesTheCodesByNumber) {
    {
        auto c = must(table::Cursor::open("afab2014.dbf"));
        for (const char* sz : {"04", "63", "99"})
            must(c.append({{"sorszam", Value(sz)}, {"sornev", Value(std::string("Saját ") + sz)}}));
    }
    shell::MdfBetoltes b(".");
    ASSERT_TRUE(b.bajtok(kFajl).ok());
    const std::string j = shell::mdf_jelentes(b.egyeztetes());
    EXPECT_NE(j.find("1465A: a fájl 8 sora, 4 mező egyezik, 2 mezőhöz nincs sor, 4 sorhoz nincs mező"), std::string::npos) << j;
    EXPECT_NE(j.find("nincs sora: afab2014.dbf 99. sor adó"), std::string::npos) << j;
    ASSERT_TRUE(b.telepit().ok());
    const std::vector<Sor> s = sorok("afab2014.dbf", "kivalaszt");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].sornev, "Saját 04");
    EXPECT_EQ(s[0].expalap, "90041");
    EXPECT_EQ(s[1].expafa, "90632");
    EXPECT_EQ(s[2].expafa, "");
}

}  // namespace
}  // namespace vexo::vat

namespace vexo::vat {
namespace {

// The returns of 2013 and 2012 share their row table: a file of both makes the rows once, from
// the first, and the second takes its codes into them.
TEST_F(MdfSorok, TwoFormsOfOneRowTableMakeTheRowsOnce) {
    const std::string f = kFej +
                          "1365A,71041,,N,15,02,4,b,F,E\r\n1365A,71042,,N,15,02,4,c,F,E\r\n"
                          "1265,72041,,N,15,02,4,b,F,E\r\n1265,72042,,N,15,02,4,c,F,E\r\n1265,72051,,N,15,02,5,c,F,E\r\n";
    auto r = shell::mdf_betolt(".", f);
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_NE(r->find("1365A: 2 mezőazonosító betöltve, 1 bevallási sor létrehozva."), std::string::npos) << *r;
    EXPECT_NE(r->find("1265: 2 mezőazonosító betöltve."), std::string::npos) << *r;
    const std::vector<Sor> s = sorok("afab2012.dbf", "kivalaszt");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].expalap, "72041");  // the form installed last gives the codes
}

}  // namespace
}  // namespace vexo::vat

namespace vexo::vat {
namespace {

// The rows made from the file are named and given their further rows in the register; then the
// totals and the balance compute. A row is not added or deleted there.
TEST_F(MdfSorok, TheRegisterNamesTheRowsAndTheirFurtherRowsMakeTheTotals) {
    ASSERT_TRUE(shell::mdf_betolt(".", kFajl).ok());
    g.kev = "2014";
    shell::ScriptedPrompter p;
    auto t = must(shell::Torzs::open(afasorkez_leiras(), shell::TorzsKornyezet{g, p, fs::current_path(), nullptr, {}, {}, nullptr}));
    EXPECT_FALSE(t->uj_tetel().ok());
    EXPECT_FALSE(t->torles());
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].text, kAfasorTorles);
    for (auto [sz, nev, tovabb] : {std::tuple{"04", "Belföldi értékesítés", "36"}, {"63", "Beszerzés", "76"}}) {
        ASSERT_TRUE(must(t->keres(sz)));
        ASSERT_TRUE(t->modositas());
        must(t->set("sornev", Value(nev)));
        must(t->set("sorbameg1", Value(tovabb)));
        ASSERT_EQ(t->mentes().kimenet, shell::Torzs::Kimenet::Mentve);
    }
    t.reset();
    const std::vector<Sor> s = sorok("afab2014.dbf", "kivalaszt");
    EXPECT_EQ(s[0].sornev, "Belföldi értékesítés");
    EXPECT_EQ(s[0].expalap, "90041");  // the codes stay

    tetel(nap(2014, 1, 10), true, "P", {sor("1100", 1, 10000, 2700, 8)});
    tetel(nap(2014, 1, 12), false, "P", {sor("5100", 3, 4000, 1080, 8)});
    Afabeva::Utak u{".", g.hova, g.hovas, g.hovap, g.ktar + "/mgnyil.dbf", "TESZ", CollationKind::Hungarian};
    Afabeva f = must(Afabeva::nyit(*afabev_ev("2014"), u));
    must(f.rendezes(AfabevIdoszak::valaszt(1, 2014)));
    std::map<std::string, std::pair<Decimal, std::string>> ki;
    table::Cursor& c = f.sorok();
    for (must(c.go_top()); !c.eof(); must(c.skip()))
        ki[shell::text::trim(must(c.get("sorszam")).text())] = {must(c.get("adoosszeg")).as_decimal(),
                                                                  shell::text::trim(must(c.get("sornev")).text())};
    EXPECT_EQ(ki["04"].second, "Belföldi értékesítés");
    EXPECT_EQ(ki["36"].second, "36. sor");
    EXPECT_EQ(ki["36"].first, Decimal(2700));
    EXPECT_EQ(ki["76"].first, Decimal(1080));
}

}  // namespace
}  // namespace vexo::vat
