// The income certificate's import files: the tax return "2153" against golden files (a fixed
// signing date), its address, account and sheet lines, and the two buttons on the form: no
// identifiers no file, a file that cannot be written named and never followed by the question.
#include <gtest/gtest.h>

#include "cashbook/tests/gyerek.h"
#include "m30_fixture.h"
#include "shell/cimbontas.h"
#include "shell/filedialog.h"
#include "shell/helpers.h"
#include "taxforms/export.h"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <fstream>

using namespace vexo;
using namespace vexo::taxforms;
using namespace vexo::taxforms::test;

namespace {

// The extras of the forms and two names of the street-type table.
std::string utcak() {
    // Every szja2153 call in these tests gets this same value as its last argument, so the
    // return's address lines depend on one fixed list of street types.
    return shell::CimBontasInit(shell::sCimBontasExtraJellegek, std::vector<std::string>{"utca", "tér"});
}

M30Ceg ceg() { return {"Teszt & Társa Kft.", "8123456789"}; }

// A complete baseline person, returned by value, so a test can change its own copy freely. The
// entry date and the first-married fields stay unset; a test that needs them fills them in.
M30Szemely szemely() {
    M30Szemely a;
    a.nev = "Kovács Mária";
    a.nev_t = "dr.";
    a.nev_v = "Kovács";
    a.nev_k = "Mária";
    a.lanynev = "Szabó Mária";
    a.anyjaneve = "Tóth Ilona";
    a.adoazon = "8111-111111";
    a.szulhely = "Szeged";
    a.szulido = Y(1985, 4, 12);
    a.neme = "2";
    a.telefon = "+36 (30) 123-4567";
    a.irszam = "6720";
    a.varos = "Szeged";
    a.cim = "Petőfi Sándor utca 5. 2. em. 3.";
    a.bszlasz = "11111111-22222222";
    a.cskadoazon = "8222222222";
    a.csknev = "Kovács Péter";
    return a;
}

// The sheet takes its address from the person at the moment of the call, so a test that changes
// `irszam`, `varos` or `cim` has to do it before calling lap().
M30Lap lap(const M30Szemely& a) {
    M30Lap l;
    l.fdirsz = a.irszam;
    l.fdvaros = a.varos;
    l.fdcim = a.cim;
    return l;
}

// The data lines of a file, without the header.
std::vector<std::string> sorok(const shell::ImpFajl& f) {
    // Lines are cut at CRLF, and `at` then steps over the two characters. Nothing is trimmed, so a
    // blank at the end of a value survives and can be checked. Lines starting with '$' are the
    // header and are dropped.
    std::vector<std::string> v;
    std::string t = f.szovegkent();
    size_t at = 0;
    while (at < t.size()) {
        size_t e = t.find("\r\n", at);
        std::string s = t.substr(at, e - at);
        if (!s.empty() && s[0] != '$') v.push_back(s);
        at = e + 2;
    }
    return v;
}

// Compares the whole line, so "52339=" matches only when the value is empty, and a trailing blank
// counts.
bool van(const std::vector<std::string>& v, const std::string& sor) { return std::find(v.begin(), v.end(), sor) != v.end(); }
// Looks for the code with any value. The "=" is part of the prefix, so a shorter code cannot match
// a longer one that starts with the same digits.
bool kod(const std::vector<std::string>& v, const std::string& k) {
    return std::any_of(v.begin(), v.end(), [&](const std::string& s) { return s.rfind(k + "=", 0) == 0; });
}

}  // namespace

