#pragma once
// The result tables of the online clients: written whole into a folder under the caller's
// name, replacing an earlier table of that name, or not at all.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/result.h"
#include "platform/core/value.h"
#include "platform/table/dbf.h"

namespace vexo::online {

using Rekord = std::vector<std::pair<std::string, Value>>;

// Whether the name can name a table of the folder: letters, digits and "_" only.
bool tabla_nev(std::string_view name);

// Creates `<name>.dbf` in `folder` with the columns and the records, replacing an earlier
// table of that name. A failure half-way erases what was written.
Status uj_tabla(const std::filesystem::path& folder, std::string_view name, const std::vector<table::FieldDef>& cols,
                const std::vector<Rekord>& rows);
// The same with records made one at a time: `rows` hands each to the writer it is given, and
// its error (or the writer's) stops the table, which is erased.
using Rekordiro = std::function<Status(const Rekord&)>;
Status uj_tabla(const std::filesystem::path& folder, std::string_view name, const std::vector<table::FieldDef>& cols,
                const std::function<Status(const Rekordiro&)>& rows);

// Erases the table's data, index and memo files.
void torol_tabla(const std::filesystem::path& dbf);

}  // namespace vexo::online
