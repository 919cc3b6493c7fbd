// The window of the monthly declaration of a year.
#include "taxforms/bev08_view.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "taxforms/atadas08.h"
#include "platform/table/fields.h"
#include "shell/fields.h"
#include "shell/fieldsource.h"
#include "shell/helpers.h"
#include "shell/nyexport.h"
#include "shell/sajcombobox.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"
#include "taxforms/bev08seged.h"
#include "taxforms/igazolas_view.h"
#include "taxforms/olvaso.h"

namespace vexo::taxforms {

namespace fs = std::filesystem;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// A field of one of the three records: what the user writes goes through the window's checks
// and rules.
class Forras08 : public shell::FieldSource {
public:
    Forras08(Ablak08& w, table::Cursor& c, int tabla, int oszlop, std::string mezo)
        : FieldSource(c, oszlop), w_(w), tabla_(tabla), oszlop_(oszlop), mezo_(std::move(mezo)) {}
    Status iras(const Value& v) { return FieldSource::write(v); }
    bool elhagy(bool irt) { return w_.elhagy(mezo_, get(), tabla_, oszlop_, irt); }

protected:
    Status write(const Value& v) override { return w_.beir(mezo_, v, tabla_, oszlop_); }

private:
    Ablak08& w_;
    int tabla_, oszlop_;
    std::string mezo_;
};

const char* kCimek[] = {"f003at", "f011a", "f011a2"};

}  // namespace

Kepernyo kepernyo08(const Ev08& ev) {
    Kepernyo k;
    for (const Lap08& l : ev.lapok) {
        Lap lap;
        lap.felirat = l.felirat;
        lap.nev = "oldal" + l.oldal;
        for (const Szakasz08& sz : l.szakaszok) {
            if (!sz.cim.empty()) lap.sorok.push_back({fejlec(sz.cim)});
            for (const Sor08& s : sz.sorok) {
                Sor sor;
                sor.push_back(t(s.szam.empty() ? s.felirat : s.szam + ". " + s.felirat));
                for (const std::string& f : s.mezok) {
                    const bool rejt = f == "fsorszam" || f == "ho" ||
                                      std::find(ev.rejtettek.begin(), ev.rejtettek.end(), f) != ev.rejtettek.end();
                    sor.push_back(rejt ? rejtett(f) : m(f));
                }
                lap.sorok.push_back(std::move(sor));
            }
        }
        k.lapok.push_back(std::move(lap));
    }
    return k;
}

Ablak08::Ablak08(std::unique_ptr<Urlap08> model, shell::AbevBeallitas abev, QWidget* parent,
                     const fs::path& adatmappa)
    : QDialog(parent), model_(std::move(model)), abev_(std::move(abev)) {
    setWindowTitle(qs(model_->felirat()));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowMaximizeButtonHint);
    epit(adatmappa);
    setWindowState(windowState() | Qt::WindowMaximized);
}

Ablak08::~Ablak08() = default;

