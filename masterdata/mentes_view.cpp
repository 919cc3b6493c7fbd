/*
 * Builds two dialogs: one saves a client's books of one year to a backup place, the other lists
 * the catalogue of a place and restores the chosen row. The windows only collect choices and show
 * results; copying, checking and questions are left to the `Mentes` and `Visszatoltes` models they
 * own. Each window is disabled while its model works and closes as accepted only when the model
 * returns true, so after a failure or a No the choices stay for another try. The restore window
 * needs a search first, because its list mirrors the model's rows by position.
 */
#include "masterdata/mentes_view.h"

#include "shell/sajspinbox.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/table/cursor.h"
#include "shell/fields.h"
#include "shell/helpform.h"
#include "shell/sajcontrol.h"
#include "shell/ugyfval_view.h"

namespace vexo::masterdata {

namespace fs = std::filesystem;
using shell::qs;

namespace {

// Qt makes push buttons in a dialog auto-default, so Enter could press whichever has the focus.
// Both flags are set here so that Enter belongs to the one button created with `default_button`.
QPushButton* push(const char* caption, QWidget* parent, bool default_button = false) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setDefault(default_button);
    b->setAutoDefault(default_button);
    return b;
}

// The clients of the client table in name order (the first one chosen): name and identifier.
void fill_clients(QComboBox* box) {
    // If the table cannot be opened the box stays empty, and the save button's handler answers
    // that with a message.
    auto c = table::Cursor::open("vallalk.dbf", table::OpenMode::ReadOnly);
    if (!c) return;
    (void)c->set_order("nev");
    (void)minden(*c, [&]() -> Status {
        // The name is only the visible text; the identifier travels as item data, so two clients
        // with the same name are still told apart.
        box->addItem(qs(shell::field_text(*c, "nev")), qs(shell::field_text(*c, "azonosito")));
        return {};
    });
    if (box->count() > 0) box->setCurrentIndex(0);
}

}  // namespace

fs::path alap_hely() { return fs::path(shell::ss(QDir::homePath())); }

