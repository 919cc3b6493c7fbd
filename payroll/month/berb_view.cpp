/*
 * Builds the payroll month dialog from the page set of a year's profile and keeps its widgets in
 * step with a Berb model, which holds the month. While the pages are made, each widget is entered
 * under its field or button name in bound_, checks_, buttons_ or shown_; refresh later walks these
 * lists and asks the model what can be edited, seen or pressed. Keystrokes reach the model through
 * typed, and a box's check runs from eventFilter after the focus has left it. Saving hands over
 * the focused box first, and closing_ marks that the dialog is on its way out, so that no question
 * or delayed check follows. The functions at the end open the model, run the dialog on it and
 * register the forms by name.
 */
#include "payroll/month/berb_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <filesystem>
#include <map>

#include "payroll/reference/bertavdijkorr_view.h"
#include "payroll/registers/codes_view.h"
#include "payrollcore/codes/berkodkiv.h"
#include "payrollcore/loader/loader.h"
#include "payroll/month/nyjfhat_view.h"
#include "shell/dialogelemek.h"
#include "shell/globals.h"
#include "payroll/month/berb_pages.h"
#include "platform/years/evtabla.h"
#include "shell/sajcheckbox.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"
#include "payroll/month/modatadas.h"

namespace vexo::payroll {

using shell::bold_label;
using shell::qs;
using shell::ss;

namespace {

constexpr const char* kAmount = "999 999 999";
constexpr const char* kAmount8 = "99 999 999";

// A page: a scrolling area with a grid.
struct Page {
    // The scroll area owns inner and inner owns the grid, so the plain pointers here free nothing.
    // row is the next free grid row.
    QScrollArea* scroll;
    QWidget* inner;
    QGridLayout* grid;
    int row = 0;
};

Page new_page(QWidget* parent) {
    Page p;
    p.scroll = new QScrollArea(parent);
    p.scroll->setWidgetResizable(true);
    p.scroll->setFrameShape(QFrame::NoFrame);
    p.inner = new QWidget(p.scroll);
    p.grid = new QGridLayout(p.inner);
    p.scroll->setWidget(p.inner);
    return p;
}

// Call it after the last row is placed: p.row then points one past it, and the stretch there
// pushes the content to the top. Column 8 lies just past the headings, which span columns 0 to 7,
// so spare width gathers on the right.
void finish(Page& p) {
    p.grid->setRowStretch(p.row, 1);
    p.grid->setColumnStretch(8, 1);
}

// A row the pension ceiling has cut: its text in red (`role` of the widget), else as the
// application shows it.
void mark_red(QWidget* w, bool on, QPalette::ColorRole role) {
    // The plain colour is read afresh from the application's palette, not remembered, so switching
    // the mark off needs no saved state. All three groups are set because the marked boxes are
    // often disabled, and a disabled widget paints with its own group.
    QPalette p = w->palette();
    const QPalette plain = QApplication::palette(w);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, role, on ? QColor(255, 0, 0) : plain.color(g, role));
    w->setPalette(p);
}

}  // namespace

