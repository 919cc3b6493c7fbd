/*
 * Shows the headcount work table in a modal dialog and lets the user correct it. The grid keeps no
 * data of its own: its model reads every cell from the Beratlstat passed in and writes edits
 * straight back to it. One edit can move the averages in other rows and columns, so each write,
 * and each tick-all or untick-all, is followed by a reload of the whole grid. Printing and export
 * work on a temporary copy made at that moment. The dialog holds the model by reference, so the
 * model must outlive it.
 */
#include "payroll/reference/beratlstat_view.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <filesystem>

#include "shell/dialogelemek.h"
#include "shell/globals.h"
#include "shell/gridmodel.h"
#include "shell/kimutatas_view.h"
#include "shell/helpform.h"
#include "shell/listak.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

namespace vexo::payroll {

namespace {

// The label is not set to wrap, so the long note on sick pay is broken by hand over three entries;
// each entry becomes one line on screen.
const char* kNotes[] = {
    "TUDNIVALÓK AZ ÁTLAGOS STAT. LÉTSZÁM MEGÁLLAPÍTÁSÁVAL KAPCSOLATBAN:",
    "- A program csak segítséget nyújt az átlagos stat. létszám megállapításához.",
    "- A jelenlétek alapján összesíti a figyelembe vett  napokat (nem számolja bele a fizetés nélküli szabadságot).",
    "- Ha valakinek volt fizetés nélküli szabadsága, figyelmeztetést kapunk a megjegyzés oszlopban.",
    "- A táppénzes napokat is figyelembe veszi a program, de egy hónap keresőképtelenség után ki kell venni az illetőt a ",
    "létszámból. Ezt nem teszi meg a program, de figyelmeztetést ír a megjegyzés mezőbe, hogy az illetőnek 30 napnál",
    "több táppénze volt az adott évben, szükség szerint módosítsuk az értékeket.",
    "- A táblázatban kézzel átírhatóak az értékek a fentiek miatt, ill. beállítható a pipákkal, hogy mely alkalmazottak",
    "adatai szerepeljenek az összesítésben.",
};

const char* kMonthHeads[12] = {"jan.", "feb.", "már.", "ápr.", "máj.", "jún.",
                               "júl.", "aug.", "sze.", "okt.", "nov.", "dec."};

}  // namespace

beratlstat::beratlstat(Beratlstat& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      model_(model) {
    setModal(true);
    setWindowTitle(QStringLiteral("Átlagos statisztikai létszám"));
    setObjectName("beratlstat");
    shell::set_help_topic(this, 26);

    // `cols` and `fields` run in parallel, and a column number indexes both. The order is tick 0,
    // name 1, dates 2 and 3, months 4 to 15, year total 16, comment 17. The callbacks below test
    // 2, 3 and 16 as plain numbers, so a column put in before them means changing those tests too.
    std::vector<shell::GridColumn> cols = {{"Nyomtat", "", true, true, true, 60},
                                           {"Név", "", true, true, false, 180},
                                           {"Dátumtól", "", true},
                                           {"Dátumig", "", true}};
    std::vector<std::string> fields = {"nyomtat", "nev", "dattol", "datig"};
    for (int m = 1; m <= 12; ++m) {
        cols.push_back({kMonthHeads[m - 1], "999 999.9", true, true, false, 62});
        // Two digits for every month: 3 gives "nap03", 12 gives "nap12".
        fields.push_back(std::string("nap") + char('0' + m / 10) + char('0' + m % 10));
    }
    cols.push_back({"Összes nap", "999 999.9", false, true, false, 80});
    fields.push_back("onap");
    cols.push_back({"Megjegyzés", "", true, true, false, 240});
    fields.push_back("megjegyzes");

    grid_ = new QTableView(this);
    // The callbacks run long after the constructor has returned, so they capture `fields` by copy;
    // a reference to the local vector would dangle.
    rows_ = new shell::GridModel(
        cols, [this] { return model_.rows(); },
        [this, fields](int r, int c) {
            // The summary row's dates show nothing.
            if (model_.summary(r) && (c == 2 || c == 3)) return Value(std::string());
            return model_.get(r, fields[size_t(c)]);
        },
        [this, fields](int r, int c, const Value& v) {
            // The grid is reloaded after a refused change as well, so the cell goes back to what
            // the model holds; the status is handed on afterwards.
            auto st = model_.set(r, fields[size_t(c)], v);
            changed();
            return st;
        },
        grid_);
    // The same two cells that the reader blanks on the summary row are closed to entry, so nobody
    // types into a date that would not be shown.
    rows_->set_editable([this](int r, int c) { return !(model_.summary(r) && (c == 2 || c == 3)); });
    rows_->set_style([this](int r, int c, int role) -> QVariant {
        if (!model_.summary(r)) return {};
        if (role == Qt::FontRole) {
            QFont f = font();
            f.setBold(true);
            return f;
        }
        // Column 16 is the year's total: on the summary row it stands out in yellow against the
        // blue of the other cells.
        if (role == Qt::BackgroundRole) return c == 16 ? QColor(255, 255, 150) : QColor(220, 230, 245);
        return {};
    });
    shell::GridDelegate::install(grid_, *rows_);

    auto* notes = new QLabel(this);
    QString text;
    for (const char* line : kNotes) text += QString::fromUtf8(line) + "\n";
    // Each line was given a newline, the last one too; trimmed() takes that one off so the label
    // has no empty line at its end.
    notes->setText(text.trimmed());

    nyomtatas_ = shell::nyomogomb(QStringLiteral("Nyomtatás"), this, true);
    shell::jobb_klikkre(nyomtatas_, [this] { export_all(); });
    kijelol_ = shell::nyomogomb(QStringLiteral("Mindent kijelöl"), this);
    // Without focus of their own, the two tick buttons leave the keyboard in the grid when
    // clicked.
    kijelol_->setFocusPolicy(Qt::NoFocus);
    torol_ = shell::nyomogomb(QStringLiteral("Mindent töröl"), this);
    torol_->setFocusPolicy(Qt::NoFocus);
    kilepes_ = shell::nyomogomb(QStringLiteral("Kilépés"), this);
    kilepes_->setToolTip(QStringLiteral("Vissza a főmenühöz"));

    auto* buttons = new QVBoxLayout;
    for (auto* b : {nyomtatas_, kijelol_, torol_, kilepes_}) buttons->addWidget(b);
    buttons->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(notes, 1);
    bottom->addLayout(buttons);
    auto* all = new QVBoxLayout(this);
    all->addWidget(grid_, 1);
    all->addLayout(bottom);

    connect(nyomtatas_, &QPushButton::clicked, this, &beratlstat::print);
    connect(kijelol_, &QPushButton::clicked, this, [this] {
        (void)model_.select_all(true);
        // changed() puts the former cell back as current, so the jump to the first cell has to
        // come after it.
        changed();
        grid_->setCurrentIndex(rows_->index(0, 0));
    });
    connect(torol_, &QPushButton::clicked, this, [this] {
        (void)model_.select_all(false);
        changed();
        grid_->setCurrentIndex(rows_->index(0, 0));
    });
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);
    resize(1100, 600);
    if (model_.rows() > 0) grid_->setCurrentIndex(rows_->index(0, 0));
}

void beratlstat::changed() {
    // The position is taken before the reload and set again after it. It is invalid when no cell
    // was current, and then nothing is set.
    QModelIndex current = grid_->currentIndex();
    rows_->reload();
    if (current.isValid()) grid_->setCurrentIndex(current);  // the current row stays current
}

void beratlstat::print() {
    auto rows = model_.copy(true);
    if (!shell::sikerult(rows, shell::control_prompter())) return;
    shell::ListVariables none({});
    auto st = shell::print_list("beratlstat", *rows, none, {}, this);
    // A print the user cancelled comes back as an error too, but is passed over without a message;
    // other failures are shown.
    if (!st.ok() && st.error().kind != ErrorKind::Cancelled)
        shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", st.error().message);
    grid_->setCurrentIndex(rows_->index(0, 0));
    grid_->setFocus();
}

void beratlstat::export_all() {
    auto rows = model_.copy(false);
    if (!shell::sikerult(rows, shell::control_prompter())) return;
    (void)shell::export_list(std::move(*rows), shell::dated_name("Átlagos_stat_létszám_"), this);
}

void beratlstat::run(QWidget* parent) {
    auto& g = shell::globals();
    auto books = std::filesystem::current_path() / g.ktar;
    auto m = Beratlstat::open(books, g.ev, std::filesystem::current_path());
    if (!shell::sikerult(m, shell::control_prompter())) return;
    // `m` is declared before `form`, so the dialog is destroyed first and its reference to the
    // model holds to the end. A failed open has returned above, with neither a dialog nor a change
    // of `hazon`.
    beratlstat form(**m, parent);
    if (g.bx[3]) form.showMaximized();
    form.exec();
    g.hazon = 1;
}

}  // namespace vexo::payroll
