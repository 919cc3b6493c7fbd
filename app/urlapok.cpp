#include "app/urlapok.h"

#include "assets/register.h"
#include "benefits/cars/register.h"
#include "benefits/casual/alkmv09_view.h"
#include "cashbook/register.h"
#include "masterdata/masterdata.h"
#include "payroll/registers/codes_view.h"
#include "payroll/registers/alkalmbe.h"
#include "payroll/lists/register.h"
#include "payroll/entry/berbev_view.h"
#include "payroll/month/berb_view.h"
#include "payroll/printlist/bernyomt_view.h"
#include "payroll/reference/register.h"
#include "payroll/returns/register.h"
#include "pension/register.h"
#include "online/register.h"
#include "shell/dialogs_register.h"
#include "taxforms/register.h"
#include "vat/register.h"

namespace vexo::app {

void register_all_forms(shell::FormRegistry& registry) {
    shell::register_shell_dialogs(registry);
    masterdata::register_forms(registry);
    assets::register_forms(registry);
    cashbook::register_cashbook_forms(registry);
    payroll::register_payroll_forms(registry);
    payroll::register_code_forms(registry);
    payroll::register_employee_forms(registry);
    payroll::register_month_forms(registry);
    payroll::lists::register_list_forms(registry);
    payroll::returns::register_return_forms(registry);
    payroll::entry::register_entry_forms(registry);
    // The print list and its own operations; the libraries that add operations to it register
    // theirs after it (payroll/printlist/muveletek.h).
    payroll::printlist::register_bernyomt(registry);
    pension::register_pension_forms(registry);
    online::register_online_forms(registry);
    taxforms::register_taxforms_forms(registry);
    vat::register_vat_forms(registry);
    benefits::cars::register_car_forms(registry);
    benefits::casual::register_casual_forms(registry);
}

}  // namespace vexo::app
