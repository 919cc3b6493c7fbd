// The form program's field-definition file: reading (the hostile files), matching, and the
// installation into tables (one unit, idempotent, replaced by a later file, refused on a change
// made meanwhile). The codes in these files are made up for the tests.

#include "shell/mdf.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <chrono>
#include <fstream>
#include <map>

#include "platform/core/tests/turns.h"
#include "platform/table/cursor.h"
#include "platform/table/tests/share_test_util.h"
#include "platform/table/unit.h"
#include "shell/fields.h"
#include "shell/mdfbetolt_view.h"
#include "shell/mdftelepit.h"
#include "shell/prompter.h"
#include "syscallkill.h"
#include "tablefixture.h"
#include "widgettest.h"

using namespace vexo;
using namespace vexo::shell;

namespace {

// The header as the form program writes it, in ISO-8859-2.
const std::string kFej = "Nyomtatv\xE1ny,K\xF3" "d,Ad\xF3" "azon,Adatt\xEDpus,Max_hossz,Lap,Sor,Oszlop,Dinamikus,EAzon";

std::string fajl(const std::vector<std::string>& sorok, const char* veg = "\r\n") {
    std::string s = kFej + veg;
    for (const std::string& l : sorok) s += l + veg;
    return s;
}

MdfUrlap urlap(std::string nev, std::vector<MdfCel> celok) {
    MdfUrlap u;
    u.nev = nev;
    u.kodok = {nev};
    u.celok = std::move(celok);
    return u;
}

MdfCel cel(std::string lap, std::string sor, std::string oszlop, std::string jelenlegi = "") {
    MdfCel c;
    if (!lap.empty()) c.lapok = {lap};
    c.sor = std::move(sor);
    c.oszlop = std::move(oszlop);
    c.leiras = lap + "/" + c.sor + c.oszlop;
    c.kulcs = c.leiras;
    c.jelenlegi = std::move(jelenlegi);
    return c;
}

}  // namespace

TEST(MdfOlvas, ReadsLinesInEveryLineEnd) {
    const std::vector<std::string> sorok = {"1408M,12001,,N,15,1408-04,360,d,F,0A0001C360DA",
                                            // A sheet name with Hungarian letters (ő, ű in ISO-8859-2).
                                            "1408M,12002,,S,40,T\xF5ke-\xFBrlap,1,a,T,0B0001"};
    for (const char* veg : {"\r\n", "\n", "\r"}) {
        auto f = mdf_olvas(fajl(sorok, veg));
        ASSERT_TRUE(f.ok()) << f.error().message;
        ASSERT_EQ(f->sorok.size(), 2u);
        EXPECT_EQ(f->sorok[0].sorszam, 2);
        EXPECT_EQ(f->sorok[0].kod, "12001");
        EXPECT_EQ(f->sorok[0].eazon, "0A0001C360DA");
        EXPECT_EQ(f->sorok[0].max_hossz, 15);
        EXPECT_FALSE(f->sorok[0].dinamikus);
        EXPECT_EQ(f->sorok[1].lap, "Tőke-űrlap");
        EXPECT_TRUE(f->sorok[1].dinamikus);
    }
}

TEST(MdfOlvas, HostileFilesNameTheLine) {
    struct Eset {
        const char* mi;
        std::string bajtok;
        const char* uzenet;  // a part of the message
    };
    const std::string jo = "1408M,12001,,N,15,1408-04,360,d,F,X1";
    std::string utf8 = "Nyomtatvány,Kód,Adóazon,Adattípus,Max_hossz,Lap,Sor,Oszlop,Dinamikus,EAzon\r\n" + jo + "\r\n";
    std::string bin = fajl({jo});
    bin[kFej.size() + 5] = '\0';
    const std::vector<Eset> esetek = {
        {"empty", "", "üres"},
        {"header only", kFej + "\r\n", "1. sora: a fejléc után nincs"},
        {"wrong header", fajl({jo}).replace(0, 11, "Form"), "1. sora: nem a mezőleíró fájl fejléce"},
        {"utf-8 with a bom", "\xEF\xBB\xBF" + utf8, "1. sora: a fájl UTF-8 kódolású (bájtsorrend"},
        {"utf-8 without a bom", utf8, "1. sora: a fájl UTF-8 kódolású"},
        {"binary", bin, "2. sora: vezérlőkarakter"},
        {"quoted", fajl({jo, "\"1408M\",12002,,N,15,1408-04,361,d,F,X2"}), "3. sora: idézőjeles"},
        {"too few columns", fajl({jo, "1408M,12002,,N,15,1408-04,361"}), "3. sora: 7 mező áll benne, 10 kell"},
        {"too many columns", fajl({jo, jo + ",x"}), "3. sora: 11 mező"},
        {"length not a number", fajl({"1408M,12001,,N,tizenöt,1408-04,360,d,F,X1"}), "2. sora: a legnagyobb hossz"},
        {"repeat mark", fajl({"1408M,12001,,N,15,1408-04,360,d,I,X1"}), "2. sora: az ismétlődő lap jele"},
        {"no code", fajl({"1408M,,,N,15,1408-04,360,d,F,X1"}), "2. sora: a mező kódja (Kód) üres"},
        {"50 MB", std::string(size_t(50) << 20, 'a'), "túl nagy (50 MB)"},
        // C1 control bytes (0x80-0x9F) stand for no letter of ISO-8859-2.
        {"C1 control", fajl({jo, "1408M,12002,,N,15,1408-04,361,d\x85,F,X2"}), "3. sora: vezérlőkarakter (C1"},
        {"C1 in the header", std::string("Nyomtatv\x9Any") + kFej.substr(9) + "\r\n" + jo + "\r\n", "1. sora: vezérlőkarakter (C1"},
    };
    for (const Eset& e : esetek) {
        auto f = mdf_olvas(e.bajtok);
        ASSERT_FALSE(f.ok()) << e.mi;
        EXPECT_NE(f.error().message.find(e.uzenet), std::string::npos) << e.mi << ": " << f.error().message;
    }
}

