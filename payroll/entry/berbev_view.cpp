/*
 * Builds the payroll entry window over a Berbev model and turns clicks, typing and row changes
 * into model calls, then redraws from the model's state. Nearly every handler follows the same
 * path: call m_, then mutat(), mutat_honapok() or lista_ujra(), so the widgets hold no payroll
 * data of their own. While redrawing, mutatas_ is set so that the selection signals caused by the
 * redraw are not taken for the user's. run() opens the model with its environment, including the
 * time-tracking import wired up by olm_futtat, and shows the window modally;
 * register_entry_forms() makes it reachable by form name.
 */
#include "payroll/entry/berbev_view.h"

#include "payroll/entry/adatlap_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "payroll/entry/berbevit_view.h"
#include "payroll/entry/berbhoz_view.h"
#include "payroll/reference/leavedata.h"
#include "payroll/entry/nypvalt.h"
#include "payroll/entry/olmimport.h"
#include "payroll/registers/codes_view.h"
#include "online/olm2dbf.h"
#include "online/olmbejel.h"
#include "online/titok.h"
#include "shell/dialogelemek.h"
#include "shell/uzenet.h"
#include "shell/formregistry.h"
#include "shell/kodlista_view.h"
#include "shell/helpers.h"
#include "shell/sajcontrol.h"

