#include "assets/tebeall_view.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "assets/nezet.h"
#include "shell/kodkiv_view.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::assets {


// ---- tebeall ----

tebeall::tebeall(Tebeall& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model) {
    setWindowTitle(QStringLiteral("Tárgyieszköz könyvelés beállításai"));
    setModal(true);
    auto* racs = new QGridLayout;
    int sor = 0;
    for (const TebeallCsoport& cs : tebeall_csoportok()) {
        auto* cim = new QLabel(QString::fromUtf8(cs.felirat), this);
        QFont f = cim->font();
        f.setBold(true);
        cim->setFont(f);
        racs->addWidget(cim, sor++, 0, 1, 7);
        int oszlop = 0;
        for (int i = 0; i < 4; ++i) {
            auto* b = new shell::sajtextbox(this);
            b->setObjectName(cs.mezok[size_t(i)]);
            if (auto src = model_.mezo(cs.mezok[size_t(i)])) b->bind(src);
            b->setPicture("9999");
            b->setFormat("K");
            b->setMaximumWidth(70);
            racs->addWidget(b, sor, oszlop++);
            if (i % 2 == 0) racs->addWidget(new QLabel(QStringLiteral("-"), this), sor, oszlop++);
            else if (i == 1) racs->addItem(new QSpacerItem(24, 1), sor, oszlop++);
        }
        ++sor;
    }
    mentes_ = gomb(this, "&Mentés", "mentes");
    megsem_ = gomb(this, "Még&sem", "megsem");
    mentes_->setDefault(true);
    auto* gombok = new QHBoxLayout;
    gombok->addStretch();
    gombok->addWidget(mentes_);
    gombok->addWidget(megsem_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(racs);
    all->addLayout(gombok);
    connect(mentes_, &QPushButton::clicked, this, [this] { ment(); });
    connect(megsem_, &QPushButton::clicked, this, [this] {
        model_.megsem();
        QDialog::reject();
    });
}

shell::sajtextbox* tebeall::doboz(const char* mezo) const { return findChild<shell::sajtextbox*>(QString::fromUtf8(mezo)); }

void tebeall::ment() {
    if (!shell::commit_focused(this)) return;
    if (model_.mentes()) accept();
}

void tebeall::reject() {
    // Esc drops what was typed only when the user says so; "Mégsem" drops it.
    if (!shell::dropping_allowed(this, model_.prompter(), [this] { return model_.valtozott(); })) return;
    model_.megsem();
    QDialog::reject();
}

// ---- teleltcs ----

teleltcs::teleltcs(Teleltcs& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model) {
    setModal(true);
    auto* cim = new QLabel(QStringLiteral("Leltári szám csere"), this);
    QFont f = cim->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    cim->setFont(f);
    cim->setAlignment(Qt::AlignCenter);
    sorok_ = new shell::KodlistaModel(model_.lista(), {{QStringLiteral("Leltári szám"), "leltszam"}, {QStringLiteral("Megnevezés"), "megnev"}}, this);
    sorok_->set_kiemelt(0);
    racs_ = shell::kodlista_nezet(this, sorok_);
    racs_->setObjectName("lista");
    racs_->horizontalHeader()->setSectionsClickable(true);
    connect(racs_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { rendez(c); });
    connect(racs_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (lep_ || !i.isValid()) return;
        (void)model_.lep(i.row());
    });
    uj_ = new shell::sajtextbox(this);
    uj_->setObjectName("uj_szam");
    uj_->bind(model_.uj_forras());
    uj_->setFormat("K");
    auto* uj_cimke = new QLabel(QStringLiteral("ÚJ LELTÁRI SZÁM:"), this);
    uj_cimke->setBuddy(uj_);
    csere_ = gomb(this, "CSERE", "csere");
    auto* bezar = new QPushButton(this);
    bezar->setObjectName("bezar");
    bezar->setAutoDefault(false);
    bezar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    bezar->setToolTip(QStringLiteral("Kilépés"));
    auto* also = new QHBoxLayout;
    also->addWidget(uj_cimke);
    also->addWidget(uj_, 1);
    also->addWidget(csere_);
    also->addWidget(bezar);
    auto* all = new QVBoxLayout(this);
    all->addWidget(cim);
    all->addWidget(racs_, 1);
    all->addLayout(also);
    connect(csere_, &QPushButton::clicked, this, [this] { csere(); });
    connect(bezar, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 460);
    mutat();
    racs_->setFocus();
}

void teleltcs::mutat() {
    lep_ = true;
    const int sor = model_.lista().sor_of(model_.cursor().eof() ? 0 : model_.cursor().recno());
    if (sor >= 0) racs_->setCurrentIndex(sorok_->index(sor, 0));
    lep_ = false;
}

void teleltcs::rendez(int oszlop) {
    if (auto st = model_.rendez(oszlop); !st.ok()) shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", st.error().message);
    sorok_->ujra();
    sorok_->set_kiemelt(oszlop);
    mutat();
}

void teleltcs::csere() {
    if (!shell::commit_focused(this)) return;
    const bool ok = model_.csere();
    sorok_->ujra();
    mutat();
    if (!ok) {
        uj_->setFocus();
        uj_->selectAll();
    }
}

}  // namespace vexo::assets
