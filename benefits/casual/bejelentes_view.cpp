#include "benefits/casual/bejelentes_view.h"

#include "shell/sajspinbox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/globals.h"
#include "shell/listak.h"
#include "shell/nyexport.h"
#include "shell/pipadelegate.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

namespace vexo::benefits::casual {

using shell::qs;

namespace {

QString datum_szoveg(const Date& d) { return qs(d.to_string()); }

// The shown value of a column's field.
QString ertek(const BejSor& s, const std::string& mezo) {
    if (mezo == "nev") return qs(s.nev);
    if (mezo == "bejjell") return qs(s.bejjell);
    if (mezo == "fogljell") return qs(s.fogljell);
    if (mezo == "valtdat") return datum_szoveg(s.valtdat);
    if (mezo == "mvkezd") return datum_szoveg(s.mvkezd);
    if (mezo == "mvveg") return datum_szoveg(s.mvveg);
    if (mezo == "szunkezd") return datum_szoveg(s.szunkezd);
    if (mezo == "szunveg") return datum_szoveg(s.szunveg);
    if (mezo == "hetimi") return QString::number(s.hetimi);
    if (mezo == "napimi") return QString::number(s.napimi);
    if (mezo == "novtorak") return QString::number(s.novtorak);
    return {};
}

// The number a cell takes: digits up to the field's width, else the old value.
int szam(const QString& t, int jegy, int regi) {
    const QString v = t.trimmed();
    if (v.isEmpty()) return 0;
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok || n < 0 || v.size() > jegy) return regi;
    return n;
}

}  // namespace

bejelentes::bejelentes(Bejelentes& model, QWidget* parent) : QDialog(parent), m_(model) {
    const BejSzabaly& sz = m_.szabaly();
    setWindowTitle(qs(sz.ny_azon));
    auto* fo = new QVBoxLayout(this);
    auto* fej = new QHBoxLayout;
    fej->addWidget(new QLabel("Bejelentés dátuma:"));
    datum_ = new QLineEdit(datum_szoveg(shell::today()));
    datum_->setInputMask("9999.99.99;_");
    fej->addWidget(datum_);
    connect(datum_, &QLineEdit::editingFinished, this, [this] {
        auto d = Date::parse(datum_->text().replace('_', ' ').trimmed().toStdString());
        if (!d || d->is_empty()) datum_->setText(datum_szoveg(shell::today()));
    });
    if (sz.ablak) {
        fej->addWidget(new QLabel("+"));
        ablak_ = new shell::sajspinbox;
        ablak_->setRange(0, 30);
        ablak_->setValue(1);
        fej->addWidget(ablak_);
        fej->addWidget(new QLabel("nap"));
    }
    fej->addStretch();
    fo->addLayout(fej);

    racs_ = new QTableWidget(0, int(sz.oszlopok.size()));
    QStringList fejlec;
    for (const BejOszlop& o : sz.oszlopok) fejlec << qs(o.felirat);
    racs_->setHorizontalHeaderLabels(fejlec);
    racs_->setItemDelegate(new shell::PipaDelegate(racs_));
    racs_->verticalHeader()->hide();
    racs_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    fo->addWidget(racs_, 1);
    connect(racs_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) { cella(it); });

    auto* gombok = new QHBoxLayout;
    auto* tolt = new QPushButton("&Feltöltés");
    tolt->setDefault(true);
    auto* mind = new QPushButton("Mindent kijelöl");
    auto* egyik = new QPushButton("Mindent töröl");
    gombok->addWidget(tolt);
    gombok->addWidget(mind);
    gombok->addWidget(egyik);
    if (sz.nyomtatas) {
        auto* ny = new QPushButton("&Nyomtatás");
        gombok->addWidget(ny);
        connect(ny, &QPushButton::clicked, this, [this] { nyomtatas(); });
    }
    auto* exp = new QPushButton("&Exportálás ABEV-be");
    auto* kilep = new QPushButton("&Kilépés");
    gombok->addWidget(exp);
    gombok->addStretch();
    gombok->addWidget(kilep);
    fo->addLayout(gombok);
    connect(tolt, &QPushButton::clicked, this, [this] { feltoltes(); });
    auto pipal = [this](bool be) {
        if (Status st = m_.mind(be); !st)
            shell::control_prompter().message(shell::Ikon::Hiba, m_.szabaly().ny_azon, st.error().message);
        mutat();
        if (racs_->rowCount()) racs_->setCurrentCell(0, 0);
    };
    connect(mind, &QPushButton::clicked, this, [pipal] { pipal(true); });
    connect(egyik, &QPushButton::clicked, this, [pipal] { pipal(false); });
    connect(exp, &QPushButton::clicked, this, [this] { exportalas(); });
    connect(kilep, &QPushButton::clicked, this, &QDialog::reject);

    resize(sz.oszlopok.size() > 6 ? 1100 : 720, 520);
    feltoltes();
}

Date bejelentes::bejdat() const {
    auto d = Date::parse(datum_->text().replace('_', ' ').trimmed().toStdString());
    return d && !d->is_empty() ? *d : shell::today();
}

