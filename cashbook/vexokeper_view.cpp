#include "cashbook/vexokeper_view.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "cashbook/ablakresz.h"
#include "cashbook/kereso_view.h"
#include "cashbook/pekonyv_view.h"
#include "cashbook/szukito_view.h"
#include "cashbook/tetelurlap_view.h"
#include "platform/report/print.h"
#include "shell/datumbev.h"
#include "shell/exprfunctions.h"
#include "shell/filedialog.h"
#include "shell/helpprint.h"
#include "shell/kodlista_view.h"
#include "shell/picture.h"
#include "shell/sajcontrol.h"
#include "shell/sajprogbar.h"
#include "shell/sajtextbox.h"
#include "shell/uzenet.h"

namespace vexo::cashbook {

namespace {

constexpr const char* kOsszeg = "9 999 999 999";
constexpr int kSzovegOszlop = 3, kBizszamOszlop = 2;

std::vector<shell::KodlistaModel::Oszlop> oszlopok() {
    return {{QStringLiteral("Ssz."), "sorszam", "999999"},
            {QStringLiteral("Kelet"), "datum"},
            {QStringLiteral("Bizonylatszám"), "bizszam"},
            {QStringLiteral("Szöveg"), "szoveg"},
            {QStringLiteral("Bevételek"), "bevetelek", kOsszeg},
            {QStringLiteral("E.n.sz.bev."), "e_n_k_bev", kOsszeg},
            {QStringLiteral("Fiz. ÁFA"), "fiz_afa", kOsszeg},
            {QStringLiteral("Összes bev."), "bev_osszes", kOsszeg},
            {QStringLiteral("Anyag-áru"), "anyag_aru", kOsszeg},
            {QStringLiteral("Közv.szolg."), "kozvszolg", kOsszeg},
            {QStringLiteral("Munkabér"), "munkaber", kOsszeg},
            {QStringLiteral("Vállalkozói kiv."), "jov_kivet", kOsszeg},
            {QStringLiteral("Egyéb ráf."), "egyeb_raf", kOsszeg},
            {QStringLiteral("Beruh. ktg."), "beruktg", kOsszeg},
            {QStringLiteral("E.n.sz.kiad."), "e_n_sz_kia", kOsszeg},
            {QStringLiteral("Levonh. ÁFA"), "levonh_afa", kOsszeg},
            {QStringLiteral("Összes kiad."), "kia_osszes", kOsszeg}};
}

QString penz(const Decimal& d, const char* maszk) { return shell::qs(shell::Picture(maszk).show(Value(d))); }

}  // namespace

// The matched text of a search, selected in its cell.
class Kiemelo : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void set(int sor, int oszlop, int kezdet, int hossz) {
        sor_ = sor;
        oszlop_ = oszlop;
        kezdet_ = kezdet;
        hossz_ = hossz;
    }
    void torol() { sor_ = -1; }
    bool van(int sor, int oszlop) const { return sor_ == sor && oszlop_ == oszlop && kezdet_ >= 0 && hossz_ > 0; }
    int kezdet() const { return kezdet_; }
    int hossz() const { return hossz_; }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!van(index.row(), index.column())) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        QString text = opt.text;
        opt.text.clear();
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
        QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, w).adjusted(2, 0, -2, 0);
        QTextLayout layout(text, opt.font);
        QTextCharFormat f;
        f.setBackground(opt.palette.highlightedText());
        f.setForeground(opt.palette.highlight());
        layout.setFormats({QTextLayout::FormatRange{kezdet_, hossz_, f}});
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        p->save();
        p->setClipRect(r);
        p->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        layout.draw(p, QPointF(r.left(), r.top() + (r.height() - line.height()) / 2));
        p->restore();
    }

private:
    int sor_ = -1, oszlop_ = -1, kezdet_ = -1, hossz_ = 0;
};

// ---- statusz ----

