// The employees' fund return as values: the fill of a month, the cell rules, the totals, the
// sheet counts, the code and field checks and the buttons of the two years' returns.

#include <gtest/gtest.h>

#include "pension/bevallas.h"

using namespace vexo;
using namespace vexo::pension;

namespace {

Date nap(int y, int m, int d) { return *Date::from_ymd(y, m, d); }

struct Minta {
    std::vector<Alkalmazott> alk;
    std::vector<BerSor> ber;
    std::map<std::string, PenztarAdat> reg;

    Bevallas tolt(const Valtozat& v, int honap = 3, Decimal nyj2 = Decimal(8)) {
        return feltolt(
            v, 2006, honap, ber,
            [this](int s) -> const Alkalmazott* {
                for (auto& a : alk)
                    if (a.sorsz == s) return &a;
                return nullptr;
            },
            [this](std::string_view k) -> std::optional<PenztarAdat> {
                auto i = reg.find(std::string(k));
                if (i == reg.end()) return std::nullopt;
                return i->second;
            },
            nyj2, Munkaltato{});
    }
};

Alkalmazott alk(int sorsz, const char* kod, const char* taj = "123456788") {
    Alkalmazott a;
    a.sorsz = sorsz;
    a.nev = "Dolgozó " + std::to_string(sorsz);
    a.tajszam = taj;
    a.mnykod = kod;
    a.nypjc = "00";
    a.nypjv = "11";
    a.nypjv06 = "20";
    return a;
}

BerSor ber(int sorsz, long long alap, long long dij, const char* makiegsz = "0") {
    BerSor b;
    b.sorsz = sorsz;
    b.nev = "Dolgozó " + std::to_string(sorsz);
    b.anyugjar2 = Decimal(alap);
    b.nyugjar2 = Decimal(dij);
    b.makiegsz = *Decimal::parse(makiegsz);
    b.szjaalap = Decimal(alap * 2);
    return b;
}

}  // namespace

TEST(Bevallas, FillTakesFundMembersIntoFundRowsInTheOrderTheyAppear) {
    Minta m;
    m.alk = {alk(1, "0000"), alk(2, "1111"), alk(3, ""), alk(4, "2222"), alk(5, "1111")};
    m.reg["1111"] = {"Első Pénztár", "11773016-01234567"};
    m.ber = {ber(1, 100000, 8000), ber(2, 200000, 16000, "1.5"), ber(3, 50000, 4000), ber(4, 70000, 5600, "2"),
             ber(5, 90000, 7200, "3.25"), ber(9, 10000, 800)};  // 9: no employee record
    Bevallas b = m.tolt(mnypbev06());

    ASSERT_EQ(b.penztarak.size(), 3u);  // 1111, "" (employee 3 and the missing 9), 2222
    EXPECT_EQ(b.penztarak[0].kod, "1111");
    EXPECT_EQ(b.penztarak[0].nev, "Első Pénztár");
    EXPECT_EQ(b.penztarak[0].szlaszam, "1177301601234567");
    EXPECT_EQ(b.penztarak[1].kod, "");
    EXPECT_EQ(b.penztarak[1].nev, kIsmeretlenPenztar);
    EXPECT_EQ(b.penztarak[2].nev, kIsmeretlenPenztar);
    ASSERT_EQ(b.tagok.size(), 5u);  // the state fund's member is left out
    EXPECT_EQ(b.penztarak[0].ptszam, 2);
    EXPECT_EQ(b.penztarak[0].jara, Decimal(290000));
    EXPECT_EQ(b.penztarak[0].tagdij, Decimal(23200));
    EXPECT_EQ(b.penztarak[0].befiz, Decimal(23200));
    EXPECT_EQ(b.penztarak[0].idoszak, "200603");
    EXPECT_EQ(b.penztarak[0].bevtip, "T");
    // Each fund its own members' highest employer-supplement rate, not one fund all of them.
    EXPECT_EQ(b.penztarak[0].maszaz, *Decimal::parse("3.25"));
    EXPECT_EQ(b.penztarak[1].maszaz, Decimal(0));
    EXPECT_EQ(b.penztarak[2].maszaz, Decimal(2));
    EXPECT_EQ(b.tagok[4].a_tag_id, 9);
    EXPECT_EQ(b.tagok[4].a_taj, "");

    // The older return takes the income-tax base, fills no rate and keeps no account.
    Bevallas r = m.tolt(mnypbev());
    EXPECT_EQ(r.tagok[0].a_j_alap, Decimal(400000));
    EXPECT_EQ(r.tagok[0].a_jogcim, "11");
    EXPECT_EQ(r.penztarak[0].maszaz, Decimal(0));
    EXPECT_EQ(r.penztarak[0].szlaszam, "");
}