TEST(M30Export, TheTaxReturnOfAYearWithDependantsAndTheFirstMarried) {
    M30Szemely a = szemely();
    // The entry month counts in full: March to December give ten months, checked below at the
    // first and last of the codes 49640 to 49649.
    a.belepdat = Y(2020, 3, 15);  // joined on 15 March, still employed
    // Only the part of the period inside 2020 counts. November 2019 to October 2020 leaves January
    // to October, so the ten codes 52907 to 52916 carry 1 and the last two, 52917 and 52918, carry
    // 0.
    a.ehkedvtol = Y(2019, 11, 1);
    a.ehkedvig = Y(2020, 10, 31);
    a.ehkedvkod = 1;
    a.ehadoazon = "8333333333";
    a.ehnev = "Kovács János";
    M30Lap l = lap(a);
    l.m["f001d"] = Decimal(3600000);
    l.m["f001e"] = Decimal(1200000);
    l.m["f011bi"] = Decimal(50000);
    l.m["f413b"] = Decimal(648000);
    l.m["f55d"] = Decimal(540000);
    l.m["f153c"] = Decimal(-15);
    l.f163 = "Kamat";
    // One more dependant than the return takes, which brings the kSzjaNegynelTobb message. The
    // first has a birth date and place in place of the two codes the others carry, and the third
    // has a legal title code that does not exist.
    std::vector<M30Eltartott> e = {
        {"8444444444", "Kovács Anna", "2", "", "", "Szeged", Y(2021, 1, 2)},  // given by birth: no months
        {"8555555555", "Kovács Béla", "1", "1", "5", "", Date()},
        {"8666666666", "Kovács Csaba", "1", "2", "9", "", Date()},           // no such legal title
        {"8777777777", "Kovács Dóra", "1", "3", "4", "", Date()},
        {"8888888888", "Kovács Elek", "1", "1", "7", "", Date()},            // the fifth stays out
    };
    M30Osszegek o;
    // A negative amount: the file must hold it as 27330=3000.
    o.ovoe = Decimal(-3000);
    o.oehoa = Decimal(20000);
    o.oeho = Decimal(3100);
    // The signing date is an argument and not today's date, so the golden file compares equal on
    // whatever day the test runs.
    const Szja2153 s = szja2153(l, a, ceg(), e, o, "2020", Y(2021, 2, 15), utcak());
    golden(s.f, "m30_2153_teljes.imp");
    // ASSERT and not EXPECT, because the next lines index the list. The order is part of the
    // check: the dependants' notice, the one for too many of them, then the first-married one.
    ASSERT_EQ(s.uzenetek.size(), 3u);
    EXPECT_EQ(s.uzenetek[0].szoveg, kSzjaEltartottak);
    EXPECT_EQ(s.uzenetek[1].szoveg, kSzjaNegynelTobb);
    EXPECT_EQ(s.uzenetek[2].cim, "Első házasok kedvezménye");
    const auto v = sorok(s.f);
    EXPECT_FALSE(kod(v, "49469")) << "February is before the entry month";
    EXPECT_TRUE(van(v, "49640=1") && van(v, "49649=1")) << "March to December";
    EXPECT_TRUE(kod(v, "52976[1]") && !kod(v, "49481")) << "a dependant given by birth has no months or title";
    EXPECT_TRUE(van(v, "52907=1") && van(v, "52916=1") && van(v, "52917=0") && van(v, "52918=0"));
    // The expected value ends in a blank. It can be seen here because sorok() keeps line ends as
    // they are and van() compares exactly.
    EXPECT_TRUE(van(v, "23606=Mária ")) << "a two-word birth name keeps its blank";
    EXPECT_TRUE(van(v, "27330=3000")) << "without its sign";
}

TEST(M30Export, ATaxReturnOfZeroAmountsWithThePostalAddress) {
    M30Szemely a = szemely();
    a.bszlasz = "";
    a.lanynev = "Nagy Kiss Mária";
    // An address with no house number. It is set before lap(a) runs in the call below, so the
    // sheet and the person agree on it.
    a.cim = "Kossuth tér";
    const Szja2153 s = szja2153(lap(a), a, ceg(), {}, {}, "2020", Y(2021, 2, 15), utcak());
    golden(s.f, "m30_2153_ures.imp");
    EXPECT_TRUE(s.uzenetek.empty());
    const auto v = sorok(s.f);
    // Codes without a value are still written, with nothing after the "=", and are not left out of
    // the file. The dependants' and first-married codes below, in contrast, must be missing
    // altogether.
    EXPECT_TRUE(van(v, "280=") && van(v, "52339=") && van(v, "21671="));
    EXPECT_FALSE(kod(v, "52828")) << "no dependants, no sharing person";
    EXPECT_FALSE(kod(v, "52907"));
}

