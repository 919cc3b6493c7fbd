#include "benefits/casual/alkmveveso_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <filesystem>

#include "shell/formregistry.h"
#include "shell/helpers.h"
#include "shell/listak.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

namespace vexo::benefits::casual {

using shell::qs;

namespace {

QString ezres(const Decimal& d) { return QString::fromStdString(maszk(d, "999 999 999")); }

constexpr const char* kFejlec = "Egyszerűsített munkavállalók éves összesítése";

}  // namespace

alkmveveso_ablak::alkmveveso_ablak(const EvesOsszesito& o, QWidget* parent) : QDialog(parent), o_(o) {
    setWindowTitle(" ");
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    auto* fo = new QVBoxLayout(this);
    fo->addWidget(new QLabel(kFejlec));
    racs_ = new QTableWidget(int(o.sorok.size()), 5);
    racs_->setHorizontalHeaderLabels({"Név", "Órák száma", "Napok száma", "Kifizetés", "Bélyeg/Járulék"});
    racs_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    racs_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (size_t i = 0; i < o.sorok.size(); ++i) {
        const EvesSor& s = o.sorok[i];
        const QString cellak[] = {qs(s.nev), QString::number(s.osszora), QString::number(s.ossznap), ezres(s.osszjov),
                                  ezres(s.osszbelyeg)};
        for (int c = 0; c < 5; ++c) {
            auto* it = new QTableWidgetItem(cellak[c]);
            if (c) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            racs_->setItem(int(i), c, it);
        }
    }
    fo->addWidget(racs_);
    auto* ossz = new QHBoxLayout;
    auto doboz = [&](const QString& t) {
        auto* e = new QLineEdit(t);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        ossz->addWidget(e);
        return e;
    };
    doboz(QString::number(o.ora));
    doboz(QString::number(o.nap));
    osszjov_ = doboz(ezres(o.jov));
    doboz(ezres(o.belyeg));
    fo->addLayout(ossz);
    auto* gombok = new QHBoxLayout;
    auto* nyomt = new QPushButton("Nyomtatás");
    nyomt->setDefault(true);
    auto* kilep = new QPushButton("Kilépés");
    gombok->addWidget(nyomt);
    gombok->addWidget(kilep);
    fo->addLayout(gombok);
    nyomt->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(nyomt, &QPushButton::clicked, this, [this] { nyomtatas(); });
    connect(nyomt, &QPushButton::customContextMenuRequested, this, [this] { exportal(); });
    connect(kilep, &QPushButton::clicked, this, &QDialog::reject);
    if (racs_->rowCount()) racs_->setCurrentCell(0, 0);
}

void alkmveveso_ablak::nyomtatas() {
    auto t = eves_tabla(".", o_);
    Status st = t ? shell::print_list("alkmv4", *t, shell::ListVariables({{"idoszak", Value(shell::globals().kev)}}), {},
                                      this)
                  : Status(t.error());
    if (!st && st.error().kind != ErrorKind::Cancelled)
        shell::control_prompter().message(shell::Ikon::Hiba, "Nyomtatás", st.error().message);
    if (racs_->rowCount()) racs_->setCurrentCell(0, 0);
}

void alkmveveso_ablak::exportal() {
    auto t = eves_tabla(".", o_);
    if (!t) {
        shell::control_prompter().message(shell::Ikon::Hiba, kFejlec, t.error().message);
        return;
    }
    (void)shell::export_list(std::move(*t), shell::dated_name(kEvesExportNev), this);
}

void alkmveveso_ablak::run(QWidget* parent) {
    auto& g = shell::globals();
    auto o = alkmveveso(std::filesystem::current_path() / g.ktar);
    if (!o) {
        shell::control_prompter().message(shell::Ikon::Hiba, kFejlec, o.error().message);
        return;
    }
    alkmveveso_ablak form(*o, parent);
    form.exec();
}

}  // namespace vexo::benefits::casual