namespace vexo::payroll::entry {

using shell::nevesitett_gomb;
using shell::qs;

// Asks whose months are to be changed: true for every employee, false for the selected one only,
// nullopt when the user backs out by "Mégsem" or Esc. A caller must therefore test the optional
// itself before the value, since false is also an order to go ahead.
std::optional<bool> bernypvalt201010(QWidget* parent) {
    QDialog d(parent);
    d.setObjectName("bernypvalt201010");
    d.setWindowTitle(QString());
    d.setModal(true);
    d.setWindowFlags((d.windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    auto* v = new QVBoxLayout(&d);
    auto* t = new QLabel(qs(kNypvaltSzoveg), &d);
    t->setWordWrap(true);
    v->addWidget(t);
    auto* mind = new QRadioButton(QStringLiteral("Az összes leszámfejtett októberi (vagy későbbi) bér módosítása"), &d);
    mind->setObjectName("mind");
    auto* egy = new QRadioButton(
        QStringLiteral("Csak a kiválasztott munkavállaló októberi (vagy későbbi) bérének módosítása"), &d);
    egy->setObjectName("egy");
    mind->setChecked(true);
    v->addWidget(mind);
    v->addWidget(egy);
    auto* h = new QHBoxLayout;
    auto* indit = new QPushButton(QStringLiteral("INDÍTÁS"), &d);
    indit->setObjectName("inditas");
    indit->setDefault(true);
    auto* megsem = new QPushButton(QStringLiteral("Mégsem"), &d);
    megsem->setObjectName("megsem");
    h->addWidget(indit);
    h->addWidget(megsem);
    v->addLayout(h);
    QObject::connect(indit, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(megsem, &QPushButton::clicked, &d, &QDialog::reject);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    // The two radio buttons share a parent, so Qt keeps exactly one of them checked; reading the
    // first one is enough.
    return mind->isChecked();
}

// Lays the window out by the variant's switches: szuro, reszletek and kieso decide which controls
// exist at all. The model is held by reference and has to outlive the window. Signals are
// connected after the widgets have their starting values, and the closing mutat() fills everything
// from the model.
berbev::berbev(Berbev& model, QWidget* parent) : QDialog(parent), m_(model) {
    const Valtozat& v = m_.valtozat();
    setWindowTitle(qs(Berbev::kCim));
    setObjectName(qs(v.nev));
    setModal(true);
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint);

    auto* fo = new QHBoxLayout(this);
    auto* bal = new QVBoxLayout;
    fo->addLayout(bal, 3);

    auto* kh = new QHBoxLayout;
    kereses_ = new QLineEdit(this);
    kereses_->setObjectName("kereses");
    shell::kereso_doboz(kereses_);  // Enter in it is "Számfejtés"
    kereses_->setMaxLength(30);
    if (v.szuro) {
        auto* kl = new QLabel(QStringLiteral("K&eresés:"), this);
        kl->setBuddy(kereses_);
        kh->addWidget(kl);
    }
    kh->addWidget(kereses_, 1);
    bal->addLayout(kh);

    // Each column pairs a heading with the field it shows. Without the filter switch the list has
    // the name column alone.
    std::vector<shell::KodlistaModel::Oszlop> oszlopok{{QStringLiteral("Név"), "nev"}};
    if (v.szuro) {
        oszlopok.push_back({QStringLiteral("Törzsszám"), "torzsszam"});
        oszlopok.push_back({QStringLiteral("Alk.min."), "alkmin"});
        oszlopok.push_back({QStringLiteral("Jogv.ssz."), "jogvssz"});
    }
    model_ = new shell::KodlistaModel(m_.lista(), std::move(oszlopok), this);
    lista_ = shell::kodlista_nezet(this, model_);
    lista_->setObjectName("lista");
    bal->addWidget(lista_, 1);

    // The panel depends on one switch and the check box that hides it on another, so either may
    // exist without the other; hence the null tests on reszletek_ further down.
    if (v.reszletek) {
        reszletek_ = new QLabel(this);
        reszletek_->setObjectName("reszletek");
        reszletek_->setTextFormat(Qt::PlainText);
        bal->addWidget(reszletek_);
    }
    if (v.szuro) {
        egysz_ = new QCheckBox(QStringLiteral("Egyszerűsített munkavállalók meg&jelenítése"), this);
        egysz_->setObjectName("egyszerusitett");
        kilepett_ = new QCheckBox(QStringLiteral("K&ilépettek megjelenítése"), this);
        kilepett_->setObjectName("kilepettek");
        reszl_ = new QCheckBox(QStringLiteral("&Részletek mutatása"), this);
        reszl_->setObjectName("reszletek_mutat");
        // The setting is kept in the program's globals, so it carries over to the next opening of
        // the screen. It is set before toggled is connected, so nothing reacts to it here; the
        // panel's first visibility is applied separately at the end of this block.
        reszl_->setChecked(shell::globals().alkreszlmutat);
        bal->addWidget(egysz_);
        bal->addWidget(kilepett_);
        bal->addWidget(reszl_);
        auto* th = new QHBoxLayout;
        auto* tl = new QLabel(QStringLiteral("T&örzsszám:"), this);
        torzsszam_ = new QLineEdit(this);
        torzsszam_->setObjectName("torzsszam");
        torzsszam_->setMaxLength(12);
        torzsszam_->setEnabled(m_.staff_filter_enabled());
        tl->setBuddy(torzsszam_);
        th->addWidget(tl);
        th->addWidget(torzsszam_, 1);
        bal->addLayout(th);
        connect(egysz_, &QCheckBox::toggled, this, [this] { szuro_valtozott(); });
        connect(kilepett_, &QCheckBox::toggled, this, [this] { szuro_valtozott(); });
        connect(reszl_, &QCheckBox::toggled, this, [this](bool on) {
            shell::globals().alkreszlmutat = on;
            if (reszletek_) reszletek_->setVisible(on);
        });
        // setText() does not emit textEdited, so the handler does not call itself. It does move
        // the cursor to the end, which is why the position is saved: typing "b" after the "A" of
        // "A12" gives "Ab12" with the cursor at 2, and after the change to "AB12" it goes back to
        // 2 instead of 4.
        connect(torzsszam_, &QLineEdit::textEdited, this, [this](const QString& t) {
            const int pos = torzsszam_->cursorPosition();
            torzsszam_->setText(t.toUpper());
            torzsszam_->setCursorPosition(pos);
            szuro_valtozott();
        });
        if (reszletek_) reszletek_->setVisible(reszl_->isChecked());
    }

    auto* jobb = new QVBoxLayout;
    fo->addLayout(jobb, 2);
    honapok_ = new QTableWidget(this);
    honapok_->setObjectName("honapok");
    honapok_->setColumnCount(3);
    honapok_->setHorizontalHeaderLabels({QStringLiteral("Hónap"), QStringLiteral("Bruttó bér"), QStringLiteral("Kifizetve")});
    honapok_->verticalHeader()->hide();
    honapok_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    honapok_->setSelectionBehavior(QAbstractItemView::SelectRows);
    honapok_->setSelectionMode(QAbstractItemView::SingleSelection);
    honapok_->setTabKeyNavigation(false);
    jobb->addWidget(honapok_, 1);

    auto* szamf = nevesitett_gomb(this, "szamfejtes", QStringLiteral("&Számfejtés"),
                                  QStringLiteral("Aktuális alkalmazott bérének felvitele, módosítása, törlése"));
    szamf->setDefault(true);
    auto* mod = nevesitett_gomb(this, "modositas", QStringLiteral("&Módosítás"));
    auto* tor = nevesitett_gomb(this, "torles", QStringLiteral("&Törlés"));
    auto* hoz = nevesitett_gomb(this, "hozott", QStringLiteral("&Hozott bér"));
    auto* torzs = nevesitett_gomb(this, "torzs", QStringLiteral("&Alkalmazott törzs"),
                                  QStringLiteral("Alkalmazott törzs kezelése"));
    auto* nyomt = nevesitett_gomb(this, "nyomtatvanyok", QStringLiteral("&Nyomtatványok"),
                                  QStringLiteral("Bérkarton kinyomtatása"));
    auto* kilep = nevesitett_gomb(this, "kilepes", QStringLiteral("&Kilépés"), QStringLiteral("Vissza a főmenübe"));
    auto* racs = new QGridLayout;
    racs->addWidget(szamf, 0, 0);
    racs->addWidget(mod, 0, 1);
    racs->addWidget(tor, 1, 0);
    racs->addWidget(hoz, 1, 1);
    racs->addWidget(torzs, 2, 0);
    racs->addWidget(nyomt, 2, 1);
    if (v.kieso) {
        auto* kies = nevesitett_gomb(this, "kieso", QStringLiteral("Kieső i&dő"));
        racs->addWidget(kies, 3, 0);
        connect(kies, &QPushButton::clicked, this, [this] {
            m_.kieso();
            mutat();
        });
    }
    if (m_.nypvalt_visible()) {
        auto* nyp = nevesitett_gomb(this, "nypvalt", QStringLiteral("Nyugdíjpénztár vált. 2010. októbertől"));
        nyp->setFocusPolicy(Qt::ClickFocus);  // not in the tab order
        racs->addWidget(nyp, 3, 1);
        connect(nyp, &QPushButton::clicked, this, [this] {
            // Tests whether an answer was given, not what it was: with "only the selected
            // employee" mind holds false and the change still runs.
            if (auto mind = bernypvalt201010(this)) m_.nypvalt(*mind);
            mutat();
        });
    }
    racs->addWidget(kilep, 4, 1);
    jobb->addLayout(racs);
    if (m_.olm_visible()) {
        auto* olm = nevesitett_gomb(this, "olmimport", QStringLiteral("OLM &Import"));
        olm->setFocusPolicy(Qt::ClickFocus);  // not in the tab order
        olm->setContextMenuPolicy(Qt::CustomContextMenu);
        auto* cim = new QLabel(QStringLiteral("Utolsó importálás:"), this);
        utolso_ = new QLabel(qs(m_.utolso_import()), this);
        utolso_->setObjectName("utolso_import");
        jobb->addWidget(olm);
        jobb->addWidget(cim);
        jobb->addWidget(utolso_);
        // The lambda is local to the constructor, so both connections below take a copy of it; it
        // captures nothing but this. The label is read again after each attempt, whether or not
        // anything was imported.
        auto run = [this](bool csv) {
            m_.olm_import(csv);
            utolso_->setText(qs(m_.utolso_import()));
            mutat();
        };
        connect(olm, &QPushButton::clicked, this, [run] { run(false); });
        connect(olm, &QWidget::customContextMenuRequested, this, [run](const QPoint&) { run(true); });
    }

    connect(szamf, &QPushButton::clicked, this, [this] {
        m_.szamfejtes();
        mutat();
    });
    connect(mod, &QPushButton::clicked, this, [this] {
        m_.modositas(false);
        mutat_honapok();
    });
    connect(tor, &QPushButton::clicked, this, [this] {
        m_.torles();
        mutat();
    });
    connect(hoz, &QPushButton::clicked, this, [this] {
        m_.hozott();
        mutat();
    });
    connect(torzs, &QPushButton::clicked, this, [this] {
        // clear() does not emit textEdited, so the model is not searched and its selection stays.
        // kereses_elozo_ has to be emptied together with the box, otherwise the next refused
        // keystroke would bring the old search text back.
        if (m_.valtozat().keres_torol) {
            kereses_->clear();
            kereses_elozo_.clear();
        }
        m_.torzs();
        // The employee form may have changed the list itself, so the list model is refreshed here
        // and not just the selection.
        lista_ujra();
    });
    connect(nyomt, &QPushButton::clicked, this, [this] { m_.nyomtatvanyok(); });
    connect(kilep, &QPushButton::clicked, this, [this] {
        kilep_ = true;
        QDialog::reject();
    });
    mod->installEventFilter(this);  // the right click after F8

    connect(kereses_, &QLineEdit::textEdited, this, [this](const QString& t) {
        // With "KOV" accepted and no listed name beginning with "KOVX", typing the X makes keres()
        // return false and the box goes back to "KOV". setText() raises no textEdited, so putting
        // the text back starts no new search.
        if (!m_.keres(shell::ss(t))) {
            // The keystroke is taken back: the box always holds the beginning of a listed name.
            kereses_->setText(kereses_elozo_);
            return;
        }
        kereses_elozo_ = kereses_->text();
        mutat();
    });
    connect(lista_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur, const QModelIndex&) {
                // Skips the changes made by mutat() itself, the invalid index left by a cleared
                // selection, and the row the model already has. Without these tests a redraw would
                // run the selection refresh again.
                if (mutatas_ || !cur.isValid() || cur.row() == m_.sor()) return;
                m_.valaszt(cur.row());
                mutat();
            });
    connect(honapok_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (!mutatas_) m_.valaszt_honap(row);
    });
    connect(honapok_, &QTableWidget::cellDoubleClicked, this, [this, mod](int, int) {
        // Goes through the button, so a double click does exactly what "Módosítás" does and
        // respects its enabled state.
        if (mod->isEnabled()) mod->click();
    });

    // The last key pressed anywhere in the window, for the F8 right click.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    resize(900, 560);
    mutat();
    shell::globals().hazon = 25;
}

// Returns null for a button the variant did not create, such as "kieso" or "nypvalt"; callers
// asking for those must test the result.
QPushButton* berbev::button(const char* name) const { return findChild<QPushButton*>(name); }

// Sees the keys and clicks of the child widgets on which the constructor installed it at its end.
// A widget added later would need the filter installed as well, or an F8 pressed in it would go
// unnoticed.
bool berbev::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) utolso_billentyu_ = static_cast<QKeyEvent*>(e)->key();
    if (e->type() == QEvent::MouseButtonPress && o == button("modositas") &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        // Only right after F8; otherwise the right click does nothing.
        const bool f8 = utolso_billentyu_ == Qt::Key_F8;
        // Cleared on every right click, so one F8 serves one click: F8, right click, right click
        // opens the special modification at most once.
        utolso_billentyu_ = 0;
        if (f8 && m_.valtozat().f8 && button("modositas")->isEnabled()) {
            m_.modositas(true);
            mutat_honapok();
        }
        // The right press is swallowed in either case, so the button never handles it.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void berbev::reject() {
    // Esc is "Kilépés"; the screen has no close box.
    kilep_ = true;
    QDialog::reject();
}

