// The employee register's pure rules: leave, birth date, deadlines, ceilings, the save checks in
// their order, the list filter, the multi-select's ticks and the CSV line.
#include <gtest/gtest.h>

#include "payrollcore/employees/alkszabaly.h"
#include "platform/years/evtabla.h"

using namespace vexo;
using namespace vexo::payroll::alk;

namespace {

Date D(int y, int m, int d) { return *Date::from_ymd(y, m, d); }

}  // namespace

TEST(Szabadsag, ByAgeAndPartOfTheYear) {
    struct Case {
        Date szul, belep, kilep;
        int napok;
    } cases[] = {
        {D(1996, 5, 1), D(2010, 1, 1), {}, 20},           // 18 in 2014
        {D(1997, 5, 1), D(2010, 1, 1), {}, 25},           // under 18
        {D(1969, 5, 1), D(2010, 1, 1), {}, 30},           // 45
        {D(1984, 5, 1), D(2010, 1, 1), {}, 22},           // 30
        {D(1984, 5, 1), D(2014, 7, 1), {}, 11},           // 22 x 184 / 365 = 11.09
        {D(1984, 5, 1), D(2010, 1, 1), D(2014, 3, 31), 5},  // 22 x 90 / 365 = 5.42
        {D(1994, 5, 1), D(2014, 3, 15), {}, 16},          // 20 x 292 / 365 = 16
        {D(1984, 5, 1), D(2014, 1, 1), {}, 22},           // a whole year
        {D(1984, 5, 1), D(2014, 6, 1), D(2014, 3, 1), 0},  // an exit before the entry: no days, never fewer
    };
    for (auto& c : cases) {
        auto r = alapszabadsag(2014, c.szul, c.belep, c.kilep);
        EXPECT_EQ(r.hiany, Hiany::Nincs);
        EXPECT_EQ(r.napok, c.napok) << c.szul.to_string() << " " << c.belep.to_string();
    }
    EXPECT_EQ(alapszabadsag(2014, {}, D(2014, 1, 1), {}).hiany, Hiany::Szulido);
    EXPECT_EQ(alapszabadsag(2014, D(1980, 1, 1), {}, {}).hiany, Hiany::Belepes);
    // Sick leave 4 and 15.
    EXPECT_EQ(betegszabadsag(2014, D(2014, 10, 1), 15).napok, 4);
    EXPECT_EQ(betegszabadsag(2014, D(2012, 10, 1), 15).napok, 15);
    EXPECT_EQ(betegszabadsag(2014, {}, 15).hiany, Hiany::Belepes);
    // The offer at the exit date: 13 for a 40-year-old, nothing for casual work or another year.
    EXPECT_EQ(kilepesi_javaslat(2014, "20", D(1974, 1, 1), D(2010, 1, 1), D(2014, 6, 30)), 13);
    EXPECT_EQ(kilepesi_javaslat(2014, "20", D(1989, 1, 1), D(2010, 1, 1), D(2014, 6, 30)), 10);
    EXPECT_FALSE(kilepesi_javaslat(2014, "60", D(1974, 1, 1), D(2010, 1, 1), D(2014, 6, 30)));
    EXPECT_FALSE(kilepesi_javaslat(2014, "20", {}, D(2010, 1, 1), D(2014, 6, 30)));
    EXPECT_FALSE(kilepesi_javaslat(2014, "20", D(1974, 1, 1), D(2010, 1, 1), D(2015, 6, 30)));
    // An exit before the entry is no relationship to pro-rate (the save refuses the pair).
    EXPECT_FALSE(kilepesi_javaslat(2014, "20", D(1984, 5, 1), D(2014, 6, 1), D(2014, 3, 1)));
}

