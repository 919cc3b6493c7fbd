// The monthly list of the car months: its lines, the ticks written into the shared month table,
// the remark of the configuration record, the print and the export.
#include <gtest/gtest.h>

#include "benefits/cars/caberlist.h"
#include "fixture.h"
#include "payroll/tabla.h"
#include "shell/helpers.h"

namespace vexo::benefits::cars::testing {
namespace {

class Lista : public Konyvek {
protected:
    void honapx(const std::string& rsz, int ho, long long cado, long long levon, long long fiz) {
        auto c = must(table::Cursor::open(tabla("caber.dbf")));
        must(c.append({{"rendszam", Value(rsz)}, {"ho", D(ho)}, {"honev", Value(shell::honap(ho))},
                       {"cado9", D(cado)}, {"cadocs9", D(levon)}, {"szja", D(fiz)}, {"osszeslev", D(fiz)},
                       {"nyomtat", Value(false)}}));
    }
    std::vector<bool> tickek() {
        auto c = must(table::Cursor::open(tabla("caber.dbf"), table::OpenMode::ReadOnly));
        std::vector<bool> t;
        must(c.go_top());
        while (!c.eof()) {
            t.push_back(must(c.get("nyomtat")).logical());
            must(c.skip());
        }
        return t;
    }
    // What the print hands over: the layout, the car of each row, the variables.
    struct Nyomtatott {
        std::string layout;
        std::vector<std::string> autok;
        Value megjnyom, idoszak, megj;
    };
    Caberlist::Nyomtato gyujto(Nyomtatott& ny) {
        return [&ny](const std::string& l, table::Cursor& rows, const shell::ListVariables& v, const shell::Aliases& a) {
            ny.layout = l;
            auto olvas = [](const expr::RecordSource& s, const char* nev) {
                Value out;
                if (auto slot = s.find(nev)) (void)s.read(*slot, out);
                return out;
            };
            const expr::RecordSource* torzs = nullptr;
            const expr::RecordSource* conf = nullptr;
            for (const auto& [nev, src] : a) {
                if (nev == "catorzs") torzs = src;
                if (nev == "conf") conf = src;
            }
            EXPECT_NE(torzs, nullptr);
            EXPECT_NE(conf, nullptr);
            Status st = rows.go_top();
            while (st.ok() && !rows.eof()) {
                ny.autok.push_back(shell::text::trim(payroll::text_of(rows.record(), "rendszam")) + "/" +
                                   shell::text::trim(olvas(*torzs, "nev").text()));
                st = rows.skip();
            }
            ny.megjnyom = olvas(v, "bermegjnyom");
            ny.idoszak = olvas(v, "idoszak");
            ny.megj = olvas(*conf, "cabermegj");
            return Status{};
        };
    }
};

TEST_F(Lista, OpeningTicksTheWholeYearAndShowsJanuaryOneLinePerCar) {
    auto_("ABC123", "2013.01.01");
    auto_("XYZ789", "2013.01.01");
    honapx("ABC123", 1, 15000, 1000, 14000);
    honapx("XYZ789", 1, 22000, 0, 22000);
    honapx("ABC123", 2, 15000, 1000, 14000);
    honapx("GONE01", 2, 8000, 0, 8000);  // a car no longer in the register
    auto l = must(Caberlist::nyit(g, p));
    EXPECT_EQ(tickek(), (std::vector<bool>{true, true, true, true}));
    ASSERT_EQ(l->sorok().size(), 2u);
    EXPECT_EQ(l->sorok()[0].jarmu, "ABC123 - Autó ABC123");
    EXPECT_EQ(l->sorok()[1].h.cado9, Decimal(22000));
    must(l->honap_be(2));
    ASSERT_EQ(l->sorok().size(), 2u);
    EXPECT_EQ(l->sorok()[1].jarmu, "GONE01");
    must(l->honap_be(3));
    EXPECT_TRUE(l->sorok().empty());
}

TEST_F(Lista, TheTicksOfTheChosenMonthOnlyAreWrittenAndAnUntickedLineIsPrintedNotButExported) {
    auto_("ABC123", "2013.01.01");
    auto_("XYZ789", "2013.01.01");
    honapx("ABC123", 1, 15000, 1000, 14000);
    honapx("XYZ789", 1, 22000, 0, 22000);
    honapx("ABC123", 2, 15000, 1000, 14000);
    auto l = must(Caberlist::nyit(g, p));
    l->pipa(0, false);
    EXPECT_EQ(tickek(), (std::vector<bool>{false, true, true}));
    Nyomtatott ny;
    must(l->nyomtat(false, "2014.03.31", gyujto(ny)));
    EXPECT_EQ(ny.layout, "caberlist10");
    EXPECT_EQ(ny.autok, (std::vector<std::string>{"XYZ789/Autó XYZ789"}));
    EXPECT_EQ(ny.idoszak.text(), "január");
    auto x = must(l->export_tabla());
    int db = 0;
    must(x.go_top());
    while (!x.eof()) {
        ++db;
        must(x.skip());
    }
    EXPECT_EQ(db, 2);
    l->mind(false);
    EXPECT_EQ(tickek(), (std::vector<bool>{false, false, true}));
    l->mind(true);
    EXPECT_EQ(tickek(), (std::vector<bool>{true, true, true}));
}

TEST_F(Lista, TheRemarkIsStoredForEveryClientAndPrintedOnlyWhileAsked) {
    auto_("ABC123", "2013.01.01");
    honapx("ABC123", 1, 15000, 1000, 14000);
    {
        auto l = must(Caberlist::nyit(g, p));
        must(l->megjegyzes_be("Ellenőrizte: K. J."));
        Nyomtatott ny;
        must(l->nyomtat(true, "2014.03.31", gyujto(ny)));
        EXPECT_TRUE(ny.megjnyom.logical());
        EXPECT_EQ(shell::text::trim(ny.megj.text()), "Ellenőrizte: K. J.");
        Nyomtatott ki;
        must(l->nyomtat(false, "2014.03.31", gyujto(ki)));
        EXPECT_FALSE(ki.megjnyom.logical());
    }
    auto l = must(Caberlist::nyit(g, p));
    EXPECT_EQ(l->megjegyzes(), "Ellenőrizte: K. J.");
}

TEST_F(Lista, AMonthAnotherUserHoldsKeepsItsStoredTickTheListCountsItsOwnAndSaysSoOnce) {
    auto_("ABC123", "2013.01.01");
    auto_("XYZ789", "2013.01.01");
    honapx("ABC123", 1, 15000, 1000, 14000);
    honapx("XYZ789", 1, 22000, 0, 22000);
    auto masik = must(table::Cursor::open(tabla("caber.dbf")));
    must(masik.lock_record(1));
    must(masik.lock_record(2));
    auto l = must(Caberlist::nyit(g, p));
    EXPECT_EQ(tickek(), (std::vector<bool>{false, false}));
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_NE(p.shown[0].text.find("cégautó-hónapot"), std::string::npos) << p.shown[0].text;
    EXPECT_TRUE(l->sorok()[0].nyomtat);
    l->pipa(1, false);
    Nyomtatott ny;
    must(l->nyomtat(false, "2014.03.31", gyujto(ny)));
    EXPECT_EQ(ny.autok, (std::vector<std::string>{"ABC123/Autó ABC123"}));
    EXPECT_EQ(p.shown.size(), 1u);
}

TEST_F(Lista, EachYearHasItsColumnsReportAndDetailsForm) {
    struct Eset {
        const char* kev;
        int ho;
        const char* nyomtatvany;
        const char* elso_oszlop;
        const char* reszletek;
    } esetek[] = {{"2014", 1, "caberlist10", "Cégautóadó", "caberb12"},
                  {"2011", 5, "caberlist10", "Cégautóadó", "caberb09"},
                  {"2009", 2, "caberlist9", "Alap", "caberb09"},
                  {"2009", 1, "caberlist9", "Alap", "caberb06"},
                  {"2008", 12, "caberlist", "Alap", "caberb06"}};
    for (const Eset& e : esetek) {
        g.set_year(years::evszam(e.kev));
        auto l = must(Caberlist::nyit(g, p));
        must(l->honap_be(e.ho));
        EXPECT_EQ(l->nyomtatvany(), e.nyomtatvany) << e.kev;
        EXPECT_STREQ(l->oszlopok()[0].fejlec, e.elso_oszlop) << e.kev;
        const CaberbArg a = l->reszletek(0, ".");  // an empty month: the form without a car
        EXPECT_EQ(a.mod, 3);
        EXPECT_EQ(a.rendszam, "");
        EXPECT_EQ(a.ho, e.ho);
        EXPECT_EQ(szamito_urlap(a.ev, a.ho), e.reszletek) << e.kev << " " << e.ho;
    }
}

}  // namespace
}  // namespace vexo::benefits::cars::testing