void Ablak08::epit(const fs::path& adatmappa) {
    auto* outer = new QVBoxLayout(this);
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    auto* content = new QWidget(scroll_);
    content->setObjectName("tartalom");
    auto* layout = new QVBoxLayout(content);
    lapok_ = kepernyo_epit(content, layout, kepernyo08(model_->ev()), model_->tablak().mezok());
    layout->addStretch();
    scroll_->setWidget(content);
    outer->addWidget(scroll_);

    auto* buttons = new QHBoxLayout;
    kilepes_ = new QPushButton("&Kilépés", this);
    feltolt_ = new QPushButton("&Feltölt", this);
    export_ = new QPushButton("&Exportálás ABEV-be", this);
    mentes_ = new QPushButton("&Mentés + Kilépés", this);
    for (QPushButton* b : {kilepes_, feltolt_, export_, mentes_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
        b->installEventFilter(this);
    }
    mentes_->setDefault(true);
    buttons->addStretch();
    outer->addLayout(buttons);
    connect(kilepes_, &QPushButton::clicked, this, [this] { reject(); });
    connect(feltolt_, &QPushButton::clicked, this, [this] { feltolt(); });
    connect(export_, &QPushButton::clicked, this, [this] { exportal(); });
    connect(mentes_, &QPushButton::clicked, this, [this] { ment_kilep(); });

    // Bind: every row to its record by the row's table; a new declaration's numbers show 0 and
    // select their content on a click.
    KotesMod mod;
    mod.oldalon = true;
    mod.nullazas = Nullazas::Soha;  // the model zeroed a new declaration's numbers
    mod.maszk = Maszk::CsakHaVan;
    mod.szam_kattintas = model_->bevallas().ujnev();
    std::vector<Kotes> terv = kotesi_terv(model_->tablak().mezok(), mod);
    // The plan line of each row keeps its row's table.
    std::map<std::pair<std::string, std::string>, int> tablaja;
    for (const Mezo& r : model_->tablak().mezok())
        if (!r.field_name.empty())
            tablaja[{shell::text::lower_ascii(r.field_name), shell::text::trim(r.oldal)}] =
                model_->ev().tabla_indexe(r.bevtip);
    kot_lapokon(this, terv, [&](const Kotes& k) -> Result<shell::SourcePtr> {
        auto it = tablaja.find({shell::text::lower_ascii(k.mezo), shell::text::trim(k.oldal)});
        if (it == tablaja.end()) return Error(ErrorKind::NotFound, k.mezo);
        table::Cursor& c = model_->tablak().tabla(it->second);
        const int col = c.field_index(k.mezo);
        if (col < 0) return Error(ErrorKind::NotFound, k.mezo);
        auto s = std::make_shared<Forras08>(*this, c, it->second, col, shell::text::lower_ascii(k.mezo));
        forrasok_.push_back(s);
        if (auto* box = dynamic_cast<shell::sajtextbox*>(control(k.mezo, k.oldal))) {
            box->setOnLeave([f = s.get()](bool irt) { return f->elhagy(irt); });
            box->installEventFilter(this);  // how it is left
        }
        return shell::SourcePtr(s);
    });
    // The title boxes: a closed list of the name prefixes; an empty entry first (Del empties).
    std::vector<std::string> titulusok;
    for (auto& r : shell::read_rows(adatmappa / "titulus.dbf", {"titulus"}))
        titulusok.push_back(shell::text::trim(r[0]));
    for (const char* nev : kCimek) {
        if (!model_->ev().cimlistak) break;
        auto* box = dynamic_cast<shell::sajtextbox*>(control(nev, "1"));
        if (!box) continue;
        auto* combo = new shell::sajcombobox(box->parentWidget());
        combo->setObjectName(qs(std::string(nev) + "_lista"));
        combo->addEntry("", Value(std::string()));
        for (const std::string& c : titulusok) combo->addEntry(c, Value(c));
        combo->setFormscroll(true);
        if (auto* grid = box->parentWidget()->layout()) grid->replaceWidget(box, combo);
        box->hide();
        // The combo writes the box's source.
        const int t = 0;
        table::Cursor& c = model_->tablak().tabla(t);
        auto s = std::make_shared<Forras08>(*this, c, t, c.field_index(nev), nev);
        forrasok_.push_back(s);
        combo->bind(s);
    }
    // The scrolling margin of the year's boxes.
    if (const Ev08& ev = model_->ev(); ev.margo > 0)
        for (const Lap08& lap : ev.lapok)
            for (const Szakasz08& sz : lap.szakaszok)
                for (const Sor08& sor : sz.sorok)
                    for (const std::string& f : sor.mezok) {
                        auto* box = dynamic_cast<shell::sajtextbox*>(control(f, lap.oldal));
                        const bool sajat = std::any_of(ev.sajat_margo.begin(), ev.sajat_margo.end(), [&](const Doboz08& d) {
                            return d.oldal == lap.oldal && (d.mezo.empty() || d.mezo == f);
                        });
                        if (box && !sajat) box->setOffset(ev.margo);
                    }
    // The sheet's marks toggled by a click.
    for (const Kapcsolo08& k : model_->ev().kapcsolok)
        if (auto* box = dynamic_cast<shell::sajtextbox*>(control(k.mezo, k.oldal))) {
            box->setClickselect(false);
            box->setProperty("jel08", qs(k.jel));
            box->setProperty("csakjel08", k.csak_jel);
            box->installEventFilter(this);
        }
    // The year's boxes whose click runs its click rule.
    for (const Doboz08& d : model_->ev().kattinthato)
        if (QWidget* w = control(d.mezo, d.oldal)) {
            w->setProperty("katt08", qs(d.mezo));
            w->installEventFilter(this);
            if (auto* t = dynamic_cast<shell::sajtextbox*>(w)) t->setClickselect(false);
        }
    // Row 445: a click into the base fills the tax from it, where the year has the shortcut.
    if (QWidget* alap = model_->ev().modul.sor445 ? control("f0440ca", "3") : nullptr) {
        alap->setProperty("szocado08", true);
        alap->installEventFilter(this);
        if (auto* t = dynamic_cast<shell::sajtextbox*>(alap)) t->setClickselect(false);
    }
    // The active tab's caption in bold type, as on every tabbed form.
    lapok_->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
    connect(lapok_, &QTabWidget::currentChanged, this, [this](int) { frissit(); });
}

QWidget* Ablak08::control(std::string_view mezo, std::string_view oldal) const {
    return vezerlo(const_cast<Ablak08*>(this), mezo, oldal);
}

Status Ablak08::beir(const std::string& nev, const Value& v, int tabla, int oszlop) {
    return kezel(nev, v, tabla, oszlop, true);
}

bool Ablak08::elhagy(const std::string& nev, const Value& most, int tabla, int oszlop, bool irt) {
    if (kilep_ || kilepesre()) return true;  // discarded: nothing to check
    if (irt) return !std::exchange(elutasitva_, false);  // the writing ran the checks and rules
    elutasitva_ = false;
    // A rule the record cannot take (a total too wide for its field) is told and undone; the user
    // goes on, since leaving the box again would fail the same way.
    if (Status st = kezel(nev, most, tabla, oszlop, false); !st.ok())
        shell::control_prompter().message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
    return !std::exchange(elutasitva_, false);
}

Status Ablak08::kezel(const std::string& nev, const Value& v, int tabla, int oszlop, bool gepelt) {
    if (kilep_) return {};  // the form is closing and its changes are thrown away
    shell::Prompter& p = shell::control_prompter();
    const std::string mezo = model_->ev().kulcs(tabla, nev);
    Value ertek = v;
    bool elutasitva = false, gepelt_szerint = false;
    const Modul08& modul = model_->ev().modul;
    // Leaving for "Kilépés" checks nothing: the form is about to be discarded.
    const Ellenorzes08* e = kilepesre() ? nullptr : model_->ev().ellenorzes(mezo);
    if (e) {
        const std::string s = v.is_text() ? v.text() : szoveg(v);
        if (!elfogadott(*e, s)) {
            p.message(e->ikon, e->cim, e->uzenet);
            ertek = Value(visszaadott(*e, model_->olvas()));
            elutasitva = true;
            gepelt_szerint = e->szabaly_elotte;
        }
    }
    elutasitva_ = elutasitva;
    table::Cursor& c = model_->tablak().tabla(tabla);
    const Mezok08 elotte = model_->olvas();
    // A box left as it stood is written only when its check put another value into it.
    Status st;
    bool fut = false;  // the rules ran
    if (gepelt || elutasitva)
        if (auto most = c.get(oszlop); !most || !shell::same_value(*most, ertek)) st = c.set(oszlop, ertek);
    if (st.ok()) {
        Mezok08 m = model_->olvas();
        if (gepelt_szerint) m.set(mezo, v);  // the rules see the value as typed
        fut = gepelt && modul.valtozott && modul.valtozott(m, mezo, model_->szabaly());
        fut = (modul.elhagyta && modul.elhagyta(m, mezo, model_->szabaly())) || fut;
        if (gepelt_szerint) {
            m.set(mezo, ertek);
            fut = true;
        }
        if (fut) st = model_->ir(m);
    }
    if (!st.ok()) {
        // An entry the record cannot take whole (a total that does not fit its field) goes back
        // with whatever its rules had written, so the sheet still adds up.
        (void)model_->ir(elotte);
        QTimer::singleShot(0, this, [this] { frissit(); });
        return st;
    }
    // Every control shows what the rules changed: after the writing control has shown its own, or
    // at once for a box left as it stood (its text must show what was put back before anything
    // reads it again); a box left as it stood whose check and rules changed nothing redraws nothing.
    if (gepelt) QTimer::singleShot(0, this, [this] { frissit(); });
    else if (elutasitva || fut) frissit();
    if (elutasitva && gepelt) {
        QWidget* w = QApplication::focusWidget();
        if (w) QTimer::singleShot(0, w, [w] { w->setFocus(Qt::OtherFocusReason); });
    }
    return {};
}

bool Ablak08::kilepesre() const {
    return QApplication::focusWidget() == kilepes_ &&
           (elhagyas_ == Qt::MouseFocusReason || elhagyas_ == Qt::ShortcutFocusReason);
}

bool Ablak08::eventFilter(QObject* watched, QEvent* e) {
    if (dynamic_cast<shell::sajtextbox*>(watched)) {
        if (e->type() == QEvent::FocusIn) elhagyas_ = Qt::OtherFocusReason;
        // Seen before the box's own handling, which leaves it.
        if (e->type() == QEvent::FocusOut) elhagyas_ = static_cast<QFocusEvent*>(e)->reason();
    }
    if (e->type() == QEvent::FocusIn && qobject_cast<QPushButton*>(watched)) scroll_->verticalScrollBar()->setValue(0);
    if (e->type() == QEvent::MouseButtonRelease && watched->property("szocado08").toBool()) {
        Mezok08 m = model_->olvas();
        szocado_sor(m, model_->szabaly());
        if (model_->ir(m).ok()) QTimer::singleShot(0, this, [this] { frissit(); });
    }
    if (e->type() == QEvent::MouseButtonRelease && watched->property("katt08").isValid()) {
        const Modul08& modul = model_->ev().modul;
        Mezok08 m = model_->olvas();
        if (modul.kattintott &&
            modul.kattintott(m, watched->property("katt08").toString().toStdString(), model_->szabaly()) &&
            model_->ir(m).ok())
            QTimer::singleShot(0, this, [this] { frissit(); });
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        auto* box = dynamic_cast<shell::sajtextbox*>(watched);
        const QVariant jel = box ? box->property("jel08") : QVariant();
        if (box && jel.isValid()) {
            // A click puts the mark into the empty box and empties a filled one.
            const Kapcsolo08 k{"", "", jel.toString().toStdString(), box->property("csakjel08").toBool()};
            if (auto uj = kattintas08(k, table::text_of(box->value())))
                (void)box->setValue(Value(*uj));
        }
    }
    return QDialog::eventFilter(watched, e);
}

void Ablak08::frissit() {
    for (auto& s : forrasok_) s->changed();
}

void Ablak08::feltolt() {
    if (QWidget* w = QApplication::focusWidget())
        if (auto* t = dynamic_cast<shell::sajtextbox*>(w)) (void)t->commit();
    if (Status st = model_->feltolt(); !st.ok())
        shell::control_prompter().message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
    frissit();
}

void Ablak08::exportal() {
    // The box being edited is left first, its check and rules run (a refusal keeps it).
    if (auto* t = dynamic_cast<shell::sajtextbox*>(QApplication::focusWidget()); t && !t->isReadOnly() && !t->leave())
        return;
    if (!dialog_) {
        sajat_dialog_ = std::make_unique<shell::QtFileDialog>(this);
        dialog_ = sajat_dialog_.get();
    }
    (void)model_->exportal(*dialog_, abev_);
    frissit();
}

void Ablak08::ment_kilep() {
    if (auto* t = dynamic_cast<shell::sajtextbox*>(QApplication::focusWidget()); t && !t->isReadOnly() && !t->leave())
        return;
    if (Status st = model_->ment(); !st.ok()) {
        shell::control_prompter().message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
        return;
    }
    kilep_ = true;
    accept();
}

void Ablak08::reject() {
    if (!kilep_) model_->elvet();
    kilep_ = true;
    QDialog::reject();
}

void Ablak08::closeEvent(QCloseEvent* e) {
    if (!kilep_) {
        e->ignore();  // no close box: "Kilépés" or "Mentés + Kilépés"
        return;
    }
    QDialog::closeEvent(e);
}

// ---- opening ---------------------------------------------------------------------------------------------

namespace {

Value futtat(shell::Workspace& ws, Tablak08& tablak, int ho, bool berboljott, QWidget* parent,
             const fs::path& adatmappa) {
    shell::Prompter& p = shell::control_prompter();
    auto sz = szabaly08_betolt(tablak.ev(), adatmappa);
    if (!sz) {
        p.message(shell::Ikon::Hiba, shell::kCimHiba, sz.error().message);
        return Value();
    }
    auto model = Urlap08::nyit(ws, tablak, *sz, tablak.ev().ev, ho, berboljott, p);
    if (!model) {
        p.message(shell::Ikon::Hiba, shell::kCimHiba, model.error().message);
        for (int i = 0; i < tablak.tablak(); ++i) tablak.tabla(i).revert();
        return Value();
    }
    Ablak08 w(std::move(*model), shell::abevbeallitas(adatmappa), parent ? parent : QApplication::activeWindow(),
                adatmappa);
    w.exec();
    return Value();
}

// The casual-work entry hands over only the month and true: the employee and the payroll month are
// the records its workspace stands on (the payroll month past the end when there is none). What
// the payroll month hands over stays as it is.
payroll::Atadas08 atadott08(shell::Workspace* caller, const std::vector<Value>& args) {
    payroll::Atadas08 a = payroll::Atadas08::ertekekbol(args);
    if (args.size() != 2 || !caller) return a;
    const table::Cursor* alkalm = caller->cursor("alkalm");
    const table::Cursor* ber = caller->cursor("ber");
    if (!alkalm || !ber || alkalm->eof()) return a;
    const table::Cursor* berjov = caller->cursor("berjov");
    auto rec = [](const table::Cursor* c) {
        return payroll::Atadas08::Rekord{c ? c->path() : std::string(), uint32_t(c && !c->eof() ? c->recno() : 0)};
    };
    a.rekordokkal = true;
    a.alkalm = rec(alkalm);
    a.ber = rec(ber);
    a.berjov = rec(berjov);
    a.kiesoido = (fs::path(alkalm->path()).parent_path() / "kiesoido.dbf").string();
    a.sorsz = 1;
    return a;
}

}  // namespace

Value bev08_futtat(shell::Workspace& ws, Tablak08& tablak, int ho, bool berboljott, QWidget* parent,
                     const fs::path& adatmappa) {
    return futtat(ws, tablak, ho, berboljott, parent, adatmappa);
}

void register_08_forms(shell::FormRegistry& registry) {
    for (const Ev08* evp : evek08()) {
    const Ev08& ev = *evp;
    registry.add_in_workspace(ev.urlap, [&ev](shell::Workspace* caller, const std::vector<Value>& args0) -> Value {
        shell::Prompter& p = shell::control_prompter();
        const payroll::Atadas08 atadas = atadott08(caller, args0);
        const int ho = atadas.honap;
        const bool berboljott = atadas.berbol;
        if (ho < 1 || ho > 12 || !atadas.rekordokkal) {
            p.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem,
                      "A nyomtatvány a havi bérszámfejtésből vagy a havi adatszolgáltatás listájából nyitható meg.");
            return Value();
        }
        // Opened from the payroll month: the employee, the month and its lines at their records.
        // The payroll month hands over no workspace of its own: the tables are opened here.
        auto sajat_ws = caller ? std::make_unique<shell::Workspace>(caller)
                               : std::make_unique<shell::Workspace>(shell::globals());
        shell::Workspace& ws = *sajat_ws;
        auto ktar = munkaterulet08(ws, ev, atadas, ".", shell::globals());
        if (!ktar) {
            p.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem, ktar.error().message);
            return Value();
        }
        const auto u = shell::ugyfel_adatai(ws);
        if (!u) {
            p.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem, u.error().message);
            return Value();
        }
        const Nevreszek08 nevek{u->nev_t, u->nev_v, u->nev_k};
        auto tablak = Tablak08::nyit(ev, ".", *ktar, nullptr, &nevek);
        if (!tablak) {
            p.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem, tablak.error().message);
            return Value();
        }
        return futtat(ws, **tablak, ho, berboljott, nullptr, ".");
    });
    }
}

}  // namespace vexo::taxforms