TEST(MdfEgyeztet, MatchesBySheetRowAndColumn) {
    auto f = mdf_olvas(fajl({"1408M,12001,,N,15,1408-04,360,d,F,A1",
                             "1408M,12002,,N,15,1408-04,0361,D,F,A2",   // leading zeros and case
                             "1408M,13001,,N,15,1408-08,801,b,T,A3",    // a repeatable sheet
                             "1408M,14001,,N,15,1408-09,900,a,F,A4",    // no field of the program
                             "1408A,20001,,N,15,1408A,1,a,F,B1",        // a form not taken
                             "1465M,30001,,N,15,01,1,a,F,C1"}));
    ASSERT_TRUE(f.ok()) << f.error().message;
    std::vector<MdfUrlap> u = {
        urlap("1408M", {cel("1408-04", "360", "d"), cel("1408-04", "361", "d", "99"), cel("1408-08", "801", "b"),
                        cel("1408-05", "400", "b")})};
    auto e = mdf_egyeztet(*f, u);
    ASSERT_TRUE(e.ok()) << e.error().message;
    ASSERT_EQ(e->urlapok.size(), 1u);
    const MdfEredmeny& r = e->urlapok[0];
    ASSERT_EQ(r.egyezo.size(), 3u);
    EXPECT_EQ(r.egyezo[0].kod, "12001");
    EXPECT_EQ(r.egyezo[1].kod, "12002");
    EXPECT_EQ(r.egyezo[2].kod, "13001[1]");
    EXPECT_EQ(r.egyezo[0].eazon, "A1");
    ASSERT_EQ(r.sor_nelkul.size(), 1u);
    EXPECT_EQ(r.sor_nelkul[0], 3u);
    ASSERT_EQ(r.mezo_nelkul.size(), 1u);
    EXPECT_EQ(r.mezo_nelkul[0]->sorszam, 5);
    ASSERT_EQ(r.valtozasok.size(), 3u);
    EXPECT_EQ(r.valtozasok[1].regi, "99");
    EXPECT_EQ(e->kihagyott.at("1408A"), 1);
    EXPECT_EQ(e->kihagyott.at("1465M"), 1);
    const std::string j = mdf_jelentes(*e);
    EXPECT_NE(j.find("1408M: a fájl 4 sora, 3 mező egyezik, 1 mezőhöz nincs sor, 1 sorhoz nincs mező"), std::string::npos)
        << j;
    EXPECT_NE(j.find("1408A: 1 sor kihagyva"), std::string::npos) << j;
}

TEST(MdfEgyeztet, FaultsOfTheFormsTaken) {
    std::vector<MdfUrlap> u = {urlap("1408M", {cel("1408-04", "360", "d")})};
    // One place twice with different codes: which line is the field's is not told, so neither is
    // taken and both are listed.
    auto f = mdf_olvas(fajl({"1408M,12001,,N,15,1408-04,360,d,F,A1", "1408M,12009,,N,15,1408-04,360,d,F,A2"}));
    ASSERT_TRUE(f.ok());
    auto e = mdf_egyeztet(*f, u);
    ASSERT_TRUE(e.ok()) << e.error().message;
    EXPECT_TRUE(e->urlapok[0].egyezo.empty());
    EXPECT_EQ(e->urlapok[0].sor_nelkul.size(), 1u);
    EXPECT_EQ(e->urlapok[0].mezo_nelkul.size(), 2u);
    // The same line twice is one line.
    f = mdf_olvas(fajl({"1408M,12001,,N,15,1408-04,360,d,F,A1", "1408M,12001,,N,15,1408-04,360,d,F,A1"}));
    e = mdf_egyeztet(*f, u);
    ASSERT_TRUE(e.ok());
    EXPECT_EQ(e->urlapok[0].egyezo.size(), 1u);
    EXPECT_TRUE(e->urlapok[0].mezo_nelkul.empty());
    // A code that is no code of the form program: letters, zero, more digits than a code has. The
    // message names the line and shows the code cut, however long it is.
    const std::string hosszu(size_t(1) << 20, '7');
    struct Eset {
        std::string kod, resz;
    };
    for (const Eset& x : {Eset{"12A01", "2. sora: a(z) 1408M nyomtatvány mezőjének kódja („12A01”)"},
                          Eset{"0", "kódja („0”)"}, Eset{"000", "kódja („000”)"},
                          Eset{std::string(30, '9'), "kódja („999999999999999999999999…”)"},
                          Eset{hosszu, "kódja („777777777777777777777777…”)"}}) {
        f = mdf_olvas(fajl({"1408M," + x.kod + ",,N,15,1408-04,360,d,F,A1"}));
        ASSERT_TRUE(f.ok());
        e = mdf_egyeztet(*f, u);
        ASSERT_FALSE(e.ok()) << x.kod.size();
        EXPECT_NE(e.error().message.find(x.resz), std::string::npos) << e.error().message.substr(0, 300);
        EXPECT_LT(e.error().message.size(), 400u);
    }
    // ... but not in a form the program does not take.
    f = mdf_olvas(fajl({"9999X,ABC,,N,15,1,1,a,F,A1"}));
    EXPECT_TRUE(mdf_egyeztet(*f, u).ok());
}