statusz::statusz(shell::Listakeret* lista, std::function<void()> bezar)
    : shell::ListaPanel(QStringLiteral("Összesítés"), lista) {
    lapok_ = new QTabWidget(this);
    lapok_->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
    auto lap = [&](const QString& cim, const std::vector<QString>& feliratok) {
        auto* w = new QWidget(lapok_);
        auto* g = new QGridLayout(w);
        int sor = 0;
        for (const QString& f : feliratok) {
            g->addWidget(new QLabel(f, w), sor, 0);
            auto* v = new QLabel(w);
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            v->setMinimumWidth(120);
            g->addWidget(v, sor, 1);
            ertekek_.emplace_back(f, v);
            ++sor;
        }
        g->setRowStretch(sor, 1);
        lapok_->addTab(w, cim);
    };
    lap(QStringLiteral("Részletek"),
        {QStringLiteral("Rovatszámok:"), QStringLiteral("Gyűjtő:"), QStringLiteral("Pénztár egyenleg:"),
         QStringLiteral("Bank egyenleg:"), QStringLiteral("Partner:"), QStringLiteral("ÁFA esedékesség:")});
    lap(QStringLiteral("Összesen"),
        {QStringLiteral("Értékesítés árbevétele:"), QStringLiteral("Egyéb er.-be nem szám. bev.:"),
         QStringLiteral("Fizetendő ÁFA:"), QStringLiteral("Bevételek összesen:"), QStringLiteral("Anyag-, árú beszerzés:"),
         QStringLiteral("Munkabér és közterhei:"), QStringLiteral("Egyéb kiadások:"),
         QStringLiteral("Egyéb er-be nem szám. kiad.:"), QStringLiteral("Visszaigényelhető ÁFA:"),
         QStringLiteral("Jövedelem kivét:"), QStringLiteral("Közvetített szolgáltatások:"),
         QStringLiteral("Beruházási költség:"), QStringLiteral("Kiadások összesen:"), QStringLiteral("Eredmény:")});
    for (auto& [f, v] : ertekek_)
        if (f == QStringLiteral("Rovatszámok:") || f == QStringLiteral("Gyűjtő:") || f == QStringLiteral("Partner:"))
            v->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tartalom()->addWidget(lapok_);
    auto* gomb = new QToolButton(this);
    gomb->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(gomb);
    tartalom()->addLayout(h);
    set_bezaro(gomb);
    connect(gomb, &QToolButton::clicked, this, [bezar = std::move(bezar)] { bezar(); });
}

QString statusz::ertek(const QString& felirat) const {
    for (auto& [f, v] : ertekek_)
        if (f == felirat) return v->text();
    return {};
}

void statusz::mutat(const Statusz& s) {
    auto be = [&](const QString& f, const QString& t) {
        for (auto& [cim, v] : ertekek_)
            if (cim == f) v->setText(t);
    };
    QStringList kodok;
    for (auto& r : s.rovat) kodok << shell::qs(r);
    be(QStringLiteral("Rovatszámok:"), kodok.join(QStringLiteral("  ")).trimmed());
    be(QStringLiteral("Gyűjtő:"), shell::qs(s.gyujto));
    be(QStringLiteral("Pénztár egyenleg:"), penz(s.penzegyenl, "999 999 999"));
    be(QStringLiteral("Bank egyenleg:"), penz(s.bankegyenl, "999 999 999"));
    be(QStringLiteral("Partner:"), shell::qs(s.cegnev));
    be(QStringLiteral("ÁFA esedékesség:"), shell::qs(s.afaesed.to_string()));
    const char* m = "999 999 999 999";
    be(QStringLiteral("Értékesítés árbevétele:"), penz(s.go[0], m));
    be(QStringLiteral("Egyéb er.-be nem szám. bev.:"), penz(s.go[1], m));
    be(QStringLiteral("Fizetendő ÁFA:"), penz(s.gafabe, m));
    be(QStringLiteral("Bevételek összesen:"), penz(s.bevetelek(), m));
    be(QStringLiteral("Anyag-, árú beszerzés:"), penz(s.go[2], m));
    be(QStringLiteral("Munkabér és közterhei:"), penz(s.go[3], m));
    be(QStringLiteral("Egyéb kiadások:"), penz(s.go[4], m));
    be(QStringLiteral("Egyéb er-be nem szám. kiad.:"), penz(s.go[5], m));
    be(QStringLiteral("Visszaigényelhető ÁFA:"), penz(s.gafavi, m));
    be(QStringLiteral("Jövedelem kivét:"), penz(s.go[6], m));
    be(QStringLiteral("Közvetített szolgáltatások:"), penz(s.go[7], m));
    be(QStringLiteral("Beruházási költség:"), penz(s.go[8], m));
    be(QStringLiteral("Kiadások összesen:"), penz(s.kiadasok(), m));
    be(QStringLiteral("Eredmény:"), penz(s.eredmeny(), m));
}

