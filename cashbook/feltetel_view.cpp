#include "cashbook/feltetel_view.h"

#include "platform/expr/picture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/globals.h"
#include "shell/naptar.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::cashbook {

namespace {

using shell::qs;
using shell::ss;

void hiba(const Status& st, QWidget* parent) {
    if (!st.ok()) shell::QtPrompter(parent).message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
}

QPushButton* gomb(QWidget* parent, const char* felirat, const char* nev) {
    auto* b = new QPushButton(QString::fromUtf8(felirat), parent);
    b->setObjectName(QString::fromUtf8(nev));
    b->setAutoDefault(false);
    return b;
}

// A picker's result as the value box holds it: a date in the program's form, a number as a
// whole number, a text unchanged.
std::string valasz_szovege(const Value& v) {
    if (v.type() == ValueType::Date) return v.date().to_string();
    if (v.is_numeric()) return v.as_decimal().round(0).to_string();
    return v.is_text() ? v.text() : std::string();
}

QButtonGroup* opciok(QWidget* parent, QGroupBox* doboz, const std::vector<const char*>& feliratok) {
    auto* g = new QButtonGroup(parent);
    auto* l = new QVBoxLayout(doboz);
    int id = 1;
    for (const char* f : feliratok) {
        auto* r = new QRadioButton(QString::fromUtf8(f), doboz);
        g->addButton(r, id++);
        l->addWidget(r);
    }
    g->button(1)->setChecked(true);
    return g;
}

}  // namespace

// ---- Feltételek megadása ----

