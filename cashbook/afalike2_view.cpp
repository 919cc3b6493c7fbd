/*
 * Shows the parameterised list in a modal window and turns its buttons into calls on the model.
 * run() opens the condition fields and the books, fills the list behind a wait text and then shows
 * the window. Actions that change rows or the condition go to the model first and then have the
 * grid read its rows again, since the grid displays the model's own list. The print heading is
 * held in megnev_, bound to the text box and saved in the data folder.
 */
#include "cashbook/afalike2_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "cashbook/ablakresz.h"
#include "cashbook/feltetel_view.h"
#include "shell/globals.h"
#include "shell/listak.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"
#include "shell/uzenet.h"

namespace vexo::cashbook {

namespace {

using shell::qs;
using shell::ss;

QPushButton* gomb(QWidget* parent, const char* felirat, const char* nev, const char* tipp) {
    auto* b = new QPushButton(QString::fromUtf8(felirat), parent);
    b->setObjectName(QString::fromUtf8(nev));
    b->setToolTip(QString::fromUtf8(tipp));
    // In a dialog Qt makes push buttons auto-default, so Enter would press whichever has the
    // focus; switched off here, and the constructor turns it on again for szukit_ alone.
    b->setAutoDefault(false);
    return b;
}

std::vector<shell::KimutatasOszlop> oszlopok() {
    const char* maszk = "999 999 999";
    // The sequence number names no tag, as the list has none for it; the other columns name the
    // tag of their own field.
    return {{"Sorsz.", "sorszam", "", 50, true, false, std::string(), {}},
            {"Dátum", "datum", "", 80, false, false, std::string("datum"), {}},
            {"Áfa esedék.", "afaesed", "", 80, false, false, std::string("afaesed"), {}},
            {"Bizonylatszám", "bizszam", "", 110, false, false, std::string("bizszam"), {}},
            {"Partner", "cegnev", "", 130, false, false, std::string("cegnev"), {}},
            {"Szöveg", "szoveg", "", 150, false, false, std::string("szoveg"), {}},
            {"Bev./kia.", "bevetel", "", 60, false, false, std::string("bevetel"), {}},
            {"P/B", "penzkod", "", 35, false, false, std::string("penzkod"), {}},
            {"Gyűjtő", "gyujto", "", 45, false, false, std::string("gyujto"), {}},
            {"Rovat", "rovat", "", 45, false, false, std::string("rovat"), {}},
            {"ÁFA%", "afaszaz", "", 60, false, false, std::string("afaszaz"), {}},
            {"Nettó", "netto", maszk, 90, false, false, std::string("netto"), {}},
            {"ÁFA", "afa", maszk, 90, false, false, std::string("afa"), {}},
            {"Bruttó", "brutto", maszk, 90, false, false, std::string("brutto"), {}}};
}

}  // namespace

afalike2::afalike2(Afalike2& model, FeltetMezok mezok, std::filesystem::path data_folder, QWidget* parent,
                   const shell::FormRegistry& forms)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      m_(model),
      mezok_(std::move(mezok)),
      data_(std::move(data_folder)),
      forms_(forms) {
    setObjectName("afalike2");
    setWindowTitle(QStringLiteral("Paraméterezhető lista"));
    setModal(true);

    racs_ = new shell::KimutatasRacs(m_.lista(), oszlopok(), this);
    racs_->setObjectName("Grid1");
    szamozatlan_kek_dolt(*racs_);
    connect(racs_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { rendez(c); });

    szukit_ = gomb(this, "&Szűkít", "szukit", "Szűkítési feltételek megadása");
    szukit_->setDefault(true);
    szukit_->setAutoDefault(true);
    nyomtatas_ = gomb(this, "&Nyomtatás", "nyomtatas", "Táblázat kinyomtatása");
    // The right button on "Nyomtatás" starts the export, which a clicked signal would not report;
    // eventFilter() catches it.
    nyomtatas_->installEventFilter(this);
    osszesen_ = gomb(this, "&Összesen", "osszesen", "Számlák értékei összesen");
    elojel_ = new QCheckBox(QStringLiteral("Kiadások negatív elő&jellel"), this);
    elojel_->setObjectName("elojel");
    // Set before toggled is connected, so showing the model's present state does not start a
    // rewrite of the rows.
    elojel_->setChecked(m_.negativ());
    auto* fejlec_cimke = new QLabel(QStringLiteral("&Fejléc:"), this);
    fejlec_ = new shell::sajtextbox(this);
    fejlec_->setObjectName("fejlec");
    fejlec_->setToolTip(QStringLiteral("A kinyomtatott lista fejléce"));
    fejlec_->setMaxLength(60);
    fejlec_cimke->setBuddy(fejlec_);
    elso_ = gomb(this, "&Első", "elso", "Ugrás a táblázat elejére");
    utolso_ = gomb(this, "&Utolsó", "utolso", "Ugrás a táblázat végére");
    kilepes_ = gomb(this, "&Kilépés", "kilepes", "Vissza a főmenühöz");

    connect(szukit_, &QPushButton::clicked, this, &afalike2::feltetelek);
    connect(nyomtatas_, &QPushButton::clicked, this, &afalike2::nyomtat);
    connect(osszesen_, &QPushButton::clicked, this, &afalike2::osszesit);
    connect(elojel_, &QCheckBox::toggled, this, [this](bool be) {
        hibat_mutat(m_.elojel(be));
        // The rows are read again even if the change failed, since part of them may already have
        // been rewritten.
        hibat_mutat(olvas_megtartva());
    });
    connect(elso_, &QPushButton::clicked, this, [this] {
        // An empty list has no row 0 to go to; the focus returns to the grid in either case.
        if (racs_->lista().sorok() > 0) racs_->setCurrentIndex(racs_->modell().index(0, 0));
        racs_->setFocus();
    });
    connect(utolso_, &QPushButton::clicked, this, [this] {
        int n = racs_->lista().sorok();
        if (n > 0) racs_->setCurrentIndex(racs_->modell().index(n - 1, 0));
        racs_->setFocus();
    });
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);

