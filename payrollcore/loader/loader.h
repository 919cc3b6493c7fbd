#pragma once
// Reads what the computation needs from the tables, once per opening of a month: the year's
// rules (settings record, family allowances, the program's rule figures `berszabaly`), the
// pay titles, the status flags and the allowance-type names, and moves a month's records to
// and from the Month struct. The shared tables are read without locks: a settings change
// made meanwhile counts from the next opening.
//
// A missing table, record, field or rule fails with a Hungarian message that names the file:
// the month is then not opened.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "payrollcore/computation/inputs.h"
#include "payrollcore/computation/month.h"
#include "payrollcore/computation/person.h"
#include "payrollcore/loader/tables.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"

namespace vexo::payroll {

// The table of the program's rule figures in the data folder.
inline constexpr std::string_view kRulesTable = "berszabaly";

// The caption of a settings field in the year's settings form ("" where the form has none): the
// messages of a blank setting name it so.
using SettingCaption = std::function<std::string(std::string_view field)>;

// What a message of a blank setting tells the user to do.
inline constexpr std::string_view kSettingsMenuAdvice =
    "Töltse ki az Alkalmazottak menü „Bérszámfejtés beállításai” pontjában!";

// The rules of the bookkeeping year `ev` from the data folder; with `rules`, those of a form of
// the year that has rules of its own (the January leavers of 2010). A blank setting that every
// month reads stops it, named by `caption`; one that only some months read is kept in
// `Rules::blank_settings`.
Result<Rules> load_rules(const std::filesystem::path& data_folder, int ev, const YearRules* rules = nullptr,
                         const SettingCaption& caption = {});
// The rule figures of a year alone (part of load_rules).
Result<Figures> load_figures(const std::filesystem::path& table, int ev, const YearRules& year);

// Pay titles by code, from the year's pay-title table.
Result<Titles> load_titles(const std::filesystem::path& table);
// Short names of the allowance types by code.
Result<std::map<std::string, std::string, std::less<>>> load_type_names(const std::filesystem::path& table);

// The employee from an employee record, its personal data by person_from; fields the table lacks
// stay empty.
Employee employee_from(const table::Record& r);
// The employee's personal data from an employee record; fields the table lacks stay empty.
Person person_from(const table::Record& r);
// The personal data of a cursor's current employee; empty without a cursor or at its end.
Person person_from(const table::Cursor* c);
// The personal data of a record whose personal fields can all be read; else the error of the
// first that cannot (another program's bytes in it), which names the table and the field.
Result<Person> checked_person_from(const table::Record& r);
// The charge flags of a legal status (the settings' reader of `berstat`).
StatusFlags status_flags(const LegalStatus& status);
// A month's records into the Month (either may be null); fields the tables lack stay empty.
void month_from(Month& m, const table::Record* ber, const table::Record* berjov);
// The month's fields of one record, for the fields the table has.
table::FieldValues record_values(const Month& m, FieldRef::Table which, const table::Schema& schema);

}  // namespace vexo::payroll
