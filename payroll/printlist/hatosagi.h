#pragma once
// The print list's exports in the list of every writer of a file for the authority
// (shell/hatosagi.h): a member per row of the command table (`bernyomt.dbf` of the data folder)
// that writes an import file ("Export ABEV-be"), on the last year of the year table; and per row
// that opens a form with exports of its own (the income certificate), on each year the row opens
// such a form. A member opens the list on the first employee of the books as the payroll entry
// does, every employee ticked in a multi-select, January chosen in a month question, and runs the
// row; a form the row opens runs its exports in the list's workspace (shell::urlap_exportok).

namespace vexo::payroll::printlist {

// Registers the family (called by the print list's registration).
void register_hatosagi_exportok();

}  // namespace vexo::payroll::printlist
