#pragma once
// `negyedevbeker`, "Időszak megadása": picks the period of a quarterly return, the four
// quarters of the bookkeeping year or the whole year. The list starts on the caller's
// `honapatad` (1..5); "Tovább" puts the choice into it (1-4 a quarter, 5 the year), "Mégsem" 0.

#include "shell/listdialog.h"

namespace vexo::payroll::returns {

class negyedevbeker : public shell::ListDialog {
public:
    negyedevbeker(int& honapatad, QWidget* parent = nullptr);
    // Opens the dialog, waits and returns `honapatad`.
    static int run(int& honapatad, QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

private:
    int& honapatad_;
};

}  // namespace vexo::payroll::returns
