/*
 * Reads fields and opens tables for the payroll lists, and makes their temporary tables in the
 * session folder. A table that fails to open comes back as an error naming its file, while the
 * outcome of a field read is dropped.
 */
#include "payroll/lists/mezok.h"

#include <filesystem>

#include "platform/core/path.h"
#include "platform/core/utf8.h"
#include "platform/table/structure.h"
#include "shell/munkamappa.h"

namespace vexo::payroll::lists {

Value mezo(const table::Record& r, int i) {
    Value v;
    if (i >= 0) (void)r.get_into(i, v);
    return v;
}

// The cut falls between characters, so the result may have more than n bytes: "Bér" with n 2 gives
// "Bé", three bytes.
std::string elso(std::string_view s, size_t n) {
    size_t i = 0, db = 0;
    while (i < s.size() && db < n) {
        bool ok = true;
        (void)utf8::next(s, i, ok);
        ++db;
    }
    return std::string(s.substr(0, i));
}

Status megnyit(const std::string& path, std::optional<table::Cursor>& out, table::OpenMode mod, bool kell) {
    // Success with `out` left as it was: callers tell an absent table by the empty optional.
    if (!kell && !exists_nocase(path)) return {};
    auto c = table::Cursor::open(path, mod);
    if (!c)
        return Error(c.error().kind, "A(z) " + std::filesystem::path(path).filename().string() +
                                         " tábla nem nyitható meg: " + c.error().message);
    out = std::move(*c);
    return {};
}

Result<table::Cursor> uj_munkatabla(const std::vector<table::FieldDef>& mezok) {
    auto mappa = shell::session_folder();
    if (!mappa) return mappa.error();
    return table::create_temp(mappa->string(), mezok);
}

Status rekord_masol(table::Cursor& out, const table::Record& r) {
    std::vector<std::pair<int, Value>> mezok;
    const int n = r.schema().field_count();
    mezok.reserve(size_t(n));
    for (int i = 0; i < n; ++i) mezok.emplace_back(i, mezo(r, i));
    return out.append_fields(mezok);
}

}  // namespace vexo::payroll::lists
