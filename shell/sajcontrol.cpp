#include "shell/sajcontrol.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QApplication>
#include <QLabel>
#include <QDate>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolTip>
#include <QWidget>

#include "shell/controlrules.h"
#include "shell/prompter.h"

namespace vexo::shell {

QColor fox_color(int rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

Date today() {
    QDate d = QDate::currentDate();
    return Date::from_ymd(d.year(), d.month(), d.day()).value_or(Date());
}

FocusColoured::FocusColoured(bool hattervalt)
    : hattervalt_(hattervalt), in_(fox_color(kHatterszinbe)), out_(fox_color(kHatterszinki)) {}

void FocusColoured::colour(QWidget* w, bool focused, QPalette::ColorRole role) const {
    if (!hattervalt_) return;
    QPalette p = w->palette();
    p.setColor(role, focused ? in_ : out_);
    w->setPalette(p);
}

void scroll_into_view(QWidget* w, int offset) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(p);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(w)) continue;
        int top = w->mapTo(area->widget(), QPoint(0, 0)).y();
        QScrollBar* bar = area->verticalScrollBar();
        bar->setValue(scroll_target(top, offset, area->viewport()->height(), bar->value(), bar->maximum()));
        return;
    }
}

namespace {

Prompter* scripted = nullptr;

}  // namespace

Prompter& control_prompter() {
    static QtPrompter screen;
    return scripted ? *scripted : screen;
}

void set_control_prompter(Prompter* prompter) { scripted = prompter; }

bool commit_focused(QWidget* window) {
    for (QWidget* w = window->focusWidget(); w; w = w->parentWidget()) {
        if (auto* c = dynamic_cast<Committable*>(w)) {
            if (!c->commit()) return false;
            // The open editor of a grid's cell: what it took goes into the cell's row now, not
            // only when the editor closes, so a button pressed by its access key reads it.
            QWidget* viewport = w->parentWidget();
            if (auto* view = qobject_cast<QAbstractItemView*>(viewport ? viewport->parentWidget() : nullptr))
                QMetaObject::invokeMethod(view, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, w));
            return true;
        }
        if (w == window) break;
    }
    return true;
}

bool dropping_allowed(QWidget* window, Prompter& p, const std::function<bool()>& changed) {
    const bool taken = commit_focused(window);
    return (taken && !changed()) || elvetes_jovahagyva(p);
}

QPushButton* gomb(QWidget* parent, const QString& felirat, const char* nev, const char* tipp) {
    auto* b = new QPushButton(felirat, parent);
    if (nev) b->setObjectName(QString::fromUtf8(nev));
    if (tipp && *tipp) b->setToolTip(QString::fromUtf8(tipp));
    b->setAutoDefault(false);
    return b;
}

QLabel* bold_label(const QString& text, QWidget* parent, qreal scale) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    if (scale != 1.0) f.setPointSizeF(f.pointSizeF() * scale);
    l->setFont(f);
    return l;
}

QLabel* heading_label(const QString& text, QWidget* parent) {
    auto* heading = bold_label(text, parent, 1.3);
    heading->setAlignment(Qt::AlignCenter);
    return heading;
}

QLabel* notice_label(std::string_view text, QWidget* parent) {
    auto* notice = bold_label(qs(text), parent);
    notice->setWordWrap(true);
    notice->setStyleSheet(QStringLiteral("color: #a00000;"));
    notice->setVisible(!text.empty());
    return notice;
}

void show_refusal(QWidget* control, const QString& hint) {
    QApplication::beep();
    QToolTip::showText(control->mapToGlobal(QPoint(0, control->height())), hint, control);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(w)) main->statusBar()->showMessage(hint, 5000);
}

bool leaves_control(QWidget* w, Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && w->window()->isVisible();
}

bool enter_key(const QKeyEvent* e) {
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
    return (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void kereso_doboz(QWidget* box) { box->setProperty("vexo_kereso", true); }

void enter_valaszt(QWidget* dialog) { dialog->setProperty("vexo_enter_valaszt", true); }

namespace {

// The input control that Enter leaves for the next one: `w` itself, or the spin box or drop-down
// list whose text box `w` is; nullptr where Enter keeps its own meaning.
QWidget* enter_moves_from(QWidget* w) {
    if (!w || !w->isEnabled()) return nullptr;
    if (QWidget* win = w->window()) {
        if (win->property("vexo_enter_valaszt").toBool()) return nullptr;
        // The toolkit's own dialogs keep their keys (Enter in the file name saves).
        for (const char* own : {"QFileDialog", "QMessageBox", "QInputDialog", "QPrintDialog", "QPageSetupDialog",
                                "QColorDialog", "QFontDialog", "QProgressDialog", "QErrorMessage"})
            if (win->inherits(own)) return nullptr;
    }
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
        if (p->property("vexo_kereso").toBool()) return nullptr;
        // A grid's cell editor: the grid takes Enter (it commits the cell).
        if (qobject_cast<QAbstractItemView*>(p) && p != w) return nullptr;
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        return combo->view() && combo->view()->isVisible() ? nullptr : combo;
    }
    if (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) return w;
    if (qobject_cast<QLineEdit*>(w)) {
        QWidget* p = w->parentWidget();
        // The class library's boxes (the text box, the date input) take Enter themselves.
        if (dynamic_cast<Committable*>(w) || dynamic_cast<Committable*>(p)) return nullptr;
        if (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p)) return enter_moves_from(p);
        return w;
    }
    return nullptr;
}

class EnterToNext : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || o != QApplication::focusWidget()) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (!enter_key(k)) return false;
        QWidget* from = enter_moves_from(static_cast<QWidget*>(o));
        if (!from) return false;
        // Tab, as the user would press it: the control writes its entry and may refuse to be left.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(o, &tab);
        return true;
    }
};

}  // namespace

void enter_to_next_control() {
    static EnterToNext* filter = nullptr;
    if (filter) return;
    filter = new EnterToNext(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace vexo::shell
