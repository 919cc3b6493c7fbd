#pragma once
// The yearly payroll settings as plain values: which tables of the data folder hold a
// bookkeeping year's settings, and the rules every payroll reader applies to them (a rate
// of a base, the income-tax brackets, the family allowance, the public-burden stamp of casual
// work, the social contribution tax of 2019). No tables and no Qt here: values in, values
// out, exact decimals, rounding half away from zero.
//
// Rates are stored as the percentage itself (10 means 10 %).

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/decimal.h"

namespace vexo::payroll {

// The settings tables of one bookkeeping year (file names without extension, lower case)
// and the forms that edit them. An empty name: the year has no such table.
struct YearTables {
    int year = 0;              // the bookkeeping year the tables serve
    std::string form;          // settings form of the year's generation
    std::string statusform;    // legal-status master of the year
    std::string berbeall;      // the settings record (opened as `berbeall`)
    std::string szjasav;       // income-tax brackets (`szjasav`)
    std::string szjasav2;      // brackets from July (2009 only, `szjasav2`)
    std::string csalkedv;      // family allowances (`csalkedv`)
    std::string alkmv;         // stamp bands of casual work (`alkmv`)
};

// The tables of the bookkeeping year `ev`, as the year's row of the year table names them: years
// up to 2001 take the 2001 tables, 2002 to 2019 their own; from 2020 the settings record follows
// the same naming (`berbea20`...) and no companion table is known. nullopt for no year (a number
// outside 1 to 9999).
std::optional<YearTables> year_tables(int ev);

// The work-calendar table of a bookkeeping year: `napt2001` for 2001 and earlier, the last
// row's (`napt2022`) for the years after the year table, the year's own in between. nullopt
// for no year.
std::optional<std::string> calendar_table(int ev);

// base × rate / 100 rounded to whole forints, half away from zero (a negative base gives a
// negative amount: -101 500 at 8.5 % is -8 628).
Decimal szazalek(const Decimal& base, const Decimal& rate);

// One row of an income-tax bracket table.
struct Bracket {
    Decimal tol;       // first forint of the band
    Decimal ig;        // last forint of the band, inclusive
    Decimal szazalek;  // marginal rate, %
    Decimal plussz;    // tax of the base below the band
};

// Tax of a yearly base: from the first row, in table order, with tol ≤ base ≤ ig,
// (base − tol + 1) × rate / 100 (whole forints) + plussz; 0 when no band holds the base.
Decimal bracket_tax(const std::vector<Bracket>& rows, const Decimal& base);

// The yearly bracket tax of the cumulative and projecting tax methods, not rounded (the
// callers round their own formulas): the base is first rounded to whole forints, so a
// fraction never falls between two rows; a base of 0 or less gives 0; otherwise the first
// row, in table order, with tol ≤ base ≤ ig gives (base − tol + 1) × rate / 100 + plussz, and
// a base above the last row goes on at the last row's rate. The table must have passed
// bracket_table_fault: on an empty table the result is 0.
Decimal szjaszam(const std::vector<Bracket>& rows, const Decimal& base);

// What is wrong with a bracket table, in one Hungarian sentence naming `table` (the heading of
// its grid, „SZJA sávok”, or its file), or nullopt when it is sound: no filled row (the rows are
// blank), a first row not starting at 1, a row ending before it starts, or
// a gap or an overlap between two neighbouring rows (the next row must start one forint
// above the previous one's end).
std::optional<std::string> bracket_table_fault(const std::vector<Bracket>& rows, std::string_view table);

// One row of a family-allowance table: row 1 one child, row 2 two, row 3 three or more.
struct FamilyRow {
    Decimal gysz;    // number of children the row stands for (not used to pick the row)
    Decimal cskedv;  // allowance per child and month
    bool blank = false;  // `cskedv` not given yet (reads as 0; the payroll computes no allowance from it)
};

// The month's family allowance for `dependants`: the row of min(dependants, 3), by position,
// times the number of dependants; 0 for no dependant or a row the table lacks.
Decimal csalkedv(const std::vector<FamilyRow>& rows, int dependants);

// One band of the public-burden stamp of casual work.
struct StampBand {
    Decimal osszegtol;  // lowest daily pay of the band
    Decimal osszegig;   // highest daily pay of the band, inclusive
    Decimal ktjegy;     // value of the stamp
};

// The stamp due for a day's pay: the first band that holds the pay. nullopt (refused) for a
// pay below the first band, above the last band or between two bands, or an empty table.
std::optional<Decimal> stamp_value(const std::vector<StampBand>& bands, const Decimal& daily_pay);

// One year's settings as read from its tables: the record's numeric and logical fields by
// lower-case name, and the companion tables' rows in table order.
struct YearSettings {
    YearTables tables;
    std::map<std::string, Decimal, std::less<>> numbers;
    std::map<std::string, bool, std::less<>> flags;
    // The numeric fields the record leaves blank (no value given yet; they read as 0).
    std::set<std::string, std::less<>> blanks;
    std::vector<Bracket> brackets;       // `szjasav`
    std::vector<Bracket> brackets_july;  // `szjasav2`
    std::vector<FamilyRow> family;       // `csalkedv`
    std::vector<StampBand> stamps;       // `alkmv`

    bool has(std::string_view field) const;
    bool blank(std::string_view field) const { return blanks.contains(field); }
    // The field's value; 0 when the record lacks the field.
    Decimal number(std::string_view field) const;
    bool flag(std::string_view field) const;
};

// The work calendar of one month: its string of X (working day), M (rest day) and F (paid
// public holiday), one per day.
struct MonthDays {
    int workdays = 0;  // X
    int holidays = 0;  // F
};

// Counts the X and F days among the first `days` positions of a month string.
MonthDays count_month(std::string_view month_string, int days);

}  // namespace vexo::payroll