TEST(M30Export, TheBankAccountOrThePostalAddress) {
    // `van` lists whole lines that must be there; `nincs` lists bare codes, because those must be
    // missing whatever their value would be.
    struct Case {
        const char* szamla;
        std::vector<std::string> van, nincs;
    };
    // The part before the first hyphen goes to 26802 and the rest, joined without hyphens, to
    // 26803: three groups give 11111111 and 2222222233333333. An empty account, or text with a
    // hyphen but no digits such as "nincs -", counts as no account, and the postal address is
    // written in its place.
    const Case cases[] = {
        {"11111111-22222222", {"26802=11111111", "26803=22222222"}, {"26805", "26806", "26807"}},
        {"11111111-22222222-33333333", {"26802=11111111", "26803=2222222233333333"}, {"26805"}},
        {"", {"26805=6720", "26806=Szeged", "26807=Petőfi Sándor utca 5. 2. em. 3."}, {"26802", "26803"}},
        {"nincs -", {"26805=6720"}, {"26802", "26803"}},
    };
    for (const Case& c : cases) {
        M30Szemely a = szemely();
        a.bszlasz = c.szamla;
        const auto v = sorok(szja2153(lap(a), a, ceg(), {}, {}, "2020", Y(2021, 2, 15), utcak()).f);
        for (const auto& s : c.van) EXPECT_TRUE(van(v, s)) << c.szamla << ": " << s;
        for (const auto& k : c.nincs) EXPECT_FALSE(kod(v, k)) << c.szamla << ": " << k;
    }
}

TEST(M30Export, MonthsOfTheYearInsideAPeriod) {
    // Draws the twelve flags as a string, January first, with 'x' for a month inside the period.
    // An empty Date() leaves that end of the period open.
    auto honapok = [](Date tol, Date ig) {
        std::string s;
        for (bool b : m30_honapok("2020", tol, ig)) s += b ? 'x' : '.';
        return s;
    };
    EXPECT_EQ(honapok(Date(), Date()), "xxxxxxxxxxxx");
    EXPECT_EQ(honapok(Y(2020, 3, 15), Date()), "..xxxxxxxxxx");
    // A single day is enough for a month to count: a period ending on 1 June still includes June,
    // giving six months.
    EXPECT_EQ(honapok(Y(2015, 1, 1), Y(2020, 6, 1)), "xxxxxx......");
    EXPECT_EQ(honapok(Y(2019, 11, 1), Y(2020, 10, 31)), "xxxxxxxxxx..");
    // The period ends on the day before the year begins, so no month is marked.
    EXPECT_EQ(honapok(Y(2018, 1, 1), Y(2019, 12, 31)), "............");
}

namespace {

// A dictionary of the certificate with a few identifiers, for the 21M30 file.
void kodos(M30Konyv& k) {
    // The number near the end of a row is the field's identifier. `fdvaros`, `fdcim` and `f004d`
    // have none, so the certificate's file is tested on a mix of fields with and without one. Only
    // export_m30 needs these rows: tests of export_szja also succeed without calling kodos().
    k.m.bevstr(
        "M30/2004 | fmnev | C | 60 | 0 | 1 |  |  |  |  | vallalk.nev | 10001 |\n"
        "M30/2004 | fdszulido | D | 8 | 0 | 1 |  |  |  |  | alkalm.szulido | 10002 |\n"
        "M30/2004 | fdvaros | C | 30 | 0 | 1 |  |  |  |  | alkalm.varos |  |\n"
        "M30/2004 | fdcim | C | 60 | 0 | 1 |  |  |  |  | alkalm.cim |  |\n"
        "M30/2004 | fkmszj | C | 1 | 0 | 1 |  |  |  |  |  | 10003 |\n"
        "M30/2004 | f001d | N | 12 | 0 | 1 |  |  |  |  |  | 10004 |\n"
        "M30/2004 | f004d | N | 12 | 0 | 1 |  |  |  |  |  |  |\n"
        "M30/2004 | f005d | N | 12 | 0 | 1 |  |  |  |  |  | 10005 |\n");
}

}  // namespace

