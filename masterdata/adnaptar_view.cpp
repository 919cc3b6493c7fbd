#include "masterdata/adnaptar_view.h"

#include "shell/sajspinbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QColorDialog>
#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <filesystem>

#include "shell/controlsource.h"
#include "shell/datumbev.h"
#include "shell/gridmodel.h"
#include "shell/helpers.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::masterdata {

namespace {

constexpr Qt::WindowFlags kNincsBezaro = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

const char* const kEsemenyMezok[] = {"datum", "hetnapja", "esemenykod", "esemeny"};

QColor szinbol(int64_t rgb) { return shell::fox_color(int(rgb)); }
int64_t szinne(const QColor& c) { return int64_t(c.red()) + 256 * int64_t(c.green()) + 65536 * int64_t(c.blue()); }

QPushButton* gomb(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QPushButton* kilepes_gomb(QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName("kilepes");
    b->setAutoDefault(false);
    b->setIcon(parent->style()->standardIcon(QStyle::SP_DialogCloseButton));
    b->setToolTip(QStringLiteral("Kilépés"));
    return b;
}

void hiba(const Status& st) {
    if (!st.ok()) shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", st.error().message);
}

QTableView* racs_of(shell::GridModel& model, QWidget* parent) {
    auto* v = new QTableView(parent);
    v->setObjectName("racs");
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 4);
    v->horizontalHeader()->setStretchLastSection(true);
    shell::GridDelegate::install(v, model);
    return v;
}

std::function<std::optional<int64_t>(int64_t)>& szinvalaszto() {
    static std::function<std::optional<int64_t>(int64_t)> f = [](int64_t now) -> std::optional<int64_t> {
        QColor c = QColorDialog::getColor(szinbol(now), QApplication::activeWindow());
        if (!c.isValid()) return std::nullopt;
        return szinne(c);
    };
    return f;
}

}  // namespace

// ---- adnaptar / adnaptsz ----

adnaptar::adnaptar(Adonaptar& model, bool szerkesztheto, Date ma, QWidget* parent)
    : QDialog(parent, kNincsBezaro), model_(model), szerk_(szerkesztheto), ma_(ma) {
    setModal(true);
    auto* all = new QVBoxLayout(this);
    all->addWidget(shell::heading_label(QStringLiteral("Naptár"), this));

    std::vector<shell::GridColumn> cols = {{"Dátum", "", szerk_, true, false, 90},
                                           {"", "", szerk_, true, false, 80},
                                           {"Es. típus", "", szerk_, true, false, 140},
                                           {"Esemény", "", szerk_, true, false, 0}};
    grid_ = new shell::GridModel(
        cols, [this] { return model_.esemenyek(); },
        [this](int r, int c) { return model_.esemeny(r, kEsemenyMezok[c]); },
        [this](int r, int c, const Value& v) { return model_.esemeny_ir(r, kEsemenyMezok[c], v); }, this);
    grid_->set_style([this](int r, int, int role) -> QVariant {
        if (role == Qt::BackgroundRole) return szinbol(model_.sor_szin(r));
        if (role == Qt::ForegroundRole) return QColor(Qt::black);
        if (role == Qt::FontRole && !szerk_) {
            Value d = model_.esemeny(r, "datum");
            QFont f;
            f.setBold(d.type() == ValueType::Date && felkover(d.date(), ma_));
            return f;
        }
        return {};
    });
    grid_->set_read_only(!szerk_);
    racs_ = racs_of(*grid_, this);
    if (!szerk_) racs_->verticalHeader()->hide();
    all->addWidget(racs_, 1);

    auto* row = new QHBoxLayout;
    naptar_ = new QCheckBox(szerk_ ? QStringLiteral("&Indításkor naptár megjelenítése")
                                   : QStringLiteral("&Indításkor a naptár megjelenítése"),
                            this);
    naptar_->setChecked(naptar_indulaskor(std::filesystem::current_path()));
    connect(naptar_, &QCheckBox::toggled, this,
            [](bool on) { hiba(set_naptar_indulaskor(std::filesystem::current_path(), on)); });
    row->addWidget(naptar_);
    row->addStretch();
    if (szerk_) {
        uj_ = gomb(QStringLiteral("Ú&j esemény"), "uj", this);
        torles_ = gomb(QStringLiteral("&Törlés"), "torles", this);
        row->addWidget(uj_);
        row->addWidget(torles_);
        connect(uj_, &QPushButton::clicked, this, [this] {
            ujesem::run(model_, this);
            hiba(model_.esemenyek_olvas());
            ujra();
            racs_->setFocus();
        });
        connect(torles_, &QPushButton::clicked, this, [this] {
            QModelIndex i = racs_->currentIndex();
            if (i.isValid()) hiba(model_.esemeny_torol(i.row()));
            ujra();
            if (i.isValid() && grid_->rowCount() > 0)
                racs_->setCurrentIndex(grid_->index(std::min(i.row(), grid_->rowCount() - 1), 0));
            racs_->setFocus();
        });
    }
    kilepes_ = kilepes_gomb(this);
    row->addWidget(kilepes_);
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);
    all->addLayout(row);
    resize(720, 520);

    if (szerk_) {
        if (grid_->rowCount() > 0) racs_->setCurrentIndex(grid_->index(0, 0));
    } else if (auto first = model_.elso_mai(ma_)) {
        racs_->setCurrentIndex(grid_->index(*first, 0));
        racs_->scrollTo(grid_->index(*first, 0), QAbstractItemView::PositionAtTop);
    }
    racs_->setFocus();
}

