#pragma once
// `berszabnyilv`, "Szabadságnyilvántartás": for one employee record at a time, the periods of
// leave and paid absence of the year from the monthly attendance strings, each with what is
// left of its kind after it, and optionally the insurance-suspension periods after them;
// printed in date order (`szabnyilv1`) or by code (`szabnyilv2`) with the year's hours of paid
// and sick leave for the layouts (`fszkiveveo`, `bszkiveveo`). It writes no stored data. The
// view is berszabnyilv_view.h; the summary of every employee is berszabossz.h.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/reference/leavedata.h"
#include "platform/table/cursor.h"

namespace vexo::payroll {

class Berszabnyilv {
public:
    static Result<std::unique_ptr<Berszabnyilv>> open(const std::filesystem::path& books,
                                                      const std::filesystem::path& data_folder, int ev);
    // Over data read already (the benchmark's, a test's).
    Berszabnyilv(LeaveData data, int year);

    const std::vector<LeaveEmployee>& employees() const { return data_.employees; }
    int selected() const { return selected_; }
    // Chooses an employee record (its place in the name order) and refills the list.
    void select(int index);
    bool suspensions() const { return suspensions_; }
    void set_suspensions(bool on);

    const std::vector<LeavePeriod>& list() const { return list_; }
    LeaveOrder order() const { return order_; }
    void sort(LeaveOrder order);
    // `feltolt`: the list of the selected record, in the current order.
    void feltolt();

    // `szaboraossz` of the selected record.
    LeaveHours hours() const;

    // Before a printout: the list sorted as the layout wants (date order for `szabnyilv1`, by
    // code for `szabnyilv2`), an empty row added when the list has none (it stays until the
    // next refill), and the rows copied in that order into a temporary table of `folder`.
    Result<table::Cursor> print_rows(LeaveOrder order, const std::filesystem::path& folder);

private:
    LeaveData data_;
    int year_;
    int selected_ = -1;
    bool suspensions_ = true;
    LeaveOrder order_ = LeaveOrder::ByCode;
    std::vector<LeavePeriod> list_;
};

// The work table's columns (`tavolletek`).
std::vector<table::FieldDef> leave_period_fields();

}  // namespace vexo::payroll