TEST(M30Export, TheCertificateFileOfADictionaryWithIdentifiers) {
    M30Konyv k;
    kodos(k);
    k.dolgozo(1, "Kovács Mária", {{"csaljkedv", Value(true)}, {"nev_t", Value("dr.")}, {"nev_v", Value("Kovács")},
                                  {"nev_k", Value("Mária")}, {"lanynev", Value("Szabó Mária Anna")},
                                  {"varos", Value("Szeged")}, {"cim", Value("Fő utca 1.")}, {"szulido", Value(Y(1985, 4, 12))}});
    k.honap(1, 1, {});
    k.jov(1, 1, {{"jc01", Value("A1")}, {"jov01", N(250000)}, {"jc02", Value("B1")}, {"jov02", N(7)}});
    auto f = k.nyit(1);
    ASSERT_TRUE(f);
    shell::ScriptedFileDialog d;
    const std::string path = (k.m.dir / "ki.imp").string();
    d.answers = {path};
    // Answers No to the hand-over question. The export still succeeds, since the file is already
    // written by then.
    k.p.answers = {false};
    auto st = f->export_m30(d, {});
    ASSERT_TRUE(st.ok()) << st.error().message;
    ASSERT_EQ(d.asked.size(), 1u);
    EXPECT_EQ(d.asked[0].prompt, "File neve:");
    EXPECT_EQ(d.asked[0].default_name, "TESZ_21M30_Kovács Mária");
    EXPECT_EQ(d.asked[0].extension, "imp");
    EXPECT_EQ(k.p.shown.back().title, "Importálás az ÁNYK-ba");
    EXPECT_EQ(k.p.shown.back().text, kM30Betoltes);
    // The raw bytes are compared, without conversion to UTF-8, so the golden file also fixes the
    // encoding of the accented letters.
    const std::string bytes = read_file(path);
    golden_bytes(bytes, "m30_21m30.imp");
}

// The client deleted by another user while the certificate stands open: neither file goes out
// with the employer's name and tax identifier empty; the client is named and nothing is asked.
TEST(M30Export, AClientTheTableLacksIsNamedAndNoFileIsWritten) {
    M30Konyv k;
    kodos(k);
    k.dolgozo(1, "Kovács Mária", {{"csaljkedv", Value(true)}, {"adoazon", Value("8111111111")}});
    auto f = k.nyit(1);
    ASSERT_TRUE(f);
    {
        // The record is deleted through a second cursor, after the form was opened, so the buttons
        // have to notice the loss at export time. The cursor goes out of scope before either
        // button is pressed.
        auto v = table::Cursor::open(k.m.path("vallalk.dbf"));
        ASSERT_TRUE(v.ok());
        ASSERT_TRUE(v->go_top().ok());
        ASSERT_TRUE(v->delete_record().ok());
    }
    for (bool szja : {false, true}) {
        shell::ScriptedFileDialog d;
        const std::string path = (k.m.dir / (szja ? "szja.imp" : "m30.imp")).string();
        d.answers = {path};
        k.p.shown.clear();
        // Yes is ready for any question, so the failure cannot come from a refusal; the NotFound
        // kind below confirms it.
        k.p.answers = {true, true};
        const Status st = szja ? f->export_szja(d, {}) : f->export_m30(d, {});
        ASSERT_FALSE(st.ok()) << szja;
        EXPECT_EQ(st.error().kind, ErrorKind::NotFound) << szja;
        EXPECT_TRUE(d.asked.empty()) << szja;
        ASSERT_FALSE(k.p.shown.empty()) << szja;
        EXPECT_EQ(k.p.shown.back().text, "Az ügyfél (TESZ) nem található az ügyfelek között.") << szja;
        EXPECT_FALSE(std::filesystem::exists(path)) << szja;
    }
}

