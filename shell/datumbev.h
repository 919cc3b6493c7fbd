#pragma once
// `datumbev`: the date input of the forms. A date box (year.month.day) with a spinner and a
// calendar button ">", optional lower and upper bounds, F2 for the calendar, F3 for the
// previous and F4 for the next day; on entry and on a click it selects the part of the date
// that the `datselectx` setting names.
//
//     auto* datum = new datumbev(this);
//     datum->bind(variable(model.datum));   // or a date field of a cursor's buffer
//     Date d = datum->value();
//
// A date outside the bounds, typed, stepped or picked, is reported ("Hibás dátum") and
// clamped to the bound. A form whose rules follow each key hears, through setOnTyped, every
// whole date the user's typing makes, before the box is left.

#include <QWidget>
#include <functional>
#include <optional>

#include "shell/controlsource.h"
#include "shell/sajcontrol.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace vexo::shell {

class datumbev : public QWidget, public FocusColoured, public Committable {
public:
    explicit datumbev(QWidget* parent = nullptr);

    void bind(SourcePtr source);
    Date value() const;
    Status setValue(const Date& d) { return link_->set(Value(d)); }

    Date mindatum() const { return mindatum_; }
    void setMindatum(const Date& d) { mindatum_ = d; }
    Date maxdatum() const { return maxdatum_; }
    void setMaxdatum(const Date& d) { maxdatum_ = d; }

    QLineEdit* datum() const { return datum_; }
    QWidget* spinner1() const { return spinner_; }
    QPushButton* cmdnaptar() const { return cmdnaptar_; }

    // The spinner's arrows and F4 / F3: one day later or earlier, within the bounds.
    void up();
    void down();
    // The button ">" and F2: the calendar, starting on the date of the box.
    void pick();

    bool commit() override;
    // `f` runs with the date typed at each change the user makes in the text that leaves a whole
    // date within the bounds; the source is not written. While it runs the box does not redraw
    // from its source, so the text and cursor stay as the user left them.
    void setOnTyped(std::function<void(const Value&)> f);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void refresh();
    // The date typed in the box (empty when nothing is typed); none when it is no date.
    std::optional<Date> typed() const;
    // The typed date, or the date last taken when the text is no date.
    Date shown() const;
    void take(const Date& d);
    void select_part();
    void warn(const std::string& message) const;

    SourceLink link_;
    Date mindatum_, maxdatum_;
    QLineEdit* datum_;
    QWidget* spinner_;
    QToolButton* up_;
    QToolButton* down_;
    QPushButton* cmdnaptar_;
    bool whole_next_ = false;  // the release after a double click selects the whole date
    std::function<void(const Value&)> on_typed_;
    bool typing_ = false;  // `on_typed_` runs
};

}  // namespace vexo::shell
