#include "payroll/lists/berfelli.h"

#include <gtest/gtest.h>

#include "payroll/lists/tests/fixture.h"
#include "platform/table/structure.h"

namespace vexo::payroll::lists {
namespace {

using table::test::must;

class Idoszakos : public Feladas {
protected:
    void SetUp() override {
        Feladas::SetUp();
        auto a = must(table::Cursor::open(g.ktar + "/alkalm.dbf"));
        must(a.append({{"sorsz", Value(Decimal(1))}, {"nev", Value("Ács Anna")}, {"torzsszam", Value("K-7")}}));
        must(a.append({{"sorsz", Value(Decimal(2))}, {"nev", Value("Bíró Béla")}, {"torzsszam", Value("M-8")}}));
        auto b = must(table::Cursor::open(ber_path()));
        for (auto [s, ho, nyj] : {std::tuple{1, 1, 100}, std::tuple{1, 3, 300}, std::tuple{2, 3, 30}, std::tuple{2, 5, 50}})
            must(b.append({{"sorsz", Value(Decimal(s))}, {"ho", Value(Decimal(ho))}, {"nyugjar", Value(Decimal(nyj))}}));
        std::filesystem::remove("berfelbi14.dbf");
        must(table::create_table("berfelbi14.dbf", {{"megnev", 'C', 60}, {"adonemkod", 'C', 3}, {"osszesit", 'C', 250},
                                                    {"feltetel", 'C', 150}}));
        auto t = must(table::Cursor::open("berfelbi14.dbf"));
        must(t.append({{"megnev", Value("Nyugdíjjárulék")}, {"osszesit", Value("nyugjar")}, {"feltetel", Value(".T.")}}));
        must(t.append({{"megnev", Value("Semmi")}, {"osszesit", Value("0")}, {"feltetel", Value(".T.")}}));
    }
    static Decimal osszeg(const Berfelli& b, const std::string& nev) {
        for (const auto& s : b.sorok())
            if (s.megnev == nev) return s.osszeg;
        return Decimal(-1);
    }
};

TEST_F(Idoszakos, PeriodTicksAndShownRows) {
    auto b = must(Berfelli::nyit(g, p));
    for (uint32_t r = 1; r <= 2; ++r) EXPECT_TRUE(mezo(g.ktar + "/alkalm.dbf", r, "nyomtat").logical());
    EXPECT_EQ(osszeg(*b, "Nyugdíjjárulék"), Decimal(100)) << "January";
    EXPECT_EQ(osszeg(*b, "Semmi"), Decimal(-1)) << "a row without a total is not shown";
    EXPECT_EQ(b->idoszak(), "január");

    b->tol_be(3);  // after January: both March
    EXPECT_EQ(b->ig(), 3);
    b->ig_be(5);
    must(b->epit());
    EXPECT_EQ(osszeg(*b, "Nyugdíjjárulék"), Decimal(380));
    EXPECT_EQ(b->idoszak(), "március-május");
    b->tol_be(5);
    b->ig_be(2);  // before May: both February
    EXPECT_EQ(b->tol(), 2);

    b->tol_be(1);
    b->ig_be(12);
    b->szuro_be("M");
    EXPECT_FALSE(mezo(g.ktar + "/alkalm.dbf", 1, "nyomtat").logical());
    must(b->epit());
    EXPECT_EQ(osszeg(*b, "Nyugdíjjárulék"), Decimal(80));
    b->szuro_be("NINCS");
    must(b->epit());
    EXPECT_TRUE(b->sorok().empty());
    b->szuro_be("");
    must(b->epit());
    EXPECT_EQ(osszeg(*b, "Nyugdíjjárulék"), Decimal(480));
    auto t = must(b->munkatabla());
    EXPECT_EQ(t.record_count(), 1u);
    EXPECT_TRUE(p.shown.empty());
}

TEST_F(Idoszakos, AMissingTemplateIsToldOnceAndTheGeneratedRowsStay) {
    std::filesystem::remove("berfelbi14.dbf");
    auto j = must(table::Cursor::open(g.ktar + "/berjov.dbf"));
    must(j.append({{"sorsz", Value(Decimal(1))}, {"ho", Value(Decimal(1))}, {"jc01", Value("01")},
                   {"jcn01", Value("Alapbér")}, {"jov01", Value(Decimal(1000))}}));
    auto b = must(Berfelli::nyit(g, p));
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].text, "Hiányzik a(z) berfelbi14.dbf bérösszesítő sablon.");
    EXPECT_EQ(osszeg(*b, "Alapbér (01)"), Decimal(1000));
    must(b->epit());
    EXPECT_EQ(p.shown.size(), 1u) << "told once while the form is open";
    // ... and said in the window for as long as it shows the summary without the template.
    EXPECT_NE(b->hiany().find("berfelbi14.dbf"), std::string::npos) << b->hiany();
    EXPECT_NE(b->hiany().find("hiányos"), std::string::npos) << b->hiany();
}

