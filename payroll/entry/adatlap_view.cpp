#include "payroll/entry/adatlap_view.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "shell/dialogelemek.h"
#include "shell/formregistry.h"
#include "shell/helpers.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "taxforms/igazolas_view.h"
#include "payroll/month/modatadas.h"

namespace vexo::payroll::entry {

using shell::qs;

HozottAdatlapAblak::HozottAdatlapAblak(HozottAdatlap& model, QWidget* parent) : QDialog(parent), m_(model) {
    setObjectName(qs(m_.ev().nev));
    setWindowTitle(qs(m_.felirat()));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    auto* content = new QWidget(scroll_);
    auto* layout = new QVBoxLayout(content);
    lapok_ = taxforms::kepernyo_epit(content, layout, m_.ev().kepernyo, m_.mezok());
    if (lapok_) {
        lapok_->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
        lapok_->setCurrentIndex(0);
        connect(lapok_, &QTabWidget::currentChanged, this, [this] { m_.frissit(); });
    }
    scroll_->setWidget(content);
    outer->addWidget(scroll_, 1);

    auto* buttons = new QHBoxLayout;
    mentes_ = shell::nevesitett_gomb(this, "mentes", QStringLiteral("&Mentés"));
    kilepes_ = shell::nevesitett_gomb(this, "kilepes", QStringLiteral("&Kilépés"));
    kilepes_->installEventFilter(this);
    buttons->addWidget(mentes_);
    buttons->addWidget(kilepes_);
    buttons->addStretch();
    outer->addLayout(buttons);
    connect(mentes_, &QPushButton::clicked, this, [this] { ment(); });
    connect(kilepes_, &QPushButton::clicked, this, [this] { reject(); });

    kotes_ = taxforms::kot(this, m_.kotesi_terv(), [this](std::string_view f) { return m_.forras(f); });
    if (m_.mode() == 3) {
        for (QWidget* w : findChildren<QWidget*>())
            if (w->property(taxforms::kMezoTulajdonsag).toBool()) w->setEnabled(false);
        mentes_->setEnabled(false);
    }
    m_.frissit();
    setWindowState(Qt::WindowMaximized);
}

HozottAdatlapAblak::~HozottAdatlapAblak() {
    // The controls go before the sources they show.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete w;
}

QWidget* HozottAdatlapAblak::control(std::string_view nev) const {
    for (QWidget* w : findChildren<QWidget*>())
        if (w->objectName().compare(qs(nev), Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

void HozottAdatlapAblak::ment() {
    if (!shell::commit_focused(this)) return;
    if (m_.mentes()) QDialog::accept();
}

void HozottAdatlapAblak::reject() {
    m_.kilepes();
    QDialog::reject();
}

bool HozottAdatlapAblak::eventFilter(QObject* watched, QEvent* e) {
    if (watched == kilepes_ && e->type() == QEvent::FocusIn) scroll_->verticalScrollBar()->setValue(0);
    return QDialog::eventFilter(watched, e);
}

void HozottAdatlapAblak::run(int year, int mode, QWidget* parent) {
    shell::Prompter& prompter = shell::control_prompter();
    auto m = HozottAdatlap::open(year, mode,
                                 HozottAdatlap::Kornyezet{shell::globals(), prompter, std::filesystem::current_path()});
    if (!m.ok()) {
        prompter.message(shell::Ikon::Hiba, shell::kCimHiba, m.error().message);
        return;
    }
    HozottAdatlapAblak w(**m, parent ? parent : QApplication::activeWindow());
    w.exec();
}

void register_adatlap_forms(shell::FormRegistry& registry) {
    for (const AdatlapEv& ev : adatlap_evek())
        registry.add(ev.nev, [year = ev.ev](const std::vector<Value>& args) {
            const int mode = ModAtadas::ertekekbol(args).mod;
            HozottAdatlapAblak::run(year, mode);
            return Value();
        });
}

}  // namespace vexo::payroll::entry
