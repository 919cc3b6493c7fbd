#include "taxforms/urlaprekord.h"

#include <unistd.h>

#include <cerrno>
#include <set>

#include "platform/core/path.h"
#include "platform/core/syserror.h"
#include "platform/table/structure.h"
#include "shell/helpers.h"

namespace vexo::taxforms {

namespace fs = std::filesystem;

Result<table::Cursor> egyrekordos(const fs::path& folder, const std::vector<Mezo>& mezok, std::string& tempf2) {
    auto cols = oszlopok(mezok);
    if (!cols) return cols.error();
    auto c = table::create_temp(folder.string(), *cols);
    if (!c)
        return Error(c.error().kind,
                     "A nyomtatvány adatait tartó munkatábla nem hozható létre a(z) " + folder.string() + " mappában: " +
                         c.error().message,
                     c.error().sys_errno);
    if (auto st = c->append_blank(); !st.ok())
        return Error(st.error().kind, "A nyomtatvány munkatáblája (" + folder.string() + ") nem írható: " + st.error().message,
                     st.error().sys_errno);
    tempf2 = file_name_of(c->path());
    return c;
}

Result<std::vector<std::string>> tartos_tabla(const fs::path& path, const std::vector<Mezo>& mezok, bool bovit) {
    auto cols = oszlopok(mezok);
    if (!cols) return cols.error();
    for (const auto& d : *cols)
        if (d.type == 'M')
            return Error(ErrorKind::Invalid, "A(z) " + path.filename().string() + " nyomtatványtábla nem kaphat " + d.name +
                                                 " megjegyzésmezőt: a tartós nyomtatványtáblák szöveges mezőket tartanak.");
    std::string dest = resolve_nocase(path.string());
    if (!exists_nocase(dest)) {
        // Built whole under a name of our own, then linked in under its name only while that is free.
        static int counter = 0;
        std::string temp = folder_of(dest) + "/~" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + "_" +
                           file_name_of(dest);
        table::CreateOptions o;
        o.overwrite = true;
        VEXO_TRY(table::create_table(temp, *cols, o));
        int rc = ::link(temp.c_str(), dest.c_str());
        int e = errno;
        ::unlink(temp.c_str());
        for (const char* ext : {".lvx", ".cdx"}) ::unlink(sibling_path(temp, ext).c_str());
        if (rc == 0) return std::vector<std::string>{};
        if (e != EEXIST)
            return os_error(ErrorKind::Io, "A(z) " + file_name_of(dest) + " nyomtatványtábla nem hozható létre", e);
        // Another user made it meanwhile: go on with theirs.
    }
    if (!bovit) return std::vector<std::string>{};
    std::vector<table::FieldDef> missing;
    {
        auto c = table::Cursor::open(dest, table::OpenMode::ReadOnly);
        if (!c) return c.error();
        for (const auto& d : *cols)
            if (c->field_index(d.name) < 0) missing.push_back(d);
    }
    std::vector<std::string> added;
    if (missing.empty()) return added;
    auto c = table::Cursor::open(dest, table::OpenMode::Exclusive);
    if (!c)
        return Error(c.error().kind, "A(z) " + file_name_of(dest) +
                                         " nyomtatványtábla új mezői csak akkor vehetők fel, ha más nem használja: " +
                                         c.error().message);
    for (const auto& d : missing) {
        if (c->field_index(d.name) >= 0) continue;
        VEXO_TRY(table::add_column(*c, d));
        added.push_back(d.name);
    }
    return added;
}

}  // namespace vexo::taxforms
