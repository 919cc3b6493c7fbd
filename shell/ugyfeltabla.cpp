/*
 * Opens the client tables found in the data folder into the workspace, then puts `conf` on its
 * first record before `vallalk` is positioned, because the lookup of the current client may read
 * the identifier from `conf`.
 */
#include "shell/ugyfeltabla.h"

#include "platform/core/path.h"
#include "platform/table/cursor.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/nyexport.h"

namespace vexo::shell {

Status ugyfel_tablak(Workspace& ws, const std::filesystem::path& adatmappa, const Globals& g) {
    for (const char* alias : {"conf", "vallalk"}) {
        const std::filesystem::path p = adatmappa / (std::string(alias) + ".dbf");
        if (!exists_nocase(p.string())) continue;
        auto c = table::Cursor::open(p.string());
        if (!c) return Error(c.error().kind, "A(z) " + p.filename().string() + " tábla nem nyitható meg: " + c.error().message);
        ws.own(alias, std::move(*c));
    }
    if (table::Cursor* c = ws.cursor("conf")) VEXO_TRY(c->go_top());
    table::Cursor* v = ws.cursor("vallalk");
    // With no `vallalk` there is nothing to position, and that counts as success.
    if (!v) return {};
    return ugyfelre_all(*v, ugyfel_azonosito(ws));
}

}  // namespace vexo::shell