TEST(Bevallas, LegalRelationshipDatesOnlyInTheirMonth) {
    Minta m;
    m.alk = {alk(1, "1111")};
    m.alk[0].belepdat = nap(2006, 3, 15);
    m.alk[0].kilepdat = nap(2006, 4, 30);
    m.ber = {ber(1, 100, 8)};
    Bevallas marc = m.tolt(mnypbev06(), 3);
    EXPECT_EQ(marc.tagok[0].a_k_datum, nap(2006, 3, 15));
    EXPECT_TRUE(marc.tagok[0].a_v_datum.is_empty());
    Bevallas apr = m.tolt(mnypbev06(), 4);
    EXPECT_TRUE(apr.tagok[0].a_k_datum.is_empty());
    EXPECT_EQ(apr.tagok[0].a_v_datum, nap(2006, 4, 30));
}

TEST(Bevallas, InsertSheetCounts) {
    struct Eset {
        int tagok, lapon;
        const char* lapok;
    } esetek[] = {{0, 2, "01"}, {1, 2, "01"}, {2, 2, "01"}, {3, 2, "02"}, {5, 2, "03"},
                  {1, 3, "01"}, {3, 3, "01"}, {4, 3, "02"}, {7, 3, "03"}};
    for (auto e : esetek) EXPECT_EQ(lapszam(e.tagok, e.lapon), e.lapok) << e.tagok << "/" << e.lapon;
}

TEST(Bevallas, CellRulesRoundHalvesAwayFromZeroAndUseTheSettingsRate) {
    Tag t;
    t.a_tagdij_s = Decimal(8);  // the row's own rate is not the one the fee takes
    t.a_munk_s = *Decimal::parse("0.5");
    t.a_mv_s = *Decimal::parse("1.5");
    t.a_j_alap = Decimal(123457);
    alap_valtozott(t, *Decimal::parse("8"));
    EXPECT_EQ(t.a_tagdij_f, Decimal(9877));  // 9 876.56
    EXPECT_EQ(t.a_munk_f, Decimal(617));     // 617.285
    EXPECT_EQ(t.a_mv_f, Decimal(1852));      // 1 851.855
    t.a_j_alap = Decimal(1000);
    munk_szaz_valtozott(t);
    EXPECT_EQ(t.a_munk_f, Decimal(5));
    alap_valtozott(t, *Decimal::parse("9.5"));
    EXPECT_EQ(t.a_tagdij_f, Decimal(95));
}

TEST(Bevallas, TotalsTakeTheSecondSetOnlyWhereTheReturnHasOne) {
    Bevallas b;
    Penztar p;
    p.kod = "1111";
    p.ptszam = 7;  // counts stay as they are
    Tag t;
    t.a_nypkod = "1111";
    t.a_j_alap = Decimal(1000);
    t.a_tagdij_f = Decimal(80);
    t.a_munk_f = Decimal(10);
    t.a_mv_f = Decimal(5);
    t.e_j_alap = Decimal(500);
    t.e_tagdij_f = Decimal(40);
    b.tagok = {t};
    p.kespot = Decimal(99);
    gongyolit(b, p, mnypbev06());
    EXPECT_EQ(p.jara, Decimal(1500));
    EXPECT_EQ(p.tagdij, Decimal(120));
    EXPECT_EQ(p.befiz, Decimal(135));  // the surcharge does not enter it
    EXPECT_EQ(p.ptszam, 7);
    gongyolit(b, p, mnypbev());
    EXPECT_EQ(p.jara, Decimal(1000));
    EXPECT_EQ(p.befiz, Decimal(95));
}

