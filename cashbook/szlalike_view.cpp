#include "cashbook/szlalike_view.h"

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <algorithm>

#include "cashbook/ablakresz.h"
#include "cashbook/datmegad_view.h"
#include "cashbook/parbeszedek_view.h"
#include "cashbook/tetelurlap_view.h"
#include "platform/report/print.h"
#include "platform/table/fields.h"
#include "shell/datumbev.h"
#include "shell/exprfunctions.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/helpprint.h"
#include "shell/prompter.h"
#include "shell/sajcheckbox.h"
#include "shell/sajcombobox.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"
#include "shell/uzenet.h"

namespace vexo::cashbook {

namespace {

using shell::qs;

constexpr const char* kOsszegMaszk = "999 999 999";

std::vector<shell::KodlistaModel::Oszlop> oszlopok(const SzamlaListaLeiras& l) {
    return {{QStringLiteral("Kelt"), "kelt"},
            {QStringLiteral("Teljesítés"), "telj"},
            {QStringLiteral("Fiz.hat."), "datum"},
            {qs(l.oszlop4), "afaesed"},
            {QStringLiteral("Bizonylatszám"), "bizszam"},
            {QStringLiteral("Szöveg"), "cegnev", {}, true},
            {QStringLiteral("Bev./kia."), "bevet"},
            {QStringLiteral("Nettó"), "nettossz", kOsszegMaszk},
            {QStringLiteral("ÁFA"), "afaossz", kOsszegMaszk},
            {QStringLiteral("Bruttó"), "bruttossz", kOsszegMaszk}};
}

// A notice in the wait window for three seconds.
void jelzes(const std::string& szoveg) {
    shell::uzenetbe(szoveg, "");
    QTimer::singleShot(3000, [] { shell::uzenetki(); });
}

Status nyomtat(const std::string& minta, table::Cursor& sorok, QWidget* szulo) {
    shell::Globals& g = shell::globals();
    QDateTime most = QDateTime::currentDateTime();
    auto now = DateTime::from_parts(*Date::from_ymd(most.date().year(), most.date().month(), most.date().day()),
                                    most.time().hour(), most.time().minute(), most.time().second());
    g.datnyomtat = report::stamp_text(now.value_or(DateTime()), g.cdatnyomtat, g.cidonyomtat);
    shell::GlobalsSource variables(g);
    report::Context ctx;
    ctx.env.functions = &shell::shell_functions();
    ctx.env.variables = &variables;
    ctx.datnyomtat = g.datnyomtat;
    ctx.komnyomtat = g.komnyomtat;
    ctx.hcsiknyomtat = g.hcsiknyomtat;
    report::PrintJob job;
    job.destination = report::route(g.bx[1], g.bx[2]);
    job.parent = szulo;
    return report::print_report(shell::report_layouts_dir(shell::ss(QCoreApplication::applicationDirPath())), minta,
                                sorok, ctx, job);
}

}  // namespace

// ---- the grid's model ----

SzamlaListaModell::SzamlaListaModell(Szamlalista& lista, QObject* parent)
    : shell::KodlistaModel(lista.nezet(), oszlopok(lista.leiras()), parent), l_(lista) {}

QVariant SzamlaListaModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= l_.nezet().sorok()) return {};
    if (role == Qt::ForegroundRole)
        return l_.bevetel(index.row()) ? QColor(128, 0, 64) : QColor(0, 0, 128);
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (index.column() == 5) return qs(l_.szoveg(index.row()));
        if (index.column() == 6) return qs(l_.bevkia(index.row()));
    }
    if (role == Qt::EditRole && index.column() == 3) return shell::KodlistaModel::data(index, Qt::DisplayRole);
    return shell::KodlistaModel::data(index, role);
}

Qt::ItemFlags SzamlaListaModell::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = shell::KodlistaModel::flags(index);
    if (index.column() == 3 && l_.leiras().oszlop4_szerkesztheto) f |= Qt::ItemIsEditable;
    return f;
}

bool SzamlaListaModell::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || index.column() != 3) return false;
    std::string t = shell::ss(value.toString());
    std::optional<Date> d = shell::text::trim(t).empty() ? std::optional<Date>(Date()) : Date::parse(t);
    if (!d) return false;  // not a date: the cell shows the stored one again
    if (!l_.afaesed_beir(index.row(), *d)) return false;
    ujra();
    return true;
}

// ---- the window ----