TEST(Szarmaztatott, BirthDateNameAddressNumbers) {
    EXPECT_EQ(szuletes_adoazonbol("8300001234")->to_string(), "1949.02.20");
    EXPECT_EQ(szuletes_adoazonbol("8000001234")->to_string(), "1867.01.01");
    EXPECT_FALSE(szuletes_adoazonbol("8ab0001234"));
    EXPECT_EQ(nev_osszeallit("dr.", "", ""), "dr.");
    EXPECT_EQ(nev_osszeallit("dr.", "", "Anna"), "dr.  Anna");
    EXPECT_EQ(nev_osszeallit("", " Kiss ", "Anna"), "Kiss Anna");
    EXPECT_EQ(egybecim({"Fő", "utca", "12", "", "", "3", "4"}), "Fő utca 12. 3. em. 4. ajtó");
    EXPECT_EQ(egybecim({"Fő", "utca", "", "", "", "3", "7"}), "Fő utca 3. em. 7. ajtó");
    // 2013 and 2014 join as they are; 2010-2012 trim the text before each part, so an empty
    // street type or street leaves no double or leading blank.
    struct Eset {
        MunkahelyCim c;
        const char *ma, *regen;
    } esetek[] = {
        {{"Kert", "", "12", "", "", "", ""}, "Kert  12.", "Kert 12."},
        {{"", "utca", "12", "", "", "", ""}, " utca 12.", "utca 12."},
        {{"", "", "12", "A", "", "", ""}, "  12. A. ép.", "12. A. ép."},
        {{"", "utca", "", "", "", "", ""}, " utca", " utca"},  // no part follows: the first step is not trimmed
    };
    for (const Eset& e : esetek) {
        EXPECT_EQ(egybecim(e.c), e.ma);
        EXPECT_EQ(egybecim(e.c, true), e.regen);
    }
    EXPECT_TRUE(evmodul(2011)->cim_lepesenkent);
    EXPECT_FALSE(evmodul(2014)->cim_lepesenkent);
    for (auto [in, out] : std::vector<std::pair<const char*, const char*>>{
             {"", "001"}, {"0", "001"}, {"000", "001"}, {"7", "007"}, {"12", "012"}, {"10", "010"}})
        EXPECT_EQ(jogviszony_sorszam(in), out) << in;
    for (auto [t, k] : std::vector<std::pair<int, const char*>>{{1, "20"}, {2, "20"}, {3, "30"}, {4, "41"},
                                                                 {5, "60"}, {6, "46"}, {7, "60"}, {8, "21"}})
        EXPECT_EQ(jovtip_alkmin(t, "60"), k) << t;
    EXPECT_EQ(csalad_plafon(2, 2), 125000);
    EXPECT_EQ(csalad_plafon(3, 3), 618750);
    EXPECT_EQ(csalad_plafon(3, 1), 206250);
    EXPECT_EQ(csalad_plafon(1, 1), 62500);
}

TEST(StartHataridok, AnniversariesNineMonthsBonuszAndLeapDay) {
    struct Case {
        Kartya k;
        bool felso;
        Date kezd, vege;
        const char* elso;
        const char* masodik;
    } cases[] = {
        {Kartya::Start, false, D(2014, 3, 15), D(2016, 12, 31), "2015.03.14", "2016.03.14"},
        {Kartya::Start, true, D(2014, 3, 15), D(2016, 12, 31), "2014.12.14", "2016.03.14"},
        {Kartya::Start, true, D(2014, 5, 31), D(2016, 12, 31), "2015.02.27", "2016.05.30"},
        {Kartya::Start, true, D(2014, 7, 31), D(2016, 12, 31), "2015.04.29", "2016.07.30"},
        {Kartya::Start, true, D(2014, 12, 31), D(2016, 12, 31), "2015.09.29", "2016.12.30"},
        {Kartya::Plusz, true, D(2014, 3, 15), D(2016, 12, 31), "2015.03.14", "2016.03.14"},
        {Kartya::Start, false, D(2014, 3, 15), D(2014, 10, 31), "2014.10.31", "2014.10.31"},
        {Kartya::Bonusz, false, D(2014, 3, 15), D(2014, 10, 31), "2014.10.31", "2014.10.31"},
        // 29 February: the anniversary in a common year is 1 March, so the period ends on 28 February.
        {Kartya::Extra, false, D(2012, 2, 29), D(2016, 12, 31), "2013.02.28", "2014.02.28"},
    };
    for (auto& c : cases) {
        auto h = start_hataridok(c.k, c.felso, c.kezd, c.vege);
        ASSERT_TRUE(h);
        EXPECT_EQ(h->elso.to_string(), c.elso) << c.kezd.to_string();
        EXPECT_EQ(h->masodik.to_string(), c.masodik) << c.kezd.to_string();
    }
    EXPECT_FALSE(start_hataridok(Kartya::Start, false, D(2014, 3, 15), {}));
}

