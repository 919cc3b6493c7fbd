/*
 * Runs the two exports from start to finish over a temporary data folder, with the dialogs
 * scripted. The `Export` fixture holds the tables, the answers and the records of what was asked;
 * a test sets options, rows, `valasz`, `fajl.answers` and `p.answers`, calls an export with a
 * fixed date, then looks at the messages and the file. The answers must be in place before the
 * call, since the period falls back to a cancel when none is left. `Golden` adds comparisons with
 * stored files on the same fixture.
 */
#include "payroll/returns/futtat.h"

#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "payroll/returns/bevallas.h"
#include "platform/core/codepage.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"

namespace vexo::payroll::returns {
namespace {

using table::FieldValues;

// Binary mode keeps CR LF and the Windows-1250 bytes as they are on disk. A file that cannot be
// opened reads as an empty string, with no failure of its own.
std::string olvas(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void tabla(const std::filesystem::path& p, const std::vector<table::FieldDef>& mezok, const std::vector<FieldValues>& sorok) {
    ASSERT_TRUE(table::create_table(p.string(), mezok).ok());
    auto c = table::Cursor::open(p.string());
    ASSERT_TRUE(c.ok());
    for (const auto& s : sorok) ASSERT_TRUE(c->append(s).ok());
}

lists::Sor sor(const char* nev, std::initializer_list<long long> honapok) {
    lists::Sor s;
    s.megnev = nev;
    size_t i = 0;
    for (long long n : honapok) s.h[i++] = Decimal(n);
    for (const Decimal& d : s.h) s.osszeg += d;
    return s;
}

// A data folder with the client ABCD (and the EVA taxpayer EVA1), the street types and a
// `conf` whose form-program script does not exist.
class Export : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<table::FieldDef> v;
        for (const char* m : {"azonosito", "nev", "nev_t", "nev_v", "nev_k", "adoszam", "adoazon", "telefon", "kapcsolat",
                              "irsz", "varos", "cim_ktnev", "cim_ktjell", "cim_hsz", "cim_ep", "cim_lh", "cim_em",
                              "cim_ajto", "koronaktip"})
            v.push_back({m, 'C', 40});
        v.push_back({"evas", 'L', 1});
        v.push_back({"koronakti2", 'N', 2, 0});
        tabla(dir / "vallalk.dbf", v,
              {{{"azonosito", Value("ABCD")}, {"nev", Value("Kovács & Fia Kft.")}, {"adoszam", Value("12345678-2-42")},
                {"irsz", Value("1051")}, {"varos", Value("Budapest")}, {"cim_ktnev", Value("Petőfi Sándor")},
                {"cim_ktjell", Value("003")}, {"cim_hsz", Value("12/B")}, {"telefon", Value("+36 (1) 234-5678")},
                {"kapcsolat", Value("Kovács Ödön")}, {"evas", Value(false)}, {"koronakti2", Value(Decimal(0))}},
               {{"azonosito", Value("EVA1")}, {"nev", Value("Éva Bt.")}, {"evas", Value(true)}}});
        tabla(dir / "ktjelleg.dbf", {{"kod", 'C', 3}, {"ktjelleg", 'C', 20}}, {{{"kod", Value("003")}, {"ktjelleg", Value("utca")}}});
        // `abevj_kt` points into a folder that is not there, so a yes to the import question fails
        // unless a test first puts another path in.
        tabla(dir / "conf.dbf", {{"aktazon", 'C', 4}, {"abevj_kt", 'C', 128}},
              {{{"aktazon", Value("ABCD")}, {"abevj_kt", Value((dir / "nincs/abevjava_start").string())}}});
        g.aktazon = "ABCD";
        g.set_year(2020);
    }
    // The period function notes the proposal before it overwrites it, then takes the first value
    // of `valasz`; with none left it answers 0, a cancel. An empty `javaslatok` therefore proves
    // that an export stopped before asking for a period. The references and `this` tie the result
    // to the running test.
    Kornyezet kornyezet(Date ma) {
        return Kornyezet{g, dir, p, fajl,
                         [this](int& h) {
                             javaslatok.push_back(h);
                             if (!valasz.empty()) {
                                 h = valasz.front();
                                 valasz.erase(valasz.begin());
                             } else {
                                 h = 0;
                             }
                             return h;
                         },
                         ma};
    }
    // `sorok` and `opciok` are handed over by reference, so an export sees the rows `epit` puts in
    // and the test sees the options it changed. A test that expects a rebuild has to fill `utana`,
    // or the export goes on with no rows.
    Osszesito osszesito() {
        return Osszesito{sorok, opciok, [this] {
                             ++epitve;
                             sorok = utana;  // the rebuilt summary shows other rows
                             return Status();
                         }};
    }
    // The date must exist; an impossible one would dereference an empty result.
    static Date nap(int y, int m, int d) { return *Date::from_ymd(y, m, d); }