// The order matters: widgets are created first, then the model's change callback is attached, then
// the first refresh sets what is enabled and visible. The model is held by reference and must
// outlive the dialog.
berb::berb(Berb& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      model_(model) {
    setModal(true);
    setObjectName(qs(model.name()));
    setWindowTitle(qs(model.caption()));
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // The callback reads wait_ when it is called, and wait_ is created only further down, so
    // nothing before that may make the model signal.
    model_.hivasok().jelez = [this](const std::string& s) { wait_->setText(qs(s)); };

    auto* all = new QVBoxLayout(this);
    // The head: the name, the base wage and the three totals.
    auto* head = new QGridLayout;
    auto* name = add_box(this, "nev", "", false, 260);
    head->addWidget(name, 0, 0, 1, 2);
    wage_label_ = new QLabel(this);
    head->addWidget(wage_label_, 0, 2);
    auto* wage = add_box(this, std::string(model.rules().year.wage_box), "999 999 999 999", true, 120);
    // Renames the object only; bound_ still knows the box by the year's wage field. eventFilter
    // turns "text2" back into that field name before it asks the model to check it.
    wage->setObjectName(QStringLiteral("text2"));
    wage->setFocusPolicy(Qt::ClickFocus);  // skipped by the Tab key
    wage->setClickselect(true);
    head->addWidget(wage, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("Bruttó bér:"), this), 0, 4);
    head->addWidget(add_box(this, "bruttober", kAmount, false), 0, 5);
    head->addWidget(new QLabel(QStringLiteral("Összes lev.:"), this), 1, 2);
    head->addWidget(add_box(this, "összeslev", "999 999 999 999", false, 120), 1, 3);
    head->addWidget(new QLabel(QStringLiteral("Kifizetendő:"), this), 1, 4);
    head->addWidget(add_box(this, "kifiz", kAmount, false), 1, 5);
    head->setColumnStretch(6, 1);
    all->addLayout(head);
    // Rows shown with every page (the day counts of 2004-2005).
    if (const PageSet& top = *page_set(model.profile()); !top.header.empty()) {
        // The header rows go through the same builder as a page, so their boxes are bound and
        // refreshed like the others, but the widget sits above the tabs and scrolls within its
        // limited height.
        QWidget* w = make_page(PageSpec{"fejlec", "", top.header});
        w->setObjectName(QStringLiteral("fejlec"));
        w->setMaximumHeight(120);
        all->addWidget(w);
    }

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pf1"));
    // The active page's caption in bold, the others in normal type.
    pages_->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
    const PageSet& set = *page_set(model.profile());
    for (const PageSpec& spec : set.pages) {
        QWidget* w = make_page(spec);
        w->setObjectName(qs(std::string(spec.object)));
        pages_->addTab(w, qs(std::string(spec.caption)));
    }
    // Connected after the pages are added: the first addTab already changes the current index, and
    // the signal would run refresh on a half-built dialog.
    connect(pages_, &QTabWidget::currentChanged, this, &berb::page_shown);
    all->addWidget(pages_, 1);

    wait_ = new QLabel(this);
    wait_->setObjectName(QStringLiteral("wait"));
    all->addWidget(wait_);

    auto* row = new QHBoxLayout;
    auto* mentes = add_button("mentes", QStringLiteral("&Mentés"), this);
    mentes->setDefault(true);
    auto* megsem = add_button("megsem", QStringLiteral("M&égsem"), this);
    megsem->setToolTip(QStringLiteral("Vissza a 'Béradatok kezelése' táblához"));
    auto* jelen = add_button("jelenletek", QStringLiteral("&Jelenlétek"), this);
    // "Mentés + 1408": the access key on the e.
    // A year without a declaration (the one-page forms) has no such button.
    std::string decl = model.declaration_caption();
    QPushButton* declb = nullptr;
    if (!decl.empty()) {
        // Position 1 is right after the "M": "Mentés + 1208" becomes "M&entés + 1208". "Mentés"
        // and "Mégsem" have the access keys M and É.
        decl.insert(1, "&");
        declb = add_button("mentes_nyomtatvany", qs(decl), this);
    }
    // declb is null in a year without a declaration and is passed over.
    for (QPushButton* b : {mentes, megsem, jelen, declb})
        if (b) row->addWidget(b);
    for (const FormButton& fb : set.buttons) {
        auto* b = add_button(std::string(fb.name), qs(std::string(fb.caption)), this);
        // A click on such a button does not take the focus, so the box being edited gets no
        // FocusOut from it.
        b->setFocusPolicy(Qt::NoFocus);
        // Filed under its own name, so refresh shows or hides the button by what the model says of
        // that name.
        shown_[std::string(fb.name)].push_back(b);
        const std::string name(fb.name);
        connect(b, &QPushButton::clicked, this, [this, name] { pressed(name); });
        row->addWidget(b);
    }
    row->addStretch();
    all->addLayout(row);

    connect(mentes, &QPushButton::clicked, this, &berb::accept);
    connect(megsem, &QPushButton::clicked, this, [this] {
        closing_ = true;  // "Mégsem" drops the month without a question
        reject();
    });
    connect(jelen, &QPushButton::clicked, this, [this] { pressed("jelenletek"); });
    // Calls QDialog::accept directly: the dialog's own accept would save a second time, without
    // the declaration.
    if (declb) connect(declb, &QPushButton::clicked, this, [this] {
        if (saving(true)) {
            closing_ = true;
            QDialog::accept();
        }
    });

    // From here on a change in the model redraws the controls. The call below covers the opening
    // state, for which no change has been reported.
    model_.on_change([this] { refresh(); });
    resize(900, 680);
    refresh();
    pages_->setCurrentIndex(0);
}

