// The windows of the payroll code tables: the pickers, the pay-title masters on the register's
// frame, and the suspension-period list with its two dialogs.
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "payroll/registers/codes_view.h"
#include "payrollcore/codes/berkodkiv.h"
#include "payrollcore/codes/jogcim.h"
#include "payrollcore/codes/kiesoido.h"
#include "payrollcore/loader/loader.h"
#include "platform/years/evtabla.h"
#include "shell/controlsource.h"
#include "shell/datumbev.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/kodkiv.h"
#include "shell/kodkiv_view.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"
#include "shell/torzs_view.h"

namespace vexo::payroll {

using shell::Ikon;
using shell::KodkivLeiras;
using shell::qs;

namespace {

QWidget* active() { return QApplication::activeWindow(); }

// ---- pay-title masters ----

void jogcim_run(const std::string& urlap) {
    // The one name selects both the description of the fields and the look of the window, so the
    // two functions must know the same names.
    shell::torzskez::run(jogcim_leiras(urlap), jogcim_nezet(urlap), shell::torzs_kornyezet(), active());
}

}  // namespace

shell::TorzsNezet jogcim_nezet(const std::string& urlap) {
    shell::TorzsNezet nezet;
    nezet.szelesseg = 820;
    nezet.magassag = 520;
    // `urlap` is captured by value, because the callback runs after this function has returned.
    nezet.epit = [urlap](shell::torzskez& f) {
        // `berjogc` is the one master without the banner; any other name gets it.
        if (urlap == "berjogc") return;
        auto* banner = new QLabel(QStringLiteral("ALAP JOGCÍM, NEM MÓDOSÍTHATÓ, TÖRÖLHETŐ!"), f.lap(0));
        banner->setStyleSheet(QStringLiteral("color: rgb(0,0,255); font-weight: bold;"));
        // The first free row of the page, over two columns, so the banner stands below the fields.
        f.racs(0)->addWidget(banner, f.racs(0)->rowCount(), 0, 1, 2);
        // Registered by name, so that the frame can reach the banner like a field.
        f.hozzaad("gyari", banner);
    };
    return nezet;
}

namespace {

// ---- suspension periods ----

class KiesDialog : public QDialog {
public:
    // The dialog edits its own copy `p_` and writes no table: the caller fetches the result
    // through idoszak() after an accepted close. `recno` counts only for a modification, a new
    // period comes with 0.
    KiesDialog(KiesoKornyezet& k, Berkieskez& lista, KiesoDialog fajta, uint32_t recno, KiesoIdoszak p, QWidget* parent)
        : QDialog(parent), k_(k), lista_(lista), fajta_(fajta), recno_(recno), p_(std::move(p)) {
        setWindowTitle(QStringLiteral("Biztosítás szünetelése, vagy munkabérrel ellátatlanság"));
        setModal(true);
        auto* grid = new QGridLayout(this);
        kod_ = new shell::sajtextbox(this);
        kod_->setObjectName("kod");
        // The box has no store of its own: it reads `p_.kod` and writes back into it. The setter
        // reports success even for an unknown code, as kod_ellenoriz() deals with that itself by a
        // message and by emptying the code.
        kod_->bind(std::make_shared<shell::VariableSource>([this] { return Value(p_.kod); },
                                                           [this](const Value& v) {
                                                               p_.kod = v.is_text() ? v.text() : std::string();
                                                               kod_ellenoriz(false);
                                                               return Status();
                                                           }));
        kod_->setPicture("99");
        kod_->setFormat("K");
        nev_ = new QLineEdit(this);
        nev_->setObjectName("megnev");
        // Display only; kod_ellenoriz() fills it with the name of the code.
        nev_->setEnabled(false);
        auto* gomb = new QToolButton(this);
        gomb->setText(">");
        // The button does not take the focus, so clicking it does not count as leaving the code
        // box.
        gomb->setFocusPolicy(Qt::NoFocus);
        auto kivalaszt = [this] {
            // A form that cannot be opened gives an empty Value, and anything that is not text
            // leaves the box as it was.
            Value r = shell::forms().open("kiesokodkiv").value_or(Value());
            if (r.is_text()) {
                // Four blanks or an empty text empty the box.
                (void)kod_->setValue(Value(shell::text::trim(r.text())));
            }
            kod_->setFocus();
        };
        connect(gomb, &QToolButton::clicked, this, kivalaszt);
        // The filter sees the box's events before the box does; eventFilter() needs it for F2 and
        // for the return after a wrong code.
        kod_->installEventFilter(this);
        // Kept as a member so that F2 does the same as the button.
        f2_ = kivalaszt;
        grid->addWidget(new QLabel(QStringLiteral("Kieső kód:"), this), 0, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(kod_);
        h->addWidget(gomb);
        h->addWidget(nev_, 1);
        grid->addLayout(h, 0, 1);
        tol_ = new shell::datumbev(this);
        tol_->setObjectName("tol");
        tol_->bind(std::make_shared<shell::VariableSource>([this] { return Value(p_.tol); },
                                                           [this](const Value& v) {
                                                               // Anything but a date counts as an empty date.
                                                               p_.tol = v.type() == ValueType::Date ? v.date() : Date();
                                                               // Leaving "Dátumtól:" moves an empty or earlier end.
                                                               if (!p_.tol.is_empty() && (p_.ig.is_empty() || p_.ig < p_.tol)) {
                                                                   // A start of 10 May with an end of 3 May or with
                                                                   // none moves the end to 10 May; an end of 20 May
                                                                   // stays.
                                                                   p_.ig = p_.tol;
                                                                   // The end box is created only after this binding,
                                                                   // hence the test; later the call shows the moved
                                                                   // date at once.
                                                                   if (ig_) (void)ig_->setValue(p_.ig);
                                                               }
                                                               return Status();
                                                           }));
        ig_ = new shell::datumbev(this);
        ig_->setObjectName("ig");
        ig_->bind(std::make_shared<shell::VariableSource>([this] { return Value(p_.ig); },
                                                          [this](const Value& v) {
                                                              // Takes the date as it is and moves nothing, even
                                                              // when it is before the start.
                                                              p_.ig = v.type() == ValueType::Date ? v.date() : Date();
                                                              return Status();
                                                          }));
        grid->addWidget(new QLabel(QStringLiteral("Dátumtól:"), this), 1, 0);
        grid->addWidget(tol_, 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("Dátumig:"), this), 2, 0);
        grid->addWidget(ig_, 2, 1);
        auto* gombok = new QHBoxLayout;
        mentes_ = new QPushButton(QStringLiteral("&Mentés"), this);
        mentes_->setObjectName("mentes");
        mentes_->setDefault(true);
        auto* kilep = new QPushButton(QStringLiteral("&Kilépés"), this);
        kilep->setObjectName("kilepes");
        gombok->addStretch(1);
        gombok->addWidget(mentes_);
        gombok->addWidget(kilep);
        grid->addLayout(gombok, 3, 0, 1, 2);
        // Saving does not accept directly: ment() closes the dialog only when the checks pass.
        connect(mentes_, &QPushButton::clicked, this, [this] { ment(); });
        connect(kilep, &QPushButton::clicked, this, [this] { reject(); });

        // Shows the name of the code the period came with; an empty code only clears the name.
        kod_ellenoriz(false);
        // Only an existing period can reach back into months already calculated. modositas_zar()
        // decides for each end from the period and `honapx`; a closed end is explained and its box
        // disabled. The box's state matters later too, as ment() hands it to the check.
        if (fajta_ == KiesoDialog::Modositas) {
            ModositasZar z = modositas_zar(p_, k_.honapx);
            if (!z.tol) {
                k_.prompter.message(Ikon::Informacio, "Biztosítás szünetelése",
                                    "A szünetelés kezdő dátuma nem módosítható, mert korábbi számfejtett időszakot is "
                                    "módosítana!");
                tol_->setEnabled(false);
            }
            if (!z.ig) {
                k_.prompter.message(Ikon::Informacio, "Biztosítás szünetelése",
                                    "A szünetelés végdátuma nem módosítható, mert korábbi számfejtett időszakot is "
                                    "módosítana!");
                ig_->setEnabled(false);
            }
        }
    }

