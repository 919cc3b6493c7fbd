#include "cashbook/nyugtale_view.h"

#include "platform/expr/picture.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "cashbook/ablakresz.h"
#include "cashbook/valaszto.h"
#include "platform/table/fields.h"
#include "shell/datumbev.h"
#include "shell/formregistry.h"
#include "shell/kodkiv.h"
#include "shell/prompter.h"
#include "shell/sajcombobox.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::cashbook {

shell::SourcePtr nyugtale::forras(std::function<Value()> get, std::function<void(const Value&)> set) {
    auto s = std::make_shared<shell::VariableSource>(std::move(get), [set = std::move(set)](const Value& v) -> Status {
        set(v);
        return {};
    });
    forrasok_.push_back(s);
    return s;
}

void nyugtale::vissza(QWidget* w) {
    QTimer::singleShot(0, w, [w] { w->setFocus(Qt::OtherFocusReason); });
}

nyugtale::nyugtale(Nyugtale& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model) {
    setWindowTitle(QStringLiteral("Nyugtatömb könyvelése"));
    setModal(true);
    auto* root = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    root->addLayout(g);
    int sor = 0;
    auto cim = [&](const QString& t, QWidget* buddy) {
        auto* l = new QLabel(t, this);
        l->setBuddy(buddy);
        g->addWidget(l, sor, 0);
    };
    NyugtaFej& f = model.fej();

    // A code box of the header with its picker button: `mezo` bound, `elhagy` its check on
    // leaving (a refused code keeps the focus), the format "!" for the one-letter codes.
    auto kod = [&](std::string& mezo, bool (Nyugtale::*elhagy)(), int hossz, int szelesseg, bool nagybetu,
                   const QString& felirat, const QString& tipp, shell::sajtextbox*& doboz) {
        auto* d = new shell::sajtextbox(this);
        doboz = d;
        d->bind(forras([&mezo] { return Value(mezo); }, [this, &mezo, elhagy, d](const Value& v) {
            mezo = table::text_of(v);
            if (!(model_.*elhagy)()) vissza(d);
        }));
        d->setMaxLength(hossz);
        d->setMaximumWidth(szelesseg);
        if (nagybetu) d->setFormat("!");
        auto* gomb = valaszto_gomb(this, tipp);
        cim(felirat, d);
        g->addWidget(d, sor, 1);
        g->addWidget(gomb, sor++, 2);
        return gomb;
    };
    auto* rovat_gomb = kod(f.rovat, &Nyugtale::rovat_elhagy, 4, 70, false, QStringLiteral("Rovatszám:"),
                           QStringLiteral("Rovatszám kiválasztása listából"), rovat_);
    auto* penz_gomb = kod(f.penzkod, &Nyugtale::penzkod_elhagy, 1, 40, true, QStringLiteral("&Pénzforgalom helye:"),
                          QStringLiteral("Pénzforgalmi hely kiválasztása listából"), penzkod_);
    auto* gyujto_gomb = kod(f.gyujto, &Nyugtale::gyujto_elhagy, 2, 50, true, QStringLiteral("&Gyűjtő:"),
                            QStringLiteral("Gyűjtő kiválasztása listából"), gyujto_);

    afakod_ = new shell::sajcombobox(this);
    for (auto& k : model.kulcsok()) afakod_->addEntry(expr::percent_set_off(k.afanev), Value(Decimal(k.afakod)));
    afakod_->bind(forras([&f] { return Value(Decimal(f.afakod)); },
                         [&f](const Value& v) { f.afakod = int(table::decimal_of(v).to_int64().value_or(0)); }));
    cim(QStringLiteral("Áfa%:"), afakod_);
    g->addWidget(afakod_, sor++, 1);

    szoveg_ = new shell::sajtextbox(this);
    szoveg_->bind(forras([&f] { return Value(f.szoveg); }, [&f](const Value& v) { f.szoveg = table::text_of(v); }));
    szoveg_->setMaxLength(25);
    cim(QStringLiteral("&Szöveg:"), szoveg_);
    g->addWidget(szoveg_, sor++, 1, 1, 3);

    konyveles_ = new QPushButton(QStringLiteral("Kö&nyvelés"), this);
    konyveles_->setToolTip(QStringLiteral("Könyvelés megkezdése"));
    konyveles_->setAutoDefault(false);
    g->addWidget(konyveles_, sor++, 1);
    fej_ = {rovat_, rovat_gomb, penzkod_, penz_gomb, gyujto_, gyujto_gomb, afakod_, szoveg_, konyveles_};

    NyugtaNap& n = model.nap();
    datum_ = new shell::datumbev(this);
    datum_->bind(forras([&n] { return Value(n.datum); }, [&n](const Value& v) {
        n.datum = v.type() == ValueType::Date ? v.date() : Date();
    }));
    datum_->setToolTip(QStringLiteral("F2-naptár, F3-előző nap, F4-következő nap"));
    cim(QStringLiteral("&Dátum:"), datum_->datum());
    g->addWidget(datum_, sor++, 1, 1, 3);

    auto szam_mezo = [this](int jegyek) {
        auto* b = new shell::sajtextbox(this);
        b->setPicture(std::string(size_t(jegyek), '9'));
        b->setFormat("ZK");
        b->setAlignment(Qt::AlignRight);
        b->setMaximumWidth(110);
        return b;
    };
    elso_ = szam_mezo(7);
    elso_->bind(forras([&n] { return Value(n.elso); }, [this](const Value& v) {
        model_.elso_beir(table::decimal_of(v));
        frissit();
    }));
    utolso_ = szam_mezo(7);
    utolso_->bind(forras([&n] { return Value(n.utolso); }, [&n](const Value& v) { n.utolso = table::decimal_of(v); }));
    utolso_->setFocusPolicy(Qt::ClickFocus);  // overwritten by a click, skipped by Tab
    auto* tartomany = new QHBoxLayout;
    tartomany->addWidget(elso_);
    tartomany->addWidget(new QLabel(QStringLiteral("-"), this));
    tartomany->addWidget(utolso_);
    tartomany->addStretch(1);
    cim(QStringLiteral("&Bizonylatszám.:"), elso_);
    g->addLayout(tartomany, sor++, 1, 1, 3);

    darab_ = szam_mezo(7);
    darab_->bind(forras([&n] { return Value(n.darab); }, [this](const Value& v) {
        model_.darab_beir(table::decimal_of(v));
        frissit();
    }));
    darab_->setToolTip(QStringLiteral("Napi kiadott nyugták mennyisége"));
    cim(QStringLiteral("D&arab:"), darab_);
    g->addWidget(darab_, sor++, 1);

    brutto_ = szam_mezo(9);
    brutto_->bind(forras([&n] { return Value(n.brutto); }, [&n](const Value& v) { n.brutto = table::decimal_of(v); }));
    cim(QStringLiteral("B&ruttó:"), brutto_);
    g->addWidget(brutto_, sor++, 1);

    auto* gombok = new QHBoxLayout;
    mentes_ = new QPushButton(QStringLiteral("&Mentés"), this);
    mentes_->setToolTip(QStringLiteral("Tétel mentése, új tétel felvitele"));
    mentes_->setDefault(true);
    kilepes_ = new QPushButton(QStringLiteral("&Kilépés"), this);
    kilepes_->setToolTip(QStringLiteral("Vissza a főmenühöz"));
    kilepes_->setAutoDefault(false);
    gombok->addStretch(1);
    gombok->addWidget(mentes_);
    gombok->addWidget(kilepes_);
    root->addLayout(gombok);
    napi_ = {datum_, elso_, utolso_, darab_, brutto_, mentes_};

    lista_ = new QListWidget(this);
    lista_->setFocusPolicy(Qt::ClickFocus);
    lista_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lista_->setMinimumHeight(160);
    // A saved day's line whole: the number, the date, the range and three amounts.
    lista_->setMinimumWidth(QFontMetrics(lista_->font()).horizontalAdvance(QString(78, QLatin1Char('0'))) + 24);
    root->addWidget(lista_, 1);

    auto valaszt = [this](const char* urlap, shell::sajtextbox* mezo, bool kezdet) {
        std::vector<Value> args;
        if (kezdet) args.push_back(Value(shell::ss(mezo->text())));
        auto r = shell::forms().open(urlap, args);
        if (r && shell::kodkiv_valasztott(*r)) (void)mezo->setValue(Value(table::text_of(*r)));
        mezo->setFocus();
    };
    connect(rovat_gomb, &QToolButton::clicked, this, [valaszt, this] { valaszt("rovatkiv", rovat_, true); });
    connect(penz_gomb, &QToolButton::clicked, this, [valaszt, this] { valaszt("penzkiv", penzkod_, false); });
    connect(gyujto_gomb, &QToolButton::clicked, this, [valaszt, this] { valaszt("gyujtoki", gyujto_, true); });
    connect(konyveles_, &QPushButton::clicked, this, [this] { indit(); });
    connect(mentes_, &QPushButton::clicked, this, [this] { ment(); });
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);
    afakod_->setEnabled(model.afa_valaszthato());
    allapot();
}