    // `tmp` has to stay above `dir`: members are initialised in the order of declaration and `dir`
    // takes its path from `tmp`. Its destructor deletes the folder, so each test starts with fresh
    // tables.
    QTemporaryDir tmp;
    std::filesystem::path dir = tmp.path().toStdString();
    shell::Globals g;
    shell::ScriptedPrompter p;
    shell::ScriptedFileDialog fajl;
    std::vector<int> javaslatok, valasz;
    std::vector<lists::Sor> sorok, utana;
    lists::Berfelli::HaviOpciok opciok;
    int epitve = 0;
};

TEST_F(Export, Kiva2020SetsTheOptionsRebuildsAndWritesTheChosenQuarter) {
    opciok = {false, true, false};  // no rounding, payable rows only, quarterly taxes merged
    sorok = {sor(kKivaKedvezmeny, {9000})};
    utana = {sor(kKivaKedvezmeny, {1000, 2000, 3000}), sor(kKivaCsokkentett, {100000})};
    valasz = {1};
    fajl.answers.push_back((dir / "ki.imp").string());
    p.answers.push_back(false);
    ASSERT_TRUE(kiva_export(osszesito(), kornyezet(nap(2020, 11, 5))).ok());

    EXPECT_TRUE(opciok.ezerre && !opciok.fizetendo && opciok.negyedeves_havi);
    EXPECT_EQ(epitve, 1);
    EXPECT_EQ(javaslatok, std::vector<int>{1});
    ASSERT_EQ(fajl.asked.size(), 1u);
    EXPECT_EQ(fajl.asked[0].prompt, "File neve:");
    EXPECT_EQ(fajl.asked[0].default_name, "ABCD_20KIVA_20201105");
    EXPECT_EQ(fajl.asked[0].extension, "imp");

    auto u = ugyfel(dir, "ABCD");
    ASSERT_TRUE(u.ok());
    EXPECT_EQ(u->ktjelleg, std::optional<std::string>("utca"));
    // The expected file is built from `utana` directly, so equal bytes show that the export used
    // the rebuilt rows, the chosen quarter and the client from the table.
    auto f = kiva({2020, 1}, *u, utana);
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(olvas(dir / "ki.imp"), *f->bajtok());
    EXPECT_NE(olvas(dir / "ki.imp").find("29720=101\r\n"), std::string::npos) << "figures of the rebuilt summary";

    ASSERT_EQ(p.shown.size(), 2u);
    EXPECT_EQ(p.shown[0].title, "FIGYELEM!");
    EXPECT_EQ(p.shown[1].title, "Importálás az ÁNYK-ba");
    EXPECT_TRUE(p.shown[1].text.starts_with("Az exportálás megtörtént!"));
}

TEST_F(Export, OptionsAlreadySetAreNotRebuilt) {
    // The three options already stand as the forms after 2019 need them. A rebuild would also
    // empty the rows, since `utana` is empty.
    opciok = {true, false, true};
    sorok = {sor(kKivaKedvezmeny, {1000})};
    valasz = {kEgeszEv};
    fajl.answers.push_back((dir / "ev.imp").string());
    p.answers.push_back(false);
    ASSERT_TRUE(kiva_export(osszesito(), kornyezet(nap(2021, 1, 20))).ok());
    EXPECT_EQ(epitve, 0);
    EXPECT_NE(to_utf8(olvas(dir / "ev.imp"), CodePage::Cp1250).value_or("").find("$info=Kovács és Fia Kft. - 20KIVA - 5. negyedév\r\n28741=12345678242\r\n"
                                         "28751=Kovács & Fia Kft.\r\n"),
              std::string::npos);
}

// For 2019 the user has to change the option: the export leaves it as it was and returns before
// the period dialog. The two messages are the notice and this request.
TEST_F(Export, Kiva2019WithPayableRowsOnlyStopsAndChangesNothing) {
    g.set_year(2019);
    opciok = {false, true, false};
    EXPECT_FALSE(kiva_export(osszesito(), kornyezet(nap(2019, 4, 2))).ok());
    EXPECT_EQ(epitve, 0);
    EXPECT_TRUE(opciok.fizetendo);
    EXPECT_TRUE(javaslatok.empty());
    ASSERT_EQ(p.shown.size(), 2u);
    EXPECT_EQ(p.shown[1].text,
              "Exportálás előtt vegye ki a pipát a 'Csak a fizetendő összesen sorok megjelenítése' opcióból!");
}

TEST_F(Export, CancelsWriteNothing) {
    struct Eset {
        const char* mi;
        std::vector<int> idoszak;
        std::optional<std::string> nev;
        // How many times the file dialog opens: not at all after a cancelled period, once when the
        // cancel or the empty name comes from that dialog itself.
        size_t kerdezve;
    };
    for (const Eset& e : {Eset{"period cancelled", {0}, std::nullopt, 0}, Eset{"file dialog cancelled", {2}, std::nullopt, 1},
                          Eset{"empty file name", {2}, std::string(), 1}}) {
        // Fresh prompters for every case, or the counts below would add up over the loop.
        fajl = {};
        p = {};
        valasz = e.idoszak;
        fajl.answers.push_back(e.nev);
        auto st = kiva_export(osszesito(), kornyezet(nap(2020, 7, 1)));
        ASSERT_FALSE(st.ok()) << e.mi;
        EXPECT_EQ(st.error().kind, ErrorKind::Cancelled) << e.mi;
        EXPECT_EQ(fajl.asked.size(), e.kerdezve) << e.mi;
        EXPECT_EQ(p.shown.size(), 1u) << e.mi << ": the notice only, no question";
    }
    for (const auto& f : std::filesystem::directory_iterator(dir))
        EXPECT_NE(f.path().extension(), ".imp") << f.path();
}

TEST_F(Export, NoKivaOutsideItsYearsAndNoClient) {
    // The date passed stays in 2020, so it is the bookkeeping year that refuses, and it does so
    // before a period is asked for.
    for (const char* kev : {"2018", "2023", "2012"}) {
        g.set_year(years::evszam(kev));
        p = {};
        EXPECT_FALSE(kiva_export(osszesito(), kornyezet(nap(2020, 7, 1))).ok()) << kev;
        EXPECT_TRUE(javaslatok.empty());
    }
    g.set_year(2020);
    g.aktazon.reset();
    // Without a client in force the one `conf` keeps is used...
    opciok = {true, false, true};
    valasz = {1};
    fajl.answers.push_back((dir / "conf.imp").string());
    p = {};
    p.answers.push_back(false);
    EXPECT_TRUE(kiva_export(osszesito(), kornyezet(nap(2020, 7, 1))).ok());
    EXPECT_EQ(fajl.asked.at(0).default_name, "ABCD_20KIVA_20200701");
    // ...and with none there either, nothing is asked.
    auto c = table::Cursor::open((dir / "conf.dbf").string());
    ASSERT_TRUE(c.ok() && c->go_top().ok() && c->replace({{"aktazon", Value("")}}).ok());
    p = {};
    fajl = {};
    EXPECT_FALSE(kiva_export(osszesito(), kornyezet(nap(2020, 7, 1))).ok());
    // The notice comes before the client is looked up, so two messages are expected.
    ASSERT_EQ(p.shown.size(), 2u);
    EXPECT_EQ(p.shown[1].text, shell::kNincsUgyfel);
    EXPECT_TRUE(fajl.asked.empty());
}

TEST_F(Export, YesWithoutTheFormProgramIsReportedAndTheFileStays) {
    opciok = {true, false, true};
    valasz = {3};
    fajl.answers.push_back((dir / "q3.imp").string());
    p.answers.push_back(true);
    // The hand-over comes after the write: its failure becomes the result, but the file is kept.
    // At least three messages stand for the notice, the question and the report of the failure.
    EXPECT_FALSE(kiva_export(osszesito(), kornyezet(nap(2020, 10, 1))).ok());
    EXPECT_TRUE(std::filesystem::exists(dir / "q3.imp"));
    EXPECT_GE(p.shown.size(), 3u);
}

TEST_F(Export, YesHandsTheFileToTheFormProgram) {
    // A stand-in start script outside the data folder that writes its arguments into hivas.txt.
    QTemporaryDir anyk;
    const std::filesystem::path script = std::filesystem::path(anyk.path().toStdString()) / "abevjava_start";
    {
        // The block closes the script before it is run, as Linux refuses to execute a file still
        // open for writing. The script writes to hivas.tmp and renames it, so the loop below
        // cannot find a half-written hivas.txt.
        std::ofstream f(script);
        f << "#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > hivas.tmp && mv hivas.tmp hivas.txt\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    std::ofstream(script.parent_path() / "abevjava.jar").close();
    auto c = table::Cursor::open((dir / "conf.dbf").string());
    ASSERT_TRUE(c.ok() && c->go_top().ok() && c->replace({{"abevj_kt", Value(script.string())}}).ok());

    g.set_year(2012);
    sorok = {sor(kSzakkepzesOsszeg, {0, 1000})};
    valasz = {2};
    const std::string ki = (dir / "feb.imp").string();
    fajl.answers.push_back(ki);
    p.answers.push_back(true);
    ASSERT_TRUE(szakkepzes_export(osszesito(), kornyezet(nap(2012, 3, 13))).ok());
    const auto hivas = script.parent_path() / "hivas.txt";
    // The script runs on its own, so its result is awaited for up to 250 times 20 ms, five
    // seconds. If it never comes, the comparison fails on an empty string.
    for (int i = 0; i < 250 && !std::filesystem::exists(hivas); ++i) QThread::msleep(20);
    EXPECT_EQ(olvas(hivas), "cmd:file.import " + ki + "\n");
    EXPECT_EQ(p.shown.size(), 1u) << "the question only";
}

TEST_F(Export, AFileThatCannotBeWrittenIsReported) {
    opciok = {true, false, true};
    valasz = {1};
    // The folder does not exist, so the failure comes at the write. The second message is the
    // error with the path in it, and no import question follows.
    fajl.answers.push_back((dir / "nincs_ilyen_mappa" / "ki.imp").string());
    auto st = kiva_export(osszesito(), kornyezet(nap(2020, 10, 1)));
    EXPECT_FALSE(st.ok());
    ASSERT_EQ(p.shown.size(), 2u);
    EXPECT_EQ(p.shown[1].title, shell::kCimHiba);
    EXPECT_NE(p.shown[1].text.find("ki.imp"), std::string::npos);
}

TEST_F(Export, SzakkepzesDecemberTellsTheSettlementBeforeTheQuestion) {
    g.set_year(2012);
    opciok = {false, true, false};
    sorok = {};
    utana = {sor(kSzakkepzesOsszeg, {1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2000})};
    valasz = {12};
    fajl.answers.push_back((dir / "dec.imp").string());
    p.answers.push_back(false);
    ASSERT_TRUE(szakkepzes_export(osszesito(), kornyezet(nap(2013, 1, 10))).ok());
    EXPECT_EQ(javaslatok, std::vector<int>{12}) << "the month of 13 days before today";
    EXPECT_FALSE(opciok.fizetendo);
    EXPECT_EQ(epitve, 1);
    EXPECT_EQ(fajl.asked[0].default_name, "ABCD_1212_20130110");
    const std::string b = olvas(dir / "dec.imp");
    EXPECT_NE(b.find("6146=20120101\r\n25225=X\r\n6147=20121231\r\n1091=2\r\n18772=3\r\n"), std::string::npos) << b;
    ASSERT_EQ(p.shown.size(), 2u);
    EXPECT_EQ(p.shown[0].ikon, shell::Ikon::Informacio);
    EXPECT_TRUE(p.shown[0].text.starts_with("FIGYELEM! A decemberi bevallás ELSZÁMOLÓ bevallás!"));
    EXPECT_TRUE(p.shown[1].text.starts_with("Az exportálás a megadott fájlba megtörtént!"));
}

TEST_F(Export, SzakkepzesOfAnotherMonthAsksOnlyTheQuestion) {
    g.set_year(2012);
    opciok = {false, false, false};
    sorok = {sor(kSzakkepzesOsszeg, {0, 1000})};
    valasz = {2};
    fajl.answers.push_back((dir / "feb.imp").string());
    p.answers.push_back(false);
    ASSERT_TRUE(szakkepzes_export(osszesito(), kornyezet(nap(2012, 3, 13))).ok());
    // Thirteen days before 13 March is 29 February, as 2012 is a leap year, so 2 is proposed.
    EXPECT_EQ(javaslatok, std::vector<int>{2});
    EXPECT_EQ(epitve, 0);
    EXPECT_NE(olvas(dir / "feb.imp").find("6146=20120201\r\n25210=X\r\n6147=20120229\r\n1091=1\r\n18772=1\r\n"),
              std::string::npos);
    ASSERT_EQ(p.shown.size(), 1u);
}

TEST_F(Export, SzakkepzesNameWithoutAnIdentifierInConf) {
    auto c = table::Cursor::open((dir / "conf.dbf").string());
    ASSERT_TRUE(c.ok() && c->go_top().ok() && c->replace({{"aktazon", Value("")}}).ok());
    g.set_year(2012);
    valasz = {5};
    // An empty answer cancels the file dialog; the offered name is recorded all the same, which is
    // what this test needs.
    fajl.answers.push_back(std::nullopt);
    EXPECT_FALSE(szakkepzes_export(osszesito(), kornyezet(nap(2012, 6, 1))).ok());
    ASSERT_EQ(fajl.asked.size(), 1u);
    EXPECT_EQ(fajl.asked[0].default_name, "ABCD_1212_20120601") << "not \"_1212_...\"";
}

TEST_F(Export, SzakkepzesOfAnEvaTaxpayerWritesNothing) {
    g.set_year(2012);
    g.aktazon = "EVA1";
    // The refusal comes before the options, the period and the file dialog, so the EVA notice is
    // the only message.
    auto st = szakkepzes_export(osszesito(), kornyezet(nap(2012, 6, 1)));
    EXPECT_FALSE(st.ok());
    EXPECT_TRUE(javaslatok.empty());
    EXPECT_TRUE(fajl.asked.empty());
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].title, "EVÁS Vállalkozás!");
}