// Builds the whole filter afresh from the controls. A control the variant does not have counts as
// switched off, or as an empty staff number. set_szuro() selects the first row of the new list,
// and lista_ujra() then shows it.
void berbev::szuro_valtozott() {
    Szuro s;
    s.egyszerusitett = egysz_ && egysz_->isChecked();
    s.kilepettek = kilepett_ && kilepett_->isChecked();
    s.torzsszam = torzsszam_ ? shell::ss(torzsszam_->text()) : std::string();
    m_.set_szuro(s);
    lista_ujra();
}

// The order matters: mutat() asks model_ for the index of the selected row, so the model must
// first have taken in the changed list.
void berbev::lista_ujra() {
    model_->ujra();
    mutat();
}

// Brings the list selection, the details, the buttons and the months into line with the model. It
// changes only widgets, so it may be called after any model action.
void berbev::mutat() {
    mutatas_ = true;
    if (m_.sor() >= 0) {
        const QModelIndex i = model_->index(m_.sor(), 0);
        lista_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        lista_->scrollTo(i);
    } else {
        lista_->selectionModel()->clear();
    }
    if (reszletek_) reszletek_->setText(qs(m_.reszletek()));
    const Allapot& a = m_.allapot();
    button("szamfejtes")->setEnabled(a.szamfejtes);
    button("modositas")->setEnabled(a.modositas);
    button("torles")->setEnabled(a.torles);
    button("hozott")->setEnabled(a.hozott);
    button("nyomtatvanyok")->setEnabled(a.nyomtatvanyok);
    // This button follows the list, not Allapot: it is enabled whenever there is an employee. The
    // null test is for variants without it.
    if (auto* k = button("kieso")) k->setEnabled(!m_.ures());
    // mutat_honapok() sets and clears the same plain flag, which does not nest. It is called last
    // because its return would otherwise lift the guard while the list was still being changed.
    mutatas_ = false;
    mutat_honapok();
}

