// The registers up to 2009 as plain rules: leave by age, the exit offer, the Start deadlines
// from the card or the entry, the long-term unemployed allowance, the prefix code rule, the
// modules of the years and the save checks of each generation in their order.
#include <gtest/gtest.h>

#include "payrollcore/employees/alkszabaly.h"
#include "platform/years/evtabla.h"

using namespace vexo;
using namespace vexo::payroll;
using namespace vexo::payroll::alk;

namespace {
Date d(int y, int m, int n) { return *Date::from_ymd(y, m, n); }
}  // namespace

TEST(Alkszabaly09, BasicLeaveByAgeAndEntry) {
    struct Eset {
        int ev;
        Date szul, belep;
        int napok;
    };
    const Eset esetek[] = {
        {2009, d(1991, 5, 5), d(2009, 1, 1), 20},   // 18
        {2009, d(1992, 5, 5), d(2008, 1, 1), 25},   // 17
        {2009, d(1964, 5, 5), d(2008, 1, 1), 30},   // 45
        {2009, d(1979, 5, 5), d(2009, 7, 1), 11},   // 30: 22 x 184 / 365 = 11.09
        {2009, d(1979, 5, 5), d(2008, 5, 1), 22},   // entry before the year: the full value
        {2006, d(1980, 1, 1), d(2006, 7, 1), 11},   // 26: 21 x 184 / 365 = 10.59
        {2008, d(1979, 5, 5), d(2008, 7, 1), 11},   // 29: 22 x 184 / 366 = 11.06
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.szul.to_string() + " " + e.belep.to_string());
        auto r = alapszabadsag_belepesbol(e.ev, e.szul, e.belep);
        EXPECT_EQ(r.hiany, Hiany::Nincs);
        EXPECT_EQ(r.napok, e.napok);
    }
    EXPECT_EQ(alapszabadsag_belepesbol(2009, Date(), d(2009, 1, 1)).hiany, Hiany::Szulido);
    EXPECT_EQ(alapszabadsag_belepesbol(2009, d(1980, 1, 1), Date()).hiany, Hiany::Belepes);
    // Sick leave: 15 for an entry before the year, pro-rated maxbsz within it (2008 by 366).
    EXPECT_EQ(betegszabadsag(2009, d(2008, 5, 1), 15).napok, 15);
    EXPECT_EQ(betegszabadsag(2009, d(2009, 7, 1), 15).napok, 8);   // 15 x 184 / 365 = 7.56
    EXPECT_EQ(betegszabadsag(2008, d(2008, 7, 1), 15).napok, 8);   // 15 x 184 / 366 = 7.54
}

TEST(Alkszabaly09, ExitOfferOnlyForAnExitInTheYear) {
    // Entry 2008.05.01, age 40: 181 days employed, 27 x 181 / 365 = 13.39.
    EXPECT_EQ(kilepesi_javaslat_09(2009, d(1969, 3, 3), d(2008, 5, 1), d(2009, 6, 30)), 13);
    EXPECT_FALSE(kilepesi_javaslat_09(2009, d(1969, 3, 3), d(2008, 5, 1), d(2010, 1, 15)));
    EXPECT_FALSE(kilepesi_javaslat_09(2009, d(1969, 3, 3), d(2008, 5, 1), Date()));
    // No birth date counts as year 0: 30 days; no entry date counts from 1 January.
    EXPECT_EQ(kilepesi_javaslat_09(2009, Date(), Date(), d(2009, 12, 31)), 30);
    // An exit before the entry offers nothing.
    EXPECT_FALSE(kilepesi_javaslat_09(2009, d(1969, 3, 3), d(2009, 8, 1), d(2009, 6, 30)));
}

