#pragma once
// The month form's import of the time-tracking download ("Importálás" of a new month): the
// employee's row of daily codes (`olmzorv.dbf`) and hour totals (`olmber.dbf`) read from the
// company folder and checked whole, and the suspension periods its 'K' days give written into
// `kiesoido`, all or none. The form (Berb::importalas) holds the append lock around the write
// and takes the attendance and the hours into the month.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payrollcore/computation/import.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/prompter.h"

namespace vexo::payroll {

// What the import found for the employee's month, or why it stops (`refusal`, told with `icon`
// under "Importálás"; nothing is taken then).
struct ImportRead {
    DailyCodes row;
    std::optional<ImportHours> hours;
    shell::Ikon icon = shell::Ikon::Informacio;
    std::string refusal;
};

// The employee's row of the month and hour totals from `company` (the company-year folder),
// checked against the month's `month_days` and the suspension codes of `code_table`.
ImportRead read_import(const std::filesystem::path& company, const std::filesystem::path& code_table,
                       std::string_view torzsszam, int ev, int honapx, int month_days);

// Writes the period changes (`recnos` the table's records of `periods`, in their order, the
// employee `n`): each period changed or appended; a failed write takes back those before it.
Status write_import_periods(table::Cursor& kiesoido, int n, const std::vector<SuspensionPeriod>& periods,
                            const std::vector<uint32_t>& recnos, const std::vector<PeriodChange>& changes);

}  // namespace vexo::payroll
