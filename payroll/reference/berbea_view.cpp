#include "payroll/reference/berbea_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <filesystem>

#include "shell/dialogelemek.h"
#include "shell/sorba.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/gridmodel.h"
#include "shell/sajcheckbox.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::payroll {

using shell::bold_label;
using shell::qs;

namespace {

// What a settings window holds beside a page: the tabs, the buttons, the margins.
constexpr int kKivulLap = 120;
// The room between two rows of a page.
constexpr int kSorkoz = 6;

// The grid of a companion table: its existing rows only, without scroll bars.
QTableView* grid_view(BerbeaSession& s, const SettingsGrid& g, bool editable, QWidget* parent) {
    std::vector<shell::GridColumn> cols;
    std::vector<std::string> fields;
    for (const auto& c : g.columns) {
        cols.push_back({c.header, c.mask, editable, c.select_all});
        fields.push_back(c.field);
    }
    auto* view = new QTableView(parent);
    view->setObjectName(qs(g.alias));
    auto* model = new shell::GridModel(
        cols, [&s, a = g.alias] { return s.rows(a); },
        [&s, a = g.alias, fields](int r, int c) { return s.cell(a, r, fields[size_t(c)]); },
        [&s, a = g.alias, fields](int r, int c, const Value& v) { return s.set_cell(a, r, fields[size_t(c)], v); },
        view);
    model->set_blank([&s, a = g.alias, fields](int r, int c) { return s.cell_blank(a, r, fields[size_t(c)]); });
    shell::GridDelegate::install(view, *model);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Each column as wide as its amounts and head, the last taking what is left: columns of one
    // width cut an amount while a percentage stands half empty.
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->horizontalHeader()->setStretchLastSection(true);
    view->resizeRowsToContents();
    int h = view->horizontalHeader()->sizeHint().height() + 4;
    for (int r = 0; r < model->rowCount(); ++r) h += view->rowHeight(r);
    view->setFixedHeight(h);
    if (!editable) view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return view;
}

}  // namespace

berbea::berbea(BerbeaSession& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setModal(true);
    setWindowTitle(qs(session.caption()));
    setObjectName(qs(session.form().name));

    auto* all = new QVBoxLayout(this);
    const auto& pages = session.form().pages;
    if (session.form().paged()) {
        lapok_ = new QTabWidget(this);
        lapok_->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
        for (const auto& p : pages) lapok_->addTab(page(p), qs(p.caption));
        connect(lapok_, &QTabWidget::currentChanged, this, &berbea::page_shown);
        all->addWidget(lapok_, 1);
    } else {
        all->addWidget(page(pages.front()), 1);
    }

    mentes_ = shell::nyomogomb(QStringLiteral("&Mentés"), this, true);
    megsem_ = shell::nyomogomb(QStringLiteral("M&égsem"), this);
    all->addLayout(shell::sorba({}, {mentes_, megsem_}));
    connect(mentes_, &QPushButton::clicked, this, &berbea::accept);
    connect(megsem_, &QPushButton::clicked, this, [this] {
        session_.megsem();
        QDialog::reject();
    });
    resize(620, 640);
    page_shown(0);
}

