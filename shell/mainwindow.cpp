#include "shell/mainwindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QLayout>
#include <QScrollArea>
#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <vector>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace vexo::shell {

namespace {

// The background picture: the program's name drawn large and faint across the window.
class Background : public QWidget {
public:
    explicit Background(QWidget* parent) : QWidget(parent) {}
    bool shown = false;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!shown) return;
        QPainter p(this);
        QFont f = font();
        f.setPixelSize(std::max(24, height() / 6));
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(255, 255, 255, 60));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Ledvora"));
    }
};

}  // namespace

MainWindow::MainWindow() {
    resize(800, 600);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(64, 162, 162));
    setPalette(p);
    setAutoFillBackground(true);
    setCentralWidget(new Background(this));
    statusBar();  // the message line of the menu's bars
}


void MainWindow::open_window(QSettings& settings) {
    QByteArray saved = settings.value(QStringLiteral("foablak/meret")).toByteArray();
    if (!saved.isEmpty() && restoreGeometry(saved)) {
        show();
        return;
    }
    if (QScreen* s = screen()) setGeometry(s->availableGeometry());
    showMaximized();
}

void MainWindow::remember_size(QSettings& settings) const {
    settings.setValue(QStringLiteral("foablak/meret"), saveGeometry());
    settings.sync();
}

namespace {

class CentreOnMain : public QObject {
public:
    explicit CentreOnMain(QMainWindow* main) : QObject(main), main_(main) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->isWindow() || w == main_ || w->parentWidget() || w->objectName() == QLatin1String("cimlap"))
            return false;
        Qt::WindowType type = w->windowType();
        if (type != Qt::Dialog && type != Qt::Window && type != Qt::Tool) return false;
        if (!main_->isVisible()) return false;
        QRect area = main_->frameGeometry();
        w->move(area.center() - QPoint(w->frameGeometry().width() / 2, w->frameGeometry().height() / 2));
        return false;
    }

private:
    QMainWindow* main_;
};

}  // namespace

void centre_new_windows_on(QMainWindow* main) { qApp->installEventFilter(new CentreOnMain(main)); }

namespace {

// Whether `c` shows when its window does: hidden by nothing but a tab or a stack of pages that
// has another page in front (the window's size is for every page).
bool shown_with_its_page(const QWidget* c, const QWidget* window) {
    for (const QWidget* p = c; p && p != window; p = p->parentWidget())
        if (p->isHidden() && !qobject_cast<const QStackedWidget*>(p->parentWidget())) return false;
    return true;
}

// The width of a column head's text in the font the head may be drawn in: its own (a head in
// bold for the list's order), in bold where the header marks the columns of the chosen row so.
int head_text_width(const QHeaderView* h, int i) {
    const QString text = h->model()->headerData(i, h->orientation(), Qt::DisplayRole).toString();
    const QVariant own = h->model()->headerData(i, h->orientation(), Qt::FontRole);
    QFont font = own.canConvert<QFont>() ? own.value<QFont>() : h->font();
    if (h->highlightSections()) font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(text);
}

// A column head cut short by a narrow column is widened to its text (the tick columns).
void widen_heads(QAbstractItemView* v) {
    QHeaderView* h = nullptr;
    if (auto* t = qobject_cast<QTableView*>(v)) h = t->horizontalHeader();
    else if (auto* t = qobject_cast<QTreeView*>(v)) h = t->header();
    if (!h || h->isHidden() || !h->model()) return;
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i) || h->sectionResizeMode(i) != QHeaderView::Interactive) continue;
        const QString text = h->model()->headerData(i, h->orientation(), Qt::DisplayRole).toString();
        if (text.isEmpty()) continue;
        const int need = head_text_width(h, i) + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) +
                         (h->isSortIndicatorShown() ? h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h) : 0);
        if (h->sectionSize(i) < need) h->resizeSection(i, need);
    }
}