// Places the form prints without a letter: the n-th box of a row by the file's column order, the
// row's only box by whatever column the file gives it; a sheet by its page; a column of two boxes
// only where the file numbers them; a place the form gives two fields is left to the user.
TEST(MdfEgyeztet, BoxesByTheirPlaceOnTheRow) {
    std::vector<MdfUrlap> u = {urlap("1408M", {cel("1408-06", "455", "#1"), cel("1408-06", "455", "#2"),
                                               cel("1408-06", "458", ""), cel("1408-04", "362", "d"),
                                               cel("K-B", "49", "a"), cel("K-B", "49", "a"), cel("K-B", "49", "b"),
                                               cel("K-B", "49", "b"), cel("21M30-01", "610", ""),
                                               cel("21M30-01", "610", "")})};
    u[0].celok[3].lapok.push_back("2");  // 1408-04 is page 2
    auto f = mdf_olvas(fajl({"1408M,1,,N,15,1408-06,455,b,F,A", "1408M,2,,N,15,1408-06,455,a,F,A",
                             "1408M,3,,N,15,1408-06,458,x,F,A", "1408M,4,,N,15,2,0362.,D),F,A",
                             "1408M,5,,N,15,K-B,49,a1,F,A", "1408M,6,,N,15,K-B,49,a2,F,A",
                             "1408M,7,,N,15,K-B,49,b,F,A", "1408M,8,,N,15,K-B,49,b,F,A",
                             "1408M,9,,N,15,21M30-01,610,b,F,A", "1408M,10,,N,15,21M30-01,610,c,F,A"}));
    ASSERT_TRUE(f.ok()) << f.error().message;
    auto e = mdf_egyeztet(*f, u);
    ASSERT_TRUE(e.ok()) << e.error().message;
    std::map<size_t, std::string> k;
    for (auto& t : e->urlapok[0].egyezo) k[t.cel] = t.kod;
    EXPECT_EQ(k, (std::map<size_t, std::string>{{0, "2"}, {1, "1"}, {2, "3"}, {3, "4"}, {4, "5"}, {5, "6"}}));
    EXPECT_EQ(e->urlapok[0].mezo_nelkul.size(), 4u);  // row 49 b twice, row 610 twice
}
TEST(MdfEgyeztet, ReturnRowsFromTheFile) {
    MdfUrlap u = urlap("1465A", {});
    u.sortabla.tablak = {"afab2014.dbf"};
    u.sortabla.ures = true;
    auto f = mdf_olvas(fajl({"1465A,40001,,S,40,01,0,a,F,H1",        // the header: no row
                             "1465A,40101,,N,15,01,1,b,F,R1", "1465A,40102,,N,15,01,1,c,F,R2",
                             "1465A,43601,,N,15,02,36,c,F,R3",          // a row of its tax alone
                             "1465A,49901,,N,15,04,1,b,T,R4"}));        // a repeatable sheet: no row
    ASSERT_TRUE(f.ok());
    auto e = mdf_egyeztet(*f, {u});
    ASSERT_TRUE(e.ok()) << e.error().message;
    const MdfEredmeny& r = e->urlapok[0];
    ASSERT_EQ(r.uj_sorok.size(), 2u);
    EXPECT_EQ(r.uj_sorok[0].sorszam, "01");
    EXPECT_EQ(r.uj_sorok[0].expalap, "40101");
    EXPECT_EQ(r.uj_sorok[0].expafa, "40102");
    EXPECT_EQ(r.uj_sorok[1].sorszam, "36");
    EXPECT_EQ(r.uj_sorok[1].expalap, "");
    EXPECT_EQ(r.uj_sorok[1].expafa, "43601");
    ASSERT_EQ(r.mezo_nelkul.size(), 2u);  // the header's text and the repeatable sheet
    EXPECT_EQ(r.mezo_nelkul[0]->sorszam, 2);
    EXPECT_EQ(r.mezo_nelkul[1]->sorszam, 6);
    EXPECT_TRUE(r.valtozik());

    // A row table that has rows takes the codes by row number and makes none.
    MdfUrlap v = u;
    v.sortabla.ures = false;
    MdfCel alap = cel("", "1", "alap", "");
    MdfCel ado = cel("", "01", "ado", "R");
    MdfCel mas = cel("", "77", "ado", "");
    v.celok = {alap, ado, mas};
    auto e2 = mdf_egyeztet(*f, {v});
    ASSERT_TRUE(e2.ok());
    const MdfEredmeny& r2 = e2->urlapok[0];
    EXPECT_TRUE(r2.uj_sorok.empty());
    ASSERT_EQ(r2.egyezo.size(), 2u);
    EXPECT_EQ(r2.egyezo[0].kod, "40101");
    EXPECT_EQ(r2.egyezo[1].kod, "40102");
    EXPECT_EQ(r2.sor_nelkul, std::vector<size_t>{2});
    EXPECT_EQ(r2.mezo_nelkul.size(), 3u);  // the header, the repeatable sheet and row 36
}

// ---- the installation into tables ----

namespace {

const char* kTabla = R"(@table kodok.dbf
@fields nev C(10) | lap C(10) | sor C(4) | oszlop C(2) | abev C(12)
f0360da | 1408-04 | 360 | d |
f0361da | 1408-04 | 361 | d |
f0801ba | 1408-08 | 801 | b |
)";

// The test form over kodok.dbf, read from the table as it stands.
Result<std::vector<MdfUrlap>> kodok_urlap(const std::filesystem::path& adat) {
    MdfUrlap u;
    u.nev = "1408M";
    u.kodok = {"1408M"};
    auto c = table::Cursor::open((adat / "kodok.dbf").string(), table::OpenMode::ReadOnly);
    if (!c) return std::vector<MdfUrlap>{};
    while (!c->eof()) {
        MdfCel x = cel(field_text(*c, "lap"), field_text(*c, "sor"), field_text(*c, "oszlop"), field_text(*c, "abev"));
        x.kulcs = field_text(*c, "nev");
        x.tabla = "kodok.dbf";
        x.recno = c->recno();
        x.mezo = "abev";
        u.celok.push_back(x);
        VEXO_TRY(c->skip());
    }
    return std::vector<MdfUrlap>{u};
}

std::vector<std::string> kodok(const std::filesystem::path& adat) {
    std::vector<std::string> v;
    auto c = table::Cursor::open((adat / "kodok.dbf").string(), table::OpenMode::ReadOnly);
    while (c && !c->eof()) {
        v.push_back(field_text(*c, "abev"));
        (void)c->skip();
    }
    return v;
}

struct Telepito : ::testing::Test {
    shell::testing::TempFolder d;
    void SetUp() override {
        shell::testing::write_table(d.dir, kTabla);
        mdf_forras_bejegyez("teszt", &kodok_urlap);
    }
    void TearDown() override {
        mdf_forras_bejegyez("teszt", [](const std::filesystem::path&) { return Result<std::vector<MdfUrlap>>(std::vector<MdfUrlap>{}); });
    }
};

