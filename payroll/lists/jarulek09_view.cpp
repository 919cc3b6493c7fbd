#include "payroll/lists/jarulek09_view.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "payroll/lists/mezok.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/gridmodel.h"
#include "shell/sajcontrol.h"
#include "shell/helpers.h"
#include "shell/sorba.h"

namespace vexo::payroll::lists {

using shell::Ikon;

namespace {

constexpr const char* kZarolt = " alkalmazott bérrekordját most más felhasználó szerkeszti, ezért az nem módosult.";

QString ho_neve(int m) { return QString::fromStdString(shell::text::trim(shell::honap(m))); }

void zarolt_uzenet(shell::Prompter& p, const Irasok& ir) {
    if (ir.zarolt > 0) p.message(Ikon::Figyelmeztetes, "Figyelem!", std::to_string(ir.zarolt) + kZarolt);
}

}  // namespace

honapbekerbertik::honapbekerbertik(shell::Prompter& p, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint), p_(p) {
    setModal(true);
    setObjectName("honapbekerbertik");
    setWindowTitle(QStringLiteral("Hónap megadása"));
    shell::Globals& g = shell::globals();
    honapok_ = new QListWidget(this);
    for (int m = 1; m <= 12; ++m) honapok_->addItem(ho_neve(m));
    opciok_ = new QWidget(this);
    statusz_ = new QButtonGroup(this);
    auto* ol = new QVBoxLayout(opciok_);
    const char* cimek[3] = {"M&aradéktalanul megfizette", "&Egyáltalán nem fizette meg", "&Részben megfizette"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(cimek[i]), opciok_);
        statusz_->addButton(r, i + 1);
        ol->addWidget(r);
    }
    const int st = g.befizstatusz >= 1 && g.befizstatusz <= 3 ? g.befizstatusz : 1;
    statusz_->button(st)->setChecked(true);
    // January has no previous month: the question is hidden and the status is "paid in full".
    connect(honapok_, &QListWidget::currentRowChanged, this, [this](int row) {
        opciok_->setVisible(row != 0);
        if (row == 0) statusz_->button(1)->setChecked(true);
    });
    honapok_->setCurrentRow(g.honapatad >= 1 && g.honapatad <= 12 ? g.honapatad - 1 : 0);
    opciok_->setVisible(honapok_->currentRow() != 0);
    tovabb_ = new QPushButton(QStringLiteral("&Tovább"), this);
    tovabb_->setDefault(true);
    megsem_ = new QPushButton(QStringLiteral("&Mégsem"), this);
    megsem_->setAutoDefault(false);
    connect(honapok_, &QListWidget::itemDoubleClicked, this, [this] { tovabb_gomb(); });
    connect(tovabb_, &QPushButton::clicked, this, &honapbekerbertik::tovabb_gomb);
    connect(megsem_, &QPushButton::clicked, this, &honapbekerbertik::reject);
    auto* kozep = new QHBoxLayout;
    kozep->addWidget(honapok_);
    kozep->addWidget(opciok_);
    auto* gombok = shell::sorba({}, {tovabb_, megsem_});
    auto* all = new QVBoxLayout(this);
    all->addLayout(kozep);
    all->addLayout(gombok);
}

void honapbekerbertik::tovabb_gomb() {
    shell::Globals& g = shell::globals();
    const int m = honapok_->currentRow() + 1;
    const int st = statusz_->checkedId() >= 1 ? statusz_->checkedId() : 1;
    if (m >= 2) {
        std::optional<table::Cursor> ber;
        Status s = megnyit(g.ktar + "/ber.dbf", ber, table::OpenMode::Shared, true);
        if (s.ok()) {
            ber->set_lock_wait(100);
            auto ir = elozo_havi(*ber, m, Befizetes(st));
            if (ir) zarolt_uzenet(p_, *ir);
            else s = ir.error();
        }
        if (!s.ok()) {
            p_.message(Ikon::Hiba, "Hiba!", s.error().message);
            return;
        }
    }
    g.honapatad = m;
    g.befizstatusz = st;
    accept();
}

