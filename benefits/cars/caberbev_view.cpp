/*
 * Presents the car register as two linked grids, cars on the left and the chosen car's months on
 * the right, with the actions on them. Both grids read straight from the model, so after the model
 * changes they only need a reload. Selecting a car makes the model load its months; opening a
 * computation or the car master is followed by reading the data again, and `frissit` then brings
 * grids, selection and buttons into line. The printout alone goes past the model and reads the
 * month table through its own cursor.
 */
#include "benefits/cars/caberbev_view.h"

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "benefits/cars/caberb_view.h"
#include "benefits/cars/catablak.h"
#include "benefits/cars/catorzs.h"
#include "shell/dialogelemek.h"
#include "platform/core/date.h"
#include "shell/globals.h"
#include "shell/gridmodel.h"
#include "shell/helpers.h"
#include "shell/listak.h"
#include "shell/sajcontrol.h"
#include "shell/torzs_view.h"

namespace vexo::benefits::cars {

using shell::qs;

namespace {

// Auto-default is switched off so that Enter keeps belonging to the dialog's one default button
// and does not move to whichever button has the focus.
QPushButton* gomb(const char* felirat, const char* nev, QWidget* szulo) {
    auto* b = new QPushButton(QString::fromUtf8(felirat), szulo);
    b->setObjectName(nev);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

caberbev::caberbev(Caberbev& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model) {
    setModal(true);
    // The year's form set decides both the object name and the month columns below.
    const bool uj = ca_urlapok(model.ev()).uj;
    setObjectName(uj ? "caberbev10" : "caberbev");
    setWindowTitle(QStringLiteral("Cégautó járulékok rögzítése"));

    autok_ = new QTableView(this);
    autok_->setObjectName("autok");
    // The count and the cells are asked from the model at each call, so no copy of the car list
    // can go stale here. The empty function leaves the grid without a write path.
    automodell_ = new shell::GridModel(
        {{"Rendszám", "", false, true, false, 90}, {"Megnevezés", ""}}, [this] { return int(model_.autok().size()); },
        [this](int r, int c) -> Value {
            const Auto& a = model_.autok()[size_t(r)];
            return Value(c == 0 ? a.rendszam : a.nev);
        },
        {}, autok_);
    shell::GridDelegate::install(autok_, *automodell_);
    autok_->setSelectionBehavior(QAbstractItemView::SelectRows);
    autok_->setSelectionMode(QAbstractItemView::SingleSelection);
    autok_->horizontalHeader()->setStretchLastSection(true);

    std::vector<shell::GridColumn> oszl;
    // Runs parallel to `oszl`: entry n names the field shown in column n. Entry 0 is just a
    // placeholder, because the month column shows `honev`. A column added to one list needs an
    // entry in the other.
    std::vector<std::string> mezok;
    if (uj) {
        oszl = {{"Hónap", ""}, {"Cégautóadó", "999 999 999"}, {"Gépj.adó", "999 999 999"}, {"FIZETENDŐ", "999 999 999"}};
        mezok = {"", "cado9", "cadocs9", "szja"};
    } else {
        oszl = {{"Hónap", ""},
                {"Alap", "999 999 999"},
                {ca_urlapok(model.ev()).szja_felirat, "999 999 999"},
                {"EHO", "999 999 999"},
                {"Munkaadói j.", "999 999 999"},
                {"ÖSSZESEN", "999 999 999"}};
        mezok = {"", "alap", "szja", "eho", "madoijar", "osszeslev"};
    }
    honapok_ = new QTableView(this);
    honapok_->setObjectName("honapok");
    honapmodell_ = new shell::GridModel(
        oszl, [this] { return int(model_.honapok().size()); },
        [this, mezok](int r, int c) -> Value {
            const CaberSor& s = model_.honapok()[size_t(r)];
            if (c == 0) return Value(s.honev);
            return Value(mezo_erteke(s.h, mezok[size_t(c)]));
        },
        {}, honapok_);
    shell::GridDelegate::install(honapok_, *honapmodell_);
    honapok_->setSelectionBehavior(QAbstractItemView::SelectRows);
    honapok_->setSelectionMode(QAbstractItemView::SingleSelection);

    szamf_ = gomb("&Számfejtés", "szamfejtes", this);
    szamf_->setDefault(true);
    torzs_ = gomb("&Cégautó törzs", "torzs", this);
    kilepes_ = gomb("&Kilépés", "kilepes", this);
    karton_ = gomb("Karto&n nyomt.", "karton", this);
    modositas_ = gomb("&Módosítás", "modositas", this);
    torles_ = gomb("&Törlés", "torles", this);

    auto* bal = new QVBoxLayout;
    bal->addWidget(autok_, 1);
    auto* g1 = new QHBoxLayout;
    for (QPushButton* b : {szamf_, torzs_, kilepes_}) g1->addWidget(b);
    bal->addLayout(g1);
    auto* jobb = new QVBoxLayout;
    jobb->addWidget(honapok_, 1);
    auto* g2 = new QHBoxLayout;
    for (QPushButton* b : {karton_, modositas_, torles_}) g2->addWidget(b);
    jobb->addLayout(g2);
    auto* fo = new QHBoxLayout;
    fo->addLayout(bal, 2);
    fo->addLayout(jobb, 3);
    auto* all = new QVBoxLayout(this);
    all->addWidget(shell::bold_label(QStringLiteral("Cégautó járulékok rögzítése"), this, 1.3), 0, Qt::AlignHCenter);
    all->addLayout(fo, 1);

    // This listens to the selection model that the view has now. Qt creates a new one when a view
    // is given another model, so replacing the grid's model later would silently lose this
    // connection.
    connect(autok_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                // `frissit` selects the current car's row itself, which can raise this signal
                // again; the comparison keeps that from loading the same car once more.
                if (!i.isValid() || i.row() == model_.aktualis()) return;
                // On an error the user is told and the refresh still runs, so the right grid shows
                // the emptied month list and the buttons follow it.
                hiba(model_.valaszt(i.row()));
                honapmodell_->reload();
                frissit();
            });
    connect(szamf_, &QPushButton::clicked, this, [this] { szamfejtes(); });
    connect(torzs_, &QPushButton::clicked, this, [this] { torzs(); });
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);
    connect(karton_, &QPushButton::clicked, this, [this] { karton(); });
    connect(modositas_, &QPushButton::clicked, this, [this] { modositas(); });
    connect(torles_, &QPushButton::clicked, this, [this] { torles(); });
    frissit(true);
    resize(900, 480);
}

// Takes the whole status so that model calls can be wrapped directly; a success passes silently.
void caberbev::hiba(const Status& st) {
    if (!st.ok()) shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", st.error().message);
}

// Falls back to the first month when no row is current. The -1 for an empty list is turned away by
// the model's own range checks.
int caberbev::honap_sor() const {
    const QModelIndex i = honapok_->currentIndex();
    return i.isValid() ? i.row() : (model_.honapok().empty() ? -1 : 0);
}

// The grids are reloaded before the rows are selected, because the selection must refer to the
// rows as they are now. The month selection returns to the first row each time, so a month picked
// earlier has to be picked again.
void caberbev::frissit(bool elso) {
    automodell_->reload();
    honapmodell_->reload();
    if (model_.aktualis() >= 0) autok_->selectRow(model_.aktualis());
    if (!model_.honapok().empty()) honapok_->selectRow(0);  // the grid shows the first month
    // Three of the buttons need a chosen car as well as the model's consent. The card button
    // relies on the model alone, whose condition depends on the year's form set.
    const bool van = model_.jarmu() != nullptr;
    szamf_->setEnabled(van && model_.szamfejtes_eng());
    modositas_->setEnabled(van && model_.modositas_eng());
    torles_->setEnabled(van && model_.torles_eng());
    karton_->setEnabled(model_.karton_eng());
    (void)elso;
}

void caberbev::szamfejtes() {
    shell::Prompter& p = shell::control_prompter();
    auto ny = model_.szamfejtes(p);
    // The model has already given the reason where it has one, so nothing more is said here.
    if (!ny) return;
    const shell::Globals& g = shell::globals();
    // `jarmu()` cannot be null at this point, since the model answers with a form only for a
    // chosen car. The call returns when the computation window is closed.
    caberb::run(CaberbArg{".", g.ktar, model_.ev(), model_.jarmu()->rendszam, ny->ho, ny->mod}, this);
    // Choosing the same car again rereads its months whether or not something was stored, which
    // also updates the month that comes next.
    hiba(model_.valaszt(model_.aktualis()));
    frissit();
}

void caberbev::modositas() {
    // The mode comes from the chosen row: the last month can be changed, while an earlier one
    // opens in mode 3, where saving is disabled.
    auto ny = model_.modositas(honap_sor());
    if (!ny || !model_.jarmu()) return;
    const shell::Globals& g = shell::globals();
    caberb::run(CaberbArg{".", g.ktar, model_.ev(), model_.jarmu()->rendszam, ny->ho, ny->mod}, this);
    hiba(model_.valaszt(model_.aktualis()));
    frissit();
}

void caberbev::torles() {
    // A refused deletion has been told by the model and returns success, so `hiba` reports only
    // real errors.
    hiba(model_.torles(honap_sor(), shell::control_prompter()));
    frissit();
}

void caberbev::torzs() {
    // The master window may add, remove or rename cars, so the whole list is read again and the
    // first car is chosen rather than the former one.
    shell::torzskez::run(catorzskez_leiras(), {}, shell::torzs_kornyezet(), this);
    hiba(model_.ujraolvas(true));
    frissit(true);
}

void caberbev::karton() {
    const Auto* a = model_.jarmu();
    if (!a) return;
    const shell::Globals& g = shell::globals();
    // A separate cursor lets the filter and order below apply to the printout without touching the
    // model's data.
    auto c = table::Cursor::open(g.ktar + "/" + kCaber);
    if (!c) return hiba(c.error());
    const std::string rsz = a->rendszam;
    // Uses the same trimmed comparison of the registration as the model, so the card covers the
    // months that the grid lists. The plate is captured by value and does not depend on the
    // model's car list.
    c->set_filter([rsz](const table::Record& r) {
        auto v = r.get("rendszam");
        return v && v->is_text() && shell::text::trim(v->text()) == rsz;
    });
    (void)c->set_order("ho");
    // The list template depends on the bookkeeping year, just as the month columns do.
    const char* minta = ca_urlapok(model_.ev()).karton;
    shell::ListVariables v({{"idoszak", Value(a->rendszam + " - " + a->nev)},
                            {"datnyomtat", Value(QDate::currentDate().toString("yyyy.MM.dd").toStdString())}});
    Status st = shell::print_list(minta, *c, v, {}, this);
    // Cancelling the print is the user's own choice and is not reported as an error.
    if (!st.ok() && st.error().kind != ErrorKind::Cancelled) hiba(st);
}

void caberbev::run(QWidget* parent) {
    const shell::Globals& g = shell::globals();
    shell::Prompter& p = shell::control_prompter();
    auto m = Caberbev::open(g.ktar, g.ev);
    if (!m) {
        p.message(shell::Ikon::Hiba, "HIBA!", m.error().message);
        return;
    }
    // The dialog holds a reference into `m`, which is declared first and so outlives it.
    caberbev f(*m, parent ? parent : QApplication::activeWindow());
    f.exec();
    // Set each time the window closes, even if nothing was changed; when the register cannot be
    // opened, the early return above leaves it untouched.
    shell::globals().hazon = 1;
}

}  // namespace vexo::benefits::cars
