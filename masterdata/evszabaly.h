#pragma once
// The rules of the master data's carry-over and maintenance that differ by year, pure: the year
// and the values in, the rule out. The carry-over (atvesz.h) and the maintenance (bovito.h) ask these.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "platform/core/value.h"

namespace vexo::masterdata {

// The carry-over into the year `ev`: an employee's fields whose meaning changed with that year.
struct AtvettKodok {
    int szjamod = 0, szfejtmod = 0, cskedvkod = 0, eltszama = 0;
    Decimal ehkosszeg, akteltsz;
    Date nyptbatlep;  // the return from a private fund to the state's
};
// The fields to set, each once, in order (none for a year that changed nothing).
std::vector<std::pair<std::string, Value>> atvett_kodok(int ev, const AtvettKodok& k);
// The carry-over into 2012 converts the citizenship code to the table of 2012 (`allampk2`).
bool allampolgarsag_2012(int ev);
// The unpaid invoices carried into 2004 get the rate codes of the 2004 list.
bool afakod_csere_2004(int ev);
// The new year's family allowance per claimed dependant, by the number of dependants (2016-2019).
Decimal csaladi_kedvezmeny(int ev, int eltartottak);

// The maintenance: the VAT correction of the current books is offered before 2004; the tables
// of the books of 2021 get their fixes.
bool afakorrekcio(int ev);
bool javitas_2021(int ev);

}  // namespace vexo::masterdata
