#include "assets/ertekvalt_view.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "assets/nezet.h"
#include "shell/datumbev.h"
#include "shell/gridmodel.h"
#include "shell/helpers.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::assets {

using shell::qs;

namespace {

constexpr const char* kOsszeg = "999 999 999";

shell::sajtextbox* doboz(QWidget* parent, const char* nev, shell::SourcePtr src, const char* maszk = "") {
    auto* b = new shell::sajtextbox(parent);
    b->setObjectName(nev);
    b->bind(std::move(src));
    if (*maszk) b->setPicture(maszk);
    b->setFormat("K");
    return b;
}

}  // namespace

// ---- teertkez ----

teertkez::teertkez(Ertekek& e, QWidget* parent) : QDialog(parent), e_(e), h_(e) {
    setWindowTitle(qs(e.fejlec()));
    setModal(true);
    static const char* fejlecek[] = {"Dátum", "Megnevezés", "Bruttó é.", "Bruttó egy.", "ÉCS", "ÉCS egy.", "Nettó é."};
    std::vector<shell::GridColumn> oszlopok;
    for (int i = 0; i < 7; ++i) oszlopok.push_back({fejlecek[i], i >= 2 ? kOsszeg : "", false, true, false, i == 1 ? 200 : 0});
    grid_ = new shell::GridModel(
        std::move(oszlopok), [this] { return int(e_.sorok().size()); },
        [this](int r, int c) -> Value {
            const Sor& s = e_.sorok()[size_t(r)];
            switch (c) {
                case 0: return Value(s.datum);
                case 1: return Value(s.megnev);
                case 2: return Value(s.brutto);
                case 3: return Value(s.obrutto);
                case 4: return Value(s.ecs);
                case 5: return Value(s.oecs);
                default: return Value(s.netto);
            }
        },
        {}, this);
    racs_ = olvaso_racs(this, *grid_, "sorok");
    uj_ = gomb(this, "&Új tétel", "uj");
    torles_ = gomb(this, "&Törlés", "torles");
    kilepes_ = gomb(this, "&Kilépés", "kilepes");
    uj_->setDefault(true);
    auto* gombok = new QHBoxLayout;
    for (auto* b : {uj_, torles_, kilepes_}) gombok->addWidget(b);
    gombok->addStretch();
    auto* all = new QVBoxLayout(this);
    all->addWidget(racs_, 1);
    all->addLayout(gombok);
    connect(uj_, &QPushButton::clicked, this, [this] { uj(); });
    connect(torles_, &QPushButton::clicked, this, [this] { torol(); });
    connect(kilepes_, &QPushButton::clicked, this, [this] { kilep(); });
    resize(760, 380);
    ujra();
}

void teertkez::ujra() {
    grid_->reload();
    if (!e_.sorok().empty()) racs_->setCurrentIndex(grid_->index(int(e_.sorok().size()) - 1, 0));
}

void teertkez::uj() {
    {
        Valtozas v(e_, Fajta::Tertvalt);
        v.kezdo();
        tertvalt d(v, this);
        d.exec();
    }
    if (auto st = h_.gorget(); !st.ok()) e_.prompter().message(shell::Ikon::Hiba, "HIBA!", st.error().message);
    ujra();
    racs_->setFocus();
}

void teertkez::torol() {
    (void)h_.torles(racs_->currentIndex().row());
    ujra();
    uj_->setFocus();
}

void teertkez::kilep() {
    if (!kesz_) {
        kesz_ = true;
        if (auto st = h_.gorget(); !st.ok()) e_.prompter().message(shell::Ikon::Hiba, "HIBA!", st.error().message);
    }
    accept();
}

void teertkez::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        kilep();
        return;
    }
    QDialog::keyPressEvent(e);
}

void teertkez::closeEvent(QCloseEvent* e) {
    if (!kesz_) {
        kesz_ = true;
        (void)h_.gorget();
    }
    QDialog::closeEvent(e);
}

// ---- tertvalt, tertval2, tertval3 ----

