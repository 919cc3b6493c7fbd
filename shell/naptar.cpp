#include "shell/naptar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/sajcontrol.h"

namespace vexo::shell {

naptar::naptar(Date& ataddat, const Date& today, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ataddat_(ataddat),
      page_(ataddat, today) {
    setWindowTitle(QStringLiteral("Naptár"));
    setModal(true);

    previous_ = new QPushButton(QStringLiteral("<"), this);
    previous_->setToolTip(QStringLiteral("Előző hónap"));
    next_ = new QPushButton(QStringLiteral(">"), this);
    next_->setToolTip(QStringLiteral("Következő hónap"));
    header_ = new QLineEdit(this);
    header_->setReadOnly(true);
    header_->setFocusPolicy(Qt::NoFocus);
    header_->setAlignment(Qt::AlignCenter);
    for (auto* b : {previous_, next_}) {
        b->setAutoDefault(false);
        b->setFixedWidth(28);
    }
    auto* top = new QHBoxLayout;
    top->addWidget(previous_);
    top->addWidget(header_, 1);
    top->addWidget(next_);

    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    const char* weekdays[] = {"Hét", "Ked", "Sze", "Csü", "Pén", "Szo", "Vas"};
    for (int c = 0; c < 7; ++c) grid->addWidget(new QLabel(QString::fromUtf8(weekdays[c]), this), 0, c, Qt::AlignCenter);
    for (int i = 0; i < CalendarPage::kDays; ++i) {
        auto* b = new QPushButton(this);
        b->setAutoDefault(false);
        b->setFixedSize(32, 26);
        grid->addWidget(b, 1 + i / 7, i % 7);
        connect(b, &QPushButton::clicked, this, [this, i] { show_date(page_.day(i + 1)); });
        days_[i] = b;
    }

    auto* mentes = new QPushButton(QStringLiteral("&Mentés"), this);
    mentes->setDefault(true);
    auto* megsem = new QPushButton(QStringLiteral("Mé&gsem"), this);
    megsem->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mentes);
    buttons->addWidget(megsem);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(grid);
    all->addLayout(buttons);

    connect(previous_, &QPushButton::clicked, this, [this] { show_date(month_step(page_.current(), -1)); });
    connect(next_, &QPushButton::clicked, this, [this] { show_date(month_step(page_.current(), +1)); });
    connect(mentes, &QPushButton::clicked, this, &QDialog::accept);
    connect(megsem, &QPushButton::clicked, this, &QDialog::reject);

    show_date(page_.current());
}

Date naptar::run(Date& ataddat, QWidget* parent) {
    naptar dialog(ataddat, today(), parent);
    dialog.exec();
    return ataddat;
}

void naptar::show_date(const Date& d) {
    page_ = CalendarPage(d, d);
    header_->setText(qs(page_.header()));
    for (int i = 1; i <= CalendarPage::kDays; ++i) {
        QPushButton* b = days_[i - 1];
        bool current = i == page_.current_button();
        b->setText(QString::number(page_.day(i).day()));
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, current ? QColor(0, 0, 255)
                                         : page_.in_month(i) ? QColor(0, 0, 0) : QColor(128, 128, 128));
        b->setPalette(p);
        QFont f = b->font();
        f.setBold(current);
        b->setFont(f);
    }
    days_[page_.current_button() - 1]->setFocus();
}

void naptar::accept() {
    ataddat_ = page_.current();
    QDialog::accept();
}

}  // namespace vexo::shell
