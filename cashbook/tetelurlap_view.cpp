#include "cashbook/tetelurlap_view.h"

#include "platform/expr/picture.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "cashbook/ablakresz.h"
#include "cashbook/konyvbe2.h"
#include "cashbook/konyvmo2.h"
#include "cashbook/parbeszedek_view.h"
#include "cashbook/szlabev2.h"
#include "cashbook/szlamod2.h"
#include "cashbook/valaszto.h"
#include "platform/table/fields.h"
#include "shell/datumbev.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/sajcheckbox.h"
#include "shell/sajcombobox.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::cashbook {

namespace {

using shell::datumbev;
using shell::qs;
using shell::sajcheckbox;
using shell::sajcombobox;
using shell::sajtextbox;

constexpr const char* kOsszegMaszk = "999 999 999 999";

// Keys of one control: each handled key runs its action instead of reaching the control.
class Billentyuk : public QObject {
public:
    Billentyuk(QWidget* w, std::vector<std::pair<int, std::function<void()>>> keys) : QObject(w), keys_(std::move(keys)) {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() & ~Qt::KeypadModifier) return false;
        for (auto& [key, action] : keys_)
            if (k->key() == key) {
                action();
                return true;
            }
        return false;
    }

private:
    std::vector<std::pair<int, std::function<void()>>> keys_;
};

QToolButton* picker_gomb(QWidget* parent, const char* tipp) { return valaszto_gomb(parent, QString::fromUtf8(tipp)); }

}  // namespace

