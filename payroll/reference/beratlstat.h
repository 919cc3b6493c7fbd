#pragma once
// `beratlstat`, "Átlagos statisztikai létszám": the average statistical headcount of the
// bookkeeping year from the attendance strings of the payroll records. A work table holds one
// row per employee record with a payroll month (the counted days of each month) and a summary
// row (each month's average headcount and the year's); the user corrects values and ticks the
// employees that count, and the averages follow. Nothing is stored: the work table is erased
// when the form closes.
//
// The day counter is pure (count_month_days); the model works on a temporary table of the
// current folder; the view is beratlstat_view.h.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/decimal.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"

namespace vexo::payroll {

// What one payroll month's attendance string gives the headcount.
struct DayCount {
    int days = 0;      // counted days of the month
    int sick_pay = 0;  // days on sick pay (books to 2008)
    int unpaid = 0;    // days of unpaid leave
    int lost = 0;      // days inside an insurance-suspension period
};

// Counts positions 1 to the month's length of the string (February has 29 days in years
// divisible by 4): every non-blank code is a counted day except N (unpaid leave); T is sick pay
// in books of 2008 and earlier and study leave afterwards; K is lost time.
DayCount count_month_days(std::string_view jelenlet, int year, int month);

// The warnings of a row from the year's tallies.
std::string headcount_comment(int sick_pay, int unpaid, int lost);

class Beratlstat {
public:
    static constexpr const char* kSummaryName = "ÁTLAGOS STATISZTIKAI LÉTSZÁM";

    // Builds the work table in `work_folder` from the employees and payroll records of the
    // company-year folder `books` for the bookkeeping year `ev`.
    static Result<std::unique_ptr<Beratlstat>> open(const std::filesystem::path& books, int ev,
                                                    const std::filesystem::path& work_folder);

    int year() const { return year_; }
    int rows() const { return int(recnos_.size()); }  // the summary row is the last
    bool summary(int row) const { return row == rows() - 1; }
    Value get(int row, const std::string& field);
    // A change of a cell: a month value, a tick, a name, a date or a comment. Month values and
    // ticks recompute the averages; the summary row's tick stays cleared.
    Status set(int row, const std::string& field, const Value& v);
    // "Mindent kijelöl", "Mindent töröl".
    Status select_all(bool on);
    // The averages: each month's sum of the ticked rows over its days, the ticked rows' totals
    // and the year's average of the rounded months, each to one decimal.
    Status recompute();

    // A copy of the rows to print (ticked rows and the summary row) or to export (every row),
    // in table order, as a temporary table of the work folder.
    Result<table::Cursor> copy(bool printing);
    table::Cursor& work() { return work_; }

private:
    Beratlstat(int year, table::Cursor work, std::filesystem::path folder)
        : year_(year), work_(std::move(work)), folder_(std::move(folder)) {}
    Status fill(table::Cursor& employees, table::Cursor& payroll);
    Status go(int row);

    int year_;
    table::Cursor work_;
    std::filesystem::path folder_;
    std::vector<uint32_t> recnos_;
};

// The payroll table of a bookkeeping year: ber21 from 2021, ber10 from 2010, else ber.
std::string payroll_table(int ev);

}  // namespace vexo::payroll
