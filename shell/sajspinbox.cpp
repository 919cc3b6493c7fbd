#include "shell/sajspinbox.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "shell/picture.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

namespace vexo::shell {

namespace {

// The digits a value of the range needs: the picture the text is read through.
std::string picture_of(int min, int max) {
    const int digits = int(std::max(std::to_string(std::abs(min)).size(), std::to_string(std::abs(max)).size()));
    return std::string(size_t(digits + (min < 0 ? 1 : 0)), '9');
}

}  // namespace

sajspinbox::sajspinbox(QWidget* parent) : QSpinBox(parent) {
    // The number counts once it is taken (left, Enter, an arrow), not a digit at a time: "1,5"
    // refused never leaves the 1 behind.
    setKeyboardTracking(false);
}

std::optional<int> sajspinbox::read(QString* why) const {
    const QString typed = cleanText();
    auto n = Picture(picture_of(minimum(), maximum())).read_number(ss(typed));
    if (!n) {
        if (why) *why = qs(n.error().message);
        return std::nullopt;
    }
    auto v = n->to_int64();
    if (!v || *v < minimum() || *v > maximum()) {
        if (why)
            *why = qs("Ide " + std::to_string(minimum()) + " és " + std::to_string(maximum()) +
                      " közötti egész szám írható: „" + ss(typed.trimmed()) + "” nem vehető át.");
        return std::nullopt;
    }
    return int(*v);
}

QValidator::State sajspinbox::validate(QString& input, int& pos) const {
    QString t = input;
    if (!prefix().isEmpty() && t.startsWith(prefix())) t.remove(0, prefix().size());
    if (!suffix().isEmpty() && t.endsWith(suffix())) t.chop(suffix().size());
    if (!Picture().number_typing_ok(ss(t))) return QValidator::Invalid;  // a letter: refused at its key
    if (t.trimmed().isEmpty()) return QValidator::Intermediate;
    bool ok = false;
    const int v = t.toInt(&ok);  // digits alone (a blank grouping thousands stands as typed too)
    if (ok && !t.contains(' ') && v >= minimum() && v <= maximum()) return QSpinBox::validate(input, pos);
    (void)pos;
    return QValidator::Intermediate;  // stands as typed; judged when the spinner is left
}

void sajspinbox::fixup(QString&) const {
    // Nothing is made of a text that does not read: leaving refuses it with a message.
}

void sajspinbox::setOnTyped(std::function<void()> f) {
    connect(lineEdit(), &QLineEdit::textEdited, this, [f = std::move(f)] { f(); });
}

bool sajspinbox::commit() {
    if (refusing_) return false;
    QString why;
    if (auto v = read(&why)) {
        setValue(*v);  // the number as read, also where the toolkit would not read the text
        return true;
    }
    refusing_ = true;
    control_prompter().message(Ikon::Figyelmeztetes, kCimFigyelem, ss(why));
    refusing_ = false;
    return false;
}

bool sajspinbox::focusNextPrevChild(bool next) {
    if (!commit()) return true;  // refused: the user stays in the spinner
    return QSpinBox::focusNextPrevChild(next);
}

void sajspinbox::focusOutEvent(QFocusEvent* e) {
    if (leaves_control(this, e->reason()) && !refusing_) {
        if (!read()) {
            const QString typed = lineEdit()->text();
            (void)commit();
            // Taken back, with what was typed, for the user to mend: the toolkit's own leaving
            // would put the previous value back silently.
            QTimer::singleShot(0, this, [this, typed] {
                setFocus(Qt::OtherFocusReason);
                lineEdit()->setText(typed);
            });
            return;
        }
        (void)commit();
    }
    QSpinBox::focusOutEvent(e);
}

}  // namespace vexo::shell
