#pragma once
// The monthly declaration of 2010 ("1008M") as a member of the declarations' frame: its
// descriptor (bev1008.cpp: twelve sheets, one page each, the keys on pages 1, 6 and 11, the checks
// of their boxes, the two zero rules, the employer's sheet of the year), its fill module
// (bev1008kitolt.cpp) and its sheet-rule module (bev1008szabaly.cpp). The year has no payroll
// settings file of its own: its figures come from `berszabaly`. The fields of its sheets keep
// the names of the 2009 sheets where the items were carried over (`f0381da` is row 361).

#include <optional>
#include <string_view>

#include "taxforms/bev08.h"
#include "taxforms/bev08ev.h"
#include "taxforms/bev08seged.h"

namespace vexo::taxforms {

const Ev08& ev1008();

// ---- the fill -------------------------------------------------------------------------------------
// The checks: the legal-relationship serial, then the income row of the wage (`ovassz`).
std::optional<Uzenet08> ellenoriz1008(const Bemenet08& be);
// After the dictionary's rules: the income row by `ovassz`, the dividend advance, the totals of
// 1008-05 with the month marks of 1008-06, row 434, the period, the proportional service time,
// the suspension periods, START and the job seeker's rows, the reasons for missing deductions on
// 1008-10-01, casual work by stamps (January to March) or simplified employment (from April),
// the empty headers, row 593, and the notices of the year.
Kimenet08 kitolt1008(Mezok08& m, const Bemenet08& be);

// ---- the sheet rules ------------------------------------------------------------------------------
// Rows 405-409 of 1008-05 and rows 459-460 of 1008-06 (`ho` the declared month).
void adojovszam1008(Mezok08& m, int ho, const Szabaly08& sz);
// Row 391: the allowances bearing no tax (rows 369-390), then adojovszam1008.
void atnvjar1008(Mezok08& m, int ho, const Szabaly08& sz);
// Row 434 of 1008-05.
void kulonadoszam1008(Mezok08& m);
bool valtozott1008(Mezok08& m, std::string_view mezo, const Szabaly08& sz);
bool elhagyta1008(Mezok08& m, std::string_view mezo, const Szabaly08& sz);

// ---- the conversion of older tables ---------------------------------------------------------------
// Run as one unit when the tables open (bev1008atalakit.cpp); nothing for tables made whole.
Status atalakit1008(const Ev08& ev, const std::vector<Mezo>& mezok, const std::filesystem::path& adatmappa,
                    const std::filesystem::path& ktar, shell::LockNotes* jegyek);
// The month list's opening: row 409 of every January declaration of the held first table set
// to row 408 with the year's tax-base supplement, whatever it held.
Status januar1008(const Ev08& ev, Tablak08& t, const std::filesystem::path& adatmappa);

}  // namespace vexo::taxforms
