// The time-tracking client against a stand-in service and on CSV files: the request on the
// wire, the argument checks, the report lines as records, every failure with its message and
// nothing written, and no secret in a trace or a message.
#include <gtest/gtest.h>
#include <spawn.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>


#include "fixture.h"
#include "online/olm2dbf.h"
#include "online/tabla.h"
#include "platform/core/path.h"
#include "shell/munkamappa.h"

extern char** environ;

using namespace vexo;
using namespace vexo::online;
using namespace vexo::online::testing;

namespace {

namespace fs = std::filesystem;

constexpr const char* kPassword = "Jóáűó";           // its Base64 has "+", "/" and "="
constexpr const char* kPasswordB64 = "SvPh+/M=";
constexpr const char* kToken = "0A1B2C3D";

Date d(int y, int m, int day) { return *Date::from_ymd(y, m, day); }

// The hours read from a CSV file as the payroll entry screen reads them.
Olm2dbfArgs ber_csv(const fs::path& csv) {
    Olm2dbfArgs a;
    a.tipus = "ber";
    a.fejlec = true;
    a.tabla = "olmber";
    a.mutat = a.utf8 = true;
    a.csv = csv.string();
    return a;
}

class Olm : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        fs::create_directories(out());
        fs::create_directories(traces());
    }
    fs::path out() const { return dir / "munka"; }
    fs::path traces() const { return dir / "nyom"; }

    Olm2dbfArgs ber() const {
        Olm2dbfArgs a;
        a.client_token = kToken;
        a.torzsszamok = "A1,A2";
        a.datum_tol = d(2014, 3, 1);
        a.datum_ig = d(2014, 3, 31);
        a.tipus = "ber";
        a.felhasznalo = "Kovács";
        a.jelszo = kPassword;
        a.adoszam = "12345678-1-12";
        a.fejlec = true;
        a.tabla = "olmber";
        a.mutat = true;
        a.ment = true;
        return a;
    }
    OlmKornyezet env(const std::string& host) {
        OlmKornyezet e;
        e.host = host;
        e.prompter = &prompter;
        e.jelez = [this](const std::string& t) { notices.push_back(t); };
        e.mappa = out();
        e.nyomkovetes = traces();
        e.timeout_ms = 2000;
        return e;
    }
    // Runs the routine; the message shown, if any.
    bool run(const Olm2dbfArgs& a, const OlmKornyezet& e) {
        myvalasz = false;
        prompter.shown.clear();
        return olm2dbf(a, myvalasz, e);
    }
    std::string shown() const { return prompter.shown.empty() ? std::string() : prompter.shown.back().text; }

    shell::ScriptedPrompter prompter;
    std::vector<std::string> notices;
    bool myvalasz = false;
};

