#pragma once
// `berszabossz`, "Szabadság összesítő": every employee record of the year with income from
// employment, its leave entitlements by kind, the paid and sick leave taken and what is left,
// in days and hours. Ticks choose the rows to print (`szabnyilv3`); the export takes every row.
// It reads the tables once into its own copy (the leave register beneath it keeps its own) and
// writes no stored data. The view is berszabossz_view.h.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/reference/leavedata.h"
#include "platform/table/cursor.h"

namespace vexo::payroll {

struct LeaveSummaryRow {
    bool nyomtat = true;
    std::string nev, torzsszam, adoazon;
    int alapszab = 0, gyszab = 0, tanszab = 0, rendszab = 0;
    int fizszab = 0, fizszabo = 0;
    int fszkiveve = 0;
    Decimal fszkiveveo;
    int betegszab = 0, betegszabo = 0;
    int bszkiveve = 0;
    Decimal bszkiveveo;
};

class Berszabossz {
public:
    static Result<std::unique_ptr<Berszabossz>> open(const std::filesystem::path& books,
                                                     const std::filesystem::path& data_folder, int ev,
                                                     Date today);
    Berszabossz(LeaveData data, Date today);

    // `feltolt`: the rows again, every one ticked; with `skip_leavers` the records that ended
    // before today are left out.
    void feltolt(bool skip_leavers);
    bool skip_leavers() const { return skip_leavers_; }
    const std::vector<LeaveSummaryRow>& rows() const { return rows_; }
    void tick(int row, bool on);
    void select_all(bool on);
    // The staff-number filter: the rows whose number holds the text are ticked, the others
    // cleared; an empty text ticks every row.
    void filter(std::string_view text);

    // The rows to print (the ticked ones) or to export (all), with their sixteen fields, as a
    // temporary table of `folder`.
    Result<table::Cursor> copy(bool printing, const std::filesystem::path& folder) const;

private:
    LeaveData data_;
    Date today_;
    bool skip_leavers_ = true;
    std::vector<LeaveSummaryRow> rows_;
};

// The export's file name: the client identifier, "_szabadságösszesítő_" and the date.
std::string leave_summary_export_name(std::string_view aktazon);

}  // namespace vexo::payroll