// The model keeps `hordozo` by reference, so it must outlive the window.
mentes::mentes(shell::Adathordozo& hordozo, shell::Prompter* prompter, QWidget* parent) : KarbantartoAblak(prompter, parent) {
    setWindowTitle(QStringLiteral("Könyvelés mentése"));
    shell::set_help_topic(this, 39);
    model_ = std::make_unique<Mentes>(kornyezet(prompter_, "Könyvelés mentése"), hordozo);

    auto* ugyfel_label = new QLabel(QStringLiteral("&Ügyfél:"), this);
    ugyfel_ = new QComboBox(this);
    ugyfel_label->setBuddy(ugyfel_);
    fill_clients(ugyfel_);
    auto* ev_label = new QLabel(QStringLiteral("&Könyvelési év:"), this);
    ev_ = new shell::sajspinbox(this);
    // The range keeps the year at four digits, which a catalogue row must have to be restorable.
    ev_->setRange(1900, 2999);
    ev_->setValue(shell::today().year());
    ev_label->setBuddy(ev_);
    auto* hely_label = new QLabel(QStringLiteral("Mentés &helye:"), this);
    hely_ = hely_sor(this, QStringLiteral("A mentés helye"), alap_hely());
    hely_label->setBuddy(hely_.hely);
    szukseges_ = szam_mezo(this);
    rendelkezesre_ = szam_mezo(this);
    mentes_ = push("&Mentés", this, true);
    megsem_ = push("M&égsem", this);

    auto* grid = new QGridLayout;
    grid->addWidget(ugyfel_label, 0, 0);
    grid->addWidget(ugyfel_, 0, 1, 1, 2);
    grid->addWidget(ev_label, 1, 0);
    grid->addWidget(ev_, 1, 1, Qt::AlignLeft);
    // The years of the chosen client's books, offered where the year in the box has none.
    ajanlo_ = new shell::EvAjanlo(ev_, this);
    auto ugyfel_valtott = [this] {
        ajanlo_->ugyfel(fs::current_path(), shell::ss(ugyfel_->currentText()), shell::ss(ugyfel_->currentData().toString()));
    };
    connect(ugyfel_, &QComboBox::currentIndexChanged, this, ugyfel_valtott);
    // Called once by hand: the box was filled before the signal was connected, so the first
    // client's selection reached no one.
    ugyfel_valtott();
    grid->addWidget(ajanlo_, 5, 0, 1, 3);
    grid->addWidget(hely_label, 2, 0);
    grid->addWidget(hely_.hely, 2, 1);
    grid->addWidget(hely_.valaszt, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Szükséges lemezterület:"), this), 3, 0);
    grid->addWidget(szukseges_, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Rendelkezésre álló lemezterület:"), this), 4, 0);
    grid->addWidget(rendelkezesre_, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mentes_);
    buttons->addWidget(megsem_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addStretch();
    all->addLayout(buttons);
    resize(520, 240);

    connect(mentes_, &QPushButton::clicked, this, [this] {
        if (!shell::commit_focused(this)) return;  // a year typed that is none keeps the user in it
        // The index is -1 when the box is empty; going on would start a save with an empty
        // identifier.
        if (ugyfel_->currentIndex() < 0) {
            prompter_.message(shell::Ikon::Figyelmeztetes, "Mentés", "Nincs ügyfél az ügyfél törzsben.");
            return;
        }
        // Set before the save starts, because the model calls it during the run, as soon as the
        // sizes are known.
        model_->meretek = meretek_kijelzese(szukseges_, rendelkezesre_, model_->szukseges, model_->rendelkezesre);
        // Keeps a second click or a changed choice out while the save runs, even if events are
        // handled meanwhile.
        setEnabled(false);
        bool done = model_->mentes(MentesAdat{shell::ss(ugyfel_->currentData().toString()), ev_->value(), hely_of(hely_)});
        setEnabled(true);
        if (done) accept();
    });
    connect(megsem_, &QPushButton::clicked, this, &QDialog::reject);
}

// `hordozo` is declared before the form, so it is destroyed after the model that refers to it.
void mentes::run(QWidget* parent) {
    shell::MappaHordozo hordozo;
    mentes form(hordozo, nullptr, parent);
    form.exec();
}

mentesv::mentesv(shell::Adathordozo& hordozo, shell::Prompter* prompter, QWidget* parent) : KarbantartoAblak(prompter, parent) {
    setWindowTitle(QStringLiteral("Könyvelés visszatöltése"));
    shell::set_help_topic(this, 35);
    model_ = std::make_unique<Visszatoltes>(kornyezet(prompter_, "Könyvelés visszatöltése"), hordozo);
    // A constructor cannot return the failure, so it is kept in `kesz_` for `run` to test before
    // showing the window.
    kesz_ = model_->megnyit();

    auto* hely_label = new QLabel(QStringLiteral("Mentés &helye:"), this);
    hely_ = hely_sor(this, QStringLiteral("A mentés helye"), alap_hely());
    hely_label->setBuddy(hely_.hely);
    kereses_ = push("&Keresés", this);
    lista_ = new QTreeWidget(this);
    lista_->setHeaderLabels({QStringLiteral("Ügyfél"), QStringLiteral("Év"), QStringLiteral("Mentés ideje")});
    lista_->setRootIsDecorated(false);
    lista_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    visszatoltes_ = push("&Visszatöltés", this, true);
    visszatoltes_->setEnabled(false);
    megsem_ = push("M&égsem", this);

    auto* row = new QHBoxLayout;
    row->addWidget(hely_label);
    row->addWidget(hely_.hely, 1);
    row->addWidget(hely_.valaszt);
    row->addWidget(kereses_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(visszatoltes_);
    buttons->addWidget(megsem_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(row);
    all->addWidget(lista_, 1);
    all->addLayout(buttons);
    resize(560, 360);

    connect(kereses_, &QPushButton::clicked, this, [this] {
        lista_->clear();
        bool found = model_->kereses(hely_of(hely_));
        // Items are added in the order of `sorok()` and the list is not sorted, so an item's
        // position is its index in the model. Turning on sorting would restore the wrong row.
        for (auto& s : model_->sorok())
            lista_->addTopLevelItem(new QTreeWidgetItem({qs(s.nev), qs(s.konyvev), qs(s.datum.to_string())}));
        // Also switches the button off again when a later search finds nothing after an earlier
        // one succeeded.
        visszatoltes_->setEnabled(found);
        if (found) {
            lista_->setCurrentItem(lista_->topLevelItem(0));
            lista_->setFocus();
        }
    });
    connect(visszatoltes_, &QPushButton::clicked, this, [this] {
        int row = lista_->indexOfTopLevelItem(lista_->currentItem());
        // With no current item the row is -1, which the cast to `size_t` below would turn into a
        // huge index.
        if (row < 0) return;
        setEnabled(false);
        // Only the index is passed: a place typed since the last search is not read here, so it
        // takes a new search to count.
        bool done = model_->visszatoltes(size_t(row));
        setEnabled(true);
        if (done) accept();
    });
    connect(megsem_, &QPushButton::clicked, this, &QDialog::reject);
}

void mentesv::run(QWidget* parent) {
    shell::MappaHordozo hordozo;
    mentesv form(hordozo, nullptr, parent);
    // When the work table could not be held, `megnyit` has already given its message, so the form
    // is dropped without being shown.
    if (form.kesz()) form.exec();
}

}  // namespace vexo::masterdata