TEST_F(Olm, RequestLineHeadersAndTraceAsTheServiceExpects) {
    StandInServer server([](const Received&) { return text_reply(200, "fejlec\nA1;Kiss Anna;8\n"); });
    Olm2dbfArgs a = ber();
    a.tipus = " BER ";
    a.torzsszamok = "A&1,B+2#=";
    ASSERT_TRUE(run(a, env(server.host()))) << shown();
    EXPECT_TRUE(myvalasz);
    ASSERT_EQ(server.received().size(), 1u);
    const Received& r = server.received()[0];
    EXPECT_EQ(r.target,
              "/api/report/sum?v=2&user=A%261%2CB%2B2%23%3D&date_from=2014-03-01&date_to=2014-03-31&sum=BER"
              "&password=SvPh%2B%2FM%3D&username=S2924WNz&tax=12345678112");
    EXPECT_EQ(r.header("client-token"), kToken);
    EXPECT_FALSE(r.has_header("authorization"));  // credentials only on a challenge
    EXPECT_EQ(notices, (std::vector<std::string>{"Adatok lekérdezése...", "Adatok feldolgozása...", ""}));

    // The trace of the kind as passed: the request with both Base64 values masked, no header.
    std::string keres = slurp(traces() / "_olm2dbf_BER_keres.txt");
    EXPECT_NE(keres.find("&password=********&username=********&tax=12345678112"), std::string::npos) << keres;
    EXPECT_EQ(keres.find("SvPh"), std::string::npos);
    EXPECT_EQ(keres.find("S2924WNz"), std::string::npos);
    EXPECT_EQ(keres.find(kToken), std::string::npos);
    EXPECT_EQ(slurp(traces() / "_olm2dbf_BER_valasz.txt"), "fejlec\nA1;Kiss Anna;8\n");
    struct stat st {};
    ASSERT_EQ(::stat((traces() / "_olm2dbf_BER_keres.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(Olm, CredentialsAnswerTheServersChallenge) {
    StandInServer server([](const Received& r) {
        if (r.header("authorization").rfind("Basic ", 0) == 0) return text_reply(200, "A1;x\n");
        Reply ask = text_reply(401, "");
        ask.headers = {{"WWW-Authenticate", "Basic realm=\"olm\""}};
        return ask;
    });
    Olm2dbfArgs a = ber();
    a.fejlec = false;
    EXPECT_TRUE(run(a, env(server.host()))) << shown();
    ASSERT_EQ(server.received().size(), 2u);
    EXPECT_FALSE(server.received()[0].has_header("authorization"));
}

TEST_F(Olm, EmptyArgumentsGiveTheNineMessagesAlone) {
    Olm2dbfArgs a;
    a.mutat = true;
    a.ment = true;
    EXPECT_FALSE(run(a, env("127.0.0.1:1")));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].ikon, shell::Ikon::Hiba);
    EXPECT_EQ(prompter.shown[0].title, "Hiba");
    EXPECT_EQ(shown(),
              "Client-token nincs megadva!\n\nTörzsszámok nincsenek megadva!\n\nKezdő dátum nincs megadva vagy hibás!\n\n"
              "Záró dátum nincs megadva vagy hibás!\n\nA lekérdezés típusa nincs megadva vagy hibás.\n\n"
              "Felhasználói név nincs megadva.\n\nJelszó nincs megadva.\n\nAdószám nincs megadva.\n\n"
              "DBF fájl nincs megadva.");
    EXPECT_TRUE(fs::is_empty(traces()));
    EXPECT_TRUE(fs::is_empty(out()));
    a.mutat = false;
    EXPECT_FALSE(run(a, env("127.0.0.1:1")));
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_FALSE(myvalasz);
}

TEST_F(Olm, ReportLinesBecomeRecords) {
    std::string long_staff(20, 'T');
    std::string forty = "B7;2014-03";
    for (int i = 3; i <= 40; ++i) forty += ";M" + std::to_string(i);
    struct Case {
        std::string name, kind;
        bool header;
        std::string body;
        std::vector<std::vector<std::string>> expect;  // first columns of each record, as text
    } cases[] = {
        {"header skipped even when it looks like data", "ber", true,
         "A0;Fej Ede;1\r\nA1;Kovács Ödön;\"8.5\";8,5;; 3 ;12,5\r\n",
         {{"A1", "Kovács Ödön", "8.50", "8.50", "0.00", "3.00", "12.50"}}},
        {"a quoted \";\" is text, the fields after it stay in their columns", "ber", true,
         "h\nA1;\"Kovács; Anna\";8;;\"2,5\"\n", {{"A1", "Kovács; Anna", "8.00", "0.00", "2.50"}}},
        {"a doubled quote inside quotes", "ber", true, "h\nA1;\"Kis \"\"Pali\"\" Pál\";8\n",
         {{"A1", "Kis \"Pali\" Pál", "8.00"}}},
        {"a quote in the header line is never read", "ber", true, "\"fej;ed\nA1;N;8\n", {{"A1", "N", "8.00"}}},
        {"the first line is data without the header flag", "zorv", false, "A1;2014-03;M;P\nA2;2014-03\n",
         {{"A1", "2014-03", "M", "P", ""}, {"A2", "2014-03", "", "", ""}}},
        {"40 fields fill the 33 columns", "zorv", false, forty, {{"B7", "2014-03", "M3", "M4", "M5"}}},
        {"a long staff number is cut, a letter the code page lacks is ?", "ber", true, "h\n" + long_staff + ";Жук Ő\n",
         {{std::string(15, 'T'), "??? Ő", "0.00"}}},
        {"CR LF, a final line break and blank lines add no record", "ber", true, "h\r\n\r\nA1;N\r\n\r\n",
         {{"A1", "N", "0.00"}}},
        {"coded periods", "spec", false, "A1;12;2014-03-02;2014,03,05;7.25\n", {{"A1", "12", "2014.03.02", "2014.03.05", "7.25"}}},
    };
    for (const Case& c : cases) {
        StandInServer server([&](const Received&) { return text_reply(200, c.body); });
        Olm2dbfArgs a = ber();
        a.tipus = c.kind;
        a.fejlec = c.header;
        ASSERT_TRUE(run(a, env(server.host()))) << c.name << ": " << shown();
        auto rows = records(out() / "olmber.dbf");
        ASSERT_EQ(rows.size(), c.expect.size()) << c.name;
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t k = 0; k < c.expect[i].size(); ++k) {
                const Value& v = rows[i][k];
                std::string got = v.is_numeric() ? v.as_decimal().to_string(k == 1 && c.kind == "spec" ? 0 : 2)
                                                 : v.type() == ValueType::Date ? v.date().to_string() : v.text();
                EXPECT_EQ(got, c.expect[i][k]) << c.name << " record " << i << " column " << k;
            }
    }
}

