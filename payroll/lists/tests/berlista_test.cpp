#include "payroll/lists/berlista.h"

#include <gtest/gtest.h>

#include "payroll/lists/evek.h"
#include "payroll/lists/tests/fixture.h"

namespace vexo::payroll::lists {
namespace {

using table::test::must;

TEST(BerlistaEvek, LayoutsByYearAndTheWeekdayOffset) {
    EXPECT_EQ(szokozok(2014, 6), std::string(6, ' ')) << "1 June 2014 is a Sunday";
    EXPECT_EQ(szokozok(2014, 9), "") << "1 September 2014 is a Monday";
    EXPECT_EQ(szokozok(2014, 1), std::string(2, ' ')) << "a Wednesday";
    struct Eset {
        const char* kev;
        bool szocado;
        const char* berjegyzek;
        const char* lista;
    } esetek[] = {{"2011", true, "bertik11", "berlist10"},   {"2018", false, "bertik17", "berlist16"},
                  {"2018", true, "bertik17sza", "berlist16"}, {"2014", true, "bertik14sza", "berlist13"},
                  {"2013", false, "bertik13", "berlist13"},   {"2003", false, "bertiket", "berlist2"},
                  {"2005", false, "bertik04", "berlist04"},   {"2024", true, "bertik22sza", "berlist22"}};
    for (const auto& e : esetek) {
        EXPECT_EQ(berjegyzek_nyomtatvany(years::evszam(e.kev), e.szocado), e.berjegyzek) << e.kev;
        EXPECT_EQ(berlista_nyomtatvany(years::evszam(e.kev)), e.lista) << e.kev;
    }
}

class Lista2 : public Feladas {
protected:
    void SetUp() override {
        Feladas::SetUp();
        auto a = must(table::Cursor::open(g.ktar + "/alkalm.dbf"));
        for (auto [sorsz, nev, torzs] : {std::tuple{1, "Ács Anna", "12-A"}, std::tuple{2, "Bíró Béla", "A12B"},
                                         std::tuple{3, "Cseh Cecília", "AB12"}, std::tuple{4, "Dénes Dóra", "X1-2"}})
            must(a.append({{"sorsz", Value(Decimal(sorsz))}, {"nev", Value(nev)}, {"torzsszam", Value(torzs)},
                           {"alkstat", Value("NA")}}));
        auto b = must(table::Cursor::open(ber_path()));
        // Employee 1 from January (and brought-forward pay), employee 2 from February.
        must(b.append({{"sorsz", Value(Decimal(1))}, {"ho", Value(Decimal(0))}, {"nev", Value("Ács Anna")},
                       {"nemtnap", Value(Decimal(50))}, {"bszn", Value(Decimal(50))}}));
        for (int ho = 1; ho <= 4; ++ho)
            must(b.append({{"sorsz", Value(Decimal(1))}, {"ho", Value(Decimal(ho))}, {"nev", Value("Ács Anna")},
                           {"nemtnap", Value(Decimal(ho))}, {"bszn", Value(Decimal(10 * ho))},
                           {"bruttober", Value(Decimal(1000 * ho))}}));
        for (int ho = 2; ho <= 3; ++ho)
            must(b.append({{"sorsz", Value(Decimal(2))}, {"ho", Value(Decimal(ho))}, {"nev", Value("Bíró Béla")},
                           {"nemtnap", Value(Decimal(2))}, {"bszn", Value(Decimal(1))}}));
        for (int s = 3; s <= 4; ++s)
            must(b.append({{"sorsz", Value(Decimal(s))}, {"ho", Value(Decimal(3))},
                           {"nev", Value(s == 3 ? "Cseh Cecília" : "Dénes Dóra")}}));
    }
    std::vector<bool> pipak(Berlista& b) {
        std::vector<bool> v;
        for (const auto& s : b.sorok()) v.push_back(s.nyomtat);
        return v;
    }
};

TEST_F(Lista2, TicksFilterAndYearToDateDays) {
    auto b = must(Berlista::nyit(g, p));
    const uint32_t n = darab(ber_path());
    for (uint32_t r = 1; r <= n; ++r) EXPECT_TRUE(mezo(ber_path(), r, "nyomtat").logical()) << r;
    b->honap_be(3);
    ASSERT_EQ(b->sorok().size(), 4u);
    EXPECT_EQ(b->sorok()[0].nev, "Ács Anna");
    b->pipa(0, false);
    EXPECT_FALSE(mezo(ber_path(), 4, "nyomtat").logical());
    EXPECT_TRUE(mezo(ber_path(), 3, "nyomtat").logical()) << "February keeps its tick";

    // "12" at the start, in the middle and at the end; X1-2 holds no "12".
    b->szuro_be("12");
    EXPECT_EQ(pipak(*b), (std::vector<bool>{true, true, true, false}));
    b->szuro_be("");
    EXPECT_EQ(pipak(*b), (std::vector<bool>{true, true, true, true}));

    // March: January to March of each employee; month 0 is not counted.
    EXPECT_EQ(must(b->evkozi_napok()), 2) << "the two employees without days already hold 0";
    EXPECT_EQ(szam(ber_path(), 4, "onemtnap"), 1 + 2 + 3);
    EXPECT_EQ(szam(ber_path(), 4, "obsz"), 10 + 20 + 30);
    EXPECT_EQ(szam(ber_path(), 7, "onemtnap"), 4) << "from February";
    EXPECT_EQ(szam(ber_path(), 7, "obsz"), 2);
    EXPECT_EQ(szam(ber_path(), 8, "onemtnap"), 0);
    EXPECT_EQ(must(b->evkozi_napok()), 0) << "nothing changed, nothing written";
}

TEST_F(Lista2, PrintsTheTickedRecordsWithTheirRelationsAndExports) {
    auto b = must(Berlista::nyit(g, p));
    b->honap_be(3);
    b->pipa(1, false);  // Bíró Béla
    std::vector<std::string> nyomtatott;
    std::string elrendezes, szok;
    Berlista::Nyomtatas ny;
    ny.nyomtatvany = berjegyzek_nyomtatvany(g.ev, true);
    ny.listacime = kBerjegyzekCim;
    ny.berjegyzek = true;
    must(b->nyomtat(ny, [&](const std::string& l, table::Cursor& rows, const shell::ListVariables& v,
                            const shell::Aliases& a) -> Status {
        elrendezes = l;
        Value sz;
        EXPECT_TRUE(v.read(*v.find("szokozok"), sz).ok());
        szok = sz.text();
        const expr::RecordSource* alk = nullptr;
        for (const auto& [nev, src] : a)
            if (nev == "alkalm") alk = src;
        EXPECT_TRUE(alk);
        VEXO_TRY(rows.go_top());
        while (!rows.eof()) {
            Value t;
            VEXO_TRY(alk->read(*alk->find("torzsszam"), t));
            nyomtatott.push_back(shell::text::trim(t.text()));
            VEXO_TRY(rows.skip());
        }
        return {};
    }));
    EXPECT_EQ(elrendezes, "bertik14sza");
    EXPECT_EQ(szok, "     ") << "1 March 2014 is a Saturday";
    EXPECT_EQ(nyomtatott, (std::vector<std::string>{"12-A", "AB12", "X1-2"}));

    auto honap = must(b->export_tabla(false));
    EXPECT_EQ(honap.record_count(), 4u) << "the unticked record too";
    auto ev = must(b->export_tabla(true));
    EXPECT_EQ(ev.record_count(), darab(ber_path())) << "months 0 to 12";
}

}  // namespace
}  // namespace vexo::payroll::lists
