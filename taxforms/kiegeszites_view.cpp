// The forms' own behaviour on screen, set up once the window is built and bound.
#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <map>
#include <QVBoxLayout>
#include <optional>

#include "shell/filedialog.h"
#include "shell/formregistry.h"
#include "shell/frissit.h"
#include "shell/helpers.h"
#include "shell/kodkiv.h"
#include "shell/sajcheckbox.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"
#include "taxforms/adatkisero.h"
#include "taxforms/igazolas_view.h"
#include "taxforms/kitoltesek.h"
#include "taxforms/olvaso.h"
#include "taxforms/szabalyok.h"

namespace vexo::taxforms {

namespace {

using shell::qs;

// Runs `f` once the control `nev` was left and its entry written.
void on_leave(IgazolasAblak& w, const char* nev, std::function<void()> f) {
    auto* box = dynamic_cast<shell::sajtextbox*>(w.control(nev));
    if (!box) return;
    QObject::connect(box, &QLineEdit::editingFinished, &w, [f] { QTimer::singleShot(0, f); });
}

// A field of the form record written by the form itself, shown at once.
void set_field(IgazolasAblak& w, const char* nev, Value v) {
    if (w.model().kezi().beir(nev, std::move(v)).ok()) w.frissit();
}

// F2 in a box (as a key of its own) runs `f`.
class F2 : public QObject {
public:
    F2(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
            f_();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> f_;
};

void emmabe(IgazolasAblak& w) {
    on_leave(w, "iskvegz", [&w] {
        set_field(w, "isknev", Value(iskola_nev(szoveg(w.model().kezi().mezo("iskvegz")))));
    });
    on_leave(w, "hetiora", [&w] {
        set_field(w, "midohossz", Value(munkaido_hossz(szam(w.model().kezi().mezo("hetiora")))));
    });
    if (auto* vege = qobject_cast<QRadioButton*>(w.control("opcio2")))
        QObject::connect(vege, &QRadioButton::toggled, &w, [&w](bool on) {
            if (on) {
                if (emmabe_vege(w.model().kezi()).ok()) w.frissit();
            } else {
                w.feltolt();  // back to the start: every field gets its fill value again
            }
        });
    // The qualification picker, opened by name (its form is registered by the payroll codes): a
    // choice replaces the qualification; closing it without one keeps it.
    auto pick = [&w] {
        std::optional<Value> r = shell::forms().open("emmaszkkiv", {Value(false)});
        if (r && shell::kodkiv_valasztott(*r)) set_field(w, "szakkepz", Value(shell::text::trim(r->text())));
        if (QWidget* box = w.control("szakkepz")) box->setFocus();
    };
    if (auto* b = qobject_cast<QPushButton*>(w.control("szakkepzgomb"))) QObject::connect(b, &QPushButton::clicked, &w, pick);
    if (QWidget* box = w.control("szakkepz")) box->installEventFilter(new F2(box, pick));
}

void munkaltatoi(IgazolasAblak& w) {
    auto* box = dynamic_cast<shell::sajcheckbox*>(w.control("checktart"));
    if (!box) return;
    auto apply = [&w, box] {
        bool van = box->isChecked();
        box->setText(tartozas_felirat(van));
        for (const std::string& f : tartozas_mezok())
            if (QWidget* c = w.control(f)) c->setEnabled(van);
    };
    QObject::connect(box, &QCheckBox::toggled, &w, apply);  // also when the record is shown again
    // Also each time the window is activated, and after every fill.
    class Activated : public QObject {
    public:
        Activated(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::WindowActivate) f_();
            return QObject::eventFilter(o, e);
        }

    private:
        std::function<void()> f_;
    };
    w.installEventFilter(new Activated(&w, apply));
    QObject::connect(w.feltolt_gomb(), &QPushButton::clicked, &w, apply);
    apply();
}

void tbig2010(IgazolasAblak& w) {
    if (!tbig_2011_valtozat(w.model().kezi().g.ev)) return;
    for (const char* f : {"fejlec3", "f001c", "f002c", "f003c", "f007c", "f007c2", "f011c"})
        if (QWidget* c = w.control(f)) c->hide();
    const std::pair<const char*, const char*> captions[] = {{"sor1", "1. Munkavállalói nyugdíjjárulék (10%)"},
                                                           {"sor2", "2. Munkavállalói nyugdíjjárulék (0%)"},
                                                           {"sor3", "3. Munkavállalói magánnyugdíjpénztári tagdíj (0%)"}};
    for (auto [name, text] : captions)
        if (auto* l = qobject_cast<QLabel*>(w.control(name))) l->setText(qs(text));
}

}  // namespace

namespace {

std::map<std::string, std::function<void(IgazolasAblak&)>, std::less<>>& kulso_kiegeszitesek() {
    static std::map<std::string, std::function<void(IgazolasAblak&)>, std::less<>> m;
    return m;
}

}  // namespace

void ablak_kiegeszites_bejegyez(std::string nev, std::function<void(IgazolasAblak&)> f) {
    kulso_kiegeszitesek()[std::move(nev)] = std::move(f);
}

// The cover sheets: the folder to check ("Adatállományok helye:", its picker ">") and the check
// "Ellenőrzés", the default button; the counts go into the cover record.
void kisero(IgazolasAblak& w) {
    auto* sor = new QHBoxLayout;
    auto* felirat = new QLabel(QStringLiteral("Adatállományok helye:"), &w);
    auto* hely = new QLineEdit(&w);
    hely->setObjectName("hely");
    hely->setReadOnly(true);
    hely->setMinimumWidth(w.fontMetrics().averageCharWidth() * 40);
    // The first removable volume, as the floppy drive was.
    const auto helyek = shell::csomag_helyek();
    if (!helyek.empty()) hely->setText(qs(helyek.front().string()));
    auto* tallozas = new QPushButton(QStringLiteral(">"), &w);
    tallozas->setObjectName("tallozas");
    tallozas->setAutoDefault(false);
    auto* ellenorzes = new QPushButton(QStringLiteral("E&llenőrzés"), &w);
    ellenorzes->setObjectName("ellenorzes");
    w.nyomtatas()->setDefault(false);
    ellenorzes->setDefault(true);
    sor->addWidget(felirat);
    sor->addWidget(hely, 1);
    sor->addWidget(tallozas);
    sor->addWidget(ellenorzes);
    if (auto* v = qobject_cast<QVBoxLayout*>(w.layout())) v->insertLayout(v->count() - 1, sor);
    QObject::connect(tallozas, &QPushButton::clicked, &w, [&w, hely] {
        shell::QtFileDialog d(&w);
        auto m = d.folder("Válassza ki a könyvtárat", shell::ss(hely->text()));
        if (m && !m->empty()) hely->setText(qs(*m));
    });
    QObject::connect(ellenorzes, &QPushButton::clicked, &w, [&w, hely] {
        if (!shell::commit_focused(&w)) return;
        shell::Prompter& p = shell::control_prompter();
        auto fajlok = mappa_fajljai(shell::ss(hely->text().trimmed()));
        if (!fajlok) {
            p.message(shell::Ikon::Figyelmeztetes, "Adatszolgáltatás", fajlok.error().message);
            return;
        }
        KeziKitoltes& k = w.model().kezi();
        const KiseroEredmeny e = kisero_ellenoriz(w.model().leiras().nev, *fajlok, szoveg(k.mezo("fmadoszam")));
        for (const auto& [mezo, n] : e.szamok) (void)k.beir(mezo, Value(Decimal(n)));
        w.frissit();
        for (const auto& [cim, szoveg] : e.uzenetek) p.message(shell::Ikon::Figyelmeztetes, cim, szoveg);
    });
}

void ablak_kiegeszites(IgazolasAblak& w) {
    const std::string& nev = w.model().leiras().nev;
    if (kisero_urlap(nev)) kisero(w);
    else if (nev == "2005emma") emmabe(w);
    else if (nev == "2005mnig") munkaltatoi(w);
    else if (nev == "2010tbig") tbig2010(w);
    else if (auto it = kulso_kiegeszitesek().find(nev); it != kulso_kiegeszitesek().end()) it->second(w);
}

}  // namespace vexo::taxforms
