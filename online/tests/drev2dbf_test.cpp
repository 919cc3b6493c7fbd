// The company-data client against a stand-in service: the request and its headers, the
// answer read as JSON into the one-record table, the service's error codes, and every
// failure as result 1 with nothing written.
#include <gtest/gtest.h>


#include "fixture.h"
#include "online/drev2dbf.h"
#include "online/tabla.h"

using namespace vexo;
using namespace vexo::online;
using namespace vexo::online::testing;

namespace {

namespace fs = std::filesystem;

constexpr const char* kAccess = "QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVphYmNkZWZnaGlqa2xtbm9wcXJzdHV2d3h5ejAxMjM0NTY3ODk=";

const char* kCompany = R"({"id":"123","status":"1","name":"Kov\u00e1cs \u0151r \"Bt.\" \u0416","type":"9",
"address":"1234 Nagy V\u00e1ros, F\u0151 utca 1.","email":"a@b.hu","vatnum":"12345678-2-42","vatnumstatus":"0",
"euvatnum":"HU12345678","regnum":"01-09-123456","bankname":"Bank\/Rt","bankaccount":"11111111-22222222",
"bankcount":"2","pendingproceedings":"0","finsihedproceedings":"1","created":"2001-02-03",
"modified":"2016-09-30 12:00:00"})";

class Drev : public OnlineTest {
protected:
    DrevKornyezet env(const std::string& host) {
        DrevKornyezet e;
        e.host = host;
        e.token = kAccess;
        e.mappa = dir.dir;
        e.timeout_ms = 1000;
        return e;
    }
    fs::path table() const { return dir / "drev2dbf.dbf"; }
    // The result record's fields by name.
    std::map<std::string, Value> record() {
        std::map<std::string, Value> out;
        auto rows = records(table());
        EXPECT_EQ(rows.size(), 1u);
        if (rows.size() != 1) return out;
        for (size_t i = 0; i < drev_oszlopok().size(); ++i) out[drev_oszlopok()[i].name] = rows[0][i];
        return out;
    }
};

TEST_F(Drev, RequestAndHeadersAsTheServiceExpects) {
    StandInServer server([](const Received&) { return text_reply(200, kCompany, "application/json"); });
    EXPECT_EQ(drev2dbf("12345678-2-42", "AB-12-345-678", "drev2dbf", env(server.host())), 0);
    EXPECT_EQ(drev2dbf(" 1234 ", "77", "drev2dbf", env(server.host())), 0);
    ASSERT_EQ(server.received().size(), 2u);
    const Received& r = server.received()[0];
    EXPECT_EQ(r.target, "/api/v1/companydata?key=vatnum&value=12345678");
    EXPECT_EQ(r.header("access-token"), kAccess);
    EXPECT_EQ(r.header("dkey"), "ZORV");
    EXPECT_EQ(r.header("userid"), "45678");
    EXPECT_FALSE(r.has_header("authorization"));
    EXPECT_EQ(server.received()[1].target, "/api/v1/companydata?key=vatnum&value=1234");
    EXPECT_EQ(server.received()[1].header("userid"), "77");
}

TEST_F(Drev, TheAnswerBecomesOneRecord) {
    StandInServer server([](const Received&) { return text_reply(200, kCompany, "application/json"); });
    ASSERT_EQ(drev2dbf("12345678", "SN-1", "drev2dbf", env(server.host())), 0);
    auto r = record();
    EXPECT_EQ(r["id"].text(), "123");
    EXPECT_TRUE(r["cegstatusz"].logical());
    EXPECT_EQ(r["cegnev"].text(), "Kovács őr \"Bt.\" ?");
    EXPECT_EQ(r["cegforma"].text(), "Korlátolt felelősségű társaság");
    EXPECT_EQ(r["irszam"].text(), "1234");
    EXPECT_EQ(r["varos"].text(), "Nagy Város");
    EXPECT_EQ(r["cim"].text(), "Fő utca 1.");
    EXPECT_EQ(r["adoszam"].text(), "12345678-2-42");
    EXPECT_FALSE(r["aszstatusz"].logical());
    EXPECT_EQ(r["szlabank"].text(), "Bank/Rt");  // every escape is decoded
    EXPECT_TRUE(r["tobbszla"].logical());
    EXPECT_FALSE(r["vaneljar"].logical());
    EXPECT_TRUE(r["volteljar"].logical());
    EXPECT_EQ(r["letrdatum"].date().to_string(), "2001.02.03");
    EXPECT_EQ(r["valtdatum"].date().to_string(), "2016.09.30");
}

