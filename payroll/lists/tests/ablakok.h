#pragma once
// The books of fixture.h for the windows' tests on the offscreen platform: the application up,
// the program's globals the test's books, the widgets' warnings caught.

#include "payroll/lists/tests/fixture.h"
#include "shell/globals.h"
#include "shell/tests/widgettest.h"

namespace vexo::payroll::lists {

class Ablakok : public Feladas {
protected:
    void SetUp() override {
        Feladas::SetUp();
        shell::testing::app();
        shell::globals() = g;  // the forms work on the program's books
    }
    shell::testing::CaughtWarnings warnings;
};

}  // namespace vexo::payroll::lists
