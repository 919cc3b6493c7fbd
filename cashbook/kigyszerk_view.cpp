#include "cashbook/kigyszerk_view.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "cashbook/ablakresz.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/helpform.h"
#include "shell/kimutatas_view.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::cashbook {

namespace {

const char* const kAfak[kMindenTetel] = {"25%-os", "12%-os", "0%-os", "mentes", "7% komp.", "12% komp.", "minden tétel"};

void hiba(const Status& st) {
    if (!st.ok()) shell::control_prompter().message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
}

// The picker of a box: "rovatkiv" for the column codes, "gyujtoki" for the collectors.
const char* valaszto(const std::string& mezo) { return mezo.starts_with("gyujto") ? "gyujtoki" : "rovatkiv"; }

}  // namespace

kigyszerk::kigyszerk(std::unique_ptr<Kigyszerk> model, const shell::FormRegistry& forms, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      model_(std::move(model)),
      forms_(forms),
      mezok_(model_->sorok()) {
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("kigyszerk");
    setWindowTitle(shell::qs("Kigyűjtés tervezése [" + model_->nev() + "]"));
    shell::set_help_topic(this, 22);

    racs_ = new shell::KimutatasRacs(model_->sorok(),
                                     {{"Sorszám", "sorszam", "9999", 70, false, true}, {"Sornév", "sornev", "", 300, false, true}},
                                     this);
    racs_->setObjectName("Grid1");
    racs_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    racs_->set_sorvaltas([this](int) { mutat(); });

    auto doboz = [this](const std::string& mezo, const char* maszk) {
        auto* b = new shell::sajtextbox(this);
        b->setObjectName(shell::qs(mezo));
        if (auto src = mezok_.field(mezo)) b->bind(*src);
        if (*maszk) b->setPicture(maszk);
        b->setFormat("K");
        b->installEventFilter(this);
        dobozok_.emplace_back(mezo, b);
        return b;
    };
    auto* reszletek = new QGridLayout;
    int sor = 0;
    auto tartomany = [&](const char* szoveg, const std::string& tol, const std::string& ig, const char* maszk, const char* tipp) {
        auto* a = doboz(tol, maszk);
        auto* b = doboz(ig, maszk);
        reszletek->addWidget(cimke(szoveg, a, this), sor, 0);
        int oszlop = 1;
        for (auto* box : {a, b}) {
            reszletek->addWidget(box, sor, oszlop++);
            if (!tipp) continue;
            auto* gomb = new QToolButton(this);
            gomb->setText(">");
            gomb->setToolTip(QString::fromUtf8(tipp));
            gomb->setFocusPolicy(Qt::NoFocus);  // Tab passes it over
            std::string mezo = box == a ? tol : ig;
            connect(gomb, &QToolButton::clicked, this, [this, mezo] { valaszt(mezo); });
            reszletek->addWidget(gomb, sor, oszlop++);
        }
        ++sor;
    };
    tartomany("Rovat &1:", "rovattol1", "rovatig1", "9999", "Rovatszám kiválasztása listából");
    tartomany("Rovat &2:", "rovattol2", "rovatig2", "9999", "Rovatszám kiválasztása listából");
    tartomany("&Gyűjtő:", "gyujtotol", "gyujtoig", "XX", "Gyűjtő kiválasztása listából");
    tartomany("&Dátum:", "datumtol", "datumig", "", nullptr);

    auto* afadoboz = new QGroupBox(QStringLiteral("ÁFÁ-k:"), this);
    auto* afasor = new QGridLayout(afadoboz);
    afak_ = new QButtonGroup(this);
    for (int i = 0; i < kMindenTetel; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(kAfak[i]), afadoboz);
        afak_->addButton(r, i + 1);
        afasor->addWidget(r, i / 4, i % 4);
    }
    connect(afak_, &QButtonGroup::idClicked, this, [this](int id) { hiba(model_->sorok().set("afakodok", Value(Decimal(id)))); });

    auto* l1 = doboz("sorbameg1", "9999");
    auto* osszegzes = new QHBoxLayout;
    osszegzes->addWidget(cimke("Ö&sszegzés:", l1, this));
    osszegzes->addWidget(l1);
    osszegzes->addWidget(doboz("sorbameg2", "9999"));
    osszegzes->addWidget(doboz("sorbameg3", "9999"));
    osszegzes->addStretch();

    ujsor_ = new QPushButton(QString::fromUtf8("&Új sor"), this);
    ujsor_->setToolTip(QStringLiteral("Új sor felvitele a táblázatba"));
    ujsor_->setDefault(true);
    torles_ = new QPushButton(QString::fromUtf8("&Törlés"), this);
    torles_->setToolTip(QStringLiteral("Sor törlése a táblázatból"));
    torles_->setAutoDefault(false);
    kilepes_ = new QPushButton(QString::fromUtf8("&Kilépés"), this);
    kilepes_->setToolTip(QStringLiteral("Mentés és vissza a kigyűjtések listájához"));
    kilepes_->setAutoDefault(false);
    connect(ujsor_, &QPushButton::clicked, this, &kigyszerk::uj_sor);
    connect(torles_, &QPushButton::clicked, this, &kigyszerk::torol);
    connect(kilepes_, &QPushButton::clicked, this, &kigyszerk::kilep);
    auto* gombok = new QHBoxLayout;
    gombok->addStretch();
    for (auto* b : {ujsor_, torles_, kilepes_}) gombok->addWidget(b);

    auto* all = new QVBoxLayout(this);
    all->addWidget(racs_, 1);
    all->addLayout(reszletek);
    all->addWidget(afadoboz);
    all->addLayout(osszegzes);
    all->addLayout(gombok);
    resize(640, 560);
    hiba(racs_->olvas());
    mutat();
}

