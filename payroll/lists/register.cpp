#include "payroll/lists/register.h"

#include "payroll/lists/berfelad_view.h"
#include "payroll/lists/berfelli_view.h"
#include "payroll/lists/berlist9_view.h"
#include "payroll/lists/berlista_view.h"
#include "payroll/lists/ebedtik_view.h"
#include "payroll/lists/jarulek09_view.h"
#include "payroll/lists/karton_view.h"
#include "payroll/lists/utalas_view.h"

namespace vexo::payroll::lists {

void register_list_forms(shell::FormRegistry& registry) {
    register_berfelad(registry);
    register_berutlist(registry);
    register_ebedtik(registry);
    register_berlist2(registry);
    register_berfelli_2(registry);
    register_berkarton12(registry);
    register_berlist9(registry);
    register_jarulek09(registry);
}

}  // namespace vexo::payroll::lists
