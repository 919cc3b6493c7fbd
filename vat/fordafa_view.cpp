#include "vat/fordafa_view.h"

#include "platform/expr/picture.h"

#include "shell/sajtextbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "shell/controlsource.h"
#include "shell/datumbev.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/picture.h"
#include "shell/sajcontrol.h"

namespace vexo::vat {

using shell::qs;
using shell::ss;

namespace {

const shell::Picture kOsszeg("999 999 999 999");

}  // namespace

fordafa::fordafa(Fordafa& model, QWidget* parent) : QDialog(parent), m_(model) {
    setObjectName("fordafa");
    setWindowTitle(QStringLiteral("Fordított ÁFA könyvelése"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto* fo = new QVBoxLayout(this);
    const char* fejek[2] = {"&Fizetendő ÁFA könyvelése", "&Levonható ÁFA könyvelése"};
    for (int b = 0; b < 2; ++b) {
        Blokk& k = b_[size_t(b)];
        auto* doboz = new QGroupBox(this);
        auto* racs = new QGridLayout(doboz);
        k.ki = new QCheckBox(QString::fromUtf8(fejek[b]), doboz);
        racs->addWidget(k.ki, 0, 0, 1, 4);
        int sor = 1;
        auto cimke = [&](const char* t) { racs->addWidget(new QLabel(QString::fromUtf8(t), doboz), sor, 0); };
        cimke("Dátum:");
        k.datum = new shell::datumbev(doboz);
        racs->addWidget(k.datum, sor, 1);
        racs->addWidget(new QLabel(QStringLiteral("ÁFA esedékes:"), doboz), sor, 2);
        k.afaesed = new shell::datumbev(doboz);
        racs->addWidget(k.afaesed, sor++, 3);
        cimke("Bizonylatszám:");
        k.bizszam = new QLineEdit(doboz);
        k.bizszam->setReadOnly(true);
        k.bizszam->setMaxLength(50);
        racs->addWidget(k.bizszam, sor, 1, 1, 2);
        k.lepteto = new QSpinBox(doboz);
        k.lepteto->setRange(-1000000, 1000000);
        k.lepteto->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        k.lepteto->setFixedWidth(22);
        k.lepteto->setEnabled(m_.szamla());
        racs->addWidget(k.lepteto, sor++, 3, Qt::AlignLeft);
        cimke("Partnerkód:");
        k.cegkod = new QLineEdit(doboz);
        k.cegkod->setReadOnly(true);
        racs->addWidget(k.cegkod, sor, 1);
        auto* pgomb = new QPushButton(QStringLiteral(">"), doboz);
        pgomb->setEnabled(false);
        pgomb->setFixedWidth(24);
        racs->addWidget(pgomb, sor, 2, Qt::AlignLeft);
        k.cegnev = new QLineEdit(doboz);
        k.cegnev->setReadOnly(true);
        racs->addWidget(k.cegnev, sor++, 3);
        cimke("Megjegyzés:");
        k.megjegyzes = new QLineEdit(doboz);
        k.megjegyzes->setMaxLength(25);
        racs->addWidget(k.megjegyzes, sor++, 1, 1, 3);
        auto kod = [&](const char* felirat, const char* tipp, int hossz, QLineEdit*& mezo, QLabel*& nev) {
            cimke(felirat);
            mezo = new QLineEdit(doboz);
            mezo->setMaxLength(hossz);
            mezo->installEventFilter(this);
            racs->addWidget(mezo, sor, 1);
            auto* g = new QPushButton(QStringLiteral(">"), doboz);
            g->setToolTip(QString::fromUtf8(tipp));
            g->setFixedWidth(24);
            g->setFocusPolicy(Qt::NoFocus);
            racs->addWidget(g, sor, 2, Qt::AlignLeft);
            nev = new QLabel(doboz);
            racs->addWidget(nev, sor++, 3);
            QLineEdit* m = mezo;
            connect(g, &QPushButton::clicked, this, [this, b, m] { valaszt(b, m); });
        };
        kod("Pénzforg:", "Pénzforgalmi hely kiválasztása listából", 1, k.penzkod, k.penznev);
        kod("Gyűjtő:", "Gyűjtő kiválasztása listából", 2, k.gyujto, k.gyujtonev);
        kod("Rovatszám:", "Rovatszám kiválasztása listából", 4, k.rovat, k.rovatnev);
        cimke("ÁFA %");
        k.kulcs = new QComboBox(doboz);
        for (const auto& r : m_.kulcsok()) k.kulcs->addItem(qs(expr::percent_set_off(r.afanev)), r.afakod);
        k.kulcs->setEnabled(m_.kulcs_valaszthato());
        racs->addWidget(k.kulcs, sor++, 1);
        cimke("Nettó");
        // The amounts read as every number box does: what was typed, or refused with a message.
        auto osszeg = [&](std::function<Value()> get, std::function<void(const Decimal&)> set) {
            return shell::number_box(doboz, kOsszeg.mask(), std::move(get), [this, set](const Decimal& d) {
                if (!frissul_) {
                    set(d);
                    mutat();
                }
                return Status();
            });
        };
        k.netto = osszeg([this, b] { return Value(m_.blokk(b).netto); }, [this, b](const Decimal& d) { m_.netto_beir(b, d); });
        racs->addWidget(k.netto, sor, 1);
        racs->addWidget(new QLabel(QStringLiteral("ÁFA"), doboz), sor, 2);
        k.afa = osszeg([this, b] { return Value(m_.blokk(b).afa); }, [this, b](const Decimal& d) { m_.afa_beir(b, d); });
        racs->addWidget(k.afa, sor++, 3);
        fo->addWidget(doboz);

        connect(k.ki, &QCheckBox::toggled, this, [this, b](bool on) {
            if (!frissul_) m_.blokk(b).ki = on;
        });
        k.datum->bind(shell::variable(m_.blokk(b).datum));
        k.afaesed->bind(shell::variable(m_.blokk(b).afaesed));
        connect(k.lepteto, &QSpinBox::valueChanged, this, [this, b](int) {
            if (frissul_) return;
            // The arrows step: the spinner's own value only says which way.
            int v = b_[size_t(b)].lepteto->value();
            m_.bizszam_lep(b, v > 0 ? 1 : -1);
            frissul_ = true;
            b_[size_t(b)].lepteto->setValue(0);
            frissul_ = false;
            mutat();
        });
        connect(k.megjegyzes, &QLineEdit::textEdited, this, [this, b](const QString& t) { m_.blokk(b).megjegyzes = ss(t); });
        auto elhagy = [this, b](QLineEdit* mezo, std::function<bool(const std::string&)> beir) {
            connect(mezo, &QLineEdit::editingFinished, this, [this, mezo, beir] {
                if (frissul_ || !mezo->isModified()) return;
                mezo->setModified(false);
                bool ok = beir(ss(mezo->text()));
                mutat();
                if (!ok) mezo->setFocus();
            });
        };
        elhagy(k.penzkod, [this, b](const std::string& s) { return m_.penzkod_beir(b, s); });
        elhagy(k.gyujto, [this, b](const std::string& s) { return m_.gyujto_beir(b, s); });
        elhagy(k.rovat, [this, b](const std::string& s) { return m_.rovat_beir(b, s); });
        connect(k.kulcs, &QComboBox::activated, this, [this, b](int i) {
            m_.kulcs_valaszt(b_[size_t(b)].kulcs->itemData(i).toInt());
            mutat();
        });
    }
    csakafa_ = new QCheckBox(QStringLiteral("Csak az ÁFA könyvelése (alap nélkül)"), this);
    connect(csakafa_, &QCheckBox::toggled, this, [this](bool on) {
        if (!frissul_) m_.set_falapotis(on);
    });
    fo->addWidget(csakafa_);
    auto* gombok = new QHBoxLayout;
    gombok->addStretch();
    mentes_ = new QPushButton(QStringLiteral("&Mentés"), this);
    mentes_->setDefault(true);
    megsem_ = new QPushButton(QStringLiteral("M&égsem"), this);
    gombok->addWidget(mentes_);
    gombok->addWidget(megsem_);
    fo->addLayout(gombok);
    connect(megsem_, &QPushButton::clicked, this, &QDialog::reject);
    connect(mentes_, &QPushButton::clicked, this, [this] {
        // The boxes left last are taken first; an amount refused keeps the user in its box.
        if (!shell::commit_focused(this)) return;
        for (auto& k : b_) m_.blokk(int(&k - b_.data())).megjegyzes = ss(k.megjegyzes->text());
        if (m_.ment()) {
            accept();
            return;
        }
        mutat();
        fokuszal();
    });
    mutat();
}

void fordafa::mutat() {
    frissul_ = true;
    for (int b = 0; b < 2; ++b) {
        const FBlokk& f = m_.blokk(b);
        Blokk& k = b_[size_t(b)];
        k.ki->setChecked(f.ki);
        (void)k.datum->setValue(f.datum);
        (void)k.afaesed->setValue(f.afaesed);
        k.bizszam->setText(qs(f.bizszam));
        k.cegkod->setText(f.cegkod ? QString::number(f.cegkod) : QString());
        k.cegnev->setText(qs(f.cegnev));
        k.megjegyzes->setText(qs(f.megjegyzes));
        k.penzkod->setText(qs(f.penzkod));
        k.penznev->setText(qs(f.penznev));
        k.gyujto->setText(qs(f.gyujto));
        k.gyujtonev->setText(qs(f.gyujtonev));
        k.rovat->setText(qs(f.rovat));
        k.rovatnev->setText(qs(f.rovatnev));
        int i = k.kulcs->findData(m_.afakod());
        k.kulcs->setCurrentIndex(i);
        k.netto->reread();
        k.afa->reread();
    }
    csakafa_->setChecked(m_.falapotis());
    frissul_ = false;
}

void fordafa::fokuszal() {
    const Blokk& k = b_[size_t(m_.fokusz_blokk())];
    switch (m_.fokusz()) {
    case FMezo::Datum: k.datum->datum()->setFocus(); break;
    case FMezo::Penzkod: k.penzkod->setFocus(); break;
    case FMezo::Gyujto: k.gyujto->setFocus(); break;
    case FMezo::Rovat: k.rovat->setFocus(); break;
    case FMezo::Kulcs: k.kulcs->setFocus(); break;
    default: break;
    }
}

void fordafa::valaszt(int b, QLineEdit* mezo) {
    const Blokk& k = b_[size_t(b)];
    std::optional<Value> r;
    if (mezo == k.penzkod) r = shell::forms().open("penzkiv");
    else if (mezo == k.gyujto) r = shell::forms().open("gyujtoki", {Value(ss(mezo->text()))});
    else r = shell::forms().open("rovatkiv", {Value(ss(mezo->text()))});
    std::string kod = r && r->is_text() ? r->text() : std::string();
    bool ok;
    if (mezo == k.penzkod) ok = m_.penzkod_beir(b, kod);
    else if (mezo == k.gyujto) ok = m_.gyujto_beir(b, kod);
    else ok = m_.rovat_beir(b, kod);
    mutat();
    mezo->setFocus();
    (void)ok;
}

bool fordafa::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2)
        for (int b = 0; b < 2; ++b)
            for (QLineEdit* m : {b_[size_t(b)].penzkod, b_[size_t(b)].gyujto, b_[size_t(b)].rovat})
                if (o == m) {
                    // The picker's result is checked; leaving the box untested.
                    m->setModified(false);
                    valaszt(b, m);
                    return true;
                }
    return QDialog::eventFilter(o, e);
}

void fordafa::run(uint32_t recno, bool szamla, QWidget* parent) {
    shell::Globals& g = shell::globals();
    shell::QtPrompter p(parent);
    auto m = Fordafa::nyit({szamla ? g.hovas : g.hova, recno, g.hova, g.hovape, g.ktar, g.ev, szamla}, p);
    if (!m) {
        p.message(shell::Ikon::Hiba, "Fordított ÁFA könyvelése", m.error().message);
        return;
    }
    fordafa w(**m, parent);
    w.exec();
}

}  // namespace vexo::vat
