#include "payroll/returns/register.h"

#include <QApplication>
#include <QDate>
#include <filesystem>

#include "payroll/lists/berfelli_view.h"
#include "payroll/returns/futtat.h"
#include "payroll/returns/negyedevbeker.h"
#include "shell/formregistry.h"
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
                    g.honapatad = honapatad;
                    negyedeves ? negyedevbeker::run(g.honapatad, &w) : shell::honapbeker::run(g.honapatad, &w);
                    return honapatad = g.honapatad;
                },
                ma()};
    lists::Berfelli& m = w.model();
    (void)bevallas(Osszesito{m.sorok(), m.havi(), [&m] { return m.epit(); }}, k);
}

}  // namespace

void register_return_forms(shell::FormRegistry& registry) {
    lists::bevallasok().kiva = [](lists::berfelli_2& w) { futtat(w, &kiva_export, true); };
    lists::bevallasok().szakkepzes = [](lists::berfelli_2& w) { futtat(w, &szakkepzes_export, false); };
    registry.add("negyedevbeker", [](const std::vector<Value>&) {
        shell::Globals& g = shell::globals();
        return Value(Decimal(negyedevbeker::run(g.honapatad, QApplication::activeWindow())));
    });
}

}  // namespace vexo::payroll::returns
