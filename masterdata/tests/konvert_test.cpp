// The DOS import: names of the DOS files, one book and every book, the master data, the code
// page of the DOS tables, the payroll link, and the return to the current books.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

#include "bovito_fixture.h"
#include "masterdata/konvert.h"
#include "platform/swap/tests/child.h"

using namespace vexo;
using namespace vexo::masterdata;
using namespace vexo::masterdata::testing;
using table::Cursor;
using table::OpenMode;

namespace {

Date ymd(int y, int m, int d) { return *Date::from_ymd(y, m, d); }

// A table of the DOS program: dBASE III, text in 852; `unmarked` leaves the header's code page
// byte 0, as the DOS program left it.
void dos_table(const fs::path& path, const std::vector<table::FieldDef>& fields,
               const std::vector<table::FieldValues>& rows, bool unmarked = false, int deleted = -1) {
    table::CreateOptions o;
    o.format = table::DbfFormat::DBase3;
    o.codepage = CodePage::Cp852;
    o.overwrite = true;
    ASSERT_TRUE(table::create_table(path.string(), fields, o).ok());
    {
        auto c = Cursor::open(path.string(), OpenMode::Exclusive);
        ASSERT_TRUE(c.ok());
        for (size_t i = 0; i < rows.size(); ++i) {
            ASSERT_TRUE(c->append(rows[i]).ok());
            if (int(i) == deleted) { ASSERT_TRUE(c->delete_record().ok()); }
        }
    }
    if (unmarked) {
        int fd = ::open(path.c_str(), O_RDWR);
        unsigned char zero = 0;
        ASSERT_EQ(::pwrite(fd, &zero, 1, 29), 1);
        ::close(fd);
    }
}

struct DosImport : ::testing::Test {
    DataFolder folder;
    shell::Globals g;
    shell::ScriptedPrompter prompter;
    fs::path dos;

    void SetUp() override {
        books_globals(g, "ABCD", 2014, "Alfa Kft.");
        ugyfel("ABCD", "Alfa Kft.", 2014);
        {
            auto c = Cursor::open("conf.dbf", OpenMode::Shared);
            ASSERT_TRUE(c->go_top().ok());
            ASSERT_TRUE(c->replace({{"aktazon", Value("ABCD")}, {"b2", Value(true)}}).ok());
        }
        dos = folder.root / "dosprg";
        fs::create_directories(dos);
        dos_table(dos / "VALLALK.DBF",
                  {{"azonosito", 'C', 4}, {"nev", 'C', 30}, {"adoszam", 'C', 13}, {"szulhely", 'C', 20}},
                  {{{"azonosito", Value("AB")}, {"nev", Value("Őrsi Ádám")}, {"adoszam", Value("12345678-1-42")}},
                   {{"azonosito", Value("EFGH")}, {"nev", Value("Béta Bt.")}, {"adoszam", Value("87654321-2-13")}},
                   {{"azonosito", Value("A-B")}, {"nev", Value("Rossz Jel")}},
                   {{"azonosito", Value(" XY")}, {"nev", Value("Szóköz Előtte")}},
                   {{"azonosito", Value("ABCD")}, {"nev", Value("Meglévő Ügyfél")}}},
                  true);
        const std::vector<table::FieldDef> vexo = {{"sorszam", 'N', 6},   {"datum", 'D'},       {"bizszam", 'C', 10},
                                                   {"szoveg", 'C', 25},   {"penzkod", 'C', 1},  {"bevet", 'L'},
                                                   {"bruttossz", 'N', 12}, {"afakod1", 'N', 2}, {"go8", 'N', 12}};
        dos_table(dos / "VEXOAB99.DBF", vexo,
                  {{{"sorszam", Value(Decimal(1))}, {"datum", Value(ymd(1999, 2, 3))}, {"bizszam", Value("B1")},
                    {"szoveg", Value("Íróasztal")}, {"bevet", Value(true)}, {"bruttossz", Value(Decimal(1500))},
                    {"go8", Value(Decimal(9))}},
                   {{"sorszam", Value(Decimal(2))}, {"bizszam", Value("TOROLT")}},
                   {{"sorszam", Value(Decimal(3))}, {"datum", Value(ymd(1999, 4, 5))}, {"bizszam", Value("B3")}}},
                  false, 1);
        dos_table(dos / "ALKAB.DBF", {{"sorsz", 'N', 4}, {"nev", 'C', 30}, {"szulido", 'D'}},
                  {{{"sorsz", Value(Decimal(1))}, {"nev", Value("Kis")}},
                   {{"sorsz", Value(Decimal(2))}, {"nev", Value("Kiss Anna")}, {"szulido", Value(ymd(1970, 1, 2))}}});
        dos_table(dos / "BEAB99.DBF", {{"nev", 'C', 30}, {"ho", 'N', 2}, {"bruttober", 'N', 10}, {"osszeslev", 'N', 10}},
                  {{{"nev", Value("Kiss Anna")}, {"ho", Value(Decimal(3))}, {"osszeslev", Value(Decimal(777))}},
                   {{"nev", Value("Kisné Ilona")}, {"ho", Value(Decimal(4))}},
                   {{"nev", Value("Nagy Péter")}, {"ho", Value(Decimal(5))}}});
        dos_table(dos / "PARTAB.DBF", {{"partazon", 'N', 6}, {"partnev", 'C', 30}},
                  {{{"partazon", Value(Decimal(7))}, {"partnev", Value("Szállító Kft.")}}});
    }