berlistseged::berlistseged(std::unique_ptr<Megfizetes> model, Uzenetek& u, shell::Prompter& p, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint), model_(std::move(model)), p_(p), u_(u) {
    setModal(true);
    setObjectName("berlistseged");
    setWindowTitle(QStringLiteral("Előző havi járulékok megfizetései"));
    const QString ho = ho_neve(model_->honap());
    auto* c1 = new QLabel(ho, this);
    auto* c2 = new QLabel(ho, this);
    racs_ = new QTableView(this);
    grid_ = new shell::GridModel(
        {{"Adónem", "", false, true, false, 300},
         {"Előző havi", "999 999 999 999", true, true, false, 120},
         {"Megfizetve", "999 999 999 999", true, true, false, 120},
         {"Százalék", "999.99%", true, true, false, 90}},
        [this] { return int(sorok_.size()); },
        [this](int r, int c) -> Value {
            const Megfizetes::Sor* s = sorok_[size_t(r)];
            const size_t p = size_t(model_->elozo() - 1);
            switch (c) {
                case 0: return Value(s->megnev);
                case 1: return Value(s->fiz[p]);
                case 2: return Value(s->fiztenyl[p]);
                default: return Value(s->szazalek[p]);
            }
        },
        [this](int r, int c, const Value& v) -> Status {
            const Megfizetes::Sor* s = sorok_[size_t(r)];
            const Decimal d = v.is_numeric() ? v.as_decimal() : Decimal(0);
            auto u = c == 1 ? model_->fiz_be(s, d) : c == 2 ? model_->fiztenyl_be(s, d) : model_->szazalek_be(s, d);
            if (!u) return u.error();
            grid_->refresh_row(r);
            if (*u) {
                p_.message(Ikon::Informacio, "Hibás adat!", **u);
                racs_->setCurrentIndex(grid_->index(r, c));  // the cursor stays in the cell
            }
            return {};
        },
        racs_);
    shell::GridDelegate::install(racs_, *grid_);
    feltolt_ = new QPushButton(QStringLiteral("Előző havi adatok feltöltése"), this);
    szaz_ = new QPushButton(QStringLiteral("Megfizetett adatok feltöltése 100%-ra"), this);
    torol_ = new QPushButton(QStringLiteral("Megfizetett adatok törlése"), this);
    osszes_ = new QCheckBox(QStringLiteral("&Mutassa az összes járulékot"), this);
    tovabb_ = new QPushButton(QStringLiteral("&Tovább"), this);
    tovabb_->setDefault(true);
    kilepes_ = new QPushButton(QStringLiteral("&Kilépés"), this);
    for (auto* b : {feltolt_, szaz_, torol_, kilepes_}) b->setAutoDefault(false);
    connect(feltolt_, &QPushButton::clicked, this, [this] {
        hiba(model_->feltolt());
        mutat();
    });
    connect(szaz_, &QPushButton::clicked, this, [this] {
        hiba(model_->mind_megfizetve());
        mutat();
    });
    connect(torol_, &QPushButton::clicked, this, [this] {
        hiba(model_->mind_torol());
        mutat();
    });
    connect(osszes_, &QCheckBox::toggled, this, [this](bool be) {
        hiba(model_->osszes_be(be));
        mutat();
    });
    connect(tovabb_, &QPushButton::clicked, this, [this] {
        auto ir = model_->alkalmaz();
        if (!ir) {
            p_.message(Ikon::Hiba, "Hiba!", ir.error().message);
            return;
        }
        zarolt_uzenet(p_, *ir);
        accept();
    });
    connect(kilepes_, &QPushButton::clicked, this, &berlistseged::reject);

    auto* fent = shell::sorba({c1}, {c2});
    auto* gombok1 = new QHBoxLayout;
    gombok1->addWidget(feltolt_);
    gombok1->addWidget(szaz_);
    gombok1->addWidget(torol_);
    auto* gombok2 = shell::sorba({osszes_}, {tovabb_, kilepes_});
    auto* all = new QVBoxLayout(this);
    all->addLayout(fent);
    all->addWidget(shell::notice_label(u_.hiany(), this));
    all->addWidget(racs_, 1);
    all->addLayout(gombok1);
    all->addLayout(gombok2);
    resize(760, 520);
    mutat();
}

void honapbekerbertik::reject() {
    shell::globals().honapatad = 0;
    QDialog::reject();
}

void berlistseged::reject() {
    shell::globals().befizstatusz = 0;
    QDialog::reject();
}

void berlistseged::uzenetek() {
    for (; kiadott_ < u_.sorok().size(); ++kiadott_) p_.message(Ikon::Figyelmeztetes, "Figyelem!", u_.sorok()[kiadott_]);
}

void berlistseged::hiba(const Status& st) {
    if (!st.ok()) p_.message(Ikon::Hiba, "Hiba!", st.error().message);
}

void berlistseged::mutat() {
    uzenetek();
    sorok_ = model_->mutatott();
    grid_->reload();
    if (!sorok_.empty()) racs_->setCurrentIndex(grid_->index(0, 0));
}

void berlistseged::run(QWidget* parent) {
    shell::Globals& g = shell::globals();
    shell::QtPrompter prompter(parent);
    Uzenetek u;
    auto m = Megfizetes::nyit(g.ktar, g.honapatad, "berfelbi09.dbf", "berbea09.dbf", u);
    if (!m) {
        prompter.message(Ikon::Hiba, "Hiba!", m.error().message);
        g.befizstatusz = 0;
        return;
    }
    berlistseged w(std::move(*m), u, prompter, parent);
    w.exec();
}

void register_jarulek09(shell::FormRegistry& registry) {
    registry.add("honapbekerbertik", [](const std::vector<Value>&) {
        shell::QtPrompter prompter(QApplication::activeWindow());
        honapbekerbertik w(prompter, QApplication::activeWindow());
        w.exec();
        return Value();
    });
    registry.add("berlistseged", [](const std::vector<Value>&) {
        berlistseged::run(QApplication::activeWindow());
        return Value();
    });
}

}  // namespace vexo::payroll::lists
