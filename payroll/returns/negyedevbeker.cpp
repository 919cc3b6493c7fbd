#include "payroll/returns/negyedevbeker.h"

#include <QListWidget>

namespace vexo::payroll::returns {

namespace {

QStringList idoszakok() {
    return {QStringLiteral("I. negyedév (január-március)"), QStringLiteral("II. negyedév (április-június)"),
            QStringLiteral("III. negyedév (július-szeptember)"), QStringLiteral("IV. negyedév (október-december)"),
            QStringLiteral("Teljes év (éves bevallás)")};
}

}  // namespace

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
