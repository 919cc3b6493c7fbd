/*
 * Shows the employees beside the leave periods of the chosen one and prints those periods. The
 * grid holds no rows of its own: its callbacks read the model's list, so each change of the list
 * is followed by refill(). Choosing an employee or ticking the box goes to the model first and
 * then to the grid; sorting and printing go through sort_by(), which also marks the heading of the
 * order in use.
 */
#include "payroll/reference/berszabnyilv_view.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <filesystem>

#include "payroll/reference/berszabossz_view.h"
#include "shell/dialogelemek.h"
#include "shell/sorba.h"
#include "shell/globals.h"
#include "shell/gridmodel.h"
#include "shell/listak.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

namespace vexo::payroll {

using shell::qs;

berszabnyilv::berszabnyilv(Berszabnyilv& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint), model_(model) {
    setModal(true);
    setObjectName("berszabnyilv");
    auto* heading = shell::bold_label(QStringLiteral("Szabadságnyilvántartás"), this, 1.4);
    heading->setAlignment(Qt::AlignCenter);

    employees_ = new QListWidget(this);
    for (const auto& e : model.employees()) employees_->addItem(qs(e.nev));
    kieso_ = new QCheckBox(QStringLiteral("&Biztosítás szünetelése is szerepeljen a listában"), this);
    kieso_->setChecked(model.suspensions());

    periods_ = new QTableView(this);
    // The callbacks look at model_.list() on each call and keep no pointer into it, as feltolt()
    // clears and refills that vector.
    rows_ = new shell::GridModel(
        {{"Kód", ""}, {"Megnevezés", ""}, {"Dátumtól", ""}, {"Dátumig", ""}, {"Napok", "999"}, {"Kiadható", "9999"}},
        [this] { return int(model_.list().size()); },
        [this](int r, int c) -> Value {
            const LeavePeriod& p = model_.list()[size_t(r)];
            switch (c) {
                case 0: return Value(p.kiesokod);
                case 1: return Value(p.megnev);
                case 2: return Value(p.datumtol);
                case 3: return Value(p.datumig);
                case 4: return Value(Decimal(p.napokszama));
                default: return Value(Decimal(p.maradek));
            }
        },
        {}, periods_);
    shell::GridDelegate::install(periods_, *rows_);
    periods_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    periods_->setSelectionBehavior(QAbstractItemView::SelectRows);
    periods_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Only the code and start-date headings sort; a click on another column does nothing here.
    connect(periods_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (c == 0) sort_by(LeaveOrder::ByCode);
        else if (c == 2) sort_by(LeaveOrder::ByDate);
    });

    by_date_ = new QPushButton(QStringLiteral("Nyomtatás (&időrendben)"), this);
    by_code_ = new QPushButton(QStringLiteral("&Nyomtatás (kódonként)"), this);
    summary_ = new QPushButton(QStringLiteral("Szabadság &összesítés"), this);
    kilepes_ = new QPushButton(QStringLiteral("&Kilépés"), this);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of these and start a printout.
    for (auto* b : {by_date_, by_code_, summary_, kilepes_}) b->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(employees_, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(kieso_);
    right->addWidget(periods_, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 1);
    middle->addLayout(right, 2);
    auto* all = new QVBoxLayout(this);
    all->addWidget(heading);
    all->addLayout(middle, 1);
    all->addLayout(shell::sorba({}, {by_date_, by_code_, summary_, kilepes_}));

    connect(employees_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        model_.select(row);
        refill();
    });
    connect(kieso_, &QCheckBox::toggled, this, [this](bool on) {
        model_.set_suspensions(on);
        refill();
    });
    connect(by_date_, &QPushButton::clicked, this, [this] { print(LeaveOrder::ByDate); });
    connect(by_code_, &QPushButton::clicked, this, [this] { print(LeaveOrder::ByCode); });
    connect(summary_, &QPushButton::clicked, this, [this] { berszabossz::run(this); });
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 560);
    // Comes after the connections, so the first selection fills the grid through the handler
    // above. The call after it marks the code heading and refills once more, which also covers a
    // model with no employees.
    if (employees_->count() > 0) employees_->setCurrentRow(0);
    sort_by(LeaveOrder::ByCode);
}

// Reloads before asking for the row count, because the count may differ from that of the previous
// list; an empty list gets no current row.
void berszabnyilv::refill() {
    rows_->reload();
    if (rows_->rowCount() > 0) periods_->setCurrentIndex(rows_->index(0, 0));
}

void berszabnyilv::sort_by(LeaveOrder order) {
    model_.sort(order);
    // The clicked heading bold, the other of the two plain.
    rows_->set_header_bold(0, order == LeaveOrder::ByCode);
    rows_->set_header_bold(2, order == LeaveOrder::ByDate);
    refill();
}

// Prepares the printout in the model, brings the grid in line with it, then prints with the year's
// hours and the employee's data as variables of the layout. Without a selected employee the three
// employee variables are left out.
void berszabnyilv::print(LeaveOrder order) {
    LeaveHours h = model_.hours();
    auto rows = model_.print_rows(order, std::filesystem::current_path());
    // Done before the error test: print_rows() has sorted the list, and may have added its blank
    // row, even when making the table failed.
    sort_by(order);
    if (!shell::sikerult(rows, shell::control_prompter())) return;
    std::vector<std::pair<std::string, Value>> vars = {{"fszkiveveo", Value(h.fszkiveveo)},
                                                       {"bszkiveveo", Value(h.bszkiveveo)}};
    if (model_.selected() >= 0) {
        const LeaveEmployee& e = model_.employees()[size_t(model_.selected())];
        vars.emplace_back("alknev", Value(e.nev));
        vars.emplace_back("alkadoazon", Value(e.adoazon));
        vars.emplace_back("alktorzssz", Value(e.torzsszam));
    }
    auto& g = shell::globals();
    g.tempf[0] = rows->table().path();  // the work table's name while it prints
    auto st = shell::print_list(order == LeaveOrder::ByDate ? "szabnyilv1" : "szabnyilv2", *rows,
                                shell::ListVariables(vars), {}, this);
    // Cleared whether or not the printing succeeded, so the name does not stay behind in the
    // globals.
    g.tempf[0].clear();
    // A cancelled print is no error to the user and gets no message.
    if (!st.ok() && st.error().kind != ErrorKind::Cancelled)
        shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", st.error().message);
}

void berszabnyilv::run(QWidget* parent) {
    auto& g = shell::globals();
    auto m = Berszabnyilv::open(std::filesystem::current_path() / g.ktar, std::filesystem::current_path(), g.ev);
    if (!shell::sikerult(m, shell::control_prompter())) return;
    berszabnyilv form(**m, parent);
    form.exec();
}

}  // namespace vexo::payroll
