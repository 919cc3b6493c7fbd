#include "shell/nyexport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "shell/fields.h"

using namespace vexo;
using namespace vexo::shell;
using table::Cursor;
using table::FieldValues;
using table::OpenMode;

namespace {

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string golden(const char* name) { return read(std::string(LEDVORA_SOURCE_DIR) + "/shell/tests/golden/" + name); }

// A data folder with conf.dbf naming the client ABCD, two clients in vallalk.dbf and,
// when asked, the street types.
struct DataFolder {
    QTemporaryDir tmp;
    std::filesystem::path dir = tmp.path().toStdString();

    explicit DataFolder(bool ktjelleg) {
        table_with(dir / "conf.dbf", {{"aktazon", 'C', 4}, {"abev_kt", 'C', 128}, {"abevj_kt", 'C', 128}},
                   {{{"aktazon", Value("ABCD")}, {"abevj_kt", Value((dir / "nincs/abevjava_start").string())}}});
        std::vector<table::FieldDef> v;
        for (auto [name, width] : std::initializer_list<std::pair<const char*, int>>{
                 {"azonosito", 4}, {"nev", 60},     {"nev_t", 10},     {"nev_v", 30},      {"nev_k", 30},   {"adoszam", 13},
                 {"irsz", 10},     {"varos", 30},   {"cim_ktnev", 40}, {"cim_ktjell", 3},  {"cim_hsz", 10}, {"cim_ep", 5},
                 {"cim_lh", 5},    {"cim_em", 5},   {"cim_ajto", 5},   {"telefon", 20},    {"kapcsolat", 40}})
            v.push_back({name, 'C', width});
        table_with(dir / "vallalk.dbf", v,
                   {{{"azonosito", Value("ABCD")}, {"nev", Value("Kovács & Fia Kft.")}, {"adoszam", Value("12345678-2-42")},
                     {"irsz", Value("1051")}, {"varos", Value("Budapest")}, {"cim_ktnev", Value("Petőfi Sándor")},
                     {"cim_ktjell", Value("003")}, {"cim_hsz", Value("12/B")}, {"cim_lh", Value("A")},
                     {"cim_em", Value("3")}, {"cim_ajto", Value("12")}, {"telefon", Value("+36 (1) 234-5678")},
                     {"kapcsolat", Value("Kovács Ödön")}},
                    {{"azonosito", Value("EV01")}, {"nev", Value("Dr. Szabó Éva & Társa")}, {"nev_t", Value("Dr.")},
                     {"nev_v", Value("Szabó")}, {"nev_k", Value("Éva")}, {"adoszam", Value("87654321-1-33")},
                     {"irsz", Value("6720")}, {"varos", Value("Szeged")}, {"cim_ktnev", Value("Tisza Lajos")},
                     {"cim_ktjell", Value("009")}, {"cim_hsz", Value("5")}}});
        if (ktjelleg)
            table_with(dir / "ktjelleg.dbf", {{"kod", 'C', 3}, {"ktjelleg", 'C', 20}},
                       {{{"kod", Value("001")}, {"ktjelleg", Value("út")}}, {{"kod", Value("003")}, {"ktjelleg", Value("utca")}}});
    }

    static void table_with(const std::filesystem::path& p, const std::vector<table::FieldDef>& fields,
                           const std::vector<FieldValues>& rows) {
        ASSERT_TRUE(table::create_table(p.string(), fields).ok());
        auto c = Cursor::open(p.string(), OpenMode::Exclusive);
        for (auto& r : rows) ASSERT_TRUE(c->append(r).ok());
    }

    std::string file(const char* name) const { return (dir / name).string(); }
};

Globals client(const char* id) {
    Globals g;
    g.aktazon = id;
    return g;
}

const char* kKerdes =
    "Exportálás a megadott fájlba megtörtént! Kívánja az elkészült importfájlt automatikusan betölteni az ÁNYK "
    "programba?\n\n";

}  // namespace