// A table from an earlier run, which every failure must leave as it was.
void earlier_table(const fs::path& folder) {
    ASSERT_TRUE(uj_tabla(folder, "olmber", olm_oszlopok("ber"), {{{"torzsszam", Value("ELOZO")}}}).ok());
}

TEST_F(Olm, FailuresShowTheirMessageAndKeepTheEarlierTable) {
    StandInServer silent([](const Received&) { return http::testing::silence(); });
    const std::string refused = "127.0.0.1:" + std::to_string(http::testing::closed_port());
    auto canned = [](int status, std::string body, std::string type = "text/plain; charset=utf-8") {
        return std::make_unique<StandInServer>([=](const Received&) { return text_reply(status, body, type); });
    };
    auto html500 = canned(500, "<html><body>Internal Server Error</body></html>", "text/html");
    auto html200 = canned(200, "<!DOCTYPE html><html>proxy</html>", "text/html");
    auto nosemi = canned(200, "h\nA1 Kiss Anna 8\n");
    auto wide = canned(200, "h\nA1;N;1000\n");
    auto longline = canned(200, "h\nA1;" + std::string(8200, 'x') + "\n");
    auto badutf8 = canned(200, "h\nA1;\xC3\x28;1\n");
    auto empty = canned(200, "");
    auto creds = canned(401, "Bad credentials!");
    auto midbody = canned(200, "h\nA1;N;1\nThe company not exists!\ntokens are required!\n");
    auto letters = canned(200, "h\nA1;N;8\nA2;Kis Pál;nyolc\n");
    std::string bracket_empty = "Kapcsolat létrehozása nem sikerült!\n[]\n\n" + std::string(kOlmFeldolgozas);
    struct Case {
        std::string name, host;
        bool untrusted;
        std::string message;
    } cases[] = {
        {"time-out", silent.host(), false,
         "Kapcsolat létrehozása nem sikerült!\n[Időtúllépés: a szolgáltatás 2 másodpercen belül nem válaszolt.]\n\n" +
             std::string(kOlmFeldolgozas)},
        {"refused port", refused, false,
         "Kapcsolat létrehozása nem sikerült!\n[" + std::string(http::kElutasitva) + "]\n\n" + kOlmFeldolgozas},
        {"untrusted certificate", html200->host(), true,
         "Kapcsolat létrehozása nem sikerült!\n[" + std::string(http::kTanusitvany) + "]\n\n" + kOlmFeldolgozas},
        {"http address", "http://" + html200->host(), false,
         "A HTTP kapcsolat létrehozása nem sikerült!\n[A szolgáltatás gépének neve nincs beállítva vagy hibás "
         "(Beállítások).]"},
        {"no host set", "", false,
         "A HTTP kapcsolat létrehozása nem sikerült!\n[A szolgáltatás gépének neve nincs beállítva vagy hibás "
         "(Beállítások).]"},
        {"500 with HTML", html500->host(), false, "A szolgáltatás hibás választ adott (HTTP 500)!"},
        {"an HTML page with 200", html200->host(), false,
         "A szöveg nem az időnyilvántartás jelentése, hanem egy weboldal (HTML).\n\n" + std::string(kOlmFeldolgozas)},
        {"a data line without separators", nosemi->host(), false,
         "A(z) 2. sorban nincs pontosvessző (;), így nem az időnyilvántartás jelentésének sora.\n\n" +
             std::string(kOlmFeldolgozas)},
        {"a number too wide for its column", wide->host(), false,
         "A(z) 2. sor 3. mezője (ledora): a(z) 1000.00 nem fér el az oszlopában (legfeljebb 999.99 lehet).\n\n" +
             std::string(kOlmFeldolgozas)},
        {"hours that are no number", letters->host(), false,
         "A(z) 3. sor 3. mezője (ledora): a(z) „nyolc” nem szám.\n\n" + std::string(kOlmFeldolgozas)},
        {"a line over 8192 characters", longline->host(), false,
         "A(z) 2. sor túl hosszú: 8203 karakter, legfeljebb 8192 lehet.\n\n" + std::string(kOlmFeldolgozas)},
        {"bad UTF-8 where UTF-8 is said", badutf8->host(), false,
         "A válasz szövege nem olvasható a szolgáltatás által megadott karakterkészlettel.\n\n" +
             std::string(kOlmFeldolgozas)},
        {"an empty answer", empty->host(), false, bracket_empty},
        {"refused credentials with 401", creds->host(), false,
         "Hibás felhasználói név vagy jelszó vagy lejárt a szolgáltatás!\n[Bad credentials!]"},
        {"error words in the middle of the body", midbody->host(), false,
         "Hibás Client-token!\n[h\nA1;N;1\nThe company not exists!\ntokens are required!\n]\n\n"
         "Hibás adószám!\n[h\nA1;N;1\nThe company not exists!\ntokens are required!\n]"},
    };
    for (const Case& c : cases) {
        earlier_table(out());
        http::set_extra_ca_certificates(c.untrusted ? std::string() : http::testing::Certificates::get().ca_pem);
        EXPECT_FALSE(run(ber(), env(c.host))) << c.name;
        EXPECT_FALSE(myvalasz) << c.name;
        EXPECT_EQ(shown(), c.message + "\n\n" + kOlmElerheto) << c.name;
        auto rows = records(out() / "olmber.dbf");
        ASSERT_EQ(rows.size(), 1u) << c.name;
        EXPECT_EQ(rows[0][0].text(), "ELOZO") << c.name;
        EXPECT_EQ(shown().find(kPassword), std::string::npos) << c.name;
        EXPECT_EQ(shown().find(kPasswordB64), std::string::npos) << c.name;
        EXPECT_EQ(shown().find("127.0.0.1"), std::string::npos) << c.name;
    }
}

