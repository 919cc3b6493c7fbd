#include "cashbook/datmegad_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "cashbook/ablakresz.h"
#include "cashbook/parbeszedek_view.h"
#include "cashbook/valaszto.h"
#include "platform/table/fields.h"
#include "shell/datumbev.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/sajcheckbox.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::cashbook {

namespace {

using shell::qs;

}  // namespace

datmegad::datmegad(Datmegad& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model) {
    setModal(true);
    setWindowTitle(QStringLiteral("Dátum megadása"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    v->addLayout(g);
    Datmegad& m = model_;
    auto datummezo = [this](auto get, auto set) {
        auto* d = new shell::datumbev(this);
        d->bind(forras(std::move(get), std::move(set)));
        d->datum()->setToolTip(QStringLiteral("F2-naptár, F3-előző nap, F4-következő nap"));
        d->cmdnaptar()->setToolTip(QStringLiteral("Dátum kiválasztása naptárból"));
        d->cmdnaptar()->setFocusPolicy(Qt::NoFocus);
        d->spinner1()->setFocusPolicy(Qt::NoFocus);
        return d;
    };

    datum_ = datummezo([&m] { return Value(m.datum()); }, [this, &m](const Value& v) {
        m.datum_beir(table::date_of(v));
        frissit();
    });
    elhagyaskor(datum_->datum(), [this, &m] {
        datum_->commit();
        m.datum_elhagy();
        frissit();
    });
    g->addWidget(cimke("&Kiegyenlítve:", datum_->datum(), this), 0, 0);
    g->addWidget(datum_, 0, 1);

    bizszam_ = new shell::sajtextbox(this);
    bizszam_->setMaxLength(50);
    bizszam_->bind(forras([&m] { return Value(m.bizszam()); },
                          [&m](const Value& v) { m.bizszam_beir(v.is_text() ? v.text() : std::string()); }));
    g->addWidget(cimke("&Bizonylatszám:", bizszam_, this), 1, 0);
    g->addWidget(bizszam_, 1, 1);

    resz_ = new shell::sajcheckbox(QStringLiteral("&Részteljesítés"), this);
    resz_->bind(forras([&m] { return Value(m.reszfizetes()); }, [this, &m](const Value& v) {
        m.reszfizetes_beir(v.type() == ValueType::Logical && v.logical());
        frissit();
    }));
    g->addWidget(resz_, 2, 1);

    befolyt_ = new shell::sajtextbox(this);
    befolyt_->setPicture("999 999 999");
    befolyt_->setFormat("K");
    befolyt_->setAlignment(Qt::AlignRight);
    befolyt_->bind(forras([&m] { return Value(m.befolyt()); },
                          [&m](const Value& v) { m.befolyt_beir(table::decimal_of(v)); }));
    g->addWidget(cimke("B&efolyt összeg:", befolyt_, this), 3, 0);
    g->addWidget(befolyt_, 3, 1);

    afaesed_ =
        datummezo([&m] { return Value(m.afaesed()); }, [&m](const Value& v) { m.afaesed_beir(table::date_of(v)); });
    g->addWidget(cimke("&ÁFA esedékes:", afaesed_->datum(), this), 4, 0);
    g->addWidget(afaesed_, 4, 1);

    penzkod_ = new shell::sajtextbox(this);
    penzkod_->setMaxLength(1);
    penzkod_->setFormat("!K");
    penzkod_->setMaximumWidth(40);
    penzkod_->bind(forras([&m] { return Value(m.penzkod()); }, [this, &m](const Value& v) {
        m.penzkod_beir(v.is_text() ? v.text() : std::string());
        frissit();
    }));
    auto* gomb = valaszto_gomb(this, QStringLiteral("Pénzforgalmi hely kiválasztása listából"));
    auto valaszt = [this, &m] {
        m.penztar_valaszt();
        frissit();
    };
    connect(gomb, &QToolButton::clicked, this, valaszt);
    penzkod_->installEventFilter(this);
    penznev_ = new QLabel(this);
    penznev_->setMinimumWidth(160);
    auto* h = new QHBoxLayout;
    h->addWidget(penzkod_);
    h->addWidget(gomb);
    h->addWidget(penznev_, 1);
    g->addWidget(cimke("&Pénzforg. hely.:", penzkod_, this), 5, 0);
    g->addLayout(h, 5, 1);
    f2_ = valaszt;

    v->addLayout(gombsor(this, QStringLiteral("&Tovább"), tovabb_, QStringLiteral("&Mégsem")));
    frissit();
    QTimer::singleShot(0, this, [this] { datum_->datum()->setFocus(Qt::OtherFocusReason); });
}

bool datmegad::eventFilter(QObject* o, QEvent* e) {
    if (o == penzkod_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2 &&
        !(static_cast<QKeyEvent*>(e)->modifiers() & ~Qt::KeypadModifier)) {
        f2_();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

shell::SourcePtr datmegad::forras(std::function<Value()> get, std::function<void(const Value&)> set) {
    return valtozo(forrasok_, std::move(get), std::move(set));
}

void datmegad::frissit() {
    for (auto& s : forrasok_) s->changed();
    resz_->setEnabled(model_.reszfizetes_nyitott());
    befolyt_->setEnabled(model_.befolyt_nyitott());
    penznev_->setText(qs(model_.penznev()));
    fokusz();
}

void datmegad::fokusz() {
    QWidget* w = nullptr;
    switch (model_.fokusz()) {
        case DatFokusz::Nincs: return;
        case DatFokusz::Datum: w = datum_->datum(); break;
        case DatFokusz::Afaesed: w = afaesed_->datum(); break;
        case DatFokusz::Befolyt: w = befolyt_; break;
        case DatFokusz::Penzkod: w = penzkod_; break;
    }
    QTimer::singleShot(0, w, [w] { w->setFocus(Qt::OtherFocusReason); });
}

void datmegad::accept() {
    if (!shell::commit_focused(this)) return;
    if (model_.tovabb()) {
        QDialog::accept();
        return;
    }
    fokusz();
}

void datmegad::reject() {
    model_.megsem();
    QDialog::reject();
}

Date datmegad::run(Kiegyenlitesi& k, const Date& javasolt, QWidget* parent) {
    shell::Globals& g = shell::globals();
    shell::QtPrompter p(parent);
    auto pb = table::Cursor::open(g.hovape);
    if (!pb) {
        p.message(shell::Ikon::Hiba, "Dátum megadása", pb.error().message);
        g.datix = Date();
        return Date();
    }
    Datmegad m(g, p, shell::forms(), *pb, k, javasolt);
    datmegad w(m, parent);
    w.exec();
    return g.datix;
}

}  // namespace vexo::cashbook