TEST(Bevallas, CodeCellsAcceptAPrefixAndReplaceWhatIsNotThere) {
    const std::vector<KodSor> t = {{"11", "Első"}, {"12", "Második"}, {"45", ""}};
    struct Eset {
        const char* beirt;
        std::optional<std::string> ures;
        bool elfogadva;
        const char* ertek;
        const char* jelzes;
    } esetek[] = {
        {"1", "20", true, "1", "11 - Első"},   // a prefix: the cell keeps what was typed
        {"12", "20", true, "12", "12 - Második"},
        {"", "20", true, "20", ""},            // empty takes the default
        {"  ", std::nullopt, true, "", ""},    // the second set's code stays empty
        {"9", "20", false, "20", ""},
        {"451", "20", false, "20", ""},        // longer than every code
    };
    for (const auto& e : esetek) {
        KodEredmeny r = kod_ellenoriz(t, e.beirt, e.ures, "20");
        EXPECT_EQ(r.elfogadva, e.elfogadva) << e.beirt;
        EXPECT_EQ(r.ertek, e.ertek) << e.beirt;
        EXPECT_EQ(r.jelzes, e.jelzes) << e.beirt;
    }
}

TEST(Bevallas, FundFieldChecksNameTheAuthorityOnlyWhenItsAddressIsSet) {
    EXPECT_FALSE(bevtip_ellenoriz("p"));
    auto t = bevtip_ellenoriz("");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ertek, "T");
    EXPECT_FALSE(bevjell_ellenoriz("", ""));
    EXPECT_FALSE(bevjell_ellenoriz("v", ""));
    auto j = bevjell_ellenoriz("X", "");
    ASSERT_TRUE(j);
    EXPECT_EQ(j->szoveg,
              "A mező csak az 'F', 'V',  ill. 'A' betű valamelyikét tartalmazhatja! Nézze meg a kitöltési útmutatót!");
    EXPECT_EQ(j->ertek, "");
    auto f = bevfaj_ellenoriz("4", "www.felugyelet.example");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->szoveg, "A mező csak az '1', '2' ill. '3' értékek valamelyikét tartalmazhatja! Nézze meg a kitöltési "
                         "útmutatót (www.felugyelet.example)!");
    EXPECT_FALSE(bevfaj_ellenoriz("3", "x"));
}

TEST(Bevallas, NewFundRefusesTheStateFundADuplicateAndACancelledPicker) {
    Bevallas b;
    EXPECT_FALSE(uj_penztar(b, mnypbev06(), "    ", "200603", std::nullopt));  // closed without a choice
    EXPECT_TRUE(b.penztarak.empty());
    auto allami = uj_penztar(b, mnypbev06(), "0000", "200603", std::nullopt);
    ASSERT_TRUE(allami);
    EXPECT_EQ(allami->szoveg, "Csak magánnyugdíjpénztárat választhat!");
    EXPECT_FALSE(uj_penztar(b, mnypbev06(), "1111", "200603", PenztarAdat{"Első", "1177-3016"}));
    ASSERT_EQ(b.penztarak.size(), 1u);
    EXPECT_EQ(b.penztarak[0].szlaszam, "11773016");
    EXPECT_EQ(b.penztarak[0].idoszak, "200603");
    auto ketszer = uj_penztar(b, mnypbev06(), "1111", "200603", std::nullopt);
    ASSERT_TRUE(ketszer);
    EXPECT_EQ(ketszer->szoveg, "Létező pénztár, egy pénztár csak egyszer szerepelhet a listában!");
    EXPECT_FALSE(uj_penztar(b, mnypbev06(), "2222", "200603", std::nullopt));
    EXPECT_EQ(b.penztarak[1].nev, kIsmeretlenPenztar);
}

