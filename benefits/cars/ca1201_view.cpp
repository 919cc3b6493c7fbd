#include "benefits/cars/ca1201_view.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <cstdlib>

#include "shell/globals.h"
#include "shell/gridmodel.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

namespace vexo::benefits::cars {

ca1201::ca1201(std::filesystem::path konyvek, std::filesystem::path adat, int ev, QWidget* parent)
    : NegyedevAblak(std::move(konyvek), std::move(adat), ev, "1201", bevallas_kod(ev), "&Exportálás ÁNYK-ba", parent) {
    if (auto s = sablon(adat_, false)) sablonsorok_ = *s;  // the labels, with or without the codes

    std::vector<shell::GridColumn> cols = {{"Ssz.", ""},           {"Hó", ""},
                                           {"Teljesítmény", ""},   {"Tul.hány.mo.", "9 999", true},
                                           {"I. Darab", "9 999", true},       {"I. Összeg", "999 999 999", true},
                                           {"I. H.ny.n.sz.", "9 999", true},  {"II. Darab", "9 999", true},
                                           {"II. Összeg", "999 999 999", true}, {"II. H.ny.n.sz.", "9 999", true},
                                           {"III. Darab", "9 999", true},     {"III. Összeg", "999 999 999", true},
                                           {"III. H.ny.n.sz.", "9 999", true}};
    racs_ = new QTableView(this);
    racs_->setObjectName("racs");
    racsmodell_ = new shell::GridModel(
        cols, [] { return 12; },
        [this](int r, int c) -> Value {
            if (c < 3) {
                if (size_t(r) >= sablonsorok_.size()) return Value(std::string());
                const SablonSor& s = sablonsorok_[size_t(r)];
                return Value(c == 0 ? s.sorsz : c == 1 ? s.honap : s.telj);
            }
            return Value(n_.racs[size_t(r)][size_t(c - 3)]);
        },
        [this](int r, int c, const Value& v) -> Status {
            if (c >= 3 && v.is_numeric()) n_.racs[size_t(r)][size_t(c - 3)] = v.as_decimal();
            return {};
        },
        racs_);
    shell::GridDelegate::install(racs_, *racsmodell_);

    auto* cimek = new QHBoxLayout;
    for (const char* t : {"I. - 0-4 osztály", "II. - 6 - 10 osztály", "III. 5; 14-15. osztály"})
        cimek->addWidget(new QLabel(QString::fromUtf8(t), this), 1, Qt::AlignHCenter);
    oszlop_->addLayout(cimek);
    oszlop_->addWidget(racs_, 1);
    kesz();
    resize(1000, 640);
}

Negyedev ca1201::szamit(int q, const std::vector<HoAdat>& rekordok) const { return negyedev(q, rekordok); }

void ca1201::osszesit() { cars::osszesit(n_); }

void ca1201::exportal(shell::FileDialog& dialog, Date ma) {
    (void)export_1201(shell::globals(), adat_, n_, dialog, shell::control_prompter(), ma);
}

void ca1201::frissit() {
    NegyedevAblak::frissit();
    racsmodell_->reload();
}

void ca1201::run(QWidget* parent) {
    const shell::Globals& g = shell::globals();
    ca1201 f(g.ktar, ".", g.ev, parent ? parent : QApplication::activeWindow());
    f.exec();
}

}  // namespace vexo::benefits::cars