feltetel::feltetel(FeltetelKornyezet k, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint), k_(std::move(k)) {
    setObjectName("feltetel");
    setWindowTitle(QStringLiteral("Feltételek megadása"));
    setModal(true);

    // 1. "Pontosan" shows the program's switch.
    pontosan_ = new QCheckBox(QStringLiteral("Pontosan"), this);
    pontosan_->setObjectName("pontosan");
    pontosan_->setChecked(shell::Globals::pontosan());
    connect(pontosan_, &QCheckBox::toggled, this, [](bool be) { shell::Globals::set_pontosan(be); });

    // 2. The nine lines.
    auto* racs = new QGridLayout;
    for (int i = 0; i < kFeltetelSorok; ++i) {
        Sor& s = sorok_[size_t(i)];
        const int sor = i + 1;
        auto* cimke = new QLabel(QStringLiteral("&%1.:").arg(sor), this);
        s.mezo = new QComboBox(this);
        s.mezo->setObjectName(QStringLiteral("mezo%1").arg(sor));
        for (const FeltetMezo& m : k_.mezok->sorok()) s.mezo->addItem(qs(m.mezonev));
        cimke->setBuddy(s.mezo);
        s.muvelet = new QComboBox(this);
        s.muvelet->setObjectName(QStringLiteral("muvelet%1").arg(sor));
        for (int m = 0; m < muveletek_szama(sor); ++m) s.muvelet->addItem(QString::fromUtf8(kMuveletek[size_t(m)]));
        s.ertek = new shell::sajtextbox(this);
        s.ertek->setObjectName(QStringLiteral("ertek%1").arg(sor));
        s.ertek->setFormat("K");
        s.ertek->installEventFilter(this);
        s.gomb = new QPushButton(QStringLiteral(">"), this);
        s.gomb->setObjectName(QStringLiteral("valaszto%1").arg(sor));
        s.gomb->setToolTip(QStringLiteral("F2 - kiválasztás"));
        s.gomb->setFocusPolicy(Qt::ClickFocus);
        s.gomb->setAutoDefault(false);
        s.gomb->setFixedWidth(24);
        s.kapcsolo = new QComboBox(this);
        s.kapcsolo->setObjectName(QStringLiteral("kapcsolo%1").arg(sor));
        for (const char* c : kKapcsolok) s.kapcsolo->addItem(QString::fromUtf8(c));
        racs->addWidget(cimke, i, 0);
        racs->addWidget(s.mezo, i, 1);
        racs->addWidget(s.muvelet, i, 2);
        racs->addWidget(s.ertek, i, 3);
        racs->addWidget(s.gomb, i, 4);
        racs->addWidget(s.kapcsolo, i, 5);
        racs->setColumnStretch(3, 1);
        connect(s.mezo, &QComboBox::currentIndexChanged, this, [this, sor] { mezo_valtott(sor); });
        connect(s.kapcsolo, &QComboBox::currentIndexChanged, this, [this] { engedelyez(); });
        connect(s.gomb, &QPushButton::clicked, this, [this, sor] { valaszt(sor); });
    }

    auto* irany = new QGroupBox(this);
    bevkia_ = opciok(this, irany, {"Minden tétel", "Bevételek", "Kiadások"});
    auto* forras = new QGroupBox(this);
    mibol_ = opciok(this, forras, {"Minden tétel", "Csak a lekönyvelt tételek", "Csak a kiegyenlítetlen számlák"});
    auto* kulcsok = new QGroupBox(this);
    auto* kl = new QGridLayout(kulcsok);
    for (int i = 0; i < kAfaDobozok; ++i) {
        auto* c = new QCheckBox(qs(expr::percent_set_off(k_.afanevek[size_t(i)])), kulcsok);
        c->setObjectName(QStringLiteral("afa%1").arg(i + 1));
        c->setToolTip(QStringLiteral("Ezzel az áfakulccsal könyvelt tételek is a listába kerülnek"));
        c->setChecked(true);
        afak_[size_t(i)] = c;
        kl->addWidget(c, i / 4, i % 4);
    }

    szukit_ = gomb(this, "&Szűkít", "szukit");
    szukit_->setDefault(true);
    szukit_->setAutoDefault(true);
    torles_ = gomb(this, "&Törlés", "torles");
    betoltes_ = gomb(this, "&Betöltés", "betoltes");
    mentes_ = gomb(this, "&Mentés", "mentes");
    kilepes_ = gomb(this, "&Kilépés", "kilepes");
    connect(szukit_, &QPushButton::clicked, this, &feltetel::szukites);
    connect(torles_, &QPushButton::clicked, this, &feltetel::torol);
    connect(betoltes_, &QPushButton::clicked, this, &feltetel::betolt);
    connect(mentes_, &QPushButton::clicked, this, &feltetel::ment);
    connect(kilepes_, &QPushButton::clicked, this, &feltetel::reject);

    auto* also = new QHBoxLayout;
    also->addWidget(irany);
    also->addWidget(forras);
    also->addWidget(kulcsok, 1);
    auto* gombok = new QHBoxLayout;
    gombok->addWidget(pontosan_);
    gombok->addStretch();
    for (auto* b : {szukit_, torles_, betoltes_, mentes_, kilepes_}) gombok->addWidget(b);
    auto* all = new QVBoxLayout(this);
    all->addLayout(racs);
    all->addLayout(also);
    all->addLayout(gombok);

    // 3.-5. The last state, the rate boxes of the year, the lines enabled by their connectors.
    auto utolso = feltutme_olvas(k_.data_folder);
    if (!utolso) hiba(utolso.error(), parent);
    allapot_be(utolso ? utolso->allapot : FeltetelAllapot::alap());
    for (int i = 0; i < kAfaDobozok; ++i) afak_[size_t(i)]->setVisible(!k_.afanevek[size_t(i)].empty());
    resize(760, sizeHint().height());
}

std::optional<SorFeltetel> feltetel::run(FeltetelKornyezet k, QWidget* parent) {
    feltetel d(std::move(k), parent);
    d.exec();
    return d.eredmeny();
}

FeltetelAllapot feltetel::allapot() const {
    FeltetelAllapot a;
    for (int i = 0; i < kFeltetelSorok; ++i) {
        const Sor& s = sorok_[size_t(i)];
        FeltetelSor& f = a.sorok[size_t(i)];
        f.mezo = s.mezo->currentIndex() + 1;
        f.muvelet = s.muvelet->currentIndex() + 1;
        f.ertek = ss(s.ertek->text());
        f.kapcsolo = s.kapcsolo->currentIndex() + 1;
    }
    a.bevkia = std::max(1, bevkia_->checkedId());
    a.mibol = std::max(1, mibol_->checkedId());
    for (int i = 0; i < kAfaDobozok; ++i) a.afak[size_t(i)] = afak_[size_t(i)]->isChecked();
    return a;
}