const std::vector<std::string> kElso = {"1408M,12001,,N,15,1408-04,360,d,F,A1", "1408M,12002,,N,15,1408-04,361,d,F,A2",
                                        "1408M,13001,,N,15,1408-08,801,b,T,A3"};

}  // namespace

TEST_F(Telepito, InstallsOnceAndALaterFileReplacesAndSaysWhat) {
    MdfBetoltes b(d.dir);
    ASSERT_TRUE(b.bajtok(fajl(kElso)).ok());
    EXPECT_EQ(kodok(d.dir), (std::vector<std::string>{"", "", ""}));  // nothing before the user accepts
    auto t = b.telepit();
    ASSERT_TRUE(t.ok()) << t.error().message;
    EXPECT_EQ(*t, "1408M: 3 mezőazonosító betöltve.\n");
    EXPECT_EQ(kodok(d.dir), (std::vector<std::string>{"12001", "12002", "13001[1]"}));
    // The form's lines are kept with both codes.
    std::ifstream in(d.dir / ".mdf" / "1408M.csv", std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, fajl(kElso) + ";vege\r\n");

    // The same file again changes nothing and writes nothing.
    const auto ido = std::filesystem::last_write_time(d.dir / "kodok.dbf");
    ASSERT_TRUE(b.bajtok(fajl(kElso)).ok());
    EXPECT_FALSE(b.valtozik());
    auto t2 = b.telepit();
    ASSERT_TRUE(t2.ok());
    EXPECT_EQ(*t2, "1408M: nincs változás.\n");
    EXPECT_EQ(std::filesystem::last_write_time(d.dir / "kodok.dbf"), ido);

    // A later file replaces the form's codes; the report says which.
    std::vector<std::string> masodik = kElso;
    masodik[1] = "1408M,12102,,N,15,1408-04,361,d,F,A2";
    ASSERT_TRUE(b.bajtok(fajl(masodik)).ok());
    const std::string j = mdf_jelentes(b.egyeztetes());
    EXPECT_NE(j.find("1 azonosító változik"), std::string::npos) << j;
    EXPECT_NE(j.find("1408-04/361d: 12002 -> 12102"), std::string::npos) << j;
    ASSERT_TRUE(b.telepit().ok());
    EXPECT_EQ(kodok(d.dir), (std::vector<std::string>{"12001", "12102", "13001[1]"}));
}

TEST_F(Telepito, AFailingFileInstallsNothing) {
    MdfBetoltes b(d.dir);
    std::vector<std::string> rossz = kElso;
    rossz.push_back("1408M,12A09,,N,15,1408-04,362,d,F,A9");  // a code with a letter
    EXPECT_FALSE(b.bajtok(fajl(rossz)).ok());
    EXPECT_FALSE(b.van());
    EXPECT_FALSE(b.telepit().ok());
    EXPECT_EQ(kodok(d.dir), (std::vector<std::string>{"", "", ""}));
    EXPECT_FALSE(std::filesystem::exists(d.dir / ".mdf"));
}

TEST_F(Telepito, ACodeInstalledMeanwhileIsAConflict) {
    MdfBetoltes b(d.dir);
    ASSERT_TRUE(b.bajtok(fajl(kElso)).ok());
    {
        // Another user installs another file after this report was made.
        auto c = table::Cursor::open((d.dir / "kodok.dbf").string());
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c->go_to(2).ok());
        ASSERT_TRUE(c->set("abev", Value("77777")).ok());
    }
    auto t = b.telepit();
    ASSERT_FALSE(t.ok());
    EXPECT_EQ(t.error().kind, ErrorKind::Conflict);
    EXPECT_EQ(kodok(d.dir), (std::vector<std::string>{"", "77777", ""}));  // the unit wrote nothing
}

TEST_F(Telepito, ATableWrittenAnewGetsItsCodesBack) {
    ASSERT_TRUE(mdf_betolt(d.dir, fajl(kElso)).ok());
    shell::testing::write_table(d.dir, kTabla);  // a new program version writes the table again
    EXPECT_EQ(kodok(d.dir), (std::vector<std::string>{"", "", ""}));
    auto r = mdf_ujratelepit(d.dir, {"kodok.dbf"});
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(kodok(d.dir), (std::vector<std::string>{"12001", "12002", "13001[1]"}));
    EXPECT_EQ(*mdf_ujratelepit(d.dir, {}), "");
}

// A process killed while its unit is written leaves the codes as they were: the next opening
// rolls the unit back, and no kept file names a form that is not installed.
TEST_F(Telepito, AKillHalfwayLeavesTheOldCodes) {
    const std::string f = fajl(kElso);
    pid_t pid = ::fork();
    if (pid == 0) {
        table::testing::set_unit_step_hook([](size_t step) {
            if (step == 0) ::kill(::getpid(), SIGKILL);
        });
        (void)mdf_betolt(d.dir, f);
        ::_exit(0);
    }
    int st = 0;
    ::waitpid(pid, &st, 0);
    ASSERT_TRUE(WIFSIGNALED(st));
    EXPECT_EQ(kodok(d.dir), (std::vector<std::string>{"", "", ""}));
    EXPECT_FALSE(std::filesystem::exists(d.dir / ".mdf" / "1408M.csv"));
    // Installed afterwards as if nothing had happened.
    ASSERT_TRUE(mdf_betolt(d.dir, f).ok());
    EXPECT_EQ(kodok(d.dir), (std::vector<std::string>{"12001", "12002", "13001[1]"}));
}