TEST(NyExport, GoldenFilesOfACompanyAndOfAPerson) {
    struct Case {
        const char* what;
        std::optional<std::string> aktazon;  // the client in force
        bool ktjelleg;
        const char* golden;
        const char* default_name;
    } cases[] = {
        {"company", std::string("ABCD"), true, "ny_ceg.imp", "ABCD_NY"},
        {"person without street types", std::string("EV01"), false, "ny_egyeni.imp", "EV01_NY"},
    };
    for (auto& c : cases) {
        DataFolder f(c.ktjelleg);
        Globals g;
        g.aktazon = c.aktazon;
        ScriptedFileDialog dialog;
        dialog.answers.push_back(f.file("ki.imp"));
        ScriptedPrompter prompter;
        prompter.answers.push_back(false);
        ASSERT_TRUE(nyexport(g, f.dir, dialog, prompter).ok()) << c.what;
        ASSERT_EQ(dialog.asked.size(), 1u);
        EXPECT_EQ(dialog.asked[0].prompt, "File neve:");
        EXPECT_EQ(dialog.asked[0].default_name, c.default_name);
        EXPECT_EQ(dialog.asked[0].extension, "imp");
        EXPECT_EQ(read(f.file("ki.imp")), golden(c.golden)) << c.what;
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].ikon, Ikon::Kerdes);
        EXPECT_EQ(prompter.shown[0].title, "Importálás ÁNYK-ba");
        EXPECT_EQ(prompter.shown[0].text, kKerdes);
    }
}

TEST(NyExport, AnUnknownStreetTypeGivesAnEmptyLine) {
    DataFolder f(true);
    Globals g;
    g.aktazon = "EV01";  // street type 009, not in the table
    ScriptedFileDialog dialog;
    dialog.answers.push_back(f.file("ki.imp"));
    ScriptedPrompter prompter;
    prompter.answers.push_back(false);
    ASSERT_TRUE(nyexport(g, f.dir, dialog, prompter).ok());
    std::string t = read(f.file("ki.imp"));
    EXPECT_NE(t.find("\r\n12550=Tisza Lajos\r\n12551=\r\n12552=5\r\n"), std::string::npos);
    EXPECT_NE(t.find("\r\n11319=Tisza Lajos\r\n11320=\r\n11321=5\r\n"), std::string::npos);
}

TEST(NyExport, CancelWritesNothingAndAsksNothing) {
    DataFolder f(true);
    ScriptedFileDialog dialog;
    ScriptedPrompter prompter;
    Status st = nyexport(client("ABCD"), f.dir, dialog, prompter);
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().kind, ErrorKind::Cancelled);
    EXPECT_TRUE(prompter.shown.empty());
    for (auto& e : std::filesystem::directory_iterator(f.dir)) EXPECT_NE(e.path().extension(), ".imp") << e.path();
}

TEST(NyExport, YesHandsTheFileToAnyk) {
    // conf's abevj_kt names no start script here: the launcher's ÁNYK branch says so.
    DataFolder f(true);
    ScriptedFileDialog dialog;
    dialog.answers.push_back(f.file("ki.imp"));
    ScriptedPrompter prompter;
    prompter.answers.push_back(true);
    EXPECT_FALSE(nyexport(client("ABCD"), f.dir, dialog, prompter).ok());
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[1].title, "Hiba!");
    EXPECT_NE(prompter.shown[1].text.find("nem találtam az ABEVJAVA programot"), std::string::npos);
    EXPECT_EQ(prompter.choose_calls, 0);  // ÁNYK only: no choice between the programs
}

TEST(NyExport, AFailedWriteIsShownAndNotFollowedByTheQuestion) {
    DataFolder f(true);
    ScriptedFileDialog dialog;
    dialog.answers.push_back(f.file("nincs/ki.imp"));
    ScriptedPrompter prompter;
    EXPECT_FALSE(nyexport(client("ABCD"), f.dir, dialog, prompter).ok());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].title, "Hiba");
}

