#pragma once
// The payroll code pickers, described as data on the shell's list picker (shell/kodkiv.h):
//
//   ajogckiv    a pay title of the categories its selector (1-7) names, from the year's table;
//               "Sorrend" and "Jogcím törzs" (the year's pay-title master by name)
//   astatkiv    a legal status; "Sorrend" and "Alkalmazotti státuszok kezelése"
//   nypkiv      a pension fund; "Sorrend" and "Nyp. törzs"
//   nypjbkiv, nypjckiv, nypjvkiv, alkminkiv   the code tables by code
//   emmaszkkiv  a qualification: hands back the name of the row it stands on
//
// Each opens its own copy of its table and returns `n1` (four blanks for the close box). A form
// of the program opens them by name with forms().open("ajogckiv", {Value(Decimal(3))}); a logical
// argument instead says whether the close box chooses the row the picker stands on
// (forms().open("emmaszkkiv", {Value(false)}): closed, it chooses nothing). Or directly:
//
//     Value code = payroll::valaszt("ajogckiv", "2014", 3);   // the picker window, modal
//
// The pickers' windows and their registration are payroll/registers/codes_view.h's.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value.h"
#include "shell/kodkiv.h"

namespace vexo::payroll {

// The pay-title table and master of a bookkeeping year.
std::string jogcim_tabla(int ev);    // "jogcim2.dbf"
std::string jogcim_torzs(int ev);    // "berjogc2"
std::string statusz_torzs(int ev);   // "berstat10"

// The categories a pay-title selector lists.
std::vector<int> kategoriak(int valaszto);

// The description of a picker for the year (ajogckiv with its selector); nullptr-free: an
// unknown name gives a description without a table.
shell::KodkivLeiras berkodkiv(std::string_view nev, int ev, int valaszto = 0);
// The names of the payroll pickers.
const std::vector<std::string>& berkodkiv_nevek();

}  // namespace vexo::payroll