TEST(Bevallas, NewMemberTakesTheFixedRateAndTheYearsCode) {
    for (const Valtozat* v : {&mnypbev06(), &mnypbev()}) {
        Bevallas b;
        b.penztarak.push_back(Penztar{});
        b.penztarak[0].kod = "1111";
        b.penztarak[0].idoszak = "200602";
        size_t i = uj_tag(b, b.penztarak[0], *v);
        EXPECT_EQ(b.tagok[i].a_tagdij_s, Decimal(8));
        EXPECT_EQ(b.tagok[i].a_jogcim, v->jogv_alap);
        EXPECT_EQ(b.tagok[i].a_forg_jc, "00");
        EXPECT_EQ(b.tagok[i].a_targyho, "200602");
        EXPECT_EQ(b.penztarak[0].ptszam, 1);
        EXPECT_EQ(b.penztarak[0].blapsz, "01");
        b.tagok[i].a_j_alap = Decimal(100);
        torol_tag(b, i, b.penztarak[0], *v);
        EXPECT_EQ(b.penztarak[0].ptszam, 0);
        EXPECT_EQ(b.penztarak[0].jara, Decimal(0));
    }
}

TEST(Bevallas, InsertSheetsFillTheLastSheetAndAfterwardsLoseTheEmptyRows) {
    struct Eset {
        const Valtozat* v;
        int tagok;
        size_t tolto;
    } esetek[] = {{&mnypbev06(), 3, 1}, {&mnypbev06(), 4, 0}, {&mnypbev(), 4, 2}, {&mnypbev(), 3, 0}, {&mnypbev(), 5, 1}};
    for (const auto& e : esetek) {
        Bevallas b;
        Penztar p;
        p.kod = "1111";
        for (int i = 0; i < e.tagok; ++i) {
            Tag t;
            t.a_nypkod = "1111";
            t.a_nev = "T" + std::to_string(i);
            t.a_taj = "123456788";
            b.tagok.push_back(t);
        }
        Tag masik;
        masik.a_nypkod = "2222";  // another fund's row without a TAJ stays
        b.tagok.push_back(masik);
        szamlal(b, p, *e.v);
        ASSERT_FALSE(betetlap_elokeszit(b, p, *e.v));
        EXPECT_EQ(b.tagok.size(), size_t(e.tagok) + 1 + e.tolto) << e.v->nev << " " << e.tagok;
        ures_taj_torol(b, "1111");
        EXPECT_EQ(b.tagok.size(), size_t(e.tagok) + 1);
    }
    Bevallas b;
    Penztar p;
    p.kod = "1111";
    Tag nevtelen;
    nevtelen.a_nypkod = "1111";
    nevtelen.a_taj = "123456788";
    b.tagok = {nevtelen};
    szamlal(b, p, mnypbev06());
    auto u = betetlap_elokeszit(b, p, mnypbev06());
    ASSERT_TRUE(u);
    EXPECT_EQ(u->szoveg, "Üres név és/vagy tajszám. Ellenőrizze az adatokat!");
    EXPECT_EQ(b.tagok.size(), 1u);  // nothing added
}

TEST(Bevallas, TheFundMembersOfTheTagTable) {
    std::vector<Alkalmazott> a = {alk(1, "0000"), alk(2, "1111"), alk(3, "")};
    a[1].allampolg = " magyar ";
    a[1].neme = 2;
    auto t = tag_torzs(a);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].t_id, 2);
    EXPECT_EQ(t[0].t_allampol, "M");
    EXPECT_EQ(t[0].t_neme, "2");
    EXPECT_EQ(t[0].t_jogvisz, "02");
}

TEST(Bevallas, ButtonCaptionsByYear) {
    EXPECT_EQ(gomb_feliratok(mnypbev(), 2004).first, "20040100");
    EXPECT_EQ(gomb_feliratok(mnypbev(), 2005).second, "20050110");
    EXPECT_EQ(std::string(mnypbev().lap0100), "20040100");  // the layout stays that of 2004
    EXPECT_EQ(gomb_feliratok(mnypbev06(), 2006).first, "20060100");
    EXPECT_EQ(&valtozat_of(2005), &mnypbev());
    EXPECT_EQ(&valtozat_of(2006), &mnypbev06());
}
