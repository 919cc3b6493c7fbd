#include "pension/nyenyi_view.h"

#include <QApplication>
#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "pension/ablakreszek.h"
#include "platform/table/fields.h"
#include "shell/hordozo.h"
#include "shell/filedialog.h"
#include "shell/formregistry.h"
#include "shell/frissit.h"
#include "shell/globals.h"
#include "shell/gridmodel.h"
#include "shell/helpers.h"
#include "shell/sajcontrol.h"

namespace vexo::pension {

using shell::Ikon;
using shell::qs;

namespace {

// A box that selects its whole content when it gets the focus.
class Doboz : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
};

}  // namespace

nyenyi_ablak::nyenyi_ablak(std::unique_ptr<NyenyiUrlap> model, Eszkozok e, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint), m_(std::move(model)), e_(std::move(e)) {
    const bool xml = m_->fajta() == NyenyiUrlap::Fajta::Xml09;
    setObjectName(xml ? "nyenyi09" : "nyenyi04");
    setModal(true);
    setWindowTitle(QStringLiteral("NYENYI"));

    std::vector<shell::GridColumn> oszl = {{"Másol", "", true, true, true, 50},
                                           {"Név", "", false, true, false, 240},
                                           {"TAJ-szám", "", false, true, false, 100}};
    if (xml) oszl.push_back({"Alk.min.", "", false, true, false, 60});
    racs_ = new QTableView(this);
    racs_->setObjectName("alkalmazottak");
    NyenyiUrlap& m = *m_;
    sorok_ = new shell::GridModel(
        oszl, [&m] { return int(m.dolgozok().size()); },
        [&m](int r, int c) -> Value {
            const nyenyi::Dolgozo& d = m.dolgozok()[size_t(r)];
            switch (c) {
                case 0: return Value(m.jelolt(size_t(r)));
                case 1: return Value(d.nev);
                case 2: return Value(d.tajszam);
                default: return Value(d.alkmin);
            }
        },
        [&m](int r, int, const Value& v) -> Status {
            m.jelol(size_t(r), table::bool_of(v));
            return {};
        },
        racs_);
    if (xml)
        sorok_->set_style([&m](int r, int c, int role) -> QVariant {
            if (c == 3 && role == Qt::ForegroundRole && shell::text::trim(m.dolgozok()[size_t(r)].alkmin) == "96")
                return QColor(Qt::red);
            return {};
        });
    shell::GridDelegate::install(racs_, *sorok_);
    racs_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto gomb = [this](const char* felirat) {
        auto* b = new QPushButton(QString::fromUtf8(felirat), this);
        b->setAutoDefault(false);
        return b;
    };
    kijelol_ = gomb("&Mindet kijelöli");
    if (xml) kijelol_->setToolTip(QStringLiteral("Kivéve az Alkalmi munkavállalókat"));
    torol_ = gomb("Mindet t&örli");
    exportalas_ = gomb("&Exportálás");
    exportalas_->setDefault(true);
    kilepes_ = gomb("&Kilépés");
    connect(kijelol_, &QPushButton::clicked, this, [this] {
        m_->mindet_kijelol();
        sorok_->reload();
    });
    connect(torol_, &QPushButton::clicked, this, [this] {
        m_->mindet_torol();
        sorok_->reload();
    });
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);
    connect(exportalas_, &QPushButton::clicked, this, [this] {
        if (adoszam_ && !adoszam_->isReadOnly()) m_->adoszam = shell::ss(adoszam_->text());
        if (tbtorzs_) m_->tbtorzs = shell::ss(tbtorzs_->text());
        const auto helyek = e_.helyek ? e_.helyek() : std::vector<std::filesystem::path>{};
        (void)m_->exportal(e_.fajlok, e_.hordozo, helyek);  // it tells what it wrote or why not
        if (varakozas_) varakozas_->clear();
    });

    auto* adatok = new QGridLayout;
    if (xml) {
        auto* a = new QLineEdit(qs(m_->adoszam_kijelzes()), this);
        a->setReadOnly(true);
        auto* n = new QLineEdit(qs(m_->munkaltato_kijelzes()), this);
        n->setReadOnly(true);
        adoszam_ = a;
        adatok->addWidget(new QLabel(QStringLiteral("Adószám:"), this), 0, 0);
        adatok->addWidget(a, 0, 1);
        adatok->addWidget(new QLabel(QStringLiteral("Munkáltató:"), this), 1, 0);
        adatok->addWidget(n, 1, 1);
    } else {
        adoszam_ = new Doboz(qs(m_->adoszam), this);
        adoszam_->setMaxLength(11);
        adoszam_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,11}"), adoszam_));
        tbtorzs_ = new Doboz(qs(m_->tbtorzs), this);
        tbtorzs_->setMaxLength(8);
        tbtorzs_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,8}"), tbtorzs_));
        info_ = gomb("i");
        info_->setMaximumWidth(28);
        connect(info_, &QPushButton::clicked, this, [this] {
            e_.p.message(Ikon::Informacio, "TB Törzsszám",
                         "A tb-törzsszámot csak akkor kell kitölteni, ha a régi, 7 számjegyű tb-törzsszáma van a "
                         "vállalkozásnak. Egyeztesse a NYENYI programban szereplő adattal, ha abban nincs kitöltve, "
                         "ezt sem szabad kitölteni!");
        });
        auto* ac = new QLabel(QStringLiteral("&Adószám:"), this);
        ac->setBuddy(adoszam_);
        auto* tc = new QLabel(QStringLiteral("&TB törzsszám:"), this);
        tc->setBuddy(tbtorzs_);
        adatok->addWidget(ac, 0, 0);
        adatok->addWidget(adoszam_, 0, 1);
        adatok->addWidget(tc, 1, 0);
        adatok->addWidget(tbtorzs_, 1, 1);
        adatok->addWidget(info_, 1, 2);
    }
    adoszam_->setObjectName("adoszam");
    if (tbtorzs_) tbtorzs_->setObjectName("tbtorzs");
    varakozas_ = new QLabel(this);
    varakozas_->setObjectName("varakozas");

    auto* jobb = new QVBoxLayout;
    jobb->addWidget(kijelol_);
    jobb->addWidget(torol_);
    jobb->addSpacing(12);
    jobb->addLayout(adatok);
    jobb->addStretch();
    jobb->addWidget(exportalas_);
    jobb->addWidget(kilepes_);
    auto* bal = new QVBoxLayout;
    bal->addWidget(new QLabel(QStringLiteral("Alkalmazottak"), this));
    bal->addWidget(racs_, 1);
    auto* fo = new QHBoxLayout;
    fo->addLayout(bal, 1);
    fo->addLayout(jobb);
    auto* all = new QVBoxLayout(this);
    all->addLayout(fo, 1);
    all->addWidget(varakozas_);
    resize(720, 480);
    sorok_->reload();
    if (sorok_->rowCount() > 0) racs_->setCurrentIndex(sorok_->index(0, 0));
    racs_->setFocus();
}

