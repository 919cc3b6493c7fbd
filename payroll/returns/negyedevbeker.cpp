/*
 * Shows the five periods as a list and turns the chosen row into a number, which travels back
 * through the caller's own `honapatad` rather than through the dialog's result.
 */
#include "payroll/returns/negyedevbeker.h"

#include <QListWidget>

#include "shell/globals.h"

namespace vexo::payroll::returns {

namespace {

// The four quarters of the bookkeeping year and the whole year, each after the year.
QStringList idoszakok() {
    const QString ev = QString::fromStdString(shell::globals().kev);
    // Without a year the names stand alone, with no stray ". " before them.
    const QString elotte = ev.isEmpty() ? QString() : ev + QStringLiteral(". ");
    QStringList l;
    for (const char* s : {"I. negyedév (január-március)", "II. negyedév (április-június)",
                          "III. negyedév (július-szeptember)", "IV. negyedév (október-december)",
                          "teljes év (éves bevallás)"})
        l << elotte + QString::fromUtf8(s);
    return l;
}

}  // namespace

// Rows count from 0, periods from 1: 4 preselects row 3, and a value outside 1 to 5, such as 0
// after an earlier cancel, the first quarter.
negyedevbeker::negyedevbeker(int& honapatad, QWidget* parent)
    : ListDialog(QStringLiteral("Időszak megadása"), idoszakok(), honapatad >= 1 && honapatad <= 5 ? honapatad - 1 : 0,
                 parent),
      honapatad_(honapatad) {}

int negyedevbeker::run(int& honapatad, QWidget* parent) {
    negyedevbeker dialog(honapatad, parent);
    dialog.exec();
    return honapatad;
}

void negyedevbeker::accept() {
    honapatad_ = list()->currentRow() + 1;
    ListDialog::accept();
}

void negyedevbeker::reject() {
    honapatad_ = 0;
    ListDialog::reject();
}

}  // namespace vexo::payroll::returns
