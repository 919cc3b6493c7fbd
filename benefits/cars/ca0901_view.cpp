#include "benefits/cars/ca0901_view.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cstdlib>

#include "benefits/cars/caszabaly.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::benefits::cars {

namespace {

std::string kod(int ev) {
    const Kodok09* k = kodok09(ev);
    return k ? k->kod : "";
}

}  // namespace

ca0901::ca0901(std::filesystem::path konyvek, std::filesystem::path adat, int ev, QWidget* parent)
    : NegyedevAblak(std::move(konyvek), std::move(adat), ev, kod(ev), kod(ev), "&Exportálás ABEV-be", parent) {
    sorok_->addWidget(new QLabel(QStringLiteral("04. Fizetendő adó összesen (ezer Ft):"), this), 4, 0);
    sorok_->addWidget(doboz("cfoe", [this]() -> Decimal& { return n_.cfoe; }, false, false), 4, 4);
    const char* oszl5[] = {"7 000 Ft a", "7000 Ft h.ny.n.sz.* b", "15 000 Ft c", "15 000 Ft h.ny.n.sz.* d",
                           "tul.hányad megosztás e"};
    for (int c = 0; c < 5; ++c) sorok_->addWidget(new QLabel(QString::fromUtf8(oszl5[c]), this), 5, c + 1);
    const char* sor5[] = {"05. A negyedév 1. hónapja:", "06. A negyedév 2. hónapja:", "07. A negyedév 3. hónapja:"};
    for (int h = 0; h < 3; ++h) {
        sorok_->addWidget(new QLabel(QString::fromUtf8(sor5[h]), this), 6 + h, 0);
        for (int c = 0; c < 5; ++c) {
            const std::string nev = std::string(1, char('a' + c)) + "0" + std::to_string(5 + h);
            sorok_->addWidget(doboz(nev, [this, h, c]() -> Decimal& { return n_.db[size_t(h)][size_t(c)]; }, true, false),
                              6 + h, c + 1);
        }
    }
    oszlop_->addWidget(new QLabel(QStringLiteral("* hatósági nyilvántartásban nem szereplő szgk. száma"), this));
    if (ca_urlapok(ev).uj)
        oszlop_->addWidget(new QLabel(
            QStringLiteral("FIGYELEM! A program negyedéves bevallási gyakoriságot ad át, szükség esetén módosítsa az ABEV-ben!"),
            this));
    kesz();
}

Negyedev09 ca0901::szamit(int q, const std::vector<HoAdat>& rekordok) const { return negyedev09(ev_, q, rekordok); }

void ca0901::osszesit() { osszesit09(n_); }

void ca0901::exportal(shell::FileDialog& dialog, Date ma) {
    (void)export_09(shell::globals(), adat_, n_, dialog, shell::control_prompter(), ma);
}

void ca0901::run(QWidget* parent) {
    const shell::Globals& g = shell::globals();
    ca0901 f(g.ktar, ".", g.ev, parent ? parent : QApplication::activeWindow());
    f.exec();
}

}  // namespace vexo::benefits::cars
