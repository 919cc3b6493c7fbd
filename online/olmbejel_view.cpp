#include "online/olmbejel_view.h"

#include <QFileDialog>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/sajcombobox.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::online {

using shell::qs;
using shell::ss;

namespace {

std::function<std::string(QWidget*)>& picker() {
    static std::function<std::string(QWidget*)> p = [](QWidget* parent) {
        return ss(QFileDialog::getExistingDirectory(parent, QStringLiteral("Import fájlok helye")));
    };
    return p;
}

const char* const kHonapok[] = {"Január", "Február", "Március",   "Április", "Május",    "Június",
                                "Július", "Augusztus", "Szeptember", "Október", "November", "December"};

shell::SourcePtr source(Olmbejel& m, const char* field) {
    auto s = m.field(field);
    return s ? *s : std::make_shared<shell::ValueSource>();
}

}  // namespace

void OlmDialog::set_mappavalaszto(std::function<std::string(QWidget*)> p) { picker() = std::move(p); }

OlmDialog::OlmDialog(Olmbejel& model, bool csv, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model), csv_(csv) {
    setModal(true);
    setWindowTitle(QString());
    setObjectName(csv ? "olmbejel2" : "olmbejel");

    auto* heading = new QLabel(csv ? QStringLiteral("OLM betöltés") : QStringLiteral("OLM bejelentkezés"), this);
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    heading->setFont(f);
    heading->setAlignment(Qt::AlignCenter);

    auto* grid = new QGridLayout;
    int row = 0;
    auto box = [&](const char* field, const QString& caption) {
        auto* b = new shell::sajtextbox(this);
        b->setObjectName(field);
        b->bind(source(model_, field));
        b->setMinimumWidth(220);
        auto* l = new QLabel(caption, this);
        l->setBuddy(b);
        grid->addWidget(l, row, 0);
        grid->addWidget(b, row++, 1);
        return b;
    };
    if (csv) {
        auto* folder = new shell::sajtextbox(this);
        folder->setObjectName("konyvtar");
        folder->bind(source(model_, "konyvtar"));
        folder->setEnabled(false);
        folder->setMinimumWidth(260);
        auto* dots = new QPushButton(QStringLiteral("..."), this);
        dots->setObjectName("mappa");
        dots->setAutoDefault(false);
        dots->setFocusPolicy(Qt::NoFocus);  // not in the tab order
        connect(dots, &QPushButton::clicked, this, [this] { model_.mappa(picker()(this), shell::control_prompter()); });
        auto* h = new QHBoxLayout;
        h->addWidget(folder, 1);
        h->addWidget(dots);
        grid->addWidget(new QLabel(QStringLiteral("Import fájlok helye:"), this), row, 0);
        grid->addLayout(h, row++, 1);
    } else {
        box("felhaszn", QStringLiteral("Felhasználónév:"));
        auto* pw = new shell::sajtextbox(this);
        pw->setObjectName("jelszo");
        pw->setEchoMode(QLineEdit::Password);
        pw->bind(model_.jelszo());
        auto* l = new QLabel(QStringLiteral("Jelszó:"), this);
        l->setBuddy(pw);
        grid->addWidget(l, row, 0);
        grid->addWidget(pw, row++, 1);
    }
    box("adoszam", QStringLiteral("Adószám:"));

    auto* honap = new shell::sajcombobox(this);
    honap->setObjectName("uthonap");
    for (int m = 1; m <= 12; ++m) honap->addEntry(kHonapok[m - 1], Value(Decimal(m)));
    honap->bind(source(model_, "uthonap"));
    honap->setEditable(false);
    honap->setToolTip(QStringLiteral("Hónap kiválasztása"));
    auto* hl = new QLabel(QStringLiteral("&Hónap:"), this);
    hl->setBuddy(honap);
    grid->addWidget(hl, row, 0);
    grid->addWidget(honap, row++, 1);

    auto* token = new shell::sajtextbox(this);  // always hidden
    token->setObjectName("token");
    token->bind(source(model_, "token"));
    token->hide();

    tovabb_ = new QPushButton(QStringLiteral("&Tovább"), this);
    tovabb_->setDefault(true);
    megsem_ = new QPushButton(QStringLiteral("&Mégsem"), this);
    megsem_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(tovabb_);
    buttons->addWidget(megsem_);
    connect(tovabb_, &QPushButton::clicked, this, &QDialog::accept);
    connect(megsem_, &QPushButton::clicked, this, &QDialog::reject);

    auto* all = new QVBoxLayout(this);
    all->addWidget(heading);
    all->addLayout(grid);
    all->addLayout(buttons);
}

void OlmDialog::accept() {
    if (!shell::commit_focused(this)) return;
    if (csv_ && !model_.csv_tovabb(shell::control_prompter())) return;
    QDialog::accept();
}

void OlmDialog::reject() {
    model_.megsem();
    QDialog::reject();
}

namespace {

bool run_dialog(Olmbejel& model, bool csv, QWidget* parent) {
    if (Status st = model.nyitas(); !st) {
        shell::control_prompter().message(shell::Ikon::Hiba, "Hiba", st.error().message);
        model.megsem();
        return false;
    }
    OlmDialog d(model, csv, parent);
    d.exec();
    return model.mehete();
}

}  // namespace

bool olmbejel::run(Olmbejel& model, QWidget* parent) { return run_dialog(model, false, parent); }
bool olmbejel2::run(Olmbejel& model, QWidget* parent) { return run_dialog(model, true, parent); }

}  // namespace vexo::online
