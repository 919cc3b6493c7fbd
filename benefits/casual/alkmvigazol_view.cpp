/*
 * Shows a table of days in a dialog where each can be ticked and edited, and prints, exports or
 * passes on the ticked ones. The model holds the rows; the grid is redrawn from it after each cell
 * edit or tick-all, so the two keep the same row order. `igazolas_megnyit` puts the rows into
 * `napilista` and opens `alkmvigazol` by its registered name, which builds the model from that
 * workspace and runs the dialog; `alkmvigval` reaches the same path after collecting one
 * employee's rows. When `bercsopnyom` is true the dialog prints by itself once shown and then
 * closes. `register_certificate_forms` has to run before these names can be opened.
 */
#include "benefits/casual/alkmvigazol_view.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "payrollcore/loader/loader.h"
#include "shell/globals.h"
#include "shell/listak.h"
#include "shell/picture.h"
#include "shell/pipadelegate.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

namespace vexo::benefits::casual {

using shell::qs;

namespace {

constexpr const char* kFelirat = "Egyszerűsített foglalkoztatott jövedelemigazolás";
constexpr const char* kEgysz = "Egyszerűsített foglalkoztatás";


// A variable that is absent or of another type counts as false, so a caller need not set it first.
// The type is tested before `logical()` reads the value.
bool valtozo_igaz(const shell::Workspace& ws, const char* nev) {
    auto v = ws.variable(nev);
    return v && v->type() == ValueType::Logical && v->logical();
}


}  // namespace

// Builds all widgets in one pass, then fills the grid through `mutat`. The model and the workspace
// are held by reference, so both must outlive the dialog.
alkmvigazol::alkmvigazol(Alkmvigazol& model, shell::Workspace& ws, QWidget* parent)
    : QDialog(parent), m_(model), ws_(ws) {
    setWindowTitle(kFelirat);
    // The title bar stays but its close button is masked out, which leaves the "Kilépés" button,
    // wired to `reject`, as the visible way out.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                   ~(Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
    auto* fo = new QVBoxLayout(this);
    auto* fej = new QHBoxLayout;
    fej->addWidget(new QLabel(qs(m_.nev())));
    fej->addStretch();
    fej->addWidget(new QLabel(qs(tipus_felirat(m_.alkmvtip(), false))));
    fo->addLayout(fej);

    // Decides between the four-column and the six-column grid and whether the yearly box exists at
    // all. `mutat` later tells the two cases apart by the grid's column count.
    const bool hat = m_.osszesitovel();
    racs_ = new QTableWidget(0, hat ? 6 : 4);
    QStringList fejlec{"Nyomtat", "Dátum", "Óra/Nap", "Jövedelem"};
    if (hat) fejlec << "Közteher" << "Kf.";
    racs_->setHorizontalHeaderLabels(fejlec);
    // The grid is given as the delegate's parent because `setItemDelegate` does not take
    // ownership.
    racs_->setItemDelegate(new shell::PipaDelegate(racs_));
    racs_->verticalHeader()->hide();
    fo->addWidget(racs_, 1);
    // This signal comes for changes made by code as well as by the user; `cella` tells them apart
    // by `tolt_`.
    connect(racs_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) { cella(it); });

    auto* kij = new QHBoxLayout;
    auto* mind = new QPushButton("Mindet kijelöli");
    auto* egyik = new QPushButton("Mindet törli");
    kij->addWidget(mind);
    kij->addWidget(egyik);
    kij->addStretch();
    fo->addLayout(kij);
    auto pipal = [this](bool be) {
        // The current row is noted before the redraw and put back after it; -1 means there was
        // none. The redraw happens after an error too, so the grid shows what the model then
        // holds.
        const int sor = racs_->currentRow();
        if (Status st = m_.mind(be); !st)
            shell::control_prompter().message(shell::Ikon::Hiba, kFelirat, st.error().message);
        mutat();
        if (sor >= 0) racs_->setCurrentCell(sor, 0);
    };
    connect(mind, &QPushButton::clicked, this, [pipal] { pipal(true); });
    connect(egyik, &QPushButton::clicked, this, [pipal] { pipal(false); });

