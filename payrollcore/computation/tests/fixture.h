#pragma once
// Test helpers: the year's rules loaded from the shipped tables through the loader, a month of
// a test's own employee and rules, an ordinary employee's month to change case by case, and the
// balance every month must keep.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "payrollcore/computation/attendance.h"
#include "payrollcore/computation/chain.h"
#include "payrollcore/computation/entries.h"
#include "payrollcore/computation/generation.h"
#include "payrollcore/loader/loader.h"
#include "payrollcore/settings/core.h"
#include "platform/table/structure.h"
#include "shell/shipped.h"

namespace vexo {
inline void PrintTo(const Decimal& d, std::ostream* os) { *os << d.to_string(); }
}  // namespace vexo

namespace payroll_test {

namespace fs = std::filesystem;
using namespace vexo;
using namespace vexo::payroll;

inline fs::path shipped_dir() { return fs::path(LEDVORA_SOURCE_DIR) / "data" / "tables"; }

// A data folder of this test process, removed at its end.
struct DataFolder {
    fs::path dir;
    explicit DataFolder(const std::string& name) {
        dir = fs::temp_directory_path() / ("payroll_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~DataFolder() { fs::remove_all(dir); }
    DataFolder(const DataFolder&) = delete;

    // Writes a shipped table (data/tables/<name>.txt) into the folder.
    void install(const std::string& name) const {
        auto t = shell::load_shipped_table(shipped_dir() / (name + ".txt"));
        ASSERT_TRUE(t.ok()) << t.error().message;
        auto st = shell::write_shipped_table(*t, dir / t->file, CodePage::Cp1250);
        ASSERT_TRUE(st.ok()) << st.error().message;
    }
};

// The shipped settings and family-allowance tables of a year.
void install_year_tables(const DataFolder& f, const std::string& kev);

// The rules of a year, loaded once per test process from the shipped tables.
const Rules& shipped_rules(const std::string& kev);

// A month of the test's employee, status, month and pay titles under the rules `rules`, and what
// the month form does with it: its opening, a rerun of the chain, a box typed or left.
struct TestMonth {
    Rules rules;
    Employee emp;
    StatusFlags st;
    MonthContext ctx;
    Titles titles;
    Month m;

    explicit TestMonth(Rules r) : rules(std::move(r)) {}
    Inputs in() const { return {rules, emp, st, ctx, titles}; }

    // A new month as the form opens it: the calendar's counts, the attendance string from the
    // calendar (`days` where given; every day for an employee the year counts so), the pay of
    // the days from `wage`, then the generation's opening and its chain.
    Notices open_new(const Decimal& wage, const std::string& days = "") {
        const bool every_day = every_day_worked(emp, rules.year);
        const CalendarCounts counts = calendar_counts(ctx.calendar, every_day);
        ctx.n7 = counts.n7;
        ctx.n8 = counts.n8;
        m.ber.jelenlet = days.empty() ? new_attendance(ctx.calendar, emp, ctx, {}, every_day) : days;
        m.w.alapber = wage;
        Notices out;
        rules.year.generation->open_new(m, in(), {}, out);
        return out;
    }
    Notices run(Step from = Step::Szamfejt1a) { return run_from(from, m, in()); }
    Outcome type(std::string_view field, const Value& v) { return change(m, in(), field, v); }
    Outcome leave_box(std::string_view field) { return payroll::leave(m, in(), field); }
    const Ber& b() const { return m.ber; }
};

// An ordinary employee's month: monthly wage, full-time, employed every day of March, with
// the status of an ordinary employee (pension, both health contributions, labour market,
// social contribution tax, vocational training).
struct Case : TestMonth {
    std::map<std::string, std::string, std::less<>> type_names;

    explicit Case(const std::string& kev = "2014", int month = 3);

    // The month's income as one regular line.
    Case& gross(const Decimal& amount);
    // Sets the month's allowance type as the opening does.
    Case& allowance_type(const std::string& code);
    // A month whose days 1 to 31 follow `attendance` (blank: not employed).
    Case& attendance(const std::string& days);
};

// Net pay = gross + cash benefits + separate incomes − converted advance − total deductions,
// and cash + transfer = net pay.
void expect_balanced(const Case& c);
void expect_balanced(const Month& m, const Employee& e);

// The family tax allowance of `children` dependants by the year's rows.
Decimal family_allowance(const Rules& r, int children);

}  // namespace payroll_test