    auto* also = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{szukit_, nyomtatas_, osszesen_, elojel_, fejlec_cimke})
        also->addWidget(w);
    also->addWidget(fejlec_, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{elso_, utolso_, kilepes_}) also->addWidget(w);
    auto* all = new QVBoxLayout(this);
    all->addWidget(racs_, 1);
    all->addLayout(also);

    setMinimumSize(552, 359);
    resize(1100, 600);
    // The heading is bound and the rows are read only now, when the controls they fill exist.
    fejlec_olvas();
    hibat_mutat(racs_->olvas());
    racs_->setFocus();
}

void afalike2::run(QWidget* parent) {
    shell::Globals& g = shell::globals();
    const std::filesystem::path data = std::filesystem::current_path();
    // Opened before the books, so that a failure here is told before the long fill starts.
    auto mezok = FeltetMezok::olvas(data / "feltet.dbf");
    if (!megnyitva(mezok)) return;
    auto m = Afalike2::nyit({g.hova, g.hovas, data, g.ev, g.collation});
    if (!megnyitva(m)) return;
    // The wait text of the fill: the share of both tables' records reached.
    shell::uzenetbe("Adatfeltöltés 0 %", "Paraméterezhető lista");
    int szazalek = 0;
    Status st = m->feltolt([&](uint32_t pozicio, uint32_t osszes) {
        // Multiplied in 64 bits, because a position above about 42.9 million times 100 would
        // overflow 32 bits. Two empty tables count as 100.
        int p = osszes ? int(uint64_t(pozicio) * 100 / osszes) : 100;
        // The text is redrawn only when the whole percentage changes: of 1000 records, 10 to 19
        // all give 1, so one redraw serves the ten.
        if (p == szazalek) return;
        szazalek = p;
        if (auto* u = shell::uzform()) u->setUzkiir("Adatfeltöltés " + std::to_string(p) + " %");
        // Lets the wait text repaint during the fill; clicks and keys are held back, so nothing
        // can be started on the half-filled list.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // Closed before the status is looked at, so the wait text is gone on failure as well, before
    // the error box appears.
    shell::uzenetki();
    if (!st.ok()) {
        hibat_mutat(st);
        return;
    }
    // The model is declared before the window and so destroyed after it, which the grid needs, as
    // it works on the model's list.
    afalike2 w(*m, std::move(*mezok), data, parent);
    if (g.ablmaxim) w.setWindowState(w.windowState() | Qt::WindowMaximized);
    w.exec();
}

// The heading as the shared last state holds it; what is typed there is kept in it for the
// next run.
void afalike2::fejlec_olvas() {
    auto a = feltutme_olvas(data_);
    // A last state that cannot be read gives an empty heading without a message.
    megnev_ = a ? a->megnev : std::string();
    fejlec_->bind(std::make_shared<shell::VariableSource>([this] { return Value(megnev_); },
                                                          [this](const Value& v) -> Status {
                                                              std::string t = v.is_text() ? v.text() : std::string();
                                                              // Saved first, and megnev_ changes only on success;
                                                              // after a failed save it still holds the former
                                                              // heading. A value that is not text is saved as
                                                              // empty.
                                                              VEXO_TRY(feltutme_megnev(data_, t));
                                                              megnev_ = t;
                                                              return {};
                                                          }));
}

// Only marks the clicked heading in bold and clears the others; the rows are not reordered here.
void afalike2::rendez(int oszlop) {
    for (int c = 0; c < racs_->modell().columnCount(); ++c) racs_->modell().set_header_bold(c, c == oszlop);
}

void afalike2::feltetelek() {
    // A field whose text cannot be committed stops the action before anything is opened; printing
    // and export begin in the same way.
    if (!shell::commit_focused(this)) return;
    const shell::Globals& g = shell::globals();
    FeltetelKornyezet k;
    k.data_folder = data_;
    // The environment points at members of this window and of its model, which remain in place
    // while the modal condition window runs.
    k.mezok = &mezok_;
    k.afakodok = m_.afakodok();
    k.afanevek = g.afanevtomb;
    k.lista = &m_.lista().schema();
    k.collation = &Collation::get(g.collation);
    // Lets the condition window lift the condition while it is still open; the full list then
    // stays even if that window is left without a new condition.
    k.torles = [this] { feloldas(); };
    k.forms = &forms_;
    std::optional<SorFeltetel> sz = feltetel::run(std::move(k), this);
    // Left with "Kilépés": the condition stays, only the heading is shown again (a set loaded
    // there may have changed it).
    fejlec_olvas();
    if (!sz) return;
    // The condition has to reach the model before the grid reads, or the grid would show the rows
    // of the previous one.
    hibat_mutat(m_.szukit(std::move(*sz)));
    hibat_mutat(racs_->olvas());
    racs_->setFocus();
}

void afalike2::feloldas() {
    hibat_mutat(m_.szukit(SorFeltetel()));
    hibat_mutat(racs_->olvas());
}

void afalike2::nyomtat() {
    // The print gets megnev_, not the content of the text box, so a heading still being typed must
    // be committed first.
    if (!shell::commit_focused(this)) return;
    // Page groups depend on the order and the condition, both of which may have changed since the
    // last print, so they are numbered afresh each time.
    hibat_mutat(m_.oldalak());
    shell::racs_nyomtat("paramlis", m_.lista(), this, {{"fejlec", Value(megnev_)}});
    hibat_mutat(olvas_megtartva());
}

// The rows read again with the current row kept current.
Status afalike2::olvas_megtartva() {
    // The record number is remembered, not the row, because a reread can move records: ordered by
    // net, an expense changing from -1000 to 1000 lands elsewhere. 0 means there was no current
    // row.
    const uint32_t itt = racs_->aktualis() >= 0 ? racs_->lista().recno(racs_->aktualis()) : 0;
    VEXO_TRY(racs_->olvas());
    // A negative result means there is no row to return to, and the grid's position is then left
    // alone.
    if (int r = itt ? racs_->lista().sor_of(itt) : -1; r >= 0) racs_->setCurrentIndex(racs_->modell().index(r, 0));
    return {};
}

void afalike2::exportal() {
    if (!shell::commit_focused(this)) return;
    // Exports a separate copy, which is handed over by move, so the list on the screen keeps its
    // order and current row.
    auto copy = m_.export_masolat();
    if (!copy) {
        hibat_mutat(copy.error());
        return;
    }
    (void)shell::export_list(std::move(*copy), shell::dated_name("Param_lista_"), this);
}

void afalike2::osszesit() {
    // Totalled anew at each press, so the figures follow the present condition and the sign
    // switch.
    auto o = m_.osszesen();
    if (!o) {
        hibat_mutat(o.error());
        return;
    }
    shell::control_prompter().message(shell::Ikon::Informacio, "Összesen", osszesen_szoveg(*o));
}

bool afalike2::eventFilter(QObject* watched, QEvent* e) {
    if (watched == nyomtatas_ && e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        exportal();
        // True ends the right press here; a left press goes on to the button and arrives in
        // nyomtat() as a click.
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

// QDialog's reject() ends in done(), so `hazon` is set both by "Kilépés" and by the close button
// of the title bar.
void afalike2::done(int r) {
    shell::globals().hazon = 1;
    QDialog::done(r);
}

}  // namespace vexo::cashbook
