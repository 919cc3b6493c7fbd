#include "cashbook/rkivonat_view.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "cashbook/ablakresz.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

namespace vexo::cashbook {

namespace {

void hiba(const Status& st) {
    if (!st.ok()) shell::control_prompter().message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
}

QPushButton* gomb(QWidget* parent, const char* felirat, const char* tipp = nullptr) {
    auto* b = new QPushButton(QString::fromUtf8(felirat), parent);
    if (tipp) b->setToolTip(QString::fromUtf8(tipp));
    b->setAutoDefault(false);
    return b;
}

bool gyujtos(const Kivonat& m) { return m.fajta() == KivonatFajta::Gyujto; }

}  // namespace

// ---- the details window ----

kivonat_reszletek::kivonat_reszletek(Kivonat& model, rkivonat& osszesito)
    : QDialog(&osszesito, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint), model_(model), osszesito_(osszesito) {
    setModal(false);
    setObjectName("reszletek");
    const char* maszk = "999 999 999";
    racs_ = new shell::KimutatasRacs(model_.tetelek(),
                                     {{"Sorsz.", "sorszam", "", 50, true, false, std::string()},
                                      {"Dátum", "datum", "", 80, false, false, std::string("datum")},
                                      {"Áfa esedék.", "afaesed", "", 80, false, false, std::string("afaesed")},
                                      {"Bizonylatszám", "bizszam", "", 110},
                                      {"Szöveg", "szoveg", "", 160},
                                      {"Bev./kia.", "bevetel", "", 60},
                                      {"Gyűjtő", "gyujto", "", 45},
                                      {"Rovat", "rovat", "", 45},
                                      {"ÁFA%", "afaszaz", "", 60},
                                      {"Nettó", "netto", maszk, 90},
                                      {"ÁFA", "afa", maszk, 90},
                                      {"Bruttó", "brutto", maszk, 90}},
                                     this);
    racs_->setObjectName("Grid1");
    szamozatlan_kek_dolt(*racs_);
    racs_->set_sorvaltas([this](int) { sor_mutat(); });
    penztar_ = new QLineEdit(this);
    penztar_->setReadOnly(true);
    penztar_->setToolTip(QStringLiteral("Pénzforgalom helye"));
    partner_ = new QLineEdit(this);
    partner_->setReadOnly(true);
    partner_->setToolTip(QStringLiteral("Partner neve"));
    nyomtatas_ = gomb(this, "Nyo&mtatás", "Táblázat kinyomtatása");
    shell::jobb_klikkre(nyomtatas_, [this] { exportal(); });
    bezaras_ = gomb(this, "&Bezárás");
    ablakok_ = gomb(this, "&Ablakok rendezése");
    connect(nyomtatas_, &QPushButton::clicked, this, &kivonat_reszletek::nyomtat);
    connect(bezaras_, &QPushButton::clicked, this, &kivonat_reszletek::reject);
    connect(ablakok_, &QPushButton::clicked, this, &kivonat_reszletek::rendez);
    auto* also = new QHBoxLayout;
    also->addWidget(penztar_, 1);
    also->addWidget(partner_, 1);
    for (auto* b : {nyomtatas_, bezaras_, ablakok_}) also->addWidget(b);
    auto* all = new QVBoxLayout(this);
    all->addWidget(racs_, 1);
    all->addLayout(also);
    resize(980, 360);
}

void kivonat_reszletek::kovet(uint32_t recno) {
    hiba(model_.kovet(recno));
    setWindowTitle(shell::qs(model_.reszletek_cim(recno)));
    hiba(racs_->olvas());
    sor_mutat();
}

void kivonat_reszletek::sor_mutat() {
    int r = racs_->aktualis();
    auto szoveg = [&](const char* f) {
        Value v = r >= 0 ? racs_->lista().mezo(r, f) : Value();
        return v.is_text() ? shell::qs(v.text()).trimmed() : QString();
    };
    penztar_->setText(r >= 0 ? shell::qs(model_.penztar_nev(shell::ss(szoveg("penzkod")))) : QString());
    partner_->setText(szoveg("cegnev"));
}

void kivonat_reszletek::nyomtat() {
    shell::globals().fel1 = shell::ss(windowTitle());
    shell::racs_nyomtat("rovresz", model_.tetelek(), this);
    hiba(racs_->olvas());
}

void kivonat_reszletek::exportal() {
    shell::racs_export(model_.tetelek(), gyujtos(model_) ? "Gyűjtő-Rovatszám_részletező_" : "Rovatszám_részletező_", this);
}

void kivonat_reszletek::rendez() {
    QWidget* fo = osszesito_.parentWidget() ? osszesito_.parentWidget()->window() : nullptr;
    QRect t = fo ? fo->geometry() : (screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768));
    int fel = t.height() / 2;
    osszesito_.setGeometry(t.x(), t.y(), t.width(), fel);
    setGeometry(t.x(), t.y() + fel, t.width(), t.height() - fel);
}

