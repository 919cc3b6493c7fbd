#include "payroll/reference/jelenlet_view.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/dialogelemek.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

namespace vexo::payroll {

using shell::qs;

jelenlet::jelenlet(Attendance& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      model_(model) {
    setModal(true);
    setWindowTitle(QStringLiteral("Jelenlétek"));
    setObjectName(model.input().codes == CodeSet::From2009 ? "jelenlet09" : "jelenlet");
    result_ = model.bezaras();

    auto* days = new QGridLayout;
    const char* heads[7] = {"H", "K", "Sze", "Cs", "P", "Szo", "V"};
    for (int c = 0; c < 7; ++c) {
        auto* h = new QLabel(QString::fromUtf8(heads[c]), this);
        h->setAlignment(Qt::AlignCenter);
        days->addWidget(h, 0, c);
    }
    for (int n = 0; n < 42; ++n) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("cella%1").arg(n + 1));
        e->setMaxLength(1);
        e->setFixedWidth(34);
        e->setAlignment(Qt::AlignCenter);
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this, [this, n](const QString& t) {
            model_.type(n, t.isEmpty() ? ' ' : t.at(0).toLatin1());
            QSignalBlocker quiet(cells_[size_t(n)]);
            cells_[size_t(n)]->setText(QString(QChar(model_.cells()[size_t(n)].code)));
        });
        days->addWidget(e, 1 + n / 7, n % 7);
        cells_[size_t(n)] = e;
    }

    auto* sums = new QGridLayout;
    int row = 0;
    if (model.input().codes == CodeSet::From2009) sums->addWidget(new QLabel(QStringLiteral("Kiadható/Tárgyhavi"), this), row++, 2);
    for (char code : model.total_codes()) {
        auto* caption = new QLabel(qs(Attendance::total_caption(model.input().codes, code)), this);
        if (model.struck(code)) {
            QFont f = caption->font();
            f.setStrikeOut(true);
            caption->setFont(f);
        }
        auto* value = new QLabel(this);
        value->setObjectName(QStringLiteral("ossz_%1").arg(QChar(code)));
        value->setMinimumWidth(30);
        sums->addWidget(caption, row, 0);
        sums->addWidget(value, row, 1);
        if (auto a = model.allowance(code)) sums->addWidget(new QLabel(QString::number(*a), this), row, 2);
        totals_[code] = value;
        ++row;
    }

    date_ = new QLineEdit(this);
    date_->setReadOnly(true);
    date_->setFocusPolicy(Qt::NoFocus);
    date_->setMaximumWidth(110);
    wait_ = new QLabel(this);

    mentes_ = shell::nyomogomb(QStringLiteral("&Mentés"), this, true);
    minden_ = shell::nyomogomb(QStringLiteral("Minden nap módosítható"), this);
    kilepes_ = shell::nyomogomb(QStringLiteral("&Kilépés"), this);
    mentes_->setEnabled(!model.view_only());
    minden_->setEnabled(!model.view_only());

    auto* top = new QHBoxLayout;
    top->addLayout(days);
    top->addSpacing(16);
    top->addLayout(sums);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(date_);
    buttons->addWidget(wait_, 1);
    buttons->addWidget(mentes_);
    buttons->addWidget(minden_);
    buttons->addWidget(kilepes_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(buttons);

    connect(mentes_, &QPushButton::clicked, this, &jelenlet::accept);
    connect(kilepes_, &QPushButton::clicked, this, &jelenlet::reject);
    connect(minden_, &QPushButton::clicked, this, [this] {
        model_.minden_nap();
        show_cells();
    });
    show_cells();
    show_totals();
}

void jelenlet::show_cells() {
    for (int n = 0; n < 42; ++n) {
        const DayCell& c = model_.cells()[size_t(n)];
        QLineEdit* e = cells_[size_t(n)];
        e->setVisible(c.shown);
        e->setText(c.shown ? QString(QChar(c.code)) : QString());
        e->setToolTip(qs(c.date.to_string()));
        e->setReadOnly(!c.editable);
        e->setFocusPolicy(c.shown ? Qt::StrongFocus : Qt::NoFocus);
        // Calendar and suspension days look greyed; in view mode the others keep black text.
        QPalette p = e->palette();
        bool grey = !c.editable && (c.code == 'M' || c.code == 'F' || c.code == 'K' || !model_.view_only());
        p.setColor(QPalette::Text, grey ? QColor(128, 128, 128) : QColor(0, 0, 0));
        e->setPalette(p);
    }
}

void jelenlet::show_totals() {
    for (auto& [code, label] : totals_) label->setText(QString::number(model_.total(code)));
}

QLabel* jelenlet::total(char code) const {
    auto it = totals_.find(code);
    return it == totals_.end() ? nullptr : it->second;
}

bool jelenlet::leave(int n) {
    CellCheck r = model_.leave(n);
    wait_->setText(qs(r.wait));
    if (!r.text.empty()) shell::control_prompter().message(shell::Ikon::Figyelmeztetes, r.title, r.text);
    QSignalBlocker quiet(cells_[size_t(n)]);
    cells_[size_t(n)]->setText(QString(QChar(model_.cells()[size_t(n)].code)));
    show_totals();
    return r.accepted;
}

bool jelenlet::eventFilter(QObject* watched, QEvent* e) {
    for (int n = 0; n < 42; ++n) {
        if (watched != cells_[size_t(n)]) continue;
        if (e->type() == QEvent::FocusIn) {
            model_.enter(n);
            date_->setText(qs(model_.cells()[size_t(n)].date.to_string()));
            QTimer::singleShot(0, cells_[size_t(n)], [c = cells_[size_t(n)]] { c->selectAll(); });
        } else if (e->type() == QEvent::FocusOut && !done_) {
            auto reason = static_cast<QFocusEvent*>(e)->reason();
            if (model_.cells()[size_t(n)].editable && shell::leaves_control(cells_[size_t(n)], reason) && !leave(n))
                QTimer::singleShot(0, cells_[size_t(n)], [c = cells_[size_t(n)]] { c->setFocus(); });
        }
        break;
    }
    return QDialog::eventFilter(watched, e);
}

void jelenlet::accept() {
    if (model_.view_only()) return;
    // The focused cell is tested as leaving it would (Enter moves no focus).
    for (int n = 0; n < 42; ++n)
        if (cells_[size_t(n)]->hasFocus() && model_.cells()[size_t(n)].editable && !leave(n)) return;
    done_ = true;
    wait_->clear();
    result_ = model_.mentes();
    QDialog::accept();
}

void jelenlet::reject() {
    done_ = true;
    wait_->clear();
    result_ = Attendance::kilepes();
    QDialog::reject();
}

void jelenlet::closeEvent(QCloseEvent* e) {
    // The close box: the string as it came, the edits lost.
    done_ = true;
    result_ = model_.bezaras();
    QDialog::closeEvent(e);
}

std::string jelenlet::run(const AttendanceInput& in, QWidget* parent) {
    Attendance model(in);
    jelenlet form(model, parent);
    form.exec();
    return form.result();
}

}  // namespace vexo::payroll
