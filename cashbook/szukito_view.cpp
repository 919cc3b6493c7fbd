#include "cashbook/szukito_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "cashbook/valaszto.h"
#include "platform/table/fields.h"
#include "shell/controlsource.h"
#include "shell/datumbev.h"
#include "shell/formregistry.h"
#include "shell/helpers.h"
#include "shell/sajcombobox.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::cashbook {

namespace {

shell::sajcombobox* mod_lista(QWidget* parent, int& mod) {
    auto* c = new shell::sajcombobox(parent);
    for (int i = 0; i < 3; ++i) c->addEntry(kEgyezesek[i], Value(Decimal(i)));
    c->bind(shell::variable(mod));
    return c;
}

}  // namespace

szukito::szukito(shell::Listakeret* lista, std::function<void(const Szukites&)> szukit, std::function<void()> bezar)
    : shell::ListaPanel(QStringLiteral("Szűkítés"), lista) {
    modok_ = {int(Egyezes::Eleje), int(Egyezes::Teljes), int(Egyezes::Teljes), int(Egyezes::Eleje), int(Egyezes::Eleje)};
    auto* racs = new QGridLayout;
    tartalom()->addLayout(racs);
    int sor = 0;
    auto cim = [&](const QString& szoveg) {
        racs->addWidget(new QLabel(szoveg, this), sor, 0);
    };
    auto szam = [&](Decimal& v, int jegyek) {
        auto* b = new shell::sajtextbox(this);
        b->bind(shell::variable(v));
        b->setPicture(std::string(size_t(jegyek), '9'));
        b->setFormat("Z");
        b->setMaximumWidth(90);
        return b;
    };
    auto datum = [&](Date& v) {
        auto* d = new shell::datumbev(this);
        d->bind(shell::variable(v));
        return d;
    };
    auto szoveg = [&](std::string& v) {
        auto* b = new shell::sajtextbox(this);
        b->bind(shell::variable(v));
        return b;
    };
    auto tol_ig = [&](QWidget* tol, QWidget* ig) {
        auto* h = new QHBoxLayout;
        h->addWidget(tol);
        h->addWidget(new QLabel(QStringLiteral("-"), this));
        h->addWidget(ig);
        h->addStretch(1);
        racs->addLayout(h, sor, 1, 1, 3);
        ++sor;
    };

    cim(QStringLiteral("Sorszám:"));
    sorszam_tol_ = szam(sz_.sorszam_tol, 6);
    sorszam_ig_ = szam(sz_.sorszam_ig, 6);
    tol_ig(sorszam_tol_, sorszam_ig_);
    cim(QStringLiteral("Kelt:"));
    kelt_tol_ = datum(sz_.kelt_tol);
    kelt_ig_ = datum(sz_.kelt_ig);
    tol_ig(kelt_tol_, kelt_ig_);
    cim(QStringLiteral("ÁFA esedékes:"));
    afaesed_tol_ = datum(sz_.afaesed_tol);
    afaesed_ig_ = datum(sz_.afaesed_ig);
    tol_ig(afaesed_tol_, afaesed_ig_);

    auto szoveges = [&](const QString& felirat, shell::sajtextbox* box, int& mod, QToolButton* gomb) {
        cim(felirat);
        racs->addWidget(box, sor, 1);
        auto* m = mod_lista(this, mod);
        racs->addWidget(m, sor, 2);
        if (gomb) racs->addWidget(gomb, sor, 3);
        ++sor;
        return m;
    };
    bizszam_ = szoveg(sz_.bizszam);
    szoveges(QStringLiteral("Bizonylatszám:"), bizszam_, modok_[0], nullptr);
    rovat_ = szoveg(sz_.rovat);
    rovat_->setPicture("99999999");
    auto* rovat_gomb = valaszto_gomb(this, QStringLiteral("Főkönyvi szám kiválasztása listából"));
    szoveges(QStringLiteral("Rovatszám:"), rovat_, modok_[1], rovat_gomb);
    gyujto_ = szoveg(sz_.gyujto);
    auto* gyujto_gomb = valaszto_gomb(this, QStringLiteral("Gyűjtő kiválasztása listából"));
    szoveges(QStringLiteral("Gyűjtő:"), gyujto_, modok_[2], gyujto_gomb);
    megjegyzes_ = szoveg(sz_.megjegyzes);
    megjegyzes_mod_ = szoveges(QStringLiteral("Megjegyzés:"), megjegyzes_, modok_[3], nullptr);
    cim(QStringLiteral("Partnerkód:"));
    partnerkod_ = szam(sz_.partnerkod, 6);
    racs->addWidget(partnerkod_, sor, 1);
    auto* partner_gomb = valaszto_gomb(this, QStringLiteral("Partner kiválasztása listából"));
    racs->addWidget(partner_gomb, sor, 3);
    ++sor;
    partnernev_ = szoveg(sz_.partnernev);
    szoveges(QStringLiteral("Partnernév:"), partnernev_, modok_[4], nullptr);
    for (auto* b : {rovat_, gyujto_, partnerkod_}) b->installEventFilter(this);
    connect(rovat_gomb, &QToolButton::clicked, this, [this] { rovat_valaszt(); });
    connect(gyujto_gomb, &QToolButton::clicked, this, [this] { gyujto_valaszt(); });
    connect(partner_gomb, &QToolButton::clicked, this, [this] { partner_valaszt(); });

    auto* gombok = new QHBoxLayout;
    szukit_ = new QPushButton(QStringLiteral("S&zűkít"), this);
    szukit_->setDefault(true);
    bezar_ = new QPushButton(QStringLiteral("&Bezár"), this);
    bezar_->setAutoDefault(false);
    gombok->addStretch(1);
    gombok->addWidget(szukit_);
    gombok->addWidget(bezar_);
    tartalom()->addLayout(gombok);
    set_bezaro(bezar_);
    connect(szukit_, &QPushButton::clicked, this, [this, szukit = std::move(szukit)] {
        if (!shell::commit_focused(this)) return;
        sz_.bizszam_mod = Egyezes(modok_[0]);
        sz_.rovat_mod = Egyezes(modok_[1]);
        sz_.gyujto_mod = Egyezes(modok_[2]);
        sz_.megjegyzes_mod = Egyezes(modok_[3]);
        sz_.partnernev_mod = Egyezes(modok_[4]);
        szukit(sz_);
    });
    connect(bezar_, &QPushButton::clicked, this, [bezar = std::move(bezar)] { bezar(); });
}

bool szukito::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
        if (watched == rovat_) rovat_valaszt();
        else if (watched == gyujto_) gyujto_valaszt();
        else if (watched == partnerkod_) partner_valaszt();
        else return false;
        return true;
    }
    return shell::ListaPanel::eventFilter(watched, e);
}

void szukito::rovat_valaszt() {
    auto r = shell::forms().open("rovatkiv", {Value(shell::text::trim(shell::ss(rovat_->text())))});
    (void)rovat_->setValue(Value(r ? table::trimmed_of(*r) : std::string()));
    rovat_->setFocus();
}

void szukito::gyujto_valaszt() {
    auto r = shell::forms().open("gyujtoki", {Value(shell::text::trim(shell::ss(gyujto_->text())))});
    (void)gyujto_->setValue(Value(r ? table::trimmed_of(*r) : std::string()));
    gyujto_->setFocus();
}

void szukito::partner_valaszt() {
    auto r = shell::forms().open("partkiv");
    (void)partnerkod_->setValue(Value(r ? table::decimal_of(*r) : Decimal(0)));
    partnerkod_->setFocus();
}

}  // namespace vexo::cashbook