TEST_F(Export, ClientReadWithoutTheStreetTypeTable) {
    // A missing street-type table is no failure, it only leaves `ktjelleg` without a value; an
    // unknown identifier is one.
    std::filesystem::remove(dir / "ktjelleg.dbf");
    auto u = ugyfel(dir, "ABCD");
    ASSERT_TRUE(u.ok());
    EXPECT_FALSE(u->ktjelleg.has_value());
    EXPECT_FALSE(ugyfel(dir, "NINCS").ok());
}

TEST_F(Export, ADamagedClientOrStreetTypeTableStopsTheReturn) {
    for (const char* tabla : {"ktjelleg.dbf", "vallalk.dbf"}) {
        // The good bytes are kept and put back at the end of the pass, so only one table is
        // damaged at a time. Unlike a missing street-type table, an unreadable one must stop the
        // export before the file dialog.
        const std::string ep = olvas(dir / tabla);
        {
            std::ofstream out(dir / tabla, std::ios::binary | std::ios::trunc);
            out << "nem tabla";
        }
        auto u = ugyfel(dir, "ABCD");
        ASSERT_FALSE(u.ok()) << tabla;
        opciok = {true, false, true};
        valasz = {1};
        p = {};
        fajl = {};
        fajl.answers.push_back((dir / "ki.imp").string());
        EXPECT_FALSE(kiva_export(osszesito(), kornyezet(nap(2020, 7, 1))).ok()) << tabla;
        EXPECT_TRUE(fajl.asked.empty()) << tabla;
        EXPECT_FALSE(std::filesystem::exists(dir / "ki.imp")) << tabla;
        ASSERT_EQ(p.shown.size(), 2u) << tabla;
        EXPECT_EQ(p.shown[1].title, shell::kCimHiba);
        if (std::string(tabla) == "ktjelleg.dbf") {
            EXPECT_NE(p.shown[1].text.find(tabla), std::string::npos) << p.shown[1].text;
        }
        std::ofstream(dir / tabla, std::ios::binary | std::ios::trunc) << ep;
    }
}

}  // namespace
}  // namespace vexo::payroll::returns