nyenyi_ablak::~nyenyi_ablak() = default;

void nyenyi_ablak::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

void nyenyi_ablak::run(NyenyiUrlap::Fajta f, QWidget* parent) {
    shell::Globals& g = shell::globals();
    shell::QtPrompter p(parent);
    QLabel* varakozas = nullptr;
    auto m = NyenyiUrlap::nyit(f, {g, p, std::filesystem::current_path(), [&varakozas](std::string_view nev) {
                                       if (!varakozas) return;
                                       varakozas->setText(qs(nev));
                                       QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                   }});
    if (!m) {
        p.message(Ikon::Hiba, "Hiba!", m.error().message);
        return;
    }
    shell::QtFileDialog fajlok(parent);
    shell::MappaHordozo hordozo;
    nyenyi_ablak w(std::move(*m), {p, fajlok, hordozo, [] { return shell::csomag_helyek(); }}, parent);
    varakozas = w.varakozas_;
    w.exec();
    varakozas = nullptr;
}

void register_nyenyi(shell::FormRegistry& registry) {
    for (const auto& [nev, fajta] : NyenyiUrlap::kUrlapok)
        registry.add(nev, [f = fajta](const std::vector<Value>&) {
            nyenyi_ablak::run(f, QApplication::activeWindow());
            return Value();
        });
}

}  // namespace vexo::pension