TEST(M30Export, WithoutIdentifiersNoCertificateFile) {
    // kodos() is left out here, so no field has an identifier.
    M30Konyv k;
    k.dolgozo(1, "Kovács Mária", {{"csaljkedv", Value(true)}});
    auto f = k.nyit(1);
    ASSERT_TRUE(f);
    shell::ScriptedFileDialog d;
    // A usable path is ready, so the empty `asked` list shows that the export stopped before it
    // reached the file dialog.
    d.answers = {(k.m.dir / "ki.imp").string()};
    EXPECT_FALSE(f->export_m30(d, {}).ok());
    EXPECT_TRUE(d.asked.empty()) << "no file is asked for";
    EXPECT_EQ(k.p.shown.back().text, kNincsAbev);
    EXPECT_FALSE(std::filesystem::exists(k.m.dir / "ki.imp"));
}

TEST(M30Export, AFileThatCannotBeWrittenIsNamedAndNotOffered) {
    M30Konyv k;
    kodos(k);
    k.dolgozo(1, "Kovács Mária", {{"csaljkedv", Value(true)}});
    auto f = k.nyit(1);
    ASSERT_TRUE(f);
    for (bool szja : {false, true}) {
        shell::ScriptedFileDialog d;
        // The folder does not exist, so the path can be chosen in the dialog but the file cannot
        // be created.
        const std::string path = (k.m.dir / "nincs_ilyen_mappa" / "ki.imp").string();
        d.answers = {path};
        k.p.shown.clear();
        const Status st = szja ? f->export_szja(d, {}) : f->export_m30(d, {});
        EXPECT_FALSE(st.ok()) << szja;
        ASSERT_FALSE(k.p.shown.empty());
        // The last message is checked and not the first, since the tax return button can show a
        // notice before it writes.
        EXPECT_EQ(k.p.shown.back().title, shell::kCimHiba) << szja;
        EXPECT_NE(k.p.shown.back().text.find("nincs_ilyen_mappa"), std::string::npos) << k.p.shown.back().text;
        for (const auto& s : k.p.shown) EXPECT_NE(s.title, "Importálás az ÁNYK-ba") << szja;
    }
}