namespace vexo::payroll::returns {
namespace {

// Whole files as written, byte for byte in the Windows code page, against the files kept in
// tests/golden: every KIVA year by a quarter and by the year, the 1212 return of December
// and of February 2012. The client's name holds "&".
class Golden : public Export {
protected:
    static std::filesystem::path golden(const char* nev) {
        return std::filesystem::path(LEDVORA_SOURCE_DIR) / "payroll" / "returns" / "tests" / "golden" / nev;
    }
    void kedvezmeny(const char* koronaktip, int koronakti2) {
        // Only the first record is changed, which is ABCD because SetUp appends it first.
        auto c = table::Cursor::open((dir / "vallalk.dbf").string());
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c->go_top().ok());
        ASSERT_TRUE(c->replace({{"koronaktip", Value(koronaktip)}, {"koronakti2", Value(Decimal(koronakti2))}}).ok());
    }
};

std::vector<lists::Sor> kiva_sorok(bool csokkentett) {
    std::vector<lists::Sor> s = {
        sor(kKivaKedvezmeny, {1500, 2499, 0, 4000, 500, 600, 7000, 0, 0, 10000, 11000, 12500}),
        sor(kKorona20Kedvezmeny, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2000, 1500}),
        sor(kKorona20Csokkentett, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5000, 7499}),
        sor(kKorona21Alap, {1000, 0, 3499}),
        sor(kKorona21Kedvezmeny, {0, 2000, 0, 4000, 5000, 6000}),
        sor(kKorona21Csokkentett, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6000})};
    // Without `csokkentett` the row is missing altogether, which the returns treat differently
    // from a row of zeros.
    if (csokkentett)
        s.push_back(sor(kKivaCsokkentett, {100000, 200500, 300000, 400000, 0, 0, 0, 0, 0, 1000000, 1100000, 1200000}));
    return s;
}

