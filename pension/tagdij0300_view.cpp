#include "pension/tagdij0300_view.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "pension/ablakreszek.h"
#include "payrollcore/codes/berkodkiv.h"
#include "payroll/lists/honapok.h"
#include "shell/controlsource.h"
#include "shell/datumbev.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/listak.h"
#include "shell/sajcheckbox.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::pension {

namespace {

enum class Fajta { Szoveg, Datum, Jelolo, Cim };

// A control of the pages: a heading (Cim) or a field with its caption and picture.
struct Elem {
    int lap;
    Fajta fajta;
    const char* mezo;  // the heading's text for Cim
    const char* felirat;
    const char* maszk = "";
    const char* valaszto = nullptr;  // the picker of F2 and ">"
    bool csak_olvas = false;
};

const char* kOsszeg = "999 999 999";

std::vector<Elem> elemek(const Valtozat0300& v) {
    std::vector<Elem> e = {
        {0, Fajta::Cim, "Egyéni vállalkozó adatai", ""},
        {0, Fajta::Szoveg, "v_nev", "Név:"},
        {0, Fajta::Szoveg, "v_taj", "TAJ szám:", "999999999"},
        {0, Fajta::Szoveg, "v_irsz", "Cím:", "9999"},
        {0, Fajta::Szoveg, "v_cim", ""},
        {0, Fajta::Szoveg, "v_ksh", v.negyedeves ? "KSH szám:" : "Útlevélszám:"},
        {0, Fajta::Szoveg, "v_adoszam", "Adószám:", v.adoszam_szamjegy ? "99999999999" : ""},
        {0, Fajta::Szoveg, "v_banksz", "Pénzforgalmi jelzőszám:"},
        {0, Fajta::Cim, "Vonatkozási időszak", ""},
        {0, Fajta::Szoveg, "id_ev", "év", "", nullptr, true},
        {0, Fajta::Szoveg, "id_n_ev", v.negyedeves ? "negyedév" : "hónap", "", nullptr, true},
        {0, Fajta::Szoveg, "id_tip", "Típus (T/P)", "!"},
        {0, Fajta::Cim, "Adatszolgáltató adatai", ""},
        {0, Fajta::Szoveg, "asz_nev", "Név:"},
        {0, Fajta::Szoveg, "asz_tel", "Telefonszám:"},
    };
    if (v.masodik_mezok) e.push_back({0, Fajta::Szoveg, "v_aszasz", "Adószáma:", "99999999999"});
    for (Elem x : std::initializer_list<Elem>{
             {0, Fajta::Cim, "Pénztár adatai:", ""},
             {0, Fajta::Szoveg, "p_nev", "Név:"},
             {0, Fajta::Szoveg, "p_kod", "Pénztárkód:", "9999", "nypkiv"},
             {0, Fajta::Cim, "Tagdíjfizetést megalapozó jogviszony adatai", ""},
             {0, Fajta::Szoveg, "j_fkod", "Forgalom k.:", "99", "nypjckiv"},
             {0, Fajta::Datum, "j_kezd1", "Kezdete:"},
             {0, Fajta::Datum, "j_veg1", "Vége:"},
             {0, Fajta::Szoveg, "j_kod1", "Kódja:", "99", "nypjvkiv"},
             {0, Fajta::Datum, "j_kezd2", "Kezdete:"},
             {0, Fajta::Datum, "j_veg2", "Vége:"},
             {0, Fajta::Szoveg, "j_kod2", "Kódja:", "99", "nypjvkiv"},
             {1, Fajta::Cim, "Jövedelem és tagdíj adatok", ""},
             {1, Fajta::Szoveg, "a_evaalap", "EVA alap összege:", kOsszeg},
             {1, Fajta::Szoveg, "a_vallkiv", "Vállalkozói kivét összege:", kOsszeg},
             {1, Fajta::Szoveg, "a_atalap", "Átalányadó alapja:", kOsszeg},
             {1, Fajta::Szoveg, "a_jaralap", "Járulékalap összege:", kOsszeg},
             {1, Fajta::Szoveg, "a_tagdij", "Tagdíj összege:", kOsszeg},
             {1, Fajta::Szoveg, "a_kieg", "Kiegészítés összege:", kOsszeg}})
        e.push_back(x);
    if (v.masodik_mezok) e.push_back({1, Fajta::Szoveg, "a_kieg_sz", "Mértéke:", "9.999%"});
    for (Elem x : std::initializer_list<Elem>{
             {1, Fajta::Szoveg, "a_ossztagd", "Tagdíj összesen:", kOsszeg},
             {1, Fajta::Szoveg, "a_kespot", "Késedelmi pótlék:", kOsszeg},
             {1, Fajta::Szoveg, "a_befiz", "Befizetendő:", kOsszeg},
             {1, Fajta::Szoveg, "a_visszat",
              "Visszatérítési igény összege, amelynek betudását kérem a tagdíjfizetési kötelezettségre:", kOsszeg},
             {1, Fajta::Szoveg, "a_visszau", "Visszaigénylendő összeg, amelynek visszautalását kérem:", kOsszeg}})
        e.push_back(x);
    if (v.masodik_mezok) e.push_back({1, Fajta::Jelolo, "a_ekho", "EKHO fizetésére kötelezett"});
    e.push_back({1, Fajta::Datum, "datum", "Dátum:"});
    return e;
}

}  // namespace