namespace {

// Runs the checks answering every question with `igen`; the name of the stopping check.
std::string futtat(const Evmodul& ev, MentesiAdatok& a, bool igen = false, std::vector<std::string>* shown = nullptr) {
    auto lista = mentesi_ellenorzesek(ev);
    auto hol = ellenoriz(lista, a, [&](const MentesiEllenorzes& e, const std::string& s) {
        if (shown) shown->push_back(e.nev);
        return igen;
    });
    return hol ? lista[*hol].nev : std::string("ok");
}

MentesiAdatok jo() {
    MentesiAdatok a;
    a.szakedvtip = "00";
    a.nev = "Kiss Anna";
    a.jovtip = 1;
    a.hetiora = 40;
    a.napiora = 8;
    a.alapber = Decimal(300000);
    a.adoazon = "8300001239";
    a.szulido = D(1949, 2, 20);
    a.belepdat = D(2014, 1, 1);
    return a;
}

}  // namespace

TEST(MentesiEllenorzesek, AllowanceCombinationsInOrder) {
    struct Case {
        const char* nev;
        std::function<void(MentesiAdatok&)> f;
        const char* y14;
        const char* y13;
    } cases[] = {
        {"plusz and karrier", [](auto& a) { a.startkarp = a.karrierhid = true; a.karkedvtol = a.karkedvig = D(2014, 1, 1); }, "ok", "ok"},
        {"start and karrier", [](auto& a) { a.startkar = a.karrierhid = true; }, "2", "2"},
        {"card and type 01", [](auto& a) { a.startkarp = true; a.szakedvtip = "01"; }, "3", "3b"},
        {"01 without end", [](auto& a) { a.szakedvtip = "01"; a.m13kedvtol = D(2014, 1, 1); }, "5", "5"},
        {"13 without dates", [](auto& a) { a.szakedvtip = "13"; }, "ok", "5"},
        {"12 without dates", [](auto& a) { a.szakedvtip = "12"; }, "ok", "ok"},
        {"member with 04", [](auto& a) { a.tarsasvall = true; a.szakedvtip = "04"; }, "ok", "ok"},
        {"member with 02", [](auto& a) { a.tarsasvall = true; a.szakedvtip = "02"; }, "4", "4"},
        {"member with a card", [](auto& a) { a.tarsasvall = true; a.startkarp = true; }, "1", "1"},
        {"no weekly hours", [](auto& a) { a.hetiora = 0; }, "6", "6"},
        {"a negative base wage", [](auto& a) { a.alapber = Decimal(-50000); }, "alapber", "alapber"},
        {"negative weekly hours", [](auto& a) { a.hetiora = -1; }, "hetiora", "hetiora"},
        {"48 weekly hours", [](auto& a) { a.hetiora = 48; }, "ok", "ok"},
        {"99 weekly hours", [](auto& a) { a.hetiora = 99; }, "hetiora48", "hetiora48"},
        {"negative daily hours", [](auto& a) { a.napiora = -8; }, "napiora", "napiora"},
        {"a zero base wage", [](auto& a) { a.alapber = Decimal(0); }, "ok", "ok"},
        {"no tax identifier", [](auto& a) { a.adoazon.clear(); }, "16", "16"},
        {"a wrong tax identifier", [](auto& a) { a.adoazon = "8300001230"; }, "16", "16"},
        {"exit before entry", [](auto& a) { a.kilepdat = D(2013, 12, 31); }, "kilepes", "kilepes"},
        {"no name", [](auto& a) { a.nev.clear(); }, "7", "7"},
        {"independent without title", [](auto& a) { a.jovtip = 4; }, "9", "9"},
        {"wage preservation and plusz", [](auto& a) { a.szadokedv = a.startkarp = true; }, "ok", "ok"},
        {"preservation, plusz, karrier",
         [](auto& a) { a.szadokedv = a.startkarp = a.karrierhid = true; a.karkedvtol = a.karkedvig = D(2014, 1, 1); }, "ok", "3"},
        {"preservation and start", [](auto& a) { a.szadokedv = a.startkar = true; }, "10", "2"},
        {"preservation and a type", [](auto& a) { a.szadokedv = true; a.szakedvtip = "02"; }, "ok", "3b"},
    };
    for (auto& c : cases) {
        MentesiAdatok a = jo();
        c.f(a);
        MentesiAdatok b = a;
        EXPECT_EQ(futtat(evmodul_2014(), a), c.y14) << c.nev;
        EXPECT_EQ(futtat(evmodul_2013(), b), c.y13) << c.nev;
    }
}