void adnaptar::ujra() { grid_->reload(); }

void adnaptar::run(bool szerkesztheto, QWidget* parent) {
    auto model = Adonaptar::open(std::filesystem::current_path());
    if (!model) {
        shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", model.error().message);
        return;
    }
    adnaptar form(*model, szerkesztheto, shell::today(), parent ? parent : QApplication::activeWindow());
    form.exec();
}

// ---- ujesem ----

ujesem::ujesem(Adonaptar& model, QWidget* parent) : QDialog(parent, kNincsBezaro), model_(model) {
    setWindowTitle(QStringLiteral("Új esemény"));
    setModal(true);
    auto* all = new QVBoxLayout(this);
    lapok_ = new QTabWidget(this);
    all->addWidget(lapok_, 1);
    const std::vector<std::string> types = model_.tipus_lista();

    auto date_box = [this](Date& var, QLineEdit*& day, QWidget* page, std::function<void()> after) {
        auto* box = new shell::datumbev(page);
        day = new QLineEdit(page);
        day->setReadOnly(true);
        day->setFocusPolicy(Qt::NoFocus);
        QLineEdit* shown = day;
        box->bind(std::make_shared<shell::VariableSource>([&var] { return Value(var); },
                                                          [&var, shown, after](const Value& v) -> Status {
                                                              var = v.type() == ValueType::Date ? v.date() : Date();
                                                              shown->setText(QString::fromStdString(het_napja(var)));
                                                              after();
                                                              return {};
                                                          }));
        return box;
    };
    auto type_box = [&types](QWidget* page) {
        auto* c = new QComboBox(page);
        c->setEditable(true);
        for (auto& t : types) c->addItem(QString::fromStdString(t));
        c->setCurrentIndex(-1);
        c->setEditText(QString());
        return c;
    };

    // "Egy esemény"
    auto* egy = new QWidget(lapok_);
    auto* g1 = new QGridLayout(egy);
    datum_ = date_box(egy_, nap_, egy, [this] { mentes_[0]->setEnabled(!egy_.is_empty()); });
    datum_->setObjectName("datum");
    tipus_[0] = type_box(egy);
    esemeny_[0] = new shell::sajtextbox(egy);
    esemeny_[0]->bind(std::make_shared<shell::ValueSource>(Value(std::string())));
    mentes_[0] = gomb(QStringLiteral("&Mentés"), "mentes", egy);
    mentes_[0]->setEnabled(false);
    g1->addWidget(new QLabel(QStringLiteral("Dátum:"), egy), 0, 0);
    g1->addWidget(datum_, 0, 1);
    g1->addWidget(nap_, 0, 2);
    g1->addWidget(new QLabel(QStringLiteral("Esemény típusa:"), egy), 1, 0);
    g1->addWidget(tipus_[0], 1, 1, 1, 2);
    g1->addWidget(new QLabel(QStringLiteral("Esemény:"), egy), 2, 0);
    g1->addWidget(esemeny_[0], 2, 1, 1, 2);
    g1->addWidget(mentes_[0], 3, 2);
    g1->setRowStretch(4, 1);
    lapok_->addTab(egy, QStringLiteral("Egy esemény"));

    // "Ismétlődő események"
    auto* ism = new QWidget(lapok_);
    auto* g2 = new QGridLayout(ism);
    auto both = [this] { mentes_[1]->setEnabled(!tol_.is_empty() && !ig_.is_empty()); };
    kezdo_ = date_box(tol_, kezdo_nap_, ism, both);
    kezdo_->setObjectName("kezdo");
    utolso_ = date_box(ig_, utolso_nap_, ism, both);
    utolso_->setObjectName("utolso");
    tipus_[1] = type_box(ism);
    esemeny_[1] = new shell::sajtextbox(ism);
    esemeny_[1]->bind(std::make_shared<shell::ValueSource>(Value(std::string())));
    heti_ = new QRadioButton(QStringLiteral("Minden"), ism);
    havi_ = new QRadioButton(QStringLiteral("Minden"), ism);
    hetek_ = new shell::sajspinbox(ism);
    hetek_->setRange(1, 52);
    honapok_ = new shell::sajspinbox(ism);
    honapok_->setRange(1, 12);
    hetvege_ = new QCheckBox(QStringLiteral("Ha hétvégére esik, a következő munkanapon"), ism);
    hetvege_->setChecked(true);
    mentes_[1] = gomb(QStringLiteral("&Mentés"), "mentes2", ism);
    mentes_[1]->setEnabled(false);
    g2->addWidget(new QLabel(QStringLiteral("Kezdő dátum:"), ism), 0, 0);
    g2->addWidget(kezdo_, 0, 1);
    g2->addWidget(kezdo_nap_, 0, 2);
    g2->addWidget(new QLabel(QStringLiteral("Utolsó dátum:"), ism), 1, 0);
    g2->addWidget(utolso_, 1, 1);
    g2->addWidget(utolso_nap_, 1, 2);
    g2->addWidget(new QLabel(QStringLiteral("Esemény típusa:"), ism), 2, 0);
    g2->addWidget(tipus_[1], 2, 1, 1, 2);
    g2->addWidget(new QLabel(QStringLiteral("Esemény:"), ism), 3, 0);
    g2->addWidget(esemeny_[1], 3, 1, 1, 2);
    auto line = [ism](QRadioButton* r, QSpinBox* n, const char* tail) {
        auto* w = new QWidget(ism);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(r);
        h->addWidget(n);
        h->addWidget(new QLabel(QString::fromUtf8(tail), w));
        h->addStretch();
        return w;
    };
    g2->addWidget(line(heti_, hetek_, "héten, ugyanazon a napon."), 4, 0, 1, 3);
    g2->addWidget(line(havi_, honapok_, "hónapban, ugyanazon a napon."), 5, 0, 1, 3);
    g2->addWidget(hetvege_, 6, 0, 1, 3);
    g2->addWidget(mentes_[1], 7, 2);
    g2->setRowStretch(8, 1);
    lapok_->addTab(ism, QStringLiteral("Ismétlődő események"));
    heti_->setChecked(true);
    ismetles(false);
    connect(heti_, &QRadioButton::clicked, this, [this] {
        ismetles(false);
        hetek_->setFocus();
    });
    connect(havi_, &QRadioButton::clicked, this, [this] {
        ismetles(true);
        honapok_->setFocus();
    });

    bezaras_ = gomb(QStringLiteral("&Bezárás"), "bezaras", this);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(bezaras_);
    all->addLayout(row);
    connect(bezaras_, &QPushButton::clicked, this, &QDialog::reject);
    connect(mentes_[0], &QPushButton::clicked, this, [this] { egy_mentes(); });
    connect(mentes_[1], &QPushButton::clicked, this, [this] { sorozat_mentes(); });
    resize(520, 360);
    datum_->setFocus();
}

