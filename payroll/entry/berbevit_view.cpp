#include "payroll/entry/berbevit_view.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/dialogelemek.h"
#include "shell/formregistry.h"
#include "shell/helpers.h"
#include "shell/kodlista_view.h"
#include "shell/listak.h"
#include "shell/picture.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"
#include "payroll/entry/hozott_doboz.h"

namespace vexo::payroll::entry {

using shell::nevesitett_gomb;
using shell::qs;

namespace {

void fill_months(QTableWidget* t, const std::vector<Honap>& h) {
    t->setRowCount(int(h.size()));
    for (size_t i = 0; i < h.size(); ++i) {
        t->setItem(int(i), 0, new QTableWidgetItem(qs(h[i].honev)));
        for (int c : {1, 2}) {
            auto* item = new QTableWidgetItem(shell::kodlista_cella(c == 1 ? h[i].bruttober : h[i].kifiz, "999 999 999"));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->setItem(int(i), c, item);
        }
    }
}

QTableWidget* month_grid(QWidget* parent) {
    auto* t = new QTableWidget(parent);
    t->setObjectName("honapok");
    t->setColumnCount(3);
    t->setHorizontalHeaderLabels({QStringLiteral("Hónap"), QStringLiteral("Bruttó bér"), QStringLiteral("Kifizetve")});
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setTabKeyNavigation(false);
    return t;
}

}  // namespace

// ---- berbe ----

berbe::berbe(Berbevit& model, QWidget* parent) : QDialog(parent), m_(model) {
    setObjectName("berbe");
    setWindowTitle(qs(m_.cim()));
    setModal(true);
    auto* v = new QVBoxLayout(this);
    auto* hh = new QHBoxLayout;
    auto* hl = new QLabel(QStringLiteral("Hónap:"), this);
    honap_ = new QComboBox(this);
    honap_->setObjectName("honap");
    for (int m = 1; m <= 12; ++m) {
        std::string name = shell::honap(m);
        if (!name.empty()) name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
        honap_->addItem(qs(name), m);
    }
    hl->setBuddy(honap_);
    hh->addWidget(hl);
    hh->addWidget(honap_, 1);
    v->addLayout(hh);
    auto* grid = new QGridLayout;
    v->addLayout(grid);
    int row = -1, col = 0;
    for (const Mezo& f : regi_mezok()) {
        if (!f.felirat.empty()) {
            ++row;
            col = 1;
            grid->addWidget(new QLabel(qs(f.felirat), this), row, 0);
        }
        auto* box = hozott_doboz(this, m_, f.nev, m_.jegyek(f), [this](const std::string& kiveve) { mutat(kiveve); });
        boxes_[f.nev] = box;
        grid->addWidget(box, row, col++);
    }
    auto* b = new QHBoxLayout;
    auto* uj = nevesitett_gomb(this, "ujmodosit", QStringLiteral("Ú&j / Módosít"),
                               QStringLiteral("Béradatok felvitele, módosítása"));
    uj->setDefault(true);
    auto* ment = nevesitett_gomb(this, "mentes", QStringLiteral("&Mentés"), QStringLiteral("Adatok mentése"));
    auto* megs = nevesitett_gomb(this, "megsem", QStringLiteral("Még&sem"), QStringLiteral("Kilépés mentés nélkül"));
    auto* tor = nevesitett_gomb(this, "torles", QStringLiteral("&Törlés"),
                                QStringLiteral("Adott havi béradat törlése"));
    auto* vissza = nevesitett_gomb(this, "vissza", QStringLiteral("&Vissza"),
                                   QStringLiteral("Vissza a 'Béradatok kezelése' táblához"));
    for (QPushButton* p : {uj, ment, megs, tor, vissza}) b->addWidget(p);
    v->addLayout(b);
    connect(honap_, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_.set_honap(i + 1);
        mutat();
    });
    connect(uj, &QPushButton::clicked, this, [this] {
        m_.uj_modosit();
        mutat();
        if (m_.szerkeszt()) boxes_.at("ledolgnap")->setFocus();
    });
    connect(ment, &QPushButton::clicked, this, [this] {
        m_.mentes();
        mutat();
    });
    connect(megs, &QPushButton::clicked, this, [this] {
        m_.megsem();
        mutat();
    });
    connect(tor, &QPushButton::clicked, this, [this] {
        m_.torles();
        mutat();
        honap_->setFocus();
    });
    connect(vissza, &QPushButton::clicked, this, [this] { QDialog::reject(); });
    m_.set_honap(1);
    mutat();
    shell::globals().hazon = 25;
}

shell::sajtextbox* berbe::box(const std::string& field) const {
    auto it = boxes_.find(field);
    return it == boxes_.end() ? nullptr : it->second;
}

QPushButton* berbe::button(const char* name) const { return findChild<QPushButton*>(name); }

