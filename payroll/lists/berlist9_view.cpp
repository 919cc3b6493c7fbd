#include "payroll/lists/berlist9_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "payroll/lists/evek.h"
#include "payroll/lists/honapok.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/helpform.h"
#include "shell/listak.h"
#include "shell/sorba.h"

namespace vexo::payroll::lists {

using shell::Ikon;

berlist9::berlist9(std::unique_ptr<Berlista> model, shell::Prompter& p, Berlista::Nyomtato nyomtato, QWidget* parent)
    : ListaAblak(std::move(model), p, std::move(nyomtato), Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint,
                 parent) {
    setObjectName("berlist9");
    const QString ho = QString::fromUtf8(kHonapok[model_->honap() - 1]);
    auto* cimke = new QLabel(QStringLiteral("Hónap:"), this);
    auto* honap = new QLabel(ho, this);
    auto [kijelol, torol] = jelolo_gombok();
    megjegyzesek("Megjegyzés a bérlistán", "Megjegyzés a bértiketten");
    bertikett_ = new QPushButton(QStringLiteral("&Bértikett nyomtatás"), this);
    bertikett_->setToolTip(QStringLiteral("Bértikettek nyomtatása"));
    bertikett_->setAutoDefault(false);
    lista_gomb();
    kilepes_gomb();
    connect(bertikett_, &QPushButton::clicked, this, [this] { nyomtat_tikett(true); });
    connect(berlista_, &QPushButton::clicked, this, [this] { nyomtat_tikett(false); });

    auto* fent = shell::sorba({cimke, honap, kijelol, torol});
    auto* megj = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        megj->addWidget(megj_[i], i, 0);
        megj->addWidget(megjszoveg_[i], i, 1);
    }
    elrendez(fent, megj, {bertikett_, berlista_}, QSize(1000, 620));
}

void berlist9::nyomtat_tikett(bool tikett) {
    Berlista::Nyomtatas ny;
    ny.bermegjnyom = megj_[tikett ? 1 : 0]->isChecked();
    ny.nyomtatvany = tikett ? berjegyzek09(model_->honap()) : berlista09();
    ny.berjegyzek = tikett;
    nyomtat(ny);
}

void berlist9::excelbe() { tablazatba(p_, model_->export_tabla(false), "Bérlista_", this); }

void berlist9::run(QWidget* parent) {
    // The help topic in force stays while the list is open.
    futtat<berlist9>(Berlista::Fajta::Berlist9, 0, false, parent);
}

berlista::berlista(std::unique_ptr<Berlista> model, shell::Prompter& p, Berlista::Nyomtato nyomtato, QWidget* parent)
    : ListaAblak(std::move(model), p, std::move(nyomtato), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
                 parent) {
    setObjectName("berlista");
    shell::set_help_topic(this, 26);
    honap_ = honap_lista(this, false);
    connect(honap_, &QComboBox::activated, this, [this](int i) {
        model_->honap_be(i + 1);
        mutat();
    });
    nyomtatas_ = new QPushButton(QStringLiteral("&Nyomtatás"), this);
    nyomtatas_->setToolTip(QStringLiteral("Táblázat nyomtatása"));
    nyomtatas_->setAutoDefault(false);
    kilepes_gomb();
    connect(nyomtatas_, &QPushButton::clicked, this, [this] {
        Berlista::Nyomtatas ny;
        // Landscape lists without the margin when the setting asks for it.
        ny.nyomtatvany = shell::globals().bx[7] ? "berlista" : "berlismn";
        nyomtat(ny);
    });

    auto* fent = new QHBoxLayout;
    auto* cimke = new QLabel(QStringLiteral("&Hónap:"), this);
    cimke->setBuddy(honap_);
    fent->addWidget(cimke);
    fent->addWidget(honap_);
    fent->addStretch();
    elrendez(fent, nullptr, {nyomtatas_}, QSize(1200, 600));
}

void berlista::run(QWidget* parent) {
    futtat<berlista>(Berlista::Fajta::Regi, 26, false, parent);
}

void register_berlist9(shell::FormRegistry& registry) {
    add_window(registry, "berlist9", [](QWidget* w) { berlist9::run(w); });
    add_window(registry, "berlista", [](QWidget* w) { berlista::run(w); });
}

}  // namespace vexo::payroll::lists