void ujesem::ismetles(bool havi) {
    hetek_->setEnabled(!havi);
    honapok_->setEnabled(havi);
    hetvege_->setEnabled(havi);
}

void ujesem::egy_mentes() {
    if (!shell::commit_focused(this) || egy_.is_empty()) return;
    hiba(model_.uj_esemeny(egy_, shell::ss(tipus_[0]->currentText()), shell::ss(esemeny_[0]->text())));
    accept();
}

void ujesem::sorozat_mentes() {
    if (!shell::commit_focused(this) || tol_.is_empty() || ig_.is_empty()) return;
    if (tol_ > ig_) {
        shell::control_prompter().message(shell::Ikon::Figyelmeztetes, "HIBA", kSorozatHiba);
        kezdo_->setFocus();
        return;
    }
    std::vector<Date> napok = havi_->isChecked() ? havi_sorozat(tol_, ig_, honapok_->value(), hetvege_->isChecked())
                                                 : heti_sorozat(tol_, ig_, hetek_->value());
    hiba(model_.uj_sorozat(napok, shell::ss(tipus_[1]->currentText()), shell::ss(esemeny_[1]->text())));
    accept();
}

void ujesem::run(Adonaptar& model, QWidget* parent) {
    ujesem d(model, parent);
    d.exec();
}

