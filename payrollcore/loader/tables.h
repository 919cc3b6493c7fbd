#pragma once
// Readers of the payroll reference tables of the data folder: a year's settings record with
// its companion tables, the employee legal statuses and the work calendar. Each opens its
// tables shared and reads them without locking (a change saved by another user counts from
// the next reading); a missing table or column is an error whose message names the file.

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "payrollcore/settings/core.h"
#include "platform/core/result.h"

namespace vexo::payroll {

// The path of a table of the data folder by its name without extension.
std::filesystem::path table_path(const std::filesystem::path& data_folder, std::string_view table);

// What a user is told of a payroll table (by its name without extension): "a(z) 2014. évi
// bérszámfejtési beállítások táblája", never the file's name where the table is one of the payroll's.
std::string tabla_leiras(std::string_view table);
// A year's settings table (`berbeaYY`, `berbeall`) as a user knows it: "a(z) 2005. évi
// bérszámfejtési beállítások".
std::string beallitasok_neve(std::string_view table);
// "Hiányzik az adatkönyvtárból a(z) 2014. évi bérszámfejtési beállítások táblája." and what to do.
std::string missing_table_message(std::string_view table);

// The figures `kulcsok` of `ev` in the program's rule table `berszabaly` (data folder): the rows
// of one `ev` (a year, or REGI for the legacy hand entry) by their key; a missing one is an error
// that names it. Rows of other keys are left alone (the monthly computation reads the table by its
// own rules).
Result<std::map<std::string, Decimal, std::less<>>> berszabaly(const std::filesystem::path& data_folder,
                                                                std::string_view ev,
                                                                const std::vector<std::string>& kulcsok);

// A year's settings: the first record of its settings table (every numeric and logical field
// by lower-case name) and the rows of its companion tables. A family-allowance table needs
// its three rows. Without `stamps` the stamp bands of casual work are not read (the monthly
// computation has no use for them).
Result<YearSettings> load_year_settings(const std::filesystem::path& data_folder, int ev,
                                        bool stamps = true);

// The first record of a settings table alone (the legal-status forms show its values).
Result<YearSettings> load_settings_record(const std::filesystem::path& data_folder, std::string_view table);

// The rows of an income-tax bracket table (`szjasav`) in table order.
Result<std::vector<Bracket>> load_brackets(const std::filesystem::path& data_folder, std::string_view table);

// One employee legal status: its code, name and every logical flag by lower-case name.
struct LegalStatus {
    std::string skod;    // trimmed
    std::string megnev;  // trimmed
    std::map<std::string, bool, std::less<>> flags;
    bool flag(std::string_view name) const;
};

// Every status of `berstat`, in table order.
Result<std::vector<LegalStatus>> load_statuses(const std::filesystem::path& data_folder);

// The status of a code (blanks trimmed, compared exactly). A code without a row gives an
// empty name and every flag false, as the payroll readers take it.
LegalStatus find_status(const std::vector<LegalStatus>& statuses, std::string_view skod);

// The work calendar of a bookkeeping year: the twelve month strings `h01` .. `h12` of the
// year's calendar table, trailing blanks kept off.
struct WorkCalendar {
    std::string table;                 // the table read, e.g. napt2014
    std::array<std::string, 12> months;
    // The counts of month 1-12 over the month's own days (`days` in that month of `year`).
    MonthDays month_days(int month, int year) const;
};
Result<WorkCalendar> load_calendar(const std::filesystem::path& data_folder, int ev);

}  // namespace vexo::payroll