TEST_F(Drev, AnswersAndTheirResults) {
    struct Case {
        std::string name;
        int status;
        std::string body;
        int result;
        std::map<std::string, std::string> fields;  // expected texts ("T"/"F" for logicals, dates as shown)
    } cases[] = {
        {"not found", 200, R"({"code":"1009","message":["Nincs ilyen adószám"]})", 2, {}},
        {"not found with a 404", 404, R"({"code":"1009","message":["Nincs ilyen adószám"]})", 2, {}},
        {"another error code", 200, R"({"code":"1001","message":["Hibás token"]})", 1, {}},
        {"a numeric error code", 200, R"({"code":1009})", 2, {}},
        {"a message without a code", 200, R"({"message":["Hiba"]})", 1, {}},
        {"no key of the table", 200, R"({"foo":"bar"})", 1, {}},
        {"an error page of a proxy", 200, "<html><body>Bad gateway</body></html>", 1, {}},
        {"company data with a 500", 500, R"({"name":"X"})", 1, {}},
        {"an empty answer", 200, "", 1, {}},
        {"nested under data", 200, R"({"data":{"name":"Belső Kft","bankcount":1,"status":1}})", 0,
         {{"cegnev", "Belső Kft"}, {"tobbszla", "F"}, {"cegstatusz", "T"}}},
        {"no comma in the address", 200, R"({"address":"1234 Budapest Fő utca"})", 0,
         {{"irszam", "1234"}, {"varos", ""}, {"cim", ""}}},
        {"civil organisation", 200, R"({"type":"98"})", 0, {{"cegforma", "Civil szervezet"}}},
        {"sole trader", 200, R"({"type":"99"})", 0, {{"cegforma", "Egyéni vállalkozás"}}},
        {"code 0", 200, R"({"type":"0"})", 0, {{"cegforma", ""}}},
        {"code 24", 200, R"({"type":"24"})", 0, {{"cegforma", ""}}},
        {"no change", 200, R"({"name":"A","modified":""})", 0, {{"valtdatum", ""}}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(uj_tabla(dir.dir, "drev2dbf", drev_oszlopok(), {{{"cegnev", Value("ELOZO")}}}).ok());
        StandInServer server([&](const Received&) { return text_reply(c.status, c.body, "application/json"); });
        EXPECT_EQ(drev2dbf("12345678", "SN-1", "drev2dbf", env(server.host())), c.result) << c.name;
        auto r = record();
        if (c.result != 0) {
            EXPECT_EQ(r["cegnev"].text(), "ELOZO") << c.name << ": the earlier table stays";
            continue;
        }
        for (auto& [field, text] : c.fields) {
            const Value& v = r[field];
            std::string got = v.type() == ValueType::Logical ? (v.logical() ? "T" : "F")
                              : v.type() == ValueType::Date  ? v.date().to_string()
                                                             : v.text();
            EXPECT_EQ(got, text) << c.name << ": " << field;
        }
    }
}

// A count or a date of the answer that is none refuses it, naming the key and its value: it is
// never read as 0 (no proceedings, one account) nor as no date; the earlier table stays.
TEST_F(Drev, ACountOrADateThatIsNoneRefusesTheAnswerNamingIt) {
    struct Eset {
        const char* mi;
        std::string body, hiba;
    } esetek[] = {
        {"a count in words", R"({"name":"A","bankcount":"kettő"})",
         "A szolgáltatás válasza hibás: a(z) bankcount értéke („kettő”) nem darabszám. A cégadatok nem kerültek át."},
        {"a negative count", R"({"name":"A","pendingproceedings":-1})",
         "A szolgáltatás válasza hibás: a(z) pendingproceedings értéke („-1”) nem darabszám. A cégadatok nem kerültek át."},
        {"a count followed by a word", R"({"name":"A","finsihedproceedings":"2 db"})",
         "A szolgáltatás válasza hibás: a(z) finsihedproceedings értéke („2 db”) nem darabszám. A cégadatok nem kerültek "
         "át."},
        {"a date that is none", R"({"name":"A","created":"2001-13-45"})",
         "A szolgáltatás válasza hibás: a(z) created értéke („2001-13-45”) nem dátum. A cégadatok nem kerültek át."},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.mi);
        ASSERT_TRUE(uj_tabla(dir.dir, "drev2dbf", drev_oszlopok(), {{{"cegnev", Value("ELOZO")}}}).ok());
        StandInServer server([&](const Received&) { return text_reply(200, e.body, "application/json"); });
        std::string hiba;
        EXPECT_EQ(drev2dbf("12345678", "SN-1", "drev2dbf", env(server.host()), &hiba), 1);
        EXPECT_EQ(hiba, e.hiba);
        EXPECT_EQ(record()["cegnev"].text(), "ELOZO");
    }
}