// A grid's column whose rows' texts are cut takes the room another column has beyond what its
// own rows and head need (a stretching last column gives its room by itself): a name is not cut
// short while a number's column stands half empty; and columns wider than the grid give up what
// they do not need.
void share_spare_room(QTableView* t) {
    QHeaderView* h = t->horizontalHeader();
    if (!t->model() || t->model()->rowCount() == 0 || h->isHidden()) return;
    const int n = h->count();
    const int last = h->stretchLastSection() ? n - 1 : -1;
    std::vector<int> need(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        if (h->isSectionHidden(i)) continue;
        need[size_t(i)] = std::max(static_cast<QAbstractItemView*>(t)->sizeHintForColumn(i),
                                   head_text_width(h, i) + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h));
    }
    for (int i = 0; i < n; ++i) {
        if (h->isSectionHidden(i) || i == last || h->sectionResizeMode(i) != QHeaderView::Interactive) continue;
        int deficit = need[size_t(i)] - h->sectionSize(i);
        for (int j = 0; j < n && deficit > 0; ++j) {
            if (j == i || h->isSectionHidden(j) || (j != last && h->sectionResizeMode(j) != QHeaderView::Interactive)) continue;
            const int spare = h->sectionSize(j) - need[size_t(j)];
            if (spare <= 0) continue;
            const int give = std::min(deficit, spare);
            if (j != last) h->resizeSection(j, h->sectionSize(j) - give);
            h->resizeSection(i, h->sectionSize(i) + give);
            deficit -= give;
        }
    }
    // Columns wider than the grid shows: those with room beyond their rows' need give it up,
    // so that the last ones are seen without scrolling.
    int over = h->length() - t->viewport()->width();
    for (int j = 0; j < n && over > 0; ++j) {
        if (h->isSectionHidden(j) || j == last || h->sectionResizeMode(j) != QHeaderView::Interactive) continue;
        const int give = std::min(over, h->sectionSize(j) - need[size_t(j)]);
        if (give <= 0) continue;
        h->resizeSection(j, h->sectionSize(j) - give);
        over -= give;
    }
}

// The width a grid needs to show every column whole: its row heads, its columns, its frame and
// a vertical scroll bar's room; 0 for a view that is no grid.
int columns_width(const QAbstractItemView* v) {
    const QHeaderView* h = nullptr;
    int heads = 0;
    if (auto* t = qobject_cast<const QTableView*>(v)) {
        h = t->horizontalHeader();
        if (!t->verticalHeader()->isHidden()) heads = t->verticalHeader()->width();
    } else if (auto* t = qobject_cast<const QTreeView*>(v)) {
        h = t->header();
    }
    if (!h || h->count() == 0 || h->stretchLastSection() || h->sectionResizeMode(h->count() - 1) == QHeaderView::Stretch) {
        // A stretching last column takes what is left: the columns before it are what must show.
        if (!h || h->count() < 2) return 0;
        int before = 0;
        for (int i = 0; i < h->count() - 1; ++i)
            if (!h->isSectionHidden(i)) before += h->sectionSize(i);
        return heads + before + 60 + 2 * v->frameWidth() + v->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    }
    return heads + h->length() + 2 * v->frameWidth() + v->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

}  // namespace

QSize room_on_screen(const QWidget* w) {
    QScreen* s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s) return {};
    const QRect area = s->availableGeometry();
    QMargins frame;
    if (w && w->isWindow())
        frame = QMargins(w->geometry().left() - w->frameGeometry().left(), w->geometry().top() - w->frameGeometry().top(),
                         w->frameGeometry().right() - w->geometry().right(), w->frameGeometry().bottom() - w->geometry().bottom());
    if (frame.isNull()) frame = QMargins(0, 30, 0, 0);
    return {std::max(1, area.width() - frame.left() - frame.right()), std::max(1, area.height() - frame.top() - frame.bottom())};
}

namespace {

// The size `w` asks for: what its own size hint gives, what the pages in its scroll areas need to
// show whole (the pages of tabs not in front included) and what its grids need to show every
// column.
QSize wanted_size(QWidget* w) {
    int wider = 0, taller = 0, grids_wider = 0, more_wide = 0, more_tall = 0;
    for (QScrollArea* a : w->findChildren<QScrollArea*>()) {
        if (a->window() != w || !a->widget() || !shown_with_its_page(a, w)) continue;
        const QWidget* page = a->widget();
        QSize inner = page->sizeHint().expandedTo(page->minimumSizeHint()).expandedTo(page->minimumSize());
        if (!a->widgetResizable()) inner = inner.expandedTo(page->size());
        inner += QSize(2 * a->frameWidth(), 2 * a->frameWidth());
        // Beyond what the window's own size hint gives them (a scroll area asks for a part of its
        // page only).
        const QSize hint = a->sizeHint();
        wider = std::max(wider, inner.width() - hint.width());
        taller = std::max(taller, inner.height() - hint.height());
        // Against the room the area has now in the laid-out window (a page behind a tab has the
        // room of the page in front): what the window must grow by.
        QSize now = a->size();
        if (!a->isVisible())
            if (auto* stack = qobject_cast<QStackedWidget*>(a->parentWidget())) now = stack->size();
        if (w->isVisible() && now.width() > 0) {
            more_wide = std::max(more_wide, inner.width() - now.width());
            more_tall = std::max(more_tall, inner.height() - now.height());
        }
    }
    for (QAbstractItemView* v : w->findChildren<QAbstractItemView*>()) {
        if (v->window() != w || !shown_with_its_page(v, w)) continue;
        widen_heads(v);
        if (const int need = columns_width(v); need > 0) grids_wider = std::max(grids_wider, need - v->width());
    }
    QSize want = w->size().expandedTo(w->sizeHint() + QSize(wider, taller));
    want.setWidth(std::max(want.width(), w->width() + std::max(grids_wider, more_wide)));
    want.setHeight(std::max(want.height(), w->height() + more_tall));
    return want;
}

}  // namespace