TEST(NyExport, WithoutAClientInForceItSaysSoAndWritesNothing) {
    // conf.dbf still names ABCD from an earlier run: that client is not in force now.
    DataFolder f(true);
    ScriptedFileDialog dialog;
    dialog.answers.push_back(f.file("ki.imp"));
    ScriptedPrompter prompter;
    Status st = nyexport(Globals{}, f.dir, dialog, prompter);
    ASSERT_FALSE(st.ok());
    EXPECT_TRUE(dialog.asked.empty());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].title, "Hiba");
    EXPECT_EQ(prompter.shown[0].text, kNincsUgyfel);
    EXPECT_FALSE(std::filesystem::exists(f.file("ki.imp")));
}

TEST(NyExport, AClientTheTableNoLongerHoldsIsNamedAndNothingIsWritten) {
    // Another user deleted the client in force from vallalk.dbf: its data must not go out empty.
    DataFolder f(true);
    ScriptedFileDialog dialog;
    dialog.answers.push_back(f.file("ki.imp"));
    ScriptedPrompter prompter;
    Status st = nyexport(client("ZZZZ"), f.dir, dialog, prompter);
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().kind, ErrorKind::NotFound);
    EXPECT_TRUE(dialog.asked.empty());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Az ügyfél (ZZZZ) nem található az ügyfelek között.");
    EXPECT_FALSE(std::filesystem::exists(f.file("ki.imp")));
    auto a = ugyfel_adatok(f.dir, "ZZZZ");
    ASSERT_FALSE(a.ok());
    EXPECT_EQ(a.error().kind, ErrorKind::NotFound);
}

TEST(NyExport, AStreetTypeTableThatCannotBeReadIsNamedNotLeftEmpty) {
    DataFolder f(false);
    {
        std::ofstream out(f.file("ktjelleg.dbf"), std::ios::binary);
        out << "nem tábla";
    }
    auto a = ugyfel_adatok(f.dir, "ABCD");
    ASSERT_FALSE(a.ok());
    EXPECT_NE(a.error().message.find("A közterület-jellegek táblája (ktjelleg.dbf) nem olvasható"), std::string::npos)
        << a.error().message;
    ScriptedFileDialog dialog;
    dialog.answers.push_back(f.file("ki.imp"));
    ScriptedPrompter prompter;
    EXPECT_FALSE(nyexport(client("ABCD"), f.dir, dialog, prompter).ok());
    EXPECT_FALSE(std::filesystem::exists(f.file("ki.imp")));
}

// The returns' client data begin with the selection's fields, read by the selection's reader:
// the year, the flags and the trimmed name and identifier come out alike.
TEST(NyExport, TheClientDataHoldTheSelectionsFieldsReadAlike) {
    QTemporaryDir masik;
    const std::filesystem::path dir = masik.path().toStdString();
    const auto p = dir / "vallalk.dbf";
    DataFolder::table_with(p,
                           {{"azonosito", 'C', 4}, {"nev", 'C', 30}, {"adoszam", 'C', 13}, {"konyvev", 'N', 4},
                            {"evas", 'L'}, {"afas", 'L'}, {"inaktiv", 'L'}, {"telefon", 'C', 20}},
                           {{{"azonosito", Value("AB")}, {"nev", Value(" Kiss Bt.")},
                             {"adoszam", Value("12345678-1-11")}, {"konyvev", Value(Decimal(2013))},
                             {"evas", Value(true)}, {"afas", Value(true)}, {"telefon", Value("06 1 234")}}});
    auto c = Cursor::open(p.string(), OpenMode::ReadOnly);
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c->go_top().ok());
    auto olvasott = ugyfel_adatok(dir, "AB");
    ASSERT_TRUE(olvasott.ok()) << olvasott.error().message;
    const NyAdatok& a = *olvasott;
    EXPECT_EQ(a.azonosito, "AB");
    EXPECT_EQ(a.nev, "Kiss Bt.");
    EXPECT_EQ(a.adoszam, "12345678-1-11");
    EXPECT_EQ(a.konyvev, 2013);
    EXPECT_TRUE(a.evas);
    EXPECT_TRUE(a.afas);
    EXPECT_FALSE(a.inaktiv);
    EXPECT_EQ(a.telefon, "06 1 234");
    const ClientRecord k = client_of(*c);
    EXPECT_EQ(k.nev, a.nev);
    EXPECT_EQ(k.konyvev, a.konyvev);
    EXPECT_EQ(k.evas, a.evas);
}

