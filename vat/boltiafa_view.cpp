/*
 * Runs the dialog in which a period's retail VAT is loaded, computed and posted. run() opens the
 * model, keeps it on its own stack and shows the dialog over it. The controls write either into
 * dialog members (dates, revenue, tax) or, for the column codes and lambda, straight into the
 * model's settings; the buttons then pass the members on to the model. The usual course is period,
 * load, compute, post: loading drops the old tax, and posting needs a non-zero one, computed or
 * typed. Qt's textEdited and activated signals stay silent for changes made by code, so such
 * changes call gombok() or idoszak_valaszt() themselves.
 */
#include "vat/boltiafa_view.h"

#include "shell/sajtextbox.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/controlsource.h"
#include "shell/datumbev.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/kimutatas_view.h"
#include "shell/periods.h"
#include "shell/picture.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/uzenet.h"

namespace vexo::vat {

using shell::qs;
using shell::ss;

namespace {

const shell::Picture kOsszeg("999 999 999");
const shell::Picture kLambda("9.9999");

// A number as it is being typed, for the buttons it enables: 0 while it does not read yet (the box
// refuses it with a message when it is left).
Decimal gepelve(const shell::sajtextbox* box) {
    return box->picture().read_number(ss(box->text()), box->shape()).value_or(Decimal(0));
}

}  // namespace

// Keeps a reference to the model, not a copy, so the model has to outlive the dialog. The widgets
// are made top to bottom, and several lambdas reach members that are filled in later.
boltiafa::boltiafa(Boltiafa& model, QWidget* parent) : QDialog(parent), m_(model) {
    setObjectName("boltiafa");
    setWindowTitle(QStringLiteral("Bolti kiskereskedelmi ÁFA számítása"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* fo = new QVBoxLayout(this);

    auto* rovatok = new QGroupBox(QStringLiteral("Rovatszámok"), this);
    auto* rl = new QGridLayout(rovatok);
    // Makes one code box and files it under its slot: 0-3 for purchases, 4-7 for sales, 8 for the
    // posting. kod_elhagy() and eventFilter() rely on this numbering.
    auto kodmezo = [this](QWidget* p, int hely, const std::string& ertek) {
        auto* e = new QLineEdit(qs(ertek), p);
        e->setMaxLength(4);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9 ]{0,4}"), e));
        e->setToolTip(QStringLiteral("Főkönyvi szám (F2 - kiválaszt)"));
        e->installEventFilter(this);
        kodok_[size_t(hely)] = e;
        connect(e, &QLineEdit::editingFinished, this, [this, e, hely] {
            // editingFinished comes on Enter and again on focus loss. The flag is cleared before
            // the check because a message box takes the focus, which would otherwise start the
            // same check a second time.
            if (e->isModified()) {
                e->setModified(false);
                kod_elhagy(e, hely);
            }
        });
        return e;
    };
    auto gomb = [this](QWidget* p, QLineEdit* e, int hely) {
        auto* b = new QPushButton(QStringLiteral(">"), p);
        b->setFixedWidth(22);
        // Without focus of its own the button leaves the cursor in the code box, so a click does
        // not first trigger that box's leaving check.
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(QStringLiteral("Főkönyvi szám kiválasztása listából"));
        connect(b, &QPushButton::clicked, this, [this, e, hely] {
            kod_valaszt(e, hely);
            e->setFocus();
        });
        return b;
    };
    auto* bl = new QLabel(QStringLiteral("&Beszerzés rovatszámai:"), rovatok);
    auto* el = new QLabel(QStringLiteral("Érték&esítés rovatszámai:"), rovatok);
    rl->addWidget(bl, 0, 0);
    rl->addWidget(el, 1, 0);
    for (int i = 0; i < 4; ++i) {
        QLineEdit* b = kodmezo(rovatok, i, m_.kodok().bkb[size_t(i)]);
        // Box and button alternate after the label column: i = 0 takes columns 1 and 2, i = 3
        // takes 7 and 8.
        rl->addWidget(b, 0, 1 + 2 * i);
        rl->addWidget(gomb(rovatok, b, i), 0, 2 + 2 * i);
        QLineEdit* e = kodmezo(rovatok, 4 + i, m_.kodok().bke[size_t(i)]);
        rl->addWidget(e, 1, 1 + 2 * i);
        rl->addWidget(gomb(rovatok, e, 4 + i), 1, 2 + 2 * i);
    }
    bl->setBuddy(kodok_[0]);
    el->setBuddy(kodok_[4]);
    fo->addWidget(rovatok);

    auto* kiindulo = new QGroupBox(QStringLiteral("Kiindulási adatok"), this);
    auto* kl = new QGridLayout(kiindulo);
    // The first lambda supplies the value to show, the second stores what was entered. The button
    // handlers use arbev_ertek_, not the text, so a pending entry has to be committed before they
    // read it.
    arbev_ = shell::number_box(kiindulo, kOsszeg.mask(), [this] { return Value(arbev_ertek_); }, [this](const Decimal& d) {
        arbev_ertek_ = d;
        return Status();
    });
    // The coefficient goes to the model as it is left; a value the model refuses keeps the user in it.
    lambda_ = shell::number_box(kiindulo, kLambda.mask(), [this] { return Value(m_.lambda()); },
                                [this](const Decimal& d) { return m_.beallit("lambda", Value(d)); });
    lambda_->setAlignment(Qt::AlignLeft);
    fizado_ = shell::number_box(kiindulo, kOsszeg.mask(), [this] { return Value(ado_); }, [this](const Decimal& d) {
        ado_ = d;
        return Status();
    });
    adoszaz_ = new QLabel(kiindulo);
    auto sor = [&](const char* cim, QWidget* w, int r) {
        auto* l = new QLabel(QString::fromUtf8(cim), kiindulo);
        l->setBuddy(w);
        kl->addWidget(l, r, 0);
        kl->addWidget(w, r, 1);
    };
    sor("&Értékesítés árbevétele:", arbev_, 0);
    sor("&Lambda koefficiens:", lambda_, 1);
    sor("Fi&zetendő adó összege:", fizado_, 2);
    kl->addWidget(adoszaz_, 2, 2);
    fo->addWidget(kiindulo);
    connect(arbev_, &QLineEdit::textEdited, this, [this] { gombok(); });
    // A tax typed by hand replaces the computed one at every keystroke, so posting becomes
    // available at once. The rate label goes blank because it belonged to the computed amount.
    connect(fizado_, &QLineEdit::textEdited, this, [this] {
        ado_ = gepelve(fizado_);
        adoszaz_->clear();
        gombok();
    });

    auto* ido = new QHBoxLayout;
    idoszak_ = new QComboBox(this);
    for (auto e : shell::datumint_entries()) idoszak_->addItem(qs(e));
    auto* il = new QLabel(QStringLiteral("I&dőszak"), this);
    il->setBuddy(idoszak_);
    // Ties a date box to the member behind the pointer, in both directions. Anything that is not a
    // date is stored as an empty Date.
    auto datum = [this](Date* hol) {
        auto* d = new shell::datumbev(this);
        d->bind(std::make_shared<shell::VariableSource>([hol] { return Value(*hol); },
                                                         [this, hol](const Value& v) -> Status {
                                                             *hol = v.type() == ValueType::Date ? v.date() : Date();
                                                             // A new last day of "Más intervallum" is the posting date too.
                                                             if (hol == &ig_) {
                                                                 datum_ = ig_;
                                                                 if (konyvdat_) (void)konyvdat_->setValue(datum_);
                                                             }
                                                             return {};
                                                         }));
        return d;
    };
    // The setter behind datig_ tests this pointer, and the posting date box is created further
    // down. Null makes the setter skip it until then; an unset pointer would be followed.
    konyvdat_ = nullptr;
    dattol_ = datum(&tol_);
    datig_ = datum(&ig_);
    ido->addWidget(il);
    ido->addWidget(idoszak_);
    ido->addWidget(new QLabel(QStringLiteral("Dá&tumtól:"), this));
    ido->addWidget(dattol_);
    ido->addWidget(new QLabel(QStringLiteral("Dátum&ig:"), this));
    ido->addWidget(datig_);
    fo->addLayout(ido);
    connect(idoszak_, &QComboBox::activated, this, [this](int i) { idoszak_valaszt(i); });

    // The grid works on the model's own work table, so the stocks entered here are the ones
    // m_.szamol() reads.
    racs_ = new shell::KimutatasRacs(m_.bkk(),
                                     {{"Kulcs", "afanev", "", 90},
                                      {"Nyitó k.", "nyk", "999 999 999", 110, false, true},
                                      {"Forgalom", "forg", "999 999 999", 110, false, true},
                                      {"Záró k.", "zk", "999 999 999", 110, false, true}},
                                     this);
    fo->addWidget(racs_, 1);

    auto* feladas = new QGroupBox(QStringLiteral("Könyvelési feladás beállításai"), this);
    auto* fl = new QGridLayout(feladas);
    // Slot 8 starts empty and is not remembered: kod_elhagy() writes settings for slots below 8
    // only.
    QLineEdit* kfsz = kodmezo(feladas, 8, "");
    megj_ = new QLineEdit(feladas);
    konyvdat_ = datum(&datum_);
    bizx_ = new QLineEdit(qs(m_.bizszam()), feladas);
    auto fsor = [&](const char* cim, QWidget* w, int r, int c) {
        auto* l = new QLabel(QString::fromUtf8(cim), feladas);
        l->setBuddy(w);
        fl->addWidget(l, r, c);
        fl->addWidget(w, r, c + 1);
    };
    fsor("&Rovatszám:", kfsz, 0, 0);
    fl->addWidget(gomb(feladas, kfsz, 8), 0, 2);
    fsor("&Megnevezés:", megj_, 0, 3);
    fsor("Dát&um:", konyvdat_, 1, 0);
    fsor("Biz.szám:", bizx_, 1, 3);
    fo->addWidget(feladas);

    auto* gsor = new QHBoxLayout;
    feltolt_ = new QPushButton(QStringLiteral("&Feltölt"), this);
    szamol_ = new QPushButton(QStringLiteral("&Számol"), this);
    konyveles_ = new QPushButton(QStringLiteral("&Könyvelés"), this);
    kilepes_ = new QPushButton(QStringLiteral("K&ilépés"), this);
    for (QPushButton* b : {feltolt_, szamol_, konyveles_, kilepes_}) {
        // Keeps Enter in an input box from pressing one of these buttons, which QDialog would
        // otherwise do with an auto-default button.
        b->setAutoDefault(false);
        gsor->addWidget(b);
    }
    fo->addLayout(gsor);
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);
    connect(feltolt_, &QPushButton::clicked, this, [this] {
        (void)dattol_->commit();
        (void)datig_->commit();
        // The earlier tax belongs to the earlier figures, so it and its rate are removed before
        // new ones are loaded.
        ado_ = Decimal(0);
        fizado_->reread();
        adoszaz_->clear();
        auto r = m_.feltolt(tol_, ig_);
        if (!r) {
            shell::QtPrompter(this).message(shell::Ikon::Hiba, shell::kCimHiba, r.error().message);
            return;
        }
        arbev_ertek_ = *r;
        arbev_->reread();
        (void)racs_->olvas();
        gombok();
    });
    connect(szamol_, &QPushButton::clicked, this, [this] {
        if (!shell::commit_focused(this)) return;  // a refused number keeps the user in its box
        // The same revenue goes into the calculation and into the rate text below, so the two
        // agree.
        const Decimal t = arbev_ertek_;
        auto a = m_.szamol(t);
        if (!a) {
            shell::QtPrompter(this).message(shell::Ikon::Figyelmeztetes, "Hibás adat", kSzamolHiba);
            return;
        }
        // The amount to post is in whole forints, while the rate is worked out from the unrounded
        // tax. With revenue 127 000, all goods at 27% and lambda 1, the tax is 127 000 × 27/127 =
        // 27 000, about 21.26% of the revenue.
        ado_ = cashbook::forint(*a);
        fizado_->reread();
        adoszaz_->setText(qs(adoszaz_szoveg(*a, t)));
        gombok();
    });
    connect(konyveles_, &QPushButton::clicked, this, [this] {
        // The tax or a date may still be in the focused box; it has to reach its member before the
        // members are gathered for posting. A refused value stops here.
        if (!shell::commit_focused(this)) return;
        (void)konyvdat_->commit();
        shell::QtPrompter p(this);
        Boltiafa::Feladas f{datum_, ss(kodok_[8]->text()), ss(megj_->text()), ss(bizx_->text()), ado_};
        if (m_.konyvel(f, p)) {
            accept();
            return;
        }
        // A refused posting leaves the dialog open and puts the cursor where the model points;
        // with any other value the focus stays as it is.
        if (m_.fokusz() == 1) konyvdat_->datum()->setFocus();
        else if (m_.fokusz() == 2) kodok_[8]->setFocus();
    });
    idoszak_->setCurrentIndex(0);
    // setCurrentIndex() does not emit activated, so the first period's dates and entry text are
    // filled in by this call.
    idoszak_valaszt(0);
    gombok();
}

// Sets the three dates from the chosen period, with the posting date on its last day. The entry
// text is replaced too, so a text typed earlier is lost when another period is picked.
void boltiafa::idoszak_valaszt(int i) {
    shell::Globals& g = shell::globals();
    shell::Period p = shell::period_of(i, shell::period_year(g.ev, shell::today()));
    tol_ = p.tol;
    ig_ = p.ig;
    datum_ = p.ig;
    (void)dattol_->setValue(tol_);
    (void)datig_->setValue(ig_);
    (void)konyvdat_->setValue(datum_);
    // The last entry of the list is the free interval, the one choice where the user may edit the
    // first and last day.
    bool mas = i == shell::kPeriodCount - 1;
    dattol_->setEnabled(mas);
    datig_->setEnabled(mas);
    megj_->setText(qs(bolti_megjegyzes(i)));
}

// The two buttons look at different things: computing follows the text in the revenue box as it is
// typed, posting follows the stored tax.
void boltiafa::gombok() {
    szamol_->setEnabled(!gepelve(arbev_).is_zero());
    konyveles_->setEnabled(!ado_.is_zero());
}

// Checks a code that was typed or picked and, for slots 0-7, saves it in the settings. An empty
// box passes without a lookup and saves the empty code.
void boltiafa::kod_elhagy(QLineEdit* mezo, int hely) {
    std::string k = shell::text::trim(ss(mezo->text()));
    if (!k.empty()) {
        auto nev = m_.rovat_nev(k);
        if (!nev) {
            shell::QtPrompter(this).message(shell::Ikon::Figyelmeztetes, "Hiba", "Nem létező rovatszám!");
            mezo->clear();
            // The focus is still moving to another widget at this point, so taking it back waits
            // for the next turn of the event loop. With the box as context the call is dropped if
            // the box is gone.
            QTimer::singleShot(0, mezo, [mezo] { mezo->setFocus(); });
            // A code that is not in the register also empties its setting. The field name comes
            // from the slot: 3 gives "bkb4", 4 gives "bke1", 7 gives "bke4".
            if (hely < 8) (void)m_.beallit(hely < 4 ? "bkb" + std::to_string(hely + 1) : "bke" + std::to_string(hely - 3), Value(""));
            return;
        }
        shell::uzenetbe(k + " - " + shell::text::trim(*nev), "");
        // The name stays up for a second and a half. The timer has no context object, so the
        // message is cleared even if the dialog closes earlier.
        QTimer::singleShot(1500, [] { shell::uzenetki(); });
    }
    if (hely < 8) {
        Status st = m_.beallit(hely < 4 ? "bkb" + std::to_string(hely + 1) : "bke" + std::to_string(hely - 3), Value(k));
        if (!st.ok()) shell::QtPrompter(this).message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
    }
}

// A list closed without a text result empties the box, and the empty code is then saved like a
// typed one. setText() leaves the box unmodified, so the leaving check would not run by itself and
// is called directly.
void boltiafa::kod_valaszt(QLineEdit* mezo, int hely) {
    auto r = shell::forms().open("rovatkiv");
    mezo->setText(r && r->is_text() ? qs(shell::text::trim(r->text())) : QString());
    kod_elhagy(mezo, hely);
}

bool boltiafa::eventFilter(QObject* o, QEvent* e) {
    // F2 in one of the nine code boxes opens the list for that slot, and returning true keeps the
    // key from the box. Everything else goes on to QDialog.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2)
        for (int i = 0; i < 9; ++i)
            if (o == kodok_[size_t(i)]) {
                kod_valaszt(kodok_[size_t(i)], i);
                return true;
            }
    return QDialog::eventFilter(o, e);
}

void boltiafa::run(QWidget* parent) {
    shell::Globals& g = shell::globals();
    auto m = Boltiafa::nyit({g.hova, g.hovas, g.hovape, g.ktar, g.ev, std::filesystem::current_path()});
    if (!m) {
        shell::QtPrompter(parent).message(shell::Ikon::Hiba, shell::kCimHiba, m.error().message);
        return;
    }
    // The dialog refers to *m. Being declared later, it is destroyed first, so the reference holds
    // for its whole life.
    boltiafa w(*m, parent);
    w.exec();
}

}  // namespace vexo::vat