void fit_to_screen(QWidget* w) {
    if (!w || !w->isWindow() || (w->windowState() & Qt::WindowFullScreen)) return;
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect area = s->availableGeometry();
    // The frame the system draws around the window; before the window is mapped the toolkit does
    // not know it yet, so a title bar's height is kept free then.
    QMargins frame(w->geometry().left() - w->frameGeometry().left(), w->geometry().top() - w->frameGeometry().top(),
                   w->frameGeometry().right() - w->geometry().right(), w->frameGeometry().bottom() - w->geometry().bottom());
    if (frame.isNull()) frame = QMargins(0, 30, 0, 0);
    const QSize room = room_on_screen(w);
    // The grids' columns share their room once the window has its size.
    auto share = [w] {
        if (w->layout()) w->layout()->activate();
        for (QTableView* t : w->findChildren<QTableView*>())
            if (t->window() == w) share_spare_room(t);
    };
    // A window meant maximised takes the free area even where the system does not maximise a
    // dialog; one it does maximise is laid over that by the system anyway.
    if (w->windowState() & Qt::WindowMaximized) {
        w->setGeometry(QRect(area.topLeft() + QPoint(frame.left(), frame.top()), room));
        share();
        return;
    }
    // A page gets only its share of what the window grows by (a list beside the tabs takes the
    // rest): laid out again, the window is measured again, a few times at most.
    for (int i = 0; i < 4; ++i) {
        QSize want = wanted_size(w).boundedTo(room).expandedTo(w->minimumSize().boundedTo(room));
        if (want == w->size()) break;
        w->resize(want);
        if (!w->isVisible() || !w->layout()) break;
        w->layout()->activate();
    }
    share();
    const int fw = w->width() + frame.left() + frame.right(), fh = w->height() + frame.top() + frame.bottom();
    QPoint at = w->frameGeometry().topLeft();
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - fw)));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - fh)));
    if (at != w->frameGeometry().topLeft()) w->move(at);
}

namespace {

class FitToScreen : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->isWindow() || qobject_cast<QMainWindow*>(w) || w->property("vexo_kepernyon").toBool()) return false;
        const Qt::WindowType type = w->windowType();
        if (type != Qt::Dialog && type != Qt::Window && type != Qt::Tool) return false;
        w->setProperty("vexo_kepernyon", true);
        // A window without a title of its own would show the program file's name.
        if (w->windowTitle().isEmpty()) w->setWindowTitle(QStringLiteral("Ledvora"));
        fit_to_screen(w);
        // A grid filled anew (a run, a refresh) shares its columns' room again by its new rows,
        // once the event loop turns (a grid's own model is reset as the grid is destroyed).
        for (QTableView* t : w->findChildren<QTableView*>())
            if (t->window() == w && t->model())
                connect(t->model(), &QAbstractItemModel::modelReset, t, [t] { share_spare_room(t); }, Qt::QueuedConnection);
        // Once more after the window's first events: a grid sizes its columns to its rows, a form
        // fills its pages as it opens. The window only grows then.
        QTimer::singleShot(0, w, [w] {
            if (w->isVisible()) fit_to_screen(w);
        });
        return false;
    }
};

}  // namespace

void fit_windows_to_screen() { qApp->installEventFilter(new FitToScreen(qApp)); }

void MainWindow::show_background(bool on) {
    if (auto* b = dynamic_cast<Background*>(centralWidget())) {
        b->shown = on;
        b->update();
    }
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // The program quits only through "Kilépés a programból" (ALT+F4).
    e->ignore();
}

cimlap::cimlap(const QString& file_version) : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool) {
    setObjectName(QStringLiteral("cimlap"));  // centred on the screen, not on the main window
    auto* title = new QLabel(QStringLiteral("Ledvora"), this);
    QFont f = title->font();
    f.setPointSize(36);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    auto* version = new QLineEdit(QStringLiteral("V") + file_version, this);
    version->setReadOnly(true);
    version->setAlignment(Qt::AlignCenter);
    version->setFocusPolicy(Qt::NoFocus);
    auto* box = new QVBoxLayout(this);
    box->addWidget(title, 1);
    box->addWidget(version);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(64, 162, 162));
    setPalette(p);
    setAutoFillBackground(true);
    resize(420, 260);
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
}

void cimlap::keyPressEvent(QKeyEvent*) { close(); }
void cimlap::mousePressEvent(QMouseEvent*) { close(); }

void cimlap::show_for(const QString& file_version, int ms) {
    if (ms <= 0) return;
    cimlap w(file_version);
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    QObject::connect(&w, &QWidget::destroyed, &loop, &QEventLoop::quit);
    w.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!w.isVisible()) loop.quit();
    });
    poll.start(50);
    loop.exec();
    w.close();
}

}  // namespace vexo::shell