// Also called on its own after a modification, so it guards itself against currentCellChanged;
// otherwise filling the grid could overwrite the model's selected month.
void berbev::mutat_honapok() {
    mutatas_ = true;
    const auto& h = m_.honapok();
    honapok_->setRowCount(int(h.size()));
    for (size_t i = 0; i < h.size(); ++i) {
        honapok_->setItem(int(i), 0, new QTableWidgetItem(qs(h[i].honev)));
        for (int c : {1, 2}) {
            auto* item = new QTableWidgetItem(shell::kodlista_cella(c == 1 ? h[i].bruttober : h[i].kifiz, "999 999 999"));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one it replaces, so refilling
            // the grid does not leak.
            honapok_->setItem(int(i), c, item);
        }
    }
    if (m_.honap_sor() >= 0) honapok_->setCurrentCell(m_.honap_sor(), 0);
    mutatas_ = false;
}

namespace {

// The import with the program's dialogs, download routine, setting and store.
bool olm_futtat(bool csv, table::Cursor& olmconf, const std::vector<std::string>& ids, shell::Globals& g,
                shell::Prompter& prompter, const std::filesystem::path& mappa) {
    // Comes first, so that a failure here is reported before any table is opened or any dialog
    // shown.
    auto program = online::olm_program(mappa);
    if (!program.ok()) {
        prompter.message(shell::Ikon::Hiba, shell::kCimHiba, program.error().message);
        return false;
    }
    OlmImportKornyezet env{mappa, g.ktar, g.ev, prompter};
    // Collects the non-blank suspension codes, trimmed, for the import to use. When the table
    // cannot be opened the set stays empty and the import still goes ahead.
    if (auto k = table::Cursor::open((mappa / (suspension_code_table(g.ev) + ".dbf")).string(),
                                     table::OpenMode::ReadOnly);
        k.ok()) {
        (void)k->go_top();
        while (!k->eof()) {
            auto v = k->get("kod");
            if (v.ok() && v->is_text() && !shell::text::trim(v->text()).empty()) env.kiesokodok.insert(shell::text::trim(v->text()));
            (void)k->skip();
        }
    }
    const std::string conf_path = olmconf.path();
    // These callbacks capture locals of this function by reference, so they are usable only until
    // olm_import() below returns. This one answers true only when the dialog returned a logical
    // true; any other type of result counts as a refusal.
    env.parbeszed = [&](bool csv_dialog) {
        auto r = shell::forms().open(csv_dialog ? "olmbejel2" : "olmbejel", {Value(conf_path)});
        if (!r) {
            prompter.message(shell::Ikon::Informacio, shell::kCimFigyelem, shell::kNotAvailable);
            return false;
        }
        (void)olmconf.go_top();  // what the dialog wrote
        return r->type() == ValueType::Logical && r->logical();
    };
    env.letolt = [&](const online::Olm2dbfArgs& a, const std::filesystem::path& to) {
        // Works on a copy, so the download's target folder does not alter the program's own
        // environment.
        online::OlmKornyezet e = program->env;
        e.mappa = to;
        bool myvalasz = false;
        // The order of the operands matters: olm2dbf() is what fills myvalasz. The download counts
        // as done only when both are true.
        return online::olm2dbf(a, myvalasz, e) && myvalasz;
    };
    env.client_token = program->client_token;
    // The store is opened only if the import asks for the password, and a failure to open it is
    // passed back as this call's error.
    env.jelszo = [&]() -> Result<std::string> {
        auto store = online::tarolo(mappa);
        if (!store.ok()) return store.error();
        return online::olm_jelszo(*store, g.aktazon.value_or(std::string()), g.kev);
    };
    env.uzenet = [](const std::string& szoveg, const std::string& tema) {
        if (szoveg.empty()) shell::uzenetki();
        else shell::uzenetbe(szoveg, tema);
    };
    // The clock is read once, so date and time belong together; two readings around midnight could
    // pair the old day with 00:00.
    const QDateTime t = QDateTime::currentDateTime();
    env.most = DateTime::from_parts(*Date::from_ymd(t.date().year(), t.date().month(), t.date().day()), t.time().hour(),
                                    t.time().minute(), t.time().second())
                   .value_or(DateTime());
    return olm_import(csv, olmconf, ids, env);
}

}  // namespace

