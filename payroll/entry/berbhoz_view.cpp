#include "payroll/entry/berbhoz_view.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/dialogelemek.h"
#include "shell/sorba.h"
#include "shell/formregistry.h"
#include "shell/picture.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"
#include "payroll/entry/hozott_doboz.h"
#include "payroll/month/modatadas.h"

namespace vexo::payroll::entry {

using shell::qs;

berbhoz::berbhoz(Berbhoz& model, QWidget* parent) : QDialog(parent), m_(model) {
    setObjectName(qs(m_.generacio().nev));
    setWindowTitle(qs(m_.cim()));
    setModal(true);
    auto* v = new QVBoxLayout(this);
    auto* nev = new QLabel(QStringLiteral("Munkavállaló: ") + qs(m_.nev()), this);
    nev->setObjectName("nev");
    v->addWidget(nev);
    auto* grid = new QGridLayout;
    v->addLayout(grid);
    const auto& mezok = m_.generacio().mezok;
    const int half = int(mezok.size() + 1) / 2;
    int row = 0, col = 0;
    for (size_t i = 0; i < mezok.size(); ++i) {
        const Mezo& f = mezok[i];
        if (int(i) == half) row = 0, col = 3;
        const int digits = m_.jegyek(f);
        auto* box = hozott_doboz(this, m_, f.nev, digits, [this](const std::string& kiveve) { mutat(kiveve); });
        box->setReadOnly(!m_.szerkesztheto(f));
        box->setEnabled(m_.szerkesztheto(f));
        boxes_[f.nev] = box;
        const std::string caption = m_.felirat(f);
        auto* l = new QLabel(qs(caption), this);  // "" beside the second box of a pair
        l->setBuddy(box);
        grid->addWidget(l, row, col);
        grid->addWidget(box, row, col + 1);
        ++row;
    }
    mentes_ = shell::nevesitett_gomb(this, "mentes", QStringLiteral("&Mentés"),
                                     QStringLiteral("Vissza a 'Béradatok kezelése' táblához"), true);
    auto* megsem = shell::nevesitett_gomb(this, "megsem", QStringLiteral("M&égsem"),
                                          QStringLiteral("Vissza a 'Béradatok kezelése' táblához"));
    v->addLayout(shell::sorba({}, {mentes_, megsem}));
    connect(mentes_, &QPushButton::clicked, this, &berbhoz::accept);
    connect(megsem, &QPushButton::clicked, this, &berbhoz::reject);
    mutat();
}

shell::sajtextbox* berbhoz::box(const std::string& field) const {
    auto it = boxes_.find(field);
    return it == boxes_.end() ? nullptr : it->second;
}

void berbhoz::mutat(const std::string& kiveve) {
    for (const Mezo& f : m_.generacio().mezok) {
        if (f.nev == kiveve) continue;  // the box being typed in keeps what is typed
        boxes_.at(f.nev)->reread();
    }
}

void berbhoz::accept() {
    if (!shell::commit_focused(this)) return;  // a refused amount keeps the user in its box
    if (m_.mentes()) QDialog::accept();
}

void berbhoz::reject() {
    m_.megsem();
    QDialog::reject();
}

void berbhoz::run(int year, int mode, QWidget* parent) {
    shell::Prompter& prompter = shell::control_prompter();
    auto m = Berbhoz::open(year, mode, Berbhoz::Kornyezet{shell::globals(), prompter, std::filesystem::current_path()});
    if (!shell::sikerult(m, prompter)) return;
    berbhoz form(**m, parent ? parent : QApplication::activeWindow());
    form.exec();
}

void register_berbhoz_forms(shell::FormRegistry& registry) {
    // Each name serves the years of its generation; the year is the books'.
    for (const char* name : {"berbhoz", "berbhoz04", "berbhoz07", "berbhoz10"})
        registry.add(name, [](const std::vector<Value>& args) {
            const int mode = ModAtadas::ertekekbol(args).mod;
            berbhoz::run(shell::globals().ev, mode);
            return Value();
        });
}

}  // namespace vexo::payroll::entry
