#pragma once
// A form of another subsystem opened by name from a form of the cash book: its result, or,
// where this version has no form of that name, nothing after the notice to the user.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/value.h"
#include "shell/formregistry.h"
#include "shell/prompter.h"

namespace vexo::cashbook {

inline std::optional<Value> urlapot_nyit(const shell::FormRegistry& forms, shell::Prompter& p, std::string_view nev,
                                         const std::vector<Value>& args = {}) {
    auto r = forms.open(nev, args);
    if (!r) p.message(shell::Ikon::Informacio, "Figyelem!", shell::kNotAvailable);
    return r;
}

}  // namespace vexo::cashbook