    // Refers into the dialog, so the caller must copy it before the dialog is gone.
    const KiesoIdoszak& idoszak() const { return p_; }

    void ment() {
        // Enter presses the default button without leaving the box, so the last typed text is not
        // yet in `p_`. It is committed here first, and a refusal stops the saving.
        if (!shell::commit_focused(this)) return;
        // The period being modified must not be compared with itself, so its record is left out.
        // Record numbers start at 1, so 0 leaves out nothing.
        auto masok = lista_.masok(fajta_ == KiesoDialog::Modositas ? recno_ : 0);
        if (!masok) {
            k_.prompter.message(Ikon::Hiba, "HIBA!", masok.error().message);
            return;
        }
        // The rules are in kieso_ellenoriz(); the dialog supplies the other periods and the way to
        // talk to the user. The boxes are set from `p_` again afterwards, so that they show the
        // dates as the check left them.
        auto hol = kieso_ellenoriz(p_, fajta_, tol_->isEnabled(), k_.honapx, k_.ev, *masok,
                                   [this](Ikon ikon, const std::string& cim, const std::string& szoveg, bool igen) {
                                       // Texts under this title are plain messages and count as
                                       // acknowledged; everything else is a question whose answer
                                       // goes back to the check. The title is the only mark, so it
                                       // must stay the same in both places.
                                       if (cim == "Hibás érték") {
                                           k_.prompter.message(ikon, cim, szoveg);
                                           return true;
                                       }
                                       return k_.prompter.question(ikon, cim, szoveg, igen);
                                   });
        (void)tol_->setValue(p_.tol);
        (void)ig_->setValue(p_.ig);
        if (hol) {
            // The check names the field at fault, and the focus goes there with the dialog still
            // open. Any field other than the code and the start means the end box.
            QWidget* w = *hol == KiesoMezo::Kod ? static_cast<QWidget*>(kod_) : *hol == KiesoMezo::Tol ? tol_ : ig_;
            w->setFocus();
            return;
        }
        accept();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == kod_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
            // Handled here completely: true keeps the key from reaching the box.
            f2_();
            return true;
        }
        // After a wrong code the focus comes back to the box. The flag is cleared first, so this
        // happens once per error and the user is not held there. The focus is still on the move
        // during this event, so the return waits for the event loop. The event itself goes on to
        // the box as usual.
        if (o == kod_ && e->type() == QEvent::FocusOut && kod_hiba_) {
            kod_hiba_ = false;
            QTimer::singleShot(0, kod_, [this] { kod_->setFocus(); });
        }
        return QDialog::eventFilter(o, e);
    }

private:
    // The code check: the name shown, or "Nem létező kód!" and both boxes emptied.
    void kod_ellenoriz(bool) {
        // Blanks alone count as empty. An empty code is no error here: it only clears the name,
        // and the caller refuses to save it.
        const std::string kod = shell::text::trim(p_.kod);
        if (kod.empty()) {
            nev_->clear();
            return;
        }
        // A known code gives its name; no value means the code is not in the table.
        if (auto n = kieso_elfogad(k_.kieso, kod)) {
            nev_->setText(qs(*n));
            return;
        }
        k_.prompter.message(Ikon::Figyelmeztetes, "Hiba!", "Nem létező kód!");
        p_.kod.clear();
        nev_->clear();
        // This may run inside the setter of the source now bound to the box, and replacing that
        // source at once would destroy it while it is working. The new binding therefore waits for
        // the event loop, and then the box shows the emptied code.
        if (kod_) QTimer::singleShot(0, this, [this] { kod_->bind(kod_source()); });
        // Set after the message, so that a focus change caused by the message window itself does
        // not use it up.
        kod_hiba_ = true;
    }
    shell::SourcePtr kod_source() {
        // The same pair of functions as in the constructor's binding; a change in one must be made
        // in the other too.
        return std::make_shared<shell::VariableSource>([this] { return Value(p_.kod); },
                                                       [this](const Value& v) {
                                                           p_.kod = v.is_text() ? v.text() : std::string();
                                                           kod_ellenoriz(false);
                                                           return Status();
                                                       });
    }

