#pragma once
// The employee legal-status masters: `berstat` (books before 2010), `berstat10` (2010 to 2019)
// and `berstat20` (from 2020: the flags of 2019, beside them the values of the year's settings
// table when the data folder has it, the flags alone otherwise), one table `berstat` of the data folder, maintained on the generic register
// (shell/torzs.h) with pessimistic row buffering: a status is locked while it is modified or
// deleted, and a user refused by that lock is told who holds it.
//
// The description is built for the bookkeeping year: which flags the year shows (the others
// keep their stored values), the captions of the year, and beside the flags the rates and
// amounts of the year's payroll settings, read-only (a field the record lacks shows 0). The
// rules: ticking one box of an exclusive pair (before 2010) or a KATA box (from 2013) clears
// its partner; "NA" is never deleted, nor a status that an employee of any books in the data
// folder still carries (they would lose every charge of their pay).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payrollcore/settings/core.h"
#include "platform/core/result.h"
#include "shell/torzs.h"

namespace vexo::payroll {

// The boxes a ticked flag clears on the form (`berstat` or `berstat10`); none for most.
std::vector<std::string> cleared_by(std::string_view form, std::string_view flag);

// A company-year folder of the data folder (client identifier and year) whose employee table
// has a record with the status code; nullopt when no books use it.
std::optional<std::string> status_in_use(const std::filesystem::path& data_folder, std::string_view skod);

// The register's description of `form` for the bookkeeping year, with the values of the
// year's settings record (already read: `settings`).
shell::TorzsLeiras berstat_leiras(std::string_view form, int year, const YearSettings& settings);

// The settings record the form shows beside the flags for `ev`: `berbea09` from 2009 in the
// form before 2010, else the year's own (the 2001 one for earlier years).
std::string status_settings_table(std::string_view form, int ev);

// Opens the form for the bookkeeping year on the data folder (the current folder) and waits;
// sets the help topic to 1 when it closes.
void run_berstat(std::string_view form, QWidget* parent = nullptr);

}  // namespace vexo::payroll