SzamlaListaAblak::SzamlaListaAblak(Szamlalista& model, QWidget* parent) : shell::Listakeret(parent), model_(model) {
    const SzamlaListaLeiras& l = model.leiras();
    setWindowTitle(qs(l.cim));
    setMinimumSize(552, 359);
    eszkoztar()->hide();

    grid_ = new SzamlaListaModell(model_, this);
    racs_ = shell::kodlista_nezet(this, grid_);
    racs_->setObjectName("grid1");
    if (l.oszlop4_szerkesztheto) racs_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                                        QAbstractItemView::AnyKeyPressed);
    racs_->horizontalHeader()->setSectionsClickable(true);
    connect(racs_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (!model_.rendez(c)) return;
        grid_->ujra();
        frissit();
    });
    connect(racs_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (!frissul_ && i.isValid()) (void)model_.lep(i.row());
    });
    torzs()->insertWidget(0, racs_, 1);

    // The filter controls.
    auto* szuro = new QHBoxLayout;
    Szamlalista& m = model_;
    // The boxes show the model's filter, whatever set it.
    auto kapcs = [this](const char* felirat, std::function<bool()> get, std::function<Status(bool)> set) {
        auto* c = new shell::sajcheckbox(QString::fromUtf8(felirat), this);
        c->bind(forras([get] { return Value(get()); }, [this, set](const Value& v) {
            hiba(set(v.type() == ValueType::Logical && v.logical()));
            grid_->ujra();
            frissit();
        }));
        return c;
    };
    vevo_ = kapcs("&Vevő számlák", [&m] { return m.szures().vevo; }, [&m](bool on) { return m.vevo_beir(on); });
    szallito_ = kapcs("&Szállító számlák", [&m] { return m.szures().szallito; }, [&m](bool on) { return m.szallito_beir(on); });
    szuro->addWidget(vevo_);
    szuro->addWidget(szallito_);

    auto* fajta = new shell::sajcombobox(this);
    for (int i = 0; i < 4; ++i) fajta->addEntry(l.datumfajtak[size_t(i)], Value(Decimal(i)));
    fajta->bind(forras([&m] { return Value(Decimal(m.szures().datumfajta)); }, [this, &m](const Value& v) {
        hiba(m.datumfajta_beir(int(v.is_numeric() ? v.as_decimal().to_int64().value_or(1) : 1)));
        grid_->ujra();
        frissit();
    }));
    fajta_ = fajta;
    szuro->addWidget(cimke("&Dátum:", fajta_, this));
    szuro->addWidget(fajta_);
    auto datum = [this](std::function<Date()> get, std::function<Status(const Date&)> set) {
        auto* d = new shell::datumbev(this);
        d->bind(forras([get] { return Value(get()); }, [this, set](const Value& v) {
            hiba(set(table::date_of(v)));
            grid_->ujra();
            frissit();
        }));
        return d;
    };
    tol_ = datum([&m] { return m.szures().tol; }, [&m](const Date& d) { return m.tol_beir(d); });
    tol_->setObjectName("dattol");
    ig_ = datum([&m] { return m.szures().ig; }, [&m](const Date& d) { return m.ig_beir(d); });
    ig_->setObjectName("datig");
    szuro->addWidget(tol_);
    szuro->addWidget(new QLabel(QStringLiteral("-"), this));
    szuro->addWidget(ig_);
    szukites_ = new shell::sajtextbox(this);
    szukites_->setToolTip(QStringLiteral("Szűkítés a kiválasztott oszlop szerint"));
    connect(szukites_, &QLineEdit::textEdited, this, [this](const QString& t) {
        hiba(model_.szukites_beir(shell::ss(t)));
        grid_->ujra();
        frissit();
    });
    szuro->addWidget(cimke("S&zűkítés:", szukites_, this));
    szuro->addWidget(szukites_, 1);
    torzs()->insertLayout(1, szuro);

    // The buttons.
    auto gomb = [this](const char* felirat, const char* tipp) {
        auto* b = new QPushButton(QString::fromUtf8(felirat), this);
        b->setToolTip(QString::fromUtf8(tipp));
        b->setAutoDefault(false);
        gombsor()->addWidget(b);
        return b;
    };
    if (l.konyveles) {
        konyveles_ = gomb("&Könyvelés", "Kiválasztott tétel lekönyvelése");
        konyveles_->setDefault(true);
        connect(konyveles_, &QPushButton::clicked, this, [this] {
            uint32_t r = model_.konyveles();
            if (model_.valaszto()) {
                eredmeny_ = r;
                if (r) accept();
                return;
            }
            grid_->ujra();
            frissit();
        });
    }
    nyomtatas_ = gomb("&Nyomtatás", "Táblázat kinyomtatása");
    nyomtatas_->installEventFilter(this);
    connect(nyomtatas_, &QPushButton::clicked, this, [this] {
        hiba(model_.nyomtatas());
        frissit();
    });
    // A modification or deletion: the grid read again, the focus back on it.
    auto tetelre = [this](bool (Szamlalista::*tett)()) {
        return [this, tett] {
            (void)(model_.*tett)();
            grid_->ujra();
            frissit();
            racs_->setFocus(Qt::OtherFocusReason);
        };
    };
    modositas_ = gomb("&Módosítás", "Aktuális tétel módosítása");
    connect(modositas_, &QPushButton::clicked, this, tetelre(&Szamlalista::modositas));
    torles_ = gomb("&Törlés", "Tétel törlése");
    connect(torles_, &QPushButton::clicked, this, tetelre(&Szamlalista::torles));
    gombsor()->addStretch();
    kilepes_ = gomb("K&ilépés", "Vissza a főmenühöz");
    connect(kilepes_, &QPushButton::clicked, this, [this] { reject(); });

    grid_->ujra();
    frissit();
    racs_->setFocus(Qt::OtherFocusReason);

    // Opened wide enough for the ten columns, where the screen allows it.
    int racs = racs_->verticalHeader()->sizeHint().width() + racs_->horizontalHeader()->length() +
               racs_->verticalScrollBar()->sizeHint().width() + 2 * racs_->frameWidth();
    int szeles = std::max(sizeHint().width(), racs + (sizeHint().width() - racs_->sizeHint().width()));
    if (const QScreen* k = screen()) szeles = std::min(szeles, k->availableGeometry().width());
    resize(std::max(szeles, minimumWidth()), std::max(sizeHint().height(), minimumHeight()));
}

