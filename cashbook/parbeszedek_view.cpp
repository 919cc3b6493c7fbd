#include "cashbook/parbeszedek_view.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/datumbev.h"
#include "shell/globals.h"
#include "shell/kodkiv.h"
#include "shell/kodkiv_view.h"
#include "shell/sajcheckbox.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::cashbook {

namespace {

using shell::qs;
using shell::ss;

Qt::WindowFlags kKeretes = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

QString osszeg(const Decimal& d) { return qs(d.round(0).to_string(0)); }

}  // namespace

QLayout* gombsor(QDialog* d, const QString& felirat, QPushButton*& alap, const QString& megsem_felirat) {
    alap = new QPushButton(felirat, d);
    alap->setDefault(true);
    auto* megsem = new QPushButton(megsem_felirat, d);
    QObject::connect(alap, &QPushButton::clicked, d, &QDialog::accept);
    QObject::connect(megsem, &QPushButton::clicked, d, &QDialog::reject);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(alap);
    h->addWidget(megsem);
    return h;
}

namespace {

class Elhagyas : public QObject {
public:
    Elhagyas(QWidget* w, std::function<void()> f) : QObject(w), f_(std::move(f)) { w->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::FocusOut) return false;
        // A window closed (and being destroyed) with the focus in the box is no leaving of it:
        // its rule would run on a form already taken apart.
        if (!static_cast<QWidget*>(o)->window()->isVisible()) return false;
        Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) f_();
        return false;
    }

private:
    std::function<void()> f_;
};

}  // namespace

void elhagyaskor(QWidget* box, std::function<void()> f) { new Elhagyas(box, std::move(f)); }

shell::SourcePtr valtozo(std::vector<shell::SourcePtr>& tar, std::function<Value()> get,
                         std::function<void(const Value&)> set) {
    auto s = std::make_shared<shell::VariableSource>(std::move(get), [set = std::move(set)](const Value& v) -> Status {
        set(v);
        return {};
    });
    tar.push_back(s);
    return s;
}

// ---- korrszamlaadat ----

