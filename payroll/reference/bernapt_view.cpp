/*
 * Puts the twelve month sources of a Bernapt into text boxes and turns the button presses into
 * calls on it. The model decides what may be edited; show_state() copies its state to the boxes
 * and buttons and has to run after each call that can change it. The leave button and Esc go
 * through reject(), which asks before it drops typed text unless the button has set megsem_.
 */
#include "payroll/reference/bernapt_view.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "shell/dialogelemek.h"
#include "shell/sorba.h"
#include "shell/globals.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::payroll {

namespace {

const char* kMonths[12] = {"Január:",  "Február:", "Március:",    "Április:", "Május:",    "Június:",
                           "Július:",  "Augusztus:", "Szeptember:", "Október:", "November:", "December:"};

QLineEdit* ruler(const char* text, const QFont& font, QWidget* parent) {
    auto* r = new QLineEdit(QString::fromUtf8(text), parent);
    r->setReadOnly(true);
    r->setFont(font);
    r->setFocusPolicy(Qt::NoFocus);
    r->setFrame(false);
    return r;
}

}  // namespace

bernapt::bernapt(Bernapt& model, shell::Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model), prompter_(prompter) {
    setModal(true);
    setWindowTitle(QStringLiteral("Munkarend"));
    setObjectName("bernapt");
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    auto* grid = new QGridLayout;
    // Tens above units, 31 places each, so a code's column reads as its day: under 2 and 3 stands
    // day 23. The boxes need the same fixed-width font for this to hold.
    grid->addWidget(ruler("         1111111111222222222233", mono, this), 0, 1);
    grid->addWidget(ruler("1234567890123456789012345678901", mono, this), 1, 1);
    for (int m = 1; m <= 12; ++m) {
        auto* line = new shell::sajtextbox(this);
        line->setObjectName(QStringLiteral("h%1").arg(m, 2, 10, QLatin1Char('0')));
        line->setFont(mono);
        line->setFormat("!");
        line->bind(model_.month(m));
        line->setMinimumWidth(QFontMetrics(mono).horizontalAdvance(QString(33, 'X')));
        auto* label = new QLabel(QString::fromUtf8(kMonths[m - 1]), this);
        label->setBuddy(line);
        grid->addWidget(label, m + 1, 0);
        grid->addWidget(line, m + 1, 1);
        lines_[size_t(m - 1)] = line;
    }
    // The double click arrives at the December box and not at the dialog, hence the filter.
    lines_[11]->installEventFilter(this);

    modositas_ = shell::nyomogomb(QStringLiteral("&Módosítás"), this);
    mentes_ = shell::nyomogomb(QStringLiteral("&Mentés"), this);
    kilepes_ = shell::nyomogomb(QStringLiteral("&Kilépés"), this, true);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(shell::sorba({}, {modositas_, mentes_, kilepes_}));

    connect(modositas_, &QPushButton::clicked, this, [this] {
        if (model_.modositas(prompter_)) show_state();
    });
    connect(mentes_, &QPushButton::clicked, this, [this] {
        if (!shell::commit_focused(this)) return;
        // A false answer can also mean that the model went back to viewing after a conflict, so
        // boxes and buttons are set again.
        if (model_.mentes(prompter_)) QDialog::accept();
        else show_state();
    });
    connect(kilepes_, &QPushButton::clicked, this, [this] {
        // Set before reject(), which reads it to skip the question.
        megsem_ = true;
        reject();
    });
    show_state();
}

// Two separate conditions: unlock() opens the boxes but leaves state_ alone, so the buttons stay
// those of viewing.
void bernapt::show_state() {
    const bool editing = model_.state() == Bernapt::State::Editing;
    for (auto* l : lines_) l->setReadOnly(!model_.lines_editable());
    modositas_->setVisible(!editing);
    mentes_->setVisible(editing);
    kilepes_->setText(editing ? QStringLiteral("M&égsem") : QStringLiteral("&Kilépés"));
}

bool bernapt::eventFilter(QObject* watched, QEvent* e) {
    if (watched == lines_[11] && e->type() == QEvent::MouseButtonDblClick) {
        model_.unlock();
        show_state();
    }
    // The event is passed on, so the box still handles its own double click.
    return QDialog::eventFilter(watched, e);
}

void bernapt::reject() {
    // Esc drops the typed lines only when the user says so; "Mégsem" drops them.
    if (!megsem_ && !shell::dropping_allowed(this, prompter_, [this] { return model_.valtozott(); })) return;
    megsem_ = false;
    model_.kilepes();
    QDialog::reject();
}

void bernapt::closeEvent(QCloseEvent* e) {
    model_.kilepes();
    QDialog::closeEvent(e);
}

void bernapt::run(QWidget* parent) {
    auto m = Bernapt::open(std::filesystem::current_path(), shell::globals().ev);
    if (!shell::sikerult(m, shell::control_prompter())) return;
    // Declared after the model, so the form and its boxes are destroyed first, while the cursor
    // they are bound to still exists.
    bernapt form(**m, shell::control_prompter(), parent);
    form.exec();
}

}  // namespace vexo::payroll