shell::SourcePtr SzamlaListaAblak::forras(std::function<Value()> get, std::function<void(const Value&)> set) {
    return valtozo(forrasok_, std::move(get), std::move(set));
}

void SzamlaListaAblak::hiba(const Status& st) {
    shell::QtPrompter p(this);
    hibat_mutat(st, p, "Hiba!");
}

void SzamlaListaAblak::frissit() {
    frissul_ = true;
    for (auto& s : forrasok_) s->changed();
    grid_->set_kiemelt(model_.rendezo_oszlop());
    bool van = model_.van_sor();
    for (QPushButton* b : {konyveles_, nyomtatas_, modositas_, torles_})
        if (b) b->setEnabled(van);
    int sor = model_.aktualis();
    if (sor >= 0) {
        QModelIndex i = grid_->index(sor, std::max(0, racs_->currentIndex().column()));
        racs_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        racs_->scrollTo(i);
    }
    frissul_ = false;
}

void SzamlaListaAblak::exportal() {
    shell::QtFileDialog d(this);
    (void)model_.exportal(d);
    grid_->ujra();
    frissit();
}

bool SzamlaListaAblak::eventFilter(QObject* o, QEvent* e) {
    if (o == nyomtatas_ && e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        if (nyomtatas_->isEnabled()) exportal();
        return true;
    }
    return shell::Listakeret::eventFilter(o, e);
}

// ---- the forms ----

namespace {

SzamlaListaUrlapok ablak_urlapok(QWidget* parent) {
    SzamlaListaUrlapok u;
    u.datmegad = [parent](Kiegyenlitesi& k, const Date& javasolt) { return datmegad::run(k, javasolt, parent); };
    u.szlamod2 = [parent](bool kiegyenlitett, uint32_t n) { cashbook::szlamod2::run(kiegyenlitett, n, parent); };
    u.jelzes = jelzes;
    u.nyomtat = [parent](const std::string& minta, table::Cursor& sorok) { return nyomtat(minta, sorok, parent); };
    return u;
}

uint32_t futtat(const SzamlaListaLeiras& l, bool valaszto, QWidget* parent) {
    shell::Globals& g = shell::globals();
    shell::QtPrompter p(parent);
    auto model = Szamlalista::open(l, g, p, ablak_urlapok(parent), valaszto);
    if (!model) {
        p.message(shell::Ikon::Hiba, l.cim, model.error().message);
        return 0;
    }
    SzamlaListaAblak w(**model, parent);
    if (g.ablmaxim && !valaszto) w.setWindowState(Qt::WindowMaximized);
    w.exec();
    return w.eredmeny();
}

}  // namespace

uint32_t szlalike::run(bool konyvbol, QWidget* parent) { return futtat(szlalike_leiras(), konyvbol, parent); }

void szlalik2::run(QWidget* parent) { (void)futtat(szlalik2_leiras(), false, parent); }

}  // namespace vexo::cashbook