TEST_F(Golden, KivaFiles) {
    struct Eset {
        const char* fajl;
        const char* kev;
        int idoszak;
        bool koronakedv, koronakedv2, csokkentett;
        const char* koronaktip;
        int koronakti2;
    };
    const Eset esetek[] = {
        {"kiva19_1.imp", "2019", 1, false, false, true, "", 0},
        {"kiva19_5.imp", "2019", kEgeszEv, false, false, true, "", 0},
        {"kiva20_1.imp", "2020", 1, true, false, true, "2 - Második kedvezménytípus", 0},
        {"kiva20_4.imp", "2020", 4, false, true, true, "", 3},
        {"kiva20_5.imp", "2020", kEgeszEv, false, true, true, "", 3},
        {"kiva21_1.imp", "2021", 1, false, true, true, "", 2},
        {"kiva21_5.imp", "2021", kEgeszEv, false, true, true, "", 2},
        {"kiva22_1.imp", "2022", 1, false, false, false, "", 0},
        {"kiva22_5.imp", "2022", kEgeszEv, false, false, true, "", 0},
    };
    for (const Eset& e : esetek) {
        // The loop shares one data folder, so the relief kind, the year and both flags are set
        // anew in each pass; a value left from the case before could change the file.
        kedvezmeny(e.koronaktip, e.koronakti2);
        g.set_year(years::evszam(e.kev));
        g.koronakedv = e.koronakedv;
        g.koronakedv2 = e.koronakedv2;
        // These options suit every year here: 2019 only wants the payable rows switched off, the
        // later years want all three so. Hence no rebuild, which `epitve` confirms after the loop.
        opciok = {true, false, true};
        sorok = kiva_sorok(e.csokkentett);
        valasz = {e.idoszak};
        p = {};
        p.answers.push_back(false);
        fajl = {};
        fajl.answers.push_back((dir / e.fajl).string());
        // The fixed date reaches only the offered file name, and the scripted path replaces that.
        ASSERT_TRUE(kiva_export(osszesito(), kornyezet(nap(2023, 1, 15))).ok()) << e.fajl;
        EXPECT_EQ(olvas(dir / e.fajl), olvas(golden(e.fajl))) << e.fajl;
    }
    EXPECT_EQ(epitve, 0);
}

