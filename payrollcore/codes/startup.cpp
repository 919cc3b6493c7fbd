#include "payrollcore/codes/startup.h"

#include "payrollcore/codes/jogcim.h"

namespace vexo::payroll {

void codes_after_startup(const std::filesystem::path& data_folder, shell::Prompter& prompter) {
    if (auto st = jogcim_frissites(data_folder); !st.ok())
        prompter.message(shell::Ikon::Figyelmeztetes, "Figyelem!",
                         "A gyári jogcímek frissítése nem sikerült: " + st.error().message);
}

}  // namespace vexo::payroll
