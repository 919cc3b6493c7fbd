/*
 * Shows one month's car computation in a modal dialog and lets its amounts be edited. The model's
 * form name decides which rows appear, and each box is bound to a source that reads from the model
 * and writes back to it. After a write, all sources are told to read again, because one amount can
 * change others. Saving first commits the box being typed in, then asks the model to store, and
 * only a successful store closes the dialog as accepted. The dialog keeps just a reference to the
 * model, so the model must outlive it.
 */
#include "benefits/cars/caberb_view.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/dialogelemek.h"
#include "shell/controlsource.h"
#include "shell/helpers.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"
#include "shell/sorba.h"

namespace vexo::benefits::cars {

using shell::qs;

namespace {

// `mezo` serves as the widget's object name, the key in `boxes_` and the field name passed to the
// model, so it must match a name the model knows.
struct Sor {
    const char* mezo;
    const char* felirat;
};

// Any form name other than "caberb06" gets the three-row layout. The field "szja" occurs in both
// layouts under different labels.
std::vector<Sor> sorai(std::string_view urlap) {
    if (urlap == "caberb06")
        return {{"alap", "Jármű értéke (SZJA alap):"},
                {"szja", "SZJA értéke:"},
                {"eho", "EHO:"},
                {"madoijar", "Munkaadói járulék:"},
                {"osszeslev", "Fizetendő:"}};
    return {{"cado9", "Cégautóadó:"}, {"cadocs9", "Levonható időarányos gépjárműadó:"}, {"szja", "Fizetendő:"}};
}

}  // namespace

caberb::caberb(Caberb& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model) {
    setModal(true);
    setObjectName(qs(model.modul().urlap));
    setWindowTitle(QString::fromUtf8(kCaberbCim));

    auto* fej = new QVBoxLayout;
    fej->addWidget(shell::bold_label(qs(model.fejlec()), this), 0, Qt::AlignHCenter);
    fej->addWidget(new QLabel(qs(shell::honap(model.ho())), this), 0, Qt::AlignHCenter);

    auto* racs = new QGridLayout;
    int sor = 0;
    const std::string& urlap = model.modul().urlap;
    // Null without a car; the technical rows then fall back to zero, for example "0 kW".
    const Auto* a = model.jarmu() ? &*model.jarmu() : nullptr;
    if (urlap == "caberb12") {
        racs->addWidget(new QLabel(QStringLiteral("Teljesítmény:"), this), sor, 0);
        racs->addWidget(new QLabel(QString::number(a ? a->teljesitm : 0) + QStringLiteral(" kW"), this), sor++, 1);
        racs->addWidget(new QLabel(QStringLiteral("Környezetvédelmi osztály:"), this), sor, 0);
        racs->addWidget(new QLabel(qs(osztaly_szoveg(a ? a->kornyvo : 0)), this), sor++, 1);
    } else if (urlap == "caberb09") {
        racs->addWidget(new QLabel(QStringLiteral("Motortérfogat:"), this), sor, 0);
        racs->addWidget(new QLabel(QString::number(a ? a->motorterf : 0) + QStringLiteral(" cm³"), this), sor++, 1);
    }
    for (const Sor& s : sorai(urlap)) {
        auto* b = new shell::sajtextbox(this);
        b->setObjectName(s.mezo);
        b->setPicture("999 999 999");
        b->setFormat("K");
        b->setAlignment(Qt::AlignRight);
        // The row list is a temporary that dies with the loop, while the lambdas live as long as
        // the sources, so they capture their own copy of the name.
        const std::string mezo = s.mezo;
        const bool nincs = !model.jarmu();  // no car: empty amounts
        auto src = std::make_shared<shell::VariableSource>(
            [this, mezo, nincs]() -> Value {
                if (nincs) return Value();
                return Value(mezo_erteke(model_.honap(), mezo));
            },
            [this, mezo](const Value& v) -> Status {
                // A value that is not numeric is not passed to the model, yet the write still
                // succeeds; the refresh that follows puts the model's amount back in the box.
                if (v.is_numeric()) model_.beir(mezo, v.as_decimal());
                // The later steps changed other boxes: they show them after this write.
                QMetaObject::invokeMethod(this, [this] { frissit(); }, Qt::QueuedConnection);
                return {};
            });
        forrasok_.push_back(src);
        b->bind(src);
        b->setEnabled(model.szerkesztheto(mezo));
        boxes_[mezo] = b;
        racs->addWidget(new QLabel(QString::fromUtf8(s.felirat), this), sor, 0);
        // `sor` advances only here, after the label has used it, so label and box share a grid
        // row.
        racs->addWidget(b, sor++, 1);
    }

    mentes_ = new QPushButton(QStringLiteral("&Mentés"), this);
    mentes_->setDefault(true);
    // Mode 3 opens the month without the possibility of saving.
    mentes_->setEnabled(model.mod() != 3);
    kilepes_ = new QPushButton(QStringLiteral("&Kilépés"), this);
    kilepes_->setAutoDefault(false);
    auto* gombok = shell::sorba({}, {mentes_, kilepes_});

    auto* all = new QVBoxLayout(this);
    all->addLayout(fej);
    all->addLayout(racs);
    all->addLayout(gombok);
    connect(mentes_, &QPushButton::clicked, this, [this] { mentes(); });
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);
}

// Null for a field that the current form does not show.
shell::sajtextbox* caberb::box(const std::string& mezo) const {
    auto it = boxes_.find(mezo);
    return it == boxes_.end() ? nullptr : it->second;
}

void caberb::frissit() {
    for (auto& f : forrasok_) f->changed();
}

void caberb::mentes() {
    // Text still being edited has to reach the model before it is stored; if the commit is
    // refused, nothing is saved and the dialog stays open.
    if (!shell::commit_focused(this)) return;
    if (model_.mentes()) {
        mentve_ = true;
        accept();
    }
}

bool caberb::run(const CaberbArg& arg, QWidget* parent) {
    shell::Prompter& p = shell::control_prompter();
    auto m = Caberb::open(arg, p);
    if (!m) {
        p.message(shell::Ikon::Hiba, "HIBA!", m.error().message);
        return false;
    }
    // `m` is declared before the dialog and so destroyed after it, which keeps the referenced
    // model alive throughout `exec`.
    caberb f(**m, parent ? parent : QApplication::activeWindow());
    f.exec();
    return f.mentve();
}

}  // namespace vexo::benefits::cars