// ---- vexokeper ----

vexokeper::vexokeper(Vexokeper& model, QWidget* parent) : shell::Listakeret(parent), model_(model) {
    setWindowTitle(QStringLiteral("Pénztárkönyv"));
    eszkoztar()->setWindowTitle(QStringLiteral("Pénztárkönyv eszköztár"));
    resize(1000, 600);

    sorok_ = new shell::KodlistaModel(model.nezet(), oszlopok(), this);
    sorok_->set_sorjel(true);
    sorok_->set_hibakezelo([this](const Error& e) { hiba(e); });
    racs_ = shell::kodlista_nezet(this, sorok_);
    racs_->verticalHeader()->show();
    racs_->verticalHeader()->setDefaultSectionSize(racs_->fontMetrics().height() + 4);
    racs_->verticalHeader()->setFixedWidth(14);
    racs_->horizontalHeader()->setStretchLastSection(false);
    racs_->setColumnWidth(0, 50);
    racs_->setColumnWidth(1, 80);
    racs_->setColumnWidth(2, 110);
    racs_->setColumnWidth(3, 180);
    for (int c = 4; c < 17; ++c) racs_->setColumnWidth(c, 90);
    racs_->setContextMenuPolicy(Qt::CustomContextMenu);
    kiemelo_ = new Kiemelo(racs_);
    racs_->setItemDelegate(kiemelo_);
    torzs()->insertWidget(0, racs_, 1);

    uj_ = new QPushButton(QStringLiteral("Ú&j tétel"), this);
    uj_->setText(QStringLiteral("&Új tétel"));
    uj_->setToolTip(QStringLiteral("Új tétel felvitele"));
    modosit_ = new QPushButton(QStringLiteral("&Módosítás"), this);
    modosit_->setToolTip(QStringLiteral("Aktuális tétel módosítása"));
    modosit_->setDefault(true);
    torol_ = new QPushButton(QStringLiteral("Törl&és"), this);
    torol_->setToolTip(QStringLiteral("Aktuális tétel törlése"));
    kilep_ = new QPushButton(QStringLiteral("&Kilépés"), this);
    kilep_->setToolTip(QStringLiteral("Vissza a főmenübe"));
    for (auto* b : {uj_, torol_, kilep_}) b->setAutoDefault(false);
    gombsor()->addWidget(uj_);
    gombsor()->addWidget(modosit_);
    gombsor()->addWidget(torol_);
    gombsor()->addStretch(1);
    gombsor()->addWidget(kilep_);
    connect(uj_, &QPushButton::clicked, this, [this] { uj(); });
    connect(modosit_, &QPushButton::clicked, this, [this] { modosit(); });
    connect(torol_, &QPushButton::clicked, this, [this] { torol(); });
    connect(kilep_, &QPushButton::clicked, this, &QDialog::reject);

    // The panels, made with the listing and only hidden and shown again.
    szukito_ = new szukito(this, [this](const Szukites& sz) { szukit(sz); }, [this] { kapcsol(c_szukito_, false); });
    kereso_ = new kereso(this, [this](const Keresett& k) { keres(k); }, [this] { kapcsol(c_kereso_, false); });
    statusz_ = new statusz(this, [this] { kapcsol(c_sum_, false); });
    NyomtatoMuveletek nm;
    nm.nyomtat = [this](int tol, int ig) { nyomtat(tol, ig); };
    nm.beallitas = [this] {
        if (auto st = report::printer_settings(this); !st.ok() && st.error().kind != ErrorKind::Cancelled) hiba(st.error());
    };
    nm.elonezet = [this] { elonezet(); };
    nm.bezar = [this] { kapcsol(c_print_, false); };
    nyomtato_ = new nyomtato(this, model.g(), nm);

    auto panel = [this](shell::ListaPanel* p, QWidget* fokusz) {
        return [this, p, fokusz](bool be) {
            if (be) {
                mutat(p, fokusz);
            } else {
                p->hide();
                activateWindow();
                racs_->setFocus();
            }
        };
    };
    c_szukito_ = kapcsolo(QStringLiteral("Szűkítés"), QStringLiteral("Szűkítés (F5)"), Qt::Key_F5,
                          panel(szukito_, szukito_->sorszam_tol()));
    elvalaszto();
    c_kereso_ = kapcsolo(QStringLiteral("Keresés"), QStringLiteral("Keresés (F6)"), Qt::Key_F6, panel(kereso_, kereso_->ertek()));
    elvalaszto();
    c_sum_ = kapcsolo(QStringLiteral("Összegzés"), QStringLiteral("Összesítés (F7)"), Qt::Key_F7, [this](bool be) {
        if (be) {
            statusz_->mutat(model_.statusz());
            mutat(statusz_);
        } else {
            statusz_->hide();
        }
        activateWindow();
        racs_->setFocus();
    });
    elvalaszto();
    c_print_ = kapcsolo(QStringLiteral("Nyomtatás"), QStringLiteral("Nyomtatás (F8)"), Qt::Key_F8,
                        [this, megnyit = panel(nyomtato_, nyomtato_->megjegyzes())](bool be) {
                            // Whether the view reaches the book's end is asked as the panel opens.
                            if (be) nyomtato_->zaras_engedelyez(model_.zaras_engedelyezett());
                            megnyit(be);
                        });
    elvalaszto();
    c_excelbe_ = gomb(QStringLiteral("Exportálás"), QStringLiteral("Mentés Excel táblázatként (F9)"), Qt::Key_F9,
                      [this] { exportal(); });
    elvalaszto();
    c_elso_ = gomb(QStringLiteral("Eleje"), QStringLiteral("Táblázat elejére (Ctrl+Home)"),
                   QKeySequence(Qt::CTRL | Qt::Key_Home), [this] {
                       (void)model_.elso();
                       mutat_aktualis();
                   },
                   style()->standardIcon(QStyle::SP_ArrowUp));
    c_utolso_ = gomb(QStringLiteral("Vége"), QStringLiteral("Táblázat végére (Ctrl+End)"),
                     QKeySequence(Qt::CTRL | Qt::Key_End), [this] {
                         (void)model_.utolso();
                         mutat_aktualis();
                     },
                     style()->standardIcon(QStyle::SP_ArrowDown));
    kizarok({c_szukito_, c_kereso_, c_print_});
    // The sums follow the page the user turns to.
    connect(statusz_->lapok(), &QTabWidget::currentChanged, this, [this](int) { statusz_->mutat(model_.statusz()); });

    menu_ = new QMenu(this);
    menu_->addAction(QStringLiteral("Táblázat &elejére"), this, [this] {
        (void)model_.elso();
        mutat_aktualis();
    });
    menu_->addAction(QStringLiteral("Táblázat &végére"), this, [this] {
        (void)model_.utolso();
        mutat_aktualis();
    });
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("&Keresés"), this, [this] { mutat(kereso_, kereso_->ertek()); });
    connect(racs_, &QTableView::customContextMenuRequested, this, [this](const QPoint& pos) {
        QModelIndex i = racs_->indexAt(pos);
        if (!i.isValid() || i.column() != kSzovegOszlop) return;
        racs_->setCurrentIndex(i);
        menu_->popup(racs_->viewport()->mapToGlobal(pos));
    });
    connect(racs_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { lepett(); });

    if (model.g().ablmaxim) setWindowState(windowState() | Qt::WindowMaximized);
    nyomtato_->zaras_engedelyez(model.zaras_engedelyezett());
    engedelyez();
    mutat_aktualis(0);
}

