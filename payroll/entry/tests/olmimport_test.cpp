// The time-tracking import on a stand-in for the download routine: the id list, both tables
// replaced together or not at all, every bad field of a row named, a cancelled dialog, and no
// secret in what the routine is asked to keep or in what the user is shown.

#include "payroll/entry/olmimport.h"

#include <sys/wait.h>
#include <unistd.h>

#include "fixture.h"
#include "online/olm2dbf.h"
#include "platform/table/structure.h"
#include "shell/helpers.h"

namespace vexo::payroll::entry::test {
namespace {

TEST(OlmIdList, BlanksAndCommas) {
    EXPECT_EQ(azonosito_lista({"A1", "", "A3"}), "A1,,A3");
    EXPECT_EQ(azonosito_lista({"", "A1", "A3"}), "A1,A3");
    EXPECT_EQ(azonosito_lista({" A1 ", "A3  "}), "A1,A3");
    std::string bad;
    EXPECT_FALSE(azonosito_lista({"A1", "B,2"}, &bad));
    EXPECT_EQ(bad, "B,2");
    EXPECT_EQ(utolso_import(" 2014.03.31 14:05:09 ", 3), "2014.03.31 14:05:09 (március)");
    EXPECT_EQ(utolso_import("", 3), "");
}

using Rows = std::vector<table::FieldValues>;

std::string nap(int d) {
    char n[8];
    std::snprintf(n, sizeof n, "nap%02d", d);
    return n;
}

table::FieldValues zorv_row(const std::string& torzsszam, const std::string& idoszak = "2014-03",
                            std::vector<std::pair<int, std::string>> days = {}) {
    table::FieldValues r{{"torzsszam", Value(torzsszam)}, {"idoszak", Value(idoszak)}};
    for (int d = 1; d <= 31; ++d) r.emplace_back(nap(d), Value(std::string(d <= 31 ? "X" : "")));
    for (auto& [d, code] : days) r[size_t(d + 1)].second = Value(code);
    return r;
}

table::FieldValues ber_row(const std::string& torzsszam, int ledora = 168) {
    return {{"torzsszam", Value(torzsszam)}, {"ledora", Value(Decimal(ledora))}};
}

struct Import : Books {
    std::map<std::string, Rows> rows;  // what the stand-in routine answers, by kind
    std::map<std::string, bool> fails;
    std::vector<online::Olm2dbfArgs> calls;
    bool dialog_ok = true;
    std::vector<bool> dialogs;
    std::string password = "titkos-jelszo-42";
    std::vector<std::pair<std::string, std::string>> notices;

    Import(const std::string& name) : Books(name, 2014) {
        auto c = table::Cursor::open(table("olmconf"));
        EXPECT_TRUE(c.ok());
        EXPECT_TRUE(olmconf_rekord(*c).ok());
        EXPECT_TRUE(c->replace({{"uthonap", Value(Decimal(3))},
                                {"felhaszn", Value(std::string("konyvelo"))},
                                {"adoszam", Value(std::string("12345678-2-42"))},
                                {"konyvtar", Value((dir / "csv/").string())}})
                        .ok());
        // The earlier month's copies, which a failed import must leave.
        for (const char* kind : {"zorv", "ber"}) {
            EXPECT_TRUE(table::create_table(table(std::string("olm") + kind), online::olm_oszlopok(kind)).ok());
            auto t = table::Cursor::open(table(std::string("olm") + kind));
            EXPECT_TRUE(t->append({{"torzsszam", Value(std::string("REGI"))}}).ok());
        }
    }

    OlmImportKornyezet kornyezet() {
        OlmImportKornyezet e{dir, folder(), 2014, prompter};
        e.kiesokodok = {"21", "22"};
        e.parbeszed = [this](bool csv) {
            dialogs.push_back(csv);
            return dialog_ok;
        };
        e.letolt = [this](const online::Olm2dbfArgs& a, const fs::path& to) {
            calls.push_back(a);
            if (fails[a.tipus]) {
                prompter.message(shell::Ikon::Hiba, "Hiba", online::kOlmElerheto);
                return false;
            }
            const std::string path = (to / (a.tabla + ".dbf")).string();
            if (!table::create_table(path, online::olm_oszlopok(a.tipus)).ok()) return false;
            auto t = table::Cursor::open(path);
            for (const auto& r : rows[a.tipus])
                if (!t->append(r).ok()) return false;
            return true;
        };
        e.client_token = "ABCDEF12";
        e.jelszo = [this]() -> Result<std::string> { return password; };
        e.uzenet = [this](const std::string& s, const std::string& t) { notices.emplace_back(s, t); };
        e.most = *DateTime::parse("2014.04.02 10:11:12");
        return e;
    }

