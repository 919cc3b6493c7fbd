#include "payroll/lists/berfelad_view.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "cashbook/rendez_view.h"
#include "payroll/lists/listaablak.h"
#include "shell/controlsource.h"
#include "shell/datumbev.h"
#include "payroll/lists/honapok.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/gridmodel.h"
#include "shell/helpform.h"
#include "shell/helpers.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"
#include "shell/sorba.h"

namespace vexo::payroll::lists {

using shell::qs;

berfelad::berfelad(std::unique_ptr<Berfelad> model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), model_(std::move(model)) {
    setModal(true);
    setObjectName("berfelad");
    setWindowTitle(QStringLiteral("Béradatok automatikus könyvelése"));
    shell::set_help_topic(this, 27);

    honap_ = new QComboBox(this);
    for (const char* h : kHonapok) honap_->addItem(QString::fromUtf8(h));
    honap_->installEventFilter(this);
    connect(honap_, &QComboBox::activated, this, [this] { frissit(); });

    datum_ = new shell::datumbev(this);
    datum_src_ = std::make_shared<shell::VariableSource>([this] { return Value(model_->datum()); },
                                                         [this](const Value& v) -> Status {
                                                             Date d = v.type() == ValueType::Date ? v.date() : Date();
                                                             if (!model_->datum_be(d)) {
                                                                 // Told by the model; the date is the month's last day again.
                                                                 mutat();
                                                                 QTimer::singleShot(0, datum_->datum(), [this] {
                                                                     datum_->datum()->setFocus();
                                                                 });
                                                             }
                                                             return {};
                                                         });
    datum_->bind(datum_src_);

    auto* racs = new QGridLayout;
    racs->addWidget(new QLabel(QStringLiteral("Hónap:"), this), 0, 0);
    racs->addWidget(honap_, 0, 1);
    racs->addWidget(new QLabel(QStringLiteral("K. dátum:"), this), 1, 0);
    racs->addWidget(datum_, 1, 1);
    const char* cimek[2] = {"Bérköltség:", "Levonások:"};
    for (Berfelad::Melyik m : {Berfelad::Koltseg, Berfelad::Levonas}) {
        kod_[m] = new shell::sajtextbox(this);
        kod_[m]->setPicture("9999");
        kod_[m]->setFormat("K");
        kod_[m]->setMaximumWidth(60);
        kod_src_[m] = std::make_shared<shell::VariableSource>(
            [this, m] { return Value(model_->rovat(m).kod); },
            [this, m](const Value& v) -> Status {
                if (!model_->rovat_be(m, v.is_text() ? v.text() : std::string(), false))
                    return Error(ErrorKind::Invalid, kNemLetezoRovat);
                mutat();
                return {};
            });
        kod_[m]->bind(kod_src_[m]);
        kod_[m]->installEventFilter(this);
        nev_[m] = new QLabel(this);
        nev_[m]->setMinimumWidth(220);
        valaszt_[m] = new QPushButton(QStringLiteral(">"), this);
        valaszt_[m]->setFocusPolicy(Qt::NoFocus);
        valaszt_[m]->setAutoDefault(false);
        valaszt_[m]->setToolTip(QStringLiteral("Rovatszám kiválasztása listából"));
        valaszt_[m]->setMaximumWidth(24);
        connect(valaszt_[m], &QPushButton::clicked, this, [this, m] { valaszt_kod(m); });
        osszeg_[m] = new shell::sajtextbox(this);
        osszeg_[m]->setPicture("999 999 999");
        osszeg_[m]->setFormat("K");
        osszeg_[m]->setAlignment(Qt::AlignRight);
        osszeg_src_[m] = std::make_shared<shell::VariableSource>(
            [this, m] { return Value(model_->osszeg(m)); },
            [this, m](const Value& v) -> Status {
                model_->osszeg_be(m, v.is_numeric() ? v.as_decimal() : Decimal(0));
                konyveles_->setEnabled(model_->konyvelheto());
                return {};
            });
        osszeg_[m]->bind(osszeg_src_[m]);
        const int sor = 2 + int(m);
        racs->addWidget(new QLabel(QString::fromUtf8(cimek[m]), this), sor, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(kod_[m]);
        h->addWidget(nev_[m], 1);
        h->addWidget(valaszt_[m]);
        h->addWidget(osszeg_[m]);
        racs->addLayout(h, sor, 1);
    }

    racs_ = new QTableView(this);
    sorok_ = new shell::GridModel(
        {{"Felad", "", true, true, true, 50},
         {"Név", "", false, true, false, 240},
         {"Bruttó bér", "999 999 999", false, true, false, 100},
         {"Összes lev.", "999 999 999", false, true, false, 100}},
        [this] { return int(model_->sorok().size()); },
        [this](int r, int c) -> Value {
            const Berfelad::Sor& s = model_->sorok()[size_t(r)];
            switch (c) {
                case 0: return Value(s.felad);
                case 1: return Value(s.nev);
                case 2: return Value(s.brutto);
                default: return Value(s.levonas);
            }
        },
        [this](int r, int, const Value& v) -> Status {
            const bool be = v.type() == ValueType::Logical && v.logical();
            QTimer::singleShot(0, this, [this, r, be] {
                model_->pipa(size_t(r), be);
                mutat();
                honap_->setFocus();
            });
            return {};
        },
        racs_);
    shell::GridDelegate::install(racs_, *sorok_);

    kijelol_ = new QPushButton(QStringLiteral("Mindent kijelöl"), this);
    torol_ = new QPushButton(QStringLiteral("Mindent töröl"), this);
    konyveles_ = new QPushButton(QStringLiteral("Könyvelés"), this);
    konyveles_->setToolTip(QStringLiteral("Béradatok lekönyvelése"));
    konyveles_->setDefault(true);
    kilepes_ = kilepo_gomb(this, "Kilépés");
    for (auto* b : {kijelol_, torol_}) b->setAutoDefault(false);
    connect(kijelol_, &QPushButton::clicked, this, [this] {
        model_->mind(true);
        mutat();
        honap_->setFocus();
    });
    connect(torol_, &QPushButton::clicked, this, [this] {
        model_->mind(false);
        mutat();
        honap_->setFocus();
    });
    connect(konyveles_, &QPushButton::clicked, this, &berfelad::konyvel);

    auto* gombok = shell::sorba({kijelol_, torol_}, {konyveles_, kilepes_});
    auto* all = new QVBoxLayout(this);
    all->addLayout(racs);
    all->addWidget(racs_, 1);
    all->addLayout(gombok);
    resize(640, 520);
    mutat();
    // A code not given yet (a new client) or naming no ledger column: the cursor waits there.
    if (!model_->rovat(Berfelad::Koltseg).van) kod_[Berfelad::Koltseg]->setFocus();
    else if (!model_->rovat(Berfelad::Levonas).van) kod_[Berfelad::Levonas]->setFocus();
    else honap_->setFocus();
}

void berfelad::mutat() {
    if (honap_->currentIndex() != model_->honap() - 1) honap_->setCurrentIndex(model_->honap() - 1);
    datum_src_->changed();
    for (Berfelad::Melyik m : {Berfelad::Koltseg, Berfelad::Levonas}) {
        kod_src_[m]->changed();
        const std::string hiany = model_->rovat_hiany(m);
        nev_[m]->setText(qs(hiany.empty() ? model_->rovat(m).nev : hiany));
        nev_[m]->setStyleSheet(hiany.empty() ? QString() : QStringLiteral("color: #a00000; font-weight: bold;"));
        osszeg_src_[m]->changed();
    }
    sorok_->reload();
    konyveles_->setEnabled(model_->konyvelheto());
}

void berfelad::frissit() {
    model_->honap_be(honap_->currentIndex() + 1);
    mutat();
}

void berfelad::valaszt_kod(Berfelad::Melyik m) {
    auto v = shell::forms().open("rovatkiv");
    std::string kod = v && v->is_text() ? shell::text::trim(v->text()) : std::string();
    model_->rovat_be(m, kod);
    mutat();
    kod_[m]->setFocus();
}

void berfelad::konyvel() {
    if (!shell::commit_focused(this)) return;
    if (!model_->konyvel()) {
        mutat();
        if (auto f = model_->fokusz()) kod_[*f]->setFocus();
        return;
    }
    konyvelt_ = true;
    // Nothing of this form holds the cash book while the re-sort runs.
    model_->lezar();
    cashbook::rendez::run(this);
    shell::control_prompter().message(shell::Ikon::Informacio, "Bérfeladás", model_->konyvelt());
    accept();
}

void berfelad::reject() {
    if (!konyvelt_) model_->kilep();
    QDialog::reject();
}

bool berfelad::eventFilter(QObject* watched, QEvent* e) {
    if (watched == honap_ && e->type() == QEvent::FocusIn) frissit();
    for (Berfelad::Melyik m : {Berfelad::Koltseg, Berfelad::Levonas})
        if (watched == kod_[m] && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
            valaszt_kod(m);
            return true;
        }
    return QDialog::eventFilter(watched, e);
}

void berfelad::run(QWidget* parent) {
    shell::Globals& g = shell::globals();
    g.hazon = 27;
    shell::QtPrompter p(parent);
    auto m = Berfelad::nyit(g, shell::control_prompter());
    if (!m) {
        p.message(shell::Ikon::Hiba, "Hiba!", m.error().message);
        g.hazon = 1;
        return;
    }
    berfelad w(std::move(*m), parent);
    w.exec();
    g.hazon = 1;
}

void register_berfelad(shell::FormRegistry& registry) {
    registry.add("berfelad", [](const std::vector<Value>&) {
        berfelad::run(QApplication::activeWindow());
        return Value();
    });
}

}  // namespace vexo::payroll::lists