vexokeper::~vexokeper() = default;

void vexokeper::hiba(const Error& e) { shell::QtPrompter(this).message(shell::Ikon::Hiba, shell::kCimHiba, e.message); }

void vexokeper::engedelyez() {
    bool van = model_.van_tetel();
    for (QWidget* w : std::initializer_list<QWidget*>{modosit_, torol_}) w->setEnabled(van);
    for (QAction* a : {c_kereso_, c_print_, c_excelbe_}) a->setEnabled(van);
}

void vexokeper::ujra() {
    kiemelo_->torol();
    lep_ = true;
    sorok_->ujra();
    lep_ = false;
}

void vexokeper::mutat_aktualis(int oszlop) {
    int sor = model_.aktualis();
    lep_ = true;
    sorok_->igazit();  // the rows a search or a move read on
    if (sor >= 0) {
        int c = oszlop >= 0 ? oszlop : std::max(0, racs_->currentIndex().column());
        QModelIndex i = sorok_->index(sor, c);
        racs_->setCurrentIndex(i);
        racs_->scrollTo(i);
    } else {
        racs_->setCurrentIndex({});
    }
    lep_ = false;
    if (statusz_->isVisible()) statusz_->mutat(model_.statusz());
}

void vexokeper::lepett() {
    if (lep_) return;
    kiemelo_->torol();
    QModelIndex i = racs_->currentIndex();
    if (i.isValid())
        if (auto st = model_.lep(i.row()); !st.ok()) hiba(st.error());
    if (statusz_->isVisible()) statusz_->mutat(model_.statusz());
}