TetelAblak::TetelAblak(TetelUrlap& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model) {
    setModal(true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(fejlec());
    v->addWidget(sorok());
    v->addWidget(reszletek());
    auto* gombok = new QHBoxLayout;
    const Valtozat& p = model_.valtozat();
    ment_ = new QPushButton(p.uj_tetel() ? QStringLiteral("&Mentés/Új tétel") : QStringLiteral("&Mentés"), this);
    ment_->setToolTip(QStringLiteral("Tétel mentése"));
    ment_->setObjectName("ujgomb");
    connect(ment_, &QPushButton::clicked, this, [this] { mentes(); });
    gombok->addWidget(ment_);
    if (p.kiegyenlites_gomb()) {
        kiegy_ = new QPushButton(this);
        kiegy_->setObjectName("Command9");
        connect(kiegy_, &QPushButton::clicked, this, [this] {
            if (!shell::commit_focused(this)) return;
            model_.kiegyenlites_gomb_nyom();
        });
        gombok->addWidget(kiegy_);
    }
    if (p.osa_gomb()) {
        osa_ = new QPushButton(QStringLiteral("&OSA"), this);
        osa_->setObjectName("Command15");
        // A tab stop in the invoice entry, where the invoice's dates come before it; the
        // cash-book entry's Tab passes it by.
        osa_->setFocusPolicy(p.szamla() ? Qt::StrongFocus : Qt::NoFocus);
        connect(osa_, &QPushButton::clicked, this, [this] {
            if (!shell::commit_focused(this)) return;
            model_.osa();
        });
        gombok->addWidget(osa_);
    }
    gombok->addStretch();
    kilep_ = new QPushButton(QStringLiteral("&Kilépés"), this);
    kilep_->setObjectName("Command3");
    kilep_->setToolTip(QStringLiteral("Vissza a főmenübe"));
    kilep_->setAutoDefault(false);
    connect(kilep_, &QPushButton::clicked, this, [this] { reject(); });
    gombok->addWidget(kilep_);
    v->addLayout(gombok);

    model_.figyel([this] { frissit(); });
    frissit();
    QTimer::singleShot(0, this, [this] { (kelt_ ? kelt_ : datum_)->datum()->setFocus(Qt::OtherFocusReason); });
}

TetelAblak::~TetelAblak() = default;

shell::SourcePtr TetelAblak::forras(std::function<Value()> get, std::function<void(const Value&)> set) {
    return valtozo(forrasok_, std::move(get), std::move(set));
}

sajtextbox* TetelAblak::szam_mezo(QWidget* parent) {
    auto* b = new sajtextbox(parent);
    b->setPicture(kOsszegMaszk);
    b->setFormat("K");
    b->setClickselect(true);
    b->setAlignment(Qt::AlignRight);
    b->setMinimumWidth(110);
    return b;
}

QWidget* TetelAblak::fejlec() {
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    TetelUrlap& m = model_;
    auto mezo = [&m](const char* n) { return [&m, n] { return m.ertek(n); }; };
    // A code box with the name beside it and its ">" button; the button and F2 open the picker.
    auto kodsor = [this, w](sajtextbox* box, QLabel* nev, const char* tipp, const char* gombnev,
                            std::function<void()> gomb, std::function<void()> f2) {
        auto* b = picker_gomb(w, tipp);
        b->setObjectName(gombnev);
        connect(b, &QToolButton::clicked, this, std::move(gomb));
        new Billentyuk(box, {{Qt::Key_F2, std::move(f2)}});
        auto* h = new QHBoxLayout;
        h->addWidget(box);
        if (nev) h->addWidget(nev, 1);
        h->addWidget(b);
        return h;
    };

    datum_ = new datumbev(w);
    datum_->bind(forras(mezo("datum"), [&m](const Value& v) { m.datum_beir(table::date_of(v)); }));
    afaesed_ = new datumbev(w);
    afaesed_->bind(forras(mezo("afaesed"), [&m](const Value& v) { m.afaesed_beir(table::date_of(v)); }));
    int sor = 0;
    if (m.valtozat().szamla()) {
        kelt_ = new datumbev(w);
        kelt_->setObjectName("keltx");
        kelt_->bind(forras(mezo("kelt"), [&m](const Value& v) { m.kelt_beir(table::date_of(v)); }));
        telj_ = new datumbev(w);
        telj_->setObjectName("teljx");
        telj_->bind(forras(mezo("telj"), [&m](const Value& v) { m.telj_beir(table::date_of(v)); }));
        // Leaving the performance date: the date taken first, then its rule.
        elhagyaskor(telj_->datum(), [this] {
            telj_->commit();
            model_.telj_elhagy();
        });
        g->addWidget(cimke("Számla kelte:", kelt_->datum(), w), 0, 0);
        g->addWidget(kelt_, 0, 1);
        g->addWidget(cimke("Teljesítés:", telj_->datum(), w), 0, 2);
        g->addWidget(telj_, 0, 3);
        g->addWidget(cimke("Fizetési határidő:", datum_->datum(), w), 1, 0);
        g->addWidget(datum_, 1, 1);
        g->addWidget(cimke("ÁFA esedékes:", afaesed_->datum(), w), 1, 2);
        g->addWidget(afaesed_, 1, 3);
        if (m.valtozat().puafas_latszik(m)) {
            puafas_ = new sajcheckbox(QStringLiteral("Pén&zforgalmi áfa"), w);
            puafas_->setObjectName("Check1");
            puafas_->setFocusPolicy(Qt::ClickFocus);
            puafas_->bind(forras(mezo("puafas"), [&m](const Value& v) {
                m.puafas_beir(v.type() == ValueType::Logical && v.logical());
            }));
            g->addWidget(puafas_, 1, 4);
        }
        sor = 1;
    } else {
        g->addWidget(cimke("&Dátum:", datum_->datum(), w), 0, 0);
        g->addWidget(datum_, 0, 1);
        g->addWidget(cimke("ÁFA esedékes:", afaesed_->datum(), w), 0, 2);
        g->addWidget(afaesed_, 0, 3);
    }
    fajta_ = new QLabel(w);
    fajta_->setObjectName("label9");
    QFont bold = fajta_->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    fajta_->setFont(bold);
    g->addWidget(fajta_, 0, 5);

    bizszam_ = new sajtextbox(w);
    bizszam_->setFormat("K");
    bizszam_->setMaxLength(50);
    bizszam_->bind(forras(mezo("bizszam"), [&m](const Value& v) { m.bizszam_beir(table::text_of(v)); }));
    auto* fel = new QToolButton(w);
    fel->setArrowType(Qt::UpArrow);
    fel->setFocusPolicy(Qt::NoFocus);
    auto* le = new QToolButton(w);
    le->setArrowType(Qt::DownArrow);
    le->setFocusPolicy(Qt::NoFocus);
    auto lep = [this](int irany) {
        bizszam_->commit();
        model_.bizszam_lep(irany);
    };
    connect(fel, &QToolButton::clicked, this, [lep] { lep(1); });
    connect(le, &QToolButton::clicked, this, [lep] { lep(-1); });
    std::vector<std::pair<int, std::function<void()>>> biz_keys = {{Qt::Key_F4, [lep] { lep(1); }},
                                                                  {Qt::Key_F3, [lep] { lep(-1); }}};
    if (model_.valtozat().bizszam_keres())
        biz_keys.emplace_back(Qt::Key_F2, [this] {
            bizszam_->commit();
            model_.bizszam_szamla();
        });
    new Billentyuk(bizszam_, biz_keys);
    auto* biz = new QHBoxLayout;
    biz->setSpacing(0);
    biz->addWidget(bizszam_);
    biz->addWidget(fel);
    biz->addWidget(le);
    g->addWidget(cimke(m.valtozat().szamla() ? "&Biz.szám:" : "&Bizonylatszám:", bizszam_, w), sor + 1, 0);
    g->addLayout(biz, sor + 1, 1);

    cegkod_ = new sajtextbox(w);
    cegkod_->setPicture("99999");
    cegkod_->setFormat("KZ");
    cegkod_->setClickselect(true);
    cegkod_->bind(forras(mezo("cegkod"), [&m](const Value& v) { m.cegkod_beir(table::decimal_of(v), true); }));
    cegnev_ = new sajtextbox(w);
    cegnev_->setMaxLength(25);
    cegnev_->bind(forras(mezo("cegnev"), [&m](const Value& v) { m.cegnev_beir(table::text_of(v)); }));
    g->addWidget(cimke("&Partnerkód:", cegkod_, w), sor + 1, 2);
    g->addLayout(kodsor(cegkod_, nullptr, "Partner kiválasztása listából", "Command7", [this] { model_.partner_valaszt(); },
                        [this] { model_.partner_valaszt(); }),
                 sor + 1, 3);
    g->addWidget(cimke("P&artner:", cegnev_, w), sor + 1, 4);
    g->addWidget(cegnev_, sor + 1, 5);

    szoveg_ = new sajtextbox(w);
    szoveg_->setMaxLength(25);
    szoveg_->setFormat("K");
    szoveg_->bind(forras(mezo("szoveg"), [&m](const Value& v) { m.szoveg_beir(table::text_of(v)); }));
    g->addWidget(cimke("Megjegyz&és:", szoveg_, w), sor + 2, 0);
    g->addWidget(szoveg_, sor + 2, 1);
    if (model_.valtozat().zult_gomb(model_)) {
        zult_ = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), w);
        zult_->setObjectName("zultcmd");
        zult_->setToolTip(QStringLiteral("Keresés a számla-adatbázisban"));
        zult_->setFocusPolicy(Qt::NoFocus);
        connect(zult_, &QPushButton::clicked, this, [this] {
            szoveg_->commit();
            model_.zult();
        });
        new Billentyuk(szoveg_, {{Qt::Key_F5, [this] {
                                      szoveg_->commit();
                                      model_.zult();
                                  }}});
        g->addWidget(zult_, sor + 2, 2, Qt::AlignLeft);
    }

    penzkod_ = new sajtextbox(w);
    penzkod_->setMaxLength(1);
    penzkod_->setFormat("!K");
    penzkod_->setMaximumWidth(40);
    penzkod_->bind(forras(mezo("penzkod"), [&m](const Value& v) { m.penzkod_beir(table::text_of(v), true); }));
    penznev_ = new QLabel(w);
    g->addWidget(cimke("Pénz&forg:", penzkod_, w), sor + 3, 0);
    g->addLayout(kodsor(penzkod_, penznev_, "Pénzforgalmi hely kiválasztása listából", "Command4",
                        [this] { model_.penztar_valaszt(); }, [this] { model_.penztar_valaszt(); }),
                 sor + 3, 1);

    gyujto_ = new sajtextbox(w);
    gyujto_->setMaxLength(2);
    gyujto_->setFormat("!K");
    gyujto_->setMaximumWidth(50);
    gyujto_->bind(forras(mezo("gyujto"), [&m](const Value& v) { m.gyujto_beir(table::text_of(v), true); }));
    gyujtonev_ = new QLabel(w);
    gyujtonev_->setObjectName("gynevx");
    g->addWidget(cimke("&Gyűjtő:", gyujto_, w), sor + 3, 2);
    g->addLayout(kodsor(gyujto_, gyujtonev_, "Gyűjtő kiválasztása listából", "Command5", [this] { model_.gyujto_valaszt(); },
                        [this] { model_.gyujto_valaszt(shell::ss(gyujto_->text())); }),
                 sor + 3, 3);

    if (model_.valtozat().egyenlegek()) {
        penzegyen_ = szam_mezo(w);
        penzegyen_->setReadOnly(true);
        penzegyen_->setFocusPolicy(Qt::NoFocus);
        penzegyen_->bind(forras(mezo("penzegyenl"), [](const Value&) {}));
        bankegyen_ = szam_mezo(w);
        bankegyen_->setReadOnly(true);
        bankegyen_->setFocusPolicy(Qt::NoFocus);
        bankegyen_->bind(forras(mezo("bankegyenl"), [](const Value&) {}));
        g->addWidget(cimke("Pénztár:", nullptr, w), 4, 0);
        g->addWidget(penzegyen_, 4, 1);
        g->addWidget(cimke("Bank:", nullptr, w), 4, 2);
        g->addWidget(bankegyen_, 4, 3);
    }
    return w;
}

