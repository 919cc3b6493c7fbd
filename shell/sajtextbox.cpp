#include "shell/sajtextbox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QValidator>
#include <utility>

#include "shell/prompter.h"

namespace vexo::shell {

namespace {

bool takes(QChar place, QChar c) {
    switch (place.unicode()) {
        case '9': return c.isDigit() || c == ' ';
        case '#': return c.isDigit() || c == ' ' || c == '-' || c == '+';
        case 'A': return c.isLetter();
        case 'N': return c.isLetterOrNumber();
        case 'X':
        case '!': return true;
        default: return false;
    }
}

bool is_place(QChar m) { return QStringLiteral("9#ANX!").contains(m); }

// The field that refused its leaving by a click elsewhere and takes the focus back: the field
// clicked has the focus for a moment without being entered.
QPointer<QWidget> visszavevo;

// Keeps what is typed inside the field's picture and format while it is typed.
class EntryValidator : public QValidator {
public:
    explicit EntryValidator(sajtextbox* box) : QValidator(box), box_(box) {}

    State validate(QString& input, int& pos) const override {
        Value v = box_->value();
        const std::string& mask = box_->picture().mask();
        if (v.is_numeric())
            return box_->picture().number_typing_ok(ss(input), box_->shape()) ? Acceptable : Invalid;
        if (v.type() == ValueType::Date) {
            for (QChar c : input)
                if (!c.isDigit() && !QStringLiteral(".-/ ").contains(c)) return Invalid;
            return input.size() <= 10 ? Acceptable : Invalid;
        }
        if (box_->has_format('!')) input = input.toUpper();
        if (mask.empty()) return Acceptable;
        // Text under a picture: each place takes its kind of character, the picture's own
        // characters are put in where the user did not type them.
        const QString m = qs(mask);
        QString out;
        qsizetype ti = 0;
        int caret = pos;
        for (qsizetype mi = 0; mi < m.size() && ti < input.size(); ++mi) {
            if (is_place(m[mi])) {
                QChar c = input[ti++];
                if (!takes(m[mi], c)) return Invalid;
                out += m[mi] == '!' ? c.toUpper() : c;
            } else {
                out += m[mi];
                if (input[ti] == m[mi]) ++ti;
                else if (ti < pos) ++caret;  // put in before the caret
            }
        }
        if (ti < input.size()) return Invalid;
        input = out;
        pos = std::min<int>(caret, int(input.size()));
        return Acceptable;
    }

private:
    sajtextbox* box_;
};

}  // namespace

sajtextbox::sajtextbox(QWidget* parent) : QLineEdit(parent), FocusColoured(true) {
    setValidator(new EntryValidator(this));
    // A character the picture or the length refuses is not dropped silently.
    connect(this, &QLineEdit::inputRejected, this, [this] {
        show_refusal(this, qs(picture_.typing_hint(value(), shape(), maxLength() < 32767 ? maxLength() : 0)));
    });
    bind(std::make_shared<ValueSource>(Value(std::string())));
    colour(this, false);
    connect(this, &QLineEdit::textEdited, this, [this] { untouched_ = false; });
}

void sajtextbox::bind(SourcePtr source) {
    link_.attach(std::move(source), [this] { refresh(); });
    refresh();
}

Status sajtextbox::setValue(const Value& v) { return link_->set(v); }

void sajtextbox::setPicture(std::string mask) {
    picture_ = Picture(std::move(mask));
    refresh();
}

void sajtextbox::setFormat(std::string format) {
    format_ = std::move(format);
    refresh();
}

void sajtextbox::setInputLength(int n) {
    input_length_ = n;
    refresh();
}

void sajtextbox::setOnTyped(std::function<void(const Value&)> f) {
    if (!on_typed_)
        connect(this, &QLineEdit::textEdited, this, [this] {
            if (!on_typed_ || typing_ || isReadOnly()) return;
            auto v = read();
            if (!v) return;  // a number or date not yet whole: nothing follows it yet
            typing_ = true;
            on_typed_(*v);
            typing_ = false;
        });
    on_typed_ = std::move(f);
}

QString sajtextbox::shown(const Value& v) const {
    if (link_->blank()) return QString();  // a number not given yet
    if (has_format('Z') && v.is_numeric() && v.as_decimal().is_zero()) return QString();
    return qs(picture_.show(v, link_->shape()));
}

void sajtextbox::refresh() {
    if (typing_) return;  // the user's text stands while the rules on it run
    Value v = value();
    auto shape = link_->shape();
    if (v.type() == ValueType::Text && input_length_ > 0) setMaxLength(input_length_);
    else if (v.type() == ValueType::Text && !picture_.empty()) setMaxLength(int(qs(picture_.mask()).size()));
    else if (v.type() == ValueType::Text && shape && shape->width > 0) setMaxLength(shape->width);
    else setMaxLength(32767);
    // A value proposed while the user is in the box, before a key is typed (the form refilling
    // its boxes after the field left before), stands selected as the one on entry did: typing
    // replaces it.
    const bool again = hasFocus() && untouched_ && entry_selected_;
    setText(shown(v));
    if (again) selectAll();
}

Result<Value> sajtextbox::read() const {
    Value current = value();
    std::string typed = ss(text());
    switch (current.type()) {
        case ValueType::Number:
        case ValueType::Integer:
        case ValueType::Double: {
            // An emptied box takes a number that may stand blank back to blank.
            if (link_->takes_blank() && typed.find_first_not_of(' ') == std::string::npos) return Value();
            auto d = picture_.read_number(typed, link_->shape());
            if (!d) return d.error();
            return Value(*d);
        }
        case ValueType::Date: {
            auto d = Date::parse(typed);
            if (!d) return make_error(ErrorKind::Invalid, "Érvénytelen dátum!");
            return Value(*d);
        }
        default: return Value(typed);
    }
}

bool sajtextbox::commit() {
    bool written = false;
    return commit(written);
}

bool sajtextbox::commit(bool& written) {
    written = false;
    // A number the box shows as it stands (asterisks for one too wide for the picture) is not
    // read back: the user typed nothing, so nothing is to be taken.
    if (Value now = value(); now.is_numeric() && text() == shown(now)) return true;
    auto v = read();
    // Into a blank number any number typed is an entry, 0 too.
    written = v && (link_->blank() ? !v->is_null() : !same_value(*v, value()));
    Status s = v ? (written ? link_->set(*v) : Status()) : Status(v.error());
    if (s) {
        refresh();
        return true;
    }
    control_prompter().message(Ikon::Figyelmeztetes, kCimFigyelem, s.error().message);
    return false;
}

bool sajtextbox::leave() {
    if (visszavevo && visszavevo != this) return true;  // passed through, not entered
    bool written = false;
    if (!commit(written)) return false;
    return !on_leave_ || on_leave_(written);
}

void sajtextbox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    left_ = false;
    colour(this, true);
    if (formscroll_) scroll_into_view(this, offset_);
    // The content starts selected: always with the format "K", a number (a proposed amount) when
    // the box is entered from the keyboard or by the form (a click leaves the caret where it
    // fell, for the click selection to judge). Selected again once the event that brought the
    // focus is over (a click places the cursor after the focus came), unless the user has typed
    // meanwhile: the key that opened a grid cell is already the entry's first character.
    untouched_ = true;
    entry_selected_ = !isReadOnly() && (has_format('K') || (value().is_numeric() && e->reason() != Qt::MouseFocusReason));
    if (entry_selected_) {
        selectAll();
        QTimer::singleShot(0, this, [this, t = text()] {
            if (untouched_ && text() == t) selectAll();
        });
    }
}

