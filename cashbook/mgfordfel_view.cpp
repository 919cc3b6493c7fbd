#include "cashbook/mgfordfel_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "cashbook/ablakresz.h"
#include "cashbook/parbeszedek_view.h"
#include "cashbook/urlapnyit.h"
#include "cashbook/valaszto.h"
#include "platform/table/fields.h"
#include "shell/datumbev.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/sajcombobox.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::cashbook {

namespace {

using shell::qs;

// The element as a control shows it: numbers and dates as they are, anything else as text.
Value mutat(const Value& v, ValueType mint) {
    if (mint == ValueType::Number) return Value(table::decimal_of(v));
    if (mint == ValueType::Date) return Value(v.type() == ValueType::Date ? v.date() : Date());
    return Value(v.is_text() ? v.text() : std::string());
}

}  // namespace

mgfordfel::mgfordfel(Mgfordfel& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model) {
    setModal(true);
    setWindowTitle(QStringLiteral("Mezőgazdasági tevékenység fordított adózású tételei"));
    auto* g = new QGridLayout(this);
    Mgfordfel& m = model_;
    auto forras = [this, &m](int n, ValueType mint, std::function<void(const Value&)> set = {}) {
        auto s = std::make_shared<shell::VariableSource>([&m, n, mint] { return mutat(m.elem(n), mint); },
                                                         [&m, n, set](const Value& v) -> Status {
                                                             if (set) set(v);
                                                             else m.elem_be(n, v);
                                                             return {};
                                                         });
        forrasok_.push_back(s);
        return s;
    };
    int sor = 0;
    auto* fajta = new shell::sajcombobox(this);
    fajta->addEntry("Értékesítés", Value(Decimal(1)));
    fajta->addEntry("Beszerzés", Value(Decimal(2)));
    fajta->bind(forras(2, ValueType::Number));
    g->addWidget(new QLabel(QStringLiteral("Értékesítés/beszerzés:"), this), sor, 0);
    g->addWidget(fajta, sor++, 1);

    auto* bizszam = new shell::sajtextbox(this);
    bizszam->setMaxLength(16);
    bizszam->bind(forras(3, ValueType::Text));
    g->addWidget(new QLabel(QStringLiteral("Bizonylatszám:"), this), sor, 0);
    g->addWidget(bizszam, sor++, 1);

    partner_ = new shell::sajtextbox(this);
    partner_->setPicture("99999");
    partner_->setFormat("K");
    partner_->bind(forras(4, ValueType::Number, [&m, this](const Value& v) {
        m.partner_be(table::decimal_of(v), true);
        frissit();
    }));
    auto valaszt = [this, &m] {
        shell::QtPrompter p(this);
        auto r = urlapot_nyit(shell::forms(), p, "partkiv");
        if (!r) return;
        m.partner_be(table::decimal_of(*r), false);
        frissit();
        partner_->setFocus(Qt::OtherFocusReason);
    };
    auto* gomb = valaszto_gomb(this, QStringLiteral("Partner kiválasztása listából"));
    connect(gomb, &QToolButton::clicked, this, valaszt);
    auto* p = new QHBoxLayout;
    p->addWidget(partner_);
    p->addWidget(gomb);
    partnev_ = new shell::sajtextbox(this);
    partnev_->bind(forras(5, ValueType::Text));
    p->addWidget(partnev_, 1);
    g->addWidget(cimke("&Partner:", partner_, this), sor, 0);
    g->addLayout(p, sor++, 1);

    // A box of element `n` in a row of its own under its caption: with a picture, or read only.
    auto doboz = [&](int n, ValueType mint, const char* cim, const char* kep, bool csak_olvas = false) {
        auto* d = new shell::sajtextbox(this);
        if (kep) d->setPicture(kep);
        if (csak_olvas) d->setReadOnly(true);
        d->bind(forras(n, mint));
        g->addWidget(new QLabel(QString::fromUtf8(cim), this), sor, 0);
        g->addWidget(d, sor++, 1);
        return d;
    };
    adoszam_ = doboz(6, ValueType::Text, "Adószám:", "99999999-9-99");

    auto datum = [&](int n, const char* cim) {
        auto* d = new shell::datumbev(this);
        d->bind(forras(n, ValueType::Date, [&m, n, this](const Value& v) {
            m.datum_be(n, v.type() == ValueType::Date ? v.date() : Date(), true);
            frissit();
        }));
        d->datum()->setToolTip(QStringLiteral("F2-naptár, F3-előző nap, F4-következő nap"));
        d->cmdnaptar()->setToolTip(QStringLiteral("Dátum kiválasztása naptárból"));
        g->addWidget(cimke(cim, d->datum(), this), sor, 0);
        g->addWidget(d, sor++, 1);
        return d;
    };
    telj_ = datum(7, "&Teljesítés dátuma:");

    termek_ = new shell::sajcombobox(this);
    for (const MgTermek& t : model_.termekek()) termek_->addEntry(t.lista, Value(Decimal(t.tipus)));
    termek_->bind(forras(13, ValueType::Number, [&m, this](const Value& v) {
        m.termek_be(int(table::decimal_of(v).to_int64().value_or(1)));
        frissit();
    }));
    g->addWidget(new QLabel(QStringLiteral("Termék:"), this), sor, 0);
    g->addWidget(termek_, sor++, 1);
    vtsz_ = doboz(9, ValueType::Text, "Vámtarifaszám:", nullptr, true);
    megnev_ = doboz(8, ValueType::Text, "Termék megnevezése:", nullptr, true);
    doboz(10, ValueType::Number, "Mennyiség (kg):", "999 999 999 999");
    adoalap_ = doboz(11, ValueType::Number, "Adóalap:", "999 999 999 999");
    bevdatum_ = datum(14, "&Bevallás dátuma:");

    g->addLayout(gombsor(this, QStringLiteral("&Mentés"), mentes_, QStringLiteral("M&égsem")), sor, 0, 1, 2);
    frissit();
}