    Konvert model() { return Konvert(Karbantartas{g, prompter, fs::current_path(), {}}); }
    bool logged(const Konvert& k, const std::string& line) {
        for (auto& l : k.naplo())
            if (l == line) return true;
        return false;
    }
};

TEST(DosNames, IdentifierAndYearFromTheCashBookFileName) {
    struct Case {
        const char* file;
        const char* id;
        int year;
    };
    for (Case c : {Case{"VEXOAB99.DBF", "AB", 1999}, {"VEXOABCD04.DBF", "ABCD", 2004}, {"VEXOAB49.DBF", "AB", 2049},
                   {"VEXOAB50.DBF", "AB", 1950}, {"vexoab99.dbf", "AB", 1999}, {"VEXOA99.DBF", "A", 1999},
                   {"VEXOA-B99.DBF", nullptr, 0}, {"VEXOABCDE04.DBF", nullptr, 0},
                   {"VEXO99.DBF", nullptr, 0}, {"VEXOABXY.DBF", nullptr, 0}, {"VEXOAB99.TXT", nullptr, 0},
                   {"VEXO../99.DBF", nullptr, 0}}) {
        auto b = dos_konyv(c.file);
        ASSERT_EQ(b.has_value(), c.id != nullptr) << c.file;
        if (!b) continue;
        EXPECT_EQ(b->azonosito, c.id) << c.file;
        EXPECT_EQ(b->ev, c.year) << c.file;
    }
}

TEST_F(DosImport, AFolderWithoutTheProgramIsRefused) {
    Konvert k = model();
    EXPECT_FALSE(k.mappa(folder.root));
    EXPECT_EQ(prompter.shown.back().text, "Ez a könyvtár NEM tartalmazza a pénztárkönyv programot!");
    EXPECT_FALSE(k.van_mappa());
    ASSERT_TRUE(k.mappa(dos));
    // The names in 852 although the header names no code page.
    EXPECT_EQ(k.ugyfelek(), (std::vector<std::string>{"Őrsi Ádám", "Béta Bt.", "Rossz Jel", "Szóköz Előtte", "Meglévő Ügyfél"}));
}

TEST_F(DosImport, OneBookWithItsEmployeesPayrollAndPartners) {
    Konvert k = model();
    ASSERT_TRUE(k.mappa(dos));
    k.import(0, 1999);
    EXPECT_EQ(g.ktar, "AB1999");  // the globals point to the book written
    EXPECT_EQ(values("AB1999/vexo.dbf", "bizszam"), (std::vector<std::string>{"B1", "B3"}));
    EXPECT_EQ(values("AB1999/vexo.dbf", "szoveg"), (std::vector<std::string>{"Íróasztal", ""}));
    EXPECT_EQ(values("AB1999/vexo.dbf", "afaesed"), (std::vector<std::string>{"1999.02.03", "1999.04.05"}));
    EXPECT_EQ(values("AB1999/vexo.dbf", "go8"), (std::vector<std::string>{"0", "0"}));  // left to the re-sort
    EXPECT_TRUE(logged(k, "Őrsi Ádám 1999     2 tétel importálva"));
    // The payroll link: the exact name first, then a leading part; the unlinked one said.
    EXPECT_EQ(values("AB1999/ber.dbf", "sorsz"), (std::vector<std::string>{"2", "1", "0"}));
    EXPECT_EQ(values("AB1999/ber.dbf", "honev"), (std::vector<std::string>{"március", "április", "május"}));
    EXPECT_EQ(values("AB1999/ber.dbf", "összeslev"), (std::vector<std::string>{"777", "0", "0"}));
    EXPECT_TRUE(logged(k, "Őrsi Ádám 1999: a(z) Nagy Péter bérrekordja (május) egyik alkalmazotthoz sem köthető"));
    EXPECT_EQ(values("AB1999/alkalm.dbf", "szulido"), (std::vector<std::string>{"", "1970.01.02"}));
    EXPECT_EQ(values("AB1999/partner.dbf", "partnev"), (std::vector<std::string>{"Szállító Kft."}));
    EXPECT_EQ(tag_names("AB1999/partner.dbf"), (std::vector<std::string>{"partazon", "partnev"}));
    EXPECT_FALSE(exists_nocase("AB1999/dbfver.dbf"));  // the schema builder completes it when chosen
    // A client and year without a cash-book file.
    k.import(1, 1999);
    EXPECT_EQ(prompter.shown.back().text, "Nincs ilyen állomány! - Béta Bt.  - 1999");
    EXPECT_FALSE(fs::exists("EFGH1999"));
    // A client whose identifier may not name a folder.
    k.import(2, 1999);
    EXPECT_NE(prompter.shown.back().text.find("nem szabályos"), std::string::npos);
}

TEST_F(DosImport, ABookOverAnExistingOneAsksAndLosesItsVersionRecord) {
    konyv(g, "AB", 1999);
    add("AB1999/szamlak.dbf", {{"bizszam", Value("MARAD")}});
    Konvert k = model();
    ASSERT_TRUE(k.mappa(dos));
    prompter.answers = {false};
    k.import(0, 1999);
    EXPECT_TRUE(logged(k, "Őrsi Ádám 1999 feldolgozás nem történt"));
    EXPECT_TRUE(values("AB1999/vexo.dbf", "bizszam").empty());
    prompter.answers = {true};
    k.import(0, 1999);
    EXPECT_EQ(values("AB1999/vexo.dbf", "bizszam"), (std::vector<std::string>{"B1", "B3"}));
    EXPECT_FALSE(exists_nocase("AB1999/dbfver.dbf"));
    EXPECT_EQ(values("AB1999/szamlak.dbf", "bizszam"), (std::vector<std::string>{"MARAD"}));
}

TEST_F(DosImport, EveryBookAsksOnceBeforeReplacing) {
    std::error_code ec;
    for (const char* f : {"vexoab04.dbf", "VEXOEFGH50.DBF", "VEXOA-B98.DBF"}) fs::copy_file(dos / "VEXOAB99.DBF", dos / f, ec);
    konyv(g, "AB", 2004);
    Konvert k = model();
    ASSERT_TRUE(k.mappa(dos));
    prompter.answers = {false};  // keep the existing book
    k.mind();
    EXPECT_EQ(prompter.shown.size(), 2u);
    EXPECT_NE(prompter.shown[0].text.find("1 könyvelés már létezik"), std::string::npos);
    EXPECT_EQ(prompter.shown[1].text, "Összesen   2 könyvelés importálása megtörtént");
    EXPECT_EQ(values("AB1999/vexo.dbf", "bizszam").size(), 2u);
    EXPECT_EQ(values("EFGH1950/vexo.dbf", "bizszam").size(), 2u);
    EXPECT_TRUE(values("AB2004/vexo.dbf", "bizszam").empty());
    EXPECT_TRUE(logged(k, "Béta Bt. 50 importálása"));
    EXPECT_TRUE(logged(k, "Őrsi Ádám 2004 feldolgozás nem történt"));
    EXPECT_FALSE(fs::exists("A-B1998"));
    EXPECT_NE(k.naplo()[0].find("VEXOA-B98.DBF"), std::string::npos);
}

TEST_F(DosImport, MasterDataCollectorsColumnCodesAndClients) {
    add("gyujtok.dbf", {{"gyujtosz", Value("A1")}, {"gyujtonev", Value("Saját név")}});
    add("rovatok.dbf", {{"rovatszam", Value("5100")}, {"rovatnev", Value("Régi anyag")}, {"modafa", Value(true)}});
    add("rovatok.dbf", {{"rovatszam", Value("9999")}, {"rovatnev", Value("Csak itt")}});
    dos_table(dos / "GYUJTOK.DBF", {{"gyujtosz", 'C', 2}, {"gyujtonev", 'C', 25}},
              {{{"gyujtosz", Value("A1")}, {"gyujtonev", Value("DOS név")}}, {{"gyujtosz", Value("B2")}, {"gyujtonev", Value("Bolt")}}});
    dos_table(dos / "ROVATOK.DBF", {{"rovatszam", 'C', 4}, {"rovatnev", 'C', 30}, {"oszlop", 'N', 1}},
              {{{"rovatszam", Value("5100")}, {"rovatnev", Value("Anyag")}, {"oszlop", Value(Decimal(3))}},
               {{"rovatszam", Value("1100")}, {"rovatnev", Value("Bevétel")}, {"oszlop", Value(Decimal(1))}}});
    Konvert k = model();
    ASSERT_TRUE(k.mappa(dos));
    prompter.answers = {false};  // keep the register, the DOS codes overwrite theirs
    k.torzsadatok();
    EXPECT_EQ(values("gyujtok.dbf", "gyujtonev"), (std::vector<std::string>{"Saját név", "Bolt"}));
    EXPECT_EQ(values("rovatok.dbf", "rovatnev"), (std::vector<std::string>{"Anyag", "Csak itt", "Bevétel"}));
    EXPECT_EQ(values("rovatok.dbf", "modafa"), (std::vector<std::string>{"F", "F", "F"}));
    // Clients: new ones appended, the existing one unchanged, identifiers that break the rule left out.
    EXPECT_EQ(values("vallalk.dbf", "azonosito"), (std::vector<std::string>{"ABCD", "AB", "EFGH"}));
    EXPECT_EQ(values("vallalk.dbf", "nev")[0], "Alfa Kft.");
    EXPECT_EQ(values("vallalk.dbf", "afas"), (std::vector<std::string>{"F", "F", "T"}));
    EXPECT_TRUE(logged(k, "A(z) Rossz Jel ügyfél azonosítója (A-B) nem szabályos, az ügyfél kimaradt"));
    EXPECT_TRUE(logged(k, "Vállalkozó törzs importálása kész!"));
    EXPECT_EQ(tag_names("vallalk.dbf"), (std::vector<std::string>{"nev"}));
    // Emptied first: exactly the DOS codes.
    prompter.answers = {true};
    k.torzsadatok();
    EXPECT_EQ(values("rovatok.dbf", "rovatszam"), (std::vector<std::string>{"5100", "1100"}));
}

TEST_F(DosImport, LeavingPutsTheCurrentBooksBack) {
    Konvert k = model();
    ASSERT_TRUE(k.mappa(dos));
    k.import(0, 1999);
    ASSERT_EQ(g.ktar, "AB1999");
    std::string caption;
    k.kilepes([&](const std::string& c) { caption = c; });
    EXPECT_EQ(g.ktar, "ABCD2014");
    EXPECT_EQ(g.hova, "ABCD2014/vexo.dbf");
    EXPECT_EQ(g.kev, "2014");
    EXPECT_TRUE(g.bx[1]);
    EXPECT_EQ(caption, "Ledvora V22.10 [Alfa Kft. - 2014]");
    for (const char* t : {"vexo.dbf", "partner.dbf", "alkalm.dbf", "ber.dbf"}) EXPECT_TRUE(exists_nocase("ABCD2014/" + std::string(t))) << t;
}

// The DOS program wrote 852 only: a header that says 1250 (as a Windows program that once opened
// the table may have marked it, without converting a byte) is read as 852 and said in the log.
TEST_F(DosImport, AHeaderNamingAnotherCodePageIsReadAsTheDosProgramsAndSaid) {
    auto jelol = [](const fs::path& p, unsigned char byte) {
        int fd = ::open(p.c_str(), O_RDWR);
        ASSERT_EQ(::pwrite(fd, &byte, 1, 29), 1);
        ::close(fd);
    };
    jelol(dos / "VEXOAB99.DBF", 0xC8);  // 1250
    jelol(dos / "PARTAB.DBF", 0xEE);    // no code page we know
    Konvert k = model();
    ASSERT_TRUE(k.mappa(dos));
    k.import(0, 1999);
    EXPECT_EQ(values("AB1999/vexo.dbf", "szoveg"), (std::vector<std::string>{"Íróasztal", ""}));
    EXPECT_EQ(values("AB1999/partner.dbf", "partnev"), (std::vector<std::string>{"Szállító Kft."}));
    EXPECT_TRUE(logged(k, "Őrsi Ádám 1999: A(z) VEXOAB99.DBF fejléce a(z) 1250-es kódlapot jelöli, de a DOS-os "
                          "program 852-es kódlappal írt: a szövegei 852-es kódlap szerint kerülnek át."));
    EXPECT_TRUE(logged(k, "Őrsi Ádám 1999: A(z) PARTAB.DBF fejléce ismeretlen kódlapot jelöl (0xEE), de a DOS-os "
                          "program 852-es kódlappal írt: a szövegei 852-es kódlap szerint kerülnek át."));
    // Unmarked and 852-marked headers are the DOS program's own: nothing to say.
    for (auto& l : k.naplo()) EXPECT_EQ(l.find("ALKAB.DBF fejléce"), std::string::npos) << l;
}

// A DOS file that cannot be read is named as the user's file, never as the program's private copy.
TEST_F(DosImport, AFailureNamesTheUsersFileNotThePrivateCopy) {
    std::ofstream(dos / "ALKAB.DBF", std::ios::binary | std::ios::trunc) << "nem tabla";
    Konvert k = model();
    ASSERT_TRUE(k.mappa(dos));
    k.import(0, 1999);
    ASSERT_FALSE(prompter.shown.empty());
    const std::string& m = prompter.shown.back().text;
    EXPECT_NE(m.find((dos / "ALKAB.DBF").string()), std::string::npos) << m;
    EXPECT_EQ(m.find("dos-"), std::string::npos) << m;
    for (auto& l : k.naplo()) EXPECT_EQ(l.find("dos-"), std::string::npos) << l;
    EXPECT_FALSE(fs::exists("AB1999/vexo.dbf"));  // nothing of the book written
}

// A DOS number field that holds no number, or a date field that holds no date, refuses the
// book, naming the user's file, the record and the field; nothing of the book is written (it is
// never stored as 0 or as an empty date).
TEST_F(DosImport, AFieldThatHoldsNoNumberRefusesTheBookNamingItsRecord) {
    struct Eset {
        const char* fajl;
        const char* mezo;
        std::string bajtok;
    } esetek[] = {
        {"BEAB99.DBF", "BRUTTOBER", "nyolc     "},
        {"VEXOAB99.DBF", "DATUM", "1999x203"},
    };
    // The payroll is read after the cash book: its case comes first, while the cash book is whole.
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.fajl);
        {
            auto c = Cursor::open((dos / e.fajl).string(), OpenMode::ReadOnly);
            ASSERT_TRUE(c.ok());
            const table::Schema& sc = c->schema();
            const auto& f = sc.field(sc.find(e.mezo));
            const off_t at = off_t(sc.header_length() + sc.record_length() * 2 + f.offset);  // record 3
            c->close();
            int fd = ::open((dos / e.fajl).c_str(), O_RDWR);
            ASSERT_EQ(::pwrite(fd, e.bajtok.data(), e.bajtok.size(), at), ssize_t(e.bajtok.size()));
            ::close(fd);
        }
        Konvert k = model();
        ASSERT_TRUE(k.mappa(dos));
        prompter.shown.clear();
        k.import(0, 1999);
        ASSERT_FALSE(prompter.shown.empty());
        const std::string& m = prompter.shown.back().text;
        EXPECT_NE(m.find(std::string("A(z) ") + e.fajl + " tábla 3. rekordjának " + e.mezo + " mezője: hibás"),
                  std::string::npos) << m;
        EXPECT_EQ(m.find("dos-"), std::string::npos) << m;
        EXPECT_FALSE(fs::exists("AB1999/vexo.dbf"));
    }
}

