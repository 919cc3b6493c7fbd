#include "shell/elozoev.h"

#include <algorithm>

#include "platform/core/path.h"
#include "shell/helpers.h"

namespace vexo::shell {

namespace {

bool plain_name(std::string_view s) {
    return !s.empty() && s.find('/') == std::string_view::npos && s.find('\\') == std::string_view::npos &&
           s != "." && s != "..";
}

}  // namespace

std::optional<std::string> ev_mappa(std::string_view aktazon, int ev) {
    std::string id = text::trim(aktazon);
    if (id.empty() || id.size() > 4) return std::nullopt;
    for (char ch : id)
        if (!((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))) return std::nullopt;
    if (ev < 1000 || ev > 9999) return std::nullopt;
    return id + std::to_string(ev);
}

std::optional<std::string> elozo_ev_mappa(std::string_view aktazon, int ev) { return ev_mappa(aktazon, ev - 1); }

ElozoEv::ElozoEv(const std::filesystem::path& data_folder, std::string_view aktazon, int ev) {
    open(data_folder, aktazon, ev - 1);
}

ElozoEv ElozoEv::evre(const std::filesystem::path& data_folder, std::string_view aktazon, int ev) {
    ElozoEv e;
    e.open(data_folder, aktazon, ev);
    return e;
}

void ElozoEv::open(const std::filesystem::path& data_folder, std::string_view aktazon, int ev) {
    auto mappa = ev_mappa(aktazon, ev);
    if (!mappa) return;
    ev_ = ev;
    std::filesystem::path p(resolve_nocase((data_folder / *mappa).string()));
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec)) mappa_ = p;
}

bool ElozoEv::van(std::string_view fajl) const {
    return mappa_ && plain_name(fajl) && exists_nocase((*mappa_ / std::string(fajl)).string());
}

std::optional<table::Cursor> ElozoEv::tabla(std::string_view fajl) const {
    if (!van(fajl)) return std::nullopt;
    auto c = table::Cursor::open((*mappa_ / std::string(fajl)).string(), table::OpenMode::ReadOnly);
    if (!c) return std::nullopt;
    return std::move(*c);
}

}  // namespace vexo::shell
