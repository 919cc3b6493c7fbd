#pragma once
// Running a return from the monthly payroll summary: the notices and the summary's display
// options, the period, the file name, the file written whole, and the offer to load it into
// ÁNYK. Headless: the dialogs come through the prompter, the file dialog and the period
// chooser, so that every step runs in tests.

#include <filesystem>
#include <functional>
#include <vector>

#include "payroll/lists/berfelli.h"
#include "platform/core/date.h"
#include "platform/core/result.h"
#include "shell/filedialog.h"
#include "shell/globals.h"
#include "shell/prompter.h"

namespace vexo::payroll::returns {

// What a return reads of the summary it runs from and may do to it: the shown rows, the
// display options and the rebuild after a change of them.
struct Osszesito {
    const std::vector<lists::Sor>& sorok;
    lists::Berfelli::HaviOpciok& opciok;
    std::function<Status()> epit;
};

struct Kornyezet {
    const shell::Globals& g;
    std::filesystem::path adatmappa;  // vallalk.dbf, ktjelleg.dbf and conf.dbf
    shell::Prompter& p;
    shell::FileDialog& fajl;
    // The period dialog: opens on the proposal in its argument and gives the choice (a quarter
    // 1-4 or 5 for the year in the KIVA returns, a month in the 1212 return), 0 for a cancel.
    std::function<int(int&)> idoszak;
    Date ma;
};

// The KIVA return of the bookkeeping year (2019 to 2022). A cancelled dialog gives
// ErrorKind::Cancelled with nothing written; a failure is shown and returned.
Status kiva_export(Osszesito o, const Kornyezet& k);
// The vocational-training contribution return "1212".
Status szakkepzes_export(Osszesito o, const Kornyezet& k);

}  // namespace vexo::payroll::returns