TEST(M30Export, TheTaxReturnButtonAsksFirstForSoleTraders) {
    M30Konyv k;
    // The "21" in `alkmin` is what brings up the sole trader question; employees in the other
    // tests lack it and are not asked.
    k.dolgozo(1, "Kovács Mária", {{"csaljkedv", Value(true)}, {"alkmin", Value("21")}, {"adoazon", Value("8111111111")}});
    // A dependant belongs to the employee whose `adoazon` equals the row's `szadoazon`. This row
    // matches 8111111111; the next one carries another identifier and must stay out of the file.
    k.eltartott({{"szadoazon", Value("8111111111")}, {"eadoazon", Value("8444444444")}, {"nev", Value("Kovács Anna")},
                 {"kedvtip", Value("1")}, {"eltmin", Value("1")}, {"jogjc", Value("4")}});
    k.eltartott({{"szadoazon", Value("8999999999")}, {"nev", Value("Más gyereke")}});
    auto f = k.nyit(1);
    ASSERT_TRUE(f);
    shell::ScriptedFileDialog d;
    d.answers = {(k.m.dir / "szja.imp").string()};
    // No: nothing asked, nothing written.
    k.p.shown.clear();
    // A No ends the export as Cancelled, with that one question shown and the file dialog never
    // opened.
    k.p.answers = {false};
    EXPECT_EQ(f->export_szja(d, {}).error().kind, ErrorKind::Cancelled);
    EXPECT_TRUE(d.asked.empty());
    ASSERT_EQ(k.p.shown.size(), 1u);
    EXPECT_EQ(k.p.shown[0].text, kSzjaVallalkozo);
    // Yes: the notice, the file, the dependants' notice, the hand-over question.
    k.p.shown.clear();
    // Yes to the sole trader question, No to the hand-over at the end; the two notices between
    // them take no answer from the list.
    k.p.answers = {true, false};
    ASSERT_TRUE(f->export_szja(d, {}).ok());
    ASSERT_EQ(d.asked.size(), 1u);
    EXPECT_EQ(d.asked[0].default_name, "TESZ_21SZJA_Kovács Mária");
    std::vector<std::string> cimek;
    for (const auto& s : k.p.shown) cimek.push_back(s.title);
    EXPECT_EQ(cimek, std::vector<std::string>({"FIGYELEM!", "FIGYELEM!", "Eltartottak", "Importálás az ÁNYK-ba"}));
    // The file is in the ANSI code page, while the literals here are UTF-8, so it is converted
    // before accented names are searched for.
    const std::string t = shell::AnsiToUtf8(read_file(k.m.dir / "szja.imp"));
    EXPECT_NE(t.find("49460=8444444444\r\n"), std::string::npos);
    EXPECT_NE(t.find("49481=X\r\n"), std::string::npos);
    EXPECT_EQ(t.find("Más gyereke"), std::string::npos) << "another claimant's dependant";
    EXPECT_NE(t.find("$info=Teszt & Társa Kft. 8123456789 - 21SZJA - Kovács Mária\r\n"), std::string::npos)
        << "the client's name as stored";
}

TEST(M30Export, AnEmployeeWithoutTaxIdentifierClaimsNoDependant) {
    M30Konyv k;
    k.dolgozo(1, "Kovács Mária", {{"csaljkedv", Value(true)}});
    // Neither the employee nor this row has a tax identifier. Two empty identifiers must not count
    // as a match, or the employee would claim every dependant without a claimant.
    k.eltartott({{"nev", Value("Gazdátlan")}, {"kedvtip", Value("1")}});
    auto f = k.nyit(1);
    ASSERT_TRUE(f);
    shell::ScriptedFileDialog d;
    d.answers = {(k.m.dir / "szja.imp").string()};
    k.p.answers = {false};
    ASSERT_TRUE(f->export_szja(d, {}).ok());
    EXPECT_EQ(shell::AnsiToUtf8(read_file(k.m.dir / "szja.imp")).find("Gazdátlan"), std::string::npos);
}

TEST(M30Export, HostileNamesStayInTheirFolderAndOnTheirLine) {
    // Each character not allowed in a file name becomes one underscore, while dots stay: without a
    // slash, ".." no longer leads to another folder. The next case shows blanks trimmed from the
    // client's code, and ":*?" turned into three underscores.
    EXPECT_EQ(m30_fajlnev("TESZ", "21M30", "../../etc/Kiss Anna"), "TESZ_21M30_.._.._etc_Kiss Anna");
    EXPECT_EQ(m30_fajlnev(" TESZ ", "21SZJA", "Kiss\\Anna:*?"), "TESZ_21SZJA_Kiss_Anna___");
    M30Szemely a = szemely();
    // The CRLF is removed and nothing is put in its place, so the text after it runs on within the
    // 23602 line. The count of 1 below is the return's own 23599 line.
    a.nev_v = "Kovács\r\n23599=0000000000";
    const auto v = sorok(szja2153(lap(a), a, ceg(), {}, {}, "2020", Y(2021, 2, 15), utcak()).f);
    EXPECT_TRUE(van(v, "23602=Kovács23599=0000000000")) << "a line break in a name adds no line";
    EXPECT_EQ(std::count_if(v.begin(), v.end(), [](const std::string& s) { return s.rfind("23599=", 0) == 0; }), 1);
}