TEST_F(Olm, CsvFilesAreReadInsteadOfTheService) {
    const fs::path csv = dir / "BER_2014-03_12345678.CSV";
    spit(csv, "\xEF\xBB\xBFtorzsszam;nev\nA1;Szőke Őrs;7,5\n");
    Olm2dbfArgs a;  // the service's arguments are not needed
    a.tipus = "ber";
    a.fejlec = true;
    a.tabla = "olmber";
    a.mutat = a.ment = a.utf8 = true;
    a.csv = olm_csv_fajl(dir.dir.string() + "/", "ber", "2014", 3, "12345678-1-12");
    EXPECT_EQ(a.csv, dir.dir.string() + "/ber_2014-03_12345678.csv");
    ASSERT_TRUE(run(a, env(""))) << shown();  // found in any case of its letters
    auto rows = records(out() / "olmber.dbf");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1].text(), "Szőke Őrs");
    EXPECT_EQ(rows[0][2].as_decimal().to_string(2), "7.50");
    EXPECT_EQ(slurp(traces() / "_olm2dbf_ber_import.txt"), "torzsszam;nev\nA1;Szőke Őrs;7,5\n");

    a.csv = (dir / "nincs.csv").string();
    EXPECT_FALSE(run(a, env("")));
    EXPECT_EQ(shown(), "Import CSV fájl nem létezik!\n[" + a.csv + "]\n\n" + kOlmCsvHiba);
    EXPECT_EQ(records(out() / "olmber.dbf").size(), 1u);
}

