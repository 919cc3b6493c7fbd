#include "assets/teszklik_view.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "assets/nezet.h"
#include "assets/nyomtat.h"
#include "assets/tablak.h"
#include "assets/tartozek_view.h"
#include "assets/teszkbe.h"
#include "shell/datumbev.h"
#include "shell/helpers.h"
#include "shell/kodkiv_view.h"
#include "shell/sajcheckbox.h"
#include "shell/sajcombobox.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::assets {

using shell::qs;

namespace {

struct Oszlop {
    const char* fejlec;
    const char* mezo;
    const char* maszk;
    int sorrend;
};
constexpr Oszlop kOszlopok[] = {
    {"Lelt. szám", "leltszam", "", 0},      {"T.", "tipus", "", -1},
    {"Megnevezés", "megnev", "", 1},        {"Besz. dátum", "beszdat", "", 2},
    {"Menny.", "menny", "", -1},            {"Bruttó érték", "brutto", "999 999 999 999", -1},
    {"Eddig e. ÉCS", "eddigelsz", "", -1}, {"Idén e. ÉCS", "idenelsz", "", -1},
    {"Nettó érték", "netto", "999 999 999 999", -1},
};

}  // namespace

// ---- the list ----

teszklik::teszklik(std::unique_ptr<Teszklik> model, shell::FileDialog& fajlok, const shell::FormRegistry& urlapok,
                   QWidget* parent)
    : QDialog(parent), model_(std::move(model)), fajlok_(fajlok), urlapok_(urlapok) {
    setWindowTitle(QStringLiteral("Eszközök listája"));
    setModal(false);
    std::vector<shell::KodlistaModel::Oszlop> o;
    for (const Oszlop& x : kOszlopok) o.push_back({QString::fromUtf8(x.fejlec), x.mezo, x.maszk});
    sorok_ = new shell::KodlistaModel(model_->lista(), std::move(o), this);
    sorok_->set_kiemelt(0);
    // The values as the assets' lines give them.
    sorok_->set_ertek([this](int sor, const std::string& mezo) -> std::optional<Value> {
        if (!Teszklik::sorokbol(mezo)) return std::nullopt;
        return model_->ertek(sor, mezo);
    });
    racs_ = shell::kodlista_nezet(this, sorok_);
    racs_->setObjectName("lista");
    racs_->horizontalHeader()->setSectionsClickable(true);
    connect(racs_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { rendez(c); });
    auto* jelmagyarazat = new QLabel(
        QStringLiteral("Típusok: 1 - Immateriális javak; 2 - Tárgyi eszközök; 3 - Kis értékű tárgyi eszközök;"), this);
    auto* szukites = assets::gomb(this, "&Szűkítés", "szukites");
    auto* reszletek = assets::gomb(this, "&Részletek", "reszletek");
    auto* osszesen = assets::gomb(this, "Össze&sen", "osszesen");
    auto* leltar = assets::gomb(this, "&Leltár lista", "leltar", "Leltár lista nyomtatóra");
    auto* eszkozok = assets::gomb(this, "&Eszköz lista", "eszkozok", "Eszköz lista nyomtatóra");
    auto* kilepes = assets::gomb(this, "&Kilépés", "kilepes");
    szukites->setDefault(true);
    auto* gombok = new QHBoxLayout;
    for (auto* b : {szukites, reszletek, osszesen, leltar, eszkozok, kilepes}) gombok->addWidget(b);
    auto* all = new QVBoxLayout(this);
    all->addWidget(racs_, 1);
    all->addWidget(jelmagyarazat);
    all->addLayout(gombok);
    connect(szukites, &QPushButton::clicked, this, [this] { szukit(); });
    connect(reszletek, &QPushButton::clicked, this, [this] { this->reszletek(); });
    connect(osszesen, &QPushButton::clicked, this, [this] { this->osszesen(); });
    connect(leltar, &QPushButton::clicked, this, [this] { nyomtat("leltar"); });
    connect(eszkozok, &QPushButton::clicked, this, [this] { nyomtat("eszkozok"); });
    for (auto* b : {leltar, eszkozok}) b->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(leltar, &QPushButton::customContextMenuRequested, this,
            [this] { (void)model_->leltar_export(fajlok_, shell::today()); });
    connect(eszkozok, &QPushButton::customContextMenuRequested, this,
            [this] { (void)model_->eszkoz_export(fajlok_, shell::today()); });
    connect(kilepes, &QPushButton::clicked, this, &QDialog::close);
    resize(980, 520);
    if (model_->lista().sorok() > 0) racs_->setCurrentIndex(sorok_->index(0, 0));
    racs_->setFocus();
}