QWidget* TetelAblak::sorok() {
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    TetelUrlap& m = model_;
    const char* fejek[] = {"Rovatszám", "", "", "ÁFA%", "Nettó", "ÁFA", "Bruttó"};
    for (int c = 0; c < 7; ++c) g->addWidget(new QLabel(QString::fromUtf8(fejek[c]), w), 0, c + 1);
    for (int n = 1; n <= kSorok; ++n) {
        SorVezerlok& s = sorok_[size_t(n - 1)];
        s.rovat = new sajtextbox(w);
        s.rovat->setPicture("9999");
        s.rovat->setFormat("K");
        s.rovat->setMaximumWidth(60);
        s.rovat->setObjectName(qs("r" + std::to_string(n)));
        s.rovat->bind(forras([&m, n] { return Value(m.rovat(n)); },
                             [&m, n](const Value& v) { m.rovat_beir(n, table::text_of(v), true); }));
        s.gomb = picker_gomb(w, "Rovatszám kiválasztása listából");
        connect(s.gomb, &QToolButton::clicked, this, [this, n] { model_.rovat_valaszt(n); });
        new Billentyuk(s.rovat, {{Qt::Key_F2, [this, n] {
                                      model_.rovat_valaszt(n, shell::ss(sorok_[size_t(n - 1)].rovat->text()));
                                  }}});
        s.nev = new QLabel(w);
        s.nev->setMinimumWidth(160);
        s.afakod = new sajcombobox(w);
        for (const Kulcs& k : model_.kulcsok().sorok()) s.afakod->addEntry(expr::percent_set_off(k.afanev), Value(Decimal(k.afakod)));
        s.afakod->bind(
            forras([&m, n] { return Value(Decimal(m.afakod(n))); },
                   [&m, n](const Value& v) { m.afakod_beir(n, int(table::decimal_of(v).to_int64().value_or(0))); }));
        s.netto = szam_mezo(w);
        s.netto->bind(forras([&m, n] { return Value(m.netto(n)); },
                             [&m, n](const Value& v) { m.netto_beir(n, table::decimal_of(v)); }));
        s.afa = szam_mezo(w);
        s.afa->bind(forras([&m, n] { return Value(m.afa(n)); },
                           [&m, n](const Value& v) { m.afa_beir(n, table::decimal_of(v)); }));
        s.brutto = szam_mezo(w);
        s.brutto->bind(forras([&m, n] { return Value(m.brutto(n)); },
                              [&m, n](const Value& v) { m.brutto_beir(n, table::decimal_of(v)); }));
        std::string felirat = "&" + std::to_string(n) + ".";
        g->addWidget(cimke(felirat.c_str(), s.rovat, w), n, 0);
        g->addWidget(s.rovat, n, 1);
        g->addWidget(s.gomb, n, 2);
        g->addWidget(s.nev, n, 3);
        g->addWidget(s.afakod, n, 4);
        g->addWidget(s.netto, n, 5);
        g->addWidget(s.afa, n, 6);
        g->addWidget(s.brutto, n, 7);
    }
    auto ossz = [&](const char* mezo) {
        auto* b = szam_mezo(w);
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->bind(forras([&m, mezo] { return m.ertek(mezo); }, [](const Value&) {}));
        return b;
    };
    nettossz_ = ossz("nettossz");
    afaossz_ = ossz("afaossz");
    bruttossz_ = ossz("bruttossz");
    g->addWidget(new QLabel(QStringLiteral("ÖSSZESEN:"), w), kSorok + 1, 3, Qt::AlignRight);
    g->addWidget(nettossz_, kSorok + 1, 5);
    g->addWidget(afaossz_, kSorok + 1, 6);
    g->addWidget(bruttossz_, kSorok + 1, 7);
    return w;
}