tagdij0300_ablak::tagdij0300_ablak(std::unique_ptr<Tagdij0300> model,
                                   std::function<std::string(const std::string&)> valaszto, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_(std::move(model)),
      valaszto_(std::move(valaszto)) {
    const Valtozat0300& v = m_->valtozat();
    setObjectName(QString::fromUtf8(v.nev));
    setModal(true);
    setWindowTitle(QStringLiteral("Magánnyugdíjpénztári tagdíjbevallás egyéni vállalkozók részére"));

    szemely_ = new QComboBox(this);
    szemely_->setObjectName("szemely");
    for (const Alkalmazott& a : m_->szemelyek()) szemely_->addItem(shell::qs(a.nev));
    connect(szemely_, &QComboBox::activated, this, [this](int i) {
        m_->szemely_be(i);
        frissit();
    });
    idoszak_ = new QComboBox(this);
    idoszak_->setObjectName("idoszak");
    if (v.negyedeves)
        for (const char* q : {"I. negyedév", "II. negyedév", "III. negyedév", "IV. negyedév"})
            idoszak_->addItem(QString::fromUtf8(q));
    else
        for (const char* h : payroll::lists::kHonapok) idoszak_->addItem(QString::fromUtf8(h));
    connect(idoszak_, &QComboBox::activated, this, [this](int i) {
        m_->idoszak_be(i + 1);
        frissit();
    });
    auto* vcimke = new QLabel(QStringLiteral("&Vállalkozó:"), this);
    vcimke->setBuddy(szemely_);
    auto* icimke = new QLabel(QStringLiteral("&Időszak:"), this);
    icimke->setBuddy(idoszak_);

    lapok_ = new QTabWidget(this);
    QWidget* lap[2] = {new QWidget(lapok_), new QWidget(lapok_)};
    lapok_->addTab(lap[0], QStringLiteral("&Egyéni vállalkozó adatai"));
    lapok_->addTab(lap[1], QStringLiteral("&Jövedelem és tagdíj adatok"));
    QGridLayout* racs[2] = {new QGridLayout(lap[0]), new QGridLayout(lap[1])};
    int sor[2] = {0, 0};
    for (const Elem& x : elemek(v)) {
        QGridLayout* r = racs[x.lap];
        int& s = sor[x.lap];
        if (x.fajta == Fajta::Cim) {
            auto* c = new QLabel(QString::fromUtf8(x.mezo), lap[x.lap]);
            QFont f = c->font();
            f.setBold(true);
            c->setFont(f);
            r->addWidget(c, s++, 0, 1, 3);
            continue;
        }
        const std::string f = x.mezo;
        auto src = std::make_shared<shell::VariableSource>([this, f]() { return m_->get(f); },
                                                            [this, f](const Value& val) { return m_->set(f, val); });
        kotesek_.push_back(src);
        QWidget* w = nullptr;
        if (x.fajta == Fajta::Szoveg) {
            auto* t = new shell::sajtextbox(lap[x.lap]);
            if (*x.maszk) t->setPicture(x.maszk);
            t->setFormat(f == "id_tip" ? "K!" : "K");
            t->bind(src);
            t->setReadOnly(x.csak_olvas);
            w = t;
        } else if (x.fajta == Fajta::Datum) {
            auto* d = new shell::datumbev(lap[x.lap]);
            d->bind(src);
            w = d;
        } else {
            auto* c = new shell::sajcheckbox(QString::fromUtf8(x.felirat), lap[x.lap]);
            c->bind(src);
            w = c;
        }
        w->setObjectName(QString::fromStdString(f));
        w->installEventFilter(this);
        mezok_[f] = w;
        if (x.fajta != Fajta::Jelolo && *x.felirat) {
            auto* c = new QLabel(QString::fromUtf8(x.felirat), lap[x.lap]);
            c->setWordWrap(true);
            c->setBuddy(w);
            r->addWidget(c, s, 0);
        }
        r->addWidget(w, s, 1);
        if (x.valaszto) {
            auto* b = new QPushButton(QStringLiteral(">"), lap[x.lap]);
            b->setObjectName(QString::fromStdString(f + "_valaszt"));
            b->setAutoDefault(false);
            b->setFocusPolicy(Qt::NoFocus);
            b->setMaximumWidth(28);
            connect(b, &QPushButton::clicked, this, [this, f] { valaszt(f); });
            r->addWidget(b, s, 2);
        }
        ++s;
    }
    for (QGridLayout* r : racs) r->setRowStretch(r->rowCount(), 1);
    // The caption of the page shown is bold.
    lapok_->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));

    nyomtatas_ = new QPushButton(QStringLiteral("&Nyomtatás"), this);
    nyomtatas_->setDefault(true);
    kilepes_ = new QPushButton(QStringLiteral("&Kilépés"), this);
    kilepes_->setAutoDefault(false);
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);
    connect(nyomtatas_, &QPushButton::clicked, this, [this] {
        if (!shell::commit_focused(this)) return;
        if (auto hol = m_->nyomtat()) {
            lapok_->setCurrentIndex(0);
            if (QWidget* w = mezo(*hol)) w->setFocus();
        }
        frissit();
    });

    auto* fent = new QHBoxLayout;
    fent->addWidget(vcimke);
    fent->addWidget(szemely_, 1);
    fent->addWidget(icimke);
    fent->addWidget(idoszak_);
    auto* also = new QHBoxLayout;
    jelzes_ = new QLabel(this);
    jelzes_->setObjectName("jelzes");
    also->addWidget(jelzes_, 1);
    also->addWidget(nyomtatas_);
    also->addWidget(kilepes_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(fent);
    all->addWidget(lapok_, 1);
    all->addLayout(also);
    resize(820, 640);
    frissit();
    szemely_->setFocus();
}

