#pragma once
// `sajspinbox`: the whole-number spinner of the forms (a year, a page, a count). The toolkit's
// spinner drops a key it does not take, so the keys around it join into another number ("1,5"
// becomes 15, a fifth digit into 1-9999 is lost). This one keeps every character a number is
// written with while it is typed, and when it is left reads the text as the number boxes read a
// typed number: a decimal, a text that is no number or a number outside its range is refused with
// a message saying what it takes, and the user stays in it. The arrows and the keys Up and Down
// step as ever.

#include <QSpinBox>
#include <functional>
#include <optional>

#include "shell/sajcontrol.h"

namespace vexo::shell {

class sajspinbox : public QSpinBox, public Committable {
public:
    explicit sajspinbox(QWidget* parent = nullptr);

    // Takes the text typed (the same as leaving the spinner); false, after the message, when it
    // was refused.
    bool commit() override;
    // `f` runs at each change the user makes in the text (typed, not set by the program).
    void setOnTyped(std::function<void()> f);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void focusOutEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The number typed, when it reads as a whole number of the range; else nothing, and `why`
    // says what the spinner takes.
    std::optional<int> read(QString* why = nullptr) const;
    bool refusing_ = false;
};

}  // namespace vexo::shell