TEST_F(Idoszakos, WithItsTemplateTheSummaryIsNotMarkedIncomplete) {
    auto b = must(Berfelli::nyit(g, p));
    EXPECT_EQ(b->hiany(), "");
}

// Before 2013, books of 2010 of a client that is not an EVA taxpayer: the template alone (no
// generated rows), the vocational-training rows gathered half-yearly and the company-car tax
// quarterly, always, whatever the monthly option says; a template row added after opening is
// not seen, as the template is loaded once.
TEST_F(Idoszakos, MonthlySummaryBefore2013MergesAlways) {
    const std::string ev14 = g.ktar;
    g.set_year(2010);
    g.set_company_year("TESZ", 2010);
    g.evasx = false;
    std::filesystem::create_directories(g.ktar);
    for (const auto& f : std::filesystem::directory_iterator(ev14))
        if (f.path().stem() == "ber10" || f.path().stem() == "alkalm")
            std::filesystem::copy_file(f.path(), g.ktar + "/" + f.path().filename().string());
    {
        auto b = must(table::Cursor::open(g.ktar + "/ber10.dbf"));
        must(b.go_to(1));
        must(b.replace({{"naj1", Value("E1")}, {"najn1", Value("Utalvány")}, {"nao1", Value(Decimal(5))}}));
    }
    // The books of 2010 without their settings table (the schema pass makes an empty one).
    std::filesystem::remove("berbea10.dbf");
    // The test's own template in place of the shipped one.
    table::CreateOptions helyette;
    helyette.overwrite = true;
    must(table::create_table("berfelbi10.dbf", {{"megnev", 'C', 60}, {"berbmezo", 'C', 10}, {"osszesit", 'C', 200},
                                                {"feltetel", 'C', 100}}, helyette));
    auto t = must(table::Cursor::open("berfelbi10.dbf"));
    must(t.append({{"megnev", Value("Szakképzési hozzájárulás")}, {"berbmezo", Value("SZKJ")}, {"osszesit", Value("nyugjar")},
                   {"feltetel", Value(".T.")}}));
    must(t.append({{"megnev", Value("Cégautóadó")}, {"osszesit", Value("nyugjar")}, {"feltetel", Value(".T.")}}));
    must(t.append({{"megnev", Value("Nyugdíjjárulék")}, {"osszesit", Value("nyugjar")}, {"feltetel", Value(".T.")}}));
    auto b = must(Berfelli::nyit(g, p, Berfelli::Fajta::Havi));
    EXPECT_FALSE(b->uj());
    must(t.append({{"megnev", Value("Később")}, {"osszesit", Value("nyugjar")}, {"feltetel", Value(".T.")}}));
    for (bool havi_mutat : {false, true}) {
        b->havi().negyedeves_havi = havi_mutat;
        must(b->epit());
        ASSERT_EQ(b->sorok().size(), 3u) << "the template's rows only";
        const auto& szkj = b->sorok()[0];
        EXPECT_EQ(szkj.h[5], Decimal(480)) << "January to June into June";
        EXPECT_EQ(szkj.h[2], Decimal(0));
        const auto& ca = b->sorok()[1];
        EXPECT_EQ(ca.h[2], Decimal(430)) << "the first quarter into March";
        EXPECT_EQ(ca.h[4], Decimal(0));
        EXPECT_EQ(ca.h[5], Decimal(50));
        EXPECT_EQ(ca.osszeg, Decimal(480));
        EXPECT_EQ(b->sorok()[2].h[0], Decimal(100)) << "not merged";
    }
    // The rate naming a field of settings the books lack: told once, naming the row.
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].text.rfind("A(z) berfelbi10.dbf 1. sora (Szakképzési hozzájárulás): ", 0), 0u) << p.shown[0].text;
}

}  // namespace
}  // namespace vexo::payroll::lists