// The window: nothing is written before "Betöltés"; a faulty file shows its message and leaves
// the button off.
TEST_F(Telepito, TheWindowReportsFirstAndWritesOnBetoltes) {
    shell::testing::app();
    ScriptedPrompter p;
    mdfbetolt w(d.dir, p);
    {
        std::ofstream(d.dir / "rossz.csv", std::ios::binary) << "\xEF\xBB\xBF" << kFej << "\r\n";
        w.fajl_valasztva(d.dir / "rossz.csv");
        EXPECT_FALSE(w.betolt_gomb()->isEnabled());
        ASSERT_EQ(p.shown.size(), 1u);
        EXPECT_NE(p.shown[0].text.find("UTF-8"), std::string::npos);
    }
    std::ofstream(d.dir / "mdf.csv", std::ios::binary) << fajl(kElso);
    w.fajl_valasztva(d.dir / "mdf.csv");
    EXPECT_TRUE(w.betolt_gomb()->isEnabled());
    EXPECT_NE(w.jelentes()->toPlainText().toStdString().find("1408M: a fájl 3 sora, 3 mező egyezik"), std::string::npos)
        << w.jelentes()->toPlainText().toStdString();
    EXPECT_EQ(kodok(d.dir), (std::vector<std::string>{"", "", ""}));
    w.betolt_gomb()->click();
    EXPECT_EQ(kodok(d.dir), (std::vector<std::string>{"12001", "12002", "13001[1]"}));
    EXPECT_FALSE(w.betolt_gomb()->isEnabled());
    ASSERT_EQ(p.shown.size(), 2u);
    EXPECT_NE(p.shown[1].text.find("1408M: 3 mezőazonosító betöltve."), std::string::npos) << p.shown[1].text;
    // The same file again: the window says so and offers nothing to write.
    w.fajl_valasztva(d.dir / "mdf.csv");
    EXPECT_FALSE(w.betolt_gomb()->isEnabled());
    EXPECT_NE(w.jelentes()->toPlainText().toStdString().find("már be van töltve"), std::string::npos);
}

// A full disk while the unit is written: an error, and the codes as they were.
TEST_F(Telepito, AFullDiskInstallsNothing) {
    const std::string f = fajl(kElso);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit l {256, 256};  // no room for the unit's journal
        ::setrlimit(RLIMIT_FSIZE, &l);
        auto r = mdf_betolt(d.dir, f);
        ::_exit(r.ok() ? 1 : 0);
    }
    int st = 0;
    ::waitpid(pid, &st, 0);
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 0) << "the install reports the failure";
    EXPECT_EQ(kodok(d.dir), (std::vector<std::string>{"", "", ""}));
    EXPECT_FALSE(std::filesystem::exists(d.dir / ".mdf" / "1408M.csv"));
}

// A file of 50 MB is refused by its size before it is read; a file that is not there is named.
TEST_F(Telepito, AHugeOrMissingFileIsRefused) {
    MdfBetoltes b(d.dir);
    {
        std::ofstream(d.dir / "nagy.csv", std::ios::binary) << kFej << "\r\n";
        std::filesystem::resize_file(d.dir / "nagy.csv", uintmax_t(50) << 20);
    }
    auto st = b.fajl(d.dir / "nagy.csv");
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.error().message.find("túl nagy (50 MB)"), std::string::npos) << st.error().message;
    st = b.fajl(d.dir / "nincs.csv");
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.error().message.find("nincs.csv"), std::string::npos) << st.error().message;
    EXPECT_FALSE(b.van());
}

// A later file replaces the form whole: a field the new file does not name loses the older
// file's code, and the report says which; a file of which nothing matched changes nothing and
// says why.
TEST_F(Telepito, ALaterFileReplacesTheFormWholeAndOneThatMatchesNothingChangesNothing) {
    ASSERT_TRUE(mdf_betolt(d.dir, fajl(kElso)).ok());
    MdfBetoltes b(d.dir);
    ASSERT_TRUE(b.bajtok(fajl({"1408M,12001,,N,15,1408-04,360,d,F,A1"})).ok());
    const std::string j = mdf_jelentes(b.egyeztetes());
    EXPECT_NE(j.find("1408-04/361d: 12002 -> (törlődik: az új fájl nem adja)"), std::string::npos) << j;
    EXPECT_NE(j.find("1408-08/801b: 13001[1] -> (törlődik"), std::string::npos) << j;
    auto t = b.telepit();
    ASSERT_TRUE(t.ok()) << t.error().message;
    EXPECT_NE(t->find("1408M: 0 mezőazonosító betöltve, 2 régi azonosító törölve (az új fájl nem adja)."), std::string::npos)
        << *t;
    EXPECT_EQ(kodok(d.dir), (std::vector<std::string>{"12001", "", ""}));

    // The lines of another labelling (sheets named "04", "08"): nothing matches, nothing goes.
    ASSERT_TRUE(mdf_betolt(d.dir, fajl(kElso)).ok());
    ASSERT_TRUE(b.bajtok(fajl({"1408M,22001,,N,15,04,360,d,F,A1", "1408M,22002,,N,15,08,801,b,T,A3"})).ok());
    EXPECT_TRUE(b.semmi());
    EXPECT_FALSE(b.valtozik());
    const std::string j2 = mdf_jelentes(b.egyeztetes());
    EXPECT_NE(j2.find("Egyetlen sor sem illeszkedik a program mezőihez: a fájl sorainak lapja (04, 08) egyik sem a "
                      "nyomtatvány lapja (1408-04, 1408-08)"),
              std::string::npos)
        << j2;
    EXPECT_EQ(j2.find("törlődik"), std::string::npos) << j2;
    ASSERT_TRUE(b.telepit().ok());
    EXPECT_EQ(kodok(d.dir), (std::vector<std::string>{"12001", "12002", "13001[1]"}));
}