QWidget* TetelAblak::reszletek() {
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    TetelUrlap& m = model_;
    t_afa_ = new sajcheckbox(QStringLiteral("A számlán lévő áfa eltér&ő"), w);
    t_afa_->setFocusPolicy(Qt::NoFocus);
    t_afa_->bind(forras([&m] { return m.ertek("t_afaelter"); }, [&m](const Value& v) {
        m.t_afaelter_beir(v.type() == ValueType::Logical && v.logical());
    }));
    t_afaossz_ = szam_mezo(w);
    t_afaossz_->setToolTip(QStringLiteral("Számla ÁFA tartalma"));
    t_afaossz_->bind(forras([&m] { return m.ertek("t_afaossz"); },
                            [&m](const Value& v) { m.t_afaossz_beir(table::decimal_of(v), true); }));
    t_afaossz_cim_ = cimke("Tényl. ÁFA:", t_afaossz_, w);
    t_afadat_ = new datumbev(w);
    t_afadat_->bind(
        forras([&m] { return m.ertek("t_afadat"); }, [&m](const Value& v) { m.t_afadat_beir(table::date_of(v)); }));
    t_afadat_cim_ = cimke("Tényl. telj.:", t_afadat_->datum(), w);
    korr_ = new sajcheckbox(QStringLiteral("Ko&rrekció"), w);
    korr_->setFocusPolicy(Qt::NoFocus);
    korr_->bind(forras([&m] { return m.ertek("korrekcio"); },
                       [&m](const Value& v) { m.korrekcio_beir(v.type() == ValueType::Logical && v.logical()); }));
    korr_gomb_ = new QPushButton(QStringLiteral("Korr. a&datok"), w);
    korr_gomb_->setObjectName("cmd_korr");
    connect(korr_gomb_, &QPushButton::clicked, this, [this] { model_.korr_adatok(); });
    vegsz_ = new sajcheckbox(QStringLiteral("&Végszámla"), w);
    vegsz_->setFocusPolicy(Qt::NoFocus);
    vegsz_->bind(forras([&m] { return m.ertek("vegszamla"); },
                        [&m](const Value& v) { m.vegszamla_beir(v.type() == ValueType::Logical && v.logical()); }));
    vegsznetto_ = szam_mezo(w);
    vegsznetto_->bind(forras([&m] { return m.ertek("vegsznetto"); },
                             [&m](const Value& v) { m.vegsz_beir(table::decimal_of(v), m.szam("vegszafa")); }));
    vegszafa_ = szam_mezo(w);
    vegszafa_->bind(forras([&m] { return m.ertek("vegszafa"); },
                           [&m](const Value& v) { m.vegsz_beir(m.szam("vegsznetto"), table::decimal_of(v)); }));
    g->addWidget(t_afa_, 0, 0);
    g->addWidget(t_afaossz_cim_, 0, 1);
    g->addWidget(t_afaossz_, 0, 2);
    g->addWidget(t_afadat_cim_, 0, 3);
    g->addWidget(t_afadat_, 0, 4);
    g->addWidget(korr_, 1, 0);
    g->addWidget(korr_gomb_, 1, 1);
    g->addWidget(vegsz_, 1, 2);
    g->addWidget(vegsznetto_, 1, 3);
    g->addWidget(vegszafa_, 1, 4);
    return w;
}