// Shows the screen modally and returns when it is closed. Without a parent it attaches to the
// active window, and it takes the current directory as the data folder.
void berbev::run(const Valtozat& v, QWidget* parent) {
    shell::Globals& g = shell::globals();
    shell::Prompter& prompter = shell::control_prompter();
    QWidget* p = parent ? parent : QApplication::activeWindow();
    const std::filesystem::path mappa = std::filesystem::current_path();
    // The empty braces leave torles_lepes unset, so deletions run without the per-step check. The
    // import callback keeps its own copy of the folder, while g and prompter are references taken
    // from the shell.
    Berbev::Kornyezet env{g, prompter, mappa, shell::today(),
                          [](const std::string& nev, const std::vector<Value>& args) {
                              return shell::forms().open(nev, args);
                          },
                          [](KiesoKornyezet& k) { berkieskez::run(k, QApplication::activeWindow()); }, {},
                          [&g, &prompter, mappa](bool csv, table::Cursor& olmconf, const std::vector<std::string>& ids) {
                              return olm_futtat(csv, olmconf, ids, g, prompter, mappa);
                          }};
    auto m = Berbev::open(v, std::move(env));
    // On failure no window is shown. Otherwise m owns the model and is declared before form, so
    // the window is destroyed first and its reference to the model stays valid throughout.
    if (!shell::sikerult(m, prompter)) return;
    berbev form(**m, p);
    form.exec();
}

// Registers both variants of the screen, which differ only in the Valtozat passed on, and then the
// related entry forms. The two screens ignore their arguments and return an empty Value, so a
// caller learns nothing from the result beyond the form having been found.
void register_entry_forms(shell::FormRegistry& registry) {
    registry.add("berbev09", [](const std::vector<Value>&) {
        berbev::run(berbev09());
        return Value();
    });
    registry.add("berbev01", [](const std::vector<Value>&) {
        berbev::run(berbev01());
        return Value();
    });
    register_berbhoz_forms(registry);
    register_adatlap_forms(registry);
    register_berbevit(registry);
}

}  // namespace vexo::payroll::entry
