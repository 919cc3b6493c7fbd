#include "vat/afabev.h"

#include <gtest/gtest.h>

#include <map>

namespace vexo::vat {
namespace {

Date nap(int y, int m, int d) { return *Date::from_ymd(y, m, d); }

// A small rows table: sales rows split by rate into 05-07 and 35, all adding up in 36; purchases
// 63 with its splits adding up in 76; 31 (a decrease) reaching 76 and 63; the closing rows.
std::vector<BevSor> sorok(bool negyes = false) {
    std::vector<BevSor> s;
    auto add = [&](std::string sz, std::array<std::string, 3> tovabb = {}) {
        BevSor b;
        b.sorszam = std::move(sz);
        b.sorbameg = std::move(tovabb);
        s.push_back(std::move(b));
    };
    add(negyes ? "4" : "04", {"36"});
    for (const char* r : {"05", "06", "07", "35"}) add(r, {"36"});
    add("31", {"76", "63"});
    add("36");
    add("63", {"76"});
    for (const char* r : {"64", "65", "66", "75"}) add(r, {"76"});
    for (const char* r : {"76", "80", "83", "84", "85"}) add(r);
    return s;
}

std::unordered_map<std::string, RovatBev> rovatok() {
    return {{"1100", {true, "04"}},  {"1200", {false, "04"}}, {"5100", {true, "63"}}, {"5300", {true, "31 "}},
            {"1300", {true, ""}},    {"5400", {true, "99"}},  {"5500", {true, "80"}}};
}

cashbook::Bejegyzes bej(bool bevet, Date afaesed, std::vector<std::tuple<std::string, int, long long, long long>> l,
                        int64_t cegkod = 0) {
    cashbook::Bejegyzes b;
    b.bevet = bevet;
    b.afaesed = afaesed;
    b.cegkod = cegkod;
    for (size_t i = 0; i < l.size(); ++i) {
        auto& [rovat, kod, netto, afa] = l[i];
        b.sorok[i].rovat = rovat;
        b.sorok[i].afakod = kod;
        b.sorok[i].netto = Decimal(netto);
        b.sorok[i].afa = Decimal(afa);
    }
    return b;
}

const AfabevIdoszak kJanuar = AfabevIdoszak::valaszt(1, 2014);

// Every row with an amount: number -> (base, VAT).
std::map<std::string, std::pair<long long, long long>> eredmeny(const BevallasSzamolo& sz) {
    std::map<std::string, std::pair<long long, long long>> m;
    for (const BevSor& s : sz.sorok())
        if (!s.adoalap.is_zero() || !s.adoosszeg.is_zero())
            m[s.sorszam] = {*s.adoalap.to_int64(), *s.adoosszeg.to_int64()};
    return m;
}

std::map<std::string, std::pair<long long, long long>> szamol(const std::vector<cashbook::Bejegyzes>& b,
                                                              const AfabevIdoszak& p = kJanuar, bool negyes = false) {
    BevallasSzamolo sz(sorok(negyes), rovatok(), {7}, *afabev_ev("2014"));
    sz.nullaz();
    for (const auto& e : b) sz.hozzaad(e, p);
    sz.lezar();
    return eredmeny(sz);
}

using M = std::map<std::string, std::pair<long long, long long>>;

TEST(Afabev, LinesByRateKindAndRow) {
    const Date d = nap(2014, 1, 15);
    struct Eset {
        const char* mi;
        cashbook::Bejegyzes b;
        M ki;
    };
    const Eset esetek[] = {
        {"04 rate 3", bej(true, d, {{"1100", 3, 1000, 50}}), {{"05", {1000, 50}}, {"36", {1000, 50}}, {"83", {0, 50}}, {"84", {0, 50}}}},
        {"04 rate 10", bej(true, d, {{"1100", 10, 1000, 180}}), {{"06", {1000, 180}}, {"36", {1000, 180}}, {"83", {0, 180}}, {"84", {0, 180}}}},
        {"04 rate 11", bej(true, d, {{"1100", 11, 1000, 270}}), {{"07", {1000, 270}}, {"36", {1000, 270}}, {"83", {0, 270}}, {"84", {0, 270}}}},
        {"04 rate 1", bej(true, d, {{"1100", 1, 1000, 250}}), {{"35", {1000, 250}}, {"36", {1000, 250}}, {"83", {0, 250}}, {"84", {0, 250}}}},
        {"04 rate 4 on income", bej(true, d, {{"1100", 4, 1000, 0}}), {{"04", {1000, 0}}, {"36", {1000, 0}}}},
        {"rate 4 on an expense", bej(false, d, {{"5100", 4, 1000, 0}}), {}},
        {"rate 0", bej(true, d, {{"1100", 0, 1000, 270}}), {}},
        {"code not VAT-bearing", bej(true, d, {{"1200", 11, 1000, 270}}), {}},
        {"code unknown", bej(true, d, {{"9999", 11, 1000, 270}}), {}},
        {"code without a row", bej(true, d, {{"1300", 11, 1000, 270}}), {}},
        {"row not in the table", bej(true, d, {{"5400", 11, 1000, 270}}), {}},
        {"expense 63 rate 11",
         bej(false, d, {{"5100", 11, 1000, 270}}),
         {{"66", {1000, 270}}, {"76", {1000, 270}}, {"83", {0, -270}}, {"85", {0, 270}}}},
        // Row 31 is a decrease: negated in itself and in its further rows (63 split to 66).
        {"row 31",
         bej(false, d, {{"5300", 11, 1000, 270}}),
         {{"31", {-1000, -270}}, {"76", {-1000, -270}}, {"66", {-1000, -270}}, {"83", {0, 270}}, {"84", {0, 270}}}},
        {"six lines of one entry",
         bej(true, d, {{"1100", 11, 100, 27}, {"", 11, 5, 5}, {"1100", 3, 10, 1}, {"1100", 11, 200, 54}}),
         {{"07", {300, 81}}, {"05", {10, 1}}, {"36", {310, 82}}, {"83", {0, 82}}, {"84", {0, 82}}}},
        {"a day after the period", bej(true, nap(2014, 2, 1), {{"1100", 11, 1000, 270}}), {}},
        {"no VAT due date", bej(true, Date(), {{"1100", 11, 1000, 270}}), {}},
        {"the last day", bej(true, nap(2014, 1, 31), {{"1100", 4, 5, 0}}), {{"04", {5, 0}}, {"36", {5, 0}}}},
        {"the first day", bej(true, nap(2014, 1, 1), {{"1100", 4, 5, 0}}), {{"04", {5, 0}}, {"36", {5, 0}}}},
    };
    for (const Eset& e : esetek) EXPECT_EQ(szamol({e.b}), e.ki) << e.mi;
}

TEST(Afabev, ClosingRowsBothWaysAndEqual) {
    const Date d = nap(2014, 1, 10);
    struct Eset {
        long long fiz, lev, r83, r84, r85;
    };
    for (const Eset& e : {Eset{100000, 30000, 70000, 70000, 0}, Eset{30000, 100000, -70000, 0, 70000},
                          Eset{50000, 50000, 0, 0, 0}}) {
        auto m = szamol({bej(true, d, {{"1100", 11, 1, e.fiz}}), bej(false, d, {{"5100", 11, 1, e.lev}})});
        auto ado = [&](const char* r) { return m.contains(r) ? m[r].second : 0; };
        EXPECT_EQ(ado("83"), e.r83) << e.fiz << " " << e.lev;
        EXPECT_EQ(ado("84"), e.r84) << e.fiz << " " << e.lev;
        EXPECT_EQ(ado("85"), e.r85) << e.fiz << " " << e.lev;
    }
    // The row of the other side keeps what the lines put there.
    BevallasSzamolo sz(sorok(), {{"8400", {true, "84"}}}, {}, *afabev_ev("2014"));
    sz.nullaz();
    sz.hozzaad(bej(true, d, {{"8400", 11, 10, 3}}), kJanuar);
    sz.lezar();
    EXPECT_EQ(sz.sorok()[size_t(sz.sor("84"))].adoosszeg, Decimal(3));
    EXPECT_EQ(sz.sorok()[size_t(sz.sor("85"))].adoosszeg, Decimal(0));
}

TEST(Afabev, EvaPurchasesReachRow80) {
    const Date d = nap(2014, 1, 10);
    // Partner 7 is under the simplified entrepreneurial tax; 8 is not, 9 is not in the register.
    auto m = szamol({bej(false, d, {{"5100", 11, 1000, 270}, {"5300", 11, 100, 27}}, 7),
                     bej(true, d, {{"1100", 11, 5000, 1350}}, 7),     // income: never EVA
                     bej(false, d, {{"5100", 11, 3000, 810}}, 8),
                     bej(false, d, {{"5100", 11, 3000, 810}}, 9),
                     bej(false, d, {{"5100", 4, 3000, 0}}, 7),        // not counted at all
                     bej(false, d, {{"5500", 11, 444, 44}}, 0)});      // booked to 80: replaced
    EXPECT_EQ(m["80"], (std::pair<long long, long long>{900, 243}));
    EXPECT_EQ(m["31"], (std::pair<long long, long long>{-100, -27}));
}

TEST(Afabev, RowsMatchByExactNumberAndRecomputeTheSame) {
    const Date d = nap(2014, 1, 10);
    // A table numbering the row "4" never receives the lines of row 04; its further row neither.
    auto m = szamol({bej(true, d, {{"1100", 4, 1000, 0}})}, kJanuar, true);
    EXPECT_TRUE(m.empty());
    // A reversed period holds no day; computing twice gives the same rows.
    AfabevIdoszak forditott{17, nap(2014, 2, 1), nap(2014, 1, 1)};
    EXPECT_TRUE(szamol({bej(true, nap(2014, 1, 15), {{"1100", 11, 1000, 270}})}, forditott).empty());
    BevallasSzamolo sz(sorok(), rovatok(), {}, *afabev_ev("2014"));
    auto e = bej(true, d, {{"1100", 11, 1000, 270}});
    for (int i = 0; i < 2; ++i) {
        sz.nullaz();
        sz.hozzaad(e, kJanuar);
        sz.lezar();
    }
    EXPECT_EQ(eredmeny(sz)["07"], (std::pair<long long, long long>{1000, 270}));
}

// The split, the negated row, the closing rows and the EVA row are the member's rules: a member
// without them (as an older generation may be) leaves each line in its code's row.
TEST(Afabev, RulesComeFromTheMember) {
    const Date d = nap(2014, 1, 10);
    AfabevEv ev = *afabev_ev("2014");
    ev.sordef = nullptr;
    ev.negalt_sor.clear();
    ev.eva_sor.clear();
    ev.zaras = {};
    BevallasSzamolo sz(sorok(), rovatok(), {7}, ev);
    sz.nullaz();
    sz.hozzaad(bej(true, d, {{"1100", 11, 1000, 270}}), kJanuar);
    sz.hozzaad(bej(false, d, {{"5300", 11, 100, 27}, {"5500", 11, 444, 44}}, 7), kJanuar);
    sz.lezar();
    EXPECT_EQ(eredmeny(sz), (M{{"04", {1000, 270}}, {"36", {1000, 270}}, {"31", {100, 27}}, {"76", {100, 27}},
                               {"63", {100, 27}}, {"80", {444, 44}}}));
    // Another member's closing rows.
    ev = *afabev_ev("2014");
    ev.zaras = {"36", "76", "85", "", ""};
    BevallasSzamolo m(sorok(), rovatok(), {}, ev);
    m.nullaz();
    m.hozzaad(bej(true, d, {{"1100", 11, 1000, 270}}), kJanuar);
    m.lezar();
    EXPECT_EQ(eredmeny(m), (M{{"07", {1000, 270}}, {"36", {1000, 270}}, {"85", {0, 270}}}));
}

// ---- itemised partner data ------------------------------------------------------------------

TetJelolt j(int64_t kod, bool bevet, long long afa, std::string biz = "", std::string nev = "") {
    return {kod, nev.empty() ? "P" + std::to_string(kod) : nev, biz, nap(2014, 1, 5), Decimal(afa * 4), Decimal(afa), bevet};
}

TEST(Tetelesafa, ThresholdsOfSalesAndPurchases) {
    struct Eset {
        const char* mi;
        std::vector<TetJelolt> be;
        int partnerek;
        int64_t fizdb, levdb;
        long long fizafa, levafa;
        size_t szamlak;
    };
    const Eset esetek[] = {
        {"sale at the limit", {j(1, true, 2000000)}, 1, 1, 0, 2000000, 0, 1},
        {"sale a forint below", {j(1, true, 1999999)}, 0, 0, 0, 0, 0, 0},
        {"two sales of 1.5M", {j(1, true, 1500000), j(1, true, 1500000)}, 0, 0, 0, 0, 0, 0},
        {"one large, one small sale", {j(1, true, 2000000), j(1, true, 300000)}, 1, 1, 0, 2000000, 0, 1},
        {"purchases at the limit", {j(1, false, 1000000), j(1, false, 1000000)}, 1, 0, 2, 0, 2000000, 2},
        {"purchases a forint below", {j(1, false, 1000000), j(1, false, 999999)}, 0, 0, 0, 0, 0, 0},
        {"a -0.4M credit note", {j(1, false, 1250000), j(1, false, 1250000), j(1, false, -400000)}, 1, 0, 3, 0, 2100000, 3},
        {"a -0.6M credit note", {j(1, false, 1250000), j(1, false, 1250000), j(1, false, -600000)}, 0, 0, 0, 0, 0, 0},
        {"a sales credit note", {j(1, true, 2500000), j(1, true, -2500000)}, 1, 1, 0, 2500000, 0, 1},
        {"both sides", {j(1, true, 2000000), j(1, false, 2100000), j(1, false, 5)}, 1, 1, 2, 2000000, 2100005, 3},
    };
    for (const Eset& e : esetek) {
        auto t = tetelesafa(e.be, {}, Collation::machine());
        ASSERT_EQ(int(t.partnerek.size()), e.partnerek) << e.mi;
        EXPECT_EQ(t.szamlak.size(), e.szamlak) << e.mi;
        if (t.partnerek.empty()) continue;
        const TetPartner& p = t.partnerek[0];
        EXPECT_EQ(p.fizdb, e.fizdb) << e.mi;
        EXPECT_EQ(p.levdb, e.levdb) << e.mi;
        EXPECT_EQ(p.fizafa, Decimal(e.fizafa)) << e.mi;
        EXPECT_EQ(p.levafa, Decimal(e.levafa)) << e.mi;
        EXPECT_EQ(p.levnetto, Decimal(e.levafa * 4)) << e.mi;
    }
}

TEST(Tetelesafa, NamesOrderAndRegister) {
    std::vector<TetJelolt> be = {j(3, true, 3000000, "A-3", "Zeta bolt"), j(1, false, 2000000, "B-1", "Első"),
                                 j(2, true, 2000000, std::string(40, 'x'), "Béta"), j(3, false, 1, "A-4"),
                                 j(1, true, 2000000, "B-2")};
    std::unordered_map<int64_t, PartnerAdat> reg = {
        {1, {"Alfa Kereskedelmi és Szolgáltató Korlátolt Felelősségű Társaság", "12345678-2-41"}},
        {3, {"Cékla", ""}}};
    auto t = tetelesafa(be, reg, Collation::hungarian());
    ASSERT_EQ(t.partnerek.size(), 3u);
    // Renamed from the register (cut to 40 characters), missing ones keep their entry's name.
    EXPECT_EQ(t.partnerek[0].partnev, "Alfa Kereskedelmi és Szolgáltató Korláto");
    EXPECT_EQ(t.partnerek[0].adoszam, "12345678-2-41");
    EXPECT_EQ(t.partnerek[1].partnev, "Béta");
    EXPECT_EQ(t.partnerek[1].adoszam, "");
    EXPECT_EQ(t.partnerek[2].partnev, "Cékla");
    // Partner 3 qualifies on its sale only: its small purchase is not recorded.
    ASSERT_EQ(t.szamlak.size(), 4u);
    EXPECT_EQ(t.szamlak[0].bizszam, "A-3");
    EXPECT_EQ(t.szamlak[1].bizszam, "B-1");
    EXPECT_EQ(t.szamlak[2].bizszam.size(), 30u);
    EXPECT_EQ(t.szamlak[3].bizszam, "B-2");
    EXPECT_TRUE(t.szamlak[3].bevetel);
}

}  // namespace
}  // namespace vexo::vat
