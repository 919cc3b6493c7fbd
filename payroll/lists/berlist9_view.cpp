#include "payroll/lists/berlist9_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "payroll/lists.h"
#include "payroll/lists/evek.h"
#include "payroll/lists/honapok.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/gridmodel.h"
#include "shell/helpers.h"
#include "shell/helpform.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

namespace vexo::payroll::lists {

using shell::Ikon;
using shell::qs;

shell::GridModel* lista_racs(Berlista& model, QTableView* racs) {
    const auto& oszl = Berlista::oszlopok(model.fajta());
    std::vector<shell::GridColumn> cols = {{"Nyomtat", "", true, true, true, 60}, {"Név", "", false, true, false, 200}};
    for (const auto& o : oszl) cols.push_back({o.cim, o.ures_ha_nulla ? "999" : "999 999 999", false, true, false, 90});
    auto* g = new shell::GridModel(
        cols, [&model] { return int(model.sorok().size()); },
        [&model, &oszl](int r, int c) -> Value {
            const Berlista::Sor& s = model.sorok()[size_t(r)];
            if (c == 0) return Value(s.nyomtat);
            if (c == 1) return Value(s.nev);
            const Decimal& d = s.ertekek[size_t(c - 2)];
            return oszl[size_t(c - 2)].ures_ha_nulla && d.is_zero() ? Value(std::string()) : Value(d);
        },
        [&model](int r, int, const Value& v) -> Status {
            model.pipa(size_t(r), v.type() == ValueType::Logical && v.logical());
            return {};
        },
        racs);
    shell::GridDelegate::install(racs, *g);
    return g;
}

namespace {

// "Kijelöl" and "Töröl" of a list.
std::pair<QPushButton*, QPushButton*> jelolo_gombok(QWidget* w, Berlista& model, std::function<void()> mutat) {
    auto* kijelol = new QPushButton(QStringLiteral("Kij&elöl"), w);
    kijelol->setToolTip(QStringLiteral("Mindent kijelöl nyomtatásra"));
    auto* torol = new QPushButton(QStringLiteral("&Töröl"), w);
    torol->setToolTip(QStringLiteral("Minden nyomtatásra kijelölést töröl"));
    QObject::connect(kijelol, &QPushButton::clicked, w, [&model, mutat] {
        model.mind(true);
        mutat();
    });
    QObject::connect(torol, &QPushButton::clicked, w, [&model, mutat] {
        model.mind(false);
        mutat();
    });
    for (auto* b : {kijelol, torol}) b->setAutoDefault(false);
    return {kijelol, torol};
}

void nyomtatasi_hiba(shell::Prompter& p, const Status& st) {
    if (!st.ok() && st.error().kind != ErrorKind::Cancelled) p.message(Ikon::Hiba, "Hiba!", st.error().message);
}

}  // namespace

berlist9::berlist9(std::unique_ptr<Berlista> model, shell::Prompter& p, Berlista::Nyomtato nyomtato, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      model_(std::move(model)),
      p_(p),
      nyomtato_(std::move(nyomtato)) {
    setModal(true);
    setObjectName("berlist9");
    setWindowTitle(QStringLiteral("Bérlista"));
    const QString ho = QString::fromUtf8(kHonapok[model_->honap() - 1]);
    auto* cimke = new QLabel(QStringLiteral("Hónap:"), this);
    auto* honap = new QLabel(ho, this);
    racs_ = new QTableView(this);
    sorok_ = lista_racs(*model_, racs_);
    auto [kijelol, torol] = jelolo_gombok(this, *model_, [this] { mutat(); });

    const char* megjcim[2] = {"Megjegyzés a bérlistán", "Megjegyzés a bértiketten"};
    for (int i = 0; i < 2; ++i) {
        megj_[i] = new QCheckBox(QString::fromUtf8(megjcim[i]), this);
        megjszoveg_[i] = new QLineEdit(qs(model_->megjegyzes(i + 1)), this);
        megjszoveg_[i]->setMaxLength(250);
        megjszoveg_[i]->setEnabled(false);
        connect(megj_[i], &QCheckBox::toggled, megjszoveg_[i], &QWidget::setEnabled);
        connect(megjszoveg_[i], &QLineEdit::editingFinished, this, &berlist9::megjegyzes_ment);
    }
    bertikett_ = new QPushButton(QStringLiteral("&Bértikett nyomtatás"), this);
    bertikett_->setToolTip(QStringLiteral("Bértikettek nyomtatása"));
    berlista_ = new QPushButton(QStringLiteral("Bérlista &nyomtatás"), this);
    berlista_->setToolTip(QStringLiteral("Bérlista nyomtatása"));
    berlista_->installEventFilter(this);
    kilepes_ = new QPushButton(QStringLiteral("&Kilépés"), this);
    kilepes_->setToolTip(QStringLiteral("Vissza a főmenühöz"));
    for (auto* b : {bertikett_, berlista_, kilepes_}) b->setAutoDefault(false);
    connect(bertikett_, &QPushButton::clicked, this, [this] { nyomtat(true); });
    connect(berlista_, &QPushButton::clicked, this, [this] { nyomtat(false); });
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);

    auto* fent = new QHBoxLayout;
    fent->addWidget(cimke);
    fent->addWidget(honap);
    fent->addWidget(kijelol);
    fent->addWidget(torol);
    fent->addStretch();
    auto* megj = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        megj->addWidget(megj_[i], i, 0);
        megj->addWidget(megjszoveg_[i], i, 1);
    }
    auto* gombok = new QHBoxLayout;
    gombok->addWidget(bertikett_);
    gombok->addWidget(berlista_);
    gombok->addStretch();
    gombok->addWidget(kilepes_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(fent);
    all->addWidget(racs_, 1);
    all->addLayout(megj);
    all->addLayout(gombok);
    resize(1000, 620);
    mutat();
}

void berlist9::mutat() {
    sorok_->reload();
    if (!model_->sorok().empty()) racs_->setCurrentIndex(sorok_->index(0, 0));
}

void berlist9::megjegyzes_ment() {
    for (int i = 0; i < 2; ++i)
        if (auto st = model_->megjegyzes_be(i + 1, shell::ss(megjszoveg_[i]->text())); !st.ok())
            p_.message(Ikon::Hiba, "Hiba!", st.error().message);
}

void berlist9::nyomtat(bool tikett) {
    megjegyzes_ment();
    shell::globals().idoszak = shell::honap(model_->honap());
    Berlista::Nyomtatas ny;
    ny.bermegjnyom = megj_[tikett ? 1 : 0]->isChecked();
    if (tikett) {
        if (auto n = model_->evkozi_napok(); !n) p_.message(Ikon::Hiba, "Hiba!", n.error().message);
        ny.nyomtatvany = berjegyzek09(model_->honap());
        ny.berjegyzek = true;
    } else {
        ny.nyomtatvany = "berlist09";
    }
    nyomtatasi_hiba(p_, model_->nyomtat(ny, nyomtato_));
    mutat();
    if (tikett) racs_->setFocus();
}

void berlist9::excelbe() {
    auto rows = model_->export_tabla(false);
    if (!rows) {
        p_.message(Ikon::Hiba, "Hiba!", rows.error().message);
        return;
    }
    (void)export_list(std::move(*rows), dated_name("Bérlista_"), this);
}

bool berlist9::eventFilter(QObject* watched, QEvent* e) {
    if (watched == berlista_ && e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        excelbe();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void berlist9::closeEvent(QCloseEvent* e) {
    megjegyzes_ment();
    QDialog::closeEvent(e);
}

void berlist9::run(QWidget* parent) {
    shell::Globals& g = shell::globals();
    shell::QtPrompter prompter(parent);
    auto m = Berlista::nyit(g, prompter, Berlista::Fajta::Berlist9);
    if (!m) {
        prompter.message(Ikon::Hiba, "Hiba!", m.error().message);
        g.hazon = 1;
        return;
    }
    berlist9 w(std::move(*m), prompter, [&w](const std::string& l, table::Cursor& rows, const shell::ListVariables& v,
                                             const shell::Aliases& a) { return print_list(l, rows, v, a, &w); },
               parent);
    w.exec();
    g.hazon = 1;
}

berlista::berlista(std::unique_ptr<Berlista> model, shell::Prompter& p, Berlista::Nyomtato nyomtato, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      model_(std::move(model)),
      p_(p),
      nyomtato_(std::move(nyomtato)) {
    setModal(true);
    setObjectName("berlista");
    setWindowTitle(QStringLiteral("Bérlista"));
    shell::set_help_topic(this, 26);
    honap_ = new QComboBox(this);
    for (const char* h : kHonapok) honap_->addItem(QString::fromUtf8(h));
    connect(honap_, &QComboBox::activated, this, [this](int i) {
        model_->honap_be(i + 1);
        mutat();
    });
    racs_ = new QTableView(this);
    sorok_ = lista_racs(*model_, racs_);
    nyomtatas_ = new QPushButton(QStringLiteral("&Nyomtatás"), this);
    nyomtatas_->setToolTip(QStringLiteral("Táblázat nyomtatása"));
    kilepes_ = new QPushButton(QStringLiteral("&Kilépés"), this);
    kilepes_->setToolTip(QStringLiteral("Vissza a főmenühöz"));
    for (auto* b : {nyomtatas_, kilepes_}) b->setAutoDefault(false);
    connect(nyomtatas_, &QPushButton::clicked, this, &berlista::nyomtat);
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);

    auto* fent = new QHBoxLayout;
    auto* cimke = new QLabel(QStringLiteral("&Hónap:"), this);
    cimke->setBuddy(honap_);
    fent->addWidget(cimke);
    fent->addWidget(honap_);
    fent->addStretch();
    auto* gombok = new QHBoxLayout;
    gombok->addWidget(nyomtatas_);
    gombok->addStretch();
    gombok->addWidget(kilepes_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(fent);
    all->addWidget(racs_, 1);
    all->addLayout(gombok);
    resize(1200, 600);
    mutat();
}

void berlista::mutat() {
    sorok_->reload();
    if (!model_->sorok().empty()) racs_->setCurrentIndex(sorok_->index(0, 0));
}

void berlista::nyomtat() {
    shell::globals().idoszak = shell::honap(model_->honap());
    Berlista::Nyomtatas ny;
    // Landscape lists without the margin when the setting asks for it.
    ny.nyomtatvany = shell::globals().bx[7] ? "berlista" : "berlismn";
    nyomtatasi_hiba(p_, model_->nyomtat(ny, nyomtato_));
    mutat();
}

void berlista::run(QWidget* parent) {
    shell::Globals& g = shell::globals();
    g.hazon = 26;
    shell::QtPrompter prompter(parent);
    auto m = Berlista::nyit(g, prompter, Berlista::Fajta::Regi);
    if (!m) {
        prompter.message(Ikon::Hiba, "Hiba!", m.error().message);
        g.hazon = 1;
        return;
    }
    berlista w(std::move(*m), prompter, [&w](const std::string& l, table::Cursor& rows, const shell::ListVariables& v,
                                             const shell::Aliases& a) { return print_list(l, rows, v, a, &w); },
               parent);
    w.exec();
    g.hazon = 1;
}

void register_berlist9(shell::FormRegistry& registry) {
    registry.add("berlist9", [](const std::vector<Value>&) {
        berlist9::run(QApplication::activeWindow());
        return Value();
    });
    registry.add("berlista", [](const std::vector<Value>&) {
        berlista::run(QApplication::activeWindow());
        return Value();
    });
}

}  // namespace vexo::payroll::lists