void TetelAblak::frissit() {
    if (frissul_) {
        ujra_ = true;
        return;
    }
    frissul_ = true;
    do {
        ujra_ = false;
        for (auto& s : forrasok_) s->changed();
        TetelUrlap& m = model_;
        setWindowTitle(qs(m.felirat()));
        fajta_->setText(qs(m.fajta()));
        penznev_->setText(qs(m.penznev()));
        gyujtonev_->setText(qs(m.gyujtonev()));
        cegnev_->setEnabled(m.cegnev_nyitott());
        if (puafas_) puafas_->setVisible(m.valtozat().puafas_latszik(m));
        afaesed_->setEnabled(m.afaesed_nyitott());
        for (int n = 1; n <= kSorok; ++n) {
            const SorAllapot& a = m.sor(n);
            SorVezerlok& s = sorok_[size_t(n - 1)];
            s.rovat->setEnabled(a.kod);
            s.gomb->setEnabled(a.kod);
            s.nev->setText(qs(a.nev));
            s.netto->setEnabled(a.netto);
            s.afakod->setEnabled(a.afakod);
            s.afa->setEnabled(a.afa);
            s.brutto->setEnabled(a.brutto);
        }
        const Reszletek& r = m.reszletek();
        t_afa_->setVisible(r.t_afa);
        t_afaossz_cim_->setVisible(r.t_afaosszeg);
        t_afaossz_->setVisible(r.t_afaosszeg);
        t_afadat_cim_->setVisible(r.t_afadat);
        t_afadat_->setVisible(r.t_afadat);
        korr_->setVisible(r.korrekcio);
        korr_gomb_->setVisible(r.korr_gomb);
        vegsz_->setVisible(r.vegszamla);
        vegsznetto_->setVisible(r.vegsz_osszeg);
        vegszafa_->setVisible(r.vegsz_osszeg);
        ment_->setEnabled(m.ment_gomb());
        if (kiegy_) {
            bool k = m.kiegyenlites();
            kiegy_->setText(k ? QStringLiteral("&Új számla könyvelése") : QStringLiteral("Kiegy. &számla könyvelése"));
            QFont f = kiegy_->font();
            f.setBold(k);
            kiegy_->setFont(f);
            QPalette pal = kiegy_->palette();
            pal.setColor(QPalette::ButtonText, k ? Qt::red : palette().color(QPalette::ButtonText));
            kiegy_->setPalette(pal);
            QPalette dp = afaesed_->datum()->palette();
            dp.setColor(QPalette::Text, k ? Qt::red : palette().color(QPalette::Text));
            afaesed_->datum()->setPalette(dp);
        }
    } while (ujra_);
    frissul_ = false;
    fokusz();
}