// A process killed at every step of an install (each rename, flush and removal) leaves either the
// old codes and the old kept copy or the new codes and the new kept copy, once the next start has
// put `.mdf/` in order; and no work file in it.
TEST_F(Telepito, AKillAtAnyStepKeepsTheCodesAndTheirKeptCopyTogether) {
    ASSERT_TRUE(mdf_betolt(d.dir, fajl(kElso)).ok());
    std::vector<std::string> masodik = kElso;
    masodik[1] = "1408M,12102,,N,15,1408-04,361,d,F,A2";
    const std::string uj = fajl(masodik);
    const std::string regi_kept = fajl(kElso) + ";vege\r\n", uj_kept = uj + ";vege\r\n";
    int n = 0, regi = 0, ujak = 0;
    for (;; ++n) {
        // Back to the first file before each run.
        ASSERT_TRUE(mdf_betolt(d.dir, fajl(kElso)).ok());
        auto r = shell::testing::kill_at_syscall(n, [&] { return mdf_betolt(d.dir, uj).ok(); });
        // The next start: a table opened rolls a half-written unit back, then `.mdf/` is put in order.
        (void)kodok(d.dir);
        ASSERT_TRUE(mdf_ujratelepit(d.dir, {}).ok());
        const auto k = kodok(d.dir);
        std::ifstream in(d.dir / ".mdf" / "1408M.csv", std::ios::binary);
        const std::string kept((std::istreambuf_iterator<char>(in)), {});
        if (k[1] == "12102") {
            ++ujak;
            EXPECT_EQ(kept, uj_kept) << "kill " << n;
        } else {
            ++regi;
            EXPECT_EQ(k, (std::vector<std::string>{"12001", "12002", "13001[1]"})) << "kill " << n;
            EXPECT_EQ(kept, regi_kept) << "kill " << n;
        }
        for (const auto& e : std::filesystem::directory_iterator(d.dir / ".mdf"))
            EXPECT_TRUE(e.path().filename() == "1408M.csv" || e.path().filename() == ".zar")
                << "kill " << n << ": a work file left: " << e.path().filename();
        if (!r.killed) break;
    }
    EXPECT_GT(n, 3);
    EXPECT_GT(regi, 0);
    EXPECT_GT(ujak, 0);
}

namespace {

const char* kSortabla = R"(@table sorok.dbf
@fields sorszam C(3) | expalap C(5) | expafa C(5) | kivalaszt L
)";

Result<std::vector<MdfUrlap>> sorok_urlap(const std::filesystem::path& adat) {
    MdfUrlap u;
    u.nev = "1465A";
    u.kodok = {"1465A"};
    u.sortabla.tablak = {"sorok.dbf"};
    auto c = table::Cursor::open((adat / "sorok.dbf").string(), table::OpenMode::ReadOnly);
    if (!c) return std::vector<MdfUrlap>{};
    u.sortabla.ures = c->eof();
    return std::vector<MdfUrlap>{u};
}

std::vector<std::string> sorai(const std::filesystem::path& adat) {
    std::vector<std::string> v;
    auto c = table::Cursor::open((adat / "sorok.dbf").string(), table::OpenMode::ReadOnly);
    while (c && !c->eof()) {
        v.push_back(field_text(*c, "sorszam") + ":" + field_text(*c, "expalap") + "/" + field_text(*c, "expafa"));
        (void)c->skip();
    }
    return v;
}

}  // namespace

// Rows made from the file are checked against their columns like every code: one that does not
// fit is refused, named and cut, and nothing of the form is written (it was cut to the column and
// reported as installed).
TEST_F(Telepito, RowsMadeFromTheFileMustFitTheirColumns) {
    shell::testing::write_table(d.dir, kSortabla);
    mdf_forras_bejegyez("teszt", &sorok_urlap);
    auto r = mdf_betolt(d.dir, fajl({"1465A,4101,,N,15,02,4,b,F,E", "1465A,410299,,N,15,02,4,c,F,E"}));
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find("1465A 04. sor adója: a(z) 410299 kód (6 jel) nem fér el a(z) sorok.dbf tábla expafa "
                                     "oszlopában (5 jel)"),
              std::string::npos)
        << r.error().message;
    EXPECT_TRUE(sorai(d.dir).empty());
    EXPECT_FALSE(std::filesystem::exists(d.dir / ".mdf" / "1465A.csv"));
    ASSERT_TRUE(mdf_betolt(d.dir, fajl({"1465A,4101,,N,15,02,4,b,F,E", "1465A,4102,,N,15,02,4,c,F,E"})).ok());
    EXPECT_EQ(sorai(d.dir), std::vector<std::string>{"04:4101/4102"});
}

// One row number on two sheets, or three columns in a row: which is the return's row and which
// column its base is not told, so the row is not made.
TEST_F(Telepito, RowsTheFileDoesNotTellApartAreNotMade) {
    shell::testing::write_table(d.dir, kSortabla);
    mdf_forras_bejegyez("teszt", &sorok_urlap);
    ASSERT_TRUE(mdf_betolt(d.dir, fajl({"1465A,4101,,N,15,02,4,b,F,E", "1465A,4102,,N,15,02,4,c,F,E",
                                        "1465A,4201,,N,15,05,4,b,F,E",  // row 4 of another sheet
                                        "1465A,4501,,N,15,02,5,b,F,E", "1465A,4502,,N,15,02,5,c,F,E",
                                        "1465A,4503,,N,15,02,5,d,F,E",  // three columns
                                        "1465A,4601,,N,15,02,6,b,F,E", "1465A,4602,,N,15,02,6,c,F,E",
                                        "1465A,4701,,N,15,02,7,c,F,E",    // one column: the tax's letter
                                        "1465A,4801,,N,15,02,8,x,F,E"}))  // a letter of neither
                    .ok());
    EXPECT_EQ(sorai(d.dir), (std::vector<std::string>{"06:4601/4602", "07:/4701"}));
}

namespace {

const char* kParTabla = R"(@table kodok.dbf
@fields nev C(10) | lap C(10) | sor C(4) | oszlop C(2) | abev C(12)
f0360da | 1408-04 | 360 | d |
f14334 | 1408M |  |  |
)";

}  // namespace

