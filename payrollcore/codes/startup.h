#pragma once
// What the payroll code tables need as the program starts (their forms' registration is
// payroll/registers/codes_view.h's).

#include <filesystem>

#include "shell/prompter.h"

namespace vexo::payroll {

// After start-up: the factory pay titles written into the pay-title tables of the data folder.
void codes_after_startup(const std::filesystem::path& data_folder, shell::Prompter& prompter);

}  // namespace vexo::payroll
