#include "pension/nyplista_view.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "payroll/lists/listaablak.h"
#include "pension/ablakreszek.h"
#include "platform/table/fields.h"
#include "shell/gridmodel.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/listak.h"
#include "shell/sajcontrol.h"
#include "payroll/month/modatadas.h"

namespace vexo::pension {

namespace {

Value osszeg(const Decimal& d) { return d.is_zero() ? Value(std::string()) : Value(d); }

std::vector<shell::GridColumn> oszlopok() {
    return {{"Nyomtat", "", true, true, true, 60},
            {"Név", "", false, true, false, 200},
            {"Kód", "", false, true, false, 50},
            {"Nyugdíjpénztár neve", "", false, true, false, 200},
            {"Befizetés", "999 999 999", false, true, false, 90},
            {"M.váll. kieg.", "999 999 999", false, true, false, 90},
            {"M.adói kieg.", "999 999 999", false, true, false, 90},
            {"Kód", "", false, true, false, 50},
            {"Önkéntes ny.pénztár neve", "", false, true, false, 200},
            {"Tagdíj", "999 999 999", false, true, false, 90}};
}

Value cella(const Nyplista& m, int r, int c) {
    const Nyplista::Sor& x = m.sorok()[size_t(r)];
    switch (c) {
        case 0: return Value(x.nyomtat);
        case 1: return Value(x.nev);
        case 2: return Value(x.mnykod);
        case 3: return Value(x.mnynev);
        case 4: return osszeg(x.befizetes);
        case 5: return osszeg(x.mvkiego);
        case 6: return osszeg(x.makiego);
        case 7: return Value(x.onkmnykod);
        case 8: return Value(x.onkmnynev);
        default: return osszeg(x.nyugjarm);
    }
}

}  // namespace

nyplista_ablak::nyplista_ablak(std::unique_ptr<Nyplista> model, shell::Prompter& p, Nyplista::Nyomtato nyomtato,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      m_(std::move(model)),
      p_(p),
      nyomtato_(std::move(nyomtato)) {
    setModal(true);
    racs_ = new QTableView(this);
    Nyplista& m = *m_;
    sorok_ = new shell::GridModel(
        oszlopok(), [&m] { return int(m.sorok().size()); }, [&m](int r, int c) { return cella(m, r, c); },
        [&m](int r, int, const Value& v) -> Status {
            m.pipa(size_t(r), table::bool_of(v));
            return {};
        },
        racs_);
    shell::GridDelegate::install(racs_, *sorok_);
    setObjectName("nyplista");
    setWindowTitle(QStringLiteral("Lista a magánnyugdíjpénztári befizetésekről"));
    racs_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    racs_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    const HonapSor hs = honap_sor(this, true, [this](int ho) {
        m_->honap_be(ho);
        mutat();
    });
    honap_ = hs.lista;

    auto gomb = [this](const char* felirat, const char* tipp) {
        auto* b = new QPushButton(QString::fromUtf8(felirat), this);
        b->setToolTip(QString::fromUtf8(tipp));
        b->setAutoDefault(false);
        return b;
    };
    befizetesek_ = gomb("&Befizetések listája", "Nyugdíjpénztári befizetések listája (6%)");
    onkentes_ = gomb("Önkéntes bef. &listája", "Önkéntes magánnyugdíjpénztári befizetések listája");
    reszletek_ = gomb("&Részletek", "Béradatok részleteinek megjelenítése");
    connect(befizetesek_, &QPushButton::clicked, this, [this] { nyomtat(false); });
    connect(onkentes_, &QPushButton::clicked, this, [this] { nyomtat(true); });
    connect(reszletek_, &QPushButton::clicked, this, [this] {
        const int r = racs_->currentIndex().row();
        if (r < 0 || size_t(r) >= m_->sorok().size()) return;
        shell::Globals& g = shell::globals();
        const payroll::entry::Urlap u = m_->reszletek(size_t(r), g);
        if (u.nev.empty() || !shell::forms().open(u.nev, payroll::ModAtadas{u.mod}.ertekek()))
            p_.message(shell::Ikon::Informacio, shell::kCimFigyelem, shell::kNotAvailable);
        g.hazon = 1;
        m_->honap_be(m_->honap());
        sorok_->reload();
        racs_->setCurrentIndex(sorok_->index(std::min(r, sorok_->rowCount() - 1), 0));
        racs_->setFocus();
    });
    auto [kijelol, torol] = payroll::lists::jelolo_gombok(
        this, {"Kij&elöl", "Mindent kijelöl nyomtatásra"}, {"&Töröl", "Minden nyomtatásra kijelölést töröl"},
        [this](bool be) {
            m_->mind(be);
            mutat();
            racs_->setFocus();
        });
    kilepes_ = gomb("&Kilépés", "Vissza a főmenühöz");
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);

    auto* honapsor = new QHBoxLayout;
    honapsor->addStretch();
    honapsor->addWidget(hs.cimke);
    honapsor->addWidget(honap_);
    auto* gombsor = new QHBoxLayout;
    for (QPushButton* b : {befizetesek_, onkentes_, reszletek_, kijelol, torol}) gombsor->addWidget(b);
    gombsor->addStretch();
    gombsor->addWidget(kilepes_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(racs_, 1);
    all->addLayout(honapsor);
    all->addLayout(gombsor);
    resize(1000, 560);
    mutat();
    honap_->setFocus();
}

void nyplista_ablak::mutat() {
    sorok_->reload();
    if (sorok_->rowCount() > 0) racs_->setCurrentIndex(sorok_->index(0, 0));
}

void nyplista_ablak::nyomtat(bool onkentes) {
    shell::globals().idoszak = shell::honap(m_->honap());
    const Status st = m_->nyomtat(onkentes, nyomtato_);
    if (!st.ok() && st.error().kind != ErrorKind::Cancelled) p_.message(shell::Ikon::Hiba, "Hiba!", st.error().message);
    mutat();
    racs_->setFocus();
}

void nyplista_ablak::run(QWidget* parent) {
    QWidget* ablak = nullptr;
    payroll::lists::menubol(26, false, parent, [&](shell::Prompter& p) -> Result<std::unique_ptr<QDialog>> {
        auto m = Nyplista::nyit(shell::globals(), p, std::filesystem::current_path());
        if (!m) return m.error();
        auto w = std::make_unique<nyplista_ablak>(
            std::move(*m), p, lista_nyomtato(ablak), parent);
        ablak = w.get();
        return std::unique_ptr<QDialog>(std::move(w));
    });
}

}  // namespace vexo::pension