// Creates a box bound to a model field and enters it in bound_. With entry false the box is for
// display only: refresh keeps it disabled whatever the model says of the field. The caller places
// it in a layout.
shell::sajtextbox* berb::add_box(QWidget* parent, const std::string& field, const std::string& mask, bool entry,
                                 int width) {
    auto* box = new shell::sajtextbox(parent);
    box->setObjectName(qs(field));
    box->setPicture(mask);
    box->setFormat(mask == "!!" ? "K!" : "K");
    box->bind(model_.source(field));
    // Day counts, hours and codes take a narrow box.
    box->setMaximumWidth(mask.size() <= 3 && !mask.empty() ? std::min(width, 50) : width);
    if (!mask.empty() && mask != "!!") box->setAlignment(Qt::AlignRight);
    box->setHattervalt(entry);
    box->installEventFilter(this);
    bound_.push_back({box, field, entry});
    if (entry) {
        // A copy, because bound_ grows with each further box and a reference into it would not
        // survive the move of its elements.
        const Bound b = bound_.back();
        // A number box hands every keystroke to the model.
        connect(box, &QLineEdit::textEdited, this, [this, b] { typed(b); });
    }
    return box;
}

// The name is the field's with "_kiv" added. refresh cuts the ending off to find the field, and
// eventFilter adds it to see whether F2 has a picker to open, so the ending must stay the same in
// all three places.
QPushButton* berb::add_picker(QWidget* parent, const std::string& field) {
    auto* b = new QPushButton(QStringLiteral(">"), parent);
    b->setObjectName(qs(field + "_kiv"));
    b->setToolTip(QStringLiteral("Jogcímkód kiválasztása"));
    b->setFocusPolicy(Qt::NoFocus);
    b->setMaximumWidth(24);
    connect(b, &QPushButton::clicked, this, [this, field] {
        model_.pick(field);
        if (auto* box = this->box(field)) box->setFocus();
    });
    buttons_[field + "_kiv"] = b;
    return b;
}

QPushButton* berb::add_button(const std::string& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(qs(name));
    // Push buttons in a dialog are auto-default, and Enter would press the one that has the focus.
    // With this off, Enter goes to "Mentés", the one button set as default.
    b->setAutoDefault(false);
    buttons_[name] = b;
    return b;
}

// Turns a page's rows into bound widgets on a grid and returns the scroll area, which the caller
// adds to the tabs or to the dialog.
QWidget* berb::make_page(const PageSpec& spec) {
    Page p = new_page(this);
    QGridLayout* g = p.grid;
    QWidget* in = p.inner;
    using K = PageCell::Kind;
    for (const PageRow& row : spec.rows) {
        int column = 0;
        for (const PageCell& c : row) {
            // A negative column means "next to the cell before". After a cell in column 3 with
            // span 2 the next one goes to column 5; a cell with a column of its own jumps there,
            // and the count goes on from it.
            const int col = c.column >= 0 ? c.column : column;
            column = col + c.span;
            QWidget* w = nullptr;
            switch (c.kind) {
            case K::Label: {
                auto* l = new QLabel(qs(std::string(c.text)), in);
                // The member wording takes the place of the normal one only where the cell has one
                // and the employee's tarsasvall is set.
                if (!c.member_text.empty() && model_.employee().tarsasvall) l->setText(qs(std::string(c.member_text)));
                w = l;
                break;
            }
            case K::Heading:
                w = bold_label(qs(std::string(c.text)), in);
                g->addWidget(w, p.row, 0, 1, 8);
                // The heading has already been placed across the row, so the common placement and
                // the shown_ entry below must not handle it again.
                w = nullptr;
                break;
            case K::Box:
            case K::Display:
                w = add_box(in, std::string(c.name), std::string(c.mask), c.kind == K::Box, c.width);
                if (!c.tooltip.empty()) w->setToolTip(qs(std::string(c.tooltip)));
                break;
            case K::Hidden:
                // The box is bound and can be found by its field name but is not put on the grid.
                // refresh sets only the enabled state of boxes in bound_, so it stays hidden. Its
                // span still counts towards the next cell's column.
                add_box(in, std::string(c.name), std::string(c.mask), false, c.width)->hide();
                break;
            case K::Check: {
                auto* check = new shell::sajcheckbox(QString(), in);
                check->setObjectName(qs(std::string(c.name)));
                check->bind(model_.source(c.name));
                checks_.push_back({check, std::string(c.name)});
                w = check;
                break;
            }
            case K::Picker:
                w = add_picker(in, std::string(c.name));
                break;
            case K::Button: {
                auto* b = add_button(std::string(c.name), qs(std::string(c.text)), in);
                b->setFocusPolicy(Qt::NoFocus);
                // Counted in bytes: a caption such as "i" gets a narrow button.
                if (c.text.size() <= 2) b->setMaximumWidth(24);
                if (!c.tooltip.empty()) b->setToolTip(qs(std::string(c.tooltip)));
                const std::string name(c.name);
                connect(b, &QPushButton::clicked, this, [this, name] { pressed(name); });
                w = b;
                break;
            }
            case K::Periods:
                // The table starts without rows; show_periods fills it once the page is built and
                // again on each refresh. periods_ stays null in a form whose pages have no such
                // cell.
                periods_ = new QTableWidget(0, 3, in);
                periods_->setObjectName(QStringLiteral("kiesoido"));
                periods_->setHorizontalHeaderLabels(
                    {QStringLiteral("Kód"), QStringLiteral("Dátumtól"), QStringLiteral("Dátumig")});
                periods_->setEditTriggers(QAbstractItemView::NoEditTriggers);
                periods_->verticalHeader()->hide();
                periods_->setMaximumHeight(140);
                w = periods_;
                break;
            }
            if (!w) continue;
            g->addWidget(w, p.row, col, 1, c.span);
            // Several widgets may share one key, for instance a label and its box, and are then
            // shown or hidden together.
            if (!c.shown.empty()) shown_[std::string(c.shown)].push_back(w);
        }
        ++p.row;
    }
    show_periods();
    finish(p);
    return p.scroll;
}

