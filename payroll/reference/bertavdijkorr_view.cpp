#include "payroll/reference/bertavdijkorr_view.h"

#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "shell/dialogelemek.h"
#include "shell/sorba.h"
#include "shell/gridmodel.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::payroll {

using shell::bold_label;
using shell::qs;

bertavdijkorr::bertavdijkorr(Bertavdijkorr& model, shell::Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint), model_(model), prompter_(prompter) {
    setModal(true);
    setObjectName("bertavdijkorr");
    fee_ = model.vissza();

    auto* head = new QVBoxLayout;
    head->addWidget(bold_label(QStringLiteral("Távolléti díj korrekció számítása"), this, 1.3), 0, Qt::AlignHCenter);
    std::string name = model.employee().nev;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    head->addWidget(bold_label(qs(name), this), 0, Qt::AlignHCenter);
    head->addWidget(new QLabel(qs(model.period()), this), 0, Qt::AlignHCenter);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Jogviszony kezdete:"), this), 0, 0);
    top->addWidget(new QLabel(qs(model.employee().belepdat.to_string()), this), 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Figyelembe vehető hónapok száma:"), this), 1, 0);

    auto make_box = [this](const char* name, const char* mask) {
        auto* b = new shell::sajtextbox(this);
        b->setObjectName(name);
        b->setPicture(mask);
        b->setFormat("K");
        b->bind(model_.box(name));
        b->setAlignment(Qt::AlignRight);
        b->setMaximumWidth(120);
        return b;
    };
    top->addWidget(make_box("months", "999"), 1, 1);

    std::vector<shell::GridColumn> cols = {{"Hónap", ""},
                                           {"Ö.led.óra", "9 999", true},
                                           {"Led.vas.", "9 999", true},
                                           {"Vas.pótlék", "999 999 999", true},
                                           {"Műszakp.óra", "9 999", true},
                                           {"Műszakpótlék", "999 999 999", true},
                                           {"Éjsz.p.óra", "9 999", true},
                                           {"Éjsz.pótlék", "999 999 999", true}};
    grid_ = new QTableView(this);
    rows_ = new shell::GridModel(
        cols, [this] { return model_.rows(); },
        [this](int r, int c) -> Value {
            if (c == 0) {
                Value v = model_.cell(r, "evhonap");
                std::string s = v.is_text() ? v.text() : "";
                return Value(s.size() >= 6 ? s.substr(0, 4) + "." + s.substr(4, 2) + "." : s);
            }
            return model_.cell(r, Bertavdijkorr::row_fields()[size_t(c - 1)]);
        },
        [this](int r, int c, const Value& v) { return model_.set_cell(r, Bertavdijkorr::row_fields()[size_t(c - 1)], v); },
        grid_);
    rows_->set_style([this](int r, int, int role) -> QVariant {
        if (role == Qt::BackgroundRole) return model_.in_period(r) ? QColor(255, 255, 200) : QColor(255, 255, 255);
        if (role == Qt::ForegroundRole) return model_.previous_year(r) ? QColor(128, 128, 128) : QColor(0, 0, 0);
        if (role == Qt::FontRole && model_.in_period(r)) {
            QFont f = grid_->font();
            f.setBold(true);
            return f;
        }
        return {};
    });
    shell::GridDelegate::install(grid_, *rows_);
    grid_->setMinimumHeight(360);

    auto* res = new QGridLayout;
    res->addWidget(bold_label(QStringLiteral("Vasárnapi"), this), 0, 1);
    res->addWidget(bold_label(QStringLiteral("Műszakpótlék"), this), 0, 2);
    res->addWidget(bold_label(QStringLiteral("Éjszakai pótlék"), this), 0, 3);
    const char* rowcaps[] = {"Pótlékok az irányadó időszakban:", "Pótlékos napok/órák az időszakban:",
                             "Pótlékos napok/órák aránya:", "Távolléti díj korrekció (Ft/óra):"};
    const char* names[4][3] = {{"sunday_supplements", "shift_supplements", "night_supplements"},
                               {"sunday_days", "shift_hours", "night_hours"},
                               {"sunday_ratio", "shift_ratio", "night_ratio"},
                               {"sunday_correction", "shift_correction", "night_correction"}};
    const char* masks[4] = {"999 999 999", "9 999", "999.99%", "999 999.99"};
    for (int r = 0; r < 4; ++r) {
        res->addWidget(new QLabel(QString::fromUtf8(rowcaps[r]), this), r + 1, 0);
        for (int c = 0; c < 3; ++c) res->addWidget(make_box(names[r][c], masks[r]), r + 1, c + 1);
    }
    res->addWidget(new QLabel(QStringLiteral("Vasárnapok száma az időszakban:"), this), 5, 0);
    res->addWidget(make_box("sundays", "9 999"), 5, 1);
    res->addWidget(new QLabel(QStringLiteral("Ledolgozott órák az időszakban:"), this), 6, 0);
    res->addWidget(make_box("worked_hours", "9 999"), 6, 1);
    res->addWidget(new QLabel(QStringLiteral("Alap távolléti díj:"), this), 7, 0);
    res->addWidget(make_box("base_fee", "999 999.99"), 7, 1);
    res->addWidget(bold_label(QStringLiteral("Korrigált távolléti díj:"), this), 8, 0);
    res->addWidget(make_box("corrected", "999 999.99"), 8, 1);

    frissit_ = shell::nyomogomb(QStringLiteral("&Frissít"), this, true);
    vissza_ = shell::nyomogomb(QStringLiteral("&Vissza"), this);

    auto* all = new QVBoxLayout(this);
    all->addLayout(head);
    all->addLayout(top);
    all->addWidget(grid_, 1);
    all->addLayout(res);
    all->addLayout(shell::sorba({}, {frissit_, vissza_}));

    connect(frissit_, &QPushButton::clicked, this, [this] {
        told_ = false;
        recompute();
    });
    connect(vissza_, &QPushButton::clicked, this, &bertavdijkorr::reject);
    resize(760, 820);
}

shell::sajtextbox* bertavdijkorr::box(const std::string& name) const {
    return findChild<shell::sajtextbox*>(qs(name));
}

void bertavdijkorr::recompute() {
    if (!shell::commit_focused(this)) return;
    if (model_.employee().belepdat.is_empty()) {
        // Told once, not at every activation: the message box itself takes the activation.
        if (!told_) {
            told_ = true;
            model_.frissit(prompter_);
        }
        return;
    }
    model_.frissit(prompter_);
    rows_->reload();
    colour_ratios();
}

void bertavdijkorr::colour_ratios() {
    const TavdijResult& r = model_.result();
    std::pair<const char*, bool> ratios[] = {{"sunday_ratio", r.sunday_met}, {"shift_ratio", r.shift_met},
                                             {"night_ratio", r.night_met}};
    for (auto [name, met] : ratios) {
        shell::sajtextbox* b = box(name);
        if (!b) continue;
        QPalette p = b->palette();
        p.setColor(QPalette::Text, met ? QColor(255, 0, 0) : QColor(0, 128, 64));
        b->setPalette(p);
        QFont f = b->font();
        f.setBold(met);
        b->setFont(f);
    }
}

bool bertavdijkorr::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) recompute();
    return QDialog::event(e);
}

void bertavdijkorr::reject() {
    (void)shell::commit_focused(this);
    fee_ = model_.vissza();
    QDialog::reject();
}

Decimal bertavdijkorr::run(table::Cursor& tavdijkorr, const TavdijEmployee& employee, int ev, int honapx,
                           Decimal havioraoszto, Decimal akttavdijo, QWidget* parent) {
    Bertavdijkorr model(tavdijkorr, employee, ev, honapx, havioraoszto, akttavdijo);
    bertavdijkorr form(model, shell::control_prompter(), parent);
    form.exec();
    return form.fee();
}

}  // namespace vexo::payroll