void nyugtale::frissit() {
    for (auto& s : forrasok_) s->changed();
}

void nyugtale::allapot() {
    bool indult = model_.indult();
    for (QWidget* w : fej_) w->setEnabled(!indult);
    if (!model_.afa_valaszthato()) afakod_->setEnabled(false);
    for (QWidget* w : napi_) w->setEnabled(indult);
    mentes_->setDefault(indult);
}

void nyugtale::indit() {
    if (!shell::commit_focused(this)) return;
    switch (model_.konyveles()) {
        case NyugtaMezo::Rovat: vissza(rovat_); return;
        case NyugtaMezo::Penzkod: vissza(penzkod_); return;
        case NyugtaMezo::Gyujto: vissza(gyujto_); return;
        default: break;
    }
    allapot();
    frissit();
    vissza(elso_);
}

void nyugtale::ment() {
    if (!model_.indult() || !shell::commit_focused(this)) return;
    bool ok = model_.mentes();
    frissit();
    if (ok) {
        lista_->addItem(shell::qs(model_.lista().back()));
        lista_->setCurrentRow(lista_->count() - 1);
    }
    vissza(datum_->datum());
}

void nyugtale::reject() {
    model_.kilepes();
    QDialog::reject();
}

void nyugtale::run(QWidget* parent) {
    QWidget* szulo = parent ? parent : QApplication::activeWindow();
    shell::Prompter& p = shell::control_prompter();
    auto m = Nyugtale::open(shell::globals(), p);
    if (!megnyitva(m, p, "Nyugtatömb könyvelése")) return;
    nyugtale w(**m, szulo);
    w.exec();
}

}  // namespace vexo::cashbook