void berb::pressed(const std::string& name) {
    model_.press(name);
    after_press();
}

// Carries out what the model asked for during the last call: a page to bring up (negative for
// none) and a field to focus (empty for none). The page comes first, so that the box is on the
// visible page when it gets the focus.
void berb::after_press() {
    const int page = model_.take_page();
    if (page >= 0) pages_->setCurrentIndex(page);
    const std::string focus = model_.take_focus();
    if (!focus.empty())
        if (auto* b = box(focus)) b->setFocus();
    show_periods();
}

// Gives the first box bound to the field in building order, or nullptr when this year's pages lack
// it; callers must test for that.
shell::sajtextbox* berb::box(const std::string& field) const {
    for (const Bound& b : bound_)
        if (b.field == field) return b.box;
    return nullptr;
}

QPushButton* berb::button(const std::string& name) const {
    // Uses find and not the index operator, which would add a null entry for an unknown name;
    // refresh walks this map and would then meet the null.
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

void berb::show_periods() {
    if (!periods_) return;
    const auto& ps = model_.periods();
    // The row count is set first because the table takes items only for rows it has. Setting an
    // item replaces and frees the one before, so repeated calls do not pile up.
    periods_->setRowCount(int(ps.size()));
    for (int r = 0; r < int(ps.size()); ++r) {
        const SuspensionPeriod& p = ps[size_t(r)];
        auto date = [](Date d) { return d.is_empty() ? QString() : qs(d.to_string()); };
        periods_->setItem(r, 0, new QTableWidgetItem(qs(p.kiesokod)));
        periods_->setItem(r, 1, new QTableWidgetItem(date(p.kiesdtol)));
        periods_->setItem(r, 2, new QTableWidgetItem(date(p.kiesdig)));
    }
}

// Brings the controls in line with the model's present state. It keeps nothing between calls and
// may run at any time after the dialog is built, be it from a change in the model or a switch of
// page.
void berb::refresh() {
    for (const Bound& b : bound_) b.box->setEnabled(b.entry && model_.editable(b.field));
    for (const auto& [check, field] : checks_) check->setEnabled(model_.editable(field));
    for (auto& [key, widgets] : shown_)
        for (QWidget* w : widgets) w->setVisible(model_.visible(key));
    const bool view = model_.view();
    for (auto& [name, b] : buttons_) {
        // The length test keeps a bare "_kiv" out, which would leave an empty field name.
        if (name.size() > 4 && name.ends_with("_kiv")) {
            // The pickers follow their code boxes; a view hides them.
            const std::string field = name.substr(0, name.size() - 4);
            b->setVisible(!view);
            b->setEnabled(model_.editable(field));
        }
    }
    // Not every year's form has all of these, so each is looked up and passed over when absent.
    for (const char* c : {"elozo_jov", "elozo_jutt", "osztoszam_gomb", "mentes_nyomtatvany"})
        if (auto* b = button(c)) b->setEnabled(model_.enabled(c));
    if (auto* b = button("osztoszam_gomb")) b->setText(qs(model_.divisor_button_caption()));
    if (auto* b = button("ctd"))
        b->setStyleSheet(model_.correction_shown() ? QStringLiteral("color: rgb(255, 0, 0);")
                                                   : QStringLiteral("color: rgb(0, 0, 255);"));
    // The pension and the fund fee cut to the year's ceiling: amount, base and "i" in red.
    const Working& w = model_.month().w;
    // One flag covers the pension fields and the "i" button, the other the fund's. A field the
    // year's pages lack is skipped.
    for (const char* f : {"anyugjar", "nyugjar"})
        if (auto* b = box(f)) mark_red(b, w.pension_capped, QPalette::Text);
    for (const char* f : {"anyugjar2", "nyugjar2"})
        if (auto* b = box(f)) mark_red(b, w.fund_capped, QPalette::Text);
    if (auto* b = button("c_jarinf")) mark_red(b, w.pension_capped, QPalette::ButtonText);
    wage_label_->setText(model_.employee().szfejtmod == 3 ? QStringLiteral("Órabér:") : QStringLiteral("Alapbér:"));
    show_periods();
}

void berb::page_shown(int) { refresh(); }

// Runs on each keystroke. The box's value is still the one last handed over, while its text is
// already the new one; the two are compared to see whether the month has to be recomputed.
void berb::typed(const Bound& b) {
    if (model_.view()) return;
    shell::sajtextbox* box = b.box;
    const Value current = box->value();
    if (!current.is_numeric()) return;  // texts go to the model when the box is left
    auto d = box->picture().read_number(ss(box->text()), box->shape());
    if (!d.ok()) {
        // A text that does not read as a number (a decimal mark in a whole-forint box, a digit too
        // many): the month goes on from what the box held as it was entered, never from what the
        // keys before made of it; the box refuses the text as it is left.
        if (auto it = entered_.find(box); it != entered_.end() && !shell::same_value(it->second, current)) {
            const QString text = box->text();
            const int pos = box->cursorPosition();
            model_.type(b.field, it->second);
            box->setText(text);
            box->setCursorPosition(pos);
        }
        return;
    }
    // The text changed but not the number, as with a leading zero, so the month need not be
    // recomputed.
    if (*d == current.as_decimal()) return;
    // Text and cursor are taken before the model is called, since the change may rewrite the bound
    // box in its formatted shape and move the cursor away from where the user is typing.
    const QString text = box->text();
    const int pos = box->cursorPosition();
    model_.type(b.field, Value(*d));
    // The typed text returns only if the box still has the focus and holds the very number typed.
    // If the model settled on another value, that one stays in sight.
    if (box->hasFocus() && box->value().is_numeric() && box->value().as_decimal() == *d) {
        box->setText(text);
        box->setCursorPosition(pos);
    }
}

// Installed on each box by add_box. It takes F2 on a box with a picker for itself and only watches
// the focus events, which go on to the box.
bool berb::eventFilter(QObject* watched, QEvent* e) {
    auto* box = dynamic_cast<shell::sajtextbox*>(watched);
    if (box && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
        const std::string field = ss(box->objectName());
        // The object name is the field name here. Without a picker the key goes on to the box as
        // usual.
        if (button(field + "_kiv")) {
            model_.pick(field);
            return true;
        }
    }
    // Kept for typed, which falls back to this value when the text stops being a number.
    if (box && e->type() == QEvent::FocusIn) entered_[box] = box->value();
    if (box && e->type() == QEvent::FocusOut && !closing_) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Focus lost for another reason, such as a window or a popup menu opening over the dialog,
        // does not count as leaving the box, so no check runs then. OtherFocusReason is what a
        // plain setFocus call gives.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason ||
            reason == Qt::OtherFocusReason) {
            // The box's check runs once the box has handed its value over.
            const std::string field = box->objectName() == QStringLiteral("text2")
                                          ? std::string(model_.rules().year.wage_box)
                                          : ss(box->objectName());
            // A zero timer runs once control is back in the event loop. Passing the dialog as
            // context drops the call if the dialog is destroyed before that.
            QTimer::singleShot(0, this, [this, box, field] {
                // Tested again, because between the event and this call the dialog may have begun
                // to close or a refresh may have disabled the box.
                if (closing_ || !box->isEnabled()) return;
                // When leave returns true, the focus goes back to the box that was left.
                if (model_.leave(field)) box->setFocus();
            });
        }
    }
    return QDialog::eventFilter(watched, e);
}

