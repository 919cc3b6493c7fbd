#include "shell/kimutatas_view.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/datumint.h"
#include "shell/globals.h"
#include "shell/helpform.h"
#include "shell/kimutatas.h"
#include "shell/listak.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/sajprogbar.h"
#include "shell/sajtextbox.h"

namespace vexo::shell {

namespace {

std::vector<GridColumn> oszlopai(const std::vector<KimutatasOszlop>& o) {
    std::vector<GridColumn> out;
    for (const KimutatasOszlop& k : o) out.push_back({k.fejlec, k.maszk, k.szerkesztheto, true, false, k.szelesseg});
    return out;
}

void hiba(const Status& st) {
    if (!st.ok() && st.error().kind != ErrorKind::Cancelled)
        control_prompter().message(Ikon::Hiba, kCimHiba, st.error().message);
}

}  // namespace

// ---- the grid ----

KimutatasRacs::KimutatasRacs(table::Cursor& cursor, std::vector<KimutatasOszlop> oszlopok, QWidget* parent)
    : QTableView(parent), lista_(cursor, {}, Kereses::Elotag, false), oszlopok_(std::move(oszlopok)) {
    modell_ = new GridModel(
        oszlopai(oszlopok_), [this] { return lista_.sorok(); },
        [this](int r, int c) -> Value {
            const KimutatasOszlop& o = oszlopok_[size_t(c)];
            Value v = o.ertek ? o.ertek(lista_, r) : lista_.mezo(r, o.mezo);
            if (o.nulla_ures && v.is_numeric() && v.as_decimal().is_zero()) return Value(std::string());
            return v;
        },
        [this](int r, int c, const Value& v) -> Status {
            table::Cursor& cur = lista_.cursor();
            VEXO_TRY(cur.go_to(lista_.recno(r)));
            return cur.set(oszlopok_[size_t(c)].mezo, v);
        },
        this);
    GridDelegate::install(this, *modell_);
    bool szerk = false;
    for (auto& o : oszlopok_) szerk = szerk || o.szerkesztheto;
    if (!szerk) {
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (c < 0 || c >= int(oszlopok_.size()) || !oszlopok_[size_t(c)].sorrend) return;
        hiba(sorrend(*oszlopok_[size_t(c)].sorrend));
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (sorvaltas_) sorvaltas_(i.isValid() ? i.row() : -1);
    });
}

Status KimutatasRacs::olvas() {
    Status st = lista_.olvas();
    modell_->reload();
    if (lista_.sorok() > 0) setCurrentIndex(modell_->index(0, 0));
    else if (sorvaltas_) sorvaltas_(-1);
    return st;
}

Status KimutatasRacs::sorrend(std::string_view tag) {
    VEXO_TRY(lista_.cursor().set_order(tag));
    return olvas();
}

int KimutatasRacs::aktualis() const {
    QModelIndex i = currentIndex();
    return i.isValid() && i.row() < lista_.sorok() ? i.row() : -1;
}

// ---- the form ----

kimutatas::kimutatas(KimutatasLeiras leiras, table::Cursor& munka, Szamol szamol, QWidget* parent)
    : QDialog(parent), l_(std::move(leiras)), szamol_(std::move(szamol)) {
    Qt::WindowFlags f = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (l_.maximalhato) f |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(f);
    setModal(true);
    setObjectName(qs(l_.nev));
    setWindowTitle(qs(l_.cim));
    if (l_.hazon > 0) set_help_topic(this, l_.hazon);

    racs_ = new KimutatasRacs(munka, l_.oszlopok, this);
    racs_->setObjectName("Grid1");
    if (l_.stilus) racs_->modell().set_style(l_.stilus);
    if (l_.racs_fix) {
        racs_->setFocusPolicy(Qt::NoFocus);
        racs_->setSelectionMode(QAbstractItemView::NoSelection);
        racs_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        racs_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        racs_->horizontalHeader()->setSectionsClickable(false);
    }

    sajat_ = new QHBoxLayout;
    if (l_.idoszak) {
        idoszak_ = new datumint(this);
        sajat_->addWidget(idoszak_);
        if (l_.idoszak_kezdet >= 0 && l_.idoszak_kezdet < kPeriodCount) idoszak_->combo1()->setCurrentIndex(l_.idoszak_kezdet);
        connect(idoszak_->combo1(), &QComboBox::currentIndexChanged, this, [this] { valtozott(); });
        for (sajtextbox* b : {idoszak_->dattol(), idoszak_->datig()})
            connect(b, &QLineEdit::textEdited, this, [this] { valtozott(); });
    }
    sajat_->addStretch();

    gombok_ = new QVBoxLayout;
    if (l_.rendezes && !l_.nyitaskor) {
        rendezes_ = new QPushButton(QStringLiteral("&Rendezés"), this);
        rendezes_->setObjectName("Rendezes");
        rendezes_->setToolTip(QStringLiteral("Adatok szelektálása, rendezése"));
        rendezes_->setDefault(true);
        gombok_->addWidget(rendezes_);
        connect(rendezes_, &QPushButton::clicked, this, &kimutatas::futtat);
    }
    nyomtatas_ = new QPushButton(QStringLiteral("&Nyomtatás"), this);
    nyomtatas_->setObjectName("Nyomtatas");
    nyomtatas_->setToolTip(qs(l_.nyomtatas_tipp));
    nyomtatas_->setEnabled(false);
    jobb_klikkre(nyomtatas_, [this] { exportal(); });
    if (!rendezes_) nyomtatas_->setDefault(true);
    else nyomtatas_->setAutoDefault(false);
    gombok_->addWidget(nyomtatas_);
    connect(nyomtatas_, &QPushButton::clicked, this, &kimutatas::nyomtat);
    kilepes_ = new QPushButton(QStringLiteral("&Kilépés"), this);
    kilepes_->setObjectName("Kilepes");
    kilepes_->setToolTip(qs(l_.kilepes_tipp));
    kilepes_->setAutoDefault(false);
    gombok_->addWidget(kilepes_);
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);

    futas_ = new QLabel(qs(l_.futas_szoveg), this);
    futas_->setVisible(false);
    halad_ = new sajprogbar(this);
    halad_->setMinimumHeight(18);

    auto* also = new QHBoxLayout;
    also->addLayout(sajat_, 1);
    also->addLayout(gombok_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(racs_, 1);
    all->addLayout(also);
    all->addWidget(futas_);
    all->addWidget(halad_);

    if (l_.meretezheto) setMinimumSize(552, 360);
    resize(l_.szelesseg, l_.magassag);
    if (!l_.meretezheto) setFixedSize(size());
    if (l_.nyitaskor) globals().osszhet = true;
}

