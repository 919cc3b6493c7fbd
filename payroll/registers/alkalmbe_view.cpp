// The windows of the employee register.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "payroll/registers/alkalmbe.h"
#include "payroll/registers/alknykij_view.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/kodkiv_view.h"
#include "shell/pipadelegate.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/torzs_view.h"
#include "shell/ugyfeltabla.h"
#include "shell/workspace.h"

namespace vexo::payroll {

using shell::qs;

namespace {

// Where a control stands in a page's grid: its own cell, or that of the box holding it with its
// picker button. False when the grid does not hold it.
bool racs_helye(QGridLayout* racs, QWidget* w, int& sor, int& oszlop) {
    // A control that shares a cell with its picker button sits inside a box, so the grid does not
    // know it directly. The walk goes up through the parents until the grid knows one. With the
    // box in row 3, column 1, the control gives -1, then the box is found and sor = 3, oszlop = 1.
    // A null control or grid ends at false with both outputs untouched.
    for (QWidget* x = w; x && racs; x = x->parentWidget()) {
        const int idx = racs->indexOf(x);
        if (idx < 0) continue;
        // The spans are needed only to satisfy the call; callers get the row and column alone.
        int rs = 0, cs = 0;
        racs->getItemPosition(idx, &sor, &oszlop, &rs, &cs);
        return true;
    }
    return false;
}

// May be null when no window of the program is active; a dialog opened on it then simply has no
// parent.
QWidget* active() { return QApplication::activeWindow(); }

// The caption label that stands beside a control.
QLabel* felirat(shell::torzskez& f, std::string_view mezo) {
    // Null when this register has no such field or no label names it as buddy, so callers test the
    // pointer before setting a text.
    QWidget* w = f.vezerlo(mezo);
    if (!w) return nullptr;
    // The search is recursive and covers the labels of every tab, so the buddy link is what ties a
    // caption to its control.
    for (QLabel* l : f.findChildren<QLabel*>())
        if (l->buddy() == w) return l;
    return nullptr;
}

// The registers up to 2009: the refund buttons of 2009 and the Start captions that follow the
// record (the leave buttons are the fields' own).
void epit_09(Alkalmbe& a, shell::torzskez& f) {
    // Both stay null when the year has no refund or the register lacks the tax page; the refresh
    // callback below relies on that.
    QPushButton* kiszamit = nullptr;
    QPushButton* csoportos = nullptr;
    if (a.ev().szjavi && f.lap(alk::rSzja)) {
        QGridLayout* r = f.racs(alk::rSzja);
        kiszamit = new QPushButton(QStringLiteral("Kiszámít"), f.lap(alk::rSzja));
        kiszamit->setObjectName("szjavi_kiszamit");
        kiszamit->setToolTip(QStringLiteral("A VISSZATÉRÍTENDŐ SZJA KISZÁMÍTÁSA A KIVÁLASZTOTT ALKALMAZOTTNÁL"));
        csoportos = new QPushButton(QStringLiteral("Visszatérítendő összeg csoportos kiszámítása"), f.lap(alk::rSzja));
        csoportos->setObjectName("szjavi_csoportos");
        csoportos->setToolTip(QStringLiteral("A VISSZATÉRÍTENDŐ SZJA KISZÁMÍTÁSA AZ ÖSSZES ALKALMAZOTTNÁL"));
        // Read once, before anything is added: the first addWidget makes the grid a row longer,
        // and a second rowCount() would put the other button one row lower.
        const int sor = r->rowCount();
        r->addWidget(kiszamit, sor, 0);
        r->addWidget(csoportos, sor, 1);
        // With `f` as context the connection ends with the window. The handler holds references to
        // both objects, so the model must outlive the window.
        QObject::connect(kiszamit, &QPushButton::clicked, &f, [&a, &f] {
            (void)a.szjavi_kiszamit();
            f.model().frissit();
            f.fokusz({alk::rSzja, "vtszja"});
        });
        // The group calculation belongs to no single employee, so the focus returns to the list
        // and not to a field.
        QObject::connect(csoportos, &QPushButton::clicked, &f, [&a, &f] {
            (void)a.szjavi_csoportos();
            f.model().frissit();
            if (f.lista()) f.lista()->setFocus();
        });
    }
    QLabel* s1 = felirat(f, "start1kat");
    QLabel* s2 = felirat(f, "start2kat");
    // The pointers are captured by value because the local variables are gone when the callback
    // runs later.
    a.torzs().add_frissites([&a, s1, s2, kiszamit, csoportos] {
        // With `startkare` set the two rates move down one step: the first deadline is captioned 0
        // % and the second 15 %, otherwise 15 % and 25 %.
        const bool extra = a.torzs().logikai("startkare");
        if (s1) s1->setText(extra ? QStringLiteral("0 %-os járulékkedvezmény határideje:")
                                  : QStringLiteral("15 %-os járulékkedvezmény határideje:"));
        if (s2) s2->setText(extra ? QStringLiteral("15 %-os járulékkedvezmény határideje:")
                                  : QStringLiteral("25 %-os járulékkedvezmény határideje:"));
        // The two buttons are opposites: the calculation for one employee needs edit mode, the
        // group one needs it off, so they are never enabled together.
        const bool edit = a.torzs().szerkeszt();
        if (kiszamit) kiszamit->setEnabled(edit);
        if (csoportos) csoportos->setEnabled(!edit);
    });
    a.torzs().frissit();
}

// The controls beside the list and the buttons of the tabs.
void epit(Alkalmbe& a, shell::torzskez& f) {
    // Every generation other than `Uj` is finished by epit_09 and gets none of the filters,
    // pickers or contract button below.
    if (a.ev().gen != alk::Generacio::Uj) return epit_09(a, f);
    auto* oldal = new QWidget(&f);
    oldal->setObjectName("szurok");
    auto* h = new QHBoxLayout(oldal);
    h->setContentsMargins(0, 0, 0, 0);
    auto* szl = new QLabel(QStringLiteral("Szűk&ítés:"), oldal);
    auto* szukites = new QComboBox(oldal);
    szukites->setObjectName("szukites");
    // The kind travels as item data; the handler reads it back from there, so the order of the
    // captions may change freely.
    for (const auto& [szoveg, fajta] : a.ev().szukitesek) szukites->addItem(QString::fromStdString(szoveg), fajta);
    // Reached by mouse or by its caption's shortcut, but left out of the Tab order.
    szukites->setFocusPolicy(Qt::ClickFocus);
    szl->setBuddy(szukites);
    auto* kilepett = new QCheckBox(QStringLiteral("Kilépettek el&rejtése"), oldal);
    kilepett->setObjectName("kilepettek");
    // Hidden rather than left out, so the code below can use the pointer in every year.
    kilepett->setVisible(a.ev().kilepett_jelolo);
    auto* tl = new QLabel(QStringLiteral("T&örzsszám:"), oldal);
    auto* torzsszam = new QLineEdit(oldal);
    torzsszam->setObjectName("szuro_torzsszam");
    torzsszam->setMaxLength(12);
    tl->setBuddy(torzsszam);
    auto* ol = new QPushButton(QStringLiteral("OL"), oldal);
    ol->setObjectName("ol");
    ol->setFocusPolicy(Qt::ClickFocus);
    for (QWidget* w : std::initializer_list<QWidget*>{szl, szukites, kilepett, tl, torzsszam, ol}) h->addWidget(w);
    // The filter row goes under the list when its parent has a box layout; the cast gives null for
    // any other kind, and the row then lands in the window's own layout.
    if (auto* lay = qobject_cast<QBoxLayout*>(f.lista()->parentWidget()->layout())) lay->addWidget(oldal);
    else f.layout()->addWidget(oldal);

    // The shared end of the three filters: each handler first stores its value in `a.szuro()`,
    // then calls this. A failed filter is reported and the window refreshed all the same. `marad`
    // keeps the focus in the staff number box, so that typing can go on; otherwise it moves to the
    // search box.
    auto szures = [&a, &f, torzsszam](bool marad) {
        if (auto st = a.szures(); !st.ok()) a.torzs().prompter().message(shell::Ikon::Hiba, "HIBA!", st.error().message);
        f.model().frissit();
        if (marad) torzsszam->setFocus();
        else if (f.kereso()) f.kereso()->setFocus();
    };
    // `activated` fires on the user's choice only, so setting the box from code does not start a
    // filtering.
    QObject::connect(szukites, qOverload<int>(&QComboBox::activated), &f, [&a, szures, szukites](int i) {
        a.szuro().szukites = szukites->itemData(i).toInt();
        szures(false);
    });
    QObject::connect(kilepett, &QCheckBox::toggled, &f, [&a, szures](bool on) {
        a.szuro().kilepettek_elrejtese = on;
        szures(false);
    });
    // Filters at every keystroke. setText() does not emit `textEdited`, so writing the capitals
    // back does not call this handler again: "ab1" becomes "AB1" and is filtered once.
    QObject::connect(torzsszam, &QLineEdit::textEdited, &f, [&a, szures, torzsszam](const QString& t) {
        const QString up = t.toUpper();
        if (up != t) torzsszam->setText(up);
        a.szuro().torzsszam = up.toStdString();
        szures(true);
    });
    // The model does the export and calls back for the choice of employees; the callback returns
    // true only after the dialog's "Tovább".
    QObject::connect(ol, &QPushButton::clicked, &f, [&a, &f] {
        a.ol_export([&f](const std::vector<AlkSor>& sorok, Kijeloles& kij) {
            return alknykij::run(sorok, kij, f.model().g(), &f);
        });
    });

    // The leave buttons.
    auto gomb = [&](const char* mezo, auto fn) {
        // A register without this field gets no button, and the refresh callback below finds none
        // by name.
        QWidget* w = f.vezerlo(mezo);
        if (!w) return;
        auto* b = new QToolButton(w->parentWidget());
        b->setText(">");
        b->setToolTip(QStringLiteral("Fizetett szabadság kiszámítása"));
        b->setObjectName(QString::fromLatin1(mezo) + "_gomb");
        int row = 0, col = 0;
        if (!racs_helye(f.racs(alk::kSzem2), w, row, col)) return;
        f.racs(alk::kSzem2)->addWidget(b, row, col + 1);
        // Registered under the field's name plus "_gomb", for example "alapszab_gomb"; the refresh
        // callback looks the button up by exactly this name.
        f.hozzaad(std::string(mezo) + "_gomb", b);
        // The calculation fills `hol` with the place where the user should go on. The refresh
        // comes first, so the focus is set on the updated window.
        QObject::connect(b, &QToolButton::clicked, &f, [&a, &f, fn] {
            shell::Megallas hol;
            (void)(a.*fn)(hol);
            f.model().frissit();
            f.fokusz(hol);
        });
    };
    gomb("alapszab", &Alkalmbe::alapszabadsag_gomb);
    gomb("betegszab", &Alkalmbe::betegszabadsag_gomb);

    // ">Konvert.>" beside FEOR-08 (2010, 2011): usable in both modes.
    if (QWidget* w = a.ev().feor93 ? f.vezerlo("feor08") : nullptr) {
        auto* b = new QPushButton(QStringLiteral(">Konvert.>"), w->parentWidget());
        b->setObjectName("feor_konvert");
        b->setFocusPolicy(Qt::ClickFocus);
        // Beside the code box with its picker button, in the column after them, never over the
        // caption of another row's field.
        int row = 0, col = 0;
        if (racs_helye(f.racs(alk::kJogviszony), w, row, col)) f.racs(alk::kJogviszony)->addWidget(b, row, col + 2);
        f.hozzaad("feor_konvert", b);
        f.mindig(b);
        QObject::connect(b, &QPushButton::clicked, &f, [&a, &f] {
            shell::Prompter& p = f.model().prompter();
            bool mind = false;
            // In edit mode nothing is asked: `mind` stays false and only the employee being edited
            // is converted.
            if (!a.torzs().szerkeszt()) {
                const int v = p.ask(shell::Ikon::Kerdes, "FEOR konvertálás",
                                    "Minden alkalmazott FEOR száma kerüljön konvertálásra (Igen), vagy csak a "
                                    "kiválasztott alkalmazotté (Nem)?",
                                    {"Igen", "Nem", "Mégsem"}, 0, 2);
                // 0 converts everyone, 1 the chosen employee; any other answer leaves before
                // anything is converted.
                if (v != 0 && v != 1) return;
                mind = v == 0;
            }
            // Several new codes: the FEOR-08 picker on the register's own `feor`, narrowed to the
            // rows of the old code while it is open; an old code without a pair (no rows given):
            // every FEOR-08 code. No choice writes nothing.
            a.feor_konvertalas(mind, [&a, &f](const std::vector<const alk::FeorPar*>& j) {
                // An empty text is the answer for "nothing chosen", also when the table is not
                // there.
                table::Cursor* feor = a.tabla("feor");
                if (!feor) return std::string();
                if (!j.empty()) {
                    // Only the first pair is read, so all pairs handed over must share the same
                    // old code.
                    const std::string regi = shell::text::trim(j.front()->feor);
                    // The filter holds its own copy of the old code, because it is still in use
                    // after this block has ended. Both sides are trimmed, so padding blanks in the
                    // table do not spoil the match.
                    feor->set_filter([regi](const table::Record& r) {
                        auto v = r.get("feor");
                        return v && v->is_text() && shell::text::trim(v->text()) == regi;
                    });
                }
                std::string valasztott;
                // The picker opens only when there is a first row to stand on.
                if (feor->go_top().ok()) {
                    const Value v = shell::feorkiv08::run(*feor, &f);
                    valasztott = v.is_text() ? shell::text::trim(v.text()) : std::string();
                }
                // The cursor belongs to the register, so the filter must come off whether or not a
                // code was chosen; otherwise later users would see only the rows of one old code.
                feor->set_filter({});
                (void)feor->go_top();
                return valasztott;
            });
            f.model().frissit();
            // Outside edit mode the field takes no input, so the focus is left where it is.
            if (a.torzs().szerkeszt()) f.fokusz({alk::kJogviszony, "feor08"});
        });
    }

    // The contract of simplified employment.
    auto* szerzodes = new QPushButton(QStringLiteral("E&gyszerűsített munkaszerződés"), f.lap(alk::kEgyszfogl));
    szerzodes->setObjectName("szerzodes");
    // rowCount() is the first free row, so the button goes below all fields of the page, over two
    // columns.
    f.racs(alk::kEgyszfogl)->addWidget(szerzodes, f.racs(alk::kEgyszfogl)->rowCount(), 0, 1, 2);
    f.mindig(szerzodes);
    QObject::connect(szerzodes, &QPushButton::clicked, &f, [&a, &f] {
        // Tested before the tables are opened, so nothing is opened in vain when the form is not
        // registered.
        if (!shell::forms().has("egysz_munkasz")) {
            f.model().prompter().message(shell::Ikon::Informacio, "Figyelem!", shell::kNotAvailable);
            return;
        }
        // The contract reads the shown employee as it stands, unsaved edits included, and the client.
        shell::Workspace ws(a.torzs().g());
        ws.add("alkalm", a.torzs().cursor());
        if (Status st = shell::ugyfel_tablak(ws, a.torzs().env().mappa, a.torzs().g()); !st) {
            f.model().prompter().message(shell::Ikon::Hiba, "Figyelem!", st.error().message);
            return;
        }
        (void)shell::forms().open("egysz_munkasz", {}, &ws);
    });

    // Captions and controls that follow the record.
    QLabel* alapber = felirat(f, "alapber");
    QLabel* s1 = felirat(f, "start1kat");
    QLabel* s2 = felirat(f, "start2kat");
    auto* rehab = qobject_cast<QCheckBox*>(f.vezerlo("rehabkar"));
    a.torzs().add_frissites([&a, &f, alapber, s1, s2, rehab, ol, szukites, kilepett, torzsszam] {
        if (alapber) alapber->setText(qs(a.alapber_felirat()));
        if (s1) s1->setText(qs(a.start1_felirat()));
        if (s2) s2->setText(qs(a.start2_felirat()));
        if (rehab) rehab->setText(qs(a.rehab_felirat()));
        const bool edit = a.torzs().szerkeszt();
        // The filters and the export are locked during editing, so that the list cannot be
        // narrowed under a record with unsaved changes.
        for (QWidget* w : std::initializer_list<QWidget*>{ol, szukites, kilepett, torzsszam}) w->setEnabled(!edit);
        // The leave buttons go the other way: they fill in fields, so they work only in edit mode.
        for (const char* b : {"alapszab_gomb", "betegszab_gomb"})
            if (QWidget* w = f.vezerlo(b)) w->setEnabled(edit);
    });
    // Called once after the registration, so that captions and buttons start in step with the
    // first record.
    a.torzs().frissit();
}

}  // namespace

shell::TorzsNezet alkalmbe_nezet(Alkalmbe& a) {
    shell::TorzsNezet nezet;
    nezet.szelesseg = 1100;
    nezet.magassag = 640;
    nezet.lista_oszlopszeles = true;  // the names and staff numbers in full beside the nine tabs
    // The callback keeps a reference to the model and runs when the window is built, so `a` must
    // outlive the returned view and its window.
    nezet.epit = [&a](shell::torzskez& f) { epit(a, f); };
    return nezet;
}

void alkalmbe::run(const alk::Evmodul& ev, QWidget* parent) {
    shell::Globals& g = shell::globals();
    // When the register cannot be opened, the message is the only thing shown, and the globals
    // stay as they were.
    auto a = Alkalmbe::open(ev, shell::torzs_kornyezet());
    if (!a) {
        shell::QtPrompter(parent ? parent : active()).message(shell::Ikon::Hiba, "HIBA!", a.error().message);
        return;
    }
    (void)(*a)->indul(g.aktalknev);
    // `a` goes on owning the model. It is declared before the window and so destroyed after it,
    // which the references in the window's handlers depend on.
    Alkalmbe* model = a->get();
    shell::torzskez w(model->torzs(), alkalmbe_nezet(*model), parent ? parent : active());
    const int r = w.exec();
    // "Kilépés" leaves the current employee's name; the close box leaves `aktalknev` alone.
    if (r == QDialog::Accepted) g.aktalknev = model->szoveg("nev");
    // Set whichever way the window was closed, but not when the opening failed.
    g.hazon = 1;
}

void register_employee_forms(shell::FormRegistry& registry) {
    // Each register the year table names, on the module of the books' year it serves (alkszabaly.h).
    for (const alk::Regiszter& r : alk::regiszterek())
        registry.add(std::string(r.urlap), [&r](const std::vector<Value>&) {
            // The year is read at each opening and not at registration, so a change of books takes
            // effect. The handler keeps a reference to `r`, so the register table must live as
            // long as the registry.
            alkalmbe::run(r.modul(shell::globals().ev), active());
            return Value();
        });
    register_alknykij(registry);
}

}  // namespace vexo::payroll