TEST(M30Export, ADamagedTableOfTheBooksIsNamed) {
    for (const char* fajl : {"eltartott.dbf", "adatlap.dbf"}) {
        // New books for each round, so that only one table is damaged at a time.
        M30Konyv k;
        k.dolgozo(1, "Kiss Anna", {{"csaljkedv", Value(true)}});
        std::ofstream(k.m.dir / k.g.ktar / fajl, std::ios::binary) << "nem tábla";
        k.allj(1);
        // The form is opened directly here, since the test needs the error itself. The message
        // must contain the damaged table's file name.
        auto f = M30::nyit(*k.ws, k.env());
        ASSERT_FALSE(f.ok()) << fajl;
        EXPECT_NE(f.error().message.find(fajl), std::string::npos) << f.error().message;
    }
}

TEST(M30Export, WithoutTheDependantsTableNoSheetAndNoNotice) {
    // No k.eltartott() call, so the books have no dependants to read. The export must still
    // succeed, and the "Eltartottak" notice seen in the sole trader test must be absent.
    M30Konyv k;
    k.dolgozo(1, "Kovács Mária", {{"csaljkedv", Value(true)}, {"adoazon", Value("8111111111")}});
    auto f = k.nyit(1);
    ASSERT_TRUE(f);
    shell::ScriptedFileDialog d;
    d.answers = {(k.m.dir / "szja.imp").string()};
    k.p.shown.clear();
    k.p.answers = {false};
    ASSERT_TRUE(f->export_szja(d, {}).ok());
    std::vector<std::string> cimek;
    for (const auto& s : k.p.shown) cimek.push_back(s.title);
    EXPECT_EQ(cimek, std::vector<std::string>({"FIGYELEM!", "Importálás az ÁNYK-ba"}));
    EXPECT_EQ(read_file(k.m.dir / "szja.imp").find("52828="), std::string::npos);
}

// A disk that fills while a file is written: both buttons name the file, ask nothing after it,
// and an earlier file of that name stays whole.
TEST(M30Export, AFullDiskLeavesTheEarlierFileWhole) {
    M30Konyv k;
    kodos(k);
    k.dolgozo(1, "Kovács Mária", {{"csaljkedv", Value(true)}, {"adoazon", Value("8111111111")}});
    auto f = k.nyit(1);
    ASSERT_TRUE(f);
    const std::filesystem::path path = k.m.dir / "ki.imp";
    {
        // Written before the size limit is set. Its four bytes are what must still be there after
        // both failed exports.
        std::ofstream o(path, std::ios::binary);
        o << "regi";
    }
    // The limit is set in a child process because it holds for the whole process and would break
    // later tests. The child reports through its return value, as a failed EXPECT there would not
    // reach the parent's results.
    const pid_t kid = cashbook::testing::gyerek([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // No file can grow past 16 bytes. With SIGXFSZ ignored, a write beyond that fails with an
        // error the export can report; otherwise the signal would end the child.
        rlimit r{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &r);
        for (bool szja : {false, true}) {
            shell::ScriptedFileDialog d;
            d.answers = {path.string()};
            k.p.shown.clear();
            // A Yes is ready, yet the error must remain the last message shown, which proves that
            // no hand-over question followed it.
            k.p.answers = {true};
            const Status st = szja ? f->export_szja(d, {}) : f->export_m30(d, {});
            if (st.ok() || k.p.shown.empty()) return false;
            const auto& utolso = k.p.shown.back();
            if (utolso.title != shell::kCimHiba || utolso.text.find("ki.imp") == std::string::npos) return false;
        }
        return true;
    });
    EXPECT_EQ(cashbook::testing::var(kid), 0);
    // Read after the child has ended, so both buttons have already tried to replace the file.
    EXPECT_EQ(read_file(path), "regi");
}
