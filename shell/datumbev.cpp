#include "shell/datumbev.h"

#include <algorithm>

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/controlrules.h"
#include "shell/globals.h"
#include "shell/naptar.h"
#include "shell/prompter.h"

namespace vexo::shell {

namespace {

QToolButton* arrow(Qt::ArrowType type, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setArrowType(type);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
    b->setFixedSize(16, 11);
    return b;
}

}  // namespace

datumbev::datumbev(QWidget* parent) : QWidget(parent), FocusColoured(true) {
    datum_ = new QLineEdit(this);
    datum_->setObjectName("datum");
    datum_->setInputMask("0000.00.00");
    datum_->setToolTip(QStringLiteral("F2-naptár, F3-előző nap, F4-következő nap"));
    datum_->setFixedWidth(datum_->fontMetrics().horizontalAdvance(QStringLiteral("8888.88.88")) + 12);
    datum_->installEventFilter(this);

    spinner_ = new QWidget(this);
    spinner_->setObjectName("Spinner1");
    auto* arrows = new QVBoxLayout(spinner_);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    up_ = arrow(Qt::UpArrow, spinner_);
    down_ = arrow(Qt::DownArrow, spinner_);
    arrows->addWidget(up_);
    arrows->addWidget(down_);

    cmdnaptar_ = new QPushButton(QStringLiteral(">"), this);
    cmdnaptar_->setObjectName("cmdnaptar");
    cmdnaptar_->setToolTip(QStringLiteral("Dátum kiválasztása naptárból"));
    cmdnaptar_->setFocusPolicy(Qt::NoFocus);
    cmdnaptar_->setAutoDefault(false);
    cmdnaptar_->setFixedWidth(22);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(datum_);
    row->addWidget(spinner_);
    row->addWidget(cmdnaptar_);
    setFocusProxy(datum_);

    connect(up_, &QToolButton::clicked, this, [this] { up(); });
    connect(down_, &QToolButton::clicked, this, [this] { down(); });
    connect(cmdnaptar_, &QPushButton::clicked, this, [this] { pick(); });

    bind(std::make_shared<ValueSource>(Value(Date())));
    colour(datum_, false);
}

void datumbev::bind(SourcePtr source) {
    link_.attach(std::move(source), [this] { refresh(); });
    refresh();
}

Date datumbev::value() const {
    Value v = link_->get();
    return v.type() == ValueType::Date ? v.date() : Date();
}

void datumbev::setOnTyped(std::function<void(const Value&)> f) {
    if (!on_typed_)
        connect(datum_, &QLineEdit::textEdited, this, [this] {
            if (!on_typed_ || typing_ || datum_->isReadOnly()) return;
            // Only a whole date follows (every digit of the mask typed): a date half typed, an
            // emptied box or one out of bounds waits for the box to be left, where it is checked.
            const QString t = datum_->text();
            if (std::count_if(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }) < 8) return;
            auto d = typed();
            if (!d || d->is_empty() || bound_breach(*d, mindatum_, maxdatum_)) return;
            typing_ = true;
            on_typed_(Value(*d));
            typing_ = false;
        });
    on_typed_ = std::move(f);
}

void datumbev::refresh() {
    if (typing_) return;  // the user's text stands while the rules on it run
    Date d = value();
    datum_->setText(d.is_empty() ? QString() : qs(d.to_string()));
}

std::optional<Date> datumbev::typed() const {
    QString t = datum_->displayText().remove(' ');
    if (std::none_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); })) return Date();
    return Date::parse(ss(t));
}

Date datumbev::shown() const { return typed().value_or(value()); }

void datumbev::warn(const std::string& message) const {
    control_prompter().message(Ikon::Figyelmeztetes, kBadDateTitle, message);
}

void datumbev::take(const Date& d) {
    if (Value(d) != link_->get()) {
        Status s = link_->set(Value(d));
        if (!s) warn(s.error().message);
    }
    refresh();
}

void datumbev::select_part() {
    Selection s = date_selection(shown(), globals().datselectx);
    datum_->setSelection(s.start, s.length);
}

void datumbev::up() {
    take(day_later(shown(), maxdatum_));
    datum_->setFocus();
    select_part();
}

void datumbev::down() {
    take(day_earlier(shown(), mindatum_));
    datum_->setFocus();
    select_part();
}

void datumbev::pick() {
    Date& ataddat = globals().ataddat;
    ataddat = shown();
    Date r = naptar::run(ataddat, window());
    if (auto breach = bound_breach(r, mindatum_, maxdatum_)) {
        warn(breach->message);
        r = breach->clamped;
    }
    take(r);
    datum_->setFocus();
    select_part();
}

bool datumbev::commit() {
    auto entered = typed();
    if (!entered) {
        warn("Érvénytelen dátum!");
        return false;
    }
    Date d = *entered;
    if (auto breach = bound_breach(d, mindatum_, maxdatum_)) {
        warn(breach->message);
        take(breach->clamped);
        return false;
    }
    if (Value(d) != link_->get()) {
        Status s = link_->set(Value(d));
        if (!s) {
            warn(s.error().message);
            return false;
        }
    }
    refresh();
    return true;
}

bool datumbev::eventFilter(QObject* watched, QEvent* e) {
    if (watched != datum_) return false;
    switch (e->type()) {
        case QEvent::FocusIn:
            colour(datum_, true);
            QTimer::singleShot(0, this, [this] { select_part(); });
            break;
        case QEvent::FocusOut:
            colour(datum_, false);
            if (leaves_control(datum_, static_cast<QFocusEvent*>(e)->reason()) && !commit())
                QTimer::singleShot(0, this, [this] { datum_->setFocus(Qt::OtherFocusReason); });
            break;
        case QEvent::MouseButtonDblClick:
            whole_next_ = true;
            break;
        case QEvent::MouseButtonRelease:
            QTimer::singleShot(0, this, [this, whole = whole_next_] {
                if (whole) datum_->selectAll();
                else select_part();
            });
            whole_next_ = false;
            break;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            switch (k->key()) {
                case Qt::Key_F2: pick(); return true;
                case Qt::Key_F3: down(); return true;
                case Qt::Key_F4: up(); return true;
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    if (k->modifiers() != Qt::NoModifier) break;
                    // Enter leaves the box for the next field, as Tab does.
                    if (commit()) focusNextChild();
                    return true;
                default: break;
            }
            break;
        }
        default: break;
    }
    return false;
}

}  // namespace vexo::shell