void mgfordfel::frissit() {
    for (auto& s : forrasok_) s->changed();
    partnev_->setEnabled(model_.partner_nyitott());
    adoszam_->setEnabled(model_.partner_nyitott());
    fokusz();
}

void mgfordfel::fokusz() {
    QWidget* w = nullptr;
    switch (model_.fokusz()) {
        case MgFokusz::Nincs: return;
        case MgFokusz::Partner: w = partner_; break;
        case MgFokusz::Adoszam: w = adoszam_; break;
        case MgFokusz::Teljesites: w = telj_->datum(); break;
        case MgFokusz::Vtsz: w = vtsz_; break;
        case MgFokusz::Megnev: w = megnev_; break;
        case MgFokusz::Adoalap: w = adoalap_; break;
        case MgFokusz::Bevallas: w = bevdatum_->datum(); break;
    }
    if (w) QTimer::singleShot(0, w, [w] { w->setFocus(Qt::OtherFocusReason); });
}

void mgfordfel::accept() {
    if (!shell::commit_focused(this)) return;
    bool ok = model_.ment();
    frissit();
    if (ok) QDialog::accept();
}

void mgfordfel::reject() {
    model_.megsem();
    QDialog::reject();
}

void mgfordfel::run(QWidget* parent) {
    shell::Globals& g = shell::globals();
    shell::QtPrompter p(parent);
    auto partner = table::Cursor::open(g.hovap, table::OpenMode::ReadOnly);
    if (partner) {
        if (auto st = partner->set_order("partazon"); !st.ok()) partner = st.error();
    }
    if (!partner) {
        p.message(shell::Ikon::Hiba, "Mezőgazdasági tételek", partner.error().message);
        return;
    }
    auto termekek = mg_termekek();
    if (!termekek) {
        p.message(shell::Ikon::Hiba, "Mezőgazdasági tételek", termekek.error().message);
        return;
    }
    if (g.mgft.size() < 14) g.mgft.resize(14);
    Mgfordfel m(g.mgft, *partner, g.ev, p, std::move(*termekek));
    mgfordfel d(m, parent);
    d.exec();
}

}  // namespace vexo::cashbook