    auto* doboz = new QGroupBox("Nyomtatvány címe");
    auto* dl = new QHBoxLayout(doboz);
    cimek_ = new QButtonGroup(this);
    const char* opciok[] = {"Igazolás", "Bérkifizetési jegyzék", "Egyéb"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(opciok[i]);
        // The button's id is its index in `opciok`, and the `idClicked` handler below depends on
        // it: 0 and 1 have fixed titles, 2 is free text.
        cimek_->addButton(r, i);
        dl->addWidget(r);
    }
    cimek_->button(0)->setChecked(true);
    fo->addWidget(doboz);
    auto* urlap = new QGridLayout;
    urlap->addWidget(new QLabel("Cím:"), 0, 0);
    // Starts read-only with the title of option 0, to agree with the button checked above:
    // `setChecked` does not raise `idClicked`, so the handler would not set it.
    cim_ = new QLineEdit(kCimIgazolas);
    cim_->setMaxLength(60);
    cim_->setReadOnly(true);
    urlap->addWidget(cim_, 0, 1);
    urlap->addWidget(new QLabel("Keltezés:"), 1, 0);
    kelt_ = new QLineEdit(qs(m_.kelt()));
    kelt_->setMaxLength(60);
    urlap->addWidget(kelt_, 1, 1);
    fo->addLayout(urlap);
    connect(cimek_, &QButtonGroup::idClicked, this, [this](int id) {
        // Free text keeps the title already in the box as a starting point; returning here stops
        // the fixed titles below from overwriting it.
        if (id == 2) {
            cim_->setReadOnly(false);
            cim_->setFocus();
            return;
        }
        cim_->setReadOnly(true);
        cim_->setText(id == 0 ? kCimIgazolas : kCimJegyzek);
    });

    if (hat) {
        auto* ev = new QGroupBox("Éves össz.");
        auto* el = new QGridLayout(ev);
        const char* oszlopok[] = {"Napok", "Adómentes", "Adóköteles"};
        const char* sorok[] = {"Nem szakk.:", "Szakképz.:", "Összesen:"};
        for (int c = 0; c < 3; ++c) el->addWidget(new QLabel(oszlopok[c]), 0, c + 1);
        // Without a summary value a default-made one stands in, so the nine boxes are still built.
        const EvesMegosztas o = m_.osszesito().value_or(EvesMegosztas{});
        // These arrays follow the order of `sorok`: the same index must give the days, the exempt
        // and the taxable sum of one row.
        const int napok[] = {o.anap, o.knap, o.onap};
        const Decimal mentes[] = {o.amentes, o.kmentes, o.omentes}, ado[] = {o.aado, o.kado, o.oado};
        for (int s = 0; s < 3; ++s) {
            el->addWidget(new QLabel(sorok[s]), s + 1, 0);
            const std::string ertek[] = {maszk(Decimal(napok[s]), "999"), maszk(mentes[s], "9 999 999"),
                                         maszk(ado[s], "9 999 999")};
            for (int c = 0; c < 3; ++c) {
                auto* e = new QLineEdit(qs(ertek[c]));
                e->setReadOnly(true);
                e->setAlignment(Qt::AlignRight);
                // Stored row by row, three to a row: row 2, column 1 is element 7. `osszesito()`
                // uses the same formula, and without the yearly box the elements stay null.
                ossz_[size_t(s * 3 + c)] = e;
                el->addWidget(e, s + 1, c + 1);
            }
        }
        fo->addWidget(ev);
    }

    auto* gombok = new QHBoxLayout;
    auto* nyomt = new QPushButton("Nyomtatás");
    nyomt->setDefault(true);
    // With this policy a right click on the button raises `customContextMenuRequested`, which is
    // wired below to the export instead of a menu.
    nyomt->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* nyomtatvany_gomb = new QPushButton("Igazolás nyomtatvány");
    auto* kilep = new QPushButton("Kilépés");
    gombok->addWidget(nyomt);
    gombok->addWidget(nyomtatvany_gomb);
    gombok->addStretch();
    gombok->addWidget(kilep);
    fo->addLayout(gombok);
    connect(nyomt, &QPushButton::clicked, this, [this] { nyomtatas(); });
    connect(nyomt, &QPushButton::customContextMenuRequested, this, [this] { exportal(); });
    connect(nyomtatvany_gomb, &QPushButton::clicked, this, [this] { nyomtatvany(false); });
    connect(kilep, &QPushButton::clicked, this, &QDialog::reject);

