#pragma once
// A data folder with the books of one year built by the schema pass (ABCD<year>), employees and
// payroll months of the test's own, and the entry screen opened on them with its forms scripted;
// erased afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "payroll/entry/berbev.h"
#include "platform/table/cursor.h"
#include "shell/tests/evkonyvek.h"

namespace vexo::payroll::entry::test {

namespace fs = std::filesystem;

using shell::testing::shipped_dir;
inline Date d(int y, int m, int day) { return *Date::from_ymd(y, m, day); }

struct Books : shell::testing::EvKonyvek {
    Date today = d(2014, 6, 30);
    // The forms the screen opened, with their arguments and n, honapx at the time.
    struct Opened {
        std::string nev;
        std::vector<Value> args;
        int n, honapx;
    };
    std::vector<Opened> opened;
    std::map<std::string, bool> registered;  // forms the test's "program" has (others: none)
    std::function<Status(std::string_view)> step;  // the deletion's step check
    int kieso_calls = 0;

    explicit Books(const std::string& name, int year_ = 2014)
        : EvKonyvek("berbev_" + name, year_, template_folder(year_)) {}

    static const fs::path& template_folder(int year) {
        return shell::testing::ev_sablon("berbev_template", year, {{"struct", "structt", "kieso09", "kieso15", "bevstr"}});
    }

    std::string ber() const { return year <= 2009 ? "ber" : "ber10"; }

    void append(const std::string& t, const table::FieldValues& v) {
        auto c = table::Cursor::open(table(t));
        ASSERT_TRUE(c.ok()) << t;
        ASSERT_TRUE(c->append(v).ok()) << t;
    }

    void employee(int sorsz, const std::string& nev, const table::FieldValues& extra = {}) {
        table::FieldValues v = {{"sorsz", Value(Decimal(sorsz))},
                                {"nev", Value(nev)},
                                {"torzsszam", Value("T" + std::to_string(sorsz))},
                                {"alkmin", Value(std::string("10"))},
                                {"belepdat", Value(d(2010, 1, 1))}};
        append("alkalm", merged(std::move(v), extra));
    }

    // A stored month with its income line.
    void month(int sorsz, int ho, int brutto = 300000) {
        append(ber(), {{"sorsz", Value(Decimal(sorsz))},
                       {"ho", Value(Decimal(ho))},
                       {"honev", Value(std::string(ho == 0 ? "Hozott bér" : "hónap"))},
                       {"bruttober", Value(Decimal(brutto))},
                       {"kifiz", Value(Decimal(brutto / 2))}});
        if (year >= 2013) append("berjov", {{"sorsz", Value(Decimal(sorsz))}, {"ho", Value(Decimal(ho))}});
    }

    // The employee's correction rows: 18 from July of the year before, or `n` of them.
    void correction_rows(int sorsz, int n = 18) {
        for (int i = 0; i < n; ++i) {
            const int y = year - 1 + (i + 6) / 12, m = (i + 6) % 12 + 1;
            const std::string ev = std::to_string(y) + (m < 10 ? "0" : "") + std::to_string(m);
            append("tavdijkorr", {{"sorsz", Value(Decimal(sorsz))},
                                  {"evhonap", Value(ev)},
                                  {"oledora", Value(Decimal(160))},
                                  {"ejszakpotl", Value(Decimal(5000))}});
        }
    }

    int count(const std::string& t, int sorsz, std::optional<int> ho = std::nullopt,
              const char* key = "sorsz") const {
        auto c = table::Cursor::open(table(t), table::OpenMode::ReadOnly);
        if (!c.ok()) return -1;
        int n = 0;
        (void)c->go_top();
        while (!c->eof()) {
            auto k = c->get(key);
            if (k && k->is_numeric() && k->as_decimal() == Decimal(sorsz)) {
                auto h = c->get("ho");
                if (!ho || (h && h->as_decimal() == Decimal(*ho))) ++n;
            }
            (void)c->skip();
        }
        return n;
    }

    // The hours of one correction row by evhonap (-1 when missing).
    int hours(int sorsz, const std::string& evhonap, const char* field = "oledora") const {
        auto c = table::Cursor::open(table("tavdijkorr"), table::OpenMode::ReadOnly);
        (void)c->go_top();
        while (!c->eof()) {
            if (c->get("sorsz")->as_decimal() == Decimal(sorsz) && c->get("evhonap")->text() == evhonap)
                return int(c->get(field)->as_decimal().to_int64().value_or(-2));
            (void)c->skip();
        }
        return -1;
    }

    Berbev::Kornyezet env() {
        return Berbev::Kornyezet{
            g, prompter, dir, today,
            [this](const std::string& nev, const std::vector<Value>& args) -> std::optional<Value> {
                opened.push_back({nev, args, g.n, g.honapx});
                if (!registered[nev]) return std::nullopt;
                return Value();
            },
            [this](KiesoKornyezet&) { ++kieso_calls; },
            [this](std::string_view t) { return step ? step(t) : Status(); }};
    }

    std::unique_ptr<Berbev> open(const Valtozat& v = berbev09()) {
        auto b = Berbev::open(v, env());
        EXPECT_TRUE(b.ok()) << (b.ok() ? "" : b.error().message);
        return b.ok() ? std::move(*b) : nullptr;
    }

    // The row of an employee by name, -1 when not listed.
    static int row_of(Berbev& b, const std::string& nev) {
        for (int i = 0; i < b.lista().sorok(); ++i)
            if (b.lista().kod(i) == nev) return i;
        return -1;
    }
};

inline bool shown(const shell::ScriptedPrompter& p, std::string_view text) {
    for (const auto& s : p.shown)
        if (s.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace vexo::payroll::entry::test
