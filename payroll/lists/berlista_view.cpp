#include "payroll/lists/berlista_view.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "payroll/lists/evek.h"
#include "shell/controlsource.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/gridmodel.h"
#include "shell/helpers.h"
#include "shell/helpform.h"
#include "shell/listak.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"
#include "platform/years/evtabla.h"

namespace vexo::payroll::lists {

using shell::Ikon;
using shell::qs;

berlist2::berlist2(std::unique_ptr<Berlista> model, shell::Prompter& p, Berlista::Nyomtato nyomtato, QWidget* parent)
    : ListaAblak(std::move(model), p, std::move(nyomtato),
                 Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowMaximizeButtonHint, parent) {
    setObjectName("berlist2");
    shell::set_help_topic(this, 26);
    const int ev = model_->ev();

    honap_ = honap_lista(this);
    connect(honap_, &QComboBox::activated, this, [this](int i) {
        model_->honap_be(i + 1);
        mutat();
    });
    auto [kijelol, torol] = jelolo_gombok();

    szuro_ = torzsszam_szuro(this, szuro_szoveg_, [this] {
        model_->szuro_be(szuro_szoveg_);
        mutat();
    });
    auto* szuro_cimke = new QLabel(QStringLiteral("T&örzsszám:"), this);
    szuro_cimke->setBuddy(szuro_);
    const years::Ev& sor = years::legkozelebbi(ev);
    szuro_cimke->setVisible(sor.torzsszam_szuro);
    szuro_->setVisible(sor.torzsszam_szuro);

    megjegyzesek("Megjegyzés a bérlistán", "Megjegyzés a bérjegyzéken");
    naptar_ = new QComboBox(this);
    for (const char* t : {"Naptár nyomtatása (önálló tevékenység kivételével)", "Naptár nyomtatása minden esetben",
                          "Naptár nyomtatásának mellőzése minden esetben"})
        naptar_->addItem(QString::fromUtf8(t));
    szabadsag_ = new QComboBox(this);
    for (const char* t : {"Szabadságok nyomtatása (önálló tevékenység kivételével)", "Szabadságok nyomtatása minden esetben",
                          "Szabadságok nyomtatásának mellőzése minden esetben"})
        szabadsag_->addItem(QString::fromUtf8(t));
    szocado_ = new QCheckBox(QStringLiteral("Szoc.adó a jegyzéken"), this);
    szocado_->setVisible(years::legkozelebbi(ev).berjegyzek_szocado);

    const char* egyedicim[2] = {"Bérjegyzék nyomtatvány címe egyedi", "Bérlista nyomtatvány címe egyedi"};
    const char* alapcim[2] = {kBerjegyzekCim, kBerlistaCim};
    for (int i = 0; i < 2; ++i) {
        egyedi_[i] = new QCheckBox(QString::fromUtf8(egyedicim[i]), this);
        cim_[i] = new QLineEdit(QString::fromUtf8(alapcim[i]), this);
        cim_[i]->setEnabled(false);
        connect(egyedi_[i], &QCheckBox::toggled, this, [this, i, alapcim, egyedi = sor.berlista_egyedi_cim](bool be) {
            if (be && !egyedi) {
                p_.message(Ikon::Informacio, "Egyedi cím", "Az egyedi cím megadása csak a 2014-es könyvelési évtől működik!");
                egyedi_[i]->setChecked(false);
                return;
            }
            cim_[i]->setEnabled(be);
            if (be) {
                cim_[i]->setFocus();
            } else {
                cim_[i]->setText(QString::fromUtf8(alapcim[i]));
            }
        });
    }

    berjegyzek_ = new QPushButton(QStringLiteral("&Bérjegyzék nyomtatás"), this);
    berjegyzek_->setToolTip(QStringLiteral("Bértikettek nyomtatása"));
    lista_gomb();
    kilepes_gomb();
    berjegyzek_->setAutoDefault(false);
    connect(berjegyzek_, &QPushButton::clicked, this, &berlist2::nyomtat_berjegyzek);
    connect(berlista_, &QPushButton::clicked, this, &berlist2::nyomtat_berlista);

    auto* fent = new QHBoxLayout;
    auto* honap_cimke = new QLabel(QStringLiteral("&Hónap:"), this);
    honap_cimke->setBuddy(honap_);
    fent->addWidget(honap_cimke);
    fent->addWidget(honap_);
    fent->addWidget(kijelol);
    fent->addWidget(torol);
    fent->addSpacing(20);
    fent->addWidget(szuro_cimke);
    fent->addWidget(szuro_);
    fent->addStretch();
    auto* beall = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        beall->addWidget(megj_[i], i, 0);
        beall->addWidget(megjszoveg_[i], i, 1);
        beall->addWidget(egyedi_[i], 2 + i, 0);
        beall->addWidget(cim_[i], 2 + i, 1);
    }
    beall->addWidget(naptar_, 4, 0);
    beall->addWidget(szabadsag_, 4, 1);
    beall->addWidget(szocado_, 5, 0);
    elrendez(fent, beall, {berjegyzek_, berlista_}, QSize(900, 640));
}

void berlist2::nyomtat_berjegyzek() {
    Berlista::Nyomtatas ny;
    ny.nyomtatvany = berjegyzek_nyomtatvany(model_->ev(), szocado_->isVisible() && szocado_->isChecked());
    ny.listacime = shell::ss(cim_[0]->text());
    ny.bermegjnyom = megj_[1]->isChecked();
    ny.naptaratnyom = naptar_->currentIndex() + 1;
    ny.szabadsagotnyom = szabadsag_->currentIndex() + 1;
    ny.berjegyzek = true;
    nyomtat(ny);
}

void berlist2::nyomtat_berlista() {
    Berlista::Nyomtatas ny;
    ny.nyomtatvany = berlista_nyomtatvany(model_->ev());
    ny.listacime = shell::ss(cim_[1]->text());
    ny.bermegjnyom = megj_[0]->isChecked();
    nyomtat(ny);
}

void berlist2::excelbe() {
    int v = p_.ask(Ikon::Kerdes, "Excel export",
                   "Az adott hónap adatait szeretné exportálni Excel fájlba (IGEN), vagy a teljes évet?",
                   {"&Igen", "&Nem", "&Mégsem"}, 0, 2);
    if (v != 0 && v != 1) return;
    tablazatba(p_, model_->export_tabla(v == 1), "Bérlista_", this);
    mutat();
}

void berlist2::run(QWidget* parent) {
    futtat<berlist2>(Berlista::Fajta::Berlist2, 26, shell::globals().bx[3], parent);
}

void register_berlist2(shell::FormRegistry& registry) {
    add_window(registry, "berlist2", [](QWidget* w) { berlist2::run(w); });
}

}  // namespace vexo::payroll::lists
