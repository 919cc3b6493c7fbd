#pragma once
// The tax forms' exports in the list of every writer of a file for the authority
// (shell/hatosagi.h): the monthly declarations of every year (the single file, the employer's
// sheet, the batch), the producers' declarations, the 2005 K81, the 06T1031, the yearly data
// supplies of 2004-2005 (the record forms' import files and the fixed-width files), the covers
// of the data supplies, and the exports of the forms the print list opens in its workspace (the
// income certificate's 21M30 and 2153).

namespace vexo::taxforms {

// Registers the families and the forms' exports (called by the tax forms' registration).
void register_taxforms_exportok();

}  // namespace vexo::taxforms