void sajtextbox::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    colour(this, false);
    const bool left = std::exchange(left_, false);
    if (leaves_control(this, e->reason()) && !isReadOnly() && !left && !leave()) {
        visszavevo = this;
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            visszavevo = nullptr;
        });
    }
}

void sajtextbox::mouseReleaseEvent(QMouseEvent* e) {
    QLineEdit::mouseReleaseEvent(e);
    if (clickselect_ && !hasSelectedText() && click_selects_all(value(), picture_, cursorPosition()))
        setSelection(0, int(text().size()));
}

void sajtextbox::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        // Enter leaves the field for the next one, as Tab does.
        focusNextChild();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

bool sajtextbox::focusNextPrevChild(bool next) {
    if (!isReadOnly() && !leave()) return true;  // refused: the user stays in the field
    left_ = !isReadOnly();
    const bool moved = QLineEdit::focusNextPrevChild(next);
    if (!moved || hasFocus()) left_ = false;  // still here: the next leaving is one again
    return moved;
}

sajtextbox* number_box(QWidget* parent, std::string mask, std::function<Value()> get,
                       std::function<Status(const Decimal&)> set) {
    auto* b = new sajtextbox(parent);
    b->setPicture(std::move(mask));
    b->setFormat("K");
    b->setAlignment(Qt::AlignRight);
    b->bind(std::make_shared<VariableSource>(std::move(get), [set = std::move(set)](const Value& v) {
        return set(v.is_numeric() ? v.as_decimal() : Decimal(0));
    }));
    return b;
}

}  // namespace vexo::shell