    // Both references belong to the caller and must outlive the dialog, whereas `p_` is a copy.
    KiesoKornyezet& k_;
    Berkieskez& lista_;
    KiesoDialog fajta_;
    uint32_t recno_;
    KiesoIdoszak p_;
    shell::sajtextbox* kod_ = nullptr;
    QLineEdit* nev_ = nullptr;
    shell::datumbev *tol_ = nullptr, *ig_ = nullptr;
    QPushButton* mentes_ = nullptr;
    std::function<void()> f2_;
    // True from a rejected code until the box next loses the focus.
    bool kod_hiba_ = false;
};

// The list of one employee's periods. Row i of the table stands for the record number sorok_[i],
// and the buttons find their record through this pairing. After each change frissit() reads
// everything again from the model.
class KiesLista : public QDialog {
public:
    KiesLista(KiesoKornyezet& k, QWidget* parent) : QDialog(parent), k_(k), model_(k) {
        setWindowTitle(QStringLiteral("Biztosítás szünetelése, vagy munkabérrel ellátatlanság"));
        setModal(true);
        auto* v = new QVBoxLayout(this);
        auto* nev = new QLineEdit(qs(k.nev), this);
        nev->setEnabled(false);
        v->addWidget(nev);
        racs_ = new QTableWidget(this);
        racs_->setObjectName("lista");
        racs_->setColumnCount(3);
        racs_->setHorizontalHeaderLabels({QStringLiteral("Kód"), QStringLiteral("Dátumtól"), QStringLiteral("Dátumig")});
        // The cells are read-only; a period changes only through the dialog, where the checks are.
        racs_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        racs_->setSelectionBehavior(QAbstractItemView::SelectRows);
        racs_->setSelectionMode(QAbstractItemView::SingleSelection);
        racs_->horizontalHeader()->setStretchLastSection(true);
        racs_->verticalHeader()->hide();
        v->addWidget(racs_, 1);
        auto* h = new QHBoxLayout;
        uj_ = new QPushButton(QStringLiteral("Ú&j tétel"), this);
        uj_->setText(QStringLiteral("&Új tétel"));
        modosit_ = new QPushButton(QStringLiteral("&Módosítás"), this);
        torol_ = new QPushButton(QStringLiteral("&Törlés"), this);
        auto* kilep = new QPushButton(QStringLiteral("&Kilépés"), this);
        uj_->setObjectName("uj");
        modosit_->setObjectName("modositas");
        torol_->setObjectName("torles");
        kilep->setObjectName("kilepes");
        for (auto* b : {uj_, modosit_, torol_, kilep}) h->addWidget(b);
        v->addLayout(h);
        connect(uj_, &QPushButton::clicked, this, [this] { uj(); });
        connect(modosit_, &QPushButton::clicked, this, [this] { modosit(); });
        connect(torol_, &QPushButton::clicked, this, [this] { torol(); });
        connect(kilep, &QPushButton::clicked, this, [this] { accept(); });
        frissit();
        resize(460, 360);
    }