void feltetel::allapot_be(const FeltetelAllapot& be) {
    const FeltetelAllapot a = be.javitott(*k_.mezok);
    tolt_ = true;
    for (int i = 0; i < kFeltetelSorok; ++i) {
        const Sor& s = sorok_[size_t(i)];
        const FeltetelSor& f = a.sorok[size_t(i)];
        s.mezo->setCurrentIndex(f.mezo - 1);
        s.muvelet->setCurrentIndex(f.muvelet - 1);
        s.ertek->setPicture(k_.mezok->mezo(f.mezo).maszk);
        (void)s.ertek->setValue(Value(f.ertek));
        s.kapcsolo->setCurrentIndex(f.kapcsolo - 1);
    }
    tolt_ = false;
    bevkia_->button(a.bevkia)->setChecked(true);
    mibol_->button(a.mibol)->setChecked(true);
    for (int i = 0; i < kAfaDobozok; ++i) afak_[size_t(i)]->setChecked(a.afak[size_t(i)]);
    engedelyez();
}

void feltetel::mezo_valtott(int sor) {
    const Sor& s = sorok_[size_t(sor - 1)];
    if (tolt_) return;
    // A new field: an empty value under the field's mask.
    s.ertek->setPicture(k_.mezok->mezo(s.mezo->currentIndex() + 1).maszk);
    (void)s.ertek->setValue(Value(std::string()));
    engedelyez();
}

void feltetel::engedelyez() {
    if (tolt_) return;
    const FeltetelAllapot a = allapot();
    for (int i = 0; i < kFeltetelSorok; ++i) {
        const Sor& s = sorok_[size_t(i)];
        const bool be = a.engedelyezett(i + 1);
        for (QWidget* w : {static_cast<QWidget*>(s.mezo), static_cast<QWidget*>(s.muvelet), static_cast<QWidget*>(s.ertek),
                           static_cast<QWidget*>(s.kapcsolo)})
            w->setEnabled(be);
        s.gomb->setEnabled(be && k_.mezok->mezo(a.sorok[size_t(i)].mezo).kival != Valaszto::Nincs);
    }
}

void feltetel::valaszt(int sor) {
    const Sor& s = sorok_[size_t(sor - 1)];
    const FeltetMezo& m = k_.mezok->mezo(s.mezo->currentIndex() + 1);
    if (m.kival != Valaszto::Nincs) {
        std::optional<Value> v;
        if (m.kival == Valaszto::Naptar) {
            v = Value(shell::naptar::run(shell::globals().ataddat, this));
        } else {
            std::vector<Value> args;
            if (m.kival == Valaszto::Rovat || m.kival == Valaszto::Gyujto) args.emplace_back(ss(s.ertek->text()));
            v = k_.forms->open(valaszto_nev(m.kival), args);
        }
        // The box takes the result also when the picker was left without a choice.
        if (v) (void)s.ertek->setValue(Value(valasz_szovege(*v)));
    }
    s.ertek->setFocus();
    s.ertek->selectAll();
}

bool feltetel::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
        for (int i = 0; i < kFeltetelSorok; ++i)
            if (watched == sorok_[size_t(i)].ertek) {
                valaszt(i + 1);
                return true;
            }
    }
    return QDialog::eventFilter(watched, e);
}

void feltetel::szukites() {
    const FeltetelAllapot a = allapot().javitott(*k_.mezok);
    auto sz = SorFeltetel::epit(a, *k_.mezok, k_.afakodok, *k_.lista, *k_.collation);
    if (!sz) {
        hiba(sz.error(), this);
        return;
    }
    // The last state is shared by every user: the last "Szűkít" wins. A state that cannot be
    // stored is said; the condition still applies.
    if (auto st = feltutme_ment(k_.data_folder, a); !st.ok())
        shell::QtPrompter(this).message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem, st.error().message);
    eredmeny_ = std::move(*sz);
    accept();
}

void feltetel::torol() {
    allapot_be(FeltetelAllapot::alap());
    if (k_.torles) k_.torles();
}

void feltetel::betolt() {
    uint32_t recno = feltbet::run(k_.data_folder, *k_.collation, this);
    if (recno == 0) return;
    auto m = feltment_olvas(k_.data_folder, recno);
    if (!m) {
        hiba(m.error(), this);
        return;
    }
    allapot_be(m->allapot);
    hiba(feltutme_megnev(k_.data_folder, m->megnev), this);
}

void feltetel::ment() {
    std::string nev = feltment::run(this);
    if (nev.find_first_not_of(' ') == std::string::npos) return;
    auto r = feltment_ment(k_.data_folder, nev, allapot().javitott(*k_.mezok));
    if (!r) hiba(r.error(), this);
}