// Control characters of the DOS texts are not taken over.
TEST_F(DosImport, ControlCharactersOfTheDosTextsAreDropped) {
    static const char kNev[] = "Száll\0ító\tKft.\x7f";
    dos_table(dos / "PARTAB.DBF", {{"partazon", 'N', 6}, {"partnev", 'C', 30}},
              {{{"partazon", Value(Decimal(7))}, {"partnev", Value(std::string(kNev, sizeof kNev - 1))}}});
    Konvert k = model();
    ASSERT_TRUE(k.mappa(dos));
    k.import(0, 1999);
    EXPECT_EQ(values("AB1999/partner.dbf", "partnev"), (std::vector<std::string>{"SzállítóKft."}));
}

TEST_F(DosImport, KilledMidSwapTheBookIsWholeAfterwards) {
    for (size_t at : {0, 3}) {
        int code = swap::test::run_killed_at(at, [&] {
            Konvert k = model();
            if (!k.mappa(dos)) return false;
            k.import(0, 1999);
            return true;
        });
        ASSERT_EQ(code, -1);
        shell::note_unfinished_swaps(prompter);
        EXPECT_EQ(values("AB1999/vexo.dbf", "bizszam"), (std::vector<std::string>{"B1", "B3"}));
        EXPECT_EQ(values("AB1999/ber.dbf", "sorsz").size(), 3u);
        EXPECT_FALSE(work_folders_left());
        fs::remove_all("AB1999");
    }
}

}  // namespace

// ---- the window ----

#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "masterdata/konvert_view.h"
#include "shell/tests/widgettest.h"

namespace {

TEST_F(DosImport, WindowChoosesTheFolderAndImportsABook) {
    shell::testing::app();
    shell::globals() = g;
    auto was = mappavalaszto();
    mappavalaszto() = [this](QWidget*, const QString&, const fs::path&) { return dos; };
    konvert f(&prompter);
    shell::testing::show_active(f);
    EXPECT_FALSE(f.import_gomb()->isEnabled());
    f.kivalaszt()->click();
    EXPECT_FALSE(f.kivalaszt()->isEnabled());
    EXPECT_TRUE(f.import_gomb()->isEnabled());
    EXPECT_EQ(f.ugyfelek()->count(), 5);
    f.ev()->setValue(1999);
    f.import_gomb()->click();
    EXPECT_EQ(values("AB1999/vexo.dbf", "bizszam").size(), 2u);
    EXPECT_GT(f.esemenyek()->count(), 5);
    EXPECT_EQ(shell::globals().ktar, "AB1999");
    f.reject();  // leaving puts the current books back
    EXPECT_EQ(shell::globals().ktar, "ABCD2014");
    mappavalaszto() = was;
}

}  // namespace
