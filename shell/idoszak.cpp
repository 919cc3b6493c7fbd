#include "shell/idoszak.h"

#include <QListWidget>

#include "shell/globals.h"
#include "shell/sajcontrol.h"

namespace vexo::shell {

namespace {

QStringList entries() {
    QStringList e;
    for (auto name : idoszak_entries()) e << qs(name);
    return e;
}

}  // namespace

idoszak::idoszak(Date& visszatol, Date& visszaig, int year, QWidget* parent)
    : ListDialog(QStringLiteral("Időszak megadása"), entries(), 0, parent),
      visszatol_(visszatol),
      visszaig_(visszaig),
      year_(year) {}

bool idoszak::run(Date& visszatol, Date& visszaig, QWidget* parent) {
    idoszak dialog(visszatol, visszaig, period_year(globals().ev, today()), parent);
    return dialog.exec() == QDialog::Accepted;
}

void idoszak::accept() {
    Period p = period_of(list()->currentRow(), year_);
    visszatol_ = p.tol;
    visszaig_ = p.ig;
    ListDialog::accept();
}

}  // namespace vexo::shell
