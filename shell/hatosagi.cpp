#include "shell/hatosagi.h"

#include <cctype>
#include <map>
#include <utility>

namespace vexo::shell {

namespace {

std::vector<std::pair<std::string, ExportCsalad>>& csaladok() {
    static std::vector<std::pair<std::string, ExportCsalad>> v;
    return v;
}

}  // namespace

void hatosagi_export_bejegyez(const std::string& csalad, ExportCsalad tagok) {
    for (auto& [nev, t] : csaladok())
        if (nev == csalad) {
            t = std::move(tagok);
            return;
        }
    csaladok().emplace_back(csalad, std::move(tagok));
}

std::vector<std::string> hatosagi_csaladok() {
    std::vector<std::string> out;
    for (const auto& c : csaladok()) out.push_back(c.first);
    return out;
}

Result<std::vector<HatosagiExport>> hatosagi_exportok(const std::filesystem::path& adatmappa) {
    std::vector<HatosagiExport> out;
    for (const auto& [nev, tagok] : csaladok()) {
        auto t = tagok(adatmappa);
        if (!t) return Error(t.error().kind, nev + ": " + t.error().message);
        for (HatosagiExport& e : *t) {
            e.nev = nev + ": " + e.nev;
            out.push_back(std::move(e));
        }
    }
    return out;
}

namespace {

std::map<std::string, std::vector<UrlapExport>, std::less<>>& urlapok() {
    static std::map<std::string, std::vector<UrlapExport>, std::less<>> m;
    return m;
}

std::string kulcs(std::string_view s) {
    std::string k(s);
    for (char& c : k) c = char(std::tolower(static_cast<unsigned char>(c)));
    return k;
}

}  // namespace

void urlap_export_bejegyez(const std::string& urlap, UrlapExport e) {
    std::vector<UrlapExport>& v = urlapok()[kulcs(urlap)];
    for (UrlapExport& x : v)
        if (x.nev == e.nev) {
            x = std::move(e);
            return;
        }
    v.push_back(std::move(e));
}

std::vector<UrlapExport> urlap_exportok(std::string_view urlap) {
    auto it = urlapok().find(kulcs(urlap));
    return it == urlapok().end() ? std::vector<UrlapExport>{} : it->second;
}

}  // namespace vexo::shell
