#include "payroll/lists/ebedtik_view.h"

#include <QComboBox>
#include <tuple>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "payroll/registers/codes_view.h"
#include "payroll/lists/listaablak.h"
#include "shell/controlsource.h"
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

ebedtik::ebedtik(std::unique_ptr<Ebedtik> model, shell::Prompter& p, std::function<std::string()> jogcimkiv,
                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      model_(std::move(model)),
      p_(p),
      jogcimkiv_(std::move(jogcimkiv)) {
    setModal(true);
    setObjectName("ebedtik");
    setWindowTitle(QStringLiteral("Étkezési utalvány lista"));
    shell::set_help_topic(this, 26);

    honap_ = honap_lista(this);
    connect(honap_, &QComboBox::activated, this, [this](int i) {
        if (auto st = model_->honap_be(i + 1); !st.ok()) p_.message(Ikon::Hiba, "Hiba!", st.error().message);
        mutat();
    });

    kod_ = new shell::sajtextbox(this);
    kod_->setFormat("!");
    kod_->setInputLength(2);
    kod_->setMaximumWidth(40);
    kod_->setToolTip(QStringLiteral("Jogcím (F2 - kiválaszt)"));
    kod_src_ = std::make_shared<shell::VariableSource>([this] { return Value(model_->kod()); },
                                                       [this](const Value& v) -> Status {
                                                           auto k = model_->kod_be(v.is_text() ? v.text() : "");
                                                           mutat();
                                                           if (k == Ebedtik::Kod::Elfogadva) return {};
                                                           return Error(ErrorKind::Invalid, Ebedtik::uzenet(k));
                                                       });
    kod_->bind(kod_src_);
    kod_->installEventFilter(this);
    kodnev_ = new QLabel(this);
    kodnev_->setMinimumWidth(200);
    valaszt_ = new QPushButton(QStringLiteral(">"), this);
    valaszt_->setFocusPolicy(Qt::NoFocus);
    valaszt_->setAutoDefault(false);
    valaszt_->setToolTip(QStringLiteral("Jogcímkód kiválasztása"));
    valaszt_->setMaximumWidth(24);
    connect(valaszt_, &QPushButton::clicked, this, &ebedtik::valaszt);
    fejlec_ = new shell::sajtextbox(this);
    fejlec_src_ = std::make_shared<shell::VariableSource>([this] { return Value(model_->fejlec()); },
                                                          [this](const Value& v) -> Status {
                                                              model_->fejlec() = v.is_text() ? v.text() : "";
                                                              return {};
                                                          });
    fejlec_->bind(fejlec_src_);
    szuro_ = torzsszam_szuro(this, szuro_szoveg_, [this] {
        if (auto st = model_->szuro_be(szuro_szoveg_); !st.ok()) p_.message(Ikon::Hiba, "Hiba!", st.error().message);
        mutat();
    });

    racs_ = new QTableView(this);
    sorok_ = new shell::GridModel(
        {{"Nyomtat", "", true, true, true, 60},
         {"Név", "", false, true, false, 240},
         {"Jogcím", "", false, true, false, 240},
         {"Összeg", "999 999 999", false, true, false, 100}},
        [this] { return int(model_->sorok().size()); },
        [this](int r, int c) -> Value {
            const JuttatasSor& s = model_->sorok()[size_t(r)];
            switch (c) {
                case 0: return Value(s.nyomtat);
                case 1: return Value(s.nev);
                case 2: return Value(s.jogcim);
                default: return s.osszeg.is_zero() ? Value(std::string()) : Value(s.osszeg);
            }
        },
        [this](int r, int, const Value& v) -> Status {
            model_->sorok()[size_t(r)].nyomtat = v.type() == ValueType::Logical && v.logical();
            return {};
        },
        racs_);
    shell::GridDelegate::install(racs_, *sorok_);

    nyomtatas_ = nyomtatas_gomb(this, "Nyomtatás", [this] { excelbe(); });
    std::tie(kijelol_, torol_) = jelolo_gombok(this, {"Kijelöl", "Mindent kijelöl nyomtatásra"},
                                               {"Töröl", "Minden nyomtatásra kijelölést töröl"}, [this](bool be) {
                                                   model_->mind(be);
                                                   mutat();
                                                   racs_->setFocus();
                                               });
    kilepes_ = kilepo_gomb(this, "Kilépés");
    for (auto* b : {nyomtatas_, kijelol_, torol_}) b->setAutoDefault(false);
    connect(nyomtatas_, &QPushButton::clicked, this, &ebedtik::nyomtat);

    auto* sor1 = new QHBoxLayout;
    sor1->addWidget(new QLabel(QStringLiteral("Hónap:"), this));
    sor1->addWidget(honap_);
    sor1->addSpacing(20);
    sor1->addWidget(new QLabel(QStringLiteral("Jogcím:"), this));
    sor1->addWidget(kod_);
    sor1->addWidget(valaszt_);
    sor1->addWidget(kodnev_, 1);
    auto* sor2 = new QHBoxLayout;
    sor2->addWidget(new QLabel(QStringLiteral("Fejléc:"), this));
    sor2->addWidget(fejlec_, 1);
    sor2->addSpacing(20);
    sor2->addWidget(new QLabel(QStringLiteral("Törzsszám:"), this));
    sor2->addWidget(szuro_);
    auto* gombok = shell::sorba({nyomtatas_, kijelol_, torol_}, {kilepes_});
    auto* all = new QVBoxLayout(this);
    all->addLayout(sor1);
    all->addLayout(sor2);
    all->addWidget(racs_, 1);
    all->addLayout(gombok);
    resize(800, 560);
    mutat();
}

void ebedtik::mutat() {
    kod_src_->changed();
    fejlec_src_->changed();
    kodnev_->setText(qs(model_->kodnev()));
    fejlec_->setEnabled(model_->fejlec_engedve());
    sorok_->reload();
    if (!model_->sorok().empty()) racs_->setCurrentIndex(sorok_->index(0, 0));
}

void ebedtik::valaszt() {
    std::string kod = shell::text::trim(jogcimkiv_());
    auto k = model_->kod_be(kod);
    mutat();
    if (k != Ebedtik::Kod::Elfogadva) p_.message(Ikon::Figyelmeztetes, "Hiba!", Ebedtik::uzenet(k));
    kod_->setFocus();
}

void ebedtik::nyomtat() {
    if (!shell::commit_focused(this)) return;
    shell::Globals& g = shell::globals();
    g.idoszak = shell::honap(model_->honap());
    if (!model_->kod().empty() && shell::text::trim(model_->fejlec()).empty() &&
        p_.question(Ikon::Kerdes, "Nyomtatás", "Nem adott meg fejlécet! Szeretné megadni nyomtatás előtt?", true)) {
        fejlec_->setFocus();
        return;
    }
    auto rows = model_->munkatabla(true);
    if (!rows) {
        p_.message(Ikon::Hiba, "Hiba!", rows.error().message);
        return;
    }
    shell::ListVariables v({{"idoszak", Value(g.idoszak)}, {"fejléc", Value(model_->fejlec())}});
    auto st = shell::print_list(model_->nyomtatvany(), *rows, v, {}, this);
    if (!st.ok() && st.error().kind != ErrorKind::Cancelled) p_.message(Ikon::Hiba, "Hiba!", st.error().message);
    mutat();
    racs_->setFocus();
}

void ebedtik::excelbe() { tablazatba(p_, model_->munkatabla(false), "Ebédtikettlista_", this); }

bool ebedtik::eventFilter(QObject* watched, QEvent* e) {
    if (watched == kod_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
        valaszt();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void ebedtik::run(QWidget* parent) {
    menubol(26, shell::globals().bx[3], parent, [parent](shell::Prompter& prompter) -> Result<std::unique_ptr<QDialog>> {
        auto m = Ebedtik::nyit(shell::globals());
        if (!m) return m.error();
        return std::unique_ptr<QDialog>(new ebedtik(std::move(*m), prompter, [] {
            Value v = payroll::valaszt("ajogckiv", shell::globals().ev, 5);
            return v.is_text() ? v.text() : std::string("  ");
        }, parent));
    });
}

void register_ebedtik(shell::FormRegistry& registry) { add_window(registry, "ebedtik", [](QWidget* w) { ebedtik::run(w); }); }

}  // namespace vexo::payroll::lists