    void uj() {
        KiesoIdoszak p;
        // `p` goes to the model only after an accepted dialog with a code that is not blank.
        if (berkiesuj(k_, model_, p, this)) (void)model_.uj(p);
        frissit();
    }
    void modosit() {
        uint32_t r = aktualis();
        // No row selected, so there is nothing to modify.
        if (!r) return;
        auto p = model_.idoszak(r);
        if (!p) return;
        // The dialog's result goes into a copy, which is written only when the dialog is accepted.
        KiesoIdoszak q = *p;
        if (berkiesmod(k_, model_, r, q, this)) (void)model_.modosit(r, q);
        // New dates may move the period to another row, so the cursor is looked for by record
        // number and not by position.
        frissit(r);
    }
    void torol() {
        uint32_t r = aktualis();
        if (r) (void)model_.torol(r);
        // The record is gone, so no row is asked for and the cursor goes to the first one.
        frissit();
    }

private:
    uint32_t aktualis() const {
        // currentRow() is -1 when nothing is selected; the result 0 then stands for "no record",
        // as record numbers start at 1.
        int row = racs_->currentRow();
        return row >= 0 && row < int(sorok_.size()) ? sorok_[size_t(row)] : 0;
    }
    void frissit(uint32_t maradjon = 0) {
        auto s = model_.sorok();
        // A failed reading shows as an empty list, with the two buttons below disabled.
        sorok_ = s ? *s : std::vector<uint32_t>();
        racs_->setRowCount(int(sorok_.size()));
        // The first row is the fallback when `maradjon` is 0 or no longer in the list. With
        // records 7, 3, 9 and `maradjon` 3, the cursor goes to row 1.
        int cel = 0;
        for (size_t i = 0; i < sorok_.size(); ++i) {
            auto p = model_.idoszak(sorok_[i]);
            // The row stays in the table even when its period cannot be read, so that rows and
            // `sorok_` remain in step.
            if (!p) continue;
            racs_->setItem(int(i), 0, new QTableWidgetItem(qs(p->kod)));
            racs_->setItem(int(i), 1, new QTableWidgetItem(qs(p->tol.to_string())));
            racs_->setItem(int(i), 2, new QTableWidgetItem(qs(p->ig.to_string())));
            if (sorok_[i] == maradjon) cel = int(i);
        }
        if (!sorok_.empty()) racs_->setCurrentCell(cel, 0);
        // Modifying and deleting need a row; adding is possible on an empty list too.
        modosit_->setEnabled(!sorok_.empty());
        torol_->setEnabled(!sorok_.empty());
        racs_->setFocus();
    }