// Returns true only when the month was saved, and leaves closing_ alone: after a refused save the
// dialog stays open and its checks must go on working. If the focused box cannot hand over its
// value, the model is not asked to save at all.
bool berb::saving(bool declaration) {
    if (!shell::commit_focused(this)) return false;
    if (model_.mentes(declaration)) return true;
    // A question answered "Nem" brings up its page.
    after_press();
    return false;
}

void berb::accept() {
    if (!saving(false)) return;
    // Set only after the save succeeded and before the dialog goes, so that a focus check still
    // waiting in the event loop does nothing.
    closing_ = true;
    QDialog::accept();
}

// Reached from Esc, from "Mégsem", which has set closing_ beforehand and so skips the question,
// and from QDialog's handling of a close event.
void berb::reject() {
    // Esc drops what was typed into the month only when the user says so; "Mégsem" drops it.
    if (!closing_ && !shell::dropping_allowed(this, model_.prompter(), [this] { return model_.valtozott(); }))
        return;
    closing_ = true;
    model_.megsem();
    QDialog::reject();
}

void berb::closeEvent(QCloseEvent* e) {
    // The close box acts as Esc.
    if (!closing_) {
        if (!shell::dropping_allowed(this, model_.prompter(), [this] { return model_.valtozott(); })) {
            // An ignored close event keeps the dialog open with everything typed.
            e->ignore();
            return;
        }
        closing_ = true;
        model_.megsem();
    }
    // The base class calls the virtual reject for a visible dialog; as closing_ is set by now, the
    // user is not asked a second time.
    QDialog::closeEvent(e);
}

