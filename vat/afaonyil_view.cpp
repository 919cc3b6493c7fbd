/*
 * Shows the statement in a dialog built on the shell's report window, with the rules coming from
 * the model's record. A run fills the model's result table, which is the table the grid displays.
 * The kind buttons tell the model which rows to show and then reread the grid. Printing and export
 * are gated by a state object that runs, period changes and date edits update, and that is copied
 * to the buttons after each change. Printing works from a copy, while export takes the rows
 * through the model.
 */
#include "vat/afaonyil_view.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shell/datumint.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/nyexport.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::vat {

using shell::qs;

namespace {

// Shows a failure in a message box. Success and Cancelled stay silent, so backing out of a step
// brings up no error.
void hiba(const Status& st, QWidget* w) {
    if (!st.ok() && st.error().kind != ErrorKind::Cancelled)
        shell::QtPrompter(w).message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
}

}  // namespace

shell::KimutatasLeiras afaonyil::leiras(const OnyilRekord& r) {
    shell::KimutatasLeiras l;
    l.nev = r.nev;
    l.cim = "Összesítő nyilatkozat";
    l.hazon = 21;
    shell::KimutatasOszlop osszeg{"Összeg", "osszeg", "999 999 999 999", 130, true, true};
    l.oszlopok = {{"O.kód", "okod", "", 50}, {"Közösségi adószám", "kadosz", "", 150}, {"Név", "nev", "", 240},
                  {"Tétel", "tsz", "9 999", 60}, osszeg};
    l.idoszak = true;
    l.idoszak_kezdet = 0;  // "Január"
    l.nyomtatas = r.nyomtatas;
    l.export_nev = "Összesítő_nyilatkozat_";
    l.szelesseg = 800;
    l.magassag = 520;
    return l;
}

// The base class is constructed before `m_` is bound, so its arguments use `model`, and the run
// callback, which goes through `m_`, may only be called once construction has passed that point.
afaonyil::afaonyil(Afaonyil& model, QWidget* parent)
    : shell::kimutatas(
          leiras(model.rekord()), model.munka(),
          [this](const shell::Period& p, const Halad& h) -> Result<bool> {
              // A failed run leaves the callback here with its error. The progress function may be
              // empty, hence the test before each call.
              VEXO_TRY(m_.futtat(p.tol, p.ig, [h](uint32_t r, uint32_t n) {
                  if (h) h(r, n);
              }));
              return true;  // an empty statement prints and exports too
          },
          parent),
      m_(model) {
    // The width is fixed; the window grows in height only.
    setMinimumWidth(width());
    setMaximumWidth(width());

    auto* csoport = new QGroupBox(this);
    csoport->setObjectName("og1");
    auto* cs = new QVBoxLayout(csoport);
    auto* gombcsoport = new QButtonGroup(this);
    // Button ids start at 1 to match the model's kind numbers: four kinds give Option1 to Option4
    // with ids 1 to 4, and the clicked id goes to `valaszt` unchanged.
    int i = 0;
    for (const std::string& nev : onyil_fajtak(m_.rekord())) {
        auto* rb = new QRadioButton(qs(nev), csoport);
        rb->setObjectName(QStringLiteral("Option%1").arg(++i));
        cs->addWidget(rb);
        gombcsoport->addButton(rb, i);
        fajtak_.push_back(rb);
    }
    // Matches the model's initial kind 1. Checking by code emits no idClicked, so nothing is
    // filtered or emptied here.
    fajtak_[0]->setChecked(true);
    connect(gombcsoport, &QButtonGroup::idClicked, this, [this](int id) { valaszt(id); });
    sajat()->insertWidget(0, csoport);

    export_ = new QPushButton(qs(m_.rekord().export_cim), this);
    export_->setObjectName("Export");
    if (*m_.rekord().export_tipp) export_->setToolTip(qs(m_.rekord().export_tipp));
    // Keeps Enter in a dialog field from pressing the export button.
    export_->setAutoDefault(false);
    export_->setEnabled(false);
    gombok()->insertWidget(2, export_);
    connect(export_, &QPushButton::clicked, this, &afaonyil::exportal_fajlba);

    // Print and export: enabled by a run, disabled by a new period or date until the next. A run
    // that failed (its message shown) leaves an emptied table: nothing to print or hand over.
    futas_utan = [this](bool sikerult) {
        shell::Period p = periodus();
        // The combo index counts from 0 and the state from 1, so "Január" at index 0 is passed as
        // 1.
        if (sikerult) allapot_.szamitas_vege(AfabevIdoszak{idoszak()->combo1()->currentIndex() + 1, p.tol, p.ig});
        else allapot_.datum_valtozas();
        allapotba();
    };
    connect(idoszak()->combo1(), &QComboBox::currentIndexChanged, this, [this](int i) {
        allapot_.idoszak_valasztas(i + 1);
        allapotba();
    });
    // textEdited comes from the user's typing only; dates set by code through setText do not pass
    // here.
    for (shell::sajtextbox* b : {idoszak()->dattol(), idoszak()->datig()})
        connect(b, &QLineEdit::textEdited, this, [this] {
            allapot_.datum_valtozas();
            allapotba();
        });
    allapotba();

    // Printing takes a copy of its own (every kind with its title, or the rows shown).
    disconnect(nyomtatas(), &QPushButton::clicked, this, nullptr);
    connect(nyomtatas(), &QPushButton::clicked, this, &afaonyil::nyomtat_sajat);
}

