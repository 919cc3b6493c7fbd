// The VAT return's rows made from a synthetic field-definition file of the form program (its
// codes made up for the test): the empty row tables of 2014 get the file's rows, unnamed, the
// return computes the book into them, shows them by number and exports 1465A with their codes; a
// row table that has rows takes the codes by row number and keeps its names.
#include "vat/mdfsorok.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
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

// The rows of the 1465A return as its computation names them: the rate-split rows, the negated row
// 31 and the EVA row 80 with a base (b) and a tax (c) column, the totals 36 and 76 and the closing
// rows 83-85 with their tax alone; the client block with no row, and a line of the repeatable sheet
// 04. Rows 01-45 stand on sheet 02, the rest on 03 (the file's own labelling).
struct Sor1465 {
    const char* sor;
    bool alap;
};
const std::vector<Sor1465> kSorok1465 = {
    {"04", true}, {"05", true}, {"06", true}, {"07", true}, {"11", true}, {"12", true}, {"13", true}, {"14", true},
    {"20", true}, {"21", true}, {"22", true}, {"23", true}, {"24", true}, {"25", true}, {"26", true}, {"31", true},
    {"33", true}, {"35", true}, {"36", false}, {"63", true}, {"64", true}, {"65", true}, {"66", true}, {"72", true},
    {"73", true}, {"75", true}, {"76", false}, {"80", true}, {"83", false}, {"84", false}, {"85", false}};
struct Fajl1465 {
    std::string bajtok;
    std::map<std::string, std::pair<std::string, std::string>> kod;  // row -> base and tax codes
    int sorral = 0;
};
Fajl1465 fajl_1465a() {
    Fajl1465 f;
    std::string s = kFej + "1465A,23953,,S,11,01,,,F,K1\r\n1465A,23963,,S,40,01,,,F,K2\r\n";
    int kod = 91000;
    for (const Sor1465& r : kSorok1465) {
        const std::string lap = std::stoi(r.sor) <= 45 ? "02" : "03";
        std::string alap, ado = std::to_string(++kod);
        if (r.alap) {
            alap = std::to_string(++kod);
            s += "1465A," + alap + ",,N,15," + lap + "," + r.sor + ",b,F,EA" + r.sor + "\r\n";
            ++f.sorral;
        }
        s += "1465A," + ado + ",,N,15," + lap + "," + r.sor + ",c,F,EF" + r.sor + "\r\n";
        ++f.sorral;
        f.kod[r.sor] = {alap, ado};
    }
    s += "1465A,99001,,N,15,04,1,b,T,R1\r\n";  // a repeatable sheet: no row of the return
    f.bajtok = s;
    return f;
}