TEST(Alkszabaly09, StartDeadlines) {
    // 2009: from the card's start.
    auto h = start_hataridok(Kartya::Start, false, d(2009, 3, 15), d(2011, 12, 31));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->elso, d(2010, 3, 14));
    EXPECT_EQ(h->masodik, d(2011, 3, 14));
    h = start_hataridok(Kartya::Start, false, d(2009, 3, 15), d(2010, 1, 31));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->elso, d(2010, 1, 31));
    EXPECT_EQ(h->masodik, d(2010, 1, 31));
    // 29 February: the anniversary is 1 March, the deadline the day before.
    h = start_hataridok(Kartya::Start, false, d(2008, 2, 29), d(2012, 12, 31));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->elso, d(2009, 2, 28));
    EXPECT_EQ(h->masodik, d(2010, 2, 28));

    // Up to 2006: from the entry date.
    Hataridok r = start_hataridok_belepesbol(d(2005, 3, 15), d(2007, 12, 31));
    EXPECT_EQ(r.elso, d(2006, 3, 14));
    EXPECT_EQ(r.masodik, d(2007, 3, 14));
    r = start_hataridok_belepesbol(d(2005, 3, 15), d(2006, 1, 31));
    EXPECT_EQ(r.elso, d(2006, 1, 31));
    EXPECT_EQ(r.masodik, d(2006, 1, 31));
    r = start_hataridok_belepesbol(d(2004, 2, 29), d(2009, 1, 1));
    EXPECT_EQ(r.elso, d(2005, 2, 28));
    EXPECT_EQ(r.masodik, d(2006, 2, 28));
    EXPECT_TRUE(start_hataridok_belepesbol(Date(), d(2006, 1, 31)).elso.is_empty());
    EXPECT_TRUE(start_hataridok_belepesbol(d(2005, 3, 15), Date()).masodik.is_empty());

    // The begin proposed up to 2006.
    const std::pair<Date, Date> javaslatok[] = {{d(2005, 1, 31), d(2005, 10, 31)},
                                                {d(2004, 5, 31), d(2005, 2, 28)},
                                                {d(2003, 6, 30), d(2004, 3, 30)},
                                                {d(2005, 10, 1), d(2005, 10, 1)},
                                                {d(2005, 9, 30), d(2006, 6, 30)}};
    for (auto& [be, ki] : javaslatok) EXPECT_EQ(startkez_javaslat(be), ki) << be.to_string();
}

TEST(Alkszabaly09, LongTermUnemployedAllowance) {
    EXPECT_EQ(jarkedv_vege(d(2009, 2, 1)), d(2010, 2, 1));
    EXPECT_EQ(jarkedv_vege(d(2008, 2, 1)), d(2009, 1, 31));  // 365 days over a 29 February
    EXPECT_EQ(jarkedv_alap(Decimal(71500), 20), 46475);      // 71 500 x 1.3 x 20 / 40
    EXPECT_EQ(jarkedv_alap(Decimal(71500), 40), 92950);
    EXPECT_EQ(jarkedv_alap(Decimal(71501), 30), 69713);      // 69 713.475
}

TEST(Alkszabaly09, PrefixDefaultCodeRule) {
    const std::vector<KodSor> sorok = {{"11", "Munkaviszony"}, {"20 ", "Egyéb"}, {"25", "Más"}};
    KodDontes k = alapkod(sorok, "", "20");
    EXPECT_TRUE(k.elfogadva);
    EXPECT_EQ(k.ertek, "20");
    EXPECT_TRUE(k.jelzes.empty());
    k = alapkod(sorok, "2", "20");  // the first code that begins with it; kept as typed
    EXPECT_TRUE(k.elfogadva);
    EXPECT_EQ(k.ertek, "2");
    EXPECT_EQ(k.jelzes, "20 - Egyéb");
    k = alapkod(sorok, "9", "20");
    EXPECT_FALSE(k.elfogadva);
    EXPECT_EQ(k.ertek, "20");
    EXPECT_FALSE(alapkod({}, "11", "11").elfogadva);
    EXPECT_TRUE(csalkedv_tiltott(2));
    EXPECT_FALSE(csalkedv_tiltott(1));
}

TEST(Alkszabaly09, ModulesOfTheYears) {
    EXPECT_EQ(evmodul(2009), &evmodul_2009());
    EXPECT_EQ(evmodul(2008), &evmodul_2008());
    EXPECT_EQ(evmodul(2007), &evmodul_2007());
    ASSERT_TRUE(evmodul(2003));
    EXPECT_EQ(evmodul(2003)->urlap, "alkalmbe");
    EXPECT_EQ(evmodul(2003)->ev, 2003);
    EXPECT_EQ(evmodul(2003), evmodul(2003));
    EXPECT_EQ(evmodul(0), nullptr);
    EXPECT_EQ(evmodul(1900), nullptr);
    // 2007 against 2008: the ninth tab, the pensioner tick, the list and the tables.
    const Evmodul& e7 = evmodul_2007();
    const Evmodul& e8 = evmodul_2008();
    EXPECT_EQ(e7.urlap, e8.urlap);
    EXPECT_EQ(e7.tavol_felirat, "0708");
    EXPECT_EQ(e8.tavol_felirat, "0808");
    EXPECT_TRUE(e7.nyugdijas && !e8.nyugdijas);
    EXPECT_TRUE(!e7.nyugdijkod && e8.nyugdijkod);
    EXPECT_TRUE(e7.kadojov && !e8.kadojov);
    EXPECT_EQ(e7.berbea, "berbea07.dbf");
    EXPECT_EQ(e8.berbea, "berbea08.dbf");
    EXPECT_EQ(e7.alkmin_tabla, "alkmin.dbf");
    EXPECT_EQ(e8.alkmin_tabla, "alkmin08.dbf");
    // Up to 2006: eight tabs, the relationship code by year, every year on berbea06.
    const Evmodul& e5 = evmodul_2006(2005);
    const Evmodul& e6 = evmodul_2006(2006);
    EXPECT_EQ(e5.lapok.size(), 8u);
    EXPECT_EQ(evmodul_2009().lapok.size(), 9u);
    EXPECT_EQ(e5.nypjv_mezo, "nypjv");
    EXPECT_EQ(e5.nypjvk_tabla, "nypjvk.dbf");
    EXPECT_EQ(e5.nypjv_alap, "11");
    EXPECT_EQ(e6.nypjv_mezo, "nypjv06");
    EXPECT_EQ(e6.nypjvk_tabla, "nypjvk06.dbf");
    EXPECT_EQ(e6.nypjv_alap, "20");
    EXPECT_EQ(evmodul_2006(2001).berbea, "berbea06.dbf");
    EXPECT_EQ(e6.torles, TorlesMod::BerTilt);
    EXPECT_EQ(evmodul_2009().torles, TorlesMod::Kaszkad);
    EXPECT_FALSE(e6.masolhato);
    EXPECT_TRUE(evmodul_2009().szjavi && !e8.szjavi);
}

