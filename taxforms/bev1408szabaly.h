#pragma once
// The rules of the monthly declaration's sheets, pure over the declaration's values: the row
// differences and totals of sheet 1408-04, the dividend tax and the totals of 1408-05, the
// shortcut of row 445, the totals of 1408-13 and its header codes. The screen runs them on the
// user's edits (valtozott, elhagyta); the fill calls the totals itself.

#include <string_view>

#include "platform/core/decimal.h"
#include "taxforms/bev1408lapok.h"

namespace vexo::taxforms {

// The year's figures the sheets and the fill use, read from the payroll settings and the
// program's rule figures when the form opens.
struct Szabaly1408 {
    Decimal minimalber;   // monthly minimum wage (settings `minimalber`)
    Decimal minoszto;     // days of the prorated minimum (`berszabaly` MINOSZTO)
    Decimal osztalekado;  // dividend tax, per cent (settings `oak1`)
    Decimal szocado;      // social contribution tax, per cent (`berszabaly` SZOCADO)
    // The other allowances of the social contribution tax: the allowance row of sheet 1408-12,
    // its rate and the rate of its payable-tax row, per cent (`berszabaly` M08KEDV).
    struct Kedvezmeny {
        int sor = 0;  // 674 .. 677; the payable-tax row is 4 rows below
        Decimal arany, fizetendo;
    };
    std::vector<Kedvezmeny> kedvezmenyek;
};

// Sheet 1408-04: rows 371, 373 (not below 0) and 374.
void adojovszam(Mezok1408& m);
// Sheet 1408-05: row 428.
void kulonadoszam(Mezok1408& m);
// Sheet 1408-13: row 716, the sums of columns d and e of rows 700 to 715.
void egyszfoglossz(Mezok1408& m);
// Sheet 1408-13: the three locked header codes after `f21944` ("60", "000000", "000"; emptied
// with it).
void f21944_kodok(Mezok1408& m);
// Row 445's shortcut: the tax of row 446 from the base by the social contribution tax rate.
void szocado_sor(Mezok1408& m, const Szabaly1408& sz);

// What a change typed into a field sets at once (differences, totals, the dividend tax), and
// what leaving a field sets (the totals of 1408-05 recomputed on leaving, the header codes of
// 1408-13). Gives whether anything was run.
bool valtozott(Mezok1408& m, std::string_view mezo, const Szabaly1408& sz);
bool elhagyta(Mezok1408& m, std::string_view mezo);

// Rounding to whole forints, half away from zero.
inline Decimal forint(const Decimal& d) { return d.round(0); }

}  // namespace vexo::taxforms