tagdij0300_ablak::~tagdij0300_ablak() = default;

QWidget* tagdij0300_ablak::mezo(const std::string& nev) const {
    auto it = mezok_.find(nev);
    return it == mezok_.end() ? nullptr : it->second;
}

void tagdij0300_ablak::frissit() {
    if (m_->szemely() >= 0) szemely_->setCurrentIndex(m_->szemely());
    idoszak_->setCurrentIndex(m_->idoszak() - 1);
    for (auto& k : kotesek_) k->changed();
}

void tagdij0300_ablak::valaszt(const std::string& mezo) {
    const char* nev = mezo == "p_kod" ? "nypkiv" : mezo == "j_fkod" ? "nypjckiv" : "nypjvkiv";
    const std::string kod = valaszto_ ? valaszto_(nev) : std::string("    ");
    m_->valasztott(mezo, kod);
    frissit();
    if (QWidget* w = this->mezo(mezo)) w->setFocus();
}

bool tagdij0300_ablak::eventFilter(QObject* o, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(o);
    const std::string nev = w ? shell::ss(w->objectName()) : std::string();
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2 &&
        (nev == "p_kod" || nev == "j_fkod" || nev == "j_kod1" || nev == "j_kod2")) {
        valaszt(nev);
        return true;
    }
    if (e->type() == QEvent::FocusOut && (nev == "id_tip" || nev == "j_fkod" || nev == "j_kod1" || nev == "j_kod2") &&
        shell::leaves_control(w, static_cast<QFocusEvent*>(e)->reason())) {
        QTimer::singleShot(0, this, [this, w, nev] {
            if (!m_->elhagy(nev)) {
                frissit();
                lapok_->setCurrentIndex(0);
                w->setFocus();
            } else {
                frissit();
            }
        });
    }
    return QDialog::eventFilter(o, e);
}

void tagdij0300_ablak::run(const Valtozat0300& v, QWidget* parent) {
    shell::Globals& g = shell::globals();
    shell::QtPrompter p(parent);
    QWidget* ablak = nullptr;
    Jelzes jelzes;
    auto m = Tagdij0300::nyit(v, {{g, p, std::filesystem::current_path(), shell::today(), lista_nyomtato(ablak)},
                                  jelzes.fogado()});
    if (!m) {
        p.message(shell::Ikon::Hiba, "Hiba!", m.error().message);
        return;
    }
    tagdij0300_ablak w(std::move(*m), kod_valaszto(g), parent);
    ablak = &w;
    jelzes.cimkere(w.jelzes_);
    w.exec();
}

void register_tagdij0300(shell::FormRegistry& registry) {
    nevenkent_regisztral<const Valtozat0300*>(
        registry, {{"20060300", &v20060300()}, {"20050300", &v20050300()}},
        [](const Valtozat0300* v, QWidget* szulo) { tagdij0300_ablak::run(*v, szulo); });
}

}  // namespace vexo::pension
