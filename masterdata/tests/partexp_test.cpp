// The partner export: the address split, the RoadRecord file byte for byte against its golden
// copy (CP1250, CR LF, no byte-order mark, a value holding ";" quoted, a line break dropped),
// formula-like text written as text, ticks and grid
// corrections that change only the export, a cancelled save, a file that cannot be written
// (a missing folder, a full disk), and the workbook.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "masterdata/partbe.h"
#include "platform/core/codepage.h"
#include "platform/table/structure.h"
#include "masterdata/partexp.h"
#include "partner_fixture.h"
#include "shell/fields.h"
#include "shell/sajcontrol.h"

using namespace vexo;
using namespace vexo::masterdata;
using namespace vexo::masterdata::testing;
using shell::Torzs;

namespace {

std::set<std::string> dbf_files(const fs::path& dir) {
    std::set<std::string> names;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".dbf" || e.path().extension() == ".DBF") names.insert(e.path().filename().string());
    return names;
}

TEST(UtcaHazszam, SplitAtTheFirstDigit) {
    struct Case {
        const char* cim;
        const char* utca;
        const char* hazszam;
    } cases[] = {
        {"Fő utca 12.", "Fő utca", "12."},
        {"12 Fő utca", "", "12 Fő utca"},
        {"Fő utca", "Fő utca", ""},
        {"  Kárász u. 5/B. ", "Kárász u.", "5/B."},
        {"", "", ""},
    };
    for (auto& c : cases) {
        auto r = utca_hazszam(c.cim);
        EXPECT_EQ(r.utca, c.utca) << c.cim;
        EXPECT_EQ(r.hazszam, c.hazszam) << c.cim;
    }
}

struct Export : PartnerFolder, ::testing::Test {
    Partbe p;
    std::unique_ptr<Torzs> t;
    shell::ScriptedFileDialog files;
    fs::path out = root / "ki";

    void SetUp() override {
        fs::create_directory(out);
        partner(1, "Alfa", {{"partirsz", Value("1055")}, {"partvaros", Value("Budapest")}, {"partcim", Value("Fő utca 12.")}});
        partner(2, "Bé;ta Bt.", {{"partirsz", Value("7400")}, {"partvaros", Value("Kaposvár")}, {"partcim", Value("12 Fő utca")}});
        partner(3, "Győri Fűtő\r\n Kft.", {{"partirsz", Value("9021")}, {"partvaros", Value("Győr")}, {"partcim", Value("Széchenyi tér")}});
        partner(4, "Ódon Ház Zrt.", {{"partirsz", Value("672")}, {"partvaros", Value("Szeged")}, {"partcim", Value("Kárász u. 5/B.")}});
        partner(5, "Kihagyott Kft.", {{"partcim", Value("Fő tér 1.")}});
        partner(6, "Törölt Kft.", {{"partcim", Value("Fő tér 2.")}}, true);
        auto e = kornyezet();
        e.fajlok = &files;
        auto r = p.open(e);
        ASSERT_TRUE(r.ok()) << r.error().message;
        t = std::move(*r);
    }
    // The grid's work: the unticked row and the corrected postcode.
    static void grid(table::Cursor& c) {
        for ((void)c.go_top(); !c.eof(); (void)c.skip()) {
            std::string name = shell::field_text(c, "partnev");
            if (name == "Kihagyott Kft.") {
                ASSERT_TRUE(c.set("eva", Value(false)).ok());
            }
            if (name == "Ódon Ház Zrt.") {
                ASSERT_TRUE(c.set("partirsz", Value("6720")).ok());
            }
            ASSERT_NE(name, "Törölt Kft.");
        }
    }
    PartnerExportAblakok csv(std::function<void(table::Cursor&)> kij = grid) { return {[] { return 2; }, std::move(kij)}; }
};

TEST_F(Export, RoadRecordFileAsItsGoldenCopy) {
    const auto before = dbf_files(dir);
    const std::string path = (out / "partnerlista.csv").string();
    files.answers = {path};
    int rows = 0;
    partner_export(*t, csv([&](table::Cursor& c) {
        for ((void)c.go_top(); !c.eof(); (void)c.skip()) {
            ++rows;
            EXPECT_TRUE(shell::field_bool(c, "eva"));  // every row ticked at first
        }
        grid(c);
    }));
    EXPECT_EQ(rows, 5);
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].prompt, "Név:");
    EXPECT_EQ(files.asked[0].default_name, "partnerlista");
    EXPECT_EQ(files.asked[0].extension, "csv");
    EXPECT_EQ(slurp(path), slurp(fs::path(LEDVORA_SOURCE_DIR) / "masterdata/tests/golden/partnerlista.csv"));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].title, "Mentés");
    EXPECT_EQ(prompter.shown[0].text, "A mentés sikeresen befejeződött.\nA mentés helye: \n" + path);
    EXPECT_EQ(stored(4, "partirsz"), Value("672"));  // the partner keeps its own
    EXPECT_EQ(dbf_files(dir), before);                // the temporary table is gone
}