// Supplies the model with the dialogs it may ask for, so that Berb itself needs no widgets.
BerbHivasok berb::hivasok(QWidget* parent, std::string_view attendance_form) {
    BerbHivasok h;
    // The form name is copied into the closure because the view passed in may end before the model
    // calls back.
    h.jelenlet = [form = std::string(attendance_form)](const std::string& s, int mode, int month, bool member,
                                                        const Allowances& a) {
        const AttendanceInput in{.month = month, .jelenment = s, .mode = mode, .member = member, .allowances = a};
        auto v = shell::forms().open(form, in.values());
        // A dialog that gives back no text, as when it yields no value, leaves the attendance
        // string as it was.
        return v && v->is_text() ? v->text() : s;
    };
    h.tavdijkorr = [](table::Cursor& rows, const TavdijEmployee& e, int ev, int month, Decimal divisor, Decimal fee) {
        return bertavdijkorr::run(rows, e, ev, month, divisor, fee, QApplication::activeWindow());
    };
    h.urlap = [](const std::string& form, const std::vector<Value>& args) {
        // False tells the model that the program has no such form. True means only that it was
        // opened; its result is dropped.
        if (!shell::forms().has(form)) return false;
        (void)shell::forms().open(form, args);
        return true;
    };
    h.jogcimkiv = [](int selector) {
        const Value v = valaszt("ajogckiv", shell::globals().ev, selector);
        // Without a choice the code comes back as four blanks, not as an empty string.
        return v.is_text() ? v.text() : std::string("    ");
    };
    (void)parent;
    return h;
}