QWidget* berbea::page(const SettingsPage& p) {
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget(scroll);
    // The page's rows as they come: a caption and its box (a second pair beside it), or one control
    // across the row's four columns.
    struct Cella {
        QWidget* w;
        int oszlop, szeles;
    };
    struct Sor {
        std::vector<Cella> cellak;
        bool fejlec = false;
    };
    std::vector<Sor> sorok;
    auto uj_sor = [&](QWidget* w, bool fejlec = false) { sorok.push_back({{{w, 0, 4}}, fejlec}); };
    for (const auto& item : p.items) {
        Show show = session_.show(item);
        if (show == Show::Hidden) continue;
        const bool edit = show == Show::Edit;
        switch (item.kind) {
            case SettingsItem::Box: {
                auto* box = new shell::sajtextbox(inner);
                box->setObjectName(qs(item.name));
                box->setPicture(item.mask);
                box->setFormat("K");
                box->bind(session_.field(item.name));
                box->setReadOnly(!edit);
                box->setEnabled(edit || !item.rule || item.rule(session_.year()) != Show::ReadOnly);
                box->setHattervalt(edit);
                box->setMaximumWidth(140);
                box->setAlignment(Qt::AlignRight);
                auto* label = new QLabel(qs(item.caption), inner);
                label->setBuddy(box);
                if (item.beside && !sorok.empty()) {
                    sorok.back().cellak.push_back({label, 2, 1});
                    sorok.back().cellak.push_back({box, 3, 1});
                } else {
                    sorok.push_back({{{label, 0, 1}, {box, 1, 1}}});
                }
                break;
            }
            case SettingsItem::Check: {
                auto* c = new shell::sajcheckbox(qs(item.caption), inner);
                c->setObjectName(qs(item.name));
                c->bind(session_.field(item.name));
                c->setEnabled(edit);
                uj_sor(c);
                break;
            }
            case SettingsItem::Note: {
                auto* l = new QLabel(qs(item.caption), inner);
                l->setWordWrap(true);
                uj_sor(l);
                break;
            }
            case SettingsItem::Heading: uj_sor(bold_label(qs(item.caption), inner), true); break;
            case SettingsItem::Grid: {
                const SettingsGrid* g = session_.form().grid(item.name);
                if (!g) break;
                auto* v = grid_view(session_, *g, edit, inner);
                grids_[item.name] = v;
                uj_sor(v);
                break;
            }
        }
    }
    // The rows from `tol` to `ig` in a grid of their own, the room to their right its last column's.
    // (a control across the row takes that room too where the page has two columns).
    auto racs = [&](size_t tol, size_t ig, bool ketto) {
        auto* g = new QGridLayout;
        for (size_t r = tol; r < ig; ++r)
            for (const Cella& c : sorok[r].cellak)
                g->addWidget(c.w, int(r - tol), c.oszlop, 1, ketto && c.szeles == 4 ? 5 : c.szeles);
        g->setRowStretch(int(ig - tol), 1);
        g->setColumnStretch(4, 1);
        return g;
    };
    // A page taller than the room the screen gives it (less the tabs and the buttons) goes on in
    // a second column, from the row that halves it best and follows no heading.
    inner->ensurePolished();
    std::vector<int> magas;
    int osszes = 0;
    for (const Sor& r : sorok) {
        int h = 0;
        for (const Cella& c : r.cellak) h = std::max(h, c.w->sizeHint().height());
        magas.push_back(h + kSorkoz);
        osszes += h + kSorkoz;
    }
    size_t fele = sorok.size();
    if (osszes > shell::room_on_screen(this).height() - kKivulLap) {
        int elol = 0, legjobb = osszes;
        for (size_t r = 1; r < sorok.size(); ++r) {
            elol += magas[r - 1];
            if (sorok[r - 1].fejlec) continue;
            if (const int h = std::max(elol, osszes - elol); h < legjobb) {
                legjobb = h;
                fele = r;
            }
        }
    }
    if (fele == sorok.size()) {
        auto* g = racs(0, sorok.size(), false);
        inner->setLayout(g);
    } else {
        auto* ket = new QHBoxLayout(inner);
        ket->addLayout(racs(0, fele, true), 1);
        ket->addSpacing(24);
        ket->addLayout(racs(fele, sorok.size(), true), 1);
    }
    scroll->setWidget(inner);
    return scroll;
}

void berbea::page_shown(int index) {
    const auto& pages = session_.form().pages;
    if (index < 0 || index >= int(pages.size())) return;
    session_.refresh();
    for (auto& [alias, view] : grids_)
        if (auto* m = dynamic_cast<shell::GridModel*>(view->model())) m->reload();
    if (QWidget* w = control(pages[size_t(index)].focus); w && w->isEnabled() && w->isVisibleTo(this)) {
        if (auto* box = qobject_cast<QLineEdit*>(w); !box || !box->isReadOnly()) w->setFocus();
    }
}

QWidget* berbea::control(const std::string& field) const { return findChild<QWidget*>(qs(field)); }

QTableView* berbea::grid(const std::string& alias) const {
    auto it = grids_.find(alias);
    return it == grids_.end() ? nullptr : it->second;
}

void berbea::accept() {
    if (!shell::commit_focused(this)) return;
    if (session_.mentes()) QDialog::accept();
}

void berbea::reject() {
    // Esc drops what was typed only when the user says so, as the registers do; "Mégsem" drops it.
    if (!shell::dropping_allowed(this, session_.prompter(), [this] { return session_.changed(); })) return;
    session_.megsem();
    QDialog::reject();
}

void berbea::closeEvent(QCloseEvent* e) {
    // The close box drops the pending changes as Esc does, after the same question.
    if (!shell::dropping_allowed(this, session_.prompter(), [this] { return session_.changed(); })) {
        e->ignore();
        return;
    }
    session_.megsem();
    QDialog::closeEvent(e);
}

void berbea::run(const std::string& name, QWidget* parent) {
    auto s = open_settings(name, std::filesystem::current_path(), shell::globals().ev, shell::control_prompter());
    if (!shell::sikerult(s, shell::control_prompter())) return;
    berbea form(**s, parent);
    form.exec();
}

}  // namespace vexo::payroll
