#include "payroll/lists/berfelli_view.h"

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <tuple>

#include "cashbook/nyomtato.h"
#include "payroll/lists/listaablak.h"
#include "platform/years/evtabla.h"
#include "shell/controlsource.h"
#include "payroll/lists/evek.h"
#include "payroll/lists/honapok.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/gridmodel.h"
#include "shell/helpers.h"
#include "shell/helpform.h"
#include "shell/honapbeker.h"
#include "shell/listak.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::payroll::lists {

using shell::Ikon;

berfelli_2::berfelli_2(std::unique_ptr<Berfelli> model, shell::Prompter& p, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      model_(std::move(model)),
      p_(p) {
    setModal(true);
    const bool havi = model_->fajta() == Berfelli::Fajta::Havi;
    const bool uj = model_->uj();
    setObjectName(uj ? (havi ? "berfel12_2" : "berfelli_2") : (havi ? "berfel12" : "berfelli"));
    setWindowTitle(QStringLiteral("Béradatok összesítése"));
    shell::set_help_topic(this, 26);

    tol_ = new QComboBox(this);
    ig_ = new QComboBox(this);
    for (const char* h : kHonapok) {
        tol_->addItem(QString::fromUtf8(h));
        ig_->addItem(QString::fromUtf8(h));
    }
    connect(tol_, &QComboBox::activated, this, [this](int i) {
        model_->tol_be(i + 1);
        epit();
    });
    connect(ig_, &QComboBox::activated, this, [this](int i) {
        model_->ig_be(i + 1);
        epit();
    });

    racs_ = new QTableView(this);
    std::vector<shell::GridColumn> oszlopok = {{"Megnevezés", "", false, true, false, havi ? 260 : 360},
                                               {"An.kód", "", false, true, false, 50},
                                               {"", "999.99%", false, true, false, 70},
                                               {"Bankszámlaszám", "", false, true, false, havi ? 170 : 200}};
    if (havi)
        for (const char* h : kHonapok) oszlopok.push_back({h, "999 999 999", false, true, false, 90});
    oszlopok.push_back({havi ? "ÖSSZESEN" : "Összeg", "999 999 999", false, true, false, 110});
    sorok_ = new shell::GridModel(
        oszlopok, [this] { return int(model_->sorok().size()); },
        [this, havi](int r, int c) -> Value {
            const Sor& s = model_->sorok()[size_t(r)];
            switch (c) {
                case 0: return Value(s.megnev);
                case 1: return Value(s.adonemkod);
                case 2: return s.szazalek.is_zero() ? Value(std::string()) : Value(s.szazalek);
                case 3: return Value(s.bszlaszam);
                default: return havi && c < 16 ? Value(s.h[size_t(c - 4)]) : Value(s.osszeg);
            }
        },
        {}, racs_);
    sorok_->set_read_only(true);
    osszegsorok_kiemel(*sorok_, this, [this](int r) { return model_->sorok()[size_t(r)].osszegsor; });
    shell::GridDelegate::install(racs_, *sorok_);
    // The summaries before 2013 show no tax-type code.
    racs_->setColumnHidden(1, !uj);

    dolgozok_ = new QTableView(this);
    dsorok_ = new shell::GridModel(
        {{"", "", true, true, true, 30}, {"Név", "", false, true, false, 180}, {"Törzsszám", "", false, true, false, 90}},
        [this] { return int(model_->dolgozok().size()); },
        [this](int r, int c) -> Value {
            const Berfelli::Dolgozo& d = model_->dolgozok()[size_t(r)];
            return c == 0 ? Value(d.nyomtat) : c == 1 ? Value(d.nev) : Value(d.torzsszam);
        },
        [this](int r, int, const Value& v) -> Status {
            model_->pipa(size_t(r), v.type() == ValueType::Logical && v.logical());
            epit();
            return {};
        },
        dolgozok_);
    shell::GridDelegate::install(dolgozok_, *dsorok_);

    std::tie(kijelol_, torol_) = jelolo_gombok(this, {"&Mindent kijelöl"}, {"Mindent &töröl"}, [this](bool be) {
        model_->mind(be);
        epit();
    });
    szuro_ = torzsszam_szuro(this, szuro_szoveg_, [this] {
        model_->szuro_be(szuro_szoveg_);
        epit();
    });
    const char* opciok[4] = {"Cégautó adatok feltüntetése", "Cégtelefon adatok feltüntetése",
                             "Egyszerűsített foglalkoztatás adatainak feltüntetése", "Reprezentáció adatok feltüntetése"};
    for (int i = 0; i < 4; ++i) {
        opcio_[i] = new QCheckBox(QString::fromUtf8(opciok[i]), this);
        opcio_[i]->setChecked(true);
        connect(opcio_[i], &QCheckBox::toggled, this, [this, i](bool be) {
            model_->opciok()[size_t(i)] = be;
            epit();
        });
    }
    if (havi) {
        const char* cimek[3] = {"Adatok ezer forintra kerekítése", "Csak a fizetendő összesen sorok megjelenítése",
                                "Negyedévente esedékes adók havi megjelenítése"};
        for (int i = 0; i < 3; ++i) {
            havi_[i] = new QCheckBox(QString::fromUtf8(cimek[i]), this);
            connect(havi_[i], &QCheckBox::toggled, this, [this, i](bool be) {
                Berfelli::HaviOpciok& o = model_->havi();
                (i == 0 ? o.ezerre : i == 1 ? o.fizetendo : o.negyedeves_havi) = be;
                epit();
            });
        }
        const shell::Globals& g = shell::globals();
        const std::string& kev = g.kev;  // the caption's year
        // The return button: from 2013 the year's KIVA return, for a client that pays KIVA in
        // the books of 2019 to 2022; before 2013 the 1212 export, shown from 2012 and enabled
        // in 2012. Either redraws the summary afterwards.
        kiva_ = new QPushButton(uj ? QString::fromStdString(kev.substr(kev.size() >= 2 ? kev.size() - 2 : 0)) +
                                         QStringLiteral("K&IVA")
                                   : QStringLiteral("&1212 exp."),
                                this);
        const years::Ev* sor = years::ev(g.ev);
        const bool szakkepzes = g.evsor().szakkepzes_1212;
        kiva_->setEnabled(uj ? g.kivasx && sor && sor->kiva_bevallas && bool(bevallasok().kiva)
                             : szakkepzes && bool(bevallasok().szakkepzes));
        kiva_->setVisible(uj || szakkepzes);
        connect(kiva_, &QPushButton::clicked, this, [this, uj] {
            const Bevallasok& b = bevallasok();
            if (const auto& bevallas = uj ? b.kiva : b.szakkepzes) bevallas(*this);
            frissit();
        });
        tol_->hide();
        ig_->hide();
    }
    nyomtatas_ = new QPushButton(QStringLiteral("&Nyomtatás"), this);
    nyomtatas_->setDefault(true);
    kilepes_ = new QPushButton(QStringLiteral("&Kilépés"), this);
    kilepes_->setAutoDefault(false);
    connect(nyomtatas_, &QPushButton::clicked, this, &berfelli_2::nyomtat);
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);

    auto* fent = new QHBoxLayout;
    auto* tc = new QLabel(QStringLiteral("&Hónaptól:"), this);
    tc->setBuddy(tol_);
    auto* ic = new QLabel(QStringLiteral("Hónapig:"), this);
    ic->setBuddy(ig_);
    tc->setVisible(!havi);
    ic->setVisible(!havi);
    fent->addWidget(tc);
    fent->addWidget(tol_);
    fent->addWidget(ic);
    fent->addWidget(ig_);
    fent->addStretch();
    auto* jobb = new QVBoxLayout;
    jobb->addWidget(dolgozok_, 1);
    auto* jg = new QHBoxLayout;
    jg->addWidget(kijelol_);
    jg->addWidget(torol_);
    jobb->addLayout(jg);
    auto* sz = new QHBoxLayout;
    auto* szc = new QLabel(QStringLiteral("T&örzsszám:"), this);
    szc->setBuddy(szuro_);
    sz->addWidget(szc);
    sz->addWidget(szuro_);
    // The staff-number filter works from 2013 only.
    szc->setEnabled(uj);
    szuro_->setEnabled(uj);
    jobb->addLayout(sz);
    for (auto* o : opcio_) jobb->addWidget(o);
    for (auto* o : havi_)
        if (o) jobb->addWidget(o);
    auto* kozep = new QHBoxLayout;
    kozep->addWidget(racs_, 3);
    kozep->addLayout(jobb, 1);
    auto* gombok = new QHBoxLayout;
    gombok->addStretch();
    if (kiva_) gombok->addWidget(kiva_);
    gombok->addWidget(nyomtatas_);
    gombok->addWidget(kilepes_);
    hiany_ = shell::notice_label(model_->hiany(), this);
    auto* all = new QVBoxLayout(this);
    all->addLayout(fent);
    all->addWidget(hiany_);
    all->addLayout(kozep, 1);
    all->addLayout(gombok);
    resize(1200, 650);
    sorok_->reload();
}