void vexokeper::uj() {
    eszkoztar()->setEnabled(false);
    Status st = model_.uj_tetel();
    eszkoztar()->setEnabled(true);
    ujra();
    nyomtato_->zaras_engedelyez(model_.zaras_engedelyezett());
    engedelyez();
    mutat_aktualis();
    racs_->setFocus();
    if (!st.ok()) hiba(st.error());
}

void vexokeper::modosit() {
    if (!modosit_->isEnabled()) return;
    eszkoztar()->setEnabled(false);
    bool nyitva = model_.modositas();
    eszkoztar()->setEnabled(true);
    if (!nyitva) return;
    ujra();
    engedelyez();
    mutat_aktualis();
    racs_->setFocus();
}

void vexokeper::torol() {
    if (!torol_->isEnabled()) return;
    model_.torles();
    ujra();
    engedelyez();
    mutat_aktualis();
    racs_->setFocus();
}

void vexokeper::szukit(const Szukites& sz) {
    Status st = model_.szukit(sz);
    ujra();
    if (nyomtato_->isVisible()) nyomtato_->zaras_engedelyez(model_.zaras_engedelyezett());
    engedelyez();
    mutat_aktualis();
    activateWindow();
    racs_->setFocus();
    kapcsol(c_szukito_, false);
    if (!st.ok()) hiba(st.error());
}

void vexokeper::keres(const Keresett& k) {
    auto t = model_.keres(k);
    if (!t) {
        hiba(t.error());
        return;
    }
    if (!*t) {
        kereso_->activateWindow();
        kereso_->ertek()->setFocus();
        return;
    }
    const Talalat& r = **t;
    int oszlop = -1;
    if (k.miben == Miben::Szoveg) oszlop = kSzovegOszlop;
    else if (k.miben == Miben::Bizonylatszam) oszlop = kBizszamOszlop;
    else if (k.miben == Miben::PartnerNeve) oszlop = 0;
    mutat_aktualis(oszlop);
    if (oszlop > 0) kiemelo_->set(r.sor, oszlop, r.kezdet, r.hossz);
    racs_->viewport()->update();
    activateWindow();
    racs_->setFocus();
    if (!r.jelzes.empty()) {
        shell::uzenetbe(r.jelzes, "Keresés");
        QTimer::singleShot(1500, [] { shell::uzenetki(); });
    }
}

