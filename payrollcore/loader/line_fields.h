// Where the income lines' fields of the payroll month stand in a table, for the scans that read
// them by field position.
#pragma once

#include <array>
#include <string>

#include "platform/table/dbf.h"

namespace vexo::payroll {

// Where the income lines' fields stand in a table (`berjov`, the data sheets' tables), found once
// before a scan; -1 where the table has no such field. Lines 01-12: the code `jc`, its name `jcn`,
// the hours `ora`, the amount `jov` and the category `jovtip`; lines 11-12 also the revenue `bev`,
// the cost `ktg` and the cost declaration `ktgtip`.
struct IncomeLineFields {
    std::array<int, 12> jc{}, jcn{}, ora{}, jov{}, jovtip{};
    std::array<int, 2> bev{}, ktg{}, ktgtip{};

    explicit IncomeLineFields(const table::Schema& s) {
        for (size_t i = 0; i < 12; ++i) {
            const std::string n{char('0' + (i + 1) / 10), char('0' + (i + 1) % 10)};
            jc[i] = s.find("jc" + n);
            jcn[i] = s.find("jcn" + n);
            ora[i] = s.find("ora" + n);
            jov[i] = s.find("jov" + n);
            jovtip[i] = s.find("jovtip" + n);
            if (i >= 10) {
                bev[i - 10] = s.find("bev" + n);
                ktg[i - 10] = s.find("ktg" + n);
                ktgtip[i - 10] = s.find("ktgtip" + n);
            }
        }
    }
};

}  // namespace vexo::payroll
