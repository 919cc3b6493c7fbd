#pragma once
// `bertavdijkorr`, "Távolléti díj korrekció számítása": the absence-fee correction of one
// employee and month on the payroll computation's own table `tavdijkorr` (the caller's cursor,
// limited to the employee's 18 month rows). The grid's edits are written into the month rows
// at once; "Frissít" (and every activation of the window) recomputes; "Vissza" hands back the
// fee standing in "Korrigált távolléti díj:", which the user may have overwritten.
//
//     Decimal fee = bertavdijkorr::run(tavdijkorr, employee, "2014", 3, oraoszto, tavdijo, this);

#include <map>
#include <string>
#include <vector>

#include "payroll/reference/tavdij.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/controlsource.h"
#include "shell/prompter.h"

namespace vexo::payroll {

// The employee fields the correction reads (`alkalm`).
struct TavdijEmployee {
    std::string nev;
    Date belepdat;
    int szfejtmod = 1;
    Decimal alapber;
};

class Bertavdijkorr {
public:
    // The month-row fields the grid shows, in its column order after the month.
    static const std::vector<std::string>& row_fields();

    Bertavdijkorr(table::Cursor& rows, TavdijEmployee employee, int ev, int honapx, Decimal havioraoszto,
                  Decimal akttavdijo);

    const TavdijEmployee& employee() const { return employee_; }
    // "2014. március"
    std::string period() const;

    int rows() const { return int(recnos_.size()); }
    Value cell(int row, const std::string& field);
    // An edit of a month row, written at once.
    Status set_cell(int row, const std::string& field, const Value& v);
    bool in_period(int row);      // bold on light yellow
    bool previous_year(int row);  // grey

    // "Frissít": everything recomputed from the rows; without an entry date the message and
    // nothing computed.
    void frissit(shell::Prompter& p);
    const TavdijResult& result() const { return result_; }

    // The result boxes ("corrected", "base_fee", "sunday_ratio", ...): input boxes whose
    // typed values stand until the next recomputation.
    shell::SourcePtr box(const std::string& name);
    // "Vissza": the fee in the corrected box.
    Decimal vissza() const;

private:
    std::vector<TavdijRow> read_rows();
    void show_result();

    table::Cursor& rows_;
    TavdijEmployee employee_;
    int ev_, honapx_;
    Decimal havioraoszto_, akttavdijo_;
    std::vector<uint32_t> recnos_;
    TavdijResult result_;
    std::map<std::string, Decimal> boxes_;
    std::map<std::string, shell::SourcePtr> sources_;
};

}  // namespace vexo::payroll
