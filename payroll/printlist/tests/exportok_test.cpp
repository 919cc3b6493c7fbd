// The print list's import files from plain values: the suspension slots as a table of cases, and
// each form against its golden file (Windows-1250, CR LF, a fixed day) with the edges that tell.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "payroll/printlist/exportok.h"
#include "taxforms/tests/fixture.h"

using namespace vexo;
using namespace vexo::payroll;
using namespace vexo::payroll::printlist;
using taxforms::test::Y;

namespace {

const char* kGolden = "payroll/printlist/tests/golden";

// Binds this module's golden directory, so a test passes only the form and the file's name. The
// call inside is qualified because this overload hides the shared one.
void golden(const shell::ImpFajl& f, const char* nev) { taxforms::test::golden(f, nev, kGolden); }

// The data lines of a file after its header, as "code=value".
std::vector<std::string> sorok(const shell::ImpFajl& f) {
    // Splits at CR LF and keeps the data lines in file order, so tests can compare both content
    // and sequence. Header lines begin with '$' and are dropped along with blank ones, which means
    // a count taken from the result covers data lines only.
    std::vector<std::string> out;
    std::string t = f.szovegkent();
    size_t p = 0;
    while (p < t.size()) {
        size_t e = t.find("\r\n", p);
        // When the last line has no CR LF, e is npos and e - p is a huge count; substr cuts it at
        // the end of the text, so that line is still returned.
        std::string s = t.substr(p, e - p);
        if (!s.empty() && s[0] != '$') out.push_back(s);
        // npos needs its own branch: npos + 2 wraps round to 1, which would send the loop back to
        // the second character and never let it end.
        p = e == std::string::npos ? t.size() : e + 2;
    }
    return out;
}

// The value of a code's line; nothing when the file has no such line.
std::optional<std::string> ertek(const shell::ImpFajl& f, const std::string& kod) {
    // The '=' is part of the comparison, so "46" matches neither "460=" nor "46[1]="; a paged code
    // must be asked for with its index, as "8314[1]". The first match wins. A line "46=" gives an
    // empty string, which differs from nullopt, and many tests below rest on that difference.
    for (const auto& s : sorok(f))
        if (s.compare(0, kod.size() + 1, kod + "=") == 0) return s.substr(kod.size() + 1);
    return std::nullopt;
}
// True for a line with an empty value too; only a code that was not written at all gives false.
bool van(const shell::ImpFajl& f, const std::string& kod) { return ertek(f, kod).has_value(); }

// The base company for the forms below. Its name holds an '&' and an accented letter, because
// headers and data lines treat the '&' differently, and its address is given both as one text and
// in parts. The personal name and tax identifier stay unset; tests about a private person add
// them.
Ugyfel ceg() {
    Ugyfel u;
    u.azonosito = "ABCD";
    u.nev = "Kiss & Társa Kft.";
    u.adoszam = "12345678-2-42";
    u.irsz = "1051";
    u.varos = "Budapest";
    u.cim = "Petőfi Sándor utca 12/B-14. A lh. II. 2. em. 14.";
    u.cim_ktnev = "Petőfi Sándor";
    u.ktjelleg = "utca";
    u.cim_hsz = "12/B-14";
    u.cim_ep = "A";
    u.cim_lh = "II.";
    u.cim_em = "2.";
    u.cim_ajto = "14";
    u.kapcsolat = "Kiss Ödön";
    u.telefon = "+36 (1) 234-5678";
    u.email = "iroda@kiss.hu";
    return u;
}

// The base employee, whose values are chosen for the edges: an '&' in the full name, three given
// names, a three-word mother's name and different old and new FEOR codes. Expected values
// throughout the tests repeat these literals, so a change here also touches the golden files.
Dolgozo anna() {
    Dolgozo d;
    d.sorsz = 12;
    d.nev = "Kovács & Kiss Anna";
    d.nev_v = "Kovács";
    d.nev_k = "Anna Mária Ilona";
    d.adoazon = "8412345678";
    d.tajszam = "123456788";
    d.lanynev = "Kiss Anna Mária";
    d.anyjaneve = "Nagy Mária Ilona";
    d.szulhely = "Szeged";
    d.szulido = Y(1980, 5, 6);
    d.irszam = "6720";
    d.varos = "Szeged";
    d.cim = "Tisza Lajos körút 5. 3. em. 12.";
    // Pads the address with blanks to 60 characters. The 31 is the length of d.cim counted in
    // characters, not bytes, since accented letters may take more than one byte; it has to be
    // changed together with the address.
    d.cim_tarolt = d.cim + std::string(60 - 31, ' ');
    d.allampkod = "HUN";
    d.allampk2 = "HU";
    d.neme = 2;
    d.alkmin = "20";
    d.jogvssz = "001";
    d.hetiora = "40";
    d.feor = "3141";
    d.feor08 = "2511";
    d.bjvkod = "20";
    d.mnykod = "0000";
    // Entry and exit both fall in 2014, which suits the 22T1041 end records. The monthly forms of
    // 2020 must replace both dates, as szemely() does.
    d.belepdat = Y(2014, 3, 1);
    d.kilepdat = Y(2014, 12, 31);
    return d;
}

// ---- suspension slots ------------------------------------------------------------------------------

TEST(Mentesido09, FourteenSlotsInTheFormsOrder) {
    shell::ImpFajl f("X", 1);
    // The return value counts periods, not lines: 0 here, although 14 slots of three lines still
    // appear.
    EXPECT_EQ(mentesido09(f, {}, 3, 2014), 0);
    // An employee without periods: every slot empty, slots 11 to 14 in the form's own order.
    const std::vector<std::string> kodok = {
        "10050", "10051", "10052", "10054", "10055", "10056", "10058", "10059", "10060", "10062", "10063",
        "10064", "10066", "10067", "10068", "10070", "10071", "10072", "10074", "10075", "10076", "10078",
        "10079", "10080", "10082", "10083", "10084", "10086", "10087", "10088", "14405", "14406", "14407",
        "14408", "14409", "14410", "14397", "14398", "14399", "14400", "14401", "14402"};
    std::vector<std::string> vart;
    // Code, first day and last day of a slot are three separate lines with page index 1. The
    // numbers do not simply rise: 14405 to 14410 (slots 11 and 12) come before 14397 to 14402
    // (slots 13 and 14), and comparing whole vectors fixes that order.
    for (const auto& k : kodok) vart.push_back(k + "[1]=");
    EXPECT_EQ(sorok(f), vart);
}

// Each case gives periods in record order and expects them cut to March, sorted by code and packed
// from slot 1. For example, 20 February to 10 March becomes 20140301 to 20140310, while a period
// lying wholly in April takes no slot and is not counted.
TEST(Mentesido09, PeriodsCutToTheMonthInCodeOrder) {
    using P = KiesoIdoszak;
    struct Case {
        const char* mi;
        // The year of the books as text. It sets the month's limits and also the form of the
        // dates: four digits for 2009, eight for 2010.
        const char* kev;
        std::vector<P> idoszakok;  // in record order
        std::vector<std::string> vart;  // "code tol ig" of the filled slots
        int db;
    } cases[] = {
        {"from the previous month", "2014", {{"11", Y(2014, 2, 20), Y(2014, 3, 10)}}, {"11 20140301 20140310"}, 1},
        {"the whole month", "2014", {{"12", Y(2014, 1, 15), Y(2014, 5, 1)}}, {"12 20140301 20140331"}, 1},
        {"another month only", "2014", {{"12", Y(2014, 4, 1), Y(2014, 4, 10)}}, {}, 0},
        {"codes 24 then 12", "2014",
         {{"24", Y(2014, 3, 1), Y(2014, 3, 5)}, {"12", Y(2014, 3, 10), Y(2014, 3, 12)}},
         {"12 20140310 20140312", "24 20140301 20140305"}, 2},
        {"overlapping, each on its own", "2014",
         {{"11", Y(2014, 3, 1), Y(2014, 3, 20)}, {"11", Y(2014, 3, 10), Y(2014, 4, 2)}},
         {"11 20140301 20140320", "11 20140310 20140331"}, 2},
        {"books of 2009: mmdd", "2009", {{"11", Y(2009, 3, 3), Y(2009, 3, 5)}}, {"11 0303 0305"}, 1},
        {"books of 2010: yyyymmdd", "2010", {{"11", Y(2010, 3, 3), Y(2010, 3, 5)}}, {"11 20100303 20100305"}, 1},
        // Books of older versions kept a period under way without its last day: it runs on to the
        // month's end instead of being passed over.
        {"no last day", "2014", {{"11", Y(2014, 3, 10), Date()}}, {"11 20140310 20140331"}, 1},
        {"no last day, begun later", "2014", {{"11", Y(2014, 4, 10), Date()}}, {}, 0},
    };
    for (const auto& c : cases) {
        shell::ImpFajl f("X", 1);
        EXPECT_EQ(mentesido09(f, c.idoszakok, 3, years::evszam(c.kev)), c.db) << c.mi;
        const auto s = sorok(f);
        // An ASSERT, because the loop below indexes up to s[41] and must not run on a shorter
        // list.
        ASSERT_EQ(s.size(), 42u) << c.mi;
        for (size_t i = 0; i < 14; ++i) {
            const auto v = [&](int j) { return s[3 * i + size_t(j)].substr(s[3 * i + size_t(j)].find('=') + 1); };
            const std::string kapott = v(0) + " " + v(1) + " " + v(2);
            // An empty slot joins three empty values with two blanks, hence the two-blank text.
            // Checking the slots beyond c.vart as well proves that no extra period was written and
            // that there is no gap between filled slots.
            EXPECT_EQ(kapott, i < c.vart.size() ? c.vart[i] : "  ") << c.mi << " slot " << i + 1;
        }
    }
}

TEST(Mentesido09, SixteenPeriodsFillFourteenSlotsAndCountSixteen) {
    std::vector<KiesoIdoszak> p;
    // Codes 25 down to 10 make sixteen periods in reverse order. After sorting, 10 to 23 fill the
    // fourteen slots, and 24 and 25 find no place, yet the count returned is still 16.
    for (int k = 25; k >= 10; --k) p.push_back({std::to_string(k), Y(2014, 3, 1), Y(2014, 3, 2)});
    shell::ImpFajl f("X", 1);
    EXPECT_EQ(mentesido09(f, p, 3, 2014), 16);
    const auto s = sorok(f);
    ASSERT_EQ(s.size(), 42u);
    EXPECT_EQ(s[0], "10050[1]=10");
    EXPECT_EQ(s[39], "14400[1]=23") << "slot 14 holds the fourteenth in code order";
    // A search for "=24" cannot hit a date by accident, since the dates here begin with "=2014".
    for (const auto& l : s) EXPECT_EQ(l.find("=24"), std::string::npos) << l;
}

// ---- 22T1041 -------------------------------------------------------------------------------------------

TEST(T1041, GoldenFileOfThreeStartRecords) {
    // Three records from full to sparse: a has everything, b lacks the entry date and birth date,
    // and c has little beyond a name and an entry date. The golden file thus also fixes how
    // missing values are written.
    Dolgozo a = anna();
    Dolgozo b;
    b.sorsz = 3;
    b.nev = "Nagy Béla";
    b.nev_v = "Nagy";
    b.nev_k = "Béla";
    b.adoazon = "8398765432";
    b.tajszam = "987654320";
    b.anyjaneve = "Tóth Éva";
    b.szulhely = "Pécs";
    b.allampk2 = "HU";
    b.hetiora = "20";
    b.feor08 = "9111";
    Dolgozo c;
    c.sorsz = 7;
    c.nev = "Zöld Zoltán";
    c.nev_v = "Zöld";
    c.nev_k = "Zoltán";
    c.belepdat = Y(2014, 12, 1);
    const auto f = t1041(ceg(), {a, b, c}, T1041Valasztas{}, Y(2014, 12, 31));
    golden(f, "t1041_kezdet.imp");
    // Three employees: 22 + 45 x 3 lines, three pages of both sheets.
    const std::string t = f.szovegkent();
    EXPECT_NE(t.find("$sorok_száma=157\r\n$d_lapok_száma=1\r\n$d_lap1=13.Pótlap,3\r\n$d_lap2=13-01.Pótlap,3\r\n"),
              std::string::npos);
    EXPECT_EQ(ertek(f, "1904"), "Kiss & Társa Kft.") << "the cover keeps the name as stored";
    EXPECT_NE(t.find("$info=Kiss és Társa Kft. - 22T1041 - 2014.12.31\r\n"), std::string::npos);
    EXPECT_EQ(ertek(f, "3326"), "2. ") << "a floor of two characters, its blank, the door cut off";
    EXPECT_EQ(ertek(f, "3258[1]"), "Anna");
    EXPECT_EQ(ertek(f, "3261[1]"), "Mária") << "the third given name is not exported";
    // The value runs with the pages, not with the stored number: the third employee has sorsz 7,
    // but page 3 holds 3.
    EXPECT_EQ(ertek(f, "3154[3]"), "3");
    for (const char* kod : {"3291", "3296", "3297", "3301", "3438", "3299", "3312"})
        EXPECT_FALSE(van(f, std::string(kod) + "[1]")) << kod << ": kind 1 writes no end record";
}

TEST(T1041, EndRecordsWithAndWithoutTheOldFeorCode) {
    for (bool feor : {true, false}) {
        // The 2 selects end records and the flag decides whether the old FEOR code gets its line.
        // With one employee, the record's lines bear index 1.
        const auto f = t1041(ceg(), {anna()}, T1041Valasztas{2, feor}, Y(2014, 12, 31));
        std::vector<std::string> s = sorok(f);
        // 17 cover lines and 16 common ones leave just the record itself. The header needs no
        // allowance, as sorok() has already dropped it. Comparing the whole remainder also catches
        // a line too many.
        s.erase(s.begin(), s.begin() + 17 + 16);  // the cover and the common lines
        std::vector<std::string> vart = {"3202[1]=V",        "3291[1]=20140301", "3296[1]=20141231", "3297[1]=20",
                                         "3301[1]=40",       "3438[1]=2511"};
        // The comparison depends on order, so 3299 has to go in between 3438 and 3312. 3438
        // carries the new code 2511 in both variants; only the old code 3141 depends on the flag.
        if (feor) vart.push_back("3299[1]=3141");
        vart.push_back("3312[1]=20141231");
        EXPECT_EQ(s, vart) << feor;
    }
}

// ---- 10M29 ----------------------------------------------------------------------------------------------

TEST(M29, GoldenFileOfAnEmployeeWithPayBroughtIn) {
    Dolgozo d = anna();
    d.lanynev = "Kovács";  // one word: all of it the last word
    d.cskosszeg = Decimal(10000);
    M29Ber b;
    b.bruttober = Decimal(2700000);
    b.oado1 = Decimal(1000);
    b.ovoe = Decimal(1500);
    b.fizszja = Decimal(405000);
    b.honapok = 9;
    b.fizetett = 9;
    b.ho0 = true;
    b.hozaji = Decimal(5);
    const auto f = m29(ceg(), d, b);
    golden(f, "m29.imp");
    EXPECT_NE(f.szovegkent().find("$info=Kovács & Kiss Anna - 10M29\r\n"), std::string::npos) << "the & is kept";
    // 9 + 5 = 14, which is cut to the 12 months of a year.
    EXPECT_EQ(ertek(f, "14804"), "12") << "9 paid months and 5 brought in, at most 12";
    // oado1 of 1000 less ovoe of 1500. The difference is written with its minus sign instead of
    // being raised to 0.
    EXPECT_EQ(ertek(f, "21591"), "-500") << "tax paid earlier above the dividend taxes";
    EXPECT_EQ(ertek(f, "14659"), "") << "the state pension fund";
    // The mother's name is split at its last blank: "Nagy Mária" goes to 14651 and "Ilona" to
    // 14654. The birth name "Kovács" has no blank, so its first part is an empty line (14649) and
    // the word goes to 14650.
    EXPECT_EQ(ertek(f, "14651"), "Nagy Mária");
    EXPECT_EQ(ertek(f, "14654"), "Ilona");
    EXPECT_EQ(ertek(f, "14649"), "");
    EXPECT_EQ(ertek(f, "14650"), "Kovács");
    // The cut goes by characters and ignores words, so it ends inside "em.".
    EXPECT_EQ(ertek(f, "14502"), "Tisza Lajos körút 5. 3. e") << "25 characters as stored";
    // Twelve times the cskosszeg of 10000 set above.
    EXPECT_EQ(ertek(f, "21618"), "120000");
}

// The gross pay goes to 21658 for a company member or for alkmin 41 or 24, and to 21660 for the
// ordinary employee with alkmin 20. The month count in 14804 is checked alongside: 0 gives an
// empty value, 3 stays 3, and 15 is cut to 12.
TEST(M29, MemberOrEmploymentQualityPutsTheGrossPayUnder21658) {
    struct Case {
        const char* mi;
        bool tarsas;
        const char* alkmin;
        int honapok;
        const char* kod;       // the gross pay's line
        const char* adojov;    // 14804
    } cases[] = {
        {"employee without months", false, "20", 0, "21660", ""},
        {"company member", true, "20", 12, "21658", ""},
        {"quality 41", false, "41", 3, "21658", "3"},
        {"quality 24", false, "24", 15, "21658", "12"},
    };
    for (const auto& c : cases) {
        Dolgozo d = anna();
        d.tarsasvall = c.tarsas;
        d.alkmin = c.alkmin;
        M29Ber b;
        b.honapok = b.fizetett = c.honapok;
        const auto f = m29(ceg(), d, b);
        EXPECT_EQ(ertek(f, c.kod), "0") << c.mi;
        EXPECT_FALSE(van(f, std::string(c.kod) == "21658" ? "21660" : "21658")) << c.mi << ": exactly one of them";
        EXPECT_EQ(ertek(f, "14804"), c.adojov) << c.mi;
        EXPECT_EQ(ertek(f, "21588"), "") << c.mi << ": an amount of 0 is empty";
        EXPECT_EQ(ertek(f, "14614"), "0") << c.mi;
    }
}

// Outer blanks are ignored and a run of blanks counts as one separator: " Kiss  Anna " gives
// "Kiss" and "Anna" with no blank left on either. A single word belongs to the last part, and an
// empty name gives two empty parts.
TEST(M29, NamesSplitAtTheLastBlank) {
    struct Case {
        const char* nev;
        const char* eleje;
        const char* utolso;
    } cases[] = {{"Nagy Mária Ilona", "Nagy Mária", "Ilona"}, {" Kiss  Anna ", "Kiss", "Anna"}, {"Kovács", "", "Kovács"}, {"", "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(utolso_szo(c.nev).eleje, c.eleje) << c.nev;
        EXPECT_EQ(utolso_szo(c.nev).utolso, c.utolso) << c.nev;
    }
}

// ---- NY, BEVTERVK -------------------------------------------------------------------------------------

constexpr shell::NyValtozat kLista{30, true, true, true};

TEST(NyLista, GoldenFilesOfACompanyAndOfAPersonWithoutStreetTypes) {
    golden(shell::ny_fajl(ny_adatok(ceg()), kLista), "ny_ceg.imp");
    Ugyfel p = ceg();
    p.nev = "Dr. Szabó Éva";
    p.nev_t = "Dr.";
    p.nev_v = "Szabó";
    p.nev_k = "Éva";
    p.adoazon = "8412345678";
    // Resetting the optional means that there is no street type information, which is a different
    // state from a type that is an empty string.
    p.ktjelleg.reset();  // no ktjelleg.dbf
    const auto f = shell::ny_fajl(ny_adatok(p), kLista);
    golden(f, "ny_egyeni.imp");
    EXPECT_FALSE(van(f, "11315")) << "a private entrepreneur with a family name";
    // An empty string, not nullopt: 12551 and 11320 are still written, without a value, whereas
    // 11315 has no line at all.
    EXPECT_EQ(ertek(f, "12551"), "");
    EXPECT_EQ(ertek(f, "11320"), "");
}

TEST(Bevtervk, GoldenFile) {
    const auto f = bevtervk(anna(), Y(2014, 12, 31));
    golden(f, "bevtervk.imp");
    // Here the birth name is split after its first word: "Kiss Anna Mária" gives "Kiss" and "Anna
    // Mária". utolso_szo() would give "Kiss Anna" and "Mária", so the two ways of splitting cannot
    // replace each other.
    EXPECT_EQ(ertek(f, "23605"), "Kiss");
    EXPECT_EQ(ertek(f, "23606"), "Anna Mária");
    EXPECT_NE(f.szovegkent().find("$info=Kovács & Kiss Anna - BEVTERVK - 2014.12.31\r\n"), std::string::npos);
    Dolgozo d = anna();
    d.szulido = Date();
    // A missing birth date is written as eight blanks, the width of yyyymmdd, and not as an empty
    // value.
    EXPECT_EQ(ertek(bevtervk(d, Y(2014, 12, 31)), "23607"), "        ");
}

// ---- 1858, 1958, 2058 --------------------------------------------------------------------------------

HaviAdatok szemely(int ho) {
    // The base record of the monthly forms; the tests change single fields of a copy. Only the
    // month is a parameter, so dates that matter in March, such as the entry on the 10th, lie in
    // the past for July.
    HaviAdatok a;
    a.ev = 2020;
    a.ho = ho;
    a.u = ceg();
    a.u.nev_v = "Kiss";
    a.u.nev_k = "Ödön";
    a.u.adoazon = "8412345678";
    a.u.koronaktip = "03 Egyéni vállalkozó";
    a.d = anna();
    a.d.lanynev = "Kovács Anna Mária Ilona";
    a.d.nykod2013 = "0";
    a.d.alkmin = "20";
    a.d.jogvssz = "002";
    a.d.belepdat = Y(2020, 3, 10);
    // Clears the exit in 2014 that comes with anna(); an employment that ended then would not
    // reach into 2020.
    a.d.kilepdat = Date();
    // The flag switches the benefit on, followed by its first and last day. The period runs past
    // March on both sides, so the form has to cut it to the month and to the employment.
    a.d.gyes = {true, Y(2020, 1, 15), Y(2020, 5, 20)};
    a.b.atbnyj = Decimal(200000);
    a.b.tbnyj = Decimal(31000);
    a.b.tbnyjkk = Decimal(1000);
    a.b.ovadoalap = Decimal(200000);
    a.b.anyugjar3 = Decimal(200000);
    a.b.amnyugjar3 = Decimal(8000);
    a.b.mnyugjar3 = Decimal(8000);
    a.b.amnyugj3p = Decimal(6000);
    a.b.emepjar = Decimal(3000);
    a.b.anyugjar = Decimal(200000);
    a.b.amnyugjar = Decimal(20000);
    a.b.mnyugjar = Decimal(20000);
    a.b.adojov = true;
    a.j = {Decimal(100), Decimal(200), Decimal(300), Decimal(400)};
    return a;
}

TEST(Havi2058, GoldenFileOfMarch) {
    const auto f = havibev(k2058_ev, szemely(3));
    golden(f, "2058_marcius.imp");
    const std::string t = f.szovegkent();
    EXPECT_NE(t.find("$info=Kiss és Társa Kft. - 2058 - március\r\n"), std::string::npos);
    EXPECT_EQ(ertek(f, "23335"), "20200310") << "entered on 10 March";
    EXPECT_EQ(ertek(f, "26098[1]"), "20200310");
    // The birth name has four words: the first goes to 24026, the next two to 24027, and "Ilona"
    // is left out.
    EXPECT_EQ(ertek(f, "24026"), "Kovács");
    EXPECT_EQ(ertek(f, "24027"), "Anna Mária") << "a fourth word is dropped";
    EXPECT_EQ(ertek(f, "26375"), "c");
    EXPECT_EQ(ertek(f, "26309[1]"), "20200310") << "the child-care allowance within the insured period";
    // From 15 January to 20 May only 10 to 31 March remain: the start is cut by the entry date and
    // the end by the month's last day.
    EXPECT_EQ(ertek(f, "26311[1]"), "20200331");
    EXPECT_EQ(ertek(f, "14395[1]"), "20200310");
    // tbnyj of 31000 and a relief part of 1000. Without the relief parts the same line holds
    // 31000, as the table of conditions and the 1858 form show.
    EXPECT_EQ(ertek(f, "8314[1]"), "32000");
    EXPECT_EQ(ertek(f, "26345[1]"), "0") << "allowance used, a tax base, no tax";
    EXPECT_EQ(ertek(f, "14419[1]"), "2");
}

TEST(Havi2058, GoldenFileOfJulyOnSheet03ForAMan) {
    // From July the 2058 form uses other sheets and line codes. The period start moves from 26098
    // to 26384 and is the 1st, because the entry in March lies before the month. The amounts whose
    // names end in 2 are filled for this case.
    HaviAdatok a = szemely(7);
    a.d.neme = 1;
    a.b.mnyugjar2 = Decimal(5000);
    a.b.anyugjar2 = Decimal(200000);
    a.b.amnyugjar2 = Decimal(20000);
    const auto f = havibev(k2058_ev, a);
    golden(f, "2058_julius.imp");
    const std::string t = f.szovegkent();
    EXPECT_NE(t.find("$d_lap1=2058-01-01,1\r\n$d_lap2=2058-02,1\r\n"), std::string::npos) << "the header of month 6";
    for (const char* k : {"26098[1]", "26146[1]", "8962[1]", "26360[1]", "26399[1]"}) EXPECT_FALSE(van(f, k)) << k;
    EXPECT_EQ(ertek(f, "26384[1]"), "20200701");
    EXPECT_EQ(ertek(f, "26411[1]"), "200000");
}

// Each case changes one aspect of the March record and names only the lines that should react.
// Period lines take the later of month start and entry, and the earlier of month end and exit:
// April gives 20200401, February of the leap year 2020 ends on the 29th, and an exit on the 14th
// gives 20200214.
TEST(Havi2058, PeriodLinesAndConditions) {
    struct Case {
        const char* mi;
        std::function<void(HaviAdatok&)> valtozas;
        // An empty string expects a line without a value and nullopt expects no line. A base of 0
        // needs both: 26146 stays as an empty line, while 26148 and 26150 disappear.
        std::map<std::string, std::optional<std::string>> vart;  // nothing: no line
    } cases[] = {
        {"entered on 10 March, April", [](HaviAdatok& a) { a.ho = 4; }, {{"23335", "20200401"}, {"26098[1]", "20200401"}}},
        {"February of 2020 without an exit", [](HaviAdatok& a) { a.ho = 2; a.d.belepdat = Date(); },
         {{"23336", "20200229"}, {"26099[1]", "20200229"}, {"23335", "20200201"}}},
        {"exit on 14 February", [](HaviAdatok& a) { a.ho = 2; a.d.belepdat = Date(); a.d.kilepdat = Y(2020, 2, 14); },
         {{"23336", "20200214"}}},
        {"a man", [](HaviAdatok& a) { a.d.neme = 1; }, {{"26360[1]", std::nullopt}, {"21279", "1"}}},
        {"a woman with the mothers' allowance", [](HaviAdatok& a) { a.b.negygyko = Decimal(1); }, {{"26360[1]", "I"}}},
        {"no income lines", [](HaviAdatok& a) { a.j = {}; a.b.tbnyjkk = Decimal(0); },
         {{"8314[1]", "31000"}, {"26147[1]", "8000"}, {"8961[1]", "20000"}}},
        {"a base of 0", [](HaviAdatok& a) { a.b.anyugjar3 = Decimal(0); },
         {{"26146[1]", ""}, {"26148[1]", std::nullopt}, {"26150[1]", std::nullopt}}},
        {"no family allowance", [](HaviAdatok& a) { a.b.mnyugjar3 = a.b.mnyugjar = Decimal(0); },
         {{"26279[1]", "N"}, {"26144[1]", std::nullopt}, {"26345[1]", std::nullopt}, {"8962[1]", std::nullopt}}},
        {"a month without the relief flag", [](HaviAdatok& a) { a.b.adojov = false; },
         {{"26375", std::nullopt}, {"26373[1]", std::nullopt}, {"26374[1]", std::nullopt}}},
        {"two-word birth name", [](HaviAdatok& a) { a.d.lanynev = "Kovács Anna"; }, {{"24027", "Anna "}}},
        {"liable to the training contribution, another company's minimum",
         [](HaviAdatok& a) { a.u.szakkalany = true; a.d.masikvasz = "11111111-2-42"; },
         {{"26344", std::nullopt}, {"23708", "X"}, {"23711", "11111111242"}}},
        {"allowance type 22", [](HaviAdatok& a) { a.b.szakedvkod = "22"; a.b.armkedv = Decimal(100000); a.d.rbkedvtol = Y(2020, 3, 20); },
         {{"26047[1]", "100000"}, {"26050[1]", "20200320"}, {"26051[1]", "20200331"}, {"26055", std::nullopt}}},
        {"child-care allowance 15 January to 20 May, employed before", [](HaviAdatok& a) { a.d.belepdat = Y(2019, 1, 1); },
         {{"26309[1]", "20200301"}, {"26311[1]", "20200331"}, {"14395[1]", "20200301"}, {"14420[1]", "2"}}},
        {"no benefit period, no suspension", [](HaviAdatok& a) { a.d.gyes.be = false; },
         {{"26309[1]", std::nullopt}, {"14395[1]", std::nullopt}}},
        {"a suspension alone", [](HaviAdatok& a) { a.d.gyes.be = false; a.kiesok = {{"11", Y(2020, 3, 12), Y(2020, 3, 14)}}; },
         {{"10050[1]", "11"}, {"14395[1]", "20200310"}, {"26076[1]", "0"}}},
        {"a benefit that ended before", [](HaviAdatok& a) { a.d.gyes = {true, Y(2020, 1, 1), Y(2020, 3, 9)}; },
         {{"26309[1]", std::nullopt}, {"14395[1]", std::nullopt}}},
    };
    for (const auto& c : cases) {
        // A fresh record for each case, so that no change carries over to the next one.
        HaviAdatok a = szemely(3);
        c.valtozas(a);
        const auto f = havibev(k2058_ev, a);
        // Comparing optionals covers both outcomes in one check. The two-word birth name expects
        // "Anna " with its blank, as the separator stays even when no third word follows. The
        // benefit that ended on 9 March gives no line because the employment begins on the 10th.
        for (const auto& [kod, v] : c.vart) EXPECT_EQ(ertek(f, kod), v) << c.mi << " " << kod;
    }
}

TEST(Havi1858, TheOlderFormsDifferences) {
    // The same July record as for the newer form, so differences come from the form and not from
    // the data. The year in the record stays 2020, which is why the dates below are of 2020
    // although the form is 1858.
    HaviAdatok a = szemely(7);
    a.b.szakedvkod = "04";
    a.b.rmkedv = Decimal(25000);
    a.b.armkedv = Decimal(100000);
    a.u.evas = true;
    a.d.alkmin = "26";
    const auto f = havibev(k1858_ev, a);
    golden(f, "1858_04.imp");
    const std::string t = f.szovegkent();
    EXPECT_NE(t.find("$ny_azon=1858\r\n"), std::string::npos);
    EXPECT_NE(t.find("$info=Kiss és Társa Kft. - 1858 - július\r\n"), std::string::npos);
    // evas decides between two marks: set, it gives 12673 and no 14417; cleared further down,
    // 14417 gets the X.
    EXPECT_EQ(ertek(f, "12673"), "X");
    EXPECT_FALSE(van(f, "14417"));
    EXPECT_EQ(ertek(f, "26098[1]"), "20200701") << "July on sheet 01";
    EXPECT_FALSE(van(f, "26384[1]"));
    EXPECT_EQ(ertek(f, "8314[1]"), "31000") << "no relief parts";
    EXPECT_EQ(ertek(f, "26147[1]"), "8000");
    for (const char* k : {"26375", "26344", "26360[1]", "26373[1]", "26374[1]"}) EXPECT_FALSE(van(f, k)) << k;
    // The allowance of type 04 with its two lines without a page index.
    std::vector<std::string> s = sorok(f);
    auto i = std::find(s.begin(), s.end(), "26047[1]=100000");
    // Has to stop the test when the line is missing, since the range built next starts at i.
    ASSERT_NE(i, s.end());
    // Comparing six neighbouring lines proves their order and that nothing stands between them. It
    // also shows the last two codes without "[1]".
    EXPECT_EQ(std::vector<std::string>(i, i + 6),
              (std::vector<std::string>{"26047[1]=100000", "26048[1]=25000", "26050[1]=20200701", "26051[1]=20200731",
                                        "26055=X", "26056=25000"}));
    EXPECT_EQ(ertek(f, "26341[1]"), "") << "nyj25 of 0 is empty";

    // Type 22 makes the whole block of six lines vanish on this form, while the 2058 form writes
    // 26047 for the same type.
    a.b.szakedvkod = "22";
    a.u.evas = false;
    const auto g = havibev(k1858_ev, a);
    golden(g, "1858_22.imp");
    for (const char* k : {"26047[1]", "26048[1]", "26050[1]", "26051[1]", "26055", "26056"}) EXPECT_FALSE(van(g, k)) << k;
    EXPECT_EQ(ertek(g, "14417"), "X");
    a.d.ofdij = {true, Date(), Date()};
    EXPECT_FALSE(van(havibev(k1858_ev, a), "26362[1]")) << "no third benefit period";
    // The same zero that is an empty value on the 1858 form is written as "0" on the 2058 form.
    EXPECT_EQ(ertek(havibev(k2058_ev, szemely(3)), "26341[1]"), "0");
}

// The second identifier has to be the beginning of the first once outer blanks are removed, so
// "84123" agrees with "8412345678" and an empty second one agrees too. The relation is not
// symmetric: an empty first identifier does not agree with a full second one.
TEST(Havi, TaxIdentifiersAgreeByPrefix) {
    EXPECT_TRUE(adoazon_egyezik("8412345678", ""));
    EXPECT_TRUE(adoazon_egyezik(" 8412345678", "8412345678 "));
    EXPECT_TRUE(adoazon_egyezik("8412345678", "84123"));
    EXPECT_FALSE(adoazon_egyezik("8412345678", "8412345679"));
    EXPECT_FALSE(adoazon_egyezik("", "8412345678"));
}

// ---- 20T1011 ----------------------------------------------------------------------------------------

T1011Adatok szabadsagos(bool kezdet, std::vector<KiesoIdoszak> p) {
    T1011Adatok a;
    a.d = anna();
    a.d.telefon = "+36 30 123 4567";
    a.ceg_nev = "Kiss & Társa Kft.";
    a.ceg_adoszam = "12345678-2-42";
    // The splitter recognises a street type only from this list, here extended by "körút". Without
    // a known type the street name and type cannot be separated.
    const std::string lista = shell::CimBontasInit(kT1011Jellegek, std::optional<std::vector<std::string>>({"körút"}));
    a.cim = shell::CimBontas(a.d.irszam, a.d.varos, a.d.cim, lista).reszek;
    // Reduces the periods to the one that supplies the report's dates; kezdet then decides whether
    // it is written as a start or as an end.
    a.szabadsag = utolso_szabadsag(p);
    a.kezdet = kezdet;
    return a;
}

TEST(T1011, GoldenFileOfAStartReport) {
    const auto f = t1011(szabadsagos(true, {{"71", Y(2020, 6, 1), Y(2020, 6, 30)}}), Y(2020, 5, 28));
    golden(f, "t1011_kezdet.imp");
    EXPECT_NE(f.szovegkent().find("$info=Kovács & Kiss Anna - 20T1011\r\n"), std::string::npos);
    // "Tisza Lajos körút 5. 3. em. 12." comes apart into name, type and numbers; the floor loses
    // its dot and "em.", leaving 3.
    EXPECT_EQ(ertek(f, "46"), "Tisza Lajos");
    EXPECT_EQ(ertek(f, "47"), "körút");
    EXPECT_EQ(ertek(f, "52"), "3");
}

// Only the last period in record order counts. If it is sick leave (12), the date lines are
// missing altogether; the June leave before it is not used instead. A start report writes 666 and
// 23539, an end report writes 670 with the last day, and 533 tells the two kinds apart as 1 and 2.
TEST(T1011, TheLastRecordedPeriodGivesTheDates) {
    using P = KiesoIdoszak;
    const P junius{"71", Y(2020, 6, 1), Y(2020, 6, 30)};
    struct Case {
        const char* mi;
        bool kezdet;
        std::vector<P> idoszakok;
        std::map<std::string, std::optional<std::string>> vart;
    } cases[] = {
        {"start", true, {junius},
         {{"533", "1"}, {"666", "20200601"}, {"667", "20200601"}, {"23539", "20200630"}, {"686", "X"}, {"562", "12345678242"}}},
        {"end", false, {junius}, {{"533", "2"}, {"670", "20200630"}, {"586", "1"}, {"686", std::nullopt}, {"561", std::nullopt}}},
        {"sick leave recorded after", true, {junius, {"12", Y(2020, 7, 1), Y(2020, 7, 3)}},
         {{"533", "1"}, {"666", std::nullopt}, {"23539", std::nullopt}, {"686", "X"}}},
        {"sick leave after, end", false, {junius, {"12", Y(2020, 7, 1), Y(2020, 7, 3)}},
         {{"670", std::nullopt}, {"586", std::nullopt}}},
        {"two leaves: the second", true, {junius, {"71", Y(2020, 9, 1), Y(2020, 9, 15)}},
         {{"666", "20200901"}, {"23539", "20200915"}}},
        {"no periods", true, {}, {{"666", std::nullopt}, {"533", "1"}}},
    };
    for (const auto& c : cases) {
        const auto f = t1011(szabadsagos(c.kezdet, c.idoszakok), Y(2020, 5, 28));
        for (const auto& [kod, v] : c.vart) EXPECT_EQ(ertek(f, kod), v) << c.mi << " " << kod;
    }
    // The title takes the last two digits of the year in front of the form's name.
    EXPECT_EQ(t1011_cim("2021"), "21T1011");
    EXPECT_EQ(t1011_cim("2014"), "14T1011");
}

TEST(T1011, AnAddressTheSplitterCannotSplitStillGivesItsSevenLines) {
    T1011Adatok a = szabadsagos(true, {});
    a.d.cim = "Tanya 12";  // no street type of the list
    // The split has to be repeated, because szabadsagos() already split the employee's former
    // address and changing d.cim does not update a.cim.
    a.cim = shell::CimBontas(a.d.irszam, a.d.varos, a.d.cim, shell::CimBontasInit(kT1011Jellegek, std::nullopt)).reszek;
    const auto f = t1011(a, Y(2020, 5, 28));
    EXPECT_EQ(ertek(f, "46"), "Tanya 12");
    // The whole address stands in 46, and the other six lines must exist with empty values; a
    // missing line would give nullopt and fail.
    for (const char* k : {"47", "48", "49", "50", "52", "51"}) EXPECT_EQ(ertek(f, k), "") << k;
}

}  // namespace