    KiesoKornyezet& k_;
    Berkieskez model_;
    std::vector<uint32_t> sorok_;
    QTableWidget* racs_;
    QPushButton *uj_, *modosit_, *torol_;
};

}  // namespace

void berkieskez::run(KiesoKornyezet& k, QWidget* parent) {
    // The window is modal and lives on the stack, so `k` has to last only for the duration of this
    // call.
    KiesLista w(k, parent ? parent : active());
    w.exec();
}

bool berkiesuj(KiesoKornyezet& k, Berkieskez& lista, KiesoIdoszak& p, QWidget* parent) {
    // The dialog starts from uj_kezdoertek() and not from `p`, which is output only. Record number
    // 0 makes the check compare with all periods.
    KiesDialog d(k, lista, KiesoDialog::Uj, 0, uj_kezdoertek(k.honapx, k.ev), parent);
    if (d.exec() != QDialog::Accepted) return false;
    p = d.idoszak();
    // An accepted dialog with a blank code counts as nothing to save, although `p` has been
    // written by then.
    return !shell::text::trim(p.kod).empty();
}

bool berkiesmod(KiesoKornyezet& k, Berkieskez& lista, uint32_t recno, KiesoIdoszak& p, QWidget* parent) {
    // Here `p` is both the starting value and the result; it stays untouched when the dialog is
    // cancelled.
    KiesDialog d(k, lista, KiesoDialog::Modositas, recno, p, parent);
    if (d.exec() != QDialog::Accepted) return false;
    p = d.idoszak();
    return !shell::text::trim(p.kod).empty();
}

void register_jogcim(shell::FormRegistry& registry) {
    for (const char* n : {"berjogc", "berjogc2", "berjogc3", "berjogc4"}) {
        std::string nev = n;
        // Each handler holds its own copy of the name, because the loop variable is gone when the
        // form is opened.
        registry.add(nev, [nev](const std::vector<Value>&) {
            jogcim_run(nev);
            return Value();
        });
    }
}

