#include "cashbook/partnerossz_view.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "cashbook/ablakresz.h"
#include "cashbook/nyomtato.h"
#include "cashbook/tetel.h"
#include "platform/table/structure.h"
#include "shell/datumint.h"
#include "shell/globals.h"
#include "shell/listak.h"
#include "shell/nyexport.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/uzenet.h"

namespace vexo::cashbook {

namespace {

using shell::qs;
using shell::ss;

QPushButton* gomb(QWidget* parent, const QString& felirat, const char* nev, const char* tipp = nullptr) {
    auto* b = new QPushButton(felirat, parent);
    b->setObjectName(QString::fromUtf8(nev));
    if (tipp) b->setToolTip(QString::fromUtf8(tipp));
    b->setAutoDefault(false);
    return b;
}

constexpr int kDatumOszlop = 2;

std::vector<shell::KimutatasOszlop> partner_oszlopok() {
    const char* m = "9 999 999 999";
    return {{"Partner neve", "partnev", "", 220},
            {"Adószám", "adoszam", "", 100},
            {"Bev. db", "fizdb", "", 55},
            {"Bev. nettó", "fiznetto", m, 95},
            {"Bev. ÁFA", "fizafa", m, 90},
            {"Bev. bruttó", "fizbrutto", m, 95},
            {"Kia. db", "levdb", "", 55},
            {"Kiad. nettó", "levnetto", m, 95},
            {"Kiad. ÁFA", "levafa", m, 90},
            {"Kiad. bruttó", "levbrutto", m, 95}};
}

std::vector<shell::KimutatasOszlop> tetel_oszlopok() {
    const char* m = "9 999 999 999";
    return {{"Számla sorszáma", "bizszam", "", 160},
            {"Megjegyzés", "megjegyzes", "", 220},
            {"Teljesítés", "telj", "", 90},
            {"Nettó", "netto", m, 100},
            {"ÁFA", "afa", m, 100},
            {"Bruttó", "brutto", m, 100}};
}

}  // namespace

partnerossz::partnerossz(Partnerossz& model, int ev, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      m_(model),
      ev_(ev) {
    setObjectName("partnerossz");
    setWindowTitle(QStringLiteral("Partnerenkénti összesítő"));
    setModal(true);

    auto* modok = new QGroupBox(this);
    auto* ml = new QVBoxLayout(modok);
    mod_ = new QButtonGroup(this);
    const char* feliratok[] = {"Partnerenkénti összesítő", "Összesítő xxKATA nyomtatványhoz", "Összesítő xxK102 nyomtatványhoz"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(feliratok[i]), modok);
        mod_->addButton(r, i + 1);
        ml->addWidget(r);
    }
    mod_->button(1)->setChecked(true);
    connect(mod_, &QButtonGroup::idClicked, this, &partnerossz::mod_valtott);

    konyvelesi_ = new QCheckBox(QStringLiteral("K&önyvelési adatok"), this);
    konyvelesi_->setObjectName("konyvelesi");
    konyvelesi_->setChecked(true);
    kiegyenlitetlen_ = new QCheckBox(QStringLiteral("Kiegyenlítetlen s&zámlák"), this);
    kiegyenlitetlen_->setObjectName("kiegyenlitetlen");
    kiegyenlitetlen_->setChecked(true);
    csak_kata_ = new QCheckBox(QStringLiteral("&Csak KATA partnerek számlái"), this);
    csak_kata_->setObjectName("csak_kata");
    auto* forrasok = new QVBoxLayout;
    for (QCheckBox* c : {konyvelesi_, kiegyenlitetlen_, csak_kata_}) forrasok->addWidget(c);

    idoszak_ = new shell::datumint(this);
    idoszak_->combo1()->setCurrentIndex(shell::kPeriodCount - 1);  // "Más intervallum": the whole year

    rendezes_ = gomb(this, QStringLiteral("&Rendezés"), "rendezes", "Adatok szelektálása, rendezése");
    rendezes_->setDefault(true);
    rendezes_->setAutoDefault(true);
    nyomtatas_ = gomb(this, QStringLiteral("&Nyomtatás"), "nyomtatas", "Táblázat nyomtatása");
    kilepes_ = gomb(this, QStringLiteral("&Kilépés"), "kilepes", "Vissza a főmenühöz");
    connect(rendezes_, &QPushButton::clicked, this, &partnerossz::rendez);
    connect(nyomtatas_, &QPushButton::clicked, this, [this] {
        NyomtatoLeiras l;
        l.formatumok = {"Összesített lista", "Kiválasztott partner tételei"};
        l.nyomtat = [this](int v, const report::PrintJob& munka) { return nyomtat(v, munka); };
        l.belyegzo = nyomtato_belyegzo;
        l.exportal = [this](int v) { exportal(v); };
        nyomtato::run(std::move(l), this);
    });
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);
    auto* gombok = new QVBoxLayout;
    for (QPushButton* b : {rendezes_, nyomtatas_, kilepes_}) gombok->addWidget(b);
    // The export buttons of the years whose forms the program writes.
    if (k102_kata_exportok(ev_)) {
        const QString yy = qs(years::szoveg(ev_).substr(2));
        k102_ = gomb(this, yy + QStringLiteral("K102 &exportálás"), "k102");
        kata_ = gomb(this, yy + QStringLiteral("KATA e&xportálás"), "kata");
        k102_->setEnabled(false);
        kata_->setEnabled(false);
        connect(k102_, &QPushButton::clicked, this, &partnerossz::k102_exportal);
        connect(kata_, &QPushButton::clicked, this, &partnerossz::kata_exportal);
        gombok->addWidget(k102_);
        gombok->addWidget(kata_);
    }

