// The window of the return 06T1031.
#include "taxforms/t1031_view.h"

#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/table/fields.h"
#include "shell/gridmodel.h"
#include "shell/helpers.h"
#include "shell/nyexport.h"
#include "shell/sajcontrol.h"
#include "taxforms/ablakreszek.h"
#include "taxforms/k81.h"

namespace vexo::taxforms {

using shell::qs;

namespace {
enum Oszlop { kPipa, kNev, kAdoazon, kJogcim, kDatum, kJaralap, kAdoalap, kFeltmsz };
}  // namespace

T1031Ablak::T1031Ablak(std::unique_ptr<T1031> model, const shell::AbevBeallitas& abev, QWidget* parent)
    : QDialog(parent), model_(std::move(model)), abev_(abev), indito_(shell::indit) {
    setWindowTitle("06T1031");
    setObjectName("06t1031");
    setModal(true);
    auto* v = new QVBoxLayout(this);

    racs_ = new QTableView(this);
    racs_->setObjectName("racs");
    sorok_ = new shell::GridModel(
        {{"Kijelöl", "", true, true, true, 60},
         {"Név", "", true, true, false, 240},
         {"Adóazonosító", "9999999999", true, true, false, 110},
         {"Jogcím", "9", true, true, false, 60},
         {"Kedv.kezd.", "", true, true, false, 100},
         {"Járulékalap", "999 999", true, true, false, 100},
         {"Adóe.alap", "999 999", true, true, false, 100},
         {"Felt.megsz.", "", true, true, true, 80}},
        [this] { return int(model_->sorok().size()); },
        [this](int r, int c) -> Value {
            const T1031Sor& s = model_->sorok()[size_t(r)];
            switch (c) {
                case kPipa: return Value(s.nyomtat);
                case kNev: return Value(s.nev);
                case kAdoazon: return Value(s.adoazon);
                case kJogcim: return Value(s.jogcim);
                case kDatum: return Value(s.datum);
                case kJaralap: return Value(s.jaralap);
                case kAdoalap: return Value(s.adoalap);
                default: return Value(s.feltmsz);
            }
        },
        [this](int r, int c, const Value& val) -> Status {
            T1031Sor& s = model_->sorok()[size_t(r)];
            const bool jelolt = table::bool_of(val);
            const std::string szoveg = val.is_text() ? shell::text::trim(val.text()) : std::string();
            switch (c) {
                case kPipa: s.nyomtat = jelolt; break;
                case kNev: s.nev = szoveg; break;
                case kAdoazon: s.adoazon = szoveg; break;
                case kJogcim: return jogcim(r, szoveg);
                case kDatum: s.datum = val.type() == ValueType::Date ? val.date() : Date(); break;
                case kJaralap: s.jaralap = val.is_numeric() ? val.as_decimal() : Decimal(0); break;
                case kAdoalap: s.adoalap = val.is_numeric() ? val.as_decimal() : Decimal(0); break;
                default: s.feltmsz = jelolt; break;
            }
            return {};
        },
        this);
    // The start date and the bases are grey where the conditions have ceased.
    sorok_->set_style([this](int r, int c, int role) -> QVariant {
        if (role != Qt::ForegroundRole || (c != kDatum && c != kJaralap && c != kAdoalap)) return {};
        return model_->sorok()[size_t(r)].feltmsz ? QVariant(QBrush(Qt::gray)) : QVariant();
    });
    shell::GridDelegate::install(racs_, *sorok_);
    v->addWidget(racs_, 1);
    jogcimszoveg_ = new QLabel(this);
    jogcimszoveg_->setObjectName("jogcimszoveg");
    v->addWidget(jogcimszoveg_);

    auto* lent = new QHBoxLayout;
    honap_ = honap_sor(this, lent, honapnev);
    feltolt_ = new QPushButton("&Feltölt", this);
    exportalas_ = new QPushButton("&Export ABEV-be", this);
    kijelol_ = new QPushButton("Ki&jelöl", this);
    torol_ = new QPushButton("&Töröl", this);
    kilepes_ = new QPushButton("&Kilépés", this);
    for (QPushButton* b : {feltolt_, exportalas_, kijelol_, torol_, kilepes_}) {
        b->setAutoDefault(false);
        lent->addWidget(b);
    }
    lent->addStretch();
    v->addLayout(lent);
    resize(960, 560);

    // A month is chosen by the user only; the opening's September is set without a signal.
    honap_->setCurrentIndex(model_->honap() - 1);
    feltolt_->setDefault(true);
    connect(honap_, &QComboBox::currentIndexChanged, this, [this](int i) {
        tolt(i + 1);
        honap_->setFocus();
    });
    connect(feltolt_, &QPushButton::clicked, this, [this] { tolt(model_->honap()); });
    connect(exportalas_, &QPushButton::clicked, this, [this] {
        // A cell still open (the key pressed by its access key) gives its entry first.
        if (QWidget* f = QApplication::focusWidget(); f && f != racs_ && racs_->isAncestorOf(f)) racs_->setFocus();
        shell::QtFileDialog sajat(this);
        (void)model_->exportal(dialog_ ? *dialog_ : sajat, abev_, indito_);
    });
    for (auto [gomb, be] : {std::pair{kijelol_, true}, std::pair{torol_, false}})
        connect(gomb, &QPushButton::clicked, this, [this, be] {
            model_->mind(be);
            sorok_->reload();
            elso_sor();
        });
    connect(kilepes_, &QPushButton::clicked, this, [this] { reject(); });
    // The opening's fill ran in the model: the export takes the default.
    const bool nyitott = model_->nyitott();
    feltolt_->setEnabled(nyitott);
    exportalas_->setEnabled(nyitott);
    exportalas_->setDefault(nyitott);
    sorok_->reload();
    if (shell::globals().bx[3]) setWindowState(Qt::WindowMaximized);
}

T1031Ablak::~T1031Ablak() = default;

void T1031Ablak::tolt(int ho) {
    if (Status st = model_->set_honap(ho); !st.ok())
        shell::control_prompter().message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
    const bool nyitott = model_->nyitott();
    feltolt_->setEnabled(nyitott);
    exportalas_->setEnabled(nyitott);
    if (nyitott) exportalas_->setDefault(true);
    jogcimszoveg_->clear();
    sorok_->reload();
    if (!model_->sorok().empty()) racs_->setCurrentIndex(sorok_->index(0, kPipa));
}

void T1031Ablak::elso_sor() {
    if (!model_->sorok().empty()) racs_->setCurrentIndex(sorok_->index(0, kPipa));
    racs_->setFocus();
}

Status T1031Ablak::jogcim(int sor, const std::string& kod) {
    T1031Sor& s = model_->sorok()[size_t(sor)];
    if (const auto szoveg = t1031_jogcim(kod)) {
        s.jogcim = kod;
        jogcimszoveg_->setText(qs(*szoveg));
        return {};
    }
    shell::control_prompter().message(shell::Ikon::Figyelmeztetes, "Hiba", kT1031JogcimHiba);
    s.jogcim = "1";
    jogcimszoveg_->clear();
    // The cell keeps the focus.
    QTimer::singleShot(0, racs_, [this, sor] {
        const QModelIndex i = sorok_->index(sor, kJogcim);
        racs_->setCurrentIndex(i);
        racs_->setFocus();
        racs_->edit(i);
    });
    return {};
}

void register_t1031(shell::FormRegistry& registry) {
    registry.add("06t1031", [](const std::vector<Value>&) {
        return menubol_ablakban<T1031Ablak>(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem,
                                            [](const shell::Globals& g, shell::Prompter& p) {
                                                return T1031::nyit(".", std::filesystem::path(g.ktar), g, p);
                                            },
                                            shell::abevbeallitas("."));
    });
}

}  // namespace vexo::taxforms