QPushButton* teszklik::gomb(const char* nev) const { return findChild<QPushButton*>(QString::fromUtf8(nev)); }

void teszklik::rendez(int oszlop) {
    if (oszlop < 0 || oszlop >= int(std::size(kOszlopok)) || kOszlopok[oszlop].sorrend < 0) return;
    if (auto st = model_->rendez(kOszlopok[oszlop].sorrend); !st.ok())
        shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", st.error().message);
    sorok_->ujra();
    sorok_->set_kiemelt(oszlop);
    if (model_->lista().sorok() > 0) racs_->setCurrentIndex(sorok_->index(0, 0));
}

void teszklik::szukit() {
    teliny2 d(model_->felttomb(), urlapok_, this);
    d.exec();
    if (auto st = model_->szur(d.eredmeny()); !st.ok())
        shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", st.error().message);
    sorok_->ujra();
    if (model_->lista().sorok() > 0) racs_->setCurrentIndex(sorok_->index(0, 0));
    racs_->setFocus();
}

void teszklik::reszletek() {
    const int sor = racs_->currentIndex().row();
    if (sor < 0 || sor >= model_->lista().sorok()) return;  // no asset listed: nothing to show
    auto t = nyit(std::filesystem::current_path(), model_->g().hovatt);
    if (!t) {
        shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", t.error().message);
        return;
    }
    Tartozekok tartozekok(std::move(*t));
    teszklir card(model_->cursor(), model_->lista().recno(sor), tartozekok, this);
    card.exec();
    (void)model_->ujraolvas();
    sorok_->ujra();
    racs_->setCurrentIndex(sorok_->index(std::min(sor, model_->lista().sorok() - 1), 0));
    racs_->setFocus();
}

void teszklik::osszesen() {
    shell::control_prompter().message(shell::Ikon::Informacio, "Összesen", Teszklik::osszesen_szoveg(model_->osszesen()));
}

void teszklik::nyomtat(const char* layout) {
    auto st = model_->nyomtat(layout, nyomtatasi_feladat(model_->g(), this));
    if (!st.ok() && st.error().kind != ErrorKind::Cancelled)
        shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", st.error().message);
}

void teszklik::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- the filter ----