    partnerek_ = new shell::KimutatasRacs(m_.partnerek(), partner_oszlopok(), this);
    partnerek_->setObjectName("partnerek");
    // Net sums above 1,000,000 in red.
    partnerek_->modell().set_style([this](int row, int col, int role) -> QVariant {
        if (role != Qt::ForegroundRole || (col != 3 && col != 7)) return {};
        Value v = partnerek_->lista().mezo(row, col == 3 ? "fiznetto" : "levnetto");
        return v.is_numeric() && v.as_decimal() > kKataHatar ? QVariant(QColor(Qt::red)) : QVariant(QColor(Qt::black));
    });
    tetelek_ = new shell::KimutatasRacs(m_.tetelek(), tetel_oszlopok(), this);
    tetelek_->setObjectName("tetelek");
    tetelek_->setFocusPolicy(Qt::ClickFocus);
    // Income items in dark crimson, expense items in dark blue.
    tetelek_->modell().set_style([this](int row, int, int role) -> QVariant {
        if (role != Qt::ForegroundRole) return {};
        Value v = tetelek_->lista().mezo(row, "bevetel");
        const bool bev = v.type() == ValueType::Logical && v.logical();
        return bev ? QColor(128, 0, 64) : QColor(0, 0, 128);
    });
    partnerek_->set_sorvaltas([this](int sor) { kovet(sor); });