TEST(MentesiEllenorzesek, CorrectionsQuestionsAndTheBirthDateOffer) {
    // Check 12 sets the start to the entry date and stops; saving again passes it.
    MentesiAdatok a = jo();
    a.startkar = true;
    a.belepdat = D(2014, 3, 1);
    a.startkez = D(2014, 2, 1);
    a.starterv = D(2016, 1, 1);
    a.start1kat = D(2015, 1, 31);
    a.start2kat = D(2016, 1, 31);
    EXPECT_EQ(futtat(evmodul_2014(), a), "12");
    EXPECT_EQ(a.startkez, D(2014, 3, 1));
    EXPECT_EQ(futtat(evmodul_2014(), a), "ok");
    // Check 13 caps the deadlines at the exit date.
    a.kilepdat = D(2015, 6, 30);
    EXPECT_EQ(futtat(evmodul_2014(), a), "13");
    EXPECT_EQ(a.start2kat, D(2015, 6, 30));
    EXPECT_EQ(a.start1kat, D(2015, 1, 31));

    // A wrong TAJ: No stops, Yes goes on to the tax identifier.
    MentesiAdatok b = jo();
    b.szulido = Date();
    b.tajszam = "123456789";
    b.adoazon = "1234567890";
    EXPECT_EQ(futtat(evmodul_2014(), b, false), "15");
    std::vector<std::string> shown;
    EXPECT_EQ(futtat(evmodul_2014(), b, true, &shown), "ok");
    EXPECT_EQ(shown, (std::vector<std::string>{"15", "16"}));

    // A valid identifier of 30000 and no birth date: the offer fills 1949.02.20.
    MentesiAdatok c = jo();
    c.szulido = Date();
    c.adoazon = "8300001239";
    ASSERT_TRUE(vexo::payroll::alk::szuletes_adoazonbol(c.adoazon));
    shown.clear();
    EXPECT_EQ(futtat(evmodul_2014(), c, true, &shown), "ok");
    EXPECT_EQ(shown, std::vector<std::string>{"ajanlat"});
    EXPECT_EQ(c.szulido.to_string(), "1949.02.20");
    // With 1949.02.21 the question of check 17 comes; No stops it on the birth date.
    c.szulido = D(1949, 2, 21);
    EXPECT_EQ(futtat(evmodul_2014(), c, false), "17");
}

