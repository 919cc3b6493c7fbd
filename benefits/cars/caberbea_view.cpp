/*
 * Shows the band grid and the two percentage boxes in a modal dialog over a `Caberbea` model.
 * Cells and boxes hold no data of their own: they read from the model and write into its buffers
 * as the user edits. A successful save closes the dialog, while a failed one refreshes everything
 * and leaves it open. There are two ways to abandon the edits: the cancel button drops them at
 * once, and `reject` asks first.
 */
#include "benefits/cars/caberbea_view.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <cstdlib>

#include "shell/dialogelemek.h"
#include "shell/controlsource.h"
#include "shell/globals.h"
#include "shell/gridmodel.h"
#include "shell/helpers.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"
#include "shell/sorba.h"

namespace vexo::benefits::cars {

caberbea::caberbea(Caberbea& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), model_(model) {
    setModal(true);
    setObjectName("caberbea");
    setWindowTitle(shell::qs(model.cim()));

    racs_ = new QTableView(this);
    // The grid's column number goes unchanged to `sav` and `sav_be`, so these four columns must
    // keep the order of `kSavMezok`. For example, column 2 is "0-4 év" and reads "kat1".
    modell_ = new shell::GridModel(
        {{"Alsó határ", "9 999 999 999", true, true, false, 110},
         {"Felső határ", "9 999 999 999", true, true, false, 110},
         {"0-4 év", "999 999", true, true, false, 80},
         {"5- év", "999 999", true, true, false, 80}},
        [this] { return model_.savok(); }, [this](int r, int c) -> Value { return Value(model_.sav(r, c)); },
        [this](int r, int c, const Value& v) -> Status {
            // Input that is not numeric is stored as a default `Decimal` and not skipped.
            return model_.sav_be(r, c, v.is_numeric() ? v.as_decimal() : Decimal());
        },
        racs_);
    shell::GridDelegate::install(racs_, *modell_);
    racs_->horizontalHeader()->setStretchLastSection(true);

    // Builds one percentage box bound to the named settings field and registers its source for
    // `frissit`. The lambdas take the name by value because they outlive this call.
    auto doboz = [this](const char* mezo) {
        auto* b = new shell::sajtextbox(this);
        b->setObjectName(mezo);
        b->setPicture("99");
        b->setAlignment(Qt::AlignRight);
        b->setMaximumWidth(40);
        const std::string m = mezo;
        auto src = std::make_shared<shell::VariableSource>(
            [this, m]() -> Value { return Value(model_.szazalek(m)); },
            [this, m](const Value& v) -> Status {
                // The result is not needed here: the model has already told the user about a
                // refusal, and the refresh below runs in either case.
                model_.szazalek_be(m, v.is_numeric() ? v.as_decimal() : Decimal());
                // A refused value shows the stored one again.
                QMetaObject::invokeMethod(this, [this] { frissit(); }, Qt::QueuedConnection);
                return {};
            });
        forrasok_.push_back(src);
        b->bind(src);
        // Without a usable settings table there is nothing to edit, so the box stays disabled.
        b->setEnabled(model_.van_beallitas());
        return b;
    };
    eho_ = doboz("caehoszaz");
    madj_ = doboz("camadjszaz");

    mentes_ = new QPushButton(QStringLiteral("&Mentés"), this);
    mentes_->setDefault(true);
    megsem_ = new QPushButton(QStringLiteral("M&égsem"), this);
    megsem_->setAutoDefault(false);
    connect(mentes_, &QPushButton::clicked, this, &caberbea::mentes);
    // Calls the base class directly, because the override of `reject` would ask for a confirmation
    // that pressing this button already gives.
    connect(megsem_, &QPushButton::clicked, this, [this] {
        model_.megsem();
        QDialog::reject();
    });

    auto* sor1 = new QHBoxLayout;
    sor1->addWidget(new QLabel(QStringLiteral("Az EHO a táblázat alapján megállapított SZJA"), this));
    sor1->addWidget(eho_);
    sor1->addWidget(new QLabel(QStringLiteral("-a"), this));
    sor1->addStretch();
    auto* sor2 = new QHBoxLayout;
    sor2->addWidget(new QLabel(QStringLiteral("A munkaadói járulék az SZJA 25%-nak"), this));
    sor2->addWidget(madj_);
    sor2->addWidget(new QLabel(QStringLiteral("-a"), this));
    sor2->addStretch();
    auto* gombok = shell::sorba({}, {mentes_, megsem_});
    auto* all = new QVBoxLayout(this);
    all->addWidget(shell::bold_label(QStringLiteral("SZJA sávok"), this));
    all->addWidget(racs_, 1);
    all->addLayout(sor1);
    all->addLayout(sor2);
    all->addLayout(gombok);
    resize(480, 420);
}

// Boxes and grid are refreshed together, since a failed save may have replaced the bands as well
// as their number.
void caberbea::frissit() {
    for (auto& f : forrasok_) f->changed();
    modell_->reload();
}

void caberbea::mentes() {
    // A value still being typed must reach the model's buffers first; if it is refused, the save
    // does not start.
    if (!shell::commit_focused(this)) return;
    if (model_.mentes()) {
        accept();
        return;
    }
    // After a conflict the model has read the bands anew, so the grid has to show those in place
    // of the typed ones.
    frissit();
}

// Qt sends both Esc and the window's close box through this method. When the user declines, the
// dialog stays open with its edits intact.
void caberbea::reject() {
    // Esc drops what was typed only when the user says so; "Mégsem" drops it.
    if (!shell::dropping_allowed(this, model_.prompter(), [this] { return model_.valtozott(); })) return;
    model_.megsem();
    QDialog::reject();
}

void caberbea::run(QWidget* parent) {
    const shell::Globals& g = shell::globals();
    shell::Prompter& p = shell::control_prompter();
    // The year only appears in the window title; it does not select which settings are loaded.
    auto m = Caberbea::nyit(".", g.ev, p);
    if (!m) {
        p.message(shell::Ikon::Hiba, "HIBA!", m.error().message);
        return;
    }
    // The dialog refers to the model owned by `m`, which is declared earlier and therefore
    // outlives it.
    caberbea f(**m, parent ? parent : QApplication::activeWindow());
    f.exec();
}

}  // namespace vexo::benefits::cars
