/*
 * Builds a work table of days per employee and month for one book year, with a summary row of
 * average headcounts at its end. open() reads the employees and the payroll table once through
 * fill(), then recompute() works out the totals; after that the work table alone is read and
 * changed. Rows are addressed by their place in recnos_, and go() moves the one shared cursor to
 * the record. Changes to the month days or to the nyomtat tick must be followed by recompute(), as
 * set() and select_all() do.
 */
#include "payroll/reference/beratlstat.h"

#include <map>

#include "payrollcore/loader/loader.h"
#include "payrollcore/settings/core.h"
#include "payrollcore/loader/tables.h"
#include "platform/core/path.h"
#include "platform/table/fields.h"
#include "platform/table/structure.h"
#include "shell/helpers.h"
#include "platform/years/evtabla.h"

namespace vexo::payroll {

namespace {

// Two digits each time: 7 gives nap07 and 12 gives nap12. set() recognises month fields by this
// prefix and the length of five.
std::string month_field(int m) { return std::string("nap") + char('0' + m / 10) + char('0' + m % 10); }

std::vector<table::FieldDef> work_fields() {
    std::vector<table::FieldDef> f = {{"nev", 'C', 40}, {"dattol", 'D', 8}, {"datig", 'D', 8}};
    for (int m = 1; m <= 12; ++m) f.push_back({month_field(m), 'N', 8, 1});
    f.push_back({"napok", 'N', 10, 1});
    f.push_back({"onap", 'N', 10, 1});
    f.push_back({"statusz", 'N', 1, 0});
    f.push_back({"megjegyzes", 'C', 100});
    f.push_back({"nyomtat", 'L', 1});
    return f;
}

// The program's month length: February has 29 days in years divisible by 4.
int days_of(int year, int month) { return shell::honaphossz(month, year); }

}  // namespace

// Each character of s is one day, the first being day 1. A blank counts nowhere, N counts as
// unpaid but not as a day, and any other code counts as a day. For "D TNK" the result is 3 days
// (D, T, K), 1 unpaid, 1 lost, and 1 sick day if the year's flag allows it.
DayCount count_month_days(std::string_view s, int year, int month) {
    DayCount c;
    int days = days_of(year, month);
    const bool t_sick_pay = years::legkozelebbi(year).t_betegszabadsag;
    // Stops at the shorter of the two lengths: characters past the end of the month are ignored,
    // and days missing from a short text count as blank.
    for (int d = 0; d < days && d < int(s.size()); ++d) {
        char code = s[size_t(d)];
        if (code == ' ') continue;
        if (code == 'N') {
            ++c.unpaid;
            continue;
        }
        ++c.days;
        if (code == 'T' && t_sick_pay) ++c.sick_pay;
        if (code == 'K') ++c.lost;
    }
    return c;
}

std::string headcount_comment(int sick_pay, int unpaid, int lost) {
    std::string s;
    // The limit itself is allowed: 30 sick days give no remark, 31 do. For unpaid leave a single
    // day is enough.
    if (sick_pay > 30) s = "30 napnál több táppénz! ";
    if (unpaid >= 1) s += "Fizetés nélküli szabadság!";
    if (lost > 30) s = "30 napnál több kieső idő! ";
    return s;
}

std::string payroll_table(int ev) { return std::string(years::legkozelebbi(ev).bertabla); }

// The year is checked before any file is touched, and the books are opened read-only. Both book
// cursors are local and close on return. fill() must come before recompute(), which expects the
// summary row to exist already.
Result<std::unique_ptr<Beratlstat>> Beratlstat::open(const std::filesystem::path& books, int ev,
                                                    const std::filesystem::path& work_folder) {
    auto y = year_tables(ev);
    if (!y) return Error(ErrorKind::Invalid, "Hibás könyvelési év: " + years::szoveg(ev));
    auto open_books = [&](const std::string& name) -> Result<table::Cursor> {
        auto path = table_path(books, name);
        if (!exists_nocase(path.string())) return Error(ErrorKind::NotFound, "Hiányzik a(z) " + name + ".dbf tábla a könyvelésből.");
        return table::Cursor::open(path.string(), table::OpenMode::ReadOnly);
    };
    auto employees = open_books("alkalm");
    if (!employees) return employees.error();
    (void)employees->set_order("nev");  // name order; record order when the tag is missing
    auto payroll = open_books(payroll_table(ev));
    if (!payroll) return payroll.error();
    auto work = table::create_temp(work_folder.string(), work_fields());
    if (!work) return work.error();
    std::unique_ptr<Beratlstat> b(new Beratlstat(y->year, std::move(*work), work_folder));
    VEXO_TRY(b->fill(*employees, *payroll));
    VEXO_TRY(b->recompute());
    return b;
}

Status Beratlstat::fill(table::Cursor& employees, table::Cursor& payroll) {
    // Every payroll month of the year, by employee, read once.
    struct Month { int ho; std::string jelenlet; };
    std::map<int64_t, std::vector<Month>> months;
    // Attendance may be missing from the table: the months then count with no days. Without sorsz
    // or ho the records cannot be assigned, so that is an error.
    int f_sorsz = payroll.field_index("sorsz"), f_ho = payroll.field_index("ho"), f_jel = payroll.field_index("jelenlet");
    if (f_sorsz < 0 || f_ho < 0) return Error(ErrorKind::Format, "A bértáblából hiányzik a sorsz vagy a ho mező.");
    VEXO_TRY(payroll.go_top());
    while (!payroll.eof()) {
        auto s = payroll.get(f_sorsz);
        auto h = payroll.get(f_ho);
        // A month that is missing or not a number becomes 0, and the range check below drops it
        // together with genuine month 0 records.
        int ho = h && h->is_numeric() ? int(h->as_decimal().to_int64().value_or(0)) : 0;
        if (s && s->is_numeric() && ho >= 1 && ho <= 12) {
            std::string jel;
            if (f_jel >= 0)
                if (auto j = payroll.get(f_jel); j && j->is_text()) jel = j->text();
            months[s->as_decimal().to_int64().value_or(0)].push_back({ho, jel});
        }
        VEXO_TRY(payroll.skip());
    }
    const Date jan1 = *Date::from_ymd(year_, 1, 1), dec31 = *Date::from_ymd(year_, 12, 31);
    VEXO_TRY(employees.go_top());
    while (!employees.eof()) {
        const Person p = person_from(&employees);
        auto it = months.find(p.sorsz);
        // Employees without a payroll month in the year get no row.
        if (it != months.end()) {
            // The period is cut to the book year. For 2014 an entry in 2012 or an empty one
            // becomes 1 January 2014, an exit on 20 May 2014 stays, and an empty or later exit
            // becomes 31 December 2014.
            const Date in = p.belepdat, out = p.kilepdat;
            table::FieldValues row = {{"nev", Value(p.nev)},
                                      {"dattol", Value(in.is_empty() || in < jan1 ? jan1 : in)},
                                      {"datig", Value(!out.is_empty() && out < dec31 ? out : dec31)},
                                      {"statusz", Value(Decimal(0))},
                                      {"nyomtat", Value(true)}};
            int sick = 0, unpaid = 0, lost = 0;
            // Keyed by month, so each month field is added to the row once.
            std::map<int, int> per_month;
            for (const auto& m : it->second) {
                DayCount c = count_month_days(m.jelenlet, year_, m.ho);
                per_month[m.ho] = c.days;
                sick += c.sick_pay;
                unpaid += c.unpaid;
                lost += c.lost;
            }
            for (auto& [ho, days] : per_month) row.emplace_back(month_field(ho), Value(Decimal(days)));
            row.emplace_back("megjegyzes", Value(headcount_comment(sick, unpaid, lost)));
            VEXO_TRY(work_.append(row));
            recnos_.push_back(work_.recno());
        }
        VEXO_TRY(employees.skip());
    }
    // Must be appended after the employees: recompute() and select_all() take the last row as the
    // summary.
    VEXO_TRY(work_.append({{"nev", Value(std::string(kSummaryName))}, {"statusz", Value(Decimal(1))},
                           {"nyomtat", Value(false)}}));
    recnos_.push_back(work_.recno());
    return {};
}

Status Beratlstat::go(int row) {
    if (row < 0 || row >= rows()) return Error(ErrorKind::NotFound, "Nincs ilyen sor.");
    // Saves a move when the cursor already stands on the record, as in repeated reads of one row.
    if (work_.recno() == recnos_[size_t(row)]) return {};
    return work_.go_to(recnos_[size_t(row)]);
}

Value Beratlstat::get(int row, const std::string& field) {
    // A bad row number or an unreadable field gives an empty Value, so the caller gets no error
    // text.
    if (!go(row).ok()) return Value();
    auto v = work_.get(field);
    return v ? *v : Value();
}

Status Beratlstat::set(int row, const std::string& field, const Value& v) {
    VEXO_TRY(go(row));
    bool is_month = field.rfind("nap", 0) == 0 && field.size() == 5;
    if (field == "nyomtat") {
        // The summary row cannot be ticked, whatever value is passed.
        VEXO_TRY(work_.set(field, summary(row) ? Value(false) : v));
        return recompute();
    }
    VEXO_TRY(work_.set(field, v));
    if (is_month) return recompute();
    return {};
}

Status Beratlstat::select_all(bool on) {
    // Leaves out the last row, the summary. The ticks are written directly and not through set(),
    // so the totals are worked out once and not for every row.
    for (int r = 0; r + 1 < rows(); ++r) {
        VEXO_TRY(go(r));
        VEXO_TRY(work_.set("nyomtat", Value(on)));
    }
    return recompute();
}

Status Beratlstat::recompute() {
    const int last = rows() - 1;
    Decimal year_sum(0);
    std::vector<std::pair<std::string, Value>> summary_values;
    for (int m = 1; m <= 12; ++m) {
        Decimal sum(0);
        for (int r = 0; r < last; ++r) {
            VEXO_TRY(go(r));
            if (table::bool_of(work_, "nyomtat")) sum += table::decimal_of(work_, month_field(m));
        }
        // Days of the ticked employees divided by the length of the month: 31 and 20 days in
        // January give 51 / 31, rounded to 1.6.
        Decimal avg = (sum / Decimal(days_of(year_, m))).round(1);
        // The year's figure is built from the rounded averages, so it agrees with the twelve
        // numbers shown.
        year_sum += avg;
        summary_values.emplace_back(month_field(m), Value(avg));
    }
    for (int r = 0; r < last; ++r) {
        VEXO_TRY(go(r));
        Decimal total(0);
        // An unticked row gets a total of 0, though its month days stay and count again once it is
        // ticked.
        if (table::bool_of(work_, "nyomtat"))
            for (int m = 1; m <= 12; ++m) total += table::decimal_of(work_, month_field(m));
        VEXO_TRY(work_.set("onap", Value(total)));
    }
    // In the summary row onap is the mean of the twelve averages, while in an employee's row it is
    // a sum of days. Months without days count as 0 in the mean.
    summary_values.emplace_back("onap", Value((year_sum / Decimal(12)).round(1)));
    // The loops above have moved the cursor, and replace() writes to the current record.
    VEXO_TRY(go(last));
    return work_.replace(summary_values);
}

Result<table::Cursor> Beratlstat::copy(bool printing) {
    auto out = table::create_temp(folder_.string(), work_fields());
    if (!out) return out.error();
    const auto& schema = work_.schema();
    for (int r = 0; r < rows(); ++r) {
        VEXO_TRY(go(r));
        // The summary row is tested separately because its own tick is false; without that, a
        // printed copy would lose it.
        if (printing && !summary(r) && !table::bool_of(work_, "nyomtat")) continue;
        table::FieldValues row;
        for (int i = 0; i < schema.field_count(); ++i) {
            auto v = work_.get(i);
            if (!v) return v.error();
            row.emplace_back(schema.field(i).name, *v);
        }
        VEXO_TRY(out->append(row));
    }
    // Appending leaves the cursor at the end, so the copy is handed over standing on its first
    // record.
    VEXO_TRY(out->go_top());
    return out;
}

}  // namespace vexo::payroll