// A CSV file is a local file: a refusal says which line is wrong and how, never that a service
// could not be reached, and keeps the earlier table.
TEST_F(Olm, ACsvFileIsRefusedNamingItsLineAndWhatIsWrong) {
    const fs::path csv = dir / "ber.csv";
    Olm2dbfArgs a = ber_csv(csv);
    const std::string hol = "\n[" + csv.string() + "]\n\n" + kOlmCsvHiba;
    struct Eset {
        const char* mi;
        std::string tartalom, uzenet;
    } esetek[] = {
        {"a line over 8192 characters", "h\nA1;N;1\nA2;" + std::string(8200, 'x') + "\n",
         "A(z) 3. sor túl hosszú: 8203 karakter, legfeljebb 8192 lehet." + hol},
        {"a line without a separator", "h\r\nA1;N;1\r\n\r\nA2 Kis Pál 8\r\n",
         "A(z) 4. sorban nincs pontosvessző (;), így nem az időnyilvántartás jelentésének sora." + hol},
        {"a number too wide for its column", "h\nA1;N;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19\nA2;N;1;22000\n",
         "A(z) 3. sor 4. mezője (szabora): a(z) 22000.00 nem fér el az oszlopában (legfeljebb 999.99 lehet)." + hol},
        {"hours that are no number", "h\nA1;Kis Pál;nyolc\n",
         "A(z) 2. sor 3. mezője (ledora): a(z) „nyolc” nem szám." + hol},
        {"a number followed by a word", "h\nA1;Kis Pál;8 óra\n",
         "A(z) 2. sor 3. mezője (ledora): a(z) „8 óra” nem szám." + hol},
        {"negative hours", "h\nA1;Kis Pál;8\nA2;Nagy Éva;-8\n",
         "A(z) 3. sor 3. mezője (ledora): a(z) „-8” negatív, óraszám nem lehet negatív." + hol},
        {"more hours than the month's days hold", "h\nA1;Kis Pál;745\n",
         "A(z) 2. sor 3. mezője (ledora): a(z) 745.00 óra több, mint amennyi a hónap 31 napjában van (744 óra)." + hol},
        {"more worked days than the month has", "h\nA1;Kis Pál;8;0;0;0;0;0;0;0;0;32\n",
         "A(z) 2. sor 12. mezője (lednap): a(z) 32.00 nap több, mint a hónap napjainak száma (31)." + hol},
        {"a quoted field left open", "h\nA1;\"Kovács; Anna;8\n",
         "A(z) 2. sor 2. mezője: az idézőjele nincs lezárva." + hol},
        {"text after a closing quote", "h\nA1;\"Kovács\" Anna;8\n",
         "A(z) 2. sor 2. mezője: a záró idézőjele után még szöveg áll („Anna;8”)." + hol},
        {"bytes that are not UTF-8", "h\nA1;Kovács;1\nA2;Szab\xF3;2\n",
         "A fájl nem UTF-8 kódolású szöveg: a(z) 3. sorában olyan bájt áll (0xF3), amely UTF-8 szövegben nem "
         "fordulhat elő.\n[" + csv.string() + "]\n\n" + kOlmCsvHiba},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.mi);
        earlier_table(out());
        spit(csv, e.tartalom);
        EXPECT_FALSE(run(a, env("")));
        EXPECT_FALSE(myvalasz);
        EXPECT_EQ(shown(), e.uzenet);
        EXPECT_EQ(shown().find(kOlmElerheto), std::string::npos);
        EXPECT_EQ(shown().find(kOlmFeldolgozas), std::string::npos);
        auto rows = records(out() / "olmber.dbf");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][0].text(), "ELOZO");
    }
}