void bejelentes::feltoltes() {
    if (Status st = m_.feltolt(bejdat(), ablak_ ? ablak_->value() : 1); !st)
        shell::control_prompter().message(shell::Ikon::Hiba, m_.szabaly().ny_azon, st.error().message);
    mutat();
    if (racs_->rowCount()) racs_->setCurrentCell(0, 0);
    racs_->setFocus();
}

void bejelentes::mutat() {
    tolt_ = true;
    const auto& oszl = m_.szabaly().oszlopok;
    racs_->setRowCount(int(m_.sorok().size()));
    for (size_t i = 0; i < m_.sorok().size(); ++i) {
        const BejSor& s = m_.sorok()[i];
        for (size_t c = 0; c < oszl.size(); ++c) {
            auto* it = new QTableWidgetItem;
            if (oszl[c].mezo == "nyomtat") {
                it->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                it->setCheckState(s.nyomtat ? Qt::Checked : Qt::Unchecked);
            } else {
                it->setText(ertek(s, oszl[c].mezo));
            }
            racs_->setItem(int(i), int(c), it);
        }
    }
    tolt_ = false;
}

void bejelentes::cella(QTableWidgetItem* it) {
    if (tolt_ || !it) return;
    const size_t i = size_t(it->row());
    const auto& oszl = m_.szabaly().oszlopok;
    if (i >= m_.sorok().size() || size_t(it->column()) >= oszl.size()) return;
    const std::string& mezo = oszl[size_t(it->column())].mezo;
    BejSor s = m_.sorok()[i];
    const QString t = it->text().trimmed();
    std::optional<CellaHiba> hiba;
    auto datum = [&](Date& d) {
        auto v = Date::parse(t.toStdString());
        if (v) d = *v;
    };
    if (mezo == "nyomtat") s.nyomtat = it->checkState() == Qt::Checked;
    else if (mezo == "bejjell") {
        s.bejjell = t.left(1).toUpper().toStdString();
        if ((hiba = bejjell_ellenoriz(m_.szabaly(), s.bejjell))) s.bejjell = hiba->helyette;
    } else if (mezo == "fogljell") {
        s.fogljell = t.left(2).toStdString();
        if ((hiba = fogljell_ellenoriz(m_.szabaly(), s.fogljell))) s.fogljell = hiba->helyette;
    } else if (mezo == "valtdat") datum(s.valtdat);
    else if (mezo == "mvkezd") datum(s.mvkezd);
    else if (mezo == "mvveg") datum(s.mvveg);
    else if (mezo == "szunkezd") datum(s.szunkezd);
    else if (mezo == "szunveg") datum(s.szunveg);
    else if (mezo == "hetimi") s.hetimi = szam(t, m_.szabaly().hetimi_jegy, s.hetimi);
    else if (mezo == "napimi") s.napimi = szam(t, 2, s.napimi);
    else if (mezo == "novtorak") s.novtorak = szam(t, 3, s.novtorak);
    // The name is for orientation only: the print and the file take the register's.
    if (Status st = m_.modosit(i, s); !st)
        shell::control_prompter().message(shell::Ikon::Hiba, m_.szabaly().ny_azon, st.error().message);
    const int sor = it->row(), oszlop = it->column();
    if (hiba) shell::control_prompter().message(shell::Ikon::Figyelmeztetes, kHibasAdat, hiba->uzenet);
    QTimer::singleShot(0, this, [this, sor, oszlop, hiba] {
        mutat();
        racs_->setCurrentCell(sor, oszlop);
        if (hiba) racs_->editItem(racs_->item(sor, oszlop));
    });
}

void bejelentes::nyomtatas() {
    auto c = m_.nyomtatando();
    Status st = c ? shell::print_list(m_.szabaly().nev, *c,
                                      shell::ListVariables({{"idoszak", Value("Bejelentés dátuma: " + bejdat().to_string())}}),
                                      {}, this)
                  : Status(c.error());
    if (!st && st.error().kind != ErrorKind::Cancelled)
        shell::control_prompter().message(shell::Ikon::Hiba, "Nyomtatás", st.error().message);
}

void bejelentes::exportalas() {
    shell::QtFileDialog dialog(this);
    (void)m_.exportal(bejdat(), dialog, shell::control_prompter(), shell::abevbeallitas(std::filesystem::current_path()));
}

namespace {

void nyit(const BejSzabaly& sz) {
    auto& g = shell::globals();
    const auto adat = std::filesystem::current_path();
    auto m = Bejelentes::open(sz, {adat, adat / g.ktar, adat, &g, shell::today()});
    if (!m) {
        shell::control_prompter().message(shell::Ikon::Hiba, sz.ny_azon, m.error().message);
        return;
    }
    bejelentes form(**m, QApplication::activeWindow());
    if (g.bx[3]) form.setWindowState(Qt::WindowMaximized);
    form.exec();
}

}  // namespace

void register_registration_forms(shell::FormRegistry& registry) {
    registry.add("10t1042e", [](const std::vector<Value>&) {
        nyit(t1042e_szabaly());
        return Value();
    });
    registry.add("10t1041e", [](const std::vector<Value>&) {
        nyit(t1041e_szabaly());
        return Value();
    });
}

}  // namespace vexo::benefits::casual