// Opens the model and shows the dialog until it is closed. When the month cannot be opened, the
// user is told why and no dialog appears.
void berb::run(const years::Ev& ev, std::string_view form_name, int mode, QWidget* parent) {
    shell::Globals& g = shell::globals();
    shell::Prompter& prompter = shell::control_prompter();
    // Looked up here only for the attendance form's name; a name without a profile falls back to
    // "jelenlet09".
    const BerbProfile* p = berb_profile_named(form_name, ev);
    auto m = Berb::open(form_name, ev, mode, Berb::Kornyezet{g, prompter, std::filesystem::current_path(), hivasok(parent, p ? p->attendance_form : "jelenlet09")});
    if (!m.ok()) {
        // A blank setting every month reads: the year's settings form is offered.
        const std::string& text = m.error().message;
        const auto t = year_tables(g.ev);
        // The settings are offered only if the message carries the advice to go there and the year
        // has a registered settings form; otherwise the plain message follows.
        if (t && text.find(kSettingsMenuAdvice) != std::string::npos && shell::forms().has(t->form)) {
            if (prompter.question(shell::Ikon::Hiba, "HIBA!", text + "\n\nMegnyitja most a bérszámfejtés beállításait?", false))
                (void)shell::forms().open(t->form, {});
            // Returns whether or not the settings were opened: the month form has to be started
            // again afterwards.
            return;
        }
        prompter.message(shell::Ikon::Hiba, "HIBA!", text);
        return;
    }
    // The dialog is declared after the model and so is destroyed before it, as its reference to
    // the model requires.
    berb form(**m, parent ? parent : QApplication::activeWindow());
    form.exec();
}

// Shows a month through the 2001 form on another year's row. The model has an opening function of
// its own for this, and the attendance dialog is the older "jelenlet".
void berb::run_view_2001(const years::Ev& ev, QWidget* parent) {
    shell::Globals& g = shell::globals();
    shell::Prompter& prompter = shell::control_prompter();
    auto m = Berb::open_view_2001(
        ev, Berb::Kornyezet{g, prompter, std::filesystem::current_path(), hivasok(parent, "jelenlet")});
    if (!shell::sikerult(m, prompter)) return;
    berb form(**m, parent ? parent : QApplication::activeWindow());
    form.exec();
}

void register_month_forms(shell::FormRegistry& registry) {
    // The month forms the year table names: a form of one year opens on that year's row, a form
    // several years share ("berb2002" serves 2002 and 2003, "berb2001" the years to 2001, "berb2004"
    // 2004 and 2005) on the row of the bookkeeping year, found once as the form opens.
    std::map<std::string, std::vector<const years::Ev*>> forms;
    for (const years::Ev& e : years::tabla())
        if (e.berev) forms[std::string(e.berb)].push_back(&e);
    // The row of the books' year; nullptr (told) for a year the table does not hold.
    auto books_row = [](std::string_view form) -> const years::Ev* {
        const years::Ev* ev = years::ev(shell::globals().ev);
        if (!ev)
            shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", "A(z) " + std::string(form) + " űrlap a(z) " +
                                                                           shell::globals().kev + ". évi könyvelésben nem használható.");
        return ev;
    };
    for (const auto& [form, served] : forms) {
        const std::string name = form;
        if (served.size() == 1) {
            // The row is settled at registration; the year of the books is not consulted for these
            // forms.
            const years::Ev* ev = served.front();
            registry.add(name, [ev, name](const std::vector<Value>& args) {
                berb::run(*ev, name, ModAtadas::ertekekbol(args).mod, QApplication::activeWindow());
                return Value();
            });
            continue;
        }
        registry.add(name, [name, books_row](const std::vector<Value>& args) {
            const int mode = ModAtadas::ertekekbol(args).mod;
            // Looked up at each opening, not at registration, so the form follows the bookkeeping
            // year in force at that moment.
            const years::Ev* ev = books_row(name);
            if (!ev) return Value();
            // "berb2001" views a month of a year it does not serve (the pension-fund payment list).
            if (name == "berb2001" && mode == 3 && ev->berb != name) {
                berb::run_view_2001(*ev, QApplication::activeWindow());
                return Value();
            }
            if (const std::string why = form_refusal(name, *ev); !why.empty()) {
                shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", why);
                return Value();
            }
            berb::run(*ev, name, mode, QApplication::activeWindow());
            return Value();
        });
    }
    // 2010 January leavers, on the books of 2010 (another year's books are refused by the form).
    registry.add("berb2010_1", [books_row](const std::vector<Value>& args) {
        const int mode = ModAtadas::ertekekbol(args).mod;
        // The form's own name is passed on, not the one in the year's row, so that the profile is
        // found by "berb2010_1".
        if (const years::Ev* ev = books_row("berb2010_1")) berb::run(*ev, "berb2010_1", mode, QApplication::activeWindow());
        return Value();
    });
    registry.add("nyjfhat", [](const std::vector<Value>& args) {
        nyjfhat::run(args, QApplication::activeWindow());
        return Value();
    });
}

}  // namespace vexo::payroll
