#include "shell/datumint.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>

#include "shell/globals.h"
#include "shell/sajtextbox.h"

namespace vexo::shell {

namespace {

// A label that is usable while its box is: the access key of a closed box's label takes no
// key from a button of the same letter.
class KovetiAllapot : public QObject {
public:
    KovetiAllapot(QLabel* label, QWidget* box) : QObject(label), label_(label) {
        box->installEventFilter(this);
        label->setEnabled(box->isEnabled());
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::EnabledChange) label_->setEnabled(static_cast<QWidget*>(o)->isEnabled());
        return false;
    }

private:
    QLabel* label_;
};

Date date_of(const sajtextbox* box) {
    Value v = box->value();
    return v.type() == ValueType::Date ? v.date() : Date();
}

}  // namespace

datumint::datumint(QWidget* parent) : QWidget(parent), year_(period_year(globals().ev, today())) {
    auto make_box = [this] {
        auto* box = new sajtextbox(this);
        box->bind(std::make_shared<ValueSource>(Value(Date())));
        box->setFormat("K");
        return box;
    };
    dattol_ = make_box();
    dattol_->setObjectName("dattol");
    datig_ = make_box();
    datig_->setObjectName("datig");
    combo1_ = new QComboBox(this);
    combo1_->setObjectName("Combo1");
    for (auto e : datumint_entries()) combo1_->addItem(qs(e));

    auto label = [this](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setBuddy(buddy);
        new KovetiAllapot(l, buddy);
        return l;
    };
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(label("Dátum&tól:", dattol_), 0, 0);
    grid->addWidget(dattol_, 0, 1);
    grid->addWidget(label("Dátum&ig:", datig_), 1, 0);
    grid->addWidget(datig_, 1, 1);
    grid->addWidget(label("I&dőszak", combo1_), 2, 0);
    grid->addWidget(combo1_, 2, 1);

    connect(combo1_, &QComboBox::currentIndexChanged, this, [this](int i) { choose(i); });
    choose(0);
}

void datumint::choose(int index) {
    if (index < 0) return;
    Period p = period_of(index, year_);
    (void)dattol_->setValue(Value(p.tol));
    (void)datig_->setValue(Value(p.ig));
    bool own = index == kPeriodCount - 1;  // "Más intervallum": the user types the dates
    dattol_->setReadOnly(!own);
    datig_->setReadOnly(!own);
}

Period datumint::period() const { return {date_of(dattol_), date_of(datig_)}; }

}  // namespace vexo::shell