void afaonyil::valaszt(int fajta) {
    // Must be worked out before the model takes the new value. In Irany mode, going from 1 to 2
    // gives true, while clicking 1 again gives false and keeps the buttons as they are.
    const bool uj_irany = m_.rekord().mod == OnyilMod::Irany && fajta != m_.fajta();
    hiba(m_.valaszt(fajta), this);
    hiba(racs()->olvas(), this);
    if (uj_irany) {
        // The table was emptied: like a new period, nothing to print or hand over until the
        // next run.
        allapot_.datum_valtozas();
        allapotba();
    }
}

void afaonyil::allapotba() {
    nyomtatas()->setEnabled(allapot_.gombok().nyomtatas);
    export_->setEnabled(allapot_.gombok().exportal);
    // A run can be started in every state, since it is what enables the other two buttons again.
    if (rendezes()) rendezes()->setEnabled(true);
}

void afaonyil::nyomtat_sajat() {
    if (!nyomtatas()->isEnabled()) return;
    // An amount still being typed must reach the table first; if it cannot be committed, nothing
    // is printed.
    if (!shell::commit_focused(this)) return;
    shell::Period p = periodus();
    // The layout takes its period text from this global, so it is set before printing starts.
    shell::globals().idoszak = shell::idoszak_szoveg(p.tol, p.ig);
    auto copy = m_.nyomtatasi_masolat();
    if (!copy) {
        hiba(copy.error(), this);
        return;
    }
    shell::racs_nyomtat(m_.rekord().nyomtatas, copy->cursor(), this, m_.nyomtatasi_valtozok());
    hiba(racs()->olvas(), this);
}

void afaonyil::exportal_fajlba() {
    if (!export_->isEnabled()) return;
    if (!shell::commit_focused(this)) return;
    const std::filesystem::path data = std::filesystem::current_path();
    // Declared outside the branch below because `k` keeps plain pointers to them until the export
    // returns.
    shell::QtPrompter qp(this);
    shell::QtFileDialog qf(this);
    OnyilKornyezet k;
    // A set `kornyezet` replaces the whole environment: dialogs, form program settings, client
    // code and today's date.
    if (kornyezet) {
        k = kornyezet();
    } else {
        k.prompter = &qp;
        k.fajl = &qf;
        k.abev = shell::abevbeallitas(data);
        k.aktazon = onyil_aktazon(data);
        k.ma = shell::today();
    }
    shell::Period p = periodus();
    (void)m_.exportal(data, p.tol, p.ig, k);  // told by the model
    hiba(racs()->olvas(), this);
}

// Opens the model for the bookkeeping year and runs the window modally. The model is declared
// before the form, so it outlives the form that refers to it; if it cannot be opened, the error is
// shown and no window appears.
void afaonyil::run(const OnyilRekord& r, QWidget* parent) {
    shell::Globals& g = shell::globals();
    auto m = Afaonyil::nyit(r, g.ev, g.hova, g.hovas, g.hovap, (std::filesystem::current_path() / "rovatok.dbf").string());
    if (!m) {
        shell::control_prompter().message(shell::Ikon::Hiba, shell::kCimHiba, m.error().message);
        return;
    }
    afaonyil form(*m, parent);
    if (g.bx[3]) form.showMaximized();
    form.exec();
    g.hazon = 1;
}

}  // namespace vexo::vat
