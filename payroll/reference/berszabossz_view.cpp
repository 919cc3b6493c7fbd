#include "payroll/reference/berszabossz_view.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <filesystem>

#include "shell/dialogelemek.h"
#include "shell/sorba.h"
#include "shell/globals.h"
#include "shell/gridmodel.h"
#include "shell/kimutatas_view.h"
#include "shell/listak.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::payroll {

namespace {

Value whole(int v) { return Value(Decimal(v)); }

}  // namespace

berszabossz::berszabossz(Berszabossz& model, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint), model_(model) {
    setModal(true);
    setObjectName("berszabossz");
    auto* heading = shell::bold_label(QStringLiteral("Szabadság összesítő"), this, 1.4);

    std::vector<shell::GridColumn> cols = {{"Nyomtat", "", true, true, true},
                                           {"Név", ""},
                                           {"Alapszab.", "999"},
                                           {"Gyerm.", "999"},
                                           {"Tan.sz.", "999"},
                                           {"Rendk.", "999"},
                                           {"Fsz. össz.", "999"},
                                           {"Óra", "99999"},
                                           {"Kiadott", "999"},
                                           {"Óra", "99999"},
                                           {"Kiadható", "9999"},
                                           {"Óra", "999999"},
                                           {"Betegsz.", "999"},
                                           {"Óra", "999"},
                                           {"Kiadott", "999"},
                                           {"Óra", "99999"},
                                           {"Kiadható", "9999"},
                                           {"Óra", "999999"}};
    grid_ = new QTableView(this);
    rows_ = new shell::GridModel(
        cols, [this] { return int(model_.rows().size()); },
        [this](int r, int c) -> Value {
            const LeaveSummaryRow& x = model_.rows()[size_t(r)];
            switch (c) {
                case 0: return Value(x.nyomtat);
                case 1: return Value(x.nev);
                case 2: return whole(x.alapszab);
                case 3: return whole(x.gyszab);
                case 4: return whole(x.tanszab);
                case 5: return whole(x.rendszab);
                case 6: return whole(x.fizszab);
                case 7: return whole(x.fizszabo);
                case 8: return whole(x.fszkiveve);
                case 9: return Value(x.fszkiveveo);
                case 10: return whole(x.fizszab - x.fszkiveve);
                case 11: return Value(Decimal(x.fizszabo) - x.fszkiveveo);
                case 12: return whole(x.betegszab);
                case 13: return whole(x.betegszabo);
                case 14: return whole(x.bszkiveve);
                case 15: return Value(x.bszkiveveo);
                case 16: return whole(x.betegszab - x.bszkiveve);
                default: return Value(Decimal(x.betegszabo) - x.bszkiveveo);
            }
        },
        [this](int r, int c, const Value& v) -> Status {
            if (c != 0 || v.type() != ValueType::Logical) return Error(ErrorKind::Invalid, "Csak a pipa módosítható.");
            model_.tick(r, v.logical());
            return {};
        },
        grid_);
    shell::GridDelegate::install(grid_, *rows_);
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    leavers_ = new QCheckBox(QStringLiteral("Kilépettek kihagyása"), this);
    leavers_->setChecked(model.skip_leavers());
    filter_ = new shell::sajtextbox(this);
    filter_->setObjectName("tszfeltet");
    filter_->setFormat("!");
    filter_->setMaxLength(12);
    filter_->setMaximumWidth(120);
    auto* filter_label = new QLabel(QStringLiteral("T&örzsszám:"), this);
    filter_label->setBuddy(filter_);
    all_ = new QPushButton(QStringLiteral("&Mindent kijelöl"), this);
    none_ = new QPushButton(QStringLiteral("Mindent &töröl"), this);
    print_ = new QPushButton(QStringLiteral("&Nyomtatás"), this);
    shell::jobb_klikkre(print_, [this] { export_all(); });
    kilepes_ = new QPushButton(QStringLiteral("&Kilépés"), this);
    for (auto* b : {all_, none_, print_, kilepes_}) b->setAutoDefault(false);

    auto* tools = new QHBoxLayout;
    tools->addWidget(heading);
    tools->addStretch();
    tools->addWidget(leavers_);
    tools->addWidget(filter_label);
    tools->addWidget(filter_);
    tools->addWidget(all_);
    tools->addWidget(none_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(grid_, 1);
    layout->addLayout(shell::sorba({}, {print_, kilepes_}));

    connect(leavers_, &QCheckBox::clicked, this, [this](bool on) {
        model_.feltolt(on);
        reload();
    });
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& t) {
        model_.filter(shell::ss(t));
        reload();
    });
    connect(all_, &QPushButton::clicked, this, [this] {
        model_.select_all(true);
        reload();
    });
    connect(none_, &QPushButton::clicked, this, [this] {
        model_.select_all(false);
        reload();
    });
    connect(print_, &QPushButton::clicked, this, &berszabossz::print);
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);
    resize(1100, 600);
    reload();
}

void berszabossz::reload() {
    rows_->reload();
    if (rows_->rowCount() > 0) grid_->setCurrentIndex(rows_->index(0, 0));
    grid_->setFocus();
}

void berszabossz::print() {
    auto rows = model_.copy(true, std::filesystem::current_path());
    if (!shell::sikerult(rows, shell::control_prompter())) return;
    auto& g = shell::globals();
    g.tempf[1] = rows->table().path();
    auto st = shell::print_list("szabnyilv3", *rows, shell::ListVariables({}), {}, this);
    g.tempf[1].clear();
    if (!st.ok() && st.error().kind != ErrorKind::Cancelled)
        shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", st.error().message);
}

void berszabossz::export_all() {
    auto rows = model_.copy(false, std::filesystem::current_path());
    if (!shell::sikerult(rows, shell::control_prompter())) return;
    auto& g = shell::globals();
    std::string client = g.aktazon ? *g.aktazon : std::string();
    if (client.find_first_not_of(' ') == std::string::npos) {
        // The configuration's client stands in when the global holds none.
        if (auto conf = table::Cursor::open("conf.dbf", table::OpenMode::ReadOnly); conf && conf->go_top().ok()) {
            auto v = conf->get("aktazon");
            if (v && v->is_text()) client = v->text();
        }
    }
    (void)shell::export_list(std::move(*rows), leave_summary_export_name(client), this);
}

void berszabossz::run(QWidget* parent) {
    auto& g = shell::globals();
    auto m = Berszabossz::open(std::filesystem::current_path() / g.ktar, std::filesystem::current_path(), g.ev,
                               shell::today());
    if (!shell::sikerult(m, shell::control_prompter())) return;
    berszabossz form(**m, parent);
    if (g.bx[3]) form.showMaximized();
    form.exec();
}

}  // namespace vexo::payroll