// Every row of the return gets the codes of its own row's base and tax, none another row's; the
// return computes into them, and until its rows' further rows are given (the file holds none) it is
// not exported: its totals and closing rows would go out empty.
TEST_F(MdfSorok, The1465AReturnFromItsPrintedRowsAndItsExport) {
    const Fajl1465 f = fajl_1465a();
    auto r = shell::mdf_betolt(".", f.bajtok);
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_NE(r->find("1465A: 57 mezőazonosító betöltve, 31 bevallási sor létrehozva."), std::string::npos) << *r;
    const std::vector<Sor> s = sorok("afab2014.dbf", "kivalaszt");
    ASSERT_EQ(s.size(), kSorok1465.size());
    int rossz = 0, talalt = 0;
    for (const Sor& x : s) {
        const auto& [alap, ado] = f.kod.at(x.sorszam);
        (x.expalap == alap ? talalt : rossz) += !alap.empty() || !x.expalap.empty();
        (x.expafa == ado ? talalt : rossz) += 1;
        EXPECT_EQ(x.sornev, "");
        EXPECT_TRUE(x.jelolt);
    }
    std::cout << "1465A: " << rossz << " fields with another row's code; " << talalt << " of " << f.sorral
              << " lines with a row found their field\n";
    EXPECT_EQ(rossz, 0);
    EXPECT_EQ(talalt, f.sorral);
    EXPECT_EQ(sorok("afab2015.dbf", "rovsorba").size(), kSorok1465.size());  // offered to the ledger codes from 2014
    EXPECT_TRUE(sorok("afab2012.dbf", "kivalaszt").empty());                 // another form's table

    // Computed, but not exported: the totals and the closing rows cannot be computed.
    tetel(nap(2014, 1, 10), true, "P", {sor("1100", 1, 10000, 2700, 11)});
    tetel(nap(2014, 1, 12), false, "P", {sor("5100", 3, 4000, 1080, 11)});
    Afabeva::Utak u{".", g.hova, g.hovas, g.hovap, g.ktar + "/mgnyil.dbf", "TESZ", CollationKind::Hungarian};
    {
        Afabeva ff = must(Afabeva::nyit(*afabev_ev(2014), u));
        must(ff.rendezes(AfabevIdoszak::valaszt(1, 2014)));
        fs::create_directory("ki");
        auto terv = ff.export_terv((fs::current_path() / "ki").string() + "/", nap(2014, 2, 3));
        ASSERT_FALSE(terv.ok());
        const std::string m = terv.error().message;
        for (const char* resz : {"36. sor (egy sor sem gyűjt bele", "76. sor (egy sor sem gyűjt bele", "83. sor", "84. sor",
                                 "85. sor", "„ÁFA bevallás sorai”"})
            EXPECT_NE(m.find(resz), std::string::npos) << resz << "\n" << m;
        EXPECT_TRUE(fs::is_empty("ki"));
    }

    // The rows named and given their further rows in the register: the return computes its totals
    // and closing rows and goes out, each amount under the code of its printed box.
    g.set_year(2014);
    shell::ScriptedPrompter p;
    {
        auto t = must(shell::Torzs::open(afasorkez_leiras(), shell::TorzsKornyezet{g, p, fs::current_path(), nullptr, {}, {}, nullptr}));
        for (const Sor1465& x : kSorok1465) {
            const int n = std::stoi(x.sor);
            const char* tovabb = n < 36 && n != 31 ? "36" : n > 36 && n < 76 ? "76" : "";
            ASSERT_TRUE(must(t->keres(x.sor)));
            ASSERT_TRUE(t->modositas());
            must(t->set("sornev", Value(std::string(x.sor) + ". sor neve")));
            must(t->set("sorbameg1", Value(tovabb)));
            ASSERT_EQ(t->mentes().kimenet, shell::Torzs::Kimenet::Mentve);
        }
    }
    Afabeva ff = must(Afabeva::nyit(*afabev_ev(2014), u));
    must(ff.rendezes(AfabevIdoszak::valaszt(1, 2014)));
    auto terv = ff.export_terv((fs::current_path() / "ki").string() + "/", nap(2014, 2, 3));
    ASSERT_TRUE(terv.ok()) << terv.error().message;
    must(export_ir(*terv));
    const std::string imp = olvas("ki/TESZ_afabev_20140203.imp");
    // Row 07 (rate 11): base 10 and tax 3 thousands; row 66: base 4 and tax 1; 36: 3; 76: 1; 83 and 84: 2.
    auto vonal = [&](const char* sor, bool alap, const char* ertek) {
        const auto& k = f.kod.at(sor);
        return (alap ? k.first : k.second) + "=" + ertek + "\r\n";
    };
    for (const std::string& v : {vonal("07", true, "10"), vonal("07", false, "3"), vonal("66", true, "4"),
                                 vonal("66", false, "1"), vonal("36", false, "3"), vonal("76", false, "1"),
                                 vonal("83", false, "2"), vonal("84", false, "2")})
        EXPECT_NE(imp.find("\r\n" + v), std::string::npos) << v << "\n" << imp;
    const auto golden = fs::path(LEDVORA_SOURCE_DIR) / "vat/tests/golden/mdf_1465a.imp";
    if (std::getenv("LEDVORA_GOLDEN")) std::ofstream(golden, std::ios::binary) << imp;
    EXPECT_EQ(imp, olvas(golden));

    // The same file again: nothing changes, no row is made twice, the names typed stay.
    auto r2 = shell::mdf_betolt(".", f.bajtok);
    ASSERT_TRUE(r2.ok());
    EXPECT_NE(r2->find("1465A: nincs változás."), std::string::npos) << *r2;
    EXPECT_EQ(sorok("afab2014.dbf", "kivalaszt").size(), kSorok1465.size());
    EXPECT_EQ(sorok("afab2014.dbf", "kivalaszt")[0].sornev, "04. sor neve");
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