// The month's length bounds its hours: February 2014 holds 672, March 744.
TEST_F(Olm, TheMonthsDaysBoundItsHours) {
    const fs::path csv = dir / "ber.csv";
    Olm2dbfArgs a = ber_csv(csv);
    a.datum_tol = d(2014, 2, 1);
    a.datum_ig = d(2014, 2, 28);
    spit(csv, "h\nA1;Kis Pál;672\n");
    EXPECT_TRUE(run(a, env(""))) << shown();
    spit(csv, "h\nA1;Kis Pál;672.01\n");
    EXPECT_FALSE(run(a, env("")));
    EXPECT_EQ(shown(), "A(z) 2. sor 3. mezője (ledora): a(z) 672.01 óra több, mint amennyi a hónap 28 napjában van (672 "
                       "óra).\n[" + csv.string() + "]\n\n" + kOlmCsvHiba);
    // A coded period's hours by its own days; a code is a whole number; a date is a date.
    a.tipus = "spec";
    a.fejlec = false;
    a.tabla = "olmspec";
    struct Eset {
        const char* sor;
        std::string uzenet;
    } esetek[] = {
        {"A1;12;2014-02-03;2014-02-04;48\n", ""},
        {"A1;12;2014-02-03;2014-02-04;48.5\n",
         "A(z) 1. sor 5. mezője (kodora): a(z) 48.50 óra több, mint amennyi a(z) 2014.02.03–2014.02.04 időszak 2 "
         "napjában van (48 óra)."},
        {"A1;1.5;2014-02-03;2014-02-04;8\n", "A(z) 1. sor 2. mezője (kod): a(z) „1.5” nem egész szám."},
        {"A1;12;2014-02-30;2014-02-04;8\n", "A(z) 1. sor 3. mezője (datumtol): a(z) „2014-02-30” nem dátum (év.hó.nap)."},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.sor);
        spit(csv, e.sor);
        EXPECT_EQ(run(a, env("")), e.uzenet.empty());
        if (!e.uzenet.empty()) {
            EXPECT_EQ(shown(), e.uzenet + "\n[" + csv.string() + "]\n\n" + kOlmCsvHiba);
        }
    }
}

// A file past the limit is refused before it is read, naming the limit.
TEST_F(Olm, AFilePastTheLimitIsRefusedNamingIt) {
    const fs::path csv = dir / "ber.csv";
    {
        std::ofstream f(csv, std::ios::binary);
        f << "h\nA1;N;8\n";
        f.seekp(std::streamoff(kOlmLegnagyobb) + 10);
        f << "\n";
    }
    earlier_table(out());
    EXPECT_FALSE(run(ber_csv(csv), env("")));
    EXPECT_EQ(shown(), "Az import CSV fájl túl nagy (33 MB): legfeljebb 32 MB lehet; egy hónap időnyilvántartása ennél "
                       "jóval kisebb.\n[" + csv.string() + "]\n\n" + kOlmCsvHiba);
    EXPECT_EQ(records(out() / "olmber.dbf").size(), 1u);
}

// A pipe or a folder in the file's place is refused, never waited on.
TEST_F(Olm, APipeOrAFolderInTheFilesPlaceIsRefused) {
    const fs::path csv = dir / "ber.csv";
    const fs::path valodi = dir / "valodi.csv";
    spit(valodi, "torzsszam;nev;ledora\r\n1;Kovács Anna;8\r\n");
    for (const char* mi : {"a pipe", "a folder", "a link to a readable file"}) {
        SCOPED_TRACE(mi);
        fs::remove_all(csv);
        if (mi[2] == 'p') ASSERT_EQ(::mkfifo(csv.c_str(), 0600), 0);
        else if (mi[2] == 'f') fs::create_directory(csv);
        else fs::create_symlink(valodi, csv);
        earlier_table(out());
        EXPECT_FALSE(run(ber_csv(csv), env("")));
        EXPECT_EQ(shown(), "Import CSV fájl nem olvasható: nem közönséges fájl!\n[" + csv.string() + "]\n\n" + kOlmCsvHiba);
        EXPECT_EQ(records(out() / "olmber.dbf").size(), 1u);
    }
    fs::remove_all(csv);
    fs::remove(valodi);
}