Period kimutatas::periodus() const { return idoszak_ ? idoszak_->period() : Period{}; }

void kimutatas::futtat() {
    // A value typed and not yet left is taken first; one the box refuses (its warning shown)
    // stops the run, which would otherwise compute from the value before it.
    if (!commit_focused(this)) return;
    futas_->setVisible(!l_.futas_szoveg.empty());
    halad_->setMaxertek(1);
    halad_->setErtek(0);
    setEnabled(false);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Result<bool> r = szamol_(periodus(), [this](int64_t ertek, int64_t max) {
        halad_->setMaxertek(max);
        halad_->setErtek(ertek);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    setEnabled(true);
    futas_->setVisible(false);
    if (r) halad_->kesz();  // also a run that had nothing to count
    Status olv = racs_->olvas();
    bool talalt = r && *r;
    if (!r) hiba(r.error());
    else hiba(olv);
    nyomtatas_->setEnabled(talalt);
    if (rendezes_ && l_.egyszer && r) rendezes_->setEnabled(false);
    if (l_.nyitaskor) globals().osszhet = false;
    if (futas_utan) futas_utan(talalt);
    if (racs_->focusPolicy() != Qt::NoFocus && talalt) racs_->setFocus();
}

void kimutatas::valtozott() {
    if (l_.valtas_tilt) nyomtatas_->setEnabled(false);
    if (rendezes_) rendezes_->setEnabled(true);
}

void kimutatas::nyomtat() {
    if (!nyomtatas_->isEnabled() || l_.nyomtatas.empty()) return;
    if (!commit_focused(this)) return;
    if (idoszak_) {
        Period p = periodus();
        globals().idoszak = idoszak_szoveg(p.tol, p.ig);
    }
    if (nyomtatas_elott) nyomtatas_elott();
    racs_nyomtat(l_.nyomtatas, racs_->cursor(), this, l_.valtozok);
    hiba(racs_->olvas());
}

void kimutatas::exportal() {
    if (!nyomtatas_->isEnabled() || l_.export_nev.empty()) return;
    if (!commit_focused(this)) return;
    if (export_elott) export_elott();
    racs_export(racs_->cursor(), l_.export_nev, this);
    if (export_elott) hiba(racs_->olvas());
}

void kimutatas::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (elso_) {
        elso_ = false;
        racs_->setFocus();
        hiba(racs_->olvas());
        // The run of a form without "Rendezés" starts once the window is on screen.
        if (l_.nyitaskor && globals().osszhet) QTimer::singleShot(0, this, [this] { futtat(); });
    }
}

namespace {

class JobbKlikk : public QObject {
public:
    JobbKlikk(QWidget* gomb, std::function<void()> tenni) : QObject(gomb), tenni_(std::move(tenni)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(e)->button() != Qt::RightButton) return false;
        tenni_();
        return true;
    }

private:
    std::function<void()> tenni_;
};

}  // namespace

void jobb_klikkre(QWidget* gomb, std::function<void()> tenni) { gomb->installEventFilter(new JobbKlikk(gomb, std::move(tenni))); }

void racs_nyomtat(std::string_view layout, table::Cursor& sorok, QWidget* parent,
                  std::vector<std::pair<std::string, Value>> valtozok) {
    ListVariables sajat(std::move(valtozok));
    hiba(print_list(layout, sorok, sajat, {}, parent));
}

void racs_export(table::Cursor& sorok, std::string_view nev, QWidget* parent) {
    auto copy = sorok_masolata(sorok);
    if (!copy) {
        hiba(copy.error());
        return;
    }
    (void)export_list(std::move(*copy), dated_name(nev), parent);
}

}  // namespace vexo::shell