void TetelAblak::fokusz() {
    FokuszKeres f = model_.fokusz();
    QWidget* w = nullptr;
    switch (f.hova) {
        case Fokusz::Nincs: return;
        case Fokusz::Datum: w = datum_->datum(); break;
        case Fokusz::Afaesed: w = afaesed_->datum(); break;
        case Fokusz::Bizszam: w = bizszam_; break;
        case Fokusz::Partnerkod: w = cegkod_; break;
        case Fokusz::Penzkod: w = penzkod_; break;
        case Fokusz::Gyujto: w = gyujto_; break;
        case Fokusz::Szoveg: w = szoveg_; break;
        case Fokusz::Rovat: w = f.sor >= 1 && f.sor <= kSorok ? sorok_[size_t(f.sor - 1)].rovat : nullptr; break;
        case Fokusz::Brutto: w = f.sor >= 1 && f.sor <= kSorok ? sorok_[size_t(f.sor - 1)].brutto : nullptr; break;
        case Fokusz::TAfaossz: w = t_afaossz_; break;
        case Fokusz::Kelt: w = kelt_ ? kelt_->datum() : datum_->datum(); break;
        case Fokusz::Telj: w = telj_ ? telj_->datum() : datum_->datum(); break;
    }
    if (w) QTimer::singleShot(0, w, [w] { w->setFocus(Qt::OtherFocusReason); });
}

