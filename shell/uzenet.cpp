#include "shell/uzenet.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include "shell/sajcontrol.h"

namespace vexo::shell {

namespace {

QPointer<uzenet>& window_shown() {
    static QPointer<uzenet> w;
    return w;
}

// The window that was active when the wait window came up: it gets the keyboard back.
QPointer<QWidget>& active_before() {
    static QPointer<QWidget> w;
    return w;
}

}  // namespace

uzenet::uzenet(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(2);

    image1_ = new QLabel(frame);
    movie_ = new QMovie(QStringLiteral(":/images/zorvanim.gif"), QByteArray(), this);
    movie_->jumpToFrame(0);
    QSize size = movie_->currentImage().size();
    if (!size.isEmpty()) movie_->setScaledSize(size.scaled(64, 64, Qt::KeepAspectRatio));
    image1_->setMovie(movie_);
    image1_->setFixedSize(64, 64);
    image1_->setAlignment(Qt::AlignCenter);

    label1_ = new QLabel(frame);
    label2_ = new QLabel(frame);
    QFont f = label1_->font();
    f.setBold(true);
    label1_->setFont(f);

    auto* lines = new QVBoxLayout;
    lines->addWidget(label1_);
    lines->addWidget(label2_);
    auto* inner = new QHBoxLayout(frame);
    inner->addWidget(image1_);
    inner->addLayout(lines, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    setMinimumWidth(360);
}

QString uzenet::uzkiir() const { return label1_->text(); }
void uzenet::setUzkiir(std::string_view text) { label1_->setText(qs(text)); }
QString uzenet::uztema() const { return label2_->text(); }
void uzenet::setUztema(std::string_view text) { label2_->setText(qs(text)); }

void uzenet::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    movie_->start();
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void uzenetbe(std::string_view text, std::string_view topic) {
    uzenetki();
    QPointer<QWidget> before = QApplication::activeWindow();
    auto* w = new uzenet;
    w->setUzkiir(text);
    w->setUztema(topic);
    w->adjustSize();
    w->show();
    w->raise();
    w->activateWindow();
    // The caller goes on working without returning to the event loop: paint it now.
    w->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    window_shown() = w;
    active_before() = before;
}

void uzenetki() {
    const bool shown = window_shown();
    delete window_shown().data();
    window_shown() = nullptr;
    // Without this the form that waited is left without the keyboard focus.
    if (shown && active_before()) active_before()->activateWindow();
    active_before() = nullptr;
}

uzenet* uzform() { return window_shown(); }

}  // namespace vexo::shell
