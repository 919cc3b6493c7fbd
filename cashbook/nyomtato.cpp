#include "cashbook/nyomtato.h"

#include "shell/sajspinbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEventLoop>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include "cashbook/ablakresz.h"
#include "shell/controlsource.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::cashbook {
inline namespace ablak {

namespace {

DateTime most() {
    QDateTime t = QDateTime::currentDateTime();
    auto d = Date::from_ymd(t.date().year(), t.date().month(), t.date().day());
    auto dt = d ? DateTime::from_parts(*d, t.time().hour(), t.time().minute(), t.time().second()) : std::nullopt;
    return dt.value_or(DateTime());
}

QPushButton* gomb(QWidget* parent, const char* felirat, const char* nev, const char* tipp) {
    auto* b = new QPushButton(QString::fromUtf8(felirat), parent);
    b->setObjectName(QString::fromUtf8(nev));
    if (tipp) b->setToolTip(QString::fromUtf8(tipp));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

std::string nyomtato_belyegzo(const DateTime& t, bool datum, bool ido) {
    if (ido) return report::stamp_text(t, true, true);
    return report::stamp_text(t, datum, false);
}

nyomtato::nyomtato(NyomtatoLeiras leiras, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      l_(std::move(leiras)) {
    setObjectName("nyomtato");
    setWindowTitle(QString());
    setModal(true);
    shell::Globals& g = shell::globals();

    auto* fejlec = new QLabel(QStringLiteral("Nyomtatás"), this);
    QFont f = fejlec->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    fejlec->setFont(f);
    bezaras_ = gomb(this, "", "bezaras", "Bezárás");
    bezaras_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(bezaras_, &QPushButton::clicked, this, &QDialog::reject);

    auto* fcimke = new QLabel(QStringLiteral("Nyomtatás &formátuma:"), this);
    formatum_ = new QComboBox(this);
    formatum_->setObjectName("formatum");
    for (const std::string& s : l_.formatumok) formatum_->addItem(shell::qs(s));
    fcimke->setBuddy(formatum_);
    if (l_.hatterszin) {
        hatter_ = new QCheckBox(QStringLiteral("Tételsorok háttérszíneinek váltakozása"), this);
        hatter_->setObjectName("hatter");
        hatter_->setChecked(g.hcsiknyomtat);
        connect(hatter_, &QCheckBox::toggled, this, [](bool be) { shell::globals().hcsiknyomtat = be; });
        connect(formatum_, &QComboBox::currentIndexChanged, this, [this] { hatter_engedelyez(); });
        hatter_engedelyez();
    }

    // The program's print settings: a change holds for every list of the run.
    datum_ = new QCheckBox(QStringLiteral("Nyomtatás dátumának megjelenítése"), this);
    datum_->setObjectName("datum");
    datum_->setChecked(g.cdatnyomtat);
    connect(datum_, &QCheckBox::toggled, this, [](bool be) { shell::globals().cdatnyomtat = be; });
    ido_ = new QCheckBox(QStringLiteral("Nyomtatás időpontjának megjelenítése"), this);
    ido_->setObjectName("ido");
    ido_->setChecked(g.cidonyomtat);
    connect(ido_, &QCheckBox::toggled, this, [](bool be) { shell::globals().cidonyomtat = be; });
    auto* mcimke = new QLabel(QStringLiteral("Megjegyzés a lap tetején:"), this);
    megjegyzes_ = new shell::sajtextbox(this);
    megjegyzes_->setObjectName("megjegyzes");
    megjegyzes_->bind(shell::variable(g.komnyomtat));
    megjegyzes_->setFormat("K");
    mcimke->setBuddy(megjegyzes_);
    QHBoxLayout* oldalsor = nullptr;
    if (l_.oldalak) {
        auto szam = [this](const char* nev, int ertek) {
            auto* s = new shell::sajspinbox(this);
            s->setObjectName(QString::fromUtf8(nev));
            s->setRange(1, 9999);
            s->setValue(ertek);
            return s;
        };
        elso_ = szam("elso_oldal", 1);
        auto* utolso = szam("utolso_oldal", 9999);
        utolso_ = utolso;
        // The last page counts once the user has typed or stepped it: before, the list prints to its end.
        utolso->setOnTyped([this] { utolso_kert_ = true; });
        connect(utolso_, &QSpinBox::valueChanged, this, [this] { utolso_kert_ = true; });
        oldalsor = new QHBoxLayout;
        auto* ocimke = new QLabel(QStringLiteral("Nyomtatandó &oldalak:"), this);
        ocimke->setBuddy(elso_);
        oldalsor->addWidget(ocimke);
        oldalsor->addWidget(elso_);
        oldalsor->addWidget(new QLabel(QStringLiteral("-"), this));
        oldalsor->addWidget(utolso_);
        oldalsor->addStretch(1);
    }

    nyomtatas_ = gomb(this, "&Nyomtatás", "nyomtatas", "Azonnali nyomtatás a kiválasztott formátumban");
    nyomtatas_->setDefault(true);
    nyomtatas_->setAutoDefault(true);
    beallitas_ = gomb(this, "&Beállítás", "beallitas", "Nyomtatás nyomtatóbeállítással");
    kep_ = gomb(this, "N&yomtatási kép", "kep", "Nyomtatási kép megjelenítése");
    connect(nyomtatas_, &QPushButton::clicked, this, [this] { nyomtat(report::Destination::Printer); });
    connect(beallitas_, &QPushButton::clicked, this, [this] {
        if (!shell::commit_focused(this)) return;
        shell::QtPrompter p(this);
        hibat_mutat(report::printer_settings(this), p);
    });
    connect(kep_, &QPushButton::clicked, this, [this] {
        hide();
        nyomtat(report::Destination::Preview);
        show();
    });
    auto* gombok = new QHBoxLayout;
    for (QPushButton* b : {nyomtatas_, beallitas_, kep_}) gombok->addWidget(b);
    if (l_.exportal) {
        exportalas_ = gomb(this, "&Exportálás", "exportalas", "Exportálás Excel fájlba a kiválasztott formátumban");
        connect(exportalas_, &QPushButton::clicked, this, &nyomtato::exportal);
        gombok->addWidget(exportalas_);
    }

    auto* felso = new QHBoxLayout;
    felso->addWidget(fejlec, 1);
    felso->addWidget(bezaras_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(felso);
    all->addWidget(fcimke);
    all->addWidget(formatum_);
    if (hatter_) all->addWidget(hatter_);
    all->addWidget(datum_);
    all->addWidget(ido_);
    all->addWidget(mcimke);
    all->addWidget(megjegyzes_);
    if (oldalsor) all->addLayout(oldalsor);
    all->addLayout(gombok);
    formatum_->setFocus();
}

void nyomtato::run(NyomtatoLeiras leiras, QWidget* parent) {
    // Not exec(): the preview hides the window for a while, and hiding a dialog in exec() ends it.
    nyomtato d(std::move(leiras), parent);
    d.setWindowModality(Qt::ApplicationModal);
    QEventLoop hurok;
    connect(&d, &QDialog::finished, &hurok, &QEventLoop::quit);
    d.show();
    hurok.exec();
}

void nyomtato::hatter_engedelyez() {
    if (hatter_) hatter_->setEnabled(!l_.hatter_engedve || l_.hatter_engedve(std::max(0, formatum_->currentIndex())));
}

void nyomtato::showEvent(QShowEvent* e) {
    // The boxes show the program's settings as they are now: another list may have changed them.
    shell::Globals& g = shell::globals();
    datum_->setChecked(g.cdatnyomtat);
    ido_->setChecked(g.cidonyomtat);
    if (hatter_) hatter_->setChecked(g.hcsiknyomtat);
    megjegyzes_->bind(shell::variable(g.komnyomtat));
    formatum_->setFocus();
    QDialog::showEvent(e);
}

void nyomtato::done(int r) {
    QDialog::done(r);
    if (l_.bezarva) l_.bezarva();
}

void nyomtato::nyomtat(report::Destination cel) {
    if (!shell::commit_focused(this)) return;
    shell::Globals& g = shell::globals();
    const bool datum = datum_->isChecked(), ido = ido_->isChecked();
    g.datnyomtat = l_.belyegzo ? l_.belyegzo(most(), datum, ido) : report::stamp_text(most(), datum, ido);
    if (!l_.nyomtat) return;
    report::PrintJob munka;
    munka.destination = cel;
    munka.parent = this;
    munka.own_stamp = true;  // the window's boxes worded it just now
    if (elso_ && cel == report::Destination::Printer) {
        munka.first_page = elso_->value();
        munka.last_page = utolso_kert_ ? utolso_->value() : report::PrintJob::kToTheEnd;
    }
    shell::QtPrompter p(this);
    hibat_mutat(l_.nyomtat(std::max(0, formatum_->currentIndex()), munka), p);
}

void nyomtato::exportal() {
    if (!shell::commit_focused(this)) return;
    if (l_.exportal) l_.exportal(std::max(0, formatum_->currentIndex()));
}

}  // namespace ablak
}  // namespace vexo::cashbook