TEST(MentesiEllenorzesek, TheYears2010To2012InOrder) {
    auto start_kesz = [](MentesiAdatok& a) {
        a.startkar = true;
        a.startkez = a.belepdat;
        a.starterv = D(2014, 1, 1);
        a.start1kat = D(2012, 8, 31);
        a.start2kat = D(2012, 12, 31);
    };
    struct Case {
        const char* nev;
        std::function<void(MentesiAdatok&)> f;
        const char *y12, *y11, *y10;
    } cases[] = {
        {"plusz and wage preservation", [](auto& a) { a.startkarp = a.szadokedv = true; }, "ok", "ok", "ok"},
        {"plusz, preservation, karrier",
         [](auto& a) { a.startkarp = a.szadokedv = a.karrierhid = true; a.karkedvtol = a.karkedvig = D(2012, 1, 1); },
         "3", "ok", "ok"},
        {"start and job seeker",
         [start_kesz](auto& a) { start_kesz(a); a.jarkedv = true; a.jarkedvdat = D(2013, 1, 1); a.jarkedvo = 90000; },
         "2", "8", "8"},
        {"part-time and karrier", [](auto& a) { a.reszmkedv = a.karrierhid = true; }, "2", "ok", "ok"},
        {"member with a card", [](auto& a) { a.tarsasvall = a.startkarp = true; }, "1", "ok", "ok"},
        // The member's tax discount counts as no kind, yet its dates are demanded.
        {"member's tax discount", [](auto& a) { a.tarsasvall = a.rehabkar = true; }, "rehab", "ok", "ok"},
        {"part-time without dates", [](auto& a) { a.reszmkedv = true; }, "reszm", "ok", "ok"},
        {"no name", [](auto& a) { a.nev.clear(); a.startkar = a.jarkedv = true; }, "2", "7", "7"},
        {"365 without title", [](auto& a) { a.ovassz11 = "365"; }, "9", "9", "ok"},
        {"job seeker without end", [](auto& a) { a.jarkedv = true; a.jarkedvo = 1; }, "jar_a", "jar_a", "jar_a"},
        {"job seeker without base", [](auto& a) { a.jarkedv = true; a.jarkedvdat = D(2013, 1, 1); }, "jar_b", "jar_b", "jar_b"},
        {"bonusz without dates", [](auto& a) { a.startkarb = true; }, "ok", "ok", "ok"},
        {"start without dates", [](auto& a) { a.startkar = true; }, "10", "10", "10"},
        {"no tax identifier", [](auto& a) { a.adoazon.clear(); }, "16", "16", "16"},
        {"exit before entry", [](auto& a) { a.kilepdat = D(2011, 12, 31); }, "kilepes", "kilepes", "kilepes"},
    };
    for (auto& c : cases) {
        MentesiAdatok a = jo();
        a.belepdat = D(2012, 1, 1);
        c.f(a);
        MentesiAdatok b = a, d = a;
        EXPECT_EQ(futtat(evmodul_2012(), a), c.y12) << c.nev;
        EXPECT_EQ(futtat(evmodul_2011(), b), c.y11) << c.nev;
        EXPECT_EQ(futtat(evmodul_2010(), d), c.y10) << c.nev;
    }

    // Deadlines 2012.08.31 and 12.31 and an exit on 2012.10.15: capped to 08.31 and 10.15, the
    // next save passes. A job-seeker end past the exit is set to the exit the same way.
    MentesiAdatok a = jo();
    a.belepdat = D(2012, 1, 1);
    start_kesz(a);
    a.kilepdat = D(2012, 10, 15);
    EXPECT_EQ(futtat(evmodul_2012(), a), "13");
    EXPECT_EQ(a.start1kat, D(2012, 8, 31));
    EXPECT_EQ(a.start2kat, D(2012, 10, 15));
    EXPECT_EQ(futtat(evmodul_2012(), a), "ok");
    a.startkar = false;
    a.jarkedv = true;
    a.jarkedvo = 90000;
    a.jarkedvdat = D(2013, 1, 1);
    EXPECT_EQ(futtat(evmodul_2011(), a), "jar_c");
    EXPECT_EQ(a.jarkedvdat, D(2012, 10, 15));
    EXPECT_EQ(futtat(evmodul_2011(), a), "ok");
}

TEST(Lista, FilterTicksAndTheCsvLine) {
    const Date ma = D(2014, 5, 20);
    Szuro rejt;
    rejt.kilepettek_elrejtese = true;
    EXPECT_TRUE(lathato(rejt, {"A", "1", "20", ma.add_days(-40)}, ma));
    EXPECT_FALSE(lathato(rejt, {"A", "1", "20", ma.add_days(-41)}, ma));
    EXPECT_TRUE(lathato(rejt, {"A", "1", "20", ma.add_days(10)}, ma));
    Szuro egysz;
    egysz.szukites = 3;
    EXPECT_TRUE(lathato(egysz, {"A", "1", "60", {}}, ma));
    EXPECT_TRUE(lathato(egysz, {"A", "1", "96", {}}, ma));
    EXPECT_FALSE(lathato(egysz, {"A", "1", "20", {}}, ma));
    egysz.szukites = 2;
    EXPECT_FALSE(lathato(egysz, {"A", "1", "96", {}}, ma));
    Szuro tsz;
    tsz.torzsszam = "12";
    EXPECT_TRUE(lathato(tsz, {"A", "000000000012", "20", {}}, ma));
    EXPECT_TRUE(lathato(tsz, {"A", "000000001234", "20", {}}, ma));
    EXPECT_FALSE(lathato(tsz, {"A", "000000000007", "20", {}}, ma));

    Kapcsolok k;  // both switches on, box empty
    EXPECT_FALSE(jelolt(k, {"A", "1", "20", ma}, ma));           // left today
    EXPECT_TRUE(jelolt(k, {"A", "1", "20", ma.add_days(1)}, ma));  // leaves tomorrow
    EXPECT_FALSE(jelolt(k, {"A", "1", "60", {}}, ma));
    EXPECT_TRUE(jelolt(k, {"A", "1", "96", {}}, ma));
    k.torzsszam = "12";
    EXPECT_TRUE(jelolt(k, {"A", "0012", "20", {}}, ma));
    EXPECT_TRUE(jelolt(k, {"A", "1203", "20", {}}, ma));
    EXPECT_FALSE(jelolt(k, {"A", "0007", "20", {}}, ma));

    CsvAdat a{"000000000007", "Kiss Anna", "Eladó", "8123456789", 8, "12345678-2-13", "Minta Kft.", D(2014, 3, 1)};
    EXPECT_EQ(csv_sor(a), "000000000007;Kiss Anna;Eladó;8123456789;8;12345678-2-13;Minta Kft.;2014.03.01");
    a.napiora = 0;
    EXPECT_EQ(csv_sor(a), "000000000007;Kiss Anna;Eladó;8123456789;;12345678-2-13;Minta Kft.;2014.03.01");
    EXPECT_FALSE(csv_hiba(a));
    a.beosztas = "Eladó; pénztáros";
    ASSERT_TRUE(csv_hiba(a));
    EXPECT_NE(csv_hiba(a)->find("Kiss Anna"), std::string::npos);
    EXPECT_EQ(csv_fajlnev(" ABCD ", D(2014, 3, 15)), "ABCD_alkalmazottak_export_20140315.csv");
    // A text a spreadsheet opening the file would take for a formula is written as text.
    CsvAdat f{"-7", "=HYPERLINK(\"http://x.hu\")", "@Eladó", "8123456789", 8, "12345678-2-13", "+Minta Kft.", D(2014, 3, 1)};
    EXPECT_FALSE(csv_hiba(f));
    EXPECT_EQ(csv_sor(f), "'-7;'=HYPERLINK(\"http://x.hu\");'@Eladó;8123456789;8;12345678-2-13;'+Minta Kft.;2014.03.01");
}