// The user pairs a field of no row with a line of the file: the pair installs with the form and is
// kept with its lines; a later file is offered it again where the line still stands (by its
// EAzon), a table written anew gets it back, and a file without the line drops it.
TEST_F(Telepito, APairIsInstalledKeptAndOfferedAgain) {
    shell::testing::write_table(d.dir, kParTabla);
    const std::string elso = fajl({"1408M,12001,,N,15,1408-04,360,d,F,A1", "1408M,17001,,C,20,1408M,,,F,TAJ"});
    MdfBetoltes b(d.dir);
    ASSERT_TRUE(b.bajtok(elso).ok());
    const MdfEredmeny& r = b.egyeztetes().urlapok[0];
    ASSERT_EQ(r.sor_nelkul, std::vector<size_t>{1});
    ASSERT_EQ(r.mezo_nelkul.size(), 1u);
    ASSERT_TRUE(b.parosit(0, 1, b.egyeztetes().urlapok[0].mezo_nelkul[0]).ok());
    EXPECT_NE(mdf_jelentes(b.egyeztetes()).find("2 mező egyezik (ebből 1 párosítva)"), std::string::npos);
    ASSERT_TRUE(b.telepit().ok());
    EXPECT_EQ(kodok(d.dir), (std::vector<std::string>{"12001", "17001"}));
    std::ifstream in(d.dir / ".mdf" / "1408M.csv", std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(kept.find(";parok 1408M\r\nf14334\tE:TAJ\r\n;vege\r\n"), std::string::npos) << kept;

    // A later version of the file: the line keeps its EAzon, its code changed.
    ASSERT_TRUE(b.bajtok(fajl({"1408M,12001,,N,15,1408-04,360,d,F,A1", "1408M,17901,,C,20,1408M,,,F,TAJ"})).ok());
    EXPECT_EQ(b.egyeztetes().urlapok[0].parok.size(), 1u);
    ASSERT_TRUE(b.telepit().ok());
    EXPECT_EQ(kodok(d.dir), (std::vector<std::string>{"12001", "17901"}));

    // A new program version writes the table again: the pair comes back with the codes.
    shell::testing::write_table(d.dir, kParTabla);
    ASSERT_TRUE(mdf_ujratelepit(d.dir, {"kodok.dbf"}).ok());
    EXPECT_EQ(kodok(d.dir), (std::vector<std::string>{"12001", "17901"}));

    // Undone by the user: the field loses its code.
    ASSERT_TRUE(b.bajtok(fajl({"1408M,12001,,N,15,1408-04,360,d,F,A1", "1408M,17901,,C,20,1408M,,,F,TAJ"})).ok());
    ASSERT_TRUE(b.parosit(0, 1, nullptr).ok());
    ASSERT_TRUE(b.telepit().ok());
    EXPECT_EQ(kodok(d.dir), (std::vector<std::string>{"12001", ""}));
}

// The window pairs a box of no row with its line: the field's row, Enter, the picker's line,
// Enter; the pair shows in the table and installs with "Betöltés". A file that matches nothing
// says so and why, not that everything is installed already.
TEST_F(Telepito, TheWindowPairsABoxWithoutARowByKeyboard) {
    shell::testing::write_table(d.dir, kParTabla);
    shell::testing::app();
    ScriptedPrompter p;
    mdfbetolt w(d.dir, p);
    shell::testing::show_active(w);
    std::ofstream(d.dir / "mdf.csv", std::ios::binary)
        << fajl({"1408M,12001,,N,15,1408-04,360,d,F,A1", "1408M,15001,,N,15,1408-05,420,b,F,M9",
                 "1408M,17001,,C,20,1408M,,,F,TAJ"});
    w.fajl_valasztva(d.dir / "mdf.csv");
    QTableWidget* t = w.parositando();
    ASSERT_EQ(t->rowCount(), 1);
    EXPECT_EQ(t->item(0, 1)->text().toStdString().rfind("f14334", 0), 0u);
    t->setFocus();
    t->setCurrentCell(0, 0);
    bool latta = false;
    shell::testing::on_modal([&](QWidget* dlg) {
        auto* sorok = shell::testing::child<QTableWidget>(dlg, "sorok");
        ASSERT_NE(sorok, nullptr);
        ASSERT_EQ(sorok->rowCount(), 2);  // the lines no field took
        EXPECT_EQ(sorok->horizontalHeaderItem(6)->text().toStdString(), "EAzon");
        int taj = -1;
        for (int i = 0; i < sorok->rowCount(); ++i)
            if (sorok->item(i, 6)->text() == "TAJ") taj = i;
        ASSERT_GE(taj, 0);
        sorok->setCurrentCell(taj, 0);
        latta = true;
        QTest::keyClick(sorok, Qt::Key_Return);
    });
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_TRUE(latta);
    ASSERT_EQ(t->rowCount(), 1);
    EXPECT_EQ(t->item(0, 5)->text().toStdString(), "17001 (TAJ)");
    EXPECT_NE(w.jelentes()->toPlainText().toStdString().find("(ebből 1 párosítva)"), std::string::npos);
    EXPECT_EQ(kodok(d.dir), (std::vector<std::string>{"", ""}));  // nothing before "Betöltés"
    // Enter never installs: "Betöltés" is pressed only on purpose.
    EXPECT_FALSE(w.betolt_gomb()->isDefault());
    EXPECT_FALSE(w.betolt_gomb()->autoDefault());
    w.betolt_gomb()->click();
    EXPECT_EQ(kodok(d.dir), (std::vector<std::string>{"12001", "17001"}));

    std::ofstream(d.dir / "mas.csv", std::ios::binary) << fajl({"1408M,22001,,N,15,9999,360,d,F,A1"});
    w.fajl_valasztva(d.dir / "mas.csv");
    const std::string j = w.jelentes()->toPlainText().toStdString();
    EXPECT_EQ(j.find("már be van töltve"), std::string::npos) << j;
    EXPECT_NE(j.find("A fájlból semmi sem töltődik be"), std::string::npos) << j;
    EXPECT_NE(j.find("egyik sem a nyomtatvány lapja"), std::string::npos) << j;
    EXPECT_FALSE(w.betolt_gomb()->isEnabled());
}

// The window by keyboard alone: every button has an access key of its own, and with a pair
// offered (a later file whose line the earlier install paired, so "Párosítás bontása" is
// enabled beside "Betöltés") Alt+B installs.
TEST_F(Telepito, TheWindowsAccessKeysAreOneEachAndAltBInstalls) {
    shell::testing::write_table(d.dir, kParTabla);
    {
        MdfBetoltes b(d.dir);
        ASSERT_TRUE(b.bajtok(fajl({"1408M,12001,,N,15,1408-04,360,d,F,A1", "1408M,17001,,C,20,1408M,,,F,TAJ"})).ok());
        ASSERT_EQ(b.egyeztetes().urlapok[0].mezo_nelkul.size(), 1u);
        ASSERT_TRUE(b.parosit(0, 1, b.egyeztetes().urlapok[0].mezo_nelkul[0]).ok());
        ASSERT_TRUE(b.telepit().ok());
    }
    shell::testing::app();
    ScriptedPrompter p;
    mdfbetolt w(d.dir, p);
    shell::testing::show_active(w);
    std::ofstream(d.dir / "mdf.csv", std::ios::binary)
        << fajl({"1408M,12901,,N,15,1408-04,360,d,F,A1", "1408M,17901,,C,20,1408M,,,F,TAJ"});
    w.fajl_valasztva(d.dir / "mdf.csv");
    QTableWidget* t = w.parositando();
    ASSERT_EQ(t->rowCount(), 1);
    t->setFocus();
    t->setCurrentCell(0, 0);
    ASSERT_EQ(t->item(0, 5)->text().toStdString(), "17901 (TAJ)");
    ASSERT_TRUE(w.betolt_gomb()->isEnabled());
    for (const std::string& h : shell::testing::ketszer_foglalt(&w)) ADD_FAILURE() << h;
    QTest::keyClick(&w, Qt::Key_B, Qt::AltModifier);
    vexo::shell::testing::access_key_done(&w);  // its button clicked
    EXPECT_EQ(kodok(d.dir), (std::vector<std::string>{"12901", "17901"}));
}

// What another user or program put in `.mdf/` (a FIFO under a kept copy's work name, a link to a
// device as a kept copy) is never waited for nor read: the start-up's re-install goes on.
TEST_F(Telepito, HostileFilesInTheKeptFolderAreNotRead) {
    ASSERT_TRUE(mdf_betolt(d.dir, fajl(kElso)).ok());
    ASSERT_EQ(::mkfifo((d.dir / ".mdf" / "1408M.77-1.uj").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", d.dir / ".mdf" / "Masik.csv");
    pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(10);  // a read that waits would end here, as a failure
        auto r = mdf_ujratelepit(d.dir, {"kodok.dbf"});
        ::_exit(!r.ok() && r.error().message.find("Masik.csv") != std::string::npos ? 0 : 1);
    }
    int st = 0;
    ::waitpid(pid, &st, 0);
    ASSERT_TRUE(WIFEXITED(st)) << "the re-install waited";
    EXPECT_EQ(WEXITSTATUS(st), 0);
    EXPECT_FALSE(std::filesystem::exists(d.dir / ".mdf" / "1408M.77-1.uj"));
    // The genuine kept copy still installs beside them.
    shell::testing::write_table(d.dir, kTabla);
    (void)mdf_ujratelepit(d.dir, {"kodok.dbf"});
    EXPECT_EQ(kodok(d.dir), (std::vector<std::string>{"12001", "12002", "13001[1]"}));
}

// Two computers on one share install files by turns: the kept copy always belongs to the codes
// the tables hold (installing it again changes nothing), and no work copy stays.
class MdfKetGepen : public ::testing::TestWithParam<const char*> {};

TEST_P(MdfKetGepen, TheKeptCopyIsTheCodesOfTheTables) {
    table::test::Share share(GetParam());
    if (!share.unavailable().empty()) GTEST_SKIP() << share.unavailable();
    shell::testing::write_table(share.server(""), kTabla);
    mdf_forras_bejegyez("teszt", &kodok_urlap);
    std::vector<std::string> fajlok;
    for (int i = 0; i < 4; ++i) {
        std::vector<std::string> v = kElso;
        v[i % 3] = "1408M," + std::to_string(30000 + i) + v[i % 3].substr(v[i % 3].find(',', 6));
        fajlok.push_back(fajl(v));
    }
    // Each computer installs its two files by turns until it has installed three times; a turn
    // refused by the other's lock or change waits for the other's next turn and tries again, so
    // the two go on by what they did, however late a loaded machine gives them the processor.
    vexo::test::Turns t;
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    pid_t p[2];
    for (int g = 0; g < 2; ++g) {
        std::fflush(nullptr);
        p[g] = ::fork();
        if (p[g] == 0) {
            char b;
            if (::read(gate[0], &b, 1) != 1) ::_exit(4);
            int n = 0, kesz = 0;
            while (kesz < 3) {
                const long seen = t.count(1 - g);
                auto r = mdf_betolt(share.folder(g + 1), fajlok[size_t(2 * g + n++ % 2)]);
                t.took(g);
                if (r.ok()) {
                    ++kesz;
                } else if (r.error().kind != ErrorKind::Locked && r.error().kind != ErrorKind::Conflict) {
                    std::fprintf(stderr, "%s\n", r.error().message.c_str());
                    t.finish(g);
                    ::_exit(2);
                } else {
                    t.wait_for(1 - g, seen);
                }
            }
            t.finish(g);
            ::_exit(0);
        }
    }
    ASSERT_EQ(::write(gate[1], "gg", 2), 2);  // both start together
    ::close(gate[0]);
    ::close(gate[1]);
    for (pid_t x : p) {
        int st = 0;
        ::waitpid(x, &st, 0);
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    }
    ASSERT_TRUE(mdf_ujratelepit(share.folder(1), {}).ok());
    std::ifstream in(share.server(".mdf/1408M.csv"), std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), {});
    MdfBetoltes b(share.folder(2));
    ASSERT_TRUE(b.bajtok(mdf_tarolt_olvas(kept).fajl).ok());
    EXPECT_FALSE(b.valtozik()) << mdf_jelentes(b.egyeztetes());
    for (const auto& e : std::filesystem::directory_iterator(share.server(".mdf")))
        EXPECT_NE(e.path().extension(), ".uj") << e.path();
}

INSTANTIATE_TEST_SUITE_P(Megosztas, MdfKetGepen, ::testing::Values("kept", "dropped", "nocache"));
