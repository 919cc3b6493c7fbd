/*
 * Builds the day-sheet window and passes each number typed in it to the `Napbev` model, whose
 * record is the one source of what the boxes and totals show. A box's setter calls `jov`, `jegy`
 * or `ora`, and the answer goes to `valasz`, which rereads the whole sheet before it shows a
 * message. `mentes` and `bevallas` first commit the box in focus, then have the model write the
 * month. `kesz_` marks a sheet that is settled, so `reject` calls `megsem` only on one still open.
 */
#include "benefits/casual/napbev_view.h"

#include "shell/sajtextbox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "benefits/casual/alkmv.h"
#include "taxforms/atadas08.h"
#include "shell/formregistry.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

namespace vexo::benefits::casual {

using shell::qs;

namespace {

// A day's number box: whole numbers of `jegy` digits, read as every number box reads them (a
// decimal or a text that is no number refused with a message, never made into another number).
shell::sajtextbox* szammezo(int jegy, std::function<Value()> get, std::function<void(const Decimal&)> set) {
    // The mask holds one 9 for each digit: `jegy` 4 gives "9999".
    return shell::number_box(nullptr, std::string(size_t(jegy), '9'), std::move(get), [set](const Decimal& d) {
        set(d);
        // A refusal by the model is shown by `valasz`, so the box itself is told that the value
        // was taken.
        return Status();
    });
}

}  // namespace

// The model and the workspace are held by reference: both must outlive the window.
napbev::napbev(Napbev& model, shell::Workspace& ws, QWidget* parent) : QDialog(parent), m_(model), ws_(ws) {
    const NapbevSzabaly& sz = m_.szabaly();
    setWindowTitle(qs(sz.cim));
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    auto* fo = new QVBoxLayout(this);
    fo->addWidget(new QLabel(qs(m_.fejlec())));
    auto* racs = new QGridLayout;
    const int oszl = int(sz.oszlopok.size()) + 1;
    // Column 0 of each block is the day label. With three headings `oszl` is 4, so the second
    // block's labels stand in column 4 and its headings in 5 to 7.
    for (int blokk = 0; blokk < 2; ++blokk)
        for (size_t c = 0; c < sz.oszlopok.size(); ++c)
            racs->addWidget(new QLabel(qs(sz.oszlopok[c])), 0, blokk * oszl + 1 + int(c));
    // Only 4 gives the narrow box; a `jov_jegy` of any other value gives six digits.
    const int max_jov = sz.jov_jegy == 4 ? 9999 : 999999;
    for (int nap = 1; nap <= kNapok; ++nap) {
        // Row 0 holds the headings. Day 16 ends the left block in row 16, and day 17 starts the
        // right one in row 1.
        const int blokk = nap <= 16 ? 0 : 1;
        const int sor = blokk == 0 ? nap : nap - 16;
        const size_t i = size_t(nap - 1);
        QString cimke = QString("%1.").arg(nap, 2, 10, QChar('0'));
        bool hetvege = false;
        if (nap <= m_.napok()) {
            if (auto d = Date::from_ymd(m_.ev(), m_.ho(), nap)) {
                cimke += " (" + qs(nap_nev(*d)) + ")";
                hetvege = d->dow() == 1 || d->dow() == 7;
            }
        }
        auto* l = new QLabel(cimke);
        if (hetvege) l->setStyleSheet("color: red");
        racs->addWidget(l, sor, blokk * oszl);
        // The getter reads the model's record at each call, so `reread` is enough to show a
        // change. The setter looks up `jov_[i]` only when it runs, by which time the box is
        // assigned.
        jov_[i] = szammezo(max_jov == 9999 ? 4 : 6, [this, i] { return Value(m_.rekord().jov[i]); },
                           [this, nap, i](const Decimal& d) { valasz(m_.jov(nap, d), jov_[i]); });
        belyeg_[i] = szammezo(4, [this, i] { return Value(m_.rekord().belyeg[i]); },
                              [this, nap, i](const Decimal& d) { valasz(m_.jegy(nap, d), belyeg_[i]); });
        belyeg_[i]->setReadOnly(!sz.belyeg_szerkesztheto);
        racs->addWidget(jov_[i], sor, blokk * oszl + 1);
        racs->addWidget(belyeg_[i], sor, blokk * oszl + 2);
        // Without hours `ora_[i]` stays null, so each use of it outside this branch checks first.
        if (sz.orak) {
            ora_[i] = szammezo(2, [this, i] { return Value(Decimal(m_.rekord().ora[i])); }, [this, nap, i](const Decimal& d) {
                valasz(m_.ora(nap, int(d.to_int64().value_or(0))), ora_[i]);
            });
            racs->addWidget(ora_[i], sor, blokk * oszl + 3);
        }
        // Boxes past the month's end, such as 30 February, are made but hidden: `mutat` walks
        // through all `kNapok` days and needs them there.
        const bool van = nap <= m_.napok();
        for (QWidget* w : {static_cast<QWidget*>(l), static_cast<QWidget*>(jov_[i]), static_cast<QWidget*>(belyeg_[i]),
                           static_cast<QWidget*>(ora_[i])})
            if (w) w->setVisible(van);
    }
    fo->addLayout(racs);
    auto* ossz = new QHBoxLayout;
    ossz->addWidget(new QLabel("ÖSSZESEN:"));
    osszjov_ = new QLabel;
    osszbelyeg_ = new QLabel;
    ossznap_ = new QLabel;
    osszora_ = new QLabel;
    ossz->addWidget(osszjov_);
    ossz->addWidget(osszbelyeg_);
    ossz->addWidget(ossznap_);
    ossz->addWidget(new QLabel("nap"));
    if (sz.orak) ossz->addWidget(osszora_);
    fo->addLayout(ossz);
    auto* gombok = new QHBoxLayout;
    auto* ment = new QPushButton("&Mentés");
    ment->setDefault(true);
    auto* megse = new QPushButton("M&égsem");
    gombok->addWidget(ment);
    gombok->addWidget(megse);
    // A year without a declaration button, such as 2015, gives an empty caption.
    if (!m_.bevallas_gomb().empty()) {
        QString c = qs(m_.bevallas_gomb());
        // M and é are already the hot keys of the other two buttons.
        c.replace("Mentés", "M&entés");  // hot key e
        auto* bev = new QPushButton(c);
        gombok->addWidget(bev);
        connect(bev, &QPushButton::clicked, this, [this] { bevallas(); });
    }
    fo->addLayout(gombok);
    connect(ment, &QPushButton::clicked, this, [this] { mentes(); });
    connect(megse, &QPushButton::clicked, this, [this] { reject(); });
    mutat();
    if (m_.hiany())
        QTimer::singleShot(0, this, [this] {
            shell::control_prompter().message(shell::Ikon::Figyelmeztetes, "Figyelem", *m_.hiany());
        });
}

// Rereads every day, not just the one changed, and takes the totals from the record without adding
// anything up here.
void napbev::mutat() {
    const HoRekord& r = m_.rekord();
    for (int nap = 1; nap <= kNapok; ++nap) {
        const size_t i = size_t(nap - 1);
        jov_[i]->reread();
        belyeg_[i]->reread();
        if (ora_[i]) ora_[i]->reread();
    }
    // The totals as the printout writes them, the thousands set off ("12 500").
    osszjov_->setText(qs(maszk(r.osszjov, "999 999 999")));
    osszbelyeg_->setText(qs(maszk(r.osszbelyeg, "999 999 999")));
    ossznap_->setText(QString::number(r.ossznap));
    osszora_->setText(QString::number(r.osszora));
}

// The sheet is refreshed first, so the user reads the message beside the value the model kept. The
// focus is set after the message, whose window would otherwise take it away.
void napbev::valasz(const Napbev::Valasz& v, QLineEdit* mezo) {
    mutat();
    if (v.uzenet.empty()) return;
    shell::control_prompter().message(shell::Ikon::Figyelmeztetes, v.cim, v.uzenet);
    if (v.fokusz) mezo->setFocus();
}

void napbev::mentes() {
    if (!shell::commit_focused(this)) return;  // the box left last is taken first
    if (Status st = m_.ment(); !st) {
        shell::control_prompter().message(shell::Ikon::Hiba, "Hiba", st.error().message);
        return;  // the sheet stays open with its entries
    }
    kesz_ = true;
    accept();
}

void napbev::bevallas() {
    if (!shell::commit_focused(this)) return;
    if (Status st = m_.ment(); !st) {
        shell::control_prompter().message(shell::Ikon::Hiba, "Hiba", st.error().message);
        return;
    }
    // The month is written at this point, whether or not the declaration opens below.
    kesz_ = true;
    const int ho = m_.rekord().ho, sorsz = m_.munkavallalo().sorsz;
    // Puts the table's cursor on this employee's record of the month; an alias the workspace does
    // not have is passed over.
    auto pozicional = [&](const char* alias) {
        table::Cursor* c = ws_.cursor(alias);
        if (!c) return;
        auto l = c->locate([&](const table::Record& r) {
            auto h = r.get("ho");
            auto s = r.get("sorsz");
            // The type is checked before the value is read, so a field that is not numeric simply
            // does not match.
            return h && h->is_numeric() && s && s->is_numeric() && h->as_decimal() == Decimal(ho) &&
                   s->as_decimal() == Decimal(sorsz);
        });
        // With no match the cursor is moved past the last record, so the declaration does not pick
        // up another employee's or month's line. An empty table is already at its end and is not
        // skipped further.
        if (l && !*l) {
            (void)c->go_bottom();
            if (!c->eof()) (void)c->skip();
        }
    };
    if (m_.szabaly().berjov) pozicional("berjov");
    pozicional("ber");
    // The month alone: the declaration takes the records this workspace stands on.
    if (!shell::forms().open(m_.bevallas_urlap(), payroll::Atadas08{.honap = ho, .berbol = true}.ertekek(), &ws_))
        shell::control_prompter().message(shell::Ikon::Informacio, m_.szabaly().cim, shell::kNotAvailable);
    accept();
}

void napbev::reject() {
    if (!kesz_) m_.megsem();
    // A second call must not cancel the model again.
    kesz_ = true;
    QDialog::reject();
}

}  // namespace vexo::benefits::casual