// Every year from 1990 to 2030 keeps the module the form of 2007-2008 opens (2007's in 2007,
// 2008's otherwise) and whether a deletion first asks about the saved 0608 data supplies (the
// registers from 2006 on).
TEST(Evmodul, EveryYearKeepsThe0708ModuleAndThe0608Question) {
    for (int y = 1990; y <= 2030; ++y) {
        EXPECT_EQ(&evmodul_0708(y), y == 2007 ? &evmodul_2007() : &evmodul_2008()) << y;
        if (const Evmodul* m = evmodul(y)) EXPECT_EQ(m->torles_0608, y >= 2006) << y;
        if (y <= 2006) EXPECT_EQ(evmodul_2006(y).torles_0608, y == 2006) << y;
    }
    EXPECT_EQ(&evmodul_0708(0), &evmodul_2008());  // no year: 2008's
}

// A year of the year before's generation without a register of its own takes the year before's
// module under its names: its form, and each table the year before's row named the one the year's
// row names; the tables no row names stay as the year before had them.
TEST(Evmodul, AYearWithoutARegisterOfItsOwnTakesTheYearBeforesUnderItsNames) {
    const years::Ev& e14 = *years::ev(2014);
    years::Ev e15 = *years::ev(2015);
    e15.torzs = "alkalmbe15";
    e15.lista_beallitas = "berbea15";
    e15.jogcim_tabla = "jogcim3.dbf";
    e15.jovedelemsorok = "1508jovt.dbf";
    const Evmodul& m14 = evmodul_2014();
    const Evmodul m = evmodul_utana(m14, e14, e15);
    EXPECT_EQ(m.ev, 2015);
    EXPECT_EQ(m.urlap, "alkalmbe15");
    EXPECT_EQ(m.berbea, "berbea15.dbf");
    EXPECT_EQ(m.jogcim, "jogcim3.dbf");
    EXPECT_EQ(m.jovt, "1508jovt.dbf");
    EXPECT_EQ(m.allampolg, "allamp2.dbf");
    EXPECT_EQ(m.alkmin_tabla, m14.alkmin_tabla);
    EXPECT_EQ(m.nypjvk_tabla, m14.nypjvk_tabla);
    EXPECT_EQ(m.szakedv, "szakedv14.dbf");
    EXPECT_EQ(m.szfejtmodok, m14.szfejtmodok);
    EXPECT_EQ(m.idoszak_nelkul, m14.idoszak_nelkul);
    EXPECT_EQ(m.idoszak_uzenet, m14.idoszak_uzenet);
    EXPECT_EQ(m.gen, m14.gen);
}
