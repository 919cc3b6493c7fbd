#include "payroll/lists/utalas_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <tuple>

#include "payroll/lists/listaablak.h"
#include "payroll/lists/ido.h"
#include "shell/controlsource.h"
#include "shell/datumbev.h"
#include "shell/filedialog.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/gridmodel.h"
#include "shell/helpers.h"
#include "shell/helpform.h"
#include "shell/listak.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"
#include "shell/sorba.h"

namespace vexo::payroll::lists {

using shell::Ikon;
using shell::qs;

// ---- the header dialogs ----

electrafejlec::electrafejlec(ElectraFejlec& f, bool csoportos, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), f_(f) {
    setModal(true);
    setObjectName(csoportos ? "electrafejleccs" : "electrafejlec");
    auto* racs = new QGridLayout;
    auto doboz = [this](const std::string& ertek, const char* maszk) {
        auto* b = new shell::sajtextbox(this);
        if (maszk) b->setPicture(maszk);
        (void)b->setValue(Value(ertek));
        return b;
    };
    nev_ = doboz(f.nev, nullptr);
    nev_->setMinimumWidth(300);
    bank_ = doboz(f.bank, "99999999-99999999-99999999");
    erteknap_ = new shell::datumbev(this);
    (void)erteknap_->setValue(f.erteknap);
    int sor = 0;
    racs->addWidget(shell::heading_label(QStringLiteral("Electra adatok"), this), sor++, 0, 1, 2);
    racs->addWidget(new QLabel(QStringLiteral("Feladó neve:"), this), sor, 0);
    racs->addWidget(nev_, sor++, 1);
    racs->addWidget(new QLabel(QStringLiteral("Bankszámlaszám:"), this), sor, 0);
    racs->addWidget(bank_, sor++, 1);
    if (csoportos) {
        kod_ = doboz(f.kod, "99999999");
        racs->addWidget(new QLabel(QStringLiteral("Feladó azonosító:"), this), sor, 0);
        racs->addWidget(kod_, sor++, 1);
    }
    racs->addWidget(new QLabel(QStringLiteral("Értéknap:"), this), sor, 0);
    racs->addWidget(erteknap_, sor++, 1);
    tovabb_ = new QPushButton(QStringLiteral("Tovább"), this);
    tovabb_->setDefault(true);
    megsem_ = new QPushButton(QStringLiteral("Mégsem"), this);
    megsem_->setAutoDefault(false);
    auto* gombok = shell::sorba({}, {tovabb_, megsem_});
    auto* all = new QVBoxLayout(this);
    all->addLayout(racs);
    all->addLayout(gombok);
    connect(tovabb_, &QPushButton::clicked, this, [this] {
        if (!shell::commit_focused(this)) return;
        atvesz();
        accept();
    });
    connect(megsem_, &QPushButton::clicked, this, &QDialog::reject);
}

void electrafejlec::atvesz() {
    auto szoveg = [](shell::sajtextbox* b) {
        Value v = b->value();
        return v.is_text() ? shell::text::trim(v.text()) : std::string();
    };
    // A field left blank keeps the value given; the account counts as blank without a digit.
    if (std::string n = szoveg(nev_); !n.empty()) f_.nev = n;
    if (std::string b = szoveg(bank_); !shell::csakszam(b).empty()) f_.bank = b;
    if (kod_)
        if (std::string k = szoveg(kod_); !shell::csakszam(k).empty()) f_.kod = shell::csakszam(k);
    if (Date d = erteknap_->value(); !d.is_empty()) f_.erteknap = d;
}

bool electrafejlec::run(ElectraFejlec& f, bool csoportos, QWidget* parent) {
    electrafejlec d(f, csoportos, parent);
    return d.exec() == QDialog::Accepted;
}

int electraval(shell::Prompter& p) {
    int v = p.choose("Electra export", {"&Egyedi átutalások (HUF)", "&Csoportos átutalás (CSA)", "&Mégsem"}, 2);
    return v == 0 ? 1 : v == 1 ? 2 : 0;
}

// ---- the list ----

berutlist::berutlist(std::unique_ptr<Utalas> model, Parbeszedek p, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      model_(std::move(model)),
      p_(std::move(p)) {
    setModal(true);
    setObjectName("berutlist");
    setWindowTitle(QStringLiteral("Utalás lista"));
    shell::set_help_topic(this, 26);

    honap_ = honap_lista(this);
    connect(honap_, &QComboBox::activated, this, [this] { tolt(); });
    szuro_ = torzsszam_szuro(this, szuro_szoveg_, [this] { tolt(); });
    euszj_ = new QCheckBox(QStringLiteral("Átvállalt eü.szolg.jár. utalása"), this);
    connect(euszj_, &QCheckBox::toggled, this, [this] { tolt(); });

    racs_ = new QTableView(this);
    enum { Ny, Nev, Megnev, Kedv, Kuld, Ossz };
    sorok_ = new shell::GridModel(
        {{"Nyomtat", "", true, true, true, 60},
         {"Név", "", true, true, false, 200},
         {"Megnevezés", "", true, true, false, 200},
         {"Kedvezményezett", "", true, true, false, 180},
         {"Számlaszám/Cím", "", true, true, false, 230},
         {"Összeg", "999 999 999", true, true, false, 100}},
        [this] { return int(model_->sorok().size()); },
        [this](int r, int c) -> Value {
            const UtalasSor& s = model_->sorok()[size_t(r)];
            switch (c) {
                case Ny: return Value(s.nyomtat);
                case Nev: return Value(s.nev);
                case Megnev: return Value(s.megnev);
                case Kedv: return Value(s.kedvnev);
                case Kuld: return Value(s.kedvkuld);
                default: return s.osszeg.is_zero() ? Value(std::string()) : Value(s.osszeg);
            }
        },
        [this](int r, int c, const Value& v) -> Status {
            UtalasSor& s = model_->sorok()[size_t(r)];
            auto szoveg = [&](size_t w) {
                std::string t = v.is_text() ? v.text() : std::string();
                return shell::text::trim(t).substr(0, w);
            };
            switch (c) {
                case Ny: s.nyomtat = v.type() == ValueType::Logical && v.logical(); break;
                case Nev: s.nev = szoveg(40); break;
                case Megnev: s.megnev = szoveg(30); break;
                case Kedv: s.kedvnev = szoveg(30); break;
                case Kuld: s.kedvkuld = szoveg(40); break;
                default: s.osszeg = v.is_numeric() ? v.as_decimal().round(0) : Decimal(0); break;
            }
            return {};
        },
        racs_);
    shell::GridDelegate::install(racs_, *sorok_);

    nyomtatas_ = nyomtatas_gomb(this, "Nyomtatás", [this] { excelbe(); });
    electra_ = new QPushButton(QStringLiteral("Electra export"), this);
    std::tie(kijelol_, torol_) = jelolo_gombok(this, {"Mindent kijelöl"}, {"Mindent töröl"}, [this](bool be) {
        model_->mind(be);
        mutat();
    });
    for (auto* b : {kijelol_, torol_}) b->setFocusPolicy(Qt::NoFocus);
    kilepes_ = kilepo_gomb(this, "Kilépés");
    for (auto* b : {nyomtatas_, electra_, kijelol_, torol_}) b->setAutoDefault(false);
    connect(nyomtatas_, &QPushButton::clicked, this, &berutlist::nyomtat);
    connect(electra_, &QPushButton::clicked, this, [this] {
        int t = electraval(*p_.prompter);
        if (t == 1) export_electra(ElectraTipus::Egyedi);
        if (t == 2) export_electra(ElectraTipus::Csoportos);
    });

    auto* fent = new QHBoxLayout;
    fent->addWidget(new QLabel(QStringLiteral("Hónap:"), this));
    fent->addWidget(honap_);
    fent->addSpacing(20);
    fent->addWidget(new QLabel(QStringLiteral("Törzsszám:"), this));
    fent->addWidget(szuro_);
    fent->addSpacing(20);
    fent->addWidget(euszj_);
    fent->addStretch();
    auto* gombok = shell::sorba({nyomtatas_, electra_, kijelol_, torol_}, {kilepes_});
    auto* all = new QVBoxLayout(this);
    all->addLayout(fent);
    all->addWidget(racs_, 1);
    all->addLayout(gombok);
    resize(1100, 600);
    mutat();
}

void berutlist::mutat(std::optional<size_t> sor) {
    sorok_->reload();
    if (!model_->sorok().empty()) racs_->setCurrentIndex(sorok_->index(int(sor.value_or(0)), 0));
}

void berutlist::tolt() {
    if (auto st = model_->beallit(honap_->currentIndex() + 1, szuro_szoveg_, euszj_->isChecked()); !st.ok())
        p_.prompter->message(Ikon::Hiba, "Hiba!", st.error().message);
    mutat();
}

void berutlist::nyomtat() {
    auto rows = model_->munkatabla(true);
    if (!rows) {
        p_.prompter->message(Ikon::Hiba, "Hiba!", rows.error().message);
        return;
    }
    shell::Globals& g = shell::globals();
    g.idoszak = shell::honap(model_->honap());
    shell::ListVariables v({{"idoszak", Value(g.idoszak)}, {"idoszak2", Value(std::string("Átutalási lista"))}});
    auto st = shell::print_list("berutlist", *rows, v, {}, this);
    if (!st.ok() && st.error().kind != ErrorKind::Cancelled) p_.prompter->message(Ikon::Hiba, "Hiba!", st.error().message);
    mutat();
    racs_->setFocus();
}

void berutlist::excelbe() { tablazatba(*p_.prompter, model_->munkatabla(false), "Bérátutaláslista_", this); }

void berutlist::export_electra(ElectraTipus t) {
    const bool csoportos = t == ElectraTipus::Csoportos;
    if (auto r = electra_ellenoriz(model_->sorok(), t)) {
        p_.prompter->message(Ikon::Figyelmeztetes, r->cim, r->szoveg);
        mutat(r->sor);
        racs_->setFocus();
        return;
    }
    if (csoportos) {
        size_t n = 0;
        for (const auto& s : model_->sorok()) n += s.nyomtat ? 1 : 0;
        if (n > size_t(kCsomag))
            p_.prompter->message(Ikon::Figyelmeztetes, "Tételek száma",
                                 "Egy csomagban maximum 40 tételt lehet elutalni! A listában " + std::to_string(n) +
                                     " tétel lett kiválasztva, így a program " + std::to_string(csa_db(model_->sorok())) +
                                     " db sorszámozott fájlt fog előállítani!");
    }
    const Date ma = p_.ma();
    ElectraFejlec f = model_->fejlec(ma);
    if (!p_.fejlec(f, csoportos)) return;
    if (auto r = felado_ellenoriz(f)) {
        p_.prompter->message(Ikon::Figyelmeztetes, r->cim, r->szoveg);
        return;
    }
    auto fajl = p_.fajl->save("File neve:", model_->fajlnev(ma), csoportos ? "CSA" : "HUF");
    if (!fajl) return;
    std::string nevek;
    if (csoportos) {
        auto r = model_->csa_export(*fajl, f, ma);
        if (!r) {
            p_.prompter->message(Ikon::Hiba, "Electra export", r.error().message);
            return;
        }
        for (const auto& n : *r) nevek += n.string() + "\n";
        p_.prompter->message(Ikon::Informacio, "Electra export", "Az export elkészült:\n\n" + nevek);
    } else {
        if (auto st = model_->huf_export(*fajl, f, p_.most()); !st.ok()) {
            p_.prompter->message(Ikon::Hiba, "Electra export", st.error().message);
            return;
        }
        p_.prompter->message(Ikon::Informacio, "Electra export", "Az export fájl elkészült:\n\n" + *fajl);
    }
    mutat();
}

void berutlist::run(QWidget* parent) {
    shell::QtFileDialog fajl(parent);
    menubol(26, shell::globals().bx[3], parent, [&](shell::Prompter& prompter) -> Result<std::unique_ptr<QDialog>> {
        auto m = Utalas::nyit(shell::globals());
        if (!m) return m.error();
        Parbeszedek p;
        p.prompter = &prompter;
        p.fajl = &fajl;
        p.ma = [] { return shell::today(); };
        p.most = [] { return most(); };
        auto w = std::make_unique<berutlist>(std::move(*m), std::move(p), parent);
        w->p_.fejlec = [ablak = w.get()](ElectraFejlec& f, bool cs) { return electrafejlec::run(f, cs, ablak); };
        return std::unique_ptr<QDialog>(std::move(w));
    });
}

void register_berutlist(shell::FormRegistry& registry) {
    add_window(registry, "berutlist", [](QWidget* w) { berutlist::run(w); });
}

}  // namespace vexo::payroll::lists