void berbe::mutat(const std::string& kiveve) {
    const bool e = m_.szerkeszt();
    for (const Mezo& f : regi_mezok()) {
        shell::sajtextbox* b = boxes_.at(f.nev);
        b->setEnabled(e && !f.szamitott);
        if (f.nev != kiveve) b->reread();
    }
    honap_->setEnabled(!e);
    button("ujmodosit")->setEnabled(!e);
    button("vissza")->setEnabled(!e);
    button("torles")->setEnabled(!e && m_.tarolt());
    button("mentes")->setEnabled(e);
    button("megsem")->setEnabled(e);
    button(e ? "mentes" : "ujmodosit")->setDefault(true);
}

void berbe::reject() {
    if (m_.szerkeszt()) {
        // Esc and the close box while a month is open: its changes are dropped first.
        m_.megsem();
        mutat();
        return;
    }
    QDialog::reject();
}

// ---- berbevit ----

berbevit::berbevit(Berbevit& model, QWidget* parent) : QDialog(parent), m_(model) {
    setObjectName("berbevit");
    setWindowTitle(QStringLiteral("Béradatok felvitele"));
    setModal(true);
    auto* h = new QHBoxLayout(this);
    model_ = new shell::KodlistaModel(m_.lista(), {{QStringLiteral("Név"), "nev"}}, this);
    lista_ = shell::kodlista_nezet(this, model_);
    lista_->setObjectName("lista");
    h->addWidget(lista_, 3);
    auto* v = new QVBoxLayout;
    h->addLayout(v, 2);
    honapok_ = month_grid(this);
    v->addWidget(honapok_, 1);
    auto* fel = nevesitett_gomb(this, "berfelvitele", QStringLiteral("&Bér felvitele"),
                                QStringLiteral("Aktuális alkalmazott bérének felvitele, módosítása, törlése"));
    fel->setDefault(true);
    auto* uj = nevesitett_gomb(this, "ujalkalmazott", QStringLiteral("Ú&j alkalmazott"),
                               QStringLiteral("Alkalmazott törzs kezelése"));
    auto* kart = nevesitett_gomb(this, "berkarton", QStringLiteral("Bé&rkarton"),
                                 QStringLiteral("Bérkarton kinyomtatása"));
    auto* kilep = nevesitett_gomb(this, "kilepes", QStringLiteral("&Kilépés"), QStringLiteral("Vissza a főmenübe"));
    for (QPushButton* p : {fel, uj, kart, kilep}) v->addWidget(p);
    connect(lista_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur, const QModelIndex&) {
                if (!cur.isValid() || cur.row() == m_.sor()) return;
                m_.valaszt(cur.row());
                fill_months(honapok_, m_.honapok());
            });
    connect(fel, &QPushButton::clicked, this, [this] {
        if (m_.sor() < 0) return;
        berbe d(m_, this);
        d.exec();
        m_.valaszt(0);  // the list active again: its first employee
        mutat();
    });
    connect(uj, &QPushButton::clicked, this, [this] {
        m_.uj_alkalmazott();
        model_->ujra();
        mutat();
    });
    connect(kart, &QPushButton::clicked, this, [this] {
        const shell::ListVariables vars({{"alknev", Value(m_.nev())}, {"an", Value(Decimal(m_.sorsz()))}});
        auto st = shell::print_list("berkart", m_.karton(), vars, {}, this);
        if (!st.ok() && st.error().kind != ErrorKind::Cancelled)
            shell::control_prompter().message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
        m_.valaszt(0);
        mutat();
    });
    connect(kilep, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 480);
    mutat();
}

QPushButton* berbevit::button(const char* name) const { return findChild<QPushButton*>(name); }

void berbevit::mutat() {
    if (m_.sor() >= 0)
        lista_->selectionModel()->setCurrentIndex(model_->index(m_.sor(), 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    fill_months(honapok_, m_.honapok());
    button("berfelvitele")->setEnabled(!m_.ures());
    button("berkarton")->setEnabled(!m_.ures());
    shell::globals().hazon = 25;
}

void berbevit::run(QWidget* parent) {
    shell::Prompter& prompter = shell::control_prompter();
    auto m = Berbevit::open(Berbevit::Kornyezet{shell::globals(), prompter, std::filesystem::current_path(),
                                                [](const std::string& nev, const std::vector<Value>& args) {
                                                    return shell::forms().open(nev, args);
                                                }});
    if (!shell::sikerult(m, prompter)) return;
    berbevit w(**m, parent ? parent : QApplication::activeWindow());
    w.exec();
}

void register_berbevit(shell::FormRegistry& registry) {
    registry.add("berbevit", [](const std::vector<Value>&) {
        berbevit::run();
        return Value();
    });
}

}  // namespace vexo::payroll::entry
