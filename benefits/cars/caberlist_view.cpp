/*
 * Puts a modal window over the list model. The grid keeps no data of its own: its callbacks read
 * and tick the model's lines, and actions that change those lines end in `mutat()` to show them
 * again. The remark is saved when its field is left, before printing and on closing, which is
 * harmless to repeat because the model skips an unchanged text. `run()` opens the model and the
 * window together and ties the print callback to the window.
 */
#include "benefits/cars/caberlist_view.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <tuple>

#include "benefits/cars/caberb_view.h"
#include "payroll/lists/listaablak.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/gridmodel.h"
#include "shell/helpers.h"
#include "shell/sajcontrol.h"
#include "shell/sorba.h"

namespace vexo::benefits::cars {

using shell::Ikon;
using shell::qs;

caberlist::caberlist(std::unique_ptr<Caberlist> model, shell::Prompter& p, Caberlist::Nyomtato nyomtato,
                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      model_(std::move(model)),
      p_(p),
      nyomtato_(std::move(nyomtato)) {
    setModal(true);
    setObjectName(model_->uj() ? "caberlist10" : "caberlist");
    setWindowTitle(QStringLiteral("Cégautó havi járuléklista"));

    honap_ = payroll::lists::honap_lista(this);
    // The combo counts from 0 and the model from 1, so index 2 asks for month 3. The grid is
    // reloaded after an error too, because the model has already dropped the old lines.
    connect(honap_, &QComboBox::activated, this, [this](int i) {
        if (auto st = model_->honap_be(i + 1); !st.ok()) p_.message(Ikon::Hiba, "Hiba!", st.error().message);
        mutat();
    });

    racs_ = new QTableView(this);
    // Two fixed columns come first and the year's own follow, which is why the reader below
    // subtracts 2: from 2010, grid column 2 is `oszlopok()[0]`, the field `cado9`.
    std::vector<shell::GridColumn> cols = {{"Nyomtat", "", true, true, true, 60}, {"Jármű", "", false, true, false, 260}};
    for (const auto& o : model_->oszlopok()) cols.push_back({o.fejlec, "999 999 999", false, true, false, 100});
    Caberlist& m = *model_;
    // The callbacks refer to the model object itself, which `model_` owns on the heap, so its
    // address does not change while the window holds it.
    sorok_ = new shell::GridModel(
        cols, [&m] { return int(m.sorok().size()); },
        [&m](int r, int c) -> Value {
            const Caberlist::Sor& s = m.sorok()[size_t(r)];
            if (c == 0) return Value(s.nyomtat);
            if (c == 1) return Value(s.jarmu);
            return Value(mezo_erteke(s.h, m.oszlopok()[size_t(c - 2)].mezo));
        },
        [&m](int r, int, const Value& v) -> Status {
            // The column is not checked, since only the tick column is set up differently from the
            // others. A value that is not logical counts as no tick.
            m.pipa(size_t(r), v.type() == ValueType::Logical && v.logical());
            return {};
        },
        racs_);
    shell::GridDelegate::install(racs_, *sorok_);
    racs_->horizontalHeader()->setStretchLastSection(true);

    megj_ = new QCheckBox(QStringLiteral("Megjegyzés a listán"), this);
    megjszoveg_ = new QLineEdit(qs(model_->megjegyzes()), this);
    megjszoveg_->setMaxLength(250);
    // This matches the unticked box at the start. Clearing the box later only locks the field and
    // leaves the stored remark alone.
    megjszoveg_->setEnabled(false);
    connect(megj_, &QCheckBox::toggled, megjszoveg_, &QWidget::setEnabled);
    connect(megjszoveg_, &QLineEdit::editingFinished, this, &caberlist::megjegyzes_ment);

    // The callback builds the export table at the moment it is called, so it holds the month shown
    // then.
    nyomtatas_ = payroll::lists::nyomtatas_gomb(this, model_->uj() ? "&Nyomtatás" : "Bérlista &nyomtatás", [this] {
        payroll::lists::tablazatba(p_, model_->export_tabla(), "Cégautó_jár_lista_", this);
    });
    reszletek_ = new QPushButton(QStringLiteral("&Részletek"), this);
    std::tie(kijelol_, torol_) = payroll::lists::jelolo_gombok(
        this, {"Kij&elöl", "Mindent kijelöl nyomtatásra"}, {"&Töröl", "Minden nyomtatásra kijelölést töröl"},
        [this](bool be) {
            model_->mind(be);
            mutat();
            racs_->setFocus();
        });
    kilepes_ = new QPushButton(QStringLiteral("&Kilépés"), this);
    // Buttons in a Qt dialog are auto-default, so without this Enter in the remark field could
    // also press one of them.
    for (auto* b : {nyomtatas_, reszletek_, kijelol_, torol_, kilepes_}) b->setAutoDefault(false);
    connect(nyomtatas_, &QPushButton::clicked, this, &caberlist::nyomtat);
    connect(reszletek_, &QPushButton::clicked, this, &caberlist::reszletek);
    // `reject` ends in `done()`, so leaving by this button saves the remark too.
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);

    auto* fent = new QHBoxLayout;
    fent->addWidget(new QLabel(QStringLiteral("Hónap:"), this));
    fent->addWidget(honap_);
    fent->addStretch();
    auto* kozep = new QHBoxLayout;
    kozep->addWidget(megj_);
    kozep->addWidget(megjszoveg_, 1);
    auto* gombok = shell::sorba({nyomtatas_, reszletek_, kijelol_, torol_}, {kilepes_});
    auto* all = new QVBoxLayout(this);
    all->addLayout(fent);
    all->addWidget(racs_, 1);
    all->addLayout(kozep);
    all->addLayout(gombok);
    resize(model_->uj() ? 720 : 860, 520);
    // The first fill comes last, as it needs both the grid and its model.
    mutat();
}

// The current cell returns to the first line after each reload; an empty month has no row 0 to
// select.
void caberlist::mutat() {
    sorok_->reload();
    if (!model_->sorok().empty()) racs_->setCurrentIndex(sorok_->index(0, 0));
}

void caberlist::megjegyzes_ment() {
    if (auto st = model_->megjegyzes_be(shell::ss(megjszoveg_->text())); !st.ok())
        p_.message(Ikon::Hiba, "Hiba!", st.error().message);
}

void caberlist::nyomtat() {
    // An edit still open in the focused field must reach the model first, and printing stops if it
    // cannot be accepted.
    if (!shell::commit_focused(this)) return;
    // The report reads the remark from the configuration record and not from this field, so it is
    // stored before the print.
    megjegyzes_ment();
    const std::string datum = QDate::currentDate().toString("yyyy.MM.dd").toStdString();
    auto st = model_->nyomtat(megj_->isChecked(), datum, nyomtato_);
    // A print the user cancelled is no error and brings no message.
    if (!st.ok() && st.error().kind != ErrorKind::Cancelled) p_.message(Ikon::Hiba, "Hiba!", st.error().message);
    mutat();
    racs_->setFocus();
}

void caberlist::reszletek() {
    const QModelIndex i = racs_->currentIndex();
    shell::Globals& g = shell::globals();
    // Without a current row, -1 makes the model leave the registration number empty.
    CaberbArg arg = model_->reszletek(i.isValid() ? i.row() : -1, ".");
    // The month also goes into the globals before the computation window opens.
    g.honapx = arg.ho;
    caberb::run(arg, this);
    racs_->setFocus();
}

void caberlist::closeEvent(QCloseEvent* e) {
    megjegyzes_ment();
    QDialog::closeEvent(e);
}

// Qt leads Esc, the exit button and the closing of a visible dialog here, so the remark is saved
// on each of these ways out.
void caberlist::done(int r) {
    megjegyzes_ment();
    QDialog::done(r);
}

void caberlist::run(QWidget* parent) {
    // The print callback is made before the window it needs as parent. It therefore holds this
    // variable by reference, filled once the window exists; the variable outlives the window
    // because `run()` waits.
    QWidget* ablak = nullptr;
    payroll::lists::menubol(26, shell::globals().bx[3], parent, [&](shell::Prompter& prompter) -> Result<std::unique_ptr<QDialog>> {
        auto m = Caberlist::nyit(shell::globals(), prompter);
        if (!m) return m.error();
        auto w = std::make_unique<caberlist>(
            std::move(*m), prompter,
            [&ablak](const std::string& l, table::Cursor& rows, const shell::ListVariables& v, const shell::Aliases& a) {
                return shell::print_list(l, rows, v, a, ablak);
            },
            parent);
        ablak = w.get();
        return std::unique_ptr<QDialog>(std::move(w));
    });
}

void register_caberlist(shell::FormRegistry& registry) {
    // Both names open the same window; the model's year, not the name, decides which form appears.
    for (const char* nev : {"caberlist10", "caberlist"})
        payroll::lists::add_window(registry, nev, [](QWidget* w) { caberlist::run(w); });
}

}  // namespace vexo::benefits::cars