// ---- aneskod ----

aneskod::aneskod(Adonaptar& model, QWidget* parent) : QDialog(parent, kNincsBezaro), model_(model) {
    setWindowTitle(QStringLiteral("Esemény típusok"));
    setModal(true);
    auto* all = new QVBoxLayout(this);
    grid_ = new shell::GridModel({{"Esemény", "", false, true, false, 200}, {"Szín", "", false, true, false, 0}},
                                 [this] { return model_.tipusok(); },
                                 [this](int r, int c) { return c == 0 ? Value(model_.tipus(r)) : Value(std::string()); },
                                 {}, this);
    grid_->set_style([this](int r, int c, int role) -> QVariant {
        if (c == 1 && role == Qt::BackgroundRole) return szinbol(model_.tipus_szin(r));
        return {};
    });
    grid_->set_read_only(true);
    racs_ = racs_of(*grid_, this);
    racs_->verticalHeader()->hide();
    racs_->setSelectionMode(QAbstractItemView::NoSelection);
    all->addWidget(racs_, 1);
    connect(racs_, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && i.column() == 1) szin(i.row());
    });
    auto* row = new QHBoxLayout;
    torles_ = gomb(QStringLiteral("&Törlés"), "torles", this);
    kilepes_ = gomb(QStringLiteral("Kilépés"), "kilepes", this);
    row->addWidget(torles_);
    row->addStretch();
    row->addWidget(kilepes_);
    all->addLayout(row);
    connect(torles_, &QPushButton::clicked, this, [this] {
        QModelIndex i = racs_->currentIndex();
        if (i.isValid()) hiba(model_.tipus_torol(i.row()));
        grid_->reload();
        racs_->setFocus();
    });
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 400);
    if (grid_->rowCount() > 0) racs_->setCurrentIndex(grid_->index(0, 0));
    racs_->setFocus();
}

void aneskod::set_szinvalaszto(std::function<std::optional<int64_t>(int64_t)> f) { szinvalaszto() = std::move(f); }

void aneskod::szin(int sor) {
    if (auto chosen = szinvalaszto()(model_.tipus_szin(sor))) {
        hiba(model_.tipus_szinez(sor, *chosen));
        grid_->refresh_row(sor);
    }
    racs_->setCurrentIndex(grid_->index(sor, 0));
}

void aneskod::run(QWidget* parent) {
    auto model = Adonaptar::open(std::filesystem::current_path());
    if (!model) {
        shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", model.error().message);
        return;
    }
    aneskod form(*model, parent ? parent : QApplication::activeWindow());
    form.exec();
}

}  // namespace vexo::masterdata
