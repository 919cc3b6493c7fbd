#include "cashbook/pekonyv_view.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/report/print.h"
#include "shell/sajcheckbox.h"
#include "shell/sajcontrol.h"
#include "shell/sajprogbar.h"
#include "shell/sajtextbox.h"

namespace vexo::cashbook {

namespace {

// "Nyomtatandó adatok": the four options on `ny1`..`ny4`; the source of the closing option
// comes back, so that its clearing shows.
QGroupBox* opciok(QWidget* parent, shell::Globals& g, std::array<QCheckBox*, 4>& boxes, shell::SourcePtr& zaras) {
    auto* group = new QGroupBox(QStringLiteral("Nyomtatandó adatok"), parent);
    auto* l = new QVBoxLayout(group);
    const char* feliratok[4] = {"&Hónap összesen nyomtatása", "&Év elejétől hónap végéig összesen nyomtatása",
                                "Év végi &zárás nyomtatása", "&Könyvelési adatok nyomtatása"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new shell::sajcheckbox(QString::fromUtf8(feliratok[i]), group);
        auto source = shell::variable(g.ny[size_t(i)]);
        b->bind(source);
        if (i == 2) zaras = source;
        boxes[size_t(i)] = b;
        l->addWidget(b);
    }
    return group;
}

void zaras_kapcsol(QCheckBox* box, shell::Globals& g, const shell::SourcePtr& zaras, bool on) {
    if (!on) g.ny[2] = false;
    zaras->changed();
    box->setEnabled(on);
}

}  // namespace

nyomtato::nyomtato(shell::Listakeret* lista, shell::Globals& g, NyomtatoMuveletek m)
    : shell::ListaPanel(QStringLiteral("Nyomtatás"), lista), g_(g) {
    auto* megj = new QLabel(QStringLiteral("Megjegyzés a lap tetején:"), this);
    megjegyzes_ = new shell::sajtextbox(this);
    megjegyzes_->bind(shell::variable(g.komnyomtat));
    megjegyzes_->setMinimumWidth(280);
    tartalom()->addWidget(megj);
    tartalom()->addWidget(megjegyzes_);
    auto* datum = new shell::sajcheckbox(QStringLiteral("Nyomtatás dátumának megjelenítése"), this);
    datum->bind(shell::variable(g.cdatnyomtat));
    auto* ido = new shell::sajcheckbox(QStringLiteral("Nyomtatás időpontjának megjelenítése"), this);
    ido->bind(shell::variable(g.cidonyomtat));
    tartalom()->addWidget(datum);
    tartalom()->addWidget(ido);
    auto* oldalak = new QHBoxLayout;
    oldalak->addWidget(new QLabel(QStringLiteral("Nyomtatandó oldalak:"), this));
    tol_box_ = new shell::sajtextbox(this);
    tol_box_->bind(shell::variable(tol_));
    tol_box_->setPicture("9999");
    ig_box_ = new shell::sajtextbox(this);
    ig_box_->bind(shell::variable(ig_));
    ig_box_->setPicture("9999");
    ig_box_->setOnTyped([this](const Value&) { ig_kert_ = true; });
    oldalak->addWidget(tol_box_);
    oldalak->addWidget(new QLabel(QStringLiteral("-"), this));
    oldalak->addWidget(ig_box_);
    oldalak->addStretch(1);
    tartalom()->addLayout(oldalak);
    tartalom()->addWidget(opciok(this, g, opciok_, zaras_));
    halad_ = new shell::sajprogbar(this);
    halad_->setMinimumHeight(18);
    tartalom()->addWidget(halad_);

    auto* gombok = new QHBoxLayout;
    nyomtatas_ = new QPushButton(QStringLiteral("&Nyomtatás"), this);
    nyomtatas_->setToolTip(QStringLiteral("Azonnali nyomtatás a kiválasztott formátumban"));
    beallitas_ = new QPushButton(QStringLiteral("&Beállítás"), this);
    beallitas_->setToolTip(QStringLiteral("Nyomtatás nyomtatóbeállítással"));
    elonezet_ = new QPushButton(QStringLiteral("Nyomtatási kép"), this);
    elonezet_->setToolTip(QStringLiteral("Nyomtatási kép megjelenítése"));
    elonezet_->setDefault(true);
    for (auto* b : {nyomtatas_, beallitas_}) b->setAutoDefault(false);
    bezar_ = new QToolButton(this);
    bezar_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    bezar_->setToolTip(QStringLiteral("Bezárás"));
    gombok->addWidget(nyomtatas_);
    gombok->addWidget(beallitas_);
    gombok->addWidget(elonezet_);
    gombok->addStretch(1);
    gombok->addWidget(bezar_);
    tartalom()->addLayout(gombok);
    set_bezaro(bezar_);
    connect(nyomtatas_, &QPushButton::clicked, this, [this, f = m.nyomtat] {
        if (!shell::commit_focused(this)) return;
        if (f) f(tol_, ig_kert_ ? ig_ : report::PrintJob::kToTheEnd);
    });
    connect(beallitas_, &QPushButton::clicked, this, [f = m.beallitas] {
        if (f) f();
    });
    connect(elonezet_, &QPushButton::clicked, this, [this, f = m.elonezet] {
        if (!shell::commit_focused(this)) return;
        if (f) f();
    });
    connect(bezar_, &QToolButton::clicked, this, [f = m.bezar] {
        if (f) f();
    });
}

void nyomtato::zaras_engedelyez(bool on) { zaras_kapcsol(opciok_[2], g_, zaras_, on); }

mitnyom::mitnyom(shell::Globals& g, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), g_(g) {
    setWindowTitle(QStringLiteral("Nyomtatás"));
    setModal(true);
    auto* l = new QVBoxLayout(this);
    l->addWidget(opciok(this, g, opciok_, zaras_));
    tovabb_ = new QPushButton(QStringLiteral("&Tovább"), this);
    tovabb_->setDefault(true);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(tovabb_);
    l->addLayout(h);
    connect(tovabb_, &QPushButton::clicked, this, &QDialog::accept);
}

void mitnyom::showEvent(QShowEvent* e) {
    zaras_kapcsol(opciok_[2], g_, zaras_, g_.lehetzarni);
    QDialog::showEvent(e);
}

void mitnyom::run(QWidget* parent) {
    mitnyom d(shell::globals(), parent ? parent : QApplication::activeWindow());
    d.exec();
}

}  // namespace vexo::cashbook
