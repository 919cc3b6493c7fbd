// The window of the yearly data-supply list of 2004 and 2005.
#include "taxforms/beraszol0405_view.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/hordozo.h"
#include "shell/filedialog.h"
#include "shell/frissit.h"
#include "shell/sajcontrol.h"
#include "taxforms/ablakreszek.h"
#include "taxforms/beraszol08_view.h"

namespace vexo::taxforms {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

Ablak0405Lista::Ablak0405Lista(std::unique_ptr<Lista0405> model, Celok celok, QWidget* parent)
    : QDialog(parent), model_(std::move(model)), celok_(std::move(celok)) {
    setWindowTitle("Bér adatszolgáltatás");
    setObjectName(qs(model_->ev().nev));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* v = new QVBoxLayout(this);
    auto* kozep = new QHBoxLayout;
    dolgozok_ = lista_racs(this, {"Név"});
    dolgozok_->setObjectName("dolgozok");
    kozep->addWidget(dolgozok_, 2);
    lapok_ = new QTabWidget(this);
    lapok_->setObjectName("lapok");
    lapok_->setFocusPolicy(Qt::NoFocus);
    // The active page's caption in bold.
    lapok_->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
    for (int i = 0; i < int(model_->lapok().size()); ++i) {
        auto* lap = new QWidget(lapok_);
        auto* lv = new QVBoxLayout(lap);
        QTableWidget* r = lista_racs(lap, {"Szolg. jelleg", "Név", "Adóazonosító"});
        r->setObjectName(QString("racs%1").arg(i + 1));
        r->setFocusPolicy(Qt::NoFocus);
        auto* gomb = new QPushButton(qs(model_->fajl_gomb(i)), lap);
        gomb->setObjectName(QString("fajlok%1").arg(i + 1));
        gomb->setAutoDefault(false);
        lv->addWidget(r);
        lv->addWidget(gomb);
        lapok_->addTab(lap, qs(model_->lap_felirat(i)));
        racsok_.push_back(r);
        fajl_gombok_.push_back(gomb);
        connect(gomb, &QPushButton::clicked, this, [this, i] {
            shell::QtFileDialog sajat(this);
            shell::MappaHordozo mappa;
            shell::FileDialog& d = celok_.fajlok ? *celok_.fajlok : sajat;
            shell::Adathordozo& h = celok_.hordozo ? *celok_.hordozo : mappa;
            const auto helyek = celok_.helyek ? celok_.helyek() : shell::csomag_helyek();
            (void)model_->fajlok(i, d, h, helyek);
            dolgozok_->setFocus();
        });
    }
    kozep->addWidget(lapok_, 3);
    v->addLayout(kozep);
    auto* lent = new QHBoxLayout;
    rogzit_ = new QPushButton("&Adatok rögzítése", this);
    rogzit_->setObjectName("rogzit");
    torles_ = new QPushButton("&Törlés", this);
    torles_->setObjectName("torles");
    kilepes_ = new QPushButton("&Kilépés", this);
    kilepes_->setObjectName("kilepes");
    lent->addStretch();
    for (QPushButton* b : {rogzit_, torles_, kilepes_}) {
        b->setAutoDefault(false);
        lent->addWidget(b);
    }
    v->addLayout(lent);
    resize(920, 560);

    connect(lapok_, &QTabWidget::currentChanged, this, [this](int i) {
        model_->set_lap(i);
        frissit();
    });
    connect(dolgozok_, &QTableWidget::itemSelectionChanged, this, [this] { frissit(); });
    connect(dolgozok_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { rogzites(); });
    connect(rogzit_, &QPushButton::clicked, this, [this] { rogzites(); });
    connect(torles_, &QPushButton::clicked, this, [this] {
        const Dolgozo0405* d = kivalasztott();
        if (!d) return;
        Status st = model_->torol(*d);
        if (!st.ok() && st.error().kind != ErrorKind::Cancelled)
            model_->prompter().message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
        frissit();
        dolgozok_->setFocus();
    });
    connect(kilepes_, &QPushButton::clicked, this, [this] { reject(); });

    const auto& l = model_->dolgozok();
    dolgozok_->setRowCount(int(l.size()));
    for (size_t i = 0; i < l.size(); ++i) dolgozok_->setItem(int(i), 0, new QTableWidgetItem(qs(l[i].nev)));
    if (!l.empty()) dolgozok_->selectRow(0);
    frissit();
    dolgozok_->setFocus();
}

Ablak0405Lista::~Ablak0405Lista() = default;

const Dolgozo0405* Ablak0405Lista::kivalasztott() const { return aktualis_elem(dolgozok_, model_->dolgozok()); }

void Ablak0405Lista::frissit() {
    const Dolgozo0405* d = kivalasztott();
    const int aktiv = model_->lap();
    rogzit_->setEnabled(d != nullptr);
    rogzit_->setText(qs("&" + (d ? model_->rogzito_felirat(d->sorsz) : std::string("Adatok rögzítése"))));
    torles_->setEnabled(d && model_->rekord(aktiv, d->sorsz).has_value());
    // Every page's grid, the chosen employee's row in bold and current.
    for (int i = 0; i < int(racsok_.size()); ++i) {
        QTableWidget* r = racsok_[size_t(i)];
        const auto sorok = model_->sorok(i);
        r->setRowCount(int(sorok.size()));
        int aktualis = -1;
        for (size_t j = 0; j < sorok.size(); ++j) {
            const bool ove = d && sorok[j].fsorszam == d->sorsz;
            if (ove && aktualis < 0) aktualis = int(j);
            const std::string cellak[] = {sorok[j].jelleg, sorok[j].nev, sorok[j].azon};
            for (int k = 0; k < 3; ++k) {
                auto* it = new QTableWidgetItem(qs(cellak[k]));
                if (ove) {
                    QFont f = it->font();
                    f.setBold(true);
                    it->setFont(f);
                }
                r->setItem(int(j), k, it);
            }
        }
        if (aktualis >= 0) r->selectRow(aktualis);
        else r->clearSelection();
    }
}

void Ablak0405Lista::rogzites() {
    const Dolgozo0405* d = kivalasztott();
    if (!d) return;
    auto nyit = model_->elokeszit(*d);
    if (!nyit) {
        model_->prompter().message(shell::Ikon::Hiba, shell::kCimHiba, nyit.error().message);
        return;
    }
    if (!*nyit) {
        dolgozok_->setFocus();
        return;
    }
    const std::string urlap = model_->ev().urlapok[size_t(model_->lap())];
    if (!shell::forms().open(urlap, {}, &model_->ws()))
        model_->prompter().message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem,
                                   "A(z) " + urlap + " nyomtatvány nem nyitható meg.");
    frissit();
    dolgozok_->setFocus();
}

void register_0405_listak(shell::FormRegistry& registry) {
    for (const Ev0405& ev : evek0405()) {
        registry.add(ev.nev, [&ev](const std::vector<Value>&) {
            return menubol_ablakban<Ablak0405Lista>(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem,
                                                    [&ev](shell::Globals& g, shell::Prompter& p) {
                                                        return Lista0405::nyit(ev, ".", std::filesystem::path(g.ktar), g, p);
                                                    },
                                                    Ablak0405Lista::Celok{});
        });
    }
}

}  // namespace vexo::taxforms
