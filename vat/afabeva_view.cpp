#include "vat/afabeva_view.h"

#include <QButtonGroup>
#include <QColor>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

#include "shell/datumint.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/kimutatas_view.h"
#include "shell/nyexport.h"
#include "shell/sajcontrol.h"
#include "shell/sajprogbar.h"
#include "shell/sajtextbox.h"
#include "shell/torzs.h"
#include "shell/uzenet.h"
#include "shell/mdftelepit.h"

namespace vexo::vat {

using shell::qs;

namespace {

constexpr const char* kMaszk = "9 999 999 999";

std::vector<shell::KimutatasOszlop> sor_oszlopok() {
    return {{"Sorsz.", "sorszam", "", 50},
            {"Megnevezés", "sornev", "", 400},
            {"Adó alap", "adoalap", kMaszk, 110, true},
            {"Adó", "adoosszeg", kMaszk, 110, true}};
}

std::vector<shell::KimutatasOszlop> mg_oszlopok() {
    shell::KimutatasOszlop o[] = {{"Adószám", "partadosz", "", 100},   {"Bevallás d.", "bevdatum", "", 80},
                                  {"Teljesítés", "datum", "", 80},     {"Megnevezés", "tmegnev", "", 180},
                                  {"VTSZ", "vtsz", "", 80},            {"Menny. (kg)", "menny", "9 999 999 999", 100, true},
                                  {"Adóalap", "netto", "9 999 999 999", 100, true}, {"Bizonylatszám", "bizszam", "", 110},
                                  {"Part.azon.", "partkod", "", 70},   {"Partner", "partnev", "", 180}};
    return {std::begin(o), std::end(o)};
}

std::vector<shell::KimutatasOszlop> partner_oszlopok() {
    return {{"Partner neve", "partnev", "", 220},        {"Adószám", "adoszam", "", 100},
            {"Fiz. db", "fizdb", "9 999 999 999", 60, true}, {"Fiz. adóalap", "fiznetto", kMaszk, 110, true},
            {"Fiz. ÁFA", "fizafa", kMaszk, 110, true},   {"Lev. db", "levdb", "9 999 999 999", 60, true},
            {"Lev. adóalap", "levnetto", kMaszk, 110, true}, {"Lev. ÁFA", "levafa", kMaszk, 110, true}};
}

std::vector<shell::KimutatasOszlop> szamla_oszlopok() {
    return {{"Számla sorszáma", "bizszam", "", 200},
            {"Teljesítés", "telj", "", 90},
            {"Adó alap", "netto", kMaszk, 110, true},
            {"Adó", "afa", kMaszk, 110, true}};
}

const char* const kMgTagek[3] = {"partadosz", "bevdatum", "datum"};

}  // namespace

afabeva::afabeva(Afabeva& model, QWidget* parent) : QDialog(parent), m_(model), qt_prompter_(this) {
    const AfabevEv& ev = m_.ev();
    ora = [] { return shell::today(); };
    setObjectName(qs(ev.nev));
    setWindowTitle(QStringLiteral("ÁFA bevallás"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setMinimumSize(ev.lapok == 1 ? 600 : 633, 384);
    resize(900, 600);

    pf1_ = new QTabWidget(this);
    pf1_->setObjectName("PF1");
    // The active page's tab caption in bold, the others plain.
    pf1_->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
    // Page 1: the rows.
    racs1_ = new shell::KimutatasRacs(m_.sorok(), sor_oszlopok(), pf1_);
    racs1_->setObjectName("grid1");
    racs1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pf1_->addTab(racs1_, qs(ev.lap1));
    if (ev.lapok >= 2) {
        // Page 2: the agricultural items.
        auto* p2 = new QWidget(pf1_);
        p2->setObjectName("P2");
        auto* l2 = new QVBoxLayout(p2);
        auto* og = new QGroupBox(p2);
        og->setObjectName("og1");
        auto* ogl = new QHBoxLayout(og);
        og1_1_ = new QRadioButton(QStringLiteral("07 - Értékesítés"), og);
        og1_2_ = new QRadioButton(QStringLiteral("08 - Beszerzés"), og);
        og1_1_->setChecked(true);
        ogl->addWidget(og1_1_);
        ogl->addWidget(og1_2_);
        ogl->addStretch();
        auto oszlopok = mg_oszlopok();
        for (int i = 0; i < 3; ++i) oszlopok[size_t(i)].sorrend = kMgTagek[i];
        racs2_ = new shell::KimutatasRacs(m_.mgnyil(), oszlopok, p2);
        racs2_->setObjectName("grid2");
        auto* mgg = new QHBoxLayout;
        uj_ = new QPushButton(QStringLiteral("&Új tétel"), p2);
        modositas_ = new QPushButton(QStringLiteral("&Módosítás"), p2);
        torles_ = new QPushButton(QStringLiteral("&Törlés"), p2);
        for (auto* b : {uj_, modositas_, torles_}) {
            b->setAutoDefault(false);
            mgg->addWidget(b);
        }
        mgg->addStretch();
        l2->addWidget(og);
        l2->addWidget(racs2_, 1);
        l2->addLayout(mgg);
        pf1_->addTab(p2, QStringLiteral("Mezőgazdasági termékek nyilatkozata"));
    } else {
        // The rows alone: no page frame to choose from.
        pf1_->tabBar()->hide();
        pf1_->setDocumentMode(true);
    }
    // Page 3: the itemised partner data.
    if (ev.tetelesadat()) {
        auto* p3 = new QWidget(pf1_);
        p3->setObjectName("P3");
        auto* l3 = new QVBoxLayout(p3);
        racs3_ = new shell::KimutatasRacs(*m_.partnerek(), partner_oszlopok(), p3);
        racs3_->setObjectName("grid3");
        racs4_ = new shell::KimutatasRacs(*m_.szamlak(), szamla_oszlopok(), p3);
        racs4_->setObjectName("grid4");
        racs4_->modell().set_style([this](int row, int, int role) -> QVariant {
            if (role != Qt::ForegroundRole) return {};
            Value v = racs4_->lista().mezo(row, "bevetel");
            bool bevetel = v.type() == ValueType::Logical && v.logical();
            return bevetel ? QColor(128, 0, 64) : QColor(0, 0, 128);
        });
        racs3_->set_sorvaltas([this](int sor) { partner_szamlai(sor); });
        l3->addWidget(racs3_, 1);
        l3->addWidget(racs4_, 1);
        pf1_->addTab(p3, QStringLiteral("Tételes adatszolgáltatás"));
    }

    // The band along the bottom.
    idoszak_ = new shell::datumint(this);
    rendezes_ = new QPushButton(QStringLiteral("&Rendezés"), this);
    rendezes_->setObjectName("Command1");
    rendezes_->setToolTip(QStringLiteral("Adatok szelektálása, rendezése"));
    rendezes_->setDefault(true);
    nyomtatas_ = new QPushButton(QStringLiteral("&Nyomtatás"), this);
    nyomtatas_->setObjectName("Command2");
    nyomtatas_->setToolTip(QStringLiteral("Táblázat nyomtatása"));
    kilepes_ = new QPushButton(QStringLiteral("&Kilépés"), this);
    kilepes_->setObjectName("Command3");
    kilepes_->setToolTip(QStringLiteral("Vissza a főmenühöz"));
    QString felirat = qs(ev.export_felirat);
    export_ = new QPushButton(felirat.replace(QStringLiteral("Exp."), QStringLiteral("&Exp.")), this);
    export_->setObjectName("Command4");
    export_->setToolTip(QStringLiteral("Exportálás az ABEV nyomtatványkitöltő programba"));
    for (auto* b : {nyomtatas_, kilepes_, export_}) b->setAutoDefault(false);
    halad_ = new shell::sajprogbar(this);
    halad_->setObjectName("Sajprogbar1");
    halad_->setMinimumHeight(18);

    auto* also = new QHBoxLayout;
    also->addWidget(idoszak_);
    also->addStretch();
    for (auto* b : {rendezes_, nyomtatas_, export_, kilepes_})
        if (b != export_ || !ev.export_felirat.empty()) also->addWidget(b);
    export_->setVisible(!ev.export_felirat.empty());
    auto* fo = new QVBoxLayout(this);
    fo->addWidget(pf1_, 1);
    fo->addLayout(also);
    fo->addWidget(halad_);

    connect(rendezes_, &QPushButton::clicked, this, &afabeva::futtat);
    connect(nyomtatas_, &QPushButton::clicked, this, &afabeva::nyomtat);
    if (!ev.tartomanyos) shell::jobb_klikkre(nyomtatas_, [this] { xls(); });
    connect(export_, &QPushButton::clicked, this, &afabeva::exportal);
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);
    if (racs2_) {
        connect(uj_, &QPushButton::clicked, this, &afabeva::uj_tetel);
        connect(modositas_, &QPushButton::clicked, this, &afabeva::tetel_modositas);
        connect(torles_, &QPushButton::clicked, this, &afabeva::tetel_torles);
        connect(og1_1_, &QRadioButton::toggled, this, [this](bool) { mgnyilfrissit(); });
        connect(racs2_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
            if (c > 2) return;
            mg_rend_ = c;
            for (int i = 0; i < 3; ++i) racs2_->modell().set_header_bold(i, i == c);
        });
    }
    connect(pf1_, &QTabWidget::currentChanged, this, [this](int i) { lap_aktival(i + 1); });
    // Entry 1, January of the year, at opening; the list's and the dates' changes follow the
    // state table.
    connect(idoszak_->combo1(), &QComboBox::currentIndexChanged, this, [this](int i) {
        m_.allapot().idoszak_valasztas(i + 1);
        allapot();
    });
    for (shell::sajtextbox* b : {idoszak_->dattol(), idoszak_->datig()})
        connect(b, &QLineEdit::textChanged, this, [this] {
            m_.allapot().datum_valtozas();
            allapot();
            // Page 2's list follows the dates shown; its buttons keep the last refresh's state.
            if (racs2_ && m_.allapot().fazis() != AfabevAllapot::Fazis::NemSzamolt) {
                m_.mg_szur(periodus(), og1_1_->isChecked());
                (void)racs2_->olvas();
            }
        });
    idoszak_->combo1()->setCurrentIndex(0);
    m_.allapot().nyitas();
    allapot();
    (void)racs1_->olvas();
    // The return up to 1999 keeps its size.
    if (shell::globals().ablmaxim && !ev.tartomanyos) setWindowState(windowState() | Qt::WindowMaximized);
}

shell::Prompter& afabeva::prompter() { return prompter_ ? *prompter_ : qt_prompter_; }

AfabevIdoszak afabeva::periodus() const {
    // The dates shown: a box's text as typed, before it is left, when it reads as a date.
    auto mutatott = [](const shell::sajtextbox* b, const Date& mentett) {
        auto d = Date::parse(shell::ss(b->text()));
        return d ? *d : mentett;
    };
    shell::Period p = idoszak_->period();
    return {idoszak_->combo1()->currentIndex() + 1, mutatott(idoszak_->dattol(), p.tol), mutatott(idoszak_->datig(), p.ig)};
}

void afabeva::allapot() {
    const AfabevGombok& g = m_.allapot().gombok();
    rendezes_->setEnabled(g.rendezes);
    nyomtatas_->setEnabled(g.nyomtatas);
    export_->setEnabled(g.exportal);
    idoszak_->dattol()->setEnabled(g.datumok);
    idoszak_->datig()->setEnabled(g.datumok);
    for (int i = 1; i < pf1_->count(); ++i) pf1_->setTabEnabled(i, g.lapok);
}

void afabeva::futtat() {
    // A date typed and not yet left (the access key, or a click that takes no focus) is the
    // date shown: it is taken first, and one that is no date stops here with the box's warning.
    if (!idoszak_->dattol()->commit() || !idoszak_->datig()->commit()) return;
    const AfabevIdoszak p = periodus();
    // An empty date is no period: a return without its first or last day cannot be filed.
    for (auto [ures, doboz, szoveg] : {std::tuple{p.tol.is_empty(), idoszak_->dattol(), "Nem adta meg a kezdő dátumot!"},
                                       std::tuple{p.ig.is_empty(), idoszak_->datig(), "Nem adta meg a végdátumot!"}}) {
        if (!ures) continue;
        prompter().message(shell::Ikon::Figyelmeztetes, "Hibás érték", szoveg);
        doboz->setFocus();
        return;
    }
    const bool teteles = m_.ev().tetelesadat();
    if (racs2_) m_.mg_szur(p, og1_1_->isChecked());
    if (teteles) shell::uzenetbe("Adatok rendezése...", "ÁFA bevallás adatainak kigyűjtése");
    halad_->setMaxertek(1);
    halad_->setErtek(0);
    Status st = m_.rendezes(p, [this](uint32_t r, uint32_t n) {
        halad_->setMaxertek(n);
        halad_->setErtek(r);
    });
    if (teteles) shell::uzenetki();
    if (!st.ok()) {
        prompter().message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
        if (st.error().kind == ErrorKind::NotFound) shell::mdf_felajanl(prompter());
        return;
    }
    halad_->kesz();
    (void)racs1_->olvas();
    allapot();
    if (racs3_) {
        (void)racs3_->olvas();
        pf1_->tabBar()->setTabTextColor(2, m_.teteles().partnerek.empty() ? QColor(0, 0, 0) : QColor(255, 0, 0));
    }
    mgnyilfrissit();
    if (pf1_->currentIndex() == 1) lap_aktival(2);
}

void afabeva::mg_gombok() {
    if (!racs2_) return;
    auto n = m_.mg_darab();
    const bool van = n && *n > 0;
    modositas_->setEnabled(van);
    torles_->setEnabled(van);
}

void afabeva::mgnyilfrissit() {
    if (m_.allapot().fazis() == AfabevAllapot::Fazis::NemSzamolt) return;
    if (!racs2_) {
        racs1_->setFocus();
        return;
    }
    m_.mg_szur(periodus(), og1_1_->isChecked());
    if (m_.ev().tetelesadat()) mg_gombok();
    (void)racs2_->olvas();
    (pf1_->currentIndex() == 0 ? static_cast<QWidget*>(racs1_) : racs2_)->setFocus();
}

void afabeva::lap_aktival(int lap) {
    m_.allapot().lap_aktivalas(lap);
    allapot();
    if (lap == 2 && racs2_) {
        mg_gombok();
        racs2_->setFocus();
    } else if (lap == 3 && racs3_) {
        racs3_->setFocus();
        partner_szamlai(racs3_->aktualis());
    }
}

void afabeva::partner_szamlai(int sor) {
    int64_t kod = 0;
    if (sor >= 0) {
        Value v = racs3_->lista().mezo(sor, "partkod");
        kod = v.is_numeric() ? v.as_decimal().to_int64().value_or(0) : 0;
    }
    m_.szamlak_szur(kod);
    (void)racs4_->olvas();
}

std::string afabeva::nyomtatasi_idoszak(int lap) const {
    const auto& szamolt = m_.allapot().szamolt();
    return (lap == 2 || !szamolt ? periodus() : *szamolt).szoveg();
}

void afabeva::nyomtat() {
    if (!nyomtatas_->isEnabled()) return;
    shell::Globals& g = shell::globals();
    const int lap = pf1_->currentIndex() + 1;
    if (lap == 1) {
        g.idoszak = nyomtatasi_idoszak(1);
        shell::racs_nyomtat("afabeval", m_.sorok(), this);
        (void)m_.sorok().go_top();
    } else if (lap == 3 && racs3_) {
        g.idoszak = nyomtatasi_idoszak(3);
        shell::racs_nyomtat("tetafabev", *m_.partnerek(), this, {{"FOCIM", Value("TÉTELES ÁFA BEVALLÁS")}});
        (void)m_.partnerek()->go_top();
    } else {
        g.idoszak = nyomtatasi_idoszak(2);
        const bool ert = og1_1_->isChecked();
        const std::string ev2 = years::szoveg(m_.ev().ev).substr(2);
        shell::racs_nyomtat(
            "mgnyil", m_.mgnyil(), this,
            {{"idoszak2", Value(ev2 + (ert ? "65-07" : "65-08"))},
             {"idoszak3", Value(ert ? "A mezőgazdasági termékek fordított adózás keretében történt értékesítésére vonatkozó nyilatkozat"
                                    : "A mezőgazdasági termékek fordított adózás keretében történt beszerzésére vonatkozó nyilatkozat")}});
        (void)m_.mgnyil().go_top();
    }
    (void)racs1_->olvas();
}

void afabeva::xls() {
    if (!nyomtatas_->isEnabled()) return;
    const int lap = pf1_->currentIndex() + 1;
    if (lap == 1)
        shell::racs_export(m_.sorok(), "Áfa_bevallás_", this);
    else if (lap == 3 && racs3_)
        shell::racs_export(*m_.partnerek(), "Tételes_áfa_összesítő_", this);
    else
        shell::racs_export(m_.mgnyil(), "Áfa_bevallás_mg_fordáafanyil_", this);
}

void afabeva::exportal() {
    if (!export_->isEnabled()) return;
    const AfabevEv& ev = m_.ev();
    const Date ma = ora();
    const std::string javaslat = m_.export_javaslat(ma);
    std::string cel;
    if (cel_kerdes) {
        cel = cel_kerdes(javaslat);
    } else if (ev.tetelesadat()) {
        cel = shell::ss(QFileDialog::getExistingDirectory(this));
    } else {
        cel = shell::ss(QFileDialog::getSaveFileName(this, QStringLiteral("File neve:"), qs(javaslat), QStringLiteral("*.imp")));
        if (!cel.empty() && !QString::fromStdString(cel).endsWith(QStringLiteral(".imp"), Qt::CaseInsensitive)) cel += ".imp";
    }
    if (cel.empty()) return;
    (void)m_.exportal(cel, ma, prompter(), shell::abevbeallitas(std::filesystem::current_path()));  // told by the model
    if (racs3_) {
        (void)m_.partnerek()->go_top();
        (void)racs3_->olvas();
    }
    mgnyilfrissit();
}

void afabeva::mg_dialogus(std::vector<Value> tomb, uint32_t recno) {
    shell::Globals& g = shell::globals();
    g.mgft = std::move(tomb);
    shell::forms().open("mgfordfel");
    std::vector<Value> ki = std::move(g.mgft);
    g.mgft.clear();
    const bool mentve = ki.size() > 11 && ki[11].type() == ValueType::Logical && ki[11].logical();
    if (mentve) {
        Status st = recno ? m_.mg_ment(recno, ki) : m_.mg_ment_uj(ki);
        if (!st.ok())
            prompter().message(shell::Ikon::Figyelmeztetes, "Adathiba",
                               st.error().kind == ErrorKind::Conflict || st.error().kind == ErrorKind::Locked
                                   ? std::string(shell::kModositasHiba)
                                   : st.error().message);
    }
    (void)racs2_->olvas();
    lap_aktival(2);
}

void afabeva::uj_tetel() { mg_dialogus(m_.mg_uj_tomb(ora()), 0); }

void afabeva::tetel_modositas() {
    int sor = racs2_->aktualis();
    if (sor < 0) return;
    uint32_t recno = racs2_->lista().recno(sor);
    auto t = m_.mg_tomb(recno);
    if (!t) {
        prompter().message(shell::Ikon::Hiba, shell::kCimHiba, t.error().message);
        // An item deleted meanwhile leaves the list.
        (void)racs2_->olvas();
        lap_aktival(2);
        return;
    }
    mg_dialogus(std::move(*t), recno);
}

void afabeva::tetel_torles() {
    int sor = racs2_->aktualis();
    if (sor < 0) return;
    Status st = m_.mg_torol(racs2_->lista().recno(sor));
    if (!st.ok()) prompter().message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
    (void)racs2_->olvas();
    lap_aktival(2);
}

void afabeva::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    const int w = e->size().width();
    racs1_->setColumnWidth(1, std::max(100, std::min(w - (m_.ev().lapok == 1 ? 295 : 321), 700)));
}

void afabeva::run(const AfabevEv& ev, QWidget* parent) {
    shell::Globals& g = shell::globals();
    Afabeva::Utak u;
    u.adatmappa = std::filesystem::current_path();
    u.hova = g.hova;
    u.hovas = g.hovas;
    u.hovap = g.hovap;
    u.mgnyil = g.ktar + "/mgnyil.dbf";
    u.aktazon = g.aktazon.value_or("");
    u.rendezes = g.collation;
    u.ev = g.ev;
    auto m = Afabeva::nyit(ev, std::move(u));
    if (!m) {
        shell::control_prompter().message(shell::Ikon::Hiba, shell::kCimHiba, m.error().message);
        return;
    }
    g.hazon = 21;
    {
        afabeva form(*m, parent);
        form.exec();
    }
    g.hazon = 1;
}

}  // namespace vexo::vat
