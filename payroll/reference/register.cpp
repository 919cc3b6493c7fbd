#include "payroll/reference/register.h"

#include <QApplication>
#include <cstdlib>
#include <utility>

#include "payroll/reference/berbea_view.h"
#include "payroll/reference/beratlstat_view.h"
#include "payroll/reference/bernapt_view.h"
#include "payroll/reference/berszabnyilv_view.h"
#include "payroll/reference/berszabossz_view.h"
#include "payroll/reference/berstat.h"
#include "payroll/reference/jelenlet_view.h"
#include "shell/globals.h"

namespace vexo::payroll {

namespace {

QWidget* active() { return QApplication::activeWindow(); }

// The attendance dialog's arguments as the month form hands them over, the year the books'.
AttendanceInput attendance_input(const std::vector<Value>& args, CodeSet codes) {
    AttendanceInput in = AttendanceInput::from_values(args);
    in.year = shell::globals().ev;
    in.codes = codes;
    return in;
}

}  // namespace

void register_payroll_forms(shell::FormRegistry& registry) {
    for (const auto& f : settings_forms()) {
        std::string name = f.name;
        registry.add(name, [name](const std::vector<Value>&) {
            berbea::run(name, active());
            return Value();
        });
    }
    registry.add("jelenlet09", [](const std::vector<Value>& args) {
        return Value(jelenlet::run(attendance_input(args, CodeSet::From2009), active()));
    });
    registry.add("jelenlet", [](const std::vector<Value>& args) {
        return Value(jelenlet::run(attendance_input(args, CodeSet::To2008), active()));
    });
    // The forms that take nothing and hand nothing back.
    using Run = void (*)(QWidget*);
    for (auto [name, run] : {std::pair<const char*, Run>{"beratlstat", &beratlstat::run},
                             {"berszabnyilv", &berszabnyilv::run},
                             {"berszabossz", &berszabossz::run},
                             {"bernapt", &bernapt::run}})
        registry.add(name, [run](const std::vector<Value>&) {
            run(active());
            return Value();
        });
    for (const char* name : {"berstat", "berstat10", "berstat20"})
        registry.add(name, [name](const std::vector<Value>&) {
            run_berstat(name, active());
            return Value();
        });
}

}  // namespace vexo::payroll