teliny2::teliny2(Felttomb& f, const shell::FormRegistry& urlapok, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      f_(f),
      urlapok_(urlapok) {
    setWindowTitle(QStringLiteral("Eszközök listája"));
    setModal(true);
    auto* racs = new QGridLayout;
    int sor = 0;
    auto szoveg = [this](std::string& v, const char* nev) {
        auto* b = new shell::sajtextbox(this);
        b->setObjectName(nev);
        b->bind(shell::variable(v));
        b->setMaxLength(kLeltHatar);
        b->setFormat("K");
        return b;
    };
    auto datum = [this](Date& v, const char* nev) {
        auto* b = new shell::datumbev(this);
        b->setObjectName(nev);
        b->bind(shell::variable(v));
        return b;
    };
    auto sor_of = [&](const char* felirat, QWidget* tol, QWidget* ig) {
        auto* l = new QLabel(QString::fromUtf8(felirat), this);
        l->setBuddy(tol);
        racs->addWidget(l, sor, 0);
        racs->addWidget(tol, sor, 1);
        if (ig) racs->addWidget(ig, sor, 2);
        ++sor;
    };
    sor_of("&Leltári szám:", szoveg(f.lelt_tol, "lelt_tol"), szoveg(f.lelt_ig, "lelt_ig"));
    sor_of("&Beszerzés dátuma:", datum(f.besz_tol, "besz_tol"), datum(f.besz_ig, "besz_ig"));
    sor_of("Ü&zembehelyezés dátuma:", datum(f.uzem_tol, "uzem_tol"), datum(f.uzem_ig, "uzem_ig"));
    sor_of("Leírás &várható vége:", datum(f.null_tol, "null_tol"), datum(f.null_ig, "null_ig"));
    sor_of("&Nullára írva:", datum(f.ut_tol, "ut_tol"), datum(f.ut_ig, "ut_ig"));
    partkod_ = new shell::sajtextbox(this);
    partkod_->setObjectName("partkod");
    partkod_->bind(shell::variable(f.partkod));
    partkod_->setPicture("999999");
    partkod_->setFormat("K");
    auto* kiv = new QToolButton(this);
    kiv->setText(">");
    kiv->setObjectName("partkod_kiv");
    kiv->setFocusPolicy(Qt::NoFocus);
    kiv->setToolTip(QStringLiteral("Partner kiválasztása listából"));
    sor_of("&Partnerkód:", partkod_, kiv);
    f2_valaszt(partkod_, [this] { partner(); });
    connect(kiv, &QToolButton::clicked, this, [this] { partner(); });
    auto* tipusok = new QHBoxLayout;
    auto jelolo = [&](const char* felirat, bool& v, const char* nev) {
        auto* b = new shell::sajcheckbox(QString::fromUtf8(felirat), this);
        b->setObjectName(nev);
        b->bind(shell::variable(v));
        tipusok->addWidget(b);
    };
    jelolo("&Immat. javak", f.tipus1, "tipus1");
    jelolo("&Tárgyi eszközök", f.tipus2, "tipus2");
    jelolo("&Kis ért. t.e.", f.tipus3, "tipus3");
    racs->addLayout(tipusok, sor++, 0, 1, 3);
    auto* szukites = gomb(this, "&Szűkítés", "szukites");
    auto* kilepes = gomb(this, "Ki&lépés", "kilepes");
    szukites->setDefault(true);
    auto* gombok = new QHBoxLayout;
    gombok->addStretch();
    gombok->addWidget(szukites);
    gombok->addWidget(kilepes);
    auto* all = new QVBoxLayout(this);
    all->addLayout(racs);
    all->addLayout(gombok);
    connect(szukites, &QPushButton::clicked, this, [this] { szukit(); });
    connect(kilepes, &QPushButton::clicked, this, &QDialog::reject);
}

void teliny2::szukit() {
    if (!shell::commit_focused(this)) return;
    eredmeny_ = szuro(f_);
    accept();
}

void teliny2::partner() {
    std::optional<Value> r = urlapok_.open("partkiv");
    if (!r) {
        shell::control_prompter().message(shell::Ikon::Informacio, "Figyelem!", shell::kNotAvailable);
    } else if (auto st = partkod_->setValue(Value(r->is_numeric() ? r->as_decimal() : Decimal(0))); !st.ok()) {
        shell::control_prompter().message(shell::Ikon::Figyelmeztetes, "Figyelem!", st.error().message);
    }
    partkod_->setFocus();
}

// ---- the card ----

teszklir::teszklir(table::Cursor& eszkoz, uint32_t recno, Tartozekok& tartozekok, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      mezok_(eszkoz) {
    setModal(true);
    (void)eszkoz.go_to(recno);
    mezok_.refresh();
    const Eszkoz e = eszkoz_of(eszkoz.record());
    auto nev = eszkoz.get("megnev");
    setWindowTitle(qs(shell::text::trim(e.leltszam) + " - " + (nev && nev->is_text() ? shell::text::trim(nev->text()) : "")));
    lapok_ = new QTabWidget(this);
    lapok_->setObjectName("lapok");
    std::vector<QGridLayout*> racsok;
    for (const char* cim : {"Adatok &1.", "Adatok &2."}) {
        auto* lap = new QWidget(lapok_);
        lapok_->addTab(lap, QString::fromUtf8(cim));
        racsok.push_back(new QGridLayout(lap));
    }
    // The register's boxes, every one disabled: nothing on the card changes or recomputes them.
    Teszkbe leiras;
    std::vector<int> sorok(2, 0), oszlop(2, 0);
    for (const shell::TorzsMezo& m : leiras.leiras().mezok) {
        auto src = mezok_.field(m.mezo);
        if (!src) continue;
        QWidget* w = nullptr;
        if (m.vezerlo == shell::Vezerlo::Datum) {
            auto* d = new shell::datumbev(this);
            d->bind(*src);
            w = d;
        } else if (m.vezerlo == shell::Vezerlo::Lista) {
            auto* c = new shell::sajcombobox(this);
            for (auto& [szoveg, ertek] : m.elemek) c->addEntry(szoveg, ertek);
            c->bind(*src);
            w = c;
        } else {
            auto* b = new shell::sajtextbox(this);
            b->bind(*src);
            if (!m.maszk.empty()) b->setPicture(m.maszk);
            w = b;
        }
        w->setObjectName(qs(m.mezo));
        w->setEnabled(false);
        const size_t p = size_t(std::clamp(m.lap, 0, 1));
        if (m.uj_sor || oszlop[p] == 0) {
            oszlop[p] = 0;
            ++sorok[p];
        }
        if (!m.felirat.empty()) {
            auto* l = new QLabel(qs(m.felirat), this);
            l->setBuddy(w);
            racsok[p]->addWidget(l, sorok[p] - 1, oszlop[p]);
        }
        racsok[p]->addWidget(w, sorok[p] - 1, oszlop[p] + 1);
        oszlop[p] += 2;
        if (m.mezo == "partkod") {
            auto* kiv = new QToolButton(this);
            kiv->setText(">");
            kiv->setToolTip(QStringLiteral("Partner kiválasztása listából"));
            kiv->setEnabled(false);
            racsok[p]->addWidget(kiv, sorok[p] - 1, oszlop[p]);
        }
    }
    for (size_t p = 0; p < racsok.size(); ++p) racsok[p]->setRowStretch(sorok[p], 1);
    auto* tartozek = new TartozekLap(tartozekok, lapok_);
    lapok_->addTab(tartozek, QStringLiteral("&Tartozékok"));
    (void)tartozekok.mutat(e.leltszam);
    tartozek->ujra();
    tovabb_ = gomb(this, "&Tovább", "tovabb");
    tovabb_->setDefault(true);
    auto* gombok = new QHBoxLayout;
    gombok->addStretch();
    gombok->addWidget(tovabb_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(lapok_, 1);
    all->addLayout(gombok);
    connect(tovabb_, &QPushButton::clicked, this, &QDialog::accept);
    connect(lapok_, &QTabWidget::currentChanged, this, [this] { mezok_.refresh(); });
    resize(640, 460);
}

void teszklir_futtat(const shell::Globals& g, shell::Prompter& prompter, uint32_t recno, QWidget* parent) {
    const auto mappa = std::filesystem::current_path();
    auto e = nyit(mappa, g.hovat);
    auto t = e ? nyit(mappa, g.hovatt) : Result<table::Cursor>(e.error());
    if (!e || !t) {
        prompter.message(shell::Ikon::Hiba, "HIBA!", (!e ? e.error() : t.error()).message);
        return;
    }
    Tartozekok tartozekok(std::move(*t));
    teszklir card(*e, recno, tartozekok, parent);
    card.exec();
}

}  // namespace vexo::assets
