/*
 * Shows the hub window of simplified employment and registers the casual forms by name. Nearly
 * every event ends in dolgozo_valtozas(), which moves the model to the selected employee and
 * refreshes details, buttons and the month grid; a new filter or month reaches it through szures()
 * and honap_valtozas(). The employee table's rows run parallel to the model's list, so a row
 * number serves as an index into it. Day entries and the certificate open in the model's workspace
 * and share its tables, which is why the month is set again when they close.
 */
#include "benefits/casual/alkmv09_view.h"
#include "benefits/casual/alkmvigazol_view.h"
#include "benefits/casual/bejelentes_view.h"

#include "benefits/casual/alkmveveso_view.h"
#include "benefits/casual/napbev_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <filesystem>

#include "payroll/entry/szabaly.h"
#include "shell/helpers.h"
#include "shell/listak.h"
#include "shell/naptar.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

namespace vexo::benefits::casual {

using shell::qs;

namespace {

// Amounts are grouped by thousands: 12345 is shown as "12 345".
QString ezres(const Decimal& d) { return QString::fromStdString(maszk(d, "999 999")); }

constexpr const char* kCim = "Egyszerűsített foglalkoztatás (alkalmi munkavállalók)";

}  // namespace

// Builds the widgets first and connects the main signals afterwards, so ticking the box and
// filling the month list do not call handlers on a half-built window. The szures() at the end does
// the first fill.
alkmv09::alkmv09(Alkmv09& model, QWidget* parent) : QDialog(parent), m_(model) {
    setWindowTitle(kCim);
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    auto* fo = new QVBoxLayout(this);

    auto* felso = new QHBoxLayout;
    felso->addWidget(new QLabel("Keresés:"));
    keres_ = new QLineEdit;
    shell::kereso_doboz(keres_);
    felso->addWidget(keres_);
    felso->addWidget(new QLabel("Törzsszám:"));
    torzsszam_ = new QLineEdit;
    torzsszam_->setMaxLength(12);
    felso->addWidget(torzsszam_);
    fo->addLayout(felso);
    csak_ = new QCheckBox("Csak 96-os, 60-as alkalmazás minősége");
    csak_->setChecked(true);
    fo->addWidget(csak_);
    // The employees in columns under their headings.
    lista_ = new QTableWidget(0, 4);
    lista_->setObjectName("lista");
    lista_->setHorizontalHeaderLabels({"Név", "Törzsszám", "Alk. min.", "Jogv. ssz."});
    lista_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    lista_->verticalHeader()->hide();
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    fo->addWidget(lista_);
    auto* reszl = new QCheckBox("Részletek mutatása");
    reszl->setChecked(shell::globals().alkreszlmutat);
    fo->addWidget(reszl);
    reszlet_ = new QLabel;
    reszlet_->setVisible(reszl->isChecked());
    fo->addWidget(reszlet_);
    // The choice is kept in the shell's globals, so the next opening of the window starts with it.
    connect(reszl, &QCheckBox::toggled, this, [this](bool on) {
        shell::globals().alkreszlmutat = on;
        reszlet_->setVisible(on);
    });

    auto* ho = new QHBoxLayout;
    ho->addWidget(new QLabel("Hónap:"));
    honap_ = new QComboBox;
    // The month number travels as item data, so honap_valtozas() reads 1 to 12 and not the
    // zero-based index.
    for (int i = 1; i <= 12; ++i) honap_->addItem(qs(honap_nev(i)), i);
    ho->addWidget(honap_);
    ho->addStretch();
    fo->addLayout(ho);

    racs_ = new QTableWidget(0, 4);
    racs_->setHorizontalHeaderLabels({"Név", "Napok", "Jövedelem", "Közteherjegy"});
    racs_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    racs_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    fo->addWidget(racs_);

    auto* gombok = new QHBoxLayout;
    adat_ = new QPushButton("Adatok rögzítése");
    torles_ = new QPushButton("Törlés");
    auto* lista_gombok = new QHBoxLayout;
    const char* listak[] = {"Napi lista", "Havi lista (dátum)", "Havi lista (név)"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(listak[i]);
        lista_gombok->addWidget(b);
        // The button's index is captured by value and becomes `melyik` in lista(): 0 daily, 1
        // monthly by date, 2 monthly by name.
        connect(b, &QPushButton::clicked, this, [this, i] { lista(i); });
    }
    fo->addLayout(lista_gombok);
    auto* igaz = new QPushButton("Igazolás");
    igaz->setObjectName("igazolas");
    auto* torzs = new QPushButton("Alkalmazott törzs");
    torzs->setToolTip("Alkalmazott törzs kezelése");
    auto* kilep = new QPushButton("Kilépés");
    for (QPushButton* b : {adat_, torles_, igaz, torzs, kilep}) gombok->addWidget(b);
    fo->addLayout(gombok);

    connect(keres_, &QLineEdit::textEdited, this, [this](const QString& t) { keres(t); });
    connect(torzsszam_, &QLineEdit::textEdited, this, [this](const QString& t) {
        // textEdited fires only for the user's typing, so setting the upper-case text here does
        // not call this handler again. Capitals matter because the model's search is
        // case-sensitive.
        torzsszam_->setText(t.toUpper());
        szures();
    });
    connect(csak_, &QCheckBox::toggled, this, [this] {
        // Clearing the boxes from code does not emit textEdited, so the list is filtered once, by
        // the szures() below.
        torzsszam_->clear();
        keres_->clear();
        szures();
    });
    connect(lista_, &QTableWidget::currentCellChanged, this, [this](int r, int, int elotte, int) {
        // Moving between columns of the same row changes nobody, so the tables are not read again.
        if (r != elotte) dolgozo_valtozas();
    });
    connect(lista_, &QTableWidget::itemDoubleClicked, this, [this] { adatok(); });
    connect(honap_, &QComboBox::currentIndexChanged, this, [this] { honap_valtozas(); });
    connect(adat_, &QPushButton::clicked, this, [this] { adatok(); });
    connect(torles_, &QPushButton::clicked, this, [this] { torles(); });
    connect(igaz, &QPushButton::clicked, this, [this] { this->igazolas(); });
    connect(torzs, &QPushButton::clicked, this, [this] { this->torzs(); });
    connect(kilep, &QPushButton::clicked, this, &QDialog::reject);
    szures();
}

// Returns 0 when no row is selected, and callers treat 0 as "nobody". It holds only while the
// table shows the model's current list, so every szur() must be followed by a refill, as szures()
// does.
int alkmv09::kivalasztott() const {
    const int r = lista_->currentRow();
    return r >= 0 && size_t(r) < m_.lista().size() ? m_.lista()[size_t(r)].sorsz : 0;
}

void alkmv09::szures() {
    (void)m_.szur(csak_->isChecked(), torzsszam_->text().toStdString());
    // Without the blocker, resizing the table and selecting the first row would run
    // dolgozo_valtozas() during the refill. The honap_valtozas() at the end runs it once, when all
    // rows are in place.
    QSignalBlocker b(lista_);
    lista_->setRowCount(int(m_.lista().size()));
    int r = 0;
    for (const Alkalmazott09& a : m_.lista()) {
        int c = 0;
        for (const std::string* t : {&a.nev, &a.torzsszam, &a.alkmin, &a.jogvssz})
            lista_->setItem(r, c++, new QTableWidgetItem(qs(*t)));
        ++r;
    }
    const bool van = !m_.lista().empty();
    lista_->setEnabled(van);
    if (van) lista_->setCurrentCell(0, 0);
    honap_valtozas();
}

// Selects the first employee whose name begins with the text, ignoring case and outer blanks. When
// nobody matches, the last character is taken off again: with only "Kiss" in the list, "Kisx" goes
// back to "Kis". An empty box matches the first row.
void alkmv09::keres(const QString& t) {
    const QString k = t.trimmed();
    for (int i = 0; i < lista_->rowCount(); ++i)
        if (qs(m_.lista()[size_t(i)].nev).startsWith(k, Qt::CaseInsensitive)) {
            lista_->setCurrentCell(i, 0);
            return;
        }
    QString rovid = t;
    rovid.chop(1);
    // setText() does not emit textEdited, so the shortened text starts no new search.
    keres_->setText(rovid);
}

// The common refresh after a change of employee, month or data. valaszt() comes before
// reszletek(), which reads whatever record the cursor is on.
void alkmv09::dolgozo_valtozas() {
    const int s = kivalasztott();
    if (s) (void)m_.valaszt(s);
    reszlet_->setText(s ? qs(m_.reszletek()).replace("\r", "\n") : QString());
    // A lookup that fails counts as no record, which also keeps the delete button disabled.
    const bool van = s && m_.van_rekord(s).value_or(false);
    adat_->setText(van ? "Adatok módosítása" : "Adatok rögzítése");
    adat_->setEnabled(s != 0);
    torles_->setEnabled(van);
    frissit_racs();
}

void alkmv09::honap_valtozas() {
    (void)m_.honap(honap_->currentData().toInt());
    dolgozo_valtozas();
}

// Lists everyone with a record in the month, including employees the upper list filters out, and
// sets the selected employee's rows in bold.
void alkmv09::frissit_racs() {
    auto r = m_.honap_rekordjai();
    // The rows go before the error test, so a failed read leaves an empty grid and not the figures
    // of another month.
    racs_->setRowCount(0);
    if (!r) return;
    const int s = kivalasztott();
    racs_->setRowCount(int(r->size()));
    for (size_t i = 0; i < r->size(); ++i) {
        const HoRekord& h = (*r)[i];
        QTableWidgetItem* cellak[] = {new QTableWidgetItem(qs(h.nev)), new QTableWidgetItem(QString::number(h.ossznap)),
                                      new QTableWidgetItem(ezres(h.osszjov)), new QTableWidgetItem(ezres(h.osszbelyeg))};
        for (int c = 0; c < 4; ++c) {
            if (c) cellak[c]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (h.azonosito == s) {
                QFont f = cellak[c]->font();
                f.setBold(true);
                cellak[c]->setFont(f);
            }
            racs_->setItem(int(i), c, cellak[c]);
        }
    }
}

// Reached from the data button and from a double click, hence the test for an empty selection. The
// form's name depends on year and month, and the employee and month are passed as a value list
// that nap_bevitel() unpacks.
void alkmv09::adatok() {
    const int s = kivalasztott();
    if (!s) return;
    (void)m_.valaszt(s);
    const std::string nev = m_.nap_urlap();
    if (!shell::forms().open(nev, NapAtadas{.sorsz = s, .ho = m_.ho()}.ertekek(), &m_.ws()))
        shell::control_prompter().message(shell::Ikon::Informacio, kCim, shell::kNotAvailable);
    (void)m_.honap(m_.ho());
    // The form may have created or changed the month's record, so captions, buttons and grid are
    // read again.
    dolgozo_valtozas();
}

// All three lists start from the same day rows of the chosen month; they differ in selection,
// order and the printed layout.
void alkmv09::lista(int melyik) {
    auto& p = shell::control_prompter();
    auto sorok = m_.napi_sorok();
    if (!sorok) {
        p.message(shell::Ikon::Hiba, kCim, sorok.error().message);
        return;
    }
    std::vector<NapiSor> v;
    std::string idoszak;
    if (melyik == 0) {
        // The calendar starts on the first of the chosen month. The dereference holds because the
        // model keeps the month between 1 and 12, and each month has a first day.
        Date ataddat = *Date::from_ymd(m_.ev(), m_.ho(), 1);
        const Date nap = shell::naptar::run(ataddat, this);
        // Refuses a day outside the chosen month or one on which nobody worked; its message is
        // shown and nothing is printed.
        auto napi = napi_lista(*sorok, m_.ev(), m_.ho(), nap);
        if (!napi) {
            p.message(shell::Ikon::Informacio, "Hibás adat", napi.error().message);
            return;
        }
        v = std::move(*napi);
        idoszak = nap.to_string();
    } else {
        v = lista_sorok(std::move(*sorok), melyik == 1 ? ListaRend::DatumNev : ListaRend::NevAzonDatum);
        idoszak = shell::honap(m_.ho());
    }
    auto t = lista_tabla(".", v);
    // A failure to build the table takes the same path as a printing error, so one message below
    // covers both.
    Status st = t ? shell::print_list(melyik == 0 ? "alkmv1" : melyik == 1 ? "alkmv2" : "alkmv3", *t,
                                      shell::ListVariables({{"idoszak", Value(idoszak)},
                                                            {"egyszfogl", Value(egyszfogl(m_.ev(), m_.ho()))}}),
                                      m_.ws().aliases(), this)
                  : Status(t.error());
    // Cancelling the print is the user's own choice and brings no message.
    if (!st && st.error().kind != ErrorKind::Cancelled) p.message(shell::Ikon::Hiba, "Nyomtatás", st.error().message);
}

void alkmv09::torles() {
    const int s = kivalasztott();
    if (!s) return;
    auto& p = shell::control_prompter();
    if (!p.question(shell::Ikon::Kerdes, "Törlés", m_.torles_kerdes(s), false)) return;
    if (Status st = m_.torol(s); !st) p.message(shell::Ikon::Hiba, "Törlés", st.error().message);
    // Runs after a failed deletion as well, so the window shows what the table really holds.
    dolgozo_valtozas();
}

void alkmv09::igazolas() {
    const int s = kivalasztott();
    auto& p = shell::control_prompter();
    if (!s) {
        // No worker in the list, or none chosen: nobody's certificate to make.
        p.message(shell::Ikon::Figyelmeztetes, kCim, kNincsMunkavallalo);
        return;
    }
    (void)m_.valaszt(s);
    // With the yearly split the form gets only the month, through the workspace variable
    // akthonapx, and no arguments. In earlier years the days are collected here and handed over
    // ready.
    if (eves_megosztas(m_.ev())) {
        m_.ws().set_variable("akthonapx", Value(m_.ho()));
        if (!shell::forms().open(igazolas_urlap(m_.ev()), {}, &m_.ws()))
            p.message(shell::Ikon::Informacio, kCim, shell::kNotAvailable);
    } else {
        auto napok = m_.igazolas(s);
        if (!napok)
            p.message(shell::Ikon::Hiba, kCim, napok.error().message);
        else
            igazolas_megnyit(m_.ws(), *napok);
    }
    (void)m_.honap(m_.ho());
    dolgozo_valtozas();
}

// The global aktalknev carries a name both ways: the selected employee's on the way in, and on
// return whatever the register left there.
void alkmv09::torzs() {
    auto& g = shell::globals();
    const int s = kivalasztott();
    for (const Alkalmazott09& a : m_.lista())
        if (a.sorsz == s) g.aktalknev = a.nev;
    if (!shell::forms().open(payroll::entry::torzs_urlap(m_.ev())))
        shell::control_prompter().message(shell::Ikon::Informacio, kCim, shell::kNotAvailable);
    const std::string vissza = g.aktalknev;
    // Cleared once read, so the name does not linger for a later user of the global.
    g.aktalknev.clear();
    (void)m_.beolvas();
    // The register may have changed employees, so the list is filled again after beolvas(). That
    // selects the first row; the loop below then moves to the returned name if the filter still
    // shows it.
    szures();
    for (size_t i = 0; i < m_.lista().size(); ++i)
        if (m_.lista()[i].nev == vissza) lista_->setCurrentCell(int(i), 0);
}

// The current directory is the data folder and the company-year folder is taken relative to it.
// The model is declared before the form and outlives it, as the form keeps only a reference.
void alkmv09::run(QWidget* parent) {
    auto& g = shell::globals();
    const auto adat = std::filesystem::current_path();
    auto m = Alkmv09::open({adat, adat / g.ktar, g.ev});
    if (!m) {
        shell::control_prompter().message(shell::Ikon::Hiba, kCim, m.error().message);
        return;
    }
    alkmv09 form(**m, parent);
    form.exec();
}

namespace {

// Shared by both day entries, which differ only in the rule set `sz`. It needs the hub's
// workspace, so without one it just shows a message. The returned value is always empty; what was
// entered is found in the tables.
Value nap_bevitel(const NapbevSzabaly& sz, shell::Workspace* ws, const std::vector<Value>& args) {
    if (!ws) {
        shell::control_prompter().message(shell::Ikon::Informacio, sz.cim, shell::kNotAvailable);
        return Value();
    }
    auto& g = shell::globals();
    const NapAtadas a = NapAtadas::ertekekbol(args);
    auto m = Napbev::open(sz, {ws, std::filesystem::current_path(), g.ev, a.sorsz, a.ho});
    if (!m) {
        shell::control_prompter().message(shell::Ikon::Hiba, sz.cim, m.error().message);
        return Value();
    }
    napbev form(**m, *ws, QApplication::activeWindow());
    form.exec();
    return Value();
}

}  // namespace

// The names must match those nap_urlap() gives, since adatok() opens the day entries by them.
// Those two are registered with a workspace because they work on the hub's open tables; the hub
// opens its own and needs none.
void register_casual_forms(shell::FormRegistry& registry) {
    register_certificate_forms(registry);
    register_registration_forms(registry);
    register_contract_form(registry);
    registry.add("alkmveveso", [](const std::vector<Value>&) {
        alkmveveso_ablak::run(QApplication::activeWindow());
        return Value();
    });
    registry.add_in_workspace("alkmvbev10", [](shell::Workspace* ws, const std::vector<Value>& args) {
        return nap_bevitel(alkmvbev10_szabaly(), ws, args);
    });
    registry.add_in_workspace("alkmvbev", [](shell::Workspace* ws, const std::vector<Value>& args) {
        return nap_bevitel(alkmvbev_szabaly(), ws, args);
    });
    registry.add("alkmv09", [](const std::vector<Value>&) {
        alkmv09::run(QApplication::activeWindow());
        return Value();
    });
}

}  // namespace vexo::benefits::casual
