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
        auto* box = new QLineEdit(this);
        box->setObjectName(qs(f.nev));
        box->setAlignment(Qt::AlignRight);
        const int digits = m_.jegyek(f);
        box->setMaxLength(int(maszk_of(digits).size()) + 1);  // a sign before a negative amount
        box->setReadOnly(!m_.szerkesztheto(f));
        box->setEnabled(m_.szerkesztheto(f));
        boxes_[f.nev] = box;
        const std::string caption = m_.felirat(f);
        auto* l = new QLabel(qs(caption), this);  // "" beside the second box of a pair
        l->setBuddy(box);
        grid->addWidget(l, row, col);
        grid->addWidget(box, row, col + 1);
        ++row;
        connect(box, &QLineEdit::textEdited, this, [this, box, name = f.nev, digits](const QString& t) {
            const shell::Picture p(maszk_of(digits));
            auto d = p.read_number(shell::ss(t));
            if (!d.ok() || !m_.beir(name, *d)) {
                mutat();  // refused: the box shows the record's value again
                return;
            }
            mutat(name);
        });
        connect(box, &QLineEdit::editingFinished, this, [this] { mutat(); });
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

QLineEdit* berbhoz::box(const std::string& field) const {
    auto it = boxes_.find(field);
    return it == boxes_.end() ? nullptr : it->second;
}

void berbhoz::mutat(const std::string& kiveve) {
    for (const Mezo& f : m_.generacio().mezok) {
        if (f.nev == kiveve) continue;  // the box being typed in keeps what is typed
        QLineEdit* b = boxes_.at(f.nev);
        b->setText(qs(shell::Picture(maszk_of(m_.jegyek(f))).show(Value(m_.ertek(f.nev)))).trimmed());
    }
}

void berbhoz::accept() {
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
