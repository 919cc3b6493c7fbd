#pragma once
// What the leave register and the leave summary read of a year's books, each table read once:
// the employee records in name order, the payroll months and the leave days counted on them,
// the income lines, the insurance-suspension periods and the names of their codes. Tables the
// books of the year do not have (the income lines before 2013, the suspension periods before
// 2009) read as empty; a missing column reads as blank.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/reference/szabadsag.h"
#include "payrollcore/loader/loader.h"
#include "platform/core/result.h"

namespace vexo::payroll {

// The personal data (number, name, tax identifier, leaving) by person_from, and the register's
// own fields of the leave.
struct LeaveEmployee : Person {
    std::string torzsszam;  // trimmed
    int jovtip = 0;
    Date kilepdat;
    LeaveEntitlement days;
    int fizszabo = 0, betegszabo = 0;  // the entitlements in hours, as the register stored them
};

struct LeaveTaken {
    int nemtnap = 0;  // days of paid leave of every payroll record, month 0 included
    int bszn = 0;     // days of sick leave
};

struct LeaveData {
    std::vector<LeaveEmployee> employees;
    std::map<int64_t, std::vector<LeaveMonth>> months;    // stored order
    std::map<int64_t, LeaveTaken> taken;
    std::map<int64_t, std::vector<IncomeLines>> lines;
    std::map<int64_t, std::vector<Suspension>> suspensions;
    std::map<std::string, std::string> code_names;        // the suspension codes of the year
};

// The suspension-code table of a year: kieso09 before 2015, kieso15 from 2015.
std::string suspension_code_table(int ev);

// Reads the books of `ev` in the company-year folder `books`; the code table is taken from
// the books, or else from the data folder.
Result<LeaveData> load_leave_data(const std::filesystem::path& books, const std::filesystem::path& data_folder,
                                  int ev);

}  // namespace vexo::payroll