shell::sajtextbox* kigyszerk::doboz(const std::string& mezo) const {
    for (auto& [m, b] : dobozok_)
        if (m == mezo) return b;
    return nullptr;
}

void kigyszerk::mutat() {
    table::Cursor& c = model_->sorok();
    int r = racs_->aktualis();
    if (r >= 0) hiba(c.go_to(racs_->lista().recno(r)));
    bool van = r >= 0;
    for (auto& [m, b] : dobozok_) b->setEnabled(van);
    for (auto* b : afak_->buttons()) b->setEnabled(van);
    torles_->setEnabled(van);
    mezok_.refresh();
    Value a = van ? c.get("afakodok").value_or(Value()) : Value();
    int id = a.is_numeric() ? int(a.as_decimal().to_int64().value_or(0)) : 0;
    afak_->setExclusive(false);
    for (auto* b : afak_->buttons()) b->setChecked(afak_->id(b) == id);
    afak_->setExclusive(true);
}

void kigyszerk::valaszt(const std::string& mezo) {
    shell::sajtextbox* box = doboz(mezo);
    if (!box || !box->isEnabled()) return;
    auto r = forms_.open(valaszto(mezo));
    std::string kod = r && r->is_text() ? shell::text::trim(r->text()) : std::string();
    hiba(box->setValue(Value(kod)));
    box->setFocus();
}

void kigyszerk::uj_sor() {
    if (!shell::commit_focused(this)) return;
    hiba(model_->uj_sor());
    uint32_t uj = model_->sorok().recno();
    hiba(racs_->olvas());
    int r = racs_->lista().sor_of(uj);
    if (r >= 0) racs_->setCurrentIndex(racs_->modell().index(r, 0));
    mutat();
    racs_->setFocus();
}

void kigyszerk::torol() {
    int r = racs_->aktualis();
    if (r < 0) return;
    if (shell::globals().bx[0] && !shell::control_prompter().question(shell::Ikon::Hiba, "Törlés", "Biztos benne?", false)) return;
    hiba(model_->torol(racs_->lista().recno(r)));
    hiba(racs_->olvas());
    mutat();
    racs_->setFocus();
}

void kigyszerk::kilep() {
    if (lezarva_) return;
    shell::commit_focused(this);
    lezarva_ = true;
    hiba(model_->kilep());
    close();
}

void kigyszerk::closeEvent(QCloseEvent* e) {
    if (!lezarva_) {
        shell::commit_focused(this);
        lezarva_ = true;
        hiba(model_->kilep());
    }
    // Closed for good (not QDialog's way, which would reject and could keep it open).
    e->accept();
}

bool kigyszerk::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
        for (auto& [m, b] : dobozok_)
            if (b == watched && (m.starts_with("rovat") || m.starts_with("gyujto"))) {
                valaszt(m);
                return true;
            }
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace vexo::cashbook