    bool run(bool csv = false, std::vector<std::string> ids = {"A1", "", "A3"}) {
        auto c = table::Cursor::open(table("olmconf"));
        EXPECT_TRUE(c.ok());
        (void)c->go_top();
        auto e = kornyezet();
        return olm_import(csv, *c, ids, e);
    }

    std::string first_staff(const char* kind) {
        auto t = table::Cursor::open(table(std::string("olm") + kind), table::OpenMode::ReadOnly);
        (void)t->go_top();
        return t->eof() ? std::string() : shell::text::trim(t->get("torzsszam")->text());
    }
    std::string utfriss() {
        auto t = table::Cursor::open(table("olmconf"), table::OpenMode::ReadOnly);
        (void)t->go_top();
        return shell::text::trim(t->get("utfriss")->text());
    }
};

TEST(OlmImport, BothKindsReplacedTogetherAndTheTimeNoted) {
    Import b("olmok");
    b.rows["zorv"] = {zorv_row("A1", "2014-03", {{3, "K21"}, {4, "P"}})};
    b.rows["ber"] = {ber_row("A1")};
    ASSERT_TRUE(b.run());
    EXPECT_EQ(b.first_staff("zorv"), "A1");
    EXPECT_EQ(b.first_staff("ber"), "A1");
    EXPECT_EQ(b.utfriss(), "2014.04.02 10:11:12");
    ASSERT_EQ(b.calls.size(), 2u);
    const online::Olm2dbfArgs& z = b.calls[0];
    EXPECT_EQ(z.torzsszamok, "A1,,A3");
    EXPECT_EQ(z.datum_tol, *Date::from_ymd(2014, 3, 1));
    EXPECT_EQ(z.datum_ig, *Date::from_ymd(2014, 3, 31));
    EXPECT_EQ(z.tipus, "zorv");
    EXPECT_FALSE(z.fejlec);
    EXPECT_TRUE(b.calls[1].fejlec);
    EXPECT_EQ(z.client_token, "ABCDEF12");
    EXPECT_EQ(z.adoszam, "12345678-2-42");
    // No trace of the request: the password goes to the routine only.
    EXPECT_FALSE(z.ment);
    EXPECT_EQ(z.jelszo, b.password);
    EXPECT_TRUE(z.csv.empty());
    EXPECT_EQ(b.notices.front().second, "Összesített adatok letöltése");
    for (const auto& s : b.prompter.shown) EXPECT_EQ(s.text.find(b.password), std::string::npos);
}

TEST(OlmImport, AFailedDownloadOfEitherKindReplacesNothing) {
    for (const char* failing : {"zorv", "ber"}) {
        SCOPED_TRACE(failing);
        Import b(std::string("olmfail") + failing);
        b.rows["zorv"] = {zorv_row("A1")};
        b.rows["ber"] = {ber_row("A1")};
        b.fails[failing] = true;
        EXPECT_FALSE(b.run());
        EXPECT_EQ(b.first_staff("zorv"), "REGI");
        EXPECT_EQ(b.first_staff("ber"), "REGI");
        EXPECT_EQ(b.utfriss(), "");
    }
}

TEST(OlmImport, EachBadFieldIsNamedAndNothingImported) {
    struct Case {
        const char* why;
        Rows zorv, ber;
        const char* named;
    } cases[] = {
        {"another month", {zorv_row("A1", "2014-04")}, {ber_row("A1")}, "idoszak"},
        {"unknown day code", {zorv_row("A1", "2014-03", {{5, "Q"}})}, {ber_row("A1")}, "A1"},
        {"K without its code", {zorv_row("A1", "2014-03", {{5, "K"}})}, {ber_row("A1")}, "K"},
        {"K with an unknown code", {zorv_row("A1", "2014-03", {{5, "K99"}})}, {ber_row("A1")}, "kieső idő"},
        {"no staff number", {zorv_row("")}, {ber_row("A1")}, "törzsszám mező üres"},
        {"negative hours", {zorv_row("A1")}, {ber_row("A1"), ber_row("A3", -2)}, "ledora"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Import b("olmbad" + std::to_string(i++));
        b.rows["zorv"] = c.zorv;
        b.rows["ber"] = c.ber;
        EXPECT_FALSE(b.run());
        ASSERT_FALSE(b.prompter.shown.empty());
        const std::string& m = b.prompter.shown.back().text;
        EXPECT_NE(m.find(c.named), std::string::npos) << m;
        EXPECT_NE(m.find("tábla"), std::string::npos) << m;
        EXPECT_NE(m.find(". sora"), std::string::npos) << m;
        EXPECT_EQ(b.first_staff("zorv"), "REGI");
        EXPECT_EQ(b.first_staff("ber"), "REGI");
    }
}

TEST(OlmImport, CancelledDialogsAndACommaInAStaffNumber) {
    Import b("olmcancel");
    b.rows["zorv"] = {zorv_row("A1")};
    b.rows["ber"] = {ber_row("A1")};
    b.dialog_ok = false;
    EXPECT_FALSE(b.run(true));  // the CSV dialog, before anything else
    EXPECT_FALSE(b.run(false));
    EXPECT_EQ(b.dialogs, (std::vector<bool>{true, false}));
    EXPECT_TRUE(b.calls.empty());
    b.dialog_ok = true;
    EXPECT_FALSE(b.run(false, {"A1", "X,Y"}));
    EXPECT_TRUE(shown(b.prompter, "\"X,Y\""));
    EXPECT_TRUE(b.calls.empty());
    // The CSV files: the folder, the kind, the month and the tax number's first eight characters.
    ASSERT_TRUE(b.run(true));
    EXPECT_EQ(b.calls[0].csv, (b.dir / "csv/zorv_2014-03_12345678.csv").string());
    EXPECT_TRUE(b.calls[0].utf8);
    EXPECT_EQ(b.first_staff("zorv"), "A1");
}

TEST(OlmImport, TwoProcessesAtOnceLeaveOnePairWhole) {
    Import b("olmtwo");
    pid_t kids[2];
    for (int k = 0; k < 2; ++k) {
        kids[k] = ::fork();
        ASSERT_GE(kids[k], 0);
        if (kids[k] == 0) {
            const std::string staff = "C" + std::to_string(k + 1);
            b.rows["zorv"] = {zorv_row(staff), zorv_row(staff)};
            b.rows["ber"] = {ber_row(staff), ber_row(staff)};
            const bool ok = b.run();
            ::_exit(ok ? 0 : 1);
        }
    }
    int succeeded = 0;
    for (pid_t kid : kids) {
        int status = 0;
        ASSERT_EQ(::waitpid(kid, &status, 0), kid);
        ASSERT_TRUE(WIFEXITED(status));
        succeeded += WEXITSTATUS(status) == 0;
    }
    EXPECT_GE(succeeded, 1);
    // Whoever came last, both tables are that one's: never one user's codes with the other's hours.
    const std::string z = b.first_staff("zorv");
    EXPECT_TRUE(z == "C1" || z == "C2") << z;
    EXPECT_EQ(b.first_staff("ber"), z);
    EXPECT_EQ(b.utfriss(), "2014.04.02 10:11:12");
}

TEST(OlmImport, TheSettingsRecordIsAppendedOnce) {
    Books b("olmconf");
    auto one = table::Cursor::open(b.table("olmconf"));
    auto two = table::Cursor::open(b.table("olmconf"));
    ASSERT_TRUE(olmconf_rekord(*one).ok());
    ASSERT_TRUE(olmconf_rekord(*two).ok());
    EXPECT_EQ(one->record_count(), 1u);
}

}  // namespace
}  // namespace vexo::payroll::entry::test
