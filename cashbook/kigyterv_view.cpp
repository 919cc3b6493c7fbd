#include "cashbook/kigyterv_view.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "cashbook/kigyfuttat_view.h"
#include "cashbook/kigyszerk_view.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/helpform.h"
#include "shell/periods.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

namespace vexo::cashbook {

namespace {

void hiba(const Error& e) { shell::control_prompter().message(shell::Ikon::Hiba, shell::kCimHiba, e.message); }

QPushButton* gomb(QWidget* parent, const char* felirat, const char* tipp) {
    auto* b = new QPushButton(QString::fromUtf8(felirat), parent);
    b->setToolTip(QString::fromUtf8(tipp));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

kigyterv::kigyterv(Kigyterv& model, const shell::FormRegistry& forms, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), model_(model), forms_(forms) {
    setModal(true);
    setObjectName("kigyterv");
    setWindowTitle(QStringLiteral("Kigyűjtések"));
    shell::set_help_topic(this, 22);
    lista_ = new QListWidget(this);
    lista_->setObjectName("List1");
    lista_->setToolTip(QStringLiteral("Kigyűjtések listája"));
    nev_ = new QLineEdit(this);
    nev_->setObjectName("nev");
    nev_->setToolTip(QStringLiteral("Kiválasztott kigyűjtés"));
    nev_->setReadOnly(true);
    nev_->setMaxLength(40);
    uj_ = gomb(this, "&Új kigyűjtés", "Új kigyűjtés végrehajtása");
    mentes_ = gomb(this, "&Mentés", "Kigyűjtés mentése");
    megsem_ = gomb(this, "Még&sem", "Vissza mentés nélkül");
    szerkeszt_ = gomb(this, "&Szerkeszt", "Kiválasztott kigyűjtés módosítása");
    vegrehajt_ = gomb(this, "&Végrehajtás", "Kiválasztott kigyűjtés végrehajtása");
    vegrehajt_->setDefault(true);
    torles_ = gomb(this, "&Törlés", "kiválasztott kigyűjtés törlése");
    kilepes_ = gomb(this, "&Kilépés", "Vissza a főmenübe");
    connect(uj_, &QPushButton::clicked, this, &kigyterv::uj_terv);
    connect(mentes_, &QPushButton::clicked, this, &kigyterv::ment);
    connect(megsem_, &QPushButton::clicked, this, &kigyterv::elvet);
    connect(szerkeszt_, &QPushButton::clicked, this, &kigyterv::szerkeszt_terv);
    connect(vegrehajt_, &QPushButton::clicked, this, &kigyterv::vegrehajt_terv);
    connect(torles_, &QPushButton::clicked, this, &kigyterv::torol);
    connect(kilepes_, &QPushButton::clicked, this, &kigyterv::reject);
    connect(lista_, &QListWidget::currentRowChanged, this, [this](int r) { mutat(r); });

    auto* gombok = new QVBoxLayout;
    for (auto* b : {uj_, mentes_, megsem_, szerkeszt_, vegrehajt_, torles_, kilepes_}) gombok->addWidget(b);
    gombok->addStretch();
    auto* bal = new QVBoxLayout;
    bal->addWidget(lista_, 1);
    bal->addWidget(nev_);
    auto* all = new QHBoxLayout(this);
    all->addLayout(bal, 1);
    all->addLayout(gombok);
    resize(520, 380);
    lista_allapot(0);
}

int kigyterv::aktualis() const {
    int r = lista_->currentRow();
    return r >= 0 && size_t(r) < model_.tervek().size() ? r : -1;
}

void kigyterv::mutat(int i) {
    if (nevezes_) return;
    nev_->setText(i >= 0 && size_t(i) < model_.tervek().size() ? shell::qs(model_.tervek()[size_t(i)].nev) : QString());
}

void kigyterv::lista_allapot(int aktualis) {
    nevezes_ = false;
    lista_->blockSignals(true);
    lista_->clear();
    for (const Terv& t : model_.tervek()) lista_->addItem(shell::qs(t.nev));
    lista_->blockSignals(false);
    bool van = !model_.tervek().empty();
    if (van) lista_->setCurrentRow(std::clamp(aktualis, 0, int(model_.tervek().size()) - 1));
    mutat(lista_->currentRow());
    lista_->setEnabled(true);
    uj_->setEnabled(true);
    kilepes_->setEnabled(true);
    nev_->setReadOnly(true);
    mentes_->setEnabled(false);
    megsem_->setEnabled(false);
    for (auto* b : {szerkeszt_, torles_, vegrehajt_}) b->setEnabled(van);
    vegrehajt_->setDefault(van);
    if (van) lista_->setFocus();
    else uj_->setFocus();
}

void kigyterv::uj_terv() {
    nevezes_ = true;
    for (QWidget* w : std::initializer_list<QWidget*>{lista_, uj_, szerkeszt_, vegrehajt_, torles_, kilepes_}) w->setEnabled(false);
    mentes_->setEnabled(true);
    megsem_->setEnabled(true);
    mentes_->setDefault(true);
    nev_->clear();
    nev_->setReadOnly(false);
    nev_->setFocus();
}

void kigyterv::ment() {
    if (!nevezes_) return;
    auto i = model_.uj(shell::ss(nev_->text()));
    if (!i) {
        hiba(i.error());
        // The name stays for another try, or "Mégsem".
        nev_->setFocus();
        return;
    }
    lista_allapot(int(*i));
}

void kigyterv::elvet() {
    if (!nevezes_) return;
    lista_allapot(0);
}

kigyszerk* kigyterv::szerkeszto(size_t terv) const {
    if (terv >= model_.tervek().size()) return nullptr;
    auto f = terv_fajl(model_.mappa(), model_.tervek()[terv]);
    if (!f) return nullptr;
    auto it = szerkesztok_.find(f->string());
    return it == szerkesztok_.end() ? nullptr : it->second.data();
}

void kigyterv::szerkeszt_terv() {
    int i = aktualis();
    if (i < 0) return;
    if (kigyszerk* w = szerkeszto(size_t(i))) {
        w->raise();
        w->activateWindow();
        return;
    }
    const Terv& t = model_.tervek()[size_t(i)];
    auto f = terv_fajl(model_.mappa(), t);
    if (!f) return hiba(f.error());
    auto m = Kigyszerk::nyit(*f, t.nev);
    if (!m) return hiba(m.error());
    auto* w = new kigyszerk(std::make_unique<Kigyszerk>(std::move(*m)), forms_, this);
    szerkesztok_[f->string()] = w;
    connect(w, &QObject::destroyed, this, [this] {
        (void)model_.olvas();
        if (!nevezes_) lista_allapot(aktualis());
    });
    w->show();
}

void kigyterv::vegrehajt_terv() {
    int i = aktualis();
    if (i < 0 || nevezes_) return;
    const Terv& t = model_.tervek()[size_t(i)];
    auto f = terv_fajl(model_.mappa(), t);
    if (!f) return hiba(f.error());
    shell::Globals& g = shell::globals();
    auto m = Kigyfuttat::nyit(*f, t.nev, g.hova, shell::period_year(g.ev, shell::today()), g.collation);
    if (!m) return hiba(m.error());
    {
        kigyfuttat w(*m, this);
        w.exec();
    }
    lista_allapot(i);
}

void kigyterv::torol() {
    int i = aktualis();
    if (i < 0 || nevezes_) return;
    if (shell::globals().bx[0] && !shell::control_prompter().question(shell::Ikon::Hiba, "Törlés", "Biztos benne?", false)) return;
    if (Status st = model_.torol(size_t(i)); !st.ok()) hiba(st.error());
    lista_allapot(0);
}

void kigyterv::reject() {
    if (nevezes_) return;  // "Kilépés" waits for "Mentés" or "Mégsem"
    for (auto& [f, w] : szerkesztok_)
        if (w) w->kilep();
    QDialog::reject();
}

void kigyterv::run(QWidget* parent) {
    shell::Globals& g = shell::globals();
    auto m = Kigyterv::nyit(std::filesystem::current_path(), g.collation);
    if (!m) return hiba(m.error());
    kigyterv w(*m, shell::forms(), parent);
    w.exec();
}

}  // namespace vexo::cashbook