    mutat();
    // Has to follow `mutat`, since the grid has no rows before it. The last row becomes current;
    // an empty grid has no cell to choose.
    if (racs_->rowCount() > 0) racs_->setCurrentCell(racs_->rowCount() - 1, 0);
    resize(620, 560);
}

// Rebuilds the grid so that grid row i is `m_.sorok()[i]`, the match `cella` relies on. `setItem`
// deletes the item it replaces, so no item pointer may be kept across a call.
void alkmvigazol::mutat() {
    // Filling the cells raises `itemChanged` too; while this flag is set `cella` ignores it,
    // otherwise each filled cell would be written back to the model.
    tolt_ = true;
    const auto& sorok = m_.sorok();
    racs_->setRowCount(int(sorok.size()));
    for (size_t i = 0; i < sorok.size(); ++i) {
        const IgazolasSor& s = sorok[i];
        const int r = int(i);
        auto* p = new QTableWidgetItem;
        // The editable flag is left out, so this cell can be ticked but not typed into.
        p->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        p->setCheckState(s.nyomtat ? Qt::Checked : Qt::Unchecked);
        racs_->setItem(r, 0, p);
        racs_->setItem(r, 1, new QTableWidgetItem(qs(s.datum.to_string())));
        racs_->setItem(r, 2, new QTableWidgetItem(qs(maszk(Decimal(s.ora), "99"))));
        racs_->setItem(r, 3, new QTableWidgetItem(qs(maszk(s.jovedelem, "9 999 999"))));
        if (racs_->columnCount() == 6) {
            racs_->setItem(r, 4, new QTableWidgetItem(qs(maszk(s.belyeg, "9 999 999"))));
            racs_->setItem(r, 5, new QTableWidgetItem(qs(s.kffogl)));
        }
        // Right-aligns the numbers and skips column 5, which holds a text code. It runs after the
        // row's items are made, because `item()` gives null for an empty cell, and before `tolt_`
        // is cleared, because alignment raises `itemChanged` as well.
        for (int c = 2; c < racs_->columnCount(); ++c)
            if (c != 5) racs_->item(r, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    tolt_ = false;
}

// Puts one edited cell into a copy of the model's row and hands the whole copy to `modosit`. Input
// that can't be read leaves the former value in the copy, and the redraw then replaces what was
// typed.
void alkmvigazol::cella(QTableWidgetItem* it) {
    if (tolt_ || !it) return;
    const size_t i = size_t(it->row());
    if (i >= m_.sorok().size()) return;
    IgazolasSor s = m_.sorok()[i];
    const std::string t = it->text().trimmed().toStdString();
    // A number as every box reads it: the thousands blank dropped, the decimal comma or the point.
    auto szam = [&](const Decimal& regi) {
        // Unreadable or negative input gives back the former value; anything else is rounded to a
        // whole number, so "12,6" becomes 13.
        auto v = shell::Picture().read_number(t);
        return v && !(*v < Decimal(0)) ? v->round(0) : regi;
    };
    switch (it->column()) {
        case 0: s.nyomtat = it->checkState() == Qt::Checked; break;
        case 1:
            if (auto d = Date::parse(t)) s.datum = *d;
            break;
        case 2: {
            const Decimal h = szam(Decimal(s.ora));
            // The column shows two digits, so 120 is not taken and the former hours stay.
            if (h <= Decimal(99)) s.ora = int(h.to_int64().value_or(0));
            break;
        }
        case 3: s.jovedelem = szam(s.jovedelem); break;
        case 4: s.belyeg = szam(s.belyeg); break;
        case 5: {
            // Only the first byte of the text is kept, in upper case; an empty cell clears the
            // code. The cast to unsigned char is needed because `toupper` is undefined for
            // negative values.
            std::string k = t.substr(0, 1);
            for (char& ch : k) ch = char(std::toupper(static_cast<unsigned char>(ch)));
            s.kffogl = k;
            break;
        }
        default: break;
    }
    if (Status st = m_.modosit(i, s); !st)
        shell::control_prompter().message(shell::Ikon::Hiba, kFelirat, st.error().message);
    // Row and column are copied because `mutat` deletes `it`. The redraw waits for the event loop,
    // as the grid may still be using the item while its own signal is being handled.
    const int sor = it->row(), oszlop = it->column();
    QTimer::singleShot(0, this, [this, sor, oszlop] {
        mutat();
        racs_->setCurrentCell(sor, oszlop);
    });
}

// The title is checked before anything is asked, and an empty result tells `nyomtatas` to stop
// without a message, the user having already been told or having cancelled.
std::string alkmvigazol::nyomtatas_elrendezes() {
    auto& p = shell::control_prompter();
    if (cim_->text().trimmed().isEmpty()) {
        p.message(shell::Ikon::Figyelmeztetes, "Nyomtatás", kNincsCim);
        cim_->setFocus();
        return {};
    }
    if (!m_.osszesitovel()) return "alkmvigazol";
    const int v = p.ask(shell::Ikon::Kerdes, "Igazolás nyomtatása", kOsszesitoKerdes, {"Igen", "Nem", "Mégsem"}, 1, 2);
    // The answer is the index in the button list: 0 "Igen" gives the layout with the summary, 1
    // "Nem" the plain one, and anything else prints nothing.
    if (v == 0) return "alkmvig2017";
    if (v == 1) return "alkmvigazol";
    return {};
}

void alkmvigazol::nyomtatas() {
    const std::string elrendezes = nyomtatas_elrendezes();
    if (elrendezes.empty()) return;
    auto sorok = m_.kijelolt(".", false);
    // A failed selection is turned into the same `Status` as a failed print, so one check below
    // reports both.
    Status st = sorok ? shell::print_list(elrendezes, *sorok,
                                          shell::ListVariables(m_.valtozok(cim_->text().toStdString(),
                                                                           kelt_->text().toStdString())),
                                          ws_.aliases(), this)
                      : Status(sorok.error());
    // Cancelling is the user's own choice and gets no error message.
    if (!st && st.error().kind != ErrorKind::Cancelled)
        shell::control_prompter().message(shell::Ikon::Hiba, "Nyomtatás", st.error().message);
}

// Takes the same selection as `nyomtatas`, but needs no title and asks nothing about the layout.
void alkmvigazol::exportal() {
    auto sorok = m_.kijelolt(".", false);
    if (!sorok) {
        shell::control_prompter().message(shell::Ikon::Hiba, kFelirat, sorok.error().message);
        return;
    }
    (void)shell::export_list(std::move(*sorok), shell::dated_name(m_.export_nev()), this);
}

void alkmvigazol::nyomtatvany(bool mind) {
    // This workspace ends with the method, so the form must be finished with its tables when
    // `open` returns; the registered `alkmvig2015` prints before it returns.
    shell::Workspace al(&ws_);
    if (Status st = m_.nyomtatvany(al, mind); !st) {
        shell::control_prompter().message(shell::Ikon::Hiba, kFelirat, st.error().message);
        return;
    }
    if (!shell::forms().open("alkmvig2015", {}, &al))
        shell::control_prompter().message(shell::Ikon::Informacio, kFelirat, shell::kNotAvailable);
}

// The unattended run: it asks for no layout, prints either the list or the form, and accepts the
// dialog in both cases, even after an error message, so that `exec` returns.
void alkmvigazol::csoportos() {
    const auto par = ws_.variable("bercsopnyompar");
    // Only a numeric 2 selects the list; a missing variable, another type or another number leads
    // to the form.
    const bool elrendezessel = par && par->is_numeric() && par->as_decimal() == Decimal(2);
    if (elrendezessel) {
        const std::string elrendezes = valtozo_igaz(ws_, "evesosszesitovel") ? "alkmvig2017" : "alkmvigazol";
        auto sorok = m_.kijelolt(".", true);
        report::PrintJob job;
        job.destination = report::Destination::Printer;
        job.parent = this;
        Status st = sorok ? shell::print_list_to(job, elrendezes, *sorok,
                                                 shell::ListVariables(m_.valtozok(cim_->text().toStdString(),
                                                                                  kelt_->text().toStdString())),
                                                 ws_.aliases())
                          : Status(sorok.error());
        if (!st && st.error().kind != ErrorKind::Cancelled)
            shell::control_prompter().message(shell::Ikon::Hiba, "Nyomtatás", st.error().message);
    } else {
        nyomtatvany(true);
    }
    accept();
}

void alkmvigazol::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A dialog can be shown more than once, for example after being hidden; the flag lets the
    // unattended run start only the first time.
    if (aktivalt_) return;
    aktivalt_ = true;
    // Deferred to the event loop, because the run ends in `accept` and must not close the dialog
    // inside its own show event.
    if (valtozo_igaz(ws_, "bercsopnyom")) QTimer::singleShot(0, this, [this] { csoportos(); });
}

void igazolas_megnyit(shell::Workspace& ws, const std::vector<IgazolasSor>& sorok) {
    auto& p = shell::control_prompter();
    if (sorok.empty()) {
        p.message(shell::Ikon::Figyelmeztetes, kEgysz, kNincsNap);
        return;
    }
    auto t = napilista_keszit(".", sorok);
    if (!t) {
        p.message(shell::Ikon::Hiba, kEgysz, t.error().message);
        return;
    }
    shell::Workspace al(&ws);
    // The workspace takes the table over by move; selecting it comes after, since the name must
    // exist first.
    al.own("napilista", std::move(*t));
    al.select("napilista");
    // An explicit false for the workspace handed to the dialog, so its `showEvent` does not start
    // the unattended run when a user opened it.
    al.set_variable("bercsopnyom", Value(false));
    if (!shell::forms().open("alkmvigazol", {}, &al)) p.message(shell::Ikon::Informacio, kEgysz, shell::kNotAvailable);
}

// Each opener reports trouble to the user itself and returns an empty `Value`, so the caller can't
// tell failure from success by the result.
void register_certificate_forms(shell::FormRegistry& registry) {
    // The certificate of the days handed over: its layout once, to the destination the settings give.
    registry.add_in_workspace("alkmvig2015", [](shell::Workspace* ws, const std::vector<Value>&) {
        auto& p = shell::control_prompter();
        table::Cursor* napok = ws ? ws->cursor("napilista") : nullptr;
        if (!napok) {
            p.message(shell::Ikon::Informacio, kFelirat, shell::kNotAvailable);
            return Value();
        }
        Status st = shell::print_list(kNyomtatvanyElrendezes, *napok, shell::ListVariables(nyomtatvany_valtozok(*ws)),
                                      ws->aliases(), QApplication::activeWindow());
        if (!st && st.error().kind != ErrorKind::Cancelled) p.message(shell::Ikon::Hiba, "Nyomtatás", st.error().message);
        return Value();
    });
    registry.add_in_workspace("alkmvigazol", [](shell::Workspace* ws, const std::vector<Value>&) {
        auto& g = shell::globals();
        auto m = Alkmvigazol::open({ws, std::filesystem::current_path(), g.ev, shell::today()});
        if (!m) {
            shell::control_prompter().message(shell::Ikon::Hiba, kFelirat, m.error().message);
            return Value();
        }
        // The form keeps references to the model and the workspace; both stay alive because `exec`
        // returns only when the dialog is closed.
        alkmvigazol form(**m, *ws, QApplication::activeWindow());
        form.exec();
        return Value();
    });
    // From 2017: the employee's every month, the chosen month's days ticked.
    registry.add_in_workspace("alkmvigval", [](shell::Workspace* ws, const std::vector<Value>&) {
        auto& p = shell::control_prompter();
        table::Cursor* alkmv = ws ? ws->cursor("alkmv") : nullptr;
        table::Cursor* alkalm = ws ? ws->cursor("alkalm") : nullptr;
        // The employee is read from the current record of `alkalm`, so standing past its end is
        // refused like a missing table.
        if (!alkmv || !alkalm || alkalm->eof()) {
            p.message(shell::Ikon::Informacio, kEgysz, shell::kNotAvailable);
            return Value();
        }
        const auto ho = ws->variable("akthonapx");
        // Without a numeric `akthonapx` the month passed on is 0, which matches no calendar month.
        const int valasztott = ho && ho->is_numeric() ? int(ho->as_decimal().to_int64().value_or(0)) : 0;
        const int s = payroll::person_from(alkalm).sorsz;
        auto rek = munkavallalo_rekordjai(*alkmv, s);
        if (!rek) {
            p.message(shell::Ikon::Hiba, kEgysz, rek.error().message);
            return Value();
        }
        igazolas_megnyit(*ws, igazolas_sorok(std::move(*rek), ws->globals().ev, valasztott));
        return Value();
    });
}

}  // namespace vexo::benefits::casual
