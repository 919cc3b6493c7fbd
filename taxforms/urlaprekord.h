#pragma once
// The record that holds a form's data, built from the form type's dictionary rows.
//
// One-record form table (certificates, data sheets, yearly returns): a temporary table in the
// data folder with the rows' columns in row order and one blank record. Its file name is kept
// in the work-table variable `tempf2` while it lives; it is erased when its cursor closes, so
// nothing typed into it outlives the form. Every opening gets a file of its own, so two users
// (or two windows) never share one.
//
// Persistent form table (the monthly declarations): a table of the company-year folder made
// from the rows of the exact type that have a field name, when the file is missing; a later
// revision of the type adds the columns an older table lacks. Locating, appending and saving
// its records belong to the form that uses it.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "taxforms/bevstr.h"

namespace vexo::taxforms {

// The one-record form table in `folder`, positioned on its blank record; `tempf2` takes its
// file name. A failure names the folder.
Result<table::Cursor> egyrekordos(const std::filesystem::path& folder, const std::vector<Mezo>& mezok,
                                  std::string& tempf2);

// Makes sure the persistent table at `path` holds every named row's column: creates the
// table when the file is missing (built under a name of its own beside it and renamed in only
// while the name is still free, so two users creating it at once end with one table), else
// adds the missing columns under exclusive use (a table another user has open gives a Locked
// error and is left as it was). Gives the names of the columns added to an existing table.
// With `bovit` false an existing table is never altered (the monthly declarations keep the
// layout they were made with).
Result<std::vector<std::string>> tartos_tabla(const std::filesystem::path& path, const std::vector<Mezo>& mezok,
                                              bool bovit = true);

}  // namespace vexo::taxforms