void berfelli_2::epit() {
    if (auto st = model_->epit(); !st.ok()) p_.message(Ikon::Hiba, "Hiba!", st.error().message);
    if (hiany_) {
        hiany_->setText(shell::qs(model_->hiany()));
        hiany_->setVisible(!model_->hiany().empty());
    }
    tol_->setCurrentIndex(model_->tol() - 1);
    ig_->setCurrentIndex(model_->ig() - 1);
    sorok_->reload();
    dsorok_->reload();
    if (!model_->sorok().empty()) racs_->setCurrentIndex(sorok_->index(0, 0));
}

void berfelli_2::frissit() {
    const Berfelli::HaviOpciok& o = model_->havi();
    const bool be[3] = {o.ezerre, o.fizetendo, o.negyedeves_havi};
    for (int i = 0; i < 3; ++i)
        if (havi_[i]) {
            QSignalBlocker b(havi_[i]);
            havi_[i]->setChecked(be[i]);
        }
    epit();
}

Bevallasok& bevallasok() {
    static Bevallasok b;
    return b;
}

void berfelli_2::nyomtat() {
    const bool havi = model_->fajta() == Berfelli::Fajta::Havi;
    cashbook::NyomtatoLeiras l;
    l.formatumok = havi ? std::vector<std::string>{"Bérösszesítő", "Bérösszesítő számlaszámokkal",
                                                   "Bérösszesítő adott hónapra (számlaszámokkal)"}
                        : std::vector<std::string>{"Bérösszesítő"};
    l.hatterszin = true;
    l.nyomtat = [this, havi](int valasztas, const report::PrintJob& munka) -> Status {
        if (havi && valasztas == 2 && shell::honapbeker::run(nyomtatasi_honap_, this) == 0) return {};
        auto rows = model_->munkatabla(havi && valasztas == 2 ? nyomtatasi_honap_ : 0);
        if (!rows) return rows.error();
        const std::string idoszak = havi ? shell::honap(nyomtatasi_honap_) : model_->idoszak();
        shell::globals().idoszak = idoszak;
        shell::ListVariables v({{"idoszak", Value(idoszak)}, {"csakfizetendo", Value(model_->havi().fizetendo)}});
        const char* nevek[3] = {"berfel12szn", "berfel12", "berfel12h"};
        return shell::print_list_to(munka, havi ? nevek[std::clamp(valasztas, 0, 2)] : "berfelli", *rows, v, {});
    };
    l.exportal = [this](int) { tablazatba(p_, model_->munkatabla(), "bérösszesítő_", this); };
    cashbook::nyomtato::run(std::move(l), this);
}

void berfelli_2::run(Berfelli::Fajta fajta, QWidget* parent) {
    menubol(26, shell::globals().bx[3], parent, [&](shell::Prompter& prompter) -> Result<std::unique_ptr<QDialog>> {
        auto m = Berfelli::nyit(shell::globals(), prompter, fajta);
        if (!m) return m.error();
        return std::unique_ptr<QDialog>(new berfelli_2(std::move(*m), prompter, parent));
    });
}

void register_berfelli_2(shell::FormRegistry& registry) {
    // Also the summaries of the books before 2013: the same windows over the template alone.
    for (const char* nev : {"berfelli_2", "berfelli"})
        add_window(registry, nev, [](QWidget* w) { berfelli_2::run(Berfelli::Fajta::Idoszak, w); });
    for (const char* nev : {"berfel12_2", "berfel12"})
        add_window(registry, nev, [](QWidget* w) { berfelli_2::run(Berfelli::Fajta::Havi, w); });
}

}  // namespace vexo::payroll::lists
