// The year table's look-ups and the rules its rows keep among themselves.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/years/evtabla.h"

using namespace vexo::years;

namespace {

// The year is read from a text in one place: four digits, blanks around allowed; its digits again.
TEST(YearTable, AYearReadFromItsTextAndLookedUp) {
    struct Case {
        const char* szoveg;
        int ev;      // 0: not a year
        bool sora;   // the table holds it
    } cases[] = {{"2011", 2011, true}, {" 2011 ", 2011, true}, {"1990", 1990, true}, {"2022", 2022, true},
                 {"1989", 1989, false}, {"2023", 2023, false}, {"", 0, false}, {"20a1", 0, false},
                 {"211", 0, false}, {"20111", 0, false}, {"-201", 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(evszam(c.szoveg), c.ev) << '"' << c.szoveg << '"';
        const Ev* e = ev(evszam(c.szoveg));
        EXPECT_EQ(e != nullptr, c.sora) << '"' << c.szoveg << '"';
        if (e) EXPECT_EQ(e->ev, c.ev);
    }
    EXPECT_EQ(szoveg(2011), "2011");
    EXPECT_EQ(szoveg(0), "0000");
    EXPECT_EQ(szoveg(987), "0987");
    EXPECT_EQ(ev(1989), nullptr);
    EXPECT_EQ(ev(utolso_ev() + 1), nullptr);
    ASSERT_NE(ev(2006), nullptr);
    EXPECT_EQ(ev(2006)->ev, 2006);
}

TEST(YearTable, AYearOutsideTheTableTakesTheNearestRow) {
    EXPECT_EQ(legkozelebbi(1950).ev, tabla().front().ev);
    EXPECT_EQ(legkozelebbi(0).ev, tabla().front().ev);
    EXPECT_EQ(legkozelebbi(2031).ev, utolso_ev());
    EXPECT_EQ(legkozelebbi(2012).ev, 2012);
}

// The suspension codes' table of every year from 1990 to 2030, as the register of suspended
// periods opens it: "kieso09" before 2015, "kieso15" from 2015 (the years after the table too).
TEST(YearTable, TheSuspensionCodesOfEveryYear) {
    for (int y = 1990; y <= 2030; ++y)
        EXPECT_EQ(legkozelebbi(y).kiesokodok, y < 2015 ? "kieso09" : "kieso15") << y;
}

TEST(YearTable, RowsAgreeWithOneAnother) {
    std::map<std::string, std::set<Generacio>> berb_generaciok;
    for (const Ev& e : tabla()) {
        // A year with payroll takes the rules of a year of the same generation that has its own.
        if (e.generacio == Generacio::Nincs) {
            EXPECT_EQ(e.berev, 0) << e.ev;
            continue;
        }
        const Ev* sajat = ev(e.berev);
        ASSERT_NE(sajat, nullptr) << e.ev;
        EXPECT_EQ(sajat->berev, sajat->ev) << e.ev;
        EXPECT_EQ(sajat->generacio, e.generacio) << e.ev;
        EXPECT_FALSE(e.berb.empty()) << e.ev;
        berb_generaciok[std::string(e.berb)].insert(e.generacio);
        // A declaration member comes with a year that has a declaration list or is 2008's.
        if (!e.bevallas.empty()) {
            EXPECT_TRUE(!e.lista.empty() || e.ev == 2008) << e.ev;
        }
    }
    // A month form serves one generation.
    for (const auto& [berb, g] : berb_generaciok) EXPECT_EQ(g.size(), 1u) << berb;
}

TEST(YearTable, TheMenuGatesOfAYear) {
    EXPECT_TRUE(legkozelebbi(2012).enged(Reprezentacio));
    EXPECT_FALSE(legkozelebbi(2011).enged(Reprezentacio));
    EXPECT_TRUE(legkozelebbi(2005).menu_urlapja("a2005m"));
    EXPECT_FALSE(legkozelebbi(2004).menu_urlapja("a2005m"));
    EXPECT_FALSE(legkozelebbi(2007).menu_urlapja(""));
    // Beyond the last row the gates of the last hold (the bookkeeping pads go on).
    EXPECT_TRUE(legkozelebbi(2030).enged(Kata40));
}

// The tables and forms the rows name outside the month forms, at the years they change, as the
// subsystems chose them by year before the table held them.
TEST(YearTable, TheTablesAndFormsOfAYear) {
    struct Case {
        int ev;
        std::string_view Ev::*tag;
        const char* nev;
    } cases[] = {
        {1990, &Ev::bertabla, "ber"},       {2009, &Ev::bertabla, "ber"},       {2010, &Ev::bertabla, "ber10"},
        {2020, &Ev::bertabla, "ber10"},     {2021, &Ev::bertabla, "ber21"},     {2014, &Ev::kiesokodok, "kieso09"},
        {2015, &Ev::kiesokodok, "kieso15"}, {2001, &Ev::lista_beallitas, "berbea01"},
        {2002, &Ev::lista_beallitas, "berbea02"}, {2003, &Ev::lista_beallitas, "berbea03"},
        {2021, &Ev::lista_beallitas, "berbea21"}, {2022, &Ev::lista_beallitas, "berbea22"},
        {2020, &Ev::idoszak_beallitas, "berbea20"}, {2021, &Ev::idoszak_beallitas, "berbea20"},
        {2022, &Ev::idoszak_beallitas, "berbea20"}, {2012, &Ev::osszesito_beallitas, "berbea12"},
        {2021, &Ev::osszesito_beallitas, "berbea21"}, {2022, &Ev::osszesito_beallitas, "berbea21"},
        {1999, &Ev::afabevallas, "afabeval"}, {2000, &Ev::afabevallas, "afabeva2"}, {2008, &Ev::afabevallas, "afabeva2"},
        {2009, &Ev::afabevallas, "afabeva9"}, {2010, &Ev::afabevallas, "afabeva10"}, {2016, &Ev::afabevallas, "afabeva16"},
        {2021, &Ev::afabevallas, "afabeva21"}, {2022, &Ev::afabevallas, "afabeva22"},
        {2007, &Ev::afaosszesito, "afaonyil"}, {2008, &Ev::afaosszesito, "afaonyil08"},
        {2009, &Ev::afaosszesito, "afaonyil09"}, {2011, &Ev::afaosszesito, "afaonyil10"},
        {2012, &Ev::afaosszesito, "afaonyil12"}, {2021, &Ev::partnerossz, "partnerossz"},
        {2022, &Ev::partnerossz, "partnerossz22"}, {2003, &Ev::afakulcsok, "afak.dbf"},
        {2004, &Ev::afakulcsok, "afak04.dbf"}, {2021, &Ev::afakulcsok, "afak21.dbf"},
        {2010, &Ev::jovedelemsorok, "xx08jovt.dbf"}, {2011, &Ev::jovedelemsorok, "1108jovt.dbf"},
        {2013, &Ev::jovedelemsorok, "1308jovt.dbf"}, {2011, &Ev::allampolgarsag, "allampolg.dbf"},
        {2012, &Ev::allampolgarsag, "allamp2.dbf"}, {2007, &Ev::halasztas_mezo, "abnap"},
        {2008, &Ev::halasztas_mezo, "abnap08"}, {2014, &Ev::egysz_napbev, ""}, {2015, &Ev::egysz_napbev, "alkmvbev15"},
        {2016, &Ev::egysz_igazolas, "alkmvigazol"}, {2017, &Ev::egysz_igazolas, "alkmvigval"},
    };
    for (const Case& c : cases) EXPECT_EQ(ev(c.ev)->*c.tag, c.nev) << c.ev << " " << c.nev;
    struct Jel {
        int ev;
        bool Ev::*jel;
        bool van;
    } jelek[] = {{2012, &Ev::uj_osszesito, false},       {2013, &Ev::uj_osszesito, true},
                 {2011, &Ev::karton_ho0, true},          {2012, &Ev::karton_ho0, false},
                 {2011, &Ev::berjegyzek_szocado, false}, {2012, &Ev::berjegyzek_szocado, true},
                 {2012, &Ev::idonyilvantartas, false},   {2013, &Ev::idonyilvantartas, true},
                 {2008, &Ev::berlista_honappal, false},  {2009, &Ev::berlista_honappal, true},
                 {2010, &Ev::berlista_honappal, false},  {2008, &Ev::egysz_bevallasban, false},
                 {2009, &Ev::egysz_bevallasban, true},   {2007, &Ev::eu_szolg_napi, false},
                 {2008, &Ev::eu_szolg_napi, true},       {2011, &Ev::szocho, false},
                 {2012, &Ev::szocho, true},              {2018, &Ev::eho_szazalek_nelkul, false},
                 {2019, &Ev::eho_szazalek_nelkul, true}, {2022, &Ev::eho_szazalek_nelkul, true},
                 {2012, &Ev::adojovairas, true},         {2013, &Ev::adojovairas, false},
                 {2012, &Ev::kata, false},               {2013, &Ev::kata, true},
                 {2016, &Ev::kata_emelt, false},         {2017, &Ev::kata_emelt, true},
                 {2008, &Ev::t_betegszabadsag, true},    {2009, &Ev::t_betegszabadsag, false},
                 {2019, &Ev::korona_sorok_nullazva, false}, {2020, &Ev::korona_sorok_nullazva, true},
                 {2021, &Ev::korona_sorok_nullazva, false}, {2008, &Ev::szkj_negyedev, false},
                 {2009, &Ev::szkj_negyedev, true},       {2019, &Ev::szkj_negyedev, true},
                 {2020, &Ev::szkj_negyedev, false},      {2008, &Ev::szkj_felev, false},
                 {2009, &Ev::szkj_felev, true},          {2011, &Ev::szkj_felev, true},
                 {2012, &Ev::szkj_felev, false},         {2016, &Ev::kiva_negyedev, false},
                 {2017, &Ev::kiva_negyedev, true},       {2022, &Ev::kiva_negyedev, true},
                 {2018, &Ev::kiva_bevallas, false},      {2019, &Ev::kiva_bevallas, true},
                 {2022, &Ev::kiva_bevallas, true},       {2011, &Ev::szakkepzes_1212, false},
                 {2012, &Ev::szakkepzes_1212, true},     {2013, &Ev::szakkepzes_1212, false},
                 {2013, &Ev::berlista_egyedi_cim, false}, {2014, &Ev::berlista_egyedi_cim, true},
                 {2019, &Ev::ksh1405, false},            {2020, &Ev::ksh1405, true},
                 {2021, &Ev::ksh1405, false},            {2019, &Ev::tbigazol_szocado_kerdes, false},
                 {2020, &Ev::tbigazol_szocado_kerdes, true}, {2022, &Ev::tbigazol_szocado_kerdes, true},
                 {2009, &Ev::mentesido_teljes_datum, false}, {2010, &Ev::mentesido_teljes_datum, true},
                 {2020, &Ev::bovito_kiegeszites, false}, {2021, &Ev::bovito_kiegeszites, true},
                 {2022, &Ev::bovito_kiegeszites, false}};
    for (const Jel& j : jelek) EXPECT_EQ(ev(j.ev)->*j.jel, j.van) << j.ev;
    // The summaries count simplified employment from this month (13: never).
    const std::pair<int, int> egysz[] = {{1990, 13}, {2009, 13}, {2010, 4}, {2011, 1}, {2022, 1}};
    for (auto [y, tol] : egysz) EXPECT_EQ(ev(y)->egysz_osszesito_tol, tol) << y;
    // The years of settings the statuses form of the year reads (0: no bound).
    struct Evek {
        int ev, tol, ig;
    } evek[] = {{1990, 0, 2009}, {2009, 0, 2009}, {2010, 2010, 2019}, {2019, 2010, 2019}, {2020, 0, 0}, {2022, 0, 0}};
    for (const Evek& e : evek) {
        EXPECT_EQ(ev(e.ev)->berstat_ev_tol, e.tol) << e.ev;
        EXPECT_EQ(ev(e.ev)->berstat_ev_ig, e.ig) << e.ev;
    }
    // Every row naming a statuses form gives it the same years (the form reads its first row's).
    std::map<std::string_view, std::pair<int, int>> urlap_evei;
    for (const Ev& e : tabla()) {
        auto [it, uj] = urlap_evei.try_emplace(e.berstat, e.berstat_ev_tol, e.berstat_ev_ig);
        EXPECT_EQ(it->second, std::make_pair(e.berstat_ev_tol, e.berstat_ev_ig)) << e.ev << " " << e.berstat;
    }
    // The payroll entry screen's choices.
    for (int y : {2009, 2010}) EXPECT_TRUE(ev(y)->alkalmi_listazva) << y;
    EXPECT_FALSE(ev(2011)->alkalmi_listazva);
    const std::pair<int, int> tiltas[] = {{2009, 0}, {2010, 8}, {2011, 1}, {2020, 1}, {2021, 0}};
    for (auto [y, tol] : tiltas) EXPECT_EQ(ev(y)->alkalmi_tiltas_tol, tol) << y;
    EXPECT_FALSE(ev(2013)->tavdij_korrekcio);
    EXPECT_TRUE(ev(2014)->tavdij_korrekcio);
    EXPECT_TRUE(ev(2022)->tavdij_korrekcio);
    EXPECT_EQ(ev(2009)->kilepok_urlap, "");
    EXPECT_EQ(ev(2010)->kilepok_urlap, "berb2010_1");
    EXPECT_EQ(ev(2011)->kilepok_urlap, "");
    EXPECT_EQ(ev(2019)->masodik_felev_urlap, "");
    EXPECT_EQ(ev(2020)->masodik_felev_urlap, "berb2020_2");
    EXPECT_EQ(ev(2021)->masodik_felev_urlap, "");
    for (int y : {2019, 2021}) EXPECT_FALSE(ev(y)->f8_minden_honap) << y;
    EXPECT_TRUE(ev(2020)->f8_minden_honap);
    EXPECT_FALSE(ev(2012)->torzsszam_szuro);
    EXPECT_TRUE(ev(2013)->torzsszam_szuro);
    for (int y : {2009, 2011}) EXPECT_FALSE(ev(y)->nyp_valtas) << y;
    EXPECT_TRUE(ev(2010)->nyp_valtas);
    // Every row names its tables: a choice given in the first row holds down the years.
    for (const Ev& e : tabla())
        for (auto m : {&Ev::bertabla, &Ev::kiesokodok, &Ev::lista_beallitas, &Ev::afabevallas, &Ev::afaosszesito,
                       &Ev::partnerossz, &Ev::afakulcsok, &Ev::jovedelemsorok, &Ev::allampolgarsag, &Ev::halasztas_mezo,
                       &Ev::egysz_igazolas})
            EXPECT_FALSE((e.*m).empty()) << e.ev;
}

// A year after the last takes the last row's choices, less what that year has for itself alone.
TEST(YearTable, AYearAfterTheLastTakesTheLastYearsChoicesNotItsOwn) {
    const Ev& utana = legkozelebbi(utolso_ev() + 1);
    EXPECT_EQ(utana.afabevallas, "afabeva22");
    EXPECT_EQ(utana.afaosszesito, "afaonyil12");
    EXPECT_EQ(utana.partnerossz, "partnerossz");
    EXPECT_EQ(utana.kapuk, tabla().back().kapuk);
    for (std::string_view u : utana.menu_urlapok) EXPECT_TRUE(u.empty()) << u;
    EXPECT_EQ(legkozelebbi(2031).partnerossz, "partnerossz");
}

TEST(YearTable, TheFormsNotInThisVersionAreListedOnce) {
    std::set<std::string> latott;
    for (const NemElerheto& n : nem_elerheto()) {
        EXPECT_TRUE(latott.insert(std::string(n.urlap)).second) << n.urlap;
        EXPECT_FALSE(n.mi.empty()) << n.urlap;
        EXPECT_TRUE(nem_elerheto(n.urlap));
    }
    EXPECT_FALSE(nem_elerheto("berb2014"));
    EXPECT_FALSE(nem_elerheto(""));
}

}  // namespace
