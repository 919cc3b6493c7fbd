#include "vat/afabev.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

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
    BevallasSzamolo sz(sorok(negyes), rovatok(), {7}, *afabev_ev(2014));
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
    BevallasSzamolo sz(sorok(), {{"8400", {true, "84"}}}, {}, *afabev_ev(2014));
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
    BevallasSzamolo sz(sorok(), rovatok(), {}, *afabev_ev(2014));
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
    AfabevEv ev = *afabev_ev(2014);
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
    ev = *afabev_ev(2014);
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

// ---- The members to 2011 ------------------------------------------------------------------

namespace vexo::vat {
namespace {

AfabevIdoszak kJanuar2009() { return AfabevIdoszak::valaszt(1, 2009); }

TEST(AfabevRegi, RateSplitOfEachMember) {
    struct Eset {
        const char* tag;
        const char* kev;  // the books' year
        const char* sor;
        int afakod;
        const char* cel;
    };
    const Eset esetek[] = {
        {"afabeva11", "2011", "04", 10, "06"}, {"afabeva11", "2011", "72", 8, "73"}, {"afabeva11", "2011", "72", 1, "72"},
        {"afabeva11", "2011", "20", 3, "20"},  {"afabeva11", "2011", "04", 5, "04"}, {"afabeva11", "2011", " 63 ", 1, "66"},
        {"afabeva10", "2010", "04", 9, "04"},  {"afabeva10", "2010", "19", 10, "20"}, {"afabeva10", "2010", "68", 8, "69"},
        {"afabeva9", "2009", "04", 9, "06"},   {"afabeva9", "2009", "52", 10, "100"}, {"afabeva9", "2009", "52", 1, "101"},
        {"afabeva9", "2009", "100", 10, "100"}, {"afabeva9", "2009", "10", 10, "89"}, {"afabeva9", "2009", "1", 10, "1"},
        {"afabeva9", "2009", "60", 8, "61"},
        // Books before 2004 split 03 and 40, from 2004 04 and the others.
        {"afabeva2", "2003", "03", 2, "05"},   {"afabeva2", "2003", "03", 1, "07"},   {"afabeva2", "2003", "03", 4, "08"},
        {"afabeva2", "2003", "03", 3, "03"},   {"afabeva2", "2003", "04", 6, "04"},   {"afabeva2", "2000", "40", 2, "42"},
        {"afabeva2", "2004", "04", 5, "04"},   {"afabeva2", "2004", "04", 6, "06"},   {"afabeva2", "2008", "04", 9, "08"},
        {"afabeva2", "2004", "03", 2, "03"},   {"afabeva2", "2006", "77", 8, "78"},   {"afabeva2", "2005", "66", 6, "68"},
        // 2012-2014 keep their own procedure.
        {"afabeva14", "2014", "04", 10, "06"},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(afabev_hasit(*afabev_tag(e.tag), e.sor, e.afakod, years::evszam(e.kev)), e.cel) << e.tag << " " << e.kev << " " << e.sor << "/" << e.afakod;
}

// A rows table of a member: every row its rules name, and `tovabb` further rows.
std::vector<BevSor> tag_sorai(const AfabevEv& ev, std::vector<std::pair<std::string, std::string>> tovabb = {}) {
    std::vector<std::string> szamok;
    auto add = [&](const std::string& s) {
        if (!s.empty() && std::find(szamok.begin(), szamok.end(), s) == szamok.end()) szamok.push_back(s);
    };
    for (const auto& h : ev.hasitas) {
        add(h.sor);
        for (const auto& [k, c] : h.kulcsok) add(c);
    }
    const AfabevZaras& z = ev.zaras;
    for (const std::string* s : {&z.fizetendo, &z.levonhato, &z.egyenleg, &z.befizetendo, &z.visszaigenyelheto,
                                 &z.ki_nem_fizetett, &z.elhatarolt, &ev.negalt_sor, &ev.eva_sor})
        add(*s);
    for (const auto& [s, t] : tovabb) add(s);
    std::vector<BevSor> v;
    for (const std::string& s : szamok) {
        BevSor b;
        b.sorszam = s;
        for (const auto& [r, t] : tovabb)
            if (r == s) b.sorbameg[0] = t;
        v.push_back(b);
    }
    return v;
}

cashbook::Bejegyzes szamla(bool bevet, Date afaesed, long long afaossz) {
    cashbook::Bejegyzes b = bej(bevet, afaesed, {});
    b.afaossz = Decimal(afaossz);
    return b;
}

// The closing rows of every member under one rule: D the balance of the period, U the VAT of the
// purchase invoices still unpaid (due before the period: they add no line, only their VAT).
TEST(AfabevRegi, ClosingRowsOfEveryMember) {
    struct Eset {
        const char* tag;
        long long d, u;
        // The VAT of the difference, payable, unpaid-VAT, reclaim and deferred rows.
        long long egyenleg, befizetendo, ki_nem_fizetett, visszaigenyelheto, elhatarolt;
    };
    const Eset esetek[] = {
        {"afabeva11", 0, 0, 0, 0, 0, 0, 0},
        {"afabeva11", -250000, 0, -250000, 0, 0, 250000, 0},
        {"afabeva11", 40000, 0, 40000, 40000, 0, 0, 0},
        {"afabeva11", -100000, 30000, -100000, 0, 0, 100000, 0},  // 2011 computes no unpaid VAT
        {"afabeva10", -100000, 30000, -100000, 0, -30000, 70000, 30000},
        {"afabeva10", -100000, 150000, -100000, 0, -150000, 0, 100000},
        {"afabeva9", 0, 0, 0, 0, 0, 0, 0},
        {"afabeva9", 0, 5000, 0, 0, -5000, 0, 0},
        {"afabeva9", 40000, 30000, 40000, 40000, 0, 0, 0},
        {"afabeva9", -100000, 100000, -100000, 0, -100000, 0, 100000},
        {"afabeva2", -500000, 200000, -500000, 0, -200000, 300000, 200000},
        {"afabeva2", -100000, 250000, -100000, 0, -250000, 0, 100000},
        {"afabeva2", 0, 5000, 0, 0, -5000, 0, 0},
    };
    for (const Eset& e : esetek) {
        const AfabevEv& ev = *afabev_tag(e.tag);
        const AfabevZaras& z = ev.zaras;
        std::unordered_map<std::string, RovatBev> kodok = {{"1", {true, z.fizetendo}}, {"5", {true, z.levonhato}}};
        BevallasSzamolo sz(tag_sorai(ev), kodok, {}, ev);
        sz.nullaz();
        const Date d = nap(2009, 1, 10);
        sz.hozzaad(bej(true, d, {{"1", 1, 1, std::max(e.d, 0LL)}}), kJanuar2009());
        sz.hozzaad(bej(false, d, {{"5", 1, 1, std::max(-e.d, 0LL)}}), kJanuar2009());
        sz.hozzaad_szamla(szamla(false, nap(2008, 12, 1), e.u), kJanuar2009());
        sz.lezar();
        auto ado = [&](const std::string& r) { return *sz.sorok()[size_t(sz.sor(r))].adoosszeg.to_int64(); };
        const std::string mi = std::string(e.tag) + " D " + std::to_string(e.d) + " U " + std::to_string(e.u);
        EXPECT_EQ(ado(z.egyenleg), e.egyenleg) << mi;
        EXPECT_EQ(ado(z.befizetendo), e.befizetendo) << mi;
        EXPECT_EQ(ado(z.ki_nem_fizetett), e.ki_nem_fizetett) << mi;
        EXPECT_EQ(ado(z.visszaigenyelheto), e.visszaigenyelheto) << mi;
        EXPECT_EQ(ado(z.elhatarolt), e.elhatarolt) << mi;
    }
}

// A row the closing rule does not write keeps what the lines put in it: with U above the
// shortfall the reclaim row is not written; with a positive balance none of the three is.
TEST(AfabevRegi, RowsNotWrittenKeepTheirLines) {
    const AfabevEv& ev = *afabev_tag("afabeva9");
    std::unordered_map<std::string, RovatBev> kodok = {
        {"1", {true, "26"}}, {"5", {true, "64"}}, {"74", {true, "74"}}, {"73", {true, "73"}}};
    BevallasSzamolo sz(tag_sorai(ev), kodok, {}, ev);
    sz.nullaz();
    sz.hozzaad(bej(false, nap(2009, 1, 5), {{"5", 1, 1, 100000}, {"74", 1, 10, 7}}), kJanuar2009());
    sz.hozzaad_szamla(szamla(false, nap(2009, 1, 31), 150000), kJanuar2009());
    sz.lezar();
    EXPECT_EQ(sz.sorok()[size_t(sz.sor("74"))].adoosszeg, Decimal(7));
    EXPECT_EQ(sz.sorok()[size_t(sz.sor("75"))].adoosszeg, Decimal(100000));
    BevallasSzamolo p(tag_sorai(ev), kodok, {}, ev);
    p.nullaz();
    p.hozzaad(bej(true, nap(2009, 1, 5), {{"1", 1, 1, 40000}, {"73", 1, 10, 3}}), kJanuar2009());
    p.hozzaad_szamla(szamla(false, nap(2009, 1, 31), 150000), kJanuar2009());
    p.lezar();
    EXPECT_EQ(p.sorok()[size_t(p.sor("72"))].adoosszeg, Decimal(40000));
    EXPECT_EQ(p.sorok()[size_t(p.sor("73"))].adoosszeg, Decimal(3)) << "a positive balance leaves the unpaid VAT out";
    EXPECT_EQ(p.sorok()[size_t(p.sor("75"))].adoosszeg, Decimal(0));
}

TEST(AfabevRegi, UnpaidPurchaseVatOfTheWholeTableUpToTheLastDay) {
    struct Eset {
        const char* mi;
        cashbook::Bejegyzes b;
        long long afaszum;
    };
    const Eset esetek[] = {
        {"due in an earlier year", szamla(false, nap(2008, 6, 30), 1000), 1000},
        {"due before the first day", szamla(false, nap(2009, 1, 31), 1000), 1000},
        {"due on the last day", szamla(false, nap(2009, 2, 28), 1000), 1000},
        {"due the day after", szamla(false, nap(2009, 3, 1), 1000), 0},
        {"a customer invoice", szamla(true, nap(2009, 2, 10), 1000), 0},
        {"no VAT due date", szamla(false, Date(), 1000), 0},
        {"a credit note", szamla(false, nap(2009, 2, 10), -400), -400},
    };
    const AfabevIdoszak feb = AfabevIdoszak::valaszt(2, 2009);
    for (const char* tag : {"afabeva9", "afabeva10", "afabeva2", "afabeva11"}) {
        const AfabevEv& ev = *afabev_tag(tag);
        for (const Eset& e : esetek) {
            BevallasSzamolo sz(tag_sorai(ev), {}, {}, ev);
            sz.nullaz();
            sz.hozzaad_szamla(e.b, feb);
            sz.hozzaad(szamla(false, nap(2009, 1, 1), 99), feb);  // a cash-book entry never counts
            EXPECT_EQ(*sz.afaszum().to_int64(), ev.afaszum ? e.afaszum : 0) << tag << ": " << e.mi;
        }
    }
}

TEST(AfabevRegi, NegatedRowSubtotalSplitAndWholeRowNumbers) {
    // Each member's negated row lowers itself and its further row.
    for (auto [tag, neg, tov] : {std::tuple{"afabeva11", "31", "76"}, {"afabeva10", "30", "72"}, {"afabeva9", "23", "26"},
                                 {"afabeva2", "65", "82"}}) {
        const AfabevEv& ev = *afabev_tag(tag);
        BevallasSzamolo sz(tag_sorai(ev, {{neg, tov}}), {{"5", {true, neg}}}, {7}, ev);
        sz.nullaz();
        sz.hozzaad(bej(false, nap(2009, 1, 5), {{"5", 1, 1000, 250}}, 7), kJanuar2009());
        sz.lezar();
        EXPECT_EQ(sz.sorok()[size_t(sz.sor(neg))].adoalap, Decimal(-1000)) << tag;
        EXPECT_EQ(sz.sorok()[size_t(sz.sor(tov))].adoosszeg, Decimal(-250)) << tag;
        EXPECT_EQ(sz.sorok()[size_t(sz.sor(ev.eva_sor))].adoalap, Decimal(-1000)) << tag;
    }
    // 2004 books: a further row "04" splits with the line's rate, 2003 books keep it.
    const AfabevEv& ev2 = *afabev_tag("afabeva2");
    for (auto [kev, cel] : {std::pair{"2004", "08"}, {"2003", "04"}}) {
        BevallasSzamolo sz(tag_sorai(ev2, {{"50", "04"}}), {{"1", {true, "50"}}}, {}, ev2, years::evszam(kev));
        sz.nullaz();
        sz.hozzaad(bej(true, nap(2009, 1, 5), {{"1", 9, 1000, 200}}), kJanuar2009());
        EXPECT_EQ(sz.sorok()[size_t(sz.sor(cel))].adoalap, Decimal(1000)) << kev;
        EXPECT_EQ(sz.sorok()[size_t(sz.sor("50"))].adoalap, Decimal(1000)) << kev;
    }
    // 2009: "100" is a row of its own, never row "10", as the split's source or its target.
    const AfabevEv& ev9 = *afabev_tag("afabeva9");
    BevallasSzamolo sz(tag_sorai(ev9), {{"1", {true, "100"}}, {"2", {true, "10"}}}, {}, ev9);
    sz.nullaz();
    sz.hozzaad(bej(true, nap(2009, 1, 5), {{"1", 1, 1000, 250}, {"2", 3, 100, 5}}), kJanuar2009());
    EXPECT_EQ(sz.sorok()[size_t(sz.sor("100"))].adoalap, Decimal(1000));
    EXPECT_EQ(sz.sorok()[size_t(sz.sor("101"))].adoalap, Decimal(0));
    EXPECT_EQ(sz.sorok()[size_t(sz.sor("11"))].adoalap, Decimal(100));
    EXPECT_EQ(sz.sorok()[size_t(sz.sor("10"))].adoalap, Decimal(0));
}

// ---- The return up to 1999 ----------------------------------------------------------------

struct TSor {
    const char* sorszam;
    const char *tol1, *ig1, *tol2, *ig2;
    int afakodok;
    const char* tovabb;
};

std::vector<BevSor> tartomany_sorok(std::initializer_list<TSor> l) {
    std::vector<BevSor> v;
    for (const TSor& t : l) {
        BevSor b;
        b.sorszam = t.sorszam;
        b.tartomany = {t.tol1, t.ig1, t.tol2, t.ig2, t.afakodok};
        b.sorbameg[0] = t.tovabb;
        v.push_back(b);
    }
    return v;
}

// Rows 01 (25 % sales, 1000-1999 and 3000-3099), 02 (any rate, 1000-2999: after 01, so it gets
// what 01 does not take), 07 (exempt, 1000-1999), 10 and 20 (totals), 15 (purchases), 27, 28.
std::vector<BevSor> tartomanyok() {
    return tartomany_sorok({{"01", "1000", "1999", "3000", "3099", 1, "10"},
                            {"02", "1000", "2999", "", "", 9, "10"},
                            {"07", "1000", "1999", "", "", 9, "10"},
                            {"10", "", "", "", "", 1, ""},
                            {"15", "5", "5999", "", "", 9, "20"},
                            {"20", "", "", "", "", 1, ""},
                            {"27", "", "", "", "", 1, ""},
                            {"28", "", "", "", "", 1, ""}});
}

M tartomany_szamol(const std::vector<cashbook::Bejegyzes>& b, std::vector<BevSor> sorok = tartomanyok()) {
    TartomanySzamolo sz(std::move(sorok), *afabev_tag("afabeval"));
    sz.nullaz();
    const AfabevIdoszak p = AfabevIdoszak::valaszt(1, 1998);
    for (const auto& e : b) sz.hozzaad(e, p);
    sz.lezar();
    M m;
    for (const BevSor& s : sz.sorok())
        if (!s.adoalap.is_zero() || !s.adoosszeg.is_zero()) m[s.sorszam] = {*s.adoalap.to_int64(), *s.adoosszeg.to_int64()};
    return m;
}

TEST(Afabeval, FirstMatchingRowRatesAndLines) {
    const Date d = nap(1998, 1, 10);
    struct Eset {
        const char* mi;
        cashbook::Bejegyzes b;
        M ki;
    };
    const Eset esetek[] = {
        {"first of two matching rows", bej(true, d, {{"1500", 1, 1000, 250}}), {{"01", {1000, 250}}, {"10", {1000, 250}}, {"27", {1000, 250}}}},
        {"the second range", bej(true, d, {{"3050", 1, 100, 25}}), {{"01", {100, 25}}, {"10", {100, 25}}, {"27", {100, 25}}}},
        {"a rate the first row does not take", bej(true, d, {{"1500", 2, 100, 12}}), {{"02", {100, 12}}, {"10", {100, 12}}, {"27", {100, 12}}}},
        // Rate 4 goes to row 02, the first match, which is not 07: nothing, although 07 matches later.
        {"rate 4 off 07", bej(true, d, {{"1500", 4, 100, 0}}), {}},
        {"rate 0 off 07", bej(true, d, {{"2500", 0, 100, 0}}), {}},
        {"a code in no range", bej(true, d, {{"4000", 1, 100, 25}}), {}},
        {"range ends included", bej(false, d, {{"5", 1, 10, 2}, {"5999", 1, 10, 2}}), {{"15", {20, 4}}, {"20", {20, 4}}, {"28", {20, 4}}}},
        {"line 3 never counts", bej(true, d, {{"1500", 1, 1, 1}, {"1500", 1, 1, 1}, {"1500", 1, 500, 500}}),
         {{"01", {2, 2}}, {"10", {2, 2}}, {"27", {2, 2}}}},
        {"line 2 without a code", bej(true, d, {{"1500", 1, 1, 1}, {"", 1, 7, 7}}), {{"01", {1, 1}}, {"10", {1, 1}}, {"27", {1, 1}}}},
        {"a day after the period", bej(true, nap(1998, 2, 1), {{"1500", 1, 1000, 250}}), {}},
    };
    for (const Eset& e : esetek) EXPECT_EQ(tartomany_szamol({e.b}), e.ki) << e.mi;
    // With 07 first among the rows a code matches, rates 0 and 4 count there.
    auto sorok = tartomanyok();
    std::swap(sorok[0], sorok[2]);
    EXPECT_EQ(tartomany_szamol({bej(true, d, {{"1500", 4, 100, 0}})}, sorok), (M{{"07", {100, 0}}, {"10", {100, 0}}, {"28", {100, 0}}}));
}

TEST(Afabeval, ClosingRows) {
    const Date d = nap(1998, 1, 10);
    struct Eset {
        long long alap10, afa10, alap20, afa20;
        M ki;  // rows 27 and 28
    };
    const Eset esetek[] = {
        {150000, 0, 0, 0, {{"28", {150000, 0}}}},
        {0, 0, 200000, 40000, {{"28", {200000, 40000}}}},
        {10000, 50000, 20000, 25000, {{"27", {10000, 25000}}}},
        {0, 0, 0, 0, {}},
    };
    for (const Eset& e : esetek) {
        M m = tartomany_szamol({bej(true, d, {{"1500", 1, e.alap10, e.afa10}}), bej(false, d, {{"5000", 1, e.alap20, e.afa20}})});
        M zaro;
        for (const char* r : {"27", "28"})
            if (m.contains(r)) zaro[r] = m[r];
        EXPECT_EQ(zaro, e.ki) << e.alap10 << "/" << e.afa10 << " " << e.alap20 << "/" << e.afa20;
    }
    // Without rows 10 and 20 they count as 0; without 28 nothing is written.
    auto sorok = tartomany_sorok({{"01", "1000", "1999", "", "", 9, ""}, {"27", "", "", "", "", 1, ""}});
    EXPECT_EQ(tartomany_szamol({bej(true, d, {{"1500", 1, 100, 25}})}, sorok), (M{{"01", {100, 25}}}));
}

}  // namespace
}  // namespace vexo::vat
