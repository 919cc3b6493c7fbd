#pragma once
// `sajtextbox`: the input field of the forms. Its background turns light yellow while it has
// the focus, it can scroll its form to stay in view and select a whole number on a click,
// and it shows and edits its control source through an input mask.
//
//     auto* nev = new sajtextbox(this);
//     nev->bind(variable(model.partnev));   // or a field of a cursor's buffer
//     nev->setPicture("99999999-9-99");
//     nev->setFormscroll(true);
//
// What the user typed is written to the source when the field is left (Tab, Enter, a click
// elsewhere; with Tab and Enter before the next field is chosen); a value the source refuses
// keeps the user in the field with its message. A form whose rules follow each key (a name
// composed of its parts) hears every change of the text through setOnTyped, before the field
// is left; the field's text and cursor stay as the user left them meanwhile. A form whose checks
// run each time a field is left, changed or not, hears every leaving through setOnLeave.
// A number its source holds as not given yet (ControlSource::blank) shows empty; any number
// typed into it, 0 included, is written, and a box emptied over a source that takes a blank
// (ControlSource::takes_blank) makes it blank again.

#include <QLineEdit>
#include <functional>
#include <string>

#include "shell/controlsource.h"
#include "shell/controlrules.h"
#include "shell/picture.h"
#include "shell/sajcontrol.h"

namespace vexo::shell {

class sajtextbox : public QLineEdit, public FocusColoured, public Committable {
public:
    explicit sajtextbox(QWidget* parent = nullptr);

    // Shows and edits `source` from now on. An unbound field holds a value of its own.
    void bind(SourcePtr source);
    Value value() const { return link_->get(); }
    // Writes the value to the source (the field shows it).
    Status setValue(const Value& v);
    // Shows the source's value again (the owner changed it behind the box's back).
    void reread() { refresh(); }
    std::optional<FieldShape> shape() const { return link_->shape(); }
    // The source's number is not given yet (the box shows it empty).
    bool blank() const { return link_->blank(); }

    void setPicture(std::string mask);
    const Picture& picture() const { return picture_; }
    // The format letters: "K" selects the whole content on entry, "!" turns letters into
    // capitals, "Z" shows a zero number as an empty field.
    void setFormat(std::string format);

    bool formscroll() const { return formscroll_; }
    void setFormscroll(bool on) { formscroll_ = on; }
    int offset() const { return offset_; }
    void setOffset(int pixels) { offset_ = pixels; }
    bool clickselect() const { return clickselect_; }
    void setClickselect(bool on) { clickselect_ = on; }
    // The most characters a text takes, set by the form (0: as the picture or the field allows).
    int inputLength() const { return input_length_; }
    void setInputLength(int n);

    bool commit() override;
    // `f` runs with the text read as the field's value at each change the user makes in the text
    // (not one the program makes), when the text reads as a value; the source is not written.
    // While it runs the field does not redraw from its source, so what `f` changes elsewhere
    // never refills this field or moves its cursor.
    void setOnTyped(std::function<void(const Value&)> f);
    // `f` runs each time the user leaves the field (Tab, Shift+Tab, Enter, a click elsewhere), once,
    // after the entry is written; `written` tells whether this leaving wrote a new value. False
    // keeps the user in the field. It does not run when the focus only passes through the field
    // while a refused field takes it back.
    void setOnLeave(std::function<bool(bool written)> f) { on_leave_ = std::move(f); }
    // Leaves the field as the user does (the entry written, then the leave rule), for a button
    // that acts while the field keeps the focus; false: refused, the user stays in it.
    bool leave();
    // Whether the format has the letter.
    bool has_format(char letter) const { return format_.find(letter) != std::string::npos; }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Tab and Shift+Tab write the entry before the focus moves, so that a control the entry
    // enables (an amount box after a code) is the one the focus goes to.
    bool focusNextPrevChild(bool next) override;

private:
    void refresh();
    // The text a value shows in this box.
    QString shown(const Value& v) const;
    Result<Value> read() const;
    // The entry written (`written`: whether a new value went to the source).
    bool commit(bool& written);

    SourceLink link_;
    Picture picture_;
    std::string format_;
    bool formscroll_ = false;
    int offset_ = kScrollOffset;
    bool clickselect_ = false;
    int input_length_ = 0;
    std::function<void(const Value&)> on_typed_;
    bool typing_ = false;  // `on_typed_` runs
    std::function<bool(bool)> on_leave_;
    bool left_ = false;  // left by Tab or Enter: the focus-out that follows is no second leaving
    bool untouched_ = false;       // entered and nothing typed since
    bool entry_selected_ = false;  // the entry selected the content
};

// A number box of the picture `mask`, right-aligned, its content selected on entry, over a number
// the form keeps: `get` reads it, `set` takes what the user typed as the box reads a typed number
// (an error keeps the user in the box with its message). For the forms whose numbers are no
// table's fields.
sajtextbox* number_box(QWidget* parent, std::string mask, std::function<Value()> get,
                       std::function<Status(const Decimal&)> set);

}  // namespace vexo::shell