// A file without a data line (empty, or its header alone) replaces the earlier table only when
// the user says so.
TEST_F(Olm, AnEmptyOrHeaderOnlyFileAsksBeforeReplacingTheTable) {
    const fs::path csv = dir / "ber.csv";
    Olm2dbfArgs a = ber_csv(csv);
    for (const char* tartalom : {"", "torzsszam;nev;ledora\r\n", "\n\n"}) {
        SCOPED_TRACE(tartalom);
        spit(csv, tartalom);
        earlier_table(out());
        prompter.answers = {false};
        EXPECT_FALSE(run(a, env("")));
        EXPECT_FALSE(myvalasz);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].ikon, shell::Ikon::Kerdes);
        EXPECT_NE(prompter.shown[0].text.find("egyetlen adatsort sem tartalmaz"), std::string::npos);
        EXPECT_NE(prompter.shown[0].text.find(csv.string()), std::string::npos);
        EXPECT_EQ(records(out() / "olmber.dbf").size(), 1u);  // the earlier month stays
        prompter.answers = {true};
        EXPECT_TRUE(run(a, env("")));
        EXPECT_TRUE(myvalasz);
        EXPECT_TRUE(records(out() / "olmber.dbf").empty());
    }
    // Without anybody to ask, nothing is replaced.
    earlier_table(out());
    a.mutat = false;
    EXPECT_FALSE(run(a, env("")));
    EXPECT_EQ(records(out() / "olmber.dbf").size(), 1u);
}

// Control characters of a field (a NUL among them) are not stored.
TEST_F(Olm, ControlCharactersOfTheFieldsAreDropped) {
    const fs::path csv = dir / "ber.csv";
    static const char kSor[] = "h\nA\0" "1;Kis\0 P\x01" "\x7f" "ál\t;8.5\n";
    spit(csv, std::string(kSor, sizeof kSor - 1));
    Olm2dbfArgs a = ber_csv(csv);
    ASSERT_TRUE(run(a, env(""))) << shown();
    auto rows = records(out() / "olmber.dbf");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].text(), "A1");
    EXPECT_EQ(rows[0][1].text(), "Kis Pál");
    EXPECT_EQ(rows[0][2].as_decimal().to_string(2), "8.50");
}

// Runs this test program's `test` in a child process with the variables `env` added to ours;
// its pid (-1 when it could not start).
pid_t gyerek(const std::string& test, const std::vector<std::string>& env) {
    std::string filter = "--gtest_filter=" + test;
    std::vector<char*> argv{const_cast<char*>("/proc/self/exe"), filter.data(), nullptr};
    std::vector<std::string> vars = env;
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    for (std::string& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    pid_t pid;
    return posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), envp.data()) == 0 ? pid : -1;
}

// Run as a child by the next test: reads the CSV file named in the environment into the
// session folder and writes that folder's path where the environment says, then ends without
// removing it so that the parent can look.
TEST(OlmChild, OneSession) {
    const char* csv = std::getenv("LEDVORA_OLM_CSV");
    if (!csv) GTEST_SKIP() << "run by TwoSessionsWriteTheirOwnTables";
    Olm2dbfArgs a;
    a.tipus = "zorv";
    a.tabla = "olmzorv";
    a.csv = csv;
    bool ok = false;
    OlmKornyezet e;
    if (!olm2dbf(a, ok, e)) std::_Exit(3);
    spit(std::getenv("LEDVORA_OLM_OUT"), shell::session_folder()->string());
    std::_Exit(0);
}