TEST_F(Golden, SzakkepzesFiles) {
    g.set_year(2012);
    opciok = {false, false, false};
    sorok = {sor("- Szakképzési hozzájárulás alapja (bérköltség)", {100000, 200000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 400000}),
             sor(kSzakkepzesOsszeg, {1500, 3000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6000})};
    // The same rows give both files; only the chosen month differs, although December is proposed
    // each time.
    for (auto [honap, nev] : {std::pair{12, "1212_12.imp"}, {2, "1212_02.imp"}}) {
        valasz = {honap};
        p = {};
        p.answers.push_back(false);
        fajl = {};
        fajl.answers.push_back((dir / nev).string());
        ASSERT_TRUE(szakkepzes_export(osszesito(), kornyezet(nap(2013, 1, 10))).ok()) << nev;
        EXPECT_EQ(olvas(dir / nev), olvas(golden(nev))) << nev;
    }
    // An EVA taxpayer gets the notice and no file.
    g.aktazon = "EVA1";
    // Period and path are both ready, so a missing file means that the export refused, not that it
    // ran into a cancel.
    valasz = {12};
    fajl = {};
    fajl.answers.push_back((dir / "eva.imp").string());
    p = {};
    EXPECT_FALSE(szakkepzes_export(osszesito(), kornyezet(nap(2013, 1, 10))).ok());
    EXPECT_FALSE(std::filesystem::exists(dir / "eva.imp"));
}

}  // namespace
}  // namespace vexo::payroll::returns
