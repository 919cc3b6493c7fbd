#include "masterdata/konvert_view.h"

#include "shell/sajspinbox.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "shell/helpform.h"
#include "shell/sajcontrol.h"

namespace vexo::masterdata {

namespace fs = std::filesystem;
using shell::qs;

namespace {

QPushButton* button(const char* caption, const char* tip, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setToolTip(QString::fromUtf8(tip));
    b->setAutoDefault(false);
    return b;
}

// The main window's caption: the main window is the top-level main window of the program.
void set_caption(const std::string& c) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w)) m->setWindowTitle(qs(c));
}

}  // namespace

konvert::konvert(shell::Prompter* prompter, QWidget* parent) : KarbantartoAblak(prompter, parent) {
    setWindowTitle(QStringLiteral("Adatok importálása DOS-os programból"));
    shell::set_help_topic(this, 11);
    model_ = std::make_unique<Konvert>(kornyezet(prompter_, "Adatok importálása DOS-os programból"));

    auto* label = new QLabel(QStringLiteral("&DOS-os pénztárkönyv program könyvtára:"), this);
    mappa_ = new QLineEdit(this);
    mappa_->setReadOnly(true);
    label->setBuddy(mappa_);
    kivalaszt_ = button("&Kiválaszt", "A DOS-os program alapkönyvtárának kiválasztása listából", this);
    ugyfelek_ = new QListWidget(this);
    ugyfelek_->setToolTip(QStringLiteral("A DOS-os programban talált ügyfelek listája"));
    auto* ev_label = new QLabel(QStringLiteral("Könyvelési &év:"), this);
    ev_ = new shell::sajspinbox(this);
    ev_->setRange(1990, 2010);
    ev_->setValue(1998);
    ev_->setToolTip(QStringLiteral("Importálandó év kiválasztása egy könyvelés importálása esetén"));
    ev_label->setBuddy(ev_);
    import_ = button("&IMPORT", "Kiválasztott ügyfél kiválasztott könyvelési évének importálása", this);
    torzs_ = button("&Törzsadatok import.", "Gyűjtő, rovat, partner, és ügyfél törzs importálása", this);
    mind_ = button("&Minden könyvelés", "Az összes fellelhető könyvelés importálása", this);
    for (QPushButton* b : {import_, torzs_, mind_}) b->setEnabled(false);
    auto* log_label = new QLabel(QStringLiteral("Eseménylista"), this);
    esemenyek_ = new QListWidget(this);
    kilepes_ = button("K&ilépés", "Vissza a főmenübe", this);

    auto* grid = new QGridLayout;
    grid->addWidget(label, 0, 0, 1, 2);
    grid->addWidget(mappa_, 1, 0);
    grid->addWidget(kivalaszt_, 1, 1);
    grid->addWidget(ugyfelek_, 2, 0, 4, 1);
    auto* year = new QHBoxLayout;
    year->addWidget(ev_label);
    year->addWidget(ev_);
    grid->addLayout(year, 2, 1);
    grid->addWidget(import_, 3, 1);
    grid->addWidget(torzs_, 4, 1);
    grid->addWidget(mind_, 5, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addWidget(log_label);
    all->addWidget(esemenyek_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(kilepes_);
    all->addLayout(bottom);
    resize(620, 520);

    model_->naplo_sor = [this](const std::string& line) { naplo_lista(esemenyek_, line); };
    connect(kivalaszt_, &QPushButton::clicked, this, [this] { valaszt(); });
    connect(import_, &QPushButton::clicked, this, [this] {
        if (shell::commit_focused(this)) model_->import(ugyfelek_->currentRow(), ev_->value());
    });
    connect(mind_, &QPushButton::clicked, this, [this] { model_->mind(); });
    connect(torzs_, &QPushButton::clicked, this, [this] {
        model_->torzsadatok();
        torzs_->setEnabled(false);
    });
    connect(kilepes_, &QPushButton::clicked, this, [this] { kilep(); });
}

void konvert::valaszt() {
    for (;;) {
        fs::path picked = mappavalaszto()(this, QStringLiteral("A DOS-os program könyvtára"), fs::path());
        if (picked.empty()) {
            kilep();  // a cancelled dialog does what "Kilépés" does
            return;
        }
        if (!model_->mappa(picked)) continue;
        mappa_->setText(QDir::toNativeSeparators(qs(picked.string())));
        for (QPushButton* b : {import_, torzs_, mind_}) b->setEnabled(true);
        kivalaszt_->setEnabled(false);
        ugyfelek_->clear();
        for (auto& n : model_->ugyfelek()) ugyfelek_->addItem(qs(n));
        if (ugyfelek_->count() > 0) ugyfelek_->setCurrentRow(0);
        ugyfelek_->setFocus();
        return;
    }
}

void konvert::kilep() { reject(); }

void konvert::done(int r) {
    if (!left_) {
        left_ = true;
        model_->kilepes(set_caption);
    }
    QDialog::done(r);
}

void konvert::run(QWidget* parent) {
    konvert form(nullptr, parent);
    form.exec();
}

}  // namespace vexo::masterdata
