// The window of the K81 returns.
#include "taxforms/k81_view.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/helpers.h"
#include "shell/picture.h"
#include "shell/pipadelegate.h"
#include "shell/sajcontrol.h"
#include "taxforms/ablakreszek.h"
#include "taxforms/beraszol08_view.h"

namespace vexo::taxforms {

using shell::qs;
using shell::ss;

namespace {

struct Doboz {
    const char* nev;
    const char* felirat;
    std::string K81Munkaltato::*mezo;
};
const Doboz kDobozok[] = {
    {"adoszam", "Adószám:", &K81Munkaltato::adoszam},   {"jelleg", "Adatszolgáltatás jellege:", &K81Munkaltato::jelleg},
    {"nev", "Név:", &K81Munkaltato::nev},               {"irsz", "Székhely:", &K81Munkaltato::irsz},
    {"varos", "város", &K81Munkaltato::varos},          {"cim", "út, utca", &K81Munkaltato::cim},
    {"hsz", "hsz.", &K81Munkaltato::hsz},               {"emelet", "em., ajtó", &K81Munkaltato::emelet},
    {"tirsz", "Telephely:", &K81Munkaltato::tirsz},     {"tvaros", "város", &K81Munkaltato::tvaros},
    {"tcim", "út, utca", &K81Munkaltato::tcim},         {"thsz", "hsz.", &K81Munkaltato::thsz},
    {"temelet", "em., ajtó", &K81Munkaltato::temelet},
};

QString osszeg(const Decimal& d) { return qs(shell::Picture("999 999 999").show(Value(d))); }

}  // namespace

K81Ablak::K81Ablak(std::unique_ptr<K81> model, QWidget* parent) : QDialog(parent), model_(std::move(model)) {
    setWindowTitle(qs(model_->ev().kod + " adatszolgáltatás"));
    setObjectName(qs(model_->ev().nev));
    auto* v = new QVBoxLayout(this);
    auto* fent = new QHBoxLayout;
    honap_ = honap_sor(this, fent, honapnev);
    fent->addStretch();
    v->addLayout(fent);
    lapok_ = new QTabWidget(this);
    lapok_->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
    racs_ = lista_racs(lapok_, {"", "Név", "Adóazonosító", "Start jár. alap", "Start járulék"});
    racs_->setObjectName("racs");
    racs_->setItemDelegate(new shell::PipaDelegate(racs_));
    lapok_->addTab(racs_, "Bevallási adatok");
    auto* mlap = new QWidget(lapok_);
    auto* form = new QFormLayout(mlap);
    for (const Doboz& d : kDobozok) {
        auto* e = new QLineEdit(mlap);
        e->setObjectName(d.nev);
        e->setText(qs(model_->munkaltato().*(d.mezo)));
        form->addRow(d.felirat, e);
        const Doboz* dp = &d;
        connect(e, &QLineEdit::editingFinished, this, [this, e, dp] {
            std::string v = ss(e->text()).c_str();
            if (std::string(dp->nev) == "jelleg" && v != "E" && v != "H" && v != "P") {
                shell::control_prompter().message(shell::Ikon::Figyelmeztetes, "Hibás adat", kK81JellegHiba);
                e->setText("E");
                v = "E";
                QTimer::singleShot(0, e, [e] { e->setFocus(); });
            }
            model_->munkaltato().*(dp->mezo) = v;
        });
    }
    auto* datum = new QLineEdit(mlap);
    datum->setObjectName("datum");
    datum->setText(qs(model_->munkaltato().datum.to_string()));
    connect(datum, &QLineEdit::editingFinished, this, [this, datum] {
        if (auto d = Date::parse(ss(datum->text()))) model_->munkaltato().datum = *d;
        else datum->setText(qs(model_->munkaltato().datum.to_string()));
    });
    form->addRow("Dátum:", datum);
    lapok_->addTab(mlap, "Munkáltató adatai");
    v->addWidget(lapok_, 1);
    auto* lent = new QHBoxLayout;
    exportalas_ = new QPushButton("&Exportálás ABEV-be", this);
    exportalas_->setDefault(true);
    kilepes_ = new QPushButton("&Kilépés", this);
    kilepes_->setAutoDefault(false);
    lent->addWidget(exportalas_);
    lent->addWidget(kilepes_);
    lent->addStretch();
    v->addLayout(lent);
    resize(900, 560);
    connect(honap_, &QComboBox::currentIndexChanged, this, [this](int) {
        if (Status st = model_->set_honap(honap_->currentData().toInt()); !st.ok())
            shell::control_prompter().message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
        frissit();
    });
    connect(racs_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (it->column() != 0 || it->row() >= int(model_->sorok().size())) return;
        model_->sorok()[size_t(it->row())].pipa = it->checkState() == Qt::Checked;
    });
    connect(exportalas_, &QPushButton::clicked, this, [this] {
        shell::QtFileDialog sajat(this);
        (void)model_->exportal(dialog_ ? *dialog_ : sajat);
    });
    connect(kilepes_, &QPushButton::clicked, this, [this] { reject(); });
    frissit();
    if (shell::globals().bx[3]) setWindowState(Qt::WindowMaximized);
}

K81Ablak::~K81Ablak() = default;

QLineEdit* K81Ablak::mezo(const char* nev) const { return findChild<QLineEdit*>(nev); }

void K81Ablak::frissit() {
    const QSignalBlocker b(racs_);
    const auto& s = model_->sorok();
    racs_->setRowCount(int(s.size()));
    for (size_t i = 0; i < s.size(); ++i) {
        auto* p = new QTableWidgetItem;
        p->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        p->setCheckState(s[i].pipa ? Qt::Checked : Qt::Unchecked);
        racs_->setItem(int(i), 0, p);
        racs_->setItem(int(i), 1, new QTableWidgetItem(qs(s[i].nev)));
        racs_->setItem(int(i), 2, new QTableWidgetItem(qs(s[i].adoazon)));
        racs_->setItem(int(i), 3, new QTableWidgetItem(osszeg(s[i].astart1 + s[i].astart2)));
        racs_->setItem(int(i), 4, new QTableWidgetItem(osszeg(s[i].start1 + s[i].start2)));
        for (int c : {3, 4}) racs_->item(int(i), c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    exportalas_->setEnabled(!s.empty());
}

void register_k81(shell::FormRegistry& registry) {
    for (int ev : {2005, 2006}) {
        const K81Ev* e = k81_ev(ev);
        registry.add(e->nev, [e](const std::vector<Value>&) {
            return menubol_ablakban<K81Ablak>(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem,
                                              [e](const shell::Globals& g, shell::Prompter& p) {
                                                  return K81::nyit(*e, ".", std::filesystem::path(g.ktar), g, p);
                                              });
        });
    }
}

}  // namespace vexo::taxforms
