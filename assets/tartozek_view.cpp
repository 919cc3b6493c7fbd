#include "assets/tartozek_view.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "assets/nezet.h"
#include "shell/gridmodel.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

namespace vexo::assets {

TartozekLap::TartozekLap(Tartozekok& model, QWidget* parent) : QWidget(parent), model_(model) {
    std::vector<shell::GridColumn> oszlopok;
    for (int i = 0; i < Tartozekok::kOszlopok; ++i)
        oszlopok.push_back({Tartozekok::fejlec(i), i == 2 ? "999 999 999" : "", true, true, false, i == 1 ? 260 : 90});
    grid_ = new shell::GridModel(
        std::move(oszlopok), [this] { return model_.sorok(); }, [this](int r, int c) { return model_.cella(r, c); },
        [this](int r, int c, const Value& v) { return model_.beir(r, c, v); }, this);
    racs_ = new QTableView(this);
    racs_->setObjectName("tartozekok");
    shell::GridDelegate::install(racs_, *grid_);
    uj_ = gomb(this, "Új tétel", "tartozek_uj", "Új tartozék");
    torles_ = gomb(this, "Törlés", "tartozek_torles", "A tartozék törlése");
    auto* gombok = new QHBoxLayout;
    gombok->addWidget(uj_);
    gombok->addWidget(torles_);
    gombok->addStretch();
    auto* all = new QVBoxLayout(this);
    all->addWidget(racs_, 1);
    all->addLayout(gombok);
    connect(uj_, &QPushButton::clicked, this, [this] { uj(); });
    connect(torles_, &QPushButton::clicked, this, [this] { torol(); });
}

void TartozekLap::ujra() {
    grid_->reload();
    torles_->setEnabled(model_.sorok() > 0);
}

void TartozekLap::uj() {
    auto r = model_.uj();
    if (!r) {
        shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", r.error().message);
        return;
    }
    ujra();
    racs_->setFocus();
    racs_->setCurrentIndex(grid_->index(*r, 0));
}

void TartozekLap::torol() {
    const int sor = racs_->currentIndex().row();
    if (sor < 0) return;
    if (auto st = model_.torol(sor); !st.ok()) shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", st.error().message);
    ujra();
}

}  // namespace vexo::assets