tertvalt::tertvalt(Valtozas& v, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), v_(v) {
    setModal(true);
    const bool penztar = v.fajta() != Fajta::Tertvalt;
    setWindowTitle(penztar ? QStringLiteral("Tárgyi eszköz értékváltozása") : qs(v.ertekek().fejlec()));
    auto* racs = new QGridLayout;
    int sor = 0;
    auto cimke = [&](const char* szoveg, QWidget* w) {
        auto* l = new QLabel(QString::fromUtf8(szoveg), this);
        l->setBuddy(w);
        racs->addWidget(l, sor, 0);
        racs->addWidget(w, sor, 1);
        ++sor;
    };
    if (penztar) {
        eszkozok_ = new QComboBox(this);
        eszkozok_->setObjectName("eszkoz");
        auto* model = new QStandardItemModel(0, 2, eszkozok_);
        auto lista = v.ertekek().eszkozok();
        if (lista) elemek_ = std::move(*lista);
        else v.ertekek().prompter().message(shell::Ikon::Hiba, "HIBA!", lista.error().message);
        for (const auto& el : elemek_)
            model->appendRow({new QStandardItem(qs(el.megnev)), new QStandardItem(qs(el.leltszam))});
        auto* nezet = new QTableView(eszkozok_);
        nezet->horizontalHeader()->hide();
        nezet->verticalHeader()->hide();
        nezet->setSelectionBehavior(QAbstractItemView::SelectRows);
        nezet->horizontalHeader()->setStretchLastSection(true);
        eszkozok_->setModel(model);
        eszkozok_->setView(nezet);
        eszkozok_->setMinimumWidth(360);
        cimke("&Eszköz:", eszkozok_);
        connect(eszkozok_, &QComboBox::currentIndexChanged, this, [this](int i) {
            if (i < 0 || i >= int(elemek_.size())) return;
            if (auto st = v_.ertekek().valaszt(elemek_[size_t(i)].recno); !st.ok())
                v_.ertekek().prompter().message(shell::Ikon::Hiba, "HIBA!", st.error().message);
            if (v_.fajta() == Fajta::Tertval3) v_.eladas_osszeg();
        });
    }
    datum_ = new shell::datumbev(this);
    datum_->setObjectName("datum");
    datum_->bind(v.datum_forras());
    cimke("&Dátum:", datum_);
    megnev_ = doboz(this, "megnev", v.megnev_forras());
    cimke("&Megnevezés:", megnev_);
    if (v.fajta() == Fajta::Tertval3) {
        osszeg_ = doboz(this, "ecs_elsz", v.ecs_forras(), kOsszeg);
        cimke("ÉCS e&lsz.:", osszeg_);
    } else {
        osszeg_ = doboz(this, "brutto", v.brutto_forras(), kOsszeg);
        cimke("&Bruttó é. vált:", osszeg_);
    }
    if (!penztar) {
        ecs_ = doboz(this, "ecs", v.ecs_forras(), kOsszeg);
        cimke("ÉCS &vált.:", ecs_);
    }
    auto* gombok = new QHBoxLayout;
    if (!penztar) {
        javaslat_ = gomb(this, "ÉCS el&számolása", "javaslat");
        gombok->addWidget(javaslat_);
        connect(javaslat_, &QPushButton::clicked, this, [this] { javasol(); });
    }
    tovabb_ = gomb(this, "&Tovább", "tovabb");
    megsem_ = gomb(this, "Mé&gsem", "megsem");
    tovabb_->setDefault(true);
    tovabb_->setEnabled(v.ertekek().van() || !elemek_.empty());
    gombok->addStretch();
    gombok->addWidget(tovabb_);
    gombok->addWidget(megsem_);
    connect(tovabb_, &QPushButton::clicked, this, [this] { tovabb(); });
    connect(megsem_, &QPushButton::clicked, this, &QDialog::reject);
    auto* all = new QVBoxLayout(this);
    all->addLayout(racs);
    all->addLayout(gombok);
    if (eszkozok_ && !elemek_.empty()) {
        eszkozok_->setCurrentIndex(0);
        (void)v_.ertekek().valaszt(elemek_[0].recno);
        if (v_.fajta() == Fajta::Tertval3) v_.eladas_osszeg();
    }
    datum_->setFocus();
}

void tertvalt::javasol() {
    if (!shell::commit_focused(this)) return;
    if (!v_.javasol()) datum_->datum()->setFocus();
}

void tertvalt::tovabb() {
    if (!shell::commit_focused(this)) return;
    if (v_.tovabb()) {
        accept();
        return;
    }
    datum_->datum()->setFocus();
}

// ---- opened by name ----

void teertkez_futtat(const std::string& leltszam, const ErtekKornyezet& env, QWidget* parent) {
    auto e = Ertekek::open(env.mappa, env.g, env.prompter, "teertkez");
    if (!e) {
        env.prompter.message(shell::Ikon::Hiba, "HIBA!", e.error().message);
        return;
    }
    auto van = (*e)->valaszt(leltszam);
    if (!van || !*van) {
        if (!van) env.prompter.message(shell::Ikon::Hiba, "HIBA!", van.error().message);
        return;
    }
    teertkez d(**e, parent);
    d.exec();
}

void tertval_futtat(Fajta fajta, const std::vector<Value>& args, const ErtekKornyezet& env, QWidget* parent) {
    auto e = Ertekek::open(env.mappa, env.g, env.prompter, fajta == Fajta::Tertval3 ? "tertval3" : "tertval2");
    if (!e) {
        env.prompter.message(shell::Ikon::Hiba, "HIBA!", e.error().message);
        return;
    }
    auto arg = [&](size_t i) { return i < args.size() ? args[i] : Value(); };
    const Date datumy = arg(0).type() == ValueType::Date ? arg(0).date() : Date();
    const std::string szovegy = arg(1).is_text() ? shell::text::trim(arg(1).text()) : std::string();
    const Decimal netto1y = arg(2).is_numeric() ? arg(2).as_decimal() : Decimal(0);
    Valtozas v(**e, fajta);
    tertvalt d(v, parent);
    v.bejegyzesbol(datumy, szovegy, netto1y);
    d.exec();
}

}  // namespace vexo::assets