korrszamlaadat::korrszamlaadat(const std::vector<KorrSor>& sorok, const KorrAdat& most, QWidget* parent)
    : QDialog(parent, kKeretes), sorok_(sorok), adat_(most) {
    setModal(true);
    setWindowTitle(QStringLiteral("Korrekciós számla adatai"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("A partner korábbi számlái (dupla kattintás: átvétel):"), this));
    lista_ = new QTableWidget(int(sorok.size()), 9, this);
    lista_->setHorizontalHeaderLabels({QStringLiteral("Bizonylatszám"), QStringLiteral("Partner"), QStringLiteral("Kelte"),
                                       QStringLiteral("Teljesítés"), QStringLiteral("Fiz. határidő"),
                                       QStringLiteral("Megjegyzés"), QStringLiteral("Nettó"), QStringLiteral("ÁFA"),
                                       QStringLiteral("Bruttó")});
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int r = 0; r < int(sorok.size()); ++r) {
        const KorrSor& s = sorok[size_t(r)];
        QStringList cells = {qs(s.bizszam),        qs(s.partnev),        qs(s.kelt.to_string()),
                             qs(s.t_afadat.to_string()), qs(s.fizhat.to_string()), qs(s.megjegyzes),
                             osszeg(s.nettossz),   osszeg(s.afaossz),    osszeg(s.bruttossz)};
        for (int c = 0; c < cells.size(); ++c) lista_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    lista_->resizeColumnsToContents();
    connect(lista_, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { atvesz(r); });
    v->addWidget(lista_);

    auto* g = new QGridLayout;
    bizszam_ = new shell::sajtextbox(this);
    bizszam_->setMaxLength(50);
    bizszam_->bind(shell::variable(adat_.ebizszam));
    kelte_ = new shell::datumbev(this);
    kelte_->bind(shell::variable(adat_.ekelte));
    telj_ = new shell::datumbev(this);
    telj_->bind(shell::variable(adat_.etelj));
    netto_ = new shell::sajtextbox(this);
    netto_->setPicture("999 999 999 999");
    netto_->bind(shell::variable(adat_.enetto));
    afa_ = new shell::sajtextbox(this);
    afa_->setPicture("999 999 999 999");
    afa_->bind(shell::variable(adat_.eafa));
    g->addWidget(new QLabel(QStringLiteral("Eredeti számla száma:"), this), 0, 0);
    g->addWidget(bizszam_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Kelte:"), this), 1, 0);
    g->addWidget(kelte_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Teljesítés:"), this), 2, 0);
    g->addWidget(telj_, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Nettó:"), this), 3, 0);
    g->addWidget(netto_, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("ÁFA:"), this), 4, 0);
    g->addWidget(afa_, 4, 1);
    v->addLayout(g);
    v->addLayout(gombsor(this, QStringLiteral("&Mentés"), mentes_));
}

void korrszamlaadat::accept() {
    if (shell::commit_focused(this)) QDialog::accept();
}

void korrszamlaadat::atvesz(int sor) {
    if (sor < 0 || size_t(sor) >= sorok_.size()) return;
    const KorrSor& s = sorok_[size_t(sor)];
    for (auto [box, v] : {std::pair<shell::sajtextbox*, Value>{bizszam_, Value(s.bizszam)},
                          {netto_, Value(s.nettossz)}, {afa_, Value(s.afaossz)}})
        (void)box->setValue(v);
    (void)kelte_->setValue(s.kelt);
    (void)telj_->setValue(s.t_afadat);
}

std::optional<KorrAdat> korrszamlaadat::run(const std::vector<KorrSor>& sorok, const KorrAdat& most, QWidget* parent) {
    korrszamlaadat d(sorok, most, parent);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return d.adat();
}

// ---- osaszalkiv ----

osaszalkiv::osaszalkiv(table::Cursor& osaszal, QWidget* parent) : QDialog(parent, kKeretes), osaszal_(osaszal) {
    setModal(true);
    setWindowTitle(QStringLiteral("Online számlák"));
    rows_ = std::make_unique<shell::Kodlista>(osaszal_, "bizszam", shell::Kereses::Elotag, false);
    (void)rows_->olvas();
    model_ = new shell::KodlistaModel(*rows_,
                                      {{QStringLiteral("Bizonylatszám"), "bizszam"},
                                       {QStringLiteral("Kelte"), "kelt"},
                                       {QStringLiteral("Teljesítés"), "telj"},
                                       {QStringLiteral("Adószám"), "partadosz"},
                                       {QStringLiteral("Nettó"), "netto"},
                                       {QStringLiteral("ÁFA"), "afa"},
                                       {QStringLiteral("Bruttó"), "brutto"}},
                                      this);
    auto* v = new QVBoxLayout(this);
    view_ = new QTableView(this);
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->resizeColumnsToContents();
    if (rows_->sorok() > 0) view_->selectRow(0);
    connect(view_, &QTableView::doubleClicked, this, [this] { valaszt(); });
    v->addWidget(view_);
    v->addLayout(gombsor(this, QStringLiteral("&Kiválaszt"), kivalaszt_));
    resize(720, 360);
}

void osaszalkiv::accept() {
    if (!valasztas_) {
        valaszt();
        return;
    }
    QDialog::accept();
}

osaszalkiv::~osaszalkiv() = default;

void osaszalkiv::valaszt() {
    int sor = view_->currentIndex().isValid() ? view_->currentIndex().row() : -1;
    if (sor < 0 || sor >= rows_->sorok()) return;
    Value afa = rows_->mezo(sor, "afa");
    valasztas_ = OsaValasztas{rows_->recno(sor), !afa.is_numeric() || afa.as_decimal().is_zero()};
    QDialog::accept();
}

std::optional<OsaValasztas> osaszalkiv::run(table::Cursor& osaszal, QWidget* parent) {
    osaszalkiv d(osaszal, parent);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return d.valasztas();
}

// ---- partadoszmegad ----

partadoszmegad::partadoszmegad(Partadoszmegad& model, shell::Prompter& p, QWidget* parent)
    : QDialog(parent, kKeretes), model_(model), p_(p), adoszam_ertek_(model.adoszam()), nincs_ertek_(model.nincsasz()) {
    setModal(true);
    setWindowTitle(QStringLiteral("Partner adószáma"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("A partnernek nincs megadva adószáma:"), this), 0, 0, 1, 2);
    g->addWidget(new QLabel(qs(model.partnev()), this), 1, 0, 1, 2);
    adoszam_ = new shell::sajtextbox(this);
    adoszam_->setPicture("99999999-9-99");
    adoszam_->bind(shell::variable(adoszam_ertek_));
    g->addWidget(new QLabel(QStringLiteral("&Adószám:"), this), 2, 0);
    g->addWidget(adoszam_, 2, 1);
    nincs_ = new shell::sajcheckbox(QStringLiteral("A partnernek &nincs adószáma"), this);
    nincs_->bind(shell::variable(nincs_ertek_));
    g->addWidget(nincs_, 3, 0, 1, 2);
    g->addLayout(gombsor(this, QStringLiteral("&Mentés"), mentes_), 4, 0, 1, 2);
}

void partadoszmegad::accept() {
    if (!shell::commit_focused(this)) return;
    if (model_.ment(adoszam_ertek_, nincs_ertek_, p_)) QDialog::accept();
}

void partadoszmegad::run(const Decimal& partazon, QWidget* parent) {
    shell::QtPrompter p(parent);
    auto m = Partadoszmegad::open(shell::globals().hovap, partazon);
    if (!m) {
        p.message(shell::Ikon::Figyelmeztetes, "Partner adószáma", m.error().message);
        return;
    }
    partadoszmegad d(**m, p, parent);
    d.exec();
}

// ---- the balance notice ----

namespace {

class Jelzes : public QLabel {
public:
    explicit Jelzes(const QString& text) : QLabel(text, nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
        setAttribute(Qt::WA_DeleteOnClose);
        setMargin(12);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        QFont f = font();
        f.setBold(true);
        setFont(f);
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress) {
            qApp->removeEventFilter(this);
            close();
        }
        return false;
    }
};

}  // namespace

void egyenleg_jelzes(const std::string& szoveg) {
    auto* j = new Jelzes(qs(szoveg));
    j->adjustSize();
    if (QScreen* s = QApplication::primaryScreen()) j->move(s->availableGeometry().center() - j->rect().center());
    j->show();
}

}  // namespace vexo::cashbook