Nyomtatosorok* vexokeper::sorok_kezd() {
    shell::sajprogbar* bar = nyomtato_->halad();
    int64_t utolso = -1;
    // The rows are made as the print or the preview reaches them; the bar follows them.
    auto sorok = model_.nyomtatasra([bar, utolso](int64_t r, int64_t max) mutable {
        bar->setMaxertek(max);
        const int64_t szazalek = max > 0 ? r * 100 / max : 0;
        if (szazalek != utolso || r == max) {
            utolso = szazalek;
            bar->setErtek(r);
        }
        return true;
    });
    if (!sorok) {
        hiba(sorok.error());
        return nullptr;
    }
    return *sorok;
}

void vexokeper::sorok_vege(const Status& st) {
    shell::sajprogbar* bar = nyomtato_->halad();
    if (st.ok()) bar->kesz();  // also a book without entries
    Status vege = model_.nyomtatas_vege();
    ujra();
    mutat_aktualis();
    if (!st.ok() && st.error().kind != ErrorKind::Cancelled) hiba(st.error());
    else if (!vege.ok()) hiba(vege.error());
}

namespace {

Status kinyomtat(Vexokeper& m, Nyomtatosorok& sorok, QWidget* parent, report::Destination cel, int tol, int ig) {
    shell::GlobalsSource vars(m.g());
    report::Context ctx;
    ctx.env.functions = &shell::shell_functions();
    ctx.env.variables = &vars;
    ctx.datnyomtat = m.g().datnyomtat;
    ctx.komnyomtat = m.g().komnyomtat;
    ctx.hcsiknyomtat = m.g().hcsiknyomtat;
    ctx.more_rows = [&sorok] { return sorok.tovabb(); };
    report::PrintJob job;
    job.destination = cel;
    job.first_page = std::max(1, tol);
    job.last_page = ig > 0 ? ig : report::PrintJob::kToTheEnd;
    job.parent = parent;
    std::string minta = m.minta();
    return report::print_report(shell::report_layouts_dir(shell::ss(QCoreApplication::applicationDirPath())), minta,
                                m.pekonyv(), ctx, job);
}

}  // namespace

void vexokeper::nyomtat(int tol, int ig) {
    Nyomtatosorok* sorok = sorok_kezd();
    if (!sorok) return;
    sorok_vege(kinyomtat(model_, *sorok, this, report::Destination::Printer, tol, ig));
}

void vexokeper::elonezet() {
    Nyomtatosorok* sorok = sorok_kezd();
    if (!sorok) return;
    kapcsol(c_sum_, false);
    nyomtato_->hide();
    eszkoztar()->setEnabled(false);
    Status st = kinyomtat(model_, *sorok, this, report::Destination::Preview, 1, report::PrintJob::kToTheEnd);
    eszkoztar()->setEnabled(true);
    sorok_vege(st);
    mutat(nyomtato_, nyomtato_->megjegyzes());
}

void vexokeper::exportal() {
    shell::QtFileDialog d(this);
    shell::QtPrompter p(this);
    (void)model_.exportal(d);
    mutat_aktualis();
}

void vexokeper::run(QWidget* parent) {
    shell::QtPrompter p(parent);
    QWidget* ablak = nullptr;
    VexokeperUrlapok u;
    u.konyvbe2 = [&ablak] { konyvbe2::run(ablak); };
    u.konyvmo2 = [&ablak](const table::Cursor& vexo, uint32_t n) { konyvmo2::run(vexo, n, ablak); };
    auto model = Vexokeper::open(shell::globals(), p, std::move(u));
    if (!megnyitva(model, p, "Pénztárkönyv")) return;
    vexokeper w(**model, parent);
    ablak = &w;
    w.exec();
}

}  // namespace vexo::cashbook