// Run as a child by the next test: a disk that fills up while the table is written.
TEST(OlmChild, FullDisk) {
    const char* folder = std::getenv("LEDVORA_OLM_FULL");
    if (!folder) GTEST_SKIP() << "run by AFullDiskLeavesNoHalfTable";
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit lim {8192, 8192};
    ::setrlimit(RLIMIT_FSIZE, &lim);
    Olm2dbfArgs a = ber_csv(fs::path(folder) / "ber.csv");
    a.fejlec = false;
    shell::ScriptedPrompter prompter;
    OlmKornyezet e;
    e.mappa = folder;
    e.prompter = &prompter;
    bool ok = false;
    if (olm2dbf(a, ok, e) || ok) std::_Exit(3);
    if (prompter.shown.empty() || prompter.shown[0].text.rfind("Fájl létrehozása nem sikerült!\n[", 0) != 0) std::_Exit(4);
    std::_Exit(0);
}

// Run as a child by the next test: imports the CSV file named in the environment.
TEST(OlmChild, BigFile) {
    const char* folder = std::getenv("LEDVORA_OLM_BIG");
    if (!folder) GTEST_SKIP() << "run by ThreeMillionLinesImportInBoundedMemory";
    Olm2dbfArgs a = ber_csv(fs::path(folder) / "ber.csv");
    a.mutat = false;
    OlmKornyezet e;
    e.mappa = folder;
    bool ok = false;
    std::_Exit(olm2dbf(a, ok, e) && ok ? 0 : 3);
}

// 3,000,000 short lines (21 MB) are checked and written one at a time: the child's peak
// memory stays far below what keeping them would take (about 580 bytes a line, 1.7 GB).
TEST_F(Olm, ThreeMillionLinesImportInBoundedMemory) {
    constexpr int kSorok = 3'000'000;
    {
        std::ofstream f(out() / "ber.csv", std::ios::binary);
        f << "h\n";
        std::string block;
        for (int i = 0; i < kSorok; ++i) {
            block += "A1;N;8\n";
            if (block.size() > (1 << 20)) {
                f << block;
                block.clear();
            }
        }
        f << block;
    }
    ASSERT_GE(fs::file_size(out() / "ber.csv"), 20u << 20);
    const pid_t pid = gyerek("OlmChild.BigFile", {"LEDVORA_OLM_BIG=" + out().string()});
    ASSERT_GT(pid, 0);
    int status = 0;
    struct rusage use {};
    ASSERT_EQ(::wait4(pid, &status, 0, &use), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
    EXPECT_LT(use.ru_maxrss, 200L * 1024) << "peak " << use.ru_maxrss / 1024 << " MB";  // kilobytes
    auto c = table::Cursor::open((out() / "olmber.dbf").string(), table::OpenMode::ReadOnly);
    ASSERT_TRUE(c.ok());
    EXPECT_EQ(c->record_count(), uint32_t(kSorok));
    c->close();
    fs::remove(out() / "olmber.dbf");
}

TEST_F(Olm, AFullDiskLeavesNoHalfTable) {
    std::string csv;
    for (int i = 0; i < 200; ++i) csv += "A" + std::to_string(i) + ";Dolgozó " + std::to_string(i) + ";8\n";
    spit(out() / "ber.csv", csv);
    const pid_t pid = gyerek("OlmChild.FullDisk", {"LEDVORA_OLM_FULL=" + out().string()});
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
    EXPECT_FALSE(exists_nocase((out() / "olmber.dbf").string()));
}

TEST_F(Olm, TwoSessionsWriteTheirOwnTables) {
    std::vector<pid_t> children;
    for (int i = 0; i < 2; ++i) {
        std::string n = std::to_string(i);
        spit(dir / ("zorv" + n + ".csv"), "K" + n + ";2014-03;M\n");
        const pid_t pid = gyerek("OlmChild.OneSession", {"LEDVORA_OLM_CSV=" + (dir / ("zorv" + n + ".csv")).string(),
                                                          "LEDVORA_OLM_OUT=" + (dir / ("folder" + n)).string()});
        ASSERT_GT(pid, 0);
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    fs::path f0 = slurp(dir / "folder0"), f1 = slurp(dir / "folder1");
    EXPECT_NE(f0, f1);
    for (auto [folder, staff] : {std::pair{f0, "K0"}, std::pair{f1, "K1"}}) {
        auto rows = records(folder / "olmzorv.dbf");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][0].text(), staff);
        struct stat st {};
        ASSERT_EQ(::stat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        fs::remove_all(folder);
    }
}

}  // namespace