// A control character of the answer (a NUL escaped as \u0000 or sent raw, a line end, a tab)
// never reaches the stored names and addresses.
TEST_F(Drev, ControlCharactersOfTheAnswerAreNotStored) {
    static const char kNyers[] = "{\"name\":\"Nyers\0 Kft.\",\"address\":\"1234 V\x01\u00e1ros, F\u0151\x7f utca\"}";
    struct Eset {
        const char* mi;
        std::string body;
        std::map<std::string, std::string> fields;
    } esetek[] = {
        {"escaped", R"({"name":"Alfa\u0000 Kft.\u0007","address":"1234 Nagy\nV\u00e1ros, F\u0151\t utca 1.\r\n",)"
                    R"("email":"a\u0000@b.hu","bankname":"Bank\u009f Rt"})",
         {{"cegnev", "Alfa Kft."}, {"irszam", "1234"}, {"varos", "NagyVáros"}, {"cim", "Fő utca 1."},
          {"email", "a@b.hu"}, {"szlabank", "Bank Rt"}}},
        {"raw", std::string(kNyers, sizeof kNyers - 1), {{"cegnev", "Nyers Kft."}, {"varos", "Város"}, {"cim", "Fő utca"}}},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.mi);
        fs::remove(table());
        StandInServer server([&](const Received&) { return text_reply(200, e.body, "application/json"); });
        const int r = drev2dbf("12345678", "SN-1", "drev2dbf", env(server.host()));
        if (r != 0) {
            // A raw control character makes the answer no JSON: refused, nothing stored.
            EXPECT_EQ(r, 1);
            EXPECT_FALSE(fs::exists(table()));
            continue;
        }
        auto rec = record();
        for (auto& [field, text] : e.fields) EXPECT_EQ(rec[field].text(), text) << field;
        for (auto& [field, v] : rec)
            if (v.is_text())
                for (unsigned char c : v.text()) EXPECT_GE(c, 0x20) << field;
    }
}

TEST_F(Drev, FailuresGiveOneAndWriteNothing) {
    StandInServer silent([](const Received&) { return http::testing::silence(); });
    StandInServer good([](const Received&) { return text_reply(200, kCompany, "application/json"); });
    const std::string refused = "127.0.0.1:" + std::to_string(http::testing::closed_port());
    struct Case {
        std::string name, host, tax, sn, table;
        bool untrusted = false;
        std::string token = kAccess;
    } cases[] = {
        {"time-out", silent.host(), "12345678", "SN", "drev2dbf"},
        {"refused port", refused, "12345678", "SN", "drev2dbf"},
        {"untrusted certificate", good.host(), "12345678", "SN", "drev2dbf", true},
        {"http address", "http://" + good.host(), "12345678", "SN", "drev2dbf"},
        {"no access token", good.host(), "12345678", "SN", "drev2dbf", false, ""},
        {"empty tax number", good.host(), " ", "SN", "drev2dbf"},
        {"empty installation identifier", good.host(), "12345678", "", "drev2dbf"},
        {"empty table name", good.host(), "12345678", "SN", ""},
        {"a table name that is a path", good.host(), "12345678", "SN", "../drev2dbf"},
    };
    const size_t before = good.received().size();
    for (const Case& c : cases) {
        http::set_extra_ca_certificates(c.untrusted ? std::string() : http::testing::Certificates::get().ca_pem);
        DrevKornyezet e = env(c.host);
        e.token = c.token;
        EXPECT_EQ(drev2dbf(c.tax, c.sn, c.table, e), 1) << c.name;
        EXPECT_FALSE(fs::exists(table())) << c.name;
    }
    EXPECT_EQ(good.received().size(), before);  // only the time-out's request was read
}

}  // namespace
