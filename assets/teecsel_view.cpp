#include "assets/teecsel_view.h"

#include "shell/sajspinbox.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include "assets/nezet.h"
#include "assets/nyomtat.h"
#include "shell/gridmodel.h"
#include "shell/sajcontrol.h"
#include "shell/uzenet.h"

namespace vexo::assets {


teecsel::teecsel(Teecsel& model, shell::FileDialog& fajlok, QWidget* parent)
    : QDialog(parent), model_(model), fajlok_(fajlok) {
    setWindowTitle(QStringLiteral("Éves értékcsökkenések elszámolása"));
    setModal(true);
    model_.g().hazon = 46;
    grid_ = new shell::GridModel(
        {{"Leltári szám", ""}, {"Dátum", ""}, {"Eszköz", "", false, true, false, 220}, {"Megnevezés", "", false, true, false, 180},
         {"ÉCS", "999 999 999"}},
        [this] { return int(model_.lista().size()); },
        [this](int r, int c) -> Value {
            const EvlistaSor& s = model_.lista()[size_t(r)];
            switch (c) {
                case 0: return Value(s.leltszam);
                case 1: return Value(s.datum);
                case 2: return Value(s.eszkoz);
                case 3: return Value(s.megnev);
                default: return Value(s.ecs);
            }
        },
        {}, this);
    racs_ = olvaso_racs(this, *grid_, "lista");

    ev_ = new shell::sajspinbox(this);
    ev_->setObjectName("ev");
    ev_->setRange(kElsoEv, model_.max_ev());
    ev_->setValue(model_.ev());
    auto* cimke = new QLabel(QStringLiteral("Könyvelési év:"), this);
    cimke->setBuddy(ev_);
    futtat_ = gomb(this, "ÉCS &elszámolása", "futtat");
    torles_ = gomb(this, "ÉCS &törlése", "torles");
    nyomtat_ = gomb(this, "&Lista nyomtatóra", "nyomtat");
    kilepes_ = gomb(this, "&Kilépés", "kilepes");
    nyomtat_->setDefault(true);
    nyomtat_->setToolTip(QStringLiteral("Jobb egérgombbal: exportálás Excelbe"));
    kilepes_->setToolTip(QStringLiteral("Jobb egérgombbal: az összes eszköz görgetése"));
    nyomtat_->setContextMenuPolicy(Qt::CustomContextMenu);
    kilepes_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* also = new QHBoxLayout;
    also->addWidget(cimke);
    also->addWidget(ev_);
    also->addStretch();
    for (auto* b : {futtat_, torles_, nyomtat_, kilepes_}) also->addWidget(b);
    auto* all = new QVBoxLayout(this);
    all->addWidget(racs_, 1);
    all->addLayout(also);

    connect(ev_, &QSpinBox::valueChanged, this, [this](int v) {
        if (auto st = model_.set_ev(v); !st.ok()) model_.prompter().message(shell::Ikon::Hiba, "HIBA!", st.error().message);
        ujra();
    });
    connect(futtat_, &QPushButton::clicked, this, [this] { futtat(); });
    connect(torles_, &QPushButton::clicked, this, [this] { torol(); });
    connect(nyomtat_, &QPushButton::clicked, this, [this] { nyomtat(); });
    connect(nyomtat_, &QPushButton::customContextMenuRequested, this, [this] { exportal(); });
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::accept);
    connect(kilepes_, &QPushButton::customContextMenuRequested, this, [this] { gorget(); });
    resize(820, 460);
}

teecsel::~teecsel() { model_.g().hazon = 1; }

void teecsel::ujra() {
    grid_->reload();
    if (!model_.lista().empty()) racs_->setCurrentIndex(grid_->index(0, 0));
}

void teecsel::futtat() {
    shell::uzenetbe("Értékcsökkenés elszámolása...", "Tárgyi eszközök");
    (void)model_.futtat();
    shell::uzenetki();
    ujra();
}

void teecsel::torol() {
    shell::uzenetbe("Értékcsökkenés törlése...", "Tárgyi eszközök");
    (void)model_.visszavon();
    shell::uzenetki();
    ujra();
}

void teecsel::nyomtat() {
    auto st = model_.nyomtat(nyomtatasi_feladat(model_.g(), this));
    if (!st.ok() && st.error().kind != ErrorKind::Cancelled)
        model_.prompter().message(shell::Ikon::Hiba, "HIBA!", st.error().message);
    ujra();
}

void teecsel::exportal() { (void)model_.exportal(fajlok_, shell::today()); }

void teecsel::gorget() {
    QElapsedTimer ora;
    ora.start();
    bool ok = model_.mind_gorget([&](const std::string& s) {
        // The wait window follows the lines, redrawn now and then so that it costs nothing.
        if (ora.elapsed() < 50) return;
        ora.restart();
        if (shell::uzenet* w = shell::uzform()) {
            w->setUzkiir(s);
            w->repaint();
        } else {
            shell::uzenetbe(s, "Eszközök görgetése");
        }
    });
    shell::uzenetki();
    if (ok) accept();
}

}  // namespace vexo::assets
