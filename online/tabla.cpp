#include "online/tabla.h"

#include <unistd.h>

#include "platform/core/path.h"
#include "platform/table/cursor.h"
#include "platform/table/structure.h"

namespace vexo::online {

bool tabla_nev(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

void torol_tabla(const std::filesystem::path& dbf) {
    std::string p = resolve_nocase(dbf.string());
    for (const char* ext : {".lvx", ".cdx", ".fpt", ".dbt"}) ::unlink(sibling_path(p, ext).c_str());
    ::unlink(p.c_str());
}

Status uj_tabla(const std::filesystem::path& folder, std::string_view name, const std::vector<table::FieldDef>& cols,
                const std::vector<Rekord>& rows) {
    return uj_tabla(folder, name, cols, [&](const Rekordiro& ir) -> Status {
        for (const Rekord& r : rows) VEXO_TRY(ir(r));
        return {};
    });
}

Status uj_tabla(const std::filesystem::path& folder, std::string_view name, const std::vector<table::FieldDef>& cols,
                const std::function<Status(const Rekordiro&)>& rows) {
    if (!tabla_nev(name)) return Error(ErrorKind::Invalid, "Hibás táblanév: " + std::string(name));
    const std::filesystem::path dbf = folder / (std::string(name) + ".dbf");
    torol_tabla(dbf);
    table::CreateOptions o;
    o.overwrite = true;
    Status st = table::create_table(dbf.string(), cols, o);
    if (st) {
        auto c = table::Cursor::open(dbf.string(), table::OpenMode::Exclusive);
        if (!c) st = c.error();
        else st = rows([&](const Rekord& r) { return c->append(r); });
    }
    if (!st) torol_tabla(dbf);
    return st;
}

}  // namespace vexo::online
