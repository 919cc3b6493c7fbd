#pragma once
// The demo books as scripts/run makes them, for the tests that run the program's own forms over
// them: made by vexo-demo in the folder given (emptied first), the data folder entered (it becomes
// the current folder), the client DEMO chosen with its year 2014, the prompter given standing in
// for the program's. The data folder's path, or the step that failed.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/result.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/startup.h"
#include "shell/ugyfval.h"

namespace app_tests {

inline vexo::Result<std::filesystem::path> demo_konyvek(const std::filesystem::path& dir, vexo::shell::Prompter& p) {
    namespace fs = std::filesystem;
    using vexo::Error;
    using vexo::ErrorKind;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string demo = std::string(LEDVORA_BINARY_DIR) + "/app/vexo-demo";
    if (std::system(("cd '" + dir.string() + "' && '" + demo + "' > /dev/null").c_str()) != 0)
        return Error(ErrorKind::Io, "vexo-demo did not make the demo books in " + dir.string());
    auto data = vexo::shell::enter_data_folder(dir, fs::path(LEDVORA_SOURCE_DIR) / "data" / "tables");
    if (!data) return data.error();
    vexo::shell::set_control_prompter(&p);
    vexo::shell::SelectionEnv env{vexo::shell::globals(), p, {}, {}, 2014};
    if (auto st = vexo::shell::choose_client(env, "DEMO"); !st.ok()) return st.error();
    return *data;
}

}  // namespace app_tests
