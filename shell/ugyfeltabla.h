#pragma once
// The client's tables for a form that opens them itself: `conf` and `vallalk` of the data folder
// in a workspace, `vallalk` positioned on the current client (the global identifier when it holds
// text, else conf's `aktazon`). A missing table is left out; one that cannot be opened is an error
// naming it, and a client `vallalk` lacks the client reader's (shell/nyexport.h), naming it.

#include <filesystem>

#include "platform/core/result.h"
#include "shell/globals.h"
#include "shell/workspace.h"

namespace vexo::shell {

Status ugyfel_tablak(Workspace& ws, const std::filesystem::path& adatmappa, const Globals& g);

}  // namespace vexo::shell