namespace vexo::payroll::lists {
namespace {

TEST(Osszevonas, RulesByYearAndClient) {
    auto van = [](const std::vector<Osszevonas>& r, Valaszt mi, const char* sz, Gyujtes g) {
        for (const auto& o : r)
            if (o.mi == mi && o.szoveg == sz && o.mikor == g) return true;
        return false;
    };
    EXPECT_TRUE(van(osszevonasok(2017, true, false), Valaszt::BertikfeltKezd, "KIVA", Gyujtes::Negyedev));
    EXPECT_FALSE(van(osszevonasok(2016, true, false), Valaszt::BertikfeltKezd, "KIVA", Gyujtes::Negyedev));
    EXPECT_TRUE(van(osszevonasok(2019, true, true), Valaszt::BerbmezoKezd, "SZKJ", Gyujtes::Negyedev));
    EXPECT_FALSE(van(osszevonasok(2020, true, true), Valaszt::BerbmezoKezd, "SZKJ", Gyujtes::Negyedev));
    EXPECT_TRUE(van(osszevonasok(2010, false, false), Valaszt::BerbmezoKezd, "SZKJ", Gyujtes::Felev));
    EXPECT_FALSE(van(osszevonasok(2012, false, false), Valaszt::BerbmezoKezd, "SZKJ", Gyujtes::Felev));
    EXPECT_TRUE(van(osszevonasok(2012, false, true), Valaszt::BerbmezoKezd, "SZKJ", Gyujtes::Negyedev));
    EXPECT_TRUE(van(osszevonasok(2014, true, false), Valaszt::NevKezd, "Cégautóadó", Gyujtes::Negyedev));

    std::vector<Sor> s(2);
    s[0].megnev = "Cégautóadó";
    s[1].berbmezo = "SZKJ1";
    for (auto& x : s) x.h.fill(Decimal(100));
    osszevon(s, {{Valaszt::NevKezd, "Cégautóadó", Gyujtes::Negyedev}, {Valaszt::BerbmezoKezd, "SZKJ", Gyujtes::Felev}});
    for (size_t m = 0; m < 12; ++m) {
        EXPECT_EQ(s[0].h[m], Decimal(m % 3 == 2 ? 300 : 0)) << m;
        EXPECT_EQ(s[1].h[m], Decimal(m % 6 == 5 ? 600 : 0)) << m;
    }
}

class Havi : public Feladas {
protected:
    void SetUp() override {
        Feladas::SetUp();
        auto a = table::test::must(table::Cursor::open(g.ktar + "/alkalm.dbf"));
        table::test::must(a.append({{"sorsz", Value(Decimal(1))}, {"nev", Value("Ács Anna")}}));
        auto b = table::test::must(table::Cursor::open(ber_path()));
        for (int ho = 1; ho <= 12; ++ho)
            table::test::must(b.append({{"sorsz", Value(Decimal(1))}, {"ho", Value(Decimal(ho))}}));
        std::filesystem::remove("berfelbi14.dbf");
        table::test::must(table::create_table("berfelbi14.dbf", {{"megnev", 'C', 60}, {"osszesit", 'C', 250},
                                                                 {"feltetel", 'C', 150}, {"kerekiteni", 'L', 1},
                                                                 {"fizetendo", 'L', 1}}));
        auto t = table::test::must(table::Cursor::open("berfelbi14.dbf"));
        for (auto [m, o, k, f] : {std::tuple{"Cégautóadó", "100", false, true}, std::tuple{"Kerekített", "IIF(ho <= 3, 1400, 0)", true, true},
                                  std::tuple{"Nem kerekített", "IIF(ho <= 3, 1400, 0)", false, false}})
            table::test::must(t.append({{"megnev", Value(m)}, {"osszesit", Value(o)}, {"feltetel", Value(".T.")},
                                        {"kerekiteni", Value(k)}, {"fizetendo", Value(f)}}));
    }
    static const Sor* sor(const Berfelli& b, const std::string& nev) {
        for (const auto& s : b.sorok())
            if (s.megnev == nev) return &s;
        return nullptr;
    }
};

TEST_F(Havi, MergesRoundingAndPayableRows) {
    auto b = table::test::must(Berfelli::nyit(g, p, Berfelli::Fajta::Havi));
    const Sor* ca = sor(*b, "Cégautóadó");
    ASSERT_TRUE(ca);
    EXPECT_EQ(ca->h[2], Decimal(300));
    EXPECT_EQ(ca->h[0], Decimal(0));
    EXPECT_EQ(ca->osszeg, Decimal(1200));
    EXPECT_EQ(sor(*b, "Kerekített")->h[0], Decimal(1400)) << "rounding is off";

    b->havi().negyedeves_havi = true;
    b->havi().ezerre = true;
    table::test::must(b->epit());
    EXPECT_EQ(sor(*b, "Cégautóadó")->h[0], Decimal(100));
    EXPECT_EQ(sor(*b, "Cégautóadó")->osszeg, Decimal(1200));
    const Sor* k = sor(*b, "Kerekített");
    EXPECT_EQ(k->h[0], Decimal(1000));
    EXPECT_EQ(k->h[1], Decimal(2000));
    EXPECT_EQ(k->h[2], Decimal(1000));
    EXPECT_EQ(k->osszeg, Decimal(4000));
    EXPECT_EQ(sor(*b, "Nem kerekített")->osszeg, Decimal(4200));

    b->havi().fizetendo = true;
    table::test::must(b->epit());
    EXPECT_FALSE(sor(*b, "Nem kerekített"));
    EXPECT_TRUE(sor(*b, "Kerekített"));
}

}  // namespace
}  // namespace vexo::payroll::lists
