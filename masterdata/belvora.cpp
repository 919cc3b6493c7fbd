#include "masterdata/belvora.h"

#include "shell/helpers.h"
#include "shell/munkamappa.h"

namespace vexo::masterdata {

std::string Belvora::eredmeny() {
    auto path = shell::session_file("drev2dbf.dbf");
    return path ? path->string() : std::string("drev2dbf.dbf");
}

std::optional<Value> Belvora::urlap(std::string_view nev, const std::vector<Value>& args) {
    auto result = urlapok.open(nev, args);
    if (!result) prompter.message(shell::Ikon::Figyelmeztetes, kBelvora, shell::kNotAvailable);
    return result;
}

int Belvora::lekerdez(std::string_view text, std::string_view topic, std::string_view adoszam) {
    if (uzenet_be) uzenet_be(text, topic);
    auto r = urlapok.open("drev2dbf", {Value(std::string(adoszam)), Value(g.prgsn), Value(std::string("drev2dbf"))});
    if (uzenet_ki) uzenet_ki();
    if (!r) {
        prompter.message(shell::Ikon::Figyelmeztetes, kBelvora, shell::kNotAvailable);
        return -1;
    }
    if (r->is_text() && !shell::text::trim(r->text()).empty()) {
        // A refused answer names what it refused.
        prompter.message(shell::Ikon::Figyelmeztetes, kBelvora, r->text());
        return 1;
    }
    const int64_t code = r->is_numeric() ? r->as_decimal().truncate().to_int64().value_or(1) : 1;
    if (code == 0) return 0;
    prompter.message(shell::Ikon::Figyelmeztetes, kBelvora, code == 2 ? kBelvoraNincs : kBelvoraHiba);
    return code == 2 ? 2 : 1;
}

bool Belvora::ceginfo2(const std::string& partner, uint32_t recno) {
    auto r = urlap("drevceginfo2", {Value(eredmeny()), Value(partner), Value(int64_t(recno))});
    return r && r->type() == ValueType::Logical && r->logical();
}

std::optional<std::string> Belvora::nev_alapu(std::string_view nev, std::string_view varos) {
    g.drevlist_adoszam.clear();
    g.drevlist_nev = std::string(nev);
    g.drevlist_varos = std::string(varos);
    if (!urlap("drevlist")) return std::nullopt;
    std::string chosen = shell::text::trim(g.drevlist_adoszam);
    if (chosen.empty()) return std::nullopt;
    return chosen;
}

}  // namespace vexo::masterdata
