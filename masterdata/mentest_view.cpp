#include "masterdata/mentest_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "masterdata/mentes_view.h"
#include "shell/helpform.h"

namespace vexo::masterdata {

namespace {

// The place row and the buttons of both forms; the layout's grid for what lies between.
QGridLayout* frame(QDialog* form, HelySor& hely, QPushButton* main, QPushButton* cancel) {
    auto* label = new QLabel(QStringLiteral("Mentés &helye:"), form);
    hely = hely_sor(form, QStringLiteral("A mentés helye"), alap_hely());
    label->setBuddy(hely.hely);
    auto* grid = new QGridLayout;
    grid->addWidget(label, 0, 0);
    grid->addWidget(hely.hely, 0, 1);
    grid->addWidget(hely.valaszt, 0, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(main);
    buttons->addWidget(cancel);
    auto* all = new QVBoxLayout(form);
    all->addLayout(grid);
    all->addStretch();
    all->addLayout(buttons);
    main->setDefault(true);
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, form, &QDialog::reject);
    return grid;
}

}  // namespace

mentest::mentest(shell::Adathordozo& hordozo, shell::Prompter* prompter, QWidget* parent) : KarbantartoAblak(prompter, parent) {
    setWindowTitle(QStringLiteral("Törzsadatok mentése"));
    shell::set_help_topic(this, 35);
    model_ = std::make_unique<Mentest>(kornyezet(prompter_, "Törzsadatok mentése"), hordozo);
    mentes_ = new QPushButton(QStringLiteral("&Mentés"), this);
    QGridLayout* grid = frame(this, hely_, mentes_, new QPushButton(QStringLiteral("M&égsem"), this));
    szukseges_ = szam_mezo(this);
    rendelkezesre_ = szam_mezo(this);
    grid->addWidget(new QLabel(QStringLiteral("Szükséges lemezterület:"), this), 1, 0);
    grid->addWidget(szukseges_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Rendelkezésre álló lemezterület:"), this), 2, 0);
    grid->addWidget(rendelkezesre_, 2, 1);
    resize(500, 180);
    // The figures as the window opens and as the place changes, not only once a save runs.
    model_->meretek = meretek_kijelzese(szukseges_, rendelkezesre_, model_->szukseges, model_->rendelkezesre);
    model_->becsles(hely_of(hely_));
    connect(hely_.hely, &QLineEdit::textChanged, this, [this] { model_->becsles(hely_of(hely_)); });
    connect(mentes_, &QPushButton::clicked, this, [this] {
        setEnabled(false);
        bool done = model_->mentes(hely_of(hely_));
        setEnabled(true);
        if (done) accept();
    });
}

void mentest::run(QWidget* parent) {
    shell::MappaHordozo hordozo;
    mentest form(hordozo, nullptr, parent);
    form.exec();
}

mentestv::mentestv(shell::Prompter* prompter, QWidget* parent, secrets::KeyHolder& keys) : KarbantartoAblak(prompter, parent) {
    setWindowTitle(QStringLiteral("Törzsadatok visszatöltése"));
    shell::set_help_topic(this, 35);
    model_ = std::make_unique<Mentestv>(kornyezet(prompter_, "Törzsadatok visszatöltése"), keys);
    visszatoltes_ = new QPushButton(QStringLiteral("&Visszatöltés"), this);
    frame(this, hely_, visszatoltes_, new QPushButton(QStringLiteral("M&égsem"), this));
    resize(500, 120);
    connect(visszatoltes_, &QPushButton::clicked, this, [this] {
        setEnabled(false);
        bool done = model_->visszatoltes(hely_of(hely_));
        setEnabled(true);
        if (done) accept();
    });
}

void mentestv::run(QWidget* parent) {
    mentestv form(nullptr, parent);
    form.exec();
}

}  // namespace vexo::masterdata