namespace {
std::vector<std::string> nevek(const std::vector<MentesiEllenorzes>& v) {
    std::vector<std::string> out;
    for (auto& e : v) out.push_back(e.nev);
    return out;
}
}  // namespace

TEST(Alkszabaly09, SaveChecksInOrderPerGeneration) {
    const std::vector<std::string> tizenharom = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"};
    EXPECT_EQ(nevek(mentesi_ellenorzesek(evmodul_2009())), tizenharom);
    EXPECT_EQ(nevek(mentesi_ellenorzesek(evmodul_2007())), tizenharom);
    EXPECT_EQ(nevek(mentesi_ellenorzesek(evmodul_2006(2004))),
              (std::vector<std::string>{"1", "6", "7", "8", "9", "10", "11", "12"}));
    // The name's focus: the family name in 2009, the one name box before.
    EXPECT_EQ(mentesi_ellenorzesek(evmodul_2009())[0].fokusz, "nev_v");
    EXPECT_EQ(mentesi_ellenorzesek(evmodul_2008())[0].fokusz, "nev");
}

TEST(Alkszabaly09, SaveChecksStopCorrectAndAsk) {
    const auto lista = mentesi_ellenorzesek(evmodul_2009());
    auto futtat = [&](MentesiAdatok a, std::vector<bool> valaszok, std::vector<std::string>* kerdesek = nullptr) {
        auto hol = ellenoriz(lista, a, [&](const MentesiEllenorzes& e, const std::string& s) {
            if (kerdesek) kerdesek->push_back(e.nev + ": " + s);
            if (valaszok.empty()) return true;
            bool v = valaszok.front();
            valaszok.erase(valaszok.begin());
            return v;
        });
        return std::make_pair(hol ? lista[*hol].nev : std::string(), a);
    };
    MentesiAdatok a;
    a.nev = "Kiss Anna";
    a.belepdat = d(2009, 2, 1);
    // Nothing to ask: empty TAJ and tax id pass 10 to 13.
    std::vector<std::string> k;
    EXPECT_EQ(futtat(a, {}, &k).first, "");
    EXPECT_TRUE(k.empty());
    // Start with the allowance: step 2.
    MentesiAdatok b = a;
    b.startkar = b.jarkedv = true;
    EXPECT_EQ(futtat(b, {}).first, "2");
    // The allowance's end after the exit: corrected to the exit and stopped; the next save passes 5.
    b = a;
    b.jarkedv = true;
    b.jarkedvo = 1000;
    b.jarkedvdat = d(2010, 2, 1);
    b.kilepdat = d(2009, 9, 30);
    auto [hol, javitott] = futtat(b, {});
    EXPECT_EQ(hol, "5");
    EXPECT_EQ(javitott.jarkedvdat, d(2009, 9, 30));
    EXPECT_EQ(futtat(javitott, {}).first, "");
    // Start without its begin: step 8 sets it to the entry date.
    b = a;
    b.startkar = true;
    b.starterv = d(2011, 1, 1);
    b.start1kat = d(2010, 1, 1);
    b.start2kat = d(2011, 1, 1);
    auto r8 = futtat(b, {});
    EXPECT_EQ(r8.first, "8");
    EXPECT_EQ(r8.second.startkez, d(2009, 2, 1));
    // A failing tax id answered Yes, a birth date off its digits: 13 asks again.
    b = a;
    b.adoazon = "8123450000";  // digits 2-6: 12345 gives 1900.10.20
    b.szulido = d(1970, 1, 1);
    k.clear();
    EXPECT_EQ(futtat(b, {true, false}, &k).first, "13");
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[0].substr(0, 3), "11:");
    EXPECT_NE(k[1].find("(1900.10.20)"), std::string::npos);
}