TEST_F(Export, CancelEverythingUntickedAndFailures) {
    const auto before = dbf_files(dir);
    // A cancelled save writes nothing and erases the temporary table.
    files.answers = {std::nullopt};
    partner_export(*t, csv());
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(dbf_files(dir), before);
    EXPECT_TRUE(fs::is_empty(out));

    // Every row unticked: the header alone.
    const std::string path = (out / "ures.csv").string();
    files.answers = {path};
    partner_export(*t, csv([](table::Cursor& c) {
        for ((void)c.go_top(); !c.eof(); (void)c.skip()) ASSERT_TRUE(c.set("eva", Value(false)).ok());
    }));
    EXPECT_EQ(slurp(path), std::string(kRoadRecordFejlec) + "\r\n");

    // A folder that does not exist: told, no success message, nothing written.
    prompter.shown.clear();
    files.answers = {(out / "nincs" / "lista.csv").string()};
    partner_export(*t, csv());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].title, "HIBA!");
    EXPECT_TRUE(prompter.shown[0].text.starts_with("A mentés nem sikerült!"));
    EXPECT_FALSE(fs::exists(out / "nincs"));
    EXPECT_EQ(dbf_files(dir), before);

    // Format 0: nothing at all.
    partner_export(*t, {[] { return 0; }, [](table::Cursor&) { ADD_FAILURE(); }});
}

TEST_F(Export, FullDiskLeavesTheEarlierFileWhole) {
    const fs::path path = out / "lista.csv";
    { std::ofstream(path, std::ios::binary) << "EARLIER"; }
    pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        Status st = fajl_ment(path.string(), std::string(1000, 'x'));
        ::_exit(!st.ok() && st.error().kind == ErrorKind::Io ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(slurp(path), "EARLIER");
    size_t files_left = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(out)) ++files_left;
    EXPECT_EQ(files_left, 1u);  // no half-written temporary file beside it
}

// A value a spreadsheet opening the file would take for a formula (beginning with "=", "+", "-"
// or "@") is written as text, behind an apostrophe; a value holding ";" or a double quote is
// quoted (a double quote doubled), so that it keeps its column for the route-log program.
TEST_F(Export, FormulaLikeTextIsTextAndSemicolonsKeepTheirColumn) {
    auto temp = partnerexp_tabla(t->cursor(), dir);
    ASSERT_TRUE(temp.ok()) << temp.error().message;
    ASSERT_TRUE(table::zap(*temp).ok());
    struct Row {
        const char* nev;
        const char* varos;
        const char* hazszam;
        const char* line;  // as the file holds it
    } rows[] = {
        {"=HYPERLINK(\"http://x.hu\";\"y\")", "Győr", "1.", "\"'=HYPERLINK(\"\"http://x.hu\"\";\"\"y\"\")\";1055;Győr;Fő utca;1.;;;;;;"},
        {"+36 Kft.", "-Pécs", "@2", "'+36 Kft.;1055;'-Pécs;Fő utca;'@2;;;;;;"},
        {"Alfa \"Bt\"", "Eger", "12;A", "\"Alfa \"\"Bt\"\"\";1055;Eger;Fő utca;\"12;A\";;;;;;"},
        {"Béta; Gamma", "Pápa", "3", "\"Béta; Gamma\";1055;Pápa;Fő utca;3;;;;;;"},
        {"Ár = érték", "Vác", "4-6", "Ár = érték;1055;Vác;Fő utca;4-6;;;;;;"},
    };
    std::string expected = std::string(kRoadRecordFejlec) + "\r\n";
    for (auto& r : rows) {
        ASSERT_TRUE(temp->append({{"partnev", Value(r.nev)}, {"partirsz", Value("1055")}, {"partvaros", Value(r.varos)},
                                  {"partcim", Value("Fő utca")}, {"partbank", Value(r.hazszam)}, {"eva", Value(true)}})
                        .ok());
        expected += std::string(r.line) + "\r\n";
    }
    auto bytes = roadrecord_csv(*temp);
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;
    EXPECT_EQ(*bytes, *from_utf8(expected, CodePage::Cp1250));
}

TEST_F(Export, WorkbookOfEveryPartnerColumn) {
    const std::string path = (out / "partnerek.xlsx").string();
    files.answers = {path};
    prompter.answers = {false};  // do not open it
    partner_export(*t, {[] { return 1; }, {}});
    ASSERT_EQ(files.asked.size(), 1u);
    Date d = shell::today();
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d", d.year(), d.month(), d.day());
    EXPECT_EQ(files.asked[0].default_name, std::string("Partnerek_") + stamp);
    EXPECT_TRUE(fs::exists(path));
}

}  // namespace
