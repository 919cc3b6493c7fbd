#pragma once
// What the models of the fund returns get of the program: the globals, the prompter, the data
// folder, today and the printer of their layouts; each model's environment adds its own.

#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/date.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/globals.h"
#include "shell/listak.h"
#include "shell/prompter.h"

namespace vexo::pension {

// Prints a layout over rows (the program's printer, or a test's record).
using Nyomtato = std::function<Status(const std::string& layout, table::Cursor& rows, const shell::ListVariables& v,
                                      const shell::Aliases& a)>;

struct UrlapKornyezet {
    shell::Globals& g;
    shell::Prompter& p;
    std::filesystem::path mappa;  // the data folder
    Date ma;
    Nyomtato nyomtato;
};

}  // namespace vexo::pension
