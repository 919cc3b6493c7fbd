/*
 * Puts the client and year selection rules behind two modal dialogs and a label that suggests
 * years with books. Each dialog passes its choice to choose_client or choose_year through the
 * shared SelectionEnv; an error is shown in a message box and the dialog stays open, and only
 * success closes it as accepted. In the year dialog the spinner and the label drive each other: a
 * new value redraws the label, and a click on a year in the label sets the spinner.
 */
#include "shell/ugyfval_view.h"

#include "shell/sajspinbox.h"

#include <QEvent>
#include <QStringList>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "shell/formregistry.h"
#include "shell/mainmenu.h"
#include "shell/sajcombobox.h"
#include "shell/sajcontrol.h"

namespace vexo::shell {

namespace {

// Modal, centred, without the window's close box and without minimise and maximise.
void dialog_frame(QDialog* d, const char* caption) {
    d->setWindowTitle(qs(caption));
    d->setModal(true);
    // CustomizeWindowHint switches off the default title bar hints, so only those listed here
    // apply; without it the window system could add its close box again.
    d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

QPushButton* button(const char* text, const char* tip, QWidget* parent) {
    auto* b = new QPushButton(qs(text), parent);
    b->setToolTip(qs(tip));
    return b;
}

// The help topic is the dialog's while it is active, the general one otherwise.
void follow_activation(QEvent* e, Globals& g, int topic) {
    // Hide is handled like deactivation, so that a dialog that has closed does not leave its own
    // topic set.
    if (e->type() == QEvent::WindowActivate) g.hazon = topic;
    else if (e->type() == QEvent::WindowDeactivate || e->type() == QEvent::Hide) g.hazon = 1;
}

}  // namespace

EvAjanlo::EvAjanlo(QSpinBox* ev, QWidget* parent) : QLabel(parent), ev_(ev) {
    setWordWrap(true);
    setMinimumWidth(360);
    // The text is always taken as markup, so whatever frissit puts into it from table data has to
    // be escaped first.
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    hide();
    connect(this, &QLabel::linkActivated, this, [this](const QString& ev) {
        // Setting the value emits valueChanged when the year differs, and that runs frissit; the
        // label then hides if the books of the clicked year are still there.
        ev_->setValue(ev.toInt());
        ev_->setFocus();
    });
    connect(ev_, &QSpinBox::valueChanged, this, [this] { frissit(); });
}

void EvAjanlo::ugyfel(std::filesystem::path data_folder, std::string nev, std::string azonosito) {
    mappa_ = std::move(data_folder);
    nev_ = std::move(nev);
    azonosito_ = std::move(azonosito);
    frissit();
}

void EvAjanlo::frissit() {
    const int ev = ev_->value();
    const std::vector<int> evek = azonosito_.empty() ? std::vector<int>{} : konyvelt_evek(mappa_, azonosito_);
    if (azonosito_.empty() || std::find(evek.begin(), evek.end(), ev) != evek.end()) {
        // isHidden is asked rather than isVisible because a child of a dialog not yet shown is
        // never visible, even when it is due to appear. For the same reason the window is resized
        // only once it is on screen.
        if (!isHidden()) {
            hide();
            if (window()->isVisible()) window()->adjustSize();
        }
        return;
    }
    // The sentence of the books, the years at its end made links.
    QString t = qs(nincs_konyveles(nev_, azonosito_, ev, evek)).toHtmlEscaped();
    if (!evek.empty()) {
        QStringList linkek;
        for (int e : evek) linkek << QStringLiteral("<a href=\"%1\">%1</a>").arg(e);
        // For "... Könyvelt évei: 2013, 2014." the text is kept up to and including the last ": ",
        // then the two links and the full stop are added. The last occurrence is taken because a
        // client's name may contain ": " too.
        t = t.left(t.lastIndexOf(QStringLiteral(": ")) + 2) + linkek.join(QStringLiteral(", ")) + QStringLiteral(".");
    }
    if (megjegyzes)
        if (std::string m = megjegyzes(ev); !m.empty()) t += QStringLiteral("<br>") + qs(m).toHtmlEscaped();
    setText(t);
    if (isHidden()) {
        show();
        if (window()->isVisible()) window()->adjustSize();
    }
}

ugyfval::ugyfval(bool from_menu, SelectionEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
    dialog_frame(this, "Ügyfél kiválasztása");
    auto* label = new QLabel(qs("Ügyfél &neve:"), this);
    list_ = new sajcombobox(this);
    list_->setToolTip(qs("Ügyfél kiválasztása listából"));
    list_->setMinimumWidth(168 + 40);
    label->setBuddy(list_);
    choose_ = button("&Kiválaszt", "Átváltás a kiválasztott ügyfélre", this);
    auto* cancel = button("&Mégsem", "Vissza a főmenübe átváltás nélkül", this);
    auto* add = button("Ú&j ügyfél", "Új ügyfél felvitele", this);
    choose_->setDefault(true);
    enter_valaszt(this);  // Enter in the list is "Kiválaszt"
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(choose_);
    buttons->addWidget(cancel);
    buttons->addWidget(add);
    auto* box = new QVBoxLayout(this);
    box->addLayout(row);
    box->addLayout(buttons);
    connect(choose_, &QPushButton::clicked, this, [this] { choose(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, [this] { new_client(); });
    (void)from_menu;  // a cancel keeps the client in force, at start-up as from the menu
    // Has to come after the widgets are made, since it fills the list and enables or disables the
    // choose button.
    fill(current_client_id(env_.g));
}

void ugyfval::fill(const std::string& select) {
    list_->clear();
    ids_.clear();
    auto clients = active_clients();
    if (!clients) {
        env_.prompter.message(Ikon::Hiba, kCimHiba, clients.error().message);
        return;
    }
    const std::string& want = select;
    // When the wanted identifier is not among the active clients, the first row is selected.
    int current = 0;
    for (auto& c : *clients) {
        if (c.azonosito == want) current = int(ids_.size());
        // ids_ and the rows of the list grow together, so a row number is also the index of its
        // identifier. choose() relies on this; the shown name could not serve, as two clients may
        // share one.
        ids_.push_back(c.azonosito);
        list_->addItem(qs(c.nev));
    }
    list_->setCurrentIndex(ids_.empty() ? -1 : current);
    choose_->setEnabled(!ids_.empty());
}

void ugyfval::choose() {
    int i = list_->currentIndex();
    if (i < 0 || size_t(i) >= ids_.size()) return;
    // For a client without a year, the year selection is opened from inside this call through
    // env.choose_year, before this dialog is accepted.
    if (auto st = choose_client(env_, ids_[size_t(i)]); !st.ok()) {
        env_.prompter.message(Ikon::Hiba, kCimHiba, st.error().message);
        return;
    }
    accept();
}

void ugyfval::new_client() {
    if (!forms().open("ugyfelbe")) {
        env_.prompter.message(Ikon::Informacio, kCimFigyelem, kNotAvailable);
        return;
    }
    // The list is read again so that a client just added appears, and the identifier in
    // `ujtetatad` decides which row is selected.
    fill(env_.g.ujtetatad);
    list_->setFocus();
}

bool ugyfval::event(QEvent* e) {
    follow_activation(e, env_.g, 2);
    return QDialog::event(e);
}

bool ugyfval::run(bool from_menu, SelectionEnv& env, QWidget* parent) {
    ugyfval d(from_menu, env, parent);
    return d.exec() == QDialog::Accepted;
}

kevval::kevval(bool can_cancel, SelectionEnv& env, QWidget* parent) : QDialog(parent), env_(env), can_cancel_(can_cancel) {
    dialog_frame(this, "Könyvelési év váltása");
    auto* label = new QLabel(qs("Könyvelési &év:"), this);
    year_ = new sajspinbox(this);
    year_->setRange(kFirstYear, kLastYear);
    year_->setToolTip(qs("Kívánt könyvelési év megadása"));
    label->setBuddy(year_);
    choose_ = button("&Kiválaszt", "Átváltás a kiválasztott könyvelési évre", this);
    auto* cancel = button("&Mégsem", "Vissza a főmenübe átváltás nélkül", this);
    cancel->setEnabled(can_cancel);
    choose_->setDefault(true);
    enter_valaszt(this);  // Enter in the year box is "Kiválaszt"
    ajanlo_ = new EvAjanlo(year_, this);
    // Set before the label is given its client, because that call already draws the text.
    ajanlo_->megjegyzes = alkalmazottak_notice;
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(year_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(choose_);
    buttons->addWidget(cancel);
    auto* box = new QVBoxLayout(this);
    box->addLayout(row);
    box->addWidget(ajanlo_);
    box->addLayout(buttons);
    connect(choose_, &QPushButton::clicked, this, [this] { choose(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The calendar year stands when no client is found; otherwise initial_year prefers the
    // client's own stored year.
    int start = env_.current_year;
    if (auto c = find_client(current_client_id(env_.g)); c && *c) {
        start = initial_year(**c, env_.current_year);
        ajanlo_->ugyfel(std::filesystem::current_path(), (*c)->nev, (*c)->azonosito);
    }
    year_->setValue(start);
    // setValue emits nothing when the spinner already holds that value, for example 1990, the low
    // end of its range, so the label is refreshed here without relying on the signal.
    ajanlo_->frissit();
}

void kevval::choose() {
    if (!commit_focused(this)) return;  // a year typed that is none keeps the user in its spinner
    auto r = choose_year(env_, year_->value());
    if (!r) {
        env_.prompter.message(Ikon::Hiba, kCimHiba, r.error().message);
        return;
    }
    if (!*r) {
        // False is not an error: the user declined to open the year, so no message follows and
        // another year can be entered at once.
        year_->setFocus();  // No to the new year: the dialog stays, nothing saved
        return;
    }
    accept();
}

void kevval::reject() {
    // Esc reaches reject without going through the disabled cancel button, so the rule has to be
    // enforced here as well.
    if (can_cancel_) QDialog::reject();
}

bool kevval::event(QEvent* e) {
    follow_activation(e, env_.g, 3);
    return QDialog::event(e);
}

bool kevval::run(bool can_cancel, SelectionEnv& env, QWidget* parent) {
    kevval d(can_cancel, env, parent);
    return d.exec() == QDialog::Accepted;
}

}  // namespace vexo::shell
