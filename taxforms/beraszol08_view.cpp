// The window of the month list of the monthly declaration of a year.
#include "taxforms/beraszol08_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/formregistry.h"
#include "shell/helpers.h"
#include "shell/nyexport.h"
#include "shell/sajcontrol.h"
#include "taxforms/ablakreszek.h"
#include "taxforms/bev08_view.h"

namespace vexo::taxforms {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

QTableWidget* lista_racs(QWidget* parent, const QStringList& fejlec) {
    auto* t = new QTableWidget(parent);
    t->setColumnCount(int(fejlec.size()));
    t->setHorizontalHeaderLabels(fejlec);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

Ablak08Lista::Ablak08Lista(std::unique_ptr<Lista08> model, QWidget* parent)
    : QDialog(parent), model_(std::move(model)), abev_(shell::abevbeallitas(model_->adatmappa())) {
    const std::string rovid = model_->ev().rovid;
    setWindowTitle(qs(rovid + " - Havi adatszolgáltatás"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* v = new QVBoxLayout(this);
    auto* fent = new QHBoxLayout;
    honap_ = honap_sor(this, fent);
    rejt_ = new QCheckBox("Kilépettek elrejtése", this);
    rejt_->setObjectName("kilepettek");
    rejt_->setChecked(true);
    fent->addWidget(rejt_);
    rejt_->setVisible(model_->ev().kilepett_szuro);
    fent->addStretch();
    v->addLayout(fent);
    auto* kozep = new QHBoxLayout;
    dolgozok_ = lista_racs(this, {"Név", "Alk.min.", "Jogv.ssz."});
    dolgozok_->setObjectName("dolgozok");
    bevallasok_ = lista_racs(this, {"Név", "Adóazonosító"});
    bevallasok_->setObjectName("bevallasok");
    bevallasok_->setFocusPolicy(Qt::NoFocus);
    kozep->addWidget(dolgozok_, 3);
    kozep->addWidget(bevallasok_, 2);
    v->addLayout(kozep);
    auto* lent = new QHBoxLayout;
    rogzit_ = new QPushButton("&Adatok rögzítése", this);
    torles_ = new QPushButton("&Törlés", this);
    lap_a_ = new QPushButton(qs(rovid + "A Exportálása ABEV-be"), this);
    csoportos_ = new QPushButton(qs(rovid + " Csoportos exportálása az ABEV-be"), this);
    kilepes_ = new QPushButton("&Kilépés", this);
    for (QPushButton* b : {rogzit_, torles_, lap_a_, csoportos_, kilepes_}) {
        b->setAutoDefault(false);
        lent->addWidget(b);
    }
    v->addLayout(lent);
    resize(900, 560);

    connect(honap_, &QComboBox::currentIndexChanged, this, [this](int) {
        (void)model_->set_honap(honap_->currentData().toInt());
        frissit();
    });
    connect(rejt_, &QCheckBox::toggled, this, [this](bool be) {
        model_->set_kilepettek_elrejtese(be);
        frissit();
    });
    connect(dolgozok_, &QTableWidget::itemSelectionChanged, this, [this] { gombok(); });
    connect(dolgozok_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { rogzites(); });
    connect(rogzit_, &QPushButton::clicked, this, [this] { rogzites(); });
    connect(torles_, &QPushButton::clicked, this, [this] {
        if (const Dolgozo08* d = kivalasztott()) {
            Status st = model_->torol(*d);
            if (!st.ok() && st.error().kind != ErrorKind::Cancelled)
                shell::control_prompter().message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
            frissit();
        }
    });
    auto dialog = [this]() -> shell::FileDialog& {
        if (!dialog_) {
            sajat_dialog_ = std::make_unique<shell::QtFileDialog>(this);
            dialog_ = sajat_dialog_.get();
        }
        return *dialog_;
    };
    connect(lap_a_, &QPushButton::clicked, this, [this, dialog] { (void)model_->lap_a(dialog(), abev_); });
    connect(csoportos_, &QPushButton::clicked, this, [this] {
        // A month without declarations is told so before any folder is asked for.
        const bool van = !model_->bevallasok().empty();
        std::string m = mappa_;
        if (m.empty() && van) m = QFileDialog::getExistingDirectory(this, "Mappa kiválasztása").toStdString();
        if (m.empty() && van) return;
        (void)model_->csoportos(m, abev_);
        frissit();
    });
    connect(kilepes_, &QPushButton::clicked, this, [this] { reject(); });
    frissit();
    if (dolgozok_->rowCount() > 0) dolgozok_->selectRow(0);
    const bool van = dolgozok_->rowCount() > 0;
    dolgozok_->setEnabled(van);
    csoportos_->setEnabled(van);
    gombok();
}

Ablak08Lista::~Ablak08Lista() = default;

const Dolgozo08* Ablak08Lista::kivalasztott() const { return aktualis_elem(dolgozok_, model_->dolgozok()); }

void Ablak08Lista::frissit() {
    // The chosen employee stays chosen wherever the new list puts him (by his record).
    const auto& l = model_->dolgozok();
    const int elozo = dolgozok_->currentRow();
    const uint32_t valasztott = elozo >= 0 && elozo < int(valasztas_.size()) ? valasztas_[size_t(elozo)] : 0;
    dolgozok_->setRowCount(int(l.size()));
    valasztas_.clear();
    int sor = -1;
    for (size_t i = 0; i < l.size(); ++i) {
        dolgozok_->setItem(int(i), 0, new QTableWidgetItem(qs(l[i].nev)));
        dolgozok_->setItem(int(i), 1, new QTableWidgetItem(qs(l[i].alkmin)));
        dolgozok_->setItem(int(i), 2, new QTableWidgetItem(qs(l[i].jogvssz)));
        valasztas_.push_back(l[i].recno);
        if (valasztott && l[i].recno == valasztott) sor = int(i);
    }
    if (sor >= 0) dolgozok_->selectRow(sor);
    else if (!l.empty()) dolgozok_->selectRow(0);
    gombok();
}

void Ablak08Lista::gombok() {
    const Dolgozo08* d = kivalasztott();
    rogzit_->setEnabled(d != nullptr);
    rogzit_->setText(qs("&" + (d ? model_->rogzito_felirat(d->sorsz) : std::string("Adatok rögzítése"))));
    torles_->setEnabled(d && model_->van_bevallas(d->sorsz));
    const auto b = model_->bevallasok();
    bevallasok_->setRowCount(int(b.size()));
    for (size_t i = 0; i < b.size(); ++i) {
        auto* n = new QTableWidgetItem(qs(b[i].nev));
        auto* a = new QTableWidgetItem(qs(b[i].adoazon));
        if (d && b[i].fsorszam == d->sorsz) {
            QFont f = n->font();
            f.setBold(true);
            n->setFont(f);
            a->setFont(f);
        }
        bevallasok_->setItem(int(i), 0, n);
        bevallasok_->setItem(int(i), 1, a);
    }
}

void Ablak08Lista::rogzites() {
    const Dolgozo08* d = kivalasztott();
    if (!d || !model_->elokeszit(*d)) return;
    (void)bev08_futtat(model_->ws(), model_->tablak(), model_->honap(), false, this, model_->adatmappa());
    frissit();
}

void register_08_listak(shell::FormRegistry& registry) {
    for (const Ev08* evp : evek08()) {
    const Ev08& ev = *evp;
    if (ev.lista.empty()) continue;
    registry.add(ev.lista, [&ev](const std::vector<Value>&) {
        return menubol_ablakban<Ablak08Lista>(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem,
                                              [&ev](const shell::Globals& g, shell::Prompter& p) {
                                                  return Lista08::nyit(ev, ".", std::filesystem::path(g.ktar), g, p);
                                              });
    });
    }
}

}  // namespace vexo::taxforms
