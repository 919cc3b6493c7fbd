#include "cashbook/rszcsere_view.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "cashbook/ablakresz.h"
#include "cashbook/valaszto.h"
#include "platform/table/fields.h"
#include "shell/formregistry.h"
#include "shell/kodkiv.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::cashbook {

rszcsere::rszcsere(Rszcsere& model, std::function<void()> rendez, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model), rendez_(std::move(rendez)) {
    setWindowTitle(QStringLiteral("Rovatszám csere"));
    setModal(true);
    auto* root = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    root->addLayout(g);
    auto sor = [&](int i, const QString& felirat, RszKod& k, bool (Rszcsere::*elhagy)(), shell::sajtextbox*& box,
                   QLineEdit*& nev) {
        box = new shell::sajtextbox(this);
        box->setMaxLength(4);
        auto* b = box;
        auto s = std::make_shared<shell::VariableSource>([&k] { return Value(k.kod); },
                                                          [this, &k, elhagy, b](const Value& v) -> Status {
                                                              k.kod = table::text_of(v);
                                                              if (!(model_.*elhagy)())
                                                                  QTimer::singleShot(0, b, [b] { b->setFocus(); });
                                                              frissit();
                                                              return {};
                                                          });
        forrasok_.push_back(s);
        box->bind(s);
        box->installEventFilter(this);
        auto* cim = new QLabel(felirat, this);
        cim->setBuddy(box);
        auto* gomb = valaszto_gomb(this, QStringLiteral("Rovatszám kiválasztása listából"));
        connect(gomb, &QToolButton::clicked, this, [this, b] { valaszt(b, false); });
        nev = new QLineEdit(this);
        nev->setReadOnly(true);
        nev->setFocusPolicy(Qt::NoFocus);
        nev->setMinimumWidth(220);
        g->addWidget(cim, i, 0);
        g->addWidget(box, i, 1);
        g->addWidget(gomb, i, 2);
        g->addWidget(nev, i, 3);
    };
    sor(0, QStringLiteral("Cserélendő rovat&szám:"), model.regi(), &Rszcsere::regi_elhagy, regi_, regi_nev_);
    sor(1, QStringLiteral("&Új rovatszám:"), model.uj(), &Rszcsere::uj_elhagy, uj_, uj_nev_);

    auto* gombok = new QHBoxLayout;
    csere_ = new QPushButton(QStringLiteral("&Csere"), this);
    megsem_ = new QPushButton(QStringLiteral("&Mégsem"), this);
    csere_->setAutoDefault(false);
    megsem_->setAutoDefault(false);
    gombok->addStretch(1);
    gombok->addWidget(csere_);
    gombok->addWidget(megsem_);
    root->addLayout(gombok);
    connect(csere_, &QPushButton::clicked, this, [this] {
        if (!shell::commit_focused(this)) return;
        switch (model_.csere()) {
            case Rszcsere::Hova::Regi: regi_->setFocus(); return;
            case Rszcsere::Hova::Uj: uj_->setFocus(); return;
            case Rszcsere::Hova::Bezar: accept(); return;
        }
    });
    connect(megsem_, &QPushButton::clicked, this, &QDialog::reject);
}

void rszcsere::frissit() {
    regi_nev_->setText(shell::qs(model_.regi().onev));
    uj_nev_->setText(shell::qs(model_.uj().onev));
    for (auto& s : forrasok_) s->changed();
}

void rszcsere::valaszt(shell::sajtextbox* mezo, bool kezdettel) {
    std::vector<Value> args;
    if (kezdettel) args.push_back(Value(shell::ss(mezo->text())));
    auto r = shell::forms().open("rovatkiv", args);
    if (r && shell::kodkiv_valasztott(*r)) (void)mezo->setValue(Value(table::text_of(*r)));
    mezo->setFocus();
}

bool rszcsere::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2 &&
        (watched == regi_ || watched == uj_)) {
        valaszt(static_cast<shell::sajtextbox*>(watched), true);
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void rszcsere::done(int r) {
    QDialog::done(r);
    // Whichever way the form closes, the re-sort follows (once).
    if (!rendezve_ && rendez_) {
        rendezve_ = true;
        rendez_();
    }
}

void rszcsere::run(QWidget* parent) {
    QWidget* szulo = parent ? parent : QApplication::activeWindow();
    shell::Prompter& p = shell::control_prompter();
    auto m = Rszcsere::open(shell::globals(), p);
    if (!megnyitva(m, p, "Rovatszám csere")) return;
    rszcsere w(**m, [] { (void)shell::forms().open("rendez"); }, szulo);
    w.exec();
}

}  // namespace vexo::cashbook