void TetelAblak::mentes() {
    if (!shell::commit_focused(this)) return;
    if (!ment_->isEnabled()) return;
    if (model_.ment()) accept();
}

void TetelAblak::reject() {
    // What is typed into the box the user stands in counts as typed (one refused too).
    const bool irva = shell::commit_focused(this);
    if (model_.kilep(!irva)) QDialog::reject();
}

Parbeszedek ablak_parbeszedek(QWidget* parent) {
    Parbeszedek p;
    p.korrszamlaadat = [parent](const std::vector<KorrSor>& sorok, const KorrAdat& most) {
        return korrszamlaadat::run(sorok, most, parent);
    };
    p.osaszalkiv = [parent](table::Cursor& osaszal) { return osaszalkiv::run(osaszal, parent); };
    p.egyenleg_jelzes = [](const std::string& szoveg) { egyenleg_jelzes(szoveg); };
    return p;
}

void konyvbe2::run(QWidget* parent) {
    modell_ablak<konyvbe2>(parent, "Könyvelés", [parent](shell::Prompter& p) {
        return konyvbe2_modell(shell::globals(), p, shell::forms(), ablak_parbeszedek(parent));
    });
}

void szlabev2::run(QWidget* parent) {
    modell_ablak<szlabev2>(parent, "Kiegyenlítetlen számlák rögzítése", [parent](shell::Prompter& p) {
        return szlabev2_modell(shell::globals(), p, shell::forms(), ablak_parbeszedek(parent));
    });
}

void szlamod2::run(bool kiegyenlitett, uint32_t n, QWidget* parent) {
    modell_ablak<szlamod2>(parent, "Kiegyenlítetlen számlák módosítása", [=](shell::Prompter& p) {
        return szlamod2_modell(shell::globals(), p, shell::forms(), kiegyenlitett, n, ablak_parbeszedek(parent));
    });
}

void konyvmo2::run(const table::Cursor& vexo, uint32_t n, QWidget* parent) {
    modell_ablak<konyvmo2>(parent, "Könyvelési tétel módosítása", [&vexo, n, parent](shell::Prompter& p) {
        return konyvmo2_modell(shell::globals(), p, shell::forms(), vexo, n, ablak_parbeszedek(parent));
    });
}

}  // namespace vexo::cashbook
