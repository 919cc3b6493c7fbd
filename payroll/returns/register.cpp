/*
 * Connects the two exports to what starts them, the summary window's buttons and the list of
 * official exports, and makes the quarter dialog callable by name. Both routes build a `Kornyezet`
 * and an `Osszesito` around a live `Berfelli` and call the same export function; they differ in
 * where the prompters come from and in how the period is chosen. `register_return_forms` has to
 * run before either route can reach these returns.
 */
#include "payroll/returns/register.h"

#include <QApplication>
#include <QDate>
#include <filesystem>

#include "payroll/lists/berfelli_view.h"
#include "payroll/returns/bevallas.h"
#include "payroll/returns/futtat.h"
#include "payroll/returns/negyedevbeker.h"
#include "platform/years/evtabla.h"
#include "shell/formregistry.h"
#include "shell/hatosagi.h"
#include "shell/honapbeker.h"

namespace vexo::payroll::returns {

namespace {

Date ma() {
    const QDate d = QDate::currentDate();
    return Date::from_ymd(d.year(), d.month(), d.day()).value_or(Date());
}

// Runs a return over the summary window; the window redraws itself afterwards.
void futtat(lists::berfelli_2& w, Status (*bevallas)(Osszesito, const Kornyezet&), bool negyedeves) {
    shell::Globals& g = shell::globals();
    shell::QtPrompter p(&w);
    shell::QtFileDialog fajl(&w);
    Kornyezet k{g, std::filesystem::current_path(), p, fajl,
                [&w, &g, negyedeves](int& honapatad) {
                    // The dialog works on the global `honapatad`, which therefore keeps the choice
                    // afterwards, 0 when the quarter dialog was cancelled.
                    g.honapatad = honapatad;
                    negyedeves ? negyedevbeker::run(g.honapatad, &w) : shell::honapbeker::run(g.honapatad, &w);
                    return honapatad = g.honapatad;
                },
                ma()};
    lists::Berfelli& m = w.model();
    (void)bevallas(Osszesito{m.sorok(), m.havi(), [&m] { return m.epit(); }}, k);
}

// The return run headless over the monthly summary of the books, as its button runs it: the first
// period the dialog offers taken.
Status fejbol(shell::ExportFuttatas& f, Status (*bevallas)(Osszesito, const Kornyezet&)) {
    auto m = lists::Berfelli::nyit(f.g, f.prompter, lists::Berfelli::Fajta::Havi);
    if (!m) {
        f.prompter.message(shell::Ikon::Hiba, shell::kCimHiba, m.error().message);
        return m.error();
    }
    // The exports call `epit` only when they change an option, so the first build has to happen
    // here.
    VEXO_TRY((*m)->epit());
    Kornyezet k{f.g, f.adatmappa, f.prompter, f.dialog, [](int& javaslat) { return javaslat = 1; }, f.ma};
    f.nyitva();
    return bevallas(Osszesito{(*m)->sorok(), (*m)->havi(), [&m] { return (*m)->epit(); }}, k);
}

}  // namespace

void register_return_forms(shell::FormRegistry& registry) {
    shell::hatosagi_export_bejegyez("Bérösszesítő bevallásai", [](const std::filesystem::path&) {
        std::vector<shell::HatosagiExport> v;
        for (const years::Ev& e : years::tabla()) {
            // A year gets an entry only for the returns it has, so the list follows the year table
            // and `kiva_eve`.
            if (kiva_eve(e.ev))
                v.push_back({"KIVA", e.ev, [](shell::ExportFuttatas& f) { return fejbol(f, &kiva_export); }});
            if (e.szakkepzes_1212)
                v.push_back({"1212", e.ev, [](shell::ExportFuttatas& f) { return fejbol(f, &szakkepzes_export); }});
        }
        return Result<std::vector<shell::HatosagiExport>>(std::move(v));
    });
    lists::bevallasok().kiva = [](lists::berfelli_2& w) { futtat(w, &kiva_export, true); };
    lists::bevallasok().szakkepzes = [](lists::berfelli_2& w) { futtat(w, &szakkepzes_export, false); };
    registry.add("negyedevbeker", [](const std::vector<Value>&) {
        // The named dialog starts on the global `honapatad` and writes back to it; its caller gets
        // the same number, 0 for a cancel.
        shell::Globals& g = shell::globals();
        return Value(Decimal(negyedevbeker::run(g.honapatad, QApplication::activeWindow())));
    });
}

}  // namespace vexo::payroll::returns