    auto* felso = new QHBoxLayout;
    felso->addWidget(modok);
    felso->addLayout(forrasok);
    felso->addWidget(idoszak_);
    felso->addStretch();
    felso->addLayout(gombok);
    auto* racsok = new QSplitter(Qt::Vertical, this);
    racsok->addWidget(partnerek_);
    racsok->addWidget(tetelek_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(felso);
    all->addWidget(racsok, 1);

    setMinimumSize(552, 360);
    resize(1000, 640);
    partnerek_->setFocus();
}

void partnerossz::run(QWidget* parent) {
    shell::Globals& g = shell::globals();
    auto m = Partnerossz::nyit({g.hova, g.hovas, g.hovap, g.collation});
    if (!megnyitva(m)) return;
    partnerossz w(*m, g.ev, parent);
    if (g.bx[3]) w.setWindowState(w.windowState() | Qt::WindowMaximized);
    w.exec();
}

void partnerossz::mod_valtott(int mod) {
    konyvelesi_->setEnabled(mod == 1);
    kiegyenlitetlen_->setEnabled(mod == 1);
    csak_kata_->setEnabled(mod == 1);
    kiegyenlitetlen_->setChecked(mod == 1);
    csak_kata_->setChecked(mod == 3);
    tetelek_->modell().set_header(kDatumOszlop, mod == 1 ? "Teljesítés" : "Kiegyenlítés");
}

void partnerossz::rendez() {
    if (!shell::commit_focused(this)) return;
    if (k102_) k102_->setEnabled(false);
    if (kata_) kata_->setEnabled(false);
    PartnerosszKeres k;
    k.mod = PartnerMod(std::max(1, mod_->checkedId()));
    k.konyvelesi = konyvelesi_->isChecked();
    k.kiegyenlitetlen = kiegyenlitetlen_->isChecked();
    k.csak_kata = csak_kata_->isChecked();
    const shell::Period p = idoszak_->period();
    k.tol = p.tol;
    k.ig = p.ig;
    setEnabled(false);
    Status st = m_.rendez(k, [](std::string_view tema) {
        shell::uzenetbe("Adatok partnerenkénti kigyűjtése...", tema);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    shell::uzenetki();
    setEnabled(true);
    hibat_mutat(st);
    utolso_ = p;
    hibat_mutat(partnerek_->olvas());
    if (partnerek_->lista().sorok() == 0) kovet(-1);
    partnerek_->setFocus();
    if (st.ok() && k.mod == PartnerMod::K102 && k102_) k102_->setEnabled(true);
    if (st.ok() && k.mod == PartnerMod::Kata && kata_) kata_->setEnabled(true);
}

void partnerossz::kovet(int sor) {
    hibat_mutat(m_.kovet(sor >= 0 ? partnerek_->lista().recno(sor) : 0));
    hibat_mutat(tetelek_->olvas());
}

Status partnerossz::nyomtat(int valasztas, const report::PrintJob& munka) {
    const shell::Period p = idoszak_->period();
    const int sor = partnerek_->aktualis();
    std::string fej;
    if (sor >= 0) {
        Value n = partnerek_->lista().mezo(sor, "partnev"), a = partnerek_->lista().mezo(sor, "adoszam");
        fej = partner_fejlec(n.is_text() ? n.text() : "", a.is_text() ? a.text() : "");
    }
    shell::ListVariables vars({{"focim", Value("PARTNERENKÉNTI ÖSSZESÍTŐ")},
                               {"idoszak", Value(p.tol.to_string() + "-" + p.ig.to_string())},
                               {"idoszak2", Value(fej)}});
    Status st;
    if (valasztas == 0) {
        st = shell::print_list_to(munka, "tetafapartner", m_.partnerek(), vars, {});
        (void)m_.partnerek().go_top();
    } else {
        st = shell::print_list_to(munka, "tetafaszamlresz", m_.tetelek(), vars, {});
    }
    Status olv = partnerek_->olvas();
    if (st.ok()) st = olv;
    return st;
}

void partnerossz::exportal(int valasztas) {
    auto copy = shell::sorok_masolata(valasztas == 0 ? m_.partnerek() : m_.tetelek());
    if (!copy) {
        hibat_mutat(copy.error());
        return;
    }
    (void)shell::export_list(std::move(*copy),
                             shell::dated_name(valasztas == 0 ? "Partnerenkénti összesítő " : "Partner összesítő  "), this);
    hibat_mutat(partnerek_->olvas());
}

namespace {

KataKornyezet ablak_kornyezet(QWidget* w, shell::Prompter& p, shell::FileDialog& f) {
    shell::Globals& g = shell::globals();
    const std::filesystem::path data = std::filesystem::current_path();
    KataKornyezet k;
    k.data_folder = data;
    k.hovap = g.hovap;
    k.azonosito = g.has_client() ? *g.aktazon : std::string();
    k.kev = g.kev;
    k.abev = shell::abevbeallitas(data);
    k.ma = shell::today();
    k.prompter = &p;
    k.fajl = &f;
    k.mappa = [w]() -> std::optional<std::string> {
        QString d = QFileDialog::getExistingDirectory(w, QStringLiteral("Válassza ki az exportálás könyvtárát"));
        if (d.isEmpty()) return std::nullopt;
        return ss(d);
    };
    return k;
}

}  // namespace

void partnerossz::kataba(const std::function<Status(const std::vector<PartnerSor>&, const KataKornyezet&)>& ir) {
    auto sorok = m_.sorok();
    if (!sorok) {
        hibat_mutat(sorok.error());
        return;
    }
    shell::QtPrompter p(this);
    shell::QtFileDialog f(this);
    (void)ir(*sorok, kornyezet ? kornyezet() : ablak_kornyezet(this, p, f));
    update();
}

void partnerossz::k102_exportal() { kataba(k102_export); }

void partnerossz::kata_exportal() {
    kataba([this](const std::vector<PartnerSor>& sorok, const KataKornyezet& k) {
        return kata_export(sorok, utolso_.tol, utolso_.ig, k);
    });
}

void partnerossz::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // Whenever the window becomes active the focus goes to the partner grid.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) partnerek_->setFocus();
}

}  // namespace vexo::cashbook