void feltetel::reject() {
    eredmeny_.reset();
    QDialog::reject();
}

// ---- Feltételek mentése ----

feltment::feltment(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("feltment");
    setWindowTitle(QStringLiteral("Feltételek mentése"));
    setModal(true);
    auto* cimke = new QLabel(QStringLiteral("Feltétel megnevezése:"), this);
    nev_ = new QLineEdit(this);
    nev_->setObjectName("nev");
    nev_->setMaxLength(60);
    cimke->setBuddy(nev_);
    tovabb_ = gomb(this, "&Tovább", "tovabb");
    tovabb_->setDefault(true);
    tovabb_->setAutoDefault(true);
    tovabb_->setEnabled(false);
    megsem_ = gomb(this, "&Mégsem", "megsem");
    connect(nev_, &QLineEdit::textChanged, this,
            [this](const QString& t) { tovabb_->setEnabled(!t.trimmed().isEmpty()); });
    connect(tovabb_, &QPushButton::clicked, this, [this] {
        eredmeny_ = ss(nev_->text());
        accept();
    });
    connect(megsem_, &QPushButton::clicked, this, &QDialog::reject);
    auto* gombok = new QHBoxLayout;
    gombok->addStretch();
    gombok->addWidget(tovabb_);
    gombok->addWidget(megsem_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(cimke);
    all->addWidget(nev_);
    all->addLayout(gombok);
    resize(420, sizeHint().height());
    nev_->setFocus();
}

std::string feltment::run(QWidget* parent) {
    feltment d(parent);
    if (d.exec() != QDialog::Accepted) return {};
    return d.eredmeny();
}

// ---- Feltételek betöltése ----

feltbet::feltbet(std::filesystem::path data_folder, const Collation& coll, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      data_(std::move(data_folder)),
      coll_(coll) {
    setObjectName("feltbet");
    setWindowTitle(QStringLiteral("Feltételek betöltése"));
    setModal(true);
    auto* cimke = new QLabel(QStringLiteral("Válasszon a feltételek közül:"), this);
    lista_ = new QListWidget(this);
    lista_->setObjectName("lista");
    cimke->setBuddy(lista_);
    tovabb_ = gomb(this, "&Tovább", "tovabb");
    tovabb_->setDefault(true);
    tovabb_->setAutoDefault(true);
    torles_ = gomb(this, "T&örlés", "torles");
    megsem_ = gomb(this, "&Mégsem", "megsem");
    connect(tovabb_, &QPushButton::clicked, this, &feltbet::valaszt);
    connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { valaszt(); });
    connect(torles_, &QPushButton::clicked, this, &feltbet::torol);
    connect(megsem_, &QPushButton::clicked, this, &QDialog::reject);
    auto* gombok = new QHBoxLayout;
    gombok->addWidget(torles_);
    gombok->addStretch();
    gombok->addWidget(tovabb_);
    gombok->addWidget(megsem_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(cimke);
    all->addWidget(lista_, 1);
    all->addLayout(gombok);
    resize(420, 360);
    olvas(0);
    lista_->setFocus();
}

uint32_t feltbet::run(const std::filesystem::path& data_folder, const Collation& coll, QWidget* parent) {
    feltbet d(data_folder, coll, parent);
    if (d.exec() != QDialog::Accepted) return 0;
    return d.eredmeny();
}

void feltbet::olvas(int kijelolt) {
    auto l = feltment_lista(data_, coll_);
    if (!l) hiba(l.error(), this);
    sorok_ = l ? std::move(*l) : std::vector<MentettFeltetel>{};
    lista_->clear();
    for (const MentettFeltetel& m : sorok_) lista_->addItem(qs(m.megnev));
    if (!sorok_.empty()) lista_->setCurrentRow(std::clamp(kijelolt, 0, int(sorok_.size()) - 1));
}

void feltbet::valaszt() {
    int r = lista_->currentRow();
    eredmeny_ = r >= 0 && r < int(sorok_.size()) ? sorok_[size_t(r)].recno : 0;
    accept();
}

void feltbet::torol() {
    int r = lista_->currentRow();
    if (r < 0 || r >= int(sorok_.size())) return;
    // At once, without a question; the set below the deleted one is selected next.
    hiba(feltment_torol(data_, sorok_[size_t(r)].recno), this);
    olvas(r);
    lista_->setFocus();
}

}  // namespace vexo::cashbook