void kivonat_reszletek::reject() { osszesito_.reszletek_rejt(); }

// ---- the summary ----

shell::KimutatasLeiras rkivonat::leiras(KivonatFajta fajta) {
    shell::KimutatasLeiras l;
    const bool gy = fajta == KivonatFajta::Gyujto;
    // The collector extract shows its amounts as plain numbers.
    const char* maszk = gy ? "" : "9 999 999 999";
    l.nev = gy ? "gkivonat" : "rkivonat";
    l.cim = gy ? "Gyűjtő / Rovatszám kivonat" : "Rovatszám kivonat";
    l.hazon = gy ? 37 : 36;
    if (gy) l.oszlopok.push_back({"Gyűjtő", "gyujtokod", "", 50, false, false, std::string("gyujtokod")});
    std::vector<shell::KimutatasOszlop> rest = {{"Rovatsz.", "rovatszam", "", 60, false, false, std::string("rovatszam")},
                                                {"Rovatnév", "rovatnev", "", 220, false, false, std::string("rovatnev")},
                                                {"Menny.", "menny", "", 60},
                                                {"Nettó", "netto", maszk, 105},
                                                {"Áfa", "afa", maszk, 105},
                                                {"Bruttó", "brutto", maszk, 105}};
    l.oszlopok.insert(l.oszlopok.end(), rest.begin(), rest.end());
    l.idoszak = true;
    l.idoszak_kezdet = shell::kPeriodCount - 1;  // "Más intervallum": the whole year
    l.valtas_tilt = true;
    l.nyomtatas = gy ? "gkivonat" : "rkivonat";
    l.export_nev = gy ? "Gyűjtő-Rovatszám_kivonat_" : "Rovatszám_kivonat_";
    l.szelesseg = 760;
    l.magassag = 420;
    return l;
}

rkivonat::rkivonat(Kivonat& model, QWidget* parent)
    : shell::kimutatas(
          leiras(model.fajta()), model.osszesito(),
          [&model](const shell::Period& p, const Halad& h) -> Result<bool> {
              return model.futtat(p.tol, p.ig, h);
          },
          parent),
      model_(model) {
    reszletek_ = gomb(this, "R&észletek >>");
    reszletek_->setObjectName("reszletek");
    reszletek_->setEnabled(false);
    gombok()->insertWidget(2, reszletek_);
    connect(reszletek_, &QPushButton::clicked, this, &rkivonat::reszletek_valt);
    ablak_ = new kivonat_reszletek(model_, *this);
    racs()->set_sorvaltas([this](int) {
        if (vanablak_) ablak_->kovet(aktualis_recno());
    });
    futas_utan = [this](bool talalt) { futas_vege(talalt); };
    if (gyujtos(model_))
        nyomtatas_elott = [this] {
            // The summary prints by collector and code, and the grid keeps that order.
            Status st = racs()->sorrend("gyujtokod");
            if (!st.ok()) shell::control_prompter().message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
        };
}

uint32_t rkivonat::aktualis_recno() const {
    int r = racs()->aktualis();
    return r >= 0 ? racs()->lista().recno(r) : 0;
}

void rkivonat::futas_vege(bool talalt) {
    shell::Period p = periodus();
    shell::globals().idoszak = shell::idoszak_szoveg(p.tol, p.ig);
    if (!talalt) {
        reszletek_->setEnabled(false);
        reszletek_rejt();
        shell::control_prompter().message(shell::Ikon::Figyelmeztetes, shell::kCimProgram, kNincsTetel);
        return;
    }
    // The details, when shown, already follow the first row (the grid made it current).
    reszletek_->setEnabled(true);
}

void rkivonat::reszletek_valt() {
    if (vanablak_) {
        reszletek_rejt();
        return;
    }
    vanablak_ = true;
    reszletek_->setText(QString::fromUtf8("<< R&észletek"));
    ablak_->kovet(aktualis_recno());
    ablak_->show();
    ablak_->raise();
    ablak_->activateWindow();
    ablak_->racs()->setFocus();
}

void rkivonat::reszletek_rejt() {
    vanablak_ = false;
    reszletek_->setText(QString::fromUtf8("R&észletek >>"));
    ablak_->hide();
}

void rkivonat::run(KivonatFajta fajta, QWidget* parent) {
    shell::Globals& g = shell::globals();
    auto m = Kivonat::nyit(fajta, {g.hova, g.hovape, std::filesystem::current_path(), g.ev, g.collation});
    if (!megnyitva(m)) return;
    rkivonat form(*m, parent);
    form.exec();
}

}  // namespace vexo::cashbook
