#include "cashbook/kereso_view.h"

#include <QGridLayout>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "cashbook/ablakresz.h"
#include "shell/controlsource.h"
#include "shell/sajcheckbox.h"
#include "shell/sajcombobox.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::cashbook {

kereso::kereso(shell::Listakeret* lista, std::function<void(const Keresett&)> keres, std::function<void()> bezar)
    : shell::ListaPanel(QStringLiteral("Keresés"), lista) {
    auto* racs = new QGridLayout;
    tartalom()->addLayout(racs);
    ertek_ = new shell::sajtextbox(this);
    ertek_->bind(shell::variable(k_.ertek));
    ertek_->setMinimumWidth(220);
    racs->addWidget(cimke("&Keresett érték:", ertek_, this), 0, 0);
    racs->addWidget(ertek_, 0, 1);
    miben_ = new shell::sajcombobox(this);
    for (int i = 0; i < 8; ++i) miben_->addEntry(kMibenek[i], Value(Decimal(i)));
    miben_->bind(shell::variable(miben_index_));
    racs->addWidget(cimke("&Miben keressen:", miben_, this), 1, 0);
    racs->addWidget(miben_, 1, 1);
    auto* e = new shell::sajcheckbox(QStringLiteral("Csak ha ezzel kezdődik"), this);
    e->bind(shell::variable(k_.eleje));
    eleje_ = e;
    auto* kn = new shell::sajcheckbox(QStringLiteral("Kis és NAGYbetű megkülönböztetése"), this);
    kn->bind(shell::variable(k_.kisnagy));
    kisnagy_ = kn;
    racs->addWidget(eleje_, 2, 1);
    racs->addWidget(kisnagy_, 3, 1);
    connect(miben_, qOverload<int>(&QComboBox::activated), this, [this](int) { miben_valt(); });

    auto* gombok = new QHBoxLayout;
    kovetkezo_ = new QPushButton(QStringLiteral("Kö&vetkező"), this);
    kovetkezo_->setDefault(true);
    kovetkezo_->setAutoDefault(true);
    bezar_ = new QPushButton(QStringLiteral("&Bezár"), this);
    bezar_->setAutoDefault(false);
    gombok->addStretch(1);
    gombok->addWidget(kovetkezo_);
    gombok->addWidget(bezar_);
    tartalom()->addLayout(gombok);
    set_bezaro(bezar_);
    connect(kovetkezo_, &QPushButton::clicked, this, [this, keres = std::move(keres)] {
        if (!shell::commit_focused(this)) return;
        k_.miben = Miben(std::max(0, miben_->currentIndex()));
        keres(k_);
    });
    connect(bezar_, &QPushButton::clicked, this, [bezar = std::move(bezar)] { bezar(); });
    miben_valt();
}

void kereso::miben_valt() {
    k_.miben = Miben(std::max(0, miben_->currentIndex()));
    bool on = szoveges(k_.miben);
    eleje_->setEnabled(on);
    kisnagy_->setEnabled(on);
}

}  // namespace vexo::cashbook