void register_kiesoido(shell::FormRegistry& registry) {
    registry.add("berkieskez", [](const std::vector<Value>& args) {
        shell::Globals& g = shell::globals();
        // The first argument is the employee's number, the second the month. A missing or
        // non-numeric one falls back to 0 and 1, so opening without arguments means number 0 in
        // month 1.
        Decimal sorsz = !args.empty() && args[0].is_numeric() ? args[0].as_decimal() : Decimal(0);
        int honapx = args.size() > 1 && args[1].is_numeric() ? int(args[1].as_decimal().to_int64().value_or(1)) : 1;
        const std::string folder = g.ktar.empty() ? std::string(".") : g.ktar;
        // The periods are opened for the list to change; the table of codes is only read. The name
        // of the latter comes from the row of the books' year, so each year can have its own
        // codes.
        auto kiesoido = table::Cursor::open(folder + "/kiesoido.dbf");
        auto kieso = table::Cursor::open(std::string(g.evsor().kiesokodok) + ".dbf",
                                         table::OpenMode::ReadOnly);
        shell::QtPrompter prompter(active());
        // Both tables are needed. The message carries the error of the first that failed, the
        // periods before the codes.
        if (!kiesoido || !kieso) {
            prompter.message(Ikon::Hiba, "HIBA!",
                             "A kieső idők táblája nem nyitható meg: " +
                                 (!kiesoido ? kiesoido.error().message : kieso.error().message));
            return Value();
        }
        (void)kieso->set_order("kod");
        std::string nev;
        // The name is only for display: when the table cannot be opened or the number is not in
        // it, the list opens with an empty name.
        if (auto alk = table::Cursor::open(folder + "/alkalm.dbf", table::OpenMode::ReadOnly)) {
            if (auto f = alk->locate([&](const table::Record& r) { return Decimal(payroll::person_from(r).sorsz) == sorsz; });
                f && *f)
                nev = payroll::person_from(&*alk).nev;
        }
        // The cursors, the name and the prompter are locals of this handler; that is enough, as
        // run() returns only when the window is closed.
        KiesoKornyezet k{*kiesoido, *kieso, sorsz, nev, honapx, g.ev, prompter};
        berkieskez::run(k);
        return Value();
    });
}

// ---- pickers ----

namespace {

Value futtat(const KodkivLeiras& l) {
    // Without a table there is nothing to pick from: no window opens, and the caller gets the
    // fixed text `kNincsKod` instead of a code.
    if (!l.tabla) return Value(std::string(shell::kNincsKod));
    return shell::kodkiv::run(l, active());
}

}  // namespace

// The same path as opening the picker by name, except that the caller gives the year itself.
Value valaszt(std::string_view nev, int ev, int valaszto) { return futtat(berkodkiv(nev, ev, valaszto)); }

void register_berkodkiv(shell::FormRegistry& registry) {
    for (const std::string& nev : berkodkiv_nevek())
        registry.add(nev, [nev](const std::vector<Value>& args) {
            // The type of the first argument decides its meaning: a number is the selector, a
            // logical value sets what closing does. Opening with 2 gives `valaszto` 2; opening
            // with true leaves it 0 and sets `bezaras_valaszt`.
            int valaszto = 0;
            if (!args.empty() && args[0].is_numeric()) valaszto = int(args[0].as_decimal().to_int64().value_or(0));
            // The year is read at each opening, so the picker follows a change of books.
            KodkivLeiras l = berkodkiv(nev, shell::globals().ev, valaszto);
            // Without a logical argument the setting made by berkodkiv() stands.
            if (!args.empty() && args[0].type() == ValueType::Logical) l.bezaras_valaszt = args[0].logical();
            return futtat(l);
        });
}

void register_code_forms(shell::FormRegistry& registry) {
    // The pickers registered here include forms that others open by name, as the suspension dialog
    // does with "kiesokodkiv".
    register_berkodkiv(registry);
    register_jogcim(registry);
    register_kiesoido(registry);
}


}  // namespace vexo::payroll
