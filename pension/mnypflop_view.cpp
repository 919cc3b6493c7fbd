/*
 * Builds and runs a modal dialog that checks the folder of a medium, adds one return to what the
 * medium holds and prints the summary page. The work on the medium is left to c_; the window picks
 * the folder, shows what c_ reports and decides which button may be pressed next. The order is a
 * place (hely_be), a check (ellenoriz), then the adding (hozzaad), and it is kept by enabling and
 * disabling buttons. Both adding and reprinting end in lap_nyomtat, which writes the page into the
 * workspace's `mnyossz` and prints from there.
 */
#include "pension/mnypflop_view.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "pension/ablakreszek.h"
#include "pension/konyvek.h"
#include "shell/hordozo.h"
#include "shell/filedialog.h"
#include "shell/formregistry.h"
#include "shell/frissit.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/listak.h"
#include "shell/sajcontrol.h"
#include "shell/prompter.h"
#include "shell/workspace.h"

namespace vexo::pension {

using shell::Ikon;
using shell::qs;

namespace {

// The display boxes, by name: the medium's and the return's.
const char* const kMezok[] = {"f_kod", "f_nev", "f_asz", "f_asztel", "f_idoszak", "f_bevtip", "f_darab",
                              "k_kod", "k_nev", "k_idoszak", "k_munkaltato", "k_bevtip"};

}  // namespace

// c_ stands before e_ in the class, so e.ugyfel is read while e is still whole; with the members
// the other way round it would come from a moved-from object.
mnypflop_ablak::mnypflop_ablak(shell::Workspace& ws, Beadas b, Eszkozok e, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ws_(ws),
      c_(std::move(b), e.ugyfel),
      e_(std::move(e)) {
    setObjectName("mnypflop");
    setModal(true);
    setWindowTitle(QString::fromUtf8(kBevallasCim));
    // The object name given here is the key by which mezo() finds the box later. Without focus the
    // box is skipped by the Tab key.
    auto doboz = [this](const char* nev) {
        auto* l = new QLineEdit(this);
        l->setObjectName(nev);
        l->setReadOnly(true);
        l->setFocusPolicy(Qt::NoFocus);
        return l;
    };
    // QDialog makes its push buttons auto-default, so Enter would press one of them; switched off,
    // Enter starts neither a check nor a write by accident.
    auto gomb = [this](const char* felirat) {
        auto* g = new QPushButton(QString::fromUtf8(felirat), this);
        g->setAutoDefault(false);
        return g;
    };

    auto* helybox = new QGroupBox(QStringLiteral("Adatszolgáltatás helye"), this);
    hely_mezo_ = new QLineEdit(helybox);
    hely_mezo_->setObjectName("hely");
    hely_mezo_->setReadOnly(true);
    tallozas_ = gomb("...");
    auto* hl = new QHBoxLayout(helybox);
    hl->addWidget(new QLabel(QStringLiteral("Az adatszolgáltatás (floppy) helye:"), helybox));
    hl->addWidget(hely_mezo_, 1);
    hl->addWidget(tallozas_);

    // The fund's code and name on one row.
    auto penztar = [&](QFormLayout* l, const char* kod, const char* nev) {
        auto* sor = new QHBoxLayout;
        sor->addWidget(doboz(kod));
        sor->addWidget(doboz(nev), 3);
        l->addRow(QStringLiteral("Nyugdíjpénztár:"), sor);
    };
    // Boxes under their captions.
    auto sorok = [&](QFormLayout* l, std::initializer_list<std::pair<const char*, const char*>> feliratok) {
        // Each pair is the caption and then the object name of its box, in the order of the rows.
        for (const auto& [felirat, nev] : feliratok) l->addRow(QString::fromUtf8(felirat), doboz(nev));
    };
    auto* floppy = new QGroupBox(QStringLiteral("A floppy-n lévő adatok"), this);
    auto* fl = new QFormLayout(floppy);
    penztar(fl, "f_kod", "f_nev");
    sorok(fl, {{"Adatszolgáltató:", "f_asz"},
               {"Telefonszáma:", "f_asztel"},
               {"Bevallási időszak:", "f_idoszak"},
               {"Bev. tip.:", "f_bevtip"},
               {"A floppy-n lévő foglalkoztatók száma:", "f_darab"}});
    lista_ = new QListWidget(floppy);
    lista_->setObjectName("munkaltatok");
    fl->addRow(lista_);

    auto* kov = new QGroupBox(QStringLiteral("Következő adatszolgáltatás"), this);
    auto* kl = new QFormLayout(kov);
    penztar(kl, "k_kod", "k_nev");
    sorok(kl, {{"Bevallási időszak:", "k_idoszak"}, {"Foglalkoztató:", "k_munkaltato"}, {"Bev. tip.:", "k_bevtip"}});

    ellenorzes_ = gomb("&Floppy ellenőrzése");
    elkeszites_ = gomb("&Adatszolgáltatás elkészítése");
    utolagos_ = gomb("Összesítőlap &utólagos nyomtatása");
    kilepes_ = gomb("&Kilépés");
    // Nothing has been checked yet, so there is nothing to add to and no employer to reprint.
    // ellenoriz() enables the first button, mutat() the second.
    elkeszites_->setEnabled(false);
    utolagos_->setEnabled(false);
    connect(ellenorzes_, &QPushButton::clicked, this, &mnypflop_ablak::ellenoriz);
    connect(elkeszites_, &QPushButton::clicked, this, &mnypflop_ablak::hozzaad);
    connect(utolagos_, &QPushButton::clicked, this, &mnypflop_ablak::ujranyomtat);
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);
    // Both buttons go off before the folder is asked, because what they act on belongs to the
    // medium checked earlier. Cancelling does not bring the old place back: hely_ is emptied and
    // the check stays disabled until a folder is picked.
    connect(tallozas_, &QPushButton::clicked, this, [this] {
        elkeszites_->setEnabled(false);
        utolagos_->setEnabled(false);
        // getenv gives null when HOME is not set; the picker then gets an empty starting folder.
        const char* home = std::getenv("HOME");
        auto d = e_.fajlok.folder("Válassza ki a könyvtárat", !e_.kezdo.empty() ? e_.kezdo.string()
                                                                                  : std::string(home ? home : ""));
        if (!d || d->empty()) {
            hely_.clear();
            hely_mezo_->clear();
            ellenorzes_->setEnabled(false);
            return;
        }
        hely_be(*d);
    });

    auto* gombok = new QHBoxLayout;
    gombok->addWidget(ellenorzes_);
    gombok->addWidget(elkeszites_);
    gombok->addWidget(utolagos_);
    gombok->addStretch();
    gombok->addWidget(kilepes_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(helybox);
    all->addWidget(floppy, 1);
    all->addWidget(kov);
    all->addLayout(gombok);
    resize(640, 560);

    // The boxes of the return to be added are filled only here; mutat() redraws just the medium's
    // side.
    const Beadas& be = c_.beadas();
    mezo("k_kod")->setText(qs(shell::text::trim(be.p.kod)));
    mezo("k_nev")->setText(qs(shell::text::trim(be.p.nev)));
    mezo("k_idoszak")->setText(qs(be.p.idoszak));
    mezo("k_munkaltato")->setText(qs(shell::text::trim(be.m.m_nev)));
    mezo("k_bevtip")->setText(qs(be.p.bevtip));
    // An empty kezdo is allowed: it leaves the check disabled until "..." gives a folder.
    hely_be(e_.kezdo);
    ellenorzes_->setFocus();
}

mnypflop_ablak::~mnypflop_ablak() = default;

// An unknown name gives null, and the callers here use the result at once, so their names must
// match those passed to doboz() in the constructor.
QLineEdit* mnypflop_ablak::mezo(const char* nev) const { return findChild<QLineEdit*>(QLatin1String(nev)); }

// Keeps hely_, its display and the check button in step. The adding and reprinting buttons are not
// touched; the "..." handler has switched them off before it calls this.
void mnypflop_ablak::hely_be(const std::filesystem::path& hely) {
    hely_ = hely;
    hely_mezo_->setText(qs(hely.string()));
    ellenorzes_->setEnabled(!hely.empty());
}

// Draws the medium's side again from c_, after a successful check and after an adding. The rows
// follow the order of c_.munkaltatok(), which lets ujranyomtat() use the row number as an index.
void mnypflop_ablak::mutat() {
    const Vezerlo v = c_.mutatott();
    mezo("f_kod")->setText(qs(shell::text::trim(v.penztar_kod)));
    mezo("f_nev")->setText(qs(shell::text::trim(v.penztar_nev)));
    mezo("f_asz")->setText(qs(shell::text::trim(v.asz)));
    mezo("f_asztel")->setText(qs(shell::text::trim(v.asztel)));
    mezo("f_idoszak")->setText(qs(v.idoszak));
    mezo("f_bevtip")->setText(qs(v.bevtip));
    mezo("f_darab")->setText(QString::number(c_.munkaltatok().size()));
    lista_->clear();
    for (const OsszesitoAdat& o : c_.munkaltatok()) lista_->addItem(qs(o.nev));
    // clear() has dropped the selection, so a row is chosen again; without one ujranyomtat() would
    // return without doing anything.
    if (lista_->count() > 0) lista_->setCurrentRow(lista_->count() - 1);
    utolagos_->setEnabled(lista_->count() > 0);
}

// Each refusal returns before the buttons are switched, so the check stays enabled and can be
// repeated with another disk in the same place.
void mnypflop_ablak::ellenoriz() {
    if (hely_.empty()) return;
    if (e_.hordozo.szabad(hely_) < 0) {
        e_.p.message(Ikon::Figyelmeztetes, kBevallasCim, "Hibás floppy, vagy nem rakott be lemezt!");
        return;
    }
    // The employers of an earlier check go first; if this check fails, none of them can be
    // reprinted.
    lista_->clear();
    utolagos_->setEnabled(false);
    // A value here means refusal: it carries the title and the text of the message. An empty
    // result is success.
    if (auto h = c_.ellenoriz(hely_)) {
        e_.p.message(Ikon::Figyelmeztetes, h->cim, h->szoveg);
        return;
    }
    if (c_.ures())
        e_.p.message(Ikon::Informacio, "Floppy ellenőrzés",
                     "ÜRES LEMEZ!\r\rFIGYELEM!\r\rMivel ez lesz az első adatszolgáltatás a lemezen, a teljes lemezhez "
                     "a jelenleg megadott adatszolgáltató fog tartozni, függetlenül attól, hogy mit állít be a többi "
                     "munkáltatónál!");
    mutat();
    // From here the check is off and the adding on. The check comes back when a folder is picked
    // or when hozzaad() finds the medium changed.
    ellenorzes_->setEnabled(false);
    elkeszites_->setEnabled(true);
    elkeszites_->setFocus();
}

// st carries the first failure through all the steps: once it is set, neither the question nor the
// printing is reached. It also guards *c, since a missing cursor has turned st into an error.
void mnypflop_ablak::lap_nyomtat(const std::vector<std::string>& lap) {
    Status st = osszesito_ir(ws_, lap);
    table::Cursor* c = ws_.cursor("mnyossz");
    if (st.ok() && !c) st = Error(ErrorKind::NotFound, "Hiányzik az összesítőlap munkatáblája (mnyossz).");
    int db = 0;
    if (st.ok()) {
        const int v = e_.p.ask(Ikon::Kerdes, "Nyomtatás", "Két példányban nyomtassuk?", {"&Igen", "&Nem", "&Mégsem"}, 0, 2);
        // Answer 0 ("&Igen") prints 2 copies, 1 ("&Nem") prints 1, and anything else prints none.
        // The page stays in `mnyossz` even then.
        db = v == 0 ? 2 : v == 1 ? 1 : 0;
    }
    const shell::ListVariables vars({});
    for (int i = 0; st.ok() && i < db; ++i) st = e_.nyomtato ? e_.nyomtato("mnyossz", *c, vars, {}) : Status();
    // A print cancelled by the user ends quietly; other errors are shown.
    if (!st.ok() && st.error().kind != ErrorKind::Cancelled) e_.p.message(Ikon::Hiba, "Hiba!", st.error().message);
}

// The adding comes first and the printing after it, so a failed or cancelled print does not undo
// what was added.
void mnypflop_ablak::hozzaad() {
    auto k = c_.hozzaad();
    if (!k) {
        e_.p.message(Ikon::Hiba, "HIBA", k.error().message);
        // This error is known by its text, so the message must go on coming from kValtozott
        // itself. Other errors leave the adding button enabled for another try.
        if (k.error().message == kValtozott) {  // to be checked again
            elkeszites_->setEnabled(false);
            ellenorzes_->setEnabled(true);
            ellenorzes_->setFocus();
        }
        return;
    }
    lap_nyomtat(osszesito_lap(c_.beadas(), *k));
    // When no names can be formed from the period and *k, the message shows the chosen folder
    // instead of the subfolder.
    const auto n = nevek(c_.beadas().p.idoszak, *k);
    e_.p.message(Ikon::Informacio, kBevallasCim, kesz_uzenet(c_.beadas(), n ? hely_ / n->mappa : hely_, true));
    mutat();
    // Disabled so that a second press cannot add the same return again. mutat() has just enabled
    // the reprint button if the list has rows, so it can take the focus.
    elkeszites_->setEnabled(false);
    utolagos_->setFocus();
}

// currentRow() is -1 when no row is selected. The page for the chosen index comes from c_ and is
// printed the same way as a fresh one.
void mnypflop_ablak::ujranyomtat() {
    const int i = lista_->currentRow();
    if (i < 0) return;
    auto lap = c_.utolagos(size_t(i));
    if (!lap) {
        e_.p.message(Ikon::Hiba, "HIBA", lap.error().message);
        return;
    }
    lap_nyomtat(*lap);
}

void register_mnypflop(shell::FormRegistry& registry) {
    // Without a workspace, or when the return cannot be read from it, a message is shown and no
    // window opens. The caller gets an empty Value on every path.
    registry.add_in_workspace("mnypflop", [](shell::Workspace* ws, const std::vector<Value>&) {
        QWidget* parent = QApplication::activeWindow();
        shell::QtPrompter p(parent);
        if (!ws) {
            p.message(Ikon::Informacio, shell::kCimFigyelem, shell::kNotAvailable);
            return Value();
        }
        auto b = beadas_munkaterbol(*ws);
        if (!b) {
            p.message(Ikon::Hiba, "Hiba!", b.error().message);
            return Value();
        }
        // The window keeps references to p, fajlok and hordozo, so they are declared before it and
        // outlive it.
        shell::QtFileDialog fajlok(parent);
        shell::MappaHordozo hordozo;
        const auto helyek = shell::csomag_helyek();
        const std::filesystem::path kezdo = !helyek.empty() ? helyek.front() : std::filesystem::path();
        QWidget* ablak = nullptr;
        // The printing callback is made before the window exists, so ablak is still null here and
        // is set before exec(). The client check takes the current folder when it is called, not
        // when the window opens.
        mnypflop_ablak w(*ws, std::move(*b),
                         {p, fajlok, hordozo, lista_nyomtato(ablak), kezdo,
                          [] { return ugyfel_van(std::filesystem::current_path(), shell::globals()); }},
                         parent);
        ablak = &w;
        w.exec();
        return Value();
    });
}

}  // namespace vexo::pension