// Every reader of the client fails alike where the client table lacks it: the lookup by path,
// the positioning of a workspace's cursor and the read of a workspace's client, each naming the
// client; a record another user deletes after a workspace stood on it is missing to the read.
TEST(ClientReader, AClientTheTableLacksIsNamedByEveryReader) {
    DataFolder f(false);
    const std::string uzenet = "Az ügyfél (ZZZZ) nem található az ügyfelek között.";
    auto r = ugyfel_rekord(f.dir, "ZZZZ");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().kind, ErrorKind::NotFound);
    EXPECT_EQ(r.error().message, uzenet);

    auto v = Cursor::open((f.dir / "vallalk.dbf").string(), OpenMode::ReadOnly);
    ASSERT_TRUE(v.ok());
    const Status st = ugyfelre_all(*v, " ZZZZ ");
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().kind, ErrorKind::NotFound);
    EXPECT_EQ(st.error().message, uzenet);
    EXPECT_TRUE(v->eof());
    EXPECT_TRUE(ugyfelre_all(*v, "EV01").ok());
    EXPECT_EQ(field_text(*v, "nev"), "Dr. Szabó Éva & Társa");

    // A workspace on the client: the globals' identifier before conf's.
    Globals g = client("EV01");
    Workspace ws(g);
    ws.own("vallalk", std::move(*v));
    auto conf = Cursor::open((f.dir / "conf.dbf").string(), OpenMode::ReadOnly);
    ASSERT_TRUE(conf.ok());
    ws.own("conf", std::move(*conf));
    EXPECT_EQ(ugyfel_azonosito(ws), "EV01");
    auto a = ugyfel_adatai(ws);
    ASSERT_TRUE(a.ok()) << a.error().message;
    EXPECT_EQ(a->adoszam, "87654321-1-33");
    Globals nincs;
    Workspace ws2(nincs);
    ws2.add("vallalk", *ws.cursor("vallalk"));
    ws2.add("conf", *ws.cursor("conf"));
    EXPECT_EQ(ugyfel_azonosito(ws2), "ABCD");  // conf's, without a client of the run

    // Another user deletes the client the workspace stands on.
    {
        auto masik = Cursor::open((f.dir / "vallalk.dbf").string());
        ASSERT_TRUE(masik.ok());
        ASSERT_TRUE(ugyfelre_all(*masik, "EV01").ok());
        ASSERT_TRUE(masik->delete_record().ok());
    }
    a = ugyfel_adatai(ws);
    ASSERT_FALSE(a.ok());
    EXPECT_EQ(a.error().kind, ErrorKind::NotFound);
    EXPECT_EQ(a.error().message, "Az ügyfél (EV01) nem található az ügyfelek között.");
    auto b = ugyfel_adatok(f.dir, g);
    ASSERT_FALSE(b.ok());
    EXPECT_EQ(b.error().message, "Az ügyfél (EV01) nem található az ügyfelek között.");

    // A workspace without the client table names it.
    Workspace ures(g);
    a = ugyfel_adatai(ures);
    ASSERT_FALSE(a.ok());
    EXPECT_NE(a.error().message.find("vallalk.dbf"), std::string::npos) << a.error().message;
}
